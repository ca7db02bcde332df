/*
 * Builds three report layouts once, in the constructor, then fills and prints them on demand from
 * the rows the view object has already loaded. The printing methods find items by name, write
 * captions, signatures and totals into them, and hand the report to the print routine; the monthly
 * one also saves it for the web portal and, for PI, exports a PDF. An entity's annex 35 rows are
 * rewritten in a stored XML document before that annex prints. The layouts, the view's dataset and
 * the signature state are shared between calls, so a view must be open before the two balance
 * reports can print.
 */
#include "monthly/balancete/impressao/udmBalanceteImpressao.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteCredor.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "monthly/balancete/udmBalanceteVisao.h"
#include "platform/os/Caminho.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UImprimeRelatorio.h"
#include "shell/relatorios/UdmRelatorios.h"

namespace qvor::monthly::balancete {

namespace {

// The client's fiscal year as a number; a year that is not one stops the printing.
int ExercicioDoCliente(const TRegistroCliente& cli) {
    // Both callers reach this before their print call, so a bad year throws while nothing has gone
    // to the printer yet.
    const std::optional<long long> ano = InteiroDe(cli.MEXER);
    if (!ano) throw std::invalid_argument("Exercício inválido: \"" + cli.MEXER + "\"");
    return static_cast<int>(*ano);
}

using report::Item;
using report::TipoItem;

// The annex texts, by the first fiscal year each row holds for.
struct TTextoAnexo {
    // A row holds until the next row's year; there is no end year.
    int desde;
    const char *nome, *resolucao, *numero;
};
// Keep the rows in ascending order of year: the lookup takes the last row that is not later than
// the year asked for. The row of year 0 makes sure that an earlier year, such as 2010, still finds
// a text.
constexpr TTextoAnexo kTextosAnexo[] = {
    {0, "ANEXO TC-47", "Resolução TC Nº 47, de 19 de dezembro de 2018", ""},
    {2019, "ANEXO TC-66", "Resolução TC Nº 66, de 04 de dezembro de 2019", ""},
    {2020, "ANEXO TC-112", "Resolução TC Nº 112, de 09 de dezembro de 2020", ""},
    {2021, "ANEXO TC-147", "Resolução TC Nº 147, de 1º de dezembro de 2021", ""},
    {2022, "ANEXO TC-190", "Resolução TC Nº 190, de 14º de dezembro de 2022", ""},
    {2023, "ANEXO TC-217", "Resolução TC Nº 217, de 06 de dezembro de 2023", "ANEXO VI"},
    {2024, "ANEXO TC-269", "Resolução TC Nº 269, de 11 de dezembro de 2024", "ANEXO XV"},
    {2025, "ANEXO TC-300", "Resolução TC Nº 300, de 19 de Novembro de 2025", "ANEXO VI"},
};

// The PI court's resolution captions, by the years each holds for.
struct TResolucaoPI {
    // Both ends are inclusive, so a caption for a single year has the same value twice.
    int de, ate;
    const char* texto;
};
// The ranges must not overlap, since the first match is returned. A new year needs its own row or
// a wider range.
constexpr TResolucaoPI kResolucoesPI[] = {
    {2009, 2009, "Anexos - Resolução nº 1.804/2008"},
    {2010, 2012, "Anexos - Resolução nº 905/2009"},
    {2013, 2013, "Anexos - Resolução nº 32/2012"},
    {2014, 2015, "Anexos - Resolução nº 09/2014"},
    {2016, 2016, "Anexos - Resolução nº 39/2015"},
    {2017, 2017, "Anexos - Resolução nº 27/2016"},
    {2018, 2018, "Anexos - Instrução Normativa nº 09/2017"},
    {2019, 2019, "Anexos - Instrução Normativa nº 09/2018"},
    {2020, 2020, "Anexos - Instrução Normativa nº 07/2019"},
    {2021, 2021, "Anexos - Instrução Normativa nº 07/2020"},
    {2022, 2022, "Anexos - Instrução Normativa nº 05/2021"},
    {2023, 2023, "Anexos - Instrução Normativa nº 06/2022"},
    {2024, 2024, "Anexos - Instrução Normativa nº 05/2023"},
};
// Used for a year that falls in no range, for example 2008.
constexpr const char* kResolucaoPIOutros = "Anexos - Resolução nº 1.605/2007";

const char* const kMsgVisualizar = "Antes de imprimir clique primeiramente no botão visualizar!";
const char* const kMsgVisualizarAnexo7 = "Antes de imprimir clique primeiramente no botão visualizar|!";
// Shown when the entity now chosen is not the one whose rows are loaded; the text carries markup
// for the message dialog.
const char* const kMsgTrocaEntidade =
    "<p>Com a troca da <em>Entidade</em>, clique em <b>[Visualizar]</b> antes<br/>de continuar com a impressão!</p>";

void Informa(const std::string& t) { shell::MostraMensagem(t, ui::TipoDialogo::Informacao, {ui::Botao::OK}); }

// The view's rows with their calculated fields.
class FonteBalancete : public report::FonteDataset {
public:
    using FonteDataset::FonteDataset;
    // CC is computed from the current row instead of being read as a column, so it follows the
    // report's cursor. An empty result is reported as null; other names go to the base class.
    report::ValorCampo Valor(const std::string& campo) override {
        if (campo != "CC") return FonteDataset::Valor(campo);
        report::ValorCampo v;
        v.texto = TVisaoBalanceteMURAVE::qryBalanceteCalcFields(GetDataset()).CC;
        v.nulo = v.texto.empty();
        return v;
    }
};

// Unlike the grid prints' labels, these carry a name and take their height from the font size.
Item& Rotulo(report::Banda& b, const std::string& nome, const std::string& texto, double topo, double esq, double larg,
             double tam = 8, bool negrito = false) {
    // The height is half the font size: 8 points give 4 units, 10 points give 5. The returned
    // reference lets the caller set the alignment in the same statement.
    Item& i = b.Adiciona(TipoItem::Rotulo, topo, esq, larg, tam * 0.5);
    i.nome = nome;
    i.texto = texto;
    i.fonte.tamanho = tam;
    i.fonte.negrito = negrito;
    return i;
}

// Fields sit 0.5 below the top and are 3.5 high, which fills a detail band of height 4 exactly.
// Numeric ones get two decimals and align right, so that they stand under their right-aligned
// titles.
Item& CampoDados(report::Banda& b, const std::string& nome, const std::string& campo, double esq, double larg,
                 bool numero = false) {
    Item& i = b.Adiciona(TipoItem::CampoDados, 0.5, esq, larg, 3.5);
    i.nome = nome;
    i.campo = campo;
    i.fonte.tamanho = 6;
    if (numero) {
        i.formato = "#,##0.00";
        i.alinhamento = report::Alinhamento::Direita;
    }
    return i;
}

// The detail's alternate shading across the page.
void Sombreado(report::Banda& det, double largura) {
    Item& s = det.Adiciona(TipoItem::Forma);
    s.nome = "ppShape1";
    s.largura = largura;
    // Equal to the height of the detail bands that use it, so the shading covers the whole row.
    s.altura = 4;
    s.alterna = true;
    s.preenchimento = 0xEFEFEF;
}

// The four balance columns (previous balance, debit, credit, current balance): their titles, right-aligned at
// `topo` in `tamanho` points, and their fields, each at its (left, width).
struct Coluna {
    double esquerda, largura;
};
// Titles, fields and positions are matched by index, so the two tables below and the caller's list
// must keep one order. A list of more than four columns does not compile, but a shorter one would
// leave the remaining positions at zero. Callers pass the header band after adding the detail
// band, so a band reference must stay valid while further bands are added.
void ColunasSaldos(report::Banda& cab, report::Banda& det, double topo, double tamanho, const Coluna (&c)[4]) {
    static const char* const titulos[][2] = {
        {"TIT_INICIAL", "Saldo Anterior"}, {"TIT_DEBITO", "Débito"}, {"TIT_CREDITO", "Crédito"}, {"TIT_FINAL", "Saldo Atual"}};
    static const char* const campos[][2] = {
        {"ppinicial", "SALDO_INICIAL"}, {"ppdebito", "DEBIT"}, {"ppcredito", "CREDI"}, {"ppfinal", "SALDO_FINAL"}};
    for (int i = 0; i < 4; ++i)
        Rotulo(cab, titulos[i][0], titulos[i][1], topo, c[i].esquerda, c[i].largura, tamanho, true).alinhamento =
            report::Alinhamento::Direita;
    for (int i = 0; i < 4; ++i) CampoDados(det, campos[i][0], campos[i][1], c[i].esquerda, c[i].largura, true);
}

// A signature region: a line and the name, role and CPF beneath it.
void RegiaoAssinatura(report::Banda& b, const std::string& nome, double esq, double topo) {
    // The three labels are named after the region, as in ppRegionESQ_NOME, and MostraAssinaturas
    // rebuilds the same names to fill them. Changing the pattern here means changing it there too.
    Item& r = b.Adiciona(TipoItem::Regiao);
    r.nome = nome;
    r.topo = topo;
    r.esquerda = esq;
    r.largura = 60;
    r.altura = 18;
    Item& l = r.Adiciona(TipoItem::Linha);
    l.topo = 4;
    l.largura = 60;
    l.altura = 0.2;
    for (const char* c : {"NOME", "CARGO", "CPF"}) {
        Item& t = r.Adiciona(TipoItem::Rotulo);
        t.nome = nome + "_" + c;
        // The second letter picks the position: NOME has O and goes to 5, CARGO has A and goes to
        // 9, CPF has P and goes to 13. With a height of 4 the labels stack without overlap and end
        // at 17, inside the region's 18.
        t.topo = c[1] == 'O' ? 5 : c[1] == 'A' ? 9 : 13;
        t.largura = 60;
        t.altura = 4;
        t.fonte.tamanho = 7;
        t.alinhamento = report::Alinhamento::Centro;
    }
}

// Formats one amount of the current row with two decimals.
std::string Valor2(const db::Dataset& ds, const char* campo) {
    // The cast only gives access to FindField; nothing in the dataset is changed here.
    db::Dataset& d = const_cast<db::Dataset&>(ds);
    db::Field* f = d.FindField(campo);
    // An absent field or a null prints as a formatted zero, not as a blank. The blank for a
    // dataset without rows is decided by the caller.
    if (!f || f->IsNull()) return os::FormatoNumero::Exibicao().Formatar(0.0, "#,##0.00");
    const double v = f->Type() == db::FieldType::Float ? f->AsFloat() : f->AsDecimal().ToDouble();
    return os::FormatoNumero::Exibicao().Formatar(v, "#,##0.00");
}

// The piece of a file name taken from the period's name: letters and digits only.
std::string PedacoArquivo(const std::string& texto, size_t n) {
    // The limit n counts characters written, not bytes read. ASCII characters other than letters
    // and digits become an underscore and count too, so "A-1" with n = 2 gives "A_".
    std::string r;
    for (size_t i = 0; i < texto.size() && r.size() < n; ++i) {
        // The unsigned value is needed for the comparison with 0x80 and because isalnum is
        // undefined for negative arguments.
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c >= 0x80) {
            // one accented letter of UTF-8 counts as one character, written without its accent
            size_t fim = i + 1;
            while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
            // The whole multi-byte sequence is converted at once, as a part of it would not be
            // valid UTF-8. "Março" with n = 4 gives "Marc": three plain letters, then the two
            // bytes of ç as one c. Whatever is not a letter or digit after the conversion is
            // dropped.
            const std::string plano = shell::RemoveAcentos(texto.substr(i, fim - i));
            for (char p : plano)
                if (std::isalnum(static_cast<unsigned char>(p)) && r.size() < n) r += p;
            // Stops on the last byte of the sequence, because the loop's own increment moves past
            // it.
            i = fim - 1;
        } else if (std::isalnum(c)) {
            r += static_cast<char>(c);
        } else {
            r += '_';
        }
    }
    return r;
}

}  // namespace

