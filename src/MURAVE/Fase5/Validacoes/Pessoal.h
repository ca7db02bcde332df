#pragma once
// What the two staff sections (the employees and the seconded public servants) share: the hints that point
// to the partner's staff register and the walk over an element's months of pay.
#include <chrono>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

inline const char* const kDicaPessoalCPF =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CPF.";
inline const char* const kDicaPessoalPeriodo =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo "
    "Período de Contrato.";
inline const char* const kDicaPessoalPagamento =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Pagamentos -> "
    "(Selecione o Pagamento) -> Alterar -> Corrigir o campo Data.";
inline const char* const kDicaPessoalCPFPeriodo =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir os dados "
    "(CPF e/ou Período de Contrato).";
inline const char* const kDicaPessoalCBO =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CBO.";
inline const char* const kDicaPessoalCNS =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CNS.";

// Each entry of the list "periodos" whose "mes" is a whole number from 1 to 12, as
// mes(index of the entry, month, first day of that month of "ano").
template <class Mes>
void ParaCadaMes(const JsonValue* periodos, int ano, Mes&& mes) {
    int j = -1;
    for (const auto& entrada : periodos->Items()) {
        ++j;
        const auto m = LerInteiroFase5(entrada.get(), "mes");
        if (!m || *m < 1 || *m > 12) continue;
        mes(j, *m, std::chrono::sys_days{std::chrono::year{ano} / std::chrono::month{static_cast<unsigned>(*m)} / 1});
    }
}

}  // namespace qvor::murave::fase5::validacoes
