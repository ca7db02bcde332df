// Steps 12 to 17 and 23: the sums of the control and budgetary systems (9.5.5 to 9.5.11), the accounts that
// must open (9.5.17) or close (9.5.14) the year at zero, the payables accounts and details with inverted
// balances, the inverted balances of 47.4.1 (the only rules that also record finding rows), the advances
// still open at the year end and the accounts that must not move in the final closing (9.5.35).
#include <string>
#include <vector>

#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/regras/TabelasRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteVinculo.h"

namespace qvor::monthly::balancete::regras {

namespace {

std::string TextoMes(int mes) { return std::to_string(mes); }

// The rule text carries both the number and its class, as in "9.5.6 (INDICATIVO)", so the class
// shown to the reader comes from the caller's string and not from a separate argument.
std::string CabecalhoTracos(const std::string& regra) {
    return "--------------------------VALIDAÇÃO " + regra +
           "------------------------------------------------";
}

// The rows of the month joined with the chart (A, B) under the run's scope and partition.
std::string DeMesPlano(TContextoRegras& ctx) {
    // The partition filter on B lands inside the ON clause, before the WHERE that the callers
    // append. The text starts and ends with a space so that it can be glued straight onto a select
    // list. The aliases A (month rows) and B (chart) are relied on by the conditions built in the
    // rest of these steps.
    return " FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO" + ctx.FiltraDB("B") + " ";
}
// Appended directly after a complete condition such as A.MES=1, so both fragments have to bring
// their own leading AND. Callers add " AND " themselves for whatever follows.
std::string EscopoMes(TContextoRegras& ctx) { return ctx.FiltroUG() + ctx.FiltraDB("A"); }

// Step 12: the tests on one system's sums.
struct TTesteSistema {
    // Selects which of the sums read by Passo12 the test looks at; Movimento is the one that
    // compares two sums instead of testing one against zero.
    enum Tipo { Inicial, Movimento, Final } tipo;
    const char* cabecalho;
    // The amount is appended directly to this text, so it has to end where the number should
    // begin. For Movimento it ends in "C->" and Passo12 adds the " D->" part.
    const char* linha;
};
struct TSistema {
    const char* grupo;
    TTesteSistema testes[3];
};
// Table order is report order: opening, movement, then closing sums, first for group C and then
// for group O. The movement rule is IMPEDITIVO for C but INDICATIVO for O, so the two entries
// cannot be produced from one template by swapping the system name.
const TSistema kSistemas[] = {
    {"C",
     {{TTesteSistema::Inicial, "9.5.6 (INDICATIVO)",
       "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:"},
      {TTesteSistema::Movimento, "9.5.5 (IMPEDITIVO)",
       "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"COMPENSADO\" DEVEM SER IGUAIS! O VALOR ATUAL É: C->"},
      {TTesteSistema::Final, "9.5.7 (INDICATIVO)",
       "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:"}}},
    {"O",
     {{TTesteSistema::Inicial, "9.5.9 (INDICATIVO)",
       "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER ZERO O VALOR ATUAL É:"},
      {TTesteSistema::Movimento, "9.5.11 (INDICATIVO)",
       "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER IGUAIS! O VALOR ATUAL É: "
       "C->"},
      {TTesteSistema::Final, "9.5.10 (INDICATIVO)",
       "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER ZERO O VALOR ATUAL É:"}}},
};

// Steps 13 and 14: the accounts that must open or close the year at zero.
std::string ContasEncerramento(std::initializer_list<const char*> prefixos) {
    // An account qualifies through its ENCERRA code in the chart or through its number, whichever
    // matches. The outer brackets keep the OR together when the callers join the result to month
    // and scope with AND; without them, rows of other months would match by prefix alone.
    return "(B.ENCERRA IN ('12','13','14') OR " + PrefixosContas("A.BALCO", prefixos) + ")";
}

const char* const kSolucaoRazao =
    "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
    "LANÇAMENTOS ESTÃO CORRETOS!";
const char* const kCabecalhoImpeditivo = "****************************** (IMPEDITIVO) ****************************";

// Step 15: the current-account details of the payables accounts.
struct TDetalheInvertido {
    const char* chave;
    // Complete SQL condition on the CONDIA_TCE columns. It needs its own brackets because Passo15
    // appends further AND filters to it.
    const char* contas;
    bool positivo;  // kept rows: SALDO > 0 (else SALDO < 0)
    const char* segunda;
    const char* solucao;
    // Being null has a second effect in Passo15: those rows are also recorded through INSERE_ERRO
    // as 47.4.1.a. Giving the (27) entry a label would therefore change its line layout and stop
    // its finding rows.
    const char* rotuloData;  // "; VENCIMENTO: " or "; DATA INSCR.: "; nullptr: the appropriation columns
};
const char* const kContasRP63 =
    "(CONDIA_TCE.BALCO LIKE '6311%' OR CONDIA_TCE.balco like '6312%' or CONDIA_TCE.BALCO LIKE '6313%' OR "
    "CONDIA_TCE.BALCO LIKE '6321%') ";
// The sign kept follows the account class: a balance above zero is inverted for the 63xx details,
// and one below zero for the 53xx details. This agrees with what ContraNatureza does for credit
// and debit accounts.
const TDetalheInvertido kDetalhesInvertidos[] = {
    {"(14)", kContasRP63, true,
     "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 14 - VENCIMENTO EMPENHO) NÃO PODEM POSSUIR SALDO "
     "INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS "
     "<RESTOS A PAGAR 6311xx/6312xx/6313xx/6321xx>\" E EFETUE OS ACERTOS!",
     "; VENCIMENTO: "},
    {"(15)", kContasRP63, true,
     "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 15 - INSCRIÇÃO RP NAO PROCESSADO) NÃO PODEM "
     "POSSUIR SALDO INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS "
     "<RESTOS A PAGAR 6311xx/6313xx/6321xx >\" E EFETUE OS ACERTOS!",
     "; DATA INSCR.: "},
    {"(27)",
     "(CONDIA_TCE.BALCO LIKE '5312%' OR CONDIA_TCE.BALCO LIKE '5317%' OR CONDIA_TCE.BALCO LIKE '5322%' OR "
     "CONDIA_TCE.BALCO LIKE '5327%')",
     false,
     "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM POSSUIR SALDO "
     "INVERTIDO! ",
     "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS "
     "<RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!",
     nullptr},
};
const char* const kNome47412a =
    "O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM POSSUIR SALDO "
    "INVERTIDO!";

std::string Campo(db::Dataset& ds, const char* nome) { return ds.FieldByName(nome).AsString(); }

// The columns read depend on the kind of detail: a date and a document number with its year, or
// the appropriation columns. A new detail must be given the layout whose columns its query
// returns.
std::string LinhaDetalhe(db::Dataset& ds, const TDetalheInvertido& d) {
    std::string s = "->CONTA: " + Campo(ds, "BALCO") + "; UG: " + Campo(ds, "UG") + "; UO: " + Campo(ds, "UO") +
                    "; UE: " + Campo(ds, "UE");
    if (d.rotuloData)
        s += d.rotuloData + Campo(ds, "DATA_XML") + "; EMP: " + Campo(ds, "NDOC") + "/" + Campo(ds, "ANO_DOC");
    else
        s += "; FUNÇÃO: " + Campo(ds, "CDFUNCAO") + "; SUBFUNÇÃO: " + Campo(ds, "CDSUBFUNCAO") +
             "; PROGRAMA: " + Campo(ds, "CDPROGRAMA") + "; PROJATIV: " + Campo(ds, "CDPROJATIV") +
             "; CATEC: " + Campo(ds, "CDCATEC") + "; FONGRUPO: " + Campo(ds, "FONGRUPO") +
             "; VINGRUPO: " + Campo(ds, "VINGRUPO") + "." + Campo(ds, "VINCODIGO");
    return s + " COM SALDO FINAL:" + FormataValor(Valor(ds, "SALDO"));
}

// Clears the dataset filter of CdsAux on every way out of step 15.
struct TLimpaFiltro {
    db::Dataset& ds;
    // Step 15 can leave early, when the month is neither 0 nor 1, and CdsAux belongs to the shared
    // context. A sign filter left on it would hide rows from the next code that uses the dataset.
    ~TLimpaFiltro() { ds.ClearFilter(); }
};

// Step 16: the two forms of 47.4.1.
struct TForma4741 {
    const char* contas;      // the INVERTE_SALDO condition
    // SQL text, placed twice into ContraNatureza. The first form compares the stored value and the
    // second compares it at two decimals: if the column held 0.004 on a credit account, the first
    // would list it and the second would see 0.00 and not.
    const char* saldo;       // the final balance as compared
    const char* cabecalho;
    const char* nome;
    const char* classe;
    // Chooses the layout of the rows in Passo16: with true, the separator comes before the
    // guidance and 8211 accounts get an extra notice; with false, the separator comes last.
    bool inverteLivre;
};
// The two INVERTE_SALDO conditions do not overlap, so an account is reported under one form at
// most. Null and empty count the same as 'S'; a value other than these or 'N' falls under neither
// form.
const TForma4741 kFormas4741[] = {
    {"(B.INVERTE_SALDO IS NULL OR B.INVERTE_SALDO = '' OR B.INVERTE_SALDO = 'S')", "A.SALDO_FINAL",
     "************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************", "CONTAS COM SALDO INVERTIDO ",
     "INDICATIVO", true},
    {"(B.INVERTE_SALDO = 'N')", "CAST(A.SALDO_FINAL AS NUMERIC(14,2))",
     "************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO (IMPEDITIVO) ****************************",
     "CONTAS IMPEDIDAS DE INVERTER SALDO ", "IMPEDITIVO", false},
};

// Balances are signed, with debit positive and credit negative. A credit account at 10 is
// therefore inverted, while one at -10 is normal; for a debit account it is the reverse. Zero
// matches neither side, and neither does an account whose D_C is something other than C or D.
std::string ContraNatureza(const std::string& saldo) {
    return "((B.D_C = 'C' AND " + saldo + " > 0) OR (B.D_C = 'D' AND " + saldo + " < 0))";
}

// Step 17: the advances account of the year.
struct TAdiantamentos {
    int anoAte;
    const char* grupo;
    const char* linha;
};
// Passo17 takes the first entry whose anoAte is not below the year, so the entries must stay in
// ascending order. 2017 gives 89431, 2018 to 2022 give 89531, and 2023 onwards gives 89931 through
// the closing 9999 entry. The messages contain a no-break space before DEVERIA, which a text
// search with an ordinary space will not match.
const TAdiantamentos kAdiantamentos[] = {
    {2017, "89431",
     "*ALERTA: A CONTA 8.9.4.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO "
     "EXERCÍCIO!"},
    {2022, "89531",
     "*ALERTA: A CONTA 8.9.5.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO "
     "EXERCÍCIO!"},
    {9999, "89931",
     "*ALERTA: A CONTA 8.9.9.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO "
     "EXERCÍCIO!"},
};
// One memo line per entry. The leading spaces align the continuation lines under the text after
// "SOLUÇÃO: ", and the final blank entry separates the block from what comes next.
const char* const kSolucaoAdiantamentos[] = {
    "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> ",
    "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE CONTAS!",
    "         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!",
    "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS",
    "         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES UTILIZADOS - AJUSTE "
    "MANUAL\"!",
    " ",
};

// Step 23: the accounts of the year that must not move in the final closing.
std::string ContasSemMovimento14(int ano) {
    auto L = [](std::initializer_list<const char*> p) { return PrefixosContas("A.BALCO", p); };
    // Builds a chain of exclusions, each starting with " AND", so the result must directly follow
    // an existing condition, as in A.BALCO LIKE '53%' AND A.BALCO NOT LIKE '5312%'.
    auto NL = [](std::initializer_list<const char*> p) {
        std::string r;
        for (const char* c : p) r += std::string(" AND A.BALCO NOT LIKE '") + c + "%'";
        return r;
    };
    // Up to 2019 groups 53 and 63 are checked whole, with no exclusions, and the list also covers
    // 7912 and 8912, which the later condition leaves out.
    if (ano <= 2019)
        return L({"11", "121", "122", "123", "124", "21", "22", "53", "63", "71", "73", "7912", "792", "81", "83",
                  "8912", "892"});
    // From 2020 on, these 63 subgroups may move. 2022 adds 6313 and 6315; 2023 and later add 6313
    // and 6318 instead. Account 631500000 is thus exempt in 2022 but checked again in 2023, so the
    // two year tests are alternatives and do not accumulate.
    std::string exclui63 = NL({"6314", "63191", "63199", "6322", "63291", "63299"});
    if (ano == 2022) exclui63 += NL({"6313", "6315"});
    if (ano >= 2023) exclui63 += NL({"6313", "6318"});
    // The exclusions must stay in the same brackets as their own LIKE, so that the exceptions for
    // 53 cannot affect 63 or 8962. The outer brackets are needed because Passo23 joins the whole
    // text to its month and movement filters with AND.
    return "(" + L({"11", "121", "122", "123", "124", "21", "22"}) + " OR (A.BALCO LIKE '53%'" +
           NL({"5312", "5322"}) + ") OR (A.BALCO LIKE '63%'" + exclui63 + ") OR " +
           L({"71", "73", "792", "81", "83"}) + " OR (A.BALCO LIKE '8962%'" +
           NL({"8962102", "8962103", "8962203", "8962204"}) + ") OR A.BALCO LIKE '892%')";
}

}  // namespace

void Passo12(TContextoRegras& ctx) {
    for (const TSistema& s : kSistemas) {
        // Without GROUP BY the query returns exactly one row, even if no account matches, which is
        // why the sums are read with no Eof test. In that case the SUM columns are null.
        ctx.Abre(ctx.AUX, "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) DEBIT,"
                          "SUM(A.SALDO_FINAL) SALDO_FINAL" +
                              DeMesPlano(ctx) + " WHERE B.TIPO='A' AND B.GRUPO='" + s.grupo +
                              "' AND A.MES=" + TextoMes(ctx.Mes()) + EscopoMes(ctx));
        const db::Decimal inicial = Valor(ctx.AUX, "SALDO_INICIAL"), credi = Valor(ctx.AUX, "CREDI"),
                          debit = Valor(ctx.AUX, "DEBIT"), final = Valor(ctx.AUX, "SALDO_FINAL");
        for (const TTesteSistema& t : s.testes) {
            std::string linha;
            if (t.tipo == TTesteSistema::Inicial && !inicial.IsZero()) linha = t.linha + FormataValor(inicial);
            // The two movements are compared after rounding, so a difference that Arredonda
            // removes is not reported. The opening and closing tests work on the unrounded sums.
            // With credits of 1500 and debits of 1200 the line ends in the two formatted amounts,
            // as C-> and D->.
            if (t.tipo == TTesteSistema::Movimento && Arredonda(credi) != Arredonda(debit))
                linha = t.linha + FormataValor(credi) + " D->" + FormataValor(debit);
            if (t.tipo == TTesteSistema::Final && !final.IsZero()) linha = t.linha + FormataValor(final);
            // An empty line means that the test passed; the heading is written for failed tests
            // alone.
            if (linha.empty()) continue;
            ctx.WriteMemo(CabecalhoTracos(t.cabecalho));
            ctx.WriteMemo(linha);
            ctx.TemInconsistencias = true;
        }
    }
}

// The three parts share ctx.AUX, so one part must finish reading its rows before the next opens
// its query. The month is not checked here, although the last part's message speaks of January:
// the caller has to run this step for a suitable month.
void Passo13(TContextoRegras& ctx) {
    const std::string mes = TextoMes(ctx.Mes());
    const std::string indicativo = CabecalhoTracos("9.5.17 (INDICATIVO)");
    // 1. closing class 1
    ctx.Abre(ctx.AUX, "SELECT B.BALCO,B.TITCO,SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,"
                      "SUM(A.DEBIT) DEBIT" +
                          DeMesPlano(ctx) + " WHERE B.TIPO='A' AND B.ENCERRA='1' AND A.BALCO NOT LIKE '218919903%'"
                          " AND A.MES=" + mes + EscopoMes(ctx) + " GROUP BY B.BALCO,B.TITCO ORDER BY B.BALCO");
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
        const db::Decimal inicial = Valor(ctx.AUX, "SALDO_INICIAL");
        // The query does not filter on the balance, so accounts opening at zero are dropped here.
        // Rows are summed per account first: +100 and -100 on the same account cancel out and give
        // no message.
        if (inicial.IsZero()) continue;
        ctx.WriteMemo(indicativo);
        ctx.WriteMemo("A CONTA " + Campo(ctx.AUX, "BALCO") + "-" + Campo(ctx.AUX, "TITCO") +
                      " DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->" + FormataValor(inicial));
        ctx.TemInconsistencias = true;
    }
    // 2. the opening month's rows of the closing accounts (standard chart)
    if (ctx.planoPadrao) {
        // Reads month 0 whatever the month of the run, and does not group. Two rows of one account
        // at +100 and -100 therefore give two messages, unlike in the first part. The SQL already
        // drops balances that are zero at two decimals, so the loop needs no test of its own.
        ctx.Abre(ctx.AUX,
                 "SELECT A.BALCO,A.SALDO_INICIAL SALDO_INICIAL" + DeMesPlano(ctx) + " WHERE B.TIPO='A' AND  A.MES=0 " +
                     EscopoMes(ctx) + " AND " +
                     ContasEncerramento({"3", "4", "521", "522", "621", "622", "7221", "780000000", "791100000",
                                         "82114", "822", "832400000", "832500000", "842200000", "880000000", "8911"}) +
                     "   AND (cast(SALDO_INICIAL as numeric(14,2))<>0) ORDER BY A.BALCO");
        for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
            ctx.WriteMemo(CabecalhoTracos("9.5.17 (IMPEDITIVO)"));
            ctx.WriteMemo("A CONTA " + Campo(ctx.AUX, "BALCO") + " DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->" +
                          FormataValor(Valor(ctx.AUX, "SALDO_INICIAL")));
            ctx.TemInconsistencias = true;
        }
    }
    // 3. the 2371_01 accounts must be transferred in January (every state but MT)
    if (!EhAPLIC_MT(ctx.cliente)) {
        // The underscore in LIKE stands for exactly one character, so '2371_01%' takes in
        // 237110100 and 237120100 alike. HAVING tests the sum per account, after the rows of the
        // scope have been added up.
        ctx.Abre(ctx.AUX, "SELECT B.BALCO,B.TITCO,SUM(A.SALDO_FINAL) SALDO_FINAL" + DeMesPlano(ctx) +
                              " WHERE A.BALCO LIKE '2371_01%' AND A.MES=" + mes + EscopoMes(ctx) +
                              " GROUP BY B.BALCO,B.TITCO HAVING CAST(SUM(A.SALDO_FINAL) AS NUMERIC(14,2))<>0"
                              " ORDER BY B.BALCO");
        bool algum = false;
        for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
            algum = true;
            const db::Decimal final = Valor(ctx.AUX, "SALDO_FINAL");
            if (Arredonda(final).IsZero()) continue;
            ctx.WriteMemo(indicativo);
            ctx.WriteMemo("A CONTA " + Campo(ctx.AUX, "BALCO") + "-" + Campo(ctx.AUX, "TITCO") +
                          " DEVE TER O SALDO FINAL ZERADO NO MÊS DE JANEIRO! SALDO FINAL->" + FormataValor(final));
            ctx.TemInconsistencias = true;
        }
        // The advice applies to the whole list, so it is written once after the loop and not under
        // each account.
        if (algum) ctx.WriteMemo("SOLUÇÃO: RELANCE A ABERTURA DO ORÇAMENTÁRIO PARA O SALDO SER TRANSFERIDO!");
    }
}

