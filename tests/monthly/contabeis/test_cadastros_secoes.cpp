// The registers document's sections after the bank accounts, on a temporary installation: suppliers (and the
// nameless-supplier deletion), commitment histories, agreements, contracts, amendments and parliamentary
// amendments, each against the registers schema written for the tests; the whole April document of a fixture
// month against its golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contabeis/Cadastros.h"
#include "monthly/contabeis/EscritorCadastros.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;

namespace {

// Both paths are macros supplied by the build. kEsquemas holds the schema used by Documento,
// kFixtures the expected file that the last test compares byte for byte.
const std::filesystem::path kFixtures = QVOR_MONTHLY_CONTABEIS_FIXTURES;
const std::filesystem::path kEsquemas = QVOR_MONTHLY_XML_ESQUEMAS;

// A clock fixed at 4 May 2026, the month after the April documents under test. Agora and Hoje must
// name the same day; whatever a run takes from the clock is then repeatable, which the byte
// comparison with the golden file depends on.
class RelogioAbril final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 5 / 4};
    }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 5 / 4; }
};

// Binary mode keeps the carriage returns, and the tests search for "\r\n" inside multi-line
// fragments. A file that cannot be opened gives an empty string, so a missing document or golden
// file shows up as a failed comparison and not as an exception.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after the last hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". For complete tags, as used here, this equals the number of elements.
int Ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// Compares whole lines. A message that gains or loses one character no longer matches, unlike the
// fragment searches made in the document text.
bool Contem(const std::vector<std::string>& linhas, const std::string& linha) {
    for (const auto& l : linhas)
        if (l == linha) return true;
    return false;
}

using Colunas = std::vector<std::pair<std::string, std::string>>;  // column, SQL literal

// Common ground for the section tests. A test inserts register rows and the journal lines that
// make them used in a month, calls Abre to build the data modules for that month, and then Gera to
// write the document. Documento reads the file back and checks it against the schema, LinhasMemo
// gives the logged errors, and LinhaDe the state of one section in the summary. Flags such as
// CARREGA_XML and CONJUNTO belong to the TdmMensais object and must be set between Abre and Gera.
class SecoesCadastros : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
        os::DefinirRelogioPrograma(&relogio);
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
        // A database with the partition structure; the run's partition is 0.
        Executa("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)");
        Insere("AGENCIA", {{"PK_AGENCIA", "1"}, {"NOMEAGENCIA", "'CENTRO'"}, {"DVAGENCIA", "'0'"}});
    }
    // TdmMensais was built on *dm and was given tela, so it goes first. The paths and the clock
    // are program-wide pointers; the clock points at a member of this fixture, and leaving it set
    // would leave later code with a dangling pointer.
    void TearDown() override {
        mensais.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        os::DefinirRelogioPrograma(nullptr);
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    // Values are SQL literals pasted as they come: strings need their own quotes, while NULL,
    // numbers and expressions such as RPAD(...) go in bare. Rows land in partition 0 unless the
    // caller names DB, as the nameless-supplier test does with DB = 1.
    void Insere(const std::string& tabela, const Colunas& colunas) {
        std::string nomes, valores;
        bool temDb = false;
        for (const auto& [c, v] : colunas) {
            nomes += (nomes.empty() ? "" : ", ") + c;
            valores += (valores.empty() ? "" : ", ") + v;
            temDb = temDb || c == "DB";
        }
        if (!temDb) {
            nomes += ", DB";
            valores += ", 0";
        }
        Executa("INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + valores + ")");
    }
    // A journal line of entity 1.
    void Diario(int pk, const std::string& data, const Colunas& extra, int ie = 2) {
        Colunas c{{"PK_CONDIA_TCE", std::to_string(pk)}, {"UG", "1"}, {"DATAE", "'" + data + "'"},
                  {"IE", std::to_string(ie)}, {"DEBIT", "1"}, {"CREDI", "0"}};
        bool balco = false;
        for (const auto& e : extra) {
            c.push_back(e);
            balco = balco || e.first == "BALCO";
        }
        if (!balco) c.emplace_back("BALCO", "'111110100'");
        Insere("CONDIA_TCE", c);
    }
    // nome and insmf are literals including their quotes, so NULL and '' can both be tested. pk is
    // the key that journal lines use in FK_DESFOR, while codif is the code that appears in the
    // document and in the messages.
    void Fornecedor(int pk, int codif, const std::string& nome, const std::string& insmf, const Colunas& extra = {}) {
        Colunas c{{"PK_DESFOR", std::to_string(pk)}, {"CODIF", std::to_string(codif)}, {"NOME", nome}, {"INSMF", insmf}};
        c.insert(c.end(), extra.begin(), extra.end());
        Insere("DESFOR", c);
    }
    // Can be called several times in a test, one call for each run. The old modules are released
    // before CloseAll, and the new ones read the settings and rows changed since. mes is 1 to 13
    // and the combo index starts at zero, so April is index 3. The dialogs are cleared at the end,
    // so scripted answers are queued after this call.
    void Abre(int mes, const std::string& entidade = "1") {
        mensais.reset();
        dm.reset();
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador.reset();  // the earlier presenter is given back before the next one takes over
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        dm->CADCLI->refreshConnection(0);  // the partition start-up identifies from the user
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        mensais->ComboMesIndex = mes - 1;
        mensais->ComboTipoIndex = 0;
        mensais->ENTIDADE = entidade;
        mensais->TCE = "12";
        mensais->SIAFI = "6291";
        mensais->AnoLayout = "2026";
        mensais->CAM = pasta.Caminho().string() + "/";
        dialogos.Limpa();
    }
    // "N" writes the normal document of the month; "S" writes the re-send form, which takes the
    // records marked for the month in REENVIO. The namespace and the shell's version are fixed, so
    // two runs over the same rows do not differ by them.
    monthly::ResultadoCadastros Gera(const std::string& reenvio = "N") {
        monthly::OpcoesCadastros o;
        o.baseNamespace = "http://tribunal.test";
        o.salvador = &salvador;
        return monthly::cadastros(*mensais, reenvio, o);
    }
    // The document of the run, checked against the registers schema.
    std::string Documento(const monthly::ResultadoCadastros& r) {
        EXPECT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
        const std::string texto = Le(r.arquivo);
        auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
        auto achados = esquema.ValidarTexto(texto);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados.front().mensagem) << "\n" << texto;
        return texto;
    }
    // Reads the first row without checking for one, so it is meant for COUNT queries, which return
    // a row even when nothing matches.
    int Contagem(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return static_cast<int>(q.FieldAt(0).AsInteger());
    }
    // A copy: the summary hands out its lines by value.
    std::optional<monthly::LinhaArquivo> LinhaDe(const std::string& descricao) const {
        for (const auto& l : tela.Linhas())
            if (l.descricao == descricao) return l;
        return std::nullopt;
    }

    // relogio is declared first and so is destroyed last. tela, pasta and salvador come after
    // mensais and are destroyed before it would be, which is why TearDown releases mensais itself.
    RelogioAbril relogio;
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> mensais;
    monthly::RelatorioExecucaoMemoria tela;
    test::PastaTemporaria pasta;
    monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
};

// Two-digit years turn at 30: "45/30" gives 2030 and "45/31" gives 1931. Without a slash the last
// two digits also serve as the year, so "77" becomes "77/1977", while "7" is too short and takes
// the fiscal year 2026. A year part that is not two digits, as in "15/A" or "12/5", falls back to
// the fiscal year as well. Text without a number gives "0/0000".
TEST(FormataNumeroAno, NumeroEAnoDoTexto) {
    const std::pair<const char*, const char*> casos[] = {
        {"12/19", "12/2019"}, {"12/95", "12/1995"}, {"77", "77/1977"},  {"15/A", "15/2026"},
        {"abc", "0/0000"},    {"", "0/0000"},       {" 45/30 ", "45/2030"}, {"45/31", "45/1931"},
        {"7", "7/2026"}, {"12/5", "12/2026"}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(monthly::cadcontabeis::FormataNumeroAno(texto, 2026), esperado) << texto;
}

// The comparison ignores case and accents, so "PREGÃO" and "pregao" both give 7. An empty text
// gives 9, the same as "OUTROS", but a text of blanks gives 0, like a word that is not known.
// SemLicitacao separates code 5, which needs no tender number, from 0.
TEST(ModalidadeLicitacao, PrimeiraPalavraEncontrada) {
    const std::pair<const char*, int> casos[] = {
        {"PREGÃO ELETRÔNICO", 7}, {"pregao presencial", 7}, {"DISPENSA DE LICITACAO", 5}, {"DISPENSA ART. 24", 5},
        {"INEXIGIBILIDADE", 6},   {"CONCORRENCIA", 4},      {"CONCURSO", 1},              {"CONVITE", 2},
        {"TOMADA DE PRECOS", 3},  {"BEC", 8},               {"LEILAO", 11},               {"", 9},
        {"OUTROS", 9},            {"CREDENCIAMENTO", 0},    {"   ", 0}};
    for (const auto& [texto, codigo] : casos) EXPECT_EQ(monthly::cadcontabeis::ModalidadeLicitacao(texto), codigo) << texto;
    EXPECT_TRUE(monthly::cadcontabeis::SemLicitacao(5));
    EXPECT_FALSE(monthly::cadcontabeis::SemLicitacao(0));
}

// ---- suppliers ----

TEST_F(SecoesCadastros, FornecedoresIdentificacaoEnderecoEInscricaoGenerica) {
    // Full case: the punctuation leaves the CNPJ, the state is raised to MG, the city loses its
    // accent, and street and number are joined into one line.
    Fornecedor(1, 10, "'EMPRESA ALFA LTDA'", "'12.345.678/0001-95'",
               {{"ENDER", "'RUA DAS FLORES'"}, {"NUMERO", "'100'"}, {"BAIRRO", "'CENTRO'"}, {"CEPCI", "'SÃO PAULO'"},
                {"UF", "'mg'"}, {"CEP", "'01310-100'"}});
    // Eleven digits make a CPF. The empty state gives way to SP, the missing address parts to "Nao
    // definido", and a postal code of seven digits to 00000-000.
    Fornecedor(2, 11, "'JOSÉ DA SILVA'", "'123.456.789-01'", {{"UF", "''"}, {"CEP", "'1234567'"}});
    Fornecedor(3, 12, "'SEM DOCUMENTO'", "NULL", {{"ENDER", "'AV'"}, {"NUMERO", "'1'"}});
    // Twelve characters are neither a CPF nor a CNPJ; the number is written as a CPF and logged as
    // invalid. The state XX is logged too, but unlike the number it is left out of the document.
    Fornecedor(4, 13, "'DOZE CARACTERES'", "'123456789012'", {{"UF", "'XX'"}});
    Fornecedor(5, 14, "'INSCRITO GENERICO'", "NULL", {{"CODTIP", "'05'"}});
    Fornecedor(6, 15, "'ANA'", "NULL");
    Fornecedor(7, 16, "'USADO ANTES'", "NULL");
    for (int f = 1; f <= 7; ++f) Diario(f, "2026-04-10", {{"FK_DESFOR", std::to_string(f)}});
    // Supplier 7 also has a line in March, so April is not its first use and it must not be
    // written.
    Diario(20, "2026-03-10", {{"FK_DESFOR", "7"}});
    Abre(4);
    // Set after Abre because each Abre makes a new TdmMensais. The second run below leaves it out,
    // and the same supplier of kind "05" becomes an ordinary creditor.
    mensais->CARREGA_XML = true;
    const std::string texto = Documento(Gera());
    EXPECT_NE(texto.find("<gen:CNPJ Tipo=\"01\">\r\n          <gen:Numero>12345678000195</gen:Numero>"), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<gen:CPF Tipo=\"02\">\r\n          <gen:Numero>12345678901</gen:Numero>"), std::string::npos);
    EXPECT_NE(texto.find("<gen:IdentificacaoEspecial Tipo=\"03\">\r\n          <gen:Numero>12</gen:Numero>"),
              std::string::npos);
    EXPECT_NE(texto.find("<gen:CPF Tipo=\"02\">\r\n          <gen:Numero>123456789012</gen:Numero>"), std::string::npos);
    EXPECT_NE(texto.find("<gen:Logradouro>RUA DAS FLORES 100</gen:Logradouro>\r\n        <gen:Bairro>CENTRO</gen:Bairro>\r\n"
                         "        <gen:Cidade>SAO PAULO</gen:Cidade>\r\n        <gen:UF>MG</gen:UF>\r\n"
                         "        <gen:CEP>01310-100</gen:CEP>"),
              std::string::npos);
    EXPECT_NE(texto.find("<gen:Logradouro>Nao definido</gen:Logradouro>\r\n        <gen:Bairro>Nao definido</gen:Bairro>\r\n"
                         "        <gen:Cidade>Nao definido</gen:Cidade>\r\n        <gen:UF>SP</gen:UF>\r\n"
                         "        <gen:CEP>00000-000</gen:CEP>"),
              std::string::npos);
    EXPECT_NE(texto.find("<Nome>JOSE DA SILVA</Nome>"), std::string::npos);
    EXPECT_NE(texto.find("<Fornecimento>JOSE DA SILVA</Fornecimento>"), std::string::npos);
    // The invalid state stays out: the postal code follows the city.
    EXPECT_NE(texto.find("<gen:Cidade>Nao definido</gen:Cidade>\r\n        <gen:CEP>00000-000</gen:CEP>"), std::string::npos);
    EXPECT_NE(texto.find("<InscricaoGenerica>\r\n      <InscricaoGenerica Tipo=\"05\">\r\n        <gen:Numero>14</gen:Numero>"),
              std::string::npos);
    EXPECT_EQ(texto.find("USADO ANTES"), std::string::npos);
    // The five are suppliers 1, 2, 3, 4 and 6. Supplier 5 is a generic inscription and 7 was used
    // before; "ANA" is too short a name, yet it is written and logged.
    EXPECT_EQ(Ocorrencias(texto, "<CredorFornecedorDevedor>"), 5);

    const auto memo = mensais->LinhasMemo();
    EXPECT_TRUE(Contem(memo, "ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(123456789012) COD:13 NOME:DOZE CARACTERES"))
        << testing::PrintToString(memo);
    EXPECT_TRUE(Contem(memo, "ERRO: MÓDULO CONTAS- FORNECEDOR - 13 DOZE CARACTERES->ERRO: ESTADO INVÁLIDO->XX"));
    EXPECT_TRUE(Contem(memo, "ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO CARACTERES - COD:12 - "
                             "LOGRADOURO:AV"));
    EXPECT_TRUE(Contem(memo, "ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - COD:15 - NOME:ANA"));
    EXPECT_EQ(memo.size(), 4u) << testing::PrintToString(memo);
    ASSERT_TRUE(LinhaDe("CredorFornecedorDevedor").has_value());
    EXPECT_EQ(LinhaDe("CredorFornecedorDevedor")->estado, monthly::kEstadoErros);

    // Without CARREGA_XML kind "05" is an ordinary creditor identified by its code.
    Abre(4);
    const std::string semCarga = Documento(Gera());
    EXPECT_EQ(semCarga.find("<InscricaoGenerica>"), std::string::npos);
    EXPECT_NE(semCarga.find("<gen:IdentificacaoEspecial Tipo=\"03\">\r\n          <gen:Numero>14</gen:Numero>"),
              std::string::npos);
}

