// The planning screen offscreen on a temporary installation, with the scripted presenter and stand-in
// generators: the prerequisites and their messages, the order and arguments of the document steps and
// their file names, a step that throws, returns nothing or is cancelled, the register steps' icons, the
// output folder, and the choice rules, the run guard and a screenshot of the screen after a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/FabricaGeradores.h"
#include "planning/GeradorCadastro.h"
#include "planning/telas/Uinicial.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/CaminhosTeste.h"
#include "support/MorteAForca.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::planning;
namespace fs = std::filesystem;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_telas");

// The rows of the document list.
constexpr int kCadastros = 0, kPPA = 1, kLDO = 2, kLOA = 3, kReenvio = 4;

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{std::chrono::year{2026} / 5 / 4}; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 5 / 4; }
};

// A generator of the test: runs `roteiro` inside its sections (with the frame's callbacks at hand), then
// throws or gives no lines when asked.
class GeradorRoteiro final : public TGeradorPlanejamentoBase,
                             public IGeradorCadastroPlanejamento,
                             public IGeradorPPAInicial,
                             public IGeradorPPAAtualizado,
                             public IGeradorLDOInicial,
                             public IGeradorLDOAtualizada,
                             public IGeradorLOAInicial,
                             public IGeradorLOAAtualizada {
public:
    enum class Fim { Documento, Lanca, Vazio, Nulo };
    GeradorRoteiro(TTipoGerador t, db::Connection& c, int db, TEventosPlanejamento e, std::function<void(GeradorRoteiro&)> r, Fim f)
        : TGeradorPlanejamentoBase(t, c, db, std::move(e), TOpcoesGerador{"http://tribunal.test", &relogio_}),
          roteiro_(std::move(r)), fim_(f) {}
    const TLinhasXML* GerarArquivo(int a, int e, const std::string& m, TTipoGeracaoCadastro, int) override { return Roda(a, e, m); }
    const TLinhasXML* GerarArquivo(int a, int e, const std::string& m) override { return Roda(a, e, m); }
    const TLinhasXML* GerarArquivo(int a, const std::string&, int e, const std::string& m) override { return Roda(a, e, m); }
    using TGeradorPlanejamentoBase::Erro;
    using TGeradorPlanejamentoBase::FimEtapa;
    using TGeradorPlanejamentoBase::InicioEtapa;
    using TGeradorPlanejamentoBase::Progresso;

private:
    const TLinhasXML* Roda(int ano, int entidade, const std::string& municipio) {
        const TLinhasXML* l = Gera(ano, [&] {
            Descritor(Raiz().ChildNode("Descritor"), ano, entidade, municipio);
            if (roteiro_) roteiro_(*this);
            if (fim_ == Fim::Lanca) throw std::runtime_error("falha de conversão no LDO");
        });
        if (fim_ == Fim::Vazio) {
            vazio_.clear();
            return &vazio_;
        }
        return fim_ == Fim::Nulo ? nullptr : l;
    }
    RelogioFixo relogio_;
    std::function<void(GeradorRoteiro&)> roteiro_;
    Fim fim_;
    TLinhasXML vazio_;
};

template <class I>
TFabricaGeradores::Cria<I> Roteiro(TTipoGerador t, std::function<void(GeradorRoteiro&)> r,
                                  GeradorRoteiro::Fim f = GeradorRoteiro::Fim::Documento) {
    return [t, r, f](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<I> {
        return std::make_unique<GeradorRoteiro>(t, c, db, std::move(e), r, f);
    };
}

const std::string kComAchadosTexto =
    "Arquivos gerados, verifique os erros e/ou alertas encontrados na aba \"Log Erros/Alertas\"!";

class TelaInicial : public ::testing::Test {
public:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, ENDERE) VALUES (1, 0, 1, "
            "'PREFEITURA DE TESTE', '2026', 'SP', '1', 'RUA UM, 10');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101');",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FICHA) VALUES (1, 0, 1, '02', '01', '01', 1);",
            "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB) VALUES (1, 0);",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        dm = std::make_unique<datamodules::TDM>();
        pasta = inst->Root() / "xml2026";
        fs::create_directories(pasta);
        ini = inst->Root() / "MURAVE.INI";
        EscreveIni((pasta / "").string(), std::string(29, 'x') + "3550");
        registro = std::make_shared<TRegistroChamadas>();
        fabrica = FabricaProvisoria(TOpcoesGerador{"http://tribunal.test", &relogio}, registro);
    }
    void TearDown() override {
        tela.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void EscreveIni(const std::string& dir, const std::string& siafi) {
        std::ofstream(ini) << "[1]\nDIR2026=" << dir << "\nSIAFI_CODIGO=" << siafi << "\n";
    }
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    void Abre() {
        ContextoInicial c;
        c.dm = dm.get();
        c.arquivoMuraveIni = ini.string();
        c.cnpjCliente = [] { return std::string("1"); };
        c.habilitaBotoesPrincipal = [this](bool on) { botoes.push_back(on); };
        c.fabrica = fabrica;
        c.opcoesGerador = TOpcoesGerador{"http://tribunal.test", &relogio};
        c.abreTela = [this](const std::string& classe) { telas.push_back(classe); };
        tela = std::make_unique<Tfrminicial>(std::move(c));
        tela->resize(900, 640);
        tela->show();
        QApplication::processEvents();
    }
    // Chooses the package (0 INICIAL, 1 ATUALIZADO) and the period (-1 none), ticks the rows and runs.
    void Gera(int tipo, int periodo, std::initializer_list<int> linhas) {
        if (!tela) Abre();
        tela->COMBOTIPO()->setCurrentIndex(tipo);
        tela->RzMes()->setCurrentIndex(periodo);
        for (int l : linhas) tela->Marca(l, true);
        dialogos.Limpa();
        tela->BtnGerar()->click();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& p : dialogos.Pedidos()) t.push_back(p.texto);
        return t;
    }
    bool Mostrou(const std::string& texto) const {
        for (const auto& t : Textos())
            if (t == texto) return true;
        return false;
    }
    std::vector<std::string> Arquivos() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    RelogioFixo relogio;
    fs::path pasta, ini;
    std::shared_ptr<TRegistroChamadas> registro;
    TFabricaGeradores fabrica;
    std::unique_ptr<Tfrminicial> tela;
    std::vector<bool> botoes;
    std::vector<std::string> telas;
};

