// The generic type picker: its lists, search tags and filter, the legal-basis list per state, the MS
// confirmation rule, and the database reads (supplier type, supplier numbers, history), on screen offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/CaminhosTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "pension/UPesqTipoTodos.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/AnalyticsGravado.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

namespace {

using namespace qvor;
using pension::TContextoPesqTipo;
using pension::TDadosPesqTipoTodos;
using pension::TFrmPesqTipoTodos;

// Registration happens while globals are initialised, so the environment is known before the first
// test runs. The framework takes ownership of the object, which is why nothing here deletes it.
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new testes::AmbienteQt("test_pension"));

// Builds a context by hand instead of from the main data module. Without a connection the lists
// come from what the program carries itself; the database tests pass one in. The filter function
// adds no condition to a query, whatever arguments it gets.
TContextoPesqTipo Contexto(const std::string& uf, const std::string& ano, db::Connection* c = nullptr) {
    TContextoPesqTipo r;
    r.Estado = uf;
    r.Exercicio = ano;
    r.Conexao = c;
    r.FiltraDB = [](std::string_view, std::string_view) { return std::string(); };
    return r;
}

// Reads one column through the dataset cursor, so an active filter limits what is returned. A null
// or absent field becomes an empty string, keeping one entry per visible row; a closed dataset
// gives an empty vector. The cursor is left at the end, so callers must reposition before reading
// a current row.
std::vector<std::string> Coluna(db::Dataset& ds, const char* campo) {
    std::vector<std::string> r;
    if (!ds.IsOpen()) return r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        db::Field* f = ds.FindField(campo);
        r.push_back(f && !f->IsNull() ? f->AsString() : std::string());
    }
    return r;
}

// Uses a new data object per call, so no filter or selection carries over between expectations.
// The caller's name and parameters are set before Preparar because they decide which list is
// built.
std::vector<std::string> Lista(const std::string& uf, const std::string& ano, const std::string& formVindo,
                               const char* campo = "Codigo", const std::string& p1 = {}, const std::string& p2 = {}) {
    TDadosPesqTipoTodos d(Contexto(uf, ano));
    d.FormVindo = formVindo;
    d.Param1 = p1;
    d.Param2 = p2;
    d.Preparar();
    return Coluna(d.CdsTipo, campo);
}

TEST(PesqTipoTodos, ListaDeFundosNaJanelaConfirmaEmQualquerEstado) {
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temp(apresentador);
    testes::AnalyticsGravado vistas;  // every showing reports a page view
    for (const auto& [uf, ano] : std::vector<std::pair<std::string, std::string>>{
             {"MS", "2024"}, {"MS", "2020"}, {"SP", "2026"}, {"RS", "2023"}}) {
        TFrmPesqTipoTodos frm(Contexto(uf, ano));
        // Set before show(), because this test never calls Preparar itself: the title and rows are
        // there once the window has been shown and its events have run.
        frm.Dados().FormVindo = "FrmFundoInvestTipoNovo";
        frm.OcultarDetalhe(true);
        frm.show();
        QApplication::processEvents();
        EXPECT_EQ(frm.PnTitulo->text().toStdString(), "  Enquadramento de Fundos de Investimento");
        ASSERT_EQ(frm.gridpesquisa->model()->rowCount(), 25);
        EXPECT_EQ(frm.gridpesquisa->model()->index(0, 0).data().toString().toStdString(), "101");
        // Grid rows count from zero, so 24 is the last of the 25. Row 19 holds "122" while the
        // last holds "121": the list has its own order, and sorting it by code would break these
        // checks.
        EXPECT_EQ(frm.gridpesquisa->model()->index(24, 0).data().toString().toStdString(), "121");
        EXPECT_EQ(frm.gridpesquisa->model()->index(19, 0).data().toString().toStdString(), "122");
        // One picture is enough, so only the first state and year save it. It goes to the current
        // directory under a fixed name, and each run overwrites the previous one.
        if (uf == "MS" && ano == "2024") {
            const QPixmap foto = frm.grab();
            const auto arquivo = std::filesystem::current_path() / "PesqTipoTodos_Fundos.png";
            EXPECT_TRUE(foto.save(QString::fromStdString(arquivo.string())));
        }
        // Nothing has moved the selection, so confirming accepts the first row, "101".
        frm.BtnOkClick();
        EXPECT_EQ(frm.result(), QDialog::Accepted) << uf << ano;
        EXPECT_EQ(frm.Dados().CdsTipo.FieldByName("Codigo").AsString(), "101");
    }
    // No message may appear in any round, the two MS ones included. The page views number four
    // because the loop shows four windows.
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    EXPECT_EQ(vistas.paginas, std::vector<std::string>(4, "TFrmPesqTipoTodos"));
}

