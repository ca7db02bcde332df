/*
 * Builds the settings window, its parameter dialog and two help dialogs. The window loads its
 * fields from MURAVE.INI when first shown and writes them back when it closes, or at destruction
 * if no save has succeeded; the grid pages edit the caller's three queries directly. An optional
 * query may be null, which leaves its page empty and without a model. The parameter dialog
 * switches between read-only and edit, copying values between its controls and the record held by
 * TParametrosMuraveDados, and reopens the client data whenever it ends.
 */
#include "telas/config/UPath.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

#include "DataModules/UCadCli.h"
#include "platform/os/Caminho.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "shell/RotinasGerais.h"
#include "telas/exporta/UExportaEntidade.h"
#include "shell/messages/uAppException.h"

namespace qvor::shell {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

void Erro(const std::string& texto) {
    ui::PedidoDialogo p;
    p.tipo = ui::TipoDialogo::Erro;
    p.titulo = "Atenção";
    p.texto = texto;
    ui::ApresentadorAtual().Mostrar(p);
}

QPushButton* Botao(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    // Inside a dialog a push button is auto-default, so Return typed in an edit would press it;
    // this turns that off.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// --- Tfrmpath --------------------------------------------------------------------------------------

Tfrmpath::Tfrmpath(db::Connection& conexao, ConsultasCodigos consultas, ContextoPath contexto, QWidget* parent)
    : QWidget(parent), conexao_(conexao), consultas_(consultas), ctx_(std::move(contexto)),
      ini_(ctx_.caminhoMuraveIni, ctx_.cnpj, ctx_.ano) {
    setWindowTitle(QStringLiteral("Configurações Iniciais"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    // Adds a form row with an edit and a "..." button. The edit is stored in the member passed by
    // reference, and the button is returned so that its click can be connected further down, where
    // each row differs.
    auto linhaComBotao = [&](QLineEdit*& edit, const QString& rotulo) {
        auto* l = new QHBoxLayout;
        edit = new QLineEdit(this);
        auto* b = Botao(QStringLiteral("..."), this);
        l->addWidget(edit, 1);
        l->addWidget(b);
        form->addRow(rotulo, l);
        return b;
    };
    QPushButton* btDir = linhaComBotao(edDir_, QStringLiteral("Diretório dos arquivos XML"));
    auto* tipo = new QHBoxLayout;
    rbNovo_ = new QRadioButton(QStringLiteral("Coletor Novo"), this);
    rbAntigo_ = new QRadioButton(QStringLiteral("Coletor Antigo"), this);
    rbNovo_->setChecked(true);
    tipo->addWidget(rbNovo_);
    tipo->addWidget(rbAntigo_);
    tipo->addStretch();
    form->addRow(QStringLiteral("Coletor"), tipo);
    QPushButton* btColetor = linhaComBotao(edColetor_, QStringLiteral("Caminho do Coletor"));
    QPushButton* btXsd = linhaComBotao(edXsd_, QStringLiteral("Diretório dos XSD"));
    cbSiafi_ = new QComboBox(this);
    // The blank entry shifts the list by one: position 0 of MunicipiosSIAFI is combo index 1.
    // SelecionaSiafi and Salva both count on this shift.
    cbSiafi_->addItem(QString());  // position 0 of the combo is "no municipality"
    for (const MunicipioSIAFI& m : MunicipiosSIAFI()) cbSiafi_->addItem(Q(m.Entrada()));
    // The entries are padded with blanks, so the codes line up in a column only with a fixed-width
    // font.
    QFont mono = cbSiafi_->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    cbSiafi_->setFont(mono);
    form->addRow(QStringLiteral("Município (SIAFI)"), cbSiafi_);
    lay->addLayout(form);

    auto* barra = new QHBoxLayout;
    auto* btParam = Botao(QStringLiteral("&Parâmetros Murave"), this);
    btnExportar_ = Botao(QStringLiteral("Exportar para Planilha"), this);
    btnExportar_->hide();  // kept hidden
    barra->addWidget(btParam);
    barra->addWidget(btnExportar_);
    barra->addStretch();
    lay->addLayout(barra);

    paginas_ = new QTabWidget(this);
    const char* nomes[] = {"ENTIDADE", "UO", "UE"};
    const std::vector<ui::ColunaGrade> colunas[] = {
        {{"EMPRESA", "COD.QVOR"}, {"NOME", "NOME", 300}, {"CODMURAVE", "COD.MURAVE", 0, true}},
        {{"UO", "UO"}, {"NOME", "NOME", 300}, {"CODMURAVE", "CODMURAVE", 0, true}},
        {{"CODLO", "CODLO"}, {"NOME", "NOME", 300}, {"CODMURAVE", "CODMURAVE", 0, true}},
    };
    // The order must match nomes and colunas above, and also the page numbers used by ReabrePagina
    // and by the sorting function below.
    db::Query* qs[] = {consultas_.entidades, consultas_.uo, consultas_.ue};
    for (int i = 0; i < 3; ++i) {
        grades_[i] = new QTableView(this);
        grades_[i]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
        paginas_->addTab(grades_[i], QString::fromLatin1(nomes[i]));
        // The tab is added before this test, so page numbers stay the same when a query is
        // missing. Its model pointer stays null, and whoever uses modelos_ has to allow for that.
        if (!qs[i]) continue;
        modelos_[i] = std::make_unique<ui::ModeloDataset>(*qs[i], colunas[i], ui::CoresConfiguracao());
        modelos_[i]->erroGravacao = [](const std::string& erro) { TrataErroRestricao(erro); };
        // The last column and direction live inside the function object, which is why it is
        // mutable; each page therefore remembers its own sorting.
        modelos_[i]->ordenaPor = [this, i, ultimo = std::string(), decrescente = false](
                                     const std::string& campo) mutable {
            db::Query* q = i == 0 ? consultas_.entidades : i == 1 ? consultas_.uo : consultas_.ue;
            db::Field* f = q->FindField(campo);
            // The name goes into the SQL text below, so it must be a field of the query. Blob and
            // memo columns are refused as sort keys.
            if (!f || f->Type() == db::FieldType::Blob || f->Type() == db::FieldType::Memo) return false;
            // Sorting by the column: the rows are listed again in the order of that column, ascending at
            // the first click on its title and then turning between descending and ascending.
            decrescente = campo == ultimo && !decrescente;
            ultimo = campo;
            std::string sql = q->SQL();
            // The last ORDER BY is cut off before the new one is added, so repeated clicks do not
            // pile up clauses. The search runs on an upper-case copy, while the cut is made in the
            // text as written.
            auto pos = os::Maiusculas(sql).rfind("ORDER BY");
            if (pos != std::string::npos) sql = sql.substr(0, pos);
            q->SetSQL(sql + " ORDER BY " + campo + (decrescente ? " DESC" : ""));
            q->Open();
            return true;
        };
        ui::LigaGrade(*grades_[i], *modelos_[i], false);
    }
    // Only the entity page has this menu, since the flag it switches belongs to an entity.
    grades_[0]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grades_[0], &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        QModelIndex idx = grades_[0]->indexAt(p);
        if (!idx.isValid()) return;
        QString texto = TextoMenuEntidade(idx.row());
        // No text means that the row has no choice to offer, so no empty menu pops up.
        if (texto.isEmpty()) return;
        QMenu menu(this);
        QAction* acao = menu.addAction(texto);
        // exec returns null when the menu is dismissed, which never equals acao, so the flag
        // changes only on a real choice.
        if (menu.exec(grades_[0]->viewport()->mapToGlobal(p)) == acao) AlternaGeraMurave(idx.row());
    });
    lay->addWidget(paginas_, 1);
    // Connected after the tabs are added: the first addTab already changes the current page and
    // would otherwise open a query during construction.
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int p) { ReabrePagina(p); });

