/*
 * Answers whether the current user may perform an action of the module, lists the users whose
 * permissions can be edited and replaces a user's saved permissions. The context's callbacks
 * supply the login, user key, connection, cipher key and partition. A check first tries the
 * unrestricted logins, then loads the user's PERMISSAO rows once and answers from that cache until
 * the user changes or Invalidar runs. Errors during a check become a refusal with the text kept in
 * FUltimoErro, while listing and saving let them reach the caller. One shared instance, created on
 * demand, serves the free functions at the end.
 */
#include "shell/permissoes/uDmMuravePermissao.h"

#include <memory>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/EvCriptografa.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::shell::permissoes {
namespace {

constexpr const char* kAssunto = "Permissões do MURAVE";

// Strips spaces and control characters at both ends. The unsigned cast matters where char is
// signed: the bytes of accented UTF-8 letters would be negative and would be trimmed as well.
std::string Aparar(const std::string& s) {
    size_t i = 0, f = s.size();
    while (i < f && static_cast<unsigned char>(s[i]) <= 32) ++i;
    while (f > i && static_cast<unsigned char>(s[f - 1]) <= 32) --f;
    return s.substr(i, f - i);
}

// Calling an empty std::function throws, so an unset callback is read as empty text instead.
std::string Chama(const std::function<std::string()>& f) { return f ? f() : std::string(); }

// A whole number greater than 0, else 0.
int64_t ChavePositiva(const std::string& texto) {
    // Eighteen digits always fit in int64_t, so stoll below cannot overflow. Signs and spaces are
    // refused too: "-5" gives 0 and "007" gives 7.
    if (texto.empty() || texto.size() > 18) return 0;
    for (char c : texto)
        if (c < '0' || c > '9') return 0;
    return std::stoll(texto);
}

// Declared right after its query, so it is destroyed first and closes the query on every exit,
// exceptions included. The catch is needed because an exception leaving a destructor ends the
// program.
struct Fecha {
    db::Query& q;
    ~Fecha() {
        try { q.Close(); } catch (...) {}
    }
};

}  // namespace

TDmMuravePermissao::TDmMuravePermissao(TContextoPermissao contexto) : ctx_(std::move(contexto)) {}

// FPkCarregado may keep its old value, since it is only consulted while FCarregado is true. The -1
// means administrator status has not been worked out yet.
void TDmMuravePermissao::Invalidar() {
    FCarregado = false;
    FAdministrador = -1;
    FLinhas.clear();
}

// These logins pass before any database access, so they work even when permissions cannot be
// loaded. An empty login is not exempt.
bool TDmMuravePermissao::SemRestricao() const {
    if (ctx_.modoDesenvolvimento && ctx_.modoDesenvolvimento()) return true;
    const std::string login = Aparar(Chama(ctx_.login));
    if (MaiusculasPermissao(login) == "MASTER") return true;
    return !login.empty() && login.front() == '@';
}

std::string TDmMuravePermissao::PkUsuarioAtual() const { return Aparar(Chama(ctx_.pkSenha)); }

// N counts from 1. Outside the text the result is empty, which never equals "S", so a short or
// undecipherable text grants nothing.
std::string TDmMuravePermissao::PosicaoDireito(const std::string& Direitos, size_t N) {
    return (N >= 1 && N <= Direitos.size()) ? Direitos.substr(N - 1, 1) : std::string();
}

db::Connection& TDmMuravePermissao::Conexao() {
    db::Connection* c = ctx_.conexao ? ctx_.conexao() : nullptr;
    if (!c) throw std::runtime_error("Conexão com o banco de dados não disponível.");
    if (!c->IsOpen()) c->Open();
    return *c;
}

// Callers append this straight after a WHERE condition, so the text has to continue that
// condition; without the callback nothing is added.
std::string TDmMuravePermissao::Filtro() const { return ctx_.filtraDB ? ctx_.filtraDB("", "AND") : std::string(); }

std::string TDmMuravePermissao::Decifra(const std::string& bytes) const {
    const std::string chave = Chama(ctx_.chaveCriptografia);
    if (bytes.empty() || chave.empty()) return {};
    TEvCriptografa cifra(Texto16DeUtf8(chave));
    return Utf8DeTexto16(cifra.CriptoBinToText(Texto16DeBytes(bytes)));
}

// The key is read on each call, so a change of user reloads the rows. FCarregado is set last: if
// the read throws, the next call tries again instead of trusting a partial map.
void TDmMuravePermissao::GarantirCarregado() {
    const std::string pk = PkUsuarioAtual();
    if (FCarregado && MaiusculasPermissao(pk) == MaiusculasPermissao(FPkCarregado)) return;
    Invalidar();
    const int64_t n = ChavePositiva(pk);
    if (n <= 0) throw std::runtime_error("Usuário não identificado: o módulo foi aberto sem o código do usuário.");
    LerLinhasDoUsuario(FLinhas, n);
    FPkCarregado = pk;
    FCarregado = true;
}

