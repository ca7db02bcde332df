// Steps 24 to 30 (28 calls the extra-budget record check): the diary against the Contas module's records
// (payables commitment by commitment, the updated appropriation, the extra-budget opening balances) and the
// closing alerts of SP (ten-day transfer, restitutable values and their bank accounts) and RS (negative
// result accounts).
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/regras/PassosRegras.h"
#include "monthly/balancete/regras/TabelasRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"

namespace qvor::monthly::balancete::regras {

namespace {

// Unpadded month for numeric comparisons in the SQL, as in <=3. DoisDigitos is the padded form for
// places where the month stands between quotes, as in '03'.
std::string TextoMes(int mes) { return std::to_string(mes); }
std::string DoisDigitos(int mes) { return (mes < 10 ? "0" : "") + std::to_string(mes); }
// First day of the fiscal year as day.month.year, for 2024 "01.01.2024". It carries no quotes:
// callers add them for SQL, while the memo heading of step 24 prints it bare.
std::string DataReferencia(const TContextoRegras& ctx) { return "01.01." + std::to_string(ctx.Ano); }
std::string ComBranco(const db::Decimal& v) { return FormataValor(v, kFormatoBranco); }
std::string Curto(const db::Decimal& v) { return FormataValor(v, kFormatoCurto); }

// The scope of the run put on a column (the empty texts of a cleared scope included).
std::string EscopoEmpresa(const TContextoRegras& ctx, TColunaEscopo coluna) {
    // When the scope has no condition, the context's own text takes its place, so callers append
    // the result without a test. It goes straight after a finished condition and must therefore
    // fit there, with its own AND if it adds a condition.
    return ctx.escopo.TemCondicao() ? ctx.escopo.ParaEmpresa(coluna) : ctx.brancosEmpresa;
}
std::string EscopoUG(const TContextoRegras& ctx, TColunaEscopo coluna) {
    return ctx.escopo.TemCondicao() ? ctx.escopo.ParaUG(coluna) : ctx.brancosUG;
}

// ---- step 24 ----

enum class TLinhaRestos { Compromisso, Documento };
// One comparison of step 24 held as data: the side that drives the rows, the account prefixes
// summed in the diary, the sign, the memo texts and the widths of the frame lines. nome is more
// than a label, since Passo24 looks for "P1". tipo selects the RPROC filter, and desde2010 leaves
// the list out for earlier years.
struct TListaRestos {
    const char* nome;
    TLinhaRestos linha;
    std::vector<const char*> contas;
    bool diarioCredito;  // credit less debit (else debit less credit)
    int estrelas;
    const char* alerta;
    const char* contaLinha;
    const char* primeira;
    const char* segunda;
    const char* rotuloContas;
    int tracos;
    enum Tipo { Processado, NaoProcessado, Todos } tipo;
    bool desde2010;
};
const char* const kAlertaProcessado =
    "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ";
const char* const kAlertaNaoProcessado =
    "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ";
const char* const kAlertaTotal = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ";
const char* const kPrimeiraProcessado = "->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:";
const char* const kPrimeiraNaoProcessado =
    "->CONTA \"63130000/63110000/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:";
const char* const kSegundaProcessado = "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": ";
const char* const kSegundaNaoProcessado = "  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": ";
// The order is part of the logic: Passo24 rebuilds the scope at P1 and again at the first list
// that is not Processado, so the processed lists must come first. The lists form pairs over the
// same prefixes. Compromisso starts from the commitments and finds those absent from the diary;
// Documento starts from the diary and finds documents absent from the sheets. An item present on
// both sides with different amounts can therefore be reported by both lists of a pair.
const std::vector<TListaRestos>& ListasRestos() {
    static const std::vector<TListaRestos> l = {
        {"P1", TLinhaRestos::Compromisso, {"6321"}, true, 67, kAlertaProcessado,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*", kPrimeiraProcessado,
         kSegundaProcessado, " NO \"CONTAS\"-> PROC: ", 74, TListaRestos::Processado, false},
        {"P2", TLinhaRestos::Documento, {"6321"}, true, 67, kAlertaProcessado,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*", kPrimeiraProcessado,
         kSegundaProcessado, " NO \"CONTAS\"-> PROC: ", 74, TListaRestos::Processado, true},
        {"N1", TLinhaRestos::Compromisso, {"6311", "6312", "6313", "6317"}, true, 94, kAlertaNaoProcessado,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63110000/63120000/63130000/63170000!*",
         kPrimeiraNaoProcessado, kSegundaNaoProcessado, " NO \"CONTAS\"-> NÃO PROC: ", 94,
         TListaRestos::NaoProcessado, false},
        {"N2", TLinhaRestos::Documento, {"6311", "6312", "6313", "6317"}, true, 67, kAlertaNaoProcessado,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63110000/63120000/63130000!*",
         kPrimeiraNaoProcessado, kSegundaNaoProcessado, " NO \"CONTAS\"-> NÃO PROC: ", 74,
         TListaRestos::NaoProcessado, true},
        {"T1", TLinhaRestos::Documento, {"5312", "5317", "5322", "5327"}, false, 67, kAlertaTotal,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*", "->RESTOS A PAGAR EMPENHO:",
         "  SALDO A PAGAR NO \"DIARIO\": ", " NO \"CONTAS\"-> : ", 74, TListaRestos::Todos, false},
        {"T2", TLinhaRestos::Compromisso, {"5312", "5317", "5322", "5327"}, false, 67, kAlertaTotal,
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*", "->RESTOS A PAGAR EMPENHO:",
         "  SALDO A PAGAR NO \"DIARIO\": ", " NO \"CONTAS\"-> : ", 74, TListaRestos::Todos, false},
    };
    return l;
}

// For A.BALCO with 6311 and 6312 it gives "(A.BALCO LIKE '6311%' OR A.BALCO LIKE '6312%')". The
// parentheses keep the OR together when further AND conditions follow. The list must hold at least
// one prefix, because the opening parenthesis is written with the first one.
std::string PrefixosLista(const std::string& coluna, const std::vector<const char*>& p) {
    std::string r;
    for (const char* c : p) r += (r.empty() ? "(" : " OR ") + coluna + " LIKE '" + c + "%'";
    return r + ")";
}

// The statement of one list: its rows are the commitments or documents whose two amounts differ.
std::string SQLListaRestos(TContextoRegras& ctx, const TListaRestos& l, const std::string& tipo) {
    const std::string ref = "'" + DataReferencia(ctx) + "'";
    // Cast to a number so that both sides compare by value: a document written as 000123 equals
    // commitment 123. A text that is not a number makes the statement fail, and AbreGuardado then
    // shows the error.
    const std::string doc = "CAST(" + ctx.ExpressaoDocumento + " AS BIGINT)";
    // Credits of 500.00 and debits of 200.00 on 6321 give a diary amount of 300.00. The T lists
    // read their accounts the other way round, as debit less credit.
    const std::string diario = l.diarioCredito ? "A.CREDI-A.DEBIT" : "A.DEBIT-A.CREDI";
    const std::string escopoUG = EscopoUG(ctx, TColunaEscopo::A_UG);
    const std::string escopoEmp = EscopoEmpresa(ctx, TColunaEscopo::DESDIS_EMPRESA);
    // This piece already holds its WHERE, so what follows it must be an AND or a GROUP BY. tipo
    // filters RPROC on this side only; on the diary side the account prefixes separate processed
    // from unprocessed.
    const std::string fichas = "DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA" + ctx.FiltraDB("DESDIS") +
                               " WHERE DESDIS.FICHA>0 AND DESDIS.BALCO LIKE '3211%' AND DESPES.DATAE<=" + ref + tipo +
                               escopoEmp + ctx.FiltraDB("DESPES");
    const std::string diarioOnde = "FROM CONDIA_TCE A WHERE " + PrefixosLista("A.BALCO", l.contas) +
                                   " AND A.DATAE<=" + ref + escopoUG + ctx.FiltraDB("A");
    // Commitment form: the sheets are grouped by number and year, and the diary sum is a
    // correlated subquery. COALESCE turns a missing sum into 0; a NULL would make the <> test
    // unknown and the row would vanish. The outer select is needed because a WHERE cannot use the
    // aliases DIARIO and PCONTAS at the level that defines them. Both amounts are cast to two
    // decimals, so the comparison is made in cents.
    if (l.linha == TLinhaRestos::Compromisso)
        return "SELECT X.* FROM (SELECT DESPES.NEMPG NDOC,DESPES.ANO_RESTO ANO_DOC,"
               "CAST(COALESCE((SELECT SUM(" + diario + ") " + diarioOnde + " AND " + doc +
               "=CAST(DESPES.NEMPG AS BIGINT) AND A.ANO_DOC=DESPES.ANO_RESTO),0) AS NUMERIC(14,2)) DIARIO,"
               "CAST(COALESCE(SUM(DESPES.VADEM),0) AS NUMERIC(14,2)) PCONTAS FROM " +
               fichas + " GROUP BY DESPES.NEMPG,DESPES.ANO_RESTO) X WHERE X.DIARIO<>X.PCONTAS ORDER BY X.ANO_DOC,X.NDOC";
    // Document form, with the roles swapped: the diary is grouped and the sheets are the subquery.
    // A document with 300.00 in the diary and 250.00 on the sheets gives one row; a document
    // without a sheet is compared with 0.
    return "SELECT X.* FROM (SELECT A.NDOC,A.ANO_DOC,CAST(COALESCE(SUM(" + diario + "),0) AS NUMERIC(14,2)) DIARIO,"
           "CAST(COALESCE((SELECT SUM(DESPES.VADEM) FROM " + fichas + " AND CAST(DESPES.NEMPG AS BIGINT)=" + doc +
           " AND DESPES.ANO_RESTO=A.ANO_DOC),0) AS NUMERIC(14,2)) PCONTAS " + diarioOnde +
           " GROUP BY A.NDOC,A.ANO_DOC) X WHERE X.DIARIO<>X.PCONTAS ORDER BY X.ANO_DOC,X.NDOC";
}

// Opens a query of step 24: a failure is shown, then ends the run.
void AbreGuardado(TContextoRegras& ctx, db::Query& q, const std::string& sql) {
    try {
        ctx.Abre(q, sql);
    } catch (const std::exception& e) {
        ctx.Mensagem(std::string("O seguinte erro ocorreu:") + e.what(), ui::TipoDialogo::Erro);
        // The exception type tells Executa that the user has already seen this text, so the run
        // still ends in "E" but without a second message.
        throw EErroMostrado(e.what());
    }
}

// ---- step 26 ----

const char* const kIncorporadas =
    " AND COALESCE(NULLIF(T.INCORPORADO,''),'N') IN ('N','S') AND COALESCE(NULLIF(T.INCORPORADO_DETALHADO,''),'N')='N'";

// ---- step 29 ----

const char* const kCaminhoRoteiros =
    "/sites/default/files/murave-documentacao/anexo-iii-roteiros-contabeis-essenciais-2022%20%28version%204%29.xls";

// Only letters, digits, dot, hyphen and colon are accepted, so a host with a port passes, while
// one with a slash, a space or nothing in it throws. The path begins with a slash and is already
// percent-encoded, so plain joining is enough.
std::string EnderecoRoteiros(const std::string& host) {
    const bool valido = !host.empty() && host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                "0123456789.-:") == std::string::npos;
    if (!valido) throw std::invalid_argument("Endereço do tribunal inválido: \"" + host + "\"");
    return "https://" + host + kCaminhoRoteiros;
}

// Texts for one query of step 29. The table is matched with consultas by index, so both must keep
// the same order. From the second entry on, primeira must name the first column of its query,
// because the row line reads it with FieldByName.
struct TAlertaRestituiveis {
    const char* primeira;  // the first column
    const char* rotulo;    // what the row line says before the bank account ("" for the first query)
    const char* cauda;
    const char* titulo;
    std::vector<const char*> solucoes;
};
const TAlertaRestituiveis kAlertasRestituiveis[] = {
    {"CONTA", "",
     ", nas abas \"Receita Extra Orçamentária\" e \"Despesa Extra Orçamentária\", os lançamentos de \"Valores "
     "Restituíveis (Contas Contábeis 2188xx)\" devem ser lançandos em Detalhamentos de Contas Bancárias \"1113x - Caixa "
     "e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ",
     "Contas Bancárias com Fonte de Recurso Extra com Lançamentos de Receita e Despesa Extra (2188x) e Conta Contábil "
     "diferente de \"1113x\"",
     {"Solução 1: Alterar a Conta Contábil dos detalhamentos acima para \"1113x\". Esta alteração pode ser efetuada "
      "pelo cadastro de Conta bancária ou pelo módulo Diário > Menu Lançamentos Iniciais > Configurações Iniciais, "
      "entretanto, podem haver nestes mesmos detalhamentos, lançamentos em Fichas Extra 1138x que devem ser em Conta "
      "Contábil \"1111x\"; ",
      "Solução 2: Alterar o detalhamento de todos os Lançamentos de Receita e Pagamentos de Despesa Extra efetuados em "
      "Ficha com Conta Contábil \"2188x\" para um Detalhamento de Conta Bancária com Conta Contábil \"1113x\"; "}},
    {"NLANC", "Receita: ",
     ", apenas as Receitas Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta Contábil de Domicilio "
     "Bancário  \"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ",
     "Lançamentos de Receita Extra 113x ou Receita Orçamentária lançadas em Conta Contábil \"1113x\"",
     {"Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com Conta Contábil \"1111x\" "
      "das receitas acima; "}},
    {"ORDPGSEQ", "Ord.Pag.: ",
     ", apenas as Extras \"Valores Restituíveis (2188x) devem ser lançadas na Conta Contábil de Domicilio Bancário  "
     "\"1113x - Caixa e Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ",
     "Lançamentos de Pagamento de Despesa Extra 113x ou Orçamentária lançadas em Conta Contábil \"1113x\"",
     {"Solução: Efetue o acerto dos detalhamentos de Conta Bancária, para um Detalhamento com Conta Contábil \"1111x\" "
      "das Ordens de Pagamento acima; "}},
};

// Closes the alerts of steps 27 and 29, which write memo lines but do not set TemInconsistencias,
// so they do not turn the result into "E" by themselves.
const char* const kObservacaoAlerta =
    "OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO MURAVE";

// One select of step 29: `lado` "R" (revenue entries RECEIT A with RECDIS B) or "P" (payment apportionments
// RATEIO_PAGAMENTO A with DESPES E and its sheet DESDIS B), with the bank account and the extra record.
std::string SelectRestituiveis(TContextoRegras& ctx, const std::string& primeira, char lado, const std::string& cond) {
    // Compared for equality, so the select takes the entries of this month alone, not the months
    // up to it as steps 25 and 27 do.
    const std::string mes = DoisDigitos(ctx.Mes());
    // Both sides yield the same columns in the same order, which the UNIONs in Passo29 need. The
    // aliases A, B, C, D and DT exist on either side, so one condition text on the bank detail or
    // the extra record works for both. A lado other than 'R' is taken as payments.
    std::string s = "SELECT DISTINCT A." + primeira +
                    ",D.CONTA,DT.CONTADNUM,DT.DESCRICAO,DT.FONGRUPO,DT.VINGRUPO,DT.VINCODIGO,DT.BALCO_TCE,D.EMPRESA FROM ";
    if (lado == 'R')
        s += "RECEIT A INNER JOIN RECDIS B ON B.PK_RECDIS=A.FK_FICHA" + ctx.FiltraDB("B");
    else
        s += "RATEIO_PAGAMENTO A INNER JOIN DESPES E ON E.PK_DESPES=A.FK_DESPES" + ctx.FiltraDB("E") +
             " INNER JOIN DESDIS B ON B.FICHA=E.FICHA" + ctx.FiltraDB("B");
    // EXTRA is joined with LEFT because budget rows (B.EXTRA = 'N') may have no extra record, and
    // an inner join would drop them. cond follows an AND, so a condition with OR must bring its
    // own parentheses; otherwise rows would slip past the month and scope filters.
    s += " INNER JOIN DESCON D ON D.CONTA=A.CONTA" + ctx.FiltraDB("D") +
         " INNER JOIN DESCON_DETALHE DT ON DT.CONTA=A.CONTA AND DT.CONTAD=A.CONTAD" + ctx.FiltraDB("DT") +
         " LEFT JOIN EXTRA C ON C.EXTRA=B.FICHA_EXTRA AND C.EMPRESA=B.EMPRESA" + ctx.FiltraDB("C") +
         " WHERE EXTRACT(MONTH FROM A.DTLAN) = '" + mes + "' AND " + cond +
         EscopoEmpresa(ctx, TColunaEscopo::D_EMPRESA) + ctx.FiltraDB("A");
    return s;
}

}  // namespace

