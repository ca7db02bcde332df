// The money sections (contracts, fiscal documents, payments, balances, revenues, adjustments,
// discounts, refunds, disallowances, commitments, transfers): each rule tripped by the smallest change of
// a conforming document, as tables of (change, findings of the section), and one golden findings file.
#include "ApoioFase5.h"
#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::teste {
namespace {

using T = TFase5DocumentoTipo;

// The conforming money document with the changes, checked against its test schema.
json::JsonPtr Dinheiro(const Trocas& trocas, bool conferirEsquema = true) {
    // The schema is parsed on the first call and then shared by the cases, which only read it.
    static const json::JsonPtr esquema = json::Parse(LerFixture("esquema_dinheiro.json"));
    // The changes are applied to the fixture's text before it is parsed. That is what allows a
    // case to drop a member, or to tell 90.5 from 90.50, which would be the same number once read.
    json::JsonPtr doc = json::Parse(Trocar(LerFixture("dinheiro.json"), trocas));
    // A null document skips the schema check and is returned as it is, so that the caller's
    // ASSERT_TRUE reports it under the name of the case.
    if (doc && conferirEsquema) {
        jsonschema::IValidationResultPtr r;
        jsonschema::JsonSchema::Validate(*esquema, *doc, 2, r);
        // The errors are gathered into one text so that a failure shows them all. EXPECT is used
        // because the ASSERT macros return without a value, which a function returning a document
        // does not allow.
        std::string s;
        for (const auto& e : r->Errors()) s += e->InstancePath() + " " + e->ErrorMessage() + "\n";
        EXPECT_EQ(s, "") << "a fixture não segue o esquema de teste";
    }
    return doc;
}

// One row of a table: the changes to the conforming document and the exact findings they must
// cause, in order. An empty list is an expectation too, namely that the section stays silent, and
// it is used for the values lying just inside a limit.
struct Caso {
    const char* nome;
    Trocas trocas;
    std::vector<Achado> esperado;
    // Set to false by the cases whose change breaks the schema, such as a resultado_analise given
    // as text, because they test how the rules cope with a wrong shape.
    bool conferirEsquema = true;
};

// Runs each row against the rules with the type dtConvenio and the day fixed at 15 December 2025,
// and compares the findings of one section. A change may well trip rules of other sections too;
// the filter by section name keeps those out, so a row speaks only for its own table.
void Rodar(const std::string& secao, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        // Adds the name of the row to the failures below, which would otherwise all point to the
        // same line.
        SCOPED_TRACE(c.nome);
        const auto doc = Dinheiro(c.trocas, c.conferirEsquema);
        // ASSERT returns from this function, so a document that cannot be read also ends the
        // remaining rows of the table.
        ASSERT_TRUE(doc);
        // The comparison covers message, path and hint as well as number and order of the
        // findings; an extra finding fails the row just as a missing one does.
        EXPECT_EQ(Achados(Julgar(*doc, T::dtConvenio, Dia(2025, 12, 15)), secao), c.esperado);
    }
}

// The tables join these menu paths to the name of a field by writing two literals side by side.
// That works only between string literals, so they have to be macros and not std::string
// constants.
#define CONTRATO "(OSC) Acesse QEL -> Financeiro -> Contratos -> (Selecione o contrato) -> Alterar -> "
#define DOCFISCAL "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento fiscal) -> Alterar -> "
// Payments are reached through the menu of the fiscal documents, so this path differs from the one
// above just in the item to select.
#define PAGAMENTO "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o pagamento) -> Alterar -> "
#define DEVOLUCAO "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Movimentação -> Devoluções -> (Selecione a devolução) -> Alterar -> "
#define GLOSA "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Movimentação -> Glosas -> (Selecione a glosa) -> Alterar -> "

// This and the next three are pieces of the fixture's text, used as the left side of a change.
// Blanks and the order of the members therefore count: whoever reformats dinheiro.json has to
// adapt them. CT-02 is the second contract, hence the index 1 in the expected paths.
const std::string kCT02 = R"("numero": "CT-02", "data_assinatura": "2025-06-01")";
// Document type 3 is RNE, 1 is CPF and 2 is CNPJ, as the messages of the cases show. No check of
// the number is expected for an RNE, only a name.
const std::string kCredorCT02 = R"("documento_tipo": 3, "documento_numero": "V123456-7")";
// CT-01 starts on 2025-02-01, which is the date the limits on the end of its term are counted
// from.
const std::string kFinalCT01 = R"("vigencia_data_final": "2026-01-31")";
const std::string kInicialCT02 = R"("vigencia_data_inicial": "2025-06-01")";

TEST(Fase5Dinheiro, DocumentoConformeESemSecoes) {
    const auto doc = Dinheiro({});
    // Without a section name Achados keeps all findings, so the base document must be silent in
    // every section. The tables rest on this: whatever a row reports has been caused by its
    // change.
    EXPECT_EQ(Achados(Julgar(*doc, T::dtConvenio, Dia(2025, 12, 15))), std::vector<Achado>{});
    // A descriptor without month: every section that needs the period says so once, the per-element
    // sections once per element that reaches the period (and the payroll payment and document too).
    const auto semMes = Dinheiro({{R"("ano": 2025, "mes": 12})", R"("ano": 2025})"}});
    std::vector<std::string> mensagens;
    for (const auto& a : Achados(Julgar(*semMes, T::dtConvenio, Dia(2025, 12, 15)))) {
        // Path and hint are the same for all findings here, since the cause lies in the descriptor
        // and not in the element being judged. The descriptor's own findings have to meet this as
        // well, although the next condition keeps them out of the list.
        EXPECT_EQ(a.caminho, "#.descritor");
        EXPECT_EQ(a.dica, kInterno);
        if (a.mensagem.find("DESCRITOR") == std::string::npos) mensagens.push_back(a.mensagem);
    }
    const char* n = "Não foi possível obter o ano/mês do descritor para validar ";
    // The order of the sections is part of the expectation. DOCFISCAIS and PAGAMENTOS appear twice
    // because the base document has two elements in each list. CONTRATOS and DISPONIBILIDADES are
    // absent: the tables below judge contracts against the fixed day and balances by their
    // account, with no need of the period.
    EXPECT_EQ(mensagens, (std::vector<std::string>{
                             std::string("RNXXX-DOCFISCAIS: ") + n + "as datas dos documentos fiscais.",
                             std::string("RNXXX-DOCFISCAIS: ") + n + "as datas dos documentos fiscais.",
                             std::string("RNXXX-PAGAMENTOS: ") + n + "as datas dos pagamentos.",
                             std::string("RNXXX-PAGAMENTOS: ") + n + "as datas dos pagamentos.",
                             std::string("RNXXX-RECEITAS: ") + n + "as datas das receitas.",
                             std::string("RNXXX-AJUSTESSALDO: ") + n + "os ajustes de saldo.",
                             std::string("RNXXX-DESCONTOS: ") + n + "os descontos.",
                             std::string("RNXXX-DEVOLUCOES: ") + n + "as devoluções.",
                             std::string("RNXXX-GLOSAS: ") + n + "as glosas.",
                             std::string("RNXXX-EMPENHOS: ") + n + "os empenhos.",
                             std::string("RNXXX-REPASSES: ") + n + "os repasses.",
                         }));
}