// achou separates a missing user from one whose CODIGO is empty, as both return empty text. The
// code travels as raw bytes, here and in the parameters that use it.
std::string TDmMuravePermissao::CodigoDoUsuario(int64_t APk, bool* achou) {
    db::Query q(Conexao(), "qCodigoUsuario");
    Fecha f{q};
    q.SetSQL("SELECT CODIGO FROM SENHA WHERE PK_SENHA = :PK " + Filtro());
    q.ParamByName("PK").SetInt64(APk);
    q.Open();
    if (achou) *achou = !q.Eof();
    return q.Eof() ? std::string() : q.FieldByName("CODIGO").AsBytes();
}

// Rows belong to a user by key or by code. The code test is dropped when the code is empty,
// because users without a code are saved with an empty CODIGO and would otherwise match each
// other's rows.
void TDmMuravePermissao::LerLinhasDoUsuario(TLinhasPermissao& ADestino, int64_t APk) {
    ADestino.clear();
    const std::string codigo = CodigoDoUsuario(APk);
    db::Query q(Conexao(), "qPermissao");
    Fecha f{q};
    q.SetSQL(std::string("SELECT OPCAO, CAD FROM PERMISSAO WHERE MODULO = :MODULO AND (FK_SENHA = :PK") +
             (codigo.empty() ? "" : " OR CODIGO = :CODIGO") + ") " + Filtro());
    q.ParamByName("PK").SetInt64(APk);
    if (!codigo.empty()) q.ParamByName("CODIGO").SetBytes(codigo);
    q.ParamByName("MODULO").SetString(kModuloPermissao);
    q.Open();
    // Option names are normalised so that lookups ignore case and padding. Any CAD other than S,
    // null included, is stored as denied; if an option repeats, the row read last decides.
    for (q.First(); !q.Eof(); q.Next())
        ADestino[MaiusculasPermissao(Aparar(q.FieldByName("OPCAO").AsString()))] =
            MaiusculasPermissao(Aparar(q.FieldByName("CAD").AsString())) == "S";
}

// A failure to load refuses the action. FUltimoErro is cleared first so that afterwards a
// non-empty text means failure rather than a plain denial.
bool TDmMuravePermissao::Pode(const std::string& AChave) {
    FUltimoErro.clear();
    if (SemRestricao()) return true;
    try {
        GarantirCarregado();
        return PermissaoLiberada(&FLinhas, AChave);
    } catch (const std::exception& e) {
        FUltimoErro = e.what();
        return false;
    }
}

bool TDmMuravePermissao::PodeOuAvisa(const std::string& AChave, const std::string& AAcao) {
    if (Pode(AChave)) return true;
    if (!FUltimoErro.empty())
        MsgErro(kAssunto, "Não foi possível verificar a sua permissão para " + AAcao + ".").Detalhe(FUltimoErro).Exibir();
    else
        MsgAviso(kAssunto, "Você não tem permissão para " + AAcao + "." + "\r\n" +
                               "Procure o administrador do sistema para liberar este acesso.")
            .Exibir();
    return false;
}

// An administration row, when present, settles the answer even if it denies; the rights text in
// SENHA is consulted only when there is no such row.
bool TDmMuravePermissao::EhAdministrador() {
    if (SemRestricao()) return true;
    try {
        GarantirCarregado();
        // This test must follow GarantirCarregado, which resets the cached answer when the user
        // changes.
        if (FAdministrador == -1) {
            FAdministrador = 0;
            if (TemLinhaAdministracao(&FLinhas)) {
                if (LinhaAdministracao(&FLinhas, false)) FAdministrador = 1;
            } else {
                const int64_t pk = ChavePositiva(PkUsuarioAtual());
                if (pk > 0 && PosicaoCadastroUsuarios(pk)) FAdministrador = 1;
            }
        }
        return FAdministrador == 1;
    } catch (const std::exception& e) {
        FUltimoErro = e.what();
        return false;
    }
}

bool TDmMuravePermissao::PosicaoCadastroUsuarios(int64_t APk) {
    if (APk <= 0) return false;
    db::Query q(Conexao(), "qDireitos");
    Fecha f{q};
    q.SetSQL("SELECT PERMISSAO FROM SENHA WHERE PK_SENHA = :PK " + Filtro());
    q.ParamByName("PK").SetInt64(APk);
    q.Open();
    if (q.Eof()) return false;
    return PosicaoDireito(Decifra(q.FieldByName("PERMISSAO").AsBytes()), 10) == "S";
}

