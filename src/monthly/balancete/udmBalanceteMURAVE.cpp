/*
 * Sums the accounting entries of one period by account, rolls the sums up to the higher account
 * levels and stores the outcome in CONPLA_TCE_MES in place of the rows already there for the same
 * period and scope. CALCULA_BALANCETE drives the sequence: it checks the request, fixes the
 * period's dates and entry classes, runs the statement built by SQLBalancete, hands the rows to
 * AcumulaNiveis and saves in one transaction. The roll-up depends on that statement's sort order,
 * so the two must change together. VERIFICA_MESMO_CODIGO_MURAVE leaves its answer in
 * CALCULA_MESMO_CODMURAVE and CODMURAVE, which the calculation then reads. Small guard objects
 * undo the process-wide flag, the log switches and the caller's blocking callback on every exit.
 */
#include "monthly/balancete/udmBalanceteMURAVE.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/log/ULogDB.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/PorNome.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly::balancete {

namespace {

using db::Decimal;
using db::TDateTime;

const char* const kMsgPlanoDesatualizado =
    "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Murave, no menu plano de "
    "contas, opção atualizar plano, e efetue a atualização! ";
const char* const kMsgSemEncerramento13 =
    "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!";
const char* const kMsgSemFinalizacao14 =
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!";
const char* const kMsgSemFinalizacao15 =
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete "
    "acumulado! Finalize o diário na data que deseja tirar o relatório acumulado até a data informada!";
const char* const kPerguntaEncerramento = "Considerar os lançamentos de encerramento no relatório?";

// One computation at a time in the process: the rows of a period are replaced as a whole.
std::atomic<bool> g_calculando{false};

// Takes the process-wide flag without waiting: exchange returns the previous value, so of two
// simultaneous callers just the one that found false gets Ok().
class TGuardaUnica {
public:
    TGuardaUnica() : ok_(!g_calculando.exchange(true)) {}
    ~TGuardaUnica() {
        // A guard that was refused must leave the flag alone; clearing it here would let a third
        // calculation start while the first still runs.
        if (ok_) g_calculando.store(false);
    }
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

// The database session log is off for the whole computation and back on at every way out.
class TGuardaLog {
public:
    explicit TGuardaLog(db::Connection& conexao) : conexao_(conexao) {
        // With a closed connection log_ stays null, and the destructor then has nothing to switch
        // back on.
        if (!conexao_.IsOpen()) return;
        log_ = datamodules::CriaLogDB(&conexao_);
        log_->logDesligado();
    }
    ~TGuardaLog() {
        if (!log_) return;
        try {
            log_->logLigado();
        } catch (...) {
            // a failing log switch must not hide the computation's own outcome
        }
    }

private:
    db::Connection& conexao_;
    std::shared_ptr<datamodules::ILogDB> log_;
};

// CONPLA_TCE_MES is left out of the log while its rows are deleted and inserted.
class TGuardaTabelaForaDoLog {
public:
    // Must be created before the transaction it covers: locals are destroyed in reverse order, so
    // the commit or rollback finishes while the table is still being ignored.
    explicit TGuardaTabelaForaDoLog(db::Connection& conexao) {
        if (!conexao.IsOpen()) return;
        log_ = datamodules::CriaLogDB(&conexao);
        log_->addTabelaIgnoraLog("CONPLA_TCE_MES");
    }
    ~TGuardaTabelaForaDoLog() {
        if (!log_) return;
        try {
            log_->removeTabelaIgnoraLog("CONPLA_TCE_MES");
        } catch (...) {
        }
    }

private:
    std::shared_ptr<datamodules::ILogDB> log_;
};

// Calls the callback with false on entry and with true on exit; an empty callback is skipped. It
// keeps a reference, not a copy, so the function object has to outlive the guard.
class TGuardaBloqueio {
public:
    explicit TGuardaBloqueio(const std::function<void(bool)>& f) : f_(f) {
        if (f_) f_(false);
    }
    ~TGuardaBloqueio() {
        if (!f_) return;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // process.
        try {
            f_(true);
        } catch (...) {
        }
    }

private:
    const std::function<void(bool)>& f_;
};

// Ignores all progress calls, so the calculation can report without testing whether anyone
// listens.
class TProgressoNulo final : public IProgressoBalancete {
public:
    void Texto(const std::string&) override {}
    void Maximo(int) override {}
    void Posicao(int) override {}
};

// Strips blanks, tabs and line ends from both sides; text made up of nothing else becomes empty,
// which callers use as their test for "not filled in".
std::string Aparar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return std::string(s.substr(a, b - a));
}

// Gives the form in which indicators are compared: "-" and "" both become "", and " F-" becomes
// "F", so differently written forms of one indicator share an output row.
std::string SemTracos(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != '-') r += c;
    return Aparar(r);
}

