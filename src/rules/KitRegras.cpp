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

[[noreturn]] void Falha(std::string_view tabela, const std::string& texto) {
    throw std::logic_error("tabela " + std::string(tabela) + ": " + texto);
}

bool ComecaCom(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool TerminaCom(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string Apara(std::string_view s) {
    std::size_t i = 0, f = s.size();
    while (i < f && s[i] == ' ') ++i;
    while (f > i && s[f - 1] == ' ') --f;
    return std::string(s.substr(i, f - i));
}

// The parts of a text separated by `sep`, each trimmed.
std::vector<std::string> Divide(std::string_view texto, std::string_view sep) {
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
    std::string msg = "'" + std::string(texto) + "' is not a valid integer value";
    if (!tipo.empty()) msg += " for " + std::string(tipo) + " type";
    return os::ErroConversao(texto, msg);
}

int LeInteiro(std::string_view texto, std::string_view tipo) {
    std::string_view t = texto;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    try {
        return shell::StrToInt(t);
    } catch (const os::ErroConversao&) {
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
    const uint64_t limite = negativo ? uint64_t(kMaximo) + 1 : uint64_t(kMaximo);
    for (char c : t) {
        if (c < '0' || c > '9') throw ErroInteiro(texto, tipo);
        const uint64_t d = uint64_t(c - '0');
        if (valor > (limite - d) / 10) throw ErroInteiro(texto, tipo);
        valor = valor * 10 + d;
    }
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

void TConjuntoValores::Inclui(int64_t de, int64_t ate) {
    if (de > ate) std::swap(de, ate);
    std::vector<std::pair<int64_t, int64_t>> r;
    bool posto = false;
    for (const auto& f : faixas_) {
        const bool antes = f.second < de && f.second + 1 < de;
        const bool depois = f.first > ate && f.first - 1 > ate;
        if (antes) {
            r.push_back(f);
        } else if (depois) {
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

void TConjuntoValores::Retira(const TConjuntoValores& outro) {
    for (const auto& [de, ate] : outro.faixas_) {
        std::vector<std::pair<int64_t, int64_t>> r;
        for (const auto& f : faixas_) {
            if (f.second < de || f.first > ate) {
                r.push_back(f);
                continue;
            }
            if (f.first < de) r.push_back({f.first, de - 1});
            if (f.second > ate) r.push_back({ate + 1, f.second});
        }
        faixas_ = std::move(r);
    }
}

std::size_t TConjuntoValores::RetiraSe(const std::function<bool(int64_t)>& filtro) {
    TConjuntoValores sai;
    for (int64_t v : Valores())
        if (filtro(v)) sai.Inclui(v, v);
    const std::size_t n = sai.Tamanho();
    Retira(sai);
    return n;
}

bool TConjuntoValores::Contem(int64_t valor) const {
    auto it = std::upper_bound(faixas_.begin(), faixas_.end(), valor,
                               [](int64_t v, const std::pair<int64_t, int64_t>& f) { return v < f.first; });
    if (it == faixas_.begin()) return false;
    --it;
    return valor <= it->second;
}

std::size_t TConjuntoValores::Tamanho() const {
    std::size_t n = 0;
    for (const auto& f : faixas_) n += static_cast<std::size_t>(f.second - f.first) + 1;
    return n;
}

std::vector<int64_t> TConjuntoValores::Valores() const {
    std::vector<int64_t> r;
    for (const auto& f : faixas_)
        for (int64_t v = f.first;; ++v) {
            r.push_back(v);
            if (v == f.second) break;
        }
    return r;
}

TConjuntoValores LeListaValores(std::string_view texto, std::string_view nomeTabela) {
    TConjuntoValores c;
    for (const std::string& item : Divide(texto, ",")) {
        if (item.empty()) Falha(nomeTabela, "lista com item vazio: '" + std::string(texto) + "'");
        if (ComecaCom(item, "every value from ") && TerminaCom(item, " up")) {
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
    TFaixaAnos f;
    const std::string t = Apara(texto);
    if (t == "every year") return f;
    if (ComecaCom(t, "up to ")) {
        f.ate = Ano(t.substr(6), nomeTabela);
    } else if (ComecaCom(t, "before ")) {
        f.ate = Ano(t.substr(7), nomeTabela) - 1;
    } else if (TerminaCom(t, " and earlier")) {
        f.ate = Ano(t.substr(0, t.size() - 12), nomeTabela);
    } else if (TerminaCom(t, " and later")) {
        f.de = Ano(t.substr(0, t.size() - 10), nomeTabela);
    } else if (TerminaCom(t, " on")) {
        f.de = Ano(t.substr(0, t.size() - 3), nomeTabela);
    } else if (t.find(" and ") != std::string::npos) {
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
    if (f.de > f.ate) Falha(nomeTabela, "anos inválidos '" + t + "'");
    return f;
}

// --- rule tables ----------------------------------------------------------------------------------

bool TFaixaRegra::AceitaValor(int64_t valor) const {
    switch (regra) {
        case TipoRegra::Aceita: return true;
        case TipoRegra::Recusa: return false;
        case TipoRegra::Valores: return valores.Contem(valor);
        default: return false;
    }
}

namespace {

struct LeitorTabela {
    std::string_view nome;
    std::vector<TFaixaRegra>& linhas;

    // The earlier row that a reference names: "2014–2015", "up to 2014", "PI 2014–2015" (another state),
    // "2020" (the row whose range holds that year).
    const TFaixaRegra& Referencia(const std::string& estado, std::string ref) const {
        std::string uf = estado;
        if (ref.size() > 3 && ref[2] == ' ' && std::isupper(static_cast<unsigned char>(ref[0])) &&
            std::isupper(static_cast<unsigned char>(ref[1]))) {
            uf = ref.substr(0, 2);
            ref = ref.substr(3);
        }
        for (const auto& l : linhas)
            if (l.estado == uf && l.condicao.empty() && l.textoAnos == ref) return l;
        if (!ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int ano = Ano(ref, nome);
            for (const auto& l : linhas)
                if (l.estado == uf && l.condicao.empty() && l.anos.Contem(ano)) return l;
        }
        Falha(nome, "referência desconhecida '" + ref + "'");
    }

    // "the N details of A and B other than .D": the values of the sources A and B whose detail is not D.
    void RetiraDetalhes(TConjuntoValores& valores, const std::string& frase) const {
        // the 33 details of 410 and 420 other than .0000
        const auto partes = Divide(frase, " ");
        if (partes.size() != 10 || partes[0] != "the" || partes[2] != "details" || partes[3] != "of" ||
            partes[5] != "and" || partes[7] != "other" || partes[8] != "than" || partes[9].size() < 2 ||
            partes[9][0] != '.')
            Falha(nome, "exclusão desconhecida '" + frase + "'");
        const int64_t n = Numero(partes[1], nome);
        const int64_t a = Numero(partes[4], nome), b = Numero(partes[6], nome);
        const std::string detalhe = partes[9].substr(1);
        int64_t base = 1;
        for (std::size_t i = 0; i < detalhe.size(); ++i) base *= 10;
        const int64_t d = Numero(detalhe, nome);
        const std::size_t tirados = valores.RetiraSe([&](int64_t v) {
            const int64_t fonte = v / base;
            return (fonte == a || fonte == b) && v % base != d;
        });
        if (static_cast<int64_t>(tirados) != n)
            Falha(nome, "'" + frase + "' retira " + std::to_string(tirados) + " valores");
    }

    // The rule cell of a row (its state and range already set).
    void Regra(TFaixaRegra& l, const std::string& celula) const {
        std::string texto = celula;
        // A count after the list: " (65 entries)" or " (86)".
        std::optional<std::size_t> contagem;
        if (TerminaCom(texto, ")")) {
            const std::size_t p = texto.rfind(" (");
            if (p != std::string::npos) {
                std::string dentro = texto.substr(p + 2, texto.size() - p - 3);
                if (TerminaCom(dentro, " entries")) dentro.resize(dentro.size() - 8);
                contagem = static_cast<std::size_t>(Numero(dentro, nome));
                texto.resize(p);
            }
        }
        TConjuntoValores valores;
        bool lista = false;
        for (const std::string& parte : Divide(texto, "; ")) {
            if (parte == "accept" || parte == "every code is accepted") {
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
                if (!abaixo.Vazio() && abaixo.Faixas().back().second >= limite)
                    Falha(nome, "valor fora de '" + parte + "'");
                valores.Inclui(abaixo);
                lista = true;
            } else if (ComecaCom(parte, "as ") || ComecaCom(parte, "the ")) {
                valores.Inclui(Expande(l, parte));
                lista = true;
            } else {
                valores.Inclui(LeListaValores(parte, nome));
                lista = true;
            }
        }
        if (lista) {
            l.regra = TipoRegra::Valores;
            l.valores = std::move(valores);
        }
        if (contagem && (l.regra != TipoRegra::Valores || l.valores.Tamanho() != *contagem))
            Falha(nome, "linha " + l.estado + " " + l.textoAnos + ": " +
                            std::to_string(l.regra == TipoRegra::Valores ? l.valores.Tamanho() : 0) +
                            " valores, escrito " + std::to_string(*contagem));
    }

    // "as <ref>[ without <list>][, and <list>]" or "the <ref> entries|list[ without <phrase>][,] plus <list>".
    TConjuntoValores Expande(const TFaixaRegra& l, const std::string& texto) const {
        std::string resto;
        std::string ref;
        std::string sem, mais;
        const bool como = ComecaCom(texto, "as ");
        if (como) {
            resto = texto.substr(3);
            const std::size_t pe = resto.find(", and ");
            if (pe != std::string::npos) {
                mais = resto.substr(pe + 6);
                resto.resize(pe);
            }
            const std::size_t ps = resto.find(" without ");
            if (ps != std::string::npos) {
                sem = resto.substr(ps + 9);
                resto.resize(ps);
            }
            ref = Apara(resto);
        } else {
            resto = texto.substr(4);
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
        const TFaixaRegra& base = Referencia(l.estado, ref);
        if (base.regra != TipoRegra::Valores) Falha(nome, "'" + ref + "' não é uma lista");
        TConjuntoValores c = base.valores;
        if (!sem.empty()) {
            if (ComecaCom(sem, "the ")) RetiraDetalhes(c, sem);
            else c.Retira(LeListaValores(sem, nome));
        }
        if (!mais.empty()) c.Inclui(LeListaValores(mais, nome));
        return c;
    }
};

RespostaVazio LeVazio(const std::string& celula, std::string_view nome) {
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
    const std::size_t campos = 2 + (layout.estado ? 1 : 0) + (layout.vazio ? 1 : 0);
    LeitorTabela leitor{t.nome_, t.linhas_};
    for (const auto& campo : LeArquivoDados(dados, nome, campos)) {
        std::size_t i = 0;
        TFaixaRegra l;
        if (layout.estado) {
            std::string uf = campo[i++];
            const std::size_t p = uf.find(" (");
            if (p != std::string::npos && TerminaCom(uf, ")")) {
                l.condicao = uf.substr(p + 2, uf.size() - p - 3);
                uf.resize(p);
            }
            if (uf == "any other") uf.clear();
            else if (uf.size() != 2) Falha(nome, "estado inválido '" + uf + "'");
            l.estado = uf;
        }
        std::string anos = campo[i++];
        const std::size_t p = anos.find(", ");
        if (p != std::string::npos) {
            if (!l.condicao.empty()) Falha(nome, "duas condições na linha '" + anos + "'");
            l.condicao = anos.substr(p + 2);
            anos.resize(p);
        }
        l.textoAnos = anos;
        l.anos = LeFaixaAnos(anos, nome);
        if (layout.vazio) l.vazio = LeVazio(campo[i++], nome);
        l.textoRegra = campo[i];
        leitor.Regra(l, l.textoRegra);
        t.linhas_.push_back(std::move(l));
    }
    return t;
}

bool TTabelaFaixas::TemEstado(std::string_view uf) const {
    return !uf.empty() && std::any_of(linhas_.begin(), linhas_.end(), [&](const TFaixaRegra& l) { return l.estado == uf; });
}

std::vector<const TFaixaRegra*> TTabelaFaixas::DoEstado(std::string_view uf) const {
    const std::string alvo = TemEstado(uf) ? std::string(uf) : std::string();
    std::vector<const TFaixaRegra*> r;
    for (const auto& l : linhas_)
        if (l.estado == alvo) r.push_back(&l);
    return r;
}

const TFaixaRegra* TTabelaFaixas::Escolhe(std::string_view uf, int ano,
                                          const std::function<bool(const TFaixaRegra&)>& aplica) const {
    for (const TFaixaRegra* l : DoEstado(uf))
        if (l->anos.Contem(ano) && (!aplica || aplica(*l))) return l;
    return nullptr;
}

// --- data files -----------------------------------------------------------------------------------

std::vector<std::vector<std::string>> LeArquivoDados(const char* dados, std::string_view nome, std::size_t campos) {
    auto linhas = murave::fase4::enums::LerTabelaDados(dados ? dados : "");
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != campos)
            Falha(nome, "linha " + std::to_string(i + 1) + " com " + std::to_string(linhas[i].size()) +
                            " campos em vez de " + std::to_string(campos));
    return linhas;
}

std::string TextoCelula(std::string_view celula) {
    if (celula == "empty") return {};
    if (celula.size() >= 2 && celula.front() == '"' && celula.back() == '"')
        return std::string(celula.substr(1, celula.size() - 2));
    return std::string(celula);
}

}  // namespace qvor::rules
