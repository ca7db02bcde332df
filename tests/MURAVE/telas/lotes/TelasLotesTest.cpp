// The batch screens offscreen on the embedded engine: the batch list (grids, colours, action menu,
// delete, opening a batch), the maintenance window (kind tabs, JSON viewer, popup, one-document send and
// query, the message cell and the manual mark) and the batch search window, with the scripted dialog
// presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_lotes");

const QColor kVermelho(0xDC, 0x35, 0x45), kAmbar(0xFF, 0xC1, 0x07), kVerde(0x19, 0x87, 0x54);

class TelasLotes : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    std::vector<std::int64_t> abertos;
    int logins = 0;
    bool loginOk = true;
    std::vector<std::int64_t> enviados;
    std::vector<std::string> consultados;
    struct Informacao {
        std::string mensagem;
        std::int64_t doc;
        bool manual;
    };
    std::vector<Informacao> informacoes;

    void SetUp() override {
        con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES "
                             "(901, 0, 7, 'Prefeitura de Teste', '12.345.678/0001-95')");
    }
    void Lote(int pk, int codigo, const std::string& dtlan) {
        con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA, "
                             "EMPRESA_NOME, EMPRESA_CNPJ, NOME, CPF, DTLAN) VALUES (" + std::to_string(pk) + ", 0, " +
                             std::to_string(codigo) + ", 2, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 'MARIA', "
                             "'12345678901', '" + dtlan + "')");
    }
    void Doc(int pk, int lote, const std::string& tipo, const std::string& chave, const std::string& status,
             const std::string& json = "{}", const std::string& mensagem = "", const std::string& protocolo = "") {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, CODIGO, "
                 "PROCLIC, COD_DOC, STATUS, JSON, MENSAGEM, PROTOCOLO, DTSTATUS) VALUES (:PK, 0, :L, :T, :PK, :C, :C, :S, "
                 ":J, :M, :P, '2026-03-02 10:00:00')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("L").SetInteger(lote);
        q.ParamByName("T").SetString(tipo);
        q.ParamByName("C").SetString(chave);
        q.ParamByName("S").SetString(status);
        q.ParamByName("J").SetBytes(json);
        if (mensagem.empty()) q.ParamByName("M").SetNull(); else q.ParamByName("M").SetString(mensagem);
        if (protocolo.empty()) q.ParamByName("P").SetNull(); else q.ParamByName("P").SetString(protocolo);
        q.ExecSQL();
    }
    std::unique_ptr<TDmMuraveFase4> Modulo() {
        TContextoLotesFase4 c;
        c.conexao = &con;
        c.particao = 0;
        c.podeOuAvisa = [](const std::string&, const std::string&) { return true; };
        c.podeEnviar = [] { return true; };
        c.enviaDocumentos = [this](const std::vector<int64_t>& k, const std::string&, const std::string&) {
            enviados.insert(enviados.end(), k.begin(), k.end());
        };
        c.consultaProtocolos = [this](const std::vector<std::string>& p, const std::string&, const std::string&) {
            consultados.insert(consultados.end(), p.begin(), p.end());
        };
        return std::make_unique<TDmMuraveFase4>(std::move(c));
    }
    TJanelasLotesFase4 Janelas() {
        TJanelasLotesFase4 j;
        j.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            if (!loginOk) return std::nullopt;
            return TLoginEnvio{"contador@municipio.example", "senha"};
        };
        j.abreManutencao = [this](std::int64_t lote) { abertos.push_back(lote); };
        return j;
    }
    TServicosDocumentoLote Servicos() {
        TServicosDocumentoLote s;
        s.podeEnviar = [] { return true; };
        s.enviaDocumento = [this](std::int64_t d, const std::string&, const std::string&) { enviados.push_back(d); };
        s.consultaProtocolo = [this](const std::string& p, const std::string&, const std::string&) {
            consultados.push_back(p);
        };
        s.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            if (!loginOk) return std::nullopt;
            return TLoginEnvio{"contador@municipio.example", "senha"};
        };
        s.abreInformacoes = [this](QWidget*, const std::string& m, std::int64_t d, bool manual,
                                   std::function<void(std::int64_t)>) { informacoes.push_back({m, d, manual}); };
        return s;
    }
    // The model index of a field's column in a grid, at a row.
    static QModelIndex Indice(shell::relatorios::TDBGrid* g, int linha, const std::string& campo) {
        int n = -1;
        for (const auto& c : g->Colunas())
            if (c.visivel && (++n, c.campo == campo)) return g->model()->index(linha, n);
        return {};
    }
    static int LinhaDoCampo(shell::relatorios::TDBGrid* g, const std::string& campo, const std::string& valor) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (Indice(g, r, campo).data().toString().toStdString() == valor) return r;
        return -1;
    }
    static void Seleciona(shell::relatorios::TDBGrid* g, int linha) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, 0));
    }
};

}  // namespace

