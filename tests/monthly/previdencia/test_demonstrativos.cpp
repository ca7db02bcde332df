// The pension statements (DRPR, DREI) and the instalment-agreement documents (register and movements) on a
// temporary installation: each document against a schema written for the tests and a golden file, their
// findings as tables, the missing sources that leave an earlier file in place, the negative declaration, a
// month outside the periods, failed saves and cancels, and the pension step of the program's writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/previdencia/Demonstrativos.h"
#include "monthly/previdencia/Parcelamentos.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace P = qvor::monthly::previdencia;

namespace {

const std::filesystem::path kFixtures = QVOR_MONTHLY_PREVIDENCIA_FIXTURES;
const std::filesystem::path kEsquemas = QVOR_MONTHLY_ESQUEMAS;
constexpr const char* kDRPR = "DEMONSTRATIVO_DRPA_2026_05_ENT_1.XML";
constexpr const char* kDREI = "DEMONSTRATIVO_DREI_2026_06_ENT_1.XML";
constexpr const char* kCadastro = "CADASTRO_PARCELAMENTO_RPPS_2026_08_ENT_1.XML";
constexpr const char* kMovimento = "MOV_PARCELAMENTO_RPPS_2026_08_ENT_1.XML";
constexpr const char* kColetor = "Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!";

std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

int Conta(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// The last line holding an element: the line before the final CR LF.
std::string UltimaLinha(const std::string& texto) {
    const std::string corpo = texto.substr(0, texto.size() - 2);
    return corpo.substr(corpo.rfind("\r\n") + 2);
}

// Column -> SQL literal of one row; a later map overrides an earlier one.
using Colunas = std::map<std::string, std::string>;

class SalvadorFalho final : public monthly::xml::ISalvadorXML {
public:
    void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path&, const std::string&) override {
        throw shell::ErroArquivo("O arquivo está em uso.");
    }
};

class Demonstrativos : public ::testing::Test {
protected:
    void SetUp() override { t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "RPPS", "12"); }

