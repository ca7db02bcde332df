// The per-row hook of a band and the sub-report printed under it: the hook sees the record of each print
// and changes what the band shows; the sub-report prints its rows beneath the band, shifted, through its
// own data, and breaks pages like any body band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/MemTable.h"
#include "platform/report/RenderizaRelatorio.h"

using namespace qvor;
using namespace qvor::report;

namespace {

void Tabela(db::MemTable& t, const std::vector<std::pair<std::string, std::string>>& linhas) {
    t.AddField("CHAVE", db::FieldType::String, 10);
    t.AddField("TEXTO", db::FieldType::String, 40);
    t.CreateDataSet();
    for (const auto& [c, x] : linhas) {
        t.Append();
        t.FieldByName("CHAVE").SetString(c);
        t.FieldByName("TEXTO").SetString(x);
        t.Post();
    }
}

// Member order matters: the sources are built on the datasets and the report points at the
// sources, so each is declared after what it uses. The hook captures this, so the object has to
// stay where it was built.
struct Montagem {
    db::MemTable contas{"contas"}, detalhe{"detalhe"};
    FonteDataset fonteContas{contas}, fonteDetalhe{detalhe};
    Relatorio r;
    std::vector<std::string> vistos;

    explicit Montagem(int linhasDetalhe) {
        Tabela(contas, {{"A", "CONTA A"}, {"B", "CONTA B"}, {"C", "CONTA C"}});
        std::vector<std::pair<std::string, std::string>> d;
        // Even indexes go to A and odd ones to B: with four rows, A owns DET 0 and DET 2, B owns
        // DET 1 and DET 3, and C owns none, which exercises the hidden sub-report.
        for (int i = 0; i < linhasDetalhe; ++i) d.push_back({i % 2 ? "B" : "A", "DET " + std::to_string(i)});
        Tabela(detalhe, d);
        Banda& b = r.AdicionaBanda(TipoBanda::Detalhe, 5);
        Item& t = b.Adiciona(TipoItem::CampoDados);
        t.nome = "titulo";
        t.campo = "TEXTO";
        t.largura = 50;
        t.altura = 4;
        Item& s = b.Adiciona(TipoItem::SubRelatorio);
        s.nome = "sub";
        s.esquerda = 20;
        s.subRelatorio = std::make_shared<Relatorio>();
        s.subRelatorio->dados = &fonteDetalhe;
        Item& st = s.subRelatorio->AdicionaBanda(TipoBanda::Detalhe, 4).Adiciona(TipoItem::CampoDados);
        st.nome = "linha";
        st.campo = "TEXTO";
        st.largura = 50;
        st.altura = 4;
        r.dados = &fonteContas;
        // By the time the hook runs, contas stands on the record being printed, so its key selects
        // the detail rows and the title's look.
        b.antesImprimir = [this](Banda& banda) {
            const std::string chave = contas.FieldByName("CHAVE").AsString();
            vistos.push_back(chave);
            // The key is captured by value because the filter stays in detalhe after the hook
            // returns.
            detalhe.SetFilter([chave](db::Dataset& d) { return d.FieldByName("CHAVE").AsString() == chave; });
            for (Item& i : banda.itens) {
                // Assigned true or false on each call, so the bold set for B cannot carry over to
                // C.
                if (i.nome == "titulo") i.fonte.negrito = chave == "B";
                // IsEmpty is asked after the filter is set, so it tells whether this record has
                // detail rows.
                if (i.nome == "sub") i.visivel = !detalhe.IsEmpty();
            }
        };
    }
};

}  // namespace

TEST(SubRelatorio, RowsOfEachRecordPrintBeneathItsBandShifted) {
    Montagem m(4);
    const std::vector<Pagina> paginas = PaginaRelatorio(m.r);
    ASSERT_EQ(paginas.size(), 1u);
    std::vector<std::string> textos;
    // These start at values the checks reject, so an item that is not drawn fails the test.
    double xSub = -1, xConta = -1;
    bool negritoB = false, negritoA = true;
    for (const Desenho& d : paginas[0].desenhos) {
        textos.push_back(d.texto);
        if (d.item == "linha") xSub = d.x;
        if (d.item == "titulo" && xConta < 0) xConta = d.x;
        if (d.texto == "CONTA B") negritoB = d.fonte.negrito;
        if (d.texto == "CONTA A") negritoA = d.fonte.negrito;
    }
    EXPECT_EQ(textos, (std::vector<std::string>{"CONTA A", "DET 0", "DET 2", "CONTA B", "DET 1", "DET 3", "CONTA C"}));
    EXPECT_EQ(m.vistos, (std::vector<std::string>{"A", "B", "C"}));
    // The difference cancels the page offset common to both items and leaves the sub-report's own
    // esquerda of 20.
    EXPECT_DOUBLE_EQ(xSub - xConta, 20.0);
    EXPECT_TRUE(negritoB);
    EXPECT_FALSE(negritoA);
}

TEST(SubRelatorio, LongDetailBreaksThePage) {
    // Rows alternate between A and B, 80 each; at a height of 4 they take 640 in all.
    Montagem m(160);
    const std::vector<Pagina> paginas = PaginaRelatorio(m.r);
    ASSERT_GE(paginas.size(), 2u);
    int linhas = 0;
    for (const Pagina& p : paginas)
        for (const Desenho& d : p.desenhos) {
            if (d.item == "linha") ++linhas;
            // The small tolerance absorbs rounding in the summed positions.
            EXPECT_LE(d.y + d.altura, m.r.alturaPapelMm - m.r.margemMm + 1e-6);
        }
    EXPECT_EQ(linhas, 160);
}
