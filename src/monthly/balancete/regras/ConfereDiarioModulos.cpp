// The diary against the accounting modules: payables of prior years (processed and not processed), revenue
// collected, liquidated expense and paid budget expense, each family with its block of lines when the
// diary's balance and the modules' total differ. Only for an isolated balance of months 0 to 12.
#include <cstdio>
#include <string>
#include <vector>

#include "monthly/balancete/regras/ContextoRegras.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/DateTime.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::balancete::regras {

namespace {

// Pads to at least two digits, so 3 becomes "03" and 12 stays "12". The month text, and the days
// and months of the cut-off dates, depend on this fixed width.
std::string DoisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

int DiaCorte(int Mes, int Ano) { return Mes == 0 ? 1 : shell::UltimoDiaMes(Mes, Ano); }
// Month 0 is the opening and has no calendar month, so it is encoded as the first of January.
// Other months use their last day. DataCorteConferencia applies the same rule as text, and the two
// must stay in step because one feeds the statements and the other the memo lines.
db::TDateTime DataCorte(int Mes, int Ano) { return db::EncodeDate(Ano, Mes == 0 ? 1 : Mes, DiaCorte(Mes, Ano)); }

// The diary amount of a group: the final balance with its sign changed.
db::Decimal Diario(TContextoRegras& ctx, const std::string& grupo, const std::string& mesTexto, bool juntaDB) {
    // `grupo` is followed by further AND conditions, so a group with OR needs its own parentheses
    // or the month and entity filters would bind to its last term alone. The month goes in
    // unquoted, so 03 is read as the number 3. `juntaDB` also ties the two tables by DB in the
    // join.
    ctx.Abre(ctx.AUX, "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDITO,SUM(A.DEBIT) DEBITO,"
                      "SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON  " +
                          std::string(juntaDB ? "A.DB=B.DB AND " : "") + "A.BALCO=B.BALCO  WHERE " + grupo +
                          " AND A.MES=" + mesTexto + ctx.FiltroUG() + ctx.FiltraDB("A") + ctx.FiltraDB("B"));
    // A stored final balance of -1500.00 comes back as 1500.00, comparable with the modules'
    // positive totals. When no row matches, the sum is null and Valor turns it into zero, so an
    // account group without movement still takes part in the comparison.
    return -Valor(ctx.AUX, "SALDO_FINAL");
}

// A modules' total of a statement with the cut-off date bound as :DATA.
db::Decimal TotalModulos(TContextoRegras& ctx, const std::string& sql, db::TDateTime corte) {
    // The order matters: the text must be set before its parameter can be bound, and the value
    // must be bound before opening. The one-argument Abre is used because the two-argument form
    // would set the text again.
    ctx.AUX.Close();
    ctx.AUX.SetSQL(sql);
    ctx.AUX.ParamByName("DATA").SetDate(corte);
    ctx.Abre(ctx.AUX);
    return Valor(ctx.AUX, "TOTAL");
}

// The texts of a family's block (each family words its own; the block's frame is Compara's).
struct TBloco {
    std::string titulo, enunciado, rotuloDiario, rotuloModulos, obs;
    // Default wording for the diary line. Families that don't name this member in their
    // initializer get it. It is declared last, so a designated initializer that overrides it must
    // name it after `obs`.
    std::string prefixoDiario = "-> SALDO FINAL NO MÊS ";
};

// Compares and writes the block; true when they disagree. `comSinal`: both amounts as they are (payables).
bool Compara(TContextoRegras& ctx, const TBloco& b, const db::Decimal& D, const db::Decimal& M, bool comSinal,
             const std::string& mesTexto, const std::string& corteTexto) {
    // Magnitudes rounded to cents are compared, so 1500.0040 against 1500.00 agrees and nothing is
    // written. The sign plays no part in this decision; it matters for the amounts printed below.
    if (VALOR_ABSOLUTO(Arredonda(D)) == VALOR_ABSOLUTO(Arredonda(M))) return false;
    ctx.TemInconsistencias = true;
    // Payables keep the diary amount as it came, sign and decimals included. The other families
    // print its rounded magnitude, for example -250.1260 becomes 250.13. The difference line below
    // is computed from this same value, so it matches the diary amount shown.
    const db::Decimal d = comSinal ? D : VALOR_ABSOLUTO(Arredonda(D));
    ctx.WriteMemo(b.titulo);
    ctx.WriteMemo(b.enunciado);
    ctx.WriteMemo(b.prefixoDiario + mesTexto + b.rotuloDiario + FormataValor(d));
    ctx.WriteMemo("-> SALDO FINAL EM " + corteTexto + b.rotuloModulos + FormataValor(M));
    // The difference is printed without sign: a diary of 1000.00 against 900.00 in the modules
    // gives 100.00, and so does the reverse.
    ctx.WriteMemo("-> DIFERENÇA = " + FormataValor(VALOR_ABSOLUTO(d - M)));
    ctx.WriteMemo(b.obs);
    ctx.WriteMemo(" ");
    return true;
}

// A family whose modules' total is one statement: the diary's group (read first) against that total.
void ConfereTotal(TContextoRegras& ctx, const TBloco& b, const std::string& grupo, bool juntaDB, const std::string& sql,
                  db::TDateTime dataCorte, const std::string& mesTexto, const std::string& corteTexto) {
    // Both reads go through ctx.AUX, so the diary amount must be held as a value before the second
    // statement replaces the result set.
    const db::Decimal D = Diario(ctx, grupo, mesTexto, juntaDB);
    const db::Decimal M = TotalModulos(ctx, sql, dataCorte);
    // The result is dropped on purpose of scope: a disagreement here raises TemInconsistencias
    // inside Compara, while ERRO_SALDO_RESTOS is left to the two payables families.
    Compara(ctx, b, D, M, false, mesTexto, corteTexto);
}

}  // namespace

