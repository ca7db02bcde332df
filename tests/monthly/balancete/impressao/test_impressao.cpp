// The printings of the trial balance on a test installation, headless but for the report output hook:
// the annex texts by year, the stops before a view and after a change of entity, the detail question,
// the period captions, the analytic trial balance's PDF (its text through pdftotext, its first page as an
// image), the PI court's file and the annex 35 rows (schema and golden file).
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FixtureImpressao.h"
#include "monthly/balancete/uDmDefineAssina.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/xml/Esquema.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

// The call runs while this namespace-scope variable is initialized, not from a test body. Nothing
// reads the pointer afterwards, hence maybe_unused.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_monthly_balancete_impressao");

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "fixtures" / "balancete";

// Reads in binary mode, so the bytes compare without any newline translation. A path that cannot
// be opened gives an empty string rather than an error, so a missing golden file shows up as a
// failed comparison.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the command through the shell and returns its standard output; the error output and the
// exit status are not looked at. A tool that is not installed therefore gives an empty string, and
// the caller's search for a text in it fails.
std::string Executa(const std::string& comando) {
    std::string r;
    if (FILE* f = popen(comando.c_str(), "r")) {
        std::array<char, 4096> b{};
        size_t n;
        while ((n = fread(b.data(), 1, b.size(), f)) > 0) r.append(b.data(), n);
        pclose(f);
    }
    return r;
}

