/*
 * Produces the updated budget document as it stands on the last day of a reference month.
 * GerarArquivo first fixes the year, the month and the end date, which the later steps read from
 * the object's fields: budget queries bind the date itself, plan listings its dotted text. If no
 * decree was entered up to that date, the document carries only its descriptor and a negative
 * declaration. Otherwise the laws, the summary, the programs and the table of budget alterations
 * follow in that order. Captions with the computed totals are shown along the way as short
 * progress stages of their own.
 */
#include "planning/GeradorLOAAtualizada.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "DataModules/tdm/ConexaoPropria.h"
#include "planning/AlteracoesOrcamento.h"
#include "planning/ProgramasLOA.h"
#include "planning/xml/RaizesLOA.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::planning {

namespace M = bindings::MURAVE_LOA_ATUALIZADA_2026_A;

namespace {

// The plan's listings of the period: the plan as altered up to the end date.
constexpr const char* kPlanoAlterado = "A";

// The six sums of the alterations, with the updated budget's credit kinds.
std::string SomasCategorias() { return SomasAlteracoes(kCreditoPorTipo); }

// The columns of the six sums, in the document's order.
const char* const* const kColunasCategorias = kColunasAlteracao;

// One decree line of the alterations table, held in memory so that the number of decrees is known
// before writing. The positions of somas follow kColunasCategorias: 0 to 2 are the supplementary
// credits by annulment, excess and surplus, 3 to 5 the special credits in the same order.
struct TDecreto {
    std::string tipo, numero, finalidade;
    int ano = 0;
    db::Decimal somas[6];
};

}  // namespace

TGeradorLOAAtualizada::TGeradorLOAAtualizada(db::Connection& AConexao, int ADB, TEventosLOAAtu AEventos,
                                             TOpcoesGerador opcoes)
    : TGeradorPlanejamentoBase(TTipoGerador::LOAAtualizada, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {}

// Turns the reference month into the last day of that month: "04" with 2026 gives 30 April 2026.
// Text that is not wholly a month number throws std::invalid_argument, so no query runs with a
// made-up date.
db::TDateTime TGeradorLOAAtualizada::DataFim(int Exercicio, const std::string& MesReferencia) {
    const std::string t = AparaLOA(MesReferencia);
    int mes = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), mes);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end pointer is compared too: "04/2026" would otherwise pass as 4. An empty text, "abc" and
    // "13" are refused by the other tests.
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size() || mes < 1 || mes > 12)
        throw std::invalid_argument("Mês de referência inválido: \"" + MesReferencia + "\" (use 04, 08 ou 12).");
    return db::EncodeDate(Exercicio, mes, db::DaysInMonth(Exercicio, mes));
}

xml::TXMLNode TGeradorLOAAtualizada::CriaRaiz(xml::TXMLDocument& documento) {
    // the binding makes the document; the frame declares the planning namespaces on its root
    return M::NewLOAAtualizada(documento);
}

const TLinhasXML* TGeradorLOAAtualizada::GerarArquivo(int Exercicio, const std::string& MesReferencia,
                                                       int CodEntidade, const std::string& CodMunicipio) {
    // Both fields are set before Gera because the run's lambda, and the steps it calls, read them.
    FExercicio = Exercicio;
    FMesReferencia = MesReferencia;
    return Gera(Exercicio, [&] {
        // Must come before every step, since they all bind FDataFim or its text. A bad month
        // throws here, before the descriptor is filled.
        FDataFim = DataFim(FExercicio, FMesReferencia);
        FDataFimTexto = db::FormatDateDotted(FDataFim);
        M::TXMLLOAAtualizada_t FLOA(Raiz());
        // The extra callback adds the reference month to the descriptor, a field that the initial
        // budget's call does not pass.
        Descritor(FLOA.Descritor(), FExercicio, CodEntidade, CodMunicipio, [&](xml::TXMLNode& d) {
            M::TXMLDescritorPlanejamentoAtualizacao_t_gen(d).SetMesExercicio(FMesReferencia);
        });
        // The negative declaration stands in place of the content: the return skips all four
        // steps, so laws, summary, programs and table are absent from such a document.
        if (!TemDecreto()) {
            InicioEtapa("Declaracao Negativa", 1);
            FLOA.SetDeclaracaoNegativa("Nenhum dado a declarar");
            Progresso(1, "", kEstadoGerado);
            return;
        }
        Legislacao();
        Sumario();
        Programas();
        QuadroAnexo18();
    });
}

