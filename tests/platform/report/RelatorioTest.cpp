/*
 * Runs reports over an in-memory table through pagination and on to their outputs: PDF, page
 * image, preview window, printer, spreadsheet and stored layout. Most tests fill the table with
 * Linhas, build the report with Monta and then inspect the drawings or bytes that come out. The
 * report reads its records through the fixture's data source, so it is usable only while the
 * fixture lives. Handlers for screen, printer and spreadsheet are set by free functions and not on
 * the report, so a test that replaces one puts the previous one back before it ends.
 */
#include "platform/db/MemTable.h"
#include "platform/report/LayoutJson.h"
#include "platform/report/Relatorio.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>
#include <QImage>

#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <algorithm>
#include <filesystem>

using namespace qvor::report;
namespace db = qvor::db;

namespace {

// Defining this variable is what makes the call: it runs during static initialisation, before main
// starts the tests.
const auto* const kAmbiente = qvor::testes::RegistraAmbienteQt("test_platform_report");

class RelatorioTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.AddField("NUM", db::FieldType::Integer);
        t.AddField("VALOR", db::FieldType::Float);
        t.AddField("OBS", db::FieldType::Memo);
        t.CreateDataSet();
    }
    // VALOR is i * 1000.5, so three records sum to 1000.5 + 2001 + 3001.5 = 6003. Only record 2
    // has a long memo, which leaves record 1 to show the band's normal height.
    void Linhas(int n) {
        for (int i = 1; i <= n; ++i) {
            t.Append();
            t.FieldByName("NUM").SetInteger(i);
            t.FieldByName("VALOR").SetFloat(i * 1000.5);
            t.FieldByName("OBS").SetString(i == 2 ? std::string(600, 'x') : "curto");
            t.Post();
        }
    }
    // The bands are added as header, detail, summary and footer, and the layout test reaches the
    // NUM item as bandas[1].itens[0]. Keep this order, and keep NUM first in the detail band.
    Relatorio Monta() {
        Relatorio r;
        r.nome = "Relatorio";
        Banda& c = r.AdicionaBanda(TipoBanda::Cabecalho, 20);
        Item& titulo = c.Adiciona(TipoItem::Rotulo);
        titulo.texto = "Lista de Teste";
        titulo.largura = 80;
        titulo.altura = 5;
        Item& pag = c.Adiciona(TipoItem::Variavel);
        // Prints as "Página 1 de 1", so the text depends on the number of pages in the whole
        // report.
        pag.variavel = Variavel::DescricaoPaginas;
        pag.esquerda = 150;
        pag.largura = 40;
        pag.altura = 5;
        Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 5);
        d.alturaDinamica = true;
        Item& n = d.Adiciona(TipoItem::CampoDados);
        n.campo = "NUM";
        // Drawings carry the name of their item; the stretching test finds one drawing per record
        // through this one.
        n.nome = "NUM";
        n.largura = 10;
        n.altura = 4;
        Item& v = d.Adiciona(TipoItem::CampoDados);
        v.campo = "VALOR";
        v.formato = ",0.00";
        v.esquerda = 20;
        v.largura = 30;
        v.altura = 4;
        Item& m = d.Adiciona(TipoItem::Memo);
        m.campo = "OBS";
        m.esquerda = 60;
        m.largura = 40;
        m.altura = 4;
        m.estica = true;
        Banda& s = r.AdicionaBanda(TipoBanda::Sumario, 10);
        Item& soma = s.Adiciona(TipoItem::Soma);
        soma.campo = "VALOR";
        soma.formato = ",0.00";
        soma.largura = 30;
        soma.altura = 4;
        Item& cont = s.Adiciona(TipoItem::Contagem);
        cont.campo = "NUM";
        cont.esquerda = 40;
        cont.largura = 10;
        cont.altura = 4;
        // Without items it draws nothing, but the report still has a page footer of 10 mm.
        r.AdicionaBanda(TipoBanda::Rodape, 10);
        r.dados = &fonte;
        return r;
    }
    db::MemTable t{"cds"};
    FonteDataset fonte{t};
};

// Matches a whole drawn text, not a part of one: "1.000,50" is not found inside a longer string.
bool Contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(RelatorioTest, TotaisFormatosEVariaveisDePagina) {
    Linhas(3);
    // A middle record, so that a cursor left on the first or last one by the pagination would be
    // noticed.
    t.SetRecNo(2);
    Relatorio r = Monta();
    auto paginas = PaginaRelatorio(r);
    ASSERT_EQ(paginas.size(), 1u);
    auto textos = TextosDaPagina(paginas[0]);
    EXPECT_TRUE(Contem(textos, "Lista de Teste"));
    EXPECT_TRUE(Contem(textos, "Página 1 de 1"));
    EXPECT_TRUE(Contem(textos, "1.000,50"));
    EXPECT_TRUE(Contem(textos, "6.003,00"));   // sum
    EXPECT_TRUE(Contem(textos, "3"));          // count
    EXPECT_EQ(t.RecNo(), 2);                   // the caller's record is restored
}

