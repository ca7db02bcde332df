// The planning generator frame without a database: the value formats (under a process locale with a
// decimal comma), the table of the seven generators, the set-up and Descritor of every document (checked
// against the frame's schema, one golden file), the callbacks' order, and both failure variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "planning/FabricaGeradores.h"
#include "planning/GeradorPlanejamento.h"
#include "planning/ldo/MURAVE_LDO_INICIAL_2011_A.h"
#include "planning/xml/MURAVE_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "planning/xml/MURAVE_LOA_INICIAL_2011_A.h"
#include "planning/xml/MURAVE_PPA_ATUALIZADO_2011_A.h"
#include "platform/db/Decimal.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

// The schemas and the golden file are read from here. The last test can also write here, when it
// is told to refresh its golden file.
const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
// Carries no trailing slash: the frame test expects the namespace paths, such as
// /murave/xml/planejamento, to follow it directly.
constexpr const char* kBase = "http://tribunal.test";

// Passed by address to every generator here, so the creation date is the same on each run. Without
// it the golden comparison and the expected 2026-03-09 would depend on the day the tests run.
class RelogioFixo final : public os::IRelogio {
public:
    // sys_days has day precision, so this instant is midnight UTC of the date that Hoje returns,
    // and both methods agree on the day.
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 3 / 9}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 3 / 9; }
};

// A process whose C and C++ locales write a decimal comma.
class VirgulaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits: a plain stream under this facet
    // writes 1000000 as 1.000.000, which the cases below must not show.
    std::string do_grouping() const override { return "\3"; }
};
// Scope guard: building it swaps the global C++ locale and keeps the old one, and the destructor
// puts that back. The new locale owns the facet, so no delete is needed. A locale built from a
// bare facet has no name, so installing it leaves the C locale as it was; the test sets that one
// separately.
struct LocaleVirgula {
    std::locale anterior = std::locale::global(std::locale(std::locale::classic(), new VirgulaDecimal));
    ~LocaleVirgula() { std::locale::global(anterior); }
};

db::Decimal D(const char* texto) { return db::Decimal::Parse(texto); }

TEST(FormatosPlanejamento, ValorEDecimalComPontoQualquerQueSejaOLocale) {
    LocaleVirgula virgula;
    // setlocale returns null and changes nothing when the locale is not installed, so the test
    // still runs there, with just the C++ half of the comma in force.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed; the C++ locale above in any case
    struct Caso {
        const char* valor;
        const char* moeda;
        const char* decimal;
    };
    // Money has two places and rounds halves away from zero: 0.005 gives 0.01 and -0.005 gives
    // -0.01. A negative that rounds to nothing loses its sign, so -0.0049 gives 0.00. The decimal
    // format keeps up to six places (0.1234567 gives 0.123457) and drops trailing zeros along with
    // a bare point (10.000000 gives 10).
    const Caso casos[] = {
        {"0.005", "0.01", "0.005"},         {"-12.3", "-12.30", "-12.3"},   {"1000000", "1000000.00", "1000000"},
        {"1234567.5", "1234567.50", "1234567.5"}, {"0", "0.00", "0"},       {"0.1234567", "0.12", "0.123457"},
        {"3", "3.00", "3"},                 {"2.5", "2.50", "2.5"},         {"-0.0049", "0.00", "-0.0049"},
        {"10.000000", "10.00", "10"},       {"0.5", "0.50", "0.5"},         {"-0.005", "-0.01", "-0.005"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormataValorXML(D(c.valor)), c.moeda) << c.valor;
        EXPECT_EQ(FormataDecimalXML(D(c.valor)), c.decimal) << c.valor;
    }
    // Mismatches in the loop do not end the test, so this line still runs after them. It sets "C"
    // outright and does not bring back an earlier setting.
    std::setlocale(LC_NUMERIC, "C");
}

// The names of an element's children, in document order, with the text of those that hold one.
std::vector<std::string> Filhos(const qvor::xml::TXMLNode& no) {
    std::vector<std::string> r;
    // An element without text yields its bare name, which is how an empty Descritor or SumarioLDO
    // appears in the expected lists.
    for (const qvor::xml::TXMLNode& f : no.ChildElements()) r.push_back(f.NodeName() + (f.Text().empty() ? "" : "=" + f.Text()));
    return r;
}

