// The XLSX output of reports and grid prints, read back from the file: sheets, cells with their types,
// values and number formats, column widths, images and the workbook's properties; and the preview's
// export with its file types, remembered folder and the opening of the file afterwards.
#include "platform/db/DateTime.h"
#include "platform/db/MemTable.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaXlsx.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "Apoio.h"
#include "LeXlsx.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/relatorios/InteracaoQt.h"
#include "shell/relatorios/UExportaPlanilha.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UImprimeRelatorio.h"
#include "shell/relatorios/TDBGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QRegularExpression>
#include <QTreeView>

#include <gtest/gtest.h>

#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <chrono>
#include <thread>

using namespace qvor::shell::relatorios;
using namespace qvor::report;
using qvor::shell::relatorios::teste::LeXlsx;
using qvor::shell::relatorios::teste::XlsxLido;
namespace db = qvor::db;
namespace fs = std::filesystem;

namespace {

// Encodes a plain red image of the given pixel size as PNG in memory. The bytes are copied with
// their explicit size because PNG data contains zero bytes, at which a plain C string would end.
std::string Png(int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Gives each test a temporary folder of its own and a context whose hooks only record: the
// remembered export folder lives in pastaGuardada and the files to be opened are listed in
// abertos, so no program is started and no user setting is touched through them.
class PlanilhaXlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a string constant, because mkdtemp replaces the X letters in
        // place with the name it created.
        char modelo[] = "/tmp/qvor-xlsx-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        ctx.autorEmpresa = "Contábil Norte Ltda";
        // Starts empty, which stands for no folder remembered yet: the first proposal is then a
        // bare file name.
        ctx.pastaPlanilha = [this] { return pastaGuardada; };
        ctx.guardaPastaPlanilha = [this](const std::string& p) { pastaGuardada = p; };
        // Records the request and answers with abre; a test sets it to false to play a system that
        // has no program for the file.
        ctx.abreArquivo = [this](const std::string& a) {
            abertos.push_back(a);
            return abre;
        };
    }
    // Takes away whatever the test wrote, so tests need not delete their files.
    void TearDown() override { fs::remove_all(pasta); }

    fs::path pasta;
    ContextoRelatorios ctx;
    std::string pastaGuardada;
    std::vector<std::string> abertos;
    bool abre = true;
};

