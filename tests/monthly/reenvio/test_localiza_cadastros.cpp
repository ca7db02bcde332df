// The lookups' searches on a temporary installation: suppliers by code, name and document, contracts by object,
// the agreement direction, and the parliamentary amendments with their code restriction and local filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monthly/reenvio/LocalizaCadastros.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace r = monthly::reenvio;

namespace {

// Runs the statements that the search builders return against a small seeded database. Each
// builder hands back SQL text plus named parameter values; Coluna binds and opens them and returns
// one column, so a test compares plain string lists. The seeded rows differ in just the points the
// searches must tell apart.
class LocalizaCadastros : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = inst.Fiscal();
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOM_FANT, INSMF) VALUES (1, 0, 10, 'JOSE DA SILVA', 'ZE', '123.456.789-01')");
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOM_FANT, INSMF) VALUES (2, 0, 110, 'MARIA JOSE', 'LOJA DA MARIA', '12.345.678/0001-95')");
        // Repeats code 10 and a name starting with JOSE in partition 1, so a search that lost its
        // partition condition would return an extra row.
        c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (3, 1, 10, 'JOSE OUTRA PARTICAO')");
        c.ExecuteImmediate("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, OBJETO) VALUES (1, 0, '0012/26', 'LIMPEZA URBANA')");
        c.ExecuteImmediate("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, OBJETO) VALUES (2, 0, '0013/26', 'COLETA DE LIXO')");
        c.ExecuteImmediate("INSERT INTO EP_EMENDA (PK_EP_EMENDA, DB, EMPRESA, NUMERO_EMENDA, ANO, TIPO_EMENDA, ESFERA_ORIGEM) VALUES (7, 0, 1, '202600007', 2026, 'BANCADA', 'FEDERAL')");
        c.ExecuteImmediate("INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (1, 0, 'DEPUTADO UM')");
        c.ExecuteImmediate("INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (2, 0, 'DEPUTADA DOIS')");
        c.ExecuteImmediate("INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (1, 0, 7, 1)");
        // A second author for amendment 7 makes the amendment search return two rows for one
        // amendment.
        c.ExecuteImmediate("INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (2, 0, 7, 2)");
        c.ExecuteImmediate("INSERT INTO EP_EMENDA_BENEFICIARIO (PK_EP_EMENDA_BENEFICIARIO, DB, FK_EP_EMENDA, FK_DESFOR) VALUES (1, 0, 7, 1)");
        c.ExecuteImmediate("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (21, 0, '800', '001')");
        // Ties amendment 7 to the '800'/'001' row, the link the code restriction is tested
        // through.
        c.ExecuteImmediate("INSERT INTO EP_DOTACAO (PK_EP_DOTACAO, DB, FK_EP_EMENDA, FK_VINCODIGO) VALUES (1, 0, 7, 21)");
    }
    // Rows are collected in the order the query delivers them, so the expected vectors check the
    // sorting as well as the content.
    std::vector<std::string> Coluna(const r::ConsultaPesquisa& c, const char* coluna) {
        db::Query q(inst.Fiscal());
        q.SetSQL(c.sql);
        for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::vector<std::string> v;
        for (; !q.Eof(); q.Next()) v.push_back(q.FieldByName(coluna).AsString());
        return v;
    }
    test::TestInstallation inst;
};

TEST_F(LocalizaCadastros, FornecedoresPorCodigoNomeEDocumento) {
    // The partition condition is handed over as SQL text with its own leading AND, ready to follow
    // other conditions.
    const std::string p = " AND DB = 0";
    using C = r::CampoFornecedor;
    // False asks for names that start with the text, which leaves out MARIA JOSE; the lower-case
    // input still finds upper-case names.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::RazaoSocial, false, "jose", p), "NOME"), std::vector<std::string>{"JOSE DA SILVA"});
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::RazaoSocial, true, "jose", p), "NOME"),
              (std::vector<std::string>{"JOSE DA SILVA", "MARIA JOSE"}));
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::NomeFantasia, true, "maria", p), "CODIGO"), std::vector<std::string>{"110"});
    // Both documents start with 12, one as 123.456 and the other as 12.345, so the punctuation is
    // part of the compared text.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::Documento, false, "12", p), "CODIGO"), (std::vector<std::string>{"10", "110"}));
    // The code matches as a pattern; the start/contain choice does not apply.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::Documento, true, "/0001", p), "CODIGO"), std::vector<std::string>{"110"});
    // Although the contain flag is true, 10 does not find 110.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::Codigo, true, "10", p), "CODIGO"), std::vector<std::string>{"10"});
    // The percent sign typed by the user acts as a wildcard here, so %10 finds 10 and 110 even
    // with the flag false.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::Codigo, false, "%10", p), "CODIGO"), (std::vector<std::string>{"10", "110"}));
    // Empty text sets no limit: both suppliers of partition 0 come back, while the third stays out
    // by its partition.
    EXPECT_EQ(Coluna(r::PesquisaFornecedor(C::RazaoSocial, false, "", p), "NOME").size(), 2u);
    // The apostrophe has to arrive as data; placed raw in the statement it would end the SQL
    // literal early.
    EXPECT_TRUE(Coluna(r::PesquisaFornecedor(C::RazaoSocial, true, "d'avila", p), "NOME").empty());
}