TEST_F(TelaInicial, PreRequisitosRecusamARodadaSemArquivoNemSucesso) {
    struct Caso {
        const char* nome;
        std::function<void(TelaInicial&)> prepara;
        std::string mensagem;  // the box shown ("" for none), or the memo line when `memo`
        bool memo = false;
        bool semLinha = false;
    };
    const std::string semCodigo =
        "Existem empresas sem especificação do codigo Murave fornecido pelo TCE. Entre na opção \"Configurações Iniciais\" "
        "e informe o codigo Murave de cada uma das entidades existentes!";
    const Caso casos[] = {
        {"nenhuma linha", {}, "Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!", false, true},
        {"empresa sem codigo",
         [](TelaInicial& t) {
             t.Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (2, 0, 2, 'CAMARA', 2, NULL)");
             t.Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA) VALUES (2, 0, 2, 7)");
         },
         semCodigo},
        {"siafi curto", [](TelaInicial& t) { t.EscreveIni((t.pasta / "").string(), "3550"); },
         "O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!"},
        {"pasta inexistente", [](TelaInicial& t) { t.EscreveIni((t.inst->Root() / "naoha").string(), std::string(29, 'x') + "3550"); },
         "pasta"},
        {"entidade ausente", [](TelaInicial& t) { t.Executa("UPDATE CADCLI SET EMPRESA = 9"); },
         "MODULO CONTAS:-> ENTIDADE: 9 NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS", true},
        // the budget unit of a budget line has no court code (its executing unit has one)
        {"unidade orcamentaria sem codigo",
         [](TelaInicial& t) {
             t.Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (1, 0, '02', '01')");
             t.Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODMURAVE) "
                       "VALUES (1, 0, '02', '01', '01', 1, '7')");
             t.Executa("UPDATE DESORC SET FK_TABUNIDADE = 1");
         },
         "Existem Unidades Orçamentárias sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Orçamentárias existentes!"},
        // the executing unit of a budgetary expense record has none; the units of an extra-budget record are
        // not asked for
        {"unidade executora sem codigo",
         [](TelaInicial& t) {
             t.Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '02', '01', '5')");
             t.Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO) VALUES (1, 0, '02', "
                       "'01', '01', 1)");
             t.Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FK_TABUNIDADE, EXTRA) VALUES (1, 0, 1, 1, 1, 'N')");
             t.Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (2, 0, '03', '01')");
             t.Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO) VALUES (2, 0, '03', "
                       "'01', '01', 2)");
             t.Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FK_TABUNIDADE, EXTRA) VALUES (2, 0, 2, 1, 2, 'S')");
         },
         "Existem Unidades Executoras sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
         "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Executoras existentes!"},
        {"cliente sem entidade", [](TelaInicial& t) { t.Executa("UPDATE CADCLI SET EMPRESA = NULL"); },
         "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
         "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!"},
        {"pasta vazia", [](TelaInicial& t) { t.EscreveIni("", std::string(29, 'x') + "3550"); },
         "O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações Iniciais\" e "
         "especifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.prepara) c.prepara(*this);
        dm->QrCliente.Close();
        Abre();
        tela->Memo1()->setPlainText("linha da rodada anterior");
        new QTreeWidgetItem(tela->lstArqs(), QStringList{"ANTERIOR.XML"});
        if (c.semLinha)
            Gera(0, -1, {});
        else
            Gera(0, -1, {kLOA});
        if (c.memo) {
            EXPECT_NE(tela->Memo1()->toPlainText().toStdString().find(c.mensagem), std::string::npos);
        } else {
            const std::string esperada = c.mensagem != "pasta" ? c.mensagem
                                                                : "O diretório " + (inst->Root() / "naoha").string() +
                                                                      " onde serão salvos os arquivos XML não existe!";
            EXPECT_TRUE(Mostrou(esperada)) << (Textos().empty() ? "" : Textos().front());
            EXPECT_EQ(dialogos.Pedidos().front().titulo, "Atenção");
            EXPECT_EQ(tela->Memo1()->toPlainText().toStdString(), "linha da rodada anterior");
            EXPECT_EQ(tela->lstArqs()->topLevelItemCount(), 1);
        }
        EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
        // nothing was generated: the closing box does not say files were
        EXPECT_FALSE(Mostrou(kComAchadosTexto));
        if (c.memo) {
            EXPECT_TRUE(Mostrou("A entidade contábil não foi encontrada nas Configurações Iniciais! Nenhum arquivo foi "
                                "gerado: entre em \"Configurações Iniciais\" e informe o código Murave da entidade."));
        }
        EXPECT_TRUE(registro->empty());
        EXPECT_TRUE(Arquivos().empty());
        EXPECT_FALSE(tela->Executando());
    }
}

// A refusal at a later row is a normal end of the run: the documents of the rows that ran before it are
// published, each whole, and no later row runs.
TEST_F(TelaInicial, RecusaNumaLinhaPublicaOsDocumentosQueRodaram) {
    Executa("DELETE FROM PLA_PPARECEITA");
    fabrica.Cadastro = Roteiro<IGeradorCadastroPlanejamento>(
        TTipoGerador::Cadastro, [](GeradorRoteiro& g) { g.Erro("ALERTA: programa sem meta", kEstadoAlerta); });
    std::ofstream(pasta / "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", std::ios::binary) << "anterior";
    Gera(0, -1, {kCadastros, kPPA, kLOA});
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML"}));
    std::ifstream lido(pasta / "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", std::ios::binary);
    const std::string conteudo(std::istreambuf_iterator<char>(lido), {});
    EXPECT_NE(conteudo, "anterior");
    EXPECT_NE(conteudo.find("<Descritor>"), std::string::npos);
    EXPECT_TRUE(registro->empty());  // neither PPA nor LOA ran
    EXPECT_TRUE(Mostrou(std::string("Evolução da Receita não Encontrada!!!\r\rEntre  no Módulo PPA/LDO, clique  no  menu PPA > ") +
                        "03 - Receita Direta ou menu 04  - Receita Indireta!!!"));
    EXPECT_TRUE(Mostrou(kComAchadosTexto));  // the register's alert is in the memo
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));

    // the same refusal with nothing run before it publishes nothing and keeps the earlier file
    TearDown();
    SetUp();
    Executa("DELETE FROM PLA_PPARECEITA");
    std::ofstream(pasta / "MURAVE_LOA_INICIAL_2026_A.XML", std::ios::binary) << "anterior";
    Gera(0, -1, {kPPA, kLOA});
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_LOA_INICIAL_2026_A.XML"}));
    EXPECT_TRUE(registro->empty());
    EXPECT_FALSE(Mostrou(kComAchadosTexto));

    // an updated LOA while a client record of the partition has lost its entity since the screen read it: the
    // register of the period goes out, the LOA is refused
    TearDown();
    SetUp();
    Abre();
    tela->COMBOTIPO()->setCurrentIndex(1);
    Executa("UPDATE CADCLI SET EMPRESA = NULL");
    Gera(1, 0, {kCadastros, kLOA});
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_CADASTRO_PLANEJAMENTO_01QUAD.XML"}));
    ASSERT_EQ(registro->size(), 1u);
    EXPECT_EQ(registro->front().tipo, TTipoGerador::Cadastro);
    EXPECT_TRUE(Mostrou("Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a Entidade!!!"));
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
}

TEST_F(TelaInicial, AtualizadoCadastroEReenvioDoSegundoQuadrimestreAntesDosDemais) {
    Gera(1, 1, {kReenvio, kCadastros, kLOA});
    ASSERT_EQ(registro->size(), 3u);
    EXPECT_EQ((*registro)[0].tipo, TTipoGerador::Cadastro);
    EXPECT_EQ((*registro)[0].tipoCadastro, TTipoGeracaoCadastro::tgQuadrimestral);
    EXPECT_EQ((*registro)[0].quadrimestre, 2);
    EXPECT_EQ((*registro)[1].tipoCadastro, TTipoGeracaoCadastro::tgReenvio);
    EXPECT_EQ((*registro)[1].quadrimestre, 2);
    EXPECT_EQ((*registro)[2].tipo, TTipoGerador::LOAAtualizada);
    EXPECT_EQ((*registro)[2].mesReferencia, "08");
    for (const auto& c : *registro) {
        EXPECT_EQ(c.ano, 2026);
        EXPECT_EQ(c.entidade, 101);
        EXPECT_EQ(c.municipio, "3550");
        EXPECT_EQ(c.db, dm->CADCLI->DB());
    }
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_CADASTRO_PLANEJAMENTO_02QUAD.XML",
                                                    "MURAVE_CADASTRO_PLANEJAMENTO_REENVIO.XML",
                                                    "MURAVE_LOA_ATUALIZADO_2026_02QUAD_A.XML"}));
    EXPECT_TRUE(Mostrou("Arquivos gerados com sucesso!"));
    // the main window's buttons were off during the run and back on after it
    EXPECT_EQ(botoes, (std::vector<bool>{false, true}));
    EXPECT_EQ(tela->PastaSaida(), (pasta / "").string());
    EXPECT_EQ(tela->CodigoMunicipio(), "3550");
}

