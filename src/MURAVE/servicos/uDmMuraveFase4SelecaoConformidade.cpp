// The conformity pre-check of the Fase 4 selection: every marked record's document is built with the
// generators of the run, checked by the layout rules, the court's schema, the edital's PDF, the works
// rule, the PNCP advisory and RN023, and reported per record, without saving anything.
//
// The marked records are taken on the main thread; the documents are built on a thread of its own with a
// connection of its own (the generators open theirs from its parameters); the rows and the findings
// table are written on the main thread once the work has ended.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/Geradores/Fase4/Ajuste.h"
#include "MURAVE/Geradores/Fase4/Ata.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "MURAVE/Geradores/Fase4/Licitacao.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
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
// Indexed by the document kind, 0 to 4, in the order of TIndiceTabelaFase4 (itEditais to
// itEmpenhos). itBuscaLotes, 5, has no label, so this array must not be indexed with it.
const char* const kRotulos[5] = {"Edital", "Licitação", "Ata", "Ajuste", "Empenho"};
const char* const kTitulo = "Verificar conformidade";

using mappers::fase4::CortaTexto;

}  // namespace

// The whole state of one pre-check. PreparaConformidade fills the inputs, Executa and Verifica
// write the results and findings on the working thread, and AplicaConformidade reads them
// afterwards. There is no lock: each stage must end before the next one touches the object.
struct TDmMuraveFase4Selecao::Conformidade {
    // One marked record. The items must stay grouped by `tipo` in ascending order, because Executa
    // walks them once, kind by kind.
    struct Item {
        int tipo = 0;
        std::string chave;
        bool semPncp = false;
    };
    // One finding of a record. A record may have none or several, and an advisory one is kept here
    // without making the record fail.
    struct Achado {
        int tipo = 0;
        std::string chave, origem, mensagem, dica;
    };
    // The verdict of the item at the same index of `itens`; the text goes to the row's
    // MENSAGEM_CONFORMIDADE.
    struct Resultado {
        bool apto = false;
        std::string mensagem;
    };

    std::vector<Item> itens;
    std::vector<Resultado> resultados;
    std::vector<Achado> achados;
    db::ConnectionParams parametros;
    int particao = -1;
    int ambiente = 1;
    int codMurave = 0;
    // 'N' leaves out the advisory about records without PNCP; another value turns it on and is
    // quoted in the finding.
    char politica = 'N';
    std::string empresa, siafi;
    const os::IRelogio* relogio = nullptr;
    // Executa adds each item to either `falhas` or `passaram`, so their sum is the number of
    // documents checked. `indicativos` counts findings instead: one document with three advisories
    // adds 3 here and still 1 to `passaram` when nothing blocks it.
    int falhas = 0, passaram = 0, indicativos = 0;

    void Executa(const std::function<void(int, int)>& progresso);
    void Verifica(db::Connection& con, const Item& item, Resultado& r, gf4::TGeradorFase4Nucleo& gerador,
                  const os::IRelogio& hoje);
};

