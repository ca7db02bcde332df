// The XML viewer's data reports, laid out in millimetres on A4: the three money layouts in landscape
// (the money columns at the same places in all three), the two text layouts in portrait.
#include "DataModules/tdm/RelatoriosXML.h"

#include "platform/db/MemTable.h"

#include "DataModules/tdm/BaseDados.h"

namespace qvor::datamodules {

using report::Alinhamento;
using report::Banda;
using report::Fonte;
using report::Item;
using report::Relatorio;
using report::TipoBanda;
using report::TipoItem;

namespace {

// Two sections split by the semicolon: a negative amount is shown in parentheses instead of with a
// minus sign.
constexpr const char* kMoeda = "#,0.00;(#,0.00)";
// The names of the footer labels that show the document's path, one per layout. DefineArquivo
// knows the labels only through this list, so the name given to RodapePagina for a new layout must
// be added here.
constexpr const char* kRotulosArquivo[] = {"PPXML1", "PPXML2", "PPXML3", "PPXML4", "PPXML5"};

Fonte F(double tamanho, bool negrito = false, bool italico = false) {
    Fonte f;
    f.tamanho = tamanho;
    f.negrito = negrito;
    f.italico = italico;
    return f;
}

// Takes left before top, while Adiciona takes top before left; the swap is made here alone, so the
// layouts below can give positions as x, y. The returned reference lets callers set the remaining
// properties.
Item& Coloca(Banda& b, TipoItem tipo, double esquerda, double topo, double largura, double altura, const Fonte& f,
             Alinhamento a = Alinhamento::Esquerda) {
    Item& i = b.Adiciona(tipo, topo, esquerda, largura, altura);
    i.fonte = f;
    i.alinhamento = a;
    return i;
}

// Labels are 4 mm high; a caller with a larger font raises altura on the returned item. Labels
// created with an empty text are placeholders, found later by their nome and filled by
// DefineTexto.
Item& Rotulo(Banda& b, const std::string& texto, double esquerda, double topo, double largura, const Fonte& f,
             Alinhamento a = Alinhamento::Esquerda) {
    Item& i = Coloca(b, TipoItem::Rotulo, esquerda, topo, largura, 4, f, a);
    i.texto = texto;
    return i;
}

// An item that shows a field, named after it.
Item& DoCampo(Item& i, const std::string& campo) {
    i.campo = campo;
    i.nome = campo;
    return i;
}

// The dataset field also becomes the item's name, so renaming a column in DefineCamposXML means
// changing the layouts that use it.
Item& Campo(Banda& b, const std::string& campo, double esquerda, double topo, double largura, const Fonte& f,
            Alinhamento a = Alinhamento::Esquerda) {
    return DoCampo(Coloca(b, TipoItem::CampoDados, esquerda, topo, largura, 4, f, a), campo);
}

// A long text that wraps at blanks and stretches its band.
Item& Texto(Banda& b, const std::string& campo, double esquerda, double topo, double largura, const Fonte& f) {
    Item& i = DoCampo(Coloca(b, TipoItem::Memo, esquerda, topo, largura, 3.5, f), campo);
    i.estica = true;
    i.quebraLinha = true;
    b.alturaDinamica = true;
    return i;
}

void Linha(Banda& b, double esquerda, double topo, double largura) {
    Coloca(b, TipoItem::Linha, esquerda, topo, largura, 0.2, F(8));
}

// Shading of every other record, beneath the band's items: put first on the band.
void Sombreamento(Banda& b, double largura) {
    // Takes the band's height at the time of the call, so the band must already have it. The shade
    // also stretches, to follow a record whose text wraps over several lines.
    Item& s = Coloca(b, TipoItem::Forma, 0, 0, largura, b.altura, F(8));
    s.nome = "SOMBRA";
    s.alterna = true;
    s.estica = true;
}

// The width between the two margins. Each layout calls Prepara first, so that the orientation is
// set before any position is computed from this width.
double LarguraUtil(const Relatorio& r) { return r.larguraPapelMm - 2 * r.margemMm; }

// The money block, 157 mm wide from its left edge: initial nature, initial balance, debit, credit,
// final balance, final nature; each amount column holds "(999.999.999.999,99)" in bold. The "(*)"
// marks of the totals sit in the gaps after debit and credit.
constexpr double kLarguraValores = 157;
// Offsets are measured from the left edge of the block. The columns with moeda false hold the
// natures: they are centred and get neither money format nor total.
struct ColunaValor {
    const char* campo;
    double deslocamento, largura;
    bool moeda;
};
// The amounts leave 5 mm gaps, for example from 43 + 33 = 76 to 81, where the marks of the totals
// fit. The last column ends at 152 + 5 = 157, which must stay equal to kLarguraValores.
constexpr ColunaValor kValores[] = {{"NATINICIAL", 0, 5, false}, {"SALDOINICIAL", 5, 33, true},
                                    {"DEBIT", 43, 33, true},     {"CREDI", 81, 33, true},
                                    {"SALDOATUAL", 119, 33, true}, {"NATFINAL", 152, 5, false}};
struct CabecalhoValor {
    const char* texto;
    double deslocamento, largura;
};
// Offsets and widths repeat those of the amount columns in kValores; change both together, or the
// headings no longer stand over their figures.
constexpr CabecalhoValor kCabecalhosValores[] = {
    {"SALDO INICIAL", 5, 33}, {"DÉBITO", 43, 33}, {"CRÉDITO", 81, 33}, {"SALDO FINAL", 119, 33}};
// Account codes have up to 20 characters.
constexpr double kLarguraConta = 34;

const Fonte kFonteCabecalhoColuna = F(7.5, true);
const Fonte kFonteDetalhe = F(7.5);

void CabecalhosValores(Banda& b, double x0, double topo) {
    for (const CabecalhoValor& c : kCabecalhosValores)
        Rotulo(b, c.texto, x0 + c.deslocamento, topo, c.largura, kFonteCabecalhoColuna, Alinhamento::Direita);
}

// x0 is the left edge of the block. Callers pass the usable width less kLarguraValores, so the
// block ends at the right margin.
void Valores(Banda& b, double x0, double topo) {
    for (const ColunaValor& c : kValores) {
        Item& i = Campo(b, c.campo, x0 + c.deslocamento, topo, c.largura, kFonteDetalhe,
                        c.moeda ? Alinhamento::Direita : Alinhamento::Centro);
        if (c.moeda) i.formato = kMoeda;
    }
}

// The group's totals of the four amounts under their columns; `marcas`: the "(*)" beside debit and credit.
void TotaisValores(Banda& b, double x0, double topo, bool marcas) {
    Linha(b, x0, topo, kLarguraValores);
    for (const ColunaValor& c : kValores) {
        if (!c.moeda) continue;
        // The sum stands 0.7 mm under the rule and is 4 mm high, so with topo at 0.5 it ends at
        // 5.2 mm. The footer must be at least that high, which the callers see to.
        Item& s = Coloca(b, TipoItem::Soma, x0 + c.deslocamento, topo + 0.7, c.largura, 4, F(7.5, true),
                         Alinhamento::Direita);
        s.campo = c.campo;
        s.nome = std::string("TOTAL_") + c.campo;
        s.formato = kMoeda;
        // The names are compared as std::string because == on two const char pointers would
        // compare addresses. The debit mark starts at 43 + 33 + 0.6 = 76.6 and is 4.4 wide, so it
        // ends at 81, exactly where the credit column begins.
        if (marcas && (std::string(c.campo) == "DEBIT" || std::string(c.campo) == "CREDI"))
            Rotulo(b, "(*)", x0 + c.deslocamento + c.largura + 0.6, topo + 0.7, 4.4, F(7.5, true)).nome =
                std::string("MARCA_") + c.campo;
    }
}

// Must run before anything is placed, since the positions depend on the orientation. The report
// keeps only the address of fonte, which therefore has to outlive it; nome is the key that Procura
// compares.
void Prepara(Relatorio& r, const char* nome, report::Orientacao o, report::IFonteDados& fonte) {
    r.nome = nome;
    r.DefineOrientacao(o);
    r.dados = &fonte;
    r.pdf.titulo = nome;
}

// Client, page count and title; `tipo`: the kind label beside the title.
void CabecalhoPagina(Relatorio& r, const std::string& titulo, bool tipo) {
    const double w = LarguraUtil(r);
    Banda& c = r.AdicionaBanda(TipoBanda::Cabecalho, 24);
    Item& cliente = Rotulo(c, "", 0, 0, w, F(10, true));
    // CLNT1, ENDERE and CGC stay empty until DefineCliente looks them up by these names.
    cliente.nome = "CLNT1";
    cliente.altura = 5.5;
    Rotulo(c, "", 0, 6, w - 45, F(8)).nome = "ENDERE";
    Rotulo(c, "CNPJ:", 0, 10.5, 10, F(8, true));
    Rotulo(c, "", 10, 10.5, 60, F(8)).nome = "CGC";
    Item& paginas = Coloca(c, TipoItem::Variavel, w - 40, 10.5, 40, 4, F(8), Alinhamento::Direita);
    paginas.variavel = report::Variavel::DescricaoPaginas;
    // Points to the title in either branch, so that name and height are set once below. With a
    // kind label, another item is added to the band while this pointer is held, so the band must
    // keep its items in place as it grows.
    Item* t;
    if (tipo) {
        // The title ends 1 mm before the middle of the page and the kind label starts 1 mm after
        // it, so the two read as one heading whatever their lengths.
        t = &Rotulo(c, titulo, 0, 15.5, w / 2 - 1, F(12, true), Alinhamento::Direita);
        Item& k = Rotulo(c, "", w / 2 + 1, 15.5, w / 2 - 1, F(12, true));
        k.nome = "PPTIPO";
        k.altura = 6;
    } else {
        t = &Rotulo(c, titulo, 0, 15.5, w, F(12, true), Alinhamento::Centro);
    }
    t->nome = "TITULO";
    t->altura = 6;
    Linha(c, 0, 22.5, w);
}

// Date and time, and the document's path.
void RodapePagina(Relatorio& r, const char* rotuloArquivo) {
    const double w = LarguraUtil(r);
    Banda& b = r.AdicionaBanda(TipoBanda::Rodape, 7);
    Linha(b, 0, 0.5, w);
    Item& agora = Coloca(b, TipoItem::Variavel, 0, 1.5, 28, 4, F(7));
    agora.variavel = report::Variavel::DataHora;
    // "XML" is what prints until DefineArquivo puts the path in its place.
    Rotulo(b, "XML", 30, 1.5, w - 30, F(7)).nome = rotuloArquivo;
}

// A group whose header shows its field in bold.
report::Grupo& GrupoTitulado(Relatorio& r, const std::string& campo, double larguraCampo) {
    // The field is both the one the group breaks on and the one its header shows. Callers that add
    // more to the header must raise its height themselves.
    report::Grupo& g = r.AdicionaGrupo("GRUPO_" + campo, campo);
    g.cabecalho.altura = 6.5;
    Campo(g.cabecalho, campo, 0, 1.5, larguraCampo, F(9, true)).altura = 4.5;
    return g;
}

// The group's footer ends with a rule across the page at `topoRegua`, below what it already holds.
void FechaGrupo(Relatorio& r, report::Grupo& g, double topoRegua) {
    // Call it after the totals are placed, with topoRegua below their end: for totals ending at
    // 5.2 the rule goes at 6.5 and the footer becomes 8 mm high. It replaces any height set
    // before.
    Linha(g.rodape, 0, topoRegua, LarguraUtil(r));
    g.rodape.altura = topoRegua + 1.5;
}

// The two current-account layouts: CORRENTE and CONTA beside the money block. `externo`: the outer
// group's field; the totals go on the footer of the outer group when `rotuloTotal` is given (with
// that label), otherwise on the footer of the CAMPOS group.
void ContasCorrentes(Relatorio& r, const char* nome, const char* rotuloArquivo, const std::string& externo,
                     const char* rotuloTotal, report::IFonteDados& fonte) {
    Prepara(r, nome, report::Orientacao::Paisagem, fonte);
    const double w = LarguraUtil(r);
    // The columns are laid from right to left and the text column takes what remains. With a
    // usable width of 277 mm, the money block starts at 120, the account at 84, and CORRENTE gets
    // 82 mm.
    const double x0 = w - kLarguraValores, xConta = x0 - kLarguraConta - 2, larguraCorrente = xConta - 2;
    CabecalhoPagina(r, "CONTAS CORRENTES", false);
    Banda& titulo = r.AdicionaBanda(TipoBanda::Titulo, 14);
    Rotulo(titulo,
           "Obs: Estão nesse XML somente contas que exigem detalhamento por conta corrente e somente contas "
           "correntes com lançamento no periodo. ",
           0, 1, w, F(7, true))
        .nome = "OBS";
    Rotulo(titulo,
           "(*)  Para confronto de valores com o balancete conta contabil deverão ser confrontados somente os "
           "movimentos de débito e crédito do periodo. Caso a conta corrente tenha saldo inicial ou final mas",
           0, 5.5, w, F(7))
        .nome = "OBS_1";
    Rotulo(titulo,
           "não teve movimento no periodo, não será incluida nesse relatório inviabilizando assim o confronto dos "
           "saldos com o balancete conta contabil.",
           0, 9, w, F(7))
        .nome = "OBS_2";

    // The group added first is the outer one and CAMPOS is nested in it. g1 is used again after g2
    // is added, so the report must keep its groups in place.
    report::Grupo& g1 = GrupoTitulado(r, externo, x0);
    report::Grupo& g2 = r.AdicionaGrupo("GRUPO_CAMPOS", "CAMPOS");
    g2.cabecalho.altura = 5.5;
    Texto(g2.cabecalho, "CAMPOS", 0, 1, larguraCorrente, kFonteCabecalhoColuna);
    Rotulo(g2.cabecalho, "Conta", xConta, 1, kLarguraConta, kFonteCabecalhoColuna);
    CabecalhosValores(g2.cabecalho, x0, 1);

    Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 4.5);
    Texto(d, "CORRENTE", 0, 0.5, larguraCorrente, kFonteDetalhe);
    Campo(d, "CONTA", xConta, 0.5, kLarguraConta, kFonteDetalhe);
    Valores(d, x0, 0.5);

