/*
 * Builds the permission editor and moves one user's permissions between the permission module and
 * a list of check boxes. Selecting a user loads the stored lines into the boxes; saving turns
 * every box back into a line. The rows of the two lists match FUsuarios and the catalogue by
 * position, so neither list may be sorted or filtered on its own. FIndiceAtual is the user whose
 * values are shown (-1 before the first), FAlterado marks unsaved changes, and FCarregando tells
 * changes made by the code from those made by the user.
 */
#include "shell/permissoes/uMuravePermissoes.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/messages/QVORMsg.h"

namespace qvor::shell::permissoes {
namespace {

constexpr const char* kAssunto = "Permissões do MURAVE";

// The label is a child of pai, which deletes it; callers only place it in a layout. The number in
// pontos replaces %1, so 12 gives "font-size: 12pt".
QLabel* Faixa(const QString& texto, int pontos, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("background: rgb(0,95,95); color: white; font-family: Tahoma; font-weight: bold; "
                                    "font-size: %1pt; padding: 4px;")
                         .arg(pontos));
    return l;
}

}  // namespace

QString TFrmMuravePermissoes::LinhaUsuario(const TMuravePermUsuario& u) {
    QString linha = u.Nome.empty() ? QString::fromStdString(u.Login)
                                   : QString::fromStdString(u.Nome) + QStringLiteral(" (") + QString::fromStdString(u.Login) +
                                         QStringLiteral(")");
    if (u.Grupo) linha = QStringLiteral("[Grupo] ") + linha;
    return linha;
}