// Type 0 gives the annex name, 1 the resolution and 2 the annex number, which is an empty text for
// the rows before 2023. Another type gives an empty string.
std::string TextoAnexoBalancete(int ano, int tipo) {
    const TTextoAnexo* linha = &kTextosAnexo[0];
    // There is no early exit, so the last row that fits wins: for 2023 the rows from 0 to 2023 all
    // fit and TC-217 remains. A year after the last row keeps that row's texts.
    for (const TTextoAnexo& t : kTextosAnexo)
        if (ano >= t.desde) linha = &t;
    switch (tipo) {
    case 0: return linha->nome;
    case 1: return linha->resolucao;
    case 2: return linha->numero;
    default: return {};
    }
}

// Takes the first range that contains the year: 2011 lies in 2010 to 2012 and gets the caption of
// resolution 905/2009.
std::string ResolucaoBalancetePI(int ano) {
    for (const TResolucaoPI& r : kResolucoesPI)
        if (ano >= r.de && ano <= r.ate) return r.texto;
    return kResolucaoPIOutros;
}

// Walks the mask and the account side by side. With a mask of 9.9.99, "1234" becomes "1.2.34" and
// "12" becomes "1.2".
std::string ContaComMascara(const std::string& balco) {
    const std::string mascara = datamodules::kMascaraConta;
    // Only the part before the first semicolon is the format; without a semicolon the whole mask
    // is used, because find then returns npos.
    const std::string formato = mascara.substr(0, mascara.find(';'));
    std::string r;
    size_t i = 0;
    for (char m : formato) {
        // The exclamation mark is a control character of the mask and is not printed.
        if (m == '!') continue;
        if (m == '9') {
            // Each 9 takes one character of the account, whether or not it is a digit.
            if (i < balco.size()) r += balco[i++];
        } else if (i < balco.size()) {
            // A separator is written only while account characters remain, so a short account does
            // not end in a point.
            r += m;
        }
    }
    // An account longer than the mask loses nothing: under 9.9.99, "1234567" gives "1.2.34567".
    if (i < balco.size()) r += balco.substr(i);
    return r;
}

// The data sources of the three reports. The reports hold plain pointers to these members, so the
// object has to live as long as they may print.
struct TImpressaoBalanceteMURAVE::Fontes {
    explicit Fontes(TVisaoBalanceteMURAVE& v, TCredorBalanceteMURAVE& c, db::MemTable& bg)
        : balancete(v.qryBalancete), credor(c.cdsCredor), anexo35(bg) {}
    FonteBalancete balancete;
    report::FonteDataset credor;
    report::FonteDataset anexo35;
};

TImpressaoBalanceteMURAVE::TImpressaoBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete,
                                                     TVisaoBalanceteMURAVE& visao, TCredorBalanceteMURAVE& credor)
    : cdscliente(dm.Conexao, "cdscliente"),
      dm_(dm),
      bal_(balancete),
      visao_(visao),
      credor_(credor),
      fontes_(new Fontes(visao, credor, cdsBG)) {
    // The layouts are built after fontes_ exists, since each builder stores the address of one of
    // its members. The builders add bands without clearing earlier ones, so they run just once.
    MontaRelatorio();
    MontaAnexo7();
    MontaAnexo35();
}