TEST_F(RelatorioTest, MemoEsticaABandaDeDetalhe) {
    Linhas(3);
    Relatorio r = Monta();
    // Copies the page out of the temporary vector; a reference to it would dangle after this
    // statement.
    auto p = PaginaRelatorio(r)[0];
    std::vector<double> ys;
    for (const auto& d : p.desenhos)
        if (d.item == "NUM") ys.push_back(d.y);
    ASSERT_EQ(ys.size(), 3u);
    // Each gap is the height of the earlier record: the first is record 1 with its short memo, the
    // second is record 2 with 600 characters.
    EXPECT_NEAR(ys[1] - ys[0], 5, 0.01);      // short memo: the band's own height
    EXPECT_GT(ys[2] - ys[1], 10);             // the long memo stretched its record
}

TEST_F(RelatorioTest, QuebraDePaginaRepeteCabecalhoENumera) {
    // 120 bands of at least 5 mm need 600 mm, more than two landscape A4 pages of 210 mm can hold,
    // hence three pages or more.
    Linhas(120);
    Relatorio r = Monta();
    r.DefineOrientacao(Orientacao::Paisagem);
    auto paginas = PaginaRelatorio(r);
    ASSERT_GE(paginas.size(), 3u);
    int n = static_cast<int>(paginas.size());
    for (int i = 0; i < n; ++i) {
        auto textos = TextosDaPagina(paginas[i]);
        EXPECT_TRUE(Contem(textos, "Lista de Teste"));
        // The total appears on the first page too, so it must be the final page count and not the
        // count so far.
        EXPECT_TRUE(Contem(textos, "Página " + std::to_string(i + 1) + " de " + std::to_string(n)));
        // Nothing may reach into the 6.35 mm bottom margin; the 0.01 absorbs rounding.
        for (const auto& d : paginas[i].desenhos) EXPECT_LE(d.y + d.altura, 210 - 6.35 + 0.01);
    }
}

