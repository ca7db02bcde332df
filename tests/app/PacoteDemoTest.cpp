// January's monthly package of the demo's city hall: the demo builder run into a temporary folder, then the
// package driver headless on the program's writers with the demo's own MURAVE.INI. A whole run ends clean,
// writes every document valid against its schema, records its generated documents and moves the diary lock;
// a run cancelled (Cancelar, then "Sim" to the question) leaves no file, no mark and no lock moved, and a run
// killed at any moment leaves the folder and the records as before it or as after it. And the
// same package from the program's monthly screen, opened by its main-window button (QVOR_CAPTURA_TELA=<png>:
// the main window captured after the run).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include <csignal>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <tuple>
#include <vector>

#include "AplicacaoTeste.h"
#include "TelaMensalTeste.h"
#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "UPrincipalMurave.h"
#include "DataModules/tdm/BaseDados.h"
#include "cobertura/LotesFase4.h"
#include "demo/DadosDemo.h"
#include "import/UReenvioEntidadeDados.h"
#include "import/XmlEditDados.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/GerarBalancos.h"
#include "monthly/anual/udmAuxiliar.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/telas/Umensais.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Ini.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "planning/FabricaGeradores.h"
#include "shell/SalvaArquivoXML.h"
#include "support/MorteAForca.h"
#include "support/TelaCancelavel.h"
#include "support/mensais/EsquemasPacote.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

// The files of January's isolated package of entity 1.
const std::set<std::string> kArquivos = {
    "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
    "MURAVE_CONCILIACAO_2026_01_ENT_1.XML",
};

