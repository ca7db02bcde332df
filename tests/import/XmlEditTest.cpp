// The XML viewer over a temporary installation: the recent files, the schema root of MURAVE.INI, the
// validation against the schema tree of the monthly generators' tests, the data report read from a print
// sink, and the screen offscreen with the scripted presenter.
#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QToolBar>

#include <libxml/tree.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "DataModules/tdm/BaseDados.h"
#include "demo/EsquemasDemo.h"
#include "DataModules/tdm/Layouts.h"
#include "DataModules/tdm/PacoteDados.h"
#include "import/PreparaArquivo.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "import/XmlEditDados.h"
#include "import/XmlEditForm.h"
#include "platform/db/DateTime.h"
#include "platform/report/Relatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/LeituraSegura.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/widgets/RotinasWidgets.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_import");

const fs::path kMensais = fs::path(QVOR_TESTS_DIR) / "monthly" / "xml" / "fixtures";
const fs::path kEsquemas = kMensais / "esquemas";
const fs::path kCadastros = kMensais / "golden" / "BALANCETE-ISOLADO_2026_03_Cadastros-Contabeis_A.XML";
const fs::path kCorrentes = kMensais / "golden" / "DetalheMovimentoMensal_03.XML";

std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Escreve(const fs::path& p, const std::string& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texto;
}

// The text with line `linha` (1-based) replaced.
std::string TrocaLinha(const std::string& texto, int linha, const std::string& nova) {
    std::istringstream in(texto);
    std::ostringstream out;
    int n = 0;
    for (std::string l; std::getline(in, l);) out << (++n == linha ? nova : l) << "\n";
    return out.str();
}

const char* const kXsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// A document of records under `lista`, its root declaring the schema reference.
std::string Documento(const std::string& referencia, const std::string& lista, const std::string& registros) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc ") + kXsi + " xsi:schemaLocation=\"http://t " +
           referencia + "\">\n<" + lista + ">\n" + registros + "</" + lista + ">\n</Doc>\n";
}

// A key pressed and released on a widget.
void Tecla(QWidget* w, int tecla) {
    QKeyEvent desce(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &desce);
    QKeyEvent sobe(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &sobe);
}

// What the preview was asked to print.
struct Impressao {
    std::string layout;
    std::vector<std::string> contas, tags;
    std::vector<std::string> saldos;
    std::string rotuloArquivo, tipo;
};

class XmlEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        inst_ = new test::TestInstallation(o);
        inst_->CloseAll();
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    void SetUp() override {
        test::DefineCaminhosTeste(*inst_);
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        datamodules::GlobaisBaseDados().AnoExercicio = "2026";
        pasta = inst_->Root() / "viewer" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(pasta);
        fs::create_directories(pasta / "dados");
        ini = pasta / "MURAVE.INI";
        Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + kEsquemas.string() + "\r\n");
        dm = std::make_unique<datamodules::TDM>();
        anterior_ = report::DefineVisualizador([this](report::Relatorio& r) { Registra(r); });
    }
    void TearDown() override {
        report::DefineVisualizador(anterior_);
        form.reset();
        dados.reset();
        dm.reset();
        apresentador_.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    TdmXmlEdit& Dados() {
        TdmXmlEdit::TDialogos d;
        d.escolheArquivo = [this](const std::string& filtro) {
            filtros.push_back(filtro);
            return respostaArquivo;
        };
        d.escolhePasta = [this] { return respostaPasta; };
        dados = std::make_unique<TdmXmlEdit>(*dm, std::move(d), nullptr, ini.string(), (pasta / "dados").string() + "/");
        return *dados;
    }
    TFormXmlEdit& Form() {
        form = std::make_unique<TFormXmlEdit>(*dm, nullptr, ini.string(), (pasta / "dados").string() + "/");
        form->escolheArquivo = [this](const QString& filtro) {
            filtros.push_back(filtro.toStdString());
            return QString::fromStdString(respostaArquivo);
        };
        form->escolhePasta = [this] { return QString::fromStdString(respostaPasta); };
        return *form;
    }
    void Registra(report::Relatorio& r) {
        Impressao i;
        i.layout = r.nome;
        auto& q = dm->Qrb;
        for (q.First(); !q.Eof(); q.Next()) {
            i.contas.push_back(q.FieldByName("CONTA").AsString());
            i.tags.push_back(q.FieldByName("TAG").AsString());
            i.saldos.push_back(q.FieldByName("SALDOATUAL").IsNull() ? "" : q.FieldByName("SALDOATUAL").AsDecimal().ToString(2));
        }
        for (const char* n : {"PPXML1", "PPXML2", "PPXML3", "PPXML4", "PPXML5"})
            if (auto* item = report::ProcuraItem(r, n)) i.rotuloArquivo = item->texto;
        if (auto* item = report::ProcuraItem(r, "PPTIPO")) i.tipo = item->texto;
        impressoes.push_back(i);
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> v;
        for (const auto& p : dialogos.Pedidos()) v.push_back(p.texto);
        return v;
    }

    static test::TestInstallation* inst_;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmXmlEdit> dados;
    std::unique_ptr<TFormXmlEdit> form;
    report::SaidaTela anterior_;
    fs::path pasta, ini;
    std::string respostaArquivo, respostaPasta;
    std::vector<std::string> filtros;
    std::vector<Impressao> impressoes;
};

test::TestInstallation* XmlEdit::inst_ = nullptr;

TEST_F(XmlEdit, RecentFilesOfferTheSixNewestThatExist) {
    EXPECT_TRUE(Dados().ArquivosRecentes().empty());  // no list file
    db::MemTable lista("cdsRecente");
    lista.AddField("ARQUIVO", db::FieldType::String, 255);
    lista.AddField("DATAHORA", db::FieldType::DateTime);
    lista.CreateDataSet();
    // ten files, written an hour apart in a shuffled order; files 3 and 8 no longer exist
    const int ordem[] = {4, 9, 1, 7, 3, 0, 8, 2, 6, 5};
    for (int i : ordem) {
        const fs::path f = pasta / ("arquivo" + std::to_string(i) + ".xml");
        if (i != 3 && i != 8) Escreve(f, "<a/>");
        lista.Append();
        lista.FieldByName("ARQUIVO").SetString(f.string());
        lista.FieldByName("DATAHORA").SetDateTime(db::EncodeDateTime(2026, 3, 1, i, 0, 0));
        lista.Post();
    }
    Escreve(pasta / "dados" / "ARQMURAVERECENTE.XML", datamodules::SalvaPacoteDados(lista));
    std::vector<std::string> esperado;
    for (int i : {9, 7, 6, 5, 4, 2}) esperado.push_back((pasta / ("arquivo" + std::to_string(i) + ".xml")).string());
    EXPECT_EQ(Dados().ArquivosRecentes(), esperado);

    // the screen offers them when shown, the combo's text empty
    auto& f = Form();
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.EditXmlFile->count(), 6);
    EXPECT_EQ(f.EditXmlFile->itemText(0).toStdString(), esperado[0]);
    EXPECT_TRUE(f.EditXmlFile->currentText().isEmpty());
    EXPECT_EQ(dialogos.Quantidade(), 0u);
}

