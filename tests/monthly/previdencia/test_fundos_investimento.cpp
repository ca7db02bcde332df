// The investment-fund register and movement writers on a temporary installation: the documents of March
// 2026 against schemas written for the tests and golden files, the register's and movements' checks, the
// pre-checks, group mode, a cancel and a failed save, and the pension step of the program's writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "monthly/GeracaoMensal.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/previdencia/FundosInvestimento.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/mensais/ExecucaoMensalTeste.h"

using namespace qvor;
namespace P = qvor::monthly::previdencia;

namespace {

// Both paths come from macros the build has to define. The golden files lie in a "golden" folder
// under the first, and Valida loads its schemas from below the second.
const std::filesystem::path kFixtures = QVOR_MONTHLY_PREVIDENCIA_FIXTURES;
const std::filesystem::path kEsquemas = QVOR_MONTHLY_ESQUEMAS;
// The names carry year, month and entity: 2026, 03 and 1 here. Tests that run another month or
// year build the name themselves instead of using these constants.
constexpr const char* kArquivoCadastro = "FUNDO_INVESTIMENTO_CADASTRO_2026_03_ENT_1.XML";
constexpr const char* kArquivoMovimento = "FUNDO_INVESTIMENTO_MOVIMENTO_2026_03_ENT_1.XML";

// Binary mode keeps the "\r\n" line ends that the expected texts spell out. A file that cannot be
// opened gives an empty string and no error, which the golden comparisons use to notice an absent
// reference file.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// Column -> SQL literal of one row; a later map overrides an earlier one.
using Colunas = std::map<std::string, std::string>;

// Stands in for the real saver and writes nothing, so whatever file was there before stays as it
// was. It throws shell::ErroArquivo, while the test that uses it expects P::FalhaSalvamento, so
// the writer has to translate the exception on the way out.
class SalvadorFalho final : public monthly::xml::ISalvadorXML {
public:
    void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path&, const std::string&) override {
        throw shell::ErroArquivo("O arquivo está em uso.");
    }
};

// Shared base of the register and movement tests. A test inserts rows through the helpers, opens a
// month with t.Abre, or t.Reabre when it runs through several cases, and then calls Cadastro or
// Movimentos, which dereference t.mensais. Results are read from the returned struct, the memo,
// the file list and the saved file.
class FundosInvestimento : public ::testing::Test {
protected:
    // Both entities get the same last argument, "12". The group mode tests depend on it: entity
    // 2's funds and certificates join those of entity 1 because the two share that code.
    void SetUp() override { t.fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "RPPS", "12"); }

    // `base` is taken by value, so an override changes this one row and not the defaults. Values
    // go into the statement as they are, so a text must bring its own SQL quotes and NULL stays
    // bare. One walk over the sorted map fills both lists, which keeps them aligned: {DB: 0,
    // CODFI: 1} overridden by {CODFI: 2} gives "(CODFI, DB) VALUES (2, 0)".
    void Insere(const std::string& tabela, Colunas base, const Colunas& valores) {
        for (const auto& [c, v] : valores) base[c] = v;
        std::string cols, vals;
        for (const auto& [c, v] : base) {
            cols += (cols.empty() ? "" : ", ") + c;
            vals += (vals.empty() ? "" : ", ") + v;
        }
        t.Executa("INSERT INTO " + tabela + " (" + cols + ") VALUES (" + vals + ")");
    }
    // A fund registered in March 2026 by entity 1, complete and clean unless `valores` says otherwise.
    void Fundo(const Colunas& valores) {
        // The defaults are chosen to log nothing: 406 is accepted without a benchmark, 'IND' needs
        // no term value and 'N' no identification number. A test that overrides one column
        // therefore sees just the messages that column causes. Changing a default here shifts the
        // expected memo of many cases.
        Insere("TABFUNDOINVEST",
               {{"PK_TABFUNDOINVEST", "-1"}, {"DB", "0"}, {"CODFI", "1"}, {"EMPRESA", "1"}, {"COD_TCE", "101"},
                {"MESANOENVIO", "'03/2026'"}, {"TIPOENVIO", "'I'"}, {"FUNDOTIPO", "'C'"}, {"CNPJ", "'11.222.333/0001-81'"},
                {"NOMEFUNDO", "'FUNDO RENDA FIXA IMA-B'"}, {"RENDAFIXA", "406"}, {"LIMITEPERCCMN", "100"},
                {"PERCINVESTIDO", "12.5"}, {"PERCAUTORIZADO", "20"}, {"PATRIMONIOLIQUIDO", "1500000.5"},
                {"QTDCOTISTAS", "350"}, {"PRAZORESGATETIPO", "'IND'"}, {"DTAPLICINICIAL", "'2026-03-02'"},
                {"VLRAPLICINICIAL", "10000"}, {"QTDINICIALCOTAS", "1234.56789"}, {"VLRINICIALUNITCOTA", "8.1"},
                {"TPIDENTIFICACAO", "'N'"}},
               valores);
    }
    // The provider tables share these columns but each names its own number column, so the caller
    // passes that name in `numero`. The row belongs to fund 1 unless `valores` overrides CODFI.
    void Provedor(const std::string& tabela, const std::string& numero, const Colunas& valores) {
        Insere(tabela, {{"PK_" + tabela, "-1"}, {"DB", "0"}, {numero, "0"}, {"CODFI", "1"}, {"TEMPOATUACAO", "24"}},
               valores);
    }
    // The row carries a month but no year and no entity; it hangs on its fund through CODFI, so
    // the tests insert that fund as well. CODMOV defaults to 0, and a test with several movements
    // gives each its own number. Amounts such as 1234.567 have more than two decimals, so the
    // golden file also pins how they are written.
    void Movimento(const Colunas& valores) {
        Insere("TABFUNDOINVESTMOV",
               {{"DB", "0"}, {"CODMOV", "0"}, {"CODFI", "1"}, {"MES", "'03'"}, {"PERCINVESTIDO", "12.5"},
                {"RESGATE", "0"}, {"REINVESTIMENTO", "150.25"}, {"RENDIMENTOPERIODO", "1234.567"}, {"SALDO", "98765.43"},
                {"NUMERODOCUMENTOAPR", "'APR 001/2026'"}, {"VALUEATRISK", "1.25"}, {"VOLATILIDADE", "2.5"},
                {"FATORELEVANTE", "''"}, {"PROVISIONAMENTO", "0"}, {"QTDCOTAS", "8000.123456"},
                {"VALORUNITCOTA", "12.3456789"}, {"QTDCOTISTAS", "350"}, {"PATRIMONIOLIQUIDO", "1500000.5"},
                {"OUTROSVALORES", "'N'"}},
               valores);
    }
    // `possui` is the bare letter, since the quotes are added here, unlike the values of a Colunas
    // map. The level 2 is what later shows up as <NivelProGestao>2</NivelProGestao>.
    void Certificado(int empresa, const std::string& possui) {
        Insere("TABFUNDOINVCERTIF",
               {{"PK_TABFUNDOINVCERTIF", "-1"}, {"DB", "0"}, {"EMPRESA", std::to_string(empresa)},
                {"POSSUICERT", "'" + possui + "'"}, {"NIVELCERT", "2"}, {"VIGENI", "'2025-01-15'"},
                {"VIGENF", "'2027-01-14'"}},
               {});
    }
    // Lets one test run many cases on one installation. It empties the tables the helpers fill, so
    // a helper for a new table needs its table added here, or rows of one case would leak into the
    // next. Changes to CADCLI, such as the group mode or the year, survive it.
    void Limpa() {
        for (const char* tabela : {"TABFUNDOINVEST", "TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT",
                                   "TABFUNDOINVGESTOR", "TABFUNDOINVADMIN", "TABFUNDOINVDISTR", "TABFUNDOINVESTMOV",
                                   "TABFUNDOINVCERTIF"})
            t.Executa(std::string("DELETE FROM ") + tabela);
    }
    // The creation date is fixed because it is written into the document; with the current date
    // the golden files would differ from one day to the next. The saver is passed as a plain
    // pointer, so one given by a test must live until the writer returns.
    P::OpcoesPrevidencia Opcoes(monthly::xml::ISalvadorXML* salvador = nullptr) {
        P::OpcoesPrevidencia o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = salvador ? salvador : &salvador_;
        o.dataCriacao = "2026-04-05";
        return o;
    }
    // The year is fixed at 2026, so a test of another fiscal year, or one with its own saver,
    // calls P::FundoInvestCad directly.
    P::ResultadoPrevidencia Cadastro() { return P::FundoInvestCad(*t.mensais, t.mensais->MesTexto(), "2026", Opcoes()); }
    P::ResultadoPrevidencia Movimentos() { return P::FundoInvestMov(*t.mensais, t.mensais->MesTexto(), Opcoes()); }
    // `esquema` is a bare file name; the folder is added here and the path stays relative to
    // kEsquemas. On failure the first finding and the whole document are printed, and the test
    // goes on.
    void Valida(const std::filesystem::path& arquivo, const std::string& esquema) {
        auto x = xml::EsquemaXML::Carregar(kEsquemas, "fundosinvestimento/" + esquema);
        auto achados = x.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << Le(arquivo);
    }
    // The file list's rows as "caption|description|count|status".
    std::vector<std::string> Linhas() const {
        // The last field tells how the step ended: 1 when it went through, 0 when a check logged a
        // line or the save failed. The message about a month without movements is an exception: it
        // is logged and the row still ends in 1.
        std::vector<std::string> r;
        for (const auto& l : t.tela->memoria.Linhas())
            r.push_back(l.nome + "|" + l.descricao + "|" + l.registros + "|" + std::to_string(l.estado));
        return r;
    }

    // GoogleTest builds a new fixture object for each test, so every test has its own `t` and
    // saver. Within a test the rows stay until Limpa deletes them.
    test::ExecucaoMensalTeste t;
    monthly::xml::TSalvadorXMLShell salvador_{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
};

}  // namespace