// FIRST 1 keeps the query to a single row, and the row count returned by Percorre is then 0 or 1;
// the callback has nothing to read. The date has no lower bound, so a decree of any earlier date
// in the partition counts as well.
bool TGeradorLOAAtualizada::TemDecreto() {
    auto q = NovaConsulta("SELECT FIRST 1 1 AS HA FROM CADDECRETO A WHERE A.DTLAN <= :DTFIM" + FiltraDB("A", "AND"));
    q->ParamByName("DTFIM").SetDate(FDataFim);
    return Percorre(*q, [](db::Query&) {}) > 0;
}

// Shows a line of text to the user by opening a stage of one unit and closing it at once. Nothing
// is written to the document.
void TGeradorLOAAtualizada::Legenda(const std::string& texto) {
    InicioEtapa(texto, 1);
    FimEtapa();
}

void TGeradorLOAAtualizada::Legislacao() {
    // the laws of the decrees of the period (the budget law apart), the budget law whatever its date, and the
    // decrees of the period
    auto q = NovaConsulta(
        "SELECT DISTINCT X.LEI, X.ANOLEI, X.TIPO FROM ("
        "SELECT A.LEI, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, '03' AS TIPO FROM AUTORCAM A "
        "JOIN CADDECRETO D ON D.FK_AUTORCAM = A.PK_AUTORCAM" + FiltraDB("D", "AND") +
        " WHERE D.DTLAN <= :DTFIM AND COALESCE(A.LEI_ORCAMENTO, 'N') <> 'S'" + FiltraDB("A", "AND") +
        " UNION SELECT A.LEI, EXTRACT(YEAR FROM A.DTLEI), '03' FROM AUTORCAM A WHERE A.LEI_ORCAMENTO = 'S'" +
        FiltraDB("A", "AND") +
        " UNION SELECT D.DECRETONUM, EXTRACT(YEAR FROM D.DTLAN), '06' FROM CADDECRETO D WHERE D.DTLAN <= :DTFIM" +
        FiltraDB("D", "AND") + ") X ORDER BY X.TIPO, X.LEI");
    // UNION drops repeated rows, so a law behind three decrees is listed once. COALESCE treats an
    // unset LEI_ORCAMENTO as 'N'; without it the comparison with a null would be unknown and the
    // law would vanish. Ordering by TIPO puts the laws ('03') before the decrees ('06').
    q->ParamByName("DTFIM").SetDate(FDataFim);
    auto conteudo = M::TXMLLOAAtualizada_t(Raiz()).LOAConteudoAtualizado();
    datamodules::FechaConsulta fecha{*q};
    q->Open();
    InicioEtapa("Legislação", q->RecordCount());
    for (q->First(); !q->Eof(); q->Next()) {
        auto item = conteudo.Legislacao().Add();
        item.SetTipo(TextoCampo(q->FieldByName("TIPO")));
        // The year comes from the law's own date or, for a decree, from its entry date: decree 15
        // entered on 10 March 2026 becomes "15/2026".
        item.SetNumero(TextoCampo(q->FieldByName("LEI")) + "/" + TextoCampo(q->FieldByName("ANOLEI")));
    }
    FimEtapa();
}

namespace {

// The appropriation rows of the budget in force at the end date, alias R.
std::string LinhasEmVigor(const TFiltraParticao& filtra) { return LinhasOrcamentoEmVigor(filtra); }

}  // namespace

