// The planning data module's statements on the budget up to a period end: the budget's programs and
// appropriations, the plan goals of an appropriation's classification, the revenue forecast, the legislation
// of a period and the budget alterations by decree. Every statement is partition-bound, dates and codes bound.
#include <string>

#include "DataModules/tdm/BaseDados.h"
#include "planning/AlteracoesOrcamento.h"
#include "planning/udmInicial.h"
#include "planning/udmInicialApoio.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::planning {

using apoio::Texto;
using apoio::VinculaData;

// Leaves the query closed with this object's statement and period end in place; the caller opens
// it. The SQL text goes in before the date because the parameter is looked up in the statement
// just set, and a statement that names no DTFIM passes through unbound.
void TdmInicial::TInstrucaoPeriodo::Prepara(db::Query& q) const {
    q.Close();
    q.SetSQL(sql);
    VinculaData(q, {"DTFIM"}, dtfim);
}

namespace {

// The budget's programs of a type with their first listed appropriation's court codes and their balance.
std::string ProgramasOrcamento(const TFiltraParticao& filtra, const char* tipo, bool comLocal) {
    return std::string("SELECT X.PROGRAMA, X.NOME, X.TIPO, X.DB, X.FK_TABPROGRAMA, E.CODMURAVE AS UG, "
                       "O.CODMURAVE AS UO, U.CODMURAVE AS UE") + (comLocal ? ", U.CODLO" : "") +
           ", X.SALDO FROM (SELECT R.PROGRAMA, P.NOME, P.TIPO, R.DB, R.FK_TABPROGRAMA, "
           "CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS SALDO, MIN(R.PK_DESDIS) AS PK_LINHA FROM " +
           LinhasOrcamentoEmVigor(filtra) + " INNER JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = R.FK_TABPROGRAMA" +
           filtra("P") + " WHERE P.TIPO = '" + tipo +
           "' GROUP BY R.PROGRAMA, P.NOME, P.TIPO, R.DB, R.FK_TABPROGRAMA) X "
           "LEFT JOIN DESDIS L ON L.PK_DESDIS = X.PK_LINHA" + filtra("L") +
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA" + filtra("E") +
           " LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = L.FK_TABUNIDADE" + filtra("U") +
           " LEFT JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO" + filtra("O") +
           " ORDER BY X.PROGRAMA, X.FK_TABPROGRAMA";
}

// The plan actions of alias A with the classification bound as UG, UO, UE, FUNCAO, SUBFUNCAO, PROJATIV and
// PROGRAMA, in force on :DTFIM.
std::string AcoesDaClassificacao(const std::string& particao) {
    // Returns only FROM and WHERE, so the caller puts its own select list in front and may append
    // further AND conditions. IS NOT DISTINCT FROM makes a null parameter match a null column;
    // with a plain equality, a budget row without a subfunction would find no action. For the
    // action and program codes the register's value wins, and the plan row's own code serves when
    // there is no register row.
    return " FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.PK_PPA_PROGRAMA = A.FK_PPA_PROGRAMA AND P.DB = A.DB "
           "LEFT JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = P.FK_TABPROGRAMA AND T.DB = P.DB "
           "LEFT JOIN TABPROJATIV J ON J.PK_TABPROJATIV = A.FK_TABPROJATIV AND J.DB = A.DB" +
           std::string(apoio::JuncaoCodigosAcao()) + " WHERE E.CODMURAVE IS NOT DISTINCT FROM :UG "
           "AND O.CODMURAVE IS NOT DISTINCT FROM :UO AND U.CODMURAVE IS NOT DISTINCT FROM :UE "
           "AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO "
           "AND COALESCE(J.PROJATIV, A.PROJATIV) IS NOT DISTINCT FROM :PROJATIV "
           "AND COALESCE(T.PROGRAMA, P.PROGRAMA) IS NOT DISTINCT FROM :PROGRAMA" +
           particao + CondicaoEmVigor(TabelaPlano::Acao, "A", "DTFIM");
}

// Copies a field of the source's current row into a parameter. A closed or empty source, an
// unknown field and a null value all end as an explicit null, which replaces any earlier value and
// which the null-matching conditions of AcoesDaClassificacao rely on.
void VinculaTexto(db::Query& q, const char* nome, db::Dataset& origem, const char* campo) {
    auto* f = origem.Active() && !origem.IsEmpty() ? origem.FindField(campo) : nullptr;
    if (f && !f->IsNull()) q.ParamByName(nome).SetString(f->AsString());
    else q.ParamByName(nome).SetNull();
}

// The same law: the same number and the same year of its date.
std::string MesmaLei(const char* a, const char* b) {
    // Law 120 dated in March 2020 and law 120 dated in November 2020 count as one; dated 2021 it
    // is another law. A null number or date on either side makes the test unknown, so inside NOT
    // EXISTS such a row excludes nothing.
    return std::string(a) + ".LEI = " + b + ".LEI AND EXTRACT(YEAR FROM " + a + ".DTLEI) = EXTRACT(YEAR FROM " + b +
           ".DTLEI)";
}

}  // namespace

