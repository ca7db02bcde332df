// The Fase 5 generation run: the checks of the generate button on the main thread, the run on a thread of
// its own with a connection of its own, the schema snapshot shared with the general analysis, the findings
// tree, batch saving and the immediate send.
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>

#include "MURAVE/Fase5/ValidacoesConformidade.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "integration/Integracoes.h"
#include "integration/QEL.h"
#include "jsonschema/JsonSchema.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::murave::servicos {

using fase5::TFase5DocumentoTipo;
using jsonschema::IErrorPtr;

namespace {

// The pointer sits in a function-local static, so it exists from the first use whatever the
// start-up order. It is atomic because the constructor, the destructor and Instancia may touch it
// from different threads.
std::atomic<TDmMuraveFase5Geracao*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase5Geracao*> i{nullptr};
    return i;
}

// Guards only the pointer held by EsquemasAtuais. A snapshot is handed out as const, so readers
// copy the pointer under this lock and then work without it.
std::mutex& TravaEsquemas() {
    static std::mutex m;
    return m;
}
// Starts as an empty set rather than null, and DefineEsquemasFase5 keeps it so; callers of
// EsquemasFase5 can dereference the result without a test.
std::shared_ptr<const TEsquemasFase5>& EsquemasAtuais() {
    static std::shared_ptr<const TEsquemasFase5> e = std::make_shared<const TEsquemasFase5>();
    return e;
}

void Mensagem(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraMensagem(texto, tipo, ui::Botoes{ui::Botao::OK});
}

std::string Aparado(const std::string& s) { return os::Aparar(s); }

// The integer of a text, or none when it is not one (trimmed; leading zeros allowed).
std::optional<int> InteiroDe(const std::string& texto) {
    const std::string t = Aparado(texto);
    if (t.empty()) return std::nullopt;
    try {
        size_t fim = 0;
        const long long v = std::stoll(t, &fim);
        // stoll stops at the first character it can't use, so the position check turns "12a" into
        // none instead of 12. Text without leading digits, or beyond long long, throws and also
        // ends as none.
        if (fim != t.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    } catch (...) {
        return std::nullopt;
    }
}
// Inteiro("007", -1) gives 7 and Inteiro("", -1) gives -1, so a caller must choose a fallback that
// can't be mistaken for a real code.
int Inteiro(const std::string& texto, int padrao) { return InteiroDe(texto).value_or(padrao); }

// Parallel to kTiposSalvar: the same index must name the same kind in both, as SalvarLote writes
// this text into the TIPO column. The order differs from TiposGeracaoFase5, where index 2 is Termo
// de Colaboracao and not Termo de Fomento, so an index of one table must not be used in the other.
const char* kListasSalvar[5] = {"Contrato de Gestao", "Convenio", "Termo de Fomento", "Termo de Colaboracao",
                                "Termo de Parceria"};
constexpr TFase5DocumentoTipo kTiposSalvar[5] = {TFase5DocumentoTipo::dtContratoGestao, TFase5DocumentoTipo::dtConvenio,
                                                 TFase5DocumentoTipo::dtTermoFomento,
                                                 TFase5DocumentoTipo::dtTermoColaboracao,
                                                 TFase5DocumentoTipo::dtTermoParceria};

}  // namespace

// ---- the schema snapshot ----

void TEsquemasFase5::Valida(const json::JsonValue& esquema, const json::JsonValue& documento,
                            jsonschema::IValidationResultPtr& resultado) const {
    jsonschema::TCompiledSchemaPtr compilado;
    {
        // The lock covers the search and the compilation, so two threads asking for the same
        // schema don't both compile it. The cache is keyed by the schema's address, which means
        // the schema must live as long as this object, as the snapshot's own members do.
        std::lock_guard<std::mutex> l(compiladosLock_);
        for (const auto& [de, c] : compilados_)
            if (de == &esquema) compilado = c;
        if (!compilado) {
            try {
                // A schema that can't be compiled is not recorded, so the next document with that
                // schema tries the compilation again.
                compilado = jsonschema::TCompiledSchema::Compile(esquema, 0);
                compilados_.emplace_back(&esquema, compilado);
            } catch (const jsonschema::EJsonSchemaError&) {
            }
        }
    }
    // Validation runs outside the lock on a shared pointer of its own, so a long document doesn't
    // hold up another thread. Without a compiled form the schema is interpreted directly, with the
    // same hints.
    if (compilado) compilado->Validate(documento, resultado, dicas.get());
    else jsonschema::JsonSchema::Validate(esquema, documento, 0, resultado, dicas.get());
}

