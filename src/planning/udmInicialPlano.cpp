// The planning data module's builders of the plan's programs, actions, action data and indicators. Each
// reads its rows with their values in one partition-bound statement (dates bound) and fills its memory table
// in memory, merging by its key.
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicial.h"
#include "planning/udmInicialApoio.h"

namespace qvor::planning {

using apoio::DefineCodigo;
using apoio::Texto;
using apoio::Valor;
using apoio::VinculaData;

namespace {

// The programs' flag column that must be "S": a closed list.
std::string CondicaoFlag(const std::string& coluna, const char* alias) {
    // CADASTRO selects programs regardless of flag and adds no condition. The match is exact, so
    // "ppa" throws. The name becomes a column in the SQL text, where no parameter can stand, so a
    // new flag column has to be added to this list.
    if (coluna == "CADASTRO") return {};
    if (coluna == "PPA" || coluna == "LDO") return std::string(" AND ") + alias + "." + coluna + " = 'S'";
    throw std::invalid_argument("Coluna de programa inválida: " + coluna);
}

// Callers run this before touching any table, so a wrong mode leaves their earlier rows in place.
// Their final else branches count on it: in RETORNA_ACAO, for instance, what is neither "I" nor
// "R" can only be "A".
void ModoValido(const std::string& modo, std::initializer_list<const char*> validos) {
    for (const char* v : validos)
        if (modo == v) return;
    throw std::invalid_argument("Modo inválido: " + modo);
}

// Index k stands for plan year k + 1 in this list and in kMetas. The texts serve both as plan
// columns in the SQL and as result names, so the two lists must stay parallel.
const char* const kAnos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
const char* const kMetas[] = {"META1", "META2", "META3", "META4"};

// The actions of the budget guidelines at the fiscal year's first day (bound as DREF1 and DREF2): the
// approved actions of the programs marked for the LDO that no law applying by then excluded, and every action
// included by a law applying by then.
std::string CondicaoAcoesLDOInicial() {
    // The outer parentheses keep the OR inside the partition condition it is appended to. The LDO
    // mark and the exclusion test bind only the approved actions; an included action needs just a
    // law applying by DREF1, and a law with no such date does not qualify. The enclosing statement
    // must supply the aliases A and P.
    return " AND ((A.TIPO_LANC = 'NV' AND P.LDO = 'S'" + CondicaoNaoExcluido(TabelaPlano::Acao, "A", "DREF2") +
           ") OR (A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LV WHERE LV.PK_PPA_CADASTRO = "
           "A.FK_PPA_CADASTRO AND LV.DB = A.DB AND LV.DTINIALT <= :DREF1)))";
}

// Overwrites the field on the summary's first row and adds nothing to its earlier value, so
// filling a table twice leaves the figures of the last run. The row must already be there, as
// nothing here appends one.
void SomaSumario(db::MemTable& sumario, const char* campo, const db::Decimal& valor) {
    sumario.First();
    sumario.Edit();
    sumario.FieldByName(campo).SetDecimal(valor);
    sumario.Post();
}

// A filled memory table back on its first row, its row count and its total into the summary.
void FechaTabela(db::MemTable& tabela, db::MemTable& sumario, const char* quantidade, const char* campoTotal,
                 const db::Decimal& total) {
    // Has to follow the last Post, since the count is taken from the table itself. An empty table
    // writes 0 and a zero total, which clears the figures of an earlier fill.
    tabela.First();
    SomaSumario(sumario, quantidade, db::Decimal::FromInt(tabela.RecordCount()));
    SomaSumario(sumario, campoTotal, total);
}

// The columns both program lists take alike from their row: the code, name, kind, objective and justification
// (255 characters each) and the court codes UG, UO and UE (a blank one stays null).
// The first `n` characters of a UTF-8 text (a character is never split).
std::string PrimeirosCaracteres(const std::string& s, size_t n) {
    // Counts only bytes that begin a character and stops at the start of character n + 1. For
    // "ação" with n = 2, characters begin at bytes 0, 1 and 3; the third one stops the loop at 3
    // and the result is the three bytes of "aç". A text of n characters or fewer comes back whole.
    size_t corte = 0;
    for (size_t caracteres = 0; corte < s.size(); ++corte) {
        // In UTF-8, a byte whose top two bits are 10 continues the character before it, so it
        // moves the cut along without being counted.
        if ((static_cast<unsigned char>(s[corte]) & 0xC0) == 0x80) continue;
        if (caracteres++ == n) break;
    }
    return s.substr(0, corte);
}

// Expects a row already in Append and leaves it unposted, so the caller can add its own columns. A
// null text column ends as an empty string, while a blank code stays null.
void DefineProgramaDaLinha(db::MemTable& t, db::Dataset& q) {
    t.FieldByName("PROGRAMA").SetString(Texto(q, "PROGRAMA"));
    t.FieldByName("NOMEPROGRAMA").SetString(Texto(q, "NOME"));
    t.FieldByName("OBJETIVO").SetString(PrimeirosCaracteres(Texto(q, "OBJETIVO"), 255));
    t.FieldByName("JUSTIFICATIVA").SetString(PrimeirosCaracteres(Texto(q, "JUSTIF"), 255));
    t.FieldByName("TIPOPROGRAMA").SetString(Texto(q, "TIPO"));
    // A code that is neither blank nor a whole number raises the conversion error and stops the
    // whole fill.
    DefineCodigo(t, "UG", Texto(q, "UG"));
    DefineCodigo(t, "UO", Texto(q, "UO"));
    DefineCodigo(t, "UE", Texto(q, "UE"));
}

// Posts the row with its amount in `campo`, the amount added to `soma`.
void PostaComTotal(db::MemTable& t, const char* campo, const db::Decimal& valor, db::Decimal& soma) {
    // Must be the last step of a row, because it posts. The sum is the caller's own variable,
    // later passed to FechaTabela, so table and summary add up the same amounts.
    t.FieldByName(campo).SetDecimal(valor);
    soma = soma + valor;
    t.Post();
}

// The functional key of an action data row: the court codes (ORGAO, UO, UE; a blank one stays null), the
// function, subfunction, program and action.
void DefineChaveAcao(db::MemTable& t, const std::string& ug, const std::string& uo, const std::string& ue,
                     const std::string& funcao, const std::string& subfuncao, const std::string& programa,
                     const std::string& projativ) {
    // The entity's code arrives as ug but is stored in ORGAO. As in DefineProgramaDaLinha, the row
    // must be in Append and is not posted here.
    DefineCodigo(t, "ORGAO", ug);
    DefineCodigo(t, "UO", uo);
    DefineCodigo(t, "UE", ue);
    t.FieldByName("FUNCAO").SetString(funcao);
    t.FieldByName("SUBFUNCAO").SetString(subfuncao);
    t.FieldByName("PROGRAMA").SetString(programa);
    t.FieldByName("PROJATIV").SetString(projativ);
}

// FROM the plan's actions (A) with their program (P, T), their action register row (J) and their court codes,
// and the WHERE with the actions' partition condition.
std::string DasAcoesDoPlano(const std::string& particao) {
    // An action without its plan program drops out through the inner join, while one without a
    // register row or court codes stays, with nulls. The text ends inside the WHERE, so callers
    // append conditions that begin with AND and may use the aliases A, P, T, J, E, U and O.
    return std::string(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA AND P.DB = A.DB "
                       "LEFT JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA AND T.DB = P.DB "
                       "LEFT JOIN TABPROJATIV J ON J.PK_TABPROJATIV = A.FK_TABPROJATIV AND J.DB = A.DB") +
           apoio::JuncaoCodigosAcao() + " WHERE 1 = 1" + particao;
}

}  // namespace

// Resolves year, month and given period into one period before the fill, and lists the programs by
// code alone, without grouping them by type.
void TdmInicial::RETORNA_PROGRAMA(const std::string& coluna, const std::string& modo, const std::string& ano,
                                  const std::string& mes, TPeriodoPlanejamento periodo) {
    PreenchePrograma(coluna, modo, PeriodoQuadrimestre(ano, mes, periodo), false);
}

// The empty period has no effect: mode "I" dates everything at the fiscal year's first day, and
// its statement has no period parameters. Rows come by type in descending order, then by program.
void TdmInicial::RETORNA_LDOINICIAL() { PreenchePrograma("LDO", "I", {}, true); }

// Builds one statement from the flag column and the mode, then fills CdsPrograma with one row per
// plan program found. RETORNA_PROGRAMA and RETORNA_LDOINICIAL both end here, so a change to the
// statement reaches both lists.
void TdmInicial::PreenchePrograma(const std::string& coluna, const std::string& modo, const TPeriodoPlanejamento& p,
                                  bool porTipo) {
    ModoValido(modo, {"I", "A", "R"});
    const std::string flag = CondicaoFlag(coluna, "P");
    // the date of the actions' amounts: the period end in mode "A" (and "R" when a period is given)
    const db::TDateTime referencia = modo == "I" || (modo == "R" && p.fim == 0) ? InicioExercicio() : p.fim;
    // Which programs are listed: "R" takes those marked for re-sending, whatever their dates; "A"
    // with CADASTRO takes those included between the period's two dates; the rest, "A" with PPA or
    // LDO among them, takes the programs in force at the reference date.
    std::string condicao;
    if (modo == "R") condicao = " AND T.REENVIO = 'S'";
    else if (modo == "A" && coluna == "CADASTRO") condicao = CondicaoIncluidoEntre("P", "DINI", "DFIM");
    else condicao = CondicaoEmVigor(TabelaPlano::Programa, "P", "DREF");

    std::string total;
    // For the LDO only the fiscal year's own column counts: "ANO2" totals the second plan year. A
    // name of another shape, such as the empty one, gives the constant "0", so programs are still
    // listed, with a zero total.
    if (coluna == "LDO") {
        const std::string c = CAMPO_LDO("CAMPO");
        total = (c.size() == 4 && c.rfind("ANO", 0) == 0) ? ValorNaData(TabelaPlano::Acao, "A", c, "DREF") : "0";
    } else {
        // Other columns add the four plan years; the separator is left out before the first term.
        for (const char* c : kAnos) total += (total.empty() ? "" : " + ") + ValorNaData(TabelaPlano::Acao, "A", c, "DREF");
    }
    auto q = NovaConsulta("cdsProg");
    // S adds up each program's actions and notes the lowest action key, through which the outer A
    // brings entity, unit and local. That outer alias must stay A because the court code joins are
    // written for it. Programs without an action in force are kept by the left joins, with null
    // codes and a total that is read as zero. The parts of LOCAL are coalesced because a single
    // null would make the whole concatenation null.
    q->SetSQL(
        "SELECT P.CODPROG, COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA, T.NOME, T.OBJETIVO, "
        "COALESCE(P.JUSTIF, T.JUSTIF) AS JUSTIF, T.TIPO, P.TIPO_LANC, T.REENVIO, T.TIPOREENVIO, S.TOTALPROG, "
        "E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE, A.EMPRESA, "
        "COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, '') AS LOCAL FROM PPA_PROGRAMA P "
        "LEFT JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA AND T.DB = P.DB "
        "LEFT JOIN (SELECT A.FK_PPA_PROGRAMA, SUM(" + total + ") AS TOTALPROG, MIN(A.PK_PPA_ACOES) AS PRIMEIRA "
        "FROM PPA_ACOES A WHERE 1 = 1" + dm_.FiltraDB("A", "AND") + CondicaoEmVigor(TabelaPlano::Acao, "A", "DREF") +
        " GROUP BY A.FK_PPA_PROGRAMA) S ON S.FK_PPA_PROGRAMA = P.PK_PPA_PROGRAMA "
        "LEFT JOIN PPA_ACOES A ON A.PK_PPA_ACOES = S.PRIMEIRA AND A.DB = P.DB" + apoio::JuncaoCodigosAcao() +
        " WHERE 1 = 1" + dm_.FiltraDB("P", "AND") + flag + condicao +
        (porTipo ? " ORDER BY T.TIPO DESC NULLS LAST, 2, P.PK_PPA_PROGRAMA" : " ORDER BY 2, P.PK_PPA_PROGRAMA"));
    // Each mode's statement holds only some of these names, and VinculaData skips the others. The
    // reference date also values the actions in modes that choose programs by inclusion date or
    // re-send mark.
    VinculaData(*q, {"DREF", "DREF1", "DREF2"}, referencia);
    VinculaData(*q, {"DINI"}, p.inicio);
    VinculaData(*q, {"DFIM"}, p.fim);
    q->Open();

    // The old rows are dropped only after the new statement has opened, so an error in the SQL
    // leaves the previous list standing.
    CdsPrograma.EmptyDataSet();
    db::Decimal soma;
    for (; !q->Eof(); q->Next()) {
        // The default is "I". With PPA or LDO in mode "A", an approved program ('NV') becomes "A"
        // and an included one keeps "I".
        std::string operacao = "I";
        if (modo == "R") operacao = Texto(*q, "TIPOREENVIO");
        else if (modo == "A" && coluna != "CADASTRO") operacao = Texto(*q, "TIPO_LANC") == "NV" ? "A" : "I";
        // Runs last so that the re-send mark prevails in mode "A": an approved program marked "S"
        // with TIPOREENVIO "I" goes out as "I", not "A".
        if (modo == "A" && Texto(*q, "REENVIO") == "S") operacao = Texto(*q, "TIPOREENVIO");
        CdsPrograma.Append();
        if (!q->FieldByName("CODPROG").IsNull()) CdsPrograma.FieldByName("CODPROG").SetInteger(q->FieldByName("CODPROG").AsInt64());
        DefineProgramaDaLinha(CdsPrograma, *q);
        CdsPrograma.FieldByName("OPERACAO").SetString(operacao);
        DefineCodigo(CdsPrograma, "EMPRESA", Texto(*q, "EMPRESA"));
        // LOCAL stays null for a program without an action or whose first action has no entity.
        // Otherwise it keeps at most the first six bytes, and a shorter text is taken whole.
        if (!q->FieldByName("EMPRESA").IsNull()) CdsPrograma.FieldByName("LOCAL").SetString(Texto(*q, "LOCAL").substr(0, 6));
        PostaComTotal(CdsPrograma, "TOTALPROG", Valor(*q, "TOTALPROG"), soma);
    }
    FechaTabela(CdsPrograma, Sumario, "QTDPROGRAMAS", "TOTALPROGRAMA", soma);
}

// Fills the same CdsPrograma and the same two summary fields as PreenchePrograma, but from the
// budget lines, so whichever runs last determines the content. CODPROG, OPERACAO, EMPRESA and
// LOCAL are not set here and stay null.
void TdmInicial::RETORNA_PROGRAMALOAINICIAL() {
    auto q = NovaConsulta("cdsProg");
    q->SetSQL("SELECT X.PROGRAMA, X.TIPO, X.NOME, X.OBJETIVO, X.TOTALPROG, (SELECT FIRST 1 PP.JUSTIF FROM PPA_PROGRAMA PP "
              "WHERE PP.FK_TABPROGRAMA = X.FK_TABPROGRAMA AND PP.DB = X.DB ORDER BY PP.PK_PPA_PROGRAMA) AS JUSTIF, "
              "E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE FROM (SELECT D.PROGRAMA, T.TIPO, T.NOME, "
              "T.OBJETIVO, D.FK_TABPROGRAMA, D.DB, SUM(D.DOTAC) AS TOTALPROG, MIN(D.PK_DESORC) AS PRIMEIRA FROM DESORC D "
              "INNER JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = D.FK_TABPROGRAMA AND T.DB = D.DB WHERE 1 = 1" +
              dm_.FiltraDB("D", "AND") +
              " GROUP BY D.PROGRAMA, T.TIPO, T.NOME, T.OBJETIVO, D.FK_TABPROGRAMA, D.DB) X "
              "LEFT JOIN DESORC A ON A.PK_DESORC = X.PRIMEIRA AND A.DB = X.DB" + apoio::JuncaoCodigosAcao() +
              " ORDER BY X.TIPO DESC NULLS LAST, X.PROGRAMA, X.FK_TABPROGRAMA");
    q->Open();
    CdsPrograma.EmptyDataSet();
    db::Decimal soma;
    for (; !q->Eof(); q->Next()) {
        CdsPrograma.Append();
        DefineProgramaDaLinha(CdsPrograma, *q);
        // The entity's code goes into ORGAO as well as the UG field that DefineProgramaDaLinha has
        // just set.
        DefineCodigo(CdsPrograma, "ORGAO", Texto(*q, "UG"));
        PostaComTotal(CdsPrograma, "TOTALPROG", Valor(*q, "TOTALPROG"), soma);
    }
    FechaTabela(CdsPrograma, Sumario, "QTDPROGRAMAS", "TOTALPROGRAMA", soma);
}

// Only chooses the condition and the way OPERACAO is filled; AcoesDoPlano writes the statement and
// PreencheAcoes runs it. An invalid mode or flag column throws before CdsAcao is touched.
void TdmInicial::RETORNA_ACAO(const std::string& coluna, const std::string& modo, const std::string& ano,
                              const std::string& mes, TPeriodoPlanejamento periodo) {
    ModoValido(modo, {"I", "A", "R"});
    const std::string flag = CondicaoFlag(coluna, "P");
    const TPeriodoPlanejamento p = PeriodoQuadrimestre(ano, mes, periodo);
    // In mode "I" the period plays no part, since PreencheAcoes binds the in-force dates to the
    // fiscal year's first day. In mode "A" the search for an earlier action covers the whole
    // partition and ignores the program flag: code 2010 included in the period is left out when
    // another program already has it approved.
    std::string condicao;
    if (modo == "I") {
        condicao = CondicaoEmVigor(TabelaPlano::Acao, "A", "DREF");
    } else if (modo == "R") {
        condicao = " AND T.REENVIO = 'S' AND A.TIPO_LANC IN ('NV', 'IN')";
    } else {
        // first included within the period: no action of the same code approved or included before it
        condicao = CondicaoIncluidoEntre("A", "DINI", "DFIM") +
                   " AND NOT EXISTS (SELECT 1 FROM PPA_ACOES B INNER JOIN TABPROJATIV TB ON TB.PK_TABPROJATIV = "
                   "B.FK_TABPROJATIV AND TB.DB = B.DB WHERE B.DB = A.DB AND TB.PROJATIV = T.PROJATIV AND "
                   "(B.TIPO_LANC = 'NV' OR (B.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LB WHERE "
                   "LB.PK_PPA_CADASTRO = B.FK_PPA_CADASTRO AND LB.DB = B.DB AND LB.DTINIALT < :DINI))))";
    }
    // Mode "A" marks each row "I", mode "R" takes the operation from the register row, and mode
    // "I" leaves OPERACAO null.
    PreencheAcoes(AcoesDoPlano(flag + condicao), p, modo == "A" ? "I" : "", modo == "R");
    // Mode "A" leaves QTDACAO as the earlier fill wrote it, so the summary's figure then does not
    // describe the rows now in CdsAcao.
    if (modo != "A") SomaSumario(Sumario, "QTDACAO", db::Decimal::FromInt(CdsAcao.RecordCount()));
}

void TdmInicial::RETORNA_ACOESLDOINICIAL() {
    // Passes an empty period because the condition uses only DREF1 and DREF2, which PreencheAcoes
    // binds itself.
    PreencheAcoes(AcoesDoPlano(CondicaoAcoesLDOInicial()), {}, "", false);
    SomaSumario(Sumario, "QTDACAO", db::Decimal::FromInt(CdsAcao.RecordCount()));
}

// The condition may refer to A, P and T, and must begin with AND. DISTINCT is needed because
// actions of several programs can share one register row. The inner join to the register leaves
// out plan actions with no row there, whereas DasAcoesDoPlano keeps them.
std::string TdmInicial::AcoesDoPlano(const std::string& condicao) const {
    return "SELECT DISTINCT T.PROJATIV, T.NOME, T.TIPO, T.PRODUTO, T.UNIDADE, T.TIPOREENVIO FROM PPA_ACOES A "
           "INNER JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA AND P.DB = A.DB "
           "INNER JOIN TABPROJATIV T ON T.PK_TABPROJATIV = A.FK_TABPROJATIV AND T.DB = A.DB "
           "WHERE 1 = 1" + dm_.FiltraDB("A", "AND") + condicao + " ORDER BY T.PROJATIV";
}

// Takes the actions from the budget lines, through TABACAO to the register. The column names must
// match those of AcoesDoPlano, as PreencheAcoes reads both results by name.
void TdmInicial::RETORNA_ACOESLOA() {
    PreencheAcoes("SELECT DISTINCT T.PROJATIV, T.NOME, T.TIPO, T.PRODUTO, T.UNIDADE, T.TIPOREENVIO FROM DESORC D "
                  "INNER JOIN TABACAO C ON C.PK_TABACAO = D.FK_TABACAO AND C.DB = D.DB "
                  "INNER JOIN TABPROJATIV T ON T.PK_TABPROJATIV = C.FK_TABPROJATIV AND T.DB = C.DB WHERE 1 = 1" +
                      dm_.FiltraDB("D", "AND") + " ORDER BY T.PROJATIV",
                  {}, "", false);
    SomaSumario(Sumario, "QTDACAO", db::Decimal::FromInt(CdsAcao.RecordCount()));
}

// Common fill of CdsAcao for the plan and the budget lists. Writing the count to the summary is
// left to the callers, since one mode of RETORNA_ACAO does without it.
void TdmInicial::PreencheAcoes(const std::string& sql, const TPeriodoPlanejamento& p, const std::string& operacao,
                               bool operacaoReenvio) {
    auto q = NovaConsulta("cdsProg");
    q->SetSQL(sql);
    // Of the reference dates only the numbered names are bound; a statement passed in that used a
    // bare DREF would reach Open without a value for it.
    VinculaData(*q, {"DREF1", "DREF2"}, InicioExercicio());
    VinculaData(*q, {"DINI"}, p.inicio);
    VinculaData(*q, {"DFIM"}, p.fim);
    q->Open();
    CdsAcao.EmptyDataSet();
    std::set<std::string> vistos;
    for (; !q->Eof(); q->Next()) {
        const std::string projativ = Texto(*q, "PROJATIV");
        // DISTINCT still lets one code through twice when its register rows differ, in name for
        // example. The first row read wins, and rows with a null code collapse into a single one
        // with an empty text.
        if (!vistos.insert(projativ).second) continue;
        CdsAcao.Append();
        CdsAcao.FieldByName("PROJATIV").SetString(projativ);
        CdsAcao.FieldByName("NOME").SetString(Texto(*q, "NOME"));
        CdsAcao.FieldByName("TIPOACAO").SetString(Texto(*q, "TIPO"));
        CdsAcao.FieldByName("INDICADOR").SetString(Texto(*q, "PRODUTO"));
        std::string unidade = Texto(*q, "UNIDADE");
        // Strips blanks on both sides, "  un " becoming "un". With nothing but blanks the first
        // search finds no position and erase clears the text; the second search then yields a
        // position that wraps to 0, and erasing an empty text from 0 is valid.
        unidade.erase(0, unidade.find_first_not_of(' '));
        unidade.erase(unidade.find_last_not_of(' ') + 1);
        CdsAcao.FieldByName("UNIDADEMEDIDA").SetString(unidade);
        // A fixed operation goes before the register's one; with neither, the field is left null.
        if (!operacao.empty()) CdsAcao.FieldByName("OPERACAO").SetString(operacao);
        else if (operacaoReenvio) CdsAcao.FieldByName("OPERACAO").SetString(Texto(*q, "TIPOREENVIO"));
        CdsAcao.Post();
    }
    CdsAcao.First();
}

// Merges the plan's actions into one row per functional key, with four goals and four amounts.
// Rows are gathered in a map first because a later action can still change the amounts and goals
// of a key already seen.
void TdmInicial::RETORNA_DADOSACAO(const std::string& coluna, const std::string& modo, const std::string& ano,
                                   const std::string& mes, TPeriodoPlanejamento periodo) {
    ModoValido(modo, {"I", "A"});
    const std::string flag = CondicaoFlag(coluna, "P");
    const TPeriodoPlanejamento p = PeriodoQuadrimestre(ano, mes, periodo);
    std::string valores;
    // Mode "A" takes goals and amounts as they stand at the period end, with alterations applied;
    // mode "I" reads the action's own columns, null as 0. The aliases equal the column names so
    // the loops below can read them through kMetas and kAnos.
    for (int k = 0; k < 4; ++k) {
        const auto v = [&](const char* c) {
            return modo == "A" ? ValorNaData(TabelaPlano::Acao, "A", c, "DREF") : "COALESCE(A." + std::string(c) + ", 0)";
        };
        valores += ", " + v(kMetas[k]) + " AS " + kMetas[k] + ", " + v(kAnos[k]) + " AS " + kAnos[k];
    }
    // Mode "I" takes approved actions only and has no date at all, so the dates bound below find
    // no parameter there.
    const std::string condicao =
        modo == "I" ? std::string(" AND A.TIPO_LANC = 'NV'") : CondicaoEmVigor(TabelaPlano::Acao, "A", "DREF");
    auto q = NovaConsulta("cdsProg");
    q->SetSQL("SELECT A.PK_PPA_ACOES, A.CODACAO, A.EMPRESA, A.TIPO_LANC, A.FUNCAO, A.SUBFUNCAO, "
              "COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, '') AS UNIDORC, "
              "COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA, COALESCE(J.PROJATIV, A.PROJATIV) AS PROJATIV, "
              "E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE" + valores +
              DasAcoesDoPlano(dm_.FiltraDB("A", "AND")) + flag + condicao +
              " ORDER BY A.CODACAO, A.PK_PPA_ACOES");
    VinculaData(*q, {"DREF", "DREF1", "DREF2"}, p.fim);
    q->Open();

    // The tem... flags keep a null code apart from a real 0, so a null one can be left null in the
    // table.
    struct TLinha {
        std::string ug, uo, ue, programa, projativ, funcao, subfuncao, unidorc, operacao;
        long long codacao = 0, empresa = 0, codacaometa = 0;
        bool temCodacao = false, temEmpresa = false, temMeta = false;
        db::Decimal metas[4], valores[4];
    };
    // one row per functional key, its parts compared one by one
    std::map<std::tuple<std::string, std::string, std::string, std::string, std::string>, TLinha> linhas;
    for (; !q->Eof(); q->Next()) {
        const std::string ug = Texto(*q, "UG"), uo = Texto(*q, "UO"), ue = Texto(*q, "UE");
        const std::string programa = Texto(*q, "PROGRAMA"), projativ = Texto(*q, "PROJATIV");
        // An existing key returns its row unchanged. Function and subfunction are not part of the
        // key, so actions that differ only there merge and keep the first one's values. Going
        // through the map later yields the rows in key order, not in that of the query.
        auto [it, novo] = linhas.try_emplace({ug, uo, ue, programa, projativ});
        TLinha& l = it->second;
        // These values come from the first action of the key, the lowest by action code and then
        // by primary key in the statement's order.
        if (novo) {
            l.ug = ug, l.uo = uo, l.ue = ue, l.programa = programa, l.projativ = projativ;
            l.funcao = Texto(*q, "FUNCAO"), l.subfuncao = Texto(*q, "SUBFUNCAO"), l.unidorc = Texto(*q, "UNIDORC");
            // The first action also decides the operation: in mode "A" an approved one gives "A"
            // and another kind gives "I"; mode "I" gives "I" throughout.
            l.operacao = modo == "I" || Texto(*q, "TIPO_LANC") != "NV" ? "I" : "A";
            if ((l.temCodacao = !q->FieldByName("CODACAO").IsNull())) l.codacao = q->FieldByName("CODACAO").AsInt64();
            if ((l.temEmpresa = !q->FieldByName("EMPRESA").IsNull())) l.empresa = q->FieldByName("EMPRESA").AsInt64();
        }
        db::Decimal metas[4];
        bool algumaMeta = false;
        for (int k = 0; k < 4; ++k) {
            l.valores[k] = l.valores[k] + Valor(*q, kAnos[k]);
            metas[k] = Valor(*q, kMetas[k]);
            if (!metas[k].IsZero()) algumaMeta = true;
        }
        // Amounts are added over the actions of a key, but goals are taken whole from the first
        // action that has a non-zero one. Two actions with ANO1 of 100 and 50 and META1 of 0 and
        // 12 give VALOR1 150 and META1 12, and CODACAOMETA names the second action.
        if (!l.temMeta && algumaMeta) {
            l.temMeta = true;
            for (int k = 0; k < 4; ++k) l.metas[k] = metas[k];
            l.codacaometa = q->FieldByName("CODACAO").IsNull() ? 0 : q->FieldByName("CODACAO").AsInt64();
        }
    }
    // Stays -1 when the fiscal year is not one of the four plan years, so no amount enters the
    // total although the rows are still written. For PPA the search is skipped, as all four years
    // are totalled.
    int ldo = -1;
    if (coluna != "PPA") {
        const std::string c = CAMPO_LDO("CAMPO");
        for (int k = 0; k < 4; ++k)
            if (c == kAnos[k]) ldo = k;
    }
    CdsDadosAcao.EmptyDataSet();
    db::Decimal total;
    for (const auto& [chave, l] : linhas) {
        CdsDadosAcao.Append();
        DefineChaveAcao(CdsDadosAcao, l.ug, l.uo, l.ue, l.funcao, l.subfuncao, l.programa, l.projativ);
        for (int k = 0; k < 4; ++k) {
            CdsDadosAcao.FieldByName(kMetas[k]).SetDecimal(l.metas[k]);
            CdsDadosAcao.FieldByName(("VALOR" + std::to_string(k + 1)).c_str()).SetDecimal(l.valores[k]);
            // With amounts 10, 20, 30 and 40 and ANO2 as the fiscal year's column, PPA adds 100 to
            // the total and the other columns add 20.
            if (coluna == "PPA" || k == ldo) total = total + l.valores[k];
        }
        CdsDadosAcao.FieldByName("FUNCIONAL").SetString(l.ug + "." + l.uo + "." + l.ue + "." + l.programa + "." + l.projativ);
        CdsDadosAcao.FieldByName("OPERACAO").SetString(l.operacao);
        if (l.temCodacao) CdsDadosAcao.FieldByName("CODACAO").SetInteger(l.codacao);
        if (l.temEmpresa) CdsDadosAcao.FieldByName("EMPRESA").SetInteger(l.empresa);
        CdsDadosAcao.FieldByName("UNIDORC").SetString(l.unidorc.substr(0, 6));
        // Left null when no action of the key had a goal; a goal's action with a null code is
        // written as 0.
        if (l.temMeta) CdsDadosAcao.FieldByName("CODACAOMETA").SetInteger(l.codacaometa);
        CdsDadosAcao.Post();
    }
    FechaTabela(CdsDadosAcao, Sumario, "QTDDADOSACAO", "TOTALACAO", total);
}

// Brings just the fiscal year's goal and amount, stored in META1 and VALOR1 whichever plan year it
// is; the fields of years 2 to 4 stay null.
void TdmInicial::RETORNA_DADOSACOESLDOINICIAL() {
    const std::string campo = CAMPO_LDO("CAMPO"), meta = CAMPO_LDO("META");
    // A name beginning with ANO or META is valued at the reference date. An empty name, for a year
    // outside the plan, becomes the constant "0" and keeps the statement valid.
    const auto valor = [](const std::string& c) {
        return c.size() > 3 && (c.rfind("ANO", 0) == 0 || c.rfind("META", 0) == 0)
                   ? ValorNaData(TabelaPlano::Acao, "A", c, "DREF")
                   : std::string("0");
    };
    auto q = NovaConsulta("cdsProg");
    q->SetSQL("SELECT A.CODACAO, A.EMPRESA, COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, '') "
              "AS LOCAL, A.FUNCAO, A.SUBFUNCAO, COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA, "
              "COALESCE(J.PROJATIV, A.PROJATIV) AS PROJATIV, E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE, " +
              valor(meta) + " AS META, " + valor(campo) +
              " AS VALOR" + DasAcoesDoPlano(dm_.FiltraDB("A", "AND")) + CondicaoAcoesLDOInicial() +
              " ORDER BY A.PK_PPA_ACOES");
    // DREF dates the goal and amount, DREF1 and DREF2 the choice of actions; all three take the
    // fiscal year's first day.
    VinculaData(*q, {"DREF", "DREF1", "DREF2"}, InicioExercicio());
    q->Open();
    struct TLinha {
        std::string empresa, local, funcao, subfuncao, programa, projativ, ug, uo, ue;
        bool temCodacao = false;
        long long codacao = 0;
        db::Decimal meta, valor;
    };
    // one row per functional key (entity, local, function, subfunction, program and action joined by "."),
    // in the order of that text: the actions of one key are added together, the row keeps the action code of
    // the first of them
    std::map<std::string, TLinha> linhas;
    for (; !q->Eof(); q->Next()) {
        TLinha l;
        l.empresa = Texto(*q, "EMPRESA");
        // Cut before the key is built, so actions whose local agrees in its first six bytes share
        // a row.
        l.local = Texto(*q, "LOCAL").substr(0, 6);
        l.funcao = Texto(*q, "FUNCAO"), l.subfuncao = Texto(*q, "SUBFUNCAO");
        l.programa = Texto(*q, "PROGRAMA"), l.projativ = Texto(*q, "PROJATIV");
        l.ug = Texto(*q, "UG"), l.uo = Texto(*q, "UO"), l.ue = Texto(*q, "UE");
        if ((l.temCodacao = !q->FieldByName("CODACAO").IsNull())) l.codacao = q->FieldByName("CODACAO").AsInt64();
        // A null part is empty but keeps its dot, so the positions do not shift: entity 1 without
        // a local gives "1..04.122.0001.2001". Court codes are not in the key; the row shows those
        // of the first action.
        const std::string funcional =
            l.empresa + "." + l.local + "." + l.funcao + "." + l.subfuncao + "." + l.programa + "." + l.projativ;
        // For a known key the new row is ignored and only its goal and amount are added just
        // below. Both sums start from the zero of a fresh row, so the first action is not counted
        // twice: goals 10 and 5 give 15. Here goals are added, unlike in RETORNA_DADOSACAO.
        auto [it, novo] = linhas.try_emplace(funcional, l);
        it->second.meta = it->second.meta + Valor(*q, "META");
        it->second.valor = it->second.valor + Valor(*q, "VALOR");
    }
    CdsDadosAcao.EmptyDataSet();
    db::Decimal total;
    for (const auto& [funcional, l] : linhas) {
        CdsDadosAcao.Append();
        DefineChaveAcao(CdsDadosAcao, l.ug, l.uo, l.ue, l.funcao, l.subfuncao, l.programa, l.projativ);
        DefineCodigo(CdsDadosAcao, "EMPRESA", l.empresa);
        CdsDadosAcao.FieldByName("UNIDORC").SetString(l.local);
        CdsDadosAcao.FieldByName("FUNCIONAL").SetString(funcional);
        CdsDadosAcao.FieldByName("META1").SetDecimal(l.meta);
        CdsDadosAcao.FieldByName("VALOR1").SetDecimal(l.valor);
        CdsDadosAcao.FieldByName("OPERACAO").SetString("I");
        if (l.temCodacao) CdsDadosAcao.FieldByName("CODACAO").SetInteger(l.codacao);
        total = total + l.valor;
        CdsDadosAcao.Post();
    }
    FechaTabela(CdsDadosAcao, Sumario, "QTDDADOSACAO", "TOTALACAO", total);
}

// Joins budget and plan in memory: the plan's actions are ranked into a map by functional key,
// then each budget row looks up its key for the goal and action code. The budget query is prepared
// first but opened only once the map is complete.
void TdmInicial::RETORNA_DADOSACOESLOA() {
    // the initial budget by functional key, the court codes of each line's entity and units
    auto q = NovaConsulta("cdsProg");
    // The budget line is aliased A so that the court code joins fit. Grouping by the first seven
    // columns gives one row per key, which means the later loop has nothing to merge.
    q->SetSQL("SELECT E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
              "COALESCE(J.PROJATIV, A.PROJATIV) AS PROJATIV, SUM(A.DOTAC) AS DOTAC FROM DESORC A "
              "LEFT JOIN TABACAO C ON C.PK_TABACAO = A.FK_TABACAO AND C.DB = A.DB "
              "LEFT JOIN TABPROJATIV J ON J.PK_TABPROJATIV = C.FK_TABPROJATIV AND J.DB = C.DB" +
              std::string(apoio::JuncaoCodigosAcao()) + " WHERE 1 = 1" + dm_.FiltraDB("A", "AND") +
              " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7");
    // the plan action of each key: an approved one, else one included by a law applying by the fiscal year's
    // first day, else one with an altered goal; the lowest key of the first kind found
    const std::string meta = CAMPO_LDO("META");
    // The goal column's name is written into the SQL only when it is META plus one more character.
    // Otherwise goal and ALTERADA are the constant 0, and no action can qualify by an altered
    // goal.
    const bool temMeta = meta.size() == 5 && meta.rfind("META", 0) == 0;
    auto qa = NovaConsulta("cdsAux3");
    // Reads the actions of the partition without a filter and lets INCLUIDA and ALTERADA tell the
    // kinds apart. ALTERADA looks at the goal column of alterations of whatever date, those marked
    // 'EX' excepted.
    qa->SetSQL(
        "SELECT A.PK_PPA_ACOES, A.CODACAO, A.TIPO_LANC, E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE, "
        "A.FUNCAO, A.SUBFUNCAO, COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA, COALESCE(J.PROJATIV, A.PROJATIV) AS PROJATIV, " +
        (temMeta ? ValorNaData(TabelaPlano::Acao, "A", meta, "DREF") : std::string("0")) +
        " AS META, CASE WHEN A.TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LV WHERE LV.PK_PPA_CADASTRO = "
        "A.FK_PPA_CADASTRO AND LV.DB = A.DB AND LV.DTINIALT <= :DREF1) THEN 1 ELSE 0 END AS INCLUIDA, " +
        (temMeta ? "CASE WHEN EXISTS (SELECT 1 FROM PPA_ACAOALT XG WHERE XG.FK_PPA_ACOES = A.PK_PPA_ACOES AND XG.DB = A.DB "
                   "AND COALESCE(XG.SITUACAO, 'AL') <> 'EX' AND COALESCE(XG." + meta + ", 0) <> 0) THEN 1 ELSE 0 END"
                 : std::string("0")) +
        " AS ALTERADA" + DasAcoesDoPlano(dm_.FiltraDB("A", "AND")) + " ORDER BY A.PK_PPA_ACOES");
    VinculaData(*qa, {"DREF", "DREF1"}, InicioExercicio());
    qa->Open();
    using Chave = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string>;
    // Serves both statements, so each must expose these seven names. A null part is read as an
    // empty text, which lets a budget row without a unit meet a plan action without one; a join on
    // equality in SQL would not.
    const auto chave = [](db::Dataset& d) {
        return Chave{Texto(d, "UG"),        Texto(d, "UO"),       Texto(d, "UE"),      Texto(d, "FUNCAO"),
                     Texto(d, "SUBFUNCAO"), Texto(d, "PROGRAMA"), Texto(d, "PROJATIV")};
    };
    struct TAcao {
        int tipo = 0;  // 1 approved, 2 included by then, 3 with an altered goal
        bool temCodacao = false;
        long long codacao = 0;
        db::Decimal meta;
    };
    std::map<Chave, TAcao> acoes;
    for (; !qa->Eof(); qa->Next()) {
        // A lower number is a stronger claim to the key. An action of none of the three kinds gets
        // 0 and is skipped.
        const int tipo = Texto(*qa, "TIPO_LANC") == "NV"                 ? 1
                         : qa->FieldByName("INCLUIDA").AsInteger() == 1 ? 2
                         : qa->FieldByName("ALTERADA").AsInteger() == 1 ? 3
                                                                         : 0;
        if (!tipo) continue;
        auto [it, novo] = acoes.try_emplace(chave(*qa));
        // Only a strictly stronger kind replaces the action held, and since rows come by ascending
        // key, ties stay with the lowest. Actions 10 (kind 3), 12 (kind 1) and 15 (kind 1) leave
        // action 12.
        if (!novo && it->second.tipo <= tipo) continue;
        it->second.tipo = tipo;
        // The flag is set again on replacement; otherwise the code of the action just displaced
        // would be written for one that has none.
        if ((it->second.temCodacao = !qa->FieldByName("CODACAO").IsNull()))
            it->second.codacao = qa->FieldByName("CODACAO").AsInt64();
        it->second.meta = Valor(*qa, "META");
    }
    q->Open();
    CdsDadosAcao.EmptyDataSet();
    db::Decimal total;
    for (; !q->Eof(); q->Next()) {
        const Chave k = chave(*q);
        CdsDadosAcao.Append();
        DefineChaveAcao(CdsDadosAcao, std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k),
                        std::get<5>(k), std::get<6>(k));
        CdsDadosAcao.FieldByName("FUNCIONAL")
            .SetString(std::get<0>(k) + "." + std::get<1>(k) + "." + std::get<2>(k) + "." + std::get<3>(k) + "." +
                       std::get<4>(k) + "." + std::get<5>(k) + "." + std::get<6>(k));
        const auto it = acoes.find(k);
        // A budget row without a plan action is still written with its amount; its META1 and
        // CODACAO stay null.
        if (it != acoes.end()) {
            CdsDadosAcao.FieldByName("META1").SetDecimal(it->second.meta);
            if (it->second.temCodacao) CdsDadosAcao.FieldByName("CODACAO").SetInteger(it->second.codacao);
        }
        PostaComTotal(CdsDadosAcao, "VALOR1", Valor(*q, "DOTAC"), total);
    }
    FechaTabela(CdsDadosAcao, Sumario, "QTDDADOSACAO", "TOTALACAO", total);
}

