/*
 * Builds the fund register screen and drives its browse and edit cycle over the data module dmCad.
 * MontaTela creates the controls and binds them through vinc_ to the fund dataset and the six
 * provider queries; Mostra then carries data from datasets to screen, while Grava and
 * GravaControle carry it back. dmCad->OP decides the mode: "I" or "A" means a row is being edited,
 * anything else means browsing, and most handlers test it through Editando. While editing, the
 * event filter validates each control as it loses the focus and turns Enter and the arrow keys
 * into moves along ordem_.
 */
#include "pension/UCadFundoInv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "pension/BotoesCadastro.h"
#include "pension/ClassificacaoFundos.h"
#include "pension/ULocFundoInvest.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/EvCheckCNPJ.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/widgets/EstadoFormulario.h"
#include "telas/lookups/Localiza.h"

namespace qvor::pension {

namespace {

// The object name is what the control can be found by. A largura of 0 leaves the width to the
// layout.
QLineEdit* Edit(QWidget* pai, const char* nome, int largura = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}

// The index is set to -1 after the items go in, because Qt selects the first item when an empty
// combo is filled; without this a blank field would look as if it had a value.
QComboBox* Combo(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    // the long classifications do not widen the form past the screen
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

}  // namespace

// The data module has to exist before MontaTela runs, since the grid model and the bindings take
// references to its datasets.
TFrmCadFundoInv::TFrmCadFundoInv(datamodules::TDM& dm, QWidget* parent)
    : shell::TFormBase("TFrmCadFundoInv", parent), tdm_(dm) {
    setObjectName(QStringLiteral("FrmCadFundoInv"));
    dmCad = std::make_unique<TdmCadFundoInv>(dm);
    MontaTela();
}

// modelo_ is a member and so is destroyed before the QWidget base deletes its child GridLista.
// Detaching the model here keeps the grid from holding on to it in between.
TFrmCadFundoInv::~TFrmCadFundoInv() {
    if (GridLista) GridLista->setModel(nullptr);
}

// Runs once, from the constructor. It creates the grid and its model, then the fund's fields, then
// the provider tabs, and only after that the bindings, the navigation order and the signals, which
// all need the controls to exist.
void TFrmCadFundoInv::MontaTela() {
    pnTitulo->setText(QStringLiteral("CADASTRO DE FUNDOS DE INVESTIMENTO"));
    pnlBtnSair->show();
    BtnLayout = new QPushButton(QStringLiteral("&Leiaute"), PnInc);
    BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
    btnImporta = new QPushButton(QStringLiteral("Importar do &Exercício Anterior"), PnInc);
    btnImporta->setObjectName(QStringLiteral("btnImporta"));
    // The cast relies on the base form laying out PnInc horizontally. The positions follow the
    // buttons already there, so a change to the base form's bar moves these two.
    static_cast<QHBoxLayout*>(PnInc->layout())->insertWidget(5, BtnLayout);
    static_cast<QHBoxLayout*>(PnInc->layout())->insertWidget(6, btnImporta);

    auto* area = new QHBoxLayout(AreaTrabalho);
    GridLista = new QTableView(AreaTrabalho);
    GridLista->setObjectName(QStringLiteral("GridLista"));
    GridLista->setMinimumWidth(430);
    area->addWidget(GridLista, 2);
    modelo_ = std::make_unique<ui::ModeloDataset>(
        dmCad->CdsLista,
        std::vector<ui::ColunaGrade>{{"CODFI", QStringLiteral("ID"), 45},
                                     {"COD_TCE", QStringLiteral("Cód.Murave"), 70},
                                     {"EMPRESA", QStringLiteral("Entidade"), 55},
                                     {"CNPJ", QStringLiteral("CNPJ"), 120},
                                     {"NOMEFUNDO", QStringLiteral("Nome do Fundo"), 260}},
        ui::CoresConfiguracao());
    ui::LigaGrade(*GridLista, *modelo_);
    // Follows the list's current row while browsing. Reloads made by AtualizaGrade are ignored
    // through mostrando_, and row changes during an edit are ignored so that Mostra does not
    // overwrite what has been typed.
    connect(GridLista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid() || mostrando_ || Editando()) return;
        dmCad->CdsListaAfterScroll();
        edfundotipo->setEnabled(false);
        Mostra();
    });

