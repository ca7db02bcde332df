#pragma once
// The generation module of the Fase 4 submission. Here: the precedence rules the run checks for each
// selected record (the court accepts the documents of one bid only in the order Edital, Licitação, Ata
// or Ajuste, Empenho), the PNCP rule of contracts (RN023) and the ban on works already reported in the
// former Fase IV. Each rule answers at most one plain finding (message, instance path, hint), which the
// run turns into a blocking finding of the record.
//
// The rules query on the connection they are given (the run's own, never the main one from the run's
// thread), with the entity and the key bound; the waiting reasons come from the selection module's
// waiting expressions, so the selection list and the run agree.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MURAVE/Types.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/Servicos.h"

namespace qvor::db {
class Connection;
struct ConnectionParams;
}
namespace qvor::murave::types {
class TObjetoModelo;
}
namespace qvor::json {
class JsonValue;
}
namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::servicos {

class TDmMuraveFase4Selecao;
struct TListaSelecao;

// The header of a batch as the generation screen gives it.
struct TCabecalhoLoteFase4 {
    std::string empresa;      // the entity code as typed (written as an integer)
    std::string empresaNome;  // as shown on the screen
    std::string empresaCnpj;
    std::string login;        // the current user's login; NOME and CPF come from its SENHA row
    int ambiente = 1;
};

// The longest record key a batch document holds (ZMV_FASE4_LOTE_DOC.PROCLIC).
inline constexpr size_t kTamanhoChaveLoteFase4 = 20;

// What a rule works with: the run's connection, the entity code of the generation screen (text), the
// environment (1 or 2) and the partition (-1: none).
struct TContextoRegrasFase4 {
    db::Connection* conexao = nullptr;
    std::string empresa;
    int ambiente = 1;
    int particao = -1;
};

// The entity code as an integer: trimmed, -1 when it is not a whole number.
int EntidadeDasRegras(const std::string& empresa);

// The five kinds in run order: check-list label, tree label, batch TIPO and schema resource.
struct TTipoGeracaoFase4 {
    const char* rotulo;
    const char* tipoLote;
    const char* esquema;
};
const std::array<TTipoGeracaoFase4, 5>& TiposGeracaoFase4();

// A generator's model as the court's JSON (camel-case members, ISO dates in UTC, byte arrays as arrays);
// `datasZeradas` receives the paths of members holding the zero date.
std::unique_ptr<json::JsonValue> JsonDoModeloFase4(const types::TObjetoModelo* modelo,
                                                   std::vector<std::string>* datasZeradas = nullptr);

// The conformity check's document of a model: nullptr for no model; a result that is not a JSON object
// is wrapped in an object with the single member "value".
std::unique_ptr<json::JsonValue> JsonDaConformidadeFase4(const types::TObjetoModelo* modelo,
                                                         std::vector<std::string>* datasZeradas = nullptr);

// The blocking finding of a member holding the zero date in a written document.
std::string MensagemDataZerada(const std::string& caminho);

class TDmMuraveFase4Geracao : public TModuloInicial {
public:
    explicit TDmMuraveFase4Geracao(TDmMuraveFase4Selecao& selecao);
    ~TDmMuraveFase4Geracao();

    // The program's instance (the last one created and not yet freed); nullptr without one.
    static TDmMuraveFase4Geracao* Instancia();
    TDmMuraveFase4Selecao& Selecao() { return selecao_; }

    // ---- the run ----

    // The screen hands its panel over when it is created; a screen that closes takes it back (only its
    // own: a screen opened later keeps the module), after which nothing reaches its controls.
    void DefineGeracao(TContextoGeracaoFase4 contexto, IPainelGeracao* painel);
    void LiberaPainel(IPainelGeracao* painel);
    IPainelGeracao* Painel() const { return painel_; }
    const TContextoGeracaoFase4& ContextoGeracao() const { return contexto_; }

    // The generate button: checks on the main thread and starts the run on a thread of its own; during
    // a run, asks it to stop before its next entry.
    void Gerar();
    bool Trabalhando() const { return corrida_.Trabalhando(); }
    // Waits for a finished run's thread (tests, shutdown); never called while the run needs the main thread.
    void AguardaTermino();
    // What tells the run that the program is ending (tests; by default os::EncerramentoPedido): the run
    // then stops before its next entry, asking nothing and saving nothing.
    void DefineEncerramento(std::function<bool()> encerramento) { corrida_.DefineEncerramento(std::move(encerramento)); }

    // The schema of a kind (the Empenho one for any ordinal beyond Ajuste) and the custom hints, loaded once.
    static void AtualizaSchemas();
    static const json::JsonValue& SchemaDoTipo(int tipo);
    static const json::JsonValue& CustomHints();
    // Validates `documento` against the kind's schema, compiled once and held for the whole process.
    static void ValidaNoSchemaDoTipo(int tipo, const json::JsonValue& documento, const json::JsonValue* dicas,
                                     jsonschema::IValidationResultPtr& resultado);
    // The PDF category of a bid process looked up in `particao` (-1: none): 0 none, 1 the edital kinds, 2 the
    // other accepted kinds.
    static int CategoriaPDFEdital(db::Connection& conexao, const std::string& chave, const std::string& empresa,
                                  int particao);
    static std::string DicaPDFEdital();
    // Whether a document of the kind and key was delivered in a batch of the entity and environment.
    static bool JaEntregue(db::Connection& conexao, const std::string& tipoLote, const std::string& chave,
                           const std::string& empresa, int ambiente, int particao);

    // The precedence rules: a finding at "#.precedencia" while the earlier document is not stored.
    std::optional<TError> PrecedenciaLicitacao(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaAta(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaAjuste(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaEmpenho(const TContextoRegrasFase4& ctx, const std::string& chave) const;

    // RN023 for a contract (after its precedence rule): a finding at "#.descritor.codigoContrato".
    std::optional<TError> RN023Ajuste(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    // Works already reported in the former Fase IV (Edital and Licitação): "#.bloqueioObrasLegado".
    std::optional<TError> ObrasLegado(const TContextoRegrasFase4& ctx, const std::string& chave) const;

    // The two rules the selection's pre-check also asks: true with the message and the hint when they apply.
    static bool ApontamentoRN023Ajuste(db::Connection& conexao, const std::string& AEmpresa, const std::string& AChave,
                                       int AAmbiente, std::string& AMensagem, std::string& ADica, int particao = -1);
    static bool ApontamentoObrasLegado(db::Connection& conexao, const std::string& AEmpresa, const std::string& AChave,
                                       std::string& AMensagem, std::string& ADica, int particao = -1);

    // Saves the documents in the slots of the five lists (Edital, Licitação, Ata, Ajuste, Empenho) as one
    // batch in status "Gerado": header and every document in one transaction of `conexao`, the batch
    // number taken after reserving the batch table, the header's key from the insert. On success the
    // lists are cleared and nothing is returned; a failure writes nothing and returns the finding
    // "SalvarLote: <message>" at the root.
    std::optional<TError> SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase4& cabecalho,
                                     const std::array<TListaSelecao*, 5>& listas, TLoteFase4Salvo& lote,
                                     int particao = -1) const;

    // Why a record of a kind ("Licitacao", "Ata", "Ajuste", "Empenho") waits; empty when it does not.
    std::string MotivoAguardando(const TContextoRegrasFase4& ctx, const std::string& tipo,
                                 const std::string& chave) const;

private:
    static void RegistraInstancia(TDmMuraveFase4Geracao* dm);
    struct Execucao;

    TDmMuraveFase4Selecao& selecao_;
    TContextoGeracaoFase4 contexto_;
    IPainelGeracao* painel_ = nullptr;
    TCorridaGeracao corrida_;  // last: a run still going ends before the rest goes
};

}  // namespace qvor::murave::servicos