TEST_F(TelasLotes, ListaDeLotes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Lote(2, 2, "2026-03-02 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Invalido");
    Doc(11, 1, "Licitacao", "000123/26", "Recebido", "{}", "", "P-11");
    Doc(12, 1, "Ata", "000123/26", "Manual");
    Doc(20, 2, "Edital", "000124/26", "Gerado");
    Doc(21, 2, "Licitacao", "000124/26", "Rejeitado");
    auto dm = Modulo();
    TFrmMuraveFase4 f(DefinicaoTelaLotesFase4(), ModuloListaLotesFase4(*dm, Janelas()));
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Prestação de contas");
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    EXPECT_EQ(f.Paginas()->tabText(1).toStdString(), "Por Licitação");
    ASSERT_EQ(f.DBGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(f.dbgrdLicMestre()->model()->rowCount(), 2);
    EXPECT_EQ(f.cbbEntidade()->count(), 1);
    EXPECT_EQ(f.cbbEntidade()->currentIndex(), -1);
    EXPECT_EQ(f.cbbAmbiente()->currentText().toStdString(), "Todos");
    EXPECT_EQ(f.dtedtGeracao()->text().toStdString(), "00/00/0000");
    // colours of the batch grid by column, of the by-process grids by value
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "INVALIDO")), kVermelho);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "RECEBIDO")), kAmbar);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "ARMAZENADO")), kVerde);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "GERADO")), QColor(Qt::black));
    const int p123 = LinhaDoCampo(f.dbgrdLicMestre(), "PROCESSO", "000123/26");
    ASSERT_GE(p123, 0);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "EDITAL")), kVermelho);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "LICITACAO")), kAmbar);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "ATAS")), QColor(Qt::black));
    EXPECT_EQ(Indice(f.dbgrdLicMestre(), p123, "ATAS").data().toString().toStdString(), "1 (1 armazenado(s))");

    // the action menu on the first batch: it holds the received document, the other the generated one
    Seleciona(f.DBGrid1(), 0);
    f.pmAtualizarPopup();
    EXPECT_TRUE(f.AcaoAtualizarSelecionado()->isEnabled());
    EXPECT_TRUE(f.AcaoAtualizarTodos()->isEnabled());
    EXPECT_FALSE(f.AcaoEnviarSelecionado()->isEnabled());
    EXPECT_TRUE(f.AcaoEnviarTodos()->isEnabled());
    f.Selecionado1Click();
    EXPECT_EQ(consultados, (std::vector<std::string>{"P-11"}));
    Seleciona(f.DBGrid1(), 1);
    f.pmAtualizarPopup();
    EXPECT_TRUE(f.AcaoEnviarSelecionado()->isEnabled());
    EXPECT_FALSE(f.AcaoAtualizarSelecionado()->isEnabled());
    f.EnviarSelecionado1Click();
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{20}));

    // the batch with a received document is not deleted; "Visualizar" opens the current batch
    Seleciona(f.DBGrid1(), 0);
    f.RzBitBtnExcluirClick();
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não é possivel excluir lotes com documentos já recebidos");
    f.RzBitBtnAlterarClick();
    EXPECT_EQ(abertos, (std::vector<std::int64_t>{1}));
    // on "Por Licitação" the document row's batch
    f.Paginas()->setCurrentIndex(1);
    const int p124 = LinhaDoCampo(f.dbgrdLicMestre(), "PROCESSO", "000124/26");
    ASSERT_GE(p124, 0);
    Seleciona(f.dbgrdLicMestre(), p124);
    EXPECT_EQ(f.dbgrdLicDetalhe()->model()->rowCount(), 2);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicDetalhe(), 0, "STATUS")), QColor(Qt::black));
    f.RzBitBtnAlterarClick();
    EXPECT_EQ(abertos, (std::vector<std::int64_t>{1, 2}));

    // a batch number that is not a number: the search stops with the message, the list stays
    f.edtCodigo()->setText("x");
    dialogos.Limpa();
    f.btnPesquisarClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("'x'"), std::string::npos);
    f.btnLimparFiltrosClick();
    EXPECT_TRUE(f.edtCodigo()->text().isEmpty());

    f.Paginas()->setCurrentIndex(0);
    f.resize(1200, 600);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase4.png")));
    f.Paginas()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase4_licitacao.png")));
}