// Credits by town: two towns (two groups, so two sheets), accented names, money, dates, a memo and an
// image in the title.
class RelatorioCredores : public PlanilhaXlsxTest {
protected:
    void SetUp() override {
        // Comes first because it creates the folder and fills the context the tests export with.
        PlanilhaXlsxTest::SetUp();
        t.AddField("CIDADE", db::FieldType::String, 40);
        t.AddField("NOME", db::FieldType::String, 60);
        t.AddField("VALOR", db::FieldType::Float);
        t.AddField("DATA", db::FieldType::Date);
        t.AddField("QTD", db::FieldType::Integer);
        t.AddField("OBS", db::FieldType::Memo);
        t.CreateDataSet();
        struct Linha {
            const char* cidade;
            const char* nome;
            double valor;
            int dia;
            int qtd;
            const char* obs;
        };
        // The records stand in town order, so the group on CIDADE breaks just once. The amounts
        // give 1234.50 + 99.90 = 1334.40 for the first town, 1000000.25 for the second and
        // 1001334.65 in all. The last memo has two lines, to show that it takes two rows.
        const Linha linhas[] = {{"Belém", "José Araújo", 1234.5, 15, 2, "Observação: pago em 2 parcelas"},
                                {"Belém", "Ângela Simões", 99.9, 16, 1, "Sem observação"},
                                {"São Paulo", "Conceição Müller", 1000000.25, 17, 3, "Linha 1\nLinha 2"}};
        for (const Linha& l : linhas) {
            t.Append();
            t.FieldByName("CIDADE").SetString(l.cidade);
            t.FieldByName("NOME").SetString(l.nome);
            t.FieldByName("VALOR").SetFloat(l.valor);
            t.FieldByName("DATA").SetDate(db::EncodeDate(2026, 3, l.dia));
            t.FieldByName("QTD").SetInteger(l.qtd);
            t.FieldByName("OBS").SetString(l.obs);
            t.Post();
        }
        r.nome = "Credores";
        Banda& titulo = r.AdicionaBanda(TipoBanda::Titulo, 20);
        Item& rotulo = titulo.Adiciona(TipoItem::Rotulo);
        rotulo.texto = "Relação de Credores";
        rotulo.fonte.negrito = true;
        rotulo.largura = 80;
        rotulo.altura = 5;
        // No other item starts at 140, so this image alone is responsible for the fifth column of
        // the sheet.
        Item& logo = titulo.Adiciona(TipoItem::Imagem);
        logo.esquerda = 140;
        logo.largura = 30;
        logo.altura = 15;
        // 120 by 60 pixels keeps the 2:1 proportion of the 30 by 15 mm item.
        logo.imagem = Png(120, 60);
        Banda& cab = r.AdicionaBanda(TipoBanda::Cabecalho, 6);
        // The lefts are the same as those of the detail fields below. A sheet column comes from a
        // left edge, so equal lefts put a caption over its values.
        const std::pair<const char*, double> legendas[] = {{"Nome", 0}, {"Valor", 40}, {"Data", 80}, {"Qtd.", 110}};
        for (const auto& [texto, esquerda] : legendas) {
            Item& i = cab.Adiciona(TipoItem::Rotulo);
            i.texto = texto;
            i.esquerda = esquerda;
            i.largura = 30;
            i.altura = 4;
        }
        Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 10);
        // Returns the new item by reference, so that a caller can go on to set its format. Width
        // and height are the same for all four fields.
        auto campo = [&det](const char* nome, double esquerda, double topo) -> Item& {
            Item& i = det.Adiciona(TipoItem::CampoDados);
            i.campo = nome;
            i.esquerda = esquerda;
            i.topo = topo;
            i.largura = 30;
            i.altura = 4;
            return i;
        };
        campo("NOME", 0, 0);
        campo("VALOR", 40, 0).formato = ",0.00";
        campo("DATA", 80, 0);
        campo("QTD", 110, 0);
        Item& obs = det.Adiciona(TipoItem::Memo);
        obs.campo = "OBS";
        // Below the fields, which end at 4, so the memo gets a row of its own under each record.
        obs.topo = 5;
        obs.largura = 100;
        obs.altura = 4;
        // The group on CIDADE is what divides the workbook into sheets, each named after its town.
        Grupo& g = r.AdicionaGrupo("PorCidade", "CIDADE");
        g.cabecalho.altura = 5;
        Item& cidade = g.cabecalho.Adiciona(TipoItem::CampoDados);
        cidade.campo = "CIDADE";
        cidade.fonte.negrito = true;
        cidade.largura = 40;
        cidade.altura = 4;
        g.rodape.altura = 5;
        Item& totalCidade = g.rodape.Adiciona(TipoItem::Rotulo);
        totalCidade.texto = "Total da cidade";
        totalCidade.largura = 30;
        totalCidade.altura = 4;
        // The same field is summed here per town and in the summary band over the whole report.
        Item& somaCidade = g.rodape.Adiciona(TipoItem::Soma);
        somaCidade.campo = "VALOR";
        somaCidade.formato = ",0.00";
        somaCidade.esquerda = 40;
        somaCidade.largura = 30;
        somaCidade.altura = 4;
        Banda& sum = r.AdicionaBanda(TipoBanda::Sumario, 5);
        Item& geral = sum.Adiciona(TipoItem::Rotulo);
        geral.texto = "Total Geral";
        geral.largura = 30;
        geral.altura = 4;
        Item& soma = sum.Adiciona(TipoItem::Soma);
        soma.campo = "VALOR";
        // Written differently from the ",0.00" of the other amounts on purpose of the check: both
        // must reach the cells as "#,##0.00".
        soma.formato = "#,##0.00";
        soma.esquerda = 40;
        soma.largura = 30;
        soma.altura = 4;
        Banda& rod = r.AdicionaBanda(TipoBanda::Rodape, 5);
        Item& pagina = rod.Adiciona(TipoItem::Variavel);
        pagina.variavel = Variavel::DescricaoPaginas;
        pagina.largura = 40;
        pagina.altura = 4;
        r.dados = &fonte;
    }

    // The source refers to the table and the report points to the source, so they are declared in
    // this order and destroyed in the reverse one.
    db::MemTable t{"cdsCredores"};
    FonteDataset fonte{t};
    Relatorio r;
};