    auto* direita = new QVBoxLayout;
    area->addLayout(direita, 3);
    auto* campos = new QWidget(AreaTrabalho);
    campos->setObjectName(QStringLiteral("pnFundo"));
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    // l is the current grid row, shared by all the code below through the lambdas. Some steps
    // raise it before use and others after, so inserting a row means checking the rows that
    // follow.
    int l = 0;
    auto rotulo = [&](const QString& t, int linha, int col, int span = 1) {
        auto* r = new QLabel(t, campos);
        g->addWidget(r, linha, col, 1, span);
        return r;
    };
    // a row of four captions over a row of four edits, the edits made after the captions
    auto quatroEdits = [&](const std::array<const char*, 4>& rotulos,
                           const std::array<std::pair<QLineEdit**, const char*>, 4>& edits) {
        // Uses two rows and leaves l on the edits' row. For the first call l comes in as 6 (the
        // CNPJ and name edits), so the captions go to row 7 and the edits to row 8. The edits are
        // stored through the member pointers passed in.
        ++l;
        for (int i = 0; i < 4; ++i) rotulo(QString::fromUtf8(rotulos[i]), l, i);
        for (const auto& [e, nome] : edits) *e = Edit(campos, nome);
        ++l;
        for (int i = 0; i < 4; ++i) g->addWidget(*edits[i].first, l, i);
    };
    // The items are added in the order of ClassificacoesAtuais. The codes bound to RENDAFIXA
    // further down are taken from the same list, so position and code stay matched.
    QStringList atuais;
    for (const auto& c : ClassificacoesAtuais()) atuais << QString::fromStdString(c.texto);
    rotulo(QStringLiteral("Enquadramento Resolução 5272/2025"), l, 0, 4);
    EdRendaFixa = Combo(campos, "EdRendaFixa", atuais);
    g->addWidget(EdRendaFixa, ++l, 0, 1, 4);
    // An earlier classification without a text is shown by its number, so that each code still has
    // an item at its own position.
    QStringList anteriores;
    for (const auto& c : ClassificacoesAnteriores())
        anteriores << (c.texto.empty() ? QString::number(c.codigo) : QString::fromStdString(c.texto));
    rotulo(QStringLiteral("Enquadramento Anterior (Campo não editável, mostrado apenas devido a mudança do MURAVE)"), ++l, 0, 4);
    EdRendaFixa_Ant = Combo(campos, "EdRendaFixa_Ant", anteriores);
    EdRendaFixa_Ant->setProperty("Tag", 99);
    g->addWidget(EdRendaFixa_Ant, ++l, 0, 1, 4);
    edfundotipo = new QGroupBox(campos);
    edfundotipo->setObjectName(QStringLiteral("edfundotipo"));
    grupoTipo = new QButtonGroup(edfundotipo);
    auto* ht = new QHBoxLayout(edfundotipo);
    ht->setContentsMargins(4, 0, 4, 0);
    // The button ids are 0 for Cnpj, 1 for Selic and 2 for Imóvel. The binding to "C", "S", "I",
    // the key filter (id 1) and AjustaTipoFundo (id 2) depend on this order.
    int id = 0;
    for (const char* t : {"Cnpj", "Selic", "Imóvel"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), edfundotipo);
        grupoTipo->addButton(r, id++);
        ht->addWidget(r);
    }
    ++l;
    g->addWidget(edfundotipo, l, 0, 1, 2);
    rotulo(QStringLiteral("Cód.Murave"), l, 2);
    EdCodTce = Edit(campos, "EdCodTce", 90);
    EdCodTce->setProperty("Tag", 99);
    EdCodTce->setReadOnly(true);
    g->addWidget(EdCodTce, l, 3);
    rotulo(QStringLiteral("CNPJ/SELIC/IMÓVEL"), ++l, 0);
    lblNome = rotulo(QStringLiteral("Nome do Fundo"), l, 1, 3);
    EdCnpj = Edit(campos, "EdCnpj", 150);
    g->addWidget(EdCnpj, ++l, 0);
    EdNome = Edit(campos, "EdNome");
    g->addWidget(EdNome, l, 1, 1, 3);
    quatroEdits({"Limite % CMN", "% Investido", "% Autorizado", "Patrimônio Liquido"},
                {{{&EdLimite, "EdLimite"},
                  {&EdPercInvestido, "EdPercInvestido"},
                  {&EdPercAutorizado, "EdPercAutorizado"},
                  {&EdPatrimonio, "EdPatrimonio"}}});
    ++l;
    rotulo(QStringLiteral("Qtd. Cotistas"), l, 0);
    rotulo(QStringLiteral("Prazo Resgate por:"), l, 1);
    rotulo(QStringLiteral("Prazo Resgate"), l, 2);
    rotulo(QStringLiteral("Moeda"), l, 3);
    EdQtdCotistas = Edit(campos, "EdQtdCotistas");
    // The blank last item pairs with the empty code in the binding of PRAZORESGATETIPO, so a fund
    // can be left without a term type.
    EdTipoPrazo = Combo(campos, "EdTipoPrazo", {QStringLiteral("DIAS"), QStringLiteral("ANOS"), QStringLiteral("DATA FIXA"),
                                                QStringLiteral("INDEFINIDO"), QString()});
    EdPrazoResgate = Edit(campos, "EdPrazoResgate");
    EdPrazoResgDt = Edit(campos, "EdPrazoResgDt");
    EdMoeda = Edit(campos, "EdMoeda");
    ++l;
    g->addWidget(EdQtdCotistas, l, 0);
    g->addWidget(EdTipoPrazo, l, 1);
    // The numeric term and the term date share one cell; Mostra and AjustaPrazo show one and hide
    // the other.
    auto* hp = new QHBoxLayout;
    hp->addWidget(EdPrazoResgate);
    hp->addWidget(EdPrazoResgDt);
    g->addLayout(hp, l, 2);
    g->addWidget(EdMoeda, l, 3);
    quatroEdits({"Data Inicial Aplicação", "Valor Inicial da Aplicação", "Qtd.Inicial Cotas", "Vlr. Inicial Unit. Cota"},
                {{{&EdDtAplic, "EdDtAplic"}, {&EdVlrAplic, "EdVlrAplic"}, {&EdQtdCotas, "EdQtdCotas"}, {&EdVlrCota, "EdVlrCota"}}});
    ++l;
    rotulo(QStringLiteral("Tipo de Identificação"), l, 0, 2);
    rotulo(QStringLiteral("Número de Identificação"), l, 2, 2);
    CBTipoIdentificacao = Combo(campos, "CBTipoIdentificacao",
                                {QStringLiteral("Código ISIN (International Securities Identification Number)"),
                                 QStringLiteral("Outro Tipo de Código"), QStringLiteral("Não se Aplica")});
    EdNrIdentificacao = Edit(campos, "EdNrIdentificacao");
    ++l;
    g->addWidget(CBTipoIdentificacao, l, 0, 1, 2);
    g->addWidget(EdNrIdentificacao, l, 2, 1, 2);
    quatroEdits({"Benchmark", "Classe", "Subclasse", "Observação"},
                {{{&EdBenchmark, "EdBenchmark"},
                  {&EdClasse, "EdClasse"},
                  {&EdSubclasse, "EdSubclasse"},
                  {&EdObservacao, "EdObservacao"}}});
    ++l;
    rotulo(QStringLiteral("Entidade"), l, 0);
    rotulo(QStringLiteral("Mês/Ano Envio"), l, 1);
    rotulo(QStringLiteral("Enviar como: "), l, 2);
    EdEmpresa = Edit(campos, "EdEmpresa");
    btnEntidade = new QPushButton(QStringLiteral("..."), campos);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setProperty("classeControle", QStringLiteral("TSpeedButton"));
    btnEntidade->setFixedWidth(28);
    EdMesAno = Edit(campos, "EdMesAno");
    EdTipoEnvio = Combo(campos, "EdTipoEnvio", {QStringLiteral("INCLUSÃO"), QStringLiteral("ALTERAÇÃO")});
    ++l;
    auto* hEnt = new QHBoxLayout;
    hEnt->addWidget(EdEmpresa);
    hEnt->addWidget(btnEntidade);
    g->addLayout(hEnt, l, 0);
    g->addWidget(EdMesAno, l, 1);
    g->addWidget(EdTipoEnvio, l, 2);
    direita->addWidget(campos);

    PageControl = new QTabWidget(AreaTrabalho);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // These arrays, prest and the result of Prestadores are read with the same index, which is
    // also the tab's index and the value BtnOkClick gets in falha.aba. A provider added or moved
    // in one must be changed in all. A null in patrimonios means that the tab has no patrimony
    // field.
    const char* abas[] = {"Custodiante", "Corretora", "Consultoria", "Administradora", "Gestor", "Distribuidor"};
    auto queries = dmCad->Prestadores();
    const char* nomes[] = {"NOMECUSTODIANTE", "NOMECORRETORA", "NOMECONSULTORIA", "NOMEADMINISTRADORA", "NOMEGESTOR", "NOMEDISTRIBUIDOR"};
    const char* patrimonios[] = {"TOTPATRIMCUSTODIANTE", nullptr, nullptr, "TOTPATRIMADMIN", "TOTPATRIMGESTOR", nullptr};
    for (int i = 0; i < 6; ++i) {
        auto* pg = new QWidget(PageControl);
        auto* f = new QGridLayout(pg);
        f->addWidget(new QLabel(QStringLiteral("Nome"), pg), 0, 0, 1, 3);
        prest[i].nome = Edit(pg, "EdNomePrest");
        prest[i].nome->setObjectName(QStringLiteral("EdNome%1").arg(i));
        f->addWidget(prest[i].nome, 1, 0, 1, 3);
        // c is the next free column, so the optional fields leave no gap. The manager's tab (index
        // 4) fills columns 0 to 3 with document type, document, patrimony and time, while the
        // broker's has just the document in 0 and the time in 1.
        int c = 0;
        if (i == 4) {
            f->addWidget(new QLabel(QStringLiteral("Tipo Doc."), pg), 2, c);
            EdTipoDocGestor = Combo(pg, "EdTipoDocGestor", {QStringLiteral("CNPJ"), QStringLiteral("CPF")});
            f->addWidget(EdTipoDocGestor, 3, c++);
        }
        f->addWidget(new QLabel(i == 4 ? QStringLiteral("Documento") : QStringLiteral("CNPJ"), pg), 2, c);
        prest[i].documento = Edit(pg, "EdDoc");
        prest[i].documento->setObjectName(QStringLiteral("EdDoc%1").arg(i));
        f->addWidget(prest[i].documento, 3, c++);
        if (patrimonios[i]) {
            f->addWidget(new QLabel(i == 4 ? QStringLiteral("Valor do Patrimônio") : QStringLiteral("Valor Patrimônio"), pg), 2, c);
            prest[i].patrimonio = Edit(pg, "EdPatrim");
            prest[i].patrimonio->setObjectName(QStringLiteral("EdPatrim%1").arg(i));
            f->addWidget(prest[i].patrimonio, 3, c++);
        }
        f->addWidget(new QLabel(QStringLiteral("Tempo Atuação (Meses)"), pg), 2, c);
        prest[i].tempo = Edit(pg, "EdTempo");
        prest[i].tempo->setObjectName(QStringLiteral("EdTempo%1").arg(i));
        f->addWidget(prest[i].tempo, 3, c++);
        f->setRowStretch(4, 1);
        PageControl->addTab(pg, QString::fromUtf8(abas[i]));
        db::Dataset& q = *queries[static_cast<size_t>(i)];
        vinc_.Liga(prest[i].nome, q, nomes[i], true);
        // The manager may be a person or a company, so its document is in CPFCNPJ, with the type
        // in CODTIP as "01" for CNPJ or "02" for CPF.
        vinc_.Liga(prest[i].documento, q, i == 4 ? "CPFCNPJ" : "CNPJ");
        if (patrimonios[i]) vinc_.Liga(prest[i].patrimonio, q, patrimonios[i]);
        vinc_.Liga(prest[i].tempo, q, "TEMPOATUACAO");
        if (i == 4) vinc_.Liga(EdTipoDocGestor, q, "CODTIP", {"01", "02"});
    }
    direita->addWidget(PageControl, 1);

    db::Dataset& f = dmCad->CdsFundo;
    // Rebuilt from the lists that filled the two combos, in the same order. Sorting or filtering
    // one side alone would store the wrong classification.
    std::vector<std::string> codigos, codigosAnt;
    for (const auto& c : ClassificacoesAtuais()) codigos.push_back(std::to_string(c.codigo));
    for (const auto& c : ClassificacoesAnteriores()) codigosAnt.push_back(std::to_string(c.codigo));
    vinc_.Liga(EdRendaFixa, f, "RENDAFIXA", codigos);
    vinc_.Liga(EdRendaFixa_Ant, f, "RENDAFIXA_ANT", codigosAnt);
    vinc_.Liga(edfundotipo, grupoTipo, f, "FUNDOTIPO", {"C", "S", "I"});
    vinc_.Liga(EdCodTce, f, "COD_TCE");
    vinc_.Liga(EdCnpj, f, "CNPJ");
    vinc_.Liga(EdNome, f, "NOMEFUNDO", true);
    vinc_.Liga(EdLimite, f, "LIMITEPERCCMN");
    vinc_.Liga(EdPercInvestido, f, "PERCINVESTIDO");
    vinc_.Liga(EdPercAutorizado, f, "PERCAUTORIZADO");
    vinc_.Liga(EdPatrimonio, f, "PATRIMONIOLIQUIDO");
    vinc_.Liga(EdQtdCotistas, f, "QTDCOTISTAS");
    // The codes line up with the combo's items by position: "DATA FIXA" is item 2 and is stored as
    // "DATA". The other coded combos below work the same way.
    vinc_.Liga(EdTipoPrazo, f, "PRAZORESGATETIPO", {"DIA", "ANO", "DATA", "IND", ""});
    vinc_.Liga(EdPrazoResgate, f, "PRAZORESGATE");
    vinc_.Liga(EdPrazoResgDt, f, "PRAZORESGATEDT");
    vinc_.Liga(EdMoeda, f, "MOEDA", true);
    vinc_.Liga(EdDtAplic, f, "DTAPLICINICIAL");
    vinc_.Liga(EdVlrAplic, f, "VLRAPLICINICIAL");
    vinc_.Liga(EdQtdCotas, f, "QTDINICIALCOTAS");
    vinc_.Liga(EdVlrCota, f, "VLRINICIALUNITCOTA");
    vinc_.Liga(CBTipoIdentificacao, f, "TPIDENTIFICACAO", {"I", "O", "N"});
    vinc_.Liga(EdNrIdentificacao, f, "NRIDENTIFICACAO");
    vinc_.Liga(EdBenchmark, f, "BENCHMARK");
    vinc_.Liga(EdClasse, f, "CLASSE");
    vinc_.Liga(EdSubclasse, f, "SUBCLASSE");
    vinc_.Liga(EdObservacao, f, "OBSERVACAO", true);
    vinc_.Liga(EdEmpresa, f, "EMPRESA");
    vinc_.Liga(EdMesAno, f, "MESANOENVIO");
    vinc_.Liga(EdTipoEnvio, f, "TIPOENVIO", {"I", "A"});

    // The path taken by Enter, Down and Up. The former classification, the fund type group and the
    // Murave code are left out, so the keys pass over them.
    ordem_ = {EdRendaFixa, EdCnpj, EdNome, EdLimite, EdPercInvestido, EdPercAutorizado, EdPatrimonio, EdQtdCotistas,
              EdTipoPrazo, EdPrazoResgate, EdPrazoResgDt, EdMoeda, EdDtAplic, EdVlrAplic, EdQtdCotas, EdVlrCota,
              CBTipoIdentificacao, EdNrIdentificacao, EdBenchmark, EdClasse, EdSubclasse, EdObservacao, EdEmpresa,
              EdMesAno, EdTipoEnvio};
    for (int i = 0; i < 6; ++i) {
        ordem_.push_back(prest[i].nome);
        if (i == 4) ordem_.push_back(EdTipoDocGestor);
        ordem_.push_back(prest[i].documento);
        ordem_.push_back(prest[i].tempo);
        // the patrimony, where the tab has one, is its last field
        if (prest[i].patrimonio) ordem_.push_back(prest[i].patrimonio);
    }
    // Needs ordem_ complete, as a control without the filter is neither validated on exit nor
    // moved through by key.
    for (QWidget* w : ordem_) w->installEventFilter(this);
    // Qt keeps a single registration when the same filter is installed again on an object, so the
    // combos already in ordem_ do not get their events twice. EdRendaFixa_Ant is the one added
    // here.
    for (auto* c : {EdRendaFixa, EdTipoPrazo, CBTipoIdentificacao, EdTipoEnvio, EdTipoDocGestor, EdRendaFixa_Ant}) c->installEventFilter(this);

    LigaBotoesCadastro(this);
    connect(BtnLayout, &QPushButton::clicked, this, [this] { BtnLayoutClick(); });
    connect(btnImporta, &QPushButton::clicked, this, [this] { btnImportaClick(); });
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    // idClicked, like activated on the combos below, is emitted for the user's choice and not when
    // code sets the value. Loading a fund through Mostra therefore does not run these handlers and
    // change its fields.
    connect(grupoTipo, &QButtonGroup::idClicked, this, [this](int) { AjustaTipoFundo(); });
    connect(EdTipoPrazo, &QComboBox::activated, this, [this](int) { AjustaPrazo(); });
    // A number belongs to the type it was entered under, so changing the type clears it in the
    // dataset and reloads the edit. Items 0 and 1 (ISIN and other code) allow a number; "Não se
    // Aplica" disables the edit.
    connect(CBTipoIdentificacao, &QComboBox::activated, this, [this](int) {
        if (!Editando()) return;
        vinc_.GravaControle(CBTipoIdentificacao);
        dmCad->CdsFundo.FieldByName("NRIDENTIFICACAO").Clear();
        vinc_.CarregaCampo(dmCad->CdsFundo, "NRIDENTIFICACAO");
        const int i = CBTipoIdentificacao->currentIndex();
        EdNrIdentificacao->setEnabled(i == 0 || i == 1);
    });
    // The currency can be typed just for classifications that ClassificacaoExterior accepts. The
    // range test guards the list access, as the combo's index may be -1.
    connect(EdRendaFixa, &QComboBox::activated, this, [this](int i) {
        const auto& l = ClassificacoesAtuais();
        if (Editando() && i >= 0 && i < static_cast<int>(l.size())) EdMoeda->setEnabled(ClassificacaoExterior(l[static_cast<size_t>(i)].codigo));
    });
    // The type is stored and the mask changed before the document is reloaded, so that the text is
    // shown under the new mask. Item 1 is CPF, item 0 CNPJ.
    connect(EdTipoDocGestor, &QComboBox::activated, this, [this](int i) {
        if (!Editando()) return;
        vinc_.GravaControle(EdTipoDocGestor);
        dmCad->CdsGestor.FieldByName("CPFCNPJ").SetEditMask(i == 1 ? "999.999.999-99;1;_" : "AA.AAA.AAA/AAAA-99;1;_");
        vinc_.CarregaCampo(dmCad->CdsGestor, "CPFCNPJ");
    });
    resize(1180, 700);
}

