// The planning register generator on a temporary installation: the initial form against the register's
// schema and its golden file, the law look-ups and their findings, the programs' indicators and goals, the
// duplicated action, the four-monthly period's laws, decrees, programs and new indicators, the re-send form,
// an exception in the action step; and, without a database, the text cleaning, the cycle and the period.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "planning/FabricaGeradores.h"
#include "planning/GeradorCadastro.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/ConsultaTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
constexpr const char* kBase = "http://tribunal.test";

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 3 / 9}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 3 / 9; }
};

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The saved text without the indentation between elements.
std::string Compacta(const std::string& texto) { return std::regex_replace(texto, std::regex(">\\s+<"), "><"); }

std::string Junta(const TLinhasXML& linhas) {
    std::string r;
    for (const auto& l : linhas) r += l + "\n";
    return r;
}

// ---- without a database ----

TEST(CadastroTexto, LimpezaETextoLimitado) {
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    const Caso casos[] = {
        {"Saúde & Bem-estar", "Saúde E Bem-estar"},
        {"a<b>c", "a b c"},
        {"Educação \xE2\x80\x93 Básica", "Educação - Básica"},   // en dash
        {"Lingüiça Ëë", "Linguiça Ee"},                          // the diaeresis dropped, the cedilla kept
        {"MÜLLER Ä", "MÜLLER A"},                               // capital U with diaeresis kept
        {"  \t texto \r\n ", "texto"},                          // ends trimmed
        {"Nº 1º ªo°", "Nº 1º ªo°"},
        {"x\xE2\x82\xACy", "x y"},                              // the euro sign is above U+00FF
        {"a\xE2\x80\xA1" "b", "acb"},                           // double dagger
        {"*?!@#\"^~", ""},
        {"a\x01" "b", "a b"},
        {"a\x7F" "b", "a\x7F" "b"},
        {"*a b&", "a bE"},                                       // marks become blanks, then trimmed
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(LimpaTextoCadastro(c.entrada), c.saida) << c.entrada;
    const std::string nome120 = std::string(99, 'N') + "&" + std::string(20, 'Z');
    EXPECT_EQ(TextoLimitadoCadastro(nome120, 100), std::string(99, 'N') + "E");
    EXPECT_EQ(TextoLimitadoCadastro("Ação" + std::string(10, 'x'), 4), "Ação");  // characters, not bytes
    EXPECT_EQ(TextoLimitadoCadastro("abc   def", 5), "abc");                       // cut, then trimmed
    EXPECT_EQ(TextoLimitadoCadastro("\"<ab>\" x", 5), "ab");                       // the marks blank, trimmed
    EXPECT_EQ(TextoLimitadoCadastro("ab", 0), "");
}

TEST(CadastroTexto, CicloEPeriodo) {
    const std::pair<int, const char*> ciclos[] = {{2005, "-1"}, {2006, "1"}, {2021, "4"}, {2026, "6"},
                                                  {2029, "6"},  {2030, "7"}, {2033, "7"}, {2034, "-1"}};
    for (auto [ano, ciclo] : ciclos) EXPECT_EQ(CicloCadastroPlanejamento(ano), ciclo) << ano;
    const struct {
        int q;
        const char *ini, *fim;
    } periodos[] = {{1, "2026-01-01", "2026-04-30"}, {2, "2026-05-01", "2026-08-31"}, {3, "2026-09-01", "2026-12-31"},
                    {0, "2026-01-01", "2026-12-31"}, {4, "2026-01-01", "2026-12-31"}};
    for (const auto& p : periodos) {
        auto r = PeriodoCadastro(2026, p.q);
        EXPECT_EQ(db::FormatDateISO(r.inicio), p.ini) << p.q;
        EXPECT_EQ(db::FormatDateISO(r.fim), p.fim) << p.q;
    }
}

// ---- on a temporary installation ----

const char* const kFixturaBase[] = {
    // the laws: PPA approved, LDO with a date of effect in 1999, LOA without publication date
    "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTPUB, DTVIG, FASE, NOME) VALUES "
    "(1, 0, '100', 'PPA', '2025-06-10', '2025-06-12', '2026-01-01', 'Aprovada', 'PPA 2026-2029')",
    "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTPUB, DTVIG, FASE, NOME) VALUES "
    "(2, 0, '101', 'LDO', '2025-07-01', '2025-07-02', '1999-12-31', 'APROVADA', 'LDO 2026')",
    "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTPUB, DTVIG, FASE, NOME) VALUES "
    "(9, 1, '900', 'PPA', '2025-06-10', '2025-06-12', '2026-01-01', 'EM ANALISE', 'outra partição')",
    "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, DTPUBLICACAO, DTVIGENCIA) VALUES "
    "(1, 0, '102', '2025-11-30', NULL, '2026-01-01')",
    // two programs: 0001 of the plan (indicator, goal with two targets), 0002 of the budget only
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, NOME, OBJETIVO, JUSTIF) VALUES "
    "(1, 0, '0001', 'A', 'F', 'Saúde & Bem-estar <Municipal> ', "
    "'Ampliar o atendimento – básico', 'Demanda crescente')",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, NOME, OBJETIVO, JUSTIF) VALUES "
    "(2, 0, '0002', 'X', 'G', 'Gestão Administrativa', 'Manter a máquina pública', 'Curt')",
    "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
    "FK_TABPROGRAMA, PROGRAMA, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, "
    "ANO1_FINAL) VALUES (1, 'I', '', 0, 'S', 1, '0001', 11, '1001', '1', 'Construção de UBS', 'UBS construída', "
    "'Unidade', 100)",
    // one action of the plan with two products: written twice, reported once
    "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
    "FK_TABPROGRAMA, PROGRAMA, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, "
    "ANO1_FINAL) VALUES (2, 'I', '', 0, 'S', 1, '0001', 12, '2002', '2', 'Atenção básica', 'Consultas', "
    "'Consulta', 50)",
    "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
    "FK_TABPROGRAMA, PROGRAMA, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, "
    "ANO2_FINAL) VALUES (3, 'I', '', 0, 'S', 1, '0001', 12, '2002', '2', 'Atenção básica', 'Exames', "
    "'Exame', 10)",
    // a plan row of the other partition
    "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
    "FK_TABPROGRAMA, PROGRAMA, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, ANO1_FINAL) VALUES "
    "(4, 'I', '', 1, 'S', 1, '0009', '9009', '2', 'Outra', 10)",
    "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
    "NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME) VALUES (1, 'I', '', 0, '0001', 5, 'Taxa de cobertura', 'Percentual')",
    // the budget: program 0002's action 2001 reaches its indicator and unit through the plan action
    "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, TIPO, NOME) VALUES (5, '2001', '2', 'Manutenção da Secretaria')",
    "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (1, 5)",
    "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DESCRICAO) VALUES (3, 'Percentual')",
    "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES "
    "(7, 'Serviços mantidos', 3)",
    "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, FK_TABPROJATIV, FK_PLA_PPACADINDICADOR) VALUES (1, 0, 5, 7)",
    "INSERT INTO DESORC (PK_DESORC, DB, PROGRAMA, FK_TABPROGRAMA, PROJATIV, FK_TABACAO) VALUES (10, 0, '0002', 2, "
    "'2001', 1)",
    // program 0001's goal 3 with the targets 3.1 and 3.2
    "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 0, 1)",
    "INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS) VALUES (1, '3')",
    "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (1, 1, '3.1')",
    "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (2, 1, '3.2')",
    "INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, FK_PLA_PPAPROG, FK_META_ODS) VALUES (1, 0, 1, 1)",
    "INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, FK_PLA_PPAPROG, FK_META_ODS) VALUES (2, 0, 1, 2)",
};

class GeradorCadastroTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { esquema_ = new xml::EsquemaXML(xml::EsquemaXML::Carregar(
                                       kFixtures / "esquemas", "pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO.XSD")); }
    static void TearDownTestSuite() {
        delete esquema_;
        esquema_ = nullptr;
    }
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        for (const auto* sql : kFixturaBase) Executa(sql);
        pasta = std::filesystem::temp_directory_path() / ("qvor-cadastro-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override {
        inst.reset();
        std::filesystem::remove_all(pasta);
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }

    static constexpr const char* kMetas =
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME) VALUES ";
    // Program 0001 in the plan on 30 April and on 31 August, with its indicator 5 on both dates.
    void ProgramaComOIndicador5() {
        const std::string acoes =
            "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
            "FK_TABPROGRAMA, PROGRAMA, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, ANO1_FINAL) "
            "VALUES ";
        Executa(acoes + "(22, 'A', '30.04.2026', 0, 'S', 1, '0001', '1001', '1', 'Construção de UBS', 'UBS', 'Unidade', 100)");
        Executa(acoes + "(23, 'A', '31.08.2026', 0, 'S', 1, '0001', '1001', '1', 'Construção de UBS', 'UBS', 'Unidade', 100)");
        Executa(std::string(kMetas) + "(21, 'A', '30.04.2026', 0, '0001', 5, 'Taxa de cobertura', 'Percentual')");
        Executa(std::string(kMetas) + "(22, 'A', '31.08.2026', 0, '0001', 5, 'Taxa de cobertura', 'Percentual')");
    }

    TEventosCadastro Eventos() {
        TEventosCadastro e;
        e.OnInicioEtapa = [this](const std::string& etapa, int n) { chamadas.push_back("inicio " + etapa + " " + std::to_string(n)); };
        e.OnProgresso = [this](int p, const std::string& d, int s) {
            chamadas.push_back("progresso " + std::to_string(p) + " " + d + " " + std::to_string(s));
        };
        e.OnFimEtapa = [this] { chamadas.push_back("fim"); };
        e.OnErro = [this](const std::string& m, int s) {
            erros.push_back(m + " [" + std::to_string(s) + "]");
            chamadas.push_back("erro " + m);
        };
        return e;
    }
    std::string Gera(TTipoGeracaoCadastro tipo, int quadrimestre, int ano = 2026, const std::string& nome = "") {
        chamadas.clear();
        erros.clear();
        TGeradorCadastro g(inst->Fiscal(), 0, Eventos(), TOpcoesGerador{kBase, &relogio});
        const auto* linhas = g.GerarArquivo(ano, 101, "3550", tipo, quadrimestre);
        EXPECT_NE(linhas, nullptr);
        if (!linhas) return {};
        const auto arquivo = pasta / (nome.empty() ? "cadastro.xml" : nome);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, arquivo, "", o);
        for (const auto& a : esquema_->ValidarArquivo(arquivo))
            ADD_FAILURE() << arquivo.filename() << ": " << a.linha << ": " << a.mensagem;
        return Compacta(Le(arquivo));
    }
    bool TemErro(const std::string& m) const { return std::find(erros.begin(), erros.end(), m) != erros.end(); }
    static std::size_t Conta(const std::string& texto, const std::string& parte) {
        std::size_t n = 0;
        for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
        return n;
    }

    static xml::EsquemaXML* esquema_;
    std::unique_ptr<test::TestInstallation> inst;
    RelogioFixo relogio;
    std::filesystem::path pasta;
    std::vector<std::string> chamadas, erros;
};
xml::EsquemaXML* GeradorCadastroTeste::esquema_ = nullptr;

TEST_F(GeradorCadastroTeste, InicialValidaEIgualAoArquivoDeReferencia) {
    const std::string nome = "MURAVE_CADASTRO_PLANEJAMENTO_INICIAL_2026.XML";
    const std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0, 2026, nome);
    const auto referencia = kFixtures / "golden" / nome;
    if (std::getenv("QVOR_ATUALIZA_GOLDEN"))
        std::filesystem::copy_file(pasta / nome, referencia, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Le(pasta / nome), Le(referencia));
    EXPECT_NE(texto.find("<gen:TipoDocumento>PLAN-CADASTRO</gen:TipoDocumento>"), std::string::npos);
    EXPECT_NE(texto.find("<gen:CicloOrcamento>6</gen:CicloOrcamento>"), std::string::npos);
    EXPECT_NE(texto.find("MURAVE_CADASTRO_PLANEJAMENTO_2026_A.XSD"), std::string::npos);
    EXPECT_EQ(texto.find("CadastroIndicadores"), std::string::npos);
    // the initial form has no indicator step at all
    for (const auto& c : chamadas) EXPECT_EQ(c.rfind("inicio Cadastro Indicadores", 0), std::string::npos) << c;
    EXPECT_EQ(texto.find("0009"), std::string::npos);  // the other partition
    EXPECT_EQ(Conta(texto, "<LeisDecretos>"), 3u);
    // goal 3 with two targets: two Ods of one code, one CodigoMeta each; the budget program has none
    EXPECT_EQ(Conta(texto, "<CodigoODS>3</CodigoODS>"), 2u);
    EXPECT_EQ(Conta(texto, "<CodigoMeta>"), 2u);
    EXPECT_EQ(Conta(texto, "<NaoAtreladoODS/>"), 1u);
    EXPECT_NE(texto.find("<CodigoIndicador>-1</CodigoIndicador>"), std::string::npos);
    EXPECT_EQ(Conta(texto, "<gen:NumeroAcao>2002</gen:NumeroAcao>"), 2u);

    const std::vector<std::string> esperados = {
        "ERRO CRÍTICO: Data de Vigência inválida na lei 101/2025 (LDO) [0]",
        std::string(kSeparadorAchado) + " [0]",
        "ERRO CRÍTICO: Data de Publicação da Lei 102/2025 (LOA) não pode ser vazia [0]",
        std::string(kSeparadorAchado) + " [0]",
        "Justificativa do Programa 0002 muito curta (min 5 chars). [0]",
        "Tipo do Programa 0002 não informado. [0]",
        "AVISO: Programa 0002 sem indicador cadastrado. [0]",
        "Alerta Indicativo: Programa 0002 não possui ODS informada [4]",
        std::string(kSeparadorAchado) + " [4]",
        "Cadastro da Ação 2002 esta duplicado. \rVerifique se há indicador(produto) ou unidade de medida "
        "diferentes para a mesma ação no PPA. [0]",
    };
    for (const auto& m : esperados) EXPECT_TRUE(TemErro(m)) << m;
    EXPECT_EQ(Conta(Junta(erros), "esta duplicado"), 1u);
    EXPECT_EQ(chamadas.back(), "fim");
}

