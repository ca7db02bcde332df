// The annual run on a temporary installation: its pre-checks (nothing touched when one stops the run), the
// court-ordered-debts map with its negative declaration (schema written for the tests, golden file), the
// debts with their amounts and checks, the joint map, the partition, and a failed save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/MURAVE_PRECATORIOS_2020_A.h"
#include "monthly/anual/udmAuxiliar.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace A = qvor::monthly::anual;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_ANUAL_FIXTURES;
constexpr const char* kCnpj = "12345678000199";
constexpr const char* kArquivoIsolado = "MURAVE_PRECATORIOS_ISOLADO_2026.XML";

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

class SalvadorFalho final : public monthly::xml::ISalvadorXML {
public:
    void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path&, const std::string&) override {
        throw shell::ErroArquivo("O arquivo está em uso.");
    }
};

class ExecucaoAnual : public ::testing::Test {
public:
    void SetUp() override {
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "13");
        t.Abre(1);
        Ini(true, true);
    }

    // MURAVE.INI where the configuration-file resolver looks for it (the configuration screen's file).
    void Ini(bool pasta, bool siafi, const std::string& dir = {}, const std::string& ano = "2026") {
        const std::string arquivo = datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI";
        std::ofstream o(arquivo, std::ios::binary | std::ios::trunc);
        o << "[" << kCnpj << "]\r\n";
        if (pasta) o << "DIR" << ano << "=" << (dir.empty() ? t.pasta.Caminho().string() : dir) << "\r\n";
        // the municipality's code stands from position 30 of the value
        if (siafi) o << "SIAFI_CODIGO=" << std::string(29, 'X') << "6291\r\n";
    }

    A::ResultadoAnual Roda(const A::PedidoAnual& p, monthly::xml::ISalvadorXML* salvador = nullptr) {
        t.mensais->ArquivoMuraveIni.clear();
        t.mensais->CNPJ_CLI = kCnpj;
        A::TdmAuxiliar aux(t.dm->Conexao, 0);
        A::OpcoesAnual o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = salvador ? salvador : &salvador_;
        A::TExecucaoAnual run(*t.mensais, aux, o);
        auto r = run.Executa(p);
        resumo = aux.LinhasResumo();
        return r;
    }
    static A::PedidoAnual Mapa(int tipo = 0, const std::string& entidade = "1") {
        A::PedidoAnual p;
        p.tipo = tipo;
        p.entidade = entidade;
        p.itens[A::kItemPrecatorios] = true;
        return p;
    }

    void Credor(int codif, const std::string& nome, int db = 0) {
        t.Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-1, " + std::to_string(db) + ", " +
                  std::to_string(codif) + ", " + nome + ")");
    }
    // One debt of origin '3' with its columns as SQL literals.
    void Divida(int pk, int empresa, const std::string& tipo, const std::string& acao, const std::string& apresentacao,
                const std::string& saldo, int db = 0) {
        t.Executa("INSERT INTO DIVIDA (PKDIV, DB, NDIV, ANODIV, COD_TCE, CODIF, EMPRESA, ORIGEM, TIPO_TCE, PROC_JUD_NUM, "
                  "DT_PROC_JUD, DT_APRES_JUD, SALDO_INICIAL) VALUES (" + std::to_string(pk) + ", " + std::to_string(db) +
                  ", " + std::to_string(pk * 7) + ", 2020, 'PRC-" + std::to_string(pk) + "', 10, " + std::to_string(empresa) +
                  ", '3', " + tipo + ", " + acao + ", '2019-03-10', " + apresentacao + ", " + saldo + ")");
    }
    void Movimento(int parcela, int divida, const std::string& venci, const std::string& data, int tipo,
                   const std::string& valor) {
        t.Executa("UPDATE OR INSERT INTO DIVIDA_PARCELA (PKDIVPARC, DB, PKDIV, VENCI) VALUES (" + std::to_string(parcela) +
                  ", 0, " + std::to_string(divida) + ", '" + venci + "') MATCHING (PKDIVPARC)");
        t.Executa("INSERT INTO DIVIDA_PARCELA_MOV (PK_DIVIDA_PARCELA_MOV, DB, PKDIVPARC, DATA_MOV, TIPO_LAN, VALOR) VALUES "
                  "(-1, 0, " + std::to_string(parcela) + ", '" + data + "', " + std::to_string(tipo) + ", " + valor + ")");
    }
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        for (const auto& l : t.tela->memoria.Linhas()) r.push_back(l.descricao + "|" + std::to_string(l.estado));
        return r;
    }
    void Valida(const std::filesystem::path& arquivo) {
        auto x = xml::EsquemaXML::Carregar(kFixtures / "esquemas", "precatorios/MURAVE_PRECATORIOS_2026_A.XSD");
        auto achados = x.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << Le(arquivo);
    }

    test::ExecucaoMensalTeste t;
    monthly::xml::TSalvadorXMLShell salvador_{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    std::vector<std::pair<std::string, std::string>> resumo;
};

}  // namespace