    connect(btDir, &QPushButton::clicked, this, [this] {
        QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"),
                                                      edDir_->text());
        // A cancelled dialog returns an empty text, and the folder already in the edit stays.
        if (!d.isEmpty()) edDir_->setText(Q(PastaComSeparador(S(QDir::toNativeSeparators(d)))));
    });
    connect(btXsd, &QPushButton::clicked, this, [this] {
        QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"),
                                                      edXsd_->text());
        if (!d.isEmpty()) edXsd_->setText(QDir::toNativeSeparators(d));
    });
    connect(btColetor, &QPushButton::clicked, this, [this] {
        // For the new collector there is no file to pick here. The help shows where the user finds
        // the path, which is then put into the edit by hand.
        if (rbNovo_->isChecked()) {
            TFrmAjudaPath ajuda(this);
            ajuda.exec();
            return;
        }
        QString f = QFileDialog::getOpenFileName(this, QString(), edColetor_->text(), QStringLiteral("*.bat (*.bat)"));
        if (f.isEmpty()) return;
        f = QDir::toNativeSeparators(f);
        edColetor_->setText(f);
        QString pasta = QFileInfo(f).absolutePath();
        const QString sep = QDir::separator();
        edXsd_->setText(QDir::toNativeSeparators(pasta) + sep + QStringLiteral("cfg") + sep + QStringLiteral("Parametros") +
                        sep + QStringLiteral("xsd") + sep);
    });
    abreParametros = [this] {
        TFrmParametrosMurave p(conexao_, ctx_.reabreCliente, this);
        p.exec();
    };
    // The function is looked up at the click, not at this connection, so assigning another one to
    // abreParametros changes what the button opens.
    connect(btParam, &QPushButton::clicked, this, [this] { abreParametros(); });
    connect(btnExportar_, &QPushButton::clicked, this, [this] {
        TFrmExportaEntidade e(conexao_, ctx_.enderecoPlanilha, this);
        e.exec();
    });
}

