// The balance-sheets step of the annual run on a temporary installation: the closing check, the joint
// package (schema written for the tests, golden file, namespaces, CR LF, a second run replacing the file),
// the entity selections with and without court-code grouping, another partition, cancel and a failed save;
// and the annex 13A computation on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/GerarBalancos.h"
#include "monthly/anual/UBALANCOFINANCEIRO13A.h"
#include "monthly/anual/udmAuxiliar.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/Esquema.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace A = qvor::monthly::anual;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_ANUAL_FIXTURES;
constexpr const char* kCnpj = "12345678000199";
constexpr const char* kConjunto = "MURAVE_BALANCO_CONJUNTO_2026.XML";
constexpr const char* kIsolado = "MURAVE_BALANCO_ISOLADO_2026.XML";

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Grava(const std::filesystem::path& p, const std::string& s) {
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o << s;
}
bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }
size_t Conta(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

class SalvadorFalho final : public monthly::xml::ISalvadorXML {
public:
    void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path&, const std::string&) override {
        throw shell::ErroArquivo("O arquivo está em uso.");
    }
};

class Aguarde final : public qvor::shell::INotificador {
public:
    int abertas = 0, fechadas = 0;
    void MostraAviso(const std::string&) override {}
    void MostraAguarde(const std::string&) override { ++abertas; }
    void FechaAguarde() override { ++fechadas; }
};

class Balancos : public ::testing::Test {
public:
    void Prepara(const std::string& tipoBalanc, const std::vector<std::tuple<int, std::string, std::string>>& entidades) {
        t.fx->Cliente("SP", tipoBalanc);
        for (const auto& [e, nome, cod] : entidades) t.fx->Entidade(e, nome, cod);
        t.Abre(1);
        const std::string arquivo = datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI";
        std::ofstream o(arquivo, std::ios::binary | std::ios::trunc);
        o << "[" << kCnpj << "]\r\nDIR2026=" << t.pasta.Caminho().string() << "\r\nSIAFI_CODIGO=" << std::string(29, 'X')
          << "6291\r\n";
        t.fx->ContaAnalitica("411110100", "", "C").ContaAnalitica("311110100").ContaAnalitica("999999999");
    }
    void Fecha() { t.fx->Lancamento(1, "999999999", "", "0", "0", "2026-12-31", 33); }

    A::ResultadoAnual Roda(int tipo, const std::string& entidade, monthly::xml::ISalvadorXML* salvador = nullptr) {
        t.mensais->ArquivoMuraveIni.clear();
        t.mensais->CNPJ_CLI = kCnpj;
        A::TdmAuxiliar aux(t.dm->Conexao, 0);
        A::OpcoesAnual o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = salvador ? salvador : &salvador_;
        o.notificador = &aguarde;
        o.gerarBalancos = A::GerarBalancos;
        o.mostraBtnImp = [this](bool m) { btnImp.push_back(m); };
        A::TExecucaoAnual run(*t.mensais, aux, o);
        A::PedidoAnual p;
        p.tipo = tipo;
        p.entidade = entidade;
        p.itens[A::kItemBalancos] = true;
        btnImp.clear();
        auto r = run.Executa(p);
        resumo = aux.LinhasResumo();
        return r;
    }
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        for (const auto& l : t.tela->memoria.Linhas()) r.push_back(l.descricao);
        return r;
    }
    void Valida(const std::filesystem::path& arquivo) {
        auto x = xml::EsquemaXML::Carregar(kFixtures / "esquemas", "balancos/MURAVE_BALANCOS_2027_A.XSD");
        auto achados = x.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << Le(arquivo);
    }

    test::ExecucaoMensalTeste t;
    monthly::xml::TSalvadorXMLShell salvador_{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    Aguarde aguarde;
    std::vector<bool> btnImp;
    std::vector<std::pair<std::string, std::string>> resumo;
};

}  // namespace