// Runs on the working thread and touches no table of the module. Standard exceptions raised for an
// item become that item's result, so one bad record does not stop the others.
void TDmMuraveFase4Selecao::Conformidade::Executa(const std::function<void(int, int)>& progresso) {
    resultados.assign(itens.size(), Resultado{});
    // The clock is frozen once, so that all the documents of a run are judged against the same day
    // and time even when the run crosses midnight. The instant and the date are separate reads: if
    // the date turns between them the difference can be negative, say -1 second, and is raised to
    // 0.
    const auto desdeMeiaNoite =
        std::chrono::duration_cast<std::chrono::seconds>(relogio->Agora() - std::chrono::sys_days(relogio->Hoje()));
    const os::RelogioFixo hoje(relogio->Hoje(), std::max(desdeMeiaNoite, std::chrono::seconds{0}));
    std::unique_ptr<db::Connection> con;
    std::string falhaConexao;
    // A failed connection is remembered rather than raised here. The loop below throws its text
    // for each item, so every marked record gets the reason on its own row.
    try {
        con = AbreConexaoDaExecucao(parametros, particao, "ConformidadeFase4");
    } catch (const std::exception& e) {
        falhaConexao = e.what();
    }
    // `n` is not reset between kinds: each kind continues where the former one stopped. With kinds
    // 0, 0, 3 the first pass takes items 0 and 1, passes 1 and 2 take none, and pass 3 takes item
    // 2. An item out of order would never be reached.
    size_t n = 0;
    for (int k = 0; k < 5; ++k) {
        // one generator per kind, without progress or error callbacks: a data error raises
        std::unique_ptr<gf4::TGeradorFase4Nucleo> gerador;
        for (; n < itens.size() && itens[n].tipo == k; ++n) {
            Resultado& r = resultados[n];
            try {
                if (!con) throw std::runtime_error(falhaConexao);
                // Created at the first item of the kind, so kinds without marks build no
                // generator. It is inside the try: if the construction raises, that item fails and
                // the next one tries again.
                if (!gerador) {
                    switch (k) {
                        case 0: gerador = std::make_unique<gf4::TGeradorFase4Edital>(*con, nullptr, nullptr, particao); break;
                        case 1: gerador = std::make_unique<gf4::TGeradorFase4Licitacao>(*con, nullptr, nullptr, particao); break;
                        case 2: gerador = std::make_unique<gf4::TGeradorFase4Ata>(*con, nullptr, nullptr, particao); break;
                        case 3: gerador = std::make_unique<gf4::TGeradorFase4Ajuste>(*con, nullptr, nullptr, particao); break;
                        default: {
                            auto e = std::make_unique<gf4::TGeradorFase4Empenho>(*con, nullptr, nullptr, particao);
                            // The Empenho generator is given the frozen clock; it is set before
                            // the pointer moves to the base type. `hoje` is a local declared
                            // before the generator, so it outlives it.
                            e->DefinirRelogio(&hoje);
                            gerador = std::move(e);
                        }
                    }
                }
                Verifica(*con, itens[n], r, *gerador, hoje);
            } catch (const std::exception& e) {
                // The row's message is cut to 500, while the finding keeps the whole text.
                // Findings that Verifica had already added for this item stay in the list.
                r.apto = false;
                r.mensagem = CortaTexto(e.what(), 500);
                achados.push_back({k, itens[n].chave, "Geração", e.what(),
                                   "O documento não chegou a ser montado. A mensagem aponta o dado que falta no cadastro."});
            }
            if (r.apto)
                ++passaram;
            else
                ++falhas;
            // `n` is still the index of the item just finished, hence the + 1: the last of 8 items
            // reports 8 of 8. Failed items count as done too.
            if (progresso) progresso(static_cast<int>(n + 1), static_cast<int>(itens.size()));
        }
    }
    try {
        if (con) con->Close();
    } catch (...) {
        // nothing of the pre-check's own connection is pending
    }
}

