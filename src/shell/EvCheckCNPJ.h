// Check-digit tests of the Brazilian tax numbers: CNPJ (14 positions, the first 12 digits or capital
// letters in the alphanumeric form) and CPF (11 digits).
//
// TEvCheckCNPJ and TEvCheckCPF hold one number and whether it is valid; IsValid answers directly. The
// guarding of an edit control's exit lives with the widgets.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::shell {

// CalculaDV asked for a base that is not 12 digits or capital letters.
class ErroCalculoDV : public std::invalid_argument {
public:
    explicit ErroCalculoDV(std::string_view base);
};

class TEvCheckCNPJ {
public:
    // Valid when the text (blanks and the separators ". / -" removed) holds 12 digits or capitals
    // followed by 2 digits, is not only zeros, and positions 13-14 are the check digits of 1-12.
    // Raises ErroCalculoDV when the form is found later in a longer text or positions 1-12 are zeros.
    static bool IsValid(std::string_view texto);
    // The two check digits of a 12-position base; raises ErroCalculoDV for an empty base or one that
    // is not 12 digits or capitals.
    static std::string CalculaDV(std::string_view baseCNPJ);

    const std::string& CNPJ() const { return cnpj_; }
    void SetCNPJ(std::string valor);
    bool Valid() const { return valid_; }
    // A write only recomputes the answer from the number.
    void SetValid(bool) { valid_ = IsValid(cnpj_); }

private:
    std::string cnpj_;
    bool valid_ = false;
};

class TEvCheckCPF {
public:
    // Only blanks, "-", ".", "/", digits and "_" allowed; no digit at all is valid (an empty or still
    // masked field); otherwise 11 digits, not all equal, with both check digits right.
    static bool IsValid(std::string_view texto);

    const std::string& CPF() const { return cpf_; }
    void SetCPF(std::string valor);
    bool Valid() const { return valid_; }
    void SetValid(bool) { valid_ = IsValid(cpf_); }

private:
    std::string cpf_;
    bool valid_ = false;
};

}  // namespace qvor::shell