TEST_F(XmlEdit, TheSchemaRootIsAskedForWhenNotAFolder) {
    EXPECT_EQ(Dados().RETORNA_CAMINHO_MURAVE(), kEsquemas.string());
    EXPECT_EQ(dialogos.Quantidade(), 0u);

    Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + (pasta / "nao_existe").string() + "\r\n[X]\r\nDIR2026=/saida/\r\n");
    respostaPasta = (pasta / "escolhida").string();
    EXPECT_EQ(Dados().RETORNA_CAMINHO_MURAVE(), respostaPasta);
    EXPECT_EQ(dialogos.Ultimo().texto, "Indique a pasta se encontram os XSDs murave está instalado!");
    EXPECT_NE(Le(ini).find("XSDOFICIAL=" + respostaPasta), std::string::npos) << Le(ini);
    EXPECT_NE(Le(ini).find("DIR2026=/saida/"), std::string::npos);  // the rest of the file is kept
    EXPECT_EQ(Dados().CAMINHO("X", "DIR2026"), "/saida/");

    // cancelled: empty, nothing written; no MURAVE.INI: empty and nothing asked
    Escreve(ini, "[PATH]\r\nXSDOFICIAL=\r\n");
    respostaPasta.clear();
    EXPECT_EQ(Dados().RETORNA_CAMINHO_MURAVE(), "");
    EXPECT_EQ(Le(ini), "[PATH]\r\nXSDOFICIAL=\r\n");
    fs::remove(ini);
    dialogos.Limpa();
    EXPECT_EQ(Dados().RETORNA_CAMINHO_MURAVE(), "");
    EXPECT_EQ(dialogos.Quantidade(), 0u);
}

TEST_F(XmlEdit, ValidationAgainstTheFamilysSchema) {
    const std::string texto = Le(kCadastros);
    // the reference's relative path names no file: the family table finds the schema under the root
    auto& d = Dados();
    EXPECT_FALSE(d.ValidaArquivo(kCadastros.string()));
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo validado!");
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Informacao);

    // a value the schema refuses, on line 12
    ASSERT_NE(texto.find("<gen:Entidade>12</gen:Entidade>"), std::string::npos);
    const fs::path violado = pasta / "violado.xml";
    Escreve(violado, TrocaLinha(texto, 12, "    <gen:Entidade>doze</gen:Entidade>"));
    ASSERT_TRUE(d.ValidaArquivo(violado.string()));
    std::string msg = dialogos.Ultimo().texto;
    EXPECT_EQ(msg.rfind("Arquivo inválido! \rLINHA:12\rCARACTER NA POSIÇÃO:", 0), 0u) << msg;
    EXPECT_NE(msg.find("CAUSA DO ERRO:"), std::string::npos);
    EXPECT_NE(msg.find("<gen:Entidade>doze</gen:Entidade>"), std::string::npos) << msg;  // the line's text

    // a document without a reference, well formed
    const fs::path semRef = pasta / "sem_referencia.xml";
    Escreve(semRef, "<?xml version=\"1.0\"?>\n<Qualquer><a>1</a></Qualquer>\n");
    EXPECT_FALSE(d.ValidaArquivo(semRef.string()));
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo validado!");
}

// The bid family's schema as the demo installs it: the all-modalities golden file passes; with its descriptor
// date written day first, or a bid record without its court code, "Validar XML" says the file is invalid.
TEST_F(XmlEdit, TheBidFamilysSchemaRefusesWhatTheCourtRefuses) {
    const fs::path xsd = pasta / "xsd";
    demo::InstalaEsquemas(QVOR_TESTS_DIR, xsd, "http://tribunal.test");
    Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + xsd.string() + "\r\n");
    const fs::path golden = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / "golden" / "MURAVE4_1_LICITACAO_LT42.XML";
    const std::string texto = Le(golden);
    auto& d = Dados();
    EXPECT_FALSE(d.ValidaArquivo(golden.string()));
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo validado!");

    const std::string data = "<ns2:DataCriacaoXML>2026-09-04</ns2:DataCriacaoXML>";
    const auto p = texto.find("<ns3:CodigoLicitacao>");
    ASSERT_NE(texto.find(data), std::string::npos);
    ASSERT_NE(p, std::string::npos);
    const auto inicio = texto.rfind('\n', p) + 1;
    const std::string semCodigo = texto.substr(0, inicio) + texto.substr(texto.find('\n', p) + 1);
    std::string diaPrimeiro = texto;
    diaPrimeiro.replace(diaPrimeiro.find(data), data.size(), "<ns2:DataCriacaoXML>28/12/2026</ns2:DataCriacaoXML>");
    for (const auto& [nome, violado] : {std::pair<std::string, std::string>{"data.xml", diaPrimeiro}, {"codigo.xml", semCodigo}}) {
        SCOPED_TRACE(nome);
        Escreve(pasta / nome, violado);
        dialogos.Limpa();
        EXPECT_TRUE(d.ValidaArquivo((pasta / nome).string()));
        ASSERT_EQ(dialogos.Pedidos().size(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind("Arquivo inválido! \rLINHA:", 0), 0u) << dialogos.Ultimo().texto;
    }
}

TEST_F(XmlEdit, AParserErrorGivesItsLineAndColumnLessTwo) {
    std::string texto = "<?xml version=\"1.0\"?>\n<raiz>\n";
    for (int i = 3; i <= 11; ++i) texto += "  <a>x</a>\n";
    texto += "  <b>texto que segue ate a coluna c</c>\n</raiz>\n";
    const fs::path f = pasta / "malformado.xml";
    Escreve(f, texto);
    const auto analise = AnalisaTextoXML(texto);
    ASSERT_FALSE(analise.ok);
    ASSERT_EQ(analise.linha, 12);
    ASSERT_EQ(analise.coluna, 40);
    EXPECT_EQ(analise.motivo.find("linha"), std::string::npos) << analise.motivo;  // the reason alone

    auto& form = Form();
    form.show();
    form.EditXmlFile->setEditText(QString::fromStdString(f.string()));
    form.EditXmlFileClick();
    EXPECT_EQ(form.BarPn1->text().toStdString(), "Error in: 12.40");
    EXPECT_EQ(form.BarPn2->text().toStdString().rfind("  <b>texto que segue ate a coluna c</c>: ", 0), 0u)
        << form.BarPn2->text().toStdString();
    dialogos.Limpa();
    form.BtnValidarXMLClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    const std::string msg = dialogos.Ultimo().texto;
    EXPECT_EQ(msg.rfind("Arquivo inválido! \rLINHA:12\rCARACTER NA POSIÇÃO:38\rCAUSA DO ERRO:", 0), 0u) << msg;
    EXPECT_NE(msg.find("  <b>texto que segue ate a coluna c</c>"), std::string::npos);
    // the memo's selection: column 37 of line 12
    const QTextCursor c = form.MemoXml->textCursor();
    EXPECT_EQ(c.block().blockNumber(), 11);
    EXPECT_EQ(c.selectionStart() - c.block().position(), 36);
    EXPECT_EQ(c.selectedText().size(), 1);
}

