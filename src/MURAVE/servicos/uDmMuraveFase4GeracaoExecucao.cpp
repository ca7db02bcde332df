// The Fase 4 generation run: the checks of the generate button on the main thread, the run on a thread of
// its own with a connection of its own, the findings tree, batch saving and the immediate send.
#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Geradores/Fase4/Ajuste.h"
#include "MURAVE/Geradores/Fase4/Ata.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "MURAVE/Geradores/Fase4/Licitacao.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/Types/JsonMarshal.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "jsonschema/CompiledSchema.h"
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

namespace gf4 = geradores::fase4;
using jsonschema::IErrorPtr;

namespace {

const std::string kCRLF = "\r\n";

// Process-wide pointer to the registered module, which it does not own. It is atomic, so a thread
// calling Instancia can read it while RegistraInstancia or the destructor changes it.
std::atomic<TDmMuraveFase4Geracao*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase4Geracao*> i{nullptr};
    return i;
}

// The schemas and the custom hints: filled once (guarded), then only read. Each schema is compiled once as
// well; one that does not compile is left to JsonSchema::Validate, which raises its fault on each call.
struct CacheEsquemas {
    // Guards the one filling done in AtualizaSchemas. Concurrent first callers wait there until
    // the arrays are complete, so the reads that follow need no lock.
    std::once_flag carregado;
    std::array<json::JsonPtr, 5> esquemas;
    std::array<jsonschema::TCompiledSchemaPtr, 5> compilados;
    json::JsonPtr dicas;
};
CacheEsquemas& Cache() {
    static CacheEsquemas c;
    return c;
}

// Reads a schema text by name, dropping a UTF-8 byte order mark before parsing. A text that is
// empty or does not parse becomes an empty object, which as a JSON Schema sets no constraint, so
// the cache still gets a usable document for that kind.
json::JsonPtr LeEsquema(const char* nome) {
    std::string texto(models::fase4::TextoEsquemaFase4(nome));
    if (texto.size() >= 3 && static_cast<unsigned char>(texto[0]) == 0xEF &&
        static_cast<unsigned char>(texto[1]) == 0xBB && static_cast<unsigned char>(texto[2]) == 0xBF)
        texto.erase(0, 3);
    auto r = json::TryParse(texto);
    if (texto.empty() || !r.Ok()) return json::TryParse("{}").value;
    return std::move(r.value);
}

// A finding of the rules, or of the run itself, as a validator finding: no instance path (its node shows
// its message), the message also as its keyword location.
IErrorPtr AchadoSimples(const std::string& mensagem, const std::string& dica = {},
                        const json::JsonValue* no = nullptr) {
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage(mensagem);
    e->SchemaPath(mensagem);
    e->CustomHint(dica);
    e->ParentNode(no);
    return e;
}

std::string Aparado(const std::string& s) { return os::Aparar(s); }

}  // namespace

// Opens the run's own connection from a copy of the main connection's parameters. The caller owns
// the result, and a failure of EnsureOpen goes up to it.
std::unique_ptr<db::Connection> AbreConexaoDaExecucao(const db::ConnectionParams& principal, int particao,
                                                      const std::string& nome) {
    auto c = std::make_unique<db::Connection>(principal);
    c->SetName(nome);
    // the run builds its generators' and checks' queries anew for every document: each text is prepared
    // once, and their reads share one read-only transaction
    c->GuardaPreparadas(64);
    c->LeiturasNumaTransacao(true);
    // The hook runs after connecting, possibly long after this function has returned, so it holds
    // the partition by value. A negative partition means there is none to publish.
    c->SetAfterConnect([particao](db::Connection& con) {
        if (particao < 0) return;
        try {
            con.ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(particao) + "');");
        } catch (...) {
            // a database without the procedure has no published partition
        }
    });
    // Opened last: the name, the prepared cache, the read mode and above all the after-connect
    // hook have to be in place before the first connect, or the partition would not be published
    // for it.
    c->EnsureOpen();
    return c;
}

