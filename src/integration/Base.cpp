/*
 * Keeps one scope of settings as a list in memory and moves it whole between that list and the
 * table INTEGRACAO. Construction ends by loading the list; setting and reading a value touch the
 * list alone, and saving replaces the scope's rows with it. Loads and saves look first for the
 * caller's open unit of work, loads then for the shared load copy, and either attaches its own
 * copy when none is found. Free functions at the end build and split web addresses and database
 * connection strings.
 */
#include "integration/Base.h"

#include <charconv>
#include <regex>
#include <stdexcept>
#include <utility>

#include "Libraries/SimpleConnection/Connection.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {

using libraries::simpleconnection::IConnection;
using libraries::simpleconnection::TConnection;
using libraries::simpleconnection::TQuery;

namespace {

// Blanks and control characters off both ends.
std::string Apara(std::string_view s) { return os::Aparar(s); }

// StrToInt: a whole 32-bit number, else the conversion error.
int Inteiro(const std::string& s) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "80a".
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw std::invalid_argument("'" + s + "' is not a valid integer value");
    return v;
}

// Rows hold NULL where the scope is "all" while the object holds -1. COALESCE makes the two meet,
// since a plain comparison with NULL matches no row.
constexpr const char* kSelecionaEscopo =
    "SELECT I.CAMPO, I.VALOR FROM INTEGRACAO I WHERE I.SISTEMA = :SISTEMA "
    "AND COALESCE(I.FK_EMPRESA, -1) = :EMPRESA AND COALESCE(I.FK_SENHA, -1) = :USUARIO";
constexpr const char* kApagaEscopo =
    "DELETE FROM INTEGRACAO I WHERE I.SISTEMA = :SISTEMA "
    "AND COALESCE(I.FK_EMPRESA, -1) = :EMPRESA AND COALESCE(I.FK_SENHA, -1) = :USUARIO";

std::shared_ptr<IConnection> CopiaDaPrincipal(const ContextoIntegracao& c) {
    if (!c.conexaoPrincipal) throw std::runtime_error("Conexão principal não informada.");
    auto con = TConnection::New();
    con->Assign(*c.conexaoPrincipal);
    if (!con->Connected()) con->Connect();
    return con;
}

// The caller's unit of work, while it is attached and in its transaction.
std::shared_ptr<IConnection> UnidadeDeGravacao(const ContextoIntegracao& c) {
    auto u = c.conexaoGravacao.lock();
    // Being attached is not enough: Save leaves the commit to this connection's owner, so there
    // must be a transaction to join.
    return u && u->Connected() && u->InTransaction() ? u : nullptr;
}

}  // namespace

std::shared_ptr<IConnection> ConexaoCargaPartilhada(ContextoIntegracao& contexto, std::shared_ptr<IConnection> aberta) {
    auto con = aberta && aberta->Connected() ? std::move(aberta) : CopiaDaPrincipal(contexto);
    // every load reads its scope with the same text: prepared by the first, kept for the others
    con->Connection().GuardaPreparadas(1);
    // the last holder's release ends the attachment
    std::shared_ptr<IConnection> r(con.get(), [con](IConnection*) mutable {
        try {
            if (con->Connected()) con->Disconnect();
        } catch (...) {
            // an attachment already lost: nothing is left to end
        }
    });
    // The context names r, not con: r has a holder count of its own, whose deleter disconnects.
    // The reference is weak, so the context itself keeps nothing open.
    contexto.conexaoCarga = r;
    return r;
}

void PreparaCargaAdiante(IConnection& copia) { copia.Connection().PreparaAdiante(kSelecionaEscopo); }

// Keeps the connection's address, not a copy, so the connection must outlive the context and the
// loads and saves of integrations built from it.
ContextoIntegracao ContextoDaInstalacao(const db::Connection& conexaoPrincipal, const std::string& caminhoQvorIni) {
    ContextoIntegracao c;
    c.conexaoPrincipal = &conexaoPrincipal;
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) {
        c.chaveValores = ini->LerTexto("QVOR", "Chave_Valores_Integracao");
        c.vetorValores = ini->LerTexto("QVOR", "Vetor_Valores_Integracao");
    }
    return c;
}

TIntegracao::TIntegracao(ContextoIntegracao contexto, std::string AName, bool AEncrypt, int AEmpresa, int64_t AUsuario)
    : contexto_(std::move(contexto)),
      FName(std::move(AName)),
      FFormat(&os::FormatoNumero::Exibicao()),
      FEncrypt(AEncrypt),
      FEmpresa(AEmpresa),
      FUsuario(AUsuario) {
    // The cipher is needed only when values are enciphered; plain integrations work without a key.
    if (FEncrypt) FCrypt = std::make_unique<TAESCrypt>(contexto_.chaveValores, contexto_.vetorValores);
    FCanSave = false;
    // A database error here leaves through the constructor, so no half-loaded object exists.
    Load();
}