TEST_F(RelatorioCredores, CadaCidadeEmUmaFolhaComTiposFormatosImagemEPropriedades) {
    const fs::path arquivo = pasta / "credores.xlsx";
    // A file is already there, so the export has to replace it; its contents and permissions are
    // compared afterwards.
    std::ofstream(arquivo, std::ios::binary) << "antigo";
    // An uncommon set, read and write for the owner and read for the group, so that a file newly
    // created with default permissions would be noticed.
    const auto permissoes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(arquivo, permissoes);
    // Stands on the second record so that a cursor not put back after the export shows in RecNo.
    t.SetRecNo(2);
    // through the report routine with the spreadsheet device, as the screens print
    r.dispositivo = kDispositivoPlanilha;
    r.arquivoSaida = arquivo.string();
    ImprimeRelatorio(r, "", {}, 0, {}, ctx);
    EXPECT_EQ(t.RecNo(), 2);
    // Counts the entries of the folder: the spreadsheet has to be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);   // no temporary left
    EXPECT_EQ(fs::status(arquivo).permissions(), permissoes);   // those of the file it replaced

    const XlsxLido x = LeXlsx(arquivo.string());
    EXPECT_EQ(x.aplicacao, "QVOR 8.0");
    EXPECT_EQ(x.autor, "Contábil Norte Ltda");
    EXPECT_EQ(x.titulo, "Credores");
    ASSERT_EQ(x.folhas.size(), 2u);
    EXPECT_EQ(x.folhas[0].nome, "Belém");
    EXPECT_EQ(x.folhas[1].nome, "São Paulo");
    EXPECT_EQ(x.Imagens(), 1);

    // Columns: the lefts 0, 40, 80, 110 and 140 (the image); the widths the gaps between them.
    const auto& belem = x.Folha("Belém");
    EXPECT_TRUE(belem.temDesenho);
    EXPECT_FALSE(x.Folha("São Paulo").temDesenho);
    ASSERT_EQ(belem.larguras.size(), 5u);
    // 40 mm are 151.2 pixels at 96 per inch, stored as whole pixels over 7, about 21.6. One pixel
    // is worth 0.143, so the tolerance of 0.15 allows for the rounding and little more.
    EXPECT_NEAR(belem.larguras.at(1), 40 * 96 / 25.4 / 7, 0.15);   // whole pixels over 7, as stored
    EXPECT_NEAR(belem.larguras.at(3), 30 * 96 / 25.4 / 7, 0.15);
    EXPECT_NEAR(belem.larguras.at(5), 30 * 96 / 25.4 / 7, 0.15);   // the last one as wide as its item
    // Row heights are in points: 15 mm are 42.5, so a row left at a text line's height fails.
    EXPECT_GT(belem.alturas.at(2), 40);   // the title's row holds the 15 mm image

    // One expected cell. For type "s" the text is compared and for "n" the number; the field that
    // does not apply is left empty or 0.
    struct Esperada {
        const char* folha;
        const char* celula;
        const char* tipo;
        std::string texto;   // strings
        double numero;       // numbers
        std::string formato;
        bool negrito;
    };
    // Date cells are compared as plain numbers, with the day number that EncodeDate returns.
    const double dia15 = db::EncodeDate(2026, 3, 15), dia17 = db::EncodeDate(2026, 3, 17);
    // Rows of the first sheet: captions, title, town, then two rows for each of the two records
    // (fields and memo), total, page footer, nine in all. The second has no title, and its one
    // record takes three rows because of the two-line memo; town total, summary and footer follow
    // in rows 6 to 8.
    const Esperada esperadas[] = {
        {"Belém", "A1", "s", "Nome", 0, "General", false},                 // the page header's captions
        {"Belém", "D1", "s", "Qtd.", 0, "General", false},
        {"Belém", "A2", "s", "Relação de Credores", 0, "General", true},   // the title, on the first sheet only
        {"Belém", "A3", "s", "Belém", 0, "General", true},                 // the group's header
        {"Belém", "A4", "s", "José Araújo", 0, "General", false},
        {"Belém", "B4", "n", "", 1234.5, "#,##0.00", false},
        {"Belém", "C4", "n", "", dia15, "dd/mm/yyyy", false},
        {"Belém", "D4", "n", "", 2, "0", false},
        {"Belém", "A5", "s", "Observação: pago em 2 parcelas", 0, "General", false},   // the memo's row
        {"Belém", "A6", "s", "Ângela Simões", 0, "General", false},
        {"Belém", "B6", "n", "", 99.9, "#,##0.00", false},
        {"Belém", "A8", "s", "Total da cidade", 0, "General", false},
        {"Belém", "B8", "n", "", 1334.4, "#,##0.00", false},
        {"Belém", "A9", "s", "Página 1 de 1", 0, "General", false},        // the page footer tells printed pages
        {"São Paulo", "A1", "s", "Nome", 0, "General", false},
        {"São Paulo", "A2", "s", "São Paulo", 0, "General", true},
        {"São Paulo", "A3", "s", "Conceição Müller", 0, "General", false},
        {"São Paulo", "B3", "n", "", 1000000.25, "#,##0.00", false},
        {"São Paulo", "C3", "n", "", dia17, "dd/mm/yyyy", false},
        {"São Paulo", "A4", "s", "Linha 1", 0, "General", false},            // a memo's lines, a row each
        {"São Paulo", "A5", "s", "Linha 2", 0, "General", false},
        {"São Paulo", "B6", "n", "", 1000000.25, "#,##0.00", false},
        {"São Paulo", "A7", "s", "Total Geral", 0, "General", false},       // the summary, on the last sheet only
        {"São Paulo", "B7", "n", "", 1001334.65, "#,##0.00", false},
        {"São Paulo", "A8", "s", "Página 1 de 1", 0, "General", false},
    };
    for (const Esperada& e : esperadas) {
        SCOPED_TRACE(std::string(e.folha) + "!" + e.celula);
        const auto& celulas = x.Folha(e.folha).celulas;
        auto it = celulas.find(e.celula);
        // Stops here when the cell is missing, since the iterator is dereferenced right below.
        ASSERT_NE(it, celulas.end());
        EXPECT_EQ(it->second.tipo, e.tipo);
        if (std::string(e.tipo) == "s") EXPECT_EQ(it->second.texto, e.texto);
        else EXPECT_NEAR(it->second.numero, e.numero, 1e-6);
        EXPECT_EQ(it->second.formato, e.formato);
        EXPECT_EQ(it->second.negrito, e.negrito);
    }
    // The row after the footer has to be empty on both sheets: nothing is written past the last
    // band.
    EXPECT_EQ(x.Folha("Belém").celulas.count("A10"), 0u);
    EXPECT_EQ(x.Folha("São Paulo").celulas.count("A9"), 0u);
}

