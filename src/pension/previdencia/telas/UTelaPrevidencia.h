#pragma once
// What the four pension screens (DRPA, DREI, agreements, movements) share: a register form over its own
// TDMPrevidencia, controls bound to the module's fields, help buttons, grids painted in the register
// colours, the browse and edit states, and Enter/arrow keys moving between the controls.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pension/previdencia/uDMPrevidencia.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/forms/UFormBase.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qvor::shell {
class TEvDBDateEdit;
}

namespace qvor::pension {

class TTelaPrevidencia : public shell::TFormBase {
public:
    TTelaPrevidencia(const char* classe, datamodules::TDM& dm, const QString& titulo, QWidget* parent);
    ~TTelaPrevidencia() override;

    int LEmpresa = 0;
    TDMPrevidencia& ADMPrevidencia() { return *dm_; }

    // Opens a help page; by default the help window, modally.
    std::function<void(const std::string& endereco)> abreAjuda;
    const std::vector<QPushButton*>& BotoesAjuda() const { return ajuda_; }
    QPushButton* BotaoAjuda(const std::string& chave) const;
    // The control bound to a field of a dataset of the module.
    QWidget* Controle(const std::string& campo) const;

    // The buttons' actions (the tests drive them too).
    virtual void Incluir() = 0;
    virtual void Alterar() = 0;
    virtual void Excluir() = 0;
    virtual void Confirmar() = 0;
    virtual void Cancelar() = 0;

protected:
    struct Ligacao;
    enum class Tipo { Valor, Inteiro, Lista, Data, Memo, Pesquisa };

    QLineEdit* EditValor(QWidget* pai, db::Dataset& ds, const char* campo);
    QLineEdit* EditInteiro(QWidget* pai, db::Dataset& ds, const char* campo);
    shell::TEvDBDateEdit* EditData(QWidget* pai, db::Dataset& ds, const char* campo);
    QComboBox* ListaFixa(QWidget* pai, db::Dataset& ds, const char* campo,
                         const std::vector<std::pair<QString, QString>>& itens);
    // A look-up list: the items are (text, key) pairs given by the screen.
    QComboBox* ListaPesquisa(QWidget* pai, db::Dataset& ds, const char* campo);
    QPlainTextEdit* Memo(QWidget* pai, db::Dataset& ds, const char* campo, int maximo);
    QPushButton* Ajuda(QWidget* pai, const std::string& chave, std::function<std::string(const std::string&)> rotina);
    QTableView* Grade(QWidget* pai, db::Dataset& ds, std::vector<ui::ColunaGrade> colunas, ui::ModeloDataset*& modelo);
    using RotinaAjuda = std::function<std::string(const std::string&)>;
    // A row of a form's grid `g`: the caption, the control and its help button; `linha` moves on.
    void LinhaCampo(QGridLayout* g, int& linha, const QString& rotulo, QWidget* w, const char* chave,
                    const RotinaAjuda& rotina);
    // The record's note (OBS, 500 characters) of `ds` under its caption across two columns, at most `altura`
    // high, with its help button at the bottom of the third; `linha` moves past it.
    void LinhaObservacoes(QGridLayout* g, int& linha, db::Dataset& ds, int altura, const char* chave,
                          const RotinaAjuda& rotina);

    // The fields' values into the controls; the controls' text into the fields of datasets being edited
    // (false, with the message shown, when a text is not a value of its field).
    void Carrega();
    bool Grava();
    void Mostra(const std::string& msg, TipoMsg tipo);
    // Shows the failed check and puts the focus on its field's control.
    void MostraFalha(const FalhaCampo& f);
    void EstadoNavegacao();
    void EstadoEdicao();
    // Runs an event's work; an error reaches the application's handler.
    void Protegido(const std::function<void()>& f);

    // An action of the module, with its message and kind: `feito` after it succeeds (or whatever it answers),
    // and its message shown every time, only when it fails, or never.
    using AcaoModulo = bool (TDMPrevidencia::*)(std::string& msg, TipoMsg& tipo);
    enum class Apos { Sucesso, Sempre };
    enum class Aviso { Sempre, Falha, Nunca };
    void Executa(const std::function<bool(std::string&, TipoMsg&)>& acao, const std::function<void()>& feito,
                 Apos apos = Apos::Sucesso, Aviso aviso = Aviso::Sempre);
    void Executa(AcaoModulo acao, const std::function<void()>& feito, Apos apos = Apos::Sucesso,
                 Aviso aviso = Aviso::Sempre);
    // The OK button: the controls into the fields, the screen's check (a failure shown on its field), the save;
    // after it saved, the browse state, `atualiza` and the focus on Incluir, and its message shown.
    void Confirma(FalhaCampo (TDMPrevidencia::*checa)(), AcaoModulo salva, const std::function<void()>& atualiza);
    // Reopens the screen's list (on showing).
    virtual void AbreLista() = 0;

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    datamodules::TDM& tdm_;
    std::unique_ptr<TDMPrevidencia> dm_;

private:
    void Liga(QWidget* w, db::Dataset& ds, const char* campo, Tipo tipo);
    std::vector<std::unique_ptr<Ligacao>> ligacoes_;
    std::vector<QPushButton*> ajuda_;
    bool mostrada_ = false;
};

// Opens one of the screens TFrmCadDRPA, TFrmCadDREI, TFrmCadDParc and TFrmMovDParc modally for the entity
// given as "LEmpresa"; false for another class.
bool AbreTelaPrevidencia(datamodules::TDM& dm, const std::string& classe,
                         const std::vector<std::pair<std::string, std::string>>& dados, QWidget* dono);

}  // namespace qvor::pension
