// Steps 1 to 6: pairs of accounts with identical final balances (47.4.3 and the 47.4.26 to 47.4.34 family),
// the movement and January balance of the commitment and payables accounts (47.4.6, 47.4.7, 47.4.12 to
// 47.4.14), commitments of another year on the commitment-issue accounts (47.4.21, 47.4.22) and the cash
// against the available-funds control accounts (47.4.23, 47.4.24).
#include <string>
#include <vector>

#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/regras/TabelasRegras.h"
#include "monthly/balancete/uIPCASP.h"

namespace qvor::monthly::balancete::regras {

namespace {

using C = const TContextoRegras&;

// Step 1's pairs, in their order. `aplica` null: always.
struct TPar4743 {
    // Alternatives of one pair share its number. The number is not written to the report; Passo01
    // uses it only to pick the solution text of pair 24.
    int par;
    // Which account is `a` and which is `b` does not affect the result, since absolute balances
    // are compared.
    const char* a;
    const char* b;
    bool (*aplica)(C);
};

bool Padrao(C c) { return c.planoPadrao; }
bool Ano2015(C c) { return c.Ano >= 2015; }
bool Ano2018(C c) { return c.Ano >= 2018; }
bool Ano2023(C c) { return c.Ano >= 2023; }
bool Padrao2015(C c) { return c.planoPadrao && c.Ano >= 2015; }
bool PadraoAntes2015(C c) { return c.planoPadrao && c.Ano < 2015; }
bool SP2015(C c) { return c.SP() && c.Ano >= 2015; }
// pair 14 by year and state
bool Par14PA(C c) { return EhECONTAS_PA(c.cliente); }
bool Par14MT(C c) { return !EhECONTAS_PA(c.cliente) && EhAPLIC_MT(c.cliente) && c.Ano >= 2015; }
bool Par14Outros2015(C c) { return !EhECONTAS_PA(c.cliente) && !EhAPLIC_MT(c.cliente) && c.Ano >= 2015; }
bool Par14OutrosAntes(C c) { return !EhECONTAS_PA(c.cliente) && c.Ano < 2015; }

// Codes may be shorter than nine digits, as in pair 14, because ListaContas completes them. Pair
// 24 names the same accounts as the 2015 form of pair 4, but depends on the state instead of the
// standard plan and is the one that carries a solution text. Rows run in table order, which is
// also the order of the messages.
const TPar4743 kPares4743[] = {
    {1, "822110100", "722110100", Padrao},
    {2, "822110200", "722110200", Padrao},
    {3, "722110300", "822110300", Padrao},
    {4, "822110302", "351120200", Padrao2015},
    {4, "822110302", "351120100", PadraoAntes2015},
    {5, "899000000", "799000000", Ano2023},
    {6, "895000000", "795000000", Ano2018},
    {7, "896000000", "796000000", Ano2018},
    {8, "896200000", "796200000", Ano2018},
    {9, "892000000", "792000000", nullptr},
    {10, "621000000", "521000000", nullptr},
    {11, "522000000", "622000000", nullptr},
    {12, "522910000", "622910000", nullptr},
    {13, "522920000", "622920000", Ano2015},
    {14, "52292", "62213", Par14PA},
    {14, "52293", "62213", Par14MT},
    {14, "522920000", "622130000", Par14Outros2015},
    {14, "522910000", "622130000", Par14OutrosAntes},
    {15, "700000000", "800000000", Ano2015},
    {16, "710000000", "810000000", Ano2015},
    {17, "720000000", "820000000", Ano2015},
    {18, "730000000", "830000000", Ano2015},
    {19, "740000000", "840000000", Ano2015},
    {20, "790000000", "890000000", Ano2015},
    {21, "791100000", "891100000", nullptr},
    {22, "630000000", "530000000", nullptr},
    {23, "891200000", "791200000", nullptr},
    {24, "822110302", "351120200", SP2015},
};

const char* const kSolucaoPar24 =
    "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO DE VPD\" creditando a "
    "conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo 3.5.1.3.2.XX.XX o valor da diferença.";

const char* const kRotuloCreditoAno = "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
const char* const kRotuloDebitoAno = "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
// Already quoted, because this text goes into the IN list as it stands without passing through
// ListaContas.
const char* const kContasRP = "'531700000','532700000'";

std::string TituloValidacao(const std::string& regra) {
    return "************ VALIDAÇÃO: " + regra + " **************";
}

// Step 6's pairs, in their order.
struct TParFamilia4726 {
    // Passed to VALIDA_SALDOS_IDENTICOS, which adds the asterisks, so the title holds only rule
    // and severity.
    const char* titulo;
    const char* a;
    const char* b;
    bool (*aplica)(C);
};
bool Ate2021(C c) { return c.Ano <= 2021; }
bool Antes2015(C c) { return c.Ano < 2015; }
bool Antes2018(C c) { return c.Ano < 2018; }
// The control accounts move from the 8912 to the 8962 codes in 2018. For 2017 the rows run are
// 47.4.26, the 2015 form of 47.4.28 and the 8912 forms of 47.4.30, 47.4.32 and 47.4.34. For 2023
// they are the same 47.4.28, the 8962 form of 47.4.30, 47.4.32a, 47.4.34a, 47.4.34b and 47.4.32b.
const TParFamilia4726 kPares4726[] = {
    {"47.4.26 (IMPEDITIVO)", "522100000", "822110100", Ate2021},
    {"47.4.28 (IMPEDITIVO)", "522920000", "822110104", Ano2015},
    {"47.4.28 (IMPEDITIVO)", "522910000", "822110104", Antes2015},
    {"47.4.30 (IMPEDITIVO)", "630000000", "891200000", Antes2018},
    {"47.4.32 (IMPEDITIVO)", "631900000", "891220400", Antes2018},
    {"47.4.34 (IMPEDITIVO)", "632900000", "891210300", Antes2018},
    {"47.4.30 (IMPEDITIVO)", "630000000", "896200000", Ano2018},
    {"47.4.32a (IMPEDITIVO)", "631900000", "896220400", Ano2018},
    {"47.4.34a (IMPEDITIVO)", "632900000", "896210300", Ano2018},
    {"47.4.34b (IMPEDITIVO)", "632200000", "896210200", Ano2023},
    {"47.4.32b (IMPEDITIVO)", "631400000", "896220300", Ano2023},
};

// Step 4: the journal rows of another year's commitments on the commitment-issue accounts.
struct TRegraAnoEmpenho {
    const char* cabecalho;
    const char* condicaoContas;  // the accounts of the query
    const char* linha;           // the text before the document number
};
// The index is the chart form chosen in Passo04: element 0 holds the accounts used from 2015,
// element 1 those used before. kRegra47422 must keep the same order.
const TRegraAnoEmpenho kRegra47421[2] = {
    {"--------------------------VALIDAÇÃO 47.4.21 (IMPEDITIVO)------------------------------------------------",
     "BALCO = '522920101'",
     "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 522920101-EMISSÃO DE EMPENHO: EMP N."},
    {"--------------------------VALIDAÇÃO 47.4.21 (IMPEDITIVO)------------------------------------------------",
     "BALCO = '522910100'",
     "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 522910100-EMISSÃO DE EMPENHO: EMP N."},
};
// The parentheses around the OR are required: more AND conditions follow in the query, and without
// them those would bind to the second account only.
const TRegraAnoEmpenho kRegra47422[2] = {
    {"--------------------------VALIDAÇÃO 47.4.22 (IMPEDITIVO)------------------------------------------------",
     "(BALCO = '622920101' OR BALCO = '622920102') ",
     "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622920101 E 622920102 -EMPENHO "
     "EMITIDO: EMP N."},
    {"--------------------------VALIDAÇÃO 47.4.22 (IMPEDITIVO)------------------------------------------------",
     "(BALCO = '622910100' OR BALCO = '622910200') ",
     "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622910100 E 622910200 -EMPENHO "
     "EMITIDO: EMP N."},
};

// Lists the commitments whose ANO_DOC differs from the year held in CADCLI. The query sets no
// month condition of its own; the entity and database filters are the only other limits.
void AnoEmpenhoDiferente(TContextoRegras& ctx, const TRegraAnoEmpenho& r) {
    // The subquery is compared with <>, so it must yield a single value; the CADCLI filter narrows
    // it to the run's own record.
    ctx.Abre(ctx.AUX, std::string("SELECT NDOC,ANO_DOC FROM CONDIA_TCE A WHERE ") + r.condicaoContas +
                          " AND ANO_DOC<>(SELECT MEXER FROM CADCLI" + ctx.FiltraDBOnde("CADCLI") + ") " +
                          ctx.FiltroUG() + ctx.FiltraDB("A"));
    bool primeira = true;
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
        // The heading is written with the first row found, so a rule without findings leaves
        // nothing in the report.
        if (primeira) ctx.WriteMemo(r.cabecalho);
        primeira = false;
        ctx.WriteMemo(r.linha + ctx.AUX.FieldByName("NDOC").AsString() + " ANO_DOC:" +
                      ctx.AUX.FieldByName("ANO_DOC").AsString());
        ctx.TemInconsistencias = true;
    }
}

}  // namespace

