// The court's new phase IV and phase V documents over the synthetic municipality (tools/municipio).
//
// Phase IV: for each kind in the court's order (Edital, Licitação, Ata, Ajuste, Empenho) the selection's search
// finds the municipality's candidates, all are marked and the generation run makes one batch of them with no
// finding; the court is then taken to have stored them, so the next kind's precedence holds. Each stored
// document passes its embedded schema and the tests' own schema of the kind, and every property and
// enumeration value of each embedded schema is reached by some document, except for the entries of the
// reviewed list beside this test (excecoes_fase4.txt), each with why no data reaches it. The edital's legal
// basis is a list of the court's own: every basis the court keeps is given to one process in turn through its
// portal record and generated and checked as the run does.
//
// Phase V: the documents come from the third-sector service (here the stand-in QEL), so the test checks what the
// municipality gives them: each kind's partnerships are the selection's candidates and make a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Fase4/Regras/DePara.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/servicos/FixtureEnvio.h"
#include "MURAVE/servicos/PainelGeracaoGravador.h"
#include "MURAVE/servicos/QELTesteFase5.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "cobertura/CoberturaEsquema.h"
#include "cobertura/CoberturaJson.h"
#include "cobertura/ConfereExcecoes.h"
#include "cobertura/LotesFase4.h"
#include "cobertura/MunicipioTeste.h"
#include "jsonschema/JsonSchema.h"
#include "municipio/MunicipioSintetico.h"
#include "municipio/SemeiaFase4.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;
namespace fs = std::filesystem;

namespace {

// The third-sector organisation of the stand-in QEL service's entity list (its entity 1).
constexpr const char* kCnpjOrganizacao = "12.345.678/0001-90";

class CoberturaFase4 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        inst_ = test::InstalacaoMunicipioPequeno();
        resumo_ = municipio::SemeiaFase4(inst_->Fiscal(), test::OpcoesMunicipioPequeno());
        convenios_ = municipio::SemeiaFase5(inst_->Fiscal(), kCnpjOrganizacao);
        inst_->Fiscal().ExecuteImmediate(
            "INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', '27182818205')");
        std::ofstream((inst_->Root() / "MURAVE.INI").string(), std::ios::binary)
            << "[21436587000156]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
    }
    static void TearDownTestSuite() { inst_.reset(); }

    static std::unique_ptr<test::TestInstallation> inst_;
    static municipio::ResumoFase4 resumo_;
    static std::vector<municipio::ParceriaFase5> convenios_;
};
std::unique_ptr<test::TestInstallation> CoberturaFase4::inst_;
municipio::ResumoFase4 CoberturaFase4::resumo_;
std::vector<municipio::ParceriaFase5> CoberturaFase4::convenios_;

// What the runs take from the program: entity 1 of the municipality, user MARIA, the client's MURAVE.INI, in
// production (nothing sent there yet).
test::ProgramaFase4 Programa(db::Connection& con, const fs::path& raiz, const os::IRelogio& hoje) {
    return {&con, raiz / "MURAVE.INI", "21436587000156", "21.436.587/0001-56", "maria", "7107", 11, 2, &hoje};
}

