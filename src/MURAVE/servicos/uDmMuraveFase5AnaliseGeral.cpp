// The Fase 5 general analysis: the window's lists, and the analysis on a thread of its own that fetches
// and validates the document of every Fase 5 agreement of the chosen entities.
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "integration/Integracoes.h"
#include "integration/QEL.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {

using jsonschema::IErrorPtr;

namespace {

std::atomic<TDmMuraveFase5AnaliseGeral*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase5AnaliseGeral*> i{nullptr};
    return i;
}

// A whole number written in full (leading zeros allowed), else nothing.
std::optional<std::int64_t> Numero(std::string_view t) {
    // from_chars takes a minus sign but no plus sign or leading space, so callers trim first.
    // "007" gives 7, while "12a" and a value beyond 64 bits give nothing.
    if (t.empty()) return std::nullopt;
    std::int64_t v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erro != std::errc{} || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// CodigoDaEntradaFase5 reads this format back, so the " - " separator must stay the same in both.
std::string Entrada(std::int64_t codigo, const std::string& nome) { return std::to_string(codigo) + " - " + nome; }

// A failure of one agreement as its finding: no instance path, the message is read in the detail.
IErrorPtr AchadoDaFalha(const std::string& mensagem) {
    // Wrapped in the same type as a validation finding, so both kinds reach the tree by the same
    // route.
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage(mensagem);
    return e;
}

// An entity of a list, as the analysis walks it.
struct TEntidadeAnalise {
    std::int64_t codigo = 0;
    std::string nome, cnpj;
};

// The columns of an agreement that choose where it goes in the tree.
struct TConvenioAnalise {
    std::string convenio, tipoNome, insmf;
    std::int64_t empresa = 0;
};

}  // namespace

// Cuts at the first separator, so a name may contain another: "12 - Casa - Lar" gives 12. Text
// without a number before the separator gives nothing.
std::optional<std::int64_t> CodigoDaEntradaFase5(const std::string& entrada) {
    const std::size_t p = entrada.find(" - ");
    if (p == std::string::npos) return std::nullopt;
    return Numero(os::Aparar(std::string_view(entrada).substr(0, p)));
}

// ---- the module ----

struct TDmMuraveFase5AnaliseGeral::Execucao {
    // What one run works with, copied when it starts, so a later DefineAnalise does not alter a
    // run under way. The panel is only a pointer and must outlive the run.
    TContextoAnaliseFase5 ctx;
    IPainelAnaliseFase5* painel = nullptr;
    std::vector<TEntidadeAnalise> entidades, terceiros;

    // Runs f through the executor, or directly on the calling thread when there is none. Executa
    // passes functions that fill its local variables by reference, so the executor must finish f
    // before it returns.
    void Principal(const std::function<void()>& f) const {
        if (ctx.executor)
            ctx.executor(f);
        else
            f();
    }
    void Mensagem(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) const {
        Principal([&] { shell::MostraMensagem(texto, tipo, ui::Botoes{ui::Botao::OK}); });
    }
};

TDmMuraveFase5AnaliseGeral::TDmMuraveFase5AnaliseGeral()
    : TModuloInicial("TDmMuraveFase5AnaliseGeral"),
      entidades_(std::make_unique<db::MemTable>("mmtblEntidades")),
      convenios_(std::make_unique<db::MemTable>("mmtblConvenios")) {
    // The module built last is the one Instancia returns.
    InstanciaAtual() = this;
}

TDmMuraveFase5AnaliseGeral::~TDmMuraveFase5AnaliseGeral() {
    TDmMuraveFase5AnaliseGeral* eu = this;
    // Leaves the pointer alone when a newer module has replaced this one.
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
}

TDmMuraveFase5AnaliseGeral* TDmMuraveFase5AnaliseGeral::Instancia() { return InstanciaAtual().load(); }

void TDmMuraveFase5AnaliseGeral::DefineAnalise(TContextoAnaliseFase5 contexto, IPainelAnaliseFase5* painel) {
    contexto_ = std::move(contexto);
    painel_ = painel;
}

// Ignores a panel that is no longer the current one, so an old window closing late does not
// disconnect its successor. A run already started keeps its own pointer; AguardaTermino is there
// to wait for it.
void TDmMuraveFase5AnaliseGeral::LiberaPainel(IPainelAnaliseFase5* painel) {
    if (painel_ == painel) painel_ = nullptr;
}

void TDmMuraveFase5AnaliseGeral::AguardaTermino() {
    corrida_.Aguarda();
}