TEST(TextosBalancete, AnnexTextsAndPiCaptionsByYear) {
    struct Caso {
        int ano, tipo;
        const char* texto;
    };
    // The years lie on both sides of each change of text: 2010 still takes the type 0 text of
    // 2018, and 2030 the type 1 text of 2025. Type 2 is empty for 2018 and 2022 and differs from
    // year to year after that: VI, XV, then VI again.
    const Caso casos[] = {
        {2018, 0, "ANEXO TC-47"}, {2018, 1, "Resolução TC Nº 47, de 19 de dezembro de 2018"}, {2018, 2, ""},
        {2010, 0, "ANEXO TC-47"}, {2021, 1, "Resolução TC Nº 147, de 1º de dezembro de 2021"},
        {2022, 1, "Resolução TC Nº 190, de 14º de dezembro de 2022"}, {2022, 2, ""}, {2023, 2, "ANEXO VI"},
        {2024, 2, "ANEXO XV"}, {2025, 0, "ANEXO TC-300"}, {2030, 1, "Resolução TC Nº 300, de 19 de Novembro de 2025"},
        {2025, 2, "ANEXO VI"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoAnexoBalancete(c.ano, c.tipo), c.texto) << c.ano << "/" << c.tipo;
    // The text is not simply the latest resolution up to the year: 2025 expects the same one as
    // 2008, although 2024 has a newer one. The pairs are checked independently, so their order is
    // free.
    const std::pair<int, const char*> pi[] = {{2011, "Anexos - Resolução nº 905/2009"},
                                              {2025, "Anexos - Resolução nº 1.605/2007"},
                                              {2008, "Anexos - Resolução nº 1.605/2007"},
                                              {2009, "Anexos - Resolução nº 1.804/2008"},
                                              {2015, "Anexos - Resolução nº 09/2014"},
                                              {2024, "Anexos - Instrução Normativa nº 05/2023"}};
    for (const auto& [ano, texto] : pi) EXPECT_EQ(ResolucaoBalancetePI(ano), texto) << ano;
    // The nine digits are cut 1-1-1-1-1-2-2, so the last four form two pairs: 01 and 01.
    EXPECT_EQ(ContaComMascara("218810101"), "2.1.8.8.1.01.01");
}

// Replaces the report viewer with a hook that records what would have been shown. A test goes
// through Prepara, the balances, VISUALIZAR and then the printing, because a printing without an
// open view of the same entity stops.
class ImpressaoBalancete : public test::FixtureImpressao {
protected:
    // Installs the client before the printing object is created, and touches imp only after
    // CriaImpressao. The default year agrees with the 2026 dates of the ledger lines in Marco.
    void Prepara(const std::string& estado, int ano = 2026) {
        Instala(estado, ano);
        CriaImpressao();
        // The hook reads pdf at the moment of printing, so a test may set the path after Prepara.
        // It captures this and must not be called once the fixture is gone.
        anterior = report::DefineVisualizador([this](report::Relatorio& r) {
            impressos.push_back(r.nome);
            paginas = report::PaginaRelatorio(r);
            if (!pdf.empty()) report::GeraPdf(r, pdf);
        });
        imp->MostraDetalha = [this] { ++detalhas; };
    }
    // The amounts are previous balance, debit, credit and final balance, with credit balances
    // negative: -300 + 100 - 50 = -250. The set holds an account with all amounts zero, and a
    // second entity whose row must stay out of an isolated printing of entity 1.
    void Marco(int mes = 3) {
        Saldo(mes, 1, "218810101", "P", -300, 100, 50, -250);
        Saldo(mes, 1, "218810100", "-", -300, 100, 50, -250);
        Saldo(mes, 1, "111110201", "F", 0, 0, 0, 0);
        Saldo(mes, 1, "621200000", "-", 0, 0, 70, -70);
        Saldo(mes, 2, "218810101", "P", -10, 0, 5, -15);
        // The two lines add up to the balance of 218810101 in entity 1: 300.00 credit, then 100.00
        // debit and 50.00 credit, leave 250.00 credit.
        Linha(1, "218810101", "2026-01-01", "0", "300.00", 1);
        Linha(1, "218810101", "2026-03-10", "100.00", "50.00");
    }
    // Prints the isolated type with the entity panel on. It only returns the outcome, so the same
    // call serves the tests that expect a stop and those that expect a printed report.
    TSituacaoImpressao Imprime(const std::string& entidade = "1", int mes = 3, const std::string& nome = "Março") {
        return imp->IMPRIMIR_BALANCETE(entidade, mes, nome, kTipoIsolado, "BALANCETE-ISOLADO", true, "", "PREFEITURA",
                                       false, "");
    }
    // Returns the first match in page and drawing order, so for an item repeated on every row it
    // gives the first row only. The marker for a missing item differs from an empty text, which is
    // a valid result: PPUG is printed empty when there is no entity panel.
    std::string Texto(const std::string& item) {
        for (const report::Pagina& p : paginas)
            for (const report::Desenho& d : p.desenhos)
                if (d.item == item) return d.texto;
        return "<ausente>";
    }

    report::SaidaTela anterior;
    // Names pile up over the printings of a test, whereas paginas holds just the pages of the
    // latest one.
    std::vector<std::string> impressos;
    std::vector<report::Pagina> paginas;
    // While this is empty the hook writes no PDF.
    std::string pdf;
    int detalhas = 0;
};

TEST_F(ImpressaoBalancete, StopsBeforeAViewAndAfterAChangeOfEntity) {
    Prepara("GO");
    Marco();
    // No view has been opened yet, so the balances in the database are not enough to print.
    EXPECT_EQ(Imprime(), TSituacaoImpressao::Interrompido);
    EXPECT_EQ(dialogos.Ultimo().texto, "Antes de imprimir clique primeiramente no botão visualizar!");
    EXPECT_EQ(imp->IMPRIMIR_BALANCETE_PE_ANX7("1", 3, "Março", 0, "", true, "", "PREFEITURA", false, ""),
              TSituacaoImpressao::Interrompido);
    EXPECT_EQ(dialogos.Ultimo().texto, "Antes de imprimir clique primeiramente no botão visualizar|!");
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    // The open view belongs to entity 1; asking for entity 2 stops instead of printing the rows of
    // the other entity. The message carries markup around this passage, so a fragment is searched
    // for.
    EXPECT_EQ(Imprime("2"), TSituacaoImpressao::Interrompido);
    EXPECT_NE(dialogos.Ultimo().texto.find(
                  "<p>Com a troca da <em>Entidade</em>, clique em <b>[Visualizar]</b> antes<br/>de continuar com a impressão!</p>"),
              std::string::npos);
    // An entity text that is more than a number gets a result of its own, apart from the two stops
    // above.
    EXPECT_EQ(Imprime("1 OR 1=1"), TSituacaoImpressao::Recusado);
    // None of the four attempts reached the viewer.
    EXPECT_TRUE(impressos.empty());
}

TEST_F(ImpressaoBalancete, ConfigurarOpensTheDetailChoiceAndPrintsNothing) {
    Prepara("GO");
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    // Answers are consumed in the order queued: the first goes to the question before the detail
    // one, the second to the detail question, whose Ignorar button carries the caption Configurar.
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Ignorar);
    EXPECT_EQ(Imprime(), TSituacaoImpressao::Configurado);
    const ui::PedidoDialogo p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "Imprimir?");
    EXPECT_EQ(p.texto, "Deseja detalhar \"Conta corrente\" no balancete?");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Sim)], "&Sim");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Nao)], "&Não");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Ignorar)], "&Configurar");
    EXPECT_EQ(detalhas, 1);
    // Configurar leaves the detail switched on, although this call printed nothing; answering Nao
    // switches it off, as the semester test checks.
    EXPECT_TRUE(credor->FILTRAR_DETALHE);
    EXPECT_TRUE(impressos.empty());
}

