/*
 * Checks a commitment record against the rules for an Empenho, fills the TEmpenho model and writes
 * its JSON. Validar and Mapear each have a short form that uses the program's clock and a full
 * form that takes one, because the issue date is compared with today. Mapear always validates
 * first and then applies the same cleaning helpers that the checks used. ParaJSON writes the full
 * set of members; RemoverMembrosOpcionais can afterwards reduce that document to its core.
 */
#include "MURAVE/Mappers/Fase4/Empenho.h"

#include <chrono>
#include <cstdio>

#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "platform/os/Caminho.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::mappers::fase4 {

using models::fase4::empenho::TEmpenho;

namespace {

bool Vazio(std::string_view s) { return os::Aparar(s).empty(); }

[[noreturn]] void Falha(const std::string& m) { throw EMapeamentoFase4(m); }

// Day-first format for the user's messages only; the document itself gets its date from
// DataDocumento.
std::string DataDDMMAAAA(double data) {
    int a = 0, m = 0, d = 0;
    db::DecodeDate(data, a, m, d);
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return b;
}

// Today as a date number of the same kind as the record's, so the two can be compared directly.
double HojeDe(const os::IRelogio& relogio) {
    const auto dia = relogio.Hoje();
    return db::EncodeDate(static_cast<int>(dia.year()), static_cast<int>(static_cast<unsigned>(dia.month())),
                          static_cast<int>(static_cast<unsigned>(dia.day())));
}

}  // namespace

// Stricter than the Ajuste version: an empty document raises, and so does one made only of digits
// with a length other than 11 or 14. "12345" is refused as a malformed national number, while
// "AB123" contains other characters and becomes "PE". A recognized type text returns before any of
// this, so the document is then not looked at here.
std::string TEmpenhoFase4Mapper::NormalizarTipoPessoa(std::string_view documento, std::string_view tipo) {
    // the names of the three types as the registration writes them
    const std::string t = murave::fase4::NormalizarTipoPessoa(tipo);
    if (!t.empty()) return t;
    const std::string doc = os::Aparar(documento);
    if (doc.empty()) Falha("Identificador do credor/fornecedor (niCredorFornecedor) não pode ser vazio.");
    const std::string digitos = SoDigitos(doc);
    if (digitos.size() == 14) return "PJ";
    if (digitos.size() == 11) return "PF";
    if (doc.size() == digitos.size())
        Falha("Documento nacional inválido: \"" + std::string(documento) + "\" possui " +
              std::to_string(digitos.size()) + " dígitos. CPF exige 11 e CNPJ 14.");
    return "PE";
}

std::string TEmpenhoFase4Mapper::LimparDocumento(std::string_view documento, std::string_view tipo) {
    // Any type other than "PE", compared without case, keeps digits only. For "PE" just blanks,
    // control characters and DEL are dropped, inner ones included, so "AB 12-3" becomes "AB12-3".
    if (!os::IguaisSemCaixa(os::Aparar(tipo), "PE")) return SoDigitos(documento);
    std::string r;
    for (char c : documento) {
        // The unsigned value matters: where char is signed, the bytes of accented UTF-8 letters
        // are negative and would be dropped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u > ' ' && u != 127) r += c;
    }
    return r;
}

std::string TEmpenhoFase4Mapper::NaturezaDespesa8(std::string_view natureza) {
    std::string d = SoDigitos(natureza);
    // Six digits stop at the element and are completed with zeros: "339039" becomes "33903900".
    // Seven digits are left alone and fail the length check in Validar, and longer codes are cut
    // to 8.
    if (d.size() == 6) d += "00";
    if (d.size() > 8) d.resize(8);
    return d;
}

bool TEmpenhoFase4Mapper::FonteValida(std::int32_t fonte) { return (fonte >= 1 && fonte <= 8) || (fonte >= 91 && fonte <= 99); }

void TEmpenhoFase4Mapper::Validar(const TEmpenhoDadosInput& e) { Validar(e, os::RelogioPrograma()); }

