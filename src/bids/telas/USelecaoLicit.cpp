/*
 * Lets the user choose the records for the next XML generation, on one tab for the bids and seven
 * more built from a table of descriptions. A search collects the filter panel's texts, passes them
 * to TdmSelecaoLicit and refreshes the grid that shows the module's dataset. Clicks on the status
 * column change a record's mark through the same module. A tab's data is loaded the first time the
 * tab is shown. Position line and side panel follow the dataset's current record, so the click
 * handlers move that record first and refresh the views last. The bids use members and methods of
 * their own, while the other seven tabs share overloads that take a TipoSelecao.
 */
#include "bids/telas/USelecaoLicit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "bids/telas/uMuraveXML.h"
#include "platform/db/Value.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/edits/EvEdits.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UdmRelatorios.h"
#include "shell/relatorios/udmFuncDBGrid.h"
#include "shell/widgets/PassoFoco.h"

namespace qvor::bids {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Strings and 64-bit integers become text; a value of another kind, null included, becomes an
// empty string. The status pictures and colour rules then treat it as blank.
std::string TextoDoValor(const db::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return {};
}

constexpr const char* kStatusLic = "ENVIOU_TCE";

// The status pictures: 0 unmarked (an empty box), 1 marked for the next generation (a box with a tick), 2 already
// in a generated file (a filled box with a tick); -1 none.
int ImagemStatus(const std::string& status) {
    const std::string s = shell::Trim(status);
    if (s.empty() || s == "N") return 0;
    if (s == "X") return 1;
    if (s == "S") return 2;
    return -1;
}

// The box is 13 by 13 pixels at the top left of the rectangle. The tick is two lines that meet at
// offset (5, 10): one comes down from (3, 7), the other goes up to (10, 3). save and restore keep
// the pen, brush and render hint from leaking into whatever the painter draws next.
void DesenhaStatus(QPainter& p, const QRect& r, int imagem) {
    if (imagem < 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect caixa(r.left(), r.top(), 13, 13);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(imagem == 2 ? QColor(0x2E, 0x8B, 0x57) : Qt::white);
    p.drawRect(caixa);
    if (imagem >= 1) {
        p.setPen(QPen(imagem == 2 ? Qt::white : QColor(0x00, 0x00, 0xC0), 2));
        p.drawLine(caixa.left() + 3, caixa.top() + 7, caixa.left() + 5, caixa.top() + 10);
        p.drawLine(caixa.left() + 5, caixa.top() + 10, caixa.left() + 10, caixa.top() + 3);
    }
    p.restore();
}

// Fifteen pixels leave room for the 13-pixel box and its outline. The fill is needed because a new
// QPixmap has undefined contents, which would show around the box.
QPixmap PixmapStatus(int imagem) {
    QPixmap px(15, 15);
    px.fill(Qt::transparent);
    QPainter p(&px);
    DesenhaStatus(p, QRect(0, 0, 15, 15), imagem);
    return px;
}

// Stripes, the text colour of the row and the status pictures of a selection grid.
class PintorSelecao : public QStyledItemDelegate {
public:
    using CorTexto = std::function<QColor(db::Dataset&, int registro)>;
    // The grid becomes the Qt parent and deletes the delegate, since setItemDelegate takes no
    // ownership. This also keeps grade_ valid for as long as the delegate can paint.
    PintorSelecao(shell::relatorios::TDBGrid& grade, std::string status, CorTexto cor, QColor selecao)
        : QStyledItemDelegate(&grade), grade_(grade), status_(std::move(status)), cor_(std::move(cor)),
          selecao_(selecao) {}

    // Paints the row background itself, then either the status picture or the ordinary text. View
    // row r is record r + 1 of the dataset. Values are read by record number, so painting does not
    // depend on the current record.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        db::Dataset* ds = grade_.Dataset();
        // Without an open dataset there is no status or colour to read, so Qt's default painting
        // is used.
        if (!ds || !ds->IsOpen()) return QStyledItemDelegate::paint(p, opcao, i);
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, i);
        const bool impar = (i.row() % 2) == 0;  // the first row is row 1
        QColor fundo = impar ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
        if (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) fundo = selecao_;
        const QColor texto = cor_(*ds, i.row() + 1);
        p->fillRect(o.rect, fundo);
        if (CampoDaColuna(i.column()) == status_) {
            const db::Value v = ds->ValueAt(i.row() + 1, status_);
            DesenhaStatus(*p, o.rect.adjusted(5, 1, 0, 0), ImagemStatus(TextoDoValor(v)));
            return;
        }
        // Both text roles get the row's colour, so a highlighted row keeps the black, navy or red
        // that tells its state.
        o.palette.setColor(QPalette::Text, texto);
        o.palette.setColor(QPalette::HighlightedText, texto);
        o.backgroundBrush = fundo;
        // Without this the style would draw its own highlight over the background chosen above.
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, i);
    }

    // Translates a visible column number into a field name by counting visible columns alone. With
    // columns A, B (hidden) and C, number 1 gives C. A number past the end gives an empty name,
    // which matches no status field.
    std::string CampoDaColuna(int visivel) const {
        int n = -1;
        for (const auto& c : grade_.Colunas())
            if (c.visivel && ++n == visivel) return c.campo;
        return {};
    }

private:
    shell::relatorios::TDBGrid& grade_;
    std::string status_;
    CorTexto cor_;
    QColor selecao_;
};

const QColor kMarinho(0x00, 0x00, 0x80);

// Bids: by the situation code.
QColor CorLicitacao(db::Dataset& ds, int registro) {
    // A null code turns into an empty text, matches none of the cases and ends up red like an
    // unlisted code.
    const std::string c = shell::Trim(TextoDoValor(ds.ValueAt(registro, "COMP")));
    if (c == "0" || c == "1" || c == "2") return Qt::black;
    if (c == "3") return kMarinho;
    return Qt::red;
}

// A sent record black; otherwise navy with a deadline, red without one.
QColor CorEnvio(db::Dataset& ds, int registro, const char* status) {
    // The sent state is tested first, so a missing deadline no longer matters once a record has
    // been sent.
    if (shell::Trim(TextoDoValor(ds.ValueAt(registro, status))) == "S") return Qt::black;
    const db::Value prazo = ds.ValueAt(registro, "DTPREVISAO_ENVIO");
    return db::IsNull(prazo) ? QColor(Qt::red) : kMarinho;
}