bool SoDigitos(const std::string& s) {
    // The emptiness test is needed because all_of answers true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// One row of the balance statement.
struct TLinhaFonte {
    int ug = 0;
    // Index 0 holds level 1 (columns N1 and ISF_1). An empty code in n means the row has no
    // account of its own at that level.
    std::vector<std::string> n, isf;  // per level (0-based)
    Decimal saldoI, credi, debit, saldo;
};

// Rounds to two decimals after each addition, so a running total never carries more places than
// the stored amounts.
Decimal Soma(const Decimal& a, const Decimal& b) { return (a + b).Round(2); }

// The roll-up: one pass over the rows per level, in the statement's order; rows of one account of one
// level (per entity and indicator) are adjacent, so each gets one output row.
std::vector<TLinhaBalancete> AcumulaNiveis(const std::vector<TLinhaFonte>& fonte, int mes, int tipo, int niveis,
                                           IProgressoBalancete& progresso) {
    // The output lists the accounts of level 1, then those of level 2, and so on. For example,
    // rows with codes {"1","11"} and {"1","12"} and balances 10.00 and 5.00 give "1" = 15.00, then
    // "11" = 10.00 and "12" = 5.00.
    std::vector<TLinhaBalancete> saida;
    const long long r = static_cast<long long>(fonte.size());
    const long long total = r * niveis;
    // Progress is reported about a hundred times however many rows there are. With 500 rows and 4
    // levels, total is 2000 and passo 20, so the first report comes at k = 20 with position 5 and
    // the text 1%. Under 100 steps the division gives 0, hence the minimum of 1.
    long long passo = total / 100;
    if (passo < 1) passo = 1;
    long long marca = passo, k = 0;
    progresso.Maximo(static_cast<int>(r));

    bool temAtual = false;
    int ugAtual = 0;
    std::string isfAtual, isfAtualNormal, contaAtual;
    for (int nivel = 0; nivel < niveis; ++nivel) {
        for (const TLinhaFonte& l : fonte) {
            ++k;
            if (k >= marca) {
                progresso.Posicao(static_cast<int>(std::min<long long>(r, k / niveis)));
                // Adding half of total rounds to the nearest percent. The division cannot be by
                // zero, because with no source rows the loop body is not reached.
                const long long pct = (k * 100 + total / 2) / total;
                progresso.Texto("Calculando saldo: " + std::to_string(pct) + "%");
                marca += passo;
            }
            const std::string& conta = l.n[nivel];
            // The statement blanks a level that repeats the one above, so skipping it keeps the
            // amount from being counted a second time under the same account.
            if (conta.empty()) continue;
            const std::string indicadorNormal = SemTracos(l.isf[nivel]);
            // Compares with the previous output row only, not with all of them; an account whose
            // rows were not adjacent would come out as several rows. The entity is ignored for the
            // consolidated type, where amounts of different entities add up in one row.
            const bool continua = temAtual && (tipo == kTipoConsolidado || l.ug == ugAtual) &&
                                  indicadorNormal == isfAtualNormal && conta == contaAtual;
            if (!continua) {
                TLinhaBalancete novo;
                novo.mes = mes;
                // Entity 0 marks consolidated rows in CONPLA_TCE_MES; the deletion conditions in
                // CALCULA_BALANCETE use the same convention.
                novo.ug = tipo == kTipoConsolidado ? 0 : l.ug;
                const std::string ind = Aparar(l.isf[nivel]);
                // The stored indicator is the one written in the group's first row, trimmed but
                // with its hyphens kept; a blank one is stored as "-".
                novo.isf = ind.empty() ? "-" : ind;
                novo.balco = conta;
                novo.saldoInicial = novo.credi = novo.debit = novo.saldoFinal = Decimal(0, 2);
                saida.push_back(std::move(novo));
                temAtual = true;
                ugAtual = l.ug;
                isfAtualNormal = indicadorNormal;
                contaAtual = conta;
            }
            // The reference is taken after the possible push_back, which may reallocate the vector
            // and leave an earlier reference dangling.
            TLinhaBalancete& atual = saida.back();
            atual.saldoInicial = Soma(atual.saldoInicial, l.saldoI);
            atual.credi = Soma(atual.credi, l.credi);
            atual.debit = Soma(atual.debit, l.debit);
            atual.saldoFinal = Soma(atual.saldoFinal, l.saldo);
        }
    }
    return saida;
}

}  // namespace

// ---- account shape and names ----------------------------------------------------------------------

int NiveisConta() {
    // Counted from the mask once, at the first call. SQLBalancete and the code that reads its
    // columns both use this number, so they agree on how many level columns exist.
    static const int n = datamodules::NiveisDaMascara(datamodules::kMascaraConta);
    return n;
}
int DigitosConta() {
    static const int n = datamodules::DigitosDaMascara(datamodules::kMascaraConta);
    return n;
}
std::string MascaraConta() { return datamodules::kMascaraConta; }
std::string CompletaConta(const std::string& conta) { return datamodules::CompletaContaComZeros(conta); }

std::string NomePeriodoBalancete(int mes) {
    static const char* const nomes[] = {"Saldo Abertura", "Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",           "Junho",    "Julho",     "Agosto",   "Setembro",
                                        "Outubro",        "Novembro", "Dezembro",  "13º Mês - Encerramento Parcial",
                                        "14º Mês - Encerramento Final", "Acumulado do Ano"};
    // The bounds must follow the array: 16 names for periods 0 to 15. Outside them the name is
    // empty.
    return mes >= 0 && mes <= 15 ? nomes[mes] : std::string();
}

std::string NomeTipoBalancete(int tipo) {
    switch (tipo) {
        case kTipoIsolado: return "BALANCETE-ISOLADO";
        case kTipoConjunto: return "BALANCETE-CONJUNTO";
        case kTipoConsolidado: return "BALANCETE-CONSOLIDADO";
        default: return {};
    }
}

// One shared instance is enough because the object holds no state.
IProgressoBalancete& SemProgresso() {
    static TProgressoNulo p;
    return p;
}