// Each package and period: the generators called, in the fixed order, with their type, period and reference
// month, and the files named after them. Without a period the updated rows other than the PPA produce nothing;
// without a package only the re-send register runs (with no period).
TEST_F(TelaInicial, CadaPacoteEPeriodoChamaOsGeradoresENomeiaOsArquivos) {
    using T = TTipoGerador;
    using C = TTipoGeracaoCadastro;
    struct Chamada {
        T tipo;
        C cadastro = C::tgInicial;
        int quadrimestre = 0;
        std::string mes;
    };
    struct Caso {
        int tipo, periodo;
        std::vector<int> linhas;
        std::vector<Chamada> chamadas;
        std::vector<std::string> arquivos;
    };
    auto atualizado = [](int k) {
        const std::string mes = k == 0 ? "04" : k == 1 ? "08" : "12", quad = "0" + std::to_string(k + 1) + "QUAD";
        return Caso{1, k, {kLOA, kLDO, kPPA, kReenvio, kCadastros},
                    {{T::Cadastro, C::tgQuadrimestral, k + 1, ""}, {T::Cadastro, C::tgReenvio, k + 1, ""},
                     {T::PPAAtualizado, C::tgInicial, 0, mes}, {T::LDOAtualizada, C::tgInicial, 0, mes},
                     {T::LOAAtualizada, C::tgInicial, 0, mes}},
                    {"MURAVE_CADASTRO_PLANEJAMENTO_" + quad + ".XML", "MURAVE_CADASTRO_PLANEJAMENTO_REENVIO.XML",
                     "MURAVE_LDO_ATUALIZADO_2026_" + quad + "_A.XML", "MURAVE_LOA_ATUALIZADO_2026_" + quad + "_A.XML",
                     "MURAVE_PPA_ATUALIZADO_2026_" + quad + "_A.XML"}};
    };
    const Caso casos[] = {
        {0, 2, {kLOA, kLDO, kPPA, kCadastros},
         {{T::Cadastro, C::tgInicial, 0, ""}, {T::PPAInicial, C::tgInicial, 0, ""}, {T::LDOInicial, C::tgInicial, 0, ""},
          {T::LOAInicial, C::tgInicial, 0, ""}},
         {"MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", "MURAVE_LDO_INICIAL_2026_A.XML", "MURAVE_LOA_INICIAL_2026_A.XML",
          "MURAVE_PPA_INICIAL_2026_A.XML"}},
        atualizado(0),
        atualizado(1),
        atualizado(2),
        {1, -1, {kCadastros, kReenvio, kLDO, kLOA}, {}, {}},
        {-1, -1, {kCadastros, kReenvio, kLDO, kLOA}, {{T::Cadastro, C::tgReenvio, 0, ""}},
         {"MURAVE_CADASTRO_PLANEJAMENTO_REENVIO.XML"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.periodo));
        TearDown();
        SetUp();
        Abre();
        tela->COMBOTIPO()->setCurrentIndex(c.tipo);
        tela->RzMes()->setCurrentIndex(c.periodo);
        for (int l : c.linhas) {
            // a row can be ticked without a package (with its warning), the re-send row only outside INICIAL
            auto* it = tela->RzCheckList1()->item(l);
            it->setCheckState(Qt::Checked);
        }
        dialogos.Limpa();
        tela->BtnGerar()->click();
        ASSERT_EQ(registro->size(), c.chamadas.size());
        for (size_t k = 0; k < c.chamadas.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& r = (*registro)[k];
            EXPECT_EQ(r.tipo, c.chamadas[k].tipo);
            EXPECT_EQ(r.tipoCadastro, c.chamadas[k].cadastro);
            EXPECT_EQ(r.quadrimestre, c.chamadas[k].quadrimestre);
            EXPECT_EQ(r.mesReferencia, c.chamadas[k].mes);
        }
        EXPECT_EQ(Arquivos(), c.arquivos);
    }
}

// A run of more lines than the list shows: its newest line is in sight at every message and at the end, and
// every line keeps its own height (one line of text beside its image).
TEST_F(TelaInicial, ListaMostraALinhaMaisNovaEmCadaMensagemENoFim) {
    fabrica.PPAInicial = Roteiro<IGeradorPPAInicial>(TTipoGerador::PPAInicial, [](GeradorRoteiro& g) {
        for (int k = 0; k < 40; ++k) {
            g.InicioEtapa("Etapa " + std::to_string(k), 1);
            g.Progresso(1, "", kEstadoGerado);
            g.FimEtapa();
        }
    });
    Abre();
    auto visivel = [this] {
        QTreeWidget* l = tela->lstArqs();
        if (l->topLevelItemCount() == 0) return false;
        const QRect r = l->visualItemRect(l->topLevelItem(l->topLevelItemCount() - 1));
        return r.isValid() && l->viewport()->rect().contains(r);
    };
    class Olha final : public ui::ApresentadorRoteirizado {
    public:
        explicit Olha(std::function<bool()> f) : f_(std::move(f)) { respostaPadrao = ui::ResultadoModal::OK; }
        ui::ResultadoModal Mostrar(const ui::PedidoDialogo& p) override {
            vistas.push_back(f_());
            return ApresentadorRoteirizado::Mostrar(p);
        }
        std::vector<bool> vistas;

    private:
        std::function<bool()> f_;
    } olha(visivel);
    ui::ApresentadorTemporario temporario(olha);
    Gera(0, -1, {kPPA, kLDO});
    QTreeWidget* l = tela->lstArqs();
    ASSERT_GT(l->topLevelItemCount(), 40);
    ASSERT_LT(l->viewport()->height(), 40 * l->visualItemRect(l->topLevelItem(0)).height());  // more than it shows
    EXPECT_TRUE(visivel());
    // the LDO notice after the PPA's lines and the closing message both saw the newest line
    ASSERT_GE(olha.vistas.size(), 2u);
    for (bool v : olha.vistas) EXPECT_TRUE(v);
    // the heights the list gives its lines are the ones it measures line by line
    auto alturas = [l] {
        std::vector<int> a;
        for (int k = 0; k < l->topLevelItemCount(); ++k) a.push_back(l->visualItemRect(l->topLevelItem(k)).height());
        return a;
    };
    const auto uniformes = alturas();
    l->setUniformRowHeights(false);
    EXPECT_EQ(uniformes, alturas());
    l->setUniformRowHeights(true);
}

