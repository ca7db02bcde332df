#pragma once
// The Ajuste document's mapper: checks the generator's input record, fills the TAjuste model and writes
// its JSON member by member, with its own order and omission rules.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/Mappers/Fase4/Comum.h"
#include "MURAVE/Models/Fase4/Ajuste.h"

namespace qvor::murave::mappers::fase4 {

// The contract as the generator read it; dates are 0 when there is none. Not the model: the record is flat,
// keeps the generator's types (dates as numbers) and what the document leaves out (subcontratacao).
struct TAjusteDadosInput {
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    bool adesaoParticipacao = false;
    bool gerenciadoraJurisdicionada = false;
    std::string cnpjGerenciadora;
    std::int32_t municipioGerenciador = 0;
    std::int32_t entidadeGerenciadora = 0;
    std::string codigoEdital;
    std::string codigoAta;
    std::string codigoContrato;
    bool retificacao = false;
    std::vector<std::int32_t> fonteRecursosContratacao;
    std::vector<double> itens;
    std::int32_t tipoContratoId = 0;
    std::string numeroContratoEmpenho;
    double anoContrato = 0.0;
    std::string processo;
    std::int32_t categoriaProcessoId = 0;
    bool receita = false;
    std::vector<std::string> despesas;
    std::string codigoUnidade;
    std::string niFornecedor;
    std::string tipoPessoaFornecedor;
    std::string nomeRazaoSocialFornecedor;
    bool subcontratacao = false;
    std::string niFornecedorSubContratado;
    std::string tipoPessoaFornecedorSubContratado;
    std::string nomeRazaoSocialFornecedorSubContratado;
    std::string objetoContrato;
    std::string informacaoComplementar;
    double valorInicial = 0.0;
    std::int32_t numeroParcelas = 0;
    double valorParcela = 0.0;
    double valorGlobal = 0.0;
    double valorAcumulado = 0.0;
    double dataAssinatura = 0.0;
    double dataVigenciaInicio = 0.0;
    double dataVigenciaFim = 0.0;
    std::int32_t vigenciaMeses = 0;
    std::int32_t tipoObjetoContrato = 0;
};

class TAjusteFase4Mapper {
public:
    using TAjuste = models::fase4::ajuste::TAjuste;

    // Raises EMapeamentoFase4 with the message of the first failed check.
    static void Validar(const TAjusteDadosInput& dados);
    // Validar, then the model; the caller owns it.
    static std::unique_ptr<TAjuste> Mapear(const TAjusteDadosInput& dados);
    // The document; of the input only the subcontract flag is read. nullptr for no model.
    static json::JsonPtr ParaJSON(const TAjuste* ajuste, const TAjusteDadosInput& dados);

    // "PJ", "PF" or "PE" of the type text; any other text by the document's digits: 14 "PJ", 11 "PF",
    // else "PE".
    static std::string NormalizarTipoPessoa(std::string_view documento, std::string_view tipo);
    // The court's catalogue of process categories by contract object type.
    static bool CategoriaCompativel(std::int32_t categoria, std::int32_t tipoObjeto);
    static std::int32_t CategoriaPadrao(std::int32_t tipoObjeto, std::int32_t categoria);
    // An adhesion to an entity under the court's jurisdiction without its municipality or entity code.
    static bool AdesaoSemGerenciador(bool adesao, bool jurisdicionada, std::int32_t entidadeGerenciadora,
                                     std::int32_t municipioGerenciador);
    // The digits of the text, cut to the first 8.
    static std::string Classificacao8(std::string_view texto);
    static std::string Digitos(std::string_view texto) { return SoDigitos(texto); }
};

}  // namespace qvor::murave::mappers::fase4