// Turns a message letter into a rising severity, ignoring blanks and case: " e " gives 3. An
// unknown or empty letter gives -1, which the run's error callback drops.
int SeveridadeDaLetra(const std::string& letra) {
    const std::string l = os::Maiusculas(os::Aparar(letra));
    if (l == "I") return 0;
    if (l == "C") return 1;
    if (l == "W") return 2;
    if (l == "E") return 3;
    return -1;
}

// The position in this table is the kind number used all over the run: the selection lists, the
// ticked kinds, the cached schemas and the switches of ComecaTipo and Documento follow the same
// order, so a change here must be made in all of them. Each row holds the label shown, the kind as
// stored in the batch tables and the schema name.
const std::array<TTipoGeracaoFase4, 5>& TiposGeracaoFase4() {
    static const std::array<TTipoGeracaoFase4, 5> t = {{{"Edital", "Edital", "SCHEMA_EDITAL"},
                                                        {"Licitação", "Licitacao", "SCHEMA_LICITACAO"},
                                                        {"Ata", "Ata", "SCHEMA_ATA"},
                                                        {"Ajuste", "Ajuste", "SCHEMA_AJUSTE"},
                                                        {"Empenho", "Empenho", "SCHEMA_EMPENHO"}}};
    return t;
}

std::string MensagemDataZerada(const std::string& caminho) {
    return "A data em " + caminho +
           " não está preenchida no cadastro. Informe a data no registro de origem e gere o documento novamente.";
}

// Marshals a generated model with camel-case names and ISO 8601 dates in UTC. When datasZeradas is
// given, its content is replaced, not extended, by the paths of the dates the marshaller found
// zeroed.
std::unique_ptr<json::JsonValue> JsonDoModeloFase4(const types::TObjetoModelo* modelo,
                                                   std::vector<std::string>* datasZeradas) {
    types::TJSONMarshal m;
    m.DateTimeIsUTC = true;
    m.DateFormat = types::TJsonDateFormat::ISO8601;
    m.BytesFormat = types::TJsonBytesFormat::Array;
    m.Converter().IdentCase = types::TConverter::TIdentCase::Camel;
    json::JsonPtr doc = m.Marshal(modelo);
    // Read after Marshal, since the list is gathered while the model is walked.
    if (datasZeradas) *datasZeradas = m.DatasZeradas();
    return doc;
}

// Gives the conformity rules an object to work on: a model that marshals to something else, such
// as an array, is wrapped as {"value": [...]}. A null model returns null and leaves datasZeradas
// untouched.
std::unique_ptr<json::JsonValue> JsonDaConformidadeFase4(const types::TObjetoModelo* modelo,
                                                         std::vector<std::string>* datasZeradas) {
    if (!modelo) return nullptr;
    json::JsonPtr doc = JsonDoModeloFase4(modelo, datasZeradas);
    if (doc && !doc->IsObject()) {
        auto objeto = json::JsonValue::MakeObject();
        objeto->AddMember("value", std::move(doc));
        return objeto;
    }
    return doc;
}

TDmMuraveFase4Geracao* TDmMuraveFase4Geracao::Instancia() { return InstanciaAtual().load(); }
void TDmMuraveFase4Geracao::RegistraInstancia(TDmMuraveFase4Geracao* dm) { InstanciaAtual() = dm; }

TDmMuraveFase4Geracao::~TDmMuraveFase4Geracao() {
    // The exchange clears the registration only if it still points to this module. If another one
    // has been registered meanwhile, that one stays.
    TDmMuraveFase4Geracao* eu = this;
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
}

void TDmMuraveFase4Geracao::DefineGeracao(TContextoGeracaoFase4 contexto, IPainelGeracao* painel) {
    contexto_ = std::move(contexto);
    painel_ = painel;
}

void TDmMuraveFase4Geracao::LiberaPainel(IPainelGeracao* painel) {
    // A panel releases only itself: if another panel has already taken its place through
    // DefineGeracao, the late release of the old one changes nothing.
    if (painel_ == painel) painel_ = nullptr;
}

