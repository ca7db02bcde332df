// The Fase 4 generation run driven headless: a recording panel, the run on its own thread and connection,
// the executor running the screen steps where they are asked (the test thread waits for the run's end).
#include "FixtureSelecao.h"

#include <atomic>
#include <fstream>

#include "../PainelGeracaoGravador.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "platform/os/Ambiente.h"
#include "shell/messages/Mensagens.h"

using namespace qvor;
using namespace qvor::test::selecao;
using namespace qvor::murave::servicos;
using qvor::test::No;
using qvor::test::PainelGravador;

namespace {

class GeracaoFase4 : public BaseSelecao {
protected:
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    PainelGravador painel;
    std::string ini;
    int resets = 0;

    void SetUp() override {
        BaseSelecao::SetUp();
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*dm);
        Exec("INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', '12345678901')");
        Exec("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES "
             "(901, 0, 1, 'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        ini = (inst.Root() / "MURAVE.INI").string();
        Siafi("7107");
        TContextoGeracaoFase4 c;
        c.principal = &con;
        c.particao = 0;
        c.login = "maria";
        c.cnpjCliente = "12345678000195";
        c.arquivoMuraveIni = ini;
        c.resetarSelecao = [this] { ++resets; };
        geracao->DefineGeracao(std::move(c), &painel);
    }
    // The SIAFI code at position 30 of its key, as the configuration screen writes it.
    void Siafi(const std::string& codigo) {
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << codigo
                                             << "\r\n";
    }
    void Roda() {
        geracao->Gerar();
        geracao->AguardaTermino();
        EXPECT_FALSE(geracao->Trabalhando());
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : apresentador.Pedidos()) r.push_back(p.texto);
        return r;
    }
    int Cabecalhos() {
        db::Query q(con);
        q.SetSQL("SELECT COUNT(*) AS N FROM ZMV_FASE4_LOTE_ENVIO");
        q.Open();
        return q.FieldByName("N").AsInteger();
    }
};

