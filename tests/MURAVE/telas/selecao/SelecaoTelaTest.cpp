// The Fase 4 selection screen offscreen over the real selection module and engine, with the scripted
// dialog presenter: opening twice for one entity, marking by the status cell, title sorting, process
// completion, cell colours at a fixed clock, the menus' messages, the pre-check off the main thread, the
// information links, and a screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <thread>

#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/TDBGrid.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_selecao");

class SelecaoTela : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    std::unique_ptr<TDmMuraveFase4Selecao> dm;
    std::vector<std::string> abertos;

    void SetUp() override {
        TContextoSelecaoFase4 cs;
        cs.conexao = &con;
        cs.exercicio = "2026";
        cs.particao = 0;
        dm = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        for (int pk = 1; pk <= 3; ++pk) {
            const std::string k = std::to_string(pk), proc = "00012" + k + "/26";
            con.ExecuteImmediate("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, DATAE, CODTCE, COMP, VALOR, "
                                 "ANO) VALUES (" + k + ", 0, '" + proc + "', 1, '" + k + "', '2026-03-0" + k + "', 'T" + k +
                                 "', '3', " + std::to_string(300000 - pk) + ", 2026)");
            con.ExecuteImmediate("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, ANOMOD, CODTCE) VALUES (" +
                                 k + "0, 0, " + k + ", '" + proc + "', 2026, 'R" + k + "')");
            con.ExecuteImmediate("INSERT INTO CADLIC_PNCP (FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES (" + k +
                                 ", '1', 7, '12345678000195')");
        }
    }
    TContextoTelaSelecaoFase4 Contexto() {
        TContextoTelaSelecaoFase4 c;
        c.dm = dm.get();
        c.exercicio = "2026";
        c.enderecosInformacao = {"https://www.tce.example/comunicado-1", "ftp://tce.example/x", "http://www.tce.example/faq"};
        c.abreEndereco = [this](const std::string& e) { abertos.push_back(e); };
        return c;
    }
    // Shows the form as the generation screen does, then runs `f` inside its modal loop.
    static void Modal(TFrmMuraveFase4Selecao& f, const std::function<void()>& passo) {
        QTimer::singleShot(0, &f, [&] {
            passo();
            if (f.isVisible()) f.reject();
        });
        f.exec();
    }
    static std::string Texto(db::MemTable& t, int n, const char* campo) {
        const db::Value v = t.ValueAt(n, campo);
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    }
    static int Linha(db::MemTable& t, const std::string& proc) {
        for (int n = 1; n <= t.RecordCount(); ++n)
            if (Texto(t, n, "PROCLIC") == proc) return n - 1;
        return -1;
    }
};

TEST_F(SelecaoTela, ReabrirMostraAsMarcasComFiltrosNovos) {
    {
        TFrmMuraveFase4Selecao f(Contexto());
        f._entidade = "1";
        f._ambiente = 0;  // raised to 1
        Modal(f, [&] {
            EXPECT_EQ(dm->Ambiente(), 1);
            EXPECT_TRUE(f.MenusMontados());
            EXPECT_EQ(f.Paginas()->currentIndex(), 0);
            ASSERT_EQ(dm->mmtblEditais.RecordCount(), 3);
            const int status = f.ColunaDoCampo(0, "ENVIOU_TCE");
            // a click outside the status column does not toggle
            f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), status + 4);
            EXPECT_TRUE(dm->_Editais.Chaves.empty());
            f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), status);
            EXPECT_EQ(dm->_Editais.Chaves, std::vector<std::string>{"000122/26"});
            EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais (1)");
            EXPECT_EQ(f.Totalizador()->text().toStdString(), "Registros: 3  |  Marcados: 1");
            f.EditProcesso(0)->setText(QStringLiteral("999"));
        });
    }
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais (1)");
        EXPECT_EQ(f.EditProcesso(0)->displayText().toStdString(), "      /  ");  // the filters are fresh
        EXPECT_EQ(dm->mmtblEditais.RecordCount(), 3);
        EXPECT_EQ(Texto(dm->mmtblEditais, Linha(dm->mmtblEditais, "000122/26") + 1, "ENVIOU_TCE"), "S");
        // the mark removed: no count in the caption
        f.CliqueCelula(0, Linha(dm->mmtblEditais, "000122/26"), f.ColunaDoCampo(0, "ENVIOU_TCE"));
        EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Editais");
        // "&Confirmar" accepts
        f.BotaoConfirmar()->click();
    });
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dm->FOnSelecaoAlterada, nullptr);
}