TEST_F(XmlEdit, SchemasLoadOnlyFromTheRoot) {
    // a permissive schema of the same name outside the root is not used: the root's schema refuses
    const fs::path fora = pasta / "fora" / "MURAVE_CADASTROSCONTABEIS_2026_A.XSD";
    Escreve(fora,
            "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "targetNamespace=\"http://tribunal.test/murave/xml/cadastroscontabeis\">\n"
            "<xs:element name=\"CadastrosContabeis\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
            "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"skip\"/></xs:complexType>"
            "</xs:element>\n</xs:schema>\n");
    std::string texto = Le(kCadastros);
    const std::string antiga = "../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD";
    texto.replace(texto.find(antiga), antiga.size(), fora.string());
    const fs::path f = pasta / "referencia_fora.xml";
    Escreve(f, TrocaLinha(texto, 12, "    <gen:Entidade>doze</gen:Entidade>"));
    ASSERT_TRUE(Dados().ValidaArquivo(f.string()));
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Arquivo inválido! \rLINHA:12", 0), 0u) << dialogos.Ultimo().texto;

    // a reference that names a schema file inside the root is used at once
    const fs::path dentro = pasta / "esquemas";
    fs::copy(kEsquemas, dentro, fs::copy_options::recursive);
    fs::rename(dentro / "cadcontabeis" / "MURAVE_CADASTROSCONTABEIS_2026_A.XSD", dentro / "cadcontabeis" / "registros.xsd");
    Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + dentro.string() + "\r\n");
    texto = Le(kCadastros);
    texto.replace(texto.find(antiga), antiga.size(), (dentro / "cadcontabeis" / "registros.xsd").string());
    Escreve(f, texto);
    EXPECT_FALSE(Dados().ValidaArquivo(f.string()));
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo validado!");

    // the family's file missing under the root: the user is asked for it; the chosen schema loads from its folder
    fs::remove(dentro / "cadcontabeis" / "registros.xsd");
    Escreve(f, Le(kCadastros));
    dialogos.Limpa();
    respostaArquivo = fora.string();
    EXPECT_FALSE(Dados().ValidaArquivo(f.string()));
    ASSERT_EQ(dialogos.Quantidade(), 2u);
    EXPECT_EQ(dialogos.Pedidos()[0].texto,
              "Localize o arquivo " + dentro.string() + "/cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    EXPECT_EQ(dialogos.Pedidos()[1].texto, "Arquivo validado!");
    EXPECT_EQ(filtros, std::vector<std::string>{"*.XSD"});

    // a reference of no family: its own name is asked for; cancelled, nothing is validated
    const fs::path outro = pasta / "outro.xml";
    Escreve(outro, Documento("http://t/outro.xsd", "Lista", ""));
    dialogos.Limpa();
    respostaArquivo.clear();
    EXPECT_FALSE(Dados().ValidaArquivo(outro.string()));
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Localize o arquivo http://t/outro.xsd");
}

TEST_F(XmlEdit, ADocumentWithADtdAndAnExternalEntityFetchesNeither) {
    const fs::path segredo = pasta / "segredo.txt";
    Escreve(segredo, "CONTEUDO-SECRETO");
    const fs::path f = pasta / "entidade.xml";
    Escreve(f, "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\" [\n<!ENTITY e SYSTEM \"file://" +
                   segredo.string() + "\">\n]>\n<r>&e;</r>\n");
    EXPECT_TRUE(Dados().ValidaArquivo(f.string()));
    const std::string msg = dialogos.Ultimo().texto;
    EXPECT_EQ(msg.rfind("Arquivo inválido! ", 0), 0u) << msg;
    EXPECT_EQ(msg.find("CONTEUDO-SECRETO"), std::string::npos) << msg;
}

TEST_F(XmlEdit, TheDataReportOfEachFamily) {
    auto& d = Dados();
    // registers: one group per record type
    d.VisualizaDados(kCadastros.string());
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].layout, "CADASTROS");
    EXPECT_EQ(impressoes[0].rotuloArquivo, kCadastros.string());
    EXPECT_TRUE(std::is_sorted(impressoes[0].tags.begin(), impressoes[0].tags.end()));
    EXPECT_GT(impressoes[0].tags.size(), 2u);
    EXPECT_EQ(dm->Qrb.IndexFieldNames(), "TAG;CAMPOS;CORRENTE");

    // ledger: only final balances neither zero nor empty, by account, the filter gone afterwards
    const fs::path razao = pasta / "razao.xml";
    Escreve(razao, Documento("../dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD", "MovimentoMensal",
                             "<Conta><Entidade>1</Entidade><ContaContabil>211</ContaContabil><SaldoFinal>0.00</SaldoFinal><NatFinal>C</NatFinal></Conta>\n"
                             "<Conta><Entidade>1</Entidade><ContaContabil>311</ContaContabil><SaldoFinal>150.00</SaldoFinal><NatFinal>D</NatFinal></Conta>\n"
                             "<Conta><ContaContabil>411</ContaContabil></Conta>\n"
                             "<Conta><ContaContabil>111</ContaContabil><SaldoFinal>150.00</SaldoFinal><NatFinal>C</NatFinal></Conta>\n"));
    d.VisualizaDados(razao.string());
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[1].layout, "CONTA_CONTABIL");
    EXPECT_EQ(impressoes[1].contas, (std::vector<std::string>{"111", "311"}));
    EXPECT_EQ(impressoes[1].saldos, (std::vector<std::string>{"150.00", "-150.00"}));
    EXPECT_FALSE(dm->Qrb.Filtered());
    EXPECT_EQ(dm->Qrb.RecordCount(), 4);
    // the ledger's carried account does not reach the next document's first record
    const fs::path semConta = pasta / "cadastros_sem_conta.xml";
    Escreve(semConta, Documento("../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD", "ListaCadastros",
                                "<CodigoAplicacao><Nome>A</Nome></CodigoAplicacao>\n"));
    d.VisualizaDados(razao.string());
    d.VisualizaDados(semConta.string());
    ASSERT_EQ(impressoes.size(), 4u);
    EXPECT_EQ(impressoes[3].contas, std::vector<std::string>{""});
    impressoes.resize(2);

    // current accounts: the grouping question; cancelled, nothing is printed
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Cancelar);
    d.VisualizaDados(kCorrentes.string());
    EXPECT_EQ(impressoes.size(), 2u);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    const auto p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "MURAVE");
    EXPECT_EQ(p.texto.rfind("Agrupar relatório por...\rCONTA - Agrupa", 0), 0u) << p.texto;
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Sim)], "&CONTA");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Nao)], "&TAG");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Cancelar)], "&Cancelar");
    dialogos.Responde(ui::ResultadoModal::Sim);
    d.VisualizaDados(kCorrentes.string());
    ASSERT_EQ(impressoes.size(), 3u);
    EXPECT_EQ(impressoes[2].layout, "RELATORIO_CONTA");
    EXPECT_TRUE(std::is_sorted(impressoes[2].contas.begin(), impressoes[2].contas.end()));
    dialogos.Responde(ui::ResultadoModal::Nao);
    d.VisualizaDados(kCorrentes.string());
    ASSERT_EQ(impressoes.size(), 4u);
    EXPECT_EQ(impressoes[3].layout, "RELATORIO_TAG");
    EXPECT_TRUE(std::is_sorted(impressoes[3].tags.begin(), impressoes[3].tags.end()));

    // an initial plan: the kind from the file's path
    const fs::path ppa = pasta / "PPA_INICIAL_2026.xml";
    Escreve(ppa, Documento("../pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD", "PPAInicial",
                           "<Programa><Codigo>2</Codigo></Programa>\n<Programa><Codigo>1</Codigo></Programa>\n"));
    d.VisualizaDados(ppa.string());
    ASSERT_EQ(impressoes.size(), 5u);
    EXPECT_EQ(impressoes[4].layout, "PLANEJAMENTO");
    EXPECT_EQ(impressoes[4].tipo, "PPA INICIAL");
    EXPECT_EQ(impressoes[4].tags.size(), 2u);

    // a bank reconciliation is not a kind the report knows
    const fs::path conc = pasta / "conciliacao.xml";
    Escreve(conc, Documento("../conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD", "Lista", ""));
    d.VisualizaDados(conc.string());
    EXPECT_EQ(impressoes.size(), 5u);
    EXPECT_EQ(dialogos.Ultimo().texto, "O arquivo " + conc.string() + " não é do tipo esperado!");
}