// The budget program 0002 whose indicator row and plan program carry the code with a trailing blank: the
// database takes '0002 ' for '0002', so the program gets its indicator and goal, no placeholder and no alert.
TEST_F(GeradorCadastroTeste, CodigoDoProgramaComBrancoFinalAchaIndicadorEObjetivo) {
    Executa("UPDATE TABPROGRAMA SET PROGRAMA = '0002 ' WHERE PK_TABPROGRAMA = 2");
    Executa(std::string(kMetas) + "(30, 'I', '', 0, '0002 ', 8, 'Processos concluidos', 'Unidade')");
    Executa("INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (2, 0, 2)");
    Executa("INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS) VALUES (2, '16')");
    Executa("INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (3, 2, '16.6')");
    Executa("INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, FK_PLA_PPAPROG, FK_META_ODS) VALUES (3, 0, 2, 3)");
    const std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0);
    EXPECT_FALSE(TemErro("AVISO: Programa 0002 sem indicador cadastrado. [0]"));
    EXPECT_FALSE(TemErro("Alerta Indicativo: Programa 0002 não possui ODS informada [4]"));
    EXPECT_EQ(texto.find("<CodigoIndicador>-1</CodigoIndicador>"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("<NaoAtreladoODS/>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<Indicador><CodigoIndicador>8</CodigoIndicador><NomeIndicador>Processos concluidos"
                         "</NomeIndicador><UnidadeMedida>Unidade</UnidadeMedida></Indicador><Ods><CodigoODS>16"
                         "</CodigoODS><Metas><CodigoMeta>16.6</CodigoMeta></Metas></Ods>"),
              std::string::npos)
        << texto;
}

// The program's type code: "1" for type A, "2" for type P, empty for any other type or none.
TEST_F(GeradorCadastroTeste, TipoDoProgramaPorTipoCadastrado) {
    const struct {
        const char* tipo;
        const char* escrito;
    } casos[] = {{"'P'", "<TipoPrograma>2</TipoPrograma>"}, {"'A'", "<TipoPrograma>1</TipoPrograma>"},
                 {"'X'", "<TipoPrograma/>"}, {"NULL", "<TipoPrograma/>"}};
    for (const auto& c : casos) {
        Executa(std::string("UPDATE TABPROGRAMA SET TIPO = ") + c.tipo + " WHERE PK_TABPROGRAMA = 2");
        const std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0);
        EXPECT_NE(texto.find(std::string("<NumeroPrograma>0002</NumeroPrograma>") + c.escrito), std::string::npos)
            << c.tipo << "\n" << texto;
    }
}

// The root and the descriptor of other fiscal years: the year in the schema's name and the year's cycle.
TEST_F(GeradorCadastroTeste, CabecalhoDeOutrosExercicios) {
    const struct {
        int ano;
        const char* ciclo;
    } casos[] = {{2005, "-1"}, {2027, "6"}, {2030, "7"}, {2034, "-1"}};
    for (const auto& c : casos) {
        const std::string ano = std::to_string(c.ano);
        const std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0, c.ano);
        EXPECT_NE(texto.find(std::string("<CadastroPlanejamento xmlns=\"") + kBase + "/murave/xml/planejamento\" "
                             "xmlns:aux=\"" + kBase + "/murave/xml/auxiliar\" xmlns:gen=\"" + kBase +
                             "/murave/xml/generico\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:schemaLocation=\"" + kBase + "/murave/xml/planejamento ../pecasplanejamento/"
                             "MURAVE_CADASTRO_PLANEJAMENTO_" + ano + "_A.XSD\"><Descritor><gen:AnoExercicio>" + ano +
                             "</gen:AnoExercicio><gen:TipoDocumento>PLAN-CADASTRO</gen:TipoDocumento><gen:Entidade>101"
                             "</gen:Entidade><gen:Municipio>3550</gen:Municipio><gen:DataCriacaoXML>2026-03-09"
                             "</gen:DataCriacaoXML><gen:CicloOrcamento>" + c.ciclo + "</gen:CicloOrcamento></Descritor>"),
                  std::string::npos)
            << texto.substr(0, 1200);
    }
}

TEST_F(GeradorCadastroTeste, LeisAusenteNaoAprovadaESemPublicacao) {
    Executa("DELETE FROM AUTORCAM WHERE PK_AUTORCAM = 1");
    std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0);
    EXPECT_TRUE(TemErro("Lei da PPA não encontrada. [0]"));
    EXPECT_EQ(Conta(texto, "<LeisDecretos>"), 2u);  // the LDO and LOA look-ups still ran

    Executa("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, FASE) VALUES (3, 0, '55', 'PPA', '2025-01-01', "
            "'EM TRAMITE')");
    texto = Gera(TTipoGeracaoCadastro::tgInicial, 0);
    auto p = std::find(erros.begin(), erros.end(), "ERRO CRÍTICO: Lei da PPA Inicial não esta aprovada!!! [0]");
    ASSERT_NE(p, erros.end());
    ASSERT_LE(p + 3, erros.end());
    EXPECT_EQ(p[1], "Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei [0]");
    EXPECT_EQ(p[2], std::string(kSeparadorAchado) + " [0]");
    EXPECT_NE(texto.find("<LeisDecretos><Legislacao Tipo=\"\"><aux:Numero/><aux:DataPublicacao/><aux:DataVigencia/>"
                         "</Legislacao><Descricao/></LeisDecretos>"),
              std::string::npos)
        << texto;
    EXPECT_NE(std::find(chamadas.begin(), chamadas.end(), "progresso 1  0"), chamadas.end());
}

// A law without its own number (null or blank) is no "/2025": the placeholder and the critical error.
TEST_F(GeradorCadastroTeste, LeiSemNumeroProprioDaOMarcadorEOErro) {
    Executa("UPDATE AUTORCAM SET LEI = NULL WHERE PK_AUTORCAM = 1");
    Executa("UPDATE PARAMORC SET LEI = '  ' WHERE PK_PARAMORC = 1");
    const std::string texto = Gera(TTipoGeracaoCadastro::tgInicial, 0);
    EXPECT_TRUE(TemErro("ERRO CRÍTICO: Número da Lei PPA não pode ser vazia!!! [0]"));
    EXPECT_TRUE(TemErro("ERRO CRÍTICO: Número da Lei LOA não pode ser vazia!!! [0]"));
    EXPECT_EQ(texto.find("<aux:Numero>/2025</aux:Numero>"), std::string::npos) << texto;
    EXPECT_EQ(Conta(texto, "<LeisDecretos><Legislacao Tipo=\"\"><aux:Numero/><aux:DataPublicacao/>"
                           "<aux:DataVigencia/></Legislacao><Descricao/></LeisDecretos>"),
              2u)
        << texto;
    EXPECT_NE(texto.find("<aux:Numero>101/2025</aux:Numero>"), std::string::npos);  // the LDO keeps its number
}

