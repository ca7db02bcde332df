// The re-send register and the legislation register offscreen on a temporary installation with two
// partitions, with the scripted presenter: the status pane, the refusals before a register type is chosen,
// marking a picked record (partition-bound, a code with an apostrophe), marking a whole register, the
// removal question and its two modes, the indicator pick list, the in-memory search, a refused statement;
// the legislation register's checks in their order, its immediate saves and deletions, a refused save and
// closing with a row being typed. Screenshots of both windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "DataModules/tdm/BaseDados.h"
#include "planning/telas/UCadLegis.h"
#include "planning/telas/UCadPlanej.h"
#include "planning/telas/UPesquisasPlanejamento.h"
#include "planning/telas/UVisualizaPlanejamento.h"
#include "planning/telas/Uinicial.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::planning;

namespace {

// The initialiser runs before main, so the Qt environment is registered before GoogleTest starts a
// test. Nothing reads the pointer afterwards, hence maybe_unused.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_reenvio");

// Positions in COMBOTIPO, handed straight to setCurrentIndex by Escolhe. They must follow the
// order of that list; reordering it would make the tests open another register.
constexpr int kProgramas = 0, kAcoes = 1, kLegislacao = 2, kIndicadores = 3;

// Fixture that builds a new installation, presenter and data module for every test, so marks and
// laws written by one test never reach the next. Tests drive the form through its widgets, then
// read the tables with Marcas to check what was really written.
class Reenvio : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // Codes 0001 and O'10 exist in both partitions on purpose: an update addressed by code
        // alone would also mark keys 5 and 6. Key 4 (0009) has no PLA_PPAPROG row, which is what
        // puts it outside the plan. The doubled quote is SQL escaping, so the stored code is O'10.
        // SET TERM is needed because the trigger bodies contain semicolons themselves.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1');",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2');",
            // programs: three of the plan, one outside it, and the same codes in the other partition
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (1, 0, '0001', 'Gestao administrativa');",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (2, 0, 'O''10', 'Obras e saneamento');",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (3, 0, '0010', 'Educacao basica');",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (4, 0, '0009', 'Fora do plano');",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (5, 1, 'O''10', 'Outra entidade');",
            "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (6, 1, '0001', 'Outra entidade');",
            "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 0, 1);",
            "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (2, 0, 2);",
            "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (3, 0, 3);",
            "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (4, 1, 5);",
            "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (5, 1, 6);",
            "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME) VALUES (1, 0, '2001', 'Manutencao');",
            "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, FK_TABPROJATIV) VALUES (1, 0, 1);",
            // indicators of the plan's list for 31.12.2026, one of them already marked
            "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, REENVIO) VALUES (11, 0, NULL);",
            "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB, REENVIO) VALUES (12, 0, 'S');",
            "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, NUMINDMOV, "
            "INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR) VALUES (1, 'A', '31.12.2026', 0, '0001', 1, 'Taxa de atendimento', "
            "'Percentual', 11);",
            "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, NUMINDMOV, "
            "INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR) VALUES (2, 'A', '31.12.2026', 0, '0001', 2, 'Obras entregues', "
            "'Unidade', 12);",
            // refusals on demand: a program's update while the session asks for it, a law numbered 99
            "CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada';",
            "GRANT USAGE ON EXCEPTION E_TESTE_RECUSA TO PUBLIC;",
            "SET TERM ^ ;\n"
            "CREATE TRIGGER T_RECUSA_PROGRAMA FOR TABPROGRAMA BEFORE UPDATE AS BEGIN "
            "IF (RDB$GET_CONTEXT('USER_SESSION', 'RECUSA') = '1') THEN EXCEPTION E_TESTE_RECUSA; END^\n"
            "CREATE TRIGGER T_RECUSA_LEGIS FOR LEGIS_MURAVE BEFORE INSERT AS BEGIN "
            "IF (NEW.NUMERO = '99') THEN EXCEPTION E_TESTE_RECUSA; END^\n"
            "SET TERM ; ^",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        // The presenter is put in place before the data module exists, so the dialogs of
        // everything built later are answered and recorded by `dialogos`.
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp. The program paths are cleared while `inst` is
        // still alive, because it is a member and is destroyed only after TearDown returns.
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Runs on the data module's own connection. ErroDoBancoMostradoSemGravar depends on this: a
    // USER_SESSION variable belongs to one connection, so setting it on another would leave the
    // trigger silent.
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // The marks of a table as "key:REENVIO/TIPOREENVIO" texts, by key.
    std::vector<std::string> Marcas(const std::string& tabela, const std::string& chave, bool comTipo = true) {
        // There is no partition filter, so a mark written into the wrong partition shows up in the
        // result. Table and key names are joined into the SQL as they are; pass literals only. Use
        // comTipo = false to leave TIPOREENVIO out of the query, as the indicator test does.
        db::Query q(&dm->Conexao);
        q.SetSQL("SELECT " + chave + ", REENVIO" + (comTipo ? ", TIPOREENVIO" : "") + " FROM " + tabela +
                 " WHERE REENVIO IS NOT NULL ORDER BY " + chave);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string t = q.FieldAt(0).AsString() + ":" + q.FieldAt(1).AsString();
            // A null type becomes an empty text but the slash stays: key 2 marked 'S' with type
            // 'I' gives "2:S/I", and without a type "2:S/".
            if (comTipo) t += "/" + (q.FieldAt(2).IsNull() ? std::string() : q.FieldAt(2).AsString());
            r.push_back(t);
        }
        return r;
    }
    std::unique_ptr<TFrmCadPlanej> Abre() {
        auto f = std::make_unique<TFrmCadPlanej>(*dm);
        f->show();
        // Lets the pending show and paint events run before the test touches the widgets.
        QApplication::processEvents();
        return f;
    }
    // Setting the index that is already current emits no change signal, so the handler is called
    // directly. Tests that choose the same type twice to read the list again rely on this call.
    static void Escolhe(TFrmCadPlanej& f, int tipo) {
        f.COMBOTIPO->setCurrentIndex(tipo);
        f.COMBOTIPOChange();
    }
    // A pick answered by choosing the row whose field holds `valor`.
    static std::function<int(QDialog&)> Escolha(const std::string& campo, const std::string& valor) {
        // Both texts are captured by copy because the function runs later, when the form opens its
        // pick dialog. The reference cast throws if the form opens another kind of dialog, which
        // fails the test.
        return [campo, valor](QDialog& d) {
            auto& p = dynamic_cast<TFrmPesquisaPlanejamento&>(d);
            auto& q = p.Consulta();
            // Records count from 1 and model rows from 0, so record 2 is selected as row 1. Null
            // is tested first because std::get throws when the value is not a string. With no
            // match the current row stays and the dialog is still accepted, so a wrong `valor`
            // picks whatever row was current.
            for (int r = 1; r <= q.RecordCount(); ++r)
                if (db::IsNull(q.ValueAt(r, campo)) ? false : std::get<std::string>(q.ValueAt(r, campo)) == valor)
                    p.Grade->setCurrentIndex(p.Grade->model()->index(r - 1, 0));
            return static_cast<int>(QDialog::Accepted);
        };
    }
    // The texts of all requests since the last Limpa, in the order they were shown. Titles and
    // captions are left out; read those through Ultimo.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& p : dialogos.Pedidos()) t.push_back(p.texto);
        return t;
    }

    // The declaration order matters: members are destroyed from the last to the first, so
    // `dialogos` outlives the `apresentador` built on it, and the installation goes last.
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
};