TEST_F(CoberturaFase4, OsLotesDoAnoPassamOsEsquemasEAlcancamCadaDeclaracao) {
    db::Connection& con = inst_->Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario(dialogos);
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{6}, std::chrono::day{15}}};
    const auto excecoes = test::LeExcecoes(fs::path(QVOR_COBERTURA_DIR) / "excecoes_fase4.txt");
    // the candidates each kind should have: every process but the adhesions (Edital), every process not
    // revoked nor adhered (Licitação: the revoked one is still reported), those with a price registration,
    // every adjustment, every commitment
    const std::array<int, 5> esperados = {resumo_.processos - resumo_.adesoes, resumo_.processos - resumo_.adesoes,
                                          resumo_.registrosPreco, resumo_.ajustes, resumo_.empenhos};
    const auto& tipos = TiposGeracaoFase4();
    test::LotesFase4NaOrdem(Programa(con, inst_->Root(), hoje), esperados, [&](size_t k, const std::vector<json::JsonPtr>& documentos) {
        const std::string tipo = tipos[k].tipoLote;
        test::CoberturaJson cobertura(*murave::models::fase4::EsquemaFase4(tipos[k].esquema));
        for (const auto& d : documentos) cobertura.Registra(*d);
        if (k == 0) {
            // every legal basis the court keeps, on the first process in turn, generated and checked as the run does
            const json::JsonPtr esquemaTeste = test::EsquemaFase4DosTestes(tipo);
            murave::geradores::fase4::TGeradorFase4Edital g(con, {}, {}, 0);
            const json::JsonValue* amparo = murave::models::fase4::EsquemaFase4("SCHEMA_EDITAL")->Find("properties");
            amparo = amparo ? amparo->Find("amparoLegalId") : nullptr;
            const json::JsonValue* valores = amparo ? amparo->Find("enum") : nullptr;
            ASSERT_NE(valores, nullptr);
            for (size_t i = 0; i < valores->Count(); ++i) {
                const int id = std::atoi(valores->Item(i)->Text().c_str());
                if (murave::fase4::AmparoLegalExcluido(id)) continue;
                db::Query q(con);
                q.SetSQL("UPDATE CADLIC_PNCP SET AMPARO_LEGAL = :A WHERE FK_CADLIC = 5001");
                q.ParamByName("A").SetString(std::to_string(id));
                q.ExecSQL();
                auto m = g.Gerar("7107", "1", "000100/26", 11, 2, false);
                auto doc = JsonDoModeloFase4(m.get());
                test::ValidaFase4(tipos[k].esquema, esquemaTeste.get(), *doc, "amparo " + std::to_string(id));
                murave::fase4::TApontamentos achados;
                murave::fase4::ValidarConformidade(doc.get(), 0, achados, murave::fase4::FormatoConformidade(), hoje);
                for (const auto& a : achados) ADD_FAILURE() << "amparo " << id << ": " << a->ErrorMessage();
                cobertura.Registra(*doc);
            }
            con.ExecuteImmediate("UPDATE CADLIC_PNCP SET AMPARO_LEGAL = NULL WHERE FK_CADLIC = 5001");
        }
        test::ConfereExcecoes(tipo, cobertura.NaoUsadosNoTopo(), cobertura.Todos(), excecoes);
    });
}

// What the phase V run shows: the findings tree (the rest is left alone).
struct PainelFase5 : IPainelGeracaoFase5 {
    std::array<bool, 5> tipos{};
    std::vector<test::No> nos;
    std::string EntidadeTexto() const override { return "1"; }
    std::string RazaoSocial() const override { return "PREFEITURA MUNICIPAL"; }
    std::string Cnpj() const override { return "21.436.587/0001-56"; }
    std::string EntidadeQelTexto() const override { return "1"; }
    std::string RazaoSocialQel() const override { return "Associação Esperança"; }
    std::string CnpjQel() const override { return kCnpjOrganizacao; }
    int Ambiente() const override { return 2; }
    bool TipoMarcado(int i) const override { return tipos[static_cast<size_t>(i)]; }
    void FocaEntidade() override {}
    void FocaEntidadeQel() override {}
    void Executando(bool) override {}
    void MostraPagina(int) override {}
    void ImagemPagina(int, int) override {}
    void BarraDocumento(int) override {}
    void TotalDocumentos(int) override {}
    void BarraGeral(int, int) override {}
    void LimpaArvore() override { nos.clear(); }
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr a) override {
        nos.push_back({pai, texto, imagem, std::move(a)});
        return static_cast<int>(nos.size()) - 1;
    }
    void ImagemNo(int no, int imagem) override { nos.at(static_cast<size_t>(no)).imagem = imagem; }
    void LimpaObjetos() override {}
    void Objeto(const std::string&, std::int64_t, int) override {}
};

// The accountability QEL answers for an agreement: the annual statement with the granting body's certificates,
// or (`negativa`) the declaration that there was nothing to account for.
std::string Prestacao(const std::string& convenio, bool negativa) {
    if (negativa)
        return "{\"objeto\":{\"codigo_ajuste\":\"" + convenio + "\",\"justificativa\":\"Sem repasse no exercício\"},"
               "\"declaracao_negativa\":true}";
    return "{\"objeto\":{\"descritor\":{\"tipo_documento\":\"PRESTACAO_CONTAS_ANUAL\",\"municipio\":7107,\"entidade\":11,"
           "\"ano\":2025,\"mes\":12},\"codigo_ajuste\":\"" + convenio + "\",\"observacao\":\"Prestação de contas anual\","
           "\"responsaveis_membros_orgao_concessor\":{\"identificacao_certidao_responsaveis\":\"CERT-2025-01\","
           "\"identificacao_certidao_membros_comissao_avaliacao\":\"CERT-2025-02\","
           "\"identificacao_certidao_responsaveis_fiscalizacao_execucao\":\"CERT-2025-03\"},\"termo_cessao_permissao_bens\":false},"
           "\"declaracao_negativa\":false}";
}

using CoberturaFase5 = CoberturaFase4;