TEST(PesqTipoTodos, NomesDosChamadoresEListasReinf) {
    // The caller's name is compared with its case: the lower-case spelling finds no list, while
    // the proper one gives 31 rows.
    EXPECT_TRUE(Lista("PR", "2024", "frmnotas_f6").empty());
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F6").size(), 31u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F6").back(), "100000031");
    // Extra text after "FrmNotas_F7" still selects that list, so callers may append a suffix.
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7_Qualquer").size(), 7u);
    // Param2 carries the supplier's type. "01" keeps 2 rows and "02" keeps 5, together the 7 of
    // the full list, and another value such as "03" does not narrow it.
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", "01"), (std::vector<std::string>{"3", "6"}));
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", "02").size(), 5u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", "03").size(), 7u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "15", "").size(), 7u);  // no connection: all kinds
    // Here Param2 makes the difference: with "X" the choices are "1" and "2", and with an empty
    // value only "0". The service code in Param1 is the same in both calls, once with blanks
    // around it.
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_R2010_F7", "Codigo", " 100000003 ", "X"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_R2010_F7", "Codigo", "100000003", ""), (std::vector<std::string>{"0"}));
    // The codes of this list are percentage texts with a decimal comma, not numbers. Entry 1 is
    // "3,0 %", which is why the description at index 1 below speaks of a 3% retention.
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_R2010_F9"), (std::vector<std::string>{"4,0 %", "3,0 %", "2,0 %", "0,0 %"}));
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_R2010_F9", "Descr")[1],
              "Serviço prestado por segurado com concessão de aposentadoria especial após 20 anos contribuição e "
              "retenção adicional de 3%");
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F2_PB2027").size(), 15u);
    // The fifth row has code "15", so a row's position must not be taken for its code.
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F2_PB2027")[4], "15");
    // The year matters as well as the state: RO has 6 rows for 2023 but 41 for 2022.
    EXPECT_EQ(Lista("RO", "2023", "FrmNotas_F2").size(), 6u);
    EXPECT_EQ(Lista("RO", "2022", "FrmNotas_F2").size(), 41u);
    // GO and SP share "1" to "4" and "99"; GO adds "5", "6" and "9", SP adds "7" and "8".
    EXPECT_EQ(Lista("GO", "2024", "FrmLiqDocs_F2"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "9", "99"}));
    EXPECT_EQ(Lista("SP", "2024", "FrmLiqDocs_F2"), (std::vector<std::string>{"1", "2", "3", "4", "7", "8", "99"}));
    EXPECT_EQ(Lista("PI", "2024", "FrmNotas_F2").size(), 25u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F3").size(), 12u);
    EXPECT_EQ(Lista("PR", "2024", "FrmConvenios_Mov").size(), 4u);
    EXPECT_TRUE(Lista("PR", "2024", "Desconhecido").empty());
    TDadosPesqTipoTodos d(Contexto("PR", "2024"));
    d.FormVindo = "Desconhecido";
    // An unknown caller is not an error: it gets an empty list and this general title.
    EXPECT_EQ(d.Preparar().Titulo, "  Tipos");
}