std::set<std::string> Nomes(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

// A monthly module on a copy of the demo: the program's paths, the scripted boxes and a run report in memory.
class PacoteDemoBase : public ::testing::Test {
protected:
    void TearDown() override { Fecha(); }

    // A copy of `origem` (a demo folder) named `nome` in the test's folder, opened.
    void Copia(const fs::path& origem, const std::string& nome) {
        Fecha();
        ASSERT_TRUE(fs::exists(origem / "QVOR.INI"));
        demo_ = pasta_.Caminho() / nome;
        fs::copy(origem, demo_, fs::copy_options::recursive);
        // QVOR.INI and MURAVE.INI name the folder they were made for; the copy's own names it
        for (const char* nome : {"QVOR.INI", "MURAVE.INI"}) {
            std::ifstream in(demo_ / nome, std::ios::binary);
            std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            const std::string de = origem.string();
            for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p))
                texto.replace(p, de.size(), demo_.string()), p += demo_.string().size();
            std::ofstream(demo_ / nome, std::ios::binary | std::ios::trunc) << texto;
        }
        Abre(demo_);
    }
    // The program's paths and a monthly module on the demo folder `demo`.
    void Abre(const fs::path& demo) {
        Fecha();
        demo_ = demo;
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        ctx.caminhoExecutavel = (demo_ / "murave").string();
        ctx.instalaTelaExcecao = nullptr;
        datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        tela = std::make_unique<test::TelaCancelavel>();
        tela->mensais = mensais.get();
        for (int p = 1; p <= 7; ++p) tela->memoria.MarcaParte(p);
        mensais->DefineTela(tela.get());
        mensais->ArquivoMuraveIni = (demo_ / "MURAVE.INI").string();
    }
    void Fecha() {
        mensais.reset();
        tela.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }

    // January's isolated package of the city hall with the registers, the ledger balance, the current
    // accounts and the bank reconciliation, as the screen asks for it.
    monthly::ResultadoGeracao Gera() {
        monthly::PedidoGeracao p;
        p.ENTIDADE = "1";
        p.ckCadContabeisChecked = p.ckContaContabilChecked = p.ckContaCorrenteChecked = p.ckConciBancariaChecked = true;
        return Gera(p);
    }
    monthly::ResultadoGeracao Gera(monthly::PedidoGeracao p, int mes = 1) {
        p.CNPJ_CLI = demo::kCnpjDemo;
        p.ComboMesIndex = mes - 1;
        p.ComboTipoIndex = 0;
        p.AnoLayout = "2026";
        monthly::AplicaPedido(*mensais, p);
        mensais->GERA_ISOLADO = mensais->gravatabela = true;
        monthly::OpcoesEscritoresPrograma o;
        const auto ini = os::ArquivoIni::Ler(demo_ / "MURAVE.INI");
        if (ini) o.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
        o.versao = versao_;
        monthly::TEscritoresPrograma programa(*mensais, *dm, o);
        monthly::EscritoresMensais e;
        programa.Preenche(e);
        return monthly::TGeracaoMensal(*mensais, e).GerarXML();
    }
    // The runs of the kill tests, each ended clean: "pacote" January's package, "conciliacao" the bank
    // reconciliation by itself, "anual" the annual balance sheets and court-ordered-debts map.
    bool Roda(const std::string& gerador) {
        if (gerador == "pacote") return Gera() == monthly::ResultadoGeracao::Sucesso;
        if (gerador == "conciliacao") {
            monthly::PedidoGeracao p;
            p.ENTIDADE = "1";
            p.ckConciBancariaChecked = true;
            return Gera(p) == monthly::ResultadoGeracao::Sucesso;
        }
        if (gerador == "anual") {
            mensais->CNPJ_CLI = demo::kCnpjDemo;
            monthly::anual::TdmAuxiliar aux(dm->Conexao, 0);
            monthly::anual::OpcoesAnual o;
            const auto ini = os::ArquivoIni::Ler(demo_ / "MURAVE.INI");
            if (ini) o.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
            monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.0.0.0", {}}};
            o.salvador = &salvador;
            o.gerarBalancos = monthly::anual::GerarBalancos;
            monthly::anual::PedidoAnual p;
            p.tipo = 0;
            p.entidade = "1";
            p.itens[monthly::anual::kItemBalancos] = p.itens[monthly::anual::kItemPrecatorios] = true;
            // the city hall's court-ordered debts make the map; without any, the map is the negative
            // declaration, noted in the log ("Informativo: ..."), and the run ends with its files and that note
            const auto r = monthly::anual::TExecucaoAnual(*mensais, aux, o).Executa(p);
            return r == monthly::anual::ResultadoAnual::Gerado ||
                   (r == monthly::anual::ResultadoAnual::ComErros && tela->memoria.Memo().size() == 1 &&
                    tela->memoria.Memo().front().rfind("Informativo: ", 0) == 0);
        }
        ADD_FAILURE() << "no run " << gerador;
        return false;
    }
    // What a run needs in the demo beyond January: the annual one, the journal closed on 31 December.
    void PreparaGerador(const std::string& gerador) {
        if (gerador == "anual")
            Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, IE, DATAE) VALUES (999001, 0, 1, 99, '2026-12-31')");
    }
    fs::path PastaXml() const { return demo_ / "xml"; }
    // What the start of the next run on the output folder does first: a publication a stopped run left
    // there completed or taken back.
    void Reinicia() {
        if (fs::is_directory(PastaXml())) shell::RemoveTemporariosAbandonados(PastaXml(), &dm->Conexao);
    }
    // Every file of the output folder valid against its schema.
    void ValidaArquivosDaPasta() {
        for (const auto& nome : Nomes(PastaXml())) {
            SCOPED_TRACE(nome);
            const auto e = test::EsquemaDoArquivo(QVOR_TESTS_DIR, nome);
            ASSERT_TRUE(e.has_value());
            const auto achados = xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(PastaXml() / nome);
            EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha << ": "
                                         << achados.front().mensagem;
        }
    }
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& d : dialogos.Pedidos()) r.push_back(d.texto);
        return r;
    }

    // What a run may change: the output folder (each file's bytes), the generated-document rows, the
    // reconciliation marks and the diary locks.
    struct Estado {
        std::map<std::string, std::string> arquivos;
        std::string descritor, conciliacao, travas;
        std::set<std::string> Nomes() const {
            std::set<std::string> r;
            for (const auto& [nome, bytes] : arquivos) r.insert(nome);
            return r;
        }
    };
    std::string Linhas(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::string r;
        for (q.First(); !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) r += (q.FieldAt(i).IsNull() ? std::string("-") : q.FieldAt(i).AsString()) + "|";
            r += "\n";
        }
        return r;
    }
    void Executa(const std::string& sql) {
        db::Transaction tr(dm->Conexao);
        db::TransactionGuard guarda(tr);
        db::Query q(dm->Conexao);
        q.SetTransaction(&tr);
        q.SetSQL(sql);
        q.ExecSQL();
        guarda.Commit();
    }
    Estado Le() {
        Estado e;
        std::error_code ec;
        if (fs::is_directory(PastaXml(), ec))
            for (const auto& f : fs::directory_iterator(PastaXml())) {
                // a temporary file is no output (the next run removes what a stopped one left)
                if (f.path().extension() == ".tmp") continue;
                std::ifstream in(f.path(), std::ios::binary);
                e.arquivos[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        e.descritor = Linhas("SELECT ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO, ARMAZENADO FROM DESCRITOR "
                             "ORDER BY ENTIDADE_QVOR, EXERC, MES, TIPO");
        e.conciliacao = Linhas("SELECT C.FK_DESCON, C.MES, C.SIT, D.TRAVA_CONCILIA FROM DESCON_CONCILIA C JOIN DESCON D ON "
                               "D.PK_DESCON = C.FK_DESCON ORDER BY C.FK_DESCON, C.MES");
        e.travas = Linhas("SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA") +
                   Linhas("SELECT TRAVA, TRAVADIARIO FROM CADCLI");
        return e;
    }

    test::PastaTemporaria pasta_;
    fs::path demo_;
    std::string versao_ = "1.0.0.0";  // the program's version in the documents' banner
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> mensais;
    std::unique_ptr<test::TelaCancelavel> tela;
};

class PacoteDemo : public PacoteDemoBase {
protected:
    // The demo built once by the tool; each test works on a copy of its own. Under CTest the demo is the
    // run's own, built once by its fixture for every test of the suite (QVOR_DEMO_PRONTO names its folder);
    // the executable started by hand builds one of its own.
    static void SetUpTestSuite() {
        if (const char* pronto = std::getenv("QVOR_DEMO_PRONTO"); pronto && *pronto) {
            pronto_ = pronto;
            ASSERT_TRUE(fs::is_regular_file(pronto_ / "QVOR.INI")) << "no demo built in " << pronto_;
            return;
        }
        modelo_ = std::make_unique<test::PastaTemporaria>();
        const std::string comando = "'" + std::string(QVOR_DEMO_EXE) + "' '" + (modelo_->Caminho() / "demo").string() +
                                    "' > '" + (modelo_->Caminho() / "demo.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(comando.c_str()), 0);
    }
    static void TearDownTestSuite() { modelo_.reset(); }

    void SetUp() override { Prepara("demo"); }
    // A fresh copy of the demo in the test's folder.
    void Prepara(const std::string& nome) { Copia(pronto_.empty() ? modelo_->Caminho() / "demo" : pronto_, nome); }

    // The run `gerador` (see Roda) killed at `momentos` moments spread over its messages, on a first run and
    // on a re-run over files and rows of an earlier one, plus once after its end.
    void MortoAForca(const std::string& gerador, int momentos) {
        // the references: the first run's end state, then a re-run's
        Prepara("inicial");
        PreparaGerador(gerador);
        const fs::path inicial = demo_;
        Copia(inicial, "referencia");
        const Estado vazio = Le();
        if (!Roda(gerador)) {
            for (const auto& l : tela->memoria.Memo()) ADD_FAILURE() << l;
            FAIL() << "the reference run did not end clean";
        }
        const int mensagensPrimeira = tela->memoria.MensagensProcessadas();
        const Estado primeira = Le();
        ASSERT_FALSE(primeira.arquivos.empty());
        if (gerador == "anual") {
            ASSERT_EQ(primeira.Nomes(), (std::set<std::string>{"MURAVE_BALANCO_ISOLADO_2026.XML", "MURAVE_PRECATORIOS_ISOLADO_2026.XML"}));
        }
        // the stored month's rows and files made distinct from a re-run's, so a mix shows
        Executa("UPDATE DESCRITOR SET BRESANTO = 'X'");
        for (const auto& f : fs::directory_iterator(PastaXml())) std::ofstream(f.path(), std::ios::binary | std::ios::app) << "\r\n";
        const Estado armazenado = Le();
        const fs::path pastaArmazenada = demo_;
        Copia(pastaArmazenada, "referencia-reexecucao");
        ASSERT_TRUE(Roda(gerador));
        const int mensagensReexecucao = tela->memoria.MensagensProcessadas();
        const Estado reexecutado = Le();
        ASSERT_FALSE(reexecutado.arquivos == armazenado.arquivos);

        struct Fase {
            const char* nome;
            fs::path origem;
            const Estado& antes;
            const Estado& depois;
            int mensagens;
        };
        const Fase fases[] = {{"first run", inicial, vazio, primeira, mensagensPrimeira},
                              {"re-run", pastaArmazenada, armazenado, reexecutado, mensagensReexecucao}};
        for (const Fase& f : fases) {
            std::vector<int> moments = test::MomentosEspalhados(f.mensagens, momentos);
            moments.push_back(0);  // after the run's end, before its closing box
            for (size_t i = 0; i < moments.size(); ++i) {
                const int apos = moments[i];
                SCOPED_TRACE(std::string(f.nome) + ", killed after " + std::to_string(apos) + " of " +
                             std::to_string(f.mensagens) + " messages");
                Copia(f.origem, std::string(f.nome[0] == 'f' ? "primeira-" : "reexecucao-") + std::to_string(apos));
                const Estado antes = Le();
                EXPECT_TRUE(antes.arquivos == f.antes.arquivos && antes.descritor == f.antes.descritor);
                const fs::path pasta = demo_;
                Fecha();
                test::EsperaMortoAForca(test::ExecutaAuxiliar(
                    "PacoteDemoFilho.ExecucaoMortaAForca",
                    {{"QVOR_MORTE_PASTA", pasta.string()}, {"QVOR_MORTE_GERADOR", gerador}, {"QVOR_MORTE_APOS", std::to_string(apos)}},
                    pasta / "filho.log"));
                test::VerificaBancos(pasta);
                Abre(pasta);
                Reinicia();
                const Estado agora = Le();
                const bool comoAntes = agora.arquivos == f.antes.arquivos && agora.descritor == f.antes.descritor &&
                                       agora.conciliacao == f.antes.conciliacao && agora.travas == f.antes.travas;
                const bool comoDepois = agora.Nomes() == f.depois.Nomes() && agora.descritor == f.depois.descritor &&
                                        agora.conciliacao == f.depois.conciliacao && agora.travas == f.depois.travas;
                EXPECT_TRUE(comoAntes || comoDepois) << "files: " << agora.arquivos.size() << "\nrows:\n" << agora.descritor;
                if (apos == 0) {
                    EXPECT_TRUE(comoDepois) << "killed after the commit";
                }
                // the next run starts clean: it removes what the stopped one left and ends as a whole run
                if (i == moments.size() / 2) {
                    ASSERT_TRUE(Roda(gerador));
                    EXPECT_EQ(Le().Nomes(), f.depois.Nomes());
                    for (const auto& e : fs::directory_iterator(PastaXml())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
                }
            }
        }
        // the re-run cancelled (Cancelar, "Sim") early, half way and late: as before or as after, never a mix
        for (const int apos : {1, mensagensReexecucao / 2, mensagensReexecucao - 1}) {
            SCOPED_TRACE("re-run cancelled after " + std::to_string(apos) + " messages");
            Copia(pastaArmazenada, "reexecucao-cancelada-" + std::to_string(apos));
            tela->cancelaApos = apos;
            dialogos.respostaPadrao = ui::ResultadoModal::Sim;
            Roda(gerador);
            dialogos.respostaPadrao.reset();
            const Estado agora = Le();
            const bool comoAntes = agora.arquivos == armazenado.arquivos && agora.descritor == armazenado.descritor &&
                                   agora.conciliacao == armazenado.conciliacao && agora.travas == armazenado.travas;
            const bool comoDepois = agora.Nomes() == reexecutado.Nomes() && agora.descritor == reexecutado.descritor &&
                                    agora.conciliacao == reexecutado.conciliacao && agora.travas == reexecutado.travas;
            EXPECT_TRUE(comoAntes || comoDepois) << "files: " << agora.arquivos.size() << "\nrows:\n" << agora.descritor;
            for (const auto& e : fs::directory_iterator(PastaXml())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        }
    }

    // The run `gerador` killed at each moment of its publication (forced by the publishing journal's fault
    // point), on a first run and on a re-run over the files and rows of an earlier one: after the restart the
    // folder and the rows are those before the run for a kill before the commit, those of the whole run for
    // one after it; never a mix, nothing of the journal left, the database clean. `depoisDaMorte`: done to the
    // output folder between the kill and the restart.
    void MortoNaPublicacao(const std::string& gerador, int arquivos,
                           const std::function<void(const fs::path&)>& depoisDaMorte = {}) {
        // (`arquivos`: the files of a first run)
        Prepara("inicial");
        PreparaGerador(gerador);
        const fs::path inicial = demo_;
        Copia(inicial, "referencia");
        const Estado vazio = Le();
        // the moments each reference run goes through
        std::vector<std::pair<shell::MomentoPublicacao, int>> passou;
        shell::DefineGanchoPublicacao([&passou](shell::MomentoPublicacao m, int k) { passou.emplace_back(m, k); });
        ASSERT_TRUE(Roda(gerador));
        const auto momentosPrimeira = passou;
        const Estado primeira = Le();
        ASSERT_EQ(primeira.arquivos.size(), static_cast<size_t>(arquivos));
        Executa("UPDATE DESCRITOR SET BRESANTO = 'X'");
        for (const auto& f : fs::directory_iterator(PastaXml())) std::ofstream(f.path(), std::ios::binary | std::ios::app) << "\r\n";
        const Estado armazenado = Le();
        const fs::path pastaArmazenada = demo_;
        Copia(pastaArmazenada, "referencia-reexecucao");
        passou.clear();
        ASSERT_TRUE(Roda(gerador));
        const auto momentosReexecucao = passou;
        shell::DefineGanchoPublicacao({});
        const Estado reexecutado = Le();
        ASSERT_FALSE(reexecutado.arquivos == armazenado.arquivos);

        struct Fase {
            const char* nome;
            fs::path origem;
            const Estado& antes;
            const Estado& depois;
            const std::vector<std::pair<shell::MomentoPublicacao, int>>& momentos;
        };
        const Fase fases[] = {{"first run", inicial, vazio, primeira, momentosPrimeira},
                              {"re-run", pastaArmazenada, armazenado, reexecutado, momentosReexecucao}};
        for (const Fase& f : fases) {
            // every moment: the journal written, each earlier file moved aside, each rename, all in place, the
            // commit done (the only one after which the marks are committed)
            ASSERT_GE(f.momentos.size(), static_cast<size_t>(arquivos + 3));
            ASSERT_EQ(f.momentos.front().first, shell::MomentoPublicacao::DiarioGravado);
            ASSERT_EQ(f.momentos.back().first, shell::MomentoPublicacao::Confirmado);
            for (const auto& [m, k] : f.momentos) {
                const bool confirmado = m == shell::MomentoPublicacao::Confirmado;
                const std::string momento = m == shell::MomentoPublicacao::DiarioGravado ? "diario"
                                            : m == shell::MomentoPublicacao::Afastado    ? "afastado"
                                            : m == shell::MomentoPublicacao::Renomeado   ? "renomeado"
                                            : m == shell::MomentoPublicacao::Publicado   ? "publicado"
                                                                                         : "confirmado";
                SCOPED_TRACE(std::string(f.nome) + ", killed at " + momento + " " + std::to_string(k));
                Copia(f.origem, std::string(f.nome[0] == 'f' ? "primeira-" : "reexecucao-") + momento + std::to_string(k));
                const fs::path pasta = demo_;
                Fecha();
                test::EsperaMortoAForca(test::ExecutaAuxiliar(
                    "PacoteDemoFilho.PublicacaoMortaAForca",
                    {{"QVOR_MORTE_PASTA", pasta.string()}, {"QVOR_MORTE_GERADOR", gerador},
                     {"QVOR_MORTE_PUBLICACAO", momento + ":" + std::to_string(k)}},
                    pasta / "filho.log"));
                test::VerificaBancos(pasta);
                Abre(pasta);
                // the kill left the publication half way: a journal in the folder
                bool diario = false;
                for (const auto& e : fs::directory_iterator(PastaXml()))
                    diario = diario || e.path().filename().string().rfind(".qvor-publicacao-", 0) == 0;
                EXPECT_TRUE(diario);
                if (depoisDaMorte) depoisDaMorte(PastaXml());
                Reinicia();
                const Estado agora = Le();
                const Estado& esperado = confirmado ? f.depois : f.antes;
                EXPECT_EQ(agora.Nomes(), esperado.Nomes());
                if (!confirmado) {
                    EXPECT_TRUE(agora.arquivos == esperado.arquivos) << "the earlier files byte for byte";
                }
                EXPECT_EQ(agora.descritor, esperado.descritor);
                EXPECT_EQ(agora.conciliacao, esperado.conciliacao);
                EXPECT_EQ(agora.travas, esperado.travas);
                EXPECT_EQ(Valor("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS"), "0");
                for (const auto& e : fs::directory_iterator(PastaXml())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
            }
        }
    }

    static inline std::unique_ptr<test::PastaTemporaria> modelo_;
    static inline fs::path pronto_;
};

TEST_F(PacoteDemo, JaneiroDaPrefeituraSemAchadoComArquivosValidos) {
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso) << (tela->memoria.Memo().empty() ? "" : tela->memoria.Memo().front());
    EXPECT_TRUE(tela->memoria.Memo().empty());
    EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivos gerados com sucesso!"});
    ASSERT_EQ(Nomes(PastaXml()), kArquivos);
    for (const auto& nome : kArquivos) {
        SCOPED_TRACE(nome);
        const auto e = test::EsquemaDoArquivo(QVOR_TESTS_DIR, nome);
        ASSERT_TRUE(e.has_value());
        const auto achados = xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(PastaXml() / nome);
        EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha << ": "
                                     << achados.front().mensagem;
    }
    // the generated documents recorded, the diary lock of the city hall moved to the month's end
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_QVOR = 1 AND MES = '01'"), "4");
    EXPECT_EQ(Valor("SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM TABEMPRESA WHERE EMPRESA = 1"), "2026-01-31");
}

// The demo holds the whole year: the city hall's packages of every month in their order (registers, ledger
// balance, current accounts and, up to December, the bank reconciliation), the partial closing (month 13) and
// the final one (month 14, without the registers, which it does not send) each end with no finding and
// every file valid against its schema (each month's current accounts are checked against the month before).
TEST_F(PacoteDemo, OAnoEOsEncerramentosDaPrefeituraSemAchado) {
    for (int mes = 1; mes <= 14; ++mes) {
        SCOPED_TRACE(mes);
        // the month's files alone in the folder
        if (fs::is_directory(PastaXml()))
            for (const auto& f : fs::directory_iterator(PastaXml())) fs::remove(f.path());
        Abre(demo_);
        monthly::PedidoGeracao p;
        p.ENTIDADE = "1";
        p.ckCadContabeisChecked = mes <= 13;
        p.ckContaContabilChecked = p.ckContaCorrenteChecked = true;
        p.ckConciBancariaChecked = mes <= 12;
        ASSERT_EQ(Gera(p, mes), monthly::ResultadoGeracao::Sucesso)
            << ::testing::PrintToString(tela->memoria.Memo()) << (Textos().empty() ? "" : Textos().back());
        EXPECT_TRUE(tela->memoria.Memo().empty()) << ::testing::PrintToString(tela->memoria.Memo());
        const auto nomes = Nomes(PastaXml());
        EXPECT_EQ(nomes.size(), mes <= 12 ? 4u : mes == 13 ? 3u : 2u) << ::testing::PrintToString(nomes);
        ValidaArquivosDaPasta();
    }
}

// The demo holds the same year's planning: the planning register (initial and of each four-month period), the
// initial multi-year plan, budget guidelines and budget, and the updated ones of each period generate on it
// with no error reported (alerts at most) and every file valid against its schema.
TEST_F(PacoteDemo, OPlanejamentoDoAnoSemErro) {
    using Linhas = const planning::TLinhasXML*;
    using planning::TTipoGeracaoCadastro;
    const auto ini = os::ArquivoIni::Ler(demo_ / "MURAVE.INI");
    const planning::TFabricaGeradores fabrica = planning::FabricaGeradoresPrograma(
        planning::TOpcoesGerador{ini ? ini->LerTexto("XML", "NAMESPACE_BASE", "") : "", nullptr});
    std::vector<std::string> achados;
    planning::TEventosPlanejamento eventos;
    eventos.OnErro = [&](const std::string& m, int) { achados.push_back(m); };
    db::Connection& c = dm->Conexao;
    constexpr int kAno = 2026, kEntidade = 1;
    const std::string municipio = demo::kSiafiDemo;
    // every generator kept until the end, its lines with it
    std::vector<std::shared_ptr<void>> geradores;
    const auto guarda = [&](auto g) {
        auto* p = g.get();
        geradores.push_back(std::shared_ptr<void>(std::move(g)));
        return p;
    };
    // each run: its file, its schema and the run
    std::vector<std::tuple<std::string, std::string, std::function<Linhas()>>> execucoes;
    for (const auto& caso : {std::tuple{"INICIAL", TTipoGeracaoCadastro::tgInicial, 0},
                             std::tuple{"Q1", TTipoGeracaoCadastro::tgQuadrimestral, 1},
                             std::tuple{"Q2", TTipoGeracaoCadastro::tgQuadrimestral, 2}}) {
        // (copies, not the structured binding's names: a lambda may not capture those with every compiler)
        const std::string nome = std::get<0>(caso);
        const TTipoGeracaoCadastro tipo = std::get<1>(caso);
        const int quadrimestre = std::get<2>(caso);
        execucoes.emplace_back("CADASTRO_" + nome + ".XML", "MURAVE_CADASTRO_PLANEJAMENTO.XSD",
                               [&, tipo, quadrimestre] {
                                   return guarda(fabrica.Cadastro(c, 0, eventos))
                                       ->GerarArquivo(kAno, kEntidade, municipio, tipo, quadrimestre);
                               });
    }
    execucoes.emplace_back("PPA_INICIAL.XML", "MURAVE_PPA_INICIAL_2026_A.XSD",
                           [&] { return guarda(fabrica.PPAInicial(c, 0, eventos))->GerarArquivo(kAno, kEntidade, municipio); });
    execucoes.emplace_back("LDO_INICIAL.XML", "MURAVE_LDO_INICIAL_2026_A.XSD",
                           [&] { return guarda(fabrica.LDOInicial(c, 0, eventos))->GerarArquivo(kAno, kEntidade, municipio); });
    execucoes.emplace_back("LOA_INICIAL.XML", "MURAVE_LOA_INICIAL_2026_A.XSD",
                           [&] { return guarda(fabrica.LOAInicial(c, 0, eventos))->GerarArquivo(kAno, kEntidade, municipio); });
    for (const std::string mes : {"04", "08", "12"}) {
        execucoes.emplace_back("PPA_ATUALIZADO_" + mes + ".XML", "MURAVE_PPA_ATUALIZADO_2026_A.XSD", [&, mes] {
            return guarda(fabrica.PPAAtualizado(c, 0, eventos))->GerarArquivo(kAno, mes, kEntidade, municipio);
        });
        execucoes.emplace_back("LDO_ATUALIZADA_" + mes + ".XML", "MURAVE_LDO_ATUALIZADA_2026_A.XSD", [&, mes] {
            return guarda(fabrica.LDOAtualizada(c, 0, eventos))->GerarArquivo(kAno, mes, kEntidade, municipio);
        });
        execucoes.emplace_back("LOA_ATUALIZADA_" + mes + ".XML", "MURAVE_LOA_ATUALIZADA_2026_A.XSD", [&, mes] {
            return guarda(fabrica.LOAAtualizada(c, 0, eventos))->GerarArquivo(kAno, mes, kEntidade, municipio);
        });
    }
    const fs::path pasta = demo_ / "planejamento";
    fs::create_directories(pasta);
    for (const auto& [arquivo, esquema, gera] : execucoes) {
        SCOPED_TRACE(arquivo);
        achados.clear();
        const Linhas linhas = gera();
        ASSERT_NE(linhas, nullptr) << ::testing::PrintToString(achados);
        for (const auto& a : achados) EXPECT_NE(a.rfind("ERRO", 0), 0u) << a;
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / arquivo, "", o);
        for (const auto& a : xml::EsquemaXML::Carregar(fs::path(QVOR_TESTS_DIR) / "planning/fixtures/esquemas",
                                                       "pecasplanejamento/" + esquema)
                                 .ValidarArquivo(pasta / arquivo))
            ADD_FAILURE() << a.linha << ": " << a.mensagem;
    }
}

// The demo holds the municipality's procurement year beside its own records at their steps of the sending order:
// in production, where nothing of the demo was sent, each Fase 4 kind in the court's order finds the year's
// candidates and the demo's own, and its batch saves with no finding, every document valid against the embedded
// schema of its kind (and the tests' own).
TEST_F(PacoteDemo, OsLotesDaFase4DoAnoSemAchado) {
    using namespace std::chrono;
    const os::RelogioFixo hoje{2026y / December / 15d};  // after every date of the demo's year
    test::ProgramaFase4 programa{&dm->Conexao, demo_ / "MURAVE.INI", demo::kCnpjDemo, demo::kCnpjDemo, "DEMO",
                                 demo::kSiafiDemo, 9001, 2, &hoje};
    // the year: 20 processes, of them 2 adhesions (no notice nor bid of the city hall's own) and 6 price
    // registrations of its own, 31 adjustments (one by commitment) and 30 commitments on their contracts; the
    // demo's own: 4 notices, 3 bids (not the open one), 1 minute, 2 adjustments and 1 commitment
    dialogos.Limpa();
    test::LotesFase4NaOrdem(programa, {18 + 4, 18 + 3, 6 + 1, 31 + 2, 30 + 1});
    // each kind: the conformity pre-check passes every marked record, and the batch, the commitments' too, saves
    // under the next number after the demo's four; nothing else is said
    const std::vector<std::string> textos = Textos();
    ASSERT_EQ(textos.size(), 10u) << ::testing::PrintToString(textos);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NE(textos[2 * k].find("documento(s) marcado(s) passaram nas validações da geração."), std::string::npos)
            << textos[2 * k];
        EXPECT_NE(textos[2 * k + 1].find("O lote de envio " + std::to_string(9105 + k) + " foi salvo com sucesso!"),
                  std::string::npos) << textos[2 * k + 1];
    }
}

// The run reads its clock once, at its start: begun at 23:59:59 on 31 January, with every later read of its
// clock and the program's clock past midnight, the run writes January's date in every document.
TEST_F(PacoteDemo, UmDiaPorExecucaoMesmoAtravessandoAMeiaNoite) {
    using namespace std::chrono;
    class RelogioVirada final : public os::IRelogio {
    public:
        system_clock::time_point Agora() const override { return Le().Agora(); }
        year_month_day Hoje() const override { return Le().Hoje(); }

    private:
        const os::IRelogio& Le() const { return leituras_++ == 0 ? antes_ : depois_; }
        os::RelogioFixo antes_{2026y / January / 31d, 23h + 59min + 59s};
        os::RelogioFixo depois_{2026y / February / 1d, 1s};
        mutable int leituras_ = 0;
    };
    struct Programa {
        os::RelogioFixo fevereiro{2026y / February / 1d, 1s};
        Programa() { os::DefinirRelogioPrograma(&fevereiro); }
        ~Programa() { os::DefinirRelogioPrograma(nullptr); }
    } programa;
    RelogioVirada rodada;
    mensais->DefineRelogio(&rodada);
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso) << (tela->memoria.Memo().empty() ? "" : tela->memoria.Memo().front());
    ASSERT_EQ(Nomes(PastaXml()), kArquivos);
    for (const auto& nome : kArquivos) {
        SCOPED_TRACE(nome);
        std::ifstream in(PastaXml() / nome, std::ios::binary);
        const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto p = texto.find("DataCriacaoXML>");
        ASSERT_NE(p, std::string::npos);
        EXPECT_EQ(texto.substr(p + 15, 10), "2026-01-31");
        EXPECT_EQ(texto.find("2026-02-01"), std::string::npos);
    }
}

// Cancelar pressed while a document is under way, "Sim" to "Cancelar?" (asked once at most): the run stops
// there. The
// document under way leaves no file, not even its temporary one; a document finished before keeps its file,
// whole; nothing is marked and no lock moves.
TEST_F(PacoteDemo, CancelamentoNaoDeixaArquivoMarcaNemTravaMovida) {
    struct Caso {
        const char* quando;
        int mensagens;  // processed messages before Cancelar
    };
    // cancelled in the first document, and after two documents were written (one over a file of an
    // earlier run): the folder is left as it was
    const Caso casos[] = {{"the registers", 20}, {"the current accounts", 1000}};
    const std::string anterior = "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quando);
        Prepara(std::string("cancelado-") + std::to_string(c.mensagens));
        std::filesystem::create_directories(PastaXml());
        std::ofstream(PastaXml() / anterior, std::ios::binary) << "de uma execução anterior";
        const std::string travas = Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA");
        const size_t antes = dialogos.Pedidos().size();
        tela->cancelaApos = c.mensagens;
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Cancelado);
        const std::vector<std::string> todos = Textos();
        const std::vector<std::string> textos(todos.begin() + static_cast<long>(antes), todos.end());
        EXPECT_LE(std::count(textos.begin(), textos.end(), "Cancelar?"), 1);
        ASSERT_FALSE(textos.empty());
        EXPECT_EQ(textos.back(), "Operação cancelada pelo usuário!");
        EXPECT_EQ(Nomes(PastaXml()), std::set<std::string>{anterior});
        std::ifstream lido(PastaXml() / anterior, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "de uma execução anterior");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E'"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL"), "0");
        EXPECT_EQ(Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA"), travas);
    }
}