// The column name comes from a fixed set rather than free text, because EMPRESA_MESMO_COD_MURAVE
// writes it straight into a condition.
std::string NomeColunaEntidade(TColunaEntidade coluna) {
    switch (coluna) {
        case TColunaEntidade::A_UG: return "A.UG";
        case TColunaEntidade::A_EMPRESA: return "A.EMPRESA";
        case TColunaEntidade::DESDIS_EMPRESA: return "DESDIS.EMPRESA";
    }
    return {};
}

// Strict parser: after trimming, an optional sign and then nothing but digits. " +12 " gives 12,
// while "", "-" and "12a" give no value, so callers can tell a missing number from a zero.
std::optional<long long> InteiroDe(std::string_view texto) {
    const std::string t = Aparar(texto);
    if (t.empty()) return std::nullopt;
    size_t i = 0;
    bool negativo = false;
    if (t[0] == '+' || t[0] == '-') {
        negativo = t[0] == '-';
        i = 1;
    }
    // The limit of 18 digits keeps the largest result, 10^18 - 1, within a long long, so the loop
    // needs no overflow test.
    if (i >= t.size() || t.size() - i > 18) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    return negativo ? -v : v;
}

// ---- the module -----------------------------------------------------------------------------------

TDmBalanceteMURAVE::TDmBalanceteMURAVE(db::Connection& conexao, datamodules::TCadCli& cadcli)
    : conexao_(conexao), cadcli_(cadcli) {}

TDmBalanceteMURAVE::TLeituraCliente TDmBalanceteMURAVE::LeCliente() {
    db::Query q(conexao_, "QrCliente");
    q.SetSQL("SELECT * FROM CADCLI" + cadcli_.FiltraDB("CADCLI", "WHERE"));
    q.Open();
    TLeituraCliente c;
    // Without a client row all the texts stay empty. The state and type tests then fail, and the
    // year falls back to the one held by cadcli_.
    if (q.Eof()) return c;
    auto texto = [&q](const char* nome) {
        // A column absent from the table reads as empty text instead of raising an error.
        db::Field* f = q.FindField(nome);
        return f ? Aparar(f->AsString()) : std::string();
    };
    c.estado = texto("EST");
    c.tipoBalanc = texto("ZMV_TIPOBALANC");
    c.empresa = texto("EMPRESA");
    c.exercicio = texto("MEXER");
    return c;
}

// Answers an empty string both for an entity that is not registered and for one whose code is
// null; callers treat the two alike.
std::string TDmBalanceteMURAVE::CodMuraveDe(int empresa) {
    db::Query q(conexao_, "QrAux");
    q.SetSQL("SELECT A.* FROM TABEMPRESA A WHERE A.EMPRESA = :EMPRESA" + cadcli_.FiltraDB("A", "AND"));
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.Open();
    // as the register holds it: the statements match it by the database's rules, a leading blank included
    return q.Eof() || q.FieldByName("CODMURAVE").IsNull() ? std::string() : q.FieldByName("CODMURAVE").AsString();
}

// Decides whether an isolated calculation covers all entities with the same court code. The answer
// goes into CALCULA_MESMO_CODMURAVE, with the code itself in CODMURAVE.
void TDmBalanceteMURAVE::VERIFICA_MESMO_CODIGO_MURAVE(const std::string& ENTIDADE, int COMBOTIPOITEMINDEX) {
    const TLeituraCliente cli = LeCliente();
    // Sharing applies only to the isolated type, for clients in state SP with balance type "G".
    // Leaving here does not touch CODMURAVE, which may still hold the value of an earlier call, so
    // the flag has to be read together with it.
    if (cli.estado != "SP" || COMBOTIPOITEMINDEX != kTipoIsolado || cli.tipoBalanc != "G") {
        CALCULA_MESMO_CODMURAVE = false;
        return;
    }
    const auto entidade = InteiroDe(ENTIDADE);
    if (!entidade) throw std::invalid_argument("Código de entidade inválido: \"" + ENTIDADE + "\"");
    CODMURAVE = CodMuraveDe(static_cast<int>(*entidade));
    // An entity without a court code shares it with no one: it is computed alone.
    if (Aparar(CODMURAVE).empty()) {
        CALCULA_MESMO_CODMURAVE = false;
        return;
    }
    const auto propria = InteiroDe(cli.empresa);
    // For the client's own main entity the group calculation is chosen without looking for others;
    // if none shares the code, the group is just that entity.
    if (propria && *propria == *entidade) {
        CALCULA_MESMO_CODMURAVE = true;
        return;
    }
    db::Query q(conexao_, "QrAux");
    q.SetSQL("SELECT A.* FROM TABEMPRESA A WHERE A.EMPRESA <> :EMPRESA AND A.CODMURAVE = :CODMURAVE" +
             cadcli_.FiltraDB("A", "AND"));
    q.ParamByName("EMPRESA").SetInteger(*entidade);
    q.ParamByName("CODMURAVE").SetString(CODMURAVE);
    q.Open();
    // For any other entity, the group calculation is chosen only if at least one further entity
    // has the same code.
    CALCULA_MESMO_CODMURAVE = !q.Eof();
}

