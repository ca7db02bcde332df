// Module permissions over a fixture SENHA/PERMISSAO, rights enciphered with the fixture's own key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "platform/db/Query.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/EvCriptografa.h"
#include "shell/permissoes/uDmMuravePermissao.h"
#include "shell/permissoes/uMuravePermissaoCatalogo.h"
#include "shell/permissoes/uMuravePermissoes.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::shell::permissoes;

namespace {

// Used both to encipher the stored codes and rights and as the key given by the context. If the
// two differed, the code under test could not read the fixture's rows.
const std::string kChave = "chave-de-teste-7";

// Goes through 16-bit text, enciphers it and returns raw bytes, which the callers must bind as
// bytes and not as text. A new cipher object is made for each call, so nothing carries over from
// one value to the next.
std::string Cifra(const std::string& texto) {
    shell::TEvCriptografa c(shell::Texto16DeUtf8(kChave));
    return shell::BytesDeTexto16(c.TextToCriptoBin(shell::Texto16DeUtf8(texto)));
}

// A rights string of 20 positions with "S" at the given ones.
std::string Direitos(std::initializer_list<int> posicoes) {
    // Positions count from 1, so Direitos({10, 19}) sets indexes 9 and 18. A position must lie
    // between 1 and 20, because the index is not checked.
    std::string d(20, 'N');
    for (int p : posicoes) d[static_cast<size_t>(p - 1)] = 'S';
    return d;
}

// Creates the one application object that the widgets need and keeps it until the process ends.
// The argument count and array are static because Qt goes on referring to them after the
// constructor returns.
QApplication& App() {
    static int argc = 1;
    static char nome[] = "test_shell_permissoes";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Gives each test its own installation, seeded users and scripted dialogs. User 1 has stored rows
// and is the one signed in at the start; a test that needs someone else calls Contexto before
// asking any question.
class Permissoes : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        Usuario(1, "U1", "ana", "Ana", Direitos({19}));           // configured below
        Usuario(2, "U2", "bia", "Bia", Direitos({10, 19}));       // never configured, position 10 set
        Usuario(3, "U3", "caio", "Caio", Direitos({19}));         // never configured
        Usuario(4, "U4", "MASTER", "Mestre", Direitos({}));
        Usuario(5, "U5", "@suporte", "Suporte", Direitos({}));
        Usuario(6, "U6", "d@vi", "Davi", Direitos({}));           // at sign elsewhere: not unrestricted
        // The screen is refused while its action on the next line is granted, which is the pair
        // needed to show that the parent decides. The three rows after that cover a lower-case
        // "s", another letter and an empty value.
        Linha(1, "U1", "MURAVE_F4", "N");
        Linha(1, "U1", "MURAVE_F4_GERAR", "S");
        Linha(1, "U1", "MURAVE_CONFIG", "s");
        Linha(1, "U1", "MURAVE_PLANEJAMENTO", "x");
        Linha(1, "U1", "MURAVE_MOVIMENTOS", "");
        Contexto("1", "ana");
    }
    // The context outlives the test, and its functions capture this fixture. Clearing it here,
    // before the members are destroyed, keeps it from pointing at a dead object.
    void TearDown() override { DefineContextoPermissao({}); }