// The register of March: two inclusions (by CNPJ and by SELIC code) and a change, with their providers.
class FundosInvestimentoCadastro : public FundosInvestimento {
protected:
    // Inserts five funds, of which three belong to entity 1 and to March. The other two prove the
    // filters: 104 fails on the month, 105 on the entity.
    void DeMarco() {
        // Fund 101 fills the optional columns: a currency and benchmark with code 417, a term of
        // 30 days, and an identification number of type 'I', which goes out as <CodigoIsin>.
        Fundo({{"RENDAFIXA", "417"}, {"MOEDA", "'DOLAR'"}, {"PRAZORESGATETIPO", "'DIA'"}, {"PRAZORESGATE", "30"},
               {"TPIDENTIFICACAO", "'I'"}, {"NRIDENTIFICACAO", "'BRXYZ1234567'"}, {"BENCHMARK", "'CDI'"},
               {"CLASSE", "'CLASSE A'"}, {"OBSERVACAO", "'FUNDO NOVO'"}});
        Provedor("TABFUNDOINVCUSTOD", "CODFICUSTOD",
                 {{"CNPJ", "'60.701.190/0001-04'"}, {"NOMECUSTODIANTE", "'BANCO CUSTODIANTE'"},
                  {"TOTPATRIMCUSTODIANTE", "2500000000.456"}});
        // A second custodian of the same fund; the golden file pins what the document makes of two
        // rows.
        Provedor("TABFUNDOINVCUSTOD", "CODFICUSTOD", {{"CNPJ", "'99.999.999/0001-99'"}, {"NOMECUSTODIANTE", "'SEGUNDO'"}});
        // The letters in this number matter. For 2026 it is reduced to 12ABC345000167, while up to
        // 2025 the letters would be dropped as well.
        Provedor("TABFUNDOINVGESTOR", "CODFIGESTOR",
                 {{"CODTIP", "'01'"}, {"CPFCNPJ", "'12.ABC.345/0001-67'"}, {"NOMEGESTOR", "'GESTORA'"},
                  {"TOTPATRIMGESTOR", "1000"}});
        Provedor("TABFUNDOINVADMIN", "CODFIADMIN",
                 {{"CNPJ", "'30.822.936/0001-69'"}, {"NOMEADMINISTRADORA", "'ADMINISTRADORA'"}, {"TOTPATRIMADMIN", "0"}});
        // This number is punctuation alone, so nothing is left of it after the reduction, and in
        // an inclusion such a provider is left out of the document.
        Provedor("TABFUNDOINVDISTR", "CODFIDISTR", {{"CNPJ", "'..//-'"}, {"NOMEDISTRIBUIDOR", "'SEM NUMERO'"}});
        // For the type 'S' the CNPJ column holds a SELIC code: '760.199' is reduced to 760199. The
        // term 'DATA' reads its value from PRAZORESGATEDT, not from PRAZORESGATE.
        Fundo({{"CODFI", "2"}, {"COD_TCE", "102"}, {"FUNDOTIPO", "'S'"}, {"CNPJ", "'760.199'"},
               {"NOMEFUNDO", "'NTN-B 2035'"}, {"RENDAFIXA", "402"}, {"PRAZORESGATETIPO", "'DATA'"},
               {"PRAZORESGATEDT", "'2035-05-15'"}});
        Provedor("TABFUNDOINVCORRET", "CODFICORRET",
                 {{"CODFI", "2"}, {"CNPJ", "'02.332.886/0001-04'"}, {"NOMECORRETORA", "'CORRETORA'"}});
        // 'A' makes this one a change, which goes out under its own element,
        // AlteracaoCadastroFundoInvestimento, and not as an inclusion.
        Fundo({{"CODFI", "3"}, {"COD_TCE", "103"}, {"TIPOENVIO", "'A'"}, {"NOMEFUNDO", "'FUNDO ACOES'"},
               {"RENDAFIXA", "415"}, {"MOEDA", "'EURO'"}, {"PRAZORESGATETIPO", "'ANO'"}, {"PRAZORESGATE", "5"},
               {"TPIDENTIFICACAO", "'O'"}, {"NRIDENTIFICACAO", "'XYZ-1'"}, {"BENCHMARK", "'IBOVESPA'"}});
        Provedor("TABFUNDOINVGESTOR", "CODFIGESTOR",
                 {{"CODFI", "3"}, {"CODTIP", "'02'"}, {"CPFCNPJ", "'123.456.789-09'"}, {"NOMEGESTOR", "'PESSOA'"}});
        Provedor("TABFUNDOINVCONSULT", "CODFICONSULT",
                 {{"CODFI", "3"}, {"CNPJ", "'07.000.000/0001-00'"}, {"NOMECONSULTORIA", "'CONSULTORIA'"}});
        // Not of this document: another month, another entity (group mode only).
        Fundo({{"CODFI", "4"}, {"COD_TCE", "104"}, {"MESANOENVIO", "'04/2026'"}});
        Fundo({{"CODFI", "5"}, {"COD_TCE", "105"}, {"EMPRESA", "2"}});
    }
};