// The first failed check raises, so the order sets which message appears. The creditor's document
// is tested for blank before its type is worked out, which gives the clearer message for a missing
// one.
void TEmpenhoFase4Mapper::Validar(const TEmpenhoDadosInput& e, const os::IRelogio& relogio) {
    if (e.tipoContratoId == 7)
        Falha("O documento \"Empenho de Contrato\" só pode ser emitido para ajustes com tipoContratoId diferente de 7 "
              "(Empenho). Quando a nota de empenho substitui o instrumento contratual, ela deve ser informada "
              "exclusivamente no Módulo Ajuste como instrumento equivalente (Comunicado SDG nº 050/2026, item 2.4).");
    if (Vazio(e.codigoContrato))
        Falha("O identificador do contrato (codigoContrato) é obrigatório para emissão de empenho vinculado.");
    if (Vazio(e.numeroEmpenho)) Falha("O número do empenho é obrigatório.");
    if (e.anoEmpenho < 1950 || e.anoEmpenho > 2100)
        Falha("Ano do empenho inválido: " + std::to_string(e.anoEmpenho) + ". Deve estar entre 1950 e 2100.");
    if (e.municipio <= 0) Falha("Código do município MURAVE inválido.");
    if (e.entidade <= 0) Falha("Código da entidade MURAVE inválido.");
    if (e.dataEmissaoEmpenho == 0) Falha("A data de emissão do empenho é obrigatória.");
    // Both sides are cut to whole days, so a commitment issued today at a later hour still passes:
    // 46000.75 against 46000 compares as equal.
    if (static_cast<long long>(e.dataEmissaoEmpenho) > static_cast<long long>(HojeDe(relogio)))
        Falha("Data de emissão do empenho (" + DataDDMMAAAA(e.dataEmissaoEmpenho) +
              ") não pode ser posterior à data atual.");
    // Zero is accepted, for instance when cancellations use up the whole amount.
    if (e.valorTotal < 0)
        Falha("Valor total do empenho não pode ser negativo (informado: " +
              os::FormatoNumero::Exibicao().Formatar(e.valorTotal, "0.00") +
              "). Confira o valor empenhado e as anulações.");
    if (Vazio(e.niCredorFornecedor)) Falha("O identificador do credor (niCredorFornecedor) é obrigatório.");
    if (Vazio(e.nomeCredorFornecedor)) Falha("O nome/razão social do credor (nomeCredorFornecedor) é obrigatório.");
    // Type and document are computed just as Mapear does, so the lengths tested are those of the
    // values that reach the model.
    const std::string tipo = NormalizarTipoPessoa(e.niCredorFornecedor, e.tipoPessoa);
    const std::string doc = LimparDocumento(e.niCredorFornecedor, tipo);
    // The two length checks matter when the record states the type: a type deduced from the
    // document already comes from a count of 11 or 14 digits.
    if (tipo == "PF" && doc.size() != 11)
        Falha("CPF do credor deve conter exatamente 11 dígitos (informados: " + std::to_string(doc.size()) + ").");
    if (tipo == "PJ" && doc.size() != 14)
        Falha("CNPJ do credor deve conter exatamente 14 dígitos (informados: " + std::to_string(doc.size()) + ").");
    if (NaturezaDespesa8(e.naturezaDespesa).size() != 8)
        Falha("Classificação econômica da despesa (\"" + e.naturezaDespesa +
              "\") inválida: o TCE exige 8 dígitos até o elemento (ex.: 33903900). Confira categoria, grupo, "
              "modalidade e elemento no empenho ou na ficha da despesa.");
    if (!FonteValida(e.fonteRecurso))
        Falha("Fonte de recurso do empenho inválida (" + std::to_string(e.fonteRecurso) +
              "). O TCE aceita 1 a 8 e 91 a 99 (grupo de fonte); confira o grupo de fonte do empenho ou da ficha "
              "da despesa.");
}

std::unique_ptr<TEmpenho> TEmpenhoFase4Mapper::Mapear(const TEmpenhoDadosInput& e) { return Mapear(e, os::RelogioPrograma()); }