// Every pre-check stops the run with its message before anything is touched.
TEST_F(ExecucaoAnual, PreVerificacoesParamAntesDeTocarEmQualquerCoisa) {
    struct Caso {
        const char* nome;
        std::function<void(ExecucaoAnual&, A::PedidoAnual&)> prepara;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"sem tipo", [](ExecucaoAnual&, A::PedidoAnual& p) { p.tipo = -1; }, A::kSemTipoPacote},
        {"isolado sem entidade", [](ExecucaoAnual&, A::PedidoAnual& p) { p.entidade = "  "; }, A::kSemEntidadeIsolado},
        {"entidade sem codigo murave",
         [](ExecucaoAnual& f, A::PedidoAnual&) {
             f.t.Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 0, 3, 'FUNDO')");
             f.t.Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (-1, 0, 3)");
         },
         A::kEntidadesSemCodigoMurave},
        {"sem siafi", [](ExecucaoAnual& f, A::PedidoAnual&) { f.Ini(true, false); }, A::kSemSiafi},
        {"sem entidade contábil", [](ExecucaoAnual& f, A::PedidoAnual&) { f.t.Executa("UPDATE CADCLI SET EMPRESA = NULL"); },
         A::kSemEntidadeContabil},
        {"sem pasta", [](ExecucaoAnual& f, A::PedidoAnual&) { f.Ini(false, true); }, A::kSemDiretorio},
        {"pasta inexistente respondida nao",
         [](ExecucaoAnual& f, A::PedidoAnual&) {
             f.Ini(true, true, (f.t.pasta.Caminho() / "nova").string());
             f.t.dialogos.Responde(ui::ResultadoModal::Nao);
         },
         A::kDiretorioNaoCriado},
        {"nada marcado", [](ExecucaoAnual&, A::PedidoAnual& p) { p.itens = {}; }, A::kNenhumaOpcao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.NovaInstalacao();
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        t.Abre(1);
        Ini(true, true);
        A::PedidoAnual p = Mapa();
        c.prepara(*this, p);
        EXPECT_EQ(Roda(p), A::ResultadoAnual::PreCondicao);
        ASSERT_FALSE(t.Textos().empty());
        EXPECT_EQ(t.Textos().back(), c.mensagem);
        EXPECT_EQ(t.dialogos.Ultimo().titulo, "Atenção");
        EXPECT_TRUE(Linhas().empty());
        EXPECT_TRUE(t.Memo().empty());
        EXPECT_TRUE(std::filesystem::is_empty(t.pasta.Caminho()));
        EXPECT_FALSE(std::filesystem::exists(t.pasta.Caminho() / "nova"));
    }
}

// A missing folder answered Yes is created and the run goes on.
TEST_F(ExecucaoAnual, PastaInexistenteRespondidaSimECriada) {
    const auto nova = t.pasta.Caminho() / "ARQ" / "2026";
    Ini(true, true, nova.string());
    t.dialogos.Responde(ui::ResultadoModal::Sim);
    Roda(Mapa());
    ASSERT_FALSE(t.dialogos.Pedidos().empty());
    EXPECT_EQ(t.dialogos.Pedidos().front().texto, A::PerguntaCriaDiretorio(nova.string()));
    EXPECT_EQ(t.dialogos.Pedidos().front().padrao, ui::Botao::Nao);
    EXPECT_TRUE(std::filesystem::exists(nova / kArquivoIsolado));
}

