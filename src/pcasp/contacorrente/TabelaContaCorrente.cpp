// The engine that expands the declarative current-account tables (see TabelaContaCorrente.h).

#include "pcasp/contacorrente/TabelaContaCorrente.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "pcasp/PCASPUF.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp::contacorrente {

namespace {

// ---------------------------------------------------------------------------------------------
// Small text helpers

bool EhBranco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the same characters, so the original text must outlive the result.
std::string_view Aparado(std::string_view s) {
    while (!s.empty() && EhBranco(s.front())) s.remove_prefix(1);
    while (!s.empty() && EhBranco(s.back())) s.remove_suffix(1);
    return s;
}

// substr shortens to the text's length, so a text shorter than the prefix simply compares unequal.
bool ComecaCom(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool EhLetraIdent(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' || (c >= '0' && c <= '9');
}

// For errors in the table's own wording. Because it never returns, callers may use an optional
// right after the check that calls it.
[[noreturn]] void ErroTabela(const TTabelaContaCorrente& t, const std::string& msg) {
    throw EPCASPErro("Tabela de conta corrente " + std::string(t.construtor) + ": " + msg);
}

// The whole trimmed text must be a number; empty, trailing characters or overflow give no value,
// and each caller decides whether that is an error.
std::optional<int> Numero(std::string_view s) {
    s = Aparado(s);
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Splits at the separator character outside parentheses, single and double quotes.
std::vector<std::string_view> Divide(std::string_view s, char sep) {
    // The parts are views into s, and there is at least one even for an empty text, which is why
    // callers may use front() unchecked. Splitting "COALESCE(A, B), C" at the comma gives two
    // parts, as the first comma is inside parentheses.
    std::vector<std::string_view> partes;
    int nivel = 0;
    char aspas = 0;
    size_t inicio = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Inside quotes only the same quote character counts, so parentheses and the other kind of
        // quote do not disturb the nesting level.
        if (aspas) {
            if (c == aspas) aspas = 0;
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            --nivel;
        } else if (c == sep && nivel == 0) {
            partes.push_back(s.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    partes.push_back(s.substr(inicio));
    return partes;
}

// ---------------------------------------------------------------------------------------------
// Years and kinds

using TIntervalos = std::vector<std::pair<int, int>>;

// Turns a year phrase into closed intervals, with INT_MIN and INT_MAX as open ends: "before 2014"
// ends at 2013, "2014 to 2015" includes both years.
TIntervalos Anos(const TTabelaContaCorrente& t, std::string_view texto) {
    const std::string s = MaiusculasAscii(Aparado(texto));
    auto num = [&](std::string_view n) {
        auto v = Numero(n);
        if (!v) ErroTabela(t, "anos inválidos: " + std::string(texto));
        return *v;
    };
    if (s == "ALL") return {{INT_MIN, INT_MAX}};
    // Leaves a one-year gap: "all but 2020" becomes everything up to 2019 and everything from
    // 2021.
    if (ComecaCom(s, "ALL BUT ")) {
        const int y = num(std::string_view(s).substr(8));
        return {{INT_MIN, y - 1}, {y + 1, INT_MAX}};
    }
    if (ComecaCom(s, "BEFORE ")) return {{INT_MIN, num(std::string_view(s).substr(7)) - 1}};
    // Must be tested before the " TO " search below, which would also match "UP TO 2015" and then
    // fail to read "UP" as a year.
    if (ComecaCom(s, "UP TO ")) return {{INT_MIN, num(std::string_view(s).substr(6))}};
    if (ComecaCom(s, "FROM ")) return {{num(std::string_view(s).substr(5)), INT_MAX}};
    if (s.size() > 3 && s.substr(s.size() - 3) == " ON") return {{num(std::string_view(s).substr(0, s.size() - 3)), INT_MAX}};
    if (auto p = s.find(" TO "); p != std::string::npos) {
        return {{num(std::string_view(s).substr(0, p)), num(std::string_view(s).substr(p + 4))}};
    }
    const int y = num(s);
    return {{y, y}};
}

bool Cobre(const TIntervalos& iv, int ano) {
    for (auto [de, ate] : iv) {
        if (ano >= de && ano <= ate) return true;
    }
    return false;
}

struct TTipos {
    bool todos = false;
    std::vector<int> lista;
};

TTipos Tipos(const TTabelaContaCorrente& t, std::string_view texto) {
    TTipos r;
    if (Aparado(texto) == "every kind") {
        r.todos = true;
        return r;
    }
    std::string s(texto);
    // Reduces the wording to commas: "1, 2 and 3" becomes "1, 2,3", and Numero trims each part.
    s = SubstituiTodos(s, " and ", ",");
    for (auto parte : Divide(s, ',')) {
        auto v = Numero(parte);
        if (!v || *v < 0) ErroTabela(t, "tipos inválidos: " + std::string(texto));
        r.lista.push_back(*v);
    }
    return r;
}

bool TemTipo(const TTipos& ts, int tipo) {
    if (ts.todos) return true;
    return std::find(ts.lista.begin(), ts.lista.end(), tipo) != ts.lista.end();
}

// "as kind N" or "as kind N of Y".
struct TReferencia {
    int tipo = 0;
    std::optional<int> ano;
};

// Reads only the text before the first semicolon; clauses are left to the caller. "as kind 5 of
// 2015; without X" gives kind 5 and year 2015, and a text that is no reference gives no value.
std::optional<TReferencia> Referencia(const TTabelaContaCorrente& t, std::string_view espec) {
    espec = Aparado(espec.substr(0, espec.find(';')));
    if (!ComecaCom(espec, "as kind ")) return std::nullopt;
    std::string_view resto = espec.substr(8);
    TReferencia r;
    const auto p = resto.find(" of ");
    auto tipo = Numero(resto.substr(0, p));
    if (!tipo) ErroTabela(t, "referência inválida: " + std::string(espec));
    r.tipo = *tipo;
    if (p != std::string_view::npos) {
        auto ano = Numero(resto.substr(p + 4));
        if (!ano) ErroTabela(t, "referência inválida: " + std::string(espec));
        r.ano = *ano;
    }
    return r;
}

// These letters are answered with a field array; the others are answered with a text.
bool EhLetraDeCampos(std::string_view letra) { return letra == "A" || letra == "A2" || letra == "AP"; }
bool EhLetraDeAgrupamento(std::string_view letra) { return letra == "G" || letra == "TCEG"; }

// An empty view stands both for a column left blank and for an unknown letter.
std::string_view CampoDaLinha(const TLinha& l, std::string_view letra) {
    if (letra == "A") return l.A;
    if (letra == "S") return l.S;
    if (letra == "G") return l.G;
    if (letra == "TCES") return l.TCES;
    if (letra == "TCEG") return l.TCEG;
    if (letra == "AP") return l.AP;
    if (letra == "A2") return l.A2;
    return {};
}

// ---------------------------------------------------------------------------------------------
// Answers

struct TItem {
    std::string campo;        // the key field it stands for, when it stands for one
    std::string selecao;      // as a select list writes it
    std::string agrupamento;  // as a grouping list writes it
};

struct TResposta {
    std::vector<std::string> campos;     // key-field letters
    std::vector<TItem> itens;            // text letters
    // When present it takes precedence over itens, which then only serve evaluations that build on
    // this answer.
    std::optional<std::string> texto;    // a text given whole
};

std::string Junta(const std::vector<TItem>& itens, bool agrupamento) {
    std::string r;
    for (size_t i = 0; i < itens.size(); ++i) {
        if (i) r += ", ";
        r += agrupamento ? itens[i].agrupamento : itens[i].selecao;
    }
    return r;
}

std::string Texto(const TResposta& r, std::string_view letra) {
    if (r.texto) return *r.texto;
    return Junta(r.itens, EhLetraDeAgrupamento(letra));
}

// Only a plain journal column yields a field name: "CONDIA_TCE.UG" gives "UG", while an expression
// that goes on after the column gives an empty name.
std::string CampoDoItem(std::string_view selecao) {
    constexpr std::string_view prefixo = "CONDIA_TCE.";
    if (!ComecaCom(selecao, prefixo)) return {};
    std::string_view resto = selecao.substr(prefixo.size());
    for (char c : resto) {
        if (!EhLetraIdent(c)) return {};
    }
    return std::string(resto);
}

TItem ItemLiteral(std::string texto) {
    TItem it;
    it.campo = CampoDoItem(texto);
    // Both derived forms are computed before the text is moved away on the next line.
    it.agrupamento = SemAlias(texto);
    it.selecao = std::move(texto);
    return it;
}

// Works out one kind, letter and year at a time. Rows may refer to other kinds, letters or years,
// so evaluation is recursive and intermediate answers are kept as items, which clauses can still
// edit, until Texto joins them.
class TAvaliador {
public:
    TAvaliador(const TTabelaContaCorrente& t, std::string_view filtroFonte) : t_(t), filtroFonte_(filtroFonte) {}

    std::optional<TResposta> Avalia(int tipo, std::string_view letra, int ano) {
        // Two kinds that refer to each other would recurse for ever; past 20 nested evaluations
        // the table is reported as cyclic.
        if (++profundidade_ > 20) ErroTabela(t_, "referências em ciclo");
        // Lowers the depth on every way out from here, exceptions included, so one evaluator can
        // serve many requests.
        struct Saida {
            int& p;
            ~Saida() { --p; }
        } saida{profundidade_};

        const std::string_view espec = Especificacao(tipo, letra, ano);
        // An empty specification and the word "none" both end as no answer, which leaves the
        // caller's result untouched.
        if (espec.empty() || Aparado(espec) == "none") return std::nullopt;
        if (EhLetraDeCampos(letra)) {
            // The same letter is looked up for the other kind, in the year the reference names or
            // else in the current one.
            if (auto ref = Referencia(t_, espec)) return Avalia(ref->tipo, letra, ref->ano.value_or(ano));
            TResposta r;
            for (auto tok : Divide(espec, ',')) AcrescentaCampos(Aparado(tok), ano, r.campos);
            return r;
        }
        if (ComecaCom(espec, "text:")) {
            std::string_view corpo = espec.substr(5);
            // Drops just the one blank after "text:"; any further blanks belong to the answer.
            if (!corpo.empty() && corpo.front() == ' ') corpo.remove_prefix(1);
            TResposta r;
            r.texto = Expande(corpo, ano);
            // The text is also cut into items, so that references with clauses and "without
            // aliases" can work from it.
            for (auto& item : ItensDaLista(*r.texto)) r.itens.push_back(ItemLiteral(item));
            return r;
        }
        auto clausulas = Divide(espec, ';');
        const std::string_view base = Aparado(clausulas.front());
        TResposta r;
        if (auto ref = Referencia(t_, base)) {
            auto outra = Avalia(ref->tipo, letra, ref->ano.value_or(ano));
            if (!outra) return std::nullopt;
            r = std::move(*outra);
            // Clauses edit items, so the copied whole text is dropped here; otherwise the check
            // before AplicaClausula would raise.
            if (clausulas.size() > 1) r.texto.reset();
        } else if (base == "standard") {
            // Starts from the evaluated "A" answer, not from the row's wording, so "as kind N" and
            // sequences are already resolved. A row with "standard" but no key fields is a table
            // error.
            auto a = Avalia(tipo, "A", ano);
            if (!a) ErroTabela(t_, "lista padrão sem campos, tipo " + std::to_string(tipo));
            r.itens = ItensPadrao(a->campos, ano);
        } else if (base == "without aliases") {
            // TCEG takes its items from TCES, any other letter from S, and the grouping form then
            // serves as both forms.
            auto origem = Avalia(tipo, letra == "TCEG" ? "TCES" : "S", ano);
            if (!origem) return std::nullopt;
            for (auto& it : origem->itens) r.itens.push_back({it.campo, it.agrupamento, it.agrupamento});
        } else if (base == "as the select list" || base == "the select list") {
            auto s = Avalia(tipo, "S", ano);
            if (!s) return std::nullopt;
            r.itens = s->itens;
            // Fixing the whole text keeps the select wording, aliases included, even for a
            // grouping letter. It also means that no clause may follow.
            r.texto = Texto(*s, "S");
        } else {
            for (auto tok : Divide(base, ',')) {
                auto itens = ItensDoToken(Aparado(tok), ano);
                r.itens.insert(r.itens.end(), itens.begin(), itens.end());
            }
        }
        // Clauses run from left to right, each on the list left by the one before, so their order
        // can change the outcome.
        for (size_t i = 1; i < clausulas.size(); ++i) {
            if (r.texto) ErroTabela(t_, "cláusula sobre um texto inteiro");
            AplicaClausula(Aparado(clausulas[i]), ano, r.itens);
        }
        return r;
    }

    std::optional<TResultadoContaCorrente> Resultado(int tipo, std::string_view letra, int ano) {
        auto r = Avalia(tipo, letra, ano);
        if (!r) return std::nullopt;
        // Field letters give the array even when it is empty; no answer at all was already
        // returned above.
        if (EhLetraDeCampos(letra)) return TResultadoContaCorrente(TCamposChave(r->campos));
        return TResultadoContaCorrente(Texto(*r, letra));
    }

    // Ignores years, so a kind counts as existing even when no row covers the requested year.
    bool TipoExiste(int tipo) const {
        for (const auto& l : t_.linhas) {
            if (TemTipo(Tipos(t_, l.tipos), tipo)) return true;
        }
        return false;
    }

private:
    std::string_view Especificacao(int tipo, std::string_view letra, int ano) const {
        std::string_view achada;
        int quantas = 0;
        // Separates a kind with a row whose column is blank, which falls through to the table's
        // defaults, from a kind without any row, which gets nothing.
        bool existe = false;
        for (const auto& l : t_.linhas) {
            if (!TemTipo(Tipos(t_, l.tipos), tipo) || !Cobre(Anos(t_, l.anos), ano)) continue;
            existe = true;
            const std::string_view e = CampoDaLinha(l, letra);
            // Several rows may cover the same kind and year as long as just one of them fills this
            // letter.
            if (e.empty()) continue;
            achada = e;
            ++quantas;
        }
        if (quantas > 1) {
            ErroTabela(t_, "tipo " + std::to_string(tipo) + ", letra " + std::string(letra) + ", ano " +
                               std::to_string(ano) + " em mais de uma linha");
        }
        if (quantas == 1 || !existe) return achada;
        // The first default that fits the letter and year wins.
        for (const auto& p : t_.padroes) {
            if (p.letra == letra && Cobre(Anos(t_, p.anos), ano)) return p.especificacao;
        }
        return {};
    }

    const TSequencia* Sequencia(std::string_view nome) const {
        for (const auto& s : t_.sequencias) {
            if (s.nome == nome) return &s;
        }
        return nullptr;
    }

    // One label may have several entries for different years; the first that covers the year is
    // used.
    const TRotulo* Rotulo(std::string_view nome, int ano) const {
        for (const auto& r : t_.rotulos) {
            if (r.nome == nome && Cobre(Anos(t_, r.anos), ano)) return &r;
        }
        return nullptr;
    }

    // A text with {label} and {FiltroFonte} put in.
    std::string Expande(std::string_view s, int ano) {
        std::string r;
        size_t i = 0;
        while (i < s.size()) {
            const size_t a = s.find('{', i);
            if (a == std::string_view::npos) {
                r.append(s.substr(i));
                break;
            }
            const size_t f = s.find('}', a);
            if (f == std::string_view::npos) ErroTabela(t_, "chave sem fim em " + std::string(s));
            r.append(s.substr(i, a - i));
            const std::string_view nome = s.substr(a + 1, f - a - 1);
            if (nome == "FiltroFonte") {
                // The caller's source expression goes in as it stands: braces inside it are not
                // expanded, unlike those inside labels.
                r.append(filtroFonte_);
            } else {
                r.append(TextoDoRotulo(nome, ano));
            }
            i = f + 1;
        }
        return r;
    }

    std::string TextoDoRotulo(std::string_view nome, int ano) {
        // This name is built in and is tested first, so an entry of the same name in the table
        // does not change the text.
        if (nome == "financial-surplus item") return std::string(kItemSuperavit);
        const TRotulo* r = Rotulo(nome, ano);
        if (!r) ErroTabela(t_, "rótulo desconhecido: " + std::string(nome));
        return Expande(r->texto, ano);
    }

    TItem ItemDoRotulo(std::string_view nome, int ano) {
        TItem it;
        it.selecao = TextoDoRotulo(nome, ano);
        const TRotulo* r = Rotulo(nome, ano);
        // Three ways to the grouping form: the select text with its alias, the label's own
        // grouping text, or the select text with the alias cut off. r is null only for the
        // built-in item, as TextoDoRotulo raises for other unknown names.
        if (r && r->mantemAlias) it.agrupamento = it.selecao;
        else if (r && !r->agrupamento.empty()) it.agrupamento = Expande(r->agrupamento, ano);
        else it.agrupamento = SemAlias(it.selecao);
        return it;
    }

    void AcrescentaCampos(std::string_view tok, int ano, std::vector<std::string>& campos) {
        // A pair of quotes stands for an empty field name, which keeps its place in the key.
        if (tok == "\"\"") {
            campos.emplace_back();
        } else if (tok.size() > 2 && tok.front() == '*' && tok.back() == '*') {
            const TSequencia* s = Sequencia(tok.substr(1, tok.size() - 2));
            if (!s) ErroTabela(t_, "sequência desconhecida: " + std::string(tok));
            // Sequences may contain sequences. In Bahia's kind 4 from 2016, UG and BALCO plus the
            // two sequences expand to 2 + 8 + 3 = 13 fields.
            for (auto parte : Divide(s->campos, ',')) AcrescentaCampos(Aparado(parte), ano, campos);
        } else {
            if (tok.empty()) ErroTabela(t_, "campo vazio");
            for (char c : tok) {
                if (!EhLetraIdent(c)) ErroTabela(t_, "campo inválido: " + std::string(tok));
            }
            campos.emplace_back(tok);
        }
    }

    // The standard item of one key field (no item for a field that a rule drops).
    std::optional<TItem> ItemDoCampo(std::string_view campo, int ano) {
        for (const auto& regra : t_.padrao) {
            // Rules with a following field describe pairs and are skipped here; ItensPadrao
            // applies them.
            if (regra.campo != campo || !regra.seguinte.empty()) continue;
            // A rule without a label removes the field from text answers, though it remains in the
            // key.
            if (regra.rotulo.empty()) return std::nullopt;
            TItem it = ItemDoRotulo(regra.rotulo, ano);
            it.campo = std::string(campo);
            return it;
        }
        if (campo.empty()) return std::nullopt;
        if (campo == "ISF") {
            TItem it = ItemLiteral(std::string(kItemSuperavit));
            // The item's text is not a plain ISF column, so the name is set by hand; clauses such
            // as "ISF as CONDIA_TCE.ISF" find the item by it.
            it.campo = "ISF";
            return it;
        }
        const std::string s = "CONDIA_TCE." + std::string(campo);
        return TItem{std::string(campo), s, s};
    }

    std::vector<TItem> ItensPadrao(const std::vector<std::string>& campos, int ano) {
        std::vector<TItem> itens;
        for (size_t i = 0; i < campos.size(); ++i) {
            bool feito = false;
            // Pair rules come before single-field rules, so two neighbouring fields can become one
            // item.
            for (const auto& regra : t_.padrao) {
                if (regra.seguinte.empty() || regra.campo != campos[i]) continue;
                // The last field has no neighbour; the size test comes first and prevents reading
                // past the end.
                if (i + 1 >= campos.size() || campos[i + 1] != regra.seguinte) continue;
                if (!regra.rotulo.empty()) {
                    TItem it = ItemDoRotulo(regra.rotulo, ano);
                    it.campo = campos[i];
                    itens.push_back(std::move(it));
                }
                // Skips the second field of the pair, and the loop's own step then moves on. This
                // happens even without a label, so such a rule drops both fields.
                ++i;
                feito = true;
                break;
            }
            if (feito) continue;
            if (auto it = ItemDoCampo(campos[i], ano)) itens.push_back(std::move(*it));
        }
        return itens;
    }

    std::vector<TItem> ItensDoToken(std::string_view tok, int ano) {
        // The form of the token decides, in this order: quoted text, starred name, text with a
        // dot, bare field name. The quotes are removed here and labels inside are expanded.
        if (tok.size() >= 2 && tok.front() == '"' && tok.back() == '"') {
            return {ItemLiteral(Expande(tok.substr(1, tok.size() - 2), ano))};
        }
        if (tok.size() > 2 && tok.front() == '*' && tok.back() == '*') {
            const std::string_view nome = tok.substr(1, tok.size() - 2);
            // A sequence wins over a label of the same name. Its fields are converted one by one,
            // so pair rules do not apply on this path.
            if (const TSequencia* s = Sequencia(nome)) {
                std::vector<std::string> campos;
                for (auto parte : Divide(s->campos, ',')) AcrescentaCampos(Aparado(parte), ano, campos);
                std::vector<TItem> itens;
                for (auto& c : campos) {
                    if (auto it = ItemDoCampo(c, ano)) itens.push_back(std::move(*it));
                }
                return itens;
            }
            return {ItemDoRotulo(nome, ano)};
        }
        if (tok.find('.') != std::string_view::npos) return {ItemLiteral(std::string(tok))};
        if (tok.empty()) ErroTabela(t_, "item vazio");
        if (auto it = ItemDoCampo(tok, ano)) return {std::move(*it)};
        // Reached when a rule drops the field: the list simply gets no item for it.
        return {};
    }

    // Words, "quoted texts" and *labels* of a clause.
    std::vector<std::string_view> Palavras(std::string_view s) const {
        std::vector<std::string_view> r;
        size_t i = 0;
        while (i < s.size()) {
            if (EhBranco(s[i])) {
                ++i;
                continue;
            }
            size_t f;
            if (s[i] == '"' || s[i] == '*') {
                // A quoted or starred word runs to its matching mark, blanks included, and keeps
                // both marks so that ItensDoToken can recognise it.
                f = s.find(s[i], i + 1);
                if (f == std::string_view::npos) ErroTabela(t_, "cláusula inválida: " + std::string(s));
                ++f;
            } else {
                f = i;
                while (f < s.size() && !EhBranco(s[f])) ++f;
            }
            r.push_back(s.substr(i, f - i));
            i = f;
        }
        return r;
    }

    size_t Localiza(std::string_view tok, int ano, const std::vector<TItem>& itens) {
        // A bare word is matched against the field name; a token with a dot, quote or star is
        // matched against the item's text in either form.
        const bool nu = tok.find_first_of(".\"*") == std::string_view::npos;
        std::string selecao, agrupamento;
        if (!nu) {
            auto its = ItensDoToken(tok, ano);
            if (its.empty()) ErroTabela(t_, "item sem texto: " + std::string(tok));
            // Only the first item of the token is compared, so a sequence is located by its first
            // field.
            selecao = its.front().selecao;
            agrupamento = its.front().agrupamento;
        }
        for (size_t i = 0; i < itens.size(); ++i) {
            if (nu ? itens[i].campo == tok : (itens[i].selecao == selecao || itens[i].agrupamento == agrupamento)) {
                return i;
            }
        }
        // A clause that names an absent item is an error, so editing a base list can break the
        // clauses of kinds that refer to it.
        ErroTabela(t_, "item não encontrado: " + std::string(tok));
    }

    void AplicaClausula(std::string_view clausula, int ano, std::vector<TItem>& itens) {
        const auto p = Palavras(clausula);
        auto novos = [&](std::string_view tok) {
            auto its = ItensDoToken(tok, ano);
            if (its.empty()) ErroTabela(t_, "item sem texto: " + std::string(tok));
            return its;
        };
        if (p.size() == 4 && p[0] == "with" && (p[2] == "after" || p[2] == "before")) {
            auto its = novos(p[1]);
            // The position is that of the neighbour, plus one for "after"; a token that yields
            // several items is inserted as a block in its own order.
            size_t pos = Localiza(p[3], ano, itens) + (p[2] == "after" ? 1 : 0);
            itens.insert(itens.begin() + static_cast<std::ptrdiff_t>(pos), its.begin(), its.end());
        } else if (p.size() == 5 && p[0] == "with" && p[2] == "at" && p[3] == "the" && p[4] == "end") {
            auto its = novos(p[1]);
            itens.insert(itens.end(), its.begin(), its.end());
        } else if (p.size() == 2 && p[0] == "without") {
            // Removes the first match only; a second item with the same name stays.
            itens.erase(itens.begin() + static_cast<std::ptrdiff_t>(Localiza(p[1], ano, itens)));
        } else if (p.size() == 3 && p[1] == "as") {
            const size_t pos = Localiza(p[0], ano, itens);
            auto its = novos(p[2]);
            // The replacements take over the old field name, so later clauses still find the item
            // by it. The name is copied first because the erase below destroys the original.
            const std::string campo = itens[pos].campo;
            itens.erase(itens.begin() + static_cast<std::ptrdiff_t>(pos));
            for (auto& it : its) it.campo = campo;
            itens.insert(itens.begin() + static_cast<std::ptrdiff_t>(pos), its.begin(), its.end());
        } else if (p.size() == 3 && (p[1] == "before" || p[1] == "after")) {
            const size_t de = Localiza(p[0], ano, itens);
            TItem it = itens[de];
            itens.erase(itens.begin() + static_cast<std::ptrdiff_t>(de));
            // The target is located after the removal, because removing an item shifts the later
            // ones. For A, B, C and "A after C" the list becomes B, C, then C is at 1 and A goes
            // in at 2.
            const size_t pos = Localiza(p[2], ano, itens) + (p[1] == "after" ? 1 : 0);
            itens.insert(itens.begin() + static_cast<std::ptrdiff_t>(pos), std::move(it));
        } else {
            ErroTabela(t_, "cláusula inválida: " + std::string(clausula));
        }
    }

    const TTabelaContaCorrente& t_;
    // A view, not a copy: the caller's expression must stay alive as long as the evaluator.
    std::string_view filtroFonte_;
    int profundidade_ = 0;
};

// Whether a kind's answers (to one letter, or to every letter of the table) change with the year.
bool MudaComOAno(const TTabelaContaCorrente& t, int tipo, std::string_view letra) {
    // The answer depends only on the table, kind and letter, so it is worked out once and
    // remembered with the table.
    TMemoriaTabela& memoria = *t.memoria;
    const auto chave = std::make_pair(tipo, std::string(letra));
    {
        // The lock covers just the map access, not the evaluation. Two threads may compute the
        // same entry at once, but both store the same value.
        std::lock_guard<std::mutex> g(memoria.mutex);
        if (auto it = memoria.mudaComOAno.find(chave); it != memoria.mudaComOAno.end()) return it->second;
    }
    std::vector<std::string_view> letras;
    if (letra.empty()) letras = t.letras;
    else letras = {letra};
    TAvaliador av(t, {});
    bool muda = false;
    for (auto l : letras) {
        std::optional<std::string> primeiro;
        bool temPrimeiro = false;
        // Comparing these years is enough, because answers can change only at the limits that the
        // table names.
        for (int ano : AnosRepresentativos(t)) {
            auto r = av.Avalia(tipo, l, ano);
            std::optional<std::string> v;
            if (r) v = EhLetraDeCampos(l) ? [&] {
                std::string s;
                // The separator keeps field lists apart that would otherwise join to the same
                // text, such as AB, C and A, BC.
                for (auto& c : r->campos) s += c + "\x1f";
                return s;
            }()
                                       : Texto(*r, l);
            // The flag is needed because primeiro may rightly be empty: no answer in one year and
            // an answer in another counts as a change.
            if (!temPrimeiro) {
                primeiro = v;
                temPrimeiro = true;
            } else if (v != primeiro) {
                muda = true;
            }
        }
    }
    std::lock_guard<std::mutex> g(memoria.mutex);
    memoria.mudaComOAno[chave] = muda;
    return muda;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::vector<std::string> ItensDaLista(std::string_view lista) {
    std::vector<std::string> itens;
    // Without this test a blank list would come back as one empty item, since Divide returns at
    // least one part.
    if (Aparado(lista).empty()) return itens;
    for (auto parte : Divide(lista, ',')) itens.emplace_back(Aparado(parte));
    return itens;
}

// Reads backwards: the last word, blanks, then "AS" in any case. "COALESCE(A, B) AS ISF" gives
// "COALESCE(A, B)"; a text that does not fit comes back trimmed but otherwise whole.
std::string SemAlias(std::string_view item) {
    std::string_view s = Aparado(item);
    size_t f = s.size();
    size_t i = f;
    while (i > 0 && EhLetraIdent(s[i - 1])) --i;
    if (i == f || i < 3) return std::string(s);
    size_t j = i;
    if (!EhBranco(s[j - 1])) return std::string(s);
    while (j > 0 && EhBranco(s[j - 1])) --j;
    if (j < 2) return std::string(s);
    const std::string as = MaiusculasAscii(s.substr(j - 2, 2));
    if (as != "AS") return std::string(s);
    const size_t k = j - 2;
    if (k == 0) return std::string(s);
    // "AS" must be a word of its own or follow a closing parenthesis. In "ALIAS X" the letter
    // before it is an I, so nothing is cut.
    if (!EhBranco(s[k - 1]) && s[k - 1] != ')') return std::string(s);
    return std::string(Aparado(s.substr(0, k)));
}

std::vector<int> TiposDaTabela(const TTabelaContaCorrente& t) {
    // The set sorts the kinds and removes repeats across rows; a row for every kind adds none.
    std::set<int> tipos;
    for (const auto& l : t.linhas) {
        for (int k : Tipos(t, l.tipos).lista) tipos.insert(k);
    }
    return {tipos.begin(), tipos.end()};
}

std::vector<int> AnosRepresentativos(const TTabelaContaCorrente& t) {
    std::set<int> anos;
    auto junta = [&](std::string_view texto) {
        for (auto [de, ate] : Anos(t, texto)) {
            // Takes each finite limit with the years on both sides: "2014 to 2015" adds 2013 to
            // 2016. That catches the change wherever an interval starts or ends.
            for (int v : {de, ate}) {
                // Open ends are no real years, and stepping beyond them would overflow.
                if (v == INT_MIN || v == INT_MAX) continue;
                anos.insert(v - 1);
                anos.insert(v);
                anos.insert(v + 1);
            }
        }
    };
    auto referencias = [&](std::string_view e) {
        if (auto r = Referencia(t, e); r && r->ano) anos.insert(*r->ano);
    };
    for (const auto& l : t.linhas) {
        junta(l.anos);
        for (auto e : {l.A, l.S, l.G, l.TCES, l.TCEG, l.AP, l.A2}) referencias(e);
    }
    for (const auto& r : t.rotulos) junta(r.anos);
    for (const auto& p : t.padroes) junta(p.anos);
    if (!t.textoAno.empty()) junta(t.textoAno);
    // With no year limits one year is as good as another, but the list must not be empty because
    // ExecutaTabela takes its front.
    if (anos.empty()) anos.insert(2000);
    return {anos.begin(), anos.end()};
}

std::optional<TResultadoContaCorrente> RespostaDaTabela(const TTabelaContaCorrente& tabela,
                                                        std::string_view filtroFonte, int tipo,
                                                        std::string_view parte, int ano) {
    // Works on a year already converted, and applies neither the table's required state nor its
    // way of reading the year.
    TAvaliador av(tabela, filtroFonte);
    return av.Resultado(tipo, parte, ano);
}

void ExecutaTabela(const TTabelaContaCorrente& t, const TContextoContaCorrente& contexto, int tipo,
                   std::string_view parte, TResultadoContaCorrente& result) {
    if (!t.ufExigida.empty() && contexto.UFPlano != t.ufExigida) return;
    TAvaliador av(t, contexto.FiltroFonte);
    const bool letraConhecida = std::find(t.letras.begin(), t.letras.end(), parte) != t.letras.end();
    // The earliest representative year, used wherever the answer does not depend on the fiscal
    // year.
    const int anoQualquer = AnosRepresentativos(t).front();
    auto atribui = [&](int ano) {
        if (!letraConhecida) return;
        // Assigns only when there is an answer, which is how the caller's earlier result survives.
        if (auto r = av.Resultado(tipo, parte, ano)) result = std::move(*r);
    };
    // Kept as a function so that the text is converted, and can raise, only at the point where a
    // mode calls it.
    auto ano = [&] { return InteiroDoTexto(contexto.Exercicio); };

    switch (t.leituraAno) {
    case TLeituraAno::Nunca:
        atribui(anoQualquer);
        break;
    case TLeituraAno::TextoIgual: {
        // The fiscal year is compared as text and never converted, so a malformed one does not
        // raise here; it counts as year 0.
        const int proprio = InteiroDoTexto(t.textoAno);
        // any other text takes the rows of the other years
        atribui(contexto.Exercicio == t.textoAno ? proprio : 0);
        break;
    }
    case TLeituraAno::Inicio: {
        const int y = ano();
        // Sets the empty text first; a row that answers for the year then overwrites it.
        if (t.vazioDesde && y >= *t.vazioDesde) result = std::string();
        atribui(y);
        break;
    }
    case TLeituraAno::PorTipo: {
        // An unknown kind leaves before the year is read, so a bad year goes unnoticed for it.
        if (!av.TipoExiste(tipo)) return;
        const bool aposA = std::find(t.anoAposLetraA.begin(), t.anoAposLetraA.end(), tipo) != t.anoAposLetraA.end();
        // For these kinds the "A" answer is stored before the year is converted, so it is already
        // in the result if the conversion raises.
        if (aposA && parte == "A") atribui(anoQualquer);
        // The empty letter asks about all letters of the table: the year is read if any of them
        // changes, even when the requested one does not.
        const int y = MudaComOAno(t, tipo, {}) ? ano() : anoQualquer;
        if (!(aposA && parte == "A")) atribui(y);
        break;
    }
    case TLeituraAno::PorLetra:
        if (!letraConhecida || !av.TipoExiste(tipo)) return;
        // Here only the requested letter counts, so a bad year raises an error just for letters
        // whose answer depends on it.
        atribui(MudaComOAno(t, tipo, parte) ? ano() : anoQualquer);
        break;
    case TLeituraAno::PorLetraPrimeiraForma:
        if (!letraConhecida || !av.TipoExiste(tipo)) return;
        // The first form remains in the result when the year cannot be converted, or when the
        // table has no answer for that year.
        if (MudaComOAno(t, tipo, parte)) {
            atribui(anoQualquer);  // the earliest form first
            atribui(ano());
        } else {
            atribui(anoQualquer);
        }
        break;
    }
}

}  // namespace qvor::pcasp::contacorrente