    // Chooses the level of the totals: RELATORIO_CONTA passes a label and gets one total per
    // account, while RELATORIO_TAG passes null and gets one per CAMPOS group, its outer footer
    // holding just the closing rule.
    if (rotuloTotal) {
        TotaisValores(g1.rodape, x0, 0.5, true);
        Rotulo(g1.rodape, rotuloTotal, 0, 1.2, x0 - 2, F(7.5, true), Alinhamento::Direita).nome = "ROTULO_TOTAL";
        FechaGrupo(r, g1, 6.5);
    } else {
        // FechaGrupo is not called for this group, so its height is set by hand, with room for
        // totals that end at 5.2 mm.
        g2.rodape.altura = 6.5;
        TotaisValores(g2.rodape, x0, 0.5, true);
        FechaGrupo(r, g1, 1);
    }
    RodapePagina(r, rotuloArquivo);
}

// The record-text layouts: the text of each record on a full-width line, shaded every other line.
Banda& DetalheSombreado(Relatorio& r) {
    const double w = LarguraUtil(r);
    Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 4.5);
    Sombreamento(d, w);
    // Inset by 0.5 mm on each side, so that the text does not touch the edges of the shade.
    Texto(d, "CORRENTE", 0.5, 0.5, w - 1, kFonteDetalhe);
    return d;
}

