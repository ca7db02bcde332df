/*
 * Builds and drives a five-tab selection dialog over the tables of a TDmMuraveFase4Selecao module.
 * The constructor creates the tabs, and MontaAba wraps each filter widget in a small adapter.
 * FormShow then lends those adapters, switches for grid repainting and a callback to the module,
 * attaches the grids to its tables and runs the first search. User actions become module calls,
 * and AtualizarContadores brings captions, totals and grids back in line. A delegate draws the
 * cells with what CoresCelulaFase4 decides. During the conformity check input is disabled and
 * closing refused; the destructor takes back what was lent.
 */
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/telas/erros/UFrmMuraveFase4Conformidade.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemTable.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvEdits.h"
#include "shell/forms/PosicaoDialogos.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"
#include "shell/relatorios/TDBGrid.h"
#include "shell/relatorios/udmFuncDBGrid.h"

namespace qvor::murave::telas {

using servicos::TDmMuraveFase4Selecao;
using shell::relatorios::ColunaGrid;
using shell::relatorios::TDBGrid;

namespace {

// Text crosses between Qt and the module as UTF-8 in both directions. Q goes through c_str(), so
// anything after an embedded null character is dropped.
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// These arrays, kNomesFiltros and the switches on aba are all indexed by the same tab number: 0
// Editais, 1 Licitações, 2 Atas, 3 Ajustes, 4 Empenhos. The module's Tabela(aba) and
// ListaDoIndice(i) take that number too, so reordering the tabs means changing every one of them
// together.
const char* const kNomesAbas[5] = {"tsEditais", "tsLicitacoes", "tsAtas", "tsAjustes", "tsEmpenhos"};
const char* const kTitulosAbas[5] = {"Editais", "Licitações", "Atas", "Ajustes - Contrato/Empenho", "Empenhos"};
const char* const kNomesGrades[5] = {"dbgrdEditais", "dbgrdLicitacoes", "dbgrdAtas", "dbgrdAjustes", "dbgrdEmpenhos"};
// The name of each tab's filter control by the field of its filter set.
const std::vector<std::pair<const char*, const char*>> kNomesFiltros[5] = {
    {{"_cbbStatus", "cbbEditalStatus"}, {"_cbbSituacao", "cbbEditalSituacao"}, {"_edtProcessoLicitatorio", "edtEditalProcLic"}, {"_edtAnoLicitacao", "edtEditalAnoLic"}, {"_chkNaturezaRegistroPreco", "chkEditalNatRegPreco"}, {"_chkNaturezaChamamentoPublico", "chkEditalNatChamPub"}, {"_chkNaturezaCarona", "chkEditalNatCarona"}, {"_mmoObjeto", "mmoEditalObjeto"}, {"_edtModalidadeNumero", "edtEditalModNumero"}, {"_edtModalidadeAno", "edtEditalModAno"}, {"_edtModalidadeCodigo", "edtEditalModCodigo"}, {"_edtModalidadeDescricao", "edtEditalModDescricao"}, {"_dtpEnvioDe", "dtpEditalEnvioDe"}, {"_dtpEnvioAte", "dtpEditalEnvioAte"}, {"_dtpPrevisaoEnvioDe", "dtpEditalPrevisaoDe"}, {"_dtpPrevisaoEnvioAte", "dtpEditalPrevisaoAte"}, {"_edtValorCotadoDe", "edtEditalValorCotadoDe"}, {"_edtValorCotadoAte", "edtEditalValorCotadoAte"}, {"_edtProcAdmNumero", "edtEditalProcAdmNumero"}, {"_edtProcAdmAno", "edtEditalProcAdmAno"}},
    {{"_cbbStatus", "cbbLicitacaoStatus"}, {"_cbbSituacao", "cbbLicitacaoSituacao"}, {"_edtProcessoLicitatorio", "edtLicitacaoProcLic"}, {"_edtAnoLicitacao", "edtLicitacaoAnoLic"}, {"_chkNaturezaRegistroPreco", "chkLicitacaoNatRegPreco"}, {"_chkNaturezaChamamentoPublico", "chkLicitacaoNatChamPub"}, {"_chkNaturezaCarona", "chkLicitacaoNatCarona"}, {"_mmoObjeto", "mmoLicitacaoObjeto"}, {"_edtModalidadeNumero", "edtLicitacaoModalidadeNumero"}, {"_edtModalidadeAno", "edtLicitacaoModalidadeAno"}, {"_edtModalidadeCodigo", "edtLicitacaoModalidadeCodigo"}, {"_edtModalidadeDescricao", "edtLicitacaoModalidadeDescricao"}, {"_dtpEnvioDe", "dtpLicitacaoEnvioDe"}, {"_dtpEnvioAte", "dtpLicitacaoEnvioAte"}, {"_dtpPrevisaoEnvioDe", "dtpLicitacaoPrevisaoIni"}, {"_dtpPrevisaoEnvioAte", "dtpLicitacaoPrevisaoFim"}, {"_edtValorCotadoDe", "edtLicitacaoValorDe"}, {"_edtValorCotadoAte", "edtLicitacaoValorAte"}, {"_edtProcAdmNumero", "edtLicitacaoProcAdmNumero"}, {"_edtProcAdmAno", "edtLicitacaoProcAdmAno"}},
    {{"_cbbStatus", "cbbAtaStatus"}, {"_cbbSituacao", "cbbAtaSituacao"}, {"_edtProcessoLicitatorio", "edtAtaProcLic"}, {"_edtAnoLicitacao", "edtAtaAnoLic"}, {"_chkNaturezaRegistroPreco", "chkAtaNatRegPreco"}, {"_chkNaturezaCarona", "chkAtaNatCarona"}, {"_edtControleRP", "edtAtaControleRP"}, {"_edtModalidadeNumero", "edtAtaModalidadeNumero"}, {"_edtModalidadeAno", "edtAtaModalidadeAno"}, {"_edtModalidadeCodigo", "edtAtaModalidadeCodigo"}, {"_edtModalidadeDescricao", "edtAtaModalidadeDescricao"}, {"_dtpDocIni", "dtpAtaDocIni"}, {"_dtpDocFim", "dtpAtaDocFim"}, {"_dtpPrevisaoIni", "dtpAtaPrevisaoIni"}, {"_dtpPrevisaoFim", "dtpAtaPrevisaoFim"}, {"_valorCotDe", "edtAtaValorCotDe"}, {"_valorCotAte", "edtAtaValorCotAte"}, {"_edtOrgaoCarona", "edtAtaOrgaoCarona"}, {"_dtpAutoCaronaDe", "dtpAtaAutoCaronaDe"}, {"_dtpAutoCaronaAte", "dtpAtaAutoCaronaAte"}, {"_edtProcAdmNumero", "edtAtaProcAdmNumero"}, {"_edtProcAdmAno", "edtAtaProcAdmAno"}, {"_mmoObjeto", "mmoAtaObjeto"}},
    {{"_cbbStatus", "cbbAjusteStatus"}, {"_cbbInstrumento", "cbbAjusteInstrumento"}, {"_edtNumAjuste", "edtAjusteNum"}, {"_edtAnoAjuste", "edtAjusteAno"}, {"_edtProcessoLicitatorio", "edtAjusteProcLic"}, {"_edtCodContrato", "edtAjusteCodContrato"}, {"_edtNumContrato", "edtAjusteNumContrato"}, {"_dtpAssinaturaDe", "dtpAjusteAssinaturaDe"}, {"_dtpAssinaturaAte", "dtpAjusteAssinaturaAte"}, {"_dtpPrevisaoDe", "dtpAjustePrevisaoDe"}, {"_dtpPrevisaoAte", "dtpAjustePrevisaoAte"}, {"_edtValorTotalDe", "edtAjusteValorTotalDe"}, {"_edtValorTotalAte", "edtAjusteValorTotalAte"}, {"_edtValorMensalDe", "edtAjusteValorMensalDe"}, {"_edtValorMensalAte", "edtAjusteValorMensalAte"}, {"_edtCredorNome", "edtAjusteCredorNome"}, {"_edtCredorDoc", "edtAjusteCredorDoc"}, {"_chkAtaRP", "chkAjusteAtaRP"}, {"_edtProcAdmNumero", "edtAjusteProcAdmNumero"}, {"_edtProcAdmAno", "edtAjusteProcAdmAno"}},
    {{"_cbbStatus", "cbbEmpenhoStatus"}, {"_edtNumEmp", "edtEmpenhoNum"}, {"_edtAnoEmp", "edtEmpenhoAno"}, {"_edtCredor", "edtEmpenhoCredor"}, {"_edtContrato", "edtEmpenhoContrato"}, {"_dtpEmissaoDe", "dtpEmpenhoEmissaoDe"}, {"_dtpEmissaoAte", "dtpEmpenhoEmissaoAte"}, {"_dtpPrevisaoDe", "dtpEmpenhoPrevisaoDe"}, {"_dtpPrevisaoAte", "dtpEmpenhoPrevisaoAte"}, {"_edtValorDe", "edtEmpenhoValorDe"}, {"_edtValorAte", "edtEmpenhoValorAte"}, {"_edtProcessoLicitatorio", "edtEmpenhoProcLic"}, {"_edtCredorDoc", "edtEmpenhoCredorDoc"}},
};
// Looks up the object name by a linear search in the tab's own list, since the same field has a
// different control name on each tab: "_edtProcAdmAno" gives "edtEditalProcAdmAno" on tab 0 and
// "edtAtaProcAdmAno" on tab 2.
const char* NomeDoFiltro(int aba, std::string_view campo) {
    for (const auto& [c, nome] : kNomesFiltros[aba])
        if (campo == c) return nome;
    // A field with no entry gets an empty object name rather than an error, so a filter added in
    // MontaAba needs its pair in kNomesFiltros as well.
    return "";
}
// Six digits, a slash and two digits, with a space as the blank character. The number therefore
// sits at positions 0 to 5 and the year at 7 and 8, and CompletaNumeroProcesso cuts the text at
// exactly those positions.
const char* const kMascaraProcesso = "999999/99; ";

// ---- the filter controls as the module reads them ----

struct TextoQt : servicos::IControleTextoFiltro {
    // The adapters in this group hold a plain pointer to a widget that its Qt parent owns. They
    // neither create nor delete it, and they must not be called once the form's widgets are gone.
    QLineEdit* e;
    explicit TextoQt(QLineEdit* w) : e(w) {}
    // displayText keeps the blanks and separators of an input mask, where text() would strip the
    // blanks. An untouched process field therefore reads as blanks around a "/", not as an empty
    // string.
    std::string Texto() const override { return S(e->displayText()); }
    void Limpa() override { e->clear(); }
};
struct NumeroQt : servicos::IControleTextoFiltro {
    shell::TEvNumEdit* e;
    explicit NumeroQt(shell::TEvNumEdit* w) : e(w) {}
    std::string Texto() const override {
        const double v = e->Value();
        // Zero counts as "no filter" and is reported as empty text, so an amount of exactly 0
        // cannot be told apart from a field left blank.
        if (v == 0) return {};
        char b[64];
        // The value is formatted from the number, not from the displayed text, so the thousands
        // separator shown on screen never reaches the module. With two decimals 1234.5 becomes
        // 1234 and two decimal digits, 50; with none, 7 becomes "7".
        std::snprintf(b, sizeof b, e->Decimals() > 0 ? "%.2f" : "%.0f", v);
        return b;
    }
    // The value is set to zero first and the text cleared afterwards, so that both the number and
    // what is displayed end up empty.
    void Limpa() override {
        e->SetValue(0);
        e->clear();
    }
};
struct MemoQt : servicos::IControleMemoFiltro {
    QPlainTextEdit* e;
    explicit MemoQt(QPlainTextEdit* w) : e(w) {}
    // An empty Qt document still has one block, so blockCount alone would report one line for an
    // untouched memo. The test on the text makes an empty memo count as 0.
    int QuantidadeLinhas() const override { return e->toPlainText().isEmpty() ? 0 : e->document()->blockCount(); }
    // Qt separates lines with a single line feed; the module receives carriage return plus line
    // feed instead. "a", newline, "b" is thus four characters long when it leaves here.
    std::string Texto() const override { return S(e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))); }
    void Limpa() override { e->clear(); }
};
struct DataQt : servicos::IControleDataFiltro {
    shell::TEvDateEdit* e;
    explicit DataQt(shell::TEvDateEdit* w) : e(w) {}
    db::TDateTime Data() const override { return e->DateValue(); }
    // kEmptyDate is the value that stands for a date not filled in, so clearing goes through
    // SetDateValue and not through the widget's text.
    void Limpa() override { e->SetDateValue(db::kEmptyDate); }
};
struct MarcadoQt : servicos::IControleMarcadoFiltro {
    QCheckBox* c;
    explicit MarcadoQt(QCheckBox* w) : c(w) {}
    bool Marcado() const override { return c->isChecked(); }
    void Limpa() override { c->setChecked(false); }
};
struct ListaQt : servicos::IControleListaFiltro {
    QComboBox* c;
    explicit ListaQt(QComboBox* w) : c(w) {}
    int Indice() const override { return c->currentIndex(); }
    std::string Texto() const override { return S(c->currentText()); }
    void SelecionaTexto(const std::string& t) override {
        // findText returns -1 when no item matches. In that case the current selection stays as it
        // was, so asking for an unknown text is silently without effect.
        const int i = c->findText(Q(t));
        if (i >= 0) c->setCurrentIndex(i);
    }
};