TEST_F(ImpressaoBalancete, AnalyticTrialBalanceWithItsDetailInThePdf) {
    Prepara("GO");
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    // Set before the printing, since the hook writes the file during it.
    pdf = (inst->Root() / "balancete.pdf").string();
    // no signature yet: the user defines the left one now, then asks for the detail
    imp->MostraDefineAssina = [this] {
        // This body runs in the middle of Imprime, between two of its questions. A failing ASSERT
        // here returns from the lambda only, and the test goes on to its own checks.
        TDmDefineAssina a(*dm);
        ASSERT_TRUE(a.FormShow());
        a.cboEmpChange(1);   // "1 - PREFEITURA"
        a.Posicoes[kEsquerda].nome = "ANA PREFEITA";
        // Only the left position stays visible, which is why the centre region is expected to be
        // missing from the page.
        a.Posicoes[kCentro].mostrar = a.Posicoes[kDireita].mostrar = false;
        a.Confirmar();
    };
    // All three answers must be queued before the call, because the questions come up inside it.
    // The count checked afterwards shows that none was skipped and no other question was asked.
    dialogos.Responde(ui::ResultadoModal::Sim).Responde(ui::ResultadoModal::OK).Responde(ui::ResultadoModal::Sim);
    ASSERT_EQ(Imprime(), TSituacaoImpressao::Impresso);
    EXPECT_EQ(dialogos.Quantidade(), 3u);
    EXPECT_TRUE(imp->Flags().esquerda);
    EXPECT_FALSE(imp->Flags().centro);
    EXPECT_EQ(Texto("ppRegionESQ_NOME"), "ANA PREFEITA");
    EXPECT_EQ(Texto("ppRegionCEN_NOME"), "<ausente>");
    ASSERT_EQ(impressos, (std::vector<std::string>{"RELATORIO"}));
    EXPECT_EQ(Texto("PPUG"), "PREFEITURA (UG:1)");
    EXPECT_EQ(Texto("PPMES"), "Março");
    EXPECT_EQ(Texto("Tit2"), "BALANCETE-ISOLADO");
    EXPECT_EQ(Texto("ppresolucao"), "<ausente>");   // PI only
    // analytic rows bold at 29.21 mm, synthetic ones regular at 31.75 mm; the detail beneath its account
    std::vector<std::string> ordem;
    for (const report::Desenho& d : paginas[0].desenhos) {
        if (d.item == "pptit") {
            ordem.push_back(d.texto);
            const bool analitica = d.texto != "CONTA 218810100";
            EXPECT_EQ(d.fonte.negrito, analitica) << d.texto;
            // The margin is subtracted because x is measured from the edge of the page, while the
            // expected offsets count from the margin.
            EXPECT_NEAR(d.x - imp->RELATORIO.margemMm, analitica ? 29.21 : 31.75, 1e-6) << d.texto;
        }
        if (d.item == "ppcorrente") ordem.push_back(d.texto);
    }
    // Rows follow the account number, and the detail line comes right after 218810101. The account
    // with all amounts zero is printed here, unlike in the annex 35, and the row of entity 2 is
    // absent.
    EXPECT_EQ(ordem, (std::vector<std::string>{"BANCOS CONTA MOVIMENTO", "CONTA 218810100", "FORNECEDORES A PAGAR",
                                               "ACME LTDA COD:7 TP:01 111", "RECEITA REALIZADA"}));
    // the shading on every other row
    int sombras = 0;
    // The comparison adds 1 for each shading shape: four account rows give two shaded ones, and
    // the detail line does not count as a row.
    for (const report::Desenho& d : paginas[0].desenhos) sombras += d.item == "ppShape1";
    EXPECT_EQ(sombras, 2);
    const std::string texto = Executa("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(texto.find("PREFEITURA (UG:1)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("ACME LTDA COD:7"), std::string::npos) << texto;
    EXPECT_NE(texto.find("FORNECEDORES A PAGAR"), std::string::npos);
    EXPECT_NE(texto.find("ANA PREFEITA"), std::string::npos);
    // Draws the first page at 60 dpi for viewing by eye; nothing checks the image.
    Executa("pdftoppm -f 1 -l 1 -r 60 -png '" + pdf + "' /tmp/i28_balancete");
}