// A package stored earlier (its four files and rows, the contabil row stored, "S") run again and cancelled,
// early in the registers or well into the current accounts: the folder keeps the earlier files byte for byte,
// and the rows, the reconciliation marks and the locks are as they were.
TEST_F(PacoteDemo, ReexecucaoCanceladaGuardaOMesArmazenado) {
    Prepara("armazenado");
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso);
    Executa("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE TIPO = 'CONTABIL'");
    const fs::path armazenado = demo_;
    for (const int mensagens : {20, 1000}) {
        SCOPED_TRACE(mensagens);
        Copia(armazenado, "reexecucao-cancelada-" + std::to_string(mensagens));
        const Estado antes = Le();
        ASSERT_EQ(antes.Nomes(), kArquivos);
        ASSERT_NE(antes.descritor.find("S|"), std::string::npos);
        dialogos.Limpa();
        dialogos.respostaPadrao = ui::ResultadoModal::Sim;  // the stored month goes on, then "Cancelar?"
        tela->cancelaApos = mensagens;
        EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Cancelado);
        dialogos.respostaPadrao.reset();
        ASSERT_FALSE(Textos().empty());
        EXPECT_EQ(Textos().back(), "Operação cancelada pelo usuário!");
        const Estado depois = Le();
        EXPECT_EQ(depois.Nomes(), antes.Nomes());
        EXPECT_TRUE(depois.arquivos == antes.arquivos);
        EXPECT_EQ(depois.descritor, antes.descritor);
        EXPECT_EQ(depois.conciliacao, antes.conciliacao);
        EXPECT_EQ(depois.travas, antes.travas);
        std::vector<std::string> restos;
        for (const auto& f : fs::directory_iterator(PastaXml())) restos.push_back(f.path().filename().string());
        EXPECT_EQ(restos.size(), kArquivos.size()) << "left in the folder";
    }
}