TEST_F(SelecaoTela, OrdenacaoPeloTitulo) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        auto ordem = [&] {
            std::string r;
            for (dm->mmtblEditais.First(); !dm->mmtblEditais.Eof(); dm->mmtblEditais.Next())
                r += dm->mmtblEditais.FieldByName("PROCLIC").AsString().substr(5, 1);
            return r;
        };
        const int valor = f.ColunaDoCampo(0, "VALORCOT");
        ASSERT_GE(valor, 0);
        f.CliqueTitulo(0, valor);
        EXPECT_EQ(ordem(), "321");  // the values fall with the key
        f.CliqueTitulo(0, valor);
        EXPECT_EQ(ordem(), "123");
        f.CliqueTitulo(0, valor);
        EXPECT_EQ(dm->mmtblEditais.RecNo(), 1);  // the table moves to its first row
        EXPECT_EQ(ordem(), "321");
        // the status column does not sort
        const std::string antes = dm->mmtblEditais.IndexName();
        f.CliqueTitulo(0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        EXPECT_EQ(dm->mmtblEditais.IndexName(), antes);
    });
}

TEST(SelecaoTelaAuxiliares, CompletaProcessoEEnderecos) {
    struct Caso {
        const char* texto;
        const char* exercicio;
        const char* esperado;
    };
    const Caso casos[] = {{"123   /  ", "2026", "000123/26"}, {"12    /25", "2026", "000012/25"},
                          {"      /  ", "2026", "      /  "}, {"/", "2026", "/"},
                          {"000123/26", "2025", "000123/26"}, {"ab    /  ", "2026", "ab    /  "}};
    for (const Caso& c : casos) EXPECT_EQ(CompletaNumeroProcesso(c.texto, c.exercicio), c.esperado) << c.texto;
    for (const char* bom : {"https://www.tce.sp.gov.br/a", "http://tce.example/faq?x=1"}) EXPECT_TRUE(EnderecoPermitido(bom));
    for (const char* ruim : {"ftp://tce.example/x", "javascript:alert(1)", "file:///etc/passwd", "", "https://"})
        EXPECT_FALSE(EnderecoPermitido(ruim)) << ruim;
}

TEST_F(SelecaoTela, ProcessoCompletadoAoSairELinks) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        QLineEdit* e = f.EditProcesso(0);
        e->setText(QStringLiteral("123"));
        ASSERT_EQ(e->displayText().toStdString(), "123   /  ");
        f.SairProcesso(e);
        EXPECT_EQ(e->displayText().toStdString(), "000123/26");
        f.AbreInformacoes();
        EXPECT_EQ(abertos, (std::vector<std::string>{"https://www.tce.example/comunicado-1", "http://www.tce.example/faq"}));
        // "&Filtros" shows and hides the further filters
        EXPECT_FALSE(f.PainelFiltros(0)->isVisible());
        f.AlternaFiltros(0);
        EXPECT_TRUE(f.PainelFiltros(0)->isVisible());
        EXPECT_EQ(f.PainelFiltros(0)->height(), 220);
    });
}

