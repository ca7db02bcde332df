/*
 * Shows a planning XML file in one of three tabs, one per file type, each with its own reader.
 * Grades and Cabecalho describe the grids and totals, and MontaAba builds the empty widgets from
 * them once. AbrirArquivoClick clears the tab, reads the file on a worker thread, checks its
 * document type and hands over to Mostra, which binds the grids to the reader's tables. From then
 * on SeguePai refilters the child grids when a parent's current row changes. The models point into
 * the reader's tables, so Limpa must detach them before the reader closes or reads again.
 */
#include "planning/telas/UVisualizaPlanejamento.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <future>

#include "DataModules/UCaminhos.h"
#include "platform/os/FormatoNumero.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "telas/config/MuraveIni.h"

namespace qvor::planning {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A plain message box (no kind): the window's notices.
void Aviso(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Personalizado, ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
}

// Both texts are bare pointers, so they must be string literals or outlive the grids that keep
// them.
struct DefColuna {
    const char* campo;
    const char* titulo;
};

// tabela is the key that ties a grid together: the reader's table is looked up by it, the view
// takes it as object name, and a child grid repeats its parent's tabela in pai. A path changed in
// one place must change in the others.
struct DefGrade {
    const char* subAba;   // the inner tab
    const char* legenda;  // the grid's caption
    std::string tabela;
    std::string pai;      // the table whose selected row the grid follows ("" for a top grid)
    std::vector<DefColuna> colunas;
};

// The order here is the column order on screen. Each campo must match a field name of the reader's
// action table, while titulo can be changed freely.
const std::vector<DefColuna> kColunasAcaoPPA = {
    {"Orgao", "Orgão"},
    {"UO", "UO"},
    {"UE", "UE"},
    {"CodigoAcao", "Projativ"},
    {"MFCFAno1_QuantidadeMetaFisica", "Meta Fisica Ano 1"},
    {"MFCFAno1_ValorCustoFinanceiro", "Vlr. Financ. Ano 1"},
    {"MFCFAno2_QuantidadeMetaFisica", "Meta Fisica Ano 2"},
    {"MFCFAno2_ValorCustoFinanceiro", "Vlr. Financ. Ano 2"},
    {"MFCFAno3_QuantidadeMetaFisica", "Meta Fisica Ano 3"},
    {"MFCFAno3_ValorCustoFinanceiro", "Vlr. Financ. Ano 3"},
    {"MFCFAno4_QuantidadeMetaFisica", " Meta Fisica Ano 4"},
    {"MFCFAno4_ValorCustoFinanceiro", "Vlr. Financ. Ano 4"},
};

// Builds the three grids of one LOA program group. The child paths are derived from programa:
// "ProgramaNaoContinuado" gives "ProgramaNaoContinuado/IndicadorAnual" and
// "ProgramaNaoContinuado/AcaoDoProgramaLOA", both with "ProgramaNaoContinuado" as pai. subAba is
// kept as a bare pointer, so pass a literal; programa is copied into strings.
std::vector<DefGrade> GradesLOA(const char* programa, const char* subAba) {
    const std::string p = programa;
    const std::string metas = p + "/IndicadorAnual", acoes = p + "/AcaoDoProgramaLOA";
    return {
        {subAba, "Programas", programa, "", {{"CodigoPrograma", "Programa"}, {"Orgao", "Entidade Murave"}, {"CustoAnualPrograma", "Custo Programa"}}},
        {subAba, "Metas", metas, programa, {{"CodigoIndicador", "Indicador"}, {"IndiceRecente", "Indice Recente"}, {"IndiceFuturo", "Indice Futuro"}}},
        {subAba, "Ações", acoes, programa,
         {{"Orgao", "Ent.Murave"}, {"UO", "UO"}, {"UE", "UE"}, {"FuncaoGoverno", "Função"}, {"SubfuncaoGoverno", "SubFunção"},
          {"CodigoAcao", "Projativ"}, {"QuantidadeMetaFisica", "Meta Fisica"}, {"ValorCustoFinanceiro", "Custo Financeiro"}}},
    };
}

std::vector<DefGrade> Grades(TipoArquivoPlanejamento t) {
    if (t == TipoArquivoPlanejamento::PPAAtualizado)
        return {
            {"Programas Continuado", "Programas", "ProgramaContinuado", "",
             {{"CodigoPrograma", "CodigoPrograma"}, {"Orgao", "Orgao"}, {"UO", "UO"}, {"UE", "UE"}, {"CustoTotalPrograma", "CustoTotalPrograma"}}},
            {"Programas Continuado", "Metas", "ProgramaContinuado/IndicadorPlurianual", "ProgramaContinuado",
             {{"CodigoIndicador", "Cód.Indicador"}, {"IndiceRecente", "Ind. Recente"}, {"IndiceFuturo", "Ind. Futuro"},
              {"QuantidadeAno1", "Qtd.Ano 1"}, {"QuantidadeAno2", "Qtd.Ano 2"}, {"QuantidadeAno3", "Qtd.Ano 3"},
              {"QuantidadeAno4", "Qtd.Ano 4"}}},
            {"Programas Continuado", "Ações", "ProgramaContinuado/AcaoDoProgramaPPA", "ProgramaContinuado", kColunasAcaoPPA},
            {"Estimativa de Receita", "Receitas", "EstimativaReceitasPPA", "",
             {{"Tipo", "Tipo"}, {"Codigo", "Receita"}, {"ReceitaDeducao", "Dedução"}, {"ValorAno1", "Valor Ano 1"},
              {"ValorAno2", "Valor Ano 2"}, {"ValorAno3", "Valor Ano 3"}, {"ValorAno4", "Valor Ano 4"}}},
        };
    // Both LOA types share these six grids, and LOAAtualizada adds a seventh below. MontaAba
    // creates the inner tabs in the order they first appear in this list.
    auto g = GradesLOA("ProgramaContinuadoAnual", "Programas Continuado");
    auto n = GradesLOA("ProgramaNaoContinuado", "Programas não Continuado");
    g.insert(g.end(), n.begin(), n.end());
    if (t == TipoArquivoPlanejamento::LOAAtualizada)
        g.push_back({"Alterações Orçamentárias", "", "DemonstrativoAltOrcam", "",
                     {{"Finalidade", "Finalidade"}, {"SuplementacaoAnulacao", "SuplementacaoAnulacao"},
                      {"SuplementacaoExcesso", "SuplementacaoExcesso"}, {"SuplementacaoSuperavit", "SuplementacaoSuperavit"},
                      {"EspecialAnulacao", "EspecialAnulacao"}, {"EspecialExcesso", "EspecialExcesso"},
                      {"EspecialSuperavit", "EspecialSuperavit"}}});
    return g;
}

// MontaAba creates one label per entry and Mostra calls this again to fill them by position, so
// the result must depend on t alone and keep a fixed order.
std::vector<std::pair<const char*, const char*>> Cabecalho(TipoArquivoPlanejamento t) {
    std::vector<std::pair<const char*, const char*>> c = {{"Qtd.Programas:", "QuantidadeProgramas"},
                                                          {"Valor Total dos Programas:", "DespesaTotalProgramas"},
                                                          {"Valor Total das Ações:", "DespesaTotalAcoes"}};
    if (t == TipoArquivoPlanejamento::PPAAtualizado) c.push_back({"Previsão de Receita:", "PrevisaoTotalReceitas"});
    if (t == TipoArquivoPlanejamento::LOAAtualizada) {
        c.push_back({"Receita Prevista:", "ReceitaPrevista"});
        c.push_back({"Suplementado Anulação:", "TotalSuplementacaoAnulacao"});
        c.push_back({"Suplementado Excesso:", "TotalSuplementacaoExcesso"});
        c.push_back({"Suplementado Superávit:", "TotalSuplementacaoSuperavit"});
        c.push_back({"Especial Anulação:", "TotalEspecialAnulacao"});
        c.push_back({"Especial Excesso:", "TotalEspecialExcesso"});
        c.push_back({"Especial Superávit:", "TotalEspecialSuperavit"});
    }
    return c;
}

// The value of a field as the grids show it (its display format, in the display number format).
QString TextoCampo(db::Dataset& d, const std::string& campo) {
    auto* f = d.FindField(campo);
    // The order matters: the field must exist and the dataset must stand on a row before IsNull
    // can be asked. Any failed test gives an empty text.
    if (!f || !d.IsOpen() || d.IsEmpty() || d.Eof() || f->IsNull()) return {};
    const db::Value v = f->AsValue();
    const std::string& mascara = f->DisplayFormat();
    if (!mascara.empty()) {
        const auto& fmt = os::FormatoNumero::Exibicao();
        // A decimal is formatted from its text, not through a double, so no digits are lost on the
        // way to the mask. Values that are neither decimal nor integer ignore the mask and fall
        // through to TextoValor.
        if (const auto* dec = std::get_if<db::Decimal>(&v)) return Q(fmt.FormatarDecimal(dec->ToString(), mascara));
        if (const auto* i = std::get_if<int64_t>(&v)) return Q(fmt.Formatar(static_cast<double>(*i), mascara));
    }
    return ui::TextoValor(v, f->Type());
}

}  // namespace