TEST_F(Reenvio, TextoDoPainelPelaQuantidade) {
    EXPECT_EQ(TdmCadPlanej::TextoStatus(0), "Nenhum Registro Selecionado pra Reenvio");
    EXPECT_EQ(TdmCadPlanej::TextoStatus(1), "1 Registro Selecionado para Reenvio");
    EXPECT_EQ(TdmCadPlanej::TextoStatus(2), "2 Registros Selecionados para Reenvio");
    auto f = Abre();
    EXPECT_EQ(f->StatusBar->text(), "");
    Escolhe(*f, kProgramas);
    EXPECT_EQ(f->StatusBar->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
    // Keys 1 and 2 are in the plan, 4 is outside it and 5 belongs to the other partition. Four
    // rows are marked, but the pane has to count two.
    Executa("UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = 'I' WHERE PK_TABPROGRAMA IN (1, 2, 4, 5)");
    Escolhe(*f, kProgramas);
    // the marked program outside the plan and the other partition's one are not listed
    EXPECT_EQ(f->StatusBar->text().toStdString(), "2 Registros Selecionados para Reenvio");
    // The count follows the chosen register: here it is the seeded indicator 12, the one whose
    // REENVIO is already 'S'.
    Escolhe(*f, kIndicadores);
    EXPECT_EQ(f->StatusBar->text().toStdString(), "1 Registro Selecionado para Reenvio");
}

TEST_F(Reenvio, SemTipoDeCadastroNadaEscrito) {
    auto f = Abre();
    // With the box ticked, adding would mark a whole register. The refusal therefore has to come
    // before the question, and the recorded texts show that no question was asked.
    f->CkAdiciona->setChecked(true);
    f->BtnAdicionar->click();
    f->BtnRemover->click();
    // The two buttons have their own texts, which differ only in capital letters, so the
    // comparison is exact on purpose.
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Selecione um Tipo de Cadastro antes de adicionar um registro!",
                                                  "Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"}));
    EXPECT_TRUE(Marcas("TABPROGRAMA", "PROGRAMA").empty());
}