// Contracts are measured from the fixed day 2025-12-15, not from the period of the descriptor.
// Limits are tested in pairs, the last day that passes and the first that fails, so an error of
// one day in the month arithmetic shows up.
TEST(Fase5Dinheiro, Contratos) {
    // A contract counts as repeated when number, date of signature and both type and number of the
    // creditor's document agree. The rows change one part at a time: another CNPJ, or the same
    // digits under type 3, is no duplicate. The finding falls on the later of the two, index 1.
    const std::string dup = "RN001-CONTRATOS: O contrato de número \"CT-01\" com o mesmo credor (documento "
                            "11222333000181) e data de assinatura (2025-02-01) está duplicado.";
    // Twenty years are counted as 240 months back from 2025-12-15, so 2005-12-15 is still allowed
    // and 2005-12-14 is the first date to fail.
    const std::string vinte = "RN004-CONTRATOS: A data de assinatura \"2005-12-14\" do contrato \"CT-02\" não pode ser "
                              "anterior a 20 anos.";
    // The start of the term may lie from 2005-12-15 to 2027-12-15, both included. The end may lie
    // at most ten years after the start: 2035-02-01 passes for CT-01, 2035-02-02 does not. A blank
    // end raises 006 alone, since 007 then has no date to compare. Text that is no date gets its
    // own message with the internal hint and not a menu path. A contract without creditor is
    // reported and skipped, while the other one is still judged.
    Rodar("CONTRATOS",
          {
              {"mesmo número, assinatura e credor",
               {{kCT02, R"("numero": "CT-01", "data_assinatura": "2025-02-01")"},
                {kCredorCT02, R"("documento_tipo": 2, "documento_numero": "11222333000181")"}},
               {{dup, "#.contratos[1]", CONTRATO "Corrigir os dados (Número, CPF/CNPJ e/ou Assinatura)."}}},
              {"outro documento do credor",
               {{kCT02, R"("numero": "CT-01", "data_assinatura": "2025-02-01")"},
                {kCredorCT02, R"("documento_tipo": 2, "documento_numero": "11444777000161")"}},
               {}},
              {"assinado há exatamente 240 meses",
               {{kCT02, R"("numero": "CT-02", "data_assinatura": "2005-12-15")"}}, {}},
              {"assinado um dia antes",
               {{kCT02, R"("numero": "CT-02", "data_assinatura": "2005-12-14")"}},
               {{vinte, "#.contratos[1].data_assinatura", CONTRATO "Corrigir o Campo Assinatura."}}},
              {"assinatura que não é data",
               {{kCT02, R"("numero": "CT-02", "data_assinatura": "2025-02-30")"}},
               {{"RN004-CONTRATOS: A data de assinatura \"2025-02-30\" do contrato \"CT-02\" é inválida.",
                 "#.contratos[1].data_assinatura", kInterno}}},
              {"CPF inválido do credor",
               {{kCredorCT02, R"("documento_tipo": 1, "documento_numero": "123")"}},
               {{"RN002-CONTRATOS: O CPF \"123\" do credor é inválido.", "#.contratos[1].documento_numero",
                 CONTRATO "Corrigir o Campo CPF/CNPJ."}}},
              {"CNPJ inválido do credor",
               {{kCredorCT02, R"("documento_tipo": 2, "documento_numero": "11222333000180")"}},
               {{"RN002-CONTRATOS: O CNPJ \"11222333000180\" do credor é inválido.", "#.contratos[1].documento_numero",
                 CONTRATO "Corrigir o Campo CPF/CNPJ."}}},
              {"RNE sem nome",
               {{R"("nome": "Prestador estrangeiro")", R"("nome": " ")"}},
               {{"RN003-CONTRATOS: O nome/razão social do credor é obrigatório quando o tipo de documento é RNE.",
                 "#.contratos[1].nome", CONTRATO "Corrigir o Campo Fornecedor/Credor."}}},
              {"mesmo número, assinatura e número do credor, outro tipo de documento",
               {{kCT02, R"("numero": "CT-01", "data_assinatura": "2025-02-01")"},
                {kCredorCT02, R"("documento_tipo": 3, "documento_numero": "11222333000181")"}},
               {}},
              {"início a exatamente vinte anos no passado", {{kInicialCT02, R"("vigencia_data_inicial": "2005-12-15")"}}, {}},
              {"início um dia antes",
               {{kInicialCT02, R"("vigencia_data_inicial": "2005-12-14")"}},
               {{"RN005-CONTRATOS: A data inicial de vigência \"2005-12-14\" do contrato \"CT-02\" deve estar entre 20 "
                 "anos no passado e 2 anos no futuro.",
                 "#.contratos[1].vigencia_data_inicial", CONTRATO "Corrigir o Campo Início da Vigência."}}},
              {"início a exatamente dois anos no futuro", {{kInicialCT02, R"("vigencia_data_inicial": "2027-12-15")"}}, {}},
              {"início um dia depois",
               {{kInicialCT02, R"("vigencia_data_inicial": "2027-12-16")"}},
               {{"RN005-CONTRATOS: A data inicial de vigência \"2027-12-16\" do contrato \"CT-02\" deve estar entre 20 "
                 "anos no passado e 2 anos no futuro.",
                 "#.contratos[1].vigencia_data_inicial", CONTRATO "Corrigir o Campo Início da Vigência."}}},
              {"início que não é data",
               {{kInicialCT02, R"("vigencia_data_inicial": "01/06/2025")"}},
               {{"RN005-CONTRATOS: A data inicial de vigência \"01/06/2025\" do contrato \"CT-02\" é inválida.",
                 "#.contratos[1].vigencia_data_inicial", kInterno}}},
              {"vigência pré-estabelecida sem fim: 007 calada",
               {{kFinalCT01, R"("vigencia_data_final": "  ")"}},
               {{"RN006-CONTRATOS: A data final de vigência é obrigatória para o contrato \"CT-01\" pois o tipo de "
                 "vigência é \"Pré-Estabelecida\".",
                 "#.contratos[0].vigencia_data_final", CONTRATO "Corrigir o Campo Fim da Vigência."}}},
              {"fim exatamente dez anos após o início", {{kFinalCT01, R"("vigencia_data_final": "2035-02-01")"}}, {}},
              {"fim um dia depois",
               {{kFinalCT01, R"("vigencia_data_final": "2035-02-02")"}},
               {{"RN007-CONTRATOS: A data final de vigência (2035-02-02) do contrato \"CT-01\" não pode ser mais de 10 "
                 "anos após a data inicial (2025-02-01).",
                 "#.contratos[0]", CONTRATO "Corrigir os dados (Início da Vigência e/ou Fim da Vigência)."}}},
              {"fim antes do início",
               {{kFinalCT01, R"("vigencia_data_final": "2025-01-31")"}},
               {{"RN007-CONTRATOS: A data final de vigência (2025-01-31) do contrato \"CT-01\" não pode ser anterior à "
                 "data inicial (2025-02-01).",
                 "#.contratos[0]", CONTRATO "Corrigir os dados (Início da Vigência e/ou Fim da Vigência)."}}},
              {"natureza 23 e critério 4 sem descrição",
               {{R"("natureza_contratacao_outro": "Limpeza")", R"("natureza_contratacao_outro": "")"},
                {R"(, "criterio_selecao_outro": "Cotação")", ""}},
               {{"RN008-CONTRATOS: O campo \"natureza_contratacao_outro\" é obrigatório para o contrato \"CT-01\" pois "
                 "a natureza \"23 - Outros Serviços\" foi selecionada.",
                 "#.contratos[0].natureza_contratacao_outro", CONTRATO "Preencher o campo Natureza da Contratação."},
                {"RN009-CONTRATOS: O campo \"criterio_selecao_outro\" é obrigatório para o contrato \"CT-01\" pois o "
                 "critério \"4 - Outros\" foi selecionado.",
                 "#.contratos[0].criterio_selecao_outro", CONTRATO "Preencher o campo Outros."}}},
              {"sem credor: o elemento é pulado, os demais seguem",
               {{R"("credor": {"documento_tipo": 3, "documento_numero": "V123456-7", "nome": "Prestador estrangeiro"}, )",
                 ""},
                {kFinalCT01, R"("vigencia_data_final": "")"}},
               {{"RN006-CONTRATOS: A data final de vigência é obrigatória para o contrato \"CT-01\" pois o tipo de "
                 "vigência é \"Pré-Estabelecida\".",
                 "#.contratos[0].vigencia_data_final", CONTRATO "Corrigir o Campo Fim da Vigência."},
                {"RNXXX-CONTRATOS: A estrutura do contrato está inválida. O objeto \"credor\" não foi encontrado.",
                 "#.contratos[1].credor", kInterno}}},
          });
}