// The status images: 4 selected, 6 generated, 8 received, 10 stored, 12 sent by the older XML route,
// 14 stored by hand.
QIcon ImagemEstado(int indice) {
    // An index outside the listed ones returns a null icon before any drawing starts, and painting
    // a null icon draws nothing. The numbers are the ones CoresCelulaFase4 puts in imagem and the
    // legend in the constructor uses, so the three places must agree.
    QColor cor;
    switch (indice) {
        case 4: cor = QColor(0x1E, 0x6F, 0xD9); break;
        case 6: cor = QColor(0x6C, 0x75, 0x7D); break;
        case 8: cor = QColor(0xFF, 0xC1, 0x07); break;
        case 10: cor = QColor(0x19, 0x87, 0x54); break;
        case 12: cor = QColor(0x6F, 0x42, 0xC1); break;
        case 14: cor = QColor(0x20, 0xC9, 0x97); break;
        default: return {};
    }
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(cor.darker(140));
    g.drawEllipse(2, 2, 12, 12);
    // The white tick sets the "selected" image apart from the other discs by shape as well as by
    // colour, and the letter M below does the same for "stored by hand".
    if (indice == 4) {
        g.setPen(QPen(Qt::white, 2));
        g.drawLine(5, 8, 7, 11);
        g.drawLine(7, 11, 11, 5);
    }
    if (indice == 14) {
        g.setPen(QPen(Qt::white, 1.5));
        g.drawText(QRect(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("M"));
    }
    return QIcon(p);
}

// Reads only the string alternative of the value. A null, a number or a date gives an empty
// string, which the callers treat as "no status".
std::string TextoDoValor(const db::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// The grids' cell drawing over the module's tables.
class TDelegadoSelecao : public QStyledItemDelegate {
public:
    // The grid is passed as the Qt parent because setItemDelegate does not take ownership; this
    // way the delegate is deleted along with its grid. The clock is only borrowed and must outlive
    // the delegate.
    TDelegadoSelecao(TDBGrid* grade, const os::IRelogio* relogio) : QStyledItemDelegate(grade), grade_(grade), relogio_(relogio) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        db::Dataset* ds = grade_->Dataset();
        const std::string campo = Campo(indice.column());
        // With no dataset, a closed one, or a column whose field the table lacks, the cell falls
        // back to the standard drawing. This also covers the time before FormShow has attached the
        // tables.
        if (!ds || !ds->IsOpen() || campo.empty() || !ds->FindField(campo)) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const bool selecionada = opcao.state & QStyle::State_Selected;
        // Model rows count from 0 and dataset records from 1, hence the + 1. The value is read by
        // record number, so painting does not move the table's current record.
        const TCoresCelula c = CoresCelulaFase4(*ds, indice.row() + 1, campo, selecionada, *relogio_);
        // The status column is drawn entirely here and returns without calling the base class.
        // Otherwise the raw letter, such as "S" or "G", would be printed over the image, and a
        // selected row would show its highlight behind it.
        if (campo == "ENVIOU_TCE") {
            p->fillRect(opcao.rect, Qt::white);
            if (c.imagem >= 0) {
                const QRect r(opcao.rect.center().x() - 8, opcao.rect.center().y() - 8, 16, 16);
                // The image is skipped when the cell is narrower or lower than 16 pixels, since it
                // would spill into the neighbouring cells.
                if (opcao.rect.width() >= 16 && opcao.rect.height() >= 16) ImagemEstado(c.imagem).paint(p, r);
            }
            return;
        }
        // The option arrives as const, so colours and font are changed on a copy that is then
        // passed to the base class. The copy lasts for this one cell, and nothing carries over to
        // the next.
        QStyleOptionViewItem o(opcao);
        if (c.temFundo) {
            p->fillRect(o.rect, QColor::fromRgb(c.fundo));
            o.backgroundBrush = QColor::fromRgb(c.fundo);
        }
        // A selected row takes its text colour from HighlightedText and the others from Text.
        // Setting both keeps the status colour readable in either state.
        if (c.temTexto) {
            o.palette.setColor(QPalette::Text, QColor::fromRgb(c.texto));
            o.palette.setColor(QPalette::HighlightedText, QColor::fromRgb(c.texto));
        }
        // Grey text borrows the palette's own disabled colour, so it follows the active theme.
        // Only the Text role changes, which leaves a selected row with its normal highlighted
        // text.
        if (c.cinza) o.palette.setColor(QPalette::Text, o.palette.color(QPalette::Disabled, QPalette::Text));
        if (c.negrito) o.font.setBold(true);
        if (c.italico) o.font.setItalic(true);
        QStyledItemDelegate::paint(p, o, indice);
    }

protected:
    // "Enviar até" is centred.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // The column is recognised by its title, not by its field. Tab 2 shows the same
        // DTPREVISAO_CALCULADA field under "Dt. Previsão de Envio Até", so there the column keeps
        // its normal alignment.
        if (Titulo(indice.column()) == "Enviar até") opcao->displayAlignment = Qt::AlignCenter;
    }

private:
    // The view's column number counts visible columns only, so hidden ones are passed over while
    // counting. With A visible, B hidden and C visible, position 1 is C. An out-of-range position
    // gives an empty title; Campo and ColunaDoCampo count the same way.
    std::string Titulo(int visivel) const {
        int n = -1;
        for (const ColunaGrid& c : grade_->Colunas())
            if (c.visivel && ++n == visivel) return c.titulo;
        return {};
    }
    std::string Campo(int visivel) const {
        int n = -1;
        for (const ColunaGrid& c : grade_->Colunas())
            if (c.visivel && ++n == visivel) return c.campo;
        return {};
    }
    TDBGrid* grade_;
    const os::IRelogio* relogio_;
};

// Builds the column list that tabs 0, 1 and 2 share; only the caption of the forecast date differs
// between them. Each entry is field, title and width, and the order here is the order on screen.
// ENVIOU_TCE must stay in the list, because CliqueCelula accepts clicks in that column alone.
std::vector<ColunaGrid> ColunasProcesso(const char* tituloPrevisao) {
    std::vector<ColunaGrid> c = {
        {"ENVIOU_TCE", "Status", 45}, {"AGUARDANDO", "Aguardando", 160}, {"DTPREVISAO_CALCULADA", tituloPrevisao, 90},
        {"CODTCE", "Cód. Licitação (TC)", 110}, {"PROCLIC", "Proc. Licitatório", 95}, {"EMPRESA", "Ent.", 35},
        {"ANOMOD", "Ano Mod.", 55}, {"CODMOD", "Cód. Mod.", 55}, {"DESCMOD", "Desc. Modalidade", 150},
        {"NUMPRO", "Nº Mod.", 60}, {"MASCMOD", "Mod. Formatada", 90}, {"SITUACAO", "Situação", 90},
        {"VALORCOT", "Total Cotado (Valor Previsto)", 120}, {"VALORLIC", "Total da Licitação", 110},
        {"PROCESSO", "Proc. Administrativo", 110}, {"PROCESSO_ANO", "Ano Proc. Adm.", 80}, {"DISCR", "Objeto", 250},
        {"DATAE", "Dt. Edital / Ratificação", 110}, {"HORABE", "Hr. Edital / Ratificação", 110},
        {"DTREAL", "Dt.Realização", 85}, {"HORREAL", "Hr.Realiz.", 70}, {"TIPOLIC", "Tipo", 90},
        {"DTENC", "Dt. Encerramento", 95}, {"HORENC", "Hr. Encerramento", 95}, {"REGPRECO", "Reg. Preço", 70},
        {"DTPRAZO", "Prazo de Validade", 95}, {"CONTROLE_ATA_RP", "Nº Controle Ata Reg. Preço", 140},
        {"DESC_CHAMADAPUB", "Chamamento Público", 110}, {"DESC_CARONA", "Carona", 70},
        {"NOME_ORGAO_CARONA_RP", "Nome do Órgão Detentor (Carona)", 180},
        {"DTAUTORIZA_CARONA_RP", "Data da Autorização (Carona)", 150}};
    return c;
}