// With CARREGA_XML the identification kinds "04" to "09" make a generic inscription; the kinds around them
// stay creditors. A district is cut to its first 50 characters.
TEST_F(SecoesCadastros, FornecedoresTiposDaInscricaoGenericaEBairroCortado) {
    const std::pair<const char*, bool> tipos[] = {{"03", false}, {"04", true}, {"05", true}, {"06", true},
                                                  {"07", true},  {"08", true}, {"09", true}, {"10", false}};
    int pk = 1;
    for (const auto& [tipo, generica] : tipos) {
        (void)generica;
        // The district is 49 times B followed by "CD", 51 characters, so the cut at 50 must keep
        // the C and drop the D.
        Fornecedor(pk, 40 + pk, std::string("'FORNECEDOR TIPO ") + tipo + "'", "NULL",
                   {{"CODTIP", std::string("'") + tipo + "'"}, {"BAIRRO", "'" + std::string(49, 'B') + "CD'"}});
        Diario(pk, "2026-04-10", {{"FK_DESFOR", std::to_string(pk)}});
        ++pk;
    }
    Abre(4);
    mensais->CARREGA_XML = true;
    const std::string texto = Documento(Gera());
    for (const auto& [tipo, generica] : tipos) {
        const std::string nome = std::string("<Nome>FORNECEDOR TIPO ") + tipo + "</Nome>";
        const auto fim = texto.find(nome);
        ASSERT_NE(fim, std::string::npos) << tipo << "\n" << texto;
        // Searching backwards from the name finds the nearest opening tag of either form; the
        // later of the two is the element that holds this supplier. The inner InscricaoGenerica
        // has a Tipo attribute, so the search text with its closing bracket matches just the outer
        // one.
        const auto credor = texto.rfind("<CredorFornecedorDevedor>", fim);
        const auto inscricao = texto.rfind("<InscricaoGenerica>", fim);
        const bool ehGenerica = inscricao != std::string::npos && (credor == std::string::npos || inscricao > credor);
        EXPECT_EQ(ehGenerica, generica) << tipo << "\n" << texto;
    }
    // Two, not eight: the district appears for the creditors of kinds "03" and "10", while the
    // generic inscriptions are written without an address.
    EXPECT_EQ(Ocorrencias(texto, "<gen:Bairro>" + std::string(49, 'B') + "C</gen:Bairro>"), 2) << texto;
}

// The document's length decides between CPF and the code (ten characters are a CPF); only kind "03" marked foreign
// is identified by its foreign document, and a foreign supplier with a tax number is identified by it.
TEST_F(SecoesCadastros, FornecedoresDezCaracteresEEstrangeiros) {
    Fornecedor(1, 20, "'DEZ DIGITOS'", "'1234567890'");
    Fornecedor(2, 21, "'NOVE DIGITOS'", "'123456789'");
    Fornecedor(3, 22, "'EXTERIOR SA'", "NULL", {{"CODTIP", "'03'"}, {"ESTRANGEIRO", "'S'"}, {"ESTRANGEIRO_DOC", "'P123'"}});
    Fornecedor(4, 23, "'OUTRO EXTERIOR'", "NULL", {{"CODTIP", "'01'"}, {"ESTRANGEIRO", "'S'"}, {"ESTRANGEIRO_DOC", "'Q9'"}});
    Fornecedor(5, 24, "'EXTERIOR COM CNPJ'", "'12.345.678/0001-95'",
               {{"CODTIP", "'03'"}, {"ESTRANGEIRO", "'S'"}, {"ESTRANGEIRO_DOC", "'R7'"}});
    for (int f = 1; f <= 5; ++f) Diario(f, "2026-04-10", {{"FK_DESFOR", std::to_string(f)}});
    Abre(4);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    // Ten digits are filled to eleven with a leading zero in the document, 01234567890, but the
    // logged line shows the number as stored. Nine digits are no document at all, and the supplier
    // is identified by its code, 21. "OUTRO EXTERIOR" has a foreign document but kind "01", so Q9
    // is not used and its code 23 is.
    const std::pair<const char*, const char*> casos[] = {
        {"DEZ DIGITOS", "<gen:CPF Tipo=\"02\">\r\n          <gen:Numero>01234567890</gen:Numero>"},
        {"NOVE DIGITOS", "<gen:IdentificacaoEspecial Tipo=\"03\">\r\n          <gen:Numero>21</gen:Numero>"},
        {"EXTERIOR SA", "<gen:IdentificacaoEspecial Tipo=\"10\">\r\n          <gen:Numero>P123</gen:Numero>"},
        {"OUTRO EXTERIOR", "<gen:IdentificacaoEspecial Tipo=\"03\">\r\n          <gen:Numero>23</gen:Numero>"},
        {"EXTERIOR COM CNPJ", "<gen:CNPJ Tipo=\"01\">\r\n          <gen:Numero>12345678000195</gen:Numero>"},
    };
    for (const auto& [nome, identificacao] : casos) {
        const auto fim = texto.find(std::string("<Nome>") + nome + "</Nome>");
        ASSERT_NE(fim, std::string::npos) << nome << "\n" << texto;
        const auto ini = texto.rfind("<CredorFornecedorDevedor>", fim);
        // The search is limited to the text between the creditor's opening tag and its name, so an
        // identification belonging to another supplier cannot satisfy it.
        EXPECT_NE(texto.substr(ini, fim - ini).find(identificacao), std::string::npos) << nome << "\n" << texto;
    }
    EXPECT_EQ(mensais->LinhasMemo(),
              std::vector<std::string>{"ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(1234567890) COD:20 NOME:DEZ DIGITOS"});
}

// A joint package's stored suppliers: kind "09" a generic registration, "01" and "02" CNPJ and CPF, any other kind
// a special identification of that kind as stored; address columns and supply only when not blank.
TEST_F(SecoesCadastros, FornecedoresGuardadosDoConjunto) {
    const std::pair<const char*, const char*> tipos[] = {{"01", "<gen:CNPJ Tipo=\"01\">"},
                                                         {"02", "<gen:CPF Tipo=\"02\">"},
                                                         {"03", "<gen:IdentificacaoEspecial Tipo=\"03\">"},
                                                         {"3 ", "<gen:IdentificacaoEspecial Tipo=\"3 \">"},
                                                         {"08", "<gen:IdentificacaoEspecial Tipo=\"08\">"},
                                                         {"09", "<InscricaoGenerica Tipo=\"09\">"}};
    int pk = 1;
    for (const auto& [tipo, elemento] : tipos) {
        // Rows of ZMV_CAD_FORNECEDOR are already in the form of the document, so their values are
        // copied and not worked out again. The blank BAIRRO and the empty FORNECIMENTO show that
        // such columns give no element. Numbers run from 71 to 76, which ties an entry to its row.
        Insere("ZMV_CAD_FORNECEDOR",
               {{"PK_ZMV_CAD_FORNECEDOR", std::to_string(pk)}, {"MES", "'04'"}, {"CODIGO", std::to_string(pk)},
                {"TIPO", std::string("'") + tipo + "'"}, {"NUMERO", "'" + std::to_string(70 + pk) + "'"},
                {"NOME", "'GUARDADO " + std::to_string(pk) + "'"}, {"LOGRADOURO", "'RUA A'"}, {"BAIRRO", "'  '"},
                {"CIDADE", "'CAMPINAS'"}, {"UF", "'SP'"}, {"CEP", "'13000-000'"}, {"FORNECIMENTO", "''"},
                {"OPERACAO", "'ALTERACAO'"}});
        ++pk;
    }
    Abre(4);
    // CONJUNTO makes the run add the stored rows of the month. It is set after Abre for the same
    // reason as CARREGA_XML.
    mensais->CONJUNTO = true;
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<CredorFornecedorDevedor>"), 5) << texto;
    EXPECT_EQ(Ocorrencias(texto, "<InscricaoGenerica>"), 1) << texto;
    EXPECT_EQ(texto.find("<Fornecimento>"), std::string::npos);
    EXPECT_EQ(texto.find("<gen:Bairro>"), std::string::npos);
    pk = 1;
    for (const auto& [tipo, elemento] : tipos) {
        SCOPED_TRACE(tipo);
        const auto p = texto.find(elemento);
        ASSERT_NE(p, std::string::npos) << texto;
        // Cuts out one entry, from its identification to the next operation element, which comes
        // after the name and the address. The checks that follow then speak about this entry
        // alone.
        const std::string item = texto.substr(p, texto.find("<OperacaoCadastro>", p) - p);
        EXPECT_NE(item.find("<gen:Numero>" + std::to_string(70 + pk) + "</gen:Numero>"), std::string::npos) << item;
        EXPECT_NE(item.find("<Nome>GUARDADO " + std::to_string(pk) + "</Nome>"), std::string::npos) << item;
        if (std::string(tipo) != "09") {
            EXPECT_NE(item.find("<gen:Logradouro>RUA A</gen:Logradouro>\r\n        <gen:Cidade>CAMPINAS</gen:Cidade>\r\n"
                                "        <gen:UF>SP</gen:UF>\r\n        <gen:CEP>13000-000</gen:CEP>"),
                      std::string::npos)
                << item;
        }
        ++pk;
    }
    EXPECT_EQ(Ocorrencias(texto, "<OperacaoCadastro>ALTERACAO</OperacaoCadastro>"), 6);
}

