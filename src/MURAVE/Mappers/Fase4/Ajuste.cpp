/*
 * Takes the flat contract record through three stages: checks that raise on the first problem, a
 * cleaned TAjuste model, and the JSON document. Mapear runs Validar itself, so its copying code
 * relies on the checks having passed. The text helpers are shared between the checks and the
 * copying, which keeps what was checked equal to what is stored. ParaJSON works from the model but
 * needs the input record again for the subcontract flag. The methods are static and keep no state
 * between calls.
 */
#include "MURAVE/Mappers/Fase4/Ajuste.h"

#include <cstdio>

#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::mappers::fase4 {

using models::fase4::ajuste::TAjuste;

namespace {

bool Vazio(std::string_view s) { return os::Aparar(s).empty(); }

[[noreturn]] void Falha(const std::string& m) { throw EMapeamentoFase4(m); }

// One line of the category catalogue: object types [de, ate], the accepted categories, the default.
struct TCatalogo {
    // Both ends belong to the range.
    int de, ate;
    int aceita1, aceita2;  // aceita2 0: one category only
};
// The rows cover object types 1 to 29 without gap or overlap, so the order of the rows does not
// matter. Example: {18, 19, 7, 9} lets types 18 and 19 take category 7 or 9, with 7 as the
// default.
constexpr TCatalogo kCatalogo[] = {
    {1, 2, 1, 0},   {3, 11, 2, 0},  {12, 14, 3, 0}, {15, 15, 4, 0},   {16, 16, 5, 0},
    {17, 17, 6, 0}, {18, 19, 7, 9}, {20, 27, 8, 0}, {28, 28, 10, 0}, {29, 29, 11, 0},
};

const TCatalogo* LinhaCatalogo(int tipoObjeto) {
    for (const auto& l : kCatalogo)
        if (tipoObjeto >= l.de && tipoObjeto <= l.ate) return &l;
    // Reached for types below 1 or above 29; both callers handle the null.
    return nullptr;
}

// A "PE" document may hold letters and marks that belong to it, so it is only trimmed; the other
// types are reduced to digits.
std::string Documento(const std::string& documento, const std::string& tipo) {
    return tipo == "PE" ? os::Aparar(documento) : SoDigitos(documento);
}

}  // namespace

std::string TAjusteFase4Mapper::NormalizarTipoPessoa(std::string_view documento, std::string_view tipo) {
    // the names of the three types as the registration writes them
    const std::string t = murave::fase4::NormalizarTipoPessoa(tipo);
    if (!t.empty()) return t;
    // Punctuation does not count towards the length. This version does not raise: an empty
    // document or one with 12 digits comes out as "PE".
    const size_t n = SoDigitos(documento).size();
    return n == 14 ? "PJ" : n == 11 ? "PF" : "PE";
}

bool TAjusteFase4Mapper::CategoriaCompativel(std::int32_t categoria, std::int32_t tipoObjeto) {
    const TCatalogo* l = LinhaCatalogo(tipoObjeto);
    // The test on aceita2 keeps a category of 0 from matching rows that have no second category.
    return l && (categoria == l->aceita1 || (l->aceita2 != 0 && categoria == l->aceita2));
}

std::int32_t TAjusteFase4Mapper::CategoriaPadrao(std::int32_t tipoObjeto, std::int32_t categoria) {
    const TCatalogo* l = LinhaCatalogo(tipoObjeto);
    if (!l) return 2;
    // A category the row accepts as its second choice is kept, anything else falls back to the
    // first: for object type 18, category 9 stays 9 and category 3 becomes 7. A type without a row
    // gives 2.
    return (l->aceita2 != 0 && categoria == l->aceita2) ? l->aceita2 : l->aceita1;
}

bool TAjusteFase4Mapper::AdesaoSemGerenciador(bool adesao, bool jurisdicionada, std::int32_t entidadeGerenciadora,
                                              std::int32_t municipioGerenciador) {
    // The same combination that Validar refuses, available as a plain test that does not raise.
    return adesao && jurisdicionada && (municipioGerenciador < 1 || entidadeGerenciadora < 1);
}