// Each report's row order, and the planning kind taken from the file's path (not its schema reference): of
// the six names the path holds, the last in the list wins; a path with none keeps the kind printed before.
TEST_F(XmlEdit, TheDataReportsOrderAndThePlanningKindOfThePath) {
    auto& d = Dados();
    struct Ordem {
        ui::ResultadoModal resposta;
        const char* layout;
        const char* ordem;
    } ordens[] = {{ui::ResultadoModal::Sim, "RELATORIO_CONTA", "CONTA"}, {ui::ResultadoModal::Nao, "RELATORIO_TAG", "TAG;CAMPOS;CORRENTE"}};
    for (const Ordem& o : ordens) {
        SCOPED_TRACE(o.layout);
        impressoes.clear();
        dialogos.Responde(o.resposta);
        d.VisualizaDados(kCorrentes.string());
        ASSERT_EQ(impressoes.size(), 1u);
        EXPECT_EQ(impressoes[0].layout, o.layout);
        EXPECT_EQ(dm->Qrb.IndexFieldNames(), o.ordem);
    }
    struct Plano {
        const char* arquivo;
        const char* esquema;
        const char* tipo;
    } planos[] = {
        {"LDO_MES_03.xml", "MURAVE_PPA_INICIAL_2026_A.XSD", "LDO ATUAL"},          // the path, not the reference
        {"PPA_INICIAL_LOA_MES.xml", "MURAVE_PPA_INICIAL_2026_A.XSD", "LOA ATUAL"},  // the last of the list found
        {"planejamento.xml", "MURAVE_LOA_MES_2026_A.XSD", "LOA ATUAL"},              // none: the earlier kind stays
        {"ppa_inicial.xml", "MURAVE_LDO_INICIAL_2026_A.XSD", "PPA INICIAL"},         // the path upper-cased
    };
    for (const Plano& p : planos) {
        SCOPED_TRACE(p.arquivo);
        impressoes.clear();
        const fs::path f = pasta / p.arquivo;
        Escreve(f, Documento(std::string("../pecasplanejamento/") + p.esquema, "PPAInicial", "<Programa><Codigo>2</Codigo></Programa>\n"));
        d.VisualizaDados(f.string());
        ASSERT_EQ(impressoes.size(), 1u);
        EXPECT_EQ(impressoes[0].layout, "PLANEJAMENTO");
        EXPECT_EQ(impressoes[0].tipo, p.tipo);
        EXPECT_EQ(dm->Qrb.IndexFieldNames(), "TAG;CORRENTE");
    }
}

// The data report's preview offers "Salvar em PDF" and "Exportar para Planilha" from the first report the
// program shows (no other report previewed before it).
TEST_F(XmlEdit, TheDataReportPreviewOffersPdfAndSpreadsheet) {
    auto& d = Dados();
    // as a program that has shown no report yet: nothing installed, the real preview
    auto pdf = report::DefineSalvarPdfNaVisualizacao(nullptr);
    auto exporta = report::DefineExportacaoNaVisualizacao(nullptr);
    auto visualizador = report::DefineVisualizador(nullptr);
    QStringList acoes;
    QTimer fecha;
    fecha.setInterval(20);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        auto* previa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!previa) return;
        for (QToolBar* barra : previa->findChildren<QToolBar*>())
            for (QAction* a : barra->actions()) acoes << a->text();
        previa->done(QDialog::Rejected);
    });
    fecha.start();
    d.VisualizaDados(kCadastros.string());
    fecha.stop();
    report::DefineVisualizador(visualizador);
    report::DefineExportacaoNaVisualizacao(exporta);
    report::DefineSalvarPdfNaVisualizacao(pdf);
    for (const char* a : {"Salvar em PDF", "Exportar para Planilha"})
        EXPECT_TRUE(acoes.contains(QString::fromUtf8(a))) << a << ": " << acoes.join(QStringLiteral(", ")).toStdString();
}

TEST_F(XmlEdit, TheScreenLoadsSearchesAndGuardsItsTab) {
    auto& f = Form();
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(762, 492));
    EXPECT_EQ(f.PageControl1->tabText(0).toStdString(), "Editar XML");
    EXPECT_EQ(f.PageControl1->tabText(1).toStdString(), "Ver XML");
    EXPECT_TRUE(f.MemoXml->isReadOnly());

    f.EditXmlFileClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "Especifique o arquivo a ser aberto!");
    f.EditXmlFile->setEditText(QString::fromStdString((pasta / "nada.xml").string()));
    f.EditXmlFileClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "O Arquivo \"" + (pasta / "nada.xml").string() +
                                           "\" não existe ou não foi encontrado no caminho especificado!");
    f.EditXmlFile->setEditText(QString());
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(dialogos.Ultimo().texto, "Nenhum arquivo para exibir!");
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    f.BtnValidarXMLClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "Informe qual xml você deseja validar!");
    f.BtnVisualizarDadosClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "Informe qual xml você deseja visualizar!");
    EXPECT_EQ(filtros, (std::vector<std::string>{"XML (*.xml *.XML)", "XML (*.xml *.XML)"}));

    // the open dialog's file is loaded; the parse check says OK
    respostaArquivo = kCadastros.string();
    f.btnLocXML->click();
    EXPECT_EQ(f.EditXmlFile->currentText().toStdString(), kCadastros.string());
    EXPECT_GT(f.MemoXml->document()->blockCount(), 100);
    EXPECT_EQ(f.BarPn1->text().toStdString(), "OK");
    EXPECT_TRUE(f.BarPn2->text().isEmpty());

    // a text only on the first line is never found
    f.Edit1->setText(QStringLiteral("version=\"1.0\""));
    dialogos.Limpa();
    Tecla(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(dialogos.Ultimo().texto, "Fim da busca!");
    EXPECT_EQ(f.MemoXml->textCursor().block().blockNumber(), 1);
    // found from the line after the selection's, in upper case, F3 going on
    f.Edit1->setText(QStringLiteral("codigoaplicacao>"));
    dialogos.Limpa();
    f.BTNCONSULTAClick();
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    const int primeira = f.MemoXml->textCursor().block().blockNumber();
    EXPECT_TRUE(f.MemoXml->textCursor().block().text().contains(QStringLiteral("<CodigoAplicacao>")));
    EXPECT_EQ(f.MemoXml->textCursor().selectedText(), QStringLiteral("C"));
    Tecla(f.MemoXml, Qt::Key_F3);
    EXPECT_GT(f.MemoXml->textCursor().block().blockNumber(), primeira);
    EXPECT_TRUE(f.BarPn0->text().startsWith(QStringLiteral("Pos: ")));
    EXPECT_EQ(f.BarPn0->text().toStdString(), "Pos: " + std::to_string(f.MemoXml->textCursor().blockNumber() + 1) + "." +
                                                  std::to_string(f.MemoXml->textCursor().positionInBlock() + 1));

    QApplication::processEvents();
    const char* destino = std::getenv("QVOR_TELA_PNG");
    f.grab().save(QString::fromUtf8(destino ? destino : "/tmp/tela_editor_xml.png"));

    // "Ver XML" shows the file's text only on "&Atualizar"
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_EQ(f.lblArquivo->text().toStdString(), kCadastros.string());
    EXPECT_TRUE(f.XmlBrowser->toPlainText().isEmpty());
    f.BtnAtualizar->click();
    EXPECT_TRUE(f.XmlBrowser->toPlainText().contains(QStringLiteral("<CadastrosContabeis")));

    // a malformed memo tells where
    f.MemoXml->setPlainText(QStringLiteral("<?xml version=\"1.0\"?>\n<a>\n<b x=1/>\n</a>\n"));
    EXPECT_TRUE(f.BarPn1->text().startsWith(QStringLiteral("Error in: 3."))) << f.BarPn1->text().toStdString();
    EXPECT_TRUE(f.BarPn2->text().startsWith(QStringLiteral("<b x=1/>: "))) << f.BarPn2->text().toStdString();
}