// The run's reads outside a transaction share one read-only read-committed transaction: a row another
// workstation commits during the run is seen by the next read, and the connection's own choice is back after.
TEST_F(TelaInicial, LeiturasDaExecucaoNumaTransacaoVeemOQueOutrosGravam) {
    std::vector<std::string> lidas;
    bool compartilhadas = false;
    auto conta = [](db::Connection& c) {
        db::Query q(&c);
        q.SetSQL("SELECT COUNT(*) FROM PLA_PPARECEITA");
        q.Open();
        return q.FieldAt(0).AsString();
    };
    fabrica.PPAInicial = [&](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<IGeradorPPAInicial> {
        compartilhadas = c.LeiturasCompartilhadas();
        lidas.push_back(conta(c));
        inst->Fiscal().ExecuteImmediate("INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB) VALUES (2, 0)");
        lidas.push_back(conta(c));
        return std::make_unique<GeradorRoteiro>(TTipoGerador::PPAInicial, c, db, std::move(e), nullptr,
                                                GeradorRoteiro::Fim::Documento);
    };
    Gera(0, -1, {kPPA});
    EXPECT_TRUE(compartilhadas);
    EXPECT_EQ(lidas, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(dm->Conexao.LeiturasCompartilhadas());
    EXPECT_TRUE(Mostrou("Arquivos gerados com sucesso!"));
}

TEST_F(TelaInicial, PPAAtualizadoSemQuadrimestrePedeOPeriodo) {
    Gera(1, -1, {kPPA, kLDO});
    EXPECT_TRUE(Mostrou("Informe o Quadrimestre de referência!"));
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
    EXPECT_TRUE(registro->empty());
    EXPECT_TRUE(Arquivos().empty());
}

TEST_F(TelaInicial, LdoQueFalhaEntrePpaELoaNaoImpedeALoa) {
    fabrica.LDOInicial = Roteiro<IGeradorLDOInicial>(
        TTipoGerador::LDOInicial, [](GeradorRoteiro& g) { g.InicioEtapa("Metas Fiscais", 3); }, GeradorRoteiro::Fim::Lanca);
    Gera(0, -1, {kPPA, kLDO, kLOA});
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_LOA_INICIAL_2026_A.XML", "MURAVE_PPA_INICIAL_2026_A.XML"}));
    EXPECT_TRUE(Mostrou("Erro crítico: falha de conversão no LDO"));
    int linhaLdo = -1;
    for (int k = 0; k < tela->lstArqs()->topLevelItemCount(); ++k)
        if (tela->lstArqs()->topLevelItem(k)->text(0) == "MURAVE_LDO_INICIAL_2026_A.XML") linhaLdo = k;
    ASSERT_GE(linhaLdo, 0);
    EXPECT_EQ(tela->IconeLinha(linhaLdo), kEstadoProblemaDados);
    // the LDO notice came before the LDO step, the LOA ran after it
    const auto t = Textos();
    const auto aviso = std::find_if(t.begin(), t.end(), [](const std::string& x) { return x.rfind("Efetue a confêrencia", 0) == 0; });
    const auto erro = std::find(t.begin(), t.end(), "Erro crítico: falha de conversão no LDO");
    EXPECT_TRUE(aviso < erro);
    ASSERT_EQ(registro->size(), 2u);
    EXPECT_EQ(registro->back().tipo, TTipoGerador::LOAInicial);
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));  // the LDO was not generated
}

// The documents' fiscal year is the client record's: one read while MEXER held "20X6" is no whole number,
// even when the run's own reading of MEXER is a year by now. Every document step stops at that year with the
// critical-error box and writes nothing (no document of year 20), and the run is no success.
TEST_F(TelaInicial, AnoDoClienteQueNaoENumeroNaoGeraDocumentos) {
    Executa("UPDATE CADCLI SET MEXER = '20X6'");
    dm = std::make_unique<datamodules::TDM>();
    ASSERT_EQ(dm->CADCLI->Exercicio(), "20X6");
    Executa("UPDATE CADCLI SET MEXER = '2026'");
    Gera(0, -1, {kCadastros, kPPA, kLOA});
    EXPECT_TRUE(Arquivos().empty());
    for (const auto& c : *registro) ADD_FAILURE() << "generated with year " << c.ano;
    const auto t = Textos();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Erro crítico: '20X6' não é um valor inteiro válido"), 3);
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
}

// The server lost in the middle of the LDO (the client library marks the main connection lost, the LDO's read
// fails) and reached again for the LOA: the loss is the run's: no document of the run goes out, the earlier
// file stays byte for byte, and the run ends on the message of a lost connection, not on "files generated".
TEST_F(TelaInicial, ServidorPerdidoNumDocumentoNaoPublicaNenhumDaRodada) {
    fabrica.LDOInicial = Roteiro<IGeradorLDOInicial>(
        TTipoGerador::LDOInicial, [this](GeradorRoteiro&) { dm->Conexao.MarkLost(); }, GeradorRoteiro::Fim::Lanca);
    std::ofstream(pasta / "MURAVE_PPA_INICIAL_2026_A.XML", std::ios::binary) << "anterior";
    Gera(0, -1, {kPPA, kLDO, kLOA});
    EXPECT_EQ(Arquivos(), std::vector<std::string>{"MURAVE_PPA_INICIAL_2026_A.XML"});
    std::ifstream f(pasta / "MURAVE_PPA_INICIAL_2026_A.XML", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "anterior");
    EXPECT_TRUE(Mostrou("A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta geração foi "
                        "gravado: os arquivos e os registros ficaram como estavam. Verifique a rede e o servidor e gere "
                        "novamente."))
        << ::testing::PrintToString(Textos());
    EXPECT_FALSE(Mostrou(kComAchadosTexto));
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
}

TEST_F(TelaInicial, ListaVaziaOuNulaNaoGravaNemAvisa) {
    fabrica.PPAInicial = Roteiro<IGeradorPPAInicial>(TTipoGerador::PPAInicial, {}, GeradorRoteiro::Fim::Vazio);
    fabrica.LOAInicial = Roteiro<IGeradorLOAInicial>(TTipoGerador::LOAInicial, {}, GeradorRoteiro::Fim::Nulo);
    Gera(0, -1, {kPPA, kLOA});
    EXPECT_TRUE(Arquivos().empty());
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Arquivos gerados com sucesso!"}));
}