std::string TAjusteFase4Mapper::Classificacao8(std::string_view texto) {
    std::string d = SoDigitos(texto);
    // Shorter results are returned as they are, without padding, so the caller has to check the
    // length. "3.3.90.39.00.00" gives the digits 3390390000 and then "33903900".
    if (d.size() > 8) d.resize(8);
    return d;
}

// The order of the checks decides which message the user sees when several fields are wrong. The
// record is not changed; cleaning is done here only to measure the values.
void TAjusteFase4Mapper::Validar(const TAjusteDadosInput& a) {
    if (a.municipio <= 0) Falha("Código do município MURAVE inválido no descritor de Ajuste.");
    if (a.entidade <= 0) Falha("Código da entidade MURAVE inválido no descritor de Ajuste.");
    if (Vazio(a.codigoEdital)) Falha("Código do edital / processo (codigoEdital) é obrigatório no Ajuste.");
    if (Vazio(a.codigoContrato)) Falha("Código de controle do contrato (codigoContrato) é obrigatório no Ajuste.");
    // The two adhesion checks exclude each other: an entity outside the jurisdiction is identified
    // by its CNPJ, one inside it by municipality and entity codes. Without adhesion neither is
    // looked at.
    if (a.adesaoParticipacao && !a.gerenciadoraJurisdicionada && SoDigitos(a.cnpjGerenciadora).size() != 14)
        Falha("CNPJ da entidade gerenciadora não jurisdicionada inválido (deve conter 14 dígitos).");
    if (a.adesaoParticipacao && a.gerenciadoraJurisdicionada &&
        (a.municipioGerenciador <= 0 || a.entidadeGerenciadora <= 0))
        Falha("Município e Entidade gerenciadores são obrigatórios para gerenciadora jurisdicionada.");
    if (a.tipoContratoId <= 0) Falha("Tipo de contrato (tipoContratoId) inválido.");
    if (Vazio(a.numeroContratoEmpenho)) Falha("Número do contrato / empenho é obrigatório.");
    if (a.anoContrato < 1950 || a.anoContrato > 2100) {
        char b[64];
        // The year is a double, so std::to_string would show 1949.000000; this prints 1949, and
        // snprintf keeps a huge value within the buffer.
        std::snprintf(b, sizeof b, "%.0f", a.anoContrato);
        Falha(std::string("Ano do contrato inválido: ") + b + ".");
    }
    if (a.tipoObjetoContrato <= 0 || a.tipoObjetoContrato >= 30)
        Falha("Tipo do objeto do contrato (tipoObjetoContrato) inválido: " + std::to_string(a.tipoObjetoContrato) +
              ". Deve estar entre 1 e 29.");
    if (a.categoriaProcessoId <= 0 || a.categoriaProcessoId > 11)
        Falha("Categoria do processo (categoriaProcessoId) inválida: " + std::to_string(a.categoriaProcessoId) +
              ". Deve estar entre 1 e 11.");
    // The range checks above come first to give a more precise message. Since each object type
    // from 1 to 29 has a catalogue row, a failure here means the category does not match that row.
    if (!CategoriaCompativel(a.categoriaProcessoId, a.tipoObjetoContrato))
        Falha("Incompatibilidade entre a Categoria do Processo (" + std::to_string(a.categoriaProcessoId) +
              ") e o Objeto do Contrato (" + std::to_string(a.tipoObjetoContrato) +
              ") conforme catálogo MURAVE Fase IV.");
    // A revenue contract may come without despesas, but those it does bring still go through the
    // classification check below.
    if (!a.receita && a.despesas.empty())
        Falha("Ao menos uma dotação orçamentária (despesa) é obrigatória para contratos que não geram receita.");
    if (Vazio(a.processo))
        Falha("Número do processo (processo) é obrigatório desde o schema de 15/10/2026. Confira o processo "
              "licitatório do contrato ou da licitação.");
    for (const auto& d : a.despesas)
        if (Classificacao8(d).size() != 8)
            Falha("Classificação da despesa \"" + d +
                  "\" inválida: o TCE exige 8 dígitos (ex.: 33903900). Confira categoria, grupo, modalidade e "
                  "elemento da dotação.");
    if (a.itens.empty()) Falha("Ao menos um item da contratação é obrigatório.");
    if (Vazio(a.niFornecedor)) Falha("Documento (CNPJ/CPF) do fornecedor principal é obrigatório.");
    if (Vazio(a.nomeRazaoSocialFornecedor)) Falha("Nome / Razão Social do fornecedor principal é obrigatório.");
    // Without a subcontractor document the name is not demanded, because Mapear then leaves the
    // whole subcontractor out.
    if (a.subcontratacao && !Vazio(a.niFornecedorSubContratado) && Vazio(a.nomeRazaoSocialFornecedorSubContratado))
        Falha("Razão Social do fornecedor subcontratado é obrigatória quando há subcontratação informada.");
    if (Vazio(a.objetoContrato)) Falha("Objeto do contrato é obrigatório.");
    if (a.valorInicial <= 0)
        Falha("Valor inicial do contrato deve ser maior que zero. Confira o valor do contrato ou, no ajuste por "
              "empenho, o valor empenhado menos as anulações.");
    if (a.dataAssinatura == 0) Falha("Data de assinatura do contrato é obrigatória.");
    // The order is compared only when both dates are given; a term that starts and ends on the
    // same day passes.
    if (a.dataVigenciaInicio > 0 && a.dataVigenciaFim > 0 && a.dataVigenciaInicio > a.dataVigenciaFim)
        Falha("Data de início da vigência não pode ser posterior à data de término.");
}