// Nothing runs here: text and date travel together until Prepara loads them into a query. The
// partition lambda is used only while the text is built.
TdmInicial::TInstrucaoPeriodo TdmInicial::PROGRAMA_CONTINUADO_LDO(db::TDateTime fim) {
    return {ProgramasOrcamento([this](const char* a) { return dm_.FiltraDB(a, "AND"); }, "P", false), fim};
}

// Same statement for type "A", with the extra column CODLO, which the result of
// PROGRAMA_CONTINUADO_LDO does not have.
TdmInicial::TInstrucaoPeriodo TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO(db::TDateTime fim) {
    return {ProgramasOrcamento([this](const char* a) { return dm_.FiltraDB(a, "AND"); }, "A", true), fim};
}

// Opens the budget rows of the program on qrGeral's current row, one per classification. SOMA_META
// and COD_ACAO then read the current row of this same CdsAux, so qrGeral must be positioned first
// and CdsAux must stay open on the wanted row until they have run.
void TdmInicial::BUSCA_LOA(db::TDateTime fim) {
    const TFiltraParticao filtra = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    auto& q = dm_.CdsAux;
    q.Close();
    // GROUP BY works by column position and lists the eight columns before the sum; a column added
    // or moved in the select list must be carried into both number lists. The order starts at 2
    // because the program is the same in every row.
    q.SetSQL("SELECT R.PROGRAMA, E.CODMURAVE AS UG, O.CODMURAVE AS UO, U.CODMURAVE AS UE, R.FUNCAO, R.SUBFUNCAO, "
             "R.PROJATIV, R.DB, CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS SALDO FROM " + LinhasOrcamentoEmVigor(filtra) +
             " LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA" + filtra("E") +
             " LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = R.FK_TABUNIDADE" + filtra("U") +
             " LEFT JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO" + filtra("O") +
             " WHERE R.PROGRAMA = :PROGRAMA GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 2, 3, 4, 5, 6, 7");
    q.ParamByName("DTFIM").SetDate(fim);
    // The statement compares the program with a plain equality, so a null bound here, when qrGeral
    // has no current program, returns no rows.
    VinculaTexto(q, "PROGRAMA", qrGeral, "PROGRAMA");
    q.Open();
}

// The first six parameters share their names with columns of BUSCA_LOA's select list; renaming one
// there would silently bind null here. The program comes from qrGeral, the dataset that drives
// BUSCA_LOA.
void TdmInicial::VinculaClassificacao(db::Query& q) {
    auto& aux = dm_.CdsAux;
    for (const char* c : {"UG", "UO", "UE", "FUNCAO", "SUBFUNCAO", "PROJATIV"}) VinculaTexto(q, c, aux, c);
    VinculaTexto(q, "PROGRAMA", qrGeral, "PROGRAMA");
}