// No debt of origin '3': the descriptor and the negative declaration only, the informative line in the error
// log and the run's error ending, the file valid and equal to the golden file.
TEST_F(ExecucaoAnual, SemPrecatorioGravaADeclaracaoNegativa) {
    Credor(10, "'CREDOR'");
    t.Executa("INSERT INTO DIVIDA (PKDIV, DB, NDIV, ANODIV, CODIF, EMPRESA, ORIGEM) VALUES (1, 0, 1, 2026, 10, 1, '1')");
    EXPECT_EQ(Roda(Mapa()), A::ResultadoAnual::ComErros);
    const auto arquivo = t.Arquivo(kArquivoIsolado);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    const std::string x = Le(arquivo);
    EXPECT_TRUE(Contem(x, "<prec:MapaPrecatorios xmlns=\"http://tribunal.test/murave/xml/precatorios\" "
                          "xmlns:gen=\"http://tribunal.test/murave/xml/generico\" "
                          "xmlns:prec=\"http://tribunal.test/murave/xml/precatorios\" "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""))
        << x;
    EXPECT_TRUE(Contem(x, "../precatorios/MURAVE_PRECATORIOS_2026_A.XSD\">")) << x;
    EXPECT_TRUE(Contem(x, "<gen:AnoExercicio>2027</gen:AnoExercicio>"));
    EXPECT_TRUE(Contem(x, "<gen:AnoReferencia>2026</gen:AnoReferencia>"));
    EXPECT_TRUE(Contem(x, "<prec:DeclaracaoNegativa>Nenhum dado a declarar</prec:DeclaracaoNegativa>"));
    EXPECT_FALSE(Contem(x, "prec:Precatorio>"));
    Valida(arquivo);
    EXPECT_EQ(x, Le(kFixtures / "golden" / kArquivoIsolado));

    EXPECT_EQ(t.Memo(), std::vector<std::string>{A::kInformativoSemPrecatorio});
    const auto textos = t.Textos();
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos.back(), "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!");
    EXPECT_EQ(t.dialogos.Ultimo().tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(t.tela->memoria.Aba(), 1);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"Descritor|1", "Declaração Negativa|1"}));
}