void TDmMuraveFase4Geracao::AguardaTermino() { corrida_.Aguarda(); }

void TDmMuraveFase4Geracao::AtualizaSchemas() {
    CacheEsquemas& c = Cache();
    // If the filling throws anything other than a schema compile error, call_once leaves the flag
    // unset and the next caller tries again.
    std::call_once(c.carregado, [&c] {
        for (size_t i = 0; i < c.esquemas.size(); ++i) {
            c.esquemas[i] = LeEsquema(TiposGeracaoFase4()[i].esquema);
            try {
                c.compilados[i] = jsonschema::TCompiledSchema::Compile(*c.esquemas[i], 0);
            } catch (const jsonschema::EJsonSchemaError&) {
                c.compilados[i] = nullptr;
            }
        }
        // The hints are an empty object, so validation receives a valid document that holds no
        // custom hint.
        c.dicas = json::TryParse("{}").value;
    });
}

// The reference points into the static cache and stays valid after the call. A kind out of range
// is clamped rather than refused: -1 reads the schema of kind 0, and 7 that of kind 4.
const json::JsonValue& TDmMuraveFase4Geracao::SchemaDoTipo(int tipo) {
    AtualizaSchemas();
    return *Cache().esquemas[static_cast<size_t>(std::clamp(tipo, 0, 4))];
}

// Validates with the compiled schema when there is one, else with the schema document itself. The
// kind is clamped as in SchemaDoTipo, so both ways use the same schema.
void TDmMuraveFase4Geracao::ValidaNoSchemaDoTipo(int tipo, const json::JsonValue& documento,
                                                 const json::JsonValue* dicas, jsonschema::IValidationResultPtr& resultado) {
    AtualizaSchemas();
    const auto& compilado = Cache().compilados[static_cast<size_t>(std::clamp(tipo, 0, 4))];
    if (compilado) compilado->Validate(documento, resultado, dicas);
    else jsonschema::JsonSchema::Validate(SchemaDoTipo(tipo), documento, 0, resultado, dicas);
}

const json::JsonValue& TDmMuraveFase4Geracao::CustomHints() {
    AtualizaSchemas();
    return *Cache().dicas;
}

int TDmMuraveFase4Geracao::CategoriaPDFEdital(db::Connection& conexao, const std::string& chave,
                                              const std::string& empresa, int particao) {
    // A negative entity, meaning the company text gave none, is passed on as 0 in both calls
    // below.
    const int e = EntidadeDasRegras(empresa);
    if (conexao.LeiturasCompartilhadas())  // a run's connection: the read joins its reads' transaction
        return TMURAVEServicoFase4::CarregaPdfEdital(conexao, conexao.TransacaoDeLeitura(), chave, e < 0 ? 0 : e, nullptr,
                                                     particao);
    // Any other connection has no shared read transaction, so the read gets a short one of its
    // own, committed once the category is known.
    db::Transaction tr(conexao);
    tr.Start();
    db::TransactionGuard g(tr);
    const int categoria = TMURAVEServicoFase4::CarregaPdfEdital(conexao, tr, chave, e < 0 ? 0 : e, nullptr, particao);
    g.Commit();
    return categoria;
}

