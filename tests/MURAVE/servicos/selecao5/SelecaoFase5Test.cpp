// The Fase 5 selection on the real embedded engine: which agreements a search lists and with which send
// letter, the marks put back after a search, the marking rules with the rectification question, the
// order of the five searches and the batch search of an agreement.
#include "FixtureSelecaoFase5.h"

#include "platform/json/Json.h"

namespace qvor::test::selecao5 {
namespace {

using Fomento = std::vector<std::pair<std::string, std::string>>;
constexpr auto kFomento = TFase5DocumentoTipo::dtTermoFomento;

// Each test starts from the full set: 18 agreements, of which ten are promotion terms a search for
// entity 7 lists, and batches 1 and 2. Codes, batch numbers and document keys a test adds come on
// top of these.
class SelecaoFase5 : public BaseSelecaoFase5 {
protected:
    void SetUp() override {
        // The base goes first: it inserts the partners with keys 10 and 11 that the agreements
        // refer to, and sets the context of dm to partition 0.
        BaseSelecaoFase5::SetUp();
        TodosOsConvenios();
    }
};

TEST_F(SelecaoFase5, ASearchListsThePartnersAgreementsOfTheKindWithTheirSendLetter) {
    dm.BuscaTermosFomento("7");
    // The letter is not simply that of the newest document. 003 was "Recebido" on 1 March and
    // "Invalido" on 5 March and still shows "R", and 011, with only a "Rejeitado", shows nothing.
    // 004 keeps its stored "A" over a later "Gerado", and the document of 010 has the type
    // "Convenio", so it does not count for a promotion term.
    EXPECT_EQ(Linhas(dm.mmtblTermosFomento), (Fomento{{"001", ""}, {"002", "G"}, {"003", "R"}, {"004", "A"},
                                                      {"010", ""}, {"011", ""}, {"012", "M"}, {"013", "V"},
                                                      {"301", ""}, {"302", "G"}}));
    db::MemTable& t = dm.mmtblTermosFomento;
    ASSERT_TRUE(Vai(t, "001"));
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Ajuste 001");
    EXPECT_EQ(t.FieldByName("ESPECIF").AsString(), "Objeto do ajuste");
    EXPECT_EQ(t.FieldByName("PRAZO").AsInteger(), 12);
    // Stored as 15000.5; the text form has both decimals.
    EXPECT_EQ(t.FieldByName("VALOR").AsDecimal().ToString(), "15000.50");
    // The partner's CODIF (100), not the key 10 that FK_CODIF holds.
    EXPECT_EQ(t.FieldByName("CODIF").AsInteger(), 100);
    EXPECT_EQ(t.FieldByName("FORNECEDOR").AsString(), "Instituto Parceiro");
    EXPECT_EQ(t.FieldByName("INSMF").AsString(), kCnpjEntidade);

    dm.BuscaContratoGestao("7");
    EXPECT_EQ(Linhas(dm.mmtblContratosGestao), (Fomento{{"101", ""}, {"102", "A"}}));
    // another third-sector entity has no agreements here
    dm.BuscaTermosFomento("8");
    // Entity 8 is in the entity table, but its CNPJ matches neither partner, so the search does
    // run and replaces the ten rows with none. An entity that is not found leaves the rows alone,
    // as the next test shows.
    EXPECT_TRUE(dm.mmtblTermosFomento.IsEmpty());
}

TEST_F(SelecaoFase5, AnEntityMissingFromTheEntityTableEndsTheSearchAndTheTabKeepsItsRows) {
    dm.BuscaTermosFomento("7");
    ASSERT_EQ(dm.mmtblTermosFomento.RecordCount(), 10);
    dm.BuscaTermosFomento("99");
    EXPECT_EQ(dm.mmtblTermosFomento.RecordCount(), 10);
    // Without a resolver function the search ends the same way as with an unknown code.
    dm.CnpjEntidade = nullptr;
    dm.BuscaTermosFomento("7");
    EXPECT_EQ(dm.mmtblTermosFomento.RecordCount(), 10);
}

TEST_F(SelecaoFase5, OnlyAgreementsAndDocumentsOfTheCurrentPartitionCount) {
    Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (12, 5, 100, 'Instituto Parceiro', '" +
         std::string(kCnpjEntidade) + "')");
    // The pair is left out here and inserted by hand below, because Agreement writes CODIF 100
    // only for partner key 10; key 12 would get 101, while this partner's CODIF is 100.
    Agreement(Convenio("050").Parceiro(12).Particao(5).SemParceria());
    Exec("INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('050', 100, 1)");
    // a document of another partition for an agreement of partition 0
    Doc(Lote(1, 1, 5), "Termo de Fomento", "001", "Gerado", "2026-04-01 10:00:00", 5);

    // without a partition: partition 5 has no client record, so its agreement is not listed
    Contexto(-1);
    dm.BuscaTermosFomento("7");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "050"), "<absent>");
    // With partition -1 the documents are not limited to one partition either: 001 has no document
    // in partition 0, so its "G" can only come from the one in partition 5.
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "001"), "G");
    Exec("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA) VALUES (5, 5, 1)");
    dm.BuscaTermosFomento("7");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "050"), "");

    // partition 0: neither the other partition's agreement nor its document
    Contexto(0);
    dm.BuscaTermosFomento("7");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "050"), "<absent>");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "001"), "");
}

