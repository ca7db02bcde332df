// The planning file viewer offscreen, over the golden files of the planning generators and a few small
// documents of its own: the transformation files' version check, the empty path, the document-type check of
// the initial LOA and updated PPA tabs, the header values and the nested grids following the selected
// program, reopening, an unreadable file and a file declaring an external entity. One screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "planning/telas/UVisualizaPlanejamento.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/messages/Mensagens.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::planning;
namespace fs = std::filesystem;
using T = TipoArquivoPlanejamento;

namespace {

// Nothing reads this variable; it exists so that the registration runs during static
// initialization, before the tests. The attribute silences the compiler about the unused name.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_visualiza");

// The path hangs from a macro set by the build, so the tests do not depend on the directory they
// are started from. These files are opened in place; what a test writes itself goes to the
// temporary folder.
const fs::path kGolden = fs::path(QVOR_TESTS_DIR) / "planning" / "fixtures" / "golden";

// An updated LOA of two budget changes (the second with its own decree).
const char* const kLOAAtualizada =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<LOAAtualizada xmlns=\"http://tribunal.test/murave/xml/planejamento\" xmlns:aux=\"http://tribunal.test/murave/xml/auxiliar\" "
    "xmlns:gen=\"http://tribunal.test/murave/xml/generico\">\n"
    "<Descritor><gen:AnoExercicio>2026</gen:AnoExercicio><gen:TipoDocumento>PLAN-LOA-ATUALIZADA</gen:TipoDocumento>"
    "<gen:Entidade>101</gen:Entidade><gen:Municipio>3550</gen:Municipio><gen:DataCriacaoXML>2026-09-02</gen:DataCriacaoXML>"
    "<gen:MesExercicio>08</gen:MesExercicio></Descritor>\n"
    "<LOAConteudoAtualizado><SumarioLOA><QuantidadeProgramas>1</QuantidadeProgramas>"
    "<DespesaTotalProgramas>1234567.5</DespesaTotalProgramas><DespesaTotalAcoes>-10</DespesaTotalAcoes></SumarioLOA>\n"
    "<ProgramaContinuadoAnual><CodigoPrograma>7</CodigoPrograma><EntidadeOrcamentaria><gen:Orgao>101</gen:Orgao>"
    "<gen:UO>21</gen:UO><gen:UE>211</gen:UE></EntidadeOrcamentaria><CustoAnualPrograma>10.00</CustoAnualPrograma>"
    "</ProgramaContinuadoAnual>\n"
    "<QuadroAnexo18><ReceitaPrevista>5000.00</ReceitaPrevista><PercentualAutorizadoSuplementacao>20.00"
    "</PercentualAutorizadoSuplementacao>\n"
    "<DemonstrativoAltOrcam><Legislacao Tipo=\"06\"><aux:Numero>15/2026</aux:Numero></Legislacao>"
    "<Finalidade>Reforco</Finalidade><SuplementacaoAnulacao>100.00</SuplementacaoAnulacao><SuplementacaoExcesso>0.00"
    "</SuplementacaoExcesso><SuplementacaoSuperavit>0.00</SuplementacaoSuperavit><EspecialAnulacao>0.00</EspecialAnulacao>"
    "<EspecialExcesso>0.00</EspecialExcesso><EspecialSuperavit>0.00</EspecialSuperavit></DemonstrativoAltOrcam>\n"
    "<DemonstrativoAltOrcam><Legislacao Tipo=\"06\"><aux:Numero>16/2026</aux:Numero></Legislacao>"
    "<Finalidade>Obra nova</Finalidade><SuplementacaoAnulacao>0.00</SuplementacaoAnulacao><SuplementacaoExcesso>250.75"
    "</SuplementacaoExcesso><SuplementacaoSuperavit>0.00</SuplementacaoSuperavit><EspecialAnulacao>0.00</EspecialAnulacao>"
    "<EspecialExcesso>0.00</EspecialExcesso><EspecialSuperavit>0.00</EspecialSuperavit></DemonstrativoAltOrcam>\n"
    "<TotalSuplementacaoAnulacao>100.00</TotalSuplementacaoAnulacao><TotalSuplementacaoExcesso>250.75"
    "</TotalSuplementacaoExcesso></QuadroAnexo18></LOAConteudoAtualizado>\n</LOAAtualizada>\n";

// Each test gets a fresh form, a fresh temporary folder and a presenter that records dialogs
// instead of showing them. Abre drives the form as a user would, Linhas and Celula read what the
// grids then show, and Seleciona moves the current row that nested grids follow. A nested table is
// named by its path, parent and child joined by a slash. The recorded dialogs pile up over a test
// until Limpa is called, so the expected counts are cumulative.
class Visualiza : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        pasta = fs::temp_directory_path() / ("qvor_visualiza_" + std::to_string(::getpid()));
        fs::create_directories(pasta / "TABDEF");
        // A stub of one empty element is enough for these tests to get past the check that the
        // transformation file exists. The names come from the reader itself, so the stubs follow
        // it if a name changes.
        for (T t : {T::PPAAtualizado, T::LOAInicial, T::LOAAtualizada})
            std::ofstream(pasta / "TABDEF" / TLeitorPlanejamento::ArquivoTransformacao(t)) << "<xtr/>";
        Escreve("loa_atualizada.xml", kLOAAtualizada);
        // The presenter is in place before the form is created, so a dialog raised at any point of
        // the form's life is recorded and cannot block the run.
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        f = std::make_unique<TFrmVisualizaPlanejamento>();
        // The folder is worked out at each call and ends in a slash. The lambda holds the
        // fixture's pointer, so the form must not outlive the fixture.
        f->pastaTabelas = [this] { return (pasta / "TABDEF").string() + "/"; };
        f->show();
        QApplication::processEvents();
    }
    // The form goes first, while the presenter and the folder it may still use exist; the files
    // are deleted last.
    void TearDown() override {
        f.reset();
        apresentador.reset();
        fs::remove_all(pasta);
    }
    // Binary mode writes the bytes exactly as given, which matters for the malformed documents.
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before its path is returned. An existing file of the same name is replaced.
    fs::path Escreve(const std::string& nome, const std::string& texto) {
        std::ofstream(pasta / nome, std::ios::binary) << texto;
        return pasta / nome;
    }
    // Chooses a file through the shared dialog and opens it on a tab.
    void Abre(T t, const fs::path& arquivo) {
        // The cast relies on the tabs standing in the same order as the enumerators.
        f->PageControl->setCurrentIndex(static_cast<int>(t));
        // The path is captured by value because the form keeps this function after Abre has
        // returned.
        f->escolheArquivo = [arquivo] { return QString::fromStdString(arquivo.string()); };
        // Choosing and opening are two steps: the first takes the path from the function above,
        // the click then loads it. A refusal therefore shows up during the click.
        f->LocalizaClick(t);
        f->BtnAbrir(t)->click();
    }
    // A result of -1 means that there is no grid or no model behind it, as after a refused file; 0
    // means that the table is there but has no rows. The tests depend on telling the two apart.
    int Linhas(T t, const std::string& tabela) {
        auto* g = f->GradeDe(t, tabela);
        return g && g->model() ? g->model()->rowCount() : -1;
    }
    // The marker text keeps a missing grid from passing for an empty cell, which is a valid
    // expected value here.
    QString Celula(T t, const std::string& tabela, int linha, int coluna) {
        auto* g = f->GradeDe(t, tabela);
        return g && g->model() ? g->model()->index(linha, coluna).data().toString() : QString("<sem grade>");
    }
    // The grid and its model must exist, so a file has to be open on that tab. Setting the current
    // index raises the same change of row as a click, and that is what refills the nested grids.
    void Seleciona(T t, const std::string& tabela, int linha) {
        auto* g = f->GradeDe(t, tabela);
        g->setCurrentIndex(g->model()->index(linha, 0));
    }

    // Members are destroyed in reverse order of declaration, so the form goes before the presenter
    // and the presenter before the dialogs it was built on, even if SetUp stops halfway.
    fs::path pasta;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<TFrmVisualizaPlanejamento> f;
};

