// The descriptor, staff, seconded servants and goods sections: each rule tripped by the smallest change
// of the conforming document, as tables of (change, findings of the section).
#include "ApoioFase5.h"

namespace qvor::murave::fase5::teste {
namespace {

using T = TFase5DocumentoTipo;

// The hint is part of each expected Achado, so a reworded or re-accented hint fails the cases that
// use it. Both the staff and the seconded servants tables expect this one, for invalid CPFs and,
// in the staff table, also for a repeated CPF and admission pair.
const char* const kDicaCPF =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CPF.";
// Expected for admission and dismissal dates that parse but break a limit, and for the cession
// dates of seconded servants. A date that cannot be parsed carries kInterno instead.
const char* const kDicaPeriodo =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo "
    "Período de Contrato.";
const char* const kDicaCBO =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CBO.";
// A doctor without a CNS draws two findings, one for the missing number and one for the invalid
// value "", and both carry this hint.
const char* const kDicaCNS =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CNS.";
// Shared by RN007 of the staff and RN005 of the seconded servants: in both, a paid month falls
// outside the person's own dates.
const char* const kDicaPagamento =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Pagamentos -> "
    "(Selecione o Pagamento) -> Alterar -> Corrigir o campo Data.";
// For a repeated servant, where either the CPF or the start date may be the wrong one. The finding
// points at the whole element, not at a field; a repeated employee gets kDicaCPF and the path of
// the cpf field instead.
const char* const kDicaCPFPeriodo =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir os dados "
    "(CPF e/ou Período de Contrato).";
// Also expected for RN002 on the cession date, not just for RN001 on the acquisition date.
const char* const kDicaAquisicao =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Aquisição.";
// Expected when a movable good given in cession has no valor_cessao, and when the value is there
// but is text instead of a number.
const char* const kDicaValorCessao =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Valor da Cessão.";
const char* const kDicaBaixa =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Baixa/Devolução.";

// One row of a table. It is filled by position, so a row that needs a later member must spell out
// the ones before it: the cases that end in false repeat T::dtConvenio and Dia(2025, 12, 15) just
// to reach conferirEsquema.
struct Caso {
    const char* nome;
    // Pairs of (text to find, text to put in its place) in the JSON source. The searched text has
    // to be specific enough: "mes": 12}, with its closing comma picks the descriptor's month,
    // while the last paid month of the first employee reads {"mes": 12}] and is left alone.
    Trocas trocas;
    // Compared as a vector, so the number of findings and their order count as well as their
    // content. An empty list states that the section stays silent.
    std::vector<Achado> esperado;
    T tipo = T::dtConvenio;
    // The default day lies before the end of the period, 31/12/2025. A date of 2026-01-01
    // therefore breaks both the "before today" and the "within the period" rules; cases that want
    // just the second, or a date between the two, move today to 2026-02-01.
    os::RelogioFixo hoje = Dia(2025, 12, 15);
    bool conferirEsquema = true;  // false for the cases about shapes the schema refuses
};

// Runs each row against its own freshly built document, so changes never add up from one row to
// the next. Findings are narrowed to secao because one change can disturb several sections: a
// descriptor without its year is reported by the staff, the servants and the goods alike, each in
// its own words.
void Rodar(const std::string& secao, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        // Puts the row's name in the failure message; without it, a mismatch inside this shared
        // loop would not tell which row caused it.
        SCOPED_TRACE(c.nome);
        Documento d(c.trocas, c.conferirEsquema);
        // EXPECT rather than ASSERT, so a row that fails does not keep the later ones from
        // running.
        EXPECT_EQ(Achados(Julgar(*d.doc, c.tipo, c.hoje), secao), c.esperado);
    }
}

// Ground for the tables below: they mean something only if the schema can refuse a bad document
// and the unchanged document yields no finding at all.
TEST(Fase5Secoes, EsquemaDeTesteEDocumentoConforme) {
    // The test schema is a draft-07 schema and refuses a mistyped member.
    const auto esquema = json::Parse(LerFixture("esquema_teste.json"));
    // Asserted because the pointer is dereferenced by the validation that follows; a null here has
    // to end the test.
    const JsonValue* meta = jsonschema::FindEmbeddedMetaSchema("http://json-schema.org/draft-07/schema#");
    ASSERT_NE(meta, nullptr);
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*meta, *esquema, 2, r);
    EXPECT_TRUE(r->Errors().empty());
    // Built with the schema check off, since the schema is expected to refuse it; the refusal is
    // then tested directly through FalhasDoEsquema, whose empty text means "accepted".
    Documento mistyped({{"\"mes\": 12},", "\"mes\": \"12\"},"}}, false);
    EXPECT_NE(FalhasDoEsquema(*mistyped.doc), "");
    // Puts a bare number ahead of the first servant, so the array holds an element that is not an
    // object. The tables use the same trick to see how the rules treat such elements.
    Documento semObjeto({{"\"servidores_cedidos\": [", "\"servidores_cedidos\": [1, "}}, false);
    EXPECT_NE(FalhasDoEsquema(*semObjeto.doc), "");

