// The edital's rules and the rule on the edital's PDF.
#include "ApoioRegras.h"

namespace qvor::murave::fase4::teste {
namespace {

using Lista = std::vector<Achado>;
constexpr auto kEdital = TFase4DocumentoTipo::f4dEdital;

// The swaps act on the fixture's text before it is parsed, so one string pair can rename a key,
// change a value's type or slip an element into an array. The search texts must follow the
// fixture's spelling, blanks after the colon included.
Lista DoEdital(const Trocas& trocas) { return AchadosDoTexto(Trocar(LerFixture("edital.json"), trocas), kEdital); }

// This is the baseline of the table below: the unchanged fixture gives no finding, so whatever a
// row reports comes from its own swaps.
TEST(RegrasEdital, DocumentoLimpoNaoTemApontamento) { EXPECT_EQ(DoEdital({}), Lista{}); }

// `esperado` is the complete list of message and path pairs, in order. An empty list says that the
// change must be tolerated, which pins a rule's limit as firmly as a finding does.
struct Caso {
    const char* nome;
    Trocas trocas;
    Lista esperado;
};

TEST(RegrasEdital, CadaRegraComAMenorMudanca) {
    // A missing list, an empty one and an object in its place all count as no publication and give
    // this text at the list's path. The rule needs `houvePublicacao` to be true: with "N" there,
    // or without `publicidade`, it stays silent.
    const std::string ed01 =
        "[RN-ED01] O campo \"houvePublicacao\" é verdadeiro, mas nenhuma publicação foi informada.";
    // A vehicle of 0 counts as not informed, so setting it on a publication that has a date is
    // enough for this finding.
    const std::string ed02 =
        "[RN-ED02] Veículo de publicação é obrigatório quando a data de publicação for informada.";
    // The limit of 25 is inclusive. The fixture's identifier has 23 characters, so adding "/2"
    // makes 25 and passes, while "/25" makes 26 and fails. A null identifier gives the same text
    // as one that is too long.
    const std::string ed03 =
        "[RN-ED03] Para publicações no PNCP (veículo 5), o campo \"idContratacaoPNCP\" é obrigatório e deve ter até "
        "25 caracteres.";
    // A name made of one blank counts as missing. The row that puts a 7 in front of the
    // publications gives no finding for the 7 itself, but the nameless one moves from [1] to [2]:
    // paths count raw array positions, not just the objects.
    const std::string ed04 =
        "[RN-ED04] O nome do veículo de publicação é obrigatório quando a opção selecionada for \"Outros\" (10).";
    // One missing date is enough, and the finding sits on the opening date even when the closing
    // date is the one that is blank. Instrument 3 with modality 9 needs no dates; instrument 2
    // with modality 8 does.
    const std::string ed06vazio =
        "[RN-ED06] Data de abertura e data de encerramento de envio de propostas são obrigatórias para certames com "
        "disputa.";
    // These three texts are search keys, kept in one place because several rows replace them.
    // Swapping a date for `"x": 1` removes the member and still leaves well-formed JSON.
    const std::string id = "\"idContratacaoPNCP\": \"46523015000135-1-000012\"";
    const std::string abre = "\"dataAberturaProposta\": \"2025-03-10T09:00:00\"";
    const std::string fecha = "\"dataEncerramentoProposta\": \"2025-03-20T17:00:00\"";
    // In the empty-list row the old elements move to an unread member "x". The dates are compared
    // by day only, so 09:00 to 08:00 on one day passes, and a date that can't be read skips the
    // comparison. An item without a number is reported as item 0. Its quantity of -0.00005 shows
    // as -0,0001, since the message rounds to four decimals, and the text "-1,5" is read as a
    // number.
    const std::vector<Caso> casos = {
        {"sem lista de publicações", {{"\"publicacoes\"", "\"outras\""}}, {{ed01, "#.publicidade.publicacoes"}}},
        {"lista vazia", {{"\"publicacoes\": [", "\"publicacoes\": [], \"x\": ["}}, {{ed01, "#.publicidade.publicacoes"}}},
        {"lista que não é array", {{"\"publicacoes\"", "\"publicacoes\": {}, \"x\""}}, {{ed01, "#.publicidade.publicacoes"}}},
        {"sem publicação e falso", {{"\"publicacoes\"", "\"outras\""}, {"\"houvePublicacao\": true", "\"houvePublicacao\": \"N\""}}, {}},
        {"sem publicidade", {{"\"publicidade\"", "\"outra\""}}, {}},
        {"data sem veículo", {{"\"veiculoPublicacao\": 5", "\"veiculoPublicacao\": 0"}},
         {{ed02, "#.publicidade.publicacoes[0].veiculoPublicacao"}}},
        {"PNCP com 26 caracteres", {{id, "\"idContratacaoPNCP\": \"46523015000135-1-000012/25\""}},
         {{ed03, "#.publicidade.publicacoes[0].idContratacaoPNCP"}}},
        {"PNCP com 25 caracteres", {{id, "\"idContratacaoPNCP\": \"46523015000135-1-000012/2\""}}, {}},
        {"PNCP sem identificador", {{id, "\"idContratacaoPNCP\": null"}}, {{ed03, "#.publicidade.publicacoes[0].idContratacaoPNCP"}}},
        {"Outros sem nome", {{"\"Jornal da Cidade\"", "\" \""}}, {{ed04, "#.publicidade.publicacoes[1].veiculoPublicacaoNome"}}},
        {"publicação que não é objeto conta o índice", {{"\"publicacoes\": [", "\"publicacoes\": [7, "}, {"\"Jornal da Cidade\"", "\"\""}},
         {{ed04, "#.publicidade.publicacoes[2].veiculoPublicacaoNome"}}},
        {"instrumento 4 e modalidade 6", {{"\"tipoInstrumentoConvocatorioId\": 1", "\"tipoInstrumentoConvocatorioId\": 4"}},
         {{"[RN-ED05] Instrumento convocatório 4 incompatível com a modalidade 6.", "#.tipoInstrumentoConvocatorioId"}}},
        {"amparo excluído 157", {{"\"amparoLegalId\": 1", "\"amparoLegalId\": 157"}},
         {{"[RN-ED10] Amparo legal 157 foi excluído do domínio do TCE (planilha da Nova Fase IV, v04).", "#.amparoLegalId"}}},
        {"amparo 156", {{"\"amparoLegalId\": 1", "\"amparoLegalId\": 156"}}, {}},
        {"só a abertura", {{fecha, "\"dataEncerramentoProposta\": \"\""}}, {{ed06vazio, "#.dataAberturaProposta"}}},
        {"só o encerramento", {{abre, "\"x\": 1"}}, {{ed06vazio, "#.dataAberturaProposta"}}},
        {"instrumento 3 sem datas", {{abre, "\"x\": 1"}, {fecha, "\"y\": 1"}, {"\"tipoInstrumentoConvocatorioId\": 1", "\"tipoInstrumentoConvocatorioId\": 3"},
                                      {"\"modalidadeId\": 6", "\"modalidadeId\": 9"}}, {}},
        {"abertura depois do encerramento",
         {{abre, "\"dataAberturaProposta\": \"2025-03-11\""}, {fecha, "\"dataEncerramentoProposta\": \"2025-03-10\""}},
         {{"[RN-ED06] Data de encerramento de propostas (2025-03-10) não pode ser anterior à data de abertura "
           "(2025-03-11).",
           "#.dataEncerramentoProposta"}}},
        {"mesmo dia, horas invertidas",
         {{abre, "\"dataAberturaProposta\": \"2025-03-10T09:00:00\""}, {fecha, "\"dataEncerramentoProposta\": \"2025-03-10T08:00:00\""}}, {}},
        {"data ilegível não compara", {{abre, "\"dataAberturaProposta\": \"11/03/2025\""}, {fecha, "\"dataEncerramentoProposta\": \"2025-03-10\""}}, {}},
        {"instrumento 2 com dispensa e sem datas", {{abre, "\"x\": 1"}, {"\"tipoInstrumentoConvocatorioId\": 1", "\"tipoInstrumentoConvocatorioId\": 2"},
                                                   {"\"modalidadeId\": 6", "\"modalidadeId\": 8"}}, {{ed06vazio, "#.dataAberturaProposta"}}},
        {"sem itens", {{"\"itensCompra\"", "\"itens\""}},
         {{"[RN-ED07] O edital deve conter pelo menos um item de compra cadastrado.", "#.itensCompra"}}},
        {"item repetido", {{"\"numeroItem\": 2", "\"numeroItem\": 1"}},
         {{"[RN-ED07] Número de item duplicado: 1.", "#.itensCompra[1].numeroItem"}}},
        {"quantidade, unitário e total", {{"\"quantidade\": 10, \"valorUnitarioEstimado\": 2.5, \"valorTotal\": 25",
                                           "\"quantidade\": 0, \"valorUnitarioEstimado\": -1, \"valorTotal\": \"-1,5\""}},
         {{"[RN-ED08] Item 1 possui quantidade zerada ou negativa (0,0000).", "#.itensCompra[0].quantidade"},
          {"[RN-ED08] Item 1 possui valor unitário negativo (-1,00).", "#.itensCompra[0].valorUnitarioEstimado"},
          {"[RN-ED08] Item 1 possui valor total negativo (-1,50).", "#.itensCompra[0].valorTotal"}}},
        {"quantidade negativa e sem número", {{"\"numeroItem\": 2, \"quantidade\": 1.5", "\"quantidade\": -0.00005"}},
         {{"[RN-ED08] Item 0 possui quantidade zerada ou negativa (-0,0001).", "#.itensCompra[1].quantidade"}}},
    };
    // Whole lists are compared, so an extra finding or another order fails too. The row's name
    // goes into the failure text because the rows share this one line.
    for (const auto& c : casos) EXPECT_EQ(DoEdital(c.trocas), c.esperado) << c.nome;
}

TEST(RegrasEdital, NosEDicas) {
    // The publications end up under "x", so the vehicle of 0 gives no RN-ED02 and only the empty
    // list is reported. `doc` has to outlive `r`, since the findings are compared with nodes that
    // belong to it.
    const auto doc = json::Parse(Trocar(LerFixture("edital.json"),
                                        {{"\"veiculoPublicacao\": 5", "\"veiculoPublicacao\": 0"},
                                         {"\"amparoLegalId\": 1", "\"amparoLegalId\": 1018"},
                                         {"\"publicacoes\": [", "\"publicacoes\": [], \"x\": ["},
                                         {"\"tipoInstrumentoConvocatorioId\": 1", "\"tipoInstrumentoConvocatorioId\": 0"},
                                         {"\"modalidadeId\": 6", "\"modalidadeId\": 11"},
                                         {"\"numeroItem\": 2", "\"numeroItem\": 1"}}));
    // Findings come in the order in which the rules run, not by rule number: RN-ED01, RN-ED05,
    // RN-ED10, then RN-ED07. The indexes below rely on that.
    const auto r = Validar(doc.get(), kEdital);
    // The size is asserted, not just expected, because the lines below index up to r[3].
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0]->InstanceNode(), nullptr);  // RN-ED01 has no node
    EXPECT_EQ(r[0]->CustomHint(), "Adicione ao menos uma publicação oficial na aba de publicidade do edital.");
    EXPECT_EQ(r[1]->ErrorMessage(), "[RN-ED05] Instrumento convocatório 0 incompatível com a modalidade 11.");
    // The path of this finding names a member, but its node is the whole document.
    EXPECT_EQ(r[1]->InstanceNode(), doc.get());
    EXPECT_EQ(r[1]->CustomHint(),
              "Edital: leilão, diálogo competitivo, concurso, concorrência e pregão; Aviso de Contratação Direta: "
              "dispensa com disputa; Ato que autoriza a Contratação Direta: dispensa sem disputa e inexigibilidade. O "
              "Chamamento Público (4) e as modalidades Manifestação de Interesse (10) e Pré-Qualificação (11) foram "
              "excluídos pelo TCE. Confira a modalidade e a disputa no cadastro da licitação (Compras).");
    EXPECT_EQ(r[2]->ErrorMessage(), "[RN-ED10] Amparo legal 1018 foi excluído do domínio do TCE (planilha da Nova Fase IV, v04).");
    EXPECT_EQ(r[2]->CustomHint(), "Escolha um amparo legal vigente no cadastro da licitação (Compras).");
    // The node is the repeated item itself, the second one, though the path goes on to its
    // `numeroItem`.
    EXPECT_EQ(r[3]->InstanceNode(), doc->Find("itensCompra")->Item(1));
    EXPECT_EQ(r[3]->CustomHint(), "Verifique a numeração sequencial dos itens do edital.");
}