// Fontes is a complete type only in this source, so the delete belongs here and not in the header.
TImpressaoBalanceteMURAVE::~TImpressaoBalanceteMURAVE() { delete fontes_; }

// One document serves all entities; its rows are told apart by ENTIDADE. The existence test, the
// load and the save all go through this name.
std::string TImpressaoBalanceteMURAVE::DocumentoAnexo35() { return datamodules::CaminhoBaseDados("D") + "BG_XML_35.XML"; }

// Item names are the contract with the printing code, which looks them up and skips those it does
// not find. Labels with empty text are filled for each printing. Widths are planned for a line of
// 197: the last balance column starts at 175 and is 22 wide.
void TImpressaoBalanceteMURAVE::MontaRelatorio() {
    report::Relatorio& r = RELATORIO;
    r.nome = "RELATORIO";
    r.unidade = report::Unidade::Milimetro;
    r.margemMm = 6.35;
    report::Banda& cab = r.AdicionaBanda(report::TipoBanda::Cabecalho, 34);
    Rotulo(cab, "CLIENTE", "", 0, 0, 197, 10, true);
    Rotulo(cab, "CLIENTE_CNPJ", "", 5, 0, 197, 7);
    Rotulo(cab, "Tit2", "", 10, 0, 197, 10, true).alinhamento = report::Alinhamento::Centro;
    Rotulo(cab, "PPUG", "", 15, 0, 197, 8).alinhamento = report::Alinhamento::Centro;
    Rotulo(cab, "PPMES", "", 19, 0, 197, 8).alinhamento = report::Alinhamento::Centro;
    Rotulo(cab, "ppAnaliticoPI", "DEMONSTRATIVO ANALÍTICO", 23, 0, 100, 7);
    Rotulo(cab, "ppresolucao", "", 23, 100, 97, 7).alinhamento = report::Alinhamento::Direita;
    {
        Item& l = cab.Adiciona(TipoItem::Linha);
        l.nome = "ppLinha";
        l.topo = 26.5;
        l.largura = 197;
        l.altura = 0.2;
        Item& pi = cab.Adiciona(TipoItem::Regiao);
        pi.nome = "ppRegionPI";
        // Hidden here and hidden again at each printing, as a stored layout may bring its own
        // setting.
        pi.visivel = false;
    }
    // One height for all column titles, including those ColunasSaldos adds further down.
    const double y = 28.5;
    Rotulo(cab, "TIT_CONTA", "Conta", y, 0, 22, 6, true);
    Rotulo(cab, "TIT_TITULO", "Título", y, 29.21, 62, 6, true);
    Rotulo(cab, "TIT_CC", "C.C.", y, 92, 10, 6, true);

    report::Banda& det = r.AdicionaBanda(report::TipoBanda::Detalhe, 4);
    Sombreado(det, 197);
    CampoDados(det, "ppbalco", "BALCO", 0, 28);
    // Starts at the position of rows whose TIPO is "A"; the hook in LigaEventos moves it for the
    // others.
    CampoDados(det, "pptit", "TITCO", 29.21, 62);
    CampoDados(det, "ppcc", "CC", 92, 10);
    ColunasSaldos(cab, det, y, 6, {{103, 23}, {127, 23}, {151, 23}, {175, 22}});
    {
        Item& sub = det.Adiciona(TipoItem::SubRelatorio);
        sub.nome = "PPSUBDETALHE";
        sub.esquerda = 31.75;
        sub.largura = 165;
        // Stays hidden until the user accepts the current-account detail; after that the row hook
        // decides for each account.
        sub.visivel = false;
        sub.subRelatorio = std::make_shared<report::Relatorio>();
        report::Relatorio& s = *sub.subRelatorio;
        s.nome = "PPSUBDETALHE";
        report::Banda& sd = s.AdicionaBanda(report::TipoBanda::Detalhe, 3.5);
        CampoDados(sd, "ppcorrente", "CORRENTE", 0, 71);
        // The offsets put the detail amounts under the main columns: 31.75 + 71.25 = 103, 31.75 +
        // 95.25 = 127, and likewise 151 and 175.
        CampoDados(sd, "ppsubinicial", "SALDO_INICIAL", 71.25, 23, true);
        CampoDados(sd, "ppsubdebito", "DEBIT", 95.25, 23, true);
        CampoDados(sd, "ppsubcredito", "CREDI", 119.25, 23, true);
        CampoDados(sd, "ppsubfinal", "SALDO_FINAL", 143.25, 22, true);
        // Italics set the detail lines apart from the account lines above them.
        for (Item& i : sd.itens) i.fonte.italico = true;
    }

    report::Banda& sum = r.AdicionaBanda(report::TipoBanda::Sumario, 32);
    {
        Item& t = sum.Adiciona(TipoItem::Regiao);
        t.nome = "PPREGIONTOTAL";
        t.largura = 197;
        t.altura = 6;
        // The order matters: the positions below are assigned by child index, so these four labels
        // must be the region's first children and stay in this sequence.
        for (const char* c : {"TOTAL_INICIAL", "TOTAL_DEBITO", "TOTAL_CREDITO", "TOTAL_FINAL"}) {
            Item& v = t.Adiciona(TipoItem::Rotulo);
            v.nome = c;
            v.topo = 1;
            v.largura = 23;
            v.altura = 4;
            v.fonte.tamanho = 6;
            v.fonte.negrito = true;
            v.alinhamento = report::Alinhamento::Direita;
        }
        // The left edges repeat those of the balance columns, so each total stands under its
        // amounts.
        t.filhos[0].esquerda = 103;
        t.filhos[1].esquerda = 127;
        t.filhos[2].esquerda = 151;
        t.filhos[3].esquerda = 175;
        // Added after the four amounts so that it does not shift their indexes. It has no name
        // because its text is fixed and nothing looks it up.
        Item& rot = t.Adiciona(TipoItem::Rotulo);
        rot.texto = "TOTAL";
        rot.topo = 1;
        rot.largura = 30;
        rot.altura = 4;
        rot.fonte.tamanho = 6;
        rot.fonte.negrito = true;
    }
    // The region names are the prefix "ppRegion" and a position code, the form MostraAssinaturas
    // expects with an empty suffix. The three are 60 wide and 66 apart, the last ending at 194.
    RegiaoAssinatura(sum, "ppRegionESQ", 2, 12);
    RegiaoAssinatura(sum, "ppRegionCEN", 68, 12);
    RegiaoAssinatura(sum, "ppRegionDIR", 134, 12);
    report::Banda& rod = r.AdicionaBanda(report::TipoBanda::Rodape, 5);
    Item& pag = rod.Adiciona(TipoItem::Variavel);
    pag.variavel = report::Variavel::DescricaoPaginas;
    pag.topo = 1;
    pag.esquerda = 150;
    pag.largura = 47;
    pag.altura = 4;
    pag.fonte.tamanho = 6;
    pag.alinhamento = report::Alinhamento::Direita;
    LigaEventos();
}