// The two base elements play different parts: index 0 is the ordinary document NF-100 and index 1
// the number 9999, which the adjustments of the glosas table treat as payroll. The number 9999 is
// exempt from the check for duplicates, so two of them with the same creditor are accepted.
TEST(Fase5Dinheiro, DocumentosFiscais) {
    const std::string kNF = R"({"numero": "NF-100", "credor")";
    // This piece ends with the creditor's closing brace and not with the element's. A replacement
    // must therefore leave the object open as well, so that the members that follow in the fixture
    // still belong to it.
    const std::string kFolha = R"({"numero": "9999", "credor": {"documento_tipo": 1, "documento_numero": "52998224725", "nome": "Empregado"})";
    // The member stands without its leading comma. The row that removes the charges adds the comma
    // to the left side, because a comma left behind would make the JSON invalid.
    const std::string kEncargos = R"("valor_encargos": 10)";
    // Builds the expected message for a given text of the charges. The gross value 100.50 is
    // printed as 100,5, with a decimal comma and without the final zero, and the charges are
    // expected in the same form.
    auto encargos = [](const std::string& e) {
        return "RN006-DOCFISCAIS: O valor dos encargos (" + e + ") do documento fiscal \"NF-100\" deve ser maior ou "
               "igual a zero e menor que o valor bruto (100,5).";
    };
    // Charges must satisfy 0 <= charges < gross: 100.50 against a gross of 100.50 fails, as does
    // -0.01, while missing charges are not judged. The issue date is tested against the end of the
    // period only, so 2025-12-31 passes and 2026-01-01 fails. A creditor given as text is enough
    // for the check that one is present, but neither 002 nor 003 can run on it; a creditor missing
    // altogether gives the structural finding.
    Rodar("DOCFISCAIS",
          {
              {"dois 9999 do mesmo credor não são duplicados",
               {{kNF, R"({"numero": "9999", "credor")"},
                {kFolha, R"({"numero": "9999", "credor": {"documento_tipo": 2, "documento_numero": "11222333000181", "nome": "X"})"}},
               {}},
              {"número e credor repetidos",
               {{kFolha, R"({"numero": "NF-100", "credor": {"documento_tipo": 2, "documento_numero": "11222333000181", "nome": "X"})"}},
               {{"RN001-DOCFISCAIS: O documento fiscal de número \"NF-100\" para o credor com documento "
                 "\"11222333000181\" está duplicado.",
                 "#.documentos_fiscais[1]", DOCFISCAL "Corrigir os dados (Número, Tipo e/ou CPF/CNPJ)."}}},
              {"mesmo número e número do credor, outro tipo de documento",
               {{kFolha, R"({"numero": "NF-100", "credor": {"documento_tipo": 3, "documento_numero": "11222333000181", "nome": "X"})"}},
               {}},
              {"CPF inválido do credor",
               {{kFolha, R"({"numero": "9999", "credor": {"documento_tipo": 1, "documento_numero": "123", "nome": "E"})"}},
               {{"RN002-DOCFISCAIS: O CPF \"123\" do credor do documento fiscal é inválido.",
                 "#.documentos_fiscais[1].credor.documento_numero", DOCFISCAL "Corrigir o campo CPF/CNPJ."}}},
              {"credor em texto: passa a pré-verificação e não roda 002 nem 003",
               {{kFolha, R"({"numero": "9999", "credor": "123")"}}, {}},
              {"RNE sem nome",
               {{kFolha, R"({"numero": "9999", "credor": {"documento_tipo": 3, "documento_numero": "R-1"})"}},
               {{"RN003-DOCFISCAIS: O nome/razão social do credor (documento R-1) é obrigatório pois o tipo de "
                 "documento é RNE.",
                 "#.documentos_fiscais[1].credor.nome", DOCFISCAL "Corrigir o campo Fornecedor."}}},
              {"sem credor",
               {{kFolha, R"({"numero": "9999")"}},
               {{"RNXXX-DOCFISCAIS: A estrutura do documento fiscal está inválida. O objeto \"credor\" não foi "
                 "encontrado.",
                 "#.documentos_fiscais[1].credor", kInterno}}},
              {"contrato associado sem número",
               {{R"("identificacao_contrato": {"numero": "CT-01")", R"("identificacao_contrato": {"numero": " ")"}},
               {{"RN004-DOCFISCAIS: O número do contrato associado ao documento fiscal é obrigatório.",
                 "#.documentos_fiscais[0].identificacao_contrato.numero",
                 "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento) -> Alterar -> "
                 "Corrigir o Contrato."}}},
              {"emitido no último dia do período", {{R"("data_emissao": "2025-03-05")", R"("data_emissao": "2025-12-31")"}}, {}},
              {"emitido depois do período",
               {{R"("data_emissao": "2025-03-05")", R"("data_emissao": "2026-01-01")"}},
               {{"RN005-DOCFISCAIS: A data de emissão \"2026-01-01\" do documento fiscal \"NF-100\" deve ser menor ou "
                 "igual à data final do período da prestação (31/12/2025).",
                 "#.documentos_fiscais[0].data_emissao", DOCFISCAL "Corrigir o campo Data."}}},
              {"encargos iguais ao bruto",
               {{kEncargos, R"("valor_encargos": 100.50)"}},
               {{encargos("100,5"), "#.documentos_fiscais[0].valor_encargos", DOCFISCAL "Corrigir o campo Encargos."}}},
              {"encargos negativos",
               {{kEncargos, R"("valor_encargos": -0.01)"}},
               {{encargos("-0,01"), "#.documentos_fiscais[0].valor_encargos", DOCFISCAL "Corrigir o campo Encargos."}}},
              {"sem encargos", {{", " + kEncargos, ""}}, {}},
              {"rateio sem percentual",
               {{R"(, "rateio_percentual": 50)", ""}},
               {{"RN007-DOCFISCAIS: O campo \"rateio_percentual\" deve ser informado para o documento fiscal \"NF-100\" "
                 "pois o campo \"rateio_proveniente_tipo\" é \"Sim\".",
                 "#.documentos_fiscais[0].rateio_percentual", DOCFISCAL "Corrigir o campo Porcentagem do Rateio."}}},
          });
}

