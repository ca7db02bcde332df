// The commitments-with-contract and contract-amendment documents on the procurement fixture with the contract
// area (tests/bids/fixtures/contratos.sql): the files against schemas written from the document formats and
// against golden files, the selection, the register rows, the court codes, the findings and the failures that
// leave nothing behind; the shared conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bids/ConversoesContrato.h"
#include "bids/GERA_MURAVE4_EMPENHO.h"
#include "bids/GERA_MURAVE4_TERMOADITIVO.h"
#include "bids/bindings/MURAVE4_EMPENHO_2021_A.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Script.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/SalvadorArquivoXML.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using RelogioFixo = test::RelogioLicitacoes;
using test::LeArquivo;

// The base goes to both generators and to DeclaraNamespacesContrato, and the namespace addresses
// checked in the commitments test start with it. A changed value must be changed there and in the
// golden files too.
constexpr const char* kBase = "https://tribunal.test";
const fs::path kPastaTestes = fs::path(QVOR_TESTS_DIR) / "bids";

std::string Fixture() { return LeArquivo(kPastaTestes / "fixtures" / "contratos.sql"); }

using test::ComparaGabarito;
using test::Valida;

// Each test gets its own installation, built by SetUp with the contract fixture alone. A test that
// needs other starting data calls Prepara again, then runs GeraEmpenho or GeraTermo and looks at
// four places: the folder, the tables, the dialogs and tela.
class Contratos : public ::testing::Test {
protected:
    void SetUp() override { Prepara({}); }
    // The fixture script is put in front of the extra ones, so these can alter its rows or hang
    // triggers on its tables. A second call replaces base and moves pasta to the new installation,
    // but leaves tela, lista and relogio as they were. Any pointer or path taken from the earlier
    // base is then out of date.
    void Prepara(std::vector<std::string> extra) {
        extra.insert(extra.begin(), Fixture());
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    // The prefix carries its closing underscore, since NomeLayout gets it as it stands. pasta must
    // already be set, so Prepara comes first.
    ArgumentosGeracao Argumentos(const char* prefixo) const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = NomeLayout(prefixo);
        a.empresa = "1";
        return a;
    }
    // The structure holds addresses of the fixture's members, not copies. It is built anew for
    // each run because Prepara changes what base->DM() refers to; one kept from before such a call
    // would point into the destroyed installation.
    AmbienteGeracao Ambiente() {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = &tela;
        amb.lista = &lista;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        return amb;
    }
    // A null salvador leaves the run with its ordinary way of saving, which does write into pasta.
    // Only the test of a failing save passes one of its own.
    void GeraEmpenho(shell::ISalvadorArquivoXML* salvador = nullptr) {
        AmbienteGeracao amb = Ambiente();
        amb.salvador = salvador;
        GERA_XML_EMPENHO(Argumentos("MURAVE4_EMPENHO_"), amb, kBase);
    }
    void GeraTermo() { GERA_XML_TERMOADITIVO(Argumentos("MURAVE4_TERMOADITIVO_"), Ambiente(), kBase); }
    // The list belongs to base, so Prepara starts it empty, while the log and the rows in tela
    // carry on.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // std::stoi throws on text without a number, so this suits queries that give exactly one
    // number, such as COUNT(*).
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    // One screen serves all the runs of a test, and its rows and log lines pile up until
    // LimpaTela. This is why the second run of a test is read at Linhas()[1].
    shell::RelatorioExecucaoMemoria tela;
    TListaArquivos lista;
    // The sending date 2026-09-04 expected in the tables comes from this clock and not from the
    // day the tests run.
    RelogioFixo relogio;
    fs::path pasta;
};

}  // namespace

TEST(ConversoesContrato, ValoresFontesNumerosETextos) {
    // Groups 91, 93 and 98 lose their 90 (93 is written as 3). The neighbours 90 and 99 mark the
    // limits of that rule and stay whole, as do the small numbers 0 and 1.
    struct Fonte {
        int grupo, escrito;
    } fontes[] = {{91, 1}, {93, 3}, {98, 8}, {90, 90}, {99, 99}, {0, 0}, {1, 1}};
    for (const Fonte& f : fontes) EXPECT_EQ(FonteRecursosContrato(f.grupo), f.escrito) << f.grupo;

    // Two decimals are always written, and an exact half cent goes away from zero on both sides:
    // 0.005 gives 0.01 and -0.005 gives -0.01. 2.00250 is only a quarter of a cent above 2.00 and
    // so falls back to it.
    struct Valor {
        const char* lido;
        const char* escrito;
    } valores[] = {{"1234.5", "1234.50"}, {"1234", "1234.00"}, {"0.005", "0.01"}, {"-0.005", "-0.01"},
                   {"2.00005", "2.00"},   {"2.00015", "2.00"}, {"2.00250", "2.00"}, {"1.23456", "1.23"}};
    for (const Valor& v : valores) EXPECT_EQ(ValorContrato(db::Decimal::Parse(v.lido)), v.escrito) << v.lido;

    // Blanks around the number and a plus sign are accepted, and the first value needs 64 bits:
    // 2026000000001 is far above 2147483647, the 32-bit limit.
    EXPECT_EQ(Inteiro64Contrato(" 2026000000001 "), 2026000000001LL);
    EXPECT_EQ(Inteiro64Contrato("-7"), -7);
    EXPECT_EQ(Inteiro64Contrato(" +5 "), 5);
    // Nothing is read in part or taken as zero: a number with a letter after it, a decimal point
    // or twenty digits, beyond the 64-bit range, ends in the exception.
    for (const char* ruim : {"", " ", "12a", "1.5", "99999999999999999999"})
        EXPECT_THROW(Inteiro64Contrato(ruim), os::ErroConversao) << ruim;

    // Accents are folded, while each quote and the control character becomes one blank, and runs
    // of blanks are not joined. The quote before the word adds to the blank already there, making
    // two; after it come quote, control character and blank, making three.
    EXPECT_EQ(LimpaTextoContrato("Prorrogação \"já\"\x1F ok", 1000), "Prorrogacao  ja   ok");
    // The limit counts letters and not the bytes of the UTF-8 input, where each of these accented
    // letters takes two. Three whole letters remain.
    EXPECT_EQ(LimpaTextoContrato("ÁÉÍÓÚ", 3), "AEI");
    EXPECT_EQ(LimpaTextoContrato("a€b✓c", 10), "a€b c");  // the euro sign has its byte, the check mark has none
    EXPECT_EQ(DataContrato(db::EncodeDate(2025, 3, 1)), "2025-03-01");
    // An unset date does not come out as empty text but as day zero of the date type, 1899-12-30.
    // A missing date therefore has to be caught before the conversion, as the tests of findings
    // below expect.
    EXPECT_EQ(DataContrato(db::TDateTime{}), "1899-12-30");
}