// The phase V batches: the third-sector service is the stand-in QEL on 127.0.0.1 (the program offers no phase V
// run without it). For each kind the selection finds the municipality's two partnerships with the organisation,
// the run fetches each one's accountability (the second of each kind a negative declaration), checks it and saves
// the batch; every stored document passes the schema written for the tests from the accountability format.
TEST_F(CoberturaFase5, OsLotesDaFase5SaoFeitosComAsParceriasDoMunicipio) {
    db::Connection& con = inst_->Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario(dialogos);
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{6}, std::chrono::day{15}}};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp cliente;
    auto qel = test::ClienteQELTeste(servidor, cliente, con);
    const std::string dir = std::string(QVOR_TESTS_DIR) + "/MURAVE/servicos/esquemas_fase5/";
    const std::string prestacao = test::envio::LeArquivo(dir + "prestacao_contas.schema.json");
    const std::string negativa = test::envio::LeArquivo(dir + "declaracao_negativa.schema.json");
    for (const char* n : {"contrato-gestao", "convenio", "termo-colaboracao", "termo-fomento", "termo-parceria"})
        servidor.Roteiro("POST", std::string("/qel/schemas/") + n, test::RespostaQEL(200, prestacao));
    servidor.Roteiro("POST", "/qel/schemas/declaracao-negativa", test::RespostaQEL(200, negativa));
    DefineEsquemasFase5(nullptr);
    auto fase5 = test::ModuloFase5Teste(con, [&qel] { return qel.get(); });
    fase5->AtualizaEntidades();  // the entity list of the service, as the phase V screens load it

    TDmMuraveFase5Selecao selecao;
    selecao.DefineContexto({&con, 0, "1"});
    selecao.CnpjEntidade = [&fase5](const std::string& codigo) { return fase5->CnpjEntidade(codigo); };
    TDmMuraveFase5Geracao geracao(selecao);
    PainelFase5 painel;
    TContextoGeracaoFase5 c;
    test::ContextoDoPrograma(c, Programa(con, inst_->Root(), hoje));
    c.exercicio = 2026;
    c.qel = [&qel] { return qel.get(); };
    geracao.DefineGeracao(std::move(c), &painel);

    const auto& tipos = TiposGeracaoFase5();
    for (size_t k = 0; k < tipos.size(); ++k) {
        SCOPED_TRACE(tipos[k].tipoLote);
        selecao.Busca(tipos[k].tipo, "1");
        db::MemTable& t = selecao.Tabela(tipos[k].tipo);
        std::vector<std::string> achados;
        for (t.First(); !t.Eof(); t.Next()) achados.push_back(t.FieldByName("CONVENIO").AsString());
        std::vector<std::string> esperados;
        for (const auto& p : convenios_)
            if (p.tipo == tipos[k].rotulo) esperados.push_back(p.convenio);
        ASSERT_EQ(esperados.size(), 2u);
        ASSERT_EQ(achados, esperados) << "candidates";
        selecao.Lista(tipos[k].tipo).Chaves = achados;
        servidor.Roteiro("POST", "/qel/fase5/prestacao-contas",
                         std::vector<test::RespostaSimulada>{test::RespostaQEL(200, Prestacao(achados[0], false)),
                                                             test::RespostaQEL(200, Prestacao(achados[1], true))});
        painel.tipos = {};
        painel.tipos[k] = true;
        geracao.Gerar();
        geracao.AguardaTermino();
        for (const auto& n : painel.nos)
            if (n.achado) ADD_FAILURE() << n.texto << ": " << n.achado->ErrorMessage();

        db::Query q(con);
        q.SetSQL("SELECT D.COD_CADCONV, D.JSON FROM ZMV_FASE5_LOTE_DOC D WHERE D.TIPO = :TIPO ORDER BY D.PK_ZMV_FASE5_LOTE_DOC");
        q.ParamByName("TIPO").SetString(tipos[k].tipoLote);
        q.Open();
        std::vector<std::string> guardados;
        int declaracoes = 0;
        for (; !q.Eof(); q.Next()) {
            guardados.push_back(q.FieldByName("COD_CADCONV").AsString());
            auto doc = json::TryParse(q.FieldByName("JSON").AsString());
            ASSERT_TRUE(doc.Ok()) << doc.error;
            const bool declaracao = doc.value->Find("justificativa") != nullptr;
            declaracoes += declaracao ? 1 : 0;
            auto esquema = json::Parse(declaracao ? negativa : prestacao);
            jsonschema::IValidationResultPtr r;
            jsonschema::JsonSchema::Validate(*esquema, *doc.value, 0, r);
            for (const auto& a : r->Errors()) ADD_FAILURE() << guardados.back() << " " << a->InstancePath() << ": " << a->ErrorMessage();
        }
        EXPECT_EQ(guardados, esperados) << "documents in the batch";
        EXPECT_EQ(declaracoes, 1) << "negative declarations in the batch";
    }
    DefineEsquemasFase5(nullptr);
}

}  // namespace
