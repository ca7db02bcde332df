/*
 * Turns tables of short English rule phrases into rows that say which codes a state accepts in a
 * range of years, and answers lookups on them. TTabelaFaixas::Le takes the fields of each data
 * line, and LeitorTabela reduces the rule cell to a verdict, a set of texts or a TConjuntoValores
 * of number ranges. Rows are read from top to bottom and a cell may build on a row above it, so
 * their order matters. A mistake in a table raises std::logic_error through Falha, while a code
 * that is no number raises os::ErroConversao. The index by state points into the rows, so it is
 * built after the last one is in place.
 */
#include "rules/KitRegras.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

namespace {

constexpr int64_t kMaximo = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinimo = std::numeric_limits<int64_t>::min();

// Being noreturn, it can end functions that owe a result, such as Referencia and LeVazio, without
// a dummy return.
[[noreturn]] void Falha(std::string_view tabela, const std::string& texto) {
    throw std::logic_error("tabela " + std::string(tabela) + ": " + texto);
}

// substr shortens itself when s is shorter than p, so the comparison simply fails; the suffix test
// below needs its size check because the subtraction would wrap.
bool ComecaCom(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool TerminaCom(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Strips blanks alone; a tab or line break stays and makes the phrase unrecognized later.
std::string Apara(std::string_view s) {
    std::size_t i = 0, f = s.size();
    while (i < f && s[i] == ' ') ++i;
    while (f > i && s[f - 1] == ' ') --f;
    return std::string(s.substr(i, f - i));
}

// The parts of a text separated by `sep`, each trimmed.
std::vector<std::string> Divide(std::string_view texto, std::string_view sep) {
    // There is at least one part, even for empty text, which gives a single empty one; LeVazio
    // takes front() on that ground. Empty parts are kept, so "1,,2" yields three and
    // LeListaValores can refuse the middle one.
    std::vector<std::string> partes;
    std::size_t ini = 0;
    while (true) {
        const std::size_t p = texto.find(sep, ini);
        partes.push_back(Apara(texto.substr(ini, p == std::string_view::npos ? std::string_view::npos : p - ini)));
        if (p == std::string_view::npos) break;
        ini = p + sep.size();
    }
    return partes;
}

// A number of a data file; its points are ignored ("410.0211").
int64_t Numero(std::string_view texto, std::string_view tabela) {
    // The point is dropped, not read as a decimal mark: "410.0211" becomes 4100211. At most 18
    // digits are allowed, so stoll cannot overflow, and a sign is refused.
    std::string d;
    for (char c : texto)
        if (c != '.') d += c;
    if (d.empty() || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }) || d.size() > 18)
        Falha(tabela, "número inválido '" + std::string(texto) + "'");
    return std::stoll(d);
}

int Ano(std::string_view texto, std::string_view tabela) {
    const int64_t v = Numero(texto, tabela);
    if (v > 9999) Falha(tabela, "ano inválido '" + std::string(texto) + "'");
    return static_cast<int>(v);
}

// "a–b" (en dash), "a-b" or "a to b": the two ends; nothing when the text is no range.
std::optional<std::pair<std::string, std::string>> Extremos(std::string_view item) {
    // The separators are tried in this order and the text is cut at the first occurrence of the
    // one found. "2014–2015" gives "2014" and "2015". With p > 0 a leading dash does not make a
    // range; an empty second end is returned as it is and refused later by Numero.
    for (std::string_view sep : {std::string_view("\xE2\x80\x93"), std::string_view(" to "), std::string_view("-")}) {
        const std::size_t p = item.find(sep);
        if (p != std::string_view::npos && p > 0)
            return std::make_pair(Apara(item.substr(0, p)), Apara(item.substr(p + sep.size())));
    }
    return std::nullopt;
}

}  // namespace

// --- whole numbers --------------------------------------------------------------------------------

os::ErroConversao ErroInteiro(std::string_view texto, std::string_view tipo) {
    // The type name is added when the caller gives one, so the two forms are "... integer value"
    // and "... integer value for Integer type".
    std::string msg = "'" + std::string(texto) + "' is not a valid integer value";
    if (!tipo.empty()) msg += " for " + std::string(tipo) + " type";
    return os::ErroConversao(texto, msg);
}

int LeInteiro(std::string_view texto, std::string_view tipo) {
    std::string_view t = texto;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    // A code of up to nine digits (the common case) cannot overflow: read here, without the general reading.
    if (!t.empty() && t.size() <= 9) {
        // Nine digits reach 999999999 at most, which fits an int. A sign, a trailing blank or any
        // other character leaves this path and lets StrToInt decide.
        int valor = 0;
        bool digitos = true;
        for (char c : t) {
            if (c < '0' || c > '9') {
                digitos = false;
                break;
            }
            valor = valor * 10 + (c - '0');
        }
        if (digitos) return valor;
    }
    try {
        return shell::StrToInt(t);
    } catch (const os::ErroConversao&) {
        // The error is raised again so that it quotes the text as given, leading blanks included,
        // and names the caller's type.
        throw ErroInteiro(texto, tipo);
    }
}