void TGeradorLOAAtualizada::Sumario() {
    InicioEtapa("Sumário LOA", 3);
    FimEtapa();
    const auto filtra = [this](const char* alias) { return FiltraDB(alias, "AND"); };
    // The total is 0 rather than null when no appropriation is in force, and the aggregate still
    // returns its one row, so the summary is filled in that case too.
    auto q = NovaConsulta("SELECT COUNT(DISTINCT R.PROGRAMA) AS QTD, CAST(COALESCE(SUM(R.VALOR), 0) AS NUMERIC(14,2)) "
                          "AS TOTAL FROM " + LinhasEmVigor(filtra));
    q->ParamByName("DTFIM").SetDate(FDataFim);
    auto s = M::TXMLLOAAtualizada_t(Raiz()).LOAConteudoAtualizado().SumarioLOA();
    bool lido = false;
    Percorre(*q, [&](db::Query& l) {
        if (lido) return;
        lido = true;
        const int qtd = l.FieldByName("QTD").AsInteger();
        s.SetQuantidadeProgramas(qtd);
        Legenda("  Quantidade Programas: " + std::to_string(qtd));
        const std::string total = FormataValorXML(l.FieldByName("TOTAL").AsDecimal());
        // The same sum serves programs and actions, because both are counted over the same rows in
        // force.
        s.SetDespesaTotalProgramas(total);
        Legenda("  Despesa Total Programas: " + total);
        s.SetDespesaTotalAcoes(total);
        Legenda("  Despesa Total Ações: " + total);
    });
    FimEtapa();
}

void TGeradorLOAAtualizada::Programas() {
    const auto filtra = [this](const char* alias) { return FiltraDB(alias, "AND"); };
    // one row per budget program in force, its court codes from its first appropriation row
    auto qp = NovaConsulta(
        "SELECT X.PROGRAMA, X.TIPO, E.CODMURAVE AS ORGAO, O.CODMURAVE AS UO, U.CODMURAVE AS UE, X.TOTALPROG FROM ("
        "SELECT R.PROGRAMA, P.TIPO, R.FK_TABPROGRAMA, CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS TOTALPROG, "
        "(SELECT FIRST 1 A2.PK_DESDIS FROM DESDIS A2 WHERE A2.FK_TABPROGRAMA = R.FK_TABPROGRAMA "
        "AND A2.PROGRAMA IS NOT DISTINCT FROM R.PROGRAMA" + filtra("A2") + " ORDER BY A2.PK_DESDIS) AS PK_LINHA "
        "FROM " + LinhasEmVigor(filtra) +
        " JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = R.FK_TABPROGRAMA" + filtra("P") +
        " GROUP BY R.PROGRAMA, P.TIPO, R.FK_TABPROGRAMA) X "
        "LEFT JOIN DESDIS L ON L.PK_DESDIS = X.PK_LINHA " + JuncaoCodigosLOA(filtra, "L", "E", "U", "O") +
        " ORDER BY X.TIPO DESC NULLS LAST, X.PROGRAMA, X.FK_TABPROGRAMA");
    // TOTALPROG adds up every row in force of the program, while the court codes come from a
    // single DESDIS row, the one with the lowest key. A program with 300.00 in one unit and 200.00
    // in another is therefore written with 500.00 under the codes of its first row. The LEFT JOIN
    // on DESDIS keeps a program even if no such row is found.
    qp->ParamByName("DTFIM").SetDate(FDataFim);
    auto qi = NovaConsulta(SqlIndicadoresLOA(filtra));
    // Indicators and goals must be read with the same kind and date, so that both describe the
    // plan as altered up to the end date.
    qi->ParamByName("TIPO").SetString(kPlanoAlterado);
    qi->ParamByName("DATA").SetString(FDataFimTexto);
    // the budget's actions in force: by program, court codes (a missing one stays null), functional and action
    auto qa = NovaConsulta(
        "SELECT R.PROGRAMA, B.CODMURAVE AS ORGAO, C.CODMURAVE AS UO, D.CODMURAVE AS UE, R.FUNCAO, R.SUBFUNCAO, "
        "R.PROJATIV, CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS DOTAC FROM " + LinhasEmVigor(filtra) + " " +
        JuncaoCodigosLOA(filtra, "R", "B", "D", "C") + " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 2, 3, 4, 7, 5, 6");
    // The same end date as in the program query keeps the actions consistent with the program
    // totals: both sum the rows given by LinhasEmVigor.
    qa->ParamByName("DTFIM").SetDate(FDataFim);
    auto qm = NovaConsulta(SqlMetasAcoesLOA(filtra));
    qm->ParamByName("TIPO").SetString(kPlanoAlterado);
    qm->ParamByName("DATA").SetString(FDataFimTexto);

    TDadosProgramasLOA dados;
    // These loads must precede the writing loop, which takes each program's indicators, actions
    // and goals from dados.
    Percorre(*qi, [&](db::Query& l) { dados.AdicionaIndicador(l); });
    Percorre(*qa, [&](db::Query& l) { dados.AdicionaAcao(l); });
    Percorre(*qm, [&](db::Query& l) { dados.AdicionaMeta(l); });

    // every action in force; a blank court code of an action is -1 with its finding; a year outside the plan's
    // cycle has no goal column, which fails the run once an action finds its goal row
    TRegrasAcoesLOA regras;
    // The initial budget keeps the default and so leaves out actions without a positive
    // appropriation. Here an action of 500.00 that was annulled by 500.00 stays in the document
    // with 0.
    regras.somenteDotacaoPositiva = false;
    regras.avisaSemAcoes = true;
    regras.validaCodigosAcao = true;
    regras.metaForaDoCicloFalha = true;
    const int indiceAno = IndiceAnoPlano(FExercicio);
    auto conteudo = M::TXMLLOAAtualizada_t(Raiz()).LOAConteudoAtualizado();
    const auto erro = [&](const std::string& m) { Erro(m, kEstadoErroCritico); };

    // The programs are read into memory first, and the size of the list, not RecordCount, sizes
    // the stage.
    std::vector<TProgramaLOA> programas;
    Percorre(*qp, [&](db::Query& l) { programas.push_back(LeProgramaLOA(l)); });
    InicioEtapa("Programas LOA", static_cast<int>(programas.size()));
    int k = 0;
    for (const auto& p : programas) {
        ++k;
        EscreveProgramaDoConteudoLOA(conteudo, p, dados, indiceAno, regras, erro,
                                     [&] { Progresso(k, "", kEstadoGerado); });
    }
    FimEtapa();
}