// Builds a condition, starting with " AND ", that limits the given column to the entity or to all
// entities with its court code. On failure erro is filled and texto stays empty, so callers must
// look at erro first.
TCondicaoEmpresa TDmBalanceteMURAVE::EMPRESA_MESMO_COD_MURAVE(TColunaEntidade coluna, const std::string& empresa) {
    TCondicaoEmpresa r;
    const auto e = InteiroDe(empresa);
    if (!e) {
        r.erro = "Código de entidade inválido: \"" + empresa + "\"";
        return r;
    }
    const std::string col = NomeColunaEntidade(coluna);
    const TLeituraCliente cli = LeCliente();
    if (cli.estado == "SP" && cli.tipoBalanc == "G") {
        const std::string c = CodMuraveDe(static_cast<int>(*e));
        // an entity without a court code shares it with no one: it is checked alone, as it is computed
        if (Aparar(c).empty()) {
            r.texto = " AND " + col + "=" + std::to_string(*e);
            return r;
        }
        // The code is written into the text as a literal instead of being bound, so only digits,
        // with blanks around them tolerated, are accepted.
        if (!SoDigitos(Aparar(c))) {
            r.erro = "Código Murave inválido para a entidade " + std::to_string(*e) + ": \"" + c + "\"";
            return r;
        }
        // Uses c untrimmed, so the literal equals the registered value, surrounding blanks
        // included.
        r.texto = " AND " + col + " IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE='" + c + "'" +
                  cadcli_.FiltraDB("Z", "AND") + ")";
    } else {
        r.texto = " AND " + col + "=" + std::to_string(*e);
    }
    return r;
}

// Answers whether a consolidated calculation may go on: true when no entity lacks rows for the
// month, otherwise according to the user's reply.
bool TDmBalanceteMURAVE::entidades_balancete_sem_calcular(int MES, TDateTime fim) {
    db::Query q(conexao_, "QrAtualiza");
    // An entity whose data_ext falls before the period's last day is left out, so it is not
    // reported as missing.
    q.SetSQL("select empresa,nome from tabempresa where empresa not in (select distinct ug from conpla_tce_mes "
             "where mes = :MES" +
             cadcli_.FiltraDB("conpla_tce_mes", "AND") +
             ") and (tabempresa.data_ext is null or tabempresa.data_ext >= :FIM) " +
             cadcli_.FiltraDB("tabempresa", "AND") + " order by empresa");
    q.ParamByName("MES").SetInteger(MES);
    q.ParamByName("FIM").SetDate(fim);
    q.Open();
    if (q.Eof()) return true;
    const std::string br = shell::QuebraLinha();
    std::string lista;
    for (q.First(); !q.Eof(); q.Next())
        lista += br + q.FieldByName("empresa").AsString() + "-" + q.FieldByName("nome").AsString();
    const std::string texto = "As seguintes entidades não tiveram seus balancetes do mês " + std::to_string(MES) +
                              " calculados individualmente para poder apurar o balancete consolidado corretamente!" +
                              lista + br + " Deseja continuar mesmo assim?";
    const ui::ResultadoModal r =
        shell::PerguntaMensagem(texto, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim);
    // Only an explicit No stops the calculation.
    return r != ui::ResultadoModal::Nao;
}

// Looks for the table in Firebird's system catalogue and creates it if absent. The creation
// commits in a transaction of its own, because the new table can be used only after that commit.
void TDmBalanceteMURAVE::GarantirTabelaConfig() {
    db::Query q(conexao_, "QrAtualiza");
    q.SetSQL("SELECT COUNT(*) QTD FROM RDB$RELATIONS WHERE UPPER(RDB$RELATION_NAME)='CONPLA_TCE_MES_CONFIG' ");
    q.Open();
    if (q.FieldByName("QTD").AsInteger() > 0) return;
    try {
        db::Transaction tr(conexao_);
        db::TransactionGuard g(tr);
        conexao_.ExecuteImmediate(tr,
                                  "CREATE TABLE CONPLA_TCE_MES_CONFIG ( UG        INTEGER,  MES       INTEGER,  "
                                  "PARAMETRO VARCHAR(80),  VALOR     VARCHAR(100) )");
        g.Commit();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Não foi possível criar a tabela CONPLA_TCE_MES_CONFIG: ") + e.what());
    }
}

// Stores one parameter per entity and period, replacing an earlier value. With a transaction
// passed in, the row is written within it; with null, within a local one.
void TDmBalanceteMURAVE::GRAVA_CONFIG_MES(int UG, int MES, const std::string& PARAMETRO, const std::string& VALOR,
                                          db::Transaction* transacao) {
    GarantirTabelaConfig();
    db::Transaction propria(conexao_);
    db::Transaction& tr = transacao ? *transacao : propria;
    db::TransactionGuard g(tr);
    // the row's statement with the four values bound; answers the rows it touched
    auto executa = [&](const char* sql) {
        db::Query q(conexao_, "CdsAux");
        q.SetTransaction(&tr);
        q.SetSQL(sql);
        q.ParamByName("VALOR").SetString(VALOR);
        q.ParamByName("UG").SetInteger(UG);
        q.ParamByName("MES").SetInteger(MES);
        q.ParamByName("PARAMETRO").SetString(PARAMETRO);
        q.ExecSQL();
        return q.RowsAffected();
    };
    const char* atualiza =
        "UPDATE CONPLA_TCE_MES_CONFIG SET VALOR = :VALOR WHERE UG = :UG AND MES = :MES AND PARAMETRO = :PARAMETRO";
    // The update goes first and its row count tells whether the row exists, so repeated calls
    // change the same row instead of adding another.
    if (executa(atualiza) == 0)
        executa("INSERT INTO CONPLA_TCE_MES_CONFIG (UG, MES, PARAMETRO, VALOR) VALUES (:UG, :MES, :PARAMETRO, :VALOR)");
    g.Commit();
}

