/*
 * Checks CNPJ and CPF numbers by recomputing their check digits. For a CNPJ the text loses its
 * separators, is searched for the expected form, and its first 12 positions go through CalculaDV,
 * whose answer is compared with positions 13 and 14. For a CPF the digits are gathered and both
 * check digits computed in place. The setters keep the text as given and refresh the stored answer
 * from it.
 */
#include "shell/EvCheckCNPJ.h"

#include "shell/RotinasGerais.h"

#include <array>

namespace qvor::shell {
namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }
bool EhDigitoOuMaiuscula(char c) { return EhDigito(c) || (c >= 'A' && c <= 'Z'); }

std::string NormalizaCNPJ(std::string_view texto) {
    std::string saida;
    for (char c : Trim(texto)) {
        // Blanks inside the text are kept, so they break a run of 12 in ProcuraForma.
        if (c != '.' && c != '/' && c != '-') saida.push_back(c);
    }
    return saida;
}

bool SoZeros(std::string_view t) { return !t.empty() && t.find_first_not_of('0') == std::string_view::npos; }

// Position of the first run of 12 digits or capitals (followed by 2 digits when `completa`).
std::size_t ProcuraForma(std::string_view t, bool completa) {
    const std::size_t tamanho = completa ? 14 : 12;
    for (std::size_t i = 0; i + tamanho <= t.size(); ++i) {
        bool casa = true;
        for (std::size_t k = 0; casa && k < 12; ++k) casa = EhDigitoOuMaiuscula(t[i + k]);
        if (casa && completa) casa = EhDigito(t[i + 12]) && EhDigito(t[i + 13]);
        if (casa) return i;
    }
    return std::string_view::npos;
}

int DigitoVerificador(std::string_view t) {
    static constexpr std::array<int, 13> kPesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // Aligns the weights to the right, so the last position weighs 2: 12 positions start at weight
    // 5, 13 at weight 6. A text longer than 13 would make this unsigned subtraction wrap.
    const std::size_t deslocamento = kPesos.size() - t.size();
    int soma = 0;
    // A letter counts as its character code minus 48, so 'A' is 17. Base 112223330001 sums to 102,
    // remainder 3, first digit 8; with the 8 appended the sum is 120, remainder 10, second digit
    // 1.
    for (std::size_t i = 0; i < t.size(); ++i) soma += (static_cast<int>(t[i]) - 48) * kPesos[deslocamento + i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

ErroCalculoDV::ErroCalculoDV(std::string_view base)
    : std::invalid_argument("CNPJ " + std::string(base) + " não é válido para o cálculo do DV") {}

std::string TEvCheckCNPJ::CalculaDV(std::string_view baseCNPJ) {
    if (baseCNPJ.empty()) throw ErroCalculoDV(baseCNPJ);
    const std::string t = NormalizaCNPJ(baseCNPJ);
    // The weights cover 13 positions: the base must be exactly the 12 positions of the form.
    if (t.size() != 12 || ProcuraForma(t, false) == std::string_view::npos || SoZeros(t)) {
        throw ErroCalculoDV(baseCNPJ);
    }
    const int d1 = DigitoVerificador(t);
    const int d2 = DigitoVerificador(t + static_cast<char>('0' + d1));
    return {static_cast<char>('0' + d1), static_cast<char>('0' + d2)};
}

bool TEvCheckCNPJ::IsValid(std::string_view texto) {
    if (texto.empty()) return false;
    const std::string t = NormalizaCNPJ(texto);
    if (ProcuraForma(t, true) == std::string_view::npos || SoZeros(t)) return false;
    return CalculaDV(std::string_view(t).substr(0, 12)) == std::string_view(t).substr(12, 2);
}

void TEvCheckCNPJ::SetCNPJ(std::string valor) {
    if (valor == cnpj_) return;
    cnpj_ = std::move(valor);
    valid_ = IsValid(cnpj_);
}

bool TEvCheckCPF::IsValid(std::string_view texto) {
    std::string digitos;
    for (char c : texto) {
        if (EhDigito(c)) digitos.push_back(c);
        else if (c != ' ' && c != '-' && c != '.' && c != '/' && c != '_') return false;
    }
    if (digitos.empty()) return true;
    if (digitos.size() != 11 || digitos.find_first_not_of(digitos[0]) == std::string::npos) return false;
    int p = 0;
    for (int i = 0; i < 9; ++i) p += (i + 1) * (digitos[i] - '0');
    // The second modulo turns a remainder of 10 into 0: 123456789 sums to 285, remainder 10, so p
    // is 0; the second sum is 240, remainder 9, and the digits are 09.
    p = p % 11 % 10;
    int q = 0;
    for (int i = 1; i < 9; ++i) q += i * (digitos[i] - '0');
    q = (q + 9 * p) % 11 % 10;
    return p == digitos[9] - '0' && q == digitos[10] - '0';
}

void TEvCheckCPF::SetCPF(std::string valor) {
    if (valor == cpf_) return;
    cpf_ = std::move(valor);
    valid_ = IsValid(cpf_);
}

}  // namespace qvor::shell