// Gives nullptr when that kind's schema was not loaded; the caller must test for it. Termo de
// Parceria leaves the switch by break and shares the final return with values outside the
// enumeration.
const json::JsonValue* TEsquemasFase5::DoTipo(TFase5DocumentoTipo tipo) const {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return contratoGestao.get();
        case TFase5DocumentoTipo::dtConvenio: return convenio.get();
        case TFase5DocumentoTipo::dtTermoFomento: return termoFomento.get();
        case TFase5DocumentoTipo::dtTermoColaboracao: return termoColaboracao.get();
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return termoParceria.get();
}

// Returns a copy of the shared pointer: whoever holds it keeps the same set of schemas to the end
// of its work, even if DefineEsquemasFase5 puts another in place meanwhile.
std::shared_ptr<const TEsquemasFase5> EsquemasFase5() {
    std::lock_guard<std::mutex> l(TravaEsquemas());
    return EsquemasAtuais();
}

void DefineEsquemasFase5(std::shared_ptr<const TEsquemasFase5> esquemas) {
    if (!esquemas) esquemas = std::make_shared<const TEsquemasFase5>();
    std::lock_guard<std::mutex> l(TravaEsquemas());
    EsquemasAtuais() = std::move(esquemas);
}

void AtualizaSchemasFase5(integracao::TIntegracaoQEL* qel, int exercicio) {
    // With no client, no integration or a failed test the function leaves quietly and the snapshot
    // loaded earlier stays in force. The order matters, since the later tests dereference the
    // pointer.
    if (!qel || !qel->Integrado() || !qel->Test(exercicio, false)) return;
    // The new set is filled apart and published in one step at the end, so no reader sees schemas
    // of two loads mixed.
    auto novo = std::make_shared<TEsquemasFase5>();
    // an answer that is no JSON comes as null: no schema (and no hints), never a schema that accepts anything
    auto le = [](json::JsonPtr v) {
        return v && !v->IsNull() ? std::shared_ptr<const json::JsonValue>(std::move(v)) : nullptr;
    };
    // The exchange is of the whole set: a kind whose answer comes as null has no schema
    // afterwards, even if the previous snapshot had one.
    novo->declaracaoNegativa = le(qel->SchemaDeclaracaoNegativa());
    novo->contratoGestao = le(qel->SchemaContratoGestao());
    novo->convenio = le(qel->SchemaConvenio());
    novo->termoColaboracao = le(qel->SchemaTermoColaboracao());
    novo->termoFomento = le(qel->SchemaTermoFomento());
    novo->termoParceria = le(qel->SchemaTermoParceria());
    novo->dicas = le(qel->CustomHints());
    DefineEsquemasFase5(std::move(novo));
}

std::string MensagemSemEsquemaFase5() {
    return "O schema de validação da prestação de contas não foi carregado do QEL. Verifique a conexão com o "
           "servidor do Terceiro Setor e gere novamente.";
}

