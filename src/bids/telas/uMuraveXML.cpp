/*
 * Turns a kind of document and up to three keys into a bound query on MURAVE4_ARQUIVOS, copies the
 * rows found into memory and shows them in a grid beside the text of the selected one. The caller
 * fills TPARQ and the keys, then calls Mostra, which reads the rows and selects the first. Each
 * change of the grid's current cell leads to MostraLinha, which reads the same in-memory rows by
 * position, so grid and table must keep the same order.
 */
#include "bids/telas/uMuraveXML.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

// `tabela` is a value bound to the TABELA column, not a table that the query reads.
struct TipoArquivo {
    const char* tipo;
    const char* tabela;
    int chaves;     // CHAVE, CHAVE2, CHAVE3 compared
    bool ordenado;  // by DATA, HORA
};

// OBRA carries its own TABELA text, so a work's files stay apart from those of the agreement under
// the same key.
const TipoArquivo kTipos[] = {
    {"LICITACAO", "CADLICITACAO", 1, false},
    {"AJUSTE", "AJUSTE_MURAVE", 1, true},
    {"ADITIVO", "CONTRATOSADITAMENTO", 3, true},
    {"EMPENHO", "DESPES", 1, true},
    {"OBRA", "AJUSTE_MURAVE(OBRA)", 1, true},
    {"EXECUCAO", "AJUSTE_MURAVE_EXECUCAO", 1, true},
    {"DOCFISCAL", "VIEWLIQ", 2, true},
    {"PAGAMENTO", "DESSUB", 2, true},
};

}  // namespace

std::optional<ConsultaArquivosGerados> ConsultaArquivos(const std::string& tipo, std::string chave1, std::string chave2,
                                                        std::string chave3, const std::string& filtraDB) {
    const auto it = std::find_if(std::begin(kTipos), std::end(kTipos), [&](const TipoArquivo& t) { return tipo == t.tipo; });
    if (it == std::end(kTipos)) return std::nullopt;
    // Pointers are listed so that the parameters themselves change. Trim serves the test alone: a
    // key that isn't blank is bound with its spaces.
    for (std::string* c : {&chave1, &chave2, &chave3})
        if (shell::Trim(*c).empty()) *c = "-1";
    // For example "15/03/2020" is bound as "15.03.2020".
    if (tipo == "ADITIVO") std::replace(chave2.begin(), chave2.end(), '/', '.');
    ConsultaArquivosGerados r;
    r.sql = "SELECT * FROM MURAVE4_ARQUIVOS WHERE TABELA = :TABELA AND CHAVE = :CHAVE";
    r.parametros = {{"TABELA", it->tabela}, {"CHAVE", chave1}};
    // ADITIVO, with 3 keys, passes both tests and binds CHAVE2 and then CHAVE3.
    if (it->chaves >= 2) {
        r.sql += " AND CHAVE2 = :CHAVE2";
        r.parametros.emplace_back("CHAVE2", chave2);
    }
    if (it->chaves >= 3) {
        r.sql += " AND CHAVE3 = :CHAVE3";
        r.parametros.emplace_back("CHAVE3", chave3);
    }
    // This is raw SQL text that must bring its own leading AND, and it has to come before ORDER
    // BY.
    r.sql += filtraDB;
    if (it->ordenado) r.sql += " ORDER BY DATA, HORA";
    return r;
}

TFrmMuraveXML::TFrmMuraveXML(datamodules::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("FrmMuraveXML"));
    setWindowTitle(QStringLiteral("Visualizar XML Fase 4"));
    resize(1000, 600);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    grade_ = new QTableWidget(0, 3, this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("USUARIO")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setColumnWidth(2, 145);
    grade_->setMaximumWidth(380);
    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("ARQUIVO"));
    texto_->setReadOnly(true);
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // both scroll bars, always shown
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    h->addWidget(grade_);
    h->addWidget(texto_, 1);
    v->addLayout(h, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(fechar);
    v->addLayout(b);
    // The signal carries four numbers; the slot takes the first, the new current row.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) { MostraLinha(linha); });
}

void TFrmMuraveXML::Mostra() {
    arquivos_.Close();
    grade_->setRowCount(0);
    texto_->clear();
    const auto c = ConsultaArquivos(TPARQ, CHAVE1, CHAVE2, CHAVE3, dm_.FiltraDB("", "AND"));
    // An unknown kind leaves the window empty, as it was cleared above.
    if (!c) return;
    db::Query q(dm_.Conexao, "cdsArquivos");
    q.SetSQL(c->sql);
    for (const auto& [nome, valor] : c->parametros) q.ParamByName(nome).SetString(valor);
    q.Open();
    // The rows are copied because `q` ends with this method, while MostraLinha reads them at later
    // clicks.
    arquivos_.CopyFrom(q);
    grade_->setRowCount(arquivos_.RecordCount());
    int linha = 0;
    for (arquivos_.First(); !arquivos_.Eof(); arquivos_.Next(), ++linha) {
        const db::Field& d = arquivos_.FieldByName("DATA");
        const db::Field& h = arquivos_.FieldByName("HORA");
        grade_->setItem(linha, 0, new QTableWidgetItem(d.IsNull() ? QString() : QString::fromStdString(db::FormatDateBR(d.AsDate()))));
        grade_->setItem(linha, 1, new QTableWidgetItem(h.IsNull() ? QString() : QString::fromStdString(h.AsString())));
        grade_->setItem(linha, 2, new QTableWidgetItem(QString::fromStdString(arquivos_.FieldByName("USUARIO").AsString())));
    }
    // Moving the current cell raises currentCellChanged, which shows the first file without a
    // click.
    if (linha > 0) grade_->setCurrentCell(0, 0);
}

void TFrmMuraveXML::MostraLinha(int linha) {
    // The row is negative when the grid has no current cell.
    if (linha < 0 || linha >= arquivos_.RecordCount()) {
        texto_->clear();
        return;
    }
    // Grid rows count from 0 and records from 1, so row 0 is record 1.
    arquivos_.SetRecNo(linha + 1);
    const std::string bytes = arquivos_.FieldByName("ARQUIVO").AsBytes();
    // Passing the size keeps a zero byte from ending the text early.
    texto_->setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace qvor::bids