// Checks the same run in layers: result, log, file list, step bar, schema, and at last the exact
// bytes. A failure in an early layer says more than the difference from the golden file.
TEST_F(FundosInvestimentoCadastro, MarcoDeDuasInclusoesEUmaAlteracaoValidaEIgualAoArquivoDeReferencia) {
    DeMarco();
    t.Abre(3);
    const auto r = Cadastro();
    // ASSERT, because the checks below read the saved file. The first memo line is printed as the
    // likely reason, with a guard since the memo may be empty.
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_EQ(r.linhas, 3);
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"Cadastro de Fundo de Investimento|Descritor|1|1",
                                                  "Cadastro de Fundo de Investimento|CadastroFundo|3|1"}));
    {  // the step bar advances one part per fund; its total stays the number of funds
        const auto barra = t.tela->memoria.EstadoDaBarra(shell::Barra::Progresso);
        EXPECT_EQ(barra.posicao, 3);
        EXPECT_EQ(barra.total, 3);
    }
    const auto arquivo = t.Arquivo(kArquivoCadastro);
    ASSERT_EQ(r.arquivo, arquivo);
    Valida(arquivo, "MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.XSD");
    const std::string texto = Le(arquivo);
    // The adjacent literals form one string, so the order and spacing of the declarations are
    // checked too. The default namespace and the "fi" prefix share one address, and the base from
    // Opcoes starts each of them.
    EXPECT_TRUE(Contem(texto, "<CadastrosFundosInvestimento xmlns=\"http://tribunal.test/murave/xml/fundosinvestimento\" "
                              "xmlns:gen=\"http://tribunal.test/murave/xml/generico\" "
                              "xmlns:fi=\"http://tribunal.test/murave/xml/fundosinvestimento\" "))
        << texto;
    EXPECT_TRUE(Contem(texto, "./fundosinvestimento/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.XSD\">")) << texto;
    const std::string golden = Le(kFixtures / "golden" / kArquivoCadastro);
    // Without a reference file the output is saved beside it with ".novo" added, and the
    // comparison below still fails. The test does not read the ".novo" file; it becomes the
    // reference only when someone checks it and renames it.
    if (golden.empty()) std::ofstream(kFixtures / "golden" / (std::string(kArquivoCadastro) + ".novo"), std::ios::binary) << texto;
    EXPECT_EQ(texto, golden);
}

TEST_F(FundosInvestimentoCadastro, EmModoGrupoEntraOFundoDeOutraEntidadeDoMesmoCodigo) {
    DeMarco();
    // The mode is changed before the month is opened. The tests that update CADCLI all follow it
    // with t.Abre, not with t.Reabre.
    t.Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    t.Abre(3);
    const auto r = Cadastro();
    ASSERT_TRUE(r.gravado);
    // The three funds of entity 1 plus 105 of entity 2. Group mode widens the entities but not the
    // month, so 104, sent in April, stays out.
    EXPECT_EQ(r.linhas, 4);
    const std::string texto = Le(t.Arquivo(kArquivoCadastro));
    EXPECT_TRUE(Contem(texto, "<Codigo>105</Codigo>")) << texto;
    EXPECT_FALSE(Contem(texto, "<Codigo>104</Codigo>")) << texto;
}

