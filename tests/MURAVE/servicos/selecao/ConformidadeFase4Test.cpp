// The conformity pre-check of the Fase 4 selection on the real engine and the real generators: the
// marked records' documents built on a thread and connection of their own, the rows' statuses, the
// findings table, the summary and the messages; nothing saved.
#include "FixtureSelecao.h"

#include <fstream>
#include <mutex>
#include <thread>

#include "MURAVE/Types/JsonMarshal.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"

using namespace qvor;
using namespace qvor::test::selecao;

namespace {

// Each test follows the same path: Pregao writes the rows, MarcaEditais searches and marks them,
// the check runs on dm, and the outcome is read back from the marked table, from Achados and from
// the summary. Documentos then tells whether anything was stored.
class ConformidadeFase4 : public BaseSelecao {
protected:
    // The clock stands on 5 March 2026, after the publication of 2 March and before the proposals
    // open on 10 March, so the results do not depend on the day the tests run. It is a member
    // because dm keeps using its address after SetUp has returned.
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};

    // The base SetUp has to come first, since it creates the dm that the last lines configure. The
    // rows written here are the parents that Pregao refers to by fixed keys: MODLICANO 1 and
    // CADEST 1.
    void SetUp() override {
        BaseSelecao::SetUp();
        // Without its punctuation this CGC gives the same digits as the INI section, cnpjCliente
        // and the CNPJ_ORGAO of the PNCP record. All four have to change together.
        Exec("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
             "'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        Exec("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) "
             "VALUES (1, 6, 'Pregão Eletrônico', 'Pregão', 'S', 'S')");
        Exec("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)");
        Exec("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', 'UN', 'Papel A4, resma')");
        const std::string ini = (inst.Root() / "MURAVE.INI").string();
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // on disk before dm gets its path. Binary mode keeps the line ends exactly as written.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
        dm->Programa.arquivoMuraveIni = ini;
        dm->Programa.cnpjCliente = "12345678000195";
        dm->Programa.relogio = &hoje;
    }
    // A published pregão of entity 1 with its Edital PDF and one item.
    void Pregao(int pk, const std::string& proclic, const std::string& modoDisputa = "1") {
        // NUMLIC is deliberately different from the primary key: process 1 has NUMLIC 5, process 2
        // has 6 and process 3 has 7. For keys 1 to 3 the two ranges do not overlap, so a join on
        // the wrong column finds no row instead of passing by luck.
        const std::string k = std::to_string(pk), n = std::to_string(pk + 4);
        Exec("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, "
             "DTPROPOSTAINI, HRPROPOSTAINI, DTPROPOSTAFIM, HRPROPOSTAFIM, ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, "
             "DATAE, CHAMADAPUB, DISCR7, MODO_DISPUTA_PE, PROCESSO, DISCR, REGISTROPRECO, COMP, VALOR, CODTCE) VALUES (" + k +
             ", '" + proclic + "', 1, '" + n + "', 0, 2026, '12', '12/2026', 'Pregão Eletrônico', 1, '2026-03-10', "
             "'08:30', '2026-03-20', '17:00:00', 'Lei 14.133/2021, Art. 28, I', 'N', 'N', '2026-03-01', 'N', "
             "'Menor Preco por Item', '" + modoDisputa + "', 'PROC-77/2026', 'Aquisição de material de expediente', "
             "'N', '3', 200000, 'T" + k + "')");
        // The result takes the same key as its process here, while Processo in the base fixture
        // uses pk * 10. A test that links a contract to process 3 of this helper therefore passes
        // 3 to Ajuste.
        Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, ANOMOD, CODTCE) VALUES (" + k + ", 0, " +
             k + ", '" + proclic + "', 2026, 'R" + k + "')");
        // The sequence number differs per process: 41 for process 1, 42 for process 2.
        Exec("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC, CNPJ_ORGAO) VALUES (" + k +
             ", " + k + ", '1', " + std::to_string(40 + pk) + ", 2026, '12345678000195')");
        Exec("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES (" + k + ", " +
             k + ", 'S', '2026-03-02 09:00:00', 'DOM', 'Diário Oficial do Município')");
        // The document hangs on NUMLIC, and the link row written next ties it to the publication.
        // Deleting that link alone is enough to leave the edital without its PDF, as
        // RegrasDaGeracaoComSuaOrigem does.
        Exec("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL) VALUES (" + k +
             ", '" + n + "', 1, 'PDF', x'255044462D')");
        Exec("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (" + k + ", " + k + ")");
        // The total agrees with quantity and price: 10 x 25.5 = 255.00. NUMLIC goes in as a number
        // here and as text in the other tables.
        Exec("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, FK_CADEST, QUAN1, VAMED1, VATOMED1) "
             "VALUES (" + k + ", " + k + ", " + n + ", 1, 1, 10, 25.5, 255.00)");
    }
    // SelecionaEdital takes no key and acts on the current row, so the walk over the table is what
    // marks every process found. Rows changed after the search may not be reflected in the table,
    // so tests write their data before calling it.
    void MarcaEditais() {
        dm->BuscaEditais("1");
        for (dm->mmtblEditais.First(); !dm->mmtblEditais.Eof(); dm->mmtblEditais.Next()) dm->SelecionaEdital();
    }
    // One row of the findings table copied as plain text, so a test can keep it after the table is
    // filled again.
    struct Achado {
        std::string tipo, documento, origem, mensagem, detalhe;
    };
    // Reads the findings in table order and leaves the table's cursor at the end. The result is a
    // copy: call it again after a second check, or the findings compared are those of the first.
    std::vector<Achado> Achados() {
        std::vector<Achado> r;
        db::MemTable& t = dm->FResultadoConformidade;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back({t.FieldByName("TIPO").AsString(), t.FieldByName("DOCUMENTO").AsString(),
                         t.FieldByName("ORIGEM").AsString(), t.FieldByName("MENSAGEM").AsString(),
                         t.FieldByName("DETALHE").AsString()});
        return r;
    }
    // Counts the batch documents of every batch, so zero means that the check stored none at all.
    int Documentos() {
        db::Query q(con);
        q.SetSQL("SELECT COUNT(*) AS N FROM ZMV_FASE4_LOTE_DOC");
        q.Open();
        return q.FieldByName("N").AsInteger();
    }
};