TEST_F(SelecaoFase5, TheLetterComesFromTheLatestLiveDocumentByItsStatusDate) {
    // each agreement's documents in the order of their keys
    struct Caso {
        std::string codigo;
        std::vector<std::pair<std::string, std::string>> docs;  // status, status date
        std::string letra;
    };
    // 020 and 021 hold the same two documents in opposite key order and both give "A", so the
    // status date decides and not the key. In 022 the later "Rejeitado" is passed over and "M"
    // stays. In 023 a "Gerado" one day after a "Validado" gives "G": the statuses have no rank
    // among themselves.
    const std::vector<Caso> casos = {
        {"020", {{"Recebido", "2026-03-01 10:00:00"}, {"Armazenado", "2026-03-10 10:00:00"}}, "A"},
        {"021", {{"Armazenado", "2026-03-10 10:00:00"}, {"Recebido", "2026-03-01 10:00:00"}}, "A"},
        {"022", {{"Manual", "2026-03-10 10:00:00"}, {"Rejeitado", "2026-03-20 10:00:00"}}, "M"},
        {"023", {{"Validado", "2026-03-01 10:00:00"}, {"Gerado", "2026-03-02 10:00:00"}}, "G"},
    };
    const int lote = Lote();
    for (const Caso& c : casos) {
        Agreement(Convenio(c.codigo));
        for (const auto& [status, dt] : c.docs) Doc(lote, "Termo de Fomento", c.codigo, status, dt);
    }
    dm.BuscaTermosFomento("7");
    for (const Caso& c : casos) EXPECT_EQ(Letra(dm.mmtblTermosFomento, c.codigo), c.letra) << c.codigo;
}

