// The record selection's seven other kinds on the contract, execution and payment fixture: which records are
// candidates with their deadlines, the adjustments' checks, the marks, the manual sends with their batches and
// companion rows, the unlocking refusals, questions and resets (a batch touching only its kind's rows) and the
// searches over the loaded rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DataModules/tdm/BaseDados.h"

#include "bids/InstalacaoLicitacoes.h"
#include "bids/uDm_SelecaoLicit.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"

using namespace qvor;
using namespace qvor::bids;

namespace {

std::string Fixture(const char* nome) {
    std::ifstream in(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Relogio final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{Hoje()}; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 9 / 4; }
};

class SelecaoCadastros : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::InstalacaoLicitacoes>(
            std::vector<std::string>{Fixture("selecao_licitacoes.sql"), Fixture("selecao_cadastros.sql")});
    }
    TdmSelecaoLicit& Sel() {
        if (!sel) {
            sel = std::make_unique<TdmSelecaoLicit>(inst->DM(), &relogio);
            sel->_empresa = "1";
            sel->InicializaCds(false, true, true, true, true, true, true, true);
        }
        return *sel;
    }
    // The keys of the rows a kind shows.
    std::multiset<int> Visiveis(TipoSelecao t, const char* chave) {
        std::multiset<int> r;
        auto& ds = Sel().Cds(t);
        for (ds.First(); !ds.Eof(); ds.Next()) r.insert(ds.FieldByName(chave).AsInteger());
        return r;
    }
    // Every row of the entity in view, and the row of key `pk` made current.
    void Vai(TipoSelecao t, const char* chave, int pk) {
        switch (t) {
            case TipoSelecao::Ajuste: { FiltroAjuste f; f.ajustenaoenviado = kTodos; Sel().Pesquisa_ajuste(f); break; }
            case TipoSelecao::Empenho: { FiltroEmpenho f; f.empenhonaoenviado = kTodos; Sel().Pesquisa_empenho(f); break; }
            case TipoSelecao::Aditivo: { FiltroAditivo f; f.aditivonaoenviado = kTodos; Sel().Pesquisa_aditivo(f); break; }
            case TipoSelecao::RegObra: { FiltroObra f; f.obranaoenviado = kTodos; Sel().Pesquisa_obra(f); break; }
            case TipoSelecao::Exec: { FiltroExec f; f.ExecNaoEnviado = kTodos; Sel().Pesquisa_exec(f); break; }
            case TipoSelecao::DocFiscal: { FiltroDoc f; f.docnaoenviado = kTodos; Sel().Pesquisa_doc(f); break; }
            case TipoSelecao::Pag: { FiltroPag f; f.pagnaoenviado = kTodos; Sel().Pesquisa_pag(f); break; }
            case TipoSelecao::Licitacao: break;
        }
        ASSERT_TRUE(Sel().Cds(t).Locate(chave, db::Value(std::int64_t{pk}))) << chave << " " << pk;
        if (t == TipoSelecao::Ajuste) Sel().CdsAjusteAfterScroll();
        if (t == TipoSelecao::Exec) Sel().CdsExecAfterScroll();
        if (t == TipoSelecao::Aditivo) Sel().CdsAditivoAfterScroll();
    }
    std::string Campo(const std::string& sql) { return inst->Valor(sql); }
    std::string Texto(TipoSelecao t, const char* campo) {
        db::Field& f = Sel().Cds(t).FieldByName(campo);
        return f.IsNull() ? std::string() : f.AsString();
    }

    Relogio relogio;
    std::unique_ptr<test::InstalacaoLicitacoes> inst;
    std::unique_ptr<TdmSelecaoLicit> sel;
};

TEST_F(SelecaoCadastros, CandidatosDeCadaTipo) {
    // not yet sent, of this entity and partition
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{202, 203, 204}));
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{302}));  // 301 went with the contract
    EXPECT_EQ(Visiveis(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO"), (std::multiset<int>{451}));
    EXPECT_EQ(Visiveis(TipoSelecao::RegObra, "PK_CADOBRA"), (std::multiset<int>{471}));
    EXPECT_EQ(Visiveis(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO"), (std::multiset<int>{501, 502}));
    // liquidation 602 has two documents, so two rows; 603's document is sent
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 602}));
    EXPECT_EQ(Visiveis(TipoSelecao::Pag, "PK_DESSUB"), (std::multiset<int>{801}));
    for (auto t : {TipoSelecao::Ajuste, TipoSelecao::Empenho, TipoSelecao::Pag}) EXPECT_EQ(Sel().Contador(t), 0);
}