// Compares payables dated up to 1 January, whatever month the run is for. For a year before 2010
// four lists run (P1, N1, T1 and T2); from 2010 on all six do. A list whose query returns no row
// writes nothing and leaves TemInconsistencias as it was.
void Passo24(TContextoRegras& ctx) {
    const std::string ref = DataReferencia(ctx);
    bool preparadoNaoProcessado = false;
    for (const TListaRestos& l : ListasRestos()) {
        if (l.desde2010 && ctx.Ano < 2010) continue;
        // the preparation, before the processed lists and again before the unprocessed ones
        if (l.nome == std::string("P1") || (l.tipo != TListaRestos::Processado && !preparadoNaoProcessado)) {
            // Reached at P1 and at N1; the flag then stops N2, T1 and T2 from repeating it.
            ctx.RefazEscopoTela();
            if (l.tipo != TListaRestos::Processado) preparadoNaoProcessado = true;
        }
        std::string tipo;
        if (l.tipo == TListaRestos::Processado) tipo = " AND DESDIS.RPROC = 'S' ";
        // Before 2010 no RPROC condition is added here, so N1 takes the sheets whatever their
        // RPROC. The T lists carry no such condition in any year.
        if (l.tipo == TListaRestos::NaoProcessado && ctx.Ano >= 2010) tipo = " AND DESDIS.RPROC = 'N' ";
        // The statement has to be built after RefazEscopoTela, because it takes in the scope as it
        // stands at this moment.
        AbreGuardado(ctx, ctx.AUX, SQLListaRestos(ctx, l, tipo));
        ctx.AUX.First();
        if (ctx.AUX.Eof()) continue;
        ctx.TemInconsistencias = true;
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo(Linha(l.estrelas));
        ctx.WriteMemo(l.alerta + ref);
        ctx.WriteMemo(l.contaLinha);
        ctx.WriteMemo(Linha(l.estrelas));
        for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
            ctx.WriteMemo(l.primeira + ctx.AUX.FieldByName("NDOC").AsString() + "/" +
                          ctx.AUX.FieldByName("ANO_DOC").AsString());
            ctx.WriteMemo(l.segunda + ComBranco(Valor(ctx.AUX, "DIARIO")) + l.rotuloContas +
                          ComBranco(Valor(ctx.AUX, "PCONTAS")));
            ctx.WriteMemo(Linha(l.tracos, '-'));
        }
    }
}

