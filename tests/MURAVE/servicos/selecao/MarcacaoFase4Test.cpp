// The marks of the Fase 4 selection on the real engine: refusals and questions while marking one row or a
// whole tab, the tab's counters, the record's last JSON, and the manual declaration of a generated
// document.
#include "FixtureSelecao.h"

#include <algorithm>
#include <optional>

#include "platform/db/Query.h"

using namespace qvor;
using namespace qvor::test::selecao;
using ui::ResultadoModal;

namespace {

// Fixture for marking rows by hand. The permission callbacks of the data module are replaced by
// lookups in a plain list, and the helpers set the PNCP policy, place a table's cursor and read a
// document's state straight from the database, so a test can compare what the module holds in
// memory with what was written.
class MarcacaoFase4 : public BaseSelecao {
protected:
    // Starts empty, so every right is refused until a test fills it.
    std::vector<std::string> permissoes;  // what the current user may do
    void SetUp() override {
        BaseSelecao::SetUp();
        // The lambda holds the fixture, not a copy of the list, so a right assigned in the middle
        // of a test counts from the next call on.
        dm->Programa.pode = [this](const std::string& chave) {
            return std::find(permissoes.begin(), permissoes.end(), chave) != permissoes.end();
        };
        // Answers like the silent check and shows nothing, so a refusal adds no entry to the
        // dialogs the tests count.
        dm->Programa.podeOuAvisa = [this](const std::string& chave, const std::string&) {
            return dm->Programa.pode(chave);
        };
    }
    // MATCHING on the three key columns rewrites the same row, so a test can change the policy as
    // often as it likes.
    void Politica(const std::string& letra) {
        Exec("UPDATE OR INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', '" +
             letra + "') MATCHING (DB, MODULO, PARAMETRO)");
    }
    // Puts the table on the row of a key.
    static void Linha(db::MemTable& t, const std::string& chave, const std::string& campo = "PROCLIC") {
        // Leaves the cursor on the first matching row, which is the row the Seleciona calls then
        // act on. With no match, FAIL ends this helper only and the calling test goes on.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(campo).AsString() == chave) return;
        FAIL() << "no row " << chave;
    }
    std::string Status(std::int64_t pk) {
        db::Query q(con);
        q.SetSQL("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return q.Eof() ? "<none>" : q.FieldByName("STATUS").AsString();
    }
};

TEST_F(MarcacaoFase4, UmaLinhaAguardandoEnviadaESemPncp) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/26", "2026-03-10");
    Processo(3, "000125/26", "2026-03-10", "", "", false);  // not in the portal
    // These two documents decide the Licitação tab: 000124/26 is free because its Edital is
    // stored, 000123/26 waits on an Edital only generated, and 000125/26 waits because it has no
    // Edital at all.
    const int l2 = Lote(2);
    Doc(l2, "Edital", "000123/26", "Gerado");
    Doc(l2, "Edital", "000124/26", "Armazenado");
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    int avisos = 0;
    // Counts the change notifications; a refused mark must raise none.
    dm->FOnSelecaoAlterada = [&](TDmMuraveFase4Selecao&) { ++avisos; };

    // a waiting Licitação: the warning, nothing changes
    Linha(dm->mmtblLicitacoes, "000123/26");
    dm->SelecionaLicitacao();
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const auto aviso = apresentador.Ultimo();
    EXPECT_TRUE((aviso.titulo + aviso.texto).find("Seleção da Nova Fase IV") != std::string::npos);
    EXPECT_NE(aviso.texto.find("Este registro ainda não pode ser selecionado: a etapa anterior não foi concluída."),
              std::string::npos);
    EXPECT_NE(aviso.texto.find("Aguardando: <b>Edital 000123/26: Gerado</b>"), std::string::npos) << aviso.texto;
    EXPECT_NE(aviso.texto.find("O TCE só aceita cada documento depois que o anterior foi armazenado"), std::string::npos);
    EXPECT_TRUE(dm->_Licitacoes.Chaves.empty());
    EXPECT_EQ(dm->mmtblLicitacoes.FieldByName("ENVIOU_TCE").AsString(), "N");
    EXPECT_EQ(avisos, 0);