struct TFrmVisualizaPlanejamento::Grade {
    DefGrade def;
    QTableView* view = nullptr;
    std::unique_ptr<ui::ModeloDataset> modelo;
};

// Members are destroyed in reverse order, so grades, whose models refer to the reader's tables, go
// before leitor. Keep leitor declared above grades.
struct TFrmVisualizaPlanejamento::Aba {
    explicit Aba(TipoArquivoPlanejamento t) : tipo(t), leitor(t) {}
    TipoArquivoPlanejamento tipo;
    TLeitorPlanejamento leitor;
    QWidget* pagina = nullptr;
    QLineEdit* edArquivo = nullptr;
    QPushButton* btnAbrir = nullptr;
    QToolButton* btnLocaliza = nullptr;
    std::vector<std::pair<QString, QLabel*>> valores;
    std::vector<std::unique_ptr<Grade>> grades;
};

TFrmVisualizaPlanejamento::TFrmVisualizaPlanejamento(QWidget* parent) : QDialog(parent) {
    // Default for a replaceable function; AbrirArquivoClick calls it at each opening, so a
    // replacement made after construction takes effect. escolheArquivo below works the same way
    // for LocalizaClick.
    pastaTabelas = [] { return datamodules::CaminhoBaseDados("TD"); };
    dialogo_ = new QFileDialog(this);
    dialogo_->setNameFilter("XML (*.xml)");
    dialogo_->setFileMode(QFileDialog::ExistingFile);
    escolheArquivo = [this]() -> QString {
        if (dialogo_->exec() != QDialog::Accepted || dialogo_->selectedFiles().isEmpty()) return {};
        return dialogo_->selectedFiles().first();
    };
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    v->addWidget(PageControl, 1);
    const std::pair<TipoArquivoPlanejamento, const char*> kinds[] = {{TipoArquivoPlanejamento::PPAAtualizado, "PPA Atualizado"},
                                                                     {TipoArquivoPlanejamento::LOAInicial, "LOA Inicial"},
                                                                     {TipoArquivoPlanejamento::LOAAtualizada, "LOA Atualizada"}};
    for (const auto& [t, titulo] : kinds) {
        // The slot is the enum's integer value, and the accessors index abas_ the same way. They
        // dereference it without a test, so each type they are asked for must be built in this
        // loop.
        auto& aba = abas_[static_cast<int>(t)];
        aba = std::make_unique<Aba>(t);
        aba->pagina = new QWidget(PageControl);
        PageControl->addTab(aba->pagina, Q(titulo));
        MontaAba(*aba);
    }
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnFechar = new QPushButton("&Fechar", this);
    BtnFechar->setAutoDefault(false);
    connect(BtnFechar, &QPushButton::clicked, this, [this] { close(); });
    rodape->addWidget(BtnFechar);
    v->addLayout(rodape);
    PageControl->setCurrentIndex(0);
    FormShow();
    resize(1000, 680);
}

