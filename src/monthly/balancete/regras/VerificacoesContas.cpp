// The account-sum checks the numbered rules share: identical final balances, a column that must be zero,
// a column that must not be zero while the entity has budget records, and two groups that must be equal.
#include <string>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/regras/ContextoRegras.h"

namespace qvor::monthly::balancete::regras {

namespace {

std::string TextoMes(int Mes) { return std::to_string(Mes); }  // an integer of the run, never outside text

// The trial-balance rows of a list of accounts, per account (`credito`/`debito` name the movement columns).
std::string SQLContas(TContextoRegras& ctx, const std::string& Contas, int Mes, const char* credito,
                      const char* debito, const char* juncao) {
    // `Contas` is inserted as it stands, so it must already be a list fit for IN. The aliases
    // `credito` and `debito` decide which column names the caller can read afterwards. The inner
    // join and the grouping give one row per account with rows in the month; an account without
    // any does not appear.
    return std::string("SELECT B.BALCO,B.TITCO,SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) ") + credito +
           ",SUM(A.DEBIT) " + debito + ",SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B " +
           juncao + "  WHERE B.BALCO IN (" + Contas + ") AND A.MES=" + TextoMes(Mes) + ctx.FiltroUG() +
           ctx.FiltraDB("A") + ctx.FiltraDB("B") + " GROUP BY B.BALCO,B.TITCO ";
}

// Reads the rows still open in ctx.AUX, so the caller must not have run another query in between.
// It lists all accounts of the set, including those that passed, and shows amounts without their
// sign.
void EscreveLinhasValor(TContextoRegras& ctx, const std::string& Titulo, const std::string& Rotulo,
                        const std::string& Coluna, const std::string& Contas) {
    ctx.WriteMemo(Titulo);
    ctx.WriteMemo("->" + Rotulo + " CONTAS=" + Contas);
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next())
        ctx.WriteMemo(ctx.AUX.FieldByName("BALCO").AsString() + "  =>" + Coluna + "= " +
                      FormataValor(VALOR_ABSOLUTO(Valor(ctx.AUX, Coluna))) + " " +
                      ctx.AUX.FieldByName("TITCO").AsString());
    ctx.WriteMemo(" ");
}

}  // namespace

// The balances are compared by absolute value, so a debit account at -150.00 matches a credit
// account at 150.00. Accounts without a row take no part, and a single row has nothing to differ
// from.
void VALIDA_SALDOS_IDENTICOS(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                             const std::string& Solucao, int Mes) {
    ctx.Abre(ctx.AUX, SQLContas(ctx, Contas, Mes, "CREDI", "DEBIT", "ON A.BALCO=B.BALCO"));
    ctx.AUX.First();
    // The first row serves as reference for the others. The query has no ORDER BY, but the choice
    // does not matter: if any two balances differ, at least one differs from the reference.
    const db::Decimal referencia =
        ctx.AUX.Eof() ? db::Decimal() : VALOR_ABSOLUTO(Arredonda(Valor(ctx.AUX, "SALDO_FINAL")));
    bool falha = false;
    for (; !ctx.AUX.Eof(); ctx.AUX.Next())
        if (VALOR_ABSOLUTO(Arredonda(Valor(ctx.AUX, "SALDO_FINAL"))) != referencia) falha = true;
    if (!falha) return;
    ctx.TemInconsistencias = true;
    ctx.WriteMemo("************ VALIDAÇÃO: " + Titulo + " **************");
    ctx.WriteMemo("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS " + Contas + " DEVEM SER IDÊNTICOS");
    // The second pass prints each account, because the mismatch lies between them and no single
    // one can be named as wrong.
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next())
        ctx.WriteMemo(ctx.AUX.FieldByName("BALCO").AsString() + "  =>SALDO FINAL= " +
                      FormataValor(VALOR_ABSOLUTO(Valor(ctx.AUX, "SALDO_FINAL"))) + " " +
                      ctx.AUX.FieldByName("TITCO").AsString());
    ctx.WriteMemo(Solucao);
    ctx.WriteMemo(" ");
}

// `Coluna` must be an alias of the query: SALDO_INICIAL, CREDITO, DEBITO or SALDO_FINAL. An
// account list without rows passes.
void VALIDA_VALOR_ZERADO(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                         const std::string& Rotulo, const std::string& Coluna, int Mes) {
    ctx.Abre(ctx.AUX, SQLContas(ctx, Contas, Mes, "CREDITO", "DEBITO", "ON A.BALCO=B.BALCO"));
    bool falha = false;
    // Each account is tested alone, so 50.00 on one and -50.00 on another is a failure although
    // their sum is zero.
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next())
        if (!Arredonda(Valor(ctx.AUX, Coluna)).IsZero()) falha = true;
    if (!falha) return;
    ctx.TemInconsistencias = true;
    EscreveLinhasValor(ctx, Titulo, Rotulo, Coluna, Contas);
}