// Writes the alterations table in four parts, each from its own query: the revenue forecast, the
// authorized percentage, one item per decree row and the general totals. The decree rows are
// fetched first because their number sizes the stage, though their items are written only after
// the forecast and the percentage.
void TGeradorLOAAtualizada::QuadroAnexo18() {
    const auto filtra = [this](const char* alias) { return FiltraDB(alias, "AND"); };
    // the decrees with an entry of the period (an annulment, excess or surplus of a credit other than "EX"),
    // one row per decree and year of its entries, with the sums of all the decree's entries whatever their date
    auto qd = NovaConsulta(DecretosAlteracao(filtra, kCreditoPorTipo));
    qd->ParamByName("DTFIM").SetDate(FDataFim);
    std::vector<TDecreto> decretos;
    Percorre(*qd, [&](db::Query& l) {
        TDecreto d;
        d.tipo = TextoCampo(l.FieldByName("TIPO"));
        d.numero = TextoCampo(l.FieldByName("NUMERO"));
        d.ano = l.FieldByName("ANONUMERO").AsInteger();
        d.finalidade = TextoCampo(l.FieldByName("FINALIDADE"));
        // Columns are matched by position, so this index, the setters below and kColunasCategorias
        // must keep one order.
        for (int i = 0; i < 6; ++i) d.somas[i] = l.FieldByName(kColunasCategorias[i]).AsDecimal();
        decretos.push_back(std::move(d));
    });
    InicioEtapa("Quadro Anexo 18", static_cast<int>(decretos.size()));
    FimEtapa();

    auto quadro = M::TXMLLOAAtualizada_t(Raiz()).LOAConteudoAtualizado().QuadroAnexo18();
    // the revenue forecast: the budget's revenue plus its alterations up to the end date
    auto qr = NovaConsulta(ReceitaPrevistaSql(filtra));
    qr->ParamByName("DTFIM").SetDate(FDataFim);
    // Keeps its initial value if the query returns no row, and is written in either case.
    db::Decimal receita;
    Percorre(*qr, [&](db::Query& l) { receita = l.FieldByName("RECEITA").AsDecimal(); });
    quadro.SetReceitaPrevista(FormataValorXML(receita));

    auto qc = NovaConsulta("SELECT A.PERCE FROM PARAMORC A WHERE 1 = 1" + filtra("A") + " ORDER BY A.PK_PARAMORC");
    std::string percentual;
    bool lido = false;
    // Only the first PARAMORC row counts: if its PERCE is null or blank, a later row does not fill
    // the gap. A stored 0 is not blank and is formatted like any other value.
    Percorre(*qc, [&](db::Query& l) {
        if (lido) return;
        lido = true;
        const auto& f = l.FieldByName("PERCE");
        if (!f.IsNull() && !AparaLOA(f.AsString()).empty()) percentual = FormataValorXML(f.AsDecimal());
    });
    if (percentual.empty())
        Erro("Percentual Autorizado para Suplementação não informa!!! Entre no módulo Orçamento > Menu Parâmetros > "
             "Orçamentário e efetue a correção.",
             kEstadoErroCritico);
    // Set even when empty; the finding above reports the gap and the table is still completed.
    quadro.SetPercentualAutorizadoSuplementacao(percentual);

    for (const auto& d : decretos) {
        auto item = quadro.DemonstrativoAltOrcam().Add();
        auto lei = item.Legislacao();
        lei.SetTipo(d.tipo);
        char ano[16];
        // The year is padded to four digits, so 2026 gives "2026" and 0 gives "0000". Sixteen
        // characters are enough for any 32-bit int.
        std::snprintf(ano, sizeof ano, "%04d", d.ano);
        lei.SetNumero(d.numero + "/" + ano);
        item.SetFinalidade(d.finalidade);
        item.SetSuplementacaoAnulacao(FormataValorXML(d.somas[0]));
        item.SetSuplementacaoExcesso(FormataValorXML(d.somas[1]));
        item.SetSuplementacaoSuperavit(FormataValorXML(d.somas[2]));
        item.SetEspecialAnulacao(FormataValorXML(d.somas[3]));
        item.SetEspecialExcesso(FormataValorXML(d.somas[4]));
        item.SetEspecialSuperavit(FormataValorXML(d.somas[5]));
    }

    // the totals of the partition's alterations up to the end date, of any decree or none
    auto qt = NovaConsulta("SELECT " + SomasCategorias() + " FROM DESALD Z JOIN DESDIS Y ON Y.PK_DESDIS = Z.FK_DESDIS" +
                           filtra("Y") + " WHERE Z.DTLAN <= :DTFIM" + filtra("Z"));
    // The totals are queried anew, not added up from the decree items, so the two need not agree.
    // The date test applies to each entry: with 100.00 entered on 20 April and 50.00 on 10 May, an
    // end date of 30 April counts only the 100.00.
    qt->ParamByName("DTFIM").SetDate(FDataFim);
    db::Decimal totais[6];
    Percorre(*qt, [&](db::Query& l) {
        for (int i = 0; i < 6; ++i) totais[i] = l.FieldByName(kColunasCategorias[i]).AsDecimal();
    });
    const auto& exibicao = os::FormatoNumero::Exibicao();
    // Captions use the display format with two decimals, whereas the document takes
    // FormataValorXML; the two texts are not interchangeable.
    const auto legenda = [&](const char* rotulo, const db::Decimal& v) {
        Legenda(std::string(rotulo) + exibicao.FormatarDecimal(v.ToString(), "0.00"));
    };
    // Each total is written and then shown, in the same 0 to 5 order as the decree items.
    quadro.SetTotalSuplementacaoAnulacao(FormataValorXML(totais[0]));
    legenda("  Total Suplementação Anulação: ", totais[0]);
    quadro.SetTotalSuplementacaoExcesso(FormataValorXML(totais[1]));
    legenda("  Total Suplementação Excesso: ", totais[1]);
    quadro.SetTotalSuplementacaoSuperavit(FormataValorXML(totais[2]));
    legenda("  Total Suplementação Superávit: ", totais[2]);
    quadro.SetTotalEspecialAnulacao(FormataValorXML(totais[3]));
    legenda("  Total Especial Anulação: ", totais[3]);
    quadro.SetTotalEspecialExcesso(FormataValorXML(totais[4]));
    legenda("  Total Especial Excesso: ", totais[4]);
    quadro.SetTotalEspecialSuperavit(FormataValorXML(totais[5]));
    legenda("  Total Especial Superávit: ", totais[5]);
    FimEtapa();
}

}  // namespace qvor::planning