// Without a closing entry (IE above 32) on 31 December the step says so and touches no file.
TEST_F(Balancos, DiarioNaoFinalizadoNaoTocaNoArquivo) {
    Prepara("", {{1, "PREFEITURA", "12"}});
    t.fx->Lancamento(1, "999999999", "", "0", "0", "2026-12-30", 33);  // the wrong day
    t.fx->Lancamento(1, "999999999", "", "0", "0", "2026-12-31", 32);  // not a closing entry
    Grava(t.Arquivo(kConjunto), "ANTIGO");
    Roda(1, "");
    const auto textos = t.Textos();
    EXPECT_NE(std::find(textos.begin(), textos.end(), std::string("Diário não Finalizado em 31/12/2026!!!")), textos.end());
    EXPECT_EQ(Le(t.Arquivo(kConjunto)), "ANTIGO");
    EXPECT_TRUE(btnImp == std::vector<bool>{false});
}

// The joint package over two entities: one block each; the equity variations give the economic result; the
// annex's sums join the extra-budget totals; the file is valid, equal to the golden file, and a second run
// replaces it.
TEST_F(Balancos, ConjuntoDuasEntidadesComGolden) {
    Prepara("", {{1, "PREFEITURA", "12"}, {2, "CAMARA", "13"}});
    Fecha();
    t.fx->Lancamento(1, "411110100", "", "0", "100", "2026-05-10", 5);
    t.fx->Lancamento(1, "311110100", "", "150", "0", "2026-05-10", 5);
    Grava(t.Arquivo(kConjunto), "ANTIGO");
    EXPECT_EQ(Roda(1, ""), A::ResultadoAnual::Gerado);
    const auto arquivo = t.Arquivo(kConjunto);
    const std::string x = Le(arquivo);
    EXPECT_TRUE(Contem(x, "<bal:Balancos xmlns=\"http://tribunal.test/murave/xml/balancos\" "
                          "xmlns:gen=\"http://tribunal.test/murave/xml/generico\" "
                          "xmlns:bal=\"http://tribunal.test/murave/xml/balancos\" "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""))
        << x;
    EXPECT_TRUE(Contem(x, "\"http://tribunal.test/murave/xml/balancos ../balancos/MURAVE_BALANCOS_2027_A.XSD\">")) << x;
    EXPECT_TRUE(Contem(x, "<gen:AnoExercicio>2027</gen:AnoExercicio>"));
    EXPECT_TRUE(Contem(x, "<gen:TipoDocumento>Dados de Balan\xE7os Conjuntos</gen:TipoDocumento>"));
    EXPECT_TRUE(Contem(x, "<gen:AnoReferencia>2026</gen:AnoReferencia>"));
    EXPECT_EQ(Conta(x, "<bal:BalancosEntidade>"), 2u);
    EXPECT_TRUE(Contem(x, "<bal:EntidadeCtb>12</bal:EntidadeCtb>"));
    EXPECT_TRUE(Contem(x, "<bal:EntidadeCtb>13</bal:EntidadeCtb>"));
    EXPECT_TRUE(Contem(x, "<bal:TotalVariacoesAtivas>100.00</bal:TotalVariacoesAtivas>"));
    EXPECT_TRUE(Contem(x, "<bal:TotalVariacoesPassivas>150.00</bal:TotalVariacoesPassivas>"));
    EXPECT_TRUE(Contem(x, "<bal:ResultadoEconomico>-50.00</bal:ResultadoEconomico>"));
    // the annex's class-4 revenue (100.00) and class-3 expense (150.00) in the extra-budget totals
    EXPECT_TRUE(Contem(x, "<bal:TotalReceitaExtraOrcamentaria>100.00</bal:TotalReceitaExtraOrcamentaria>")) << x;
    EXPECT_TRUE(Contem(x, "<bal:TotalDespesaExtraOrcamentaria>150.00</bal:TotalDespesaExtraOrcamentaria>")) << x;
    // the second entity has no balance-sheet entry
    const std::string segundo = x.substr(x.rfind("<bal:BalancosEntidade>"));
    for (const char* e : {"TotalAtivoFinanceiro", "TotalAtivoPermanente", "TotalPassivoFinanceiro", "TotalPassivoPermanente"})
        EXPECT_TRUE(Contem(segundo, std::string("<bal:") + e + ">0.00</bal:" + e + ">")) << e;
    // CR LF on every line
    EXPECT_EQ(Conta(x, "\n"), Conta(x, "\r\n"));
    Valida(arquivo);
    EXPECT_EQ(x, Le(kFixtures / "golden" / kConjunto));

    const auto l = Linhas();
    EXPECT_NE(std::find(l.begin(), l.end(), "Entidade: PREFEITURA"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "      Resultado Econômico................: -50.00"), l.end());
    EXPECT_TRUE(btnImp == (std::vector<bool>{false, true}));
    EXPECT_EQ(aguarde.abertas, 1);
    EXPECT_EQ(aguarde.fechadas, 1);
    ASSERT_FALSE(resumo.empty());
    EXPECT_EQ(resumo.front().first.substr(0, 20), "Entidade: PREFEITURA");

    // a second run replaces the file
    t.fx->Lancamento(2, "411110100", "", "0", "7", "2026-06-01", 5);
    t.Reabre(1);
    Roda(1, "");
    EXPECT_TRUE(Contem(Le(arquivo), "<bal:TotalVariacoesAtivas>7.00</bal:TotalVariacoesAtivas>"));
}