TEST_F(TelasLotes, ManutencaoDeUmLoteSoDeAjustes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Ajuste", "12", "Rejeitado", "{\"numero\":12,\"itens\":[1,2]}", "Documento Já Foi Informado Anteriormente",
        "P-10");
    Doc(11, 1, "Ajuste", "13", "Invalido", "não é json", "Ja foi informado anteriormente");
    Doc(12, 1, "Ajuste", "14", "Gerado");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, Servicos());
    EXPECT_THROW(f.CarregarLote(99), std::runtime_error);
    f.CarregarLote(1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Manutenção");
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    EXPECT_EQ(f.Campo("CODIGO")->text().toStdString(), "1");
    EXPECT_EQ(f.Campo("EMPRESA_NOME")->text().toStdString(), "Prefeitura de Teste");
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(f.AbaVisivel(t), t == 3) << t;
    auto* g = f.Grades()[3];
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Código de Ajuste");
    EXPECT_EQ(f.Grades()[0]->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Código Documento");
    ASSERT_EQ(g->model()->rowCount(), 3);
    const int rej = LinhaDoCampo(g, "STATUS", "Rejeitado"), inv = LinhaDoCampo(g, "STATUS", "Invalido"),
              ger = LinhaDoCampo(g, "STATUS", "Gerado");
    EXPECT_EQ(f.Pintor(3)->Texto(Indice(g, rej, "AMBIENTE")), "2 - Produção");
    EXPECT_EQ(f.Pintor(3)->Cor(Indice(g, rej, "STATUS")), kVermelho);
    EXPECT_FALSE(f.Pintor(3)->MostraImagem(Indice(g, ger, "MENSAGEM")));
    EXPECT_TRUE(f.Pintor(3)->MostraImagem(Indice(g, rej, "MENSAGEM")));

    // the viewers start hidden; the JSON of the row shows indented, text that is not JSON shows nothing
    f.Paginas()->setCurrentIndex(4);
    EXPECT_FALSE(f.Visor(3)->isVisible());
    Seleciona(g, rej);
    f.BotaoJson(3)->click();
    EXPECT_TRUE(f.Visor(3)->isVisible());
    EXPECT_EQ(f.Visor(3)->toPlainText().toStdString(), TextoJsonVisor("{\"numero\":12,\"itens\":[1,2]}"));
    EXPECT_NE(f.Visor(3)->toPlainText().toStdString().find("\n  \"numero\": 12"), std::string::npos)
        << f.Visor(3)->toPlainText().toStdString();
    Seleciona(g, inv);
    EXPECT_TRUE(f.Visor(3)->toPlainText().isEmpty());

    // the popup by the focused row; a rejected row cannot be sent again, a generated one without protocol can
    struct Caso {
        int linha;
        bool enviar, atualizar;
    };
    for (const Caso& c : {Caso{rej, false, true}, Caso{inv, false, false}, Caso{ger, true, false}}) {
        Seleciona(g, c.linha);
        f.pmDocumentosPopup();
        EXPECT_EQ(f.AcaoEnviarDocumento()->isEnabled(), c.enviar) << c.linha;
        EXPECT_EQ(f.AcaoAtualizarStatus()->isEnabled(), c.atualizar) << c.linha;
    }
    Seleciona(g, ger);
    f.ConsultarProtocolo1Click();  // a generated row: nothing even after the login
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(consultados.empty());
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{12}));
    Seleciona(g, rej);
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados.size(), 1u);
    f.ConsultarProtocolo1Click();
    EXPECT_EQ(consultados, (std::vector<std::string>{"P-10"}));
    loginOk = false;  // a cancelled login ends the action
    f.ConsultarProtocolo1Click();
    EXPECT_EQ(consultados.size(), 1u);

    // the message cell: the manual mark only for the rejected row; an empty message ignores the click
    f.dbgrdCellClick(g, Indice(g, ger, "MENSAGEM"));
    EXPECT_TRUE(informacoes.empty());
    f.dbgrdCellClick(g, Indice(g, inv, "MENSAGEM"));
    f.dbgrdCellClick(g, Indice(g, rej, "MENSAGEM"));
    ASSERT_EQ(informacoes.size(), 2u);
    EXPECT_FALSE(informacoes[0].manual);
    EXPECT_TRUE(informacoes[1].manual);
    EXPECT_EQ(informacoes[1].doc, 10);
    EXPECT_EQ(informacoes[1].mensagem, "Documento Já Foi Informado Anteriormente");
    f.dbgrdCellClick(g, Indice(g, rej, "STATUS"));  // another column: nothing
    EXPECT_EQ(informacoes.size(), 2u);
}