// With rows found but none marked, the check ends with a message and a return of 0. That 0 is also
// what a successful check returns, so the message and the summary are what tell the two apart.
TEST_F(ConformidadeFase4, NadaMarcadoSoAvisa) {
    Pregao(1, "000123/26");
    dm->BuscaEditais("1");
    EXPECT_EQ(dm->VerificarConformidadeSelecionados("1"), 0);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const auto p = apresentador.Ultimo();
    // Title and text are searched together, so the caption may appear in either of them.
    EXPECT_NE((p.titulo + p.texto).find("Verificar conformidade"), std::string::npos);
    EXPECT_NE(p.texto.find("Marque ao menos um documento nas abas antes de verificar."), std::string::npos);
    EXPECT_TRUE(dm->FResultadoConformidade.IsEmpty());
    // The summary is written even when nothing was checked, with both counts at zero.
    EXPECT_EQ(dm->FResumoConformidade,
              "0 documento(s) marcado(s) não passariam na geração e impediriam salvar o lote; 0 passaram.");
}

// Three marked processes cover the three outcomes: one passes, one breaks a layout rule and one
// raises while its document is built. The same selection then goes on to the unmarking and to a
// schema finding, so the later steps depend on the state left by the earlier ones.
TEST_F(ConformidadeFase4, CadaRegistroComSeuResultado) {
    Pregao(1, "000123/26");
    Pregao(2, "000124/26");
    Pregao(3, "000125/26");
    // the second process has no opening date of proposals: the court's layout refuses the empty text
    Exec("UPDATE CADLIC SET DTPROPOSTAINI = NULL WHERE PK_CADLIC = 2");
    // the third one's item has no unit: its generator raises, the next records are still checked
    Exec("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (3, 'M', NULL, 'Caneta')");
    // Only the item of process 3 moves to the material without a unit; the other two keep material
    // 1 and are not affected.
    Exec("UPDATE CADPROLIC SET FK_CADEST = 3 WHERE PK_CADPROLIC = 3");
    MarcaEditais();
    // The counts below, 2 failing and 1 passing, hold only with all three marked, so the test
    // stops here otherwise.
    ASSERT_EQ(dm->_Editais.Chaves.size(), 3u);
    const int falhas = dm->VerificarConformidadeSelecionados("1");
    const auto achados = Achados();
    // The findings are gathered in one text that is printed when an expectation fails.
    std::string lista;
    for (const auto& a : achados) lista += a.documento + " | " + a.origem + " | " + a.mensagem + "\n";
    // The return value counts documents that would fail, not findings.
    EXPECT_EQ(falhas, 2) << lista;
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "STATUS_CONFORMIDADE"), "APTO") << lista;
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "MENSAGEM_CONFORMIDADE"), "Conformidade validada com sucesso.");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000124/26", "STATUS_CONFORMIDADE"), "INCONSISTENTE");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000125/26", "STATUS_CONFORMIDADE"), "INCONSISTENTE");
    // a layout rule's finding: the row's message is its text
    bool regra = false;
    for (const auto& a : achados)
        if (a.documento == "000124/26" && a.origem == "Regra do leiaute" && a.mensagem.find("[RN-ED06] ") == 0) {
            regra = true;
            EXPECT_EQ(a.tipo, "Edital");
            // Several blocking findings would be joined in the row's message, so this equality
            // also shows that the process has just this one.
            EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000124/26", "MENSAGEM_CONFORMIDADE"), a.mensagem);
        }
    EXPECT_TRUE(regra) << lista;
    // the exception's finding
    bool geracao = false;
    for (const auto& a : achados)
        if (a.documento == "000125/26" && a.origem == "Geração") {
            geracao = true;
            // The row's message is limited to 500, hence the cut on the expected side; substr
            // leaves a shorter text whole.
            EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000125/26", "MENSAGEM_CONFORMIDADE"), a.mensagem.substr(0, 500));
            EXPECT_NE(a.detalhe.find("O documento não chegou a ser montado. A mensagem aponta o dado que falta no cadastro."),
                      std::string::npos);
        }
    EXPECT_TRUE(geracao) << lista;
    // Only the beginning is compared, because the summary may go on with a sentence about advisory
    // findings.
    EXPECT_EQ(dm->FResumoConformidade.find(
                  "2 documento(s) marcado(s) não passariam na geração e impediriam salvar o lote; 1 passaram."),
              0u);
    EXPECT_EQ(Documentos(), 0);  // nothing saved
    EXPECT_FALSE(dm->VerificandoConformidade());

    // unmarking the inconsistent ones keeps the passing one
    int avisos = 0;
    // The listener is attached only now, so the marking done earlier is not counted. It captures a
    // local by reference and is valid only while this test body runs.
    dm->FOnSelecaoAlterada = [&](TDmMuraveFase4Selecao&) { ++avisos; };
    dm->DesmarcarInconsistentes();
    // The key list and the ENVIOU_TCE column of the row both have to follow the unmarking.
    EXPECT_EQ(dm->_Editais.Chaves, std::vector<std::string>{"000123/26"});
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000124/26", "ENVIOU_TCE"), "N");
    // Two rows were unmarked, yet the listener is told once.
    EXPECT_EQ(avisos, 1);

    // an entity without its court code: the schema's finding, with its path and the standard hint
    Exec("UPDATE TABEMPRESA SET CODMURAVE = 0");
    // Only 000123/26 is still marked, so the count is 1. It passed a moment ago, which shows that
    // the check reads the entity's registration again.
    EXPECT_EQ(dm->VerificarConformidadeSelecionados("1"), 1);
    bool esquema = false;
    for (const auto& a : Achados())
        if (a.origem == "Schema do TCE" && a.mensagem.find("#.descritor.entidade: ") == 0) {
            esquema = true;
            EXPECT_EQ(a.documento, "000123/26");
            // The detail repeats the message, leaves a blank line and adds the hint, which names
            // the same path as the message.
            EXPECT_EQ(a.detalhe, a.mensagem + "\r\n\r\nComo corrigir:\r\nO campo \"#.descritor.entidade\" não atende ao "
                                              "leiaute publicado pelo TCE. Confira no cadastro de origem o dado que "
                                              "alimenta este campo.");
        }
    EXPECT_TRUE(esquema);
    // The new result replaces the APTO that the first check wrote in this row.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "STATUS_CONFORMIDADE"), "INCONSISTENTE");
}

