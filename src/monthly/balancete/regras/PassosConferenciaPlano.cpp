// Steps 18 to 22: the identities of the chart checked on every trial balance: the patrimonial group
// balances, the final-balance pairs of the classes, the financial liabilities against the commitment
// control (with the liquidations that created no liability), the inscription of payables (RO), the
// availability by resource, and the cash of the Contas module against the diary's cash accounts.
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/regras/TabelasRegras.h"
#include "monthly/balancete/uIPCASP.h"

namespace qvor::monthly::balancete::regras {

namespace {

using C = const TContextoRegras&;

// The month goes into the SQL as a bare number, so March is 3 and not 03, and it is compared with
// the numeric A.MES and with EXTRACT(MONTH ...).
std::string TextoMes(int mes) { return std::to_string(mes); }
std::string Curto(const db::Decimal& v) { return FormataValor(v, kFormatoCurto); }

// The indicator stored on the month row wins, and the one on the chart account is used only when
// the row has none. Both fragments here work only in a query that names the balance or journal
// table A, and this one also needs the chart as B.
const char* const kISF_F = "COALESCE(A.ISF,B.identificador_sup_finan)='F'";
const char* const kNaoDetalheBancario = "NOT EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO)";

// The sums of the month's analytic rows (A joined with B) under the run's scope, with `colunas` and the
// condition `onde`.
std::string SomaMes(TContextoRegras& ctx, const std::string& colunas, const std::string& onde) {
    // The condition is joined with a plain AND, so a caller whose condition has an OR at its top
    // level must bracket it, or the type, month and scope filters would bind to only one branch.
    // The first FiltraDB belongs to the join and the last to the WHERE. There is no GROUP BY, so
    // exactly one row comes back, with NULL sums when no account matches.
    return "SELECT " + colunas + " FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO" +
           ctx.FiltraDB("B") + " WHERE B.TIPO='A' AND A.MES=" + TextoMes(ctx.Mes()) + " AND " + onde +
           ctx.FiltroUG() + ctx.FiltraDB("A");
}

// Step 19's pairs.
const char* const kParesPCASP[][2] = {
    {"510000000", "610000000"}, {"520000000", "620000000"}, {"521000000", "621000000"},
    {"522000000", "622000000"}, {"530000000", "630000000"}, {"531000000", "631000000"},
    {"532000000", "632000000"}, {"710000000", "810000000"}, {"720000000", "820000000"},
};

// Step 20: the court deposits of the state.
std::string PrefixoDepositos(C c) {
    // The longer prefix takes in fewer accounts: 113520000 is matched by 1135 but not by 1135108.
    // RR joins the short group from 2022 on and uses 1135 before that.
    const bool curto = EhSIAPC_RS(c.cliente) || c.SP() || EhSICOM_MS(c.cliente) || EhSIGFIS_RJ(c.cliente) ||
                       EhSAGRES_PI(c.cliente) || EhSIGAP_RO(c.cliente) || EhSICOM_MG(c.cliente) ||
                       (EhSAGRES_RR(c.cliente) && c.Ano >= 2022);
    return curto ? "1135108" : "1135";
}

// Step 20: the commitment-control case of the run: its codes and its line.
struct TCasoControle {
    // Account prefixes, not full codes: Prefixos turns them into LIKE tests joined by OR, so an
    // account that matched two of them would still be summed once.
    std::vector<const char*> codigos;
    // Label printed directly before the control total. It is a separate literal, so changing
    // codigos does not change it.
    const char* linha;
};
// The first matching case wins, so the order matters. SP from 2022 on is settled before the
// December inscription is looked at, and RO with the inscription must come ahead of the general
// inscription case, which would otherwise take it. An SP run of 2022 gets 63150, and one of 2023
// gets 63180 in its place.
TCasoControle CasoControle(C c) {
    if (c.SP() && c.Ano >= 2023)
        return {{"6221302", "6221303", "63120", "63172", "63130", "63180", "63210", "63270"},
                "6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\") ="};
    if (c.SP() && c.Ano == 2022)
        return {{"6221302", "6221303", "63120", "63172", "63130", "63150", "63210", "63270"},
                "6221302+6221303+6312000+63130+63150+63210+2188XXX(\"F\") ="};
    if (c.vInscricaoRestosMes12 && EhSIGAP_RO(c.cliente))
        return {{"6327", "63172", "63120", "63130", "63210"},
                "6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") ="};
    if (c.vInscricaoRestosMes12)
        return {{"6221302", "6221303", "6221306", "6221307", "63120", "63130", "63210"},
                "6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") ="};
    return {{"6221302", "6221303", "6221306", "6221307", "63120", "63172", "63130", "63210", "63270"},
            "6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\") ="};
}

// Builds a bracketed group that can stand beside other conditions: A.BALCO with 63120 and 63130
// gives (A.BALCO LIKE '63120%' OR A.BALCO LIKE '63130%'). The opening bracket is written with the
// first prefix, so the list must not be empty.
std::string Prefixos(const std::string& coluna, const std::vector<const char*>& prefixos) {
    std::string r;
    for (const char* p : prefixos) r += (r.empty() ? "(" : " OR ") + coluna + " LIKE '" + p + "%'";
    return r + ")";
}

const char* const kCabecalhoSaldos =
    "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) ****************************";

// Step 20, item 5: the liquidations of the journal month that created no liability.
void ListaEmpenhosSemObrigacao(TContextoRegras& ctx, const std::string& mesDiario) {
    // This query has its own control list, separate from CasoControle. The prefix 6312 covers
    // 63120 and its siblings, and the SP branches below add one code for the year and replace the
    // whole message line to match.
    std::vector<const char*> controle = {"6221302", "6221303", "6312", "63130", "63210"};
    std::string linha =
        "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS DEPÓSITOS AO "
        "TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! ";
    if (ctx.SP() && ctx.Ano >= 2023) {
        controle.push_back("63180");
        linha = "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS DEPÓSITOS "
                "AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                "CONTAS(6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\"))! ";
    } else if (ctx.SP() && ctx.Ano == 2022) {
        controle.push_back("63150");
        linha = "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS DEPÓSITOS "
                "AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                "CONTAS(6221302+6221303+6312000+63130+63150+63210+2188XXX(\"F\"))! ";
    }
    // Accounts under 2188 are left out here and are not in the control list either, so their
    // entries do not reach the sum. In Passo20 the financial ones stand on both sides of the
    // comparison and cancel out.
    const std::string passivo = "((A.BALCO LIKE '2%' AND A.BALCO NOT LIKE '2188%' AND " + std::string(kISF_F) +
                                ") OR (A.BALCO LIKE '1135%' AND " + kNaoDetalheBancario + "))";
    const std::string contasControle = Prefixos("A.BALCO", controle);
    // Each liquidation is netted: liability entries count as credit minus debit, control entries
    // as debit minus credit. A credit of 100 on a liability gives +100 and a credit of 100 on a
    // control account gives -100, so the pair sums to zero and HAVING drops it. With the control
    // entry alone the sum is -100 and the commitment is listed. The date is part of the group, so
    // entries of one document on two dates are netted separately. COALESCE keeps entries with a
    // null EVENTO, which NOT IN would otherwise discard.
    ctx.Abre(ctx.AUX2,
             "SELECT A.UG,A.DATAE,A.NDOC,A.ANO_DOC,SUM(CASE WHEN " + passivo +
                 " THEN A.CREDI-A.DEBIT ELSE A.DEBIT-A.CREDI END) SALDO_FINAL FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B "
                 "ON B.BALCO=A.BALCO" +
                 ctx.FiltraDB("B") + " WHERE A.IE=4 AND EXTRACT(MONTH FROM A.DATAE)=" + mesDiario +
                 " AND COALESCE(A.EVENTO,'') NOT IN ('3.R.060','3.R.061') AND (" + contasControle + " OR " + passivo +
                 ")" + ctx.FiltroUGLiquidacao + ctx.FiltraDB("A") +
                 " GROUP BY A.UG,A.DATAE,A.NDOC,A.ANO_DOC HAVING CAST(SUM(CASE WHEN " + passivo +
                 " THEN A.CREDI-A.DEBIT ELSE A.DEBIT-A.CREDI END) AS NUMERIC(14,2))<>0 ORDER BY A.UG,A.DATAE,A.NDOC");
    ctx.AUX2.First();
    // Nothing is written when no liquidation is out of balance. That can happen even though the
    // totals differ, since this looks at one journal month and the totals are final balances. For
    // month 0 no date can match, so the list is empty.
    if (ctx.AUX2.Eof()) return;
    ctx.WriteMemo("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA LIQUIDAÇÃO) "
                  "****************************");
    ctx.WriteMemo("OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A OBRIGAÇÃO "
                  "FINANCEIRA NAS CONTAS DO PASSIVO GRUPO 2XXXX ");
    ctx.WriteMemo(linha);
    ctx.TemInconsistencias = true;
    for (; !ctx.AUX2.Eof(); ctx.AUX2.Next())
        ctx.WriteMemo("UG:" + ctx.AUX2.FieldByName("UG").AsString() + " EMPENHO:" +
                      ctx.AUX2.FieldByName("NDOC").AsString() + "/" + ctx.AUX2.FieldByName("ANO_DOC").AsString() +
                      " DATA:" + ctx.AUX2.FieldByName("DATAE").AsString() + " DIFERENÇA:" +
                      Curto(Valor(ctx.AUX2, "SALDO_FINAL")));
    ctx.WriteMemo(Linha(72));
}

// Step 22: the cash codes of the year.
std::string CodigosCaixa(int ano) {
    // These codes are only wording for the alert. The accounts that are really summed are chosen
    // by the condition built in Passo22.
    return ano >= 2025 ? "111000000 + 114000000 + 121300000 + 122300000" : "111000000 + 114000000";
}

}  // namespace

void Passo18(TContextoRegras& ctx) {
    // Groups 1 and 3 are taken as credit minus debit, and groups 2 and 4 below with the opposite
    // sign, so that balanced books give equal figures. A debit of 100 in group 1 against a credit
    // of 100 in group 2 gives -100 on both sides.
    ctx.Abre(ctx.CdsAux, SomaMes(ctx, "SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL",
                                 "B.GRUPO='P' AND (A.BALCO LIKE '1%' OR A.BALCO LIKE '3%')"));
    ctx.Abre(ctx.AUX, SomaMes(ctx, "SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL",
                              "B.GRUPO='P' AND (A.BALCO LIKE '2%' OR A.BALCO LIKE '4%')"));
    // Both result sets are read together, which is why the two queries use different datasets of
    // the context: reopening CdsAux for the second would lose the first.
    const db::Decimal mes13 = Valor(ctx.CdsAux, "SALDO_MES"), final13 = Valor(ctx.CdsAux, "SALDO_FINAL");
    const db::Decimal mes24 = Valor(ctx.AUX, "SALDO_MES"), final24 = Valor(ctx.AUX, "SALDO_FINAL");
    // A difference in either the month's movement or the final balance is enough to report, and
    // the message then shows both pairs. The comparison is made on rounded values, so residues
    // below the rounding do not raise it.
    if (Arredonda(mes13) == Arredonda(mes24) && Arredonda(final13) == Arredonda(final24)) return;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo(kCabecalhoSaldos);
    ctx.WriteMemo("->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES ENTRE CONTAS DO GRUPO "
                  "(1XXX + 3XXX) = (2XXX + 4XXXX) ! ");
    ctx.WriteMemo("SALDO DO MÊS");
    ctx.WriteMemo("1XXX + 3XXX =" + Curto(mes13));
    ctx.WriteMemo("2XXX + 4XXX =" + Curto(mes24));
    ctx.WriteMemo(Linha(72));
    ctx.WriteMemo("SALDO DO FINAL");
    ctx.WriteMemo("1XXX + 3XXX =" + Curto(final13));
    ctx.WriteMemo("2XXX + 4XXX =" + Curto(final24));
    ctx.WriteMemo(Linha(74, '-'));
    ctx.WriteMemo(" ");
    ctx.TemInconsistencias = true;
}

void Passo19(TContextoRegras& ctx) {
    // Each pair is passed as two full nine-digit codes, not as prefixes, and the comparison and
    // its message are left to VALIDA_SALDOS_IDENTICOS. The table holds groups as well as their
    // subgroups, for example 52/62 followed by 521/621 and 522/622.
    for (const auto& p : kParesPCASP)
        VALIDA_SALDOS_IDENTICOS(ctx, ListaContas({p[0], p[1]}),
                                std::string("ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS DAS CONTAS ") + p[0] +
                                    "=" + p[1],
                                "", ctx.Mes());
}

void Passo20(TContextoRegras& ctx) {
    const int mes = ctx.Mes();
    // The trial balance can have months above 12 but a journal date cannot, so month 13 reads the
    // journal as 12. Month 0 stays 0, which equals no calendar month.
    const std::string mesDiario = mes == 0 ? "0" : mes <= 12 ? TextoMes(mes) : "12";
    // The opening month of MT has its own account selection: it uses the wide 1135 prefix, drops
    // account 21891029500 in items 1 and 7, and takes the whole of 6311 in item 7.
    const bool mt0 = mes == 0 && EhAPLIC_MT(ctx.cliente);
    const char* const colunas = "SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL";
    // 1. financial liabilities and the court deposits that are not bank details
    const std::string depositos = mt0 ? "1135" : PrefixoDepositos(ctx);
    // The two alternatives are bracketed together so that the MT exclusion, and the filters
    // SomaMes adds, apply to both. A deposit account that a bank detail points to is left out
    // here; Passo22 counts it as cash instead.
    ctx.Abre(ctx.CdsAux, SomaMes(ctx, colunas,
                                 "((A.BALCO LIKE '2%' AND " + std::string(kISF_F) + ") OR (A.BALCO LIKE '" +
                                     depositos + "%' AND " + kNaoDetalheBancario + "))" +
                                     (mt0 ? " AND A.BALCO NOT LIKE '21891029500'" : "")));
    const db::Decimal passivo = Valor(ctx.CdsAux, "SALDO_FINAL");
    // 2. the commitment control
    const TCasoControle caso = CasoControle(ctx);
    // The financial 2188 accounts are added to the control because item 1 already has them among
    // the liabilities, so they do not cause a difference by themselves.
    ctx.Abre(ctx.AUX, SomaMes(ctx, colunas,
                              "((A.BALCO LIKE '2188%' AND " + std::string(kISF_F) + ") OR " +
                                  Prefixos("A.BALCO", caso.codigos) + ")"));
    const db::Decimal controle = Valor(ctx.AUX, "SALDO_FINAL");
    // 3. the adjustment of the precatory payments (up to 2013)
    db::Decimal ajuste;
    // From 2014 on the query is skipped and ajuste keeps its initial value. Up to 2013 it takes
    // the journal entries from January through the month, not the month alone, because the result
    // is added to a final balance.
    if (ctx.Ano <= 2013) {
        ctx.Abre(ctx.AUX2, "SELECT SUM(A.CREDI-A.DEBIT) SALDO FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON "
                           "B.BALCO=A.BALCO" +
                               ctx.FiltraDB("B") + " WHERE A.BALCO LIKE '2%' AND A.BALCO NOT LIKE '2188%' AND " +
                               kISF_F +
                               " AND A.IE=10 AND A.EVENTO IN ('3.R.099','3.R.0991','3.R.0992') AND EXTRACT(MONTH "
                               "FROM A.DATAE)<=" +
                               mesDiario + ctx.FiltroUGLiquidacao + ctx.FiltraDB("A"));
        // Read at once, because ListaEmpenhosSemObrigacao reopens AUX2 for its own query.
        ajuste = Valor(ctx.AUX2, "SALDO");
    }
    // 4. liabilities against the control
    const db::Decimal passivoAjustado = passivo + ajuste;
    // There is no return when the sides agree: the inscription and the availability checks below
    // are independent and must still run.
    if (Arredonda(passivoAjustado) != Arredonda(controle)) {
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS(LIQUIDAÇÃO X "
                      "OBRIGAÇÃO ) ****************************");
        ctx.WriteMemo(ctx.SP() ? "->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                                 "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                                 "CONTAS(6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\"))! "
                               : "->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                                 "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                                 "CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! ");
        ctx.WriteMemo("SALDO DO MÊS");
        ctx.WriteMemo("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  " + Curto(passivoAjustado));
        ctx.WriteMemo(caso.linha + Curto(controle));
        // Control minus liabilities, so liabilities of 900 against a control of 1,000 print 100.
        ctx.WriteMemo("DIFERENÇA = " + Curto(controle - passivoAjustado));
        ctx.WriteMemo(Linha(72));
        ctx.WriteMemo(" ");
        // The flag is set before the list is requested, so the step counts as inconsistent even if
        // no single commitment explains the difference.
        ctx.TemInconsistencias = true;
        // 5. the commitments behind the difference
        ListaEmpenhosSemObrigacao(ctx, mesDiario);
    }
    // 6. the inscription of payables (RO, December)
    if (ctx.vInscricaoRestosMes12 && EhSIGAP_RO(ctx.cliente)) {
        // The sign is turned on both sides of this check, so it affects the printed figures and
        // not the result. In the second query the prefix 6317 covers both 63171 and 63172 named in
        // the message.
        ctx.Abre(ctx.AUX, SomaMes(ctx, "SUM(A.SALDO_FINAL) * -1 SALDO_FINAL",
                                  PrefixosContas("A.BALCO", {"6221305", "6221306", "6221307"})));
        ctx.Abre(ctx.AUX2, SomaMes(ctx, "SUM(A.SALDO_FINAL) * -1 SALDO_FINAL",
                                   PrefixosContas("A.BALCO", {"6317", "6327"})));
        const db::Decimal inscrito = Valor(ctx.AUX, "SALDO_FINAL"), restos = Valor(ctx.AUX2, "SALDO_FINAL");
        if (Arredonda(inscrito) != Arredonda(restos)) {
            ctx.TemInconsistencias = true;
            ctx.WriteMemo("");
            ctx.WriteMemo("");
            ctx.WriteMemo("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS DE INSCRIÇÃO DE "
                          "RESTOS ****************************");
            ctx.WriteMemo("");
            ctx.WriteMemo("->OS SALDOS DAS CONTAS 6221305+6221306+6221307 DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS "
                          "63171+63172+6327! ");
            ctx.WriteMemo("");
            ctx.WriteMemo("SALDOS DAS CONTAS 6221305+6221306+6221307 =  " + Curto(inscrito));
            ctx.WriteMemo("SALDOS DAS CONTAS 63171+63172+6327 =  " + Curto(restos));
            ctx.WriteMemo("DIFERENÇA = " + Curto(inscrito - restos));
            ctx.WriteMemo(Linha(72));
        }
    }
    // 7. availability by resource
    // (each rule's message block keeps its own layout of blank lines and headings: the blocks stay apart)
    const std::string ativo =
        mt0 ? "((A.BALCO LIKE '1%' OR A.BALCO LIKE '2%') AND " + std::string(kISF_F) +
                  " OR A.BALCO LIKE '6221301%' OR A.BALCO LIKE '6311%') AND A.BALCO NOT LIKE '21891029500'"
            : "((A.BALCO LIKE '1%' OR A.BALCO LIKE '2%') AND " + std::string(kISF_F) +
                  " OR A.BALCO LIKE '6221301%' OR A.BALCO LIKE '631100%' OR A.BALCO LIKE '631710%')";
    // AND binds tighter than OR in this condition, so the financial indicator is required only of
    // groups 1 and 2, while the 6221301 and 631 accounts enter whatever their indicator. The added
    // outer brackets keep the OR branches under the filters of SomaMes.
    ctx.Abre(ctx.CdsAux, SomaMes(ctx, "SUM(A.SALDO_FINAL) SALDO_FINAL", "(" + ativo + ")"));
    // The balance of 82111 is negated to bring it to the sign of the other side: a stored -500 is
    // compared as 500.
    ctx.Abre(ctx.AUX, SomaMes(ctx, "SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL", "A.BALCO LIKE '82111%'"));
    const db::Decimal disponivel = Valor(ctx.CdsAux, "SALDO_FINAL"), destinacao = Valor(ctx.AUX, "SALDO_FINAL");
    // This return ends the step, so a check added after it would run only when the availability
    // differs.
    if (Arredonda(disponivel) == Arredonda(destinacao)) return;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo(kCabecalhoSaldos);
    ctx.WriteMemo("->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000 "
                  "E 63170000) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(821110000)! ");
    ctx.WriteMemo("SALDO FINAL");
    ctx.WriteMemo("ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  " + Curto(disponivel));
    ctx.WriteMemo("821110000 - Disponibilidade por destinação de recurso =" + Curto(destinacao));
    ctx.WriteMemo("DIFERENÇA = " + Curto(destinacao - disponivel));
    ctx.WriteMemo(Linha(72));
    ctx.WriteMemo(" ");
    ctx.TemInconsistencias = true;
}

void Passo22(TContextoRegras& ctx) {
    const int mes = ctx.Mes();
    // 1. the cash month
    int mesCaixa = mes;
    // For months above 12 the cash month may come from the journal. If an entry with IE 33 or 34
    // is found in January, mesCaixa becomes 1 and both sides are read for month 1. If none is
    // found, or it falls in December, mesCaixa stays 13: the cash book then takes all calendar
    // months and the diary reads the balance of month 13.
    if (mes >= 13) {
        // When the company scope gives no filter, brancosEmpresa takes its place in the query.
        const std::string escopo =
            ctx.escopo.ParaEmpresa(TColunaEscopo::A_UG).empty() ? ctx.brancosEmpresa : ctx.escopo.ParaEmpresa(TColunaEscopo::A_UG);
        ctx.Abre(ctx.QrAtualiza, "select first 1 extract(month from a.datae) AS MES from condia_tce a where a.ie in "
                                 "(33,34) " +
                                     escopo + ctx.FiltraDB("A"));
        // The end of data and a null month are both ruled out before the conversion, since
        // std::stoi throws on text that holds no number.
        if (!ctx.QrAtualiza.Eof() && !ctx.QrAtualiza.FieldByName("MES").IsNull()) {
            const std::string m = ctx.QrAtualiza.FieldByName("MES").AsString();
            if (!m.empty() && m != "12") mesCaixa = std::stoi(m);
        }
        ctx.QrAtualiza.Close();
    }
    // 2. the Contas cash book
    const bool sp2022 = ctx.SP() && ctx.Ano >= 2022;
    // The text is built in pieces: each branch adds its joins and ends in an open WHERE or AND,
    // which the date condition after them completes. Either branch must therefore be followed by a
    // condition.
    std::string livro = "SELECT SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI ";
    // SP from 2022 on joins the bank detail by account and sub-account and goes on to the chart,
    // to leave out details whose account is permanent. The LEFT JOIN with the default 'F' keeps
    // details that have no chart account. The other runs join by key and do not look at the
    // indicator.
    if (sp2022)
        livro += "INNER JOIN DESCON A ON A.CONTA=ORDCAI.CONTA" + ctx.FiltraDB("A") +
                 " INNER JOIN DESCON_DETALHE DD ON DD.CONTA=ORDCAI.CONTA AND DD.CONTAD=ORDCAI.CONTAD" +
                 ctx.FiltraDB("DD") + " LEFT JOIN CONPLA_TCE CP ON CP.BALCO=DD.BALCO_TCE" + ctx.FiltraDB("CP") +
                 " WHERE COALESCE(CP.IDENTIFICADOR_SUP_FINAN, 'F') <> 'P' AND ";
    else
        livro += "INNER JOIN DESCON_DETALHE DD ON DD.PK_DESCON_DETALHE=ORDCAI.FK_DESCON_DETALHE" + ctx.FiltraDB("DD") +
                 " INNER JOIN DESCON A ON A.PK_DESCON=DD.FK_DESCON" + ctx.FiltraDB("A") + " WHERE ";
    // Month 0 takes only the entries dated 1 January. Any other month accumulates from the start
    // of the year, so mesCaixa 3 sums January to March and can be set against a final balance.
    livro += mes == 0 ? "ORDCAI.DTLAN='01.01." + std::to_string(ctx.Ano) + "'"
                      : "EXTRACT(MONTH FROM ORDCAI.DTLAN)<=" + TextoMes(mesCaixa);
    ctx.Abre(ctx.AUX, livro + ctx.FiltroEmpresa() + ctx.FiltraDB("ORDCAI"));
    // Both sides are rounded before they are subtracted, so the difference is taken between
    // amounts as they would be shown.
    const db::Decimal contas = Arredonda(Valor(ctx.AUX, "SALDO"));
    // 3. the diary's cash accounts
    IQVORPrevidenciaPtr prev = TQVORPrevidencia::New(ctx.cadcli);
    using R = TRPPSContas;
    // The result is an SQL condition on the chart alias B, not a list of codes, and is placed
    // inside the larger conditions below.
    const std::string financeiro = prev->GetContasRPPSSemISF({R::TRCFinanceiro}, "B", true);
    const std::string permanenteKind = "COALESCE(A.ISF,B.identificador_sup_finan)='P'";
    // The base cash condition: 111, the 1135 accounts tied to a bank detail, and the accounts
    // returned for TRCFinanceiro. It tests the row's own ISF without falling back on the chart, so
    // a row with a null ISF does not qualify here.
    auto padrao = [&](const std::string& detalheBancario) {
        return "(a.isf = 'F' AND (A.BALCO LIKE '111%' OR (A.BALCO LIKE '1135%' AND " + detalheBancario + ") OR " +
               financeiro + "))";
    };
    // This and the IN form below select the same accounts, those some bank detail points to. They
    // are the opposite of kNaoDetalheBancario, used for the deposits in Passo20.
    const std::string existe = "EXISTS (SELECT BALCO_TCE FROM DESCON_DETALHE WHERE BALCO_TCE=A.BALCO)";
    const std::string em = "A.BALCO IN (SELECT BALCO_TCE FROM DESCON_DETALHE)";
    // The base condition holds unless one of the three cases below replaces it. Each of them keeps
    // it and adds permanent accounts through an OR: MT and MG from 2020, MS from 2022 and only
    // with the parameter RPPS_G_P set to S. MT also requires (55) or (80) in ESPECIFIC. The outer
    // brackets are needed because the month and scope filters are joined with AND.
    std::string contasCaixa = padrao(existe);
    if (EhAPLIC_MT(ctx.cliente) && ctx.Ano >= 2020)
        contasCaixa = "(" + padrao(existe) + " OR (" + permanenteKind + " AND " +
                      prev->GetContasRPPSSemISF({R::TRCPermanente, R::TRCPerdas}, "B", true) +
                      " AND (B.ESPECIFIC LIKE '%(55)%' OR B.ESPECIFIC LIKE '%(80)%')))";
    else if (EhSICOM_MG(ctx.cliente) && ctx.Ano >= 2020)
        contasCaixa = "(" + padrao(em) + " OR (" + permanenteKind + " AND " +
                      prev->GetContasRPPSSemISF({R::TRCPermanente}, "B", true) + "))";
    else if (EhSICOM_MS(ctx.cliente) && ctx.Ano >= 2022 &&
             ctx.cadcli.RETORNA_PARAMETRO("CONTAS", "RPPS_G_P") == "S")
        contasCaixa = "(" + padrao(em) + " OR (" + permanenteKind + " AND " +
                      prev->GetContasRPPSSemISF({R::TRCPermanente, R::TRCPerdas}, "B", true) + "))";
    // The same mesCaixa is used here as in the cash book, so the two sides always speak of the
    // same month.
    ctx.Abre(ctx.AUX2, "SELECT SUM(A.SALDO_FINAL) SALDO FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON "
                       "A.BALCO=B.BALCO" +
                           ctx.FiltraDB("B") + " WHERE B.TIPO='A' AND A.MES=" + TextoMes(mesCaixa) + " AND " +
                           contasCaixa + ctx.FiltroUG() + ctx.FiltraDB("A"));
    const db::Decimal diario = Arredonda(Valor(ctx.AUX2, "SALDO"));
    // 4. the alert
    const db::Decimal diferenca = Arredonda(contas - diario);
    // The difference is Contas minus diary: 1,000.00 against 998.50 leaves 1.50, and a negative
    // value means the diary holds more. Zero ends the step without a message.
    if (diferenca.IsZero()) return;
    // Although the text calls itself an alert, it marks the run as inconsistent just as the errors
    // of the other steps do.
    ctx.TemInconsistencias = true;
    const std::string codigos = CodigosCaixa(ctx.Ano);
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo("************ ALERTA DO QVOR *************************************************");
    ctx.WriteMemo("A CONTA " + codigos + " \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM DIFERENÇA!*");
    ctx.WriteMemo(Linha(77));
    ctx.WriteMemo("        AS CONTAS " + codigos +
                  " \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"\u00A0DEVERIAM ESTAR COM SEU SALDO ");
    ctx.WriteMemo("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!");
    ctx.WriteMemo("        DISPONIVEL NO CONTAS=" + FormataValor(contas));
    ctx.WriteMemo("        DISPONIVEL NO DIÁRIO=" + FormataValor(diario));
    ctx.WriteMemo("        DIFERENÇA = " + FormataValor(diferenca));
    ctx.WriteMemo("SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> ");
    ctx.WriteMemo("         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE CONFERERENCIA!");
}

}  // namespace qvor::monthly::balancete::regras