TEST_F(GeradorCadastroTeste, QuadrimestralLeiAntesDoDecretoEProgramasNovos) {
    // period 2 of 2026: a decree of 10 June under the new law 200; the law 201 changed the plan in July
    Executa("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTPUB, DTVIG, FASE, NOME) VALUES "
            "(20, 0, '200', 'LEI', '2026-05-20', '2026-05-21', '2026-05-21', 'APROVADA', 'Crédito especial')");
    Executa("INSERT INTO CADDECRETO (PK_CADDECRETO, DB, FK_AUTORCAM, LEI, DTLEI, DECRETONUM, DTLAN, DATAPUB, HISTORICO) "
            "VALUES (1, 0, 20, '200', '2026-05-20', '15', '2026-06-10', '2026-06-11', 'Abre crédito especial')");
    // program 0003 new in the plan's updated list of 31 August; program 0004 new too but with a budget sheet
    // of non-zero initial appropriation
    Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, NOME, OBJETIVO, JUSTIF) VALUES "
            "(3, 0, '0003', 'P', 'F', 'Novo programa', 'Objetivo novo', 'Justificativa nova')");
    Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO, CLASSIF, NOME, OBJETIVO, JUSTIF) VALUES "
            "(4, 0, '0004', 'P', 'F', 'Com dotação', 'Objetivo', 'Justificativa')");
    const char* acoes = "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                        "PPA, FK_TABPROGRAMA, PROGRAMA, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, "
                        "UNIMEDIDA_NOME, ANO1_FINAL) VALUES ";
    Executa(std::string(acoes) + "(20, 'A', '31.08.2026', 0, 'S', 3, '0003', '3001', '1', 'Nova ação', 'Produto novo', 'Unidade', 5)");
    Executa(std::string(acoes) + "(21, 'A', '31.08.2026', 0, 'S', 4, '0004', '4001', '1', 'Ação dotada', 'Produto', 'Unidade', 5)");
    // program 0001 as it stood on 30 April and on 31 August
    Executa(std::string(acoes) + "(22, 'A', '30.04.2026', 0, 'S', 1, '0001', '1001', '1', 'Construção de UBS', 'UBS', 'Unidade', 100)");
    Executa(std::string(acoes) + "(23, 'A', '31.08.2026', 0, 'S', 1, '0001', '1001', '1', 'Construção de UBS', 'UBS', 'Unidade', 100)");
    Executa("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, PROGRAMA, FK_TABPROGRAMA, EXTRA, DOTAC) VALUES (1, 0, 40, '0004', 4, 'N', 1000)");
    const char* metas = "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                        "PROGRAMA, NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME) VALUES ";
    // on 31 August program 0001 has its old indicator 5, the new 6, and 7 that program 0002 had before
    Executa(std::string(metas) + "(20, 'A', '30.04.2026', 0, '0002', 7, 'Antigo', 'Unidade')");
    Executa(std::string(metas) + "(21, 'A', '30.04.2026', 0, '0001', 5, 'Taxa de cobertura', 'Percentual')");
    Executa(std::string(metas) + "(22, 'A', '31.08.2026', 0, '0001', 5, 'Taxa de cobertura', 'Percentual')");
    Executa(std::string(metas) + "(23, 'A', '31.08.2026', 0, '0001', 6, 'Novo indicador', 'Unidade')");
    Executa(std::string(metas) + "(24, 'A', '31.08.2026', 0, '0001', 7, 'Antigo', 'Unidade')");
    Executa(std::string(metas) + "(25, 'A', '31.08.2026', 0, '0003', 8, 'Do programa novo', 'Unidade')");

    const std::string texto = Gera(TTipoGeracaoCadastro::tgQuadrimestral, 2, 2026, "quad.xml");
    const auto lei = texto.find("<Legislacao Tipo=\"03\"><aux:Numero>200/2026</aux:Numero>");
    const auto decreto = texto.find("<Legislacao Tipo=\"06\"><aux:Numero>15/2026</aux:Numero>");
    ASSERT_NE(lei, std::string::npos) << texto;
    ASSERT_NE(decreto, std::string::npos) << texto;
    EXPECT_LT(lei, decreto);
    EXPECT_EQ(Conta(texto, "<LeisDecretos>"), 2u);
    EXPECT_NE(texto.find("<NumeroPrograma>0003</NumeroPrograma>"), std::string::npos);
    EXPECT_EQ(texto.find("<NumeroPrograma>0004</NumeroPrograma>"), std::string::npos);  // non-zero appropriation
    // 0003 is written as Programa and gets no CadastroIndicadores; 0001 gets only its indicator 6
    EXPECT_EQ(Conta(texto, "<CadastroIndicadores>"), 1u) << texto;
    EXPECT_NE(texto.find("<CadastroIndicadores><NumeroPrograma>0001</NumeroPrograma><Indicador><CodigoIndicador>6"
                         "</CodigoIndicador>"),
              std::string::npos)
        << texto;
    EXPECT_EQ(Conta(texto, "<CodigoIndicador>7</CodigoIndicador>"), 0u);
    EXPECT_NE(std::find(chamadas.begin(), chamadas.end(), "inicio Cadastro Indicadores 1"), chamadas.end());
}

TEST_F(GeradorCadastroTeste, ReenvioSemMarcasSoDescritorESemMensagemDeDuplicado) {
    std::string texto = Gera(TTipoGeracaoCadastro::tgReenvio, 0);
    EXPECT_EQ(texto.find("<LeisDecretos>"), std::string::npos);
    EXPECT_EQ(texto.find("<Programa>"), std::string::npos);
    EXPECT_EQ(texto.find("<Acao>"), std::string::npos);
    EXPECT_NE(std::find(chamadas.begin(), chamadas.end(), "inicio Legislação - Reenvio 0"), chamadas.end());
    EXPECT_NE(std::find(chamadas.begin(), chamadas.end(), "inicio Cadastro Indicadores 0"), chamadas.end());

    // marked: the law, program 0001 and its duplicated action on the updated list of 31 December
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO, REENVIO) "
            "VALUES (1, 0, '77', 2026, '03 - Lei', '2026-02-01', '2026-02-02', 'Altera o PPA', 'S')");
    Executa("UPDATE TABPROGRAMA SET REENVIO = 'S' WHERE PK_TABPROGRAMA = 1");
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, TIPO, NOME, REENVIO) VALUES (12, '2002', '2', "
            "'Atenção básica', 'S')");
    Executa("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS SELECT PK_PLA_PPA_LISTA_ACOES_DADOS + 100, 'A', '31.12.2026', DB, "
            "PPA, LDO, FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, "
            "NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, FK_TABFUNCAO, FK_TABSUBFUNCAO, ANO1_FINAL, ANO2_FINAL, "
            "ANO3_FINAL, ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL FROM PLA_PPA_LISTA_ACOES_DADOS "
            "WHERE TIPO_LISTA = 'I'");
    texto = Gera(TTipoGeracaoCadastro::tgReenvio, 0);
    EXPECT_NE(texto.find("<Legislacao Tipo=\"03\"><aux:Numero>77/2026</aux:Numero>"), std::string::npos) << texto;
    EXPECT_EQ(Conta(texto, "<Programa>"), 1u);
    EXPECT_EQ(Conta(texto, "<gen:NumeroAcao>2002</gen:NumeroAcao>"), 2u);
    EXPECT_EQ(Conta(Junta(erros), "esta duplicado"), 0u);
}