TEST(RegrasEdital, DicasDasPublicacoesDatasEItens) {
    // Each publication breaks one rule: the first has a date but vehicle 0, the second is vehicle
    // 5 without an identifier, the third is vehicle 10 without a name. The date "x" shows that
    // text which is no date still counts as informed, and the "5" shows that a vehicle given as
    // text is read as a number.
    const auto doc = json::Parse(R"({"tipoInstrumentoConvocatorioId": 1, "modalidadeId": 6,
      "dataAberturaProposta": "2025-03-11", "dataEncerramentoProposta": "2025-03-10",
      "publicidade": {"houvePublicacao": 1, "publicacoes": [{"dataPublicacao": "x", "veiculoPublicacao": 0},
        {"veiculoPublicacao": "5"}, {"veiculoPublicacao": 10}]},
      "itensCompra": [{"numeroItem": 1, "quantidade": 0, "valorUnitarioEstimado": -1, "valorTotal": -1}]})");
    const auto r = Validar(doc.get(), kEdital);
    // The hints stand in the order of the findings: three for the publications, one for the dates,
    // three for the item. A rule moved elsewhere in the run breaks this list.
    const std::vector<std::string> dicas = {
        "Selecione o veículo de divulgação oficial da publicação.",
        "Informe o código de identificação da contratação no Portal Nacional de Contratações Públicas.",
        "Descreva o nome do veículo de divulgação utilizado.",
        "Ajuste o cronograma para que a data final seja igual ou posterior à data inicial.",
        "Informe quantidade estritamente maior que zero.",
        "O valor unitário estimado não pode ser negativo.",
        "O valor total do item não pode ser negativo."};
    ASSERT_EQ(r.size(), dicas.size());
    for (size_t i = 0; i < dicas.size(); ++i) EXPECT_EQ(r[i]->CustomHint(), dicas[i]) << i;
    EXPECT_EQ(r[0]->InstanceNode(), doc->Find("publicidade")->Find("publicacoes")->Item(0));

    // Instrument 2 with modality 8 is an accepted pair, which leaves just two findings: no dates
    // and no items. Without `publicidade` there is nothing to report on publications.
    const auto semDatas = json::Parse(R"({"tipoInstrumentoConvocatorioId": 2, "modalidadeId": 8})");
    const auto s = Validar(semDatas.get(), kEdital);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->CustomHint(),
              "Preencha as datas e horários de abertura e encerramento de propostas: Compras -> Cadastro de Licitação -> "
              "localize o processo -> Alterar -> aba \"1. Informações\" -> \"Período de Lançamento da Proposta Escrita\" "
              "(De e Até, com hora). Sem o período, vale a data de envio do edital (como no PNCP).");
    EXPECT_EQ(s[1]->CustomHint(), "Cadastre ao menos um item de material ou serviço no processo licitatório.");
    // With no item list to point at, the finding falls back to the document.
    EXPECT_EQ(s[1]->InstanceNode(), semDatas.get());
}