// The screen's mode is read from the data module and not kept twice. Clearing OP is therefore
// enough to switch off the handlers and the validation on exit.
bool TFrmCadFundoInv::Editando() const { return dmCad->OP == "I" || dmCad->OP == "A"; }

void TFrmCadFundoInv::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    FormShow();
}

// Reloading moves the grid's current row. The flag stops the row handler from treating that as the
// user's choice and loading a fund halfway through; callers run Mostra themselves afterwards.
void TFrmCadFundoInv::AtualizaGrade() {
    mostrando_ = true;
    RecarregaGrade(*modelo_, *GridLista, dmCad->CdsLista);
    mostrando_ = false;
}

// Loads the bound controls and then sets what depends on the values: which of the two term edits
// is visible and whether the name is captioned as a property's address. With the dataset closed or
// empty both tests are false, which gives the numeric term and the fund caption.
void TFrmCadFundoInv::Mostra() {
    vinc_.Carrega();
    const bool data = shell::Trim(dmCad->CdsFundo.IsOpen() && !dmCad->CdsFundo.IsEmpty()
                                      ? dmCad->CdsFundo.FieldByName("PRAZORESGATETIPO").AsString()
                                      : std::string()) == "DATA";
    EdPrazoResgate->setVisible(!data);
    EdPrazoResgDt->setVisible(data);
    const bool imovel = dmCad->CdsFundo.IsOpen() && !dmCad->CdsFundo.IsEmpty() &&
                        shell::Trim(dmCad->CdsFundo.FieldByName("FUNDOTIPO").AsString()) == "I";
    lblNome->setText(imovel ? QStringLiteral("Endereço do Imóvel") : QStringLiteral("Nome do Fundo"));
}

