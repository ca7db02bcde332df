// What the report routines need from the running program, handed over by the caller (the main data
// module's connection and current user, the partition condition, settings and folders), so that none
// of them depends on the main data module itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DateTime.h"

namespace qvor::db {
class Connection;
}

namespace qvor::shell::relatorios {

struct ContextoRelatorios {
    db::Connection* conexao = nullptr;   // the fiscal year's database (TDM.Conexao)
    // The partition condition (TCadCli.FiltraDB: alias, conjunction); empty function: no partition.
    std::function<std::string(std::string_view alias, std::string_view conj)> filtraDB;
    int particao = -1;                   // the current partition (TCadCli.GetDB); < 0 none
    std::string login;                   // QVOR_Login
    std::string usuario;                 // QVOR_Usuario (the name of the user signed in)
    bool modoDesenvolvimento = false;    // the development-mode switch in force
    std::string pastaLayouts;            // the report-layout folder (CaminhoBaseDados "RTM")
    std::string pastaIni;                // the user's folder of the grid layouts and their keys
    // Where the grid layouts were kept before (the folder of QVOR.INI): read while the user's folder has
    // none of its own; never written. Empty: none.
    std::string pastaIniAnterior;
    // The output folder the preview's PDF save starts in (the fiscal year's document folder); empty: none.
    std::function<std::string()> pastaSaida;
    // The spreadsheet export's folder, read and kept; empty functions: the user's own settings.
    std::function<std::string()> pastaPlanilha;
    std::function<void(const std::string&)> guardaPastaPlanilha;
    // Opens an exported file with the desktop's program for it (false: none did); empty: QDesktopServices.
    std::function<bool(const std::string&)> abreArquivo;
    std::string autorEmpresa;            // PDF author: the maker's company name (setting)
    std::string autorFabricante;         // PDF author: the maker's name (setting)
    std::string executavel;              // the running executable's file name
    std::string versaoExecutavel;        // "a.b.c.d"
    // The printer's font families; empty function: the fonts installed on this workstation.
    std::function<std::vector<std::string>()> fontesImpressora;
    // Publishing to the transparency portal: the user code as handed over on the command line (the
    // second argument, "%20" standing for a blank) and the text cipher's key (a setting).
    std::string argumentoUsuario;
    std::u16string chaveCifra;
    // Opens the main data module's client record when it is closed (after a stored default is loaded, for the
    // report's header); empty function: nothing to open.
    std::function<void()> abreCliente;
    // "Now" as a date-time serial; empty function: the system clock.
    std::function<db::TDateTime()> agora;

    std::string Filtro(std::string_view alias, std::string_view conj) const {
        return filtraDB ? filtraDB(alias, conj) : std::string();
    }
    db::TDateTime Agora() const;
};

// The context in force for screens that do not pass one (set once by the main window).
ContextoRelatorios& ContextoAtual();

}  // namespace qvor::shell::relatorios