// Leaves cdsAux2 open on exactly one row with SALDOMETA, so the caller can read it without testing
// for the end. Outside the plan's years that row is a constant zero taken from Firebird's one-row
// system table.
void TdmInicial::SOMA_META(db::TDateTime fim) {
    const std::string meta = CAMPO_LDO("META");
    cdsAux2.Close();
    if (meta.empty()) {
        // outside the plan's years there is no goal column
        cdsAux2.SetSQL("SELECT CAST(0 AS NUMERIC(14,2)) AS SALDOMETA FROM RDB$DATABASE");
        cdsAux2.Open();
        return;
    }
    // A SUM without GROUP BY returns one row even when no action matches, and COALESCE turns its
    // null into 0.
    cdsAux2.SetSQL("SELECT CAST(COALESCE(SUM(" + ValorNaData(TabelaPlano::Acao, "A", meta, "DTFIM") +
                   "), 0) AS NUMERIC(14,2)) AS SALDOMETA" + AcoesDaClassificacao(dm_.FiltraDB("A", "AND")));
    // The value expression and the in-force condition both get DTFIM as their base name; the
    // numbered names are bound along with it, and a name the statement lacks is skipped.
    VinculaData(cdsAux2, {"DTFIM", "DTFIM1", "DTFIM2"}, fim);
    VinculaClassificacao(cdsAux2);
    cdsAux2.Open();
}

// Returns the key of the lowest-keyed action of the current classification whose goal is not zero,
// or an empty text when there is none or the year has no goal column. It reuses cdsAux2, so a
// SALDOMETA from SOMA_META must be read before this call.
std::string TdmInicial::COD_ACAO(db::TDateTime fim) {
    const std::string meta = CAMPO_LDO("META");
    cdsAux2.Close();
    if (meta.empty()) return {};
    // the goal with every alteration of the action, whatever its law's date
    cdsAux2.SetSQL("SELECT FIRST 1 A.PK_PPA_ACOES" + AcoesDaClassificacao(dm_.FiltraDB("A", "AND")) + " AND " +
                   ValorNaData(TabelaPlano::Acao, "A", meta, "DTTODAS") + " <> 0 ORDER BY A.PK_PPA_ACOES");
    // Two dates meet in one statement: the in-force condition takes the period end, while the goal
    // takes the last day of 9999. An action whose goal goes from 0 to 50 by a law applying in
    // December is therefore found for a period ending in August.
    VinculaData(cdsAux2, {"DTFIM1", "DTFIM2"}, fim);
    VinculaData(cdsAux2, {"DTTODAS"}, db::EncodeDate(9999, 12, 31));
    VinculaClassificacao(cdsAux2);
    cdsAux2.Open();
    return cdsAux2.Eof() ? std::string() : cdsAux2.FieldByName("PK_PPA_ACOES").AsString();
}

// Reads the goal of one action by its key. There is no aggregate here, so unlike SOMA_META an
// action of another partition, or one not in force at the period end, leaves cdsAux2 open with no
// row.
void TdmInicial::SALDO_META(int64_t acao, db::TDateTime fim) {
    const std::string meta = CAMPO_LDO("META");
    cdsAux2.Close();
    cdsAux2.SetSQL("SELECT CAST(" + (meta.empty() ? std::string("0") : ValorNaData(TabelaPlano::Acao, "A", meta, "DTFIM")) +
                   " AS NUMERIC(14,2)) AS SALDOMETA FROM PPA_ACOES A WHERE A.PK_PPA_ACOES = :ACAO" +
                   dm_.FiltraDB("A", "AND") + CondicaoEmVigor(TabelaPlano::Acao, "A", "DTFIM"));
    VinculaData(cdsAux2, {"DTFIM", "DTFIM1", "DTFIM2"}, fim);
    cdsAux2.ParamByName("ACAO").SetInt64(acao);
    cdsAux2.Open();
}

// Runs on a query of its own and leaves qrGeral and cdsAux2 as they were. No row and a null
// forecast both become a zero amount, so the caller gets a formatted zero instead of an empty
// text.
std::string TdmInicial::RECEITA_PREVISTA(db::TDateTime fim) {
    auto q = NovaConsulta("CdsAux");
    q->SetSQL(ReceitaPrevistaSql([this](const char* a) { return dm_.FiltraDB(a, "AND"); }));
    q->ParamByName("DTFIM").SetDate(fim);
    q->Open();
    const db::Decimal v = q->Eof() ? db::Decimal() : apoio::Valor(*q, "RECEITA");
    return os::FormatoNumero::Documento().FormatarDecimal(v.ToString(), "0.00");
}