// A payment names its fiscal document by number and creditor, and the rules read that nested
// object. If the whole object is missing there is one structural finding and nothing else; if just
// parts of it are missing, each missing part gives a 002 of its own.
TEST(Fase5Dinheiro, Pagamentos) {
    // Belongs to the payment with index 0, the one made through a bank; the rows on duplicates and
    // on the structure rewrite the payment with index 1.
    const std::string kData = R"("pagamento_data": "2025-03-10")";
    // Payments repeat when document, creditor, date, value and source of funds all agree. The
    // value enters as the text written in the JSON, so 90.5 and 90.50 are two different payments,
    // and another source of funds is enough to part them. Rule 004 collects the blank bank fields
    // of one payment into a single finding, with a text of blanks counting as blank. The date must
    // lie in the period, whose last day is included.
    Rodar("PAGAMENTOS",
          {
              {"banco com agência e transação em branco",
               {{R"("agencia": "1234", "conta_corrente": "56789-0", "numero_transacao": "TX-1")",
                 R"("agencia": "", "conta_corrente": "56789-0", "numero_transacao": "  ")"}},
               {{"RN004-PAGAMENTOS: Os campos \"número da agência\",\"número da transação\" são obrigatórios pois o meio "
                 "de pagamento é \"Banco\".",
                 "#.pagamentos[0]",
                 PAGAMENTO "Aba Pagamento -> Corrigir os dados (Banco, Agência, Conta e/ou Referência)."}}},
              {"pago no último dia do ano", {{kData, R"("pagamento_data": "2025-12-31")"}}, {}},
              {"pago depois do período",
               {{kData, R"("pagamento_data": "2026-01-01")"}},
               {{"RN003-PAGAMENTOS: A data do pagamento \"2026-01-01\" deve estar dentro do período da prestação (de "
                 "01/01/2025 a 31/12/2025).",
                 "#.pagamentos[0].pagamento_data", kInterno}}},
              {"data que não é data",
               {{kData, R"("pagamento_data": "2025-3-10")"}},
               {{"RN003-PAGAMENTOS: A data de pagamento \"2025-3-10\" está em um formato inválido (esperado: "
                 "AAAA-MM-DD).",
                 "#.pagamentos[0].pagamento_data", kInterno}}},
              {"pagamento repetido: o valor entra na chave como escrito",
               {{R"({"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor": 2000)",
                 R"({"numero": "NF-100", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2025-03-10", "pagamento_valor": 90.5)"}},
               {{"RN001-PAGAMENTOS: O pagamento para o documento fiscal \"NF-100\" (credor 11222333000181) na data "
                 "\"2025-03-10\" com valor \"90.5\" e fonte de recurso \"1\" está duplicado.",
                 "#.pagamentos[1]", PAGAMENTO "Corrigir os dados (Número, Data e/ou Valor)."}}},
              {"mesmo documento, data e valor, outra fonte de recurso",
               {{R"({"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor": 2000, "fonte_recurso_tipo": 1)",
                 R"({"numero": "NF-100", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2025-03-10", "pagamento_valor": 90.5, "fonte_recurso_tipo": 2)"}},
               {}},
              {"90.50 não é o mesmo texto que 90.5",
               {{R"({"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor": 2000)",
                 R"({"numero": "NF-100", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2025-03-10", "pagamento_valor": 90.50)"}},
               {}},
              {"documento fiscal sem número e credor sem tipo",
               {{R"({"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor")",
                 R"({"identificacao_credor": {"documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor")"}},
               {{"RN002-PAGAMENTOS: O número do documento fiscal associado ao pagamento é obrigatório.",
                 "#.pagamentos[1].identificacao_documento_fiscal.numero", PAGAMENTO "Corrigir o Documento Fiscal."},
                {"RN002-PAGAMENTOS: O tipo de documento do credor do documento fiscal associado ao pagamento é "
                 "obrigatório.",
                 "#.pagamentos[1].identificacao_documento_fiscal.identificacao_credor.documento_tipo",
                 PAGAMENTO "Corrigir o Credor."}}},
              {"sem documento fiscal",
               {{R"({"identificacao_documento_fiscal": {"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor")",
                 R"({"pagamento_data": "2025-04-30", "pagamento_valor")"}},
               {{"RNXXX-PAGAMENTOS: Estrutura do pagamento inválida. O objeto \"identificacao_documento_fiscal\" não "
                 "foi encontrado.",
                 "#.pagamentos[1].identificacao_documento_fiscal", kInterno}}},
          });
}

TEST(Fase5Dinheiro, DisponibilidadesEReceitas) {
    const char* conta = "(OSC) Acesse QEL -> Financeiro -> Conta Corrente -> (Selecione a conta corrente) -> Alterar -> "
                        "Corrigir os dados (Banco, Agência, Conta Corrente e/ou Tipo da Conta).";
    // Turning conta_tipo 2 into 1 makes the second balance agree with the first in bank, agency,
    // account and type, which is the whole key; amounts take no part in the message or in the
    // change. Renaming the list to "contas" leaves the section without "saldos", which is a fault
    // of structure and so carries the internal hint.
    Rodar("DISPONIBILIDADES",
          {
              {"mesmo banco, agência, conta e tipo",
               {{R"("conta_tipo": 2)", R"("conta_tipo": 1)"}},
               {{"RN001-DISPONIBILIDADES: O saldo para o banco \"001\", agência \"1234\", conta \"56789-0\" e tipo "
                 "\"1\" está duplicado no documento.",
                 "#.disponibilidades.saldos[1]", conta}}},
              {"sem saldos",
               {{R"("saldos": [)", R"("contas": [)"}},
               {{"RNXXX-DISPONIBILIDADES: A estrutura do objeto \"disponibilidades\" está inválida. O array \"saldos\" "
                 "não foi encontrado ou não é um array.",
                 "#.disponibilidades.saldos", kInterno}}},
          });
    // The hint depends on the source of funds of the transfer: source 0 leads to the date of the
    // fiscal document, the other source used here to the date of the credit.
    const char* dataDocumento = "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento "
                                "fiscal) -> Alterar -> Corrigir o campo Data do Documento.";
    const char* dataCredito =
        "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o crédito) -> Alterar -> Corrigir o campo Data.";
    // The doubled backslash is one backslash in the text that is compared.
    const char* dadosCredito = "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o crédito) -> Alterar -> "
                               "Corrigir os dados (Data e/ou Conta Corrente\\Convênio).";
    // The message does not say which transfer is meant, so the two rows that expect it can differ
    // only in path and hint.
    const std::string fora = "RN002-RECEITAS: A data do repasse \"2026-01-01\" deve estar dentro do período da "
                             "prestação de contas (de 01/01/2025 a 31/12/2025).";
    // Index 0 is the transfer of source 1 dated 2025-01-12, index 1 the one of source 0 dated
    // 2025-06-11.
    const std::string p0 = "#.receitas.repasses_recebidos[0].data_repasse";
    const std::string p1 = "#.receitas.repasses_recebidos[1].data_repasse";
    // A blank transfer date is not judged here, unlike in AJUSTESSALDO, where blanks are reported
    // as a bad date. The last day of the year is still inside the period. The duplicate is made by
    // giving the second transfer the planned date, the transfer date and the source of the first;
    // its message asks for the amounts to be added up into one entry.
    Rodar("RECEITAS",
          {
              {"fonte 0 fora do período", {{R"("data_repasse": "2025-06-11")", R"("data_repasse": "2026-01-01")"}},
               {{fora, p1, dataDocumento}}},
              {"outra fonte fora do período", {{R"("data_repasse": "2025-01-12")", R"("data_repasse": "2026-01-01")"}},
               {{fora, p0, dataCredito}}},
              {"no último dia do ano", {{R"("data_repasse": "2025-01-12")", R"("data_repasse": "2025-12-31")"}}, {}},
              {"data em branco não é julgada", {{R"("data_repasse": "2025-01-12")", R"("data_repasse": " ")"}}, {}},
              {"data que não é data",
               {{R"("data_repasse": "2025-01-12")", R"("data_repasse": "2025-13-01")"}},
               {{"RN002-RECEITAS: A data do repasse \"2025-13-01\" está em um formato inválido (esperado: AAAA-MM-DD).",
                 p0, kInterno}}},
              {"repasse repetido",
               {{R"({"data_prevista": "2025-06-10", "data_repasse": "2025-06-11", "fonte_recurso_tipo": "0"})",
                 R"({"data_prevista": "2025-01-10", "data_repasse": "2025-01-12", "fonte_recurso_tipo": "1"})"}},
               {{"RN001-RECEITAS: O repasse com data prevista \"2025-01-10\" e data de repasse \"2025-01-12\" está "
                 "duplicado. Os valores devem ser somados em um único registro.",
                 "#.receitas.repasses_recebidos[1]", dadosCredito}}},
          });
}

// Adjustments come as corrections and as inclusions, of transfers and of payments, and each kind
// is checked for duplicates by itself. The expected index counts within its own kind: the third
// included transfer is number 2, whatever corrections the document also has. The findings of this
// section carry no hint.
TEST(Fase5Dinheiro, AjustesSaldo) {
    // The corrected transfer of the base document. Putting it in the place of the included one
    // gives the same transfer in both kinds, which must not count as a repetition.
    const std::string ret = R"({"data_prevista": "2024-11-10", "data_repasse": "2024-11-12", "fonte_recurso_tipo": "1"})";
    // The included transfer, dated 2024-12-20 and so before the period that starts on 2025-01-01,
    // as an inclusion has to be.
    const std::string inc = R"({"data_prevista": "2024-12-10", "data_repasse": "2024-12-20", "fonte_recurso_tipo": "1"})";
    // The corrected payment. Its row appends two copies, one with value 11 in place of 10 and one
    // with document type 1 in place of 2. Each differs from the original in a single part of the
    // key, so none of the three is a duplicate.
    const std::string retPagamento =
        R"({"identificacao_documento_fiscal": {"numero": "NF-50", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2024-10-01", "pagamento_valor": 10, "fonte_recurso_tipo": "1"})";
    // An inclusion must lie before the period: 2024-12-31 passes, 2025-01-01 fails. A transfer
    // date of blanks is treated as a date that cannot be read. The date limit binds included
    // payments only, which is why the badly written date of a correction goes unreported in the
    // row that changes both. Rule 010 names the blank or missing bank fields by their JSON names
    // in one finding, from a single field up to all four.
    Rodar("AJUSTESSALDO",
          {
              {"retificação repetida",
               {{ret, ret + ", " + ret}},
               {{"RN002-AJUSTESSALDO: A retificação de repasse com data prevista \"2024-11-10\", data de repasse "
                 "\"2024-11-12\" e tipo de fonte de recurso \"1\" está duplicada.",
                 "#.ajustes_saldo[1]", ""}}},
              {"o mesmo repasse retificado e incluído não é duplicado", {{inc, ret}}, {}},
              {"inclusão repetida",
               {{inc, inc + ", " + inc}},
               {{"RN004-AJUSTESSALDO: A inclusão de repasse com data prevista \"2024-12-10\", data de repasse "
                 "\"2024-12-20\" e tipo de fonte de recurso \"1\" está duplicada.",
                 "#.ajustes_saldo[1].data_prevista", ""}}},
              {"incluído em 31/12 do ano anterior", {{R"("data_repasse": "2024-12-20")", R"("data_repasse": "2024-12-31")"}}, {}},
              {"a terceira inclusão, do primeiro dia do período",
               {{inc, inc + R"(, {"data_repasse": "2024-01-01"}, {"data_repasse": "2025-01-01"})"}},
               {{"RN003-AJUSTESSALDO: A data do repasse incluído (2025-01-01) deve ser anterior ao período da prestação "
                 "de contas (início em 01/01/2025).",
                 "#.ajustes_saldo[2].data_repasse", ""}}},
              {"inclusão de repasse com data que não é data",
               {{R"("data_repasse": "2024-12-20")", R"("data_repasse": "20/12/2024")"}},
               {{"RN003-AJUSTESSALDO: A data de repasse \"20/12/2024\" da inclusão está em formato inválido.",
                 "#.ajustes_saldo[0].data_repasse", ""}}},
              {"inclusão de repasse com data em branco: julgada como data",
               {{R"("data_repasse": "2024-12-20")", R"("data_repasse": "  ")"}},
               {{"RN003-AJUSTESSALDO: A data de repasse \"  \" da inclusão está em formato inválido.",
                 "#.ajustes_saldo[0].data_repasse", ""}}},
              {"retificações de pagamento que diferem só no valor ou no tipo de documento do credor",
               {{retPagamento, retPagamento + ", " + Trocar(retPagamento, {{R"("pagamento_valor": 10)", R"("pagamento_valor": 11)"}}) +
                                   ", " + Trocar(retPagamento, {{R"("documento_tipo": 2)", R"("documento_tipo": 1)"}})}},
               {}},
              {"o mesmo pagamento retificado e incluído não é duplicado",
               {{R"({"numero": "NF-51", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2024-10-02", "pagamento_valor": 20)",
                 R"({"numero": "NF-50", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "pagamento_data": "2024-10-01", "pagamento_valor": 10)"}},
               {}},
              {"pagamento incluído por banco sem transação",
               {{R"("numero_transacao": "TX-9")", R"("numero_transacao": "")"}},
               {{"RN010-AJUSTESSALDO: Para o pagamento incluído, os campos \"numero_transacao\" são obrigatórios pois o "
                 "meio de pagamento é \"Banco\".",
                 "#.ajustes_saldo[0]", ""}}},
              {"pagamento incluído sem dados do banco",
               {{R"(, "banco": "104", "agencia": "0001", "conta_corrente": "777-1", "numero_transacao": "TX-9")", ""}},
               {{"RN010-AJUSTESSALDO: Para o pagamento incluído, os campos \"banco\",\"agencia\",\"conta_corrente\","
                 "\"numero_transacao\" são obrigatórios pois o meio de pagamento é \"Banco\".",
                 "#.ajustes_saldo[0]", ""}}},
              {"pagamento incluído no período; a data da retificação não é julgada",
               {{R"("pagamento_data": "2024-10-02")", R"("pagamento_data": "2025-01-02")"},
                {R"("pagamento_data": "2024-10-01")", R"("pagamento_data": "2024-10-1")"}},
               {{"RN007-AJUSTESSALDO: A data do pagamento incluído (2025-01-02) deve ser anterior ao período da "
                 "prestação (início em 01/01/2025).",
                 "#.ajustes_saldo[0].pagamento_data", ""}}},
              {"pagamento incluído com data que não é data",
               {{R"("pagamento_data": "2024-10-02")", R"("pagamento_data": "2024-10-32")"}},
               {{"RN007-AJUSTESSALDO: A data de pagamento \"2024-10-32\" da inclusão está em formato inválido.",
                 "#.ajustes_saldo.pagamento_data", ""}}},
          });
}