TEST_F(Contratos, EmpenhosMarcadosGeramUmArquivoComOsTresEmOrdemDeNumero) {
    datamodules::TUsuarioIdentificado usuario;
    usuario.LOGIN = "ana";
    usuario.NOME = "Ana Souza";
    base->DM().SetUsuarioAtual(usuario);
    GeraEmpenho();
    const fs::path arquivo = pasta / "MURAVE4_EMPENHO_LT7.XML";
    // The dialogs and the log are printed on failure because a run can end without a file and
    // without an exception, leaving its reason only there.
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(Mensagens()) << ::testing::PrintToString(tela.Memo());
    EXPECT_FALSE(fs::exists(arquivo.string() + ".tmp"));
    Valida(arquivo, "empenho/MURAVE4_EMPENHO_2026_A.XSD");
    ComparaGabarito(arquivo, "MURAVE4_EMPENHO_LT7.XML");
    const std::string texto = LeArquivo(arquivo);
    // The default namespace ends in a blank and the one of ns3 does not, which makes them two
    // different names to an XML parser. Both spellings are pinned here, so trimming the first one
    // breaks the test.
    EXPECT_NE(texto.find("xmlns=\"https://tribunal.test/murave/xml/empenho \""), std::string::npos);
    EXPECT_NE(texto.find("xmlns:ns3=\"https://tribunal.test/murave/xml/empenho\""), std::string::npos);
    EXPECT_NE(texto.find("<ns2:AnoExercicio>2026</ns2:AnoExercicio>"), std::string::npos);
    // The order is that of the commitment number, not of the key: commitment 10 has the key 102,
    // as the test of the missing date shows, and would not come first by PKEMP.
    const auto p10 = texto.find("<ns1:NumNotaEmpenho>10<"), p20 = texto.find("<ns1:NumNotaEmpenho>20<"),
               p30 = texto.find("<ns1:NumNotaEmpenho>30<");
    // Checking p30 alone is enough. npos is the largest value of its type, so a missing 20 would
    // fail p20 < p30, and a missing 10 would fail p10 < p20.
    ASSERT_NE(p30, std::string::npos);
    EXPECT_LT(p10, p20);
    EXPECT_LT(p20, p30);

    // A mark is four columns written together: the state S, the kind E for this document, the
    // batch that also names the file (LT7) and the clock's date.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (101, 102, 103) AND ENVIOU_TCE = 'S' "
                    "AND ENVIO_TIPO_TCE = 'E' AND LOTEENVIO_TCE = 7 AND DTENVIO_TCE = '2026-09-04'"),
              3);
    // These two are marked for sending but do not qualify. The run must leave their X alone and
    // give them no kind, so that they are not taken for sent.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (105, 106) AND ENVIOU_TCE = 'X' AND ENVIO_TIPO_TCE IS NULL"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'DESPES' AND CHAVE IN ('101', '102', '103') "
                    "AND ARQUIVO IS NOT NULL AND DATA = '2026-09-04'"),
              3);
    // the stored copies name the user by the name, not the login
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE USUARIO = 'Ana Souza'"), 3);
    // The log keeps the whole file in every commitment's row, not the part about that commitment.
    // The query names no order, so whichever row comes first must hold the same text.
    EXPECT_EQ(base->Valor("SELECT FIRST 1 ARQUIVO FROM MURAVE4_ARQUIVOS WHERE TABELA = 'DESPES'"), texto);
    EXPECT_TRUE(Mensagens().empty());
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_EMPENHO_LT7.XML");
    EXPECT_EQ(tela.Linhas()[0].registros, "3");
    EXPECT_EQ(tela.Linhas()[0].descricao, "Empenho");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
    EXPECT_EQ(tela.Label(), "MURAVE4_EMPENHO_LT7.XML");

    // nothing marked any more: one row with no records, done, no new file
    GeraEmpenho();
    // The screen was not cleared, so the second run's row stands behind the first one's. The X
    // rows 105 and 106 are still there and still count for nothing.
    ASSERT_EQ(tela.Linhas().size(), 2u);
    EXPECT_EQ(tela.Linhas()[1].registros, "0");
    EXPECT_EQ(tela.Linhas()[1].estado, shell::kEstadoGerado);
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_EMPENHO_LT8.XML"));
}

