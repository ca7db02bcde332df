// The Qt windows of the report routines: input box, layout chooser, column chooser, layout editor,
// file dialogs and clipboard.
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/InteracaoQt.h"

#include "platform/report/RenderizaRelatorio.h"
#include "shell/forms/InterceptTForm.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace qvor::shell::relatorios {

namespace {

// Gives the report routines their modal Qt windows behind an interface and keeps the pointer that
// decides which implementation answers. Callers reach the windows through InteracaoAtual, which
// returns the implementation installed with DefineInteracao or, with none installed, a shared Qt
// one. Each call builds its dialog, runs it to the end and turns the outcome into a plain value:
// an optional text, a row index or a bool. The column chooser and the layout editor work on the
// caller's own objects by reference, so these must outlive the dialog. Text crosses between
// std::string and QString as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Descrição|*.A;*.B|Todos (*.*)|*.*" -> "Descrição (*.A *.B);;Todos (*.*)": a description that already
// shows its patterns in parentheses keeps them once.
QString FiltroQt(const std::string& filtro) {
    QStringList partes = Q(filtro).split('|');
    QStringList r;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        const QString padroes = "(" + QString(partes[i + 1]).replace(';', ' ') + ")";
        r << (partes[i].endsWith(padroes) ? partes[i] : partes[i] + " " + padroes);
    }
    return r.join(";;");
}

// The print-time chooser: it closes only with a selection.
class TFRelatorioImp : public TForm {
public:
    // The flag changes nothing but the name handed to TForm; both variants show the same rows in
    // the order of the entries, which EscolheLayout relies on to return an index.
    TFRelatorioImp(const std::vector<EntradaEscolha>& entradas, bool grade)
        : TForm(grade ? "TFRelatorioDBGridImp" : "TFRelatorioImp") {
        setWindowTitle("Gerênciador de Relatórios");
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(" Qual alteração de layout deseja usar para imprimir:", this));
        lista = new QTreeWidget(this);
        lista->setObjectName("lvRelatorios");
        lista->setHeaderLabels({"Nome do Relatório", "Data/Hora"});
        lista->setColumnWidth(0, 420);
        lista->setColumnWidth(1, 140);
        lista->setRootIsDecorated(false);
        for (const EntradaEscolha& e : entradas) lista->addTopLevelItem(new QTreeWidgetItem({Q(e.nome), Q(e.dataHora)}));
        l->addWidget(lista);
        auto* ok = new QPushButton("&Confirmar", this);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { Confirma(); });
        // A single click on a row both selects and accepts it. A row selected with the keyboard
        // still has to go through Confirma.
        connect(lista, &QTreeWidget::itemClicked, this, [this] { accept(); });
        resize(600, 300);
    }
    // The entry the user picked: a selected row (the view makes its first row current when it takes the
    // focus, which is no choice of the user's).
    QTreeWidgetItem* Escolhido() const {
        const auto itens = lista->selectedItems();
        return itens.isEmpty() ? nullptr : itens.front();
    }
    // Shared by the button and by reject. Without a selected row it shows the message and returns
    // with the dialog still open.
    void Confirma() {
        if (!Escolhido()) {
            MostraDialogoPadrao("Selecione um layout deseja usar para imprimir!", ui::TipoDialogo::Informacao,
                                {ui::Botao::OK}, ui::Botao::OK, "Atenção");
            return;
        }
        accept();
    }
    // Esc and the window's close button arrive here in a QDialog, so they count as a confirmation:
    // with a row selected the dialog accepts it, without one it stays open.
    void reject() override { Confirma(); }
    QTreeWidget* lista;
};

class TfrmColunasDBGrid : public TForm {
public:
    explicit TfrmColunasDBGrid(std::vector<std::pair<std::string, bool>>& itens)
        : TForm("TfrmColunasDBGrid"), itens_(itens) {
        setWindowTitle("Adicionar / Remover Colunas");
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(" Quais colunas deseja exibir:", this));
        ckList = new QListWidget(this);
        ckList->setObjectName("ckList");
        for (const auto& i : itens) {
            auto* it = new QListWidgetItem(Q(i.first), ckList);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(i.second ? Qt::Checked : Qt::Unchecked);
        }
        l->addWidget(ckList);
        auto* ok = new QPushButton("&Confirmar", this);
        auto* cancela = new QPushButton("Cancela&r", this);
        l->addWidget(ok);
        l->addWidget(cancela);
        connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
        connect(ok, &QPushButton::clicked, this, [this] {
            // The ticks go into a copy, so the caller's list stays as it was until the
            // confirmation returns OK. Row i of the list is element i of the vector; sorting or
            // filtering the list widget would break that match.
            std::vector<std::pair<std::string, bool>> marcados = itens_;
            for (int i = 0; i < ckList->count(); ++i) marcados[i].second = ckList->item(i)->checkState() == Qt::Checked;
            ui::ResultadoModal r = ConfirmaColunas(marcados);
            if (r == ui::ResultadoModal::OK) {
                itens_ = marcados;
                // itens_ has to be written before this, since the caller reads its vector as soon
                // as exec returns. A result other than OK or Cancelar leaves the window open with
                // its ticks in place.
                accept();
            } else if (r == ui::ResultadoModal::Cancelar) {
                reject();
            }
        });
    }
    QListWidget* ckList;