// One row per check: the row's columns, the error-log lines, and texts the file must or must not hold.
TEST_F(FundosInvestimentoCadastro, VerificacoesDoCadastro) {
    // `fundo` holds overrides of the defaults in Fundo. `memo` is compared as a whole, so a
    // missing, extra or reordered line fails the case, while `contem` and `naoContem` look for
    // pieces of the file.
    struct Caso {
        const char* nome;
        Colunas fundo;
        Colunas administradora;  // empty: none
        std::vector<std::string> memo;
        std::vector<std::string> contem, naoContem;
    };
    // The limits are tested on both sides: 100000 days pass and 100001 are reported, 31/12/2099
    // passes and 01/01/2100 is reported. A reported value is mostly still written, as
    // <PrazoResgateDias>100001 shows, but an old code such as 300 or 400 loses its
    // <Enquadramento>. With the sending type 'X' the fund is counted and logs nothing, yet neither
    // of the two fund elements appears.
    const std::vector<Caso> casos = {
        {"405 sem benchmark", {{"RENDAFIXA", "405"}}, {},
         {"Cadastro: Campo Benchmark deve ser preenchido (Código Fundo: 101)"}, {"<Codigo>101</Codigo>"}, {}},
        {"406 sem benchmark", {{"RENDAFIXA", "406"}}, {}, {}, {"<Enquadramento>406</Enquadramento>"}, {"<Moeda>"}},
        {"DIA 100000", {{"PRAZORESGATETIPO", "'DIA'"}, {"PRAZORESGATE", "100000"}}, {}, {},
         {"<PrazoResgateDias>100000</PrazoResgateDias>"}, {}},
        {"DIA 100001", {{"PRAZORESGATETIPO", "'DIA'"}, {"PRAZORESGATE", "100001"}}, {},
         {"Cadastro: O prazo de resgate foi definido em \"DIAS\". \rO Valor deve ser maior que 0 e menor ou igual a "
          "100000. Valor informado \"100001\"; Código Fundo: 101)"},
         {"<PrazoResgateDias>100001</PrazoResgateDias>"}, {}},
        {"ANO 1001", {{"PRAZORESGATETIPO", "'ANO'"}, {"PRAZORESGATE", "1001"}}, {},
         {"Cadastro: O prazo de resgate foi definido em \"ANOS\". \rO Valor deve ser maior que 0 e menor ou igual a "
          "1000. Valor informado \"1001\"; Código Fundo: 101)"},
         {"<PrazoResgateAnos>1001</PrazoResgateAnos>"}, {}},
        {"DATA depois de 2099", {{"PRAZORESGATETIPO", "'DATA'"}, {"PRAZORESGATEDT", "'2100-01-01'"}}, {},
         {"Cadastro: O prazo de resgate foi definido em \"DATA FIXA\". \rA data limite não pode ultrapassar 31/12/2099. "
          "Valor informado \"01/01/2100\"; Código Fundo: 101)"},
         {"<PrazoResgateData>2100-01-01</PrazoResgateData>"}, {}},
        {"sem tipo de prazo", {{"PRAZORESGATETIPO", "NULL"}}, {},
         {"Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: 101"}, {}, {"<PrazoResgate"}},
        {"envio X", {{"TIPOENVIO", "'X'"}}, {}, {}, {"<gen:MesExercicio>3</gen:MesExercicio>"},
         {"CadastroFundoInvestimento>", "AlteracaoCadastroFundoInvestimento>"}},
        {"inclusão: administradora só de pontuação fica fora", {}, {{"CNPJ", "'../-'"}}, {}, {}, {"<Administradora>"}},
        {"alteração: administradora só de pontuação vai com número vazio", {{"TIPOENVIO", "'A'"}}, {{"CNPJ", "'../-'"}},
         {}, {"<Administradora>", "<gen:Numero/>", "<NomeFundo>FUNDO RENDA FIXA IMA-B</NomeFundo>"},
         {"<DataAplicacaoInicial>", "<Fundo>"}},
        {"identificação I curta e classe curta",
         {{"TPIDENTIFICACAO", "'I'"}, {"NRIDENTIFICACAO", "'AB'"}, {"CLASSE", "'AB'"}}, {},
         {"Cadastro: Campo Número de Identificação deve ter no mínimo 3 caracteres (Código Fundo: 101)",
          "Cadastro: Campo Classe deve ter no mínimo 3 caracteres (Código Fundo: 101)"},
         {"<CodigoIsin>AB</CodigoIsin>", "<Classe>AB</Classe>"}, {}},
        {"código antigo numa inclusão", {{"RENDAFIXA", "300"}}, {},
         {"Enquadramento informado está inválido!!!\rEntre no cadastro do Fundo e efetue a alteração para "
          "Enquadramento da Resolução 5272/2025. - Código Fundo: 101)"},
         {}, {"<Enquadramento>"}},
        {"tipo S dá SELIC e o nome", {{"FUNDOTIPO", "'S'"}, {"CNPJ", "'760199'"}}, {}, {},
         {"<Fundo>\r\n      <SELIC>760199</SELIC>\r\n      <NomeFundo>"}, {"<CNPJFundo>"}},
        {"tipo I dá o imóvel reduzido e o nome", {{"FUNDOTIPO", "'I'"}, {"CNPJ", "'12.345-6'"}}, {}, {},
         {"<Fundo>\r\n      <Imovel>123456</Imovel>\r\n      <NomeFundo>"}, {"<CNPJFundo>", "<SELIC>"}},
        {"outro tipo de fundo não tem Fundo", {{"FUNDOTIPO", "'X'"}}, {}, {}, {"<Codigo>101</Codigo>"},
         {"<Fundo>", "<NomeFundo>"}},
        {"sem data da aplicação inicial", {{"DTAPLICINICIAL", "NULL"}}, {},
         {"Cadastro: Campo Data da Aplicação Inicial deve ser informado (Código Fundo: 101)"},
         {"<DataAplicacaoInicial/>"}, {}},
        {"420 sem moeda", {{"RENDAFIXA", "420"}, {"MOEDA", "'DOLAR'"}, {"BENCHMARK", "'CDI'"}}, {}, {}, {}, {"<Moeda>"}},
        {"416 com moeda", {{"RENDAFIXA", "416"}, {"MOEDA", "'DOLAR'"}, {"BENCHMARK", "'CDI'"}}, {}, {},
         {"<PatrimonioLiquido>1500000.50</PatrimonioLiquido>\r\n    <Moeda>DOLAR</Moeda>"}, {}},
        {"419 com moeda numa alteração",
         {{"RENDAFIXA", "419"}, {"MOEDA", "'EURO'"}, {"BENCHMARK", "'CDI'"}, {"TIPOENVIO", "'A'"}}, {}, {},
         {"<PatrimonioLiquido>1500000.50</PatrimonioLiquido>\r\n    <Moeda>EURO</Moeda>"}, {"<CadastroFundoInvestimento>"}},
        {"código 400 ainda é antigo", {{"RENDAFIXA", "400"}}, {},
         {"Enquadramento informado está inválido!!!\rEntre no cadastro do Fundo e efetue a alteração para "
          "Enquadramento da Resolução 5272/2025. - Código Fundo: 101)"},
         {}, {"<Enquadramento>"}},
        {"DATA em 31/12/2099 passa", {{"PRAZORESGATETIPO", "'DATA'"}, {"PRAZORESGATEDT", "'2099-12-31'"}}, {}, {},
         {"<PrazoResgateData>2099-12-31</PrazoResgateData>"}, {}},
        {"prazo indefinido", {}, {}, {}, {"<PrazoResgateIndefinido>Prazo indefinido</PrazoResgateIndefinido>"}, {}},
        {"tipo de identificação em branco", {{"TPIDENTIFICACAO", "' '"}}, {},
         {"Cadastro: Campo Tipo de Identificação deve ser informado (Código Fundo: 101)"}, {},
         {"<CodigoIsin>", "<OutroTipoDeCodigo>"}},
    };
    t.Abre(3);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        // The previous case saved under the same name. Without the removal, a run that wrote
        // nothing would be judged by the old file.
        std::filesystem::remove(t.Arquivo(kArquivoCadastro));
        Fundo(c.fundo);
        // An empty map means no administrator row at all, so a case that wants one has to name at
        // least one column.
        if (!c.administradora.empty()) Provedor("TABFUNDOINVADMIN", "CODFIADMIN", c.administradora);
        // Reopened after the rows are in place. The memo and file list read below hold the lines
        // of this case alone.
        t.Reabre(3);
        const auto r = Cadastro();
        // Checks that log a line do not stop the save, so cases with messages must write their
        // file too. A failed ASSERT leaves the whole test, and the remaining cases do not run.
        ASSERT_TRUE(r.gravado);
        EXPECT_EQ(t.Memo(), c.memo);
        EXPECT_EQ(Linhas().back(), std::string("Cadastro de Fundo de Investimento|CadastroFundo|1|") +
                                       (c.memo.empty() ? "1" : "0"));
        const std::string texto = Le(t.Arquivo(kArquivoCadastro));
        for (const auto& s : c.contem) EXPECT_TRUE(Contem(texto, s)) << s << "\n" << texto;
        for (const auto& s : c.naoContem) EXPECT_FALSE(Contem(texto, s)) << s << "\n" << texto;
    }
}

