// Two checks other states' courts and the extra-budget controls impose: the financial assets against the
// availability and commitment controls (MT "APLIC CON43", TO "SICAP BV12"), and the extra-budget records of
// the retention accounts 2188_01 against their extra-budget origin (SP).
#include <cstdio>
#include <string>

#include "monthly/balancete/regras/ContextoRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::balancete::regras {

namespace {

// Mask for the amounts of CONFERE_ATIVO_FINANCEIRO, passed explicitly because FormataValor would
// otherwise use its default mask.
const char* const kFormatoAtivo = "#,0.00";

std::string DoisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Appends the month, entity and partition conditions, so `sql` must end inside a WHERE clause, use
// aliases A and B and keep any OR in parentheses. The amount is returned by value, which lets a
// caller reuse the same query for its next balance.
db::Decimal SaldoFinal(TContextoRegras& ctx, db::Query& q, const std::string& sql, int Mes) {
    ctx.Abre(q, sql + " AND A.MES=" + std::to_string(Mes) + ctx.FiltroUG() + ctx.FiltraDB("A") + ctx.FiltraDB("B"));
    return Valor(q, "SALDO_FINAL");
}

}  // namespace

void CONFERE_ATIVO_FINANCEIRO(TContextoRegras& ctx, int Mes) {
    const bool mt = EhAPLIC_MT(ctx.cliente);
    // MT takes precedence, so one set of accounts and texts applies per run. For other clients the
    // function returns before any statement is opened.
    const bool to = !mt && EhSICAP_TO(ctx.cliente);
    if (!mt && !to) return;
    const std::string juncao = "FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON  A.DB=B.DB AND A.BALCO=B.BALCO WHERE ";
    std::string sqlC, sqlK, titulo, linha1, linha2, rotulo;
    int estrelas = 108;
    if (mt) {
        // The availability accounts change after 2015: 2015 still reads 72111010000 to
        // 72111030000, 2016 reads 72111000000 to 72113000000. The same flag picks the memo texts
        // below, which keeps the accounts shown equal to those summed.
        const bool depois2015 = ctx.Ano > 2015;
        sqlC = "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  " + juncao +
               (depois2015 ? "B.TIPO='A' AND A.BALCO IN ('72111000000', '72112000000', '72113000000')"
                           : "B.TIPO='A' AND A.BALCO IN ('72111010000', '72111020000', '72111030000')");
        // The commitment balance is multiplied by -1 in the statement, so a stored -300.00 arrives
        // as 300.00 and can be subtracted from the availability total.
        sqlK = "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL " + juncao +
               "A.BALCO LIKE '82114%' AND B.TIPO='A'";
        titulo = "****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE SALDOS) "
                 "****************************";
        if (depois2015) {
            linha1 = "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                     "CONTAS(72111000000 + 72112000000 +";
            linha2 = "72113000000) MENOS O SALDO DA CONTA (82114000000)!";
            rotulo = "(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = ";
        } else {
            linha1 = "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                     "CONTAS(72111010000 + 72111020000 +";
            linha2 = "72111030000) MENOS O SALDO DA CONTA (82114000000)!";
            rotulo = "(72111010000 + 72111020000 + 72111030000) MENOS (82114000000)  = ";
        }
    } else {
        sqlC = "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  " + juncao +
               "B.TIPO='A' AND A.BALCO like '7211%'";
        sqlK = "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL " + juncao +
               "(A.BALCO LIKE '82114%' OR A.BALCO LIKE '82115%') AND B.TIPO='A'";
        titulo = "****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
                 "****************************";
        linha1 = "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(7211XXXXXXX";
        linha2 = "MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!";
        rotulo = "(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = ";
        estrelas = 109;
    }
    // C and K are rounded before the subtraction, so their difference is exact to the cent. With C
    // = 1000.00 and K = 300.00 the control is 700.00.
    const db::Decimal C = Arredonda(SaldoFinal(ctx, ctx.CdsAux, sqlC, Mes));
    const db::Decimal K = Arredonda(SaldoFinal(ctx, ctx.AUX, sqlK, Mes));
    // Restricted to accounts marked ISF = 'F'. K has already been copied out of AUX, so the query
    // can be opened again here.
    const db::Decimal F = SaldoFinal(
        ctx, ctx.AUX,
        "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL " + juncao +
            "A.BALCO LIKE '1%' AND B.TIPO='A' and A.ISF = 'F'",
        Mes);
    const db::Decimal controle = C - K;
    // The assets are rounded only for this test: 700.0040 equals a control of 700.00 and the check
    // ends without a memo line.
    if (Arredonda(F) == controle) return;
    ctx.TemInconsistencias = true;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo(titulo);
    ctx.WriteMemo(linha1);
    ctx.WriteMemo(linha2);
    ctx.WriteMemo("");
    ctx.WriteMemo("SALDO FINAL");
    ctx.WriteMemo("ATIVO(1XXX \"F\") = " + FormataValor(F, kFormatoAtivo));
    ctx.WriteMemo(rotulo + FormataValor(controle, kFormatoAtivo));
    // The sign is kept: assets of 650.00 against a control of 700.00 print a difference of -50.00,
    // showing which side is short.
    ctx.WriteMemo("DIFERENÇA = " + FormataValor(F - controle, kFormatoAtivo));
    ctx.WriteMemo(Linha(estrelas));
    ctx.WriteMemo(" ");
}

std::string DataFichasExtras(int Mes, int Ano) {
    // Periods above 12 are brought back to December before the last day is looked up. For 2023,
    // period 13 gives "31.12.2023", period 0 gives "01.01.2023" and period 4 gives "30.04.2023".
    const int mes = Mes > 12 ? 12 : (Mes == 0 ? 1 : Mes);
    const int dia = Mes == 0 ? 1 : shell::UltimoDiaMes(mes, Ano);
    return DoisDigitos(dia) + "." + DoisDigitos(mes) + "." + std::to_string(Ano);
}

void CONFERE_FICHAS_EXTRAS(TContextoRegras& ctx, int Mes) {
    if (!ctx.SP()) return;
    const std::string data = DataFichasExtras(Mes, ctx.Ano);
    ctx.Abre(ctx.AUX,
             "SELECT A.EMPRESA FROM SALDO_EXTRA A WHERE EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
             "A.EMPRESA AND COALESCE(Z.INCORPORADO,'N') <> 'S'" +
                 ctx.FiltraDB("Z") + ") " + ctx.FiltraDB("A"));
    ctx.AUX.Close();
    // The scope is rendered on A.EMPRESA, the column of EXTRA in both statements below, or
    // replaced by the blank text when there is no entity condition.
    const std::string entidade = ctx.escopo.TemCondicao() ? ctx.escopo.ParaUG(TColunaEscopo::A_EMPRESA) : ctx.brancosUG;
    const std::string particao = ctx.FiltraDB("A") + ctx.FiltraDB("b");

    // records whose balance differs from their origin's
    ctx.AUX.Close();
    // The underscore in '2188_01%' is a wildcard for one character, so 2188101 and 2188301 both
    // qualify. The coalesce makes a missing origin count as 0: a record of 120.00 without origin
    // rows is listed, one of 0.00 is not. The two balances are compared as stored, with no
    // rounding.
    ctx.AUX.SetSQL(
        "WITH RECURSIVE TABELA AS (         select A.EXTRA, A.EMPRESA, A.BALCO_TCE, A.SALDO AS SALDO_FICHA,           "
        "coalesce((select sum(Z.SALDO)           from DESPES_SALDO_RETENCAO_EXTRA_F(:DATA, A.EXTRA, A.EMPRESA) Z), 0) "
        "SALDO_89           from EXTRA A           inner join tabempresa b on b.empresa = a.empresa           where "
        "A.BALCO_TCE like '2188_01%' " +
        entidade + " " + particao +
        "          and COALESCE(B.INCORPORADO,'N')<>'S') SELECT * FROM TABELA WHERE SALDO_FICHA <> SALDO_89 ");
    ctx.AUX.ParamByName("DATA").SetString(data);
    ctx.Abre(ctx.AUX);
    // Heading, lines and frame are written only when there is a row, so a run without divergences
    // adds nothing to the memo.
    if (!ctx.AUX.IsEmpty()) {
        ctx.WriteMemo(" ");
        ctx.WriteMemo(Linha(109));
        ctx.WriteMemo("Fichas Extras com divergências: ");
        for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next())
            ctx.WriteMemo("A Ficha Extra " + ctx.AUX.FieldByName("EXTRA").AsString() + "/" +
                          ctx.AUX.FieldByName("EMPRESA").AsString() + " possui saldo final de " +
                          FormataValor(Valor(ctx.AUX, "SALDO_FICHA")) + " divegente do saldo da Origem Extra " +
                          FormataValor(Valor(ctx.AUX, "SALDO_89")));
        ctx.WriteMemo(Linha(109));
        ctx.WriteMemo(" ");
        ctx.TemInconsistencias = true;
    }

    // records whose origin has a negative balance
    ctx.AUX.Close();
    // One negative origin row is enough to list the record. Origins of 500.00 and -20.00 add up to
    // 480.00 and can match the record's balance in the check above, yet they are reported here.
    // Inside the subselect `b` is the function's result; outside it is tabempresa. The list is
    // ordered by entity, then by record.
    ctx.AUX.SetSQL(
        "with recursive tabela as ( select a.extra, a.empresa, coalesce((select FIRST 1 'S' from "
        "despes_saldo_retencao_extra_f(:DATA, a.extra, a.empresa) b where b.saldo < 0),'N') as possui_negativo  "
        "from extra a inner join tabempresa b on b.empresa = a.empresa where a.balco_tce like '2188_01%' " +
        entidade + " " + particao +
        "and coalesce(b.incorporado, 'N') <> 'S') select x.extra, x.empresa from tabela x where x.possui_negativo = "
        "'S' order by 2,1 ");
    ctx.AUX.ParamByName("DATA").SetString(data);
    ctx.Abre(ctx.AUX);
    if (!ctx.AUX.IsEmpty()) {
        ctx.WriteMemo(" ");
        ctx.WriteMemo(Linha(109));
        ctx.WriteMemo("Fichas Extras com Origem Extra negativa");
        for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next())
            ctx.WriteMemo("Ficha Extra " + ctx.AUX.FieldByName("EXTRA").AsString() +
                          " - Entidade: " + ctx.AUX.FieldByName("EMPRESA").AsString());
        // The closing period 13 has its own menu entry, so the user is directed there; other
        // periods are sent to the routine entries.
        ctx.WriteMemo(Mes == 13 ? "Para verificar e corrigir entre no Menu Lançamento Final > Verificação e Ajuste "
                                  "de Extras (LANÇAMENTO DE RETENÇÃO)"
                                : "Para verificar e corrigir entre no Menu Lançamento Rotina > Verificação e Ajuste "
                                  "de Extras (LANÇAMENTO DE RETENÇÃO)");
        ctx.WriteMemo(Linha(109));
        ctx.WriteMemo(" ");
        ctx.TemInconsistencias = true;
    }
}

}  // namespace qvor::monthly::balancete::regras