// Puts the screen in browse mode. OP is cleared before anything else so that events raised while
// the controls are disabled and the grid reloaded do not count as editing, and the list is opened
// before the grid reads it.
void TFrmCadFundoInv::FormShow() {
    dmCad->OP.clear();
    shell::widgets::DesabilitaEdicao(this);
    dmCad->AbreCdsLista();
    AtualizaGrade();
    shell::CaptionForm(*this);
    edfundotipo->setEnabled(false);
    Mostra();
}

// HabilitaEdicao works on the whole form, so the exceptions come after it: the former
// classification stays locked, and the currency stays locked until a classification that allows it
// is chosen.
void TFrmCadFundoInv::BtnIncluirClick() {
    dmCad->Incluir();
    shell::widgets::HabilitaEdicao(this);
    EdRendaFixa_Ant->setEnabled(false);
    PageControl->setCurrentIndex(0);
    edfundotipo->setEnabled(true);
    EdMoeda->setEnabled(false);
    Mostra();
    EdRendaFixa->setFocus();
}

// When the data module refuses the change, OP is cleared again so that the screen does not stay in
// edit mode with its controls disabled. Otherwise the currency is opened according to the
// classification the fund already has.
void TFrmCadFundoInv::BtnAlterarClick() {
    if (!dmCad->Alterar()) {
        dmCad->OP.clear();
        return;
    }
    shell::widgets::HabilitaEdicao(this);
    EdRendaFixa_Ant->setEnabled(false);
    edfundotipo->setEnabled(true);
    EdMoeda->setEnabled(ClassificacaoExterior(dmCad->FRendaFixa));
    Mostra();
    EdCnpj->setFocus();
}