// Cancelar in the first of three documents: no later step runs and the run writes nothing, not even the
// document under way (the run's files stand or fall together).
TEST_F(TelaInicial, CancelarNaoGravaNadaENaoRodaMaisNada) {
    fabrica.Cadastro = Roteiro<IGeradorCadastroPlanejamento>(TTipoGerador::Cadastro, [this](GeradorRoteiro& g) {
        g.InicioEtapa("Programas", 2);
        EXPECT_TRUE(tela->BtnCancelar()->isVisibleTo(tela.get()));
        tela->BtnCancelar()->click();
        g.Erro("ERRO: programa sem objetivo", kEstadoErroCritico);
    });
    std::ofstream(pasta / "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", std::ios::binary) << "anterior";
    Gera(0, -1, {kCadastros, kPPA, kLOA});
    EXPECT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML"}));
    std::ifstream lido(pasta / "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "anterior");
    EXPECT_TRUE(registro->empty());  // no later step ran
    EXPECT_EQ(Textos().back(), "Operação Cancelada pelo Usuário!");
    EXPECT_FALSE(Mostrou("Arquivos gerados com sucesso!"));
    EXPECT_EQ(tela->BtnGerar()->property("Tag").toInt(), 0);
    EXPECT_TRUE(tela->BtnGerar()->isVisibleTo(tela.get()));
}

TEST_F(TelaInicial, LinhaDoCadastroGuardaErroEAlertaEOPpaSubstitui) {
    auto roteiro = [](GeradorRoteiro& g) {
        g.InicioEtapa("Programas", 1);
        g.Erro("Alerta Indicativo: programa sem indicador", kEstadoAlerta);
        g.Progresso(1, "programa 0001", kEstadoGerado);
        g.FimEtapa();
    };
    fabrica.Cadastro = Roteiro<IGeradorCadastroPlanejamento>(TTipoGerador::Cadastro, roteiro);
    fabrica.PPAInicial = Roteiro<IGeradorPPAInicial>(TTipoGerador::PPAInicial, roteiro);
    Gera(0, -1, {kCadastros, kPPA});
    std::vector<int> icones;
    for (int k = 0; k < tela->lstArqs()->topLevelItemCount(); ++k)
        if (tela->lstArqs()->topLevelItem(k)->text(2) == "programa 0001") icones.push_back(tela->IconeLinha(k));
    EXPECT_EQ(icones, (std::vector<int>{kEstadoAlerta, kEstadoGerado}));
    // what the list shows once the run is over: every line's icon drawn for the state it is in (lines of
    // one state show one image, the warning's differs from the generated one's)
    std::map<int, QImage> imagens;
    for (int k = 0; k < tela->lstArqs()->topLevelItemCount(); ++k) {
        auto* it = tela->lstArqs()->topLevelItem(k);
        EXPECT_EQ(it->data(0, Qt::UserRole).toInt(), tela->IconeLinha(k)) << k;
        const QImage img = it->icon(0).pixmap(16, 16).toImage();
        EXPECT_FALSE(img.isNull()) << k;
        auto [pos, novo] = imagens.emplace(tela->IconeLinha(k), img);
        if (!novo) {
            EXPECT_EQ(pos->second, img) << k;
        }
    }
    ASSERT_TRUE(imagens.count(kEstadoAlerta) && imagens.count(kEstadoGerado));
    EXPECT_NE(imagens[kEstadoAlerta], imagens[kEstadoGerado]);
    EXPECT_TRUE(Mostrou("Arquivos gerados, verifique os erros e/ou alertas encontrados na aba \"Log Erros/Alertas\"!"));
    EXPECT_EQ(tela->RzPageControl1()->currentIndex(), 1);
}

// What a generator's steps show: each step a line named after the file with the step's total under "Regs.",
// the bar counting the positions given (a position of 0 leaves it), a text that replaces the description, and
// the end of a step turning only a line still being filled into a generated one. The run starts on the files' tab.
TEST_F(TelaInicial, EtapasDoGeradorNaListaENaBarra) {
    struct Visto {
        int maximo, valor;
        std::string regs, descricao;
        int icone;
    };
    std::vector<Visto> vistos;
    fabrica.PPAInicial = Roteiro<IGeradorPPAInicial>(TTipoGerador::PPAInicial, [&](GeradorRoteiro& g) {
        auto olha = [&] {
            QTreeWidget* l = tela->lstArqs();
            QTreeWidgetItem* it = l->topLevelItem(l->topLevelItemCount() - 1);
            vistos.push_back({tela->progresso()->maximum(), tela->progresso()->value(), it->text(1).toStdString(),
                              it->text(2).toStdString(), tela->IconeLinha(l->topLevelItemCount() - 1)});
        };
        g.InicioEtapa("Programas", 7);
        olha();
        g.Progresso(3, "", kEstadoMantem);
        olha();
        g.Progresso(0, "programa 0003", kEstadoMantem);
        olha();
        g.FimEtapa();
        olha();
        g.InicioEtapa("Ações", 2);
        g.Progresso(1, "", kEstadoAlerta);
        g.FimEtapa();
        olha();
    });
    Abre();
    tela->RzPageControl1()->setCurrentIndex(1);
    Gera(0, -1, {kPPA});
    const std::vector<std::tuple<int, int, std::string, std::string, int>> esperados = {
        {7, 0, "7", "Programas", kEstadoPreenchendo},
        {7, 3, "7", "Programas", kEstadoPreenchendo},
        {7, 3, "7", "programa 0003", kEstadoPreenchendo},
        {7, 3, "7", "programa 0003", kEstadoGerado},
        {2, 1, "2", "Ações", kEstadoAlerta},
    };
    ASSERT_EQ(vistos.size(), esperados.size());
    for (size_t k = 0; k < vistos.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::tuple(vistos[k].maximo, vistos[k].valor, vistos[k].regs, vistos[k].descricao, vistos[k].icone),
                  esperados[k]);
    }
    QTreeWidget* l = tela->lstArqs();
    ASSERT_EQ(l->topLevelItemCount(), 3);  // the descriptor's step, then the two above
    for (int k = 0; k < 3; ++k) EXPECT_EQ(l->topLevelItem(k)->text(0).toStdString(), "MURAVE_PPA_INICIAL_2026_A.XML");
    EXPECT_EQ(tela->RzPageControl1()->currentIndex(), 0);
    EXPECT_TRUE(Mostrou("Arquivos gerados com sucesso!"));
}

TEST_F(TelaInicial, PastaSemSeparadorEDiretorioNoLugarDoArquivo) {
    EscreveIni(pasta.string(), std::string(29, 'x') + "3550");  // no final separator
    fs::create_directories(pasta / "MURAVE_PPA_INICIAL_2026_A.XML");  // a folder where the file goes
    Gera(0, -1, {kPPA, kLOA});
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE_LOA_INICIAL_2026_A.XML"));
    EXPECT_TRUE(fs::is_directory(pasta / "MURAVE_PPA_INICIAL_2026_A.XML"));
    bool caixa = false;
    for (const auto& t : Textos()) caixa = caixa || t.rfind("Erro crítico: ", 0) == 0;
    EXPECT_TRUE(caixa);
    EXPECT_EQ(tela->IconeLinha(tela->lstArqs()->topLevelItemCount() - 2), kEstadoProblemaDados);  // the PPA's last row
    EXPECT_EQ(registro->size(), 2u);
}

