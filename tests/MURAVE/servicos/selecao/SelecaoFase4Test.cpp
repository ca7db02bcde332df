/*
 * Exercises the searches that fill the tables of Editais, Licitações, Atas, Ajustes and Empenhos,
 * with their filters, waiting texts, deadlines and marks. A test writes rows through the fixture,
 * sets flags or filter controls on dm, calls a search with an entity code and reads the memory
 * table it filled. Filters are pointers to controls read at search time, so a changed control or
 * row shows after the next search. Marked keys live in lists beside the tables; a search may take
 * keys out of them, which the tests on marks follow over several calls.
 */
#include "FixtureSelecao.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "MURAVE/Fase4/FiltroSql.h"

using namespace qvor;
using namespace qvor::test::selecao;

namespace {

// Adds nothing to the base fixture; it gives these tests their own suite name in GoogleTest.
class SelecaoFase4 : public BaseSelecao {};

TEST_F(SelecaoFase4, LicitacaoAguardaEditalArmazenadoNoMesmoAmbiente) {
    Processo(1, "000123/26", "2026-03-10");
    const int l2 = Lote(2), l1 = Lote(1);
    // In this environment the Edital is just Gerado, while the one of environment 1 is Armazenado.
    // A search that ignored the environment would list the Licitação at once.
    Doc(l2, "Edital", "000123/26", "Gerado", "2026-03-11 10:00:00");
    Doc(l1, "Edital", "000123/26", "Armazenado", "2026-03-12 10:00:00");  // the other environment
    dm->BuscaLicitacoes("1");
    // "<absent>" is the answer when no row has the key, which keeps a missing record apart from
    // one whose field is empty.
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "PROCLIC"), "<absent>");
    // With this flag on, records that still wait are listed too and AGUARDANDO gives the reason;
    // with it off they are left out.
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "AGUARDANDO"), "Edital 000123/26: Gerado");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "ENVIOU_TCE"), "N");
    // stored in this environment: the Licitação may go
    Doc(l2, "Edital", "000123/26", "Manual", "2026-03-13 10:00:00");
    // Switched off again, so that the record is listed because it may go and not because waiting
    // records are shown.
    dm->_MostrarAguardando = false;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "AGUARDANDO"), "");
    // the Edital's own list: the Edital's state letter is that of its live document
    dm->BuscaEditais("1");
    // Two documents of this Edital exist in environment 2, Gerado on 11 March and Manual on 13
    // March. The letter M comes from the later one.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ENVIOU_TCE"), "M");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "FASE4_STATUS_ENVIO"), "M");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "SEM_PNCP"), "N");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ANO"), "2026");
}

TEST_F(SelecaoFase4, EstadoDosDocumentosRecusadosEAdesao) {
    Processo(1, "000123/26", "2026-03-10");
    // The last two arguments are extra columns and their values for the process's row; here they
    // make the second process an adhesion.
    Processo(2, "000124/26", "2026-03-10", ", CARONA", ", 'S'");
    const int l2 = Lote(2);
    // Refused documents leave no trace in the state: with one Invalido and one Rejeitado the
    // process is listed as not sent and its status is null.
    Doc(l2, "Edital", "000123/26", "Invalido");
    Doc(l2, "Edital", "000123/26", "Rejeitado", "2026-03-02 10:00:00");
    MarcadoTeste carona;
    carona.m = true;
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000123/26"});
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ENVIOU_TCE"), "N");
    EXPECT_TRUE(dm->mmtblEditais.FieldByName("FASE4_STATUS_ENVIO").IsNull());
    // the Edital of an adhesion belongs to the managing body: never a candidate
    dm->_FiltrosEdital._chkNaturezaCarona = &carona;
    dm->BuscaEditais("1");
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
    // its Licitação and Ata appear only with "Mostrar aguardando", with the adhesion text
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (2, 'S', '2026-03-15')");
    dm->BuscaLicitacoes("1");
    dm->BuscaAtas("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000124/26", "PROCLIC"), "<absent>");
    EXPECT_TRUE(dm->mmtblAtas.IsEmpty());
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    dm->BuscaAtas("1");
    const std::string adesao = "Adesão (carona): Edital, Licitação e Ata são da entidade gerenciadora";
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000124/26", "AGUARDANDO"), adesao);
    EXPECT_EQ(Valor(dm->mmtblAtas, "PROCLIC", "000124/26", "AGUARDANDO"), adesao);
}

TEST_F(SelecaoFase4, CorteUFESPAtasEEmpenhos) {
    // no UFESP row: 37.04 x 2500
    EXPECT_EQ(dm->FmtCorteUFESP(), "92600");
    Processo(1, "000123/26", "2026-03-10", "", "", true);
    // Both processes are worth 1000, far under the cut of 92600, and differ in REGISTROPRECO,
    // which just the second one has.
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 1");
    Processo(2, "000125/26", "2026-03-10", ", REGISTROPRECO", ", 'S'");
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 2");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (1, 'S', '2026-03-15')");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (2, 'S', '2026-03-15')");
    dm->_MostrarAguardando = true;
    dm->_FiltroCorteUFESP = false;
    dm->BuscaAtas("1");
    // below the cut and no price registration: never an Ata, even with the cut off
    EXPECT_EQ(Coluna(dm->mmtblAtas, "PROCLIC"), std::vector<std::string>{"000125/26"});
    EXPECT_EQ(Valor(dm->mmtblAtas, "PROCLIC", "000125/26", "AGUARDANDO"), "Licitação 000125/26: não enviado");
    // 15 business days after the document date
    EXPECT_EQ(db::FormatDateISO(dm->mmtblAtas.FieldByName("DTPREVISAO_CALCULADA").AsDate()), "2026-04-03");
    // The SQL of the table's last search is checked as well, because the rows alone would not show
    // that the cut and the entity entered the query with these values.
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblAtas).find("COALESCE(CLIC.VALOR, CLIC.VALOR1, 0) >= 92600"), std::string::npos);
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblAtas).find("CLIC.EMPRESA = 1"), std::string::npos);

    // an annulled commitment is never listed; a live one is
    Ajuste(77, "2026000077", 10);
    Empenho(501, 12, 150000, 0, 77);
    // Annulled for its whole amount, 150000 of 150000, so nothing of it is left to send;
    // commitment 12 has no annulment.
    Empenho(502, 13, 150000, 150000, 77);
    dm->BuscaEmpenhos("1");
    EXPECT_EQ(Coluna(dm->mmtblEmpenhos, "CHAVE"), std::vector<std::string>{"12/2026"});
    EXPECT_EQ(Valor(dm->mmtblEmpenhos, "CHAVE", "12/2026", "AGUARDANDO"), "Ajuste 2026000077: não enviado");
    EXPECT_EQ(Valor(dm->mmtblEmpenhos, "CHAVE", "12/2026", "CONTRATO"), "2026000077");

    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2024, 30)");
    // The index name matches despite its case and blanks, and the later year wins: 35.36 x 2500 =
    // 88400, where the 2024 row would give 75000.
    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES (' ufesp ', 2025, 35.36)");
    EXPECT_EQ(dm->FmtCorteUFESP(), "88400");
    // The row of 2026 takes over, 36.69 x 2500 = 91725. The result changes between calls on the
    // same object, so the cut must not be kept from an earlier call.
    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2026, 36.69)");
    EXPECT_EQ(dm->FmtCorteUFESP(), "91725");
}

TEST_F(SelecaoFase4, MarcasEntreEntidadesEBuscas) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/26", "2026-03-09");
    const int l2 = Lote(2);
    Doc(l2, "Edital", "000123/26", "Armazenado");
    Doc(l2, "Edital", "000124/26", "Armazenado");
    // Loads the lists for entity 1 and makes it the current entity, with which the later calls are
    // compared when they decide whether the marks stay.
    dm->BuscaTudo("1");
    int avisos = 0;
    dm->FOnSelecaoAlterada = [&](TDmMuraveFase4Selecao&) { ++avisos; };
    // The marks are written straight into the lists, so the single notice counted below comes from
    // the search itself.
    dm->_Licitacoes.Chaves = {"000123/26", "000124/26"};
    dm->_Editais.Chaves = {"000123/26"};
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(avisos, 1);
    // No document of this Licitação exists; the S comes from its mark.
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "ENVIOU_TCE"), "S");
    // a filter hides 000124/26: it stays marked
    EdicaoTeste proc;
    proc.t = "000123/26";
    dm->_FiltrosLicitacao._edtProcessoLicitatorio = &proc;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(dm->_Licitacoes.Chaves, (TListaChaves{"000123/26", "000124/26"}));
    // its Edital goes back to waiting: the key leaves the list at the next search
    proc.t = "      /  ";  // left at its mask: no condition
    Doc(l2, "Edital", "000124/26", "Recebido", "2026-03-20 10:00:00");
    // The older stored document has to go as well. What is left alive is the Recebido one, so the
    // Edital no longer counts as stored.
    Exec("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Rejeitado' WHERE PROCLIC = '000124/26' AND STATUS = 'Armazenado'");
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    // Both rows are listed, since waiting ones are shown, yet the waiting one loses its mark.
    // Being hidden by a filter keeps a mark; being no longer ready to send removes it.
    EXPECT_EQ(Coluna(dm->mmtblLicitacoes, "PROCLIC").size(), 2u);
    EXPECT_EQ(dm->_Licitacoes.Chaves, TListaChaves{"000123/26"});
    // the same entity keeps the marks, another clears them all
    dm->BuscaTudo("1");
    EXPECT_EQ(dm->_Editais.Chaves, TListaChaves{"000123/26"});
    // A change of entity clears the marks of the lists, since keys such as 000123/26 belong to the
    // entity they were marked under.
    dm->BuscaTudo("2");
    EXPECT_TRUE(dm->_Editais.Chaves.empty());
    EXPECT_TRUE(dm->_Licitacoes.Chaves.empty());
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
}