TFrmVisualizaPlanejamento::~TFrmVisualizaPlanejamento() {
    // The views are child widgets, deleted by the base class destructor after abas_ has taken the
    // models and tables with it. They are detached while both still exist.
    for (auto& a : abas_)
        if (a)
            for (auto& g : a->grades) g->view->setModel(nullptr);
}

void TFrmVisualizaPlanejamento::FormShow() { setWindowTitle("Visualiza Arquivos Planejamento"); }

void TFrmVisualizaPlanejamento::MontaAba(Aba& aba) {
    auto* v = new QVBoxLayout(aba.pagina);
    auto* topo = new QHBoxLayout;
    aba.btnAbrir = new QPushButton("&Abrir Arquivo", aba.pagina);
    aba.btnAbrir->setAutoDefault(false);
    topo->addWidget(aba.btnAbrir);
    topo->addWidget(new QLabel("Arquivo XML", aba.pagina));
    aba.edArquivo = new QLineEdit(aba.pagina);
    aba.edArquivo->setReadOnly(true);
    topo->addWidget(aba.edArquivo, 1);
    aba.btnLocaliza = new QToolButton(aba.pagina);
    aba.btnLocaliza->setText("...");
    aba.btnLocaliza->setToolTip("Localiza Arquivo XML");
    topo->addWidget(aba.btnLocaliza);
    v->addLayout(topo);
    const TipoArquivoPlanejamento t = aba.tipo;
    connect(aba.btnAbrir, &QPushButton::clicked, this, [this, t] { AbrirArquivoClick(t); });
    connect(aba.btnLocaliza, &QToolButton::clicked, this, [this, t] { LocalizaClick(t); });

    auto* cab = new QGroupBox(aba.pagina);
    auto* grade = new QGridLayout(cab);
    int i = 0;
    for (const auto& [legenda, campo] : Cabecalho(t)) {
        auto* valor = new QLabel(cab);
        valor->setMinimumWidth(110);
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Four pairs per row, each pair taking two grid columns. The tenth entry of LOAAtualizada
        // has i = 9, so its caption goes to row 2, column 2 and its value to column 3.
        grade->addWidget(new QLabel(Q(legenda), cab), i / 4, (i % 4) * 2);
        grade->addWidget(valor, i / 4, (i % 4) * 2 + 1);
        aba.valores.push_back({Q(legenda), valor});
        ++i;
    }
    v->addWidget(cab);

    auto* sub = new QTabWidget(aba.pagina);
    v->addWidget(sub, 1);
    std::map<std::string, QSplitter*> paginas;
    for (auto& def : Grades(t)) {
        // pg refers to the map's own slot, which is null the first time a subAba is seen. Storing
        // the new splitter through it makes later grids with the same subAba stack in that tab
        // instead of opening another.
        QSplitter*& pg = paginas[def.subAba];
        if (!pg) {
            pg = new QSplitter(Qt::Vertical, sub);
            sub->addTab(pg, Q(def.subAba));
        }
        auto* caixa = new QWidget(pg);
        auto* cv = new QVBoxLayout(caixa);
        cv->setContentsMargins(0, 0, 0, 0);
        if (*def.legenda) cv->addWidget(new QLabel(Q(def.legenda), caixa));
        auto g = std::make_unique<Grade>();
        // Copied because the list from Grades lasts only as long as this loop, while SeguePai and
        // Mostra need the definition for the life of the window.
        g->def = def;
        g->view = new QTableView(caixa);
        g->view->setObjectName(Q(def.tabela));
        g->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        std::vector<ui::ColunaGrade> cols;
        for (const auto& c : def.colunas) cols.push_back({c.campo, Q(c.titulo), 0, false});
        // An empty model is made right away so that Limpa can call Define on it even before a
        // first file has been opened.
        g->modelo = std::make_unique<ui::ModeloDataset>(this);
        g->modelo->UsaFormatosDosCampos("");
        cv->addWidget(g->view, 1);
        // The legislation has no grid of its own, just this label, which SeguePai fills. It exists
        // for one file type, hence the null tests on lblLegislacao_ elsewhere.
        if (t == TipoArquivoPlanejamento::LOAAtualizada && def.tabela == "DemonstrativoAltOrcam") {
            auto* linha = new QHBoxLayout;
            linha->addWidget(new QLabel("Legislação:", caixa));
            lblLegislacao_ = new QLabel(caixa);
            linha->addWidget(lblLegislacao_, 1);
            cv->addLayout(linha);
        }
        pg->addWidget(caixa);
        aba.grades.push_back(std::move(g));
    }
}

