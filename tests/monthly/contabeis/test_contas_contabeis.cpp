// The general-ledger balance document on a temporary installation: the trial-balance service over the real
// computation, the rows and their sides, the checks before the body, the closing months and the save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/CaminhosTeste.h"
#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/CalculoBalancete.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contabeis/Cadastros.h"
#include "monthly/contabeis/CalculoBalanceteMURAVE.h"
#include "monthly/contabeis/ContasContabeis.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/TelaCancelavel.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;

namespace {

// Both paths come from build definitions: the first holds the golden documents that two tests
// compare byte for byte, the second the XSD files that generated documents are validated against.
const std::filesystem::path kFixtures = QVOR_MONTHLY_CONTABEIS_FIXTURES;
const std::filesystem::path kEsquemas = QVOR_MONTHLY_XML_ESQUEMAS;

// Freezes the program clock at 5 April 2026. Whatever the program takes from it is the same in
// each run, so comparing with the golden files does not depend on the day the tests are executed.
class RelogioFixo final : public os::IRelogio {
public:
    // The same day as Hoje, at midnight UTC, because sys_days converts to a time point with no
    // time of day.
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 4 / 5};
    }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 4 / 5; }
};

// Binary mode keeps the line ends as stored: the expected fragments contain "\r\n", and a
// text-mode read could turn it into "\n" on Windows. A file that cannot be opened gives an empty
// string, not an error.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after the last match, so overlapping matches count: "aa" in
// "aaa" is found at 0 and 1 and gives 2. Tags cannot overlap themselves, so for them this is a
// plain count.
int Ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// A test first prepares rows through fx, Linha and Executa, then calls Abre for the month and
// package type, sets any further fields on mensais, and calls Gera. Such fields must be set after
// Abre, since it builds a new mensais each time. The checks then look at the result, the saved
// file, the dialogs, the memo lines and the execution report.
class ContasContabeis : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
        // The program keeps a pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        os::DefinirRelogioPrograma(&relogio);
    }
    // mensais was built on *dm and therefore goes first. The paths and the clock are program-wide
    // settings; clearing them keeps one test's installation from reaching the next.
    void TearDown() override {
        mensais.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        os::DefinirRelogioPrograma(nullptr);
    }
    // The text is sent as it stands, so quoting strings and writing NULL are up to the caller.
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    // One row of the month's trial balance.
    void Linha(int mes, int ug, const std::string& balco, const std::string& si, const std::string& cr,
               const std::string& db, const std::string& sf) {
        // The amounts are pasted without quotes as SQL numbers, which also allows forms such as
        // 1e20. Amounts are signed, debit side positive: the rows follow final = initial + debit -
        // credit, for example 100 + 80 - 30 = 150. Note the parameter order, with credit before
        // debit.
        Executa("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                "SALDO_FINAL, ISF) VALUES (-1, 0, " + std::to_string(mes) + ", " + std::to_string(ug) + ", '" + balco +
                "', " + si + ", " + cr + ", " + db + ", " + sf + ", '-')");
    }
    // Opens the main and the monthly data modules on the prepared installation (a run of month `mes`).
    void Abre(int mes, int tipo = 0, const std::string& entidade = "1", const std::string& tce = "12") {
        // Closes the connections used to prepare the rows before the data modules open their own
        // on the same installation.
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        // The combo is zero-based while the tests speak of month numbers: March (3) is index 2,
        // and the final closing, month 14, is index 13.
        mensais->ComboMesIndex = mes - 1;
        // Type 0 is the isolated package and 1 the joint one. The index and the CONJUNTO flag have
        // to agree, so both are derived from the same argument.
        mensais->ComboTipoIndex = tipo;
        mensais->CONJUNTO = tipo == 1;
        mensais->ENTIDADE = entidade;
        mensais->TCE = tce;
        mensais->SIAFI = "6291";
        mensais->AnoLayout = "2026";
        // Output goes to the temporary folder of this fixture, which lets a test prove that
        // nothing was saved by checking that the folder is empty.
        mensais->CAM = pasta.Caminho().string() + "/";
        // Assigning a new log destroys the one from an earlier Abre, so opcoes.registroLog, a
        // plain pointer, has to be set again below each time.
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        opcoes.baseNamespace = "http://tribunal.test";
        opcoes.salvador = &salvador;
        opcoes.registroLog = log.get();
        // Comes last so that Pedidos and Titulos hold only what the run itself asks. Tests queue
        // their answers after Abre for the same reason.
        dialogos.Limpa();
    }
    monthly::ResultadoContasContabeis Gera() { return monthly::ContasContabeis(*mensais, opcoes); }
    // Reads through the connection of the run's data module, so it needs a prior Abre. The
    // statement must return a number in its first column, as the COUNT queries here do.
    int Contagem(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return static_cast<int>(q.FieldAt(0).AsInteger());
    }
    // Titles in the order the dialogs were asked, so comparing the whole vector also proves that
    // no other dialog appeared.
    std::vector<std::string> Titulos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.titulo);
        return r;
    }
    // On failure prints the first schema message and the whole document; the remaining findings
    // are not shown. The same schema serves the monthly documents and the month 14 closing.
    void Valida(const std::string& texto) {
        auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD");
        auto achados = esquema.ValidarTexto(texto);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << texto;
    }
    // The isolated March of entity 1: three accounts whose totals balance, one ending on the credit side.
    void MarcoIsolado() {
        // The row totals are: initial 100 - 100 + 0 = 0, credit 30 + 80 + 0 = 110, debit 80 + 0 +
        // 30 = 110, final 150 - 180 + 30 = 0. Tests that need an unbalanced month add a row to
        // these.
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        fx->Conta("111110100", "A", "", "D").Conta("211110100", "A", "", "C").Conta("621100000", "A", "", "C");
        Linha(3, 1, "111110100", "100", "30", "80", "150");
        Linha(3, 1, "211110100", "-100", "80", "0", "-180");
        Linha(3, 1, "621100000", "0", "0", "30", "30");
    }

    RelogioFixo relogio;
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    // Members are destroyed in reverse order, so the scripted dialogs outlive the presenter guard
    // built on them. Likewise tela is declared before mensais, which is given its address.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    monthly::RelatorioExecucaoMemoria tela;
    std::unique_ptr<monthly::TdmMensais> mensais;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    // opcoes stores the address of this saver, so both live in the fixture and the pointer stays
    // valid for each Gera of a test.
    monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    monthly::OpcoesContasContabeis opcoes;
    test::PastaTemporaria pasta;
};

