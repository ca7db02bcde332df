#pragma once
// TFrmCarregaXML: the entity import screen "Carregar XML das Entidades". Collects the operation (include
// or delete), the kind of file, the month, the entity and, for an include, the file; shows the months of
// that entity and kind already loaded; and hands everything to its data module TdmCarregaXML on
// "&Confirmar". Opened modally in three modes (normal, previous year, registers only) by AbreCarregaXML.
#include <QLabel>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "import/UCarregaXMLEntidadeDados.h"
#include "shell/forms/InterceptTForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QPushButton;
class QToolButton;
class QWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::importacao {

class TFrmCarregaXML : public shell::TForm {
public:
    // arquivoMuraveIni / baseNamespace: as TdmCarregaXML takes them; percurso: the walk (null: the program's).
    TFrmCarregaXML(datamodules::TDM& dm, TModoCarregaXML modo, QWidget* parent = nullptr, std::string arquivoMuraveIni = {},
                   std::string baseNamespace = {}, std::unique_ptr<IPercursoImportacao> percurso = nullptr);
    ~TFrmCarregaXML() override;

    // The dialogs (tests answer here): the open-file dialog ("" when cancelled), the schema folder dialog
    // and the entity search (true with the chosen code and name).
    std::function<QString(const QString& filtro)> escolheArquivo;
    std::function<QString()> escolhePasta;
    std::function<bool(std::string& empresa, std::string& nome)> pesquisaEmpresa;

    void FormShow();
    void btnincluirClick();
    void BtnExcluirClick();
    void BtnCancelClick();
    void btnlocalClick();
    void LocEmpresaClick();
    void EdtEntidadeExit();
    void ArqRefChange();
    void MesRefChange();
    void StatusXML(const std::string& Entidade);
    void BtnOkClick();
    // Escape and the window's close are refused while a confirm runs.
    void reject() override;

    TdmCarregaXML& Dados() { return *dados_; }
    // "I" include, "E" delete: set by the tool buttons.
    std::string OPERACAO;
    // The image a month marker shows (0 neutral, 1 not loaded, 2 loaded).
    int ImagemMes(int mes) const { return imagens_[static_cast<std::size_t>(mes - 1)]; }

    QLabel* PnTitulo = nullptr;
    QToolButton* BtnIncluir = nullptr;
    QToolButton* BtnExcluir = nullptr;
    QComboBox* ArqRef = nullptr;
    QComboBox* MesRef = nullptr;
    QLineEdit* EdtEntidade = nullptr;
    QToolButton* LocEmpresa = nullptr;
    QLabel* LblEntidade = nullptr;
    QLabel* LblTamanho = nullptr;  // the size limit of a chosen file
    QLineEdit* EdtLocal = nullptr;
    QToolButton* btnlocal = nullptr;
    QPlainTextEdit* MemoXml = nullptr;
    QWidget* PMeses = nullptr;
    QLabel* LBL = nullptr;
    std::array<QLabel*, 14> Mes{};
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Habilita(bool escolhas, bool arquivo);
    void Ocioso();
    void MostraImagem(int mes, int imagem);

    std::unique_ptr<shell::INotificador> notificador_;
    std::unique_ptr<TdmCarregaXML> dados_;
    std::array<int, 14> imagens_{};
    QString ultimoArquivo_;
    bool preparando_ = false;
    QTextDocument* documentoMemo_ = nullptr;  // the memo's document of the chosen file (the memo's child)
};

// Opens the screen modally in its mode and frees it after (the program's MURAVE.INI and namespace base).
void AbreCarregaXML(datamodules::TDM& dm, QWidget* dono, const TModoCarregaXML& modo);
// The part of a prepared copy that the memo shows: the whole copy up to 4 MB, else its beginning and a note
// (also when the copy holds only the document's beginning; `tamanhoArquivo` is the file's size).
std::string TextoDoMemo(const std::string& copia, bool completa = true, std::uintmax_t tamanhoArquivo = 0);

}  // namespace qvor::importacao