QLineEdit* TFrmVisualizaPlanejamento::EdArquivo(TipoArquivoPlanejamento t) { return abas_[static_cast<int>(t)]->edArquivo; }
QPushButton* TFrmVisualizaPlanejamento::BtnAbrir(TipoArquivoPlanejamento t) { return abas_[static_cast<int>(t)]->btnAbrir; }
TLeitorPlanejamento& TFrmVisualizaPlanejamento::Leitor(TipoArquivoPlanejamento t) { return abas_[static_cast<int>(t)]->leitor; }

// tabela must be the full path, such as "ProgramaContinuado/AcaoDoProgramaPPA"; a table that has
// no grid in this tab gives nullptr.
QTableView* TFrmVisualizaPlanejamento::GradeDe(TipoArquivoPlanejamento t, const std::string& tabela) {
    for (auto& g : abas_[static_cast<int>(t)]->grades)
        if (tabela == g->def.tabela) return g->view;
    return nullptr;
}

// legenda is compared exactly, colon included: "Qtd.Programas:" finds its value and
// "Qtd.Programas" gives an empty text.
QString TFrmVisualizaPlanejamento::ValorCabecalho(TipoArquivoPlanejamento t, const QString& legenda) {
    for (auto& [l, valor] : abas_[static_cast<int>(t)]->valores)
        if (l == legenda) return valor->text();
    return {};
}