// Checks one document and sets `r`. Past the generation the checks do not stop at the first
// problem: each adds its findings, and the verdict is decided at the end from the blocking ones
// alone.
void TDmMuraveFase4Selecao::Conformidade::Verifica(db::Connection& con, const Item& item, Resultado& r,
                                                   gf4::TGeradorFase4Nucleo& gerador, const os::IRelogio& hoje) {
    const int k = item.tipo;
    const std::string& chave = item.chave;
    std::vector<std::string> bloqueios;
    auto adiciona = [&](const std::string& origem, const std::string& mensagem, const std::string& dica) {
        achados.push_back({k, chave, origem, mensagem, dica});
    };
    // Blocking findings go to both lists: `achados` for the findings table and `bloqueios` for the
    // verdict. A finding added with `adiciona` alone does not fail the document.
    auto bloqueia = [&](const std::string& origem, const std::string& mensagem, const std::string& dica) {
        adiciona(origem, mensagem, dica);
        bloqueios.push_back(mensagem);
    };
    // Sorts an error of the layout or PDF rules: an advisory one is labelled and counted, any
    // other blocks.
    auto registra = [&](const std::string& origem, const IErrorPtr& e) {
        if (fase4::EhApontamentoIndicativo(e)) {
            adiciona(origem + " (indicativo)", e->ErrorMessage(), e->CustomHint());
            ++indicativos;
        } else {
            bloqueia(origem, e->ErrorMessage(), e->CustomHint());
        }
    };
    json::JsonPtr doc;
    std::vector<std::string> datasZeradas;  // marked members holding the zero date: blocking, as in the run
    // The casts are unchecked. They hold because Executa builds the generator from the same kind
    // number as the item, so a change of kind order must be made in both switches.
    switch (k) {
        case 0:
            if (auto m = static_cast<gf4::TGeradorFase4Edital&>(gerador).Gerar(siafi, empresa, chave, codMurave, ambiente, false))
                doc = JsonDaConformidadeFase4(m.get(), &datasZeradas);
            break;
        case 1:
            if (auto m = static_cast<gf4::TGeradorFase4Licitacao&>(gerador).Gerar(siafi, empresa, chave, codMurave, ambiente,
                                                                                false))
                doc = JsonDaConformidadeFase4(m.get(), &datasZeradas);
            break;
        case 2:
            if (auto m = static_cast<gf4::TGeradorFase4Ata&>(gerador).Gerar(siafi, empresa, chave, codMurave, ambiente, false))
                doc = JsonDaConformidadeFase4(m.get(), &datasZeradas);
            break;
        case 3:
            // Ajuste and Empenho come from their generators as JSON already, so `datasZeradas`
            // stays empty for kinds 3 and 4.
            doc = static_cast<gf4::TGeradorFase4Ajuste&>(gerador).GerarJSON(siafi, empresa, chave, codMurave, ambiente, false);
            break;
        default:
            doc = static_cast<gf4::TGeradorFase4Empenho&>(gerador).GerarJSON(siafi, empresa, chave, codMurave, ambiente, false);
            break;
    }
    // Without a document there is nothing for the later checks to read, so the item fails here
    // with this single finding.
    if (!doc) {
        r.apto = false;
        r.mensagem = "Falha na geração da estrutura JSON.";
        adiciona("Geração", r.mensagem, "");
        return;
    }
    for (const std::string& caminho : datasZeradas) bloqueia("Geração", MensagemDataZerada(caminho), "");
    fase4::TApontamentos conf;
    fase4::ValidarConformidade(doc.get(), k, conf, fase4::FormatoConformidade(), hoje);
    for (const auto& e : conf) registra("Regra do leiaute", e);
    jsonschema::IValidationResultPtr v;
    // Schema errors do not pass through `registra`: each of them blocks, with no advisory form.
    TDmMuraveFase4Geracao::ValidaNoSchemaDoTipo(k, *doc, nullptr, v);
    if (v && !v->IsValid())
        for (const auto& e : v->Errors()) {
            const std::string caminho = e->InstancePath();
            // The error's own hint wins; the general text, which names the field by its path in
            // the document, is used only when there is none.
            const std::string dica = !e->CustomHint().empty()
                                         ? e->CustomHint()
                                         : "O campo \"" + caminho + "\" não atende ao leiaute publicado pelo TCE. " +
                                               "Confira no cadastro de origem o dado que alimenta este campo.";
            bloqueia("Schema do TCE", caminho + ": " + e->ErrorMessage(), dica);
        }
    if (k == 0) {
        // Stays 0 when the document is not an object or modalidadeId is missing or null; text that
        // does not start with a number also gives 0 through atoi.
        int modalidade = 0;
        if (doc->IsObject())
            if (const json::JsonValue* m = doc->Find("modalidadeId"); m && !m->IsNull())
                modalidade = std::atoi(m->Text().c_str());
        const int categoria = TDmMuraveFase4Geracao::CategoriaPDFEdital(con, chave, empresa, particao);
        IErrorPtr pdf;
        fase4::ApontamentoPdfEdital(fase4::ClassificarPdfEdital(categoria, modalidade), TDmMuraveFase4Geracao::DicaPDFEdital(),
                                    pdf);
        if (pdf) registra("PDF do edital", pdf);
    }
    std::string mensagem, dica;
    // Editais and Licitações only. `mensagem` and `dica` are filled by the rule functions and are
    // used only when these return true.
    if (k <= 1) {
        if (TDmMuraveFase4Geracao::ApontamentoObrasLegado(con, empresa, chave, mensagem, dica, particao))
            bloqueia("Regra da geração", mensagem, dica);
        // Advisory only: the record passes if nothing else blocks it.
        if (politica != 'N' && item.semPncp) {
            adiciona("Regra da geração (indicativo)",
                     "Processo " + chave +
                         " sem publicação no PNCP: o codigoEdital vai com o número do processo, por opção do município "
                         "(parâmetro MURAVE / FASE4_SEM_PNCP = " + std::string(1, politica) + ").",
                     "A MURAVE orienta (24/11/2026) publicar no PNCP antes de enviar à Fase IV, com o codigoEdital igual "
                     "ao id da contratação no PNCP. O envio com o número do processo pode ser recusado pelo TCE.");
            ++indicativos;
        }
    }
    if (k == 3 && TDmMuraveFase4Geracao::ApontamentoRN023Ajuste(con, empresa, chave, ambiente, mensagem, dica, particao))
        bloqueia("Regra da geração", mensagem, dica);
    // The blocking messages are joined in the order found, so two of them read "first; second",
    // and the text is cut to 500. The full messages remain in the findings.
    if (!bloqueios.empty()) {
        std::string texto;
        for (const auto& b : bloqueios) texto += (texto.empty() ? "" : "; ") + b;
        r.apto = false;
        r.mensagem = CortaTexto(texto, 500);
    } else {
        r.apto = true;
        r.mensagem = "Conformidade validada com sucesso.";
    }
}

