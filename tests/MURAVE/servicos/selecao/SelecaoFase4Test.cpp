#include "FixtureSelecao.h"

#include <algorithm>

#include "MURAVE/Fase4/FiltroSql.h"

using namespace qvor;
using namespace qvor::test::selecao;

namespace {

class SelecaoFase4 : public BaseSelecao {};

TEST_F(SelecaoFase4, LicitacaoAguardaEditalArmazenadoNoMesmoAmbiente) {
    Processo(1, "000123/26", "2026-03-10");
    const int l2 = Lote(2), l1 = Lote(1);
    Doc(l2, "Edital", "000123/26", "Gerado", "2026-03-11 10:00:00");
    Doc(l1, "Edital", "000123/26", "Armazenado", "2026-03-12 10:00:00");  // the other environment
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "PROCLIC"), "<absent>");
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "AGUARDANDO"), "Edital 000123/26: Gerado");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "ENVIOU_TCE"), "N");
    // stored in this environment: the Licitação may go
    Doc(l2, "Edital", "000123/26", "Manual", "2026-03-13 10:00:00");
    dm->_MostrarAguardando = false;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Valor(dm->mmtblLicitacoes, "PROCLIC", "000123/26", "AGUARDANDO"), "");
    // the Edital's own list: the Edital's state letter is that of its live document
    dm->BuscaEditais("1");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ENVIOU_TCE"), "M");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "FASE4_STATUS_ENVIO"), "M");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "SEM_PNCP"), "N");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000123/26", "ANO"), "2026");
}

TEST_F(SelecaoFase4, EstadoDosDocumentosRecusadosEAdesao) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/26", "2026-03-10", ", CARONA", ", 'S'");
    const int l2 = Lote(2);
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
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblAtas).find("COALESCE(CLIC.VALOR, CLIC.VALOR1, 0) >= 92600"), std::string::npos);
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblAtas).find("CLIC.EMPRESA = 1"), std::string::npos);

    // an annulled commitment is never listed; a live one is
    Ajuste(77, "2026000077", 10);
    Empenho(501, 12, 150000, 0, 77);
    Empenho(502, 13, 150000, 150000, 77);
    dm->BuscaEmpenhos("1");
    EXPECT_EQ(Coluna(dm->mmtblEmpenhos, "CHAVE"), std::vector<std::string>{"12/2026"});
    EXPECT_EQ(Valor(dm->mmtblEmpenhos, "CHAVE", "12/2026", "AGUARDANDO"), "Ajuste 2026000077: não enviado");
    EXPECT_EQ(Valor(dm->mmtblEmpenhos, "CHAVE", "12/2026", "CONTRATO"), "2026000077");

    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2024, 30)");
    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES (' ufesp ', 2025, 35.36)");
    EXPECT_EQ(dm->FmtCorteUFESP(), "88400");
    Exec("INSERT INTO ZMV_INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2026, 36.69)");
    EXPECT_EQ(dm->FmtCorteUFESP(), "91725");
}

TEST_F(SelecaoFase4, MarcasEntreEntidadesEBuscas) {
    Processo(1, "000123/26", "2026-03-10");
    Processo(2, "000124/26", "2026-03-09");
    const int l2 = Lote(2);
    Doc(l2, "Edital", "000123/26", "Armazenado");
    Doc(l2, "Edital", "000124/26", "Armazenado");
    dm->BuscaTudo("1");
    int avisos = 0;
    dm->FOnSelecaoAlterada = [&](TDmMuraveFase4Selecao&) { ++avisos; };
    dm->_Licitacoes.Chaves = {"000123/26", "000124/26"};
    dm->_Editais.Chaves = {"000123/26"};
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(avisos, 1);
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
    Exec("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Rejeitado' WHERE PROCLIC = '000124/26' AND STATUS = 'Armazenado'");
    dm->_MostrarAguardando = true;
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(Coluna(dm->mmtblLicitacoes, "PROCLIC").size(), 2u);
    EXPECT_EQ(dm->_Licitacoes.Chaves, TListaChaves{"000123/26"});
    // the same entity keeps the marks, another clears them all
    dm->BuscaTudo("1");
    EXPECT_EQ(dm->_Editais.Chaves, TListaChaves{"000123/26"});
    dm->BuscaTudo("2");
    EXPECT_TRUE(dm->_Editais.Chaves.empty());
    EXPECT_TRUE(dm->_Licitacoes.Chaves.empty());
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
}