TEST_F(SelecaoFase4, FiltrosDosValores) {
    Processo(1, "000123/26", "2026-03-10");
    // Under the cut, so this process shows up in the Editais list just while a typed minimum
    // replaces the cut.
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 1");
    Processo(2, "000124/26", "2026-03-09");
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000124/26"});
    // a typed minimum replaces the cut for Editais
    EdicaoTeste de;
    // A decimal comma is accepted and reaches the SQL as a point: "5,00" becomes 5.00.
    de.t = "5,00";
    dm->_FiltrosEdital._edtValorCotadoDe = &de;
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), (std::vector<std::string>{"000123/26", "000124/26"}));
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblEditais).find("COALESCE(CL.VALOR, 0) >= 5.00"), std::string::npos);
    // The text kept for inspection has the value in place of its parameter marker, so it reads as
    // a complete query.
    EXPECT_EQ(dm->UltimaConsulta(&dm->mmtblEditais).find(":F1"), std::string::npos);
    // a refused number: the warning, and the table keeps its rows
    de.t = "1.234.567";
    dm->BuscaEditais("1");
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const auto aviso = apresentador.Ultimo();
    EXPECT_EQ(aviso.tipo, ui::TipoDialogo::Aviso);
    EXPECT_NE(aviso.texto.find("Seleção da Nova Fase IV"), std::string::npos);
    EXPECT_NE(aviso.texto.find("O valor \"1.234.567\" não é um número válido.<br>Corrija o valor no filtro e pesquise de novo."), std::string::npos) << aviso.texto;
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC").size(), 2u);

    // "Enviado" never matches a Fase 4 status
    de.t.clear();
    ListaTeste status(ListaStatusFiltro());
    status.i = 2;
    dm->_FiltrosEdital._cbbStatus = &status;
    dm->BuscaEditais("1");
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
    status.i = 1;  // "Não enviado"
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000124/26"});

    // resetting: status back to "Não enviado", edits emptied
    de.t = "10";
    status.i = 0;
    dm->LimpaTodosFiltros();
    EXPECT_EQ(status.i, 1);
    EXPECT_EQ(de.t, "");
}

TEST_F(SelecaoFase4, CredorComApostrofoEAtasComMinimo) {
    Processo(1, "000123/26", "2026-03-10");
    Ajuste(77, "2026000077", 10);
    Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 9, 'Comércio D''Ávila Ltda', '12345678000195')");
    // The last argument is the creditor's code and ties commitment 12 to the row above; commitment
    // 14 is written without one, so the name filter must drop it.
    Empenho(501, 12, 150000, 0, 77, 9);
    Empenho(502, 14, 150000, 0, 77);
    dm->_MostrarAguardando = true;
    EdicaoTeste credor;
    // The text is trimmed, put in capitals with its accents and has its apostrophe doubled: "
    // d'ávila " becomes 'D''ÁVILA' between two % signs. Without the doubling the apostrophe would
    // end the SQL literal.
    credor.t = " d'ávila ";
    dm->_FiltrosEmpenho._edtCredor = &credor;
    dm->BuscaEmpenhos("1");
    EXPECT_EQ(Coluna(dm->mmtblEmpenhos, "CHAVE"), std::vector<std::string>{"12/2026"});
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblEmpenhos).find("'%' || 'D''ÁVILA' || '%'"), std::string::npos);

    // Atas: a typed minimum does not lift the cut of the base query
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 1");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (1, 'S', '2026-03-15')");
    EdicaoTeste minimo;
    // The value of 1000 satisfies a minimum of 10, so the empty result below comes from the cut.
    // This differs from Editais, where a typed minimum takes the place of the cut.
    minimo.t = "10";
    dm->_FiltrosAta._valorCotDe = &minimo;
    dm->BuscaAtas("1");
    EXPECT_TRUE(dm->mmtblAtas.IsEmpty());
}

TEST_F(SelecaoFase4, ExercicioForaDaFaixaELotes) {
    // Builds the module anew for the given fiscal year. It stands outside the try because 1999 is
    // accepted here and refused at the first search.
    Cria("1999");
    try {
        dm->BuscaEditais("1");
        FAIL() << "no exception";
    } catch (const murave::fase4::EMuraveFiltroInvalido& e) {
        EXPECT_STREQ(e.what(), "Exercício 1999 inválido para a seleção.");
    }
    Cria("2026");
    int aberturas = 0;
    // This hook takes the place of the window that shows the batches and adds up the rows it is
    // given. While there is no batch it is not called, and a message appears instead.
    DefineAbreBuscaLotes([&](TDmMuraveFase4Selecao&, db::MemTable& t) { aberturas += t.RecordCount(); });
    dm->BuscaLotes("000123/26", "1");
    EXPECT_EQ(aberturas, 0);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().titulo, "Lotes gerados");
    EXPECT_EQ(apresentador.Ultimo().texto, "Nenhum lote foi gerado para este registro neste ambiente.");
    const int l2 = Lote(2), l1 = Lote(1);
    Doc(l2, "Edital", "000123/26", "Gerado");
    Doc(l2, "Licitacao", "000123/26", "Recebido");
    Doc(l1, "Edital", "000123/26", "Gerado");
    dm->BuscaLotes("000123/26", "1");
    // Two rows in one opening, the Edital and the Licitação of batch l2. The document of
    // environment 1 is left out.
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(dm->mmtblBuscaLotes.FieldByName("CODIGO_LOTE").AsInteger(), l2);
    EXPECT_EQ(TDmMuraveFase4Selecao::mmtblBuscaLotesAMBIENTEGetText(dm->mmtblBuscaLotes.FieldByName("AMBIENTE")),
              "2 - Produção");
    // The hook captures a local counter by reference, so it must be taken away before the test
    // ends.
    DefineAbreBuscaLotes(nullptr);
    EXPECT_EQ(dm->TipoDocumentoDaAba(&dm->mmtblAjustes), "Ajuste");
    EXPECT_EQ(dm->TipoDocumentoDaAba(&dm->mmtblBuscaLotes), "");
    // The module was rebuilt above and has not searched for Empenhos, so there is no query text to
    // return.
    EXPECT_EQ(dm->UltimaConsulta(&dm->mmtblEmpenhos), "");
}

// Every entry of the status and situation lists: a status entry keeps the records whose live document's
// status begins with the entry's first letter, "Não enviado" those without one; a situation entry keeps the
// processes whose COMP is the situation's code.
TEST_F(SelecaoFase4, CadaEntradaDasListasDeStatusESituacao) {
    // One status for each of the processes 1 to 6. The fifth has no document and the sixth has an
    // Invalido one, and both must fall under "Não enviado".
    const char* statusDoc[] = {"Gerado", "Recebido", "Armazenado", "Manual", nullptr, "Invalido"};
    const int lote = Lote(2);
    for (int k = 1; k <= 6; ++k) {
        const std::string proc = "00012" + std::to_string(k) + "/26";
        Processo(k, proc, "2026-03-1" + std::to_string(k));
        // COMP becomes k + 1, so the processes hold the codes 2 to 7, in step with entries 1 to 6
        // of the situation list: process 1 has '2' and answers to entry 1.
        Exec("UPDATE CADLIC SET COMP = '" + std::to_string(k + 1) + "' WHERE PK_CADLIC = " + std::to_string(k));
        if (statusDoc[k - 1]) Doc(lote, "Edital", proc, statusDoc[k - 1]);
    }
    dm->_MostrarAguardando = true;
    ListaTeste status(ListaStatusFiltro());
    dm->_FiltrosEdital._cbbStatus = &status;
    // Runs the search with the controls as they stand at the call. Sorting makes the comparison
    // independent of the order of the rows.
    auto lista = [&] {
        dm->BuscaEditais("1");
        auto r = Coluna(dm->mmtblEditais, "PROCLIC");
        std::sort(r.begin(), r.end());
        return r;
    };
    using L = std::vector<std::string>;
    // Entry 0 filters nothing and entry 2, "Enviado", matches no status. Entries 3 to 6 stand for
    // Gerado, Recebido, Armazenado and Manual and find one process apiece.
    const std::pair<int, L> porStatus[] = {{0, L{"000121/26", "000122/26", "000123/26", "000124/26", "000125/26", "000126/26"}},
                                           {1, L{"000125/26", "000126/26"}}, {2, L{}},
                                           {3, L{"000121/26"}}, {4, L{"000122/26"}},
                                           {5, L{"000123/26"}}, {6, L{"000124/26"}}};
    for (const auto& [i, esperada] : porStatus) {
        status.i = i;
        EXPECT_EQ(lista(), esperada) << status.Texto();
    }
    // Back to the entry without a condition, so that the situation is the one filter acting in the
    // next loop.
    status.i = 0;
    ListaTeste situacao(ListaSituacaoFiltro());
    dm->_FiltrosEdital._cbbSituacao = &situacao;
    const std::pair<int, const char*> porSituacao[] = {{1, "000121/26"}, {2, "000122/26"}, {3, "000123/26"},
                                                       {4, "000124/26"}, {5, "000125/26"}, {6, "000126/26"}};
    for (const auto& [i, proc] : porSituacao) {
        situacao.i = i;
        EXPECT_EQ(lista(), L{proc}) << situacao.Texto();
    }
    situacao.i = 0;
    EXPECT_EQ(lista().size(), 6u);
}