TEST_F(XmlEdit, TheSiblingToolsStartOneAtATime) {
    auto& f = Form();
    const fs::path ferramentas = pasta / "ferramentas";
    fs::create_directories(ferramentas);
    f.pastaFerramentas = [ferramentas] { return QString::fromStdString(ferramentas.string() + "/"); };
    f.BtnAnalisadorClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().titulo, "ATENÇÃO");
    EXPECT_EQ(dialogos.Ultimo().texto, "O arquivo " + ferramentas.string() + "/trosvik.exe não foi encontrado!");

    for (const char* nome : {"trosvik.exe", "Halvendor.exe"}) {
        Escreve(ferramentas / nome, std::string("#!/bin/sh\necho \"$1\" > ") + nome + ".iniciado\nexec sleep 30\n");
        fs::permissions(ferramentas / nome, fs::perms::owner_all);
    }
    f.BtnAnalisadorClick();
    const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(ferramentas / "trosvik.exe.iniciado") && std::chrono::steady_clock::now() < ate)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(ferramentas / "trosvik.exe.iniciado"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Le(ferramentas / "trosvik.exe.iniciado"), "ok\n");
    const qint64 pid = shell::widgets::ProcessoDaClasse(QStringLiteral("TfrmCompara"));
    EXPECT_TRUE(shell::widgets::ProcessoAtivo(pid));
    // while it runs, the other button starts nothing
    f.btnComparaClick();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(ferramentas / "Halvendor.exe.iniciado"));
    EXPECT_EQ(shell::widgets::ProcessoDaClasse(QStringLiteral("TfrmCompara")), pid);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (shell::widgets::ProcessoAtivo(pid) && std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(shell::widgets::ProcessoAtivo(pid));
    // ended: the other one starts
    f.btnComparaClick();
    const auto ate2 = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(ferramentas / "Halvendor.exe.iniciado") && std::chrono::steady_clock::now() < ate2)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(ferramentas / "Halvendor.exe.iniciado"));
    ::kill(static_cast<pid_t>(shell::widgets::ProcessoDaClasse(QStringLiteral("TfrmCompara"))), SIGKILL);
}

}  // namespace

namespace {

TEST_F(XmlEdit, TheDataReportCutsTextsByCharactersAndTheMemoCutsLongLines) {
    auto& d = Dados();
    // a text whose 200th character is a two-byte letter that a cut by bytes would split
    const std::string nome = std::string(196, 'a') + "çççç";  // after the three blanks of the record and its element
    const fs::path f = pasta / "cadastros_acentos.xml";
    Escreve(f, Documento("../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD", "ListaCadastros",
                         "<CodigoAplicacao><Nome>" + nome + "</Nome></CodigoAplicacao>\n"));
    dialogos.Limpa();
    d.VisualizaDados(f.string());
    ASSERT_EQ(impressoes.size(), 1u) << (dialogos.Quantidade() ? dialogos.Ultimo().texto : "");
    dm->Qrb.First();
    const std::string corrente = dm->Qrb.FieldByName("CORRENTE").AsString();
    EXPECT_EQ(corrente, "   " + std::string(196, 'a') + "ç");

    // the viewer's memo: a line of a million characters is shown cut, the others whole
    const QString linha = QString(1000000, QLatin1Char('x'));
    const QString texto = QStringLiteral("<a>\n<b v=\"") + linha + QStringLiteral("\"/>\n</a>\n");
    const QString memo = TextoParaMemo(texto);
    EXPECT_LT(memo.size(), 30000);
    EXPECT_TRUE(memo.startsWith(QStringLiteral("<a>\n<b v=\"xxx")));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("[linha de 1000009 caracteres: só o início é mostrado]\n</a>\n"))) << memo.right(80).toStdString();
    EXPECT_EQ(TextoParaMemo(QStringLiteral("<a>\n</a>")), QStringLiteral("<a>\n</a>"));
}

}  // namespace

namespace {

TEST_F(XmlEdit, AUtf16FileIsShownAndChecked) {
    auto& f = Form();
    const std::u16string texto = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Doc>\n<Nome>Jo\u00e3o</Nome>\n</Doc>\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : texto) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    const fs::path arquivo = pasta / "utf16.xml";
    Escreve(arquivo, bytes);
    respostaArquivo = arquivo.string();
    f.btnLocXML->click();
    EXPECT_TRUE(f.MemoXml->toPlainText().contains(QStringLiteral("<Nome>João</Nome>"))) << f.MemoXml->toPlainText().toStdString();
    EXPECT_EQ(f.BarPn1->text().toStdString(), "OK") << f.BarPn2->text().toStdString();
}

}  // namespace

// With no schema folder set, the validation asks for one: the folder dialog is titled for the court's schemas,
// not for an output folder.
TEST_F(XmlEdit, TheSchemaFolderDialogNamesWhatItAsks) {
    TFormXmlEdit tela(*dm, nullptr, ini.string(), (pasta / "dados").string() + "/");
    QString titulo;
    bool dePasta = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        dePasta = d->fileMode() == QFileDialog::Directory;
        if (const char* destino = std::getenv("QVOR_TELA_PNG")) {
            d->resize(900, 500);
            QApplication::processEvents();
            d->grab().save(QString::fromUtf8(destino) + QStringLiteral(".pasta-esquemas.png"));
        }
        d->reject();
    });
    ASSERT_TRUE(tela.escolhePasta);
    EXPECT_TRUE(tela.escolhePasta().isEmpty());
    EXPECT_EQ(titulo.toStdString(), "Selecione a pasta dos esquemas XSD do Murave");
    EXPECT_TRUE(dePasta);
}