// Compares the appropriation after its changes with the diary accounts under 8221101. For month 3,
// a DOTAC of 1000.00 with changes of 200.00 in February and -50.00 in April gives 1200.00, since
// later changes are left out. For month 0 no change qualifies and DOTAC stands alone. A difference
// is a finding in either direction.
void Passo25(TContextoRegras& ctx) {
    const std::string mes = TextoMes(ctx.Mes());
    // The changes are summed in a subquery for the company. Joining DESALD directly to the sheets
    // would repeat DOTAC once for each change and inflate the sum.
    ctx.Abre(ctx.AUX, "SELECT A.EMPRESA,CAST(SUM(A.DOTAC)+COALESCE((SELECT SUM(E.VALOR) FROM DESALD E INNER JOIN "
                      "DESDIS F ON F.FICHA=E.FICHA" +
                          ctx.FiltraDB("F") + " WHERE F.EMPRESA=A.EMPRESA AND F.EXTRA='N' AND EXTRACT(MONTH FROM "
                                              "E.DTLAN)<=" +
                          mes + ctx.FiltraDB("E") +
                          "),0) AS NUMERIC(14,2)) VALOR FROM DESDIS A WHERE A.EXTRA='N'" +
                          EscopoEmpresa(ctx, TColunaEscopo::A_EMPRESA) + ctx.FiltraDB("A") + " GROUP BY A.EMPRESA");
    // The query returns one row per company, but only the total of the scope is compared, so
    // opposite differences between two companies cancel out.
    db::Decimal contas;
    for (ctx.AUX.First(); !ctx.AUX.Eof(); ctx.AUX.Next()) contas += Valor(ctx.AUX, "VALOR");
    // The factor -1 lets a stored balance of -1200.00 match an appropriation of 1200.00.
    ctx.Abre(ctx.AUX2, "SELECT SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL  FROM CONPLA_TCE_MES A   INNER JOIN CONPLA_TCE B ON "
                       "B.BALCO=A.BALCO" +
                           ctx.FiltraDB("B") + "  WHERE B.TIPO='A' AND A.BALCO LIKE '8221101%'  AND A.MES=" + mes +
                           ctx.FiltroUG() + ctx.FiltraDB("A"));
    const db::Decimal diario = Valor(ctx.AUX2, "SALDO_FINAL");
    if (Arredonda(contas) == Arredonda(diario)) return;
    ctx.TemInconsistencias = true;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo(Linha(67));
    ctx.WriteMemo("ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO");
    ctx.WriteMemo(Linha(67));
    // A sum without GROUP BY returns exactly one row, even when no account matched, so the loop
    // writes its lines once.
    for (ctx.AUX2.First(); !ctx.AUX2.Eof(); ctx.AUX2.Next()) {
        ctx.WriteMemo("->DOTAÇÃO ATUALIZADA CONTAS " + ComBranco(contas));
        ctx.WriteMemo("->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
                      "ORÇAMENTÁRIAS) " +
                      ComBranco(Valor(ctx.AUX2, "SALDO_FINAL")));
        ctx.WriteMemo(Linha(74, '-'));
    }
}