// A marked date left empty blocks the check as it blocks the generation run: the finding names its path.
TEST_F(ConformidadeFase4, DataZeradaBloqueiaComoNaGeracao) {
    Pregao(1, "000123/26");
    Exec("UPDATE PUBLICLIC SET DTPUB = NULL WHERE PK_PUBLICLIC = 1");
    MarcaEditais();
    EXPECT_EQ(dm->VerificarConformidadeSelecionados("1"), 1);
    // The expected text comes from the function that builds the message, so the test fixes the
    // path and not the wording. The index is 0 because Pregao writes a single publication per
    // process.
    const std::string esperada = MensagemDataZerada("#.publicidade.publicacoes[0].dataPublicacao");
    bool achou = false;
    for (const auto& a : Achados())
        if (a.mensagem == esperada) {
            achou = true;
            EXPECT_EQ(a.documento, "000123/26");
            // The empty date is reported with the source of a generation failure, not as a layout
            // rule.
            EXPECT_EQ(a.origem, "Geração");
        }
    EXPECT_TRUE(achou);
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "STATUS_CONFORMIDADE"), "INCONSISTENTE");
}

// Findings that are only advisory let a record pass and show no message; with no finding at all
// the success message appears. The second half reuses the same process, so the order of the two
// halves matters.
TEST_F(ConformidadeFase4, SoIndicativosPassamEoAvisoDeSucesso) {
    Pregao(1, "000123/26");
    Exec("DELETE FROM CADLIC_PNCP");  // published nowhere: the municipality allows it
    Exec("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', 'S')");
    MarcaEditais();
    ASSERT_EQ(dm->_Editais.Chaves.size(), 1u);
    // Clears what was shown so far, so the count of zero below speaks of the check alone.
    apresentador.Limpa();
    EXPECT_EQ(dm->VerificarConformidadeSelecionados(""), 0);  // the entity of the last search
    const auto achados = Achados();
    std::string lista;
    for (const auto& a : achados) lista += a.origem + " | " + a.mensagem + "\n";
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "STATUS_CONFORMIDADE"), "APTO") << lista;
    bool pncp = false;
    for (const auto& a : achados) {
        // Holds for every finding: a single blocking one would have no such suffix and fail here.
        EXPECT_NE(a.origem.find("(indicativo)"), std::string::npos) << a.origem;
        if (a.origem == "Regra da geração (indicativo)") {
            pncp = true;
            EXPECT_EQ(a.mensagem, "Processo 000123/26 sem publicação no PNCP: o codigoEdital vai com o número do "
                                  "processo, por opção do município (parâmetro MURAVE / FASE4_SEM_PNCP = S).");
        }
    }
    EXPECT_TRUE(pncp) << lista;
    // The space after the full stop matters: it shows that another sentence follows, the one about
    // the advisory findings.
    EXPECT_NE(dm->FResumoConformidade.find("; 1 passaram. "), std::string::npos);
    EXPECT_NE(dm->FResumoConformidade.find(" apontamento(s) indicativo(s): o TCE aceita e registra; não impedem o lote."),
              std::string::npos);
    // advisory findings: no message, the screen shows the findings
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    // without findings the success message counts the documents
    Exec("UPDATE CONFIG_QVOR SET VALOR = 'N'");
    // Puts the publication back with the sequence number Pregao gave it, 40 + 1 = 41, so the
    // advisory finding has no more cause.
    Exec("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC) VALUES (1, 1, '1', 41, 2026)");
    dm->BuscaEditais("1");
    // The mark has to survive the new search. Without it the check would take the path for nothing
    // marked, which also returns 0 and shows one message, and the next expectations would be
    // misleading.
    ASSERT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ENVIOU_TCE"), "S");
    EXPECT_EQ(dm->VerificarConformidadeSelecionados("1"), 0);
    EXPECT_TRUE(dm->FResultadoConformidade.IsEmpty()) << Achados().size();
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_NE(apresentador.Ultimo().texto.find("Os <b>1</b> documento(s) marcado(s) passaram nas validações da geração."),
              std::string::npos);
}