// The sign decides first: above zero is "D" and below zero "C", whatever nature is registered, so
// "C" with 1.00 gives "D". At zero the registered nature holds. With none registered, the first
// digit decides: 1, 5, 7 and 9 give "D", 2, 6 and 8 give "C", and an empty account gives "D".
TEST(NaturezaBalancete, LadoDoValorEDoSaldoZero) {
    struct Caso {
        const char* dc;
        const char* conta;
        const char* valor;
        const char* lado;
    } casos[] = {
        {"C", "111", "1.00", "D"},  {"D", "211", "-0.01", "C"}, {"C", "111", "0", "C"}, {"", "111", "0", "D"},
        {"", "211", "0", "C"},      {"", "5", "0", "D"},        {"", "6", "0", "C"},    {"", "711", "0", "D"},
        {"", "811", "0", "C"},      {"", "911", "0", "D"},      {"", "", "0", "D"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(monthly::NaturezaBalancete(c.dc, c.conta, db::Decimal::Parse(c.valor)), c.lado)
            << c.dc << "/" << c.conta << "/" << c.valor;
    // The sixth level is the first seven digits of the account, as the levels end at 1, 2, 3, 4, 5
    // and 7 digits. A level beyond the account's structure gives an empty string.
    EXPECT_EQ(monthly::NivelConta("111110100", 6), "1111101");
    EXPECT_EQ(monthly::NivelConta("111110100", 8), "");
    // Amounts are written with a point, two decimals and no thousands separator, keeping the sign.
    // A half cent goes up: 1234567.125 becomes 1234567.13.
    EXPECT_EQ(monthly::ValorDocumento(db::Decimal::Parse("-0.5")), "-0.50");
    EXPECT_EQ(monthly::ValorDocumento(db::Decimal::Parse("1234567.125")), "1234567.13");
}

TEST_F(ContasContabeis, MarcoIsoladoArquivoEsquemaLogEArquivoDeReferencia) {
    MarcoIsolado();
    Abre(3);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML");
    EXPECT_EQ(r.SCHEMA_CONTACONT, "MURAVE_CONTASCONTABEIS_2026_A");
    EXPECT_EQ(r.itens, 3);
    EXPECT_FALSE(r.erros);
    // The month already has rows, so the run asks whether to compute them again. That is its only
    // dialog, because the totals balance and nothing is missing.
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Recalcular Balancete?"});
    EXPECT_TRUE(mensais->LinhasMemo().empty());
    const std::string texto = Le(r.arquivo);
    EXPECT_NE(texto.find("../dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD\""), std::string::npos);
    Valida(texto);
    // Compares every byte, including line ends and indentation, so any change in the layout needs
    // a new golden file. The golden name is written without the cedilla, while the saved file
    // keeps "Março".
    EXPECT_EQ(texto, Le(kFixtures / "golden" / "BALANCETE-ISOLADO_2026_03_Marco_CONTA-CONTABIL_A.XML"));
    // One log row per saved document, with the month as two digits. Tests of failed runs expect
    // this table to stay empty.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '03' AND TIPO_LANC = 'XML_CONTABIL'"), 1);
    auto linhas = tela.Linhas();
    // The report has one line for the header and one for the accounts. On failure paths the tests
    // look at the last line, which is the accounts' line.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].descricao, "Descritor");
    EXPECT_EQ(linhas[1].descricao, "ContaContabil");
    EXPECT_EQ(linhas[1].estado, monthly::kEstadoGerado);
}

// Checks the joint package for one account held by two entities with opposite balances, and for an
// account whose rows are all zero.
TEST_F(ContasContabeis, ConjuntoUmaLinhaPorCodigoDoTribunalDepoisDaSoma) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "10").Entidade(2, "CAMARA", "20");
    fx->Conta("111110100", "A", "", "D").Conta("711110100", "A", "", "");
    // Entity 1 changes sides within the month: -150 + 200 - 20 = 30. The document shows amounts
    // without sign, so this becomes 150.00 "C" at the start and 30.00 "D" at the end.
    Linha(3, 1, "111110100", "-150", "20", "200", "30");
    Linha(3, 2, "111110100", "150", "200", "20", "-30");
    // Account 711110100 has rows for entity 1 and for entity 9 and should appear three times: the
    // sum over all entities, court code 10, and the code 0 given to the entity without a record.
    Linha(3, 1, "711110100", "0", "0", "0", "0");
    Linha(3, 9, "711110100", "0", "0", "0", "0");  // an entity without a TABEMPRESA row
    Abre(3, 1);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-CONJUNTO_2026_03_Março_CONTA-CONTABIL_A.XML");
    const std::string texto = Le(r.arquivo);
    Valida(texto);
    // The fragment spans the line break and the indentation, so the account and the court code
    // must belong to the same item.
    const auto p0 = texto.find("<ContaContabil>111110100</ContaContabil>\r\n      <EntidadeCtb>0</EntidadeCtb>");
    const auto p10 = texto.find("<ContaContabil>111110100</ContaContabil>\r\n      <EntidadeCtb>10</EntidadeCtb>");
    const auto p20 = texto.find("<ContaContabil>111110100</ContaContabil>\r\n      <EntidadeCtb>20</EntidadeCtb>");
    ASSERT_NE(p0, std::string::npos) << texto;
    ASSERT_NE(p10, std::string::npos) << texto;
    ASSERT_NE(p20, std::string::npos) << texto;
    EXPECT_LT(p0, p10);
    EXPECT_LT(p10, p20);
    // Cuts out the text from the item of code 10 up to that of code 20; otherwise the amounts
    // could be matched in a neighbouring item.
    const std::string entidade10 = texto.substr(p10, p20 - p10);
    EXPECT_NE(entidade10.find("<SaldoInicial>150.00</SaldoInicial>\r\n      <NatInicial>C</NatInicial>\r\n"
                              "      <MovimentoCredito>20.00</MovimentoCredito>\r\n"
                              "      <MovimentoDebito>200.00</MovimentoDebito>\r\n"
                              "      <SaldoFinal>30.00</SaldoFinal>\r\n      <NatFinal>D</NatFinal>"),
              std::string::npos)
        << entidade10;
    // Zero amounts with an empty nature on an account beginning with 7 take "D"; month 3 keeps them; the row of
    // an entity without its record counts under court code 0.
    EXPECT_EQ(Ocorrencias(texto, "<ContaContabil>711110100</ContaContabil>"), 3);
    // Only code 10 opens on the credit side. For code 0 the initial balances -150 and 150 cancel
    // out to zero, which takes "D", and code 20 opens at 150.
    EXPECT_EQ(Ocorrencias(texto, "<NatInicial>C</NatInicial>"), 1);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '03' AND TIPO_LANC = 'XML_CONTABIL'"), 1);
}

// Grouping by court code: the isolated package sums the entities of the chosen code per account; the joint
// one sums every entity per code, each account's sum over all of them (code 0) first.
TEST_F(ContasContabeis, AgrupadoPeloCodigoDoTribunalSomaAsEntidadesDoCodigo) {
    // Entities 1 and 2 share court code 10 and entity 3 has code 20. For account 111110100, code
    // 10 opens at 100 + 50 = 150 and ends at 120 + 60 = 180; with entity 3 added, code 0 opens at
    // 157 and ends at 188.
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "10").Entidade(2, "FUNDO", "10").Entidade(3, "CAMARA", "20");
    fx->Conta("111110100", "A", "", "D").Conta("211110100", "A", "", "C");
    Linha(3, 1, "111110100", "100", "10", "30", "120");
    Linha(3, 1, "211110100", "-100", "30", "10", "-120");
    Linha(3, 2, "111110100", "50", "5", "15", "60");
    Linha(3, 2, "211110100", "-50", "15", "5", "-60");
    Linha(3, 3, "111110100", "7", "1", "2", "8");
    Linha(3, 3, "211110100", "-7", "2", "1", "-8");
    // Builds the text of one item from the account to the final nature. Finding it as one piece
    // proves that all its values stand together and in this order, which separate searches for
    // each tag would not.
    auto item = [](const char* conta, const char* codigo, const char* si, const char* ni, const char* cr,
                   const char* db, const char* sf, const char* nf) {
        return std::string("<ContaContabil>") + conta + "</ContaContabil>\r\n      <EntidadeCtb>" + codigo +
               "</EntidadeCtb>\r\n    </CodigoContabil>\r\n    <MovimentoContabil>\r\n      <SaldoInicial>" + si +
               "</SaldoInicial>\r\n      <NatInicial>" + ni + "</NatInicial>\r\n      <MovimentoCredito>" + cr +
               "</MovimentoCredito>\r\n      <MovimentoDebito>" + db + "</MovimentoDebito>\r\n      <SaldoFinal>" +
               sf + "</SaldoFinal>\r\n      <NatFinal>" + nf + "</NatFinal>";
    };
    const struct {
        int tipo;
        std::vector<std::string> itens;  // in the file's order
    } casos[] = {
        {0,
         {item("111110100", "10", "150.00", "D", "15.00", "45.00", "180.00", "D"),
          item("211110100", "10", "150.00", "C", "45.00", "15.00", "180.00", "C")}},
        {1,
         {item("111110100", "0", "157.00", "D", "16.00", "47.00", "188.00", "D"),
          item("111110100", "10", "150.00", "D", "15.00", "45.00", "180.00", "D"),
          item("111110100", "20", "7.00", "D", "1.00", "2.00", "8.00", "D"),
          item("211110100", "0", "157.00", "C", "47.00", "16.00", "188.00", "C"),
          item("211110100", "10", "150.00", "C", "45.00", "15.00", "180.00", "C"),
          item("211110100", "20", "7.00", "C", "2.00", "1.00", "8.00", "C")}},
    };
    for (const auto& c : casos) {
        // mensais was built on dm and has to go before it. Without these resets, the assignments
        // in Abre would construct the new modules while the old ones still exist, and replace dm
        // while the old mensais still refers to it.
        mensais.reset();
        dm.reset();
        Abre(3, c.tipo);
        // Turns on grouping by court code for the fresh mensais of this round. CODMURAVE names the
        // code whose entities the isolated package sums.
        mensais->GERA_CODIGO_MURAVE = true;
        mensais->CODMURAVE = "10";
        mensais->TCE = "10";
        auto r = Gera();
        ASSERT_TRUE(r.gravado) << c.tipo << testing::PrintToString(mensais->LinhasMemo());
        EXPECT_FALSE(r.erros) << c.tipo;
        EXPECT_EQ(r.itens, static_cast<int>(c.itens.size())) << c.tipo;
        const std::string texto = Le(r.arquivo);
        Valida(texto);
        // Each item must start after the one before it, so the loop proves the order as well as
        // the presence. Zero works as the start because the XML header comes before the first
        // item.
        std::size_t antes = 0;
        for (const auto& i : c.itens) {
            const auto p = texto.find(i);
            ASSERT_NE(p, std::string::npos) << c.tipo << "\n" << i << "\n" << texto;
            EXPECT_LT(antes, p) << c.tipo << "\n" << i;
            antes = p;
        }
    }
}