int64_t LeInteiro64(std::string_view texto, std::string_view tipo) {
    std::string_view t = texto;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) throw ErroInteiro(texto, tipo);
    uint64_t valor = 0;
    // A negative number may reach one more in magnitude than a positive one, as int64_t does.
    const uint64_t limite = negativo ? uint64_t(kMaximo) + 1 : uint64_t(kMaximo);
    for (char c : t) {
        if (c < '0' || c > '9') throw ErroInteiro(texto, tipo);
        const uint64_t d = uint64_t(c - '0');
        // The test comes before the multiplication, so the value never passes the limit. With
        // 922337203685477580 read so far, a 7 is accepted, since (limit - 7) / 10 equals it, and
        // an 8 is refused, since the quotient is one less.
        if (valor > (limite - d) / 10) throw ErroInteiro(texto, tipo);
        valor = valor * 10 + d;
    }
    // The lowest value gets a case of its own because its magnitude does not fit an int64_t and
    // could not be negated there.
    if (negativo) return valor == uint64_t(kMaximo) + 1 ? kMinimo : -int64_t(valor);
    return int64_t(valor);
}

std::string Trim(std::string_view texto) { return shell::Trim(texto); }

// --- sets of whole numbers ------------------------------------------------------------------------

TConjuntoValores TConjuntoValores::Tudo() {
    TConjuntoValores c;
    c.faixas_.push_back({kMinimo, kMaximo});
    return c;
}

// Keeps faixas_ sorted, disjoint and with a gap between neighbours; Contem relies on the order and
// Tamanho on the absence of overlap. Ranges that overlap or touch the new one are absorbed: adding
// 4 to 6 to {1-3, 7-9} leaves the single range 1-9. Ends in the wrong order are swapped.
void TConjuntoValores::Inclui(int64_t de, int64_t ate) {
    if (de > ate) std::swap(de, ate);
    std::vector<std::pair<int64_t, int64_t>> r;
    bool posto = false;
    for (const auto& f : faixas_) {
        // The first comparison guards the second: f.second + 1 is evaluated just when f.second is
        // below another value, so it cannot overflow at the top of the type. The next line guards
        // its subtraction alike.
        const bool antes = f.second < de && f.second + 1 < de;
        const bool depois = f.first > ate && f.first - 1 > ate;
        if (antes) {
            r.push_back(f);
        } else if (depois) {
            // The grown range goes in before the first one that lies wholly after it, which keeps
            // the order; if there is none, it is appended after the loop.
            if (!posto) r.push_back({de, ate}), posto = true;
            r.push_back(f);
        } else {
            de = std::min(de, f.first);
            ate = std::max(ate, f.second);
        }
    }
    if (!posto) r.push_back({de, ate});
    faixas_ = std::move(r);
}

void TConjuntoValores::Inclui(const TConjuntoValores& outro) {
    for (const auto& f : outro.faixas_) Inclui(f.first, f.second);
}

// Each removed range may trim, split or drop the ranges it meets: taking 4-5 out of {1-9} leaves
// {1-3, 6-9}. Values that are not in the set are ignored.
void TConjuntoValores::Retira(const TConjuntoValores& outro) {
    for (const auto& [de, ate] : outro.faixas_) {
        std::vector<std::pair<int64_t, int64_t>> r;
        for (const auto& f : faixas_) {
            if (f.second < de || f.first > ate) {
                r.push_back(f);
                continue;
            }
            // de - 1 and ate + 1 stay in range, because each is computed after finding a value
            // beyond it inside f.
            if (f.first < de) r.push_back({f.first, de - 1});
            if (f.second > ate) r.push_back({ate + 1, f.second});
        }
        faixas_ = std::move(r);
    }
}

// Matches are gathered in a second set and removed at the end, since Retira replaces faixas_. The
// filter is called once for each value, so the cost follows the number of values and not of
// ranges. The result is how many were removed.
std::size_t TConjuntoValores::RetiraSe(const std::function<bool(int64_t)>& filtro) {
    TConjuntoValores sai;
    for (int64_t v : Valores())
        if (filtro(v)) sai.Inclui(v, v);
    const std::size_t n = sai.Tamanho();
    Retira(sai);
    return n;
}