// The first member is the dataset field that painting, clicks and title sorting work with; the
// second is the caption the user reads. The list is built once, on the first call.
const std::vector<shell::relatorios::ColunaGrid>& ColunasLicitacao() {
    static const std::vector<shell::relatorios::ColunaGrid> c = {
        {"ENVIOU_TCE", "Status", 45},
        {"DTENVIO_TCE", "Dt.Geração", 75},
        {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
        {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150},
        {"CODTCE", "Cód. Licitação (TC)", 115},
        {"PROCLIC", "Proc. Licitatório", 100},
        {"EMPRESA", "Ent.", 35},
        {"ANOMOD", "Ano Mod.", 60},
        {"CODMOD", "Cód. Mod.", 60},
        {"DESCMOD", "Desc. Modalidade", 140},
        {"NUMPRO", "Nº Mod.", 55},
        {"MASCMOD", "Mod. Formatada", 100},
        {"SITUACAO", "Situação", 90},
        {"VALORCOT", "Total Cotado (Valor Previsto)", 160},
        {"VALORLIC", "Total da Licitação", 110},
        {"PROCESSO", "Proc. Administrativo", 120},
        {"PROCESSO_ANO", "Ano Proc. Adm.", 90},
        {"DISCR", "Objeto", 250},
        {"DATAE", "Dt. Edital / Ratificação", 140},
        {"HORABE", "Hr. Edital / Ratificação", 140},
        {"DTREAL", "Dt.Realização", 90},
        {"HORREAL", "Hr.Realiz.", 70},
        {"TIPOLIC", "Tipo", 60},
        {"DTENC", "Dt. Encerramento", 105},
        {"HORENC", "Hr. Encerramento", 105},
        {"REGPRECO", "Reg. Preço", 70},
        {"DTPRAZO", "Prazo de Validade", 105},
        {"CONTROLE_ATA_RP", "Nº Controle Ata Reg. Preço", 150},
        {"DESC_CHAMADAPUB", "Chamamento Público", 120},
        {"DESC_CARONA", "Carona", 60},
        {"NOME_ORGAO_CARONA_RP", "Nome do Órgão Detentor (Carona)", 190},
        {"DTAUTORIZA_CARONA_RP", "Data da Autorização (Carona)", 170},
    };
    return c;
}

using Colunas = std::vector<shell::relatorios::ColunaGrid>;

// A field of a filter panel: its caption, the search argument it fills, its kind and mask.
enum class TipoCampo { Texto, Instrumento, Marca };
struct CampoPainel {
    const char* rotulo;
    const char* chave;
    // The defaults keep plain entries short: {"Num.Instrumento", "Instrum"} is a free text field
    // without a mask, 80 pixels wide.
    TipoCampo tipo = TipoCampo::Texto;
    const char* mascara = nullptr;
    int largura = 80;
};

// What differs between the seven tabs after the bids.
struct DescricaoAba {
    // Must agree with the entry's place in Abas(): the kind with value n is looked up at index n -
    // 1 and shown on tab n.
    TipoSelecao tipo;
    const char* titulo;
    // Serves as the grid's object name and as part of others: "DBGrid2" also yields
    // cboStatusDBGrid2, BtnPesquisarDBGrid2 and DBGrid2Lateral.
    const char* grade;
    const char* menu;
    const char* tipoXml;
    // Record fields that identify the XML, in the order in which VisualizarXmlClick passes them
    // on; it uses at most three.
    std::vector<const char*> chavesXml;
    Colunas colunas;
    std::vector<CampoPainel> campos;
    Colunas colunasLaterais;
    // A null title means the tab has no side panel. MontaAba decides by this member, not by the
    // list of side columns.
    const char* tituloLateral = nullptr;
};

const Colunas& ColunasEmpenhosLaterais() {
    static const Colunas c = {{"NEMPG", "Empenho", 60}, {"ANOEMP", "Ano Empenho", 75}, {"CREDOR", "Credor", 150},
                              {"VADEM", "Valor Empenho", 90}};
    return c;
}

// Index i describes tab i + 1. The second text of a filter field is the key that Pesquisa asks
// for. A key changed here alone raises no error: Campo answers an unknown key with an empty text,
// and the search runs as if the field were blank.
const std::vector<DescricaoAba>& Abas() {
    static const std::vector<DescricaoAba> abas = {
        {TipoSelecao::Ajuste, "Ajustes - Contrato/Empenho", "DBGrid2", "PAjuste", "AJUSTE", {"CODAJUSTE"},
         {{"ENVIOU", "Status", 45}, {"DTENVIO", "Dt.Geração", 75}, {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
          {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150}, {"NUMAJUSTE", "Núm. Ajuste", 110},
          {"PROCLIC", "Proc.Licit.", 80}, {"EMPRESA", "Ent.", 35}, {"NOMEINSTR", "Instrumento", 85},
          {"NUMINSTRUMENTO", "Num.Instrumento", 100}, {"VALOR", "Valor Contrato/Empenho", 140}},
         {{"Instrumento", "Instrumento", TipoCampo::Instrumento},
          {"Licitação", "ProcLic", TipoCampo::Texto, "999999/99"},
          {"Num.Instrumento", "Instrum"},
          {"Cód. Ajuste", "edCodAjuste", TipoCampo::Texto, "9999999999999", 110}},
         ColunasEmpenhosLaterais(), "   EMPENHOS  ENVIADOS JUNTO COM O CONTRATO"},
        {TipoSelecao::Aditivo, "Termo Aditivo", "DBGrid4", "PAditivo", "ADITIVO", {"CONTRATO", "DTLAN", "TERMO"},
         {{"ENVIOU_TCE", "Status", 45}, {"DTENVIO_TCE", "Dt.Geração", 75}, {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
          {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150}, {"NUMAJUSTE", "Núm.Ajuste", 110},
          {"CONTRATO", "Contrato", 70}, {"TERMO", "Termo", 70}, {"PROCLIC", "Licitação", 80}},
         {{"Contrato", "ContratoAdt", TipoCampo::Texto, "9999/99"},
          {"Licitação", "ProcLicAdt", TipoCampo::Texto, "999999/99"},
          {"Termo", "TermoAdt", TipoCampo::Texto, "99999/99"},
          {"Cód. Ajuste", "edCodAjusteAdt", TipoCampo::Texto, "9999999999999", 110}},
         ColunasEmpenhosLaterais(), "   EMPENHOS  ENVIADOS JUNTO COM O TERMO"},
        {TipoSelecao::Empenho, "Empenhos com Contrato", "DBGrid1", "PEmpenho", "EMPENHO", {"PKEMP"},
         {{"ENVIOU_TCE", "Status", 45}, {"DTENVIO_TCE", "Dt.Geração", 75}, {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
          {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150}, {"NUMAJUSTE", "Núm.Ajuste", 110},
          {"NEMPG", "Empenho", 60}, {"EMPRESA", "Ent.", 35}, {"PROCLIC", "Proc.Licit.", 80},
          {"CONTRATO", "Contrato", 70}, {"CODAJUSTE", "Cod.Ajuste", 70, false}, {"NOMEFOR", "Fornecedor", 220},
          {"VALOR", "Valor Empenho", 100}},
         {{"Contrato", "ContratoEmp", TipoCampo::Texto, "9999/99"},
          {"Licitação", "LicitEmp", TipoCampo::Texto, "999999/99"},
          {"Cód. Ajuste", "edCodAjusteEmp", TipoCampo::Texto, "9999999999999", 110}},
         {}, nullptr},
        {TipoSelecao::RegObra, "Registro de Obras", "DBGrid8", "pRegObra", "OBRA", {"CODAJUSTE"},
         {{"ENVIOU_TCE_CADOBRA", "Status", 45}, {"DTENVIO_TCE_CADOBRA", "Dt.Geração", 75},
          {"LOTEENVIO_TCE_CADOBRA", "Nº Lote Geração", 95}, {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150},
          {"NUMAJUSTE", "Núm.Ajuste", 110}, {"PROCLIC", "Proc.Lic.", 80}, {"NOMEINSTR", "Instrumento", 85},
          {"NUMINSTRUMENTO", "Num.Instrumento", 100}, {"ANO", "Ano da Obra", 75}, {"SEQUENCIAL", "Número da Obra", 95}},
         {{"Instrumento", "NomeInstr", TipoCampo::Instrumento},
          {"Licitação", "Proclic", TipoCampo::Texto, "999999/99"},
          {"Num.Instrumento", "NumInstrumento", TipoCampo::Texto, "9999/99"},
          {"Cód. Ajuste", "edCodAjusteObra", TipoCampo::Texto, "9999999999999", 110}},
         {}, nullptr},
        {TipoSelecao::Exec, "Execução do Ajuste", "DBGrid5", "ppexec", "EXECUCAO", {"ID"},
         {{"ENVIOU_TCE", "Status", 45}, {"DTENVIO_TCE", "Dt.Geração", 75}, {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
          {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150}, {"NUMAJUSTE", "Núm.Ajuste", 110},
          {"ID", "Cod.Exec.", 60}, {"PROCLIC", "Proc.Lic.", 80}, {"INSTRUMENTO", "Instrumento", 85},
          {"NUMINSTRUMENTO", "Num.Instrumento", 100}, {"ANOINSTRUMENTO", "Exerc.", 50},
          {"NUMEROMEDICAO", "Nr.Medição", 70}, {"FORNECEDOR", "Credor/Fornecedor", 200},
          {"SITUACAO", "Situação", 200}, {"TOTLIQ", "Total Liquidado", 100}},
         {{"Instrumento", "InstrExec", TipoCampo::Instrumento},
          {"Licitação", "ProcLicExec", TipoCampo::Texto, "999999/99"},
          {"Num.Instrumento", "NumInstrExec", TipoCampo::Texto, "9999/99"},
          {"Fornecedor", "fornec", TipoCampo::Texto, nullptr, 140},
          {"Medição", "medicao", TipoCampo::Texto, nullptr, 50},
          {"Cód. Ajuste", "edCodAjusteExec", TipoCampo::Texto, "9999999999999", 110},
          {"Cód. Execução", "edCodExec", TipoCampo::Texto, nullptr, 60}},
         {{"NEMPG", "Empenho", 60}, {"NUMSUB", "Liquidação", 70}, {"DATAE", "Data Liquidação", 95},
          {"VENCI", "Venci. Liquidação", 100}, {"VADEM", "Valor Liquidação", 100}},
         "   LIQUIDAÇÕES DA EXECUÇÃO"},
        {TipoSelecao::DocFiscal, "Documento Fiscal", "DBGrid6", "pLiq", "DOCFISCAL", {"PKEMP", "NUMSUB"},
         {{"ENVIOU_DOC_TCE", "Status", 45}, {"DTENVIO_DOC_TCE", "Dt.Geração", 75},
          {"LOTEENVIO_TCE", "Nº Lote Geração", 95}, {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150},
          {"NUMAJUSTE", "Núm.Ajuste", 110}, {"AJUSTEEXEC", "Cod.Exec.", 60}, {"ENVIOU_TCE_EXEC", "Enviou Exec.", 75},
          {"NEMPG", "Empenho", 60}, {"NUMSUB", "Liq.", 40}, {"PROCLIC", "Licitação", 80},
          {"CONTRATO", "Contrato", 70}, {"NUMEROMEDICAO", "Medição", 60}, {"TIPODOC", "Tipo Documento", 150},
          {"DOCUMENTO", "N.º Doc.", 80}, {"DESCRICAO", "Descrição", 150}, {"DTDOC", "Dt.Doc.", 75},
          {"VALORDOC", "Vlr.Doc.", 90}, {"NOMECREDOR", "Fornecedor/Credor", 200}, {"CODLO", "Unid.Executora", 90},
          {"NOMECODLO", "Nome Unidade Executora", 200}},
         {{"Licitação", "LicDoc", TipoCampo::Texto, "999999/99"},
          {"Empenho", "EmpDoc", TipoCampo::Texto, nullptr, 60},
          {"Contrato", "ContratoDoc", TipoCampo::Texto, "9999/99"},
          {"Cod.Local", "codlo", TipoCampo::Texto, "999999", 60},
          {"Medição", "medicao", TipoCampo::Texto, nullptr, 50},
          {"Nº. Doc.", "nroDoc", TipoCampo::Texto, nullptr, 80},
          {"Cód. Ajuste", "edCodAjusteDoc", TipoCampo::Texto, "9999999999999", 110},
          {"Cód. Execução", "edCodAjusteExecDoc", TipoCampo::Texto, nullptr, 60},
          {" Apenas Documentos Fiscais com a Execução do Ajuste já enviados", "ckEnviou_tce_exec", TipoCampo::Marca}},
         {}, nullptr},
        {TipoSelecao::Pag, "Pagamentos", "DBGrid7", "pPag", "PAGAMENTO", {"PKEMP", "NUMSUB"},
         {{"ENVIOU_TCE", "Status", 45}, {"DTENVIO_TCE", "Dt.Geração", 75}, {"LOTEENVIO_TCE", "Nº Lote Geração", 95},
          {"DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 150}, {"NUMAJUSTE", "Núm.Ajuste", 110},
          {"AJUSTEEXEC", "Cod.Exec.", 60}, {"NEMPG", "Empenho", 60}, {"NUMLIQ", "Liq.", 40}, {"NUMSUB", "Parc.", 40},
          {"PROCLIC", "Proc.Lic.", 80}, {"CONTRATO", "Contrato", 70}, {"NUMEROMEDICAO", "Medição", 60},
          {"TIPODOC", "Tipo Doc.", 120}, {"DOCUMENTO", "Nº Documento", 90}, {"ORDPGSEQ", "Ord.Pag.", 60},
          {"DTPAGO", "Dt.Pagto", 75}, {"VALORPAGO", "Vlr.Pagto", 90},
          {"NOMEFOR", "Razão Social / Nome do Fornecedor", 220}},
         {{"Licitação", "ProcPag", TipoCampo::Texto, "999999/99"},
          {"Empenho", "EmpPag", TipoCampo::Texto, nullptr, 60},
          {"Contrato", "ContratoPag", TipoCampo::Texto, "9999/99"},
          {"Cód. Ajuste", "edCodAjustePag", TipoCampo::Texto, "9999999999999", 110},
          {"Cód. Execução", "edCodAjusteExecPag", TipoCampo::Texto, nullptr, 60}},
         {}, nullptr},
    };
    return abas;
}

// The kinds listed in Abas() start at value 1, hence the subtraction. The bids have no entry; a
// value outside the table makes at() throw instead of reading past it.
const DescricaoAba& DescricaoDe(TipoSelecao t) { return Abas().at(static_cast<int>(t) - 1); }

// Reads a Brazilian number: dots are dropped and the comma becomes the decimal point, so
// "1.234,56" turns into 1234.56. An empty or unreadable text gives 0, which means the filter
// cannot tell a blank field from a typed zero.
double LeValor(const QLineEdit* e) {
    std::string t = shell::Trim(e->text().toStdString());
    std::string r;
    for (char ch : t)
        if (ch != '.') r += ch == ',' ? '.' : ch;
    if (r.empty()) return 0;
    try {
        return std::stod(r);
    } catch (const std::exception&) {
        return 0;
    }
}

// rfind with position 0 tests just the beginning of the text. The comparison is case-sensitive, so
// the scheme has to be in lower case.
bool EnderecoWeb(const std::string& url) {
    const std::string u = shell::Trim(url);
    return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
}

}  // namespace

std::string TextoPosicao(int registro, int total) {
    if (total <= 0) return " Registro 0 de 0";
    return " Registro " + std::to_string(registro) + " de " + std::to_string(total);
}

std::string TextoSelecionados(int contador) {
    return " Registros selecionados: " + std::to_string(contador) +
           ". Número máximo de registros que podem ser selecionados: " + std::to_string(kLimiteSelecao) + "      ";
}

// Works by position on the mask 999999/99: the number is in characters 0 to 5, the slash at 6 and
// the year at 7 and 8. "123   /24" becomes "000123/24". An empty mask trims down to "/" and is
// returned unchanged, so a blank field stays blank.
std::string FormataProcessoLicitatorio(const std::string& texto, const std::string& exercicio) {
    if (shell::Trim(texto) == "/" || shell::Trim(texto).empty()) return texto;
    const std::string numero = shell::SoNumeros(texto.substr(0, std::min<std::size_t>(6, texto.size())));
    std::string ano = texto.size() > 7 ? shell::Trim(texto.substr(7, 2)) : std::string();
    ano = shell::SoNumeros(ano);
    // A missing year is taken from the last two digits of the working year: with exercicio "2024"
    // it becomes "24". If that text is shorter than four characters, the year ends up as "00".
    if (ano.empty()) ano = exercicio.size() >= 4 ? exercicio.substr(2, 2) : std::string();
    const std::string n = numero.empty() ? std::string("0") : numero;
    // Converting to a number and back drops leading zeros before the padding, so "123" and
    // "000123" give the same result. At most six characters were taken, so the conversion cannot
    // overflow.
    return shell::CompletaZerosEsquerda(6, std::to_string(std::stoll(n))) + "/" +
           shell::CompletaZerosEsquerda(2, ano.empty() ? std::string("0") : std::to_string(std::stoi(ano)));
}

// Builds all the tabs and loads the bids before it returns. ctx_.dm is dereferenced here and must
// be set. dm_ is created after the widgets, which is why code that a widget signal can reach tests
// it for null.
TFrmSelecaoLicit::TFrmSelecaoLicit(ContextoSelecaoLicit contexto, QWidget* parent)
    : QDialog(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    setWindowTitle(Q(datamodules::TDM::CaptionForm()));
    resize(1240, 720);
    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Selecione os Cadastros que deseja enviar:"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cabecalho->setFont(f);
    v->addWidget(cabecalho);

    PgSeleciona_ = new QTabWidget(this);
    PgSeleciona_->setObjectName(QStringLiteral("PgSeleciona"));
    PgSeleciona_->addTab(MontaAbaLicitacao(), QStringLiteral("Licitação"));
    // Sized once, before the tabs are built, because MontaAba works through a reference to its
    // element; growing the vector tab by tab would move the elements already filled.
    abas_.resize(Abas().size());
    // Tabs follow the table's order, so tab n belongs to abas_[n - 1]. The purchasing mode below
    // hides tabs instead of removing them, which leaves this numbering intact.
    for (const DescricaoAba& d : Abas()) PgSeleciona_->addTab(MontaAba(d.tipo), QString::fromUtf8(d.titulo));
    // the purchasing mode shows the bids alone
    if (ctx_.terceiroArgumento == "COMPRAS")
        for (int i = 1; i < PgSeleciona_->count(); ++i) PgSeleciona_->setTabVisible(i, false);
    v->addWidget(PgSeleciona_, 1);

    auto* baixo = new QHBoxLayout;
    const std::pair<int, const char*> legendas[] = {
        {0, "Desmarcado"}, {1, "Selecionado para Geração do XML"}, {2, "Já Gerado em Arquivo XML"}};
    for (const auto& [img, texto] : legendas) {
        auto* figura = new QLabel(this);
        figura->setPixmap(PixmapStatus(img));
        baixo->addWidget(figura);
        baixo->addWidget(new QLabel(QString::fromUtf8(texto), this));
        baixo->addSpacing(18);
    }
    baixo->addStretch(1);
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    connect(imprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, [this] { close(); });
    baixo->addWidget(imprimir);
    baixo->addWidget(fechar);
    v->addLayout(baixo);

    // FormCreate: the grid functions (and the saved layout)
    shell::relatorios::dmFuncDBGrid().addFuncDBGrid(this, DBGrid3_);
    DBGrid3_->Atualiza();
    for (AbaSelecao& a : abas_) {
        // Paired with salvaFuncDBGrid in the destructor, so a grid registered here has its layout
        // stored when the screen goes away.
        shell::relatorios::dmFuncDBGrid().addFuncDBGrid(this, a.grade);
        a.grade->Atualiza();
    }

    // FormShow
    const auto& rel = shell::relatorios::ContextoAtual();
    const bool desenvolvedor = shell::relatorios::AcessoDesenvolvedor(rel);
    // The menu entries for viewing the XML exist on all tabs but are shown to users with developer
    // access only.
    visualizarXml_->setVisible(desenvolvedor);
    for (AbaSelecao& a : abas_) a.visualizarXml->setVisible(desenvolvedor);
    // Has to exist, with its entity set, before PgSelecionaPageChange(0) below makes the first
    // load through it.
    dm_ = std::make_unique<TdmSelecaoLicit>(*ctx_.dm, ctx_.relogio);
    dm_->_empresa = ctx_.empresa;
    PgSeleciona_->setCurrentIndex(0);
    // Called by hand because the currentChanged signal is connected afterwards, and setting index
    // 0 on a tab widget that already stands there emits nothing.
    PgSelecionaPageChange(0);
    connect(PgSeleciona_, &QTabWidget::currentChanged, this, [this](int p) { PgSelecionaPageChange(p); });
}

// The grids are child widgets and are deleted by the base class destructor, after the member dm_
// is gone. They are therefore detached from their datasets here, while the datasets still exist.
// The layouts are saved first.
TFrmSelecaoLicit::~TFrmSelecaoLicit() {
    if (DBGrid3_) shell::relatorios::dmFuncDBGrid().salvaFuncDBGrid(this, DBGrid3_);
    if (DBGrid3_) DBGrid3_->DefineDataset(nullptr);
    for (AbaSelecao& a : abas_) {
        shell::relatorios::dmFuncDBGrid().salvaFuncDBGrid(this, a.grade);
        a.grade->DefineDataset(nullptr);
        if (a.gradeLateral) a.gradeLateral->DefineDataset(nullptr);
    }
}

QWidget* TFrmSelecaoLicit::MontaAbaLicitacao() {
    auto* aba = new QWidget(this);
    auto* v = new QVBoxLayout(aba);
    auto* painel = new QGroupBox(aba);
    auto* g = new QGridLayout(painel);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    // Creates the edit, stores it in the given member and returns it, so it can be used directly
    // as an argument of par. A width of 80 gives a minimum of 80 and a maximum of 120. Width 0
    // marks a free text: at least 130 and no maximum.
    auto edit = [&](QLineEdit*& e, const char* nome, const char* mascara, int largura) {
        e = new QLineEdit(painel);
        e->setObjectName(QString::fromUtf8(nome));
        if (mascara) e->setInputMask(QString::fromUtf8(mascara));
        // a width the field's contents stay readable at on a 1280-pixel screen; free texts take what is left
        e->setMinimumWidth(largura ? largura : 130);
        if (largura) e->setMaximumWidth(largura + largura / 2);
        e->installEventFilter(this);
        return e;
    };
    auto data = [&](shell::TEvDateEdit*& d, const char* nome) {
        d = new shell::TEvDateEdit(painel);
        d->setObjectName(QString::fromUtf8(nome));
        d->setMinimumWidth(90);
        d->setMaximumWidth(95);
        d->installEventFilter(this);
        return d;
    };
    auto rotulo = [&](const char* t) { return new QLabel(QString::fromUtf8(t), painel); };

    cboStatusLic_ = new QComboBox(painel);
    cboStatusLic_->setObjectName(QStringLiteral("cboStatusLic"));
    cboStatusLic_->addItems({Q(kNaoEnviados), Q(kEnviados), Q(kTodos)});
    ckRegPreco_ = new QCheckBox(QStringLiteral(" Registro de Preços"), painel);
    ckChamamento_ = new QCheckBox(QStringLiteral(" Chamamento Público "), painel);
    ckCarona_ = new QCheckBox(QStringLiteral(" Carona"), painel);
    ckRegPreco_->setObjectName(QStringLiteral("ckRegPreco"));
    ckChamamento_->setObjectName(QStringLiteral("ckChamamento"));
    ckCarona_->setObjectName(QStringLiteral("ckCarona"));
    cboSituacao_ = new QComboBox(painel);
    cboSituacao_->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao_->addItems({QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
                            QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString()});
    // Index 5 is the empty entry at the end of the list, so the first search does not filter by
    // situation.
    cboSituacao_->setCurrentIndex(5);

    // four caption and field pairs to a row, so the panel fits a 1280-pixel screen with every caption readable
    int l = 0, c = 0;
    auto par = [&](const char* texto, QWidget* campo) {
        g->addWidget(rotulo(texto), l, c);
        g->addWidget(campo, l, c + 1);
        // A pair takes two grid columns, so after four pairs c reaches 8 and the next pair starts
        // a new row.
        if ((c += 2) >= 8) {
            c = 0;
            ++l;
        }
    };
    auto periodo = [&](QWidget* de, QWidget* ate) {
        auto* h = new QWidget(painel);
        auto* hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(rotulo("de"));
        hl->addWidget(de);
        hl->addWidget(rotulo("até"));
        hl->addWidget(ate);
        hl->addStretch(1);
        return h;
    };
    g->addWidget(cboStatusLic_, l, 0, 1, 2);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(ckRegPreco_);
    marcas->addWidget(ckChamamento_);
    marcas->addWidget(ckCarona_);
    marcas->addStretch(1);
    g->addLayout(marcas, l, 2, 1, 4);
    // The state box fills columns 0 and 1 and the check boxes 2 to 5, so one more pair fits in row
    // 0 before par wraps.
    c = 6;
    par("Cód. Licitação (TC)", edit(edCodTCE_, "edCodTCE", nullptr, 110));
    par("Proc. Licitatório", edit(edtlicitacao_, "edtlicitacao", "999999/99", 80));
    par("Ano L.", edit(edAno_, "edAno", nullptr, 50));
    par("Ano M.", edit(edAnoMod_, "edAnoMod", nullptr, 50));
    par("Cód. M.", edit(edCodMod_, "edCodMod", nullptr, 50));
    par("Desc. Modalidade", edit(edDescMod_, "edDescMod", nullptr, 0));
    par("Nº Mod.", edit(edModalidade_, "edModalidade", nullptr, 60));
    par("Mod. Formatada", edit(edMascMod_, "edMascMod", nullptr, 90));
    par("Nº Con. Ata Reg. P.", edit(edNumRP_, "edNumRP", nullptr, 80));
    par("Proc. Admin.", edit(edProcAdm_, "edProcAdm", nullptr, 80));
    par("Ano A.", edit(edProcAno_, "edProcAno", nullptr, 50));
    par("Situação", cboSituacao_);
    par("Objeto", edit(edDesc_, "edDesc", nullptr, 0));
    // the ranges in rows of their own across the panel, so their long captions widen no column
    auto linhaInteira = [&](std::initializer_list<std::pair<const char*, QWidget*>> partes) {
        auto* h = new QHBoxLayout;
        for (const auto& [texto, campo] : partes) {
            h->addWidget(rotulo(texto));
            h->addSpacing(6);
            h->addWidget(campo);
            h->addSpacing(18);
        }
        h->addStretch(1);
        // Uses row l without looking at c, so the pairs above must end on a full row. They do: one
        // pair completes row 0 and twelve fill rows 1 to 3, which leaves c at 0 and l at 4. One
        // more pair would land in the same row as the first range.
        g->addLayout(h, l++, 0, 1, 8);
    };
    linhaInteira({{"Total Cotado (Valor Previsto)", periodo(edit(edValorCotDe_, "edValorCotDe", nullptr, 80),
                                                            edit(edValorCotAte_, "edValorCotAte", nullptr, 80))},
                  {"Total da Licitação", periodo(edit(edValorLicDe_, "edValorLicDe", nullptr, 80),
                                                 edit(edValorLicAte_, "edValorLicAte", nullptr, 80))}});
    linhaInteira({{"Período por Data de Envio", periodo(data(dtEnvioDe_, "dtEnvioDe"), data(dtEnvioAte_, "dtEnvioAte"))},
                  {"Período por Dt. Previsão de Envio Até",
                   periodo(data(dtPrevisaoDe_, "DtPrevisaoEnvioDe"), data(dtPrevisaoAte_, "DtPrevisaoEnvioAte"))}});
    g->addWidget(rotulo("Nº Lote Geração"), l, 0);
    g->addWidget(edit(edLoteEnvioTCE_, "edLoteEnvioTCE", nullptr, 70), l, 1);
    auto* ajuda = new QLabel(QString::fromUtf8("<a href=\"#\">Informações sobre cálculo “Dt. Previsão de Envio Até”</a>"), painel);
    ajuda->setObjectName(QStringLiteral("lblAjudaLic"));
    // The "#" target leads nowhere; the link exists to emit linkActivated, and AjudaClick opens
    // the real pages.
    connect(ajuda, &QLabel::linkActivated, this, [this] { AjudaClick(); });
    g->addWidget(ajuda, l, 2, 1, 4);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), painel);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisarLic"));
    connect(pesquisar, &QPushButton::clicked, this, [this] { BtnPesquisarClick(); });
    g->addWidget(pesquisar, l, 7, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    g->setColumnStretch(7, 1);
    v->addWidget(painel);

    // Connected after the entries were added, so filling the box starts no search. A change here
    // searches at once and without the wait window, unlike the search button.
    connect(cboStatusLic_, &QComboBox::currentIndexChanged, this, [this] {
        Pesquisa(false);
        AtualizaBarraStatus();
    });
    // clicked is emitted for the user's action and not for setChecked, so setting a box from code
    // does not start a search.
    for (QCheckBox* c : {ckRegPreco_, ckChamamento_, ckCarona_})
        connect(c, &QCheckBox::clicked, this, [this] {
            Pesquisa(false);
            AtualizaBarraStatus();
        });

    DBGrid3_ = new shell::relatorios::TDBGrid(QStringLiteral("DBGrid3"), aba);
    DBGrid3_->DefineColunas(ColunasLicitacao());
    // The click handlers reach CampoDaColuna through a static_cast of this grid's delegate to
    // PintorSelecao. A delegate of another class would make those casts invalid.
    DBGrid3_->setItemDelegate(new PintorSelecao(*DBGrid3_, kStatusLic, CorLicitacao, QColor(0xA9, 0xD3, 0xD3)));
    DBGrid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3_->verticalHeader()->setDefaultSectionSize(20);
    // Wheel events go to the viewport of a scroll area, not to the grid itself, so the filter is
    // installed there.
    DBGrid3_->viewport()->installEventFilter(this);
    connect(DBGrid3_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { DBGrid3CellClick(i.row(), i.column()); });
    DBGrid3_->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid3_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid3TitleClick(c); });
    connect(DBGrid3_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AtualizaBarraStatus(); });
    v->addWidget(DBGrid3_, 1);

    PLicitacao_ = new QMenu(this);
    PLicitacao_->setObjectName(QStringLiteral("PLicitacao"));
    connect(PLicitacao_->addAction(QStringLiteral("Desbloquear Envio")), &QAction::triggered, this,
            [this] { DesbloquearClick(); });
    connect(PLicitacao_->addAction(QStringLiteral("Marcar com Enviada")), &QAction::triggered, this,
            [this] { MarcarEnviadaClick(); });
    PLicitacao_->addSeparator();
    visualizarXml_ = PLicitacao_->addAction(QStringLiteral("Visualizar XMLs Gerados"));
    connect(visualizarXml_, &QAction::triggered, this, [this] { VisualizarXmlClick(); });
    DBGrid3_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the menu position arrives in viewport coordinates, so the viewport has to
    // do the mapping to the screen.
    connect(DBGrid3_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PLicitacao_->popup(DBGrid3_->viewport()->mapToGlobal(p)); });

    auto* barra = new QHBoxLayout;
    painelPosicao_ = new QLabel(Q(TextoPosicao(0, 0)), aba);
    painelPosicao_->setObjectName(QStringLiteral("StatusBarLicPosicao"));
    painelPosicao_->setFrameShape(QFrame::Panel);
    painelPosicao_->setFrameShadow(QFrame::Sunken);
    painelPosicao_->setMinimumWidth(180);
    painelSelecao_ = new QLabel(Q(TextoSelecionados(0)), aba);
    painelSelecao_->setObjectName(QStringLiteral("StatusBarLicSelecao"));
    painelSelecao_->setFrameShape(QFrame::Panel);
    painelSelecao_->setFrameShadow(QFrame::Sunken);
    barra->addWidget(painelPosicao_);
    barra->addWidget(painelSelecao_, 1);
    v->addLayout(barra);
    return aba;
}