// The selection query is run directly, without the generator, so that each reason for leaving a
// commitment out is tried by itself on one database shared by all the cases.
TEST_F(Contratos, SelecaoDosEmpenhos) {
    // altera breaks one condition for a commitment that otherwise qualifies, and desfaz must put
    // back exactly the fixture's value. The cases share the database, so a change left standing
    // would decide the later ones as well.
    struct Caso {
        int pkemp;
        bool selecionado;
        const char* porque;
        const char* altera = nullptr;  // a change made for the case and undone after it
        const char* desfaz = nullptr;
    } casos[] = {
        {130, true, "termo de aditamento enviado"},  {131, false, "termo de aditamento não enviado"},
        {132, false, "enviado no contrato"},        {133, false, "enviado num aditamento"},
        {134, true, "enviado neste documento"},      {135, false, "ajuste não enviado"},
        {136, false, "licitação não enviada"},       {137, false, "ficha extraorçamentária"},
        {138, true, "termo em branco"},
        {134, false, "valor empenhado zero, anulação negativa", "UPDATE DESPES SET VADEM = 0, ANULA = -5 WHERE PKEMP = 134",
         "UPDATE DESPES SET VADEM = 10, ANULA = 0 WHERE PKEMP = 134"},
        {134, false, "empenho todo anulado", "UPDATE DESPES SET ANULA = 10 WHERE PKEMP = 134",
         "UPDATE DESPES SET ANULA = 0 WHERE PKEMP = 134"},
        {134, false, "empenho que é ele mesmo o ajuste", "UPDATE DESPES SET AJUSTE_MURAVE = 1 WHERE PKEMP = 134",
         "UPDATE DESPES SET AJUSTE_MURAVE = NULL WHERE PKEMP = 134"},
        {134, false, "ajuste de outra entidade que a da ficha", "UPDATE AJUSTE_MURAVE SET EMPRESA = 2 WHERE PK_AJUSTE_MURAVE = 1",
         "UPDATE AJUSTE_MURAVE SET EMPRESA = 1 WHERE PK_AJUSTE_MURAVE = 1"},
        {134, false, "fornecedor inexistente", "UPDATE DESPES SET FK_DESFOR = 999 WHERE PKEMP = 134",
         "UPDATE DESPES SET FK_DESFOR = 5 WHERE PKEMP = 134"},
    };
    db::Connection c(base->inst->Params(base->inst->FiscalPath()));
    c.Open();
    for (const Caso& caso : casos) {
        // Only the case's own commitment is marked X and all others get N, so the record count can
        // only be 1 or 0 and speaks of that commitment alone. This comes before altera, which then
        // works on a freshly marked row.
        c.ExecuteImmediate("UPDATE DESPES SET ENVIOU_TCE = CASE WHEN PKEMP = " + std::to_string(caso.pkemp) +
                           " THEN 'X' ELSE 'N' END");
        if (caso.altera) c.ExecuteImmediate(caso.altera);
        // The second argument is a piece of SQL added to the condition, with its own blanks around
        // it. The values are not in the text: they come back as pairs of name and value and must
        // all be bound before Open.
        const TConsultaLic consulta = ConsultaEmpenhosContrato("1", " AND A.DB = 0 ");
        db::Query q(c);
        q.SetSQL(consulta.sql);
        for (const auto& [nome, valor] : consulta.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        EXPECT_EQ(q.RecordCount(), caso.selecionado ? 1 : 0) << caso.porque;
        q.Close();
        if (caso.desfaz) c.ExecuteImmediate(caso.desfaz);
    }
}

TEST_F(Contratos, RegistroRecusadoNaoDeixaMarcaNemArquivo) {
    // The trigger refuses just the step from X to S, so everything up to the registration works
    // and the failure comes at the last moment. SET TERM changes the terminator because the
    // trigger's body contains semicolons of its own.
    Prepara({"CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada';",
             "SET TERM ^ ;\nCREATE TRIGGER T_RECUSA_ENVIO FOR DESPES BEFORE UPDATE AS BEGIN "
             "IF (NEW.ENVIOU_TCE = 'S' AND OLD.ENVIOU_TCE = 'X') THEN EXCEPTION E_TESTE_RECUSA; END^\nSET TERM ; ^"});
    GeraEmpenho();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao registrar o Envio!!!"});
    // All four columns are looked at, as a registration undone only in part could keep the X and
    // still leave a batch or a date behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (101, 102, 103) AND ENVIOU_TCE = 'X' "
                    "AND DTENVIO_TCE IS NULL AND ENVIO_TIPO_TCE IS NULL AND LOTEENVIO_TCE IS NULL"),
              3);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
}

TEST_F(Contratos, NumeroDeAjusteQueNaoENumeroParaARodadaSemNada) {
    base->Executa("UPDATE AJUSTE_MURAVE SET NUMAJUSTE = '' WHERE PK_AJUSTE_MURAVE = 1");
    // A number that cannot be converted leaves the generator as an exception. This differs from a
    // finding, such as the missing date further down, where the call returns normally and the
    // reason stands in the log.
    EXPECT_THROW(GeraEmpenho(), os::ErroConversao);
    EXPECT_TRUE(fs::is_empty(pasta));
    // The one S row is part of the fixture's starting data, so a count of 1 means that the run
    // added no mark. The later failure tests use the same number.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
}