    void Usuario(int pk, const std::string& codigo, const std::string& login, const std::string& nome, const std::string& direitos,
                 const std::string& grupo = "N", const std::string& bloqueado = "N") {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, GRUPO, BLOQUEADO, PERMISSAO) "
                 "VALUES (:PK, 0, :CODIGO, :LOGIN, :NOME, :GRUPO, :BLOQUEADO, :PERMISSAO)");
        q.ParamByName("GRUPO").SetString(grupo);
        q.ParamByName("BLOQUEADO").SetString(bloqueado);
        q.ParamByName("PK").SetInteger(pk);
        // The code and the rights string are the enciphered columns and are bound as bytes. The
        // login, name and flags stay readable.
        q.ParamByName("CODIGO").SetBytes(Cifra(codigo));
        q.ParamByName("LOGIN").SetString(login);
        q.ParamByName("NOME").SetString(nome);
        q.ParamByName("PERMISSAO").SetBytes(Cifra(direitos));
        q.ExecSQL();
    }
    void Linha(int pk, const std::string& codigo, const std::string& opcao, const std::string& cad, bool porCodigo = false) {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO PERMISSAO (DB, CODIGO, OPCAO, MODULO, CAD, FK_SENHA) VALUES (0, :CODIGO, :OPCAO, 'MURAVE', :CAD, :PK)");
        q.ParamByName("CODIGO").SetBytes(Cifra(codigo));
        q.ParamByName("OPCAO").SetString(opcao);
        q.ParamByName("CAD").SetString(cad);
        // With porCodigo the row has no user key and can be matched through the enciphered code
        // alone; the pk argument is then ignored.
        if (porCodigo)
            q.ParamByName("PK").SetNull();
        else
            q.ParamByName("PK").SetInteger(pk);
        q.ExecSQL();
    }
    // Replaces the signed-in user. The key and login are copied into members because the context's
    // functions read them later, when the arguments may be gone; the development flag is captured
    // by value.
    void Contexto(const std::string& pk, const std::string& login, bool desenvolvimento = false) {
        pk_ = pk;
        login_ = login;
        TContextoPermissao c;
        c.conexao = [this] { return &inst.Fiscal(); };
        c.pkSenha = [this] { return pk_; };
        c.login = [this] { return login_; };
        c.codigo = [] { return std::string("MASTER"); };  // never decides anything
        c.usuario = [] { return std::string("MASTER"); };
        // For alias "P" and conjunction "AND" this yields "AND P.DB = 0" with spaces around it;
        // with both empty it is just "DB = 0". The surrounding spaces let it be joined to a longer
        // statement.
        c.filtraDB = [](const std::string& alias, const std::string& conj) {
            return " " + (conj.empty() ? std::string() : " " + conj + " ") + (alias.empty() ? "" : alias + ".") + "DB = 0 ";
        };
        c.particao = [] { return 0; };
        c.chaveCriptografia = [] { return kChave; };
        c.modoDesenvolvimento = [desenvolvimento] { return desenvolvimento; };
        DefineContextoPermissao(std::move(c));
    }
    // Counts rows of the whole table, so a condition must name the user when other users may have
    // rows. A count query returns one row even when nothing matches, so the first field can be
    // read straight away.
    int Contagem(const std::string& onde) {
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT COUNT(*) FROM PERMISSAO WHERE " + onde);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }

    // Members are destroyed in reverse order, so the temporary presenter goes before the scripted
    // one it refers to, and the installation with its database goes last.
    test::TestInstallation inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
    std::string pk_, login_;
};

TEST(CatalogoPermissao, RuleOfOneKey) {
    // The same 19 comes back in the saving tests, which expect one stored row per catalogue key.
    // Adding a key changes those counts and also the row numbers used in the editor tests.
    EXPECT_EQ(CatalogoPermissoes().size(), 19u);
    EXPECT_EQ(IndicePermissao("murave_f5_manual"), 18);
    EXPECT_EQ(IndicePermissao("OUTRA"), -1);
    // Having no list at all and having an empty list are treated alike: nothing was configured, so
    // the key is allowed.
    EXPECT_TRUE(PermissaoLiberada(nullptr, "MURAVE_F4"));
    TLinhasPermissao vazio;
    EXPECT_TRUE(PermissaoLiberada(&vazio, "QUALQUER"));
    TLinhasPermissao l{{"MURAVE_F4", false}, {"MURAVE_F4_GERAR", true}, {"OUTRA", false}};
    EXPECT_FALSE(PermissaoLiberada(&l, "MURAVE_F4_GERAR"));  // the refused parent decides
    EXPECT_TRUE(PermissaoLiberada(&l, "MURAVE_SITE"));       // not stored: allowed
    // The key is found without regard to case, and a stored refusal counts even for a key outside
    // the catalogue.
    EXPECT_FALSE(PermissaoLiberada(&l, "outra"));
    // The false given as the last argument comes back for the administration key when no row is
    // stored. The next check passes the same false for an ordinary key and gets true, so that
    // argument does not decide ordinary keys.
    EXPECT_FALSE(ValorPermissao(&vazio, "MURAVE_PERMISSOES", false));
    EXPECT_TRUE(ValorPermissao(&vazio, "MURAVE_CONFIG", false));
    EXPECT_TRUE(ValorPermissao(&l, "MURAVE_F4_GERAR", false));  // stored value, parent ignored
}