bool TConjuntoValores::Contem(int64_t valor) const {
    // upper_bound finds the first range starting after the value, so the one before it is the sole
    // candidate. For 25 in {10-20, 30-40} it stops at 30-40, the step back gives 10-20, and 25
    // lies past its end.
    auto it = std::upper_bound(faixas_.begin(), faixas_.end(), valor,
                               [](int64_t v, const std::pair<int64_t, int64_t>& f) { return v < f.first; });
    if (it == faixas_.begin()) return false;
    --it;
    return valor <= it->second;
}

std::size_t TConjuntoValores::Tamanho() const {
    std::size_t n = 0;
    // Both ends belong to the range, hence the 1: 10-20 counts 11.
    for (const auto& f : faixas_) n += static_cast<std::size_t>(f.second - f.first) + 1;
    return n;
}

std::vector<int64_t> TConjuntoValores::Valores() const {
    std::vector<int64_t> r;
    for (const auto& f : faixas_)
        for (int64_t v = f.first;; ++v) {
            // The end is tested after the value is stored and before ++v, so a range ending at the
            // largest int64_t does not overflow. The result holds one element per value, so a
            // range with an open end is not meant to be listed.
            r.push_back(v);
            if (v == f.second) break;
        }
    return r;
}

// Reads items such as "100, 200 to 210, every value from 500 up". The phrases are tested before
// the ranges and plain numbers, and repeated or overlapping items merge in the set.
TConjuntoValores LeListaValores(std::string_view texto, std::string_view nomeTabela) {
    TConjuntoValores c;
    for (const std::string& item : Divide(texto, ",")) {
        if (item.empty()) Falha(nomeTabela, "lista com item vazio: '" + std::string(texto) + "'");
        if (ComecaCom(item, "every value from ") && TerminaCom(item, " up")) {
            // 17 is the length of "every value from " and 3 that of " up"; "every value from 500
            // up" leaves "500" and opens the range to the top of the type.
            const std::string n = item.substr(17, item.size() - 17 - 3);
            c.Inclui(Numero(n, nomeTabela), kMaximo);
        } else if (TerminaCom(item, " only")) {
            const int64_t v = Numero(item.substr(0, item.size() - 5), nomeTabela);
            c.Inclui(v, v);
        } else if (auto e = Extremos(item)) {
            c.Inclui(Numero(e->first, nomeTabela), Numero(e->second, nomeTabela));
        } else {
            const int64_t v = Numero(item, nomeTabela);
            c.Inclui(v, v);
        }
    }
    return c;
}

// --- fiscal-year ranges ---------------------------------------------------------------------------

TFaixaAnos LeFaixaAnos(std::string_view texto, std::string_view nomeTabela) {
    // A side the text does not mention keeps the default of TFaixaAnos, which is how "every year"
    // comes back unchanged and "2014 and later" sets de alone.
    TFaixaAnos f;
    const std::string t = Apara(texto);
    if (t == "every year") return f;
    if (ComecaCom(t, "up to ")) {
        f.ate = Ano(t.substr(6), nomeTabela);
    } else if (ComecaCom(t, "before ")) {
        // The named year itself is excluded: "before 2014" ends at 2013.
        f.ate = Ano(t.substr(7), nomeTabela) - 1;
    } else if (TerminaCom(t, " and earlier")) {
        f.ate = Ano(t.substr(0, t.size() - 12), nomeTabela);
    } else if (TerminaCom(t, " and later")) {
        f.de = Ano(t.substr(0, t.size() - 10), nomeTabela);
    } else if (TerminaCom(t, " on")) {
        f.de = Ano(t.substr(0, t.size() - 3), nomeTabela);
    } else if (t.find(" and ") != std::string::npos) {
        // Reached after " and earlier" and " and later", which contain the same word. The two
        // years must be consecutive, as the result is one range: "2014 and 2016" is refused
        // because it would take in 2015.
        const auto p = Divide(t, " and ");
        if (p.size() != 2) Falha(nomeTabela, "anos inválidos '" + t + "'");
        f.de = Ano(p[0], nomeTabela);
        f.ate = Ano(p[1], nomeTabela);
        if (f.ate != f.de + 1) Falha(nomeTabela, "anos inválidos '" + t + "'");
    } else if (auto e = Extremos(t)) {
        f.de = Ano(e->first, nomeTabela);
        f.ate = Ano(e->second, nomeTabela);
    } else {
        f.de = f.ate = Ano(t, nomeTabela);
    }
    // Catches reversed ends such as "2015-2014"; unlike value ranges, these are not swapped.
    if (f.de > f.ate) Falha(nomeTabela, "anos inválidos '" + t + "'");
    return f;
}

// --- rule tables ----------------------------------------------------------------------------------