TEST_F(SelecaoFase5, MarkingFollowsTheSendLetter) {
    struct Caso {
        std::string codigo;
        std::optional<ui::ResultadoModal> resposta;  // the rectification question asked, with this answer
        std::string letra;                           // after the click
        bool naLista;
    };
    // An empty letter is marked at once; "G", "R" and "V" refuse the mark without a word; "A" and
    // "M" ask first, and only a yes marks. 004 comes twice, to try both answers.
    const std::vector<Caso> casos = {
        {"001", std::nullopt, "S", true},
        {"002", std::nullopt, "G", false},
        {"003", std::nullopt, "R", false},
        {"013", std::nullopt, "V", false},
        {"004", ui::ResultadoModal::Nao, "A", false},
        {"004", ui::ResultadoModal::Sim, "S", true},
        {"012", ui::ResultadoModal::Sim, "S", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The lists are cleared before the search, since a search puts back the marks it finds in
        // them; the search then reloads the letters that the previous case's click changed.
        dm.LimpaTudo();
        dm.BuscaTermosFomento("7");
        apresentador.Limpa();
        if (c.resposta) apresentador.Responde(*c.resposta);
        // The click works on the table's current row, so the cursor has to be on the agreement
        // first.
        ASSERT_TRUE(Vai(dm.mmtblTermosFomento, c.codigo));
        dm.SelecionaTermoFomento();
        EXPECT_EQ(dm.mmtblTermosFomento.FieldByName("FASE5_STATUS_ENVIO").AsString(), c.letra);
        EXPECT_EQ(dm.TermosFomento.Contem(c.codigo), c.naLista);
        ASSERT_EQ(apresentador.Quantidade(), c.resposta ? 1u : 0u);
        if (c.resposta) {
            EXPECT_EQ(apresentador.Ultimo().texto, "Você tem certeza que irá retificar a prestação de contas já enviada?");
            EXPECT_EQ(apresentador.Ultimo().tipo, ui::TipoDialogo::Confirmacao);
        }
    }
    // a second click unmarks; the letters are never written back
    dm.LimpaTudo();
    dm.BuscaTermosFomento("7");
    ASSERT_TRUE(Vai(dm.mmtblTermosFomento, "001"));
    dm.SelecionaTermoFomento();
    // A document is attached so that the second click can be seen to drop it together with the
    // mark.
    dm.TermosFomento.Documentos["001"] = std::make_shared<json::JsonValue>();
    dm.SelecionaTermoFomento();
    // Unmarking leaves "N", not the empty letter the row had before the first click.
    EXPECT_EQ(dm.mmtblTermosFomento.FieldByName("FASE5_STATUS_ENVIO").AsString(), "N");
    EXPECT_FALSE(dm.TermosFomento.Contem("001"));
    EXPECT_TRUE(dm.TermosFomento.Documentos.empty());
    db::Query q(con);
    // The fixture stores only "A", "M", "R" or null, so an "S" or "N" found here could only come
    // from a click.
    q.SetSQL("SELECT COUNT(*) FROM CADCONV WHERE FASE5_STATUS_ENVIO IN ('S', 'N')");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 0);
    // an empty table: nothing happens
    dm.SelecionaConvenio();
    EXPECT_TRUE(dm.Convenios.Chaves.empty());
}

TEST_F(SelecaoFase5, TheListKeepsTheMarkingOrderWithoutDuplicates) {
    dm.BuscaTermosFomento("7");
    // Marked out of code order on purpose: the rows run 001, 010, 011, so a list rebuilt from the
    // rows would differ from the expected one.
    for (const char* codigo : {"011", "001", "010"}) {
        ASSERT_TRUE(Vai(dm.mmtblTermosFomento, codigo));
        dm.SelecionaTermoFomento();
    }
    // a search puts the marks back without adding any twice
    dm.BuscaTermosFomento("7");
    EXPECT_EQ(dm.TermosFomento.Chaves, (std::vector<std::string>{"011", "001", "010"}));
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "010"), "S");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "002"), "G");
}

TEST_F(SelecaoFase5, AMarkedAgreementWhoseLetterIsNoLongerEmptyLeavesTheListWithItsDocument) {
    dm.BuscaTermosFomento("7");
    for (const char* codigo : {"001", "010"}) {
        ASSERT_TRUE(Vai(dm.mmtblTermosFomento, codigo));
        dm.SelecionaTermoFomento();
    }
    dm.TermosFomento.Documentos["001"] = std::make_shared<json::JsonValue>();
    // a batch was saved meanwhile
    Doc(Lote(), "Termo de Fomento", "001", "Gerado", "2026-05-01 10:00:00");
    dm.BuscaTermosFomento("7");
    // 001 now reads "G" from the new batch, so its mark is dropped instead of put back; 010 still
    // has an empty letter and stays.
    EXPECT_EQ(dm.TermosFomento.Chaves, (std::vector<std::string>{"010"}));
    EXPECT_EQ(dm.TermosFomento.Documentos.count("001"), 0u);
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "001"), "G");
    EXPECT_EQ(Letra(dm.mmtblTermosFomento, "010"), "S");
}