// Two short sections with the same three rules, repetition, date in the period and value above
// zero, but with different keys. Together the rows leave the period at both ends: the discount
// after it, on 2026-01-02, and the refund before it, on 2024-12-31.
TEST(Fase5Dinheiro, DescontosEDevolucoes) {
    const std::string desconto = R"({"data": "2025-05-01", "descricao": "Tarifa bancária", "valor": 12.5})";
    // The key of a discount is date and description. The value is left out, so 12.5 and 3 on the
    // same day with the same text still repeat and are to be added up. The rules do not exclude
    // each other: the discount of 2026-01-02 with value 0 gives both 002 and 003, in that order.
    Rodar("DESCONTOS",
          {
              {"mesma data e descrição",
               {{desconto, desconto + ", " + R"({"data": "2025-05-01", "descricao": "Tarifa bancária", "valor": 3})"}},
               {{"RN001-DESCONTOS: O desconto com data \"2025-05-01\" e descrição \"Tarifa bancária\" está duplicado. Os "
                 "valores devem ser somados em um único registro.",
                 "#.descontos[1]", ""}}},
              {"outra descrição",
               {{desconto, desconto + ", " + R"({"data": "2025-05-01", "descricao": "IOF", "valor": 3})"}}, {}},
              {"fora do período e de valor zero",
               {{desconto, R"({"data": "2026-01-02", "descricao": "Tarifa bancária", "valor": 0})"}},
               {{"RN002-DESCONTOS: A data do desconto \"Tarifa bancária\" (2026-01-02) deve estar dentro do período da "
                 "prestação (de 01/01/2025 a 31/12/2025).",
                 "#.descontos[0].data", ""},
                {"RN003-DESCONTOS: O valor do desconto \"Tarifa bancária\" deve ser maior que zero.",
                 "#.descontos[0].valor", ""}}},
              {"data que não é data",
               {{R"("data": "2025-05-01")", R"("data": "2025-05")"}},
               {{"RN002-DESCONTOS: A data \"2025-05\" para o desconto \"Tarifa bancária\" está em formato inválido "
                 "(esperado: AAAA-MM-DD).",
                 "#.descontos[0].data", ""}}},
          });
    // The appended copy in the row on repetition is this same text, so date, nature and value
    // agree; unlike for discounts, the message names the value as part of what is repeated.
    const std::string devolucao = R"({"data": "2025-11-20", "natureza_devolucao_tipo": 1, "valor": 30})";
    // A value of 0 is refused, but a missing value is not taken for zero and stays silent.
    Rodar("DEVOLUCOES",
          {
              {"valor zero",
               {{devolucao, R"({"data": "2025-11-20", "natureza_devolucao_tipo": 1, "valor": 0})"}},
               {{"RN003-DEVOLUCOES: O valor da devolução deve ser maior que zero.", "#.devolucoes[0].valor",
                 DEVOLUCAO "Corrigir os campo Valor."}}},
              {"sem valor", {{devolucao, R"({"data": "2025-11-20", "natureza_devolucao_tipo": 1})"}}, {}},
              {"repetida",
               {{devolucao, devolucao + ", " + devolucao}},
               {{"RN001-DEVOLUCOES: A devolução com data \"2025-11-20\", natureza \"1\" e valor \"30\" está duplicada. "
                 "Os valores devem ser somados.",
                 "#.devolucoes[1]", DEVOLUCAO "Corrigir os dados (Data, Natureza da devolução e/ou Valor)."}}},
              {"fora do período",
               {{R"("data": "2025-11-20")", R"("data": "2024-12-31")"}},
               {{"RN002-DEVOLUCOES: A data da devolução \"2024-12-31\" deve estar dentro do período da prestação (de "
                 "01/01/2025 a 31/12/2025).",
                 "#.devolucoes[0].data", DEVOLUCAO "Corrigir os campo Data."}}},
          });
}