// Every filter of the bid call, bid process and price-registration minute tabs, one at a time, on two
// processes that differ in each filtered column: the processes each filter keeps.
TEST_F(SelecaoFase4, CadaFiltroDosProcessosEDasAtas) {
    Exec("INSERT INTO MODLIC (PK_MODLIC, DESCMOD) VALUES (1, 'Pregão Eletrônico')");
    Exec("INSERT INTO MODLIC (PK_MODLIC, DESCMOD) VALUES (2, 'Concorrência')");
    // A process refers to a MODLICANO row, which refers to the MODLIC row with the description, so
    // the description filter has to follow both links.
    Exec("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC) VALUES (1, 1)");
    Exec("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC) VALUES (2, 2)");
    Processo(1, "000101/26", "2026-03-10",
             ", DISCR, NUMPRO, PROCESSO_ANO, REGISTROPRECO, CHAMADAPUB, CODMOD, FK_MODLICANO, CONTROLE_ATA_RP",
             ", 'Aquisição de material para obra', 11, 2026, 'S', 'S', 3, 1, 'RP-001/2026'");
    Processo(2, "000202/25", "2026-05-12",
             ", DISCR, NUMPRO, PROCESSO_ANO, REGISTROPRECO, CHAMADAPUB, CODMOD, FK_MODLICANO, CONTROLE_ATA_RP, "
             "NOME_ORGAO_CARONA_RP, DTAUTORIZA_CARONA_RP",
             ", 'Serviços de limpeza', 22, 2025, 'N', 'N', 5, 2, 'rp-077', 'Prefeitura de Água Rasa', '2026-04-01'");
    // the second process: no quoted value (VALOR), its bid value in VALOR1; revoked
    Exec("UPDATE CADLIC SET VALOR = NULL, VALOR1 = 150000, COMP = '7' WHERE PK_CADLIC = 2");
    // The codes on the results are crossed against those on the processes: process 1 has 3 and its
    // result 5, process 2 has 5 and its result 3. A filter value of 3 therefore shows which of the
    // two columns a tab reads.
    Exec("UPDATE CADLICITACAO SET CODMOD = 5, DTENVIO_TCE = '2026-03-05' WHERE PK_CADLICITACAO = 10");
    Exec("UPDATE CADLICITACAO SET CODMOD = 3 WHERE PK_CADLICITACAO = 20");
    const int lote = Lote(2);
    // These documents give the second process its sending date, since its result has none; the
    // first takes 5 March from its result.
    Doc(lote, "Edital", "000202/25", "Gerado");
    Doc(lote, "Licitacao", "000202/25", "Gerado");
    Exec("UPDATE CADLIC SET DTHOM = '2026-03-20' WHERE PK_CADLIC = 1");
    Exec("UPDATE CADLIC SET DTHOM = '2026-05-20' WHERE PK_CADLIC = 2");
    // The time of 16:30 tests the upper limit: a filter up to 9 March must take in the whole day
    // and not stop at midnight.
    Exec("UPDATE ZMV_FASE4_LOTE_DOC SET DTENVIO = '2026-03-09 16:30:00' WHERE PROCLIC = '000202/25'");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (1, 'S', '2026-03-16')");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (2, 'S', '2026-06-15')");
    // The processes still wait for earlier stages, so without this flag some would be missing from
    // the lists whatever the filter did.
    dm->_MostrarAguardando = true;

    using L = std::vector<std::string>;
    const L p1{"000101/26"}, p2{"000202/25"}, ambos{"000101/26", "000202/25"}, nenhum{};
    // One control of each kind serves the whole test. A value left from an earlier case does no
    // harm, because a control acts when a filter pointer refers to it, and the pointers are
    // cleared before each search.
    EdicaoTeste e;
    MemoTeste memo;
    DataTeste data;
    MarcadoTeste marcado;
    ListaTeste situacao(ListaSituacaoFiltro());
    auto dia = [](int m, int d) { return db::EncodeDate(2026, m, d); };
    // one filter set on the tab (0 Editais, 1 Licitações, 2 Atas), the search run, the filter taken away
    auto lista = [&](int aba, const std::function<void()>& poe) {
        // Assigning an empty value clears the pointers inside the same objects, so references to
        // these filter groups, such as f and a below, stay valid. The filter must be attached
        // after this reset, which is why it comes in as a function.
        dm->_FiltrosEdital = {};
        dm->_FiltrosLicitacao = {};
        dm->_FiltrosAta = {};
        poe();
        if (aba == 0) dm->BuscaEditais("1");
        if (aba == 1) dm->BuscaLicitacoes("1");
        if (aba == 2) dm->BuscaAtas("1");
        auto r = Coluna(dm->Tabela(aba), "PROCLIC");
        std::sort(r.begin(), r.end());
        return r;
    };
    // Looks for the process in the table as the last search left it and drops the time of day from
    // its deadline. Zero means that the process is not listed.
    auto PrazoDe = [](db::MemTable& t, const std::string& chave) {
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("PROCLIC").AsString() == chave) return db::DateOf(t.FieldByName("DTPREVISAO_CALCULADA").AsDate());
        return db::TDateTime{0};
    };
    // the deadlines the lists show, for the deadline filters (a revoked process has none)
    Exec("UPDATE CADLIC SET COMP = '3' WHERE PK_CADLIC = 2");
    db::TDateTime prazo[3][2] = {};
    for (int aba = 0; aba < 3; ++aba) {
        ASSERT_EQ(lista(aba, [] {}), ambos) << aba;
        for (int k = 0; k < 2; ++k)
            prazo[aba][k] = PrazoDe(dm->Tabela(aba), ambos[static_cast<size_t>(k)]);
    }

    for (int aba = 0; aba < 2; ++aba) {
        auto& f = aba == 0 ? dm->_FiltrosEdital : dm->_FiltrosLicitacao;
        ASSERT_NE(prazo[aba][0], prazo[aba][1]);
        const bool p1Antes = prazo[aba][0] < prazo[aba][1];
        // The expected side follows from the deadlines just read, not from written dates. A lower
        // limit on the later deadline keeps that process and an upper limit on the earlier one
        // keeps the other, so both limits include their own day.
        EXPECT_EQ(lista(aba, [&] { data.d = std::max(prazo[aba][0], prazo[aba][1]); f._dtpPrevisaoEnvioDe = &data; }),
                  p1Antes ? p2 : p1) << aba;
        EXPECT_EQ(lista(aba, [&] { data.d = std::min(prazo[aba][0], prazo[aba][1]); f._dtpPrevisaoEnvioAte = &data; }),
                  p1Antes ? p1 : p2) << aba;
    }
    Exec("UPDATE CADLIC SET COMP = '7' WHERE PK_CADLIC = 2");

    // Editais and Licitações use the same filter struct, so poe takes the group as a parameter and
    // one entry runs on both tabs, with a separate expected list where the tabs read different
    // columns.
    struct Caso {
        const char* nome;
        std::function<void(TEditalFiltrosControls&)> poe;
        L editais, licitacoes;
    };
    // An entry sets a value and then attaches its control. The empty mask "      /  " counts as no
    // filter, as does an unchecked box; the memo loses the line breaks around "obra"; "pregão"
    // finds "Pregão Eletrônico". For "100.000,00" the second process has a null VALOR: Editais
    // reads it as 0 and drops it, Licitações falls back to VALOR1 = 150000 and keeps it. The dates
    // include their own day: up to 5 March finds the first process, sent on the 5th.
    const Caso casos[] = {
        {"processo", [&](auto& f) { e.t = "000101/26"; f._edtProcessoLicitatorio = &e; }, p1, p1},
        {"processo na máscara vazia", [&](auto& f) { e.t = "      /  "; f._edtProcessoLicitatorio = &e; }, ambos, ambos},
        {"ano da licitação", [&](auto& f) { e.t = "2025"; f._edtAnoLicitacao = &e; }, p2, p2},
        {"registro de preço", [&](auto& f) { marcado.m = true; f._chkNaturezaRegistroPreco = &marcado; }, p1, p1},
        {"chamamento público", [&](auto& f) { marcado.m = true; f._chkNaturezaChamamentoPublico = &marcado; }, p1, p1},
        {"carona", [&](auto& f) { marcado.m = true; f._chkNaturezaCarona = &marcado; }, nenhum, nenhum},
        {"desmarcado", [&](auto& f) { marcado.m = false; f._chkNaturezaRegistroPreco = &marcado; }, ambos, ambos},
        {"objeto", [&](auto& f) { memo.t = "\r\nobra \r\n"; f._mmoObjeto = &memo; }, p1, p1},
        {"objeto sem acento", [&](auto& f) { memo.t = "LIMPEZA"; f._mmoObjeto = &memo; }, p2, p2},
        {"número da modalidade", [&](auto& f) { e.t = "000202"; f._edtModalidadeNumero = &e; }, p2, p2},
        {"ano da modalidade", [&](auto& f) { e.t = "26"; f._edtModalidadeAno = &e; }, p1, p1},
        // Editais: the process's modality code; Licitações: the result's
        {"código da modalidade", [&](auto& f) { e.t = "3"; f._edtModalidadeCodigo = &e; }, p1, p2},
        {"descrição da modalidade", [&](auto& f) { e.t = "pregão"; f._edtModalidadeDescricao = &e; }, p1, p1},
        // the result's sending date, else the live document's
        {"envio de", [&](auto& f) { data.d = dia(3, 6); f._dtpEnvioDe = &data; }, p2, p2},
        {"envio até", [&](auto& f) { data.d = dia(3, 5); f._dtpEnvioAte = &data; }, p1, p1},
        {"envio até o dia do documento", [&](auto& f) { data.d = dia(3, 9); f._dtpEnvioAte = &data; }, ambos, ambos},
        {"situação encerrada", [&](auto& f) { situacao.i = 2; f._cbbSituacao = &situacao; }, p1, p1},
        {"situação revogada", [&](auto& f) { situacao.i = 6; f._cbbSituacao = &situacao; }, p2, p2},
        {"situação todas", [&](auto& f) { situacao.i = 0; f._cbbSituacao = &situacao; }, ambos, ambos},
        // Editais: VALOR alone (0 when null); Licitações: VALOR, else VALOR1
        {"valor de", [&](auto& f) { e.t = "100.000,00"; f._edtValorCotadoDe = &e; }, p1, ambos},
        {"valor até", [&](auto& f) { e.t = "160000"; f._edtValorCotadoAte = &e; }, p2, p2},
        {"processo administrativo", [&](auto& f) { e.t = "22"; f._edtProcAdmNumero = &e; }, p2, p2},
        {"ano do processo administrativo", [&](auto& f) { e.t = "2026"; f._edtProcAdmAno = &e; }, p1, p1},
    };
    for (int aba = 0; aba < 2; ++aba)
        for (const auto& c : casos) {
            auto& f = aba == 0 ? dm->_FiltrosEdital : dm->_FiltrosLicitacao;
            EXPECT_EQ(lista(aba, [&] { c.poe(f); }), aba == 0 ? c.editais : c.licitacoes) << aba << " " << c.nome;
        }

    // deserted and failed processes are never bid processes to send; the calls stay
    for (const char* comp : {"5", "6"}) {
        // Neither the Edital's list nor its expected content changes with these codes; the
        // Licitações list loses the second process even though waiting records are shown.
        Exec("UPDATE CADLIC SET COMP = '" + std::string(comp) + "' WHERE PK_CADLIC = 2");
        EXPECT_EQ(lista(0, [] {}), ambos) << comp;
        EXPECT_EQ(lista(1, [] {}), p1) << comp;
    }
    // The situation cases of the Atas below look for the revoked process by this code.
    Exec("UPDATE CADLIC SET COMP = '7' WHERE PK_CADLIC = 2");

    // the minutes (the second process is an adhesion now: its own tabs do not matter any more)
    Exec("UPDATE CADLIC SET CARONA = 'S' WHERE PK_CADLIC = 2");
    auto& a = dm->_FiltrosAta;
    // These entries must keep the second process and drop the first. "rp-07" is contained in
    // 'rp-077' and not in 'RP-001/2026', so part of the control text is enough and case is
    // ignored. Code 3 is that of the second process's result, not of the process, which has 5. A
    // document date from 17 March drops the first, dated the 16th. An authorisation limit of 1
    // April works in both directions because the limit day is included.
    const std::pair<const char*, std::function<void()>> atas[] = {
        {"processo", [&] { e.t = "000202/25"; a._edtProcessoLicitatorio = &e; }},
        {"ano da licitação", [&] { e.t = "2025"; a._edtAnoLicitacao = &e; }},
        {"carona", [&] { marcado.m = true; a._chkNaturezaCarona = &marcado; }},
        {"controle da ata", [&] { e.t = "rp-07"; a._edtControleRP = &e; }},
        {"número da modalidade", [&] { e.t = "000202"; a._edtModalidadeNumero = &e; }},
        {"ano da modalidade", [&] { e.t = "25"; a._edtModalidadeAno = &e; }},
        {"código da modalidade do resultado", [&] { e.t = "3"; a._edtModalidadeCodigo = &e; }},
        {"descrição da modalidade", [&] { e.t = "concorrência"; a._edtModalidadeDescricao = &e; }},
        {"documento de", [&] { data.d = dia(3, 17); a._dtpDocIni = &data; }},
        {"previsão de", [&] { data.d = std::max(prazo[2][0], prazo[2][1]); a._dtpPrevisaoIni = &data; }},
        {"valor até", [&] { e.t = "160000"; a._valorCotAte = &e; }},
        {"órgão da carona", [&] { e.t = "água"; a._edtOrgaoCarona = &e; }},
        {"autorização da carona de", [&] { data.d = dia(4, 1); a._dtpAutoCaronaDe = &data; }},
        {"autorização da carona até", [&] { data.d = dia(4, 1); a._dtpAutoCaronaAte = &data; }},
        {"processo administrativo", [&] { e.t = "22"; a._edtProcAdmNumero = &e; }},
        {"ano do processo administrativo", [&] { e.t = "2025"; a._edtProcAdmAno = &e; }},
        {"objeto", [&] { memo.t = "limpeza "; a._mmoObjeto = &memo; }},
        {"situação revogada", [&] { situacao.i = 6; a._cbbSituacao = &situacao; }},
    };
    // The deadline cases of both tables take for granted that the first process's Ata is due
    // earlier; were the order reversed, their expected lists would be wrong.
    ASSERT_LT(prazo[2][0], prazo[2][1]);
    for (const auto& [nome, poe] : atas) EXPECT_EQ(lista(2, poe), p2) << nome;
    // The mirror of the table above: the same kinds of filter set so that the first process is
    // kept. The document limit of 16 March is its own date, and "rp-00" finds 'RP-001/2026'
    // despite the capitals.
    const std::pair<const char*, std::function<void()>> atasDoPrimeiro[] = {
        {"registro de preço", [&] { marcado.m = true; a._chkNaturezaRegistroPreco = &marcado; }},
        {"controle da ata", [&] { e.t = "rp-00"; a._edtControleRP = &e; }},
        {"documento até", [&] { data.d = dia(3, 16); a._dtpDocFim = &data; }},
        {"previsão até", [&] { data.d = prazo[2][0]; a._dtpPrevisaoFim = &data; }},
        {"valor de", [&] { e.t = "160000"; a._valorCotDe = &e; }},
        {"situação encerrada", [&] { situacao.i = 2; a._cbbSituacao = &situacao; }},
    };
    for (const auto& [nome, poe] : atasDoPrimeiro)
        EXPECT_EQ(lista(2, poe), p1) << nome;
}

