// The layout manager window: forwards its buttons to TGerenciadorLayouts and shows the list and a
// preview of the selected variant's first page.
#include "shell/relatorios/UGerenciadorLayouts.h"

#include "platform/report/RenderizaRelatorio.h"
#include "shell/forms/InterceptTForm.h"
#include "shell/forms/UFundo.h"
#include "shell/messages/Mensagens.h"

#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QImage>
#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qvor::shell::relatorios {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

class TFRelatorio : public TForm {
public:
    TFRelatorio(TGerenciadorLayouts& g, QWidget* pai)
        : TForm(g.Grade() ? "TFRelatorioDBGrid" : "TFRelatorio", pai), g_(g) {
        bool grade = g.Grade();
        // The grids' manager has the system menu and the maximize button.
        if (grade) setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
        setWindowTitle(grade ? "Gerênciador de Relatórios" : "QVOR 8.0");
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(grade ? " Gerênciador de Relatórios" : "   GERENCIADOR DE RELATÓRIOS", this));
        auto* barra = new QHBoxLayout;
        auto botao = [&](const char* texto, auto acao) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            barra->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, acao] {
                Executa(acao);
            });
            return b;
        };
        botao(grade ? "&Inserir" : "Incluir", &TGerenciadorLayouts::Incluir);
        botao(grade ? "&Alterar" : "Alterar", &TGerenciadorLayouts::Alterar);
        botao(grade ? "&Excluir" : "Excluir", &TGerenciadorLayouts::Excluir);
        auto* opcoes = new QPushButton(grade ? "&Opções" : "Opções", this);
        barra->addWidget(opcoes);
        auto* menu = new QMenu(this);
        auto item = [&](const char* texto, void (TGerenciadorLayouts::*acao)()) {
            connect(menu->addAction(QString::fromUtf8(texto)), &QAction::triggered, this, [this, acao] { Executa(acao); });
        };
        item("Renomear", &TGerenciadorLayouts::Renomear);
        menu->addSeparator();
        item("Copiar", &TGerenciadorLayouts::Copiar);
        menu->addSeparator();
        item("Salvar em Arquivo", &TGerenciadorLayouts::SalvarEmArquivo);
        item("Carregar de Arquivo", &TGerenciadorLayouts::CarregarDeArquivo);
        connect(opcoes, &QPushButton::clicked, this,
                [opcoes, menu] { menu->popup(opcoes->mapToGlobal(QPoint(0, opcoes->height()))); });
        barra->addStretch();
        botao(grade ? "&Padrão" : "Padrão", &TGerenciadorLayouts::Padrao);
        botao(grade ? "Ori&ginal" : "Original", &TGerenciadorLayouts::Original);
        l->addLayout(barra);
        l->addWidget(new QLabel(grade ? " Selecione o Relatório Abaixo" : "Selecione o Relatório Abaixo", this));
        lista_ = new QTreeWidget(this);
        lista_->setObjectName("lvRelatorios");
        lista_->setRootIsDecorated(false);
        lista_->setHeaderLabels({"Nome do Relatório", "Data/Hora", "Padrão"});
        lista_->setColumnWidth(0, 420);
        lista_->setColumnWidth(1, 140);
        l->addWidget(lista_);
        connect(lista_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
            int i = lista_->indexOfTopLevelItem(it);
            if (!g_.Seleciona(i)) return;
            if (g_.PreviaAtiva()) MostraPrevia();
            else previa_->clear();
        });
        connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { Executa(&TGerenciadorLayouts::Alterar); });
        previa_ = new QLabel(this);
        previa_->setObjectName("previa");
        previa_->setAlignment(Qt::AlignCenter);
        auto* rolagem = new QScrollArea(this);
        rolagem_ = rolagem;
        rolagem->setWidget(previa_);
        rolagem->setWidgetResizable(true);
        l->addWidget(rolagem, 1);
        auto* status = new QHBoxLayout;
        auto* cancelar = new QPushButton("Cancelar", this);
        cancelar->setObjectName("btnCancelarVisualizacao");
        cancelar_ = cancelar;
        status_ = new QLabel(this);
        status->addWidget(cancelar);
        status->addWidget(status_, 1);
        l->addLayout(status);
        connect(cancelar, &QPushButton::clicked, this, [this] {
            previa_->clear();
            status_->setText("Visualização Cancelada");
        });
        auto* rodape = new QHBoxLayout;
        auto* mais = new QPushButton("+", this);
        auto* menos = new QPushButton("-", this);
        rodape->addWidget(mais);
        rodape->addWidget(menos);
        connect(mais, &QPushButton::clicked, this, [this] { Zoom(5); });
        connect(menos, &QPushButton::clicked, this, [this] { Zoom(-5); });
        auto* ok = new QPushButton(grade ? "&Confirmar" : "Ok", this);
        auto* sair = new QPushButton(grade ? "Sair (Esc)" : "Sair", this);
        rodape->addStretch();
        rodape->addWidget(ok);
        rodape->addWidget(sair);
        l->addLayout(rodape);
        connect(ok, &QPushButton::clicked, this, [this] { Executa(&TGerenciadorLayouts::Ok); });
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        sair_ = sair;
        // The form's help button: hidden on this screen, so F1 finds nothing to press.
        ajuda_ = new QPushButton("Ajuda", this);
        ajuda_->setObjectName("btnAjuda");
        ajuda_->setVisible(false);
        rodape->insertWidget(0, ajuda_);
        if (grade) {
            // The grids' manager sees the keys before its controls (pop-up menus keep their own).
            teclasPrimeiro_ = true;
            for (QWidget* w : findChildren<QWidget*>())
                if (!qobject_cast<QMenu*>(w)) w->installEventFilter(this);
        }
        resize(800, 600);
        g_.Preenche();
        Atualiza();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(e))) return true;
        return QDialog::eventFilter(alvo, e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!Tecla(e)) QDialog::keyPressEvent(e);
    }

