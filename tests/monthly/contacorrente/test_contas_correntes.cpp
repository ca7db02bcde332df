// The current-account detail document on a temporary installation: the driver's pre-conditions and part
// choice, the builder engine with types 1 and 2 (staging in one unit of work, previous balances, findings),
// the written document checked against the court's schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_XML_FIXTURES;

struct Notificador : monthly::xml::INotificadorMensal {
    std::vector<std::string> avisos;
    void MostraAviso(const std::string& t) override { avisos.push_back(t); }
};

class ContasCorrentes : public ::testing::Test {
protected:
    void Monta(std::vector<std::string> extra) {
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '12', '2026-03-31');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('821110100', 0, 'C', 'N', 1);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110200', 0, 'D', 'N', 2);",
        };
        o.fiscalSql.insert(o.fiscalSql.end(), extra.begin(), extra.end());
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        ctx.caminhoExecutavel = (inst->Root() / "murave").string();
        ctx.instalaTelaExcecao = nullptr;
        datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        m->DefineTela(&tela);
        m->ENTIDADE = "1";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->TCE = "12";
        m->SIAFI = "6291";
        pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta);
        m->CAM = pasta.string() + "/";
        m->gravatabela = m->GERA_ISOLADO = true;
        for (int p = 1; p <= 7; ++p) tela.MarcaParte(p);
        dialogos.Limpa();
    }
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    std::optional<std::filesystem::path> Gera() {
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        cco::OpcoesContasCorrentes op{"http://tribunal.test", "2026-04-05", &salvador, &notificador, log.get()};
        cco::TGeradorContasCorrentes g(*m, *dm, op);
        return g.contasCorrentes();
    }
    std::string Um(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() || q.FieldAt(0).IsNull() ? "<nulo>" : q.FieldAt(0).AsString();
    }
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Memo() const { return m->LinhasMemo(); }

    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    monthly::xml::TSalvadorXMLShell salvador{qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    Notificador notificador;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    std::filesystem::path pasta;
};

std::string Diario(int pk, const char* data, const char* credi, const char* debit, const char* fongrupo = "'1'",
                   const char* balco = "821110100") {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(pk) + ", 0, 1, '" + balco + "', '" + data + "', 4, " + credi + ", " + debit + ", " + fongrupo +
           ", '110', '0000', " + std::to_string(pk) + ", '10', '1', 'HISTORICO')";
}
std::string Armazenado(const char* mes, const char* saldo) {
    return std::string("INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, "
                       "MES, EXERC, CODIGO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
                       "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (GEN_ID(GEN_ZMV_CCR_DISPONIBILIDADE, 1) + 100, 0, 1, 12, '") +
           mes + "', '2026', 0, '01', '1100000', '821110100', 0, 'C', 0, 0, " + saldo + ", 'C')";
}

TEST_F(ContasCorrentes, MarchOfTypeOneIsStagedWrittenAndValid) {
    Monta({Diario(1, "2026-02-10", "500", "0"), Diario(2, "2026-03-10", "0", "200"), Armazenado("02", "500.00")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo()[0]);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML");
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTODEBITO || '/' || SALDOFINAL || NATFINAL FROM "
                 "ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"),
              "500.00C/200.00/300.00C");
    EXPECT_EQ(Um("SELECT REF FROM PCASP_LOG"), "03");
    // no finding of type 1 (types not built yet are named)
    for (const auto& l : Memo()) EXPECT_EQ(l.find("DISPONIBILIDADE"), std::string::npos) << l;
    const std::string xml = Le(*arquivo);
    EXPECT_NE(xml.find("<DisponibilidadeFinanceira>"), std::string::npos);
    EXPECT_NE(xml.find("<CodigoAplicacao>1100000</CodigoAplicacao>"), std::string::npos);
    EXPECT_NE(xml.find("<SaldoInicial>500.00</SaldoInicial>"), std::string::npos);
    EXPECT_NE(xml.find("MURAVE_CONTASCORRENTES_2026_A.XSD"), std::string::npos);
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

TEST_F(ContasCorrentes, StoredBalanceDifferingFromTheDiaryIsLogged) {
    Monta({Diario(1, "2026-02-10", "499", "0"), Diario(2, "2026-03-10", "0", "200"), Armazenado("02", "500.00")});
    Gera();
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (500.00) DIFERENTE DO SALDO DO DIÁRIO (499.00) (UG: 1, "
                        "CONTA: 821110100, FONTE: 01, VINCULO: 1100000)!"),
              memo.end());
}

TEST_F(ContasCorrentes, NullSourceIsListedAndTwoBoxesWriteNothing) {
    Monta({Diario(1, "2026-03-10", "0", "200", "NULL")});
    Gera();
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "), memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(), "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"), memo.end());

    tela.MarcaParte(3, false);
    tela.MarcaParte(4, false);
    tela.MarcaParte(5, false);
    tela.MarcaParte(6, false);
    tela.MarcaParte(7, false);
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Marcar apenas 1 parte por vez!");
}

TEST_F(ContasCorrentes, AReRunReplacesTheMonthAndACancelKeepsIt) {
    Monta({Diario(1, "2026-03-10", "0", "200")});
    Gera();
    Gera();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "1");
    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "1");
}

TEST_F(ContasCorrentes, LockBeforeTheMonthEndWritesNothing) {
    Monta({"UPDATE TABEMPRESA SET TRAVA = '2026-03-15'", Diario(1, "2026-03-10", "0", "200")});
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia 31/03/2026!");
    EXPECT_FALSE(std::filesystem::exists(pasta / "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML"));
}

}  // namespace