private:
    // The caller's vector, not a copy.
    std::vector<std::pair<std::string, bool>>& itens_;
};

// A simple property editor: position, size and font of every item, on the first tab; the second tab, at the
// top left as the message before the editor says, "Visualizar Impressão", shows the pages as they print with
// the values typed. Cancelling leaves the report as it came.
class TEditorLayout : public QDialog {
public:
    explicit TEditorLayout(report::Relatorio& r) : r_(r) {
        setWindowTitle("Editor de Layout");
        auto* l = new QVBoxLayout(this);
        abas = new QTabWidget(this);
        abas->setObjectName("abasEditor");
        auto* design = new QWidget(abas);
        auto* ld = new QVBoxLayout(design);
        ld->setContentsMargins(0, 0, 0, 0);
        tabela = new QTableWidget(design);
        tabela->setColumnCount(9);
        tabela->setHorizontalHeaderLabels(
            {"Banda", "Item", "Topo", "Esquerda", "Largura", "Altura", "Fonte", "Tamanho", "Negrito"});
        // Holds pointers into the report's bands and items. Nothing may add or remove either while
        // the editor is open, or the pointers would dangle. Table row n stands for itens_[n] from
        // here on.
        for (report::Banda& b : r.bandas)
            for (report::Item* i : report::TodosItens(b)) itens_.push_back({&b, i});
        tabela->setRowCount(static_cast<int>(itens_.size()));
        // Indexed by the numeric value of the band's tipo, so the order and number of names must
        // follow that enumeration.
        static const char* bandas[] = {"Título", "Cabeçalho", "Detalhe", "Rodapé", "Sumário"};
        for (int n = 0; n < static_cast<int>(itens_.size()); ++n) {
            report::Item& i = *itens_[n].second;
            // Makes a read-only cell, used for the two columns that identify the item and are
            // never read back.
            auto fixo = [&](int c, const QString& t) {
                auto* it = new QTableWidgetItem(t);
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                tabela->setItem(n, c, it);
            };
            fixo(0, bandas[static_cast<int>(itens_[n].first->tipo)]);
            // The label is the item's fixed text, else its field, else its name, so an item with
            // no text bound to a field is listed by that field.
            fixo(1, Q(!i.texto.empty() ? i.texto : !i.campo.empty() ? i.campo : i.nome));
            // Columns 2 to 5 take these values in this order. Aplica reads them back through a
            // list of targets in the same order, so both must change together.
            double vals[] = {i.topo, i.esquerda, i.largura, i.altura};
            for (int c = 0; c < 4; ++c) tabela->setItem(n, 2 + c, new QTableWidgetItem(QString::number(vals[c])));
            tabela->setItem(n, 6, new QTableWidgetItem(Q(i.fonte.nome)));
            tabela->setItem(n, 7, new QTableWidgetItem(QString::number(i.fonte.tamanho)));
            auto* neg = new QTableWidgetItem();
            neg->setCheckState(i.fonte.negrito ? Qt::Checked : Qt::Unchecked);
            tabela->setItem(n, 8, neg);
        }
        ld->addWidget(tabela);
        abas->addTab(design, "Design");

        auto* previa = new QWidget(abas);
        auto* lp = new QVBoxLayout(previa);
        auto* linha = new QHBoxLayout();
        linha->addWidget(new QLabel("Página:", previa));
        pagina = new QSpinBox(previa);
        pagina->setObjectName("spPagina");
        pagina->setMinimum(1);
        linha->addWidget(pagina);
        totalPaginas = new QLabel(previa);
        totalPaginas->setObjectName("lbTotalPaginas");
        linha->addWidget(totalPaginas);
        linha->addStretch();
        lp->addLayout(linha);
        auto* rolagem = new QScrollArea(previa);
        imagem = new QLabel(rolagem);
        imagem->setObjectName("lbPagina");
        imagem->setAlignment(Qt::AlignCenter);
        rolagem->setWidget(imagem);
        rolagem->setWidgetResizable(true);
        lp->addWidget(rolagem);
        abas->addTab(previa, "Visualizar Impressão");
        l->addWidget(abas);

        // Copied before any handler can run Aplica, and in the order of itens_, so that Restaura
        // can pair the two by index.
        for (const auto& [banda, item] : itens_) originais_.push_back(*item);
        connect(abas, &QTabWidget::currentChanged, this, [this](int aba) {
            // Index 1 is the preview, the second tab added; another tab inserted before it would
            // need this number changed.
            if (aba == 1) MostraPrevia();
        });
        // Connected after all the widgets exist: setMinimum(1) above already moves the spin box
        // from 0 to 1, and a handler connected earlier would draw into a label not yet created.
        connect(pagina, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { DesenhaPagina(); });

        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        l->addWidget(botoes);
        connect(botoes, &QDialogButtonBox::accepted, this, [this] {
            // Needed even after a preview, because cells may have been edited since then.
            Aplica();
            accept();
        });
        connect(botoes, &QDialogButtonBox::rejected, this, [this] {
            Restaura();
            reject();
        });
        resize(900, 500);
    }
    // The pages with the values typed so far.
    void MostraPrevia() {
        // The preview is paginated from the report itself, so the typed values are written into it
        // at this point, before OK. That is why the Cancel button has to call Restaura.
        Aplica();
        int n = 0;
        try {
            n = static_cast<int>(report::PaginaRelatorio(r_).size());
        } catch (const std::exception& e) {
            imagem->setText(Q(std::string("Não foi possível montar a impressão: ") + e.what()));
        }
        // Lowering the maximum can clamp the current page and emit valueChanged. With 5 pages
        // before and 3 now, page 5 becomes 3 and would be drawn twice; after a failed pagination
        // the drawing would also replace the error message.
        const QSignalBlocker bloqueio(pagina);
        // A spin box with minimum 1 needs a maximum of at least 1, so with no pages it stays at 1
        // while the label reads "de 0".
        pagina->setMaximum(std::max(n, 1));
        totalPaginas->setText(QString("de %1").arg(n));
        if (n > 0) DesenhaPagina();
    }
    void DesenhaPagina() {
        // The spin box counts from 1 and the page index from 0. A null image clears the label.
        const QImage img = report::ImagemPagina(r_, pagina->value() - 1, 96);
        imagem->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
    }
    // Puts back exactly the fields that Aplica writes. A new editable property has to be added in
    // both places.
    void Restaura() {
        for (size_t n = 0; n < itens_.size(); ++n) {
            report::Item& i = *itens_[n].second;
            const report::Item& o = originais_[n];
            i.topo = o.topo;
            i.esquerda = o.esquerda;
            i.largura = o.largura;
            i.altura = o.altura;
            i.fonte = o.fonte;
        }
    }
    // Writes the table into the report, cell by cell. A cell that can't be used is skipped without
    // a message, and its item keeps the last accepted value while the cell still shows what was
    // typed.
    void Aplica() {
        for (int n = 0; n < static_cast<int>(itens_.size()); ++n) {
            report::Item& i = *itens_[n].second;
            double* alvo[] = {&i.topo, &i.esquerda, &i.largura, &i.altura};
            for (int c = 0; c < 4; ++c) {
                bool ok = false;
                // Accepts a comma or a point as the decimal mark: "2,5" gives 2.5. With a
                // thousands separator, "1.234,5" becomes "1.234.5", fails to convert and is
                // skipped.
                double v = tabela->item(n, 2 + c)->text().replace(',', '.').toDouble(&ok);
                if (ok && v >= 0) *alvo[c] = v;
            }
            QString fonte = tabela->item(n, 6)->text().trimmed();
            if (!fonte.isEmpty()) i.fonte.nome = fonte.toStdString();
            bool ok = false;
            double t = tabela->item(n, 7)->text().replace(',', '.').toDouble(&ok);
            // Zero is allowed for positions and sizes above, but not for a font size.
            if (ok && t > 0) i.fonte.tamanho = t;
            i.fonte.negrito = tabela->item(n, 8)->checkState() == Qt::Checked;
        }
    }
    QTableWidget* tabela;
    QTabWidget* abas;
    QSpinBox* pagina;
    QLabel* totalPaginas;
    QLabel* imagem;

private:
    report::Relatorio& r_;
    std::vector<std::pair<report::Banda*, report::Item*>> itens_;
    // Full copies, parallel to itens_.
    std::vector<report::Item> originais_;  // the values the editor was opened with
};