TEST_F(GeradorCadastroTeste, ExcecaoNaEtapaDeAcoesChegaAoChamadorSemEtapaDeIndicadores) {
    Executa("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
            "FK_TABPROGRAMA, PROGRAMA, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, ANO1_FINAL) VALUES "
            "(30, 'A', '31.12.2026', 0, 'S', 1, '0001', 'X1', '1', 'Código errado', 10)");
    TGeradorCadastro g(inst->Fiscal(), 0, Eventos(), TOpcoesGerador{kBase, &relogio});
    // the conversion error in the planning documents' words, with the text read
    try {
        g.GerarArquivo(2026, 101, "3550", TTipoGeracaoCadastro::tgQuadrimestral, 3);
        ADD_FAILURE() << "no conversion error";
    } catch (const os::ErroConversao& e) {
        EXPECT_EQ(e.TextoLido(), "X1");
        EXPECT_STREQ(e.what(), "'X1' não é um valor inteiro válido");
    }
    auto acoes = std::find(chamadas.begin(), chamadas.end(), "inicio Ações 1");
    ASSERT_NE(acoes, chamadas.end());
    EXPECT_EQ(std::find(chamadas.begin(), chamadas.end(), "inicio Cadastro Indicadores 0"), chamadas.end());
    ASSERT_GE(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[chamadas.size() - 1], "fim");
    EXPECT_EQ(chamadas[chamadas.size() - 2], "fim");
}

// A listing of the plan that gives the indicator number as text: a new indicator whose number is not a number is
// refused by the four-monthly step, as the re-send step refuses it; the step still closes.
TEST_F(GeradorCadastroTeste, IndicadorNovoSemNumeroValidoEncerraAEtapa) {
    Executa("ALTER PROCEDURE PLA_PPA_LISTA_METAS (TIPO_LISTA VARCHAR(1), DATA_LISTA VARCHAR(10), CODPROGRAMA VARCHAR(10) = NULL) "
            "RETURNS (DB INTEGER, PROGRAMA VARCHAR(10), NUMINDMOV VARCHAR(12), INDICADOR_NOME VARCHAR(250), "
            "UNIMEDIDA_NOME VARCHAR(100), PK_PLA_PPAINDICADOR BIGINT) AS BEGIN "
            "FOR SELECT D.DB, D.PROGRAMA, IIF(D.NUMINDMOV = 66, '6a', CAST(D.NUMINDMOV AS VARCHAR(12))), D.INDICADOR_NOME, "
            "D.UNIMEDIDA_NOME, D.PK_PLA_PPAINDICADOR FROM PLA_PPA_LISTA_METAS_DADOS D WHERE D.TIPO_LISTA = :TIPO_LISTA "
            "AND D.DATA_LISTA = COALESCE(:DATA_LISTA, '') AND (:CODPROGRAMA IS NULL OR D.PROGRAMA = :CODPROGRAMA) "
            "ORDER BY D.PK_PLA_PPA_LISTA_METAS_DADOS "
            "INTO :DB, :PROGRAMA, :NUMINDMOV, :INDICADOR_NOME, :UNIMEDIDA_NOME, :PK_PLA_PPAINDICADOR DO SUSPEND; END");
    // program 0001 in the plan on 30 April and on 31 August, with the indicator 5 before and the new "6a"
    ProgramaComOIndicador5();
    Executa(std::string(kMetas) + "(23, 'A', '31.08.2026', 0, '0001', 66, 'Novo indicador', 'Unidade')");
    chamadas.clear();
    TGeradorCadastro g(inst->Fiscal(), 0, Eventos(), TOpcoesGerador{kBase, &relogio});
    try {
        g.GerarArquivo(2026, 101, "3550", TTipoGeracaoCadastro::tgQuadrimestral, 2);
        ADD_FAILURE() << "no conversion error";
    } catch (const os::ErroConversao& e) {
        EXPECT_EQ(e.TextoLido(), "6a");
        EXPECT_STREQ(e.what(), "'6a' não é um valor inteiro válido");
    }
    EXPECT_EQ(std::find(chamadas.begin(), chamadas.end(), "inicio Cadastro Indicadores 1"), chamadas.end());
    ASSERT_FALSE(chamadas.empty());
    EXPECT_EQ(chamadas.back(), "fim");
}

// The first four-month period of 2026 compares with the initial plan, asked for with the kind "I" and no date:
// program 0001, already in the initial plan, is not new.
TEST_F(GeradorCadastroTeste, PrimeiroQuadrimestreDe2026ComparaComOPlanoInicial) {
    ProgramaComOIndicador5();
    const std::string texto = Gera(TTipoGeracaoCadastro::tgQuadrimestral, 1, 2026, "q1.xml");
    EXPECT_EQ(Conta(texto, "<Programa>"), 0u) << texto;
    ASSERT_FALSE(chamadas.empty());
    EXPECT_EQ(chamadas.back(), "fim");
}

// A new indicator of the four-monthly run and a marked indicator of the re-send run without a number: both are
// written with the number 0 and the run goes on.
TEST_F(GeradorCadastroTeste, IndicadorSemNumeroEscritoComZeroNasDuasFormas) {
    ProgramaComOIndicador5();
    const char* metas = "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                        "PROGRAMA, NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR) VALUES ";
    Executa(std::string(metas) + "(23, 'A', '31.08.2026', 0, '0001', NULL, 'Novo indicador', 'Unidade', NULL)");
    Executa(std::string(metas) + "(24, 'A', '31.12.2026', 0, '0001', NULL, 'Novo indicador', 'Unidade', 9)");
    Executa("INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, REENVIO) VALUES (9, 0, 'S')");
    const struct {
        TTipoGeracaoCadastro tipo;
        int quadrimestre;
    } casos[] = {{TTipoGeracaoCadastro::tgQuadrimestral, 2}, {TTipoGeracaoCadastro::tgReenvio, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quadrimestre);
        const std::string texto = Gera(c.tipo, c.quadrimestre);
        EXPECT_EQ(Conta(texto, "<CadastroIndicadores>"), 1u) << texto;
        EXPECT_NE(texto.find("<CadastroIndicadores><NumeroPrograma>0001</NumeroPrograma><Indicador><CodigoIndicador>0"
                             "</CodigoIndicador><NomeIndicador>Novo indicador</NomeIndicador>"),
                  std::string::npos)
            << texto;
    }
}