std::vector<IErrorPtr> ValidarDocumentoFase5(const json::JsonValue& valor, TFase5DocumentoTipo tipo,
                                             const TEsquemasFase5& esquemas, const os::IRelogio* relogio,
                                             bool raizNasConformidades) {
    // A malformed envelope throws instead of yielding findings, because without "objeto" and a
    // logical "declaracao_negativa" there is neither something to validate nor a way to choose the
    // schema. The returned findings may point into `valor`, which must therefore outlive them.
    if (!valor.IsObject()) throw std::runtime_error("A resposta do QEL não é um objeto JSON.");
    const json::JsonValue* objeto = valor.Find("objeto");
    if (!objeto) throw std::runtime_error("A resposta do QEL não contém o membro \"objeto\".");
    if (!objeto->IsObject()) throw std::runtime_error("O membro \"objeto\" da resposta do QEL não é um objeto JSON.");
    const json::JsonValue* negativa = valor.Find("declaracao_negativa");
    if (!negativa) throw std::runtime_error("A resposta do QEL não contém o membro \"declaracao_negativa\".");
    if (!negativa->IsBool())
        throw std::runtime_error("O membro \"declaracao_negativa\" da resposta do QEL não é um valor lógico.");
    std::vector<IErrorPtr> achados;
    auto valida = [&](const json::JsonValue* esquema) {
        // A schema that was not loaded is an error; returning no findings here would make an
        // unchecked document look correct.
        if (!esquema) throw std::runtime_error(MensagemSemEsquemaFase5());
        jsonschema::IValidationResultPtr r;
        esquemas.Valida(*esquema, *objeto, r);
        if (r && !r->IsValid())
            for (const auto& e : r->Errors()) achados.push_back(e);
    };
    // A negative declaration is checked against its own schema only: the kind's schema and the
    // conformity rules below are skipped, whatever `tipo` says.
    if (negativa->IsTrue()) {
        valida(esquemas.declaracaoNegativa.get());
        return achados;
    }
    // The conformity rules run even when the schema has already produced findings, so the list
    // holds the schema's findings first and the rules' after them.
    valida(esquemas.DoTipo(tipo));
    // A given clock is handed to the rules, which lets a caller fix the date they see; without one
    // the constructor that takes no clock is used.
    std::unique_ptr<fase5::TFase5ValidacoesConformidade> regras =
        relogio ? std::make_unique<fase5::TFase5ValidacoesConformidade>(objeto, tipo, *relogio)
                : std::make_unique<fase5::TFase5ValidacoesConformidade>(objeto, tipo);
    // Each rule finding is copied into a shared object of the type the schema findings have, so
    // both kinds travel in one list. The instance node also serves as parent node, and the root
    // node is set only when the caller asks for it.
    for (const TError& f : regras->Validate()) {
        auto e = std::make_shared<jsonschema::TError>();
        e->ErrorMessage(f.ErrorMessage());
        e->ParentNode(f.InstanceNode());
        e->InstanceNode(f.InstanceNode());
        e->InstancePath(f.InstancePath());
        if (raizNasConformidades) e->RootNode(objeto);
        e->CustomHint(f.CustomHint());
        achados.push_back(std::move(e));
    }
    return achados;
}

// The position in this table is the index `k` of the whole run: it selects the flag in the
// request's `tipos`, the tree label and the selection list. Reordering the rows without the
// request's flags would generate the wrong kind.
const std::array<TTipoGeracaoFase5, 5>& TiposGeracaoFase5() {
    static const std::array<TTipoGeracaoFase5, 5> t = {{
        {TFase5DocumentoTipo::dtContratoGestao, "Contrato de Gestão", "Contratos de Gestão", "Contrato de Gestao"},
        {TFase5DocumentoTipo::dtConvenio, "Convênio", "Convênio", "Convenio"},
        {TFase5DocumentoTipo::dtTermoColaboracao, "Termo de Colaboração", "Termo de Colaboração", "Termo de Colaboracao"},
        {TFase5DocumentoTipo::dtTermoFomento, "Termo de Fomento", "Termo de Fomento", "Termo de Fomento"},
        {TFase5DocumentoTipo::dtTermoParceria, "Termo de Parceria", "Termo de Parceria", "Termo de Parceria"},
    }};
    return t;
}

// ---- the module ----

TDmMuraveFase5Geracao::TDmMuraveFase5Geracao(TDmMuraveFase5Selecao& selecao)
    : TModuloInicial("TDmMuraveFase5Geracao"), selecao_(selecao) {
    InstanciaAtual() = this;
}

TDmMuraveFase5Geracao::~TDmMuraveFase5Geracao() {
    TDmMuraveFase5Geracao* eu = this;
    // The pointer is cleared only if it still names this object. If a second module was created
    // before this one is destroyed, the exchange fails and the newer one stays registered.
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
}

TDmMuraveFase5Geracao* TDmMuraveFase5Geracao::Instancia() { return InstanciaAtual().load(); }

void TDmMuraveFase5Geracao::DefineGeracao(TContextoGeracaoFase5 contexto, IPainelGeracaoFase5* painel) {
    contexto_ = std::move(contexto);
    painel_ = painel;
}

