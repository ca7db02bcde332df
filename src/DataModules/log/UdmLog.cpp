/*
 * Turns record changes and free texts into audit entries. Calls arrive through the free functions
 * at the end, which forward to the TdmLog registered with DefinirDmLog. An entry first asks
 * logPorTriggers whether the main database logs by itself: if so, record changes are left to the
 * triggers and free texts go out through ILogDB on the main connection; if not, the insert
 * statement is rebuilt, filled and run on BDLog in its own transaction. The LOG text of a record
 * change is built from a TRegistroDelta, where an absent value and a null value mean different
 * things. The queries and the cached trigger and CPF answers are shared members, so the steps of
 * one entry must run in sequence.
 */
#include "DataModules/log/UdmLog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "DataModules/log/TextoLog.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/os/FormatoNumero.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/EvCriptografa.h"
#include "shell/RotinasGerais.h"

namespace qvor::datamodules {

namespace {

using detail::Aparar;
using detail::Primeiros;
using os::Maiusculas;
bool MesmoNome(std::string_view a, std::string_view b) { return os::IguaisSemCaixa(a, b); }

// Used to decide whether a CPF has any content: a mask without digits such as "   .   .   -  " is
// reduced to an empty string and so counts as not given.
std::string SemPontuacao(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != '.' && c != '-') r.push_back(c);
    return Aparar(r);
}

// True only for a value that is both present and not null. A present null still carries meaning in
// a record (the field was cleared), so code that must see it tests the optional directly instead
// of calling this.
bool Atribuido(const std::optional<db::Value>& v) { return v.has_value() && !db::IsNull(*v); }

std::string DoisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// The milliseconds are decoded but dropped, not rounded into the seconds.
std::string TextoHora(db::TDateTime serial) {
    int h, m, s, ms;
    db::DecodeTime(serial, h, m, s, ms);
    return DoisDigitos(h) + ":" + DoisDigitos(m) + ":" + DoisDigitos(s);
}

// The value's plain text (its AsString form).
std::string TextoPlano(const db::Value& v) {
    // A null gives an empty string, which is why callers can test for blank content with a plain
    // empty() on the result. A variant alternative added to db::Value needs an overload here, or
    // the visit stops compiling.
    struct Visitante {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return os::FormatoNumero::Documento().Geral(d); }
        std::string operator()(const db::Decimal& d) const { return d.ToString(); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const db::DateValue& d) const {
            return d.withTime ? db::FormatDateTimeBR(d.serial) : db::FormatDateBR(d.serial);
        }
    };
    return std::visit(Visitante{}, v);
}

// Returns no value for a null, so callers can tell "no number" from zero. Decimals go through
// their text and may lose digits here; FormataNumero therefore handles them before it falls back
// to this function.
std::optional<double> ComoDouble(const db::Value& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* x = std::get_if<db::Decimal>(&v)) return std::stod(x->ToString());
    if (auto* s = std::get_if<std::string>(&v)) return os::LerNumeroDocumento(*s);
    if (auto* dt = std::get_if<db::DateValue>(&v)) return dt->serial;
    return std::nullopt;
}

// A number in the document format (decimal point) with the mask.
std::string FormataNumero(const db::Value& v, const char* mascara) {
    // Decimals and integers are formatted from their digits and never pass through a double, which
    // cannot hold every integer above 2^53: 9007199254740993 would come out as 9007199254740992.
    const os::FormatoNumero& f = os::FormatoNumero::Execucao();
    if (auto* x = std::get_if<db::Decimal>(&v)) return f.FormatarDecimal(x->ToString(), mascara);
    if (auto* i = std::get_if<int64_t>(&v)) return f.FormatarDecimal(std::to_string(*i), mascara);
    if (auto d = ComoDouble(v)) return f.Formatar(*d, mascara);
    return TextoPlano(v);
}

// A value that has no numeric reading becomes serial 0 instead of an error, so formatting a date
// or a time can go on.
db::TDateTime Serial(const db::Value& v) {
    if (auto* d = std::get_if<db::DateValue>(&v)) return d->serial;
    if (auto d = ComoDouble(v)) return *d;
    return 0;
}

// Opens the query in the given transaction; on failure the query is left without it.
void AbreLeitura(db::Query& q, db::Transaction& tr) {
    // The transaction is a local of the caller, so a pointer left in a long-lived query after a
    // failed Open would dangle. After a successful Open the query keeps the pointer, and the
    // caller has to clear it before the transaction goes out of scope.
    q.SetTransaction(&tr);
    try {
        q.Open();
    } catch (...) {
        q.SetTransaction(nullptr);
        throw;
    }
}

// The WHERE clause is already there and the text ends in a blank, so a filter that starts with AND
// can be appended directly, as AbrePesquisa does.
constexpr const char* kPesquisaLog =
    "SELECT ID, DATA, HORA, USUARIO, ACAO, TABELA, CAMINHOARQ, NOMEARQ, VERSAOARQ, WEB, PK_LOG_DB, DB, CPF, LOG "
    "FROM LOG_DB WHERE ID = 0 ";