// Writes the controls to the datasets and then saves. If a value is rejected or Salvar fails, the
// method returns with OP unchanged, so the user goes on editing with the typed data in place. The
// return to browsing comes after a successful save.
void TFrmCadFundoInv::BtnOkClick() {
    try {
        vinc_.Grava();
    } catch (const std::exception& e) {
        shell::MostraDialogoPadrao(e.what(), ui::TipoDialogo::Aviso, {ui::Botao::OK}, ui::Botao::OK, "Atenção");
        return;
    }
    TFalhaFundo falha;
    if (!dmCad->Salvar(&falha)) {
        // A negative aba means that the failure is in the fund's own fields; 0 to 5 is a provider
        // tab. With aba 4, the manager's tab is opened and falha.campo is looked up in the
        // manager's query. The tab is changed first because a control on a hidden page cannot show
        // the focus.
        if (falha.aba >= 0) PageControl->setCurrentIndex(falha.aba);
        vinc_.CarregaCampo(dmCad->CdsFundo, "MOEDA");
        db::Dataset* ds = &dmCad->CdsFundo;
        if (falha.aba >= 0) ds = dmCad->Prestadores()[static_cast<size_t>(falha.aba)];
        if (QWidget* w = vinc_.Controle(*ds, falha.campo))
            if (w->isEnabled()) w->setFocus();
        return;
    }
    // OP is cleared before the controls are disabled. Disabling the control that has the focus
    // makes it lose it, and with OP still set the event filter would validate it again.
    dmCad->OP.clear();
    shell::widgets::DesabilitaEdicao(this);
    edfundotipo->setEnabled(false);
    AtualizaGrade();
    Mostra();
}