// Builds the balance statement. filtroEntidade must be empty or end in "AND ", since it stands
// before the date test; the two class conditions must begin with " AND ". The caller binds :S, :S2
// and :E, plus the parameter used by the filter.
std::string TDmBalanceteMURAVE::SQLBalancete(int tipo, const std::string& filtroEntidade,
                                             const std::string& condicaoAbertura, const std::string& condicaoPeriodo) {
    const int L = NiveisConta();
    // Prefers the code in the level's own chart row and falls back on the one noted in the entry's
    // account when the join finds no such row.
    auto nivel = [](int i) { return "COALESCE(CT_" + std::to_string(i) + ".N" + std::to_string(i) + ", CT_A.N" +
                                    std::to_string(i) + ")"; };
    std::string s = "SELECT CT_B.UG,\n";
    for (int i = 1; i <= L; ++i) {
        const std::string is = std::to_string(i);
        // A deeper level that repeats the code above it comes out as ''. An account that ends at
        // level 2, for example, has the same code in N3 as in N2, so its N3 is blank and the
        // roll-up skips it there.
        if (i == 1)
            s += nivel(1) + " AS N1,\n";
        else
            s += "IIF(" + nivel(i) + " <> " + nivel(i - 1) + ", " + nivel(i) + ", '') AS N" + is + ",\n";
        // For type 'S' the indicator is always '-', which brings entries with different indicators
        // together in one row at that level. For other types the entry's own ISF wins, then the
        // level account's, then the entry account's.
        s += "CASE COALESCE(CT_" + is + ".TIPO, CT_A.TIPO)\nWHEN 'S' THEN '-'\nELSE COALESCE(CT_B.ISF, CT_" + is +
             ".IDENTIFICADOR_SUP_FINAN, CT_A.IDENTIFICADOR_SUP_FINAN)\nEND AS ISF_" + is + ",\n";
    }
    const std::string dbCT = cadcli_.FiltraDB("CT", "AND");
    s += "SUM(CT_B.SALDO_I) AS SALDO_I,\nSUM(CT_B.CREDI) AS CREDI,\nSUM(CT_B.DEBIT) AS DEBIT,\nSUM(CT_B.SALDO) AS SALDO\n";
    s += "FROM (\n";
    // First half, the opening: entries before :S count in both SALDO_I and SALDO. Balances are
    // debit minus credit, so a credit balance is negative.
    s += "SELECT CT.UG, CT.DB, CT.BALCO, CT.ISF,\nSUM(CT.DEBIT) - SUM(CT.CREDI) AS SALDO_I,\n0 AS CREDI,\n0 AS DEBIT,\n"
         "SUM(CT.DEBIT) - SUM(CT.CREDI) AS SALDO\nFROM CONDIA_TCE CT\nWHERE " +
         filtroEntidade + "CT.DATAE < :S" + condicaoAbertura + dbCT + "\nGROUP BY 1, 2, 3, 4\n";
    s += "UNION ALL\n";
    // Second half, the movement: it adds to SALDO but not to SALDO_I, so the outer sum makes SALDO
    // the final balance. Opening debits of 100 and credits of 30 give 70; period debits of 20 and
    // credits of 50 give -30; the final balance is 40.
    s += "SELECT CT.UG, CT.DB, CT.BALCO, CT.ISF,\n0 AS SALDO_I,\nSUM(CT.CREDI) AS CREDI,\nSUM(CT.DEBIT) AS DEBIT,\n"
         "SUM(CT.DEBIT) - SUM(CT.CREDI) AS SALDO\nFROM CONDIA_TCE CT\nWHERE " +
         filtroEntidade + "CT.DATAE >= :S2 AND CT.DATAE <= :E" + condicaoPeriodo + dbCT + "\nGROUP BY 1, 2, 3, 4\n";
    s += ") CT_B\n";
    s += "LEFT JOIN CONPLA_TCE CT_A ON CT_B.BALCO = CT_A.BALCO" + cadcli_.FiltraDB("CT_A", "AND") + "\n";
    for (int i = 1; i <= L; ++i) {
        const std::string a = "CT_" + std::to_string(i);
        s += "LEFT JOIN CONPLA_TCE " + a + " ON " + a + ".BALCO = CT_A.N" + std::to_string(i) +
             cadcli_.FiltraDB(a, "AND") + "\n";
    }
    // Grouping and sorting go by column position: 1 is UG, N of level i is column 2i and its
    // indicator 2i + 1, so the sums start at 2L + 2. A column inserted before them shifts all
    // these numbers.
    s += "GROUP BY 1";
    for (int c = 2; c <= 2 * L + 1; ++c) s += ", " + std::to_string(c);
    s += "\n";
    if (tipo == kTipoConsolidado) {
        // The level codes and indicators, the last level's indicator included: the rows of one account
        // of the last level from several entities must come together per indicator.
        s += "ORDER BY 2";
        for (int c = 3; c <= 2 * L + 1; ++c) s += ", " + std::to_string(c);
    } else {
        // The entity comes first because the roll-up opens a new row whenever it changes. The step
        // of 2 then picks the level codes alone: with three levels the order is 1, 2, 4, 6.
        s += "ORDER BY 1";
        for (int c = 2; c <= 2 * L; c += 2) s += ", " + std::to_string(c);
    }
    return s;
}