// The key fields of a table: primary key, or the unique constraints named IXU_%. Both read the same
// catalogue columns; only the constraint condition and the order differ.
#define QVOR_CHAVES_DA_TABELA                                                                                       \
    "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(S.RDB$FIELD_NAME) AS CAMPO, S.RDB$FIELD_POSITION AS POSICAO, " \
    "F.RDB$FIELD_TYPE AS TIPO, TRIM(T.RDB$TYPE_NAME) AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO "                   \
    "FROM RDB$RELATION_CONSTRAINTS RC "                                                                               \
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "                                              \
    "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME " \
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "                                                    \
    "LEFT JOIN RDB$TYPES T ON T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND T.RDB$TYPE = F.RDB$FIELD_TYPE "                 \
    "WHERE RC.RDB$RELATION_NAME = :TABELA "
// The field order matters: LinhaChave writes the keys in this order and looks at the first one to
// decide whether the new key is shown.
constexpr const char* kChavesPK = QVOR_CHAVES_DA_TABELA
    "AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
    "ORDER BY S.RDB$FIELD_POSITION";
// Ordering by index name first keeps the fields of one constraint together. A table with several
// such constraints still yields a single list, and a field that belongs to two of them is listed
// twice.
constexpr const char* kChavesIXU = QVOR_CHAVES_DA_TABELA
    "AND RC.RDB$CONSTRAINT_TYPE = 'UNIQUE' "
    "AND RC.RDB$CONSTRAINT_NAME LIKE 'IXU_%' "
    "ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION";
#undef QVOR_CHAVES_DA_TABELA

// Not owned. DefinirDmLog sets it, and the destructor of the registered object clears it.
TdmLog* gDmLog = nullptr;

// The column keeps 18 characters; a longer text is cut here, as the statement itself means to do.
db::Value CpfDaLinha(db::Value cpf) {
    // Trimmed again after the cut because the 18th character may be a blank. A null passes through
    // unchanged and is stored as null, not as an empty text.
    if (auto* s = std::get_if<std::string>(&cpf)) return Aparar(Primeiros(Aparar(*s), 18));
    return cpf;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records and values

const TCampoDelta* TRegistroDelta::Campo(std::string_view nome) const {
    // Names are compared without regard to case and the first match wins. The pointer refers into
    // `campos`, so it is valid only while that vector is left unchanged.
    for (const TCampoDelta& c : campos)
        if (MesmoNome(c.nome, nome)) return &c;
    return nullptr;
}

// The old side stays absent, while the new side is present for each field, even when its value is
// null.
TRegistroDelta TRegistroDelta::Inclusao(db::Dataset& dataset) {
    TRegistroDelta r;
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        db::Field& f = dataset.FieldAt(i);
        r.campos.push_back(TCampoDelta{f.Name(), f.Type(), std::nullopt, f.AsValue(), false});
    }
    return r;
}

// The mirror of Inclusao: the value of the current row goes to the old side and the new side stays
// absent.
TRegistroDelta TRegistroDelta::Exclusao(db::Dataset& dataset) {
    TRegistroDelta r;
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        db::Field& f = dataset.FieldAt(i);
        r.campos.push_back(TCampoDelta{f.Name(), f.Type(), f.AsValue(), std::nullopt, false});
    }
    return r;
}

// An absent new value means "not changed". For a field that held 10: staying at 10 gives old=10
// and no new value; changing to 12 gives old=10, new=12; being cleared gives old=10 and a new
// value that is present but null, which LinhasCampos reports as "Apagou".
TRegistroDelta TRegistroDelta::Alteracao(const TRegistroDelta& antes, db::Dataset& depois) {
    TRegistroDelta r;
    for (int i = 0; i < depois.FieldCount(); ++i) {
        db::Field& f = depois.FieldAt(i);
        TCampoDelta c{f.Name(), f.Type(), std::nullopt, std::nullopt, false};
        const db::Value novo = f.AsValue();
        if (const TCampoDelta* a = antes.Campo(f.Name())) {
            // The earlier picture may have been taken with Exclusao (values on the old side) or
            // with Inclusao (values on the new side); whichever side is present serves as the old
            // value.
            c.antigo = a->antigo ? a->antigo : a->novo;
            if (!c.antigo || !(*c.antigo == novo)) c.novo = novo;
        } else {
            // Without an earlier value there is nothing to compare with, so the field counts as
            // changed and its old side stays absent.
            c.novo = novo;
        }
        r.campos.push_back(std::move(c));
    }
    return r;
}

// An absent value, a null and an empty text all read "Em branco", so the cases below can rely on
// content. The declared field type picks the format, not the type held by the variant: 12.5 in a
// Decimal field goes through the mask "0.00", while the same value in an Integer field goes
// through "0".
std::string Ret_Valor_Formatado(db::FieldType tipo, const std::optional<db::Value>& valor) {
    if (!valor || db::IsNull(*valor) || TextoPlano(*valor).empty()) return "Em branco";
    const db::Value& v = *valor;
    switch (tipo) {
        case db::FieldType::String:
        case db::FieldType::FixedChar:
        case db::FieldType::Blob:
        case db::FieldType::Memo: return TextoPlano(v);
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::BigInt: return FormataNumero(v, "0");
        case db::FieldType::Boolean: {
            // A logical field may arrive as a number or a text instead of a bool. Then any number
            // other than zero is True, and a value without a numeric reading is False.
            if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
            auto d = ComoDouble(v);
            return d && *d != 0 ? "True" : "False";
        }
        case db::FieldType::Float:
        case db::FieldType::Decimal: return FormataNumero(v, "0.00");
        case db::FieldType::Date: return db::FormatDateBR(Serial(v));
        case db::FieldType::Time: return TextoHora(Serial(v));
        case db::FieldType::DateTime: return db::FormatDateBR(Serial(v)) + " " + TextoHora(Serial(v));
        default: return TextoPlano(v);
    }
}

