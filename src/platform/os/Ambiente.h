#pragma once
// The environment, the file system and the clock, each behind a small interface so that the routines
// that depend on them can be tested with fixed values.
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvor::os {

// Environment variables.
class IAmbiente {
public:
    virtual ~IAmbiente() = default;
    // The variable's value; empty when it is not set.
    virtual std::string Variavel(const std::string& nome) const = 0;
};

class AmbienteProcesso final : public IAmbiente {
public:
    std::string Variavel(const std::string& nome) const override;
};

class AmbienteMemoria final : public IAmbiente {
public:
    AmbienteMemoria() = default;
    explicit AmbienteMemoria(std::map<std::string, std::string> valores) : valores_(std::move(valores)) {}
    void Definir(const std::string& nome, const std::string& valor) { valores_[nome] = valor; }
    std::string Variavel(const std::string& nome) const override;

private:
    std::map<std::string, std::string> valores_;
};

// One state of a file on disk: the same file rewritten (in place or replaced) has another, unless it was
// rewritten within the file system's timestamp granularity; `assentado` says the file had last changed
// long enough before the look that a later change cannot leave the same times.
struct IdentidadeArquivo {
    unsigned long long dispositivo = 0, no = 0;
    long long tamanho = 0, modificadoNs = 0, alteradoNs = 0;
    bool assentado = false;
    bool MesmoEstado(const IdentidadeArquivo& o) const {
        return dispositivo == o.dispositivo && no == o.no && tamanho == o.tamanho && modificadoNs == o.modificadoNs &&
               alteradoNs == o.alteradoNs;
    }
};

// What the configuration routines ask of the file system. Paths are texts in this machine's style;
// file names are found without regard to case (a file written "Qvor.ini" answers to "QVOR.INI").
class ISistemaArquivos {
public:
    virtual ~ISistemaArquivos() = default;
    virtual bool ExisteArquivo(const std::string& caminho) const = 0;
    virtual bool ExisteDiretorio(const std::string& caminho) const = 0;
    // Creates the folder with every missing parent; true when it exists afterwards.
    virtual bool CriarDiretorios(const std::string& caminho) = 0;
    // Copies a file, never overwriting an existing target; true on success.
    virtual bool CopiarArquivo(const std::string& origem, const std::string& destino) = 0;
    // The whole content of a file; nothing when it cannot be read.
    virtual std::optional<std::string> LerArquivo(const std::string& caminho) const = 0;
    // The file's present state; nothing where it does not exist or the file system cannot tell (then
    // every read is a read of the file).
    virtual std::optional<IdentidadeArquivo> Identidade(const std::string& caminho) const {
        (void)caminho;
        return std::nullopt;
    }
};

class SistemaArquivosReal final : public ISistemaArquivos {
public:
    bool ExisteArquivo(const std::string& caminho) const override;
    bool ExisteDiretorio(const std::string& caminho) const override;
    bool CriarDiretorios(const std::string& caminho) override;
    bool CopiarArquivo(const std::string& origem, const std::string& destino) override;
    std::optional<std::string> LerArquivo(const std::string& caminho) const override;
    std::optional<IdentidadeArquivo> Identidade(const std::string& caminho) const override;
};

// The real path of a file whose name is matched without regard to case: the path itself when it exists,
// otherwise the first entry of its folder whose name matches; nothing when there is none.
std::optional<std::string> EncontrarSemCaixa(const std::string& caminho);

// A file system held in memory, for tests: folders and files are texts compared without regard to case.
// Folder names are kept without their final separator.
class SistemaArquivosMemoria final : public ISistemaArquivos {
public:
    explicit SistemaArquivosMemoria(char separador = '\\') : sep_(separador) {}
    void AdicionarDiretorio(const std::string& caminho);
    void AdicionarArquivo(const std::string& caminho, std::string conteudo = {});
    // Folders whose creation fails (and every folder below them).
    void RecusarCriacao(const std::string& caminho) { recusados_.insert(Chave(caminho)); }
    const std::vector<std::string>& Criados() const { return criados_; }

    bool ExisteArquivo(const std::string& caminho) const override;
    bool ExisteDiretorio(const std::string& caminho) const override;
    bool CriarDiretorios(const std::string& caminho) override;
    bool CopiarArquivo(const std::string& origem, const std::string& destino) override;
    std::optional<std::string> LerArquivo(const std::string& caminho) const override;

private:
    std::string Chave(const std::string& caminho) const;
    char sep_;
    std::set<std::string> dirs_;
    std::map<std::string, std::string> arquivos_;
    std::set<std::string> recusados_;
    std::vector<std::string> criados_;
};

// "Today" and "now". A run reads the clock once and uses that value throughout.
class IRelogio {
public:
    virtual ~IRelogio() = default;
    virtual std::chrono::system_clock::time_point Agora() const = 0;
    // The calendar day in local time.
    virtual std::chrono::year_month_day Hoje() const = 0;
};

class RelogioSistema final : public IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override;
    std::chrono::year_month_day Hoje() const override;
};

class RelogioFixo final : public IRelogio {
public:
    explicit RelogioFixo(std::chrono::year_month_day dia, std::chrono::seconds horaDoDia = std::chrono::seconds{0});
    std::chrono::system_clock::time_point Agora() const override { return agora_; }
    std::chrono::year_month_day Hoje() const override { return dia_; }

private:
    std::chrono::year_month_day dia_;
    std::chrono::system_clock::time_point agora_;
};

// The clock of the program; a test may replace it (nullptr restores the system clock).
const IRelogio& RelogioPrograma();
void DefinirRelogioPrograma(const IRelogio* relogio);

// The running executable's full path and its folder (with the final separator).
std::string CaminhoExecutavel();
std::string PastaExecutavel();

}  // namespace qvor::os
