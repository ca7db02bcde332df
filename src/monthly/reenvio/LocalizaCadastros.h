#pragma once
// The queries and searches of the record lookups that the re-send marking opens: suppliers, contracts,
// agreements, agreement and contract amendments and parliamentary amendments (the commitment search is in
// PesquisaEmpenho.h). Every typed value is bound; the amendment lookup filters its loaded rows in memory.
#include <string>
#include <utility>
#include <vector>

#include "monthly/reenvio/PesquisaEmpenho.h"
#include "platform/db/Dataset.h"

namespace qvor::monthly::reenvio {

// ---- suppliers ("Pesquisa Fornecedores") ----
enum class CampoFornecedor { Codigo = 1, RazaoSocial = 2, NomeFantasia = 3, Documento = 4 };
// "&4- Começa" (prefix) or "&5- Contém"; the code ignores the choice and matches the text as a pattern.
ConsultaPesquisa PesquisaFornecedor(CampoFornecedor campo, bool contem, const std::string& texto,
                                    const std::string& particao);

// ---- contracts ("Pesquisa Contratos") ----
struct FiltrosContrato {
    std::string numero;  // mask "9999/99"
    bool temAssinatura = false, temPublicacao = false;
    db::TDateTime assinatura = 0, publicacao = 0;
    std::string objeto;  // a pattern; a leading ";" stands for "%"
};
ConsultaPesquisa PesquisaContratos(const FiltrosContrato& filtros, const std::string& particao);

// ---- agreements and amendments (listed whole, ordered by the clicked column) ----
std::string SqlLocalizaConvenio(const std::string& particao);
std::string SqlLocalizaConvenioAditamento(const std::string& particao);
std::string SqlLocalizaContratoAditamento(const std::string& particao);
// The agreement's direction shown in "TIPO CONVENIO": "RECEBIDO" when TIPO read as a number is above 3.
std::string TipoRecebidoConcedido(const std::string& tipo);

// ---- parliamentary amendments ("PESQUISA DE EMENDAS PARLAMENTARES") ----
// The amendments with author and beneficiary; with a group or code, only those with such an appropriation.
ConsultaPesquisa PesquisaEmendas(const std::string& vingrupo, const std::string& vincodigo, const std::string& particao);
struct FiltroEmenda {
    std::string numero, ano, empresa;
    int tipo = -1;           // "INDIVIDUAL", "BANCADA", "COMISSÃO", "RELATOR GERAL"
    int esfera = -1;         // "FEDERAL", "ESTADUAL", "MUNICIPAL"
    int transferencia = -1;  // special, with a purpose, direct budget appropriation
    bool temData = false;
    db::TDateTime data = 0;
    std::string destinacao;  // "1", "2" or "3"
    std::string beneficiario, autor, resumo;
};
// Whether a loaded row passes the filter (always within the partition `particao`; -1: no partition).
bool AtendeFiltroEmenda(const FiltroEmenda& filtro, db::Dataset& linha, int particao);

}  // namespace qvor::monthly::reenvio