// The default branch serves tab 4, so an index outside 0 to 4 would also get the Empenhos columns.
std::vector<ColunaGrid> ColunasDaAba(int aba) {
    switch (aba) {
        case 0:
        case 1: return ColunasProcesso("Enviar até");
        case 2: return ColunasProcesso("Dt. Previsão de Envio Até");
        case 3:
            return {{"ENVIOU_TCE", "Status", 45},        {"AGUARDANDO", "Aguardando", 160},
                    {"DTENVIO", "Dt.Geração", 85},       {"LOTEENVIO_TCE", "Nº Lote Geração", 90},
                    {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 140}, {"NUMAJUSTE", "Núm. Ajuste", 90},
                    {"PROCLIC", "Proc.Licit.", 85},      {"EMPRESA", "Ent.", 35},
                    {"NOMEINSTR", "Instrumento", 120},   {"NUMINSTRUMENTO", "Num.Instrumento", 100},
                    {"VALOR", "Valor Contrato/Empenho", 130}};
        default:
            return {{"ENVIOU_TCE", "Env.", 40},      {"AGUARDANDO", "Aguardando", 160}, {"CHAVE", "Empenho", 90},
                    {"DTEMI", "Data Emissão", 85},   {"VALOR", "Valor", 100},           {"CREDOR", "Credor / Fornecedor", 250},
                    {"CONTRATO", "Contrato / Ajuste", 120}, {"PROCESSO", "Proc. Licitatório", 110}};
    }
}

}  // namespace

// ---- helpers ----

