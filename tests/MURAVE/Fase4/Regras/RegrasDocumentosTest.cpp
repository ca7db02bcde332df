// The rules of the licitação, the ata, the ajuste and the empenho.
#include "ApoioRegras.h"

namespace qvor::murave::fase4::teste {
namespace {

using Lista = std::vector<Achado>;
using namespace std::chrono;

// One small edit to a clean fixture and the findings it must cause, compared in order by message
// and path. An empty esperado says the edit must stay silent, which pins the exemptions as firmly
// as the findings. The texts in trocas are matched against the raw JSON, spacing included, so
// reformatting a fixture breaks the cases.
struct Caso {
    const char* nome;
    Trocas trocas;
    Lista esperado;
};

// Runs a table against one fixture. Each case starts again from base, so edits do not pile up from
// case to case; within a case the replacements run in order on the same text. A text that is
// missing or repeated is reported by Trocar and left alone, after which the case may fail a second
// time on its findings.
void Conferir(const char* fixture, TFase4DocumentoTipo tipo, const std::vector<Caso>& casos,
              const os::IRelogio& relogio = Hoje()) {
    const std::string base = LerFixture(fixture);
    // The untouched fixture must give no findings; otherwise a case could not tell its own finding
    // from one that was already there.
    EXPECT_EQ(AchadosDoTexto(base, tipo, relogio), Lista{}) << fixture << " limpo";
    for (const auto& c : casos) EXPECT_EQ(AchadosDoTexto(Trocar(base, c.trocas), tipo, relogio), c.esperado) << c.nome;
}

// The findings' hints, in order.
std::vector<std::string> Dicas(const std::string& texto, TFase4DocumentoTipo tipo) {
    // Keeps just CustomHint, so the number, wording and order of the hints are what gets compared.
    // They are copied into r while doc is still alive, as findings can point at its nodes through
    // InstanceNode.
    const auto doc = json::Parse(texto);
    std::vector<std::string> r;
    for (const auto& e : Validar(doc.get(), tipo)) r.push_back(e->CustomHint());
    return r;
}

// ---- Licitação ----

TEST(RegrasLicitacao, CadaRegraComAMenorMudanca) {
    const std::string lic02c =
        "[RN-LIC02] O campo \"exigenciaCurriculo\" é obrigatório quando há exigência de visita técnica.";
    const std::string lic02v =
        "[RN-LIC02] O campo \"exigenciaVistoCREA\" é obrigatório quando há exigência de visita técnica.";
    // The fixture lists one conductor as an object with cpfCondutor and one as bare text, and
    // since it must pass unedited, both shapes are accepted. The constant is the exact fixture
    // text, so the cases can swap out the whole list.
    const std::string cpfs = "\"cpfsCondutores\": [{\"cpfCondutor\": \"529.982.247-25\"}, \"111.444.777-35\"]";
    // In the case built on this text, the bare 3 is skipped but keeps its place, so the findings
    // name entries 1 and 2. A type of 0 counts as missing, a value must be present and not
    // negative, and type 8 also asks for nomeIndice.
    const std::string indices = "[{\"tipoIndice\": 8, \"valorIndice\": 1.0, \"nomeIndice\": \"Liquidez imediata\"}]";
    // The check digits follow from the first nine digits: weights 10 down to 2 give 295, and 2950
    // mod 11 is 2; with that 2 appended, weights 11 down to 2 give 347, and 3470 mod 11 is 5. So
    // the ending 25 is valid and the case ending in 24 is not.
    const std::string beto = "\"niPessoa\": \"52998224725\"";
    // Renaming a key removes its field, and exigenciaCurriculo set to null in capitals still
    // counts as present. The text "0,0" is a zero percentage, while a guarantee flag of true,
    // unlike 1, is not judged. 111.111.111-11 is refused although its check digits add up; the
    // bare number 52998224725 passes. Situation dates are accepted from 1995-07-15 to 2025-07-15,
    // even at 23:59:59, and an unreadable one raises nothing. A proposal of 0 is wrong for
    // resultadoHabilitacao 2 but not for 3, and two bidders with 1 are allowed once tipoNatureza
    // is 8.
    Conferir("licitacao.json", TFase4DocumentoTipo::f4dLicitacao, {
        {"garantia sem percentual", {{"\"percentualValor\": 5", "\"percentualValor\": \"0,0\""}},
         {{"[RN-LIC01] Exigência de garantia para licitantes informada sem o percentual da garantia.", "#.percentualValor"}}},
        {"garantia lógica não é julgada", {{"\"percentualValor\": 5", "\"percentualValor\": 0"},
                                           {"\"exigenciaGarantiaLicitantes\": 1", "\"exigenciaGarantiaLicitantes\": true"}}, {}},
        {"visita sem currículo", {{"\"exigenciaCurriculo\"", "\"curriculo\""}}, {{lic02c, "#.exigenciaCurriculo"}}},
        {"currículo nulo está presente", {{"\"exigenciaCurriculo\": false", "\"EXIGENCIACURRICULO\": null"}}, {}},
        {"visita sem os dois", {{"\"exigenciaCurriculo\"", "\"curriculo\""}, {"\"exigenciaVistoCREA\"", "\"visto\""}},
         {{lic02c, "#.exigenciaCurriculo"}, {lic02v, "#.exigenciaVistoCREA"}}},
        {"sem visita", {{"\"exigenciaCurriculo\"", "\"curriculo\""}, {"\"exigenciaVisitaTecnica\": 1", "\"exigenciaVisitaTecnica\": 2"}}, {}},
        {"recursos sem fonte", {{"[{\"fonte\": 1}]", "[]"}},
         {{"[RN-LIC03] Declaração de recursos informada como verdadeira, mas nenhuma fonte de recursos foi preenchida.",
           "#.fonteRecursosContratacao"}}},
        {"conduzida sem condutor", {{cpfs, "\"cpfsCondutores\": \"529.982.247-25\""}},
         {{"[RN-LIC04] Contratação conduzida informada como verdadeira, mas nenhum condutor/pregoeiro foi informado.",
           "#.cpfsCondutores"}}},
        {"condutores inválidos", {{cpfs, "\"cpfsCondutores\": [{\"cpfCondutor\": \" 111.111.111-11 \"}, \"111.444.777-36\", null, 52998224725]"}},
         {{"[RN-LIC04] CPF do condutor \"111.111.111-11\" é inválido.", "#.cpfsCondutores[0]"},
          {"[RN-LIC04] CPF do condutor \"111.444.777-36\" é inválido.", "#.cpfsCondutores[1]"},
          {"[RN-LIC04] CPF do condutor \"null\" é inválido.", "#.cpfsCondutores[2]"}}},
        {"índices vazios", {{indices, "[]"}},
         {{"[RN-LIC05] Exigência de índices econômicos assinalada, mas nenhum índice contábil foi detalhado.",
           "#.indicesEconomicos"}}},
        {"índice incompleto", {{indices, "[3, {\"tipoIndice\": 0}, {\"tipoIndice\": 8, \"valorIndice\": -0.5}]"}},
         {{"[RN-LIC05] Tipo de índice econômico é obrigatório.", "#.indicesEconomicos[1].tipoIndice"},
          {"[RN-LIC05] Valor exigido do índice econômico não informado ou negativo.", "#.indicesEconomicos[1].valorIndice"},
          {"[RN-LIC05] Valor exigido do índice econômico não informado ou negativo.", "#.indicesEconomicos[2].valorIndice"},
          {"[RN-LIC05] Nome do índice econômico é obrigatório quando o tipo for \"Outro\" (8).",
           "#.indicesEconomicos[2].nomeIndice"}}},
        {"sem itens", {{"\"itens\"", "\"outros\""}},
         {{"[RN-LIC06] A licitação deve conter pelo menos um item adjudicado/julgado.", "#.itens"}}},
        {"item repetido", {{"\"numeroItem\": 2", "\"numeroItem\": 1"}},
         {{"[RN-LIC06] Item 1 duplicado no resultado da licitação.", "#.itens[1].numeroItem"}}},
        {"orçamento sem valor", {{"\"tipoOrcamento\": 0", "\"tipoOrcamento\": 3"}},
         {{"[RN-LIC06] Para tipo de orçamento 3 no item 2, o valor deve ser positivo.", "#.itens[1].valor"}}},
        {"situação amanhã", {{"\"2025-06-30\"", "\"2025-07-16\""}},
         {{"[RN-LIC08] Data da situação do item 1 (2025-07-16) fora do intervalo aceito (de hoje - 30 anos até hoje).",
           "#.itens[0].dataSituacaoItem"}}},
        {"situação hoje", {{"\"2025-06-30\"", "\"2025-07-15T23:59:59\""}}, {}},
        {"situação há 30 anos", {{"\"2025-06-30\"", "\"1995-07-15\""}}, {}},
        {"situação há 30 anos e um dia", {{"\"2025-06-30\"", "\"1995-07-14\""}},
         {{"[RN-LIC08] Data da situação do item 1 (1995-07-14) fora do intervalo aceito (de hoje - 30 anos até hoje).",
           "#.itens[0].dataSituacaoItem"}}},
        {"situação ilegível", {{"\"2025-06-30\"", "\"30/06/2025\""}}, {}},
        {"licitante repetido com outra pontuação", {{beto, "\"niPessoa\": \"11222333000181\""}, {"\"tipoPessoaId\": \"PF\"", "\"tipoPessoaId\": \"PJ\""}},
         {{"[RN-LIC07] Licitante \"11222333000181\" informado em duplicidade no item 1.", "#.itens[0].licitantes[1].niPessoa"}}},
        {"documento inválido", {{beto, "\"niPessoa\": \"52998224724\""}},
         {{"[RN-LIC07] Documento (CPF/CNPJ) \"52998224724\" do licitante é inválido.", "#.itens[0].licitantes[1].niPessoa"}}},
        {"classificado sem valor", {{"\"valor\": 130", "\"valor\": 0"}},
         {{"[RN-LIC07] Valor da proposta do fornecedor classificado/vencedor \"Beto Silva\" (52998224725) no item 1 deve ser positivo.",
           "#.itens[0].licitantes[1].valor"}}},
        {"desclassificado sem valor", {{"\"valor\": 130", "\"valor\": 0"}, {"\"resultadoHabilitacao\": 2", "\"resultadoHabilitacao\": 3"}}, {}},
        {"sem declaração ME/EPP", {{"\"declaracaoMEouEPP\": false", "\"declaracao\": false"}},
         {{"[RN-LIC07] Declaração ME/EPP não informada para o licitante \"52998224725\" no item 1.",
           "#.itens[0].licitantes[1].declaracaoMEouEPP"}}},
        {"dois vencedores", {{"\"resultadoHabilitacao\": 2", "\"resultadoHabilitacao\": 1"}},
         {{"[RN-LIC07] Item 1 possui 2 licitantes marcados como vencedores (máximo permitido: 1).", "#.itens[0].licitantes"}}},
        {"dois vencedores em registro de preços", {{"\"resultadoHabilitacao\": 2", "\"resultadoHabilitacao\": 1"},
                                                   {"\"tipoNatureza\": 7", "\"tipoNatureza\": 8"}}, {}},
    });
}

// Thirty years before 2024-02-29 would be 1994-02-29, a day that does not exist. The lower limit
// falls back to the last day of that February: 1994-02-28 still passes and 1994-02-27 gives one
// finding.
TEST(RegrasLicitacao, TrintaAnosAntesDe29DeFevereiro) {
    const os::RelogioFixo bissexto{year{2024} / February / 29};
    const std::string base = LerFixture("licitacao.json");
    EXPECT_EQ(AchadosDoTexto(Trocar(base, {{"\"2025-06-30\"", "\"1994-02-28\""}}), TFase4DocumentoTipo::f4dLicitacao, bissexto),
              Lista{});
    EXPECT_EQ(AchadosDoTexto(Trocar(base, {{"\"2025-06-30\"", "\"1994-02-27\""}}), TFase4DocumentoTipo::f4dLicitacao, bissexto).size(),
              1u);
}

// Feeds one document that breaks many licitação rules at once, to fix the order of the hints and
// the node each finding carries. The order is guarantee, visit, resources, conductors and indices,
// then item by item, with the item's own checks first, its bidders next and its count of winners
// last.
TEST(RegrasLicitacao, NosEDicas) {
    // Flags come in several shapes: "1", 1 and "S" each switch their rule on here. The two bidders
    // share the document "1", which is invalid for both and a duplicate for the second, and both
    // are marked as winners, so the first item collects ten findings. The second item holds a
    // number alone, and its repeat of 1 is its one finding.
    const auto doc = json::Parse(R"({"exigenciaGarantiaLicitantes": "1", "exigenciaVisitaTecnica": 1,
      "declaracaoRecursosContratacao": "S", "contratacaoConduzida": 1, "cpfsCondutores": ["1"],
      "exigenciaIndicesEconomicos": 1, "indicesEconomicos": [{"tipoIndice": 0}, {"tipoIndice": 8, "valorIndice": 2}],
      "itens": [{"numeroItem": 1, "tipoOrcamento": 1, "dataSituacaoItem": "2030-01-01",
                 "licitantes": [{"niPessoa": "1", "resultadoHabilitacao": 1}, {"niPessoa": "1", "resultadoHabilitacao": 1}]},
                {"numeroItem": 1}]})");
    const auto r = Validar(doc.get(), TFase4DocumentoTipo::f4dLicitacao);
    // Nineteen hints: one for the guarantee, two for the visit, one for resources, one for the
    // conductor, three for the indices, ten for the first item and one for the repeated item. The
    // node checks below use these positions, so a hint added in the middle shifts them.
    const std::vector<std::string> dicas = {
        "Informe o percentual da garantia no cadastro da licitação (Compras > Licitação).",
        "Indique se há exigência de currículo do profissional responsável.",
        "Indique se há exigência de visto no CREA/CAU do profissional.",
        "Adicione ao menos uma fonte de recursos orçamentários para a contratação.",
        "Verifique os dígitos verificadores do CPF do condutor da licitação.",
        "Selecione o tipo de índice de liquidez/solvência.",
        "Informe o valor mínimo exigido.",
        "Descreva a fórmula ou denominação do índice alternativo.",
        "Informe o valor orçado para o item.",
        "A data vem da homologação (ou do encerramento) da licitação: confira as datas no Compras.",
        // first bidder: invalid document, no value, no declaration
        "Verifique o cadastro do fornecedor e corrija os dígitos verificadores.",
        "Se o fornecedor foi classificado neste item, informe o valor final da proposta homologada.\r\nSe ele não teve "
        "proposta válida neste item, registre a desclassificação em Compras > Propostas Escritas e gere o JSON novamente.",
        "Informe se a empresa se enquadra nos benefícios da LC 123/2006.",
        // second bidder: duplicate first
        "Remova a proposta duplicada do mesmo fornecedor neste item.",
        "Verifique o cadastro do fornecedor e corrija os dígitos verificadores.",
        "Se o fornecedor foi classificado neste item, informe o valor final da proposta homologada.\r\nSe ele não teve "
        "proposta válida neste item, registre a desclassificação em Compras > Propostas Escritas e gere o JSON novamente.",
        "Informe se a empresa se enquadra nos benefícios da LC 123/2006.",
        "Apenas uma proposta pode ser homologada como vencedora para cada item/lote.",
        "Corrija a listagem de itens para que cada item apareça apenas uma vez."};
    // A fatal check, because the loop and the node checks below index r directly; with fewer
    // findings they would read past its end.
    ASSERT_EQ(r.size(), dicas.size());
    for (size_t i = 0; i < dicas.size(); ++i) EXPECT_EQ(r[i]->CustomHint(), dicas[i]) << i;
    // Nodes are compared by address, so they must come from the same parsed doc; an equal document
    // parsed anew would not match.
    const auto* item0 = doc->Find("itens")->Item(0);
    EXPECT_EQ(r[0]->InstanceNode(), doc.get());
    EXPECT_EQ(r[4]->InstanceNode(), nullptr);  // a conductor's finding has no node
    EXPECT_EQ(r[5]->InstanceNode(), doc->Find("indicesEconomicos")->Item(0));
    EXPECT_EQ(r[8]->InstanceNode(), item0);
    EXPECT_EQ(r[10]->InstanceNode(), item0->Find("licitantes")->Item(0));
    // The winners' finding carries the item as its node, although its path ends one level deeper,
    // in licitantes.
    EXPECT_EQ(r[17]->InstanceNode(), item0);
    EXPECT_EQ(r[18]->InstanceNode(), doc->Find("itens")->Item(1));

