/*
 * Decides which accounting checks run for a client, year, month and balance type, and runs them in
 * catalogue order. ExecutaCorpoRegras first calls PreparaRegras, which checks the totals and fills
 * the shared context with the document expression, the entity scope and the December flag. Then
 * each step of the list is tested by its condition and executed on that same context. Findings go
 * to the memo and raise TemInconsistencias; they do not stop the run, while a blank entity does.
 */
#include "monthly/balancete/regras/CatalogoRegras.h"

#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"

namespace qvor::monthly::balancete::regras {

namespace {

using C = const TContextoRegras&;

// Both ends are included: Entre(12, 12, 15) and Entre(15, 12, 15) are true.
bool Entre(int v, int de, int ate) { return v >= de && v <= ate; }

bool Sempre(C) { return true; }
bool Cond02(C c) { return Entre(c.Mes(), 1, 12); }
bool Cond03(C c) { return Entre(c.Mes(), 1, 14); }
bool CondPadrao(C c) { return c.planoPadrao; }
bool Cond05(C c) { return c.planoPadrao && c.Ano <= 2017; }
bool Cond07(C c) { return c.Mes() == 1; }
// The closing month depends on the client: SIGAP_RO from 2025 on uses month 13 and no longer 12,
// APLIC_MT from 2016 on never runs the step, and the others use month 12. SIGAP_RO in 2024
// therefore still runs it in month 12.
bool Cond09(C c) {
    const bool ro2025 = EhSIGAP_RO(c.cliente) && c.Ano >= 2025;
    const bool mt2016 = EhAPLIC_MT(c.cliente) && c.Ano >= 2016;
    if (ro2025) return c.Mes() == 13;
    return c.Mes() == 12 && !mt2016;
}
// The SP branch has no last year, while the APLIC_MT one ends with 2025.
bool Cond10(C c) { return (c.SP() && c.Ano >= 2019) || (EhAPLIC_MT(c.cliente) && Entre(c.Ano, 2020, 2025)); }
bool Cond13(C c) { return c.Mes() == 1; }
bool Cond14(C c) { return c.Mes() == 14 && c.planoPadrao; }
bool Cond15(C c) { return c.SP() && c.Ano >= 2012; }
bool Cond17(C c) { return Entre(c.Mes(), 12, 15) && c.planoPadrao; }
bool Cond20(C c) { return c.Mes() != 13; }
bool Cond21(C c) { return EhAPLIC_MT(c.cliente) || EhSICAP_TO(c.cliente); }
bool Cond23(C c) { return c.Mes() == 14 && !EhSAGRES_PI(c.cliente); }
// ERRO_SALDO_RESTOS is read when the turn of this step comes, so a value set by an earlier step
// counts.
bool Cond24(C c) { return c.SP() && (c.Mes() == 0 || c.Mes() == 1) && c.ERRO_SALDO_RESTOS; }
bool Cond25(C c) { return c.planoPadrao && Entre(c.Ano, 2017, 2021) && Entre(c.Mes(), 1, 12); }
bool Cond27(C c) { return c.SP() && c.Ano >= 2022 && c.Tipo() == kTipoIsolado && Entre(c.Mes(), 1, 12); }
bool Cond28(C c) { return c.pedido.AnaliseOrigemExtra; }
bool Cond29(C c) { return c.SP() && c.Ano >= 2022 && Entre(c.Mes(), 1, 12); }
bool Cond30(C c) { return EhSIAPC_RS(c.cliente) && c.Ano >= 2026; }

}  // namespace

// Built on the first call and shared by later ones, so the returned reference stays valid. The
// order of the rows is the order of execution, and a step that relies on context left by another
// must stay after it.
const std::vector<TPassoRegra>& CatalogoPassos() {
    static const std::vector<TPassoRegra> passos = {
        {1, "47.4.3", Sempre, Passo01, false},
        {2, "47.4.6, 47.4.7, 47.4.14 (first form)", Cond02, Passo02, true},
        {3, "47.4.12, 47.4.13, 47.4.14 (second form)", Cond03, Passo03, true},
        {4, "47.4.21, 47.4.22", CondPadrao, Passo04, false},
        {5, "47.4.23, 47.4.24", Cond05, Passo05, false},
        {6, "47.4.26 to 47.4.34b", CondPadrao, Passo06, false},
        {7, "47.4.40 / 47.4.39", Cond07, Passo07, true},
        {8, "47.4.42, 47.4.44 / 47.4.40, 47.4.42", Sempre, Passo08, false},
        {9, "47.4.45", Cond09, Passo09, true},
        {10, "47.4.52; DES 36-05", Cond10, Passo10, false},
        {11, "47.4.56 to 47.4.60-b; CONFERE_DIARIO_MODULOS", Sempre, Passo11, false},
        {12, "9.5.5 to 9.5.11", Sempre, Passo12, false},
        {13, "9.5.17", Cond13, Passo13, true},
        {14, "9.5.14", Cond14, Passo14, true},
        {15, "47.4.1.a", Cond15, Passo15, false},
        {16, "47.4.1", Sempre, Passo16, false},
        {17, "advances alert", Cond17, Passo17, true},
        {18, "PCASP balance rule", Sempre, Passo18, false},
        {19, "PCASP final-balance pairs", Sempre, Passo19, false},
        {20, "liquidation, payables inscription, assets", Cond20, Passo20, true},
        {21, "CONFERE_ATIVO_FINANCEIRO", Cond21, Passo21, false},
        {22, "cash alert", Sempre, Passo22, false},
        {23, "9.5.35", Cond23, Passo23, true},
        {24, "payables per commitment", Cond24, Passo24, true},
        {25, "updated appropriation alert", Cond25, Passo25, true},
        // every run rebuilds the filters of the later steps from the screen; the comparisons are month 0's
        {26, "extra-budget opening alerts", Sempre, Passo26, false},
        {27, "ten-day transfer alert", Cond27, Passo27, true},
        {28, "CONFERE_FICHAS_EXTRAS", Cond28, Passo28, false},
        {29, "bank-detail alerts 2188 and 1113", Cond29, Passo29, true},
        {30, "negative VPA and VPD alert", Cond30, Passo30, false},
    };
    return passos;
}

// Checks that the opening and final balances sum to zero and that credits equal debits. The three
// tests are independent, so one run can report all of them.
void ConfereTotaisAbertura(TContextoRegras& ctx) {
    const TTotaisBalancete& t = ctx.cds_saldos;
    if (!Arredonda(t.SALDO_INICIAL).IsZero()) {
        ctx.WriteMemo("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:" + FormataValor(t.SALDO_INICIAL));
        ctx.TemInconsistencias = true;
    }
    // Both sides are rounded before comparing, so residues below the rounding precision raise no
    // finding. The message shows the unrounded totals passed to FormataValor.
    if (Arredonda(t.CREDI) != Arredonda(t.DEBIT)) {
        ctx.WriteMemo("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->" +
                      FormataValor(t.CREDI) + " D->" + FormataValor(t.DEBIT));
        ctx.TemInconsistencias = true;
    }
    if (!Arredonda(t.SALDO_FINAL).IsZero()) {
        ctx.WriteMemo("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:" + FormataValor(t.SALDO_FINAL));
        ctx.TemInconsistencias = true;
    }
}

// Sets the entity scope and the payment-stage filter together, so that both select the same
// entities. condicaoEntidadeUG matters only in the last branch and may be empty for the others.
void DefineEscopo(TContextoRegras& ctx, const std::string& condicaoEntidadeUG) {
    using F = TEscopoEntidade::Forma;
    ctx.escopo = {};
    ctx.brancosUG = "  ";
    ctx.brancosEmpresa = "  ";
    // Tested before the joint and consolidated types because SP replaces both of them with "every
    // entity but zero"; moved lower, it would never be reached for those types.
    if (ctx.Tipo() != kTipoIsolado && ctx.SP()) {
        ctx.escopo.forma = F::DiferenteZero;
        ctx.FiltroUGLiquidacao = " AND A.UG <> 0 ";
    } else if (ctx.Tipo() == kTipoConjunto) {
        ctx.escopo.forma = F::Todas;
        ctx.FiltroUGLiquidacao = " ";
    } else if (ctx.Tipo() == kTipoConsolidado) {
        ctx.escopo.forma = F::Zero;
        ctx.FiltroUGLiquidacao = " ";
    } else {
        const std::string prefixo = " AND A.UG";
        // The condition must start with exactly this prefix, as only the remainder is kept: " AND
        // A.UG = 1" leaves " = 1", which can then follow another column name. An empty condition
        // throws here.
        if (condicaoEntidadeUG.rfind(prefixo, 0) != 0)
            throw std::invalid_argument("Condição de entidade inválida: \"" + condicaoEntidadeUG + "\"");
        ctx.escopo.forma = F::Entidade;
        ctx.escopo.restoEntidade = condicaoEntidadeUG.substr(prefixo.size());
        // Asked for only after the form and the remainder are in the context.
        ctx.FiltroUGLiquidacao = ctx.FiltroUG();
    }
}

// Returns false, with encerrado set, only when an isolated balance has no entity. The totals are
// checked before that, so the memo may already hold findings by then. An entity that gives no
// condition throws instead.
bool PreparaRegras(TContextoRegras& ctx) {
    // 1. the year text (the client record of the run is read when the run starts)
    ctx.ExercicioTexto = ctx.cliente.MEXER;
    // 2. opening totals
    ConfereTotaisAbertura(ctx);
    // 3. how journal document numbers meet commitment numbers
    const std::string conta = ctx.Ano >= 2018 ? "8962%" : "8912%";
    // Looks for journal entries whose document has a letter A to E in position 7, on accounts
    // starting with 53 or with the year's prefix: 8912 up to 2017, 8962 from 2018.
    ctx.QrAtualiza.Close();
    ctx.QrAtualiza.SetSQL(
        "SELECT DISTINCT A.NDOC FROM CONDIA_TCE A WHERE A.IE = 1 AND SUBSTRING(NDOC FROM 7 FOR 1) IN ('A', 'B', "
        "'C', 'D', 'E') AND (A.BALCO LIKE '53%' OR A.BALCO LIKE :CONTA)" +
        ctx.FiltraDB("A"));
    ctx.QrAtualiza.ParamByName("CONTA").SetString(conta);
    ctx.Abre(ctx.QrAtualiza);
    // One such row is enough to compare by the first six characters, so "000123A" meets "000123".
    // Without any, the whole document number is used.
    ctx.ExpressaoDocumento = ctx.QrAtualiza.Eof() ? " A.NDOC " : " SUBSTRING(A.NDOC FROM 1 FOR 6) ";
    ctx.QrAtualiza.Close();
    // 4. the entity scope by type
    std::string condicao;
    if (ctx.Tipo() == kTipoIsolado) {
        // A text of blanks only counts as empty, like a zero-length one.
        if (ctx.pedido.ENTIDADE.find_first_not_of(' ') == std::string::npos) {
            ctx.Mensagem(kInformeEntidade, ui::TipoDialogo::Informacao);
            ctx.encerrado = true;
            return false;
        }
        TDmBalanceteMURAVE bal(ctx.conexao, ctx.cadcli);
        const TCondicaoEmpresa c = bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, ctx.pedido.ENTIDADE);
        if (!c.texto) throw std::invalid_argument(c.erro);
        condicao = *c.texto;
    }
    DefineEscopo(ctx, condicao);
    // 5. December payables counted with the year's own commitments
    ctx.vInscricaoRestosMes12 = ctx.Mes() == 12 && ((EhSAEPC_GO(ctx.cliente) && ctx.Ano >= 2023) ||
                                                    (EhSIGAP_RO(ctx.cliente) && ctx.Ano >= 2024));
    return true;
}

// Takes the list as a parameter, so a caller can run a subset of the catalogue; the preparation
// happens in either case.
void ExecutaCorpoRegras(TContextoRegras& ctx, const std::vector<TPassoRegra>& passos) {
    if (!PreparaRegras(ctx)) return;
    for (const TPassoRegra& p : passos) {
        // A step without a condition always runs. Conditions are evaluated one at a time between
        // steps, not all beforehand, so they see what the previous steps changed in ctx.
        if (p.condicao && !p.condicao(ctx)) continue;
        if (p.executa) p.executa(ctx);
    }
}

}  // namespace qvor::monthly::balancete::regras