// Every filter of the adjustment and commitment tabs, one at a time, on two adjustments (the first by
// contract, the second by commitment) and their commitments: the records each filter keeps.
TEST_F(SelecaoFase4, CadaFiltroDosAjustesEDosEmpenhos) {
    Processo(1, "000101/26", "2026-03-10", ", NUMPRO, PROCESSO_ANO, REGISTROPRECO", ", 11, 2026, 'S'");
    Processo(2, "000202/25", "2026-03-10", ", NUMPRO, PROCESSO_ANO", ", 22, 2025");
    Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 9, 'Comércio D''Ávila Ltda', '12345678000195')");
    // This document number begins with letters and tests how the filter compares: "98765" and
    // "ex98" are parts of it and match, while "EX98" does not, as case counts here. The creditor's
    // name, by contrast, is found by "silva" in any case.
    Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 0, 8, 'José Silva ME', 'ex98765432')");
    Ajuste(77, "2026000077", 10);
    Ajuste(88, "2026000188", 20, "N", 0);
    // The second adjustment stays linked to a contract but its instrument is now a commitment,
    // which the instrument filter must go by.
    Exec("UPDATE AJUSTE_MURAVE SET INSTRUMENTO = 'E' WHERE CODAJUSTE = 88");
    // The monthly value of 5000 sets the first contract apart; the second has none and is read as
    // 0, so an upper limit of 0 keeps it.
    Exec("UPDATE CONTRATOS SET NUMERO = 'ct-77a', CODIF = 9, VALMEN = 5000, PROCLIC = '000101/26' WHERE PK_CONTRATOS = 77");
    // With VALCON null the second adjustment takes its total from its own commitment, 120000. Its
    // signing on 1 March lies before the dates of the first adjustment, which the signature cases
    // need.
    Exec("UPDATE CONTRATOS SET CODIGO = '88', VALCON = NULL, DTASSI = '2026-03-01', PROCLIC = '000202/25' "
         "WHERE PK_CONTRATOS = 88");
    // the second adjustment's own commitment
    Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, AJUSTE_MURAVE, "
         "EMPRESA_UG, CODIF) VALUES (900, 0, 900, 1, '2026-04-01', 120000, 0, 90, 2026, 88, 1, 8)");
    // and one of the first adjustment, whose contract's value comes first
    Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, AJUSTE_MURAVE, "
         "EMPRESA_UG) VALUES (901, 0, 901, 1, '2026-03-15', 10000, 0, 91, 2026, 77, 1)");
    // the commitments of the two contracts
    Empenho(501, 12, 150000, 0, 77);
    Empenho(502, 14, 100000, 0, 88, 8);
    // Without a remainder year the key takes its year from the date, so this commitment is still
    // 14/2026.
    Exec("UPDATE DESPES SET DATAE = '2026-05-04', ANO_RESTO = NULL WHERE PK_DESPES = 502");
    dm->_MostrarAguardando = true;

    using L = std::vector<std::string>;
    EdicaoTeste e;
    DataTeste data;
    MarcadoTeste marcado;
    ListaTeste instrumento(ListaInstrumentoFiltro());
    auto dia = [](int m, int d) { return db::EncodeDate(2026, m, d); };
    // Clears both groups, attaches one filter, runs the search and returns the sorted keys: the
    // adjustment's number for tab 3, number and year for tab 4.
    auto lista = [&](int aba, const std::function<void()>& poe) {
        dm->_FiltrosAjuste = {};
        dm->_FiltrosEmpenho = {};
        poe();
        if (aba == 3) dm->BuscaAjustes("1");
        if (aba == 4) dm->BuscaEmpenhos("1");
        auto r = Coluna(dm->Tabela(aba), aba == 3 ? "NUMAJUSTE" : "CHAVE");
        std::sort(r.begin(), r.end());
        return r;
    };
    const L a1{"2026000077"}, a2{"2026000188"}, ambos{"2026000077", "2026000188"};
    ASSERT_EQ(lista(3, [] {}), ambos);
    // Reads the table left by the last search, so it has to follow the unfiltered run above, where
    // both adjustments are present. Zero means not found.
    auto prazoDe = [&](const std::string& chave) {
        db::MemTable& t = dm->Tabela(3);
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("NUMAJUSTE").AsString() == chave) return db::DateOf(t.FieldByName("DTPREVISAO_ENVIO").AsDate());
        return db::TDateTime{0};
    };
    const db::TDateTime pa1 = prazoDe(a1[0]), pa2 = prazoDe(a2[0]);
    // Zero would mean that an adjustment is missing, and with equal deadlines a limit could not
    // separate the two.
    ASSERT_TRUE(pa1 > 0 && pa2 > 0 && pa1 != pa2);
    auto& f = dm->_FiltrosAjuste;
    struct Caso {
        const char* nome;
        std::function<void()> poe;
        L esperada;
    };
    // The signature range accepts either date of an adjustment. From 25 March the second enters by
    // its commitment of 1 April; up to 10 March it enters by its contract of 1 March; up to 20
    // March the first joins it. For the total, the first adjustment counts with its contract's
    // value and its own commitment of 10000 is ignored, so a limit of 120000 finds the second
    // alone.
    const Caso ajustes[] = {
        {"instrumento contrato", [&] { instrumento.i = 1; f._cbbInstrumento = &instrumento; }, a1},
        {"instrumento empenho", [&] { instrumento.i = 2; f._cbbInstrumento = &instrumento; }, a2},
        {"instrumento todos", [&] { instrumento.i = 0; f._cbbInstrumento = &instrumento; }, ambos},
        {"número do ajuste", [&] { e.t = "0188"; f._edtNumAjuste = &e; }, a2},
        {"ano do ajuste", [&] { e.t = "2025"; f._edtAnoAjuste = &e; }, L{}},
        {"processo", [&] { e.t = "000202/25"; f._edtProcessoLicitatorio = &e; }, a2},
        {"código do contrato", [&] { e.t = "88"; f._edtCodContrato = &e; }, a2},
        {"número do contrato", [&] { e.t = "CT-77"; f._edtNumContrato = &e; }, a1},
        // a contract signed, or a commitment dated, in the range
        {"assinatura de", [&] { data.d = dia(3, 25); f._dtpAssinaturaDe = &data; }, a2},
        {"assinatura até", [&] { data.d = dia(3, 10); f._dtpAssinaturaAte = &data; }, a2},
        {"assinatura até o dia", [&] { data.d = dia(3, 20); f._dtpAssinaturaAte = &data; }, ambos},
        {"previsão de", [&] { data.d = std::max(pa1, pa2); f._dtpPrevisaoDe = &data; }, pa1 > pa2 ? a1 : a2},
        {"previsão até", [&] { data.d = std::min(pa1, pa2); f._dtpPrevisaoAte = &data; }, pa1 < pa2 ? a1 : a2},
        // the first contract's value, else the first commitment's
        {"valor total de", [&] { e.t = "150000"; f._edtValorTotalDe = &e; }, a1},
        {"valor total até", [&] { e.t = "120000"; f._edtValorTotalAte = &e; }, a2},
        {"valor mensal de", [&] { e.t = "1000"; f._edtValorMensalDe = &e; }, a1},
        {"valor mensal até", [&] { e.t = "0"; f._edtValorMensalAte = &e; }, a2},
        {"credor do contrato", [&] { e.t = "d'ávila"; f._edtCredorNome = &e; }, a1},
        {"credor do empenho", [&] { e.t = "silva"; f._edtCredorNome = &e; }, a2},
        {"documento do credor", [&] { e.t = "98765"; f._edtCredorDoc = &e; }, a2},
        {"documento do credor com letras", [&] { e.t = "ex98"; f._edtCredorDoc = &e; }, a2},
        {"documento do credor em outra caixa", [&] { e.t = "EX98"; f._edtCredorDoc = &e; }, L{}},
        {"ata de registro de preço", [&] { marcado.m = true; f._chkAtaRP = &marcado; }, a1},
        {"processo administrativo", [&] { e.t = "22"; f._edtProcAdmNumero = &e; }, a2},
        {"ano do processo administrativo", [&] { e.t = "2026"; f._edtProcAdmAno = &e; }, a1},
    };
    for (const auto& c : ajustes) EXPECT_EQ(lista(3, c.poe), c.esperada) << c.nome;
    // A flag on the contract counts as much as REGISTROPRECO on the process: the first adjustment
    // has the latter, and the second now joins through the former.
    Exec("UPDATE CONTRATOS SET ATAREGPRECO = 'S' WHERE PK_CONTRATOS = 88");
    EXPECT_EQ(lista(3, [&] { marcado.m = true; f._chkAtaRP = &marcado; }), ambos) << "ata pelo contrato";

    const L e1{"12/2026"}, e2{"14/2026"}, todos{"12/2026", "14/2026"};
    ASSERT_EQ(lista(4, [] {}), todos);
    auto& g = dm->_FiltrosEmpenho;
    // The commitments differ in value, 150000 and 100000, so 120000 splits them both ways. "0188"
    // is part of the adjustment number 2026000188, which is enough for the contract filter. For
    // the deadline, 4 May plus 22 weekdays is 3 June, after the limit of 20 May, while commitment
    // 12 falls due before it.
    const Caso empenhos[] = {
        {"número", [&] { e.t = "14"; g._edtNumEmp = &e; }, e2},
        {"ano pela data", [&] { e.t = "2026"; g._edtAnoEmp = &e; }, todos},
        {"ano de outro exercício", [&] { e.t = "2025"; g._edtAnoEmp = &e; }, L{}},
        {"credor", [&] { e.t = "silva"; g._edtCredor = &e; }, e2},
        {"contrato", [&] { e.t = "0188"; g._edtContrato = &e; }, e2},
        {"emissão de", [&] { data.d = dia(4, 2); g._dtpEmissaoDe = &data; }, e2},
        {"emissão até", [&] { data.d = dia(4, 1); g._dtpEmissaoAte = &data; }, e1},
        // 22 business days after the issue: early May and early June
        {"previsão de", [&] { data.d = dia(5, 20); g._dtpPrevisaoDe = &data; }, e2},
        {"previsão até", [&] { data.d = dia(5, 20); g._dtpPrevisaoAte = &data; }, e1},
        {"valor de", [&] { e.t = "120000"; g._edtValorDe = &e; }, e1},
        {"valor até", [&] { e.t = "120000"; g._edtValorAte = &e; }, e2},
        {"processo", [&] { e.t = "000202/25"; g._edtProcessoLicitatorio = &e; }, e2},
        {"documento do credor", [&] { e.t = "98765"; g._edtCredorDoc = &e; }, e2},
        {"documento do credor em outra caixa", [&] { e.t = "EX98"; g._edtCredorDoc = &e; }, L{}},
    };
    for (const auto& c : empenhos) EXPECT_EQ(lista(4, c.poe), c.esperada) << c.nome;
}