TEST_F(RelatorioTest, SemRegistrosGeraRelatorioEmBranco) {
    Relatorio r = Monta();
    auto paginas = PaginaRelatorio(r);
    ASSERT_EQ(paginas.size(), 1u);
    // An empty table still gives one page, with its sum formatted as zero.
    EXPECT_TRUE(Contem(TextosDaPagina(paginas[0]), "0,00"));
    std::string pdf = GeraPdfMemoria(r);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

TEST_F(RelatorioTest, ImagemDaPaginaParaAPrevia) {
    Linhas(2);
    Relatorio r = Monta();
    QImage img = ImagemPagina(r, 0, 50);
    ASSERT_FALSE(img.isNull());
    // 210 mm at 50 dots per inch is 210 * 50 / 25.4 = 413.4, cut to 413 pixels.
    EXPECT_EQ(img.width(), static_cast<int>(210 * 50 / 25.4));
    bool escuro = false;
    // Stops at the first pixel darker than mid-grey, which is enough to tell a drawn page from a
    // blank one.
    for (int y = 0; y < img.height() && !escuro; ++y)
        for (int x = 0; x < img.width() && !escuro; ++x) escuro = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(escuro);
    // A page index past the end gives a null image and no exception.
    EXPECT_TRUE(ImagemPagina(r, 5, 50).isNull());
}

TEST_F(RelatorioTest, PdfAQuandoPedido) {
    Linhas(2);
    Relatorio r = Monta();
    r.pdf.pdfA = true;
    r.pdf.autor = "Autor de Teste";
    std::string pdf = GeraPdfMemoria(r);
    // "pdfaid" is the XMP prefix under which a PDF/A file declares its conformance. It is searched
    // for in the raw bytes, so the metadata has to be stored uncompressed.
    EXPECT_NE(pdf.find("pdfaid"), std::string::npos);
    r.pdf.pdfA = false;
    EXPECT_EQ(GeraPdfMemoria(r).find("pdfaid"), std::string::npos);
}

TEST_F(RelatorioTest, DispositivoEscolheASaida) {
    Linhas(1);
    Relatorio r = Monta();
    int telas = 0, impressoes = 0;
    // Each Define call returns the handler it replaces. The lambdas capture local counters by
    // reference, so the old handlers must be back before this function returns.
    auto v = DefineVisualizador([&](Relatorio&) { ++telas; });
    auto i = DefineImpressora([&](Relatorio&) { ++impressoes; });
    r.dispositivo = "";
    Imprime(r);
    r.dispositivo = "Screen";
    Imprime(r);
    r.dispositivo = "Printer";
    Imprime(r);
    EXPECT_EQ(telas, 2);
    EXPECT_EQ(impressoes, 1);
    // An unknown device name is an error and does not fall back to the screen.
    r.dispositivo = "XLS";
    EXPECT_THROW(Imprime(r), ErroRelatorio);
    // The spreadsheet device needs a writer installed and a file name.
    r.dispositivo = kDispositivoPlanilha;
    r.arquivoSaida = "/tmp/lista.csv";
    // Keeps the previous exporter for later and leaves none installed, so the print fails even
    // though a file name is set.
    auto semPlanilha = DefineExportadorPlanilha(nullptr);
    EXPECT_THROW(Imprime(r), ErroRelatorio);
    std::string planilha;
    DefineExportadorPlanilha([&](Relatorio&, const std::string& arquivo) { planilha = arquivo; });
    Imprime(r);
    EXPECT_EQ(planilha, "/tmp/lista.csv");
    // Now the writer is installed and only the file name is lacking, which is an error by itself.
    r.arquivoSaida.clear();
    EXPECT_THROW(Imprime(r), ErroRelatorio);
    DefineExportadorPlanilha(semPlanilha);
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto pasta = std::filesystem::temp_directory_path() / ("qvor-rel-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    r.dispositivo = "PDF";
    r.arquivoSaida = (pasta / "saida.pdf").string();
    Imprime(r);
    EXPECT_TRUE(std::filesystem::exists(r.arquivoSaida));
    // The parent folder does not exist, so the file cannot be created, and this has to surface as
    // ErroRelatorio.
    r.arquivoSaida = (pasta / "naoexiste" / "x.pdf").string();
    EXPECT_THROW(Imprime(r), ErroRelatorio);
    std::filesystem::remove_all(pasta);
    DefineVisualizador(v);
    DefineImpressora(i);
}

TEST_F(RelatorioTest, VisualizacaoOfereceAExportacaoParaPlanilha) {
    Linhas(1);
    Relatorio r = Monta();
    int exportacoes = 0;
    auto anterior = DefineExportacaoNaVisualizacao([&](Relatorio&) { ++exportacoes; });
    bool achou = false, fechadoPelaRede = false;
    // VisualizaNaTela returns only when its window is closed, so the test acts from timers that
    // fire inside the window's event loop. This one looks every 20 ms until a modal window is
    // there.
    QTimer passo;
    passo.setInterval(20);
    QObject::connect(&passo, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        // Stopped before the action is triggered, so that no further tick can trigger it again and
        // raise the count to 2.
        passo.stop();
        for (QToolBar* barra : w->findChildren<QToolBar*>())
            for (QAction* a : barra->actions())
                if (a->text() == "Exportar para Planilha") {
                    achou = true;
                    a->trigger();
                }
        w->close();
    });
    // If the first timer never gets to close the window, this one does so after 5 seconds, and the
    // test fails instead of hanging.
    QTimer rede;
    rede.setSingleShot(true);
    QObject::connect(&rede, &QTimer::timeout, [&] {
        fechadoPelaRede = true;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Both timers must be running before the call below, which blocks.
    passo.start();
    rede.start(5000);
    VisualizaNaTela(r);
    passo.stop();
    rede.stop();
    DefineExportacaoNaVisualizacao(anterior);
    EXPECT_FALSE(fechadoPelaRede);
    EXPECT_TRUE(achou);
    EXPECT_EQ(exportacoes, 1);
}

TEST_F(RelatorioTest, LayoutJsonIdaEVoltaEFormatoEstranho) {
    Relatorio r = Monta();
    r.DefineOrientacao(Orientacao::Paisagem);
    r.MudaUnidade(Unidade::Polegada);
    // The explicit length of 6 keeps the bytes after the embedded NUL; a plain literal would end
    // at "PNG". The byte 0x89 is not valid UTF-8 by itself, so the image shows that binary data
    // survives the JSON text.
    r.bandas[1].itens[0].imagem = std::string("\x89PNG\0\x01", 6);
    std::string bytes = SalvaLayout(r);
    EXPECT_TRUE(EhLayoutProprio(bytes));
    EXPECT_EQ(DescricaoFormatoLayout(bytes), "");
    Relatorio outro;
    outro.nome = r.nome;
    CarregaLayout(outro, bytes);
    EXPECT_EQ(SalvaLayout(outro), bytes);
    EXPECT_EQ(outro.orientacao, Orientacao::Paisagem);
    EXPECT_EQ(outro.bandas[1].itens[0].imagem, r.bandas[1].itens[0].imagem);

    struct Caso { std::string bytes; } casos[] = {{"TPF0\x0bTppReport"}, {"{\"formato\":\"QVOR-RELATORIO\",\"versao\":9}"},
                                                  {"lixo"}, {""}};
    for (const auto& c : casos) {
        EXPECT_FALSE(EhLayoutProprio(c.bytes)) << c.bytes;
        EXPECT_NE(DescricaoFormatoLayout(c.bytes), "") << c.bytes;
        Relatorio x = Monta();
        // A refused layout must leave the report as it was, so the bands are counted before and
        // after the failed load.
        std::size_t antes = x.bandas.size();
        EXPECT_THROW(CarregaLayout(x, c.bytes), ErroLayout);
        EXPECT_EQ(x.bandas.size(), antes);
    }
}

TEST_F(RelatorioTest, LayoutJsonGuardaGruposFormasEAlternancia) {
    Linhas(4);
    Relatorio r = Monta();
    auto& itens = r.BandaDe(TipoBanda::Detalhe)->itens;
    // Inserted in front of the existing items, so the shape is drawn beneath the texts. The
    // reference leads into the vector and is used only until the shape is set up.
    Item& fundo = *itens.emplace(itens.begin());
    fundo.tipo = TipoItem::Forma;
    fundo.nome = "FUNDO";
    fundo.largura = 100;
    fundo.altura = 5;
    fundo.alterna = true;
    fundo.preenchimento = 0xC0C0C0;
    // NUM differs in every record, so each of the four records forms a group of its own.
    Grupo& g = r.AdicionaGrupo("PorPar", "NUM");
    g.cabecalho.altura = 5;
    Item& c = g.cabecalho.Adiciona(TipoItem::CampoDados);
    c.campo = "NUM";
    c.largura = 10;
    c.altura = 4;
    g.rodape.altura = 6;
    g.rodape.visivel = false;
    Item& soma = g.rodape.Adiciona(TipoItem::Soma);
    soma.campo = "VALOR";
    r.MudaUnidade(Unidade::Polegada);
    // Changing the unit converts the group bands as well: 6 mm becomes about 0.236 inch.
    EXPECT_NEAR(r.grupos[0].rodape.altura, 6 / 25.4, 1e-12);

    std::string bytes = SalvaLayout(r);
    Relatorio outro;
    outro.nome = r.nome;
    // Set before loading and needed afterwards: the pagination below reads its records through it.
    outro.dados = &fonte;
    CarregaLayout(outro, bytes);
    EXPECT_TRUE(SalvaLayout(outro) == bytes);
    ASSERT_EQ(outro.grupos.size(), 1u);
    EXPECT_EQ(outro.grupos[0].campo, "NUM");
    EXPECT_EQ(outro.grupos[0].cabecalho.tipo, TipoBanda::CabecalhoGrupo);
    EXPECT_FALSE(outro.grupos[0].rodape.visivel);
    Item* f = ProcuraItem(outro, "FUNDO");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->tipo, TipoItem::Forma);
    EXPECT_TRUE(f->alterna);
    EXPECT_EQ(f->preenchimento, 0xC0C0C0u);
    // Reduces the first page to pairs of type and text, so positions are not compared. The pages
    // are held in a variable because a loop over an element of a temporary would leave it
    // dangling.
    auto desenhos = [](Relatorio& x) {
        std::vector<std::pair<int, std::string>> v;
        auto paginas = PaginaRelatorio(x);
        for (const Desenho& d : paginas.at(0).desenhos) v.push_back({static_cast<int>(d.tipo), d.texto});
        return v;
    };
    EXPECT_EQ(desenhos(outro), desenhos(r));

    // A layout stored before groups and shapes existed has none of their members and still loads,
    // replacing the groups of the report it is loaded into.
    Relatorio antigo = Monta();
    std::string bytesAntigos = SalvaLayout(antigo);
    // A report without groups, alternation or fill leaves these members out, so its layout looks
    // like one stored before they existed.
    for (const char* membro : {"grupos", "alterna", "preenchimento"})
        EXPECT_EQ(bytesAntigos.find(membro), std::string::npos) << membro;
    CarregaLayout(outro, bytesAntigos);
    EXPECT_TRUE(outro.grupos.empty());
    EXPECT_TRUE(SalvaLayout(outro) == bytesAntigos);
}

}  // namespace
