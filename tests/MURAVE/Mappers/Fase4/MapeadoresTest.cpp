/*
 * Exercises two mappers that share one shape: a flat input struct is checked by Validar, which
 * reports the first problem by throwing, turned into a cleaned model by Mapear, and written as a
 * JSON tree by ParaJSON. The tests start from an input known to pass and change a little at a
 * time, so a failure points to the change just made. The Ajuste writer needs the input beside the
 * model, while the Empenho writer works from the model alone but needs a clock for its checks.
 * Messages are compared by their beginning and JSON members by name, order and text, so rewording
 * a message or reordering the output shows up here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "MURAVE/Mappers/Fase4/Ajuste.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"

using namespace qvor;
using namespace qvor::murave::mappers::fase4;

namespace {

// Turns a throwing check into a string that can be compared: the text of an EMapeamentoFase4, or
// "" when nothing was thrown. An exception of another type is not caught here, so it leaves the
// helper and GoogleTest reports it as a failure of the test instead of as a message.
template <class F>
std::string Mensagem(F&& f) {
    try {
        f();
    } catch (const EMapeamentoFase4& e) {
        return e.what();
    }
    return "";
}

// Stands in for the current date, so the "not after today" check gives the same result on any day
// the tests run. The cases dated 5 and 6 May 2026 sit on either side of this day's end; move them
// together with it.
const os::RelogioFixo kHoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{5}, std::chrono::day{5}}};

// Must pass Validar unchanged, because the failing cases rely on their own change being the sole
// cause. Some values are deliberately raw: the punctuated CNPJ, the type "J", the name with outer
// spaces and the ten-digit classification give Mapear something to normalise. Returned by value,
// so a case can alter its copy freely.
TAjusteDadosInput AjusteValido() {
    TAjusteDadosInput a;
    a.municipio = 7107;
    a.entidade = 12;
    a.codigoEdital = "1234567800019010000122026";
    a.codigoContrato = "15/2026";
    a.itens = {1, 2};
    a.tipoContratoId = 1;
    a.numeroContratoEmpenho = "15";
    a.anoContrato = 2026;
    a.processo = "123/2026";
    // Has to stay compatible with tipoObjetoContrato below: category 2 goes with object 3, whereas
    // category 3 with the same object is refused as incompatible.
    a.categoriaProcessoId = 2;
    a.despesas = {"3.3.90.30.00.01"};
    a.niFornecedor = "11.222.333/0001-81";
    a.tipoPessoaFornecedor = "J";
    a.nomeRazaoSocialFornecedor = " Papelaria Alfa ";
    a.objetoContrato = "Papel";
    a.valorInicial = 1000;
    a.valorGlobal = 1000;
    a.valorAcumulado = 1000;
    a.dataAssinatura = db::EncodeDate(2026, 4, 15);
    a.tipoObjetoContrato = 3;
    return a;
}

// The counterpart for commitments, valid as of kHoje: its issue date lies before that day.
// naturezaDespesa has six digits on purpose, a length the mapper accepts and completes to eight.
TEmpenhoDadosInput EmpenhoValido() {
    TEmpenhoDadosInput e;
    e.municipio = 7107;
    e.entidade = 12;
    e.numeroEmpenho = "123";
    e.anoEmpenho = 2026;
    e.codigoContrato = "15/2026";
    e.dataEmissaoEmpenho = db::EncodeDate(2026, 4, 16);
    e.valorTotal = 400;
    e.tipoPessoa = "PJ";
    e.niCredorFornecedor = "11222333000181";
    e.nomeCredorFornecedor = "Papelaria Alfa";
    e.naturezaDespesa = "339039";
    e.fonteRecurso = 1;
    e.tipoContratoId = 1;
    return e;
}

}  // namespace

// Each check of the Ajuste, in order: the change that makes only it fail and the start of its message.
TEST(MapeadorAjuste, VerificacoesEmOrdem) {
    // muda edits the case's own copy through the reference. mensagem is matched as a prefix, so it
    // may stop early, as the row for "3390" does.
    struct Caso {
        std::function<void(TAjusteDadosInput&)> muda;
        const char* mensagem;
    };
    // Some rows sit on details of the checks. The CNPJ "98.765.432/0001-109" has 15 digits once
    // its punctuation is ignored, so it fails just as "123" does. The year 1949.6 is refused
    // although the message prints it rounded, as 1950. The row for the managing entity fills in
    // the municipality alone, which shows that one code without the other is not enough.
    const std::vector<Caso> casos = {
        {[](auto& a) { a.municipio = 0; }, "Código do município MURAVE inválido no descritor de Ajuste."},
        {[](auto& a) { a.entidade = -1; }, "Código da entidade MURAVE inválido no descritor de Ajuste."},
        {[](auto& a) { a.codigoEdital = " "; }, "Código do edital / processo (codigoEdital) é obrigatório no Ajuste."},
        {[](auto& a) { a.codigoContrato = ""; }, "Código de controle do contrato (codigoContrato) é obrigatório no Ajuste."},
        {[](auto& a) { a.adesaoParticipacao = true; a.cnpjGerenciadora = "123"; },
         "CNPJ da entidade gerenciadora não jurisdicionada inválido (deve conter 14 dígitos)."},
        {[](auto& a) { a.adesaoParticipacao = true; a.cnpjGerenciadora = "98.765.432/0001-109"; },
         "CNPJ da entidade gerenciadora não jurisdicionada inválido (deve conter 14 dígitos)."},
        {[](auto& a) { a.adesaoParticipacao = a.gerenciadoraJurisdicionada = true; a.municipioGerenciador = 7107; },
         "Município e Entidade gerenciadores são obrigatórios para gerenciadora jurisdicionada."},
        {[](auto& a) { a.tipoContratoId = 0; }, "Tipo de contrato (tipoContratoId) inválido."},
        {[](auto& a) { a.numeroContratoEmpenho = ""; }, "Número do contrato / empenho é obrigatório."},
        {[](auto& a) { a.anoContrato = 1949.6; }, "Ano do contrato inválido: 1950."},
        {[](auto& a) { a.tipoObjetoContrato = 30; },
         "Tipo do objeto do contrato (tipoObjetoContrato) inválido: 30. Deve estar entre 1 e 29."},
        {[](auto& a) { a.categoriaProcessoId = 12; },
         "Categoria do processo (categoriaProcessoId) inválida: 12. Deve estar entre 1 e 11."},
        {[](auto& a) { a.categoriaProcessoId = 3; },
         "Incompatibilidade entre a Categoria do Processo (3) e o Objeto do Contrato (3) conforme catálogo MURAVE Fase IV."},
        {[](auto& a) { a.despesas.clear(); },
         "Ao menos uma dotação orçamentária (despesa) é obrigatória para contratos que não geram receita."},
        {[](auto& a) { a.processo = ""; }, "Número do processo (processo) é obrigatório desde o schema de 15/10/2026."},
        {[](auto& a) { a.despesas.push_back("3390"); }, "Classificação da despesa \"3390\" inválida: o TCE exige 8 dígitos"},
        {[](auto& a) { a.itens.clear(); }, "Ao menos um item da contratação é obrigatório."},
        {[](auto& a) { a.niFornecedor = ""; }, "Documento (CNPJ/CPF) do fornecedor principal é obrigatório."},
        {[](auto& a) { a.nomeRazaoSocialFornecedor = ""; }, "Nome / Razão Social do fornecedor principal é obrigatório."},
        {[](auto& a) { a.subcontratacao = true; a.niFornecedorSubContratado = "52998224725"; },
         "Razão Social do fornecedor subcontratado é obrigatória quando há subcontratação informada."},
        {[](auto& a) { a.objetoContrato = " "; }, "Objeto do contrato é obrigatório."},
        {[](auto& a) { a.valorInicial = 0; }, "Valor inicial do contrato deve ser maior que zero."},
        {[](auto& a) { a.dataAssinatura = 0; }, "Data de assinatura do contrato é obrigatória."},
        {[](auto& a) { a.dataVigenciaInicio = db::EncodeDate(2026, 5, 2); a.dataVigenciaFim = db::EncodeDate(2026, 5, 1); },
         "Data de início da vigência não pode ser posterior à data de término."},
    };
    // The baseline for the loop: if the untouched input already failed, the rows after it would
    // prove nothing about their own change.
    EXPECT_EQ(Mensagem([] { TAjusteFase4Mapper::Validar(AjusteValido()); }), "");
    for (const auto& c : casos) {
        auto a = AjusteValido();
        c.muda(a);
        const std::string m = Mensagem([&] { TAjusteFase4Mapper::Validar(a); });
        // rfind with position 0 can match at the very start or not at all, so this is a prefix
        // test. The whole message is printed when it fails.
        EXPECT_EQ(m.rfind(c.mensagem, 0), 0u) << m;
    }
    // the first failure wins
    auto a = AjusteValido();
    // Breaks the check of the first row and one from near the end of the table; getting the first
    // row's message shows that Validar stops at the first problem and does not collect them.
    a.municipio = 0;
    a.objetoContrato = "";
    EXPECT_EQ(Mensagem([&] { TAjusteFase4Mapper::Validar(a); }), "Código do município MURAVE inválido no descritor de Ajuste.");
}

// Follows one input through Mapear and ParaJSON. The model should hold the bare digits of the
// CNPJ, "PJ" for "J", the trimmed name, and "33903000", the first eight digits of
// "3.3.90.30.00.01".
TEST(MapeadorAjuste, MapearEParaJSON) {
    auto a = AjusteValido();
    a.adesaoParticipacao = true;
    a.gerenciadoraJurisdicionada = true;
    a.municipioGerenciador = 7100;
    a.entidadeGerenciadora = 3;
    // Filled in although the managing entity is under jurisdiction. The list of names expected
    // below has the two codes and no cnpjGerenciadora, so the writer must choose between the two
    // ways of identifying it.
    a.cnpjGerenciadora = "98.765.432/0001-10";
    a.fonteRecursosContratacao = {1, 91};
    a.vigenciaMeses = 12;
    // Blank rather than empty, to show that a text made of spaces does not reach the JSON as a
    // member.
    a.informacaoComplementar = "  ";
    auto m = TAjusteFase4Mapper::Mapear(a);
    EXPECT_EQ(m->niFornecedor, "11222333000181");
    EXPECT_EQ(m->tipoPessoaFornecedor, "PJ");
    EXPECT_EQ(m->nomeRazaoSocialFornecedor, "Papelaria Alfa");
    EXPECT_EQ(m->despesas, (std::vector<std::string>{"33903000"}));
    EXPECT_EQ(m->vigenciaMeses, 12);
    auto o = TAjusteFase4Mapper::ParaJSON(m.get(), a);
    const auto* d = o->Find("descritor");
    // Gathered into a vector, not a set, because the order of the members is part of what is
    // checked.
    std::vector<std::string> nomes;
    for (const auto& x : d->Members()) nomes.push_back(x.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"municipio", "entidade", "adesaoParticipacao", "gerenciadoraJurisdicionada",
                                               "municipioGerenciador", "entidadeGerenciadora", "codigoEdital",
                                               "codigoContrato", "retificacao"}));
    EXPECT_EQ(o->Find("vigenciaMeses")->Text(), "12");
    EXPECT_EQ(o->Find("informacaoComplementar"), nullptr);
    EXPECT_EQ(o->Find("dataAssinatura")->Text(), "2026-04-15");
    // a validity start replaces the months
    a.dataVigenciaInicio = db::EncodeDate(2026, 4, 16);
    // The model is separate from the input, so a change to the input shows only after mapping
    // again. With a start date set, Mapear itself brings vigenciaMeses from 12 to 0, and the
    // writer then leaves the member out.
    m = TAjusteFase4Mapper::Mapear(a);
    EXPECT_EQ(m->vigenciaMeses, 0);
    o = TAjusteFase4Mapper::ParaJSON(m.get(), a);
    EXPECT_EQ(o->Find("vigenciaMeses"), nullptr);
    EXPECT_EQ(o->Find("dataVigenciaInicio")->Text(), "2026-04-16");
    EXPECT_EQ(TAjusteFase4Mapper::ParaJSON(nullptr, a), nullptr);
    // revenue without classifications leaves despesas out
    a.receita = true;
    // Goes together with receita: for a contract that brings no revenue, Validar demands at least
    // one classification, and the writer gives an empty array instead of dropping the member.
    a.despesas.clear();
    m = TAjusteFase4Mapper::Mapear(a);
    EXPECT_EQ(TAjusteFase4Mapper::ParaJSON(m.get(), a)->Find("despesas"), nullptr);
}

// Each optional member of the Ajuste as the writer decides it from the model alone (values not trimmed by a
// mapping): the member's text, or "-" when it is left out; a blank value (spaces and control characters only) is
// left out, any other is written as it stands.
TEST(MapeadorAjuste, ParaJSONMembrosOpcionaisPeloModelo) {
    // muda receives the input as well as the model because the subcontracting flag is read from
    // the input. esperado pairs a member, prefixed by "descritor." when it lies inside that
    // object, with its compact JSON text, so strings carry their quotes.
    struct Caso {
        const char* nome;
        std::function<void(TAjusteFase4Mapper::TAjuste&, TAjusteDadosInput&)> muda;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    const std::vector<Caso> casos = {
        {"sem adesão, gerenciadora preenchida",
         [](auto& m, auto&) {
             // adesaoParticipacao stays false in this row, so the four fields that describe the
             // managing entity must vanish although they all hold usable values.
             m.descritor->gerenciadoraJurisdicionada = true;
             m.descritor->municipioGerenciador = 7100;
             m.descritor->entidadeGerenciadora = 3;
             m.descritor->cnpjGerenciadora = "98765432000110";
         },
         {{"descritor.adesaoParticipacao", "false"}, {"descritor.gerenciadoraJurisdicionada", "-"},
          {"descritor.municipioGerenciador", "-"}, {"descritor.entidadeGerenciadora", "-"},
          {"descritor.cnpjGerenciadora", "-"}}},
        {"jurisdicionada só com município",
         [](auto& m, auto&) {
             // With the jurisdiction flag on, the two codes are decided one by one: 7100 is
             // written, the entity without a code is left out, and the filled CNPJ is ignored.
             m.descritor->adesaoParticipacao = m.descritor->gerenciadoraJurisdicionada = true;
             m.descritor->municipioGerenciador = 7100;
             m.descritor->cnpjGerenciadora = "98765432000110";
         },
         {{"descritor.gerenciadoraJurisdicionada", "true"}, {"descritor.municipioGerenciador", "7100"},
          {"descritor.entidadeGerenciadora", "-"}, {"descritor.cnpjGerenciadora", "-"}}},
        {"jurisdicionada só com entidade",
         [](auto& m, auto&) {
             m.descritor->adesaoParticipacao = m.descritor->gerenciadoraJurisdicionada = true;
             m.descritor->entidadeGerenciadora = 3;
         },
         {{"descritor.municipioGerenciador", "-"}, {"descritor.entidadeGerenciadora", "3"}}},
        {"jurisdicionada com códigos negativos",
         [](auto& m, auto&) {
             m.descritor->adesaoParticipacao = m.descritor->gerenciadoraJurisdicionada = true;
             // Codes below zero count as missing, so the writer has to test for greater than zero;
             // a test for non-zero would let -1 and -3 through.
             m.descritor->municipioGerenciador = -1;
             m.descritor->entidadeGerenciadora = -3;
         },
         {{"descritor.gerenciadoraJurisdicionada", "true"}, {"descritor.municipioGerenciador", "-"},
          {"descritor.entidadeGerenciadora", "-"}}},
        {"não jurisdicionada",
         [](auto& m, auto&) {
             // The reverse choice: joining without jurisdiction writes the CNPJ and drops both
             // codes. The jurisdiction flag itself is still written, as false, whereas without
             // joining it is absent.
             m.descritor->adesaoParticipacao = true;
             m.descritor->municipioGerenciador = 7100;
             m.descritor->entidadeGerenciadora = 3;
             m.descritor->cnpjGerenciadora = "98765432000110";
         },
         {{"descritor.gerenciadoraJurisdicionada", "false"}, {"descritor.municipioGerenciador", "-"},
          {"descritor.entidadeGerenciadora", "-"}, {"descritor.cnpjGerenciadora", "\"98765432000110\""}}},
        {"não jurisdicionada, CNPJ em branco",
         [](auto& m, auto&) {
             m.descritor->adesaoParticipacao = true;
             m.descritor->cnpjGerenciadora = " \t";
         },
         {{"descritor.gerenciadoraJurisdicionada", "false"}, {"descritor.cnpjGerenciadora", "-"}}},
        {"textos em branco",
         [](auto& m, auto& d) {
             m.descritor->codigoAta = " \t";
             m.processo = " ";
             m.codigoUnidade = "\r\n";
             m.informacaoComplementar = "  ";
             d.subcontratacao = true;
             // The subcontractor's document governs the whole group: once it is blank, the type
             // and the name go too, even though both are filled in here and the input flag is on.
             m.niFornecedorSubContratado = " ";
             m.tipoPessoaFornecedorSubContratado = "PF";
             m.nomeRazaoSocialFornecedorSubContratado = "Maria";
         },
         {{"descritor.codigoAta", "-"}, {"processo", "-"}, {"codigoUnidade", "-"}, {"informacaoComplementar", "-"},
          {"niFornecedorSubContratado", "-"}, {"tipoPessoaFornecedorSubContratado", "-"},
          {"nomeRazaoSocialFornecedorSubContratado", "-"}}},
        {"textos como estão",
         [](auto& m, auto& d) {
             m.descritor->codigoAta = " 7/2026 ";
             m.processo = " 123/2026";
             m.codigoUnidade = "02.01 ";
             m.informacaoComplementar = " obs";
             d.subcontratacao = true;
             m.niFornecedorSubContratado = "52998224725";
             m.tipoPessoaFornecedorSubContratado = "PF";
             m.nomeRazaoSocialFornecedorSubContratado = " Maria ";
         },
         {{"descritor.codigoAta", "\" 7/2026 \""}, {"processo", "\" 123/2026\""}, {"codigoUnidade", "\"02.01 \""},
          {"informacaoComplementar", "\" obs\""}, {"niFornecedorSubContratado", "\"52998224725\""},
          {"tipoPessoaFornecedorSubContratado", "\"PF\""}, {"nomeRazaoSocialFornecedorSubContratado", "\" Maria \""}}},
        {"subcontratado sem a marca da entrada",
         [](auto& m, auto&) {
             // The loop sets the input flag to false before this change and the row leaves it so;
             // filled model fields alone must not bring the subcontractor into the document.
             m.niFornecedorSubContratado = "52998224725";
             m.nomeRazaoSocialFornecedorSubContratado = "Maria";
         },
         {{"niFornecedorSubContratado", "-"}, {"nomeRazaoSocialFornecedorSubContratado", "-"}}},
        {"fontes, receita com classificações, valores acima de zero",
         [](auto& m, auto&) {
             // The expected texts also fix the kind of each number. numeroParcelas and the funding
             // sources are written as integers, "3" and "[1,91]", while amounts, itens and
             // anoContrato keep a decimal part, as in "250.0" and "2026.0".
             m.fonteRecursosContratacao = {1, 91};
             m.receita = true;
             m.numeroParcelas = 3;
             m.valorParcela = 250;
             m.valorGlobal = 0.5;
             m.valorAcumulado = 1;
         },
         {{"fonteRecursosContratacao", "[1,91]"}, {"receita", "true"}, {"despesas", "[\"33903000\"]"},
          {"numeroParcelas", "3"}, {"valorParcela", "250.0"}, {"valorGlobal", "0.5"}, {"valorAcumulado", "1.0"},
          {"itens", "[1.0,2.0]"}, {"anoContrato", "2026.0"}, {"valorInicial", "1000.0"}}},
        {"despesa sem classificações, valores zero",
         [](auto& m, auto&) {
             // Two empty lists are treated differently: the funding sources disappear, but
             // despesas remains as "[]" because the contract brings no revenue. A zero in the
             // count or in these three amounts means the member is left out.
             m.despesas.clear();
             m.numeroParcelas = 0;
             m.valorParcela = 0;
             m.valorGlobal = 0;
             m.valorAcumulado = 0;
         },
         {{"fonteRecursosContratacao", "-"}, {"despesas", "[]"}, {"numeroParcelas", "-"}, {"valorParcela", "-"},
          {"valorGlobal", "-"}, {"valorAcumulado", "-"}}},
        {"valores negativos",
         [](auto& m, auto&) {
             m.numeroParcelas = -1;
             m.valorParcela = -0.01;
             m.valorGlobal = -5;
             m.valorAcumulado = -1;
         },
         {{"numeroParcelas", "-"}, {"valorParcela", "-"}, {"valorGlobal", "-"}, {"valorAcumulado", "-"}}},
        {"receita sem classificações",
         [](auto& m, auto&) {
             // The same empty list as in the row without classifications, now with revenue, which
             // is the case where despesas is dropped altogether.
             m.receita = true;
             m.despesas.clear();
         },
         {{"despesas", "-"}}},
        {"meses sem início da vigência",
         [](auto& m, auto&) {
             // No start date is set, so the period is given in months. The end date does not
             // depend on the start and is written beside the months.
             m.vigenciaMeses = 12;
             m.dataVigenciaFim.valor = db::EncodeDate(2027, 4, 14);
         },
         {{"dataVigenciaInicio", "-"}, {"vigenciaMeses", "12"}, {"dataVigenciaFim", "\"2027-04-14\""}}},
        {"meses com início da vigência",
         [](auto& m, auto&) {
             // A start date takes precedence over the months even when the model holds both, a
             // state set here by hand because Mapear zeroes the months when there is a start.
             m.vigenciaMeses = 12;
             m.dataVigenciaInicio.valor = db::EncodeDate(2026, 4, 15);
         },
         {{"dataVigenciaInicio", "\"2026-04-15\""}, {"vigenciaMeses", "-"}, {"dataVigenciaFim", "-"}}},
        {"meses zero",
         [](auto& m, auto&) { m.vigenciaMeses = 0; },
         {{"dataVigenciaInicio", "-"}, {"vigenciaMeses", "-"}}},
    };
    for (const auto& c : casos) {
        // Several cases check the same path, so the path alone would not tell which one failed;
        // the trace adds the case's name.
        SCOPED_TRACE(c.nome);
        auto dados = AjusteValido();
        auto m = TAjusteFase4Mapper::Mapear(dados);
        // Must come before muda, so that the rows about subcontracting can turn the flag on again.
        dados.subcontratacao = false;
        c.muda(*m, dados);
        const auto o = TAjusteFase4Mapper::ParaJSON(m.get(), dados);
        for (const auto& [caminho, texto] : c.esperado) {
            const std::string p = caminho;
            // "descritor." is ten characters long, so substr(10) leaves the bare member name:
            // "descritor.codigoAta" is looked up as "codigoAta" in the inner object. Other paths
            // are looked up at the root.
            const json::JsonValue* v = p.rfind("descritor.", 0) == 0 ? o->Find("descritor")->Find(p.substr(10)) : o->Find(p);
            // Comparing the written text rather than a parsed value keeps 3, 3.0 and "3" apart.
            EXPECT_EQ(v ? json::WriteCompact(*v) : "-", texto) << caminho;
        }
    }
    // every member at once, in the document's order
    auto dados = AjusteValido();
    auto m = TAjusteFase4Mapper::Mapear(dados);
    // Some members exclude each other, so the fullest document has to pick a side: the managing
    // entity's CNPJ instead of its two codes, and further down the months instead of a start date.
    // Setting dataVigenciaInicio here would remove vigenciaMeses from the expected list.
    m->descritor->adesaoParticipacao = true;
    m->descritor->cnpjGerenciadora = "98765432000110";
    m->descritor->codigoAta = "7/2026";
    m->fonteRecursosContratacao = {1};
    m->codigoUnidade = "02.01";
    dados.subcontratacao = true;
    m->niFornecedorSubContratado = "52998224725";
    m->tipoPessoaFornecedorSubContratado = "PF";
    m->nomeRazaoSocialFornecedorSubContratado = "Maria";
    m->informacaoComplementar = "obs";
    m->numeroParcelas = 2;
    m->valorParcela = 500;
    m->vigenciaMeses = 12;
    m->dataVigenciaFim.valor = db::EncodeDate(2027, 4, 14);
    const auto o = TAjusteFase4Mapper::ParaJSON(m.get(), dados);
    std::vector<std::string> nomes;
    for (const auto& x : o->Find("descritor")->Members()) nomes.push_back(x.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"municipio", "entidade", "adesaoParticipacao", "gerenciadoraJurisdicionada",
                                               "cnpjGerenciadora", "codigoEdital", "codigoAta", "codigoContrato",
                                               "retificacao"}));
    nomes.clear();
    for (const auto& x : o->Members()) nomes.push_back(x.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{
                         "descritor", "fonteRecursosContratacao", "itens", "tipoContratoId", "numeroContratoEmpenho",
                         "anoContrato", "processo", "categoriaProcessoId", "receita", "despesas", "codigoUnidade",
                         "niFornecedor", "tipoPessoaFornecedor", "nomeRazaoSocialFornecedor",
                         "niFornecedorSubContratado", "tipoPessoaFornecedorSubContratado",
                         "nomeRazaoSocialFornecedorSubContratado", "objetoContrato", "informacaoComplementar",
                         "valorInicial", "numeroParcelas", "valorParcela", "valorGlobal", "valorAcumulado",
                         "dataAssinatura", "vigenciaMeses", "dataVigenciaFim", "tipoObjetoContrato"}));
}

TEST(MapeadorAjuste, RotinasDeApoio) {
    // Type from document and declared type: 14 digits give "PJ" and 11 give "PF", even beside the
    // unknown type "x". Without a document, the declared word decides, whatever its case, accents
    // or outer spaces. A one-digit document settles nothing, so the declared "PF" stands.
    for (auto [doc, tipo, r] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"11222333000181", "", "PJ"}, {"52998224725", "x", "PF"}, {"1234567890123", "", "PE"},
             {"", " jurídica ", "PJ"}, {"", "f", "PF"}, {"", "ESTRANGEIRA", "PE"}, {"1", "PF", "PF"}})
        EXPECT_EQ(TAjusteFase4Mapper::NormalizarTipoPessoa(doc, tipo), r) << doc << "/" << tipo;
    // padrao is the category to use for the object, given the one currently chosen. A compatible
    // choice is kept; an incompatible one is replaced, so object 18 with category 8 yields 7.
    // Objects 0 and 30, outside the accepted 1 to 29, are compatible with nothing in the table and
    // yield 2.
    struct Cat {
        int objeto, categoria;
        bool compativel;
        int padrao;
    };
    for (const auto& c : std::vector<Cat>{{1, 1, true, 1},   {2, 2, false, 1},  {3, 2, true, 2},   {11, 2, true, 2},
                                          {12, 3, true, 3},  {15, 4, true, 4},  {16, 5, true, 5},  {17, 6, true, 6},
                                          {18, 7, true, 7},  {19, 9, true, 9},  {18, 8, false, 7}, {20, 8, true, 8},
                                          {27, 8, true, 8},  {28, 10, true, 10}, {29, 11, true, 11}, {30, 2, false, 2},
                                          {0, 1, false, 2}}) {
        // The two routines take their arguments in opposite order, category first here and object
        // first in the next call. Both are plain integers, so the compiler would accept a swap.
        EXPECT_EQ(TAjusteFase4Mapper::CategoriaCompativel(c.categoria, c.objeto), c.compativel) << c.objeto;
        EXPECT_EQ(TAjusteFase4Mapper::CategoriaPadrao(c.objeto, c.categoria), c.padrao) << c.objeto;
    }
    // With both flags on, a zero in either code is enough for true; with the second flag off the
    // codes do not matter, so two zeros still give false.
    EXPECT_TRUE(TAjusteFase4Mapper::AdesaoSemGerenciador(true, true, 0, 7107));
    EXPECT_TRUE(TAjusteFase4Mapper::AdesaoSemGerenciador(true, true, 3, 0));
    EXPECT_FALSE(TAjusteFase4Mapper::AdesaoSemGerenciador(true, false, 0, 0));
    EXPECT_FALSE(TAjusteFase4Mapper::AdesaoSemGerenciador(true, true, 3, 7107));
    EXPECT_EQ(TAjusteFase4Mapper::Classificacao8("3.3.90.39.00.01"), "33903900");
    EXPECT_EQ(TAjusteFase4Mapper::Digitos("a1b2"), "12");
}

// Mirrors the Ajuste test, with the fixed clock handed to Validar.
TEST(MapeadorEmpenho, VerificacoesEmOrdem) {
    struct Caso {
        std::function<void(TEmpenhoDadosInput&)> muda;
        const char* mensagem;
    };
    // Most rows spoil one field, but the 13-digit document needs the type "X" as well: under the
    // fixture's "PJ" a wrong length gets the CNPJ message instead, as a later row shows. The issue
    // date of 6 May plus 0.1 is the day after kHoje, and -1234.5 must appear in the message as
    // -1234,50.
    const std::vector<Caso> casos = {
        {[](auto& e) { e.tipoContratoId = 7; }, "O documento \"Empenho de Contrato\" só pode ser emitido"},
        {[](auto& e) { e.codigoContrato = " "; },
         "O identificador do contrato (codigoContrato) é obrigatório para emissão de empenho vinculado."},
        {[](auto& e) { e.numeroEmpenho = ""; }, "O número do empenho é obrigatório."},
        {[](auto& e) { e.anoEmpenho = 2101; }, "Ano do empenho inválido: 2101. Deve estar entre 1950 e 2100."},
        {[](auto& e) { e.municipio = 0; }, "Código do município MURAVE inválido."},
        {[](auto& e) { e.entidade = 0; }, "Código da entidade MURAVE inválido."},
        {[](auto& e) { e.dataEmissaoEmpenho = 0; }, "A data de emissão do empenho é obrigatória."},
        {[](auto& e) { e.dataEmissaoEmpenho = db::EncodeDate(2026, 5, 6) + 0.1; },
         "Data de emissão do empenho (06/05/2026) não pode ser posterior à data atual."},
        {[](auto& e) { e.valorTotal = -1234.5; },
         "Valor total do empenho não pode ser negativo (informado: -1234,50). Confira o valor empenhado e as anulações."},
        {[](auto& e) { e.niCredorFornecedor = ""; }, "O identificador do credor (niCredorFornecedor) é obrigatório."},
        {[](auto& e) { e.nomeCredorFornecedor = " "; }, "O nome/razão social do credor (nomeCredorFornecedor) é obrigatório."},
        {[](auto& e) { e.tipoPessoa = "X"; e.niCredorFornecedor = "1234567890123"; },
         "Documento nacional inválido: \"1234567890123\" possui 13 dígitos. CPF exige 11 e CNPJ 14."},
        {[](auto& e) { e.tipoPessoa = "PF"; }, "CPF do credor deve conter exatamente 11 dígitos (informados: 14)."},
        {[](auto& e) { e.niCredorFornecedor = "1122233300018"; },
         "CNPJ do credor deve conter exatamente 14 dígitos (informados: 13)."},
        {[](auto& e) { e.naturezaDespesa = "33903"; },
         "Classificação econômica da despesa (\"33903\") inválida: o TCE exige 8 dígitos até o elemento (ex.: "
         "33903900). Confira categoria, grupo, modalidade e elemento no empenho ou na ficha da despesa."},
        {[](auto& e) { e.fonteRecurso = 9; },
         "Fonte de recurso do empenho inválida (9). O TCE aceita 1 a 8 e 91 a 99 (grupo de fonte); confira o grupo de "
         "fonte do empenho ou da ficha da despesa."},
    };
    EXPECT_EQ(Mensagem([] { TEmpenhoFase4Mapper::Validar(EmpenhoValido(), kHoje); }), "");
    for (const auto& c : casos) {
        auto e = EmpenhoValido();
        c.muda(e);
        const std::string m = Mensagem([&] { TEmpenhoFase4Mapper::Validar(e, kHoje); });
        EXPECT_EQ(m.rfind(c.mensagem, 0), 0u) << m;
    }
    auto e = EmpenhoValido();
    // The fraction is the time of day, so this is later than midnight of kHoje but still the same
    // day. It must pass, which means that the check compares days and not instants.
    e.dataEmissaoEmpenho = db::EncodeDate(2026, 5, 5) + 0.9;  // today, late in the day
    // Zero is allowed; the check refuses negative totals and nothing else about the amount.
    e.valorTotal = 0;
    EXPECT_EQ(Mensagem([&] { TEmpenhoFase4Mapper::Validar(e, kHoje); }), "");
}

// The edges of the checks and of the reductions: a change next to each limit and what the commitment
// then is ("" for no failure) or carries.
TEST(MapeadorEmpenho, LimitesDasVerificacoesEDasReducoes) {
    // A row either expects a failure, and confere is unused, or expects success and may inspect
    // the mapped model through confere; nullptr there means that passing Validar is all that
    // matters.
    struct Caso {
        const char* nome;
        std::function<void(TEmpenhoDadosInput&)> muda;
        const char* mensagem;  // the start of the failure; "" none
        std::function<void(const TEmpenhoFase4Mapper::TEmpenho&)> confere;
    };
    // The year limits 1950 and 2100 are themselves valid. A total of -0.001 is refused although it
    // would round to zero cents. For the expense classification, nine digits are cut to eight but
    // seven are refused, even though six are accepted and completed.
    const std::vector<Caso> casos = {
        {"ano 1949", [](auto& e) { e.anoEmpenho = 1949; }, "Ano do empenho inválido: 1949.", nullptr},
        {"ano 1950", [](auto& e) { e.anoEmpenho = 1950; }, "", nullptr},
        {"ano 2100", [](auto& e) { e.anoEmpenho = 2100; }, "", nullptr},
        {"valor de menos de um centavo negativo", [](auto& e) { e.valorTotal = -0.001; },
         "Valor total do empenho não pode ser negativo (informado: ", nullptr},
        {"natureza de nove dígitos", [](auto& e) { e.naturezaDespesa = "339039001"; }, "",
         [](const auto& m) { EXPECT_EQ(m.codigoNaturezaDespesa, "33903900"); }},
        {"natureza de sete dígitos", [](auto& e) { e.naturezaDespesa = "3390390"; }, "Classificação econômica da despesa (\"3390390\")", nullptr},
        {"tipo fora da lista com onze dígitos", [](auto& e) { e.tipoPessoa = "X"; e.niCredorFornecedor = "529.982.247-25"; }, "",
         [](const auto& m) {
             // The type "X" is not recognised, so the eleven digits of the document settle it as
             // "PF", and the punctuation is removed.
             EXPECT_EQ(m.tipoPessoa, "PF");
             EXPECT_EQ(m.niCredorFornecedor, "52998224725");
         }},
        {"nome de letras acentuadas", [](auto& e) {
             // 120 letters of two bytes tell a limit in characters from one in bytes: cutting to
             // 100 characters leaves 200 bytes, while cutting to 100 bytes would keep just 50
             // letters.
             e.nomeCredorFornecedor.clear();
             for (int i = 0; i < 120; ++i) e.nomeCredorFornecedor += "ç";
         }, "",
         [](const auto& m) { EXPECT_EQ(m.nomeCredorFornecedor.size(), 200u); }},  // 100 characters of two bytes
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = EmpenhoValido();
        c.muda(e);
        const std::string m = Mensagem([&] { TEmpenhoFase4Mapper::Validar(e, kHoje); });
        // Tests the first character, so "" means that no failure is expected; mensagem must
        // therefore not be null. A row that expects a failure ends here, since there is no model
        // to inspect.
        if (*c.mensagem) {
            EXPECT_EQ(m.rfind(c.mensagem, 0), 0u) << m;
            continue;
        }
        EXPECT_EQ(m, "");
        // An empty std::function throws when called, hence the test. The mapped model is a
        // temporary that lives until the end of this statement, long enough for the reference
        // confere receives.
        if (c.confere) c.confere(*TEmpenhoFase4Mapper::Mapear(e, kHoje));
    }
}

// Checks the helper routines directly, then the model and its JSON, including what is left once
// the optional members are removed.
TEST(MapeadorEmpenho, RotinasEJSON) {
    using M = TEmpenhoFase4Mapper;
    // Six digits are completed with "00" and longer codes are cut to eight, while five digits come
    // back unchanged for Validar to refuse.
    EXPECT_EQ(M::NaturezaDespesa8("339039"), "33903900");
    EXPECT_EQ(M::NaturezaDespesa8("3.3.90.39.00.01"), "33903900");
    EXPECT_EQ(M::NaturezaDespesa8("33903"), "33903");
    // Both ends of the two accepted ranges, 1 to 8 and 91 to 99; the next line takes the
    // neighbours just outside them.
    for (int f : {1, 8, 91, 99}) EXPECT_TRUE(M::FonteValida(f)) << f;
    for (int f : {0, 9, 90, 100}) EXPECT_FALSE(M::FonteValida(f)) << f;
    // A document with letters is foreign when the type is not recognised. With neither document
    // nor type there is nothing to decide from, and the routine throws instead of choosing a
    // default.
    EXPECT_EQ(M::NormalizarTipoPessoa("AB-12 x", "outro"), "PE");
    EXPECT_EQ(M::NormalizarTipoPessoa("11.222.333/0001-81", ""), "PJ");
    EXPECT_EQ(M::NormalizarTipoPessoa("", "Física"), "PF");
    EXPECT_EQ(Mensagem([] { M::NormalizarTipoPessoa(" ", ""); }),
              "Identificador do credor/fornecedor (niCredorFornecedor) não pode ser vazio.");
    // A foreign document loses spaces and control characters such as \x7f but keeps its letters
    // and hyphen; for "PF" only the digits remain. The type is recognised despite its lower case
    // and outer spaces.
    EXPECT_EQ(M::LimparDocumento(" AB-12 x\x7f", " pe "), "AB-12x");
    EXPECT_EQ(M::LimparDocumento("529.982.247-25", "PF"), "52998224725");

    auto e = EmpenhoValido();
    e.tipoPessoa = "";
    e.niCredorFornecedor = "GB 123-456";
    e.nomeCredorFornecedor = std::string(120, 'a');
    // 0.125 and the 0.375 used below are exact in binary, so both are true ties at two decimals.
    // They become 0.12 and 0.38, which is rounding half to even; rounding half up would give 0.13
    // for the first.
    e.valorTotal = 0.125;
    auto m = M::Mapear(e, kHoje);
    EXPECT_EQ(m->tipoPessoa, "PE");
    EXPECT_EQ(m->niCredorFornecedor, "GB123-456");
    EXPECT_EQ(m->nomeCredorFornecedor.size(), 100u);
    auto o = M::ParaJSON(m.get());
    std::vector<std::string> nomes;
    for (const auto& x : o->Members()) nomes.push_back(x.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"descritor", "codigoContrato", "dataEmissaoEmpenho", "valorTotal",
                                               "tipoPessoa", "niCredorFornecedor", "nomeCredorFornecedor",
                                               "codigoNaturezaDespesa", "fonteRecurso"}));
    EXPECT_EQ(o->Find("valorTotal")->Text(), "0.12");
    EXPECT_EQ(o->Find("dataEmissaoEmpenho")->Text(), "2026-04-16");
    m->valorTotal = 0.375;
    // Zero stands for no date. The writer keeps the member and gives it an empty text, unlike the
    // optional dates of the Ajuste, which are left out.
    m->dataEmissaoEmpenho.valor = 0;
    o = M::ParaJSON(m.get());
    EXPECT_EQ(o->Find("valorTotal")->Text(), "0.38");
    EXPECT_EQ(o->Find("dataEmissaoEmpenho")->Text(), "");
    // Edits the tree in place and removes six of the nine members whatever they hold: the filled
    // amount goes, while dataEmissaoEmpenho stays although its text is empty.
    M::RemoverMembrosOpcionais(o.get());
    nomes.clear();
    for (const auto& x : o->Members()) nomes.push_back(x.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"descritor", "codigoContrato", "dataEmissaoEmpenho"}));
    // Passing null must do nothing, and in the same way ParaJSON answers a null model with null.
    M::RemoverMembrosOpcionais(nullptr);
    EXPECT_EQ(M::ParaJSON(nullptr), nullptr);
}