// What a printing of the analytic trial balance sets by its arguments and the client: the title, the period
// caption, the client header, the totals region, the annex 35 rows of MS, and the portal publication.
TEST_F(ImpressaoBalancete, CaptionsHeaderTotalsAndPublicationByTypeAndClient) {
    // The fields up to mnome are the inputs of one printing and the rest what it must show. In
    // nomeDaEntidade, true expects the entity's name in the header and false the client's name
    // from CADCLI.
    struct Caso {
        const char* estado;
        int tipo;
        const char* tipoTexto;
        const char* entidade;  // empty: no entity panel
        int mes;
        const char* mesTexto;
        const char* filtro;
        int tipoEntidade;
        const char* mnome;
        const char *tit2, *ppmes;
        bool nomeDaEntidade, totais, anexo35;
        const char *pubEntidade, *sigla, *titulo, *periodo;
    };
    const char* const isolado = "MURAVE-BALANCETE CONTA CONTABIL ISOLADO";
    // Several rows differ from the first in one input: mnome "T" turns the header back to the
    // client's name, and a filter of "2" removes the totals. The published period is the month in
    // two digits, a hyphen and its text, as in 03-Março.
    const Caso casos[] = {
        {"GO", kTipoIsolado, "BALANCETE-ISOLADO", "1", 3, "Março", "", 1, "", "BALANCETE-ISOLADO", "Março", true, true,
         false, "1", "BAL_VERIFIC", isolado, "03-Março"},
        {"GO", kTipoIsolado, "BALANCETE-ISOLADO", "1", 3, "Março", "", 1, "T", "BALANCETE-ISOLADO", "Março", false,
         true, false, "1", "BAL_VERIFIC", isolado, "03-Março"},
        {"GO", kTipoIsolado, "BALANCETE-ISOLADO", "1", 3, "Março", "2", 1, "", "BALANCETE-ISOLADO", "Março", true,
         false, false, "1", "BAL_VERIFIC", isolado, "03-Março"},
        {"GO", kTipoConjunto, "BALANCETE-CONJUNTO", "", 3, "Março", "", 1, "", "BALANCETE-CONJUNTO", "Março", false,
         true, false, "", "BAL_VERIFIC_CONJ", "MURAVE-BALANCETE CONTA CONTABIL CONJUNTO", "03-Março"},
        {"GO", kTipoConsolidado, "BALANCETE-CONSOLIDADO", "", 3, "Março", "", 1, "", "BALANCETE-CONSOLIDADO", "Março",
         false, true, false, "", "BAL_VERIFIC_CONS", "MURAVE-BALANCETE CONTA CONTABIL CONSOLIDADO", "03-Março"},
        // the PI court names the entity in the title of the isolated type only
        {"PI", kTipoConjunto, "BALANCETE-CONJUNTO", "", 3, "Março", "", 1, "", "BALANCETE-CONJUNTO", "Março", false,
         true, false, "", "BAL_VERIFIC_CONJ", "MURAVE-BALANCETE CONTA CONTABIL CONJUNTO", "03-Março"},
        // the semester caption belongs to entities of type 8
        {"GO", kTipoIsolado, "BALANCETE-ISOLADO", "1", 14, "14º Mês - Encerramento Final", "", 1, "", "BALANCETE-ISOLADO",
         "14º Mês - Encerramento Final", true, true, false, "1", "BAL_VERIFIC", isolado, "14-14º Mês - Encerramento Final"},
        // MS builds its annex 35 rows with the accumulated year only
        {"MS", kTipoIsolado, "BALANCETE-ISOLADO", "1", 3, "Março", "", 1, "", "BALANCETE-ISOLADO", "Março", true, true,
         false, "1", "BAL_VERIFIC", isolado, "03-Março"},
        {"MS", kTipoIsolado, "BALANCETE-ISOLADO", "1", 15, "Acumulado do Ano", "", 1, "", "BALANCETE-ISOLADO",
         "Acumulado do Ano até 30/06/2026", true, true, true, "1", "BAL_VERIFIC", isolado, "15-Acumulado do Ano"},
    };
    for (const Caso& c : casos) {
        const std::string id = std::string(c.estado) + " type " + std::to_string(c.tipo) + " month " +
                               std::to_string(c.mes) + " filter '" + c.filtro + "' mnome '" + c.mnome + "'";
        // Without this the names of earlier cases would remain and the comparison with a single
        // RELATORIO would fail from the second case on.
        impressos.clear();
        paginas.clear();
        Prepara(c.estado);
        Marco(c.mes);
        Exec("UPDATE TABEMPRESA SET TIPO = " + std::to_string(c.tipoEntidade) + ", MNOME = " +
             (*c.mnome ? "'" + std::string(c.mnome) + "'" : std::string("NULL")) + " WHERE EMPRESA = 1");
        // The finalization date is present in every case, so the rows for months 3 and 14 also
        // show that it does not leak into their captions.
        Exec("INSERT INTO FINAL (DATA) VALUES ('30/06/2026')");
        std::vector<datamodules::TDM::TPublicacaoWeb> publicados;
        dm->PodePublicarWeb = [](db::Connection&) { return true; };
        // The lambda refers to the vector of this iteration, so it must not be called after the
        // iteration ends.
        dm->SalvaRelatorioWeb = [&](const datamodules::TDM::TPublicacaoWeb& p) {
            publicados.push_back(p);
            return true;
        };
        dialogos.respostaPadrao = ui::ResultadoModal::Sim;
        const bool painel = *c.entidade != '\0';
        ASSERT_EQ(visao->VISUALIZAR(c.entidade, c.mes, c.tipo, false, "", painel, false), TSituacaoVisao::Aberta) << id;
        ASSERT_EQ(imp->IMPRIMIR_BALANCETE(c.entidade, c.mes, c.mesTexto, c.tipo, c.tipoTexto, painel, c.filtro,
                                          "PREFEITURA", false, ""),
                  TSituacaoImpressao::Impresso)
            << id;
        ASSERT_EQ(impressos, (std::vector<std::string>{"RELATORIO"})) << id;
        EXPECT_EQ(Texto("Tit2"), c.tit2) << id;
        EXPECT_EQ(Texto("PPMES"), c.ppmes) << id;
        EXPECT_EQ(Texto("PPUG"), painel ? "PREFEITURA (UG:1)" : "") << id;
        // The name is read from the database because it belongs to the installed client and is not
        // fixed in the table.
        db::Query cli(dm->Conexao);
        cli.SetSQL("SELECT CLNT1 FROM CADCLI");
        cli.Open();
        EXPECT_EQ(Texto("CLIENTE"), c.nomeDaEntidade ? "PREFEITURA" : cli.FieldAt(0).AsString()) << id;
        EXPECT_EQ(Texto("TOTAL_INICIAL") != "<ausente>", c.totais) << id;
        EXPECT_EQ(dm->XML_DB_EXISTE(TImpressaoBalanceteMURAVE::DocumentoAnexo35()), c.anexo35) << id;
        ASSERT_FALSE(publicados.empty()) << id;
        const auto& p = publicados[0];
        // An empty expectation compares the value with itself, which leaves the entity open for
        // the joint and consolidated types.
        EXPECT_EQ(p.entidade, *c.pubEntidade ? std::string(c.pubEntidade) : p.entidade) << id;
        EXPECT_EQ(p.codigorel, c.sigla) << id;
        EXPECT_EQ(p.relatorio, c.titulo) << id;
        EXPECT_EQ(p.periodo, c.periodo) << id;
        EXPECT_EQ(p.subgrupo, "RELPRESTACAO") << id;
        // Each case needs a fresh installation, so the teardown is called by hand. The framework
        // calls it once more after the test body, hence it has to bear two calls in a row.
        TearDown();
    }
}