TEST_F(SelecaoFase5, BuscaTudoRunsTheFiveSearchesInOrderAndANewEntityClearsTheLists) {
    std::vector<TFase5DocumentoTipo> ordem;
    dm.FOnSelecaoAlterada = [&](TFase5DocumentoTipo t) { ordem.push_back(t); };
    dm.BuscaTudo("7");
    EXPECT_EQ(dm.FEmpresaAtual, "7");
    // Compared before any click or further search, because the callback stays set and could add to
    // the vector. Equality also shows that each kind was reported exactly once.
    EXPECT_EQ(ordem, (std::vector<TFase5DocumentoTipo>(TiposFase5().begin(), TiposFase5().end())));
    ASSERT_TRUE(Vai(dm.mmtblTermosFomento, "001"));
    dm.SelecionaTermoFomento();
    ASSERT_TRUE(Vai(dm.mmtblContratosGestao, "101"));
    dm.SelecionaContratoGestao();

    // the same entity: the marks come back
    dm.BuscaTudo("7");
    EXPECT_EQ(dm.TermosFomento.Chaves, (std::vector<std::string>{"001"}));
    EXPECT_EQ(Letra(dm.mmtblContratosGestao, "101"), "S");
    // another entity clears every list
    dm.BuscaTudo("8");
    EXPECT_EQ(dm.FEmpresaAtual, "8");
    EXPECT_TRUE(dm.TermosFomento.Chaves.empty());
    EXPECT_TRUE(dm.ContratosGestao.Chaves.empty());
}

TEST_F(SelecaoFase5, TheBatchSearchOfAnAgreement) {
    int aberturas = 0;
    std::vector<std::string> lotes;
    // The opener stands in for the search window: it records each row as status/batch
    // code/environment, for example "Recebido/1/1".
    DefineAbreBuscaLotesFase5([&](TDmMuraveFase5Selecao&, db::MemTable& t) {
        ++aberturas;
        for (t.First(); !t.Eof(); t.Next())
            lotes.push_back(t.FieldByName("STATUS").AsString() + "/" + t.FieldByName("CODIGO_LOTE").AsString() + "/" +
                            t.FieldByName("AMBIENTE").AsString());
    });
    // never saved
    dm.BuscaLotes("001", "1");
    EXPECT_EQ(aberturas, 0);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto, "Não foi encontrado lotes gerados para o convênio selecionado!");
    // the documents of the QVOR entity's batches only, any status and kind
    Doc(Lote(2), "Termo de Fomento", "003", "Gerado", "2026-06-01 10:00:00");
    dm.BuscaLotes("003", "1");
    EXPECT_EQ(aberturas, 1);
    // Batch 2 comes before batch 1. "Invalido" is listed although it gives no send letter, and the
    // document just added is left out because its batch belongs to entity 2.
    EXPECT_EQ(lotes, (std::vector<std::string>{"Invalido/2/1", "Recebido/1/1"}));
    // Still the one message of the first search: when batches are found, only the opener is
    // called.
    EXPECT_EQ(apresentador.Quantidade(), 1u);
    // The opener is set outside the fixture and captures this test's local variables by reference,
    // so it must be removed before they go out of scope.
    DefineAbreBuscaLotesFase5(nullptr);
}

// Needs no database, hence a plain TEST. Case and surrounding blanks do not matter ("g" gives 6, "
// R " gives 8), and a letter without an image gives -1, which includes the valid letter "V".
TEST(SelecaoFase5Imagens, TheStatusImageOfEachLetter) {
    const std::vector<std::pair<std::string, int>> casos = {{"S", 4},  {"g", 6},  {" R ", 8}, {"A", 10}, {"M", 12},
                                                            {"N", -1}, {"V", -1}, {"", -1},   {"X", -1}};
    for (const auto& [letra, imagem] : casos) EXPECT_EQ(ImagemStatusFase5(letra), imagem) << letra;
}

}  // namespace
}  // namespace qvor::test::selecao5
