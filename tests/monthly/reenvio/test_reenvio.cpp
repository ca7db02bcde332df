// The re-send marks on a temporary installation: marking through a scripted lookup, the list of a month and
// its count, removing, the partition condition, the month text of the parliamentary amendments, and the
// re-send document that reads the marks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contabeis/Cadastros.h"
#include "monthly/reenvio/uDm_Reenvio.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using monthly::reenvio::ChaveRegistro;
using monthly::reenvio::TipoCadastro;

namespace {

// The schema folder comes from a macro set by the build, and the re-send test loads its XSD by a
// path relative to it.
const std::filesystem::path kEsquemas = QVOR_MONTHLY_XML_ESQUEMAS;

// Both methods answer 5 April 2026, Agora at midnight, so a date taken from either one agrees with
// the other and no result depends on the day the tests run.
class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 4 / 5};
    }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 4 / 5; }
};

// The lookup dialog of the screen, scripted: the key it answers (nothing: cancelled) and the types asked.
class LocalizadorRoteirizado final : public monthly::reenvio::ILocalizaRegistro {
public:
    std::optional<ChaveRegistro> resposta;
    std::vector<TipoCadastro> pedidos;
    std::optional<ChaveRegistro> Localiza(TipoCadastro tipo) override {
        // The type is recorded before the answer is given, so a cancelled lookup counts as asked
        // too, and an empty list proves that the lookup was not reached.
        pedidos.push_back(tipo);
        return resposta;
    }
};

// SetUp writes the rows through the installation's own connection and ends with Abre, which builds
// the data module and the re-send module the tests work on. The program-wide clock and paths are
// set here and given back in TearDown, so a test leaves neither pointing at a fixture that is
// gone.
class Reenvio : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
        // The program is handed the address of a fixture member, so TearDown has to put nullptr
        // back before that member dies.
        os::DefinirRelogioPrograma(&relogio);
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        // A database with the partition structure; the run's partition is 0.
        Executa("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)");
        // Code 10 exists twice, here in partition 0 and below as PK 3 in partition 1. Marking by
        // code must touch this row and leave the other, which shows that the partition is part of
        // the condition.
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) VALUES "
                "(1, 0, 10, 'EMPRESA ALFA LTDA', '12.345.678/0001-95', 'RUA DAS FLORES', '100', 'CENTRO', 'CAMPINAS', "
                "'SP', '13010-000')");
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (2, 0, 11, 'OUTRO FORNECEDOR')");
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (3, 1, 10, 'OUTRA PARTICAO')");
        // One amendment with two authors: the list brings a row for each author, so a single
        // marked amendment counts as 2.
        Executa("INSERT INTO EP_EMENDA (PK_EP_EMENDA, DB, EMPRESA, NUMERO_EMENDA, ANO) VALUES (7, 0, 1, '202600007', 2026)");
        Executa("INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (1, 0, 'DEPUTADO UM EXEMPLO')");
        Executa("INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (2, 0, 'DEPUTADA DOIS EXEMPLO')");
        Executa("INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (1, 0, 7, 1)");
        Executa("INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (2, 0, 7, 2)");
        // Abre comes last because it closes the installation's connections and opens the data
        // module on what was written above.
        Abre();
    }
    // The modules built on dm are released before dm itself, then the presenter, and at the end
    // the program-wide paths and clock.
    void TearDown() override {
        reenvio.reset();
        mensais.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        os::DefinirRelogioPrograma(nullptr);
    }
    // This goes through the installation's fiscal connection, while Texto reads through the data
    // module's, so a test checks marks with the connection the module itself uses.
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    // Builds the whole chain again and can be called repeatedly. What refers to dm is dropped
    // before dm, the installation's connections are closed before the new data module opens its
    // own, and the re-send module is made last because it takes a reference to the new dm.
    void Abre() {
        reenvio.reset();
        mensais.reset();
        dm.reset();
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador.reset();  // the earlier presenter is given back before the next one takes over
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        dm->CADCLI->refreshConnection(0);  // the partition start-up identifies from the user
        reenvio = std::make_unique<monthly::reenvio::TdmReenvio>(*dm);
    }
    // Gives the first column of the first row as text. The query must bring at least one row, so
    // callers read by primary key or use an aggregate.
    std::string Texto(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsString();
    }
    // Takes the month as people write it, from 1, while the combo index starts at 0: month 3
    // becomes index 2. The type's enum value serves directly as its index. Status 0 ends up as
    // INCLUSAO and 1 as ALTERACAO in the marks the tests read back.
    void Escolhe(int mes, TipoCadastro tipo, int status) {
        reenvio->MesIndex = mes - 1;
        reenvio->TipoIndex = static_cast<int>(tipo);
        reenvio->StatusIndex = status;
    }

    RelogioFixo relogio;
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    // Declared before the presenter that is built on it, so it is destroyed after it.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::reenvio::TdmReenvio> reenvio;
    std::unique_ptr<monthly::TdmMensais> mensais;
    LocalizadorRoteirizado localizador;
};