TEST_F(Visualiza, ArquivoDeTransformacaoAusenteECaminhoVazio) {
    EXPECT_EQ(f->windowTitle().toStdString(), "Visualiza Arquivos Planejamento");
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    // Two of the three stubs go, while the path is empty on all three tabs. The first two clicks
    // then show that the transformation file is checked before the path.
    fs::remove(pasta / "TABDEF" / "MURAVE_LOA_INICIAL_2015_A.xtr");
    fs::remove(pasta / "TABDEF" / "MURAVE_PPA_ATUALIZADO_2015_A.xtr");
    f->BtnAbrir(T::LOAInicial)->click();
    f->BtnAbrir(T::PPAAtualizado)->click();
    f->BtnAbrir(T::LOAAtualizada)->click();  // its transformation file is there: the path is asked for
    // This is a copy, so it stays at three requests when a fourth is recorded further down.
    const auto p = dialogos.Pedidos();
    ASSERT_EQ(p.size(), 3u);
    // The two messages are spelled out separately because they differ in the version they ask for
    // and in the line break: this one takes it from QuebraLinha, the next has a bare carriage
    // return.
    EXPECT_EQ(p[0].texto, "Arquivo \"MURAVE_LOA_INICIAL_2015_A.xtr\" não encontrado!!!" + shell::QuebraLinha() +
                              "Atualize os arquivos Auxiliares do Tabdef para a vrs. 8.0.0.200 ou superior!!!");
    EXPECT_EQ(p[1].texto, "Arquivo \"MURAVE_PPA_ATUALIZADO_2015_A.xtr\" não encontrado!!!\r"
                          "Atualize os arquivos Auxiliares do Tabdef para a vrs. 8.0.0.202 ou superior!!!");
    EXPECT_EQ(p[2].texto, "Informe o arquivo XML!!!");
    for (const auto& pedido : p) EXPECT_EQ(pedido.tipo, ui::TipoDialogo::Personalizado) << pedido.texto;  // plain boxes
    EXPECT_FALSE(f->Leitor(T::LOAAtualizada).Aberto());
    // a path of blanks is no path
    f->EdArquivo(T::LOAAtualizada)->setText("   ");
    f->BtnAbrir(T::LOAAtualizada)->click();
    ASSERT_EQ(dialogos.Pedidos().size(), 4u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Informe o arquivo XML!!!");
}

TEST_F(Visualiza, TipoDeDocumentoConferidoNaLOAInicialENoPPA) {
    // Each file is well formed but of another type than its tab: an updated LOA on the initial LOA
    // tab, then an initial LOA on the PPA tab.
    Abre(T::LOAInicial, pasta / "loa_atualizada.xml");
    Abre(T::PPAAtualizado, kGolden / "LOA_INICIAL_ORCAMENTO_2027.XML");
    EXPECT_EQ(dialogos.Pedidos().size(), 2u);
    EXPECT_EQ(dialogos.Pedidos()[0].texto, "Arquivo informado não pertence a LOA Inicial!!!");
    EXPECT_EQ(dialogos.Pedidos()[1].texto, "Arquivo informado não pertence ao PPA Atualizado!!!");
    for (const auto& pedido : dialogos.Pedidos()) EXPECT_EQ(pedido.tipo, ui::TipoDialogo::Personalizado) << pedido.texto;
    EXPECT_FALSE(f->Leitor(T::LOAInicial).Aberto());
    // A refused file leaves no model behind, hence -1 and not 0, and the header value reads as
    // empty text.
    EXPECT_EQ(Linhas(T::LOAInicial, "ProgramaContinuadoAnual"), -1);
    EXPECT_EQ(f->ValorCabecalho(T::LOAInicial, "Qtd.Programas:"), "");
    // the updated LOA takes any file it can read, the initial LOA among them
    Abre(T::LOAAtualizada, kGolden / "LOA_INICIAL_ORCAMENTO_2027.XML");
    // Still the two earlier refusals: this opening added no dialog.
    EXPECT_EQ(dialogos.Pedidos().size(), 2u);
    EXPECT_EQ(Linhas(T::LOAAtualizada, "ProgramaContinuadoAnual"), 3);
}

TEST_F(Visualiza, LOAInicialGradesSeguemOProgramaEscolhido) {
    Abre(T::LOAInicial, kGolden / "LOA_INICIAL_ORCAMENTO_2027.XML");
    ASSERT_TRUE(dialogos.Pedidos().empty()) << dialogos.Ultimo().texto;
    // The 4 agrees with the grids below: 3 continued programs and 1 not continued.
    EXPECT_EQ(f->ValorCabecalho(T::LOAInicial, "Qtd.Programas:"), "4");
    EXPECT_EQ(f->ValorCabecalho(T::LOAInicial, "Valor Total dos Programas:"), "1.360,49");
    const std::string p = "ProgramaContinuadoAnual";
    ASSERT_EQ(Linhas(T::LOAInicial, p), 3);
    EXPECT_EQ(Celula(T::LOAInicial, p, 0, 0), "0001");
    EXPECT_EQ(Celula(T::LOAInicial, p, 0, 1), "101");
    EXPECT_EQ(Celula(T::LOAInicial, p, 0, 2), "1.000,50");
    EXPECT_EQ(Celula(T::LOAInicial, p, 1, 0), "");  // "O'10" is no program number
    // No row has been selected yet, so the nested grids already follow the first program on
    // opening.
    EXPECT_EQ(Linhas(T::LOAInicial, p + "/IndicadorAnual"), 1);
    EXPECT_EQ(Celula(T::LOAInicial, p + "/IndicadorAnual", 0, 2), "3,25");
    EXPECT_EQ(Celula(T::LOAInicial, p + "/AcaoDoProgramaLOA", 0, 5), "2001");
    EXPECT_EQ(Celula(T::LOAInicial, p + "/AcaoDoProgramaLOA", 0, 6), "12,50");
    // Row 1 is the program whose number came out blank. Its action changes from 2001 to 2003, so
    // the nested grids do not depend on a valid program number.
    Seleciona(T::LOAInicial, p, 1);
    EXPECT_EQ(Celula(T::LOAInicial, p + "/AcaoDoProgramaLOA", 0, 5), "2003");
    EXPECT_EQ(Celula(T::LOAInicial, p + "/IndicadorAnual", 0, 1), "0,60");
    // the programs not continued have grids of their own
    const std::string n = "ProgramaNaoContinuado";
    EXPECT_EQ(Linhas(T::LOAInicial, n), 1);
    EXPECT_EQ(Celula(T::LOAInicial, n + "/AcaoDoProgramaLOA", 0, 5), "1001");
    EXPECT_EQ(Celula(T::LOAInicial, n + "/AcaoDoProgramaLOA", 0, 7), "250,00");
    // reopening another file replaces the content
    Abre(T::LOAInicial, kGolden / "MURAVE_LOA_INICIAL_2027_A.XML");
    // Here 0 is expected and not -1: the file is accepted and the grid keeps a model, but it has
    // no continued programs. The header goes back to empty, so nothing of the previous file
    // remains.
    EXPECT_EQ(Linhas(T::LOAInicial, p), 0);
    EXPECT_EQ(f->ValorCabecalho(T::LOAInicial, "Qtd.Programas:"), "");
}

TEST_F(Visualiza, PPAAtualizadoComoTextoEReceitas) {
    Abre(T::PPAAtualizado, kGolden / "MURAVE_PPA_ATUALIZADO_2026_A.XML");
    ASSERT_TRUE(dialogos.Pedidos().empty()) << dialogos.Ultimo().texto;
    // On this tab amounts appear with a decimal point, 640.50, where the LOA tabs show the form
    // 1.360,49.
    EXPECT_EQ(f->ValorCabecalho(T::PPAAtualizado, "Valor Total dos Programas:"), "640.50");
    EXPECT_EQ(f->ValorCabecalho(T::PPAAtualizado, "Previsão de Receita:"), "1101.00");
    const std::string p = "ProgramaContinuado";
    ASSERT_EQ(Linhas(T::PPAAtualizado, p), 3);
    EXPECT_EQ(Celula(T::PPAAtualizado, p, 0, 0), "0001");
    EXPECT_EQ(Linhas(T::PPAAtualizado, p + "/IndicadorPlurianual"), 2);
    EXPECT_EQ(Linhas(T::PPAAtualizado, p + "/AcaoDoProgramaPPA"), 2);
    EXPECT_EQ(Celula(T::PPAAtualizado, p + "/AcaoDoProgramaPPA", 0, 10), "12.5");   // MFCFAno4 quantity
    EXPECT_EQ(Celula(T::PPAAtualizado, p + "/AcaoDoProgramaPPA", 0, 11), "100.50");
    Seleciona(T::PPAAtualizado, p, 1);
    // A program without indicators empties the nested grid, but its model stays, so the count is
    // 0.
    EXPECT_EQ(Linhas(T::PPAAtualizado, p + "/IndicadorPlurianual"), 0);
    EXPECT_EQ(Linhas(T::PPAAtualizado, p + "/AcaoDoProgramaPPA"), 1);
    EXPECT_EQ(Celula(T::PPAAtualizado, p + "/AcaoDoProgramaPPA", 0, 1), "-1");
    const std::string r = "EstimativaReceitasPPA";
    // This must stop the test on failure, since the last row's index is derived from the count:
    // with 2 rows it is 1, with no grid it would be -2.
    ASSERT_GE(Linhas(T::PPAAtualizado, r), 2);
    const int ultima = Linhas(T::PPAAtualizado, r) - 1;
    EXPECT_EQ(Celula(T::PPAAtualizado, r, ultima, 0), "DIRETA");
    EXPECT_EQ(Celula(T::PPAAtualizado, r, ultima, 1), "17000000");
    EXPECT_EQ(Celula(T::PPAAtualizado, r, ultima, 2), "2");
    EXPECT_EQ(Celula(T::PPAAtualizado, r, ultima, 6), "0.25");
}

TEST_F(Visualiza, LOAAtualizadaAlteracoesComALei) {
    Abre(T::LOAAtualizada, pasta / "loa_atualizada.xml");
    ASSERT_TRUE(dialogos.Pedidos().empty()) << dialogos.Ultimo().texto;
    // The document holds 1234567.5 and -10; the tab adds thousands separators and fills up to two
    // decimals, giving 1.234.567,50 and -10,00.
    EXPECT_EQ(f->ValorCabecalho(T::LOAAtualizada, "Valor Total dos Programas:"), "1.234.567,50");
    EXPECT_EQ(f->ValorCabecalho(T::LOAAtualizada, "Valor Total das Ações:"), "-10,00");
    EXPECT_EQ(f->ValorCabecalho(T::LOAAtualizada, "Suplementado Excesso:"), "250,75");
    EXPECT_EQ(f->ValorCabecalho(T::LOAAtualizada, "Receita Prevista:"), "5.000,00");
    // The file has the code 7, which is padded with zeros to four digits.
    EXPECT_EQ(Celula(T::LOAAtualizada, "ProgramaContinuadoAnual", 0, 0), "0007");
    ASSERT_EQ(Linhas(T::LOAAtualizada, "DemonstrativoAltOrcam"), 2);
    // The text joins the law's type and number with a slash: 06 and 15/2026 give 06/15/2026. Right
    // after opening it belongs to the first change; selecting the second must bring 16/2026.
    EXPECT_EQ(f->LegislacaoAlteracao().toStdString(), "06/15/2026");
    Seleciona(T::LOAAtualizada, "DemonstrativoAltOrcam", 1);
    EXPECT_EQ(Celula(T::LOAAtualizada, "DemonstrativoAltOrcam", 1, 0), "Obra nova");
    EXPECT_EQ(f->LegislacaoAlteracao().toStdString(), "06/16/2026");
    // The reader's header fields carry types, not just text: the month 08 reads as the integer 8,
    // and the creation date is a date field.
    auto& cab = f->Leitor(T::LOAAtualizada).Cabecalho();
    EXPECT_EQ(cab.FieldByName("MesExercicio").AsInteger(), 8);
    EXPECT_EQ(cab.FieldByName("DataCriacaoXML").Type(), db::FieldType::Date);
    f->PageControl->setCurrentIndex(2);
    f->resize(1000, 680);
    // The resize has to be processed before the grab, or the picture could show the old layout.
    QApplication::processEvents();
    // The environment variable chooses where the screenshot goes, with a fixed path as fallback.
    // No expectation looks at the picture.
    const char* destino = std::getenv("QVOR_TELA_PNG");
    f->grab().save(QString::fromUtf8(destino ? destino : "/tmp/tela_visualiza_planejamento.png"));
}

TEST_F(Visualiza, ArquivoIlegivelOuComEntidadeExterna) {
    const fs::path segredo = Escreve("segredo.txt", "CONTEUDO-SECRETO");
    // If the entity were expanded, the text of segredo.txt would become the document type and
    // could end up in a message. This tab accepts other document types, so a refusal here comes
    // from the reading itself.
    const std::string comEntidade = "<?xml version=\"1.0\"?>\n<!DOCTYPE LOAAtualizada [<!ENTITY x SYSTEM \"file://" +
                                    segredo.string() +
                                    "\">]>\n<LOAAtualizada><Descritor><TipoDocumento>&x;</TipoDocumento></Descritor></LOAAtualizada>";
    struct Caso {
        std::string nome, texto;
    };
    // Three ways to be unreadable: elements left open, a document type declaring an external
    // entity, and a file of zero bytes.
    const Caso casos[] = {{"quebrado.xml", "<LOAAtualizada><Descritor>"}, {"entidade.xml", comEntidade},
                          {"vazio.xml", ""}};
    for (const auto& c : casos) {
        // A good file is opened before each bad one, so that the closed reader and the missing
        // grid afterwards prove that the failed opening discarded the earlier content.
        Abre(T::LOAAtualizada, pasta / "loa_atualizada.xml");
        ASSERT_TRUE(f->Leitor(T::LOAAtualizada).Aberto());
        // Clearing here makes the count below cover the failing file alone.
        dialogos.Limpa();
        Abre(T::LOAAtualizada, Escreve(c.nome, c.texto));
        ASSERT_EQ(dialogos.Quantidade(), 1u) << c.nome;
        // A reading failure uses the error dialog, unlike the plain boxes for a missing path or a
        // wrong document type.
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Erro) << c.nome;
        EXPECT_EQ(dialogos.Ultimo().texto.find("CONTEUDO-SECRETO"), std::string::npos);
        EXPECT_FALSE(f->Leitor(T::LOAAtualizada).Aberto()) << c.nome;
        EXPECT_EQ(Linhas(T::LOAAtualizada, "DemonstrativoAltOrcam"), -1) << c.nome;
    }
    dialogos.Limpa();
    Abre(T::LOAAtualizada, pasta / "nao_existe.xml");
    EXPECT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_FALSE(f->Leitor(T::LOAAtualizada).Aberto());
}

