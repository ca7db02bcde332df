#pragma once
// Path styles and small path helpers. A path is plain text here: the routines that build database
// paths for a server work on text, since the server may use another separator than this machine.
#include <string>
#include <string_view>

namespace qvor::os {

// How a workstation writes its paths: Windows ("C:\dir\", "\\server\share\") or Linux ("/dir/").
enum class EstiloCaminho { Windows, Linux };

// The style of the machine the program runs on.
EstiloCaminho EstiloLocal();

// The separator of a style: '\\' for Windows, '/' for Linux.
char Separador(EstiloCaminho estilo);

// True when the text ends with the separator.
bool TerminaCom(std::string_view texto, char separador);

// The text with the separator appended when it does not already end with it (an empty text stays empty).
std::string ComSeparadorFinal(std::string texto, char separador);

// Folder and name joined, a missing separator supplied.
std::string Juntar(std::string pasta, std::string_view nome, char separador);

// True when the path names its root: a drive letter ("C:") or a network share ("\\srv") in the Windows
// style, a leading "/" in the Linux style.
bool TemUnidade(std::string_view caminho, EstiloCaminho estilo);

// The folder part of a path, including its final separator ("C:\a\b.exe" -> "C:\a\"); empty without one.
std::string PastaDe(std::string_view caminho, EstiloCaminho estilo);

// The file-name part of a path ("C:\a\b.exe" -> "b.exe").
std::string NomeDe(std::string_view caminho, EstiloCaminho estilo);

// The extension of a file name including its dot ("x.FDB" -> ".FDB"); empty without one.
std::string ExtensaoDe(std::string_view caminho);

// ASCII helpers shared by the configuration readers.
std::string Maiusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);
std::string Aparar(std::string_view texto);  // trims blanks and control characters at both ends
bool IguaisSemCaixa(std::string_view a, std::string_view b);

}  // namespace qvor::os