// Resetting the filters empties every edit, memo and date and unchecks every box of every tab; the status
// lists go back to "Não enviado", the situation lists to "Todas", the instrument list to "Todos".
TEST_F(SelecaoFase4, LimparFiltrosEsvaziaCadaControle) {
    // The vectors own the controls through unique_ptr, so the raw pointers put into the filter
    // groups stay valid while the vectors grow, and until after the reset.
    std::vector<std::unique_ptr<EdicaoTeste>> edicoes;
    std::vector<std::unique_ptr<DataTeste>> datas;
    std::vector<std::unique_ptr<MarcadoTeste>> marcados;
    std::vector<std::unique_ptr<MemoTeste>> memos;
    std::vector<std::unique_ptr<ListaTeste>> listas;
    // This helper and the next three take a reference to a filter pointer, create a control that
    // is already filled or checked, and attach it. A control that the reset passes over is then
    // still filled at the end.
    auto E = [&](IControleTextoFiltro*& c) { edicoes.push_back(std::make_unique<EdicaoTeste>()); edicoes.back()->t = "1"; c = edicoes.back().get(); };
    auto D = [&](IControleDataFiltro*& c) { datas.push_back(std::make_unique<DataTeste>()); datas.back()->d = 46000; c = datas.back().get(); };
    auto M = [&](IControleMarcadoFiltro*& c) { marcados.push_back(std::make_unique<MarcadoTeste>()); marcados.back()->m = true; c = marcados.back().get(); };
    auto O = [&](IControleMemoFiltro*& c) { memos.push_back(std::make_unique<MemoTeste>()); memos.back()->t = "x"; c = memos.back().get(); };
    std::vector<std::pair<ListaTeste*, int>> esperadas;
    // Starts the list on its last entry, so it has to move to reach the expected one, and notes
    // that entry beside the control, since the right value after a reset differs between lists.
    auto S = [&](IControleListaFiltro*& c, const std::vector<std::string>& itens, int esperada) {
        listas.push_back(std::make_unique<ListaTeste>(itens));
        listas.back()->i = static_cast<int>(itens.size()) - 1;
        esperadas.emplace_back(listas.back().get(), esperada);
        c = listas.back().get();
    };
    for (TEditalFiltrosControls* f : {&dm->_FiltrosEdital, &dm->_FiltrosLicitacao}) {
        S(f->_cbbStatus, ListaStatusFiltro(), 1);
        S(f->_cbbSituacao, ListaSituacaoFiltro(), 0);
        for (auto* c : {&f->_edtProcessoLicitatorio, &f->_edtAnoLicitacao, &f->_edtModalidadeNumero,
                        &f->_edtModalidadeAno, &f->_edtModalidadeCodigo, &f->_edtModalidadeDescricao,
                        &f->_edtValorCotadoDe, &f->_edtValorCotadoAte, &f->_edtProcAdmNumero, &f->_edtProcAdmAno})
            E(*c);
        for (auto* c : {&f->_chkNaturezaRegistroPreco, &f->_chkNaturezaChamamentoPublico, &f->_chkNaturezaCarona}) M(*c);
        for (auto* c : {&f->_dtpEnvioDe, &f->_dtpEnvioAte, &f->_dtpPrevisaoEnvioDe, &f->_dtpPrevisaoEnvioAte}) D(*c);
        O(f->_mmoObjeto);
    }
    auto& a = dm->_FiltrosAta;
    S(a._cbbStatus, ListaStatusFiltro(), 1);
    S(a._cbbSituacao, ListaSituacaoFiltro(), 0);
    for (auto* c : {&a._edtProcessoLicitatorio, &a._edtAnoLicitacao, &a._edtControleRP, &a._edtModalidadeNumero,
                    &a._edtModalidadeAno, &a._edtModalidadeCodigo, &a._edtModalidadeDescricao, &a._valorCotDe,
                    &a._valorCotAte, &a._edtOrgaoCarona, &a._edtProcAdmNumero, &a._edtProcAdmAno})
        E(*c);
    for (auto* c : {&a._chkNaturezaRegistroPreco, &a._chkNaturezaCarona}) M(*c);
    for (auto* c : {&a._dtpDocIni, &a._dtpDocFim, &a._dtpPrevisaoIni, &a._dtpPrevisaoFim, &a._dtpAutoCaronaDe,
                    &a._dtpAutoCaronaAte})
        D(*c);
    O(a._mmoObjeto);
    auto& j = dm->_FiltrosAjuste;
    S(j._cbbStatus, ListaStatusFiltro(), 1);
    S(j._cbbInstrumento, ListaInstrumentoFiltro(), 0);
    for (auto* c : {&j._edtNumAjuste, &j._edtAnoAjuste, &j._edtProcessoLicitatorio, &j._edtCodContrato,
                    &j._edtNumContrato, &j._edtValorTotalDe, &j._edtValorTotalAte, &j._edtValorMensalDe,
                    &j._edtValorMensalAte, &j._edtCredorNome, &j._edtCredorDoc, &j._edtProcAdmNumero, &j._edtProcAdmAno})
        E(*c);
    M(j._chkAtaRP);
    for (auto* c : {&j._dtpAssinaturaDe, &j._dtpAssinaturaAte, &j._dtpPrevisaoDe, &j._dtpPrevisaoAte}) D(*c);
    auto& m = dm->_FiltrosEmpenho;
    // Commitments have a status list of their own, yet the entry restored is number 1 here too.
    S(m._cbbStatus, ListaStatusFiltroEmpenho(), 1);
    for (auto* c : {&m._edtNumEmp, &m._edtAnoEmp, &m._edtCredor, &m._edtContrato, &m._edtValorDe, &m._edtValorAte,
                    &m._edtProcessoLicitatorio, &m._edtCredorDoc})
        E(*c);
    for (auto* c : {&m._dtpEmissaoDe, &m._dtpEmissaoAte, &m._dtpPrevisaoDe, &m._dtpPrevisaoAte}) D(*c);
    // Counts the attached controls: 20 on each of the two process tabs (2 lists, 10 edits, 3
    // boxes, 4 dates, 1 memo), 23 for Atas, 20 for Ajustes and 13 for Empenhos, 96 in total.
    // Whoever attaches another control above must raise the sum with it.
    ASSERT_EQ(edicoes.size() + datas.size() + marcados.size() + memos.size() + listas.size(), 2u * 20 + 23 + 20 + 13);

    dm->LimpaTodosFiltros();
    for (size_t k = 0; k < edicoes.size(); ++k) EXPECT_EQ(edicoes[k]->t, "") << "edit " << k;
    for (size_t k = 0; k < datas.size(); ++k) EXPECT_EQ(datas[k]->d, 0) << "date " << k;
    for (size_t k = 0; k < marcados.size(); ++k) EXPECT_FALSE(marcados[k]->m) << "box " << k;
    for (size_t k = 0; k < memos.size(); ++k) EXPECT_EQ(memos[k]->t, "") << "memo " << k;
    for (size_t k = 0; k < esperadas.size(); ++k) EXPECT_EQ(esperadas[k].first->i, esperadas[k].second) << "list " << k;
}