// The disk fills up part-way through a re-run of a stored month (the folder on a small file system with 400 KB
// free beside the stored files): no finding about a document, the run is undone whole: the stored month's files
// byte for byte and nothing else in the folder, its rows, marks and locks as they were, and the message says the
// disk is full and that nothing was changed. (Needs root to mount the small file system; skipped otherwise.)
TEST_F(PacoteDemo, DiscoCheioNaReexecucaoGuardaOMesArmazenado) {
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso);
    Executa("UPDATE DESCRITOR SET BRESANTO = 'X'");
    const Estado armazenado = Le();
    ASSERT_EQ(armazenado.Nomes(), kArquivos);
    const fs::path guardados = pasta_.Caminho() / "armazenados";
    fs::copy(PastaXml(), guardados);
    std::uintmax_t ocupado = 0;
    for (const auto& [nome, bytes] : armazenado.arquivos) ocupado += (bytes.size() + 4095) / 4096 * 4096;
    const std::string tamanho = "size=" + std::to_string(ocupado / 1024 + 400) + "k";
    if (::mount("tmpfs", PastaXml().c_str(), "tmpfs", 0, tamanho.c_str()) != 0)
        GTEST_SKIP() << "sem permissão para montar um sistema de arquivos pequeno";
    struct Desmonta {
        fs::path pasta;
        ~Desmonta() { ::umount2(pasta.c_str(), MNT_DETACH); }
    } desmonta{PastaXml()};
    for (const auto& f : fs::directory_iterator(guardados)) fs::copy_file(f.path(), PastaXml() / f.path().filename());
    ASSERT_TRUE(Le().arquivos == armazenado.arquivos);
    dialogos.Limpa();
    EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Desfeito) << ::testing::PrintToString(tela->memoria.Memo());
    ASSERT_FALSE(Textos().empty());
    EXPECT_NE(Textos().back().find("O disco da pasta " + PastaXml().string() + " está cheio"), std::string::npos) << Textos().back();
    EXPECT_NE(Textos().back().find("Nada foi alterado"), std::string::npos) << Textos().back();
    for (const auto& t : Textos()) EXPECT_EQ(t.find("Log Erros"), std::string::npos) << t;
    const Estado depois = Le();
    EXPECT_TRUE(depois.arquivos == armazenado.arquivos) << "the stored files byte for byte";
    EXPECT_EQ(Nomes(PastaXml()), kArquivos) << "nothing of the run left in the folder";
    EXPECT_EQ(depois.descritor, armazenado.descritor);
    EXPECT_EQ(depois.conciliacao, armazenado.conciliacao);
    EXPECT_EQ(depois.travas, armazenado.travas);
}

