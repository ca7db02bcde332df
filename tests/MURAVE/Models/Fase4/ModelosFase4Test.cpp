/*
 * Checks the procurement models against their JSON schemas in both directions: what the writer
 * puts out for a model, and what the validator reports about the result. The builders return
 * filled Edital, Licitacao and Ata models that pass their schemas, and a test spoils chosen
 * members, writes the model through Escreve and passes the tree to Valida. Ajuste and Empenho
 * documents are instead parsed from fixture files. The filled models are also compared with golden
 * files, so a value changed in a builder has to be changed in its golden file too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "MURAVE/Models/Fase4/Ajuste.h"
#include "MURAVE/Models/Fase4/Ata.h"
#include "MURAVE/Models/Fase4/Edital.h"
#include "MURAVE/Models/Fase4/Empenho.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/Models/Fase4/Licitacao.h"
#include "jsonschema/JsonSchema.h"

using namespace qvor::murave::models::fase4;
using qvor::db::EncodeDate;
using qvor::json::JsonPtr;
using qvor::json::JsonValue;
using qvor::murave::types::TJSONMarshal;

namespace {

// Reads the file in binary, so line ends reach the comparisons unchanged. Opening is not checked:
// a missing file comes back as empty text, and the callers have to notice that.
std::string LeFixture(const std::string& nome) {
    std::ifstream f(std::string(QVOR_FIXTURES_FASE4) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The writer as the generation run and the selection check set it up.
JsonPtr Escreve(const qvor::murave::types::TObjetoModelo& modelo, std::vector<std::string>* zeradas = nullptr) {
    TJSONMarshal m;
    m.DateTimeIsUTC = true;
    m.DateFormat = qvor::murave::types::TJsonDateFormat::ISO8601;
    m.BytesFormat = qvor::murave::types::TJsonBytesFormat::Array;
    m.Converter().IdentCase = qvor::murave::types::TConverter::TIdentCase::Camel;
    auto r = m.Marshal(&modelo);
    // The list is filled while Marshal runs and belongs to the local marshaller, so it is copied
    // out after the call and before the return. It replaces whatever the caller's vector held.
    if (zeradas) *zeradas = m.DatasZeradas();
    return r;
}

// Holds copies of a finding's texts, so they remain usable after the validation result that Valida
// holds has gone.
struct Achado {
    std::string caminho, mensagem, dica;
};

// Looks the schema up by name, validates the document and copies out each finding's path, message
// and hint. An empty vector means the document passed.
std::vector<Achado> Valida(const JsonValue& doc, const char* esquema) {
    const JsonValue* s = EsquemaFase4(esquema);
    EXPECT_NE(s, nullptr) << esquema;
    qvor::jsonschema::IValidationResultPtr r;
    qvor::jsonschema::JsonSchema::Validate(*s, doc, 0, r);
    std::vector<Achado> achados;
    for (const auto& e : r->Errors())
        achados.push_back({e->InstancePath(), e->ErrorMessage(), e->EffectiveHint()});
    return achados;
}

// Puts each finding on a line of its own. Comparing the text with "" asserts that there are none,
// and a failure then prints what was found instead of a bare count.
std::string Caminhos(const std::vector<Achado>& a) {
    std::string s;
    for (const auto& x : a) s += x.caminho + " " + x.mensagem + "\n";
    return s;
}

// Builds a new model on each call, so a test may alter or clear parts of it without touching
// another's. As it stands it passes SCHEMA_EDITAL, so any finding in a test comes from what that
// test changed.
std::unique_ptr<edital::TEdital> EditalCompleto() {
    auto e = std::make_unique<edital::TEdital>();
    e->descritor->municipio = 3500;
    e->descritor->entidade = 12;
    e->descritor->codigoEdital = "ED-2025-0001";
    e->descritor->dataDocumento.valor = EncodeDate(2025, 3, 10);
    auto pub = std::make_unique<edital::TPublicacoes>();
    pub->dataPublicacao.valor = EncodeDate(2025, 3, 11);
    pub->veiculoPublicacao = 5;
    pub->idContratacaoPNCP = "1234567890123456789012345";
    // The flag and the list are set together here; a test that turns the flag off also clears the
    // list.
    e->publicidade->houvePublicacao = true;
    e->publicidade->publicacoes.push_back(std::move(pub));
    e->codigoUnidadeCompradora = "UASG01";
    e->tipoInstrumentoConvocatorioId = 1;
    e->modalidadeId = 6;
    e->modoDisputaId = 1;
    e->numeroCompra = "14";
    e->anoCompra = 2025;
    e->numeroProcesso = "PROC-77/2025";
    e->objetoCompra = "Aquisição de material de expediente";
    e->srp = true;
    e->dataAberturaProposta = "2025-03-12T08:00:00";
    e->dataEncerramentoProposta = "2025-03-20T17:30:00";
    e->amparoLegalId = 4;
    // The two items differ on purpose: item 1 has whole amounts (100 x 25.9 = 2590), item 2
    // fractional ones (250.5 x 1.2345 = 309.24225). Only item 2 sets patrimonio, so the golden
    // file covers that optional member both present and absent.
    for (int n = 1; n <= 2; ++n) {
        auto i = std::make_unique<edital::TItensCompra>();
        i->numeroItem = n;
        i->materialOuServico = "M";
        i->tipoBeneficioId = 4;
        i->descricao = n == 1 ? "Papel A4, resma com 500 folhas" : "Caneta esferográfica azul";
        i->quantidade = n == 1 ? 100 : 250.5;
        i->unidadeMedida = "UN";
        i->valorUnitarioEstimado = n == 1 ? 25.9 : 1.2345;
        i->valorTotal = n == 1 ? 2590 : 309.24225;
        i->criterioJulgamentoId = 1;
        i->itemCategoriaId = 3;
        if (n == 2) i->patrimonio = "PAT-9";
        e->itensCompra.push_back(std::move(i));
    }
    return e;
}

// The valid starting point for SCHEMA_LICITACAO, with one entry in each nested list so that a test
// can reach index 0 of any of them directly.
std::unique_ptr<licitacao::TLicitacao> LicitacaoCompleta() {
    auto l = std::make_unique<licitacao::TLicitacao>();
    l->descritor->municipio = 3500;
    l->descritor->entidade = 12;
    l->descritor->codigoEdital = "ED-2025-0001";
    l->recursoBID = 3;
    l->tipoNatureza = 1;
    l->viabilidadeContratacao = 1;
    l->interposicaoRecurso = 2;
    l->exigenciaGarantiaLicitantes = 1;
    l->percentualValor = 5;
    l->quitacaoTributosFederais = true;
    l->declaracaoRecursosContratacao = true;
    // Both codes are accepted by the schema; the writing-rules test puts 99 in their place to get
    // a finding.
    l->fonteRecursosContratacao = {1, 91};
    l->contratacaoConduzida = true;
    auto c = std::make_unique<licitacao::TCpfsCondutores>();
    c->cpfCondutor = "52998224725";
    l->cpfsCondutores.push_back(std::move(c));
    l->exigenciaIndicesEconomicos = 1;
    auto ind = std::make_unique<licitacao::TIndicesEconomicos>();
    ind->tipoIndice = 1;
    ind->nomeIndice = "Liquidez corrente";
    ind->valorIndice = 1.5;
    l->indicesEconomicos.push_back(std::move(ind));
    auto item = std::make_unique<licitacao::TItens>();
    item->numeroItem = 1;
    item->tipoOrcamento = 1;
    item->valor = 25.9;
    item->dataOrcamento.valor = EncodeDate(2025, 2, 1);
    item->situacaoCompraItemId = 2;
    item->dataSituacaoItem.valor = EncodeDate(2025, 3, 25);
    item->tipoValor = "M";
    item->tipoProposta = 1;
    auto lic = std::make_unique<licitacao::TLicitantes>();
    lic->tipoPessoaId = "PJ";
    lic->niPessoa = "11222333000181";
    lic->declaracaoMEouEPP = 1;
    lic->valor = 24.5;
    lic->resultadoHabilitacao = 1;
    // The bidder is moved into the item before the item is moved into the model. After each move
    // the local pointer is null and must not be used again.
    item->licitantes.push_back(std::move(lic));
    l->itens.push_back(std::move(item));
    return l;
}

// The valid starting point for SCHEMA_ATA. Both item numbers and all three dates are filled,
// because an empty numeroItem is a finding and a zero date is written as 1899-12-30.
std::unique_ptr<ata::TAta> AtaCompleta() {
    auto a = std::make_unique<ata::TAta>();
    a->descritor->municipio = 3500;
    a->descritor->entidade = 12;
    a->descritor->codigoEdital = "ED-2025-0001";
    a->descritor->codigoAta = "ATA-2025-0003";
    a->descritor->anoCompra = 2025;
    a->numeroItem = {1, 2};
    a->numeroAtaRegistroPreco = "3/2025";
    a->anoAta = 2025;
    a->dataAssinatura.valor = EncodeDate(2025, 4, 1);
    a->dataVigenciaInicio.valor = EncodeDate(2025, 4, 2);
    a->dataVigenciaFim.valor = EncodeDate(2026, 4, 1);
    return a;
}

// Parses the file again on each call, so a test can add or remove members in the tree it gets
// without affecting other tests.
JsonPtr Fixture(const char* nome) { return qvor::json::Parse(LeFixture(nome)); }

}  // namespace

TEST(ModelosFase4, SchemasAreDraft07AndValidAgainstTheMetaSchema) {
    const JsonValue* meta = qvor::jsonschema::FindEmbeddedMetaSchema("http://json-schema.org/draft-07/schema#");
    ASSERT_NE(meta, nullptr);
    for (const char* nome : {"SCHEMA_EDITAL", "SCHEMA_LICITACAO", "SCHEMA_ATA", "SCHEMA_AJUSTE", "SCHEMA_EMPENHO"}) {
        SCOPED_TRACE(nome);
        const JsonValue* s = EsquemaFase4(nome);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Find("$schema")->Text(), "http://json-schema.org/draft-07/schema#");
        qvor::jsonschema::IValidationResultPtr r;
        // Here the schema itself is the document being checked, and the meta-schema takes the
        // place of the schema.
        qvor::jsonschema::JsonSchema::Validate(*meta, *s, 2, r);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty error list.
        EXPECT_TRUE(r->Errors().empty()) << r->Errors().front()->ErrorMessage();
    }
    // Pointers are compared, not contents: the lookup ignores letter case, and both spellings
    // yield the same tree. An unknown name gives null from EsquemaFase4 and empty text from
    // TextoEsquemaFase4.
    EXPECT_EQ(EsquemaFase4("schema_edital"), EsquemaFase4("SCHEMA_EDITAL"));
    EXPECT_EQ(EsquemaFase4("SCHEMA_CONTRATO"), nullptr);
    EXPECT_TRUE(TextoEsquemaFase4("SCHEMA_X").empty());

    // Goes down one "properties" level for each name in the path and returns the $id found there,
    // or "(none)" if that node has none. A path naming a member the schema lacks would break the
    // walk, so the names must exist.
    auto id = [](const char* esquema, std::initializer_list<const char*> caminho) {
        const JsonValue* n = EsquemaFase4(esquema);
        for (const char* p : caminho) n = n->Find("properties")->Find(p);
        const JsonValue* v = n->Find("$id");
        return v ? v->Text() : std::string("(none)");
    };
    // An id is compared as it stands in the schema and need not repeat the member's path:
    // dataDocumento and, in the Ata, anoCompra both carry the dataPublicacao id.
    EXPECT_EQ(id("SCHEMA_EDITAL", {"descritor", "dataDocumento"}), "#root/descritor/dataPublicacao");
    EXPECT_EQ(id("SCHEMA_EDITAL", {"descritor", "retificacao"}), "(none)");
    EXPECT_EQ(id("SCHEMA_ATA", {"descritor", "anoCompra"}), "#root/descritor/dataPublicacao");
    EXPECT_EQ(id("SCHEMA_EMPENHO", {"codigoContrato"}), "#root/codigoContrato");
    EXPECT_EQ(id("SCHEMA_EMPENHO", {"fonteRecurso"}), "#root/fonteRecurso");
    EXPECT_EQ(id("SCHEMA_EMPENHO", {"dataEmissaoEmpenho"}), "(none)");
    EXPECT_EQ(id("SCHEMA_AJUSTE", {"descritor", "cnpjGerenciadora"}), "#root/descritor/cnpjGerenciadora");
}

// The five schemas leaf by leaf (their titles, descriptions, enumerations, bounds, patterns, required lists and
// ids, each as "path = value"), whole against the lists kept in fixtures/<schema>.esperado: a changed, added or
// dropped literal is a difference.
TEST(ModelosFase4, SchemaLeavesEqualTheExpectedLists) {
    for (const char* esquema : {"SCHEMA_EDITAL", "SCHEMA_LICITACAO", "SCHEMA_ATA", "SCHEMA_AJUSTE", "SCHEMA_EMPENHO"}) {
        SCOPED_TRACE(esquema);
        std::vector<std::string> folhas;
        // A std::function, because the lambda calls itself through the captured reference. The
        // path grows by "/name" for a member and "/index" for an array element.
        std::function<void(const JsonValue&, const std::string&)> percorre = [&](const JsonValue& v, const std::string& p) {
            if (v.IsObject()) {
                for (const auto& m : v.Members()) percorre(*m.value, p + "/" + m.name);
            } else if (v.IsArray() && std::none_of(v.Items().begin(), v.Items().end(), [](const auto& i) {
                           return i->IsObject() || i->IsArray();
                       })) {
                // An array of plain values is a single leaf, so an enumeration gives one line such
                // as ".../enum = [1,2,3]", and the order inside it counts. none_of is true for an
                // empty array, which therefore gives "[]" as its leaf.
                folhas.push_back(p + " = " + qvor::json::WriteCompact(v));
            } else if (v.IsArray()) {
                // An array holding at least one object or array is walked by index instead, so
                // each nested literal gets a line of its own.
                for (std::size_t i = 0; i < v.Items().size(); ++i) percorre(*v.Items()[i], p + "/" + std::to_string(i));
            } else {
                folhas.push_back(p + " = " + qvor::json::WriteCompact(v));
            }
        };
        percorre(*EsquemaFase4(esquema), "");
        // set_difference needs both ranges sorted. Sorting also means that the order of members in
        // the schema, and of lines in the list file, makes no difference.
        std::sort(folhas.begin(), folhas.end());
        std::vector<std::string> esperadas;
        std::istringstream in(LeFixture(std::string(esquema) + ".esperado"));
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) esperadas.push_back(l);
        std::sort(esperadas.begin(), esperadas.end());
        // An unreadable list file reads as empty text. Stopping here reports that directly instead
        // of listing each leaf as surplus.
        ASSERT_FALSE(esperadas.empty());
        std::vector<std::string> sobram, faltam;
        // sobram gets the leaves the schema has beyond the list, faltam those the list has beyond
        // the schema. A changed literal shows up in both, with its new value in the first and its
        // old one in the second.
        std::set_difference(folhas.begin(), folhas.end(), esperadas.begin(), esperadas.end(), std::back_inserter(sobram));
        std::set_difference(esperadas.begin(), esperadas.end(), folhas.begin(), folhas.end(), std::back_inserter(faltam));
        EXPECT_EQ(sobram, std::vector<std::string>{});
        EXPECT_EQ(faltam, std::vector<std::string>{});
    }
}

TEST(ModelosFase4, WrittenDocumentsEqualTheirGoldenFilesAndPassTheirSchemas) {
    const struct {
        const char* golden;
        const char* esquema;
        // The tree is used after the temporary model it was written from has been destroyed, so it
        // must hold its own values.
        JsonPtr doc;
    } casos[] = {
        {"edital_completo.json", "SCHEMA_EDITAL", Escreve(*EditalCompleto())},
        {"licitacao_completa.json", "SCHEMA_LICITACAO", Escreve(*LicitacaoCompleta())},
        {"ata_completa.json", "SCHEMA_ATA", Escreve(*AtaCompleta())},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        // The golden files end with a line feed, which WriteCompact does not add.
        EXPECT_EQ(qvor::json::WriteCompact(*c.doc) + "\n", LeFixture(c.golden));
        EXPECT_EQ(Caminhos(Valida(*c.doc, c.esquema)), "");
    }
    // These two documents are only validated: they come from fixtures, not from a filled model, so
    // nothing here covers how their models are written.
    for (const auto& [fixture, esquema] : {std::pair{"ajuste_completo.json", "SCHEMA_AJUSTE"},
                                           std::pair{"empenho_completo.json", "SCHEMA_EMPENHO"}}) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(Caminhos(Valida(*Fixture(fixture), esquema)), "");
    }
}

TEST(ModelosFase4, EditalWritingRulesAndSchemaFindings) {
    auto e = EditalCompleto();
    // Empties members of both sorts. An optional one such as informacaoComplementar disappears
    // from the document, while a marked one such as numeroCompra is written even when empty.
    e->informacaoComplementar = "";
    e->numeroCompra = "";
    e->srp = false;
    e->modoDisputaId = 0;
    e->descritor->dataDocumento.valor = 0;
    e->publicidade->houvePublicacao = false;
    e->publicidade->publicacoes.clear();
    e->itensCompra[0]->patrimonio = "";
    std::vector<std::string> zeradas;
    auto doc = Escreve(*e, &zeradas);
    EXPECT_EQ(doc->Find("informacaoComplementar"), nullptr);
    EXPECT_EQ(doc->Find("linkSistemaOrigem"), nullptr);
    EXPECT_EQ(doc->Find("numeroCompra")->Text(), "");
    // False is a value, not an empty member, so it is written.
    EXPECT_TRUE(doc->Find("srp")->IsFalse());
    EXPECT_EQ(doc->Find("modoDisputaId")->Text(), "0");
    // A date of 0 is day zero of the date count, 1899-12-30. It is written as an ordinary date,
    // and the zero-date list is what tells the caller that it was not filled in.
    EXPECT_EQ(doc->Find("descritor")->Find("dataDocumento")->Text(), "1899-12-30");
    EXPECT_EQ(zeradas, std::vector<std::string>{"#.descritor.dataDocumento"});
    // The empty publicacoes list is left out altogether, in contrast to itensCompra, which is
    // written as [] further down.
    EXPECT_EQ(qvor::json::WriteCompact(*doc->Find("publicidade")), R"({"houvePublicacao":false})");
    EXPECT_EQ(doc->Find("itensCompra")->Item(0)->Find("patrimonio"), nullptr);
    EXPECT_EQ(doc->Find("itensCompra")->Item(0)->Find("codigoRegistroImobiliario"), nullptr);
    EXPECT_EQ(doc->Find("itensCompra")->Item(0)->Find("quantidade")->Text(), "100.0");

    // Puts the date back and leaves the other changes in place. The single finding then shows that
    // the empty numeroCompra and the missing publicacoes are accepted, and only the 0 in
    // modoDisputaId is not.
    e->descritor->dataDocumento.valor = EncodeDate(2025, 3, 10);
    doc = Escreve(*e);
    auto achados = Valida(*doc, "SCHEMA_EDITAL");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_EQ(achados[0].caminho, "#.modoDisputaId");
    EXPECT_EQ(achados[0].dica, "O valor deve ser exatamente um dos seguintes: [1,2,3,4,5,6]");

    auto semItens = EditalCompleto();
    // The empty list is still written, so the validator reports too few items rather than a
    // missing member.
    semItens->itensCompra.clear();
    semItens->anoCompra = 1800;  // not bounded under draft-07
    doc = Escreve(*semItens);
    EXPECT_EQ(qvor::json::WriteCompact(*doc->Find("itensCompra")), "[]");
    achados = Valida(*doc, "SCHEMA_EDITAL");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_EQ(achados[0].mensagem, "O array contém menos que o mínimo de 1 itens");

    doc = Escreve(*EditalCompleto());
    // Added to the tree after writing, since the model has no such member. The root of this schema
    // accepts no unknown names; the root of SCHEMA_AJUSTE does.
    doc->AddMember("membroExtra", JsonValue::MakeInteger(1));
    achados = Valida(*doc, "SCHEMA_EDITAL");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_NE(achados[0].caminho.find("membroExtra"), std::string::npos);
}

TEST(ModelosFase4, LicitacaoWritingRulesAndSchemaFindings) {
    auto l = LicitacaoCompleta();
    l->quitacaoTributosFederais = false;
    // Zero is treated by member: audienciaPublica, percentualValor and a bidder's valor are
    // dropped at 0, while recursoBID, tipoOrcamento and valorIndice are written as 0 or 0.0.
    l->audienciaPublica = 0;
    l->recursoBID = 0;
    l->percentualValor = 0;
    l->fonteRecursosContratacao.clear();
    l->itens[0]->tipoOrcamento = 0;
    l->itens[0]->licitantes[0]->valor = 0;
    l->indicesEconomicos[0]->valorIndice = 0;
    // An item without bidders, to show that its licitantes list is written as [] and that the
    // schema accepts this.
    auto item2 = std::make_unique<licitacao::TItens>();
    item2->numeroItem = 2;
    item2->situacaoCompraItemId = 1;
    item2->dataSituacaoItem.valor = EncodeDate(2025, 3, 25);
    item2->tipoValor = "M";
    item2->tipoProposta = 1;
    l->itens.push_back(std::move(item2));
    auto doc = Escreve(*l);
    // Six booleans, some of them untouched by the builder: each must be in the document whatever
    // its value.
    for (const char* b : {"quitacaoTributosFederais", "quitacaoTributosEstaduais", "quitacaoTributosMunicipais",
                          "exigenciaCurriculo", "exigenciaVistoCREA", "declaracaoRecursosContratacao"})
        EXPECT_NE(doc->Find(b), nullptr) << b;
    EXPECT_EQ(doc->Find("audienciaPublica"), nullptr);
    EXPECT_EQ(doc->Find("percentualValor"), nullptr);
    EXPECT_EQ(doc->Find("fonteRecursosContratacao"), nullptr);
    EXPECT_EQ(doc->Find("recursoBID")->Text(), "0");
    const JsonValue* item = doc->Find("itens")->Item(0);
    EXPECT_EQ(item->Find("tipoOrcamento")->Text(), "0");
    EXPECT_EQ(item->Find("licitantes")->Item(0)->Find("valor"), nullptr);
    EXPECT_EQ(doc->Find("indicesEconomicos")->Item(0)->Find("valorIndice")->Text(), "0.0");
    EXPECT_EQ(qvor::json::WriteCompact(*doc->Find("itens")->Item(1)->Find("licitantes")), "[]");
    const auto achados = Valida(*doc, "SCHEMA_LICITACAO");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);  // only the zero recursoBID
    EXPECT_EQ(achados[0].caminho, "#.recursoBID");

    l = LicitacaoCompleta();
    l->fonteRecursosContratacao = {99};
    const auto fontes = Valida(*Escreve(*l), "SCHEMA_LICITACAO");
    ASSERT_EQ(fontes.size(), 1u) << Caminhos(fontes);
    // rfind with position 0 tests for a prefix, so the path may go on after the member's name, for
    // instance with an element index.
    EXPECT_EQ(fontes[0].caminho.rfind("#.fonteRecursosContratacao", 0), 0u);
}

TEST(ModelosFase4, AtaAjusteAndEmpenhoAgainstTheirSchemas) {
    auto a = AtaCompleta();
    // Two members are spoilt but only one finding is expected: the schema refuses the empty item
    // list and accepts the 1899-12-30 end date, which only the zero-date list gives away.
    a->numeroItem.clear();
    a->dataVigenciaFim.valor = 0;
    std::vector<std::string> zeradas;
    auto doc = Escreve(*a, &zeradas);
    EXPECT_EQ(qvor::json::WriteCompact(*doc->Find("numeroItem")), "[]");
    EXPECT_EQ(doc->Find("dataVigenciaFim")->Text(), "1899-12-30");
    EXPECT_EQ(zeradas, std::vector<std::string>{"#.dataVigenciaFim"});
    auto achados = Valida(*doc, "SCHEMA_ATA");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_EQ(achados[0].caminho, "#.numeroItem");
    // The item numbers are written as reals, so 1 and 2 appear as 1.0 and 2.0, and the schema
    // accepts them in that form.
    EXPECT_EQ(qvor::json::WriteCompact(*Escreve(*AtaCompleta())->Find("numeroItem")), "[1.0,2.0]");
    // every member of the Ata is marked: one of nothing but defaults still writes them all
    const ata::TAta vazia;
    EXPECT_EQ(qvor::json::WriteCompact(*Escreve(vazia)),
              R"({"descritor":{"municipio":0,"entidade":0,"codigoEdital":"","codigoAta":"","anoCompra":0,)"
              R"("retificacao":false},"numeroItem":[],"numeroAtaRegistroPreco":"","anoAta":0,)"
              R"("dataAssinatura":"1899-12-30","dataVigenciaInicio":"1899-12-30","dataVigenciaFim":"1899-12-30"})");

    auto ajuste = Fixture("ajuste_completo.json");
    // The Ajuste schema is open at the root and closed inside descritor: the same extra member
    // passes here and gives a finding one level down.
    ajuste->AddMember("membroExtra", JsonValue::MakeInteger(1));
    EXPECT_EQ(Caminhos(Valida(*ajuste, "SCHEMA_AJUSTE")), "");
    ajuste->Find("descritor")->AddMember("membroExtra", JsonValue::MakeInteger(1));
    achados = Valida(*ajuste, "SCHEMA_AJUSTE");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_EQ(achados[0].caminho.rfind("#.descritor", 0), 0u);
    EXPECT_NE(achados[0].caminho.find("membroExtra"), std::string::npos);

    auto empenho = Fixture("empenho_completo.json");
    // Removed first and then added, so the document has one fonteRecurso. The Empenho schema
    // accepts 99 here, though the Licitacao schema refuses it as a funding source.
    empenho->RemoveMember("fonteRecurso");
    empenho->AddMember("fonteRecurso", JsonValue::MakeInteger(99));
    EXPECT_EQ(Caminhos(Valida(*empenho, "SCHEMA_EMPENHO")), "");
    empenho->Find("descritor")->RemoveMember("numeroEmpenho");
    // The value stays a string, so the finding concerns its content: the schema does not accept
    // "0123".
    empenho->Find("descritor")->AddMember("numeroEmpenho", JsonValue::MakeString("0123"));
    achados = Valida(*empenho, "SCHEMA_EMPENHO");
    ASSERT_EQ(achados.size(), 1u) << Caminhos(achados);
    EXPECT_EQ(achados[0].caminho, "#.descritor.numeroEmpenho");
}

TEST(ModelosFase4, ModelsOwnTheirParts) {
    // A new model already owns its single parts, which is why the builders write through descritor
    // and publicidade without creating them. Its lists start empty.
    edital::TEdital e;
    ASSERT_NE(e.descritor, nullptr);
    ASSERT_NE(e.publicidade, nullptr);
    EXPECT_TRUE(e.publicidade->publicacoes.empty());
    EXPECT_TRUE(e.itensCompra.empty());
    ajuste::TAjuste aj;
    ASSERT_NE(aj.descritor, nullptr);
    EXPECT_TRUE(aj.itens.empty() && aj.despesas.empty() && aj.fonteRecursosContratacao.empty());
    // The model's member order is its declaration order; the Ajuste model keeps its own order.
    const auto& membros = aj.descritor->Classe().membros;
    // Positions count from 0, so these are the fifth and the twenty-eighth member. Inserting or
    // moving a member ahead of them shifts the index and fails the test.
    EXPECT_EQ(membros[4].campo, "cnpjGerenciadora");
    EXPECT_EQ(aj.Classe().membros[27].campo, "vigenciaMeses");
}