    void Insere(const std::string& tabela, Colunas base, const Colunas& valores) {
        for (const auto& [c, v] : valores) base[c] = v;
        std::string cols, vals;
        for (const auto& [c, v] : base) {
            cols += (cols.empty() ? "" : ", ") + c;
            vals += (vals.empty() ? "" : ", ") + v;
        }
        t.Executa("INSERT INTO " + tabela + " (" + cols + ") VALUES (" + vals + ")");
    }
    // The DRPA row of May of entity 1, every amount filled.
    void DRPA(const Colunas& valores) {
        Insere("ZMV_DRPA",
               {{"PK_ZMV_DRPA", "-1"}, {"DB", "0"}, {"EMPRESA", "1"}, {"MESREF", "'05'"}, {"CPA_PREVISTO", "150000.5"},
                {"CPA_RECEBIDO", "149000.25"}, {"CSE_PREVISTO", "98000"}, {"CSE_RECEBIDO", "97500.1"},
                {"PAR_PREVISTO", "12000"}, {"PAR_RECEBIDO", "11000"}, {"AEQ_PREVISTO", "0"}, {"AEQ_RECEBIDO", "0"},
                {"ACO_PREVISTO", "5000"}, {"ACO_RECEBIDO", "4999.99"}, {"ACODF_PREVISTO", "0"},
                {"ACODF_RECEBIDO", "0"}, {"CPR_PREVISTO", "3000"}, {"CPR_RECEBIDO", "-10.5"},
                {"RCMT_PREVISTO", "700"}, {"RCMT_RECEBIDO", "700"}, {"OBS", "'Receitas de maio, com compensação'"}},
               valores);
    }
    // The DREI row of the second quarter of entity 1.
    void DREI(const Colunas& valores) {
        Insere("ZMV_DREI",
               {{"PK_ZMV_DREI", "-1"}, {"DB", "0"}, {"EMPRESA", "1"}, {"MESREF", "'06'"}, {"RENTACUM", "6.5"},
                {"DTAVALIACAO", "'2025-12-31'"}, {"RENTMETA", "5.25"}, {"INFLACUM", "2.1"},
                {"OBS", "'Rentabilidade do semestre'"}},
               valores);
    }
    // An agreement of entity 1 to be sent in August 2026.
    void Acordo(const Colunas& valores) {
        Insere("ZMV_CADDPARC",
               {{"PK_ZMV_CADDPARC", "-1"}, {"DB", "0"}, {"ID", "0"}, {"CODMURAVE", "101"}, {"EMPRESA", "1"},
                {"DTPARC", "'2026-06-15'"}, {"DTPARCVENC", "'2026-07-10'"}, {"QTDPARC", "60"},
                {"VLRPARC", "250000.75"}, {"MESENVIO", "'08/2026'"}},
               valores);
    }
    // The identity the database gave the agreement of that number.
    std::string IdAcordo(int codmurave) {
        db::Query q(t.inst->Fiscal());
        q.SetSQL("SELECT ID FROM ZMV_CADDPARC WHERE CODMURAVE = " + std::to_string(codmurave));
        q.Open();
        return std::to_string(q.FieldAt(0).AsInt64());
    }
    // A movement of the agreement of that number in August, with its paid instalments; its identity.
    std::string Movimento(int codmurave, const Colunas& valores, const std::vector<int>& pagas) {
        Insere("ZMV_MOVDPARC",
               {{"PK_ZMV_MOVDPARC", "-1"}, {"ID", "0"}, {"IDCADPARC", IdAcordo(codmurave)}, {"MESREF", "'08'"},
                {"SLDINICIAL", "200000"}, {"JUR_ATU_MON_ANT", "1500.5"}, {"TOTAPREV", "12500"},
                {"JUR_ATU_MON_PREV", "300"}, {"TOTRECEB", "12500"}, {"JUR_ATU_MON_REC", "299.99"},
                {"JUROS_MULTA_REC", "0"}, {"SLDFINAL", "187500"}, {"JUR_ATU_MON_SLD", "1200.25"}},
               valores);
        db::Query q(t.inst->Fiscal());
        q.SetSQL("SELECT MAX(ID) FROM ZMV_MOVDPARC");
        q.Open();
        const std::string id = std::to_string(q.FieldAt(0).AsInt64());
        for (int n : pagas)
            Insere("ZMV_MOVDPARC_DET", {{"PK_ZMV_MOVDPARC_DET", "-1"}, {"ID", "0"}, {"DB", "0"}, {"ID_MOVDPARC", id},
                                        {"NPARC", std::to_string(n)}},
                   {});
        return id;
    }
    void Limpa() {
        for (const char* tabela : {"ZMV_DRPA", "ZMV_DREI", "ZMV_CADDPARC", "ZMV_MOVDPARC", "ZMV_MOVDPARC_DET"})
            t.Executa(std::string("DELETE FROM ") + tabela);
    }
    P::OpcoesPrevidencia Opcoes(monthly::xml::ISalvadorXML* salvador = nullptr) {
        P::OpcoesPrevidencia o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = salvador ? salvador : &salvador_;
        o.dataCriacao = "2026-04-05";
        return o;
    }
    void Valida(const std::filesystem::path& arquivo, const std::string& esquema) {
        auto x = xml::EsquemaXML::Carregar(kEsquemas, "demonstrativosprevidenciarios/" + esquema);
        auto achados = x.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << Le(arquivo);
    }
    void Referencia(const std::string& texto, const std::string& nome) {
        const std::string golden = Le(kFixtures / "golden" / nome);
        if (golden.empty()) std::ofstream(kFixtures / "golden" / (nome + ".novo"), std::ios::binary) << texto;
        EXPECT_EQ(texto, golden);
    }
    // The file list's rows as "caption|description|status".
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        for (const auto& l : t.tela->memoria.Linhas()) r.push_back(l.nome + "|" + l.descricao + "|" + std::to_string(l.estado));
        return r;
    }
    // The statuses of the file list's rows, one digit each.
    std::string Estados() const {
        std::string r;
        for (const auto& l : t.tela->memoria.Linhas()) r += std::to_string(l.estado);
        return r;
    }

    test::ExecucaoMensalTeste t;
    monthly::xml::TSalvadorXMLShell salvador_{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
};

const std::string kNs = "xmlns=\"http://tribunal.test/murave/xml/demonstrativosprevidenciarios\" "
                        "xmlns:gen=\"http://tribunal.test/murave/xml/generico\" "
                        "xmlns:fi=\"http://tribunal.test/murave/xml/demonstrativosprevidenciarios\" ";

}  // namespace

// ---- DRPR ----------------------------------------------------------------------------------------------