void TDmMuraveFase5Geracao::LiberaPainel(IPainelGeracaoFase5* painel) {
    // Compares first, so that a window closing late doesn't detach the panel of another window
    // that has been set since.
    if (painel_ == painel) painel_ = nullptr;
}

void TDmMuraveFase5Geracao::AguardaTermino() { corrida_.Aguarda(); }

// The state of one run, kept apart from the module. It supplies the steps particular to this phase
// to TExecucaoGeracao: the client and schemas in Prepara, the fetch and validation of one
// agreement in Documento, and the batch, status update and sending in Salva.
struct TDmMuraveFase5Geracao::Execucao : TExecucaoGeracao {
    TDmMuraveFase5Geracao& dm;
    TContextoGeracaoFase5 ctx5;
    TPedidoGeracao pedido;
    TCabecalhoLoteFase5 cabecalho;
    std::shared_ptr<integracao::TIntegracaoQEL> qelVivo;  // keeps the registry's client alive for the run
    integracao::TIntegracaoQEL* qel = nullptr;
    std::shared_ptr<const TEsquemasFase5> esquemas;

    Execucao(TDmMuraveFase5Geracao& d, const TContextoGeracaoFase5& c, IPainelGeracaoFase5* p, TPedidoGeracao ped)
        : TExecucaoGeracao(d.corrida_, c, p, "GeracaoFase5"), dm(d), ctx5(c), pedido(std::move(ped)) {
        totalGeral = pedido.marcados;
        contaNaoMarcados = false;
        completaNoFim = false;
        // The batch header is read from the panel here, while Gerar builds the object and before
        // the thread starts. Later edits in the window don't change what SalvarLote writes.
        cabecalho.entidade = pedido.empresa;
        cabecalho.entidadeNome = p->RazaoSocial();
        cabecalho.entidadeCnpj = p->Cnpj();
        cabecalho.empresa = Aparado(p->EntidadeQelTexto());
        cabecalho.empresaNome = p->RazaoSocialQel();
        cabecalho.empresaCnpj = p->CnpjQel();
        cabecalho.login = c.login;
        cabecalho.ambiente = p->Ambiente();
    }

    void Prepara() override {
        qelVivo = integracao::TIntegracoes::IntegracaoQEL();
        // A client supplied by the context takes precedence over the registry's. It comes as a
        // plain pointer that this object does not own, so it must stay valid until the run ends.
        qel = ctx5.qel ? ctx5.qel() : qelVivo.get();
        // The refresh comes before the snapshot is taken, so the run uses the newest schemas
        // available, or the earlier ones when QEL does not answer the test. The copy then stays
        // the same for all documents of the run.
        AtualizaSchemasFase5(qel, ctx5.exercicio);
        esquemas = EsquemasFase5();
    }
    // The documents go only after the tree has been emptied, since its nodes hold findings that
    // point into them.
    void AposLimparArvore() override { dm.documentosArvore_.clear(); }
    bool TrataTipo(size_t k) override { return pedido.tipos[k]; }
    std::string RotuloTipo(size_t k) const override { return TiposGeracaoFase5()[k].rotuloArvore; }
    // Returns a copy of the keys, so the run's walk through them does not depend on the list
    // staying unchanged.
    std::vector<std::string> Chaves(size_t k) override { return dm.selecao_.Lista(TiposGeracaoFase5()[k].tipo).Chaves; }
    // the code as a number ("007" shows as "7"); a code that is no number as it is stored
    std::string RotuloDocumento(size_t, const std::string& chave) const override {
        const std::optional<int> codigo = InteiroDe(chave);
        return codigo ? std::to_string(*codigo) : chave;
    }
    // a failure has no instance path: its node shows no text, its message is read in the detail window
    std::string TextoDoNo(const IErrorPtr& e) const override { return e->InstancePath(); }
    void Falhou(const std::string& mensagem) override {
        Principal([&] { Mensagem(mensagem, ui::TipoDialogo::Erro); });
    }