// The run's own rules that the check applies: the edital's PDF (advisory for an inexigibilidade), the works
// already informed in the former layouts, RN023 of the contract; each with its source.
TEST_F(ConformidadeFase4, RegrasDaGeracaoComSuaOrigem) {
    Pregao(1, "000123/26");  // an inexigibilidade without its PDF
    Exec("UPDATE CADLIC SET LICIT = 'Inexigibilidade' WHERE PK_CADLIC = 1");
    // Removes only the link; the document row itself stays in DOCUMENTOS_RTF.
    Exec("DELETE FROM DOCUMENTOS_RTF_PUBLICLIC WHERE FK_PUBLICLIC = 1");
    Pregao(2, "000124/26");  // works of a process already informed in the former layouts
    Exec("UPDATE CADLIC SET OBRA = 'S', DTPROPOSTAINI = NULL WHERE PK_CADLIC = 2");  // and a layout rule's finding
    // A second result of the same process, for 2025, next to the 2026 one that Pregao wrote. Key
    // 200 is clear of the keys 1 to 3 used here.
    Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES (200, 0, 2, "
         "'000124/26', 'OLD', 2025)");
    // a contract of a bid published in the PNCP, never sent there, while the municipality demands it
    Pregao(3, "000125/26");
    // The last argument is the key of the result, which Pregao made equal to the process key. The
    // number 77 becomes the key of both the adjustment and its contract, and the rows below refer
    // to it.
    Ajuste(77, "2026000077", 3);
    Exec("INSERT INTO CONTRATOSITEMLICIT (FK_CONTRATOS, ITEM) VALUES (77, 1)");
    Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 9, 'Papelaria Central Ltda', "
         "'11222333000181')");
    Exec("UPDATE CONTRATOS SET COD_OBJETO_TCE = 1, CODIF = 9 WHERE PK_CONTRATOS = 77");
    Empenho(501, 12, 150000, 0, 77);
    Exec("UPDATE DESDIS SET CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30' WHERE PK_DESDIS = 1");
    Exec("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', 'N')");
    // The bid's document is filed in environment 2, the one the base fixture sets on dm.
    Doc(Lote(2), "Licitacao", "000125/26", "Armazenado");
    dm->BuscaEditais("1");
    // Only the first two processes are marked. The third exists to carry the contract and is not
    // checked itself.
    for (const char* chave : {"000123/26", "000124/26"}) {
        // The break leaves the cursor on the wanted row, which is the one SelecionaEdital marks.
        // If a key were not found, the count asserted below would not reach 2.
        for (dm->mmtblEditais.First(); !dm->mmtblEditais.Eof(); dm->mmtblEditais.Next())
            if (dm->mmtblEditais.FieldByName("PROCLIC").AsString() == chave) break;
        dm->SelecionaEdital();
    }
    dm->BuscaAjustes("1");
    dm->SelecionaAjuste();
    ASSERT_EQ(dm->_Editais.Chaves.size(), 2u);
    ASSERT_EQ(dm->_Ajustes.Chaves, std::vector<std::string>{"2026000077"});
    dm->VerificarConformidadeSelecionados("1");
    const auto achados = Achados();
    std::string lista;
    for (const auto& a : achados) lista += a.documento + " | " + a.origem + " | " + a.mensagem + "\n";
    struct Esperado {
        const char* documento;
        const char* origem;
        const char* inicio;  // of the finding's message
    };
    // Each message is compared only up to the point where the text specific to the case begins.
    const Esperado esperados[] = {
        {"000123/26", "PDF do edital (indicativo)", "[RN-ED09] (indicativo) Inexigibilidade sem PDF do edital"},
        {"000124/26", "Regra da geração", "[RN-VEDACAO-OBRAS-LEGADO] O procedimento 000124/26 "},
        {"2026000077", "Regra da geração", "[RN023_AJUSTE] O contrato ou empenho 2026000077, "},
    };
    for (const auto& e : esperados) {
        bool achou = false;
        for (const auto& a : achados)
            if (a.documento == e.documento && a.origem == e.origem && a.mensagem.find(e.inicio) == 0) achou = true;
        EXPECT_TRUE(achou) << e.documento << " " << e.origem << "\n" << lista;
    }
    // the advisory finding does not make its row inconsistent; the blocking ones do
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "MENSAGEM_CONFORMIDADE").find("[RN-ED09]"), std::string::npos);
    std::vector<std::string> bloqueios;
    for (const auto& a : achados)
        if (a.documento == "000124/26") bloqueios.push_back(a.mensagem);
    // With a single finding the joining tested below would not be exercised.
    ASSERT_GE(bloqueios.size(), 2u) << lista;
    std::string juntos;
    for (const auto& b : bloqueios) juntos += (juntos.empty() ? "" : "; ") + b;
    // The row's message is the findings of the process in table order, joined by "; " and then cut
    // at 500.
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000124/26", "MENSAGEM_CONFORMIDADE"), juntos.substr(0, 500));
    EXPECT_EQ(Valor(dm->mmtblAjustes, "NUMAJUSTE", "2026000077", "STATUS_CONFORMIDADE"), "INCONSISTENTE");
    EXPECT_NE(dm->FResumoConformidade.find(" apontamento(s) indicativo(s)"), std::string::npos) << dm->FResumoConformidade;
}

