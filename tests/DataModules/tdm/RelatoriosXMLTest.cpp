// The XML viewer's five data-report layouts over rows shaped like the flattened document (Qrb).
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/RelatoriosXML.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/report/RenderizaRelatorio.h"

#include <QImage>

#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace qvor;
using datamodules::TRelatoriosXML;
using report::Desenho;
using report::Relatorio;

namespace {

// Initialised at namespace scope, so the registration happens during static initialisation, ahead
// of the test bodies. Nothing reads the pointer later; it exists to make the call run.
const auto* const kAmbiente = testes::RegistraAmbienteQt("test_DataModules_tdm_relatorios");

// Amounts are kept as text for Decimal::Parse, so no cent passes through a double. The char
// pointers are not owned: the strings behind them must live until Adiciona has run. `corrente` is
// a std::string because the long sample is built at run time.
struct Registro {
    const char *tag, *campos, *conta;
    int entidade;
    std::string corrente;
    const char *natInicial, *saldoInicial, *debito, *credito, *saldoFinal, *natFinal;
};

// Must stay above kRegistros, which copies it during the same in-order initialisation.
const std::string kCorrenteLonga = [] {
    // Each pass appends 12 characters plus the digits of the length so far: 0, 13, 27 and so on up
    // to 186, then 201, which ends the loop. The cut leaves 200 characters, the last piece ending
    // in "18".
    std::string s;
    while (s.size() < 190) s += " 2  EMPENHO " + std::to_string(s.size());
    return s.substr(0, 200);
}();

// Two records of one account and one list of fields, a long one of another list, and one of another tag.
const std::vector<Registro> kRegistros = {
    {"CONTACORRENTE", " ENTIDADE FONTE", "621100000", 1, " 1  01 ", "D", "1000", "250.50", "100", "1150.50", "D"},
    {"CONTACORRENTE", " ENTIDADE FONTE", "621100000", 1, " 1  02 ", "C", "-150", "49.50", "0", "-100.50", "C"},
    {"CONTACORRENTE", " ENTIDADE EMPENHO", "622130000", 2, kCorrenteLonga, "D", "10", "5", "3", "12", "D"},
    {"OUTRATAG", " ENTIDADE EMPENHO", "622130000", 2, " 2  99 ", "D", "1", "2", "0", "3", "D"},
};

// GoogleTest builds a new fixture for each test, so rows or labels added by one test do not reach
// the next.
class RelatoriosXMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields have to exist before Adiciona looks them up by name.
        datamodules::DefineCamposXML(qrb);  // the fields of TDM's Qrb
        for (const Registro& r : kRegistros) Adiciona(r);
    }
    // Also called from a test body to add rows behind the four standard ones. Append opens the
    // record, the setters fill it and Post closes it, so a new field belongs between those two
    // calls.
    void Adiciona(const Registro& r) {
        qrb.Append();
        qrb.FieldByName("TAG").SetString(r.tag);
        qrb.FieldByName("CAMPOS").SetString(r.campos);
        qrb.FieldByName("CONTA").SetString(r.conta);
        qrb.FieldByName("ENTIDADE").SetInteger(r.entidade);
        qrb.FieldByName("CORRENTE").SetString(r.corrente);
        qrb.FieldByName("NATINICIAL").SetString(r.natInicial);
        qrb.FieldByName("SALDOINICIAL").SetDecimal(db::Decimal::Parse(r.saldoInicial));
        qrb.FieldByName("DEBIT").SetDecimal(db::Decimal::Parse(r.debito));
        qrb.FieldByName("CREDI").SetDecimal(db::Decimal::Parse(r.credito));
        qrb.FieldByName("SALDOATUAL").SetDecimal(db::Decimal::Parse(r.saldoFinal));
        qrb.FieldByName("NATFINAL").SetString(r.natFinal);
        qrb.Post();
    }
    // Declared before `rel`, which is constructed from it: members are built in this order and
    // destroyed in reverse. At that moment the table has neither fields nor rows, since SetUp runs
    // later.
    db::MemTable qrb{"Qrb"};
    TRelatoriosXML rel{qrb};
};