// The entity selections: an entity not registered gives the descriptor only; grouping by court code makes
// the isolated package one block over every entity of the code, and the joint package one block for the
// client entity's code; another partition's entries count nowhere.
TEST_F(Balancos, SelecoesDeEntidades) {
    {
        Prepara("", {{1, "PREFEITURA", "12"}});
        Fecha();
        Roda(0, "9");
        const std::string x = Le(t.Arquivo(kIsolado));
        EXPECT_TRUE(Contem(x, "<bal:Descritor>"));
        EXPECT_FALSE(Contem(x, "BalancosEntidade"));
        EXPECT_TRUE(Contem(x, "<gen:Entidade>0</gen:Entidade>"));
        Valida(t.Arquivo(kIsolado));
    }
    t.NovaInstalacao();
    {
        Prepara("G", {{1, "A", "12"}, {2, "B", "12"}, {3, "C", "12"}, {4, "D", "14"}});
        Fecha();
        for (int e = 1; e <= 4; ++e) t.fx->Lancamento(e, "411110100", "", "0", std::to_string(e * 10), "2026-05-10", 5);
        t.fx->Particao(1).Lancamento(1, "411110100", "", "0", "5000", "2026-05-10", 5);
        t.fx->Particao(0);
        Roda(0, "2");
        const std::string x = Le(t.Arquivo(kIsolado));
        EXPECT_EQ(Conta(x, "<bal:BalancosEntidade>"), 1u);
        EXPECT_TRUE(Contem(x, "<bal:EntidadeCtb>12</bal:EntidadeCtb>"));
        EXPECT_TRUE(Contem(x, "<bal:TotalVariacoesAtivas>60.00</bal:TotalVariacoesAtivas>")) << x;
        const auto l = Linhas();
        EXPECT_NE(std::find(l.begin(), l.end(), "Entidade(s): A e B e C"), l.end());

        t.Reabre(1);
        Roda(1, "");
        const std::string j = Le(t.Arquivo(kConjunto));
        EXPECT_EQ(Conta(j, "<bal:BalancosEntidade>"), 2u) << j;
        EXPECT_TRUE(Contem(j, "<bal:TotalVariacoesAtivas>60.00</bal:TotalVariacoesAtivas>")) << j;
        EXPECT_TRUE(Contem(j, "<bal:TotalVariacoesAtivas>40.00</bal:TotalVariacoesAtivas>")) << j;
        Valida(t.Arquivo(kConjunto));
    }
}