// The fiscal year of each kind: Editais by the call's date; Licitações by the homologation, else the closing,
// else the call's date; Atas by the minute's document, else the homologation, else the call's date; Ajustes
// by the first four characters of the adjustment's number; Empenhos by the year of the remainder, else the
// year of the issue.
TEST_F(SelecaoFase4, ExercicioDeCadaTipo) {
    // (process, DATAE, DTENC, DTHOM, DTDOCUM): listed in 2026 as a Licitação / as an Ata
    struct Caso {
        const char* proclic;
        const char *datae, *dtenc, *dthom, *dtdocum;
        bool edital, licitacao, ata;
    };
    // First: the call is of 2025, but the homologation in 2026 makes it a Licitação and, with no
    // document date, also an Ata. Second: homologated in 2025, so no Licitação despite the call in
    // 2026; its document date makes it an Ata. Third: without homologation the closing in 2026
    // decides for the Licitação, while the Ata falls back to the call of 2025. Fourth: just the
    // call's date for the Licitação, and a document of 31 December 2025 that rules the Ata out.
    const Caso casos[] = {
        {"000001/26", "2025-12-01", "2025-12-20", "2026-01-10", nullptr, false, true, true},
        {"000002/26", "2026-01-05", "2025-12-20", "2025-12-30", "2026-01-15", true, false, true},
        {"000003/26", "2025-11-05", "2026-01-20", nullptr, nullptr, false, true, false},
        {"000004/26", "2026-02-05", nullptr, nullptr, "2025-12-31", true, true, false},
    };
    int pk = 0;
    // Writes a missing date as an unquoted NULL, so that the fallback to the next date is
    // exercised; a quoted text would not be null.
    auto data = [](const char* d) { return d ? "'" + std::string(d) + "'" : std::string("NULL"); };
    for (const auto& c : casos) {
        ++pk;
        Processo(pk, c.proclic, c.datae);
        Exec("UPDATE CADLIC SET DTENC = " + data(c.dtenc) + ", DTHOM = " + data(c.dthom) +
             " WHERE PK_CADLIC = " + std::to_string(pk));
        Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (" + std::to_string(pk) + ", 'S', " +
             data(c.dtdocum) + ")");
    }
    // With waiting records shown, a record missing below is missing because of its year and not
    // because of an earlier stage.
    dm->_MostrarAguardando = true;
    dm->BuscaEditais("1");
    dm->BuscaLicitacoes("1");
    dm->BuscaAtas("1");
    for (const auto& c : casos) {
        EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", c.proclic, "PROCLIC") != "<absent>", c.edital) << c.proclic;
        EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", c.proclic, "PROCLIC") != "<absent>", c.licitacao) << c.proclic;
        EXPECT_EQ(Valor(dm->mmtblAtas, "PROCLIC", c.proclic, "PROCLIC") != "<absent>", c.ata) << c.proclic;
    }

    Ajuste(77, "2026000077", 10);
    // Hangs from the same result as the adjustment above; the leading 2025 in its number is what
    // keeps it out.
    Ajuste(78, "2025000078", 10);
    Empenho(501, 12, 150000, 0, 77);
    Empenho(502, 13, 150000, 0, 77);
    Empenho(503, 14, 150000, 0, 77);
    // 13: a remainder of 2025 issued in 2026; 14: no remainder year, issued in 2025
    Exec("UPDATE DESPES SET ANO_RESTO = 2025 WHERE PK_DESPES = 502");
    Exec("UPDATE DESPES SET ANO_RESTO = NULL, DATAE = '2025-12-30' WHERE PK_DESPES = 503");
    Empenho(504, 15, 150000, 0, 77);
    // Commitment 15 loses its remainder year and keeps its issue date, so it is listed under 2026.
    // Compare 13, issued in 2026 yet left out because its remainder year says 2025.
    Exec("UPDATE DESPES SET ANO_RESTO = NULL WHERE PK_DESPES = 504");
    dm->BuscaAjustes("1");
    dm->BuscaEmpenhos("1");
    EXPECT_EQ(Coluna(dm->mmtblAjustes, "NUMAJUSTE"), std::vector<std::string>{"2026000077"});
    auto empenhos = Coluna(dm->mmtblEmpenhos, "CHAVE");
    std::sort(empenhos.begin(), empenhos.end());
    EXPECT_EQ(empenhos, (std::vector<std::string>{"12/2026", "15/2026"}));
}

}  // namespace