Tfrmpath::~Tfrmpath() {
    // Closing the working window saves, whichever way it was closed.
    if (carregado_ && !salvo_) Salva();
}

void Tfrmpath::ReabrePagina(int pagina) {
    db::Query* qs[] = {consultas_.entidades, consultas_.uo, consultas_.ue};
    // A page with a query also has a model, so this test covers the use of modelos_ below.
    if (pagina < 0 || pagina > 2 || !qs[pagina]) return;
    // Closing and opening runs the query again and picks up rows changed elsewhere; the model is
    // reloaded last because it shows the query's rows.
    qs[pagina]->Close();
    qs[pagina]->Open();
    modelos_[pagina]->Recarrega();
}

void Tfrmpath::Carrega() {
    paginas_->setCurrentIndex(0);
    // The whole structure is kept, not only what the controls show: fileTeste has no control, and
    // Salva writes back the value read here. The call may also write the file, when the output
    // folder was empty and a default was found.
    cfg_ = ini_.Carrega(ctx_.pastaPadrao);
    edDir_->setText(Q(cfg_.dirSaida));
    edColetor_->setText(Q(cfg_.coletorOficial));
    edXsd_->setText(Q(cfg_.xsdOficial));
    (cfg_.ColetorNovo() ? rbNovo_ : rbAntigo_)->setChecked(true);
    SelecionaSiafi();
    for (int i = 0; i < 3; ++i) ReabrePagina(i);
    // From here on closing the window saves, even when nothing was typed, so this is set only
    // after every field has been filled.
    carregado_ = true;
    salvo_ = false;
}

void Tfrmpath::SelecionaSiafi() {
    const int tamanhoLista = static_cast<int>(MunicipiosSIAFI().size());
    // the entry of an earlier load goes (the combo holds position 0 and the list)
    while (cbSiafi_->count() > tamanhoLista + 1) cbSiafi_->removeItem(cbSiafi_->count() - 1);
    // Reset on each load; otherwise Salva could store the text of an earlier load for an entry
    // that has been removed from the combo.
    siafiForaDaLista_.reset();
    if (!cfg_.siafiCodigo.empty()) {
        // the stored text chooses its entry when a position is stored (no position, or -1: no municipality);
        // one the list lacks is kept as an entry of its own
        const int achado = cbSiafi_->findText(Q(cfg_.siafiCodigo), Qt::MatchExactly);
        // Above 0 rules out both -1, not found, and the blank entry at index 0.
        if (achado > 0) {
            cbSiafi_->setCurrentIndex(cfg_.siafiItem >= 0 ? achado : 0);
            return;
        }
        siafiForaDaLista_ = cfg_.siafiCodigo;
        cbSiafi_->addItem(Q(cfg_.siafiCodigo));
        // The extra entry comes right after the list: with 5 municipalities the combo has indexes
        // 0 to 5, and the extra one is 6. Salva recognises it by this same index.
        cbSiafi_->setCurrentIndex(tamanhoLista + 1);
        return;
    }
    // Without a stored text the position alone decides. With 5 municipalities, item 3 selects
    // index 4, while item 7 or -1 selects the blank entry.
    cbSiafi_->setCurrentIndex(cfg_.siafiItem >= 0 && cfg_.siafiItem < tamanhoLista ? cfg_.siafiItem + 1 : 0);
}