    // an Edital already stored: the rectification question; No leaves it, Yes marks it
    dm->BuscaEditais("1");
    Linha(dm->mmtblEditais, "000124/26");
    apresentador.Limpa();
    // The answer is queued before the call because the question is asked and answered inside
    // SelecionaEdital.
    apresentador.Responde(ResultadoModal::Nao);
    dm->SelecionaEdital();
    EXPECT_EQ(apresentador.Ultimo().texto, "Você tem certeza que irá retificar a prestação de contas já enviada?");
    EXPECT_TRUE(dm->_Editais.Chaves.empty());
    apresentador.Responde(ResultadoModal::Sim);
    // The No left the row unmarked and the cursor in place, so the same call is a fresh attempt to
    // mark and asks again.
    dm->SelecionaEdital();
    EXPECT_EQ(dm->_Editais.Chaves, std::vector<std::string>{"000124/26"});
    EXPECT_EQ(dm->mmtblEditais.FieldByName("ENVIOU_TCE").AsString(), "S");
    // unmarking asks nothing and gives the row its state letter back
    apresentador.Limpa();
    dm->SelecionaEdital();
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    // The letter comes from the stored Edital: "A", not the "N" of a row that was never sent.
    EXPECT_EQ(dm->mmtblEditais.FieldByName("ENVIOU_TCE").AsString(), "A");
    EXPECT_TRUE(dm->_Editais.Chaves.empty());

