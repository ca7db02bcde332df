#include "shell/DiarioPublicacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/SalvaArquivoXML.h"

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include <algorithm>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvor::shell {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCabecalho = "QVOR PUBLICACAO 3";  // each new file's number, size and digest
constexpr std::string_view kCabecalhoNumero = "QVOR PUBLICACAO 2";  // each new file's number only
constexpr std::string_view kCabecalhoPrimeiro = "QVOR PUBLICACAO 1";
constexpr std::string_view kPrefixoDiario = ".qvor-publicacao-";
constexpr std::string_view kSufixoDiario = ".diario";
constexpr std::string_view kSufixoNovo = ".novo";
constexpr std::string_view kPrefixoExecucao = ".qvor-execucao-";
constexpr std::string_view kSufixoExecucao = ".tmp";  // no output for the collector

bool NomeSimples(std::string_view n) {
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == '\0' || c == '\n' || c == '\r') return false;
    return true;
}

bool IdValido(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool Comeca(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }
bool Termina(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// An open-file-description lock: it conflicts with every other open of the file, in this process too, and
// goes with the process.
bool Trava(int fd, bool escrita) {
    struct flock l {};
    l.l_type = static_cast<short>(escrita ? F_WRLCK : F_RDLCK);
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

[[noreturn]] void Falha(const fs::path& arquivo, const std::string& motivo, int erro = 0) {
    if (TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta()) aberta->AnotaFalhaDeArquivo(arquivo, motivo, erro);
    throw ErroArquivo("Não foi possível gravar o arquivo " + arquivo.string() + ": " + motivo);
}

fs::path Com(const fs::path& arquivo, std::string_view sufixo) { return fs::path(arquivo.string() + std::string(sufixo)); }

std::mutex gMutexGancho;
std::function<void(MomentoPublicacao, int)> gGancho;
std::atomic<bool> gHaGancho{false};

}  // namespace

void DefineGanchoPublicacao(std::function<void(MomentoPublicacao, int)> gancho) {
    std::lock_guard<std::mutex> l(gMutexGancho);
    gGancho = std::move(gancho);
    gHaGancho = static_cast<bool>(gGancho);
}

void GanchoPublicacao(MomentoPublicacao momento, int k) {
    if (!gHaGancho) return;
    std::function<void(MomentoPublicacao, int)> g;
    {
        std::lock_guard<std::mutex> l(gMutexGancho);
        g = gGancho;
    }
    if (g) g(momento, k);
}

std::string EscreveDiarioPublicacao(const DiarioPublicacao& d) {
    std::string t(kCabecalho);
    t += "\nid " + d.id + "\nbanco " + d.banco + "\nmarcas " + (d.marcas ? "1" : "0") + "\n";
    for (const EntradaDiario& e : d.entradas)
        t += std::string(e.remove ? "- " : "+ ") + (e.anterior ? "1 " : "0 ") + std::to_string(e.numero) + " " +
             std::to_string(e.tamanho) + " " + (e.resumo.empty() ? std::string("-") : e.resumo) + " " + e.nome + "\n";
    t += "fim\n";
    return t;
}

std::optional<DiarioPublicacao> LeDiarioPublicacao(std::string_view texto) {
    std::vector<std::string_view> linhas;
    while (!texto.empty()) {
        const std::size_t fim = texto.find('\n');
        if (fim == std::string_view::npos) return std::nullopt;  // every line, the last one too, ends
        linhas.push_back(texto.substr(0, fim));
        texto.remove_prefix(fim + 1);
    }
    if (linhas.size() < 5 ||
        (linhas.front() != kCabecalho && linhas.front() != kCabecalhoNumero && linhas.front() != kCabecalhoPrimeiro) ||
        linhas.back() != "fim")
        return std::nullopt;
    const bool comNumero = linhas.front() != kCabecalhoPrimeiro;
    const bool comBytes = linhas.front() == kCabecalho;
    DiarioPublicacao d;
    if (!Comeca(linhas[1], "id ") || !Comeca(linhas[2], "banco ") || !Comeca(linhas[3], "marcas ")) return std::nullopt;
    d.id = std::string(linhas[1].substr(3));
    d.banco = std::string(linhas[2].substr(6));
    const std::string_view marcas = linhas[3].substr(7);
    if (!IdValido(d.id) || (marcas != "0" && marcas != "1")) return std::nullopt;
    d.marcas = marcas == "1";
    for (std::size_t i = 4; i + 1 < linhas.size(); ++i) {
        const std::string_view l = linhas[i];
        if (l.size() < 5 || (l[0] != '+' && l[0] != '-') || l[1] != ' ' || (l[2] != '0' && l[2] != '1') || l[3] != ' ')
            return std::nullopt;
        EntradaDiario e;
        e.remove = l[0] == '-';
        e.anterior = l[2] == '1';
        std::string_view resto = l.substr(4);
        // the next word of the line (not empty, followed by a blank)
        auto palavra = [&resto]() -> std::optional<std::string_view> {
            const std::size_t fim = resto.find(' ');
            if (fim == 0 || fim == std::string_view::npos) return std::nullopt;
            const std::string_view p = resto.substr(0, fim);
            resto.remove_prefix(fim + 1);
            return p;
        };
        auto numero = [&palavra](unsigned long long& n) {
            const auto p = palavra();
            if (!p) return false;
            const auto [fim, erro] = std::from_chars(p->data(), p->data() + p->size(), n);
            return erro == std::errc() && fim == p->data() + p->size();
        };
        if (comNumero && !numero(e.numero)) return std::nullopt;
        if (comBytes) {
            if (!numero(e.tamanho)) return std::nullopt;
            const auto resumo = palavra();
            if (!resumo) return std::nullopt;
            if (*resumo != "-") {
                if (resumo->size() != 64) return std::nullopt;
                for (char c : *resumo)
                    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
                e.resumo = std::string(*resumo);
            } else if (e.tamanho != 0) {
                return std::nullopt;  // a size without its digest
            }
        }
        e.nome = std::string(resto);
        if (!NomeSimples(e.nome)) return std::nullopt;
        d.entradas.push_back(std::move(e));
    }
    return d;
}

void SincronizaPasta(const fs::path& pasta) noexcept {
    const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<BytesDoArquivo> LeBytesDoArquivo(const fs::path& arquivo) {
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto falha = [fd](int erro) -> std::optional<BytesDoArquivo> {
        ::close(fd);
        errno = erro;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return falha(errno);
    if (!S_ISREG(st.st_mode)) return falha(EINVAL);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return falha(ENOMEM);
    BytesDoArquivo r;
    std::vector<unsigned char> buffer(1u << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return falha(errno);
        }
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(n)) != 1) return falha(EIO);
        r.tamanho += static_cast<unsigned long long>(n);
    }
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_DigestFinal_ex(ctx.get(), resumo, &tamanho) != 1) return falha(EIO);
    ::close(fd);
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < tamanho; ++i) {
        r.resumo += kHex[resumo[i] >> 4];
        r.resumo += kHex[resumo[i] & 15];
    }
    return r;
}