// Two items after a sibling, then an insert at position 0 and one at position 2: positions count the items, so
// the first lands between the sibling and the first item and the second before the last item.
template <class Lista>
std::vector<std::string> InsercoesEntreItens(Lista lista, const qvor::xml::TXMLNode& dono) {
    // The list arrives by value, yet its items must show up under dono: the copy is a handle on
    // the same document, not a container of its own.
    lista.Add().SetText("a");
    lista.Add().SetText("b");
    // With a sibling S the children go from S, a, b to S, novo, a, b. If the position counted
    // every child, novo would land before S.
    lista.Insert(0).SetText("novo");
    // The items are now novo, a, b, so position 2 is b and the result is novo, a, meio, b.
    // Counting S as well would put meio before a.
    lista.Insert(2).SetText("meio");
    return Filhos(dono);
}

TEST(LigacoesPlanejamento, InsertContaAPosicaoEntreOsItens) {
    {
        qvor::xml::TXMLDocument doc;
        auto raiz = qvor::xml::GetDocBinding<bindings::MURAVE_CADASTRO_PLANEJAMENTO_2021_A::TXMLCadastroPlanejamento>(
            doc, "CadastroPlanejamento");
        // Called for its side effect: reading the child creates it, which gives the list a sibling
        // to stand after.
        raiz.Descritor();
        EXPECT_EQ(InsercoesEntreItens(raiz.LeisDecretos(), raiz),
                  (std::vector<std::string>{"Descritor", "LeisDecretos=novo", "LeisDecretos=a", "LeisDecretos=meio",
                                            "LeisDecretos=b"}));
    }
    {
        qvor::xml::TXMLDocument doc;
        auto raiz = qvor::xml::GetDocBinding<bindings::MURAVE_LDO_INICIAL_2011_A::TXMLLDOInicial_t>(doc, "LDOInicial");
        // Here the list hangs under the content element and not under the root, so that element is
        // the parent whose children are compared.
        auto conteudo = raiz.LDOConteudo();
        conteudo.SumarioLDO();
        EXPECT_EQ(InsercoesEntreItens(conteudo.Legislacao(), conteudo),
                  (std::vector<std::string>{"SumarioLDO", "Legislacao=novo", "Legislacao=a", "Legislacao=meio",
                                            "Legislacao=b"}));
    }
    {
        qvor::xml::TXMLDocument doc;
        auto raiz = qvor::xml::GetDocBinding<bindings::MURAVE_LOA_INICIAL_2011_A::TXMLLOAInicial_t>(doc, "LOAInicial");
        auto conteudo = raiz.LOAConteudo();
        conteudo.SumarioLOA();
        EXPECT_EQ(InsercoesEntreItens(conteudo.Legislacao(), conteudo),
                  (std::vector<std::string>{"SumarioLOA", "Legislacao=novo", "Legislacao=a", "Legislacao=meio",
                                            "Legislacao=b"}));
    }
}

// The planning register, initial LOA and updated PPA read an integer through the conversion that fails on an
// empty element or a text that is no number; a year in digits reads as that year.
template <class Raiz>
void ConfereInteiroEstrito(const char* raizNome) {
    qvor::xml::TXMLDocument doc;
    // The root binding is a temporary, while d goes on working on doc, which must therefore stay
    // alive for the whole function.
    auto d = qvor::xml::GetDocBinding<Raiz>(doc, raizNome).Descritor();
    // The round trip through the typed setter comes first, so that the failures below can be put
    // down to the text and not to a wrong element name.
    d.SetAnoExercicio(2026);
    EXPECT_EQ(d.AnoExercicio(), 2026) << raizNome;
    // 20X6 is there because a lenient parser would stop at the X and return 20; the strict one
    // must reject the whole text.
    for (const char* texto : {"", "ABCD", "20X6"}) {
        // Writing raw text goes round the typed setter and succeeds with bad content; the failure
        // belongs to the read on the next line.
        d.WriteText("gen:AnoExercicio", texto);
        EXPECT_THROW((void)d.AnoExercicio(), qvor::xml::ErroConversao) << raizNome << " [" << texto << "]";
    }
}