// The check runs on its own thread and hands closures to posta. The test plays the main thread: it
// takes them from the queue and runs them itself, so it can look at the rows while the check is
// still going on.
TEST_F(ConformidadeFase4, SemEsperarProgressoEFimUmDeCadaVez) {
    Pregao(1, "000123/26");
    Pregao(2, "000124/26");
    MarcaEditais();
    std::vector<std::pair<int, int>> progresso;
    // Means not finished yet: the end callback brings a count of failures, which is zero or more.
    int fim = -1;
    std::mutex mx;
    std::vector<std::function<void()>> fila;  // the "main thread": run when the test takes them
    // May be called from the check's thread while the loop below empties the queue, hence the
    // lock.
    auto posta = [&](std::function<void()> f) {
        std::lock_guard<std::mutex> l(mx);
        fila.push_back(std::move(f));
    };
    ASSERT_TRUE(dm->IniciarVerificacaoConformidade(
        "1", [&](int a, int b) { progresso.emplace_back(a, b); }, [&](int f) { fim = f; }, posta));
    EXPECT_TRUE(dm->VerificandoConformidade());
    // a second check is refused while the first runs
    EXPECT_FALSE(dm->IniciarVerificacaoConformidade("1", nullptr, nullptr, posta));
    // the rows are written only on the main thread, at the end
    for (int espera = 0; espera < 600 && fim < 0; ++espera) {
        // The queue is swapped out under the lock and run after its release. A closure that posted
        // another one while the lock was held would block on the same mutex.
        std::vector<std::function<void()>> agora;
        {
            std::lock_guard<std::mutex> l(mx);
            agora.swap(fila);
        }
        for (auto& f : agora) f();
        if (fim < 0) {
            EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "STATUS_CONFORMIDADE"), "");
            // At most 600 rounds of 100 ms, about a minute, before the test gives up.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Also catches the time running out, since fim would still be -1.
    EXPECT_EQ(fim, 0);
    // Progress comes once per document as done and total, starting at 1; there is no call for 0 of
    // 2.
    EXPECT_EQ(progresso, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_FALSE(dm->VerificandoConformidade());
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000124/26", "STATUS_CONFORMIDADE"), "APTO");
}

}  // namespace

