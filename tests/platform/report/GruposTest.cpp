// Group bands (breaks, per-group totals, page breaks) and alternating shapes of the report engine.
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"
#include "platform/report/RenderizaRelatorio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qvor::report;
namespace db = qvor::db;

namespace {

// One record for the fixture's Linhas. The pointers are borrowed, so the strings must live until
// Linhas returns.
struct Linha {
    const char* uf;
    const char* cidade;
    const char* nome;
    int valor;
};

// The reference points at the item inside the band. Callers finish with it before adding the next
// item, so none is held while the band grows.
Item& Rotulo(Banda& b, const std::string& texto, double esquerda) {
    Item& i = b.Adiciona(TipoItem::Rotulo);
    i.texto = texto;
    i.esquerda = esquerda;
    i.largura = 20;
    i.altura = 4;
    return i;
}

// A sum gets the format "0", so the totals below read as whole numbers such as "35". Other item
// types keep the default format.
Item& Campo(Banda& b, TipoItem tipo, const std::string& campo, double esquerda) {
    Item& i = b.Adiciona(tipo);
    i.campo = campo;
    i.esquerda = esquerda;
    i.largura = 20;
    i.altura = 4;
    if (tipo == TipoItem::Soma) i.formato = "0";
    return i;
}

// Every text of the pages, joined with "|" per page.
std::vector<std::string> Textos(Relatorio& r) {
    // Paginates again on every call, so a change to the report or the table between two calls
    // shows in the second result.
    std::vector<std::string> v;
    for (const Pagina& p : PaginaRelatorio(r)) {
        std::string s;
        for (const std::string& t : TextosDaPagina(p)) s += (s.empty() ? "" : "|") + t;
        v.push_back(s);
    }
    return v;
}

class GruposTest : public ::testing::Test {
protected:
    // OBS is declared with size 0, while the other text fields give 2 or 40. The stretching test
    // puts 400 characters in it.
    void SetUp() override {
        t.AddField("UF", db::FieldType::String, 2);
        t.AddField("CIDADE", db::FieldType::String, 40);
        t.AddField("NOME", db::FieldType::String, 40);
        t.AddField("VALOR", db::FieldType::Integer);
        t.AddField("OBS", db::FieldType::String, 0);
        t.CreateDataSet();
    }
    // Appends to the records already there, so repeated calls add up. OBS is left unset.
    void Linhas(const std::vector<Linha>& linhas) {
        for (const Linha& l : linhas) {
            t.Append();
            t.FieldByName("UF").SetString(l.uf);
            t.FieldByName("CIDADE").SetString(l.cidade);
            t.FieldByName("NOME").SetString(l.nome);
            t.FieldByName("VALOR").SetInteger(l.valor);
            t.Post();
        }
    }
    // The table must be declared before the source: members are built in this order and destroyed
    // in reverse, and the source is built on the table.
    db::MemTable t{"cds"};
    FonteDataset fonte{t};
};

TEST_F(GruposTest, DoisNiveisOrdemDasBandasETotaisPorGrupo) {
    // The last record keeps the city of the one before it: the break of UF breaks CIDADE as well.
    Linhas({{"SP", "Campinas", "a", 10}, {"SP", "Campinas", "b", 20}, {"SP", "Santos", "c", 5},
            {"RJ", "Santos", "d", 7}});
    // Parks the cursor on the third record, so the check after pagination can tell that the
    // position was put back.
    t.SetRecNo(3);
    Relatorio r;
    r.dados = &fonte;
    // The group added first is the outer one: headers print from UF to CIDADE, footers from CIDADE
    // back to UF.
    Grupo& uf = r.AdicionaGrupo("GrupoUF", "UF");
    uf.cabecalho.altura = 5;
    Rotulo(uf.cabecalho, "+UF", 0);
    Campo(uf.cabecalho, TipoItem::CampoDados, "UF", 20);
    Campo(uf.cabecalho, TipoItem::CampoDados, "NOME", 40);   // the group's first record
    uf.rodape.altura = 5;
    Rotulo(uf.rodape, "-UF", 0);
    Campo(uf.rodape, TipoItem::CampoDados, "NOME", 40);      // the group's last record
    Campo(uf.rodape, TipoItem::Soma, "VALOR", 60);
    Campo(uf.rodape, TipoItem::Contagem, "NOME", 80);
    Grupo& cidade = r.AdicionaGrupo("GrupoCidade", "CIDADE");
    cidade.cabecalho.altura = 5;
    Rotulo(cidade.cabecalho, "+CID", 0);
    Campo(cidade.cabecalho, TipoItem::CampoDados, "CIDADE", 20);
    // This total prints before the records it sums: Campinas shows 30 ahead of "a" and "b", so it
    // has to be known when the header is drawn.
    Campo(cidade.cabecalho, TipoItem::Soma, "VALOR", 60);   // the total of the group that follows
    cidade.rodape.altura = 5;
    Rotulo(cidade.rodape, "-CID", 0);
    Campo(cidade.rodape, TipoItem::Soma, "VALOR", 60);
    Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    Campo(d, TipoItem::CampoDados, "NOME", 0);
    Banda& s = r.AdicionaBanda(TipoBanda::Sumario, 5);
    Rotulo(s, "TOTAL", 0);
    Campo(s, TipoItem::Soma, "VALOR", 60);
    Campo(s, TipoItem::Contagem, "NOME", 80);

    // Campinas is 10 + 20 = 30 and Santos 5, so SP closes with 35 over 3 records and "c" as its
    // last name. RJ has its own Santos group of 7, although the city did not change. The summary
    // gives 42 over 4. One string means one page.
    EXPECT_EQ(Textos(r), std::vector<std::string>{
                             "+UF|SP|a|+CID|Campinas|30|a|b|-CID|30|+CID|Santos|5|c|-CID|5|-UF|c|35|3|"
                             "+UF|RJ|d|+CID|Santos|7|d|-CID|7|-UF|d|7|1|TOTAL|42|4"});
    EXPECT_EQ(t.RecNo(), 3);

    // Without records no group band prints; an invisible footer is skipped.
    cidade.rodape.visivel = false;
    // With the city footer hidden, the UF footer follows directly on record "d".
    auto com = Textos(r)[0];
    EXPECT_EQ(com.find("-CID"), std::string::npos);
    EXPECT_NE(com.find("+CID|Santos|7|d|-UF"), std::string::npos);
    t.EmptyDataSet();
    // The summary still prints on an empty table, with a sum and a count of zero.
    EXPECT_EQ(Textos(r), std::vector<std::string>{"TOTAL|0|0"});
}

TEST_F(GruposTest, BandaDeGrupoQueNaoCabeVaiParaAProximaPagina) {
    // Body from 5 to 50 mm: a 10 mm header and three 10 mm records fill it to 45.
    struct Caso {
        int registros;
        std::vector<std::string> paginas;
    } casos[] = {
        {3, {"+G|r1|r2|r3|rodapé", "-G|6|rodapé"}},         // the group footer moves on
        {4, {"+G|r1|r2|r3|rodapé", "r4|-G|10|rodapé"}},     // a record inside the group moves on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros);
        // The table is shared by both cases, so the records of the previous one have to go first.
        t.EmptyDataSet();
        for (int i = 1; i <= c.registros; ++i) {
            std::string nome = "r" + std::to_string(i);
            Linhas({{"SP", "X", nome.c_str(), i}});
        }
        Relatorio r;
        r.dados = &fonte;
        // The 60 mm paper less two 5 mm margins and the 5 mm page footer leaves 45 mm. Header and
        // three records take 40, so the next 10 mm band finds only 5 and moves on. The group
        // header is not repeated on the second page, and the total still covers the whole group: 1
        // + 2 + 3 = 6, or 10 with the fourth record.
        r.alturaPapelMm = 60;
        r.margemMm = 5;
        Grupo& g = r.AdicionaGrupo("G", "UF");
        g.cabecalho.altura = 10;
        Rotulo(g.cabecalho, "+G", 0);
        g.rodape.altura = 10;
        Rotulo(g.rodape, "-G", 0);
        Campo(g.rodape, TipoItem::Soma, "VALOR", 40);
        Campo(r.AdicionaBanda(TipoBanda::Detalhe, 10), TipoItem::CampoDados, "NOME", 0);
        Rotulo(r.AdicionaBanda(TipoBanda::Rodape, 5), "rodapé", 0);
        EXPECT_EQ(Textos(r), c.paginas);
    }
}

TEST_F(GruposTest, FormaAlternadaAparecaNaPrimeiraENaTerceiraImpressao) {
    Linhas({{"SP", "A", "um", 1}, {"SP", "A", "dois", 2}, {"SP", "A", "tres", 3}});
    // Only the third record gets a long memo, so the first shape keeps its height and the second
    // one has to stretch.
    t.Last();
    t.Edit();
    t.FieldByName("OBS").SetString(std::string(400, 'x'));
    t.Post();
    Relatorio r;
    r.dados = &fonte;
    Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    d.alturaDinamica = true;
    Item& fundo = d.Adiciona(TipoItem::Forma);
    fundo.nome = "FUNDO";
    fundo.largura = 100;
    fundo.altura = 5;
    fundo.alterna = true;
    fundo.estica = true;   // covers the band when the memo stretches it
    Campo(d, TipoItem::CampoDados, "NOME", 0).nome = "NOME";
    Item& obs = Campo(d, TipoItem::Memo, "OBS", 30);
    obs.estica = true;

    auto paginas = PaginaRelatorio(r);
    ASSERT_EQ(paginas.size(), 1u);
    // These pointers lead into the page's own list of drawings, so paginas must stay unchanged
    // while they are used. Their order in memory is the drawing order, which the last comparisons
    // rely on.
    std::vector<const Desenho*> formas, nomes;
    for (const Desenho& x : paginas[0].desenhos) {
        if (x.item == "FUNDO") formas.push_back(&x);
        if (x.item == "NOME") nomes.push_back(&x);
    }
    ASSERT_EQ(formas.size(), 2u);
    ASSERT_EQ(nomes.size(), 3u);
    EXPECT_EQ(formas[0]->tipo, Desenho::Tipo::Forma);
    // No fill was set on the item, so this is the grey a new shape comes with.
    EXPECT_EQ(formas[0]->cor, 0xD9D9D9u);
    EXPECT_TRUE(formas[0]->texto.empty());
    EXPECT_DOUBLE_EQ(formas[0]->y, nomes[0]->y);
    // The second shape lies at the height of the third record: the second record was skipped.
    EXPECT_DOUBLE_EQ(formas[1]->y, nomes[2]->y);
    EXPECT_NEAR(formas[0]->altura, 5, 1e-9);
    EXPECT_GT(formas[1]->altura, 10);
    // Drawn beneath: each shape comes before its record's texts.
    EXPECT_LT(formas[1], nomes[2]);
    EXPECT_GT(formas[1], nomes[1]);
    EXPECT_EQ(TextosDaPagina(paginas[0]).size(), 6u);
}

}  // namespace