TEST(LigacoesPlanejamento, InteiroVazioOuSemNumeroFalhaNaConversao) {
    ConfereInteiroEstrito<bindings::MURAVE_CADASTRO_PLANEJAMENTO_2021_A::TXMLCadastroPlanejamento>("CadastroPlanejamento");
    ConfereInteiroEstrito<bindings::MURAVE_LOA_INICIAL_2011_A::TXMLLOAInicial_t>("LOAInicial");
    // Written out in full because qvor::xml and qvor::planning::xml both exist, and the using
    // directives above make a bare xml:: ambiguous.
    ConfereInteiroEstrito<qvor::planning::xml::MURAVE_PPA_ATUALIZADO_2011_A::TXMLPPAAtualizado_t>("PPAAtualizado");
}

TEST(TabelaGeradores, SeteGeradoresComSeusEsquemasEFalhas) {
    ASSERT_EQ(GeradoresPlanejamento().size(), 7u);
    EXPECT_EQ(EsquemaGerador(TTipoGerador::PPAInicial, 2027), "MURAVE_PPA_INICIAL_2027_A.XSD");
    // The schema's year need not be the year asked for: for 2027 the initial LOA stays on its 2026
    // schema, while the initial PPA has one for 2027.
    EXPECT_EQ(EsquemaGerador(TTipoGerador::LOAInicial, 2027), "MURAVE_LOA_INICIAL_2026_A.XSD");
    EXPECT_EQ(EsquemaGerador(TTipoGerador::Cadastro, 2026), "MURAVE_CADASTRO_PLANEJAMENTO_2026_A.XSD");
    EXPECT_EQ(EsquemaGerador(TTipoGerador::LDOAtualizada, 2026), "MURAVE_LDO_ATUALIZADA_2026_A.XSD");
    // Each prefix ends in a colon and a space because the exception's text is appended to it
    // directly, as the failure tests below check.
    EXPECT_STREQ(DescricaoGerador(TTipoGerador::PPAAtualizado).prefixoFalha, "Erro fatal: ");
    EXPECT_STREQ(DescricaoGerador(TTipoGerador::LDOAtualizada).prefixoFalha, "Erro LDO Atualizada: ");
    EXPECT_STREQ(DescricaoGerador(TTipoGerador::LOAAtualizada).prefixoFalha, "Erro LOA: ");
    int propagam = 0, antesDasSecoes = 0;
    for (const auto& d : GeradoresPlanejamento()) {
        // The comparison adds 1 when true. The total of four matches the three updated documents
        // that turn a failure into OnErro, leaving four of seven to propagate.
        propagam += d.falha == TFalhaGerador::Propaga;
        antesDasSecoes += d.fimEtapaAposPreparo;
    }
    EXPECT_EQ(propagam, 4);
    EXPECT_EQ(antesDasSecoes, 5);  // all but the PPA updated and the LOA updated
}

// What the callbacks received, one text per call.
struct Gravador {
    std::vector<std::string> chamadas;
    // The callbacks capture this, so the recorder must outlive the generator that holds them. In
    // the fixture it does: g is a member, while the generators are locals of the test body.
    TEventosPlanejamento Eventos() {
        TEventosPlanejamento e;
        e.OnInicioEtapa = [this](const std::string& t, int n) { chamadas.push_back("inicio " + t + " " + std::to_string(n)); };
        e.OnProgresso = [this](int p, const std::string& t, int s) {
            // An empty text leaves two spaces in a row, hence the expected "progresso 2  2".
            chamadas.push_back("progresso " + std::to_string(p) + " " + t + " " + std::to_string(s));
        };
        e.OnFimEtapa = [this] { chamadas.push_back("fim"); };
        e.OnErro = [this](const std::string& t, int s) { chamadas.push_back("erro " + t + " " + std::to_string(s)); };
        return e;
    }
};