// A fund without classification stops the document wherever it is in the register (another entity, another
// month), but not one of another partition.
TEST_F(FundosInvestimentoCadastro, FundoSemEnquadramentoDeQualquerEntidadeParaODocumentoEDeOutraParticaoNao) {
    // Written out by hand to leave RENDAFIXA unset and to use DB 1, where the helpers put 0. The
    // run that follows must succeed in spite of this row.
    t.Executa("INSERT INTO TABFUNDOINVEST (PK_TABFUNDOINVEST, DB, CODFI, EMPRESA, COD_TCE, MESANOENVIO, TIPOENVIO) "
              "VALUES (-1, 1, 9, 1, 109, '03/2026', 'I')");
    Fundo({});
    t.Abre(3);
    auto r = Cadastro();
    EXPECT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());

    // The text is only a marker: if it can still be read after the run, the writer neither
    // replaced nor removed the file.
    t.pasta.Grava(kArquivoCadastro, "anterior");
    // Neither the entity 99 nor the month 01/2026 matches the run for entity 1 in March, and still
    // this row stops it. The pre-check thus looks at more rows than the document itself would use.
    Fundo({{"CODFI", "7"}, {"COD_TCE", "107"}, {"EMPRESA", "99"}, {"RENDAFIXA", "NULL"}, {"MESANOENVIO", "'01/2026'"}});
    t.Abre(3);
    r = Cadastro();
    EXPECT_TRUE(r.preCondicao);
    EXPECT_FALSE(r.gravado);
    const std::string mensagem = "Existem registros do cadastro de Fundo de Investimento sem informação do "
                                 "Enquadramento!!!\rEntre no cadastro de Fundo de Investimento e Informe!!!";
    EXPECT_EQ(t.Textos(), std::vector<std::string>{mensagem});
    EXPECT_EQ(t.Memo(), std::vector<std::string>{mensagem});
    // The stop comes before the first step, so the file list has no row, not even the
    // descriptor's. The message goes to the user and to the memo, once each.
    EXPECT_TRUE(Linhas().empty());
    EXPECT_EQ(Le(t.Arquivo(kArquivoCadastro)), "anterior");
}

// The opposite of a failed pre-check: the run goes through, finds nothing and removes the file of
// an earlier run, which would otherwise pass for the current one. No message is logged and the row
// ends with count 0 and status 1.
TEST_F(FundosInvestimentoCadastro, MesSemFundoNaoGravaERemoveOArquivoAnterior) {
    Fundo({{"MESANOENVIO", "'02/2026'"}});
    t.pasta.Grava(kArquivoCadastro, "anterior");
    t.Abre(3);
    const auto r = Cadastro();
    EXPECT_TRUE(r.semDados);
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(t.Memo().empty());
    EXPECT_EQ(Linhas().back(), "Cadastro de Fundo de Investimento|CadastroFundo|0|1");
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoCadastro)));
}

// Two ways to break off a run, one after the other on the same marker file. Both have to leave it
// untouched, so the second part relies on the first not having replaced it.
TEST_F(FundosInvestimentoCadastro, CancelamentoESalvamentoFalhoDeixamOArquivoAnteriorInteiro) {
    Fundo({});
    Fundo({{"CODFI", "2"}, {"COD_TCE", "102"}});
    t.pasta.Grava(kArquivoCadastro, "anterior");
    // A cancel confirmed during the run.
    t.Abre(3);
    t.tela->cancelaApos = 5;
    // The answer is prepared before the call because the question comes up while the writer is
    // running. The run is cancelled only after this "Sim".
    t.dialogos.Responde(ui::ResultadoModal::Sim);
    auto r = Cadastro();
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(Le(t.Arquivo(kArquivoCadastro)), "anterior");
    // A save that fails: the collector message, the failure passed on.
    t.Abre(3);
    SalvadorFalho falho;
    // Called directly, as the Cadastro helper uses the working saver. The exception must reach the
    // caller, and the user has been told by then: the message is checked just below.
    EXPECT_THROW(P::FundoInvestCad(*t.mensais, "03", "2026", Opcoes(&falho)), P::FalhaSalvamento);
    EXPECT_EQ(t.Textos(), std::vector<std::string>{"Verifique se o coletor murave esteja sendo executado! Feche-o e tente "
                                                   "novamente!"});
    // Both funds were already counted when the save failed, so the row shows 2 with status 0.
    EXPECT_EQ(Linhas().back(), "Cadastro de Fundo de Investimento|CadastroFundo|2|0");
    EXPECT_EQ(Le(t.Arquivo(kArquivoCadastro)), "anterior");
}