private:
    static bool Disponivel(QPushButton* b) { return b && b->isVisible() && b->isEnabled(); }
    // F1 presses the help button and Esc "Sair (Esc)", each only when visible and enabled; true when
    // the key was taken (Esc is taken even then, so it never closes the window by another way).
    bool Tecla(QKeyEvent* e) {
        if (!teclasPrimeiro_ || e->modifiers() != Qt::NoModifier) return false;
        if (e->key() == Qt::Key_F1) {
            if (Disponivel(ajuda_)) ajuda_->click();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (Disponivel(sair_)) sair_->click();
            return true;
        }
        return false;
    }
    void Executa(void (TGerenciadorLayouts::*acao)()) {
        // a row the user picked (click or keys select it); the row the list makes current when it takes
        // the focus is no choice
        const auto escolhidos = lista_->selectedItems();
        int sel = escolhidos.isEmpty() ? -1 : lista_->indexOfTopLevelItem(escolhidos.front());
        try {
            if (sel != g_.Selecionada() && sel >= 0) g_.Seleciona(sel);
            (g_.*acao)();
        } catch (const std::exception& e) {
            MostraDialogoPadrao(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK}, ui::Botao::OK);
        }
        Atualiza();
    }
    void Atualiza() {
        // The screens' manager keeps its own edit and browse states; the grids' one leaves its buttons as they are.
        if (!g_.Grade()) cancelar_->setEnabled(!g_.EmEdicao());
        if (g_.TomaPreviaDescartada()) previa_->clear();
        lista_->clear();
        for (const EntradaLista& e : g_.Entradas()) {
            QString nome = Q(e.linha.nome);
            if (!e.linha.formatoEstranho.empty()) nome += " " + Q(e.linha.formatoEstranho);
            lista_->addTopLevelItem(new QTreeWidgetItem({nome, Q(e.linha.DataHora()), Q(e.linha.padrao)}));
        }
        if (g_.Selecionada() >= 0 && g_.Selecionada() < lista_->topLevelItemCount())
            lista_->setCurrentItem(lista_->topLevelItem(g_.Selecionada()));
    }
    void Zoom(int passo) {
        zoom_ = std::clamp(zoom_ + passo, 10, 400);
        if (!previa_->pixmap().isNull()) MostraPrevia();
    }
    void MostraPrevia() {
        // The screens' preview: the first page of the variant just loaded. The grids' one: every page, one
        // below the other with a margin of 30 around them, at the width of the view (zoomed from there).
        try {
            QImage img = g_.Grade() ? PaginasNaLargura() : report::ImagemPagina(g_.RelatorioAtual(), 0, 72.0 * zoom_ / 100.0);
            previa_->setPixmap(QPixmap::fromImage(img));
            status_->setText(QString("Zoom %1 %").arg(zoom_));
        } catch (const std::exception& e) {
            status_->setText(QString::fromStdString(e.what()));
        }
    }

    QImage PaginasNaLargura() {
        report::Relatorio& r = g_.RelatorioAtual();
        const int largura = std::max(rolagem_->viewport()->width() - 2 * kMargem, 100);
        const double dpi = largura * 25.4 / std::max(r.larguraPapelMm, 1.0) * zoom_ / 100.0;
        const std::vector<QImage> paginas = report::ImagensPaginas(r, dpi);
        int w = 0, h = kMargem;
        for (const QImage& p : paginas) {
            w = std::max(w, p.width());
            h += p.height() + kMargem;
        }
        QImage todas(w + 2 * kMargem, h, QImage::Format_RGB32);
        todas.fill(QColor(0x80, 0x80, 0x80));
        QPainter pintor(&todas);
        int y = kMargem;
        for (const QImage& p : paginas) {
            pintor.drawImage(kMargem, y, p);
            y += p.height() + kMargem;
        }
        return todas;
    }

    static constexpr int kMargem = 30;
    TGerenciadorLayouts& g_;
    QScrollArea* rolagem_ = nullptr;
    QTreeWidget* lista_;
    QLabel* previa_;
    QLabel* status_;
    QPushButton* sair_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QPushButton* ajuda_ = nullptr;
    bool teclasPrimeiro_ = false;
    int zoom_ = 100;
};

}  // namespace

void MostraGerenciador(TGerenciadorLayouts& g, QWidget* pai) {
    TFRelatorio f(g, pai);
    // The screens' manager opens over the dimming background; the grids' one with a plain modal call.
    if (g.Grade()) f.exec();
    else MostraModalComFundo(&f);
}

}  // namespace qvor::shell::relatorios