TEST_F(TelaInicial, EscolhasGuardaDaRodadaECaptura) {
    Abre();
    // a tick without a package type warns, and the tick stays
    tela->Marca(kPPA, true);
    EXPECT_EQ(dialogos.Ultimo().texto, "Especifique primeiramente o tipo de pacote!");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_TRUE(tela->Marcado(kPPA));
    // INICIAL disables the re-send row, ATUALIZADO shows the period panel
    tela->COMBOTIPO()->setCurrentIndex(0);
    EXPECT_FALSE(tela->Marcado(kPPA));
    EXPECT_FALSE(tela->RzCheckList1()->item(kReenvio)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(tela->panel_mes()->isVisible());
    tela->COMBOTIPO()->setCurrentIndex(1);
    EXPECT_TRUE(tela->panel_mes()->isVisible());
    EXPECT_TRUE(tela->RzCheckList1()->item(kReenvio)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(tela->BtnEnvio()->isVisible());
    tela->Marca(kReenvio, true);
    EXPECT_TRUE(tela->BtnEnvio()->isVisible());
    EXPECT_EQ(tela->BtnEnvio()->text().toStdString(), "&Seleção Manual para Envio de Cadastros");
    tela->BtnEnvio()->click();
    tela->BtnVisualizar()->click();
    EXPECT_EQ(telas, (std::vector<std::string>{"TFrmCadPlanej", "TFrmVisualizaPlanejamento"}));
    tela->Marca(kReenvio, false);
    EXPECT_FALSE(tela->BtnEnvio()->isVisible());

    // during a run the screen does not close, the choices are off and a second press does nothing
    bool fechou = true, escolhas = true;
    fabrica.LOAAtualizada = Roteiro<IGeradorLOAAtualizada>(TTipoGerador::LOAAtualizada, [&](GeradorRoteiro& g) {
        g.InicioEtapa("Programas", 2);
        fechou = tela->close();
        escolhas = tela->COMBOTIPO()->isEnabled();
        tela->BtnGerar()->click();
        g.Erro("Alerta Indicativo: programa 0002 sem meta", kEstadoAlerta);
        g.Progresso(2, "programa 0002", kEstadoMantem);
    });
    tela.reset();
    Gera(1, 2, {kLOA});
    EXPECT_FALSE(fechou);
    EXPECT_FALSE(escolhas);
    EXPECT_EQ(registro->size(), 0u);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->COMBOTIPO()->isEnabled());
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE_LOA_ATUALIZADO_2026_03QUAD_A.XML"));
    EXPECT_TRUE(tela->close());
    tela->show();
    QApplication::processEvents();
    const char* destino = std::getenv("QVOR_TELA_PNG");
    tela->grab().save(QString::fromUtf8(destino ? destino : "/tmp/tela_planejamento.png"));
}

// The kill test of the planning run: four documents with stand-in generators of five progress steps each,
// run in a helper process (its own installation, the parent's output folder) that kills itself after a
// given number of the screen's progress steps (0: once the run is over).
class TelaInicialMorte : public TelaInicial {
protected:
    static constexpr int kPassos = 5;
    static inline const std::vector<std::string> kNomes = {
        "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML", "MURAVE_LDO_INICIAL_2026_A.XML",
        "MURAVE_LOA_INICIAL_2026_A.XML", "MURAVE_PPA_INICIAL_2026_A.XML"};
    // The run: every document with its steps, the helper's death after `morte` steps of the whole run.
    // `cancela`: Cancelar pressed after that many steps.
    void RodaQuatro(int morte, int cancela = -1) {
        feitos_ = 0;
        auto passos = [this, morte, cancela](GeradorRoteiro& g) {
            g.InicioEtapa("Programas", kPassos);
            for (int k = 1; k <= kPassos; ++k) {
                g.Progresso(k, "programa " + std::to_string(k), kEstadoGerado);
                if (++feitos_ == morte) test::MorreAgora();
                if (feitos_ == cancela) tela->BtnCancelar()->click();
            }
            g.FimEtapa();
        };
        fabrica.Cadastro = Roteiro<IGeradorCadastroPlanejamento>(TTipoGerador::Cadastro, passos);
        fabrica.PPAInicial = Roteiro<IGeradorPPAInicial>(TTipoGerador::PPAInicial, passos);
        fabrica.LDOInicial = Roteiro<IGeradorLDOInicial>(TTipoGerador::LDOInicial, passos);
        fabrica.LOAInicial = Roteiro<IGeradorLOAInicial>(TTipoGerador::LOAInicial, passos);
        Gera(0, -1, {kCadastros, kPPA, kLDO, kLOA});
    }
    // The folder's output files and their bytes (a temporary file is no output).
    std::map<std::string, std::string> Conteudo(const fs::path& p) const {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::directory_iterator(p)) {
            if (!e.is_regular_file() || e.path().extension() == ".tmp" || e.path().filename() == "filho.log") continue;
            std::ifstream in(e.path(), std::ios::binary);
            r[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return r;
    }
    int feitos_ = 0;
};

TEST_F(TelaInicialMorte, Auxiliar) {
    const char* publicacao = std::getenv("QVOR_MORTE_PUBLICACAO");
    if (publicacao && std::getenv("QVOR_MORTE_PASTA")) {
        pasta = std::getenv("QVOR_MORTE_PASTA");
        EscreveIni((pasta / "").string(), std::string(29, 'x') + "3550");
        test::MorreNaPublicacao(publicacao);
        RodaQuatro(-1);
        ADD_FAILURE() << "the run never reached " << publicacao;
        test::MorreAgora();
    }
    const auto morte = test::MomentoDaMorte();
    const char* destino = std::getenv("QVOR_MORTE_PASTA");
    if (!morte || !destino) GTEST_SKIP() << "only as the kill test's helper process";
    pasta = destino;
    EscreveIni((pasta / "").string(), std::string(29, 'x') + "3550");
    RodaQuatro(*morte);
    test::MorreAgora();
}

// Killed at moments spread over the whole run, on an empty folder and over the files of an earlier run: the
// folder holds the earlier files byte for byte or all four new ones, never a mix.
TEST_F(TelaInicialMorte, MortaAForcaDeixaAPastaComoAntesOuComoDepois) {
    RodaQuatro(-1);
    const auto depois = Conteudo(pasta);
    ASSERT_EQ(depois.size(), kNomes.size());
    std::map<std::string, std::string> anteriores{{"OUTRO.XML", "de outro documento"}};
    for (const auto& n : kNomes) anteriores[n] = "anterior " + n;
    const char* cache = std::getenv("QVOR_DB_TEMPLATE_CACHE");
    const std::string modelos =
        cache && *cache ? cache : (fs::temp_directory_path() / ("qvor-db-templates-" + std::to_string(::getuid()))).string();
    const int total = 4 * kPassos;
    std::vector<int> momentos = test::MomentosEspalhados(total, 10);
    momentos.push_back(0);
    for (const bool reexecucao : {false, true}) {
        const std::map<std::string, std::string> antes = reexecucao ? anteriores : std::map<std::string, std::string>{};
        std::map<std::string, std::string> esperado = depois;
        if (reexecucao) esperado["OUTRO.XML"] = anteriores["OUTRO.XML"];
        for (const int m : momentos) {
            SCOPED_TRACE((reexecucao ? "re-run killed after " : "first run killed after ") + std::to_string(m) + " of " +
                         std::to_string(total) + " steps");
            const fs::path caso = inst->Root() / ((reexecucao ? "reexecucao-" : "primeira-") + std::to_string(m));
            fs::create_directories(caso / "tmp");
            for (const auto& [nome, bytes] : antes) std::ofstream(caso / nome, std::ios::binary) << bytes;
            test::EsperaMortoAForca(test::ExecutaAuxiliar(
                "TelaInicialMorte.Auxiliar",
                {{"QVOR_MORTE_PASTA", caso.string()}, {"QVOR_MORTE_APOS", std::to_string(m)},
                 {"TMPDIR", (caso / "tmp").string()}, {"QVOR_DB_TEMPLATE_CACHE", modelos}},
                caso / "filho.log"));
            const auto agora = Conteudo(caso);
            EXPECT_TRUE(agora == antes || agora == esperado) << agora.size() << " files";
            if (m == 0) {
                EXPECT_TRUE(agora == esperado) << "killed after the run";
            }
        }
    }
}

// Killed at each moment of the publication (the journal written, each earlier file moved aside, each rename,
// all in place), on an empty folder and over the files of an earlier run: the run has no marks to wait for,
// so the next run's start completes what the journal names, and the folder holds the four new files.
TEST_F(TelaInicialMorte, MortaNaPublicacaoTerminaNaProximaRodada) {
    RodaQuatro(-1);
    const auto depois = Conteudo(pasta);
    ASSERT_EQ(depois.size(), kNomes.size());
    std::map<std::string, std::string> anteriores{{"OUTRO.XML", "de outro documento"}};
    for (const auto& n : kNomes) anteriores[n] = "anterior " + n;
    const char* cache = std::getenv("QVOR_DB_TEMPLATE_CACHE");
    const std::string modelos =
        cache && *cache ? cache : (fs::temp_directory_path() / ("qvor-db-templates-" + std::to_string(::getuid()))).string();
    for (const bool reexecucao : {false, true}) {
        std::map<std::string, std::string> esperado = depois;
        if (reexecucao) esperado["OUTRO.XML"] = anteriores["OUTRO.XML"];
        std::vector<std::string> momentos{"diario:0"};
        for (size_t k = 1; k <= kNomes.size(); ++k) {
            if (reexecucao) momentos.push_back("afastado:" + std::to_string(k));
            momentos.push_back("renomeado:" + std::to_string(k));
        }
        momentos.push_back("publicado:0");
        momentos.push_back("confirmado:0");
        for (const std::string& m : momentos) {
            SCOPED_TRACE((reexecucao ? "re-run killed at " : "first run killed at ") + m);
            // (no ':' in the folder: the database path would read as a host's)
            const fs::path caso = inst->Root() / ((reexecucao ? "publicacao-reexecucao-" : "publicacao-primeira-") +
                                                  m.substr(0, m.find(':')) + m.substr(m.find(':') + 1));
            fs::create_directories(caso / "tmp");
            if (reexecucao)
                for (const auto& [nome, bytes] : anteriores) std::ofstream(caso / nome, std::ios::binary) << bytes;
            test::EsperaMortoAForca(test::ExecutaAuxiliar(
                "TelaInicialMorte.Auxiliar",
                {{"QVOR_MORTE_PASTA", caso.string()}, {"QVOR_MORTE_PUBLICACAO", m},
                 {"TMPDIR", (caso / "tmp").string()}, {"QVOR_DB_TEMPLATE_CACHE", modelos}},
                caso / "filho.log"));
            shell::RemoveTemporariosAbandonados(caso, &dm->Conexao);
            EXPECT_TRUE(Conteudo(caso) == esperado) << Conteudo(caso).size() << " files";
            for (const auto& e : fs::directory_iterator(caso)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        }
    }
}

// Cancelar over the files of an earlier run, in the first document, at a document's end and in a middle one:
// no later document runs and the earlier files stay byte for byte, no temporary file left; in the last
// document it lets that one finish, and the run's four files go out together.
TEST_F(TelaInicialMorte, CanceladaEmVariosMomentosDeixaOsArquivosAnteriores) {
    RodaQuatro(-1);
    const auto novos = Conteudo(pasta);
    std::map<std::string, std::string> anteriores;
    for (const auto& n : kNomes) anteriores[n] = "anterior " + n;
    for (const int apos : {1, kPassos, 2 * kPassos + 2, 4 * kPassos - 1}) {
        SCOPED_TRACE("cancelled after " + std::to_string(apos) + " steps");
        for (const auto& e : fs::directory_iterator(pasta)) fs::remove_all(e.path());
        for (const auto& [nome, bytes] : anteriores) std::ofstream(pasta / nome, std::ios::binary) << bytes;
        tela.reset();  // a fresh screen for each run
        RodaQuatro(-1, apos);
        EXPECT_EQ(Textos().back(), "Operação Cancelada pelo Usuário!");
        EXPECT_TRUE(Conteudo(pasta) == (apos > 3 * kPassos ? novos : anteriores));
        EXPECT_EQ(Arquivos().size(), kNomes.size());
    }
}

// The register step with the register's own generator: the initial file of 2026 from the plan and budget,
// valid against the register's schema.
TEST_F(TelaInicial, CadastroInicialComOGeradorDoCadastro) {
    Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, NOME, OBJETIVO, JUSTIF) VALUES "
            "(1, 0, '0001', 'A', 'F', 'Administração', 'Manter os serviços', 'Serviços contínuos')");
    Executa("UPDATE DESORC SET PROGRAMA = '0001', FK_TABPROGRAMA = 1 WHERE PK_DESORC = 1");
    const TOpcoesGerador opcoes{"http://tribunal.test", &relogio};
    fabrica.Cadastro = [opcoes](db::Connection& c, int db, TEventosPlanejamento e)
        -> std::unique_ptr<IGeradorCadastroPlanejamento> {
        return std::make_unique<TGeradorCadastro>(c, db, std::move(e), opcoes);
    };
    Gera(0, -1, {kCadastros});
    const std::string nome = "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML";
    ASSERT_EQ(Arquivos(), (std::vector<std::string>{nome}));
    std::ifstream in(pasta / nome, std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("<gen:TipoDocumento>PLAN-CADASTRO</gen:TipoDocumento>"), std::string::npos);
    EXPECT_NE(texto.find("<gen:CicloOrcamento>6</gen:CicloOrcamento>"), std::string::npos);
    EXPECT_NE(texto.find("<NumeroPrograma>0001</NumeroPrograma>"), std::string::npos);
    EXPECT_EQ(texto.find("CadastroIndicadores"), std::string::npos);
    auto esquema = xml::EsquemaXML::Carregar(fs::path(QVOR_TESTS_DIR) / "planning" / "fixtures" / "esquemas",
                                             "pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO.XSD");
    for (const auto& a : esquema.ValidarArquivo(pasta / nome)) ADD_FAILURE() << a.linha << ": " << a.mensagem;
}

// The PPA step with the program's PPA generator: the initial file of 2026, its root and schema location,
// and the plan's first year left empty when the plan cycle table has no row.
TEST_F(TelaInicial, PpaInicialComOGeradorDoPrograma) {
    fabrica.PPAInicial = FabricaGeradoresPrograma(TOpcoesGerador{"http://tribunal.test", &relogio}).PPAInicial;
    Gera(0, -1, {kPPA});
    ASSERT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_PPA_INICIAL_2026_A.XML"}));
    std::ifstream in(pasta / "MURAVE_PPA_INICIAL_2026_A.XML", std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::erase(texto, '\r');
    EXPECT_NE(texto.find("<PPAInicial "), std::string::npos) << texto;
    EXPECT_NE(texto.find("../pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(texto.find("<gen:TipoDocumento>PLAN-PPA-INICIAL</gen:TipoDocumento>"), std::string::npos);
    EXPECT_NE(texto.find("<gen:AnoInicioPPA/>"), std::string::npos) << texto;
}

// The LDO step with the program's LDO generator: the initial file of 2026; a fiscal year outside the plan
// ends the LDO at its summary step: the data-problem icon on its row, the critical-error box, no file.
TEST_F(TelaInicial, LdoInicialComOGeradorDoProgramaEAnoForaDoPlano) {
    fabrica.LDOInicial = FabricaGeradoresPrograma(TOpcoesGerador{"http://tribunal.test", &relogio}).LDOInicial;
    Gera(0, -1, {kLDO});
    ASSERT_EQ(Arquivos(), (std::vector<std::string>{"MURAVE_LDO_INICIAL_2026_A.XML"}));
    std::ifstream in(pasta / "MURAVE_LDO_INICIAL_2026_A.XML", std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("../pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(texto.find("<gen:TipoDocumento>PLAN-LDO-INICIAL</gen:TipoDocumento>"), std::string::npos);
    auto critico = [](const std::vector<std::string>& t, const std::string& inicio) {
        return std::any_of(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(inicio, 0) == 0; });
    };
    EXPECT_FALSE(critico(Textos(), "Erro crítico: "));

    tela.reset();
    Executa("UPDATE CADCLI SET MEXER = '2030'");
    dm = std::make_unique<datamodules::TDM>();
    const auto pasta2030 = inst->Root() / "xml2030";
    fs::create_directories(pasta2030);
    std::ofstream(ini) << "[1]\nDIR2030=" << (pasta2030 / "").string() << "\nSIAFI_CODIGO=" << std::string(29, 'x')
                       << "3550\n";
    Gera(0, -1, {kLDO});
    EXPECT_TRUE(fs::is_empty(pasta2030));
    EXPECT_TRUE(critico(Textos(), "Erro crítico: O exercício 2030 está fora do plano plurianual"));
    int linha = -1;
    for (int k = 0; k < tela->lstArqs()->topLevelItemCount(); ++k)
        if (tela->lstArqs()->topLevelItem(k)->text(0) == "MURAVE_LDO_INICIAL_2030_A.XML") linha = k;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(tela->IconeLinha(linha), kEstadoProblemaDados);
}

// The 2019 goals register with the run values of the screen's last run: refused without goals; with goals,
// the programs of the package's date window, their goals and targets, and the plan cycle.
TEST_F(TelaInicial, CadastroODSComAsMetasDosProgramas) {
    Gera(0, -1, {kCadastros});  // leaves the run values
    const std::string nome = "MURAVE_CADASTRO_PLANEJAMENTO_ODS_2026.XML";
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Nao);
    tela->CADASTRO_PLANEJAMENTO_ODS();
    ASSERT_EQ(Textos().size(), 2u);
    EXPECT_EQ(Textos()[0], "Não foi definida nenhuma ODS, se continuar o arquivo será gerado sem informações de ODS!!!"
                           "\rDeseja continuar a gerar o arquivo sem informação de ODS?");
    EXPECT_EQ(Textos()[1], "Para relacionar a ODS aos programas entre no Módulo PPA, clique no menu PPA > 03 - "
                           "Programas, em seguida clique no botão \"Objetivos de Desenvolvimento Sustentável\" e efetue "
                           "o relacionamento");
    EXPECT_TRUE(tela->Memo1()->toPlainText().endsWith(QStringLiteral("Arquivo não Gerado")));
    EXPECT_FALSE(fs::exists(pasta / nome));

    // the plan of 2021; the programs' packages dated 15.04, 15.05, 02.01 and 01.01 of the fiscal year
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, ANOINI, MODULO, TIPO_LANC) VALUES (1, 0, 2021, 'PPA', 'NV')");
    const char* datas[] = {"2026-04-15", "2026-05-15", "2026-01-02", "2026-01-01"};
    for (int k = 0; k < 4; ++k) {
        Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, MODULO, TIPO_LANC, DTINIALT) VALUES (" +
                std::to_string(10 + k) + ", 0, 'PPA', 'AL', '" + datas[k] + "')");
        Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (" + std::to_string(k + 1) + ", 0, '000" +
                std::to_string(k + 1) + "')");
        Executa("INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, CODPROG, PROGRAMA, FK_TABPROGRAMA, FK_PPA_CADASTRO, "
                "TIPO_LANC) VALUES (" + std::to_string(k + 1) + ", 0, " + std::to_string(100 + k) + ", '000" +
                std::to_string(k + 1) + "', " + std::to_string(k + 1) + ", " + std::to_string(10 + k) + ", 'IN')");
    }
    // program 1: goal 3 with two targets and goal 4 without targets; program 2 none
    Executa("INSERT INTO PPA_PROGODS (PK_PPA_PROGODS, DB, CODPROG, CODODS, CODMETAODS) VALUES (1, 0, 100, '3', '3.1')");
    Executa("INSERT INTO PPA_PROGODS (PK_PPA_PROGODS, DB, CODPROG, CODODS, CODMETAODS) VALUES (2, 0, 100, '3', '3.2')");
    Executa("INSERT INTO PPA_PROGODS (PK_PPA_PROGODS, DB, CODPROG, CODODS, CODMETAODS) VALUES (3, 0, 100, '4', NULL)");
    auto esquema = xml::EsquemaXML::Carregar(fs::path(QVOR_TESTS_DIR) / "planning" / "fixtures" / "esquemas",
                                             "pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS.XSD");
    auto roda = [&](int tipo, int periodo) {
        tela->COMBOTIPO()->setCurrentIndex(tipo);
        tela->RzMes()->setCurrentIndex(periodo);
        fs::remove(pasta / nome);
        dialogos.Limpa();
        tela->CADASTRO_PLANEJAMENTO_ODS();
        EXPECT_TRUE(Textos().empty());
        for (const auto& a : esquema.ValidarArquivo(pasta / nome)) ADD_FAILURE() << a.linha << ": " << a.mensagem;
        std::ifstream in(pasta / nome, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto programas = [](const std::string& texto) {
        std::string r;
        for (int k = 1; k <= 4; ++k)
            if (texto.find("<NumeroPrograma>" + std::to_string(k) + "</NumeroPrograma>") != std::string::npos)
                r += std::to_string(k);
        return r;
    };
    const struct {
        int tipo, periodo;
        const char* programas;
    } janelas[] = {{0, -1, "34"}, {1, 0, "13"}, {1, 1, "12"}, {1, 2, "2"}};
    for (const auto& j : janelas) EXPECT_EQ(programas(roda(j.tipo, j.periodo)), j.programas) << j.tipo << j.periodo;

    const std::string texto = roda(1, 0);
    EXPECT_NE(texto.find("MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.XSD"), std::string::npos);
    EXPECT_NE(texto.find("<gen:CicloOrcamento>4</gen:CicloOrcamento>"), std::string::npos);
    EXPECT_NE(texto.find("<NaoAtreladoODS/>"), std::string::npos);  // program 3
    const auto golden = fs::path(QVOR_TESTS_DIR) / "planning" / "fixtures" / "golden" / nome;
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) fs::copy_file(pasta / nome, golden, fs::copy_options::overwrite_existing);
    std::ifstream g(golden, std::ios::binary);
    EXPECT_EQ(texto, std::string((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>()));

    // the cycle table's edges: 2006 opens the first cycle, 2025 closes the fifth, a year outside writes none
    const struct {
        int anoInicio;
        const char* ciclo;  // nullptr: no element
    } ciclos[] = {{2005, nullptr}, {2006, "1"}, {2009, "1"}, {2010, "2"}, {2025, "5"}, {2026, nullptr}};
    for (const auto& c : ciclos) {
        Executa("UPDATE PPA_CADASTRO SET ANOINI = " + std::to_string(c.anoInicio) + " WHERE PK_PPA_CADASTRO = 1");
        const std::string t = roda(1, 0);
        if (c.ciclo)
            EXPECT_NE(t.find(std::string("<gen:CicloOrcamento>") + c.ciclo + "</gen:CicloOrcamento>"), std::string::npos)
                << c.anoInicio;
        else
            EXPECT_EQ(t.find("CicloOrcamento"), std::string::npos) << c.anoInicio;
    }

    // the windows' bounds, each day inside and the day after outside
    const struct {
        const char* datas[4];
        const char* programas[4];  // initial package, first, second and third periods
    } limites[] = {
        {{"2026-04-01", "2026-04-30", "2026-05-01", "2026-08-31"}, {"", "12", "1234", "34"}},
        {{"2026-12-31", "2026-09-01", "2026-01-03", "2027-01-01"}, {"", "3", "", "12"}},
    };
    for (const auto& l : limites) {
        for (int k = 0; k < 4; ++k)
            Executa(std::string("UPDATE PPA_CADASTRO SET DTINIALT = '") + l.datas[k] + "' WHERE PK_PPA_CADASTRO = " +
                    std::to_string(10 + k));
        EXPECT_EQ(programas(roda(0, -1)), l.programas[0]) << l.datas[0];
        for (int periodo = 0; periodo < 3; ++periodo)
            EXPECT_EQ(programas(roda(1, periodo)), l.programas[periodo + 1]) << l.datas[0] << " " << periodo;
    }

    // a client record's fiscal year that is no year: the window's dates fail to convert and no file is written,
    // for the initial package and for a period
    Executa("UPDATE CADCLI SET MEXER = '20X6'");
    for (const auto& j : {std::pair{0, -1}, std::pair{1, 1}}) {
        tela->COMBOTIPO()->setCurrentIndex(j.first);
        tela->RzMes()->setCurrentIndex(j.second);
        fs::remove(pasta / nome);
        EXPECT_THROW(tela->CADASTRO_PLANEJAMENTO_ODS(), db::FbError) << j.first;
        EXPECT_FALSE(fs::exists(pasta / nome)) << j.first;
    }
    // a run that read that year leaves it as the screen's fiscal year: the descriptor's year is no whole number,
    // and the register without a date window is not written either
    Gera(0, -1, {kCadastros});
    tela->COMBOTIPO()->setCurrentIndex(1);
    tela->RzMes()->setCurrentIndex(-1);
    dialogos.Limpa();
    EXPECT_THROW(tela->CADASTRO_PLANEJAMENTO_ODS(), os::ErroConversao);
    EXPECT_FALSE(fs::exists(pasta / "MURAVE_CADASTRO_PLANEJAMENTO_ODS_20X6.XML"));
}

}  // namespace
