// The bank-reconciliation writer on a temporary installation: the staged rows of the month, the document
// and its schema, the complement, the findings that keep the file and the marks back, a cancel and a
// failed save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/conciliacao/Conciliacao.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;

namespace {

// The folder comes from the build as a macro. The schemas are looked up under esquemas and the
// expected files under golden.
const std::filesystem::path kFixtures = QVOR_MONTHLY_CONCILIACAO_FIXTURES;

// Opened in binary so that no line ending is translated and the golden comparison is truly byte by
// byte. A file that cannot be opened gives an empty string.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search restarts one character after each hit, so overlapping hits count too. Searching for
// an opening tag with its closing bracket leaves out end tags and longer element names.
int Ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// A saver whose rename fails.
class SalvadorFalho final : public monthly::ISalvadorConciliacao {
public:
    // The real saver does the preparing and the discarding, so a temporary file is really written
    // and removed; only the last step fails.
    monthly::TSalvadorConciliacaoShell real{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    void Prepara(const qvor::xml::TXMLDocument& d, const std::filesystem::path& a) override { real.Prepara(d, a); }
    // Throws before touching either file, as when another program holds the target open.
    void Conclui(const std::filesystem::path&) override { throw shell::ErroArquivo("O arquivo está em uso."); }
    void Descarta(const std::filesystem::path& a) noexcept override { real.Descarta(a); }
};

// The usual course is to write rows, call Abre, call Gera, then look at the result, the file, the
// messages and the tables. Rows go in through Executa and are read back with Valor. The
// installation, the data modules and the scripted dialogs come from the shared monthly base class.
class Conciliacao : public ::testing::Test, public test::ExecucaoMensalTeste {
protected:
    // A registered bank account.
    void Conta(int pk, const std::string& conta, int empresa, const std::string& banco, const std::string& agencia,
               const std::string& contaXml = "", const std::string& dvConta = "", const std::string& agenciaXml = "",
               const std::string& dvAgencia = "", const std::string& balco = "111110100") {
        // The optional bank numbers default to empty strings, which makes the writer derive them
        // from the account and agency texts. BALCO defaults to a ledger code that takes part in
        // the reconciliation.
        Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, NOME, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, "
                "AGENCIA_XML, DVAGENCIA_XML, BALCO) VALUES (" + std::to_string(pk) + ", " + D() + ", '" + conta + "', 'CONTA " +
                conta + "', " + std::to_string(empresa) + ", '" + banco + "', '" + agencia + "', '" + contaXml + "', '" +
                dvConta + "', '" + agenciaXml + "', '" + dvAgencia + "', '" + balco + "')");
    }
    // The partition the fixture rows are written under.
    int dbLinhas = 0;
    // Read anew by each helper, so changing dbLinhas sends the rows written afterwards to another
    // partition.
    std::string D() const { return std::to_string(dbLinhas); }
    // S marks the account as selected for the month, E as already sent. The month is text with a
    // leading zero, while Abre takes it as a number.
    void Seleciona(int pkDescon, const std::string& mes, const std::string& sit = "S") {
        Executa("INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, " + D() + ", " +
                std::to_string(pkDescon) + ", '" + mes + "', '" + sit + "')");
    }
    // Group 0 is staged as the bank balance and group 5 as the book balance. The value goes into
    // the SQL unquoted, so it must be a plain number with a decimal point. The default date is the
    // closing date Gera uses by default.
    void Saldo(const std::string& conta, int grupo, const std::string& valor, const std::string& data = "2026-03-31") {
        Executa("INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('" + data + "', " + D() + ", '" + conta +
                "', " + std::to_string(grupo) + ", " + valor + ")");
    }
    // Two dates are involved: data is the month end the row belongs to, dtlan the date of the
    // entry itself. An empty check number or name is written as NULL, not as an empty string, and
    // zero in ordpg or ntransf means that there is no payment order or transfer.
    void Pendencia(const std::string& conta, int grupo, const std::string& dtlan, const std::string& cheqn,
                   const std::string& nome, const std::string& credi, const std::string& debit, int ordpg = 0,
                   int ntransf = 0, const std::string& data = "2026-03-31") {
        Executa("INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CHEQN, NOME, NOMEGRUPO, ORDPG, "
                "NTRANSF, CREDI, DEBIT) VALUES ('" + data + "', " + D() + ", '" + conta + "', " + std::to_string(grupo) + ", '" +
                dtlan + "', " + (cheqn.empty() ? std::string("NULL") : "'" + cheqn + "'") + ", " +
                (nome.empty() ? std::string("NULL") : "'" + nome + "'") + ", 'GRUPO', " + std::to_string(ordpg) + ", " +
                std::to_string(ntransf) + ", " + credi + ", " + debit + ")");
    }
    // The acceptance's account: March 2026, entity 1, balances and items that balance.
    void ContaDeMarco() {
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        // The bank code is left empty on purpose; the staged row is expected to carry 001.
        Conta(10, "001234-X", 1, "", "1234-5");
        Seleciona(10, "03");
        // Both sides must meet at 1060.00. The bank side is 1060.00 + 25.50 - 25.50, from groups 1
        // and 2; the book side is 1000.00 + 60.00, where 60.00 is the group 4 item, 100.00 less
        // 40.00.
        Saldo("001234-X", 0, "1060.00");
        Saldo("001234-X", 5, "1000.00");
        Pendencia("001234-X", 4, "2026-03-20", "000123", "PAGTO 1,5", "100.00", "40.00");
        // No check number and no name, but payment order 7. Its history is built from the order
        // and its supplier, which are inserted below.
        Pendencia("001234-X", 1, "2026-03-25", "", "", "25.50", "0", 7);
        Pendencia("001234-X", 2, "2026-03-26", "000200", "TARIFA", "0", "25.50");
        // Order 7 leads to supplier 55, and supplier 55 to the registration number. The history
        // shows the sequence 000321, not the order number 7.
        Executa("INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, CODIF, ORDPGSEQ) VALUES (-1, " + D() + ", 7, 55, '000321')");
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (-1, " + D() + ", 55, 'FORNECEDOR', "
                "'12345678000195')");
    }
    // Opens March for entity 1 with court code 12 on a database without partitions, given as -1.
    // It has the same name as the base method, so that one must be called by its qualified name.
    void Abre(int mes = 3) {
        ExecucaoMensalTeste::Abre(mes, "1", "12", -1);
        opcoes.baseNamespace = "http://tribunal.test";
        opcoes.salvamento = shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}};
    }
    // The qualifier is needed because the plain name means this fixture class here. The closing
    // date is written day first and must fall in the month given to Abre.
    monthly::ResultadoConciliacao Gera(const std::string& dtfim = "31.03.2026") {
        return monthly::Conciliacao(*mensais, dtfim, opcoes);
    }
    // No row and a null value both give <null>, so a check on that text does not tell them apart.
    // Needs Abre first, as it uses the data module's connection.
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string("<null>") : q.FieldAt(0).AsString();
    }
    // Checks the saved file against the schema. A failure prints the first finding and the whole
    // document, and the test goes on.
    void Valida(const std::filesystem::path& arquivo) {
        auto esquema = xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                 "conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD");
        auto achados = esquema.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << Le(arquivo);
    }

    // Handed over on each Gera call, so a test can change it after Abre, for instance to plug in
    // another saver.
    monthly::OpcoesConciliacao opcoes;
};