TIntegracao::~TIntegracao() = default;

// Touches the list only. Since the flag goes up, a Save(false) right after it deletes the scope's
// rows and writes none.
TIntegracao& TIntegracao::Clear() {
    FParams.clear();
    FCanSave = true;
    return *this;
}

bool TIntegracao::Test(bool ARaise) {
    if (ARaise) throw std::logic_error("Operação não disponível na integração " + FName + ".");
    return false;
}

bool TIntegracao::Integrado() { throw std::logic_error("Operação não disponível na integração " + FName + "."); }

bool TIntegracao::Load() {
    // Asked first so that rows written in the unit of work and not yet committed are read back.
    auto partilhada = UnidadeDeGravacao(contexto_);
    if (!partilhada) partilhada = contexto_.conexaoCarga.lock();
    auto con = partilhada && partilhada->Connected() ? partilhada : CopiaDaPrincipal(contexto_);
    auto q = TQuery::New();
    q->Connection(*con)
        .SQL(kSelecionaEscopo)
        .ParamAsString("SISTEMA", FName)
        .ParamAsInteger("EMPRESA", FEmpresa)
        .ParamAsLargeInt("USUARIO", FUsuario)
        .Open();
    // Gathered apart, so an error while reading leaves the old lines in place.
    Linhas novas;
    for (q->First(); !q->Eof(); q->Next()) novas.emplace_back(q->FieldAsString("CAMPO"), q->FieldAsString("VALOR"));
    FParams = std::move(novas);
    q->Close();
    // A borrowed connection stays attached for its other users.
    if (con != partilhada) con->Disconnect();
    return true;
}

bool TIntegracao::Save(bool AForce) {
    if (!FCanSave && !AForce) return false;
    // Inside a unit of work of the caller's: written there, ended by its owner.
    const auto unidade = UnidadeDeGravacao(contexto_);
    auto con = unidade ? unidade : CopiaDaPrincipal(contexto_);
    if (!unidade) con->StartTransaction();
    try {
        // Deleting the scope first also removes the rows of lines that have left the list.
        TQuery::New()
            ->Connection(*con)
            .SQL(kApagaEscopo)
            .ParamAsString("SISTEMA", FName)
            .ParamAsInteger("EMPRESA", FEmpresa)
            .ParamAsLargeInt("USUARIO", FUsuario)
            .ExecSQL();
        auto q = TQuery::New();
        q->Connection(*con).SQL("SELECT * FROM INTEGRACAO WHERE PK_INTEGRACAO = -1").Open();
        for (const auto& [nome, valor] : FParams) {
            // When the list holds the same name twice, the second edits the row of the first, so
            // the later value stands.
            if (q->Locate("CAMPO", {db::Value{nome}})) {
                q->Edit();
            } else {
                q->Append()
                    .FieldAsLargeInt("PK_INTEGRACAO", -1)
                    .FieldAsInteger("DB", -1)
                    .FieldAsString("SISTEMA", FName)
                    .FieldAsString("CAMPO", nome);
            }
            if (FEmpresa >= 1) q->FieldAsInteger("FK_EMPRESA", FEmpresa);
            else q->FieldNull("FK_EMPRESA");
            if (FUsuario > 0) q->FieldAsLargeInt("FK_SENHA", FUsuario);
            else q->FieldNull("FK_SENHA");
            // SetParam never stores an empty value, so an empty one here came from a load.
            if (valor.empty()) q->FieldNull("VALOR");
            else q->FieldAsString("VALOR", valor);
            q->Post();
        }
        q->ApplyUpdates();
        if (!unidade) con->Commit();
    } catch (...) {
        // A failing rollback is swallowed so that the error that stopped the save is the one that
        // leaves. In the caller's unit of work nothing is undone here: its owner must roll back,
        // as the deletion may already have run.
        if (!unidade) try {
                con->Rollback();
            } catch (...) {
            }
        throw;
    }
    if (!unidade) con->Disconnect();
    return true;
}

void TIntegracao::DeleteParam(std::string_view AName) {
    for (auto it = FParams.begin(); it != FParams.end(); ++it)
        if (os::IguaisSemCaixa(it->first, AName)) {
            FParams.erase(it);
            return;
        }
}

void TIntegracao::Armazena(std::string_view AName, std::string_view AValue) {
    // An empty value bypasses the cipher so that it is still empty below, where that means
    // removing the line.
    const std::string guardado = FEncrypt && !AValue.empty() ? EncryptValue(AValue) : std::string(AValue);
    for (auto it = FParams.begin(); it != FParams.end(); ++it)
        if (os::IguaisSemCaixa(it->first, AName)) {
            if (guardado.empty()) FParams.erase(it);
            else it->second = guardado;
            return;
        }
    if (!guardado.empty()) FParams.emplace_back(std::string(AName), guardado);
}