TEST(TiposReenvio, ListaFechadaETextosDaContagem) {
    const auto& tipos = monthly::reenvio::TiposCadastro();
    ASSERT_EQ(tipos.size(), 9u);
    EXPECT_STREQ(tipos[0].texto, "CADASTRO DE FORNECEDORES");
    EXPECT_STREQ(tipos[4].texto, "DOMÍCILIO BANCÁRIO");
    EXPECT_STREQ(tipos[8].tabela, "EP_EMENDA");
    // Position and enum value must agree, because Escolhe turns a type into a combo index by a
    // plain cast. The key columns of the table and those of the list must be equal in number,
    // since a row of the list has to supply the whole key.
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(tipos[i].tipo), i);
        EXPECT_EQ(tipos[i].chaves.size(), tipos[i].chavesLista.size()) << tipos[i].texto;
    }
    // The three forms differ in more than the number, down to "pra" in the empty one and "para" in
    // the others, and are compared letter by letter.
    EXPECT_EQ(monthly::reenvio::TextoContagem(0), "Nenhum Registro Selecionado pra Reenvio");
    EXPECT_EQ(monthly::reenvio::TextoContagem(1), "1 Registro Selecionado para Reenvio");
    EXPECT_EQ(monthly::reenvio::TextoContagem(3), "3 Registros Selecionados para Reenvio");
}