TEST_F(SelecaoCadastros, ColunasCalculadasEPrazos) {
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 201);
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NOMEINSTR"), "CONTRATO");
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NUMINSTRUMENTO"), "0001/26");
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "APTO_A_ENVIAR"), "S");
    EXPECT_EQ(db::FormatDateBR(Sel().CdsAjuste.FieldByName("DTPREVISAO_ENVIO").AsDate()), "16/02/2026");  // 02/02 + 10
    // the contract's commitments sent with it, in the side panel
    ASSERT_TRUE(Sel().CdsAjusteEmp.IsOpen());
    EXPECT_EQ(Sel().CdsAjusteEmp.RecordCount(), 1);
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NUMINSTRUMENTO"), "18/2026");
    EXPECT_FALSE(Sel().CdsAjusteEmp.IsOpen());  // a commitment adjustment has no side rows
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 503);
    EXPECT_EQ(Texto(TipoSelecao::Exec, "SITUACAO"), "01 - Em Execução");
    EXPECT_EQ(Texto(TipoSelecao::Exec, "FORNECEDOR"), "FORNECEDOR UM");
    EXPECT_EQ(Sel().CdsExec.FieldByName("TOTLIQ").AsDecimal().ToString(2), "750.00");
    EXPECT_TRUE(Sel().CdsExec.FieldByName("DTPREVISAO_ENVIO").IsNull());  // sent
    EXPECT_EQ(Sel().CdsExecLiq.RecordCount(), 3);
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502);
    EXPECT_EQ(db::FormatDateBR(Sel().CdsExec.FieldByName("DTPREVISAO_ENVIO").AsDate()), "18/05/2026");  // measurement
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "TIPODOC"), "Nota Fiscal");
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "NOMECODLO"), "SECRETARIA");
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "ENVIOU_TCE_EXEC"), "S");
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    EXPECT_EQ(Texto(TipoSelecao::Pag, "ORDPGSEQ"), "33");
    EXPECT_EQ(Texto(TipoSelecao::Pag, "DOCUMENTO"), "125");
}

TEST_F(SelecaoCadastros, ChecagensDoAjusteAntesDeMarcar) {
    struct Caso {
        int pk;
        const char* mensagem;
    } casos[] = {
        {202, "O ajuste não pode ser selecionado pois a licitação precisa ser enviada ao tribunal de contas antes do "
              "ajuste"},
        {203, "O ajuste do tipo Empenho não pode ser selecionado pois o valor do empenho deve ser maior que zero"},
    };
    for (const Caso& c : casos) {
        Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", c.pk);
        inst->dialogos.Limpa();
        EXPECT_TRUE(Sel().AtualizaStatusAjuste("ENVIOU"));
        ASSERT_EQ(inst->dialogos.Quantidade(), 1u) << c.pk;
        EXPECT_EQ(inst->dialogos.Pedidos()[0].texto, c.mensagem);
        EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU, '-') FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = " +
                        std::to_string(c.pk)),
                  "-");
    }
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_TRUE(Sel().AtualizaStatusAjuste("ENVIOU"));
    EXPECT_EQ(Campo("SELECT ENVIOU FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 204"), "X");
    EXPECT_EQ(Sel().vContAjuste, 1);
}

TEST_F(SelecaoCadastros, MarcasELimitePorAba) {
    Vai(TipoSelecao::Empenho, "PK_DESPES", 302);
    EXPECT_TRUE(Sel().AtualizaStatusEmpenho("NEMPG"));  // another column
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') FROM DESPES WHERE PK_DESPES = 302"), "-");
    Sel().vContEmp = kLimiteSelecao;
    EXPECT_FALSE(Sel().AtualizaStatusEmpenho("ENVIOU_TCE"));
    // the payments' limit is their own
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    EXPECT_TRUE(Sel().AtualizaStatusPag("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 801"), "X");
    EXPECT_EQ(Sel().vContPag, 1);
    EXPECT_TRUE(Sel().AtualizaStatusPag("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 801"), "N");
    EXPECT_EQ(Sel().vContPag, 0);
    // executions only check the limit; the screen writes the mark
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 501);
    EXPECT_TRUE(Sel().AtualizaStatusExec("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 501"), "-");
    Sel().GravaMarca(TipoSelecao::Exec, "X");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 501"), "X");
    EXPECT_EQ(Sel().vContExec, 1);
    // a fiscal document's liquidation with two documents
    EXPECT_EQ(Sel().DocumentosDaLiquidacao("1015", "2"), 2);
    EXPECT_EQ(Sel().DocumentosDaLiquidacao("1015", "1"), 1);
}