bool Tfrmpath::Salva() {
    cfg_.dirSaida = S(edDir_->text().trimmed());
    cfg_.coletorOficial = S(edColetor_->text());
    cfg_.xsdOficial = S(edXsd_->text());
    cfg_.coletorTipo = rbNovo_->isChecked() ? "NOVO" : "ANTIGO";
    const int tamanhoLista = static_cast<int>(MunicipiosSIAFI().size());
    // An entry outside the list has no position, so -1 is stored beside its text. The next load
    // then fails to find the text and adds the entry again, so the stored municipality is not
    // lost.
    if (siafiForaDaLista_ && cbSiafi_->currentIndex() == tamanhoLista + 1) {
        cfg_.siafiItem = -1;
        cfg_.siafiCodigo = *siafiForaDaLista_;
    } else {
        // The inverse of the shift made when loading: index 4 stores item 3, and the blank entry
        // stores -1 with an empty text.
        cfg_.siafiItem = cbSiafi_->currentIndex() - 1;
        cfg_.siafiCodigo = cfg_.siafiItem >= 0 ? S(cbSiafi_->currentText()) : std::string();
    }
    if (!ini_.Salva(cfg_)) {
        Erro("Não foi possível gravar o arquivo " + ini_.Caminho());
        return false;
    }
    // The folder may have gained its final separator while being saved, so the edit is brought
    // into line with the file.
    edDir_->setText(Q(cfg_.dirSaida));
    salvo_ = true;
    return true;
}

void Tfrmpath::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Showing the window again after it was hidden does not reload it, so values typed but not yet
    // saved are kept.
    if (!carregado_) Carrega();
}

void Tfrmpath::closeEvent(QCloseEvent* e) {
    // The result is stored so that the destructor knows whether a save is still owed. The window
    // closes even after a failed save, once the error has been shown.
    if (carregado_) salvo_ = Salva();
    QWidget::closeEvent(e);
}

QString Tfrmpath::TextoMenuEntidade(int linha) {
    db::Query* q = consultas_.entidades;
    // The row comes from the grid and may no longer match the query, so it is checked against the
    // record count before use.
    if (!q || !q->IsOpen() || linha < 0 || linha >= q->RecordCount()) return {};
    // Grid rows count from 0 and ValueAt from 1, hence the added 1.
    const std::string empresa = Trim(ui::TextoValor(q->ValueAt(linha + 1, "EMPRESA"), db::FieldType::Integer).toStdString());
    // The client's own entity gets no text, and therefore no menu and no switch. With no client
    // entity given, the choice is offered on every row.
    if (!ctx_.empresaCliente.empty() && empresa == Trim(ctx_.empresaCliente)) return {};
    // The menu offers the opposite of the current state. Anything but "S", an empty field
    // included, counts as not allowed.
    const bool gera = ui::TextoValor(q->ValueAt(linha + 1, "GERA_MURAVE"), db::FieldType::String) == QLatin1String("S");
    return gera ? QStringLiteral("Não permitir geração de Movimento Isolado do Murave")
                : QStringLiteral("Permitir geração de Movimento Isolado do Murave");
}

void Tfrmpath::AlternaGeraMurave(int linha) {
    db::Query* q = consultas_.entidades;
    // The same rule as the menu is applied again, so a direct call cannot switch the client's own
    // entity or a row that does not exist.
    if (TextoMenuEntidade(linha).isEmpty()) return;
    const db::Value empresa = q->ValueAt(linha + 1, "EMPRESA");
    const bool gera = ui::TextoValor(q->ValueAt(linha + 1, "GERA_MURAVE"), db::FieldType::String) == QLatin1String("S");
    // The flag is written by a statement of its own, outside the grid's query, so the page has to
    // be reopened afterwards to show it.
    datamodules::TQueryPrograma upd(conexao_, "QrAtualiza");
    upd.SetSQL("UPDATE TABEMPRESA SET GERA_MURAVE = :GERA WHERE EMPRESA = :EMPRESA" +
               datamodules::FiltraDBPadrao("", "AND"));
    upd.ParamByName("GERA").SetString(gera ? "N" : "S");
    upd.ParamByName("EMPRESA").SetValue(empresa);
    upd.ExecSQL();
    ReabrePagina(0);
}