// The court code is compared as stored: a code kept with a leading blank still selects its entities' rows.
TEST_F(ContasContabeis, CodigoDoTribunalComBrancoComparadoComoGuardado) {
    // Both entities keep the code with a leading blank, and CODMURAVE below carries the same blank
    // while TCE does not. An initial balance of 100 + 50 = 150 shows that both were selected; a
    // comparison with the blank trimmed on one side only would select neither.
    fx->Cliente("SP").Entidade(1, "PREFEITURA", " 10").Entidade(2, "FUNDO", " 10");
    fx->Conta("111110100", "A", "", "D").Conta("211110100", "A", "", "C");
    Linha(3, 1, "111110100", "100", "10", "30", "120");
    Linha(3, 1, "211110100", "-100", "30", "10", "-120");
    Linha(3, 2, "111110100", "50", "5", "15", "60");
    Linha(3, 2, "211110100", "-50", "15", "5", "-60");
    Abre(3, 0);
    mensais->GERA_CODIGO_MURAVE = true;
    mensais->CODMURAVE = " 10";
    mensais->TCE = "10";
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.itens, 2);
    const std::string texto = Le(r.arquivo);
    EXPECT_NE(texto.find("<SaldoInicial>150.00</SaldoInicial>"), std::string::npos) << texto;
}

TEST_F(ContasContabeis, SaldoInicialQueNaoFechaUmaMensagemArquivoGravadoComErros) {
    MarcoIsolado();
    // The extra row takes the initial total from 0 to -5. It also leaves credit at 117 against
    // debit at 110 and the final total at -12, yet the run must report the initial balance only,
    // with one message.
    Linha(3, 1, "211110100", "-5", "7", "0", "-12");
    Abre(3);
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    EXPECT_TRUE(r.erros);
    // Collects only the error dialogs, since the question about computing again is recorded in the
    // same list.
    std::vector<ui::PedidoDialogo> erros;
    for (const auto& p : dialogos.Pedidos())
        if (p.titulo == "BALANCETE COM ERROS!!!") erros.push_back(p);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].texto,
              "O total do Saldo inicial do balancete está diferente de zero! Entre no diário murave, anexos, e confira o "
              "balancete!");
    EXPECT_EQ(erros[0].tipo, ui::TipoDialogo::Erro);
    // The document is written in spite of the difference; the errors show in the result and in the
    // state of the report line.
    EXPECT_EQ(tela.Linhas().back().estado, monthly::kEstadoErros);
}

TEST_F(ContasContabeis, CodigoDoTribunalQueNaoEInteiroEncerraODocumentoSemArquivo) {
    // The court code goes into the document as a whole number. "12A" cannot be converted, so the
    // run ends with an error line that quotes the value, and no file is left behind.
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12A");
    fx->Conta("111110100", "A", "", "D").Conta("211110100", "A", "", "C");
    Linha(3, 1, "111110100", "100", "0", "0", "100");
    Linha(3, 1, "211110100", "-100", "0", "0", "-100");
    Abre(3);
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() / "BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML"));
    ASSERT_FALSE(mensais->LinhasMemo().empty());
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
    // ERRO: ". The other tests use the same test for a prefix.
    EXPECT_EQ(mensais->LinhasMemo().back().rfind("ERRO: ", 0), 0u) << mensais->LinhasMemo().back();
    EXPECT_NE(mensais->LinhasMemo().back().find("12A"), std::string::npos) << mensais->LinhasMemo().back();
    EXPECT_EQ(tela.Linhas().back().estado, monthly::kEstadoErros);
}

TEST_F(ContasContabeis, MesSemBalanceteRecalculaSemPerguntarPeloServicoDoModulo) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").ContaAnalitica("111110101");
    // The only source for March is this journal entry with a debit of 40.00. The month has no
    // trial-balance rows until the installed service computes them, so the amount in the document
    // proves that the computation ran and was read back.
    fx->Lancamento(1, "111110101", "F", "40.00", "0", "2026-03-10", 1);
    Abre(3);
    // Installed after Abre, because the service belongs to the mensais that Abre has just built.
    monthly::InstalaCalculoBalanceteMURAVE(*mensais, *dm);
    mensais->CALCULA_BALANCETE = true;
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    // The run clears the request flag once it has computed, so a later document in the same
    // session does not start the computation again.
    EXPECT_FALSE(mensais->CALCULA_BALANCETE);
    for (const auto& t : Titulos()) EXPECT_NE(t, "Recalcular Balancete?");
    EXPECT_GT(Contagem("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"), 0);
    const std::string texto = Le(r.arquivo);
    Valida(texto);
    EXPECT_NE(texto.find("<ContaContabil>111110101</ContaContabil>"), std::string::npos);
    EXPECT_NE(texto.find("<MovimentoDebito>40.00</MovimentoDebito>"), std::string::npos);
}

TEST_F(ContasContabeis, CalculoRecusadoNaoGravaArquivo) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").ContaAnalitica("111110101");
    // The entity "X1" is not a number. The month has no rows, so the computation is needed, and
    // its refusal must stop the document before anything is saved or logged.
    Abre(3, 0, "X1");
    monthly::InstalaCalculoBalanceteMURAVE(*mensais, *dm);
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
    ASSERT_FALSE(mensais->LinhasMemo().empty());
    EXPECT_EQ(mensais->LinhasMemo().back().rfind("ERRO: ", 0), 0u);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG"), 0);
}

TEST_F(ContasContabeis, ConjuntoComEntidadeSemLancamentosPerguntaENaoGravaComNao) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "10").Entidade(2, "CAMARA", "20");
    // Entity 2 gets a type and a DESORC row, so it counts as taking part, but has no March row.
    // That combination makes the run ask for its import.
    Executa("UPDATE TABEMPRESA SET TIPO = 2");
    Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 1)");
    Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (2, 0, 2)");
    fx->Conta("111110100", "A", "", "D");
    Linha(3, 1, "111110100", "0", "0", "0", "0");
    Abre(3, 1);
    auto r = Gera();
    // No answer is queued for the question, and the run does not go on: without a "Sim" nothing is
    // written.
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
    const std::string linha =
        "Não foi encontrado os Lançamentos da Entidade 2-CAMARA no Balancete, é necessário efetuar a importação do "
        "arquivo XML das Contas Contábeis referente ao Mês de Março.";
    // Each entity reported adds two memo lines, its message and an empty one.
    EXPECT_EQ(mensais->LinhasMemo(), (std::vector<std::string>{linha, ""}));
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    // The dialog repeats the memo sentence with its final period replaced by "!!!", so the period
    // is cut off before the comparison.
    EXPECT_EQ(dialogos.Ultimo().texto, linha.substr(0, linha.size() - 1) + "!!!\nDeseja continuar mesmo assim?");
}

