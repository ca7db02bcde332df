/*
 * Reads typed values out of a Fase 5 document, works out the dates of the accountability period
 * and runs the frame around a section's rules. The optional readers go through MembroFase5, which
 * folds JSON null into absence, and the required ones turn that absence into an exception. The
 * period is built in steps: the descriptor's year and month, the month's last day, then the first
 * day. PeriodoOuErro and FimDoMesOuErro report under the top scope, so they belong inside a check
 * that Validate has started.
 */
#include "MURAVE/Fase5/Validacoes/Base.h"

#include <cstdio>
#include <limits>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"

namespace qvor::murave::fase5 {

using namespace std::chrono;

const char* const kDicaErroInterno =
    "(Erro Interno): Pode ter sido causado por uma atualização recente ou uma falha temporária no sistema.\r"
    "Entre em contato com o seu representante informando o código do erro para que possamos corrigir rapidamente.";

std::string NomeTipoDocumento(TFase5DocumentoTipo tipo) {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return "Contrato de Gestão";
        case TFase5DocumentoTipo::dtConvenio: return "Convênio";
        case TFase5DocumentoTipo::dtTermoFomento: return "Termo de Fomento";
        case TFase5DocumentoTipo::dtTermoColaboracao: return "Termo de Colaboração";
        case TFase5DocumentoTipo::dtTermoParceria: return "Termo de Parceria";
    }
    // Reached only by a value without a case above; a new kind has an empty name until it gets
    // one.
    return {};
}

std::string NumeroDaRegra(int numero) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%03d", numero);
    return texto;
}

const JsonValue* MembroFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = fase4::MembroJson(objeto, nome);
    return v == nullptr || v->IsNull() ? nullptr : v;
}

// An empty string counts as present here; EmBranco is the test that treats it like an absent one.
std::optional<std::string> LerTextoFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || !v->IsString()) return std::nullopt;
    return v->Text();
}

std::optional<int> LerInteiroFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    if (v == nullptr || !v->IsNumber()) return std::nullopt;
    // The written form decides: 12.0 and 1e3 read as absent although their values are whole.
    if (v->Text().find_first_of(".eE") != std::string::npos) return std::nullopt;
    // The tolerant reader gives its default for a number outside the integer range: read it with two
    // defaults, so that neither default can pass for a real value.
    const int a = fase4::LerInteiro(objeto, nome, std::numeric_limits<int>::min());
    // For 3000000000 the two reads give the smallest and the largest int, so they differ and the
    // result is absent; a real 2147483647 comes back twice and is kept.
    const int b = fase4::LerInteiro(objeto, nome, std::numeric_limits<int>::max());
    if (a != b) return std::nullopt;
    return a;
}

bool EhNumeroFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    return v != nullptr && v->IsNumber();
}

const JsonValue* LerListaFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    return v != nullptr && v->IsArray() ? v : nullptr;
}

const JsonValue* LerObjetoFase5(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroFase5(objeto, nome);
    return v != nullptr && v->IsObject() ? v : nullptr;
}

namespace {
// Being noreturn, it lets the required readers dereference their optional right after the test.
[[noreturn]] void FaltaObrigatorio(std::string_view nome, const char* tipo) {
    throw ELeituraObrigatoriaFase5("O campo \"" + std::string(nome) + "\" não foi encontrado no documento ou não é " +
                                   tipo + ".");
}
}  // namespace

std::string LerTextoObrigatorio(const JsonValue* objeto, std::string_view nome) {
    auto v = LerTextoFase5(objeto, nome);
    if (!v) FaltaObrigatorio(nome, "um texto");
    return *v;
}

int LerInteiroObrigatorio(const JsonValue* objeto, std::string_view nome) {
    auto v = LerInteiroFase5(objeto, nome);
    if (!v) FaltaObrigatorio(nome, "um número inteiro");
    return *v;
}