// The query is opened before the table is closed, so a failing query leaves the previous rows in
// place. Without a main connection nothing changes.
void TDmMuraveFase5AnaliseGeral::AtualizaEntidades() {
    if (!contexto_.principal) return;
    db::Query q(*contexto_.principal);
    q.SetSQL("SELECT T.EMPRESA, T.NOME, T.CGC FROM TABEMPRESA T" +
             pcasp::FiltraDBParticao(contexto_.particao, "T", "WHERE") + " ORDER BY T.EMPRESA");
    q.Open();
    entidades_->Close();
    entidades_->CopyFrom(q);
    entidades_->First();
}

// Connection and table are parameters so that Executa can load a table of its own through its own
// connection, away from the one the module holds.
void TDmMuraveFase5AnaliseGeral::AtualizaConvenios(db::Connection& conexao, int particao, db::MemTable& tabela) {
    const auto p = [particao](const char* alias) { return pcasp::FiltraDBParticao(particao, alias, "AND"); };
    db::Query q(conexao);
    // EXISTS instead of a join keeps an agreement from being repeated when TS_ENTIDADE_CONV has
    // several matching rows. Executa later matches EMPRESA, INSMF and TIPO_NOME against the
    // entity, the partner's CNPJ and the type label.
    q.SetSQL("SELECT C.CONVENIO, C.TIPO_AJUSTE_MURAVE_F5 AS TIPO_NOME, C.TIPO, C.EMPRESA, F.CODIF, F.NOME AS "
             "FORNECEDOR, F.INSMF, C.NOME, C.ESPECIF, C.DATA, C.PRAZO, C.VALOR, C.FASE5_STATUS_ENVIO\n"
             "FROM CADCONV C\n"
             "INNER JOIN DESFOR F ON F.PK_DESFOR = C.FK_CODIF" + p("F") + "\n"
             "WHERE C.EH_AJUSTE_MURAVE_F5 = 'S'" + p("C") + "\n"
             "  AND EXISTS (SELECT 1 FROM TS_ENTIDADE_CONV T WHERE T.CONVENIO = C.CONVENIO AND T.CODIF = F.CODIF)\n"
             "ORDER BY C.EMPRESA, C.DATA, C.CONVENIO");
    q.Open();
    tabela.Close();
    tabela.CopyFrom(q);
    tabela.First();
}

// The Fase 5 module is refreshed first, since its entity table feeds the second list. A failure to
// load the QVOR entities is shown, but both lists are still filled with what is there.
void TDmMuraveFase5AnaliseGeral::AtualizaDados() {
    TDmMuraveFase5* fase5 = contexto_.fase5 ? contexto_.fase5 : TDmMuraveFase5::Instancia();
    if (fase5) fase5->AtualizaAPI();
    try {
        AtualizaEntidades();
    } catch (const std::exception& e) {
        shell::MostraMensagem(std::string("Erro ao carregar as entidades do QVOR: ") + e.what(), ui::TipoDialogo::Erro,
                              ui::Botoes{ui::Botao::OK});
    }
    // Both lists open with the entry for all entities, which Analisar compares by its exact text
    // on the QEL side.
    std::vector<std::string> qvor{kTodosAnaliseFase5}, qel{kTodosAnaliseFase5};
    db::MemTable& t = *entidades_;
    if (t.Active())
        for (t.First(); !t.Eof(); t.Next())
            qvor.push_back(Entrada(t.FieldByName("EMPRESA").AsInt64(), t.FieldByName("NOME").AsString()));
    if (fase5 && fase5->mmtblEntidades().Active()) {
        db::MemTable& e = fase5->mmtblEntidades();
        for (e.First(); !e.Eof(); e.Next())
            qel.push_back(Entrada(e.FieldByName("CODIGO").AsInt64(), e.FieldByName("NOME").AsString()));
        e.First();
    }
    if (painel_) painel_->PreencheListas(qvor, qel);
}