namespace {

// Which records each search lists: the conditions of the Edital, Licitação, Ajuste and Empenho candidates one
// column at a time, and the transition window's two ends.
TEST_F(SelecaoFase4, CondicoesDosCandidatosEJanelaDeTransicao) {
    // The trailing underscore keeps this type apart from the fixture's Processo helper, which the
    // loop below calls.
    struct Processo_ {
        int pk;
        const char* proclic;
        const char* datae;
        const char* mudanca;  // applied to the process after it is written
        bool edital, licitacao;
    };
    // A disposal of goods is out of both lists when flagged 'S', while 'N' reads like no flag.
    // COMP '5', '6' and '2' remove the Licitação and leave the Edital; '7' and '4' remove neither.
    // The last entry shows that an empty CODTCE, not just a filled one, takes the process out of
    // both lists.
    const Processo_ processos[] = {
        {1, "000101/26", "2026-03-10", "", true, true},
        {2, "000102/26", "2026-03-10", "ALIENACAO_BENS = 'S'", false, false},
        {3, "000103/26", "2026-03-10", "ALIENACAO_BENS = 'N'", true, true},
        {4, "000104/26", "2026-03-10", "COMP = '5'", true, false},
        {5, "000105/26", "2026-03-10", "COMP = '6'", true, false},
        {6, "000106/26", "2026-03-10", "COMP = '2'", true, false},
        {7, "000107/26", "2026-03-10", "COMP = '7'", true, true},
        {8, "000108/26", "2026-03-10", "COMP = '4'", true, true},
        {9, "000109/26", "2026-03-10", "CODTCE = ''", false, false},
    };
    for (const auto& p : processos) {
        Processo(p.pk, p.proclic, p.datae);
        if (*p.mudanca) Exec(std::string("UPDATE CADLIC SET ") + p.mudanca + " WHERE PK_CADLIC = " + std::to_string(p.pk));
    }
    // adjustments under the cut: only a price registration (of the process or of a contract) lists them
    for (int pk : {81, 82, 83}) Processo(pk, "0000" + std::to_string(pk) + "/26", "2026-03-10");
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC IN (81, 82, 83)");
    Exec("UPDATE CADLIC SET REGISTROPRECO = 'S' WHERE PK_CADLIC = 83");
    // All three are worth 1000 and under the cut. This one has no price registration and must not
    // be listed; the second gets it from its contract, through the last argument, and the third
    // from process 83.
    Ajuste(81, "2026000081", 810, "N", 1000);
    Ajuste(82, "2026000082", 820, "N", 1000, "S");
    Ajuste(83, "2026000083", 830, "N", 1000);
    // commitments: a plain one, one of an extra-budgetary line, one that is itself an adjustment
    Ajuste(77, "2026000077", 10);
    Empenho(501, 12, 150000, 0, 77);
    Empenho(502, 13, 150000, 0, 77);
    Empenho(503, 14, 150000, 0, 77);
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 0, 2, 1, 'S')");
    Exec("UPDATE DESPES SET FICHA = 2 WHERE PK_DESPES = 502");
    Exec("UPDATE DESPES SET AJUSTE_MURAVE = 77 WHERE PK_DESPES = 503");
    // an adjustment made by a commitment alone is a candidate; one with neither contract nor commitment is not
    for (int cod : {84, 85})
        Exec("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
             "VALUES (" + std::to_string(cod) + ", 1, 10, " + std::to_string(cod) + ", '20260000" + std::to_string(cod) +
             "', 'E')");
    // Gives adjustment 84 a commitment. Adjustment 85 keeps neither contract nor commitment, so
    // the expected list below goes from 81 to 85 with both ends missing.
    Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, EMPRESA_UG, "
         "AJUSTE_MURAVE) VALUES (504, 0, 504, 1, '2026-04-01', 150000, 0, 15, 2026, 1, 84)");

    dm->_MostrarAguardando = true;
    dm->BuscaTudo("1");
    for (const auto& p : processos) {
        EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", p.proclic, "PROCLIC") != "<absent>", p.edital) << p.mudanca;
        EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", p.proclic, "PROCLIC") != "<absent>", p.licitacao) << p.mudanca;
    }
    auto ordenada = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(ordenada(Coluna(dm->mmtblAjustes, "NUMAJUSTE")),
              (std::vector<std::string>{"2026000077", "2026000082", "2026000083", "2026000084"}));
    EXPECT_EQ(Coluna(dm->mmtblEmpenhos, "CHAVE"), std::vector<std::string>{"12/2026"});
    // the commitment's adjustment: its number and 22 business days after its date (Wednesday 2026-04-01)
    EXPECT_EQ(Valor(dm->mmtblAjustes, "NUMAJUSTE", "2026000084", "NUMINSTRUMENTO"), "15/2026");
    // Depends on the Valor call above, which leaves the table on the row it found. From 1 April,
    // 20 weekdays reach 29 April and two more reach Friday 1 May.
    EXPECT_EQ(db::FormatDateISO(dm->mmtblAjustes.FieldByName("DTPREVISAO_ENVIO").AsDate()), "2026-05-01");
    EXPECT_EQ(dm->mmtblAjustes.FieldByName("NOMEINSTR").AsString(), "EMPENHO");
    // the situation's text as written, without the blanks of the longest one
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000101/26", "SITUACAO"), "ENCERRADA");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000108/26", "SITUACAO"), "ANULADA");

    // the transition window: from 2026-02-02 up to 2026-11-03 excluded
    const std::pair<const char*, bool> janela[] = {
        {"2026-02-01", false}, {"2026-02-02", true}, {"2026-11-02", true}, {"2026-11-03", false}};
    // The counter starts at 20, so the new processes are 000121/26 to 000124/26 and do not collide
    // with the keys written above. The second loop resets it to rebuild the same numbers.
    int pk = 20;
    for (const auto& [data, dentro] : janela) {
        ++pk;
        Processo(pk, "0001" + std::to_string(pk) + "/26", data);
    }
    // Set this late so that the lists checked above were searched without the window.
    dm->_FiltroEstoqueTransicao = true;
    dm->BuscaEditais("1");
    pk = 20;
    for (const auto& [data, dentro] : janela) {
        ++pk;
        EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "0001" + std::to_string(pk) + "/26", "PROCLIC") != "<absent>", dentro)
            << data;
    }
}