TEST_F(TelasLotes, MarcaManualPeloDialogoDeInformacoes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Rejeitado", "{}", "[b]Erro:[/b] já foi informado anteriormente", "P-10");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    auto s = Servicos();
    s.abreInformacoes = ServicosDocumentoFase4((inst.Root() / "MURAVE.INI").string()).abreInformacoes;
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, s);
    f.CarregarLote(1);
    auto* g = f.Grades()[0];
    dialogos.Responde(ui::ResultadoModal::Sim);
    bool visivel = false;
    std::string texto;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmMuraveFase4Informacoes*>(QApplication::activeModalWidget());
        if (!d) return;
        visivel = d->BotaoManual()->isVisibleTo(d);
        texto = d->Texto()->toPlainText().toStdString();
        d->BotaoManual()->click();
        d->accept();
    });
    f.dbgrdCellClick(g, Indice(g, 0, "MENSAGEM"));
    EXPECT_TRUE(visivel);
    // the BBCode as rich text, no mark-up left
    EXPECT_NE(texto.find("já foi informado anteriormente"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("[b]"), std::string::npos) << texto;
    db::Query q(con);
    q.SetSQL("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
    q.Open();
    EXPECT_EQ(q.FieldByName("STATUS").AsString(), "Manual");
    EXPECT_EQ(Indice(g, 0, "STATUS").data().toString().toStdString(), "Manual");
}

TEST(MarcaManual, TextoEStatus) {
    struct Caso {
        const char* mensagem;
        const char* status;
        bool oferece;
    };
    for (const Caso& c : {Caso{"Documento já foi informado anteriormente.", "Rejeitado", true},
                          Caso{"JÁ FOI INFORMADO ANTERIORMENTE", "Rejeitado", true},
                          Caso{"ja foi informado anteriormente", "Rejeitado", true},
                          Caso{"ja foi informado anteriormente", "Invalido", false},
                          Caso{"ja foi informado anteriormente", "rejeitado", false},
                          Caso{"já foi informado", "Rejeitado", false}})
        EXPECT_EQ(OfereceMarcaManual(c.mensagem, c.status, "ja foi informado anteriormente", "Rejeitado"), c.oferece)
            << c.mensagem << " / " << c.status;
}

TEST_F(TelasLotes, BuscaDeLotesDeUmRegistro) {
    Lote(1, 5, "2026-03-01 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Gerado");
    Doc(11, 1, "Edital", "000123/26", "Rejeitado", "{}", "ja foi informado anteriormente", "P-11");
    db::MemTable t("mmtblBuscaLotes");
    {
        db::Query q(con);
        q.SetSQL("SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.CODIGO, D.COD_AJUSTE, D.PROTOCOLO, D.DTENVIO, D.STATUS, D.DTSTATUS, "
                 "D.MENSAGEM, E.AMBIENTE, E.CODIGO AS CODIGO_LOTE FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E "
                 "ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
        q.Open();
        t.CopyFrom(q);
    }
    auto s = Servicos();
    // the send changes the document as the service would, then the notice
    s.enviaDocumento = [this](std::int64_t d, const std::string&, const std::string&) {
        enviados.push_back(d);
        con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido', PROTOCOLO = 'P-10' "
                             "WHERE PK_ZMV_FASE4_LOTE_DOC = " + std::to_string(d));
        NotificaLotesAlterados(FaseEnvio::Fase4);
    };
    TFrmMuraveFase4BuscaLote f(DefinicaoBuscaLoteFase4(), t, con, DefinicaoLotesFase4(), 0, s);
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Busca de Lotes");
    auto* g = f.Grades()[0];
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Lote de Envio");
    EXPECT_EQ(Indice(g, 0, "CODIGO_LOTE").data().toString().toStdString(), "5");
    // no focus on the grid: the popup enables nothing
    f.pmDocumentosPopup();
    EXPECT_FALSE(f.AcaoEnviarDocumento()->isEnabled());
    Seleciona(g, 0);
    f.pmDocumentosPopup();
    EXPECT_TRUE(f.AcaoEnviarDocumento()->isEnabled());
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{10}));
    EXPECT_EQ(Indice(g, 0, "STATUS").data().toString().toStdString(), "Recebido");
    EXPECT_EQ(f.Pintor(0)->Cor(Indice(g, 0, "STATUS")), kAmbar);
    // the search window offers no manual mark
    f.dbgrdCellClick(g, Indice(g, 1, "MENSAGEM"));
    ASSERT_EQ(informacoes.size(), 1u);
    EXPECT_FALSE(informacoes[0].manual);
}