// Loads a tab's data on its first visit. Pages from 1 upwards belong to abas_[pagina - 1] and
// remember their load in carregada; page 0 is the bids, guarded by carregadas_. Another number,
// such as -1 for no page, does nothing.
void TFrmSelecaoLicit::PgSelecionaPageChange(int pagina) {
    if (pagina >= 1 && pagina <= static_cast<int>(abas_.size())) {
        AbaSelecao& aba = abas_[pagina - 1];
        if (aba.carregada || !dm_) return;
        shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
        // Gives the wait window a chance to paint before the load blocks the main thread.
        QApplication::processEvents();
        // One visit requests one dataset: for the executions f[5] becomes true and the rest stay
        // false. The array is indexed by the kind's value, which differs from the argument order
        // of InicializaCds, hence the mixed indexes in that call.
        bool f[8] = {};
        f[static_cast<int>(aba.tipo)] = PgSeleciona_->isTabVisible(pagina);
        try {
            // the flags in the data module's order: bids, adjustments, commitments, works, amendments,
            // executions, fiscal documents, payments
            dm_->InicializaCds(f[0], f[1], f[3], f[4], f[2], f[5], f[6], f[7]);
        } catch (...) {
            // The wait window must be closed before the exception leaves. carregada is still false
            // at this point, so the next visit to the tab tries again.
            shell::TfrmAguardeVista::Fecha();
            throw;
        }
        aba.carregada = true;
        aba.grade->DefineDataset(&dm_->Cds(aba.tipo));
        // Connected during the first load alone, so the handler is not attached twice. The kind is
        // captured by value, so the lambda holds no reference to this tab's element.
        connect(aba.grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, t = aba.tipo] {
            AtualizaLateral(t);
            AtualizaBarraStatus(t);
        });
        // The signal reports later row changes; the record current right after the load needs
        // these direct calls.
        AtualizaLateral(aba.tipo);
        AtualizaBarraStatus(aba.tipo);
        shell::TfrmAguardeVista::Fecha();
        return;
    }
    if (pagina != 0 || carregadas_) return;
    shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
    QApplication::processEvents();
    try {
        dm_->InicializaCds(true, false, false, false, false, false, false, false);
    } catch (...) {
        shell::TfrmAguardeVista::Fecha();
        throw;
    }
    carregadas_ = true;
    DBGrid3_->DefineDataset(&dm_->CdsLic);
    AtualizaBarraStatus();
    shell::TfrmAguardeVista::Fecha();
    // The load may succeed and still leave a text in MsgErro. The warning comes last, when the
    // bids are already in the grid and the wait window is closed.
    if (!dm_->MsgErro.empty())
        shell::MostraMensagem("Não foi possível ler o valor da UFESP; os prazos de envio a partir de 08/04/2019 "
                              "consideram o valor 0." + shell::QuebraLinha() + dm_->MsgErro,
                              ui::TipoDialogo::Aviso, {ui::Botao::OK});
}