// The data and the per-row hooks (again after a stored layout replaced the report's own).
void TImpressaoBalanceteMURAVE::LigaEventos() {
    // A loaded layout may bring its own items and bands, so the source and the hook are attached
    // to whatever RELATORIO holds now. The assignments overwrite earlier ones, so repeated calls
    // do not add up.
    RELATORIO.dados = &fontes_->balancete;
    if (Item* sub = report::ProcuraItem(RELATORIO, "PPSUBDETALHE")) {
        // A layout can contain the item without a report inside; a minimal one showing just the
        // current account is then created, so there is something to bind the creditor rows to.
        if (!sub->subRelatorio) {
            sub->subRelatorio = std::make_shared<report::Relatorio>();
            report::Banda& sd = sub->subRelatorio->AdicionaBanda(report::TipoBanda::Detalhe, 3.5);
            CampoDados(sd, "ppcorrente", "CORRENTE", 0, 165);
        }
        sub->subRelatorio->dados = &fontes_->credor;
    }
    report::Banda* det = RELATORIO.BandaDe(report::TipoBanda::Detalhe);
    // A layout without a detail band has no rows to adjust.
    if (!det) return;
    // Runs before each row is printed and reads the dataset at the report's current position. It
    // captures this object, which must therefore exist for as long as the report can print.
    det->antesImprimir = [this](report::Banda& b) {
        db::Dataset& ds = visao_.qryBalancete;
        const bool analitica = ds.FieldByName("TIPO").AsString() == "A";
        for (Item& i : b.itens) {
            if (i.nome == "pptit") {
                i.fonte.tamanho = 6;
                i.fonte.negrito = analitica;
                // Rows whose TIPO is not "A" are shifted right by 2.54 and printed without bold.
                i.esquerda = analitica ? 29.21 : 31.75;
            } else if (i.nome == "ppcc") {
                // Set for every row, which overrides a stored layout that hides the column.
                i.visivel = true;
            } else if (i.nome == "PPSUBDETALHE") {
                if (credor_.FILTRAR_DETALHE) {
                    // FiltraCredor is given the row's account, UG and ISF, and its result decides
                    // whether the detail shows for this row. An account without detail thus leaves
                    // no empty sub-report.
                    i.visivel = credor_.FiltraCredor(ds.FieldByName("BALCO").AsString(), ds.FieldByName("UG").AsInteger(),
                                                     ds.FieldByName("ISF").AsString());
                } else {
                    i.visivel = false;
                }
            }
        }
    };
}

// Landscape layout on a line of 284 (the last column is 251 + 33), reading the same source as
// RELATORIO and so sharing its dataset and cursor. Its hook is set here and not in LigaEventos,
// because a stored layout is loaded into RELATORIO alone.
void TImpressaoBalanceteMURAVE::MontaAnexo7() {
    report::Relatorio& r = RELPEANX7;
    r.nome = "RELPEANX7";
    r.DefineOrientacao(report::Orientacao::Paisagem);
    report::Banda& cab = r.AdicionaBanda(report::TipoBanda::Cabecalho, 30);
    Rotulo(cab, "ppAnexoTC", "", 0, 0, 140, 9, true);
    Rotulo(cab, "ppLabel28", "", 0, 140, 144, 9, true).alinhamento = report::Alinhamento::Direita;
    Rotulo(cab, "ppResolucaoPE", "", 5, 0, 284, 7);
    Rotulo(cab, "NomeEntANX7", "", 10, 0, 284, 9, true);
    Rotulo(cab, "TIT_ANX7", "BALANCETE DE VERIFICAÇÃO", 15, 0, 284, 9, true).alinhamento = report::Alinhamento::Centro;
    const double y = 24;
    Rotulo(cab, "TIT_CONTA", "Conta", y, 0, 30, 7, true);
    Rotulo(cab, "TIT_TITULO", "Título", y, 31, 120, 7, true);
    report::Banda& det = r.AdicionaBanda(report::TipoBanda::Detalhe, 4);
    Sombreado(det, 284);
    CampoDados(det, "ppbalco", "BALCO", 0, 30);
    CampoDados(det, "pptit", "TITCO", 31, 120);
    ColunasSaldos(cab, det, y, 7, {{152, 32}, {185, 32}, {218, 32}, {251, 33}});
    det.antesImprimir = [this](report::Banda& b) {
        const bool analitica = visao_.qryBalancete.FieldByName("TIPO").AsString() == "A";
        for (Item& i : b.itens)
            if (i.nome == "pptit") {
                i.fonte.tamanho = 6;
                i.fonte.negrito = analitica;
                // The same indent idea as in the monthly report, with this layout's own positions:
                // 31 for TIPO "A" and 33.5 for the rest.
                i.esquerda = analitica ? 31 : 33.5;
            }
    };
    report::Banda& sum = r.AdicionaBanda(report::TipoBanda::Sumario, 24);
    // The suffix ANX7 comes after the position code, matching the suffix passed to
    // MostraAssinaturas.
    RegiaoAssinatura(sum, "ppRegionESQANX7", 10, 4);
    RegiaoAssinatura(sum, "ppRegionCENANX7", 112, 4);
    RegiaoAssinatura(sum, "ppRegionDIRANX7", 214, 4);
    r.dados = &fontes_->balancete;
}

// Prints the rows that GERA_ANEXO35 leaves in cdsBG, not the view's rows. It needs no row hook, as
// its lines share one style.
void TImpressaoBalanceteMURAVE::MontaAnexo35() {
    report::Relatorio& r = relANX35;
    r.nome = "relANX35";
    r.DefineOrientacao(report::Orientacao::Paisagem);
    report::Banda& cab = r.AdicionaBanda(report::TipoBanda::Cabecalho, 24);
    Rotulo(cab, "CLIENTE", "", 0, 0, 284, 10, true);
    Rotulo(cab, "CLIENTE_CNPJ", "", 5, 0, 284, 7);
    Rotulo(cab, "TIT_ANX35", "Anexo 35 - BG", 10, 0, 284, 10, true).alinhamento = report::Alinhamento::Centro;
    const double y = 18;
    Rotulo(cab, "TIT_CODIGO", "Código", y, 0, 25, 6, true);
    Rotulo(cab, "TIT_DESCRICAO", "Descrição", y, 26, 90, 6, true);
    const char* titulos[] = {"Saldo Ant. Devedor", "Saldo Ant. Credor", "Mov. Devedor", "Mov. Credor",
                             "Saldo Final Devedor", "Saldo Final Credor"};
    // The six columns start at 117 and are 28 apart with a width of 27, so the last runs from 257
    // to 284. Titles and fields are matched by index and must keep the same order.
    for (int k = 0; k < 6; ++k)
        Rotulo(cab, "TIT_V" + std::to_string(k), titulos[k], y, 117 + k * 28, 27, 6, true).alinhamento =
            report::Alinhamento::Direita;
    report::Banda& det = r.AdicionaBanda(report::TipoBanda::Detalhe, 4);
    CampoDados(det, "LINHA_CODIGO", "LINHA_CODIGO", 0, 25);
    CampoDados(det, "LINHA_DESCRICAO", "LINHA_DESCRICAO", 26, 90);
    const char* campos[] = {"LINHA_SALDO_ANTERIOR_DEVEDOR", "LINHA_SALDO_ANTERIOR_CREDOR", "LINHA_MOVIMENTO_DEVEDOR",
                            "LINHA_MOVIMENTO_CREDOR", "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR"};
    for (int k = 0; k < 6; ++k) CampoDados(det, campos[k], campos[k], 117 + k * 28, 27, true);
    r.dados = &fontes_->anexo35;
}