// The joint package asks for the import of each entity with movement and without the month's rows: not of an
// entity of type 1 nor of one without a type, nor of one extinct before the period start (the second of January
// in January, the first of the month otherwise); an entity extinct on that day still counts. Going on writes the
// file with errors.
TEST_F(ContasContabeis, ConjuntoPedeImportacaoSoDasEntidadesQueParticipam) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "10").Entidade(2, "CAMARA", "20").Entidade(3, "SEM TIPO", "30");
    fx->Entidade(4, "TIPO UM", "40").Entidade(5, "EXTINTA ANTES", "50").Entidade(6, "EXTINTA NO DIA", "60");
    fx->Entidade(7, "SEM MOVIMENTO", "70");
    // Entity 3 is left out and keeps no type. Entity 4 gets type 1 in the next statement, and the
    // others type 2.
    Executa("UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA <> 3");
    Executa("UPDATE TABEMPRESA SET TIPO = 1 WHERE EMPRESA = 4");
    // Stops at 6: entity 7 gets no DESORC row and stands for an entity without movement.
    for (int ug = 1; ug <= 6; ++ug)
        Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (" + std::to_string(ug) + ", 0, " +
                std::to_string(ug) + ")");
    fx->Conta("111110100", "A", "", "D");
    const struct {
        int mes;
        // For March the period starts on the 1st, so an extinction on 28 February leaves entity 5
        // out and one on 1 March keeps entity 6 in. For January it starts on the 2nd, so 1 January
        // is out and 2 January is in.
        const char *antes, *noDia;  // extinction dates of entities 5 and 6
    } casos[] = {{3, "2026-02-28", "2026-03-01"}, {1, "2026-01-01", "2026-01-02"}};
    for (const auto& c : casos) {
        Linha(c.mes, 1, "111110100", "0", "0", "0", "0");
        Executa(std::string("UPDATE TABEMPRESA SET DATA_EXT = '") + c.antes + "' WHERE EMPRESA = 5");
        Executa(std::string("UPDATE TABEMPRESA SET DATA_EXT = '") + c.noDia + "' WHERE EMPRESA = 6");
        mensais.reset();
        dm.reset();
        apresentador.reset();
        Abre(c.mes, 1);
        // The queued "Nao" answers the first question; the default "Sim" covers those that follow,
        // one for each missing entity, and lets the document be written.
        dialogos.Responde(ui::ResultadoModal::Nao);  // no recomputation
        dialogos.respostaPadrao = ui::ResultadoModal::Sim;
        auto r = Gera();
        // The fixture's dialogs are shared by both rounds, so the default answer is withdrawn
        // before the next one.
        dialogos.respostaPadrao.reset();
        const std::string fim = " no Balancete, é necessário efetuar a importação do arquivo XML das Contas Contábeis "
                                "referente ao Mês de " + monthly::xml::TextoMes(c.mes) + ".";
        // Only entities 2 and 6 are named. Entity 1 has its row, and 3, 4, 5 and 7 each fail
        // exactly one of the conditions for taking part.
        EXPECT_EQ(mensais->LinhasMemo(),
                  (std::vector<std::string>{"Não foi encontrado os Lançamentos da Entidade 2-CAMARA" + fim, "",
                                            "Não foi encontrado os Lançamentos da Entidade 6-EXTINTA NO DIA" + fim, ""}))
            << c.mes;
        EXPECT_TRUE(r.gravado) << c.mes;
        EXPECT_TRUE(r.erros) << c.mes;
        EXPECT_EQ(tela.Linhas().back().estado, monthly::kEstadoErros) << c.mes;
    }
}

// The joint package recomputes with the isolated package type for the chosen entity: after "Sim" to the
// question when the month has rows, at once when it has none, and then asks whether to go on without the
// entities' rows.
TEST_F(ContasContabeis, ConjuntoRecalculaComoIsoladoEPedeAImportacaoSemLinhas) {
    // Stands in for the computation and records each call as "month/type/entity". It writes no
    // rows, so a month that was empty stays empty afterwards. The list is held by pointer because
    // the factory creates the object and gives it away, while the test still needs the calls.
    struct Calculo final : monthly::ICalculoBalancete {
        std::vector<std::string>* chamadas;
        explicit Calculo(std::vector<std::string>* c) : chamadas(c) {}
        void CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool) override {
            chamadas->push_back(std::to_string(Mes) + "/" + std::to_string(Tipo) + "/" + ENTIDADE);
        }
    };
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "10");
    fx->Conta("111110100", "A", "", "D");
    const std::string semLinhas =
        "Não foi encontrado os Lançamentos das Entidades no Balancete, é necessário efetuar a importação do arquivo "
        "XML das Contas Contábeis referente ao Mês de Março";
    const struct {
        bool linhas;  // the month has rows
        std::vector<std::string> titulos, memo;
        bool gravado;
    } casos[] = {
        {true, {"Recalcular Balancete?"}, {}, true},
        {false, {"Atenção"}, {semLinhas + "."}, false},
    };
    for (const auto& c : casos) {
        // Each round starts from an empty table, otherwise the row of the first case would still
        // be there in the case without rows.
        Executa("DELETE FROM CONPLA_TCE_MES");
        if (c.linhas) Linha(3, 1, "111110100", "0", "0", "0", "0");
        mensais.reset();
        dm.reset();
        apresentador.reset();
        Abre(3, 1);
        std::vector<std::string> chamadas;
        mensais->DefineCalculoBalancete(
            [&chamadas](db::Connection&) { return std::make_unique<Calculo>(&chamadas); });
        mensais->CALCULA_BALANCETE = true;
        // One answer is enough in each round: with rows the question is about computing again,
        // without rows it is about going on.
        dialogos.Responde(c.linhas ? ui::ResultadoModal::Sim : ui::ResultadoModal::Nao);
        auto r = Gera();
        // The joint run was opened with type 1, but the call must carry type 0 and the chosen
        // entity: "3/0/1" is March, isolated, entity 1.
        EXPECT_EQ(chamadas, std::vector<std::string>{"3/0/1"}) << c.linhas;
        EXPECT_FALSE(mensais->CALCULA_BALANCETE) << c.linhas;
        EXPECT_EQ(Titulos(), c.titulos) << c.linhas;
        EXPECT_EQ(mensais->LinhasMemo(), c.memo) << c.linhas;
        EXPECT_EQ(r.gravado, c.gravado) << c.linhas;
        if (!c.linhas) {
            EXPECT_EQ(dialogos.Ultimo().texto, semLinhas + "!!!\nDeseja continuar mesmo assim?");
        }
    }
}

// The finalisation entries are looked for in the whole journal, not only in the run's entity: the diary is
// finalised for every entity at once.
TEST_F(ContasContabeis, LancamentosDeFinalizacaoProcuradosNoDiarioTodo) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "20");
    fx->Conta("111110100", "A", "", "D").Conta("211110100", "A", "", "C");
    Linha(14, 1, "111110100", "100", "0", "0", "100");
    Linha(14, 1, "211110100", "-100", "0", "0", "-100");
    const struct {
        bool propria;        // the run's entity has a finalisation entry of its own
        const char* evento;  // the event of the other entity's finalisation entry
        bool gravado;
    } casos[] = {{false, "4.0.0.1", true}, {true, "4.0.0.2", false}};
    for (const auto& c : casos) {
        // Removes the previous round's entries; they would otherwise count in this round, since
        // the whole journal is searched.
        Executa("DELETE FROM CONDIA_TCE");
        if (c.propria) fx->Lancamento(1, "111110100", "F", "1.00", "0", "2026-12-31", 34);
        fx->Lancamento(2, "111110100", "F", "1.00", "0", "2026-12-31", 34);
        Executa(std::string("UPDATE CONDIA_TCE SET EVENTO = '") + c.evento + "' WHERE UG = 2");
        mensais.reset();
        dm.reset();
        apresentador.reset();
        Abre(14);
        auto r = Gera();
        EXPECT_EQ(r.gravado, c.gravado) << c.evento << testing::PrintToString(mensais->LinhasMemo());
        EXPECT_EQ(mensais->LinhasMemo().size(), c.gravado ? 0u : 6u) << c.evento;
    }
}