// The helper process of the kill tests: the run the parent names (QVOR_MORTE_GERADOR) on the folder it
// names, the process killed by itself (SIGKILL, nothing cleaned up) once the run has processed the given
// number of messages (0: once the run has ended its work, before its closing box).
class PacoteDemoFilho : public PacoteDemoBase {};
TEST_F(PacoteDemoFilho, ExecucaoMortaAForca) {
    const char* pasta = std::getenv("QVOR_MORTE_PASTA");
    const char* gerador = std::getenv("QVOR_MORTE_GERADOR");
    const auto apos = test::MomentoDaMorte();
    if (!pasta || !gerador || !apos) GTEST_SKIP() << "only as the kill test's helper process";
    Abre(pasta);
    const int n = *apos;
    if (n > 0) {
        tela->aCadaMensagem = [n](int k) {
            if (k >= n) test::MorreAgora();
        };
    } else {
        tela->aoRelogio = [](bool ativo) {
            if (!ativo) test::MorreAgora();
        };
    }
    Roda(gerador);
    test::MorreAgora();
}

// The helper of the publication's kill tests: the run the parent names, killed at the moment of its
// publication named by QVOR_MORTE_PUBLICACAO ("<moment>:<ordinal>").
TEST_F(PacoteDemoFilho, PublicacaoMortaAForca) {
    const char* pasta = std::getenv("QVOR_MORTE_PASTA");
    const char* gerador = std::getenv("QVOR_MORTE_GERADOR");
    const char* momento = std::getenv("QVOR_MORTE_PUBLICACAO");
    if (!pasta || !gerador || !momento) GTEST_SKIP() << "only as the kill test's helper process";
    Abre(pasta);
    test::MorreNaPublicacao(momento);
    Roda(gerador);
    shell::DefineGanchoPublicacao({});
    ADD_FAILURE() << "the run never reached " << momento;
    test::MorreAgora();
}

