// Steps 7 to 11: the appropriation accounts in January, the payables of prior years (53x against 63x), the
// year-end zero of 531100000 and 532100000, the retentions against their control accounts and the
// balance-matrix identities of SP, then the diary against the accounting modules.
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/regras/TabelasRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataQVOR.h"

namespace qvor::monthly::balancete::regras {

namespace {

using C = const TContextoRegras&;

// The chart-rules service's movement test on the run's own connection (the chart database is not
// needed: the state's layout flags are read as absent).
class TAcessoDadosRun final : public pcasp::IPCASPDataAccess {
public:
    // Both arguments of the base access receive the run's connection, so the movement test reads
    // through the same connection as the rules themselves.
    explicit TAcessoDadosRun(db::Connection& conexao) : base_(conexao, conexao) {}
    pcasp::TDadosPCASP GetDadosPCASP(const std::string&, const pcasp::TParametrosPCASP&) override { return {}; }
    pcasp::TDadosPCASP GetDados(const std::string& sql, const pcasp::TParametrosPCASP& p) override {
        return base_.GetDados(sql, p);
    }
    void Desconectar() override {}  // the run's connection stays open

private:
    pcasp::TPCASPDataQVOR base_;
};

// VALIDA_VALOR_ZERADO, VALIDA_VALOR_NAO_ZERADO and VALIDA_GRUPOS_IGUAIS write the title exactly as
// given, so the asterisks must be added here. VALIDA_SALDOS_IDENTICOS adds its own and gets the
// bare rule number.
std::string TituloValidacao(const std::string& regra) {
    return "************ VALIDAÇÃO: " + regra + " **************";
}
// The severity is part of this frame, so the caller passes only the rule number: "47.4.57", not
// "47.4.57 (IMPEDITIVO)".
std::string TituloMatriz(const std::string& regra) {
    return "************************ VALIDAÇÃO: " + regra + " (IMPEDITIVO) **************************";
}

// Step 8: the groups 63x (A) against 53x (B), by year.
struct TGrupos53x63x {
    const char* regra;
    // Both bounds are inclusive; 0 and 9999 leave the range open on that side.
    int anoDe, anoAte;
    // Each list is summed as a whole before the comparison, so the accounts need not match one to
    // one and the lists may differ in length.
    std::vector<std::string> grupoA, grupoB;
};
// Two rows apply in each year: the first two up to 2021, the third and fourth in 2022, the third
// and fifth from 2023. The rule numbers move with the year: 47.4.42 compares 632x with 532x up to
// 2021 and 631x with 531x from 2022. The two last rows differ only in 631500000, which gives way
// to 631800000 in 2023.
const TGrupos53x63x kGrupos53x63x[] = {
    {"47.4.42 (IMPEDITIVO)", 0, 2021, {"632100000", "632200000", "632700000", "632900000"},
     {"532100000", "532200000", "532700000"}},
    {"47.4.44 (IMPEDITIVO)", 0, 2021, {"631100000", "631200000", "631300000", "631400000", "631700000", "631900000"},
     {"531100000", "531200000", "531700000"}},
    {"47.4.40 (IMPEDITIVO)", 2022, 9999, {"632100000", "632200000", "632600000", "632700000", "632900000"},
     {"532100000", "532200000", "532600000", "532700000"}},
    {"47.4.42 (IMPEDITIVO)", 2022, 2022,
     {"631100000", "631200000", "631300000", "631400000", "631500000", "631600000", "631700000", "631900000"},
     {"531100000", "531200000", "531300000", "531600000", "531700000"}},
    {"47.4.42 (IMPEDITIVO)", 2023, 9999,
     {"631100000", "631200000", "631300000", "631400000", "631800000", "631600000", "631700000", "631900000"},
     {"531100000", "531200000", "531300000", "531600000", "531700000"}},
};

// Step 11: the balance-matrix identities, in their order; the first row of a rule that applies is run.
struct TIdentidadeMatriz {
    const char* regra;
    bool (*aplica)(C);
    const char* grupoA;
    // Accounts whose sum is subtracted from group A before the absolute values are compared;
    // deduzB does the same for group B.
    const char* deduzA;
    const char* grupoB;
    const char* deduzB;
};
// The conditions used for one identity exclude each other, because Passo11 runs each row whose
// condition holds. A new year limit must therefore be changed in both halves of a pair, such as
// Antes2022 and Desde2022, or the identity is checked twice or not at all.
bool Antes2022(C c) { return c.Ano < 2022; }
bool Desde2022(C c) { return c.Ano >= 2022; }
bool Antes2021(C c) { return c.Ano < 2021; }
bool Em2021Mes1(C c) { return c.Ano == 2021 && c.Mes() == 1; }
bool Desde2022Mes1(C c) { return c.Ano >= 2022 && c.Mes() == 1; }
bool Em2021Outros(C c) { return c.Ano == 2021 && c.Mes() != 1; }
bool Desde2022Outros(C c) { return c.Ano >= 2022 && c.Mes() != 1; }
bool Mes13(C c) { return c.Mes() == 13; }
bool Outros13(C c) { return c.Mes() != 13; }
bool Mes13Antes2023(C c) { return c.Mes() == 13 && c.Ano < 2023; }
bool Mes13Desde2023(C c) { return c.Mes() == 13 && c.Ano >= 2023; }
bool Outros13Antes2023(C c) { return c.Mes() != 13 && c.Ano < 2023; }
bool Outros13Desde2023(C c) { return c.Mes() != 13 && c.Ano >= 2023; }
bool Sempre(C) { return true; }
// In month 13 of 2023 five rows run: the second 47.4.56-a, the 47.4.56-b of Desde2022Outros, the
// 47.4.56-c of Mes13, the 47.4.56-d of Mes13Desde2023 and 47.4.57. In January from 2021 on,
// 47.4.60-b takes the place of 47.4.56-b with the same accounts; before 2021 a single 47.4.56-b
// row serves all months.
const TIdentidadeMatriz kIdentidadesMatriz[] = {
    {"47.4.56-a", Antes2022, "622130300", "", "622920103", ""},
    {"47.4.56-a", Desde2022, "622130300", "", "622920103,622920105", "622920104"},
    {"47.4.56-b", Antes2021, "622130300", "", "896110000", ""},
    {"47.4.60-b", Em2021Mes1, "622130300", "", "896110000", "896120000,896190000"},
    {"47.4.60-b", Desde2022Mes1, "622920103,622920105", "622920104", "896110000", "896120000,896190000"},
    {"47.4.56-b", Em2021Outros, "622130300", "", "896110000", "896120000,896190000"},
    {"47.4.56-b", Desde2022Outros, "622920103,622920105", "622920104", "896110000", "896120000,896190000"},
    {"47.4.56-c", Mes13, "821120000", "", "631100000,631200000", ""},
    {"47.4.56-c", Outros13, "821120000", "", "631100000,631200000,622130100,622130200", ""},
    {"47.4.56-d", Mes13Antes2023, "821130100", "", "632100000,631300000,631500000", ""},
    {"47.4.56-d", Mes13Desde2023, "821130100", "", "632100000,631300000,631800000", ""},
    {"47.4.56-d", Outros13Antes2023, "821130100", "", "632100000,631300000,631500000,622130300", ""},
    {"47.4.56-d", Outros13Desde2023, "821130100", "", "632100000,631300000,631800000,622130300", ""},
    {"47.4.57", Sempre, "821130200,821130300", "", "218810000,218820000,218830000,218840000,218850000", ""},
};

// Rule 47.4.59's list as the rule stands: its second element is no account code, so 531700000 is compared
// with nothing.
const char* const kLista47459 = "'531700000','622130100,622130200'";

// The entity takes part in the year's opening (the movement test of month 0).
bool EntidadeNaAbertura(TContextoRegras& ctx) {
    // The access object and the chart service live only for this call, and the no-op Desconectar
    // keeps the connection usable for the checks that follow.
    auto acesso = std::make_shared<TAcessoDadosRun>(ctx.conexao);
    pcasp::TPCASP pcasp(ctx.cliente.EST, ctx.cliente.MEXER, acesso, ctx.cadcli.DB());
    return pcasp.PossuiMovimentoMes(0, ctx.pedido.ENTIDADE);
}

}  // namespace

void Passo07(TContextoRegras& ctx) {
    // An entity without movement in month 0 has no opening appropriation to show, so a zero
    // balance is no finding for it.
    if (!EntidadeNaAbertura(ctx)) return;
    // A zero here is reported only if the entity also has budget records; VALIDA_VALOR_NAO_ZERADO
    // makes that second test.
    VALIDA_VALOR_NAO_ZERADO(ctx, "'522100000','622100000'",
                            TituloValidacao(ctx.Ano < 2022 ? "47.4.40 (IMPEDITIVO)" : "47.4.39 (IMPEDITIVO)"),
                            "O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO", "SALDO_FINAL",
                            ctx.Mes());
}

void Passo08(TContextoRegras& ctx) {
    for (const TGrupos53x63x& g : kGrupos53x63x) {
        if (ctx.Ano < g.anoDe || ctx.Ano > g.anoAte) continue;
        VALIDA_GRUPOS_IGUAIS(ctx, ListaContas(g.grupoA), ListaContas(g.grupoB), "SALDO_FINAL", "SALDO_FINAL",
                             TituloValidacao(g.regra), ctx.Mes());
    }
}

void Passo09(TContextoRegras& ctx) {
    // Only the wording depends on this flag; accounts, column and month of the check are the same
    // for all states.
    const bool ro = EhSIGAP_RO(ctx.cliente) && ctx.Ano >= 2025;
    VALIDA_VALOR_ZERADO(ctx, "'531100000','532100000'", TituloValidacao("47.4.45 (IMPEDITIVO)"),
                        ro ? "O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES 13"
                           : "O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO",
                        "SALDO_FINAL", ctx.Mes());
}

void Passo10(TContextoRegras& ctx) {
    // The whole step is optional: any parameter value other than "S" skips both the SP and the MT
    // comparison.
    if (ctx.cadcli.RETORNA_PARAMETRO("CONTAS", "PAG_RET_EXTRA") != "S") return;
    const int mes = ctx.Mes();
    const char* const retencoesSP = "218810100,218820100,218830100,218840100,218850100";
    const char* const retencoesMT = "21881010000,21882010000,21883010000,21884010000,21885010000";
    if (ctx.SP()) {
        // In 2019 month 0 is left out and the title is framed; in the other years each month that
        // reaches this step is compared.
        if (ctx.Ano == 2019) {
            if (mes != 0)
                VALIDA_GRUPOS_IGUAIS(ctx, retencoesSP, "895510000", "SALDO_FINAL", "SALDO_FINAL",
                                     TituloMatriz("47.4.52"), mes);
        } else {
            // The control account changes with the year: 2022 still compares with 895510000, 2023
            // with 899510000. VALIDA_GRUPOS_IGUAIS switches its message at the same year, so both
            // places must change together.
            VALIDA_GRUPOS_IGUAIS(ctx, retencoesSP, ctx.Ano <= 2022 ? "895510000" : "899510000", "SALDO_FINAL",
                                 "SALDO_FINAL", "47.4.52 (IMPEDITIVO)", mes);
        }
    } else if (EhAPLIC_MT(ctx.cliente)) {
        // The title must keep the text "47.4.52", because VALIDA_GRUPOS_IGUAIS recognises the
        // retention rule by it and then writes that rule's own explanation.
        VALIDA_GRUPOS_IGUAIS(ctx, retencoesMT, "89551000000", "SALDO_FINAL", "SALDO_FINAL", "47.4.52 (IMPEDITIVO)",
                             mes);
        // This extra comparison belongs to 2020 alone and skips month 0. Its title lacks
        // "47.4.52", so it gets the general message naming both groups.
        if (ctx.Ano == 2020 && mes != 0)
            VALIDA_GRUPOS_IGUAIS(ctx, "82113020000", "89551000000", "SALDO_FINAL", "SALDO_FINAL",
                                 "************************ VALIDAÇÃO APLIC: DES 36-05 (IMPEDITIVO) "
                                 "**************************",
                                 mes);
    }
}

void Passo11(TContextoRegras& ctx) {
    const int mes = ctx.Mes();
    // Month 14 is excluded from the identities but still reaches the diary check at the end of the
    // step.
    if (ctx.SP() && ctx.Ano >= 2020 && mes <= 13) {
        for (const TIdentidadeMatriz& m : kIdentidadesMatriz) {
            if (!m.aplica(ctx)) continue;
            VALIDA_GRUPOS_IGUAIS(ctx, m.grupoA, m.grupoB, "SALDO_FINAL", "SALDO_FINAL", TituloMatriz(m.regra), mes,
                                 m.deduzA, m.deduzB);
        }
        // These two comparisons exist only for month 13 and come after the table, so their
        // messages follow those of the identities.
        if (mes == 13) {
            VALIDA_SALDOS_IDENTICOS(ctx, "'532700000','622130300'", "47.4.58 (IMPEDITIVO)", "", mes);
            VALIDA_SALDOS_IDENTICOS(ctx, kLista47459, "47.4.59 (IMPEDITIVO)", "", mes);
        }
    }
    // Stands outside the SP condition and runs for every state, year and month for which the step
    // is called.
    CONFERE_DIARIO_MODULOS(ctx, mes, ctx.Tipo());
}

}  // namespace qvor::monthly::balancete::regras