// Keeps page order and the order within a page, which EmOrdem depends on.
std::vector<std::string> TodosOsTextos(const std::vector<report::Pagina>& paginas) {
    std::vector<std::string> v;
    for (const auto& p : paginas)
        for (const std::string& t : report::TextosDaPagina(p)) v.push_back(t);
    return v;
}

// Compares whole texts, so a fragment of a longer drawing does not count as found.
bool Contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The texts of the drawings of one item, over every page.
std::vector<std::string> TextosDoItem(const std::vector<report::Pagina>& paginas, const std::string& item) {
    // Repeated drawings stay as separate entries: a total printed once per group gives one entry
    // per group. An item that is not drawn gives an empty vector, which the tests use to prove
    // absence.
    std::vector<std::string> v;
    for (const auto& p : paginas)
        for (const Desenho& d : p.desenhos)
            if (d.item == item && d.tipo == Desenho::Tipo::Texto) v.push_back(d.texto);
    return v;
}

// `esperados` appear in the texts in this order (other texts may come between them).
::testing::AssertionResult EmOrdem(const std::vector<std::string>& textos, const std::vector<std::string>& esperados) {
    auto p = textos.begin();
    for (const std::string& e : esperados) {
        p = std::find(p, textos.end(), e);
        if (p == textos.end()) return ::testing::AssertionFailure() << "missing, or out of order: \"" << e << "\"";
        // Steps past the match so that a repeated expectation needs its own drawing: "(*)",
        // "100,00", "(*)" demands two marks, one on either side of the amount.
        ++p;
    }
    return ::testing::AssertionSuccess();
}

// The trailing space matters, because Contem looks for the complete text.
const char* const kObs =
    "Obs: Estão nesse XML somente contas que exigem detalhamento por conta corrente e somente contas correntes "
    "com lançamento no periodo. ";
// The sentence breaks after "mas" and goes on in kObs2, since the two halves are looked up as
// separate drawings.
const char* const kObs1 =
    "(*)  Para confronto de valores com o balancete conta contabil deverão ser confrontados somente os movimentos "
    "de débito e crédito do periodo. Caso a conta corrente tenha saldo inicial ou final mas";
const char* const kObs2 =
    "não teve movimento no periodo, não será incluida nesse relatório inviabilizando assim o confronto dos saldos "
    "com o balancete conta contabil.";