TEST_F(Permissoes, StoredRowsAndParents) {
    auto& p = PermissaoMurave();
    EXPECT_FALSE(p.Pode("MURAVE_F4"));
    // Its own row says "S", but the refused parent MURAVE_F4 overrides it.
    EXPECT_FALSE(p.Pode("MURAVE_F4_GERAR"));
    EXPECT_TRUE(p.Pode("MURAVE_CONFIG"));        // lower-case s
    EXPECT_FALSE(p.Pode("MURAVE_PLANEJAMENTO"));  // another letter
    EXPECT_FALSE(p.Pode("MURAVE_MOVIMENTOS"));    // empty
    EXPECT_TRUE(p.Pode("MURAVE_SITE"));           // no row
    EXPECT_TRUE(p.Pode("FORA_DO_CATALOGO"));
    EXPECT_FALSE(p.EhAdministrador());            // position 10 not set, no administration row
}

TEST_F(Permissoes, RefusalMessage) {
    EXPECT_FALSE(PodeOuAvisaPermissao("MURAVE_F4", "abrir a Nova Fase IV"));
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    const std::string t = dialogos.Ultimo().texto;
    EXPECT_NE(t.find("Você não tem permissão para abrir a Nova Fase IV."), std::string::npos) << t;
    EXPECT_NE(t.find("Procure o administrador do sistema para liberar este acesso."), std::string::npos) << t;
    EXPECT_TRUE(PodeOuAvisaPermissao("MURAVE_SITE", "consultar"));
    // The count is still one, so a granted permission shows no box.
    EXPECT_EQ(dialogos.Quantidade(), 1u);
}

TEST_F(Permissoes, NeverConfiguredMayDoEverything) {
    // This user has no permission rows. The context is read when the question is asked, so
    // changing it is enough and nothing has to be created again.
    Contexto("2", "bia");
    EXPECT_TRUE(PodePermissao("MURAVE_F4_GERAR"));
    EXPECT_TRUE(PermissaoMurave().EhAdministrador());  // position 10 of the rights string
    Contexto("3", "caio");
    EXPECT_TRUE(PodePermissao("MURAVE_F5"));
    EXPECT_FALSE(PermissaoMurave().EhAdministrador());
}

TEST_F(Permissoes, UnrestrictedAndUnidentifiedUsers) {
    // The first two cases use key 1, whose stored row refuses MURAVE_F4, so only the login can
    // explain the grant. An empty or non-numeric key is refused, not treated as a user who was
    // never configured and may do everything.
    struct Caso {
        std::string pk, login;
        bool desenvolvimento, pode;
    } casos[] = {
        {"1", "master", false, true},   // the login alone decides
        {"1", "@suporte", false, true},
        {"6", "d@vi", true, true},      // development value given and configured
        {"", "ana", false, false},      // no user handed over: refused
        {"abc", "ana", false, false},
    };
    for (const auto& c : casos) {
        Contexto(c.pk, c.login, c.desenvolvimento);
        EXPECT_EQ(PodePermissao("MURAVE_F4"), c.pode) << c.login << " " << c.pk;
    }
    Contexto("", "ana");
    dialogos.Limpa();
    EXPECT_FALSE(PodeOuAvisaPermissao("MURAVE_F4", "abrir a Nova Fase IV"));
    const std::string t = dialogos.Ultimo().texto;
    // The text differs from that of an ordinary refusal: it says the permission could not be
    // checked and gives the reason.
    EXPECT_NE(t.find("Não foi possível verificar a sua permissão para abrir a Nova Fase IV."), std::string::npos) << t;
    EXPECT_NE(t.find("Usuário não identificado"), std::string::npos) << t;
}

TEST_F(Permissoes, SavingReplacesRowsOnePerKey) {
    // Brings this user to six rows, one of them without a user key. Saving must remove that one as
    // well, or the count below would be 20.
    Linha(1, "U1", "MURAVE_SITE", "N", /*porCodigo=*/true);  // stored under the code only
    auto& p = PermissaoMurave();
    TLinhasPermissao l{{"MURAVE_F5", false}};
    p.SalvarLinhasDoUsuario(l, 1);
    // The second, identical save shows that rows are replaced and not added.
    p.SalvarLinhasDoUsuario(l, 1);
    EXPECT_EQ(Contagem("MODULO = 'MURAVE'"), 19);
    EXPECT_EQ(Contagem("FK_SENHA = 1 AND DB = 0"), 19);
    EXPECT_EQ(Contagem("OPCAO = 'MURAVE_F5' AND CAD = 'N'"), 1);
    // One key was passed, as refused; the other 18 are written as granted. That includes
    // MURAVE_F4, which was stored as "N" before, so a key left out of the list does not keep its
    // old value.
    EXPECT_EQ(Contagem("CAD = 'S'"), 18);
    // The action's own row was saved as "S", and the refused MURAVE_F5 above it decides.
    EXPECT_FALSE(p.Pode("MURAVE_F5_GERAR"));
    EXPECT_TRUE(p.Pode("MURAVE_F4"));
    // An unknown user makes the save throw, and the count after it shows that the stored rows were
    // left as they were.
    EXPECT_THROW(p.SalvarLinhasDoUsuario(l, 99), std::runtime_error);
    EXPECT_EQ(Contagem("MODULO = 'MURAVE'"), 19);
}