TEST_F(ContasContabeis, EncerramentoSemLancamentoDeFinalizacaoNaoGravaArquivo) {
    // These are rows of March and there is no journal entry at all. The missing finalisation stops
    // month 14, with a dialog and a single memo line.
    MarcoIsolado();
    Abre(14);
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");
    ASSERT_EQ(mensais->LinhasMemo().size(), 1u);
    EXPECT_EQ(mensais->LinhasMemo()[0].rfind("ERRO: ", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
}

TEST_F(ContasContabeis, EncerramentoComEvento4002PedeNovaFinalizacao) {
    MarcoIsolado();
    // The IE of 34 is what makes this a finalisation entry in these tests; the update below then
    // gives it the event that calls for a new finalisation.
    fx->Lancamento(1, "111110100", "F", "1.00", "0", "2026-12-31", 34);
    Executa("UPDATE CONDIA_TCE SET EVENTO = '4.0.0.2' WHERE IE = 34");
    Abre(14);
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    ASSERT_EQ(mensais->LinhasMemo().size(), 6u);
    // The block opens with a rule of 74 hyphens, and its fourth line tells the user what to do.
    // The run also switches the screen to tab 1.
    EXPECT_EQ(mensais->LinhasMemo()[0], std::string(74, '-'));
    EXPECT_EQ(mensais->LinhasMemo()[3], "SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE");
    EXPECT_EQ(tela.Aba(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
}

TEST_F(ContasContabeis, EncerramentoFinalMantemZerosSoDoConjuntoDeContas) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    fx->ContaAnalitica("111110101").ContaAnalitica("211110101", "", "C").ContaAnalitica("311110101");
    // This entry gives 211110101 a journal balance, which keeps its zero ancestor 200000000 in the
    // document, and also serves as the finalisation entry that month 14 requires.
    fx->Lancamento(1, "211110101", "F", "5.00", "0", "2026-12-31", 34);
    // 111110101 is used by a current-account row of month 14: its zero ancestors stay.
    Executa("INSERT INTO ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL) "
            "VALUES (1, 0, 1, '14', '2026', '111110101')");
    for (const char* conta : {"111110101", "111110100", "100000000", "311110101", "300000000"})
        Linha(14, 1, conta, "0", "0", "0", "0");
    // A zero synthetic account with a non-zero journal balance below it stays; the analytic row moves.
    Linha(14, 1, "200000000", "0", "0", "0", "0");
    Linha(14, 1, "211110101", "0", "0", "5", "5");
    Linha(14, 1, "311110100", "0", "5", "0", "-5");
    Abre(14);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    // Month 14 reports no schema name, although its text is validated below against the same XSD
    // as the monthly documents.
    EXPECT_EQ(r.SCHEMA_CONTACONT, "");
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_2026_14_14º Encerramento Final_CONTA-CONTABIL_A.XML");
    EXPECT_NE(texto.find("<BalanceteContabilGeral_14 xmlns="), std::string::npos) << texto;
    EXPECT_NE(texto.find("BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CONTABIL"), std::string::npos);
    EXPECT_NE(texto.find("<gen:MesExercicio>14</gen:MesExercicio>"), std::string::npos);
    Valida(texto);
    std::vector<std::string> contas;
    // "<ContaContabil>" is 15 characters long and accounts have nine digits, so p + 15 is where
    // the account begins.
    for (auto p = texto.find("<ContaContabil>"); p != std::string::npos; p = texto.find("<ContaContabil>", p + 1))
        contas.push_back(texto.substr(p + 15, 9));
    // Accounts in ascending order. 311110101 and 300000000 are gone: both are zero, with no
    // current-account row and no journal balance below them. 311110100 stays because it moved.
    EXPECT_EQ(contas, (std::vector<std::string>{"100000000", "111110100", "111110101", "200000000", "211110101",
                                                "311110100"}));
}

// The accounts kept at zero in the final closing come from the run's own entity (or, by court code, from the
// entities of its code): another entity's current-account rows and journal balance keep nothing.
TEST_F(ContasContabeis, EncerramentoFinalMantemZerosSoPelasEntidadesDoPacote) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "20");
    fx->ContaAnalitica("111110101").ContaAnalitica("211110101", "", "C").ContaAnalitica("311110101");
    // Entity 1 has a journal balance only under 3, where no zero row exists. The current-account
    // row and the balance under 2 belong to entity 2, so they should matter only when the package
    // includes that entity.
    fx->Lancamento(1, "311110101", "F", "5.00", "0", "2026-12-31", 34);
    fx->Lancamento(2, "211110101", "F", "5.00", "0", "2026-12-31", 34);
    Executa("INSERT INTO ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO, DB, ENTIDADE_QVOR, MES, EXERC, CONTACONTABIL) "
            "VALUES (1, 0, 2, '14', '2026', '111110101')");
    for (const char* conta : {"100000000", "111110100", "111110101", "200000000"}) Linha(14, 1, conta, "0", "0", "0", "0");
    Linha(14, 1, "211110101", "0", "0", "5", "5");
    Linha(14, 1, "311110100", "0", "5", "0", "-5");
    const struct {
        bool porCodigo;  // entity 2 shares the court code of entity 1
        std::vector<std::string> contas;
    } casos[] = {
        {false, {"211110101", "311110100"}},
        {true, {"100000000", "111110100", "111110101", "200000000", "211110101", "311110100"}},
    };
    for (const auto& c : casos) {
        // Gives entity 2 the court code 12 of entity 1, or a different one. With the shared code
        // the four zero accounts come back; without it only the two rows with movement remain.
        Executa(std::string("UPDATE TABEMPRESA SET CODMURAVE = '") + (c.porCodigo ? "12" : "20") + "' WHERE EMPRESA = 2");
        mensais.reset();
        dm.reset();
        apresentador.reset();
        Abre(14);
        mensais->GERA_CODIGO_MURAVE = c.porCodigo;
        mensais->CODMURAVE = "12";
        auto r = Gera();
        ASSERT_TRUE(r.gravado) << c.porCodigo << testing::PrintToString(mensais->LinhasMemo());
        const std::string texto = Le(r.arquivo);
        std::vector<std::string> contas;
        for (auto p = texto.find("<ContaContabil>"); p != std::string::npos; p = texto.find("<ContaContabil>", p + 1))
            contas.push_back(texto.substr(p + 15, 9));
        EXPECT_EQ(contas, c.contas) << c.porCodigo;
    }
}

TEST_F(ContasContabeis, SalvamentoQueFalhaMostraColetorLinhaDeErroSemLog) {
    MarcoIsolado();
    Abre(3);
    // A plain file stands where the path needs a folder, so "saida" cannot be created below it and
    // the save fails without depending on access rights.
    auto comum = pasta.Grava("arquivo-comum", "nao e pasta");
    mensais->CAM = comum.string() + "/saida/";
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    bool coletor = false;
    // Looks through all dialogs, because the question about computing again is recorded too and
    // the position of the message is not what matters.
    for (const auto& p : dialogos.Pedidos())
        coletor |= p.texto == "Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!";
    EXPECT_TRUE(coletor);
    ASSERT_FALSE(mensais->LinhasMemo().empty());
    EXPECT_EQ(mensais->LinhasMemo().back().rfind("ERRO: ", 0), 0u);
    // The log row depends on a successful save, so a failed one must leave no trace of a generated
    // document.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG"), 0);
    // The file in the way must keep its content: the failed save may neither replace nor empty it.
    EXPECT_EQ(Le(comum), "nao e pasta");
}

// A trial-balance row whose account the court's chart does not hold is left out, in either package.
TEST_F(ContasContabeis, ContaQueOPlanoNaoTemFicaDeFora) {
    MarcoIsolado();
    Linha(3, 1, "999999999", "5", "0", "0", "5");
    for (int tipo : {0, 1}) {
        mensais.reset();
        dm.reset();
        apresentador.reset();
        Abre(3, tipo);
        auto r = Gera();
        ASSERT_TRUE(r.gravado) << tipo << testing::PrintToString(mensais->LinhasMemo());
        // The isolated package has one item for each of the three accounts. The joint one has two
        // for each, the sum under code 0 and the entity's code 12, which gives 6.
        EXPECT_EQ(r.itens, tipo == 0 ? 3 : 6) << tipo;
        EXPECT_EQ(Le(r.arquivo).find("999999999"), std::string::npos) << tipo;
    }
}

// A cancel confirmed while the items are written stops them: the document is saved with the items written so far.
TEST_F(ContasContabeis, CancelamentoConfirmadoNosItensGravaOsJaEscritos) {
    MarcoIsolado();
    Abre(3);
    test::TelaCancelavel cancelavel;
    cancelavel.mensais = mensais.get();
    // Messages processed with the rows' query open: the one of its file-list line, then one per row; the cancel
    // comes at the second row.
    int comConsultaAberta = 0;
    // Messages before the rows' query opens are not counted. With it open, the first is the
    // file-list line, the second the first row and the third the second row, so the cancel arrives
    // when exactly one item has been written.
    cancelavel.aCadaMensagem = [&](int) {
        if (mensais->QrGeral.Active() && ++comConsultaAberta == 3) mensais->PedeCancelamento();
    };
    mensais->DefineTela(&cancelavel);
    // Answers are used in the order they are queued, so "Nao" must come first for the
    // recomputation and "Sim" second to confirm the cancel.
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim);  // recalculate? cancel?
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    EXPECT_EQ(r.itens, 1);
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<MovimentoMensal>"), 1) << texto;
    EXPECT_NE(texto.find("<ContaContabil>111110100</ContaContabil>"), std::string::npos) << texto;
    // A cancelled run that still saves its document is logged like a complete one.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '03' AND TIPO_LANC = 'XML_CONTABIL'"), 1);
}