TEST_F(Demonstrativos, DRPRDeMaioValidaEIgualAoArquivoDeReferencia) {
    DRPA({});
    DRPA({{"CPA_PREVISTO", "1"}});  // a second row of the month: only the first is written
    DRPA({{"EMPRESA", "2"}, {"CPA_PREVISTO", "2"}});
    t.Abre(5);
    const auto r = P::RecFundoInvest(*t.mensais, "05", Opcoes());
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    const auto arquivo = t.Arquivo(kDRPR);
    ASSERT_EQ(r.arquivo, arquivo);
    Valida(arquivo, "MURAVE_DRPR_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "\r\n<fi:DRPR " + kNs)) << texto;
    EXPECT_TRUE(Contem(texto, "./demonstrativosprevidenciarios/MURAVE_DRPR_2026_A.XSD\">")) << texto;
    EXPECT_EQ(UltimaLinha(texto), "</fi:DRPR>");
    EXPECT_TRUE(Contem(texto, "<gen:TipoDocumento>Demonstrativo de Receitas Previdenci\xE1rias</gen:TipoDocumento>"));
    EXPECT_TRUE(Contem(texto, "<ContribuicoesPatronais>\r\n      <ValorTotalPrevisto>150000.50</ValorTotalPrevisto>\r\n"
                              "      <ValorTotalRecebido>149000.25</ValorTotalRecebido>"))
        << texto;
    EXPECT_FALSE(Contem(texto, "<fi:Descritor") || Contem(texto, "<fi:ReceitasPrevidenciarias") ||
                 Contem(texto, "<fi:ValorTotal"));
    EXPECT_EQ(Linhas().front(), "Receita Previdênciaria (DRPA)|Descritor|1");
    EXPECT_EQ(Linhas()[1], "     Contribuição Patronal|Valor Previsto: 150000.50|1");
    EXPECT_EQ(Linhas().back(), "     Repasses para Cobertura de Mantidos pelo Tesouro|Valor Recebido: 700.00|1");
    Referencia(texto, kDRPR);
}

// One row per check: the fiscal year, the row's columns, the error-log lines, the rows' statuses
// (Descritor, then two per group) and texts the file must or must not hold.
TEST_F(Demonstrativos, VerificacoesDoDRPR) {
    const std::string deficit = "O valor previsto ou arrecadado não pode ser vazio para \"Aportes para Cobertura Déficit "
                                "Financeiro\"!!!";
    const std::string tesouro = "O valor previsto ou arrecadado não pode ser vazio para \"Repasses para Cobertura de "
                                "Mantidos pelo Tesouro\"!!!";
    struct Caso {
        const char* nome;
        int ano;
        Colunas drpa;
        std::vector<std::string> memo;
        std::string estados;
        std::vector<std::string> contem, naoContem;
    };
    const std::vector<Caso> casos = {
        {"2020 aceita patronal 0", 2020, {{"CPA_PREVISTO", "0"}}, {}, "11111111111111111", {}, {}},
        {"2021 com 0,40 arredonda a 0", 2021, {{"CPA_PREVISTO", "0.40"}}, {P::kPatronalNaoPositiva},
         "10000000000001111", {"<ValorTotalPrevisto>0.40</ValorTotalPrevisto>"}, {}},
        {"2021 com 0,60 arredonda a 1", 2021, {{"CPA_PREVISTO", "0.60"}}, {}, "11111111111111111", {}, {}},
        {"2021 patronal vazia", 2021, {{"CPA_PREVISTO", "NULL"}}, {P::kPatronalNaoPositiva}, "10000000000001111", {}, {}},
        {"déficit recebido vazio", 2026, {{"ACODF_RECEBIDO", "NULL"}}, {deficit}, "11111111111001111",
         {"<AportesparaCoberturaDeficitFinanceiro>\r\n      <ValorTotalPrevisto/>\r\n      <ValorTotalRecebido/>\r\n"},
         {}},
        {"tesouro previsto vazio", 2026, {{"RCMT_PREVISTO", "NULL"}}, {tesouro}, "11111111111111100",
         {"<RepasseparaCoberturaMantidosPeloTesouro>\r\n      <ValorTotalPrevisto/>"}, {}},
        {"servidor recebido vazio vale 0.00", 2026, {{"CSE_RECEBIDO", "NULL"}}, {}, "11111111111111111",
         {"<ContribuicoesdeServidores>\r\n      <ValorTotalPrevisto>98000.00</ValorTotalPrevisto>\r\n"
          "      <ValorTotalRecebido>0.00</ValorTotalRecebido>"},
         {}},
        {"nota só de brancos e controles", 2026, {{"OBS", "'   ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(9)"}},
         {}, "11111111111111111", {"</RepasseparaCoberturaMantidosPeloTesouro>\r\n  </ReceitasPrevidenciarias>"},
         {"<Observacao"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        std::filesystem::remove(t.Arquivo(kDRPR));
        t.Executa("UPDATE CADCLI SET MEXER = '" + std::to_string(c.ano) + "'");
        DRPA(c.drpa);
        t.Abre(5);
        const auto r = P::RecFundoInvest(*t.mensais, "05", Opcoes());
        ASSERT_TRUE(r.gravado);
        EXPECT_EQ(t.Memo(), c.memo);
        EXPECT_EQ(Estados(), c.estados);
        const std::string texto =
            Le(t.Arquivo("DEMONSTRATIVO_DRPA_" + std::to_string(c.ano) + "_05_ENT_1.XML"));
        for (const auto& s : c.contem) EXPECT_TRUE(Contem(texto, s)) << s << "\n" << texto;
        for (const auto& s : c.naoContem) EXPECT_FALSE(Contem(texto, s)) << s << "\n" << texto;
    }
}

TEST_F(Demonstrativos, DRPRSemLinhaDoMesNaoGravaEDeixaOArquivoAnterior) {
    DRPA({{"MESREF", "'04'"}});
    DRPA({{"EMPRESA", "2"}});
    DRPA({{"DB", "1"}});  // another partition
    t.pasta.Grava(kDRPR, "anterior");
    t.Abre(5);
    const auto r = P::RecFundoInvest(*t.mensais, "05", Opcoes());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Valores do DRPA não foram definidos para o Mês 05, clique no botão "
                                                 "\"Previdência\" > \"Receitas Previdênciarias (DRPA)\" e informe"});
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Receita Previdênciaria (DRPA)|Descritor|0"});
    EXPECT_EQ(Le(t.Arquivo(kDRPR)), "anterior");
}

// ---- DREI ----------------------------------------------------------------------------------------------

TEST_F(Demonstrativos, DREIDeJunhoValidaEIgualAoArquivoDeReferencia) {
    DREI({});
    DREI({{"RENTACUM", "99"}});  // a second row of the quarter: only the first is written
    t.Abre(6);
    const auto r = P::Rentabilidade(*t.mensais, "06", Opcoes());
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    const auto arquivo = t.Arquivo(kDREI);
    Valida(arquivo, "MURAVE_DREI_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "\r\n<DREI " + kNs)) << texto;
    EXPECT_TRUE(Contem(texto, "./demonstrativosprevidenciarios/MURAVE_DREI_2026_A.XSD\">")) << texto;
    EXPECT_EQ(UltimaLinha(texto), "</DREI>");
    EXPECT_FALSE(Contem(texto, "<fi:"));
    EXPECT_TRUE(Contem(texto, "<gen:MesExercicio>6</gen:MesExercicio>"));
    EXPECT_TRUE(Contem(texto, "<RentabilidadeAcumuladaAteoTrimestre>6.50</RentabilidadeAcumuladaAteoTrimestre>"));
    EXPECT_TRUE(Contem(texto, "<DataUltimaAvaliacaoAtuarial>2025-12-31</DataUltimaAvaliacaoAtuarial>"));
    EXPECT_EQ(Linhas(), (std::vector<std::string>{
                            "Rentabilidade de Investimentos (DREI)|Descritor|1",
                            "Rentabilidade Acumulada até o Trimestre: |6.50|1",
                            "Data da Ultima Avaliação Atuarial: |2025-12-31|1",
                            "Meta de Rentabilidade na Ultima Avaliação Atuarial sem Inflação: |5.25|1",
                            "Inflação Acumulada até o Trimestre: |2.10|1"}));
    Referencia(texto, kDREI);
}

TEST_F(Demonstrativos, DREISemDataDeAvaliacaoRegistraOAchadoENuncaEscreve1899) {
    DREI({{"DTAVALIACAO", "NULL"}, {"OBS", "' '"}, {"RENTMETA", "NULL"}});
    t.Abre(6);
    const auto r = P::Rentabilidade(*t.mensais, "06", Opcoes());
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"\"Data de Avaliação Atuarial\" deve ser informada!!!"});
    EXPECT_EQ(Estados(), "11000");
    const std::string texto = Le(t.Arquivo(kDREI));
    EXPECT_TRUE(Contem(texto, "<DataUltimaAvaliacaoAtuarial/>")) << texto;
    EXPECT_FALSE(Contem(texto, "1899")) << texto;
    EXPECT_TRUE(Contem(texto, "<MetaRentabilidadeUltimaAvaliacaoAtuarialSemInflacao>0.00<")) << texto;
    EXPECT_TRUE(Contem(texto, "</InflacaoAcumuladaAteoTrimestre>\r\n  </RentabilidadeEvolucao>")) << texto;
}