TEST_F(SecoesCadastros, FornecedoresSemNomeSoComRespostaSimEDaParticao) {
    Fornecedor(1, 10, "''", "NULL");    // unused: deleted on Yes
    Fornecedor(2, 11, "NULL", "NULL");  // unused: deleted on Yes
    // A commitment refers to the supplier by CODIF, not by the key, so code 12 keeps this supplier
    // from being offered for deletion.
    Fornecedor(3, 12, "NULL", "NULL");  // named by a commitment
    Fornecedor(4, 13, "''", "NULL");    // named by a budget credit
    Fornecedor(5, 14, "'COM NOME'", "NULL");
    Insere("DESFOR", {{"PK_DESFOR", "6"}, {"DB", "1"}, {"CODIF", "15"}, {"NOME", "''"}});  // another partition
    Insere("DESPES", {{"PK_DESPES", "1"}, {"PKEMP", "1"}, {"CODIF", "12"}, {"VADEM", "0"}});
    // In SQL, x NOT IN (list) is not true for any x once the list holds a NULL. If the unused
    // suppliers were sought that way, this row would make the search come back empty, so it must
    // not change the count of two.
    Insere("DESPES", {{"PK_DESPES", "2"}, {"PKEMP", "2"}, {"CODIF", "NULL"}, {"VADEM", "0"}});  // a NULL code
    Insere("FCADORC", {{"PK_FCADORC", "1"}, {"CODIF", "13"}});
    const std::string pergunta =
        "Foram encontrados no cadastro de fornecedores 2 fornecedores sem nome. Esses fornecedores não estão sendo "
        "utilizados na contabilidade e podem ocasionar erros na geração do arquivo XML.Deseja que o sistema elimine-os?";

    Abre(4);
    // After No the default answer of the question has been given as well: six suppliers remain and
    // the document is still written.
    dialogos.Responde(ui::ResultadoModal::Nao);
    Documento(Gera());
    ASSERT_EQ(dialogos.Pedidos().size(), 1u);
    EXPECT_EQ(dialogos.Pedidos()[0].texto, pergunta);
    EXPECT_EQ(dialogos.Pedidos()[0].titulo, "Atenção");
    EXPECT_EQ(dialogos.Pedidos()[0].padrao, ui::Botao::Nao);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESFOR"), 6);

    Abre(4);
    dialogos.Responde(ui::ResultadoModal::Sim);
    Documento(Gera());
    // Of six suppliers two go, codes 10 and 11. The nameless one in partition 1 stays, though
    // nothing uses it, because the deletion is limited to the partition of the run.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESFOR"), 4);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESFOR WHERE CODIF IN (10, 11)"), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM DESFOR WHERE DB = 1"), 1);

    // Nothing left to delete: no question.
    Abre(4);
    Documento(Gera());
    EXPECT_TRUE(dialogos.Pedidos().empty());
}

// ---- commitment histories, agreements and contracts ----

class SecoesComDespesa : public SecoesCadastros {
protected:
    void Ficha() {
        Insere("DESDIS", {{"PK_DESDIS", "1"}, {"FICHA", "1"}, {"EMPRESA", "1"}, {"EXTRA", "'N'"}, {"PODER", "'01'"},
                          {"ORGAO", "'02'"}, {"CODLO", "'010203'"}, {"BALCO", "'622110000'"}});
    }
    // PKEMP is 100 plus pk, which is what PKEMPA of a reinforcing commitment refers to. The
    // columns in extra are appended, so a default cannot be replaced through it; a test that needs
    // that builds the row itself. produ is an SQL literal.
    void Empenho(int pk, int nempg, const std::string& data, const std::string& produ, const Colunas& extra = {}) {
        Colunas c{{"PK_DESPES", std::to_string(pk)}, {"PKEMP", std::to_string(100 + pk)}, {"NEMPG", std::to_string(nempg)},
                  {"TPEM", "'OR'"},   {"DATAE", "'" + data + "'"},  {"VADEM", "1000"},
                  {"FK_DESDIS", "1"}, {"PRODU", produ},            {"UO_MURAVE", "'5'"},
                  {"UE_MURAVE", "'7'"}};
        c.insert(c.end(), extra.begin(), extra.end());
        Insere("DESPES", c);
    }
    // A column in extra replaces the default of the same name and is added otherwise, so a test
    // states just what differs. The comma in the if statement makes both assignments depend on the
    // match. The default signature date is in April 2026, and codes have the form of a
    // four-character number followed by three year digits.
    void Contrato(int pk, const std::string& codigo, const Colunas& extra = {}) {
        Colunas c{{"PK_CONTRATOS", std::to_string(pk)}, {"CODIGO", "'" + codigo + "'"}, {"ANO", "'2026'"},
                  {"TIPOCO", "'1'"},      {"OBJETO", "'PRESTAÇÃO DE SERVIÇOS DE LIMPEZA'"},
                  {"DTASSI", "'2026-04-01'"}, {"VIGENF", "'2026-12-31'"}, {"VALCON", "12000.5"},
                  {"MODALI", "'PREGÃO ELETRÔNICO'"}, {"PROCLIC", "'7/26'"}, {"EMPRESA", "1"}, {"FK_CODIF", "1"}};
        for (const auto& e : extra) {
            bool trocado = false;
            for (auto& x : c)
                if (x.first == e.first) x.second = e.second, trocado = true;
            if (!trocado) c.push_back(e);
        }
        Insere("CONTRATOS", c);
    }
    // Merges extra like Contrato. The defaults are chosen to pass through the year conversion: law
    // "123/19" is written 123/2019 and process "45/95" as 45/1995. CONVENIO is the code shown in
    // messages, NUMCONV the number that goes into the document.
    void Convenio(int pk, const std::string& convenio, const Colunas& extra = {}) {
        Colunas c{{"PK_CADCONV", std::to_string(pk)}, {"CONVENIO", "'" + convenio + "'"}, {"CODIF", "10"},
                  {"NUMCONV", "'3/2026'"},      {"ANO", "'2026'"},          {"TIPO", "'1'"},
                  {"DATA", "'2026-04-01'"},     {"DTVENC", "'2026-12-31'"}, {"VINGRUPO", "'100'"},
                  {"LEGISLACAOTIPO", "'1'"},    {"LEGISLACAONUM", "'123/19'"}, {"PROCESSO", "'45/95'"},
                  {"ESPECIF", "'REPASSE PARA ATENDIMENTO SOCIAL'"}, {"VALOR", "50000"}, {"FK_CODIF", "1"},
                  {"FK_CODIF_CONC", "2"}, {"EMPRESA", "1"}};
        for (const auto& e : extra) {
            bool trocado = false;
            for (auto& x : c)
                if (x.first == e.first) x.second = e.second, trocado = true;
            if (!trocado) c.push_back(e);
        }
        Insere("CADCONV", c);
    }
    void Partes() {
        Fornecedor(1, 10, "'EMPRESA ALFA LTDA'", "'12.345.678/0001-95'");
        Fornecedor(2, 11, "'GOVERNO DO ESTADO'", "'46.379.400/0001-50'");
    }
};

TEST_F(SecoesComDespesa, HistoricosContratoNaoEncontradoEHistoricoCurto) {
    Ficha();
    // The court's number "12" is used in the history in place of the contract's code.
    Contrato(1, "0012026", {{"CONTRATO_XML", "'12'"}});
    Empenho(1, 15, "2026-04-12", "'AQUISIÇÃO DE MATERIAL DE EXPEDIENTE'",
            {{"CONTRATO", "'0012026'"}, {"FK_CONTRATOS", "1"}});
    Empenho(2, 16, "2026-04-13", "'CURTO'", {{"CONTRATO", "'0099026'"}});
    // A reinforcement and a commitment of March must both stay out, which leaves two histories out
    // of four commitments.
    Empenho(3, 17, "2026-04-14", "'REFORCO DE EMPENHO'", {{"REFORCO", "'S'"}});
    Empenho(4, 18, "2026-03-14", "'EMPENHO DE MARCO'");
    Abre(4);
    // The missing contract's year 0 is no valid year: the run's error lines keep the document from the court.
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<HistoricoEmpenho>"), 2) << texto;
    // Number, units and contract are searched as one fragment, so the test also fixes their order
    // and that they belong to the same commitment.
    EXPECT_NE(texto.find("<NumeroEmpenho>\r\n        <gen:Numero>15</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n"
                         "      </NumeroEmpenho>\r\n      <UnidadeOrcamentaria>5</UnidadeOrcamentaria>\r\n"
                         "      <UnidadeExecutora>7</UnidadeExecutora>\r\n      <NumeroContrato>\r\n"
                         "        <gen:Numero>12</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<Historico>AQUISICAO DE MATERIAL DE EXPEDIENTE</Historico>"), std::string::npos);
    // The contract missing from the register: the code without its last three characters, year 0.
    EXPECT_NE(texto.find("<gen:Numero>0099</gen:Numero>\r\n        <gen:Ano>0</gen:Ano>"), std::string::npos) << texto;
    const auto memo = mensais->LinhasMemo();
    EXPECT_TRUE(Contem(memo, "ERRO: MÓDULO CONTAS- CONTRATO N.º 0099026 INFORMADO NO EMPENHO N.º '16/OR' NÃO ENCONTRADO "
                             "NA TABELA DE CADASTRO DE CONTRATOS!!!"))
        << testing::PrintToString(memo);
    // Five characters are too few, but the short history is still written; the error shows in the
    // log and in the section's state.
    EXPECT_TRUE(Contem(memo, "ERRO: MÓDULO CONTAS- EMPENHO - 16 OR->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 "
                             "CARACTERES -> CURTO"));
    EXPECT_EQ(LinhaDe("HistoricoEmpenho")->estado, monthly::kEstadoErros);
}

