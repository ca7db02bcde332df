/*
 * Lets the user mark planning records for sending again and shows the marked ones of the chosen
 * register type. The type combo drives everything: its index becomes the enum passed to the data
 * class, which opens the list into one shared query that the grid shows. Adding takes a key from a
 * modal search window, or marks the whole register, and removing takes the key from the grid's
 * current row. Database work runs through Executa, which reports an exception and returns false,
 * and a successful change ends by reopening the list.
 */
#include "planning/telas/UCadPlanej.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "planning/telas/UCadLegis.h"
#include "planning/telas/UPesquisasPlanejamento.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"
#include "shell/widgets/PassoFoco.h"

namespace qvor::planning {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

void Aviso(const std::string& texto) { shell::MostraMensagem(texto, ui::TipoDialogo::Informacao, {ui::Botao::OK}); }

}  // namespace

TFrmCadPlanej::TFrmCadPlanej(datamodules::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm), dados_(dm) {
    setWindowTitle("Acerto do Cadastro de Planejamento");
    // Held in a replaceable function, so the search windows can be answered without a real modal
    // loop.
    executaModal = [](QDialog& d) { return d.exec(); };
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel("Selecione o Tipo de Cadastro", this));
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    // Tipo casts the index of these items straight to TipoCadastroReenvio, so their order must
    // follow the values of the enum.
    COMBOTIPO->addItems({"CADASTRO DE PROGRAMAS", "CADASTRO DE AÇÕES", "CADASTRO DE LEGISLAÇÃO", "CADASTRO DE INDICADORES"});
    // Starts with nothing chosen. Adding, removing and listing each test for this -1 before they
    // call Tipo.
    COMBOTIPO->setCurrentIndex(-1);
    COMBOTIPO->installEventFilter(this);
    // activated fires only when the user picks an item, so setting the index from code does not
    // reload the list.
    connect(COMBOTIPO, &QComboBox::activated, this, [this](int) { COMBOTIPOChange(); });
    linha->addWidget(COMBOTIPO, 1);
    lblStatus = new QLabel("Status do Envio", this);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName("cbTipo");
    cbTipo->addItems({"INCLUSÃO", "ALTERAÇÃO"});
    cbTipo->setCurrentIndex(-1);
    cbTipo->installEventFilter(this);
    // Though hidden, the status combo still takes part: its index supplies the letter and its text
    // goes into the questions.
    lblStatus->hide();
    cbTipo->hide();
    linha->addWidget(lblStatus);
    linha->addWidget(cbTipo);
    v->addLayout(linha);
    CkAdiciona = new QCheckBox("Adicionar todos os Registros do Tipo de Cadastro", this);
    v->addWidget(CkAdiciona);
    v->addWidget(new QLabel("Inserir abaixo os Registros que deseja Reenviar", this));
    Grade = new QTableView(this);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A placeholder without data; ReabreLista replaces it once a type has been chosen.
    modelo_ = std::make_unique<ui::ModeloDataset>(this);
    v->addWidget(Grade, 1);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setFrameShape(QFrame::StyledPanel);
    v->addWidget(StatusBar);
    auto* botoes = new QHBoxLayout;
    BtnAdicionar = new QPushButton("&Adicionar", this);
    BtnRemover = new QPushButton("R&emover", this);
    BtnFechar = new QPushButton("Fecha&r", this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    for (auto* b : {BtnAdicionar, BtnRemover, BtnFechar}) b->setAutoDefault(false);
    connect(BtnAdicionar, &QPushButton::clicked, this, [this] { BtnAdicionarClick(); });
    connect(BtnRemover, &QPushButton::clicked, this, [this] { BtnRemoverClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { close(); });
    botoes->addWidget(BtnAdicionar);
    botoes->addWidget(BtnRemover);
    botoes->addStretch();
    botoes->addWidget(BtnFechar);
    v->addLayout(botoes);
    resize(720, 460);
}

TFrmCadPlanej::~TFrmCadPlanej() {
    // The model is a member and is destroyed before the base class deletes the grid, so the grid
    // must let go of it first.
    if (Grade) Grade->setModel(nullptr);
}

bool TFrmCadPlanej::eventFilter(QObject* o, QEvent* e) {
    if ((o == COMBOTIPO || o == cbTipo) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // A non-zero step marks a focus key, and its sign gives the direction. Returning true
        // consumes the key, so the combo does not also react to it by changing its item.
        if (const int passo = shell::widgets::PassoFoco(k)) {
            focusNextPrevChild(passo > 0);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Valid only with an item selected: an index of -1 would be cast to a value that matches no
// register type.
TipoCadastroReenvio TFrmCadPlanej::Tipo() const { return static_cast<TipoCadastroReenvio>(COMBOTIPO->currentIndex()); }

// Takes anything derived from std::exception, shows it through the restriction-error handler and
// turns it into false, so that callers can stop without a try block of their own.
bool TFrmCadPlanej::Executa(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        shell::TrataErroRestricao(e.what());
        return false;
    }
}

// The grid is detached before the query closes, because its model reads that query. When no type
// is chosen, or opening fails, the method stops there, leaving the grid empty and the status line
// blank.
void TFrmCadPlanej::ReabreLista() {
    Grade->setModel(nullptr);
    dados_.cdsQuery.Close();
    StatusBar->clear();
    if (COMBOTIPO->currentIndex() < 0) return;
    if (!Executa([this] { dados_.AbreLista(Tipo()); })) return;
    std::vector<ui::ColunaGrade> colunas;
    // The columns come from the fields of the open query, since each register type returns its own
    // set. They can therefore be built only after AbreLista has succeeded.
    for (const auto& nome : dados_.cdsQuery.FieldNames()) colunas.push_back({nome, Q(nome), 0, false});
    // The old model is freed by this assignment, which is harmless to the grid as it was detached
    // above.
    modelo_ = std::make_unique<ui::ModeloDataset>(dados_.cdsQuery, std::move(colunas), ui::CoresConfiguracao(), this);
    ui::LigaGrade(*Grade, *modelo_);
    Grade->resizeColumnsToContents();
    Grade->horizontalHeader()->setStretchLastSection(true);
    cdsQueryAfterOpen();
}

void TFrmCadPlanej::cdsQueryAfterOpen() { StatusBar->setText(Q(dados_.TextoStatus())); }

void TFrmCadPlanej::COMBOTIPOChange() {
    ReabreLista();
    // Runs at each choice of type, so a status picked for the previous type does not carry over.
    cbTipo->setCurrentIndex(0);  // "INCLUSÃO": new marks carry "I"
}

void TFrmCadPlanej::BtnAdicionarClick() {
    if (COMBOTIPO->currentIndex() < 0) {
        Aviso("Selecione um Tipo de Cadastro antes de adicionar um registro!");
        COMBOTIPO->setFocus();
        return;
    }
    if (cbTipo->currentIndex() < 0) {
        Aviso("Selecione o Status do Reenvio antes de adicionar um registro!");
        COMBOTIPO->setFocus();
        return;
    }
    const std::string letra = cbTipo->currentIndex() == 0 ? "I" : "A";
    const std::string status = S(cbTipo->currentText());
    const TipoCadastroReenvio tipo = Tipo();
    // With the box ticked no search window opens: one confirmation marks the whole register. A
    // failure returns before the list is reopened, so the grid keeps what it had.
    if (CkAdiciona->isChecked()) {
        std::string pergunta;
        switch (tipo) {
            case TipoCadastroReenvio::Programas:
                pergunta = "Deseja adicionar todo o cadastro de Programas com o status " + status + "?";
                break;
            case TipoCadastroReenvio::Acoes:
                pergunta = "Deseja adicionar todo o cadastro de Ações com o status " + status + "?";
                break;
            case TipoCadastroReenvio::Legislacao:
                pergunta = "Deseja adicionar todo o cadastro de Legislação com o status " + status + "?";
                break;
            // The question for indicators names no status, yet the letter is still passed to
            // MarcaTodos as for the other types.
            case TipoCadastroReenvio::Indicadores: pergunta = "Deseja adicionar todo o cadastro de Indicadores?"; break;
        }
        if (shell::MostraDialogoPadrao(pergunta, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                       ui::Botao::Sim, "Atenção") != ui::ResultadoModal::Sim)
            return;
        if (!Executa([&] { dados_.MarcaTodos(tipo, letra); })) return;
        ReabreLista();
        return;
    }
    // pesquisa owns the search window, while escolhido holds a plain pointer into it and knows how
    // to read the chosen key. escolhido must therefore be called before pesquisa is reset.
    std::unique_ptr<QDialog> pesquisa;
    std::function<ChaveReenvio()> escolhido;
    switch (tipo) {
        case TipoCadastroReenvio::Programas: {
            std::unique_ptr<TFrmPesqPrograma> p;
            // Built inside Executa, so an exception thrown while the window is being created is
            // reported and nothing is opened.
            if (!Executa([&] { p = std::make_unique<TFrmPesqPrograma>(dm_, dados_, this); })) return;
            escolhido = [f = p.get()] { return ChaveReenvio{f->Escolhido("PROGRAMA"), {}, {}}; };
            // Moving the pointer changes only its owner, not the window's address, so the pointer
            // captured in escolhido stays valid.
            pesquisa = std::move(p);
            break;
        }
        case TipoCadastroReenvio::Acoes: {
            std::unique_ptr<TFrmPesqProjativ> p;
            if (!Executa([&] { p = std::make_unique<TFrmPesqProjativ>(dm_, dados_, this); })) return;
            escolhido = [f = p.get()] { return ChaveReenvio{f->Escolhido("PROJATIV"), {}, {}}; };
            pesquisa = std::move(p);
            break;
        }
        case TipoCadastroReenvio::Legislacao: {
            auto p = std::make_unique<TFrmCadLegis>(dm_, this);
            // A law is not identified by a single code, so the complete key comes from the current
            // record of the legislation window, not from one column as in the other cases.
            escolhido = [f = p.get()] { return f->Dados().ChaveAtual(); };
            pesquisa = std::move(p);
            break;
        }
        case TipoCadastroReenvio::Indicadores: {
            std::unique_ptr<TFrmPesMetas> p;
            if (!Executa([&] { p = std::make_unique<TFrmPesMetas>(dm_, dados_, this); })) return;
            escolhido = [f = p.get()] { return ChaveReenvio{f->Escolhido("PK"), {}, {}}; };
            pesquisa = std::move(p);
            break;
        }
    }
    const int resultado = executaModal(*pesquisa);
    // Only an accepted window marks a record, but the list is reopened after a cancelled one as
    // well.
    if (resultado == QDialog::Accepted) {
        // Read while the window still exists; it is destroyed a few steps below.
        const ChaveReenvio chave = escolhido();
        if (!Executa([&] { dados_.Marca(tipo, letra, chave); })) return;
    }
    pesquisa.reset();
    ReabreLista();
}

void TFrmCadPlanej::BtnRemoverClick() {
    if (COMBOTIPO->currentIndex() < 0) {
        Aviso("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
        COMBOTIPO->setFocus();
        return;
    }
    ui::PedidoDialogo p;
    p.tipo = ui::TipoDialogo::Confirmacao;
    p.titulo = "Murave 2010";
    p.texto = "Selecione uma das opções..." + std::string(56, ' ');
    p.botoes = {ui::Botao::Sim, ui::Botao::Nao, ui::Botao::Cancelar};
    p.padrao = ui::Botao::Sim;
    // The standard buttons get other meanings through their captions: Yes removes the selected
    // record and No removes all of them, so No is not a refusal here.
    p.legendas[static_cast<int>(ui::Botao::Sim)] = "Remover &Seleção";
    p.legendas[static_cast<int>(ui::Botao::Nao)] = "Remover &Todos";
    p.legendas[static_cast<int>(ui::Botao::Cancelar)] = "&Cancelar";
    const ui::ResultadoModal r = ui::ApresentadorAtual().Mostrar(p);
    // Cancel, or any result other than the two removals, ends the method with nothing changed.
    if (r != ui::ResultadoModal::Sim && r != ui::ResultadoModal::Nao) return;
    const bool todos = r == ui::ResultadoModal::Nao;
    auto& q = dados_.cdsQuery;
    const TipoCadastroReenvio tipo = Tipo();
    ChaveReenvio chave;
    if (q.IsOpen() && !q.IsEmpty()) {
        const QModelIndex atual = Grade->currentIndex();
        // Brings the query to the highlighted row, index 2 being record 3. Without this the key
        // would come from whichever record the query last stood on.
        if (atual.isValid()) q.SetRecNo(atual.row() + 1);
        // A field that is absent from the query, or null, gives empty text, so the key ends up
        // blank and no exception is raised.
        auto texto = [&q](const char* campo) {
            auto* f = q.FindField(campo);
            return f && !f->IsNull() ? f->AsString() : std::string();
        };
        switch (tipo) {
            case TipoCadastroReenvio::Programas: chave.codigo = texto("PROGRAMA"); break;
            case TipoCadastroReenvio::Acoes: chave.codigo = texto("PROJATIV"); break;
            case TipoCadastroReenvio::Legislacao:
                // The order is that of the key's members: code, year, type. The other types fill
                // the code alone.
                chave = {texto("LEGISLACAO"), texto("ANO"), texto("TIPO")};
                break;
            case TipoCadastroReenvio::Indicadores: chave.codigo = texto("PK"); break;
        }
    }
    // Text that is empty or made only of spaces counts as blank, because no character other than a
    // space is found in it.
    const auto vazio = chave.codigo.find_first_not_of(' ') == std::string::npos;
    // The test covers "remove all" too: RemoveTodos does not use the key, but an empty list gives
    // a blank one, so nothing is sent to the database and the list is simply reopened.
    if (!vazio) {
        const bool ok = Executa([&] {
            if (todos) dados_.RemoveTodos(tipo);
            else dados_.Remove(tipo, chave);
        });
        if (!ok) return;
    }
    ReabreLista();
}

}  // namespace qvor::planning