// A test generator: the Descritor, then a section that may throw.
class GeradorTeste final : public TGeradorPlanejamentoBase {
public:
    GeradorTeste(TTipoGerador tipo, db::Connection& c, TEventosPlanejamento e, const os::IRelogio* relogio)
        : TGeradorPlanejamentoBase(tipo, c, 3, std::move(e), TOpcoesGerador{kBase, relogio}) {}
    bool falha = false;
    // With 0 the loop never runs, so the Lista element is not even requested.
    int itens = 0;         // items of a list under the root, before the failure
    bool adianta = false;  // each item handed to Adianta as it is added
    // Hands its sections to the base's Gera as a callable. Gera adds the preparation before them,
    // the closing callback after them and the handling of a failure, and returns the lines, or
    // null when the failure was reported through OnErro.
    const TLinhasXML* Gerar(int ano) {
        return Gera(ano, [&] {
            Descritor(Raiz().ChildNode("Descritor"), ano, 101, "3550");
            InicioEtapa("Seção", 2);
            Progresso(2, "", kEstadoPreenchendo);
            for (int i = 0; i < itens; ++i) {
                auto lista = Raiz().ChildNode("Lista");
                auto item = lista.AddChild("Item");
                // The item is handed over while still empty and filled afterwards. What is written
                // to it later must still reach the lines, so Adianta cannot turn this item into
                // text on the spot.
                if (adianta) Adianta(item);
                // Quotes, angle brackets, an ampersand, accented letters and, in Nome, a carriage
                // return make the early and the whole-document paths prove that they escape alike.
                item.SetAttribute("Tipo", i % 2 ? "INDIRETÁ" : "a \"b\" & <c>");
                item.WriteText("Nome", "Ação nº " + std::to_string(i) + " <&> \"ç\"\r");
                // Item 0 writes 0.50 and item 2999 writes 2999.50, so a lost, repeated or
                // misplaced item changes the lines.
                item.ChildNode("Valores").WriteText("Valor", FormataValorXML(db::Decimal::Parse(std::to_string(i) + ".5")));
                // Items 0, 3, 6 and so on also get an element without content, so that form is
                // compared too.
                if (i % 3 == 0) item.AddChild("Vazio");
            }
            // Thrown after the items but before FimEtapa, so the section never closes itself; a
            // "fim" recorded after this point comes from Gera.
            if (falha) throw std::runtime_error("conversão inválida");
            Raiz().ChildNode("Conteudo").WriteText("Valor", FormataValorXML(db::Decimal::Parse("12.3")));
            FimEtapa();
        });
    }
};

class MolduraPlanejamento : public ::testing::Test {
protected:
    db::Connection conexao;  // never opened: the test generator reads nothing
    RelogioFixo relogio;
    Gravador g;
};

TEST_F(MolduraPlanejamento, DocumentoComRaizNamespacesDescritorEEtapasEmOrdem) {
    GeradorTeste ger(TTipoGerador::LDOInicial, conexao, g.Eventos(), &relogio);
    const TLinhasXML* linhas = ger.Gerar(2026);
    ASSERT_NE(linhas, nullptr);
    std::string texto;
    for (const auto& l : *linhas) texto += l + "\n";
    EXPECT_NE(texto.find("<LDOInicial xmlns=\"http://tribunal.test/murave/xml/planejamento\" "
                         "xmlns:aux=\"http://tribunal.test/murave/xml/auxiliar\" "
                         "xmlns:gen=\"http://tribunal.test/murave/xml/generico\""),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("xsi:schemaLocation=\"http://tribunal.test/murave/xml/planejamento "
                         "../pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD\""),
              std::string::npos);
    EXPECT_NE(texto.find("<gen:DataCriacaoXML>2026-03-09</gen:DataCriacaoXML>"), std::string::npos);
    EXPECT_NE(texto.find("<Valor>12.30</Valor>"), std::string::npos);
    // The first "fim" closes the preparation, which this kind reports before its sections. Of the
    // two at the end, one is the section's own FimEtapa and the other is Gera's closing call.
    const std::vector<std::string> esperado = {"fim",          "inicio Descritor 1", "fim", "inicio Seção 2",
                                               "progresso 2  2", "fim",              "fim"};
    EXPECT_EQ(g.chamadas, esperado);
}