void Passo01(TContextoRegras& ctx) {
    for (const TPar4743& p : kPares4743) {
        // A null condition means the pair applies in every run, so the pointer is tested before it
        // is called.
        if (p.aplica && !p.aplica(ctx)) continue;
        // Only pair 24 hands over a solution, which the check writes after the account lines when
        // the balances differ.
        VALIDA_SALDOS_IDENTICOS(ctx, ListaContas({p.a, p.b}), "47.4.3 (IMPEDITIVO)", p.par == 24 ? kSolucaoPar24 : "",
                                ctx.Mes());
    }
}

void Passo02(TContextoRegras& ctx) {
    if (ctx.planoPadrao) {
        // From 2015 the commitment-issue accounts are the 5229201xx codes, before that the
        // 522910x00 ones. Only the accounts change; rule numbers and labels stay the same.
        const bool novo = ctx.Ano >= 2015;
        VALIDA_VALOR_ZERADO(ctx, novo ? "'522920101','522920102'" : "'522910100','522910200'",
                            TituloValidacao("47.4.6 (IMPEDITIVO)"), kRotuloCreditoAno, "CREDITO", ctx.Mes());
        VALIDA_VALOR_ZERADO(ctx, novo ? "'522920103'" : "'522910900'", TituloValidacao("47.4.7 (IMPEDITIVO)"),
                            kRotuloDebitoAno, "DEBITO", ctx.Mes());
    }
    // Gravidade is state kept in the context and not reset on return, so it is set outside the
    // month test and has a defined value even when the check below does not run.
    ctx.Gravidade = "(IMPEDITIVO)";
    if (ctx.Ano >= 2012 && ctx.Mes() >= 2 && ctx.Mes() <= 12)
        VALIDA_VALOR_ZERADO(ctx, kContasRP, TituloValidacao("47.4.14 " + ctx.Gravidade), kRotuloCreditoAno, "CREDITO",
                            ctx.Mes());
}