// Fills two tables linked by NumeroPrograma: a parent row per program and a row per indicator. The
// period is used as given, without the year and month resolution of the other methods.
void TdmInicial::RETORNA_CAD_INDICADOR(const std::string& modo, TPeriodoPlanejamento periodo) {
    ModoValido(modo, {"I", "A", "R"});
    std::string condicao;
    if (modo == "I") condicao = CondicaoEmVigor(TabelaPlano::Meta, "M", "DEX");
    else if (modo == "A") condicao = CondicaoIncluidoEntre("M", "DINI", "DFIM") + CondicaoNaoExcluido(TabelaPlano::Meta, "M", "DEX2");
    else condicao = " AND M.REENVIO = 'S'";
    auto q = NovaConsulta("cdsProg");
    q->SetSQL("SELECT M.CODMETA, M.CODTCE, M.DESCRICAO, M.UNIDADE, COALESCE(T.PROGRAMA, P.PROGRAMA) AS PROGRAMA "
              "FROM PPA_METAS M INNER JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = M.FK_PPA_PROGRAMA AND P.DB = M.DB "
              "LEFT JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA AND T.DB = P.DB WHERE 1 = 1" +
              dm_.FiltraDB("M", "AND") + condicao + " ORDER BY M.CODMETA, M.PK_PPA_METAS");
    // Exclusion is tested at the fiscal year's first day in both modes that test it; the period
    // only limits the inclusion dates of mode "A".
    VinculaData(*q, {"DEX1", "DEX2"}, InicioExercicio());
    VinculaData(*q, {"DINI"}, periodo.inicio);
    VinculaData(*q, {"DFIM"}, periodo.fim);
    q->Open();
    // in the re-send mode, the programs already listed in CdsPrograma carry their indicators themselves
    std::set<std::string> listados;
    // Mode "R" depends on CdsPrograma having been filled beforehand; with an empty one, no program
    // is skipped. The loop leaves that table's cursor at its end.
    if (modo == "R")
        for (CdsPrograma.First(); !CdsPrograma.Eof(); CdsPrograma.Next())
            listados.insert(CdsPrograma.FieldByName("PROGRAMA").AsString());
    CdsCadIndicadorPai.EmptyDataSet();
    CdsCadIndicador.EmptyDataSet();
    std::set<std::string> pais;
    for (; !q->Eof(); q->Next()) {
        const std::string programa = Texto(*q, "PROGRAMA");
        if (listados.count(programa)) continue;
        // Rows come by indicator code, so a program can return after others. The set ensures one
        // parent row for it, posted before its first indicator.
        if (pais.insert(programa).second) {
            CdsCadIndicadorPai.Append();
            CdsCadIndicadorPai.FieldByName("NumeroPrograma").SetString(programa);
            CdsCadIndicadorPai.Post();
        }
        CdsCadIndicador.Append();
        CdsCadIndicador.FieldByName("CodigoIndicador").SetString(Texto(*q, "CODTCE"));
        CdsCadIndicador.FieldByName("NumeroPrograma").SetString(programa);
        CdsCadIndicador.FieldByName("NomeIndicador").SetString(Texto(*q, "DESCRICAO"));
        CdsCadIndicador.FieldByName("UnidadeMedida").SetString(Texto(*q, "UNIDADE"));
        CdsCadIndicador.Post();
    }
    CdsCadIndicadorPai.First();
    CdsCadIndicador.First();
}