// January's package killed at moments spread over its whole run (by the run's own processed messages), on
// a fresh month and on a month stored before: every kill leaves the folder and the records as before the
// run (the earlier files byte for byte) or as after it (all its files, all its rows and marks), never a
// mix; the database checks clean afterwards.
TEST_F(PacoteDemo, MortoAForcaFicaComoAntesOuComoDepois) { MortoAForca("pacote", 10); }

// January's package killed at every moment of its publication, fresh and over a stored month.
TEST_F(PacoteDemo, MortoNaPublicacaoFicaComoAntesOuComoDepois) { MortoNaPublicacao("pacote", 4); }

// The same with the output folder copied between the kill and the restart, as a backup restored or a move to
// another disk copies it (`cp -a` to a copy, the folder removed, the copy moved into its place: every file a
// new file number): completed or taken back exactly as the folder itself.
TEST_F(PacoteDemo, PastaCopiadaDepoisDaMorteNaPublicacaoFicaComoAntesOuComoDepois) {
    MortoNaPublicacao("pacote", 4, [](const fs::path& xml) {
        const std::string p = xml.string(), copia = p + ".copia";
        ASSERT_EQ(std::system(("cp -a '" + p + "' '" + copia + "' && rm -rf '" + p + "' && mv '" + copia + "' '" + p + "'").c_str()), 0);
    });
}

// Two installations (each its own database) whose output folder is one folder. The first one's run is killed
// in its publication with temporary files left; the second one, which cannot judge that journal, runs the same
// month over the same names and ends whole; then the first one starts again and takes its stopped run back:
// the second one's files stay byte for byte, the first one's rows are as before its run, and nothing of the
// stopped publication is left. Also over a month the first one had stored, and with the stopped run's journal
// in the earlier version's layout (the new files known by their file numbers only).
TEST_F(PacoteDemo, DuasInstalacoesNaMesmaPastaGuardamOsArquivosDaSegunda) {
    struct Caso {
        const char* momento;
        bool armazenado;  // over the month the first installation stored
        bool layoutAnterior;
    };
    const Caso casos[] = {{"diario:0", false, false},    {"renomeado:1", false, false}, {"renomeado:2", false, false},
                          {"renomeado:3", false, false}, {"renomeado:2", true, false},  {"renomeado:1", false, true}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.momento) + (c.armazenado ? ", over a stored month" : "") +
                     (c.layoutAnterior ? ", the earlier layout" : ""));
        Prepara("primeira-" + std::to_string(++n));
        const fs::path primeira = demo_;
        const fs::path xml = PastaXml();
        if (c.armazenado) {
            ASSERT_TRUE(Roda("pacote"));
            Executa("UPDATE DESCRITOR SET BRESANTO = 'X'");
            for (const auto& f : fs::directory_iterator(xml)) std::ofstream(f.path(), std::ios::binary | std::ios::app) << "\r\n";
        }
        const Estado antes = Le();
        Fecha();
        test::EsperaMortoAForca(test::ExecutaAuxiliar(
            "PacoteDemoFilho.PublicacaoMortaAForca",
            {{"QVOR_MORTE_PASTA", primeira.string()}, {"QVOR_MORTE_GERADOR", "pacote"}, {"QVOR_MORTE_PUBLICACAO", c.momento}},
            primeira / "filho.log"));
        fs::path diario;
        int temporarios = 0;
        for (const auto& e : fs::directory_iterator(xml)) {
            if (e.path().filename().string().rfind(".qvor-publicacao-", 0) == 0) diario = e.path();
            temporarios += e.path().extension() == ".tmp" && e.path().filename().string().rfind(".qvor-", 0) != 0;
        }
        ASSERT_FALSE(diario.empty());
        ASSERT_GT(temporarios, 0);
        if (c.layoutAnterior) {
            std::ifstream in(diario, std::ios::binary);
            const auto d = shell::LeDiarioPublicacao(std::string(std::istreambuf_iterator<char>(in), {}));
            in.close();
            ASSERT_TRUE(d);
            std::string texto = "QVOR PUBLICACAO 2\nid " + d->id + "\nbanco " + d->banco + "\nmarcas " + (d->marcas ? "1" : "0") + "\n";
            for (const auto& e : d->entradas)
                texto += std::string(e.remove ? "- " : "+ ") + (e.anterior ? "1 " : "0 ") + std::to_string(e.numero) + " " + e.nome + "\n";
            std::ofstream(diario, std::ios::binary | std::ios::trunc) << texto << "fim\n";
        }
        // the second installation (another version of the program: its documents' bytes are its own), its
        // output folder the first one's
        Prepara("segunda-" + std::to_string(n));
        versao_ = "1.0.0.1";
        {
            const fs::path ini = demo_ / "MURAVE.INI";
            std::ifstream in(ini, std::ios::binary);
            std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            const std::string de = "DIR2026=" + PastaXml().string();
            const auto p = texto.find(de);
            ASSERT_NE(p, std::string::npos) << texto;
            texto.replace(p, de.size(), "DIR2026=" + xml.string());
            std::ofstream(ini, std::ios::binary | std::ios::trunc) << texto;
        }
        fs::remove_all(PastaXml());
        fs::create_directory_symlink(xml, PastaXml());  // (only for this fixture's reads)
        Abre(demo_);
        const bool inteira = Roda("pacote");
        versao_ = "1.0.0.0";
        ASSERT_TRUE(inteira);
        std::map<std::string, std::string> daSegunda;
        for (const auto& [nome, bytes] : Le().arquivos)
            if (kArquivos.count(nome)) daSegunda[nome] = bytes;
        ASSERT_EQ(daSegunda.size(), kArquivos.size());
        // the first installation's next start: the second one's files over the first one's stored ones
        Abre(primeira);
        Reinicia();
        std::map<std::string, std::string> esperados = daSegunda;
        esperados.insert(antes.arquivos.begin(), antes.arquivos.end());
        std::set<std::string> nomes;
        for (const auto& [nome, bytes] : esperados) nomes.insert(nome);
        EXPECT_EQ(Nomes(xml), nomes);
        const Estado agora = Le();
        EXPECT_TRUE(agora.arquivos == esperados) << "the second installation's files byte for byte";
        EXPECT_EQ(agora.descritor, antes.descritor);
        EXPECT_EQ(agora.conciliacao, antes.conciliacao);
        EXPECT_EQ(agora.travas, antes.travas);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM PUBLICACAO_ARQUIVOS"), "0");
    }
}