    // An absent flag counts as off, so an empty document breaks nothing but the need for items.
    EXPECT_EQ(Dicas("{}", TFase4DocumentoTipo::f4dLicitacao),
              std::vector<std::string>{"Cadastre os itens da licitação e seus respectivos resultados."});
    // Each switched-on flag whose list is absent gives its own hint. The entry 1 is no object, yet
    // it makes the item list non-empty and is not judged further.
    EXPECT_EQ(Dicas(R"({"contratacaoConduzida": true, "exigenciaIndicesEconomicos": 1, "itens": [1]})",
                    TFase4DocumentoTipo::f4dLicitacao),
              (std::vector<std::string>{"Cadastre o CPF do agente de contratação ou equipe de apoio responsável.",
                                        "Informe os índices de qualificação econômico-financeira exigidos no certame."}));
}

// ---- Ata ----

TEST(RegrasAta, CadaRegraComAMenorMudanca) {
    // Ends with the comma, so replacing it by nothing, or by an empty object that brings its own
    // comma, leaves valid JSON. The empenho test cuts its descritor the same way.
    const std::string desc = "\"descritor\": {\"municipio\": 3550308, \"entidade\": 1, \"codigoEdital\": \"ED-2025-0001\", \"codigoAta\": \"ATA-7\", \"anoCompra\": 2025, \"retificacao\": false},";
    // A missing descritor gives one finding, an empty one three. A blank " " and the year "2025a"
    // count as not informed. A period lacking only its end is still reported at
    // dataVigenciaInicio. Item numbers are read loosely before they are compared: "3" is 3, 2.7
    // becomes 2, -1.5 becomes -1, and null, true and "x" become 0, which is invalid. If numeroItem
    // is absent or no list, itens is read instead, but the paths still say numeroItem.
    Conferir("ata.json", TFase4DocumentoTipo::f4dAta, {
        {"sem descritor", {{desc, ""}},
         {{"[RN-ATA01] Estrutura \"descritor\" não encontrada no documento de Ata.", "#.descritor"}}},
        {"descritor vazio", {{desc, "\"descritor\": {},"}},
         {{"[RN-ATA01] Ano de compra da licitação da ata não informado.", "#.descritor.anoCompra"},
          {"[RN-ATA01] Código do Edital que originou a Ata é obrigatório.", "#.descritor.codigoEdital"},
          {"[RN-ATA01] Código da Ata de Registro de Preços é obrigatório.", "#.descritor.codigoAta"}}},
        {"sem número da ata", {{"\"7/2025\"", "\" \""}},
         {{"[RN-ATA01] Número oficial da Ata de Registro de Preços é obrigatório.", "#.numeroAtaRegistroPreco"}}},
        {"sem ano da ata", {{"\"anoAta\": 2025", "\"anoAta\": \"2025a\""}}, {{"[RN-ATA01] Ano da Ata não informado.", "#.anoAta"}}},
        {"sem assinatura", {{"\"dataAssinatura\": \"2025-04-01\"", "\"dataAssinatura\": null"}},
         {{"[RN-ATA02] Data de assinatura da Ata de Registro de Preços é obrigatória.", "#.dataAssinatura"}}},
        {"sem fim de vigência", {{"\"2026-03-31\"", "\"\""}},
         {{"[RN-ATA02] Período de vigência da ata (início e fim) é obrigatório.", "#.dataVigenciaInicio"}}},
        {"fim antes do início", {{"\"2026-03-31\"", "\"2025-03-31\""}},
         {{"[RN-ATA02] Data de encerramento da vigência (2025-03-31) é anterior ao início (2025-04-01).", "#.dataVigenciaFim"}}},
        {"itens 3, \"3\" e 0", {{"[1, 2, 3]", "[3, \"3\", 0]"}},
         {{"[RN-ATA03] Item 3 informado em duplicidade na ata.", "#.numeroItem[1]"},
          {"[RN-ATA03] Número de item inválido na ata: 0.", "#.numeroItem[2]"}}},
        {"itens de outros tipos", {{"[1, 2, 3]", "[{\"numeroItem\": 2}, 2.7, null, true, \"x\", -1.5]"}},
         {{"[RN-ATA03] Item 2 informado em duplicidade na ata.", "#.numeroItem[1]"},
          {"[RN-ATA03] Número de item inválido na ata: 0.", "#.numeroItem[2]"},
          {"[RN-ATA03] Número de item inválido na ata: 0.", "#.numeroItem[3]"},
          {"[RN-ATA03] Número de item inválido na ata: 0.", "#.numeroItem[4]"},
          {"[RN-ATA03] Número de item inválido na ata: -1.", "#.numeroItem[5]"}}},
        {"lista vazia", {{"[1, 2, 3]", "[]"}},
         {{"[RN-ATA03] A ata deve registrar ao menos um item de preço registrado.", "#.numeroItem"}}},
        {"itens no lugar de numeroItem", {{"\"numeroItem\": [1, 2, 3]", "\"itens\": [{\"numeroItem\": 1}]"}}, {}},
        {"itens repetidos no lugar de numeroItem", {{"\"numeroItem\": [1, 2, 3]", "\"numeroItem\": 5, \"itens\": [1, 1]"}},
         {{"[RN-ATA03] Item 1 informado em duplicidade na ata.", "#.numeroItem[1]"}}},
    });
    // Nine hints: three for the empty descritor, three for the absent number, year and signature,
    // one for the period ending a month before it starts, one for item 0 and one for the second 1.
    // An empty descritor is still an object, so its fields are judged.
    EXPECT_EQ(Dicas(R"({"descritor": {}, "dataVigenciaInicio": "2025-02-01", "dataVigenciaFim": "2025-01-01", "numeroItem": [0, 1, 1]})",
                    TFase4DocumentoTipo::f4dAta),
              (std::vector<std::string>{"Informe o ano de realização do processo licitatório.",
                                        "Vincule a ata ao certame licitatório correspondente.",
                                        "Informe o número ou código identificador da ARP.",
                                        "Preencha o número do instrumento de ARP.",
                                        "Informe o ano de assinatura da ata.",
                                        "Informe a data em que a ata foi firmada.",
                                        "Ajuste o término da vigência para data igual ou posterior ao início.",
                                        "O número do item deve ser um inteiro positivo.",
                                        "Remova a duplicidade do item na ata."}));
    // The root is a list, so no field is found in it. A missing descritor silences the checks on
    // its own fields, which is why there are six hints and none for the edital or the ata's code.
    EXPECT_EQ(Dicas("[]", TFase4DocumentoTipo::f4dAta),
              (std::vector<std::string>{"Verifique a geração dos metadados da ata.",
                                        "Preencha o número do instrumento de ARP.",
                                        "Informe o ano de assinatura da ata.",
                                        "Informe a data em que a ata foi firmada.",
                                        "Informe o início e término da vigência da ARP.",
                                        "Associe os itens da licitação que fazem parte desta ARP."}));
}

// ---- Ajuste ----

TEST(RegrasAjuste, CadaRegraComAMenorMudanca) {
    const std::string aj08 = "[RN-AJ08] Ajuste de despesa sem a classificação econômica da despesa (lista \"despesas\").";
    // The length of the list is what counts: the cases swap it for an empty list, for null and for
    // two bare numbers, and the numbers still count as two classifications.
    const std::string despesas = "[{\"categoriaEconomica\": 3, \"elemento\": 30}]";
    // Under adesaoParticipacao, gerenciadoraJurisdicionada chooses the check: when true, even as
    // "sim", municipality and entity must both be filled and the CNPJ is ignored; when false, the
    // CNPJ must be valid. The finding sits at municipioGerenciador even if the entity is the one
    // missing. The main supplier may not be empty, a subcontractor may, and type "pe" accepts
    // P-99. In itens, 1.9 and "1" repeat 1 and null repeats 0, though the first 0 raises nothing.
    // Type 7 needs exactly one classification, even for revenue, while a revenue contract of type
    // 2 needs none.
    Conferir("ajuste.json", TFase4DocumentoTipo::f4dAjuste, {
        {"sem descritor", {{"\"descritor\"", "\"outro\""}},
         {{"[RN-AJ01] Estrutura \"descritor\" não encontrada no documento de Ajuste.", "#.descritor"}}},
        {"jurisdicionada sem município", {{"\"gerenciadoraJurisdicionada\": false", "\"gerenciadoraJurisdicionada\": \"sim\""},
                                          {"\"entidadeGerenciadora\": 0", "\"entidadeGerenciadora\": 4"}},
         {{"[RN-AJ01] Para Adesão jurisdicionada (órgão gerenciador paulista), os campos \"municipioGerenciador\" e "
           "\"entidadeGerenciadora\" são obrigatórios.", "#.descritor.municipioGerenciador"}}},
        {"jurisdicionada sem entidade", {{"\"gerenciadoraJurisdicionada\": false", "\"gerenciadoraJurisdicionada\": true"},
                                         {"\"municipioGerenciador\": 0", "\"municipioGerenciador\": 3550308"}},
         {{"[RN-AJ01] Para Adesão jurisdicionada (órgão gerenciador paulista), os campos \"municipioGerenciador\" e "
           "\"entidadeGerenciadora\" são obrigatórios.", "#.descritor.municipioGerenciador"}}},
        {"jurisdicionada completa", {{"\"gerenciadoraJurisdicionada\": false", "\"gerenciadoraJurisdicionada\": true"},
                                     {"\"entidadeGerenciadora\": 0", "\"entidadeGerenciadora\": 4"},
                                     {"\"municipioGerenciador\": 0", "\"municipioGerenciador\": 3550308"},
                                     {"\"11.222.333/0001-81\"", "\"\""}}, {}},
        {"não jurisdicionada com CNPJ inválido", {{"\"11.222.333/0001-81\"", "\"11.222.333/0001-82\""}},
         {{"[RN-AJ01] Para Adesão não jurisdicionada, o CNPJ da entidade gerenciadora (\"11.222.333/0001-82\") é "
           "obrigatório e deve ser válido.", "#.descritor.cnpjGerenciadora"}}},
        {"sem adesão", {{"\"11.222.333/0001-81\"", "\"x\""}, {"\"adesaoParticipacao\": true", "\"adesaoParticipacao\": 0"}}, {}},
        {"fornecedor vazio", {{"\"niFornecedor\": \"11222333000181\"", "\"niFornecedor\": \"\""}},
         {{"[RN-AJ03] Documento (CPF/CNPJ) do fornecedor principal (\"\") é inválido.", "#.niFornecedor"}}},
        {"fornecedor estrangeiro", {{"\"niFornecedor\": \"11222333000181\"", "\"niFornecedor\": \"P-99\""},
                                    {"\"tipoPessoaFornecedor\": \"PJ\"", "\"tipoPessoaFornecedor\": \"pe\""}}, {}},
        {"subcontratado inválido", {{"\"529.982.247-25\"", "\"529.982.247-26\""}},
         {{"[RN-AJ03] Documento (CPF/CNPJ) do fornecedor subcontratado (\"529.982.247-26\") é inválido.",
           "#.niFornecedorSubContratado"}}},
        {"sem subcontratado", {{"\"529.982.247-25\"", "\"\""}}, {}},
        {"sem itens", {{"[{\"numeroItem\": 1}, 2, \"3\"]", "{}"}},
         {{"[RN-AJ04] O contrato deve estar associado a pelo menos um item licitado.", "#.itens"}}},
        {"item repetido", {{"[{\"numeroItem\": 1}, 2, \"3\"]", "[{\"numeroItem\": 1}, 1.9, \"1\", 0, null]"}},
         {{"[RN-AJ04] Item 1 associado em duplicidade ao contrato.", "#.itens[1]"},
          {"[RN-AJ04] Item 1 associado em duplicidade ao contrato.", "#.itens[2]"},
          {"[RN-AJ04] Item 0 associado em duplicidade ao contrato.", "#.itens[4]"}}},
        {"valor global negativo", {{"\"valorGlobal\": 1200.5", "\"valorGlobal\": \"-0,01\""}},
         {{"[RN-AJ06] Valores do contrato (inicial e global) não podem ser negativos.", "#.valorInicial"}}},
        {"sem assinatura", {{"\"dataAssinatura\": \"2025-05-02\"", "\"x\": 1"}},
         {{"[RN-AJ07] Data de assinatura do contrato/ajuste é obrigatória.", "#.dataAssinatura"}}},
        {"vigência invertida", {{"\"2026-05-01\"", "\"2025-05-01\""}},
         {{"[RN-AJ07] Data de encerramento da vigência (2025-05-01) é anterior à data de início (2025-05-02).",
           "#.dataVigenciaFim"}}},
        {"tipo 1 sem vigência", {{"\"dataVigenciaInicio\": \"2025-05-02\"", "\"x\": 1"}, {"\"vigenciaMeses\": 12", "\"vigenciaMeses\": 0"}},
         {{"[RN-AJ07] Contrato do tipo 1 sem início de vigência nem vigência em meses.", "#.dataVigenciaInicio"}}},
        {"tipo 3 com meses", {{"\"dataVigenciaInicio\": \"2025-05-02\"", "\"x\": 1"}, {"\"tipoContratoId\": 1", "\"tipoContratoId\": 3"}}, {}},
        {"tipo 6 sem nada", {{"\"dataVigenciaInicio\": \"2025-05-02\"", "\"x\": 1"}, {"\"vigenciaMeses\": 12", "\"vigenciaMeses\": 0"},
                             {"\"tipoContratoId\": 1", "\"tipoContratoId\": 6"}}, {}},
        {"despesa sem classificação", {{despesas, "[]"}}, {{aj08, "#.despesas"}}},
        {"receita sem classificação", {{despesas, "[]"}, {"\"receita\": false", "\"receita\": true"}, {"\"tipoContratoId\": 1", "\"tipoContratoId\": 2"}}, {}},
        {"empenho de receita sem classificação", {{despesas, "null"}, {"\"receita\": false", "\"receita\": true"}, {"\"tipoContratoId\": 1", "\"tipoContratoId\": 7"}},
         {{aj08, "#.despesas"}}},
        {"empenho com duas classificações", {{despesas, "[1, 2]"}, {"\"tipoContratoId\": 1", "\"tipoContratoId\": 7"}},
         {{"[RN-AJ08] Ajuste do tipo empenho (tipoContratoId = 7) com 2 classificações de despesa; o TCE aceita apenas uma.",
           "#.despesas"}}},
    });
    // Eight hints in rule order. The absent supplier is judged like an empty one, the two items 1
    // give one duplicate, and a single negative value, valorInicial, is enough for the value rule.
    // Type 7 with two expenses gets the hint about having one, not the one for a missing
    // classification.
    EXPECT_EQ(Dicas(R"({"descritor": {"adesaoParticipacao": true, "gerenciadoraJurisdicionada": true}, "niFornecedorSubContratado": "1",
                        "itens": [1, 1], "valorInicial": -1, "dataVigenciaInicio": "2025-02-01", "dataVigenciaFim": "2025-01-01",
                        "tipoContratoId": 7, "despesas": [1, 2]})",
                    TFase4DocumentoTipo::f4dAjuste),
              (std::vector<std::string>{
                  "Selecione o município e entidade gerenciadora da ata de registro de preços.",
                  "Corrija o CPF ou CNPJ do credor nos dados do contrato.",
                  "Corrija o CPF ou CNPJ do subcontratado ou remova o vínculo.",
                  "Remova o item duplicado no contrato.",
                  "Informe valores financeiros positivos para o ajuste.",
                  "Informe a data em que o instrumento foi firmado pelas partes.",
                  "A data final de vigência deve ser igual ou posterior à data inicial.",
                  "O empenho com força de contrato tem uma natureza de despesa. Confira a ficha do empenho no Contas."}));
    // The signature "x" passes, since that rule asks only for some text. Without
    // gerenciadoraJurisdicionada the adhesion counts as not jurisdicionada and wants a CNPJ.
    // Absent contract values raise nothing, so the other hints are for items, validity and
    // classification.
    EXPECT_EQ(Dicas(R"({"descritor": {"adesaoParticipacao": true}, "niFornecedor": "11222333000181", "dataAssinatura": "x", "tipoContratoId": 4})",
                    TFase4DocumentoTipo::f4dAjuste),
              (std::vector<std::string>{
                  "Informe o CNPJ com 14 dígitos válidos da instituição gerenciadora da ARP.",
                  "Associe os itens contratados.",
                  "Informe a vigência no cadastro do contrato (Compras > Contratos).",
                  "A classificação vem das fichas do contrato ou do empenho: confira categoria, grupo, modalidade e elemento "
                  "das dotações do contrato (Contratos > aba Dotações) ou da ficha do empenho no Contas."}));
    // With no tipoContratoId the validity rule stays silent, and the missing descritor is the one
    // hint left.
    EXPECT_EQ(Dicas(R"({"niFornecedor": "11222333000181", "itens": [1], "dataAssinatura": "x", "despesas": [1]})",
                    TFase4DocumentoTipo::f4dAjuste),
              std::vector<std::string>{"Verifique a geração dos metadados do contrato."});
}