void Passo14(TContextoRegras& ctx) {
    // This list resembles the opening one in Passo13 but is not the same: here 78 and 88 are whole
    // groups, where the opening uses 780000000 and 880000000, and 791100000 and 8911 are absent. A
    // change to one list should not be copied to the other unthinkingly.
    ctx.Abre(ctx.AUX, "SELECT A.BALCO,B.TITCO,A.SALDO_FINAL" + DeMesPlano(ctx) + " WHERE B.TIPO='A' AND A.MES=" +
                          TextoMes(ctx.Mes()) + EscopoMes(ctx) + " AND " +
                          ContasEncerramento({"3", "4", "521", "522", "621", "622", "7221", "78", "82114", "822",
                                              "832400000", "832500000", "842200000", "88"}) +
                          " AND (CAST(A.SALDO_FINAL AS NUMERIC(14,2))<>0) ORDER BY A.BALCO");
    const bool escreve = ctx.SP();  // elsewhere the rows are read and nothing is written
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
        const db::Decimal final = Valor(ctx.AUX, "SALDO_FINAL");
        if (!escreve || final.IsZero()) continue;
        ctx.WriteMemo("---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------");
        ctx.WriteMemo("A CONTA " + Campo(ctx.AUX, "BALCO") + "-" + Campo(ctx.AUX, "TITCO") +
                      " DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->" + FormataValor(final));
        ctx.TemInconsistencias = true;
    }
}

