// The hooks bound to widgets: a run on its own thread fills the memo, the label, the picture and the page
// of the findings on the main thread, which stays free (it processes events while the run goes on).
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QThread>

#include "FixtureRegras.h"
#include "app/AplicacaoTeste.h"
#include "monthly/balancete/regras/AdaptadorQtRegras.h"
#include "monthly/balancete/regras/CatalogoRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

TEST_F(RegrasTeste, QtHooksShowTheRunOnTheMainThread) {
    testes::App();
    Prepara();
    QTabWidget paginas;
    auto* memo = new QPlainTextEdit;
    paginas.addTab(new QWidget, "Balancete");
    paginas.addTab(memo, "Inconsistências");
    QLabel rotulo, imagem;
    std::vector<QPixmap> figuras;
    for (Qt::GlobalColor c : {Qt::black, Qt::green, Qt::red}) {
        QPixmap p(8, 8);
        p.fill(c);
        figuras.push_back(p);
    }
    regras->ganchos = GanchosQt(memo, &rotulo, &imagem, figuras, &paginas);
    bool naPrincipal = true;
    auto* principal = QCoreApplication::instance()->thread();
    auto acrescenta = regras->ganchos.acrescentaMemo;
    regras->ganchos.acrescentaMemo = [&, acrescenta](const std::string& s) {
        naPrincipal = naPrincipal && QThread::currentThread() == principal;
        acrescenta(s);
    };
    regras->corpo = [](TContextoRegras& ctx) {
        std::vector<TPassoRegra> nenhum;
        ExecutaCorpoRegras(ctx, nenhum);
    };
    ASSERT_TRUE(regras->INCONSISTENCIAS(Pedido(3), Totais("10.00", "0", "0", "0")));
    while (regras->EmExecucao()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    regras->Aguarda();

    EXPECT_TRUE(naPrincipal);
    EXPECT_EQ(memo->toPlainText().toStdString(), "SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:10,00");
    EXPECT_EQ(rotulo.text().toStdString(), "Foram encontradas inconsistências");
    EXPECT_NE(rotulo.styleSheet().indexOf("rgb(231, 75, 59)"), -1);
    EXPECT_EQ(imagem.pixmap().cacheKey(), figuras[2].cacheKey());
    EXPECT_EQ(paginas.currentIndex(), 1);
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{kMensagemAchados}));
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