TEST_F(GeracaoFase4, VerificacoesAntesDeIniciar) {
    struct Caso {
        const char* entidade;
        const char* siafi;
        bool algumTipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"  ", "7107", true, "Informe a entidade do QVOR!"},
        {"1", "    ", true,
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!"},
        {"1", "7107", false, "Selecione um dos tipos que deseja gerar!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        apresentador.Limpa();
        painel.eventos.clear();
        painel.entidade = c.entidade;
        Siafi(c.siafi);
        painel.tipos = {c.algumTipo, false, false, false, false};
        geracao->Gerar();
        EXPECT_FALSE(geracao->Trabalhando());
        ASSERT_EQ(apresentador.Quantidade(), 1u);
        EXPECT_EQ(apresentador.Ultimo().texto, c.mensagem);
        EXPECT_TRUE(std::find(painel.eventos.begin(), painel.eventos.end(), "&Cancelar") == painel.eventos.end());
    }
    // an entity used in the budget without its court code stops the run too
    Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (902, 0, 2, 'Câmara')");
    Exec("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (77, 0, 2)");
    apresentador.Limpa();
    painel.tipos[0] = true;
    geracao->Gerar();
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    EXPECT_EQ(apresentador.Ultimo().texto.find("Existem Entidades sem especificação do código murave"), 0u);
    // only the partition's own budget, distribution and accounting records count
    Exec("UPDATE DESORC SET DB = 3");
    EXPECT_FALSE(EntidadesSemCodigoMurave(con, 0));
    EXPECT_TRUE(EntidadesSemCodigoMurave(con, -1));
    // the generate right is asked first; a refusal (shown by the permission check itself) starts nothing
    std::vector<std::string> pedidos;
    TContextoGeracaoFase4 c = geracao->ContextoGeracao();
    c.podeOuAvisa = [&pedidos](const std::string& chave, const std::string& acao) {
        pedidos.push_back(chave + "|" + acao);
        return false;
    };
    geracao->DefineGeracao(std::move(c), &painel);
    painel.entidade = "1";
    apresentador.Limpa();
    painel.eventos.clear();
    geracao->Gerar();
    EXPECT_FALSE(geracao->Trabalhando());
    EXPECT_EQ(pedidos, std::vector<std::string>{"MURAVE_F4_GERAR|gerar lotes da Nova Fase IV"});
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    EXPECT_TRUE(painel.eventos.empty());
}

TEST_F(GeracaoFase4, TiposVaziosDaoUmAchadoNaRaizENadaSalvam) {
    painel.tipos = {true, false, false, false, true};  // Edital and Empenho checked, both lists empty
    Roda();
    EXPECT_EQ(painel.Filhos(-1), "Edital[0];SalvarLote: Lote de envio gerado não contem dados.[2];");
    EXPECT_EQ(painel.barraGeral, 6);
    EXPECT_EQ(painel.totalGeral, 6);
    EXPECT_EQ(painel.paginas[1], 3);
    EXPECT_EQ(painel.paginas[0], -1);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_EQ(Cabecalhos(), 0);
    EXPECT_EQ(resets, 0);
}

TEST_F(GeracaoFase4, RegistroQueFalhaTemUmAchadoEOsSeguintesSaoGerados) {
    // a Licitação whose process does not exist, then one whose Edital was never sent
    Processo(1, "000123/26", "2026-03-01");
    dm->_Licitacoes.Chaves = {"999999/26", "000123/26"};
    painel.tipos = {false, true, false, false, false};
    Roda();
    const int tipo = painel.Indice("Licitação");
    ASSERT_GE(tipo, 0);
    EXPECT_EQ(painel.nos[static_cast<size_t>(tipo)].imagem, 1);
    EXPECT_EQ(painel.Filhos(tipo), "999999/26[1];000123/26[1];");
    const int faltante = painel.Indice("999999/26"), segundo = painel.Indice("000123/26");
    EXPECT_FALSE(painel.Filhos(faltante).empty());
    // the precedence rule reports the Edital that was never sent
    bool precedencia = false;
    for (const No& n : painel.nos)
        if (n.pai == segundo && n.texto.find("[RN-PRECEDENCIA-LICITACAO] A Licitação 000123/26 depende do Edital") == 0) {
            precedencia = true;
            EXPECT_TRUE(n.achado->InstancePath().empty());
            EXPECT_EQ(n.achado->CustomHint().find("O TCE valida que o código do Edital"), 0u);
        }
    EXPECT_TRUE(precedencia) << painel.Filhos(segundo);
    const auto t = Textos();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "Os arquivos gerados contém erros, analise os erros e gere novamente!" + qvor::shell::QuebraLinha() +
                            "O lote não será salvo!");
    EXPECT_EQ(Cabecalhos(), 0);
    EXPECT_EQ(painel.paginas[1], 3);
}

// After the schema and conformity checks a Licitação is checked for works already reported in the former
// Fase IV, then for its precedence: the two findings come in that order, the last under the record.
TEST_F(GeracaoFase4, LicitacaoDeObraDaFaseAnteriorEDepoisAPrecedencia) {
    Processo(1, "000123/26", "2026-03-01");
    Exec("UPDATE CADLIC SET OBRA = 'S' WHERE PK_CADLIC = 1");
    Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES (11, 0, 1, "
         "'000123/26', 'ANTIGO', 2025)");
    dm->_Licitacoes.Chaves = {"000123/26"};
    painel.tipos = {false, true, false, false, false};
    Roda();
    const int doc = painel.Indice("000123/26");
    ASSERT_GE(doc, 0);
    std::vector<std::string> regras;
    for (const No& n : painel.nos)
        if (n.pai == doc && n.achado && n.texto.rfind("[RN-", 0) == 0) regras.push_back(n.texto.substr(0, n.texto.find(']') + 1));
    ASSERT_GE(regras.size(), 2u) << painel.Filhos(doc);
    EXPECT_EQ(std::vector<std::string>(regras.end() - 2, regras.end()),
              (std::vector<std::string>{"[RN-VEDACAO-OBRAS-LEGADO]", "[RN-PRECEDENCIA-LICITACAO]"}))
        << painel.Filhos(doc);
}