TEST_F(ImpressaoBalancete, PeAnnex7PrintsTheSummedRowsWithTheYearsTextsAndTheSignatures) {
    Prepara("PE", 2023);
    Marco();
    // Gives entity 2 an account that entity 1 also has, so the consolidated view must add them
    // into one row: six entity rows, but four distinct accounts.
    Saldo(3, 2, "621200000", "-", 0, 0, 30, -30);
    // the signatures of the consolidated entity: only the right one printed
    dm->VerificaAssinatura("0");
    db::MemTable& c = dm->CdsAssinatura;
    c.Append();
    c.FieldByName("COD_EMPRESA").SetString("0");
    c.FieldByName("CODLO").SetString("");
    c.FieldByName("FAZ_ESQUERDA").SetBoolean(false);
    c.FieldByName("FAZ_CENTRO").SetBoolean(false);
    c.FieldByName("FAZ_DIREITA").SetBoolean(true);
    c.FieldByName("NOME_DIREITA").SetString("MARIA CONTADORA");
    c.Post();
    c.CommitUpdates();
    dm->SAVE_XML_DB(c, datamodules::CaminhoBaseDados("D") + "ASSINATURA_RELATORIO.XML");
    ASSERT_EQ(visao->VISUALIZAR("", 3, kTipoConsolidado, false, "", false, false), TSituacaoVisao::Aberta);
    // Drops the dialogs recorded so far, so that the empty list below speaks for the printing
    // alone.
    dialogos.Limpa();
    ASSERT_EQ(imp->IMPRIMIR_BALANCETE_PE_ANX7("", 3, "Março", kTipoConsolidado, "BALANCETE-CONSOLIDADO", false, "",
                                              "MUNICIPIO", false, ""),
              TSituacaoImpressao::Impresso);
    EXPECT_TRUE(dialogos.Pedidos().empty());
    EXPECT_EQ(impressos, (std::vector<std::string>{"RELPEANX7"}));
    // The three texts are those of 2023 for types 0, 1 and 2 of TextoAnexoBalancete.
    EXPECT_EQ(Texto("ppAnexoTC"), "ANEXO TC-217");
    EXPECT_EQ(Texto("ppResolucaoPE"), "Resolução TC Nº 217, de 06 de dezembro de 2023");
    EXPECT_EQ(Texto("ppLabel28"), "ANEXO VI");
    EXPECT_EQ(Texto("NomeEntANX7"), "MUNICIPIO");
    EXPECT_EQ(Texto("ppRegionDIRANX7_NOME"), "MARIA CONTADORA");
    EXPECT_EQ(Texto("ppRegionESQANX7_NOME"), "<ausente>");
    // only the summed rows (entity 0), and the view's filter is gone afterwards
    int linhas = 0;
    for (const report::Desenho& d : paginas[0].desenhos)
        if (d.item == "ppfinal") ++linhas;
    EXPECT_EQ(linhas, 4);
    EXPECT_FALSE(visao->qryBalancete.Filtered());
    EXPECT_EQ(visao->qryBalancete.RecordCount(), 10);   // six entity rows and four summed ones
    EXPECT_TRUE(imp->Flags().direita);
    EXPECT_FALSE(imp->Flags().esquerda);
}