// The sheets' page footer tells the pages of the printed report, as its preview does (the page where the
// sheet's last record prints, of the printed pages), not the sheets; the print date is a date cell.
TEST_F(RelatorioCredores, RodapeDasFolhasContaAsPaginasImpressasEADataEUmaData) {
    // Eighty more records for the town already last in the table: still two groups and two sheets,
    // but enough detail to spread the printed report over several pages.
    for (int i = 0; i < 80; ++i) {
        t.Append();
        t.FieldByName("CIDADE").SetString("São Paulo");
        t.FieldByName("NOME").SetString("Credor " + std::to_string(i));
        t.FieldByName("VALOR").SetFloat(i);
        t.FieldByName("DATA").SetDate(db::EncodeDate(2026, 4, 1));
        t.FieldByName("QTD").SetInteger(1);
        t.FieldByName("OBS").SetString("-");
        t.Post();
    }
    Banda& rod = *r.BandaDe(TipoBanda::Rodape);
    Item& data = rod.Adiciona(TipoItem::Variavel);
    data.variavel = Variavel::DataHora;
    data.esquerda = 110;
    data.largura = 30;
    data.altura = 4;
    // Fixes the print date, which would otherwise follow the clock and could not be compared with
    // a constant.
    r.dataHoraFixa = "28/12/2026 14:35";
    const auto impresso = PaginaRelatorio(r);
    const int impressas = static_cast<int>(impresso.size());
    ASSERT_GE(impressas, 3);
    // the printed page of a record's name
    auto paginaDe = [&impresso](const std::string& nome) {
        // Returns the page counted from 1, or 0 when the name was not printed, a value that no
        // page number in the footers can equal.
        for (std::size_t p = 0; p < impresso.size(); ++p) {
            const auto textos = TextosDaPagina(impresso[p]);
            if (std::find(textos.begin(), textos.end(), nome) != textos.end()) return static_cast<int>(p) + 1;
        }
        return 0;
    };
    const fs::path arquivo = pasta / "paginas.xlsx";
    ExportaXlsx(r, arquivo.string(), ctx);
    const XlsxLido x = LeXlsx(arquivo.string());
    ASSERT_EQ(x.folhas.size(), 2u);
    struct Esperada {
        const char* folha;
        int pagina;
    };
    // Proves that the last creditor was found and lies beyond page 1, so a footer that always said
    // page 1 would fail on the second sheet.
    ASSERT_GT(paginaDe("Credor 79"), 1);
    // Each sheet is paired with its last record, whose printed page is the one its footer has to
    // name.
    for (const Esperada& e : {Esperada{"Belém", paginaDe("Ângela Simões")}, Esperada{"São Paulo", paginaDe("Credor 79")}}) {
        SCOPED_TRACE(e.folha);
        std::vector<std::string> paginas;
        std::vector<const qvor::shell::relatorios::teste::CelulaLida*> datas;
        for (const auto& [onde, c] : x.Folha(e.folha).celulas) {
            if (c.texto.rfind("Página ", 0) == 0) paginas.push_back(c.texto);
            // Collects date cells by format and by a number in the range of recent days: 1 January
            // 2026 is day 46023 in a workbook. Both the DATA column and the print date pass; the
            // format with the time tells them apart below.
            if (c.formato.find("yyyy") != std::string::npos && c.tipo == "n" && c.numero > 46000) datas.push_back(&c);
        }
        // Comparing whole vectors also demands that the sheet hold exactly one such footer.
        EXPECT_EQ(paginas, std::vector<std::string>{"Página " + std::to_string(e.pagina) + " de " +
                                                    std::to_string(impressas)});
        bool achou = false;
        for (const auto* c : datas)
            if (c->formato == "dd/mm/yyyy hh:mm:ss") {
                achou = true;
                // The unit is a day, so 1e-6 is less than a tenth of a second: the time has to be
                // right, not only the date.
                EXPECT_NEAR(c->numero, db::EncodeDateTime(2026, 12, 28, 14, 35, 0, 0), 1e-6);
            }
        // Without the flag the loop would pass in silence when no cell carried the date and time
        // format.
        EXPECT_TRUE(achou) << "a data da impressão não é uma célula de data";
    }
}

TEST_F(RelatorioCredores, OsComponentesDoRelatorioEscolhemOQueVaiParaAPlanilha) {
    const fs::path arquivo = pasta / "sem-imagem.xlsx";
    // With text as the only component, the image goes and takes the fifth column with it, and the
    // memo rows close up: A5, which held the first memo in the full export, now holds the second
    // creditor.
    r.planilha.componentes = {"ecText"};   // no memos, no images
    ExportaXlsx(r, arquivo.string(), ctx);
    const XlsxLido x = LeXlsx(arquivo.string());
    EXPECT_EQ(x.Imagens(), 0);
    const auto& belem = x.Folha("Belém");
    EXPECT_EQ(belem.larguras.size(), 4u);
    EXPECT_EQ(belem.celulas.at("A5").texto, "Ângela Simões");   // the memo rows are gone
}

// Covers three refusals: a folder that does not exist, a report without a source, and a source
// without records. The first has to name the path in its message, and the export must not create
// the folder by itself.
TEST_F(RelatorioCredores, UmaFalhaDeGravacaoNaoDeixaArquivoEDizOQueHouve) {
    const fs::path arquivo = pasta / "nao-existe" / "credores.xlsx";
    try {
        ExportaXlsx(r, arquivo.string(), ctx);
        // Reached only when the export did not throw.
        FAIL() << "gravou numa pasta que não existe";
    } catch (const ErroRelatorio& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar a planilha " + arquivo.string() + ".");
    }
    EXPECT_FALSE(fs::exists(arquivo.parent_path()));
    r.dados = nullptr;
    EXPECT_THROW(ExportaXlsx(r, (pasta / "x.xlsx").string(), ctx), ErroRelatorio);
    db::MemTable vazia{"cdsVazia"};
    vazia.AddField("NOME", db::FieldType::String, 10);
    vazia.CreateDataSet();
    FonteDataset semLinhas{vazia};
    // A source that exists but is empty is refused just like no source, and neither attempt may
    // leave a file behind.
    r.dados = &semLinhas;
    EXPECT_THROW(ExportaXlsx(r, (pasta / "x.xlsx").string(), ctx), ErroRelatorio);
    EXPECT_FALSE(fs::exists(pasta / "x.xlsx"));
}