// Has no data members, so one instance can serve all calls. Each dialog lives on the stack or in a
// local pointer for the length of its call.
class InteracaoQt : public IInteracaoRelatorios {
public:
    std::optional<std::string> PedeTexto(const std::string& titulo, const std::string& prompt,
                                         const std::string& inicial) override {
        bool ok = false;
        QString r = QInputDialog::getText(QApplication::activeWindow(), Q(titulo), Q(prompt), QLineEdit::Normal,
                                          Q(inicial), &ok);
        // The flag separates Cancel from an empty text confirmed with OK: the first gives nothing,
        // the second an optional holding an empty string.
        if (!ok) return std::nullopt;
        return r.toStdString();
    }
    int EscolheLayout(const std::vector<EntradaEscolha>& entradas, bool grade) override {
        TFRelatorioImp dlg(entradas, grade);
        dlg.exec();
        // The position among the top-level rows equals the index in entradas, as rows are added in
        // that order. Falls back to 0 when no row is selected.
        return dlg.Escolhido() ? dlg.lista->indexOfTopLevelItem(dlg.Escolhido()) : 0;
    }
    bool EscolheColunas(std::vector<std::pair<std::string, bool>>& itens) override {
        TfrmColunasDBGrid dlg(itens);
        return dlg.exec() == QDialog::Accepted;
    }
    bool EditaLayout(report::Relatorio& r) override {
        TEditorLayout dlg(r);
        dlg.setWindowState(Qt::WindowMaximized);
        return dlg.exec() == QDialog::Accepted;
    }
    std::optional<std::string> ArquivoSalvar(const std::string& filtro, const std::string& proposto) override {
        std::unique_ptr<QFileDialog> d = DialogoArquivoSalvar(filtro, proposto, QApplication::activeWindow());
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return std::nullopt;
        QString f = d->selectedFiles().front();
        if (f.isEmpty()) return std::nullopt;
        return f.toStdString();
    }
    std::optional<std::string> ArquivoAbrir(const std::string& filtro) override {
        QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), {}, {}, FiltroQt(filtro));
        if (f.isEmpty()) return std::nullopt;
        return f.toStdString();
    }
    void CopiaTexto(const std::string& texto) override { QApplication::clipboard()->setText(Q(texto)); }
};