bool EnderecoPermitido(const std::string& endereco) {
    // Strict parsing makes malformed text invalid instead of quietly repairing it. Requiring both
    // a host and one of the two web schemes turns down local file paths, mail addresses and bare
    // words; the scheme is compared in lower case, so its spelling in capitals also passes.
    const QUrl u(Q(os::Aparar(endereco)), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (esquema == QLatin1String("http") || esquema == QLatin1String("https"));
}

// Reads the keys LINK_INFO1 to LINK_INFO4 and keeps the accepted addresses in that order. A
// missing or unreadable file, an absent key or a refused address simply contributes nothing, so
// the result may hold from zero to four entries.
std::vector<std::string> EnderecosInformacaoFase4(const std::string& arquivoIni) {
    std::vector<std::string> r;
    if (auto ini = os::ArquivoIni::Ler(arquivoIni))
        for (int i = 1; i <= 4; ++i) {
            const std::string e = os::Aparar(ini->LerTexto("NOVA_FASE_IV", "LINK_INFO" + std::to_string(i), ""));
            if (EnderecoPermitido(e)) r.push_back(e);
        }
    return r;
}

// Pads the number to six digits and fills in a missing year from the last two digits of the
// financial year. With exercicio "2024", "12    /  " becomes "000012/24", while "12    /23"
// becomes "000012/23". A complete number comes back unchanged, so applying it twice does no harm.
std::string CompletaNumeroProcesso(const std::string& texto, const std::string& exercicio) {
    if (os::Aparar(texto).size() <= 1) return texto;  // the bare "/" of the mask
    std::string digitos;
    // Only the first six characters are scanned, which keeps the year out of the number and
    // guarantees that stoi receives at most six digits. Blanks left by the mask between digits are
    // dropped, so "1 2   " reads as 12.
    for (char c : texto.substr(0, 6))
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    // A year typed without a number, such as "      /24", has nothing to pad and is returned as it
    // was typed.
    if (digitos.empty() || digitos.size() > 9) return texto;
    // The length test comes first because substr throws when the start position lies beyond the
    // end, which can happen with a text that did not come from the masked field.
    std::string ano = texto.size() > 7 ? os::Aparar(texto.substr(7, 2)) : std::string();
    // A financial year shorter than four characters cannot supply two final digits, so the year
    // stays empty and the result ends in the slash, as in "000012/".
    if (ano.empty()) ano = exercicio.size() >= 4 ? exercicio.substr(2, 2) : std::string();
    char b[32];
    std::snprintf(b, sizeof b, "%.6d/%s", std::stoi(digitos), ano.c_str());
    return b;
}

// Decides the look of one cell without painting anything, so the delegate only has to apply the
// result. linha is a record number starting at 1. An unknown field or a row outside the table
// returns the default look, which protects a repaint that arrives while the table is changing.
TCoresCelula CoresCelulaFase4(db::Dataset& ds, int linha, const std::string& campo, bool selecionada,
                              const os::IRelogio& relogio) {
    TCoresCelula c;
    const db::Field* f = ds.FindField(campo);
    if (!f || linha < 1 || linha > ds.RecordCount()) return c;
    const db::Value v = ds.ValueAt(linha, campo);
    if (campo == "STATUS_CONFORMIDADE") {
        const std::string s = os::Maiusculas(os::Aparar(TextoDoValor(v)));
        // These initialisers are positional, so the order of the fields in TCoresCelula must not
        // change without changing each of them here.
        if (s == "APTO") c = {0xD0F5D0, 0x006600, true, true, true, false, false, -1};
        if (s == "INCONSISTENTE") c = {0xFFD0D0, 0xB00000, true, true, true, false, false, -1};
    } else if (campo == "DTPREVISAO_CALCULADA" || campo == "DTPREVISAO_ENVIO") {
        const auto* d = std::get_if<db::DateValue>(&v);
        // A null date fails the get_if and stays uncoloured. A selected row is also left alone, so
        // that the selection highlight shows on the deadline column.
        if (d && !selecionada && (f->Type() == db::FieldType::Date || f->Type() == db::FieldType::DateTime)) {
            // SituacaoPrazo grades the date against the given clock: 2 gives dark red on light
            // red, 1 gives brown on light orange, and any other result leaves the cell plain.
            // Taking the clock as a parameter lets a caller fix the current day.
            const int situacao = servicos::SituacaoPrazo(3, relogio, d->serial);
            if (situacao == 2) c = {0xFFC8C8, 0xA00000, true, true, false, false, false, -1};
            if (situacao == 1) c = {0xFFE6A0, 0x804000, true, true, false, false, false, -1};
        }
    } else if (campo == "AGUARDANDO") {
        // The cell is toned down only when it holds some text other than blanks. The grey
        // background gives way on a selected row, while the grey and italic flags stay set.
        if (!os::Aparar(TextoDoValor(v)).empty()) {
            c.temFundo = !selecionada;
            c.fundo = 0xF0F0F0;
            c.cinza = true;
            c.italico = true;
        }
    } else if (campo == "ENVIOU_TCE") {
        // Trimming and upper-casing make " s" count as "S". As the legend shows, S is selected, G
        // generated, R received, A stored, E sent by the older XML route and M stored by hand. Any
        // other letter leaves just the white background.
        const std::string l = os::Maiusculas(os::Aparar(TextoDoValor(v)));
        c.temFundo = true;
        c.fundo = 0xFFFFFF;
        if (l == "S") c.imagem = 4;
        if (l == "G") c.imagem = 6;
        if (l == "R") c.imagem = 8;
        if (l == "A") c.imagem = 10;
        if (l == "E") c.imagem = 12;
        if (l == "M") c.imagem = 14;
    }
    return c;
}

// ---- the filter sets of the five tabs ----

struct TFrmMuraveFase4Selecao::Filtros {
    // These vectors own the adapters, while the five control sets below hold plain pointers to
    // them. The adapters live on the heap, so their addresses stay valid when a vector grows. The
    // control sets, and the copies FormShow gives to the module, are usable only as long as this
    // object exists.
    std::vector<std::unique_ptr<servicos::IControleTextoFiltro>> textos;
    std::vector<std::unique_ptr<servicos::IControleMemoFiltro>> memos;
    std::vector<std::unique_ptr<servicos::IControleDataFiltro>> datas;
    std::vector<std::unique_ptr<servicos::IControleMarcadoFiltro>> marcados;
    std::vector<std::unique_ptr<servicos::IControleListaFiltro>> listas;
    servicos::TEditalFiltrosControls edital, licitacao;
    servicos::TAtaFiltrosControls ata;
    servicos::TAjusteFiltrosControls ajuste;
    servicos::TEmpenhoFiltrosControls empenho;
};

namespace {

// A block of filters wider than the window scrolls sideways instead of widening the window.
QScrollArea* RolagemLateral(QWidget* conteudo, QWidget* pai) {
    // The content keeps its own size because the area may not resize it; that is what makes the
    // horizontal bar appear in a narrow window. The content must already have its layout when it
    // is handed over here, and the scroll area becomes its owner.
    auto* r = new QScrollArea(pai);
    r->setFrameShape(QFrame::NoFrame);
    r->setWidgetResizable(false);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setWidget(conteudo);
    return r;
}
// Its height once the filters are in: theirs and the scroll bar's.
void AjustaRolagemLateral(QScrollArea& r) {
    // Must run after the last control has been added, because the content's size is computed from
    // what it holds at that moment. Room for the scroll bar is always included, so that its
    // appearance does not cover the lowest row of filters.
    r.widget()->adjustSize();
    r.setMinimumHeight(r.widget()->height() + r.horizontalScrollBar()->sizeHint().height());
}

// Builds the labelled controls of one filter area.
class Montador {
public:
    // Keeps a cursor into one grid layout while MontaAba calls it. Each call creates a widget,
    // places it, stores its adapter in f and returns a pointer that f goes on owning. ordem is
    // shared by the two builders of a tab, so the order of calls is also the order in which Enter
    // walks through the controls.
    Montador(QWidget* dono, QGridLayout* grade, TFrmMuraveFase4Selecao::Filtros& f, std::vector<QWidget*>& ordem)
        : dono_(dono), grade_(grade), f_(f), ordem_(ordem) {}

    // A group caption over its controls.
    void Grupo(const char* titulo) {
        coluna_ = proxima_;
        auto* l = new QLabel(QString::fromUtf8(titulo), dono_);
        l->setStyleSheet(QStringLiteral("font-weight:bold;"));
        grade_->addWidget(l, 0, coluna_, 1, 1);
        linha_ = 1;
    }
    // A group is two columns wide, labels on the left and controls on the right, so the next one
    // begins two further on: the first group uses columns 0 and 1, the second 2 and 3. The change
    // takes effect at the next call of Grupo.
    void Proxima() { proxima_ = coluna_ + 2; }

    servicos::IControleTextoFiltro* Texto(const char* rotulo, const char* nome, int largura = 80, const char* mascara = nullptr,
                                          QLineEdit** edit = nullptr) {
        auto* e = new QLineEdit(dono_);
        e->setObjectName(QString::fromUtf8(nome));
        if (mascara) e->setInputMask(QString::fromUtf8(mascara));
        e->setFixedWidth(largura);
        Poe(rotulo, e);
        // The optional output hands back the widget itself, which the adapter interface does not
        // expose. MontaAba uses it to remember the process number field of each tab.
        if (edit) *edit = e;
        f_.textos.push_back(std::make_unique<TextoQt>(e));
        return f_.textos.back().get();
    }
    servicos::IControleTextoFiltro* Numero(const char* rotulo, const char* nome, int decimais, int largura = 100) {
        auto* e = new shell::TEvNumEdit(dono_);
        e->setObjectName(QString::fromUtf8(nome));
        e->SetDecimals(decimais);
        e->SetShowSeparator(true);
        // Zero is displayed as an empty field, which matches NumeroQt reporting zero as empty
        // text.
        e->SetZeroVazio(true);
        e->setFixedWidth(largura);
        Poe(rotulo, e);
        f_.textos.push_back(std::make_unique<NumeroQt>(e));
        return f_.textos.back().get();
    }
    servicos::IControleDataFiltro* Data(const char* rotulo, const char* nome) {
        auto* e = new shell::TEvDateEdit(dono_);
        e->setObjectName(QString::fromUtf8(nome));
        e->setFixedWidth(95);
        Poe(rotulo, e);
        f_.datas.push_back(std::make_unique<DataQt>(e));
        return f_.datas.back().get();
    }
    // A group of a "De" and an "Até" date.
    void Datas(const char* titulo, const char* nomeDe, const char* nomeAte, servicos::IControleDataFiltro*& de,
               servicos::IControleDataFiltro*& ate) {
        Grupo(titulo);
        de = Data("De", nomeDe);
        ate = Data("Até", nomeAte);
    }
    // A group of a "De" and an "Até" amount, in cents.
    void Valores(const char* titulo, const char* nomeDe, const char* nomeAte, servicos::IControleTextoFiltro*& de,
                 servicos::IControleTextoFiltro*& ate) {
        Grupo(titulo);
        de = Numero("De", nomeDe, 2);
        ate = Numero("Até", nomeAte, 2);
    }
    servicos::IControleMarcadoFiltro* Marcado(const char* rotulo, const char* nome) {
        auto* c = new QCheckBox(QString::fromUtf8(rotulo), dono_);
        c->setObjectName(QString::fromUtf8(nome));
        // A check box carries its own caption, so no label is passed and the left-hand column of
        // its row stays empty.
        Poe(nullptr, c);
        f_.marcados.push_back(std::make_unique<MarcadoQt>(c));
        return f_.marcados.back().get();
    }
    servicos::IControleListaFiltro* Lista(const char* rotulo, const char* nome, const std::vector<std::string>& itens,
                                          int largura = 120) {
        auto* c = new QComboBox(dono_);
        c->setObjectName(QString::fromUtf8(nome));
        for (const auto& i : itens) c->addItem(Q(i));
        c->setFixedWidth(largura);
        Poe(rotulo, c);
        f_.listas.push_back(std::make_unique<ListaQt>(c));
        return f_.listas.back().get();
    }
    servicos::IControleMemoFiltro* Memo(const char* nome) {
        auto* e = new QPlainTextEdit(dono_);
        e->setObjectName(QString::fromUtf8(nome));
        e->setFixedSize(240, 120);
        // The memo covers four rows and both columns of its group, label column included. The
        // increment here and the + 3 below move the cursor past it: starting at row 1 it fills
        // rows 1 to 4 and the next control would go to row 5.
        grade_->addWidget(e, linha_++, coluna_, 4, 2);
        linha_ += 3;
        // The memo does not go through Poe, so it has to enter the keyboard order here, or Enter
        // and the arrows would not work in it.
        ordem_.push_back(e);
        f_.memos.push_back(std::make_unique<MemoQt>(e));
        return f_.memos.back().get();
    }

private:
    // A null caption leaves the label cell free, while an empty string still creates a blank
    // label. Each call uses up one row and appends the widget to the keyboard order.
    void Poe(const char* rotulo, QWidget* w) {
        if (rotulo) grade_->addWidget(new QLabel(QString::fromUtf8(rotulo), dono_), linha_, coluna_);
        grade_->addWidget(w, linha_, coluna_ + 1);
        ++linha_;
        ordem_.push_back(w);
    }
    QWidget* dono_;
    QGridLayout* grade_;
    TFrmMuraveFase4Selecao::Filtros& f_;
    std::vector<QWidget*>& ordem_;
    int coluna_ = 0, proxima_ = 0, linha_ = 1;
};

}  // namespace

// ---- the form ----

TFrmMuraveFase4Selecao::TFrmMuraveFase4Selecao(TContextoTelaSelecaoFase4 contexto, QWidget* parent)
    : QDialog(parent), ctx_(std::move(contexto)), filtros_(std::make_unique<Filtros>()) {
    // The program's clock is used when the caller gives none. This has to come before MontaAba,
    // which passes the pointer on to the cell delegates.
    if (!ctx_.relogio) ctx_.relogio = &os::RelogioPrograma();
    setObjectName(QStringLiteral("TFrmMuraveFase4Selecao"));
    setWindowTitle(QStringLiteral("MURAVE Nova Fase IV - Seleção"));
    resize(1080, 577);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);

    auto* cabecalho = new QFrame(this);
    cabecalho->setStyleSheet(QStringLiteral("QFrame{background:#005f5f;} QLabel,QCheckBox{color:white;}"));
    auto* hc = new QHBoxLayout(cabecalho);
    auto* titulo = new QLabel(QStringLiteral("Seleção dos itens para geração do JSON - Nova Fase IV"), cabecalho);
    titulo->setStyleSheet(QStringLiteral("font-weight:bold;font-size:13pt;"));
    hc->addWidget(titulo);
    hc->addStretch(1);
    chkMostrarAguardando_ = new QCheckBox(QStringLiteral("Mostrar aguardando"), cabecalho);
    chkMostrarAguardando_->setObjectName(QStringLiteral("chkMostrarAguardando"));
    chkMostrarAguardando_->setToolTip(QStringLiteral(
        "Exibe também os registros cuja etapa anterior ainda não foi armazenada no TCE (não podem ser selecionados)"));
    chkFiltrarCorteUFESP_ = new QCheckBox(QStringLiteral("Corte UFESP (2.500)"), cabecalho);
    chkFiltrarCorteUFESP_->setObjectName(QStringLiteral("chkFiltrarCorteUFESP"));
    chkFiltrarCorteUFESP_->setChecked(true);
    chkEstoqueTransicao_ = new QCheckBox(QStringLiteral("Estoque de Transição (90 Dias)"), cabecalho);
    chkEstoqueTransicao_->setObjectName(QStringLiteral("chkEstoqueTransicao"));
    for (QCheckBox* c : {chkMostrarAguardando_, chkFiltrarCorteUFESP_, chkEstoqueTransicao_}) hc->addWidget(c);
    v->addWidget(cabecalho);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("RzPageControl1"));
    v->addWidget(paginas_, 1);
    // The pages are added before currentChanged is connected further down. Adding the first page
    // already changes the current index, and AtualizarContadores would then run before the total
    // label exists.
    for (int aba = 0; aba < 5; ++aba) MontaAba(aba);

    auto* rodape = new QHBoxLayout();
    lblTotalizador_ = new QLabel(this);
    lblTotalizador_->setObjectName(QStringLiteral("lblTotalizador"));
    lblTotalizador_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* legenda = new QHBoxLayout();
    const std::pair<int, const char*> itens[] = {{4, "Selecionado"}, {6, "Gerado"}, {10, "Armazenado"}, {8, "Recebido"},
                                                 {12, "Enviado (XML antigo)"}, {14, "Armazenado Manualmente"}};
    for (const auto& [imagem, texto] : itens) {
        auto* i = new QLabel(this);
        i->setPixmap(ImagemEstado(imagem).pixmap(16, 16));
        legenda->addWidget(i);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
        legenda->addSpacing(8);
    }
    // the legend has a row of its own, so that the check's progress bar beside the buttons never widens
    // the window past the screen
    legenda->addStretch(1);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("pbConformidade"));
    progresso_->setFixedWidth(180);
    progresso_->setVisible(false);
    progresso_->setFormat(QStringLiteral("Verificando %v de %m"));
    rodape->addWidget(progresso_);
    btnVerificar_ = new QPushButton(QStringLiteral("&Verificar Conformidade"), this);
    btnVerificar_->setObjectName(QStringLiteral("btnVerificarConformidade"));
    btnConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar_->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar_ = new QPushButton(QStringLiteral("C&ancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    rodape->addStretch(1);
    for (QPushButton* b : {btnVerificar_, btnConfirmar_, btnCancelar_}) {
        // In a dialog, Enter presses an auto-default button. Turning this off leaves Enter free to
        // move between the filters.
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    v->addWidget(lblTotalizador_);
    v->addLayout(legenda);
    v->addLayout(rodape);

    // accept and reject both end in the overridden done, so the refusal to close during a check
    // applies to these buttons and to Esc alike.
    connect(btnConfirmar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVerificar_, &QPushButton::clicked, this, [this] { VerificarConformidade(); });
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int) { AtualizarContadores(); });
    // Ties a check box to one flag of the module through a pointer to member. clicked fires on
    // user action and not on setChecked, so loading the state in FormShow starts no search. Each
    // click stores the flag and then searches the active tab.
    auto opcao = [this](QCheckBox* c, bool TDmMuraveFase4Selecao::*campo) {
        connect(c, &QCheckBox::clicked, this, [this, c, campo] {
            if (!ctx_.dm) return;
            ctx_.dm->*campo = c->isChecked();
            Pesquisar(AbaAtiva());
        });
    };
    opcao(chkFiltrarCorteUFESP_, &TDmMuraveFase4Selecao::_FiltroCorteUFESP);
    opcao(chkEstoqueTransicao_, &TDmMuraveFase4Selecao::_FiltroEstoqueTransicao);
    opcao(chkMostrarAguardando_, &TDmMuraveFase4Selecao::_MostrarAguardando);
    // The filter goes on every control in the keyboard order, which includes the process number
    // fields whose FocusOut eventFilter handles. It can only be done once all five tabs have
    // filled ordemAbas_.
    for (const auto& ordem : ordemAbas_)
        for (QWidget* w : ordem) w->installEventFilter(this);
}