void Passo26(TContextoRegras& ctx) {
    // Done before the month test, so the scope is rebuilt even in the months where the rest of the
    // step is skipped.
    ctx.RefazEscopoTela();
    if (ctx.Mes() != 0) return;
    const std::string ref = "'" + DataReferencia(ctx) + "'";
    const std::string escopoUG = EscopoUG(ctx, TColunaEscopo::A_UG);
    const std::string escopoEmp = EscopoEmpresa(ctx, TColunaEscopo::A_EMPRESA);
    // Each prefix has its own totals, alert and detail, so a match on 1138 does not hide a
    // difference on 2188.
    for (const char* prefixo : {"1138", "2188"}) {
        const std::string p = prefixo;
        // The entry's own ISF decides, and the account plan fills in only when it is null. The
        // LEFT JOIN keeps entries whose account is not in the plan; these count only if their own
        // ISF is 'F'.
        const std::string diarioDe = " FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE B ON B.BALCO=A.BALCO" + ctx.FiltraDB("B") +
                                     " WHERE A.DATAE=" + ref + " AND A.BALCO LIKE '" + p +
                                     "%' AND COALESCE(A.ISF,B.IDENTIFICADOR_SUP_FINAN)='F'" + escopoUG +
                                     ctx.FiltraDB("A");
        // The plan is joined here just to supply the title in the detail query. It is a LEFT JOIN
        // so that an extra record whose account is not in the plan keeps its balance.
        const std::string contasDe = " FROM SALDO_EXTRA_DATA(" + ref + "," + ref +
                                     ") S INNER JOIN EXTRA A ON A.EXTRA=S.EXTRA AND A.EMPRESA=S.EMPRESA" +
                                     ctx.FiltraDB("A") + " LEFT JOIN CONPLA_TCE B ON B.BALCO=A.BALCO_TCE" +
                                     ctx.FiltraDB("B") + " WHERE A.BALCO_TCE LIKE '" + p + "%'" + escopoEmp;
        // An open fragment: the user of it adds the company column, kIncorporadas and the closing
        // parenthesis. kIncorporadas treats a null flag as 'N', so a company with both flags null
        // is counted, while one with INCORPORADO_DETALHADO 'S' is not.
        const std::string empresas = " AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA=";
        ctx.Abre(ctx.AUX, "SELECT CAST(SUM(A.CREDI-A.DEBIT) AS NUMERIC(14,2)) SALDO" + diarioDe + empresas + "A.UG" +
                              kIncorporadas + ctx.FiltraDB("T") + ")");
        // Has to be read before the next Abre, which reuses AUX for the other side.
        const db::Decimal diario = Valor(ctx.AUX, "SALDO");
        ctx.Abre(ctx.AUX, "SELECT SUM(S.SALDO) SALDO" + contasDe + empresas + "A.EMPRESA" + kIncorporadas +
                              ctx.FiltraDB("T") + ")");
        const db::Decimal contas = Valor(ctx.AUX, "SALDO");
        if (Arredonda(contas) == Arredonda(diario)) continue;
        ctx.TemInconsistencias = true;
        ctx.WriteMemo("");
        ctx.WriteMemo("");
        ctx.WriteMemo(Linha(83));
        ctx.WriteMemo("ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS INICIAIS DAS FICHAS EXTRAS "
                      "NO CONTAS!");
        ctx.WriteMemo(Linha(83));
        ctx.WriteMemo("SALDO TOTAL DAS CONTAS " + p + "% ISF=F");
        ctx.WriteMemo("MÓDULO CONTAS = " + Curto(contas));
        ctx.WriteMemo("MÓDULO DIÁRIO = " + Curto(diario));
        ctx.WriteMemo("DIFERENÇA = " + Curto(Arredonda(contas - diario)));
        ctx.WriteMemo(Linha(74, '-'));
        ctx.WriteMemo("ANÁLISE INDIVIDUAL DAS CONTAS");
        ctx.WriteMemo(Linha(74, '-'));
        // Each half puts its amount in its own column and 0 in the other, and the outer sum merges
        // them into one row per UG and account. Diary 100.00 and Contas 80.00 become one row with
        // both amounts, and the printed difference is -20.00. An account known to one side only
        // still appears, with 0 on the other.
        ctx.Abre(ctx.AUX2, "SELECT X.UG,X.BALCO,X.TITCO,SUM(X.SALDO_DIARIO) SALDO_DIARIO,SUM(X.SALDO_CONTAS) "
                           "SALDO_CONTAS FROM (SELECT A.UG UG,A.BALCO BALCO,B.TITCO TITCO,CAST(SUM(A.CREDI-A.DEBIT) AS "
                           "NUMERIC(14,2)) SALDO_DIARIO,CAST(0 AS NUMERIC(14,2)) SALDO_CONTAS" +
                               diarioDe +
                               " GROUP BY A.UG,A.BALCO,B.TITCO UNION ALL SELECT A.EMPRESA,A.BALCO_TCE,B.TITCO,CAST(0 AS "
                               "NUMERIC(14,2)),CAST(SUM(S.SALDO) AS NUMERIC(14,2))" +
                               contasDe +
                               " GROUP BY A.EMPRESA,A.BALCO_TCE,B.TITCO) X GROUP BY X.UG,X.BALCO,X.TITCO ORDER BY "
                               "X.UG,X.BALCO");
        for (ctx.AUX2.First(); !ctx.AUX2.Eof(); ctx.AUX2.Next()) {
            const db::Decimal d = Valor(ctx.AUX2, "SALDO_DIARIO"), c = Valor(ctx.AUX2, "SALDO_CONTAS");
            // Both columns are cast to two decimals in the SQL, so they are compared without
            // Arredonda. Equal accounts are left out of the detail.
            if (d == c) continue;
            ctx.WriteMemo("UG:" + ctx.AUX2.FieldByName("UG").AsString() + "  CONTA: " +
                          ctx.AUX2.FieldByName("BALCO").AsString() + " - " + ctx.AUX2.FieldByName("TITCO").AsString());
            ctx.WriteMemo("MÓDULO CONTAS = " + Curto(c));
            ctx.WriteMemo("MÓDULO DIÁRIO = " + Curto(d));
            ctx.WriteMemo("DIFERENÇA = " + Curto(c - d));
            ctx.WriteMemo(Linha(74, '-'));
        }
        ctx.WriteMemo(Linha(76));
        ctx.WriteMemo("SOLUÇÃO: ENTRE ALTERANDO O SALDO INICIAL DAS FICHAS EXTRAS NO MÓDULO CONTAS,");
        ctx.WriteMemo("         AJUSTANDO OS VALORES COM O VALOR DA DIFERENÇA AQUI DEMONSTRADO!");
        ctx.WriteMemo(Linha(76));
    }
}