void Tfrmpath::codigos_murave(db::Connection* anterior) {
    db::Query* ent = consultas_.entidades;
    if (!ent || !anterior) return;
    if (!ent->IsOpen()) ent->Open();
    ent->First();
    // The first entity stands for the whole year: if it already has a code, the copy is taken as
    // done and nothing is touched. An empty entity table does not stop the other two from being
    // filled.
    if (!ent->Eof() && !Trim(ent->FieldByName("CODMURAVE").AsString()).empty()) return;
    struct Copia {
        db::Query* q;
        const char* tabela;
        std::vector<const char*> chaves;
    };
    // The key columns say when two rows are the same one in both years. An organ is known by PODER
    // and ORGAO together, and a unit needs UNIDADE as well.
    const Copia copias[] = {{consultas_.entidades, "TABEMPRESA", {"EMPRESA"}},
                            {consultas_.uo, "TABORGAO", {"PODER", "ORGAO"}},
                            {consultas_.ue, "TABUNIDADE", {"PODER", "ORGAO", "UNIDADE"}}};
    for (const Copia& c : copias) {
        if (!c.q) continue;
        // The previous year's codes by key, read once.
        std::string campos;
        for (const char* k : c.chaves) campos += std::string(k) + ", ";
        datamodules::TQueryPrograma ant(*anterior, "qryAnterior");
        ant.SetSQL("SELECT " + campos + "CODMURAVE FROM " + c.tabela + " WHERE CODMURAVE IS NOT NULL" +
                   datamodules::FiltraDBPadrao("", "AND"));
        ant.Open();
        std::map<std::vector<std::string>, std::string> codigos;
        for (ant.First(); !ant.Eof(); ant.Next()) {
            std::vector<std::string> chave;
            for (const char* k : c.chaves) chave.push_back(Trim(ant.FieldByName(k).AsString()));
            // emplace keeps the first code when a key comes up twice.
            codigos.emplace(chave, ant.FieldByName("CODMURAVE").AsString());
        }
        ant.Close();
        if (!c.q->IsOpen()) c.q->Open();
        for (c.q->First(); !c.q->Eof(); c.q->Next()) {
            // Codes already typed for the current year are kept; only blank ones are filled.
            if (!Trim(c.q->FieldByName("CODMURAVE").AsString()).empty()) continue;
            std::vector<std::string> chave;
            // The key is built with the same columns, order and trimming as above; any difference
            // between the two would make the lookup miss.
            for (const char* k : c.chaves) chave.push_back(Trim(c.q->FieldByName(k).AsString()));
            auto it = codigos.find(chave);
            if (it == codigos.end() || Trim(it->second).empty()) continue;
            c.q->Edit();
            c.q->FieldByName("CODMURAVE").SetString(it->second);
            c.q->Post();
        }
    }
    // The rows were changed through the queries, behind the grids, so each existing model is told
    // to read them again.
    for (auto& m : modelos_)
        if (m) m->Recarrega();
}

// --- TFrmParametrosMurave --------------------------------------------------------------------------