std::unique_ptr<TAjuste> TAjusteFase4Mapper::Mapear(const TAjusteDadosInput& a) {
    // Nothing is built until the record has passed, so a caller gets either a filled model or an
    // exception.
    Validar(a);
    auto m = std::make_unique<TAjuste>();
    auto& d = *m->descritor;
    d.municipio = a.municipio;
    d.entidade = a.entidade;
    d.adesaoParticipacao = a.adesaoParticipacao;
    // Without an adhesion the managing-entity fields keep the model's defaults, even if the record
    // carries values for them.
    if (a.adesaoParticipacao) {
        d.gerenciadoraJurisdicionada = a.gerenciadoraJurisdicionada;
        d.cnpjGerenciadora = SoDigitos(a.cnpjGerenciadora);
        d.municipioGerenciador = a.municipioGerenciador;
        d.entidadeGerenciadora = a.entidadeGerenciadora;
    }
    d.codigoEdital = os::Aparar(a.codigoEdital);
    d.codigoAta = os::Aparar(a.codigoAta);
    d.codigoContrato = os::Aparar(a.codigoContrato);
    d.retificacao = a.retificacao;
    m->fonteRecursosContratacao = a.fonteRecursosContratacao;
    m->itens = a.itens;
    m->tipoContratoId = a.tipoContratoId;
    m->numeroContratoEmpenho = os::Aparar(a.numeroContratoEmpenho);
    m->anoContrato = a.anoContrato;
    m->processo = os::Aparar(a.processo);
    m->categoriaProcessoId = a.categoriaProcessoId;
    m->receita = a.receita;
    // Validar has made sure that this cut leaves exactly 8 digits for each entry.
    for (const auto& x : a.despesas) m->despesas.push_back(Classificacao8(x));
    m->codigoUnidade = os::Aparar(a.codigoUnidade);
    // The type has to be settled before the document, since Documento chooses its cleaning by the
    // normalized type and not by the raw text of the record.
    m->tipoPessoaFornecedor = NormalizarTipoPessoa(a.niFornecedor, a.tipoPessoaFornecedor);
    m->niFornecedor = Documento(a.niFornecedor, m->tipoPessoaFornecedor);
    m->nomeRazaoSocialFornecedor = os::Aparar(a.nomeRazaoSocialFornecedor);
    // Both the flag and a document are needed; a flag alone leaves the three subcontractor fields
    // at their defaults.
    if (a.subcontratacao && !Vazio(a.niFornecedorSubContratado)) {
        m->tipoPessoaFornecedorSubContratado =
            NormalizarTipoPessoa(a.niFornecedorSubContratado, a.tipoPessoaFornecedorSubContratado);
        m->niFornecedorSubContratado = Documento(a.niFornecedorSubContratado, m->tipoPessoaFornecedorSubContratado);
        m->nomeRazaoSocialFornecedorSubContratado = os::Aparar(a.nomeRazaoSocialFornecedorSubContratado);
    }
    m->objetoContrato = os::Aparar(a.objetoContrato);
    m->informacaoComplementar = os::Aparar(a.informacaoComplementar);
    m->valorInicial = a.valorInicial;
    m->numeroParcelas = a.numeroParcelas;
    m->valorParcela = a.valorParcela;
    m->valorGlobal = a.valorGlobal;
    m->valorAcumulado = a.valorAcumulado;
    m->dataAssinatura.valor = a.dataAssinatura;
    m->dataVigenciaInicio.valor = a.dataVigenciaInicio;
    m->dataVigenciaFim.valor = a.dataVigenciaFim;
    // A start date takes precedence over a duration in months: with a date, 12 months are stored
    // as 0, and without one they stay 12. ParaJSON makes the same choice when it writes the term.
    m->vigenciaMeses = a.dataVigenciaInicio > 0 ? 0 : a.vigenciaMeses;
    m->tipoObjetoContrato = a.tipoObjetoContrato;
    return m;
}

