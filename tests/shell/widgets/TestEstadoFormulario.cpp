/*
 * Drives the shell's widget helpers on real Qt widgets that are never shown, and checks the state
 * they leave behind. The form tests build controls that differ in Qt type, object name and the
 * "Tag" and "classeControle" properties, switch them between browsing (DesabilitaEdicao) and
 * editing (HabilitaEdicao), then read back enabled state, text and colours. The other tests record
 * dialogs instead of showing them, paint into an in-memory image and compare pixels, or send
 * focus-out events by hand to the fiscal number guard. Widgets need a live QApplication, so the Qt
 * environment is registered before the tests run.
 */
#include "shell/widgets/EstadoFormulario.h"
#include "shell/widgets/RotinasWidgets.h"

#include "platform/ui/dialogos/Dialogos.h"

#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <vector>

namespace qvor::shell::widgets {
namespace {

// The initialiser runs during static initialisation, ahead of every test; nothing reads the
// pointer afterwards, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_shell_widgets");

// Tag 0 leaves the property unset, so an untagged control and one with tag 0 are the same case
// here. `classe` names a control class that the Qt type alone cannot tell. The parent owns the
// result, so callers must not keep it beyond `pai`.
template <typename W>
W* Cria(QWidget* pai, const char* nome, int tag = 0, const char* classe = nullptr) {
    auto* w = new W(pai);
    w->setObjectName(nome);
    if (tag != 0) w->setProperty("Tag", tag);
    if (classe != nullptr) w->setProperty("classeControle", classe);
    return w;
}

class EstadoFormulario : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<QWidget>();
        edit = Cria<QLineEdit>(form.get(), "edNome");
        editProtegido = Cria<QLineEdit>(form.get(), "edFixo", 2);
        dbEdit = Cria<QLineEdit>(form.get(), "dbNome", 0, "TDBEdit");
        combo = Cria<QComboBox>(form.get(), "cbTipo");
        combo->addItems({"A", "B"});
        // Adding items would leave index 0 selected; picking 1 and later finding -1 shows that the
        // selection was really cleared.
        combo->setCurrentIndex(1);
        memoProtegido = Cria<QPlainTextEdit>(form.get(), "mmObs", 99);
        check = Cria<QCheckBox>(form.get(), "ckAtivo");
        data = Cria<QDateEdit>(form.get(), "dtData");
        grade = Cria<QTableView>(form.get(), "grd");
        btnOk = Cria<QPushButton>(form.get(), "btnOk");
        btnNovo = Cria<QPushButton>(form.get(), "btnNovo");
        btnSalvar = Cria<QPushButton>(form.get(), "btnSalvar", 3);
        btnRz = Cria<QPushButton>(form.get(), "btnIncluir", 66, "TRzBitBtn");
        ajuda = Cria<QToolButton>(form.get(), "spHelpForm");
        speed = Cria<QToolButton>(form.get(), "spBusca");
        grupo = Cria<QGroupBox>(form.get(), "rgTipo", 98);
        new QRadioButton("x", grupo);
        edit->setText("a");
        editProtegido->setText("b");
        memoProtegido->setPlainText("c");
    }

    // Owns every control below: the raw pointers are its descendants and dangle once it is reset.
    std::unique_ptr<QWidget> form;
    QLineEdit *edit, *editProtegido, *dbEdit;
    QComboBox* combo;
    QPlainTextEdit* memoProtegido;
    QCheckBox* check;
    QDateEdit* data;
    QTableView* grade;
    QPushButton *btnOk, *btnNovo, *btnSalvar, *btnRz;
    QToolButton *ajuda, *speed;
    QGroupBox* grupo;
};

// One Qt type can stand for several classes: a QLineEdit counts as Edit, as DBEdit through its
// "classeControle" property, or as MaskEdit once it has an input mask.
TEST_F(EstadoFormulario, ClassesDosControles) {
    EXPECT_EQ(ClasseDoControle(edit), ClasseControle::Edit);
    EXPECT_EQ(ClasseDoControle(dbEdit), ClasseControle::DBEdit);
    auto* mascara = Cria<QLineEdit>(form.get(), "edCep");
    mascara->setInputMask("00000-000");
    EXPECT_EQ(ClasseDoControle(mascara), ClasseControle::MaskEdit);
    EXPECT_EQ(ClasseDoControle(data), ClasseControle::DateTimePicker);
    EXPECT_EQ(ClasseDoControle(grade), ClasseControle::DBGrid);
    EXPECT_EQ(ClasseDoControle(grupo), ClasseControle::RadioGroup);
    EXPECT_EQ(ClasseDoControle(btnRz), ClasseControle::RzBitBtn);
    EXPECT_EQ(TagDoControle(editProtegido), 2);
}