// The unsigned cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed, from
// being trimmed as blanks. The result is a view into the caller's text and must not outlive it.
std::string_view AparaFase5(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

bool EmBranco(const std::optional<std::string>& texto) { return !texto || AparaFase5(*texto).empty(); }

std::string FormatarData(const Dia& dia) {
    char b[16];
    std::snprintf(b, sizeof b, "%02u/%02u/%04d", static_cast<unsigned>(dia.day()), static_cast<unsigned>(dia.month()),
                  static_cast<int>(dia.year()));
    return b;
}

Dia PrimeiroDiaDoMes(const Dia& dia) { return dia.year() / dia.month() / 1; }
Dia UltimoDiaDoMes(const Dia& dia) { return year_month_day{year_month_day_last{dia.year(), month_day_last{dia.month()}}}; }

Dia SomarMeses(const Dia& dia, int meses) {
    // The shift is done on year and month alone, so it carries across years (January 2025 minus 3
    // is October 2024); the day is fitted to the new month afterwards.
    const year_month ym = dia.year() / dia.month() + std::chrono::months{meses};
    const Dia ultimo{year_month_day_last{ym.year(), month_day_last{ym.month()}}};
    return dia.day() > ultimo.day() ? ultimo : Dia{ym.year(), ym.month(), dia.day()};
}

bool TPeriodoPrestacao::Contem(const Dia& dia) const {
    const sys_days d{dia};
    return sys_days{inicio} <= d && d <= sys_days{fim};
}

std::optional<Dia> FimDoMesPrestacao(int ano, int mes) {
    // Checked before the chrono types are built, because they accept a month such as 13 and merely
    // hold an invalid date.
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999) return std::nullopt;
    return UltimoDiaDoMes(year{ano} / month{static_cast<unsigned>(mes)} / 1);
}

std::optional<Dia> FimDoMesDoDescritor(const JsonValue* descritor) {
    const auto ano = LerInteiroFase5(descritor, "ano");
    const auto mes = LerInteiroFase5(descritor, "mes");
    return ano && mes ? FimDoMesPrestacao(*ano, *mes) : std::nullopt;
}

std::optional<TPeriodoPrestacao> PeriodoDoDescritor(const JsonValue* descritor) {
    const auto ano = LerInteiroFase5(descritor, "ano");
    const auto mes = LerInteiroFase5(descritor, "mes");
    return ano && mes ? PeriodoPrestacao(*ano, *mes) : std::nullopt;
}

std::optional<TPeriodoPrestacao> PeriodoPrestacao(int ano, int mes) {
    const auto fim = FimDoMesPrestacao(ano, mes);
    if (!fim) return std::nullopt;
    if (mes == 12) return TPeriodoPrestacao{year{ano} / January / 1, *fim};
    // Going back to day 1 before subtracting matters: for May 2025 it gives 1 February, whereas 31
    // May minus 3 months would clamp to 28 February.
    return TPeriodoPrestacao{SomarMeses(PrimeiroDiaDoMes(*fim), -3), *fim};
}

namespace {
std::string SemMesNoDescritor(const char* oQue) {
    return std::string("Não foi possível obter o ano/mês do descritor para validar ") + oQue + ".";
}
}  // namespace

std::optional<TPeriodoPrestacao> TFase5ValidacaoBase::PeriodoOuErro(const char* oQue) {
    auto periodo = PeriodoDoDescritor(FParent.Descritor());
    // The caller still gets the empty optional and must test it before using the period.
    if (!periodo) Erro(SemMesNoDescritor(oQue), "#.descritor", kDicaErroInterno);
    return periodo;
}

std::optional<Dia> TFase5ValidacaoBase::FimDoMesOuErro(const char* oQue) {
    auto fim = FimDoMesDoDescritor(FParent.Descritor());
    if (!fim) Erro(SemMesNoDescritor(oQue), "#.descritor", kDicaErroInterno);
    return fim;
}

void TFase5ValidacaoBase::Validate() {
    // Starts from a copy of the enclosing scope, so whatever is not set below carries over from
    // it.
    TScope scope = FParent.CurrentScope();
    scope.Validacao = CodigoSecao();
    scope.NumeroRegra = "XXX";
    scope.CurrentNode = MembroSecao();
    // Must be in place before any rule runs: if one raises, for example from a required reader,
    // the scope is still popped while the exception passes on.
    TScopeGuard guarda(FParent, scope);
    if (ValidateRNXXX()) ValidarRegras();
}

}  // namespace qvor::murave::fase5