std::string TextoMesConferencia(int Mes) { return DoisDigitos(Mes); }

// Month 0 of 2024 gives "01.01.2024" and month 4 gives "30.04.2024". The text is bound to :CORTE
// in the payables statement and also quoted in the memo lines.
std::string DataCorteConferencia(int Mes, int Ano) {
    if (Mes == 0) return "01.01." + std::to_string(Ano);
    return DoisDigitos(shell::UltimoDiaMes(Mes, Ano)) + "." + DoisDigitos(Mes) + "." + std::to_string(Ano);
}

void CONFERE_DIARIO_MODULOS(TContextoRegras& ctx, int Mes, int Tipo) {
    // Cleared before the guard, so a call that checks nothing also leaves the flag false. The flag
    // is a reference to a field outside the context, and a value from an earlier run would
    // otherwise survive.
    ctx.ERRO_SALDO_RESTOS = false;
    if (Mes < 0 || Mes > 12 || Tipo != kTipoIsolado) return;
    const int ano = ctx.Ano;
    const std::string mes = TextoMesConferencia(Mes);
    const std::string corte = DataCorteConferencia(Mes, ano);
    const db::TDateTime dataCorte = DataCorte(Mes, ano);
    const bool sp = ctx.SP();
    // Both conditions are written on alias A and start with AND. Each modules' statement below
    // must therefore already have a WHERE condition and give alias A to the table that holds
    // EMPRESA: DESDIS for expense and payables, RECDIS for revenue.
    const std::string filtroEmpresa = ctx.FiltroEmpresa() + ctx.FiltraDB("A");

    // payables: the modules' processed (P) and unprocessed (N) totals
    db::Decimal P, N;
    {
        std::string sql;
        // With the flag set, the records with EXTRA = 'N' join the 3211 accounts and are grouped
        // as 'E', whatever their RPROC. They need the separate PROCESSADO and NPROCESSADO sums
        // because one such record can owe in both classes. The OR stays in parentheses so that the
        // entity filter covers both sides.
        if (ctx.vInscricaoRestosMes12)
            sql = "SELECT CASE WHEN A.EXTRA = 'N' THEN 'E' ELSE COALESCE(A.RPROC,'N') END RPROC, SUM(B.APAGAR) "
                  "APAGAR, SUM(B.PROCESSADO) PROCESSADO, SUM(B.NPROCESSADO) NPROCESSADO FROM CALCULA_APAGAR(:CORTE)  B "
                  "INNER JOIN DESDIS A ON A.FICHA=B.FICHA  WHERE  (A.BALCO LIKE '3211%' OR A.EXTRA = 'N') " +
                  filtroEmpresa + " GROUP BY 1";
        else
            sql = "SELECT COALESCE(A.RPROC,'N') RPROC,SUM(B.APAGAR) APAGAR FROM CALCULA_APAGAR(:CORTE)  B "
                  "INNER JOIN DESDIS A ON A.FICHA=B.FICHA  WHERE  A.BALCO LIKE '3211%' " +
                  filtroEmpresa + " GROUP BY 1";
        ctx.AUX.Close();
        ctx.AUX.SetSQL(sql);
        ctx.AUX.ParamByName("CORTE").SetString(corte);
        ctx.Abre(ctx.AUX);
        for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) {
            const std::string r = ctx.AUX.FieldByName("RPROC").AsString();
            // Example with the flag set: an E row with 300 processed and 200 unprocessed, an S row
            // owing 100 and an N row owing 50 give P = 400 and N = 250. A null RPROC was already
            // turned into 'N' by the statement and ends in the last branch.
            if (r == "E") {
                P += Valor(ctx.AUX, "PROCESSADO");
                N += Valor(ctx.AUX, "NPROCESSADO");
            } else if (r == "S") {
                P += Valor(ctx.AUX, "APAGAR");
            } else {
                N += Valor(ctx.AUX, "APAGAR");
            }
        }
    }

    // processed payables
    {
        const TBloco b{
            .titulo = "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************",
            .enunciado = ctx.vInscricaoRestosMes12
                             ? "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR "
                               "DOS RESTOS A PAGAR PROCESSADOS MAIS O SALDO PROCESSADO APAGAR DOS EMPENHOS DO EXERÍCIO NO "
                               "MÓDULO CONTAS"
                             : "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR "
                               "DOS RESTOS A PAGAR PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
            .rotuloDiario = " DE RP PROCESSADO DIÁRIO => ",
            .rotuloModulos = " DE RP PROCESSADO CONTAS => ",
            .obs = "OBS: Tire o relatório de situação dos restos a pagar em " + corte +
                   " no módulo contas e confronte com o saldo final da conta " + CompletaConta("632000000") +
                   " do balancete do Mês " + mes,
        };
        const db::Decimal D =
            Diario(ctx, "(((B.BALCO LIKE '63210000%') OR (B.BALCO LIKE '632700%')) )", mes, false);
        // The flag is only ever raised here, not assigned the result, so the unprocessed check
        // further down can add to it without erasing this finding.
        if (Compara(ctx, b, D, P, true, mes, corte)) ctx.ERRO_SALDO_RESTOS = true;
    }

    // unprocessed payables
    {
        // `grupo` selects what is summed and `codigos` lists the accounts named in the advice. In
        // SP the fifth account depends on the year: 6318 from 2023 and 6315 in 2022, while earlier
        // years and other states read neither. A change of chart has to be made in both variables.
        std::string grupo;
        std::vector<std::string> codigos;
        if (sp && ano >= 2023) {
            grupo = "(B.BALCO LIKE '631100%' or a.balco like '631200%' or B.BALCO LIKE '631300%' or B.BALCO LIKE "
                    "'631800%' or B.BALCO LIKE '631700%') ";
            codigos = {"63110000", "63120000 ", "63130000 ", "63180000 ", "63170000 "};
        } else if (sp && ano == 2022) {
            grupo = "(B.BALCO LIKE '631100%' or a.balco like '631200%' or B.BALCO LIKE '631300%' or B.BALCO LIKE "
                    "'631500%' or B.BALCO LIKE '631700%') ";
            codigos = {"63110000", "63120000 ", "63130000 ", "63150000 ", "63170000 "};
        } else {
            grupo = "(B.BALCO LIKE '631100%' or a.balco like '631200%' or B.BALCO LIKE '631300%' or B.BALCO LIKE "
                    "'631700%') ";
            codigos = ano < 2014 ? std::vector<std::string>{"63110000", "63130000 ", "63170000 "}
                                 : std::vector<std::string>{"63110000", "63120000 ", "63130000 ", "63170000 "};
        }
        db::Decimal D = Diario(ctx, grupo, mes, false);
        // In December the balance is reduced by the credits less debits posted on 631300 under the
        // event ZERA195. With a diary amount of 800.00 and 300.00 of such net credits, 500.00 is
        // compared with N. This must run after Diario, since it reuses AUX, and before Compara,
        // which prints the adjusted amount.
        if (mes == "12") {
            ctx.AUX.Close();
            ctx.AUX.SetSQL("SELECT SUM(A.CREDI-A.DEBIT) SALDO_FINAL FROM CONDIA_TCE A   WHERE (A.BALCO LIKE '631300%' "
                           "AND A.EVENTO='ZERA195') AND IE=13 AND A.DATAE<=:DATA " +
                           ctx.FiltroUG() + ctx.FiltraDB("A"));
            ctx.AUX.ParamByName("DATA").SetDate(dataCorte);
            ctx.Abre(ctx.AUX);
            D -= Valor(ctx.AUX, "SALDO_FINAL");
        }
        // The separator goes before every code but the first, so the list has no leading or
        // trailing slash of its own.
        std::string lista;
        for (size_t i = 0; i < codigos.size(); ++i) {
            if (i) lista += "/";
            lista += CompletaConta(codigos[i]);
        }
        const TBloco b{
            .titulo = "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************",
            .enunciado = "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO DOS "
                         "RESTOS A PAGAR NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
            .rotuloDiario = " DE RP NÃO PROCESSADO DIÁRIO => ",
            .rotuloModulos = " DE RP NÃO PROCESSADO CONTAS => ",
            .obs = "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em " + corte +
                   " no módulo contas e confronte com o saldo final da conta " + lista + "do balancete do " + mes,
            .prefixoDiario = "-> SALDO FINAL  NO MÊS ",
        };
        if (Compara(ctx, b, D, N, true, mes, corte)) ctx.ERRO_SALDO_RESTOS = true;
    }

    // revenue collected
    {
        const TBloco b{
            .titulo = "************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
            .enunciado = "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
                         "RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS",
            .rotuloDiario = " DE RECEITAS NO DIÁRIO => ",
            .rotuloModulos = " DE RECEITAS ARRECADAS NO CONTAS => ",
            .obs = "OBS: Tire o Balancete da Receita em " + corte +
                   " no módulo contas e confronte com o saldo final da conta " + CompletaConta("62120000") +
                   " do balancete de verificação do díario no Mês " + mes,
        };
        // The statement has no lower date limit: it adds everything up to the cut-off, which is
        // why it is set against the diary's final balance and not against the month's movement.
        // The join to RECDIS is what allows records with EXTRA other than 'N' to be left out.
        ConfereTotal(ctx, b, "((B.BALCO LIKE '6212%' OR B.BALCO LIKE '6213%') AND B.TIPO = 'A')", false,
                     "SELECT SUM(RECEIT.VAREC) TOTAL FROM RECEIT  INNER JOIN RECDIS A ON A.FICHA=RECEIT.FICHA WHERE "
                     "A.EXTRA='N' AND RECEIT.DTLAN<=:DATA " +
                         filtroEmpresa + ctx.FiltraDB("RECEIT"),
                     dataCorte, mes, corte);
    }

    // liquidated expense (standard chart)
    if (ctx.planoPadrao) {
        std::string grupo, contas;
        // The year test comes first, so up to 2014 the single account 622910300 applies in every
        // state. After that SP changes its second account in 2022: SP in 2021 reads 622920103 and
        // 622920104, SP in 2022 reads 622920103 and 622920105. `contas` must name the same
        // accounts as `grupo`, because the user is sent to look at them.
        if (ano <= 2014) {
            grupo = "(B.BALCO LIKE '622910300%' )";
            contas = " no módulo contas e confronte o valor liquidado com o saldo final da conta 622910300 do "
                     "balancete de verificação do díario no Mês ";
        } else if (sp && ano >= 2022) {
            grupo = "(B.BALCO LIKE '622920103%' OR B.BALCO LIKE '622920105%' )";
            contas = " no módulo contas e confronte o valor liquidado com o saldo final das contas 622920103 e "
                     "622920105 do balancete de verificação do díario no Mês ";
        } else {
            grupo = "(B.BALCO LIKE '622920103%' OR B.BALCO LIKE '622920104%' )";
            contas = " no módulo contas e confronte o valor liquidado com o saldo final das contas 622920103 e "
                     "622920104 do balancete de verificação do díario no Mês ";
        }
        const TBloco b{
            .titulo = "************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************",
            .enunciado = "-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE LIQUIDAÇÕES ATÉ O "
                         "PERIODO DO MÓDULO CONTAS",
            .rotuloDiario = " DE LIQUIDAÇÕES NO DIÁRIO => ",
            .rotuloModulos = " DE LIQUIDAÇÕES NO CONTAS => ",
            .obs = "OBS: Tire o Balancete da Despesa em " + corte + contas + mes,
        };
        // VIEWLIQ reaches DESDIS through DESPES, and the partition condition is repeated for each
        // of these tables so that rows of another partition can't enter through a join.
        ConfereTotal(ctx, b, grupo, false,
                     "SELECT SUM(VIEWLIQ.VADEM) TOTAL FROM VIEWLIQ  INNER JOIN DESPES ON DESPES.PK_DESPES=VIEWLIQ.FK_DESPES "
                     "INNER JOIN DESDIS A ON A.PK_DESDIS=DESPES.FK_DESDIS WHERE A.EXTRA='N' AND VIEWLIQ.DATAE<=:DATA " +
                         filtroEmpresa + ctx.FiltraDB("VIEWLIQ") + ctx.FiltraDB("DESPES"),
                     dataCorte, mes, corte);
    }

    // paid budget expense (SP)
    if (sp) {
        const TBloco b{
            .titulo = "************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************",
            .enunciado = "-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE "
                         "PAGAMENTOS ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS",
            .rotuloDiario = " DE PAGAMENTOS NO DIÁRIO => ",
            .rotuloModulos = " DE PAGAMENTOS NO CONTAS => ",
            .obs = "OBS: Tire o Balancete da Despesa em " + corte +
                   (ano < 2018 ? " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta "
                                 "891120000 do balancete de verificação do díario no Mês "
                               : " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta "
                                 "896120000 do balancete de verificação do díario no Mês ") +
                   mes,
        };
        // The account family changes with the fiscal year: 2017 reads 8911200 and 8911900, 2018
        // reads 8961200 and 8961900. The advice text above switches on the same year, and both
        // tests must move together.
        const std::string grupo = ano < 2018 ? "(B.BALCO LIKE '8911200%' or B.BALCO LIKE '8911900%' )"
                                             : "(B.BALCO LIKE '8961200%' or B.BALCO LIKE '8961900%' )";
        // This family passes true for `juntaDB`, so the monthly balances are paired with chart
        // rows of the same DB in the join itself, in addition to the partition filters.
        ConfereTotal(ctx, b, grupo, true,
                     "SELECT SUM(VIEWVAPAG.VAPAG) TOTAL FROM VIEWVAPAG  INNER JOIN DESPES ON "
                     "DESPES.PK_DESPES=VIEWVAPAG.FK_DESPES INNER JOIN DESDIS A ON A.PK_DESDIS=DESPES.FK_DESDIS WHERE "
                     "A.EXTRA='N' AND VIEWVAPAG.DTPAG<=:DATA " +
                         filtroEmpresa + ctx.FiltraDB("VIEWVAPAG") + ctx.FiltraDB("DESPES"),
                     dataCorte, mes, corte);
    }
}

}  // namespace qvor::monthly::balancete::regras