bool TFaixaRegra::AceitaValor(int64_t valor) const {
    switch (regra) {
        case TipoRegra::Aceita: return true;
        case TipoRegra::Recusa: return false;
        case TipoRegra::Valores: return valores.Contem(valor);
        // A row of texts lands here and answers false, since its decision needs the text of the
        // code and not its number.
        default: return false;
    }
}

namespace {

// Interprets one rule cell at a time for TTabelaFaixas::Le. It owns nothing: the name, the rows
// and both optional hooks belong to the caller and must outlive it.
struct LeitorTabela {
    std::string_view nome;
    // The table's own rows, seen as they are added. The row being read is not among them yet, so a
    // cell cannot refer to itself.
    std::vector<TFaixaRegra>& linhas;
    const std::map<std::string, TConjuntoValores>* listas = nullptr;
    // Lets a table supply its own reading of a part that no built-in phrase covers; returning
    // nullopt passes the part on to Lista.
    const std::function<std::optional<TConjuntoValores>(const TFaixaRegra&, const std::string&)>* celulaPropria = nullptr;

    // The named list a text starts with ("base list", followed by the end, " without" or ","); nullptr: none.
    const std::pair<const std::string, TConjuntoValores>* ListaNomeada(std::string_view texto) const {
        if (!listas) return nullptr;
        const std::pair<const std::string, TConjuntoValores>* achada = nullptr;
        // Several names can fit the same text, and the longest wins: with lists named "a" and "a,
        // b", the text "a, b" matches both and takes the second.
        for (const auto& par : *listas) {
            const std::string& n = par.first;
            if (!ComecaCom(texto, n)) continue;
            const std::string_view resto = texto.substr(n.size());
            if ((resto.empty() || ComecaCom(resto, " without ") || ComecaCom(resto, ", ")) &&
                (!achada || achada->first.size() < n.size()))
                achada = &par;
        }
        return achada;
    }

    // Quoted texts separated by commas: "\"1\", \"2\"".
    std::set<std::string> Textos(const std::string& lista) const {
        // The split ignores the quotes, so a quoted text cannot contain a comma. Blanks inside the
        // quotes are kept, as trimming happens outside them.
        std::set<std::string> r;
        for (const std::string& item : Divide(lista, ",")) {
            if (item.size() < 2 || item.front() != '"' || item.back() != '"')
                Falha(nome, "texto sem aspas '" + item + "'");
            r.insert(item.substr(1, item.size() - 2));
        }
        return r;
    }

    // "three characters: ", "four characters: ", "more than three characters: ": the condition set on the
    // row and the rest of the text returned; the text unchanged when it names no length.
    std::string Tamanho(TFaixaRegra& l, const std::string& parte) const {
        static const std::pair<const char*, std::size_t> numeros[] = {
            {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8}};
        const std::size_t p = parte.find(" characters: ");
        if (p == std::string::npos) return parte;
        std::string quanto = parte.substr(0, p);
        const bool mais = ComecaCom(quanto, "more than ");
        if (mais) quanto = quanto.substr(10);
        for (const auto& [palavra, n] : numeros)
            if (quanto == palavra) {
                // "more than three" gives a minimum of 4 and no maximum; plain "three" gives 3 for
                // both.
                l.tamanhoMin = mais ? n + 1 : n;
                l.tamanhoMax = mais ? SIZE_MAX : n;
                // Other lengths are refused unless a later part says "other lengths accepted".
                // Parts are read from left to right, so that phrase must come after this one.
                l.outrosTamanhos = false;
                // 13 is the length of " characters: ".
                return parte.substr(p + 13);
            }
        return parte;
    }

