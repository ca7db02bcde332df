// The report signatures on a test installation: the entity code of each entry, the type fill of one
// position, the stored record (schema and golden file), the unit choice of RR and a document that cannot
// be read.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FixtureImpressao.h"
#include "monthly/balancete/uDmDefineAssina.h"
#include "platform/xml/Esquema.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

// Binary mode keeps line endings as stored, so the golden comparison is byte for byte. A missing
// file yields an empty string, which then shows up as a mismatch and not as an exception.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "fixtures" / "balancete";

// Drives the signature form without a window: tests call its event handlers directly and read its
// public state, with dialogs answered by the script.
class AssinaturaBalancete : public test::FixtureImpressao {
protected:
    // Adds codes of one, two and three digits beside the fixture's 1 to 3, so code parsing meets
    // different widths. Entity 3 alone receives signatory data.
    void Entidades() {
        Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (NULL, 0, 5, 'FUNDO')");
        Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (NULL, 0, 12, 'AUTARQUIA')");
        Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (NULL, 0, 123, 'CONSORCIO')");
        Exec("UPDATE TABEMPRESA SET NOME_CONT = 'MARIA CONTADORA', CARGO_CONTADOR = 'CONTADORA', CPF_CONT = '111.222.333-44', "
             "NOME_AUTORID = 'JOÃO PREFEITO', CARGO_AUTORID = 'PREFEITO', CPF_AUTORID = '555.666.777-88' WHERE EMPRESA = 3");
    }
    // Returns the raw stored bytes, or an empty string when no document has been saved yet.
    std::string Armazenado() {
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'");
        q.Open();
        return q.Eof() ? std::string() : q.FieldAt(0).AsBytes();
    }
    // Finds the list position whose text starts with the code and the separator. Including " - "
    // keeps "1" from matching "12 - AUTARQUIA". Returns -1 when the entity is not listed.
    int Indice(TDmDefineAssina& a, const std::string& inicio) {
        for (size_t i = 0; i < a.Entidades.size(); ++i)
            if (a.Entidades[i].rfind(inicio + " - ", 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

TEST(CodigoEntidadeAssinatura, ReadsTheCodeUpToTheSeparator) {
    // Leading zeros are dropped, so "0007 - X" reads as 7, and text without a number falls back to
    // 0, the consolidated entity's code.
    const std::pair<const char*, const char*> casos[] = {
        {"12 - AUTARQUIA", "12"}, {"5 - FUNDO", "5"}, {"123 - CONSORCIO", "123"}, {"0 - CONSOLIDADO", "0"},
        {"0007 - X", "7"},        {"sem número", "0"}};
    for (const auto& [entrada, codigo] : casos) EXPECT_EQ(CodigoEntidadeAssinatura(entrada), codigo) << entrada;
}

// Follows one record through its whole life: picking the entity, filling positions by type,
// saving, checking the stored XML and loading it into a second form.
TEST_F(AssinaturaBalancete, EntitiesTypeFillAndConfirmStoreTheRecord) {
    Instala("GO");
    Entidades();
    TDmDefineAssina a(*dm);
    ASSERT_TRUE(a.FormShow());
    ASSERT_FALSE(a.Entidades.empty());
    EXPECT_EQ(a.Entidades.front(), "0 - CONSOLIDADO");
    EXPECT_EQ(a.VarCodEMP, "0");
    for (const char* e : {"12", "5", "123"}) {
        a.cboEmpChange(Indice(a, e));
        EXPECT_EQ(a.VarCodEMP, e);
    }
    // outside RR there is no unit choice
    EXPECT_FALSE(a.InformarUnidadeVisivel);
    EXPECT_FALSE(a.PainelUnidadeVisivel);

    a.cboEmpChange(Indice(a, "3"));
    // Typed before the other position is filled, to prove that a type choice on the right leaves
    // the left name alone; the centre must stay empty too.
    a.Posicoes[kEsquerda].nome = "OUTRO NOME";
    a.ComboTipoChange(kDireita, 2);   // CONTADOR
    EXPECT_EQ(a.Posicoes[kDireita].nome, "MARIA CONTADORA");
    EXPECT_EQ(a.Posicoes[kDireita].cargo, "CONTADORA");
    EXPECT_EQ(a.Posicoes[kDireita].cpf, "111.222.333-44");
    EXPECT_EQ(a.Posicoes[kEsquerda].nome, "OUTRO NOME");
    EXPECT_TRUE(a.Posicoes[kCentro].nome.empty());
    a.ComboTipoChange(kCentro, 1);   // AUTORIDADE
    a.Posicoes[kEsquerda].mostrar = false;
    // Drops earlier dialogs so that the count of one below belongs to Confirmar.
    dialogos.Limpa();
    a.Confirmar();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Salvo com Sucesso!");

    const std::string xml = Armazenado();
    const auto esquema = xml::EsquemaXML::Carregar(kFixtures, "pacote_assinatura.xsd");
    // Every schema finding becomes a failure of its own, so one run lists them all.
    for (const auto& achado : esquema.ValidarTexto(xml)) ADD_FAILURE() << achado.mensagem;
    const std::filesystem::path golden = kFixtures / "ASSINATURA_RELATORIO.XML";
    // With the variable set, the golden file is rewritten from the current output. The temporary
    // stream closes at the end of the statement, so the comparison below reads the finished file
    // and passes; inspect the file's changes before keeping them.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << xml;
    EXPECT_EQ(xml, Le(golden));

    // the printing finds the entity's record
    EXPECT_TRUE(dm->VerificaAssinatura("3"));
    // shown again, the record comes back with its types
    TDmDefineAssina b(*dm);
    // A fresh form holds none of the first one's state, so what it shows for entity 3 must come
    // from the stored record.
    ASSERT_TRUE(b.FormShow());
    b.cboEmpChange(Indice(b, "3"));
    EXPECT_FALSE(b.Posicoes[kEsquerda].mostrar);
    EXPECT_EQ(b.Posicoes[kDireita].tipo, 2);
    EXPECT_EQ(b.Posicoes[kCentro].nome, "JOÃO PREFEITO");
}

// The unit choice has two steps: picking an entity with units offers the check box, and ticking it
// opens the panel with the list.
TEST_F(AssinaturaBalancete, RrOffersTheUnitsOfTheEntity) {
    Instala("RR");
    Entidades();
    Exec("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (77, 0, '1', '2', '3', '020301', 'GABINETE')");
    // This row ties unit 77 to entity 3; the form is expected to offer the unit for that entity.
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FK_TABUNIDADE) VALUES (NULL, 0, 1, 3, 'N', 77)");
    TDmDefineAssina a(*dm);
    ASSERT_TRUE(a.FormShow());
    // Position 0 is the consolidated entity, which gets no unit choice even in RR.
    a.cboEmpChange(0);
    EXPECT_FALSE(a.InformarUnidadeVisivel);
    a.cboEmpChange(Indice(a, "3"));
    EXPECT_TRUE(a.InformarUnidadeVisivel);
    EXPECT_FALSE(a.PainelUnidadeVisivel);
    a.checkUnidadeClick(true);
    EXPECT_TRUE(a.PainelUnidadeVisivel);
    // Two entries for one unit, because position 0 stands for the entity itself and the real units
    // start at 1.
    ASSERT_EQ(a.Unidades.size(), 2u);
    EXPECT_EQ(a.Unidades[1], "020301 - GABINETE");
    a.cboUnidadeChange(1);
    EXPECT_EQ(a.VarCodUNIDADE, "020301");
    a.cboUnidadeChange(0);   // the entity's own signature
    EXPECT_EQ(a.VarCodUNIDADE, "");
}

// The same broken document is opened twice, answering no and then yes, so the first pass must
// leave it in place for the second.
TEST_F(AssinaturaBalancete, UnreadableDocumentAsksToClearIt) {
    Instala("GO");
    // a document written before the unit column existed
    datamodules::TDM& d = *dm;
    // The dataset is rebuilt with a single column and saved through the normal route, giving a
    // well-formed document that lacks CODLO.
    d.CdsAssinatura.Close();
    d.CdsAssinatura.ClearFields();
    d.CdsAssinatura.AddField("COD_EMPRESA", db::FieldType::String, 6);
    d.CdsAssinatura.CreateDataSet();
    d.CdsAssinatura.Append();
    d.CdsAssinatura.FieldByName("COD_EMPRESA").SetString("1");
    d.CdsAssinatura.Post();
    d.SAVE_XML_DB(d.CdsAssinatura, TDmDefineAssina::Documento());
    {
        TDmDefineAssina a(d);
        // Declining makes FormShow return false after one dialog, whose text names the missing
        // column.
        dialogos.Responde(ui::ResultadoModal::Nao);
        EXPECT_FALSE(a.FormShow());
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind("Ocorreu um problema ao tentar carregar as assinaturas!", 0), 0u);
        EXPECT_NE(dialogos.Ultimo().texto.find("CODLO"), std::string::npos);
    }
    {
        TDmDefineAssina a(d);
        dialogos.Limpa();
        // Accepting produces two dialogs, the question and then the notice that the signatures
        // were erased, and the form opens.
        dialogos.Responde(ui::ResultadoModal::Sim);
        EXPECT_TRUE(a.FormShow());
        ASSERT_EQ(dialogos.Quantidade(), 2u);
        EXPECT_EQ(dialogos.Ultimo().texto,
                  "As assinaturas foram apagadas para tentar corrigir o problema! Informe novamente as assinaturas!");
        // The stored document now carries the CODLO column, so the cleared layout was written back
        // to the database and not just kept in memory.
        EXPECT_NE(Armazenado().find("CODLO"), std::string::npos);
    }
}

// Checks both sources of a position's data: types 1 to 5 read the entity's register columns, while
// type 0 goes back to the saved record.
TEST_F(AssinaturaBalancete, EachTypeFillsFromItsColumnsAndAnEmptyTypeRefillsFromTheRecord) {
    Instala("GO");
    Entidades();
    // The values differ from one type to the next, so a fill taken from the wrong columns cannot
    // pass.
    Exec("UPDATE TABEMPRESA SET NOME_TESOU = 'TESOUREIRA', CARGO_TESOU = 'TESOURO', CPF_TESOU = '1', "
         "NOME_ORDENA = 'ORDENADOR', CARGO_ORDENA = 'SECRETARIO', CPF_ORDENA = '2', NOME_FINAN = 'FINANCAS', "
         "CARGO_FINAN = 'SECRETARIA', CPF_FINAN = '3' WHERE EMPRESA = 3");
    TDmDefineAssina a(*dm);
    ASSERT_TRUE(a.FormShow());
    a.cboEmpChange(Indice(a, "3"));
    const struct {
        int tipo;
        const char *nome, *cargo, *cpf;
    } tipos[] = {{1, "JOÃO PREFEITO", "PREFEITO", "555.666.777-88"}, {2, "MARIA CONTADORA", "CONTADORA", "111.222.333-44"},
                 {3, "TESOUREIRA", "TESOURO", "1"},                  {4, "ORDENADOR", "SECRETARIO", "2"},
                 {5, "FINANCAS", "SECRETARIA", "3"}};
    // The same position is reused for all five types, so each fill has to replace name, post and
    // CPF left by the one before.
    for (const auto& t : tipos) {
        a.ComboTipoChange(kCentro, t.tipo);
        EXPECT_EQ(a.Posicoes[kCentro].nome, t.nome) << TiposAssinatura()[static_cast<size_t>(t.tipo)];
        EXPECT_EQ(a.Posicoes[kCentro].cargo, t.cargo) << t.tipo;
        EXPECT_EQ(a.Posicoes[kCentro].cpf, t.cpf) << t.tipo;
    }
    // stored with the treasurer on the right; the empty type then brings the stored position back and keeps
    // the user's choice of type
    a.ComboTipoChange(kDireita, 3);
    a.Confirmar();
    // An unsaved edit, which the empty type must discard: the name returns to the stored one while
    // the type stays 0 instead of going back to 3.
    a.Posicoes[kDireita].nome = "EDITADO";
    a.ComboTipoChange(kDireita, 0);
    EXPECT_EQ(a.Posicoes[kDireita].nome, "TESOUREIRA");
    EXPECT_EQ(a.Posicoes[kDireita].tipo, 0);
    // the consolidated entity has no register row: a type choice brings back what its record holds (none)
    a.cboEmpChange(0);
    a.Posicoes[kEsquerda].nome = "DIGITADO";
    // Hidden on purpose, since true is expected below: the reload replaces the whole position,
    // including its visibility, and not just the name.
    a.Posicoes[kEsquerda].mostrar = false;
    a.ComboTipoChange(kEsquerda, 2);
    EXPECT_EQ(a.Posicoes[kEsquerda].nome, "");
    EXPECT_TRUE(a.Posicoes[kEsquerda].mostrar);
}

}  // namespace