// Leaves qrGeral open on a union of laws ('03') and decrees ('06'), ordered by year and number.
// The first select names the columns and the other two fill them by position, so all three lists
// must keep the same order.
void TdmInicial::PREPARA_LEGISLACAO(db::TDateTime inicio, db::TDateTime fim) {
    const auto f = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    qrGeral.Close();
    // In the first select, D2 is not limited to the period: a law cited by decree 7 in February
    // and decree 9 in March is listed for February only. Ties on the date go to the lower decree
    // number, then the lower key, so one row per law remains. In the third select, L3 asks for a
    // row of the law applying within the period, and L4 drops the law when some row applies
    // earlier or has no date.
    qrGeral.SetSQL(
        // the laws cited by the period's decrees, at their first decree, but the budget law and the plan's laws
        "SELECT D.LEI AS LEI, EXTRACT(YEAR FROM D.DTLEI) AS ANOLEI, '03' AS TIPO, D.DTLAN AS DTPUBL, D.DTLAN AS DTVIGE, "
        "D.HISTORICO, 'CON' AS MODULO FROM CADDECRETO D WHERE D.DTLAN >= :INI AND D.DTLAN <= :FIM AND D.LEI IS NOT NULL "
        "AND TRIM(D.LEI) <> ''" + f("D") +
        " AND NOT EXISTS (SELECT 1 FROM PARAMORC PO WHERE " + MesmaLei("PO", "D") + f("PO") + ")"
        " AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO PC WHERE " + MesmaLei("PC", "D") + f("PC") + ")"
        " AND NOT EXISTS (SELECT 1 FROM CADDECRETO D2 WHERE " + MesmaLei("D2", "D") + f("D2") +
        " AND (D2.DTLAN < D.DTLAN OR (D2.DTLAN = D.DTLAN AND (COALESCE(D2.DECRETO, 0) < COALESCE(D.DECRETO, 0) OR "
        "(COALESCE(D2.DECRETO, 0) = COALESCE(D.DECRETO, 0) AND D2.PK_CADDECRETO < D.PK_CADDECRETO)))))"
        // the period's decrees
        " UNION SELECT D.DECRETONUM, EXTRACT(YEAR FROM D.DTLAN), '06', D.DATAPUB, D.DTLAN, D.HISTORICO, 'CON' "
        "FROM CADDECRETO D WHERE D.DTLAN >= :INI AND D.DTLAN <= :FIM" + f("D") +
        // the laws that altered the plan from within the period, by their first row: published and in force
        // from the date they apply (their publication date when they have none)
        " UNION SELECT L.LEI, EXTRACT(YEAR FROM L.DTLEI), '03', COALESCE(L.DTINIALT, L.DTPUBL), "
        "COALESCE(L.DTINIALT, L.DTPUBL), CAST(:HISTORICO AS VARCHAR(2000)), 'PPA' FROM PPA_CADASTRO L "
        "WHERE L.MODULO = 'ALT'" + f("L") +
        " AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO L2 WHERE L2.MODULO = 'ALT' AND " + MesmaLei("L2", "L") + f("L2") +
        " AND (COALESCE(L2.CODLEI, 0) < COALESCE(L.CODLEI, 0) OR (COALESCE(L2.CODLEI, 0) = COALESCE(L.CODLEI, 0) "
        "AND L2.PK_PPA_CADASTRO < L.PK_PPA_CADASTRO)))"
        " AND EXISTS (SELECT 1 FROM PPA_CADASTRO L3 WHERE L3.MODULO = 'ALT' AND " + MesmaLei("L3", "L") + f("L3") +
        " AND L3.DTINIALT >= :INI AND L3.DTINIALT <= :FIM)"
        " AND NOT EXISTS (SELECT 1 FROM PPA_CADASTRO L4 WHERE L4.MODULO = 'ALT' AND " + MesmaLei("L4", "L") + f("L4") +
        " AND (L4.DTINIALT IS NULL OR L4.DTINIALT < :INI))"
        " AND NOT EXISTS (SELECT 1 FROM PARAMORC PO WHERE " + MesmaLei("PO", "L") + f("PO") + ")"
        " ORDER BY 2, 1");
    VinculaData(qrGeral, {"INI"}, inicio);
    VinculaData(qrGeral, {"FIM"}, fim);
    // The statement casts this parameter to VARCHAR(2000) because in a select list the database
    // has no column from which to infer its type.
    qrGeral.ParamByName("HISTORICO").SetString("Alteração PPA");
    qrGeral.Open();
}

