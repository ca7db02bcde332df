#pragma once
// Where the configuration files, the databases and the working folders are.
//
// CaminhoArquivoIni answers the folder of a configuration file (profile folder, per-user folder on
// terminal servers, or the executable's folder). CaminhoBaseDados answers the path of a database or a
// working folder for a short kind code, from the [QVOR] section of QVOR.INI. TestaConexaoBase tells
// whether a database file of a kind can be opened.
//
// Everything is computed over an injected context (configuration reader, environment, file system,
// workstation path style, executable path and command line), so the rules are the same on a
// Windows-style and a Linux workstation. Paths meant for the database server are joined with the
// server separator ("/" when SO_Servidor is exactly "LINUX", else "\"); paths on this workstation with
// the workstation's separator.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"

namespace qvor::db {
class Connection;
}

namespace qvor::datamodules {

// Raised when a fiscal year or a kind suffix is not a decimal number, and when a folder cannot be created.
class ErroCaminho : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContextoCaminhos {
    os::ISistemaArquivos* arquivos = nullptr;
    const os::IAmbiente* ambiente = nullptr;
    const os::IFonteIni* ini = nullptr;
    os::EstiloCaminho estilo = os::EstiloLocal();
    std::string caminhoExecutavel;          // full path of the running executable
    std::vector<std::string> argumentos;    // command-line arguments, without the program's own name
    bool modoDesenvolvimento = false;       // the development-mode switch of the program's options
    std::string dominioFabricante;          // the maker's own Windows domain (setting); empty matches nothing
    // Prefix of a "/perfil=" folder given without a drive part; empty: "C:\QVOR_8\" in the Windows style,
    // the executable's folder in the Linux style.
    std::string raizPerfil;
    // Installs the application's exception form; called by CaminhoArquivoIni.
    std::function<void()> instalaTelaExcecao;
    // Shows the fatal profile message (caption, text) and ends the process with exit code 1.
    std::function<void(const std::string& titulo, const std::string& texto)> erroPerfil;
    // Opens and closes the database given as "server:path" or a file path; true when that worked.
    // Empty: a program connection with the database user of QVOR.INI (see TCredenciaisBase).
    std::function<bool(const std::string& banco)> abreBanco;
};

class TCaminhos {
public:
    explicit TCaminhos(ContextoCaminhos contexto);

    std::string CaminhoArquivoIni(const std::string& nomeArquivo);
    // The same folder without the profile folder and without installing the exception form (the
    // database log's own reading of QVOR.INI).
    std::string CaminhoArquivoIniSemPerfil(const std::string& nomeArquivo);
    // A key of section [QVOR] of the configuration file at `arquivo`.
    std::string LerQvor(const std::string& arquivo, const char* chave, const char* padrao = "") const;
    std::string CaminhoBaseDados(const std::string& tipo);
    bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo);
    // The same test, its connection handed back open in `aberta` when it worked (emptied first): while
    // it lives the engine keeps the database open, so the tested connection that attaches next does not
    // open the file again. With the context's own test `aberta` stays empty.
    bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo, std::unique_ptr<db::Connection>& aberta);
    // The profile folder with its final separator, or empty; worked out once per object.
    std::string PerfilBase();
    std::string PerfilLinhaComando() const;
    std::string NomeExecutavel() const;
    std::string VariavelAmbiente(const std::string& nome) const;
    // The executable's folder with its final separator.
    std::string PastaExecutavel() const;
    // The per-user folder of terminal-services mode (empty when APPDATA is empty).
    std::string PastaUsuario(bool cidade) const;

    const ContextoCaminhos& Contexto() const { return ctx_; }

private:
    char SepLocal() const { return os::Separador(ctx_.estilo); }
    std::string PastaIni(const std::string& nomeArquivo, bool comPerfil);
    std::optional<std::string> PerfilDaLista() const;

    ContextoCaminhos ctx_;
    std::optional<std::string> perfil_;
};

// The product-family root of a path: up to and including the first "QVOR_8" (any case), written upper.
std::string RaizProduto(const std::string& caminho);

// The program's own paths object (the real file system, environment and executable); replaceable for tests.
TCaminhos& CaminhosPrograma();
void DefinirCaminhosPrograma(std::unique_ptr<TCaminhos> caminhos);
// Builds the context of the running program from its command line.
ContextoCaminhos ContextoDoProcesso(const std::vector<std::string>& argumentos, bool modoDesenvolvimento);

// Start-up: reads the program's switches once from the command line (without the program's own
// name) and the development-mode value of this installation, and builds the program's paths object.
void IniciaAmbientePrograma(const std::vector<std::string>& argumentos);

// Routines of the program, over CaminhosPrograma().
std::string CaminhoArquivoIni(const std::string& nomeArquivo);
std::string CaminhoBaseDados(const std::string& tipo);
// The previous fiscal year's database: CaminhoBaseDados("BA") + "QVOR" + (anoExercicio - 1) + ".FDB".
std::string CaminhoBancoAnterior(int anoExercicio);
bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo);
bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo, std::unique_ptr<db::Connection>& aberta);
std::string PerfilBase();
std::string PerfilLinhaComando();
std::string NomeExecutavel();
std::string VariavelAmbiente(const std::string& nome);

// The exception form of the program plugs in here; InstalaTelaExcecao calls it.
void DefinirInstaladorTelaExcecao(std::function<void()> instalador);
void InstalaTelaExcecao();

}  // namespace qvor::datamodules