// An analysis has to be matched with what it analyses before its value can be judged. For an
// ordinary document the gross value comes from the fiscal documents; for payroll it comes from the
// payment with the same document and date. Where no match is found, the comparison with the gross
// value is left out and no finding is made up.
TEST(Fase5Dinheiro, Glosas) {
    // The analysis of NF-100: result 2, approved in part, with 20 of a gross value of 100.5. It is
    // the first of two, so its findings carry index 0.
    const std::string analise = R"({"identificacao_documento_fiscal": {"numero": "NF-100", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "resultado_analise": 2, "valor_glosa": 20})";
    // The end of the payroll analysis, index 1, from the payment date to the closing brace.
    // Because the brace is included, a row can append a further analysis right after it.
    const std::string folha = R"("pagamento_data": "2025-04-30", "resultado_analise": 1})";
    // The results are 1 for approved, 2 for approved in part and 3 for refused. Most rows on rule
    // 003 replace only this piece and so keep the document NF-100 and its gross value.
    const std::string kValor = R"("resultado_analise": 2, "valor_glosa": 20)";
    const char* valorHint = GLOSA "Corrigir o campo Valor.";
    const std::string p0 = "#.glosas[0].valor_glosa";
    // A partial result needs 0.01 <= value < gross: 0.005 fails the lower limit only, 100.5
    // against 100.5 the upper. An approved one may have no value or 0, a refused one none at all,
    // and a result given as text meets none of the three branches. A second analysis of the same
    // document gets 002 and nothing more, although its result 3 with value 1 would break 003.
    // Replacing NF-100 by an unknown number is reported at the document left without analysis.
    // Payroll compares with the 2000 paid on 2025-04-30.
    Rodar("GLOSAS",
          {
              {"parcial de 0,005: só 003 c",
               {{kValor, R"("resultado_analise": 2, "valor_glosa": 0.005)"}},
               {{"RN003-GLOSAS: O valor da glosa deve ser maior ou igual a R$ 0,01.", p0, valorHint}}},
              {"parcial igual ao bruto",
               {{kValor, R"("resultado_analise": 2, "valor_glosa": 100.5)"}},
               {{"RN003-GLOSAS: O valor da glosa (100,5) deve ser menor que o valor bruto (100,5).", p0, valorHint}}},
              {"parcial sem valor",
               {{kValor, R"("resultado_analise": 2)"}},
               {{"RN003-GLOSAS: Para resultado \"Aprovado parcialmente\", o valor da glosa deve ser informado.", p0,
                 kInterno}}},
              {"aprovado com valor zero", {{kValor, R"("resultado_analise": 1, "valor_glosa": 0)"}}, {}},
              {"aprovado com valor",
               {{kValor, R"("resultado_analise": 1, "valor_glosa": 20)"}},
               {{"RN003-GLOSAS: Para resultado \"Aprovado\", o valor da glosa não deve ser informado ou deve ser zero.",
                 p0, valorHint}}},
              {"reprovado com valor",
               {{kValor, R"("resultado_analise": 3, "valor_glosa": 100.5)"}},
               {{"RN003-GLOSAS: Para resultado \"Reprovado\", o valor da glosa não deve ser informado.", p0, valorHint}}},
              {"documento analisado duas vezes: 002 na segunda e nada mais",
               {{analise, analise + ",\n    " +
                              R"({"identificacao_documento_fiscal": {"numero": "NF-100", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "resultado_analise": 3, "valor_glosa": 1})"}},
               {{"RN002-GLOSAS: A análise para o documento fiscal com chave \"NF-100|2|11222333000181\" está duplicada.",
                 "#.glosas[1]", GLOSA "Corrigir os dados."}}},
              {"documento sem análise",
               {{analise + ",", ""}},
               {{"RN005-GLOSAS: O documento fiscal de número \"NF-100\" informado na seção documentos_fiscais não "
                 "possui análise na seção de glosas.",
                 "#.documentos_fiscais[0]",
                 "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento) -> Alterar -> "
                 "Certifique-se de que a glosa está informada ou preencha a aba de glosas."}}},
              {"análise de documento que não está na lista: sem 003 nem 004",
               {{analise, R"({"identificacao_documento_fiscal": {"numero": "NF-101", "identificacao_credor": {"documento_tipo": 2, "documento_numero": "11222333000181"}}, "resultado_analise": 2, "valor_glosa": 500})"}},
               {{"RN005-GLOSAS: O documento fiscal de número \"NF-100\" informado na seção documentos_fiscais não "
                 "possui análise na seção de glosas.",
                 "#.documentos_fiscais[0]",
                 "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento) -> Alterar -> "
                 "Certifique-se de que a glosa está informada ou preencha a aba de glosas."}}},
              {"documento analisado emitido depois do período",
               {{R"("data_emissao": "2025-03-05")", R"("data_emissao": "2026-01-01")"}},
               {{"RN004-GLOSAS: A data de emissão do documento analisado (2026-01-01) não pode ser posterior à data "
                 "final do período da prestação (31/12/2025).",
                 "#.glosas[0].data_emissao", kInterno}}},
              {"documento com data de pagamento",
               {{kValor, R"("resultado_analise": 2, "valor_glosa": 20, "pagamento_data": "2025-03-10")"}},
               {{"RN006-GLOSAS: O campo \"pagamento_data\" não deve ser informado para documentos fiscais (é exclusivo "
                 "de Folha Ordinária).",
                 "#.glosas[0].pagamento_data", kInterno}}},
              {"folha sem data de pagamento",
               {{folha, R"("pagamento_data": " ", "resultado_analise": 1})"}},
               {{"RN006-GLOSAS: O campo \"pagamento_data\" é obrigatório para a análise de glosa de pagamento de Folha "
                 "Ordinária.",
                 "#.glosas[1].pagamento_data", kInterno}}},
              {"folha analisada duas vezes",
               {{folha, folha + ",\n    " + R"({"identificacao_documento_fiscal": {"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, )" + folha}},
               {{"RN007-GLOSAS: A análise para o pagamento de Folha Ordinária está duplicada no documento.",
                 "#.glosas[2]", GLOSA "Corrigir os dados."}}},
              {"folha parcial igual ao pagamento encontrado",
               {{folha, R"("pagamento_data": "2025-04-30", "resultado_analise": 2, "valor_glosa": 2000})"}},
               {{"RN003-GLOSAS: O valor da glosa (2000) deve ser menor que o valor bruto (2000).", "#.glosas[1].valor_glosa",
                 valorHint}}},
              {"folha cujo pagamento não se encontra: 003 d calada",
               {{folha, R"("pagamento_data": "2025-05-31", "resultado_analise": 2, "valor_glosa": 2000})"}}, {}},
              {"folha com credor e não identificacao_credor: sem valor bruto",
               {{R"("identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "resultado_analise": 1})",
                 R"("credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "resultado_analise": 2, "valor_glosa": 2000})"}},
               {},
               false},
              {"pagamento de folha cujo valor não é número: vale o seguinte",
               {{R"("pagamento_data": "2025-04-30", "pagamento_valor": 2000,)",
                 R"("pagamento_data": "2025-04-30", "pagamento_valor": "x", "fonte_recurso_tipo": 1, "meio_pagamento_tipo": 2},
    {"identificacao_documento_fiscal": {"numero": "9999", "identificacao_credor": {"documento_tipo": 1, "documento_numero": "52998224725"}}, "pagamento_data": "2025-04-30", "pagamento_valor": 2000,)"},
                {folha, R"("pagamento_data": "2025-04-30", "resultado_analise": 2, "valor_glosa": 2000})"}},
               {{"RN003-GLOSAS: O valor da glosa (2000) deve ser menor que o valor bruto (2000).", "#.glosas[1].valor_glosa",
                 valorHint}},
               false},
              {"resultado em texto: nenhum dos três",
               {{kValor, R"("resultado_analise": "3", "valor_glosa": 20)"}},
               {},
               false},
              {"folha paga depois do período",
               {{folha, R"("pagamento_data": "2026-01-01", "resultado_analise": 1})"}},
               {{"RN008-GLOSAS: A data do pagamento de Folha Ordinária analisado (2026-01-01) não pode ser posterior à "
                 "data final do período da prestação (31/12/2025).",
                 "#.glosas[1].pagamento_data", kInterno}}},
          });
}