TEST(PesqTipoTodos, FiltroPorTermosNasEtiquetas) {
    TDadosPesqTipoTodos d(Contexto("PR", "2024"));
    d.FormVindo = "FrmNotas_F6";
    d.Preparar();
    // Case, accented capitals included, and surplus blanks in the typed text do not matter.
    d.AplicarFiltro("   OPERAÇÃO    de  transporte ");
    EXPECT_EQ(Coluna(d.CdsTipo, "Codigo"), (std::vector<std::string>{"100000023", "100000024"}));
    // Matching one term is not enough: row 100000023 was found through "transporte" above but
    // drops out here, leaving only 100000024.
    d.AplicarFiltro("transporte passageiros");
    EXPECT_EQ(Coluna(d.CdsTipo, "Codigo"), (std::vector<std::string>{"100000024"}));
    // The code is part of the tags, so typing it finds its row.
    d.AplicarFiltro("100000003");
    EXPECT_EQ(Coluna(d.CdsTipo, "Descr"), (std::vector<std::string>{"Construção civil"}));
    d.AplicarFiltro("*");
    EXPECT_EQ(Coluna(d.CdsTipo, "Codigo").size(), 31u);
    // The apostrophe must pass through as text and not end a quoted value inside the filter. No
    // row contains this term, so the list is empty and no error is raised.
    d.AplicarFiltro("d'água");
    EXPECT_TRUE(Coluna(d.CdsTipo, "Codigo").empty());
    d.AplicarFiltro("");
    EXPECT_EQ(Coluna(d.CdsTipo, "Codigo").size(), 31u);

    // The lists without a caller's tags still get them; "%" and quotes are ordinary characters.
    TDadosPesqTipoTodos f(Contexto("PR", "2024"));
    f.FormVindo = "FrmFundoInvestTipoNovo";
    f.Preparar();
    f.AplicarFiltro("100%");
    EXPECT_EQ(Coluna(f.CdsTipo, "Codigo"), (std::vector<std::string>{"102", "103"}));
    f.AplicarFiltro("imóveis");
    EXPECT_EQ(Coluna(f.CdsTipo, "Codigo"), (std::vector<std::string>{"124", "125"}));
    f.AplicarFiltro("\"c\"");
    EXPECT_EQ(Coluna(f.CdsTipo, "Codigo"), (std::vector<std::string>{"103", "114"}));
    // Coluna left the cursor at the end. The last filter is still active, so First lands on row
    // 103, the first match, and not on the first row of the list.
    f.CdsTipo.First();
    EXPECT_EQ(f.CdsTipo.FieldByName("TagsPesquisa").AsString(),
              " renda fixa: etf 100% títulos públicos - art 7º, i, \"c\"  103 ");
}

struct LinhaBase {
    std::string codigo, descr, fonte, modalidade;
};

// Like Lista, but for the legal bases, returning four columns per row. An empty filter text skips
// AplicarFiltro altogether, so a test can compare the rows as Preparar leaves them with those
// after "*".
std::vector<LinhaBase> Bases(const std::string& uf, const std::string& ano, const std::string& tipo,
                             const std::string& filtro = {}) {
    TDadosPesqTipoTodos d(Contexto(uf, ano));
    d.FormVindo = "frmContrato";
    d.FundamentoLegal = tipo;
    d.Preparar();
    if (!filtro.empty()) d.AplicarFiltro(filtro);
    std::vector<LinhaBase> r;
    for (d.CdsTipo.First(); !d.CdsTipo.Eof(); d.CdsTipo.Next())
        r.push_back({d.CdsTipo.FieldByName("Codigo").AsString(), d.CdsTipo.FieldByName("Descr").AsString(),
                     d.CdsTipo.FieldByName("Fonte").AsString(), d.CdsTipo.FieldByName("Modalidade").AsString()});
    return r;
}