TEST(RegrasEdital, InstrumentoContraModalidade) {
    struct Par { int instrumento, modalidade; bool aponta; };
    // Modalities 10 and 11 are flagged even with instrument 0, while 0 with 6 passes. Instrument 4
    // is flagged with 6 and 20 but not with 0, 15, 18, 19 or -3, and the unknown instrument 7
    // passes with 9. With instrument 1, modality 996 is flagged but 997 and 999 are not.
    const std::vector<Par> pares = {
        {4, 6, true},   {4, 0, false},  {4, 18, false},  {0, 11, true},  {1, 999, false}, {2, 9, true},
        {1, 1, false},  {1, 7, false},  {1, 8, true},    {1, 13, false}, {1, 14, false},  {1, 996, true},
        {1, 997, false}, {1, 10, true}, {2, 8, false},   {2, 14, false}, {2, 6, true},    {3, 9, false},
        {3, 8, false},  {3, 14, false}, {3, 1, true},    {0, 10, true},  {0, 6, false},   {7, 9, false},
        {4, 15, false}, {4, 19, false}, {4, 20, true},   {4, -3, false}, {1, 12, true}};
    for (const auto& p : pares) {
        const auto doc = json::Parse("{\"tipoInstrumentoConvocatorioId\": " + std::to_string(p.instrumento) +
                                     ", \"modalidadeId\": " + std::to_string(p.modalidade) + "}");
        bool aponta = false;
        // A document of two members also trips other rules, such as the one for missing items, so
        // only RN-ED05 is looked for. `rfind` with position 0 tests the start of the message
        // without searching the rest.
        for (const auto& e : Validar(doc.get(), kEdital))
            aponta = aponta || e->ErrorMessage().rfind("[RN-ED05]", 0) == 0;
        EXPECT_EQ(aponta, p.aponta) << p.instrumento << " x " << p.modalidade;
    }
}