TEST_F(Reenvio, MarcaOProgramaEscolhidoSoNaParticao) {
    auto f = Abre();
    Escolhe(*f, kProgramas);
    // Moves the status away from the first entry, so that the return to "INCLUSÃO" after the next
    // choice proves a reset and not just the initial state.
    f->cbTipo->setCurrentIndex(1);
    Escolhe(*f, kProgramas);  // every change of type goes back to "INCLUSÃO"
    EXPECT_EQ(f->cbTipo->currentText().toStdString(), "INCLUSÃO");
    // a cancelled pick writes nothing, and the list is read again
    f->executaModal = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    f->BtnAdicionar->click();
    EXPECT_TRUE(Marcas("TABPROGRAMA", "PK_TABPROGRAMA").empty());
    f->executaModal = Escolha("PROGRAMA", "O'10");
    f->BtnAdicionar->click();
    // O'10 is also the code of key 5 in partition 1. Only key 2 may be marked, and the apostrophe
    // must not break the statement. The "I" comes from the status "INCLUSÃO" shown in cbTipo.
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA"), (std::vector<std::string>{"2:S/I"}));
    EXPECT_EQ(f->StatusBar->text().toStdString(), "1 Registro Selecionado para Reenvio");
    // actions: the same rule
    Escolhe(*f, kAcoes);
    f->executaModal = Escolha("PROJATIV", "2001");
    f->BtnAdicionar->click();
    EXPECT_EQ(Marcas("TABPROJATIV", "PROJATIV"), (std::vector<std::string>{"2001:S/I"}));
}