// What an adjustment waits for, its deadline, and the deadline and kind of judgement of an Edital.
TEST_F(SelecaoFase4, AguardandoEPrazoDoAjusteEPrazoETipoDoEdital) {
    Processo(1, "000191/26", "2026-03-10");
    Processo(2, "000192/26", "2026-03-10", ", CARONA", ", 'S'");
    Processo(4, "000194/25", "2025-03-10");
    Processo(5, "000195/25", "2025-03-10");
    Processo(6, "000196/26", "2026-03-10", ", REGISTROPRECO", ", 'S'");
    // The third argument is the result's key, ten times the process's, so 40 leads to process 4.
    // The 0 given to 2026000093 leaves that adjustment without a process.
    Ajuste(91, "2026000091", 10);
    Ajuste(92, "2026000092", 20);
    Ajuste(93, "2026000093", 0);
    Ajuste(94, "2026000094", 40);
    // Its process is of 2025, as is that of 2026000094, but the "S" marks it as sent in the older
    // layouts. It therefore shows the text about the old XML, where the other waits for nothing.
    Ajuste(95, "2026000095", 50, "S");
    Ajuste(96, "2026000096", 60);
    dm->_MostrarAguardando = true;
    dm->BuscaAjustes("1");
    // The first and the last differ by the price registration of process 6: a plain process makes
    // its contract wait for the Licitação, one with price registration for the Ata.
    const std::pair<const char*, const char*> aguardando[] = {
        {"2026000091", "Licitação 000191/26: não enviado"},
        {"2026000092", ""},  // an adhesion
        {"2026000093", ""},  // no process
        {"2026000094", ""},  // a process before 2026
        {"2026000095", "Enviado pelo XML antigo - não reenviar na Nova Fase IV"},
        {"2026000096", "Ata 000196/26: não enviado"},
    };
    for (const auto& [numero, texto] : aguardando)
        EXPECT_EQ(Valor(dm->mmtblAjustes, "NUMAJUSTE", numero, "AGUARDANDO"), texto) << numero;
    // a contract: 22 business days after its signing (Friday 2026-03-20)
    Valor(dm->mmtblAjustes, "NUMAJUSTE", "2026000091", "NUMAJUSTE");
    // The call above is made for its effect, not its result: it moves the table to 2026000091.
    // From Friday 20 March, 20 weekdays reach 17 April and two more reach Tuesday 21 April.
    EXPECT_EQ(db::FormatDateISO(dm->mmtblAjustes.FieldByName("DTPREVISAO_ENVIO").AsDate()), "2026-04-21");
    EXPECT_EQ(dm->mmtblAjustes.FieldByName("NOMEINSTR").AsString(), "CONTRATO");

    // the Edital's deadline: the database's rule, else 5 business days after the publication (for a direct
    // contracting, after the earlier of the opening and the publication)
    Exec("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (1, 6, 'Pregão', 'Pregão')");
    // The leading blank and the lower case must not stop this text from being recognised as a
    // direct contracting.
    Exec("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (2, 8, 'Dispensa', ' dispensa eletrônica')");
    Exec("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (3, 9, 'Inexigibilidade', 'INEXIGIBILIDADE')");
    for (int m = 1; m <= 3; ++m)
        Exec("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (" + std::to_string(m) + ", " +
             std::to_string(m) + ", 2026)");
    struct Prazo {
        const char* proclic;
        int modalidade;
        const char* datae;
        const char* publicacao;  // nullptr: none
        const char* dthom;       // nullptr: none
        const char* prazo;
        const char* discr7;
        bool itemSemLote;
        const char* tipolic;
    };
    // Deadlines by hand: 301 counts five weekdays from its publication on 10 March, giving the
    // 17th. 302 is a direct contracting and starts from the earlier date, its opening on 2 March,
    // giving the 9th. 303, also direct, has the publication first, 4 March, giving the 11th. 304
    // has no publication and counts from 2 March. 305 is homologated on 20 March, and its date of
    // 3 April is ten weekdays later, whatever the publication says.
    const Prazo prazos[] = {
        {"000301/26", 1, "2026-03-02", "2026-03-10", nullptr, "2026-03-17", "Menor Preco Global", false, "LOTE"},
        {"000302/26", 2, "2026-03-02", "2026-03-10", nullptr, "2026-03-09", "menor preco global", true, "GLOBAL"},
        {"000303/26", 3, "2026-03-12", "2026-03-04", nullptr, "2026-03-11", "Menor Preco por Item", false, "ITEM"},
        {"000304/26", 1, "2026-03-02", nullptr, nullptr, "2026-03-09", nullptr, false, "ITEM"},
        {"000305/26", 1, "2026-03-02", "2026-03-10", "2026-03-20", "2026-04-03", nullptr, true, "ITEM"},
    };
    int pk = 300;
    for (const auto& p : prazos) {
        ++pk;
        const std::string k = std::to_string(pk);
        Processo(pk, p.proclic, p.datae);
        // The homologation and the judgement text are added just when the entry has them, so the
        // other columns keep what Processo wrote.
        Exec("UPDATE CADLIC SET FK_MODLICANO = " + std::to_string(p.modalidade) +
             (p.dthom ? std::string(", DTHOM = '") + p.dthom + "'" : std::string()) +
             (p.discr7 ? std::string(", DISCR7 = '") + p.discr7 + "'" : std::string()) + " WHERE PK_CADLIC = " + k);
        if (p.publicacao)
            Exec("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, DTPUB) VALUES (" + k + ", " + k + ", '" +
                 p.publicacao + " 09:00:00')");
        Exec("INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, ITEM, LOTELIC) VALUES (" + k + ", " + k + ", 1, " +
             (p.itemSemLote ? "NULL" : "'1'") + ")");
    }
    dm->BuscaEditais("1");
    for (const auto& p : prazos) {
        // Called to move the table to this process; the two checks below read the row it stops on.
        Valor(dm->mmtblEditais, "PROCLIC", p.proclic, "PROCLIC");
        EXPECT_EQ(db::FormatDateISO(dm->mmtblEditais.FieldByName("DTPREVISAO_CALCULADA").AsDate()), p.prazo) << p.proclic;
        // The kind comes from the judgement text and the items together. A global lowest price
        // gives LOTE when the item has a lot and GLOBAL when it has none, whatever the case of the
        // text. The per-item text gives ITEM even with a lot, and so does a missing text.
        EXPECT_EQ(dm->mmtblEditais.FieldByName("TIPOLIC").AsString(), p.tipolic) << p.proclic;
    }
}

// A key written with blanks around it keeps its mark through the next search of its tab.
TEST_F(SelecaoFase4, MarcaDeChaveComBrancosSobreviveABusca) {
    // One key has its blank at the end and the other at the start, since a comparison may tolerate
    // one and not the other.
    Processo(1, "000123/26 ", "2026-03-10");
    Processo(2, " 000124/26", "2026-03-10");
    const int l2 = Lote(2);
    // Written without the blank that the process has, and it must still serve that process. With
    // both Editais stored, the Licitações are listed without the waiting flag.
    Doc(l2, "Edital", "000123/26", "Armazenado");
    Doc(l2, "Edital", " 000124/26", "Armazenado");
    dm->BuscaLicitacoes("1");
    ASSERT_EQ(dm->mmtblLicitacoes.RecordCount(), 2);
    // The selection acts on the row where the table stands, so the loop walks the table to mark
    // both.
    for (dm->mmtblLicitacoes.First(); !dm->mmtblLicitacoes.Eof(); dm->mmtblLicitacoes.Next()) dm->SelecionaLicitacao();
    const TListaChaves marcadas = dm->_Licitacoes.Chaves;
    ASSERT_EQ(marcadas.size(), 2u);
    dm->BuscaLicitacoes("1");
    // A search takes out the marks of records that may no longer go. A key trimmed on one side of
    // that comparison and not on the other would be lost here.
    EXPECT_EQ(dm->_Licitacoes.Chaves, marcadas);
    EXPECT_EQ(Coluna(dm->mmtblLicitacoes, "ENVIOU_TCE"), (std::vector<std::string>{"S", "S"}));
}

// The entity enters the searches as a whole number: a code that is not one finds nothing, not the entity of its
// leading digits.
TEST_F(SelecaoFase4, EntidadeQueNaoENumeroNaoAchaNada) {
    Processo(1, "000123/26", "2026-03-10");
    // There is a batch for entity 1, so if "1a" were read as 1 the window would open in the last
    // part of the test.
    Doc(Lote(2), "Edital", "000123/26", "Gerado");
    // Blanks around the number are accepted, which sets this case apart from the letter in the
    // next one.
    dm->BuscaEditais(" 1 ");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000123/26"});
    // A conversion that stops at the first character that is not a digit would turn this into 1
    // and list the process found above.
    dm->BuscaEditais("1a");
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
    int aberturas = 0;
    DefineAbreBuscaLotes([&](TDmMuraveFase4Selecao&, db::MemTable&) { ++aberturas; });
    dm->BuscaLotes("000123/26", "1a");
    DefineAbreBuscaLotes(nullptr);
    EXPECT_EQ(aberturas, 0);
    // The user gets the same single message as for a record without batches, not an error about
    // the entity.
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto, "Nenhum lote foi gerado para este registro neste ambiente.");
}

}  // namespace