// "Planilha Excel (*.xlsx)" -> "xlsx"; "Todos (*.*)" -> nothing.
QString ExtensaoDoFiltro(const QString& filtro) {
    // Captures the first pattern's extension, which must be followed by a space or a closing
    // parenthesis: "(*.xls *.xlsx)" gives "xls". In "(*.*)" the asterisk is not a letter or digit,
    // so nothing matches.
    static const QRegularExpression padrao(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[ )]"));
    QRegularExpressionMatch m = padrao.match(filtro);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Returns a reference to the pointer, so the same function serves to read it and to replace it.
// Null means the Qt implementation is used.
IInteracaoRelatorios*& Atual() {
    static IInteracaoRelatorios* i = nullptr;
    return i;
}

}  // namespace

// Builds the save dialog without showing it; the caller runs it and owns it. As pai is also its Qt
// parent, the returned pointer must be released before pai is destroyed, or the dialog would be
// deleted twice.
std::unique_ptr<QFileDialog> DialogoArquivoSalvar(const std::string& filtro, const std::string& proposto,
                                                  QWidget* pai) {
    auto d = std::make_unique<QFileDialog>(pai);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    const QStringList filtros = FiltroQt(filtro).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    d->setNameFilters(filtros);
    if (!filtros.isEmpty()) {
        d->selectNameFilter(filtros.front());
        // Set by hand for the initial filter, since the handler below runs when a filter is
        // picked. The suffix is added to a name typed without an extension; an empty one adds
        // nothing.
        d->setDefaultSuffix(ExtensaoDoFiltro(filtros.front()));
    }
    QFileDialog* dialogo = d.get();
    QObject::connect(dialogo, &QFileDialog::filterSelected, dialogo,
                     [dialogo](const QString& f) { dialogo->setDefaultSuffix(ExtensaoDoFiltro(f)); });
    const QFileInfo info(Q(proposto));
    if (!proposto.empty()) {
        // A bare name such as "lista.xlsx" has the path "." and leaves the dialog's own starting
        // folder alone. An explicit "./lista.xlsx" has the same path but asks for the current
        // folder, hence the second test; "rel/lista.xlsx" opens in rel under the current folder.
        if (info.path() != QStringLiteral(".") || proposto.rfind("./", 0) == 0) d->setDirectory(info.absolutePath());
        d->selectFile(info.fileName());
    }
    return d;
}

IInteracaoRelatorios& InteracaoAtual() {
    // Created on the first call and kept until the program ends, even while another implementation
    // is installed.
    static InteracaoQt qt;
    return Atual() ? *Atual() : qt;
}

// Returns the previous pointer, possibly null, so that InteracaoTemporaria can restore it; nested
// replacements must therefore end in reverse order. Ownership is not taken: the installed object
// must stay alive until it is replaced.
IInteracaoRelatorios* DefineInteracao(IInteracaoRelatorios* i) {
    IInteracaoRelatorios* anterior = Atual();
    Atual() = i;
    return anterior;
}

}  // namespace qvor::shell::relatorios