TEST_F(Reenvio, AdicionarTodosPerguntaEMarcaSoOsDoPlanoNaParticao) {
    auto f = Abre();
    Escolhe(*f, kProgramas);
    f->CkAdiciona->setChecked(true);
    // Answers are scripted before the click, because the question is asked and answered inside it.
    dialogos.Responde(ui::ResultadoModal::Nao);
    f->BtnAdicionar->click();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Deseja adicionar todo o cadastro de Programas com o status INCLUSÃO?");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_TRUE(Marcas("TABPROGRAMA", "PK_TABPROGRAMA").empty());
    dialogos.Responde(ui::ResultadoModal::Sim);
    f->BtnAdicionar->click();
    // Key 4 is outside the plan and keys 5 and 6 are in the other partition, so three of the six
    // programs are marked.
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA"), (std::vector<std::string>{"1:S/I", "2:S/I", "3:S/I"}));
    EXPECT_EQ(f->StatusBar->text().toStdString(), "3 Registros Selecionados para Reenvio");
    // the indicators: only the plan's list
    Executa("INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, DB) VALUES (13, 0)");
    Escolhe(*f, kIndicadores);
    dialogos.Responde(ui::ResultadoModal::Sim);
    // The box is still ticked from the programs, so this click asks about the whole register
    // again. Indicator 13 has no row in PLA_PPA_LISTA_METAS_DADOS and stays unmarked; 12 was
    // marked before and remains so.
    f->BtnAdicionar->click();
    EXPECT_EQ(dialogos.Ultimo().texto, "Deseja adicionar todo o cadastro de Indicadores?");
    EXPECT_EQ(Marcas("PLA_PPAINDICADOR", "PK_PLA_PPAINDICADOR", false), (std::vector<std::string>{"11:S", "12:S"}));
}

TEST_F(Reenvio, RemoverPerguntaComAsTresOpcoes) {
    // Without a WHERE all six programs are marked, in both partitions and outside the plan, so
    // each later removal shows exactly how far it reaches.
    Executa("UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = 'A'");
    auto f = Abre();
    Escolhe(*f, kProgramas);
    ASSERT_EQ(f->StatusBar->text().toStdString(), "3 Registros Selecionados para Reenvio");
    dialogos.Responde(ui::ResultadoModal::Cancelar);
    f->BtnRemover->click();
    // A copy, so the expectations below keep describing this question whatever is asked
    // afterwards.
    const auto p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "Murave 2010");
    // The 56 trailing spaces are part of the text and are compared too.
    EXPECT_EQ(p.texto, "Selecione uma das opções..." + std::string(56, ' '));
    // The captions give the answers their meaning: Sim removes the selected row, Nao removes all
    // marks, Cancelar leaves everything. The scripted answers below follow this mapping.
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Sim)], "Remover &Seleção");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Nao)], "Remover &Todos");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Cancelar)], "&Cancelar");
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA").size(), 6u);
    // the selected row: "O'10" of this partition only
    f->Grade->setCurrentIndex(f->Grade->model()->index(2, 0));
    // The third row is O'10 because the list runs 0001, 0010, O'10, with digits before letters.
    // The assertion stops the test if the order changes, before the wrong row is removed.
    ASSERT_EQ(f->Dados().cdsQuery.FieldByName("PROGRAMA").AsString(), "O'10");
    dialogos.Responde(ui::ResultadoModal::Sim);
    f->BtnRemover->click();
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA"),
              (std::vector<std::string>{"1:S/A", "3:S/A", "4:S/A", "5:S/A", "6:S/A"}));
    // every mark of the partition, the program outside the plan included; the other partition keeps its own
    dialogos.Responde(ui::ResultadoModal::Nao);
    f->BtnRemover->click();
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA"), (std::vector<std::string>{"5:S/A", "6:S/A"}));
    EXPECT_EQ(f->StatusBar->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
    // on an empty list nothing is written
    Executa("UPDATE TABPROGRAMA SET REENVIO = 'S' WHERE PK_TABPROGRAMA = 4");
    dialogos.Responde(ui::ResultadoModal::Nao);
    f->BtnRemover->click();
    EXPECT_EQ(Marcas("TABPROGRAMA", "PK_TABPROGRAMA").size(), 3u);
}