namespace {

// A registers document over the streaming limit: its records repeated; `troca` changes the last record's
// operation (a value the schema refuses).
std::string CadastrosGrandes(const std::string& troca = {}) {
    const std::string texto = Le(kCadastros);
    const std::size_t de = texto.find("<ListaCadastros>") + 16, ate = texto.find("  </ListaCadastros>");
    const std::string registros = texto.substr(de, ate - de);
    std::string r = texto.substr(0, de);
    while (r.size() < xml::EsquemaXML::kLimiteArvore + 1024 * 1024) r += registros;
    if (!troca.empty()) {
        const std::string inclusao = "<OperacaoCadastro>INCLUSAO</OperacaoCadastro>";
        r.replace(r.rfind(inclusao), inclusao.size(), "<OperacaoCadastro>" + troca + "</OperacaoCadastro>");
    }
    return r + texto.substr(ate);
}

// The flattened rows in the report's order, as one text per row.
std::vector<std::string> LinhasAchatadas(db::Dataset& q) {
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.FieldByName("TAG").AsString() + "|" + q.FieldByName("CAMPOS").AsString() + "|" +
                    q.FieldByName("CORRENTE").AsString() + "|" + q.FieldByName("CONTA").AsString());
    return r;
}

// A large file is validated, checked, flattened and shown as a stream, never as a whole tree: the findings
// and the rows are those of the whole-tree reading of the same bytes, and the memo shows its beginning up to
// a record's end, saying so.
TEST_F(XmlEdit, ALargeFileIsReadAsAStreamWithTheFindingsAndRowsOfTheTree) {
    const fs::path grande = pasta / "CADASTROS_GRANDE.XML", violado = pasta / "CADASTROS_GRANDE_VIOLADO.XML",
                   malformado = pasta / "CADASTROS_GRANDE_MALFORMADO.XML";
    const std::string bom = CadastrosGrandes(), ruim = CadastrosGrandes("NADA");
    const std::string quebrado = bom.substr(0, bom.size() - 200) + "<a>" + bom.substr(bom.size() - 200);
    Escreve(grande, bom);
    Escreve(violado, ruim);
    Escreve(malformado, quebrado);
    ASSERT_GT(fs::file_size(grande), xml::EsquemaXML::kLimiteArvore);

    // the schema's findings, read as a stream and as a tree
    const auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    EXPECT_TRUE(esquema.ValidarTextoEmFluxo(bom).empty());
    {
        const auto arvore = esquema.ValidarTexto(ruim), fluxo = esquema.ValidarTextoEmFluxo(ruim);
        ASSERT_FALSE(arvore.empty());
        ASSERT_FALSE(fluxo.empty());
        EXPECT_EQ(fluxo.front().linha, arvore.front().linha);
        EXPECT_EQ(fluxo.front().coluna, arvore.front().coluna);
        EXPECT_EQ(fluxo.front().mensagem, arvore.front().mensagem);
    }
    const int linhaRuim = esquema.ValidarTexto(ruim).front().linha;
    // a fault of form: the stream stops at it (the whole-text parse tells the premature end after it)
    const int linhaQuebra = static_cast<int>(std::count(quebrado.begin(), quebrado.begin() + (bom.size() - 200), '\n')) + 1;
    const auto falhaFluxo = esquema.ValidarTextoEmFluxo(quebrado);
    ASSERT_EQ(falhaFluxo.size(), 1u);
    EXPECT_EQ(falhaFluxo.front().linha, linhaQuebra);
    EXPECT_FALSE(falhaFluxo.front().mensagem.empty());

    // the viewer's validation: the family's schema found from the root read as a stream
    auto& d = Dados();
    EXPECT_FALSE(d.ValidaArquivo(grande.string()));
    EXPECT_EQ(dialogos.Ultimo().texto, "Arquivo validado!");
    const auto posicao = d.ValidaArquivo(violado.string());
    ASSERT_TRUE(posicao);
    EXPECT_EQ(posicao->linha, linhaRuim);
    EXPECT_NE(dialogos.Ultimo().texto.find("LINHA:" + std::to_string(linhaRuim)), std::string::npos) << dialogos.Ultimo().texto;
    EXPECT_NE(dialogos.Ultimo().texto.find("NADA"), std::string::npos) << dialogos.Ultimo().texto;  // the line's text
    EXPECT_EQ(d.Documento(), nullptr);  // no tree was built

    // the data report: the rows of the tree's flattening
    d.VisualizaDados(grande.string());
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].layout, "CADASTROS");
    const auto linhasFluxo = LinhasAchatadas(dm->Qrb);
    EXPECT_GT(linhasFluxo.size(), 1000u);
    EXPECT_EQ(d.Documento(), nullptr);
    {
        const xml::TXMLDocument doc = xml::LerArquivoExterno(grande.string());
        dm->Qrb.ClearFilter();
        dm->Qrb.Close();
        dm->Tag = 0;
        dm->NoXMLParaTexto(xmlDocGetRootElement(doc.Raw()));
        dm->Qrb.SetIndexFieldNames("TAG;CAMPOS;CORRENTE");
        EXPECT_TRUE(LinhasAchatadas(dm->Qrb) == linhasFluxo);
    }

    // the memo: the beginning up to a record's end and a note; the parse check reads the file as a stream
    auto& f = Form();
    f.show();
    f.EditXmlFile->setEditText(QString::fromStdString(grande.string()));
    f.EditXmlFileClick();
    const std::string memo = f.MemoXml->toPlainText().toStdString();
    EXPECT_LT(memo.size(), xml::EsquemaXML::kLimiteArvore + 1000);
    const auto nota = memo.find("\n... (arquivo de " + std::to_string((fs::file_size(grande) + 512 * 1024) / (1024 * 1024)) +
                                " MB: só o início é mostrado aqui, até o fim do elemento ");
    ASSERT_NE(nota, std::string::npos) << memo.substr(memo.size() - 300);
    const std::string antes = memo.substr(0, nota);
    const std::string ultimoFim = antes.substr(antes.rfind("</"));
    EXPECT_NE(memo.find("elemento " + ultimoFim.substr(2, ultimoFim.size() - 3) + " (linha "), std::string::npos) << ultimoFim;
    std::string semCR = bom;
    semCR.erase(std::remove(semCR.begin(), semCR.end(), '\r'), semCR.end());
    EXPECT_NE(semCR.find(antes.substr(antes.size() - 2000)), std::string::npos);  // the file's own text
    EXPECT_EQ(f.BarPn1->text().toStdString(), "OK");
    f.EditXmlFile->setEditText(QString::fromStdString(malformado.string()));
    f.EditXmlFileClick();
    EXPECT_EQ(f.BarPn1->text().toStdString().rfind("Error in: " + std::to_string(linhaQuebra) + ".", 0), 0u)
        << f.BarPn1->text().toStdString();
    for (const auto& arquivo : {grande, violado, malformado}) fs::remove(arquivo);
}

}  // namespace