// The debts: amounts with two decimals and a point, the year's movements by kind, the checks of a debt
// without lawsuit number, type and presentation date, the beneficiary's comma kept, another partition's
// debt left out.
TEST_F(ExecucaoAnual, PrecatoriosComValoresEVerificacoes) {
    Credor(10, "'OBRA 1,5'");
    Divida(1, 1, "'4'", "'0001234-56.2019'", "'2020-07-01'", "1234.5");
    Movimento(11, 1, "2026-06-30", "2025-02-01", 1, "1234.5");
    Movimento(11, 1, "2026-06-30", "2026-05-10", 3, "-200");
    Movimento(11, 1, "2026-06-30", "2026-08-10", 2, "10.25");
    Movimento(11, 1, "2026-06-30", "2026-09-10", 4, "-100");
    Movimento(11, 1, "2026-06-30", "2026-10-10", 17, "-30");  // a payment too
    Divida(2, 1, "NULL", "NULL", "NULL", "50");
    Divida(3, 1, "'5'", "'X'", "'2020-07-01'", "999", 1);
    EXPECT_EQ(Roda(Mapa()), A::ResultadoAnual::ComErros);
    const auto arquivo = t.Arquivo(kArquivoIsolado);
    const std::string x = Le(arquivo);
    Valida(arquivo);
    EXPECT_TRUE(Contem(x, "<prec:NomeBeneficiario>OBRA 1,5</prec:NomeBeneficiario>")) << x;
    EXPECT_TRUE(Contem(x, "<prec:ValorOriginal>1234.50</prec:ValorOriginal>"));
    EXPECT_TRUE(Contem(x, "<prec:ValorAtualExercAnterior>1234.50</prec:ValorAtualExercAnterior>"));
    EXPECT_TRUE(Contem(x, "<prec:ValorAtualMonetaria>10.25</prec:ValorAtualMonetaria>"));
    EXPECT_TRUE(Contem(x, "<prec:ValorCancelado>200.00</prec:ValorCancelado>"));
    EXPECT_TRUE(Contem(x, "<prec:ValorPago>130.00</prec:ValorPago>"));
    EXPECT_TRUE(Contem(x, "<prec:ValorAtualExerc>914.75</prec:ValorAtualExerc>"));
    EXPECT_TRUE(Contem(x, "<prec:NumAcao></prec:NumAcao>") || Contem(x, "<prec:NumAcao/>")) << x;
    EXPECT_TRUE(Contem(x, "<prec:TipoPrecatorio>0</prec:TipoPrecatorio>"));
    EXPECT_FALSE(Contem(x, "1899-12-30"));
    EXPECT_FALSE(Contem(x, "PRC-3"));  // the other partition's debt
    EXPECT_FALSE(Contem(x, "DeclaracaoNegativa"));

    const std::string entre = " Entre no Módulo Contas > Cadatros Auxiliares > Dívida e informe";
    EXPECT_EQ(t.Memo(), (std::vector<std::string>{"Número da Ação não Informado!!!" + entre,
                                                  "Tipo de Precatório Murave não Informado!!!" + entre,
                                                  "Data de Apresentação não Informado!!!" + entre}));
    const auto l = Linhas();
    auto tem = [&l](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    EXPECT_TRUE(tem("Número Dívida QVOR: 000007/2020|1"));
    EXPECT_TRUE(tem("Tipo Precatório: 4 -\tAlimentício (art. 100, § 1º-A, CF)|1"));
    EXPECT_TRUE(tem("Número Ação: |0"));
    EXPECT_TRUE(tem("Tipo Precatório: 0 - Não Informado|0"));
    EXPECT_TRUE(tem("Data Apresentacao: |0"));
    EXPECT_TRUE(tem("Valor Cancelado: 200,00|1"));  // the screen's decimal separator
    EXPECT_TRUE(tem("Valor Original: 1234,50|1"));
    EXPECT_TRUE(tem(std::string(59, '*') + "|1"));
    // the run summary holds the map's rows, the descriptor's left out
    ASSERT_FALSE(resumo.empty());
    EXPECT_EQ(resumo.front().second, "Número Dívida QVOR: 000007/2020");
}

// Every datum a debt must have: a debt missing one is still written, its row gets the status of errors and
// the error log the datum's line, in the order of the debts; the overdue value counts the movements up to
// the year of the instalments that fall due in it.
TEST_F(ExecucaoAnual, CadaDadoEmFaltaDaDividaTemSuaLinhaNoLog) {
    Credor(10, "'CREDOR'");
    const std::string entre = " Entre no Módulo Contas > Cadatros Auxiliares > Dívida e informe";
    struct Caso {
        const char* coluna;    // the column the debt has empty
        const char* linha;     // its file-list row
        std::string mensagem;  // its error-log line
    };
    const std::vector<Caso> casos = {
        {"DT_PROC_JUD", "Data Ajuizamento: |0", "Número de Ajuizamento não Informado!!!" + entre},
        {"COD_TCE", "N.Precatório Murave: |0", "Número do Precatório Murave não Informado!!!" + entre},
        {"CODIF", "Beneficiário: |0", "Beneficíario não Informado!!!" + entre},
    };
    for (std::size_t k = 0; k < casos.size(); ++k) {
        const int pk = static_cast<int>(k) + 1;
        Divida(pk, 1, "'3'", "'A" + std::to_string(pk) + "'", "'2020-07-01'", "10");
        t.Executa(std::string("UPDATE DIVIDA SET ") + casos[k].coluna + " = NULL WHERE PKDIV = " + std::to_string(pk));
    }
    // the overdue value of the last debt: 100 of 2025 and 50 of 2026 on an instalment due in 2026; neither a
    // movement of 2027 nor one on an instalment due in 2027 counts
    Divida(9, 1, "'3'", "'A9'", "'2020-07-01'", "10");
    Movimento(91, 9, "2026-06-30", "2025-03-01", 2, "100");
    Movimento(91, 9, "2026-06-30", "2026-03-01", 2, "50");
    Movimento(91, 9, "2026-06-30", "2027-01-10", 2, "30");
    Movimento(92, 9, "2027-03-01", "2026-04-01", 2, "70");
    EXPECT_EQ(Roda(Mapa()), A::ResultadoAnual::ComErros);
    const auto arquivo = t.Arquivo(kArquivoIsolado);
    const std::string x = Le(arquivo);
    Valida(arquivo);
    std::vector<std::string> esperado;
    for (const auto& c : casos) esperado.push_back(c.mensagem);
    EXPECT_EQ(t.Memo(), esperado);
    const auto l = Linhas();
    for (const auto& c : casos)
        EXPECT_NE(std::find(l.begin(), l.end(), std::string(c.linha)), l.end()) << c.linha;
    EXPECT_TRUE(Contem(x, "<prec:NomeBeneficiario></prec:NomeBeneficiario>") || Contem(x, "<prec:NomeBeneficiario/>")) << x;
    const auto ultimo = x.rfind("<prec:Precatorio>");
    ASSERT_NE(ultimo, std::string::npos);
    EXPECT_TRUE(Contem(x.substr(ultimo), "<prec:ValorVencido>150.00</prec:ValorVencido>")) << x.substr(ultimo);
    EXPECT_TRUE(Contem(x.substr(ultimo), "<prec:ValorAtualMonetaria>120.00</prec:ValorAtualMonetaria>")) << x.substr(ultimo);
}

// The debt number is padded to six digits, never cut: a longer number stands whole in the list and in the
// run summary.
TEST_F(ExecucaoAnual, NumeroDaDividaNaoECortadoEmSeisDigitos) {
    Credor(10, "'CREDOR'");
    struct Caso {
        int ndiv;
        const char* mostrado;
    };
    const Caso casos[] = {{7, "000007/2020"}, {123456, "123456/2020"}, {1234567, "1234567/2020"}};
    int pk = 0;
    for (const Caso& c : casos) {
        Divida(++pk, 1, "'3'", "'A'", "'2020-07-01'", "10");
        t.Executa("UPDATE DIVIDA SET NDIV = " + std::to_string(c.ndiv) + " WHERE PKDIV = " + std::to_string(pk));
    }
    Roda(Mapa());
    const auto l = Linhas();
    std::vector<std::string> noResumo;
    for (const auto& [estado, texto] : resumo)
        if (texto.rfind("Número Dívida QVOR: ", 0) == 0) noResumo.push_back(texto);
    std::vector<std::string> esperado;
    for (const Caso& c : casos) {
        const std::string linha = std::string("Número Dívida QVOR: ") + c.mostrado;
        EXPECT_NE(std::find(l.begin(), l.end(), linha + "|1"), l.end()) << linha;
        esperado.push_back(linha);
    }
    EXPECT_EQ(noResumo, esperado);
}

// A court code or a debt type that is not a whole number is a conversion error: the run ends with it, no file
// is written and no success is said; a missing code counts as 0.
TEST_F(ExecucaoAnual, CodigoOuTipoQueNaoEInteiroEncerraARodadaSemArquivo) {
    struct Caso {
        const char* nome;
        const char* tipoBalanco;  // the client's balance kind ('G': the court code groups the entities)
        const char* codigo;       // the entity's court code
        const char* tipo;         // the debt's type
        const char* lido;         // the text the error names
        const char* ano = "2026";  // the fiscal year (MEXER)
    };
    const Caso casos[] = {
        {"tipo da dívida", "N", "12", "'X'", "X"},
        {"código da entidade", "N", "12A", "'3'", "12A"},
        {"código compartilhado", "G", "12A", "'3'", "12A"},
        {"exercício", "N", "12", "'3'", "20X6", "20X6"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        t.NovaInstalacao();
        t.fx->Cliente("SP").Entidade(1, "PREFEITURA", k.codigo);
        t.Executa(std::string("UPDATE CADCLI SET ZMV_TIPOBALANC = '") + k.tipoBalanco + "', MEXER = '" + k.ano + "'");
        t.Abre(1);
        Ini(true, true, {}, k.ano);
        Credor(10, "'CREDOR'");
        Divida(1, 1, k.tipo, "'A1'", "'2020-07-01'", "10");
        try {
            Roda(Mapa());
            ADD_FAILURE() << "a rodada terminou sem o erro de conversão";
        } catch (const os::ErroConversao& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + k.lido + "' não é um valor inteiro válido");
        }
        EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoIsolado)));
        EXPECT_FALSE(std::filesystem::exists(t.Arquivo(std::string("MURAVE_PRECATORIOS_ISOLADO_") + k.ano + ".XML")));
        const auto textos = t.Textos();
        EXPECT_EQ(std::find(textos.begin(), textos.end(), std::string(A::kArquivosGerados)), textos.end());
    }
}