    // a process without PNCP under each policy
    struct Caso {
        const char* politica;
        // Empty when no question is expected; no answer is queued then.
        std::optional<ResultadoModal> resposta;
        size_t perguntas;
        bool marcado;
    };
    const Caso casos[] = {{"P", ResultadoModal::Nao, 1, false}, {"P", ResultadoModal::Sim, 1, true}, {"S", {}, 0, true}};
    for (const Caso& c : casos) {
        Politica(c.politica);
        // Marked keys survive a new search. Without this, the key marked by the "P" and Yes case
        // would still be there in the "S" case, which could then no longer show that its own call
        // made the mark.
        dm->_Editais.Limpa();
        dm->BuscaEditais("1");
        Linha(dm->mmtblEditais, "000125/26");
        apresentador.Limpa();
        if (c.resposta) apresentador.Responde(*c.resposta);
        dm->SelecionaEdital();
        EXPECT_EQ(apresentador.Quantidade(), c.perguntas) << c.politica;
        if (c.perguntas) {
            EXPECT_EQ(apresentador.Ultimo().texto,
                      "1 processo(s) sem publicação no PNCP: 000125/26.\r\n\r\nA MURAVE orienta publicar no PNCP antes de "
                      "enviar à Fase IV. Sem o PNCP, o codigoEdital vai com o número do processo, e o TCE pode "
                      "recusar.\r\n\r\nDeseja enviar sem o PNCP?");
        }
        EXPECT_EQ(dm->_Editais.Contem("000125/26"), c.marcado) << c.politica;
    }
    // The one mark is 000125/26, left by the last case, policy "S".
    EXPECT_EQ(dm->TextoTotalizador(0), "Registros: 3  |  Marcados: 1");
    // Two of the three wait: 000123/26 and 000125/26. An index that belongs to no tab, such as 5,
    // gives an empty text.
    EXPECT_EQ(dm->TextoTotalizador(1), "Registros: 3  |  Aguardando: 2  |  Marcados: 0");
    EXPECT_EQ(dm->TextoTotalizador(5), "");
}

TEST_F(MarcacaoFase4, MarcarTodos) {
    // three Licitações whose Editais are only generated: none can be marked
    for (int i = 1; i <= 3; ++i) Processo(i, "00012" + std::to_string(i) + "/26", "2026-03-10");
    const int l2 = Lote(2);
    for (int i = 1; i <= 3; ++i) Doc(l2, "Edital", "00012" + std::to_string(i) + "/26", "Gerado");
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    dm->SelecionarTodos(&dm->mmtblLicitacoes, true);
    EXPECT_TRUE(dm->_Licitacoes.Chaves.empty());
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    // The refused rows are gathered into one message with their count, instead of one warning for
    // each row.
    EXPECT_NE(apresentador.Ultimo().texto.find("<b>3</b> registro(s) aguardam a etapa anterior e não foram marcados."),
              std::string::npos);
    EXPECT_NE(apresentador.Ultimo().texto.find("Marcar Todos"), std::string::npos);
    // another dataset is ignored
    apresentador.Limpa();
    dm->SelecionarTodos(&dm->FResultadoConformidade, true);
    EXPECT_EQ(apresentador.Quantidade(), 0u);

    // 25 Editais without PNCP and 2 with it, policy "P": one question, 20 keys and " e mais 5"
    for (int i = 10; i < 35; ++i) Processo(i, "0002" + std::to_string(i) + "/26", "2026-03-10", "", "", false);
    Politica("P");
    dm->BuscaEditais("1");
    // The loop adds 000210/26 to 000234/26, which is 25 processes, to the 3 created at the start
    // of the test: 28 rows.
    ASSERT_EQ(dm->mmtblEditais.RecordCount(), 28);
    apresentador.Limpa();
    apresentador.Responde(ResultadoModal::Nao);
    dm->SelecionarTodos(&dm->mmtblEditais, true);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const std::string t = apresentador.Ultimo().texto;
    EXPECT_EQ(t.find("25 processo(s) sem publicação no PNCP: 000234/26, 000233/26,"), 0u) << t;
    // Keys are listed from the highest down: 000234/26 to 000215/26 makes 20, and the remaining 5,
    // 000214/26 to 000210/26, are only counted.
    EXPECT_NE(t.find(", 000215/26 e mais 5.\r\n\r\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("000214/26"), std::string::npos);
    // No unmarks exactly those 25
    EXPECT_EQ(dm->_Editais.Chaves, (std::vector<std::string>{"000123/26", "000122/26", "000121/26"}));
    // The row's letter must go back together with the key, or the grid would show a mark that the
    // list no longer has.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000210/26", "ENVIOU_TCE"), "N");
    EXPECT_EQ(dm->TextoTotalizador(0), "Registros: 28  |  Marcados: 3");

    // a sent row in the tab asks first; No changes nothing
    Doc(l2, "Edital", "000212/26", "Armazenado");
    Politica("S");
    dm->BuscaEditais("1");
    apresentador.Limpa();
    apresentador.Responde(ResultadoModal::Nao);
    dm->SelecionarTodos(&dm->mmtblEditais, true);
    EXPECT_EQ(apresentador.Ultimo().texto,
              "A pesquisa contém prestações de contas já enviadas. Deseja marcar todos os registros desta aba, "
              "incluindo os que exigem retificação?");
    // The three marks made before the question are still there: No cancels the whole action and
    // does not clear the tab.
    EXPECT_EQ(dm->_Editais.Chaves.size(), 3u);
    dm->SelecionarTodos(&dm->mmtblEditais, false);
    EXPECT_TRUE(dm->_Editais.Chaves.empty());
    // Unmarking the whole tab restores each row's own state letter, as unmarking a single row
    // does.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000212/26", "ENVIOU_TCE"), "A");
}

// "Marcar Todos" over processes without PNCP: the policy "P" asks once and Yes keeps the marks; "S" asks nothing.
TEST_F(MarcacaoFase4, MarcarTodosSemPncpPelaPolitica) {
    Processo(1, "000121/26", "2026-03-10", "", "", false);
    Processo(2, "000122/26", "2026-03-10", "", "", false);
    Processo(3, "000123/26", "2026-03-10");
    struct Caso {
        const char* politica;
        std::optional<ResultadoModal> resposta;
        size_t perguntas;
    };
    const Caso casos[] = {{"P", ResultadoModal::Sim, 1}, {"S", {}, 0}};
    for (const Caso& c : casos) {
        Politica(c.politica);
        // Drops the three marks of the previous case, so that the counts below come from this
        // case's call alone.
        dm->_Editais.Limpa();
        dm->BuscaEditais("1");
        apresentador.Limpa();
        if (c.resposta) apresentador.Responde(*c.resposta);
        dm->SelecionarTodos(&dm->mmtblEditais, true);
        EXPECT_EQ(apresentador.Quantidade(), c.perguntas) << c.politica;
        if (c.perguntas) {
            // Only the two processes without PNCP are counted and named; 000123/26 is marked as
            // well but stays out of the question.
            EXPECT_EQ(apresentador.Ultimo().texto.find("2 processo(s) sem publicação no PNCP: 000122/26, 000121/26."), 0u)
                << apresentador.Ultimo().texto;
        }
        EXPECT_EQ(dm->_Editais.Chaves.size(), 3u) << c.politica;
        EXPECT_EQ(Coluna(dm->mmtblEditais, "ENVIOU_TCE"), (std::vector<std::string>{"S", "S", "S"})) << c.politica;
    }
}

TEST_F(MarcacaoFase4, UltimoJsonEDeclaracaoManual) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/26", "2026-03-10");
    Processo(3, "000125/26", "2026-03-10");
    Processo(4, "000126/26", "2026-03-10");
    const int l2 = Lote(2), l1 = Lote(1);
    // The order of these four inserts matters: the documents get keys 1 to 4, and the expectations
    // below use those numbers.
    Doc(l2, "Edital", "000123/26", "Invalido", "2026-03-01 10:00:00");
    Doc(l2, "Edital", "000124/26", "Recebido");
    Doc(l2, "Edital", "000125/26", "Gerado", "2026-03-05 10:00:00");  // key 3
    // Newer than document 3, so it would be picked for 000125/26 if the search did not keep to one
    // environment.
    Doc(l1, "Edital", "000125/26", "Gerado", "2026-03-09 10:00:00");  // the other environment
    // Each JSON carries its document's own key, so the text returned tells which document was
    // read.
    Exec("UPDATE ZMV_FASE4_LOTE_DOC SET JSON = '{\"n\":' || PK_ZMV_FASE4_LOTE_DOC || '}'");
    dm->BuscaEditais("1");

    struct Caso {
        const char* chave;
        bool pode;
        std::int64_t pk;
        const char* motivo;
        const char* json;
    };
    // The last JSON does not depend on whether the record can be declared: the invalid and the
    // received documents still return theirs, and only 000126/26, which has no document, returns
    // an empty text.
    const Caso casos[] = {
        {"000123/26", false, 0,
         "Não há documento gerado aguardando envio para este registro neste ambiente. Gere o JSON sem enviar o lote e, "
         "depois, marque como enviada.",
         "{\"n\":1}"},
        {"000124/26", false, 0,
         "O documento deste registro está em processamento no Tribunal. Aguarde o resultado antes de marcar.", "{\"n\":2}"},
        {"000125/26", true, 3, "", "{\"n\":3}"},
        {"000126/26", false, 0,
         "Não há documento gerado aguardando envio para este registro neste ambiente. Gere o JSON sem enviar o lote e, "
         "depois, marque como enviada.",
         ""},
    };
    for (const Caso& c : casos) {
        Linha(dm->mmtblEditais, c.chave);
        // Both outputs start with values no case expects, which proves that the call writes them
        // every time: key 0 on a refusal, an empty reason on success.
        std::string motivo = "x";
        std::int64_t pk = -1;
        EXPECT_EQ(dm->DocumentoParaMarcarEnviada(&dm->mmtblEditais, "1", motivo, pk), c.pode) << c.chave;
        EXPECT_EQ(pk, c.pk) << c.chave;
        EXPECT_EQ(motivo, c.motivo) << c.chave;
        EXPECT_EQ(dm->UltimoJsonGerado(&dm->mmtblEditais, "1"), c.json) << c.chave;
    }
    std::string motivo;
    std::int64_t pk = 0;
    // A dataset that is not one of the tabs is refused through the reason text, without an
    // exception.
    EXPECT_FALSE(dm->DocumentoParaMarcarEnviada(&dm->FResultadoConformidade, "1", motivo, pk));
    EXPECT_EQ(motivo, "Selecione um registro da lista para marcar como enviado.");
    EXPECT_EQ(dm->UltimoJsonGerado(&dm->FResultadoConformidade, "1"), "");

    // without the permission: refused, nothing written
    try {
        // Document 3 could be declared, as the table above shows, so the missing permission is the
        // only ground for this refusal.
        dm->GravarMarcadaComoEnviada(3);
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Seu usuário não tem permissão para marcar documentos como enviados manualmente.");
    }
    EXPECT_FALSE(dm->PodeMarcarEnviadaOuAvisa());
    EXPECT_EQ(Status(3), "Gerado");
    permissoes = {"MURAVE_F4_MANUAL"};
    EXPECT_TRUE(dm->PodeMarcarEnviadaOuAvisa());
    dm->GravarMarcadaComoEnviada(3);
    EXPECT_EQ(Status(3), "Manual");
    {
        db::Query q(con);
        // Both dates come from the database, so the clock of the machine running the test plays no
        // part.
        q.SetSQL("SELECT CAST(DTSTATUS AS DATE) - CURRENT_DATE AS D FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 3");
        q.Open();
        EXPECT_EQ(q.FieldByName("D").AsInteger(), 0);  // the server's timestamp
    }
    EXPECT_EQ(Status(4), "Gerado");  // the other environment's document stays
    // a document that changed meanwhile (here: already declared, or received by another user)
    for (std::int64_t alvo : {std::int64_t{3}, std::int64_t{2}}) {
        try {
            dm->GravarMarcadaComoEnviada(alvo);
            ADD_FAILURE() << "no refusal for " << alvo;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
        }
    }
    EXPECT_EQ(Status(2), "Recebido");
    // the next search shows the record as stored by hand
    dm->BuscaEditais("1");
    // "M" keeps a manual declaration apart from "A", the letter of a document stored through a
    // normal sending.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000125/26", "ENVIOU_TCE"), "M");
}

}  // namespace
