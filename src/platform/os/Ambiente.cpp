/*
 * Gives the environment, the files and the clock in two forms, one backed by the process and the
 * disk, the other by values held in memory. On disk, file lookups pass through EncontrarSemCaixa,
 * which ignores case in the last path component but not in the folders above it; in memory, Chave
 * folds the whole path. Failures come back as false, an empty text or nullopt. The program's clock
 * is a process-wide pointer that falls back to the system clock while it is null.
 */
#include "platform/os/Ambiente.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>

#include "platform/os/Caminho.h"

namespace fs = std::filesystem;

namespace qvor::os {

// A variable set to an empty text and one that is not set look the same to the caller.
std::string AmbienteProcesso::Variavel(const std::string& nome) const {
    const char* v = std::getenv(nome.c_str());
    return v ? std::string(v) : std::string();
}

std::string AmbienteMemoria::Variavel(const std::string& nome) const {
    auto it = valores_.find(nome);
    return it == valores_.end() ? std::string() : it->second;
}

// An exact spelling wins before the folder is scanned. Where two entries differ just in case, the
// one met first is taken, and the directory order is unspecified. The result may be a folder, so
// callers that need a file must check.
std::optional<std::string> EncontrarSemCaixa(const std::string& caminho) {
    std::error_code ec;
    if (fs::exists(fs::path(caminho), ec)) return caminho;
    const fs::path p(caminho);
    fs::path pasta = p.parent_path();
    const std::string nome = p.filename().string();
    if (nome.empty()) return std::nullopt;
    // A bare name is searched in the current folder, but the result is built from the original
    // empty parent, so "QVOR.INI" yields "Qvor.ini" and not "./Qvor.ini".
    if (pasta.empty()) pasta = ".";
    // A folder that cannot be opened or read sets ec and ends the scan as "no match", without an
    // exception.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (IguaisSemCaixa(it->path().filename().string(), nome)) return (p.parent_path() / it->path().filename()).string();
    }
    return std::nullopt;
}

bool SistemaArquivosReal::ExisteArquivo(const std::string& caminho) const {
    auto real = EncontrarSemCaixa(caminho);
    std::error_code ec;
    return real && fs::is_regular_file(*real, ec);
}

bool SistemaArquivosReal::ExisteDiretorio(const std::string& caminho) const {
    std::error_code ec;
    return !caminho.empty() && fs::is_directory(fs::path(caminho), ec);
}

bool SistemaArquivosReal::CriarDiretorios(const std::string& caminho) {
    std::error_code ec;
    fs::create_directories(fs::path(caminho), ec);
    // The state of the disk decides, because create_directories also returns false when the folder
    // was already there.
    return fs::is_directory(fs::path(caminho), ec);
}

bool SistemaArquivosReal::CopiarArquivo(const std::string& origem, const std::string& destino) {
    auto real = EncontrarSemCaixa(origem);
    if (!real) return false;
    std::error_code ec;
    return fs::copy_file(*real, destino, fs::copy_options::skip_existing, ec) && !ec;
}