// Where the court code groups the entities, the map lists the debts of every entity whose code is the same
// number ("012" is 12); an entity of another code, or of a code that is no number, stays out.
TEST_F(ExecucaoAnual, CodigoCompartilhadoComparadoComoNumero) {
    t.NovaInstalacao();
    t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "012").Entidade(3, "FUNDO", "13");
    t.Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODMURAVE) VALUES (-1, 0, 4, 'OUTRA', 'ABC')");
    t.Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    t.Abre(1);
    Ini(true, true);
    Credor(10, "'CREDOR'");
    for (int e = 1; e <= 4; ++e) Divida(e, e, "'3'", "'A'", "'2020-07-01'", "10");
    Roda(Mapa());
    const std::string x = Le(t.Arquivo(kArquivoIsolado));
    EXPECT_TRUE(Contem(x, "<gen:Entidade>12</gen:Entidade>")) << x;
    struct Esperado {
        const char* numero;
        bool listado;
    };
    for (const Esperado& e : {Esperado{"PRC-1", true}, Esperado{"PRC-2", true}, Esperado{"PRC-3", false},
                              Esperado{"PRC-4", false}})
        EXPECT_EQ(Contem(x, std::string("<prec:NumPrecatorio>") + e.numero + "<"), e.listado) << e.numero;
}