// A grid print: the grid's visible columns with their captions, widths and formats, one row per record.
TEST_F(PlanilhaXlsxTest, ImpressaoDaGradeExportaAsColunasVisiveis) {
    db::MemTable t{"cdsGrade"};
    t.AddField("CODIGO", db::FieldType::Integer);
    t.AddField("DESCRICAO", db::FieldType::String, 40);
    t.AddField("OCULTO", db::FieldType::String, 10);
    t.AddField("VALOR", db::FieldType::Float);
    t.AddField("EMISSAO", db::FieldType::Date);
    t.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.FieldByName("CODIGO").SetInteger(i);
        t.FieldByName("DESCRICAO").SetString(i == 2 ? "Manutenção de veículos" : "Serviço " + std::to_string(i));
        t.FieldByName("OCULTO").SetString("x");
        // The second record gets 1500.75 * 2 = 3001.5, which is expected in C3; the third keeps a
        // null and must not turn into a zero.
        if (i != 3) t.FieldByName("VALOR").SetFloat(1500.75 * i);   // the third one stays empty
        t.FieldByName("EMISSAO").SetDate(db::EncodeDate(2026, 1, i));
        t.Post();
    }
    const std::vector<ColunaGrid> colunas = {{"CODIGO", "Código", 50, true},
                                             {"DESCRICAO", "Descrição", 200, true},
                                             {"OCULTO", "Oculto", 60, false},
                                             {"VALOR", "Valor (R$)", 90, true},
                                             {"EMISSAO", "Emissão", 80, true}};
    ctx.fontesImpressora = [] { return std::vector<std::string>{"Arial"}; };
    DonoRelatorios dono;
    ASSERT_TRUE(ImprimeListaDBGrid(t, colunas, dono, "Empenhos do Mês", 8, "FrmTeste", true, false, ctx));
    Relatorio* rel = dono.Procura("Relatorio");
    ASSERT_NE(rel, nullptr);
    const fs::path arquivo = pasta / "grade.xlsx";
    ExportaXlsx(*rel, arquivo.string(), ctx);

    const XlsxLido x = LeXlsx(arquivo.string());
    EXPECT_EQ(x.aplicacao, "QVOR 8.0");
    EXPECT_EQ(x.autor, "Contábil Norte Ltda");
    ASSERT_EQ(x.folhas.size(), 1u);
    const auto& f = x.folhas[0];
    EXPECT_EQ(f.nome, "Empenhos do Mês");
    // The frozen pane begins at A2, so the captions stay in sight while the records scroll.
    EXPECT_EQ(f.painel, "A2");
    // Four visible columns and four rows, the captions plus three records.
    EXPECT_EQ(f.filtro, "A1:D4");
    ASSERT_EQ(f.larguras.size(), 4u);
    // the stored width is the column's width in pixels over 7 (the padding of 5 pixels included)
    EXPECT_NEAR(f.larguras.at(2), 200 / 7.0, 0.01);
    // Column 3 of the sheet is VALOR, the fourth of the grid: the hidden one takes no place. 90 /
    // 7 is about 12.86.
    EXPECT_NEAR(f.larguras.at(3), 90 / 7.0, 0.01);
    const char* legendas[] = {"Código", "Descrição", "Valor (R$)", "Emissão"};
    for (int c = 0; c < 4; ++c) {
        // Builds the addresses A1 to D1 from the column number.
        const auto& l = f.celulas.at(std::string(1, static_cast<char>('A' + c)) + "1");
        EXPECT_EQ(l.texto, legendas[c]);
        EXPECT_TRUE(l.negrito);
    }
    EXPECT_EQ(f.celulas.count("E1"), 0u);   // the hidden column is not exported
    // Row 3 is the second record, as row 1 holds the captions.
    EXPECT_EQ(f.celulas.at("A3").tipo, "n");
    EXPECT_EQ(f.celulas.at("A3").numero, 2);
    EXPECT_EQ(f.celulas.at("A3").formato, "0");
    EXPECT_EQ(f.celulas.at("B3").texto, "Manutenção de veículos");
    EXPECT_EQ(f.celulas.at("C3").tipo, "n");
    EXPECT_DOUBLE_EQ(f.celulas.at("C3").numero, 3001.5);
    EXPECT_EQ(f.celulas.at("C3").formato, "#,##0.00");
    // The null amount leaves no cell at all, not even an empty string.
    EXPECT_EQ(f.celulas.count("C4"), 0u);   // an empty value, an empty cell
    EXPECT_EQ(f.celulas.at("D4").formato, "dd/mm/yyyy");
    EXPECT_DOUBLE_EQ(f.celulas.at("D4").numero, db::EncodeDate(2026, 1, 3));
}

