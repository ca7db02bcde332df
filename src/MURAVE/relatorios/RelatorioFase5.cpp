/*
 * Prints the accountability report from one flat result set, in which each row carries its entity,
 * agreement and document columns together. The heading data is read first, then the rows are
 * opened, the bands are laid out, and the row source is attached just before printing. Groups
 * break on key columns, so the ORDER BY of the query and the group keys must stay in step.
 * Callbacks run per band at print time and use null keys on the current row to hide what an outer
 * join left empty.
 */
#include "MURAVE/relatorios/RelatorioFase5.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "shell/relatorios/ItensRelatorio.h"
#include "shell/relatorios/UImprimeRelatorio.h"

namespace qvor::murave::relatorios {
namespace {

// A negative partition gives an empty string; Particao("F", 3) gives " AND F.DB = :DB". The text
// ends without a space, so the SQL that follows must begin with one, and a WHERE or ON condition
// must already stand before it.
std::string Particao(const char* alias, int particao) {
    return particao < 0 ? std::string() : std::string(" AND ") + alias + ".DB = :DB";
}

// Uses the same test as Particao, so DB is bound exactly when the SQL contains it. Changing one
// condition without the other would bind a missing parameter or leave one unbound.
void Liga(db::Query& q, int particao) {
    if (particao >= 0) q.ParamByName("DB").SetInteger(particao);
}

report::Item& Rotulo(report::Banda& b, const std::string& texto, double topo, double esquerda, double largura,
                     bool negrito = true) {
    return shell::relatorios::RotuloLinha(b, texto, topo, esquerda, largura, negrito);
}

// Places a data field 4 high, named after its column ("NOME" becomes "fldNOME"), and returns it so
// that the caller can adjust the font or other properties.
report::Item& Campo(report::Banda& b, const std::string& campo, double topo, double esquerda, double largura) {
    report::Item& i = b.Adiciona(report::TipoItem::CampoDados);
    i.nome = "fld" + campo;
    i.campo = campo;
    i.topo = topo;
    i.esquerda = esquerda;
    i.largura = largura;
    i.altura = 4;
    return i;
}

// With no row source attached the column counts as null, so bands that depend on it are hidden
// instead of dereferencing a null pointer.
bool Nulo(report::Relatorio& r, const char* campo) { return !r.dados || r.dados->Valor(campo).nulo; }

}  // namespace

std::unique_ptr<db::Query> AbreDadosRelatorioFase5(db::Connection& conexao, int particao) {
    auto q = std::make_unique<db::Query>(conexao, "qryRelatorio");
    // The partition tests on C and D sit in the ON clauses of the left joins. Moved to a WHERE
    // they would reject the null rows and drop entities without agreements and agreements without
    // documents. Sorting by E.PK_TS_ENTIDADES after the name keeps two entities of the same name
    // from mixing their rows, which would break the groups repeatedly.
    q->SetSQL(
        "SELECT E.PK_TS_ENTIDADES, F.INSMF, F.NOME, C.PK_CADCONV, C.CONVENIO, C.NUMCONV, C.EH_AJUSTE_MURAVE_F5, "
        "C.CODAJUSTE_MURAVE_F5, C.TIPO_AJUSTE_MURAVE_F5, C.DATA AS DATA_INICIO, "
        "COALESCE((SELECT MAX(A.DATAENCERRAMENTO) FROM CADCONVADITAMENTO A WHERE A.FK_CADCONV = C.PK_CADCONV), "
        "C.DTVENC) AS DATA_FIM, D.PK_ZMV_FASE5_LOTE_DOC, D.PROTOCOLO, D.TIPO, D.DTENVIO, D.STATUS, D.DTSTATUS, "
        "D.COD_AJUSTE "
        "FROM TS_ENTIDADES E "
        "INNER JOIN DESFOR F ON F.CODIF = E.CODIF" + Particao("F", particao) +
        " LEFT JOIN TS_ENTIDADE_CONV T ON T.FK_TS_ENTIDADES = E.PK_TS_ENTIDADES "
        "LEFT JOIN CADCONV C ON C.CONVENIO = T.CONVENIO" + Particao("C", particao) +
        " LEFT JOIN ZMV_FASE5_LOTE_DOC D ON D.COD_CADCONV = C.CONVENIO" + Particao("D", particao) +
        " ORDER BY F.NOME, E.PK_TS_ENTIDADES, C.CONVENIO, C.PK_CADCONV, D.DTENVIO, D.PK_ZMV_FASE5_LOTE_DOC");
    Liga(*q, particao);
    q->Open();
    return q;
}

// When either query finds no row, its fields simply stay empty; the layout then prints blank texts
// or leaves the logo out.
TCabecalhoRelatorioFase5 LeCabecalhoRelatorioFase5(db::Connection& conexao, int particao) {
    TCabecalhoRelatorioFase5 c;
    db::Query q(conexao);
    // The constant condition 1 = 1 gives the optional " AND ..." something to attach to when a
    // partition is given.
    q.SetSQL("SELECT FIRST 1 E.NOME, E.ENDERECO, E.CGC FROM TABEMPRESA E WHERE 1 = 1" + Particao("E", particao) +
             " ORDER BY E.EMPRESA");
    Liga(q, particao);
    q.Open();
    if (!q.IsEmpty()) {
        c.nome = q.FieldByName("NOME").AsString();
        c.endereco = q.FieldByName("ENDERECO").AsString();
        c.cnpj = q.FieldByName("CGC").AsString();
    }
    db::Query l(conexao);
    l.SetSQL("SELECT FIRST 1 L.LOGO FROM LOGO L WHERE L.LOGO IS NOT NULL" + Particao("L", particao) +
             " ORDER BY L.PK_LOGO");
    Liga(l, particao);
    l.Open();
    if (!l.IsEmpty()) c.logo = l.FieldByName("LOGO").AsBytes();
    return c;
}

void MontaRelatorioFase5(report::Relatorio& r, const TCabecalhoRelatorioFase5& cabecalho) {
    using report::TipoBanda;
    using report::TipoItem;
    r.nome = "rptFase5";
    // Usable width between the two margins: paper 210 wide with margins of 10 leaves 190. Items
    // written as "largura - x" stretch to the right edge, so the width must stay above 164, where
    // the last document column starts.
    const double largura = r.LarguraPapel() - 2 * r.margemMm;

    report::Banda& topo = r.AdicionaBanda(TipoBanda::Cabecalho, 30);
    // A logo is 20 wide, so the heading texts start at 24 and lose that much width; without a logo
    // they take the full line.
    const double texto = cabecalho.logo.empty() ? 0 : 24;
    if (!cabecalho.logo.empty()) {
        report::Item& logo = topo.Adiciona(TipoItem::Imagem);
        logo.nome = "imgLogo";
        logo.largura = logo.altura = 20;
        logo.imagem = cabecalho.logo;
    }
    Rotulo(topo, cabecalho.nome, 0, texto, largura - texto).fonte.tamanho = 11;
    Rotulo(topo, cabecalho.endereco, 6, texto, largura - texto, false);
    Rotulo(topo, "CNPJ: " + cabecalho.cnpj, 11, texto, largura - texto, false);
    report::Item& titulo = Rotulo(topo, "PRESTAÇÕES DE CONTAS DA MURAVE FASE 5", 21, 0, largura);
    titulo.nome = "lblTitulo";
    titulo.alinhamento = report::Alinhamento::Centro;
    titulo.fonte.tamanho = 12;
    titulo.altura = 5;
    report::Item& linha = topo.Adiciona(TipoItem::Linha);
    linha.topo = 28;
    linha.largura = largura;

    // A change of PK_TS_ENTIDADES between consecutive rows starts a new entity heading, which is
    // why the rows must arrive sorted by entity.
    report::Grupo& entidade = r.AdicionaGrupo("grpEntidade", "PK_TS_ENTIDADES");
    entidade.cabecalho.altura = 8;
    Rotulo(entidade.cabecalho, "Entidade", 2, 0, 16);
    Campo(entidade.cabecalho, "NOME", 2, 17, 110).fonte.negrito = true;
    Rotulo(entidade.cabecalho, "CNPJ", 2, 130, 10);
    Campo(entidade.cabecalho, "INSMF", 2, 141, largura - 141);

    report::Grupo& ajuste = r.AdicionaGrupo("grpConvenio", "PK_CADCONV");
    ajuste.cabecalho.altura = 10;
    report::Banda& a = ajuste.cabecalho;
    Rotulo(a, "Convênio", 0, 4, 16);
    Campo(a, "CONVENIO", 0, 21, 35);
    Rotulo(a, "Nº Convênio", 0, 58, 20);
    Campo(a, "NUMCONV", 0, 79, 30);
    Rotulo(a, "Código do Ajuste", 0, 111, 27);
    Campo(a, "CODAJUSTE_MURAVE_F5", 0, 139, largura - 139);
    Rotulo(a, "Tipo de Ajuste Murave", 5, 4, 35);
    Campo(a, "TIPO_AJUSTE_MURAVE_F5", 5, 40, 34);
    Rotulo(a, "Data Início", 5, 76, 18);
    Campo(a, "DATA_INICIO", 5, 95, 18);
    Rotulo(a, "Data Fim", 5, 115, 14);
    Campo(a, "DATA_FIM", 5, 130, 18);
    report::Item& marca = Rotulo(a, "[ ]", 5, 150, 6, false);
    marca.nome = "chkAjusteFase5";
    Rotulo(a, "É um Ajuste Murave Fase 5", 5, 156, largura - 156, false);
    // an entity without agreements prints no agreement heading; the box follows the agreement's flag
    a.antesImprimir = [&r](report::Banda& b) {
        b.visivel = !Nulo(r, "PK_CADCONV");
        const bool f5 = r.dados && r.dados->Valor("EH_AJUSTE_MURAVE_F5").texto == "S";
        // The box is found by its item name, so the name given to marca above and the one compared
        // here must change together. The text is set on both outcomes because the same item serves
        // every agreement.
        for (report::Item& i : b.itens)
            if (i.nome == "chkAjusteFase5") i.texto = f5 ? "[X]" : "[ ]";
    };

    // Shares the key of grpConvenio, so both break together, yet the column headings have a band
    // of their own that can be hidden while the agreement heading still prints.
    report::Grupo& documentos = r.AdicionaGrupo("grpDocumentos", "PK_CADCONV");
    documentos.cabecalho.altura = 5;
    // the documents' columns: the heading over the field
    struct Coluna {
        const char* titulo;
        const char* campo;
        double esquerda;
        double largura;
    };
    // One table feeds both the headings and the detail fields, which keeps them aligned. Each
    // column leaves a gap of 2: the first covers 8 to 42 and the next starts at 44.
    const Coluna colunas[] = {{"Data Envio", "DTENVIO", 8, 34},
                              {"Protocolo", "PROTOCOLO", 44, 40},
                              {"Código do Ajuste", "COD_AJUSTE", 86, 40},
                              {"Data Status", "DTSTATUS", 128, 34},
                              {"Status", "STATUS", 164, largura - 164}};
    // an agreement without documents prints neither
    const auto comDocumento = [&r](report::Banda& b) { b.visivel = !Nulo(r, "PK_ZMV_FASE5_LOTE_DOC"); };
    report::Banda& t = documentos.cabecalho;
    for (const Coluna& c : colunas) Rotulo(t, c.titulo, 0, c.esquerda, c.largura);
    t.antesImprimir = comDocumento;

    report::Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 4.5);
    for (const Coluna& c : colunas) Campo(d, c.campo, 0, c.esquerda, c.largura);
    d.antesImprimir = comDocumento;

    report::Banda& rodape = r.AdicionaBanda(TipoBanda::Rodape, 5);
    report::Item& pagina = rodape.Adiciona(TipoItem::Variavel);
    pagina.variavel = report::Variavel::DescricaoPaginas;
    pagina.largura = largura;
    pagina.altura = 4;
    pagina.alinhamento = report::Alinhamento::Direita;
}

void ImprimirRelatorioFase5(db::Connection& conexao, int particao, const std::string& arquivo) {
    const TCabecalhoRelatorioFase5 cabecalho = LeCabecalhoRelatorioFase5(conexao, particao);
    // Declaration order matters: fonte refers to the query and r points to fonte, so the reverse
    // order of destruction releases the report first and the query last.
    auto dados = AbreDadosRelatorioFase5(conexao, particao);
    report::FonteDataset fonte(*dados);
    report::Relatorio r;
    MontaRelatorioFase5(r, cabecalho);
    r.dados = &fonte;
    shell::relatorios::ImprimeRelatorio(r, arquivo, kTituloRelatorioFase5, 0, kLayoutRelatorioFase5);
}

}  // namespace qvor::murave::relatorios