TFrmMuraveFase4Selecao::~TFrmMuraveFase4Selecao() {
    if (ctx_.dm) {
        // nothing of this form stays reachable from the module
        ctx_.dm->FOnSelecaoAlterada = nullptr;
        for (auto& c : ctx_.dm->ControlesTabela) c = {};
        ctx_.dm->_FiltrosEdital = {};
        ctx_.dm->_FiltrosLicitacao = {};
        ctx_.dm->_FiltrosAta = {};
        ctx_.dm->_FiltrosAjuste = {};
        ctx_.dm->_FiltrosEmpenho = {};
    }
}

// Builds one page from top to bottom: the main filters, the hidden panel with further filters, the
// marking buttons and the grid. It also records the page's widgets in the arrays indexed by aba,
// and the other methods expect those entries to be filled for all five tabs.
void TFrmMuraveFase4Selecao::MontaAba(int aba) {
    auto* pagina = new QWidget(paginas_);
    pagina->setObjectName(QString::fromUtf8(kNomesAbas[aba]));
    paginas_->addTab(pagina, QString::fromUtf8(kTitulosAbas[aba]));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(2, 2, 2, 2);

    // the filter bar
    auto* barra = new QFrame(pagina);
    barra->setFrameShape(QFrame::StyledPanel);
    auto* hb = new QHBoxLayout(barra);
    auto* rotulo = new QLabel(QStringLiteral("FILTROS"), barra);
    rotulo->setStyleSheet(QStringLiteral("font-weight:bold;"));
    auto* limpar = new QPushButton(QStringLiteral("&Limpar Filtros"), barra);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), barra);
    auto* botaoFiltros = new QPushButton(QStringLiteral("&Filtros"), barra);
    limpar->setObjectName(QStringLiteral("btnLimpar%1").arg(aba));
    pesquisar->setObjectName(QStringLiteral("btnPesquisar%1").arg(aba));
    botaoFiltros->setObjectName(QStringLiteral("btnFiltros%1").arg(aba));
    botoesFiltros_[static_cast<size_t>(aba)] = botaoFiltros;
    auto* principais = new QWidget(barra);
    auto* gp = new QGridLayout(principais);
    gp->setContentsMargins(0, 0, 0, 0);
    auto* vb = new QVBoxLayout();
    vb->addWidget(rotulo);
    vb->addWidget(limpar);
    vb->addWidget(pesquisar);
    vb->addWidget(botaoFiltros);
    hb->addLayout(vb);
    auto* rolagemPrincipais = RolagemLateral(principais, barra);
    hb->addWidget(rolagemPrincipais, 1);
    v->addWidget(barra);

    // the further filters
    auto* painel = new QFrame(pagina);
    painel->setObjectName(QStringLiteral("pnlFiltros%1").arg(aba));
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setFixedHeight(220);
    // The panel starts hidden and AlternaFiltros opens it. Its filters exist from the start and
    // belong to the tab's control set whether or not the panel is open.
    painel->setVisible(false);
    paineis_[static_cast<size_t>(aba)] = painel;
    auto* vp = new QVBoxLayout(painel);
    auto* mais = new QWidget(painel);
    auto* gm = new QGridLayout(mais);
    gm->setContentsMargins(0, 0, 0, 0);
    auto* rolagemMais = RolagemLateral(mais, painel);
    vp->addWidget(rolagemMais);
    auto* link = new QLabel(
        QStringLiteral("<a href=\"#\">Mais Informações sobre o cálculo da \"Data de Previsão de Envio Até\"</a>"), painel);
    link->setObjectName(QStringLiteral("lblInformacoes%1").arg(aba));
    connect(link, &QLabel::linkActivated, this, [this](const QString&) { AbreInformacoes(); });
    vp->addWidget(link);
    vp->addStretch(1);
    v->addWidget(painel);

    Filtros& f = *filtros_;
    std::vector<QWidget*>& ordem = ordemAbas_[static_cast<size_t>(aba)];
    auto N = [aba](const char* campo) { return NomeDoFiltro(aba, campo); };
    // Two builders share the owner and the keyboard order but fill different grids: m the bar that
    // is always shown, x the hidden panel. Every branch below finishes with m before it uses x, so
    // Enter passes through the visible filters first.
    Montador m(principais, gp, f, ordem);
    Montador x(mais, gm, f, ordem);
    QLineEdit* proc = nullptr;
    // Tab 4 has its own list of statuses; the other four tabs share one.
    const auto& status = aba == 4 ? servicos::ListaStatusFiltroEmpenho() : servicos::ListaStatusFiltro();
    // the groups that several tabs show, built by one routine each; every control is named after its tab
    auto grupoStatus = [&](auto& c) {
        m.Grupo("Status");
        c._cbbStatus = m.Lista("", N("_cbbStatus"), status);
        m.Proxima();
    };
    auto grupoSituacao = [&](auto& c) {
        m.Grupo("Situação");
        c._cbbSituacao = m.Lista("", N("_cbbSituacao"), servicos::ListaSituacaoFiltro());
        m.Proxima();
    };
    auto grupoProcessoComAno = [&](auto& c) {
        m.Grupo("Processo Licitatório");
        // Besides building the filter, this stores the widget in proc. Each branch below must set
        // proc once, directly or through this routine, because eventFilter relies on the entry in
        // processos_ to complete the number.
        c._edtProcessoLicitatorio = m.Texto("", N("_edtProcessoLicitatorio"), 80, kMascaraProcesso, &proc);
        c._edtAnoLicitacao = m.Texto("Ano Lic.", N("_edtAnoLicitacao"), 50, "9999; ");
        m.Proxima();
    };
    auto grupoModalidade = [&](auto& c) {
        x.Grupo("Modalidade");
        c._edtModalidadeNumero = x.Texto("Número", N("_edtModalidadeNumero"), 60);
        c._edtModalidadeAno = x.Texto("Ano", N("_edtModalidadeAno"), 50, "9999; ");
        c._edtModalidadeCodigo = x.Texto("Código", N("_edtModalidadeCodigo"), 50);
        c._edtModalidadeDescricao = x.Texto("Descrição", N("_edtModalidadeDescricao"), 120);
        x.Proxima();
    };
    auto grupoProcessoAdministrativo = [&](auto& c) {
        x.Grupo("Processo Administrativo");
        c._edtProcAdmNumero = x.Numero("Número", N("_edtProcAdmNumero"), 0, 80);
        c._edtProcAdmAno = x.Texto("Ano", N("_edtProcAdmAno"), 50, "9999; ");
    };
    // Each tab's own groups, captions and order around the shared groups above.
    if (aba <= 1) {
        // Tabs 0 and 1 have the same type of control set, so one branch builds both. The reference
        // picks the set and N picks the names that belong to the tab.
        servicos::TEditalFiltrosControls& c = aba == 0 ? f.edital : f.licitacao;
        grupoStatus(c);
        grupoSituacao(c);
        grupoProcessoComAno(c);
        m.Grupo("Natureza da Licitação");
        c._chkNaturezaRegistroPreco = m.Marcado("Registro de Preço", N("_chkNaturezaRegistroPreco"));
        c._chkNaturezaChamamentoPublico = m.Marcado("Chamamento Público", N("_chkNaturezaChamamentoPublico"));
        c._chkNaturezaCarona = m.Marcado("Carona", N("_chkNaturezaCarona"));
        grupoModalidade(c);
        x.Datas("Data de Envio", N("_dtpEnvioDe"), N("_dtpEnvioAte"), c._dtpEnvioDe, c._dtpEnvioAte);
        x.Datas("Data de Previsão de Envio Até", N("_dtpPrevisaoEnvioDe"), N("_dtpPrevisaoEnvioAte"),
                c._dtpPrevisaoEnvioDe, c._dtpPrevisaoEnvioAte);
        x.Proxima();
        x.Valores("Valor Total Cotado", N("_edtValorCotadoDe"), N("_edtValorCotadoAte"),
                  c._edtValorCotadoDe, c._edtValorCotadoAte);
        grupoProcessoAdministrativo(c);
        x.Proxima();
        x.Grupo("Objeto");
        c._mmoObjeto = x.Memo(N("_mmoObjeto"));
    } else if (aba == 2) {
        servicos::TAtaFiltrosControls& c = f.ata;
        grupoStatus(c);
        grupoSituacao(c);
        grupoProcessoComAno(c);
        m.Grupo("Natureza");
        c._chkNaturezaRegistroPreco = m.Marcado("Reg. Preço", N("_chkNaturezaRegistroPreco"));
        c._chkNaturezaCarona = m.Marcado("Carona", N("_chkNaturezaCarona"));
        m.Proxima();
        m.Grupo("Nº Controle Ata RP");
        c._edtControleRP = m.Texto("", N("_edtControleRP"), 120);
        x.Grupo("Objeto");
        c._mmoObjeto = x.Memo(N("_mmoObjeto"));
        x.Proxima();
        grupoModalidade(c);
        x.Datas("Data do Documento", N("_dtpDocIni"), N("_dtpDocFim"), c._dtpDocIni, c._dtpDocFim);
        x.Datas("Data de Previsão de Envio Até", N("_dtpPrevisaoIni"), N("_dtpPrevisaoFim"),
                c._dtpPrevisaoIni, c._dtpPrevisaoFim);
        x.Proxima();
        x.Valores("Valor Total Cotado", N("_valorCotDe"), N("_valorCotAte"), c._valorCotDe, c._valorCotAte);
        grupoProcessoAdministrativo(c);
        x.Proxima();
        x.Grupo("Carona - Órgão Detentor");
        c._edtOrgaoCarona = x.Texto("Nome do Órgão", N("_edtOrgaoCarona"), 140);
        c._dtpAutoCaronaDe = x.Data("Dt. Auto De", N("_dtpAutoCaronaDe"));
        c._dtpAutoCaronaAte = x.Data("Dt. Auto Até", N("_dtpAutoCaronaAte"));
    } else if (aba == 3) {
        servicos::TAjusteFiltrosControls& c = f.ajuste;
        grupoStatus(c);
        m.Grupo("Tipo Instrumento");
        c._cbbInstrumento = m.Lista("", N("_cbbInstrumento"), servicos::ListaInstrumentoFiltro());
        m.Proxima();
        m.Grupo("Nº / Ano Ajuste");
        c._edtNumAjuste = m.Texto("Nº", N("_edtNumAjuste"), 80);
        c._edtAnoAjuste = m.Texto("Ano", N("_edtAnoAjuste"), 50, "9999; ");
        m.Proxima();
        m.Grupo("Processo Licitatório");
        c._edtProcessoLicitatorio = m.Texto("", N("_edtProcessoLicitatorio"), 80, kMascaraProcesso, &proc);
        m.Proxima();
        m.Grupo("Cód / Nº Contrato");
        c._edtCodContrato = m.Texto("Cód.", N("_edtCodContrato"), 80);
        c._edtNumContrato = m.Texto("Nº", N("_edtNumContrato"), 80);
        m.Proxima();
        m.Grupo("Ata RP");
        c._chkAtaRP = m.Marcado("Decorrente RP", N("_chkAtaRP"));
        x.Grupo("Credor / Fornecedor");
        c._edtCredorNome = x.Texto("Nome / Razão Social", N("_edtCredorNome"), 160);
        c._edtCredorDoc = x.Texto("CPF / CNPJ", N("_edtCredorDoc"), 120);
        x.Proxima();
        x.Datas("Data de Assinatura", N("_dtpAssinaturaDe"), N("_dtpAssinaturaAte"), c._dtpAssinaturaDe, c._dtpAssinaturaAte);
        x.Datas("Data de Previsão de Envio Até", N("_dtpPrevisaoDe"), N("_dtpPrevisaoAte"),
                c._dtpPrevisaoDe, c._dtpPrevisaoAte);
        x.Proxima();
        grupoProcessoAdministrativo(c);
        x.Valores("Valor Total Ajuste", N("_edtValorTotalDe"), N("_edtValorTotalAte"), c._edtValorTotalDe, c._edtValorTotalAte);
        x.Proxima();
        x.Valores("Valor Mensal", N("_edtValorMensalDe"), N("_edtValorMensalAte"), c._edtValorMensalDe, c._edtValorMensalAte);
    } else {
        servicos::TEmpenhoFiltrosControls& c = f.empenho;
        grupoStatus(c);
        m.Grupo("Nº Empenho");
        c._edtNumEmp = m.Texto("", N("_edtNumEmp"), 80);
        c._edtAnoEmp = m.Texto("Ano", N("_edtAnoEmp"), 50, "9999; ");
        m.Proxima();
        m.Grupo("Credor / Fornecedor");
        c._edtCredor = m.Texto("", N("_edtCredor"), 180);
        m.Proxima();
        m.Grupo("Contrato / Ajuste");
        c._edtContrato = m.Texto("", N("_edtContrato"), 100);
        x.Grupo("Processo Licitatório");
        c._edtProcessoLicitatorio = x.Texto("Número / Ano", N("_edtProcessoLicitatorio"), 80, kMascaraProcesso, &proc);
        x.Proxima();
        x.Grupo("Credor - Documento");
        c._edtCredorDoc = x.Texto("CPF / CNPJ", N("_edtCredorDoc"), 120);
        x.Proxima();
        x.Datas("Data de Emissão", N("_dtpEmissaoDe"), N("_dtpEmissaoAte"), c._dtpEmissaoDe, c._dtpEmissaoAte);
        x.Datas("Data de Previsão de Envio Até", N("_dtpPrevisaoDe"), N("_dtpPrevisaoAte"),
                c._dtpPrevisaoDe, c._dtpPrevisaoAte);
        x.Proxima();
        x.Valores("Valor", N("_edtValorDe"), N("_edtValorAte"), c._edtValorDe, c._edtValorAte);
    }
    processos_[static_cast<size_t>(aba)] = proc;
    // Both areas are measured only now, after the branches above have added every control.
    AjustaRolagemLateral(*rolagemPrincipais);
    AjustaRolagemLateral(*rolagemMais);

    // the marking bar and the grid
    auto* selecao = new QHBoxLayout();
    auto* marcar = new QPushButton(QStringLiteral("Marcar Todos"), pagina);
    auto* desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), pagina);
    marcar->setObjectName(QStringLiteral("btnMarcarTodos%1").arg(aba));
    desmarcar->setObjectName(QStringLiteral("btnDesmarcarTodos%1").arg(aba));
    selecao->addWidget(marcar);
    selecao->addWidget(desmarcar);
    selecao->addStretch(1);
    v->addLayout(selecao);
    // The grid is display only: one whole row at a time and no editing. Marking a record goes
    // through CliqueCelula and the module, never through the cell itself.
    auto* grade = new TDBGrid(QString::fromUtf8(kNomesGrades[aba]), pagina);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->DefineColunas(ColunasDaAba(aba));
    grade->setItemDelegate(new TDelegadoSelecao(grade, ctx_.relogio));
    grade->horizontalHeader()->setSectionsClickable(true);
    grades_[static_cast<size_t>(aba)] = grade;
    v->addWidget(grade, 1);

    for (QPushButton* b : {limpar, pesquisar, botaoFiltros, marcar, desmarcar}) b->setAutoDefault(false);
    botaoFiltros->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(pesquisar, &QPushButton::clicked, this, [this, aba] { Pesquisar(aba); });
    connect(limpar, &QPushButton::clicked, this, [this, aba] { LimparFiltros(aba); });
    connect(botaoFiltros, &QPushButton::clicked, this, [this, aba] { AlternaFiltros(aba); });
    connect(marcar, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(desmarcar, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
    connect(grade, &QTableView::clicked, this, [this, aba](const QModelIndex& i) { CliqueCelula(aba, i.row(), i.column()); });
    // Only the Empenhos grid reacts to a double click, and it does so in any column, whereas a
    // single click counts only in the status column.
    if (aba == 4) connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex&) { DuploCliqueEmpenhos(); });
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, aba](int c) { CliqueTitulo(aba, c); });
}