// Commitments are identified by number and date of issue together, so the same number on another
// day is a different commitment. Repetition is reported at each later copy: three equal ones give
// two findings, at index 1 and 2.
TEST(Fase5Dinheiro, Empenhos) {
    const std::string empenho = R"({"numero": "15", "data_emissao": "2025-03-10", "cpf_ordenador_despesa": "111.444.777-35", "valor": 1000})";
    // The message is the same for each further copy; only the path tells them apart.
    const std::string dup = "RN001-EMPENHOS: O empenho de número \"15\" com data de emissão \"2025-03-10\" está duplicado.";
    // The number is written with dots and dash on purpose, as the check must accept the formatted
    // form. The row with 36 in place of 35 breaks just the last check digit.
    const std::string kCPF = R"("cpf_ordenador_despesa": "111.444.777-35")";
    // Numbers are compared without regard to case, accented letters included, so "né-1a" and
    // "NÉ-1A" repeat, and the message shows the second as it was written. A missing number is read
    // as empty and compared like any other. Several rows insert commitments without the CPF of the
    // officer; that stays silent, as does a blank one. As with fiscal documents, only the end of
    // the period limits the date of issue.
    Rodar("EMPENHOS",
          {
              {"três vezes o mesmo empenho",
               {{empenho, empenho + ", " + empenho + ", " + empenho}},
               {{dup, "#.empenhos[1]", kInterno}, {dup, "#.empenhos[2]", kInterno}}},
              {"mesmo número, outra data", {{empenho, empenho + R"(, {"numero": "15", "data_emissao": "2025-03-11"})"}}, {}},
              {"números que diferem só na caixa, também acentuada",
               {{empenho, R"({"numero": "né-1a", "data_emissao": "2025-03-10"}, {"numero": "NÉ-1A", "data_emissao": "2025-03-10"})"}},
               {{"RN001-EMPENHOS: O empenho de número \"NÉ-1A\" com data de emissão \"2025-03-10\" está duplicado.",
                 "#.empenhos[1]", kInterno}}},
              {"sem número, no mesmo dia",
               {{empenho, R"({"data_emissao": "2025-03-10"}, {"data_emissao": "2025-03-10"})"}},
               {{"RN001-EMPENHOS: O empenho de número \"\" com data de emissão \"2025-03-10\" está duplicado.",
                 "#.empenhos[1]", kInterno}}},
              {"emitido no último dia", {{R"("data_emissao": "2025-03-10", "cpf)", R"("data_emissao": "2025-12-31", "cpf)"}}, {}},
              {"emitido depois do período",
               {{empenho, R"({"numero": "16", "data_emissao": "2026-01-01"})"}},
               {{"RN003-EMPENHOS: A data de emissão \"2026-01-01\" do empenho \"16\" deve ser menor ou igual à data final "
                 "do período da prestação (31/12/2025).",
                 "#.empenhos[0].data_emissao",
                 "(OSC) Acesse QEL -> Lançamentos -> Despesa -> Empenhos -> (Selecione o Empenho) -> Alterar -> Corrija "
                 "o campo Data de Emissão."}}},
              {"emissão que não é data",
               {{empenho, R"({"numero": "16", "data_emissao": "2025-02-29"})"}},
               {{"RN003-EMPENHOS: A data de emissão \"2025-02-29\" do empenho \"16\" está em formato inválido (esperado: "
                 "AAAA-MM-DD).",
                 "#.empenhos[0].data_emissao", kInterno}}},
              {"CPF do ordenador em branco", {{kCPF, R"("cpf_ordenador_despesa": "   ")"}}, {}},
              {"CPF do ordenador inválido",
               {{kCPF, R"("cpf_ordenador_despesa": "111.444.777-36")"}},
               {{"RN004-EMPENHOS: O CPF \"111.444.777-36\" do ordenador de despesa do empenho \"15\" é inválido.",
                 "#.empenhos[0].cpf_ordenador_despesa", kInterno}}},
          });
}