TIntegracao& TIntegracao::SetParam(std::string_view AName, std::string_view AValue) {
    Armazena(AName, AValue);
    FCanSave = false;
    return *this;
}

TIntegracao& TIntegracao::SetParam(std::string_view AName, int AValue) { return SetParam(AName, std::to_string(AValue)); }

// An absent name gives the empty text, so the caller cannot tell it from a value that was cleared.
std::string TIntegracao::GetParam(std::string_view AName) const {
    for (const auto& [nome, valor] : FParams)
        if (os::IguaisSemCaixa(nome, AName)) return FEncrypt ? DecryptValue(valor) : valor;
    return {};
}

// Text that is no whole 32-bit number gives 0 instead of raising, so "12x", a missing line and a
// stored "0" look alike.
int TIntegracao::GetParamInt(std::string_view AName) const {
    const std::string s = GetParam(AName);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
    return v;
}

std::string TIntegracao::EncryptValue(std::string_view AValue) const {
    if (!FCrypt) throw std::logic_error("Integração sem cifra de valores.");
    return FCrypt->Encrypt(AValue, true);
}

std::string TIntegracao::DecryptValue(std::string_view AValue) const {
    if (!FCrypt) throw std::logic_error("Integração sem cifra de valores.");
    return FCrypt->Decrypt(AValue, true);
}

// ---- Addresses

int DefaultPort(std::string_view p) {
    static const std::pair<const char*, int> kPortas[] = {{"http", 80}, {"https", 443}, {"ftp", 21},
                                                          {"ssh", 22},   {"telnet", 23}, {"smtp", 25}};
    for (const auto& [protocolo, porta] : kPortas)
        if (os::IguaisSemCaixa(p, protocolo)) return porta;
    // Unknown protocol; MontaFullURL writes no port for 0.
    return 0;
}

std::string MontaFullURL(std::string_view protocolo, std::string_view endereco, int porta, std::string_view endpoint) {
    try {
        const std::string p = Apara(protocolo), a = Apara(endereco);
        std::string e = Apara(endpoint);
        std::string r;
        if (!p.empty()) r += p + "://";
        r += a;
        if (porta >= 1 && porta <= 65535) r += ":" + std::to_string(porta);
        // Without a port, a slash ending the address goes here and one opening the endpoint goes
        // below, so "host/" and "/api" join as "host/api".
        if (!r.empty() && r.back() == '/') r.pop_back();
        if (!e.empty() && e.front() == '/') e.erase(0, 1);
        if (!e.empty()) r += "/" + e;
        return r;
    } catch (...) {
        return {};
    }
}

void SeparaFullURL(std::string_view url, PartesURL& p) {
    p = PartesURL{};
    // Host names may hold hyphens; otherwise the pattern is the system's own.
    static const std::regex padrao(R"((?:(\w+):\/\/)?([\w.\-]+)(?::(\w+))?(\/[^\n]*$)?)",
                                   std::regex::ECMAScript | std::regex::icase | std::regex::multiline);
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(url.begin(), url.end(), m, padrao)) return;
    if (m[1].matched) {
        p.protocolo = m[1].str();
        p.porta = DefaultPort(p.protocolo);
    }
    p.endereco = m[2].str();
    if (m[3].matched) {
        const std::string t = Apara(m[3].str());
        p.porta = t.empty() ? 80 : Inteiro(t);
    }
    if (m[4].matched) p.endpoint = m[4].str();
}

// "srv", 3051 and "/data/a.fdb" give "srv/3051:/data/a.fdb". The colon needs something before it,
// so a file with neither server nor port comes out bare.
std::string MontaFullConnStr(std::string_view servidor, int porta, std::string_view arquivo) {
    try {
        std::string r = Apara(servidor);
        if (porta >= 1 && porta <= 65535) r += "/" + std::to_string(porta);
        if (!r.empty()) r += ":";
        r += Apara(arquivo);
        return r;
    } catch (...) {
        return {};
    }
}

void SeparaFullConnStr(std::string_view texto, PartesConexao& p) {
    p = PartesConexao{};
    // A server needs at least two characters, which keeps a drive letter from being taken for one:
    // "C:\a.fdb" is all file, while "srv/3051:C:\a.fdb" splits in three.
    static const std::regex padrao(R"((?:(?:([\w.]{2,}))?(?:\/)?(([\d]+))?:)?([^\n]*$)?)",
                                   std::regex::ECMAScript | std::regex::icase | std::regex::multiline);
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(texto.begin(), texto.end(), m, padrao)) return;
    if (m[1].matched) p.servidor = m[1].str();
    if (m[3].matched) {
        const std::string t = Apara(m[3].str());
        // Digits beyond 32 bits raise here, with the server already filled and the file still
        // empty. Without a port in the text it stays 0.
        p.porta = t.empty() ? 3050 : Inteiro(t);
    }
    if (m[4].matched) p.arquivo = m[4].str();
}

}  // namespace qvor::integracao