TEST_F(SelecaoFase4, FiltrosDosValores) {
    Processo(1, "000123/26", "2026-03-10");
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 1");
    Processo(2, "000124/26", "2026-03-09");
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000124/26"});
    // a typed minimum replaces the cut for Editais
    EdicaoTeste de;
    de.t = "5,00";
    dm->_FiltrosEdital._edtValorCotadoDe = &de;
    dm->BuscaEditais("1");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), (std::vector<std::string>{"000123/26", "000124/26"}));
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblEditais).find("COALESCE(CL.VALOR, 0) >= 5.00"), std::string::npos);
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
    Empenho(501, 12, 150000, 0, 77, 9);
    Empenho(502, 14, 150000, 0, 77);
    dm->_MostrarAguardando = true;
    EdicaoTeste credor;
    credor.t = " d'ávila ";
    dm->_FiltrosEmpenho._edtCredor = &credor;
    dm->BuscaEmpenhos("1");
    EXPECT_EQ(Coluna(dm->mmtblEmpenhos, "CHAVE"), std::vector<std::string>{"12/2026"});
    EXPECT_NE(dm->UltimaConsulta(&dm->mmtblEmpenhos).find("'%' || 'D''ÁVILA' || '%'"), std::string::npos);

    // Atas: a typed minimum does not lift the cut of the base query
    Exec("UPDATE CADLIC SET VALOR = 1000 WHERE PK_CADLIC = 1");
    Exec("INSERT INTO REGPRECODOC (FK_CADLIC, ULTIMA, DTDOCUM) VALUES (1, 'S', '2026-03-15')");
    EdicaoTeste minimo;
    minimo.t = "10";
    dm->_FiltrosAta._valorCotDe = &minimo;
    dm->BuscaAtas("1");
    EXPECT_TRUE(dm->mmtblAtas.IsEmpty());
}

TEST_F(SelecaoFase4, ExercicioForaDaFaixaELotes) {
    Cria("1999");
    try {
        dm->BuscaEditais("1");
        FAIL() << "no exception";
    } catch (const murave::fase4::EMuraveFiltroInvalido& e) {
        EXPECT_STREQ(e.what(), "Exercício 1999 inválido para a seleção.");
    }
    Cria("2026");
    int aberturas = 0;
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
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(dm->mmtblBuscaLotes.FieldByName("CODIGO_LOTE").AsInteger(), l2);
    EXPECT_EQ(TDmMuraveFase4Selecao::mmtblBuscaLotesAMBIENTEGetText(dm->mmtblBuscaLotes.FieldByName("AMBIENTE")),
              "2 - Produção");
    DefineAbreBuscaLotes(nullptr);
    EXPECT_EQ(dm->TipoDocumentoDaAba(&dm->mmtblAjustes), "Ajuste");
    EXPECT_EQ(dm->TipoDocumentoDaAba(&dm->mmtblBuscaLotes), "");
    EXPECT_EQ(dm->UltimaConsulta(&dm->mmtblEmpenhos), "");
}

// Every entry of the status and situation lists: a status entry keeps the records whose live document's
// status begins with the entry's first letter, "Não enviado" those without one; a situation entry keeps the
// processes whose COMP is the situation's code.
TEST_F(SelecaoFase4, CadaEntradaDasListasDeStatusESituacao) {
    const char* statusDoc[] = {"Gerado", "Recebido", "Armazenado", "Manual", nullptr, "Invalido"};
    const int lote = Lote(2);
    for (int k = 1; k <= 6; ++k) {
        const std::string proc = "00012" + std::to_string(k) + "/26";
        Processo(k, proc, "2026-03-1" + std::to_string(k));
        Exec("UPDATE CADLIC SET COMP = '" + std::to_string(k + 1) + "' WHERE PK_CADLIC = " + std::to_string(k));
        if (statusDoc[k - 1]) Doc(lote, "Edital", proc, statusDoc[k - 1]);
    }
    dm->_MostrarAguardando = true;
    ListaTeste status(ListaStatusFiltro());
    dm->_FiltrosEdital._cbbStatus = &status;
    auto lista = [&] {
        dm->BuscaEditais("1");
        auto r = Coluna(dm->mmtblEditais, "PROCLIC");
        std::sort(r.begin(), r.end());
        return r;
    };
    using L = std::vector<std::string>;
    const std::pair<int, L> porStatus[] = {{0, L{"000121/26", "000122/26", "000123/26", "000124/26", "000125/26", "000126/26"}},
                                           {1, L{"000125/26", "000126/26"}}, {2, L{}},
                                           {3, L{"000121/26"}}, {4, L{"000122/26"}},
                                           {5, L{"000123/26"}}, {6, L{"000124/26"}}};
    for (const auto& [i, esperada] : porStatus) {
        status.i = i;
        EXPECT_EQ(lista(), esperada) << status.Texto();
    }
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

}  // namespace