std::string MarcaDaPasta(const fs::path& pasta) {
    std::error_code ec;
    fs::path canonica = fs::weakly_canonical(pasta.empty() ? fs::path(".") : pasta, ec);
    if (ec) canonica = fs::absolute(pasta.empty() ? fs::path(".") : pasta, ec);
    std::string nome = canonica.string();
    while (nome.size() > 1 && nome.back() == '/') nome.pop_back();
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : nome) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char texto[20];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
    return texto;
}

std::string NovoIdPublicacao(const fs::path& pasta) {
    static std::mutex m;
    static std::mt19937_64 gerador{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string id;
    {
        std::lock_guard<std::mutex> l(m);
        char texto[40];
        // (the process number mixed in: a forked process that goes on with the same generator draws other ids)
        std::snprintf(texto, sizeof texto, "%016llx%016llx",
                      static_cast<unsigned long long>(gerador() ^ static_cast<std::uint64_t>(::getpid())),
                      static_cast<unsigned long long>(gerador()));
        id = texto;
    }
    if (!pasta.empty()) id += MarcaDaPasta(pasta);
    return id;
}

std::string IdentidadeBanco(db::Connection& conexao, db::Transaction* tr) noexcept {
    try {
        std::optional<db::Transaction> propria;
        std::optional<db::TransactionGuard> guarda;
        if (!tr) {
            propria.emplace(conexao);
            guarda.emplace(*propria);
            tr = &*propria;
        }
        db::Query q(conexao);
        q.SetTransaction(tr);
        q.SetSQL("SELECT MON$DATABASE_NAME, CAST(MON$CREATION_DATE AS VARCHAR(24)) FROM MON$DATABASE");
        q.Open();
        std::string r;
        if (!q.Eof() && !q.FieldAt(0).IsNull()) {
            std::string nome = q.FieldAt(0).AsString();
            while (!nome.empty() && nome.back() == ' ') nome.pop_back();
            r = "arquivo=" + nome + "|criado=" + (q.FieldAt(1).IsNull() ? std::string() : q.FieldAt(1).AsString());
        }
        q.Close();
        if (guarda) guarda->Commit();
        for (char c : r)
            if (c == '\n' || c == '\r') return {};
        return r;
    } catch (...) {
        return {};
    }
}

std::string MotivoDoErro(int erro) {
    switch (erro) {
        case ENOSPC:
        case EDQUOT: return "o disco está cheio";
        case EROFS: return "a pasta está num disco somente de leitura";
        case EACCES:
        case EPERM: return "sem permissão de gravação na pasta";
        case ENOENT: return "a pasta não existe";
        case EIO: return "erro de leitura ou gravação no disco";
        default: return std::strerror(erro);
    }
}

std::string ProvaGravacaoNaPasta(const fs::path& pastaDada) {
    const fs::path pasta = pastaDada.empty() ? fs::path(".") : pastaDada;
    const fs::path prova = pasta / (".qvor-prova-gravacao-" + NovoIdPublicacao() + ".tmp");
    const int fd = ::open(prova.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return MotivoDoErro(errno);
    int erro = 0;
    const char byte = '\n';
    for (;;) {
        const ssize_t n = ::write(fd, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) erro = n < 0 ? errno : ENOSPC;
        break;
    }
    if (::close(fd) != 0 && erro == 0) erro = errno;
    if (::unlink(prova.c_str()) != 0 && erro == 0) erro = errno;
    return erro == 0 ? std::string() : MotivoDoErro(erro);
}

// ---- the journal held by a run -------------------------------------------------------------------------

TDiarioAberto::~TDiarioAberto() {
    if (fd_ >= 0) ::close(fd_);  // a journal not ended stays for the next run to finish
}

TDiarioAberto::TDiarioAberto(TDiarioAberto&& o) noexcept
    : pasta_(std::move(o.pasta_)), arquivo_(std::move(o.arquivo_)), fd_(o.fd_) {
    o.fd_ = -1;
}

TDiarioAberto& TDiarioAberto::operator=(TDiarioAberto&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        pasta_ = std::move(o.pasta_);
        arquivo_ = std::move(o.arquivo_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

TDiarioAberto TDiarioAberto::Grava(const fs::path& pasta, const DiarioPublicacao& d) {
    TDiarioAberto r;
    r.pasta_ = pasta;
    const fs::path base = (pasta.empty() ? fs::path(".") : pasta);
    r.arquivo_ = base / (std::string(kPrefixoDiario) + d.id + std::string(kSufixoDiario));
    const fs::path novo = Com(r.arquivo_, kSufixoNovo);
    // written under another name and held before it takes its own: a journal is never seen unheld and half
    r.fd_ = ::open(novo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (r.fd_ < 0) Falha(r.arquivo_, std::strerror(errno), errno);
    auto falha = [&](int erro) {
        std::error_code ec;
        fs::remove(novo, ec);
        Falha(r.arquivo_, std::strerror(erro), erro);
    };
    if (!Trava(r.fd_, true)) falha(errno);
    const std::string texto = EscreveDiarioPublicacao(d);
    std::size_t escrito = 0;
    while (escrito < texto.size()) {
        const ssize_t n = ::write(r.fd_, texto.data() + escrito, texto.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            falha(errno);
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::fsync(r.fd_) != 0) falha(errno);
    if (::rename(novo.c_str(), r.arquivo_.c_str()) != 0) falha(errno);
    SincronizaPasta(base);
    return r;
}

void TDiarioAberto::Encerra() noexcept {
    if (fd_ < 0) return;
    std::error_code ec;
    fs::remove(arquivo_, ec);
    SincronizaPasta(pasta_.empty() ? fs::path(".") : pasta_);
    ::close(fd_);
    fd_ = -1;
}

// ---- the run's lock file -------------------------------------------------------------------------------

TExecucaoNaPasta::TExecucaoNaPasta(const fs::path& pasta) : pasta_(pasta) {
    // made under another name and held before it takes its own, so that another run's sweep never finds it
    // under its name unheld; one that sweep took away before it was held is made again
    for (int tentativa = 0; tentativa < 3 && fd_ < 0; ++tentativa) {
        arquivo_ = (pasta.empty() ? fs::path(".") : pasta) /
                   (std::string(kPrefixoExecucao) + NovoIdPublicacao() + std::string(kSufixoExecucao));
        const fs::path novo = Com(arquivo_, kSufixoNovo);
        const int fd = ::open(novo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) break;  // a folder that takes no lock file: the run goes on without it
        if (Trava(fd, true) && ::rename(novo.c_str(), arquivo_.c_str()) == 0) {
            fd_ = fd;
            break;
        }
        ::close(fd);
        std::error_code ec;
        fs::remove(novo, ec);
    }
}

TExecucaoNaPasta::~TExecucaoNaPasta() {
    if (fd_ < 0) return;
    std::error_code ec;
    fs::remove(arquivo_, ec);
    ::close(fd_);
}

// ---- the id row ----------------------------------------------------------------------------------------

namespace {

// One statement on the id row in a transaction of its own, committed once `usa(q)` has run it.
template <class Usa>
void NoIdProprio(db::Connection& conexao, const char* sql, const std::string& id, Usa usa) {
    db::Transaction tr(conexao);
    db::TransactionGuard guarda(tr);
    db::Query q(conexao);
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    q.ParamByName("ID").SetString(id);
    usa(q);
    guarda.Commit();
}

}  // namespace

void RegistraPublicacao(db::Transaction& tr, const std::string& id) {
    db::Query q(tr.GetConnection());
    q.SetTransaction(&tr);
    q.SetSQL("INSERT INTO PUBLICACAO_ARQUIVOS (ID) VALUES (:ID)");
    q.ParamByName("ID").SetString(id);
    q.ExecSQL();
}

void EsqueceRegistroPublicacao(db::Connection& conexao, const std::string& id) noexcept {
    try {
        NoIdProprio(conexao, "DELETE FROM PUBLICACAO_ARQUIVOS WHERE ID = :ID", id, [](db::Query& q) { q.ExecSQL(); });
    } catch (...) {
        // a row left behind names a publication that is over: nothing reads it but a journal of that id
    }
}

namespace {

// Whether the id is committed: true, false, or nullopt when it cannot be known.
std::optional<bool> Registrada(db::Connection& conexao, const std::string& id) {
    try {
        bool achou = false;
        NoIdProprio(conexao, "SELECT 1 FROM PUBLICACAO_ARQUIVOS WHERE ID = :ID", id, [&achou](db::Query& q) {
            q.Open();
            achou = !q.Eof();
            q.Close();
        });
        return achou;
    } catch (...) {
        return std::nullopt;
    }
}

void Renomeia(const fs::path& de, const fs::path& para) {
    std::error_code ec;
    fs::rename(de, para, ec);
}
bool Existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}
void Remove(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}
// The moment a file's bytes last changed (its modification time).
struct Momento {
    long long segundos = 0;
    long nanos = 0;
    bool operator<=(const Momento& o) const { return segundos < o.segundos || (segundos == o.segundos && nanos <= o.nanos); }
};
Momento MomentoDe(const struct stat& st) { return {static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec}; }

// Whether the file under the name is the publication's own new file. By its bytes for a journal that recorded
// them (its size and digest), whatever its file number: a copied or restored folder's file is still its own,
// and a file another run wrote under the name (even into the same file, truncated) is not. For a journal of an
// earlier layout, by the file number it recorded (by the name alone when none), and never a file whose bytes
// changed after `diario` (the journal's own moment): a later run that wrote into the same file is not its.
bool DaPublicacao(const fs::path& p, const EntradaDiario& e, const Momento& diario) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return false;
    if (!e.resumo.empty()) {
        if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) != e.tamanho) return false;
        const auto bytes = LeBytesDoArquivo(p);
        return bytes && bytes->tamanho == e.tamanho && bytes->resumo == e.resumo;
    }
    if (!(MomentoDe(st) <= diario)) return false;
    return e.numero == 0 || static_cast<unsigned long long>(st.st_ino) == e.numero;
}
// A file stands under the name that the publication did not put there: a later publication's.
bool DeOutraPublicacao(const fs::path& p, const EntradaDiario& e, const Momento& diario) {
    return Existe(p) && !DaPublicacao(p, e, diario);
}

// The publication carried to its end: every new file in place, the earlier copies gone.
void Completa(const fs::path& pasta, const DiarioPublicacao& d, const Momento& diario) {
    for (const EntradaDiario& e : d.entradas) {
        const fs::path arquivo = pasta / e.nome;
        const fs::path anterior = Com(arquivo, ".anterior");
        if (e.remove) {
            if (e.anterior && !Existe(anterior)) Remove(arquivo);  // not yet moved aside
            Remove(anterior);
            continue;
        }
        const fs::path temporario = Com(arquivo, ".tmp");
        // (a temporary file of the name that is not the publication's belongs to a later run)
        if (DaPublicacao(temporario, e, diario)) Renomeia(temporario, arquivo);
        // the earlier copy is this publication's only while its new file stands there (a later publication
        // over the name moved that one aside under the same name)
        if (!DeOutraPublicacao(arquivo, e, diario)) Remove(anterior);
    }
}

// The publication taken back: the earlier files in their places, the new ones gone.
void Desfaz(const fs::path& pasta, const DiarioPublicacao& d, const Momento& diario) {
    for (auto it = d.entradas.rbegin(); it != d.entradas.rend(); ++it) {
        const fs::path arquivo = pasta / it->nome;
        const fs::path anterior = Com(arquivo, ".anterior");
        // a file a later publication put under the name stays, and so does what that one moved aside
        const bool outra = !it->remove && DeOutraPublicacao(arquivo, *it, diario);
        if (it->anterior) {
            // moved aside by the run (none stood there when the journal was written): back over the new one
            if (!outra && Existe(anterior)) Renomeia(anterior, arquivo);
        } else if (!it->remove && !outra) {
            Remove(arquivo);
        }
        const fs::path temporario = Com(arquivo, ".tmp");
        if (!it->remove && DaPublicacao(temporario, *it, diario)) Remove(temporario);
    }
}

// The same database: the same text, or the same local file however its path is spelt.
bool MesmoBanco(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    std::error_code ec1, ec2;
    const bool ambos = fs::exists(a, ec1) && fs::exists(b, ec2);
    return ambos && fs::equivalent(a, b, ec1) && !ec1;
}

std::string LeTexto(int fd) {
    std::string texto;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        texto.append(buffer, static_cast<std::size_t>(n));
        if (texto.size() > (16u << 20)) break;
    }
    return texto;
}

enum class Estado { Livre, Viva, Sumiu, Erro };

Estado Abre(const fs::path& arquivo, int& fd, bool escrita = true);

// The lock files of runs that stopped (no one holds them) go.
void RemoveTravasLivres(const fs::path& pasta) {
    std::error_code ec;
    std::vector<fs::path> travas;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (Comeca(nome, kPrefixoExecucao) &&
            (Termina(nome, kSufixoExecucao) || Termina(nome, std::string(kSufixoExecucao) + std::string(kSufixoNovo))))
            travas.push_back(it->path());
    }
    for (const fs::path& p : travas) {
        int fd = -1;
        if (Abre(p, fd) == Estado::Livre) {
            Remove(p);
            ::close(fd);
        }
    }
}

// The id rows of publications whose files all went to `pasta` (their ids end with its mark) and whose journal
// is no longer there: the run stopped between removing its journal and its row. (A live run's row is not yet
// committed while its journal is being written, and the journal stands until after its commit.)
void EsqueceRegistrosSemDiario(const fs::path& pasta, db::Connection& conexao) noexcept {
    try {
        const std::string marca = MarcaDaPasta(pasta);
        std::vector<std::string> ids;
        {
            db::Transaction tr(conexao);
            db::TransactionGuard guarda(tr);
            db::Query q(conexao);
            q.SetTransaction(&tr);
            q.SetSQL("SELECT ID FROM PUBLICACAO_ARQUIVOS");
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                std::string id = q.FieldAt(0).AsString();
                while (!id.empty() && id.back() == ' ') id.pop_back();
                if (id.size() == 32 + marca.size() && Termina(id, marca)) ids.push_back(id);
            }
            q.Close();
            guarda.Commit();
        }
        for (const std::string& id : ids) {
            const fs::path diario = pasta / (std::string(kPrefixoDiario) + id + std::string(kSufixoDiario));
            if (Existe(diario) || Existe(Com(diario, kSufixoNovo))) continue;
            EsqueceRegistroPublicacao(conexao, id);
        }
    } catch (...) {
        // the rows wait for the next recovery
    }
}