TEST_F(Reenvio, MarcaFornecedorEmMarcoEGeraODocumentoDeReenvio) {
    Escolhe(3, TipoCadastro::Fornecedores, 1);
    // Lists the marks for the chosen month and type. Nothing is marked yet, so this gives the zero
    // text that the count after marking is compared with.
    reenvio->COMBOTIPO_Change();
    EXPECT_EQ(reenvio->StatusBar(), "Nenhum Registro Selecionado pra Reenvio");
    // The key is the supplier's code (CODIF 10), not the primary key, which is 1 for this row.
    localizador.resposta = ChaveRegistro{db::Value{int64_t{10}}};
    // Starting from -1 makes the 0 below prove that Adicionar wrote the code itself.
    int erro = -1;
    reenvio->Adicionar(erro, localizador);
    EXPECT_EQ(erro, 0);
    reenvio->COMBOTIPO_Change();
    EXPECT_EQ(reenvio->StatusBar(), "1 Registro Selecionado para Reenvio");
    EXPECT_EQ(reenvio->cdsQuery().FieldByName("STATUS").AsString(), "ALTERACAO");
    // For suppliers the month is stored as a bare number, 3, unlike the amendments, which store
    // "03/2026".
    EXPECT_EQ(Texto("SELECT REENVIO || '|' || TIPOREENVIO FROM DESFOR WHERE PK_DESFOR = 1"), "3|ALTERACAO");
    // The same code in another partition stays unmarked.
    EXPECT_EQ(Texto("SELECT COALESCE(REENVIO, 0) FROM DESFOR WHERE PK_DESFOR = 3"), "0");

    // Marking again for another month moves the mark.
    Escolhe(4, TipoCadastro::Fornecedores, 0);
    // A record has one REENVIO and one TIPOREENVIO, so marking again overwrites both:
    // "3|ALTERACAO" becomes "4|INCLUSAO" and March loses the record.
    reenvio->Adicionar(erro, localizador);
    EXPECT_EQ(Texto("SELECT REENVIO || '|' || TIPOREENVIO FROM DESFOR WHERE PK_DESFOR = 1"), "4|INCLUSAO");
    // The mark goes back to March because the document generated below is the one for March. Left
    // in April, the supplier would not belong to it.
    Escolhe(3, TipoCadastro::Fornecedores, 1);
    reenvio->Adicionar(erro, localizador);

    mensais = std::make_unique<monthly::TdmMensais>(*dm);
    monthly::RelatorioExecucaoMemoria tela;
    test::PastaTemporaria pasta;
    monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    mensais->DefineTela(&tela);
    // Index 2 is March, counted from 0, as the "03_Março" of the file name confirms.
    mensais->ComboMesIndex = 2;
    mensais->ComboTipoIndex = 0;
    mensais->ENTIDADE = "1";
    mensais->TCE = "12";
    mensais->SIAFI = "6291";
    mensais->AnoLayout = "2026";
    // The folder is given with its trailing slash.
    mensais->CAM = pasta.Caminho().string() + "/";
    monthly::OpcoesCadastros o;
    o.baseNamespace = "http://tribunal.test";
    o.salvador = &salvador;
    // Asked with "S", the registers document covers the marked records, and its file name carries
    // "Reenvio".
    auto r = monthly::cadastros(*mensais, "S", o);
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_Reenvio_2026_03_Março_Cadastros-Contabeis_A.XML");
    // Binary mode keeps the line ends as written. The search further down includes "\r\n", which a
    // text-mode read could change on Windows.
    std::ifstream in(r.arquivo, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    auto achados = esquema.ValidarTexto(texto);
    // On failure the first finding and the whole document are printed, so the cause can be seen
    // without running the test again.
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << texto;
    // Name and operation are searched as one piece, line break and indentation included, so
    // ALTERACAO is proved to belong to this supplier and not to some other record.
    EXPECT_NE(texto.find("<Fornecimento>EMPRESA ALFA LTDA</Fornecimento>\r\n      <OperacaoCadastro>ALTERACAO</OperacaoCadastro>"),
              std::string::npos)
        << texto;
    // Supplier 11 is in the same partition but has no mark, so it must not appear.
    EXPECT_EQ(texto.find("OUTRO FORNECEDOR"), std::string::npos);
}

TEST_F(Reenvio, EmendaMarcadaComMesEAnoDoisAutoresERemocao) {
    Escolhe(3, TipoCadastro::EmendasParlamentares, 0);
    // For amendments the key is the primary key of EP_EMENDA, here 7.
    localizador.resposta = ChaveRegistro{db::Value{int64_t{7}}};
    int erro = -1;
    reenvio->Adicionar(erro, localizador);
    EXPECT_EQ(Texto("SELECT REENVIO || '|' || TIPOREENVIO FROM EP_EMENDA WHERE PK_EP_EMENDA = 7"), "03/2026|INCLUSAO");
    reenvio->COMBOTIPO_Change();
    // One marked amendment gives two rows, one for each author, and the count text follows the
    // rows.
    EXPECT_EQ(reenvio->StatusBar(), "2 Registros Selecionados para Reenvio");
    // The second author's row still carries the amendment's key 7. Remover works on the row the
    // list stands on, and one removal clears the amendment, so both rows leave the list.
    reenvio->cdsQuery().Next();
    EXPECT_EQ(reenvio->cdsQuery().FieldByName("pk").AsInt64(), 7);
    reenvio->Remover(erro);
    EXPECT_EQ(erro, 0);
    // Concatenating a NULL gives NULL in Firebird, so each column is replaced by "-" first. "--"
    // means that month and status were both cleared.
    EXPECT_EQ(Texto("SELECT COALESCE(REENVIO, '-') || COALESCE(TIPOREENVIO, '-') FROM EP_EMENDA WHERE PK_EP_EMENDA = 7"),
              "--");
    reenvio->COMBOTIPO_Change();
    EXPECT_EQ(reenvio->StatusBar(), "Nenhum Registro Selecionado pra Reenvio");
    // Removing from the empty list does nothing.
    reenvio->Remover(erro);
    EXPECT_EQ(erro, 0);
}

// Every register type marks the record of its whole key in its own table, lists it for the month and clears it
// from the list's row; a record sharing part of the key stays unmarked.
TEST_F(Reenvio, CadaTipoMarcaListaERemovePelaChaveInteira) {
    // The date half of the two-part keys of the amendment tables. It equals the '2026-02-10' of
    // their rows 1 and 3, and the contract or agreement number 5 tells those two apart.
    const db::Value dia1 = db::DateValue{db::EncodeDate(2026, 2, 10), false};
    const struct {
        TipoCadastro tipo;
        const char* tabela;
        std::vector<std::string> linhas;  // the marked record is PK 1
        ChaveRegistro chave;
    } casos[] = {
        {TipoCadastro::Contratos, "CONTRATOS",
         {"INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO) VALUES (1, 0, 5)",
          "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO) VALUES (2, 0, 6)"},
         {db::Value{std::string("5")}}},
        {TipoCadastro::Convenios, "CADCONV",
         {"INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO) VALUES (1, 0, 5)",
          "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO) VALUES (2, 0, 6)"},
         {db::Value{int64_t{5}}}},
        {TipoCadastro::CodigosAplicacao, "VINCODIGO",
         {"INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (1, 0, '100', '001')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (2, 0, '100', '002')",
          "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (3, 0, '200', '001')"},
         {db::Value{std::string("100")}, db::Value{std::string("001")}}},
        {TipoCadastro::DomicilioBancario, "DESCON",
         {"INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (1, 0, '1234-5')",
          "INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (2, 0, '1234-6')"},
         {db::Value{std::string("1234-5")}}},
        {TipoCadastro::HistoricoEmpenhos, "DESPES",
         {"INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG) VALUES (1, 0, 50, 1)",
          "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG) VALUES (2, 0, 51, 2)"},
         {db::Value{int64_t{50}}}},
        {TipoCadastro::AditamentosContrato, "CONTRATOSADITAMENTO",
         {"INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, DTLAN) VALUES (1, 0, 5, '2026-02-10')",
          "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, DTLAN) VALUES (2, 0, 5, '2026-02-11')",
          "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, DTLAN) VALUES (3, 0, 6, '2026-02-10')"},
         {db::Value{int64_t{5}}, dia1}},
        {TipoCadastro::AditamentosConvenio, "CADCONVADITAMENTO",
         {"INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, DTLAN) VALUES (1, 0, 5, '2026-02-10')",
          "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, DTLAN) VALUES (2, 0, 5, '2026-02-11')",
          "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, DTLAN) VALUES (3, 0, 6, '2026-02-10')"},
         {db::Value{int64_t{5}}, dia1}},
    };
    for (const auto& c : casos) {
        // The rows go in before Abre, so the data module is opened anew for every case with its
        // table already filled.
        for (const auto& l : c.linhas) Executa(l);
        Abre();
        const std::string tabela = c.tabela;
        // LIST joins the marked records as "pk:month:status". A second record marked by mistake
        // would lengthen the text, so one comparison checks both that PK 1 is marked and that its
        // neighbours are not. A record with just one of the two columns filled is caught as well.
        const std::string marcados = "SELECT LIST(PK_" + tabela + " || ':' || REENVIO || ':' || TIPOREENVIO) FROM " +
                                     tabela + " WHERE REENVIO IS NOT NULL OR TIPOREENVIO IS NOT NULL";
        Escolhe(5, c.tipo, 1);
        localizador.resposta = c.chave;
        int erro = -1;
        reenvio->Adicionar(erro, localizador);
        EXPECT_EQ(erro, 0) << tabela;
        EXPECT_EQ(Texto(marcados), "1:5:ALTERACAO") << tabela;
        reenvio->COMBOTIPO_Change();
        EXPECT_EQ(reenvio->StatusBar(), "1 Registro Selecionado para Reenvio") << tabela;
        EXPECT_EQ(reenvio->cdsQuery().FieldByName("STATUS").AsString(), "ALTERACAO") << tabela;
        // The mark belongs to month 5, so month 4 must list nothing although the type is the same.
        Escolhe(4, c.tipo, 0);
        reenvio->COMBOTIPO_Change();
        EXPECT_EQ(reenvio->StatusBar(), "Nenhum Registro Selecionado pra Reenvio") << tabela;
        // The status chosen now is 0 while the mark was made with 1. The removal still clears it,
        // as it goes by the listed row and not by the status choice.
        Escolhe(5, c.tipo, 0);
        reenvio->COMBOTIPO_Change();
        reenvio->Remover(erro);
        EXPECT_EQ(erro, 0) << tabela;
        EXPECT_EQ(Texto(marcados), "") << tabela;
    }
}

// A click on a column's title orders the list by it, a second click on the same column turns the order to
// descending; another column starts ascending again, a name that is no column leaves the list as it is, and
// choosing the type again lists in the type's own order.
TEST_F(Reenvio, ListaOrdenadaPelaColunaEDecrescenteNoSegundoClique) {
    // With this name code 10 sorts after code 11 ("OUTRO FORNECEDOR"), so ordering by name gives
    // the reverse of ordering by code and the two cannot be confused.
    Executa("UPDATE DESFOR SET NOME = 'ZETA COMERCIO' WHERE PK_DESFOR = 1");
    // DB = 0 marks suppliers 1 and 2 and leaves the one of partition 1 out, hence two rows.
    Executa("UPDATE DESFOR SET REENVIO = 3, TIPOREENVIO = 'INCLUSAO' WHERE DB = 0");
    Escolhe(3, TipoCadastro::Fornecedores, 0);
    reenvio->COMBOTIPO_Change();
    // Reads the codes in list order. It first checks that the list stands on its first row, which
    // must hold after each ordering, and puts the cursor back there for the next check.
    auto codigos = [&] {
        std::vector<int64_t> r;
        auto& q = reenvio->cdsQuery();
        EXPECT_EQ(q.RecNo(), 1);
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("CODIGO").AsInt64());
        q.First();
        return r;
    };
    EXPECT_EQ(codigos(), (std::vector<int64_t>{10, 11}));
    // The clicks build on each other: NOME ascending, descending, then ascending again on the
    // third. CODIGO starts ascending and turns, and the unknown column keeps the {11, 10} left by
    // the click before it.
    const struct {
        const char* coluna;
        std::vector<int64_t> ordem;
    } cliques[] = {
        {"NOME", {11, 10}}, {"NOME", {10, 11}}, {"NOME", {11, 10}}, {"CODIGO", {10, 11}},
        {"CODIGO", {11, 10}}, {"SEM_COLUNA", {11, 10}},
    };
    for (const auto& c : cliques) {
        reenvio->Ordena(c.coluna);
        EXPECT_EQ(codigos(), c.ordem) << c.coluna;
        EXPECT_EQ(reenvio->StatusBar(), "2 Registros Selecionados para Reenvio");
    }
    reenvio->COMBOTIPO_Change();
    EXPECT_EQ(codigos(), (std::vector<int64_t>{10, 11}));
    // After the list was asked for again, a click on CODIGO sorts ascending.
    reenvio->Ordena("CODIGO");
    EXPECT_EQ(codigos(), (std::vector<int64_t>{10, 11}));
}