TEST(PesqTipoTodos, BasesLegaisPorEstado) {
    const auto mt = Bases("MT", "2024", "Dispensa");
    ASSERT_EQ(mt.size(), 86u);
    int tce = 0;
    for (const auto& l : mt) {
        // In MT the source follows the code: a row with a court code comes from the court, and one
        // without comes from the program's own list. The count after the loop makes sure court
        // rows are really present.
        EXPECT_EQ(l.fonte, l.codigo.empty() ? "QVOR" : "TCE") << l.descr;
        tce += l.fonte == "TCE" ? 1 : 0;
    }
    EXPECT_GT(tce, 0);
    for (const auto& l : Bases("PR", "2024", "Dispensa")) EXPECT_EQ(l.fonte, "QVOR") << l.descr;

    const auto sp = Bases("SP", "2024", "Inexigibilidade");
    ASSERT_EQ(sp.size(), 205u);
    for (const auto& l : sp) EXPECT_EQ(l.fonte, "MURAVE");

    const auto rs = Bases("RS", "2024", "Dispensa");
    const auto rsTodos = Bases("RS", "2024", "Dispensa", "*");
    // Rows without a code must be hidden both on opening and after "*", which clears the search
    // but not this rule.
    EXPECT_EQ(rs.size(), rsTodos.size());
    for (const auto& l : rsTodos) EXPECT_FALSE(l.codigo.empty()) << l.descr;  // 47 has no RS code: hidden
    EXPECT_EQ(rsTodos.size(), 99u);  // the 100 RS waivers but 47

    TDadosPesqTipoTodos d(Contexto("GO", "2024"));
    d.FormVindo = "FrmInciso";
    // A leading blank, capitals and further words do not stop the kind from being recognised; the
    // title shows just "Dispensa".
    d.FundamentoLegal = " DISPENSA de licitação";
    const auto lista = d.Preparar();
    EXPECT_EQ(lista.Titulo, "  Tipos de Fundamentos de Compra Direta - Dispensa");
    EXPECT_TRUE(lista.AbrirDetalhe);
    // Codes are text, so the value searched for is built as a string.
    d.CdsTipo.Locate("Codigo", db::Value(std::string("5")));
    EXPECT_EQ(d.CdsTipo.FieldByName("Descr").AsString(), "Art. 24, inciso I");
    EXPECT_EQ(d.CdsTipo.FieldByName("Modalidade").AsString(), "Dispensa");
    EXPECT_EQ(d.CdsTipo.FieldByName("Detalhado").AsString(),
              "Lei 8.666/93\r\nArt. 24, inciso I (Dispensa):\r\n\r\npara obras e serviços de engenharia de valor até "
              "10% (dez por cento) do limite previsto na alínea\r\n\r\n______________________________\r\nNota(s):\r\n"
              "Redação dada pela Lei nº 9.648, de 1998");
    TDadosPesqTipoTodos outro(Contexto("PR", "2024"));
    outro.FormVindo = "frmCadLic";
    outro.FundamentoLegal = "Convênio";
    // A kind that is neither waiver nor impossibility appears in the title as given.
    EXPECT_EQ(outro.Preparar().Titulo, "  Tipos de Fundamentos de Compra Direta - Convênio");
}