// The extra-budgetary revenue adds every part of its statement (the 5317/5327 counterparts and the 4511
// withholdings), not only the first, to the annex's revenue.
TEST_F(Balancos, ReceitaExtraOrcamentariaSomaTodasAsPartes) {
    Prepara("", {{1, "PREFEITURA", "12"}});
    Fecha();
    t.fx->ContaAnalitica("531700000").ContaAnalitica("451120000");
    t.fx->Lancamento(1, "531700000", "", "10", "0", "2026-05-10", 5);
    t.fx->Lancamento(1, "451120000", "", "0", "7", "2026-05-10", 5);
    Roda(0, "1");
    const std::string x = Le(t.Arquivo(kIsolado));
    EXPECT_TRUE(Contem(x, "<bal:TotalReceitaExtraOrcamentaria>17.00</bal:TotalReceitaExtraOrcamentaria>")) << x;
}

// A shared court code stored with a leading blank: the entities sharing it are those whose code is the same
// text, so the block holds A and B (not C, whose code has no blank) and the document still writes 12.
TEST_F(Balancos, CodigoCompartilhadoComparadoComoGuardado) {
    Prepara("G", {{1, "A", " 12"}, {2, "B", " 12"}, {3, "C", "12"}});
    Fecha();
    for (int e = 1; e <= 3; ++e) t.fx->Lancamento(e, "411110100", "", "0", std::to_string(e * e * 10), "2026-05-10", 5);
    Roda(0, "2");
    const std::string x = Le(t.Arquivo(kIsolado));
    EXPECT_EQ(Conta(x, "<bal:BalancosEntidade>"), 1u) << x;
    EXPECT_TRUE(Contem(x, "<bal:EntidadeCtb>12</bal:EntidadeCtb>")) << x;
    EXPECT_TRUE(Contem(x, "<bal:TotalVariacoesAtivas>50.00</bal:TotalVariacoesAtivas>")) << x;  // 10 + 40
    const auto l = Linhas();
    EXPECT_NE(std::find(l.begin(), l.end(), "Entidade(s): A e B"), l.end());
    Valida(t.Arquivo(kIsolado));
}

// A court code that is not a whole number stops the run with the conversion error: no block is written
// with the code 0 and no file is saved.
TEST_F(Balancos, CodigoDoTribunalQueNaoEInteiroParaAGeracao) {
    Prepara("", {{1, "PREFEITURA", "12"}, {2, "CAMARA", "13A"}});
    Fecha();
    EXPECT_THROW(Roda(1, ""), shell::ErroConversao);
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kConjunto)));
}

// "Cancelar" during the blocks ends the run with "Operação Cancelada!!!" and saves nothing; a failed save
// shows the collector's message, closes the wait window and goes on to the caller; the print button stays
// hidden in both.
TEST_F(Balancos, CancelarESalvarFalho) {
    Prepara("", {{1, "PREFEITURA", "12"}, {2, "CAMARA", "13"}});
    Fecha();
    Grava(t.Arquivo(kConjunto), "ANTIGO");
    t.tela->cancelaApos = 3;
    Roda(1, "");
    const auto l = Linhas();
    EXPECT_NE(std::find(l.begin(), l.end(), "Entidade: PREFEITURA"), l.end());  // stopped inside the blocks
    EXPECT_EQ(std::find(l.begin(), l.end(), "Entidade: CAMARA"), l.end());
    ASSERT_FALSE(t.Textos().empty());
    EXPECT_EQ(t.Textos().back(), A::kOperacaoCancelada);
    EXPECT_EQ(Le(t.Arquivo(kConjunto)), "ANTIGO");
    // nothing else written beside it (no partial or temporary file)
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(t.pasta.Caminho()))
        arquivos.push_back(e.path().filename().string());
    EXPECT_EQ(arquivos, std::vector<std::string>{kConjunto});
    EXPECT_TRUE(btnImp == std::vector<bool>{false});

    t.Reabre(1);
    SalvadorFalho falho;
    EXPECT_THROW(Roda(1, "", &falho), shell::ErroArquivo);
    const auto textos = t.Textos();
    EXPECT_NE(std::find(textos.begin(), textos.end(),
                        std::string("Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!")),
              textos.end());
    EXPECT_EQ(aguarde.abertas, aguarde.fechadas);
    EXPECT_TRUE(btnImp == std::vector<bool>{false});
    EXPECT_EQ(Le(t.Arquivo(kConjunto)), "ANTIGO");
}