// Runs one form through browsing, editing and browsing again. btnOk and btnNovo are built alike
// except for their object names, yet they must go opposite ways; the grid is usable only while
// browsing.
TEST_F(EstadoFormulario, NavegacaoEEdicao) {
    DesabilitaEdicao(form.get());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->text().isEmpty());
    // Tag 2 exempts an edit from both effects: it stays enabled and keeps its text in either
    // state.
    EXPECT_TRUE(editProtegido->isEnabled());
    EXPECT_EQ(editProtegido->text(), "b");
    EXPECT_FALSE(dbEdit->isEnabled());
    EXPECT_EQ(dbEdit->palette().color(QPalette::Base), QColor::fromRgb(kCorCinza));
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(memoProtegido->toPlainText(), "c");
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(grade->isEnabled());
    EXPECT_FALSE(btnOk->isEnabled());
    EXPECT_TRUE(btnNovo->isEnabled());
    EXPECT_FALSE(btnRz->isEnabled());  // tag 66
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_TRUE(ajuda->isEnabled());   // the help button is left alone
    EXPECT_TRUE(grupo->isEnabled());   // tag 98: inverted

    // The edit is already empty after DesabilitaEdicao, so without this text the check below could
    // not tell whether HabilitaEdicao clears it too.
    edit->setText("digitado");
    HabilitaEdicao(form.get());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(editProtegido->isEnabled());
    EXPECT_EQ(editProtegido->text(), "b");
    EXPECT_TRUE(dbEdit->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(grade->isEnabled());
    EXPECT_TRUE(btnOk->isEnabled());
    EXPECT_FALSE(btnNovo->isEnabled());
    EXPECT_TRUE(btnSalvar->isEnabled());  // tag 3
    EXPECT_TRUE(btnRz->isEnabled());      // tag 66
    EXPECT_TRUE(speed->isEnabled());
    EXPECT_FALSE(grupo->isEnabled());
    // The combo box's own line edit is not a control of its own.
    combo->setEditable(true);
    combo->lineEdit()->setText("x");
    DesabilitaEdicao(form.get());
    EXPECT_EQ(combo->lineEdit()->text(), combo->currentText());
}

// The grid and the record navigator in both states, by tag: 2 turns them, 55 swaps the grid's colours.
TEST_F(EstadoFormulario, GradeENavegadorPorTag) {
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor branco(Qt::white);
    // The navigator has no editing column because it is expected to be the reverse of its browsing
    // state. Example, tag 2: while browsing, the grid is disabled on the button colour and the
    // navigator is off; while editing, the grid is enabled on white and the navigator is on.
    const struct {
        int tag;
        bool gradeNavegando;
        QColor corNavegando;
        bool gradeEditando;
        QColor corEditando;
        bool navegadorNavegando;
    } casos[] = {{0, true, branco, false, face, true}, {2, false, face, true, branco, false},
                 {55, true, face, false, branco, true}};
    for (const auto& c : casos) {
        // A new form per row keeps the state and colours left by one tag out of the next.
        QWidget f;
        auto* g = Cria<QTableView>(&f, "grd", c.tag);
        // A plain QWidget: only its "classeControle" text marks it as a navigator.
        auto* nav = Cria<QWidget>(&f, "nav", c.tag, "TRzDBNavigator");
        DesabilitaEdicao(&f);
        EXPECT_EQ(g->isEnabled(), c.gradeNavegando) << c.tag;
        EXPECT_EQ(g->palette().color(QPalette::Base), c.corNavegando) << c.tag;
        EXPECT_EQ(nav->isEnabled(), c.navegadorNavegando) << c.tag;
        HabilitaEdicao(&f);
        EXPECT_EQ(g->isEnabled(), c.gradeEditando) << c.tag;
        EXPECT_EQ(g->palette().color(QPalette::Base), c.corEditando) << c.tag;
        EXPECT_EQ(nav->isEnabled(), !c.navegadorNavegando) << c.tag;
    }
}

// Answers OK at once, so no modal dialog can block the test, and keeps a copy of each request for
// later checks.
class ApresentadorGravador : public qvor::ui::IDialogos {
public:
    qvor::ui::ResultadoModal Mostrar(const qvor::ui::PedidoDialogo& p) override {
        pedidos.push_back(p);
        return qvor::ui::ResultadoModal::OK;
    }
    std::vector<qvor::ui::PedidoDialogo> pedidos;
};

TEST(RotinasWidgets, AbreExecutavelAusenteAvisa) {
    ApresentadorGravador apresentador;
    // Declared after the recorder and so destroyed before it; the recorder must outlive this
    // object, which was given a reference to it.
    qvor::ui::ApresentadorTemporario temporario(apresentador);
    QTemporaryDir pasta;
    // The expected message joins folder and file name directly, so the folder has to end in a
    // slash.
    const QString folder = pasta.path() + "/";
    EXPECT_FALSE(AbreExecutavelNaPasta(folder, "COLETOR.EXE"));
    // An ASSERT, because the lines below index element 0 and must not run on an empty list.
    ASSERT_EQ(apresentador.pedidos.size(), 1u);
    EXPECT_EQ(apresentador.pedidos[0].titulo, "ATENÇÃO");
    EXPECT_EQ(apresentador.pedidos[0].texto, "O arquivo " + folder.toStdString() + "COLETOR.EXE não foi encontrado!");
}

