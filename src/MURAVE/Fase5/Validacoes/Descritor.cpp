// Provides the text checks shared by the Fase 5 sections, such as dates, CPF, CNPJ, CNS and CRC,
// and the rules for the document's descriptor. Two regular expressions are compiled on first use
// and kept for the life of the program; the CPF and CNPJ checks are handed to the Fase 4
// functions. The descriptor's pre-check makes sure that the year can be read before rule 002
// compares it. The code unit width must be defined before pcre2.h is included, as it selects the
// 8-bit functions used here.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "MURAVE/Fase5/Validacoes/Descritor.h"

#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"

namespace qvor::murave::fase5::validacoes {

namespace {

// A pattern compiled once, matched with bounded work.
class Padrao {
public:
    // The patterns are fixed in the code, so a failed compilation is a programming error and
    // throws. Nothing leaks then: the destructor does not run for a half-built object, but no code
    // or context has been allocated yet.
    Padrao(const char* texto, bool ignoraCaixa) {
        int erro = 0;
        PCRE2_SIZE pos = 0;
        const uint32_t opcoes = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (ignoraCaixa ? PCRE2_CASELESS : 0u);
        codigo_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(texto), PCRE2_ZERO_TERMINATED, opcoes, &erro, &pos,
                                nullptr);
        if (codigo_ == nullptr) throw std::logic_error("expressão regular inválida");
        contexto_ = pcre2_match_context_create(nullptr);
        // These two limits cap the matching work and the backtracking depth. Going over one makes
        // the match call return a negative code, which Casa treats as no match and TrocaTudo turns
        // into empty text.
        pcre2_set_match_limit(contexto_, 100000);
        pcre2_set_depth_limit(contexto_, 1000);
    }
    ~Padrao() {
        pcre2_match_context_free(contexto_);
        pcre2_code_free(codigo_);
    }
    // The object owns two raw PCRE2 pointers, so a copy would make both destructors free them.
    Padrao(const Padrao&) = delete;
    Padrao& operator=(const Padrao&) = delete;