// The joint map lists the debts of the entities of the joint list; the first one gives the court code.
TEST_F(ExecucaoAnual, MapaConjuntoListaAsEntidadesDaListaConjunta) {
    t.Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'S' WHERE EMPRESA = 2");
    t.Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODMURAVE, GERA_MURAVE, TIPO) "
              "VALUES (-1, 0, 3, 'AUTARQUIA', '14', 'N', 2)");
    Credor(10, "'CREDOR'");
    Divida(1, 1, "'1'", "'A1'", "'2020-07-01'", "10");
    Divida(2, 2, "'2'", "'A2'", "'2020-07-01'", "20");
    Divida(3, 3, "'3'", "'A3'", "'2020-07-01'", "30");
    Roda(Mapa(1, ""));
    const std::string x = Le(t.Arquivo("MURAVE_PRECATORIOS_CONJUNTO_2026.XML"));
    EXPECT_TRUE(Contem(x, "<gen:Entidade>12</gen:Entidade>")) << x;
    EXPECT_TRUE(Contem(x, "PRC-1"));
    EXPECT_TRUE(Contem(x, "PRC-2"));
    EXPECT_FALSE(Contem(x, "PRC-3"));
}

// A failed save shows the collector message, leaves the earlier file and goes on to the caller.
TEST_F(ExecucaoAnual, FalhaAoSalvarMantemOArquivoAnterior) {
    t.pasta.Grava(kArquivoIsolado, "anterior");
    SalvadorFalho falho;
    EXPECT_THROW(Roda(Mapa(), &falho), shell::ErroArquivo);
    EXPECT_EQ(Le(t.Arquivo(kArquivoIsolado)), "anterior");
    const auto textos = t.Textos();
    EXPECT_NE(std::find(textos.begin(), textos.end(),
                        std::string("Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!")),
              textos.end());
    EXPECT_EQ(std::find(textos.begin(), textos.end(), std::string(A::kArquivosGerados)), textos.end());
}