TEST_F(Conciliacao, PrimeiroDocumentoDoMesEstagiaGravaEMarcaAConta) {
    ContaDeMarco();
    Abre();
    const auto r = Gera();
    // An assertion that stops the test, since the checks below need the file; the first message is
    // printed as the reason.
    ASSERT_TRUE(r.gravado) << (Memo().empty() ? "" : Memo().front());
    EXPECT_TRUE(Memo().empty());
    EXPECT_FALSE(r.complemento);
    EXPECT_EQ(r.arquivo, Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML"));
    // The document is first written under a temporary name, which must be gone after a successful
    // save.
    EXPECT_FALSE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML.tmp")));

    // The staged account row with the bank numbers taken from the account code and agency.
    EXPECT_EQ(Valor("SELECT BANCO || '|' || CONTA_XML || '|' || DV_CONTA_XML || '|' || AGENCIA_XML || '|' || "
                    "DV_AGENCIA_XML || '|' || SALDO_BANCO || '|' || SALDO_CONTABIL || '|' || FK_DESCON FROM ZMV_CONCILIA"),
              "001|001234|X|01234|0|1060.00|1000.00|10");
    // Proves the key came from the database and not from a placeholder such as -1. With no staged
    // row, stoll would throw on <null> and the test would fail as well.
    EXPECT_GT(std::stoll(Valor("SELECT MIN(PK_ZMV_CONCILIA) FROM ZMV_CONCILIA")), 0);
    // The group-4 item (credits 100, debits 40) is kind 3 with 60; its history keeps its comma.
    EXPECT_EQ(Valor("SELECT TIPO_TAG || '|' || VALOR || '|' || HISTORICO FROM ZMV_CONCILIAMOV WHERE DATA = '2026-03-20'"),
              "3|60.00|DOC N.º 000123 - PAGTO 1,5");
    // The missing check number becomes 000000, and the group name stands in for the missing name.
    // The supplier's number and the order's sequence follow.
    EXPECT_EQ(Valor("SELECT HISTORICO FROM ZMV_CONCILIAMOV WHERE DATA = '2026-03-25'"),
              "DOC.FINANC. 000000 - GRUPO - DOC.FORNECEDOR 12345678000195 - ORDEM PAG. 000321");
    // The two items of 25.50 cancel out in the balance but must still be staged one by one.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIAMOV"), "3");

    // The sent mark and the lock.
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 10 AND MES = '03'"), "E");
    // The lock is the closing date passed to Gera. Taking the date apart avoids relying on how the
    // database writes dates as text, which is why the month has no leading zero.
    EXPECT_EQ(Valor("SELECT EXTRACT(DAY FROM TRAVA_CONCILIA) || '.' || EXTRACT(MONTH FROM TRAVA_CONCILIA) || '.' || "
                    "EXTRACT(YEAR FROM TRAVA_CONCILIA) FROM DESCON WHERE PK_DESCON = 10"),
              "31.3.2026");
    ASSERT_EQ(r.contasMarcadas, std::vector<std::string>{"001234-X"});

    // The file: schema, golden bytes, the pending items in the order of their kinds.
    Valida(r.arquivo);
    const std::string bytes = Le(r.arquivo);
    // Compares every byte, so any change in layout, order or encoding of the document also needs a
    // new golden file.
    EXPECT_EQ(bytes, Le(kFixtures / "golden" / "MURAVE_CONCILIACAO_2026_03_ENT_1.XML"));
    // The document is in a single-byte encoding, where E7, F5 and E1 are the accented letters. The
    // literal is split after F5 because the following e is a hex digit and would be read as part
    // of the escape.
    EXPECT_NE(bytes.find("<gen:TipoDocumento>Concilia\xE7\xF5" "es Banc\xE1rias Mensais</gen:TipoDocumento>"),
              std::string::npos);
    EXPECT_NE(bytes.find("<gen:MesExercicio>3</gen:MesExercicio>"), std::string::npos);
    EXPECT_NE(bytes.find("<Historico>DOC N.\xBA 000123 - PAGTO 1,5</Historico>"), std::string::npos);
    // Positions are compared because the kinds must appear in ascending order, 1, 2 and 3,
    // although the items were inserted as kinds 3, 1 and 2.
    EXPECT_LT(bytes.find("<ValoresCredContabNaoBanco>"), bytes.find("<ValoresDebContabNaoBanco>"));
    EXPECT_LT(bytes.find("<ValoresDebContabNaoBanco>"), bytes.find("<ValoresCredBancoNaoContab>"));
    // The namespace is declared once, but no element uses its prefix.
    EXPECT_EQ(bytes.find("<cb:"), std::string::npos);
    EXPECT_EQ(Ocorrencias(bytes, "xmlns:cb="), 1);

    // A second run of the month: a complement without the sent account, whose staged rows stay.
    Conta(11, "005678-9", 1, "104", "4321-0");
    Seleciona(11, "03");
    Saldo("005678-9", 0, "10.00");
    Saldo("005678-9", 5, "10.00");
    Abre();
    const auto r2 = Gera();
    ASSERT_TRUE(r2.gravado) << (Memo().empty() ? "" : Memo().front());
    // The first account is now marked as sent, which turns this run into a complement with a file
    // name of its own.
    EXPECT_TRUE(r2.complemento);
    EXPECT_EQ(r2.arquivo, Arquivo("MURAVE_CONCILIACAO_COMPLEMENTO_2026_03_ENT_1.XML"));
    const std::string bytes2 = Le(r2.arquivo);
    EXPECT_NE(bytes2.find("<gen:TipoDocumento>Complemento de Concilia\xE7\xF5" "es Banc\xE1rias</gen:TipoDocumento>"),
              std::string::npos);
    // Only account 11 is in the new file; the sent account is not repeated.
    EXPECT_EQ(Ocorrencias(bytes2, "<Conciliacao>"), 1);
    EXPECT_NE(bytes2.find("<gen:ContaCorrente>005678</gen:ContaCorrente>"), std::string::npos);
    Valida(r2.arquivo);
    // A new run replaces staged rows only for the accounts it takes, so those of the account
    // already sent are still there.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIA WHERE CONTA_QVOR = '001234-X'"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIAMOV WHERE CONTA_QVOR = '001234-X'"), "3");
    EXPECT_TRUE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML")));
}

// The staged rows carry the partition helper's value (-1 on a database without partitions) and keys the
// database gave; on a partitioned database only the current partition's rows are read, staged and joined.
class ConciliacaoParticao : public Conciliacao, public ::testing::WithParamInterface<int> {};

// Runs once without partitions and once in partition 2. The expected results are the same apart
// from the DB column.
TEST_P(ConciliacaoParticao, EstagioComAParticaoDoAuxiliarEChavesDoBanco) {
    const int particao = GetParam();
    // With -1 there is no second partition to fill, so the decoy account is left out.
    if (particao >= 0) {
        // the same account in partition 0, with other balances: never read in partition 2
        dbLinhas = 0;
        fx->Particao(0).Cliente("SP").Entidade(1, "PREFEITURA", "12");
        Conta(20, "001234-X", 1, "", "1234-5");
        Seleciona(20, "03");
        // 7.00 and 9.00 do not balance, so if these rows were read they would change the result or
        // raise a finding.
        Saldo("001234-X", 0, "7.00");
        Saldo("001234-X", 5, "9.00");
        // Both must move to the new partition: dbLinhas serves the helpers of this fixture, fx
        // writes the client and entity rows.
        dbLinhas = particao;
        fx->Particao(particao);
    }
    ContaDeMarco();
    // The base method is called directly because this fixture's own Abre always passes -1. The two
    // options it would have set are therefore repeated below.
    ExecucaoMensalTeste::Abre(3, "1", "12", particao);
    opcoes.baseNamespace = "http://tribunal.test";
    opcoes.salvamento = shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}};
    const auto r = Gera();
    ASSERT_TRUE(r.gravado) << (Memo().empty() ? "" : Memo().front());
    const std::string db = std::to_string(particao);
    // LIST with DISTINCT returns a single number only if all staged rows share one partition; a
    // stray row would show up as a second value.
    EXPECT_EQ(Valor("SELECT LIST(DISTINCT DB) FROM ZMV_CONCILIA"), db);
    EXPECT_EQ(Valor("SELECT LIST(DISTINCT DB) FROM ZMV_CONCILIAMOV"), db);
    EXPECT_EQ(Valor("SELECT FK_DESCON || '|' || SALDO_BANCO FROM ZMV_CONCILIA"), "10|1060.00");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIAMOV"), "3");
    EXPECT_GT(std::stoll(Valor("SELECT MIN(PK_ZMV_CONCILIA) FROM ZMV_CONCILIA")), 0);
    EXPECT_GT(std::stoll(Valor("SELECT MIN(PK_ZMV_CONCILIAMOV) FROM ZMV_CONCILIAMOV")), 0);
    Valida(r.arquivo);
    // The same golden file serves both runs, so the partition must leave no trace in the document.
    EXPECT_EQ(Le(r.arquivo), Le(kFixtures / "golden" / "MURAVE_CONCILIACAO_2026_03_ENT_1.XML"));
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 10 AND MES = '03'"), "E");
    if (particao >= 0) {
        // The account with the same number in partition 0 keeps its S: marking as sent is confined
        // to the current partition.
        EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 20"), "S");
    }
}