TEST(SelecaoTelaAuxiliares, CoresDasCelulas) {
    db::MemTable t;
    t.AddField("DTPREVISAO_CALCULADA", db::FieldType::Date);
    t.AddField("AGUARDANDO", db::FieldType::String, 200);
    t.AddField("ENVIOU_TCE", db::FieldType::String, 1);
    t.AddField("STATUS_CONFORMIDADE", db::FieldType::String, 20);
    t.CreateDataSet();
    // Thursday 2026-03-05: two business days ahead is Monday the 9th, yesterday the 4th
    const os::RelogioFixo hoje(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}});
    struct Linha {
        int dia;
        const char* aguardando;
        const char* letra;
        const char* conformidade;
    };
    const Linha linhas[] = {{9, "", "s", "apto "}, {4, "Edital 000123/26: Gerado", "M", "INCONSISTENTE"}, {20, "", "N", ""}};
    for (const Linha& l : linhas) {
        t.Append();
        t.FieldByName("DTPREVISAO_CALCULADA").SetDate(db::EncodeDate(2026, 3, l.dia));
        t.FieldByName("AGUARDANDO").SetString(l.aguardando);
        t.FieldByName("ENVIOU_TCE").SetString(l.letra);
        t.FieldByName("STATUS_CONFORMIDADE").SetString(l.conformidade);
        t.Post();
    }
    struct Caso {
        int linha;
        const char* campo;
        bool selecionada;
        bool temFundo;
        unsigned fundo, texto;
        int imagem;
    };
    const Caso casos[] = {
        {1, "DTPREVISAO_CALCULADA", false, true, 0xFFE6A0, 0x804000, -1},
        {2, "DTPREVISAO_CALCULADA", false, true, 0xFFC8C8, 0xA00000, -1},
        {2, "DTPREVISAO_CALCULADA", true, false, 0, 0, -1},  // a selected row keeps its colours
        {3, "DTPREVISAO_CALCULADA", false, false, 0, 0, -1},
        {1, "STATUS_CONFORMIDADE", false, true, 0xD0F5D0, 0x006600, -1},
        {2, "STATUS_CONFORMIDADE", true, true, 0xFFD0D0, 0xB00000, -1},
        {2, "AGUARDANDO", false, true, 0xF0F0F0, 0, -1},
        {2, "AGUARDANDO", true, false, 0, 0, -1},
        {1, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, 4},
        {2, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, 14},
        {3, "ENVIOU_TCE", false, true, 0xFFFFFF, 0, -1},
    };
    for (const Caso& c : casos) {
        const TCoresCelula r = CoresCelulaFase4(t, c.linha, c.campo, c.selecionada, hoje);
        const std::string rotulo = std::string(c.campo) + " " + std::to_string(c.linha);
        EXPECT_EQ(r.temFundo, c.temFundo) << rotulo;
        if (c.temFundo) {
            EXPECT_EQ(r.fundo, c.fundo) << rotulo;
        }
        if (c.texto) {
            EXPECT_EQ(r.texto, c.texto) << rotulo;
        }
        EXPECT_EQ(r.imagem, c.imagem) << rotulo;
    }
    EXPECT_TRUE(CoresCelulaFase4(t, 1, "STATUS_CONFORMIDADE", false, hoje).negrito);
    EXPECT_TRUE(CoresCelulaFase4(t, 2, "AGUARDANDO", false, hoje).italico);
}

TEST_F(SelecaoTela, MarcarComoEnviadaPeloMenu) {
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES "
                         "(1, 0, 1, 1, 1)");
    con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                         "STATUS, DTSTATUS) VALUES (7, 0, 1, 'Edital', '000121/26', 'Gerado', '2026-03-01 10:00:00')");
    auto status = [&] {
        db::Query q(con);
        q.SetSQL("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 7");
        q.Open();
        return q.FieldByName("STATUS").AsString();
    };
    bool podeGravar = false;
    dm->Programa.podeOuAvisa = [](const std::string&, const std::string&) { return true; };
    dm->Programa.pode = [&](const std::string&) { return podeGravar; };
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    Modal(f, [&] {
        dm->_FiltrosEdital._cbbStatus->SelecionaTexto("Todos");
        f.Pesquisar(0);
        dm->mmtblEditais.SetRecNo(Linha(dm->mmtblEditais, "000121/26") + 1);
        // the declaration refused by the write: shown under its heading, nothing changed
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        f.MarcarComoEnviada(0);
        ASSERT_EQ(dialogos.Quantidade(), 2u);
        const auto pedidos = dialogos.Pedidos();
        EXPECT_NE(pedidos[0].texto.find("Estou ciente de que a responsabilidade pelo conteúdo enviado ao Tribunal é minha"),
                  std::string::npos);
        EXPECT_NE(pedidos[0].texto.find("Marcar este documento como enviado?"), std::string::npos);
        EXPECT_NE(pedidos[1].texto.find("Não foi possível marcar o documento como enviado."), std::string::npos);
        EXPECT_NE(pedidos[1].texto.find("Seu usuário não tem permissão para marcar documentos como enviados manualmente."),
                  std::string::npos);
        EXPECT_EQ(status(), "Gerado");
        // allowed: the document becomes "Manual" and the list is searched again
        podeGravar = true;
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        f.MarcarComoEnviada(0);
        EXPECT_EQ(status(), "Manual");
        EXPECT_NE(dialogos.Ultimo().texto.find(
                      "O documento foi marcado como enviado (armazenado manualmente) e a lista foi atualizada."),
                  std::string::npos);
        EXPECT_EQ(Texto(dm->mmtblEditais, Linha(dm->mmtblEditais, "000121/26") + 1, "ENVIOU_TCE"), "M");
    });
}