// ---- annex 13A -------------------------------------------------------------------------------------

class Anexo13A : public ::testing::Test {
public:
    void SetUp() override {
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "12").Entidade(3, "FUNDO", "14");
        t.Abre(1);
        anexo = std::make_unique<A::TFRMBALANCOFINANCEIRO13A>(t.dm->Conexao, 0);
    }
    // A journal line of 2013 (it counts in every later year) with IE 5.
    void L(int ug, const std::string& conta, const std::string& debito, const std::string& credito,
           const std::string& isf = "") {
        if (contas.insert(conta).second) t.fx->ContaAnalitica(conta, isf);
        t.fx->Lancamento(ug, conta, isf, debito, credito, "2013-06-01", 5);
    }
    const A::LinhaAnexo13A* Linha(const std::string& n3) const {
        for (const auto& l : anexo->CDSATIVO)
            if (l.N3 == n3) return &l;
        return nullptr;
    }
    std::string Texto(const db::Decimal& d) const { return d.ToString(2); }
    void Calcula(int ano, const std::string& empresa = "1", bool porCodigo = false) {
        anexo->Calcula({empresa, "12"}, ano, porCodigo);
    }

    test::ExecucaoMensalTeste t;
    std::unique_ptr<A::TFRMBALANCOFINANCEIRO13A> anexo;
    std::set<std::string> contas;
};

TEST_F(Anexo13A, SemMovimentoNaoHaLinhas) {
    L(1, "111110100", "10", "0");  // not a listed group
    Calcula(2026);
    EXPECT_TRUE(anexo->CDSATIVO.empty());
    EXPECT_EQ(Texto(anexo->TotalReceita()), "0.00");
    EXPECT_EQ(Texto(anexo->TotalDespesa()), "0.00");
}

// Group 114 by year; 21881 left out; group 23 on one level; 211 without counterpart balances kept.
TEST_F(Anexo13A, GruposEContasDaLista) {
    L(1, "114110900", "0", "1000");  // left out up to 2014 by code
    L(1, "114200000", "0", "20");
    L(1, "114300000", "0", "300", "F");  // left out from 2015 to 2018
    L(1, "218810000", "0", "4000");
    L(1, "218200000", "0", "5");
    L(1, "231100000", "70", "0");
    L(1, "211100000", "8", "3");
    L(3, "211100000", "900", "0");  // another entity

    Calcula(2014);
    ASSERT_NE(Linha("114000000"), nullptr);
    EXPECT_EQ(Texto(Linha("114000000")->CREDI), "320.00");
    Calcula(2016);
    EXPECT_EQ(Texto(Linha("114000000")->CREDI), "1020.00");
    Calcula(2020);
    EXPECT_EQ(Linha("114000000"), nullptr);
    ASSERT_NE(Linha("218000000"), nullptr);
    EXPECT_EQ(Texto(Linha("218000000")->CREDI), "5.00");
    ASSERT_NE(Linha("230000000"), nullptr);
    EXPECT_EQ(Linha("230000000")->N2, "230000000");
    EXPECT_EQ(Texto(Linha("230000000")->DESPESA), "70.00");
    const auto* l211 = Linha("211000000");
    ASSERT_NE(l211, nullptr);
    EXPECT_EQ(l211->CALCULADO, "S");
    EXPECT_EQ(Texto(l211->DEBIT), "8.00");
    EXPECT_EQ(Texto(l211->CREDI), "3.00");
    EXPECT_EQ(Texto(l211->DESPESA), "5.00");
    EXPECT_EQ(Linha("218000000")->CALCULADO, "N");
    // rows by N3
    EXPECT_TRUE(std::is_sorted(anexo->CDSATIVO.begin(), anexo->CDSATIVO.end(),
                               [](const auto& a, const auto& b) { return a.N3 < b.N3; }));
}