// Requires ctx_.dm to be set, as the pointer is used without a test. Callers check the module
// first or are reachable only from menus that exist when there is one.
db::Dataset& TFrmMuraveFase4Selecao::Tabela(int aba) const { return ctx_.dm->Tabela(aba); }
// QTabWidget reports -1 when it has no page; raising that to 0 keeps the result usable as an array
// index.
int TFrmMuraveFase4Selecao::AbaAtiva() const { return std::max(paginas_->currentIndex(), 0); }
QMenu* TFrmMuraveFase4Selecao::MenuGrade(int aba) const { return Grade(aba)->popupMenu; }

// Turns a field name into its position among the visible columns. It returns -1 for a field that
// is hidden or absent, and no clicked column can equal that.
int TFrmMuraveFase4Selecao::ColunaDoCampo(int aba, const std::string& campo) const {
    int n = -1;
    for (const ColunaGrid& c : Grade(aba)->Colunas())
        if (c.visivel && (++n, c.campo == campo)) return n;
    return -1;
}

void TFrmMuraveFase4Selecao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the filters and marks from being reset while the user is
    // working.
    if (!e->spontaneous()) FormShow();
}

// Connects the form to the module and loads the data, each time the dialog is shown by the
// program. The control sets, callbacks and environment are handed over before the module is asked
// to clear filters and search, and the grids get their tables before the search fills them.
void TFrmMuraveFase4Selecao::FormShow() {
    if (!ctx_.dm) return;
    TDmMuraveFase4Selecao& dm = *ctx_.dm;
    paginas_->setCurrentIndex(0);
    {
        // The module's flags decide the initial state of the check boxes, replacing the states set
        // in the constructor. The signals are blocked so that loading them looks like no change to
        // a listener.
        const QSignalBlocker b1(chkFiltrarCorteUFESP_), b2(chkEstoqueTransicao_), b3(chkMostrarAguardando_);
        chkFiltrarCorteUFESP_->setChecked(dm._FiltroCorteUFESP);
        chkEstoqueTransicao_->setChecked(dm._FiltroEstoqueTransicao);
        chkMostrarAguardando_->setChecked(dm._MostrarAguardando);
    }
    dm._FiltrosEdital = filtros_->edital;
    dm._FiltrosLicitacao = filtros_->licitacao;
    dm._FiltrosAta = filtros_->ata;
    dm._FiltrosAjuste = filtros_->ajuste;
    dm._FiltrosEmpenho = filtros_->empenho;
    for (size_t i = 0; i < grades_.size(); ++i) {
        QPointer<TDBGrid> g = grades_[i];
        // Gives the module a pair of functions per table, one to stop and one to resume repainting
        // the grid. They hold a guarded pointer, so a call after the grid's deletion does nothing.
        dm.ControlesTabela[i] = {[g] { if (g) g->setUpdatesEnabled(false); }, [g] { if (g) g->setUpdatesEnabled(true); }};
    }
    // Environment numbers start at 1, so a value that was never set, or is negative, is raised to
    // 1 before the module sees it.
    if (_ambiente < 1) _ambiente = 1;
    dm.SetAmbiente(_ambiente);
    dm.FOnSelecaoAlterada = [this](TDmMuraveFase4Selecao&) { AtualizarContadores(); };
    dm.LimpaTodosFiltros();
    for (int aba = 0; aba < 5; ++aba) grades_[static_cast<size_t>(aba)]->DefineDataset(&dm.Tabela(aba));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        dm.BuscaTudo(_entidade);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        shell::TrataExcecaoCorrente();
    }
    QApplication::restoreOverrideCursor();
    MontaMenus();
    AtualizarContadores();
}