void Passo15(TContextoRegras& ctx) {
    // Declared before anything else so that its destructor also covers the early return between
    // the two parts.
    TLimpaFiltro limpa{ctx.CdsAux};
    // 1. the payables accounts
    ctx.Abre(ctx.AUX, "SELECT A.BALCO,B.TITCO,B.D_C,A.SALDO_FINAL" + DeMesPlano(ctx) + " WHERE B.TIPO='A' AND A.MES=" +
                          TextoMes(ctx.Mes()) + EscopoMes(ctx) + " AND " + ContraNatureza("A.SALDO_FINAL") + " AND " +
                          PrefixosContas("A.BALCO", {"5312", "5317", "5322", "5327", "6311", "6312", "6313", "6321"}) +
                          " ORDER BY A.BALCO");
    ctx.AUX.First();
    // The heading, the advice and the flag depend on at least one row being found; with none, the
    // report gets nothing from this part.
    if (!ctx.AUX.Eof()) {
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo(kCabecalhoImpeditivo);
        ctx.WriteMemo("->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx NÃO "
                      "PODEM POSSUIR SALDOS INVERTIDOS! ");
        ctx.WriteMemo(kSolucaoRazao);
        ctx.WriteMemo(Linha(72));
        for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
            ctx.WriteMemo(LinhaConta(ctx.AUX));
            ctx.WriteMemo(Linha(74, '-'));
        }
        ctx.WriteMemo(kSolucaoRazao);
        ctx.WriteMemo(" ");
        ctx.TemInconsistencias = true;
    }
    // 2. their current-account details, in the opening month and in January
    const int mes = ctx.Mes();
    // The account check above runs for whatever month is given, but the details are examined for
    // months 0 and 1 alone.
    if (mes != 0 && mes != 1) return;
    // The opening month takes the entries with IE = 1. January takes what is dated up to and
    // including that month, with IE below 30, so its balances build up from the entries and are
    // not a single month's movement.
    const std::string filtroDiario =
        mes == 0 ? " AND CONDIA_TCE.IE = 1 "
                 : " AND EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <= '" + TextoMesConferencia(mes) +
                       "' AND CONDIA_TCE.IE < 30 ";
    const std::string escopoDiario = ctx.escopo.TemCondicao() ? ctx.escopo.ParaUG(TColunaEscopo::CONDIA_TCE_UG)
                                                              : ctx.brancosUG;
    for (const TDetalheInvertido& d : kDetalhesInvertidos) {
        const std::string condicao = std::string(d.contas) + filtroDiario + escopoDiario + " " +
                                     ctx.FiltraDB("CONDIA_TCE") + ctx.FiltraDB("CONPLA_TCE");
        // The predicate from the previous pass has to go before the new rows are loaded. The (15)
        // pass keeps positive balances and the (27) pass negative ones, so a leftover filter would
        // hide exactly the rows wanted.
        ctx.CdsAux.ClearFilter();
        ctx.Abre(ctx.CdsAux, SQLSaldoContaCorrenteBalancete(d.chave, 1, condicao));
        const bool positivo = d.positivo;
        // The sign test runs on the balance returned by the query, and zero passes in neither
        // direction. A 6313 detail at 250 is kept, while a 5317 detail is kept at -250 and dropped
        // at 250.
        ctx.CdsAux.SetFilter([positivo](db::Dataset& ds) {
            const db::Decimal saldo = Valor(ds, "SALDO");
            return positivo ? saldo.Sign() > 0 : saldo.Sign() < 0;
        });
        // Positioning comes after the filter is set, so Eof here means that no inverted detail
        // exists, even if the query itself returned rows.
        ctx.CdsAux.First();
        if (ctx.CdsAux.Eof()) continue;
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo(kCabecalhoImpeditivo);
        ctx.WriteMemo(d.segunda);
        ctx.WriteMemo(d.solucao);
        ctx.WriteMemo(Linha(72));
        for (; !ctx.CdsAux.Eof(); ctx.CdsAux.Next()) {
            const std::string linha = LinhaDetalhe(ctx.CdsAux, d);
            ctx.WriteMemo(linha);
            ctx.WriteMemo(Linha(74, '-'));
            // The same string goes to the memo and to the finding, so the two can be matched.
            // Details (14) and (15) appear in the memo without a finding row.
            if (!d.rotuloData) ctx.INSERE_ERRO("47.4.1.a", kNome47412a, linha, "IMPEDITIVO");
        }
        ctx.WriteMemo(d.solucao);
        ctx.WriteMemo(" ");
        ctx.TemInconsistencias = true;
    }
}