INSTANTIATE_TEST_SUITE_P(SemEComParticao, ConciliacaoParticao, ::testing::Values(-1, 2));

TEST_F(Conciliacao, SemContaSelecionadaDeclaraNegativa) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    // This account has a balance but is not selected for the month, and that alone keeps it out.
    Conta(10, "001234-X", 1, "001", "1234-5");
    Saldo("001234-X", 0, "5.00");
    // an account of a 3111 ledger code never takes part, even selected for the month
    Conta(20, "009999-1", 1, "001", "1111-1", "", "", "", "", "311120100");
    Seleciona(20, "03");
    Saldo("009999-1", 0, "7.00");
    Pendencia("009999-1", 1, "2026-03-20", "1", "TARIFA", "7.00", "0");
    // one already sent for the month: the file keeps the first document's name, its descriptor (whose sent
    // test does not look at the ledger code) calls it a complement
    Conta(21, "008888-2", 1, "001", "1111-1", "", "", "", "", "311130100");
    Seleciona(21, "03", "E");
    Abre();
    // Through the driver's interface.
    monthly::TEscritorConciliacao escritor(opcoes);
    // The call goes through the interface, which gives nothing back here; the result is fetched
    // afterwards from the writer with Ultimo.
    monthly::IEscritorConciliacao& passo = escritor;
    passo.Conciliacao(*mensais, "31.03.2026");
    const auto& r = escritor.Ultimo();
    ASSERT_TRUE(r.gravado);
    const std::string bytes = Le(r.arquivo);
    EXPECT_NE(bytes.find("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"), std::string::npos);
    EXPECT_FALSE(r.complemento);
    EXPECT_EQ(r.arquivo, Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML"));
    EXPECT_NE(bytes.find("<gen:TipoDocumento>Complemento de Concilia\xE7\xF5" "es Banc\xE1rias</gen:TipoDocumento>"),
              std::string::npos);
    // A negative declaration takes the place of the accounts, so no Conciliacao element may
    // appear.
    EXPECT_EQ(bytes.find("<Conciliacao"), std::string::npos);
    // Account 20 is selected and has rows for the month, so a zero here shows that its ledger code
    // stopped it before staging.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIA"), "0");
    Valida(r.arquivo);
}