TFrmMuravePermissoes::TFrmMuravePermissoes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMuravePermissoes"));
    setWindowTitle(QStringLiteral("MURAVE - Permissões de Acesso"));
    resize(860, 560);
    setMinimumSize(700, 420);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 6);
    col->addWidget(Faixa(QStringLiteral("   PERMISSÕES DE ACESSO - MURAVE"), 12, this));

    auto* meio = new QHBoxLayout();
    auto* esquerda = new QVBoxLayout();
    auto* w = new QWidget(this);
    w->setFixedWidth(270);
    w->setLayout(esquerda);
    esquerda->addWidget(Faixa(QStringLiteral("Usuários"), 9, w));
    lstUsuarios = new QListWidget(w);
    lstUsuarios->setObjectName(QStringLiteral("lstUsuarios"));
    esquerda->addWidget(lstUsuarios);
    auto* direita = new QVBoxLayout();
    direita->addWidget(Faixa(QStringLiteral("Telas e ações liberadas para o usuário selecionado"), 9, this));
    clbOpcoes = new QListWidget(this);
    clbOpcoes->setObjectName(QStringLiteral("clbOpcoes"));
    direita->addWidget(clbOpcoes, 1);
    lblAviso = new QLabel(QStringLiteral("Usuário que nunca foi configurado tem acesso a tudo. Ao bloquear uma tela, as ações "
                                         "dela também ficam bloqueadas. MASTER e usuários \"@\" não sofrem restrição."),
                          this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    direita->addWidget(lblAviso);
    meio->addWidget(w);
    meio->addLayout(direita, 1);
    col->addLayout(meio, 1);

    auto* rodape = new QHBoxLayout();
    btnMarcarTudo = new QPushButton(QStringLiteral("Marcar tudo"), this);
    btnDesmarcarTudo = new QPushButton(QStringLiteral("Desmarcar tudo"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    btnMarcarTudo->setObjectName(QStringLiteral("btnMarcarTudo"));
    btnDesmarcarTudo->setObjectName(QStringLiteral("btnDesmarcarTudo"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnMarcarTudo);
    rodape->addWidget(btnDesmarcarTudo);
    rodape->addStretch(1);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnFechar);
    col->addLayout(rodape);

    // Reacts to the selection and not to the mouse, so moving with the keyboard loads a user as
    // well.
    connect(lstUsuarios, &QListWidget::itemSelectionChanged, this, [this] { lstUsuariosClick(); });
    connect(clbOpcoes, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { clbOpcoesChange(); });
    connect(btnMarcarTudo, &QPushButton::clicked, this, [this] { btnMarcarTudoClick(); });
    connect(btnDesmarcarTudo, &QPushButton::clicked, this, [this] { btnDesmarcarTudoClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });

    // Runs last because it fills widgets that must already exist; the signals are connected by
    // now, so the filling has to silence them itself.
    CarregarUsuariosEOpcoes();
}

void TFrmMuravePermissoes::HabilitaEdicao(bool sim) {
    clbOpcoes->setEnabled(sim);
    btnMarcarTudo->setEnabled(sim);
    btnDesmarcarTudo->setEnabled(sim);
    btnSalvar->setEnabled(sim);
}

// Only appends rows and clears neither list, so it must run once per window. Editing stays
// disabled at the end because no user is loaded yet and the boxes belong to nobody.
void TFrmMuravePermissoes::CarregarUsuariosEOpcoes() {
    FUsuarios = PermissaoMurave().ListarUsuarios();
    const QSignalBlocker b(lstUsuarios);
    for (const auto& u : FUsuarios) lstUsuarios->addItem(LinhaUsuario(u));
    // Setting flags and check states raises itemChanged; with FCarregando set, clbOpcoesChange
    // ignores it and the window does not start out as altered.
    FCarregando = true;
    for (const auto& item : CatalogoPermissoes()) {
        auto* it = new QListWidgetItem(QString::fromUtf8(item.grupo) + QStringLiteral("  -  ") + QString::fromUtf8(item.descricao),
                                       clbOpcoes);
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    FCarregando = false;
    HabilitaEdicao(false);
}

void TFrmMuravePermissoes::lstUsuariosClick() {
    const int i = lstUsuarios->currentRow();
    // Nothing selected, or the user already loaded: a reload here would overwrite unsaved ticks
    // without asking.
    if (i < 0 || i == FIndiceAtual) return;
    if (PodeDescartar()) {
        CarregarUsuario(i);
    } else {
        // The user chose to keep the changes, so the highlight returns to the user still loaded.
        // Signals are blocked so that this step back does not enter the handler again.
        const QSignalBlocker b(lstUsuarios);
        lstUsuarios->setCurrentRow(FIndiceAtual);
    }
}

void TFrmMuravePermissoes::CarregarUsuario(int i) {
    FCarregando = true;
    try {
        const auto& u = FUsuarios.at(static_cast<size_t>(i));
        auto& pm = PermissaoMurave();
        pm.LerLinhasDoUsuario(FLinhas, u.Pk);
        // The default matters only when no administration line is stored, so the user's
        // registration is consulted only then; otherwise ValorPermissao finds the stored line and
        // false is never used.
        const bool padraoAdm = TemLinhaAdministracao(&FLinhas) ? false : pm.PosicaoCadastroUsuarios(u.Pk);
        const auto& cat = CatalogoPermissoes();
        for (size_t r = 0; r < cat.size(); ++r)
            clbOpcoes->item(static_cast<int>(r))
                ->setCheckState(ValorPermissao(&FLinhas, cat[r].chave, padraoAdm) ? Qt::Checked : Qt::Unchecked);
        AplicarDependencias();
        // Set only after the lines were read and shown, so that after an exception FIndiceAtual
        // still names the previous user.
        FIndiceAtual = i;
        FAlterado = false;
        HabilitaEdicao(true);
    } catch (...) {
        // If the flag stayed set, every later tick would be taken for loading and ignored, and the
        // window would never count as altered.
        FCarregando = false;
        const QSignalBlocker b(lstUsuarios);
        lstUsuarios->setCurrentRow(FIndiceAtual);
        throw;
    }
    FCarregando = false;
}

// Brings each child row in line with its parent: unticking MURAVE_F4 (row 9) clears and disables
// rows 10 to 13. Ticking it again enables them but does not bring back their former ticks. One
// pass is enough because no parent in the catalogue has a parent of its own.
void TFrmMuravePermissoes::AplicarDependencias() {
    // The previous value is put back at the end, since this runs both during a load (true) and
    // after a click (false).
    const bool carregando = FCarregando;
    FCarregando = true;
    const auto& cat = CatalogoPermissoes();
    for (size_t r = 0; r < cat.size(); ++r) {
        const std::string pai = cat[r].pai;
        if (pai.empty()) continue;
        QListWidgetItem* it = clbOpcoes->item(static_cast<int>(r));
        const int p = IndicePermissao(pai);
        if (p < 0) {
            it->setFlags(it->flags() | Qt::ItemIsEnabled);
        } else if (clbOpcoes->item(p)->checkState() == Qt::Checked) {
            it->setFlags(it->flags() | Qt::ItemIsEnabled);
        } else {
            it->setCheckState(Qt::Unchecked);
            it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
        }
    }
    FCarregando = carregando;
}

void TFrmMuravePermissoes::clbOpcoesChange() {
    if (FCarregando) return;
    AplicarDependencias();
    FAlterado = true;
}

// The flag holds back the handler for each row, so the dependencies are worked out once, after all
// rows have their new state. The window counts as altered even if no box changed.
void TFrmMuravePermissoes::MarcarTodos(bool valor) {
    FCarregando = true;
    for (int r = 0; r < clbOpcoes->count(); ++r) clbOpcoes->item(r)->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
    FCarregando = false;
    AplicarDependencias();
    FAlterado = true;
}

// Asks only when there are unsaved changes. Any result other than Sim keeps them, and FAlterado is
// not cleared here: loading the next user does that.
bool TFrmMuravePermissoes::PodeDescartar() {
    if (!FAlterado) return true;
    const auto r = MsgAviso(kAssunto, "Há alterações que ainda não foram salvas para o usuário selecionado.")
                       .Perguntar("Descartar as alterações?")
                       .Botoes(ui::Botoes{ui::Botao::Sim, ui::Botao::Nao})
                       .Padrao(ui::Botao::Nao)
                       .Exibir();
    return r == ResultadoModal::Sim;
}

// Needs a loaded user (FIndiceAtual >= 0). The map gets a line for every catalogue key, refused
// ones included, so it is never empty and cannot be read as a user who was never configured.
// FAlterado is cleared only once the save has returned; after an exception the changes still count
// as unsaved.
void TFrmMuravePermissoes::SalvarUsuarioAtual() {
    TLinhasPermissao mapa;
    const auto& cat = CatalogoPermissoes();
    for (size_t r = 0; r < cat.size(); ++r)
        mapa[MaiusculasPermissao(cat[r].chave)] = clbOpcoes->item(static_cast<int>(r))->checkState() == Qt::Checked;
    PermissaoMurave().SalvarLinhasDoUsuario(mapa, FUsuarios.at(static_cast<size_t>(FIndiceAtual)).Pk);
    FAlterado = false;
}

void TFrmMuravePermissoes::btnSalvarClick() {
    if (FIndiceAtual < 0) return;
    try {
        SalvarUsuarioAtual();
        MsgSucesso(kAssunto, "As permissões de " + lstUsuarios->item(FIndiceAtual)->text().toStdString() + " foram salvas. " +
                                 "Valem a partir de agora. Se o usuário estiver com o MURAVE aberto em outra janela ou "
                                 "computador, ali elas valem quando ele abrir o MURAVE novamente.")
            .Exibir();
    } catch (const std::exception& e) {
        MsgErro(kAssunto, "Não foi possível salvar as permissões.").Operacao(opGravacao).Detalhe(e.what()).Exibir();
    }
}

// Reached by the title bar's button and by btnFechar. The base class is not called, because its
// handler would go on to reject and the question would be asked twice.
void TFrmMuravePermissoes::closeEvent(QCloseEvent* e) {
    if (PodeDescartar())
        e->accept();
    else
        e->ignore();
}

void TFrmMuravePermissoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centres only on the first showing, so a window that the user has moved stays where it is
    // when shown again.
    if (FCentrado || !screen()) return;
    FCentrado = true;
    // The frame is measured after the base call and includes the title bar; move also takes the
    // frame's corner, so the window is centred as a whole.
    QRect moldura = frameGeometry();
    moldura.moveCenter(screen()->availableGeometry().center());
    move(moldura.topLeft());
}

// Esc arrives here without a close event, so unsaved changes need the same question as in
// closeEvent.
void TFrmMuravePermissoes::reject() {
    if (PodeDescartar()) QDialog::reject();
}

// The check must come before the window is created: the constructor already lists the users, and
// the window itself does not test who opens it.
void AbrirPermissoesMurave(QWidget* parent) {
    if (!PermissaoMurave().EhAdministrador()) {
        MsgAviso(kAssunto, "Somente o administrador pode abrir as permissões de acesso do MURAVE.").Exibir();
        return;
    }
    TFrmMuravePermissoes f(parent);
    f.exec();
}

}  // namespace qvor::shell::permissoes