// "Validar XML" gives one verdict whatever the file's size: the same document small and padded past the
// size from which it is read as a stream. A document that breaks the namespace rules (a prefix not
// declared, a declaration or a name the rules forbid, one attribute twice through two prefixes of one
// namespace) and content after the document's end (NUL bytes included) are refused in Portuguese; the
// status line then shows the finding, not "OK".
TEST_F(XmlEdit, OneVerdictAtEverySize) {
    std::string enchimento;
    while (enchimento.size() <= xml::EsquemaXML::kLimiteArvore) enchimento += "<Item><Valor>1234567890</Valor></Item>\n";
    auto documento = [&](const std::string& corpo, bool grande) {
        return "<?xml version=\"1.0\"?>\n<Doc>\n" + corpo + (grande ? enchimento : std::string()) + "</Doc>\n";
    };
    struct Caso {
        const char* nome;
        std::string corpo, depois;
        std::string causa;  // empty: valid
    };
    const Caso casos[] = {
        {"prefixo não declarado", "<gen:Entidade>12</gen:Entidade>\n", "",
         "CAUSA DO ERRO:prefixo de namespace gen não declarado (elemento Entidade)"},
        {"bytes nulos depois do fim", "<Entidade>12</Entidade>\n", std::string(64, '\0'),
         "CAUSA DO ERRO:há conteúdo depois do fim do documento"},
        {"prefixo ligado a um namespace vazio", "<Entidade xmlns:p=\"\">12</Entidade>\n", "",
         "CAUSA DO ERRO:a declaração xmlns:p=\"\" liga o prefixo a um namespace vazio, o que as regras de namespace não permitem"},
        {"prefixo xml ligado a outro namespace", "<Entidade xmlns:xml=\"urn:x\">12</Entidade>\n", "",
         "CAUSA DO ERRO:o prefixo xml é ligado a outro namespace que o seu (http://www.w3.org/XML/1998/namespace)"},
        {"prefixo xmlns declarado", "<Entidade xmlns:xmlns=\"urn:x\">12</Entidade>\n", "",
         "CAUSA DO ERRO:o prefixo xmlns não pode ser declarado"},
        {"nome com dois pontos duas vezes", "<gen:a:b/>\n", "", "CAUSA DO ERRO:o nome 'gen:a:' não segue as regras de namespace"},
        {"um atributo duas vezes por dois prefixos", "<Entidade xmlns:a=\"urn:x\" xmlns:b=\"urn:x\" a:k=\"1\" b:k=\"2\">12</Entidade>\n", "",
         "CAUSA DO ERRO:o atributo k do namespace urn:x aparece duas vezes no mesmo elemento"},
        {"bem formado", "<Entidade>12</Entidade>\n", "", ""},
    };
    for (const auto& c : casos)
        for (const bool grande : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (grande ? ", grande" : ", pequeno"));
            const fs::path f = pasta / (grande ? "grande.xml" : "pequeno.xml");
            Escreve(f, documento(c.corpo, grande) + c.depois);
            ASSERT_EQ(fs::file_size(f) > xml::EsquemaXML::kLimiteArvore, grande);
            dialogos.Limpa();
            const auto posicao = Dados().ValidaArquivo(f.string());
            ASSERT_EQ(dialogos.Quantidade(), 1u);
            const std::string msg = dialogos.Ultimo().texto;
            if (c.causa.empty()) {
                EXPECT_FALSE(posicao);
                EXPECT_EQ(msg, "Arquivo validado!");
                continue;
            }
            ASSERT_TRUE(posicao);
            EXPECT_EQ(msg.rfind("Arquivo inválido! ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.causa), std::string::npos) << msg;
            EXPECT_EQ(msg.find('\0'), std::string::npos);
            // the viewer's own parse check agrees, and the screen's status line tells the finding
            EXPECT_FALSE(AnalisaArquivoEmFluxo(f.string()).ok);
            EXPECT_FALSE(AnalisaTextoXML(documento(c.corpo, grande) + c.depois).ok);
        }
    auto& form = Form();
    form.show();
    const fs::path f = pasta / "pequeno.xml";
    Escreve(f, documento(casos[0].corpo, false));
    form.EditXmlFile->setEditText(QString::fromStdString(f.string()));
    form.EditXmlFileClick();
    form.BtnValidarXMLClick();
    EXPECT_EQ(form.BarPn1->text().toStdString(), "Error in: 3.14");
    EXPECT_NE(form.BarPn2->text().toStdString().find("prefixo de namespace gen"), std::string::npos) << form.BarPn2->text().toStdString();
}

// Each reader of a chosen file says what is wrong with it, in Portuguese: a limit of the parser reached
// names the attribute past it (not what the parser then could not read), the first fault is the cause of
// those after it, and what stands where a document should start, a NUL byte, a file cut inside a character
// or before its elements close are told as such; the viewer's "Validar XML" and its parse check of a large
// file, and the import's preparation of the file, at every size.
TEST_F(XmlEdit, EachReaderNamesWhatIsWrongWithTheFile) {
    std::string enchimento;
    while (enchimento.size() <= xml::EsquemaXML::kLimiteArvore + 600 * 1024) enchimento += "<Item><Valor>1234567890</Valor></Item>\n";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string atributoGrande = "o valor do atributo a do elemento Doc passa de 10.000.000 bytes, o maior que o leitor de XML aceita";
    struct Caso {
        const char* nome;
        std::string texto;
        std::string causa;     // the viewer's and the stream check's
        std::string importacao;  // the import's; empty: the same as the viewer's
    };
    const Caso casos[] = {
        {"atributo de 90 MB", "<Doc a=\"" + std::string(90u << 20, 'x') + "\"/>\n", atributoGrande, ""},
        {"atributo de 11 MB", "<Doc b='1'\n a=\"" + std::string(11u << 20, 'x') + "\"><Item/></Doc>\n", atributoGrande, ""},
        {"'<' num atributo", "<Doc a=\"<\"/>\n", "'<' não é permitido no valor de um atributo", ""},
        {"segunda marca de ordem de bytes", bom + bom + "<Doc>\n" + enchimento + "</Doc>\n",
         "o documento tem uma segunda marca de ordem de bytes (BOM, os bytes EF BB BF) antes do elemento raiz; só uma é permitida, "
         "no início do arquivo",
         ""},
        {"byte nulo num texto", "<Doc>\n<Item>ab" + std::string(1, '\0') + "cd</Item>\n</Doc>\n", "o documento tem um byte nulo (0x00), que o XML não permite", ""},
        {"40 MB de bytes nulos", std::string(40u << 20, '\0'), "o arquivo só tem bytes nulos (0x00): não é um documento XML", ""},
        {"cortado num caractere", "<Doc>\n<Item>a\xC3", "o arquivo termina no meio de um caractere (os seus últimos bytes são só o começo de "
                                                     "um caractere UTF-8): ele parece cortado", ""},
        {"cortado num caractere, grande", "<Doc>\n" + enchimento + "<Item>a\xC3",
         "o arquivo termina no meio de um caractere (os seus últimos bytes são só o começo de um caractere UTF-8): ele parece cortado", ""},
        {"cortado antes de fechar, grande", "<Doc>\n" + enchimento,
         "fim inesperado do arquivo: o documento termina antes de fechar os seus elementos (o arquivo parece cortado)",
         "fim inesperado do arquivo dentro da tag Doc (linha 1)"},
        {"prefixo de um atributo não declarado", "<Doc>\n<Item foo:bar=\"1\"/>\n</Doc>\n",
         "prefixo de namespace foo não declarado (atributo bar do elemento Item)", "-"},
    };
    const fs::path f = pasta / "falha.xml";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Escreve(f, c.texto);
        dialogos.Limpa();
        ASSERT_TRUE(Dados().ValidaArquivo(f.string()));
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        const std::string msg = dialogos.Ultimo().texto;
        EXPECT_NE(msg.find("CAUSA DO ERRO:" + c.causa), std::string::npos) << msg.substr(0, 600);
        const TAnaliseXML a = AnalisaArquivoEmFluxo(f.string());
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.motivo, c.causa);
        if (c.importacao == "-") continue;
        const TArquivoPreparado p = TdmCarregaXML::LePrepara(f.string(), 2026, "http://t", std::uintmax_t(100) << 20);
        ASSERT_TRUE(p.lido);
        EXPECT_EQ(p.copia.motivo, c.importacao.empty() ? c.causa : c.importacao);
    }
    fs::remove(f);

    // a file over the size limit: the parse check of the screen says so, not that the file is missing
    Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + kEsquemas.string() + "\r\n[XML]\r\nTAMANHO_MAXIMO_IMPORTACAO_MB=4\r\n");
    const fs::path grande = pasta / "grande.xml";
    Escreve(grande, "<Doc>\n" + enchimento + "</Doc>\n");
    auto& form = Form();
    form.show();
    form.EditXmlFile->setEditText(QString::fromStdString(grande.string()));
    form.EditXmlFileClick();
    EXPECT_EQ(form.BarPn1->text().toStdString(), "Error in: 0.0");
    EXPECT_NE(form.BarPn2->text().toStdString().find("O arquivo " + grande.string() + " tem 5 MB, mais que o limite de 4 MB"),
              std::string::npos)
        << form.BarPn2->text().toStdString();
    fs::remove(grande);
}