// The final closing's zero rows: amounts compared at two decimals, and a zero synthetic account kept when the
// journal below it (the prefix of its level: 1, 2, 3, 4, 5 or 7 digits) has a balance.
TEST_F(ContasContabeis, EncerramentoFinalZeroEmDuasCasasEPrefixoDoNivelDaSintetica) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    fx->ContaAnalitica("111110101").ContaAnalitica("211110101", "", "C");
    // The journal has a balance only on 111110101. Cut to its level, each kept account is a prefix
    // of it: 100000000 gives "1", 111100000 gives "1111" and 111110100 gives "1111101". 200000000
    // gives "2", which has no entry.
    fx->Lancamento(1, "111110101", "F", "5.00", "0", "2026-12-31", 34);
    const struct {
        const char* conta;
        const char* saldoInicial;
        bool escrita;
    } casos[] = {
        {"100000000", "0", true},  {"110000000", "0", true},  {"111000000", "0", true},
        {"111100000", "0", true},  {"111110000", "0", true},  {"111110100", "0", true},
        {"200000000", "0", false},  // nothing in the journal below it
        {"211110101", "0.004", false},  // zero at two decimals
    };
    std::vector<std::string> esperadas;
    for (const auto& c : casos) {
        // The final balance repeats the initial one and there is no movement. 0.004 is therefore
        // zero at two decimals throughout, and the run expects no balance error from it either.
        Linha(14, 1, c.conta, c.saldoInicial, "0", "0", c.saldoInicial);
        if (c.escrita) esperadas.push_back(c.conta);
    }
    Abre(14);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_FALSE(r.erros);
    const std::string texto = Le(r.arquivo);
    std::vector<std::string> contas;
    for (auto p = texto.find("<ContaContabil>"); p != std::string::npos; p = texto.find("<ContaContabil>", p + 1))
        contas.push_back(texto.substr(p + 15, 9));
    EXPECT_EQ(contas, esperadas);
}

// A database error while the rows are read: the query routine reports it, the writer stops with its own report
// and saves nothing.
TEST_F(ContasContabeis, ErroAoLerAsLinhasNaoGravaDocumento) {
    MarcoIsolado();
    // The account must be in the chart: a row whose account is missing there would simply be left
    // out, and its oversized amount would not cause the error.
    fx->Conta("100000000", "S", "", "D");
    Linha(3, 1, "100000000", "1e20", "0", "0", "1e20");  // beyond the amounts' numeric range
    Abre(3);
    auto r = Gera();
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.erros);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
    const auto memo = mensais->LinhasMemo();
    // Two lines, in this order: the database error as the query routine reports it, then the
    // writer's own message naming the month.
    ASSERT_EQ(memo.size(), 2u) << testing::PrintToString(memo);
    EXPECT_EQ(memo[0].rfind("ERRO: ", 0), 0u) << memo[0];
    EXPECT_EQ(memo[1], "ERRO: Não foi possível ler o balancete do mês de Março.");
    EXPECT_EQ(tela.Linhas().back().estado, monthly::kEstadoErros);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG"), 0);
}

// ---- the accounting-registers document: application codes and bank accounts ----

class Cadastros : public ContasContabeis {
protected:
    // reenvio and tipo go into the statement unquoted so that they can be NULL. A text value must
    // therefore bring its own quotes, as in "'ALTERACAO'", while the month is passed as a plain 3.
    void Vinculo(int pk, const std::string& grupo, const std::string& codigo, const std::string& detalhe,
                 const std::string& nome, const std::string& reenvio = "NULL", const std::string& tipo = "NULL") {
        Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME, REENVIO, "
                "TIPOREENVIO) VALUES (" + std::to_string(pk) + ", 0, '" + grupo + "', '" + codigo + "', '" + detalhe +
                "', '" + nome + "', " + reenvio + ", " + tipo + ")");
    }
    // A journal entry of entity 1 that marks an application code, a bank account or both as used
    // on a date. An empty group and code, or an empty account, leaves the other register as the
    // only one used.
    void Diario(int pk, const std::string& data, const std::string& grupo, const std::string& codigo,
                const std::string& conta, int ie = 1) {
        Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, VINGRUPO, VINCODIGO, CONTA, DEBIT, CREDI) "
                "VALUES (" + std::to_string(pk) + ", 0, 1, '111110100', '" + data + "', " + std::to_string(ie) + ", '" +
                grupo + "', '" + codigo + "', '" + conta + "', 1, 0)");
    }
    // A bank account of entity 1. The ledger account in balco decides the type written in the
    // document. FK_AGENCIA is 1 in each row, so Prepara has to insert that branch first.
    void Conta(int pk, const std::string& conta, const std::string& agencia, const std::string& balco,
               const std::string& recur, const std::string& reenvio = "NULL", const std::string& tipo = "NULL") {
        Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, AGENCIA, BALCO, RECUR, FK_AGENCIA, REENVIO, "
                "TIPOREENVIO) VALUES (" + std::to_string(pk) + ", 0, '" + conta + "', 1, '001', '" + agencia + "', '" +
                balco + "', '" + recur + "', 1, " + reenvio + ", " + tipo + ")");
    }
    void Prepara() {
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        Executa("INSERT INTO AGENCIA (PK_AGENCIA, DB, NOMEAGENCIA, DVAGENCIA) VALUES (1, 0, 'AGÊNCIA CENTRO', '0')");
    }
    // Hides the Gera of the base fixture, so in these tests the name means the registers document.
    // "N" is the normal form, with registers first used in the month; "S" is the re-send form,
    // with registers marked for that month.
    monthly::ResultadoCadastros Gera(const std::string& reenvio) {
        monthly::OpcoesCadastros o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = &salvador;
        return monthly::cadastros(*mensais, reenvio, o);
    }
    // The registers have their own schema, so the Valida of the base fixture does not fit them.
    void ValidaCadastros(const std::string& texto) {
        auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
        auto achados = esquema.ValidarTexto(texto);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << texto;
    }
};

// Only the first four digits count: 3111 gives 4, 3121 gives 2, 3114 gives 3, and the other
// numbers tried give 1. Text that is no number throws instead of falling back to 1.
TEST(TipoContaCorrente, PelosQuatroPrimeirosDigitosDaContaContabil) {
    const std::pair<const char*, int> casos[] = {{"311110100", 4}, {"3112", 1}, {"3113", 1}, {"311410100", 3},
                                                 {"3115", 1},      {"312110100", 2}, {"3999", 1}, {"1111", 1}};
    for (const auto& [balco, tipo] : casos) EXPECT_EQ(monthly::TipoContaCorrente(balco), tipo) << balco;
    EXPECT_THROW(monthly::TipoContaCorrente("31A1"), std::invalid_argument);
    EXPECT_TRUE(monthly::GrupoCadastroAplicacao("100"));
    EXPECT_FALSE(monthly::GrupoCadastroAplicacao("001"));
    EXPECT_FALSE(monthly::GrupoCadastroAplicacao("110"));
    EXPECT_EQ(monthly::TipoReenvioPadrao(), "INCLUSAO");
}

TEST_F(Cadastros, MarcoCodigosDeAplicacaoEContasBancariasPrimeiroUso) {
    Prepara();
    Vinculo(1, "100", "001", "0001", "RECURSOS PRÓPRIOS");  // first used in March
    Vinculo(2, "100", "002", "0002", "ABCD");              // first used in March, a short name
    Vinculo(3, "100", "003", "0003", "USADO ANTES");       // used in February already
    Vinculo(4, "001", "001", "0001", "GRUPO UM");          // not a group of the normal form
    Vinculo(5, "100", "004", "0", "SEM DETALHE");          // no court detail code
    Diario(1, "2026-03-10", "100", "001", "", 2);
    Diario(2, "2026-03-11", "100", "002", "", 2);
    Diario(3, "2026-02-11", "100", "003", "", 2);
    Diario(4, "2026-03-11", "100", "003", "", 2);
    Diario(5, "2026-03-11", "001", "001", "", 2);
    Diario(6, "2026-03-11", "100", "004", "", 2);
    Conta(1, "12345-6", "1234-5", "111110100", "CONTA MOVIMENTO");
    Conta(2, "123-4", "1234-5", "311410100", "CONTA APLICAÇÃO");
    Conta(3, "1234", "1234-5", "312110100", "CONTA VINCULADA");
    Conta(4, "999-9", "1234-5", "311110100", "CONTA CAIXA");  // ledger 3111: not in the normal form
    for (int i = 1; i <= 4; ++i)
        Diario(10 + i, "2026-03-15", "", "", std::vector<std::string>{"12345-6", "123-4", "1234", "999-9"}[i - 1], 2);
    Abre(3);
    auto r = Gera("N");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_2026_03_Março_Cadastros-Contabeis_A.XML");
    const std::string texto = Le(r.arquivo);
    EXPECT_NE(texto.find("../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD\""), std::string::npos);
    ValidaCadastros(texto);
    EXPECT_EQ(texto, Le(kFixtures / "golden" / "BALANCETE-ISOLADO_2026_03_Marco_Cadastros-Contabeis_A.XML"));
    // Two application codes and three bank accounts. The short name and the duplicate account are
    // reported but still written.
    EXPECT_EQ(r.elementos, 5);
    // "1234" has no hyphen, so its last digit is taken as the check digit: account 123, digit 4.
    // "123-4" gives the same pair, hence the duplicate message.
    EXPECT_EQ(mensais->LinhasMemo(),
              (std::vector<std::string>{
                  "NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(100-0002:ABCD)",
                  " SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O NOME DO VINCULO "
                  "(100-0002:ABCD) INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!",
                  "ERRO:CONTA BANCARIA DUPLICADA - CONTA:123 DV:4",
                  "     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :123"}))
        << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_NE(texto.find("<ContaCorrente>12345</ContaCorrente>\r\n      <DVContaCorrente>6</DVContaCorrente>"),
              std::string::npos);
    // The part of "1234-5" before the hyphen is filled with zeros to five digits. The check digit
    // 0 comes from the branch record made in Prepara, not from the 5 in the account's agency text.
    EXPECT_NE(texto.find("<CodigoAgencia>01234</CodigoAgencia>\r\n      <DVCodigoAgencia>0</DVCodigoAgencia>"),
              std::string::npos);
    EXPECT_EQ(texto.find("999"), std::string::npos);
    auto linhas = tela.Linhas();
    // Descritor and the eight sections of March (the parliamentary amendments start in April).
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[1].descricao, "CodigoAplicacao");
    EXPECT_EQ(linhas[1].estado, monthly::kEstadoErros);
    EXPECT_EQ(linhas[2].descricao, "DomicilioBancario");
    EXPECT_EQ(linhas[2].estado, monthly::kEstadoErros);
}

