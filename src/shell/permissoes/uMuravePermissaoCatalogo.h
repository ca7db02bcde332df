#pragma once
// The catalogue of the module's permission keys and the rule that decides one key for a user's lines.
#include <map>
#include <string>
#include <vector>

namespace qvor::shell::permissoes {

struct TItemPermissao {
    const char* chave;
    const char* grupo;       // heading shown in the editor
    const char* descricao;   // the row's text in the editor
    const char* pai;         // key of the screen the row belongs to; "" for none
    const char* titulo;      // short caption of a screen row; "" for none
};

// The 19 keys, in the order of the editor's list and of the rows written.
const std::vector<TItemPermissao>& CatalogoPermissoes();

inline constexpr const char* kChaveAdministracao = "MURAVE_PERMISSOES";
inline constexpr const char* kModuloPermissao = "MURAVE";

// A user's permission lines: upper-case key -> allowed. Empty: the user was never configured.
using TLinhasPermissao = std::map<std::string, bool>;

// Position 0 to 18 of a key (without regard to case); -1 when absent.
int IndicePermissao(const std::string& Chave);
// The rule of one key: no lines allow everything; a refused parent refuses its children; else the stored
// value, a key not stored being allowed.
bool PermissaoLiberada(const TLinhasPermissao* Linhas, const std::string& Chave);
bool TemLinhaAdministracao(const TLinhasPermissao* Linhas);
bool LinhaAdministracao(const TLinhasPermissao* Linhas, bool Padrao);
// The default of a key the lines do not hold: true, except the administration key (Padrao).
bool PadraoPermissao(const std::string& Chave, bool Padrao);
// The stored value of the key (parents ignored), else its default.
bool ValorPermissao(const TLinhasPermissao* Linhas, const std::string& Chave, bool Padrao);

std::string MaiusculasPermissao(const std::string& texto);

}  // namespace qvor::shell::permissoes