// Finds which of the three signatures the entity uses. It must run before MostraAssinaturas, which
// relies on the entity code stored here and on the dataset loaded here.
TFlagsAssinatura TImpressaoBalanceteMURAVE::Assinaturas(const std::string& EDITEMPRESA, bool PAINELEMPRESAVISIBLE) {
    // Code 0 stands for printing without an entity; it is used when the entity panel is hidden or
    // its field is blank.
    std::string codigo = "0";
    if (PAINELEMPRESAVISIBLE && !os::Aparar(EDITEMPRESA).empty()) {
        // Going through a number removes leading zeros, so "0007" and "7" both give "7". A text
        // that is not a number falls back to 0.
        const std::optional<long long> n = InteiroDe(shell::NumeroComZeros(EDITEMPRESA, 4));
        codigo = std::to_string(n.value_or(0));
    }
    // Kept so that MostraAssinaturas picks the same row.
    empresaAssinatura_ = codigo;
    // The editor opens only if the check fails and a callback is set; without a callback the
    // search continues with what is loaded.
    if (!dm_.VerificaAssinatura(codigo) && MostraDefineAssina) {
        MostraDefineAssina();
        // what the editor stored, read without asking again
        const std::string documento = datamodules::CaminhoBaseDados("D") + "ASSINATURA_RELATORIO.XML";
        dm_.CdsAssinatura.ClearFilter();
        // If the editor stored nothing, the dataset stays as the check left it.
        if (dm_.XML_DB_EXISTE(documento)) {
            dm_.LOAD_XML_DB(dm_.CdsAssinatura, documento);
            dm_.CdsAssinatura.Open();
        }
    }
    TFlagsAssinatura f;
    db::MemTable& c = dm_.CdsAssinatura;
    // Without signature data the default flags are returned and the printing goes on.
    if (!c.IsOpen()) return f;
    for (c.First(); !c.Eof(); c.Next()) {
        const std::optional<long long> n = InteiroDe(c.FieldByName("COD_EMPRESA").AsString());
        const db::Field* lo = c.FindField("CODLO");
        // Codes are compared as numbers, so a stored "0001" matches "1". Rows with an invalid code
        // are passed over, and so are those with a CODLO, which do not describe the entity as a
        // whole. The first matching row is used.
        if (!n || std::to_string(*n) != codigo || (lo && !lo->AsString().empty())) continue;
        // A null flag counts as false, so a signature shows only when it was switched on.
        auto flag = [&c](const char* campo) {
            db::Field& fl = c.FieldByName(campo);
            return !fl.IsNull() && fl.AsBoolean();
        };
        f.esquerda = flag("FAZ_ESQUERDA");
        f.centro = flag("FAZ_CENTRO");
        f.direita = flag("FAZ_DIREITA");
        break;
    }
    return f;
}

