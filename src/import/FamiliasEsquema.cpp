/*
 * Turns a document's schema reference into the path of the schema file that validates it. The
 * embedded tab-separated text is parsed once into rows, the reference picks a row by substring,
 * and that row's folder and year-filled base name are joined to the root.
 */
#include "import/FamiliasEsquema.h"

#include <sstream>
#include <stdexcept>

#include "DataModules/tdm/Layouts.h"
#include "platform/os/Caminho.h"

namespace qvor::importacao {

extern const char* const DadosFamiliasEsquema;

namespace {

// The search resumes after the inserted text, so a replacement that contains the mark cannot loop
// forever.
void Troca(std::string& s, const std::string& de, const std::string& para) {
    for (auto p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}

std::vector<TFamiliaEsquema> LeTabela() {
    std::vector<TFamiliaEsquema> r;
    std::istringstream in(DadosFamiliasEsquema);
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.empty() || linha[0] == '#') continue;
        TFamiliaEsquema f;
        const auto a = linha.find('\t');
        // A missing first tab carries npos into b, so the one test below catches both missing
        // tabs.
        const auto b = a == std::string::npos ? a : linha.find('\t', a + 1);
        if (b == std::string::npos) throw std::logic_error("FamiliasEsquema.tsv: linha sem três colunas: " + linha);
        f.texto = linha.substr(0, a);
        f.pasta = linha.substr(a + 1, b - a - 1);
        f.base = linha.substr(b + 1);
        r.push_back(std::move(f));
    }
    return r;
}

}  // namespace

const std::vector<TFamiliaEsquema>& FamiliasEsquema() {
    // Parsed on the first call; if a bad row throws, the static stays uninitialised and the next
    // call parses again.
    static const std::vector<TFamiliaEsquema> t = LeTabela();
    return t;
}

std::optional<TFamiliaEsquema> FamiliaDaReferencia(const std::string& referencia) {
    const std::string ref = os::Maiusculas(referencia);
    for (const auto& f : FamiliasEsquema())
        if (ref.find(f.texto) != std::string::npos) return f;
    return std::nullopt;
}

std::string BaseEsquema(const TFamiliaEsquema& familia, const std::string& anoLayout) {
    std::string base = familia.base;
    int seguinte = 0;
    try {
        // "2014" gives 2015 for {Y+1}; text that is not a number gives 0, while {Y} still takes it
        // unchanged.
        seguinte = std::stoi(anoLayout) + 1;
    } catch (...) {
        seguinte = 0;
    }
    Troca(base, "{Y+1}", std::to_string(seguinte));
    Troca(base, "{Y}", anoLayout);
    Troca(base, "{L}", datamodules::kAnoLayoutPrograma);
    return base;
}

std::optional<std::string> CaminhoEsquemaFamilia(const std::string& referencia, const std::string& raiz,
                                                 const std::string& anoLayout) {
    const auto f = FamiliaDaReferencia(referencia);
    if (!f) return std::nullopt;
    // Every trailing separator goes, so a root of "/" becomes empty and the path still starts with
    // one "/".
    std::string r = raiz;
    while (!r.empty() && (r.back() == '/' || r.back() == '\\')) r.pop_back();
    return r + "/" + f->pasta + "/" + BaseEsquema(*f, anoLayout) + ".XSD";
}

}  // namespace qvor::importacao