// Another connection of the program finds its server gone while the balance sheets run (the client library
// marks it lost): the loss is the run's: the map written next does not go out, the earlier file stays byte for
// byte, and the run ends on the message of a lost connection.
TEST_F(ExecucaoAnual, ServidorPerdidoDuranteOsBalancosNaoPublicaNada) {
    Credor(10, "'CREDOR'");
    t.Executa("INSERT INTO DIVIDA (PKDIV, DB, NDIV, ANODIV, CODIF, EMPRESA, ORIGEM) VALUES (1, 0, 1, 2026, 10, 1, '1')");
    std::ofstream(t.Arquivo(kArquivoIsolado), std::ios::binary) << "anterior";
    db::Connection outra(t.dm->Conexao.Params());
    outra.Open();
    t.mensais->ArquivoMuraveIni.clear();
    t.mensais->CNPJ_CLI = kCnpj;
    A::TdmAuxiliar aux(t.dm->Conexao, 0);
    A::OpcoesAnual o;
    o.baseNamespace = "http://tribunal.test";
    o.salvador = &salvador_;
    o.gerarBalancos = [&](A::TExecucaoAnual&) { outra.MarkLost(); };
    A::TExecucaoAnual run(*t.mensais, aux, o);
    A::PedidoAnual p = Mapa();
    p.itens[A::kItemBalancos] = true;
    EXPECT_EQ(run.Executa(p), A::ResultadoAnual::ComErros);
    EXPECT_EQ(Le(t.Arquivo(kArquivoIsolado)), "anterior");
    ASSERT_FALSE(t.Textos().empty());
    EXPECT_EQ(t.Textos().back(), "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta "
                                 "geração foi gravado: os arquivos e os registros ficaram como estavam. Verifique a rede "
                                 "e o servidor e gere novamente.");
    for (const auto& e : std::filesystem::directory_iterator(t.Arquivo(kArquivoIsolado).parent_path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A cancel asked while the balance sheets run ends the run with "Operação Cancelada!!!"; the map is skipped.
TEST_F(ExecucaoAnual, CancelarDuranteOsBalancosEncerraARodada) {
    t.mensais->ArquivoMuraveIni.clear();
    t.mensais->CNPJ_CLI = kCnpj;
    A::TdmAuxiliar aux(t.dm->Conexao, 0);
    A::OpcoesAnual o;
    o.salvador = &salvador_;
    o.gerarBalancos = [](A::TExecucaoAnual& run) { run.Kernel().PedeCancelamento(); };
    A::TExecucaoAnual run(*t.mensais, aux, o);
    A::PedidoAnual p = Mapa();
    p.itens[A::kItemBalancos] = true;
    run.Executa(p);
    ASSERT_FALSE(t.Textos().empty());
    EXPECT_EQ(t.Textos().back(), A::kOperacaoCancelada);
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoIsolado)));
    EXPECT_FALSE(run.Cancelado());  // the end step clears the mark
}

