#pragma once
// The permission editor: the modal window in which an administrator grants or refuses, user by user, the
// keys of the permission catalogue. It reads and writes through the single permission module.
#include <QDialog>
#include <vector>

#include "shell/permissoes/uDmMuravePermissao.h"

class QListWidget;
class QListWidgetItem;
class QLabel;
class QPushButton;

namespace qvor::shell::permissoes {

class TFrmMuravePermissoes : public QDialog {
public:
    explicit TFrmMuravePermissoes(QWidget* parent = nullptr);

    QListWidget* lstUsuarios = nullptr;
    QListWidget* clbOpcoes = nullptr;
    QLabel* lblAviso = nullptr;
    QPushButton *btnMarcarTudo = nullptr, *btnDesmarcarTudo = nullptr, *btnSalvar = nullptr, *btnFechar = nullptr;

    void lstUsuariosClick();
    void clbOpcoesChange();
    void btnMarcarTudoClick() { MarcarTodos(true); }
    void btnDesmarcarTudoClick() { MarcarTodos(false); }
    void btnSalvarClick();
    void btnFecharClick() { close(); }

    int IndiceAtual() const { return FIndiceAtual; }
    bool Alterado() const { return FAlterado; }
    const std::vector<TMuravePermUsuario>& Usuarios() const { return FUsuarios; }
    // The list line of a user: "[Grupo] " for a group, then the name and " (login)", or the login alone.
    static QString LinhaUsuario(const TMuravePermUsuario& u);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Opens in the middle of the screen (not over the parent window).
    void showEvent(QShowEvent* e) override;

private:
    void CarregarUsuariosEOpcoes();
    void CarregarUsuario(int i);
    void AplicarDependencias();
    void MarcarTodos(bool valor);
    bool PodeDescartar();
    void SalvarUsuarioAtual();
    void HabilitaEdicao(bool sim);

    std::vector<TMuravePermUsuario> FUsuarios;
    TLinhasPermissao FLinhas;
    bool FCentrado = false;
    int FIndiceAtual = -1;
    bool FAlterado = false;
    bool FCarregando = false;
};

// Opens the editor modally for an administrator; otherwise shows the refusal.
void AbrirPermissoesMurave(QWidget* parent = nullptr);

}  // namespace qvor::shell::permissoes