// Expected totals are signed sums of the rows. For account 621100000 the initial balance is 1000 -
// 150 = 850,00, the debit 250.50 + 49.50 = 300,00 and the final balance 1150.50 - 100.50 =
// 1.050,00.
TEST_F(RelatoriosXMLTest, CadaLayoutMostraTituloGruposETotais) {
    struct Caso {
        const char* nome;
        std::vector<std::string> ordem;       // title, group headings, details and totals in print order
        // Shows how a layout groups. RELATORIO_TAG separates the last two records by tag, giving
        // 5,00 and 2,00; RELATORIO_CONTA joins them under account 622130000, giving 7,00.
        std::vector<std::string> totalDebito; // the debit total of each group occurrence
        // Two per group, beside the debit and credit totals: three groups make 6 in RELATORIO_TAG,
        // two make 4 in RELATORIO_CONTA.
        std::size_t marcas;                   // "(*)" beside the totals
        bool notas;
    } casos[] = {
        {"RELATORIO_TAG",
         {"CONTAS CORRENTES", "CONTACORRENTE", " ENTIDADE FONTE", "Conta", "SALDO INICIAL", "DÉBITO", "CRÉDITO",
          "SALDO FINAL", " 1  01 ", "621100000", "D", "1.000,00", "250,50", "100,00", "1.150,50", " 1  02 ",
          "(150,00)", "(100,50)", "850,00", "300,00", "(*)", "100,00", "(*)", "1.050,00", " ENTIDADE EMPENHO",
          kCorrenteLonga, "OUTRATAG", " ENTIDADE EMPENHO", " 2  99 "},
         {"300,00", "5,00", "2,00"},
         6,
         true},
        {"RELATORIO_CONTA",
         {"CONTAS CORRENTES", "621100000", " ENTIDADE FONTE", "Conta", "SALDO FINAL", " 1  01 ", " 1  02 ",
          "(150,00)", "850,00", "300,00", "(*)", "100,00", "(*)", "1.050,00", "TOTAL DO MOVIMENTO DO PERIODO",
          "622130000", " ENTIDADE EMPENHO", kCorrenteLonga, " 2  99 ", "11,00", "7,00", "(*)", "3,00", "(*)",
          "15,00", "TOTAL DO MOVIMENTO DO PERIODO"},
         {"300,00", "7,00"},
         4,
         true},
        {"CADASTROS",
         {"CADASTROS CONTÁBEIS", "CONTACORRENTE", " ENTIDADE FONTE", " 1  01 ", " 1  02 ", " ENTIDADE EMPENHO",
          kCorrenteLonga, "OUTRATAG", " ENTIDADE EMPENHO", " 2  99 "},
         {},
         0,
         false},
        {"CONTA_CONTABIL",
         {"CONTAS CONTÁBEIS", "621100000", "ENTIDADE", "Conta", "SALDO INICIAL", "DÉBITO", "CRÉDITO", "SALDO FINAL",
          " ENTIDADE FONTE", "1", "621100000", "C", "(150,00)", "49,50", "0,00", "(100,50)", "C", "850,00",
          "300,00", "100,00", "1.050,00", "622130000", " ENTIDADE EMPENHO", "2", "622130000", "11,00", "7,00"},
         {"300,00", "7,00"},
         0,
         false},
        {"PLANEJAMENTO",
         {"PLANEJAMENTO", "CONTACORRENTE", " ENTIDADE FONTE", " 1  01 ", " 1  02 ", kCorrenteLonga, "OUTRATAG",
          " ENTIDADE EMPENHO", " 2  99 "},
         {},
         0,
         false},
    };
    // Fatal on mismatch, because the loop indexes both lists with the same `n`.
    ASSERT_EQ(rel.Relatorios().size(), std::size(casos));
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const Caso& c = casos[n];
        SCOPED_TRACE(c.nome);
        Relatorio* r = rel.Procura(c.nome);
        // Ties lookup by name to position, so reordering the layouts means reordering `casos` as
        // well.
        ASSERT_EQ(r, rel.Relatorios()[n]);
        EXPECT_EQ(r->nome, c.nome);
        auto paginas = report::PaginaRelatorio(*r);
        ASSERT_EQ(paginas.size(), 1u);
        auto textos = TodosOsTextos(paginas);
        EXPECT_TRUE(EmOrdem(textos, c.ordem));
        // Exact comparison, unlike EmOrdem: an extra total fails, and an empty list requires that
        // the layout draws no TOTAL_DEBIT.
        EXPECT_EQ(TextosDoItem(paginas, "TOTAL_DEBIT"), c.totalDebito);
        // kObs1 also starts with "(*)" but is not counted, since std::count matches complete
        // texts.
        EXPECT_EQ(static_cast<std::size_t>(std::count(textos.begin(), textos.end(), "(*)")), c.marcas);
        EXPECT_TRUE(Contem(textos, "Página 1 de 1"));
        for (const char* nota : {kObs, kObs1, kObs2}) EXPECT_EQ(Contem(textos, nota), c.notas) << nota;
    }
    // PLANEJAMENTO heads each tag with the fields of its first record only.
    auto plan = TodosOsTextos(report::PaginaRelatorio(rel.PLANEJAMENTO));
    // The third and fourth records both carry this list, but only the fourth opens a tag. EmOrdem
    // would let a surplus heading through, so the count is checked here.
    EXPECT_EQ(std::count(plan.begin(), plan.end(), " ENTIDADE EMPENHO"), 1);
}