// Records are grouped by TAG and, inside it, by CAMPOS, whose header uses the same 0.5 mm inset as
// the record text so that both line up. There are no amounts, hence no totals.
void Cadastros(Relatorio& r, report::IFonteDados& fonte) {
    Prepara(r, "CADASTROS", report::Orientacao::Retrato, fonte);
    const double w = LarguraUtil(r);
    CabecalhoPagina(r, "CADASTROS CONTÁBEIS", false);
    // The TAG group needs nothing beyond its title, so it is closed at once with a bare rule.
    FechaGrupo(r, GrupoTitulado(r, "TAG", w), 1);
    report::Grupo& campos = r.AdicionaGrupo("GRUPO_CAMPOS", "CAMPOS");
    campos.cabecalho.altura = 5;
    Texto(campos.cabecalho, "CAMPOS", 0.5, 0.5, w - 1, kFonteCabecalhoColuna);
    DetalheSombreado(r);
    RodapePagina(r, "PPXML3");
}

// The column headings sit in the outer CONTA header and are followed by the CAMPOS header, so they
// belong to the account and are not repeated for each CAMPOS group. Totals are per account and
// carry no marks.
void ContaContabil(Relatorio& r, report::IFonteDados& fonte) {
    Prepara(r, "CONTA_CONTABIL", report::Orientacao::Paisagem, fonte);
    const double w = LarguraUtil(r);
    const double x0 = w - kLarguraValores;
    CabecalhoPagina(r, "CONTAS CONTÁBEIS", false);
    report::Grupo& conta = GrupoTitulado(r, "CONTA", w);
    // Makes room for the headings, which start at 6.5 and are 4 mm high.
    conta.cabecalho.altura = 10.5;
    Rotulo(conta.cabecalho, "ENTIDADE", 0, 6.5, 18, kFonteCabecalhoColuna);
    Rotulo(conta.cabecalho, "Conta", 22, 6.5, kLarguraConta, kFonteCabecalhoColuna);
    CabecalhosValores(conta.cabecalho, x0, 6.5);
    TotaisValores(conta.rodape, x0, 0.5, false);
    FechaGrupo(r, conta, 6.5);
    report::Grupo& campos = r.AdicionaGrupo("GRUPO_CAMPOS", "CAMPOS");
    campos.cabecalho.altura = 4.5;
    Texto(campos.cabecalho, "CAMPOS", 0, 0.5, w, F(7.5, false, true));
    Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 4.5);
    Campo(d, "ENTIDADE", 0, 0.5, 18, kFonteDetalhe);
    Campo(d, "CONTA", 22, 0.5, kLarguraConta, kFonteDetalhe);
    Valores(d, x0, 0.5);
    RodapePagina(r, "PPXML4");
}