QString TFrmVisualizaPlanejamento::LegislacaoAlteracao() const { return lblLegislacao_ ? lblLegislacao_->text() : QString(); }

void TFrmVisualizaPlanejamento::LocalizaClick(TipoArquivoPlanejamento t) {
    const QString arquivo = escolheArquivo ? escolheArquivo() : QString();
    // A cancelled choice comes back empty and leaves the earlier path in place. Nothing is read
    // until AbrirArquivoClick.
    if (!arquivo.isEmpty()) EdArquivo(t)->setText(arquivo);
}

// Each view drops its model before the model drops its table, and the reader closes last, so
// nothing on screen refers to a closed table. lblLegislacao_ is cleared just for its own tab,
// since clearing another tab must not blank it.
void TFrmVisualizaPlanejamento::Limpa(Aba& aba) {
    for (auto& g : aba.grades) {
        g->view->setModel(nullptr);
        g->modelo->Define(nullptr, {});
    }
    for (auto& [l, valor] : aba.valores) valor->clear();
    if (aba.tipo == TipoArquivoPlanejamento::LOAAtualizada && lblLegislacao_) lblLegislacao_->clear();
    aba.leitor.Fecha();
}

void TFrmVisualizaPlanejamento::AbrirArquivoClick(TipoArquivoPlanejamento t) {
    Aba& aba = *abas_[static_cast<int>(t)];
    const std::string xtr = TLeitorPlanejamento::ArquivoTransformacao(t);
    const std::filesystem::path transformacao = std::filesystem::u8path(pastaTabelas ? pastaTabelas() : std::string()) / xtr;
    std::error_code ec;
    // Tested before Limpa, so a lacking transformation file leaves the data on screen untouched,
    // whereas an empty path below is reported after the tab is cleared. With ec passed, a file
    // system error counts as not found instead of throwing.
    if (!std::filesystem::is_regular_file(transformacao, ec)) {
        const char* versao = t == TipoArquivoPlanejamento::PPAAtualizado ? "8.0.0.202" : "8.0.0.200";
        Aviso("Arquivo \"" + xtr + "\" não encontrado!!!" + shell::QuebraLinha() +
              "Atualize os arquivos Auxiliares do Tabdef para a vrs. " + versao + " ou superior!!!");
        return;
    }
    Limpa(aba);
    const QString caminho = aba.edArquivo->text().trimmed();
    if (caminho.isEmpty()) {
        Aviso("Informe o arquivo XML!!!");
        return;
    }
    // read and parsed on a worker: the screen keeps painting (and takes no other action) meanwhile; its grids
    // hold no table of the reader until the reading ends
    const std::filesystem::path arquivo = std::filesystem::u8path(S(caminho));
    // Read on the window's thread and copied into the task, so the worker does not call
    // tamanhoMaximo. The raw leitor pointer stays valid because this method does not return before
    // the task has ended.
    const std::uintmax_t maximo = tamanhoMaximo ? tamanhoMaximo() : shell::TamanhoMaximoXmlExterno();
    TLeitorPlanejamento* leitor = &aba.leitor;
    shell::TfrmAguardeVista::Abre(QStringLiteral("Carregando Arquivo..."));
    // launch::async is required: a deferred task would never report ready to the loop below, and
    // the wait would not end. The result is the error text, with empty meaning success, which is
    // why an exception without a message gets a fixed one.
    auto tarefa = std::async(std::launch::async, [leitor, arquivo, maximo]() -> std::string {
        try {
            leitor->Le(arquivo, maximo);
            return {};
        } catch (const std::exception& e) {
            return e.what()[0] ? e.what() : "Não foi possível ler o arquivo.";
        }
    });
    // Waits at most 15 ms per pass, then lets pending paint and timer events run. User input is
    // held back so that no click can clear or reopen the tab while the worker is filling its
    // reader.
    while (tarefa.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::string falha = tarefa.get();
    shell::TfrmAguardeVista::Fecha();
    if (!falha.empty()) {
        // Cleared a second time so that a failed reading leaves a blank tab and a closed reader.
        Limpa(aba);
        shell::MostraMensagem(falha, ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    const std::string exigido = TLeitorPlanejamento::TipoDocumentoExigido(t);
    // An empty exigido means the type has no such check. Otherwise a header without TipoDocumento,
    // or with a null one, gives an empty tipo and is refused like a wrong one. This runs before
    // Mostra, so data of a refused file is not displayed.
    if (!exigido.empty()) {
        auto* f = aba.leitor.Cabecalho().FindField("TipoDocumento");
        const std::string tipo = f && !f->IsNull() ? f->AsString() : std::string();
        if (tipo != exigido) {
            Limpa(aba);
            Aviso(t == TipoArquivoPlanejamento::PPAAtualizado ? "Arquivo informado não pertence ao PPA Atualizado!!!"
                                                              : "Arquivo informado não pertence a LOA Inicial!!!");
            return;
        }
    }
    Mostra(aba);
}

void TFrmVisualizaPlanejamento::Mostra(Aba& aba) {
    auto& cab = aba.leitor.Cabecalho();
    const auto campos = Cabecalho(aba.tipo);
    // Relies on aba.valores having been filled from the same list in MontaAba; position i is the
    // only link between a label and its field.
    for (size_t i = 0; i < campos.size(); ++i) aba.valores[i].second->setText(TextoCampo(cab, campos[i].second));
    for (auto& g : aba.grades) {
        db::MemTable* tabela = aba.leitor.Tabela(g->def.tabela);
        std::vector<ui::ColunaGrade> cols;
        for (const auto& c : g->def.colunas) cols.push_back({c.campo, Q(c.titulo), 0, false});
        if (!tabela) continue;
        // The old model can be destroyed here because Limpa has already taken it off the view. The
        // new one is bound to the table that the reader has just loaded.
        g->modelo = std::make_unique<ui::ModeloDataset>(*tabela, std::move(cols), ui::CoresConfiguracao(), this);
        g->modelo->UsaFormatosDosCampos("");
        ui::LigaGrade(*g->view, *g->modelo);
        g->view->resizeColumnsToContents();
        g->view->horizontalHeader()->setStretchLastSection(true);
    }
    // a grid follows the row selected in the grid above it
    for (auto& g : aba.grades) {
        // Runs as a second loop because SeguePai reloads the child grids' models, so all of them
        // must be bound first. Grids with a pai are skipped; they are refreshed through their
        // parent.
        if (!g->def.pai.empty()) continue;
        Grade* pai = g.get();
        // A view gets a new selection model with each setModel, so the connection is made again
        // for each file opened. The captured aba and pai keep their addresses because both are
        // held by unique_ptr.
        connect(pai->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, &aba, pai](const QModelIndex&, const QModelIndex&) { SeguePai(aba, *pai); });
        if (pai->modelo->rowCount() > 0) pai->view->setCurrentIndex(pai->modelo->index(0, 0));
        // Called directly as well, since an empty parent grid raises no currentChanged and its
        // children would otherwise stay unfiltered.
        SeguePai(aba, *pai);
    }
}

// The id comes from the parent table's current record, not from the view, so the table must
// already stand on the selected row. If ProgramaContinuado stands on id 3, its Metas and Ações
// grids are both filtered to parent 3 and reloaded; grids under another parent are left alone.
void TFrmVisualizaPlanejamento::SeguePai(Aba& aba, Grade& pai) {
    db::MemTable* mestre = aba.leitor.Tabela(pai.def.tabela);
    const int id = mestre ? TLeitorPlanejamento::IdAtual(*mestre) : 0;
    for (auto& g : aba.grades) {
        if (g->def.pai != pai.def.tabela) continue;
        aba.leitor.FiltraPorPai(g->def.tabela, id);
        g->modelo->Recarrega();
    }
    if (aba.tipo == TipoArquivoPlanejamento::LOAAtualizada && pai.def.tabela == "DemonstrativoAltOrcam" &&
        lblLegislacao_) {
        // Filtered by name because this table is not in Grades, so the loop above does not reach
        // it.
        aba.leitor.FiltraPorPai("DemonstrativoAltOrcam/Legislacao", id);
        db::MemTable* leg = aba.leitor.Tabela("DemonstrativoAltOrcam/Legislacao");
        QString texto;
        if (leg && leg->IsOpen() && !leg->IsEmpty()) {
            leg->First();
            // Shows just the first legislation row of the selected alteration: Tipo 1 and Numero
            // 250 give "1/250". With no row the text stays empty, which clears what the previous
            // selection had left in the label.
            texto = TextoCampo(*leg, "Tipo") + "/" + TextoCampo(*leg, "Numero");
        }
        lblLegislacao_->setText(texto);
    }
}

}  // namespace qvor::planning
