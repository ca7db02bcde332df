#include "integration/Credenciais.h"

#include "platform/os/Ini.h"

namespace qvor::integracao {

CredenciaisInstalacao LeCredenciaisInstalacao(const std::string& caminhoQvorIni, std::string_view secao,
                                              std::string_view chaveUsuario, std::string_view chaveSenha) {
    CredenciaisInstalacao c;
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) {
        c.usuario = ini->LerTexto(secao, chaveUsuario);
        c.senha = ini->LerTexto(secao, chaveSenha);
    }
    return c;
}

void DefineContaInstalacao(TIntegracao& integracao, const CredenciaisInstalacao& conta, bool soOndeVazia) {
    if (!soOndeVazia || integracao.GetParam("USERNAME").empty()) integracao.SetParam("USERNAME", conta.usuario);
    if (!soOndeVazia || integracao.GetParam("PASSWORD").empty()) integracao.SetParam("PASSWORD", conta.senha);
}

CredenciaisZJK CredenciaisZJKDaInstalacao(const std::string& caminhoQvorIni) {
    return {LeCredenciaisInstalacao(caminhoQvorIni, "ZJK", "Usuario_Banco", "Senha_Banco"),
            LeCredenciaisInstalacao(caminhoQvorIni, "ZJK", "Usuario_WS", "Senha_WS")};
}

CredenciaisInstalacao CredenciaisAnexosDaInstalacao(const std::string& caminhoQvorIni) {
    return LeCredenciaisInstalacao(caminhoQvorIni, "Anexos", "Usuario", "Senha");
}

}  // namespace qvor::integracao