// CAMPOS has no group of its own here: it is printed in the TAG header, so a change of CAMPOS
// within one TAG starts no new heading. This is the one layout whose page header has the kind
// label.
void Planejamento(Relatorio& r, report::IFonteDados& fonte) {
    Prepara(r, "PLANEJAMENTO", report::Orientacao::Retrato, fonte);
    const double w = LarguraUtil(r);
    CabecalhoPagina(r, "PLANEJAMENTO", true);
    report::Grupo& tag = GrupoTitulado(r, "TAG", w);
    tag.cabecalho.altura = 10;
    // Starts at 6 mm, right where the TAG field ends (1.5 + 4.5), and its 3.5 mm fit in the 10 mm
    // header.
    Texto(tag.cabecalho, "CAMPOS", 0.5, 6, w - 1, kFonteCabecalhoColuna);
    FechaGrupo(r, tag, 1);
    DetalheSombreado(r);
    RodapePagina(r, "PPXML5");
}

// A name the report does not have is skipped silently. DefineArquivo relies on this, and a
// misspelt name therefore shows no error.
void DefineTexto(Relatorio& r, const std::string& item, const std::string& texto) {
    if (Item* i = report::ProcuraItem(r, item)) i->texto = texto;
}

}  // namespace

// fonte_ is constructed before the body runs because every layout stores its address. The reports
// are thus tied to this object and must not be used after it is destroyed.
TRelatoriosXML::TRelatoriosXML(db::Dataset& dados) : fonte_(dados) {
    ContasCorrentes(RELATORIO_TAG, "RELATORIO_TAG", "PPXML1", "TAG", nullptr, fonte_);
    ContasCorrentes(RELATORIO_CONTA, "RELATORIO_CONTA", "PPXML2", "CONTA", "TOTAL DO MOVIMENTO DO PERIODO", fonte_);
    Cadastros(CADASTROS, fonte_);
    ContaContabil(CONTA_CONTABIL, fonte_);
    Planejamento(PLANEJAMENTO, fonte_);
}