TEST_F(SelecaoTela, MenusEVerificacaoSemMarcas) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    f.resize(1080, 577);
    Modal(f, [&] {
        QMenu* m = f.MenuGrade(0);
        ASSERT_NE(m, nullptr);
        ASSERT_GE(m->actions().size(), 3);
        EXPECT_EQ(m->actions()[0]->text().toStdString(), "Lotes gerados deste registro");
        EXPECT_EQ(m->actions()[1]->text().toStdString(), "Visualizar JSON gerado");
        EXPECT_EQ(m->actions()[2]->text().toStdString(), "Marcar como enviada");
        dialogos.Limpa();
        f.VisualizarJson(0);
        EXPECT_EQ(dialogos.Ultimo().texto, "Nenhum JSON foi gerado para este registro neste ambiente.");
        EXPECT_EQ(dialogos.Ultimo().titulo, "JSON gerado");
        // a marked row cannot be declared as sent
        dm->mmtblEditais.First();
        f.CliqueCelula(0, 0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        dialogos.Limpa();
        f.MarcarComoEnviada(0);
        EXPECT_NE(dialogos.Ultimo().texto.find(
                      "Este registro está marcado para geração. Desmarque-o na lista e tente de novo."),
                  std::string::npos);
        f.CliqueCelula(0, 0, f.ColunaDoCampo(0, "ENVIOU_TCE"));
        // the screenshot of the first tab
        f.Grade(0)->setCurrentIndex(f.Grade(0)->model()->index(1, 2));
        EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/selecao_fase4.png")));
        // the pre-check with nothing marked: only the message, no dialog; the screen waits meanwhile
        dialogos.Limpa();
        f.VerificarConformidade();
        EXPECT_FALSE(f.BotaoVerificar()->isEnabled());
        f.close();
        EXPECT_TRUE(f.isVisible());  // closing is refused during the check
        for (int i = 0; i < 300 && dm->VerificandoConformidade(); ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        QApplication::processEvents();
        EXPECT_FALSE(dm->VerificandoConformidade());
        EXPECT_TRUE(f.BotaoVerificar()->isEnabled());
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_NE(dialogos.Ultimo().texto.find("Marque ao menos um documento nas abas antes de verificar."),
                  std::string::npos);
    });
}

// The grid menu's own query copy: before a tab was searched it says so and copies nothing; after the
// search it copies the tab's last statement with its filter values written in. The menu's record items
// follow the tab's current row.
TEST_F(SelecaoTela, CopiarConsultaEItensDoMenuDaGrade) {
    TFrmMuraveFase4Selecao f(Contexto());
    f._entidade = "1";
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    f.CopiarConsulta(0);
    EXPECT_EQ(dialogos.Ultimo().texto, "Esta aba ainda não foi pesquisada.");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Copiar consulta");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "antes");
    Modal(f, [&] {
        dm->_FiltrosEdital._cbbStatus->SelecionaTexto("Todos");
        f.Pesquisar(0);
        const std::string sql = dm->UltimaConsulta(&dm->mmtblEditais);
        ASSERT_FALSE(sql.empty());
        EXPECT_NE(sql.find("CL.EMPRESA = 1"), std::string::npos);  // the entity written in, not a parameter
        dialogos.Limpa();
        f.CopiarConsulta(0);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), sql);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        const auto& aviso = dialogos.Ultimo();
        EXPECT_NE((aviso.titulo + " " + aviso.texto).find("Copiar consulta"), std::string::npos);
        EXPECT_NE(aviso.texto.find("A consulta desta aba foi copiada para a área de transferência, com os filtros "
                                   "aplicados."),
                  std::string::npos);
        // the record items: enabled over a row, disabled over an empty tab
        for (const auto& [aba, comLinha] : {std::pair{0, true}, std::pair{4, false}}) {
            QMenu* m = f.MenuGrade(aba);
            ASSERT_NE(m, nullptr);
            emit m->aboutToShow();
            for (int i = 0; i < 3; ++i) EXPECT_EQ(m->actions()[i]->isEnabled(), comLinha) << aba << " " << i;
        }
    });
}

}  // namespace