std::unique_ptr<TEmpenho> TEmpenhoFase4Mapper::Mapear(const TEmpenhoDadosInput& e, const os::IRelogio& relogio) {
    // The caller's clock is passed on, so a fixed date governs the whole mapping.
    Validar(e, relogio);
    auto m = std::make_unique<TEmpenho>();
    m->descritor->municipio = e.municipio;
    m->descritor->entidade = e.entidade;
    m->descritor->numeroEmpenho = os::Aparar(e.numeroEmpenho);
    m->descritor->anoEmpenho = e.anoEmpenho;
    m->descritor->retificacao = e.retificacao;
    m->codigoContrato = os::Aparar(e.codigoContrato);
    m->dataEmissaoEmpenho.valor = e.dataEmissaoEmpenho;
    // Kept unrounded in the model; rounding to cents happens only when ParaJSON writes the
    // document.
    m->valorTotal = e.valorTotal;
    m->tipoPessoa = NormalizarTipoPessoa(e.niCredorFornecedor, e.tipoPessoa);
    m->niCredorFornecedor = LimparDocumento(e.niCredorFornecedor, m->tipoPessoa);
    // Trimmed before the cut, so leading blanks do not use up the 100 characters, and cut by
    // characters so an accented letter is not split.
    m->nomeCredorFornecedor = CortaTexto(os::Aparar(e.nomeCredorFornecedor), 100);
    m->codigoNaturezaDespesa = NaturezaDespesa8(e.naturezaDespesa);
    m->fonteRecurso = e.fonteRecurso;
    return m;
}

// No member is omitted here, whatever its value, unlike in the Ajuste document.
json::JsonPtr TEmpenhoFase4Mapper::ParaJSON(const TEmpenho* m) {
    if (!m) return nullptr;
    using json::JsonValue;
    auto o = JsonValue::MakeObject();
    auto d = JsonValue::MakeObject();
    d->AddMember("municipio", JsonValue::MakeInteger(m->descritor->municipio));
    d->AddMember("entidade", JsonValue::MakeInteger(m->descritor->entidade));
    d->AddMember("numeroEmpenho", JsonValue::MakeString(m->descritor->numeroEmpenho));
    d->AddMember("anoEmpenho", JsonValue::MakeInteger(m->descritor->anoEmpenho));
    d->AddMember("retificacao", JsonValue::MakeBool(m->descritor->retificacao));
    o->AddMember("descritor", std::move(d));
    o->AddMember("codigoContrato", JsonValue::MakeString(m->codigoContrato));
    o->AddMember("dataEmissaoEmpenho", JsonValue::MakeString(DataDocumento(m->dataEmissaoEmpenho.valor)));
    // cents, a tie going to the even cent, decided on the decimal value of the number
    o->AddMember("valorTotal", NumeroJson(ArredondarCentavos(m->valorTotal)));
    o->AddMember("tipoPessoa", JsonValue::MakeString(m->tipoPessoa));
    o->AddMember("niCredorFornecedor", JsonValue::MakeString(m->niCredorFornecedor));
    o->AddMember("nomeCredorFornecedor", JsonValue::MakeString(m->nomeCredorFornecedor));
    o->AddMember("codigoNaturezaDespesa", JsonValue::MakeString(m->codigoNaturezaDespesa));
    o->AddMember("fonteRecurso", JsonValue::MakeInteger(m->fonteRecurso));
    return o;
}

void TEmpenhoFase4Mapper::RemoverMembrosOpcionais(json::JsonValue* documento) {
    if (!documento) return;
    // The names must match those ParaJSON writes. What remains is descritor, codigoContrato and
    // dataEmissaoEmpenho; the document is changed in place.
    for (const char* n : {"valorTotal", "tipoPessoa", "niCredorFornecedor", "nomeCredorFornecedor",
                          "codigoNaturezaDespesa", "fonteRecurso"})
        documento->RemoveMember(n);
}

}  // namespace qvor::murave::mappers::fase4