std::string TDmMuraveFase4Geracao::DicaPDFEdital() {
    return "Para adicionar um PDF de edital siga os seguintes passos: " + kCRLF +
           "QVOR -> Compras -> Cadastro de Licitação -> Localize a Licitação" + kCRLF +
           "Primeiramente verifique se existe ao menos uma publicação com a flag \"Edital\" marcada (em Fases -> "
           "Publicações)" + kCRLF +
           "Agora verifique se já existe um documento do tipo \"Edital\" gerado (em Documentos -> Imprimir Documentos "
           "para licitação)" + kCRLF +
           "Agora na aba \"Documentos Salvos\", verifique se o documento gerado possui um arquivo PDF selecionado" +
           kCRLF + "Caso não tenha, selecione o documento PDF na lupa que fica na parte inferior" + kCRLF +
           "Agora verifique se existe a vinculação entre este documento e a publicação marcada como \"Edital\" (em "
           "Opções do Documento -> Selecionar Referências da Publicação)" + kCRLF +
           "Também servem os PDFs dos documentos da licitação pelo tipo do modelo no PNCP: \"Edital\" ou \"Aviso de "
           "Contratação Direta\"; na contratação direta (dispensa ou inexigibilidade), também \"Termo de "
           "Referência\" ou \"Ato que autoriza a Contratação Direta\". O tipo fica no modelo do documento: Compras "
           "-> Cadastro de Modelos para Licitação -> aba \"5. PNCP\" -> \"Tipo de Documento no PNCP\". Um documento "
           "sem esse tipo (por exemplo, o ato da dispensa emergencial) não é reconhecido.";
}

// Tells whether a document of this kind already counts as delivered for the company and
// environment. The key may match either the document code or the process number, both trimmed, and
// a document marked by hand counts too. One with status 'Gerado' does not, so it can be generated
// again as not yet delivered.
bool TDmMuraveFase4Geracao::JaEntregue(db::Connection& conexao, const std::string& tipoLote, const std::string& chave,
                                       const std::string& empresa, int ambiente, int particao) {
    db::Query q(conexao);
    q.SetSQL("SELECT FIRST 1 1 FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON "
             "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE D.TIPO = :TIPO AND "
             "(TRIM(D.COD_DOC) = :CHAVE OR TRIM(D.PROCLIC) = :CHAVE) AND E.EMPRESA = :EMPRESA AND E.AMBIENTE = :AMBIENTE "
             "AND D.STATUS IN ('Recebido', 'Validado', 'Armazenado', 'Manual')" +
             pcasp::FiltraDBParticao(particao, "D", "AND") + pcasp::FiltraDBParticao(particao, "E", "AND"));
    q.ParamByName("TIPO").SetString(tipoLote);
    // One assignment serves both places where :CHAVE appears in the text.
    q.ParamByName("CHAVE").SetString(Aparado(chave));
    q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(empresa));
    q.ParamByName("AMBIENTE").SetInteger(ambiente);
    q.Open();
    return !q.Eof();
}

// ---- the run ----

struct TDmMuraveFase4Geracao::Execucao : TExecucaoGeracao {
    // The run refers to the module and points into its selection lists, so the module has to
    // outlive the run.
    TDmMuraveFase4Geracao& dm;
    TPedidoGeracao pedido;
    std::string razao, cnpj;
    int ambiente = 1;
    const os::IRelogio* relogio = nullptr;
    std::unique_ptr<os::RelogioFixo> hoje;  // "today" of the whole run
    std::array<TListaSelecao*, 5> listas;
    // Built at the first ComecaTipo, because it holds the raw pointer of the run's connection, and
    // then shared by all kinds of the run.
    std::unique_ptr<TContextoRegrasFase4> regras;
    // one generator per kind; its error callback counts the messages of the current entry
    std::unique_ptr<gf4::TGeradorFase4Edital> gEdital;
    std::unique_ptr<gf4::TGeradorFase4Licitacao> gLicitacao;
    std::unique_ptr<gf4::TGeradorFase4Ata> gAta;
    std::unique_ptr<gf4::TGeradorFase4Ajuste> gAjuste;
    std::unique_ptr<gf4::TGeradorFase4Empenho> gEmpenho;