// A source group or an amendment kind beyond 32 bits is no number: the run ends with the value in its log,
// without a file or marks, instead of writing the cut value (4294967387 would read as 91, 4294967310 as 14).
TEST_F(Contratos, NumeroAlemDeTrintaEDoisBitsParaARodada) {
    // A case with no characters in lido must succeed; the others must end with lido in the log.
    // The values too large are 2 to the 32nd, 4294967296, plus 91 or plus 14. Cut to 32 bits they
    // would pass as ordinary codes, and the group 91 would even be written as 1.
    struct Caso {
        const char* altera;
        bool termo;
        const char* lido;
    } casos[] = {
        {"UPDATE DESPES SET FRG = '2147483647' WHERE PKEMP = 101", false, ""},
        {"UPDATE DESPES SET FRG = '4294967387' WHERE PKEMP = 101", false, "4294967387"},
        // the commitment without a group of its own takes its allocation's
        {"UPDATE DESDIS SET FONGRUPO = '9999999999' WHERE PK_DESDIS = 20", false, "9999999999"},
        {"UPDATE CONTRATOSADITAMENTO SET TIPO_TCE = '4294967310' WHERE CODIGO = 1", true, "4294967310"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.altera);
        Prepara({c.altera});
        if (*c.lido == '\0') {
            GeraEmpenho();
            EXPECT_TRUE(tela.Memo().empty()) << ::testing::PrintToString(tela.Memo());  // the first case
            const std::string texto = LeArquivo(pasta / "MURAVE4_EMPENHO_LT7.XML");
            // 2147483647 is the largest signed 32-bit number and lies outside the groups that lose
            // their 90, so it has to appear unchanged.
            EXPECT_NE(texto.find("<ns1:FonteRecursos>2147483647</ns1:FonteRecursos>"), std::string::npos);
            continue;
        }
        EXPECT_THROW(c.termo ? GeraTermo() : GeraEmpenho(), os::ErroConversao);
        const std::string linha = std::string("ERRO: '") + c.lido + "' is not a valid integer value";
        // tela outlives Prepara, so the log still holds the lines of the cases before. The
        // expected line is therefore searched for instead of comparing the whole log, and only the
        // first case can ask for an empty one.
        const auto memo = tela.Memo();
        EXPECT_NE(std::find(memo.begin(), memo.end(), linha), memo.end())
            << ::testing::PrintToString(memo);
        EXPECT_TRUE(fs::is_empty(pasta));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S'"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE CODIGO IN (1, 2, 3) AND ENVIOU_TCE = 'S'"), 0);
    }
}

TEST_F(Contratos, EmpenhoSemDataEUmAchadoQueBloqueia) {
    // Key 102 is commitment 10, the number the message gives. One finding stops the whole file:
    // 101 and 103 are in order and still stay unsent.
    base->Executa("UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 102");
    GeraEmpenho();
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"Empenho com Contrato: Data da Nota de Empenho não informada - Empenho: 10"});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S'"), 1);
}

TEST_F(Contratos, TermosAditivosGanhamCodigosEMarcas) {
    GeraTermo();
    const fs::path arquivo = pasta / "MURAVE4_TERMOADITIVO_LT1.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo());
    Valida(arquivo, "termoaditivo/MURAVE4_TERMOADITIVO_2026_A.XSD");
    ComparaGabarito(arquivo, "MURAVE4_TERMOADITIVO_LT1.XML");
    const std::string texto = LeArquivo(arquivo);
    EXPECT_NE(texto.find("<ns1:TAditivoOutros>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:TipoTAditivoOutros>14</ns1:TipoTAditivoOutros>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:DescricaoTAditivoOutros>Outros</ns1:DescricaoTAditivoOutros>"), std::string::npos);
    EXPECT_NE(texto.find("<ns3:TermoAditivoValor>1500.50</ns3:TermoAditivoValor>"), std::string::npos);
    EXPECT_NE(texto.find("<ns3:TermoAditivoValor>0.00</ns3:TermoAditivoValor>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:FonteRecursos>4</ns1:FonteRecursos>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:VeiculoPublicacao>3</ns1:VeiculoPublicacao>"), std::string::npos);
    // Commitment 41 must be absent altogether rather than be written with a value of zero.
    EXPECT_EQ(texto.find("<ns1:NumNotaEmpenho>41<"), std::string::npos);  // annulled in full

    // A court code is the year followed by nine digits: 2026 and 000000001. The count runs on
    // within the year, so the second amendment gets 2, while the third has a number of the 2025
    // series and takes no place in that of 2026.
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 1"), "2026000000001");
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 2"), "2026000000002");
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 3"), "2025000000009");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE CODIGO IN (1, 2, 3) AND ENVIOU_TCE = 'S' "
                    "AND LOTEENVIO_TCE = 1 AND DTENVIO_TCE = '2026-09-04'"),
              3);
    // A commitment sent inside an amendment gets the kind A and the amendment's batch. The
    // commitments document writes E, which tells the two ways of sending apart.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE PKEMP = 120 AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'A' "
                    "AND LOTEENVIO_TCE = 1"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE PKEMP = 121 AND ENVIOU_TCE = 'N'"), 1);
    // An amendment is logged under three keys, the contract, the date written with dots and the
    // term, and not under its CODIGO.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CONTRATOSADITAMENTO' AND CHAVE = 'C1' "
                    "AND CHAVE2 = '10.03.2025' AND CHAVE3 = '1'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CONTRATOSADITAMENTO'"), 3);
    EXPECT_EQ(tela.Linhas()[0].descricao, "Termo Aditivo");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
}