void Passo03(TContextoRegras& ctx) {
    const int mes = ctx.Mes();
    // In month 1 this check and the debit check of 47.4.13 both run; in months 2 to 11 it is
    // 47.4.13 and 47.4.14; in months 12 to 14 only 47.4.14; in month 0 none.
    if (mes == 1)
        VALIDA_VALOR_ZERADO(ctx, kContasRP, TituloValidacao("47.4.12 (IMPEDITIVO)"),
                            "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO", "SALDO_FINAL", mes);
    // The severity changes only the title. A finding marked "(INDICATIVO)" still sets
    // TemInconsistencias.
    const std::string gravidadeEstado = ctx.SP() ? "(IMPEDITIVO)" : "(INDICATIVO)";
    if (mes >= 1 && mes <= 11) {
        ctx.Gravidade = gravidadeEstado;
        VALIDA_VALOR_ZERADO(ctx, kContasRP, TituloValidacao("47.4.13 " + ctx.Gravidade), kRotuloDebitoAno, "DEBITO",
                            mes);
        // Puts the default back, so that a later step reading Gravidade does not inherit
        // "(INDICATIVO)" from a state other than SP.
        ctx.Gravidade = "(IMPEDITIVO)";
    }
    if (mes >= 2 && mes <= 14) {
        ctx.Gravidade = gravidadeEstado;
        VALIDA_VALOR_ZERADO(ctx, kContasRP, TituloValidacao("47.4.14 " + ctx.Gravidade),
                            "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º", "CREDITO",
                            mes);
        ctx.Gravidade = "(IMPEDITIVO)";
    }
}

void Passo04(TContextoRegras& ctx) {
    // Index into both rule tables: 2015 and later give 0, earlier years give 1.
    const int forma = ctx.Ano >= 2015 ? 0 : 1;
    AnoEmpenhoDiferente(ctx, kRegra47421[forma]);
    AnoEmpenhoDiferente(ctx, kRegra47422[forma]);
}

void Passo05(TContextoRegras& ctx) {
    // The two control accounts are added together and compared with the single cash account:
    // 300.00 and 200.00 need 500.00 in 111000000.
    const std::string grupoA = "'892110000','892210000'", grupoB = "'111000000'";
    // The opening balance is only indicative in January and blocking in the other months; the
    // comparison itself does not change. The closing balance below is blocking in every month.
    VALIDA_GRUPOS_IGUAIS(ctx, grupoA, grupoB, "SALDO_INICIAL", "SALDO_INICIAL",
                         TituloValidacao(ctx.Mes() == 1 ? "47.4.23 (INDICATIVO)" : "47.4.23 (IMPEDITIVO)"), ctx.Mes());
    VALIDA_GRUPOS_IGUAIS(ctx, grupoA, grupoB, "SALDO_FINAL", "SALDO_FINAL", TituloValidacao("47.4.24 (IMPEDITIVO)"),
                         ctx.Mes());
}

void Passo06(TContextoRegras& ctx) {
    for (const TParFamilia4726& p : kPares4726) {
        // More than one row can apply in a year, so the loop goes on after a match; the year
        // conditions keep the old and new form of a rule apart.
        if (p.aplica && !p.aplica(ctx)) continue;
        VALIDA_SALDOS_IDENTICOS(ctx, ListaContas({p.a, p.b}), p.titulo, "", ctx.Mes());
    }
}

}  // namespace qvor::monthly::balancete::regras
