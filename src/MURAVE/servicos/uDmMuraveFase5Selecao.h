#pragma once
// The selection module of the Fase 5 submission: the agreements marked for the next generation run,
// one list per kind of agreement, in marking order and without duplicates. Each entry has the slot where
// the run puts the document it fetched for the agreement; the lists own those documents until an entry
// is removed or its list is cleared. The generation run walks the lists, batch saving empties them.
//
// - The searches list, per kind, the agreements of the client's entity that take part in Fase 5 and
//   whose partner is the chosen third-sector entity, each with its send letter: the stored one, else the
//   first letter of the kind's latest live batch document ("Invalido" and "Rejeitado" do not count).
//   In memory the letter also takes "S" (marked) and "N" (unmarked), never written back.
// - Every search runs on the main connection with its values bound; every table with the partition
//   column, sub-selects included, carries the partition condition when a partition is given (-1: none).
// - Marking follows the letter: a generated, received or validated agreement cannot be marked; a stored
//   or hand-delivered one only after the user confirms the rectification.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MURAVE/Fase5/Interfaces.h"
#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "platform/db/MemTable.h"

namespace qvor::db {
class Connection;
}

namespace qvor::murave::servicos {

class TDmMuraveFase5Selecao;

// The CNPJ of a third-sector entity by its code in the entity table; nothing when the table has no such
// entity. The Fase 5 module hands it over once its entity table exists.
using TCnpjEntidadeFase5 = std::function<std::optional<std::string>(const std::string& codigo)>;

// Opens the selection screen modally for the third-sector and the QVOR entity codes; true when it was
// confirmed. The screens register it; without one nothing opens and the answer is false.
using TAbreSelecaoFase5 =
    std::function<bool(TDmMuraveFase5Selecao&, const std::string& empresaQel, const std::string& empresaQvor)>;
void DefineAbreSelecaoFase5(TAbreSelecaoFase5 abre);
bool AbreSelecaoFase5(TDmMuraveFase5Selecao& dm, const std::string& empresaQel, const std::string& empresaQvor);

// Opens the batch search window over the batch documents found for an agreement (registered by the
// screens; without one nothing opens).
using TAbreBuscaLotesFase5 = std::function<void(TDmMuraveFase5Selecao& dm, db::MemTable& lotes)>;
void DefineAbreBuscaLotesFase5(TAbreBuscaLotesFase5 abre);

// The kind as CADCONV.TIPO_AJUSTE_MURAVE_F5 spells it ("Contrato de Gestão", "Convênio", ...).
std::string RotuloTipoAjusteFase5(fase5::TFase5DocumentoTipo tipo);
// The kind as the batch documents store it, without accents ("Contrato de Gestao", "Convenio", ...).
std::string TipoLoteFase5(fase5::TFase5DocumentoTipo tipo);
// The five kinds in the order of the searches and of the screen's tabs.
const std::array<fase5::TFase5DocumentoTipo, 5>& TiposFase5();

// The image of a send letter in the "Status" column: "S" 4, "G" 6, "R" 8, "A" 10, "M" 12 (trimmed,
// without regard to case); -1 (none) for anything else.
int ImagemStatusFase5(const std::string& status);

// What the searches work on: the main connection, its partition and the client record's entity.
struct TContextoSelecaoFase5 {
    db::Connection* conexao = nullptr;
    int particao = -1;
    std::string empresaCliente;
};

class TDmMuraveFase5Selecao : public TModuloInicial {
    // first: the table references below point into it
    std::array<std::unique_ptr<db::MemTable>, 6> tabelas_;

public:
    TDmMuraveFase5Selecao();
    ~TDmMuraveFase5Selecao() override;

    TListaSelecao ContratosGestao, Convenios, TermosFomento, TermosColaboracao, TermosParceria;
    // The third-sector entity code the lists were built for (empty at creation).
    std::string FEmpresaAtual;

    // The list of a kind.
    TListaSelecao& Lista(fase5::TFase5DocumentoTipo tipo);
    void LimpaTudo();

    TCnpjEntidadeFase5 CnpjEntidade;

    // The connection, partition and client entity of the searches (set before the screen opens).
    void DefineContexto(TContextoSelecaoFase5 contexto) { contexto_ = std::move(contexto); }
    const TContextoSelecaoFase5& Contexto() const { return contexto_; }

    // A new third-sector entity first clears every list; then the five searches in order.
    void BuscaTudo(const std::string& pEmpresa);
    void BuscaContratoGestao(const std::string& pEmpresa);
    void BuscaConvenio(const std::string& pEmpresa);
    void BuscaTermosFomento(const std::string& pEmpresa);
    void BuscaTermosColaboracao(const std::string& pEmpresa);
    void BuscaTermosParceria(const std::string& pEmpresa);
    // The search of a kind: nothing when the entity table has no such third-sector entity (the table keeps
    // its rows); otherwise the kind's agreements, with the marks of its list put back.
    void Busca(fase5::TFase5DocumentoTipo tipo, const std::string& pEmpresa);

    // Marking or unmarking the current row of a kind's table.
    void SelecionaContratoGestao();
    void SelecionaConvenio();
    void SelecionaTermoFomento();
    void SelecionaTermoColaboracao();
    void SelecionaTermoParceria();
    void Seleciona(fase5::TFase5DocumentoTipo tipo);

    // The batch documents of an agreement in the batches of a QVOR entity; opens the batch search window
    // when there are some, else says so.
    void BuscaLotes(const std::string& pConvenio, const std::string& pEmpresa);

    db::MemTable& Tabela(fase5::TFase5DocumentoTipo tipo);

    db::MemTable& mmtblContratosGestao;
    db::MemTable& mmtblConvenios;
    db::MemTable& mmtblTermosFomento;
    db::MemTable& mmtblTermosColaboracao;
    db::MemTable& mmtblTermosParceria;
    db::MemTable& mmtblBuscaLotes;

    // Fired after every search and every change of marks, with the kind.
    std::function<void(fase5::TFase5DocumentoTipo)> FOnSelecaoAlterada;

private:
    db::Connection& Conexao() const;
    std::string P(const std::string& alias) const;  // the partition condition of an alias, with AND

    TContextoSelecaoFase5 contexto_;
};

}  // namespace qvor::murave::servicos