// The rows' detail and tags: the court's bases of an SP entity show their article, modalities and description;
// the source and the modality are search terms of every row.
TEST(PesqTipoTodos, DetalheEEtiquetasDasBasesLegais) {
    TDadosPesqTipoTodos sp(Contexto("SP", "2024"));
    sp.FormVindo = "frmContrato";
    sp.FundamentoLegal = "Dispensa";
    sp.Preparar();
    EXPECT_EQ(sp.CdsTipo.FieldByName("Codigo").AsString(), "1");
    const std::string artigo = "Lei 14.133/2021, Art. 28, I";
    const std::string modalidades = "Pregão - Eletrônico, Pregão - Presencial";
    const std::string descricao =
        "pregão: modalidade de licitação obrigatória para aquisição de bens e serviços comuns";
    EXPECT_EQ(sp.CdsTipo.FieldByName("Descr").AsString(), artigo);
    EXPECT_EQ(sp.CdsTipo.FieldByName("Modalidade").AsString(), modalidades);
    const std::string detalhe = artigo + "\r\nModalidades Permitidas: " + modalidades + ".\r\n\r\nDescrição: " + descricao;
    EXPECT_EQ(sp.CdsTipo.FieldByName("Detalhado").AsString(), detalhe);
    // The tags join description, detail, code, modality and source in lower case, with a blank on
    // each side of every part; hence the double blanks between them. The line breaks of the detail
    // are kept.
    EXPECT_EQ(sp.CdsTipo.FieldByName("TagsPesquisa").AsString(),
              " lei 14.133/2021, art. 28, i  lei 14.133/2021, art. 28, i\r\nmodalidades permitidas: pregão - "
              "eletrônico, pregão - presencial.\r\n\r\ndescrição: " + descricao +
                  "  1  pregão - eletrônico, pregão - presencial  murave ");
    struct Caso {
        std::string uf, filtro, fonte;
    };
    for (const Caso& c : std::vector<Caso>{{"MT", "tce", "TCE"}, {"MT", "qvor", "QVOR"}, {"SP", "murave", "MURAVE"}}) {
        const auto todas = Bases(c.uf, "2024", "Dispensa");
        // The expected number is counted from the unfiltered rows. Comparing both the count and
        // each row's source catches missing rows as well as rows of another source.
        std::size_t esperadas = 0;
        for (const auto& l : todas) esperadas += l.fonte == c.fonte ? 1 : 0;
        const auto achadas = Bases(c.uf, "2024", "Dispensa", c.filtro);
        EXPECT_EQ(achadas.size(), esperadas) << c.uf << " " << c.filtro;
        for (const auto& l : achadas) EXPECT_EQ(l.fonte, c.fonte) << l.descr;
    }
}

TEST(PesqTipoTodos, IncisoPreSelecionaPeloCodigoExato) {
    TDadosPesqTipoTodos go(Contexto("GO", "2024"));
    go.FormVindo = "Frmempenho";
    go.FundamentoLegal = "Dispensa";
    go.Inciso = "5";
    go.Preparar();
    // Preparar looks up the given Inciso, stores the match for opening and moves the cursor to its
    // row.
    EXPECT_EQ(go.CodigoLocateAbertura, "5");
    EXPECT_EQ(go.CdsTipo.FieldByName("Codigo").AsString(), "5");

    TDadosPesqTipoTodos ms(Contexto("MS", "2022"));  // MS has "05", not "5"
    ms.FormVindo = "Frmempenho";
    ms.FundamentoLegal = "Dispensa";
    ms.Inciso = "5";
    ms.Preparar();
    // "5" and "05" are different codes here, so nothing is preselected and the cursor stays on
    // record 1.
    EXPECT_EQ(ms.CodigoLocateAbertura, "");
    EXPECT_EQ(ms.CdsTipo.RecNo(), 1);

    TDadosPesqTipoTodos texto(Contexto("GO", "2024"));
    texto.FormVindo = "Frmempenho";
    texto.FundamentoLegal = "Dispensa";
    // Inciso may also be the article's text. Outer blanks and case are ignored, and the value
    // stored is the row's own spelling, not the typed one.
    texto.Inciso = "  art. 24, INCISO II ";
    texto.Preparar();
    EXPECT_EQ(texto.CodigoLocateAbertura, "Art. 24, inciso II");
    EXPECT_EQ(texto.CdsTipo.FieldByName("Codigo").AsString(), "6");
}