namespace {
// A model class written through an interceptor of its own, as a text and not as an object.
class TEscritoComoTexto : public qvor::murave::types::TJSONInterceptor {
public:
    TEscritoComoTexto() { ConverterType = qvor::murave::types::TConverterType::ctTypeString; }
    // Ignores the value it is given, so the output shows whether the interceptor or the members
    // were written.
    std::string StringConverter(const qvor::murave::types::TValor&) const override { return "resumo"; }
};
// Has the same member as TModeloComoObjeto; the only difference that matters is the interceptor
// given to its class description.
class TModeloComoTexto : public qvor::murave::types::TObjetoModelo {
public:
    std::int32_t numero = 7;
    const qvor::murave::types::TClasseModelo& Classe() const override {
        // Built on the first call and kept, because callers receive a reference to it.
        static const qvor::murave::types::TClasseModelo c{
            "Teste", "TModeloComoTexto", {qvor::murave::types::Membro("numero", &TModeloComoTexto::numero)},
            std::make_shared<TEscritoComoTexto>()};
        return c;
    }
};
// The counterpart without an interceptor, which is written member by member.
class TModeloComoObjeto : public qvor::murave::types::TObjetoModelo {
public:
    std::int32_t numero = 7;
    const qvor::murave::types::TClasseModelo& Classe() const override {
        static const qvor::murave::types::TClasseModelo c{
            "Teste", "TModeloComoObjeto", {qvor::murave::types::Membro("numero", &TModeloComoObjeto::numero)}, nullptr};
        return c;
    }
};
}  // namespace

// The check validates an object: no model gives no document, and a model written as anything but an
// object reaches the schema and the rules as {"value": ...}.
TEST(ConformidadeFase4Json, SemModeloNadaEResultadoQueNaoEObjetoVaiEmValue) {
    EXPECT_EQ(murave::servicos::JsonDaConformidadeFase4(nullptr), nullptr);
    const TModeloComoTexto texto;
    auto doc = murave::servicos::JsonDaConformidadeFase4(&texto);
    ASSERT_NE(doc, nullptr);
    // The 7 of numero does not appear: the interceptor's text replaces the whole model.
    EXPECT_EQ(json::WriteCompact(*doc), R"({"value":"resumo"})");
    const TModeloComoObjeto objeto;
    doc = murave::servicos::JsonDaConformidadeFase4(&objeto);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(json::WriteCompact(*doc), R"({"numero":7})");
}
