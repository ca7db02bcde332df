#pragma once
// What every Fase 5 section checker shares: the checker base with its scope guard, the readers of the
// document's values, the texts of the hints, dates and the accountability period.
//
// Readers: a member is looked up by the first name that matches ignoring ASCII case; a member that is
// absent, null or not of the expected JSON type reads as absent (std::nullopt / nullptr). Texts are given
// exactly as written (no trimming). The required readers raise ELeituraObrigatoriaFase5 instead.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "MURAVE/Fase5/Interfaces.h"

namespace qvor::murave::fase5 {

// The first fiscal year of the Fase 5 accountability documents.
constexpr int kAnoInicialFase5 = 2025;
// An open secondment counts as running until today plus this many months.
constexpr int kMesesCessaoAberta = 1200;

// The internal-error hint: two sentences joined by one carriage return.
extern const char* const kDicaErroInterno;

// A value a rule must have is absent or of another type.
class ELeituraObrigatoriaFase5 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- Readers -------------------------------------------------------------------------------------------
const JsonValue* MembroFase5(const JsonValue* objeto, std::string_view nome);
std::optional<std::string> LerTextoFase5(const JsonValue* objeto, std::string_view nome);
// A whole JSON number within the integer range ("12", not "12.5" nor "\"12\"").
std::optional<int> LerInteiroFase5(const JsonValue* objeto, std::string_view nome);
bool EhNumeroFase5(const JsonValue* objeto, std::string_view nome);
const JsonValue* LerListaFase5(const JsonValue* objeto, std::string_view nome);
const JsonValue* LerObjetoFase5(const JsonValue* objeto, std::string_view nome);
// Required readers: raise ELeituraObrigatoriaFase5 naming the member.
std::string LerTextoObrigatorio(const JsonValue* objeto, std::string_view nome);
int LerInteiroObrigatorio(const JsonValue* objeto, std::string_view nome);

// Blank: absent, or empty once the characters up to and including the space are trimmed from both ends.
bool EmBranco(const std::optional<std::string>& texto);
std::string_view AparaFase5(std::string_view texto);

// --- Dates ---------------------------------------------------------------------------------------------
using Dia = std::chrono::year_month_day;
// "dd/mm/yyyy".
std::string FormatarData(const Dia& dia);
// Month arithmetic clamped to the last day of the month (31 May minus one month is 30 April).
Dia SomarMeses(const Dia& dia, int meses);
Dia PrimeiroDiaDoMes(const Dia& dia);
Dia UltimoDiaDoMes(const Dia& dia);

// The accountability period, as calendar days: from inicio (00:00) to fim (its last moment, 23:59:59.999).
struct TPeriodoPrestacao {
    Dia inicio;
    Dia fim;
    bool Contem(const Dia& dia) const;
};
// The last day of month "mes" of "ano"; nothing for a month outside 1 to 12 or a year that is no date.
std::optional<Dia> FimDoMesPrestacao(int ano, int mes);
// Month 12: 1 January to 31 December of "ano". Another month: the first day of month "mes" minus 3 (by
// calendar, so month 2 starts on 1 November of the year before) to the last day of month "mes".
// Nothing when the month is outside 1 to 12.
std::optional<TPeriodoPrestacao> PeriodoPrestacao(int ano, int mes);
// The same, of the descriptor's "ano" and "mes" (whole numbers): nothing when either is absent.
std::optional<Dia> FimDoMesDoDescritor(const JsonValue* descritor);
std::optional<TPeriodoPrestacao> PeriodoDoDescritor(const JsonValue* descritor);

// "001" for 1: the rule numbers as the findings give them.
std::string NumeroDaRegra(int numero);

// --- Checker base --------------------------------------------------------------------------------------
// Pushes a scope on construction and pops it on every way out.
class TScopeGuard {
public:
    TScopeGuard(IFase5ValidacoesConformidade& parent, const TScope& scope) : parent_(parent) {
        parent_.PushScope(scope);
    }
    // never raises (a checker that popped more than it pushed leaves the stack short: the driver's next read
    // of an empty stack raises there)
    ~TScopeGuard() {
        try {
            parent_.PopScope();
        } catch (...) {
        }
    }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    IFase5ValidacoesConformidade& parent_;
};

// The skeleton of every section checker: push the section's scope (rule "XXX", the section's member as
// node), run the pre-check, run the numbered rules only when it passes, pop the scope on every path.
// The checkers' declarations look alike because each declares the same overrides for its own section.
class TFase5ValidacaoBase : public IFase5Validacao {
public:
    explicit TFase5ValidacaoBase(IFase5ValidacoesConformidade& AParent) : FParent(AParent) {}
    IFase5ValidacoesConformidade& Parent() override { return FParent; }
    void Validate() override;

protected:
    virtual std::string CodigoSecao() const = 0;
    virtual const JsonValue* MembroSecao() const = 0;
    // Sets "XXX" itself; false (after its own finding) when the section cannot be checked. By default there
    // is nothing to check before the numbered rules.
    virtual bool ValidateRNXXX() {
        Regra("XXX");
        return true;
    }
    // The numbered rules, in ascending order (once, or per element).
    virtual void ValidarRegras() = 0;

    void Regra(const std::string& numero) { FParent.UpdateNumeroRegra(numero); }
    // The numbered rules 1 to N of "checker" (its ValidateRN<1>() to ValidateRN<N>(), which it befriends this
    // class to run), in order, each under its number ("001", "002", ...).
    template <int N, class Checker>
    void RegrasNumeradas(Checker& checker) {
        [&]<int... I>(std::integer_sequence<int, I...>) {
            ((Regra(NumeroDaRegra(I + 1)), checker.template ValidateRN<I + 1>()), ...);
        }(std::make_integer_sequence<int, N>{});
    }
    void Erro(const std::string& mensagem, const std::string& caminho, const std::string& dica) {
        FParent.AddError(mensagem, caminho, dica);
    }
    // The descriptor's accountability period (or the last day of its month); when the descriptor gives no
    // year and month, the finding that "oQue" cannot be checked, and nothing.
    std::optional<TPeriodoPrestacao> PeriodoOuErro(const char* oQue);
    std::optional<Dia> FimDoMesOuErro(const char* oQue);
    // The walk of a list: FCount is each member's index, a member that is not an object is counted and
    // passed over, and each object is the current node while its rules run.
    template <class Regras>
    void ParaCadaObjeto(const JsonValue* lista, Regras&& regras) {
        FCount = -1;
        for (const auto& item : lista->Items()) {
            ++FCount;
            if (!item->IsObject()) continue;
            FParent.UpdateCurrentNode(item.get());
            regras(item.get());
        }
    }

    IFase5ValidacoesConformidade& FParent;
    int FCount = -1;
};

}  // namespace qvor::murave::fase5
