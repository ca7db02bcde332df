#pragma once
// Accounts of outside systems that an installation keeps in QVOR.INI rather than in the program. A key
// that is missing reads as the empty text: the account is then not configured, and whatever uses it
// goes without (a database refuses the login, a web service answers 401).
#include <string>
#include <string_view>

#include "integration/Base.h"

namespace qvor::integracao {

struct CredenciaisInstalacao {
    std::string usuario, senha;
};

// The two keys of a section of the given QVOR.INI (empty when the file, the section or a key is missing).
CredenciaisInstalacao LeCredenciaisInstalacao(const std::string& caminhoQvorIni, std::string_view secao,
                                              std::string_view chaveUsuario, std::string_view chaveSenha);

// Puts the installation's account in "USERNAME" and "PASSWORD" of a database integration through
// SetParam (clearing its may-save flag): only where the setting is empty, or over both.
void DefineContaInstalacao(TIntegracao& integracao, const CredenciaisInstalacao& conta, bool soOndeVazia);

// The ZJK accounts: [ZJK] "Usuario_Banco" and "Senha_Banco" for its database, "Usuario_WS" and
// "Senha_WS" for its web services.
struct CredenciaisZJK {
    CredenciaisInstalacao banco, ws;
};
CredenciaisZJK CredenciaisZJKDaInstalacao(const std::string& caminhoQvorIni);

// The attachments database account: [Anexos] "Usuario" and "Senha".
CredenciaisInstalacao CredenciaisAnexosDaInstalacao(const std::string& caminhoQvorIni);

}  // namespace qvor::integracao