// As after a save, OP goes first, so that leaving the focused control neither writes its text to
// the dataset nor shows a message about a value being given up.
void TFrmCadFundoInv::BtnCancelClick() {
    dmCad->OP.clear();
    shell::widgets::DesabilitaEdicao(this);
    edfundotipo->setEnabled(false);
    dmCad->Cancelar();
    AtualizaGrade();
    Mostra();
}

void TFrmCadFundoInv::BtnExcluirClick() {
    dmCad->Excluir();
    AtualizaGrade();
    Mostra();
}

// escolheFundo, when set, replaces the dialog. No choice leaves codfi empty and ends the method; a
// code that Posiciona does not find leaves the grid and the fields as they were.
void TFrmCadFundoInv::BtnLocalizarClick() {
    std::optional<int64_t> codfi;
    if (escolheFundo) {
        codfi = escolheFundo();
    } else {
        TFrmLocFundoInvest loc(tdm_, this);
        if (loc.exec() == QDialog::Accepted) {
            const std::string c = loc.Escolhido();
            if (!c.empty()) codfi = std::stoll(c);
        }
    }
    if (!codfi) return;
    if (dmCad->Posiciona(*codfi)) {
        AtualizaGrade();
        Mostra();
    }
}

void TFrmCadFundoInv::BtnImprimirClick() {
    try {
        dmCad->Imprimir();
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
    }
}

