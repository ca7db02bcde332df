#pragma once
// The generation module of the Fase 5 submission: for every selected agreement the run asks QEL for the
// finished accountability document, checks it against the schema of its kind (fetched from QEL at the
// start of the run) and the conformity rules, shows every finding in the tree, and saves the batch when
// there is none. Every finding blocks saving.
//
// The run frame is the one of Fase 4 (GeracaoFase4.h): the panel's calls reach the main thread through the
// executor, which the run waits for; the run works on a connection of its own cloned from the main one
// with the partition context, tests its stop request before each agreement, and cannot be started twice.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MURAVE/Fase5/Interfaces.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "jsonschema/CompiledSchema.h"

namespace qvor::db {
class Connection;
}
namespace qvor::integracao {
class TIntegracaoQEL;
}

namespace qvor::murave::servicos {

class TDmMuraveFase5Selecao;
struct TListaSelecao;

// What the Fase 5 run reads and shows beyond the Fase 4 panel: the third-sector entity row and the total
// of the document bar. EntidadeTexto, RazaoSocial and Cnpj are the QVOR entity's.
class IPainelGeracaoFase5 : public virtual IPainelGeracao {
public:
    virtual std::string EntidadeQelTexto() const = 0;
    virtual std::string RazaoSocialQel() const = 0;
    virtual std::string CnpjQel() const = 0;
    virtual void FocaEntidadeQel() = 0;
    virtual void TotalDocumentos(int total) = 0;
};

// The Fase 4 run context plus the third-sector service and the fiscal year its calls carry.
struct TContextoGeracaoFase5 : TContextoGeracaoFase4 {
    // The QEL client of the program (empty: the integrations' one); nullptr when there is none.
    std::function<integracao::TIntegracaoQEL*()> qel;
    int exercicio = 0;
};

// The six schemas and the custom hints fetched from QEL: one immutable snapshot, replaced whole by each
// successful fetch; a slot is empty until its first fetch.
struct TEsquemasFase5 {
    std::shared_ptr<const json::JsonValue> declaracaoNegativa, contratoGestao, convenio, termoColaboracao,
        termoFomento, termoParceria, dicas;
    const json::JsonValue* DoTipo(fase5::TFase5DocumentoTipo tipo) const;
    // Validates `documento` against `esquema` (one of the above), compiled on first use and held with the
    // snapshot; a schema that does not compile is left to JsonSchema::Validate, which raises its fault.
    void Valida(const json::JsonValue& esquema, const json::JsonValue& documento,
                jsonschema::IValidationResultPtr& resultado) const;

private:
    mutable std::mutex compiladosLock_;
    mutable std::vector<std::pair<const json::JsonValue*, jsonschema::TCompiledSchemaPtr>> compilados_;
};

// The snapshot in force (never null); the run and the general analysis both read and replace it.
std::shared_ptr<const TEsquemasFase5> EsquemasFase5();
void DefineEsquemasFase5(std::shared_ptr<const TEsquemasFase5> esquemas);
// Fetches the six schemas and the hints, in this order: negative declaration, management contract,
// agreement, collaboration term, promotion term, partnership term, hints; all are swapped in together
// once every fetch succeeded. Nothing is fetched when QEL is not integrated or its test for the fiscal
// year fails. A failed fetch raises and keeps the snapshot in force.
void AtualizaSchemasFase5(integracao::TIntegracaoQEL* qel, int exercicio);

// The finding of a document validated while no schema was ever fetched.
std::string MensagemSemEsquemaFase5();

// Validates one fetched answer of QEL: the member "objeto" against the negative-declaration schema when
// "declaracao_negativa" is true (and nothing else), otherwise against the kind's schema and then the
// conformity rules. Raises, with a clear message, when "objeto" or "declaracao_negativa" is absent or of
// another type, or when the schema is missing. The findings point into `valor`. The findings converted
// from the conformity rules carry "objeto" as their root node unless `raizNasConformidades` is false
// (the general analysis).
std::vector<jsonschema::IErrorPtr> ValidarDocumentoFase5(const json::JsonValue& valor, fase5::TFase5DocumentoTipo tipo,
                                                         const TEsquemasFase5& esquemas,
                                                         const os::IRelogio* relogio = nullptr,
                                                         bool raizNasConformidades = true);

// The kinds in the order of the screen's check list: check-list label, tree label, the batch's TIPO.
struct TTipoGeracaoFase5 {
    fase5::TFase5DocumentoTipo tipo;
    const char* rotulo;
    const char* rotuloArvore;
    const char* tipoLote;
};
const std::array<TTipoGeracaoFase5, 5>& TiposGeracaoFase5();

// The header of a Fase 5 batch: the QVOR entity (code as typed), the third-sector entity, the user's
// login (NOME and CPF come from its SENHA row) and the environment.
struct TCabecalhoLoteFase5 {
    std::string entidade, entidadeNome, entidadeCnpj;
    std::string empresa, empresaNome, empresaCnpj;
    std::string login;
    int ambiente = 1;
};

class TDmMuraveFase5Geracao : public TModuloInicial {
public:
    explicit TDmMuraveFase5Geracao(TDmMuraveFase5Selecao& selecao);
    ~TDmMuraveFase5Geracao() override;

    static TDmMuraveFase5Geracao* Instancia();
    TDmMuraveFase5Selecao& Selecao() { return selecao_; }

    void DefineGeracao(TContextoGeracaoFase5 contexto, IPainelGeracaoFase5* painel);
    void LiberaPainel(IPainelGeracaoFase5* painel);
    IPainelGeracaoFase5* Painel() const { return painel_; }
    const TContextoGeracaoFase5& ContextoGeracao() const { return contexto_; }

    // The generate button: the checks on the main thread, then the run on a thread of its own; during a
    // run it asks the run to stop before its next agreement.
    void Gerar();
    bool Trabalhando() const { return corrida_.Trabalhando(); }
    void AguardaTermino();
    // What tells the run that the program is ending (tests; by default os::EncerramentoPedido): the run
    // then stops before its next entry, asking nothing and saving nothing.
    void DefineEncerramento(std::function<bool()> encerramento) { corrida_.DefineEncerramento(std::move(encerramento)); }

    // Saves the documents of the five lists as one batch "Gerado": header and documents in one
    // transaction of `conexao`, the number taken after reserving the batch tables, keys from the inserts.
    // On success the lists are cleared and `lote` holds the number, the key and the documents' keys;
    // a failure writes nothing and returns its message.
    std::optional<std::string> SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase5& cabecalho,
                                          TLoteFase4Salvo& lote, int particao = -1);
    // Recomputes CADCONV.FASE5_STATUS_ENVIO from every agreement's latest document, in a transaction of
    // its own; a failure is rolled back and its message returned.
    static std::optional<std::string> AtualizaStatusConvenios(db::Connection& conexao, int particao = -1);

private:
    struct Execucao;

    TDmMuraveFase5Selecao& selecao_;
    TContextoGeracaoFase5 contexto_;
    IPainelGeracaoFase5* painel_ = nullptr;
    // The fetched documents of the last run: the findings in the tree point into them.
    std::vector<std::shared_ptr<json::JsonValue>> documentosArvore_;
    TCorridaGeracao corrida_;  // last: a run still going ends before the rest goes
};

}  // namespace qvor::murave::servicos