// A pending item whose value comes out negative is staged under the opposite kind with the value's sign
// changed, for each of the four groups (group 3 is kind 4, group 4 kind 3).
TEST_F(Conciliacao, PendenciaNegativaMudaDeTipo) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    Conta(10, "001234-X", 1, "001", "1234-5");
    Seleciona(10, "03");
    // There is no book balance here, and the result of Gera is ignored: the staged rows are stored
    // whatever the balance check says.
    Saldo("001234-X", 0, "100.00");
    // Groups 1 and 4 count credit less debit, groups 2 and 3 debit less credit. Here 10.00 - 25.00
    // gives -15.00, while group 2 below gives 4.00 - 30.00 = -26.00.
    Pendencia("001234-X", 1, "2026-03-01", "1", "G1", "10.00", "25.00");  // kind 1, -15.00
    Pendencia("001234-X", 2, "2026-03-02", "2", "G2", "30.00", "4.00");   // kind 2, -26.00
    Pendencia("001234-X", 3, "2026-03-03", "3", "G3", "100.00", "40.00"); // kind 4, -60.00
    Pendencia("001234-X", 4, "2026-03-04", "4", "G4", "1.00", "3.50");    // kind 3, -2.50
    Abre();
    Gera();
    // Sorted by date, the rows come out in group order. Kinds 1 and 2 swap with each other, as do
    // 3 and 4: the first item goes from kind 1 with -15.00 to kind 2 with 15.00.
    EXPECT_EQ(Valor("SELECT LIST(TIPO_TAG || ':' || VALOR, ' ') FROM (SELECT TIPO_TAG, VALOR FROM ZMV_CONCILIAMOV "
                    "ORDER BY DATA)"),
              "2:15.00 1:26.00 3:60.00 4:2.50");
}