// The record passed here should be the one given to Mapear: with another whose subcontratacao is
// false, the subcontractor members vanish although the model holds them. Members are added in the
// order the document is to have, so moving a line changes the output.
json::JsonPtr TAjusteFase4Mapper::ParaJSON(const TAjuste* m, const TAjusteDadosInput& dados) {
    if (!m) return nullptr;
    using json::JsonValue;
    auto texto = [](const std::string& s) { return JsonValue::MakeString(s); };
    auto inteiro = [](std::int64_t v) { return JsonValue::MakeInteger(v); };
    const auto& d = *m->descritor;
    auto o = JsonValue::MakeObject();
    // 1
    auto jd = JsonValue::MakeObject();
    jd->AddMember("municipio", inteiro(d.municipio));
    jd->AddMember("entidade", inteiro(d.entidade));
    jd->AddMember("adesaoParticipacao", JsonValue::MakeBool(d.adesaoParticipacao));
    if (d.adesaoParticipacao) {
        jd->AddMember("gerenciadoraJurisdicionada", JsonValue::MakeBool(d.gerenciadoraJurisdicionada));
        // Mapear copies both ways of identifying the managing entity; only the one that matches
        // the jurisdiction flag is written.
        if (d.gerenciadoraJurisdicionada) {
            if (d.municipioGerenciador > 0) jd->AddMember("municipioGerenciador", inteiro(d.municipioGerenciador));
            if (d.entidadeGerenciadora > 0) jd->AddMember("entidadeGerenciadora", inteiro(d.entidadeGerenciadora));
        } else if (!Vazio(d.cnpjGerenciadora)) {
            jd->AddMember("cnpjGerenciadora", texto(d.cnpjGerenciadora));
        }
    }
    jd->AddMember("codigoEdital", texto(d.codigoEdital));
    if (!Vazio(d.codigoAta)) jd->AddMember("codigoAta", texto(d.codigoAta));
    jd->AddMember("codigoContrato", texto(d.codigoContrato));
    jd->AddMember("retificacao", JsonValue::MakeBool(d.retificacao));
    o->AddMember("descritor", std::move(jd));
    // 2, 3
    if (!m->fonteRecursosContratacao.empty()) {
        // An empty list of sources leaves the member out, whereas itens below is written in any
        // case.
        auto a = JsonValue::MakeArray();
        for (auto f : m->fonteRecursosContratacao) a->Append(inteiro(f));
        o->AddMember("fonteRecursosContratacao", std::move(a));
    }
    auto itens = JsonValue::MakeArray();
    for (double i : m->itens) itens->Append(NumeroJson(i));
    o->AddMember("itens", std::move(itens));
    // 4
    o->AddMember("tipoContratoId", inteiro(m->tipoContratoId));
    o->AddMember("numeroContratoEmpenho", texto(m->numeroContratoEmpenho));
    o->AddMember("anoContrato", NumeroJson(m->anoContrato));
    if (!Vazio(m->processo)) o->AddMember("processo", texto(m->processo));
    o->AddMember("categoriaProcessoId", inteiro(m->categoriaProcessoId));
    o->AddMember("receita", JsonValue::MakeBool(m->receita));
    // 5, 6
    if (!m->receita || !m->despesas.empty()) {
        // An expense contract gets the member even when the list is empty; a revenue contract gets
        // it only when there is something to list.
        auto a = JsonValue::MakeArray();
        for (const auto& x : m->despesas) a->Append(texto(x));
        o->AddMember("despesas", std::move(a));
    }
    if (!Vazio(m->codigoUnidade)) o->AddMember("codigoUnidade", texto(m->codigoUnidade));
    // 7, 8
    o->AddMember("niFornecedor", texto(m->niFornecedor));
    o->AddMember("tipoPessoaFornecedor", texto(m->tipoPessoaFornecedor));
    o->AddMember("nomeRazaoSocialFornecedor", texto(m->nomeRazaoSocialFornecedor));
    // The model has no field for the flag, so it comes from the record; the second test also keeps
    // out a subcontractor that Mapear did not fill.
    if (dados.subcontratacao && !Vazio(m->niFornecedorSubContratado)) {
        o->AddMember("niFornecedorSubContratado", texto(m->niFornecedorSubContratado));
        o->AddMember("tipoPessoaFornecedorSubContratado", texto(m->tipoPessoaFornecedorSubContratado));
        o->AddMember("nomeRazaoSocialFornecedorSubContratado", texto(m->nomeRazaoSocialFornecedorSubContratado));
    }
    // 9, 10
    o->AddMember("objetoContrato", texto(m->objetoContrato));
    if (!Vazio(m->informacaoComplementar)) o->AddMember("informacaoComplementar", texto(m->informacaoComplementar));
    o->AddMember("valorInicial", NumeroJson(m->valorInicial));
    // For the four optional numbers a value of 0 or less means not given and omits the member,
    // while valorInicial is always written.
    if (m->numeroParcelas > 0) o->AddMember("numeroParcelas", inteiro(m->numeroParcelas));
    if (m->valorParcela > 0) o->AddMember("valorParcela", NumeroJson(m->valorParcela));
    if (m->valorGlobal > 0) o->AddMember("valorGlobal", NumeroJson(m->valorGlobal));
    if (m->valorAcumulado > 0) o->AddMember("valorAcumulado", NumeroJson(m->valorAcumulado));
    // 11, 12
    o->AddMember("dataAssinatura", texto(DataDocumento(m->dataAssinatura.valor)));
    // The start date and the duration are alternatives, never both; when neither is positive the
    // document carries no start at all. The end date is decided separately.
    if (m->dataVigenciaInicio.valor > 0)
        o->AddMember("dataVigenciaInicio", texto(DataDocumento(m->dataVigenciaInicio.valor)));
    else if (m->vigenciaMeses > 0)
        o->AddMember("vigenciaMeses", inteiro(m->vigenciaMeses));
    if (m->dataVigenciaFim.valor > 0) o->AddMember("dataVigenciaFim", texto(DataDocumento(m->dataVigenciaFim.valor)));
    o->AddMember("tipoObjetoContrato", inteiro(m->tipoObjetoContrato));
    return o;
}

}  // namespace qvor::murave::mappers::fase4