// A grid's list is exported under the grid's title: its sheet and the file the export proposes; a list printed
// without a title (the grid menu's) takes the caption of the tab holding the grid, else the title of the screen
// that shows it; the workbook's title is the sheet's name.
TEST_F(PlanilhaXlsxTest, ListaDaGradeTomaOTituloNaFolhaENoArquivoProposto) {
    qvor::ui::ApresentadorRoteirizado apresentador;
    qvor::ui::ApresentadorTemporario guardaApresentador(apresentador);
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    db::MemTable t{"cdsGrade"};
    t.AddField("NOME", db::FieldType::String, 40);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("NOME").SetString("Ana");
    t.Post();
    ctx.fontesImpressora = [] { return std::vector<std::string>{"Arial"}; };
    // The screen around the first grid. It has no tabs, so its window title is what an untitled
    // list falls back to.
    QWidget tela;
    tela.setWindowTitle(QString::fromUtf8("Fornecedores do Mês"));
    // Declared after its parent, so it is destroyed first. The other way round, the parent would
    // delete a child that lives on the stack.
    TDBGrid grade(QStringLiteral("DBGrid1"), &tela);
    grade.DefineDataset(&t);
    grade.DefineColunas({{"NOME", "Nome", 120, true}});
    // a screen of tabs, a grid on each: each grid's list is named after its tab, not after the screen
    QWidget selecao;
    // This title must not show up in any expected name: the caption of the tab takes precedence.
    selecao.setWindowTitle(QStringLiteral("Murave (8.0.0.1)"));
    QTabWidget abas(&selecao);
    // addTab makes the tab widget the parent of these pages. They and the grids on them are
    // declared after it, so destruction runs from the innermost widget outwards.
    QWidget pagina1, pagina2;
    abas.addTab(&pagina1, QString::fromUtf8("Licitação"));
    // In a tab's caption a single & marks the shortcut letter and && is a literal ampersand, so
    // the name expected for the list is "Itens & Lotes".
    abas.addTab(&pagina2, QStringLiteral("&Itens && Lotes"));
    TDBGrid grade1(QStringLiteral("DBGridLicitacao"), &pagina1), grade2(QStringLiteral("DBGridItens"), &pagina2);
    for (TDBGrid* g : {&grade1, &grade2}) {
        g->DefineDataset(&t);
        g->DefineColunas({{"NOME", "Nome", 120, true}});
    }
    // A function per case, because the cases call different overloads. The first passes table and
    // columns along with a title; the others pass the grid itself, through which its tab or screen
    // can be reached.
    struct Caso {
        const char* nome;
        std::function<bool(DonoRelatorios&)> imprime;
        std::string esperado;
    };
    const Caso casos[] = {
        {"com título",
         [&](DonoRelatorios& d) { return ImprimeListaDBGrid(t, grade.Colunas(), d, "Empenhos do Mês", 8, "F", true, false, ctx); },
         "Empenhos do Mês"},
        {"sem título, pelo menu da grade",
         [&](DonoRelatorios& d) { return ImprimeListaDBGrid(grade, d, "", 8, "F", true, false, ctx); }, "Fornecedores do Mês"},
        {"sem título, na primeira aba",
         [&](DonoRelatorios& d) { return ImprimeListaDBGrid(grade1, d, "", 8, "F", true, false, ctx); }, "Licitação"},
        {"sem título, na segunda aba",
         [&](DonoRelatorios& d) { return ImprimeListaDBGrid(grade2, d, "", 8, "F", true, false, ctx); }, "Itens & Lotes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new owner for each case, so the report found below is the one just printed.
        DonoRelatorios dono;
        ASSERT_TRUE(c.imprime(dono));
        Relatorio* rel = dono.Procura("Relatorio");
        ASSERT_NE(rel, nullptr);
        // No file chosen plays the Cancel button; the proposed name is recorded all the same.
        // Clearing propostos keeps index 0 for the current case.
        interacao.arquivo.reset();
        interacao.propostos.clear();
        EXPECT_FALSE(ExportaPlanilhaInterativa(*rel, ctx));   // Cancel
        ASSERT_EQ(interacao.propostos.size(), 1u);
        EXPECT_EQ(interacao.propostos[0], c.esperado + ".xlsx");
        // The same file in all cases: each export replaces the one before, and the sheet's name
        // shows that it is the new one.
        const fs::path arquivo = pasta / "lista.xlsx";
        ExportaXlsx(*rel, arquivo.string(), ctx);
        const XlsxLido x = LeXlsx(arquivo.string());
        ASSERT_EQ(x.folhas.size(), 1u);
        EXPECT_EQ(x.folhas[0].nome, c.esperado);
        EXPECT_EQ(x.titulo, c.esperado);  // the workbook's title too
    }
}

// A report that does not open its spreadsheet after the export says where it was written.
TEST_F(PlanilhaXlsxTest, ExportacaoSemAbrirDizOndeGravou) {
    qvor::ui::ApresentadorRoteirizado apresentador;
    qvor::ui::ApresentadorTemporario guardaApresentador(apresentador);
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    // The option to open the file after exporting is left as a new report has it; the test that
    // expects the file to be opened sets it explicitly.
    Relatorio r;
    r.nome = "Dados";
    Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    Item& memo = det.Adiciona(TipoItem::Memo);
    memo.campo = "LINHAS";
    memo.largura = 190;
    memo.altura = 5;
    // A source with one record and the same text for any field. With a single record there is
    // nothing to move to or restore.
    class Linhas final : public IFonteDados {
    public:
        int Registros() override { return 1; }
        void Posiciona(int) override {}
        ValorCampo Valor(const std::string&) override {
            ValorCampo v;
            v.nulo = false;
            v.texto = "linha";
            return v;
        }
        int Posicao() override { return 0; }
        void Restaura(int) override {}
    } linhas;
    r.dados = &linhas;
    const fs::path arquivo = pasta / "dados.xlsx";
    interacao.arquivo = arquivo.string();
    EXPECT_TRUE(ExportaPlanilhaInterativa(r, ctx));
    // The file is not opened, so the message is the only place where the user learns the path.
    EXPECT_TRUE(abertos.empty());
    ASSERT_EQ(apresentador.Pedidos().size(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto, "A planilha foi gravada em " + arquivo.string() + ".");
    EXPECT_EQ(apresentador.Ultimo().tipo, qvor::ui::TipoDialogo::Informacao);
}

// A report over a source of its own (the generation screens' error list): one record with the log's lines.
class FonteLinhas final : public IFonteDados {
public:
    int Registros() override { return 1; }
    void Posiciona(int) override {}
    // Answers any field name with the same text. nulo is cleared so that the value is not taken
    // for an empty one, and the line break is what makes two rows of this single record.
    ValorCampo Valor(const std::string&) override {
        ValorCampo v;
        v.nulo = false;
        v.texto = "Erro 1: Empenho sem credor\nErro 2: Data inválida";
        return v;
    }
    int Posicao() override { return 0; }
    void Restaura(int) override {}
};

// The exports run one after another on the same report and dialog double: Cancel, a name without
// extension, a system with no program to open the file, and a folder that does not exist.
// propostos grows by one at each call, which is why the third looks at index 2.
TEST_F(PlanilhaXlsxTest, ExportacaoDaVisualizacaoOfereceXlsxLembraAPastaEAbreOArquivo) {
    qvor::ui::ApresentadorRoteirizado apresentador;
    qvor::ui::ApresentadorTemporario guardaApresentador(apresentador);
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao(interacao);
    FonteLinhas linhas;
    Relatorio r;
    r.nome = "Erros";
    Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    Item& memo = det.Adiciona(TipoItem::Memo);
    memo.campo = "LINHAS";
    memo.largura = 190;
    memo.altura = 5;
    r.dados = &linhas;
    r.planilha.abrirAposExportar = true;

    // interacao.arquivo has not been set yet, which counts as Cancel.
    EXPECT_FALSE(ExportaPlanilhaInterativa(r, ctx));   // Cancel: nothing written, nothing opened
    ASSERT_EQ(interacao.filtros.size(), 1u);
    // Pairs of description and pattern separated by bars, with the Excel type first and so the
    // default.
    EXPECT_EQ(interacao.filtros[0], "Planilha Excel|*.xlsx|Planilha (CSV)|*.csv|Todos (*.*)|*.*");
    EXPECT_EQ(interacao.propostos[0], "Erros.xlsx");
    EXPECT_TRUE(abertos.empty());

    interacao.arquivo = (pasta / "erros").string();   // typed without extension
    EXPECT_TRUE(ExportaPlanilhaInterativa(r, ctx));
    const fs::path arquivo = pasta / "erros.xlsx";
    ASSERT_TRUE(fs::exists(arquivo));
    {
        // Read inside a block of its own; the workbook is not needed after these checks.
        const XlsxLido lido = LeXlsx(arquivo.string());
        EXPECT_EQ(lido.autor, "Contábil Norte Ltda");   // the caller's company name
        const auto& erros = lido.Folha("Erros");   // one row per line of the log
        EXPECT_EQ(erros.celulas.at("A1").texto, "Erro 1: Empenho sem credor");
        EXPECT_EQ(erros.celulas.at("A2").texto, "Erro 2: Data inválida");
    }
    // The folder is kept without the file name, ready to go in front of the next proposal.
    EXPECT_EQ(pastaGuardada, pasta.string());
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0], arquivo.string());
    // When the file was opened no message appears; this also gives the next step a count that
    // starts from zero.
    EXPECT_TRUE(apresentador.Pedidos().empty());

    // the next export starts in the folder kept; no program to open the file: the message says where it is
    abre = false;
    interacao.arquivo = (pasta / "erros2.xlsx").string();
    EXPECT_TRUE(ExportaPlanilhaInterativa(r, ctx));
    // The remembered folder is combined with the report's name, not with the name typed the last
    // time.
    EXPECT_EQ(interacao.propostos[2], pasta.string() + "/Erros.xlsx");
    ASSERT_EQ(apresentador.Pedidos().size(), 1u);
    // The export still counts as done and returned true: the spreadsheet is written, only opening
    // it failed.
    EXPECT_EQ(apresentador.Ultimo().texto, "A planilha foi gravada em " + (pasta / "erros2.xlsx").string() +
                                               ", mas nenhum programa está associado a este tipo de arquivo para "
                                               "abri-la.");

    // a failure is told and nothing is opened nor remembered
    abertos.clear();
    // The parent folder is missing, so writing fails. The folder kept has to stay the last one
    // that worked.
    interacao.arquivo = (pasta / "falta" / "erros.xlsx").string();
    EXPECT_FALSE(ExportaPlanilhaInterativa(r, ctx));
    EXPECT_EQ(apresentador.Ultimo().texto,
              "Não foi possível gravar a planilha " + (pasta / "falta" / "erros.xlsx").string() + ".");
    EXPECT_TRUE(abertos.empty());
    EXPECT_EQ(pastaGuardada, pasta.string());
}