TEST(PesqTipoTodos, EntidadeDeMSNaoConfirmaBaseSemCodigo) {
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temp(apresentador);
    TFrmPesqTipoTodos frm(Contexto("MS", "2024"));
    frm.Dados().FormVindo = "frmContrato";
    frm.Dados().FundamentoLegal = "DISPENSA";
    // The opening position can be given by description, the only way to reach this row, since its
    // code is empty.
    frm.Dados().CodigoLocateAbertura = "Art. 86, § 2º, Lei 14.133/2021";
    frm.show();
    QApplication::processEvents();
    ASSERT_EQ(frm.Dados().CdsTipo.FieldByName("Descr").AsString(), "Art. 86, § 2º, Lei 14.133/2021");
    ASSERT_EQ(frm.Dados().CdsTipo.FieldByName("Codigo").AsString(), "");
    frm.BtnOkClick();
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const std::string texto = apresentador.Ultimo().texto;
    // The first line of the message, up to the carriage return, is its heading. The refusal must
    // leave the window open and the result not accepted.
    EXPECT_EQ(texto.substr(0, texto.find('\r')), "ATENÇÃO");
    EXPECT_NE(texto.find("- artigo/inciso sem código oficial no layout SICOM."), std::string::npos);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_NE(frm.result(), QDialog::Accepted);

    // A row with a code confirms.
    frm.Dados().CdsTipo.Locate("Codigo", db::Value(std::string("41")));
    frm.BtnOkClick();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(frm.Dados().FundamentoLegal, "");  // cleared on closing
}

// The supplier's type and the legal-basis kind are taken as the caller gives them: a kind with a blank
// before it is not a waiver or impossibility kind, and a type with blanks is neither "01" nor "02".
TEST(PesqTipoTodos, TipoEFundamentoComoOChamadorOsDa) {
    struct Caso {
        const char* fundamento;
        bool confirma;
    };
    for (const Caso& c : std::vector<Caso>{{"DISPENSA", false}, {"inexigibilidade ", false}, {" DISPENSA", true},
                                           {"Convênio", true}}) {
        TDadosPesqTipoTodos ms(Contexto("MS", "2024"));
        ms.FormVindo = "frmContrato";
        ms.FundamentoLegal = "DISPENSA";
        ms.CodigoLocateAbertura = "Art. 86, § 2º, Lei 14.133/2021";
        ms.Preparar();
        ASSERT_EQ(ms.CdsTipo.FieldByName("Codigo").AsString(), "");
        // The list is prepared with a recognised kind so that the same row without a code is
        // current in every case. Only then is the kind changed, because PodeConfirmar reads it
        // when called.
        ms.FundamentoLegal = c.fundamento;
        std::string aviso;
        EXPECT_EQ(ms.PodeConfirmar(aviso), c.confirma) << c.fundamento;
        // The warning is filled exactly when confirmation is refused.
        EXPECT_EQ(aviso.empty(), c.confirma) << c.fundamento;
    }
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", " 01").size(), 7u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", "02 ").size(), 7u);
    EXPECT_EQ(Lista("PR", "2024", "FrmNotas_F7", "Codigo", "", "  ").size(), 7u);
}

TEST(PesqTipoTodos, VerificacaoDeIncisoDoTribunal) {
    // Unlike the preselection above, this check ignores leading zeros: "005" matches GO's "5", and
    // "5" matches the "05" of MS. The code must also belong to the given kind, as MT's "104"
    // shows: valid for a waiver, not for an impossibility.
    EXPECT_TRUE(TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(Contexto("GO", "2024"), "005", " Dispensa"));
    EXPECT_FALSE(TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(Contexto("GO", "2024"), "999", "Dispensa"));
    EXPECT_TRUE(TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(Contexto("MS", "2022"), "5", "dispensa"));
    EXPECT_FALSE(TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(Contexto("MT", "2024"), "104", "inexig"));
    EXPECT_TRUE(TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(Contexto("MT", "2024"), "104", "dispensa"));
}

