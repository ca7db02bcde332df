// The child-budget (OCA) scheme: the group of a function and sub-function pair, the areas a pair may
// take and the sub-areas of an area.
#include <stdexcept>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

namespace {

// A malformed cell stops the whole table from loading: the exception leaves the initializer of the
// static that holds it, so the table stays unbuilt and the next call reads it from the start
// again.
[[noreturn]] void Falha(std::string_view tabela, const std::string& texto) {
    throw std::logic_error("tabela " + std::string(tabela) + ": " + texto);
}

// "\"a\", \"b\" or \"c\"": the quoted texts in order (commas inside the quotes stay).
std::vector<std::string> TextosEntreAspas(const std::string& celula, std::string_view tabela) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < celula.size()) {
        if (celula[i] != '"') {
            ++i;
            continue;
        }
        // The search resumes after the closing quote, so "\"a, b\" or \"c\"" gives two texts, a, b
        // and c; whatever stands outside the quotes is skipped unread.
        const std::size_t fim = celula.find('"', i + 1);
        if (fim == std::string::npos) Falha(tabela, "aspas sem par em '" + celula + "'");
        r.push_back(celula.substr(i + 1, fim - i - 1));
        i = fim + 1;
    }
    // Only the bare word none may give an empty list; a blank cell or a text without quotes
    // raises.
    if (r.empty() && celula != "none") Falha(tabela, "lista sem textos '" + celula + "'");
    return r;
}

// The sub-function occurs in the rule's text (a partial code matches; an empty one never does).
bool OcorreEm(const std::string& subfuncao, const std::string& texto) {
    // The direction matters: the rule's text is searched for the sub-function, so "24" is found in
    // "243" but "243" is not found in "24". Without the first test an empty sub-function would
    // match every rule, since find returns 0 for it.
    return !subfuncao.empty() && texto.find(subfuncao) != std::string::npos;
}

// An entry in the form Tp asks for: "D" the text, "V" the code before " - ".
void Acrescenta(std::vector<std::string>& lista, const std::string& entrada, const std::string& Tp) {
    // Any other Tp adds nothing, so the caller's list stays empty. For "V", "1 - abc" gives "1";
    // an entry without " - " is kept whole, because find then returns npos and substr takes
    // everything.
    if (Tp == "D") lista.push_back(entrada);
    else if (Tp == "V") lista.push_back(entrada.substr(0, entrada.find(" - ")));
}

}  // namespace

const std::vector<TGrupoOCA>& GrupoOCA() {
    static const std::vector<TGrupoOCA> t = [] {
        std::vector<TGrupoOCA> r;
        for (const auto& c : LeArquivoDados(DadosGrupoOCA, "GrupoOCA", 3)) r.push_back({c[0], c[1], c[2]});
        return r;
    }();
    return t;
}

const std::vector<TRegraAreaOCA>& AreasOCA() {
    static const std::vector<TRegraAreaOCA> t = [] {
        const char* nome = "AreasOCA";
        std::vector<TRegraAreaOCA> r;
        for (const auto& c : LeArquivoDados(DadosAreasOCA, nome, 5)) {
            TRegraAreaOCA l;
            l.anos = LeFaixaAnos(c[0], nome);
            l.funcao = c[1];
            if (c[2] == "any") {
                l.teste = TesteOCA::Qualquer;
            } else if (c[2] == "is") {
                l.teste = TesteOCA::E;
                l.codigos = TextosEntreAspas(c[3], nome);
            } else if (c[2] == "occurs in") {
                l.teste = TesteOCA::OcorreEm;
                // Kept as written, quotes included, as it is only searched by OcorreEm and not
                // split into codes.
                l.texto = c[3];
            } else {
                Falha(nome, "teste desconhecido '" + c[2] + "'");
            }
            l.areas = TextosEntreAspas(c[4], nome);
            r.push_back(std::move(l));
        }
        return r;
    }();
    return t;
}

const std::vector<TSubAreaOCA>& SubAreasOCA() {
    static const std::vector<TSubAreaOCA> t = [] {
        const char* nome = "SubAreasOCA";
        std::vector<TSubAreaOCA> r;
        // The cell any is stored as an empty text, which CarregaComboSubArea_OCA takes as no
        // restriction on the function or sub-function.
        for (const auto& c : LeArquivoDados(DadosSubAreasOCA, nome, 5))
            r.push_back({c[0], LeFaixaAnos(c[1], nome), c[2] == "any" ? std::string() : c[2],
                         c[3] == "any" ? std::string() : c[3], TextosEntreAspas(c[4], nome)});
        return r;
    }();
    return t;
}

// The first row that matches decides, so the row order counts when a partial sub-function occurs
// in several lists. The function must be equal as passed, blanks included; with no match the group
// is empty.
std::string TVerificacoesCadastro::RetornaGrupo_OCA(const std::string& AFuncao, const std::string& ASubFuncao) {
    for (const TGrupoOCA& g : GrupoOCA())
        if (g.funcao == AFuncao && OcorreEm(ASubFuncao, g.lista)) return g.grupo;
    return {};
}

std::vector<std::string> TVerificacoesCadastro::CarregaComboarea_OCA(const std::string& Funcao,
                                                                     const std::string& SubFuncao,
                                                                     const std::string& Tp, bool) {
    std::vector<std::string> lista;
    if (Trim(Funcao).empty() || Trim(SubFuncao).empty()) return lista;
    const int ano = Ano();
    // The areas of every matching row are joined in table order, with no stop at the first; an
    // area named by two matching rows appears twice.
    for (const TRegraAreaOCA& r : AreasOCA()) {
        if (!r.anos.Contem(ano) || r.funcao != Funcao) continue;
        bool vale = false;
        switch (r.teste) {
            case TesteOCA::Qualquer: vale = true; break;  // the sub-function is not empty
            case TesteOCA::E:
                for (const std::string& c : r.codigos) vale = vale || c == SubFuncao;
                break;
            case TesteOCA::OcorreEm: vale = OcorreEm(SubFuncao, r.texto); break;
        }
        if (vale)
            for (const std::string& a : r.areas) Acrescenta(lista, a, Tp);
    }
    return lista;
}

// Unlike the areas, the sub-areas come from one row alone, the first that fits the area, the year
// and both restrictions. A row open to any function and sub-function therefore hides the later
// ones of its area and years, and narrower rows take effect only when placed before it.
std::vector<std::string> TVerificacoesCadastro::CarregaComboSubArea_OCA(const std::string& Area, const std::string& Tp,
                                                                        bool, const std::string& funcao,
                                                                        const std::string& subfuncao) {
    std::vector<std::string> lista;
    if (Trim(Area).empty()) return lista;
    const int ano = Ano();
    for (const TSubAreaOCA& s : SubAreasOCA()) {
        if (s.area != Area || !s.anos.Contem(ano)) continue;
        if (!s.funcao.empty() && s.funcao != funcao) continue;
        // An empty sub-function fails each row that has a text here and can only reach a row
        // without one.
        if (!s.texto.empty() && !OcorreEm(subfuncao, s.texto)) continue;
        for (const std::string& e : s.subAreas) Acrescenta(lista, e, Tp);
        // The search ends even when the row's list is none, so such a row yields an empty result
        // instead of passing on to the next.
        break;
    }
    return lista;
}

}  // namespace qvor::rules