// Without a folder of the caller's, the export keeps its folder in the user's own settings file.
TEST_F(PlanilhaXlsxTest, APastaDaExportacaoFicaNaConfiguracaoDoUsuario) {
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", (pasta / "config").c_str(), 1), 0);   // before any settings are read
    // Nothing saved yet reads as an empty string, not as an error.
    EXPECT_EQ(PastaPlanilhaGuardada(), "");
    // A path with blanks, to see that it comes back whole. It need not exist, as it is only stored
    // and read.
    GuardaPastaPlanilha("/srv/planilhas de 2026");
    EXPECT_EQ(PastaPlanilhaGuardada(), "/srv/planilhas de 2026");
    // Finding the file under the redirected folder shows that the setting went there and not to
    // the settings of whoever runs the tests.
    EXPECT_TRUE(fs::exists(pasta / "config" / "QVOR" / "Relatorios.ini"));
}

// The export's save dialog as the user sees it, photographed at 1280x800 under Xvfb.
TEST_F(PlanilhaXlsxTest, DialogoDaExportacaoMostraOsTiposDePlanilha) {
    qvor::shell::InstalaTextosPortugues();   // the program's Portuguese texts, Qt's dialogs included
    // Created before the dialog opens, so that its list has one folder and one file whose type and
    // date can be read further down.
    std::ofstream(pasta / "Balancete 2025.xlsx") << "x";
    fs::create_directory(pasta / "Exportadas");
    std::unique_ptr<QFileDialog> d = DialogoArquivoSalvar(kFiltroPlanilha, (pasta / "Balancete.xlsx").string());
    // The system's own dialog would not expose its parts; Qt's is made of widgets that can be
    // found by name below.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->resize(900, 560);
    d->show();
    QApplication::processEvents();
    // This name, like fileNameEdit and treeView further down, is the one Qt gives to the widget
    // inside its dialog.
    auto* tipos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(tipos, nullptr);
    ASSERT_EQ(tipos->count(), 3);
    EXPECT_EQ(tipos->itemText(0), QStringLiteral("Planilha Excel (*.xlsx)"));
    EXPECT_EQ(tipos->itemText(1), QStringLiteral("Planilha (CSV) (*.csv)"));
    EXPECT_EQ(tipos->itemText(2), QStringLiteral("Todos (*.*)"));
    EXPECT_EQ(tipos->currentIndex(), 0);
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("xlsx"));
    // setCurrentIndex alone does not emit activated or textActivated, which Qt keeps for the
    // user's own choice, so the lambda emits them itself to reach whatever the dialog connected to
    // them.
    auto escolhe = [tipos](int i) {   // as the user's pick in the list
        tipos->setCurrentIndex(i);
        emit tipos->activated(i);
        emit tipos->textActivated(tipos->itemText(i));
        QApplication::processEvents();
    };
    escolhe(1);
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("csv"));
    escolhe(2);
    // The type for any file has no extension to add, so a name is then taken as typed.
    EXPECT_EQ(d->defaultSuffix(), QString());
    escolhe(0);
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("xlsx"));
    if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        // Changing the type back and forth has to leave the proposed name as it was.
        EXPECT_EQ(nome->text(), QStringLiteral("Balancete.xlsx"));
    }
    // the list in Portuguese: the kind of each entry and its date as "dd/mm/aaaa hh:mm"
    {
        d->setViewMode(QFileDialog::Detail);
        auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lista, nullptr);
        QAbstractItemModel* m = lista->model();
        // The dialog's file model loads folders in the background, so the row is looked for
        // repeatedly, up to 200 times with pauses of 10 ms, about two seconds. Events are
        // processed in each round, as the rows arrive through them. An invalid index means that
        // the entry never showed up.
        auto linha = [&](const QString& nome) {
            for (int i = 0; i < 200; ++i) {
                QApplication::processEvents();
                // Read again in each round, because the view's root may change while the folder
                // loads.
                const QModelIndex raiz = lista->rootIndex();
                for (int r = 0; r < m->rowCount(raiz); ++r)
                    if (m->index(r, 0, raiz).data().toString() == nome) return m->index(r, 0, raiz);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return QModelIndex();
        };
        struct Entrada {
            const char* nome;
            const char* tipo;
        };
        for (const Entrada& e : {Entrada{"Exportadas", "Pasta"}, Entrada{"Balancete 2025.xlsx", "Arquivo xlsx"}}) {
            SCOPED_TRACE(e.nome);
            const QModelIndex i = linha(QString::fromUtf8(e.nome));
            ASSERT_TRUE(i.isValid());
            // Columns of Qt's file model: 0 is the name, 1 the size, 2 the kind and 3 the date of
            // modification.
            EXPECT_EQ(i.siblingAtColumn(2).data().toString(), QString::fromUtf8(e.tipo));
            const QString data = i.siblingAtColumn(3).data().toString();
            // Only the shape of the date is checked, since the files were created during the test
            // and carry the current time.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(data).hasMatch())
                << data.toStdString();
        }
    }
    // QVOR_CAPTURA_TELA: the whole screen with the list of types open, for a look by eye
    if (const char* saida = std::getenv("QVOR_CAPTURA_TELA"); saida && QGuiApplication::primaryScreen()) {
        tipos->showPopup();
        // Several rounds of events give the open list time to be laid out and painted before the
        // screen is captured.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(saida));
        tipos->hidePopup();
    }
    // This picture is saved on each run, in the test's build folder, and failing to write it fails
    // the test.
    EXPECT_TRUE(d->grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/dialogo_exporta_planilha.png")));
    d->close();
}

}  // namespace
