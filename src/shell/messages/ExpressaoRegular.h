#pragma once
// A small PCRE2 wrapper (UTF-8 patterns and subjects) for the message texts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::shell {

class ExpressaoRegular {
public:
    // Throws std::invalid_argument when the pattern does not compile.
    explicit ExpressaoRegular(std::string_view padrao, bool ignoraCaixa = false);
    ~ExpressaoRegular();
    ExpressaoRegular(ExpressaoRegular&&) noexcept;
    ExpressaoRegular& operator=(ExpressaoRegular&&) noexcept;

    // Every match replaced by `substituto` (taken literally).
    std::string Substitui(std::string_view texto, std::string_view substituto) const;
    // The pieces between the matches (empty pieces included).
    std::vector<std::string> Divide(std::string_view texto) const;
    bool Encontra(std::string_view texto) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvor::shell