    // The earlier row that a reference names: "2014–2015", "up to 2014", "PI 2014–2015" (another state),
    // "2020" (the row whose range holds that year). A row with a condition refers first to the rows of
    // the same condition, then to those without one.
    const TFaixaRegra& Referencia(const std::string& estado, const std::string& condicao, std::string ref) const {
        std::string uf = estado;
        // Two capitals and a blank at the start name another state: "PI 2014–2015" looks among the
        // rows of PI for "2014–2015".
        if (ref.size() > 3 && ref[2] == ' ' && std::isupper(static_cast<unsigned char>(ref[0])) &&
            std::isupper(static_cast<unsigned char>(ref[1]))) {
            uf = ref.substr(0, 2);
            ref = ref.substr(3);
        }
        const bool numero =
            !ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; });
        std::vector<std::string> condicoes{condicao};
        if (!condicao.empty()) condicoes.push_back({});
        for (const std::string& c : condicoes) {
            // The years as written are compared first and a year inside a range second, so "2020"
            // prefers a row headed "2020" to one headed "2019–2021" that stands above it.
            for (const auto& l : linhas)
                if (l.estado == uf && l.condicao == c && l.textoAnos == ref) return l;
            if (numero) {
                const int ano = Ano(ref, nome);
                for (const auto& l : linhas)
                    if (l.estado == uf && l.condicao == c && l.anos.Contem(ano)) return l;
            }
        }
        Falha(nome, "referência desconhecida '" + ref + "'");
    }

    // "the N details of A and B other than .D": the values of the sources A and B whose detail is not D.
    void RetiraDetalhes(TConjuntoValores& valores, const std::string& frase) const {
        // the 33 details of 410 and 420 other than .0000
        const auto partes = Divide(frase, " ");
        // The phrase must have exactly these ten words, since its numbers are taken by position.
        if (partes.size() != 10 || partes[0] != "the" || partes[2] != "details" || partes[3] != "of" ||
            partes[5] != "and" || partes[7] != "other" || partes[8] != "than" || partes[9].size() < 2 ||
            partes[9][0] != '.')
            Falha(nome, "exclusão desconhecida '" + frase + "'");
        const int64_t n = Numero(partes[1], nome);
        const int64_t a = Numero(partes[4], nome), b = Numero(partes[6], nome);
        const std::string detalhe = partes[9].substr(1);
        // The detail's length fixes how many final digits are the detail: ".0000" has four, so
        // base is 10000. Then 4100211 splits into source 410 and detail 211 and is removed, while
        // 4100000 has detail 0 and stays.
        int64_t base = 1;
        for (std::size_t i = 0; i < detalhe.size(); ++i) base *= 10;
        const int64_t d = Numero(detalhe, nome);
        const std::size_t tirados = valores.RetiraSe([&](int64_t v) {
            const int64_t fonte = v / base;
            return (fonte == a || fonte == b) && v % base != d;
        });
        // The number written in the phrase is a check on the table: removing more or fewer values
        // than stated is an error.
        if (static_cast<int64_t>(tirados) != n)
            Falha(nome, "'" + frase + "' retira " + std::to_string(tirados) + " valores");
    }

    // The rule cell of a row (its state and range already set).
    void Regra(TFaixaRegra& l, const std::string& celula) const {
        // Strips the optional count at the end, reads the parts one by one into the row, and
        // compares the result with that count last. Le must have set the state, condition and
        // years before, because references and error messages use them.
        std::string texto = celula;
        // A count after the list: " (65 entries)" or " (86)".
        std::optional<std::size_t> contagem;
        if (TerminaCom(texto, ")") && !TerminaCom(texto, " values)")) {
            const std::size_t p = texto.rfind(" (");
            if (p != std::string::npos) {
                // Two characters are skipped for " (" and the closing bracket is left out: "...
                // (65 entries)" leaves "65 entries", then "65".
                std::string dentro = texto.substr(p + 2, texto.size() - p - 3);
                if (TerminaCom(dentro, " entries")) dentro.resize(dentro.size() - 8);
                contagem = static_cast<std::size_t>(Numero(dentro, nome));
                texto.resize(p);
            }
        }
        // A count with bounds: " (from 1500 to 9899, 288 values)".
        std::optional<std::pair<int64_t, int64_t>> limites;
        if (!contagem && TerminaCom(texto, " values)")) {
            const std::size_t p = texto.rfind(" (from ");
            if (p != std::string::npos) {
                // 7 is the length of " (from " and 8 that of " values)", so the example leaves
                // "1500 to 9899, 288", which the comma splits into the bounds and the count.
                const std::string dentro = texto.substr(p + 7, texto.size() - p - 7 - 8);
                const auto partes = Divide(dentro, ",");
                const auto e = partes.size() == 2 ? Extremos(partes[0]) : std::nullopt;
                if (!e) Falha(nome, "contagem inválida '" + texto + "'");
                limites = std::make_pair(Numero(e->first, nome), Numero(e->second, nome));
                contagem = static_cast<std::size_t>(Numero(partes[1], nome));
                texto.resize(p);
            }
        }
        // Collects the union of the parts that give numbers; a cell may hold several, separated by
        // "; ".
        TConjuntoValores valores;
        bool lista = false;
        for (std::string parte : Divide(texto, "; ")) {
            parte = Tamanho(l, parte);
            if (parte == "other lengths accepted" || parte == "other lengths refused") {
                l.outrosTamanhos = parte == "other lengths accepted";
            } else if (parte == "length rule: at most four characters") {
                // Accepting by rule and limiting the length are separate fields: whoever applies
                // the row must check tamanhoMax as well as regra.
                l.regra = TipoRegra::Aceita;
                l.tamanhoMax = 4;
            } else if (ComecaCom(parte, "text list: ") || ComecaCom(parte, "text list after trimming: ")) {
                l.textosAparados = ComecaCom(parte, "text list after trimming: ");
                const auto t = Textos(parte.substr(parte.find(": ") + 2));
                l.textos.insert(t.begin(), t.end());
                l.regra = TipoRegra::Textos;
            } else if (parte == "a code of blanks alone is accepted") {
                if (!l.textosAparados) Falha(nome, "'" + parte + "' sem lista de textos aparados");
                // Trimming turns a code of blanks into empty text, so the empty entry is what
                // accepts it. The trimmed list must therefore come earlier in the cell.
                l.textos.insert("");
            } else if (ComecaCom(parte, "for ") && TerminaCom(parte, ", accept")) {
                // Takes the name between "for " and ", accept": "for the chamber, accept" stores
                // "the chamber". The rule for everyone else comes from another part of the cell.
                l.aceitaPara = parte.substr(4, parte.size() - 4 - 8);
            } else if (ComecaCom(parte, "a first digit ")) {
                // "a first digit 1, 2 or 9 followed by a value of <list>": each value v of the list as d·1000 + v.
                const std::size_t p = parte.find(" followed by a value of ");
                if (p == std::string::npos) Falha(nome, "lista inválida '" + parte + "'");
                std::string digitos = parte.substr(14, p - 14);
                // Rewrites "1, 2 or 9" as "1, 2, 9" so that the ordinary list reader can take it.
                const std::size_t ou = digitos.rfind(" or ");
                if (ou != std::string::npos) digitos.replace(ou, 4, ", ");
                const TConjuntoValores primeiros = LeListaValores(digitos, nome);
                std::string de = parte.substr(p + 24);
                if (ComecaCom(de, "the ") && ListaNomeada(std::string_view(de).substr(4))) de = de.substr(4);
                const TConjuntoValores resto = Lista(l, de);
                for (int64_t d : primeiros.Valores())
                    for (int64_t v : resto.Valores()) {
                        // The value must fit in the three digits after the first one: digit 2 with
                        // value 15 gives 2015, whereas 1015 would carry into the first digit and
                        // pass for another code.
                        if (v < 0 || v > 999) Falha(nome, "valor fora de '" + parte + "'");
                        valores.Inclui(d * 1000 + v, d * 1000 + v);
                    }
                lista = true;
            } else if (parte == "accept" || parte == "every code is accepted" || parte == "every code with a digit") {
                l.regra = TipoRegra::Aceita;
            } else if (parte == "refuse") {
                l.regra = TipoRegra::Recusa;
            } else if (ComecaCom(parte, "accept for ")) {
                l.aceitaPara = parte.substr(11);
            } else if (ComecaCom(parte, "below ")) {
                const std::size_t p = parte.find(": ");
                if (p == std::string::npos) Falha(nome, "lista inválida '" + parte + "'");
                const int64_t limite = Numero(parte.substr(6, p - 6), nome);
                const TConjuntoValores abaixo = LeListaValores(parte.substr(p + 2), nome);
                // The ranges are sorted, so the end of the last one is the largest value. The
                // limit itself is not allowed: "below 1000" goes up to 999.
                if (!abaixo.Vazio() && abaixo.Faixas().back().second >= limite)
                    Falha(nome, "valor fora de '" + parte + "'");
                valores.Inclui(abaixo);
                lista = true;
            } else if (auto proprio = (celulaPropria && *celulaPropria) ? (*celulaPropria)(l, parte) : std::nullopt) {
                valores.Inclui(*proprio);
                lista = true;
            } else {
                valores.Inclui(Lista(l, parte));
                lista = true;
            }
        }
        if (lista) {
            // A list anywhere in the cell decides the rule, even over a verdict set by another
            // part.
            l.regra = TipoRegra::Valores;
            l.valores = std::move(valores);
        }
        // The count is of distinct values after merging, so a number written twice counts once. A
        // count on a row without a list is an error as well.
        if (contagem && (l.regra != TipoRegra::Valores || l.valores.Tamanho() != *contagem))
            Falha(nome, "linha " + l.estado + " " + l.textoAnos + ": " +
                            std::to_string(l.regra == TipoRegra::Valores ? l.valores.Tamanho() : 0) +
                            " valores, escrito " + std::to_string(*contagem));
        // The written bounds must be the smallest and largest values themselves, not just enclose
        // them.
        if (limites && (l.valores.Vazio() || l.valores.Faixas().front().first != limites->first ||
                        l.valores.Faixas().back().second != limites->second))
            Falha(nome, "linha " + l.estado + " " + l.textoAnos + ": valores fora dos limites escritos");
    }

    // A value list, a reference to an earlier row ("as 2020, and ...") or a named list ("base list without ...").
    TConjuntoValores Lista(const TFaixaRegra& l, const std::string& parte) const {
        // The reference forms are recognized first because LeListaValores knows numbers and ranges
        // alone and would refuse them.
        if (ComecaCom(parte, "as ") || ComecaCom(parte, "the ") || ListaNomeada(parte)) return Expande(l, parte);
        return LeListaValores(parte, nome);
    }

    // "as <ref>[ without <list>][, and <list>]" or "the <ref> entries|list[ without <phrase>][,] plus <list>".
    TConjuntoValores Expande(const TFaixaRegra& l, const std::string& texto) const {
        std::string resto;
        std::string ref;
        std::string sem, mais;
        const bool como = ComecaCom(texto, "as ") || ListaNomeada(texto);
        const TConjuntoValores* nomeada = nullptr;
        if (como) {
            // "<base>" followed by clauses ", and <list>", " without <list>" or ", without <list>", in any order.
            if (const auto* par = ListaNomeada(texto)) {
                nomeada = &par->second;
                resto = texto.substr(par->first.size());
            } else {
                resto = texto.substr(3);
            }
            auto proximo = [&](std::size_t de, std::size_t& tam) {
                // Finds the nearest clause marker from a position and reports its length. In "x,
                // without y" the marker with the comma starts one character before the plain one,
                // so it wins and the comma does not end up in the reference.
                std::size_t melhor = std::string::npos;
                for (std::string_view m : {std::string_view(", and "), std::string_view(", without "), std::string_view(" without ")}) {
                    const std::size_t p = resto.find(m, de);
                    if (p < melhor || (p == melhor && m.size() > tam)) melhor = p, tam = m.size();
                }
                return melhor;
            };
            std::size_t tam = 0;
            std::size_t p = proximo(0, tam);
            // Without a marker p is npos and the whole text is the reference, as in "as 2020".
            ref = Apara(resto.substr(0, p));
            while (p != std::string::npos) {
                const bool sai = resto.compare(p, tam, ", and ") != 0;
                const std::size_t ini = p + tam;
                std::size_t t2 = 0;
                p = proximo(ini, t2);
                const std::string item = Apara(resto.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
                std::string& alvo = sai ? sem : mais;
                // Each kind of clause may appear once; the values of one clause go in a single
                // list, as in "as 2020 without 100, 200, and 300", which removes two values and
                // adds one.
                if (!alvo.empty()) Falha(nome, "cláusula repetida em '" + texto + "'");
                alvo = item;
                tam = t2;
            }
            if (nomeada && !ref.empty()) Falha(nome, "texto inválido '" + texto + "'");
        } else {
            resto = texto.substr(4);
            // " entries" is looked for before " list". Traced for "the 2020 entries without 100,
            // plus 200": ref is "2020", mais is "200", the comma left before it is dropped, and
            // sem is "100".
            std::size_t pr = resto.find(" entries");
            std::size_t tam = 8;
            if (pr == std::string::npos) pr = resto.find(" list"), tam = 5;
            if (pr == std::string::npos) Falha(nome, "referência inválida '" + texto + "'");
            ref = resto.substr(0, pr);
            resto = resto.substr(pr + tam);
            const std::size_t pp = resto.find(" plus ");
            if (pp != std::string::npos) {
                mais = resto.substr(pp + 6);
                resto.resize(pp);
                if (TerminaCom(resto, ",")) resto.pop_back();
            }
            if (ComecaCom(resto, " without ")) sem = resto.substr(9);
            else if (!Apara(resto).empty()) Falha(nome, "texto inválido '" + texto + "'");
        }
        TConjuntoValores c;
        if (nomeada) {
            // A copy is changed below, so neither the named list nor the referenced row loses or
            // gains values.
            c = *nomeada;
        } else {
            const TFaixaRegra& base = Referencia(l.estado, l.condicao, ref);
            if (base.regra != TipoRegra::Valores) Falha(nome, "'" + ref + "' não é uma lista");
            c = base.valores;
        }
        // Removal comes before addition whatever order the text has, so a value named in both
        // clauses ends up in the set.
        if (!sem.empty()) {
            if (ComecaCom(sem, "the ")) RetiraDetalhes(c, sem);
            else c.Retira(LeListaValores(sem, nome));
        }
        if (!mais.empty()) c.Inclui(LeListaValores(mais, nome));
        return c;
    }
};