void TFrmSelecaoLicit::AtualizaGrade() {
    // The record number is taken before the refresh and selected again after it, so the user stays
    // on the same row. Records count from 1 and model rows from 0: record 5 is row 4. The max
    // covers a grid without a current column, where column() is -1.
    const int rec = dm_->CdsLic.IsOpen() ? dm_->CdsLic.RecNo() : 0;
    DBGrid3_->Atualiza();
    if (rec > 0) DBGrid3_->setCurrentIndex(DBGrid3_->model()->index(rec - 1, std::max(0, DBGrid3_->currentIndex().column())));
}

void TFrmSelecaoLicit::AtualizaBarraStatus() {
    db::Dataset& ds = dm_->CdsLic;
    if (!ds.IsOpen() || ds.IsEmpty()) {
        painelPosicao_->setText(Q(TextoPosicao(0, 0)));
        return;
    }
    painelPosicao_->setText(Q(TextoPosicao(ds.RecNo(), ds.RecordCount())));
    painelSelecao_->setText(Q(TextoSelecionados(dm_->vContLic)));
}

void TFrmSelecaoLicit::DBGrid3CellClick(int linha, int coluna) {
    db::Dataset& ds = dm_->CdsLic;
    // The status change acts on the dataset's current record, so the clicked row has to become
    // current first; row 0 is record 1.
    if (ds.IsOpen() && linha >= 0 && linha < ds.RecordCount()) ds.SetRecNo(linha + 1);
    const std::string campo = static_cast<PintorSelecao*>(DBGrid3_->itemDelegate())->CampoDaColuna(coluna);
    // Called for a click in any column, with the column's field name passed along. A false result
    // means the selection limit was reached.
    if (!dm_->AtualizaStatusLicitacao(campo))
        shell::MostraMensagem(MensagemLimiteSelecao(), ui::TipoDialogo::Informacao, {ui::Botao::OK});
    DBGrid3_->viewport()->update();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::DBGrid3TitleClick(int coluna) {
    QApplication::processEvents();
    const std::string campo = static_cast<PintorSelecao*>(DBGrid3_->itemDelegate())->CampoDaColuna(coluna);
    db::MemTable& t = dm_->CdsLic;
    db::Field* f = t.IsOpen() ? t.FindField(campo) : nullptr;
    // An empty or unknown field name gives a null pointer and ends here, as do memo and blob
    // columns, which are not sorted.
    if (!f || f->Type() == db::FieldType::Memo || f->Type() == db::FieldType::Blob) return;
    // The deadline column is sorted by a separate field; the other columns sort by the field they
    // show.
    const std::string chave = os::Maiusculas(campo) == "DTPREVISAO_ENVIO" ? "DTPREVISAO_AUX" : campo;
    // ordem_ remembers the last sort. The first click on PROCLIC stores "PROCLIC" and sorts
    // ascending. The second finds that text and stores "PROCLIC DESC". The third no longer matches
    // and sorts ascending again.
    const bool desc = ordem_ == chave;
    ordem_ = desc ? chave + " DESC" : chave;
    // The index keeps one name, so the old one is deleted before the new one is added, and setting
    // the name makes it the active order. First then moves to the top, which is the row
    // AtualizaGrade selects.
    t.DeleteIndex("idxOrdem");
    t.AddIndex(db::IndexDef{"idxOrdem", {chave}, {desc}});
    t.SetIndexName("idxOrdem");
    t.First();
    AtualizaGrade();
    AtualizaBarraStatus();
}

// Takes the panel's contents as they stand; apart from the four value fields, the texts are passed
// on without conversion.
FiltroLicitacao TFrmSelecaoLicit::FiltroDaTela() const {
    FiltroLicitacao f;
    f.CkRegPrecoChecked = ckRegPreco_->isChecked();
    f.CkChamamentoChecked = ckChamamento_->isChecked();
    f.CkCaronaChecked = ckCarona_->isChecked();
    f.licitacaonaoenviada = cboStatusLic_->currentText().toStdString();
    f.CodTCE = edCodTCE_->text().toStdString();
    f.DtEnvioDe = dtEnvioDe_->DateText().toStdString();
    f.DtEnvioAte = dtEnvioAte_->DateText().toStdString();
    f.Licitacao = edtlicitacao_->displayText().toStdString();  // the masked text, blanks included
    f.Ano = edAno_->text().toStdString();
    f.AnoMod = edAnoMod_->text().toStdString();
    f.CodMod = edCodMod_->text().toStdString();
    f.DescModalidade = edDescMod_->text().toStdString();
    f.NroModalidade = edModalidade_->text().toStdString();
    f.MascMod = edMascMod_->text().toStdString();
    f.NumRP = edNumRP_->text().toStdString();
    f.ProcAdm = edProcAdm_->text().toStdString();
    f.ProcAno = edProcAno_->text().toStdString();
    f.Desc = edDesc_->text().toStdString();
    f.Situacao = cboSituacao_->currentText().toStdString();
    // A blank value arrives as 0, see LeValor.
    f.ValorCotDe = LeValor(edValorCotDe_);
    f.ValorCotAte = LeValor(edValorCotAte_);
    f.ValorLicDe = LeValor(edValorLicDe_);
    f.ValorLicAte = LeValor(edValorLicAte_);
    f.DtPrevisaoEnvioDe = dtPrevisaoDe_->DateText().toStdString();
    f.DtPrevisaoEnvioAte = dtPrevisaoAte_->DateText().toStdString();
    f.LoteEnvioTCE = edLoteEnvioTCE_->text().toStdString();
    return f;
}

// Runs the search with the current filter and keeps errors inside: a failure is shown as a message
// and the grid is not refreshed. aguarde is true for the search button and false for the filters
// that search as soon as they change.
void TFrmSelecaoLicit::Pesquisa(bool aguarde) {
    if (!dm_ || !DBGrid3_) return;
    if (aguarde) {
        shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
        QApplication::processEvents();
    }
    try {
        dm_->Pesquisa_licitacao(FiltroDaTela());
    } catch (const std::exception& e) {
        // The wait window is closed before the message box opens, so it does not stay up while the
        // user reads the error.
        if (aguarde) shell::TfrmAguardeVista::Fecha();
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    AtualizaGrade();
    if (aguarde) shell::TfrmAguardeVista::Fecha();
}

void TFrmSelecaoLicit::BtnPesquisarClick() {
    Pesquisa(true);
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::EdtlicitacaoExit() {
    // Without the client module the year text is empty, and a process typed without a year then
    // gets "00".
    std::string exercicio = ctx_.dm->CADCLI ? ctx_.dm->CADCLI->Exercicio() : std::string();
    // displayText keeps the blanks of the mask, while text() would drop them and shift the slash
    // and year, which FormataProcessoLicitatorio finds by position. With the working year 2024,
    // "123   /  " becomes "000123/24".
    edtlicitacao_->setText(Q(FormataProcessoLicitatorio(edtlicitacao_->displayText().toStdString(), exercicio)));
}

void TFrmSelecaoLicit::DesbloquearClick() {
    // On failure the data module leaves the reason in MsgErro. The grid and the status line are
    // refreshed either way, so they show what the dataset holds now.
    if (!dm_->DesbloqueiaLicitacao()) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    AtualizaGrade();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::MarcarEnviadaClick() {
    if (!dm_->BloqueiaLicitacao()) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    AtualizaGrade();
    AtualizaBarraStatus();
}

void TFrmSelecaoLicit::VisualizarXmlClick() {
    db::Dataset& ds = dm_->CdsLic;
    // The key is an empty text when there is no current record or the field is null; the viewer is
    // opened all the same.
    const std::string numlic = ds.IsOpen() && !ds.IsEmpty() && !ds.FieldByName("NUMLIC").IsNull()
                                   ? ds.FieldByName("NUMLIC").AsString()
                                   : std::string();
    // A supplied callback takes the place of the built-in dialog. The bids have a single key, so
    // the other two are empty.
    if (ctx_.visualizaXml) return ctx_.visualizaXml("LICITACAO", numlic, "", "");
    TFrmMuraveXML v(*ctx_.dm, this);
    v.TPARQ = "LICITACAO";
    v.CHAVE1 = numlic;
    v.Mostra();
    v.exec();
}

void TFrmSelecaoLicit::btnImprimirClick() {
    shell::relatorios::DonoRelatorios dono;
    shell::relatorios::TDBGrid* grade = GradeAtiva();
    // The grid's name is part of this text, so each tab passes its own: for the bids it is
    // FrmSelecaoLicitDBGrid3.
    shell::relatorios::ImprimeListaDBGrid(*grade, dono, PgSeleciona_->tabText(PgSeleciona_->currentIndex()).toStdString(),
                                          8, "FrmSelecaoLicit" + grade->objectName().toStdString(), false, true);
}

void TFrmSelecaoLicit::AjudaClick() {
    std::vector<std::string> paginas;
    // Entries that do not begin with a web scheme are left out, and the remaining ones are trimmed
    // because EnderecoWeb tolerates surrounding blanks.
    for (const auto& p : ctx_.paginasAjuda)
        if (EnderecoWeb(p)) paginas.push_back(shell::Trim(p));
    for (const auto& p : paginas) {
        if (ctx_.abreEndereco)
            ctx_.abreEndereco(p);
        else
            QDesktopServices::openUrl(QUrl(Q(p)));
    }
}

void TFrmSelecaoLicit::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
}

bool TFrmSelecaoLicit::eventFilter(QObject* alvo, QEvent* e) {
    if (DBGrid3_ && alvo == DBGrid3_->viewport() && e->type() == QEvent::Wheel) {
        db::Dataset& ds = dm_->CdsLic;
        if (ds.IsOpen() && !ds.IsEmpty()) {
            // Changes the position text alone: one record forward or back from the current one,
            // held between 1 and the record count. At record 10 of 10 a turn downwards still shows
            // 10. The dataset does not move, and the false result below lets the grid scroll as
            // usual.
            int n = ds.RecNo();
            const auto* w = static_cast<QWheelEvent*>(e);
            if (w->angleDelta().y() < 0 && n < ds.RecordCount()) ++n;
            else if (w->angleDelta().y() > 0 && n > 1) --n;
            painelPosicao_->setText(Q(TextoPosicao(n, ds.RecordCount())));
        }
        return false;
    }
    // Runs before the edit handles its loss of focus; the event is not consumed, so that handling
    // still takes place.
    if (e->type() == QEvent::FocusOut && alvo == edtlicitacao_) EdtlicitacaoExit();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves on to the next field, while other keys, such as the arrows, keep their
        // meaning in the list. Among the combo boxes, the instrument ones install this filter.
        if (qobject_cast<QComboBox*>(alvo) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (qobject_cast<QLineEdit*>(alvo)) {
            if (const int passo = shell::widgets::PassoFoco(k->key())) {
                focusNextPrevChild(passo > 0);
                return true;
            }
        }
    }
    return QDialog::eventFilter(alvo, e);
}

}  // namespace qvor::bids

// ======== the seven tabs after the bids ========

namespace qvor::bids {

// Builds one tab from its description and stores the widgets in Aba(tipo). What differs between
// tabs comes from the table or from tests on tipo. The local helper lambdas capture by reference
// and must not outlive this call, so the lambdas connected to signals capture tipo by value and
// look the tab up again.
QWidget* TFrmSelecaoLicit::MontaAba(TipoSelecao tipo) {
    const DescricaoAba& d = DescricaoDe(tipo);
    AbaSelecao& aba = Aba(tipo);
    aba.tipo = tipo;
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    auto* painel = new QGroupBox(pagina);
    auto* g = new QGridLayout(painel);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    auto rotulo = [&](const char* t) { return new QLabel(QString::fromUtf8(t), painel); };
    auto edit = [&](const std::string& chave, const char* mascara, int largura) {
        auto* e = new QLineEdit(painel);
        // The tab's number is appended because several tabs use the same key: "medicao" becomes
        // medicao5 for the executions and medicao6 for the fiscal documents. The map keeps the
        // bare key, as each tab has its own map.
        e->setObjectName(Q(chave + std::to_string(static_cast<int>(tipo))));
        if (mascara) e->setInputMask(QString::fromUtf8(mascara));
        e->setMinimumWidth(largura);
        e->installEventFilter(this);
        aba.campos[chave] = e;
        return e;
    };
    auto data = [&](const std::string& chave) {
        auto* e = new shell::TEvDateEdit(painel);
        e->setObjectName(Q(chave + std::to_string(static_cast<int>(tipo))));
        e->setMaximumWidth(95);
        e->installEventFilter(this);
        aba.campos[chave] = e;
        return e;
    };
    auto periodo = [&](const char* de, const char* ate, const char* separador) {
        auto* h = new QHBoxLayout;
        h->addWidget(rotulo("de"));
        h->addWidget(data(de));
        h->addWidget(rotulo(separador));
        h->addWidget(data(ate));
        return h;
    };

    aba.status = new QComboBox(painel);
    aba.status->setObjectName(Q(std::string("cboStatus") + d.grade));
    aba.status->addItems({Q(kNaoEnviados), Q(kEnviados), Q(kTodos)});
    g->addWidget(aba.status, 0, 0, 1, 2);
    // the fields of the kind, four to a row after the state choice
    int linha = 0, coluna = 2;
    // The state box holds columns 0 and 1, so row 0 has room for three pairs and later rows for
    // four. The seven fields of the executions fill rows 0 and 1 exactly.
    auto proxima = [&] {
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    };
    QLineEdit* numInstrumento = nullptr;
    QComboBox* instrumento = nullptr;
    QCheckBox* marca = nullptr;
    for (const CampoPainel& c : d.campos) {
        // A check box takes no cell among the pairs. It is remembered and placed in the last row
        // of the panel, next to the batch number.
        if (c.tipo == TipoCampo::Marca) {
            marca = new QCheckBox(QString::fromUtf8(c.rotulo), painel);
            marca->setObjectName(Q(c.chave));
            aba.campos[c.chave] = marca;
            continue;
        }
        g->addWidget(rotulo(c.rotulo), linha, coluna);
        if (c.tipo == TipoCampo::Instrumento) {
            instrumento = new QComboBox(painel);
            instrumento->setObjectName(Q(std::string(c.chave) + std::to_string(static_cast<int>(tipo))));
            instrumento->addItems({QString(), QStringLiteral("CONTRATO"), QStringLiteral("EMPENHO")});
            instrumento->installEventFilter(this);
            aba.campos[c.chave] = instrumento;
            g->addWidget(instrumento, linha, coluna + 1);
        } else {
            QLineEdit* e = edit(c.chave, c.mascara, c.largura);
            // Found by its caption, because the key differs between tabs: NumInstrumento for the
            // works, NumInstrExec for the executions. The std::string makes this a comparison of
            // text and not of pointers.
            if (std::string(c.rotulo) == "Num.Instrumento") numInstrumento = e;
            // The fiscal documents use the same key, so the tab is tested as well: digits alone
            // are enforced just for the executions.
            if (std::string(c.chave) == "medicao" && tipo == TipoSelecao::Exec)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            g->addWidget(e, linha, coluna + 1);
        }
        proxima();
    }
    // "CONTRATO" gives the instrument number its contract mask; the empty entry and "EMPENHO" none
    if (instrumento && numInstrumento && (tipo == TipoSelecao::RegObra || tipo == TipoSelecao::Exec))
        connect(instrumento, &QComboBox::currentTextChanged, this, [numInstrumento](const QString& t) {
            numInstrumento->setInputMask(t == QStringLiteral("CONTRATO") ? QStringLiteral("9999/99") : QString());
        });
    // Closes a partly filled row, so the full-width rows below do not overlap it. The four
    // adjustment fields put three pairs in row 0 and one in row 1, and linha moves on to 2. A row
    // that ended exactly full has already been advanced.
    if (coluna != 0) {
        coluna = 0;
        ++linha;
    }
    if (tipo == TipoSelecao::Pag) {
        auto* h = new QHBoxLayout;
        h->addWidget(rotulo("Período de Pagamento"));
        h->addLayout(periodo("depag", "atepag", "à"));
        g->addLayout(h, linha++, 0, 1, 8);
    }
    {
        // in a row of its own across the panel, so the long captions widen no column
        auto* h = new QHBoxLayout;
        h->addWidget(rotulo("Período por Data de Envio"));
        h->addSpacing(6);
        h->addLayout(periodo("dtEnvioDe", "dtEnvioAte", "até"));
        h->addSpacing(18);
        h->addWidget(rotulo("Período por Dt. Previsão de Envio Até"));
        h->addSpacing(6);
        h->addLayout(periodo("DtPrevisaoEnvioDe", "DtPrevisaoEnvioAte", "até"));
        h->addStretch(1);
        g->addLayout(h, linha++, 0, 1, 8);
    }
    g->addWidget(rotulo("Nº Lote Geração"), linha, 0);
    g->addWidget(edit("LoteEnvio", nullptr, 70), linha, 1);
    if (marca) g->addWidget(marca, linha, 2, 1, 3);
    auto* ajuda = new QLabel(QString::fromUtf8("<a href=\"#\">Informações sobre cálculo “Dt. Previsão de Envio Até”</a>"),
                             painel);
    connect(ajuda, &QLabel::linkActivated, this, [this] { AjudaClick(); });
    // With a check box in columns 2 to 4 the link moves to column 5; otherwise it starts right
    // after the batch number.
    g->addWidget(ajuda, linha, marca ? 5 : 2, 1, 2);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisa&r"), painel);
    pesquisar->setObjectName(Q(std::string("BtnPesquisar") + d.grade));
    connect(pesquisar, &QPushButton::clicked, this, [this, tipo] {
        Pesquisa(tipo, true);
        AtualizaBarraStatus(tipo);
    });
    g->addWidget(pesquisar, linha, 7);
    g->setColumnStretch(8, 1);
    v->addWidget(painel);
    // A change made before the tab's first load has no effect, because Pesquisa returns until
    // carregada is set.
    connect(aba.status, &QComboBox::currentIndexChanged, this, [this, tipo] { Pesquisa(tipo, false); });
    if (marca) connect(marca, &QCheckBox::clicked, this, [this, tipo] { Pesquisa(tipo, false); });

    // the grid, and the side panel at its right
    auto* meio = new QHBoxLayout;
    aba.grade = new shell::relatorios::TDBGrid(QString::fromUtf8(d.grade), pagina);
    aba.grade->DefineColunas(d.colunas);
    const char* status = TdmSelecaoLicit::ColunaStatus(tipo);
    PintorSelecao::CorTexto cor;
    if (tipo == TipoSelecao::Ajuste)
        cor = [](db::Dataset& ds, int r) {
            // Tested before the sent state, so an adjustment without "S" in this field is red
            // whatever its status and deadline.
            if (shell::Trim(TextoDoValor(ds.ValueAt(r, "APTO_A_ENVIAR"))) != "S") return QColor(Qt::red);
            return CorEnvio(ds, r, "ENVIOU");
        };
    else
        cor = [st = tipo == TipoSelecao::RegObra ? "ENVIOU_TCE_CADOBRA" : "ENVIOU_TCE"](db::Dataset& ds, int r) {
            return CorEnvio(ds, r, st);
        };
    const bool ambar = tipo == TipoSelecao::Ajuste || tipo == TipoSelecao::Empenho;
    aba.grade->setItemDelegate(
        new PintorSelecao(*aba.grade, status, cor, ambar ? QColor(0xF7, 0xDE, 0x9C) : QColor(0xA9, 0xD3, 0xD3)));
    aba.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aba.grade->verticalHeader()->setDefaultSectionSize(20);
    connect(aba.grade, &QAbstractItemView::clicked, this,
            [this, tipo](const QModelIndex& i) { CellClick(tipo, i.row(), i.column()); });
    aba.grade->horizontalHeader()->setSectionsClickable(true);
    connect(aba.grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, tipo](int c) { TitleClick(tipo, c); });
    meio->addWidget(aba.grade, 1);
    // Tabs without a title skip this block, and AtualizaLateral and the destructor test the
    // pointers before using them.
    if (d.tituloLateral) {
        aba.lateral = new QWidget(pagina);
        auto* lv = new QVBoxLayout(aba.lateral);
        lv->setContentsMargins(0, 0, 0, 0);
        aba.tituloLateral = new QLabel(QString::fromUtf8(d.tituloLateral), aba.lateral);
        QFont f = aba.tituloLateral->font();
        f.setBold(true);
        aba.tituloLateral->setFont(f);
        lv->addWidget(aba.tituloLateral);
        aba.gradeLateral = new shell::relatorios::TDBGrid(Q(std::string(d.grade) + "Lateral"), aba.lateral);
        aba.gradeLateral->DefineColunas(d.colunasLaterais);
        aba.gradeLateral->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv->addWidget(aba.gradeLateral, 1);
        aba.lateral->setMinimumWidth(360);
        aba.lateral->setMaximumWidth(420);
        meio->addWidget(aba.lateral);
        if (tipo == TipoSelecao::Ajuste) aba.lateral->hide();  // until a contract row is chosen
    }
    v->addLayout(meio, 1);

    aba.menu = new QMenu(this);
    aba.menu->setObjectName(QString::fromUtf8(d.menu));
    connect(aba.menu->addAction(QStringLiteral("Desbloquear Envio")), &QAction::triggered, this,
            [this, tipo] { DesbloquearClick(tipo); });
    connect(aba.menu->addAction(QStringLiteral("Marcar com Enviada")), &QAction::triggered, this,
            [this, tipo] { MarcarEnviadaClick(tipo); });
    aba.menu->addSeparator();
    aba.visualizarXml = aba.menu->addAction(QStringLiteral("Visualizar XMLs Gerados"));
    connect(aba.visualizarXml, &QAction::triggered, this, [this, tipo] { VisualizarXmlClick(tipo); });
    if (tipo == TipoSelecao::DocFiscal) {
        aba.copiaAjuste = aba.menu->addAction(QStringLiteral("Copiar [Núm. Ajuste]"));
        connect(aba.copiaAjuste, &QAction::triggered, this, [this] { CopiarNumAjusteClick(); });
    }
    aba.grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(aba.grade, &QWidget::customContextMenuRequested, this,
            [this, tipo](const QPoint& p) { Aba(tipo).menu->popup(Aba(tipo).grade->viewport()->mapToGlobal(p)); });

    auto* barra = new QHBoxLayout;
    aba.posicao = new QLabel(Q(TextoPosicao(0, 0)), pagina);
    aba.posicao->setFrameShape(QFrame::Panel);
    aba.posicao->setFrameShadow(QFrame::Sunken);
    aba.posicao->setMinimumWidth(180);
    aba.selecao = new QLabel(Q(TextoSelecionados(0)), pagina);
    aba.selecao->setFrameShape(QFrame::Panel);
    aba.selecao->setFrameShadow(QFrame::Sunken);
    barra->addWidget(aba.posicao);
    barra->addWidget(aba.selecao, 1);
    v->addLayout(barra);
    return pagina;
}

// The reverse of CampoDaColuna: from a field name to its visible column number. The comma operator
// counts the visible column first and then compares the name. With columns A, B (hidden) and C,
// "C" gives 1. A hidden or unknown field gives -1.
int TFrmSelecaoLicit::Coluna(TipoSelecao tipo, const std::string& campo) const {
    const auto* grade = tipo == TipoSelecao::Licitacao ? DBGrid3_ : abas_.at(static_cast<int>(tipo) - 1).grade;
    int v = -1;
    for (const auto& c : grade->Colunas())
        if (c.visivel && (++v, c.campo == campo)) return v;
    return -1;
}

// Reads a filter field as text, whatever widget holds it. A masked edit answers with its blanks
// and separators, so an empty process field is "      /  " and not an empty string. A check box
// gives "S" or an empty text, and an unknown key gives an empty text.
std::string TFrmSelecaoLicit::Campo(TipoSelecao tipo, const std::string& chave) const {
    const AbaSelecao& aba = abas_.at(static_cast<int>(tipo) - 1);
    if (chave == "status") return aba.status->currentText().toStdString();
    const auto it = aba.campos.find(chave);
    if (it == aba.campos.end()) return {};
    // Tested ahead of QLineEdit, so a date field answers with DateText() whatever its base class
    // is.
    if (auto* d = dynamic_cast<shell::TEvDateEdit*>(it->second)) return d->DateText().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(it->second)) return e->displayText().toStdString();
    if (auto* c = qobject_cast<QComboBox*>(it->second)) return c->currentText().toStdString();
    if (auto* k = qobject_cast<QCheckBox*>(it->second)) return k->isChecked() ? "S" : "";
    return {};
}

// The writing side of Campo, using the same keys. An unknown key throws here, through at(),
// instead of being ignored. A check box is ticked by any text that is not empty, so clearing it
// takes an empty string.
void TFrmSelecaoLicit::DefineCampo(TipoSelecao tipo, const std::string& chave, const std::string& texto) {
    AbaSelecao& aba = Aba(tipo);
    if (chave == "status") return aba.status->setCurrentText(Q(texto));
    QWidget* w = aba.campos.at(chave);
    if (auto* d = dynamic_cast<shell::TEvDateEdit*>(w)) return d->SetDateText(Q(texto));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(Q(texto));
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->setCurrentText(Q(texto));
    if (auto* k = qobject_cast<QCheckBox*>(w)) k->setChecked(!texto.empty());
}

void TFrmSelecaoLicit::Pesquisa(TipoSelecao tipo, bool aguarde) {
    // Until the tab's first load there is no grid content to refresh, so the call ends here.
    if (!dm_ || !Aba(tipo).carregada) return;
    auto c = [&](const char* chave) { return Campo(tipo, chave); };
    if (aguarde) {
        shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
        QApplication::processEvents();
    }
    try {
        // The filters are filled by position, so the order of the c(...) calls must follow the
        // members of each filter type. Nearly all the values are texts, and two swapped ones would
        // compile and search the wrong fields. The keys are those of the tab's entry in Abas().
        switch (tipo) {
            case TipoSelecao::Ajuste:
                dm_->Pesquisa_ajuste({c("status"), c("Instrumento"), c("ProcLic"), c("Instrum"), c("dtEnvioDe"),
                                      c("dtEnvioAte"), c("edCodAjuste"), c("LoteEnvio"), c("DtPrevisaoEnvioDe"),
                                      c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::Empenho:
                dm_->Pesquisa_empenho({c("status"), c("ContratoEmp"), c("LicitEmp"), c("dtEnvioDe"), c("dtEnvioAte"),
                                       c("edCodAjusteEmp"), c("LoteEnvio"), c("DtPrevisaoEnvioDe"),
                                       c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::Aditivo:
                dm_->Pesquisa_aditivo({c("status"), c("ContratoAdt"), c("ProcLicAdt"), c("TermoAdt"), c("dtEnvioDe"),
                                       c("dtEnvioAte"), c("edCodAjusteAdt"), c("LoteEnvio"), c("DtPrevisaoEnvioDe"),
                                       c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::RegObra:
                dm_->Pesquisa_obra({c("status"), c("NomeInstr"), c("Proclic"), c("NumInstrumento"), c("dtEnvioDe"),
                                    c("dtEnvioAte"), c("edCodAjusteObra"), c("LoteEnvio"), c("DtPrevisaoEnvioDe"),
                                    c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::Exec:
                dm_->Pesquisa_exec({c("status"), c("InstrExec"), c("ProcLicExec"), c("NumInstrExec"), c("fornec"),
                                    c("medicao"), c("dtEnvioDe"), c("dtEnvioAte"), c("edCodAjusteExec"), c("edCodExec"),
                                    c("LoteEnvio"), c("DtPrevisaoEnvioDe"), c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::DocFiscal: {
                FiltroDoc f{c("status"), c("LicDoc"), c("EmpDoc"), c("ContratoDoc"), c("codlo"), c("dtEnvioDe"),
                            c("dtEnvioAte"), c("medicao"), c("nroDoc"), c("edCodAjusteDoc"), c("edCodAjusteExecDoc"),
                            c("LoteEnvio"), c("DtPrevisaoEnvioDe"), c("DtPrevisaoEnvioAte")};
                // The check box reaches this point as "S" or an empty text and is turned back into
                // a flag.
                f.ckEnviou_tce_execChecked = !c("ckEnviou_tce_exec").empty();
                dm_->Pesquisa_doc(f);
                break;
            }
            case TipoSelecao::Pag:
                dm_->Pesquisa_pag({c("status"), c("ProcPag"), c("EmpPag"), c("ContratoPag"), c("depag"), c("atepag"),
                                   c("dtEnvioDe"), c("dtEnvioAte"), c("edCodAjustePag"), c("edCodAjusteExecPag"),
                                   c("LoteEnvio"), c("DtPrevisaoEnvioDe"), c("DtPrevisaoEnvioAte")});
                break;
            case TipoSelecao::Licitacao: break;
        }
    } catch (const std::exception& e) {
        if (aguarde) shell::TfrmAguardeVista::Fecha();
        shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    // The search may have changed the current record, so the side panel is brought up to date
    // along with the grid.
    Aba(tipo).grade->Atualiza();
    AtualizaLateral(tipo);
    if (aguarde) shell::TfrmAguardeVista::Fecha();
}

void TFrmSelecaoLicit::AtualizaBarraStatus(TipoSelecao tipo) {
    if (tipo == TipoSelecao::Licitacao) return AtualizaBarraStatus();
    AbaSelecao& aba = Aba(tipo);
    db::Dataset& ds = dm_->Cds(tipo);
    if (!ds.IsOpen() || ds.IsEmpty()) {
        aba.posicao->setText(Q(TextoPosicao(0, 0)));
        return;
    }
    aba.posicao->setText(Q(TextoPosicao(ds.RecNo(), ds.RecordCount())));
    aba.selecao->setText(Q(TextoSelecionados(dm_->Contador(tipo))));
}

// The side panel follows the current row: the contract's commitments, the term's commitments, the liquidations.
void TFrmSelecaoLicit::AtualizaLateral(TipoSelecao tipo) {
    AbaSelecao& aba = Aba(tipo);
    // Tabs without a side panel end here, which lets callers use this method for each of the seven
    // kinds.
    if (!aba.lateral) return;
    db::Dataset& ds = dm_->Cds(tipo);
    const bool linha = ds.IsOpen() && !ds.IsEmpty();
    // Gives an empty text when there is no current record or the field is null, so the comparisons
    // below simply fail instead of reading from an empty dataset.
    auto texto = [&](const char* campo) {
        return linha && !ds.FieldByName(campo).IsNull() ? shell::Trim(ds.FieldByName(campo).AsString()) : std::string();
    };
    if (tipo == TipoSelecao::Ajuste) {
        // Runs before the side grid is attached, so that the grid gets the commitments of the row
        // that is current now.
        dm_->CdsAjusteAfterScroll();
        if (os::Maiusculas(texto("NOMEINSTR")) == "CONTRATO") {
            aba.tituloLateral->setText(texto("ENVIOU") == "S"
                                           ? QStringLiteral("   EMPENHOS ENVIADOS JUNTO COM O CONTRATO")
                                           : QStringLiteral("   EMPENHOS QUE SERÃO ENVIADOS JUNTO COM O CONTRATO "));
            aba.lateral->show();
        } else {
            aba.lateral->hide();
        }
        // With no open side dataset the grid is detached, so it does not keep showing the rows of
        // an earlier adjustment.
        aba.gradeLateral->DefineDataset(dm_->CdsAjusteEmp.IsOpen() ? &dm_->CdsAjusteEmp : nullptr);
    } else if (tipo == TipoSelecao::Aditivo) {
        dm_->CdsAditivoAfterScroll();
        aba.tituloLateral->setText(texto("ENVIOU_TCE") == "S"
                                       ? QStringLiteral("   EMPENHOS ENVIADOS JUNTO COM O TERMO")
                                       : QStringLiteral("   EMPENHOS QUE SERÃO ENVIADOS JUNTO COM O TERMO "));
        aba.gradeLateral->DefineDataset(&dm_->CdsTermoEmp);
    } else if (tipo == TipoSelecao::Exec) {
        dm_->CdsExecAfterScroll();
        aba.gradeLateral->DefineDataset(&dm_->CdsExecLiq);
    }
    aba.gradeLateral->Atualiza();
}

// Five of the kinds leave the whole change of mark to the data module. Executions and fiscal
// documents instead go through the rules below, and this method then writes "X" or "N" itself with
// GravaMarca.
void TFrmSelecaoLicit::CellClick(TipoSelecao tipo, int linha, int coluna) {
    AbaSelecao& aba = Aba(tipo);
    db::Dataset& ds = dm_->Cds(tipo);
    if (ds.IsOpen() && linha >= 0 && linha < ds.RecordCount()) ds.SetRecNo(linha + 1);
    const std::string campo = static_cast<PintorSelecao*>(aba.grade->itemDelegate())->CampoDaColuna(coluna);
    const char* status = TdmSelecaoLicit::ColunaStatus(tipo);
    auto limite = [] { shell::MostraMensagem(MensagemLimiteSelecao(), ui::TipoDialogo::Informacao, {ui::Botao::OK}); };
    // Common ending after a change: repaint the status pictures, then follow the current record in
    // the side panel and the status line.
    auto fim = [&] {
        aba.grade->viewport()->update();
        AtualizaLateral(tipo);
        AtualizaBarraStatus(tipo);
    };
    if (tipo != TipoSelecao::Exec && tipo != TipoSelecao::DocFiscal) {
        bool ok = true;
        switch (tipo) {
            case TipoSelecao::Ajuste: ok = dm_->AtualizaStatusAjuste(campo); break;
            case TipoSelecao::Aditivo: ok = dm_->AtualizaStatusAditivo(campo); break;
            case TipoSelecao::Empenho: ok = dm_->AtualizaStatusEmpenho(campo); break;
            case TipoSelecao::RegObra: ok = dm_->AtualizaStatusRegObra(campo); break;
            case TipoSelecao::Pag: ok = dm_->AtualizaStatusPag(campo); break;
            default: break;
        }
        if (!ok) limite();
        return fim();
    }
    // executions and fiscal documents: the limit first, then the screen's own rules
    if (ds.IsOpen() && !ds.IsEmpty()) {
        // For these two kinds a false result means the selection limit was reached; the message is
        // shown and the mark is left alone.
        const bool ok = tipo == TipoSelecao::Exec ? dm_->AtualizaStatusExec(campo) : dm_->AtualizaStatusDoc(campo);
        if (!ok) return limite();
    }
    auto texto = [&](const char* c) {
        return ds.FieldByName(c).IsNull() ? std::string() : shell::Trim(ds.FieldByName(c).AsString());
    };
    // The order of the tests matters: texto reads the current record, so it must not run before
    // the dataset is known to be open and not empty. A click in another column, or on a record
    // already sent, just refreshes the status line.
    if (!ds.IsOpen() || ds.IsEmpty() || campo != status || texto(status) == "S") return AtualizaBarraStatus(tipo);
    const std::string atual = texto(status);
    // Taking a mark away needs none of the checks below.
    if (atual == "X") {
        dm_->GravaMarca(tipo, "N");
        return fim();
    }
    const std::string cr = shell::QuebraLinha();
    if (tipo == TipoSelecao::Exec) {
        // The situation text starts with a two-character code. Codes 01 and 03 go through the
        // checks on liquidations and measurement; with another code the execution is marked at
        // once.
        const std::string situacao = texto("SITUACAO").substr(0, 2);
        bool marca = true;
        if (situacao == "01" || situacao == "03") {
            const db::Decimal tot = ds.FieldByName("TOTLIQ").IsNull() ? db::Decimal::FromInt(0)
                                                                       : ds.FieldByName("TOTLIQ").AsDecimal();
            // With a total other than zero, a record whose HOUVEMEDICAO is "N" is refused
            // outright. With a zero or null total the user decides, and the preset answer is no.
            if (tot != db::Decimal::FromInt(0)) {
                if (texto("HOUVEMEDICAO") == "N") {
                    shell::MostraDialogoPadrao("Execução do Ajuste não possui medição!!!", ui::TipoDialogo::Aviso,
                                               {ui::Botao::OK}, ui::Botao::OK, "Atenção");
                    marca = false;
                }
            } else {
                marca = shell::MostraDialogoPadrao("Não há liquidações informadas para esta execução de Ajuste!!!" +
                                                       cr + "Deseja realmente selecionar para envio ao TCE?",
                                                   ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                                   ui::Botao::Nao, "Atenção") == ui::ResultadoModal::Sim;
            }
        }
        if (marca) dm_->GravaMarca(tipo, "X");
        return fim();
    }
    // fiscal documents: every check must pass
    const std::string contas = "Entre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!";
    const std::string notas = "Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!";
    // Stays empty while the checks pass. The chain stops at the first failure, so the user sees
    // one reason at a time, and the count of documents is requested only when the fields tested
    // before it are filled.
    std::string recusa;
    const std::string valorDoc = texto("VALORDOC");
    // Both amounts are rounded to two places before they are compared, so 100.004 and 100.00 count
    // as equal. A null amount counts as 0.
    auto decimal = [&](const char* c) {
        return ds.FieldByName(c).IsNull() ? db::Decimal::FromInt(0) : shell::ArredondaValor(ds.FieldByName(c).AsDecimal(), 2);
    };
    if (texto("DOCUMENTO").empty())
        recusa = "Número da Nota/Documento Fiscal não Informado!!!" + cr + contas;
    else if (valorDoc.empty() || valorDoc == "0")
        recusa = "Valor da Nota/Documento Fiscal não Informado!!!" + cr + contas;
    else if (texto("NUMEROMEDICAO").empty())
        recusa = "Número de Medição não Informado!!!" + cr +
                 "Entre no módulo Contas, altere a Liquidação, clique na aba murave, e verifique se a execução do "
                 "Ajuste esta devidamente informada!!!";
    else if (texto("UF_ORIGEM").empty())
        recusa = "Estado de Origem da Nota/Documento Fiscal não Informado!!!" + cr + contas;
    else if (dm_->DocumentosDaLiquidacao(texto("PKEMP"), texto("NUMSUB")) >= 2)
        recusa = "É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!" + cr + notas;
    else if (decimal("VALORDOC") != decimal("VALORLIQ"))
        recusa = "Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!" + cr + notas;
    if (!recusa.empty()) {
        shell::MostraMensagem(recusa, ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return AtualizaBarraStatus(tipo);
    }
    dm_->GravaMarca(tipo, "X");
    fim();
}

// Sorts in ascending order on every click; unlike the bids grid, this one keeps no last order, so
// a second click on the same title gives the same result.
void TFrmSelecaoLicit::TitleClick(TipoSelecao tipo, int coluna) {
    AbaSelecao& aba = Aba(tipo);
    const std::string campo = static_cast<PintorSelecao*>(aba.grade->itemDelegate())->CampoDaColuna(coluna);
    db::MemTable& t = dm_->Cds(tipo);
    if (!t.IsOpen() || !t.FindField(campo)) return;
    t.DeleteIndex("idxOrdem");
    t.AddIndex(db::IndexDef{"idxOrdem", {campo}, {false}});
    t.SetIndexName("idxOrdem");
    // Moves to the first record of the new order, which the side panel and position line below
    // then describe.
    t.First();
    aba.grade->Atualiza();
    AtualizaLateral(tipo);
    AtualizaBarraStatus(tipo);
}

// Picks the data module's method for the kind; the bids go to the overload without a parameter,
// which refreshes its own grid.
void TFrmSelecaoLicit::DesbloquearClick(TipoSelecao tipo) {
    bool ok = true;
    switch (tipo) {
        case TipoSelecao::Ajuste: ok = dm_->DesbloqueiaAjuste(); break;
        case TipoSelecao::Aditivo: ok = dm_->DesbloqueiaAditivo(); break;
        case TipoSelecao::Empenho: ok = dm_->DesbloqueiaEmpenho(); break;
        case TipoSelecao::RegObra: ok = dm_->DesbloqueiaRegObra(); break;
        case TipoSelecao::Exec: ok = dm_->DesbloqueiaExec(); break;
        case TipoSelecao::DocFiscal: ok = dm_->DesbloqueiaDocFiscal(); break;
        case TipoSelecao::Pag: ok = dm_->DesbloqueiaPagamento(); break;
        case TipoSelecao::Licitacao: return DesbloquearClick();
    }
    // A false result comes with its reason in MsgErro. The grid and side panel are refreshed in
    // either case.
    if (!ok) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    Aba(tipo).grade->Atualiza();
    AtualizaLateral(tipo);
}

// Same pattern as DesbloquearClick with the opposite operations of the data module, followed by a
// refresh of the position and selection texts.
void TFrmSelecaoLicit::MarcarEnviadaClick(TipoSelecao tipo) {
    bool ok = true;
    switch (tipo) {
        case TipoSelecao::Ajuste: ok = dm_->BloqueiaAjuste(); break;
        case TipoSelecao::Aditivo: ok = dm_->BloqueiaAdt(); break;
        case TipoSelecao::Empenho: ok = dm_->BloqueiaEmp(); break;
        case TipoSelecao::RegObra: ok = dm_->BloqueiaObra(); break;
        case TipoSelecao::Exec: ok = dm_->BloqueiaExec(); break;
        case TipoSelecao::DocFiscal: ok = dm_->BloqueiaDoc(); break;
        case TipoSelecao::Pag: ok = dm_->BloqueiaPag(); break;
        case TipoSelecao::Licitacao: return MarcarEnviadaClick();
    }
    if (!ok) shell::MostraMensagem(dm_->MsgErro, ui::TipoDialogo::Aviso, {ui::Botao::OK});
    Aba(tipo).grade->Atualiza();
    AtualizaLateral(tipo);
    AtualizaBarraStatus(tipo);
}

void TFrmSelecaoLicit::VisualizarXmlClick(TipoSelecao tipo) {
    if (tipo == TipoSelecao::Licitacao) return VisualizarXmlClick();
    const DescricaoAba& d = DescricaoDe(tipo);
    db::Dataset& ds = dm_->Cds(tipo);
    std::string chaves[3];
    // Collects the keys by position. For an amendment they are CONTRATO, DTLAN and TERMO; a
    // payment has PKEMP and NUMSUB and leaves the third empty. A null field is skipped but keeps
    // its place, so the keys after it do not shift.
    for (std::size_t i = 0; i < d.chavesXml.size() && i < 3; ++i) {
        if (!ds.IsOpen() || ds.IsEmpty()) break;
        db::Field& f = ds.FieldByName(d.chavesXml[i]);
        if (f.IsNull()) continue;
        // DTLAN is a date and goes out as text in the Brazilian date format; the other keys use
        // the field's own text.
        chaves[i] = std::string(d.chavesXml[i]) == "DTLAN" ? db::FormatDateBR(f.AsDate()) : f.AsString();
    }
    if (ctx_.visualizaXml) return ctx_.visualizaXml(d.tipoXml, chaves[0], chaves[1], chaves[2]);
    // The dialog takes its kind and keys before Mostra is called, and exec then holds this method
    // until the user closes it.
    TFrmMuraveXML v(*ctx_.dm, this);
    v.TPARQ = d.tipoXml;
    v.CHAVE1 = chaves[0];
    v.CHAVE2 = chaves[1];
    v.CHAVE3 = chaves[2];
    v.Mostra();
    v.exec();
}

void TFrmSelecaoLicit::CopiarNumAjusteClick() {
    db::Dataset& ds = dm_->CdsDocFiscal;
    if (!ds.IsOpen() || ds.IsEmpty()) return;
    db::Field& f = ds.FieldByName("NUMAJUSTE");
    // A null number puts an empty text on the clipboard, while an empty dataset returned above and
    // left the clipboard as it was.
    QGuiApplication::clipboard()->setText(f.IsNull() ? QString() : Q(f.AsString()));
}

// Page 0 is the bids grid, which also answers when no page is current and the index is -1. Page 3
// gives the grid of abas_[2].
shell::relatorios::TDBGrid* TFrmSelecaoLicit::GradeAtiva() const {
    const int pagina = PgSeleciona_->currentIndex();
    return pagina <= 0 ? DBGrid3_ : abas_.at(pagina - 1).grade;
}

}  // namespace qvor::bids