// A run that went through its items ends with both bars full, also when its last step had no rows.
TEST_F(ExecucaoAnual, RodadaCompletaTerminaComAsBarrasCheias) {
    struct Caso {
        const char* nome;
        bool balancos;
        int linhasUltimoPasso;  // what the balance sheets' last step left in the step bar (-1: no balance sheets)
    };
    for (const Caso& k : {Caso{"só o mapa", false, -1}, Caso{"último passo sem linhas", true, 0},
                          Caso{"último passo com linhas", true, 5}}) {
        SCOPED_TRACE(k.nome);
        t.mensais->ArquivoMuraveIni.clear();
        t.mensais->CNPJ_CLI = kCnpj;
        A::TdmAuxiliar aux(t.dm->Conexao, 0);
        A::OpcoesAnual o;
        o.salvador = &salvador_;
        o.gerarBalancos = [&](A::TExecucaoAnual& run) {
            run.Kernel().atualizaProgressBar(monthly::Barra::Progresso, 0, k.linhasUltimoPasso, false, false);
        };
        A::TExecucaoAnual run(*t.mensais, aux, o);
        A::PedidoAnual p = Mapa();
        p.itens[A::kItemBalancos] = k.balancos;
        p.itens[A::kItemPrecatorios] = !k.balancos;
        run.Executa(p);
        for (auto b : {monthly::Barra::Progresso, monthly::Barra::Progtotal}) {
            const auto e = t.mensais->EstadoDaBarra(b);
            EXPECT_GT(e.total, 0);
            EXPECT_EQ(e.posicao, e.total);
        }
    }
}

// The program asked to end while the balance sheets run: the run ends as cancelled at its next step, the map
// is skipped, and no box is shown (neither "Operação Cancelada!!!" nor a result).
TEST_F(ExecucaoAnual, EncerramentoDoProgramaDuranteOsBalancosParaSemCaixa) {
    t.mensais->ArquivoMuraveIni.clear();
    t.mensais->CNPJ_CLI = kCnpj;
    bool encerrando = false;
    t.mensais->DefineEncerramento([&] { return encerrando; });
    A::TdmAuxiliar aux(t.dm->Conexao, 0);
    A::OpcoesAnual o;
    o.salvador = &salvador_;
    o.gerarBalancos = [&](A::TExecucaoAnual& run) {
        encerrando = true;
        EXPECT_TRUE(run.Cancelado());
    };
    A::TExecucaoAnual run(*t.mensais, aux, o);
    A::PedidoAnual p = Mapa();
    p.itens[A::kItemBalancos] = true;
    const auto antes = t.Textos().size();
    EXPECT_EQ(run.Executa(p), A::ResultadoAnual::ComErros);
    EXPECT_EQ(t.Textos().size(), antes);
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoIsolado)));
}

// The binding: unprefixed children take the root's prefix, the descriptor is found again by its local name
// (never written twice) and the debts follow it in the order added.
TEST(BindingPrecatorios, FilhosSemPrefixoTomamOPrefixoDoPai) {
    namespace P = qvor::monthly::anual::MURAVE_PRECATORIOS_2020_A;
    xml::TXMLDocument d;
    auto raiz = xml::GetDocBinding<P::TXMLMapaPrecatorios_t>(d, "prec:MapaPrecatorios");
    raiz.DeclareNamespace("", "http://tribunal.test/murave/xml/precatorios");
    raiz.DeclareNamespace("prec", "http://tribunal.test/murave/xml/precatorios");
    raiz.DeclareNamespace("gen", "http://tribunal.test/murave/xml/generico");
    raiz.Descritor().SetAnoExercicio(2027);
    raiz.Descritor().SetAnoReferencia(2026);
    EXPECT_TRUE(raiz.Descritor() == raiz.Descritor());
    raiz.Precatorio().Add().SetNumAcao("A1");
    raiz.Precatorio().Add().SetNumAcao("A2");
    const auto filhos = raiz.ChildElements();
    ASSERT_EQ(filhos.size(), 3u);
    EXPECT_EQ(filhos[0].NodeName(), "prec:Descritor");
    EXPECT_EQ(filhos[1].NodeName(), "prec:Precatorio");
    EXPECT_EQ(raiz.Precatorio().Items(1).NumAcao(), "A2");
    EXPECT_EQ(raiz.Descritor().AnoExercicio(), 2027);
    raiz.SetDeclaracaoNegativa("Nenhum dado a declarar");
    EXPECT_EQ(raiz.ChildElements().back().NodeName(), "prec:DeclaracaoNegativa");
}