// The kinds of contract that need a start of validity or a number of months, judged only when the start is missing.
TEST(RegrasAjuste, TiposQuePedemVigencia) {
    struct Caso { int tipo; const char* inicio; int meses; bool aponta; };
    // Types 1 to 5, 8 and 12 must have a start or a number of months; the other types in the table
    // need neither. The last three rows turn the finding off for types that do need it: one month
    // is enough, a start date is enough, and with the start "x" the text need not be a date and
    // months of -1 no longer matter.
    const std::vector<Caso> casos = {
        {1, "", 0, true},  {2, "", 0, true},  {3, "", 0, true},   {4, "", 0, true},  {5, "", 0, true},
        {6, "", 0, false}, {7, "", 0, false}, {8, "", 0, true},   {9, "", 0, false}, {11, "", 0, false},
        {12, "", 0, true}, {13, "", 0, false}, {0, "", 0, false}, {12, "", 1, false}, {1, "2025-05-02", 0, false},
        {12, "x", -1, false}};
    for (const auto& c : casos) {
        // The document holds just these three fields, so other ajuste rules report on it as well;
        // the loop below picks out the validity finding by its path.
        const auto doc = json::Parse("{\"tipoContratoId\": " + std::to_string(c.tipo) + ", \"dataVigenciaInicio\": \"" +
                                     c.inicio + "\", \"vigenciaMeses\": " + std::to_string(c.meses) + "}");
        const std::string esperada =
            "[RN-AJ07] Contrato do tipo " + std::to_string(c.tipo) + " sem início de vigência nem vigência em meses.";
        // Starts false so that a rule that stays silent is caught too; the comparison after the
        // loop works in both directions.
        bool aponta = false;
        for (const auto& e : Validar(doc.get(), TFase4DocumentoTipo::f4dAjuste))
            if (e->InstancePath() == "#.dataVigenciaInicio") {
                EXPECT_EQ(e->ErrorMessage(), esperada) << c.tipo;
                aponta = true;
            }
        EXPECT_EQ(aponta, c.aponta) << c.tipo << " / \"" << c.inicio << "\" / " << c.meses;
    }
}

