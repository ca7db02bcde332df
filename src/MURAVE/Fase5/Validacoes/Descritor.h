#pragma once
// The descriptor's checker and the field checks that every Fase 5 section shares (plain functions of
// text: no state, no findings of their own).
#include <chrono>
#include <string>
#include <string_view>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

// The text without its non-digit characters, then trimmed.
std::string SomenteDigitos(std::string_view texto);
// "yyyy-mm-dd" exactly (ten characters, no time part) naming a real calendar day.
bool TryDataISO(std::string_view texto, std::chrono::year_month_day& data);
int DigitoCNPJ(std::string_view digitos, int tamanho);
// 14 digits, not all alike, both check digits right (the alphanumeric form is refused).
bool IsCNPJValido(std::string_view texto);
int DigitoCPF(std::string_view digitos, int pesoInicial);
// 11 digits, not all alike, both check digits right.
bool IsCPFValido(std::string_view texto);
// 15 digits, the first 1, 2, 7, 8 or 9, the sum of the digits weighted 15 down to 1 divisible by 11.
bool IsCNSValido(std::string_view texto);
// Once trimmed: 1 or 2, two letters (either case), six digits.
bool IsCRCValido(std::string_view texto);

class TFase5ValidacaoDescritor final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DESCRITOR"; }
    const JsonValue* MembroSecao() const override { return FParent.Descritor(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001();
    void ValidateRN002();
};

}  // namespace qvor::murave::fase5::validacoes