// A user without a code gets the 19 rows with an empty code, not a null one, like the rows the other programs write.
TEST_F(Permissoes, SavingAUserWithoutCodeWritesAnEmptyCode) {
    db::Query q(inst.Fiscal());
    q.SetSQL("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, GRUPO, BLOQUEADO, PERMISSAO) "
             "VALUES (11, 0, NULL, 'ivo', 'Ivo', 'N', 'N', NULL)");
    q.ExecSQL();
    PermissaoMurave().SalvarLinhasDoUsuario({}, 11);
    // In SQL a comparison with an empty string does not match a null, so reaching 19 also proves
    // that none of the codes was stored as null.
    EXPECT_EQ(Contagem("FK_SENHA = 11 AND CODIGO = ''"), 19);
}

TEST_F(Permissoes, UserListForTheEditor) {
    Usuario(7, "U7", "edu", "Edu", Direitos({19}), "N", "S");         // blocked
    Usuario(8, "U8", "equipe", "Equipe", Direitos({}), "s", "N");      // a group needs no position 19
    // The group flag was stored as a lower-case "s" and must still be recognised. User 7 has
    // position 19 but is blocked, and is therefore missing from the expected logins.
    const auto u = PermissaoMurave().ListarUsuarios();
    std::vector<std::string> logins;
    for (const auto& x : u) logins.push_back(x.Login);
    // MASTER, "@" logins and persons without position 19 are left out; ordered by name
    EXPECT_EQ(logins, (std::vector<std::string>{"ana", "bia", "caio", "equipe"}));
    EXPECT_TRUE(u.back().Grupo);
}

// Rows stored under the user's code alone count for the user as the rows under the user's key do.
TEST_F(Permissoes, RowsUnderTheCodeCountForTheUser) {
    // The first argument has no effect here, since the row gets a null user key; the code is what
    // ties it to the signed-in user.
    Linha(1, "U1", "MURAVE_SITE", "N", /*porCodigo=*/true);
    EXPECT_FALSE(PodePermissao("MURAVE_SITE"));
}

// The administration row, when stored, decides alone; without it, position 10 of the rights string does.
TEST_F(Permissoes, AdministratorByTheRowElseByPositionTen) {
    Usuario(9, "U9", "gil", "Gil", Direitos({10, 19}));
    Usuario(10, "U10", "hugo", "Hugo", Direitos({19}));
    Linha(9, "U9", "MURAVE_PERMISSOES", "N");
    Linha(10, "U10", "MURAVE_PERMISSOES", "S");
    // Covers the four combinations: a stored refusal beats position 10, a stored grant works
    // without it, and with no row the position alone answers.
    const struct {
        const char* pk;
        const char* login;
        bool administrador;
    } casos[] = {{"9", "gil", false}, {"10", "hugo", true}, {"2", "bia", true}, {"3", "caio", false}};
    for (const auto& c : casos) {
        Contexto(c.pk, c.login);
        EXPECT_EQ(PermissaoMurave().EhAdministrador(), c.administrador) << c.login;
    }
}