// Works in two stages: the accounts are tested first, and only a suspected zero leads to the query
// on the budget records. An entity without such records is not reported.
void VALIDA_VALOR_NAO_ZERADO(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                             const std::string& Rotulo, const std::string& Coluna, int Mes) {
    // Kept in a variable because it is run again for the report after the budget query has
    // replaced the rows in ctx.AUX.
    const std::string sql = SQLContas(ctx, Contas, Mes, "CREDITO", "DEBITO", "ON  A.BALCO=B.BALCO");
    ctx.Abre(ctx.AUX, sql);
    bool suspeita = false;
    ctx.AUX.First();
    if (ctx.AUX.Eof()) suspeita = true;  // no row counts as one row of value zero
    // One zero account is enough, even if the others have a balance.
    for (; !ctx.AUX.Eof(); ctx.AUX.Next())
        if (Valor(ctx.AUX, Coluna).IsZero()) suspeita = true;
    if (!suspeita) return;
    // the entity's budget records, under FiltroUG's scope put on DESORC's entity column
    std::string condicao = ctx.escopo.ParaUG(TColunaEscopo::EMPRESA);
    const std::string e = " AND ";
    // The scope condition comes ready to follow another one. Here it opens the WHERE clause, so a
    // leading " AND " is cut off: " AND X=1" becomes "  X=1".
    if (condicao.rfind(e, 0) == 0) condicao = "  " + condicao.substr(e.size());
    std::string sqlOrc = "SELECT COUNT(FICHA) AS ORCAMENTO FROM DESORC";
    const std::string particao = ctx.cadcli.FiltraDB("", "AND");
    // The database filter begins with AND, so it needs a condition before it: the scope if there
    // is one, otherwise 1=1. With neither, the count runs without WHERE.
    if (!condicao.empty())
        sqlOrc += " WHERE " + condicao + particao;
    else if (!particao.empty())
        sqlOrc += " WHERE 1=1" + particao;
    ctx.Abre(ctx.AUX, sqlOrc);
    const bool temOrcamento = ctx.AUX.FieldByName("ORCAMENTO").AsInteger() > 0;
    if (!temOrcamento) return;
    // Restores the account rows for EscreveLinhasValor. If the list had no rows, only the title
    // and the label are written.
    ctx.Abre(ctx.AUX, sql);
    ctx.TemInconsistencias = true;
    EscreveLinhasValor(ctx, Titulo, Rotulo, Coluna, Contas);
}

// Each group is reduced to one amount, less its deduction, and the two amounts are compared
// without sign. Only the totals count; how they are spread over the accounts is not examined.
void VALIDA_GRUPOS_IGUAIS(TContextoRegras& ctx, const std::string& GrupoA, const std::string& GrupoB,
                          const std::string& ColunaA, const std::string& ColunaB, const std::string& Titulo, int Mes,
                          const std::string& DeduzA, const std::string& DeduzB) {
    // Each call replaces the rows in ctx.AUX, so the amount is taken out before the next sum is
    // opened.
    auto soma = [&](const std::string& lista, const std::string& coluna) {
        ctx.Abre(ctx.AUX,
                 "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDITO,SUM(A.DEBIT) DEBITO,"
                 "SUM(A.SALDO_FINAL) SALDO_FINAL,CAST(SUM(A.CREDI)-SUM(A.DEBIT) AS NUMERIC(14,2)) SALDO_FINAL2  "
                 "FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.BALCO IN (" +
                     lista + ") AND A.MES=" + TextoMes(Mes) + ctx.FiltroUG() + ctx.FiltraDB("A") + ctx.FiltraDB("B"));
        return Valor(ctx.AUX, coluna);
    };
    // A deduction made only of spaces or tabs counts as absent; otherwise it would produce an IN
    // list without accounts.
    auto preenchido = [](const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; };
    db::Decimal a = soma(GrupoA, ColunaA);
    // The deduction is taken from the signed sum, before the absolute value: -500.00 less -120.00
    // gives -380.00, which equals a group B of 380.00.
    if (preenchido(DeduzA)) a -= soma(DeduzA, ColunaA);
    db::Decimal b = soma(GrupoB, ColunaB);
    if (preenchido(DeduzB)) b -= soma(DeduzB, ColunaB);
    if (VALOR_ABSOLUTO(Arredonda(a)) == VALOR_ABSOLUTO(Arredonda(b))) return;

    ctx.TemInconsistencias = true;
    ctx.WriteMemo(Titulo);
    // The rule is recognised by its number inside the title, so changing the titles in Passo10
    // also changes which message is written here.
    const bool regra52 = Titulo.find("47.4.52") != std::string::npos;
    if (!regra52)
        ctx.WriteMemo("-> MOVIMENTO DE " + ColunaA + " DAS SEGUINTES CONTAS " + GrupoA + " DEVEM SER IGUAIS AO " +
                      ColunaB + " DAS SEGUINTES CONTAS " + GrupoB);
    else if (ctx.Ano < 2023)
        ctx.WriteMemo("O saldo final dos Códigos Contábeis 2188_01xx e 895510000 devem ser iguais.");
    else
        ctx.WriteMemo("O saldo final dos Códigos Contábeis 2188_01xx e 899510000 devem ser iguais.");
    // The comparison used rounded amounts, while the report starts from the unrounded ones. The
    // difference is taken between absolute values, as in the test: -500.00 against 480.00 shows
    // 20.00, not 980.00.
    const db::Decimal absA = VALOR_ABSOLUTO(a), absB = VALOR_ABSOLUTO(b);
    ctx.WriteMemo("->" + GrupoA + (preenchido(DeduzA) ? " MENOS O SALDO DE " + DeduzA : std::string()) + " => " +
                  ColunaA + "=" + FormataValor(absA));
    ctx.WriteMemo("->" + GrupoB + (preenchido(DeduzB) ? " MENOS O SALDO DE " + DeduzB : std::string()) + " => " +
                  ColunaB + "=" + FormataValor(absB));
    ctx.WriteMemo("->DIFERENÇA = " + FormataValor(VALOR_ABSOLUTO(absA - absB)));
    if (regra52)
        ctx.WriteMemo(ctx.Ano < 2023 ? "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são "
                                       "correspondentes a movimentação da 8955xx."
                                     : "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são "
                                       "correspondentes a movimentação da 8995xx.");
    ctx.WriteMemo(" ");
}

}  // namespace qvor::monthly::balancete::regras