void Passo16(TContextoRegras& ctx) {
    // Both forms use ctx.AUX in turn, and a form with no rows writes nothing, not even its
    // heading.
    for (const TForma4741& f : kFormas4741) {
        ctx.Abre(ctx.AUX, "SELECT A.BALCO,B.TITCO,B.D_C,A.SALDO_FINAL" + DeMesPlano(ctx) +
                              " WHERE B.TIPO='A' AND A.MES=" + TextoMes(ctx.Mes()) + EscopoMes(ctx) + " AND " +
                              f.contas + " AND " + ContraNatureza(f.saldo) + " ORDER BY A.BALCO");
        ctx.AUX.First();
        if (ctx.AUX.Eof()) continue;
        ctx.TemInconsistencias = true;
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo(f.cabecalho);
        ctx.WriteMemo("->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! ");
        ctx.WriteMemo(Linha(72));
        for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
            const std::string linha = LinhaConta(ctx.AUX);
            ctx.WriteMemo(linha);
            if (f.inverteLivre) {
                // rfind with position 0 can match at the start alone, so this is a prefix test:
                // 821110000 gets the notice, while an account with 8211 further inside does not.
                if (Campo(ctx.AUX, "BALCO").rfind("8211", 0) == 0)
                    ctx.WriteMemo("Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 e "
                                  "114(F)) é insuficiente para honrar compromissos com o total empenhado "
                                  "orçamentário,extra e restos a pagar.");
                ctx.WriteMemo(Linha(74, '-'));
                ctx.INSERE_ERRO("47.4.1", f.nome, linha, f.classe);
                // The guidance call receives just the context, so it must run before Next(), while
                // AUX still stands on the account just written. The loop goes on reading AUX
                // afterwards.
                ORIENTA_SALDO_INVERTIDO(ctx);
            } else {
                ctx.INSERE_ERRO("47.4.1", f.nome, linha, f.classe);
                ORIENTA_SALDO_INVERTIDO(ctx);
                ctx.WriteMemo(Linha(74, '-'));
            }
        }
        ctx.WriteMemo(kSolucaoRazao);
        ctx.WriteMemo(" ");
    }
}