// Fields recognised here are left out of the field lines by LinhasCampos. The key prefixes are
// tested first so that a key named after such a table stays in the log: PK_SENHA is written,
// SENHA_WEB is not.
bool CampoSecreto(std::string_view nome) {
    const std::string n = Maiusculas(Aparar(nome));
    if (n.rfind("PK_", 0) == 0 || n.rfind("FK_", 0) == 0) return false;
    return n.find("SENHA") != std::string::npos || n.find("PASSWORD") != std::string::npos ||
           n.find("HASH") != std::string::npos;
}

const std::vector<std::string>& LegendasPermissoesModulos() {
    // The order is part of the data: entry i is paired with entry i of kPosicoes in
    // BlocoPermissoes. Moving, adding or removing a caption without changing that table attaches
    // captions to the wrong letters.
    static const std::vector<std::string> legendas = {
        "Contabilidade",          "Orçamento",               "Tesouraria",             "Empenhos",
        "Receitas",               "Licitações",              "Contratos",              "Compras",
        "Almoxarifado",           "Patrimônio",              "Frota",                  "Folha de Pagamento",
        "Recursos Humanos",       "Tributos",                "Protocolo",              "Obras",
        "Convênios",              "Planejamento (PPA/LDO)",  "Prestação de Contas",    "Portal da Transparência",
        "Previdência (RPPS)",     "Consolidação",            "Relatórios Gerenciais",  "Cadastros Gerais",
        "Utilitários",            "Cópia de Segurança",      "Administrador",          "Configurações",
    };
    return legendas;
}

// ---------------------------------------------------------------------------------------------
// The log database of the program

db::ConnectionParams ParametrosBDLogPrograma(
    const std::function<void(const std::string& titulo, const std::string& texto)>& aviso,
    const std::string& nomeFerramentaBackup) {
    // The year from the settings names the database file: 2015, which is also the default, gives
    // QVOR2015.FDB.
    const std::string caminhoIni = CaminhoArquivoIni("Qvor.ini") + "Qvor.ini";
    os::SistemaArquivosReal arquivos;
    os::FonteIniArquivos ini(arquivos);
    const std::string ano = ini.LerTexto(caminhoIni, "QVOR", "ano", "2015");
    const std::string arquivo = "QVOR" + ano + ".FDB";
    if (TestaConexaoBase(arquivo, "D"))
        return ParametrosConexaoPrograma(CaminhoBaseDados("B") + arquivo, TCredenciaisBase::DoIni(ini, caminhoIni));
    // Both names are lowered to compare them without regard to case. The cast to unsigned char is
    // required because std::tolower is undefined for negative char values, such as those of
    // accented letters.
    std::string exe = Aparar(NomeExecutavel());
    std::string ferramenta = Aparar(nomeFerramentaBackup);
    for (char& c : exe) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : ferramenta) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The notice is held back when the running program is the backup tool; with no tool name given
    // it is shown to everyone. The exception below is raised in either case, so callers cannot go
    // on without parameters.
    if (aviso && (ferramenta.empty() || exe != ferramenta))
        aviso("Erro na Base de Dados", "Base de Dados do sistema não encontrada " + arquivo + "!!! Verifique...");
    throw db::DbError(db::DbErrorKind::NotConnected, "Base de Dados do sistema não encontrada " + arquivo);
}

// ---------------------------------------------------------------------------------------------
// TdmLog

TdmLog::TdmLog(TContextoLog contexto)
    : sqlLog(BDLog, "sqlLog"),
      sqlAux(BDLog, "sqlAux"),
      cdsPesq(BDLog, "cdsPesq"),
      qrPK(nullptr, "qrPK"),
      qrUnqIXU(nullptr, "qrUnqIXU"),
      ctx_(std::move(contexto)) {
    // Must be set before logEstruturaDB runs at the end of this constructor, since the program's
    // path, name and version are bound into the statement there.
    exe_ = ctx_.executavel ? *ctx_.executavel : InfoExecutavelPrograma();
    BDLog.SetName("BDLog");
    // Both handlers capture `this`, so they are tied to this very object and its address. They are
    // installed before anything opens BDLog, because the connection gets its parameters from the
    // first one.
    BDLog.SetBeforeConnect([this](db::Connection& c) { BDLogAntesConectar(c); });
    BDLog.SetAfterConnect([this](db::Connection& c) { BDLogDepoisConectar(c); });
    // The key queries have their text from the start but no connection; AbreChaves attaches one
    // for each read and LinhasRegistro detaches it again.
    qrPK.SetSQL(kChavesPK);
    qrUnqIXU.SetSQL(kChavesIXU);
    logEstruturaDB();
}

TdmLog::~TdmLog() {
    // Unregisters only itself: if another object has been registered meanwhile, that one stays in
    // place.
    if (gDmLog == this) gDmLog = nullptr;
    try {
        // A failure to close is swallowed, because an exception that leaves a destructor ends the
        // program.
        BDLog.Close();
    } catch (...) {
    }
}