RespostaVazio LeVazio(const std::string& celula, std::string_view nome) {
    // What follows the first "; " is taken as a remark and does not affect the answer.
    const std::string t = Divide(celula, "; ").front();
    if (t == "accepted") return RespostaVazio::Aceito;
    if (t == "refused") return RespostaVazio::Recusado;
    if (t == "conversion error") return RespostaVazio::ErroConversao;
    Falha(nome, "resposta para o código vazio desconhecida '" + celula + "'");
}

}  // namespace

TTabelaFaixas TTabelaFaixas::Le(const char* dados, std::string_view nome, TLayoutTabela layout) {
    TTabelaFaixas t;
    t.nome_ = std::string(nome);
    // The years and the rule are present in each table; the state and the answer to an empty code
    // are optional columns, so a line has from two to four fields, in the order they are read
    // below.
    const std::size_t campos = 2 + (layout.estado ? 1 : 0) + (layout.vazio ? 1 : 0);
    LeitorTabela leitor{t.nome_, t.linhas_, layout.listas, &layout.celula};
    for (const auto& campo : LeArquivoDados(dados, nome, campos)) {
        std::size_t i = 0;
        TFaixaRegra l;
        if (layout.estado) {
            std::string uf = campo[i++];
            const std::size_t p = uf.find(" (");
            // A bracket after the state is a condition: "SP (standard chart)" becomes state "SP"
            // and condition "standard chart".
            if (p != std::string::npos && TerminaCom(uf, ")")) {
                l.condicao = uf.substr(p + 2, uf.size() - p - 3);
                uf.resize(p);
            }
            // The empty state marks the rows for states without rows of their own; DoEstado falls
            // back to them.
            if (uf == "any other") uf.clear();
            else if (uf.size() != 2) Falha(nome, "estado inválido '" + uf + "'");
            l.estado = uf;
        }
        std::string anos = campo[i++];
        const std::size_t p = anos.find(", ");
        if (p != std::string::npos) {
            // The condition can stand beside the state or after the years, but a row holds a
            // single one.
            if (!l.condicao.empty()) Falha(nome, "duas condições na linha '" + anos + "'");
            l.condicao = anos.substr(p + 2);
            anos.resize(p);
        }
        // Kept as written, without the condition, because Referencia compares this text with the
        // references of later rows.
        l.textoAnos = anos;
        l.anos = LeFaixaAnos(anos, nome);
        if (layout.vazio) l.vazio = LeVazio(campo[i++], nome);
        l.textoRegra = campo[i];
        leitor.Regra(l, l.textoRegra);
        // Appended once complete, which is what makes the row visible to the references of the
        // next ones.
        t.linhas_.push_back(std::move(l));
    }
    // The index stores addresses of rows, which a growing vector would move, so it waits for the
    // last one. Moving the vector afterwards keeps its elements in place.
    t.Indexa();
    return t;
}