TEST_F(RelatoriosXMLTest, ClienteArquivoETipoNosRotulos) {
    datamodules::TCliente cliente;
    cliente.CLNT1 = "PREFEITURA MUNICIPAL DE TESTE";
    cliente.CGC = "12.345.678/0001-90";
    cliente.ENDERE = "RUA DAS FLORES, 100";
    rel.DefineCliente(cliente);
    const std::string caminho = "/home/usuario/XML/CONTASCORRENTES_2026_01.xml";
    const char* const rotulos[] = {"PPXML1", "PPXML2", "PPXML3", "PPXML4", "PPXML5"};
    auto relatorios = rel.Relatorios();
    for (std::size_t n = 0; n < relatorios.size(); ++n) {
        SCOPED_TRACE(relatorios[n]->nome);
        auto paginas = report::PaginaRelatorio(*relatorios[n]);
        // Before a file is set, layout n shows the placeholder "XML" in its own label, and the
        // labels of the other four layouts must be absent from it.
        for (std::size_t k = 0; k < std::size(rotulos); ++k)
            EXPECT_EQ(TextosDoItem(paginas, rotulos[k]),
                      k == n ? std::vector<std::string>{"XML"} : std::vector<std::string>{});
        EXPECT_EQ(TextosDoItem(paginas, "CLNT1"), std::vector<std::string>{cliente.CLNT1});
        EXPECT_EQ(TextosDoItem(paginas, "CGC"), std::vector<std::string>{cliente.CGC});
        EXPECT_EQ(TextosDoItem(paginas, "ENDERE"), std::vector<std::string>{cliente.ENDERE});
    }
    // One call has to reach all five layouts; the loop below checks each of them again.
    rel.DefineArquivo(caminho);
    rel.DefineTipo("PPA INICIAL");
    for (std::size_t n = 0; n < relatorios.size(); ++n) {
        SCOPED_TRACE(relatorios[n]->nome);
        auto paginas = report::PaginaRelatorio(*relatorios[n]);
        EXPECT_EQ(TextosDoItem(paginas, rotulos[n]), std::vector<std::string>{caminho});
        EXPECT_EQ(TextosDoItem(paginas, "PPTIPO"),
                  relatorios[n] == &rel.PLANEJAMENTO ? std::vector<std::string>{"PPA INICIAL"}
                                                     : std::vector<std::string>{});
    }
    // The kind stands beside the title, on its line.
    auto pagina = report::PaginaRelatorio(rel.PLANEJAMENTO)[0];
    // These point into `pagina`, a copy taken out of the temporary page list, so they stay valid
    // to the end of the test.
    const Desenho *titulo = nullptr, *tipo = nullptr;
    for (const Desenho& d : pagina.desenhos) {
        if (d.item == "TITULO") titulo = &d;
        if (d.item == "PPTIPO") tipo = &d;
    }
    ASSERT_TRUE(titulo && tipo);
    EXPECT_EQ(titulo->texto, "PLANEJAMENTO");
    EXPECT_DOUBLE_EQ(tipo->y, titulo->y);
    EXPECT_GE(tipo->x, titulo->x + titulo->largura);
}

TEST_F(RelatoriosXMLTest, SombreamentoEmLinhasAlternadas) {
    for (Relatorio* r : {&rel.CADASTROS, &rel.PLANEJAMENTO}) {
        SCOPED_TRACE(r->nome);
        auto pagina = report::PaginaRelatorio(*r)[0];
        std::vector<const Desenho*> formas, linhas;
        for (const Desenho& d : pagina.desenhos) {
            if (d.tipo == Desenho::Tipo::Forma) formas.push_back(&d);
            if (d.item == "CORRENTE") linhas.push_back(&d);
        }
        // Guards the index 2 * k below and confirms that all four rows fit on the first page.
        ASSERT_EQ(linhas.size(), kRegistros.size());
        ASSERT_EQ(formas.size(), 2u);   // 1st and 3rd lines
        for (std::size_t k = 0; k < 2; ++k) {
            const Desenho& forma = *formas[k];
            // Shape 0 belongs to row 0 and shape 1 to row 2; the rows between them have no shape.
            const Desenho& linha = *linhas[2 * k];
            EXPECT_LE(forma.y, linha.y);
            EXPECT_GE(forma.y + forma.altura, linha.y + linha.altura);   // the long 3rd line too
            // Both pointers go into the same page's drawings, so the lower address is the one
            // listed earlier.
            EXPECT_LT(&forma, &linha);                                   // beneath its text
        }
        EXPECT_GT(linhas[2]->altura, 1.5 * linhas[0]->altura);   // the long text wrapped
    }
}

// Where a text's letters are, in mm.
struct Tinta {
    double x, y, largura, altura;
};