// The context is asked on each call and nothing is kept, so a main connection replaced during the
// run is picked up by the next entry. Callers have to handle a null result.
db::Connection* TdmLog::Principal() const { return ctx_.conexaoPrincipal ? ctx_.conexaoPrincipal() : nullptr; }
TCadCli* TdmLog::CadCli() const { return ctx_.cadCli ? ctx_.cadCli() : nullptr; }

TAmbienteLogDB TdmLog::Ambiente() const {
    return ctx_.ambienteLogDB ? *ctx_.ambienteLogDB : AmbienteLogDBPrograma();
}

std::string TdmLog::FiltraDB(std::string_view Alias, std::string_view Conj) {
    TCadCli* c = CadCli();
    // Without a TCadCli the filter is empty and the statements it is appended to run unrestricted.
    return c ? c->FiltraDB(Alias, Conj) : std::string();
}

void TdmLog::BDLogAntesConectar(db::Connection& c) {
    // The parameters are computed anew for each connection, so a change in the settings takes
    // effect the next time BDLog is opened. Without a source the attempt ends here with an error.
    if (!ctx_.parametrosBDLog)
        throw db::DbError(db::DbErrorKind::NotConnected, "A base de dados do log não foi definida");
    c.Params() = ctx_.parametrosBDLog();
}

void TdmLog::BDLogDepoisConectar(db::Connection& c) {
    if (TCadCli* cad = CadCli()) cad->setContextoDB(c);
}

// Rebuilds the statement from scratch so that nothing from the previous row can leak into the
// next. On return the program's data is bound, as are PK_LOG_DB and DB where present; the caller
// still has to fill USUARIO, CPF, ACAO, TABELA and LOG.
void MontaInsercaoLogDB(db::Query& sqlLog, TCadCli* cad, const TInfoExecutavel& exe) {
    sqlLog.Close();
    // True only with a non-null `cad`, which is what allows cad->DB() to be called further down
    // without another test. The same flag must guard the binding of PK_LOG_DB and DB, since the
    // shorter statement has no such parameters.
    const bool estrutura = cad && cad->EstruturaDB();
    // The program's path, name and version are bound like every other value.
    const std::string cauda = ":CAMINHOARQ, :NOMEARQ, :VERSAOARQ)";
    if (estrutura)
        sqlLog.SetSQL(
            "INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) "
            "VALUES (:PK_LOG_DB, :DB, TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), "
            "TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL, " +
            cauda);
    else
        sqlLog.SetSQL(
            "INSERT INTO LOG_DB (USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) "
            "VALUES (TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), "
            ":ACAO, :TABELA, :LOG, :SQL, " +
            cauda);
    // Parameters that nobody fills later stay cleared; SQL is one of them in both kinds of entry
    // written by TdmLog.
    for (int i = 0; i < sqlLog.ParamCount(); ++i) sqlLog.ParamAt(i).Clear();
    if (estrutura) {
        sqlLog.ParamByName("PK_LOG_DB").SetInteger(-1);
        sqlLog.ParamByName("DB").SetInteger(cad->DB());
    }
    sqlLog.ParamByName("CAMINHOARQ").SetString(Aparar(exe.caminho));
    sqlLog.ParamByName("NOMEARQ").SetString(Aparar(exe.nome));
    const std::string versao = Aparar(exe.versao);
    sqlLog.ParamByName("VERSAOARQ").SetString(versao.empty() ? "0.0.0.0" : versao);
}

void TdmLog::logEstruturaDB() { MontaInsercaoLogDB(sqlLog, CadCli(), exe_); }

// Expects sqlLog to be fully bound. The query is detached from the local transaction on both
// paths, since sqlLog outlives it, and the commit is reached only when the insert succeeded.
void TdmLog::ExecutaInsercao() {
    BDLog.Open();
    db::Transaction tr(BDLog);
    db::TransactionGuard guarda(tr);
    sqlLog.SetTransaction(&tr);
    try {
        sqlLog.ExecSQL();
    } catch (...) {
        sqlLog.SetTransaction(nullptr);
        throw;
    }
    sqlLog.SetTransaction(nullptr);
    guarda.Commit();
}