    // Runs inside Gerar, before the new thread starts. The company name, the CNPJ and the
    // environment are copied from the panel here, so the rest of the run uses these copies even if
    // the user changes the screen.
    Execucao(TDmMuraveFase4Geracao& d, const TContextoGeracaoFase4& c, IPainelGeracao* p, TPedidoGeracao ped)
        : TExecucaoGeracao(d.corrida_, c, p, "GeracaoFase4"), dm(d), pedido(std::move(ped)), razao(p->RazaoSocial()),
          cnpj(p->Cnpj()), ambiente(p->Ambiente()) {
        relogio = c.relogio ? c.relogio : &os::RelogioPrograma();
        // Seconds elapsed since midnight of the clock's day: at 14:30:00 this is 52200. If that
        // midnight lies after Agora the difference is negative, and the fixed clock below takes 0
        // instead.
        const auto desdeMeiaNoite =
            std::chrono::duration_cast<std::chrono::seconds>(relogio->Agora() - std::chrono::sys_days(relogio->Hoje()));
        hoje = std::make_unique<os::RelogioFixo>(relogio->Hoje(), std::max(desdeMeiaNoite, std::chrono::seconds{0}));
        listas = {&d.selecao_._Editais, &d.selecao_._Licitacoes, &d.selecao_._Atas, &d.selecao_._Ajustes,
                  &d.selecao_._Empenhos};
    }

    // Empties the generated documents of all five lists but keeps their keys, which are what the
    // run goes through next.
    void Prepara() override {
        AtualizaSchemas();
        // Only what this run generates and checks goes into its batch: documents an earlier run left in the
        // lists (of a kind not ticked now, or one that failed) are dropped first.
        for (TListaSelecao* l : listas)
            if (l) l->Documentos.clear();
    }
    // Kind 4 is skipped when ticked without a selected key; the other ticked kinds are treated
    // even with an empty list.
    bool TrataTipo(size_t k) override { return pedido.tipos[k] && (k != 4 || !listas[k]->Chaves.empty()); }
    std::string RotuloTipo(size_t k) const override { return TiposGeracaoFase4()[k].rotulo; }
    std::vector<std::string> Chaves(size_t k) override { return listas[k]->Chaves; }
    std::string RotuloDocumento(size_t, const std::string& chave) const override { return chave; }
    bool Indicativo(const IErrorPtr& e) const override { return fase4::EhApontamentoIndicativo(e); }
    IErrorPtr AchadoDaFalha(const std::string& mensagem) const override { return AchadoSimples(mensagem); }
    // Node -1 ties the finding to no document, as Salva also does when the batch cannot be saved.
    void Falhou(const std::string& mensagem) override { Achado(-1, AchadoSimples(mensagem)); }

    // Prepares one kind: the rules context the first time, then the generator of that kind, which
    // Documento uses for each key. It needs the run's connection to exist already.
    void ComecaTipo(size_t k) override {
        const int particao = ctx_.particao;
        if (!regras)
            regras = std::make_unique<TContextoRegrasFase4>(
                TContextoRegrasFase4{conexao.get(), pedido.empresa, ambiente, particao});
        // The objects list holds one row per kind, kept by the run (its documents so far and its state);
        // a generator's own count of the records it read for one document does not replace it.
        auto logCb = [](const std::string&, const std::string&, std::int64_t) {};
        // Sorts the generator's messages by severity. An "E" becomes a finding under the current
        // node; "I", "C" and "W" only raise the error level shown, so "W" calls ElevaErros(2); an
        // unknown letter gives -1 and is ignored.
        auto erroCb = [this](const std::string& letra, const std::string& mensagem, const std::string&) {
            const int sev = SeveridadeDaLetra(letra);
            if (sev == 3) {
                Achado(NoAtual(), AchadoSimples(mensagem));
            } else if (sev >= 0) {
                // The inner lambda captures sev by reference, so it has to finish before this
                // callback returns.
                Principal([&] { ElevaErros(sev); });
            }
        };
        switch (k) {
            case 0: gEdital = std::make_unique<gf4::TGeradorFase4Edital>(*conexao, erroCb, logCb, particao); break;
            case 1: gLicitacao = std::make_unique<gf4::TGeradorFase4Licitacao>(*conexao, erroCb, logCb, particao); break;
            case 2: gAta = std::make_unique<gf4::TGeradorFase4Ata>(*conexao, erroCb, logCb, particao); break;
            // Kinds 3 and 4 get no callbacks, so erroCb does not run for them; their findings come
            // from the checks in Documento.
            case 3: gAjuste = std::make_unique<gf4::TGeradorFase4Ajuste>(*conexao, nullptr, nullptr, particao); break;
            default:
                gEmpenho = std::make_unique<gf4::TGeradorFase4Empenho>(*conexao, nullptr, nullptr, particao);
                // The generator is given a raw pointer to the run's fixed clock. The clock is
                // declared before the generators, so it is destroyed after them. With it, a run
                // that passes midnight keeps the day it started on.
                gEmpenho->DefinirRelogio(hoje.get());
                break;
        }
    }