TEST_F(Contratos, TermosComAchadosListamTodasAsLinhasEmOrdem) {
    // Taking the first amendment out of the selection leaves terms 2 and 3 as the only source of
    // the lines expected below.
    base->Executa("UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'N' WHERE CODIGO = 1");
    base->Executa("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = NULL WHERE CODIGO = 2");
    base->Executa("DELETE FROM CPFCONTRATOS WHERE CODADIT = '2'");
    base->Executa("UPDATE CONTRATOSADITAMENTO SET TIPO_TCE = ' ', DATAENCERRAMENTO = NULL WHERE CODIGO = 3");
    base->Executa("UPDATE CPFCONTRATOS SET ASSINATURA = '' WHERE CODADIT = '3' AND TIPOASSINATURA = 'E'");
    GeraTermo();
    // Each finding is followed by its advice, and term 2 is finished before term 3 begins. The
    // blank lines belong to the log: they follow the advice for the description and the kind but
    // not the others. The whole vector is compared, so a lost blank line fails as well.
    const std::vector<std::string> esperado = {
        "Termo Aditivo: Descrição do Termo Aditivo não informado: - Contrato: C1 - Termo: 2",
        kSolucaoAditamento,
        "",
        "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratante. - "
        "Contrato: C1 - Termo: 2",
        kSolucaoAditamentoCiencia,
        "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratado. - "
        "Contrato: C1 - Termo: 2",
        kSolucaoAditamentoCiencia,
        "Termo Aditivo: Tipo do Termo Aditivo não informado: - Contrato: C1 - Termo: 3",
        kSolucaoAditamento,
        "",
        "Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado: - Contrato: C1 - Termo: 3",
        kSolucaoAditamento,
        "Termo Aditivo: Não foi informado se responsável do Termo Aditivo por parte do Contratante assinou Contrato. - "
        "Contrato: C1 - Termo: 3",
        kSolucaoAditamentoCiencia,
    };
    EXPECT_EQ(tela.Memo(), esperado);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 2"), "X");
    // A run stopped by findings must not use up a court code, so none may be stored for an
    // amendment that was ready to receive one.
    EXPECT_EQ(base->Valor("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 2"), "");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
}

// A missing date the document needs (a note's, a publication's, the signature authorisation's) and a blank answer
// of whether a signatory signed are findings of the amendment: no file, nothing marked.
TEST_F(Contratos, TermoSemDataOuComAssinaturaEmBrancoEAchado) {
    struct Caso {
        const char* altera;
        std::vector<std::string> memo;
    };
    const Caso casos[] = {
        {"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 120",
         {"Termo Aditivo: Data da Nota de Empenho 40 não informada: - Contrato: C1 - Termo: 1", kSolucaoAditamento}},
        {"UPDATE CONTRATOS_PUBLICACOES SET DTPUB = NULL WHERE PK_CONTRATOS_PUBLICACOES = 1",
         {"Termo Aditivo: Data da Publicação do Termo Aditivo não informada: - Contrato: C1 - Termo: 1",
          kSolucaoAditamento}},
        {"UPDATE CONTRATOSADITAMENTO SET DTAUTORIZ = NULL WHERE CODIGO = 1",
         {"Termo Aditivo: Data da Autorização para Assinatura do Termo Aditivo não informado: - Contrato: C1 - Termo: 1",
          kSolucaoAditamento}},
        {"UPDATE CPFCONTRATOS SET ASSINATURA = ' ' WHERE PK_CPFCONTRATOS = 4",
         {"Termo Aditivo: Não foi informado se responsável do Termo Aditivo por parte do Contratado assinou Contrato. - "
          "Contrato: C1 - Termo: 2",
          kSolucaoAditamentoCiencia}},
    };
    for (const Caso& c : casos) {
        // The log is compared whole here, so the lines of the previous case have to go first;
        // Prepara renews the database but not the screen.
        tela.LimpaTela();
        Prepara({c.altera});
        GeraTermo();
        EXPECT_EQ(tela.Memo(), c.memo) << c.altera;
        EXPECT_TRUE(fs::is_empty(pasta)) << c.altera;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE ENVIOU_TCE = 'S' AND CODIGO IN (1, 2, 3)"), 0)
            << c.altera;
    }
}

// The justification goes out cut to its first 100 characters; a note is written and marked once, under the selected
// amendment of its contract and term, though an earlier amendment sent with the same term also exists.
TEST_F(Contratos, TermoJustificativaDeCemCaracteresENotaUmaSoVez) {
    // 'Atraso na obra ' has 15 characters and is filled with x up to 150. The cut at 100 therefore
    // leaves the 15 and 85 times x, which is how the expected text is built below.
    base->Executa("UPDATE CONTRATOSADITAMENTO SET JUSTIF = RPAD('Atraso na obra ', 150, 'x') WHERE CODIGO = 1");
    // The older amendment has the same contract C1 and term 1 but is already sent. A look-up by
    // contract and term alone would find two amendments for one note.
    base->Executa("INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CODIGO, FK_CONTRATOS, CONTRATO, TERMO, DTLAN, "
                  "ENVIOU_TCE) VALUES (9, 0, 9, 1, 'C1', '1', '2024-01-10', 'S')");
    // The generator is driven step by step here, opening the client data and then writing, so that
    // the document and the planned register rows can be read from the run itself.
    TGeradorTermoAditivo g(kBase);
    TExecucaoLicitacao run(g, Argumentos("MURAVE4_TERMOADITIVO_"), Ambiente());
    run.DM().AbreCliente();
    ASSERT_TRUE(g.Escreve(run));
    const std::string t = run.Documento.Texto();
    const std::string cem = "Atraso na obra " + std::string(85, 'x');
    EXPECT_NE(t.find("<ns3:JustificativaApresentada>" + cem + "</ns3:JustificativaApresentada>"), std::string::npos) << t;
    std::size_t notas = 0;
    for (auto p = t.find("<ns1:NumNotaEmpenho>40<"); p != std::string::npos; p = t.find("<ns1:NumNotaEmpenho>40<", p + 1))
        ++notas;
    EXPECT_EQ(notas, 1u);
    std::size_t linhas = 0;
    // The comparison adds 1 or 0. A note reached through both amendments would bring its rows
    // twice and push the sum above 4, even if the file showed it once.
    for (const LinhaRegistro& l : run.Registro.Linhas()) linhas += l.destino == DestinoEnvio::Empenho;
    EXPECT_EQ(linhas, 4u);
}