// Answers whether the main database logs by itself and, when it does, also prepares that
// connection for the coming change. It is therefore more than a query: calling it sets the user's
// context and closes BDLog. With no main connection, or a closed one, the answer is false and the
// entry is inserted through BDLog.
bool TdmLog::logPorTriggers() {
    bool resultado = false;
    db::Connection* c = Principal();
    if (c && c->IsOpen()) {
        // Kept for GravaLogCPF, which sends its text through this same connection right after a
        // true result.
        dmConexaoLogPorTriggers = c;
        const std::string caminho = Aparar(c->Params().database);
        // The catalogue is read once per database path and the answer reused until the path
        // changes. Changing from one year's file to another's therefore triggers a new look.
        if (Aparar(vCamCnxDataBase) != caminho) {
            db::Transaction tr(*c, db::TransactionOptions{db::Isolation::ReadCommitted, true});
            db::TransactionGuard guarda(tr);
            db::Query q(*c, "qrTrigger");
            // The presence of this one trigger stands for the whole database. A trigger created or
            // dropped while the path stays the same is not noticed, since the cached answer is
            // used.
            q.SetSQL("SELECT FIRST 1 RDB$TRIGGER_NAME AS TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TLOG_CADCLI'");
            AbreLeitura(q, tr);
            vLogPorTriggers = !q.IsEmpty();
            q.Close();
            guarda.Commit();
            // Stored last, after the read has been committed: if the query fails, the old path
            // remains and the next call tries again instead of trusting an answer that was never
            // obtained.
            vCamCnxDataBase = c->Params().database;
        }
        resultado = vLogPorTriggers;
    }
    if (resultado) {
        // Done on every call, not only when the path changes, so the context follows a change of
        // user between two entries.
        auto log = CriaLogDB(c, Ambiente());
        log->iniciaLog();
        log->logNomeUsuarioQVOR(ctx_.usuario ? ctx_.usuario() : std::string());
        // Rows are not written through BDLog in this mode, so its connection is not kept open.
        BDLog.Close();
    }
    return resultado;
}