TEST_F(Demonstrativos, DREISemLinhaDoTrimestreNaoGravaEDeixaOArquivoAnterior) {
    DREI({{"MESREF", "'03'"}});
    t.pasta.Grava(kDREI, "anterior");
    t.Abre(6);
    const auto r = P::Rentabilidade(*t.mensais, "06", Opcoes());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Valores do DREI não foram definidos para o 2º Trimestre, clique no botão "
                                                 "\"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe"});
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Rentabilidade de Investimentos (DREI)|Descritor|0"});
    EXPECT_EQ(Le(t.Arquivo(kDREI)), "anterior");
}

// ---- instalment register -------------------------------------------------------------------------------

TEST_F(Demonstrativos, CadastroDeAgostoValidaEIgualAoArquivoDeReferencia) {
    Acordo({{"OBS", "'Parcelamento da contribuição patronal de 2025'"}});
    Acordo({{"CODMURAVE", "102"}, {"DTPARC", "'2026-07-01'"}, {"DTPARCVENC", "'2026-08-05'"}, {"QTDPARC", "12"},
            {"VLRPARC", "0"}});
    Acordo({{"CODMURAVE", "103"}, {"MESENVIO", "'04/2026'"}});
    Acordo({{"CODMURAVE", "104"}, {"EMPRESA", "2"}});
    t.Abre(8);
    const auto r = P::CadParcRPPS(*t.mensais, "08", Opcoes());
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    EXPECT_EQ(r.linhas, 2);
    const auto arquivo = t.Arquivo(kCadastro);
    Valida(arquivo, "MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "\r\n<fi:CadastrodeParcelamentoscomRPPS " + kNs)) << texto;
    EXPECT_EQ(UltimaLinha(texto), "</fi:CadastrodeParcelamentoscomRPPS>");
    EXPECT_EQ(Conta(texto, "<CadastrodeParcelamentocomRPPS>"), 2);
    EXPECT_TRUE(Contem(texto, "<NumerodoParcelamento>102</NumerodoParcelamento>"));
    EXPECT_FALSE(Contem(texto, "<NumerodoParcelamento>103</NumerodoParcelamento>"));
    EXPECT_TRUE(Contem(texto, "<gen:DataCriacaoXML>2026-04-05</gen:DataCriacaoXML>\r\n  </Descritor>")) << texto;
    EXPECT_FALSE(Contem(texto, "MesExercicio"));
    EXPECT_EQ(Linhas()[0], "Cadastro de Parcelamentos com RPPS|Descritor|1");
    EXPECT_EQ(Linhas()[1], "     Cadastro Parcelamento|Número do Parcelamento: 101|1");
    EXPECT_EQ(Linhas()[3], "     Cadastro Parcelamento|Data do Parcelamento: 2026-06-15|1");
    EXPECT_EQ(Linhas().size(), 11u);
    Referencia(texto, kCadastro);
}

TEST_F(Demonstrativos, VerificacoesDoCadastro) {
    struct Caso {
        const char* nome;
        Colunas acordo;
        std::vector<std::string> memo;
        std::vector<std::string> contem, naoContem;
    };
    const std::vector<Caso> casos = {
        {"valor vazio", {{"VLRPARC", "NULL"}}, {"Vlr.Total do Novo Parcelamento não pode ser vazio!!!"},
         {"<ValorTotaldoNovoParcelamento>0.00</ValorTotaldoNovoParcelamento>"}, {}},
        {"sem datas", {{"DTPARC", "NULL"}, {"DTPARCVENC", "NULL"}},
         {"\"Data do Parcelamento\" deve ser informada!!!", "\"Data de Vencimento da 1ª Parcela\" deve ser informada!!!"},
         {"<DatadoParcelamento/>", "<DatadoVencimentodaPrimeiraParcela/>"}, {"1899"}},
        {"nota de brancos", {{"OBS", "'  ' || ASCII_CHAR(9)"}}, {},
         {"<QuantidadedeParcelas>60</QuantidadedeParcelas>\r\n  </CadastrodeParcelamentocomRPPS>"}, {"<Observacao"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Acordo(c.acordo);
        t.Abre(8);
        const auto r = P::CadParcRPPS(*t.mensais, "08", Opcoes());
        ASSERT_TRUE(r.gravado);
        EXPECT_EQ(t.Memo(), c.memo);
        EXPECT_EQ(Linhas().back().back(), c.memo.empty() ? '1' : '0');
        const std::string texto = Le(t.Arquivo(kCadastro));
        for (const auto& s : c.contem) EXPECT_TRUE(Contem(texto, s)) << s << "\n" << texto;
        for (const auto& s : c.naoContem) EXPECT_FALSE(Contem(texto, s)) << s << "\n" << texto;
    }
}

TEST_F(Demonstrativos, CadastroSemAcordoDoPeriodoNaoGravaEDeixaOArquivoAnterior) {
    Acordo({{"MESENVIO", "'08/2025'"}});
    Acordo({{"CODMURAVE", "102"}, {"DB", "1"}});
    t.pasta.Grava(kCadastro, "anterior");
    t.Abre(8);
    const auto r = P::CadParcRPPS(*t.mensais, "08", Opcoes());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(t.Memo(), (std::vector<std::string>{
                            "Cadastro de Parcelamentos não foram definidos para o 2º Quadrimestre, clique no botão "
                            "\"Previdência\" > \"Parcelamentos com RPPS\" > \"Cadastro\" e informe",
                            "Caso seja \"Declaração Negativa\" o arquivo deve ser gerado pela opção \"Movimento de "
                            "Parcelamento\" sem informar registros de movimento para o Período de Referência"}));
    EXPECT_EQ(Linhas(), std::vector<std::string>{"Cadastro de Parcelamentos com RPPS|Descritor|0"});
    EXPECT_EQ(Le(t.Arquivo(kCadastro)), "anterior");
}

// ---- instalment movements ------------------------------------------------------------------------------

TEST_F(Demonstrativos, MovimentoDeAgostoValidaEIgualAoArquivoDeReferencia) {
    Acordo({});
    Acordo({{"CODMURAVE", "102"}});
    Movimento(101, {{"OBS", "'Parcelas de junho a agosto'"}}, {7, 5, 6});
    Movimento(102, {{"TOTRECEB", "0"}, {"JUROS_MULTA_REC", "12.345"}}, {});
    Movimento(101, {{"MESREF", "'04'"}}, {1, 2});
    Acordo({{"CODMURAVE", "104"}, {"EMPRESA", "2"}});  // another entity's agreement and movement
    Movimento(104, {}, {9});
    t.Abre(8);
    const auto r = P::MovParcRPPS(*t.mensais, "08", Opcoes());
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    EXPECT_TRUE(t.Textos().empty());
    EXPECT_EQ(r.linhas, 2);
    const auto arquivo = t.Arquivo(kMovimento);
    Valida(arquivo, "MURAVE_PARCELAMENTOS_RPPS_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "\r\n<fi:ParcelamentoscomRPPS " + kNs)) << texto;
    EXPECT_EQ(UltimaLinha(texto), "</fi:ParcelamentoscomRPPS>");
    EXPECT_EQ(Conta(texto, "<ParcelamentocomRPPS>"), 2);
    EXPECT_TRUE(Contem(texto, "<gen:MesExercicio>8</gen:MesExercicio>"));
    EXPECT_TRUE(Contem(texto, "<NumerodasParcelasPagasnoQuadrimestre>\r\n      <NumeroParcela>5</NumeroParcela>\r\n"
                              "      <NumeroParcela>6</NumeroParcela>\r\n      <NumeroParcela>7</NumeroParcela>\r\n"))
        << texto;
    EXPECT_EQ(Conta(texto, "<DeclaracaoNaoHouveParcelasPagas>"), 1);
    EXPECT_TRUE(Contem(texto, "</JurosMultaemCasodeMoraRecebidosnoQuadrimestre>\r\n    <DeclaracaoNaoHouveParcelasPagas>"
                              "N\xE3o houve parcelas pagas.</DeclaracaoNaoHouveParcelasPagas>"))
        << texto;
    EXPECT_TRUE(Contem(texto, "<JurosMultaemCasodeMoraRecebidosnoQuadrimestre>12.35<")) << texto;
    EXPECT_FALSE(Contem(texto, "<NumeroParcela>1</NumeroParcela>"));
    EXPECT_EQ(Linhas()[1], "Parcelamentos com RPPS|Número do Parcelamento: 101|1");
    EXPECT_EQ(Linhas()[2], "Parcelamentos com RPPS|Saldo Anterior (Principal): 200000.00|1");
    Referencia(texto, kMovimento);
}

TEST_F(Demonstrativos, MovimentoComValorVazioEObservacaoLonga) {
    Acordo({});
    std::string longa;
    for (int i = 0; i < 150; ++i) longa += "ção " + std::to_string(i % 10) + ".....";  // 10 characters each
    ASSERT_EQ(P::Caracteres(longa), 1500);
    Movimento(101, {{"TOTRECEB", "NULL"}, {"OBS", "'" + longa + "'"}}, {});
    t.Abre(8);
    const auto r = P::MovParcRPPS(*t.mensais, "08", Opcoes());
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Vlr. Recebido no Quadrim.(Principal) não pode ser vazio!!!"});
    EXPECT_EQ(Estados(), "11111100000");
    const std::string texto = Le(t.Arquivo(kMovimento));
    EXPECT_TRUE(Contem(texto, "<ValorRecebidonoQuadrimestre>0.00</ValorRecebidonoQuadrimestre>")) << texto;
    const auto ini = texto.find("<Observacao>") + 12;
    const std::string obs = texto.substr(ini, texto.find("</Observacao>") - ini);
    EXPECT_EQ(obs.size(), 1000u);  // ISO-8859-1: one byte a character
    EXPECT_EQ(obs.substr(0, 4), "\xE7\xE3o ");
}

TEST_F(Demonstrativos, DezembroSemMovimentoGravaADeclaracaoNegativa) {
    Acordo({{"MESENVIO", "'12/2026'"}});
    Movimento(101, {}, {1});  // August's, not December's
    t.Abre(12);
    const auto r = P::MovParcRPPS(*t.mensais, "12", Opcoes());
    ASSERT_TRUE(r.gravado);
    EXPECT_TRUE(t.Memo().empty());
    ASSERT_EQ(t.Textos().size(), 1u);
    EXPECT_EQ(t.Textos().front().rfind("Não foi definido movimento de Parcelamento para o 3º Quadrimestre.", 0), 0u)
        << t.Textos().front();
    EXPECT_EQ(t.Textos().front(), P::MensagemSemMovimentoParcelamentos("12"));
    EXPECT_EQ(Linhas().back(), "     Declaração Negativa||1");
    const auto arquivo = t.Arquivo("MOV_PARCELAMENTO_RPPS_2026_12_ENT_1.XML");
    Valida(arquivo, "MURAVE_PARCELAMENTOS_RPPS_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "\r\n<fi:ParcelamentoscomRPPS ")) << texto;
    EXPECT_TRUE(Contem(texto, "</Descritor>\r\n  <Declaracao>N\xE3o havia nenhum parcelamento vigente no quadrimestre "
                              "de refer\xEAncia.</Declaracao>\r\n</fi:ParcelamentoscomRPPS>"))
        << texto;
}

// The instalment documents asked for in June: that month in the file name and the descriptor, an empty
// period name in the messages.
// The period names of the DREI and instalment messages, every row of their tables: the last month of a
// period names it, any other month (and a month written without its zero) names nothing.
TEST(NomesDosPeriodos, TrimestresEQuadrimestres) {
    const std::vector<std::pair<std::string, std::string>> trimestres = {
        {"03", "1º Trimestre"}, {"06", "2º Trimestre"}, {"09", "3º Trimestre"}, {"12", "4º Trimestre"},
        {"04", ""},             {"3", ""},              {"", ""}};
    for (const auto& [mes, nome] : trimestres) EXPECT_EQ(P::NomeTrimestre(mes), nome) << mes;
    const std::vector<std::pair<std::string, std::string>> quadrimestres = {
        {"04", "1º Quadrimestre"}, {"08", "2º Quadrimestre"}, {"12", "3º Quadrimestre"},
        {"03", ""},                {"4", ""},                {"", ""}};
    for (const auto& [mes, nome] : quadrimestres) EXPECT_EQ(P::NomeQuadrimestre(mes), nome) << mes;
    EXPECT_EQ(P::SemDREI("09"), "Valores do DREI não foram definidos para o 3º Trimestre, clique no botão "
                                "\"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe");
    EXPECT_EQ(P::SemCadastroParcelamentos("04"),
              "Cadastro de Parcelamentos não foram definidos para o 1º Quadrimestre, clique no botão \"Previdência\" > "
              "\"Parcelamentos com RPPS\" > \"Cadastro\" e informe");
}

TEST_F(Demonstrativos, ParcelamentosForaDosQuadrimestres) {
    t.Abre(6);
    auto r = P::CadParcRPPS(*t.mensais, "06", Opcoes());
    EXPECT_FALSE(r.gravado);
    ASSERT_FALSE(t.Memo().empty());
    EXPECT_EQ(t.Memo().front(), "Cadastro de Parcelamentos não foram definidos para o , clique no botão \"Previdência\" > "
                                "\"Parcelamentos com RPPS\" > \"Cadastro\" e informe");
    t.Abre(6);
    r = P::MovParcRPPS(*t.mensais, "06", Opcoes());
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(t.Textos().front().rfind("Não foi definido movimento de Parcelamento para o .\r", 0), 0u);
    const std::string texto = Le(t.Arquivo("MOV_PARCELAMENTO_RPPS_2026_06_ENT_1.XML"));
    EXPECT_TRUE(Contem(texto, "<gen:MesExercicio>6</gen:MesExercicio>")) << texto;
}

// The step bar advances one part per source row (the file list's count column shows its total, which stays
// the number of rows) and the statements' bars end full.
TEST_F(Demonstrativos, BarraDePassosAvancaSemCrescerOTotal) {
    struct Caso {
        const char* nome;
        int mes;
        std::function<P::ResultadoPrevidencia(monthly::TdmMensais&, const std::string&, const P::OpcoesPrevidencia&)>
            escritor;
        std::string registros;  // the count column of every row after "Descritor"
        shell::EstadoBarra fim;
    };
    const std::vector<Caso> casos = {
        {"cadastro", 8, P::CadParcRPPS, "2", {1, 2}},
        {"movimento", 8, P::MovParcRPPS, "2", {1, 2}},
        {"DRPR", 5, P::RecFundoInvest, "1", {1, 1}},
        {"DREI", 6, P::Rentabilidade, "1", {1, 1}},
    };
    DRPA({});
    DREI({});
    Acordo({});
    Acordo({{"CODMURAVE", "102"}});
    Movimento(101, {}, {3});
    Movimento(102, {}, {});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Abre(c.mes);
        ASSERT_TRUE(c.escritor(*t.mensais, t.mensais->MesTexto(), Opcoes()).gravado);
        const auto linhas = t.tela->memoria.Linhas();
        ASSERT_GT(linhas.size(), 1u);
        for (std::size_t i = 1; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].registros, c.registros) << i << " " << linhas[i].descricao;
        const auto barra = t.tela->memoria.EstadoDaBarra(shell::Barra::Progresso);
        EXPECT_EQ(barra.posicao, c.fim.posicao);
        EXPECT_EQ(barra.total, c.fim.total);
    }
}

// ---- every writer: a failed save and a cancel leave the earlier file whole -----------------------------

TEST_F(Demonstrativos, SalvamentoFalhoECancelamentoDeixamOArquivoAnteriorInteiro) {
    struct Caso {
        const char* arquivo;
        int mes;
        std::function<P::ResultadoPrevidencia(monthly::TdmMensais&, const std::string&, const P::OpcoesPrevidencia&)>
            escritor;
        std::string ultimaLinha;  // the file-log row that gets status 0 on the failed save
    };
    const std::vector<Caso> casos = {
        {kDRPR, 5, P::RecFundoInvest, "     Repasses para Cobertura de Mantidos pelo Tesouro|Valor Recebido: 700.00|0"},
        {kDREI, 6, P::Rentabilidade, "Inflação Acumulada até o Trimestre: |2.10|0"},
        {kCadastro, 8, P::CadParcRPPS, "     Cadastro Parcelamento|Quantidade de Parcelas: 60|0"},
        {kMovimento, 8, P::MovParcRPPS,
         "Parcelamentos com RPPS|Juros/At.Monetária relativo ao Sld. Parcelamento: 1200.25|0"},
    };
    DRPA({});
    DREI({});
    Acordo({});
    Movimento(101, {}, {3});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        t.pasta.Grava(c.arquivo, "anterior");
        t.Abre(c.mes);
        const std::string mes = t.mensais->MesTexto();
        SalvadorFalho falho;
        EXPECT_THROW(c.escritor(*t.mensais, mes, Opcoes(&falho)), P::FalhaSalvamento);
        EXPECT_EQ(t.Textos(), std::vector<std::string>{kColetor});
        EXPECT_EQ(Linhas().back(), c.ultimaLinha);
        EXPECT_EQ(Le(t.Arquivo(c.arquivo)), "anterior");
        // A cancel confirmed before the save.
        t.Abre(c.mes);
        t.mensais->PedeCancelamento();
        t.dialogos.Responde(ui::ResultadoModal::Sim);
        const auto r = c.escritor(*t.mensais, mes, Opcoes());
        EXPECT_TRUE(r.cancelado);
        EXPECT_FALSE(r.gravado);
        EXPECT_EQ(Le(t.Arquivo(c.arquivo)), "anterior");
    }
}

// A statement that fails ends the writer with its "ERRO: " line and a warning; no file.
TEST_F(Demonstrativos, ConsultaQueFalhaRegistraOErroSemArquivo) {
    struct Caso {
        const char* tabela;  // dropped before the writer runs
        int mes;
        std::function<P::ResultadoPrevidencia(monthly::TdmMensais&, const std::string&, const P::OpcoesPrevidencia&)>
            escritor;
        const char* arquivo;
    };
    const std::vector<Caso> casos = {
        {"ZMV_DRPA", 5, P::RecFundoInvest, kDRPR},
        {"ZMV_MOVDPARC_DET", 8, P::MovParcRPPS, kMovimento},
    };
    Acordo({});
    Movimento(101, {}, {3});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        t.Executa(std::string("DROP TABLE ") + c.tabela);
        t.Abre(c.mes);
        const auto r = c.escritor(*t.mensais, t.mensais->MesTexto(), Opcoes());
        EXPECT_FALSE(r.gravado);
        ASSERT_EQ(t.Memo().size(), 1u);
        EXPECT_EQ(t.Memo().front().rfind("ERRO: ", 0), 0u) << t.Memo().front();
        EXPECT_EQ(t.Textos().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(t.Arquivo(c.arquivo)));
    }
}

// ---- the pension step of the program's writers ---------------------------------------------------------

TEST_F(Demonstrativos, PassoDaPrevidenciaEscreveOsQuatroDocumentosMarcados) {
    DRPA({{"MESREF", "'08'"}});
    Acordo({});
    Movimento(101, {}, {3});
    t.Abre(8);
    auto& m = *t.mensais;
    m.ckFundoInvestChecked = m.ckrecfundoChecked = m.ckrentChecked = m.ckCadParcChecked = m.ckMovParcChecked = true;
    monthly::OpcoesEscritoresPrograma o;
    o.baseNamespace = "http://tribunal.test";
    o.versao = "1.2.3.4";
    monthly::TEscritoresPrograma escritores(m, *t.dm, o);
    escritores.FundosInvestimento(m, "31.08.2026");
    // the DREI has no row for August (and August ends no quarter)
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Valores do DREI não foram definidos para o , clique no botão "
                                                 "\"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe"});
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo("DEMONSTRATIVO_DRPA_2026_08_ENT_1.XML")));
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo("DEMONSTRATIVO_DREI_2026_08_ENT_1.XML")));
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo(kCadastro)));
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo(kMovimento)));
    // in the step's fixed order: DRPR, DREI, instalment register, instalment movements
    std::vector<std::string> ordem;
    for (const auto& l : t.tela->memoria.Linhas())
        if (l.descricao == "Descritor") ordem.push_back(l.nome);
    EXPECT_EQ(ordem, (std::vector<std::string>{"Receita Previdênciaria (DRPA)", "Rentabilidade de Investimentos (DREI)",
                                               "Cadastro de Parcelamentos com RPPS", "Parcelamentos com RPPS"}));

    // Without the namespace base none is written, each with its line.
    Limpa();
    std::filesystem::remove(t.Arquivo(kCadastro));
    t.Abre(8);
    auto& m2 = *t.mensais;
    m2.ckFundoInvestChecked = m2.ckCadParcChecked = m2.ckMovParcChecked = true;
    monthly::TEscritoresPrograma sem(m2, *t.dm, monthly::OpcoesEscritoresPrograma{});
    sem.FundosInvestimento(m2, "31.08.2026");
    ASSERT_EQ(t.Memo().size(), 2u);
    EXPECT_TRUE(Contem(t.Memo().back(), "NAMESPACE_BASE")) << t.Memo().back();
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kCadastro)));
}