TEST_F(SelecaoCadastros, EnviadosAMaoComLoteECompanheiros) {
    // a payment: the highest of this partition is 7 (9 in the other one)
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    ASSERT_TRUE(Sel().BloqueiaPag()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || '|' || LOTEENVIO_TCE || '|' || DTENVIO_TCE FROM DESSUB WHERE PK_DESSUB = 801"),
              "S|8|2026-09-04");
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    EXPECT_FALSE(Sel().BloqueiaPag());
    EXPECT_EQ(Sel().MsgErro, "Pagamento já Enviado ao TCE!!!");
    // an execution with the liquidations listed for it
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502);
    inst->Executa("UPDATE DESLIQ SET FK_AJUSTE_MURAVE_EXECUCAO = 502, ENVIOU_TCE = NULL WHERE PK_DESLIQ = 602");
    Sel().CdsExecAfterScroll();
    ASSERT_TRUE(Sel().BloqueiaExec()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT LOTEENVIO_TCE FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 502"), "8");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 602"), "S8");
    // an amendment with its term's unsent commitments
    Vai(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO", 451);
    ASSERT_TRUE(Sel().BloqueiaAdt()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM CONTRATOSADITAMENTO WHERE PK_CONTRATOSADITAMENTO = 451"), "S1");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE || COALESCE(ENVIO_TIPO_TCE, '-') FROM DESPES WHERE PK_DESPES = 308"),
              "S1-");
    // a fiscal document: the invoice, the other document and the liquidation
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    ASSERT_TRUE(Sel().BloqueiaDoc()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT ENVIOU_DOC_TCE || LOTEENVIO_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 601"), "S10");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM NOTA WHERE PK_NOTA = 701"), "S10");
}

TEST_F(SelecaoCadastros, DesbloqueiosRecusados) {
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_FALSE(Sel().DesbloqueiaAjuste());
    EXPECT_EQ(Sel().MsgErro, "Ajuste não Enviado ao TCE!!!");
    // the contract's liquidations are sent
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 201);
    EXPECT_FALSE(Sel().DesbloqueiaAjuste());
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Liquidações enviadas ao TCE!!!\r"
                             "Empenho: 15/1\rEmpenho: 15/2\rEmpenho: 15/3\r");
    // a document whose payment is sent
    inst->Executa("UPDATE NOTA SET ENVIOU_TCE = NULL WHERE PK_NOTA = 703");
    inst->Executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PK_DESLIQ = 603");
    sel.reset();
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 603);
    EXPECT_FALSE(Sel().DesbloqueiaDocFiscal());
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
}

TEST_F(SelecaoCadastros, DesbloqueioDeLoteDeEmpenhosDeixaOsDeOutroTipo) {
    Vai(TipoSelecao::Empenho, "PK_DESPES", 305);
    inst->dialogos.Limpa();
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaEmpenho()) << Sel().MsgErro;
    ASSERT_EQ(inst->dialogos.Quantidade(), 1u);
    EXPECT_EQ(inst->dialogos.Pedidos()[0].texto,
              "Deseja desbloquear os \"2\" empenhos do Lote de Geração Número \"5\"?");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM DESPES WHERE PK_DESPES IN (305, 306) AND ENVIOU_TCE IS NULL AND "
                    "LOTEENVIO_TCE IS NULL"),
              "2");
    // the commitment sent with the contract adjustment of the same number keeps its batch, and so does the adjustment
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE || ENVIO_TIPO_TCE FROM DESPES WHERE PK_DESPES = 301"), "S5C");
    EXPECT_EQ(Campo("SELECT ENVIOU || LOTEENVIO_TCE FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 201"), "S5");
}