// Grouped scope: the selected accounts of every entity of the chosen entity's court code take part (their
// earlier staged rows of the month replaced); an entity of another court code stays out. Isolated: the
// chosen entity's alone.
class ConciliacaoEscopo : public Conciliacao, public ::testing::WithParamInterface<std::string> {};

TEST_P(ConciliacaoEscopo, AgrupadoPeloCodigoDoTribunal) {
    const std::string tipo = GetParam();
    // Entities 1 and 2 share court code 12, while entity 3 has 13 and must stay out in both modes.
    fx->Cliente("SP", tipo).Entidade(1, "PREFEITURA", "12").Entidade(2, "FUNDO", "12").Entidade(3, "CAMARA", "13");
    const char* contas[] = {"000001-1", "000002-2", "000003-3"};
    for (int k = 0; k < 3; ++k) {
        Conta(10 + k, contas[k], 1 + k, "001", "1111-1");
        Seleciona(10 + k, "03");
        // Equal balances and no items, so no account can raise a finding and hold the file back.
        Saldo(contas[k], 0, "5.00");
        Saldo(contas[k], 5, "5.00");
        // An earlier staged row with the telltale balance 99. Where the run takes the account it
        // is replaced by 5.00; where 99 remains, the account was not touched.
        Executa(std::string("INSERT INTO ZMV_CONCILIA (PK_ZMV_CONCILIA, DB, FK_DESCON, CONTA_QVOR, EXERC, MES, "
                            "SALDO_BANCO) VALUES (") + std::to_string(-1 - k) + ", " + D() + ", " +
                std::to_string(10 + k) + ", '" + contas[k] + "', '2026', '03', 99)");
    }
    Abre();
    const auto r = Gera();
    ASSERT_TRUE(r.gravado) << (Memo().empty() ? "" : Memo().front());
    EXPECT_EQ(Ocorrencias(Le(r.arquivo), "<Conciliacao>"), tipo == "G" ? 2 : 1);
    // With G, accounts 10 and 11 are staged again and 12 keeps its 99.00; with I, only 10 changes.
    EXPECT_EQ(Valor("SELECT LIST(FK_DESCON || ':' || SALDO_BANCO, ' ') FROM (SELECT FK_DESCON, SALDO_BANCO FROM "
                    "ZMV_CONCILIA ORDER BY FK_DESCON)"),
              tipo == "G" ? "10:5.00 11:5.00 12:99.00" : "10:5.00 11:99.00 12:99.00");
    // The sent marks must cover exactly the accounts that went into the file.
    EXPECT_EQ(r.contasMarcadas, tipo == "G" ? (std::vector<std::string>{"000001-1", "000002-2"})
                                            : (std::vector<std::string>{"000001-1"}));
}

INSTANTIATE_TEST_SUITE_P(AgrupadoEIsolado, ConciliacaoEscopo, ::testing::Values("G", "I"));