    // The match data is per call, so one pattern serves every thread.
    bool Casa(std::string_view t) const {
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> md(
            pcre2_match_data_create_from_pattern(codigo_, nullptr), &pcre2_match_data_free);
        return pcre2_match(codigo_, reinterpret_cast<PCRE2_SPTR>(t.data()), t.size(), 0, 0, md.get(), contexto_) >= 0;
    }
    // Deletes every match by replacing it with nothing. The result can't be longer than the input,
    // so the input's size plus one for the closing zero is enough room. On the way in tamanho is
    // the buffer's size, on the way out the length without that zero: "12.345-6" gets 9 bytes and
    // comes back as "123456" with tamanho 6.
    std::string TrocaTudo(std::string_view t) const {
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> md(
            pcre2_match_data_create_from_pattern(codigo_, nullptr), &pcre2_match_data_free);
        std::string r(t.size() + 1, '\0');
        PCRE2_SIZE tamanho = r.size();
        const int rc = pcre2_substitute(codigo_, reinterpret_cast<PCRE2_SPTR>(t.data()), t.size(), 0,
                                        PCRE2_SUBSTITUTE_GLOBAL, md.get(), contexto_,
                                        reinterpret_cast<PCRE2_SPTR>(""), 0,
                                        reinterpret_cast<PCRE2_UCHAR*>(r.data()), &tamanho);
        if (rc < 0) return {};
        r.resize(tamanho);
        return r;
    }

private:
    pcre2_code* codigo_ = nullptr;
    pcre2_match_context* contexto_ = nullptr;
};

const Padrao& NaoDigito() {
    // A static local is built on the first call, under the language's own guard against two
    // threads building it at once.
    static const Padrao p("\\D", false);
    return p;
}

const Padrao& Crc() {
    static const Padrao p("^[12][A-Z]{2}\\d{6}$", true);
    return p;
}

// Empty text gives true, so callers must fix the length themselves, as TryDataISO does. This test
// keeps out the signs and leading spaces that std::stoi would accept.
bool SoDigitosAscii(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string SomenteDigitos(std::string_view texto) { return std::string(AparaFase5(NaoDigito().TrocaTudo(texto))); }

bool TryDataISO(std::string_view t, std::chrono::year_month_day& data) {
    using namespace std::chrono;
    // The output is reset first, so after a failure it holds the default value and not a date left
    // from an earlier call.
    data = year_month_day{};
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    if (!SoDigitosAscii(t.substr(0, 4)) || !SoDigitosAscii(t.substr(5, 2)) || !SoDigitosAscii(t.substr(8, 2)))
        return false;
    const int a = std::stoi(std::string(t.substr(0, 4)));
    const unsigned m = static_cast<unsigned>(std::stoi(std::string(t.substr(5, 2))));
    const unsigned d = static_cast<unsigned>(std::stoi(std::string(t.substr(8, 2))));
    const year_month_day r{year{a}, month{m}, day{d}};
    // The calendar test comes after the conversion: "2023-02-29" has the right form but is refused
    // here. Year 0000 needs its own test, as std::chrono counts it as valid.
    if (a < 1 || !r.ok()) return false;
    data = r;
    return true;
}

// The check-digit rules are the Fase 4 ones: one implementation under both names.
int DigitoCNPJ(std::string_view digitos, int tamanho) { return fase4::DigitoCnpj(digitos, tamanho); }
bool IsCNPJValido(std::string_view texto) { return fase4::CnpjValido(texto); }
int DigitoCPF(std::string_view digitos, int pesoInicial) { return fase4::DigitoCpf(digitos, pesoInicial); }
bool IsCPFValido(std::string_view texto) { return fase4::CpfValido(texto); }

bool IsCNSValido(std::string_view texto) {
    // Punctuation and spaces are dropped before the length test, so a number written in groups is
    // accepted.
    const std::string d = SomenteDigitos(texto);
    if (d.size() != 15) return false;
    const char primeiro = d.front();
    if (primeiro != '1' && primeiro != '2' && primeiro != '7' && primeiro != '8' && primeiro != '9') return false;
    int soma = 0;
    // The first digit weighs 15 and the last 1. For 700000000000005 the sum is 7 x 15 + 5 x 1 =
    // 110, which is divisible by 11, so it passes.
    for (std::size_t i = 0; i < 15; ++i) soma += (d[i] - '0') * static_cast<int>(15 - i);
    return soma % 11 == 0;
}

bool IsCRCValido(std::string_view texto) { return Crc().Casa(AparaFase5(texto)); }

// --- Descriptor -------------------------------------------------------------------------------------------

bool TFase5ValidacaoDescritor::ValidateRNXXX() {
    Regra("XXX");
    const JsonValue* d = FParent.Descritor();
    const auto tipo = LerTextoFase5(d, "tipo_documento");
    const auto mes = LerInteiroFase5(d, "mes");
    // These are tests of presence, not of value: a month that can be read but is wrong counts as
    // informed and is left to the next check.
    const bool completo = tipo && MembroFase5(d, "municipio") != nullptr && MembroFase5(d, "entidade") != nullptr &&
                          LerInteiroFase5(d, "ano") && mes;
    // Findings add up instead of ending the method, so one run shows them all. An annual document
    // with month 11 gets two, one from each month check.
    bool ok = true;
    if (!completo) {
        Erro("A estrutura do \"descritor\" está incompleta. Verifique se os campos tipo_documento, municipio, "
             "entidade, ano ou mes foram informados.",
             "#.descritor", kDicaErroInterno);
        ok = false;
    }
    if (mes && *mes != 12) {
        Erro("O campo \"mes\" (" + std::to_string(*mes) + ") é inválido. Deve ser igual à 12.", "#.descritor.mes",
             kDicaErroInterno);
        ok = false;
    }
    if (mes && tipo) {
        std::string minusculo = *tipo;
        // Lowers only the ASCII letters, which is enough to find "anual" and leaves the bytes of
        // accented UTF-8 characters untouched.
        for (char& c : minusculo)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (minusculo.find("anual") != std::string::npos && *mes != 12) {
            Erro("Para uma prestação de contas anual, o campo \"mes\" deve ser obrigatoriamente 12, mas foi "
                 "informado " +
                     std::to_string(*mes) + ".",
                 "#.descritor.mes", kDicaErroInterno);
            ok = false;
        }
    }
    return ok;
}

void TFase5ValidacaoDescritor::ValidarRegras() {
    ValidateRN001();
    ValidateRN002();
}

void TFase5ValidacaoDescritor::ValidateRN001() { Regra("001"); }

void TFase5ValidacaoDescritor::ValidateRN002() {
    Regra("002");
    const int ano = LerInteiroObrigatorio(FParent.Descritor(), "ano");
    const int atual = static_cast<int>(FParent.Hoje().year());
    // Both ends are inclusive, so kAnoInicialFase5 and the current year are accepted. The current
    // year comes from the parent's date.
    if (ano < kAnoInicialFase5 || ano > atual)
        Erro("O campo \"ano\" (" + std::to_string(ano) + ") deve ser igual ou maior que " +
                 std::to_string(kAnoInicialFase5) + " e menor ou igual ao ano corrente (" + std::to_string(atual) +
                 ").",
             "#.descritor.ano", kDicaErroInterno);
}

}  // namespace qvor::murave::fase5::validacoes