// The condition and the binder go together: the binder must set each parameter the condition
// names, apart from the DREF dates bound here. It runs after the SQL is set and before Open.
void TdmInicial::PreencheMetas(const std::string& condicaoPrograma, const std::function<void(db::Query&)>& vincula,
                               db::TDateTime data, const std::string& codprog) {
    // One list gives the columns to sum, their aliases and the fields filled below, so each name
    // must exist in the plan table and in CdsMetasPPA.
    const char* const valores[] = {"INDICER", "INDICEF", "ANO1", "ANO2", "ANO3", "ANO4"};
    std::string somas;
    for (const char* c : valores)
        somas += std::string(", SUM(") + ValorNaData(TabelaPlano::Meta, "M", c, "DREF") + ") AS " + c;
    auto q = NovaConsulta("cdsProg");
    // Indicator rows alike in code, CODTCE, description and unit become one row with their values
    // added: ANO1 of 10 and 20 shows 30. A different unit keeps them apart.
    q->SetSQL("SELECT M.CODMETA, M.CODTCE, M.DESCRICAO, M.UNIDADE" + somas +
              " FROM PPA_METAS M INNER JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = M.FK_PPA_PROGRAMA AND P.DB = M.DB "
              "LEFT JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA AND T.DB = P.DB WHERE 1 = 1" +
              dm_.FiltraDB("M", "AND") + condicaoPrograma + CondicaoEmVigor(TabelaPlano::Meta, "M", "DREF") +
              " GROUP BY M.CODMETA, M.CODTCE, M.DESCRICAO, M.UNIDADE ORDER BY M.CODMETA, M.CODTCE");
    VinculaData(*q, {"DREF", "DREF1", "DREF2"}, data);
    vincula(*q);
    q->Open();
    CdsMetasPPA.EmptyDataSet();
    for (; !q->Eof(); q->Next()) {
        CdsMetasPPA.Append();
        // Each row carries the code the caller searched by, a program code or a CODPROG, and it
        // must be blank or a whole number. An empty result never reaches the conversion.
        DefineCodigo(CdsMetasPPA, "CODPROG", codprog);
        CdsMetasPPA.FieldByName("codmeta").SetString(Texto(*q, "CODMETA"));
        DefineCodigo(CdsMetasPPA, "codtce", Texto(*q, "CODTCE"));
        CdsMetasPPA.FieldByName("INDICADOR").SetString(Texto(*q, "DESCRICAO"));
        CdsMetasPPA.FieldByName("UNIDADEMEDIDA").SetString(Texto(*q, "UNIDADE"));
        for (const char* c : valores) CdsMetasPPA.FieldByName(c).SetDecimal(Valor(*q, c));
        CdsMetasPPA.Post();
    }
    CdsMetasPPA.First();
}

