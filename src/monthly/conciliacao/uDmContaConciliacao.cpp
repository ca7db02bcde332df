/*
 * Loads two in-memory lists of DESCON accounts for one month, those that can still be chosen and
 * those already chosen, and moves accounts between them by inserting or deleting DESCON_CONCILIA
 * rows. ENTIDADE and MES come first, then setDataReferencia, because the list queries and the
 * previous-month check parse the date texts it fills; abre_cds can run after that. In a
 * DESCON_CONCILIA row SIT is 'S' for chosen and 'E' for sent, and an account with no row for the
 * month is a candidate. Changes are committed in the database before the lists are adjusted or
 * reloaded. Unlocking turns 'E' back into 'S' and moves the account's lock date back in the same
 * transaction.
 */
#include "monthly/conciliacao/uDmContaConciliacao.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/conciliacao/ComandoSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

using conciliacao::ComandoSQL;

namespace {

constexpr std::array<const char*, 12> kMeses = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// DESCON_CONCILIA.MES is compared as two-character text, so a computed month needs its leading
// zero: 2 gives "02", 11 gives "11".
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Produces the dd.mm.yyyy text that Data() parses: 5, 3, 2024 gives "05.03.2024". Three ints of
// the widest kind need 36 bytes with dots and terminator, so the buffer does not truncate.
std::string DataTexto(int dia, int mes, int ano) {
    char b[40];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", dia, mes, ano);
    return b;
}

// Converts a date text into a value to bind. It throws unless three numbers are read and they form
// a real calendar date, so "31.02.2024" and an empty text both raise invalid_argument.
db::Value Data(const std::string& ddmmaaaa) {
    int d = 0, m = 0, a = 0;
    if (std::sscanf(ddmmaaaa.c_str(), "%d.%d.%d", &d, &m, &a) != 3 || !db::IsValidDate(a, m, d))
        throw std::invalid_argument("Data inválida: \"" + ddmmaaaa + "\".");
    // EncodeDate and IsValidDate take year, month, day, the reverse of the order in the text.
    return db::DateValue{db::EncodeDate(a, m, d), false};
}

// NULL and empty text become the same here; a caller that must tell them apart has to test IsNull
// itself.
std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

void Informa(const std::string& t) { shell::MostraMensagem(t, ui::TipoDialogo::Informacao, {ui::Botao::OK}); }

// Whether the list has a row to act on; the message `vazia` when it has none.
bool TemLinha(db::MemTable& lista, const char* vazia) {
    if (!lista.IsEmpty()) return true;
    Informa(vazia);
    return false;
}

// One change in a transaction of its own.
void Executa(db::Connection& c, const ComandoSQL& cmd) {
    // The query is tied to tr before ExecSQL so that the change belongs to this transaction, and
    // Commit is reached only when ExecSQL did not throw. Destruction runs in reverse, q, then g,
    // then tr, so the transaction outlives both users.
    db::Transaction tr(c);
    db::TransactionGuard g(tr);
    db::Query q(c, "qContaConciliacao");
    q.SetTransaction(&tr);
    q.SetSQL(cmd.texto);
    cmd.Liga(q);
    q.ExecSQL();
    g.Commit();
}

}  // namespace

TdmContaConciliacao::TdmContaConciliacao(datamodules::TDM& dm) : dm_(dm) {}

// Gives the month of MES as 1 to 12 or throws. The trimmed text must be exactly two characters, so
// "3" is refused and "03" accepted, and the digits are tested before StrToInt sees them.
int TdmContaConciliacao::Mes() const {
    const std::string t = shell::Trim(MES);
    if (t.size() != 2 || t[0] < '0' || t[0] > '1' || t[1] < '0' || t[1] > '9')
        throw std::invalid_argument("Mês inválido: \"" + MES + "\".");
    const int m = shell::StrToInt(t);
    // "00" and "13" to "19" pass the character test above and are stopped here.
    if (m < 1 || m > 12) throw std::invalid_argument("Mês inválido: \"" + MES + "\".");
    return m;
}