// Unwrapped text is measured and placed by its alignment. In a box at x = 10, 30 wide, a 12 mm
// text starts at 28 if right-aligned, 19 if centred and 10 otherwise. A 36 mm text aligned right
// would start at 4, outside the box, which the legibility test detects. Wrapped text takes the
// full box width and its measured height.
Tinta TintaDe(const Desenho& d) {
    if (d.quebraLinha)
        return {d.x, d.y, d.largura, report::AlturaTextoMm(d.fonte, d.texto, d.largura, d.quebraCaracter)};
    double w = report::LarguraTextoMm(d.fonte, d.texto);
    double x = d.alinhamento == report::Alinhamento::Direita  ? d.x + d.largura - w
               : d.alinhamento == report::Alinhamento::Centro ? d.x + (d.largura - w) / 2
                                                              : d.x;
    return {x, d.y, w, report::AlturaLinhaMm(d.fonte)};
}

TEST_F(RelatoriosXMLTest, PaginasLegiveisSemTextosSobrepostos) {
    datamodules::TCliente cliente;
    cliente.CLNT1 = "FUNDO DE PREVIDENCIA SOCIAL DOS SERVIDORES PUBLICOS DO MUNICIPIO DE SAO JOSE DO RIO";
    cliente.CGC = "12.345.678/0001-90";
    cliente.ENDERE = "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 - CENTRO";
    rel.DefineCliente(cliente);
    rel.DefineArquivo("/home/usuario/Documentos/XML/2026/CONTASCORRENTES_2026_01_ENTIDADE_0001.xml");
    rel.DefineTipo("LDO INICIAL");
    // Grows from 9 to 194 characters. It must outlive the Adiciona calls below, which receive its
    // c_str().
    std::string campos(" ENTIDADE");
    while (campos.size() < 190) campos += " CAMPO" + std::to_string(campos.size());
    // Amounts whose totals reach "(296.296.296.329,40)".
    for (int i = 0; i < 30; ++i)
        Adiciona({"OUTRATAG", campos.c_str(), "12345678901234567890", 99999, kCorrenteLonga, "D", "-9876543210.98",
                  "9876543210.98", "9876543210.98", "-9876543210.98", "C"});
    // Short rows follow the wrapped ones, so the pages are checked with both row heights.
    for (int i = 0; i < 30; ++i)
        Adiciona({"OUTRATAG", campos.c_str(), "12345678901234567890", 99999, " 9 ", "D", "1", "1", "1", "1", "C"});
    for (Relatorio* r : rel.Relatorios()) {
        SCOPED_TRACE(r->nome);
        auto paginas = report::PaginaRelatorio(*r);
        // Without a second page, the layout after a page break would go unchecked.
        ASSERT_GE(paginas.size(), 2u);
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            SCOPED_TRACE(n + 1);
            std::vector<std::pair<const Desenho*, Tinta>> textos;
            for (const Desenho& d : paginas[n].desenhos)
                if (d.tipo == Desenho::Tipo::Texto && !d.texto.empty()) textos.push_back({&d, TintaDe(d)});
            for (const auto& [d, t] : textos) {
                // The 0.01 mm slack here and below absorbs floating-point rounding.
                EXPECT_GE(t.x, d->x - 0.01) << d->texto;   // fits its own box
                EXPECT_LE(t.x + t.largura, d->x + d->largura + 0.01) << d->texto;
                EXPECT_LE(t.x + t.largura, r->larguraPapelMm - r->margemMm + 0.01) << d->texto;
                EXPECT_LE(t.y + t.altura, r->alturaPapelMm - r->margemMm + 0.01) << d->texto;
            }
            // Starting `b` after `a` visits each pair once and never compares a text with itself.
            for (std::size_t a = 0; a < textos.size(); ++a)
                for (std::size_t b = a + 1; b < textos.size(); ++b) {
                    const Tinta &p = textos[a].second, &q = textos[b].second;
                    // Two rectangles are apart when one ends before the other begins, sideways or
                    // vertically. Touching is allowed: one ending at x = 30 and another starting
                    // there pass.
                    bool separados = p.x + p.largura <= q.x + 0.01 || q.x + q.largura <= p.x + 0.01 ||
                                     p.y + p.altura <= q.y + 0.01 || q.y + q.altura <= p.y + 0.01;
                    EXPECT_TRUE(separados) << "\"" << textos[a].first->texto << "\" / \"" << textos[b].first->texto
                                           << "\"";
                }
        }
    }
}