// Settles the date at which the goals are valued and leaves the rest to PreencheMetas: the fiscal
// year's first day in mode "I", the period end or the law's starting date in mode "A".
void TdmInicial::RETORNA_META_PPA(const std::string& coluna, const std::string& programa, bool porPeriodo,
                                  TPeriodoPlanejamento periodo, const std::string& ano, const std::string& mes,
                                  const std::string& modo, const std::string& lei) {
    ModoValido(modo, {"I", "A"});
    const std::string flag = CondicaoFlag(coluna, "P");
    db::TDateTime data = InicioExercicio();
    if (modo == "A") {
        if (porPeriodo) {
            data = PeriodoQuadrimestre(ano, mes, periodo).fim;
        } else {
            // the date from which the altering law applies
            auto l = NovaConsulta("CdsAux");
            l->SetSQL("SELECT FIRST 1 L.DTINIALT FROM PPA_CADASTRO L WHERE L.CODLEI = :CODLEI" + dm_.FiltraDB("L", "AND") +
                      " ORDER BY L.PK_PPA_CADASTRO");
            long long codigo = 0;
            // A blank or non-numeric law code can match no law, so the table is emptied and the
            // query never opened; returning without emptying it would show the goals of an earlier
            // call.
            if (!apoio::CodigoNumerico(lei, codigo)) {
                CdsMetasPPA.EmptyDataSet();
                return;
            }
            l->ParamByName("CODLEI").SetInteger(codigo);
            l->Open();
            // Without the law or its date there is nothing to value the goals at, and keeping the
            // first-day default would present values from before the alteration as the altered
            // ones.
            if (l->Eof() || l->FieldByName("DTINIALT").IsNull()) {
                CdsMetasPPA.EmptyDataSet();
                return;
            }
            data = l->FieldByName("DTINIALT").AsDate();
        }
    }
    // The lambda holds the program by reference, which works because PreencheMetas calls it before
    // returning.
    PreencheMetas(" AND COALESCE(T.PROGRAMA, P.PROGRAMA) = :PROGRAMA" + flag,
                  [&](db::Query& q) { q.ParamByName("PROGRAMA").SetString(programa); }, data, programa);
}

// Same search by program code as RETORNA_META_PPA, without the flag condition and at the date the
// caller gives.
void TdmInicial::RETORNA_METASLOA(const std::string& programa, db::TDateTime data) {
    PreencheMetas(" AND COALESCE(T.PROGRAMA, P.PROGRAMA) = :PROGRAMA",
                  [&](db::Query& q) { q.ParamByName("PROGRAMA").SetString(programa); }, data, programa);
}

void TdmInicial::RETORNA_METASLDOINICIAL(const std::string& codprog) {
    long long codigo = 0;
    // Surrounding blanks are accepted, " 12 " giving 12. Another text, or one longer than 18
    // digits, empties the table instead of raising an error.
    if (!apoio::CodigoNumerico(codprog, codigo)) {
        CdsMetasPPA.EmptyDataSet();
        return;
    }
    // Searches by the plan's own CODPROG, not the program code: the number goes to the parameter,
    // and the text goes along to fill the CODPROG field of each row.
    PreencheMetas(" AND P.CODPROG = :CODPROG", [&](db::Query& q) { q.ParamByName("CODPROG").SetInteger(codigo); },
                  InicioExercicio(), codprog);
}

}  // namespace qvor::planning