    // Handles one key from start to end: precedence rules, generation, storing, then the checks on
    // the generated JSON. Each finding goes under the document's own node, and none of them stops
    // the later checks, so the user sees all the problems of a document in one run.
    void Documento(size_t k, const std::string& chave, int noDoc) override {
        auto achado = [&](const IErrorPtr& e) { Achado(noDoc, e); };
        auto regra = [&](const std::optional<TError>& r) {
            if (r) achado(AchadoSimples(r->ErrorMessage(), r->CustomHint(), r->InstanceNode()));
        };
        const int particao = ctx_.particao;
        const std::string& empresa = pedido.empresa;
        if (k == 2) regra(dm.PrecedenciaAta(*regras, chave));
        if (k == 3) {
            regra(dm.PrecedenciaAjuste(*regras, chave));
            regra(dm.RN023Ajuste(*regras, chave));
        }
        if (k == 4) regra(dm.PrecedenciaEmpenho(*regras, chave));
        // Asked before generating, since each generator takes the answer as an argument.
        const bool entregue = JaEntregue(*conexao, TiposGeracaoFase4()[k].tipoLote, chave, empresa, ambiente, particao);
        json::JsonPtr doc;
        std::vector<std::string> datasZeradas;
        // Used by the three kinds whose generator returns a model. Kinds 3 and 4 return JSON
        // directly, so for them datasZeradas stays empty and no zeroed date is reported below.
        auto escreve = [&](const types::TObjetoModelo* modelo) { doc = JsonDoModeloFase4(modelo, &datasZeradas); };
        const std::string& siafi = pedido.siafi;
        const int cod = pedido.codMurave;
        switch (k) {
            case 0:
                // A generator may return no model; doc then stays null and the checks on the
                // content are skipped.
                if (auto m = gEdital->Gerar(siafi, empresa, chave, cod, ambiente, entregue)) escreve(m.get());
                break;
            case 1:
                if (auto m = gLicitacao->Gerar(siafi, empresa, chave, cod, ambiente, entregue)) escreve(m.get());
                break;
            case 2:
                if (auto m = gAta->Gerar(siafi, empresa, chave, cod, ambiente, entregue)) escreve(m.get());
                break;
            case 3: doc = gAjuste->GerarJSON(siafi, empresa, chave, cod, ambiente, entregue); break;
            default: doc = gEmpenho->GerarJSON(siafi, empresa, chave, cod, ambiente, entregue); break;
        }
        std::shared_ptr<json::JsonValue> valor(std::move(doc));
        // The entry is written even when the document is null, so a key that was tried and gave
        // nothing still has its place in the list. A second run over the same key replaces it.
        listas[k]->Documentos[chave] = valor;
        if (valor) {
            for (const std::string& caminho : datasZeradas)
                achado(AchadoSimples(MensagemDataZerada(caminho), {}, valor.get()));
            jsonschema::IValidationResultPtr r;
            ValidaNoSchemaDoTipo(static_cast<int>(k), *valor, &CustomHints(), r);
            // The result starts as null and is filled by the validator; if it stays null, it is
            // read as having no errors.
            if (r && !r->IsValid())
                for (const auto& e : r->Errors()) achado(e);
            // The conformity rules work on the members of an object, so a document of another
            // shape gets only the schema check. They judge dates by the run's fixed day.
            if (valor->IsObject()) {
                fase4::TApontamentos conf;
                fase4::ValidarConformidade(valor.get(), static_cast<int>(k), conf, fase4::FormatoConformidade(), *hoje);
                for (const auto& e : conf) achado(e);
            }
            if (k == 0 && valor->IsObject()) {
                const json::JsonValue* m = valor->Find("modalidadeId");
                int modalidade = 0;
                // The number is taken from the member's text: "6" gives 6, while an absent or null
                // member, or a text that does not begin with a number, leaves 0.
                if (m && !m->IsNull()) modalidade = std::atoi(m->Text().c_str());
                const int categoria = CategoriaPDFEdital(*conexao, chave, empresa, particao);
                IErrorPtr pdf;
                fase4::ApontamentoPdfEdital(fase4::ClassificarPdfEdital(categoria, modalidade), DicaPDFEdital(), pdf);
                if (pdf) achado(pdf);
            }
        }
        // These rules read the database by key and not the JSON, so they run even when no document
        // was generated.
        if (k == 0 || k == 1) regra(dm.ObrasLegado(*regras, chave));
        if (k == 1) regra(dm.PrecedenciaLicitacao(*regras, chave));
    }