void TFrmCadFundoInv::BtnLayoutClick() {
    try {
        dmCad->Leiaute();
    } catch (const std::exception& e) {
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
    }
}

void TFrmCadFundoInv::btnImportaClick() {
    dmCad->Importar();
    AtualizaGrade();
    Mostra();
}

// Also called by SaiControle when the typed entity does not exist. The choice is written to the
// field and then reloaded into the edit, and just while the fund row is out of Browse state. The
// focus goes back to the edit even when the search is cancelled.
void TFrmCadFundoInv::btnEntidadeClick() {
    shell::TFrmPesquisaEmpresa p(tdm_.Conexao, this);
    if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa().IsOpen() && !p.cdsLocEmpresa().IsEmpty() &&
        dmCad->CdsFundo.State() != db::DatasetState::Browse) {
        dmCad->CdsFundo.FieldByName("EMPRESA").SetString(p.cdsLocEmpresa().FieldByName("EMPRESA").AsString());
        vinc_.CarregaCampo(dmCad->CdsFundo, "EMPRESA");
    }
    if (EdEmpresa->isEnabled()) EdEmpresa->setFocus();
}

// The chosen type is stored before AplicaTipoFundo, which gets no argument and works from the
// dataset. Mostra comes last, to bring the fields it may have changed back to the screen.
void TFrmCadFundoInv::AjustaTipoFundo() {
    if (!Editando()) return;
    vinc_.GravaControle(edfundotipo);
    dmCad->AplicaTipoFundo();
    const bool imovel = grupoTipo->checkedId() == 2;
    lblNome->setText(imovel ? QStringLiteral("Endereço do Imóvel") : QStringLiteral("Nome do Fundo"));
    // These fields are locked for a property and opened again when the type goes back to CNPJ or
    // SELIC.
    for (QWidget* w : std::initializer_list<QWidget*>{EdCnpj, EdLimite, EdPercInvestido, EdPercAutorizado, EdPatrimonio,
                                                      EdQtdCotistas, EdQtdCotas, EdPrazoResgate, EdPrazoResgDt, EdTipoPrazo})
        w->setEnabled(!imovel);
    Mostra();
}

// Stores the type, lets the data module adjust the row, and reads the type back to arrange the two
// edits. "DATA" shows the date and hides the number; "IND" leaves the number visible but locked.
// Both fields are reloaded because the change of type may have altered them.
void TFrmCadFundoInv::AjustaPrazo() {
    if (!Editando()) return;
    vinc_.GravaControle(EdTipoPrazo);
    dmCad->AplicaTipoPrazo();
    const std::string tipo = shell::Trim(dmCad->CdsFundo.FieldByName("PRAZORESGATETIPO").AsString());
    EdPrazoResgate->setVisible(tipo != "DATA");
    EdPrazoResgDt->setVisible(tipo == "DATA");
    EdPrazoResgDt->setEnabled(tipo == "DATA");
    EdPrazoResgate->setEnabled(tipo != "IND");
    vinc_.CarregaCampo(dmCad->CdsFundo, "PRAZORESGATE");
    vinc_.CarregaCampo(dmCad->CdsFundo, "PRAZORESGATEDT");
}