// The setters for client and path and the search by name all go through this list, so a new layout
// has to be added here to be reached. The pointers refer to members and are valid as long as the
// object is.
std::vector<Relatorio*> TRelatoriosXML::Relatorios() {
    return {&RELATORIO_TAG, &RELATORIO_CONTA, &CADASTROS, &CONTA_CONTABIL, &PLANEJAMENTO};
}

// Exact match on the name given in Prepara; callers must expect nullptr for any other name.
Relatorio* TRelatoriosXML::Procura(const std::string& nome) {
    for (Relatorio* r : Relatorios())
        if (r->nome == nome) return r;
    return nullptr;
}

void TRelatoriosXML::DefineCliente(const TCliente& cliente) {
    for (Relatorio* r : Relatorios()) {
        DefineTexto(*r, "CLNT1", cliente.CLNT1);
        DefineTexto(*r, "CGC", cliente.CGC);
        DefineTexto(*r, "ENDERE", cliente.ENDERE);
    }
}

// Each report has one of the five labels, so four of the five attempts find nothing. Trying them
// all spares a table that pairs reports with labels.
void TRelatoriosXML::DefineArquivo(const std::string& caminho) {
    for (Relatorio* r : Relatorios())
        for (const char* rotulo : kRotulosArquivo) DefineTexto(*r, rotulo, caminho);
}