// Queries CADCLI on each call and caches nothing, so an operation sees the settings as they are
// now. Without a row the Cliente keeps its initial values; a NULL or blank year and a NULL EMPRESA
// become 0.
TdmContaConciliacao::Cliente TdmContaConciliacao::LeCliente() {
    db::Query q(dm_.Conexao, "qClienteConciliacao");
    // The FieldAt indexes below follow this column order: 0 is the year, 1 the balance type, 2 the
    // account flag, 3 the company. A changed SELECT list must change them too.
    q.SetSQL("SELECT MEXER, ZMV_TIPOBALANC, CONTATCE, EMPRESA FROM CADCLI" + dm_.CADCLI->FiltraDB("", " WHERE "));
    q.Open();
    Cliente c;
    if (!q.Eof()) {
        const std::string ano = shell::Trim(Texto(q.FieldAt(0)));
        c.ano = ano.empty() ? 0 : shell::StrToInt(ano);
        c.tipoBalanc = shell::Trim(Texto(q.FieldAt(1)));
        c.contaTce = shell::Trim(Texto(q.FieldAt(2)));
        c.empresa = q.FieldAt(3).IsNull() ? 0 : q.FieldAt(3).AsInteger();
    }
    return c;
}

// Derives the three date texts from MES and the client's year, so it has to run again when either
// changes. For "03" in 2024: DTINICIO is 01.03.2024, DTFIM 31.03.2024 and DTANTERIOR 29.02.2024.
TdmContaConciliacao::Referencia TdmContaConciliacao::setDataReferencia() {
    Referencia r;
    const int m = Mes();
    r.legenda = std::string("Mês de Referência: ") + kMeses[static_cast<std::size_t>(m - 1)];
    const Cliente c = LeCliente();
    DTFIM = DataTexto(shell::UltimoDiaMes(m, c.ano), m, c.ano);
    DTINICIO = DataTexto(1, m, c.ano);
    // January does not reach into the previous year: month m - 1 would be 0, so the earlier date
    // falls on 1 January itself.
    DTANTERIOR = m == 1 ? DTINICIO : DataTexto(shell::UltimoDiaMes(m - 1, c.ano), m - 1, c.ano);
    r.mostraContasTribunal = c.contaTce == "S";
    return r;
}