    void Documento(size_t k, const std::string& chave, int noDoc) override {
        const TTipoGeracaoFase5& tipo = TiposGeracaoFase5()[k];
        // the service takes the agreement's code as a number: a code that is none is never asked for as another
        const std::optional<int> codigo = InteiroDe(chave);
        // For example, "007" is requested as 7, while "12A" ends here with its own text in the
        // message and no request is made.
        if (!codigo) throw std::runtime_error("O código do convênio \"" + chave + "\" não é um número inteiro.");
        if (!qel) throw std::runtime_error("Erro ao acessar a API: \"O sistema não está integrado com o QEL.\"");
        std::shared_ptr<json::JsonValue> valor(
            qel->PrestacaoContas(ctx5.exercicio, 12, *codigo, pedido.codMurave, Inteiro(pedido.siafi, 0)));
        if (!valor) throw std::runtime_error("A resposta do QEL não é um documento JSON.");
        // The document gets two owners. The selection's entry is what SalvarLote writes later, and
        // documentosArvore_ keeps the tree's findings valid after SalvarLote has emptied the
        // selection. Both are changed through Principal, before validation, so a document with
        // findings is kept as well.
        Principal([&] {
            dm.selecao_.Lista(tipo.tipo).Documentos[chave] = valor;
            dm.documentosArvore_.push_back(valor);
        });
        // The complete list is built before the first Achado call; if validation throws, none of
        // this document's findings has been added to the tree yet.
        for (const IErrorPtr& e : ValidarDocumentoFase5(*valor, tipo.tipo, *esquemas, ctx5.relogio)) Achado(noDoc, e);
    }

    void Salva() override {
        TLoteFase4Salvo lote;
        // A message from SalvarLote means there is no batch to work with, so neither the status
        // update nor the offer to send follows.
        if (auto falha = dm.SalvarLote(*conexao, cabecalho, lote, ctx5.particao)) {
            Principal([&] { Mensagem(*falha, ui::TipoDialogo::Erro); });
            return;
        }
        // The batch is already stored at this point, so a failure here is only reported, with the
        // batch's number, and the run goes on to the offer to send.
        if (auto falha = AtualizaStatusConvenios(*conexao, ctx5.particao)) {
            Principal([&] {
                Mensagem("O lote de envio " + std::to_string(lote.codigo) +
                             " foi salvo, mas a situação de envio dos convênios não foi atualizada: " + *falha,
                         ui::TipoDialogo::Erro);
            });
        }
        OfereceEnvio(ctx5, "MURAVE_F5_ENVIAR", lote,
                     [](const std::vector<std::int64_t>& d, const std::string& email, const std::string& senha) {
                         TMURAVEServicoFase5::EnviaDocumentos(d, email, senha);
                     });
    }
};

void TDmMuraveFase5Geracao::Gerar() {
    TContextoGeracaoFase5& ctx = contexto_;
    IPainelGeracaoFase5* painel = painel_;
    if (!painel || !ctx.principal) return;
    if (ctx.podeOuAvisa && !ctx.podeOuAvisa("MURAVE_F5_GERAR", "gerar lotes da Fase V")) return;
    // A true answer ends the click here, before the progress bars are reset and before any check,
    // so a second run is not started.
    if (corrida_.PedeParada()) return;
    painel->BarraDocumento(0);
    painel->BarraGeral(0, 0);
    // The lambda adds this phase's own condition to the shared checks: a QEL entity must be filled
    // in, otherwise the user is told and the focus moves to the field. An empty result means a
    // check refused, and nothing has been started.
    std::optional<TPedidoGeracao> pedido = ChecagensGerar(ctx, *painel, [painel] {
        if (!Aparado(painel->EntidadeQelTexto()).empty()) return true;
        Mensagem("Informe a entidade do QEL!");
        painel->FocaEntidadeQel();
        return false;
    });
    if (!pedido) return;
    // Trimmed first because the digit test below would refuse a surrounding space; the trimmed
    // text is also what Documento converts later.
    pedido->siafi = Aparado(pedido->siafi);
    // the service takes the municipality's code as a number: a code that is not one is no code
    if (!std::all_of(pedido->siafi.begin(), pedido->siafi.end(), [](unsigned char c) { return std::isdigit(c); })) {
        Mensagem("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
                 "município!");
        return;
    }
    // Counts the agreements of the marked kinds only: with 3 Convênio and 2 Termo de Fomento
    // selected but only Convênio marked, the total is 3.
    int totalDocumentos = 0;
    for (size_t i = 0; i < 5; ++i)
        if (pedido->tipos[i]) totalDocumentos += static_cast<int>(selecao_.Lista(TiposGeracaoFase5()[i].tipo).Chaves.size());
    painel->MostraPagina(0);
    painel->BarraGeral(0, pedido->marcados);
    painel->TotalDocumentos(totalDocumentos);
    painel->LimpaObjetos();
    // The request is moved into the run, so everything that reads it, such as the bar's total
    // above, must come earlier. The constructor reads the panel, which is why the object is built
    // here and not on the new thread.
    auto ex = std::make_shared<Execucao>(*this, ctx, painel, std::move(*pedido));
    // The thread's function holds a shared pointer to the run, which keeps it alive after Gerar
    // returns.
    corrida_.Inicia([ex] { ex->Executa(); });
}