// ---- on the main thread ----

std::shared_ptr<TDmMuraveFase4Selecao::Conformidade> TDmMuraveFase4Selecao::PreparaConformidade(
    const std::string& pEmpresa) {
    // Shared, because the working thread and the closing step posted to the main thread each hold
    // the object, and either may be the last to let it go.
    auto c = std::make_shared<Conformidade>();
    // A blank entity falls back to the one of the last search, and to "1" when that is blank too.
    c->empresa = os::Aparar(pEmpresa).empty() ? FEntidadeAtual : pEmpresa;
    if (os::Aparar(c->empresa).empty()) c->empresa = "1";
    c->particao = Particao();
    c->ambiente = Ambiente();
    // Only the pointer is kept and the working thread reads the clock through it, so a clock set
    // in Programa must outlive the pre-check.
    c->relogio = Programa.relogio ? Programa.relogio : &os::RelogioPrograma();
    // Copied by value: the working thread opens its own connection from these and leaves the
    // module's main connection alone.
    c->parametros = Conexao().Params();
    {
        // With no row, or a null code, codMurave stays 0. The block ends the query before the rest
        // of the preparation.
        db::Query q(Conexao());
        q.SetSQL("SELECT FIRST 1 T.CODMURAVE FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" + P("T"));
        q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(c->empresa));
        q.Open();
        if (!q.Eof() && !q.FieldAt(0).IsNull()) c->codMurave = q.FieldAt(0).AsInteger();
    }
    c->siafi = "0";
    if (auto ini = os::ArquivoIni::Ler(Programa.arquivoMuraveIni)) {
        const std::string v = ini->LerTexto(Programa.cnpjCliente, "SIAFI_CODIGO", "");
        // Takes up to four characters from position 30 of the value. A value shorter than 30, or
        // one with only blanks there, leaves "0"; a value of 31 characters gives just the two that
        // exist.
        if (v.size() >= 30 && !os::Aparar(v.substr(29, 4)).empty()) c->siafi = v.substr(29, 4);
    }
    c->politica = fase4::LerModoSemPncp(Conexao(), Particao());
    // The former findings and summary go before the marks are collected, so a run with nothing
    // marked does not leave old results on view.
    FResultadoConformidade.EmptyDataSet();
    FResumoConformidade.clear();
    // Going through the tables in index order is what gives `itens` the grouping by kind that
    // Executa relies on.
    for (int k = 0; k < 5; ++k) {
        db::MemTable& t = Tabela(k);
        if (!t.IsOpen() || t.IsEmpty()) continue;
        // The walk moves the table's current row, so the position is kept and put back afterwards.
        const int marca = t.Bookmark();
        for (t.First(); !t.Eof(); t.Next()) {
            if (os::Maiusculas(os::Aparar(t.FieldByName("ENVIOU_TCE").AsString())) != "S") continue;
            // Looked up with FindField because the column may be absent from a table; the record
            // then counts as having PNCP.
            const db::Field* sem = t.FindField("SEM_PNCP");
            // The key is trimmed here and again when AplicaConformidade looks up the rows. Both
            // sides must trim alike, or the results would not find their rows.
            c->itens.push_back({k, os::Aparar(t.FieldByName(CampoChaveDoIndice(k)).AsString()),
                                sem && os::Maiusculas(os::Aparar(sem->AsString())) == "S"});
        }
        t.GotoBookmark(marca);
    }
    return c;
}