void TTabelaFaixas::Indexa() {
    porEstado_.clear();
    for (const auto& l : linhas_) porEstado_[l.estado].push_back(&l);
}

bool TTabelaFaixas::TemEstado(std::string_view uf) const {
    // An empty state answers false even when the table has "any other" rows, which are filed under
    // the empty key.
    return !uf.empty() && porEstado_.find(uf) != porEstado_.end();
}

const std::vector<const TFaixaRegra*>& TTabelaFaixas::DoEstado(std::string_view uf) const {
    // Gives the returned reference something lasting to point to when neither the state nor "any
    // other" has rows.
    static const std::vector<const TFaixaRegra*> nenhuma;
    const auto i = porEstado_.find(TemEstado(uf) ? uf : std::string_view());
    return i == porEstado_.end() ? nenhuma : i->second;
}

const TFaixaRegra* TTabelaFaixas::Escolhe(std::string_view uf, int ano,
                                          const std::function<bool(const TFaixaRegra&)>& aplica) const {
    // The first fitting row in table order wins, so a more specific row must stand above a general
    // one. An empty aplica lets each row through, and null means that no row covers the year.
    for (const TFaixaRegra* l : DoEstado(uf))
        if (l->anos.Contem(ano) && (!aplica || aplica(*l))) return l;
    return nullptr;
}

// --- data files -----------------------------------------------------------------------------------

std::vector<std::vector<std::string>> LeArquivoDados(const char* dados, std::string_view nome, std::size_t campos) {
    // A null pointer is read as empty text. Each line is then checked for its number of fields, so
    // Le can index them without testing.
    auto linhas = murave::fase4::enums::LerTabelaDados(dados ? dados : "");
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != campos)
            Falha(nome, "linha " + std::to_string(i + 1) + " com " + std::to_string(linhas[i].size()) +
                            " campos em vez de " + std::to_string(campos));
    return linhas;
}

std::string TextoCelula(std::string_view celula) {
    // The bare word empty means empty text; in quotes it is the word itself, as the quotes are
    // removed after this test.
    if (celula == "empty") return {};
    if (celula.size() >= 2 && celula.front() == '"' && celula.back() == '"')
        return std::string(celula.substr(1, celula.size() - 2));
    return std::string(celula);
}

}  // namespace qvor::rules
