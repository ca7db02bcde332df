// The narrative sections (activity report, certificates, publications, evaluation reports, conclusive
// opinion, declarations, ceded goods, rendering dates, transparency): each rule tripped by the smallest
// change of the conforming document, as tables of (change, kind, findings of the section).
#include <algorithm>

#include "ApoioFase5.h"

namespace qvor::murave::fase5::teste {
namespace {

using T = TFase5DocumentoTipo;

// The base document with the narrative sections added after its last member.
std::string DocumentoNarrativo() {
    // The fixture is a complete JSON object, so its outer braces have to go before its members can
    // be spliced into another object. Cutting after the first opening brace and before the last
    // closing one keeps the nested braces, and any text outside the outer pair goes too.
    std::string secoes = LerFixture("narrativas.json");
    secoes = secoes.substr(secoes.find('{') + 1);
    secoes = secoes.substr(0, secoes.rfind('}'));
    // The anchor member is written back with a comma and the sections follow it. The fixture text
    // must therefore neither start nor end with a comma of its own. That added comma is also what
    // lets later cases remove the member by searching for it with its comma.
    return Trocar(LerFixture("documento.json"),
                  {{"\"termo_cessao_permissao_bens\": true", "\"termo_cessao_permissao_bens\": true," + secoes}});
}

// Owns the parsed tree of one changed document. Nodes reached through Find and Item belong to that
// tree, so a Doc has to stay alive while findings or node pointers taken from it are compared.
struct Doc {
    json::JsonPtr doc;
    // Changes are made on the merged text before parsing, not on the tree. The search strings in
    // the tables must thus match the fixtures character by character, line breaks and indentation
    // included, and each replacement must leave valid JSON behind. Reformatting a fixture means
    // revisiting the strings that span lines.
    Doc(const Trocas& trocas, bool conferirEsquema) : doc(json::Parse(Trocar(DocumentoNarrativo(), trocas))) {
        // The schema check shows that a finding comes from a narrative rule and not from a
        // malformed document. It is an EXPECT, so a failure is recorded and the section is still
        // judged. Cases that put a wrong type or a non-object element on purpose switch it off.
        if (conferirEsquema) {
            EXPECT_EQ(FalhasDoEsquema(*doc), "") << "a fixture não segue o esquema de teste";
        }
    }
};

// One row of a table. The rows are aggregate initializers filled by position, so reordering or
// inserting members silently changes or breaks them. A row that turns the schema check off must
// also spell out the date that precedes it, which is why some rows end with the default date and
// false.
struct Caso {
    const char* nome;
    Trocas trocas;
    T tipo;
    // The complete list of findings of the section, in order. An empty list states that the change
    // must trip nothing in that section.
    std::vector<Achado> esperado;
    // The date the rules take as the current one. It lies after the 2026-01-20 on which the
    // fixture's accounts are rendered, so the conforming document is not in the future. The rows
    // for rendering today (2026-03-10) and tomorrow (2026-03-11) depend on this exact day.
    os::RelogioFixo hoje = Dia(2026, 3, 10);
    bool conferirEsquema = true;
};

// Each row gets a freshly built document, so changes do not leak from one row to the next. The
// comparison covers just the named section: a change that also disturbs another section does not
// fail the row. Within the section, a missing, extra, reordered or reworded finding does.
void Rodar(const std::string& secao, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Doc d(c.trocas, c.conferirEsquema);
        EXPECT_EQ(Achados(Julgar(*d.doc, c.tipo, c.hoje), secao), c.esperado);
    }
}

// Drives both the loop over kinds and the list of kinds for the sections open to all of them. A
// kind left out here is not exercised by the conformity test.
const T kTodos[] = {T::dtContratoGestao, T::dtConvenio, T::dtTermoFomento, T::dtTermoColaboracao, T::dtTermoParceria};

// Sixteen sections are checked against five kinds, so 80 pairs in all, each with one of two
// outcomes: no finding where the section is admitted, or one refusal where it is not. For a
// management contract, for example, the refusals are PUBEXTRATOEXEC, RELGOVERNAMENTALANALISE and
// RELMONITORAMENTOAVALIACAO.
TEST(Fase5Narrativas, DocumentoConformeNosTiposAdmitidos) {
    // Each narrative section of the fixture conforms for every kind that admits it; the sections of one
    // kind only give their single pre-check finding for the others.
    Doc d({}, true);
    const std::vector<T> todos(std::begin(kTodos), std::end(kTodos));
    // Pairs each section name, as it appears in the rule prefix, with the kinds that admit it. The
    // spelling must match the messages exactly, mixed case included, because it is what selects
    // the findings of the section.
    const std::vector<std::pair<const char*, std::vector<T>>> secoes{
        {"RELATATividades", todos},
        {"DADOSGERAISENTIDADE", todos},
        {"RESPONSAVEISORGAOCONCESSOR", todos},
        {"PUBREGCOMPRAS", {T::dtContratoGestao}},
        {"PUBEXTRATOEXEC", {T::dtTermoParceria}},
        {"DEMONSTRACOESCONTABEIS", todos},
        {"PUBPARECERATA", todos},
        {"PUBRELATORIOATIVIDADES", {T::dtContratoGestao}},
        {"RELCOMISSAOAVALIACAO", {T::dtContratoGestao}},
        {"RELGOVERNAMENTALANALISE", {T::dtConvenio}},
        {"RELMONITORAMENTOAVALIACAO", {T::dtTermoFomento, T::dtTermoColaboracao}},
        {"PARECERCONCLUSIVO", todos},
        {"DECLARACOES", todos},
        {"TERMORELACAOBENSCEDIDOS", todos},
        {"PRESTACAOCONTASENTIDADE", todos},
        {"TRANSPARENCIA", todos},
    };
    for (T tipo : kTodos) {
        SCOPED_TRACE(NomeTipoDocumento(tipo));
        // The document is judged once per kind and the result is filtered for every section
        // afterwards, so all sections are checked against the same run.
        const auto achados = Julgar(*d.doc, tipo, Dia(2026, 3, 10));
        for (const auto& [secao, tipos] : secoes) {
            SCOPED_TRACE(secao);
            const bool admitido = std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
            const auto daSecao = Achados(achados, secao);
            if (admitido) {
                EXPECT_EQ(daSecao, std::vector<Achado>{});
            } else {
                // This has to be an ASSERT because the next statement indexes the first element,
                // which would be undefined on an empty vector. When it fails, the whole test ends
                // and the remaining sections and kinds are not checked.
                ASSERT_EQ(daSecao.size(), 1u);
                // Six characters cover the prefix up to and including the hyphen. The wording
                // after it differs by section; the tables further down compare some of these
                // refusals in full.
                EXPECT_EQ(daSecao[0].mensagem.substr(0, 6), "RNXXX-");
            }
        }
    }
}

// Program names are compared without regard to case, accented letters included: \"Saúde\" renamed
// to \"EDUCAÇÃO\" collides with \"Educação\". The finding falls on the later occurrence, index 1,
// and that program's goals are then skipped, so its two M1 goals add nothing. Goal codes are
// compared the same way but within one program, so M1 may occur in both.
TEST(Fase5Narrativas, RelatorioAtividades) {
    // Hint for a repeated program name, which the user can correct. A repeated goal code carries
    // kInterno instead.
    const char* kPlano =
        "(OSC) Acesse QEL -> Cadastros -> Plano de Trabalho -> (Selecione o Plano de Trabalho) -> Alterar -> Corrigir "
        "o campo Projeto.";
    // Hint for a goal that was not met and has no justification, used alike for a blank and for an
    // absent member.
    const char* kExecucao =
        "(OSC) Acesse QEL -> Lançamentos -> Execução do Plano de Trabalho -> (Selecione a Execução do Plano de "
        "Trabalho) -> Alterar -> (Selecione a Meta) -> Alterar -> Corrigir o campo Justificativa.";
    // The message quotes the code as written in the repeated goal, not in the first one. With M2
    // changed to M1 it says M1, while the row that changes it to m1 expects the lower-case form.
    const std::string dupM1 = "RN002-RELATATividades: A meta com o código \"M1\" está duplicada dentro do mesmo programa.";
    // The justification is demanded when meta_atendida is the boolean false. The text \"false\"
    // counts as absent, so even an empty justification passes. Spaces and tabs alone count as
    // blank. Earlier failures cut later checks short: a program without a name has no goals
    // judged, and a repeated goal gets its duplicate finding but none about its empty
    // justification.
    Rodar("RELATATividades",
          {
              {"nomes que diferem só na caixa, acentos incluídos; as metas do segundo não são julgadas",
               {{"\"Saúde\"", "\"EDUCAÇÃO\""}, {"{\"codigo_meta\": \"M3\"}", "{\"codigo_meta\": \"M1\"}, {\"codigo_meta\": \"M1\"}"}},
               T::dtContratoGestao,
               {{"RN001-RELATATividades: O programa com o nome \"EDUCAÇÃO\" está duplicado no relatório de atividades.",
                 "#.relatorio_atividades.programas[1].nome_programa", kPlano}}},
              {"mesma meta duas vezes no mesmo programa",
               {{"\"codigo_meta\": \"M2\"", "\"codigo_meta\": \"m1\""}}, T::dtConvenio,
               {{"RN002-RELATATividades: A meta com o código \"m1\" está duplicada dentro do mesmo programa.",
                 "#.relatorio_atividades.programas[0].metas[1].codigo_meta", kInterno}}},
              {"mesma meta em dois programas", {{"\"M3\"", "\"M1\""}}, T::dtConvenio, {}},
              {"meta não atendida com justificativa em branco",
               {{"\"Obra atrasada pelas chuvas\"", "\"  \\t \""}}, T::dtTermoParceria,
               {{"RN010-RELATATividades: A justificativa da meta \"M2\" é obrigatória pois a meta não foi atendida.",
                 "#.relatorio_atividades.programas[0].metas[1].justificativa", kExecucao}}},
              {"meta não atendida sem justificativa", {{", \"justificativa\": \"Obra atrasada pelas chuvas\"", ""}},
               T::dtConvenio,
               {{"RN010-RELATATividades: A justificativa da meta \"M2\" é obrigatória pois a meta não foi atendida.",
                 "#.relatorio_atividades.programas[0].metas[1].justificativa", kExecucao}}},
              {"meta atendida sem justificativa", {{"\"meta_atendida\": true, \"justificativa\": \"\", ", ""}},
               T::dtConvenio, {}},
              {"meta_atendida como texto conta como ausente",
               {{"\"meta_atendida\": false", "\"meta_atendida\": \"false\""}, {"\"Obra atrasada pelas chuvas\"", "\"\""}},
               T::dtConvenio, {}, Dia(2026, 3, 10), false},
              {"programa sem nome: as metas não são julgadas",
               {{"\"nome_programa\": \"Educação\", ", ""}, {"\"codigo_meta\": \"M2\"", "\"codigo_meta\": \"M1\""}},
               T::dtConvenio, {}},
              {"meta duplicada não tem a justificativa julgada",
               {{"\"codigo_meta\": \"M2\"", "\"codigo_meta\": \"M1\""}, {"\"Obra atrasada pelas chuvas\"", "\"\""}},
               T::dtConvenio, {{dupM1, "#.relatorio_atividades.programas[0].metas[1].codigo_meta", kInterno}}},
              {"relatório sem programas",
               {{"\"programas\": [", "\"outros\": ["}}, T::dtConvenio, {}, Dia(2026, 3, 10), false},
          });
}

// Three certificates are covered, and which of them is required or refused depends on the kind of
// document. The tables change one or two values and run the same change through several kinds, so
// the difference between rows is the kind rule itself.
TEST(Fase5Narrativas, CertidoesDaEntidadeEDoOrgaoConcessor) {
    const char* kDados =
        "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Dados Gerais da Entidade -> "
        "Deixe em branco o campo Certidão dos Responsáveis para ajustes que não sejam Contrato de Gestão.";
    const char* kFiscalizacao =
        "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Responsáveis e Membros do Órgão "
        "Concessor -> Preencha o campo Certidão resp. fiscalização execução.";
    const char* kComissao =
        "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Responsáveis e Membros do Órgão "
        "Concessor -> Preencha o campo Certidão membros comissão avaliação.";
    // Expected when the certificate is filled in and the kind is not a management contract. Here
    // the fault is presence, not absence, so the hint tells the user to leave the field blank.
    const Achado r006{"RN006-DADOSGERAISENTIDADE: A certidão dos responsáveis da entidade gerenciada deve ser informada "
                      "somente para prestação de contas de contrato de gestão.",
                      "#.dados_gerais_entidade_beneficiaria.identificacao_certidao_responsaveis", kDados};
    // The fixture holds a single space in this field and conforms for every kind, which shows that
    // blank text counts as not informed. Putting a real value there is the smallest change that
    // can trip the rule.
    const Trocas preenchida{{"\"identificacao_certidao_responsaveis\": \" \"", "\"identificacao_certidao_responsaveis\": \"CRG-9\""}};
    Rodar("DADOSGERAISENTIDADE", {
                                     {"certidão dos responsáveis no contrato de gestão", preenchida, T::dtContratoGestao, {}},
                                     {"certidão dos responsáveis no termo de parceria", preenchida, T::dtTermoParceria, {r006}},
                                     {"certidão dos responsáveis no convênio", preenchida, T::dtConvenio, {r006}},
                                 });
    // Expected for the covenant, the fomento term and the collaboration term. The partnership term
    // and the management contract pass with the same certificate blank.
    const Achado r004{"RN004-RESPONSAVEISORGAOCONCESSOR: A certidão dos responsáveis pela fiscalização da execução é "
                      "obrigatória para este tipo de prestação de contas.",
                      "#.responsaveis_membros_orgao_concessor.identificacao_certidao_responsaveis_fiscalizacao_execucao",
                      kFiscalizacao};
    // Expected for the fomento term, the partnership term and the management contract. The
    // covenant may omit this certificate or leave it blank.
    const Achado r005{"RN005-RESPONSAVEISORGAOCONCESSOR: A certidão dos membros da comissão de avaliação é obrigatória "
                      "para este tipo de prestação de contas (opcional apenas para Convênios).",
                      "#.responsaveis_membros_orgao_concessor.identificacao_certidao_membros_comissao_avaliacao",
                      kComissao};
    // Removes the member together with its comma. With the variant below, which keeps the members
    // but empties them, it shows that absent and blank are treated alike for the covenant.
    const Trocas semComissao{{"\"identificacao_certidao_membros_comissao_avaliacao\": \"CCA-1\",", ""}};
    // One certificate becomes an empty string and the other a single space, so both forms of blank
    // are exercised in one change.
    const Trocas ambasEmBranco{{"\"CCA-1\"", "\"\""}, {"\"CRF-1\"", "\" \""}};
    const Trocas fiscalizacaoEmBranco{{"\"CRF-1\"", "\"\""}};
    // When both certificates are missing for a fomento term, the supervision finding comes before
    // the committee finding. Renaming the section's key stands in for deleting it: a partnership
    // term, which would fail with a blank committee certificate, gets no finding when the section
    // is not there at all.
    Rodar("RESPONSAVEISORGAOCONCESSOR",
          {
              {"convênio sem a certidão da comissão", semComissao, T::dtConvenio, {}},
              {"convênio com as duas em branco", ambasEmBranco, T::dtConvenio, {r004}},
              {"termo de fomento com as duas em branco", ambasEmBranco, T::dtTermoFomento, {r004, r005}},
              {"termo de colaboração sem fiscalização", fiscalizacaoEmBranco, T::dtTermoColaboracao, {r004}},
              {"termo de parceria com as duas em branco", ambasEmBranco, T::dtTermoParceria, {r005}},
              {"contrato de gestão com as duas em branco", ambasEmBranco, T::dtContratoGestao, {r005}},
              {"sem a seção", {{"\"responsaveis_membros_orgao_concessor\"", "\"outra_secao\""}}, T::dtTermoParceria, {}},
          });
}

// Common start of the hints that lead to the TCE screens, shared by this test and the ones after
// it. It is a std::string and not a character pointer so that the expressions below can append
// literals to it with the plus operator.
const std::string kTCE = "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> ";

// The five sections share a pattern: a flag says that something was published, the flag makes a
// list mandatory, and an entry of vehicle type 10 needs a name. Rule numbers, paths and hints
// differ from section to section, so a row cannot be copied to another section by changing its
// name alone.
TEST(Fase5Narrativas, Publicacoes) {
    // Holds the text without a rule prefix because four sections reuse it under different numbers:
    // RN003 for the extract, RN006 for the regulation and the opinions, RN002 for the activity
    // report. For the extract and the activity report the path stops at the list element; for the
    // other two it goes on to nome_veiculo.
    const std::string veiculo = "O nome do veículo de publicação é obrigatório quando o tipo do veículo é \"10 - Outros\".";
    const std::string dicaExtrato = kTCE + "Aba Publicação do Extrato de Execução Física e Financeira -> (Selecione a "
                                           "Publicação) -> Alterar -> Preencha o Veículo.";
    const std::string dicaRegulamento = kTCE + "Aba Publicação do Regulamento de Compras -> Preencha o Veículo.";
    // An absent list and an empty one fail the same rule on the same path but with different
    // wording. Removing the model flag along with the list yields both findings, so the first does
    // not stop the second. With the main flag false neither is required. Positions count every
    // element: in [9, {type 10}] the number is skipped, yet the object is still reported as
    // publicacoes[1].
    Rodar("PUBEXTRATOEXEC",
          {{"contrato de gestão com o extrato", {}, T::dtContratoGestao,
            {{"RNXXX-PUBEXTRATOEXEC: A Publicação do Extrato de Execução Física e Financeira se aplica somente a "
              "prestações de contas do tipo \"Termo de Parceria\".",
              "#.publicacao_extrato_execucao_fisica_financeira", kInterno}}},
           {"veículo 10 sem nome", {{"[{\"tipo_veiculo_publicacao\": 9}]", "[{\"tipo_veiculo_publicacao\": 10}]"}},
            T::dtTermoParceria,
            {{"RN003-PUBEXTRATOEXEC: " + veiculo, "#.publicacao_extrato_execucao_fisica_financeira.publicacoes[0]",
              dicaExtrato}}},
           {"há extrato sem a informação do modelo e sem publicações",
            {{"\"extrato_elaborado_conforme_modelo\": true, \"publicacoes\": [{\"tipo_veiculo_publicacao\": 9}]", "\"outras\": []"}},
            T::dtTermoParceria,
            {{"RN001-PUBEXTRATOEXEC: A informação \"extrato_elaborado_conforme_modelo\" é obrigatória pois foi informado "
              "que há extrato.",
              "#.publicacao_extrato_execucao_fisica_financeira.extrato_elaborado_conforme_modelo", kInterno},
             {"RN002-PUBEXTRATOEXEC: O array \"publicacoes\" é obrigatório pois foi informado que há extrato.",
              "#.publicacao_extrato_execucao_fisica_financeira.publicacoes", dicaExtrato}}},
           {"há extrato com publicações vazias", {{"[{\"tipo_veiculo_publicacao\": 9}]", "[]"}}, T::dtTermoParceria,
            {{"RN002-PUBEXTRATOEXEC: O array \"publicacoes\" não pode estar vazio quando se informa que há extrato.",
              "#.publicacao_extrato_execucao_fisica_financeira.publicacoes", dicaExtrato}}},
           {"sem extrato nada mais é exigido",
            {{"\"ha_extrato_execucao_fisica_financeira\": true,\n    \"extrato_elaborado_conforme_modelo\": true, \"publicacoes\": [{\"tipo_veiculo_publicacao\": 9}]",
              "\"ha_extrato_execucao_fisica_financeira\": false"}},
            T::dtTermoParceria, {}},
           {"elemento que não é objeto conta na posição",
            {{"[{\"tipo_veiculo_publicacao\": 9}]", "[9, {\"tipo_veiculo_publicacao\": 10, \"nome_veiculo\": \"\"}]"}},
            T::dtTermoParceria,
            {{"RN003-PUBEXTRATOEXEC: " + veiculo, "#.publicacao_extrato_execucao_fisica_financeira.publicacoes[1]",
              dicaExtrato}},
            Dia(2026, 3, 10), false}});
    // For an absent list the path names the list, while for an empty one it names the section. The
    // flag houve_publicacao_regulamento_alterado must be present once there was an alteration; the
    // value false satisfies that and also leaves the alteration list unjudged, so a blank name for
    // vehicle 10 passes. In the initial list a plain string at index 0 is skipped and the nameless
    // entry is reported at index 1.
    Rodar("PUBREGCOMPRAS",
          {{"publicação inicial com lista vazia",
            {{"[{\"tipo_veiculo_publicacao\": 1, \"nome_veiculo\": \"Diário Oficial\"}]", "[]"}}, T::dtContratoGestao,
            {{"RN002-PUBREGCOMPRAS: O array \"publicacoes_regulamento_inicial\" não pode estar vazio.",
              "#.publicacao_regulamento_compras", kInterno}}},
           {"veículo 10 com nome em branco", {{"\"Jornal do Bairro\"", "\"   \""}}, T::dtContratoGestao,
            {{"RN006-PUBREGCOMPRAS: " + veiculo,
              "#.publicacao_regulamento_compras.publicacoes_alteracao_regulamento[0].nome_veiculo", dicaRegulamento}}},
           {"publicação inicial sem a lista", {{"\"publicacoes_regulamento_inicial\": [", "\"outras\": ["}},
            T::dtContratoGestao,
            {{"RN002-PUBREGCOMPRAS: O array \"publicacoes_regulamento_inicial\" é obrigatório pois foi informado que "
              "houve publicação inicial.",
              "#.publicacao_regulamento_compras.publicacoes_regulamento_inicial", kInterno}}},
           {"sem publicação inicial a lista não é exigida",
            {{"\"houve_publicacao_inicial\": true,", "\"houve_publicacao_inicial\": false,"},
             {"\"publicacoes_regulamento_inicial\": [", "\"outras\": ["}},
            T::dtContratoGestao, {}},
           {"veículo 10 sem nome na publicação inicial, depois de um elemento que não é objeto",
            {{"[{\"tipo_veiculo_publicacao\": 1, \"nome_veiculo\": \"Diário Oficial\"}]", "[\"Diário Oficial\", {\"tipo_veiculo_publicacao\": 10}]"}},
            T::dtContratoGestao,
            {{"RN006-PUBREGCOMPRAS: " + veiculo,
              "#.publicacao_regulamento_compras.publicacoes_regulamento_inicial[1].nome_veiculo", dicaRegulamento}},
            Dia(2026, 3, 10), false},
           {"alteração publicada sem a lista", {{"\"publicacoes_alteracao_regulamento\": [", "\"outras\": ["}},
            T::dtContratoGestao,
            {{"RN005-PUBREGCOMPRAS: O array \"publicacoes_alteracao_regulamento\" é obrigatório pois foi informado que a "
              "alteração foi publicada.",
              "#.publicacao_regulamento_compras.publicacoes_alteracao_regulamento", kInterno}}},
           {"alteração publicada com a lista vazia",
            {{"[{\"tipo_veiculo_publicacao\": 10, \"nome_veiculo\": \"Jornal do Bairro\"}]", "[]"}}, T::dtContratoGestao,
            {{"RN005-PUBREGCOMPRAS: O array \"publicacoes_alteracao_regulamento\" não pode estar vazio.",
              "#.publicacao_regulamento_compras", kInterno}}},
           {"sem alteração nada mais é exigido",
            {{"\"houve_alteracao_do_regulamento\": true, \"houve_publicacao_regulamento_alterado\": true,",
              "\"houve_alteracao_do_regulamento\": false,"},
             {"\"publicacoes_alteracao_regulamento\": [", "\"outras\": ["}},
            T::dtContratoGestao, {}},
           {"alteração sem publicação informada como false: presença basta",
            {{"\"houve_publicacao_regulamento_alterado\": true", "\"houve_publicacao_regulamento_alterado\": false"},
             {"\"Jornal do Bairro\"", "\"\""}},
            T::dtContratoGestao, {}},
           {"alteração sem o campo",
            {{"\"houve_publicacao_regulamento_alterado\": true,", ""}}, T::dtContratoGestao,
            {{"RN004-PUBREGCOMPRAS: A informação \"houve_publicacao_regulamento_alterado\" é obrigatória pois foi "
              "informado que houve alteração no regulamento.",
              "#.publicacao_regulamento_compras.houve_publicacao_regulamento_alterado", kInterno}}}});
    // Serves both the invalid and the absent CRC number. In the same way, the CPF hint below
    // serves a wrong and a blank CPF.
    const std::string dicaCRC =
        kTCE + "Aba Demonstrações Contábeis -> (Selecione a demonstração) -> Alterar -> Corrija o Campo CRC Responsável";
    // Kept without a prefix because the expected rule number varies: RN002 when there are
    // publications, RN001 when the publication list is missing as well.
    const std::string semResponsavel =
        "O objeto \"responsavel\" é obrigatório na seção de Demonstrações Contábeis.";
    // Expected together with the missing-responsible finding and ahead of it, so the absence of
    // publications does not end the judgement of the section.
    const std::string semPublicacao = "RN001-DEMONSTRACOESCONTABEIS: É obrigatória a informação de ao menos um veículo "
                                      "de comunicação para a publicação das demonstrações contábeis.";
    const std::string dicaCPF =
        kTCE + "Aba Demonstrações Contábeis -> (Selecione a demonstração) -> Alterar -> Corrija o Campo CPF Responsável";
    // Starts with the comma that precedes the member, so replacing the whole text with nothing
    // leaves a valid object. The line break and the four spaces belong to the fixture's layout and
    // must follow it.
    const char* responsavel = ",\n    \"responsavel\": {\"numero_crc\": \"1SP004781\", \"cpf\": \"52998224725\"}";
    // Changing the last CPF digit is enough to break it: for 52998224725 the weighted sum of the
    // first ten digits is 347, and 3470 mod 11 is 5, so an ending in 6 fails. The search text runs
    // on to the key of the next section because the same CPF also appears in the declarations. CRC
    // and CPF are judged independently, so one change can give two findings.
    Rodar("DEMONSTRACOESCONTABEIS",
          {{"sem responsável, com duas publicações", {{responsavel, ""}}, T::dtConvenio,
            {{"RN002-DEMONSTRACOESCONTABEIS: " + semResponsavel, "#.demonstracoes_contabeis.responsavel", kInterno}}},
           {"sem responsável e sem publicações",
            {{responsavel, ""}, {"\"demonstracoes_contabeis\": {\"publicacoes\"", "\"demonstracoes_contabeis\": {\"outras\""}},
            T::dtConvenio,
            {{semPublicacao, "#.demonstracoes_contabeis.publicacoes",
              kTCE + "Aba Demonstrações Contábeis -> Insira uma demonstração"},
             {"RN001-DEMONSTRACOESCONTABEIS: " + semResponsavel, "#.demonstracoes_contabeis.responsavel", kInterno}}},
           {"CRC inválido", {{"\"1SP004781\"", "\"3SP004781\""}}, T::dtContratoGestao,
            {{"RN003-DEMONSTRACOESCONTABEIS: O número do CRC \"3SP004781\" do responsável é inválido.",
              "#.demonstracoes_contabeis.responsavel.numero_crc", dicaCRC}}},
           {"CRC ausente e CPF inválido", {{"\"numero_crc\": \"1SP004781\", ", ""}, {"\"cpf\": \"52998224725\"}},\n  \"publicacoes_parecer_ata\"", "\"cpf\": \"52998224726\"}},\n  \"publicacoes_parecer_ata\""}},
            T::dtContratoGestao,
            {{"RN003-DEMONSTRACOESCONTABEIS: O campo \"numero_crc\" do responsável é obrigatório.",
              "#.demonstracoes_contabeis.responsavel.numero_crc", dicaCRC},
             {"RN004-DEMONSTRACOESCONTABEIS: O CPF \"52998224726\" do responsável é inválido.",
              "#.demonstracoes_contabeis.responsavel.cpf",
              dicaCPF}}},
           {"CPF em branco",
            {{"\"cpf\": \"52998224725\"}},\n  \"publicacoes_parecer_ata\"", "\"cpf\": \" \"}},\n  \"publicacoes_parecer_ata\""}},
            T::dtConvenio,
            {{"RN004-DEMONSTRACOESCONTABEIS: O campo \"cpf\" do responsável é obrigatório.",
              "#.demonstracoes_contabeis.responsavel.cpf", dicaCPF}}}});
    // Used for a missing, an out-of-range and a repeated opinion type, all of which fall under
    // rule 001 and point at tipo_parecer_ata of the entry concerned.
    const std::string dicaTipo = kTCE + "Aba Publicações de Parecer ou Ata -> (Selecione a Publicação) -> Alterar -> "
                                        "Corrija o Campo Tipo de parecer/ata.";
    // Used when neither council opinion, type 1 or 2, is present. The management contract reports
    // that under RN002 and the partnership term under RN004, with this same hint.
    const std::string dicaConselho = kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo "
                                            "\"Parecer ou Ata do Conselho Fiscal\" ou \"Parecer ou Ata do Conselho de "
                                            "Administração\".";
    // The fixture lists the types 1, 3 and 4 in that order, so this gives 7, 3, 3. Entry 0 is out
    // of range, entry 2 repeats type 3, and with neither 1 nor 2 left the council requirement
    // fails as well.
    const Trocas tipos7e3{{"\"tipo_parecer_ata\": 1,", "\"tipo_parecer_ata\": 7,"}, {"\"tipo_parecer_ata\": 4,", "\"tipo_parecer_ata\": 3,"}};
    // Gives 2, 3, 3. Type 2 satisfies the council requirement, so a partnership term is left with
    // the repeated type at entry 2 and the missing type 4.
    const Trocas tipos2e3{{"\"tipo_parecer_ata\": 1,", "\"tipo_parecer_ata\": 2,"}, {"\"tipo_parecer_ata\": 4,", "\"tipo_parecer_ata\": 3,"}};
    // Findings on single entries come first, in list order, and the requirement on the whole list
    // comes last. An invalid type does not count towards that requirement. A missing conclusion
    // does not suspend the publication check, so RN007 is followed by RN005, whose path and hint
    // are empty strings. The fixture's type 3 entry has conclusion 6 and no houve_publicacao,
    // which conforms; with conclusion 2 the same omission gives RN008.
    Rodar("PUBPARECERATA",
          {{"tipos 7 e 3 num contrato de gestão", tipos7e3, T::dtContratoGestao,
            {{"RN001-PUBPARECERATA: O tipo de parecer/ata \"7\" é inválido. Valores permitidos: 1 a 5.",
              "#.publicacoes_parecer_ata[0].tipo_parecer_ata", dicaTipo},
             {"RN001-PUBPARECERATA: Foi informado mais de um parecer ou ata do tipo \"3\".",
              "#.publicacoes_parecer_ata[2].tipo_parecer_ata", dicaTipo},
             {"RN002-PUBPARECERATA: Para \"Contrato de Gestão\", é obrigatório informar uma Ata/Parecer do Conselho "
              "Fiscal (1) ou de Administração (2).",
              "#.publicacoes_parecer_ata", dicaConselho}}},
           {"tipos 2 e 3 num termo de parceria", tipos2e3, T::dtTermoParceria,
            {{"RN001-PUBPARECERATA: Foi informado mais de um parecer ou ata do tipo \"3\".",
              "#.publicacoes_parecer_ata[2].tipo_parecer_ata", dicaTipo},
             {"RN004-PUBPARECERATA: Para \"Termo de Parceria\", é obrigatório informar um Parecer do Conselho de "
              "Políticas Públicas (4).",
              "#.publicacoes_parecer_ata",
              kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer do Conselho de "
                     "Políticas Públicas\"."}}},
           {"convênio só com o tipo 3 falha a regra 003",
            {{"\"tipo_parecer_ata\": 1,", "\"tipo_parecer_ata\": 3,"}, {"\"tipo_parecer_ata\": 4,", "\"tipo_parecer_ata\": 7,"}}, T::dtConvenio,
            {{"RN001-PUBPARECERATA: Foi informado mais de um parecer ou ata do tipo \"3\".",
              "#.publicacoes_parecer_ata[1].tipo_parecer_ata", dicaTipo},
             {"RN001-PUBPARECERATA: O tipo de parecer/ata \"7\" é inválido. Valores permitidos: 1 a 5.",
              "#.publicacoes_parecer_ata[2].tipo_parecer_ata", dicaTipo},
             {"RN003-PUBPARECERATA: Para este tipo de documento, é obrigatório informar uma Ata/Parecer do Conselho "
              "Fiscal (1), de Administração (2) ou Ata da Aprovação das Contas (5).",
              "#.publicacoes_parecer_ata",
              kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer ou Ata do Conselho "
                     "Fiscal\", \"Parecer ou Ata do Conselho de Administração\" ou \"Ata da Aprovação das Contas\"."}}},
           {"houve publicação sem a lista: sem caminho nem dica, e sem conclusão",
            {{"\"conclusao_parecer\": 1, \"houve_publicacao\": true,\n     \"publicacoes\": [{\"tipo_veiculo_publicacao\": 10, \"nome_veiculo\": \"Mural\"}]",
              "\"houve_publicacao\": true"}},
            T::dtConvenio,
            {{"RN007-PUBPARECERATA: O campo \"conclusao_parecer\" é obrigatório para cada item da lista.",
              "#.publicacoes_parecer_ata[0].conclusao_parecer", kInterno},
             {"RN005-PUBPARECERATA: O array \"publicacoes\" é obrigatório pois foi informado que houve publicação.", "",
              ""}}},
           {"conclusão 2 sem houve_publicacao",
            {{", \"houve_publicacao\": false}", "}"}}, T::dtConvenio,
            {{"RN008-PUBPARECERATA: O campo \"houve_publicacao\" é obrigatório quando a conclusão do parecer não for "
              "\"6 - Ausência de Parecer\".",
              "#.publicacoes_parecer_ata[2].houve_publicacao",
              kTCE + "Aba Publicações de Parecer ou Ata -> Informe se houve publicação."}}},
           {"veículo 10 sem nome na terceira publicação do segundo parecer",
            {{"{\"tipo_parecer_ata\": 3, \"conclusao_parecer\": 6}",
              "{\"tipo_parecer_ata\": 3, \"conclusao_parecer\": 1, \"houve_publicacao\": true, \"publicacoes\": "
              "[{\"tipo_veiculo_publicacao\": 1}, {\"tipo_veiculo_publicacao\": 2}, {\"tipo_veiculo_publicacao\": 10, "
              "\"nome_veiculo\": \"\"}]}"}},
            T::dtConvenio,
            {{"RN006-PUBPARECERATA: " + veiculo, "#.publicacoes_parecer_ata[1].publicacoes[2].nome_veiculo",
              kTCE + "Aba Publicações de Parecer ou Ata -> (Selecione a Publicação) -> Alterar -> Corrija o Campo "
                     "Veículo."}}}});
    // The opinion without a type gets the only finding of rule 001 and leaves the list without type 1; the
    // list without type 3 fails only the management contract.
    const Achado semTipo{"RN001-PUBPARECERATA: O campo \"tipo_parecer_ata\" é obrigatório em cada item da lista.",
                         "#.publicacoes_parecer_ata[0].tipo_parecer_ata", dicaTipo};
    // Shared by the covenant, the fomento term and the collaboration term. The same wording is
    // also written out in the table above, so a change to the message has to be made in both
    // places.
    const Achado conselhoOuAprovacao{
        "RN003-PUBPARECERATA: Para este tipo de documento, é obrigatório informar uma Ata/Parecer do Conselho Fiscal "
        "(1), de Administração (2) ou Ata da Aprovação das Contas (5).",
        "#.publicacoes_parecer_ata",
        kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer ou Ata do Conselho "
               "Fiscal\", \"Parecer ou Ata do Conselho de Administração\" ou \"Ata da Aprovação das Contas\"."};
    // Besides dropping the type, the replacement sets conclusion 9 and an empty list next to
    // houve_publicacao true. The expected findings mention neither, which shows that an entry
    // without a type is not judged any further.
    const Trocas semTipoNoPrimeiro{{"{\"tipo_parecer_ata\": 1, \"conclusao_parecer\": 1, \"houve_publicacao\": true,\n     \"publicacoes\": [{\"tipo_veiculo_publicacao\": 10, \"nome_veiculo\": \"Mural\"}]}",
                                    "{\"conclusao_parecer\": 9, \"houve_publicacao\": true, \"publicacoes\": []}"}};
    // Turns the types into 1, 2 and 4. No type is repeated and the council requirement stays met,
    // so the lack of type 3 is the one thing that can be reported.
    const Trocas semTipo3{{"{\"tipo_parecer_ata\": 3, ", "{\"tipo_parecer_ata\": 2, "}};
    // Without its first type the list still holds 3 and 4. The management contract therefore has
    // its audit opinion and lacks just the council one, and the partnership term has its type 4
    // and lacks the same. Type 5 would also satisfy the covenant and the two terms that follow it,
    // but it is not in the list.
    Rodar("PUBPARECERATA",
          {{"parecer sem tipo num contrato de gestão", semTipoNoPrimeiro, T::dtContratoGestao,
            {semTipo,
             {"RN002-PUBPARECERATA: Para \"Contrato de Gestão\", é obrigatório informar uma Ata/Parecer do Conselho "
              "Fiscal (1) ou de Administração (2).",
              "#.publicacoes_parecer_ata", dicaConselho}}},
           {"parecer sem tipo num convênio", semTipoNoPrimeiro, T::dtConvenio, {semTipo, conselhoOuAprovacao}},
           {"parecer sem tipo num termo de fomento", semTipoNoPrimeiro, T::dtTermoFomento, {semTipo, conselhoOuAprovacao}},
           {"parecer sem tipo num termo de colaboração", semTipoNoPrimeiro, T::dtTermoColaboracao,
            {semTipo, conselhoOuAprovacao}},
           {"parecer sem tipo num termo de parceria", semTipoNoPrimeiro, T::dtTermoParceria,
            {semTipo,
             {"RN004-PUBPARECERATA: Para \"Termo de Parceria\", é obrigatório informar uma Ata/Parecer do Conselho "
              "Fiscal (1) ou de Administração (2).",
              "#.publicacoes_parecer_ata", dicaConselho}}},
           {"sem o tipo 3 num contrato de gestão", semTipo3, T::dtContratoGestao,
            {{"RN002-PUBPARECERATA: Para \"Contrato de Gestão\", é obrigatório informar um Parecer da Auditoria "
              "Independente (3).",
              "#.publicacoes_parecer_ata",
              kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer da Auditoria "
                     "Independente\"."}}},
           {"sem o tipo 3 num convênio", semTipo3, T::dtConvenio, {}},
           {"sem o tipo 3 num termo de parceria", semTipo3, T::dtTermoParceria, {}}});
    const std::string dicaRelatorio = kTCE + "Aba Publicação do Relatório de Atividades -> (Selecione a Publicação) -> "
                                             "Alterar -> Preencha o Veículo.";
    // The whole member as it stands in the fixture. Swapping it for another key with an empty
    // array makes the list absent while the object stays valid JSON and still passes the schema
    // check.
    const char* publicacoesRelatorio = "\"publicacoes\": [{\"tipo_veiculo_publicacao\": 1, \"nome_veiculo\": \"DOE\"}]";
    // In the first row a publication of type 1 without a name passes and the type 10 entry after
    // it is reported at index 1, which shows that the name is tied to the vehicle type. With
    // houve_publicacao_exercicio false, the missing list is accepted.
    Rodar("PUBRELATORIOATIVIDADES",
          {{"veículo 10 sem nome na segunda publicação",
            {{"{\"tipo_veiculo_publicacao\": 1, \"nome_veiculo\": \"DOE\"}", "{\"tipo_veiculo_publicacao\": 1}, {\"tipo_veiculo_publicacao\": 10}"}},
            T::dtContratoGestao,
            {{"RN002-PUBRELATORIOATIVIDADES: " + veiculo, "#.publicacao_relatorio_atividades.publicacoes[1]",
              dicaRelatorio}}},
           {"houve publicação sem a lista", {{publicacoesRelatorio, "\"outras\": []"}}, T::dtContratoGestao,
            {{"RN001-PUBRELATORIOATIVIDADES: O array \"publicacoes\" é obrigatório pois foi informado que houve "
              "publicação do relatório de atividades.",
              "#.publicacao_relatorio_atividades.publicacoes", kInterno}}},
           {"sem publicação no exercício a lista não é exigida",
            {{publicacoesRelatorio, "\"outras\": []"},
             {"\"houve_publicacao_exercicio\": true", "\"houve_publicacao_exercicio\": false"}},
            T::dtContratoGestao, {}}});
}

// The three evaluation reports belong to certain kinds of document, while the conclusive opinion
// is judged for all five. The report tables therefore mix refusals by kind with content rules, and
// the opinion table varies content alone, always as a covenant.
TEST(Fase5Narrativas, RelatoriosDeAvaliacaoEParecerConclusivo) {
    // A null conclusion counts as absent. That row also removes the justification and still
    // expects one finding, because the justification is asked for by the conclusion 3, which the
    // fixture has. The refusal by kind stands alone too: the untouched section gives a covenant
    // nothing else.
    Rodar("RELCOMISSAOAVALIACAO",
          {{"convênio com o relatório da comissão", {}, T::dtConvenio,
            {{"RNXXX-RELCOMISSAOAVALIACAO: O Relatório da Comissão de Avaliação se aplica somente a prestações de "
              "contas do tipo \"Contrato de Gestão\".",
              "#.relatorio_comissao_avaliacao", kInterno}}},
           {"relatório final sem conclusão (null)",
            {{"\"conclusao_relatorio\": 3,\n    \"justificativa\": \"Metas parciais\"", "\"conclusao_relatorio\": null"}},
            T::dtContratoGestao,
            {{"RN001-RELCOMISSAOAVALIACAO: O campo \"conclusao_relatorio\" é obrigatório pois foi informado que houve "
              "emissão do relatório final.",
              "#.relatorio_comissao_avaliacao.conclusao_relatorio",
              kTCE + "Aba Relatório da Comissão de Avaliação -> Preencha o campo Conclusão."}}},
           {"desfavorável sem justificativa", {{"\"Metas parciais\"", "\" \""}}, T::dtContratoGestao,
            {{"RN002-RELCOMISSAOAVALIACAO: O campo \"justificativa\" é obrigatório pois a conclusão do relatório foi "
              "\"Desfavorável\".",
              "#.relatorio_comissao_avaliacao.justificativa",
              kTCE + "Aba Relatório da Comissão de Avaliação -> Preencha o campo Justificativa."}}}});
    // The refusal expected for any kind other than the two named in it. The table below tries it
    // on the partnership term.
    const Achado monitoramento{"RNXXX-RELMONITORAMENTOAVALIACAO: O Relatório de Monitoramento e Avaliação se aplica "
                               "somente a \"Termo de Colaboração\" e \"Termo de Fomento\".",
                               "#.relatorio_monitoramento_avaliacao", kInterno};
    Rodar("RELMONITORAMENTOAVALIACAO", {{"termo de fomento", {}, T::dtTermoFomento, {}},
                                        {"termo de colaboração", {}, T::dtTermoColaboracao, {}},
                                        {"termo de parceria", {}, T::dtTermoParceria, {monitoramento}}});
    // The section asks for a conclusion once the final report was issued, but conclusions 2 and 4
    // pass without a justification. The search strings include the closing brace so that they
    // match this report's conclusion and not the committee's, which is followed by a comma.
    Rodar("RELGOVERNAMENTALANALISE",
          {{"final emitido sem conclusão", {{"\"houve_emissao_relatorio_final\": true, \"conclusao_relatorio\": 1}", "\"houve_emissao_relatorio_final\": true}"}},
            T::dtConvenio,
            {{"RN001-RELGOVERNAMENTALANALISE: O campo \"conclusao_relatorio\" é obrigatório pois foi informado que "
              "houve emissão do relatório final.",
              "#.relatorio_governamental_analise_execucao.conclusao_relatorio",
              kTCE + "Aba Relatório Governamental da Análise da Execução -> Preencha o campo Conclusão."}}},
           {"conclusão 2 sem justificativa", {{"\"conclusao_relatorio\": 1}", "\"conclusao_relatorio\": 2}"}}, T::dtConvenio, {}},
           {"conclusão 4 sem justificativa", {{"\"conclusao_relatorio\": 1}", "\"conclusao_relatorio\": 4}"}}, T::dtConvenio, {}}});

    // Ends with an arrow because each use adds the last steps of the menu path. This section
    // starts from another screen than the TCE ones, so it does not build on the shared prefix.
    const std::string conclusivo =
        "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Conclusivo -> Relatório -> (Selecione o parecer) -> Alterar -> ";
    // Shared by the two justification rules: RN004 for the answers Não and Prejudicado, and RN005
    // for a Sim on sanctions.
    const std::string justificar = conclusivo + "(Selecione a conclusão) -> Justificar -> Preencha a justificativa da questão.";
    // Includes the trailing comma and space, so that removing it leaves a valid list of six
    // declarations and writing it twice gives a valid list of eight.
    const char* d1 = "{\"tipo_declaracao\": 1, \"declaracao\": 1}, ";
    // Checks run in stages. The count must be 7, then every type from 1 to 7 must occur, and a
    // failure at either stage keeps the answers from being judged, so the invalid 9 goes
    // unreported. After that each answer must be 1 or 2, with 3 also allowed for type 4. Type 2
    // answered 3 gets RN003 and RN004 together, while an answer 0 gets RN003 alone. Type 7 needs a
    // justification for 1 (RN005) as well as for 2 (RN004).
    Rodar("PARECERCONCLUSIVO",
          {{"seis declarações, uma com resposta inválida", {{d1, ""}, {"\"tipo_declaracao\": 2, \"declaracao\": 1", "\"tipo_declaracao\": 2, \"declaracao\": 9"}},
            T::dtConvenio,
            {{"RN002-PARECERCONCLUSIVO: O número de declarações deve ser 7, mas foram encontradas 6.",
              "#.parecer_conclusivo.declaracoes", conclusivo + "Adicione as questões relativas a Fase 5 da Murave."}}},
           {"o tipo 6 repetido no lugar do 7",
            {{"\"tipo_declaracao\": 7, \"declaracao\": 2", "\"tipo_declaracao\": 6, \"declaracao\": 2"}}, T::dtConvenio,
            {{"RN002-PARECERCONCLUSIVO: A declaração do tipo \"7\" não foi informada.", "#.parecer_conclusivo.declaracoes",
              conclusivo + "Adicione as questão do tipo \"Aplicação de sanções\"."}}},
           {"tipo 2 respondido 3 sem justificativa",
            {{"\"tipo_declaracao\": 2, \"declaracao\": 1", "\"tipo_declaracao\": 2, \"declaracao\": 3"}}, T::dtConvenio,
            {{"RN003-PARECERCONCLUSIVO: O valor \"3\" para a declaração tipo 2 é inválido. Valores permitidos: 1 (Sim) "
              "ou 2 (Não).",
              "#.parecer_conclusivo.declaracoes[1]", kInterno},
             {"RN004-PARECERCONCLUSIVO: O campo \"justificativa\" é obrigatório pois a declaração foi respondida com "
              "\"Não\" ou \"Prejudicado\".",
              "#.parecer_conclusivo.declaracoes[1].justificativa", justificar}}},
           {"sanções respondidas Sim sem justificativa",
            {{"\"tipo_declaracao\": 7, \"declaracao\": 2, \"justificativa\": \"Nenhuma\"", "\"tipo_declaracao\": 7, \"declaracao\": 1"}},
            T::dtConvenio,
            {{"RN005-PARECERCONCLUSIVO: O campo \"justificativa\" é obrigatório pois a declaração de \"Aplicação de "
              "sanções\" foi respondida com \"Sim\".",
              "#.parecer_conclusivo.declaracoes[6].justificativa", justificar}}},
           {"desfavorável sem considerações e sem declarações",
            {{"\"consideracoes_parecer\": \"Ressalvas na execução\",\n    \"declaracoes\"", "\"outras\""}}, T::dtConvenio,
            {{"RN001-PARECERCONCLUSIVO: O campo \"consideracoes_parecer\" é obrigatório pois a conclusão do parecer foi "
              "\"Desfavorável\".",
              "#.parecer_conclusivo.consideracoes_parecer",
              conclusivo + "Aba Irregularidades/Ressalvas -> Preencha as considerações."},
             {"RN001-PARECERCONCLUSIVO: O array \"declaracoes\" é obrigatório no Parecer Conclusivo.",
              "#.parecer_conclusivo.declaracoes", kInterno}}},
           {"conclusão 1 sem considerações",
            {{"\"conclusao_parecer\": 3, \"consideracoes_parecer\": \"Ressalvas na execução\",", "\"conclusao_parecer\": 1,"}},
            T::dtConvenio, {}},
           {"oito declarações", {{d1, std::string(d1) + d1}}, T::dtConvenio,
            {{"RN002-PARECERCONCLUSIVO: O número de declarações deve ser 7, mas foram encontradas 8.",
              "#.parecer_conclusivo.declaracoes", conclusivo + "Adicione as questões relativas a Fase 5 da Murave."}}},
           {"o tipo 1 repetido no lugar do 7, com resposta inválida, não é julgado",
            {{"{\"tipo_declaracao\": 7, \"declaracao\": 2, \"justificativa\": \"Nenhuma\"}", "{\"tipo_declaracao\": 1, \"declaracao\": 9}"}},
            T::dtConvenio,
            {{"RN002-PARECERCONCLUSIVO: A declaração do tipo \"7\" não foi informada.", "#.parecer_conclusivo.declaracoes",
              conclusivo + "Adicione as questão do tipo \"Aplicação de sanções\"."}}},
           {"respostas 0 nos tipos 1 e 4",
            {{"{\"tipo_declaracao\": 1, \"declaracao\": 1}", "{\"tipo_declaracao\": 1, \"declaracao\": 0}"},
             {"\"declaracao\": 3, \"justificativa\": \"Sem empregados\"", "\"declaracao\": 0, \"justificativa\": \"Sem empregados\""}},
            T::dtConvenio,
            {{"RN003-PARECERCONCLUSIVO: O valor \"0\" para a declaração tipo 1 é inválido. Valores permitidos: 1 (Sim) "
              "ou 2 (Não).",
              "#.parecer_conclusivo.declaracoes[0]", kInterno},
             {"RN003-PARECERCONCLUSIVO: O valor \"0\" para a declaração tipo 4 é inválido. Valores permitidos: 1 (Sim), "
              "2 (Não) ou 3 (Prejudicado).",
              "#.parecer_conclusivo.declaracoes[3]", kInterno}}},
           {"sanções respondidas Não sem justificativa",
            {{"\"tipo_declaracao\": 7, \"declaracao\": 2, \"justificativa\": \"Nenhuma\"", "\"tipo_declaracao\": 7, \"declaracao\": 2"}},
            T::dtConvenio,
            {{"RN004-PARECERCONCLUSIVO: O campo \"justificativa\" é obrigatório pois a declaração foi respondida com "
              "\"Não\" ou \"Prejudicado\".",
              "#.parecer_conclusivo.declaracoes[6].justificativa", justificar}}}});
}

// Groups four sections with few rules each. Several of them turn on the difference between a
// member that is absent, one that is present with the value false, and one that has the wrong
// type, so the tables try these forms side by side.
TEST(Fase5Narrativas, DeclaracoesBensCedidosPrestacaoETransparencia) {
    const std::string declaracoes = kTCE + "Aba Declarações -> ";
    // Inserts the member at the start of the section with the value false. The covenant is still
    // refused, so it is the presence of the member that counts and not its value. The comma after
    // false is needed because the section's own members follow.
    const Trocas compras{{"\"declaracoes\": {", "\"declaracoes\": {\"compras_contratacoes_adequados_regulamento_proprio\": false, "}};
    const Achado r001{"RN001-DECLARACOES: A declaração \"compras_contratacoes_adequados_regulamento_proprio\" não se "
                      "aplica a este tipo de prestação de contas.",
                      "#.declaracoes.compras_contratacoes_adequados_regulamento_proprio",
                      declaracoes + "(Selecione o pertencente) -> Corrija o CPF."};
    // Company CNPJ and CPF and the director's CPF are tested when they are not blank, and their
    // findings point at the section. Entries in cpf_contratados are always tested: an empty string
    // and a null both come out as an invalid CPF \"\", with a full indexed path. The number 7 put
    // before the participation is skipped but counted, hence index 1. For 11222333000181 the last
    // check digit works out as 1 (weighted sum 120, 120 mod 11 = 10, 11 - 10), so an ending in 2
    // is invalid.
    Rodar("DECLARACOES",
          {{"compras pelo regulamento próprio num convênio", compras, T::dtConvenio, {r001}},
           {"compras pelo regulamento próprio num termo de parceria", compras, T::dtTermoParceria, {}},
           {"empresas pertencentes vazias",
            {{"[{\"cnpj\": \"11222333000181\", \"cpf\": \"\"}]", "[]"}}, T::dtConvenio,
            {{"RN002-DECLARACOES: O array \"empresas_pertencentes\" é obrigatório e não pode ser vazio pois foi "
              "informado que houve contratação de empresas pertencentes.",
              "#.declaracoes.empresas_pertencentes", declaracoes + "Preencha as empresas pertencentes."}}},
           {"CNPJ inválido e CPF válido", {{"\"cnpj\": \"11222333000181\", \"cpf\": \"\"", "\"cnpj\": \"11222333000182\", \"cpf\": \"11144477735\""}},
            T::dtConvenio,
            {{"RN004-DECLARACOES: O CNPJ \"11222333000182\" informado no campo \"cnpj\" é inválido.", "#.declaracoes",
              declaracoes + "Corrija o CNPJ."}}},
           {"dirigente inválido e contratado vazio",
            {{"\"cpf_dirigente\": \"52998224725\"", "\"cpf_dirigente\": \"52998224700\""},
             {"[\"11144477735\"]", "[\"11144477735\", \"\"]"}},
            T::dtConvenio,
            {{"RN004-DECLARACOES: O CPF \"52998224700\" informado no campo \"cpf_dirigente\" é inválido.",
              "#.declaracoes", declaracoes + "Corrija o CPF."},
             {"RN004-DECLARACOES: O CPF \"\" na lista de contratados é inválido.",
              "#.declaracoes.participacoes_quadro_diretivo_administrativo[0].cpf_contratados[1]",
              declaracoes + "(Selecione o pertencente) -> Corrija o CPF."}}},
           {"campos em branco não testados, participação que não é objeto, contratado nulo",
            {{"\"cnpj\": \"11222333000181\", \"cpf\": \"\"", "\"cnpj\": \"  \", \"cpf\": \"   \""},
             {"[{\"cpf_dirigente\"", "[7, {\"cpf_dirigente\""},
             {"\"cpf_dirigente\": \"52998224725\"", "\"cpf_dirigente\": \" \""},
             {"[\"11144477735\"]", "[\"11144477735\", null]"}},
            T::dtConvenio,
            {{"RN004-DECLARACOES: O CPF \"\" na lista de contratados é inválido.",
              "#.declaracoes.participacoes_quadro_diretivo_administrativo[1].cpf_contratados[1]",
              declaracoes + "(Selecione o pertencente) -> Corrija o CPF."}},
            Dia(2026, 3, 10),
            false}});
    // The path names the member even when it is missing, so that the report can say where it
    // belongs.
    const Achado termo{"RN001-TERMORELACAOBENSCEDIDOS: A informação sobre a formalização do termo de cessão/permissão "
                       "de bens é obrigatória, pois existem bens cedidos informados na Relação de Bens.",
                       "#.termo_cessao_permissao_bens",
                       kTCE + "Aba Termo da Relação de Bens Cedidos -> Preencha o campo Foi formalizado termo de "
                              "cessão/permissão de bens no exercício?."};
    // Works because the base document puts a comma after this member before the narrative
    // sections. Removing the comma with it leaves the object valid.
    const Trocas semTermo{{"\"termo_cessao_permissao_bens\": true,", ""}};
    // Empties the list of ceded real estate and leaves the ceded movable goods, so a rule that
    // looked at a single list would be caught. The counterpart further down does the reverse.
    const Trocas semImoveisCedidos{{"[{\"numero_patrimonio\": \"I-002\", \"data_cessao\": \"2025-05-05\", \"valor_cessao\": 98000.00}]", "[]"}};
    // Takes the first list by value, so the named sets of changes stay intact and can be combined
    // again in other rows. The changes of the second list go after those of the first.
    auto mais = [](Trocas a, const Trocas& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Trocas semMoveisCedidos{{"[{\"numero_patrimonio\": \"M-002\", \"data_cessao\": \"2025-04-01\", \"valor_cessao\": 1500.00}]", "[]"}};
    // Either kind of ceded goods is enough to require the term from a management contract, and
    // with both lists empty it may be missing. The text \"true\" does not count as an answer,
    // whereas the boolean false does: the rule asks whether the question was answered, not for a
    // yes. The covenant passes with ceded goods and no term.
    Rodar("TERMORELACAOBENSCEDIDOS",
          {{"contrato de gestão com bem móvel cedido e sem o termo", mais(semTermo, semImoveisCedidos), T::dtContratoGestao, {termo}},
           {"contrato de gestão só com bem imóvel cedido e sem o termo", mais(semTermo, semMoveisCedidos), T::dtContratoGestao, {termo}},
           {"termo em texto", {{"\"termo_cessao_permissao_bens\": true,", "\"termo_cessao_permissao_bens\": \"true\","}},
            T::dtContratoGestao, {termo}, Dia(2026, 3, 10), false},
           {"termo false", {{"\"termo_cessao_permissao_bens\": true,", "\"termo_cessao_permissao_bens\": false,"}}, T::dtContratoGestao, {}},
           {"o mesmo como convênio", mais(semTermo, semImoveisCedidos), T::dtConvenio, {}},
           {"sem bens cedidos e sem o termo", mais(mais(semTermo, semImoveisCedidos), semMoveisCedidos), T::dtContratoGestao, {}}});
    // 2026-01-10 is past the end of the period, 31/12/2025, but still before the rendering date
    // 2026-01-20. Rule 001 thus stays quiet and rule 002 is tested by itself.
    const Trocas fimJaneiro{{"\"periodo_referencia_data_final\": \"2025-12-31\"", "\"periodo_referencia_data_final\": \"2026-01-10\""}};
    // The period is derived from the descriptor: the whole of 2025 for the annual document, and
    // for month 8 the four months from 01/05 to 31/08, so a reference ending on 2025-09-01 is one
    // day too long. Rule 001 gives one finding at most: a rendering date both in the future and
    // before the reference end is reported as future, and rule 002 is still checked. If the
    // reference start cannot be read as a date rule 002 is skipped, and month 13 gives the RNXXX
    // finding in its place.
    Rodar("PRESTACAOCONTASENTIDADE",
          {{"referência termina depois do período", fimJaneiro, T::dtConvenio,
            {{"RN002-PRESTACAOCONTASENTIDADE: O período de referência (de 2025-01-01 a 2026-01-10) deve estar contido "
              "no período da prestação de contas (de 01/01/2025 a 31/12/2025).",
              "#.prestacao_contas_entidade_beneficiaria", kInterno}}},
           {"referência começa antes do período",
            {{"\"2025-01-01\"", "\"2024-12-01\""}}, T::dtConvenio,
            {{"RN002-PRESTACAOCONTASENTIDADE: O período de referência (de 2024-12-01 a 2025-12-31) deve estar contido "
              "no período da prestação de contas (de 01/01/2025 a 31/12/2025).",
              "#.prestacao_contas_entidade_beneficiaria", kInterno}}},
           {"prestação amanhã, antes também do fim da referência",
            {{"\"2026-01-20\"", "\"2026-03-11\""}, {"\"periodo_referencia_data_final\": \"2025-12-31\"", "\"periodo_referencia_data_final\": \"2026-04-30\""}},
            T::dtConvenio,
            {{"RN001-PRESTACAOCONTASENTIDADE: A data da prestação (2026-03-11) não pode ser posterior à data corrente.",
              "#.prestacao_contas_entidade_beneficiaria.data_prestacao", kInterno},
             {"RN002-PRESTACAOCONTASENTIDADE: O período de referência (de 2025-01-01 a 2026-04-30) deve estar contido "
              "no período da prestação de contas (de 01/01/2025 a 31/12/2025).",
              "#.prestacao_contas_entidade_beneficiaria", kInterno}}},
           {"prestação hoje", {{"\"2026-01-20\"", "\"2026-03-10\""}}, T::dtConvenio, {}},
           {"início da referência em outro formato: sem a regra do período", {{"\"2025-01-01\"", "\"01/01/2025\""}},
            T::dtConvenio, {}, Dia(2026, 3, 10), false},
           {"prestação antes do fim da referência", {{"\"2026-01-20\"", "\"2025-12-30\""}}, T::dtConvenio,
            {{"RN001-PRESTACAOCONTASENTIDADE: A data da prestação (2025-12-30) não pode ser anterior à data final do "
              "período de referência (2025-12-31).",
              "#.prestacao_contas_entidade_beneficiaria.periodo_referencia_data_final", kInterno}}},
           {"prestação em outro formato", {{"\"2026-01-20\"", "\"10/01/2026\""}}, T::dtConvenio,
            {{"RN001-PRESTACAOCONTASENTIDADE: As datas de prestação (10/01/2026) ou referência final (2025-12-31) estão "
              "em formato inválido.",
              "#.prestacao_contas_entidade_beneficiaria", kInterno}}},
           {"mês 8: de 1º de maio a 31 de agosto",
            {{"\"PRESTACAO_CONTAS_ANUAL\"", "\"MENSAL\""}, {"\"mes\": 12},", "\"mes\": 8},"},
             {"\"2025-01-01\"", "\"2025-05-01\""}, {"\"periodo_referencia_data_final\": \"2025-12-31\"", "\"periodo_referencia_data_final\": \"2025-09-01\""}},
            T::dtConvenio,
            {{"RN002-PRESTACAOCONTASENTIDADE: O período de referência (de 2025-05-01 a 2025-09-01) deve estar contido "
              "no período da prestação de contas (de 01/05/2025 a 31/08/2025).",
              "#.prestacao_contas_entidade_beneficiaria", kInterno}}},
           {"mês fora de 1 a 12", {{"\"mes\": 12},", "\"mes\": 13},"}}, T::dtConvenio,
            {{"RNXXX-PRESTACAOCONTASENTIDADE: Não foi possível obter o ano/mês do descritor para validar a prestação "
              "de contas da entidade.",
              "#.descritor", kInterno}}}});
    const std::string site = kTCE + "Aba Transparência -> Preencha o campo Site.";
    // Builds the findings of rules 002 to 004, which differ in the rule number and the list name.
    // The name goes into both the message and the path. Wrapping the first piece in std::string is
    // needed because two character pointers cannot be added.
    auto requisito = [](const char* numero, const char* lista) {
        return Achado{std::string("RN") + numero + "-TRANSPARENCIA: A relação de \"" + lista +
                          "\" é obrigatória, pois foi informado que a entidade mantém site.",
                      std::string("#.transparencia.") + lista, kInterno};
    };
    // Kept apart from the lambda because this list must also have at least one entry, which
    // changes the wording, and because it has a hint for the user instead of kInterno.
    const Achado semSites{"RN001-TRANSPARENCIA: A relação de \"sitios_internet\" é obrigatória e não pode ser vazia, "
                          "pois foi informado que a entidade mantém site.",
                          "#.transparencia.sitios_internet", site};
    // All four list members, with the line break the fixture has between them. Replacing the text
    // as one block makes the four lists absent at once.
    const char* listas = "\"sitios_internet\": [{\"endereco\": \"https://osc.org.br\"}], \"requisitos_artigos_7o_8o_paragrafo_1o\": [],\n    \"requisitos_sitio_artigo_8o_paragrafo_3o\": [], \"requisitos_divulgacao_informacoes\": []";
    // The fixture itself has the three requirement lists empty and conforms, so being present is
    // enough for them; emptying sitios_internet as well adds just its own finding. When the four
    // are absent, the findings come in rule order from 001 to 004. With the flag false, none of
    // them is asked for.
    Rodar("TRANSPARENCIA",
          {{"mantém site sem as quatro listas", {{listas, "\"outras\": []"}, {"\"entidade_beneficiaria_mantem_sitio_internet\": true,", "\"entidade_beneficiaria_mantem_sitio_internet\": true, "}}, T::dtConvenio,
            {semSites, requisito("002", "requisitos_artigos_7o_8o_paragrafo_1o"),
             requisito("003", "requisitos_sitio_artigo_8o_paragrafo_3o"),
             requisito("004", "requisitos_divulgacao_informacoes")}},
           {"mantém site com as quatro vazias", {{"[{\"endereco\": \"https://osc.org.br\"}]", "[]"}}, T::dtConvenio, {semSites}},
           {"não mantém site", {{listas, "\"outras\": []"}, {"\"entidade_beneficiaria_mantem_sitio_internet\": true", "\"entidade_beneficiaria_mantem_sitio_internet\": false"}}, T::dtConvenio, {}}});
}

// A document whose narrative sections trip most rules (and without the ceded-goods member), judged as a
// management contract and as a covenant; the findings of every section, in order, against the reference
// files.
TEST(Fase5Narrativas, ArquivosDeReferencia) {
    // Cut down to its members in the same way as the conforming sections, but spliced in
    // differently below.
    std::string secoes = LerFixture("narrativas_falhas.json");
    secoes = secoes.substr(secoes.find('{') + 1);
    secoes = secoes.substr(0, secoes.rfind('}'));
    // The sections take the place of the anchor member and do not follow it. That is how the
    // member disappears from the document, and the comma already standing before it serves the
    // first section.
    const auto doc =
        json::Parse(Trocar(LerFixture("documento.json"), {{"\"termo_cessao_permissao_bens\": true", secoes}}));
    // The document breaks the narrative rules but must still follow the schema; otherwise the
    // reference files would record reactions to malformed input.
    EXPECT_EQ(FalhasDoEsquema(*doc), "");
    // One parsed document serves both kinds. The sections refused for a kind, and the rules that
    // depend on it, account for the differences between the two files.
    for (const auto& [tipo, arquivo] : {std::pair{T::dtContratoGestao, "achados_narrativas_contrato.txt"},
                                        std::pair{T::dtConvenio, "achados_narrativas_convenio.txt"}}) {
        SCOPED_TRACE(arquivo);
        std::string texto;
        // No filter by section here: every finding that Julgar returns is written, in the order
        // returned, as message, path and hint on a line each, followed by an empty line. A new
        // rule that this document trips, or a change in the order of the sections, shows up as a
        // difference. The fixed date 2026-01-08 is part of the reference too.
        for (const auto& e : Julgar(*doc, tipo, Dia(2026, 1, 8)))
            texto += e.ErrorMessage() + "\n" + e.InstancePath() + "\n" + e.CustomHint() + "\n\n";
        // The whole text is compared at once, so line endings and the empty line after the last
        // finding count.
        if (texto != LerFixture(arquivo)) {
            // Saves the text obtained under the name of the reference file, so the two can be put
            // through a diff tool. Binary mode keeps line feeds from being turned into CR LF on
            // Windows, which would show up as differences on every line.
            std::ofstream(std::string(::testing::TempDir()) + arquivo, std::ios::binary) << texto;
            // Reports a failure without leaving the loop, so a mismatch in the first file does not
            // hide one in the second.
            ADD_FAILURE() << "difere de " << arquivo << "; obtido gravado em " << ::testing::TempDir();
        }
    }
}

// The tables compare text and paths; here the node attached to a finding is compared by address.
// The four changes trip three rules in one document: the types become 7, 3, 4, so no council
// opinion is left; the term is removed while a ceded movable good remains; and goal M2 loses its
// justification.
TEST(Fase5Narrativas, NosDosAchados) {
    // The kind rules of the opinions point at the last opinion walked; the ceded-goods finding points at
    // nothing when its member is absent; a finding of a goal points at the goal.
    Doc d({{"\"tipo_parecer_ata\": 1,", "\"tipo_parecer_ata\": 7,"},
           {"\"termo_cessao_permissao_bens\": true,", ""},
           {"[{\"numero_patrimonio\": \"I-002\", \"data_cessao\": \"2025-05-05\", \"valor_cessao\": 98000.00}]", "[]"},
           {"\"Obra atrasada pelas chuvas\"", "\"\""}},
          true);
    // A management contract is needed because the council finding under RN002 and the ceded-goods
    // finding both arise for that kind and not for a covenant.
    const auto achados = Julgar(*d.doc, T::dtContratoGestao, Dia(2026, 3, 10));
    // The expected nodes are taken from the very tree that was judged. Parsing the same text again
    // would give equal content at other addresses, and the comparisons below would fail.
    const JsonValue* pareceres = d.doc->Find("publicacoes_parecer_ata");
    // First program, second goal: M2, the one not met. Its finding has a path ending in
    // justificativa, but the node expected is the goal that holds the field.
    const JsonValue* meta = d.doc->Find("relatorio_atividades")->Find("programas")->Item(0)->Find("metas")->Item(1);
    // Without this count, the loop would pass even if none of the three findings turned up.
    int vistos = 0;
    for (const auto& e : achados) {
        const std::string& m = e.ErrorMessage();
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a test for a prefix.
        if (m.rfind("RN002-PUBPARECERATA", 0) == 0) {
            // Index 2 is the last of the three opinions, the one of type 4. The path of the same
            // finding names the list as a whole, so node and path differ on purpose in what they
            // point at.
            EXPECT_EQ(e.InstanceNode(), pareceres->Item(2));
            ++vistos;
        } else if (m.rfind("RN001-TERMORELACAOBENSCEDIDOS", 0) == 0) {
            // An absent member has no node to refer to, although the finding's path still names
            // it. Code that uses the node of a finding must therefore allow for null.
            EXPECT_EQ(e.InstanceNode(), nullptr);
            ++vistos;
        } else if (m.rfind("RN010-RELATATividades", 0) == 0) {
            EXPECT_EQ(e.InstanceNode(), meta);
            ++vistos;
        }
    }
    // Each of the three findings must occur exactly once. A repeated finding fails here just as a
    // missing one does, even when its node is right.
    EXPECT_EQ(vistos, 3);
}

}  // namespace
}  // namespace qvor::murave::fase5::teste