TEST(PesqTipoTodos, LeiturasDoBancoDeDados) {
    qvor::test::TestInstallation inst;
    db::Connection& c = inst.Fiscal();
    {
        // The rows are committed and the transaction ends with this block, before the pickers read
        // them.
        db::Transaction tr(c);
        tr.Start();
        auto exec = [&](const std::string& sql) {
            db::Query q(&c);
            q.SetTransaction(&tr);
            q.SetSQL(sql);
            q.ExecSQL();
        };
        // Supplier 15 has the same number as the first history row, once with punctuation and once
        // without, under different names. Supplier 16 has a number too short to be listed.
        exec("INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (15, '01', '12.345.678/0001-95', 'ACME')");
        exec("INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME) VALUES (16, '02', '123', 'CURTO')");
        exec("INSERT INTO NOTA_IR_AMPLO (CPF_CNPJ, NOME) VALUES ('12345678000195', 'ACME LTDA')");
        exec("INSERT INTO NOTA_IR_AMPLO (CPF_CNPJ, NOME) VALUES ('123.456.789-09', 'Ana d''Ávila')");
        tr.Commit();
    }
    TDadosPesqTipoTodos rural(Contexto("PR", "2024", &c));
    rural.FormVindo = "FrmNotas_F7";
    rural.Param1 = "15";
    rural.Preparar();
    // The type is now read from the database: supplier 15 is "01", which leaves the same two rows
    // as passing "01" in Param2.
    EXPECT_EQ(Coluna(rural.CdsTipo, "Codigo"), (std::vector<std::string>{"3", "6"}));
    rural.Param1 = "não é número";  // the read fails and is ignored
    rural.Preparar();
    EXPECT_EQ(Coluna(rural.CdsTipo, "Codigo").size(), 7u);

    TDadosPesqTipoTodos forn(Contexto("PR", "2024", &c));
    forn.FormVindo = "FrmDetServicosIRAmplo_F2";
    const auto lista = forn.Preparar();
    EXPECT_TRUE(lista.UsaConsultaFornecedores);
    EXPECT_EQ(lista.CaptionJanela, "  Detalhamento IR Amplo Intermediação");
    // For this caller the grid shows the supplier query, so rows are read through DataSetGrade and
    // not CdsTipo.
    db::Dataset& ds = forn.DataSetGrade();
    ASSERT_TRUE(ds.IsOpen());
    // Numbers are matched by their digits, so the supplier and its history row become one entry
    // with both names joined and both sources shown. The tags keep the number in both forms, so
    // either can be typed.
    EXPECT_EQ(Coluna(ds, "CODIGO"), (std::vector<std::string>{"12.345.678/0001-95", "123.456.789-09"}));
    ds.First();
    EXPECT_EQ(ds.FieldByName("DESCR").AsString(), "ACME \"ou\" ACME LTDA");
    EXPECT_EQ(ds.FieldByName("FONTE").AsString(), "Fornecedor/Histórico");
    EXPECT_EQ(ds.FieldByName("TAGSPESQUISA").AsString(),
              " 12.345.678/0001-95 12345678000195 acme \"ou\" acme ltda fornecedor/histórico ");
    forn.AplicarFiltro("ávila");
    EXPECT_EQ(Coluna(ds, "CODIGO"), (std::vector<std::string>{"123.456.789-09"}));

    // History rows come only from an accepted source; a value already in the list is not repeated.
    TDadosPesqTipoTodos hist(Contexto("PR", "2024", &c));
    hist.FormVindo = "FrmFundoInvestTipoNovo";
    hist.Preparar();
    hist.HistoricoTabela = "nota_ir_amplo";
    hist.HistoricoCampo = "NOME";
    // The table and field are not among the permitted sources, so the list stays at 25 rows.
    hist.PreencherHistorico(pension::HistoricosPermitidos());
    EXPECT_EQ(hist.CdsTipo.RecordCount(), 25);
    // The table name was given in lower case and still matches this entry. The two names in the
    // history raise the count from 25 to 27, and repeating the call adds none.
    hist.PreencherHistorico({{"NOTA_IR_AMPLO", "NOME", ""}});
    EXPECT_EQ(hist.CdsTipo.RecordCount(), 27);
    hist.CdsTipo.Last();
    EXPECT_EQ(hist.CdsTipo.FieldByName("Fonte").AsString(), "Histórico");
    EXPECT_EQ(hist.CdsTipo.FieldByName("Codigo").AsString(), "");
    hist.PreencherHistorico({{"NOTA_IR_AMPLO", "NOME", ""}});
    EXPECT_EQ(hist.CdsTipo.RecordCount(), 27);
    hist.CriterioSQL = "OR 1=1";
    hist.PreencherHistorico({{"NOTA_IR_AMPLO", "NOME", ""}});  // a condition not in the list: nothing read
    EXPECT_EQ(hist.CdsTipo.RecordCount(), 27);

    // For an RS entity the rows without a court code stay hidden, but the history rows are shown.
    TDadosPesqTipoTodos rs(Contexto("RS", "2024", &c));
    rs.FormVindo = "frmContrato";
    rs.FundamentoLegal = "Dispensa";
    rs.Preparar();
    rs.HistoricoTabela = "NOTA_IR_AMPLO";
    rs.HistoricoCampo = "NOME";
    rs.PreencherHistorico({{"NOTA_IR_AMPLO", "NOME", ""}});
    // "*" shows both history names and "acme" only "ACME LTDA". Each filter is applied anew, so it
    // must combine the search with the RS rule and still let history rows through without a code.
    for (const char* filtro : {"*", "acme"}) {
        rs.AplicarFiltro(filtro);
        std::size_t historicos = 0;
        for (rs.CdsTipo.First(); !rs.CdsTipo.Eof(); rs.CdsTipo.Next()) {
            const bool historico = rs.CdsTipo.FieldByName("Fonte").AsString() == "Histórico";
            historicos += historico ? 1 : 0;
            EXPECT_TRUE(historico || !rs.CdsTipo.FieldByName("Codigo").AsString().empty());
        }
        EXPECT_EQ(historicos, std::string(filtro) == "*" ? 2u : 1u) << filtro;
    }
}