// Kind and size are checked before any byte is read (a device, a FIFO and a pseudo-file of the system are no
// regular files; the size limit is the import's setting), and nothing of such a file reaches the message.
TEST_F(Visualiza, OnlyARegularFileWithinTheLimitIsRead) {
    // The limit is lowered to 1,048,576 bytes, so a small file is enough to exceed it.
    f->tamanhoMaximo = [] { return std::uintmax_t(1) << 20; };
    // The filler is 2,097,152 characters and the document adds a little more, so the size is just
    // over 2 MB and the message rounds it up to 3. The filler sits in a comment after the root
    // element, which keeps the XML well formed and leaves size as the sole objection.
    const fs::path grande = Escreve("grande.xml", std::string(kLOAAtualizada) + "<!--" + std::string(2 << 20, 'x') + "-->\n");
    const fs::path zero = pasta / "zero.xml", ambiente = pasta / "ambiente.xml", fila = pasta / "fila.xml";
    // The checks have to look through the link at its target. Reading this device would never
    // reach an end.
    fs::create_symlink("/dev/zero", zero);
    // The system reports this one as a regular file of size 0, so neither its kind nor its size
    // gives it away, yet it has content when read.
    fs::create_symlink("/proc/self/environ", ambiente);
    // Opening a FIFO for reading waits until someone writes to it, and nobody does here: without
    // the check beforehand the test would hang.
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    struct Caso {
        fs::path arquivo;
        std::string mensagem;
    };
    const Caso casos[] = {
        {grande, "O arquivo " + grande.string() + " tem 3 MB, mais que o limite de 1 MB: ele não foi lido!"},
        {zero, "O arquivo " + zero.string() + " não é um arquivo comum"},
        {fila, "O arquivo " + fila.string() + " não é um arquivo comum"},
        {ambiente, "O arquivo " + ambiente.string() + " não é um arquivo comum"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.string());
        dialogos.Limpa();
        Abre(T::LOAAtualizada, c.arquivo);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix; the message may go on after it.
        EXPECT_EQ(dialogos.Ultimo().texto.rfind(c.mensagem, 0), 0u) << dialogos.Ultimo().texto;
        // This text would be expected in the process environment, so finding it would mean that
        // the linked file had been read.
        EXPECT_EQ(dialogos.Ultimo().texto.find("PATH="), std::string::npos);
        EXPECT_FALSE(f->Leitor(T::LOAAtualizada).Aberto());
    }
    // within the limit it is read as always
    dialogos.Limpa();
    // The document is a few kilobytes long. Opening it after four refusals also shows that the tab
    // recovers from them.
    Abre(T::LOAAtualizada, pasta / "loa_atualizada.xml");
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_TRUE(f->Leitor(T::LOAAtualizada).Aberto());
}

}  // namespace