namespace {

// Which records each search lists: the conditions of the Edital, Licitação, Ajuste and Empenho candidates one
// column at a time, and the transition window's two ends.
TEST_F(SelecaoFase4, CondicoesDosCandidatosEJanelaDeTransicao) {
    struct Processo_ {
        int pk;
        const char* proclic;
        const char* datae;
        const char* mudanca;  // applied to the process after it is written
        bool edital, licitacao;
    };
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
    EXPECT_EQ(db::FormatDateISO(dm->mmtblAjustes.FieldByName("DTPREVISAO_ENVIO").AsDate()), "2026-05-01");
    EXPECT_EQ(dm->mmtblAjustes.FieldByName("NOMEINSTR").AsString(), "EMPENHO");
    // the situation's text as written, without the blanks of the longest one
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000101/26", "SITUACAO"), "ENCERRADA");
    EXPECT_EQ(Valor(dm->mmtblEditais, "PROCLIC", "000108/26", "SITUACAO"), "ANULADA");

    // the transition window: from 2026-02-02 up to 2026-11-03 excluded
    const std::pair<const char*, bool> janela[] = {
        {"2026-02-01", false}, {"2026-02-02", true}, {"2026-11-02", true}, {"2026-11-03", false}};
    int pk = 20;
    for (const auto& [data, dentro] : janela) {
        ++pk;
        Processo(pk, "0001" + std::to_string(pk) + "/26", data);
    }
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
    Ajuste(91, "2026000091", 10);
    Ajuste(92, "2026000092", 20);
    Ajuste(93, "2026000093", 0);
    Ajuste(94, "2026000094", 40);
    Ajuste(95, "2026000095", 50, "S");
    Ajuste(96, "2026000096", 60);
    dm->_MostrarAguardando = true;
    dm->BuscaAjustes("1");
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
    EXPECT_EQ(db::FormatDateISO(dm->mmtblAjustes.FieldByName("DTPREVISAO_ENVIO").AsDate()), "2026-04-21");
    EXPECT_EQ(dm->mmtblAjustes.FieldByName("NOMEINSTR").AsString(), "CONTRATO");

    // the Edital's deadline: the database's rule, else 5 business days after the publication (for a direct
    // contracting, after the earlier of the opening and the publication)
    Exec("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (1, 6, 'Pregão', 'Pregão')");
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
        Valor(dm->mmtblEditais, "PROCLIC", p.proclic, "PROCLIC");
        EXPECT_EQ(db::FormatDateISO(dm->mmtblEditais.FieldByName("DTPREVISAO_CALCULADA").AsDate()), p.prazo) << p.proclic;
        EXPECT_EQ(dm->mmtblEditais.FieldByName("TIPOLIC").AsString(), p.tipolic) << p.proclic;
    }
}

// A key written with blanks around it keeps its mark through the next search of its tab.
TEST_F(SelecaoFase4, MarcaDeChaveComBrancosSobreviveABusca) {
    Processo(1, "000123/26 ", "2026-03-10");
    Processo(2, " 000124/26", "2026-03-10");
    const int l2 = Lote(2);
    Doc(l2, "Edital", "000123/26", "Armazenado");
    Doc(l2, "Edital", " 000124/26", "Armazenado");
    dm->BuscaLicitacoes("1");
    ASSERT_EQ(dm->mmtblLicitacoes.RecordCount(), 2);
    for (dm->mmtblLicitacoes.First(); !dm->mmtblLicitacoes.Eof(); dm->mmtblLicitacoes.Next()) dm->SelecionaLicitacao();
    const TListaChaves marcadas = dm->_Licitacoes.Chaves;
    ASSERT_EQ(marcadas.size(), 2u);
    dm->BuscaLicitacoes("1");
    EXPECT_EQ(dm->_Licitacoes.Chaves, marcadas);
    EXPECT_EQ(Coluna(dm->mmtblLicitacoes, "ENVIOU_TCE"), (std::vector<std::string>{"S", "S"}));
}

// The entity enters the searches as a whole number: a code that is not one finds nothing, not the entity of its
// leading digits.
TEST_F(SelecaoFase4, EntidadeQueNaoENumeroNaoAchaNada) {
    Processo(1, "000123/26", "2026-03-10");
    Doc(Lote(2), "Edital", "000123/26", "Gerado");
    dm->BuscaEditais(" 1 ");
    EXPECT_EQ(Coluna(dm->mmtblEditais, "PROCLIC"), std::vector<std::string>{"000123/26"});
    dm->BuscaEditais("1a");
    EXPECT_TRUE(dm->mmtblEditais.IsEmpty());
    int aberturas = 0;
    DefineAbreBuscaLotes([&](TDmMuraveFase4Selecao&, db::MemTable&) { ++aberturas; });
    dm->BuscaLotes("000123/26", "1a");
    DefineAbreBuscaLotes(nullptr);
    EXPECT_EQ(aberturas, 0);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto, "Nenhum lote foi gerado para este registro neste ambiente.");
}

}  // namespace