TEST_F(Permissoes, EditorParentRowsAndSave) {
    // Must come before the form is built, because the form is opened on behalf of the user in the
    // context.
    Contexto("2", "bia");  // an administrator
    TFrmMuravePermissoes f;
    ASSERT_EQ(f.lstUsuarios->count(), 3);
    EXPECT_EQ(f.lstUsuarios->item(0)->text().toStdString(), "Ana (ana)");
    // No user is selected yet, so there is nothing to save.
    EXPECT_FALSE(f.btnSalvar->isEnabled());
    f.lstUsuarios->setCurrentRow(2);  // Caio, never configured, no position 10
    EXPECT_EQ(f.IndiceAtual(), 2);
    EXPECT_EQ(f.clbOpcoes->item(0)->checkState(), Qt::Unchecked);  // administration row
    EXPECT_EQ(f.clbOpcoes->item(9)->checkState(), Qt::Checked);
    EXPECT_EQ(f.clbOpcoes->item(9)->text().toStdString(),
              "Nova Fase IV  -  Abrir a Nova Fase IV (seleção, conformidade, lotes, consulta de status)");
    // Unchecking a screen clears its four actions, rows 10 to 13, and disables them. Checking it
    // again enables them but does not restore their marks, which the later count of refused rows
    // depends on.
    f.clbOpcoes->item(9)->setCheckState(Qt::Unchecked);  // MURAVE_F4
    for (int r = 10; r <= 13; ++r) {
        EXPECT_EQ(f.clbOpcoes->item(r)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(f.clbOpcoes->item(r)->flags() & Qt::ItemIsEnabled);
    }
    f.clbOpcoes->item(9)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.clbOpcoes->item(10)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(f.clbOpcoes->item(10)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(f.Alterado());
    // choosing another user with changes: "No" keeps the current one
    dialogos.Responde(ui::ResultadoModal::Nao);
    f.lstUsuarios->setCurrentRow(0);
    EXPECT_EQ(f.IndiceAtual(), 2);
    for (const char* t : {"Permissões do MURAVE", "Há alterações que ainda não foram salvas para o usuário selecionado.",
                          "Descartar as alterações?"})
        EXPECT_NE(dialogos.Ultimo().texto.find(t), std::string::npos) << t << "\n" << dialogos.Ultimo().texto;
    dialogos.Limpa();
    f.btnSalvarClick();
    EXPECT_FALSE(f.Alterado());
    EXPECT_NE(dialogos.Ultimo().texto.find("As permissões de Caio (caio) foram salvas. Valem a partir de agora. Se o "
                                           "usuário estiver com o MURAVE aberto em outra janela ou computador, ali elas "
                                           "valem quando ele abrir o MURAVE novamente."),
              std::string::npos)
        << dialogos.Ultimo().texto;
    // Runs only when the environment variable names a folder; it saves a picture of the last box
    // there and checks nothing.
    if (const char* png = std::getenv("QVOR_TELAS_PNG")) {
        auto caixa = ui::ApresentadorQt::CriaDialogo(dialogos.Ultimo(), &f);
        caixa->show();
        QApplication::processEvents();
        caixa->grab().save(QString::fromUtf8(png) + "/permissoes_salvas.png");
    }
    EXPECT_EQ(Contagem("FK_SENHA = 3"), 19);
    // The four actions stayed unchecked after the screen was checked again, so they are saved as
    // refused together with the administration row: 1 + 4 = 5. The screen itself is saved as
    // granted.
    EXPECT_EQ(Contagem("FK_SENHA = 3 AND CAD = 'N'"), 5);  // administration and the four F4 actions
}

// A user never configured with the user-registration right shows the administration row checked; "Marcar tudo"
// checks and enables the actions of a screen that was refused, and is a change to save.
TEST_F(Permissoes, EditorAdministrationDefaultAndMarkAll) {
    Contexto("2", "bia");
    TFrmMuravePermissoes f;
    f.lstUsuarios->setCurrentRow(1);  // Bia: never configured, position 10 set
    ASSERT_EQ(f.IndiceAtual(), 1);
    EXPECT_EQ(f.clbOpcoes->item(0)->checkState(), Qt::Checked);
    f.clbOpcoes->item(9)->setCheckState(Qt::Unchecked);  // MURAVE_F4
    dialogos.Limpa();
    f.btnSalvarClick();
    // The changes must be gone at this point, so that the later check can attribute the new change
    // to marking everything.
    ASSERT_FALSE(f.Alterado());
    f.btnMarcarTudoClick();
    EXPECT_TRUE(f.Alterado());
    for (int r = 9; r <= 13; ++r) {
        EXPECT_EQ(f.clbOpcoes->item(r)->checkState(), Qt::Checked) << r;
        EXPECT_TRUE(f.clbOpcoes->item(r)->flags() & Qt::ItemIsEnabled) << r;
    }
}

// The editor opens in the middle of the screen, not over its parent window.
TEST_F(Permissoes, EditorCentredOnTheScreen) {
    Contexto("2", "bia");
    QWidget principal;
    // Small and in the corner, with its centre near (150, 100), so a form centred on its parent
    // would land well away from the centre of the screen.
    principal.setGeometry(0, 0, 300, 200);
    principal.show();
    TFrmMuravePermissoes f(&principal);
    f.show();
    QApplication::processEvents();
    const QRect tela = f.screen()->availableGeometry();
    // Allows two pixels in total over both axes, for the rounding of odd sizes.
    EXPECT_LE((f.frameGeometry().center() - tela.center()).manhattanLength(), 2)
        << f.frameGeometry().x() << "," << f.frameGeometry().y() << " " << tela.width() << "x" << tela.height();
    f.hide();
}

TEST_F(Permissoes, EditorRefusedToNonAdministrator) {
    // The signed-in user is the one from the set-up, who has no administration row and no position
    // 10.
    AbrirPermissoesMurave();
    EXPECT_NE(dialogos.Ultimo().texto.find("Somente o administrador pode abrir as permissões de acesso do MURAVE."),
              std::string::npos);
}

}  // namespace

namespace {

// A save the database refuses shows the error with the saving operation and the error's own text, and the
// changes stay to be saved.
TEST_F(Permissoes, EditorFailedSaveKeepsTheChanges) {
    Contexto("2", "bia");
    TFrmMuravePermissoes f;
    f.lstUsuarios->setCurrentRow(2);  // Caio
    ASSERT_EQ(f.IndiceAtual(), 2);
    f.clbOpcoes->item(9)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(f.Alterado());
    // Removes the user behind the open form's back. The form still lists the user, so the failure
    // shows up during the save and not at selection.
    inst.Fiscal().ExecuteImmediate("DELETE FROM SENHA WHERE PK_SENHA = 3");
    dialogos.Limpa();
    f.btnSalvarClick();
    EXPECT_TRUE(f.Alterado());
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Erro);
    for (const char* t : {"Permissões do MURAVE", "Não foi possível salvar as permissões.", "Gravação",
                          "Usuário não encontrado."})
        EXPECT_NE(dialogos.Ultimo().texto.find(t), std::string::npos) << t << "\n" << dialogos.Ultimo().texto;
    EXPECT_EQ(dialogos.Ultimo().texto.find("foram salvas"), std::string::npos);
    // The failed save must leave no permission rows behind for this user.
    EXPECT_EQ(Contagem("FK_SENHA = 3"), 0);
}

// Closing by "Fecha&r", by the window's close box or by Esc asks first when there are changes, and the window
// stays open on No; without changes it closes without asking.
TEST_F(Permissoes, EditorClosingWithChangesAsksFirst) {
    Contexto("2", "bia");
    // The three ways of closing are plain function pointers, which works because the lambdas
    // capture nothing. Each is combined with each case below, nine runs in all.
    const struct {
        const char* como;
        void (*fecha)(TFrmMuravePermissoes&);
    } modos[] = {{"Fecha&r", [](TFrmMuravePermissoes& f) { f.btnFechar->click(); }},
                 {"close box", [](TFrmMuravePermissoes& f) { f.close(); }},
                 {"Esc", [](TFrmMuravePermissoes& f) {
                     // The key event is sent straight to the form and handled before the call
                     // returns, so no keyboard focus is needed.
                     QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                     QApplication::sendEvent(&f, &esc);
                 }}};
    // States how many questions are expected and whether the window is still open. The unchanged
    // case also queues "No": a question asked by mistake would be counted and would keep the
    // window open.
    const struct {
        bool alterado;
        ui::ResultadoModal resposta;
        std::size_t perguntas;
        bool aberta;
    } casos[] = {{true, ui::ResultadoModal::Nao, 1, true},
                 {true, ui::ResultadoModal::Sim, 1, false},
                 {false, ui::ResultadoModal::Nao, 0, false}};
    for (const auto& m : modos)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(m.como) + (c.alterado ? " changed" : " unchanged"));
            // A new form for each run. Nothing is saved in this test, so each run starts from the
            // same stored permissions.
            TFrmMuravePermissoes f;
            f.lstUsuarios->setCurrentRow(2);
            if (c.alterado) f.clbOpcoes->item(9)->setCheckState(Qt::Unchecked);
            f.show();
            QApplication::processEvents();
            dialogos.Limpa();
            dialogos.Responde(c.resposta);
            m.fecha(f);
            QApplication::processEvents();
            EXPECT_EQ(dialogos.Quantidade(), c.perguntas);
            EXPECT_EQ(f.isVisible(), c.aberta);
            // Hiding sends no close event, so a form that stayed open with changes goes away
            // without asking again.
            f.hide();
        }
}

}  // namespace
