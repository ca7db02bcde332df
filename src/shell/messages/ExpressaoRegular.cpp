// Compiles a PCRE2 pattern once and runs it over UTF-8 text to replace, split or test. The three
// operations share one match loop, which hands byte offsets to a callback; each callback keeps the
// end of the last match so the text between matches is copied unchanged. The code unit width must
// be defined before pcre2.h is included, because it selects the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "shell/messages/ExpressaoRegular.h"

#include <pcre2.h>

#include <stdexcept>

namespace qvor::shell {

struct ExpressaoRegular::Impl {
    pcre2_code* codigo = nullptr;
    ~Impl() {
        if (codigo) pcre2_code_free(codigo);
    }
};

ExpressaoRegular::ExpressaoRegular(std::string_view padrao, bool ignoraCaixa) : impl_(std::make_unique<Impl>()) {
    int erro = 0;
    PCRE2_SIZE pos = 0;
    // Invalid UTF-8 in the subject simply does not match, so badly encoded text does not end the
    // search with an error.
    uint32_t opcoes = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (ignoraCaixa ? PCRE2_CASELESS : 0u);
    impl_->codigo = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(), opcoes, &erro, &pos,
                                  nullptr);
    if (!impl_->codigo) throw std::invalid_argument("expressão regular inválida: " + std::string(padrao));
}

// Defaulted here, not in the header, because unique_ptr needs the complete Impl to destroy it.
ExpressaoRegular::~ExpressaoRegular() = default;
ExpressaoRegular::ExpressaoRegular(ExpressaoRegular&&) noexcept = default;
ExpressaoRegular& ExpressaoRegular::operator=(ExpressaoRegular&&) noexcept = default;

namespace {

// Calls `f(inicio, fim)` for every non-overlapping match, left to right.
template <class F>
void ParaCadaOcorrencia(pcre2_code* codigo, std::string_view texto, F f) {
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(codigo, nullptr);
    PCRE2_SIZE inicio = 0;
    // The end offset itself is tried, so an empty text can still give an empty match.
    while (inicio <= texto.size()) {
        int rc = pcre2_match(codigo, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), inicio, 0, md,
                             nullptr);
        if (rc < 0) break;
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        f(ov[0], ov[1]);
        if (ov[1] == ov[0]) {
            // an empty match: step one character on
            if (ov[1] >= texto.size()) break;
            // Continuation bytes are skipped: after an empty match before "ã" (two bytes) the
            // search resumes at +2, not inside the character.
            inicio = ov[1] + 1;
            while (inicio < texto.size() && (static_cast<unsigned char>(texto[inicio]) & 0xC0) == 0x80) ++inicio;
        } else {
            inicio = ov[1];
        }
    }
    pcre2_match_data_free(md);
}

}  // namespace

std::string ExpressaoRegular::Substitui(std::string_view texto, std::string_view substituto) const {
    std::string r;
    std::size_t ultimo = 0;
    ParaCadaOcorrencia(impl_->codigo, texto, [&](std::size_t a, std::size_t b) {
        r.append(texto.substr(ultimo, a - ultimo));
        r.append(substituto);
        ultimo = b;
    });
    r.append(texto.substr(ultimo));
    return r;
}

std::vector<std::string> ExpressaoRegular::Divide(std::string_view texto) const {
    std::vector<std::string> r;
    std::size_t ultimo = 0;
    ParaCadaOcorrencia(impl_->codigo, texto, [&](std::size_t a, std::size_t b) {
        // Empty matches do not cut, so the text is not split between characters.
        if (a == b) return;
        r.emplace_back(texto.substr(ultimo, a - ultimo));
        ultimo = b;
    });
    // The tail is added even when empty: an empty text gives one empty piece.
    r.emplace_back(texto.substr(ultimo));
    return r;
}

bool ExpressaoRegular::Encontra(std::string_view texto) const {
    bool achou = false;
    ParaCadaOcorrencia(impl_->codigo, texto, [&](std::size_t, std::size_t) { achou = true; });
    return achou;
}

}  // namespace qvor::shell