namespace {

// The accounts (alias A, its entity B) of the window's entity `ent` (E1), or of every entity sharing its court
// code with `grupo` (E2), but the 3111 ones (L).
std::string DaEntidade(ComandoSQL& c, bool grupo, int ent) {
    // P returns the placeholder to splice into the text, and Liga supplies the values once the
    // query has its SQL. In group mode, if entities 1 and 2 share a CODMURAVE in the same DB,
    // asking for 1 brings the accounts of both, provided entity 1 is in CADCLI for that DB.
    const std::string e = c.P("E", static_cast<int64_t>(ent));
    return (grupo ? "WHERE EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE = B.CODMURAVE AND Z.EMPRESA = " + e +
                        " AND Z.DB = A.DB AND Z.EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI WHERE CADCLI.DB = A.DB)) "
                  : "WHERE A.EMPRESA = " + e + " ") +
           "AND A.BALCO NOT LIKE '3111%' ";
}

// The accounts (alias A) open in month m: opened by its end `fim` and closed after it or never, or with payment
// orders of the month.
std::string AbertaNoMes(ComandoSQL& c, int m, const std::string& fim,
                        const std::function<std::string(const std::string&)>& part) {
    // With `fim` 31.03, an account opened on 10.04 is left out and one closed on 15.04 stays. One
    // closed on 31.03 itself fails the strict comparison and stays only if it has an ORDCAI row in
    // month 3.
    return "AND A.DTLAN <= " + c.P("D", Data(fim)) + " AND (A.DATA_ENCERRA > " + c.P("D", Data(fim)) +
           " OR A.DATA_ENCERRA IS NULL OR (EXISTS (SELECT FIRST 1 X.PK_ORDCAI FROM ORDCAI X"
           " INNER JOIN DESCON_DETALHE Y ON Y.PK_DESCON_DETALHE = X.FK_DESCON_DETALHE AND Y.DB = X.DB"
           " WHERE Y.FK_DESCON = A.PK_DESCON AND EXTRACT(MONTH FROM X.DTLAN) = " + c.P("M", static_cast<int64_t>(m)) +
           part("X") + "))) ";
}

// The activity test of an account (alias A) in month m between the dates d1 and d2; condition 8 by the
// account's detail rows when `viaDetalhe`, otherwise by ORDCAI.CONTA.
std::string Atividade(ComandoSQL& c, int m, const std::string& d1, const std::string& d2, bool viaDetalhe,
                      const std::function<std::string(const std::string&)>& part) {
    // Ends inside a WHERE, so whatever follows must start with AND. It also relies on the outer
    // query naming DESCON as A.
    const char* kJuntaDetalhe =
        " INNER JOIN DESCON_DETALHE DT ON DT.PK_DESCON_DETALHE = Z.FK_DESCON_DETALHE AND DT.DB = Z.DB"
        " INNER JOIN DESCON D ON D.PK_DESCON = DT.FK_DESCON AND D.DB = DT.DB WHERE D.PK_DESCON = A.PK_DESCON";
    // A missing row or NULL counts as 0, and the cast to two decimals keeps a residue such as
    // 0.001 from counting as a balance. Negative balances count as activity as well.
    auto saldo = [&](const std::string& d, int grupo) {
        return "CAST(COALESCE((SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" + c.P("D", Data(d)) +
               ", A.CONTA) X WHERE X.GRUPO = " + std::to_string(grupo) + "), 0) AS NUMERIC(14,2)) <> 0 ";
    };
    // The mere presence of a row outside groups 0 and 5 counts, whatever its SALDO.
    auto pendencia = [&](const std::string& d) {
        return "EXISTS (SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" + c.P("D", Data(d)) +
               ", A.CONTA) X WHERE X.GRUPO NOT IN (0, 5)) ";
    };
    // Opens the parenthesis that the return closes. The conditions in between are joined by OR, so
    // one is enough to make the account active; the first is an entry in month m with a nonzero
    // debit or credit.
    std::string t = "AND (EXISTS (SELECT Z.CONTA FROM ORDCAI Z" + std::string(kJuntaDetalhe) +
                    " AND (Z.DEBIT <> 0 OR Z.CREDI <> 0) AND EXTRACT(MONTH FROM Z.DTLAN) = " +
                    c.P("M", static_cast<int64_t>(m)) + part("Z") + ") ";
    t += "OR " + pendencia(d1) + "OR " + pendencia(d2);
    t += "OR " + saldo(d1, 0) + "OR " + saldo(d1, 5) + "OR " + saldo(d2, 0) + "OR " + saldo(d2, 5);
    // Balance of the entries up to and including month m. The join drops entries without a
    // matching detail row, while the match by CONTA counts them too, so the two forms can disagree
    // for the same account.
    if (viaDetalhe)
        t += "OR CAST(COALESCE((SELECT SUM(Z.CREDI - Z.DEBIT) FROM ORDCAI Z" + std::string(kJuntaDetalhe) +
             " AND EXTRACT(MONTH FROM Z.DTLAN) <= " + c.P("M", static_cast<int64_t>(m)) + part("Z") +
             "), 0) AS NUMERIC(14,2)) <> 0 ";
    else
        t += "OR CAST(COALESCE((SELECT SUM(Z.CREDI - Z.DEBIT) FROM ORDCAI Z WHERE Z.CONTA = A.CONTA AND Z.DB = A.DB"
             " AND EXTRACT(MONTH FROM Z.DTLAN) <= " + c.P("M", static_cast<int64_t>(m)) + "), 0) AS NUMERIC(14,2)) <> 0 ";
    // Balance carried in from the months before m. A credit of 100 in February and a debit of 100
    // in March sum to 0 through March, yet this still finds 100. In January no entry qualifies and
    // the NULL sum becomes 0.
    t += "OR CAST(COALESCE((SELECT SUM(Z.CREDI - Z.DEBIT) FROM ORDCAI Z" + std::string(kJuntaDetalhe) +
         " AND EXTRACT(MONTH FROM Z.DTLAN) < " + c.P("M", static_cast<int64_t>(m)) + part("Z") +
         "), 0) AS NUMERIC(14,2)) <> 0 ";
    return t + ") ";
}

}  // namespace

// Both loads read MES, ENTIDADE, ckmovimento and the date texts, so these must be set beforehand.
// If the first load throws, the selection is not reloaded.
void TdmContaConciliacao::abre_cds() {
    CarregaCandidatas();
    CarregaSelecao();
}