// A file of the folder opened and locked (for writing: to work on it; for reading: to look whether a run
// holds it): Livre with the fd set when no live run holds it.
Estado Abre(const fs::path& arquivo, int& fd, bool escrita) {
    fd = ::open(arquivo.c_str(), (escrita ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Estado::Sumiu : Estado::Erro;
    if (!Trava(fd, escrita)) {
        const bool viva = errno == EAGAIN || errno == EACCES;
        ::close(fd);
        fd = -1;
        return viva ? Estado::Viva : Estado::Erro;
    }
    return Estado::Livre;
}

}  // namespace

bool RecuperaPublicacoes(const fs::path& pastaDada, db::Connection* conexao) noexcept {
    const fs::path pasta = pastaDada.empty() ? fs::path(".") : pastaDada;
    bool limpa = true;
    try {
        std::error_code ec;
        std::vector<fs::path> diarios, novos;
        for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            if (!Comeca(nome, kPrefixoDiario)) continue;
            if (Termina(nome, kSufixoDiario))
                diarios.push_back(it->path());
            else if (Termina(nome, std::string(kSufixoDiario) + std::string(kSufixoNovo)))
                novos.push_back(it->path());
        }
        for (const fs::path& p : novos) {
            // a journal its run never finished writing: the run had renamed nothing
            int fd = -1;
            if (Abre(p, fd) == Estado::Livre) {
                Remove(p);
                ::close(fd);
            }
        }
        // oldest first: a later publication over the same names is finished after an earlier one
        std::vector<std::pair<fs::file_time_type, fs::path>> porIdade;
        for (const fs::path& p : diarios) porIdade.emplace_back(fs::last_write_time(p, ec), p);
        std::sort(porIdade.begin(), porIdade.end());
        std::optional<std::string> identidadeLida;
        auto identidade = [&]() -> const std::optional<std::string>& {
            if (!identidadeLida && conexao) identidadeLida = IdentidadeBanco(*conexao);
            return identidadeLida;
        };
        for (const auto& [idade, p] : porIdade) {
            int fd = -1;
            const Estado estado = Abre(p, fd);
            if (estado == Estado::Sumiu) continue;  // its run ended it meanwhile
            if (estado != Estado::Livre) {
                limpa = false;
                continue;
            }
            const auto d = LeDiarioPublicacao(LeTexto(fd));
            struct stat st {};
            const Momento momento = ::fstat(fd, &st) == 0 ? MomentoDe(st) : Momento{};
            if (!d) {
                limpa = false;  // not a journal of ours: left for a person to look at
                ::close(fd);
                continue;
            }
            std::optional<bool> completa = true;
            if (d->marcas) {
                if (conexao && identidade().has_value() &&
                    ((!identidade()->empty() && *identidade() == d->banco) || MesmoBanco(conexao->Params().database, d->banco)))
                    completa = Registrada(*conexao, d->id);
                else
                    completa = std::nullopt;
            }
            if (!completa) {
                limpa = false;
                ::close(fd);
                continue;
            }
            if (*completa)
                Completa(pasta, *d, momento);
            else
                Desfaz(pasta, *d, momento);
            SincronizaPasta(pasta);
            Remove(p);
            SincronizaPasta(pasta);
            ::close(fd);
            if (d->marcas && *completa) EsqueceRegistroPublicacao(*conexao, d->id);
        }
        RemoveTravasLivres(pasta);
        if (conexao) EsqueceRegistrosSemDiario(pasta, *conexao);
    } catch (...) {
        return false;
    }
    return limpa;
}