TEST_F(ImpressaoBalancete, FiscalYearThatIsNoNumberStopsThePrinting) {
    Prepara("PE", 2023);
    Marco();
    dm->VerificaAssinatura("0");
    db::MemTable& c = dm->CdsAssinatura;
    c.Append();
    c.FieldByName("COD_EMPRESA").SetString("0");
    c.FieldByName("CODLO").SetString("");
    c.FieldByName("FAZ_ESQUERDA").SetBoolean(false);
    c.FieldByName("FAZ_CENTRO").SetBoolean(false);
    c.FieldByName("FAZ_DIREITA").SetBoolean(false);
    c.Post();
    c.CommitUpdates();
    dm->SAVE_XML_DB(c, datamodules::CaminhoBaseDados("D") + "ASSINATURA_RELATORIO.XML");
    // The view is opened while the year is still 2023, so the bad year is met by the printing and
    // not by the view.
    ASSERT_EQ(visao->VISUALIZAR("", 3, kTipoConsolidado, false, "", false, false), TSituacaoVisao::Aberta);
    // the annex texts go by the fiscal year: one that is no number is not printed as year 0
    Exec("UPDATE CADCLI SET MEXER = '20X3'");
    // Closing the client query makes the changed year be read again instead of the value already
    // loaded.
    dm->QrCliente.Close();
    dialogos.Limpa();
    EXPECT_THROW(imp->IMPRIMIR_BALANCETE_PE_ANX7("", 3, "Março", kTipoConsolidado, "BALANCETE-CONSOLIDADO", false, "",
                                                 "MUNICIPIO", false, ""),
                 std::invalid_argument);
    EXPECT_TRUE(impressos.empty());
}