TEST_F(Contratos, DuasEstacoesNaoRecebemOMesmoCodigo) {
    // Two connections to the same database stand for the two workstations.
    db::Connection a(base->inst->Params(base->inst->FiscalPath())), b(base->inst->Params(base->inst->FiscalPath()));
    a.Open();
    b.Open();
    db::Transaction ta(a);
    // The reservation is part of how Firebird starts a transaction, so it has to be set before
    // Start. The table is then held from the start until the commit.
    TContadoresEnvio::Reserva(ta, {ContadorEnvio::LoteAditamento});
    ta.Start();
    const std::int64_t primeiro = ProximoCodigoAditamento(ta, "1", "2026", "");
    EXPECT_EQ(primeiro, 2026000000001LL);
    a.ExecuteImmediate(ta, "UPDATE CONTRATOSADITAMENTO SET CODTCE = '2026000000001' WHERE CODIGO = 1");
    // the second workstation waits for the reservation of the table and then sees the stored code
    std::int64_t segundo = 0;
    // The thread has a transaction of its own on b and waits in it while ta holds the table.
    // segundo is read only after join, so the two threads never touch it at the same time.
    std::thread outra([&] {
        db::Transaction tb(b);
        TContadoresEnvio::Reserva(tb, {ContadorEnvio::LoteAditamento});
        tb.Start();
        segundo = ProximoCodigoAditamento(tb, "1", "2026", "");
        tb.Commit();
    });
    // The pause lets the thread reach the reservation while ta is still open. If it is slower than
    // that, the result is the same, since it then simply finds the code committed; only the
    // waiting goes untried.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit must come before join. In the other order the thread would wait for the table and
    // this one for the thread, without end.
    ta.Commit();
    outra.join();
    EXPECT_EQ(segundo, 2026000000002LL);
}

TEST_F(Contratos, GravacaoQueFalhaGuardaOArquivoAnteriorENaoMarcaNada) {
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the run begins.
    std::ofstream(pasta / "MURAVE4_EMPENHO_LT7.XML") << "anterior";
    test::SalvadorQueFalha falha("disco cheio", "");
    EXPECT_THROW(GeraEmpenho(&falha), shell::ErroArquivo);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao Gerar o xml MURAVE4_EMPENHO_LT7.XML!"});
    EXPECT_EQ(LeArquivo(pasta / "MURAVE4_EMPENHO_LT7.XML"), "anterior");
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_EMPENHO_LT7.XML.tmp"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'S'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
    // the failed run's file-log rows do not reach the next file
    GeraEmpenho();
    // The second run writes to LT7 again, which shows that the failed one did not use up the batch
    // number.
    EXPECT_NE(LeArquivo(pasta / "MURAVE4_EMPENHO_LT7.XML"), "anterior");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 3);
}

TEST(LigacoesContrato, FilhosCriadosUmaVezEListasSeparadas) {
    namespace T = documentos::MURAVE4_TERMOADITIVO_2021_A;
    namespace E = documentos::MURAVE4_EMPENHO_2021_A;
    {
        xml::TXMLDocument doc;
        auto raiz = xml::GetDocBinding<T::TXMLTermoAditivo>(doc, "ns3:TermoAditivo");
        // The namespaces are declared on the root before any child is made, so the prefixed
        // elements added below have their prefixes bound.
        DeclaraNamespacesContrato(raiz, kBase, "termoaditivo", "L");
        raiz.Descritor();
        EXPECT_EQ(raiz.ChildElements().size(), 1u);  // reading the descriptor creates it
        auto item = raiz.ArrayTermoAditivo().Add();
        item.SetCodigoAjuste(1);
        // A second call of the setter replaces the text of the element already there. Two
        // CodigoAjuste elements would otherwise stand in the item.
        item.SetCodigoAjuste(2026000000001LL);  // above the 32-bit range: every digit
        ASSERT_EQ(item.ChildElements("ns3:CodigoAjuste").size(), 1u);
        EXPECT_EQ(item.ChildElements("ns3:CodigoAjuste")[0].Text(), "2026000000001");
        EXPECT_EQ(item.CodigoAjuste(), 2026000000001LL);
        auto tipo = item.TermoAditivoTipo().Add();
        // TAditivoOutros() is called again and again but must give the same child each time. The
        // element itself is in ns3 while its own children are in ns1.
        tipo.TAditivoOutros().SetTipoTAditivoOutros("14");
        tipo.TAditivoOutros().SetDescricaoTAditivoOutros("Outros");
        ASSERT_EQ(tipo.ChildElements().size(), 1u);
        EXPECT_EQ(tipo.ChildElements()[0].NodeName(), "ns3:TAditivoOutros");
        EXPECT_EQ(tipo.TAditivoOutros().ChildElements()[0].NodeName(), "ns1:TipoTAditivoOutros");
        item.TermoCienciaContratantes().Add().SetNome("A");
        EXPECT_EQ(item.TermoCienciaContratantes().Count(), 1u);
        EXPECT_EQ(item.TermoCienciaContratados().Count(), 0u);
        // The accessor is called only for its effect: it creates the element, which has no content
        // and is written as a closed tag.
        item.AutorizacaoAssinaturaSim();
        EXPECT_EQ(item.ChildElements("ns3:AutorizacaoAssinaturaSim").size(), 1u);
        const std::string texto = doc.Texto();
        EXPECT_NE(texto.find("<ns3:AutorizacaoAssinaturaSim/>"), std::string::npos) << texto;
    }
    {
        xml::TXMLDocument doc;
        auto raiz = xml::GetDocBinding<E::TXMLEmpenho>(doc, "ns3:Empenho");
        DeclaraNamespacesContrato(raiz, kBase, "empenho", "L");
        raiz.Descritor();
        // The descriptor is already a child of the root, but the list counts only its own items
        // and so begins at 0.
        EXPECT_EQ(raiz.ArrayNovoEmpenho().Count(), 0u);
        auto item = raiz.ArrayNovoEmpenho().Add();
        item.Empenho().SetNumNotaEmpenho("1");
        item.Empenho().SetFonteRecursos(3);
        EXPECT_EQ(item.ChildElements("ns3:Empenho").size(), 1u);
        EXPECT_EQ(item.Empenho().FonteRecursos(), 3);
    }
}

