/*
 * Loads the current accounts of the trial balance with their opening balance, credits, debits and
 * final balance. CARREGA_SQL_CREDOR gets dates and an entry limit from JanelaPeriodo, writes four
 * statements from one shared list of branches and opens them. Preenche then joins the four results
 * in memory into cdsCredor, and FiltraCredor narrows that dataset to one account. The join is by
 * equality of account, entity, ISF and CORRENTE text, so a change to one of these expressions has
 * to reach all four statements alike.
 */
#include "monthly/balancete/udmBalanceteCredor.h"

#include <map>
#include <tuple>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/DateTime.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly::balancete {

namespace {

const char* const kMsgGrupoVazio =
    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo de "
    "Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome Administração "
    "Direta, e insira nesse grupo somente as entidades pertencentes a Administração Direta!";
const char* const kMsgSemEncerramento =
    "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!";
const char* const kMsgSemFinalizacao =
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!";

void Informa(const std::string& texto) {
    shell::MostraMensagem(texto, ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

// The fiscal year as a whole number: one that is not a number is the conversion error, never year 0 (a
// database without its client record has none).
int Ano(const TRegistroCliente& cli) {
    const std::string ano = shell::Trim(cli.MEXER);
    return ano.empty() ? 0 : shell::StrToInt(ano);
}

// One kind of current account: its TAG test, its CORRENTE expression and its join.
struct TRamo {
    std::string tag;       // the TAG test of SqlCredor and sqlCredorSaldo
    std::string tagValor;  // the TAG test of the opening-balance and movement queries
    std::string tagSaldoInicial;  // the opening-balance query's (contracts write it differently)
    std::string corrente;  // the expression, without " AS CORRENTE"
    std::string juncao;
    // Either empty or a condition ending in "and", since the TAG test follows it directly.
    std::string aposW;     // placed right after the entity condition
    bool receita = false;  // the revenue-code branch groups an inner selection
};

// Default TAG values, used where no audit system's rule replaces them. They are pasted into the
// SQL as text. The values of contratos and receitas also stand after "TAG =", so these two must
// hold a single number, while the others go inside IN and may be lists.
struct TRegrasRamos {
    std::string credores = "3", bancos = "2", convenios = "22,23", contratos = "25", receitas = "4", fontes = "1";
};

// Shared by the bank and the source-of-funds branches; a branch that uses it must also join
// FONGRUPO. Each part goes through COALESCE because one null operand would make the whole SQL
// concatenation null.
const char* const kFonteMS =
    "CAST('FONTE:' || COALESCE(CONDIA_TCE.FONINDUSO,'') || '.' || COALESCE(CONDIA_TCE.FONGRUPO,'') || '.' || "
    "COALESCE(CONDIA_TCE.FONCODIGO,'') || ' ' || COALESCE(FONGRUPO.FONGRUPODESC,'') AS VARCHAR(500)) ";

}  // namespace

// Both arguments are kept as references, so the data module and the balancete object must outlive
// this one.
TCredorBalanceteMURAVE::TCredorBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete)
    : SqlCredor(dm.Conexao, "SqlCredor"),
      SQLCredorSaldoInicial(dm.Conexao, "SQLCredorSaldoInicial"),
      SQLCREDORMOV(dm.Conexao, "SQLCREDORMOV"),
      sqlCredorSaldo(dm.Conexao, "sqlCredorSaldo"),
      dm_(dm),
      bal_(balancete) {}

// Turns the period index into an inclusive date range and a limit on IE. For example, period 5 of
// 2023 gives 1 to 31 May with IE<32. The flag valida is set just before the normal return, so the
// early exit leaves with a message and without it.
TJanelaCredor TCredorBalanceteMURAVE::JanelaPeriodo(int periodo, int Y, long long entidade) {
    TJanelaCredor j;
    datamodules::TCadCli& cli = *dm_.CADCLI;
    j.IE = " AND IE<32 ";
    if (periodo == 0) {
        // Period 0 is 1 January alone and period 1 starts on the 2nd, so they do not overlap. As
        // the opening balance takes dates before D1, what is posted on 1 January becomes January's
        // opening balance.
        j.D1 = j.D2 = db::EncodeDate(Y, 1, 1);
    } else if (periodo == 1) {
        j.D1 = db::EncodeDate(Y, 1, 2);
        j.D2 = db::EncodeDate(Y, 1, 31);
    } else if (periodo >= 2 && periodo <= 12) {
        j.D1 = db::EncodeDate(Y, periodo, 1);
        j.D2 = db::EncodeDate(Y, periodo, shell::UltimoDiaMes(periodo, Y));
    } else {
        // the day after the final-closing entry
        double diaSeguinte = 0;
        bool temEncerramento = false;
        {
            db::Query q(dm_.Conexao);
            q.SetSQL("SELECT FIRST 1 DATAE FROM CONDIA_TCE WHERE IE=34" + cli.FiltraDB("CONDIA_TCE", "AND"));
            q.Open();
            if (!q.Eof() && !q.FieldAt(0).IsNull()) {
                temEncerramento = true;
                // Dates count in days, so adding 1 gives the next day: an entry of 31 December
                // yields 1 January.
                diaSeguinte = q.FieldAt(0).AsDate() + 1;
            }
        }
        // Without an IE=34 entry the period is still accepted if credits minus debits on the
        // accounts starting with 82114 come to zero. Any other sum stops the load with a message.
        if (!temEncerramento) {
            db::Query q(dm_.Conexao);
            q.SetSQL("SELECT cast(coalesce(sum(credi-debit),0.00) as numeric(14,2)) as valor FROM condia_tce where "
                     "ie<=32 and balco like '82114%'" + cli.FiltraDB("condia_tce", "AND"));
            q.Open();
            // A sum over no rows still returns one row, which COALESCE makes 0.00, so a journal
            // without such accounts counts as zero. The comparison uses decimals with two places,
            // not floating point.
            const bool zero = q.Eof() || q.FieldByName("valor").IsNull() ||
                              q.FieldByName("valor").AsDecimal() == db::Decimal::FromDouble(0.0, 2);
            if (!zero) {
                j.mensagem = periodo == 13 ? kMsgSemEncerramento : kMsgSemFinalizacao;
                Informa(j.mensagem);
                return j;
            }
            // Gives the same day that a closing entry of 31 December would give.
            diaSeguinte = db::EncodeDate(Y + 1, 1, 1);
        }
        // Periods 13 and 14 are both a single day, the one after the closing date, and differ in
        // the limit: 13 keeps IE<32, 14 also admits 32 and 33. Entries before that day which pass
        // the limit fall into the opening balance.
        if (periodo == 13 || periodo == 14) {
            j.D1 = j.D2 = diaSeguinte;
            if (periodo == 14) j.IE = " AND IE<=33  ";
        } else {
            // The remaining indexes cover the year from 2 January through the day after closing,
            // so the opening balance is what was posted up to 1 January.
            j.D1 = db::EncodeDate(Y, 1, 2);
            j.D2 = diaSeguinte;
            j.IE = " AND (IE<=34) ";
            // When a closing entry exists, the entity's stored setting picks the limit: "34" keeps
            // entries up to 34, while another value or no row lowers it to 32. Without a closing
            // entry the limit of 34 set above stays.
            if (temEncerramento) {
                db::Query q(dm_.Conexao);
                q.SetSQL("SELECT VALOR FROM CONPLA_TCE_MES_CONFIG WHERE UG = :UG AND MES = 15 AND PARAMETRO = 'MES15'" +
                         cli.FiltraDB("CONPLA_TCE_MES_CONFIG", "AND"));
                q.ParamByName("UG").SetInteger(entidade);
                q.Open();
                const std::string valor = q.Eof() ? std::string() : q.FieldAt(0).AsString();
                j.IE = valor == "34" ? " AND (IE<=34) " : " AND (IE<=32) ";
            }
        }
    }
    j.valida = true;
    return j;
}

// Returns Recusado for an entity that is not a whole number, Interrompido when the period cannot
// be calculated, and Carregado once cdsCredor is filled. Database errors are not caught here and
// reach the caller.
TSituacaoCredor TCredorBalanceteMURAVE::CARREGA_SQL_CREDOR(const std::string& ENTIDADE, int RzMesITEMINDEX,
                                                          int COMBOTIPOITEMINDEX, bool PAINELGRUPOVISIBLE,
                                                          const std::string& EDGRUPOTEXT,
                                                          const std::string& EDFILTRACONTATEXT) {
    datamodules::TCadCli& cadcli = *dm_.CADCLI;
    // the typed entity: a whole number, checked before any statement
    const std::string entidadeTexto = os::Aparar(ENTIDADE);
    long long entidade = 0;
    // A blank entity passes as 0 unless the type is kTipoIsolado, which filters by it. For the
    // other types a text that was filled in must still be a number.
    if (!entidadeTexto.empty() || COMBOTIPOITEMINDEX == kTipoIsolado) {
        const std::optional<long long> n = InteiroDe(entidadeTexto);
        if (!n) {
            Informa("Código de entidade inválido: \"" + entidadeTexto + "\". Informe o número da entidade.");
            // Leaves before anything is closed, so the rows of the previous load remain. An
            // interrupted period, in contrast, closes the datasets.
            return TSituacaoCredor::Recusado;
        }
        entidade = *n;
    }
    const TRegistroCliente cli = LeRegistroCliente(dm_);
    const int Y = Ano(cli);
    // LeRegistroCliente has just opened QrCliente, so its current row can be read here; without a
    // row the entity is "0".
    const std::string clienteEmpresa =
        dm_.QrCliente.Eof() ? std::string("0") : dm_.QrCliente.FieldByName("EMPRESA").AsString();

    const TJanelaCredor janela = JanelaPeriodo(RzMesITEMINDEX, Y, entidade);
    // Runs when the period is interrupted, so that no rows of an earlier period stay behind, and
    // again before new statements are set. The filter is cleared too, because FiltraCredor leaves
    // its condition on the dataset.
    auto fechaTudo = [this] {
        cdsCredor.Close();
        cdsCredor.ClearFilter();
        for (db::Query* q : {&SqlCredor, &SQLCredorSaldoInicial, &SQLCREDORMOV, &sqlCredorSaldo}) q->Close();
    };
    if (!janela.valida) {
        fechaTudo();
        return TSituacaoCredor::Interrompido;
    }

    // entity part
    std::string W, U;
    // W is the entity condition and ends in AND, as a TAG test follows it. U starts with a comma
    // and must yield a column named UG in each case, because Preenche reads UG from the four
    // results.
    if (COMBOTIPOITEMINDEX == kTipoIsolado) {
        // Counts the entities that share the CODMURAVE and puts a constant in UG, so that they are
        // summed together. With EMPRESA "1", U is ",1 UG " and entries of entities 1 and 7 end up
        // in the same group.
        if (bal_.CALCULA_MESMO_CODMURAVE) {
            W = " EXISTS (SELECT TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = CONDIA_TCE.UG AND "
                "TABEMPRESA.CODMURAVE = :CODMURAVE" + cadcli.FiltraDB("TABEMPRESA", "AND") + ") AND ";
            const std::optional<long long> propria = InteiroDe(clienteEmpresa);
            U = "," + std::to_string(propria.value_or(0)) + " UG ";
        } else {
            W = " CONDIA_TCE.UG = :ENTIDADE AND ";
            U = ",CONDIA_TCE.UG ";
        }
    } else if (COMBOTIPOITEMINDEX == kTipoConjunto) {
        // No entity condition here: the entities of the partition are included, each under its own
        // UG.
        U = ",CONDIA_TCE.UG ";
    } else {
        // The constant 0 merges the entities into one total. A group narrows them if its panel is
        // visible and its text is not blank; when the group yields no condition, the user is told
        // and the load goes on with W empty.
        U = ",0 UG ";
        if (PAINELGRUPOVISIBLE && !os::Aparar(EDGRUPOTEXT).empty()) {
            std::string descricao, condicao;
            dm_.FiltroGrupoEmpresa("CONDIA_TCE.UG", EDGRUPOTEXT, descricao, condicao);
            if (!condicao.empty())
                W = condicao + " AND ";
            else
                Informa(kMsgGrupoVazio);
        }
    }
    // account prefix
    const std::string contaPrefixo = os::Aparar(EDFILTRACONTATEXT);
    // The prefix travels as a parameter, to which prepara adds "%": "111" finds the accounts that
    // begin with 111. A blank text adds no condition.
    const std::string A = contaPrefixo.empty() ? std::string() : " AND CONDIA_TCE.BALCO LIKE :CONTA ";

    // before the statements are set
    fechaTudo();

    const std::string dbDiario = cadcli.FiltraDB("CONDIA_TCE", "AND");
    const std::string juncaoPlano =
        "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO " + cadcli.FiltraDB("CONPLA_TCE", "AND") + " ";
    // Takes the ISF of the entry, then that of the chart account, then "-". The final literal
    // keeps this key column from being null.
    const std::string isf = "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN,'-')ISF, ";
    // An inner join, so it limits the rows to accounts listed in BALANCETE_DETALHA. The
    // final-balance statement leaves it out.
    const std::string detalha = "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=CONPLA_TCE.BALCO ";
    std::string sqlCredor, sqlInicial, sqlMov, sqlSaldo;

    // These four statements contain no parameters, so prepara has nothing to set, and cdsCredor
    // ends up open, with its columns and no rows.
    if (!FILTRAR_DETALHE) {
        // one creditors branch that returns no row, so that the datasets open with their columns
        const std::string ramo = "from condia_tce " + juncaoPlano + "where IE<0";
        sqlCredor = "SELECT DISTINCT CONDIA_TCE.BALCO" + U + "," + isf +
                    "CAST('' AS VARCHAR(500)) AS CORRENTE " + ramo;
        sqlInicial = "SELECT CONDIA_TCE.BALCO" + U + "," + isf +
                     "CAST('' AS VARCHAR(500)) AS CORRENTE, SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI)SALDO_INICIAL " + ramo +
                     " GROUP BY 1,2,3,4";
        sqlMov = "SELECT CONDIA_TCE.BALCO" + U + "," + isf +
                 "CAST('' AS VARCHAR(500)) AS CORRENTE, SUM(CONDIA_TCE.CREDI)CREDI,SUM(CONDIA_TCE.DEBIT)DEBIT " + ramo +
                 " GROUP BY 1,2,3,4";
        sqlSaldo = "SELECT CONDIA_TCE.BALCO" + U + "," + isf +
                   "CAST('' AS VARCHAR(500)) AS CORRENTE, SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) SALDO_FINAL " + ramo +
                   " GROUP BY 1,2,3,4";
    } else {
        // kinds of current account by audit system; a later year's rule replaces an earlier one
        const bool BA = EhSIGA_BA(cli), RO = EhSIGAP_RO(cli), MSf = EhESFINGE_MS(dm_), AM = EhECONTAS_AM(cli),
                   MG = EhSICOM_MG(cli), MT = EhAPLIC_MT(cli), RJ = EhSIGFIS_RJ(cli), PI = EhSAGRES_PI(cli),
                   PE = EhSAGRES_PE(cli), RR = EhSAGRES_RR(cli), PB = EhSAGRES_PB(cli), SP = EhMURAVE_SP(cli),
                   MSs = EhSICOM_MS(cli), SE = EhSAGRES_SE(cli);
        // The assignments run in order and a later match overwrites an earlier one; a list that no
        // rule touches keeps its default. For MG in 2023 creditors become 26, banks 17,22 and
        // contracts 29, while agreements stay 22,23. For MT the banks are 55 in 2021 and 55,80
        // from 2022.
        TRegrasRamos c;
        if (BA && Y >= 2016) c.credores = "6";
        if (RO || MSf) c.credores = "6";
        if (AM && Y >= 2016) c.credores = "6,11";
        if (MG && Y >= 2022) c.credores = "26";
        if (MT) c.credores = "03";
        if (RO || MSf) c.bancos = "5";
        if (AM && Y >= 2016) c.bancos = "2,3";
        if (MG && Y >= 2022) c.bancos = "17,22";
        if (MT) c.bancos = Y >= 2022 ? "55,80" : "55";
        if (MSf) c.convenios = "14";
        if (MSf) c.contratos = "14";
        if (AM && Y >= 2016) c.contratos = "13";
        if (MG && Y >= 2022) c.contratos = "29";
        if (MT) c.contratos = "16";
        if (RO || MSf) c.receitas = "1";
        if (MG && Y >= 2022) c.receitas = "15";
        if (MT) c.receitas = "43";
        if (MSf) c.fontes = "2";
        if (MG && Y >= 2022) c.fontes = "16,18";

        // Reduces DESFOR to one row per type and number, with MIN choosing a name and a code.
        // Joined ungrouped, a creditor registered twice would repeat its journal entries and
        // double their sums.
        const std::string desforAgrupado =
            "(SELECT MURAVE_TIPO, MURAVE_NUMERO, MIN(NOME) NOME, MIN(CODIF) CODIF FROM DESFOR" +
            cadcli.FiltraDB("DESFOR", "WHERE") + " GROUP BY 1,2)";
        // The same branches feed the four statements, one SELECT per branch. Their order only
        // decides the order of the UNION parts.
        std::vector<TRamo> ramos;
        // creditors
        {
            TRamo r;
            r.tag = r.tagValor = r.tagSaldoInicial = " TAG IN (" + c.credores + ")";
            // For BA the text begins with the account and the creditor code padded to six digits:
            // code 123 gives '000123'. In the three forms, the code, type and number stored in the
            // journal entry win over those of the register.
            if (BA)
                r.corrente = "CAST(CONDIA_TCE.BALCO||RIGHT('000000'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF),6)||'  '||"
                             "DESFOR.NOME||' TP:'||COALESCE(CONDIA_TCE.FORN_TIPO,DESFOR.MURAVE_TIPO)||' '||"
                             "COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR.MURAVE_NUMERO) AS VARCHAR(500))";
            else if (RJ)
                r.corrente = " CAST(X.NOME||' COD:'||COALESCE(CONDIA_TCE.CODIF,X.CODIF)||' TP:'||COALESCE(CONDIA_TCE."
                             "FORN_TIPO,X.MURAVE_TIPO)||' '||COALESCE(CONDIA_TCE.FORN_IDENT,X.MURAVE_NUMERO) AS VARCHAR(500)) ";
            else
                r.corrente = "CAST(DESFOR.NOME||' COD:'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF)||' TP:'||COALESCE("
                             "CONDIA_TCE.FORN_TIPO,DESFOR.MURAVE_TIPO)||' '||COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR."
                             "MURAVE_NUMERO) AS VARCHAR(500))";
            // The alias X belongs to the RJ expression above, so the join and the expression have
            // to change together.
            r.juncao = RJ ? " LEFT JOIN " + desforAgrupado +
                                " X ON X.MURAVE_TIPO=CONDIA_TCE.FORN_TIPO AND X.MURAVE_NUMERO=CONDIA_TCE.FORN_IDENT "
                          : "LEFT JOIN DESFOR ON DESFOR.MURAVE_TIPO=CONDIA_TCE.FORN_TIPO AND DESFOR.MURAVE_NUMERO="
                            "CONDIA_TCE.FORN_IDENT " + cadcli.FiltraDB("DESFOR", "AND") + " ";
            ramos.push_back(r);
        }
        // bank accounts
        {
            TRamo r;
            std::string previdencia;
            if (RJ && Y >= 2022) {
                const IQVORPrevidenciaPtr prev = TQVORPrevidencia::New(cadcli);
                previdencia = " OR (" + prev->GetContasRPPS(TRPPSContas::TRCTodosTipos, "CONPLA_TCE", true, false) +
                              " AND CONPLA_TCE.TIPO = 'A')";
            }
            // The outer parentheses are needed because AND binds tighter than OR: without them the
            // entity condition would apply to one side of the OR and the date limits to the other.
            r.tag = r.tagValor = r.tagSaldoInicial = " (TAG IN (" + c.bancos + ")" + previdencia + ")";
            // This flag switches both the expression and the join, since kFonteMS reads FONGRUPO,
            // which the DESCON join does not supply.
            const bool fonteMS = MSs && Y == 2024;
            // The BA text pads the entity and the sequence number, run together, to six
            // characters: entity 12 with sequence 5 gives '000125'.
            if (BA)
                r.corrente = "  CAST(CONDIA_TCE.BALCO||RIGHT('000000'||CAST(CONDIA_TCE.UG AS VARCHAR(3))||CAST(COALESCE("
                             "DESCON.SEQUENCIAL,0) AS VARCHAR(4)),6)||'  '||DESCON.NOME_COMPLETO||' BANCO:' || DESCON.BANCO "
                             "|| ' AG:' || DESCON.AGENCIA ||' CONTA:' || DESCON.CONTAC AS VARCHAR(500)) ";
            else if ((PI && Y == 2016) || PE || RR || PB || SP)
                r.corrente = "  CAST('BANCO:' || CONDIA_TCE.BANCO || ' AG:' || CONDIA_TCE.AGENCIA || '-' || COALESCE("
                             "CONDIA_TCE.DVAGENCIA, '') || ' CONTA:' || CONDIA_TCE.CONTA_XML || '-' || COALESCE(CONDIA_TCE."
                             "DVCONTA_XML, '') || ' REDUZ:' || DESCON.CONTA || '' AS VARCHAR(500)) ";
            else if (fonteMS)
                r.corrente = kFonteMS;
            else
                r.corrente = "    CAST('BANCO:' || COALESCE(DESCON.BANCO,'') || ' AG:' || COALESCE(DESCON.AGENCIA,'') || "
                             "' CONTA:' || COALESCE(DESCON.CONTAC,'') || ' (' || COALESCE(REPLACE(REPLACE(DESCON."
                             "NOME_COMPLETO,ASCII_CHAR(10),''),ASCII_CHAR(13),''),DESCON.RECUR) ||')' AS VARCHAR(500)) ";
            // In the first join below, COALESCE picks one value to compare with DESCON.CONTA. A
            // filled CONTA is used alone; if it is null, CONTA_XML and dvconta_xml are run
            // together, 123 and 4 giving 1234.
            const std::string dbDescon = cadcli.FiltraDB("DESCON", "AND");
            if ((PI && Y >= 2017) || (RJ && Y >= 2023))
                r.juncao = " LEFT JOIN DESCON on DESCON.CONTA = COALESCE(CONDIA_TCE.CONTA, CONDIA_TCE.CONTA_XML||"
                           "CONDIA_TCE.dvconta_xml, CONDIA_TCE.CONTA_XML||'-'||CONDIA_TCE.dvconta_xml, CONDIA_TCE."
                           "CONTA_XML||'.'||CONDIA_TCE.dvconta_xml) " + dbDescon + " ";
            else if (fonteMS)
                r.juncao = " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO=CONDIA_TCE.FONGRUPO " +
                           cadcli.FiltraDB("FONGRUPO", "AND") + " ";
            else
                r.juncao = " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA " + dbDescon + " ";
            ramos.push_back(r);
        }
        // Used by agreements and contracts. The grouped selection takes the alias DESFOR, so
        // expressions that name DESFOR work unchanged, and the left join keeps entries that have
        // no registered creditor.
        const std::string juncaoConvenio = "LEFT JOIN " + desforAgrupado +
                                           " DESFOR ON DESFOR.MURAVE_TIPO=CONDIA_TCE.FORN_TIPO AND DESFOR.MURAVE_NUMERO="
                                           "CONDIA_TCE.FORN_IDENT ";
        // agreements
        {
            TRamo r;
            r.tag = r.tagValor = r.tagSaldoInicial = " TAG IN (" + c.convenios + ")";
            // Under this rule agreements and contracts share TAG 14, and the tipoAto value tells
            // them apart: '06' here, '08' in the contracts branch. Without it the same entry would
            // appear in both.
            if (MSf) r.aposW = " condia_tce.tipoAto='06' and ";
            // The label 'DATA:' sits inside the COALESCE, so a null date removes the label
            // together with the value.
            r.corrente = "CAST('CONVENIO:'||CONDIA_TCE.NUMCONV||' '||coalesce(CONDIA_TCE.ANO_CONV,'')|| coalesce('DATA:'"
                         "||CONDIA_TCE.DATA_XML,'')||' CREDOR/FORNEC:'||coalesce(CONDIA_TCE.FORN_TIPO,'')||' '||coalesce("
                         "CONDIA_TCE.FORN_IDENT,'')||' '||coalesce(DESFOR.NOME,'') AS VARCHAR(500))";
            r.juncao = juncaoConvenio;
            ramos.push_back(r);
        }
        // contracts
        {
            TRamo r;
            r.tag = r.tagValor = " TAG = " + c.contratos;
            r.tagSaldoInicial = " TAG IN (" + c.contratos + ")";
            if (MSf) r.aposW = " condia_tce.tipoAto='08' and ";
            // MG identifies the contract by PROCESSO. Elsewhere it is NUMCONTRATO or, if that is
            // null, the first four characters of CONTRATO: '00122023' gives '0012'.
            r.corrente = MG ? "CAST('CONTRATO:' || CONDIA_TCE.PROCESSO || ' CREDOR/FORNEC:' || CONDIA_TCE.FORN_TIPO || ' ' "
                              "|| CONDIA_TCE.FORN_IDENT || ' ' || DESFOR.NOME as varchar(500)) "
                            : "CAST('CONTRATO:'||COALESCE(CONDIA_TCE.NUMCONTRATO, SUBSTRING(CONDIA_TCE.CONTRATO FROM 1 FOR "
                              "4))||' '||CONDIA_TCE.ANO_CONTRATO||' CREDOR/FORNEC:'||CONDIA_TCE.FORN_TIPO||' '||CONDIA_TCE."
                              "FORN_IDENT||' '||DESFOR.NOME AS VARCHAR(500))";
            r.juncao = juncaoConvenio;
            ramos.push_back(r);
        }
        // revenue codes
        {
            TRamo r;
            // The MS rule adds accounts whose especific_p starts with "(1)", whatever their TAG;
            // the parentheses keep this OR apart from the conditions that follow.
            r.tag = r.tagValor = r.tagSaldoInicial =
                " (TAG = " + c.receitas + (MSf ? " or left(conpla_tce.especific_p,3) = '(1)' " : "") + ")";
            r.corrente = "CAST(CONDIA_TCE.CODRE || ' ' || TAB.NOMRE AS VARCHAR(500))";
            // TAB is the table defined by the WITH clause at the head of each statement. As this
            // is an inner join, entries whose code is not in TAB are left out.
            r.juncao = "INNER JOIN TAB ON TAB.CODRE = CONDIA_TCE.CODRE ";
            r.receita = true;
            ramos.push_back(r);
        }
        // extra-budget records
        {
            TRamo r;
            r.tag = " TAG=99";
            r.tagValor = r.tagSaldoInicial = " TAG IN (99)";
            r.corrente = BA ? "CAST(EXTRA.BALCO_TCE||RIGHT('000000'||CAST(EXTRA.EMPRESA AS VARCHAR(5))||CAST(EXTRA.EXTRA "
                              "AS VARCHAR(5)) ,6)||'  '||EXTRA.DESCRICAO AS VARCHAR(500))"
                            : "CAST(EXTRA.EXTRA||' '||EXTRA.DESCRICAO AS VARCHAR(500))";
            // Matches the entity as well as the number, so a record with the same number in
            // another entity is not picked up.
            r.juncao = "LEFT JOIN EXTRA ON EXTRA.EMPRESA=CONDIA_TCE.UG AND EXTRA.EXTRA=CONDIA_TCE.FICHA_DES " +
                       cadcli.FiltraDB("EXTRA", "AND") + " ";
            ramos.push_back(r);
        }
        // sources of funds
        {
            TRamo r;
            r.tag = r.tagValor = r.tagSaldoInicial = " TAG in (" + c.fontes + ")";
            if (MSf)
                r.corrente = kFonteMS;
            else if (PI)
                r.corrente = "CAST('FONTE:' || COALESCE(CONDIA_TCE.FONINDUSO,'') || '.' || COALESCE(CONDIA_TCE.FONGRUPO,"
                             "'') || '.' || COALESCE(CONDIA_TCE.FONRO,'') || ' ' || COALESCE(FONGRUPO.FONGRUPODESC,'') AS "
                             "VARCHAR(500))";
            else if (RR || MG)
                r.corrente = "CAST('FONTE:' || COALESCE(CONDIA_TCE.FONINDUSO,'') || '.' || COALESCE(CONDIA_TCE.FONGRUPO,"
                             "'') || '.' || COALESCE(CONDIA_TCE.FONCODIGO,'') || '.' || COALESCE(CONDIA_TCE.FONRO,'') || ' "
                             "' || COALESCE(FONGRUPO.FONGRUPODESC,'') AS VARCHAR(500))";
            else if (SE)
                r.corrente = "CAST('FONTE:' || COALESCE(CONDIA_TCE.FONRO,'')|| ' ' || COALESCE(FONRO.DESCRICAO,'') AS "
                             "VARCHAR(500))";
            else
                r.corrente = "CAST('FONTE:' || COALESCE(CONDIA_TCE.FONGRUPO,'') || '.' || COALESCE(CONDIA_TCE.VINGRUPO,"
                             "'') || '.' || COALESCE(CONDIA_TCE.VINCODIGO,'') || ' ' || COALESCE(VINCODIGO.VINCODIGONOME,"
                             "'') AS VARCHAR(500))";
            // Follows the choice of expression above: PI, RR, MS and MG read FONGRUPO, SE reads
            // FONRO and the rest read VINCODIGO. A state moved in one chain must be moved in the
            // other.
            if (PI || RR || MSf || MG)
                r.juncao = "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO=CONDIA_TCE.FONGRUPO " +
                           cadcli.FiltraDB("FONGRUPO", "AND") + " ";
            else if (SE)
                r.juncao = "LEFT JOIN FONRO ON FONRO.FONRO=CONDIA_TCE.FONRO " + cadcli.FiltraDB("FONRO", "AND") + " ";
            else
                r.juncao = "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO=CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO="
                           "CONDIA_TCE.VINCODIGO " + cadcli.FiltraDB("VINCODIGO", "AND") + " ";
            ramos.push_back(r);
        }

        // revenue-code table: the codes of RECTAB without points, cut to the length used in the journal
        std::string TAM = "8";
        {
            // Finds the longest revenue code in use, or 8 when there is none, because TAB is
            // joined by equality and its codes must be as long as the journal's. With length 8,
            // '1112.01.00.05' loses its points and is cut to '11120100'.
            db::Query q(dm_.Conexao);
            q.SetSQL("SELECT COALESCE(MAX(CHAR_LENGTH(CODRE)),8) TAM FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON "
                     "CONPLA_TCE.BALCO=CONDIA_TCE.BALCO WHERE TAG = " + c.receitas + dbDiario);
            q.Open();
            if (!q.Eof()) TAM = std::to_string(q.FieldAt(0).AsInteger());
        }
        const std::string com = "WITH RECURSIVE TAB AS (SELECT DISTINCT SUBSTRING(REPLACE(RECTAB.CODRE,'.','') from 1 for " +
                                TAM + ") CODRE, NOMRE FROM RECTAB" + cadcli.FiltraDB("RECTAB", "WHERE") + ") ";

        enum Consulta { Credor, Inicial, Mov, Saldo };
        // Writes one of the four statements: the WITH clause, then the branches joined by UNION,
        // which also drops identical rows.
        auto monta = [&](Consulta k) {
            std::string sql = com;
            for (size_t i = 0; i < ramos.size(); ++i) {
                const TRamo& r = ramos[i];
                if (i > 0) sql += "UNION ";
                std::string data, valores, grupo, tag;
                // The date limits divide the journal at D1. For May, an entry of 30 April goes to
                // the opening balance and one of 31 May to the movement, and both count in the
                // final balance. Balances are debit minus credit, so a credit balance is negative.
                switch (k) {
                case Credor: data = " AND CONDIA_TCE.DATAE <= :D2"; tag = r.tag; break;
                case Inicial:
                    data = " AND CONDIA_TCE.DATAE < :D1";
                    valores = "SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI)SALDO_INICIAL ";
                    tag = r.tagSaldoInicial;
                    break;
                case Mov:
                    data = " AND CONDIA_TCE.DATAE >= :D1 AND CONDIA_TCE.DATAE <= :D2";
                    valores = "SUM(CONDIA_TCE.CREDI)CREDI,SUM(CONDIA_TCE.DEBIT)DEBIT ";
                    tag = r.tagValor;
                    break;
                case Saldo:
                    data = " AND CONDIA_TCE.DATAE <= :D2";
                    valores = "SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) SALDO_FINAL ";
                    tag = r.tag;
                    break;
                }
                // The order of the pieces matters: W and aposW end in AND, while the date, IE,
                // account and partition conditions begin with it. An isolated entity in May gives
                // "where CONDIA_TCE.UG = :ENTIDADE AND TAG IN (3) AND CONDIA_TCE.DATAE <= :D2 AND
                // IE<32".
                const std::string de = "from condia_tce " + juncaoPlano + r.juncao + (k == Saldo ? "" : detalha) +
                                       "where " + W + r.aposW + tag + data + janela.IE + A + dbDiario + " ";
                if (k == Credor) {
                    sql += "SELECT DISTINCT CONDIA_TCE.BALCO" + U + "," + isf + r.corrente + " AS CORRENTE " + de;
                } else if (r.receita) {
                    // the inner selection keeps the code; the outer one names it and sums
                    std::string termos, somas;
                    // V1 and V2 are the names under which the inner selection hands its amounts to
                    // the outer sums. The names given to the sums must match those that Preenche
                    // looks up.
                    if (k == Inicial) {
                        termos = "(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) V1 ";
                        somas = "SUM(V1)SALDO_INICIAL ";
                    } else if (k == Mov) {
                        termos = "CONDIA_TCE.CREDI V1,CONDIA_TCE.DEBIT V2 ";
                        somas = "SUM(V1)CREDI,SUM(V2)DEBIT ";
                    } else {
                        termos = "(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) V1 ";
                        somas = "SUM(V1) SALDO_FINAL ";
                    }
                    // BALCO, UG and ISF are read by the names that U and isf give them inside. The
                    // outer CORRENTE must produce the same text as r.corrente in the creditor
                    // statement, or the amounts would not be found by key.
                    sql += "SELECT BALCO,UG,ISF,CAST(COD || ' ' || TAB.NOMRE AS VARCHAR(500)) CORRENTE, " + somas +
                           "FROM (select CONDIA_TCE.BALCO" + U + "," + isf + "CONDIA_TCE.CODRE  AS COD, " + termos +
                           "from condia_tce " + juncaoPlano + (k == Saldo ? "" : detalha) + "where " + W + r.aposW + tag +
                           data + janela.IE + A + dbDiario + " ) INNER JOIN TAB ON TAB.CODRE = COD GROUP BY 1,2,3,4 ";
                } else {
                    // GROUP BY goes by position: account, UG, ISF and CORRENTE. A column inserted
                    // before CORRENTE would shift these numbers.
                    sql += "SELECT CONDIA_TCE.BALCO" + U + "," + isf + r.corrente + " AS CORRENTE," + valores + de +
                           "GROUP BY 1,2,3,4 ";
                }
            }
            return sql;
        };
        sqlCredor = monta(Credor);
        sqlInicial = monta(Inicial);
        sqlMov = monta(Mov);
        sqlSaldo = monta(Saldo);
    }
    textoCredor_ = sqlCredor;

    // The statements carry different parameters: the opening balance has no D2, and the creditor
    // list and the final balance have no D1. Each one is therefore looked up first and set only
    // where it occurs.
    auto prepara = [&](db::Query& q, const std::string& sql) {
        q.SetSQL(sql);
        if (db::Param* p = q.FindParam("D1")) p->SetDate(janela.D1);
        if (db::Param* p = q.FindParam("D2")) p->SetDate(janela.D2);
        if (db::Param* p = q.FindParam("ENTIDADE")) p->SetInteger(entidade);
        if (db::Param* p = q.FindParam("CODMURAVE")) p->SetString(bal_.CODMURAVE);
        if (db::Param* p = q.FindParam("CONTA")) p->SetString(contaPrefixo + "%");
    };
    prepara(SqlCredor, sqlCredor);
    prepara(SQLCredorSaldoInicial, sqlInicial);
    prepara(SQLCREDORMOV, sqlMov);
    prepara(sqlCredorSaldo, sqlSaldo);
    // All four must be open before Preenche, which reads three of them into maps and walks through
    // SqlCredor.
    sqlCredorSaldo.Open();
    SQLCredorSaldoInicial.Open();
    SQLCREDORMOV.Open();
    SqlCredor.Open();
    Preenche();
    // Starts on account "0" with entity 0 and an empty ISF, so the loaded rows stay hidden until
    // FiltraCredor is called for an account.
    if (FILTRAR_DETALHE) FiltraCredor("0", 0, "");
    return TSituacaoCredor::Carregado;
}

// cdsCredor: the current accounts with their values looked up on BALCO, UG, ISF and CORRENTE.
void TCredorBalanceteMURAVE::Preenche() {
    using Chave = std::tuple<std::string, int, std::string, std::string>;
    // The key is compared as exact text, including the spaces inside CORRENTE.
    auto chave = [](db::Dataset& d) {
        return Chave{d.FieldByName("BALCO").AsString(), d.FieldByName("UG").AsInteger(), d.FieldByName("ISF").AsString(),
                     d.FieldByName("CORRENTE").AsString()};
    };
    // Reads a whole query into a map from key to amounts, kept in the order of campos. If two rows
    // have the same key, the one read last stays.
    auto mapa = [&](db::Query& q, std::initializer_list<const char*> campos) {
        std::map<Chave, std::vector<db::Decimal>> m;
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<db::Decimal> v;
            for (const char* c : campos) {
                db::Field& f = q.FieldByName(c);
                // A null amount becomes 0.00 and a floating-point one is rounded to two decimals,
                // so that cdsCredor holds decimals throughout.
                v.push_back(f.IsNull() ? db::Decimal::FromDouble(0.0, 2)
                            : f.Type() == db::FieldType::Float ? db::Decimal::FromDouble(f.AsFloat(), 2)
                                                                : f.AsDecimal());
            }
            m[chave(q)] = std::move(v);
        }
        return m;
    };
    const auto inicial = mapa(SQLCredorSaldoInicial, {"SALDO_INICIAL"});
    const auto saldo = mapa(sqlCredorSaldo, {"SALDO_FINAL"});
    // The order given here fixes the positions used below: 0 is CREDI and 1 is DEBIT.
    const auto mov = mapa(SQLCREDORMOV, {"CREDI", "DEBIT"});