TEST_F(RelatoriosXMLTest, ImagemDaPaginaPintaOSombreamento) {
    const double dpi = 100;
    auto pagina = report::PaginaRelatorio(rel.CADASTROS)[0];
    std::vector<const Desenho*> linhas;
    for (const Desenho& d : pagina.desenhos)
        if (d.item == "CORRENTE") linhas.push_back(&d);
    ASSERT_GE(linhas.size(), 2u);
    QImage img = report::ImagemPagina(rel.CADASTROS, 0, dpi);
    ASSERT_FALSE(img.isNull());
    // Right of the short texts: grey on the 1st line, white on the 2nd.
    auto cinza = [&](const Desenho& d) {
        // Samples 2 mm inside the box's right edge and 1.5 mm below its top, where the short texts
        // leave only background. Millimetres become pixels through 25.4 mm per inch: at 100 dpi,
        // 50.8 mm is pixel 200.
        return qGray(img.pixel(static_cast<int>((d.x + d.largura - 2) * dpi / 25.4),
                               static_cast<int>((d.y + 1.5) * dpi / 25.4)));
    };
    // 0xD9 is 217, so 209 to 225 passes and an unshaded white row, at 255, fails.
    EXPECT_NEAR(cinza(*linhas[0]), 0xD9, 8);
    EXPECT_EQ(cinza(*linhas[1]), 255);
    // the first page of every layout, for a look: QVOR_CAPTURA_RELATORIOS names a folder
    if (const char* pasta = std::getenv("QVOR_CAPTURA_RELATORIOS"))
        for (Relatorio* r : rel.Relatorios())
            report::ImagemPagina(*r, 0, dpi).save(QString::fromStdString(std::string(pasta) + "/" + r->nome + ".png"));
}

}  // namespace

// Each amount's heading stands over its amount's column, on paper and in the spreadsheet (where a cell's
// column is its left edge): "SALDO INICIAL" over the initial balance, not over the nature letter beside it.
TEST_F(RelatoriosXMLTest, CabecalhosSobreAsColunasDosValores) {
    struct Coluna {
        const char* cabecalho;
        const char* campo;
    };
    const Coluna colunas[] = {{"SALDO INICIAL", "SALDOINICIAL"}, {"DÉBITO", "DEBIT"}, {"CRÉDITO", "CREDI"},
                              {"SALDO FINAL", "SALDOATUAL"}};
    // Counts the comparisons really made, because the `continue` below could otherwise skip them
    // all and let the test pass.
    int conferidos = 0;
    for (Relatorio* r : rel.Relatorios()) {
        SCOPED_TRACE(r->nome);
        // Both calls must return the same type for this braced list to compile.
        for (const auto& paginas : {report::PaginaRelatorio(*r), report::FolhasPlanilha(*r)}) {
            for (const Coluna& c : colunas) {
                SCOPED_TRACE(c.cabecalho);
                const Desenho* cabecalho = nullptr;
                const Desenho* valor = nullptr;
                for (const Desenho& d : paginas.at(0).desenhos) {
                    // Keeps the first match, so the value comes from the first row printed.
                    if (!cabecalho && d.tipo == Desenho::Tipo::Texto && d.texto == c.cabecalho) cabecalho = &d;
                    if (!valor && d.tipo == Desenho::Tipo::Texto && d.item == c.campo) valor = &d;
                }
                if (!cabecalho || !valor) continue;   // a layout without that column
                ++conferidos;
                // Compares both edges of the boxes, not of the letters, so a heading with the
                // right start but another width fails too.
                EXPECT_NEAR(cabecalho->x, valor->x, 0.01);
                EXPECT_NEAR(cabecalho->x + cabecalho->largura, valor->x + valor->largura, 0.01);
            }
        }
    }
    // Eight is one layout's four columns, on paper and in the spreadsheet.
    EXPECT_GE(conferidos, 8);
}