// A schema's finding keeps the validator's reason; where its pattern check gives up on a value the user is
// told that value could not be checked, not that the file is invalid; a file that is no regular file is
// neither read nor validated.
TEST_F(XmlEdit, AValueThePatternCheckGivesUpOnIsNotCheckedAndOnlyRegularFilesAreRead) {
    const fs::path esquemas = pasta / "esquemas";
    Escreve(esquemas / "padrao.xsd",
            "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
            "<xs:element name=\"Doc\"><xs:complexType><xs:sequence><xs:element name=\"V\" maxOccurs=\"unbounded\">"
            "<xs:simpleType><xs:restriction base=\"xs:string\"><xs:pattern value=\".*.*.*.*x\"/></xs:restriction></xs:simpleType>"
            "</xs:element></xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n");
    Escreve(ini, "[PATH]\r\nXSDOFICIAL=" + esquemas.string() + "\r\n");
    auto documento = [&](const std::string& valor) {
        return std::string("<?xml version=\"1.0\"?>\n<Doc ") + kXsi + " xsi:noNamespaceSchemaLocation=\"" +
               (esquemas / "padrao.xsd").string() + "\">\n<V>" + valor + "</V>\n</Doc>\n";
    };
    struct Caso {
        const char* nome;
        std::string valor, inicio, causa;
    };
    const Caso casos[] = {
        {"longo demais para o padrão", std::string(1000, 'a'), "Arquivo não validado por inteiro! \rLINHA:3",
         "não pôde ser conferido com o padrão (pattern)"},
        {"fora do padrão", "abc", "Arquivo inválido! \rLINHA:3", "CAUSA DO ERRO:Element 'V': [facet 'pattern']"},
        {"no padrão", "abcx", "Arquivo validado!", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path f = pasta / "padrao.xml";
        Escreve(f, documento(c.valor));
        dialogos.Limpa();
        const auto posicao = Dados().ValidaArquivo(f.string());
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind(c.inicio, 0), 0u) << dialogos.Ultimo().texto;
        EXPECT_NE(dialogos.Ultimo().texto.find(c.causa), std::string::npos) << dialogos.Ultimo().texto;
        EXPECT_EQ(static_cast<bool>(posicao), !c.causa.empty());
        if (posicao) {
            EXPECT_EQ(posicao->naoConferido, c.causa.find("pattern)") != std::string::npos);
        }
    }
    // a well-formed file the schema refuses: the status line leaves its "OK" for the validation's finding
    const fs::path fora = pasta / "fora.xml";
    Escreve(fora, documento("abc"));
    auto& form = Form();
    form.show();
    form.EditXmlFile->setEditText(QString::fromStdString(fora.string()));
    form.EditXmlFileClick();
    ASSERT_EQ(form.BarPn1->text().toStdString(), "OK");
    form.BtnValidarXMLClick();
    EXPECT_EQ(form.BarPn1->text().toStdString().rfind("Error in: 3.", 0), 0u) << form.BarPn1->text().toStdString();
    EXPECT_NE(form.BarPn2->text().toStdString().find("[facet 'pattern']"), std::string::npos) << form.BarPn2->text().toStdString();

    // a device, a FIFO and a pseudo-file of the system: refused before they are read (nothing of them shown)
    const fs::path zero = pasta / "zero.xml", fila = pasta / "fila.xml", ambiente = pasta / "ambiente.xml";
    fs::create_symlink("/dev/zero", zero);
    fs::create_symlink("/proc/self/environ", ambiente);
    ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
    for (const fs::path& f : {zero, fila, ambiente}) {
        SCOPED_TRACE(f.string());
        for (const bool validar : {true, false}) {
            dialogos.Limpa();
            if (validar) {
                EXPECT_FALSE(Dados().ValidaArquivo(f.string()));
            } else {
                Dados().VisualizaDados(f.string());
            }
            ASSERT_EQ(dialogos.Quantidade(), 1u);
            EXPECT_EQ(dialogos.Ultimo().texto.rfind("O arquivo " + f.string() + " não é um arquivo comum", 0), 0u)
                << dialogos.Ultimo().texto;
            EXPECT_EQ(dialogos.Ultimo().texto.find("PATH="), std::string::npos);
        }
    }
    // nor shown by the screen
    dialogos.Limpa();
    form.EditXmlFile->setEditText(QString::fromStdString(ambiente.string()));
    form.EditXmlFileClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("O arquivo " + ambiente.string() + " não é um arquivo comum", 0), 0u) << dialogos.Ultimo().texto;
    EXPECT_EQ(form.MemoXml->toPlainText().toStdString().find("PATH="), std::string::npos);
    // nor by the "Ver XML" tab, which reads through the same reader: what it showed of the file before goes too
    const fs::path mapa = pasta / "mapa.xml";
    fs::create_symlink("/proc/self/maps", mapa);
    for (const fs::path& f : {ambiente, mapa}) {
        SCOPED_TRACE(f.string());
        form.EditXmlFile->setEditText(QString::fromStdString(fora.string()));
        form.BtnAtualizar->click();
        ASSERT_TRUE(form.XmlBrowser->toPlainText().contains(QStringLiteral("abc")));
        dialogos.Limpa();
        form.EditXmlFile->setEditText(QString::fromStdString(f.string()));
        form.BtnAtualizar->click();
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind("O arquivo " + f.string() + " não é um arquivo comum", 0), 0u) << dialogos.Ultimo().texto;
        EXPECT_TRUE(form.XmlBrowser->toPlainText().isEmpty()) << form.XmlBrowser->toPlainText().left(200).toStdString();
    }
}