// Has no lower date limit: it gathers the laws cited by decrees up to the period end, the budget
// laws whatever their date, and the decrees themselves. With only number, year and type selected,
// UNION reduces a law cited by five decrees to one row. The condition 1 = 1 gives the appended
// partition condition a WHERE to follow.
void TdmInicial::DECLARACAO_NEGATIVA(db::TDateTime fim) {
    const auto f = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    qrGeral.Close();
    qrGeral.SetSQL("SELECT D.LEI AS LEI, EXTRACT(YEAR FROM D.DTLEI) AS ANOLEI, '03' AS TIPO FROM CADDECRETO D "
                   "WHERE D.DTLAN <= :FIM AND D.LEI IS NOT NULL AND TRIM(D.LEI) <> ''" + f("D") +
                   " AND NOT EXISTS (SELECT 1 FROM PARAMORC PO WHERE " + MesmaLei("PO", "D") + f("PO") + ")"
                   " UNION SELECT PO.LEI, EXTRACT(YEAR FROM PO.DTLEI), '03' FROM PARAMORC PO WHERE 1 = 1" + f("PO") +
                   " UNION SELECT D.DECRETONUM, EXTRACT(YEAR FROM D.DTLAN), '06' FROM CADDECRETO D WHERE D.DTLAN <= :FIM" +
                   f("D") + " ORDER BY 2, 1");
    VinculaData(qrGeral, {"FIM"}, fim);
    qrGeral.Open();
}

// Replaces the content of qrGeral, including the row from which BUSCA_LOA and VinculaClassificacao
// take the program, so it must not run between them.
void TdmInicial::QUADRO_18(db::TDateTime fim) {
    qrGeral.Close();
    qrGeral.SetSQL(DecretosAlteracao([this](const char* a) { return dm_.FiltraDB(a, "AND"); }, kCreditoPorDotacao));
    qrGeral.ParamByName("DTFIM").SetDate(fim);
    qrGeral.Open();
}

// Differs from QUADRO_18 only in the credit expression, which is the one DEMONSTRATIVO_ALTORC
// passes to its sums.
void TdmInicial::PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(db::TDateTime fim) {
    qrGeral.Close();
    qrGeral.SetSQL(DecretosAlteracao([this](const char* a) { return dm_.FiltraDB(a, "AND"); }, kCreditoPorTipo));
    qrGeral.ParamByName("DTFIM").SetDate(fim);
    qrGeral.Open();
}

// Gives at most one row: the sums up to the date, cross-joined to the lowest-keyed CADCLI row of
// the partition. A partition without a CADCLI row gives none, whatever alterations it holds.
void TdmInicial::DEMONSTRATIVO_ALTORC(db::TDateTime fim) {
    const auto f = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    qrGeral.Close();
    qrGeral.SetSQL("SELECT FIRST 1 S.* FROM CADCLI C CROSS JOIN (SELECT " + SomasAlteracoes(kCreditoPorTipo) +
                   " FROM DESALD Z INNER JOIN DESDIS Y ON Y.PK_DESDIS = Z.FK_DESDIS" + f("Y") +
                   " WHERE Z.DTLAN <= :DTFIM" + f("Z") + ") S WHERE 1 = 1" + f("C") + " ORDER BY C.PK_CADCLI");
    qrGeral.ParamByName("DTFIM").SetDate(fim);
    qrGeral.Open();
}

}  // namespace qvor::planning