void Passo17(TContextoRegras& ctx) {
    // Walks the table to the entry for the year. In 2020 the first limit, 2017, is exceeded and
    // the second, 2022, is not, so the search uses prefix 89531.
    const TAdiantamentos* a = kAdiantamentos;
    while (ctx.Ano > a->anoAte) ++a;
    ctx.Abre(ctx.AUX, "SELECT A.BALCO,B.TITCO,B.D_C,A.SALDO_FINAL" + DeMesPlano(ctx) + " WHERE B.TIPO='A' AND A.MES=" +
                          TextoMes(ctx.Mes()) + EscopoMes(ctx) + " AND " + PrefixosContas("A.BALCO", {a->grupo}) +
                          " ORDER BY A.BALCO");
    ctx.AUX.First();
    if (ctx.AUX.Eof() || Valor(ctx.AUX, "SALDO_FINAL").IsZero()) return;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo("************ ALERTA DO QVOR ********************************************");
    ctx.WriteMemo(a->linha);
    ctx.WriteMemo(Linha(72));
    for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
        ctx.WriteMemo(LinhaConta(ctx.AUX));
        ctx.WriteMemo(Linha(74, '-'));
    }
    ctx.TemInconsistencias = true;
    for (const char* l : kSolucaoAdiantamentos) ctx.WriteMemo(l);
}