    void Salva() override {
        TCabecalhoLoteFase4 cab;
        cab.empresa = pedido.empresa;
        cab.empresaNome = razao;
        cab.empresaCnpj = cnpj;
        cab.login = ctx_.login;
        cab.ambiente = ambiente;
        TLoteFase4Salvo lote;
        // A batch that was not saved has no documents to send, so the failure is reported on the
        // run and the offer to send is skipped.
        if (auto falha = dm.SalvarLote(*conexao, cab, listas, lote, ctx_.particao)) {
            Achado(-1, AchadoSimples(falha->ErrorMessage(), falha->CustomHint()));
            return;
        }
        OfereceEnvio(ctx_, "MURAVE_F4_ENVIAR", lote,
                     [](const std::vector<std::int64_t>& d, const std::string& email, const std::string& senha) {
                         TMURAVEServicoFase4::EnviaDocumentos(d, email, senha);
                     });
    }
};

// ---- the generate button ----

void TDmMuraveFase4Geracao::Gerar() {
    TContextoGeracaoFase4& ctx = contexto_;
    IPainelGeracao* painel = painel_;
    // Without a panel, or without the main connection, the click does nothing and shows nothing.
    if (!painel || !ctx.principal) return;
    if (ctx.podeOuAvisa && !ctx.podeOuAvisa("MURAVE_F4_GERAR", "gerar lotes da Nova Fase IV")) return;
    // The same button starts and stops: when a run is going, the click is taken as a request to
    // stop it and no second run begins.
    if (corrida_.PedeParada()) return;
    painel->BarraDocumento(0);
    painel->BarraGeral(0, 6);
    // An empty result means that a check refused the request; nothing has been started by then and
    // only the progress bars were reset.
    std::optional<TPedidoGeracao> pedido = ChecagensGerar(ctx, *painel);
    if (!pedido) return;
    int totalDocumentos = 0;
    const std::array<const TListaSelecao*, 5> listas = {&selecao_._Editais, &selecao_._Licitacoes, &selecao_._Atas,
                                                        &selecao_._Ajustes, &selecao_._Empenhos};
    // Counts the keys of the ticked kinds alone: kinds 0 and 2 ticked with 3 and 4 keys give 7,
    // whatever the other lists hold. This has to come before the request is moved into the run
    // below.
    for (size_t k = 0; k < listas.size(); ++k)
        if (pedido->tipos[k]) totalDocumentos += static_cast<int>(listas[k]->Chaves.size());
    painel->MostraPagina(0);
    painel->TotalDocumentos(totalDocumentos);
    painel->LimpaObjetos();
    auto ex = std::make_shared<Execucao>(*this, ctx, painel, std::move(*pedido));
    // The lambda holds a shared pointer to the run, which keeps it alive until the work ends,
    // after this method has returned.
    corrida_.Inicia([ex] { ex->Executa(); });
}

}  // namespace qvor::murave::servicos