// Which commitments the histories take (not of type RD, nor reinforcing one, with an amount, on an ordinary
// sheet or one of ledger 3211), their units' court codes from the register when the commitment has none,
// the description without separators and its ten-character boundary, the contract looked up as the database
// compares codes; and the re-send form by the month's mark.
TEST_F(SecoesComDespesa, HistoricosSelecaoUnidadesDescricaoEContrato) {
    Ficha();
    // Sheets 2 and 3 are both extra-budgetary and differ in the ledger account: 3211 lets the
    // commitment through, 6221 does not.
    Insere("DESDIS", {{"PK_DESDIS", "2"}, {"FICHA", "2"}, {"EMPRESA", "1"}, {"EXTRA", "'S'"}, {"PODER", "'01'"},
                      {"ORGAO", "'02'"}, {"CODLO", "'010203'"}, {"BALCO", "'321110100'"}});
    Insere("DESDIS", {{"PK_DESDIS", "3"}, {"FICHA", "3"}, {"EMPRESA", "1"}, {"EXTRA", "'S'"}, {"PODER", "'01'"},
                      {"ORGAO", "'02'"}, {"CODLO", "'010203'"}, {"BALCO", "'622110000'"}});
    // These give the court codes for commitment 28, whose own codes are NULL: organ 01/02 leads to
    // 34 and unit 010203 to 56.
    Insere("TABORGAO", {{"PK_TABORGAO", "1"}, {"PODER", "'01'"}, {"ORGAO", "'02'"}, {"CODMURAVE", "'34'"}});
    Insere("TABUNIDADE", {{"PK_TABUNIDADE", "1"}, {"PODER", "'01'"}, {"ORGAO", "'02'"}, {"UNIDADE", "'03'"},
                          {"CODLO", "'010203'"}, {"CODMURAVE", "'56'"}});
    // signed before the month: the contracts' own section leaves them out
    Contrato(1, "ABC2026", {{"DTASSI", "'2025-01-10'"}});
    Contrato(2, "XYZ2026", {{"ANO", "NULL"}, {"DTASSI", "'2025-01-10'"}});
    const std::string descricao = "'AQUISIÇÃO DE MATERIAL'";
    struct Caso {
        int nempg;
        Colunas extra;
        bool escrito;
        const char* produ = nullptr;
    };
    // The position in this table matters: row n gets PK_DESPES n and PKEMP 100 + n. Case 23 names
    // 102, the RD commitment in second place, and case 24 names 101, the ordinary one in first
    // place. New cases therefore belong after these, or the two references have to be changed with
    // them.
    const Caso casos[] = {
        {21, {}, true},
        {22, {{"TPEM", "'RD'"}}, false},
        {23, {{"PKEMPA", "102"}}, false},  // reinforces the RD commitment
        {24, {{"PKEMPA", "101"}}, true},   // reinforces an ordinary one
        {25, {{"VADEM", "0"}}, false},
        {26, {{"FK_DESDIS", "2"}}, true},  // not ordinary, ledger 3211
        {27, {{"FK_DESDIS", "3"}}, false},
        {28, {{"UO_MURAVE", "NULL"}, {"UE_MURAVE", "NULL"}}, true},
        // the unit separator is a blank once without accents, the record separator is removed
        {29, {}, true, "'LIMPEZA' || ASCII_CHAR(31) || 'DE RUAS' || ASCII_CHAR(30) || 'URBANAS'"},
        {30, {}, true, "'ABCDEFGHIJ'"},
        {31, {}, true, "'ABCDEFGHI'"},
        {34, {}, true, "RPAD('', 1001, 'H')"},  // the description is cut to 1000 characters
        {32, {{"CONTRATO", "'ABC2026 '"}}, true},
        {33, {{"CONTRATO", "'XYZ2026'"}}, true},
        {40, {{"REENVIO", "4"}, {"TIPOREENVIO", "'ALTERACAO'"}, {"DATAE", "'2026-03-02'"}}, false},
    };
    int pk = 1;
    for (const auto& c : casos) {
        Colunas linha{{"PK_DESPES", std::to_string(pk)}, {"PKEMP", std::to_string(100 + pk)},
                      {"NEMPG", std::to_string(c.nempg)}, {"TPEM", "'OR'"}, {"DATAE", "'2026-04-12'"}, {"VADEM", "1000"},
                      {"FK_DESDIS", "1"}, {"PRODU", c.produ ? c.produ : descricao}, {"UO_MURAVE", "'5'"},
                      {"UE_MURAVE", "'7'"}};
        // Replaces or adds columns as Contrato does, so that a case can override TPEM, VADEM or
        // the sheet, which Empenho would name twice.
        for (const auto& e : c.extra) {
            bool trocado = false;
            for (auto& x : linha)
                if (x.first == e.first) x.second = e.second, trocado = true;
            if (!trocado) linha.push_back(e);
        }
        Insere("DESPES", linha);
        ++pk;
    }
    Abre(4);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    // Each commitment number must occur exactly once or not at all, so the numbers are chosen
    // apart from one another and from the contract numbers in the same document.
    for (const auto& c : casos)
        EXPECT_EQ(Ocorrencias(texto, "<gen:Numero>" + std::to_string(c.nempg) + "</gen:Numero>"), c.escrito ? 1 : 0)
            << c.nempg << "\n" << texto;
    EXPECT_NE(texto.find("<gen:Numero>28</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n      </NumeroEmpenho>\r\n"
                         "      <UnidadeOrcamentaria>34</UnidadeOrcamentaria>\r\n"
                         "      <UnidadeExecutora>56</UnidadeExecutora>"),
              std::string::npos)
        << texto;
    // The expected text shows both separators at work: the blank between LIMPEZA and DE comes from
    // character 31, while character 30 disappears and joins RUAS to URBANAS.
    EXPECT_NE(texto.find("<Historico>LIMPEZA DE RUASURBANAS</Historico>"), std::string::npos) << texto;
    EXPECT_EQ(Ocorrencias(texto, "<Historico>" + std::string(1000, 'H') + "</Historico>"), 1) << texto;
    // Other sections can log lines of their own in this run, so the list is narrowed to
    // commitments and their contracts before the exact comparison. Ten characters give no line and
    // nine do. Contract "ABC2026 " gives none either, since its trailing blank does not count when
    // the codes are compared.
    std::vector<std::string> memo;
    for (const auto& l : mensais->LinhasMemo())
        if (l.find("EMPENHO") != std::string::npos || l.find("CONTRATO N.º") != std::string::npos) memo.push_back(l);
    EXPECT_EQ(memo, (std::vector<std::string>{
                        "ERRO: MÓDULO CONTAS- EMPENHO - 31 OR->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 "
                        "CARACTERES -> ABCDEFGHI",
                        "ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º XYZ2026 NÃO PODE SER VAZIO!!!"}))
        << testing::PrintToString(memo);

    // The marked commitment is dated March and was left out above. In the re-send form the mark
    // for month 4 decides, not the date, and the twelve ordinary histories of April do not appear.
    Abre(4);
    const std::string reenvio = Documento(Gera("S"));  // the marked commitment alone
    EXPECT_EQ(Ocorrencias(reenvio, "<HistoricoEmpenho>"), 1) << reenvio;
    EXPECT_NE(reenvio.find("<gen:Numero>40</gen:Numero>"), std::string::npos) << reenvio;
    EXPECT_NE(reenvio.find("<OperacaoCadastro>ALTERACAO</OperacaoCadastro>"), std::string::npos) << reenvio;
}

TEST_F(SecoesComDespesa, HistoricosNumeroDoTribunalComoDigitado) {
    Ficha();
    // The court's number is written as typed, blanks and all; one made of blanks only gives way to NEMPG.
    Empenho(1, 15, "2026-04-12", "'AQUISIÇÃO DE MATERIAL DE EXPEDIENTE'", {{"NEMPG_XML", "' 15/A '"}});
    Empenho(2, 16, "2026-04-13", "'AQUISIÇÃO DE MATERIAL DE LIMPEZA'", {{"NEMPG_XML", "'   '"}});
    Abre(4);
    const std::string texto = Documento(Gera());
    // The number is searched right behind its parent tag, so the blanks on both sides are part of
    // what is checked.
    EXPECT_NE(texto.find("<NumeroEmpenho>\r\n        <gen:Numero> 15/A </gen:Numero>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<NumeroEmpenho>\r\n        <gen:Numero>16</gen:Numero>"), std::string::npos) << texto;
}