TEST_F(Cadastros, ReenvioDoMesComFundebEOperacaoGuardada) {
    // The re-send form selects by the REENVIO month, so no journal entries are needed here.
    Prepara();
    // a name longer than the element: the column keeps it whole, the document its first 100 characters
    Vinculo(1, "265", "001", "0001", std::string(180, 'N'), "3", "'ALTERACAO'");
    Vinculo(2, "100", "001", "0001", "OUTRO MES", "4", "'ALTERACAO'");
    // Group 001 is refused by the group check in every year, so its "110"/"0000" form is never written.
    Vinculo(3, "001", "001", "0001", "GRUPO UM", "3", "'ALTERACAO'");
    // Ledger 3111 is kept out of the normal form, but a re-send writes it, with account type 4.
    Conta(1, "55555-5", "1234-5", "311110100", "CONTA CAIXA", "3", "'ALTERACAO'");
    Abre(3);
    auto r = Gera("S");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_Reenvio_2026_03_Março_Cadastros-Contabeis_A.XML");
    const std::string texto = Le(r.arquivo);
    ValidaCadastros(texto);
    EXPECT_NE(texto.find("<CodigoAplicacaoFixoFUNDEB>265</CodigoAplicacaoFixoFUNDEB>\r\n"
                         "      <CodigoAplicacaoVariavelFUNDEB>0001</CodigoAplicacaoVariavelFUNDEB>\r\n"
                         "      <NomeCodigoAplicacao>" + std::string(100, 'N') + "</NomeCodigoAplicacao>\r\n"
                         "      <OperacaoCadastro>ALTERACAO</OperacaoCadastro>"),
              std::string::npos)
        << texto;
    // This record is marked for month 4 and must not appear in the March re-send.
    EXPECT_EQ(texto.find("OUTRO MES"), std::string::npos);
    EXPECT_NE(texto.find("<TipoContaCorrente>4</TipoContaCorrente>"), std::string::npos);
    EXPECT_NE(texto.find("<NomeContaCorrente>CONTA CAIXA</NomeContaCorrente>\r\n      <OperacaoCadastro>ALTERACAO</OperacaoCadastro>"), std::string::npos);
    EXPECT_EQ(texto.find("<CodigoAplicacaoFixo>110</CodigoAplicacaoFixo>"), std::string::npos);
    // Both checks run on the refused row.
    const auto memo = mensais->LinhasMemo();
    ASSERT_EQ(memo.size(), 2u) << testing::PrintToString(memo);
    EXPECT_EQ(memo[0], "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES "
                       "RECEITA/DESPESA/CONTA CORRENTEGRUPO DO VINCULO 001INVÁLIDO PARA O MURAVE");
    EXPECT_EQ(memo[1].rfind("ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO 001 NÃO PODE SER DESDOBRADO EM 0001 POIS NÃO "
                            "É PERMITIDO PELAS REGRAS MURAVE!",
                            0),
              0u);
    EXPECT_EQ(tela.Linhas()[1].estado, monthly::kEstadoErros);
}

TEST_F(Cadastros, MesSemRegistrosSoDescritorEMes14Recusado) {
    Prepara();
    Abre(5);
    auto r = Gera("N");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    ValidaCadastros(texto);
    EXPECT_NE(texto.find("</Descritor>"), std::string::npos);
    EXPECT_EQ(texto.find("ListaCadastros"), std::string::npos);

    // Index 13 is month 14, which this document does not accept. It reuses the opened mensais, so
    // only the last memo line is checked.
    mensais->ComboMesIndex = 13;
    auto r14 = Gera("N");
    EXPECT_FALSE(r14.gravado);
    ASSERT_FALSE(mensais->LinhasMemo().empty());
    EXPECT_EQ(mensais->LinhasMemo().back().rfind("ERRO: ", 0), 0u);
}

// In court-code mode the entity condition compares the code as stored: a code kept with a leading blank on
// both sides still finds the entity's registers.
TEST_F(Cadastros, ModoCodigoDoTribunalComparaOCodigoComoGuardado) {
    Prepara();
    Executa("UPDATE TABEMPRESA SET CODMURAVE = ' 12'");
    Vinculo(1, "100", "001", "0001", "RECURSOS PROPRIOS");
    // This single entry uses both the application code and the bank account, so the two elements
    // expected below come from it.
    Diario(1, "2026-03-10", "100", "001", "12345-6", 2);
    Conta(1, "12345-6", "1234-5", "111110100", "CONTA MOVIMENTO");
    Abre(3);
    mensais->GERA_CODIGO_MURAVE = true;
    mensais->CODMURAVE = " 12";
    auto r = Gera("N");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(r.elementos, 2) << texto;
    EXPECT_EQ(Ocorrencias(texto, "<CodigoAplicacao>"), 1);
    EXPECT_EQ(Ocorrencias(texto, "<DomicilioBancario>"), 1);
}

// The client's court-specific agency and account columns hold in the normal and in the re-send form alike.
TEST_F(Cadastros, ColunasDoTribunalDaContaNasDuasFormas) {
    for (const char* reenvio : {"N", "S"}) {
        SCOPED_TRACE(reenvio);
        Prepara();
        Executa("UPDATE CADCLI SET CONTATCE = 'S'");
        // The account is marked for re-sending in March and also gets a March journal entry below,
        // so the same record appears in both forms.
        Conta(1, "12345-6", "1234-5", "111110100", "CONTA MOVIMENTO", "3", "'ALTERACAO'");
        Executa("UPDATE DESCON SET AGENCIA_XML = '98765', DVAGENCIA_XML = '4', CONTA_XML = '555', DV_CONTA_XML = '7'");
        Diario(1, "2026-03-10", "", "", "12345-6", 2);
        Abre(3);
        auto r = Gera(reenvio);
        ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
        const std::string texto = Le(r.arquivo);
        ValidaCadastros(texto);
        EXPECT_NE(texto.find("<CodigoAgencia>98765</CodigoAgencia>\r\n      <DVCodigoAgencia>4</DVCodigoAgencia>"),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find("<ContaCorrente>555</ContaCorrente>\r\n      <DVContaCorrente>7</DVContaCorrente>"),
                  std::string::npos)
            << texto;
        // With the court's columns in use, the ordinary account number must not show up anywhere
        // in the document.
        EXPECT_EQ(texto.find("12345"), std::string::npos) << texto;
        EXPECT_TRUE(mensais->LinhasMemo().empty()) << testing::PrintToString(mensais->LinhasMemo());
        // blank court check digits are left out
        Executa("UPDATE DESCON SET DVAGENCIA_XML = ' ', DV_CONTA_XML = NULL");
        auto semDigitos = Gera(reenvio);
        ASSERT_TRUE(semDigitos.gravado);
        const std::string sem = Le(semDigitos.arquivo);
        // The next element follows directly after the agency code, which proves that the check
        // digit element is absent and not merely empty. One digit is a blank and the other NULL,
        // so both cases are covered.
        EXPECT_NE(sem.find("<CodigoAgencia>98765</CodigoAgencia>\r\n      <NomeAgencia>"), std::string::npos) << sem;
        EXPECT_NE(sem.find("<ContaCorrente>555</ContaCorrente>\r\n      <TipoContaCorrente>"), std::string::npos) << sem;
        // The second round needs a new installation, as Prepara inserts the same records again.
        // The final SetUp leaves a complete fixture for the TearDown that the framework runs after
        // the test.
        TearDown();
        SetUp();
    }
}