// Tax numbers are reduced to their digits, and from the fiscal year 2026 on to digits and capital letters
// (a number left empty drops its provider); the descriptor's year and the schema name follow the client's
// year, a year of 2014 or earlier naming the 2014 schema.
TEST_F(FundosInvestimentoCadastro, NumerosReduzidosEEsquemaPeloExercicioDoCliente) {
    struct Caso {
        int ano;
        const char* custodiante;
        std::vector<std::string> contem, naoContem;
    };
    // The fund's number is '11.ABC.333/0001-81' throughout: 2025 leaves 11333000181 and 2026
    // leaves 11ABC333000181. The custodian 'AB.C/' becomes empty in 2025 and is dropped, but is
    // ABC in 2026; 'ab.c/' is dropped even in 2026, as small letters do not count. For 2013 the
    // descriptor keeps 2013 while the schema name says 2014.
    const std::vector<Caso> casos = {
        {2025, "'AB.C/'",
         {"<gen:AnoExercicio>2025</gen:AnoExercicio>", "<gen:Numero>11333000181</gen:Numero>",
          "./fundosinvestimento/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2025_A.XSD\""},
         {"<Custodiante>"}},
        {2026, "'AB.C/'",
         {"<gen:AnoExercicio>2026</gen:AnoExercicio>", "<gen:Numero>11ABC333000181</gen:Numero>",
          "<CNPJCustodiante Tipo=\"01\">\r\n        <gen:Numero>ABC</gen:Numero>"},
         {}},
        {2026, "'ab.c/'", {"<gen:Numero>11ABC333000181</gen:Numero>"}, {"<Custodiante>"}},
        {2013, "'12.3'",
         {"<gen:AnoExercicio>2013</gen:AnoExercicio>", "<gen:Numero>123</gen:Numero>",
          "./fundosinvestimento/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2014_A.XSD\""},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        SCOPED_TRACE(c.custodiante);
        Limpa();
        const std::string ano = std::to_string(c.ano);
        // The year has to agree in three places: here for the client, in the fund's MESANOENVIO
        // and in the argument of the writer. If the fund's year differed, it would not belong to
        // the month and no file would be written.
        t.Executa("UPDATE CADCLI SET MEXER = '" + ano + "'");
        Fundo({{"MESANOENVIO", "'03/" + ano + "'"}, {"CNPJ", "'11.ABC.333/0001-81'"}});
        Provedor("TABFUNDOINVCUSTOD", "CODFICUSTOD", {{"CNPJ", c.custodiante}, {"NOMECUSTODIANTE", "'CUSTODIANTE'"}});
        t.Abre(3);
        const auto r = P::FundoInvestCad(*t.mensais, "03", ano, Opcoes());
        ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
        // The file name follows the fiscal year too, so kArquivoCadastro does not fit here.
        const std::string texto = Le(t.Arquivo("FUNDO_INVESTIMENTO_CADASTRO_" + ano + "_03_ENT_1.XML"));
        for (const auto& s : c.contem) EXPECT_TRUE(Contem(texto, s)) << s << "\n" << texto;
        for (const auto& s : c.naoContem) EXPECT_FALSE(Contem(texto, s)) << s << "\n" << texto;
    }
}

// The manager's number is a CNPJ only for the kind "01"; any other kind, or none, writes a CPF.
TEST_F(FundosInvestimentoCadastro, GestorECnpjSoNoTipo01) {
    // The first value is an SQL literal, hence the inner quotes and the bare NULL. '03' and NULL
    // do not keep their own kind: both are written with Tipo="02".
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"'01'", "<CNPJGestor Tipo=\"01\">"}, {"'02'", "<CPFGestor Tipo=\"02\">"},
        {"'03'", "<CPFGestor Tipo=\"02\">"},  {"NULL", "<CPFGestor Tipo=\"02\">"}};
    t.Abre(3);
    for (const auto& [tipo, elemento] : casos) {
        SCOPED_TRACE(tipo);
        Limpa();
        Fundo({});
        // The same number of 11 digits is used for each kind. With '01' it still goes into
        // <CNPJGestor>, so the kind decides on the element and not the length of the number.
        Provedor("TABFUNDOINVGESTOR", "CODFIGESTOR",
                 {{"CODTIP", tipo}, {"CPFCNPJ", "'123.456.789-09'"}, {"NOMEGESTOR", "'GESTOR'"}});
        t.Reabre(3);
        ASSERT_TRUE(Cadastro().gravado);
        const std::string texto = Le(t.Arquivo(kArquivoCadastro));
        EXPECT_TRUE(Contem(texto, std::string(elemento) + "\r\n        <gen:Numero>12345678909</gen:Numero>")) << texto;
    }
}

class FundosInvestimentoMovimento : public FundosInvestimento {
protected:
    // Two movements for March and one for February, so the document holds two. Fund 101 has code
    // 416, which carries the risk figures, and fund 102 has 415, which does not.
    void DeMarco() {
        Fundo({{"RENDAFIXA", "416"}});
        Fundo({{"CODFI", "2"}, {"COD_TCE", "102"}, {"RENDAFIXA", "415"}});
        Certificado(1, "S");
        // The flag 'S' brings in the description and the amount of other values received. The
        // amount 321.005, like the -50.125 of the next movement, ends in a 5 on the third decimal,
        // so the golden file also pins the rounding.
        Movimento({{"CODMOV", "10"}, {"OUTROSVALORES", "'S'"}, {"DESCROUTROSVALORES", "'CUPONS'"},
                   {"OUTROSVALORESRECEBIDOS", "321.005"}, {"OBSERVACAO", "'MOVIMENTO DE MARCO'"}});
        Movimento({{"CODMOV", "11"}, {"CODFI", "2"}, {"VALUEATRISK", "NULL"}, {"VOLATILIDADE", "NULL"},
                   {"RESGATE", "-50.125"}, {"FATORELEVANTE", "'NENHUM'"}});
        // Empty risk figures and the month '02': if the month filter failed, this row would raise
        // the count to 3.
        Movimento({{"CODMOV", "12"}, {"VALUEATRISK", "NULL"}, {"VOLATILIDADE", "NULL"}, {"MES", "'02'"}});
    }
};

TEST_F(FundosInvestimentoMovimento, MarcoComCertificadoValidaEIgualAoArquivoDeReferencia) {
    DeMarco();
    t.Abre(3);
    const auto r = Movimentos();
    ASSERT_TRUE(r.gravado) << (t.Memo().empty() ? "" : t.Memo().front());
    EXPECT_EQ(r.linhas, 2);
    EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
    // The movement document has one step more than the register: the certificate stands between
    // the descriptor and the movements and has its own row.
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"Movimento de Fundo de Investimento|Descritor|1|1",
                                                  "Movimento de Fundo de Investimento|CertificadoProGestao|1|1",
                                                  "Movimento de Fundo de Investimento|MovimentoFundo|2|1"}));
    {  // one part per movement
        const auto barra = t.tela->memoria.EstadoDaBarra(shell::Barra::Progresso);
        EXPECT_EQ(barra.posicao, 2);
        EXPECT_EQ(barra.total, 2);
    }
    const auto arquivo = t.Arquivo(kArquivoMovimento);
    Valida(arquivo, "MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD");
    const std::string texto = Le(arquivo);
    // newest first; 415 without the risk figures, 416 with them even when empty
    EXPECT_LT(texto.find("<Codigo>102</Codigo>"), texto.find("<Codigo>101</Codigo>")) << texto;
    // Equal first and last positions mean the tag occurs no more than once, so the two movements
    // cannot both carry it.
    EXPECT_EQ(texto.find("<ValueatRisk>"), texto.rfind("<ValueatRisk>")) << texto;
    const std::string golden = Le(kFixtures / "golden" / kArquivoMovimento);
    // As for the register, the ".novo" copy is only a proposal, and the test fails until a real
    // reference file exists.
    if (golden.empty()) std::ofstream(kFixtures / "golden" / (std::string(kArquivoMovimento) + ".novo"), std::ios::binary) << texto;
    EXPECT_EQ(texto, golden);
}

