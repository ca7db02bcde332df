#pragma once
// The module permissions of the current user: may the user use a key (Pode), the same with a message when
// not (PodeOuAvisa), may the user edit the permissions (EhAdministrador); and, for the editor, the list of
// users and the reading and replacing of one user's rows of PERMISSAO.
//
// The user is the one the launching program handed over (the main data module's current-user values);
// with no identified user every check is refused. Unrestricted: the development-mode value on the command
// line when it equals the installation's non-empty setting, or a login "MASTER" or beginning with "@".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/permissoes/uMuravePermissaoCatalogo.h"

namespace qvor::db {
class Connection;
}

namespace qvor::shell::permissoes {

// What the permissions read from the main data module.
struct TContextoPermissao {
    std::function<db::Connection*()> conexao;
    std::function<std::string()> login, codigo, usuario, pkSenha;
    // The partition condition of the current client (alias, conjunction); empty without partition.
    std::function<std::string(const std::string&, const std::string&)> filtraDB;
    // The partition number written into new rows; -1 when the database has no partitions.
    std::function<int()> particao;
    // The text-cipher key of the installation.
    std::function<std::string()> chaveCriptografia;
    // The development-mode value on the command line equals the installation's non-empty setting.
    std::function<bool()> modoDesenvolvimento;
};

struct TMuravePermUsuario {
    int64_t Pk = 0;
    std::string Login;
    std::string Nome;
    bool Grupo = false;
};

class TDmMuravePermissao {
public:
    explicit TDmMuravePermissao(TContextoPermissao contexto);

    void Invalidar();
    bool Pode(const std::string& AChave);
    bool PodeOuAvisa(const std::string& AChave, const std::string& AAcao);
    bool EhAdministrador();

    bool PosicaoCadastroUsuarios(int64_t APk);
    std::vector<TMuravePermUsuario> ListarUsuarios();
    void LerLinhasDoUsuario(TLinhasPermissao& ADestino, int64_t APk);
    void SalvarLinhasDoUsuario(const TLinhasPermissao& ALinhas, int64_t APk);

    const std::string& UltimoErro() const { return FUltimoErro; }
    TContextoPermissao& Contexto() { return ctx_; }

private:
    bool SemRestricao() const;
    std::string PkUsuarioAtual() const;
    static std::string PosicaoDireito(const std::string& Direitos, size_t N);
    db::Connection& Conexao();
    void GarantirCarregado();
    std::string CodigoDoUsuario(int64_t APk, bool* achou = nullptr);
    std::string Filtro() const;
    std::string Decifra(const std::string& bytes) const;

    TContextoPermissao ctx_;
    TLinhasPermissao FLinhas;
    bool FCarregado = false;
    std::string FPkCarregado;
    int FAdministrador = -1;
    std::string FUltimoErro;
};

// The single instance, built over the context installed by DefineContextoPermissao.
TDmMuravePermissao& PermissaoMurave();
void DefineContextoPermissao(TContextoPermissao contexto);
bool PodePermissao(const std::string& AChave);
bool PodeOuAvisaPermissao(const std::string& AChave, const std::string& AAcao);

}  // namespace qvor::shell::permissoes