TEST_F(GeracaoFase4, SegundoCliqueParaAntesDaProximaEntrada) {
    dm->_Licitacoes.Chaves = {"999991/26", "999992/26", "999993/26"};
    painel.tipos = {false, true, false, false, false};
    bool pediu = false;
    painel.aoAdicionar = [&](int id) {
        if (!pediu && painel.nos[static_cast<size_t>(id)].texto == "999991/26") {
            pediu = true;
            geracao->Gerar();  // the button pressed again: only the stop request is set
        }
    };
    Roda();
    EXPECT_TRUE(pediu);
    EXPECT_EQ(painel.Indice("999992/26"), -1);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_EQ(Cabecalhos(), 0);
    for (const auto& t : Textos()) EXPECT_EQ(t.find("Os arquivos gerados"), std::string::npos);
}

// The program asked to end under a run (a signal, its window closed): the run stops before its next entry
// as for a second click, asking nothing and saving no batch.
TEST_F(GeracaoFase4, OEncerramentoDoProgramaParaAntesDaProximaEntrada) {
    dm->_Licitacoes.Chaves = {"999991/26", "999992/26", "999993/26"};
    painel.tipos = {false, true, false, false, false};
    std::atomic<bool> encerrando{false};
    geracao->DefineEncerramento([&] { return encerrando.load(); });
    painel.aoAdicionar = [&](int id) {
        if (painel.nos[static_cast<size_t>(id)].texto == "999991/26") encerrando = true;
    };
    Roda();
    EXPECT_TRUE(encerrando.load());
    EXPECT_NE(painel.Indice("999991/26"), -1);
    EXPECT_EQ(painel.Indice("999992/26"), -1);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_EQ(Cabecalhos(), 0);
    EXPECT_TRUE(Textos().empty());
    EXPECT_EQ(resets, 0);
}

TEST_F(GeracaoFase4, RN023DoAjusteApareceNaExecucao) {
    // a contract of a bid published in the PNCP, itself never sent there, while the entity demands it
    Processo(1, "000123/26", "2026-03-10");
    Ajuste(77, "2026000077", 10);
    Exec("INSERT INTO CONFIG_QVOR (DB, MODULO, PARAMETRO, VALOR) VALUES (0, 'MURAVE', 'FASE4_SEM_PNCP', 'N')");
    dm->_Ajustes.Chaves = {"2026000077"};
    painel.tipos = {false, false, false, true, false};
    Roda();
    const int doc = painel.Indice("2026000077");
    ASSERT_GE(doc, 0);
    EXPECT_EQ(painel.nos[static_cast<size_t>(doc)].imagem, 1);
    bool achou = false;
    for (const No& n : painel.nos)
        if (n.pai == doc && n.achado && n.achado->ErrorMessage().find("[RN023_AJUSTE] O contrato ou empenho 2026000077,") == 0) {
            achou = true;
            EXPECT_EQ(n.texto, n.achado->ErrorMessage());  // the rule's finding is shown by its message
        }
    EXPECT_TRUE(achou) << painel.Filhos(doc);
    EXPECT_EQ(painel.paginas[1], 3);
    EXPECT_EQ(Cabecalhos(), 0);
    // once the contract is in the PNCP the rule is silent
    Exec("INSERT INTO CONTRATOS_PNCP (FK_CONTRATOS, SITUACAO) VALUES (77, '1')");
    painel.nos.clear();
    Roda();
    for (const No& n : painel.nos) {
        if (n.achado) {
            EXPECT_EQ(n.achado->ErrorMessage().find("[RN023_AJUSTE]"), std::string::npos);
        }
    }
}