// Must run on the main thread after Executa has ended. The rows may have changed since the marks
// were taken, so results are matched by key and not by position.
void TDmMuraveFase4Selecao::AplicaConformidade(Conformidade& c) {
    // the rows: the result of each marked key of its kind
    std::array<std::map<std::string, const Conformidade::Resultado*>, 5> porChave;
    // The map holds pointers into c.resultados, which must not be resized while they are in use.
    // If a key appears twice in a kind, the later result is the one shown on all its rows.
    for (size_t i = 0; i < c.itens.size() && i < c.resultados.size(); ++i)
        porChave[static_cast<size_t>(c.itens[i].tipo)][c.itens[i].chave] = &c.resultados[i];
    for (int k = 0; k < 5; ++k) {
        db::MemTable& t = Tabela(k);
        if (!t.IsOpen() || t.IsEmpty() || porChave[static_cast<size_t>(k)].empty()) continue;
        // Both columns must accept writes before the first Edit below.
        t.FieldByName("STATUS_CONFORMIDADE").SetReadOnly(false);
        t.FieldByName("MENSAGEM_CONFORMIDADE").SetReadOnly(false);
        const TControlesDataset& controles = ControlesTabela[static_cast<size_t>(k)];
        const int marca = t.Bookmark();
        if (controles.desliga) controles.desliga();
        try {
            for (t.First(); !t.Eof(); t.Next()) {
                // A row unmarked while the documents were being built is left as it was.
                if (os::Maiusculas(os::Aparar(t.FieldByName("ENVIOU_TCE").AsString())) != "S") continue;
                const auto it = porChave[static_cast<size_t>(k)].find(
                    os::Aparar(t.FieldByName(CampoChaveDoIndice(k)).AsString()));
                // A row marked after the pre-check began has no result and is not touched.
                if (it == porChave[static_cast<size_t>(k)].end()) continue;
                t.Edit();
                t.FieldByName("STATUS_CONFORMIDADE").SetString(it->second->apto ? "APTO" : "INCONSISTENTE");
                t.FieldByName("MENSAGEM_CONFORMIDADE").SetString(it->second->mensagem);
                t.Post();
            }
        } catch (...) {
            // An edit left half done is dropped before the position is restored, since the table
            // must not move with a change pending. RestaurarPosicao is called on this way out as
            // well as on the normal one, with the same controls that were switched off.
            if (t.State() != db::DatasetState::Browse) t.Cancel();
            RestaurarPosicao(t, marca, controles);
            throw;
        }
        RestaurarPosicao(t, marca, controles);
    }
    // The kind, key, origin and message are cut to their columns where needed, but DETALHE gets
    // the whole message, followed by the hint under "Como corrigir:" when there is one.
    for (const auto& a : c.achados) {
        FResultadoConformidade.Append();
        FResultadoConformidade.FieldByName("TIPO").SetString(kRotulos[a.tipo]);
        FResultadoConformidade.FieldByName("DOCUMENTO").SetString(CortaTexto(a.chave, 40));
        FResultadoConformidade.FieldByName("ORIGEM").SetString(CortaTexto(a.origem, 30));
        FResultadoConformidade.FieldByName("MENSAGEM").SetString(CortaTexto(a.mensagem, 1000));
        FResultadoConformidade.FieldByName("DETALHE").SetString(
            a.dica.empty() ? a.mensagem : a.mensagem + kCRLF + kCRLF + "Como corrigir:" + kCRLF + a.dica);
        FResultadoConformidade.Post();
    }
    FResumoConformidade = std::to_string(c.falhas) +
                          " documento(s) marcado(s) não passariam na geração e impediriam salvar o lote; " +
                          std::to_string(c.passaram) + " passaram.";
    if (c.indicativos > 0)
        FResumoConformidade += " " + std::to_string(c.indicativos) +
                               " apontamento(s) indicativo(s): o TCE aceita e registra; não impedem o lote.";
    // A sum of 0 means that no marked row was found. The success message needs both no failure and
    // no advisory; in the remaining cases no box opens and the summary and findings tell the
    // result.
    if (c.falhas + c.passaram == 0) {
        shell::MsgInfo(kTitulo, "Marque ao menos um documento nas abas antes de verificar.")
            .Operacao(shell::opProcessamento)
            .Exibir();
    } else if (c.falhas == 0 && c.indicativos == 0) {
        shell::MsgSucesso(kTitulo, "Os <b>" + std::to_string(c.passaram) +
                                       "</b> documento(s) marcado(s) passaram nas validações da geração.")
            .Exibir();
    }
    FResultadoConformidade.First();
}

