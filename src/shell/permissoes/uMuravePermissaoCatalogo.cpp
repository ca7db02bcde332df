/*
 * Holds the fixed list of permission keys and decides from a user's stored lines whether one key
 * is allowed. A key given by a caller is first brought to upper case and then looked up, so the
 * list and the stored lines must both hold upper-case keys. PermissaoLiberada gives the effective
 * answer with the parents counted, while ValorPermissao gives what is stored for the key itself.
 */
#include "shell/permissoes/uMuravePermissaoCatalogo.h"

#include <algorithm>
#include <cctype>

namespace qvor::shell::permissoes {

// The position of an item is also its row in the editor's list, and pai must repeat a chave of
// this list: MURAVE_F4 at position 9 is the parent of positions 10 to 13.
const std::vector<TItemPermissao>& CatalogoPermissoes() {
    static const std::vector<TItemPermissao> c = {
        {"MURAVE_PERMISSOES", "Administração", "Permissões de Acesso (abrir esta tela)", "", ""},
        {"MURAVE_CONFIG", "Configurações", "Config. Iniciais", "", "Config. Iniciais"},
        {"MURAVE_PLANEJAMENTO", "Gerar arquivos XML", "Planejamento", "", "Planejamento"},
        {"MURAVE_MOVIMENTOS", "Gerar arquivos XML", "Movimentos Mensais / Mov. Contábeis", "", "Mov. Contábeis"},
        {"MURAVE_LICITACOES", "Gerar arquivos XML", "Licitações (XML antigo)", "", "Licitações"},
        {"MURAVE_CONTASANUAIS", "Gerar arquivos XML", "Contas Anuais", "", "Contas Anuais"},
        {"MURAVE_ABRIRXML", "Visualizar XML", "Abrir arquivo XML", "", "Abrir Arquivo XML"},
        {"MURAVE_COLETOR", "Coletor", "Coletor MURAVE", "", "Coletor MURAVE"},
        {"MURAVE_SITE", "Situação do envio", "Site MURAVE (portal / situação do envio)", "", "Site MURAVE"},
        {"MURAVE_F4", "Nova Fase IV", "Abrir a Nova Fase IV (seleção, conformidade, lotes, consulta de status)", "", "Nova Fase IV"},
        {"MURAVE_F4_GERAR", "Nova Fase IV", "Gerar lote", "MURAVE_F4", ""},
        {"MURAVE_F4_ENVIAR", "Nova Fase IV", "Enviar ao Tribunal de Contas", "MURAVE_F4", ""},
        {"MURAVE_F4_EXCLUIR", "Nova Fase IV", "Excluir lote", "MURAVE_F4", ""},
        {"MURAVE_F4_MANUAL", "Nova Fase IV", "Marcar como envio feito manualmente", "MURAVE_F4", ""},
        {"MURAVE_F5", "Fase V", "Abrir a Fase V (seleção, lotes, consulta de status)", "", "Fase V"},
        {"MURAVE_F5_GERAR", "Fase V", "Gerar lote", "MURAVE_F5", ""},
        {"MURAVE_F5_ENVIAR", "Fase V", "Enviar ao Tribunal de Contas", "MURAVE_F5", ""},
        {"MURAVE_F5_EXCLUIR", "Fase V", "Excluir lote", "MURAVE_F5", ""},
        {"MURAVE_F5_MANUAL", "Fase V", "Marcar como envio feito manualmente", "MURAVE_F5", ""},
    };
    return c;
}

std::string MaiusculasPermissao(const std::string& texto) {
    std::string r = texto;
    // toupper is undefined for negative values other than EOF, and the bytes of accented letters
    // are negative where char is signed, hence the cast to unsigned char.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

int IndicePermissao(const std::string& Chave) {
    const std::string k = MaiusculasPermissao(Chave);
    const auto& c = CatalogoPermissoes();
    for (size_t i = 0; i < c.size(); ++i)
        if (k == c[i].chave) return static_cast<int>(i);
    return -1;
}

// Climbs to the parent by calling itself, so a circle of pai entries in the catalogue would never
// end. With MURAVE_F4 = false and MURAVE_F4_GERAR = true the second key is refused through its
// parent. A key outside the catalogue has no parent and is decided by its own line.
bool PermissaoLiberada(const TLinhasPermissao* Linhas, const std::string& Chave) {
    if (!Linhas || Linhas->empty()) return true;
    const std::string k = MaiusculasPermissao(Chave);
    const int i = IndicePermissao(k);
    if (i >= 0) {
        const std::string pai = CatalogoPermissoes()[static_cast<size_t>(i)].pai;
        if (!pai.empty() && !PermissaoLiberada(Linhas, pai)) return false;
    }
    const auto it = Linhas->find(k);
    return it == Linhas->end() ? true : it->second;
}

bool TemLinhaAdministracao(const TLinhasPermissao* Linhas) {
    return Linhas && Linhas->count(kChaveAdministracao) > 0;
}

bool LinhaAdministracao(const TLinhasPermissao* Linhas, bool Padrao) {
    if (!TemLinhaAdministracao(Linhas)) return Padrao;
    // The test above has ruled out null lines and a missing key, so at cannot throw here.
    return Linhas->at(kChaveAdministracao);
}

bool PadraoPermissao(const std::string& Chave, bool Padrao) {
    return MaiusculasPermissao(Chave) == kChaveAdministracao ? Padrao : true;
}

bool ValorPermissao(const TLinhasPermissao* Linhas, const std::string& Chave, bool Padrao) {
    if (Linhas) {
        const auto it = Linhas->find(MaiusculasPermissao(Chave));
        if (it != Linhas->end()) return it->second;
    }
    return PadraoPermissao(Chave, Padrao);
}

}  // namespace qvor::shell::permissoes