// A record counts as delivered when a document of its kind, found by its code or its key, is received,
// validated, stored or marked by hand in a batch of the same entity, environment and partition.
TEST_F(GeracaoFase4, JaEntreguePeloTipoChaveEntidadeAmbienteESituacao) {
    struct Caso {
        const char* nome;
        const char* tipoDoc;
        const char* proclic;
        const char* codDoc;
        const char* status;
        int empresaLote, ambienteLote, dbLote;
        const char* tipo;
        const char* chave;
        const char* empresa;
        bool entregue;
    };
    const Caso casos[] = {
        {"armazenado, a chave aparada", "Edital", "000123/26", "", "Armazenado", 1, 2, 0, "Edital", " 000123/26 ", " 1", true},
        {"recebido", "Edital", "000123/26", "", "Recebido", 1, 2, 0, "Edital", "000123/26", "1", true},
        {"validado", "Edital", "000123/26", "", "Validado", 1, 2, 0, "Edital", "000123/26", "1", true},
        {"manual", "Edital", "000123/26", "", "Manual", 1, 2, 0, "Edital", "000123/26", "1", true},
        {"gerado", "Edital", "000123/26", "", "Gerado", 1, 2, 0, "Edital", "000123/26", "1", false},
        {"inválido", "Edital", "000123/26", "", "Invalido", 1, 2, 0, "Edital", "000123/26", "1", false},
        {"rejeitado", "Edital", "000123/26", "", "Rejeitado", 1, 2, 0, "Edital", "000123/26", "1", false},
        {"pelo código do documento", "Empenho", "OUTRA", "12/2026", "Armazenado", 1, 2, 0, "Empenho", "12/2026", "1", true},
        {"pela chave, com outro código", "Ajuste", "15/2026", "C-15", "Armazenado", 1, 2, 0, "Ajuste", "15/2026", "1", true},
        {"outro tipo", "Licitacao", "000123/26", "", "Armazenado", 1, 2, 0, "Edital", "000123/26", "1", false},
        {"outra chave", "Edital", "000124/26", "", "Armazenado", 1, 2, 0, "Edital", "000123/26", "1", false},
        {"outra entidade", "Edital", "000123/26", "", "Armazenado", 2, 2, 0, "Edital", "000123/26", "1", false},
        {"outro ambiente", "Edital", "000123/26", "", "Armazenado", 1, 1, 0, "Edital", "000123/26", "1", false},
        {"outra partição", "Edital", "000123/26", "", "Armazenado", 1, 2, 3, "Edital", "000123/26", "1", false},
        {"entidade que não é número", "Edital", "000123/26", "", "Armazenado", 1, 2, 0, "Edital", "000123/26", "1a", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZMV_FASE4_LOTE_DOC");
        Exec("DELETE FROM ZMV_FASE4_LOTE_ENVIO");
        const int lote = Lote(c.ambienteLote, c.empresaLote);
        Doc(lote, c.tipoDoc, c.proclic, c.status, "2026-03-01 10:00:00", c.codDoc);
        if (c.dbLote != 0) {
            Exec("UPDATE ZMV_FASE4_LOTE_ENVIO SET DB = " + std::to_string(c.dbLote));
            Exec("UPDATE ZMV_FASE4_LOTE_DOC SET DB = " + std::to_string(c.dbLote));
        }
        EXPECT_EQ(TDmMuraveFase4Geracao::JaEntregue(con, c.tipo, c.chave, c.empresa, 2, 0), c.entregue);
    }
}

TEST(GeracaoFase4Auxiliares, DicaDoPdfEEsquemas) {
    const std::string d = TDmMuraveFase4Geracao::DicaPDFEdital();
    EXPECT_EQ(d.find("Para adicionar um PDF de edital siga os seguintes passos: \r\nQVOR -> Compras"), 0u);
    EXPECT_EQ(std::count(d.begin(), d.end(), '\n'), 7);
    EXPECT_EQ(d.find('\n') - 1, d.find('\r'));
    // any ordinal past Ajuste gives the Empenho schema
    EXPECT_EQ(&TDmMuraveFase4Geracao::SchemaDoTipo(9), &TDmMuraveFase4Geracao::SchemaDoTipo(4));
    EXPECT_TRUE(TDmMuraveFase4Geracao::SchemaDoTipo(0).IsObject());
    EXPECT_NE(TDmMuraveFase4Geracao::SchemaDoTipo(0).Find("$schema"), nullptr);
    for (const auto& [letra, sev] : std::vector<std::pair<std::string, int>>{
             {"i", 0}, {" C ", 1}, {"W", 2}, {"e", 3}, {"X", -1}, {"", -1}})
        EXPECT_EQ(SeveridadeDaLetra(letra), sev) << letra;
}

}  // namespace
