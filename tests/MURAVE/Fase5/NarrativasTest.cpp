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
    std::string secoes = LerFixture("narrativas.json");
    secoes = secoes.substr(secoes.find('{') + 1);
    secoes = secoes.substr(0, secoes.rfind('}'));
    return Trocar(LerFixture("documento.json"),
                  {{"\"termo_cessao_permissao_bens\": true", "\"termo_cessao_permissao_bens\": true," + secoes}});
}

struct Doc {
    json::JsonPtr doc;
    Doc(const Trocas& trocas, bool conferirEsquema) : doc(json::Parse(Trocar(DocumentoNarrativo(), trocas))) {
        if (conferirEsquema) {
            EXPECT_EQ(FalhasDoEsquema(*doc), "") << "a fixture não segue o esquema de teste";
        }
    }
};

struct Caso {
    const char* nome;
    Trocas trocas;
    T tipo;
    std::vector<Achado> esperado;
    os::RelogioFixo hoje = Dia(2026, 3, 10);
    bool conferirEsquema = true;
};

void Rodar(const std::string& secao, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Doc d(c.trocas, c.conferirEsquema);
        EXPECT_EQ(Achados(Julgar(*d.doc, c.tipo, c.hoje), secao), c.esperado);
    }
}

const T kTodos[] = {T::dtContratoGestao, T::dtConvenio, T::dtTermoFomento, T::dtTermoColaboracao, T::dtTermoParceria};

TEST(Fase5Narrativas, DocumentoConformeNosTiposAdmitidos) {
    // Each narrative section of the fixture conforms for every kind that admits it; the sections of one
    // kind only give their single pre-check finding for the others.
    Doc d({}, true);
    const std::vector<T> todos(std::begin(kTodos), std::end(kTodos));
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
        const auto achados = Julgar(*d.doc, tipo, Dia(2026, 3, 10));
        for (const auto& [secao, tipos] : secoes) {
            SCOPED_TRACE(secao);
            const bool admitido = std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
            const auto daSecao = Achados(achados, secao);
            if (admitido) {
                EXPECT_EQ(daSecao, std::vector<Achado>{});
            } else {
                ASSERT_EQ(daSecao.size(), 1u);
                EXPECT_EQ(daSecao[0].mensagem.substr(0, 6), "RNXXX-");
            }
        }
    }
}

TEST(Fase5Narrativas, RelatorioAtividades) {
    const char* kPlano =
        "(OSC) Acesse QEL -> Cadastros -> Plano de Trabalho -> (Selecione o Plano de Trabalho) -> Alterar -> Corrigir "
        "o campo Projeto.";
    const char* kExecucao =
        "(OSC) Acesse QEL -> Lançamentos -> Execução do Plano de Trabalho -> (Selecione a Execução do Plano de "
        "Trabalho) -> Alterar -> (Selecione a Meta) -> Alterar -> Corrigir o campo Justificativa.";
    const std::string dupM1 = "RN002-RELATATividades: A meta com o código \"M1\" está duplicada dentro do mesmo programa.";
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
    const Achado r006{"RN006-DADOSGERAISENTIDADE: A certidão dos responsáveis da entidade gerenciada deve ser informada "
                      "somente para prestação de contas de contrato de gestão.",
                      "#.dados_gerais_entidade_beneficiaria.identificacao_certidao_responsaveis", kDados};
    const Trocas preenchida{{"\"identificacao_certidao_responsaveis\": \" \"", "\"identificacao_certidao_responsaveis\": \"CRG-9\""}};
    Rodar("DADOSGERAISENTIDADE", {
                                     {"certidão dos responsáveis no contrato de gestão", preenchida, T::dtContratoGestao, {}},
                                     {"certidão dos responsáveis no termo de parceria", preenchida, T::dtTermoParceria, {r006}},
                                     {"certidão dos responsáveis no convênio", preenchida, T::dtConvenio, {r006}},
                                 });
    const Achado r004{"RN004-RESPONSAVEISORGAOCONCESSOR: A certidão dos responsáveis pela fiscalização da execução é "
                      "obrigatória para este tipo de prestação de contas.",
                      "#.responsaveis_membros_orgao_concessor.identificacao_certidao_responsaveis_fiscalizacao_execucao",
                      kFiscalizacao};
    const Achado r005{"RN005-RESPONSAVEISORGAOCONCESSOR: A certidão dos membros da comissão de avaliação é obrigatória "
                      "para este tipo de prestação de contas (opcional apenas para Convênios).",
                      "#.responsaveis_membros_orgao_concessor.identificacao_certidao_membros_comissao_avaliacao",
                      kComissao};
    const Trocas semComissao{{"\"identificacao_certidao_membros_comissao_avaliacao\": \"CCA-1\",", ""}};
    const Trocas ambasEmBranco{{"\"CCA-1\"", "\"\""}, {"\"CRF-1\"", "\" \""}};
    const Trocas fiscalizacaoEmBranco{{"\"CRF-1\"", "\"\""}};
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

}  // namespace
}  // namespace qvor::murave::fase5::teste