TEST_F(FundosInvestimentoMovimento, CertificadoAusenteOuRepetidoParaODocumento) {
    // Exactly one certificate is required, so the cases stand on either side of it: none and two.
    // Each has its own message.
    struct Caso {
        int certificados;
        std::string mensagem;
    } casos[] = {{0, "Não foi definido informação se possui nível Pró Gestão!!!"},
                 {2, "Não pode haver mais de um nível Pró Gestão!!!"}};
    t.Abre(3);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Limpa();
        Fundo({});
        for (int i = 0; i < c.certificados; ++i) Certificado(1, "S");
        t.Reabre(3);
        const auto r = Movimentos();
        EXPECT_TRUE(r.preCondicao);
        EXPECT_EQ(t.Textos(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(t.Memo(), std::vector<std::string>{c.mensagem});
        EXPECT_TRUE(Linhas().empty());
        // This document was not written before in this test, so its absence shows that the
        // pre-check stopped the run before the save.
        EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoMovimento)));
    }
    // In group mode the certificates of the entities sharing the court code count together.
    Limpa();
    // One certificate for each entity. Alone, entity 1 sees one and the document is written; in
    // group mode the two add up and the pre-check stops it. 'N' counts as a certificate here,
    // since the check is on the number of rows and not on the flag.
    Certificado(1, "N");
    Certificado(2, "N");
    t.Reabre(3);
    EXPECT_TRUE(Movimentos().gravado);
    t.Executa("UPDATE CADCLI SET ZMV_TIPOBALANC = 'G'");
    t.Abre(3);
    EXPECT_TRUE(Movimentos().preCondicao);
}

// Unlike the register, a month without movements still produces a file, one that declares there is
// nothing to report. The message is logged, yet the row keeps status 1. The certificate row must
// exist even when its flag is 'N'.
TEST_F(FundosInvestimentoMovimento, SemMovimentoGravaADeclaracaoNegativaESemCertificadoOElementoVazio) {
    Fundo({});
    Certificado(1, "N");
    t.Abre(3);
    const auto r = Movimentos();
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Não foi informada nenhuma movimentação de Fundo de Investimento"});
    EXPECT_EQ(Linhas().back(), "Movimento de Fundo de Investimento|MovimentoFundo|0|1");
    const auto arquivo = t.Arquivo(kArquivoMovimento);
    Valida(arquivo, "MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD");
    const std::string texto = Le(arquivo);
    EXPECT_TRUE(Contem(texto, "<SemNivelProGestao/>")) << texto;
    EXPECT_TRUE(Contem(texto, "<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>")) << texto;
    EXPECT_FALSE(Contem(texto, "<ProGestao>")) << texto;
}