// The bank reconciliation run by itself from the monthly screen: its file and its account marks.
TEST_F(PacoteDemo, ConciliacaoMortaAForcaFicaComoAntesOuComoDepois) { MortoAForca("conciliacao", 10); }

// The annual run (balance sheets and the court-ordered-debts map, the journal closed on 31 December).
TEST_F(PacoteDemo, AnualMortoAForcaFicaComoAntesOuComoDepois) { MortoAForca("anual", 10); }

// The pension fund's months: its package of every month in their order and both closings, as the city
// hall's (the registers, the ledger balance and the current accounts; the fund keeps no bank account of the
// reconciliation), and then its pension documents of every month: the funds' movement and the DRPA each month
// (and the fund and instalment registers in the months they change), the return report in the quarter's last
// month and the instalments' movement in the four-month period's; each month with no finding and every file
// valid against its schema.
TEST_F(PacoteDemo, OsMesesDoFundoDePrevidenciaSemAchado) {
    for (int mes = 1; mes <= 14; ++mes) {
        SCOPED_TRACE(mes);
        if (fs::is_directory(PastaXml()))
            for (const auto& f : fs::directory_iterator(PastaXml())) fs::remove(f.path());
        Abre(demo_);
        monthly::PedidoGeracao p;
        p.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
        p.ckCadContabeisChecked = mes <= 13;
        p.ckContaContabilChecked = p.ckContaCorrenteChecked = true;
        ASSERT_EQ(Gera(p, mes), monthly::ResultadoGeracao::Sucesso)
            << ::testing::PrintToString(tela->memoria.Memo()) << (Textos().empty() ? "" : Textos().back());
        EXPECT_TRUE(tela->memoria.Memo().empty()) << ::testing::PrintToString(tela->memoria.Memo());
        const auto nomes = Nomes(PastaXml());
        EXPECT_EQ(nomes.size(), mes <= 13 ? 3u : 2u) << ::testing::PrintToString(nomes);
        ValidaArquivosDaPasta();
    }
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        if (fs::is_directory(PastaXml()))
            for (const auto& f : fs::directory_iterator(PastaXml())) fs::remove(f.path());
        Abre(demo_);
        monthly::PedidoGeracao p;
        p.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
        p.ckFundoInvestChecked = true;
        p.ckcadfundoChecked = p.ckmovfundoChecked = p.ckrecfundoChecked = true;
        p.ckrentChecked = mes % 3 == 0;
        p.ckCadParcChecked = p.ckMovParcChecked = mes % 4 == 0;
        ASSERT_EQ(Gera(p, mes), monthly::ResultadoGeracao::Sucesso)
            << ::testing::PrintToString(tela->memoria.Memo()) << (Textos().empty() ? "" : Textos().back());
        EXPECT_TRUE(tela->memoria.Memo().empty()) << ::testing::PrintToString(tela->memoria.Memo());
        const std::string m = (mes < 10 ? "_2026_0" : "_2026_") + std::to_string(mes) + "_ENT_3.XML";
        const auto nomes = Nomes(PastaXml());
        std::set<std::string> esperados = {"FUNDO_INVESTIMENTO_MOVIMENTO" + m, "DEMONSTRATIVO_DRPA" + m};
        if (mes % 3 == 0) esperados.insert("DEMONSTRATIVO_DREI" + m);
        if (mes % 4 == 0) esperados.insert("MOV_PARCELAMENTO_RPPS" + m);
        for (const auto& e : esperados) EXPECT_EQ(nomes.count(e), 1u) << e << " " << ::testing::PrintToString(nomes);
        ValidaArquivosDaPasta();
    }
}

// The demo installs the schema folder the XML viewer validates with: on a fresh demo, "Validar XML" of each
// file of January's package says "Arquivo validado!" without asking for a folder or a schema.
TEST_F(PacoteDemo, OVisualizadorValidaOPacoteSemPerguntarPelaPasta) {
    ASSERT_EQ(Gera(), monthly::ResultadoGeracao::Sucesso);
    const auto ini = os::ArquivoIni::Ler(demo_ / "MURAVE.INI");
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(fs::path(ini->LerTexto("PATH", "XSDOFICIAL", "")), demo_ / "xsd");
    importacao::TdmXmlEdit::TDialogos d;
    int perguntas = 0;
    d.escolheArquivo = [&](const std::string&) { return ++perguntas, std::string(); };
    d.escolhePasta = [&] { return ++perguntas, std::string(); };
    importacao::TdmXmlEdit visualizador(*dm, std::move(d), nullptr, (demo_ / "MURAVE.INI").string(),
                                        (demo_ / "dados").string() + "/");
    for (const auto& nome : kArquivos) {
        SCOPED_TRACE(nome);
        dialogos.Limpa();
        EXPECT_FALSE(visualizador.ValidaArquivo((PastaXml() / nome).string()));
        EXPECT_EQ(Textos(), std::vector<std::string>{"Arquivo validado!"});
    }
    EXPECT_EQ(perguntas, 0);
}

// The joint package's entity re-send on the demo: the water service (an entity that sends its own documents)
// is found by its code and by the search, and January's marked registers of all nine kinds are written for it,
// valid against the registers' schema.
TEST_F(PacoteDemo, OReenvioDeCadastrosDaEntidadeGeraOArquivo) {
    importacao::TContextoReenvioEntidade c;
    c.arquivoMuraveIni = (demo_ / "MURAVE.INI").string();
    c.baseNamespace = demo::kNamespaceDemo;
    importacao::TdmReenvioEntidade reenvio(*dm, c);
    const std::string codigo = std::to_string(demo::kEntidadeReenvioDemo);
    const auto nome = reenvio.LocalizaEntidade(codigo);
    ASSERT_TRUE(nome.has_value());
    EXPECT_EQ(*nome, "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE DO SABIÁ");
    EXPECT_FALSE(reenvio.LocalizaEntidade("1").has_value());  // the city hall sends its own package
    EXPECT_EQ(Linhas("SELECT EMPRESA FROM (" + reenvio.SqlPesquisaEmpresa() + ") ORDER BY EMPRESA"), codigo + "|\n");
    reenvio.Entidade = codigo;
    dialogos.Limpa();
    dialogos.respostaPadrao = ui::ResultadoModal::OK;
    ASSERT_EQ(reenvio.btngerarClick({0, codigo, codigo + " " + *nome}), importacao::TResultadoReenvio::Gerado)
        << ::testing::PrintToString(Textos());
    const fs::path arquivo = PastaXml() / ("CadastrosContabeis_A_Reenvio_entidade_qvor_" + codigo + "_2026_Janeiro.XML");
    ASSERT_EQ(reenvio.ArquivoGerado(), arquivo);
    std::ifstream in(arquivo, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(in), {}};
    for (const char* e : {"<CodigoAplicacao>", "<DomicilioBancario>", "<CredorFornecedorDevedor>", "<InscricaoGenerica>",
                          "<HistoricoEmpenho>", "<ConvenioInicial>", "<ContratoInicial>", "<TermosAditivosConvenio>",
                          "<TermosAditivosContrato>", "<gen:Entidade>9004</gen:Entidade>"})
        EXPECT_NE(texto.find(e), std::string::npos) << e;
    const auto achados = xml::EsquemaXML::Carregar(fs::path(QVOR_TESTS_DIR) / "monthly/xml/fixtures/esquemas/anterior",
                                                   "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD")
                             .ValidarArquivo(arquivo);
    for (const auto& a : achados) ADD_FAILURE() << a.linha << ": " << a.mensagem;
}

