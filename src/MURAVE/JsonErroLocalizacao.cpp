/*
 * Turns a finding's node or path into a piece of indented JSON text plus the line range to
 * highlight. LocalizarErroJson builds the chain of values from the root to the target, first by
 * identity through BuscarCadeia, otherwise by walking the segments that DividirCaminho gives. It
 * then picks the outermost value of that chain that fits the limit, sized by ContarLinhas, and
 * TFormatador writes it. ContarLinhas must keep predicting exactly the lines Escreve produces, so
 * a layout change has to be made in both.
 */
#include "MURAVE/JsonErroLocalizacao.h"

#include <charconv>

#include "platform/json/Json.h"

namespace qvor::murave {
namespace {

bool IguaisSemCaixaAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

std::string_view Apara(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

std::string Substitui(std::string s, std::string_view de, std::string_view para) {
    // The search resumes after the inserted text, so a replacement is not itself replaced again.
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

}  // namespace

TFormatador::TFormatador(const json::JsonValue* alvo) : alvo_(alvo) { texto_.reserve(4096); }

void TFormatador::FimDeLinha() {
    texto_ += "\r\n";
    ++linha_;
}

void TFormatador::Escreve(const json::JsonValue* valor, const std::string& recuo) {
    const bool alvo = valor && valor == alvo_;
    // Both marks read linha_ as it stands: here the line of the value's first character, at the
    // end the line of its closing brace or bracket. A scalar gets the same number twice.
    if (alvo) linhaInicial_ = linha_;
    const std::string interno = recuo + "  ";
    if (valor && valor->IsObject()) {
        texto_ += "{";
        FimDeLinha();
        const auto& membros = valor->Members();
        for (size_t i = 0; i < membros.size(); ++i) {
            // The name goes through the JSON writer so that its quotes and control characters come
            // out escaped.
            texto_ += interno + json::WriteCompact(*json::JsonValue::MakeString(membros[i].name)) + ": ";
            Escreve(membros[i].value.get(), interno);
            if (i + 1 < membros.size()) texto_ += ",";
            FimDeLinha();
        }
        texto_ += recuo + "}";
    } else if (valor && valor->IsArray()) {
        texto_ += "[";
        FimDeLinha();
        const auto& itens = valor->Items();
        for (size_t i = 0; i < itens.size(); ++i) {
            texto_ += interno;
            Escreve(itens[i].get(), interno);
            if (i + 1 < itens.size()) texto_ += ",";
            FimDeLinha();
        }
        texto_ += recuo + "]";
    } else {
        texto_ += valor ? json::WriteCompact(*valor) : std::string("null");
    }
    if (alvo) linhaFinal_ = linha_;
}

std::string TFormatador::Formatar(const json::JsonValue* valor) {
    texto_.clear();
    linha_ = 1;
    linhaInicial_ = linhaFinal_ = -1;
    Escreve(valor, "");
    return texto_;
}

std::vector<std::string> DividirCaminho(std::string_view caminho) {
    std::vector<std::string> r;
    std::string atual;
    const auto fecha = [&] {
        if (atual.empty()) return;
        // "~1" has to be decoded before "~0": "~01" then gives "~1", while the reverse order would
        // turn it into "/".
        r.push_back(Substitui(Substitui(atual, "~1", "/"), "~0", "~"));
        atual.clear();
    };
    for (char c : Apara(caminho)) {
        if (c == '.' || c == '/' || c == '[' || c == ']')
            fecha();
        else if (c != '#')
            atual += c;
    }
    fecha();
    return r;
}

int ContarLinhas(const json::JsonValue* valor) {
    if (!valor || (!valor->IsObject() && !valor->IsArray())) return 1;
    // Two lines for the opening and closing marks, even when empty, plus those of each child:
    // {"a":1,"b":[2]} counts 2 + 1 + (2 + 1) = 6.
    int n = 2;
    if (valor->IsObject())
        for (const auto& m : valor->Members()) n += ContarLinhas(m.value.get());
    else
        for (const auto& i : valor->Items()) n += ContarLinhas(i.get());
    return n;
}

bool BuscarCadeia(const json::JsonValue* valor, const json::JsonValue* alvo,
                  std::vector<const json::JsonValue*>& cadeia) {
    if (!valor) return false;
    cadeia.push_back(valor);
    if (valor == alvo) return true;
    if (valor->IsObject()) {
        for (const auto& m : valor->Members())
            if (BuscarCadeia(m.value.get(), alvo, cadeia)) return true;
    } else if (valor->IsArray()) {
        for (const auto& i : valor->Items())
            if (BuscarCadeia(i.get(), alvo, cadeia)) return true;
    }
    // The value is not on the way to the target, so it leaves the chain before the search goes
    // back to its parent.
    cadeia.pop_back();
    return false;
}

void LocalizarErroJson(const json::JsonValue* raiz, std::string_view caminho, const json::JsonValue* no,
                       TMuraveJsonErroLocal& resultado, int limiteLinhas) {
    resultado = TMuraveJsonErroLocal{};
    if (!raiz) return;
    std::vector<const json::JsonValue*> cadeia;
    const json::JsonValue* alvo = nullptr;
    if (no && BuscarCadeia(raiz, no, cadeia)) {
        alvo = no;
        resultado.Encontrado = true;
    } else {
        cadeia.assign(1, raiz);
        resultado.Encontrado = true;
        const json::JsonValue* atual = raiz;
        for (const std::string& seg : DividirCaminho(caminho)) {
            const json::JsonValue* proximo = nullptr;
            if (atual->IsObject()) {
                proximo = atual->Find(seg);
                // A schema-style "properties" segment is stepped over only when the object has no
                // member of that name.
                if (!proximo && IguaisSemCaixaAscii(seg, "properties")) continue;
            } else if (atual->IsArray()) {
                size_t indice = 0;
                const auto [fim, erro] = std::from_chars(seg.data(), seg.data() + seg.size(), indice);
                // The whole segment must be a number within the array: "2x", "-1" or an index
                // equal to Count() leaves the step unresolved.
                if (erro == std::errc() && fim == seg.data() + seg.size() && indice < atual->Count())
                    proximo = atual->Item(indice);
            }
            if (!proximo) {
                // The walk stops at the deepest value reached, which still becomes the target, so
                // there is text to show although Encontrado is false.
                resultado.Encontrado = false;
                break;
            }
            atual = proximo;
            cadeia.push_back(atual);
        }
        alvo = atual;
    }
    const json::JsonValue* mostrado = nullptr;
    // The chain runs from the root down, so the first value that fits is also the widest context.
    for (const json::JsonValue* v : cadeia)
        if (limiteLinhas <= 0 || ContarLinhas(v) <= limiteLinhas) {
            mostrado = v;
            break;
        }
    // Not even the target fits the limit; it is shown whole anyway.
    if (!mostrado) mostrado = alvo;
    TFormatador f(alvo);
    resultado.Texto = f.Formatar(mostrado);
    resultado.LinhaInicial = f.LinhaInicial();
    resultado.LinhaFinal = f.LinhaFinal();
    // With the target alone on display the range would cover the entire text, so only its first
    // line stays marked.
    if (mostrado == alvo && resultado.LinhaInicial < resultado.LinhaFinal) resultado.LinhaFinal = resultado.LinhaInicial;
}

}  // namespace qvor::murave