    cdsCredor.Close();
    cdsCredor.ClearFilter();
    // The field list is emptied before the fields are added, so a second load does not define them
    // twice.
    cdsCredor.ClearFields();
    cdsCredor.AddField("BALCO", db::FieldType::String, 21);
    cdsCredor.AddField("UG", db::FieldType::Integer);
    cdsCredor.AddField("ISF", db::FieldType::String, 1);
    cdsCredor.AddField("CORRENTE", db::FieldType::String, 500);
    for (const char* c : {"SALDO_INICIAL", "SALDO_FINAL", "CREDI", "DEBIT"})
        cdsCredor.AddField(c, db::FieldType::Decimal, 0, false, 18, 2);
    cdsCredor.CreateDataSet();
    // A missing key leaves the field null, not zero: a current account first used in May has a
    // null SALDO_INICIAL, while a sum that was found but null shows 0.00.
    auto poe = [this](const char* campo, const std::map<Chave, std::vector<db::Decimal>>& m, const Chave& k, size_t i) {
        const auto p = m.find(k);
        if (p == m.end())
            cdsCredor.FieldByName(campo).Clear();
        else
            cdsCredor.FieldByName(campo).SetDecimal(p->second[i]);
    };
    // SqlCredor decides which rows exist; amounts whose key it lacks are dropped. The
    // final-balance query can return such keys, as it is not limited to BALANCETE_DETALHA.
    for (SqlCredor.First(); !SqlCredor.Eof(); SqlCredor.Next()) {
        const Chave k = chave(SqlCredor);
        cdsCredor.Append();
        cdsCredor.FieldByName("BALCO").SetString(std::get<0>(k));
        cdsCredor.FieldByName("UG").SetInteger(std::get<1>(k));
        cdsCredor.FieldByName("ISF").SetString(std::get<2>(k));
        cdsCredor.FieldByName("CORRENTE").SetString(std::get<3>(k));
        poe("SALDO_INICIAL", inicial, k, 0);
        poe("SALDO_FINAL", saldo, k, 0);
        poe("CREDI", mov, k, 0);
        poe("DEBIT", mov, k, 1);
        cdsCredor.Post();
    }
    cdsCredor.CommitUpdates();
    cdsCredor.SetIndexFieldNames("BALCO;UG;ISF;CORRENTE");
    // Appending left the cursor on the last row added, so it is moved to the first in index order.
    cdsCredor.First();
}

// Shows the current accounts of one account, entity and ISF and tells whether there are any. The
// filter stays on cdsCredor until the next call or load replaces it. A closed dataset gives false.
bool TCredorBalanceteMURAVE::FiltraCredor(const std::string& balco, int ug, const std::string& isf) {
    if (!cdsCredor.IsOpen()) return false;
    // The three values are captured by copy, because the dataset keeps the condition after this
    // call has returned.
    cdsCredor.SetFilter([balco, ug, isf](db::Dataset& d) {
        return d.FieldByName("BALCO").AsString() == balco && d.FieldByName("UG").AsInteger() == ug &&
               d.FieldByName("ISF").AsString() == isf;
    });
    cdsCredor.First();
    return !cdsCredor.IsEmpty();
}

}  // namespace qvor::monthly::balancete