// Insert counts its position among all the owner's children, the descriptor included; an item is still found by
// its place among the items. A prefixed accessor finds and fills a bare child of its local name (a child without a
// namespace of its own counts in its parent's) instead of adding a second one.
TEST(LigacoesContrato, InsertEntreTodosOsFilhosEFilhoSemPrefixoAchado) {
    namespace T = documentos::MURAVE4_TERMOADITIVO_2021_A;
    xml::TXMLDocument doc;
    auto raiz = xml::GetDocBinding<T::TXMLTermoAditivo>(doc, "ns3:TermoAditivo");
    DeclaraNamespacesContrato(raiz, kBase, "termoaditivo", "L");
    raiz.Descritor().SetAnoExercicio(2026);
    // The children go from Descritor, 2 to 1, Descritor, 2 after Insert(0), and to 1, Descritor,
    // 3, 2 after Insert(2). Without the descriptor the items are 1, 3, 2, so Items(1) is the one
    // numbered 3.
    raiz.ArrayTermoAditivo().Add().SetTermoAditivoNumero("2");
    raiz.ArrayTermoAditivo().Insert(0).SetTermoAditivoNumero("1");
    raiz.ArrayTermoAditivo().Insert(2).SetTermoAditivoNumero("3");
    std::vector<std::string> filhos;
    for (const auto& f : raiz.ChildElements())
        filhos.push_back(f.LocalName() == "Descritor" ? "Descritor" : T::TXMLArrayTermoAditivo_t(f.Raw()).TermoAditivoNumero());
    EXPECT_EQ(filhos, (std::vector<std::string>{"1", "Descritor", "3", "2"}));
    EXPECT_EQ(raiz.ArrayTermoAditivo().Items(1).TermoAditivoNumero(), "3");

    auto item = raiz.ArrayTermoAditivo().Items(0);
    // The child is added without a prefix on purpose. The setter must fill it, leaving the number
    // and this one as the item's two children, with the bare name kept.
    item.AddChild("PossuiExigenciaGarantia");
    item.SetPossuiExigenciaGarantia("S");
    ASSERT_EQ(item.ChildElements().size(), 2u);
    EXPECT_EQ(item.ChildElements()[1].NodeName(), "PossuiExigenciaGarantia");
    EXPECT_EQ(item.ChildElements()[1].Text(), "S");
}

// The document bar: a step adds one whatever the numbers say; a total of -1 keeps the bar's total.
TEST_F(Contratos, BarraDoDocumento) {
    TGeradorEmpenhoContrato g(kBase);
    TExecucaoLicitacao run(g, Argumentos("MURAVE4_EMPENHO_"), Ambiente());
    // Each case starts from the bar the previous one left. After 2 of 10, the step ignores both 5
    // and 99 and gives 3 of 10; the total of -1 then gives 1 of 10, whereas 0 and 0 are taken as
    // they are.
    struct Passo {
        int concluidas, total;
        bool passo;
        shell::EstadoBarra depois;
    } passos[] = {{2, 10, false, {2, 10}}, {5, 99, true, {3, 10}}, {1, -1, false, {1, 10}}, {0, 0, false, {0, 0}}};
    for (const Passo& p : passos) {
        run.AvancaProgresso(p.concluidas, p.total, p.passo);
        EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progresso), p.depois) << p.concluidas << " " << p.total;
    }
    // a new line of the file list starts its bar again at 0 parts, the total kept
    run.AvancaProgresso(4, 10, false);
    // The 7 is the number of records of the new line and must not become the bar's total, which
    // stays at 10.
    run.AdicionaLog("Empenho", 7);
    EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progresso), (shell::EstadoBarra{0, 10}));
}