void TFrmMuraveFase4Selecao::AtualizarContadores() {
    if (!ctx_.dm) return;
    // The plain captions are saved once, before any count has been added. Each update then starts
    // from them, so "Editais" turns into "Editais (3)" and later "Editais (2)", not "Editais (3)
    // (2)", and returns to "Editais" at zero.
    if (FTitulosAbas.empty())
        for (int i = 0; i < paginas_->count(); ++i) FTitulosAbas.push_back(S(paginas_->tabText(i)));
    for (int i = 0; i < 5 && i < static_cast<int>(FTitulosAbas.size()); ++i) {
        const size_t n = ctx_.dm->ListaDoIndice(i).Chaves.size();
        paginas_->setTabText(i, n > 0 ? Q(FTitulosAbas[static_cast<size_t>(i)] + " (" + std::to_string(n) + ")")
                                      : Q(FTitulosAbas[static_cast<size_t>(i)]));
    }
    lblTotalizador_->setText(Q(ctx_.dm->TextoTotalizador(AbaAtiva())));
    // the grids show the rows the module now holds
    for (int i = 0; i < 5; ++i) {
        TDBGrid* g = grades_[static_cast<size_t>(i)];
        db::Dataset& t = Tabela(i);
        const int linhas = t.IsOpen() ? t.RecordCount() : 0;
        // The full refresh happens only when the number of rows differs from what the grid shows.
        // For a change of marks a repaint is enough, since the delegate reads the table anew for
        // each cell. Pesquisar refreshes its own grid beforehand, which covers a search that finds
        // as many rows as the previous one.
        if (g->model()->rowCount() != linhas) {
            g->Atualiza();
            // The refresh is followed by putting the grid's current row back on the table's
            // current record; record 5 is row 4 of the model.
            if (linhas > 0 && t.RecNo() > 0) g->setCurrentIndex(g->model()->index(t.RecNo() - 1, 0));
        } else {
            g->viewport()->update();
        }
    }
}

void TFrmMuraveFase4Selecao::Pesquisar(int aba) {
    if (!ctx_.dm) return;
    // The wait cursor is restored once on either path. On an error that happens before the
    // exception is handled, so a message box does not appear under the wait cursor, and the early
    // return skips the second restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        switch (aba) {
            case 0: ctx_.dm->BuscaEditais(_entidade); break;
            case 1: ctx_.dm->BuscaLicitacoes(_entidade); break;
            case 2: ctx_.dm->BuscaAtas(_entidade); break;
            case 3: ctx_.dm->BuscaAjustes(_entidade); break;
            default: ctx_.dm->BuscaEmpenhos(_entidade); break;
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        shell::TrataExcecaoCorrente();
        // The counts are refreshed after a failure too, because the search may have changed the
        // table or the marks before it stopped.
        AtualizarContadores();
        return;
    }
    QApplication::restoreOverrideCursor();
    Grade(aba)->Atualiza();
    AtualizarContadores();
}

// Empties the filter controls through the module and runs no search itself, so the rows already
// listed stay until Pesquisar is pressed.
void TFrmMuraveFase4Selecao::LimparFiltros(int aba) {
    if (!ctx_.dm) return;
    switch (aba) {
        case 0: ctx_.dm->LimpaFiltroEditais(); break;
        case 1: ctx_.dm->LimpaFiltroLicitacoes(); break;
        case 2: ctx_.dm->LimpaFiltroAtas(); break;
        case 3: ctx_.dm->LimpaFiltroAjustes(); break;
        default: ctx_.dm->LimpaFiltroEmpenhos(); break;
    }
}

