// The search conditions and the cipher's stored form against a real database.
#include "shell/EvCriptografa.h"
#include "shell/RotinasGerais.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestTemp.h"

namespace qvor::shell {
namespace {

// Googletest builds a new fixture for each test, so every test starts from its own database with
// the same six names and an empty SENHA table.
class BancoDeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        qvor::db::ConnectionParams p;
        p.database = (pasta.Caminho() / "TESTE.FDB").string();
        conexao = std::make_unique<qvor::db::Connection>(p);
        conexao->CreateDatabase();
        conexao->ExecuteImmediate("CREATE TABLE CREDOR (CODIGO INTEGER NOT NULL, NOME VARCHAR(60))");
        conexao->ExecuteImmediate("CREATE TABLE SENHA (PK_SENHA INTEGER NOT NULL, CODIGO VARCHAR(20))");
        // JOAO D'AVILA and JOAO DAVILA differ only by the apostrophe, so a filter that dropped it
        // would return the wrong rows.
        const char* nomes[] = {"JOAO D'AVILA", "JOANA D'ARC", "JOAO DAVILA", "MARIA D'AVILA", "O'BRIEN SILVA", "PEDRO"};
        int codigo = 0;
        for (const char* nome : nomes) {
            qvor::db::Query q(*conexao);
            q.SetSQL("INSERT INTO CREDOR (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
            q.ParamByName("CODIGO").SetInteger(++codigo);
            q.ParamByName("NOME").SetString(nome);
            q.ExecSQL();
        }
    }
    // TearDown runs even when SetUp failed, possibly before the connection existed, hence the null
    // test.
    void TearDown() override {
        if (conexao) conexao->DropDatabase();
    }

    // The condition is joined into the SQL as text; a parameterised one also needs its values,
    // bound by name before Open. The set makes the comparison independent of row order.
    std::set<std::string> Nomes(const std::string& condicao, const CondicaoSQL* parametros = nullptr) {
        qvor::db::Query q(*conexao);
        q.SetSQL("SELECT NOME FROM CREDOR WHERE " + condicao);
        if (parametros != nullptr) {
            for (const auto& [nome, valor] : parametros->parametros) q.ParamByName(nome).SetString(valor);
        }
        q.Open();
        std::set<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.FieldByName("NOME").AsString());
        return r;
    }

    // Declared before the connection so that it is destroyed after it: the database file lies in
    // this folder.
    teste::PastaTemporaria pasta;
    std::unique_ptr<qvor::db::Connection> conexao;
};

TEST_F(BancoDeTeste, FiltroLikeListaEComApostrofo) {
    const std::set<std::string> esperado{"JOAO D'AVILA", "MARIA D'AVILA"};
    // Every term must match, whatever the case typed: the & stands for the A of JOAO, and d'avila
    // rules out JOANA D'ARC and JOAO DAVILA.
    EXPECT_EQ(Nomes(FiltroLikeListaE("NOME", "jo&o;d'avila")), (std::set<std::string>{"JOAO D'AVILA"}));
    EXPECT_EQ(Nomes(FiltroLikeListaE("NOME", "%;d'avila;")), esperado);
    const CondicaoSQL c = FiltroLikeListaEParam("NOME", "%;d'avila;");
    EXPECT_EQ(Nomes(c.sql, &c), esperado);
    // Here one matching term is enough, so each of the two names comes from a different term.
    EXPECT_EQ(Nomes(FiltroLikeLista("NOME", "o'b;ped")), (std::set<std::string>{"O'BRIEN SILVA", "PEDRO"}));
    // A term that tries to close the literal is only a term.
    EXPECT_TRUE(Nomes(FiltroLikeListaE("NOME", "x' OR '1'='1")).empty());
}

TEST_F(BancoDeTeste, FormaCifradaGravadaELidaPelosBytes) {
    TEvCriptografa cifra(u"ABCD");
    // 'C' at position 1 gives code 0; the others give bytes 0x80 to 0x9F and above.
    const std::u16string codigo = std::u16string(u"12\u00c7\u00d5") + u"C";
    // The text is ciphered from its last character: C gives 0x43 XOR 0x43 = 0x00, then 0xD5 XOR
    // 0x45 = 0x90 and 0xC7 XOR 0x47 = 0x80.
    cifra.SetText(codigo);
    const std::string bytes = BytesDeTexto16(cifra.CriptoBin());
    {
        qvor::db::Query q(*conexao);
        q.SetSQL("INSERT INTO SENHA (PK_SENHA, CODIGO) VALUES (1, :CODIGO)");
        // Bound as bytes because the value begins with code 0, where a C string would already end.
        q.ParamByName("CODIGO").SetBytes(bytes);
        q.ExecSQL();
    }
    qvor::db::Query q(*conexao);
    q.SetSQL("SELECT CODIGO FROM SENHA WHERE CODIGO = :CODIGO");
    // Searching by the same bytes also proves that the stored form can be compared in a WHERE
    // clause.
    q.ParamByName("CODIGO").SetBytes(bytes);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("CODIGO").AsBytes(), bytes);
    // A second instance with the same key has only the stored bytes to recover the text from.
    TEvCriptografa leitura(u"ABCD");
    leitura.SetCriptoBin(Texto16DeBytes(q.FieldByName("CODIGO").AsBytes()));
    EXPECT_EQ(leitura.Text(), codigo);
}

}  // namespace
}  // namespace qvor::shell