TEST_F(Conciliacao, ContasComOsMesmosNumerosBancariosFormamUmaConciliacao) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    // This account and the next differ in code but share bank, agency and account numbers, and
    // those numbers are what the document groups by.
    Conta(10, "000001-1", 1, "237", "", "778899", "", "0123", "");
    Conta(11, "000002-2", 1, "237", "", "778899", "", "0123", "");
    Seleciona(10, "03");
    Seleciona(11, "03");
    Saldo("000001-1", 0, "100.00");
    Saldo("000001-1", 5, "100.00");
    Saldo("000002-2", 0, "50.25");
    Saldo("000002-2", 5, "40.25");
    // This item closes the book side of the joined accounts: 140.25 + 10.00 = 150.25. The group 4
    // credit belongs to the second account only.
    Pendencia("000002-2", 4, "2026-03-10", "1", "DEPOSITO", "10.00", "0");
    Abre();
    const auto r = Gera();
    ASSERT_TRUE(r.gravado) << (Memo().empty() ? "" : Memo().front());
    const std::string bytes = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(bytes, "<Conciliacao>"), 1);
    // The balances are added up: 100.00 + 50.25 for the bank and 100.00 + 40.25 for the books.
    EXPECT_NE(bytes.find("<SaldoBanco>150.25</SaldoBanco>"), std::string::npos);
    EXPECT_NE(bytes.find("<SaldoContabil>140.25</SaldoContabil>"), std::string::npos);
    // No check digits: no DV elements at all.
    EXPECT_EQ(bytes.find("DVAgencia"), std::string::npos);
    EXPECT_EQ(bytes.find("DVContaCorrente"), std::string::npos);
    // Although they form one element, both registered accounts are marked.
    EXPECT_EQ(r.contasMarcadas.size(), 2u);
    Valida(r.arquivo);
}

// The balance rule with one item of each kind alone: the bank side takes kind 1 in and kind 2 out, the book
// side kind 3 in and kind 4 out; each account balances only by its own kind's sign.
TEST_F(Conciliacao, RegraDoSaldoComCadaTipoDePendencia) {
    // In each case both sides come to 100.00: 90.00 + 10.00 and 110.00 - 10.00 on the bank side,
    // then 90.00 + 10.00 and 110.00 - 10.00 on the book side. An item added with the wrong sign or
    // to the wrong side leaves a difference.
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    const struct {
        const char* conta;
        int grupo;  // of the procedure: 1 kind 1, 2 kind 2, 3 kind 4, 4 kind 3
        const char *banco, *contabil, *credi, *debit;
    } casos[] = {{"000001-1", 1, "90.00", "100.00", "10.00", "0"},
                 {"000002-2", 2, "110.00", "100.00", "0", "10.00"},
                 {"000003-3", 4, "100.00", "90.00", "10.00", "0"},
                 {"000004-4", 3, "100.00", "110.00", "0", "10.00"}};
    int pk = 10;
    for (const auto& c : casos) {
        Conta(pk, c.conta, 1, "001", "1111-1");
        // The key moves on only here, after both calls have used it for the same account.
        Seleciona(pk++, "03");
        Saldo(c.conta, 0, c.banco);
        Saldo(c.conta, 5, c.contabil);
        Pendencia(c.conta, c.grupo, "2026-03-10", "1", "ITEM", c.credi, c.debit);
    }
    Abre();
    const auto r = Gera();
    EXPECT_TRUE(r.gravado);
    // Compared with an empty list, not just tested for emptiness, so a failure prints the
    // messages.
    EXPECT_EQ(Memo(), std::vector<std::string>{});
    EXPECT_EQ(r.contasMarcadas.size(), 4u);
}

// Bank numbers that differ only by trailing blanks are the same numbers, as the database compares them: one
// Conciliacao with both accounts' balances and items, both accounts checked and marked.
TEST_F(Conciliacao, NumerosBancariosComBrancosAoFimSaoOsMesmos) {
    // The blank is at the end of the account number in the first case and of the agency number in
    // the second.
    const struct {
        const char *contaXml, *agenciaXml;
    } casos[] = {{"778899 ", "0123"}, {"778899", "0123 "}};
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    for (const auto& c : casos) {
        // The brackets make the trailing blank visible in a failure message.
        SCOPED_TRACE(std::string("[") + c.contaXml + "][" + c.agenciaXml + "]");
        // Both cases share one installation, so the rows of the previous pass are removed first.
        // Rows that refer to others go before the rows they refer to.
        Executa("DELETE FROM ZMV_CONCILIAMOV");
        Executa("DELETE FROM ZMV_CONCILIA");
        Executa("DELETE FROM DESCON_CONCILIA");
        Executa("DELETE FROM DESCON");
        Executa("DELETE FROM CONCILIA_DADOS_SALDO");
        Executa("DELETE FROM CONCILIA_DADOS_PENDENCIA");
        Conta(10, "000001-1", 1, "237", "", "778899", "", "0123", "");
        Conta(11, "000002-2", 1, "237", "", c.contaXml, "", c.agenciaXml, "");
        Seleciona(10, "03");
        Seleciona(11, "03");
        Saldo("000001-1", 0, "100.00");
        Saldo("000001-1", 5, "100.00");
        Saldo("000002-2", 0, "50.25");
        Saldo("000002-2", 5, "40.25");
        Pendencia("000002-2", 4, "2026-03-10", "1", "DEPOSITO", "10.00", "0");
        Abre();
        const auto r = Gera();
        ASSERT_TRUE(r.gravado) << (Memo().empty() ? "" : Memo().front());
        const std::string bytes = Le(r.arquivo);
        EXPECT_EQ(Ocorrencias(bytes, "<Conciliacao>"), 1);
        EXPECT_NE(bytes.find("<SaldoBanco>150.25</SaldoBanco>"), std::string::npos);
        // The item belongs to the second account, so finding it once shows that the items were
        // joined too, neither lost nor repeated.
        EXPECT_EQ(Ocorrencias(bytes, "<ValoresCredBancoNaoContab>"), 1);
        EXPECT_EQ(r.contasMarcadas.size(), 2u);
        // Removes the output so that the next pass can only be checked against a file it wrote
        // itself.
        std::filesystem::remove(r.arquivo);
    }
}