// Finds the CPF in three steps: the one given, the one remembered for the same user, and last a
// lookup in SENHA by the key from ctx_.pkSenha. The result is null, not an empty text, when none
// is found.
db::Value TdmLog::getUsuarioCPF(const std::string& Usuario, const std::string& CPF) {
    // A given CPF replaces the remembered one. vPkSenhaAtivo_ is not touched, so a later call
    // without a CPF reuses this one only if the current key equals the one of the last lookup.
    if (!SemPontuacao(CPF).empty()) {
        vUsuarioAtivo = Aparar(Usuario);
        vUsuarioCPF = Aparar(CPF);
        return vUsuarioCPF;
    }
    const std::string pk = ctx_.pkSenha ? Aparar(ctx_.pkSenha()) : std::string();
    // Both the name and the key must match, so a new login under the same name is looked up again.
    // An empty name never matches.
    if (Maiusculas(Aparar(vUsuarioAtivo)) == Maiusculas(Aparar(Usuario)) && !vUsuarioAtivo.empty() &&
        pk == vPkSenhaAtivo_) {
        // A lookup that found nothing is remembered too: the empty CPF is answered with null and
        // no second query is made.
        if (!Aparar(vUsuarioCPF).empty()) return vUsuarioCPF;
        return std::monostate{};
    }
    vUsuarioAtivo = Aparar(Usuario);
    vPkSenhaAtivo_ = pk;
    vUsuarioCPF.clear();
    int64_t chave = 0;
    // The whole text must be a number. "12" gives 12; "12a" stops at the letter, so `fim` is not
    // the end and the answer is null; an empty key or one too large for 64 bits also ends in null.
    const auto [fim, erro] = std::from_chars(pk.data(), pk.data() + pk.size(), chave);
    if (pk.empty() || erro != std::errc() || fim != pk.data() + pk.size()) return std::monostate{};
    // The log connection is opened here, so that the first row of the process carries the CPF too.
    BDLog.Open();
    db::Transaction tr(BDLog, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    sqlAux.Close();
    // If several rows satisfy the key and the filter, the highest CPF in text order is taken.
    sqlAux.SetSQL("SELECT FIRST 1 CPF FROM SENHA WHERE (PK_SENHA = :PK_SENHA) " + FiltraDB("", "AND") + " ORDER BY CPF DESC");
    sqlAux.ParamByName("PK_SENHA").SetInteger(chave);
    AbreLeitura(sqlAux, tr);
    ++consultasCpf_;
    db::Value resultado = std::monostate{};
    if (!sqlAux.IsEmpty()) {
        const std::string cpf = sqlAux.FieldByName("CPF").AsString();
        // A stored mask without digits counts as no CPF: the result stays null and the remembered
        // value stays empty.
        if (!SemPontuacao(cpf).empty()) {
            vUsuarioCPF = Aparar(cpf);
            resultado = vUsuarioCPF;
        }
    }
    sqlAux.Close();
    sqlAux.SetTransaction(nullptr);
    guarda.Commit();
    return resultado;
}

void TdmLog::AbrePesquisa() {
    cdsPesq.Close();
    // The standard statement is installed only when none is set, so a search text assigned by the
    // caller is kept. The filter is fixed at that moment and is not renewed on later calls.
    if (Aparar(cdsPesq.SQL()).empty()) cdsPesq.SetSQL(kPesquisaLog + FiltraDB("", "AND"));
    BDLog.Open();
    db::Transaction tr(BDLog, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    AbreLeitura(cdsPesq, tr);
    // The result set stays open for the caller after the commit, so it must not keep pointing to a
    // transaction that ends with this method.
    cdsPesq.SetTransaction(nullptr);
    guarda.Commit();
}

// Leaves `qr` open on the key fields of `tabela`, read from the main connection or, without one,
// from BDLog. The name has to be in capitals, as the catalogue holds unquoted names;
// LinhasRegistro sees to that. The caller closes and detaches the query.
void TdmLog::AbreChaves(db::Query& qr, const std::string& tabela) {
    db::Connection* c = Principal();
    if (!c) {
        BDLog.Open();
        c = &BDLog;
    }
    // Closed before the connection is changed, so that no result set of the previous connection is
    // left behind.
    qr.Close();
    qr.SetConnection(c);
    qr.ParamByName("TABELA").SetString(tabela);
    // A read of its own: whatever the caller has open on the main connection is left alone.
    db::Transaction tr(*c, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    AbreLeitura(qr, tr);
    qr.SetTransaction(nullptr);
    guarda.Commit();
}

// Builds one key line. An ID changed from 5 to 7 gives "Old PK: ID=5 -> New PK: ID=7"; a change
// that leaves the ID alone gives just "Old PK: ID=5"; an inclusion has no old part and gives " ->
// New PK: ID=7". Key fields that the record lacks are written as -1.
std::string TdmLog::LinhaChave(db::Query& qr, const char* rotuloAntigo, const char* rotuloNovo, int kind,
                               const TRegistroDelta& registro) {
    std::vector<std::string> chaves;
    // Collected first because the names are needed twice, once for each part of the line. The
    // query's transaction has already been committed, so this walk depends on rows the query still
    // holds.
    for (qr.First(); !qr.Eof(); qr.Next()) chaves.push_back(Aparar(qr.FieldByName("CAMPO").AsString()));
    std::string s;
    if (kind == ukModify || kind == ukDelete) {
        s = rotuloAntigo;
        for (const std::string& k : chaves) {
            if (const TCampoDelta* c = registro.Campo(k))
                s += " " + k + "=" + Ret_Valor_Formatado(c->tipo, c->antigo);
            else
                s += " " + k + "=-1";
        }
    }
    // The test for an empty list protects front(). A first key field without a new value means
    // that the new part is left out.
    if ((kind == ukModify || kind == ukInsert) && !chaves.empty()) {
        const TCampoDelta* primeiro = registro.Campo(chaves.front());
        if (primeiro) {
            if (Atribuido(primeiro->novo)) {
                s += rotuloNovo;
                for (const std::string& k : chaves) {
                    const TCampoDelta* c = registro.Campo(k);
                    s += " " + k + "=" + (c ? Ret_Valor_Formatado(c->tipo, c->novo) : std::string("-1"));
                }
            }
        } else {
            // The first key field is missing from the record, so the part is still written, with
            // -1 for each key.
            s += rotuloNovo;
            for (const std::string& k : chaves) s += " " + k + "=-1";
        }
    }
    return s;
}

std::string TdmLog::DecifraPermissao(const std::optional<db::Value>& valor) const {
    // Without a value or without a key there is nothing to decipher, and the empty result makes
    // BlocoPermissoes print its captions with no letters.
    if (!valor || db::IsNull(*valor) || ctx_.chaveCifra.empty()) return {};
    // The cipher works on bytes, while the value arrives as UTF-8. Going back to Windows-1252
    // restores one byte per character: "é" takes two bytes in UTF-8 and one here. Deciphering the
    // UTF-8 form would yield different text.
    const std::string bytes = os::Utf8ParaWin1252(TextoPlano(*valor));
    shell::TEvCriptografa crip(ctx_.chaveCifra);
    crip.SetCriptoBin(shell::Texto16DeBytes(bytes));
    return shell::Utf8DeTexto16(crip.Text());
}

namespace {
std::vector<std::string> BlocoPermissoes(const std::string& rotulo, const std::string& direitosUtf8) {
    // Converted to 16-bit units so that a position counts characters; in UTF-8 an accented letter
    // would shift all positions after it.
    const std::u16string d = shell::Texto16DeUtf8(direitosUtf8);
    // A text shorter than the position gives an empty letter instead of an error. Position 0 must
    // not be passed, as the subtraction would wrap around.
    auto letra = [&](std::size_t posicao) {  // 1-based
        return posicao <= d.size() ? shell::Utf8DeTexto16(d.substr(posicao - 1, 1)) : std::string();
    };
    std::vector<std::string> linhas;
    linhas.emplace_back();
    linhas.push_back("----- Permissões de Módulos -> Início " + rotulo + " -----------------------");
    const auto& legendas = LegendasPermissoesModulos();
    // Position of the letter for each caption. The first 24 run straight; after that 25 is skipped
    // and the last two are crossed: "Utilitários" (25th caption) reads position 26,
    // "Administrador" (27th) reads 29 and "Configurações" (28th) reads 28.
    static constexpr std::size_t kPosicoes[28] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 29, 28};
    for (std::size_t i = 0; i < 28; ++i) linhas.push_back(legendas[i] + " = " + letra(kPosicoes[i]));
    linhas.push_back("----- Permissões de Módulos -> Fim " + rotulo + " -------------------");
    linhas.emplace_back();
    return linhas;
}
}  // namespace

// Adds the login that belongs to the record's Codigo, since the record itself identifies the user
// by code alone. It uses sqlAux, as getUsuarioCPF does, so that lookup must be finished before
// this one starts.
void TdmLog::LinhaLoginPermissao(const TRegistroDelta& registro, std::vector<std::string>& linhas) {
    const TCampoDelta* codigo = registro.Campo("Codigo");
    std::string texto;
    if (codigo) {
        // In a change that leaves Codigo alone the new side is absent, so the old value is used.
        // If neither side has a value, the search runs with an empty text.
        if (Atribuido(codigo->novo))
            texto = TextoPlano(*codigo->novo);
        else if (Atribuido(codigo->antigo))
            texto = TextoPlano(*codigo->antigo);
    }
    BDLog.Open();
    db::Transaction tr(BDLog, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    sqlAux.Close();
    sqlAux.SetSQL("SELECT LOGIN FROM SENHA WHERE CODIGO = :CODIGO " + FiltraDB("", "AND"));
    sqlAux.ParamByName("CODIGO").SetString(texto);
    AbreLeitura(sqlAux, tr);
    // No match adds no line; the entry is written without the login.
    if (!sqlAux.IsEmpty()) linhas.push_back("Login = " + sqlAux.FieldByName("LOGIN").AsString());
    sqlAux.Close();
    sqlAux.SetTransaction(nullptr);
    guarda.Commit();
}

// Appends the field lines for one kind of change. `tabela` must be in capitals for the comparisons
// with PERMISSAO and SENHA to hold.
void TdmLog::LinhasCampos(const std::string& tabela, int kind, const TRegistroDelta& registro,
                          std::vector<std::string>& linhas) {
    auto texto = [](const std::optional<db::Value>& v) { return v ? TextoPlano(*v) : std::string(); };
    if (kind == ukInsert) {
        for (const TCampoDelta& c : registro.campos) {
            // Fields without content are left out of an inclusion, so the entry shows what was
            // filled in and not the whole table.
            if (c.matriz || CampoSecreto(c.nome) || !Atribuido(c.novo) || TextoPlano(*c.novo).empty()) continue;
            linhas.push_back(c.nome + "=" + Ret_Valor_Formatado(c.tipo, c.novo));
        }
        if (tabela == "PERMISSAO") LinhaLoginPermissao(registro, linhas);
        if (tabela == "SENHA") {
            const TCampoDelta* p = registro.Campo("Permissao");
            auto bloco = BlocoPermissoes("New", DecifraPermissao(p ? p->novo : std::nullopt));
            linhas.insert(linhas.end(), bloco.begin(), bloco.end());
        }
    } else if (kind == ukModify) {
        for (const TCampoDelta& c : registro.campos) {
            // Tests presence and not Atribuido: an absent new value means an unchanged field and
            // is skipped, but a present null must go on to be reported as erased, e.g. "NOME ->
            // Old=Ana -> New=Apagou".
            if (c.matriz || CampoSecreto(c.nome) || !c.novo) continue;
            if (db::IsNull(*c.novo) || TextoPlano(*c.novo).empty())
                linhas.push_back(c.nome + " -> Old=" + Ret_Valor_Formatado(c.tipo, c.antigo) + " -> New=Apagou");
            else
                linhas.push_back(c.nome + " -> Old=" + Ret_Valor_Formatado(c.tipo, c.antigo) +
                                 " -> New=" + Ret_Valor_Formatado(c.tipo, c.novo));
        }
        if (tabela == "PERMISSAO") LinhaLoginPermissao(registro, linhas);
        if (tabela == "SENHA") {
            const TCampoDelta* login = registro.Campo("Login");
            // These two lines are written for each change in SENHA, whether or not the login
            // changed, so the entry tells whose record it is. An unchanged login leaves the "New"
            // line empty.
            linhas.push_back("Login -> Old = " + (login ? texto(login->antigo) : std::string()));
            linhas.push_back("Login -> New = " + (login ? texto(login->novo) : std::string()));
            const TCampoDelta* p = registro.Campo("Permissao");
            auto antigo = BlocoPermissoes("Old", DecifraPermissao(p ? p->antigo : std::nullopt));
            auto novo = BlocoPermissoes("New", DecifraPermissao(p ? p->novo : std::nullopt));
            linhas.insert(linhas.end(), antigo.begin(), antigo.end());
            linhas.insert(linhas.end(), novo.begin(), novo.end());
        }
    } else if (kind == ukDelete) {
        // The old side holds the lost values; here an exclusion keeps them in the log under the
        // same skipping rules as an inclusion.
        for (const TCampoDelta& c : registro.campos) {
            if (c.matriz || CampoSecreto(c.nome) || !Atribuido(c.antigo) || TextoPlano(*c.antigo).empty()) continue;
            linhas.push_back(c.nome + "=" + Ret_Valor_Formatado(c.tipo, c.antigo));
        }
    }
}

// Puts the entry together in a fixed order: key line, unique-key line if the table has one, title
// between blank lines, then the fields. The two key queries are used one after the other and
// released before the fields are handled.
std::vector<std::string> TdmLog::LinhasRegistro(const std::string& tabelaDada, int kind, const TRegistroDelta& registro) {
    const std::string tabela = Maiusculas(tabelaDada);
    std::vector<std::string> linhas;
    if (kind == ukModify || kind == ukInsert || kind == ukDelete) {
        AbreChaves(qrPK, tabela);
        // No rows means that the catalogue has no primary key under this name. The entry is not
        // abandoned: this text takes the place of the key line and the fields still follow.
        if (!qrPK.IsEmpty())
            linhas.push_back(LinhaChave(qrPK, "Old PK:", " -> New PK:", kind, registro));
        else
            linhas.push_back("Tabela não existe... Erro no processo de LOG");
        qrPK.Close();
        // Detached so that the query does not hold on to a connection which may be closed or
        // replaced before the next entry.
        qrPK.SetConnection(nullptr);
        AbreChaves(qrUnqIXU, tabela);
        if (!qrUnqIXU.IsEmpty()) linhas.push_back(LinhaChave(qrUnqIXU, "Old UNQ_IXU:", " -> New UNQ_IXU:", kind, registro));
        qrUnqIXU.Close();
        qrUnqIXU.SetConnection(nullptr);
    }
    const char* titulo = nullptr;
    if (kind == ukInsert) titulo = "---[ Registro Incluído ]---";
    if (kind == ukModify) titulo = "---[ Campo(s) Alterado(s) ]---";
    if (kind == ukDelete) titulo = "---[ Registro Excluído ]---";
    // A kind other than the three known ones produces no lines; LogRegistroDataSet then writes a
    // row with the action EXECUTOU and an empty LOG.
    if (!titulo) return {};
    linhas.emplace_back();
    linhas.emplace_back(titulo);
    linhas.emplace_back();
    LinhasCampos(tabela, kind, registro, linhas);
    return linhas;
}

void TdmLog::LogRegistroDataSet(const std::string& Usuario, const std::string& CPF, const std::string& Tabela, int kind,
                                const TRegistroDelta& DataSet) {
    const std::string tabela = Maiusculas(Tabela);
    // Must come first: when triggers record the change, inserting here as well would log it twice.
    // The call has by then set the user on the main connection.
    if (logPorTriggers()) return;
    // Has to run before the parameters are filled, because it replaces the statement and clears
    // them.
    logEstruturaDB();
    sqlLog.ParamByName("USUARIO").SetString(Aparar(Primeiros(Aparar(Usuario), 255)));
    sqlLog.ParamByName("CPF").SetValue(CpfDaLinha(getUsuarioCPF(Usuario, CPF)));
    sqlLog.ParamByName("TABELA").SetString(tabela);
    const char* acao = kind == ukInsert ? "INCLUIU" : kind == ukModify ? "ALTEROU" : kind == ukDelete ? "EXCLUIU" : "EXECUTOU";
    sqlLog.ParamByName("ACAO").SetString(acao);
    std::string log;
    // Each line ends with a line break, the last one included. The reads behind these lines open
    // and commit their own transactions, so they are over before the insert begins.
    for (const std::string& l : LinhasRegistro(tabela, kind, DataSet)) log += l + "\r\n";
    sqlLog.ParamByName("LOG").SetString(log);
    ExecutaInsercao();
}

void TdmLog::GravaLogCPF(const std::string& Usuario, const std::string& CPF, const std::string& Texto, TAcao Acao) {
    if (logPorTriggers()) {
        // logPorTriggers has just stored this connection and set its user from ctx_.usuario; the
        // Usuario and CPF arguments are not used on this route.
        auto log = CriaLogDB(dmConexaoLogPorTriggers, Ambiente());
        // Not every TAcao has a counterpart for the database procedure; one without it is sent
        // through the overload that takes no action.
        if (auto acao = AcaoLogDBDe(Acao))
            log->addTextoLog(Texto, *acao, -1);
        else
            log->addTextoLog(Texto, -1);
        return;
    }
    logEstruturaDB();
    sqlLog.ParamByName("USUARIO").SetString(Aparar(Primeiros(Aparar(Usuario), 255)));
    sqlLog.ParamByName("CPF").SetValue(CpfDaLinha(getUsuarioCPF(Usuario, CPF)));
    const std::string acao = TextoAcao(Acao);
    // An action without text is stored as null, which keeps it apart from an empty string.
    if (acao.empty())
        sqlLog.ParamByName("ACAO").SetNull();
    else
        sqlLog.ParamByName("ACAO").SetString(acao);
    // A free text belongs to no table, so the column is explicitly null.
    sqlLog.ParamByName("TABELA").SetNull();
    sqlLog.ParamByName("LOG").SetString(Texto);
    ExecutaInsercao();
}

// ---------------------------------------------------------------------------------------------

TdmLog* dmLog() { return gDmLog; }
// Takes no ownership: the caller keeps the object alive while it is registered, and passing null
// switches the logging functions below off.
void DefinirDmLog(TdmLog* log) { gDmLog = log; }

// The empty CPF makes getUsuarioCPF use the remembered value or look one up.
void LogDataSet(const std::string& Usuario, const std::string& Tabela, const TRegistroDelta& DataSet, int kind) {
    LogRegistroDataSet(Usuario, "", Tabela, kind, DataSet);
}

void LogRegistroDataSet(const std::string& Usuario, const std::string& CPF, const std::string& Tabela, int kind,
                        const TRegistroDelta& DataSet) {
    // Without a registered object the call does nothing and reports nothing. With one, a failure
    // to write the entry reaches the caller as an exception.
    if (TdmLog* d = dmLog()) d->LogRegistroDataSet(Usuario, CPF, Tabela, kind, DataSet);
}

void GravaLog(const std::string& Usuario, const std::string& Texto, TAcao Acao) { GravaLogCPF(Usuario, "", Texto, Acao); }

void GravaLogCPF(const std::string& Usuario, const std::string& CPF, const std::string& Texto, TAcao Acao) {
    if (TdmLog* d = dmLog()) d->GravaLogCPF(Usuario, CPF, Texto, Acao);
}

}  // namespace qvor::datamodules