// Returns nothing on success and the message to show otherwise. All documents are checked and
// turned into lines before the database is touched, so one unusable document means that no part of
// the batch is written.
std::optional<std::string> TDmMuraveFase5Geracao::SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase5& cab,
                                                             TLoteFase4Salvo& lote, int p) {
    lote = TLoteFase4Salvo{};
    struct Linha {
        const char* tipo;
        int codigo;
        std::string convenio, codAjuste, json;
    };
    std::vector<Linha> linhas;
    for (size_t k = 0; k < 5; ++k) {
        TListaSelecao& lista = selecao_.Lista(kTiposSalvar[k]);
        // The number restarts for each kind and follows the order of the keys: two contracts and
        // three agreements get 1, 2 and 1, 2, 3. It identifies a document only together with TIPO.
        int codigo = 0;
        for (const std::string& chave : lista.Chaves) {
            ++codigo;
            const auto it = lista.Documentos.find(chave);
            const json::JsonValue* valor = it == lista.Documentos.end() ? nullptr : it->second.get();
            const json::JsonValue* objeto = valor && valor->IsObject() ? valor->Find("objeto") : nullptr;
            // Covers a key whose document was never fetched as well as an answer without the
            // object; the lookup uses find so that no empty entry is created in the list.
            if (!objeto || !objeto->IsObject())
                return "O documento do convênio " + chave + " (" + kListasSalvar[k] +
                       ") não tem o objeto da prestação de contas. Nada foi gravado.";
            const json::JsonValue* ajuste = objeto->Find("codigo_ajuste");
            if (!ajuste || !(ajuste->IsString() || ajuste->IsNumber()))
                return "O documento do convênio " + chave + " (" + kListasSalvar[k] +
                       ") não tem o código do ajuste (\"codigo_ajuste\"). Nada foi gravado.";
            // Only the inner "objeto" is stored, not the envelope with "declaracao_negativa".
            // Characters outside ASCII are written as JSON escapes, so the text does not depend on
            // the database's character set.
            linhas.push_back({kListasSalvar[k], codigo, chave, ajuste->Text(), json::WriteAsciiEscaped(*objeto)});
        }
    }
    // Stops before the writing, so a header without documents is never inserted.
    if (linhas.empty()) return std::string("Lote de envio gerado não contem dados.");
    // The writing is GravaLoteEnvio's; the tables, columns and messages are this phase's own.
    TGravacaoLote g;
    g.tabelaEnvio = "ZMV_FASE5_LOTE_ENVIO";
    g.tabelaDocumento = "ZMV_FASE5_LOTE_DOC";
    g.sqlCabecalho =
        "INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, ENTIDADE, ENTIDADE_NOME, "
        "ENTIDADE_CNPJ, EMPRESA, EMPRESA_NOME, EMPRESA_CNPJ, DTLAN, LOGIN, NOME, CPF, AMBIENTE) VALUES (-1, :DB, "
        ":CODIGO, :ENTIDADE, :ENTIDADE_NOME, :ENTIDADE_CNPJ, :EMPRESA, :EMPRESA_NOME, :EMPRESA_CNPJ, "
        "CURRENT_TIMESTAMP, :LOGIN, :NOME, :CPF, :AMBIENTE) RETURNING PK_ZMV_FASE5_LOTE_ENVIO";
    // Binds only the values that belong to this phase; :DB, :CODIGO, :LOGIN, :NOME and :CPF are
    // left to GravaLoteEnvio. An entity code that is no integer is stored as -1. The header is
    // captured by reference, which holds because the writing ends within this call.
    g.cabecalho = [&cab](db::Query& q) {
        q.ParamByName("ENTIDADE").SetInteger(Inteiro(cab.entidade, -1));
        q.ParamByName("ENTIDADE_NOME").SetString(cab.entidadeNome);
        q.ParamByName("ENTIDADE_CNPJ").SetString(cab.entidadeCnpj);
        q.ParamByName("EMPRESA").SetInteger(Inteiro(cab.empresa, -1));
        q.ParamByName("EMPRESA_NOME").SetString(cab.empresaNome);
        q.ParamByName("EMPRESA_CNPJ").SetString(cab.empresaCnpj);
        q.ParamByName("AMBIENTE").SetInteger(cab.ambiente);
    };
    g.sqlDocumento =
        "INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
        "COD_CADCONV, COD_AJUSTE, STATUS, DTSTATUS, JSON) VALUES (-1, :DB, :LOTE, :TIPO, :CODIGO, :CONVENIO, "
        ":AJUSTE, 'Gerado', CURRENT_TIMESTAMP, :JSON) RETURNING PK_ZMV_FASE5_LOTE_DOC";
    g.documentos = linhas.size();
    // The index selects the line and must stay below `documentos`. :DB and :LOTE are not bound
    // here, as the batch's key is known only once the header has been inserted.
    g.documento = [&linhas](db::Query& q, size_t i) {
        const Linha& l = linhas[i];
        q.ParamByName("TIPO").SetString(l.tipo);
        q.ParamByName("CODIGO").SetInteger(l.codigo);
        q.ParamByName("CONVENIO").SetString(l.convenio);
        q.ParamByName("AJUSTE").SetString(l.codAjuste);
        q.ParamByName("JSON").SetString(l.json);
    };
    try {
        // A false result is reported as an unknown login, while any other failure arrives as an
        // exception and is turned into a message.
        if (!GravaLoteEnvio(conexao, g, cab.login, p, lote))
            return "O usuário " + Aparado(cab.login) + " não foi encontrado no cadastro de usuários. Nada foi gravado.";
    } catch (const std::exception& e) {
        // Clears whatever was filled in before the failure, so the caller can't take a half-filled
        // result for a stored batch.
        lote = TLoteFase4Salvo{};
        return std::string("Erro ao salvar o lote de envio: ") + e.what();
    }
    // The selection is emptied only after the batch is written; after a failure it is still there
    // for another attempt.
    selecao_.LimpaTudo();
    return std::nullopt;
}