bool HaExecucaoViva(const fs::path& pastaDada, const fs::path& propria) noexcept {
    const fs::path pasta = pastaDada.empty() ? fs::path(".") : pastaDada;
    bool viva = false;
    try {
        std::error_code ec;
        std::vector<fs::path> travas;
        for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            if ((Comeca(nome, kPrefixoExecucao) &&
                 (Termina(nome, kSufixoExecucao) || Termina(nome, std::string(kSufixoExecucao) + std::string(kSufixoNovo)))) ||
                (Comeca(nome, kPrefixoDiario) && Termina(nome, kSufixoDiario)))
                travas.push_back(it->path());
        }
        for (const fs::path& p : travas) {
            if (!propria.empty() && p.filename() == propria.filename()) continue;
            int fd = -1;
            const Estado e = Abre(p, fd, false);
            if (e == Estado::Viva || e == Estado::Erro) {
                viva = true;  // (one that cannot be looked at is taken for a live run's)
            } else if (e == Estado::Livre) {
                // the lock file of a run that stopped goes (a journal stays for RecuperaPublicacoes)
                if (Termina(p.filename().string(), kSufixoExecucao)) Remove(p);
                ::close(fd);
            }
        }
    } catch (...) {
        return true;
    }
    return viva;
}

}  // namespace qvor::shell