void TRelatoriosXML::DefineTipo(const std::string& tipo) { DefineTexto(PLANEJAMENTO, "PPTIPO", tipo); }

// Drops the table's previous fields and creates those that the layouts bind by name. MES is not
// shown by any of the layouts above.
void DefineCamposXML(db::MemTable& tabela) {
    tabela.ClearFields();
    tabela.AddField("TAG", db::FieldType::String, 80);
    tabela.AddField("CAMPOS", db::FieldType::String, 200);
    tabela.AddField("MES", db::FieldType::Integer);
    tabela.AddField("CONTA", db::FieldType::String, 20);
    tabela.AddField("ENTIDADE", db::FieldType::Integer);
    tabela.AddField("CORRENTE", db::FieldType::String, 200);
    tabela.AddField("NATINICIAL", db::FieldType::String, 1);
    // Amounts are kept with four decimals although kMoeda shows two, so a printed total can differ
    // in the last digit from the sum of the printed lines.
    for (const char* m : {"SALDOINICIAL", "CREDI", "DEBIT", "SALDOATUAL"})
        tabela.AddField(m, db::FieldType::Decimal, 0, false, 18, 4);
    tabela.AddField("NATFINAL", db::FieldType::String, 1);
    tabela.CreateDataSet();
}

}  // namespace qvor::datamodules