TEST(RotinasWidgets, ImagensDaGrade) {
    // Blanks around the word and letter case do not matter, "0" counts as no, and an unknown text
    // gives -1, meaning no image.
    EXPECT_EQ(ImagemSimNao(" sim "), 10);
    EXPECT_EQ(ImagemSimNao("Não"), 38);
    EXPECT_EQ(ImagemSimNao("0"), 38);
    EXPECT_EQ(ImagemSimNao("talvez"), -1);

    QImage imagem(20, 20, QImage::Format_RGB32);
    imagem.fill(Qt::black);
    QList<QPixmap> lista;
    // Smaller than the cell on purpose: centred in 20x20, a 4x4 image covers pixels 8 to 11, so
    // (9, 9) shows the image and (0, 0) the background.
    QPixmap vermelho(4, 4);
    vermelho.fill(Qt::red);
    lista << vermelho;
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&imagem);
        // "status" must match "STATUS": the column name is compared without regard to case.
        // Another column's cell, as in the next block, is left unpainted.
        DesenhaImagemColunaGrid(p, QRect(0, 0, 20, 20), "status", 0, lista, "STATUS");
    }
    EXPECT_EQ(imagem.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(imagem.pixelColor(9, 9), QColor(Qt::red));
    imagem.fill(Qt::black);
    {
        QPainter p(&imagem);
        DesenhaImagemColunaGrid(p, QRect(0, 0, 20, 20), "OUTRO", 0, lista, "STATUS");
    }
    EXPECT_EQ(imagem.pixelColor(0, 0), QColor(Qt::black));

    // A yes/no cell: the selection's colour behind a selected cell, white behind the others.
    QList<QPixmap> simNao;
    // Fills indexes 0 to 38, so both the yes image (10) and the no image (38) exist.
    for (int i = 0; i <= 38; ++i) simNao << vermelho;
    for (const bool selecionada : {true, false}) {
        imagem.fill(Qt::black);
        {
            QPainter p(&imagem);
            DesenhaSimNaoGrid(p, QRect(0, 0, 20, 20), "S", simNao, selecionada, QColor(Qt::blue));
        }
        EXPECT_EQ(imagem.pixelColor(0, 0), selecionada ? QColor(Qt::blue) : QColor(Qt::white)) << selecionada;
        EXPECT_EQ(imagem.pixelColor(9, 9), QColor(Qt::red)) << selecionada;
    }
}

}  // namespace
}  // namespace qvor::shell::widgets

#include "shell/widgets/GuardaNumeroFiscal.h"

#include <QFocusEvent>

namespace qvor::shell::widgets {
namespace {

// sendEvent delivers synchronously, so the guard's reaction is complete when this returns, and the
// event may live on the stack. The edit needs neither focus nor a visible window.
void Sai(QLineEdit* edit) {
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &saida);
}

TEST(GuardaNumeroFiscal, SaidaDoEditVerificaONumero) {
    QWidget form;
    auto* cnpj = new QLineEdit(&form);
    auto* outro = new QLineEdit(&form);
    GuardaNumeroFiscal guarda(GuardaNumeroFiscal::VerificaCNPJ());
    // The counters are never reset, so each expectation below is a running total; `erros` is
    // shared by both guards.
    int erros = 0, validos = 0;
    guarda.OnError = [&] { ++erros; };
    guarda.aoSairValido = [&](QLineEdit*) { ++validos; };
    guarda.SetAssociate(cnpj);

    // A CNPJ with letters whose check digits are wrong: the same number ending in 35 passes
    // further down.
    cnpj->setText("12.ABC.345/01DE-36");
    Sai(cnpj);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(validos, 0);
    // The text is expected to be selected once pending events have run, not straight after the
    // focus-out.
    QApplication::processEvents();
    EXPECT_EQ(cnpj->selectedText(), cnpj->text());

    cnpj->setText("12.ABC.345/01DE-35");
    Sai(cnpj);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(validos, 1);

    // Another edit takes the guard; the first one is free again.
    guarda.SetAssociate(outro);
    cnpj->setText("x");
    Sai(cnpj);
    EXPECT_EQ(erros, 1);
    // Deleting the edit also takes it off the form's child list, so it is not freed twice; the
    // guard must drop its pointer by itself.
    delete outro;
    EXPECT_EQ(guarda.Associate(), nullptr);

    GuardaNumeroFiscal cpf(GuardaNumeroFiscal::VerificaCPF());
    cpf.OnError = [&] { ++erros; };
    cpf.SetAssociate(cnpj);
    // Repeated digits satisfy the check-digit sums (54 and 65 both leave 10 modulo 11, giving
    // digit 1), yet the number must be refused.
    cnpj->setText("111.111.111-11");
    Sai(cnpj);
    EXPECT_EQ(erros, 2);
}

}  // namespace
}  // namespace qvor::shell::widgets