// The adjustments of 211 by the counterpart balances of its expense group and of classes 3 and 4 by C38,
// D39 and D40; by court code every entity of the code counts; another partition counts nowhere.
TEST_F(Anexo13A, AjustesECodigoTribunal) {
    L(1, "211100000", "100", "500");
    L(1, "531700000", "0", "40");
    L(1, "896210200", "30", "0");
    t.Executa("UPDATE CONDIA_TCE SET CDCATEC = '331900' WHERE BALCO IN ('531700000', '896210200')");
    L(1, "411110100", "0", "200");
    L(1, "621300000", "0", "15");  // D40
    L(2, "311110100", "60", "0");
    L(2, "351120100", "25", "0");  // C38, itself a class-3 account
    t.fx->Particao(1).Lancamento(1, "411110100", "", "0", "9999", "2013-06-01", 5);
    t.fx->Particao(0);

    Calcula(2026);
    const auto* l211 = Linha("211000000");
    ASSERT_NE(l211, nullptr);
    EXPECT_EQ(Texto(l211->DEBIT), "70.00");   // 100 - 30
    EXPECT_EQ(Texto(l211->CREDI), "460.00");  // 500 - 40
    EXPECT_EQ(Texto(l211->RECEITA), "390.00");
    ASSERT_NE(Linha("400000000"), nullptr);
    EXPECT_EQ(Texto(Linha("400000000")->CREDI), "185.00");  // 200 - D40 15, no D39
    EXPECT_EQ(Linha("300000000"), nullptr);                   // entity 2's entries are not entity 1's

    Calcula(2026, "1", true);
    ASSERT_NE(Linha("300000000"), nullptr);
    EXPECT_EQ(Texto(Linha("300000000")->DEBIT), "60.00");  // 85 - C38 25
    EXPECT_EQ(Texto(Linha("300000000")->DESPESA), "60.00");
    EXPECT_EQ(Texto(anexo->TotalReceita()), Texto(db::Decimal::Parse("575.00")));  // 390 + 185
}

// The entry kinds that count: the rows from 2 to 33, the counterparts of 531/532 below 34 and of 8962 up to 32,
// the balances of classes 3 and 4 below 34; group 213 takes the counterparts of expense groups 3 to 6.
TEST_F(Anexo13A, EspeciesDeLancamentoQueContamEOGrupo213) {
    auto lanca = [&](const std::string& conta, const std::string& deb, const std::string& cred, int ie) {
        if (contas.insert(conta).second) t.fx->ContaAnalitica(conta, "");
        t.fx->Lancamento(1, conta, "", deb, cred, "2013-06-01", ie);
    };
    for (int ie : {1, 2, 33, 34}) lanca("122100000", "0", std::to_string(ie), ie);  // 2 + 33 count
    lanca("896210200", "0", "7", 32);
    lanca("896210200", "0", "100", 33);  // not counted
    lanca("532700000", "0", "11", 33);
    lanca("532700000", "0", "1000", 34);  // not counted
    lanca("621300000", "0", "3", 33);
    lanca("621300000", "0", "50", 34);  // not counted
    lanca("213100000", "0", "500", 5);
    t.Executa("UPDATE CONDIA_TCE SET CDCATEC = '336900' WHERE BALCO IN ('896210200', '532700000')");

    Calcula(2026);
    ASSERT_NE(Linha("122000000"), nullptr);
    EXPECT_EQ(Texto(Linha("122000000")->CREDI), "35.00");
    EXPECT_EQ(Texto(anexo->CdsSaldoFinal.at({"6", "896210200"})), "7.00");
    EXPECT_EQ(Texto(anexo->CdsSaldoFinal.at({"6", "532700000"})), "11.00");
    ASSERT_EQ(anexo->CdsSaldo3_4.count("D40"), 1u);
    EXPECT_EQ(Texto(anexo->CdsSaldo3_4.at("D40")), "3.00");
    const auto* l213 = Linha("213000000");
    ASSERT_NE(l213, nullptr);
    EXPECT_EQ(Texto(l213->CREDI), "489.00");  // 500 - 11 of expense group 6
    EXPECT_EQ(Texto(l213->DEBIT), "-7.00");
}