// The actions are written in the order of their code, then their type, in the initial and the re-send form:
// 4001 of type 2 before 4002 of type 1.
TEST_F(GeradorCadastroTeste, AcoesNaOrdemDoCodigoEDoTipo) {
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES "
            "(61, 0, '4001', '2', 'Acao tipo dois', 'S')");
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES "
            "(62, 0, '4002', '1', 'Acao tipo um', 'S')");
    const std::string acoes =
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
        "FK_TABPROGRAMA, PROGRAMA, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, "
        "ANO1_FINAL) VALUES ";
    Executa(acoes + "(41, 'I', '', 0, 'S', 1, '0001', 61, '4001', '2', 'Acao tipo dois', 'Produto', 'Unidade', 1)");
    Executa(acoes + "(42, 'I', '', 0, 'S', 1, '0001', 62, '4002', '1', 'Acao tipo um', 'Produto', 'Unidade', 1)");
    Executa(acoes + "(43, 'A', '31.12.2026', 0, 'S', 1, '0001', 61, '4001', '2', 'Acao tipo dois', 'Produto', 'Unidade', 1)");
    Executa(acoes + "(44, 'A', '31.12.2026', 0, 'S', 1, '0001', 62, '4002', '1', 'Acao tipo um', 'Produto', 'Unidade', 1)");
    for (const auto tipo : {TTipoGeracaoCadastro::tgInicial, TTipoGeracaoCadastro::tgReenvio}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        const std::string texto = Gera(tipo, 0);
        const auto a = texto.find("<gen:NumeroAcao>4001</gen:NumeroAcao>");
        const auto b = texto.find("<gen:NumeroAcao>4002</gen:NumeroAcao>");
        ASSERT_NE(a, std::string::npos) << texto;
        ASSERT_NE(b, std::string::npos) << texto;
        EXPECT_LT(a, b);
    }
}

// An action's indicator of four characters is too short; one of five is not.
TEST_F(GeradorCadastroTeste, IndicadorDaAcaoCurtoAbaixoDeCincoCaracteres) {
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES "
            "(63, 0, '4003', '1', 'Acao de indicador curto', 'N')");
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES "
            "(64, 0, '4004', '1', 'Acao de indicador de cinco', 'N')");
    const std::string acoes =
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
        "FK_TABPROGRAMA, PROGRAMA, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, "
        "ANO1_FINAL) VALUES ";
    Executa(acoes + "(45, 'I', '', 0, 'S', 1, '0001', 63, '4003', '1', 'Acao de indicador curto', 'Prod', 'Unidade', 1)");
    Executa(acoes + "(46, 'I', '', 0, 'S', 1, '0001', 64, '4004', '1', 'Acao de indicador de cinco', 'Produ', 'Unidade', 1)");
    Gera(TTipoGeracaoCadastro::tgInicial, 0);
    EXPECT_TRUE(TemErro("Descrição do Indicador da Ação 4003 muito curto. [0]"));
    EXPECT_FALSE(TemErro("Descrição do Indicador da Ação 4004 muito curto. [0]"));
}

// ---- the action statement against its earlier correlated form ----

// The action statement as it was first written: the indicator and unit of each budget row looked up by a
// FIRST 1 pair per row, and the four-monthly form's comparison listing called once per candidate row.
std::string AcoesCorrelacionadas(TTipoGeracaoCadastro tipo, const std::function<std::string(std::string_view)>& condDB) {
    auto orcamento = [&](const char* tabela, const char* filtro) {
        return std::string("SELECT O.PROJATIV, T.TIPO AS TIPO_PROJATIV, T.NOME AS NOMEPROJATIV, "
               "(SELECT FIRST 1 CI.DESCRICAO FROM PLA_PPAACOES PA JOIN PLA_PPACADINDICADOR CI "
               "ON CI.PK_PLA_PPACADINDICADOR = COALESCE(PA.FK_PLA_PPACADINDICADOR_TCE, PA.FK_PLA_PPACADINDICADOR) "
               "WHERE PA.FK_TABPROJATIV = T.PK_TABPROJATIV AND PA.DB = O.DB ORDER BY PA.PK_PLA_PPAACOES) AS INDICADOR, "
               "(SELECT FIRST 1 U.DESCRICAO FROM PLA_PPAACOES PA JOIN PLA_PPACADINDICADOR CI "
               "ON CI.PK_PLA_PPACADINDICADOR = COALESCE(PA.FK_PLA_PPACADINDICADOR_TCE, PA.FK_PLA_PPACADINDICADOR) "
               "JOIN PPA_CADUNIMEDIDA U ON U.PK_PPA_CADUNIMEDIDA = CI.FK_PPA_CADUNIMEDIDA "
               "WHERE PA.FK_TABPROJATIV = T.PK_TABPROJATIV AND PA.DB = O.DB ORDER BY PA.PK_PLA_PPAACOES) AS UNIDADEMEDIDA, "
               "O.DB, T.REENVIO FROM ") + tabela + " O JOIN TABACAO AC ON AC.PK_TABACAO = O.FK_TABACAO "
               "JOIN TABPROJATIV T ON T.PK_TABPROJATIV = AC.FK_TABPROJATIV WHERE " + condDB("O") + filtro;
    };
    const char* primeiroMovimento =
        " AND O.EXTRA = 'N' AND COALESCE(O.DOTAC, 0) = 0"
        " AND EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = O.FICHA AND M.DB = O.DB AND M.DTLAN BETWEEN :S AND :E)"
        " AND NOT EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = O.FICHA AND M.DB = O.DB AND M.DTLAN < :S)";
    const std::string plano = "SELECT A.PROJATIV, A.TIPO_PROJATIV, A.NOMEPROJATIV, A.PRODUTO_NOME AS INDICADOR, "
                              "A.UNIMEDIDA_NOME AS UNIDADEMEDIDA, A.DB, T.REENVIO FROM ";
    const std::string externo = "SELECT DISTINCT C.PROJATIV, C.TIPO_PROJATIV, C.NOMEPROJATIV, C.INDICADOR, "
                                "C.UNIDADEMEDIDA FROM (";
    if (tipo == TTipoGeracaoCadastro::tgInicial)
        return externo + plano + "PLA_PPA_LISTA_ACOES('I', '') A LEFT JOIN TABPROJATIV T ON T.PK_TABPROJATIV = "
               "A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " + orcamento("DESORC", "") +
               ") C ORDER BY 1, 2, 3, 4, 5";
    if (tipo == TTipoGeracaoCadastro::tgQuadrimestral)
        return externo + plano + "PLA_PPA_LISTA_ACOES('A', :DATAE) A LEFT JOIN TABPROJATIV T ON T.PK_TABPROJATIV = "
               "A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " + orcamento("DESDIS", primeiroMovimento) +
               ") C WHERE NOT EXISTS (SELECT 1 FROM DESORC R WHERE R.PROJATIV = C.PROJATIV AND R.DB = C.DB)"
               " AND NOT EXISTS (SELECT 1 FROM PLA_PPA_LISTA_ACOES(:TIPOP, :DATAP) L WHERE L.PROJATIV = C.PROJATIV"
               " AND L.DB = C.DB) ORDER BY 1, 2, 3, 4, 5";
    return externo + plano + "PLA_PPA_LISTA_ACOES('A', :DATAE) A JOIN TABPROJATIV T ON T.PK_TABPROJATIV = "
           "A.FK_TABPROJATIV WHERE " + condDB("A") + " UNION ALL " +
           orcamento("DESDIS", " AND O.EXTRA = 'N' AND COALESCE(O.DOTAC, 0) = 0") +
           ") C WHERE C.REENVIO = 'S' ORDER BY 1, 2, 3, 4, 5";
}