void Passo23(TContextoRegras& ctx) {
    // Debit and credit are tested separately and not netted: an account with 50 on both sides has
    // no net change but is still listed. Amounts that are zero at two decimals do not count as
    // movement.
    ctx.Abre(ctx.AUX, "SELECT A.BALCO,B.TITCO,B.D_C,A.CREDI,A.DEBIT" + DeMesPlano(ctx) + " WHERE B.TIPO='A' AND A.MES=" +
                          TextoMes(ctx.Mes()) + EscopoMes(ctx) +
                          " AND (CAST(A.CREDI AS NUMERIC(14,2))<>0 OR CAST(A.DEBIT AS NUMERIC(14,2))<>0) AND " +
                          ContasSemMovimento14(ctx.Ano) + " ORDER BY A.BALCO");
    ctx.AUX.First();
    if (ctx.AUX.Eof()) return;
    ctx.TemInconsistencias = true;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************");
    ctx.WriteMemo("*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO NO 14º!*");
    ctx.WriteMemo(Linha(67));
    for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
        // This query does not select SALDO_FINAL, unlike the others whose rows go to LinhaConta.
        // The extra argument goes with that difference, and the two movements are appended here in
        // its place.
        ctx.WriteMemo(LinhaConta(ctx.AUX, true) + " MOV CREDITO:" + FormataValor(Valor(ctx.AUX, "CREDI")) +
                      " MOV DEBITO :" + FormataValor(Valor(ctx.AUX, "DEBIT")));
        ctx.WriteMemo(Linha(74, '-'));
    }
}

}  // namespace qvor::monthly::balancete::regras