// Estimates the transfer as 25% of the taxes less the deductions and compares it with what the
// diary shows as transferred. Taxes of 100000.00 give a share of 25000.00; with deductions of
// 8000.00 the estimate is 17000.00, so 15000.00 transferred raises the alert and 17000.00 does
// not. The amounts run from January up to the month.
void Passo27(TContextoRegras& ctx) {
    const std::string& entidade = ctx.pedido.ENTIDADE;
    // Aceita lets a blank entity through, but this step works on a single company and leaves when
    // the code is not a number.
    if (!InteiroDe(entidade)) return;
    // Each new SQL text has its own :EMPRESA, so the value must be bound again after SetSQL and
    // before Abre.
    auto vincula = [&](db::Query& q) { q.ParamByName("EMPRESA").SetString(entidade); };
    ctx.AUX.Close();
    ctx.AUX.SetSQL("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA" + ctx.FiltraDB(""));
    vincula(ctx.AUX);
    ctx.Abre(ctx.AUX);
    // The step goes on only for an existing company with TIPO 1. Null is tested first, so that it
    // is not read as a number.
    if (ctx.AUX.Eof() || ctx.AUX.FieldByName("TIPO").IsNull() || ctx.AUX.FieldByName("TIPO").AsInteger() != 1) return;
    const std::string mes = TextoMes(ctx.Mes());
    // Returns the sum by value because its query runs on ctx.AUX, which the next call and the
    // queries after it reuse.
    auto receitas = [&](const char* prefixo) {
        ctx.AUX.Close();
        ctx.AUX.SetSQL("SELECT CAST(COALESCE(SUM(R.VAREC),0) AS NUMERIC(14,2)) VALOR FROM RECEIT R INNER JOIN RECDIS D "
                       "ON D.PK_RECDIS=R.FK_FICHA" +
                       ctx.FiltraDB("D") + " INNER JOIN RECTAB T ON T.PK_RECTAB=D.FK_RECTAB" + ctx.FiltraDB("T") +
                       " WHERE D.EMPRESA = :EMPRESA AND T.CODRE LIKE '" + prefixo +
                       "%' AND EXTRACT(MONTH FROM R.DTLAN)<=" + mes + ctx.FiltraDB("R"));
        vincula(ctx.AUX);
        ctx.Abre(ctx.AUX);
        return Valor(ctx.AUX, "VALOR");
    };
    const db::Decimal impostos = receitas("111");
    const db::Decimal cota = impostos * db::Decimal::Parse("0.25");
    // The sums under code 95 are expected to be negative; turning the sign makes -8000.00 a
    // deduction of 8000.00 that can be subtracted and printed.
    const db::Decimal deducoes = -receitas("95");
    // 895110200 serves up to 2022 and 899110200 from 2023 on. The same variable feeds the query
    // and the memo line, so the two cannot disagree.
    const char* const conta = ctx.Ano < 2023 ? "895110200" : "899110200";
    ctx.AUX.Close();
    ctx.AUX.SetSQL(std::string("SELECT COALESCE(SUM(A.CREDI-A.DEBIT),0) VALOR FROM CONDIA_TCE A WHERE A.UG = :EMPRESA "
                               "AND A.BALCO = '") +
                   conta + "' AND EXTRACT(MONTH FROM A.DATAE)<=" + mes + ctx.FiltraDB("A"));
    vincula(ctx.AUX);
    ctx.Abre(ctx.AUX);
    const db::Decimal repassado = Valor(ctx.AUX, "VALOR");
    // One-sided test on rounded amounts: only a transfer below the estimate is reported, while an
    // equal or larger one ends the step without output.
    if (!(Arredonda(cota - deducoes) > Arredonda(repassado))) return;
    ctx.WriteMemo("");
    ctx.WriteMemo("");
    ctx.WriteMemo(Linha(67));
    ctx.WriteMemo("ALERTA DO QVOR: Cálculo Estimado do Repasse Decendial até o mês!!!");
    ctx.WriteMemo("");
    ctx.WriteMemo("25% de Impostos == " + Curto(cota));
    ctx.WriteMemo("Deduções do Fundeb == " + Curto(deducoes));
    ctx.WriteMemo("Valor Estimado a Repassar (25% de Impostos menos as Deduções do Fundeb) == " + Curto(cota - deducoes));
    ctx.WriteMemo(std::string("Valor Repassado (Conta Contábil ") + conta + ") == " + Curto(repassado));
    ctx.WriteMemo("");
    ctx.WriteMemo("Acertos através dos Eventos Independente da Execução 8.R.014/8.R.014.1");
    ctx.WriteMemo(kObservacaoAlerta);
    ctx.WriteMemo(Linha(67));
    ctx.WriteMemo("");
    ctx.WriteMemo("");
}