    Documento d({});
    // Termo de Fomento and Termo de Colaboração are left out because even the unchanged document
    // draws a finding there: the list of seconded servants does not apply to them. No section is
    // given to Achados here, so every finding counts.
    for (T tipo : {T::dtContratoGestao, T::dtConvenio, T::dtTermoParceria})
        EXPECT_EQ(Achados(Julgar(*d.doc, tipo, Dia(2025, 12, 15))), std::vector<Achado>{});
}

// Completeness and month are judged separately: without entidade and with month 11, the incomplete
// finding comes first and both month findings still follow. A missing month, or one written as
// text, yields the incomplete finding alone.
TEST(Fase5Secoes, Descritor) {
    // Expected for month 11 whether the document is annual or MENSAL, so in the annual cases it
    // comes together with anual11 and ahead of it.
    const std::string mes11 = "RNXXX-DESCRITOR: O campo \"mes\" (11) é inválido. Deve ser igual à 12.";
    // Added to mes11 for an annual document. The cases reach it with both "ANUAL" and
    // "PRESTACAO_CONTAS_ANUAL" as tipo_documento; "MENSAL" does not trigger it.
    const std::string anual11 = "RNXXX-DESCRITOR: Para uma prestação de contas anual, o campo \"mes\" deve ser "
                                "obrigatoriamente 12, mas foi informado 11.";
    // The same text whichever of the five fields is absent, and placed on the descriptor itself,
    // not on the absent field. It is reported once.
    const std::string incompleta = "RNXXX-DESCRITOR: A estrutura do \"descritor\" está incompleta. Verifique se os "
                                   "campos tipo_documento, municipio, entidade, ano ou mes foram informados.";
    // The 2026 in the text is the year of hoje below, so the two must change together. The
    // accepted range is then 2025 to 2026 inclusive: 2026 passes, while 2024 and 2027 each fail by
    // one year.
    auto ano = [](int a) {
        return "RN002-DESCRITOR: O campo \"ano\" (" + std::to_string(a) +
               ") deve ser igual ou maior que 2025 e menor ou igual ao ano corrente (2026).";
    };
    // A day in 2026 sets the current year apart from the lower limit 2025. With the default day of
    // Caso both limits would be 2025 and the row "ano corrente" could not show that the upper one
    // follows the clock.
    const auto hoje = Dia(2026, 3, 10);
    // The section name is the part that follows the rule number and the hyphen in the messages, as
    // in RN002-DESCRITOR.
    Rodar("DESCRITOR",
          {
              {"anual com mês 11, e o ano não é julgado",
               {{"\"PRESTACAO_CONTAS_ANUAL\"", "\"ANUAL\""}, {"\"mes\": 12},", "\"mes\": 11},"}, {"\"ano\": 2025", "\"ano\": 2024"}},
               {{mes11, "#.descritor.mes", kInterno}, {anual11, "#.descritor.mes", kInterno}}, T::dtConvenio, hoje},
              {"mensal com mês 11",
               {{"\"PRESTACAO_CONTAS_ANUAL\"", "\"MENSAL\""}, {"\"mes\": 12},", "\"mes\": 11},"}},
               {{mes11, "#.descritor.mes", kInterno}}, T::dtConvenio, hoje},
              {"ano 2024", {{"\"ano\": 2025", "\"ano\": 2024"}}, {{ano(2024), "#.descritor.ano", kInterno}},
               T::dtConvenio, hoje},
              {"ano corrente", {{"\"ano\": 2025", "\"ano\": 2026"}}, {}, T::dtConvenio, hoje},
              {"ano seguinte", {{"\"ano\": 2025", "\"ano\": 2027"}}, {{ano(2027), "#.descritor.ano", kInterno}},
               T::dtConvenio, hoje},
              {"sem entidade", {{"\"entidade\": 12, ", ""}}, {{incompleta, "#.descritor", kInterno}}, T::dtConvenio,
               hoje},
              {"sem tipo_documento", {{"\"tipo_documento\": \"PRESTACAO_CONTAS_ANUAL\", ", ""}},
               {{incompleta, "#.descritor", kInterno}}, T::dtConvenio, hoje},
              {"sem municipio", {{"\"municipio\": 3550308, ", ""}}, {{incompleta, "#.descritor", kInterno}},
               T::dtConvenio, hoje},
              {"sem ano, e o ano não é lido", {{"\"ano\": 2025, ", ""}}, {{incompleta, "#.descritor", kInterno}},
               T::dtConvenio, hoje},
              {"sem mês", {{", \"mes\": 12", ""}}, {{incompleta, "#.descritor", kInterno}}, T::dtConvenio, hoje},
              {"sem entidade e com mês 11",
               {{"\"entidade\": 12, ", ""}, {"\"mes\": 12},", "\"mes\": 11},"}},
               {{incompleta, "#.descritor", kInterno}, {mes11, "#.descritor.mes", kInterno},
                {anual11, "#.descritor.mes", kInterno}},
               T::dtConvenio, hoje},
              {"mês como texto conta como ausente", {{"\"mes\": 12},", "\"mes\": \"12\"},"}},
               {{incompleta, "#.descritor", kInterno}}, T::dtConvenio, hoje, false},
          });
}