// Recomputes the status of all agreements in the partition from the stored documents, not just
// those of the new batch. It has a transaction of its own, so a failure here leaves the batch as
// it is.
std::optional<std::string> TDmMuraveFase5Geracao::AtualizaStatusConvenios(db::Connection& conexao, int p) {
    try {
        db::Transaction tr(conexao);
        db::TransactionGuard g(tr);
        db::Query q(conexao);
        q.SetTransaction(&tr);
        // The newest document decides, with the higher key breaking a tie in DTSTATUS: an older
        // 'Gerado' and a newer 'Recebido' give 'R'. An agreement with no document, or whose newest
        // one has a status not listed, ends up NULL. The entity is compared too, because agreement
        // codes are matched per EMPRESA.
        q.SetSQL("UPDATE CADCONV C SET C.FASE5_STATUS_ENVIO = (SELECT FIRST 1 CASE D.STATUS WHEN 'Gerado' THEN 'G' "
                 "WHEN 'Armazenado' THEN 'A' WHEN 'Manual' THEN 'M' WHEN 'Recebido' THEN 'R' ELSE NULL END FROM "
                 "ZMV_FASE5_LOTE_DOC D INNER JOIN ZMV_FASE5_LOTE_ENVIO E ON E.PK_ZMV_FASE5_LOTE_ENVIO = "
                 "D.FK_ZMV_FASE5_LOTE_ENVIO WHERE D.COD_CADCONV = C.CONVENIO AND E.ENTIDADE = C.EMPRESA" +
                 pcasp::FiltraDBParticao(p, "D", "AND") + pcasp::FiltraDBParticao(p, "E", "AND") +
                 " ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE5_LOTE_DOC DESC)" + pcasp::FiltraDBParticao(p, "C", "WHERE"));
        q.ExecSQL();
        g.Commit();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace qvor::murave::servicos