void Passo29(TContextoRegras& ctx) {
    // Checked first: an invalid host throws here and ends the run before a query of this step is
    // opened, even if there would be nothing to report.
    const std::string endereco = EnderecoRoteiros(ctx.hostTribunal);
    const std::string restituivel =
        "(C.BALCO_TCE LIKE '113%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE LIKE '1113%')";
    // Index 0 looks for 2188 extras booked to bank details outside 1113, in revenue and in
    // payments. Index 1 (revenue) and index 2 (payments) look the other way, for 113 extras and
    // budget entries booked to details inside 1113. UNION also removes a row that both halves
    // return.
    const std::string consultas[3] = {
        SelectRestituiveis(ctx, "CONTA", 'R',
                           "C.BALCO_TCE LIKE '2188%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE NOT LIKE '1113%'") +
            " UNION " +
            SelectRestituiveis(ctx, "CONTA", 'P',
                               "C.BALCO_TCE LIKE '2188%' AND DT.VINGRUPO = '190' AND DT.BALCO_TCE NOT LIKE '1113%'"),
        SelectRestituiveis(ctx, "NLANC", 'R', restituivel) + " UNION " +
            SelectRestituiveis(ctx, "NLANC", 'R', "B.EXTRA = 'N' AND DT.BALCO_TCE LIKE '1113%'"),
        SelectRestituiveis(ctx, "ORDPGSEQ", 'P', restituivel) + " UNION " +
            SelectRestituiveis(ctx, "ORDPGSEQ", 'P',
                               "(B.EXTRA = 'N' OR B.BALCO LIKE '3211%') AND DT.BALCO_TCE LIKE '1113%'"),
    };
    for (int i = 0; i < 3; ++i) {
        const TAlertaRestituiveis& a = kAlertasRestituiveis[i];
        // Sorted by position: 1 is the column passed as primeira and 3 is CONTADNUM, so adding or
        // moving a column in SelectRestituiveis changes the order of the memo lines.
        ctx.Abre(ctx.AUX, consultas[i] + " ORDER BY 1,3");
        ctx.AUX.First();
        if (ctx.AUX.Eof()) continue;
        ctx.WriteMemo(Linha(67));
        ctx.WriteMemo("ALERTA DO QVOR: Conforme os roteiros contábeis essenciais 2022 do murave (" + endereco + ")" +
                      a.cauda);
        ctx.WriteMemo("");
        ctx.WriteMemo(a.titulo);
        for (; !ctx.AUX.Eof(); ctx.AUX.Next()) {
            auto f = [&](const char* nome) { return ctx.AUX.FieldByName(nome).AsString(); };
            // The first query's line starts with the bank account, because its first column is the
            // same CONTA that is printed next.
            std::string linha = i == 0 ? "" : a.rotulo + f(a.primeira) + " - ";
            linha += "Conta Bancária: " + f("CONTA") + "/Detalh.:" + f("CONTADNUM") + " - FR: " + f("FONGRUPO") +
                     " - CA: " + f("VINGRUPO") + "." + f("VINCODIGO") + " - UG: " + f("EMPRESA") +
                     " - Conta Contábil: " + f("BALCO_TCE");
            ctx.WriteMemo(linha);
        }
        ctx.WriteMemo("");
        for (const char* s : a.solucoes) ctx.WriteMemo(s);
        ctx.WriteMemo("");
        ctx.WriteMemo(kObservacaoAlerta);
        ctx.WriteMemo(Linha(67));
    }
}