TEST_F(MolduraPlanejamento, CallbacksVaziosDaoOMesmoDocumento) {
    GeradorTeste com(TTipoGerador::PPAAtualizado, conexao, g.Eventos(), &relogio);
    // No callback is set here, so the frame must get through every stage without calling one, and
    // the document must not depend on them.
    GeradorTeste sem(TTipoGerador::PPAAtualizado, conexao, TEventosPlanejamento{}, &relogio);
    const auto* a = com.Gerar(2026);
    const auto* b = sem.Gerar(2026);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(g.chamadas.front(), "inicio Descritor 1");  // the PPA updated fires no OnFimEtapa before its sections
}

// A list whose items are taken as lines while it is built gives the lines of the whole document, on every
// run of the generator; a failure after such items still ends the run as the document's kind says.
TEST_F(MolduraPlanejamento, ItensAdiantadosDaoAsLinhasDoDocumentoInteiro) {
    // One kind that lets the exception through and one that reports it, so both branches below are
    // exercised.
    for (const TTipoGerador tipo : {TTipoGerador::PPAInicial, TTipoGerador::PPAAtualizado}) {
        for (const int itens : {0, 1, 2, 7, 3000}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(tipo)) + " / " + std::to_string(itens));
            GeradorTeste inteiro(tipo, conexao, {}, &relogio);
            inteiro.itens = itens;
            const auto* esperado = inteiro.Gerar(2026);
            ASSERT_NE(esperado, nullptr);
            // Guards against two documents that are equal just because the items are missing from
            // both. rfind with position 0 tests for a prefix, and the four spaces are the
            // indentation of an item two levels below the root.
            EXPECT_EQ(std::count_if(esperado->begin(), esperado->end(),
                                    [](const std::string& l) { return l.rfind("    <Item Tipo=", 0) == 0; }),
                      itens);
            GeradorTeste adiantado(tipo, conexao, g.Eventos(), &relogio);
            adiantado.itens = itens;
            adiantado.adianta = true;
            // The second run uses the same object, so items taken during the first must not be
            // left over in the next document.
            for (int vez = 0; vez < 2; ++vez) {
                const auto* linhas = adiantado.Gerar(2026);
                ASSERT_NE(linhas, nullptr);
                EXPECT_EQ(*linhas, *esperado);
            }
            // Drops the records of the successful runs, so that back() below speaks for the
            // failing one.
            g.chamadas.clear();
            adiantado.falha = true;
            if (DescricaoGerador(tipo).falha == TFalhaGerador::Propaga) {
                EXPECT_THROW(adiantado.Gerar(2026), std::runtime_error);
                ASSERT_FALSE(g.chamadas.empty());
                EXPECT_EQ(g.chamadas.back(), "fim");
            } else {
                EXPECT_EQ(adiantado.Gerar(2026), nullptr);
                ASSERT_FALSE(g.chamadas.empty());
                EXPECT_EQ(g.chamadas.back(), "erro Erro fatal: conversão inválida 0");
            }
            adiantado.falha = false;
            // The failed run had already handed over its items; this one must start clean and give
            // the full document again. The expected lines are still those of inteiro, which is not
            // run a second time.
            const auto* depois = adiantado.Gerar(2026);
            ASSERT_NE(depois, nullptr);
            EXPECT_EQ(*depois, *esperado);
        }
    }
}

TEST_F(MolduraPlanejamento, ExcecaoNumDocumentoInicialDisparaFimEtapaEChegaAoChamador) {
    GeradorTeste ger(TTipoGerador::PPAInicial, conexao, g.Eventos(), &relogio);
    ger.falha = true;
    EXPECT_THROW(ger.Gerar(2026), std::runtime_error);
    ASSERT_FALSE(g.chamadas.empty());
    EXPECT_EQ(g.chamadas.back(), "fim");
    // Nothing stands between the last progress call and the closing "fim", which shows that the
    // section's FimEtapa was skipped and Gera fired the callback before the exception left.
    EXPECT_EQ(g.chamadas[g.chamadas.size() - 2], "progresso 2  2");
}