void TdmContaConciliacao::CarregaCandidatas() {
    const int m = Mes();
    const bool g = LeCliente().tipoBalanc == "G";
    // Gives the partition condition for a table alias, led by AND, so it can only be appended
    // after an existing WHERE.
    auto part = [this](const std::string& a) { return dm_.CADCLI->FiltraDB(a, " AND "); };
    ComandoSQL c;
    // C: the candidates' head.
    c.texto = "SELECT A.*, CASE WHEN EXISTS (SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" + c.P("D", Data(DTANTERIOR)) +
              ", A.CONTA) X WHERE X.GRUPO NOT IN (0, 5)) THEN 'SIM' WHEN EXISTS (SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" +
              c.P("D", Data(DTFIM)) + ", A.CONTA) X WHERE X.GRUPO NOT IN (0, 5)) THEN 'SIM' ELSE 'NÃO' END POSSUI_PENDENCIAS, "
              "CAST((SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" + c.P("D", Data(DTFIM)) +
              ", A.CONTA) X WHERE X.GRUPO = 0) AS DOUBLE PRECISION) SALDO_BANCO, "
              "CAST((SELECT X.SALDO FROM CONCILIA_MURAVE_CONTA(" + c.P("D", Data(DTFIM)) +
              ", A.CONTA) X WHERE X.GRUPO = 5) AS DOUBLE PRECISION) SALDO_CONTABIL FROM DESCON A ";
    // J: the entity join (its partition matched as well).
    c.texto += "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA AND B.DB = A.DB ";
    c.texto += DaEntidade(c, g, shell::StrToInt(shell::Trim(ENTIDADE)));
    // O: open in the month.
    c.texto += AbertaNoMes(c, m, DTFIM, part);
    const std::string G = "AND ((B.GERA_MURAVE = 'S') OR (A.EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI WHERE CADCLI.DB = A.DB))) ";
    // The entity test is dropped only when group mode and ckmovimento are both on. With either one
    // off, the entity must have GERA_MURAVE = 'S' or be listed in CADCLI.
    if (!g || !ckmovimento) c.texto += G;
    if (ckmovimento) c.texto += Atividade(c, m, DTANTERIOR, DTFIM, false, part);
    // Any row for this month excludes the account, chosen or sent. This keeps the two lists
    // disjoint and stops an account already chosen from being offered for a second insert.
    c.texto += "AND NOT EXISTS (SELECT Y.FK_DESCON FROM DESCON_CONCILIA Y WHERE Y.FK_DESCON = A.PK_DESCON AND Y.MES = " +
               c.P("MES", MES) + part("Y") + ") ";
    c.texto += part("A");

    Preenche(FDTempConta, "CdsConta", c, filtroConta_);
}

// The join to DESCON_CONCILIA on the same month is the counterpart of the candidates' NOT EXISTS.
// SITUACAO is NULL for a SIT other than 'E' or 'S', and RetirarApenasContaSelecionada relies on
// the exact text 'ENVIADO'.
void TdmContaConciliacao::CarregaSelecao() {
    const int m = Mes();
    const bool g = LeCliente().tipoBalanc == "G";
    auto part = [this](const std::string& a) { return dm_.CADCLI->FiltraDB(a, " AND "); };
    ComandoSQL c;
    // S: the selection's head.
    c.texto = "SELECT A.*, CASE WHEN C.SIT = 'E' THEN 'ENVIADO' WHEN C.SIT = 'S' THEN 'SELECIONADO' END AS SITUACAO"
              " FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA AND B.DB = A.DB"
              " INNER JOIN DESCON_CONCILIA C ON C.FK_DESCON = A.PK_DESCON AND C.DB = A.DB AND C.MES = " + c.P("MES", MES) + " ";
    c.texto += DaEntidade(c, g, shell::StrToInt(shell::Trim(ENTIDADE)));
    // The open-in-month test applies only to group mode with ckmovimento. Otherwise a chosen
    // account that was closed in an earlier month remains listed, so it can still be removed.
    if (g && ckmovimento)
        c.texto += AbertaNoMes(c, m, DTFIM, part);
    else
        c.texto += "AND ((B.GERA_MURAVE = 'S') OR (A.EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI WHERE CADCLI.DB = A.DB))) ";
    // With ckmovimento on, a chosen account without activity disappears from the list although its
    // DESCON_CONCILIA row remains.
    if (ckmovimento) c.texto += Atividade(c, m, DTANTERIOR, DTFIM, false, part);
    c.texto += part("A");

    Preenche(FDTempSit, "CdsSit", c, filtroSit_);
}