// Lists level-five accounts whose balance stands on the wrong side for their group. Only the
// account numbers are written, without amounts.
void Passo30(TContextoRegras& ctx) {
    // b.balco = b.n5 keeps accounts that are their own level-five heading, and the substring test
    // drops those with 0 in fifth place: "311110000" may stay, "311100000" goes. The accepted side
    // is zero or above for group 3 and zero or below for group 4, so 50.00 on a group 4 account is
    // listed and -50.00 is not.
    ctx.Abre(ctx.AUX2, "select distinct b.n5 from conpla_tce_mes a inner join conpla_tce b on b.balco = a.balco" +
                           ctx.FiltraDB("b") + " where a.mes = '" + DoisDigitos(ctx.Mes()) +
                           "'   and b.balco = b.n5   and substring(b.balco from 5 for 1) <> '0'   and ( "
                           "        (a.balco like '3%' and cast(a.saldo_final as numeric(14,2)) < 0) or "
                           "        (a.balco like '4%' and cast(a.saldo_final as numeric(14,2)) > 0)       ) " +
                           EscopoEmpresa(ctx, TColunaEscopo::A_UG) + ctx.FiltraDB("a") + " order by b.n5");
    ctx.AUX2.First();
    if (ctx.AUX2.Eof()) return;
    ctx.WriteMemo("Alerta: Foram encontrados saldos negativos em contas de VPA e VPD, no quinto nível do PCASP: ");
    // Unlike the alerts of steps 27 and 29, this one counts as a finding, so the run ends in "E".
    ctx.TemInconsistencias = true;
    for (; !ctx.AUX2.Eof(); ctx.AUX2.Next()) ctx.WriteMemo(ctx.AUX2.FieldByName("n5").AsString());
}

}  // namespace qvor::monthly::balancete::regras
