/*
 * Splits the accounts of CONPLA_TCE into two lists by whether BALANCETE_DETALHA holds a row for
 * them. FormShow picks the account kinds for the client's audit system, builds both queries and
 * opens them, so it must run before the moves. Moving an account inserts or deletes its row in
 * that table, and reopening the queries makes it appear on the other side. Filters and sorting act
 * on the rows already loaded.
 */
#include "monthly/balancete/uDmBalanceteDetalha.h"

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/uIPCASP.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly::balancete {

namespace {

const char* const kColunas = "select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A ";

// Copies the codes of the rows the current filter lets through, so a bulk move affects what the
// grid shows. The cursor ends past the last row.
std::vector<std::string> Balcos(db::Dataset& lista) {
    std::vector<std::string> r;
    for (lista.First(); !lista.Eof(); lista.Next()) r.push_back(lista.FieldByName("BALCO").AsString());
    return r;
}

}  // namespace

TDmBalanceteDetalha::TDmBalanceteDetalha(datamodules::TDM& dm)
    : CDSNAODETALHA(dm.Conexao, "CDSNAODETALHA"), cdsdetalha(dm.Conexao, "cdsdetalha"), dm_(dm) {}

void TDmBalanceteDetalha::FormShow() {
    const TRegistroCliente cli = LeRegistroCliente(dm_);
    datamodules::TCadCli& cadcli = *dm_.CADCLI;
    // the kinds by audit system: the first that holds
    if (EhECONTAS_AM(cli))
        tipos_ = "(2,3,6,13,22,23,25,99)";
    else if (EhSIGA_BA(cli))
        tipos_ = "(2,3,6,22,23,25,99)";
    else if (EhAPLIC_MT(cli))
        tipos_ = "(2,3,4,55,16,43,80)";
    else if (EhSIGAP_RO(cli))
        tipos_ = "(2,3,4,5,6,22,23,25,99)";
    else if (EhSICOM_MS(cli))
        tipos_ = "(1,2,3,4,5,6,14,22,23,25,99)";
    else if (EhSICOM_MG(cli))
        tipos_ = "(15,16,17,18,22,23,26,29)";
    else
        tipos_ = "(1,2,3,4,22,23,25,99)";

    // Cleared so that a second FormShow does not append the codes again.
    especificacoes_.clear();
    {
        db::Query q(dm_.Conexao);
        // tipos_ is pasted into the SQL and brings its own parentheses, so every list above must
        // be non-empty and keep them.
        q.SetSQL("select distinct ESPECIFIC FROM CONPLA_TCE WHERE TAG IN " + tipos_ + cadcli.FiltraDB("CONPLA_TCE", "AND"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) especificacoes_.push_back(q.FieldAt(0).AsString());
    }
    // X stays empty except for SIGFIS_RJ from 2022 on: 2021 fails the test, 2022 passes. The year
    // is converted for that system alone, as && stops earlier for the others. X goes inside the
    // parentheses of the TAG test, so its OR widens the kinds without letting already chosen
    // accounts back in.
    std::string X;
    // the fiscal year as a whole number: one that is not a number is the conversion error, never year 0
    if (EhSIGFIS_RJ(cli) && shell::StrToInt(shell::Trim(cli.MEXER)) > 2021) {
        const IQVORPrevidenciaPtr prev = TQVORPrevidencia::New(cadcli);
        X = " OR ( " + prev->GetContasRPPSSemISF({TRPPSContas::TRCFinanceiro, TRPPSContas::TRCPermanente}, "A", true) + ")";
    }
    const std::string dbA = cadcli.FiltraDB("A", "AND");
    // The left join with B.BALCO IS NULL keeps accounts that have no row in BALANCETE_DETALHA, the
    // exact opposite of the inner join used for cdsdetalha.
    std::string sql = kColunas + std::string("LEFT JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO where ( A.TAG IN ") +
                      tipos_ + X + ") AND B.BALCO IS NULL " + dbA;
    // The second branch takes the code from ESPECIFIC_P and tests its kind through PEGA_NUMERO.
    // UNION merges identical rows only, so an account that qualifies with two different codes is
    // listed once for each code.
    if (EhESFINGE_MS(dm_))
        sql += " UNION select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC_P as ESPECIFIC FROM CONPLA_TCE A "
               "LEFT JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO WHERE A.ESPECIFIC_P IS NOT NULL "
               "AND (SELECT * FROM PEGA_NUMERO(A.ESPECIFIC_P)) IN " + tipos_ + " AND B.BALCO IS NULL " + dbA;
    CDSNAODETALHA.Close();
    CDSNAODETALHA.SetSQL(sql);
    cdsdetalha.Close();
    // There is no test on TAG here: a chosen account stays visible on the right even if its kind
    // is not in tipos_. With no earlier condition, the database filter is asked for with WHERE
    // instead of AND.
    cdsdetalha.SetSQL(std::string(" select A.balco,UPPER(A.TITCO) TITCO,A.ESPECIFIC FROM CONPLA_TCE A ") +
                      "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=A.BALCO" + cadcli.FiltraDB("A", "WHERE"));
    Atualiza();
}

// Both lists are reopened because a move takes a row from one and adds it to the other.
void TDmBalanceteDetalha::Atualiza() {
    cdsdetalha.Close();
    cdsdetalha.Open();
    CDSNAODETALHA.Close();
    CDSNAODETALHA.Open();
}

void TDmBalanceteDetalha::FiltraConta(db::Dataset& lista, const std::string& texto) {
    // rfind from position 0 can match only at the start: "11" keeps "1101" and drops "2110", and
    // an empty text keeps every row. The text is captured by value because the filter outlives
    // this call.
    lista.SetFilter([texto](db::Dataset& d) { return d.FieldByName("BALCO").AsString().rfind(texto, 0) == 0; });
    lista.First();
}

void TDmBalanceteDetalha::FiltraNome(db::Dataset& lista, const std::string& texto) {
    // the titles are upper case; the typed text is compared as typed, like the LIKE it stands for
    lista.SetFilter([texto](db::Dataset& d) { return d.FieldByName("TITCO").AsString().find(texto) != std::string::npos; });
    lista.First();
}

void TDmBalanceteDetalha::FiltraEspecificacao(db::Dataset& lista, const std::string& especificacao) {
    if (especificacao.empty())
        lista.ClearFilter();
    else
        lista.SetFilter([especificacao](db::Dataset& d) { return d.FieldByName("ESPECIFIC").AsString() == especificacao; });
    lista.First();
}

void TDmBalanceteDetalha::Ordena(db::Dataset& lista, const std::string& campo) {
    lista.SetIndexFieldNames(campo);
    lista.First();
}

// The SQL must contain :BALCO, the one parameter set here. When ExecSQL throws, Commit is not
// reached and the error goes on to the caller.
void TDmBalanceteDetalha::Executa(const std::string& sql, const std::string& balco) {
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard guarda(tr);
    db::Query q(dm_.Conexao);
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    q.ParamByName("BALCO").SetString(balco);
    q.ExecSQL();
    guarda.Commit();
}

void TDmBalanceteDetalha::Adiciona() {
    if (!CDSNAODETALHA.IsOpen() || CDSNAODETALHA.IsEmpty()) return;
    // The code is copied before the statement runs, since Atualiza closes the dataset it comes
    // from. With a closed or empty list the method has already returned without doing anything.
    const std::string balco = CDSNAODETALHA.FieldByName("BALCO").AsString();
    Executa("insert into BALANCETE_DETALHA (BALCO)  VALUES(:BALCO)", balco);
    Atualiza();
}

void TDmBalanceteDetalha::Remove() {
    if (!cdsdetalha.IsOpen() || cdsdetalha.IsEmpty()) return;
    const std::string balco = cdsdetalha.FieldByName("BALCO").AsString();
    Executa("delete from BALANCETE_DETALHA where BALCO=:BALCO", balco);
    Atualiza();
}

bool TDmBalanceteDetalha::ExecutaTodas(const char* pergunta, db::Dataset& lista, const std::string& sql) {
    if (shell::MostraDialogoPadrao(pergunta, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                   ui::Botao::Nao, "Atenção") != ui::ResultadoModal::Sim)
        return false;
    // Declared after the question, so a "no" leaves the lists untouched. Its destructor runs on
    // success and on error alike: if the third of five accounts fails, two stay moved, the last
    // two are not tried, and the lists are reopened before the exception reaches the caller. The
    // catch is needed because an exception leaving a destructor ends the program.
    struct Atualizador {
        TDmBalanceteDetalha& d;
        ~Atualizador() {
            try { d.Atualiza(); } catch (...) {}
        }
    } atualiza{*this};
    // Balcos is evaluated once, before the first statement, so the loop walks a fixed copy of the
    // codes and not the dataset.
    for (const std::string& balco : Balcos(lista)) Executa(sql, balco);
    return true;
}

bool TDmBalanceteDetalha::AdicionaTodas() {
    return ExecutaTodas("Adicionar todas as contas para detalhamento?", CDSNAODETALHA,
                        "insert into BALANCETE_DETALHA (BALCO)  VALUES(:BALCO)");
}

bool TDmBalanceteDetalha::RemoveTodas() {
    return ExecutaTodas("Deseja retirar detalhamento de todas as contas?", cdsdetalha,
                        "delete from BALANCETE_DETALHA where BALCO=:BALCO");
}

}  // namespace qvor::monthly::balancete