// The rows rely on two employees. The first was admitted 2024-03-01, has no dismissal date in
// play, is a doctor by CBO 225125 and is paid in months 1 and 12. The second was admitted
// 2025-02-10, dismissed 2025-11-30, has CBO 322205 and is paid in months 2 and 11. Changing one of
// these values in the fixture shifts the findings of many rows.
TEST(Fase5Secoes, Empregados) {
    // The same sentence appears under two codes: RNXXX when the first record lacks its CPF or is
    // not an object, RN009 when the second lacks its admission date. Path and hint are empty in
    // both.
    const std::string semChave =
        "Não foi possível encontrar o CPF ou a Data de Admissão para um dos registros de empregado.";
    const char* p0 = "#.relacao_empregados[0].";
    // Besides the second employee, this is the path of the first one in the row that inserts a 7
    // at the head of the list: the stray element takes index 0 and the real record moves to 1.
    const char* p1 = "#.relacao_empregados[1].";
    // Two const char* cannot be joined with +, so the base is turned into a std::string first. The
    // bases here already end in a dot.
    auto c = [](const char* base, const char* campo) { return std::string(base) + campo; };
    // Empties the first employee's paid months. Rows that move the admission to 2025-12-15 or
    // later need it: month 1 would then precede the admission and add an RN007 finding to the one
    // under test.
    const Trocas semMeses0{{"[{\"mes\": 1}, {\"mes\": 12}]", "[]"}};
    // Takes the first list by value, so semMeses0 stays intact for the other rows, and appends the
    // second, which keeps the shared change ahead of the row's own.
    auto mais = [](Trocas a, const Trocas& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Paid months are compared with dates by month, not by day: month 2 is accepted for an
    // admission on 2025-02-10, and still for a dismissal on 2025-02-01, where month 11 alone is
    // reported. Month 13 draws no finding. Today is a strict limit, so an admission or dismissal
    // dated today fails, while the last day of the period and a dismissal on the admission day
    // pass. Duplicates need both CPF and admission to match. A blank dismissal counts as none.
    // Without a usable year and month in the descriptor, a single finding replaces the whole
    // section.
    Rodar("RELEMPREGADOS",
          {
              {"CPF e admissão repetidos",
               {{"\"cpf\": \"123.456.789-09\", \"data_admissao\": \"2025-02-10\"",
                 "\"cpf\": \"52998224725\", \"data_admissao\": \"2024-03-01\""}},
               {{"RN001-RELEMPREGADOS: O empregado com CPF \"52998224725\" e data de admissão \"2024-03-01\" está "
                 "duplicado no arquivo.",
                 c(p1, "cpf"), kDicaCPF}}},
              {"o mesmo CPF com outra admissão",
               {{"\"cpf\": \"123.456.789-09\"", "\"cpf\": \"52998224725\""}}, {}},
              {"CPF inválido", {{"\"52998224725\"", "\"52998224724\""}},
               {{"RN002-RELEMPREGADOS: O CPF \"52998224724\" informado para o empregado é inválido.", c(p0, "cpf"),
                 kDicaCPF}}},
              {"admitido hoje", mais(semMeses0, {{"\"2024-03-01\"", "\"2025-12-15\""}}),
               {{"RN003-RELEMPREGADOS: A data de admissão \"2025-12-15\" do empregado com CPF \"52998224725\" deve "
                 "ser menor que a data corrente.",
                 c(p0, "data_admissao"), kDicaPeriodo}}},
              {"admitido depois do período", mais(semMeses0, {{"\"2024-03-01\"", "\"2026-01-01\""}}),
               {{"RN003-RELEMPREGADOS: A data de admissão \"2026-01-01\" do empregado com CPF \"52998224725\" deve "
                 "ser menor que a data corrente.",
                 c(p0, "data_admissao"), kDicaPeriodo},
                {"RN003-RELEMPREGADOS: A data de admissão \"2026-01-01\" do empregado com CPF \"52998224725\" deve "
                 "ser menor ou igual à data final do período da prestação (31/12/2025).",
                 c(p0, "data_admissao"), kDicaPeriodo}}},
              {"admitido depois do período, hoje mais tarde",
               mais(semMeses0, {{"\"2024-03-01\"", "\"2026-01-01\""}}),
               {{"RN003-RELEMPREGADOS: A data de admissão \"2026-01-01\" do empregado com CPF \"52998224725\" deve "
                 "ser menor ou igual à data final do período da prestação (31/12/2025).",
                 c(p0, "data_admissao"), kDicaPeriodo}},
               T::dtConvenio, Dia(2026, 2, 1)},
              {"admitido no último dia do período", mais(semMeses0, {{"\"2024-03-01\"", "\"2025-12-31\""}}), {},
               T::dtConvenio, Dia(2026, 2, 1)},
              {"admissão que não é data", {{"\"2024-03-01\"", "\"2024-13-01\""}},
               {{"RN003-RELEMPREGADOS: A data de admissão \"2024-13-01\" do empregado com CPF \"52998224725\" está "
                 "em um formato inválido (esperado: AAAA-MM-DD).",
                 c(p0, "data_admissao"), kInterno}}},
              {"demissão em branco", {{"\"2025-11-30\"", "\"  \""}}, {}},
              {"demissão que não é data", {{"\"2025-11-30\"", "\"30/11/2025\""}},
               {{"RN004-RELEMPREGADOS: A data de demissão \"30/11/2025\" do empregado com CPF \"123.456.789-09\" está "
                 "em um formato inválido (esperado: AAAA-MM-DD).",
                 c(p1, "data_demissao"), kInterno}}},
              {"demitido hoje", {{"\"2025-11-30\"", "\"2025-12-15\""}},
               {{"RN004-RELEMPREGADOS: A data de demissão \"2025-12-15\" do empregado com CPF \"123.456.789-09\" deve "
                 "ser menor que a data corrente.",
                 c(p1, "data_demissao"), kDicaPeriodo}}},
              {"demitido antes da admissão", {{"\"2025-11-30\"", "\"2025-02-01\""}},
               {{"RN004-RELEMPREGADOS: A data de demissão \"2025-02-01\" do empregado com CPF \"123.456.789-09\" deve "
                 "ser maior ou igual à data de admissão.",
                 c(p1, "data_demissao"), kDicaPeriodo},
                {"RN007-RELEMPREGADOS: O mês de remuneração \"11\" do empregado com CPF \"123.456.789-09\" é "
                 "posterior à sua data de demissão.",
                 c(p1, "periodos_remuneracao[1].mes"), kDicaPagamento}}},
              {"demitido no dia da admissão", {{"\"2025-11-30\"", "\"2025-02-10\""}},
               {{"RN007-RELEMPREGADOS: O mês de remuneração \"11\" do empregado com CPF \"123.456.789-09\" é "
                 "posterior à sua data de demissão.",
                 c(p1, "periodos_remuneracao[1].mes"), kDicaPagamento}}},
              {"demitido depois do período", {{"\"2025-11-30\"", "\"2026-01-10\""}},
               {{"RN004-RELEMPREGADOS: A data de demissão \"2026-01-10\" do empregado com CPF \"123.456.789-09\" deve "
                 "estar dentro do período da prestação (até 31/12/2025).",
                 c(p1, "data_demissao"), kDicaPeriodo}},
               T::dtConvenio, Dia(2026, 2, 1)},
              {"sem CBO", {{", \"cbo\": \"322205\"", ""}},
               {{"RN005-RELEMPREGADOS: O CBO é obrigatório. Para estagiários, utilize o código equivalente à função "
                 "exercida.",
                 c(p1, "cbo"), kDicaCBO}}},
              {"médico sem CNS", {{", \"cns\": \"700000000000005\"", ""}},
               {{"RN006-RELEMPREGADOS: O CNS é obrigatório para o empregado com CPF \"52998224725\" pois o CBO "
                 "corresponde a uma ocupação de médico (subgrupo 225).",
                 c(p0, "cns"), kDicaCNS},
                {"RN006-RELEMPREGADOS: O CNS \"\" do empregado com CPF \"52998224725\" (CBO de médico) é inválido.",
                 c(p0, "cns"), kDicaCNS}}},
              {"médico com CNS inválido", {{"\"700000000000005\"", "\"700000000000006\""}},
               {{"RN006-RELEMPREGADOS: O CNS \"700000000000006\" do empregado com CPF \"52998224725\" (CBO de médico) "
                 "é inválido.",
                 c(p0, "cns"), kDicaCNS}}},
              {"CBO 223 sem CNS", {{"\"225125\"", "\"223505\""}, {", \"cns\": \"700000000000005\"", ""}}, {}},
              {"CBO 322 sem CNS, CBO 225 com brancos", {{"\"225125\"", "\" 2251\""}}, {}},
              {"mês de pagamento antes da admissão e mês fora do ano",
               {{"[{\"mes\": 2}, {\"mes\": 11}]", "[{\"mes\": 1}, {\"mes\": 13}, {\"mes\": 11}]"}},
               {{"RN007-RELEMPREGADOS: O mês de remuneração \"1\" do empregado com CPF \"123.456.789-09\" é anterior "
                 "à sua data de admissão.",
                 c(p1, "periodos_remuneracao[0].mes"), kDicaPagamento}}},
              {"mês de pagamento depois da demissão", {{"[{\"mes\": 2}, {\"mes\": 11}]", "[{\"mes\": 12}]"}},
               {{"RN007-RELEMPREGADOS: O mês de remuneração \"12\" do empregado com CPF \"123.456.789-09\" é "
                 "posterior à sua data de demissão.",
                 c(p1, "periodos_remuneracao[0].mes"), kDicaPagamento}}},
              {"primeiro sem CPF", {{"\"cpf\": \"52998224725\", ", ""}}, {{"RNXXX-RELEMPREGADOS: " + semChave, "", ""}}},
              {"segundo sem admissão", {{"\"data_admissao\": \"2025-02-10\", ", ""}},
               {{"RN009-RELEMPREGADOS: " + semChave, "", ""}}},
              {"elemento que não é objeto",
               {{"\"relacao_empregados\": [", "\"relacao_empregados\": [7, "}, {"\"52998224725\"", "\"5299822472\""}},
               {{"RNXXX-RELEMPREGADOS: " + semChave, "", ""},
                {"RN002-RELEMPREGADOS: O CPF \"5299822472\" informado para o empregado é inválido.", c(p1, "cpf"),
                 kDicaCPF}},
               T::dtConvenio, Dia(2025, 12, 15), false},
              {"descritor sem mês", {{", \"mes\": 12", ""}},
               {{"RNXXX-RELEMPREGADOS: Não foi possível obter o ano/mês do descritor para validar as datas dos "
                 "empregados.",
                 "#.descritor", kInterno}}},
              {"descritor com mês 13", {{"\"mes\": 12},", "\"mes\": 13},"}},
               {{"RNXXX-RELEMPREGADOS: Não foi possível obter o ano/mês do descritor para validar as datas dos "
                 "empregados.",
                 "#.descritor", kInterno}}},
          });
}

// The rows rely on one servant, seconded from 2025-01-02 to 2025-12-31 and paid in months 3 and
// 12. Paid months are held against the cession, not against the period: with descriptor month 8
// and an end on 2025-08-31, month 12 is reported as outside the cession.
TEST(Fase5Secoes, ServidoresCedidos) {
    // No trailing dot here, unlike the staff bases; the lambda below adds it.
    const char* p0 = "#.servidores_cedidos[0]";
    auto c = [](const char* base, const char* campo) { return std::string(base) + "." + campo; };
    // This finding stands alone and comes before the descriptor is needed: the Termo de
    // Colaboração row also removes the month, yet no complaint about the descriptor's year and
    // month appears.
    const std::string naoSeAplica = "RNXXX-RELSERVIDORES: A Relação de Servidores Cedidos não se aplica a prestações "
                                    "de contas do tipo \"Termo de Colaboração\" e \"Termo de Fomento\".";
    // The period depends on the descriptor's month: 12 gives 01/01 to 31/12, 8 gives 01/05 to
    // 31/08. The end of the cession must lie inside it, so 2025-04-30 fails for month 8, while the
    // start has only the upper limit. One change can cascade: a start on 2026-01-05 breaks its own
    // limit, makes the end precede it and leaves months 3 and 12 outside. Without an end date,
    // every month from the start's month on is accepted, and the message leaves the end blank. A
    // date that cannot be parsed yields its format finding alone. An element that is not an object
    // is skipped silently but keeps its index.
    Rodar("RELSERVIDORES",
          {
              {"termo de fomento", {}, {{naoSeAplica, "#.servidores_cedidos", kInterno}}, T::dtTermoFomento},
              {"termo de colaboração, mesmo sem descritor", {{"\"ano\": 2025, \"mes\": 12", "\"ano\": 2025"}},
               {{naoSeAplica, "#.servidores_cedidos", kInterno}}, T::dtTermoColaboracao},
              {"servidor repetido",
               {{"\"servidores_cedidos\": [",
                 "\"servidores_cedidos\": [{\"cpf\": \"11144477735\", \"data_inicial_cessao\": \"2025-01-02\"}, "}},
               {{"RN001-RELSERVIDORES: O servidor com CPF \"11144477735\" e data inicial de cessão \"2025-01-02\" "
                 "está duplicado.",
                 "#.servidores_cedidos[1]", kDicaCPFPeriodo}}},
              {"CPF inválido", {{"\"11144477735\"", "\"11144477736\""}},
               {{"RN002-RELSERVIDORES: O CPF \"11144477736\" informado para o servidor cedido é inválido.",
                 c(p0, "cpf"), kDicaCPF}}},
              {"início que não é data", {{"\"2025-01-02\"", "\"2025/01/02\""}},
               {{"RN003-RELSERVIDORES: A data inicial de cessão \"2025/01/02\" do servidor com CPF \"11144477735\" "
                 "está em formato inválido (esperado: AAAA-MM-DD).",
                 c(p0, "data_inicial_cessao"), kInterno}}},
              {"início depois do período", {{"\"2025-01-02\"", "\"2026-01-05\""}},
               {{"RN003-RELSERVIDORES: A data inicial de cessão \"2026-01-05\" (CPF 11144477735) deve ser menor or "
                 "igual à data final do período da prestação (31/12/2025).",
                 c(p0, "data_inicial_cessao"), kDicaPeriodo},
                {"RN004-RELSERVIDORES: A data final de cessão \"2025-12-31\" (CPF 11144477735) não pode ser anterior à "
                 "data inicial \"2026-01-05\".",
                 c(p0, "data_final_cessao"), kDicaPeriodo},
                {"RN005-RELSERVIDORES: O mês de remuneração 3/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2026-01-05 a 2025-12-31).",
                 c(p0, "periodos_cessao[0].mes"), kDicaPagamento},
                {"RN005-RELSERVIDORES: O mês de remuneração 12/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2026-01-05 a 2025-12-31).",
                 c(p0, "periodos_cessao[1].mes"), kDicaPagamento}}},
              {"fim que não é data", {{"\"2025-12-31\"", "\"31-12-2025\""}},
               {{"RN004-RELSERVIDORES: A data final de cessão \"31-12-2025\" (CPF 11144477735) está em formato "
                 "inválido (esperado: AAAA-MM-DD).",
                 c(p0, "data_final_cessao"), kInterno}}},
              {"fim depois do período", {{"\"2025-12-31\"", "\"2026-01-31\""}},
               {{"RN004-RELSERVIDORES: A data final de cessão \"2026-01-31\" (CPF 11144477735) deve estar dentro do "
                 "período da prestação (de 01/01/2025 a 31/12/2025).",
                 c(p0, "data_final_cessao"), kDicaPeriodo}}},
              {"cessão aberta aceita todo mês desde o início",
               {{", \"data_final_cessao\": \"2025-12-31\"", ""}, {"\"2025-01-02\"", "\"2025-03-15\""}}, {}},
              {"cessão aberta e mês antes do início",
               {{", \"data_final_cessao\": \"2025-12-31\"", ""}, {"\"2025-01-02\"", "\"2025-04-15\""}},
               {{"RN005-RELSERVIDORES: O mês de remuneração 3/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-04-15 a ).",
                 c(p0, "periodos_cessao[0].mes"), kDicaPagamento}}},
              {"mês depois do fim", {{"\"2025-12-31\"", "\"2025-11-30\""}},
               {{"RN005-RELSERVIDORES: O mês de remuneração 12/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-01-02 a 2025-11-30).",
                 c(p0, "periodos_cessao[1].mes"), kDicaPagamento}}},
              {"elemento que não é objeto",
               {{"\"servidores_cedidos\": [", "\"servidores_cedidos\": [\"x\", "}, {"\"11144477735\"", "\"111\""}},
               {{"RN002-RELSERVIDORES: O CPF \"111\" informado para o servidor cedido é inválido.",
                 "#.servidores_cedidos[1].cpf", kDicaCPF}},
               T::dtConvenio, Dia(2025, 12, 15), false},
              {"descritor sem ano", {{"\"ano\": 2025, ", ""}},
               {{"RNXXX-RELSERVIDORES: Não foi possível obter o ano/mês do descritor para validar a relação de "
                 "servidores.",
                 "#.descritor", kInterno}}},
              {"início no último dia do período", {{"\"2025-01-02\"", "\"2025-12-31\""}},
               {{"RN005-RELSERVIDORES: O mês de remuneração 3/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-12-31 a 2025-12-31).",
                 c(p0, "periodos_cessao[0].mes"), kDicaPagamento}}},
              {"fim no dia do início", {{"\"2025-12-31\"", "\"2025-01-02\""}},
               {{"RN005-RELSERVIDORES: O mês de remuneração 3/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-01-02 a 2025-01-02).",
                 c(p0, "periodos_cessao[0].mes"), kDicaPagamento},
                {"RN005-RELSERVIDORES: O mês de remuneração 12/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-01-02 a 2025-01-02).",
                 c(p0, "periodos_cessao[1].mes"), kDicaPagamento}}},
              {"fim antes do início do período", {{"\"mes\": 12},", "\"mes\": 8},"}, {"\"2025-12-31\"", "\"2025-04-30\""}},
               {{"RN004-RELSERVIDORES: A data final de cessão \"2025-04-30\" (CPF 11144477735) deve estar dentro do "
                 "período da prestação (de 01/05/2025 a 31/08/2025).",
                 c(p0, "data_final_cessao"), kDicaPeriodo},
                {"RN005-RELSERVIDORES: O mês de remuneração 12/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-01-02 a 2025-04-30).",
                 c(p0, "periodos_cessao[1].mes"), kDicaPagamento}}},
              {"mês 8: o período vai de maio a agosto", {{"\"mes\": 12},", "\"mes\": 8},"}, {"\"2025-12-31\"", "\"2025-08-31\""}},
               {{"RN005-RELSERVIDORES: O mês de remuneração 12/2025 (CPF 11144477735) está fora do período de cessão "
                 "do servidor (de 2025-01-02 a 2025-08-31).",
                 c(p0, "periodos_cessao[1].mes"), kDicaPagamento}}},
          });
}

// Three rules, each covering movable and immovable goods: RN001 for acquisition, RN002 for
// cession, RN003 for write-off or return. In the fixture the goods are M-001 to M-003 and I-001 to
// I-003, the number matching the rule that reads them.
TEST(Fase5Secoes, Bens) {
    // A prefix that is completed with adquiridos, cedidos or baixados_devolvidos plus index and
    // field. Being a std::string, it can be joined to those literals with +.
    const std::string mov = "#.relacao_bens.relacao_bens_moveis_";
    const std::string imo = "#.relacao_bens.relacao_bens_imoveis_";
    // A malformed date ends its own rule but not the others: with M-001 acquired on "2025-3-10",
    // the late 2026-02-01 of I-001 goes unreported, yet RN002 and RN003 still speak. Likewise a
    // malformed cession date means the missing value is not asked for; with a readable date, the
    // value finding comes before the date finding. The value is required for movable goods alone.
    // A write-off on 2025-01-15 passes for month 12 and fails for month 8, whose period starts on
    // 01/05. Blank dates and a list that is not an array are passed over, and a missing asset
    // number shows as empty.
    Rodar("RELBENS",
          {
              {"adquirido no último dia", {{"\"2025-03-10\"", "\"2025-12-31\""}}, {}},
              {"adquirido depois do período", {{"\"2025-03-10\"", "\"2026-01-01\""}},
               {{"RN001-RELBENS: A data de aquisição \"2026-01-01\" do bem (patrimônio: M-001) deve ser menor ou igual "
                 "à data final do período da prestação (31/12/2025).",
                 mov + "adquiridos[0].data_aquisicao", kDicaAquisicao}}},
              {"aquisição que não é data esconde as demais, e as outras regras seguem",
               {{"\"2025-03-10\"", "\"2025-3-10\""},
                {"\"2025-01-15\"", "\"2026-02-01\""},
                {"\"2025-04-01\"", "\"2026-01-01\""},
                {"\"2025-12-20\"", "\"2024-12-31\""}},
               {{"RN001-RELBENS: A data de aquisição \"2025-3-10\" do bem (patrimônio: M-001) está em um formato "
                 "inválido (esperado: AAAA-MM-DD).",
                 mov + "adquiridos[0].data_aquisicao", kInterno},
                {"RN002-RELBENS: A data de cessão \"2026-01-01\" do bem (patrimônio: M-002) deve ser menor ou igual à "
                 "data final do período da prestação (31/12/2025).",
                 mov + "cedidos[0].data_cessao", kDicaAquisicao},
                {"RN003-RELBENS: A data de baixa/devolução \"2024-12-31\" do bem (patrimônio: I-003) deve estar dentro "
                 "do período da prestação (de 01/01/2025 a 31/12/2025).",
                 imo + "baixados_devolvidos[0].data_baixa_devolucao", kDicaBaixa}}},
              {"imóvel cedido sem valor", {{", \"valor_cessao\": 98000.00", ""}}, {}},
              {"móvel cedido sem valor e depois do período",
               {{", \"valor_cessao\": 1500.00", ""}, {"\"2025-04-01\"", "\"2026-01-01\""}},
               {{"RN002-RELBENS: O campo \"valor_cessao\" é obrigatório para bens móveis cedidos (patrimônio: M-002).",
                 mov + "cedidos[0].valor_cessao", kDicaValorCessao},
                {"RN002-RELBENS: A data de cessão \"2026-01-01\" do bem (patrimônio: M-002) deve ser menor ou igual à "
                 "data final do período da prestação (31/12/2025).",
                 mov + "cedidos[0].data_cessao", kDicaAquisicao}}},
              {"móvel cedido com valor em texto",
               {{"\"valor_cessao\": 1500.00", "\"valor_cessao\": \"1500.00\""}},
               {{"RN002-RELBENS: O campo \"valor_cessao\" é obrigatório para bens móveis cedidos (patrimônio: M-002).",
                 mov + "cedidos[0].valor_cessao", kDicaValorCessao}},
               T::dtConvenio, Dia(2025, 12, 15), false},
              {"cessão que não é data não pede o valor",
               {{", \"valor_cessao\": 1500.00", ""}, {"\"2025-04-01\"", "\"01/04/2025\""}},
               {{"RN002-RELBENS: A data de cessão \"01/04/2025\" do bem (patrimônio: M-002) está em um formato "
                 "inválido (esperado: AAAA-MM-DD).",
                 mov + "cedidos[0].data_cessao", kInterno}}},
              {"baixa em janeiro no mês 12", {{"\"2025-10-20\"", "\"2025-01-15\""}}, {}},
              {"baixa em janeiro no mês 8, bem sem patrimônio",
               {{"{\"numero_patrimonio\": \"M-003\", \"data_baixa_devolucao\": \"2025-10-20\"}",
                 "{\"data_baixa_devolucao\": \"2025-01-15\"}"},
                {"\"mes\": 12},", "\"mes\": 8},"}},
               {{"RN003-RELBENS: A data de baixa/devolução \"2025-01-15\" do bem (patrimônio: ) deve estar dentro do "
                 "período da prestação (de 01/05/2025 a 31/08/2025).",
                 mov + "baixados_devolvidos[0].data_baixa_devolucao", kDicaBaixa},
                {"RN003-RELBENS: A data de baixa/devolução \"2025-12-20\" do bem (patrimônio: I-003) deve estar dentro "
                 "do período da prestação (de 01/05/2025 a 31/08/2025).",
                 imo + "baixados_devolvidos[0].data_baixa_devolucao", kDicaBaixa}}},
              {"baixa que não é data", {{"\"2025-10-20\"", "\"2025-10-32\""}, {"\"2025-12-20\"", "\"2026-01-01\""}},
               {{"RN003-RELBENS: A data de baixa/devolução \"2025-10-32\" do bem (patrimônio: M-003) está em um "
                 "formato inválido (esperado: AAAA-MM-DD).",
                 mov + "baixados_devolvidos[0].data_baixa_devolucao", kInterno}}},
              {"entrada que não é objeto conta a posição",
               {{"\"relacao_bens_imoveis_adquiridos\": [", "\"relacao_bens_imoveis_adquiridos\": [3, "},
                {"\"2025-01-15\"", "\"2026-03-01\""}},
               {{"RN001-RELBENS: A data de aquisição \"2026-03-01\" do bem (patrimônio: I-001) deve ser menor ou igual "
                 "à data final do período da prestação (31/12/2025).",
                 imo + "adquiridos[1].data_aquisicao", kDicaAquisicao}},
               T::dtConvenio, Dia(2025, 12, 15), false},
              {"data em branco é passada", {{"\"2025-01-15\"", "\" \""}}, {}},
              {"lista que não é lista é passada",
               {{"\"relacao_bens_moveis_adquiridos\": [{\"numero_patrimonio\": \"M-001\", \"data_aquisicao\": "
                 "\"2025-03-10\"}]",
                 "\"relacao_bens_moveis_adquiridos\": {\"data_aquisicao\": \"x\"}"}},
               {}, T::dtConvenio, Dia(2025, 12, 15), false},
              {"descritor sem ano", {{"\"ano\": 2025, ", ""}},
               {{"RNXXX-RELBENS: Não foi possível obter o ano/mês do descritor para validar as datas da relação de "
                 "bens.",
                 "#.descritor", kInterno}}},
          });
}

// A document that trips most rules of these sections: every finding's message, path and hint, in order.
TEST(Fase5Secoes, ArquivoDeReferencia) {
    const auto doc = json::Parse(LerFixture("documento_falhas.json"));
    // The document must satisfy the schema, so that what is compared below comes from the section
    // rules on well-formed data and not from a broken shape.
    EXPECT_EQ(FalhasDoEsquema(*doc), "");
    std::string texto;
    // No section filter here: findings of all sections go into one text in the order Julgar gives
    // them, each as message, path and hint on lines of their own, closed by a blank line. A change
    // of order alone is enough to make the comparison fail.
    for (const auto& e : Julgar(*doc, T::dtConvenio, Dia(2025, 12, 15)))
        texto += e.ErrorMessage() + "\n" + e.InstancePath() + "\n" + e.CustomHint() + "\n\n";
    // The fixture must match byte for byte, line ends and final blank line included, so an
    // intended change to a message or hint has to be carried into it.
    const std::string esperado = LerFixture("achados_falhas.txt");
    if (texto != esperado) {
        // Saves the obtained text so it can be set beside the fixture with a diff tool, which a
        // long string in the test log would make hard. Binary mode keeps "\n" from becoming "\r\n"
        // on Windows, which would show every line as different. The unnamed stream closes at the
        // end of this statement, so the file is complete before the failure is reported.
        std::ofstream(std::string(::testing::TempDir()) + "achados_falhas.txt", std::ios::binary) << texto;
        ADD_FAILURE() << "difere de achados_falhas.txt; obtido gravado em " << ::testing::TempDir();
    }
}

}  // namespace
}  // namespace qvor::murave::fase5::teste