TEST_F(LocalizaCadastros, ContratosPorObjetoEConvenioRecebido) {
    r::FiltrosContrato f;
    // Taken literally the semicolon would match no object, yet LIXO is found at the end of COLETA
    // DE LIXO.
    f.objeto = ";LIXO";
    EXPECT_EQ(Coluna(r::PesquisaContratos(f, " AND DB = 0"), "CODIGO"), std::vector<std::string>{"0013/26"});
    // The object text must go first, because contract 0012/26 is LIMPEZA URBANA and would not
    // satisfy it.
    f.objeto.clear();
    f.numero = "0012/26";
    EXPECT_EQ(Coluna(r::PesquisaContratos(f, " AND DB = 0"), "CODIGO"), std::vector<std::string>{"0012/26"});
    EXPECT_EQ(r::TipoRecebidoConcedido("4"), "RECEBIDO");
    EXPECT_EQ(r::TipoRecebidoConcedido("3"), "CONCEDIDO");
    // An empty code gives the same answer as 3 rather than an error or an empty text.
    EXPECT_EQ(r::TipoRecebidoConcedido(""), "CONCEDIDO");
}

TEST_F(LocalizaCadastros, EmendasPorCodigoEFiltroLocal) {
    // The condition names its table because the amendment, author and link tables each have a DB
    // column.
    const std::string p = " AND EP.DB = 0";
    EXPECT_EQ(Coluna(r::PesquisaEmendas("", "", p), "PK_EP_EMENDA"), (std::vector<std::string>{"7", "7"}));
    // Restricting by group and code keeps both author rows and adds no duplicates.
    EXPECT_EQ(Coluna(r::PesquisaEmendas("800", "001", p), "PK_EP_EMENDA").size(), 2u);
    EXPECT_TRUE(Coluna(r::PesquisaEmendas("801", "", p), "PK_EP_EMENDA").empty());

    // Opened below without binding parameters, so this relies on empty codes leaving none to fill.
    const auto c = r::PesquisaEmendas("", "", p);
    db::Query q(inst.Fiscal());
    q.SetSQL(c.sql);
    q.Open();
    db::MemTable linhas("qryEmenda");
    // The local filter judges the current row of a table in memory, so changing a filter needs no
    // new query.
    linhas.CopyFrom(q);
    // Starts again at the first row on each call and leaves the cursor past the last one.
    auto aceitas = [&](const r::FiltroEmenda& f) {
        std::vector<std::string> autores;
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            if (r::AtendeFiltroEmenda(f, linhas, 0)) autores.push_back(linhas.FieldByName("AUTOR").AsString());
        return autores;
    };
    r::FiltroEmenda f;
    EXPECT_EQ(aceitas(f).size(), 2u);
    f.autor = "DEPUTADA DOIS";
    // The author is tested row by row, so only one of the two rows of the same amendment remains.
    EXPECT_EQ(aceitas(f), std::vector<std::string>{"DEPUTADA DOIS"});
    f.autor.clear();
    // Part of the number is enough: 0007 is found in 202600007.
    f.numero = "0007";
    f.tipo = 1;  // BANCADA
    f.esfera = 0;
    EXPECT_EQ(aceitas(f).size(), 2u);
    // Zero is a real choice of type, not the absence of one, so the BANCADA rows are refused.
    f.tipo = 0;
    EXPECT_TRUE(aceitas(f).empty());
    // Minus one switches the type condition off, leaving the number as the reason for the empty
    // result that follows.
    f.tipo = -1;
    f.numero = "'%";
    EXPECT_TRUE(aceitas(f).empty());
    EXPECT_TRUE([&] {
        r::FiltroEmenda g;
        // Needed because the earlier passes left the cursor at the end; the default filter accepts
        // this row in partition 0, so only the partition can refuse it.
        linhas.First();
        return !r::AtendeFiltroEmenda(g, linhas, 1);  // another partition
    }());
}

}  // namespace