// Ends as Calculado, Recusado (bad request, calculation already running or user cancelled) or
// Interrompido (the data do not allow it yet). Neither of the last two changes rows of
// CONPLA_TCE_MES. Database errors leave as exceptions, with the guards undone on the way.
TResultadoBalancete TDmBalanceteMURAVE::CALCULA_BALANCETE(const TPedidoBalancete& pedido,
                                                          IProgressoBalancete& progresso) {
    TResultadoBalancete res;
    // Cleared before the checks, so a refused run does not leave the rows of the previous one to
    // be taken for its own.
    linhas_.clear();
    // mostrar is false where the user has just answered a dialog and needs no second message.
    auto recusa = [&res](std::string texto, bool mostrar) {
        res.situacao = TSituacaoBalancete::Recusado;
        res.mensagem = std::move(texto);
        if (mostrar) shell::MostraMensagem(res.mensagem, ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return res;
    };
    auto interrompe = [&res](std::string texto) {
        res.situacao = TSituacaoBalancete::Interrompido;
        res.mensagem = std::move(texto);
        shell::MostraMensagem(res.mensagem, ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return res;
    };

    // Arguments first, before any statement.
    const int MES = pedido.mes, TIPO = pedido.tipo;
    if (MES < 0 || MES > 15) return recusa("Período inválido para o cálculo do balancete: " + std::to_string(MES), true);
    if (TIPO < kTipoIsolado || TIPO > kTipoConsolidado)
        return recusa("Tipo de balancete inválido: " + std::to_string(TIPO), true);
    const auto entidade = InteiroDe(pedido.entidade);
    // The accumulated period needs an entity for all types, because its number keys the MES15
    // parameter saved at the end. A typed but unreadable entity is refused even where it would not
    // be used.
    const bool precisaEntidade = TIPO == kTipoIsolado || MES == kMesAcumulado || !Aparar(pedido.entidade).empty();
    if (precisaEntidade && !entidade)
        return recusa("Código de entidade inválido: \"" + pedido.entidade + "\". Informe o código numérico da entidade!",
                      true);
    // From here on the declaration order matters: on exit the callback is released first, then the
    // log comes back on, and the process flag is freed last.
    TGuardaUnica unica;
    if (!unica.Ok()) return recusa("Já existe um cálculo de balancete em andamento! Aguarde o seu término.", true);

    progresso.Texto("Iniciando cálculos");
    TGuardaLog guardaLog(conexao_);
    TGuardaBloqueio guardaBloqueio(_BloquearFunc);

    // When the request does not ask for this, the flag and code left by an earlier call are used
    // as they stand.
    if (pedido.verificaMesmoCodigo) VERIFICA_MESMO_CODIGO_MURAVE(pedido.entidade, TIPO);
    const TLeituraCliente cli = LeCliente();
    const auto anoLido = InteiroDe(cli.exercicio.empty() ? cadcli_.Exercicio() : cli.exercicio);
    if (!anoLido || *anoLido < 1900 || *anoLido > 9999)
        return recusa("Exercício inválido no cadastro do cliente: \"" + cli.exercicio + "\"", true);
    const int Y = static_cast<int>(*anoLido);
    const int UG = entidade ? static_cast<int>(*entidade) : 0;
    // This one value selects the filter, the deletion condition and the parameter to bind. All
    // three must follow it, or a statement would be left with an unbound parameter.
    const bool mesmoCodigo = TIPO == kTipoIsolado && CALCULA_MESMO_CODMURAVE && !Aparar(CODMURAVE).empty();

    // Chart check.
    {
        // The roll-up takes its accounts from the chart's level codes, so a chart with rows
        // lacking N1 stops the calculation before anything is deleted.
        db::Query q(conexao_, "CdsAux");
        q.SetSQL("SELECT COUNT(CT.BALCO) AS QUANTOS FROM CONPLA_TCE CT WHERE CT.N1 IS NULL" +
                 cadcli_.FiltraDB("", "AND"));
        q.Open();
        if (q.FieldByName("QUANTOS").AsInteger() > 0) return interrompe(kMsgPlanoDesatualizado);
    }

    // Period bounds: S (opening: entries before it), S2 and E (the period), O and P (entry classes).
    TDateTime S = 0, S2 = 0, E = 0;
    std::string O = " AND IE<32 ", P = " AND IE<32 ";
    // The opening period takes the entries of 1 January as its movement and everything earlier as
    // its opening balance.
    if (MES == kMesAbertura) {
        S = S2 = E = db::EncodeDate(Y, 1, 1);
    } else if (MES == 1) {
        // January starts on the 2nd, so the entries of 1 January belong to its opening balance and
        // are not repeated as movement.
        S = S2 = db::EncodeDate(Y, 1, 2);
        E = db::EncodeDate(Y, 1, 31);
    } else if (MES <= 12) {
        // For March the opening is everything before 1 March and the movement runs from 1 to 31
        // March; UltimoDiaMes takes the year for the sake of February.
        S = S2 = db::EncodeDate(Y, MES, 1);
        E = db::EncodeDate(Y, MES, shell::UltimoDiaMes(MES, Y));
    }
    const TDateTime fimAno = db::EncodeDate(Y, 12, 31);

    // Consolidated check, with the period's real last day (31 December for the closing periods).
    if (TIPO == kTipoConsolidado) {
        // For periods above 12, E has not been set yet at this point, so the year's last day
        // stands in for it.
        if (!entidades_balancete_sem_calcular(MES, MES <= 12 ? E : fimAno))
            return recusa("Cálculo do balancete consolidado cancelado pelo usuário.", false);
    }

    // Closing periods: the finalization date, or the year's end when nothing is left to close.
    std::optional<std::string> mes15;
    if (MES >= kMesEncerramentoParcial) {
        std::optional<TDateTime> D;
        {
            db::Query q(conexao_, "CdsAux");
            if (TIPO == kTipoIsolado) {
                q.SetSQL("SELECT FIRST 1 CT.DATAE FROM CONDIA_TCE CT WHERE CT.IE = 34 AND CT.UG = :UG" +
                         cadcli_.FiltraDB("CT", "AND"));
                q.ParamByName("UG").SetInteger(UG);
            } else {
                // With several entities involved, the latest closing date is taken.
                q.SetSQL("SELECT FIRST 1 CT.DATAE FROM CONDIA_TCE CT WHERE CT.IE = 34" + cadcli_.FiltraDB("CT", "AND") +
                         " ORDER BY CT.DATAE DESC");
            }
            q.Open();
            if (!q.Eof() && !q.FieldByName("DATAE").IsNull()) D = db::DateOf(q.FieldByName("DATAE").AsDate());
        }
        // No closing entry is acceptable only if these accounts net to zero; any remaining amount
        // stops the calculation. COALESCE turns the absence of entries into zero.
        if (!D) {
            db::Query q(conexao_, "CdsAux");
            std::string sql =
                "SELECT CAST(COALESCE(SUM(CT.CREDI - CT.DEBIT), 0) AS NUMERIC(14,2)) AS VALOR FROM CONDIA_TCE CT "
                "WHERE CT.IE <= 32 AND CT.BALCO LIKE '82114%'";
            if (TIPO == kTipoIsolado) sql += " AND CT.UG = :UG";
            q.SetSQL(sql + cadcli_.FiltraDB("CT", "AND"));
            if (TIPO == kTipoIsolado) q.ParamByName("UG").SetInteger(UG);
            q.Open();
            if (!q.FieldByName("VALOR").AsDecimal().IsZero()) {
                return interrompe(MES == kMesEncerramentoParcial ? kMsgSemEncerramento13
                                  : MES == kMesEncerramentoFinal ? kMsgSemFinalizacao14
                                                                 : kMsgSemFinalizacao15);
            }
        }
        if (MES == kMesEncerramentoParcial) {
            // Opening and movement meet on the same day here: S is the day after closing, so the
            // opening reaches through that day, and only the entry classes separate the two. With
            // closing on 31 December, classes below 32 up to that date form the opening, and
            // classes 32 and 33 of that day the movement.
            S = D ? *D + 1 : db::EncodeDate(Y + 1, 1, 1);
            O = D ? " AND IE < 32 " : " AND CT.IE < 32 ";
            S2 = E = D ? *D : fimAno;
            P = " AND (CT.IE >= 32 AND CT.IE <= 33) ";
        } else if (MES == kMesEncerramentoFinal) {
            // Same dates as the partial closing, but the boundary moves up: classes up to 33 are
            // now opening and class 34 alone is the movement.
            S = D ? *D + 1 : db::EncodeDate(Y + 1, 1, 1);
            O = " AND CT.IE <= 33 ";
            S2 = E = D ? *D : fimAno;
            P = " AND CT.IE = 34 ";
        } else {
            // The accumulated period begins on 2 January like January itself and runs to the
            // closing date, or to 31 December without one.
            S = S2 = db::EncodeDate(Y, 1, 2);
            O = " AND CT.IE <= 33 ";
            E = D ? *D : fimAno;
            const ui::ResultadoModal r = shell::PerguntaMensagem(kPerguntaEncerramento, ui::TipoDialogo::Confirmacao,
                                                                 {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim);
            if (r == ui::ResultadoModal::Sim) {
                P = " AND CT.IE <= 34 ";
                // Keeps the class limit the user chose, so that it can be stored with the rows
                // calculated under it.
                mes15 = "34";
            } else {
                P = " AND CT.IE <= 32 ";
                mes15 = "32";
            }
            // The parameter table is in the schema; an old database gets it here, before the write.
            GarantirTabelaConfig();
        }
    }

    // Entity condition of the statement and of the deletion.
    std::string F, condicaoDelete;
    // The joint type has no entity filter and replaces the rows of individual entities, including
    // those from isolated runs. The consolidated type replaces only the rows of entity 0, so both
    // kinds can exist for one period.
    if (TIPO == kTipoConjunto) {
        condicaoDelete = " AND CTM.UG <> 0";
    } else if (TIPO == kTipoConsolidado) {
        condicaoDelete = " AND CTM.UG = 0";
    } else if (mesmoCodigo) {
        // Mirrors the filter in F: the entities whose rows are deleted must be the ones
        // recalculated, otherwise rows would be lost or doubled.
        condicaoDelete = " AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = CTM.UG AND "
                         "TE.CODMURAVE = :CODMURAVE" +
                         cadcli_.FiltraDB("TE", "AND") + ")";
        F = "EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = CT.UG AND TE.CODMURAVE = :CODMURAVE" +
            cadcli_.FiltraDB("TE", "AND") + ") AND ";
    } else {
        condicaoDelete = " AND CTM.UG = :UG";
        F = "CT.UG = :UG AND ";
    }

    // Balance statement.
    progresso.Texto("Buscando saldo");
    const int L = NiveisConta();
    std::vector<TLinhaFonte> fonte;
    {
        db::Query q(conexao_, "qryBalancete");
        q.SetSQL(SQLBalancete(TIPO, F, O, P));
        q.ParamByName("S").SetDate(S);
        q.ParamByName("S2").SetDate(S2);
        q.ParamByName("E").SetDate(E);
        if (mesmoCodigo) q.ParamByName("CODMURAVE").SetString(CODMURAVE);
        else if (TIPO == kTipoIsolado) q.ParamByName("UG").SetInteger(UG);
        q.Open();
        // The fields are looked up once before the loop, which then reads them without searching
        // by name for every row.
        db::Field& fUG = q.FieldByName("UG");
        std::vector<db::Field*> fN, fI;
        for (int i = 1; i <= L; ++i) {
            fN.push_back(&q.FieldByName("N" + std::to_string(i)));
            fI.push_back(&q.FieldByName("ISF_" + std::to_string(i)));
        }
        auto [fSI, fCR, fDB, fSA] = db::CamposPorNome(q, "SALDO_I", "CREDI", "DEBIT", "SALDO");
        fonte.reserve(static_cast<size_t>(q.RecordCount()));
        for (q.First(); !q.Eof(); q.Next()) {
            TLinhaFonte l;
            l.ug = fUG.IsNull() ? 0 : fUG.AsInteger();
            l.n.resize(L);
            l.isf.resize(L);
            for (int i = 0; i < L; ++i) {
                // A null code stays empty and is trimmed otherwise, so the roll-up can recognise a
                // level without an account by an empty test alone.
                if (!fN[i]->IsNull()) l.n[i] = Aparar(fN[i]->AsString());
                if (!fI[i]->IsNull()) l.isf[i] = fI[i]->AsString();
            }
            l.saldoI = fSI.IsNull() ? Decimal() : fSI.AsDecimal();
            l.credi = fCR.IsNull() ? Decimal() : fCR.AsDecimal();
            l.debit = fDB.IsNull() ? Decimal() : fDB.AsDecimal();
            l.saldo = fSA.IsNull() ? Decimal() : fSA.AsDecimal();
            fonte.push_back(std::move(l));
        }
    }

    // Roll-up.
    progresso.Texto("Calculando saldo");
    linhas_ = AcumulaNiveis(fonte, MES, TIPO, L, progresso);

    // Delete, insert and the period-15 parameter: one transaction.
    progresso.Texto("Salvando...");
    {
        TGuardaTabelaForaDoLog foraDoLog(conexao_);
        db::Transaction tr(conexao_);
        db::TransactionGuard g(tr);
        db::Query del(conexao_, "CdsAux");
        del.SetTransaction(&tr);
        // Runs even when the calculation gave no rows, so a period that no longer has entries does
        // not keep its old balances.
        del.SetSQL("DELETE FROM CONPLA_TCE_MES CTM WHERE CTM.MES = :MES" + condicaoDelete +
                   cadcli_.FiltraDB("CTM", "AND"));
        del.ParamByName("MES").SetInteger(MES);
        if (mesmoCodigo) del.ParamByName("CODMURAVE").SetString(CODMURAVE);
        else if (TIPO == kTipoIsolado) del.ParamByName("UG").SetInteger(UG);
        del.ExecSQL();

        if (!linhas_.empty()) {
            const int particao = cadcli_.DB();
            db::Query ins(conexao_, "qryInsere");
            ins.SetTransaction(&tr);
            ins.SetSQL("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF, "
                       "PK_CONPLA_TCE_MES, DB) VALUES (:MES, :UG, :BALCO, :SALDO_INICIAL, :CREDI, :DEBIT, :SALDO_FINAL, "
                       ":ISF, :PK_CONPLA_TCE_MES, :DB)");
            auto [pMes, pUg, pBalco, pSi, pCr, pDb, pSf, pIsf] = db::ParametrosPorNome(
                ins, "MES", "UG", "BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL", "ISF");
            // These two values are the same for all rows and are bound once; the loop changes only
            // the other parameters.
            ins.ParamByName("PK_CONPLA_TCE_MES").SetInteger(-1);
            // A negative partition number is stored as 0.
            ins.ParamByName("DB").SetInteger(particao >= 0 ? particao : 0);
            for (const TLinhaBalancete& l : linhas_) {
                pMes.SetInteger(l.mes);
                pUg.SetInteger(l.ug);
                pBalco.SetString(l.balco);
                // The amounts were already rounded to two decimals by Soma before becoming doubles
                // here.
                pSi.SetFloat(l.saldoInicial.ToDouble());
                pCr.SetFloat(l.credi.ToDouble());
                pDb.SetFloat(l.debit.ToDouble());
                pSf.SetFloat(l.saldoFinal.ToDouble());
                pIsf.SetString(l.isf);
                ins.ExecSQL();
            }
        }
        // Written in the same transaction as the rows, so a failure cannot leave a class choice
        // that does not match the stored balances.
        if (mes15) GRAVA_CONFIG_MES(UG, kMesAcumulado, "MES15", *mes15, &tr);
        g.Commit();
    }
    // Reached only after the commit, so Calculado means that the rows are stored.
    res.situacao = TSituacaoBalancete::Calculado;
    res.linhasGravadas = static_cast<int>(linhas_.size());
    return res;
}

}  // namespace qvor::monthly::balancete