void TFrmMuraveFase4Selecao::AlternaFiltros(int aba) {
    QFrame* p = PainelFiltros(aba);
    // The arrow is chosen from the state after the switch. isVisible is also false for a widget on
    // a page that is not shown, so this works for the tab on screen, where the button itself sits.
    p->setVisible(!p->isVisible());
    botoesFiltros_[static_cast<size_t>(aba)]->setIcon(
        style()->standardIcon(p->isVisible() ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

// Acts on the active tab without being told which; the buttons that call it lie on that tab's own
// page, so the two agree. The counters are refreshed even when the module throws, since part of
// the rows may already be marked.
void TFrmMuraveFase4Selecao::MarcarTodos(bool marcar) {
    if (!ctx_.dm) return;
    try {
        ctx_.dm->SelecionarTodos(&Tabela(AbaAtiva()), marcar);
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
    AtualizarContadores();
}

void TFrmMuraveFase4Selecao::CliqueCelula(int aba, int linha, int coluna) {
    // Only the status column marks a record; clicks elsewhere merely select the row. ColunaDoCampo
    // is asked each time, so the test still holds if the columns have been moved or hidden.
    if (!ctx_.dm || coluna != ColunaDoCampo(aba, "ENVIOU_TCE")) return;
    db::Dataset& t = Tabela(aba);
    if (!t.IsOpen() || linha < 0 || linha >= t.RecordCount()) return;
    // The module's selection methods take no argument and work on the current record, so the table
    // has to be moved first. A click on row 0 goes to record 1.
    t.SetRecNo(linha + 1);
    try {
        switch (aba) {
            case 0: ctx_.dm->SelecionaEdital(); break;
            case 1: ctx_.dm->SelecionaLicitacao(); break;
            case 2: ctx_.dm->SelecionaAta(); break;
            case 3: ctx_.dm->SelecionaAjuste(); break;
            default: ctx_.dm->SelecionaEmpenho(); break;
        }
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
    Grade(aba)->viewport()->update();
}

// Uses the table's current record and does not look at the clicked cell, so it follows whatever
// record the table is on.
void TFrmMuraveFase4Selecao::DuploCliqueEmpenhos() {
    if (!ctx_.dm) return;
    try {
        ctx_.dm->SelecionaEmpenho();
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
    Grade(4)->viewport()->update();
}

void TFrmMuraveFase4Selecao::CliqueTitulo(int aba, int coluna) {
    int n = -1;
    std::string campo;
    for (const ColunaGrid& c : Grade(aba)->Colunas())
        if (c.visivel && ++n == coluna) campo = c.campo;
    db::MemTable& t = ctx_.dm->Tabela(aba);
    // The status and conformity columns cannot be sorted from their headers, nor can the blob and
    // memo fields excluded below.
    if (campo.empty() || campo == "ENVIOU_TCE" || campo == "STATUS_CONFORMIDADE" || campo == "MENSAGEM_CONFORMIDADE")
        return;
    const db::Field* f = t.IsOpen() ? t.FindField(campo) : nullptr;
    if (!f || f->Type() == db::FieldType::Blob || f->Type() == db::FieldType::Memo) return;
    shell::OrdenaDataSet(t, campo);
    // Sorting leaves the current record wherever it lands, so the table goes to the first one
    // before the grid is refreshed, and the list is read from the top.
    t.First();
    Grade(aba)->Atualiza();
}

void TFrmMuraveFase4Selecao::Verificando(bool ativo) {
    progresso_->setVisible(ativo);
    // a window grown past its screen's free area comes back inside it
    if (isVisible() && screen() && !screen()->availableGeometry().contains(frameGeometry()))
        shell::AjustaPosicaoDialogo(*this);
    // A range of 0 to 0 makes the bar show a running animation with no figure. It stays that way
    // until the first progress call supplies the real total.
    if (ativo) progresso_->setRange(0, 0);
    // Disabling the tab widget also disables every grid, filter and button inside it. Together
    // with the options and the three buttons, this keeps the marks and searches from changing
    // under a running check.
    for (QWidget* w : {static_cast<QWidget*>(paginas_), static_cast<QWidget*>(btnVerificar_),
                       static_cast<QWidget*>(btnConfirmar_), static_cast<QWidget*>(btnCancelar_),
                       static_cast<QWidget*>(chkMostrarAguardando_), static_cast<QWidget*>(chkFiltrarCorteUFESP_),
                       static_cast<QWidget*>(chkEstoqueTransicao_)})
        w->setEnabled(!ativo);
}

void TFrmMuraveFase4Selecao::VerificarConformidade() {
    // A second check is not started while one is running, as the module holds a single result for
    // both.
    if (!ctx_.dm || ctx_.dm->VerificandoConformidade()) return;
    QPointer<TFrmMuraveFase4Selecao> eu(this);
    // Gives the module a way to run a function on the interface thread: the call is queued on the
    // application object and executed by its event loop, so widgets are not touched from another
    // thread. It is attached to the application, not to the form; the callbacks test eu
    // themselves.
    auto posta = [eu](std::function<void()> f) {
        // the screen cannot close during the check, so the module's end always finds it
        QMetaObject::invokeMethod(qApp, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
    };
    auto progresso = [eu](int feitos, int total) {
        if (!eu) return;
        eu->progresso_->setRange(0, total);
        eu->progresso_->setValue(feitos);
    };
    auto termino = [eu](int) {
        // The controls are released before the result window opens, so the form is usable again
        // once that window closes. With no result records, nothing is shown.
        if (!eu) return;
        eu->Verificando(false);
        eu->AtualizarContadores();
        servicos::TDmMuraveFase4Selecao* dm = eu->ctx_.dm;
        if (dm->ResultadoConformidade().RecordCount() > 0)
            TFrmMuraveFase4Conformidade::Mostrar(dm->ResultadoConformidade(), dm->ResumoConformidade(),
                                                 [dm] { dm->DesmarcarInconsistentes(); }, eu);
    };
    // The form is locked before the start, so that the unlocking in termino comes after it however
    // soon the check ends.
    Verificando(true);
    bool iniciou = false;
    try {
        iniciou = ctx_.dm->IniciarVerificacaoConformidade(_entidade, progresso, termino, posta);
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
    // When the check does not start or throws, termino cannot be relied on to release the
    // controls, so it is done here. After a successful start this must not happen, or the user
    // could change marks during the check.
    if (!iniciou) Verificando(false);
}

// Completes the process number when the user leaves the field. The text is written back only if it
// changed, which avoids a needless edit when Enter triggers this and the loss of focus triggers it
// again.
void TFrmMuraveFase4Selecao::SairProcesso(QLineEdit* edit) {
    const QString antes = edit->displayText();
    const std::string depois = CompletaNumeroProcesso(S(antes), ctx_.exercicio);
    if (Q(depois) != antes) edit->setText(Q(depois));
    edit->update();
}

void TFrmMuraveFase4Selecao::AbreInformacoes() {
    // Opens every accepted address, not just the first. Each is tested again because the list
    // arrives through the context and need not have come from EnderecosInformacaoFase4. A function
    // supplied in the context takes the place of the desktop browser.
    for (const std::string& e : ctx_.enderecosInformacao) {
        if (!EnderecoPermitido(e)) continue;
        if (ctx_.abreEndereco)
            ctx_.abreEndereco(e);
        else
            QDesktopServices::openUrl(QUrl(Q(e)));
    }
}

void TFrmMuraveFase4Selecao::MontaMenus() {
    // The dialog may be shown several times, but the menus are built once. A second pass would add
    // the same actions and connections again, and each choice would run twice.
    if (FMenusMontados || !ctx_.dm) return;
    for (int aba = 0; aba < 5; ++aba) {
        TDBGrid* g = Grade(aba);
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmGrade%1").arg(aba));
        g->popupMenu = menu;
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, g, [g, menu](const QPoint& p) {
            menu->popup(g->viewport()->mapToGlobal(p));
        });
        QAction* lotes = menu->addAction(QStringLiteral("Lotes gerados deste registro"));
        QAction* json = menu->addAction(QStringLiteral("Visualizar JSON gerado"));
        QAction* enviada = menu->addAction(QStringLiteral("Marcar como enviada"));
        connect(lotes, &QAction::triggered, this, [this, aba] {
            try {
                ctx_.dm->AbrirLotesDoRegistro(&Tabela(aba), _entidade);
            } catch (...) {
                shell::TrataExcecaoCorrente();
            }
        });
        connect(json, &QAction::triggered, this, [this, aba] { VisualizarJson(aba); });
        connect(enviada, &QAction::triggered, this, [this, aba] { MarcarComoEnviada(aba); });
        // Whether there is a record to act on is checked each time the menu opens, since a search
        // may have emptied or filled the table after the menu was built.
        connect(menu, &QMenu::aboutToShow, this, [this, aba, lotes, json, enviada] {
            db::Dataset& t = Tabela(aba);
            const bool linha = t.IsOpen() && !t.IsEmpty();
            for (QAction* a : {lotes, json, enviada}) a->setEnabled(linha);
        });
        shell::relatorios::dmFuncDBGrid().addFuncDBGrid(this, g);
        // Once the grid helper has been applied, its copy action is looked up by caption and given
        // this form's own handler. The old connections are removed first, otherwise both handlers
        // would run. A change of that caption in the helper would leave its original behaviour in
        // place here.
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Copiar consulta do grid")) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this, aba] { CopiarConsulta(aba); });
            }
    }
    FMenusMontados = true;
}

void TFrmMuraveFase4Selecao::CopiarConsulta(int aba) {
    const std::string sql = ctx_.dm->UltimaConsulta(&Tabela(aba));
    // A tab that has not been searched has no query text. The user is told so and the clipboard
    // keeps its contents.
    if (os::Aparar(sql).empty()) {
        shell::MostraDialogoPadrao("Esta aba ainda não foi pesquisada.", ui::TipoDialogo::Informacao,
                                   ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Copiar consulta");
        return;
    }
    QApplication::clipboard()->setText(Q(sql));
    shell::MsgSucesso("Copiar consulta",
                      "A consulta desta aba foi copiada para a área de transferência, com os filtros aplicados.")
        .Exibir();
}

void TFrmMuraveFase4Selecao::VisualizarJson(int aba) {
    std::string json;
    try {
        json = ctx_.dm->UltimoJsonGerado(&Tabela(aba), _entidade);
    } catch (...) {
        shell::TrataExcecaoCorrente();
        return;
    }
    if (os::Aparar(json).empty()) {
        shell::MostraDialogoPadrao("Nenhum JSON foi gerado para este registro neste ambiente.",
                                   ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "JSON gerado");
        return;
    }
    TFrmMuraveFase4Informacoes d({}, nullptr, this);
    d.setWindowTitle(QStringLiteral("MURAVE Nova Fase IV - JSON gerado"));
    // The information window is reused for the JSON: its title and its first label are replaced.
    // The label is found by type alone, so the banner has to remain the first label in that
    // dialog.
    if (auto* faixa = d.findChild<QLabel*>()) faixa->setText(QStringLiteral("JSON do último documento gerado para o registro"));
    QFont fonte(QStringLiteral("Consolas"));
    // The style hint makes Qt choose another fixed-width font where Consolas is not installed,
    // which keeps the indentation of the formatted JSON aligned.
    fonte.setStyleHint(QFont::Monospace);
    d.Texto()->setFont(fonte);
    // Set as plain text, so that angle brackets or tags inside the JSON values are shown literally
    // and not interpreted as markup.
    d.Texto()->setPlainText(Q(servicos::FormatarJson(json)));
    d.exec();
}

// Marks a generated document as stored by hand without sending it. The checks run from general to
// specific: permission, the record's own state, then whether a document qualifies. Only after the
// user has accepted the statement of responsibility is anything written.
void TFrmMuraveFase4Selecao::MarcarComoEnviada(int aba) {
    if (!ctx_.dm) return;
    TDmMuraveFase4Selecao& dm = *ctx_.dm;
    const char* titulo = "Marcar como enviada";
    // The module shows its own message when this is not allowed, so the method just returns.
    if (!dm.PodeMarcarEnviadaOuAvisa()) return;
    db::Dataset& t = Tabela(aba);
    // A status of "S" means the record is marked for generation. It has to be unmarked first, so
    // that the same record is not both queued for a new document and declared as delivered.
    if (t.IsOpen() && !t.IsEmpty() && os::Maiusculas(os::Aparar(t.FieldByName("ENVIOU_TCE").AsString())) == "S") {
        shell::MsgAviso(titulo, "Este registro está marcado para geração. Desmarque-o na lista e tente de novo.").Exibir();
        return;
    }
    std::string motivo;
    std::int64_t pk = 0;
    try {
        // Fills pk with the key of the document on success, or motivo with the reason on refusal.
        // The same pk is used for the write further down, so the confirmation applies to the
        // document found here.
        if (!dm.DocumentoParaMarcarEnviada(&t, _entidade, motivo, pk)) {
            shell::MsgAviso(titulo, motivo).Exibir();
            return;
        }
    } catch (...) {
        shell::TrataExcecaoCorrente();
        return;
    }
    const std::string explicacao =
        "Marcar este documento como \"enviado manualmente ou por ferramenta externa\" indica que o arquivo já foi "
        "entregue ao Tribunal de Contas por meios externos ao nosso sistema.<br><br>"
        "Ao confirmar, o sistema apenas atualizará a situação do documento gerado para \"já armazenado no MURAVE\". O "
        "documento gerado não será transmitido e nenhum dado será enviado ou rastreado por este sistema.<br><br>"
        "O Tribunal de Contas não disponibiliza consulta pública para verificar documentos já prestados de contas, "
        "tampouco meios para rastrear o conteúdo enviado por canais externos. Por isso, não nos responsabilizamos pela "
        "completude, consistência ou rastreabilidade de dados oriundos de envios realizados fora do nosso sistema. A "
        "responsabilidade sobre o conteúdo e sua conformidade perante o Tribunal é exclusiva do usuário declarante.";
    const auto r = shell::MsgAviso(titulo, explicacao)
                       .Ciencia("Estou ciente de que a responsabilidade pelo conteúdo enviado ao Tribunal é minha e de que "
                                "o documento gerado não será transmitido.")
                       .Perguntar("Marcar este documento como enviado?")
                       .Exibir();
    // Any answer other than an explicit yes, closing the window included, ends the method with
    // nothing written.
    if (r != ui::ResultadoModal::Sim) return;
    try {
        dm.GravarMarcadaComoEnviada(pk);
    } catch (const std::exception& e) {
        shell::MsgErro(titulo, "Não foi possível marcar o documento como enviado.").Detalhe(e.what()).Exibir();
        return;
    }
    // The search runs before the success message, so the list behind it already shows the new
    // status, as the message says. A failed write returns earlier and leaves the list untouched.
    Pesquisar(AbaAtiva());
    shell::MsgSucesso(titulo, "O documento foi marcado como enviado (armazenado manualmente) e a lista foi atualizada.")
        .Exibir();
}

// Every way of ending the dialog passes through here. The callback is cleared so that later
// changes in the module no longer refresh a closed form; FormShow sets it again if the dialog is
// reopened.
void TFrmMuraveFase4Selecao::done(int r) {
    if (ctx_.dm && ctx_.dm->VerificandoConformidade()) return;  // the check must end first
    if (ctx_.dm) {
        ctx_.dm->FOnSelecaoAlterada = nullptr;
        // The grid helper is called for these grids only if MontaMenus registered them with it,
        // which does not happen when the dialog was never shown with a module.
        if (FMenusMontados)
            for (TDBGrid* g : grades_) shell::relatorios::dmFuncDBGrid().salvaFuncDBGrid(this, g);
    }
    QDialog::done(r);
}

void TFrmMuraveFase4Selecao::closeEvent(QCloseEvent* e) {
    if (ctx_.dm && ctx_.dm->VerificandoConformidade()) {
        // The close request is refused explicitly, so the window stays open until the check has
        // finished and its result can be shown.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TFrmMuraveFase4Selecao::eventFilter(QObject* o, QEvent* e) {
    // The number is completed whichever way focus leaves the field: Tab, a mouse click or another
    // window. The event is not consumed, so the line edit still does its own focus handling.
    if (e->type() == QEvent::FocusOut)
        for (QLineEdit* p : processos_)
            if (o == p) SairProcesso(p);
    if (e->type() == QEvent::KeyPress) {
        // in every filter control, the lists and the object memo included: Enter and the down arrow go to the
        // next control, the up arrow to the previous one
        auto* k = static_cast<QKeyEvent*>(e);
        const bool avanca = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down;
        const bool volta = k->key() == Qt::Key_Up;
        if (avanca || volta) {
            for (const auto& ordem : ordemAbas_) {
                const auto pos = std::find(ordem.begin(), ordem.end(), o);
                if (pos == ordem.end()) continue;
                // The process number is completed before the focus moves, so the padded value is
                // in place even when this is the last control and the focus stays where it is.
                if (auto* p = qobject_cast<QLineEdit*>(o); p && std::find(processos_.begin(), processos_.end(), p) != processos_.end())
                    SairProcesso(p);
                if (avanca && pos + 1 != ordem.end()) (*(pos + 1))->setFocus();
                if (volta && pos != ordem.begin()) (*(pos - 1))->setFocus();
                // The key is consumed even at either end of the order, where there is nowhere to
                // go. As a result the arrows do not change the choice in a list, and Enter adds no
                // line break to the memo and does not reach the dialog's buttons.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace qvor::murave::telas