// Starts one run at a time: the call does nothing while another is working, or without a panel or
// a main connection.
void TDmMuraveFase5AnaliseGeral::Analisar() {
    IPainelAnaliseFase5* painel = painel_;
    if (!painel || !contexto_.principal || corrida_.Trabalhando()) return;
    auto ex = std::make_shared<Execucao>();
    ex->ctx = contexto_;
    ex->painel = painel;
    // the choice and both entity tables are read here, on the main thread; the analysis keeps copies
    const std::optional<std::int64_t> qvor = CodigoDaEntradaFase5(painel->EntidadeQvorEscolhida());
    db::MemTable& t = *entidades_;
    if (t.Active())
        for (t.First(); !t.Eof(); t.Next()) {
            const std::int64_t e = t.FieldByName("EMPRESA").AsInt64();
            // No code in the choice means every entity. The CNPJ is left empty because only the
            // QEL side is matched by it.
            if (!qvor || *qvor == e) ex->entidades.push_back({e, t.FieldByName("NOME").AsString(), {}});
        }
    // A chosen code missing from the table is still analysed, just without a name: 12 appears as
    // "12 - ".
    if (qvor && ex->entidades.empty()) ex->entidades.push_back({*qvor, {}, {}});
    // Unlike the QVOR side, a missing code does not mean all here: text that is neither the entry
    // for all nor has a code selects no partner.
    const bool todosQel = painel->EntidadeQelEscolhida() == kTodosAnaliseFase5;
    const std::optional<std::int64_t> qel = CodigoDaEntradaFase5(painel->EntidadeQelEscolhida());
    TDmMuraveFase5* fase5 = contexto_.fase5 ? contexto_.fase5 : TDmMuraveFase5::Instancia();
    if (fase5 && fase5->mmtblEntidades().Active() && (todosQel || qel)) {
        db::MemTable& e = fase5->mmtblEntidades();
        std::vector<TEntidadeAnalise> achadas;
        for (e.First(); !e.Eof(); e.Next()) {
            const TEntidadeAnalise te{e.FieldByName("CODIGO").AsInt64(), e.FieldByName("NOME").AsString(),
                                      e.FieldByName("CNPJ").AsString()};
            if (todosQel || te.codigo == *qel) achadas.push_back(te);
        }
        e.First();
        // a chosen code names one entity: found more than once, it names none
        if (todosQel || achadas.size() == 1) ex->terceiros = std::move(achadas);
    }
    // Set before the thread starts, so that a very short run cannot switch the state off before it
    // is switched on.
    painel->Analisando(true);
    // The function holds a shared pointer to ex, which keeps the copied lists alive after Analisar
    // returns.
    corrida_.Inicia([this, ex] { Executa(ex); });
}