// The contract documents' send marks reach their record by an index, not by reading their whole table per
// record (a year's batch would grow with its square); the index script run again on a database that has them
// changes nothing. The per-record signatory, publication and contract look-ups, ordered by the key "+ 0", find
// their rows by the filter's index instead of walking the key's whole index, and give the rows the old texts
// gave, in the same order (rows stored out of key order, several per record, another partition's, other kinds).
TEST(IndicesContratos, MarcasEConsultasPorRegistroUsamIndice) {
    const auto opcoes = test::DefaultInstallationOptions();
    test::TestInstallation inst(opcoes);
    db::Connection& c = inst.Fiscal();
    // Fields end in a bar and records in a line break, so comparing two results as text compares
    // their rows, values and order at once, and counting line breaks counts the rows.
    auto linhas = [&c](const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& valores = {}) {
        db::Query q(c);
        q.SetSQL(sql);
        for (const auto& v : valores) q.ParamByName(v.first).SetValue(v.second);
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) {
            for (int k = 0; k < q.FieldCount(); ++k) r += q.FieldAt(k).AsString() + "|";
            r += "\n";
        }
        return r;
    };
    const std::string antes = linhas("SELECT COUNT(*) FROM RDB$INDICES");
    db::RunScriptFile(c, opcoes.scriptsDir / "fiscal" / "899_indices_contratos_envio.sql");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM RDB$INDICES"), antes);
    for (const char* sql : {"update DESPES set ENVIOU_TCE = :V where PKEMP = :K AND DESPES.DB = 0",
                            "update AJUSTE_MURAVE set ENVIOU = :V where CODAJUSTE = :K AND AJUSTE_MURAVE.DB = 0",
                            "update CONTRATOSADITAMENTO set ENVIOU_TCE = :V where CODIGO = :K AND CONTRATOSADITAMENTO.DB = 0"}) {
        db::Query q(c);
        q.SetSQL(sql);
        // Only the plan is asked for. The updates are never run, so the parameters need no values
        // and no row changes.
        const std::string plano = q.Plano();
        EXPECT_NE(plano.find("INDEX (IX_"), std::string::npos) << sql << "\n" << plano;
        EXPECT_EQ(plano.find("NATURAL"), std::string::npos) << sql << "\n" << plano;
    }

    c.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, FK_CONTRATOS, CONTRATO, CODADIT, PKEMP, TIPO, TIPOASSINATURA, CPF) "
        "VALUES (1000 - :I * 7, MOD(:I, 5) / 4, MOD(:I, 3), 'C' || MOD(:I, 3), MOD(:I, 2), MOD(:I, 4), "
        "SUBSTRING('ACE' FROM MOD(:I, 3) + 1 FOR 1), IIF(MOD(:I, 7) = 0, 'F', 'E'), 'P' || :I); "
        "INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, FK_CONTRATOS, CONTRATO, CODADIT, TIPO, DESCR) "
        "VALUES (500 + MOD(:I * 13, 41), MOD(:I, 5) / 4, MOD(:I, 3), 'C' || MOD(:I, 3), MOD(:I, 2), "
        "IIF(MOD(:I, 2) = 0, 'A', 'C'), 'D' || :I); "
        "I = I + 1; END END");
    struct Caso {
        std::string antiga, nova;
        std::vector<std::pair<std::string, db::Value>> valores;
    };
    const std::string assinantes = "SELECT S.CPF, S.NOME FROM CPFCONTRATOS S ";
    const std::string publicacoes = "SELECT P.DESCR, P.TIPO FROM CONTRATOS_PUBLICACOES P ";
    std::vector<Caso> casos;
    for (int db = 0; db <= 1; ++db) {
        const std::string part = " AND S.DB = " + std::to_string(db);
        const std::string partP = " AND P.DB = " + std::to_string(db);
        // The values follow the remainders used for the rows above. With two partitions and eight
        // look-ups for each k there are 64 cases, and some of them find nothing.
        for (int k = 0; k <= 3; ++k) {
            const db::Value chave(static_cast<std::int64_t>(k));
            const db::Value contrato(std::string("C") + std::to_string(k % 3));
            const db::Value adit(std::to_string(k % 2));
            for (const char* lado : {"E", "F"}) {
                const db::Value l{std::string(lado)};
                casos.push_back({assinantes + "WHERE S.FK_CONTRATOS = :C AND S.TIPO = 'C' AND S.TIPOASSINATURA = :L" + part +
                                     " ORDER BY S.PK_CPFCONTRATOS", "", {{"C", chave}, {"L", l}}});
                casos.push_back({assinantes + "WHERE S.PKEMP = :P AND S.TIPO = 'E' AND S.TIPOASSINATURA = :L" + part +
                                     " ORDER BY S.PK_CPFCONTRATOS", "", {{"P", chave}, {"L", l}}});
                casos.push_back({assinantes + "WHERE S.TIPO = 'A' AND S.CONTRATO = :C AND S.CODADIT = :A AND S.TIPOASSINATURA = :L" +
                                     part + " ORDER BY S.PK_CPFCONTRATOS", "", {{"C", contrato}, {"A", adit}, {"L", l}}});
            }
            casos.push_back({publicacoes + "WHERE P.FK_CONTRATOS = :C AND P.TIPO = 'C'" + partP +
                                 " ORDER BY P.PK_CONTRATOS_PUBLICACOES", "", {{"C", chave}}});
            casos.push_back({publicacoes + "WHERE P.CONTRATO = :C AND P.CODADIT = :A AND P.TIPO = 'A'" + partP +
                                 " ORDER BY P.PK_CONTRATOS_PUBLICACOES", "", {{"C", contrato}, {"A", adit}}});
        }
    }
    int comLinhas = 0;
    for (Caso& caso : casos) {
        // Adding zero changes no key and so no order, but the sort is now by an expression.
        // Firebird cannot take that order from the primary key's index and sorts the rows the
        // filter has found.
        caso.nova = caso.antiga + " + 0";
        const std::string antigas = linhas(caso.antiga, caso.valores);
        EXPECT_EQ(linhas(caso.nova, caso.valores), antigas) << caso.antiga;
        // Only results with two rows or more are counted, because a single row is in the right
        // order whatever the query does.
        comLinhas += std::count(antigas.begin(), antigas.end(), '\n') > 1;
        db::Query q(c);
        q.SetSQL(caso.nova);
        const std::string plano = q.Plano();
        EXPECT_EQ(plano.find("ORDER RDB$PRIMARY"), std::string::npos) << caso.nova << "\n" << plano;
        EXPECT_EQ(plano.find("NATURAL"), std::string::npos) << caso.nova << "\n" << plano;
    }
    // Without this limit the comparison could pass on empty results alone, for instance after a
    // change to the inserted rows that no longer fits the look-up values.
    EXPECT_GT(comLinhas, 10);  // the cases order several rows each
}