TEST_F(ImpressaoBalancete, SemesterCaptionOfAnEntityOfTypeEight) {
    Prepara("GO");
    Marco(14);
    Exec("UPDATE TABEMPRESA SET TIPO = 8 WHERE EMPRESA = 1");
    Exec("INSERT INTO FINAL (DATA) VALUES ('30/06/2026')");
    ASSERT_EQ(visao->VISUALIZAR("1", 14, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Nao);
    ASSERT_EQ(Imprime("1", 14, "14º Mês - Encerramento Final"), TSituacaoImpressao::Impresso);
    // With the date 30/06/2026 an entity of type 8 gets the semester in place of the month text
    // passed in; type 1 keeps that text for the same period.
    EXPECT_EQ(Texto("PPMES"), "1º Semestre");
    EXPECT_FALSE(credor->FILTRAR_DETALHE);
    EXPECT_EQ(Texto("ppcorrente"), "<ausente>");
    // period 15 of another type: the finalization date follows " até "
    Exec("UPDATE TABEMPRESA SET TIPO = 1 WHERE EMPRESA = 1");
    // Period 15 has no balances yet, and the open view is still that of period 14, so both are
    // made anew.
    Marco(15);
    ASSERT_EQ(visao->VISUALIZAR("1", 15, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Nao);
    ASSERT_EQ(Imprime("1", 15, "Acumulado do Ano"), TSituacaoImpressao::Impresso);
    EXPECT_EQ(Texto("PPMES"), "Acumulado do Ano até 30/06/2026");
}

TEST_F(ImpressaoBalancete, PiWritesItsAnnex16FileUnderThePortalFolder) {
    Prepara("PI", 2025);
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Nao);
    ASSERT_EQ(Imprime(), TSituacaoImpressao::Impresso);
    EXPECT_EQ(Texto("ppresolucao"), "Anexos - Resolução nº 1.605/2007");
    EXPECT_EQ(Texto("Tit2"), "BALANCETE-ISOLADO - PREFEITURA");
    const std::filesystem::path arquivo = imp->ArquivoPI();
    EXPECT_EQ(arquivo.filename(), "TCEPI_ANX16_Ma.PDF");
    EXPECT_EQ(arquivo.parent_path().filename(), "PI");
    EXPECT_EQ(arquivo.parent_path().parent_path().filename(), "PORTAL");
    // The pdf member is empty in this test, so the file comes from the printing itself and not
    // from the viewer hook.
    EXPECT_TRUE(std::filesystem::is_regular_file(arquivo));
    EXPECT_NE(Executa("pdftotext '" + arquivo.string() + "' -").find("Anexos - Resolução nº 1.605/2007"), std::string::npos);
}

TEST_F(ImpressaoBalancete, Annex35RowsOfOneEntityReplacedAndStored) {
    Prepara("MS", 2026);
    Saldo(15, 1, "218810101", "P", -300, 100, 50, -250);
    Saldo(15, 1, "111110201", "F", 0, 0, 0, 0);
    Saldo(15, 1, "621200000", "-", 0, 0, 70, -70);
    Saldo(15, 2, "218810101", "P", 20, 5, 0, 25);
    // Entity 2 is built first, so the later builds for entity 1 have rows of another entity to
    // preserve.
    imp->_Empresa = "2";
    ASSERT_EQ(imp->ImpANX35(), TSituacaoImpressao::Impresso);
    imp->_Empresa = "1";
    ASSERT_EQ(imp->ImpANX35(), TSituacaoImpressao::Impresso);
    imp->GERA_ANEXO35("1");   // a second build for entity 1 keeps entity 2's rows
    // Two names for three builds: GERA_ANEXO35 makes the rows without printing.
    EXPECT_EQ(impressos, (std::vector<std::string>{"relANX35", "relANX35"}));
    db::MemTable& bg = imp->cdsBG;
    // The count has to cover both entities: two rows of entity 1 and one of entity 2. Rows added
    // instead of replaced by the second build would make it five.
    bg.ClearFilter();
    ASSERT_EQ(bg.RecordCount(), 3);
    bg.SetFilter([](db::Dataset& d) { return d.FieldByName("ENTIDADE").AsInteger() == 1; });
    bg.SetIndexFieldNames("LINHA_NUMERO");
    bg.First();
    EXPECT_EQ(bg.FieldByName("LINHA_NUMERO").AsInteger(), 1);
    EXPECT_EQ(bg.FieldByName("LINHA_CODIGO").AsString(), "2.1.8.8.1.01.01");
    // The sign picks the column: -300 goes to the credit side as 300.00 and leaves the debit side
    // at 0.00, and the final -250 is split the same way.
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_ANTERIOR_CREDOR").AsDecimal(), db::Decimal::Parse("300.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_ANTERIOR_DEVEDOR").AsDecimal(), db::Decimal::Parse("0.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_MOVIMENTO_DEVEDOR").AsDecimal(), db::Decimal::Parse("100.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_MOVIMENTO_CREDOR").AsDecimal(), db::Decimal::Parse("50.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_FINAL_CREDOR").AsDecimal(), db::Decimal::Parse("250.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_FINAL_DEVEDOR").AsDecimal(), db::Decimal::Parse("0.00"));
    bg.Next();   // the all-zero account took no line number
    EXPECT_EQ(bg.FieldByName("LINHA_NUMERO").AsInteger(), 2);
    EXPECT_EQ(bg.FieldByName("LINHA_CODIGO").AsString(), "6.2.1.2.0.00.00");
    bg.ClearFilter();

    db::Query q(dm->Conexao);
    q.SetSQL("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'BG_XML_35.XML'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    const std::string xml = q.FieldAt(0).AsBytes();
    const auto esquema = xml::EsquemaXML::Carregar(kFixtures, "pacote_anexo35.xsd");
    // Every finding of the schema becomes a failure of its own, and the test still goes on to the
    // golden comparison.
    for (const auto& achado : esquema.ValidarTexto(xml)) ADD_FAILURE() << achado.mensagem;
    const std::filesystem::path golden = kFixtures / "BG_XML_35.XML";
    // With the variable set, the golden file is rewritten first and the comparison then passes.
    // The temporary stream is closed at the end of this statement, before Le reads the file.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << xml;
    EXPECT_EQ(xml, Le(golden));
}

// An account enters the annex 35 unless its four amounts are all exactly zero: a fraction of a cent is not
// zero (its amounts are written to the cent).
TEST_F(ImpressaoBalancete, Annex35TakesEveryAccountWhoseAmountsAreNotAllZero) {
    Prepara("MS", 2026);
    Saldo(15, 1, "111110201", "F", 0, 0, 0, 0);
    // A final balance of 0.001 is enough to enter the annex and take line number 1, though both
    // final columns then show 0.00. The account with exact zeros takes no number, so 621200000
    // gets 2.
    Saldo(15, 1, "114110101", "F", 0, 0, 0, 0.001);
    Saldo(15, 1, "621200000", "-", 0, 0, 70, -70);
    imp->_Empresa = "1";
    ASSERT_EQ(imp->ImpANX35(), TSituacaoImpressao::Impresso);
    db::MemTable& bg = imp->cdsBG;
    bg.ClearFilter();
    bg.SetIndexFieldNames("LINHA_NUMERO");
    std::vector<std::pair<int, std::string>> linhas;
    for (bg.First(); !bg.Eof(); bg.Next())
        linhas.emplace_back(bg.FieldByName("LINHA_NUMERO").AsInteger(), bg.FieldByName("LINHA_CODIGO").AsString());
    EXPECT_EQ(linhas, (std::vector<std::pair<int, std::string>>{{1, "1.1.4.1.1.01.01"}, {2, "6.2.1.2.0.00.00"}}));
    bg.First();
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_FINAL_DEVEDOR").AsDecimal(), db::Decimal::Parse("0.00"));
    EXPECT_EQ(bg.FieldByName("LINHA_SALDO_FINAL_CREDOR").AsDecimal(), db::Decimal::Parse("0.00"));
}

}  // namespace