std::vector<TMuravePermUsuario> TDmMuravePermissao::ListarUsuarios() {
    std::vector<TMuravePermUsuario> r;
    db::Query q(Conexao(), "qUsuarios");
    Fecha f{q};
    // The IS NULL test is needed because NULL <> 'S' is not true in SQL, and users with no
    // BLOQUEADO value would vanish from the list.
    q.SetSQL("SELECT PK_SENHA, LOGIN, NOME, GRUPO, PERMISSAO FROM SENHA WHERE (BLOQUEADO IS NULL OR BLOQUEADO <> 'S') AND LOGIN NOT LIKE '@%' " +
             Filtro() + "ORDER BY NOME, LOGIN");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TMuravePermUsuario u;
        u.Pk = q.FieldByName("PK_SENHA").AsInt64();
        u.Login = Aparar(q.FieldByName("LOGIN").AsString());
        u.Nome = Aparar(q.FieldByName("NOME").AsString());
        u.Grupo = MaiusculasPermissao(Aparar(q.FieldByName("GRUPO").AsString())) == "S";
        if (MaiusculasPermissao(u.Login) == "MASTER") continue;
        // Groups are listed regardless of their rights; any other user needs S at position 19 of
        // the deciphered text.
        if (!u.Grupo && PosicaoDireito(Decifra(q.FieldByName("PERMISSAO").AsBytes()), 19) != "S") continue;
        r.push_back(u);
    }
    return r;
}

// Replaces the user's whole set for this module, deleting and inserting in one transaction so that
// a failure does not leave half a set.
void TDmMuravePermissao::SalvarLinhasDoUsuario(const TLinhasPermissao& ALinhas, int64_t APk) {
    bool achou = false;
    const std::string codigo = CodigoDoUsuario(APk, &achou);
    if (!achou) throw std::runtime_error("Usuário não encontrado.");
    db::Connection& con = Conexao();
    const bool doChamador = con.InTransaction();
    db::Transaction propria(con);
    // When the caller already has a transaction open, the work joins it, and committing or rolling
    // back is left to the caller.
    db::Transaction& tr = doChamador ? con.DefaultTransaction() : propria;
    const int particao = ctx_.particao ? ctx_.particao() : -1;
    try {
        if (!doChamador) propria.Start();
        db::Query del(con, "qApagaPermissao");
        del.SetTransaction(&tr);
        // Uses the same condition as the reading, so rows tied to the user only by CODIGO go too
        // and cannot compete with the new ones.
        del.SetSQL(std::string("DELETE FROM PERMISSAO WHERE MODULO = :MODULO AND (FK_SENHA = :PK") +
                   (codigo.empty() ? "" : " OR CODIGO = :CODIGO") + ") " + Filtro());
        del.ParamByName("MODULO").SetString(kModuloPermissao);
        del.ParamByName("PK").SetInt64(APk);
        if (!codigo.empty()) del.ParamByName("CODIGO").SetBytes(codigo);
        del.ExecSQL();
        db::Query ins(con, "qInserePermissao");
        ins.SetTransaction(&tr);
        ins.SetSQL(particao >= 0
                       ? "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, CAD, FK_SENHA, DB) VALUES (:CODIGO, :OPCAO, :MODULO, :CAD, :PK, :DB)"
                       : "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, CAD, FK_SENHA) VALUES (:CODIGO, :OPCAO, :MODULO, :CAD, :PK)");
        // The catalogue decides what is written: a key missing from ALinhas is saved as allowed,
        // and a key outside the catalogue is ignored.
        for (const auto& item : CatalogoPermissoes()) {
            const auto it = ALinhas.find(MaiusculasPermissao(item.chave));
            const bool liberado = it == ALinhas.end() || it->second;
            ins.ParamByName("CODIGO").SetBytes(codigo);  // empty text for a user without a code
            ins.ParamByName("OPCAO").SetString(item.chave);
            ins.ParamByName("MODULO").SetString(kModuloPermissao);
            ins.ParamByName("CAD").SetString(liberado ? "S" : "N");
            ins.ParamByName("PK").SetInt64(APk);
            if (particao >= 0) ins.ParamByName("DB").SetInteger(particao);
            ins.ExecSQL();
        }
        if (!doChamador) propria.Commit();
    } catch (...) {
        // IsActive covers a failure in Start itself, when there is nothing to roll back.
        if (!doChamador && propria.IsActive()) propria.Rollback();
        throw;
    }
    // The edited user may be the one in the cache, so the next check must read the rows again.
    Invalidar();
}

namespace {
std::unique_ptr<TDmMuravePermissao>& Instancia() {
    static std::unique_ptr<TDmMuravePermissao> p;
    return p;
}
}  // namespace

// An existing instance is updated in place, so references already obtained from PermissaoMurave
// stay valid; the cache is dropped because it came from the old context.
void DefineContextoPermissao(TContextoPermissao contexto) {
    auto& p = Instancia();
    if (p)
        p->Contexto() = std::move(contexto), p->Invalidar();
    else
        p = std::make_unique<TDmMuravePermissao>(std::move(contexto));
}

// Before a context is set, the instance has no callbacks: the login is empty, the user key is
// invalid and Pode refuses with an error text.
TDmMuravePermissao& PermissaoMurave() {
    auto& p = Instancia();
    if (!p) p = std::make_unique<TDmMuravePermissao>(TContextoPermissao{});
    return *p;
}

bool PodePermissao(const std::string& AChave) { return PermissaoMurave().Pode(AChave); }
bool PodeOuAvisaPermissao(const std::string& AChave, const std::string& AAcao) {
    return PermissaoMurave().PodeOuAvisa(AChave, AAcao);
}

}  // namespace qvor::shell::permissoes
