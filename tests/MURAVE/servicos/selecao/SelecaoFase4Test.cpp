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