TEST_F(MolduraPlanejamento, ExcecaoNumDocumentoAtualizadoViraUmErroENenhumResultado) {
    for (auto [tipo, prefixo] : {std::pair{TTipoGerador::PPAAtualizado, "Erro fatal: "},
                                 std::pair{TTipoGerador::LDOAtualizada, "Erro LDO Atualizada: "},
                                 std::pair{TTipoGerador::LOAAtualizada, "Erro LOA: "}}) {
        g.chamadas.clear();
        GeradorTeste ger(tipo, conexao, g.Eventos(), &relogio);
        ger.falha = true;
        EXPECT_EQ(ger.Gerar(2026), nullptr);
        ASSERT_FALSE(g.chamadas.empty());
        // The message is the kind's prefix, then the exception's what(), then the status number 0.
        // Starting from a std::string lets the prefix, a char pointer, be joined with +.
        EXPECT_EQ(g.chamadas.back(), std::string("erro ") + prefixo + "conversão inválida 0");
        int erros = 0;
        for (const auto& c : g.chamadas) erros += c.rfind("erro ", 0) == 0;
        // OnErro must fire once per failure, and not once for each level the exception passes
        // through.
        EXPECT_EQ(erros, 1);
    }
}

// Every stand-in's document through the shared saver: valid against the frame's schema; the LOA initial
// one byte for byte as its golden file.
TEST_F(MolduraPlanejamento, ProvisoriosValidosContraOEsquemaEArquivoDeReferencia) {
    // Shared with the factory, whose generators record the arguments of each call in it for the
    // checks further down.
    auto registro = std::make_shared<TRegistroChamadas>();
    auto f = FabricaProvisoria(TOpcoesGerador{kBase, &relogio}, registro);
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas", "pecasplanejamento/MOLDURA_PLANEJAMENTO.XSD");
    // The process id keeps test processes running at the same time from writing into each other's
    // folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("qvor-planejamento-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    auto salva = [&](const TLinhasXML* linhas, const std::string& nome) {
        EXPECT_NE(linhas, nullptr);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / nome, "", o);
        // Validation reads the file back from disk, so it covers what the saver wrote as well as
        // the generated lines. Each finding becomes a separate failure that does not stop the
        // test.
        auto achados = esquema.ValidarArquivo(pasta / nome);
        for (const auto& a : achados) ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
    };
    // Generating and saving share one full expression, so a temporary generator stays alive until
    // salva has finished with its lines.
    salva(f.Cadastro(conexao, 0, {})->GerarArquivo(2026, 101, "3550", TTipoGeracaoCadastro::tgQuadrimestral, 2), "cad.xml");
    salva(f.PPAInicial(conexao, 0, {})->GerarArquivo(2026, 101, "3550"), "ppa.xml");
    salva(f.PPAAtualizado(conexao, 0, {})->GerarArquivo(2026, "08", 101, "3550"), "ppaat.xml");
    salva(f.LDOInicial(conexao, 0, {})->GerarArquivo(2026, 101, "3550"), "ldo.xml");
    salva(f.LDOAtualizada(conexao, 0, {})->GerarArquivo(2026, "12", 101, "3550"), "ldoat.xml");
    salva(f.LOAInicial(conexao, 0, {})->GerarArquivo(2027, 101, "3550"), "loa.xml");
    salva(f.LOAAtualizada(conexao, 0, {})->GerarArquivo(2026, "04", 101, "3550"), "loaat.xml");
    // Fatal on a mismatch, because the indexes below rely on it. Records follow call order: 0 is
    // the register and 2 the updated PPA.
    ASSERT_EQ(registro->size(), 7u);
    EXPECT_EQ((*registro)[0].tipoCadastro, TTipoGeracaoCadastro::tgQuadrimestral);
    EXPECT_EQ((*registro)[0].quadrimestre, 2);
    EXPECT_EQ((*registro)[2].mesReferencia, "08");
    auto le = [](const std::filesystem::path& p) {
        // Binary mode keeps line endings untranslated, which a byte for byte comparison needs.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Named after the year generated, 2027, although the table test gives that document the 2026
    // schema.
    const auto referencia = kFixtures / "golden" / "MURAVE_LOA_INICIAL_2027_A.XML";
    // Setting the variable, even to an empty value, replaces the golden file before it is read, so
    // in such a run the comparison matches what was just written.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) std::filesystem::copy_file(pasta / "loa.xml", referencia,
                                                                        std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(le(pasta / "loa.xml"), le(referencia));
    std::filesystem::remove_all(pasta);
}

}  // namespace