// The query is opened before the list is closed, so a failing statement throws while the old rows
// are still in place. Reapplying the stored filter lets the user's search survive a reload.
void TdmContaConciliacao::Preenche(db::MemTable& lista, const char* consulta, const ComandoSQL& c,
                                   const std::function<bool(db::Dataset&)>& filtro) {
    db::Query q(dm_.Conexao, consulta);
    q.SetSQL(c.texto);
    c.Liga(q);
    q.Open();
    lista.Close();
    lista.CopyFrom(q);
    q.Close();
    lista.SetFilter(filtro);
    Ordena(lista);
}

// Leaves the cursor on the lowest PK_DESCON; callers that want another row call Locate afterwards.
void TdmContaConciliacao::Ordena(db::MemTable& t) {
    t.SetIndexFieldNames("PK_DESCON");
    t.First();
}

// Decides whether an account may be chosen and tells the user when it may not; it writes nothing.
// It refuses an account that was active in the previous month but not sent, and one with a
// positive balance in a 114 detail.
bool TdmContaConciliacao::PodeSelecionar(int64_t pk, const std::string& conta, bool viaDetalhe) {
    const int m = Mes();
    auto part = [this](const std::string& a) { return dm_.CADCLI->FiltraDB(a, " AND "); };
    db::Query q(dm_.Conexao, "CdsAux");
    const Cliente cli = LeCliente();
    // January has no earlier month to check and goes straight to the 114 test.
    if (m >= 2) {
        const int p = m - 1;
        ComandoSQL c;
        c.texto = "SELECT * FROM DESCON_CONCILIA WHERE FK_DESCON = " + c.P("PK", pk) + " AND MES = " + c.P("MES", Dois(p)) +
                  " AND SIT = 'E'" + dm_.CADCLI->FiltraDB("DESCON_CONCILIA", " AND ");
        q.SetSQL(c.texto);
        c.Liga(q);
        q.Open();
        const bool enviado = !q.Eof();
        // The same q runs up to four statements in turn, so each result is read into a local and
        // closed before the next SQL is set.
        q.Close();
        if (!enviado) {
            ComandoSQL d;
            d.texto = "SELECT A.DTLAN FROM DESCON A WHERE A.PK_DESCON = " + d.P("PK", pk) + part("A");
            q.SetSQL(d.texto);
            d.Liga(q);
            q.Open();
            // Only an account opened before the month's first day can owe the previous month. For
            // March, one opened on 01.03 or later passes, and so does one with no opening date.
            const bool antes = !q.Eof() && !q.FieldAt(0).IsNull() &&
                               q.FieldAt(0).AsDate() < std::get<db::DateValue>(Data(DTINICIO)).serial;
            q.Close();
            if (antes) {
                // Rebuilds for month p the period that setDataReferencia gives the current one.
                // For March 2024, p is 2 and the period is 31.01.2024 to 29.02.2024; for February,
                // p is 1 and it starts on 01.01.2024.
                const std::string fim = DataTexto(shell::UltimoDiaMes(p, cli.ano), p, cli.ano);
                const std::string inicio =
                    p == 1 ? DataTexto(1, 1, cli.ano) : DataTexto(shell::UltimoDiaMes(p - 1, cli.ano), p - 1, cli.ano);
                ComandoSQL e;
                // Returns a row only if the account passes the activity test for month p; the
                // outcome can depend on viaDetalhe, which the caller chooses.
                e.texto = "SELECT A.CONTA FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA AND B.DB = A.DB"
                          " WHERE A.PK_DESCON = " + e.P("PK", pk) + " " + Atividade(e, p, inicio, fim, viaDetalhe, part) +
                          part("A");
                q.SetSQL(e.texto);
                e.Liga(q);
                q.Open();
                const bool movimento = !q.Eof();
                q.Close();
                if (movimento) {
                    Informa("Não foi enviada Conciliação da Conta " + conta + " no mês anterior!!!");
                    return false;
                }
            }
        }
    }
    ComandoSQL c;
    // One detail is enough to refuse the whole account: BALCO_TCE starting with 114, present in
    // CONPLA_TCE, and a balance above zero through month m. Credits of 100 and debits of 40 leave
    // 60 and block it; a zero, negative or missing balance does not.
    c.texto = "SELECT A.CONTA FROM DESCON A WHERE EXISTS (SELECT X.CONTA FROM DESCON_DETALHE X"
              " INNER JOIN CONPLA_TCE P ON P.BALCO = X.BALCO_TCE AND P.DB = X.DB"
              " WHERE X.FK_DESCON = A.PK_DESCON AND X.BALCO_TCE LIKE '114%'"
              " AND COALESCE(CAST((SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O WHERE O.FK_DESCON_DETALHE = X.PK_DESCON_DETALHE"
              " AND O.DB = X.DB AND EXTRACT(MONTH FROM O.DTLAN) <= " + c.P("M", static_cast<int64_t>(m)) +
              ") AS NUMERIC(14,2)), 0) > 0" + part("X") + ") AND A.PK_DESCON = " + c.P("PK", pk) + part("A");
    q.SetSQL(c.texto);
    c.Liga(q);
    q.Open();
    const bool detalhe114 = !q.Eof();
    q.Close();
    if (detalhe114) {
        const std::string cr = "\r";
        shell::MostraMensagem(
            "Atenção: Conta: " + conta +
                "!!! O Murave não aceita detalhamento de conta bancária com plano de contas iniciados com 114xx para as "
                "Conciliações Bancárias!!!" + cr +
                "Caso possua na mesma conta bancária detalhamentos com plano de contas 111x e 114x, cadastre uma nova conta "
                "para o detalhamento 114x e efetue a transferência dos saldos 114x para a nova conta equivalente!!!" + cr +
                "Caso já tenha efetuado o envio do Balancete Contábil referente ao Mês, efetue o procedimento no Mês seguinte!!!",
            ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return false;
    }
    return true;
}

// Records the account as chosen and commits at once. It makes no check of its own, so callers run
// PodeSelecionar first and take the key from the candidates list.
void TdmContaConciliacao::Insere(int64_t pk) {
    ComandoSQL c;
    // A negative partition number is stored as 0.
    const int db = dm_.CADCLI->DB();
    c.texto = "INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, FK_DESCON, MES, SIT, DB) VALUES (-1, " + c.P("PK", pk) +
              ", " + c.P("MES", MES) + ", 'S', " + c.P("DB", static_cast<int64_t>(db >= 0 ? db : 0)) + ")";
    Executa(dm_.Conexao, c);
}

void TdmContaConciliacao::AdicionarApenasContasSelecionadaGeracao() {
    if (!TemLinha(FDTempConta, "Não há registros para selecionar!!!")) return;
    // Key and account are copied first because Delete moves the cursor off this row.
    const int64_t pk = FDTempConta.FieldByName("PK_DESCON").AsInt64();
    const std::string conta = Texto(FDTempConta.FieldByName("CONTA"));
    if (!PodeSelecionar(pk, conta, true)) return;
    // The insert precedes the list change, so if it throws the candidate stays where it was. Only
    // the selection is queried again; the candidate row is simply dropped from memory.
    Insere(pk);
    FDTempConta.Delete();
    CarregaSelecao();
    FDTempSit.Locate("PK_DESCON", db::Value(pk));
}

void TdmContaConciliacao::AdicionarTodasContasGeracao() {
    if (!TemLinha(FDTempConta, "Não há registros para selecionar!!!")) return;
    if (mostraAguarde) mostraAguarde("Aguarde...");
    // The destructor runs on normal exit and on an exception alike, reloading both lists before
    // the wait notice closes. Nothing may escape from abre_cds here, since an exception leaving a
    // destructor ends the program.
    struct Fim {
        TdmContaConciliacao& d;
        ~Fim() {
            try {
                d.abre_cds();
            } catch (...) {
                // the failure that ended the loop is the one passed on
            }
            if (d.fechaAguarde) d.fechaAguarde();
        }
    } fim{*this};
    FDTempConta.First();
    while (!FDTempConta.Eof()) {
        const int64_t pk = FDTempConta.FieldByName("PK_DESCON").AsInt64();
        const std::string conta = Texto(FDTempConta.FieldByName("CONTA"));
        // A refusal shows its message and the loop goes on with the next account. The activity
        // balance is taken by CONTA here, unlike the single add, which goes through the detail
        // rows.
        if (!PodeSelecionar(pk, conta, false)) {
            FDTempConta.Next();
            continue;
        }
        // Each insert commits separately, so accounts added before a failure stay chosen. Delete
        // makes the following row current, hence no Next: of 10, 20, 30, deleting 10 leads to 20,
        // and a refused 20 needs Next to reach 30.
        Insere(pk);
        FDTempConta.Delete();
    }
}

// Sent accounts are refused here and have to be unlocked first. The candidates are queried again
// because their pending flag and balances are not in the selection list; the account reappears
// only if it meets the candidates' conditions.
void TdmContaConciliacao::RetirarApenasContaSelecionada() {
    if (!TemLinha(FDTempSit, "Não há registros selecionados!!!")) return;
    if (shell::Trim(Texto(FDTempSit.FieldByName("SITUACAO"))) == "ENVIADO") {
        Informa("Registro já enviado ao Murave!!!");
        return;
    }
    const int64_t pk = FDTempSit.FieldByName("PK_DESCON").AsInt64();
    ComandoSQL c;
    c.texto = "DELETE FROM DESCON_CONCILIA WHERE FK_DESCON = " + c.P("PK", pk) + " AND MES = " + c.P("MES", MES) +
              dm_.CADCLI->FiltraDB("DESCON_CONCILIA", " AND ");
    Executa(dm_.Conexao, c);
    FDTempSit.Delete();
    CarregaCandidatas();
    FDTempConta.Locate("PK_DESCON", db::Value(pk));
}

// Works on the table rather than on the visible list, so chosen accounts hidden by a search or by
// ckmovimento are removed as well.
void TdmContaConciliacao::RetirarTodasContas() {
    if (!TemLinha(FDTempSit, "Não há registros selecionados!!!")) return;
    const Cliente cli = LeCliente();
    const int ent = shell::StrToInt(shell::Trim(ENTIDADE));
    ComandoSQL c;
    // Only the selected rows of the window's entity scope go; sent rows stay.
    c.texto = "DELETE FROM DESCON_CONCILIA WHERE MES = " + c.P("MES", MES) + " AND SIT = 'S'" +
              dm_.CADCLI->FiltraDB("DESCON_CONCILIA", " AND ") +
              " AND EXISTS (SELECT 1 FROM DESCON A WHERE A.PK_DESCON = DESCON_CONCILIA.FK_DESCON" +
              dm_.CADCLI->FiltraDB("A", " AND ");
    // Group mode covers the entities sharing this entity's CODMURAVE. Both branches must end with
    // the parenthesis that closes the EXISTS opened above.
    if (cli.tipoBalanc == "G")
        c.texto += " AND A.EMPRESA IN (SELECT T1.EMPRESA FROM TABEMPRESA T1 WHERE T1.CODMURAVE = (SELECT FIRST 1 T2.CODMURAVE"
                   " FROM TABEMPRESA T2 WHERE T2.EMPRESA = " + c.P("E", static_cast<int64_t>(ent)) +
                   dm_.CADCLI->FiltraDB("T2", " AND ") + ")" + dm_.CADCLI->FiltraDB("T1", " AND ") + "))";
    else
        c.texto += " AND A.EMPRESA = " + c.P("E", static_cast<int64_t>(ent)) + ")";
    Executa(dm_.Conexao, c);
    abre_cds();
}

// Returns a sent account to chosen for the month given as argument, not for MES. It returns false
// after a message when a later month was already sent, and throws on a bad month. The lists are
// untouched, so the caller reloads them.
bool TdmContaConciliacao::DESBLOQUEIA_CONTA(const std::string& mes, int64_t PK_DESCON) {
    const Cliente cli = LeCliente();
    const std::string mm = shell::Trim(mes);
    // Any length other than two becomes 0, which the range test below rejects.
    const int m = mm.size() == 2 ? shell::StrToInt(mm) : 0;
    if (m < 1 || m > 12) throw std::invalid_argument("Mês inválido: \"" + mes + "\".");
    {
        ComandoSQL c;
        // Comparing months as text works because both sides have two digits: "10" is above "09".
        // Months therefore have to be released from the latest back: with 03 and 04 sent, 03 is
        // refused until 04 is released.
        c.texto = "SELECT Y.CONTA FROM DESCON_CONCILIA Y INNER JOIN DESCON Z ON Z.PK_DESCON = Y.FK_DESCON"
                  " WHERE Y.SIT = 'E' AND Y.MES > " + c.P("MES", mm) + " AND Y.FK_DESCON = " + c.P("PK", PK_DESCON) +
                  dm_.CADCLI->FiltraDB("Y", " AND ");
        db::Query q(dm_.Conexao, "CdsAux");
        q.SetSQL(c.texto);
        c.Liga(q);
        q.Open();
        if (!q.Eof()) {
            const std::string conta = Texto(q.FieldAt(0));
            q.Close();
            Informa("A Conta Bancária \"" + conta +
                    "\" não pode ser desbloqueada pois já foi efetuada a conciliação em mês posterior!!!");
            return false;
        }
    }
    // The lock and the row move back together.
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard g(tr);
    // The lock moves to the last day of the month before: releasing March 2024 leaves 29.02.2024.
    // January has no earlier month in the year, so its lock is cleared.
    ComandoSQL trava;
    if (m == 1)
        trava.texto = "UPDATE DESCON SET TRAVA_CONCILIA = NULL WHERE PK_DESCON = " + trava.P("PK", PK_DESCON);
    else
        trava.texto = "UPDATE DESCON SET TRAVA_CONCILIA = " +
                      trava.P("TRAVA", Data(DataTexto(shell::UltimoDiaMes(m - 1, cli.ano), m - 1, cli.ano))) +
                      " WHERE PK_DESCON = " + trava.P("PK", PK_DESCON);
    trava.texto += dm_.CADCLI->FiltraDB("DESCON", " AND ");
    ComandoSQL sit;
    sit.texto = "UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE FK_DESCON = " + sit.P("PK", PK_DESCON) + " AND MES = " +
                sit.P("MES", mm) + dm_.CADCLI->FiltraDB("DESCON_CONCILIA", " AND ");
    // Both updates run in tr, and a throw from either one skips the Commit.
    for (const ComandoSQL* c : {&trava, &sit}) {
        db::Query q(dm_.Conexao, "qDesbloqueia");
        q.SetTransaction(&tr);
        q.SetSQL(c->texto);
        c->Liga(q);
        q.ExecSQL();
    }
    g.Commit();
    return true;
}

namespace {

// The filter of three search boxes: the account and the full account begin with their text, the description
// contains it; the typed text is matched literally, letters without regard to case.
std::function<bool(db::Dataset&)> Filtro(const std::string& conta, const std::string& contac, const std::string& descricao) {
    // The boxes are trimmed and upper-cased once here, and the fields are upper-cased per row.
    const std::string c = os::Maiusculas(shell::Trim(conta)), cc = os::Maiusculas(shell::Trim(contac)),
                      d = os::Maiusculas(shell::Trim(descricao));
    // Three blank boxes give a null function, which stands for no filter.
    if (c.empty() && cc.empty() && d.empty()) return nullptr;
    // Captures by value because the filter is stored and runs long after this call has returned.
    // Boxes with text must all match.
    return [c, cc, d](db::Dataset& t) {
        auto campo = [&t](const char* nome) {
            db::Field& f = t.FieldByName(nome);
            // A NULL field reads as empty text and so fails against any box that has text.
            return f.IsNull() ? std::string() : os::Maiusculas(f.AsString());
        };
        // rfind from position 0 can match only at the start: "12" accepts "1234" and rejects
        // "0123".
        if (!c.empty() && campo("CONTA").rfind(c, 0) != 0) return false;
        if (!cc.empty() && campo("CONTAC").rfind(cc, 0) != 0) return false;
        if (!d.empty() && campo("NOME_COMPLETO").find(d) == std::string::npos) return false;
        return true;
    };
}

}  // namespace

// The filter is remembered even while the list is closed, and the next load applies it.
void TdmContaConciliacao::FilterCdsConta(const std::string& conta, const std::string& contac, const std::string& descricao) {
    filtroConta_ = Filtro(conta, contac, descricao);
    if (FDTempConta.IsOpen()) FDTempConta.SetFilter(filtroConta_);
}

// The parameters run description, full account, account, the reverse of FilterCdsConta. All three
// are strings, so swapped arguments would still compile.
void TdmContaConciliacao::FilterCdsSit(const std::string& descricao, const std::string& contac, const std::string& conta) {
    filtroSit_ = Filtro(conta, contac, descricao);
    if (FDTempSit.IsOpen()) FDTempSit.SetFilter(filtroSit_);
}

}  // namespace qvor::monthly
