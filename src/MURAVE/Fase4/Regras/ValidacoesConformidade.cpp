/*
 * Supplies the ground the rule sets stand on: building findings, choosing the rule set by document
 * kind, reading JSON members tolerantly and checking dates and tax numbers. ValidarConformidade
 * collects one rule set's findings and then fills in missing root nodes. The typed readers go
 * through MembroJson and fall back on a default or null, so a rule can read a malformed document
 * without testing each level. Number parsing goes through two strict helpers that accept a text
 * only when it is consumed whole.
 */
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "MURAVE/Fase4/Regras/ConformidadeInterno.h"
#include "platform/os/Ambiente.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::fase4 {

namespace {

// EhApontamentoIndicativo searches for this marker together with the "] " that NovoApontamento
// puts before it. Changing the marker or the message layout in one place alone would turn advisory
// findings into blocking ones.
constexpr std::string_view kMarcaIndicativo = "(indicativo) ";

// The result is a view into the argument's storage, so it must not outlive that text.
std::string_view Aparar(std::string_view t) {
    size_t i = 0, f = t.size();
    while (i < f && static_cast<unsigned char>(t[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(t[f - 1]) <= ' ') --f;
    return t.substr(i, f - i);
}

std::string MaiusculasAscii(std::string_view t) {
    std::string r(t);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool Ausente(const JsonValue* v) { return v == nullptr || v->IsNull(); }

// A whole decimal number: optional sign and digits only, within the integer range.
std::optional<int> InteiroDeTexto(std::string_view t) {
    const bool mais = !t.empty() && t.front() == '+';
    // std::from_chars refuses a leading plus, so it is removed by hand. The test below then stops
    // "+-5" from being read as -5.
    if (mais) t.remove_prefix(1);
    if (t.empty() || (mais && t.front() == '-')) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The pointer test refuses trailing characters, as in "12a"; the error code covers texts
    // without digits and values beyond int.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// A decimal number with "." as the separator (an exponent allowed); never through the locale.
std::optional<double> NumeroDeTexto(std::string_view t) {
    const bool mais = !t.empty() && t.front() == '+';
    if (mais) t.remove_prefix(1);
    // The first character after an optional sign must be a digit or a point, because from_chars
    // would otherwise accept the words for infinity and not-a-number.
    const size_t i = !mais && !t.empty() && t.front() == '-' ? 1 : 0;
    if (i >= t.size() || !((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) return std::nullopt;  // no "inf", "nan"
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A JSON number's value truncated toward zero; nothing when it lies outside the integer range.
std::optional<int> InteiroDeNumero(const JsonValue& numero) {
    // Going through double lets forms such as 12.9 and 1e3 count as integers: they give 12 and
    // 1000.
    const auto v = NumeroDeTexto(numero.Text());
    if (!v) return std::nullopt;
    const double t = std::trunc(*v);
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined behaviour.
    if (t < static_cast<double>(std::numeric_limits<int>::min()) ||
        t > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(t);
}

}  // namespace

const os::FormatoNumero& FormatoConformidade() {
    static constexpr os::FormatoNumero f(',', '\0');
    return f;
}

// ---- Findings --------------------------------------------------------------------------------------

jsonschema::IErrorPtr NovoApontamento(const std::string& regra, const std::string& caminho, const std::string& texto,
                                      const JsonValue* no, const std::string& dica) {
    auto e = std::make_shared<jsonschema::TError>();
    // The rule goes in square brackets ahead of the text, as in "[RN-AJ00] Documento de Ajuste não
    // informado."
    e->ErrorMessage("[" + regra + "] " + texto).InstancePath(caminho).CustomHint(dica).InstanceNode(no);
    return e;
}

jsonschema::IErrorPtr NovoApontamentoIndicativo(const std::string& regra, const std::string& caminho,
                                                const std::string& texto, const JsonValue* no,
                                                const std::string& dica) {
    return NovoApontamento(regra, caminho, std::string(kMarcaIndicativo) + texto, no, dica);
}

// The argument order differs from NovoApontamento: here the text comes last and the node before
// the hint. Several parameters are strings, so a swap would still compile.
void AdicionarApontamento(TApontamentos& lista, const std::string& regra, const std::string& caminho,
                          const JsonValue* no, const std::string& dica, const std::string& texto) {
    lista.push_back(NovoApontamento(regra, caminho, texto, no, dica));
}

bool EhApontamentoIndicativo(const jsonschema::IError* apontamento) {
    // Including the closing bracket ties the marker to the place right after the rule; the bare
    // word elsewhere in a text does not make a finding advisory.
    return apontamento != nullptr && apontamento->ErrorMessage().find("] (indicativo) ") != std::string::npos;
}

// ---- Dispatcher ------------------------------------------------------------------------------------

void ValidarConformidade(const JsonValue* documento, int tipo, TApontamentos& apontamentos,
                         const os::FormatoNumero& formato, const os::IRelogio& relogio) {
    // Findings gather in a local list that replaces the caller's at the end, so earlier contents
    // are dropped, and an unknown kind leaves an empty list.
    TApontamentos lista;
    switch (tipo) {
        case static_cast<int>(TFase4DocumentoTipo::f4dEdital): lista = ValidarConformidadeEdital(documento, formato); break;
        case static_cast<int>(TFase4DocumentoTipo::f4dLicitacao):
            lista = ValidarConformidadeLicitacao(documento, relogio);
            break;
        case static_cast<int>(TFase4DocumentoTipo::f4dAta): lista = ValidarConformidadeAta(documento); break;
        case static_cast<int>(TFase4DocumentoTipo::f4dAjuste): lista = ValidarConformidadeAjuste(documento); break;
        case static_cast<int>(TFase4DocumentoTipo::f4dEmpenho):
            lista = ValidarConformidadeEmpenho(documento, formato, relogio);
            break;
        default: break;
    }
    for (auto& e : lista)
        if (e->RootNode() == nullptr) e->RootNode(documento);
    apontamentos = std::move(lista);
}

void ValidarConformidade(const JsonValue* documento, int tipo, TApontamentos& apontamentos) {
    ValidarConformidade(documento, tipo, apontamentos, FormatoConformidade(), os::RelogioPrograma());
}

// ---- Readers ---------------------------------------------------------------------------------------

const JsonValue* MembroJson(const JsonValue* objeto, std::string_view nome) {
    if (objeto == nullptr || !objeto->IsObject()) return nullptr;
    // The member comes back even when its value is JSON null; the readers built on this one apply
    // Ausente themselves.
    return objeto->FindIgnoreCase(nome);
}

std::string LerTexto(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroJson(objeto, nome);
    if (Ausente(v)) return {};
    return std::string(Aparar(v->Text()));
}

int detail::InteiroDoValor(const JsonValue* v, int padrao) {
    if (Ausente(v)) return padrao;
    // A number outside the integer range gives the default, as a text that is no whole number does.
    const auto r = v->IsNumber() ? InteiroDeNumero(*v) : InteiroDeTexto(v->Text());
    return r.value_or(padrao);
}

namespace {

// A finding's rule, hint and text.
struct TAusencia {
    const char* regra;
    const char* dica;
    const char* texto;
};
// Each kind's findings on a missing document ([0]) and on a missing "descritor" ([1]), in the order of
// TFase4DocumentoTipo. The edital and the licitação have no descritor rule.
const TAusencia kAusencias[][2] = {
    {{"RN-ED00", "Verifique os dados cadastrais do processo licitatório.", "Documento de Edital não informado."}, {}},
    {{"RN-LIC00", "Verifique os dados cadastrais da licitação.", "Documento de Licitação não informado."}, {}},
    {{"RN-ATA00", "Verifique os dados cadastrais da Ata de Registro de Preços.", "Documento de Ata não informado."},
     {"RN-ATA01", "Verifique a geração dos metadados da ata.",
      "Estrutura \"descritor\" não encontrada no documento de Ata."}},
    {{"RN-AJ00", "Verifique os dados cadastrais do contrato ou termo de ajuste.", "Documento de Ajuste não informado."},
     {"RN-AJ01", "Verifique a geração dos metadados do contrato.",
      "Estrutura \"descritor\" não encontrada no documento de Ajuste."}},
    {{"RN-EMP00", "Verifique os dados cadastrais do empenho de contrato.", "Documento de Empenho não informado."},
     {"RN-EMP01", "Verifique a geração dos metadados do empenho.",
      "Estrutura \"descritor\" não encontrada no documento de Empenho."}},
};

}  // namespace

// True means the document is missing and its finding has been added to r, so nothing is left to
// read.
bool detail::SemDocumento(const JsonValue* doc, TFase4DocumentoTipo tipo, TApontamentos& r) {
    if (doc != nullptr) return false;
    // The enum's ordinal picks the row, so the table must keep the order of TFase4DocumentoTipo.
    const TAusencia& a = kAusencias[static_cast<int>(tipo)][0];
    AdicionarApontamento(r, a.regra, "#", nullptr, a.dica, a.texto);
    return true;
}

// Call this only for ata, ajuste and empenho. The other two kinds have an empty entry here, whose
// null pointers cannot be turned into strings. A null return means the finding has already been
// added.
const JsonValue* detail::Descritor(const JsonValue* doc, TFase4DocumentoTipo tipo, TApontamentos& r) {
    const JsonValue* descritor = LerObjeto(doc, "descritor");
    if (descritor == nullptr) {
        const TAusencia& a = kAusencias[static_cast<int>(tipo)][1];
        AdicionarApontamento(r, a.regra, "#.descritor", doc, a.dica, a.texto);
    }
    return descritor;
}

int detail::TNumerosItens::Ler(const JsonValue* item, const std::string& base) {
    // An item without a readable number counts as 0, so two such items are reported as a repeat of
    // 0.
    const int numero = LerInteiro(item, "numeroItem", 0);
    // insert reports whether the number is new. The first occurrence passes and each later one
    // gives a finding: 1, 2, 2, 2 gives two.
    if (!vistos_.insert(numero).second)
        AdicionarApontamento(r_, regra_, base + "numeroItem", item, dica_, antes_ + std::to_string(numero) + depois_);
    return numero;
}

const JsonValue* detail::ListaComItens(const JsonValue* dono, std::string_view nome, TApontamentos& r,
                                       const char* regra, const std::string& caminho, const JsonValue* no,
                                       const char* dica, const std::string& texto) {
    const JsonValue* lista = LerLista(dono, nome);
    // A missing member, one of another type and an empty array all end in the same finding. A list
    // that is returned therefore has at least one item.
    if (lista != nullptr && lista->Count() > 0) return lista;
    AdicionarApontamento(r, regra, caminho, no, dica, texto);
    return nullptr;
}

int LerInteiro(const JsonValue* objeto, std::string_view nome, int padrao) {
    return detail::InteiroDoValor(MembroJson(objeto, nome), padrao);
}

double LerNumero(const JsonValue* objeto, std::string_view nome, double padrao) {
    const JsonValue* v = MembroJson(objeto, nome);
    if (Ausente(v)) return padrao;
    if (v->IsNumber()) return NumeroDeTexto(v->Text()).value_or(padrao);
    std::string t = v->Text();
    // A comma becomes the decimal point, so "12,5" reads as 12.5. Grouping is not understood:
    // "1.234,56" turns into "1.234.56", is not consumed whole and gives the default.
    for (char& c : t)
        if (c == ',') c = '.';
    return NumeroDeTexto(t).value_or(padrao);
}

bool LerLogico(const JsonValue* objeto, std::string_view nome, bool padrao) {
    const JsonValue* v = MembroJson(objeto, nome);
    if (Ausente(v)) return padrao;
    if (v->IsTrue()) return true;
    if (v->IsFalse()) return false;
    if (v->IsNumber()) {
        const auto n = NumeroDeTexto(v->Text());
        return n ? *n != 0 : true;  // a number too large to hold is not 0
    }
    // From here on the default no longer applies: a present text outside the accepted words reads
    // as false even when padrao is true.
    const std::string t = MaiusculasAscii(Aparar(v->Text()));
    return t == "TRUE" || t == "1" || t == "S" || t == "SIM";
}

const JsonValue* LerObjeto(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroJson(objeto, nome);
    return v != nullptr && v->IsObject() ? v : nullptr;
}

const JsonValue* LerLista(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* v = MembroJson(objeto, nome);
    return v != nullptr && v->IsArray() ? v : nullptr;
}

// ---- Checks ----------------------------------------------------------------------------------------

std::string ApenasDigitos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r.push_back(c);
    return r;
}

bool LerDataISO(std::string_view texto, std::chrono::year_month_day& data) {
    using namespace std::chrono;
    // Cleared first, so that every failing return below leaves the zero date and not the caller's
    // old value.
    data = year_month_day{};
    const std::string_view t = Aparar(texto);
    // The length test must come first: it makes the two index reads and the substrings below
    // valid.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return false;
    // An unreadable part becomes 0, which falls below each lower bound and is refused by the range
    // test.
    const int a = InteiroDeTexto(t.substr(0, 4)).value_or(0);
    const int m = InteiroDeTexto(t.substr(5, 2)).value_or(0);
    const int d = InteiroDeTexto(t.substr(8, 2)).value_or(0);
    if (a < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    const year_month_day r{year{a}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // The ranges let 31 through for every month; ok() checks the real calendar, so 2023-02-29
    // fails and 2024-02-29 passes.
    if (!r.ok()) return false;
    data = r;
    return true;
}

// Weights fall by one per digit from pesoInicial. For "123456789" with 10 the sum is 210, the
// remainder by 11 is 1, and remainders below 2 give 0. A remainder of 8 would give 3. The argument
// must hold digits only.
int DigitoCpf(std::string_view digitos, int pesoInicial) {
    int soma = 0;
    for (size_t i = 0; i < digitos.size(); ++i) soma += (digitos[i] - '0') * (pesoInicial - static_cast<int>(i));
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

namespace {
// Needs a non-empty text because of front(); both callers test the length first.
bool TodosIguais(const std::string& d) { return d.find_first_not_of(d.front()) == std::string::npos; }
}  // namespace

bool CpfValido(std::string_view texto) {
    const std::string d = ApenasDigitos(texto);
    // Repeated digits need their own refusal because they satisfy the arithmetic: eleven ones give
    // a remainder of 10 and the digit 1 in both rounds.
    if (d.size() != 11 || TodosIguais(d)) return false;
    return d[9] - '0' == DigitoCpf(std::string_view(d).substr(0, 9), 10) &&
           d[10] - '0' == DigitoCpf(std::string_view(d).substr(0, 10), 11);
}

// Weights run from the right as 2 to 9 and start again at 2. For "123456780001" the sum is 222,
// the remainder 2 and the digit 9. A quantity larger than the text is cut to its length.
int DigitoCnpj(std::string_view digitos, int quantidade) {
    int soma = 0, peso = 2;
    const int n = std::min<int>(quantidade, static_cast<int>(digitos.size()));
    for (int i = n - 1; i >= 0; --i) {
        soma += (digitos[static_cast<size_t>(i)] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool CnpjValido(std::string_view texto) {
    const std::string d = ApenasDigitos(texto);
    // Fourteen zeros would pass both check digits, so equal digits are refused here.
    if (d.size() != 14 || TodosIguais(d)) return false;
    return d[12] - '0' == DigitoCnpj(d, 12) && d[13] - '0' == DigitoCnpj(d, 13);
}

bool DocumentoPessoaValido(std::string_view documento, std::string_view tipoPessoa) {
    const std::string tipo = MaiusculasAscii(Aparar(tipoPessoa));
    // For a foreign person any non-blank document is enough; no digits are checked.
    if (tipo == "PE" || tipo == "E" || tipo == "ESTRANGEIRA") return !Aparar(documento).empty();
    if (tipo == "1" || tipo == "PF" || tipo == "F" || tipo == "FISICA") return CpfValido(documento);
    if (tipo == "2" || tipo == "PJ" || tipo == "J" || tipo == "JURIDICA") return CnpjValido(documento);
    // Without a recognised person type the digit count chooses the check. A recognised type takes
    // precedence, so fourteen digits declared as PF fail as a CPF.
    const size_t n = ApenasDigitos(documento).size();
    if (n == 11) return CpfValido(documento);
    if (n == 14) return CnpjValido(documento);
    return false;
}

}  // namespace qvor::murave::fase4
