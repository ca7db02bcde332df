// The planning screen's two annual budget steps with the program's generators, offscreen on a temporary
// installation: the initial package writes the initial document under the fiscal year's name with the fixed
// schema, the updated package the period's document, each valid against its schema.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/FabricaGeradores.h"
#include "planning/telas/Uinicial.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::planning;
namespace fs = std::filesystem;

namespace {

// Drives the planning screen as a user would and checks the files it leaves on disk. The fixture
// seeds a temporary installation, writes the INI that names the output folder, and builds the
// screen at the first generation; the test then generates twice on that same screen, validating
// each file and searching its text for values derived from the seeded rows. A fixed clock and
// scripted dialogs stand in for the real date and the user. Registration runs during static
// initialisation, and the variable exists only for that effect.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_tela_loa");

constexpr int kLOA = 3;  // the annual budget's row of the document list

// Pins both the instant and the calendar day to 4 September 2026, so the result does not depend on
// the day the test runs. The two methods must name the same date; the instant is midnight UTC of
// that day.
class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{std::chrono::year{2026} / 9 / 4}; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 9 / 4; }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the searches
// made on it fail instead of throwing.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TelaLOA : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // The rows hang together by key: the 80 in DESALD points to DESDIS row 1 and to decree row
        // 1, number 7. The test's expected 500.00, 580.00 and 7/2026 come from here, so change
        // them together.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, ENDERE) VALUES (1, 0, 1, "
            "'PREFEITURA DE TESTE', '2026', 'SP', '1', 'RUA UM, 10');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101');",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', 'GABINETE', '21');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
            "VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1);",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (1, 0, '0001', 'P');",
            "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, PERCE) VALUES (1, 0, '1234', '2025-12-10', 20);",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, "
            "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, DOTAC) VALUES (1, 0, 1, '02', '01', '01', 1, '020101', '0001', 1, "
            "1, '04', '122', '2001', 500);",
            "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, FUNCAO, "
            "SUBFUNCAO, PROJATIV, DOTAC) VALUES (1, 0, 1, 'N', 1, 1, '0001', 1, '04', '122', '2001', 500);",
            "INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO) VALUES (1, 0, '7', '2026-05-02', "
            "'SUPLEMENTACAO');",
            "INSERT INTO DESALD (PK_DESALD, DB, FK_DESDIS, FK_DECRETO, IE, VALOR, DTLAN) VALUES (1, 0, 1, 1, 1, 80, "
            "'2026-05-02');",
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
        // Joining an empty name gives the folder a trailing separator. The temporary stream closes
        // at the end of the statement, so the file is complete before the screen is built.
        std::ofstream(ini) << "[1]\nDIR2026=" << (pasta / "").string() << "\nSIAFI_CODIGO=" << std::string(29, 'x')
                           << "3550\n";
    }
    void TearDown() override {
        // The screen goes first because its context holds a raw pointer to the data module.
        tela.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Chooses the package (0 INICIAL, 1 ATUALIZADO) and the period (-1 none), ticks the budget row and runs.
    void Gera(int tipo, int periodo) {
        // Built once and kept, so the second call runs on a screen that has already generated a
        // document.
        if (!tela) {
            ContextoInicial c;
            c.dm = dm.get();
            c.arquivoMuraveIni = ini.string();
            c.cnpjCliente = [] { return std::string("1"); };
            // Only the clock's address is passed; the fixture's clock must outlive the screen. The
            // factory below takes these options, so they are set before it.
            c.opcoesGerador = TOpcoesGerador{"http://tribunal.test", &relogio};
            c.fabrica = FabricaGeradoresPrograma(c.opcoesGerador);
            tela = std::make_unique<Tfrminicial>(std::move(c));
        }
        tela->COMBOTIPO()->setCurrentIndex(tipo);
        // An index of -1 leaves the combo box with no selection.
        tela->RzMes()->setCurrentIndex(periodo);
        tela->Marca(kLOA, true);
        tela->btngerarClick();
    }
    void Valida(const fs::path& arquivo, const char* esquema) {
        // A fatal assertion leaves only this method: the test goes on to read the missing file.
        ASSERT_TRUE(fs::is_regular_file(arquivo)) << arquivo;
        auto e = xml::EsquemaXML::Carregar(fs::path(QVOR_TESTS_DIR) / "planning" / "fixtures" / "esquemas",
                                           std::string("pecasplanejamento/") + esquema);
        // Every schema error becomes its own failure, with its line, so one run shows them all.
        for (const auto& a : e.ValidarArquivo(arquivo)) ADD_FAILURE() << arquivo.filename() << ": " << a.linha << ": " << a.mensagem;
    }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    RelogioFixo relogio;
    fs::path pasta, ini;
    // Declared last, so it is destroyed before the clock and the other members it depends on.
    std::unique_ptr<Tfrminicial> tela;
};

TEST_F(TelaLOA, OsDoisPacotesGravamOsDocumentosDoOrcamento) {
    Gera(0, -1);
    const auto inicial = pasta / "MURAVE_LOA_INICIAL_2026_A.XML";
    Valida(inicial, "MURAVE_LOA_INICIAL_2026_A.XSD");
    const std::string texto = Le(inicial);
    // The closing quote in the pattern requires the path to end right there.
    EXPECT_NE(texto.find("../pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(texto.find("<DespesaTotalAcoes>500.00</DespesaTotalAcoes>"), std::string::npos);

    // Index 1 is the second four-month period, May to August, hence 02QUAD in the name and month
    // 08 inside.
    Gera(1, 1);
    const auto atualizada = pasta / "MURAVE_LOA_ATUALIZADO_2026_02QUAD_A.XML";
    // The document's name says ATUALIZADO and the schema's ATUALIZADA, so one cannot be derived
    // from the other by changing the extension.
    Valida(atualizada, "MURAVE_LOA_ATUALIZADA_2026_A.XSD");
    const std::string periodo = Le(atualizada);
    EXPECT_NE(periodo.find("<gen:MesExercicio>08</gen:MesExercicio>"), std::string::npos);
    // The 500 initially budgeted plus the 80 dated 2 May, which falls inside the period.
    EXPECT_NE(periodo.find("<DespesaTotalAcoes>580.00</DespesaTotalAcoes>"), std::string::npos);
    EXPECT_NE(periodo.find("<aux:Numero>7/2026</aux:Numero>"), std::string::npos);
}

}  // namespace