TEST_F(Reenvio, PesquisasNaMemoriaEIndicadoresJaMarcadosDeFora) {
    TdmCadPlanej dados(*dm);
    TFrmPesMetas metas(*dm, dados);
    // The plan's list holds indicators 11 and 12. The second is already marked, so only 11 is
    // offered.
    ASSERT_EQ(metas.cdsmeta().RecordCount(), 1);
    EXPECT_EQ(metas.cdsmeta().FieldByName("PK").AsString(), "11");

    TFrmPesqPrograma p(*dm, dados);
    ASSERT_EQ(p.CdsProg().RecordCount(), 3);
    p.opcoes[1]->setChecked(true);  // "Descrição"
    p.EdtLoc->setText("obras");
    // The typed text is put in capitals and still finds "Obras e saneamento", so the comparison
    // ignores case.
    p.btnlocClick();
    EXPECT_EQ(p.EdtLoc->text().toStdString(), "OBRAS");
    ASSERT_EQ(p.CdsProg().RecordCount(), 1);
    EXPECT_EQ(p.Escolhido("PROGRAMA"), "O'10");
    p.opcoes[0]->setChecked(true);  // "Programa": contains
    p.EdtLoc->setText("01");
    p.btnlocClick();
    // "01" occurs in 0001 and 0010 but not in O'10, hence two rows. A blank text, as in the next
    // search, brings back all three.
    EXPECT_EQ(p.CdsProg().RecordCount(), 2);
    p.EdtLoc->setText("  ");
    p.btnlocClick();
    EXPECT_EQ(p.CdsProg().RecordCount(), 3);
    // a search text is never SQL: an apostrophe is just a character
    p.EdtLoc->setText("'");
    p.btnlocClick();
    EXPECT_EQ(p.CdsProg().RecordCount(), 1);
}

TEST_F(Reenvio, ErroDoBancoMostradoSemGravar) {
    // Switches on T_RECUSA_PROGRAMA, which raises its exception on any update of TABPROGRAMA while
    // RECUSA is '1' in this session.
    Executa("EXECUTE PROCEDURE SET_CONTEXTO('RECUSA', '1')");
    auto f = Abre();
    Escolhe(*f, kProgramas);
    f->executaModal = Escolha("PROGRAMA", "0001");
    f->BtnAdicionar->click();
    ASSERT_GE(dialogos.Quantidade(), 1u);
    // Only a part of the text is looked for, because the database puts its own wording around the
    // exception's message.
    EXPECT_NE(dialogos.Ultimo().texto.find("gravacao recusada"), std::string::npos) << dialogos.Ultimo().texto;
    EXPECT_TRUE(Marcas("TABPROGRAMA", "PK_TABPROGRAMA").empty());
}

TEST_F(Reenvio, MarcaALegislacaoEscolhidaECaptura) {
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(1, 0, '12', '2026', '03 - LEI', '2026-01-10', '2026-01-11', 'Plano plurianual')");
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(2, 1, '12', '2026', '03 - LEI', '2026-01-10', '2026-01-11', 'Outra entidade')");
    auto f = Abre();
    Escolhe(*f, kLegislacao);
    f->executaModal = [this](QDialog& d) {
        auto& l = dynamic_cast<TFrmCadLegis&>(d);
        // This function stands in for running the dialog modally, so the test calls FormShow
        // itself before looking at the rows. One record is expected, since law 2 belongs to
        // partition 1.
        l.FormShow();
        EXPECT_EQ(l.Dados().cdslegis.RecordCount(), 1);
        // a decree of the same number and year: a law is addressed by its number, year and type together
        Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
                "(3, 0, '12', '2026', '06 - DECRETO', '2026-01-10', '2026-01-11', 'Decreto')");
        return static_cast<int>(QDialog::Accepted);
    };
    f->BtnAdicionar->click();
    // The decree went in after the dialog had read its rows, so law 1 is still the chosen one. An
    // update by number and year alone would have marked key 3 as well.
    EXPECT_EQ(Marcas("LEGIS_MURAVE", "PK_LEGIS_MURAVE"), (std::vector<std::string>{"1:S/I"}));
    EXPECT_EQ(f->StatusBar->text().toStdString(), "1 Registro Selecionado para Reenvio");
    f->resize(760, 420);
    QApplication::processEvents();
    // QVOR_TELA_PNG overrides where the picture goes. The result of saving is not checked, so an
    // unwritable path does not fail the test.
    const char* destino = std::getenv("QVOR_TELA_PNG");
    f->grab().save(QString::fromUtf8(destino ? destino : "/tmp/tela_reenvio_planejamento.png"));
}