std::optional<std::string> SistemaArquivosReal::LerArquivo(const std::string& caminho) const {
    auto real = EncontrarSemCaixa(caminho);
    if (!real) return std::nullopt;
    // Binary mode keeps line endings as stored. An empty file gives an empty text, which differs
    // from the nullopt of a file that cannot be opened.
    std::ifstream in(*real, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::optional<IdentidadeArquivo> SistemaArquivosReal::Identidade(const std::string& caminho) const {
    auto real = EncontrarSemCaixa(caminho);
    struct stat st {};
    if (!real || ::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    IdentidadeArquivo id;
    id.dispositivo = st.st_dev;
    id.no = st.st_ino;
    id.tamanho = st.st_size;
    id.modificadoNs = ns(st.st_mtim);
    id.alteradoNs = ns(st.st_ctim);
    // a file system may keep its times in steps of up to two seconds: a file changed within the last
    // three may yet change again with the same times
    timespec agora {};
    clock_gettime(CLOCK_REALTIME, &agora);
    const long long limite = ns(agora) - 3000000000LL;
    // Both times must be older than the limit: a file changed at 10:00:00 is unsettled when looked
    // at 10:00:02 and settled at 10:00:04. A time in the future also counts as unsettled.
    id.assentado = id.modificadoNs < limite && id.alteradoNs < limite;
    return id;
}

// Keys for folders, files and refusals are all made here, so "C:\Dados\" and "c:\dados" meet as
// "c:\dados". The size check keeps a lone separator, the root, from becoming empty.
std::string SistemaArquivosMemoria::Chave(const std::string& caminho) const {
    std::string k = Minusculas(caminho);
    while (k.size() > 1 && k.back() == sep_) k.pop_back();
    return k;
}

void SistemaArquivosMemoria::AdicionarDiretorio(const std::string& caminho) {
    // For "C:\a\b" this stores "c:", "c:\a" and "c:\a\b". The search starts at 1 so that a leading
    // separator does not add an empty folder name.
    std::string k = Chave(caminho);
    // every parent exists too
    for (size_t pos = k.find(sep_, 1); pos != std::string::npos; pos = k.find(sep_, pos + 1)) dirs_.insert(k.substr(0, pos));
    dirs_.insert(k);
}

void SistemaArquivosMemoria::AdicionarArquivo(const std::string& caminho, std::string conteudo) {
    const std::string k = Chave(caminho);
    const auto pos = k.find_last_of(sep_);
    if (pos != std::string::npos && pos > 0) AdicionarDiretorio(k.substr(0, pos));
    arquivos_[k] = std::move(conteudo);
}

bool SistemaArquivosMemoria::ExisteArquivo(const std::string& caminho) const { return arquivos_.count(Chave(caminho)) > 0; }

bool SistemaArquivosMemoria::ExisteDiretorio(const std::string& caminho) const {
    return !caminho.empty() && dirs_.count(Chave(caminho)) > 0;
}

bool SistemaArquivosMemoria::CriarDiretorios(const std::string& caminho) {
    const std::string k = Chave(caminho);
    // Refusals come first, so they hold even for a folder that exists. The separator test makes a
    // refused "c:\dados" cover "c:\dados\x" but not "c:\dados2".
    for (const auto& r : recusados_)
        if (k == r || (k.size() > r.size() && k.compare(0, r.size(), r) == 0 && k[r.size()] == sep_)) return false;
    if (!ExisteDiretorio(caminho)) {
        AdicionarDiretorio(caminho);
        // Records the path as the caller wrote it, without the parents added along with it.
        criados_.push_back(caminho);
    }
    return true;
}

bool SistemaArquivosMemoria::CopiarArquivo(const std::string& origem, const std::string& destino) {
    auto it = arquivos_.find(Chave(origem));
    if (it == arquivos_.end()) return false;
    if (ExisteArquivo(destino)) return true;
    AdicionarArquivo(destino, it->second);
    return true;
}

std::optional<std::string> SistemaArquivosMemoria::LerArquivo(const std::string& caminho) const {
    auto it = arquivos_.find(Chave(caminho));
    if (it == arquivos_.end()) return std::nullopt;
    return it->second;
}

std::chrono::system_clock::time_point RelogioSistema::Agora() const { return std::chrono::system_clock::now(); }

std::chrono::year_month_day RelogioSistema::Hoje() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(Agora());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes January 2024.
    return std::chrono::year_month_day{std::chrono::year{tm.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
}

// The time of day is added to midnight UTC, while Hoje returns the given day with no zone
// conversion, so the day stays put whatever horaDoDia is.
RelogioFixo::RelogioFixo(std::chrono::year_month_day dia, std::chrono::seconds horaDoDia)
    : dia_(dia), agora_(std::chrono::sys_days{dia} + horaDoDia) {}

namespace {
const RelogioSistema relogioSistema;
// Not owned: a replacement clock must outlive its use here and be withdrawn with nullptr before it
// is destroyed.
std::atomic<const IRelogio*> relogioAtual{nullptr};
}  // namespace

const IRelogio& RelogioPrograma() {
    const IRelogio* r = relogioAtual.load();
    return r ? *r : relogioSistema;
}

void DefinirRelogioPrograma(const IRelogio* relogio) { relogioAtual.store(relogio); }

std::string CaminhoExecutavel() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read the path is empty, and PastaExecutavel is
    // then empty too.
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string PastaExecutavel() { return PastaDe(CaminhoExecutavel(), EstiloLocal()); }

}  // namespace qvor::os