// The context from the main data module: the client's state and year, its connection and partition.
TEST(PesqTipoTodos, ContextoDoModuloPrincipal) {
    auto o = test::DefaultInstallationOptions();
    o.fiscalSql = {
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'MS', '1');",
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF, NOME) VALUES (1, 0, 15, '02', '12345678000195', 'ACME');",
    };
    test::TestInstallation inst(o);
    // The installation's own connections are closed before the data module opens the same
    // databases.
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temp(dialogos);
    {
        datamodules::TDM dm;
        dm.CADCLI->refreshConnection(0);  // the partition start-up identifies from the user
        const TContextoPesqTipo c = pension::ContextoPesqTipo(dm);
        EXPECT_EQ(c.Estado, "MS");
        EXPECT_EQ(c.Exercicio, "2026");
        // The context points at the module's own connection and does not copy it, so it must not
        // be used after the module is gone.
        EXPECT_EQ(c.Conexao, &dm.Conexao);
        ASSERT_TRUE(c.FiltraDB);
        EXPECT_EQ(c.FiltraDB("", "AND"), dm.CADCLI->FiltraDB("", "AND"));
        TDadosPesqTipoTodos rural(c);
        rural.FormVindo = "FrmNotas_F7";
        rural.Param1 = "15";
        rural.Preparar();
        // Supplier 15 is "02" in this installation, so the read through the module's connection
        // and partition filter gives the 5 rows of that type.
        EXPECT_EQ(Coluna(rural.CdsTipo, "Codigo").size(), 5u);
    }
    // The paths are program-wide state; clearing them keeps later tests from using this
    // installation's directories.
    datamodules::DefinirCaminhosPrograma(nullptr);
}

}  // namespace