TEST_F(SelecaoCadastros, DesbloqueioDoLoteDeDocumentosRecusadoPorPagamentoEnviado) {
    // documents 701 and 703 in batch 9; payment 803 of 703's liquidation is sent
    inst->Executa("UPDATE NOTA SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 9 WHERE PK_NOTA = 701");
    inst->Executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S', LOTEENVIO_TCE = 9 WHERE PK_DESLIQ = 601");
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    inst->dialogos.Limpa();
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(Sel().DesbloqueiaDocFiscal());
    ASSERT_EQ(inst->dialogos.Quantidade(), 1u);
    EXPECT_EQ(inst->dialogos.Pedidos()[0].texto,
              "Deseja desbloquear os \"2\" documentos fiscais do Lote de Geração Número \"9\"?");
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM NOTA WHERE ENVIOU_TCE = 'S' AND LOTEENVIO_TCE = 9"), "2");
    // with that payment unlocked the batch goes back, the invoices and the liquidations' document columns
    inst->Executa("UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE PK_DESSUB = 803");
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaDocFiscal()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM NOTA WHERE LOTEENVIO_TCE = 9 OR ENVIOU_TCE = 'S'"), "0");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_DOC_TCE = 'S'"), "0");
    // the execution's batch 7 on the liquidations stays
    EXPECT_EQ(Campo("SELECT LIST(COALESCE(LOTEENVIO_TCE, -1), ',') FROM (SELECT LOTEENVIO_TCE FROM VIEWLIQ ORDER BY PK_VIEWLIQ)"),
              "-1,7,-1");
}

TEST_F(SelecaoCadastros, DesbloqueioDoPagamentoPerguntaEmpenhoEParcela) {
    inst->Executa("UPDATE DESSUB SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 7 WHERE PK_DESSUB = 801");
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    inst->dialogos.Limpa();
    inst->dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaPagamento()) << Sel().MsgErro;
    auto pedidos = inst->dialogos.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].texto, "Deseja desbloquear os \"2\" pagamentos do Lote de Geração Número \"7\"?");
    EXPECT_EQ(pedidos[1].texto, "Deseja desbloquear apenas o pagamento do empenho: \"15, parcela: 2\" selecionado?");
    EXPECT_EQ(pedidos[1].padrao, ui::Botao::Nao);
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, -1) FROM DESSUB WHERE PK_DESSUB = 801"), "N-1");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 803"), "S");
}

TEST_F(SelecaoCadastros, Pesquisas) {
    Sel();
    FiltroDoc d;
    d.docnaoenviado = kTodos;
    d.codlo = "01";
    Sel().Pesquisa_doc(d);
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 602, 603}));
    d.nroDoc = "12";
    Sel().Pesquisa_doc(d);
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 603}));
    d.codlo = "02";
    Sel().Pesquisa_doc(d);
    EXPECT_TRUE(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ").empty());

    FiltroEmpenho e;
    e.empenhonaoenviado = kEnviados;
    e.ContratoEmp = "    /  ";  // the empty mask adds nothing
    Sel().Pesquisa_empenho(e);
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{305, 306}));
    e.LoteEnvioEmp = "5";
    e.dtEnvioDe = "05/03/2026";
    Sel().Pesquisa_empenho(e);
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{305, 306}));

    FiltroPag p;
    p.pagnaoenviado = "QUALQUER";  // still the entity
    p.depag = "01/04/2026";
    p.atepag = "01/04/2026";
    Sel().Pesquisa_pag(p);
    EXPECT_EQ(Visiveis(TipoSelecao::Pag, "PK_DESSUB"), (std::multiset<int>{801}));
    sel->_empresa = "2";
    Sel().Pesquisa_pag(p);
    EXPECT_TRUE(Visiveis(TipoSelecao::Pag, "PK_DESSUB").empty());
    sel->_empresa = "1";

    FiltroAjuste a;
    a.Instrumento = "EMPENHO";
    Sel().Pesquisa_ajuste(a);
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{203, 204}));
    FiltroAjuste ruim;
    ruim.dtEnvioAte = "32/01/2026";
    EXPECT_THROW(Sel().Pesquisa_ajuste(ruim), os::ErroConversao);
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{203, 204}));
}

}  // namespace