// Findings: each keeps the file and every mark back, a balanced account included.
TEST_F(Conciliacao, AchadosImpedemArquivoEMarcas) {
    // Only the fields that vary for account 001234-X are listed. The second account always
    // balances, which lets the test show that one bad account holds back the marks of all.
    struct Caso {
        const char* nome;
        const char* banco;
        const char* saldoBanco;
        const char* dataItem;
        int grupo;
        std::vector<std::string> linhas;
    };
    // The item is worth 60, so a bank balance of 1060.00 matches books of 1000.00. In the first
    // case 1100.00 leaves the difference of 40. In the last, group 7 has no kind and its item does
    // not count, so the bank is set to 1000.00 and only the group is reported.
    const Caso casos[] = {
        {"diferença", "001", "1100.00", "2026-03-20", 4,
         {"Erro: Existe uma diferença de 40 na Conciliação Bancária da Conta: 001234-X."}},
        {"banco", "1A3", "1060.00", "2026-03-20", 4,
         {"ERRO: MÓDULO CONTAS - CONTA CORRENTE - 001234-X BANCO INVÁLIDO->1A3"}},
        {"data", "001", "1060.00", "2027-01-02", 4,
         {"Erro: A data de lançamento não pode ser superior ao exercício (Conta: 001234)"}},
        {"grupo", "001", "1000.00", "2026-03-20", 7,
         {"ERRO: Conta Bancária 001234-X: lançamento não compensado do grupo 7 sem tipo de pendência no Murave "
          "(DOC N.º 000123 - PAGTO)."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new installation for each case, so marks, files and messages from one finding cannot
        // hide or cause another.
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        Conta(10, "001234-X", 1, c.banco, "1234-5");
        Conta(11, "009999-1", 1, "001", "1111-1");
        Seleciona(10, "03");
        Seleciona(11, "03");
        Saldo("001234-X", 0, c.saldoBanco);
        Saldo("001234-X", 5, "1000.00");
        Saldo("009999-1", 0, "7.00");
        Saldo("009999-1", 5, "7.00");
        Pendencia("001234-X", c.grupo, c.dataItem, "000123", "PAGTO", "100.00", "40.00");
        Abre();
        const auto r = Gera();
        EXPECT_FALSE(r.gravado);
        EXPECT_TRUE(r.erros);
        // The whole list is compared: each case must raise its own message and no other.
        EXPECT_EQ(Memo(), c.linhas);
        EXPECT_EQ(Textos(), std::vector<std::string>{"Erro ao Gerar o XML!!!!"});
        EXPECT_FALSE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML")));
        EXPECT_FALSE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML.tmp")));
        // Looks at both accounts, so the balanced one must not be marked either.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E'"), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL"), "0");
        // The staging of the month is stored all the same.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZMV_CONCILIA"), "2");
        if (std::string(c.nome) == "banco") {
            // A bank code with a letter cannot be staged as it stands and is replaced by 999.
            EXPECT_EQ(Valor("SELECT BANCO FROM ZMV_CONCILIA WHERE FK_DESCON = 10"), "999");
        }
        NovaInstalacao();
    }
}

TEST_F(Conciliacao, CancelarDuranteOsGruposNaoGravaNemMarca) {
    ContaDeMarco();
    Abre();
    // The staging processes its messages a few times; the cancel comes during the groups.
    tela->cancelaApos = 8;
    // The answer is queued beforehand because the question is asked in the middle of Gera.
    dialogos.Responde(ui::ResultadoModal::Sim);
    const auto r = Gera();
    // gravado is false after a failure too; this flag is what identifies a cancel.
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Cancelar?"});
    EXPECT_FALSE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML")));
    // The account is still only selected, so the month can be generated again.
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 10"), "S");
}

TEST_F(Conciliacao, SalvamentoQueFalhaNaoMarcaEPreservaOArquivoAnterior) {
    ContaDeMarco();
    {
        // An earlier file under the very name the run will write. The inner block closes the
        // stream, so the content is on disk before the run starts.
        std::ofstream antigo(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML"), std::ios::binary);
        antigo << "anterior";
    }
    Abre();
    SalvadorFalho falho;
    // Only a pointer is stored, so falho must live until Gera has returned.
    opcoes.salvador = &falho;
    const auto r = Gera();
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(Textos(),
              std::vector<std::string>{"Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!"});
    ASSERT_EQ(Memo().size(), 1u);
    // Checks only that the line begins with the prefix, since rfind with position 0 can match only
    // at the start.
    EXPECT_EQ(Memo()[0].rfind("ERRO: ", 0), 0u);
    // The target is replaced only in the last step of the save, so a failure there leaves the
    // previous content as it was.
    EXPECT_EQ(Le(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML")), "anterior");
    // The temporary file is cleaned up by Descarta, which still works in the failing saver.
    EXPECT_FALSE(std::filesystem::exists(Arquivo("MURAVE_CONCILIACAO_2026_03_ENT_1.XML.tmp")));
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 10"), "S");
    // Neither the sent mark nor the lock date may be set when the file was not saved.
    EXPECT_EQ(Valor("SELECT TRAVA_CONCILIA FROM DESCON WHERE PK_DESCON = 10"), "<null>");
}

// Tested without a database: the rule that picks the account's bank numbers is a function of six
// texts.
TEST(ConciliacaoPecas, NumerosBancarios) {
    struct Caso {
        const char *conta, *agencia, *contaXml, *dvConta, *agenciaXml, *dvAgencia;
        monthly::NumerosBancarios esperado;
    };
    // Without an XML number the values come from the account and agency texts: 1234-x gives 1234
    // with the digit in upper case, and agency 123456 gives 01234 with digit 6. A blank XML number
    // counts as empty. When an XML number is given, its own digit is used even if empty, so 998877
    // does not borrow the X from 001234-X.
    const Caso casos[] = {
        {"001234-X", "1234-5", "", "", "", "", {"001234", "X", "01234", "0"}},
        {"1234-x", "123456", " ", "", "", "", {"1234", "X", "01234", "6"}},
        {"001234-X", "1234-5", "998877", "", "0042", "7", {"998877", "", "0042", "7"}},
        {"001234-X", "1234-5", "998877", "3", "0042", " ", {"998877", "3", "0042", ""}},
        // the account's numbers follow its own XML number, the agency's its own
        {"001234-X", "1234-5", "", "3", "0042", "7", {"001234", "X", "0042", "7"}},
        {"001234-X", "1234-5", "998877", "", "", "7", {"998877", "", "01234", "0"}},
    };
    for (const Caso& c : casos) {
        const auto n = monthly::NumerosDaConta(c.conta, c.agencia, c.contaXml, c.dvConta, c.agenciaXml, c.dvAgencia);
        EXPECT_EQ(n.conta, c.esperado.conta) << c.conta;
        EXPECT_EQ(n.dvConta, c.esperado.dvConta) << c.conta;
        EXPECT_EQ(n.agencia, c.esperado.agencia) << c.agencia;
        EXPECT_EQ(n.dvAgencia, c.esperado.dvAgencia) << c.agencia;
    }
}

TEST(ConciliacaoPecas, HistoricosTiposEDiferenca) {
    // A transfer between accounts. The destination has an XML number, so 9988 is shown in place of
    // the account code B2.
    monthly::DadosHistorico t;
    t.ntransf = 5;
    t.temCheque = true;
    t.cheque = "77";
    t.temNome = true;
    t.nome = "TRANSF";
    t.contaOrigem = "A1";
    t.temXmlDestino = true;
    t.xmlDestino = "9988";
    t.contaDestino = "B2";
    EXPECT_EQ(monthly::HistoricoPendencia(t), "DOC N.º 77 - TRANSF - TRANSF DA CONTA A1 PARA 9988");
    // A payment order with nothing else filled in. Zeros replace the check number, the supplier's
    // number and the order's sequence, while the missing name leaves only the two spaces between
    // the dashes.
    monthly::DadosHistorico o;
    o.ordpg = 3;
    EXPECT_EQ(monthly::HistoricoPendencia(o),
              "DOC.FINANC. 000000 -  - DOC.FORNECEDOR 000000000000000000 - ORDEM PAG. 000000");
    EXPECT_EQ(monthly::HistoricoPendencia(monthly::DadosHistorico{}), "DOC N.º 000000 - ");

    // Pairs of group and expected kind. Groups 3 and 4 are crossed, and a group outside 1 to 4
    // gives 0, meaning no kind, which the findings test meets with group 7.
    const int tipos[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {0, 0}, {5, 0}, {9, 0}};
    for (const auto& t2 : tipos) EXPECT_EQ(monthly::TipoPendencia(t2[0]), t2[1]) << t2[0];

    // Trailing zeros are dropped, and the point too when no decimals remain, so 40.0000 reads 40
    // as in the difference message. The sign and the zero before the point are kept, and thousands
    // are not separated.
    EXPECT_EQ(monthly::DiferencaTexto(db::Decimal::Parse("40.0000")), "40");
    EXPECT_EQ(monthly::DiferencaTexto(db::Decimal::Parse("-0.5000")), "-0.5");
    EXPECT_EQ(monthly::DiferencaTexto(db::Decimal::Parse("1234.5600")), "1234.56");
}

}  // namespace