// One row per check of a movement: the month, the fund's classification, the movement's columns, the lines.
TEST_F(FundosInvestimentoMovimento, VerificacoesDoMovimento) {
    const std::string r4963 = "Cadastro: Enquadramento informado para o Fundo 101 não está de acordo com a Resolução "
                              "4963/2021!!! Entre no cadastro do Fundo de Investimento e efetue a alteração.";
    const std::string r5272 = "Cadastro: Enquadramento informado para o Fundo 101 não está de acordo com a Resolução "
                              "5272/2025!!! Entre no cadastro do Fundo de Investimento e efetue a alteração.";
    struct Caso {
        int mes;
        std::string renda;
        Colunas movimento;
        std::vector<std::string> memo;
        std::vector<std::string> contem;
    };
    t.Abre(3);
    // In January 200 is reported and 201 to 400 pass. In February everything here up to 400 is
    // reported: 201 and 300 name 4963/2021, 301 and 400 name 5272/2025. An empty QTDCOTISTAS is
    // reported and a 0 is not, though both are written as 0. For 416 without figures the value at
    // risk becomes 0.00, while the volatility becomes an empty element.
    const std::vector<Caso> casos = {
        {1, "200", {}, {r4963}, {}},
        {1, "201", {}, {}, {}},
        {1, "400", {}, {}, {}},
        {2, "201", {}, {r4963}, {}},
        {2, "300", {}, {r4963}, {}},
        {2, "301", {}, {r5272}, {"<Codigo>101</Codigo>"}},
        {2, "400", {}, {r5272}, {}},
        {3, "406", {{"QTDCOTISTAS", "NULL"}}, {"Movimento: Campo \"Qtd. Cotistas\" deve ser informado (Código Fundo: 101)"},
         {"<QuantidadeCotistas>0</QuantidadeCotistas>"}},
        {3, "406", {{"QTDCOTISTAS", "0"}}, {}, {"<QuantidadeCotistas>0</QuantidadeCotistas>"}},
        {3, "406", {{"PATRIMONIOLIQUIDO", "NULL"}},
         {"Movimento: Campo \"Patrimonio Liquido\" deve ser informado (Código Fundo: 101)"},
         {"<PatrimonioLiquido>0.00</PatrimonioLiquido>"}},
        {3, "416", {{"VALUEATRISK", "NULL"}, {"VOLATILIDADE", "NULL"}}, {},
         {"<ValueatRisk>0.00</ValueatRisk>", "<Volatilidade/>"}},
        {3, "406", {{"OUTROSVALORES", "'S'"}, {"DESCROUTROSVALORES", "'AB'"}, {"OBSERVACAO", "'X'"}},
         {"Movimento: Campo Descrição de Outros Valores Recebidos deve ter mais de 2 caracteres (Código Fundo: 101)",
          "Movimento: Campo Observação deve ter mais de 2 caracteres (Código Fundo: 101)"},
         {"<TipoOutrosValoresRecebidos>AB</TipoOutrosValoresRecebidos>", "<Observacao>X</Observacao>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + " " + c.renda + " " + (c.memo.empty() ? "" : c.memo.front()));
        Limpa();
        Fundo({{"RENDAFIXA", c.renda}});
        Certificado(1, "S");
        Colunas m = c.movimento;
        // The case is constant, so the month goes into a copy. The leading zero is fixed text here
        // and in the file name below, which holds for the months 1 to 9.
        m["MES"] = "'0" + std::to_string(c.mes) + "'";
        Movimento(m);
        t.Reabre(c.mes);
        const auto r = Movimentos();
        ASSERT_TRUE(r.gravado);
        EXPECT_EQ(t.Memo(), c.memo);
        // A reported classification or field lowers the status of the row to 0, but the movement
        // is still counted and the file saved.
        EXPECT_EQ(Linhas().back(), std::string("Movimento de Fundo de Investimento|MovimentoFundo|1|") +
                                       (c.memo.empty() ? "1" : "0"));
        const std::string texto = Le(t.Arquivo("FUNDO_INVESTIMENTO_MOVIMENTO_2026_0" + std::to_string(c.mes) + "_ENT_1.XML"));
        for (const auto& s : c.contem) EXPECT_TRUE(Contem(texto, s)) << s << "\n" << texto;
    }
}

// The certificate and the other amounts received are written only for the flag "S"; any other value,
// or none, gives the empty "SemNivelProGestao" and no other-amounts elements.
TEST_F(FundosInvestimentoMovimento, CertificadoEOutrosValoresSoComS) {
    // The two columns are given differently: the certificate's letter bare, as Certificado adds
    // the quotes, the other as an SQL literal. The small "s" shows that the comparison minds the
    // case.
    const std::vector<std::pair<const char*, const char*>> casos = {{"S", "'S'"}, {"N", "'N'"}, {"s", "'s'"}, {" ", "NULL"}};
    t.Abre(3);
    for (const auto& [certificado, outros] : casos) {
        SCOPED_TRACE(outros);
        const bool s = std::string(certificado) == "S";
        Limpa();
        Fundo({});
        Certificado(1, certificado);
        // Description and amount are filled in each case, so when their elements are missing it is
        // due to the flag and not to empty columns.
        Movimento({{"OUTROSVALORES", outros}, {"DESCROUTROSVALORES", "'CUPONS'"}, {"OUTROSVALORESRECEBIDOS", "10"}});
        t.Reabre(3);
        ASSERT_TRUE(Movimentos().gravado);
        EXPECT_TRUE(t.Memo().empty()) << t.Memo().front();
        const std::string texto = Le(t.Arquivo(kArquivoMovimento));
        EXPECT_EQ(Contem(texto, "<ProGestao>\r\n    <NivelProGestao>2</NivelProGestao>"), s) << texto;
        EXPECT_EQ(Contem(texto, "<SemNivelProGestao/>"), !s) << texto;
        EXPECT_EQ(Contem(texto, "<TipoOutrosValoresRecebidos>CUPONS</TipoOutrosValoresRecebidos>\r\n    "
                                "<MontanteOutrosValoresRecebidos>10.00</MontanteOutrosValoresRecebidos>"),
                  s)
            << texto;
        // This ending is common to the description's and the amount's element, so one search
        // covers both. It catches the case where one of them is written without the other.
        EXPECT_EQ(Contem(texto, "OutrosValoresRecebidos>"), s) << texto;
    }
}

// The classifications without risk figures, against their neighbours (January, so that none is reported);
// a fund without its redemption-term type is reported, a blank observation is left out.
TEST_F(FundosInvestimentoMovimento, SemRiscoPorEnquadramentoPrazoEObservacaoEmBranco) {
    t.Abre(1);
    // Most pairs sit on a border: 201/202, 224/225, 314/315, 403/404 and 415/416, where the lower
    // code has no risk figures and the upper one has them. A shift by one in any of these ranges
    // fails here.
    const std::vector<std::pair<const char*, bool>> codigos = {
        {"201", false}, {"202", true}, {"211", false}, {"224", false}, {"225", true}, {"301", false}, {"314", false},
        {"315", true},  {"402", false}, {"403", false}, {"404", true}, {"415", false}, {"416", true}};
    // Reads the file anew on each call, so it has to be called after the run it is meant to judge.
    auto arquivo = [&] { return Le(t.Arquivo("FUNDO_INVESTIMENTO_MOVIMENTO_2026_01_ENT_1.XML")); };
    for (const auto& [codigo, comRisco] : codigos) {
        SCOPED_TRACE(codigo);
        Limpa();
        Fundo({{"RENDAFIXA", codigo}});
        Certificado(1, "S");
        Movimento({{"MES", "'01'"}});
        t.Reabre(1);
        ASSERT_TRUE(Movimentos().gravado);
        EXPECT_TRUE(t.Memo().empty());
        const std::string texto = arquivo();
        EXPECT_EQ(Contem(texto, "<ValueatRisk>"), comRisco) << texto;
        // The tag is left open on purpose: it matches <Volatilidade> with a value and also the
        // empty <Volatilidade/>.
        EXPECT_EQ(Contem(texto, "<Volatilidade"), comRisco) << texto;
    }
    Limpa();
    // A single blank counts as no term type. The movement's wording differs from the register's
    // message for the same column, so the two texts must not be swapped.
    Fundo({{"PRAZORESGATETIPO", "' '"}});
    Certificado(1, "S");
    // An observation of blanks alone is dropped without a message, whereas a short one such as 'X'
    // is written and reported.
    Movimento({{"MES", "'01'"}, {"OBSERVACAO", "'  '"}});
    t.Reabre(1);
    ASSERT_TRUE(Movimentos().gravado);
    EXPECT_EQ(t.Memo(), std::vector<std::string>{
                            "Cadastro: Campo Tipo de Prazo de Resgate deve ser informado (Código Fundo: 101)"});
    EXPECT_FALSE(Contem(arquivo(), "<Observacao>"));
}

// The pension step of the program's writers: the two fund documents written, the DREI without its row
// reported; without the namespace base nothing is written.
TEST_F(FundosInvestimento, PassoDaPrevidenciaDosEscritoresDoPrograma) {
    Fundo({});
    Certificado(1, "S");
    Movimento({});
    t.Abre(3);
    auto& m = *t.mensais;
    // The first mark is for the step as a whole, the others for its parts. The second half of the
    // test sets only the first two.
    m.ckFundoInvestChecked = m.ckcadfundoChecked = m.ckmovfundoChecked = m.ckrentChecked = true;
    monthly::OpcoesEscritoresPrograma o;
    o.baseNamespace = "http://tribunal.test";
    o.versao = "1.2.3.4";
    monthly::TEscritoresPrograma escritores(m, *t.dm, o);
    escritores.FundosInvestimento(m, "31.03.2026");
    // The memo holds this one line, so the two fund documents logged nothing, and the missing DREI
    // row did not keep them from being written. March gives the "1º Trimestre" in the text.
    EXPECT_EQ(t.Memo(), std::vector<std::string>{"Valores do DREI não foram definidos para o 1º Trimestre, clique no "
                                                 "botão \"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e "
                                                 "informe"});
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo(kArquivoCadastro)));
    EXPECT_TRUE(std::filesystem::exists(t.Arquivo(kArquivoMovimento)));
    // No creation date is set in these options, so the date reaches the document by another way
    // than through Opcoes.
    EXPECT_TRUE(Contem(Le(t.Arquivo(kArquivoMovimento)), "<gen:DataCriacaoXML>2026-04-05</gen:DataCriacaoXML>"));

    // Removed so that the last check can tell a run that wrote nothing from one that left the
    // earlier file in place.
    std::filesystem::remove(t.Arquivo(kArquivoCadastro));
    t.Abre(3);
    // The form is taken again from t.mensais after the second Abre, and its marks are set afresh,
    // instead of going on with `m`.
    auto& m2 = *t.mensais;
    m2.ckFundoInvestChecked = m2.ckcadfundoChecked = true;
    // Left at its defaults, so the namespace base is not set. The step must then log one line that
    // mentions NAMESPACE_BASE and save no register.
    monthly::OpcoesEscritoresPrograma semBase;
    monthly::TEscritoresPrograma sem(m2, *t.dm, semBase);
    sem.FundosInvestimento(m2, "31.03.2026");
    // ASSERT, because the next line reads the first entry, which an empty memo does not have.
    ASSERT_EQ(t.Memo().size(), 1u);
    EXPECT_TRUE(Contem(t.Memo().front(), "NAMESPACE_BASE")) << t.Memo().front();
    EXPECT_FALSE(std::filesystem::exists(t.Arquivo(kArquivoCadastro)));
}