TEST(RegrasEdital, ItensRepetidosESemNumero) {
    // The first item of a number is accepted and later ones are reported. Index 2 repeats 1, and
    // index 3 does so as text. The "x" at index 4 is skipped but keeps its position. Index 5 has
    // no number and is taken as 0, so index 6 is the duplicate of 0. A quantity of 1 keeps RN-ED08
    // out.
    const auto doc = json::Parse(R"({"itensCompra": [
        {"numeroItem": 1, "quantidade": 1}, {"numeroItem": 2, "quantidade": 1},
        {"numeroItem": 1, "quantidade": 1}, {"numeroItem": "1", "quantidade": 1}, "x",
        {"quantidade": 1}, {"quantidade": 1}]})");
    // The full list is compared, so leaving out the instrument, the dates and `publicidade` must
    // not add findings.
    EXPECT_EQ(Achados(Validar(doc.get(), kEdital)),
              (Lista{{"[RN-ED07] Número de item duplicado: 1.", "#.itensCompra[2].numeroItem"},
                     {"[RN-ED07] Número de item duplicado: 1.", "#.itensCompra[3].numeroItem"},
                     {"[RN-ED07] Número de item duplicado: 0.", "#.itensCompra[6].numeroItem"}}));
}

TEST(RegrasEdital, PdfDoEdital) {
    struct Caso { int categoria, modalidade, classe; };
    // Class 0 gives no finding, 1 an indicative one and 2 a plain one. Category 1 gives 0 with
    // both modalities tried. Category 2 is enough for modalities 8 and 9 but not for 6. Categories
    // 0 and 3 with modality 9 give 1, and category 0 with 6 or 8 gives 2.
    for (const auto& c : std::vector<Caso>{{0, 9, 1}, {0, 8, 2}, {2, 6, 2}, {1, 6, 0}, {1, 9, 0}, {2, 8, 0},
                                           {2, 9, 0}, {0, 6, 2}, {3, 9, 1}})
        EXPECT_EQ(ClassificarPdfEdital(c.categoria, c.modalidade), c.classe) << c.categoria << "/" << c.modalidade;

    // One pointer serves all the calls below, so they also show that a call replaces what an
    // earlier one left there.
    jsonschema::IErrorPtr e;
    ApontamentoPdfEdital(1, "Passo a passo.", e);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ErrorMessage(),
              "[RN-ED09] (indicativo) Inexigibilidade sem PDF do edital, do aviso, do termo de referência ou do ato que "
              "autoriza a contratação direta: o TCE aceita o edital e registra o apontamento.");
    EXPECT_EQ(e->InstancePath(), "#.edital_pdf");
    EXPECT_EQ(e->CustomHint(), "Passo a passo.");
    // The finding is about a file and not about a JSON member, so it carries a path but neither an
    // instance node nor a root.
    EXPECT_EQ(e->InstanceNode(), nullptr);
    EXPECT_EQ(e->RootNode(), nullptr);
    EXPECT_TRUE(EhApontamentoIndicativo(e));

    ApontamentoPdfEdital(2, "Passo a passo.", e);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ErrorMessage(),
              "[RN-ED09] Não há um arquivo PDF do edital vinculado a esta licitação. Na contratação direta (dispensa ou "
              "inexigibilidade) servem também o aviso de contratação direta, o termo de referência ou o ato que "
              "autoriza a contratação.");
    EXPECT_EQ(e->InstancePath(), "#.edital_pdf");
    EXPECT_FALSE(EhApontamentoIndicativo(e));

    // `e` still holds the class 2 finding when the loop starts, so the first pass proves that
    // class 0 clears it. Classes outside 1 and 2 give no finding either.
    for (int classe : {0, 3, -1}) {
        ApontamentoPdfEdital(classe, "x", e);
        EXPECT_EQ(e, nullptr) << classe;
    }
}

}  // namespace
}  // namespace qvor::murave::fase4::teste