TEST_F(Reenvio, EscolhasQueFaltamELookupCancelado) {
    struct Caso {
        int mes, tipo, status, erro;
        const char* mensagem;
    };
    // Each row leaves out one choice and keeps the others valid: month 0 becomes index -1, then
    // the type, then the status. The expected code is the position of the missing choice.
    const Caso casos[] = {
        {0, 0, 0, 1, "Selecione um Mês de Referência antes de adicionar um registro!"},
        {3, -1, 0, 2, "Selecione um Tipo de Cadastro antes de adicionar um registro!"},
        {3, 0, -1, 3, "Selecione o Status do Reenvio antes de adicionar um registro!"},
    };
    // A valid key is ready, so nothing but the missing choice can stop the marking. The check
    // after the loop shows that the lookup was not even asked.
    localizador.resposta = ChaveRegistro{db::Value{int64_t{10}}};
    for (const auto& c : casos) {
        reenvio->MesIndex = c.mes - 1;
        reenvio->TipoIndex = c.tipo;
        reenvio->StatusIndex = c.status;
        int erro = 0;
        try {
            reenvio->Adicionar(erro, localizador);
            ADD_FAILURE() << c.mensagem;
        } catch (const monthly::reenvio::ErroReenvio& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // The code is written to the reference parameter before the exception leaves Adicionar, so
        // the caller can read it after the catch.
        EXPECT_EQ(erro, c.erro);
    }
    EXPECT_TRUE(localizador.pedidos.empty());
    reenvio->MesIndex = -1;
    EXPECT_THROW(reenvio->COMBOTIPO_Change(), monthly::reenvio::ErroReenvio);
    int erro = 0;
    // Month and type are both missing here, and Remover reports the month, code 1.
    reenvio->TipoIndex = -1;
    EXPECT_THROW(reenvio->Remover(erro), monthly::reenvio::ErroReenvio);
    EXPECT_EQ(erro, 1);

    // A cancelled lookup and an empty key mark nothing.
    Escolhe(3, TipoCadastro::Fornecedores, 0);
    localizador.resposta.reset();
    reenvio->Adicionar(erro, localizador);
    localizador.resposta = ChaveRegistro{db::Value{std::string("  ")}};
    reenvio->Adicionar(erro, localizador);
    // Both calls got as far as the lookup. The second returned a key of two blanks, which is
    // refused after the answer and not before the question.
    EXPECT_EQ(localizador.pedidos.size(), 2u);
    EXPECT_EQ(localizador.pedidos[0], TipoCadastro::Fornecedores);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM DESFOR WHERE REENVIO IS NOT NULL"), "0");
    // An apostrophe in a key is only a value.
    localizador.resposta = ChaveRegistro{db::Value{std::string("1' OR '1'='1")}};
    Escolhe(3, TipoCadastro::Convenios, 0);
    reenvio->Adicionar(erro, localizador);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM CADCONV WHERE REENVIO IS NOT NULL"), "0");
}

}  // namespace