TEST_F(SecoesComDespesa, ConveniosNovosChecagensENumeroAno) {
    Partes();
    Ficha();
    Convenio(1, "5");                                      // used by a revenue of April: written
    Convenio(2, "6", {{"VINGRUPO", "''"}, {"NUMCONV", "'8'"}});  // no group: logged, written
    // The April revenue alone would make agreement 7 new; the commitment of March inserted below
    // shows that an earlier expense also counts as use.
    Convenio(3, "7", {{"NUMCONV", "'9'"}});                // revenue in April, expense in March: not new
    Insere("RECEIT", {{"PK_RECEIT", "1"}, {"DTLAN", "'2026-04-15'"}, {"FK_CADCONV", "1"}});
    Insere("RECEIT", {{"PK_RECEIT", "2"}, {"DTLAN", "'2026-04-16'"}, {"FK_CADCONV", "2"}});
    Insere("RECEIT", {{"PK_RECEIT", "3"}, {"DTLAN", "'2026-04-16'"}, {"FK_CADCONV", "3"}});
    Empenho(1, 15, "2026-03-20", "'DESPESA DO CONVENIO SETE'", {{"FK_CADCONV", "3"}});
    Abre(4);
    const std::string texto = Documento(Gera());
    EXPECT_EQ(Ocorrencias(texto, "<ConvenioInicial>"), 2) << texto;
    // The typed "3/2026" loses its slash and becomes 32026, while the year comes from the column
    // ANO. Agreement 6 with number 8 is written as well, in spite of its missing group.
    EXPECT_NE(texto.find("<Numero>\r\n        <gen:Numero>32026</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("<gen:Numero>9</gen:Numero>"), std::string::npos);
    EXPECT_NE(texto.find("<OrgaoConcedente>GOVERNO DO ESTADO</OrgaoConcedente>"), std::string::npos);
    EXPECT_NE(texto.find("<IdentificacaoFavorecido>\r\n        <gen:CNPJ Tipo=\"01\">\r\n"
                         "          <gen:Numero>12345678000195</gen:Numero>"),
              std::string::npos);
    EXPECT_NE(texto.find("<Legislacao Tipo=\"1\">\r\n        <aux:Numero>123/2019</aux:Numero>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<NumeroProcessoNoOrgao>45/1995</NumeroProcessoNoOrgao>\r\n"
                         "      <DataAssinatura>2026-04-01</DataAssinatura>\r\n"
                         "      <DataTermino>2026-12-31</DataTermino>\r\n"
                         "      <Objeto>REPASSE PARA ATENDIMENTO SOCIAL</Objeto>\r\n"
                         "      <ValorConvenioInicial>50000.00</ValorConvenioInicial>"),
              std::string::npos);
    const auto memo = mensais->LinhasMemo();
    // One fault gives two lines, the error and its solution, and both name the agreement by
    // CONVENIO and not by NUMCONV.
    ASSERT_EQ(memo.size(), 2u) << testing::PrintToString(memo);
    EXPECT_EQ(memo[0], "ERRO:CADASTRO DE CONVÊNIOS - COD:6 SEM GRUPO DE APLICAÇÃO.");
    EXPECT_EQ(memo[1], "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O GRUPO DE APLICAÇÃO P/ O CONVENIO DE COD:6");
}

// First use by an expense alone, or never before by a revenue either; the description's five-character
// boundary; a client that keeps typed numbers gets the number as typed.
TEST_F(SecoesComDespesa, ConveniosPrimeiroUsoDescricaoENumeroDigitado) {
    Partes();
    Ficha();
    Convenio(1, "5");                                       // revenues of March and April: not new
    Convenio(2, "6");                                       // an expense of April alone: new
    Convenio(3, "7", {{"ESPECIF", "'ABCDE'"}});             // five characters: logged
    Convenio(4, "8", {{"ESPECIF", "'ABCDEF'"}});            // six: not logged
    Convenio(5, "9", {{"ESPECIF", "''"}});                  // none
    Insere("RECEIT", {{"PK_RECEIT", "1"}, {"DTLAN", "'2026-03-15'"}, {"FK_CADCONV", "1"}});
    Insere("RECEIT", {{"PK_RECEIT", "2"}, {"DTLAN", "'2026-04-15'"}, {"FK_CADCONV", "1"}});
    Empenho(1, 15, "2026-04-20", "'DESPESA DO CONVENIO SEIS'", {{"FK_CADCONV", "2"}});
    // Agreements 3, 4 and 5 get their first revenue in April, so they are written and their
    // descriptions are checked. Five characters are logged, six are accepted, and an empty
    // description has a message of its own.
    for (int pk = 3; pk <= 5; ++pk)
        Insere("RECEIT", {{"PK_RECEIT", std::to_string(pk)}, {"DTLAN", "'2026-04-16'"}, {"FK_CADCONV", std::to_string(pk)}});
    Abre(4);
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<ConvenioInicial>"), 4) << texto;
    // The agreements share the default number, so the count of 32026 equals the number of
    // agreements written: 6, 7, 8 and 9.
    EXPECT_EQ(Ocorrencias(texto, "<gen:Numero>32026</gen:Numero>"), 4) << texto;
    EXPECT_EQ(mensais->LinhasMemo(),
              (std::vector<std::string>{
                  "ERRO:CADASTRO DE CONVÊNIOS - COD:7 DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES.",
                  "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E ALTERE A DESCRIÇÃO DETALHANDO UM POUCO MAIS SOBRE CONVENIO "
                  "DE COD:7",
                  "ERRO:CADASTRO DE CONVÊNIOS - COD:9 SEM DESCRIÇÃO DO CONVENIO.",
                  "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DESCRIÇÃO P/ O CONVENIO DE COD:9"}));

    // The setting changes how the number is written, not which agreements are taken. It must be
    // stored before Abre, so that the new data module works with it.
    Executa("UPDATE CADCLI SET ZMV_CONV = 'S'");
    Abre(4);
    auto digitado = Gera();
    ASSERT_TRUE(digitado.gravado);
    EXPECT_EQ(Ocorrencias(Le(digitado.arquivo), "<gen:Numero>3/2026</gen:Numero>"), 4);
}

// A joint package writes the agreements stored for the month from their columns: the favoured party's
// identification by its stored type (chosen without blanks, written as stored), the value with two decimals.
TEST_F(SecoesComDespesa, ConveniosGuardadosDoConjunto) {
    const std::pair<const char*, const char*> tipos[] = {
        {"01", "gen:CNPJ"}, {"02", "gen:CPF"}, {"03", "gen:IdentificacaoEspecial"}, {"09", "gen:InscricaoGenerica"},
        {"3 ", "gen:InscricaoGenerica"}};
    int pk = 1;
    for (const auto& [tipo, elemento] : tipos) {
        // The value is stored as text with a decimal comma and without fixed decimals: '1234,5'
        // has to come out as 1234.50. Type "3 " shows the difference from the supplier section:
        // here a type that is not recognised leads to the generic inscription, and the attribute
        // keeps the blank.
        Insere("ZMV_CAD_CONVENIOINICIAL",
               {{"PK_ZMV_CAD_CONVENIOINICIAL", std::to_string(pk)}, {"MES", "'04'"}, {"CODIGO", std::to_string(pk)},
                {"NUMEROCONVENIO", "'" + std::to_string(70 + pk) + "'"}, {"ANOCONVENIO", "'2026'"}, {"TIPOCONVENIO", "'1'"},
                {"ORGAOCONCEDENTE", "'GOVERNO'"}, {"TIPODOCUMENTO", std::string("'") + tipo + "'"},
                {"NUMERODOCUMENTO", "'12345678000195'"}, {"TIPOLEGISLACAO", "'2'"}, {"NUMEROLEGISLACAO", "'5/2026'"},
                {"NUMEROPROCESSOORGAO", "'9/2026'"}, {"DATAASSINATURA", "'2026-04-01'"}, {"DATATERMINIO", "'2026-12-31'"},
                {"OBJETO", "'REPASSE'"}, {"VALOR", "'1234,5'"}, {"OPERACAO", "'INCLUSAO'"}});
        ++pk;
    }
    Abre(4);
    mensais->CONJUNTO = true;
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<ConvenioInicial>"), 5) << texto;
    pk = 1;
    for (const auto& [tipo, elemento] : tipos) {
        // The agreement number, 71 to 75, locates the entry, since the party's document is the
        // same in all five rows. pk is advanced in this expression, once per case.
        const std::string numero = "<gen:Numero>" + std::to_string(70 + pk++) + "</gen:Numero>";
        const auto p = texto.find(numero);
        ASSERT_NE(p, std::string::npos) << numero << "\n" << texto;
        const std::string item = texto.substr(p, texto.find("</ConvenioInicial>", p) - p);
        EXPECT_NE(item.find(std::string("<") + elemento + " Tipo=\"" + tipo + "\">\r\n"
                            "          <gen:Numero>12345678000195</gen:Numero>"),
                  std::string::npos)
            << tipo << "\n" << item;
        EXPECT_NE(item.find("<ValorConvenioInicial>1234.50</ValorConvenioInicial>"), std::string::npos) << item;
    }
}

TEST_F(SecoesComDespesa, ContratosModalidadeLicitacaoEVigencia) {
    Partes();
    Contrato(1, "0012026", {{"CONTRATO_XML", "'12'"}});
    Contrato(2, "0013026", {{"MODALI", "'DISPENSA DE LICITACAO'"}, {"PROCLIC", "NULL"}});
    // Two faults in one contract: CONCORRENCIA requires a tender number, and the final date lies
    // in the year 2101. Both are logged, and the contract is still written with that date.
    Contrato(3, "0014026", {{"MODALI", "'CONCORRENCIA'"}, {"PROCLIC", "NULL"}, {"VIGENF", "'2101-01-31'"}});
    Contrato(4, "0015026", {{"ANO", "'2025'"}});  // an earlier year's contract: not written
    Contrato(5, "0016026");                       // used in March already
    const char* codigos[] = {"0012026", "0013026", "0014026", "0015026", "0016026"};
    // A contract is taken as used through journal lines on ledger 8111 that carry its code. The
    // five contracts get one in April, so what keeps 4 and 5 out is the earlier year of the one
    // and the March line of the other.
    for (int i = 0; i < 5; ++i) Diario(30 + i, "2026-04-02", {{"CONTRATO", std::string("'") + codigos[i] + "'"}, {"BALCO", "'811100000'"}});
    Diario(40, "2026-03-02", {{"CONTRATO", "'0016026'"}, {"BALCO", "'811100000'"}});
    Diario(41, "2026-04-02", {{"CONTRATO", "'0016026'"}, {"BALCO", "'111100000'"}});
    Abre(4);
    const std::string texto = Documento(Gera());
    EXPECT_EQ(Ocorrencias(texto, "<ContratoInicial>"), 3) << texto;
    EXPECT_NE(texto.find("<Numero>\r\n        <gen:Numero>12</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n"
                         "      </Numero>\r\n      <TipoContratacao>1</TipoContratacao>"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<NumeroProcessoNoOrgao>0012/2026</NumeroProcessoNoOrgao>\r\n"
                         "      <Objeto>PRESTACAO DE SERVICOS DE LIMPEZA</Objeto>"),
              std::string::npos);
    // "7/26" is written as 7/2026 by the same year rule as agreements. The value 12000.5 gets two
    // decimals, and modality code 7 comes from the word PREGÃO.
    EXPECT_NE(texto.find("<ValorContratoInicial>12000.50</ValorContratoInicial>\r\n      <DespesaComLicitacao>\r\n"
                         "        <aux:CodigoComLicitacao>7</aux:CodigoComLicitacao>\r\n"
                         "        <aux:NumeroLicitacao>7/2026</aux:NumeroLicitacao>"),
              std::string::npos)
        << texto;
    // DISPENSA gives code 5, which takes the element without a tender number; the NULL in PROCLIC
    // is therefore not logged for this contract.
    EXPECT_NE(texto.find("<DespesaSemLicitacao>5</DespesaSemLicitacao>"), std::string::npos);
    EXPECT_NE(texto.find("<DataTermino>2101-01-31</DataTermino>"), std::string::npos);
    const auto memo = mensais->LinhasMemo();
    ASSERT_EQ(memo.size(), 2u) << testing::PrintToString(memo);
    // Messages name a contract by the first four characters of its code and its year, 0014/2026,
    // and not by the stored code 0014026.
    EXPECT_EQ(memo[0], "ERRO:CADASTRO DE CONTRATOS - COD:0014/2026 COM A DATA DE VIGÊNCIA FINAL \"31/01/2101\" INVÁLIDA");
    EXPECT_EQ(memo[1], "ERRO:CADASTRO DE CONTRATOS - COD:0014/2026 SEM INFORMAÇÃO DO NÚMERO DE LICITAÇÃO");
}

// The re-send form takes contracts of any year: a year before 1970 is logged, 1970 is not; a contracted
// person's CPF is written with the digits of the document alone.
TEST_F(SecoesComDespesa, ContratosReenvioAnoMinimoECpfSoDigitos) {
    Partes();
    Fornecedor(3, 12, "'JOAO DA SILVA'", "'123.456.789-0A'");
    Contrato(1, "0012026", {{"ANO", "'1969'"}, {"REENVIO", "4"}, {"TIPOREENVIO", "'ALTERACAO'"}});
    Contrato(2, "0013026", {{"ANO", "'1970'"}, {"REENVIO", "4"}, {"TIPOREENVIO", "'ALTERACAO'"}, {"FK_CODIF", "3"}});
    Abre(4);
    auto r = Gera("S");
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<ContratoInicial>"), 2) << texto;
    // The last character of the document is a letter and is dropped, and the ten digits left are
    // written as they are. The supplier section, by contrast, fills ten digits with a leading
    // zero.
    EXPECT_NE(texto.find("<gen:CPF Tipo=\"02\">\r\n          <gen:Numero>1234567890</gen:Numero>"), std::string::npos)
        << texto;
    // Keeps the lines of the contract register, so messages of other sections do not disturb the
    // exact comparison.
    std::vector<std::string> contratos;
    for (const auto& l : mensais->LinhasMemo())
        if (l.rfind("ERRO:CADASTRO DE CONTRATOS", 0) == 0) contratos.push_back(l);
    EXPECT_EQ(contratos, std::vector<std::string>{"ERRO:CADASTRO DE CONTRATOS - COD:0012/1969 COM O ANO DO CONTRATO INVÁLIDO"});
}

// Without CARREGA_XML the contract's court number is used from fiscal year 2022: until 2021 the contract is
// named by the first four characters of its code and the process takes the year made from the code.
TEST_F(SecoesComDespesa, ContratoNumeroDoTribunalAPartirDe2022) {
    Partes();
    Contrato(1, "0012019", {{"CONTRATO_XML", "'CT9'"}, {"REENVIO", "4"}, {"TIPOREENVIO", "'ALTERACAO'"}});
    // Code 0012019 splits into number 0012 and year digits 019, which give 2019. For 2021 both
    // parts come from the code; from 2022 the number is CT9 and the process takes its year from
    // ANO, the default 2026.
    const struct {
        const char* exercicio;
        const char* numero;
        const char* processo;
    } casos[] = {{"2021", "0012", "0012/2019"}, {"2022", "CT9", "0012/2026"}};
    for (const auto& c : casos) {
        // The fiscal year is read from the client register, so it is changed before Abre opens the
        // modules for the next case.
        Executa(std::string("UPDATE CADCLI SET MEXER = '") + c.exercicio + "'");
        Abre(4);
        const std::string texto = Documento(Gera("S"));
        EXPECT_NE(texto.find(std::string("<Numero>\r\n        <gen:Numero>") + c.numero + "</gen:Numero>"),
                  std::string::npos)
            << c.exercicio << "\n" << texto;
        EXPECT_NE(texto.find(std::string("<NumeroProcessoNoOrgao>") + c.processo + "</NumeroProcessoNoOrgao>"),
                  std::string::npos)
            << c.exercicio << "\n" << texto;
    }
}

// ---- amendments ----

// A term without its number is still written and logged (the agreement by its number, the contract by its code);
// a contract without its court number is named by the first four characters of its code; a term of the next month
// stays out; a joint package's stored terms follow, number and year each from its own column.
TEST_F(SecoesComDespesa, AditamentosSemTermoContratoSemNumeroDoTribunalEGuardados) {
    Partes();
    Convenio(1, "5");
    // The code has blanks within its first four characters: "9   2026" gives "9   ", written
    // without the blanks as 9. The court number is two blanks and counts as absent.
    Contrato(1, "9   2026", {{"CONTRATO_XML", "'  '"}});
    Insere("CADCONVADITAMENTO", {{"PK_CADCONVADITAMENTO", "1"}, {"FK_CADCONV", "1"}, {"CONVENIO", "'5'"},
                                 {"TERMO", "'  '"}, {"DTLAN", "'2026-04-25'"}, {"DESCRICAO", "'PRORROGAÇÃO'"}, {"VALOR", "10"}});
    Insere("CADCONVADITAMENTO", {{"PK_CADCONVADITAMENTO", "2"}, {"FK_CADCONV", "1"}, {"CONVENIO", "'5'"},
                                 {"TERMO", "'9'"}, {"DTLAN", "'2026-05-01'"}, {"DESCRICAO", "'MES SEGUINTE'"}});
    Insere("CONTRATOSADITAMENTO", {{"PK_CONTRATOSADITAMENTO", "1"}, {"FK_CONTRATOS", "1"}, {"CONTRATO", "'9   2026'"},
                                   {"TERMO", "NULL"}, {"DTLAN", "'2026-04-26'"}, {"DESCRICAO", "'  '"}, {"VALOR", "3000"}});
    // The two tables are filled with the same columns; the contract's table also keeps its number
    // in NUMEROCONVENIO. The leading zeros of '00012' must survive, and '10,5' becomes 10.50.
    for (const char* tabela : {"ZMV_CAD_ADCONVENIO", "ZMV_CAD_ADCONTRATO"})
        Insere(tabela, {{std::string("PK_") + tabela, "1"}, {"MES", "'04'"}, {"CODIGO", "1"}, {"NUMEROTERMO", "'3'"},
                        {"ANOEMISSAO", "'2025'"}, {"NUMEROCONVENIO", "'00012'"}, {"ANOCONVENIO", "'2024'"},
                        {"DESCRICAOALTERACAO", "'GUARDADO'"}, {"DATAASSINATURA", "'2025-04-02'"}, {"VALOR", "'10,5'"},
                        {"OPERACAO", "'ALTERACAO'"}});
    Abre(4);
    mensais->CONJUNTO = true;
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    // Two of each: the term registered for April and the one stored for the joint package. The
    // agreement's term dated 1 May is the first day outside the month and does not count.
    EXPECT_EQ(Ocorrencias(texto, "<TermosAditivosConvenio>"), 2) << texto;
    EXPECT_EQ(Ocorrencias(texto, "<TermosAditivosContrato>"), 2) << texto;
    EXPECT_EQ(texto.find("MES SEGUINTE"), std::string::npos);
    // The term number is written as its two stored blanks, and the same blanks cause the line
    // about the missing number.
    EXPECT_NE(texto.find("<NumeroTermo>  </NumeroTermo>\r\n      <AnoEmissao>2026</AnoEmissao>\r\n      <NumeroConvenio>\r\n"
                         "        <gen:Numero>32026</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n"
                         "      </NumeroConvenio>\r\n      <DescricaoAlteracao>PRORROGACAO</DescricaoAlteracao>"),
              std::string::npos)
        << texto;
    // A blank description is replaced by a fixed text. \xC3 is the single Latin-1 byte for Ã, so
    // the expected bytes differ from a UTF-8 literal; the escape ends there because O is not a
    // hexadecimal digit.
    EXPECT_NE(texto.find("<NumeroContrato>\r\n        <gen:Numero>9</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n"
                         "      </NumeroContrato>\r\n      <DescricaoAlteracao>N\xC3O INFORMADO</DescricaoAlteracao>"),
              std::string::npos)
        << texto;
    for (const char* elemento : {"NumeroConvenio", "NumeroContrato"}) {
        const std::string guardado = std::string("<NumeroTermo>3</NumeroTermo>\r\n      <AnoEmissao>2025</AnoEmissao>\r\n      <") +
                                     elemento + ">\r\n        <gen:Numero>00012</gen:Numero>\r\n        <gen:Ano>2024</gen:Ano>\r\n"
                                     "      </" + elemento + ">\r\n      <DescricaoAlteracao>GUARDADO</DescricaoAlteracao>\r\n"
                                     "      <DataAssinatura>2025-04-02</DataAssinatura>\r\n      <ValorTermoAditivo" +
                                     (elemento == std::string("NumeroConvenio") ? "Convenio" : "Contrato") +
                                     ">10.50</ValorTermoAditivo";
        EXPECT_NE(texto.find(guardado), std::string::npos) << elemento << "\n" << texto;
    }
    // The log uses other names than the document: the agreement appears as typed, 3/2026 and not
    // 32026, and the contract by its full code with the blanks inside.
    const auto memo = mensais->LinhasMemo();
    for (const char* linha : {"ERRO:CADASTRO DE CONVÊNIOS - COD:3/2026 SEM O NÚMERO DO TERMO ADITIVO DO CONVENIO.",
                              "ERRO:CADASTRO DE CONTRATOS - COD:9   2026 SEM O NÚMERO DO TERMO ADITIVO DO CONTRATO.",
                              "ERRO:CADASTRO DE CONTRATOS - COD:9   2026 SEM DESCRIÇÃO DO TERMO ADITIVO DO CONTRATO."})
        EXPECT_TRUE(Contem(memo, linha)) << linha << "\n" << testing::PrintToString(memo);
}

// A joint package's stored amendments name their agreement or contract by the number as the other body stored
// it (its own document already wrote it in the court's form), digits and marks alike.
TEST_F(SecoesComDespesa, AditamentosGuardadosNomeiamConvenioEContratoComoGuardados) {
    // Four shapes that a conversion would alter: a slash with a year, leading zeros, a mark
    // between letters and digits, and a text without any digit. Each must come out unchanged,
    // although the number of a registered agreement loses its slash.
    const char* const casos[] = {"12/2024", "00012", "CV-7", "S/N"};
    int pk = 1;
    for (const char* guardado : casos) {
        for (const char* tabela : {"ZMV_CAD_ADCONVENIO", "ZMV_CAD_ADCONTRATO"})
            Insere(tabela, {{std::string("PK_") + tabela, std::to_string(pk)}, {"MES", "'04'"},
                            {"CODIGO", std::to_string(pk)}, {"NUMEROTERMO", "'" + std::to_string(pk) + "'"},
                            {"ANOEMISSAO", "'2025'"}, {"NUMEROCONVENIO", "'" + std::string(guardado) + "'"},
                            {"ANOCONVENIO", "'2024'"}, {"DESCRICAOALTERACAO", "'GUARDADO'"},
                            {"DATAASSINATURA", "'2025-04-02'"}, {"VALOR", "'1'"}, {"OPERACAO", "'INCLUSAO'"}});
        ++pk;
    }
    Abre(4);
    mensais->CONJUNTO = true;
    auto r = Gera();
    ASSERT_TRUE(r.gravado) << testing::PrintToString(mensais->LinhasMemo());
    const std::string texto = Le(r.arquivo);
    pk = 1;
    for (const char* guardado : casos) {
        // pk is advanced once per case here, before the inner loop, so the agreement and the
        // contract are both sought under the same term number.
        const std::string termo = "<NumeroTermo>" + std::to_string(pk++) + "</NumeroTermo>\r\n      <AnoEmissao>2025</AnoEmissao>\r\n      <";
        for (const char* elemento : {"NumeroConvenio", "NumeroContrato"})
            EXPECT_NE(texto.find(termo + elemento + ">\r\n        <gen:Numero>" + guardado + "</gen:Numero>"), std::string::npos)
                << guardado << " " << elemento << "\n" << texto;
    }
}

TEST_F(SecoesComDespesa, AditamentosDoMesDescricaoEmBrancoEMes13) {
    Partes();
    // The agreement's year differs from the fiscal year, so the expected text can show that the
    // term is issued in 2026 while the agreement it names keeps 2025.
    Convenio(1, "5", {{"ANO", "'2025'"}});
    Contrato(1, "0012026", {{"CONTRATO_XML", "'12'"}});
    Insere("CADCONVADITAMENTO", {{"PK_CADCONVADITAMENTO", "1"}, {"FK_CADCONV", "1"}, {"CONVENIO", "'5'"},
                                 {"TERMO", "'1'"}, {"DTLAN", "'2026-04-25'"}, {"DESCRICAO", "NULL"}, {"VALOR", "1500"}});
    // Same month and day, one year earlier: this term must stay out, which shows that the year is
    // compared as well as the month.
    Insere("CADCONVADITAMENTO", {{"PK_CADCONVADITAMENTO", "2"}, {"FK_CADCONV", "1"}, {"CONVENIO", "'5'"},
                                 {"TERMO", "'2'"}, {"DTLAN", "'2025-04-25'"}, {"DESCRICAO", "'ANO ANTERIOR'"}});
    Insere("CONTRATOSADITAMENTO", {{"PK_CONTRATOSADITAMENTO", "1"}, {"FK_CONTRATOS", "1"}, {"CONTRATO", "'0012026'"},
                                   {"TERMO", "'1'"}, {"DTLAN", "'2026-04-26'"}, {"DESCRICAO", "'ACRÉSCIMO DE 25%'"},
                                   {"VALOR", "3000"}});
    Abre(4);
    const std::string texto = Documento(Gera());
    EXPECT_EQ(Ocorrencias(texto, "<TermosAditivosConvenio>"), 1) << texto;
    EXPECT_NE(texto.find("<NumeroTermo>1</NumeroTermo>\r\n      <AnoEmissao>2026</AnoEmissao>\r\n      <NumeroConvenio>\r\n"
                         "        <gen:Numero>32026</gen:Numero>\r\n        <gen:Ano>2025</gen:Ano>\r\n"
                         "      </NumeroConvenio>\r\n      <DescricaoAlteracao>N\xC3O INFORMADO</DescricaoAlteracao>"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<gen:Numero>12</gen:Numero>\r\n        <gen:Ano>2026</gen:Ano>\r\n      </NumeroContrato>\r\n"
                         "      <DescricaoAlteracao>ACRESCIMO DE 25%</DescricaoAlteracao>"),
              std::string::npos)
        << texto;
    EXPECT_EQ(mensais->LinhasMemo(),
              std::vector<std::string>{"ERRO:CADASTRO DE CONVÊNIOS - COD:3/2026 SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO."});

    // Month 13 is the closing period after December. The shared beginning of both element names is
    // sought, so neither kind of amendment may appear.
    Abre(13);
    const std::string treze = Documento(Gera());
    EXPECT_EQ(treze.find("TermosAditivos"), std::string::npos);
}

// Adds parliamentary amendments. An amendment reaches the document through its appropriations:
// they point to an application code, a group and a code in VINCODIGO, and journal lines with that
// group and code decide whether the code counts as used in the month. Authors are linked
// separately, and one entry is written for each author. Base supplies the functions and the codes
// that the keys refer to.
class Emendas : public SecoesComDespesa {
protected:
    // Inserts the amendment with its first appropriation, always on function 1 and subfunction 1,
    // which must exist beforehand. dotacao is the key of the appropriation and vinculo that of the
    // application code. Values in extra change the amendment row alone; further appropriations are
    // inserted by the test.
    void Emenda(int pk, const std::string& numero, int dotacao, int vinculo, const Colunas& extra = {}) {
        Colunas c{{"PK_EP_EMENDA", std::to_string(pk)}, {"EMPRESA", "1"}, {"ESFERA_ORIGEM", "'FEDERAL'"},
                  {"TIPO_EMENDA", "'INDIVIDUAL'"}, {"TIPO_TRANSFERENCIA", "'ESPECIAL'"}, {"FUNDLEGAL", "'L'"},
                  {"NUMERO_EMENDA", "'" + numero + "'"}, {"ANO", "2026"},
                  {"OBJETO", "'AQUISIÇÃO DE AMBULÂNCIA'"}, {"FINALIDADE", "'ATENDIMENTO DE SAÚDE BÁSICA'"},
                  {"DESTINACAO", "2"}};
        for (const auto& e : extra) {
            bool trocado = false;
            for (auto& x : c)
                if (x.first == e.first) x.second = e.second, trocado = true;
            if (!trocado) c.push_back(e);
        }
        Insere("EP_EMENDA", c);
        Insere("EP_DOTACAO", {{"PK_EP_DOTACAO", std::to_string(dotacao)}, {"FK_EP_EMENDA", std::to_string(pk)},
                              {"FK_VINCODIGO", std::to_string(vinculo)}, {"FK_TABFUNCAO", "1"}, {"FK_TABSUBFUNCAO", "1"}});
    }
    // One key serves the author and the link row, so each call needs a new pk, and an amendment
    // with two authors takes two calls.
    void Autor(int pk, int emenda, const std::string& nome) {
        Insere("EP_AUTOR", {{"PK_EP_AUTOR", std::to_string(pk)}, {"NOME", "'" + nome + "'"}});
        Insere("EP_EMENDA_AUTOR",
               {{"PK_EP_EMENDA_AUTOR", std::to_string(pk)}, {"FK_EP_EMENDA", std::to_string(emenda)}, {"FK_EP_AUTOR", std::to_string(pk)}});
    }
    void Base() {
        Insere("TABFUNCAO", {{"PK_TABFUNCAO", "1"}, {"FUNCAO", "'10'"}});
        Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "1"}, {"SUBFUNCAO", "'301'"}});
        Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "2"}, {"SUBFUNCAO", "'122'"}});
        Insere("VINCODIGO", {{"PK_VINCODIGO", "21"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}, {"VINCODIGONOME", "'EMENDA FEDERAL'"}});
        Insere("VINCODIGO", {{"PK_VINCODIGO", "22"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'002'"}, {"VINCODIGONOME", "'EMENDA FEDERAL DOIS'"}});
        Insere("VINCODIGO", {{"PK_VINCODIGO", "23"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'000'"}, {"VINCODIGONOME", "'SEM DESDOBRO'"}});
    }
};

TEST_F(Emendas, JanelaDeAbril2026DoisAutoresECodigoRepetido) {
    Base();
    Emenda(1, "202612345", 1, 21);
    Autor(1, 1, "DEPUTADO JOAO EXEMPLO");
    Autor(2, 1, "SENADORA MARIA EXEMPLO");
    // The second appropriation has the same code but subfunction 122. The document must list 122
    // before 301, although 301 was recorded first.
    Insere("EP_DOTACAO", {{"PK_EP_DOTACAO", "5"}, {"FK_EP_EMENDA", "1"}, {"FK_VINCODIGO", "21"}, {"FK_TABFUNCAO", "1"},
                          {"FK_TABSUBFUNCAO", "2"}});
    Emenda(2, "202600002", 2, 21);  // the same group and code
    Autor(3, 2, "DEPUTADO OUTRO EXEMPLO");
    Emenda(3, "202600003", 3, 23);  // code "000": never selected
    Autor(4, 3, "DEPUTADO TERCEIRO EXEMPLO");
    // A bank account detail tied to the amendment is what turns AberturaContaBancaria into S;
    // without one, as in the next test, it is N.
    Insere("DESCON_DETALHE", {{"PK_DESCON_DETALHE", "1"}, {"CONTA", "'1'"}, {"CONTAD", "'1'"}, {"FK_EP_EMENDA", "1"}});
    // The lines are of February, yet the February document has no amendments and April has them:
    // April 2026 also takes the codes used since January. Code "000" has a line too, which shows
    // that it is the code itself that keeps amendment 3 out.
    Diario(1, "2026-02-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}});
    Diario(2, "2026-02-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'000'"}});

    Abre(2);
    const std::string fevereiro = Documento(Gera());
    EXPECT_EQ(fevereiro.find("EmendasParlamentares"), std::string::npos);
    EXPECT_FALSE(LinhaDe("EmendasParlamentares").has_value());

    Abre(4);
    const std::string texto = Documento(Gera());
    // Amendment 1 is written once for each of its two authors and amendment 2 once, three in all.
    // The line about the shared code is logged with each entry, so it also appears three times.
    EXPECT_EQ(Ocorrencias(texto, "<EmendasParlamentares>"), 3) << texto;
    EXPECT_NE(texto.find("<AmbitoEmenda>F</AmbitoEmenda>\r\n      <TipoEmenda>1</TipoEmenda>\r\n"
                         "      <FundamentoLegal>Lei</FundamentoLegal>\r\n"
                         "      <ParlamentarProponente>DEPUTADO JOAO EXEMPLO</ParlamentarProponente>\r\n"
                         "      <NumeroEmenda>202612345</NumeroEmenda>\r\n      <AnoEmenda>2026</AnoEmenda>\r\n"
                         "      <ObjetoEmenda>AQUISICAO DE AMBULANCIA</ObjetoEmenda>\r\n"
                         "      <FinalidadeEmenda>ATENDIMENTO DE SAUDE BASICA</FinalidadeEmenda>\r\n"
                         "      <Funcao>10</Funcao>\r\n      <SubFuncao>122</SubFuncao>\r\n      <SubFuncao>301</SubFuncao>\r\n"
                         "      <DestinacaoEmenda>I</DestinacaoEmenda>\r\n      <AberturaContaBancaria>S</AberturaContaBancaria>\r\n"
                         "      <CodigoAplicacao>800001</CodigoAplicacao>\r\n      <OperacaoCadastro>INCLUSAO</OperacaoCadastro>"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<ParlamentarProponente>SENADORA MARIA EXEMPLO</ParlamentarProponente>"), std::string::npos);
    EXPECT_EQ(texto.find("202600003"), std::string::npos);
    const auto memo = mensais->LinhasMemo();
    EXPECT_EQ(memo, (std::vector<std::string>{"Erro: Existe mais de uma emenda para o mesmo código de aplicação (800.001)",
                                              "Erro: Existe mais de uma emenda para o mesmo código de aplicação (800.001)",
                                              "Erro: Existe mais de uma emenda para o mesmo código de aplicação (800.001)"}))
        << testing::PrintToString(memo);
    EXPECT_EQ(LinhaDe("EmendasParlamentares")->estado, monthly::kEstadoErros);

    // From May on only the codes first used in the month.
    Abre(5);
    EXPECT_EQ(Documento(Gera()).find("EmendasParlamentares"), std::string::npos);
}

TEST_F(Emendas, ChecagensDoAutorObjetoETipo) {
    Base();
    // Several faults in one amendment, all of which still let it be written. INDIVIDUAL with
    // FINALIDADE is a valid pair and gives kind 2, so nothing is logged about the kind. The
    // unknown legal basis gives an empty element, and destination 1 is written as C.
    Emenda(1, "7", 1, 22, {{"TIPO_EMENDA", "'INDIVIDUAL'"}, {"TIPO_TRANSFERENCIA", "'FINALIDADE'"}, {"FUNDLEGAL", "'X'"},
                          {"OBJETO", "'CURTO'"}, {"DESTINACAO", "1"}, {"ESFERA_ORIGEM", "' FEDERAL'"}});
    Autor(1, 1, "CURTO");
    Diario(1, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'002'"}});
    Abre(5);
    mensais->ComboMesIndex = 4;
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    const std::string texto = Le(r.arquivo);
    // The scope is the first character as stored: a leading blank gives a blank scope, written and logged.
    EXPECT_NE(texto.find("<AmbitoEmenda> </AmbitoEmenda>\r\n      <TipoEmenda>2</TipoEmenda>\r\n      <FundamentoLegal/>"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<DestinacaoEmenda>C</DestinacaoEmenda>\r\n      <AberturaContaBancaria>N</AberturaContaBancaria>"),
              std::string::npos);
    // The list is compared in full, so the order of the checks is fixed as well: scope, legal
    // basis, proponent, object. The purpose keeps its long default text and gives no line.
    EXPECT_EQ(mensais->LinhasMemo(),
              (std::vector<std::string>{"Erro: Campo Esfera Origem da emenda esta Inválido. (Emenda: 7/2026)",
                                        "Erro: Campo Tipo de Fundamento Legal da emenda esta Inválido. (Emenda: 7/2026)",
                                        "Erro: O proponente da emenda deve ter pelo menos 10 caracteres. (Emenda: 7/2026)",
                                        "Erro: O Objeto da emenda deve ter pelo menos 10 caracteres. (Emenda: 7/2026)"}))
        << testing::PrintToString(mensais->LinhasMemo());
}

// The application code and the line of an application code shared by two amendments carry the group and code of the
// first appropriation as stored, blanks included.
// Another amendment of the same application code is found as the database compares codes: trailing blanks do not
// count, a leading blank makes another code.
// From May a code counts only in the month of its first journal line; April 2026 takes the lines of January to
// April with an entry type of at least 1. A proponent of ten characters once trimmed is long enough.
TEST_F(Emendas, SelecaoPeloPrimeiroUsoDoCodigoETamanhoDoProponente) {
    Base();
    Insere("VINCODIGO", {{"PK_VINCODIGO", "27"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'003'"}, {"VINCODIGONOME", "'EMENDA TRES'"}});
    Insere("VINCODIGO", {{"PK_VINCODIGO", "28"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'004'"}, {"VINCODIGONOME", "'EMENDA QUATRO'"}});
    Emenda(1, "1", 1, 22);
    Autor(1, 1, "JOAO SILVA");
    Emenda(2, "2", 2, 27);
    // Trimmed, the name has nine characters and is logged, while "JOAO SILVA" has exactly ten and
    // is not. The trimming serves the check; the document keeps the blanks.
    Autor(2, 2, "  ANA SOUZA  ");
    Emenda(3, "3", 3, 28);
    Autor(3, 3, "DEPUTADO TRES");
    Emenda(4, "4", 4, 21);
    Autor(4, 4, "DEPUTADO QUATRO");
    Diario(1, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'002'"}});
    Diario(2, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'003'"}});
    // Code 004 has lines in March and in May. Its first use is March, so the May document leaves
    // amendment 3 out and the April one takes it.
    Diario(3, "2026-03-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'004'"}});
    Diario(4, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'004'"}});
    // Entry type 0 does not count for April, so amendment 4 stays out although its code has a line
    // in March.
    Diario(5, "2026-03-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}}, 0);

    Abre(5);
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    std::string texto = Le(r.arquivo);
    // Codes 002 and 003 have their first line in May and give two entries. In April just code 004
    // qualifies, which leaves the entry of DEPUTADO TRES.
    EXPECT_EQ(Ocorrencias(texto, "<EmendasParlamentares>"), 2) << texto;
    EXPECT_NE(texto.find("<ParlamentarProponente>JOAO SILVA</ParlamentarProponente>"), std::string::npos);
    EXPECT_NE(texto.find("<ParlamentarProponente>  ANA SOUZA  </ParlamentarProponente>"), std::string::npos);
    EXPECT_EQ(mensais->LinhasMemo(),
              std::vector<std::string>{"Erro: O proponente da emenda deve ter pelo menos 10 caracteres. (Emenda: 2/2026)"});

    Abre(4);
    r = Gera();
    ASSERT_TRUE(r.gravado);
    texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<EmendasParlamentares>"), 1) << texto;
    EXPECT_NE(texto.find("<ParlamentarProponente>DEPUTADO TRES</ParlamentarProponente>"), std::string::npos) << texto;
}

TEST_F(Emendas, OutraEmendaDoMesmoCodigoComoOBancoCompara) {
    Base();
    Insere("VINCODIGO", {{"PK_VINCODIGO", "25"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "' 001'"}, {"VINCODIGONOME", "'OUTRO'"}});
    Insere("VINCODIGO", {{"PK_VINCODIGO", "26"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'001  '"}, {"VINCODIGONOME", "'O MESMO'"}});
    Emenda(1, "8", 1, 21);
    Autor(1, 1, "DEPUTADO JOAO EXEMPLO");
    // Amendment 2 uses ' 001'. The leading blank makes another code, so the first run must log
    // nothing about a shared one.
    Emenda(2, "9", 2, 25);
    Diario(1, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}});
    Abre(5);
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(Ocorrencias(Le(r.arquivo), "<EmendasParlamentares>"), 1);
    EXPECT_TRUE(mensais->LinhasMemo().empty()) << testing::PrintToString(mensais->LinhasMemo());

    // Code '001  ' differs in trailing blanks alone and so equals '001'. The new amendment turns
    // the clean run into one with a logged line, even though it has no author itself.
    Emenda(3, "10", 3, 26);
    Abre(5);
    ASSERT_TRUE(Gera().gravado);
    EXPECT_EQ(mensais->LinhasMemo(),
              std::vector<std::string>{"Erro: Existe mais de uma emenda para o mesmo código de aplicação (800.001)"});
}

TEST_F(Emendas, CodigoDeAplicacaoComoGravado) {
    Base();
    Insere("VINCODIGO", {{"PK_VINCODIGO", "24"}, {"VINGRUPO", "'80 '"}, {"VINCODIGO", "'001'"}, {"VINCODIGONOME", "'GRUPO CURTO'"}});
    Emenda(1, "8", 1, 24);  // the first appropriation: group "80 "
    // The line on 800.001 selects the amendment through this second appropriation, but the code
    // written comes from the first one, "80 " and "001" joined as "80 001". Two different codes in
    // one amendment are logged, and sharing the first with amendment 2 is logged as well, there
    // with a point between the parts.
    Insere("EP_DOTACAO", {{"PK_EP_DOTACAO", "5"}, {"FK_EP_EMENDA", "1"}, {"FK_VINCODIGO", "21"}, {"FK_TABFUNCAO", "1"},
                          {"FK_TABSUBFUNCAO", "1"}});
    Autor(1, 1, "DEPUTADO JOAO EXEMPLO");
    Emenda(2, "9", 2, 24);  // not selected: its only group is no amendment group
    Diario(1, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}});
    Abre(5);
    mensais->ComboMesIndex = 4;
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    const std::string texto = Le(r.arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<EmendasParlamentares>"), 1) << texto;
    EXPECT_NE(texto.find("<CodigoAplicacao>80 001</CodigoAplicacao>"), std::string::npos) << texto;
    EXPECT_EQ(mensais->LinhasMemo(),
              (std::vector<std::string>{
                  "Erro: Não é permitido mais de um Código de Aplicação na Dotação para a emenda. (Emenda: 8/2026)",
                  "Erro: Existe mais de uma emenda para o mesmo código de aplicação (80 .001)"}))
        << testing::PrintToString(mensais->LinhasMemo());
}

// The function and the subfunctions are written as recorded; subfunctions that differ only in trailing blanks are
// one, as the database compares them.
TEST_F(Emendas, FuncaoESubfuncoesComoGravadas) {
    Insere("TABFUNCAO", {{"PK_TABFUNCAO", "1"}, {"FUNCAO", "' 8'"}});
    Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "1"}, {"SUBFUNCAO", "' 12'"}});
    Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "2"}, {"SUBFUNCAO", "'122'"}});
    // '12 ' and '12' are equal for the database and give one element; ' 12' is another value and
    // keeps its leading blank. Of four appropriations three subfunctions remain, and the blank
    // sorts before the digits.
    Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "3"}, {"SUBFUNCAO", "'12 '"}});
    Insere("TABSUBFUNCAO", {{"PK_TABSUBFUNCAO", "4"}, {"SUBFUNCAO", "'12'"}});
    Insere("VINCODIGO", {{"PK_VINCODIGO", "21"}, {"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}, {"VINCODIGONOME", "'EMENDA FEDERAL'"}});
    Emenda(1, "202612345", 1, 21);
    Autor(1, 1, "DEPUTADO JOAO EXEMPLO");
    // Emenda already made appropriation 1 with subfunction 1, so the loop starts at 2, and its
    // counter serves as the key of both the appropriation and the subfunction.
    for (int pk = 2; pk <= 4; ++pk)
        Insere("EP_DOTACAO", {{"PK_EP_DOTACAO", std::to_string(pk)}, {"FK_EP_EMENDA", "1"}, {"FK_VINCODIGO", "21"},
                              {"FK_TABFUNCAO", "1"}, {"FK_TABSUBFUNCAO", std::to_string(pk)}});
    Diario(1, "2026-05-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}});
    Abre(5);
    mensais->ComboMesIndex = 4;
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    const std::string texto = Le(r.arquivo);
    EXPECT_NE(texto.find("<Funcao> 8</Funcao>\r\n      <SubFuncao> 12</SubFuncao>\r\n      <SubFuncao>12</SubFuncao>\r\n"
                         "      <SubFuncao>122</SubFuncao>\r\n      <DestinacaoEmenda>"),
              std::string::npos)
        << texto;
}

// The kind of amendment and of transfer are compared as the database compares texts: trailing blanks do not count,
// a leading blank gives no kind.
TEST_F(Emendas, TipoDaEmendaIgnoraSoOsBrancosFinais) {
    Base();
    struct Caso {
        const char* tipo;
        const char* transferencia;
        int esperado;  // 0: no kind, logged
    };
    // The values are SQL literals, so the blanks inside the quotes are stored. INDIVIDUAL needs
    // the transfer to tell kind 1 from 2, while BANCADA gives 3 even with a NULL transfer. A
    // leading blank in either column gives 0, which is written and logged.
    const Caso casos[] = {
        {"'INDIVIDUAL  '", "'ESPECIAL '", 1}, {"'INDIVIDUAL'", "'ORCAMENTARIA  '", 2}, {"'BANCADA '", "NULL", 3},
        {"' INDIVIDUAL'", "'ESPECIAL'", 0},   {"'INDIVIDUAL'", "' FINALIDADE'", 0},     {"' RELATOR'", "NULL", 0},
    };
    int k = 0;
    for (const Caso& c : casos) {
        ++k;
        // Each case has an application code of its own, '001' to '006', so no line about shared
        // codes arises. The text fits three characters up to nine cases.
        const std::string codigo = "'00" + std::to_string(k) + "'";
        Insere("VINCODIGO", {{"PK_VINCODIGO", std::to_string(30 + k)}, {"VINGRUPO", "'801'"}, {"VINCODIGO", codigo},
                             {"VINCODIGONOME", "'EMENDA ESTADUAL'"}});
        Emenda(k, std::to_string(k), k, 30 + k, {{"TIPO_EMENDA", c.tipo}, {"TIPO_TRANSFERENCIA", c.transferencia}});
        Autor(k, k, "DEPUTADO JOAO EXEMPLO");
        Diario(k, "2026-05-10", {{"VINGRUPO", "'801'"}, {"VINCODIGO", codigo}});
    }
    Abre(5);
    mensais->ComboMesIndex = 4;
    auto r = Gera();
    ASSERT_TRUE(r.gravado);
    const std::string texto = Le(r.arquivo);
    const auto memo = mensais->LinhasMemo();
    k = 0;
    for (const Caso& c : casos) {
        ++k;
        SCOPED_TRACE(std::string(c.tipo) + " " + c.transferencia);
        // The fragment runs from the kind to the amendment number, because the kind alone would
        // also match another case with the same value.
        EXPECT_NE(texto.find("<TipoEmenda>" + std::to_string(c.esperado) + "</TipoEmenda>\r\n"
                             "      <FundamentoLegal>Lei</FundamentoLegal>\r\n"
                             "      <ParlamentarProponente>DEPUTADO JOAO EXEMPLO</ParlamentarProponente>\r\n"
                             "      <NumeroEmenda>" + std::to_string(k) + "</NumeroEmenda>"),
                  std::string::npos)
            << texto;
        const std::string erro = "Erro: Campo Tipo de Emenda e/ou Tipo de Transferência esta Inválido. (Emenda: " +
                                 std::to_string(k) + "/2026)";
        // Counting the exact line shows both directions: one line for a kind that is not
        // recognised and none for the valid ones.
        EXPECT_EQ(std::count(memo.begin(), memo.end(), erro), c.esperado == 0 ? 1 : 0) << testing::PrintToString(memo);
    }
}

// ---- the whole document of a fixture month ----

TEST_F(Emendas, AbrilCompletoComOsNoveRegistros) {
    // One record for each section, built so that no check logs anything. The supplier's name,
    // address and document are complete, the history and descriptions are long enough, and the
    // contract of the commitment exists.
    Partes();
    Ficha();
    Base();
    Insere("VINCODIGO", {{"PK_VINCODIGO", "1"}, {"VINGRUPO", "'100'"}, {"VINCODIGO", "'001'"}, {"DETALHA_MURAVE", "'0001'"},
                         {"VINCODIGONOME", "'RECURSOS PRÓPRIOS'"}});
    Diario(1, "2026-04-03", {{"VINGRUPO", "'100'"}, {"VINCODIGO", "'001'"}});
    Insere("DESCON", {{"PK_DESCON", "1"}, {"CONTA", "'12345-6'"}, {"EMPRESA", "1"}, {"BANCO", "'001'"}, {"AGENCIA", "'1234-5'"},
                      {"BALCO", "'111110100'"}, {"RECUR", "'CONTA MOVIMENTO'"}, {"FK_AGENCIA", "1"}});
    // The bank account reaches the document through a journal line that names it; its branch is
    // the AGENCIA row inserted in SetUp.
    Diario(2, "2026-04-03", {{"CONTA", "'12345-6'"}});
    Fornecedor(3, 12, "'JOSÉ DA SILVA'", "'123.456.789-01'", {{"ENDER", "'RUA DOIS'"}, {"NUMERO", "'20'"},
                                                              {"BAIRRO", "'VILA NOVA'"}, {"CEPCI", "'CAMPINAS'"},
                                                              {"UF", "'SP'"}, {"CEP", "'13010-000'"}});
    Diario(3, "2026-04-04", {{"FK_DESFOR", "3"}});
    Contrato(1, "0012026", {{"CONTRATO_XML", "'12'"}});
    Diario(4, "2026-04-02", {{"CONTRATO", "'0012026'"}, {"BALCO", "'811100000'"}});
    // Names the contract both by its code and by its key, so the history finds it in the register
    // and uses the court number 12.
    Empenho(1, 15, "2026-04-12", "'AQUISIÇÃO DE MATERIAL DE EXPEDIENTE'",
            {{"CONTRATO", "'0012026'"}, {"FK_CONTRATOS", "1"}});
    Convenio(1, "5");
    Insere("RECEIT", {{"PK_RECEIT", "1"}, {"DTLAN", "'2026-04-15'"}, {"FK_CADCONV", "1"}});
    Insere("CADCONVADITAMENTO", {{"PK_CADCONVADITAMENTO", "1"}, {"FK_CADCONV", "1"}, {"CONVENIO", "'5'"},
                                 {"TERMO", "'1'"}, {"DTLAN", "'2026-04-25'"}, {"DESCRICAO", "'PRORROGAÇÃO DE PRAZO'"},
                                 {"VALOR", "1500"}});
    Insere("CONTRATOSADITAMENTO", {{"PK_CONTRATOSADITAMENTO", "1"}, {"FK_CONTRATOS", "1"}, {"CONTRATO", "'0012026'"},
                                   {"TERMO", "'1'"}, {"DTLAN", "'2026-04-26'"}, {"DESCRICAO", "'ACRÉSCIMO DE VALOR'"},
                                   {"VALOR", "3000"}});
    Emenda(1, "202612345", 1, 21);
    Autor(1, 1, "DEPUTADO JOAO EXEMPLO");
    // A line of February is enough for April 2026, which counts the codes used from January on.
    Diario(5, "2026-02-10", {{"VINGRUPO", "'800'"}, {"VINCODIGO", "'001'"}});
    Abre(4);
    auto r = Gera();
    const std::string texto = Documento(r);
    EXPECT_TRUE(mensais->LinhasMemo().empty()) << testing::PrintToString(mensais->LinhasMemo());
    EXPECT_EQ(r.arquivo.filename().string(), "BALANCETE-ISOLADO_2026_04_Abril_Cadastros-Contabeis_A.XML");
    // Looks for each record separately before the full comparison, so a section that is missing is
    // named in the failure and not buried in a long text difference.
    for (const char* e : {"<CodigoAplicacao>", "<DomicilioBancario>", "<CredorFornecedorDevedor>", "<HistoricoEmpenho>",
                          "<ConvenioInicial>", "<ContratoInicial>", "<TermosAditivosConvenio>", "<TermosAditivosContrato>",
                          "<EmendasParlamentares>"})
        EXPECT_NE(texto.find(e), std::string::npos) << e;
    const auto golden = kFixtures / "golden" / "BALANCETE-ISOLADO_2026_04_Abril_Cadastros-Contabeis_A.XML";
    // Equality covers each byte, line ends and encoding included. A change to the rows above or to
    // the fixed clock can therefore require a new golden file.
    EXPECT_EQ(texto, Le(golden));
    std::vector<std::string> secoes;
    for (const auto& l : tela.Linhas()) {
        secoes.push_back(l.descricao);
        EXPECT_EQ(l.estado, monthly::kEstadoGerado) << l.descricao;
    }
    // The summary follows the order in which the sections are written, with the descriptor first,
    // and the loop has checked that each one is in the state without errors.
    EXPECT_EQ(secoes, (std::vector<std::string>{"Descritor", "CodigoAplicacao", "DomicilioBancario", "CredorFornecedorDevedor",
                                                "HistoricoEmpenho", "ConvenioInicial", "ContratoInicial",
                                                "TermosAditivosConvenio", "TermosAditivosContrato", "EmendasParlamentares"}));
}

}  // namespace