// The demo is built once: the builder run again on a demo of the same program version and seed keeps it as it
// is, with what the user did in it (here a re-send mark taken off), and writes its schema folder again.
TEST_F(PacoteDemo, ODemoDaMesmaVersaoEReaproveitado) {
    Executa("UPDATE ZMV_CAD_APLICACAO SET REENVIO = NULL WHERE ENTIDADE_QVOR = " +
            std::to_string(demo::kEntidadeReenvioDemo));
    fs::remove_all(demo_ / "xsd");
    const fs::path pasta = demo_;
    Fecha();
    const std::string comando = "'" + std::string(QVOR_DEMO_EXE) + "' '" + pasta.string() + "' > '" +
                                (pasta_.Caminho() / "reaproveitado.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    std::ifstream log(pasta_.Caminho() / "reaproveitado.log");
    const std::string saida{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(saida.find("Instalação de demonstração reaproveitada em " + pasta.string()), std::string::npos) << saida;
    EXPECT_TRUE(fs::is_regular_file(pasta / "xsd/cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD"));
    Abre(pasta);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CAD_APLICACAO WHERE REENVIO IS NULL AND ENTIDADE_QVOR = " +
                    std::to_string(demo::kEntidadeReenvioDemo)),
              "1");
}

// The demo's pension fund: January's pension step with every box January allows (not the return report nor
// the instalments, quarterly and four-monthly) writes the fund registers, their movement and the DRPA, each
// valid against its schema; with none of the boxes the step says that none was ticked.
TEST_F(PacoteDemo, OFundoDePrevidenciaGeraSeusArquivos) {
    monthly::PedidoGeracao p;
    p.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
    p.ckFundoInvestChecked = true;
    p.ckcadfundoChecked = p.ckmovfundoChecked = p.ckrecfundoChecked = true;
    ASSERT_EQ(Gera(p), monthly::ResultadoGeracao::Sucesso) << (tela->memoria.Memo().empty() ? "" : tela->memoria.Memo().front());
    ValidaArquivosDaPasta();
    EXPECT_EQ(Nomes(PastaXml()).size(), 3u) << ::testing::PrintToString(Nomes(PastaXml()));

    Prepara("sem-caixas");
    monthly::PedidoGeracao nenhum;
    nenhum.ENTIDADE = std::to_string(demo::kEntidadePrevidenciaDemo);
    nenhum.ckFundoInvestChecked = true;
    EXPECT_EQ(Gera(nenhum), monthly::ResultadoGeracao::ComErros);
    EXPECT_EQ(tela->memoria.Memo(), std::vector<std::string>{"ERRO: Nenhum arquivo da Instituição de Previdência foi "
                                                             "marcado! Marque ao menos um dos seus arquivos."});
}

// The program closing under the run (a signal, or its window closed) stops it at the next point where a
// user's cancel is looked at, asking nothing and showing nothing: the folder, the marks and the locks are as
// a confirmed cancel leaves them.
TEST_F(PacoteDemo, EncerramentoDoProgramaParaSemPerguntar) {
    for (int mensagens : {20, 1000}) {
        SCOPED_TRACE(mensagens);
        Prepara("encerrado-" + std::to_string(mensagens));
        const std::string anterior = "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML";
        std::filesystem::create_directories(PastaXml());
        std::ofstream(PastaXml() / anterior, std::ios::binary) << "de uma execução anterior";
        const std::string travas = Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA");
        dialogos.Limpa();
        mensais->DefineEncerramento([this, mensagens] { return tela->memoria.MensagensProcessadas() >= mensagens; });
        EXPECT_EQ(Gera(), monthly::ResultadoGeracao::Cancelado);
        EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;  // no "Cancelar?", no box
        EXPECT_EQ(Nomes(PastaXml()), std::set<std::string>{anterior});
        std::ifstream lido(PastaXml() / anterior, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "de uma execução anterior");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCRITOR"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E'"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL"), "0");
        EXPECT_EQ(Valor("SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA"), travas);
    }
}

// The pension fund's January from the monthly screen itself: entity 3, "INSTIT. PREVIDÊNCIA" and the three
// boxes January allows ticked as a user ticks them; the fund registers, their movement and the DRPA are written.
TEST_F(PacoteDemo, TelaMensalDoProgramaGeraOsArquivosDoFundoDePrevidencia) {
    testes::App();
    app::TPrograma programa({{"MURAVE", demo::kUsuarioDemo}, nullptr});
    ASSERT_TRUE(programa.Inicia()) << dialogos.Ultimo().texto;
    auto* w = programa.Principal();
    w->show();
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    auto* tela = dynamic_cast<monthly::Tfrmmensais*>(w->FilhoAtivo());
    ASSERT_NE(tela, nullptr);
    tela->COMBOTIPO()->setCurrentIndex(0);
    tela->COMBOTIPOChange();
    tela->RzMes()->setCurrentIndex(0);
    tela->RzMesChange();
    tela->Editempresa()->setText(QString::number(demo::kEntidadePrevidenciaDemo));
    tela->EditempresaExit();
    tela->RzCheckList1()->item(5)->setCheckState(Qt::Checked);
    ASSERT_TRUE(tela->Item(5));
    for (int k : {0, 1, 2}) {
        ASSERT_TRUE(tela->Pensao(k)->isVisibleTo(tela) && tela->Pensao(k)->isEnabled()) << k;
        tela->Pensao(k)->click();
        EXPECT_TRUE(tela->Pensao(k)->isChecked()) << k;
    }
    dialogos.Limpa();
    tela->BtngerarClick();
    for (int k = 0; k < 120000 && tela->Executando(); ++k) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
    ASSERT_FALSE(tela->Executando());
    EXPECT_EQ(tela->UltimoResultado(), monthly::ResultadoGeracao::Sucesso)
        << tela->Memo1()->toPlainText().toStdString() << (Textos().empty() ? "" : Textos().back());
    ValidaArquivosDaPasta();
    EXPECT_EQ(Nomes(PastaXml()).size(), 3u) << ::testing::PrintToString(Nomes(PastaXml()));
}

// The program started on the demo for the demo user: the monthly screen from its button, January's isolated
// package of entity 1 with the four documents checked, generated off the main thread.
TEST_F(PacoteDemo, TelaMensalDoProgramaGeraJaneiroDaPrefeitura) {
    testes::App();
    dialogos.Limpa();
    app::TPrograma programa({{"MURAVE", demo::kUsuarioDemo}, nullptr});
    ASSERT_TRUE(programa.Inicia()) << dialogos.Ultimo().texto;
    auto* w = programa.Principal();
    w->resize(1280, 900);
    w->show();
    QApplication::processEvents();
    w->Botao(QStringLiteral("btnMovimentos"))->click();
    QApplication::processEvents();
    QMdiSubWindow* janela = w->Area()->activeSubWindow();
    ASSERT_NE(janela, nullptr);
    auto* tela = dynamic_cast<monthly::Tfrmmensais*>(janela->widget());
    ASSERT_NE(tela, nullptr);
    testes::EscolheJaneiroDaPrefeitura(*tela);
    tela->BtngerarClick();
    for (int k = 0; k < 120000 && tela->Executando(); ++k) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QApplication::processEvents();
    ASSERT_FALSE(tela->Executando());
    EXPECT_EQ(tela->UltimoResultado(), monthly::ResultadoGeracao::Sucesso)
        << tela->Memo1()->toPlainText().toStdString() << (Textos().empty() ? "" : Textos().back());
    EXPECT_EQ(Textos().back(), "Arquivos gerados com sucesso!");
    EXPECT_EQ(Nomes(PastaXml()), kArquivos);
    if (const char* captura = std::getenv("QVOR_CAPTURA_TELA")) w->grab().save(QString::fromLocal8Bit(captura));
}

}  // namespace