// ---- Empenho ----

TEST(RegrasEmpenho, CadaRegraComAMenorMudanca) {
    const std::string desc = "\"descritor\": {\"municipio\": 3550308, \"entidade\": 1, \"numeroEmpenho\": \"1234\", \"anoEmpenho\": 2025, \"retificacao\": false},";
    const std::string emp04f = "[RN-EMP04] Fonte de recursos (0) deve ser maior que zero.";
    Conferir("empenho.json", TFase4DocumentoTipo::f4dEmpenho, {
        {"sem contrato", {{"\"CT-2025-0009\"", "\"\""}},
         {{"[RN-EMP01] O campo \"codigoContrato\" é obrigatório no empenho vinculado.", "#.codigoContrato"}}},
        {"sem descritor", {{desc, "\"descritor\": [],"}},
         {{"[RN-EMP01] Estrutura \"descritor\" não encontrada no documento de Empenho.", "#.descritor"}}},
        {"descritor incompleto", {{desc, "\"descritor\": {\"anoEmpenho\": -2025},"}},
         {{"[RN-EMP01] O campo \"numeroEmpenho\" é obrigatório.", "#.descritor.numeroEmpenho"},
          {"[RN-EMP01] O campo \"anoEmpenho\" não foi informado.", "#.descritor.anoEmpenho"}}},
        {"credor inválido", {{"\"11.222.333/0001-81\"", "\"11.222.333/0001-80\""}},
         {{"[RN-EMP02] Documento (CPF/CNPJ) do credor do empenho (\"11.222.333/0001-80\") é inválido.", "#.niCredorFornecedor"}}},
        {"credor de outro tipo", {{"\"tipoPessoa\": \"PJ\"", "\"tipoPessoa\": \"PF\""}},
         {{"[RN-EMP02] Documento (CPF/CNPJ) do credor do empenho (\"11.222.333/0001-81\") é inválido.", "#.niCredorFornecedor"}}},
        {"sem credor", {{"\"11.222.333/0001-81\"", "\"\""}}, {}},
        {"valor negativo", {{"\"valorTotal\": 1500.75", "\"valorTotal\": -1500.75"}},
         {{"[RN-EMP03] O valor total do empenho (-1500,75) não pode ser negativo.", "#.valorTotal"}}},
        {"natureza incompleta", {{"\"3.3.90.30.00\"", "\"3.3.90.30\""}},
         {{"[RN-EMP04] Natureza de despesa (\"3.3.90.30\") incompleta ou inválida: o TCE pede 8 dígitos.", "#.codigoNaturezaDespesa"}}},
        {"natureza sem pontos", {{"\"3.3.90.30.00\"", "\"33903000\""}}, {}},
        {"fonte nula", {{"\"fonteRecurso\": 1", "\"fonteRecurso\": null"}}, {{emp04f, "#.fonteRecurso"}}},
        {"fonte negativa", {{"\"fonteRecurso\": 1", "\"fonteRecurso\": \"-2\""}},
         {{"[RN-EMP04] Fonte de recursos (-2) deve ser maior que zero.", "#.fonteRecurso"}}},
        {"sem fonte", {{"\"fonteRecurso\": 1", "\"fonte\": 0"}}, {}},
        {"sem emissão", {{"\"2025-06-10\"", "\"\""}},
         {{"[RN-EMP05] Data de emissão do empenho é obrigatória.", "#.dataEmissaoEmpenho"}}},
        {"emissão amanhã", {{"\"2025-06-10\"", "\"2025-07-16T00:00:00\""}},
         {{"[RN-EMP05] Data de emissão do empenho (2025-07-16T00:00:00) não pode ser futura.", "#.dataEmissaoEmpenho"}}},
        {"emissão hoje", {{"\"2025-06-10\"", "\"2025-07-15\""}}, {}},
        {"emissão ilegível", {{"\"2025-06-10\"", "\"16/07/2099\""}}, {}},
    });
    // The order is contract, the two fields of descritor, creditor, value, natureza, source and
    // date. The creditor "1" fails even though no tipoPessoa is given, and the natureza "3" has
    // one digit of the eight.
    EXPECT_EQ(Dicas(R"({"descritor": {}, "niCredorFornecedor": "1", "valorTotal": -1, "codigoNaturezaDespesa": "3", "fonteRecurso": 0,
                        "dataEmissaoEmpenho": "2025-07-16"})",
                    TFase4DocumentoTipo::f4dEmpenho),
              (std::vector<std::string>{
                  "Vincule o empenho ao contrato aceito no MURAVE.",
                  "Informe o número oficial da nota de empenho.",
                  "Informe o exercício contábil da emissão do empenho.",
                  "Corrija o CPF ou CNPJ do credor na nota de empenho.",
                  "O valor é o empenhado menos o anulado: confira as anulações do empenho no Contas.",
                  "Informe a classificação da despesa orçamentária até o elemento (categoria, grupo, modalidade, elemento e 00).",
                  "Informe a fonte de recursos vinculada à despesa.",
                  "Corrija a data de emissão para uma data corrente ou passada."}));
    // Creditor, value, natureza and source raise nothing when absent, so an empty document leaves
    // three hints: the contract, the descritor as a whole and the emission date.
    EXPECT_EQ(Dicas("{}", TFase4DocumentoTipo::f4dEmpenho),
              (std::vector<std::string>{"Vincule o empenho ao contrato aceito no MURAVE.",
                                        "Verifique a geração dos metadados do empenho.",
                                        "Informe a data de emissão constante da nota de empenho."}));
}

// "Today" is read once per call.
class RelogioContado final : public os::IRelogio {
public:
    // Both methods count, so a rule asking for the full time instead of the day would also raise
    // the total. The counter is mutable because the two methods are const.
    system_clock::time_point Agora() const override { ++leituras; return {}; }
    year_month_day Hoje() const override { ++leituras; return year{2025} / July / 15; }
    mutable int leituras = 0;
};

// Reading the clock anew for each date could split a run around midnight between two days, so one
// reading must serve the whole call. The findings are dropped, as only the number of readings
// matters, and the counter is reset so the second check covers the empenho alone.
TEST(RegrasDocumentos, HojeLidoUmaVezPorChamada) {
    const auto lic = json::Parse(LerFixture("licitacao.json"));
    const auto emp = json::Parse(LerFixture("empenho.json"));
    RelogioContado relogio;
    Validar(lic.get(), TFase4DocumentoTipo::f4dLicitacao, relogio);
    EXPECT_EQ(relogio.leituras, 1);
    relogio.leituras = 0;
    Validar(emp.get(), TFase4DocumentoTipo::f4dEmpenho, relogio);
    EXPECT_EQ(relogio.leituras, 1);
}

}  // namespace
}  // namespace qvor::murave::fase4::teste