// Builds a tree of entity, partner, type and agreement. Each node is added with the analysing
// image and gets its final one after its children, so an error in one agreement marks all the
// levels above it. Panel calls go through Principal, while queries, QEL requests and validation
// stay on this thread.
void TDmMuraveFase5AnaliseGeral::Executa(std::shared_ptr<Execucao> exp) {
    Execucao& ex = *exp;
    IPainelAnaliseFase5* painel = ex.painel;
    const TContextoAnaliseFase5& ctx = ex.ctx;
    auto principal = [&](const std::function<void()>& f) { ex.Principal(f); };
    // The returned id is the parent for the next level down; -1 as parent puts a node at the top.
    auto no = [&](int pai, const std::string& texto, int imagem, IErrorPtr achado = nullptr) {
        int id = -1;
        principal([&] { id = painel->AdicionaNo(pai, texto, imagem, std::move(achado)); });
        return id;
    };
    auto imagem = [&](int id, bool certo) {
        principal([&] { painel->ImagemNo(id, certo ? kImagemAnaliseCorreta : kImagemAnaliseIncorreta); });
    };
    std::unique_ptr<db::Connection> conexao;
    auto convenios = std::make_unique<db::MemTable>("mmtblConvenios");
    bool limpa = false;
    try {
        // The run opens its own connection from the main one's parameters, so this thread does not
        // query through the main connection.
        conexao = AbreConexaoDaExecucao(ctx.principal->Params(), ctx.particao, "AnaliseGeralFase5");
        AtualizaConvenios(*conexao, ctx.particao, *convenios);
        // The agreements are read once into plain rows and then filtered in memory for each
        // entity, partner and type.
        std::vector<TConvenioAnalise> linhas;
        for (convenios->First(); !convenios->Eof(); convenios->Next())
            linhas.push_back({convenios->FieldByName("CONVENIO").AsString(), convenios->FieldByName("TIPO_NOME").AsString(),
                              convenios->FieldByName("INSMF").AsString(), convenios->FieldByName("EMPRESA").AsInt64()});
        convenios->First();
        const auto qelVivo = integracao::TIntegracoes::IntegracaoQEL();
        integracao::TIntegracaoQEL* qel = ctx.qel ? ctx.qel() : qelVivo.get();
        AtualizaSchemasFase5(qel, ctx.exercicio);
        // Holding the shared pointer keeps the same schemas for the whole run.
        const std::shared_ptr<const TEsquemasFase5> esquemas = EsquemasFase5();
        // Reached only after the connection, the agreements and the schemas are ready, so an
        // earlier failure leaves the previous tree and its documents standing.
        principal([&] {
            painel->LimpaArvore();
            documentosArvore_.clear();
        });
        limpa = true;
        for (const TEntidadeAnalise& entidade : ex.entidades) {
            // A stop request breaks only the loop that sees it; the outer loops test it again on
            // their next pass, and the closing steps at the end still run.
            if (corrida_.Parar()) break;
            if (EntidadesSemCodigoMurave(*conexao, ctx.particao)) {
                ex.Mensagem("Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção "
                            "\"Configurações Iniciais\" e  informe o codigo Murave de cada uma das entidades existentes!");
                continue;
            }
            const int codMurave = CodigoMuraveEntidade(*conexao, ctx.particao, entidade.codigo);
            // Blank or non-numeric text gives no value, and the entity is then skipped without a
            // node in the tree.
            const std::optional<std::int64_t> siafi = Numero(os::Aparar(TextoSiafiCliente(ctx.arquivoMuraveIni, ctx.cnpjCliente)));
            if (!siafi) {
                ex.Mensagem("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI "
                            "do município!");
                continue;
            }
            const int noEntidade = no(-1, Entrada(entidade.codigo, entidade.nome), kImagemAnaliseAnalisando);
            bool entidadeCerta = true;
            for (const TEntidadeAnalise& terceiro : ex.terceiros) {
                if (corrida_.Parar()) break;
                const int noTerceiro = no(noEntidade, Entrada(terceiro.codigo, terceiro.nome), kImagemAnaliseAnalisando);
                bool terceiroCerto = true;
                for (const TTipoGeracaoFase5& tipo : TiposGeracaoFase5()) {
                    std::vector<const TConvenioAnalise*> doTipo;
                    // All three must match, and the CNPJ and the type label are compared as exact
                    // text.
                    for (const TConvenioAnalise& c : linhas)
                        if (c.empresa == entidade.codigo && c.insmf == terceiro.cnpj && c.tipoNome == tipo.rotulo)
                            doTipo.push_back(&c);
                    // A type without agreements gets no node.
                    if (doTipo.empty()) continue;
                    const int noTipo = no(noTerceiro, tipo.rotulo, kImagemAnaliseAnalisando);
                    bool tipoCerto = true;
                    for (const TConvenioAnalise* c : doTipo) {
                        if (corrida_.Parar()) break;
                        // A numeric code is shown without leading zeros, "0045" as "45". Other
                        // text is shown as written and becomes a finding below.
                        const std::optional<std::int64_t> codigo = Numero(os::Aparar(c->convenio));
                        const int noConvenio =
                            no(noTipo, codigo ? std::to_string(*codigo) : c->convenio, kImagemAnaliseAnalisando);
                        std::vector<IErrorPtr> achados;
                        // One try per agreement: a failed request or validation becomes a finding
                        // of that agreement and the loop goes on to the next.
                        try {
                            // PrestacaoContas receives an int, so a code such as 3000000000, which
                            // fits in 64 bits, is refused here before the cast could change it.
                            if (!codigo || *codigo > INT32_MAX || *codigo < INT32_MIN)
                                throw std::runtime_error("O código do convênio \"" + c->convenio +
                                                         "\" não é um número inteiro.");
                            if (!qel)
                                throw std::runtime_error(
                                    "Erro ao acessar a API: \"O sistema não está integrado com o QEL.\"");
                            std::shared_ptr<json::JsonValue> valor(
                                qel->PrestacaoContas(ctx.exercicio, 12, static_cast<int>(*codigo), codMurave,
                                                     static_cast<int>(*siafi)));
                            if (!valor) throw std::runtime_error("A resposta do QEL não é um documento JSON.");
                            // Stored through Principal, like the clearing above, and before
                            // validation, so the document is kept even if validating it throws.
                            principal([&] { documentosArvore_.push_back(valor); });
                            achados = ValidarDocumentoFase5(*valor, tipo.tipo, *esquemas, ctx.relogio, false);
                        } catch (const std::exception& e) {
                            achados = {AchadoDaFalha(e.what())};
                        }
                        for (const IErrorPtr& a : achados) no(noConvenio, a->InstancePath(), kImagemAnaliseAchado, a);
                        imagem(noConvenio, achados.empty());
                        // The flag only ever goes to false, so a later correct agreement cannot
                        // hide an earlier failure.
                        if (!achados.empty()) tipoCerto = false;
                    }
                    imagem(noTipo, tipoCerto);
                    terceiroCerto = terceiroCerto && tipoCerto;
                }
                imagem(noTerceiro, terceiroCerto);
                entidadeCerta = entidadeCerta && terceiroCerto;
            }
            imagem(noEntidade, entidadeCerta);
        }
    } catch (const std::exception& e) {
        // Failures outside a single agreement, such as opening the connection, end the loops and
        // are reported here; the closing steps still follow.
        ex.Mensagem(e.what(), ui::TipoDialogo::Erro);
    }
    try {
        if (conexao) conexao->Close();
    } catch (...) {
        // the analysis's own connection only read
    }
    // The agreement table is replaced only if the tree was rebuilt, so both come from the same
    // run. Terminou comes last, after the panel has left the analysing state, because Analisar
    // refuses to start while the run counts as working.
    principal([&] {
        if (limpa) convenios_.swap(convenios);
        painel->Conclui();
        painel->Analisando(false);
        corrida_.Terminou();
    });
}

}  // namespace qvor::murave::servicos