// The re-send form writes the group and the court's detail code as read: a detail code that is no number
// and one with a leading blank are written, and the document is saved.
TEST_F(Cadastros, ReenvioEscreveGrupoEDetalheComoLidos) {
    Prepara();
    Vinculo(1, "100", "001", "ABC", "CODIGO EM LETRAS", "3", "'ALTERACAO'");
    Vinculo(2, "100", "002", " 0009", "CODIGO COM BRANCO", "3", "'ALTERACAO'");
    Abre(3);
    auto r = Gera("S");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_NE(texto.find("<CodigoAplicacaoVariavel>ABC</CodigoAplicacaoVariavel>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<CodigoAplicacaoVariavel> 0009</CodigoAplicacaoVariavel>"), std::string::npos) << texto;
    EXPECT_EQ(r.elementos, 2);
    // Other memo lines are allowed; only lines that begin with "ERRO: " would mean that the detail
    // codes were rejected.
    for (const auto& l : mensais->LinhasMemo()) EXPECT_EQ(l.rfind("ERRO: ", 0), std::string::npos) << l;
}

// Where the application codes go: the groups 264 to 269 into the FUNDEB pair, the others into the plain one;
// group 260 with the codes 701 to 703 stays out of the normal form.
TEST_F(Cadastros, GruposFundebEGrupo260) {
    Prepara();
    // 264 and 269 are the two ends of the FUNDEB range, and 263 and 280 lie outside it. These
    // records have no journal entries, so they can appear only in the re-send form.
    const struct {
        const char* grupo;
        const char* codigo;
        bool fundeb;
    } reenviados[] = {{"263", "001", false}, {"264", "001", true}, {"269", "001", true}, {"280", "001", false}};
    int pk = 1;
    for (const auto& c : reenviados)
        Vinculo(pk++, c.grupo, c.codigo, "0001", std::string("GRUPO ") + c.grupo, "3", "'ALTERACAO'");
    // Used in March but not marked for re-sending, so they can appear only in the normal form. 704
    // lies just past the excluded codes and is the one expected there.
    for (const char* codigo : {"701", "702", "703", "704"}) {
        Vinculo(pk, "260", codigo, "0002", std::string("CODIGO ") + codigo);
        Diario(pk, "2026-03-10", "260", codigo, "", 2);
        ++pk;
    }
    Abre(3);
    auto r = Gera("S");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string reenvio = Le(r.arquivo);
    for (const auto& c : reenviados) {
        const std::string g = c.grupo;
        // Each group must appear in exactly one of the two pairs, so the two counts are opposites
        // of each other.
        EXPECT_EQ(Ocorrencias(reenvio, "<CodigoAplicacaoFixoFUNDEB>" + g + "</CodigoAplicacaoFixoFUNDEB>"), c.fundeb ? 1 : 0) << g;
        EXPECT_EQ(Ocorrencias(reenvio, "<CodigoAplicacaoFixo>" + g + "</CodigoAplicacaoFixo>"), c.fundeb ? 0 : 1) << g;
    }
    auto n = Gera("N");
    ASSERT_TRUE(n.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string normal = Le(n.arquivo);
    EXPECT_EQ(Ocorrencias(normal, "<CodigoAplicacao>"), 1) << normal;
    EXPECT_NE(normal.find("<NomeCodigoAplicacao>CODIGO 704</NomeCodigoAplicacao>"), std::string::npos) << normal;
}

// A stored application code leaves the joint package only when both its group and its split are those of
// an own record: the group alone or the split alone is not the same code.
TEST_F(Cadastros, ConjuntoDeixaDeForaSoOCodigoDeMesmoGrupoEDesdobro) {
    Prepara();
    // The entity's own record is 100/0001. Each of the first two stored rows shares one half of it
    // and must stay; only the third matches in both halves.
    Vinculo(1, "100", "001", "0001", "RECURSOS PROPRIOS");
    Diario(1, "2026-03-10", "100", "001", "", 2);
    const struct {
        const char* fixo;
        const char* variavel;
        const char* nome;
        bool escrito;
    } guardados[] = {{"100", "0002", "SO O GRUPO", true},
                     {"200", "0001", "SO O DESDOBRO", true},
                     {"100", "0001", "GRUPO E DESDOBRO", false}};
    int pk = 1;
    for (const auto& g : guardados) {
        Executa("INSERT INTO ZMV_CAD_APLICACAO (PK_ZMV_CAD_APLICACAO, DB, MES, CODIGO, VINGRUPO, FIXO, VARIAVEL, NOME, "
                "OPERACAO) VALUES (" + std::to_string(pk) + ", 0, '03', " + std::to_string(pk) + ", '" + g.fixo + "', '" +
                g.fixo + "', '" + g.variavel + "', '" + g.nome + "', 'INCLUSAO')");
        ++pk;
    }
    Abre(3, 1);
    auto r = Gera("N");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    for (const auto& g : guardados)
        EXPECT_EQ(Ocorrencias(texto, std::string("<NomeCodigoAplicacao>") + g.nome + "</NomeCodigoAplicacao>"),
                  g.escrito ? 1 : 0)
            << g.nome << "\n" << texto;
}

TEST_F(Cadastros, ConjuntoAcrescentaAsLinhasGuardadasDoMes) {
    Prepara();
    Vinculo(1, "100", "001", "0001", "RECURSOS PROPRIOS");
    Diario(1, "2026-03-10", "100", "001", "", 2);
    Executa("INSERT INTO ZMV_CAD_APLICACAO (PK_ZMV_CAD_APLICACAO, DB, MES, CODIGO, VINGRUPO, FIXO, VARIAVEL, NOME, OPERACAO) "
            "VALUES (1, 0, '03', 2, '100', '100', '0001', 'REPETIDO', 'INCLUSAO')");
    Executa("INSERT INTO ZMV_CAD_APLICACAO (PK_ZMV_CAD_APLICACAO, DB, MES, CODIGO, VINGRUPO, FIXO, VARIAVEL, NOME, OPERACAO) "
            "VALUES (2, 0, '03', 1, '266', '266', '0002', 'FUNDEB DA CAMARA', 'INCLUSAO')");
    Executa("INSERT INTO ZMV_CAD_APLICACAO (PK_ZMV_CAD_APLICACAO, DB, MES, CODIGO, VINGRUPO, FIXO, VARIAVEL, NOME, OPERACAO) "
            "VALUES (3, 0, '04', 1, '200', '200', '0003', 'OUTRO MES', 'INCLUSAO')");
    Executa("INSERT INTO ZMV_CAD_BANCARIO (PK_ZMV_CAD_BANCARIO, DB, MES, CODIGO, CODIGOBANCO, CODIGOAGENCIA, DVCODIGOAGENCIA, "
            "NOMEAGENCIA, CONTACORRENTE, DVCONTACORRENTE, TIPOCONTACORRENTE, NOMECONTACORRENTE, OPERACAO) VALUES "
            "(1, 0, '03', 1, '104', '00077', '1', 'CENTRO', '778', '9', '2', 'CONTA DA CAMARA', 'INCLUSAO')");
    Abre(3, 1);
    auto r = Gera("N");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    ValidaCadastros(texto);
    // The entity's own code, the stored FUNDEB code and the stored bank account. The repeated
    // 100/0001 and the row of month 04 are not counted.
    EXPECT_EQ(r.elementos, 3);
    // The closing bracket is part of the search, so the longer tags that begin with
    // CodigoAplicacao are not counted.
    EXPECT_EQ(Ocorrencias(texto, "<CodigoAplicacao>"), 2);
    EXPECT_EQ(texto.find("REPETIDO"), std::string::npos);
    EXPECT_EQ(texto.find("OUTRO MES"), std::string::npos);
    EXPECT_NE(texto.find("<CodigoAplicacaoFixoFUNDEB>266</CodigoAplicacaoFixoFUNDEB>"), std::string::npos);
    EXPECT_NE(texto.find("<ContaCorrente>778</ContaCorrente>\r\n      <DVContaCorrente>9</DVContaCorrente>\r\n"
                         "      <TipoContaCorrente>2</TipoContaCorrente>"),
              std::string::npos)
        << texto;
}

}  // namespace
