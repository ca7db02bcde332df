#pragma once
// TFormXmlEdit: the XML viewer "Editor de Xml". Opens any XML file (its recent files offered), shows it
// read-only with the parse state in the status bar, searches it, validates it against the court's schema
// of its family, shows its text on "Ver XML", prints the data report of its records and starts the two
// sibling tools of the product family. Writes no file of the user's and no row; the data module
// TdmXmlEdit does the work.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "import/XmlEditDados.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::importacao {

// The title of the folder dialog the validation opens when no schema folder is set: it asks for the folder
// of the court's schemas.
inline constexpr const char* kTituloPastaEsquemas = "Selecione a pasta dos esquemas XSD do Murave";

class TFormXmlEdit : public QWidget {
public:
    // arquivoMuraveIni / pastaDados: as TdmXmlEdit takes them (empty: the installation's).
    explicit TFormXmlEdit(datamodules::TDM& dm, QWidget* parent = nullptr, std::string arquivoMuraveIni = {},
                          std::string pastaDados = {});
    ~TFormXmlEdit() override;

    // The dialogs (tests answer here): the open-file dialog with its filter ("" when cancelled) and the
    // folder dialog of the schema root.
    std::function<QString(const QString& filtro)> escolheArquivo;
    std::function<QString()> escolhePasta;
    // The folder of the sibling tools (default: the program's folder, with its final separator).
    std::function<QString()> pastaFerramentas;
    // The client's tax number and fiscal year that name the output folder (the open dialog's first folder).
    std::function<std::string()> cnpjCliente;

    void FormShow();
    void EditXmlFileClick();
    void BtnlocXMLClick();
    void MemoXmlChange();
    void MostraPosicao();
    void BTNCONSULTAClick();
    void Find(QPlainTextEdit* MEMO1, int LINHA, int COLUNA);
    void BtnValidarXMLClick();
    void BtnVisualizarDadosClick();
    bool PageControl1Changing(int NewIndex);
    void BtnAtualizarClick();
    void BtnAnalisadorClick();
    void btnComparaClick();

    TdmXmlEdit& Dados() { return *dados_; }
    QString FiltroAbertura() const { return filtro_; }

    QTabWidget* PageControl1 = nullptr;
    QComboBox* EditXmlFile = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* MemoXml = nullptr;
    QLabel* lblArquivo = nullptr;
    QPlainTextEdit* XmlBrowser = nullptr;
    QStatusBar* xmlBar = nullptr;
    QLabel* BarPn0 = nullptr;
    QLabel* BarPn1 = nullptr;
    QLabel* BarPn2 = nullptr;
    QPushButton* BtnValidarXML = nullptr;
    QPushButton* btnVisualizarDados = nullptr;
    QPushButton* BtnAnalisador = nullptr;
    QPushButton* btnCompara = nullptr;
    QToolButton* btnLocXML = nullptr;
    QToolButton* btnConsulta = nullptr;
    QPushButton* BtnAtualizar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString textoCompleto_, memoCortado_;  // the file's text and the memo's, when the memo shows long lines cut
    std::string arquivoGrande_;             // a large file whose beginning only the memo shows (checked as a stream)
    void CarregaArquivo();
    void AbreFerramenta(const QString& arquivo);
    std::string Arquivo() const;
    bool ArquivoExiste() const;

    std::unique_ptr<shell::INotificador> notificador_;
    std::unique_ptr<TdmXmlEdit> dados_;
    QString filtro_ = QStringLiteral("XML (*.xml *.XML)");
    int abaAtual_ = 0;
    bool mostrado_ = false;
};

// The text as the viewer's memo shows it: every line over `maximoLinha` characters cut there, with a note.
QString TextoParaMemo(const QString& texto, std::size_t maximoLinha = 20000);

}  // namespace qvor::importacao