// The planning screen's two buttons open these windows modally and free them when they close.
TEST_F(Reenvio, BotoesDaTelaDoPlanejamentoAbremAsJanelas) {
    ContextoInicial c;
    c.dm = dm.get();
    Tfrminicial tela(std::move(c));
    tela.show();
    QApplication::processEvents();
    std::vector<std::string> abertas;
    auto fechaAoAbrir = [&abertas] {
        // The click below blocks in the modal window's own event loop, so the closing has to be
        // scheduled beforehand; the timer fires inside that loop. If no modal window is open, `w`
        // is null, nothing is recorded and the final comparison fails.
        QTimer::singleShot(50, [&abertas] {
            QWidget* w = QApplication::activeModalWidget();
            if (dynamic_cast<TFrmCadPlanej*>(w)) abertas.push_back("TFrmCadPlanej");
            if (dynamic_cast<TFrmVisualizaPlanejamento*>(w)) abertas.push_back("TFrmVisualizaPlanejamento");
            if (w) w->close();
        });
    };
    fechaAoAbrir();
    tela.BtnEnvioClick();
    fechaAoAbrir();
    tela.BtnVisualizarClick();
    EXPECT_EQ(abertas, (std::vector<std::string>{"TFrmCadPlanej", "TFrmVisualizaPlanejamento"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- the legislation register ----

class Legislacao : public Reenvio {
protected:
    // Opens the register on its own, without the re-send form, so its buttons and its result can
    // be checked directly.
    std::unique_ptr<TFrmCadLegis> AbreLegis() {
        auto f = std::make_unique<TFrmCadLegis>(*dm);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A new row typed column by column ("" leaves a column empty).
    static void Digita(TFrmCadLegis& f, std::initializer_list<const char*> valores) {
        // Columns go in the order type, number, year, publication, in force, description. A
        // shorter list leaves the remaining columns untouched, and nothing is saved here: the row
        // stays in insertion until the test saves it or leaves it. A blank such as " " is typed,
        // unlike "".
        f.Inserir();
        int c = 0;
        for (const char* v : valores) {
            if (*v) f.Digita(c, QString::fromUtf8(v));
            ++c;
        }
    }
    // One text for the whole table, both partitions included, such as "0|03 - LEI|8|2026;". An
    // empty table gives an empty text.
    std::string Linhas() {
        db::Query q(&dm->Conexao);
        q.SetSQL("SELECT DB, TIPO, NUMERO, ANO FROM LEGIS_MURAVE ORDER BY DB, ANO, NUMERO");
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next())
            r += q.FieldAt(0).AsString() + "|" + q.FieldAt(1).AsString() + "|" + q.FieldAt(2).AsString() + "|" +
                 q.FieldAt(3).AsString() + ";";
        return r;
    }
};

TEST_F(Legislacao, VerificacoesNaOrdem) {
    // An initializer_list only refers to its values. They live as long as `casos` because they are
    // written directly in its braces; assigning a list to a case later would leave it dangling.
    struct Caso {
        std::initializer_list<const char*> valores;  // type, number, year, publication, in force, description
        const char* mensagem;
    };
    // The first two cases lack both type and number, yet only the type is reported: checking stops
    // at the first failure. Blanks count as not filled in, so four spaces give the "deve ser
    // informado" message for the year, while "26" and "202" are filled in but rejected as invalid.
    const Caso casos[] = {
        {{"", "", "2026", "10/01/2026", "11/01/2026", "Lei"}, "Tipo da Legislação deve ser informado!!!"},
        {{" ", "", "2026", "10/01/2026", "11/01/2026", "Lei"}, "Tipo da Legislação deve ser informado!!!"},
        {{"03 - LEI", "", "2026", "10/01/2026", "11/01/2026", "Lei"}, "Número da Legislação deve ser informado!!!"},
        {{"03 - LEI", "  ", "2026", "10/01/2026", "11/01/2026", "Lei"}, "Número da Legislação deve ser informado!!!"},
        {{"03 - LEI", "5", "    ", "10/01/2026", "11/01/2026", "Lei"}, "Ano da Legislação deve ser informado!!!"},
        {{"03 - LEI", "5", "26", "10/01/2026", "11/01/2026", "Lei"}, "Ano da Legislação digitado inválido!!!"},
        {{"03 - LEI", "5", "202", "10/01/2026", "11/01/2026", "Lei"}, "Ano da Legislação digitado inválido!!!"},
        {{"03 - LEI", "5", "2026", "", "11/01/2026", "Lei"}, "Data de Publicação deve ser informado!!!"},
        {{"03 - LEI", "5", "2026", "10/01/2026", "", "Lei"}, "Data de Vigência deve ser informado!!!"},
        {{"03 - LEI", "5", "2026", "10/01/2026", "11/01/2026", " "}, "Descrição deve ser informado!!!"},
    };
    auto f = AbreLegis();
    for (const auto& c : casos) {
        // Requests accumulate, so without this each case would also see the messages of the
        // earlier ones.
        dialogos.Limpa();
        Digita(*f, c.valores);
        EXPECT_FALSE(f->Gravar());
        EXPECT_EQ(Textos(), (std::vector<std::string>{c.mensagem}));
        // A refused row stays in insertion so that the user can go on typing. The Cancel below
        // discards it, giving the next case a new row.
        EXPECT_EQ(f->Dados().cdslegis.State(), db::DatasetState::Insert);
        f->Dados().cdslegis.Cancel();
    }
    EXPECT_EQ(Linhas(), "");
}

TEST_F(Legislacao, GravaNaHoraNaParticaoEExcluiNaHora) {
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(901, 1, '7', '2025', '03 - LEI', '2025-01-10', '2025-01-11', 'Outra entidade')");
    auto f = AbreLegis();
    EXPECT_EQ(f->Dados().cdslegis.RecordCount(), 0);  // another partition's law is not shown
    Digita(*f, {"06 - DECRETO", "45", "2026", "10/02/2026", "11/02/2026", "Abre credito"});
    EXPECT_TRUE(f->Gravar());
    // Reports the text of any unexpected message instead of just a wrong count.
    for (const auto& t : Textos()) ADD_FAILURE() << t;
    EXPECT_EQ(f->Dados().ultimoErro, "");
    EXPECT_EQ(Linhas(), "0|06 - DECRETO|45|2026;1|03 - LEI|7|2025;");
    Digita(*f, {"03 - LEI", "12", "2026", "10/01/2026", "11/01/2026", "Plano"});
    f->Primeiro();  // leaving the row posts and saves it
    EXPECT_EQ(Linhas(), "0|03 - LEI|12|2026;0|06 - DECRETO|45|2026;1|03 - LEI|7|2025;");
    EXPECT_TRUE(dialogos.Pedidos().empty());
    // the deletion reaches the table at once
    f->Ultimo();
    // The newly typed law is last in the dataset, although Linhas lists it first by number. The
    // assertion makes sure the deletion hits law 12.
    ASSERT_EQ(f->Dados().cdslegis.FieldByName("NUMERO").AsString(), "12");
    f->Excluir();
    EXPECT_EQ(Linhas(), "0|06 - DECRETO|45|2026;1|03 - LEI|7|2025;");
}

// "Cancela&r" also posts the row being typed: it is saved before the window closes.
TEST_F(Legislacao, CancelarGravaALinhaDigitada) {
    auto f = AbreLegis();
    Digita(*f, {"06 - DECRETO", "3", "2026", "10/01/2026", "11/01/2026", "Decreto"});
    f->BtnCancel->click();
    EXPECT_FALSE(f->isVisible());
    // Rejected does not mean that nothing was written: the row below is in the table although the
    // dialog was cancelled.
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(Linhas(), "0|06 - DECRETO|3|2026;");
    for (const auto& m : Textos()) ADD_FAILURE() << m;
}

// The type column shows a stored type only when it is one of the two of the list, as the list shows it.
TEST_F(Legislacao, ColunaTipoMostraSoTiposDaLista) {
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(1, 0, '1', '2026', '03 - LEI', '2026-01-10', '2026-01-11', 'Lei')");
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(2, 0, '2', '2026', 'LEI', '2026-01-10', '2026-01-11', 'Antiga')");
    Executa("INSERT INTO LEGIS_MURAVE (PK_LEGIS_MURAVE, DB, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) VALUES "
            "(3, 0, '3', '2026', '06 - DECRETO', '2026-01-10', '2026-01-11', 'Decreto')");
    auto f = AbreLegis();
    auto* m = f->Grade->model();
    ASSERT_EQ(m->rowCount(), 3);
    std::vector<std::string> tipos, numeros;
    for (int r = 0; r < 3; ++r) {
        tipos.push_back(m->index(r, 0).data().toString().toStdString());
        numeros.push_back(m->index(r, 1).data().toString().toStdString());
    }
    // "LEI" is not one of the list's entries, so its cell is empty, but the row itself remains and
    // its number still appears.
    EXPECT_EQ(tipos, (std::vector<std::string>{"03 - LEI", "", "06 - DECRETO"}));
    EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "3"}));
    // the stored type is what the caller reads
    f->Dados().cdslegis.SetRecNo(2);
    EXPECT_EQ(f->Dados().ChaveAtual().tipo, "LEI");
}

TEST_F(Legislacao, GravacaoRecusadaEFecharComLinhaIncompleta) {
    auto f = AbreLegis();
    // Number 99 is what T_RECUSA_LEGIS refuses, so the row passes the form's own checks and fails
    // in the database.
    Digita(*f, {"03 - LEI", "99", "2026", "10/01/2026", "11/01/2026", "Recusada"});
    f->Gravar();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Erro ao Gravar!!!"}));
    EXPECT_EQ(Linhas(), "");
    // The refused row remains as a pending change. It has to be dropped with CancelUpdates, or it
    // would still be waiting when the next row is saved.
    EXPECT_TRUE(f->Dados().cdslegis.UpdatesPending());
    f->Dados().cdslegis.CancelUpdates();
    // closing while a new row is incomplete: its message, and the window stays open
    dialogos.Limpa();
    // Stops after the year, so the publication date is the first check to fail.
    Digita(*f, {"03 - LEI", "8", "2026"});
    f->BtnOk->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Data de Publicação deve ser informado!!!"}));
    // Carries on with the same row, columns 3 to 5, through the form's own Digita. The fixture's
    // helper would start another row.
    f->Digita(3, "01/03/2026");
    f->Digita(4, "02/03/2026");
    f->Digita(5, "Completa");
    f->resize(820, 360);
    QApplication::processEvents();
    const char* destino = std::getenv("QVOR_TELA_LEGIS_PNG");
    f->grab().save(QString::fromUtf8(destino ? destino : "/tmp/tela_legislacao.png"));
    // The same button that was refused above now saves the completed row and closes the window as
    // accepted.
    f->BtnOk->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Linhas(), "0|03 - LEI|8|2026;");
}

}  // namespace