int TDmMuraveFase4Selecao::VerificarConformidadeSelecionados(const std::string& pEmpresa) {
    // Tests and sets the flag in one step. The 0 returned while another pre-check runs means that
    // nothing was checked, not that everything passed.
    if (FVerificando.exchange(true)) return 0;
    // Clears the flag on each way out, including an exception from the preparation or from writing
    // the rows.
    struct Fim {
        std::atomic<bool>& f;
        ~Fim() { f = false; }
    } fim{FVerificando};
    AguardaVerificacao();
    std::shared_ptr<Conformidade> c = PreparaConformidade(pEmpresa);
    // The join comes before the results are read, so the thread's writes are complete and visible
    // here without a lock.
    std::thread t([c] { c->Executa(nullptr); });
    t.join();
    AplicaConformidade(*c);
    return c->falhas;
}

bool TDmMuraveFase4Selecao::IniciarVerificacaoConformidade(const std::string& pEmpresa, TProgressoConformidade progresso,
                                                           std::function<void(int)> termino, TPostaPrincipal posta) {
    if (FVerificando.exchange(true)) return false;
    std::shared_ptr<Conformidade> c;
    // If the preparation raises, no thread will exist to clear the flag, so it is cleared here;
    // otherwise later calls would all be refused.
    try {
        // Must come before the assignment below: a finished thread stays joinable until joined,
        // and assigning over a joinable std::thread ends the program.
        AguardaVerificacao();
        c = PreparaConformidade(pEmpresa);
    } catch (...) {
        FVerificando = false;
        throw;
    }
    if (!posta) posta = [](std::function<void()> f) { f(); };
    // The callbacks are captured by value, because this function returns while the thread is still
    // working.
    FThreadConformidade = std::thread([this, c, progresso, termino, posta] {
        c->Executa([&](int feitos, int total) {
            // The numbers are copied into the posted work: `posta` does not wait, so references to
            // these parameters could be dead when it runs.
            if (progresso) posta([progresso, feitos, total] { progresso(feitos, total); });
        });
        // Posted after Executa has returned, and therefore after the last progress report.
        posta([this, c, termino] {
            const int falhas = c->falhas;
            bool aplicou = true;
            try {
                AplicaConformidade(*c);
            } catch (const std::exception& e) {
                // the rows could not take the results (the event loop gets no exception)
                aplicou = false;
                shell::MsgErro(kTitulo, "Não foi possível registrar o resultado da verificação.").Detalhe(e.what()).Exibir();
            }
            // Cleared before `termino`, so the callback already sees VerificandoConformidade as
            // false. `termino` is skipped when the results could not be written.
            FVerificando = false;
            if (termino && aplicou) termino(falhas);
        });
    });
    return true;
}

// With an empty `posta` the closing step runs on the working thread itself, and a thread that
// joins itself raises an error; the id comparison avoids that.
void TDmMuraveFase4Selecao::AguardaVerificacao() {
    if (FThreadConformidade.joinable() && FThreadConformidade.get_id() != std::this_thread::get_id())
        FThreadConformidade.join();
}

// Destroying a joinable std::thread ends the program, so the thread is joined before the members
// go.
TDmMuraveFase4Selecao::~TDmMuraveFase4Selecao() { AguardaVerificacao(); }

// Works from the STATUS_CONFORMIDADE written on the rows, not from the findings table. Rows
// without that status keep their marks.
void TDmMuraveFase4Selecao::DesmarcarInconsistentes() {
    for (int k = 0; k < 5; ++k) {
        db::MemTable& t = Tabela(k);
        if (!t.IsOpen()) continue;
        TListaSelecao& L = ListaDoIndice(k);
        const std::string K = CampoChaveDoIndice(k);
        if (!t.IsEmpty()) {
            const int marca = t.Bookmark();
            // The keys are gathered during the walk and removed from the mark list after the
            // position is restored.
            std::vector<std::string> remover;
            for (t.First(); !t.Eof(); t.Next())
                if (os::Maiusculas(os::Aparar(t.FieldByName("STATUS_CONFORMIDADE").AsString())) == "INCONSISTENTE")
                    remover.push_back(os::Aparar(t.FieldByName(K).AsString()));
            t.GotoBookmark(marca);
            for (const auto& chave : remover)
                L.Chaves.erase(std::remove(L.Chaves.begin(), L.Chaves.end(), chave), L.Chaves.end());
        }
        // Run for an empty open table too. The key list is the reference here: the rows are
        // brought into line with it after the removals.
        ReaplicarMarcas(t, L.Chaves, K, ControlesTabela[static_cast<size_t>(k)]);
        // After the removals, so that the document slots of the keys just dropped go as well.
        L.AjustaDocumentos();
    }
    // Fired once, after the five tables, so that listeners see the final marks and not each step.
    SelecaoAlterada();
}

}  // namespace qvor::murave::servicos