// The regions by the flags, with the entity's names, roles and CPFs.
void TImpressaoBalanceteMURAVE::MostraAssinaturas(report::Relatorio& r, const std::string& prefixo,
                                                  const std::string& sufixo) {
    // The codes used in item names, the endings of the column names and the flags are parallel
    // arrays; index 0 is the left signature in all three.
    const char* posicoes[] = {"ESQ", "CEN", "DIR"};
    const char* campos[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    const bool flags[] = {flags_.esquerda, flags_.centro, flags_.direita};
    db::MemTable& c = dm_.CdsAssinatura;
    bool achou = false;
    if (c.IsOpen())
        for (c.First(); !c.Eof(); c.Next()) {
            const std::optional<long long> n = InteiroDe(c.FieldByName("COD_EMPRESA").AsString());
            const db::Field* lo = c.FindField("CODLO");
            // The same test as in Assinaturas, so the texts come from the row that gave the flags.
            // The loop stops there because the cursor must remain on that row for the reads below.
            if (n && std::to_string(*n) == empresaAssinatura_ && (!lo || lo->AsString().empty())) {
                achou = true;
                break;
            }
        }
    for (int p = 0; p < 3; ++p) {
        // For annex 7 and the left position this gives "ppRegionESQANX7".
        const std::string nome = prefixo + posicoes[p] + sufixo;
        Item* regiao = report::ProcuraItem(r, nome);
        if (!regiao) continue;
        regiao->visivel = flags[p];
        for (const char* k : {"NOME", "CARGO", "CPF"})
            if (Item* t = report::ProcuraItem(r, nome + "_" + k))
                t->texto = achou ? c.FieldByName(std::string(k) + "_" + campos[p]).AsString() : std::string();
    }
}

// The caller sets the statement first; it may select the client or one entity, provided that the
// columns are called CLNT1, ENDERE and CGC. An empty result leaves both lines blank.
void TImpressaoBalanceteMURAVE::PreencheCabecalhoCliente(report::Relatorio& r) {
    if (!cdscliente.IsOpen()) cdscliente.Open();
    cdscliente.First();
    if (Item* i = report::ProcuraItem(r, "CLIENTE"))
        i->texto = cdscliente.Eof() ? std::string() : cdscliente.FieldByName("CLNT1").AsString();
    if (Item* i = report::ProcuraItem(r, "CLIENTE_CNPJ")) {
        const db::Field* cgc = cdscliente.FindField("CGC");
        const db::Field* end = cdscliente.FindField("ENDERE");
        i->texto = cdscliente.Eof() ? std::string()
                                    : (end ? end->AsString() : std::string()) + (cgc ? "  CNPJ: " + cgc->AsString() : "");
    }
}

// Tells whether the client's chart has any account with a current-account detail; the question
// about the detail is asked only then.
bool TImpressaoBalanceteMURAVE::EXISTE_CONTA_CORRENTE() {
    db::Query q(dm_.Conexao);
    // One row is enough for the answer. The parentheses around the alternatives keep the client
    // condition, appended with AND, in force for all of them and not just the last.
    q.SetSQL("SELECT FIRST 1 ESPECIFIC FROM CONPLA_TCE WHERE (UPPER(ESPECIFIC) LIKE '%DOMIC%' OR UPPER(ESPECIFIC) LIKE "
             "'%CREDOR%' OR UPPER(ESPECIFIC) LIKE '%PESSOA%' or ESPECIFIC LIKE '(3)%' or ESPECIFIC LIKE '(06)%' or "
             "ESPECIFIC LIKE '(6)%' or ESPECIFIC LIKE '(02)%') " + dm_.CADCLI->FiltraDB("CONPLA_TCE", "AND"));
    q.Open();
    return !q.Eof();
}

TSituacaoImpressao TImpressaoBalanceteMURAVE::IMPRIMIR_BALANCETE(
    const std::string& EDITEMPRESA, int RzMesITEMINDEX, const std::string& RZMESTEXT, int COMBOTIPOITEMINDEX,
    const std::string& COMBOTIPOTEXT, bool PAINELEMPRESAVISIBLE, const std::string& EDFILTRACONTATEXT,
    const std::string& LABELEMPRESACaption, bool PAINELGRUPOVISIBLE, const std::string& EDGRUPOTEXT) {
    // Cleared before any early return, so that after a refused or interrupted printing it does not
    // name the file of an earlier one.
    arquivoPI_.clear();
    const std::string empresaTexto = os::Aparar(EDITEMPRESA);
    // Stays empty when no entity was typed, which is a valid request; text that is not a number is
    // refused.
    std::optional<long long> empresa;
    if (!empresaTexto.empty()) {
        empresa = InteiroDe(empresaTexto);
        if (!empresa) {
            Informa("Código de entidade inválido: \"" + empresaTexto + "\". Informe o número da entidade.");
            return TSituacaoImpressao::Recusado;
        }
    }
    // 1. the stored default layout, the totals region and the signature flags
    {
        // Comes before any caption is written, since loading may replace the items that the later
        // steps look up and change. The hooks are attached again right after it.
        shell::relatorios::TdmRelatorios relatorios(shell::relatorios::ContextoAtual());
        relatorios.CarregarLayoutPadrao(nullptr, "TDMBALANCETEMURAVE", RELATORIO);
        LigaEventos();
    }
    // The totals are shown only when no account filter is typed; a filter of blanks counts as
    // none.
    if (Item* t = report::ProcuraItem(RELATORIO, "PPREGIONTOTAL")) t->visivel = os::Aparar(EDFILTRACONTATEXT).empty();
    flags_ = Assinaturas(EDITEMPRESA, PAINELEMPRESAVISIBLE);
    // 2. and 3. what is printed is what was viewed
    if (!visao_.qryBalancete.IsOpen()) {
        Informa(kMsgVisualizar);
        return TSituacaoImpressao::Interrompido;
    }
    // The comparison uses the trimmed text, not the number. It prevents the caption of the newly
    // chosen entity from being printed over rows loaded for another.
    if (PAINELEMPRESAVISIBLE && empresaTexto != visao_.UltimaUGVisualizada()) {
        shell::MostraMensagem(kMsgTrocaEntidade, ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return TSituacaoImpressao::Interrompido;
    }
    // 4. the current-account detail
    Item* sub = report::ProcuraItem(RELATORIO, "PPSUBDETALHE");
    // The Ignorar button is relabelled "Configurar", so that result means the user wants to set up
    // the detail, not to skip the question.
    if (EXISTE_CONTA_CORRENTE()) {
        ui::PedidoDialogo p;
        p.tipo = ui::TipoDialogo::Confirmacao;
        p.titulo = "Imprimir?";
        p.texto = "Deseja detalhar \"Conta corrente\" no balancete?";
        p.botoes = {ui::Botao::Sim, ui::Botao::Nao, ui::Botao::Ignorar};
        p.padrao = ui::Botao::Sim;
        p.legendas[static_cast<int>(ui::Botao::Sim)] = "&Sim";
        p.legendas[static_cast<int>(ui::Botao::Nao)] = "&Não";
        p.legendas[static_cast<int>(ui::Botao::Ignorar)] = "&Configurar";
        const ui::ResultadoModal r = ui::ApresentadorAtual().Mostrar(p);
        if (r == ui::ResultadoModal::Ignorar) {
            // Opens the configuration and ends without printing. The user starts the printing
            // again afterwards and is asked again.
            credor_.FILTRAR_DETALHE = true;
            if (MostraDetalha) MostraDetalha();
            return TSituacaoImpressao::Configurado;
        }
        // Only an explicit yes turns the detail on; any other remaining answer prints without it.
        const bool detalha = r == ui::ResultadoModal::Sim;
        if (sub) sub->visivel = detalha;
        // Set before the creditor load and read again by the row hook during printing.
        credor_.FILTRAR_DETALHE = detalha;
        const TSituacaoCredor s = credor_.CARREGA_SQL_CREDOR(EDITEMPRESA, RzMesITEMINDEX, COMBOTIPOITEMINDEX,
                                                             PAINELGRUPOVISIBLE, EDGRUPOTEXT, EDFILTRACONTATEXT);
        if (s == TSituacaoCredor::Recusado) return TSituacaoImpressao::Recusado;
        if (s == TSituacaoCredor::Interrompido) return TSituacaoImpressao::Interrompido;
    } else {
        // Resets the state an earlier printing may have left, so the hook hides the detail on
        // every row.
        credor_.FILTRAR_DETALHE = false;
        if (sub) sub->visivel = false;
    }
    const TRegistroCliente cli = LeRegistroCliente(dm_);
    const int Y = ExercicioDoCliente(cli);
    // 5. title and entity caption
    Item* tit2 = report::ProcuraItem(RELATORIO, "Tit2");
    if (tit2) tit2->texto = EhSIGA_BA(cli) ? "Demonstrativo de Contas do Razão - DCR" : COMBOTIPOTEXT;
    if (Item* ug = report::ProcuraItem(RELATORIO, "PPUG"))
        ug->texto = PAINELEMPRESAVISIBLE ? LABELEMPRESACaption + " (UG:" + EDITEMPRESA + ")" : std::string();
    // 6. the period caption
    if (Item* mes = report::ProcuraItem(RELATORIO, "PPMES")) {
        // Without an entity the caption is the chosen period as it stands; the queries below
        // depend on the entity's TIPO.
        if (!empresa) {
            mes->texto = RZMESTEXT;
        } else {
            const std::string dbTE = dm_.CADCLI->FiltraDB("", "AND");
            db::Query q(dm_.Conexao);
            q.SetSQL("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + dbTE);
            q.ParamByName("EMPRESA").SetInteger(*empresa);
            q.Open();
            // An unknown entity or a null TIPO becomes -1, which matches none of the cases below.
            const int tipo = q.Eof() || q.FieldAt(0).IsNull() ? -1 : q.FieldAt(0).AsInteger();
            if (tipo == 8 && RzMesITEMINDEX == 14) {
                db::Query f(dm_.Conexao);
                // Characters 4 and 5 of DATA are the month when the text has the form 30/06/2024:
                // "06" gives the first semester and "12" the second. Any other month, or an empty
                // table, keeps the chosen period's text.
                f.SetSQL("SELECT SUBSTRING(DATA FROM 4 FOR 2) AS MES FROM FINAL");
                f.Open();
                const std::string m = f.Eof() ? std::string() : os::Aparar(f.FieldAt(0).AsString());
                mes->texto = m == "06" ? "1º Semestre" : m == "12" ? "2º Semestre" : RZMESTEXT;
            } else if (RzMesITEMINDEX == 15) {
                db::Query f(dm_.Conexao);
                // The stored date is added to the period: in parentheses for TIPO 8, otherwise
                // after "até".
                f.SetSQL("SELECT DATA AS MES FROM FINAL");
                f.Open();
                if (!f.Eof())
                    mes->texto = tipo == 8 ? RZMESTEXT + "(" + f.FieldAt(0).AsString() + ")"
                                           : RZMESTEXT + " até " + f.FieldAt(0).AsString();
            } else {
                mes->texto = RZMESTEXT;
            }
        }
    }
    // 7. the PI court's header parts
    const bool PI = EhSAGRES_PI(cli);
    // Set both ways at each printing, because the layout object is reused and may have been loaded
    // with other values.
    for (const char* n : {"ppAnaliticoPI", "ppresolucao", "ppLinha"})
        if (Item* i = report::ProcuraItem(RELATORIO, n)) i->visivel = PI;
    if (PI) {
        if (Item* i = report::ProcuraItem(RELATORIO, "ppresolucao")) i->texto = ResolucaoBalancetePI(Y);
        if (tit2 && COMBOTIPOITEMINDEX == kTipoIsolado) tit2->texto = COMBOTIPOTEXT + " - " + LABELEMPRESACaption;
    }
    if (Item* i = report::ProcuraItem(RELATORIO, "ppRegionPI")) i->visivel = false;
    // 8. the signature regions
    if (!dm_.CdsAssinatura.IsOpen()) dm_.CdsAssinatura.Open();
    MostraAssinaturas(RELATORIO, "ppRegion", "");
    // 9. the client header
    cdscliente.Close();
    // The client's own data head the report unless the isolated type is printed for a given
    // entity. An entity whose MNOME is "T" also prints under the client's name.
    bool nomeDoCliente = COMBOTIPOITEMINDEX != kTipoIsolado || !empresa;
    if (!nomeDoCliente) {
        db::Query q(dm_.Conexao);
        q.SetSQL("SELECT MNOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA" + dm_.CADCLI->FiltraDB("", "AND"));
        q.ParamByName("EMPRESA").SetInteger(*empresa);
        q.Open();
        nomeDoCliente = !q.Eof() && q.FieldAt(0).AsString() == "T";
    }
    if (nomeDoCliente) {
        cdscliente.SetSQL("select * from cadcli" + dm_.CADCLI->FiltraDB("", "WHERE"));
    } else {
        // The aliases give the entity's columns the names used by cadcli, so one routine fills the
        // header from either statement.
        cdscliente.SetSQL("select nome as clnt1, endereco as endere, cgc, (select mexer from cadcli" +
                          dm_.CADCLI->FiltraDB("", "WHERE") + ") mexer from tabempresa where empresa = :EMPRESA" +
                          dm_.CADCLI->FiltraDB("", "AND"));
        // The entity is certain to hold a value here: without one, nomeDoCliente is already true.
        cdscliente.ParamByName("EMPRESA").SetInteger(*empresa);
    }
    cdscliente.Open();
    PreencheCabecalhoCliente(RELATORIO);
    // the totals
    for (const auto& [item, campo] : {std::pair{"TOTAL_INICIAL", "SALDO_INICIAL"}, std::pair{"TOTAL_DEBITO", "DEBIT"},
                                      std::pair{"TOTAL_CREDITO", "CREDI"}, std::pair{"TOTAL_FINAL", "SALDO_FINAL"}})
        if (Item* i = report::ProcuraItem(RELATORIO, item)) {
            // The totals are read from the first row of the view's balance dataset. Without a row
            // the label stays blank, while a null amount prints as zero through Valor2.
            visao_.cds_saldos.First();
            i->texto = visao_.cds_saldos.IsOpen() && !visao_.cds_saldos.Eof() ? Valor2(visao_.cds_saldos, campo)
                                                                                : std::string();
        }
    // 10. print
    shell::relatorios::ImprimeRelatorio(RELATORIO, "", "DEMONSTRATIVO ANALITICO (BALANCETE MENSAL)");
    // 11. the annex 35 rows of MS clients for the accumulated year
    if (os::Maiusculas(cli.EST) == "MS" && RZMESTEXT == "Acumulado do Ano") GERA_ANEXO35(EDITEMPRESA);
    // 12. the transparency portal
    char mes2[8];
    // The index is padded so that the period keys sort by number as text: index 3 with "Março"
    // gives "03-Março".
    std::snprintf(mes2, sizeof mes2, "%02d", RzMesITEMINDEX);
    const std::string periodo = std::string(mes2) + "-" + RZMESTEXT;
    if (COMBOTIPOITEMINDEX == kTipoIsolado)
        dm_.SALVA_WEB(EDITEMPRESA, "BAL_VERIFIC", "RELPRESTACAO", "MURAVE-BALANCETE CONTA CONTABIL ISOLADO", periodo,
                      &RELATORIO);
    else if (COMBOTIPOITEMINDEX == kTipoConjunto)
        dm_.SALVA_WEB("", "BAL_VERIFIC_CONJ", "RELPRESTACAO", "MURAVE-BALANCETE CONTA CONTABIL CONJUNTO", periodo,
                      &RELATORIO);
    else
        dm_.SALVA_WEB("", "BAL_VERIFIC_CONS", "RELPRESTACAO", "MURAVE-BALANCETE CONTA CONTABIL CONSOLIDADO", periodo,
                      &RELATORIO);
    // 13. the PI court's annex 16 file
    if (os::Maiusculas(cli.EST) == "PI") {
        // The folder name keeps the state as it is spelled in the client record, although the test
        // above ignores case.
        const std::filesystem::path pasta =
            std::filesystem::path(datamodules::CaminhoBaseDados("AP")) / "PORTAL" / PedacoArquivo(cli.EST, 2);
        // Existing folders are accepted; a real failure throws std::filesystem::filesystem_error
        // and ends the method after the report was printed.
        std::filesystem::create_directories(pasta);
        const std::string arquivo = (pasta / ("TCEPI_ANX16_" + PedacoArquivo(RZMESTEXT, 2) + ".PDF")).string();
        shell::relatorios::ExportaRelatorioArquivo(RELATORIO, "PDF", arquivo);
        // Recorded only once the export has returned, so a failed export leaves the path empty.
        arquivoPI_ = arquivo;
        dm_.SALVA_WEB_TCE("RELPRESTACAO", "ANX16", "TCE - Anexo 16 - Demonstrativo Analítico", RZMESTEXT, arquivo);
    }
    return TSituacaoImpressao::Impresso;
}

// Takes the same parameters as IMPRIMIR_BALANCETE; the unnamed ones play no part here, since the
// annex prints the rows already viewed.
TSituacaoImpressao TImpressaoBalanceteMURAVE::IMPRIMIR_BALANCETE_PE_ANX7(
    const std::string& EDITEMPRESA, int, const std::string&, int, const std::string&, bool PAINELEMPRESAVISIBLE,
    const std::string&, const std::string& LABELEMPRESACaption, bool, const std::string&) {
    const std::string empresaTexto = os::Aparar(EDITEMPRESA);
    if (!empresaTexto.empty() && !InteiroDe(empresaTexto)) {
        Informa("Código de entidade inválido: \"" + empresaTexto + "\". Informe o número da entidade.");
        return TSituacaoImpressao::Recusado;
    }
    flags_ = Assinaturas(EDITEMPRESA, PAINELEMPRESAVISIBLE);
    if (!visao_.qryBalancete.IsOpen()) {
        Informa(kMsgVisualizarAnexo7);
        return TSituacaoImpressao::Interrompido;
    }
    if (Item* i = report::ProcuraItem(RELPEANX7, "NomeEntANX7")) i->texto = LABELEMPRESACaption;
    MostraAssinaturas(RELPEANX7, "ppRegion", "ANX7");
    // before it prints: the annex texts of the fiscal year
    const TRegistroCliente cli = LeRegistroCliente(dm_);
    const int Y = ExercicioDoCliente(cli);
    if (Item* i = report::ProcuraItem(RELPEANX7, "ppAnexoTC")) i->texto = TextoAnexoBalancete(Y, 0);
    if (Item* i = report::ProcuraItem(RELPEANX7, "ppResolucaoPE")) i->texto = TextoAnexoBalancete(Y, 1);
    if (Item* i = report::ProcuraItem(RELPEANX7, "ppLabel28")) i->texto = TextoAnexoBalancete(Y, 2);
    db::Dataset& q = visao_.qryBalancete;
    // Clears the filter when the method ends, also when printing throws. The dataset belongs to
    // the view and is shared, so a filter left behind would hide its rows from later users.
    struct Filtro {
        db::Dataset& q;
        bool ativo;
        ~Filtro() {
            if (ativo) q.ClearFilter();
        }
    } filtro{q, !PAINELEMPRESAVISIBLE};
    // Without the entity panel only the rows of UG 0 are printed. The guard already exists at this
    // point, so it covers this call as well.
    if (!PAINELEMPRESAVISIBLE) q.SetFilter([](db::Dataset& d) { return d.FieldByName("UG").AsInteger() == 0; });
    shell::relatorios::ImprimeRelatorio(RELPEANX7, "", "");
    return TSituacaoImpressao::Impresso;
}

// Defines the annex's columns from nothing. The old filter and fields are removed first, so that a
// second call does not add the same columns again.
void TImpressaoBalanceteMURAVE::CriaCdsBG() {
    cdsBG.Close();
    cdsBG.ClearFilter();
    cdsBG.ClearFields();
    cdsBG.AddField("ENTIDADE", db::FieldType::Integer);
    cdsBG.AddField("ANEXO_NUMERO", db::FieldType::Integer);
    cdsBG.AddField("ANEXO_DESCRICAO", db::FieldType::String, 100);
    cdsBG.AddField("ANEXO_TIPO", db::FieldType::Integer);
    cdsBG.AddField("GRUPO_NUMERO", db::FieldType::Integer);
    cdsBG.AddField("GRUPO_DESCRICAO", db::FieldType::String, 100);
    cdsBG.AddField("LINHA_NUMERO", db::FieldType::Integer);
    cdsBG.AddField("LINHA_CODIGO", db::FieldType::String, 50);
    cdsBG.AddField("LINHA_DESCRICAO", db::FieldType::String, 100);
    for (const char* c : {"LINHA_SALDO_ANTERIOR_DEVEDOR", "LINHA_SALDO_ANTERIOR_CREDOR", "LINHA_MOVIMENTO_DEVEDOR",
                          "LINHA_MOVIMENTO_CREDOR", "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR"})
        cdsBG.AddField(c, db::FieldType::Decimal, 0, false, 18, 2);
    cdsBG.CreateDataSet();
}

// Replaces one entity's rows in the stored annex with those now in the view and leaves the other
// entities' rows alone. The view must be open and hold the period wanted.
void TImpressaoBalanceteMURAVE::GERA_ANEXO35(const std::string& entidade) {
    const std::string documento = DocumentoAnexo35();
    // On first use an empty document with the right columns is stored, so that the load below is
    // the same in both cases.
    if (!dm_.XML_DB_EXISTE(documento)) {
        CriaCdsBG();
        dm_.SAVE_XML_DB(cdsBG, documento);
    }
    dm_.LOAD_XML_DB(cdsBG, documento);
    cdsBG.Open();
    const std::string texto = os::Aparar(entidade);
    // A blank entity means 0, which selects the rows of UG 0 further down.
    long long E = 0;
    if (!texto.empty()) {
        const std::optional<long long> n = InteiroDe(texto);
        // The two printing methods test the number beforehand and show a message, so this
        // exception is for a direct caller.
        if (!n) throw std::invalid_argument("Código de entidade inválido: \"" + texto + "\"");
        E = *n;
    }
    // The filter confines the deletion to this entity, which makes a repeated run replace its rows
    // instead of doubling them.
    cdsBG.SetFilter([E](db::Dataset& d) { return d.FieldByName("ENTIDADE").AsInteger() == E; });
    // There is no Next in the loop: deleting a row brings the following one into its place.
    for (cdsBG.First(); !cdsBG.Eof();) cdsBG.Delete();
    cdsBG.ClearFilter();

    db::Query& q = visao_.qryBalancete;
    // The view's order is noted and put back at the end. Sorting by BALCO makes the line numbers
    // follow the account codes.
    const std::string indice = q.IndexFieldNames();
    q.SetIndexFieldNames("BALCO");
    const db::Decimal zero = db::Decimal::FromDouble(0.0, 2);
    // A null amount counts as zero. Float columns are converted to two decimals, while decimal
    // ones are taken as they are.
    auto valor = [&q, &zero](const char* c) {
        db::Field& f = q.FieldByName(c);
        if (f.IsNull()) return zero;
        return f.Type() == db::FieldType::Float ? db::Decimal::FromDouble(f.AsFloat(), 2) : f.AsDecimal();
    };
    // an amount as stored is zero (the test is made before any rounding)
    auto nulo = [&q](const char* c) {
        db::Field& f = q.FieldByName(c);
        if (f.IsNull()) return true;
        return f.Type() == db::FieldType::Float ? f.AsFloat() == 0.0 : f.AsDecimal().Sign() == 0;
    };
    int i = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("UG").AsInteger() != E) continue;
        // A row is left out only if all four amounts are zero; an account with equal debit and
        // credit still appears.
        if (nulo("SALDO_INICIAL") && nulo("DEBIT") && nulo("CREDI") && nulo("SALDO_FINAL")) continue;
        const db::Decimal inicial = valor("SALDO_INICIAL"), debit = valor("DEBIT"), credi = valor("CREDI"),
                          final_ = valor("SALDO_FINAL");
        // Counted after the skips, so LINHA_NUMERO runs from 1 without gaps.
        ++i;
        cdsBG.Append();
        cdsBG.FieldByName("ENTIDADE").SetInteger(E);
        cdsBG.FieldByName("ANEXO_NUMERO").SetInteger(35);
        cdsBG.FieldByName("ANEXO_DESCRICAO").SetString("Anexo 35 - BG");
        cdsBG.FieldByName("ANEXO_TIPO").SetInteger(3);
        cdsBG.FieldByName("GRUPO_NUMERO").SetInteger(1);
        cdsBG.FieldByName("GRUPO_DESCRICAO").SetString("Grupo 1");
        cdsBG.FieldByName("LINHA_NUMERO").SetInteger(i);
        cdsBG.FieldByName("LINHA_CODIGO").SetString(ContaComMascara(q.FieldByName("BALCO").AsString()));
        cdsBG.FieldByName("LINHA_DESCRICAO").SetString(shell::RemoveAcentos(q.FieldByName("TITCO").AsString()));
        // Splits a signed balance into two columns of which at least one is zero. A balance of
        // -150.25 gives 150.25 as credor and 0 as devedor; 80.00 gives 80.00 as devedor, and zero
        // goes there too.
        auto divide = [&](const db::Decimal& v, const char* devedor, const char* credor) {
            if (v < zero) {
                cdsBG.FieldByName(credor).SetDecimal((zero - v));
                cdsBG.FieldByName(devedor).SetDecimal(zero);
            } else {
                cdsBG.FieldByName(devedor).SetDecimal(v);
                cdsBG.FieldByName(credor).SetDecimal(zero);
            }
        };
        divide(inicial, "LINHA_SALDO_ANTERIOR_DEVEDOR", "LINHA_SALDO_ANTERIOR_CREDOR");
        // Debit and credit already have a column each, so they are copied with their sign and not
        // split.
        cdsBG.FieldByName("LINHA_MOVIMENTO_DEVEDOR").SetDecimal(debit);
        cdsBG.FieldByName("LINHA_MOVIMENTO_CREDOR").SetDecimal(credi);
        divide(final_, "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR");
        cdsBG.Post();
    }
    q.SetIndexFieldNames(indice);
    cdsBG.CommitUpdates();
    dm_.SAVE_XML_DB(cdsBG, documento);
}

// Works without a prior view: it loads the accumulated consolidated balance itself, rebuilds the
// annex from it and prints. Whatever the view held before is replaced.
TSituacaoImpressao TImpressaoBalanceteMURAVE::ImpANX35() {
    const std::string texto = os::Aparar(_Empresa);
    // Tested before the view is loaded, since GERA_ANEXO35 would throw on the same text.
    if (!texto.empty() && !InteiroDe(texto)) {
        Informa("Código de entidade inválido: \"" + texto + "\". Informe o número da entidade.");
        return TSituacaoImpressao::Recusado;
    }
    visao_.VISUALIZAR(_Empresa, kMesAcumulado, kTipoConsolidado, false, "", false, false);
    GERA_ANEXO35(_Empresa);
    // Restores the numbering order for printing, after the rows were loaded and appended.
    cdsBG.SetIndexFieldNames("LINHA_NUMERO");
    cdsBG.First();
    // Closed first because the statement changes; a monthly printing may have left it selecting a
    // single entity.
    cdscliente.Close();
    cdscliente.SetSQL("select * from cadcli" + dm_.CADCLI->FiltraDB("", "WHERE"));
    cdscliente.Open();
    PreencheCabecalhoCliente(relANX35);
    shell::relatorios::ImprimeRelatorio(relANX35, "", "Anexo 35");
    return TSituacaoImpressao::Impresso;
}

}  // namespace qvor::monthly::balancete