// Called when a control loses the focus; false asks the event filter to give it back. The value is
// written to the dataset first, so a text the field rejects stops here, and VerificaCnpjFundo
// finds the new value.
bool TFrmCadFundoInv::SaiControle(QWidget* w) {
    if (!Editando()) return true;
    try {
        vinc_.GravaControle(w);
    } catch (const std::exception& e) {
        shell::MostraDialogoPadrao(e.what(), ui::TipoDialogo::Aviso, {ui::Botao::OK}, ui::Botao::OK, "Atenção");
        return false;
    }
    if (w == EdCnpj) {
        if (auto m = dmCad->VerificaCnpjFundo()) {
            shell::MostraMensagem(*m, ui::TipoDialogo::Aviso, {ui::Botao::OK});
            return false;
        }
    }
    for (int i = 0; i < 6; ++i) {
        if (w != prest[i].documento) continue;
        // Text without a letter or digit counts as an empty document and is accepted: an unfilled
        // mask such as "__.___.___/____-__" is not empty but holds just punctuation.
        const std::string t = shell::Trim(prest[i].documento->text().toStdString());
        const bool semDigitos = std::none_of(t.begin(), t.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        if (t.empty() || semDigitos) return true;
        // The CPF check applies to the manager's tab alone, and when its type says CPF; the other
        // providers are checked as CNPJ.
        const bool cpf = i == 4 && EdTipoDocGestor->currentText() == QStringLiteral("CPF");
        if (cpf ? !shell::TEvCheckCPF::IsValid(t) : !shell::TEvCheckCNPJ::IsValid(t)) {
            shell::MostraMensagem(cpf ? "CPF Inválido!!!" : "CNPJ Inválido!!!", ui::TipoDialogo::Aviso, {ui::Botao::OK});
            return false;
        }
    }
    // An unknown entity opens the search instead of failing. The result is still true because
    // btnEntidadeClick has already put the focus back on the edit.
    if (w == EdEmpresa && !EdEmpresa->text().trimmed().isEmpty() && !dmCad->EntidadeExiste(EdEmpresa->text().toStdString()))
        btnEntidadeClick();
    return true;
}

// Moves to the nearest enabled and visible control of ordem_ in the given direction. A control
// outside the list falls back to Qt's own focus order.
void TFrmCadFundoInv::Navega(QWidget* de, bool proximo) {
    auto it = std::find(ordem_.begin(), ordem_.end(), de);
    if (it == ordem_.end()) {
        proximo ? focusNextChild() : focusPreviousChild();
        return;
    }
    // The distributor's tab has no patrimony, so its time edit is the end of the list and leads to
    // the OK button.
    if (proximo && de == prest[5].tempo) {
        BtnOk->setFocus();
        return;
    }
    const auto passo = [&](std::vector<QWidget*>::iterator p) { return proximo ? p + 1 : p - 1; };
    for (auto p = passo(it); p >= ordem_.begin() && p < ordem_.end(); p = passo(p)) {
        QWidget* alvo = *p;
        // The page must be opened before the visibility test, since controls on a hidden page
        // report themselves as not visible and would be skipped. Enter on the custodian's
        // patrimony, for instance, reaches the broker's name and opens tab 1.
        for (int i = 0; i < 6; ++i)
            if (alvo->parentWidget() == PageControl->widget(i)) PageControl->setCurrentIndex(i);
        if (alvo->isEnabled() && alvo->isVisible()) {
            alvo->setFocus();
            return;
        }
        if (p == ordem_.begin()) break;
    }
}

bool TFrmCadFundoInv::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    // The focus is already moving when FocusOut arrives, so giving it back is queued until Qt has
    // finished. The event itself is let through, as the control needs it to end its own editing
    // state.
    if (w && e->type() == QEvent::FocusOut && Editando() && !SaiControle(w)) {
        QMetaObject::invokeMethod(w, [w] { w->setFocus(); }, Qt::QueuedConnection);
        return false;
    }
    if (w && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // a SELIC code is digits and "-": other typed characters are dropped (backspace and Enter pass)
        if (w == EdCnpj && Editando() && grupoTipo->checkedId() == 1) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            const bool digito = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
            if (t.size() == 1 && t[0].isPrint() && !digito && t[0] != QLatin1Char('-')) return true;
        }
        // The keys are consumed, so Enter does not reach a default button and Up and Down on a
        // closed combo change the field instead of its selected item.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            Navega(w, true);
            return true;
        }
        if (k == Qt::Key_Up) {
            Navega(w, false);
            return true;
        }
    }
    return TFormBase::eventFilter(o, e);
}

}  // namespace qvor::pension