TFrmParametrosMurave::TFrmParametrosMurave(db::Connection& conexao, std::function<void()> reabreCliente, QWidget* parent)
    : QDialog(parent), dados_(conexao, [](const std::string& erro) { TrataErroRestricao(erro); }),
      reabreCliente_(std::move(reabreCliente)) {
    setWindowTitle(QStringLiteral("Murave 2010 (Vrs: ") + Q(VersaoCompletaPrograma()) + QStringLiteral(")"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informe o Cód.Murave da Entidade Prefeitura na estrutura orçamentária do município:"), this));
    edPref_ = new QLineEdit(this);
    edPref_->setMaxLength(2);
    lay->addWidget(edPref_);
    // Fills the two-button array passed in. Button 0 stands for the first value of the field and
    // button 1 for the second, the order that Mostra and Grava rely on. The group box is the
    // buttons' parent, which keeps each pair exclusive on its own.
    auto grupo = [&](const QString& titulo, const QString& a, const QString& b, QRadioButton** par, bool colunas) {
        auto* g = new QGroupBox(titulo, this);
        QBoxLayout* l = colunas ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        par[0] = new QRadioButton(a, g);
        par[1] = new QRadioButton(b, g);
        l->addWidget(par[0]);
        l->addWidget(par[1]);
        lay->addWidget(g);
    };
    grupo(QStringLiteral("Utiliza Código de Aplicação na Dotação Orçamentária"), QStringLiteral("SIM"),
          QStringLiteral("NÃO"), vinc_, true);
    grupo(QStringLiteral("Gerar Balancetes da Entidade Principal..."), QStringLiteral("Isoladamente"),
          QStringLiteral("Agrupados pelo Código da UG do Murave"), balanc_, false);
    grupo(QStringLiteral("Utiliza Código de Aplicação no Cronog.de Desembolso"), QStringLiteral("SIM"),
          QStringLiteral("NÃO"), crodes_, true);
    grupo(QStringLiteral("Utiliza Código de Aplicação na Previsão de Arrecadação"), QStringLiteral("SIM"),
          QStringLiteral("NÃO"), prevrec_, true);
    auto* barra = new QHBoxLayout;
    auto* ajuda = Botao(QStringLiteral("?"), this);
    btnAlterar_ = Botao(QStringLiteral("&Alterar"), this);
    btnConfirmar_ = Botao(QStringLiteral("&Confirmar"), this);
    btnFechar_ = Botao(QStringLiteral("Fecha&r"), this);
    barra->addWidget(ajuda);
    barra->addStretch();
    barra->addWidget(btnAlterar_);
    barra->addWidget(btnConfirmar_);
    barra->addWidget(btnFechar_);
    lay->addLayout(barra);
    connect(btnAlterar_, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btnConfirmar_, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnFechar_, &QPushButton::clicked, this, [this] { Fechar(); });
    connect(ajuda, &QPushButton::clicked, this, [this] {
        TFrmAjudaParametros a(this);
        a.exec();
    });
}

void TFrmParametrosMurave::Mostra() {
    auto& q = dados_.Consulta();
    if (!q.IsOpen() || q.IsEmpty()) return;
    edPref_->setText(Q(q.FieldByName("PREF_MURAVE").AsString()));
    auto marca = [&](QRadioButton** par, const char* campo, const char* primeiro) {
        const std::string v = q.FieldByName(campo).AsString();
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted while both are set. "S" in VINC_MURAVE checks the first, "N" the
        // second, and an empty field leaves both off.
        par[0]->setAutoExclusive(false);
        par[1]->setAutoExclusive(false);
        par[0]->setChecked(v == primeiro);
        par[1]->setChecked(!v.empty() && v != primeiro);
        par[0]->setAutoExclusive(true);
        par[1]->setAutoExclusive(true);
    };
    marca(vinc_, "VINC_MURAVE", "S");
    marca(balanc_, "ZMV_TIPOBALANC", "I");
    marca(crodes_, "VINC_CRODES_MURAVE", "S");
    marca(prevrec_, "VINC_PREVRECORC_MURAVE", "S");
}

void TFrmParametrosMurave::Grava(bool confirmando) {
    auto& q = dados_.Consulta();
    // Fields can be written only while the record is in edit. In any other state the controls are
    // ignored.
    if (q.State() != db::DatasetState::Edit) return;
    const QString pref = edPref_->text().trimmed();
    if (pref.isEmpty()) {
        q.FieldByName("PREF_MURAVE").Clear();
    } else {
        // The code is a whole number: a text that is not one is refused (the record stays in edit
        // mode and nothing is saved), never written as 0.
        try {
            q.FieldByName("PREF_MURAVE").SetInteger(StrToInt(pref.toStdString()));
        } catch (const ErroConversao&) {
            // When confirming, the error leaves through Confirmar before anything is applied. When
            // edit mode is merely being left, a text such as "1x" is passed over and the field
            // keeps its earlier value.
            if (confirmando) throw;
        }
    }
    auto grava = [&](QRadioButton** par, const char* campo, const char* a, const char* b) {
        // With neither button checked the field is not written, so an unset parameter stays unset
        // instead of becoming the second choice.
        if (par[0]->isChecked()) q.FieldByName(campo).SetString(a);
        else if (par[1]->isChecked()) q.FieldByName(campo).SetString(b);
    };
    grava(vinc_, "VINC_MURAVE", "S", "N");
    grava(balanc_, "ZMV_TIPOBALANC", "I", "G");
    grava(crodes_, "VINC_CRODES_MURAVE", "S", "N");
    grava(prevrec_, "VINC_PREVRECORC_MURAVE", "S", "N");
}

void TFrmParametrosMurave::SomenteLeitura(bool leitura) {
    edPref_->setEnabled(!leitura);
    QPalette p = edPref_->palette();
    // The edit takes the button colour as its background while locked and gets the normal one back
    // for editing, both from the dialog's own palette.
    p.setColor(QPalette::Base, leitura ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    edPref_->setPalette(p);
    for (QRadioButton** par : {vinc_, balanc_, crodes_, prevrec_})
        for (int i = 0; i < 2; ++i) par[i]->setEnabled(!leitura);
    btnAlterar_->setEnabled(leitura);
    btnConfirmar_->setEnabled(!leitura);
    // The same button ends editing or closes the dialog, and its caption follows the mode; Fechar
    // makes the matching choice.
    btnFechar_->setText(leitura ? QStringLiteral("Fecha&r") : QStringLiteral("Cancela&r"));
}

void TFrmParametrosMurave::FormShow() {
    // The record must be open before Mostra, which does nothing on a closed query. This runs at
    // every showing, so the dialog starts from fresh data and in read-only mode.
    dados_.Abre();
    Mostra();
    SomenteLeitura(true);
}

void TFrmParametrosMurave::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFrmParametrosMurave::Alterar() {
    dados_.Alterar();
    SomenteLeitura(false);
}

void TFrmParametrosMurave::Confirmar() {
    Grava(true);
    // After a refusal the controls stay enabled with what was typed, so the user can correct it
    // and confirm again. After success they are filled again from the record.
    if (dados_.Confirmar()) {
        Mostra();
        SomenteLeitura(true);
    }
}

void TFrmParametrosMurave::Fechar() {
    // While editing, this only goes back to read-only. The typed values are put into the record
    // first and stay pending, so a later Alterar and Confirmar still saves them; the next press
    // closes the dialog, and done drops what was not confirmed.
    if (dados_.Editando()) {
        Grava(false);
        dados_.Cancelar();
        SomenteLeitura(true);
        return;
    }
    reject();
}

void TFrmParametrosMurave::done(int r) {
    // Buttons, Esc and the title bar all end in done, so the clean-up stands here. The record is
    // closed first, and then the client data is reopened so that the rest of the program sees the
    // confirmed parameters.
    dados_.Fecha();
    if (reabreCliente_) reabreCliente_();
    QDialog::done(r);
}

// --- Help windows ----------------------------------------------------------------------------------

namespace {
// The picture of the help: a shortcut's properties window on its "Atalho" tab, the "Destino" field marked.
QPixmap ImagemAtalho() {
    QPixmap img(420, 230);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(120, 120, 120));
    // drawRect with a one-pixel pen covers one pixel more than the width and height given, so 1 is
    // taken off to keep the right and bottom edges inside the picture.
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.fillRect(1, 1, img.width() - 2, 24, QColor(255, 255, 255));
    p.setPen(Qt::black);
    p.drawText(QRect(8, 1, 400, 24), Qt::AlignVCenter, QStringLiteral("Propriedades de Murave"));
    const QString abas[] = {QStringLiteral("Geral"), QStringLiteral("Atalho"), QStringLiteral("Compatibilidade"),
                            QStringLiteral("Segurança")};
    int x = 8;
    for (int i = 0; i < 4; ++i) {
        // The width follows the text in the current font plus 8 pixels on each side, so the tabs
        // fit whatever font the system supplies.
        const int w = p.fontMetrics().horizontalAdvance(abas[i]) + 16;
        const QRect aba(x, 32, w, 22);
        p.fillRect(aba, i == 1 ? QColor(255, 255, 255) : QColor(225, 225, 225));
        p.setPen(QColor(150, 150, 150));
        p.drawRect(aba);
        p.setPen(Qt::black);
        p.drawText(aba, Qt::AlignCenter, abas[i]);
        x += w;
    }
    // The page begins at 54, where the tabs end (32 + 22), and the 17 and 63 taken off leave a
    // margin of about 8 pixels at the right and bottom.
    const QRect pagina(8, 54, img.width() - 17, img.height() - 63);
    p.fillRect(pagina, QColor(255, 255, 255));
    p.setPen(QColor(150, 150, 150));
    p.drawRect(pagina);
    p.setPen(Qt::black);
    const char* rotulos[] = {"Tipo de destino:", "Local de destino:", "Destino:", "Iniciar em:"};
    const char* valores[] = {"Aplicativo", "Murave", "\"C:\\Murave\\Murave.exe\"", "C:\\Murave"};
    for (int i = 0; i < 4; ++i) {
        // The rows start at 66, 102, 138 and 174; the last ends at 196, still inside the page,
        // which ends near 221.
        const int y = 66 + i * 36;
        p.drawText(QRect(18, y, 120, 22), Qt::AlignVCenter, QString::fromUtf8(rotulos[i]));
        const QRect campo(140, y, 258, 22);
        // Only the last two rows get a box, as the fields of the real window that can be edited;
        // the first two are plain text.
        if (i >= 2) {
            p.setPen(QColor(150, 150, 150));
            p.drawRect(campo);
            p.setPen(Qt::black);
        }
        p.drawText(campo.adjusted(4, 0, 0, 0), Qt::AlignVCenter, QString::fromUtf8(valores[i]));
        if (i == 2) {
            p.setPen(QPen(QColor(220, 0, 0), 3));
            // The red frame stands 5 pixels outside the field, from 133 to 165, and so clears the
            // next row at 174. The pen goes back to black for that row's text.
            p.drawRect(campo.adjusted(-5, -5, 5, 5));
            p.setPen(Qt::black);
        }
    }
    return img;
}
}  // namespace

TFrmAjudaPath::TFrmAjudaPath(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ajuda"));
    auto* lay = new QVBoxLayout(this);
    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("Imagem"));
    imagem->setPixmap(ImagemAtalho());
    lay->addWidget(imagem, 0, Qt::AlignHCenter);
    auto* texto = new QPlainTextEdit(this);
    texto->setReadOnly(true);
    texto->setPlainText(QStringLiteral("\n\nClique com o botão direto sobre o atalho do aplicativo do murave instalado, \n"
                                       "selecione a aba atalho e copie a informação constante no campo Destino \n"
                                       "conforme a imagem."));
    lay->addWidget(texto);
    auto* sair = Botao(QStringLiteral("Sair (Esc)"), this);
    lay->addWidget(sair, 0, Qt::AlignRight);
    // Esc needs no code of its own, because QDialog already answers it with reject.
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAjudaParametros::TFrmAjudaParametros(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ajuda"));
    auto* lay = new QVBoxLayout(this);
    const QString recomenda = QStringLiteral("Neste caso aconselhamos a deixar marcado como ");
    // Adds a bold title and, below it, a text that wraps to the dialog's width. The sections
    // appear in the order of the calls, so a new parameter needs one more call at its place.
    auto secao = [&](const QString& titulo, const QString& texto) {
        auto* t = new QLabel(titulo, this);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        lay->addWidget(t);
        auto* c = new QLabel(texto, this);
        c->setWordWrap(true);
        lay->addWidget(c);
    };
    secao(QStringLiteral("Cód.Murave da Entidade Prefeitura:"),
          QStringLiteral("Código da entidade Prefeitura na estrutura orçamentária do município no Murave."));
    secao(QStringLiteral("Utiliza Código de Aplicação na Dotação Orçamentária:"), recomenda + QStringLiteral("SIM."));
    secao(QStringLiteral("Gerar Balancetes da Entidade Principal..."),
          recomenda + QStringLiteral("Isoladamente. Antes de agrupar, entre em contato com o suporte."));
    secao(QStringLiteral("Utiliza Código de Aplicação no Cronog.de Desembolso:"), recomenda + QStringLiteral("SIM."));
    secao(QStringLiteral("Utiliza Código de Aplicação na Previsão de Arrecad.:"), recomenda + QStringLiteral("SIM."));
    auto* fechar = Botao(QStringLiteral("Fecha&r"), this);
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qvor::shell