// Every row of an action statement, each as its columns' texts ("<null>" for a null), in the order read;
// the second period of 2026 compared with the listing `tipoP`/`dataP`.
std::vector<std::string> LinhasAcoes(db::Connection& c, const std::string& sql, const char* tipoP, const char* dataP) {
    db::Query q(c);
    q.SetSQL(sql);
    if (auto* p = q.FindParam("DB")) p->SetInteger(0);
    if (auto* p = q.FindParam("S")) p->SetDate(db::EncodeDate(2026, 5, 1));
    if (auto* p = q.FindParam("E")) p->SetDate(db::EncodeDate(2026, 8, 31));
    if (auto* p = q.FindParam("DATAE")) p->SetString("31.08.2026");
    if (auto* p = q.FindParam("TIPOP")) p->SetString(tipoP);
    if (auto* p = q.FindParam("DATAP")) p->SetString(dataP);
    q.Open();
    return test::LinhasComoTexto(q);
}

bool Tem(const std::vector<std::string>& v, const std::string& linha) {
    return std::find(v.begin(), v.end(), linha) != v.end();
}

TEST_F(GeradorCadastroTeste, AcoesComoNaFormaCorrelacionada) {
    const char* linhas[] = {
        // actions: key, partition, code, type, name (53: none), re-send mark (52: not marked)
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES (51, 0, '3001', '2', 'Acao A', 'S')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES (52, 0, '3002', '1', 'Acao B', 'N')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES (53, 0, '3003', '2', NULL, 'S')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES (54, 0, '3004', NULL, 'Acao D', 'S')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, TIPO, NOME, REENVIO) VALUES (55, 0, '3005', '2', 'Acao E', 'S')",
        // budget actions: 56 points at no action, 57 at none at all
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (51, 51)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (52, 52)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (53, 53)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (54, 54)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (55, 55)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (56, 999)",
        "INSERT INTO TABACAO (PK_TABACAO, FK_TABPROJATIV) VALUES (57, NULL)",
        // units (32 with a trailing blank) and indicators: 72 without unit, 73 without text, 74 with a missing unit
        "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DESCRICAO) VALUES (31, 'Unidade A')",
        "INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DESCRICAO) VALUES (32, 'Unidade B ')",
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (71, 'Ind TCE', 31)",
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (72, 'Ind proprio', NULL)",
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (73, NULL, 31)",
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (74, 'Ind sem unidade', 99)",
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (75, 'Ind X', 32)",
    };
    // plan actions: key, partition, action, own indicator, court's indicator. 51: the first (lowest key of its
    // partition) has no unit, the second its court's indicator with one, the third another indicator and
    // unit, lower keys in partition 1 and none;
    // 52: a missing indicator, then one without text; 53: a missing unit; 55: a missing court's indicator
    // (the own one is not taken), then one; a plan action of no action
    const char* acoesPlano[] = {
        "99, NULL, 51, 75, NULL", "100, 1, 51, 75, NULL", "101, 0, 51, 72, NULL", "102, 0, 51, 72, 71",
        "103, 0, 51, 75, NULL",
        "110, 0, 52, 999, NULL",  "111, 0, 52, 73, NULL", "120, 0, 53, 74, NULL", "130, 0, 55, 75, 999",
        "131, 0, 55, 75, NULL",   "140, 0, NULL, 71, NULL",
    };
    // budget rows: key, partition, code, budget action (a repeated row, a code with a trailing blank, a null
    // partition, the other partition, a null code, actions with no register, no budget action)
    const char* orcamento[] = {
        "201, 0, '3001', 51",   "202, 0, '3001', 51", "203, 0, '3001 ', 51", "204, NULL, '3001', 51",
        "205, 1, '3001', 51",   "206, 0, '3002', 52", "207, 0, NULL, 53",    "208, 0, '3004', 54",
        "209, 0, '3005', 55",   "210, 0, '3006', 56", "211, 0, '3007', 57",  "212, 0, '3008', NULL",
        "213, 0, '3003', 53",   "214, 0, '3010', 55",
    };
    // budget sheets: key, partition, sheet, extra, appropriation, code, budget action; then their movements
    const char* fichas[] = {
        "301, 0, 1, 'N', 0, '3001', 51",     "302, 0, 2, 'N', NULL, '3002', 52", "303, 0, 3, 'N', 0, '3003', 53",
        "304, 0, 4, 'S', 0, '3004', 54",     "305, 0, 5, 'N', 10, '3005', 55",   "306, NULL, 6, 'N', 0, '3001', 51",
        "307, 0, 7, 'N', 0, '3001 ', 51",    "308, 0, 8, 'N', 0, NULL, 53",      "309, 1, 9, 'N', 0, '3009', 55",
        "310, 0, 10, 'N', 0, '3010', 55",    "311, 0, 11, 'N', 0, '3011', 52",   "312, 0, 12, 'N', 0, '3012', 52",
        "313, 0, 13, 'N', 0, '3013', 52",    "314, 0, 14, 'N', 0, '3014', 52",   "315, 0, 15, 'N', 0, '1001', 55",
    };
    const char* movimentos[] = {
        "401, 0, 1, '2026-06-01'",  "402, 0, 2, '2026-05-01'",  "403, 0, 3, '2026-06-01'",  "404, 0, 3, '2026-03-01'",
        "405, 0, 4, '2026-06-01'",  "406, 0, 5, '2026-06-01'",  "407, NULL, 6, '2026-06-01'", "408, 0, 7, '2026-08-31'",
        "409, 0, 8, '2026-07-01'",  "410, 1, 9, '2026-06-01'",  "411, 0, 10, '2026-06-01'", "412, 0, 11, '2026-06-01'",
        "413, 0, 12, '2026-06-01'", "414, 0, 13, '2026-06-01'", "415, 0, 14, '2026-06-01'", "416, 0, 15, '2026-09-01'",
        "417, 0, 15, '2026-06-01'",
    };
    // the listings: key, kind, date, partition, action key, code, type, name, product, unit. At 31.08: a
    // repeated action with two products, codes of the comparison listing, a null code and partition, an action
    // of no register. At 30.04 (the comparison): a code of the partition, of the other one, with a trailing
    // blank, of a null partition (3014, and 3020 as at 31.08), a null code
    const char* listas[] = {
        "501, 'A', '31.08.2026', 0, 51, '3001', '2', 'Acao A', 'Produto 1', 'Un'",
        "502, 'A', '31.08.2026', 0, 51, '3001', '2', 'Acao A', 'Produto 2', 'Un'",
        "503, 'A', '31.08.2026', 0, 52, '3011', '1', 'Acao B', 'Produto', 'Un'",
        "504, 'A', '31.08.2026', 0, 55, '1001', '2', 'Acao E', 'Produto', 'Un'",
        "505, 'A', '31.08.2026', 0, 53, NULL, '2', 'Sem codigo', 'Produto', 'Un'",
        "506, 'A', '31.08.2026', NULL, 54, '3020', '2', 'Sem particao', 'Produto', 'Un'",
        "507, 'A', '31.08.2026', 0, NULL, '3021', '2', 'Sem cadastro', NULL, NULL",
        "601, 'A', '30.04.2026', 0, 52, '3011', '1', 'Acao B', 'Produto', 'Un'",
        "602, 'A', '30.04.2026', 1, 52, '3012', '1', 'Acao B', 'Produto', 'Un'",
        "603, 'A', '30.04.2026', 0, 52, '3013 ', '1', 'Acao B', 'Produto', 'Un'",
        "604, 'A', '30.04.2026', NULL, 52, '3014', '1', 'Acao B', 'Produto', 'Un'",
        "605, 'A', '30.04.2026', 0, 53, NULL, '2', 'Sem codigo', 'Produto', 'Un'",
        "606, 'A', '30.04.2026', NULL, 54, '3020', '2', 'Sem particao', 'Produto', 'Un'",
    };
    for (const char* sql : linhas) Executa(sql);
    for (const char* v : acoesPlano)
        Executa(std::string("INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, FK_TABPROJATIV, FK_PLA_PPACADINDICADOR, "
                            "FK_PLA_PPACADINDICADOR_TCE) VALUES (") + v + ")");
    for (const char* v : orcamento)
        Executa(std::string("INSERT INTO DESORC (PK_DESORC, DB, PROJATIV, FK_TABACAO) VALUES (") + v + ")");
    for (const char* v : fichas)
        Executa(std::string("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, PROJATIV, FK_TABACAO) VALUES (") + v +
                ")");
    for (const char* v : movimentos)
        Executa(std::string("INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN) VALUES (") + v + ")");
    for (const char* v : listas)
        Executa(std::string("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, "
                            "DB, FK_TABPROJATIV, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME) "
                            "VALUES (") + v + ")");

    using Filtro = std::function<std::string(std::string_view)>;
    const std::pair<const char*, Filtro> filtros[] = {
        {"partition 0", [](std::string_view a) { return std::string(a) + ".DB = :DB"; }},
        {"no partition", [](std::string_view) { return std::string("1 = 1"); }},
    };
    const std::pair<const char*, const char*> comparacoes[] = {{"A", "30.04.2026"}, {"I", ""}};
    const TTipoGeracaoCadastro tipos[] = {TTipoGeracaoCadastro::tgInicial, TTipoGeracaoCadastro::tgQuadrimestral,
                                          TTipoGeracaoCadastro::tgReenvio};
    auto& c = inst->Fiscal();
    for (const auto& [nome, filtra] : filtros)
        for (const auto tipo : tipos)
            for (const auto& [tipoP, dataP] : comparacoes) {
                SCOPED_TRACE(std::string(nome) + ", form " + std::to_string(static_cast<int>(tipo)) + ", " + tipoP);
                const auto novas = LinhasAcoes(c, SqlAcoesCadastro(tipo, filtra), tipoP, dataP);
                EXPECT_EQ(novas, LinhasAcoes(c, AcoesCorrelacionadas(tipo, filtra), tipoP, dataP));
                if (std::string(nome) != "partition 0" || std::string(tipoP) != "A") continue;
                if (tipo == TTipoGeracaoCadastro::tgInicial) {
                    // the first plan action with an indicator, the first whose indicator has a unit (codes equal
                    // but for trailing blanks are one row in both forms)
                    EXPECT_TRUE(Tem(novas, "[3001 ]|[2]|[Acao A]|[Ind proprio]|[Unidade A]") ||
                                Tem(novas, "[3001]|[2]|[Acao A]|[Ind proprio]|[Unidade A]"));
                    EXPECT_TRUE(Tem(novas, "[3002]|[1]|[Acao B]|<null>|[Unidade A]"));
                    EXPECT_TRUE(Tem(novas, "[3003]|[2]|<null>|[Ind sem unidade]|<null>"));
                    EXPECT_TRUE(Tem(novas, "[3005]|[2]|[Acao E]|[Ind X]|[Unidade B ]"));
                    EXPECT_TRUE(Tem(novas, "<null>|[2]|<null>|[Ind sem unidade]|<null>"));
                } else if (tipo == TTipoGeracaoCadastro::tgQuadrimestral) {
                    // out: in the budget (3001, 3010), in the comparison listing of the partition (3011, 3013
                    // with its blank); in: of another partition or none there (3012, 3014), a null code
                    EXPECT_TRUE(Tem(novas, "[1001]|[2]|[Acao E]|[Produto]|[Un]"));
                    EXPECT_TRUE(Tem(novas, "[3012]|[1]|[Acao B]|<null>|[Unidade A]"));
                    EXPECT_TRUE(Tem(novas, "[3014]|[1]|[Acao B]|<null>|[Unidade A]"));
                    EXPECT_TRUE(Tem(novas, "<null>|[2]|[Sem codigo]|[Produto]|[Un]"));
                    for (const char* fora : {"[3001", "[3010]", "[3011]", "[3013]"})
                        for (const auto& l : novas) EXPECT_NE(l.rfind(fora, 0), 0u) << l;
                }
            }
}

// The program's generator set gives the register's own generator, not the stand-in.
TEST_F(GeradorCadastroTeste, FabricaDoProgramaUsaOGeradorDoCadastro) {
    auto f = FabricaGeradoresPrograma(TOpcoesGerador{kBase, &relogio});
    auto g = f.Cadastro(inst->Fiscal(), 0, Eventos());
    ASSERT_NE(dynamic_cast<TGeradorCadastro*>(g.get()), nullptr);
    const auto* linhas = g->GerarArquivo(2027, 101, "3550", TTipoGeracaoCadastro::tgInicial, 0);
    ASSERT_NE(linhas, nullptr);
    EXPECT_NE(Junta(*linhas).find("MURAVE_CADASTRO_PLANEJAMENTO_2027_A.XSD"), std::string::npos);
}

}  // namespace