// Each transfer points to its commitment by number and date, and both base transfers point to
// commitment 15 of value 1000. The first transfers 600 and the second 400, so the base document
// uses up the commitment exactly and any small increase exceeds it.
TEST(Fase5Dinheiro, Repasses) {
    const char* data = "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o Repasse) -> Alterar -> Altere o campo Data.";
    // Shared by rules 003 and 004: a planned value above the commitment and a sum above it are
    // both put right in the schedule of transfers.
    const char* cronograma = "(OSC) Acesse QEL -> Financeiro -> Previsão de Repasses -> (Selecione o Cronograma) -> "
                             "Alterar -> Altere o campo Valor referente ao mês e data do Empenho.";
    const char* convenio = "(Entidade) Acesse QVOR9 -> Contas -> Despesa -> Empenhos -> (Selecione o Empenho) -> "
                           "Alterar -> Altere o campo Convênio/Termo.";
    const char* anotacoes =
        "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o Repasse) -> Alterar -> Altere o campo Anotações.";
    // The date of the transfer with index 0; the rows on rule 002 move this one only.
    const std::string kData = R"("data_repasse": "2025-04-01")";
    // The values of the transfer with index 1. Rows on the sum change both numbers alike, so that
    // planned and transferred stay equal and no justification is asked for.
    const std::string kValores = R"("valor_previsto": 400, "valor_repasse": 400)";
    // The key in the message is the number, a bar and the date of issue. When the commitment is
    // removed, both transfers lose it and the same message is expected twice.
    const std::string naoEncontrado = "RN001-REPASSES: O empenho \"15|2025-03-10\" associado ao repasse não foi "
                                      "encontrado na prestação de contas atual.";
    // A transfer may be dated from the day of issue up to the end of the month after the period,
    // so 2026-01-31 passes, though the message names 31/12/2025. Without its commitment a transfer
    // gets 001 alone, even with 9999 transferred. The sum is rounded before it is compared: 600 +
    // 400.005 = 1000.005 becomes 1000.00 and fits, 600 + 400.015 = 1000.015 becomes 1000.02 and
    // exceeds. Planned and transferred values are compared as numbers, so 400 equals 400.0. An
    // element that is no object is skipped but still counts in the index.
    Rodar("REPASSES",
          {
              {"no fim do mês seguinte ao período", {{kData, R"("data_repasse": "2026-01-31")"}}, {}},
              {"um dia depois",
               {{kData, R"("data_repasse": "2026-02-01")"}},
               {{"RN002-REPASSES: A data do repasse (2026-02-01) não pode ser posterior à data final do período da "
                 "prestação (31/12/2025).",
                 "#.repasses[0].data_repasse", data}}},
              {"no dia da emissão do empenho", {{kData, R"("data_repasse": "2025-03-10")"}}, {}},
              {"antes da emissão do empenho",
               {{kData, R"("data_repasse": "2025-03-09")"}},
               {{"RN002-REPASSES: A data do repasse (2025-03-09) não pode ser anterior à data de emissão do empenho "
                 "(2025-03-10).",
                 "#.repasses[0].data_repasse", data}}},
              {"sem empenhos: só 001 b",
               {{R"({"numero": "15", "data_emissao": "2025-03-10", "cpf_ordenador_despesa": "111.444.777-35", "valor": 1000})",
                 ""},
                {kValores, R"("valor_previsto": 400, "valor_repasse": 9999)"}},
               {{naoEncontrado, "#.repasses[0].identificacao_empenho", convenio},
                {naoEncontrado, "#.repasses[1].identificacao_empenho", convenio}}},
              {"previsto maior que o empenho",
               {{R"("valor": 1000})", R"("valor": 999.99})"}, {kValores, R"("valor_previsto": 1000, "valor_repasse": 300)"},
                {R"("descricao_outros": "Ordem bancária")", R"("descricao_outros": "Ordem bancária", "justificativa_diferenca_valor": "Parcela")"}},
               {{"RN003-REPASSES: O valor previsto do repasse (1000) não pode ser maior que o valor do empenho (999,99).",
                 "#.repasses[1].valor_previsto", cronograma}}},
              {"500 e 500.0 não pedem justificativa", {{kValores, R"("valor_previsto": 400, "valor_repasse": 400.0)"}}, {}},
              {"400 e 399.5 pedem; brancos não justificam",
               {{kValores, R"("valor_previsto": 400, "valor_repasse": 399.5, "justificativa_diferenca_valor": "  ")"}},
               {{"RN005-REPASSES: A justificativa é obrigatória pois o valor previsto do repasse é diferente do valor "
                 "efetivamente repassado.",
                 "#.repasses[1].justificativa_diferenca_valor", anotacoes}}},
              {"outros sem descrição",
               {{R"(, "descricao_outros": "Ordem bancária")", ""}},
               {{"RN006-REPASSES: A descrição de outros tipos de documentos bancários é obrigatória quando o tipo "
                 "selecionado é \"2 - Outros\".",
                 "#.repasses[1].descricao_outros", kInterno}}},
              {"600 e 400,005: o empate vai ao centavo par",
               {{kValores, R"("valor_previsto": 400.005, "valor_repasse": 400.005)"}}, {}},
              {"600 e 400,015 excedem",
               {{kValores, R"("valor_previsto": 400.015, "valor_repasse": 400.015)"}},
               {{"RN004-REPASSES: A soma dos repasses (1000,02) para o empenho \"15|2025-03-10\" excede o valor do "
                 "empenho (1000).",
                 "#.repasses[1]", cronograma}}},
              {"valores de 17 algarismos somam sem sair da faixa",
               {{R"("valor": 1000})", R"("valor": 90000000000000000})"},
                {kValores, R"("valor_previsto": 90000000000000000, "valor_repasse": 90000000000000000)"}},
               {{"RN004-REPASSES: A soma dos repasses (9,00000000000006E16) para o empenho \"15|2025-03-10\" excede o "
                 "valor do empenho (9E16).",
                 "#.repasses[1]", cronograma}}},
              {"elemento que não é objeto conta na posição",
               {{R"("repasses": [)", R"("repasses": [7,)"}, {kValores, R"("valor_previsto": 400, "valor_repasse": 401, "justificativa_diferenca_valor": "a")"}},
               {{"RN004-REPASSES: A soma dos repasses (1001) para o empenho \"15|2025-03-10\" excede o valor do "
                 "empenho (1000).",
                 "#.repasses[2]", cronograma}},
               false},
          });
}

// Tests the helpers behind the sums and messages above directly, where a fault is easier to find
// than through a whole document.
TEST(Fase5Dinheiro, ArredondamentoECaixa) {
    using validacoes::ArredondarCentavosPar;
    struct C {
        const char* de;
        const char* para;
    };
    // Exact halves go to the even cent: 1000.005 has an even 0 before the 5 and goes down,
    // 1000.015 has an odd 1 and goes up to 1000.02. 1000.0051 is past the half and goes up in any
    // case. Negative values follow the same rule, so -0.125 gives -0.12. Values with fewer than
    // three decimals keep their form, with no zeros added. The long one, taken times 100, still
    // just fits into a signed 64-bit integer.
    for (const C& c : std::vector<C>{{"1000.005", "1000.00"}, {"1000.015", "1000.02"}, {"1000.0051", "1000.01"},
                                     {"-0.125", "-0.12"}, {"-0.135", "-0.14"}, {"7", "7"}, {"2.5", "2.5"},
                                     {"92233720368547758", "92233720368547758"}}) {
        SCOPED_TRACE(c.de);
        // The value is parsed from text, not from a double: 1000.005 has no exact binary form, so
        // the tie this rule is about would already be lost.
        EXPECT_EQ(ArredondarCentavosPar(db::Decimal::Parse(c.de)).ToString(), c.para);
    }
    // Numbers with an exponent are read as their exact decimal value.
    for (const auto& [texto, esperado] : std::vector<std::pair<const char*, const char*>>{
             {"1.5e3", "1500"}, {"25E-3", "0.025"}, {"-0", "0"}, {"0.10", "0.1"}}) {
        // The number is put into the JSON without quotes, so it passes through the JSON reader in
        // the notation written, exponent included.
        const auto doc = json::Parse(std::string("{\"v\": ") + texto + "}");
        const auto d = validacoes::LerDecimal(doc.get(), "v");
        ASSERT_TRUE(d) << texto;
        // Normalised before the comparison, because the case 0.10 is about the value and not about
        // the number of decimals written.
        EXPECT_EQ(d->Normalized().ToString(), esperado) << texto;
    }
    const auto grande = json::Parse(R"({"v": 1e300})");
    // 1e300 is a valid JSON number but too large here; the reader then returns no value, which a
    // rule has to treat as absent.
    EXPECT_FALSE(validacoes::LerDecimal(grande.get(), "v"));
    EXPECT_EQ(validacoes::TextoValor(999.99), "999,99");
    // Two foldings are compared with each other, so the test does not depend on whether upper or
    // lower case is the folded form.
    EXPECT_EQ(validacoes::DobrarCaixa("NÉ-1A"), validacoes::DobrarCaixa("né-1a"));
}

// Judges one document with many faults and compares the complete result with a stored text. The
// tables look at one section and one change at a time; this also fixes the order of the findings
// across sections and how the rules behave side by side.
TEST(Fase5Dinheiro, ArquivoDeAchados) {
    const auto doc = json::Parse(LerFixture("dinheiro_falhas.json"));
    ASSERT_TRUE(doc);
    static const json::JsonPtr esquema = json::Parse(LerFixture("esquema_dinheiro.json"));
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*esquema, *doc, 2, r);
    // The document has to conform to the schema, so that the stored findings come from the rules
    // on content and not from a broken shape.
    EXPECT_TRUE(r->Errors().empty());
    std::string texto;
    // Each finding is written as message, path and hint, a line for each, followed by a blank
    // line. No section is filtered out, and an empty hint leaves an empty line in its place.
    for (const auto& e : Julgar(*doc, T::dtConvenio, Dia(2025, 12, 15)))
        texto += e.ErrorMessage() + "\n" + e.InstancePath() + "\n" + e.CustomHint() + "\n\n";
    const std::string esperado = LerFixture("achados_dinheiro_falhas.txt");
    // Compared by hand and not with EXPECT_EQ, so that a difference leads to a file that can be
    // laid beside the stored one. When the change of the rules is intended, that file holds the
    // text the fixture has to take over.
    if (texto != esperado) {
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before the failure is reported. Binary mode matters because the internal hint
        // contains a carriage return and LerFixture also reads in binary; a conversion of line
        // ends would make equal texts differ.
        std::ofstream(std::string(::testing::TempDir()) + "achados_dinheiro_falhas.txt", std::ios::binary) << texto;
        ADD_FAILURE() << "difere de achados_dinheiro_falhas.txt; obtido gravado em " << ::testing::TempDir();
    }
}

}  // namespace
}  // namespace qvor::murave::fase5::teste
