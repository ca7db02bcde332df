// The monthly package over the synthetic municipality (tools/municipio) at a small size, for every month of
// its year and both closing months, then the annual documents of the closed year (balance sheets and the map
// of court-ordered debts, isolated and joint), and the registers of the earlier layout (the entity re-send of
// the chamber's imported registers): each generated file valid against its schema written under
// tests/, and every element declaration and enumeration value of each document's schemas reached by some
// file, except for the entries of the reviewed list beside this test (excecoes.txt), each with why no data
// reaches it. An entry of that list that the files do reach fails too, so the list only ever shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "import/UReenvioEntidadeDados.h"
#include "cobertura/CoberturaEsquema.h"
#include "cobertura/ConfereExcecoes.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/GerarBalancos.h"
#include "monthly/anual/udmAuxiliar.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/uDm_Mensais.h"
#include "municipio/MunicipioSintetico.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/mensais/EsquemasPacote.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

const fs::path kTestes = QVOR_TESTS_DIR;
const fs::path kMensais = kTestes / "monthly/xml/fixtures/esquemas";
const fs::path kAnuais = kTestes / "monthly/anual/fixtures/esquemas";
// The whole year with both closing months.
constexpr int kMeses = 14;

// A document kind of the package: its schema roots (folder, paths inside it).
struct Tipo {
    const char* nome;
    fs::path pasta;
    std::vector<const char*> raizes;
};

const std::vector<Tipo>& Tipos() {
    static const std::vector<Tipo> t = {
        {"CADASTROS-CONTABEIS", kMensais, {"cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD"}},
        {"CONTA-CONTABIL", kMensais, {"dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD"}},
        {"CONTAS-CORRENTES",
         kMensais,
         {"dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD", "dadoscontabeis/MURAVE_CONTASCORRENTES_13_2026_A.XSD",
          "dadoscontabeis/MURAVE_CONTASCORRENTES_14_2026_A.XSD"}},
        {"CONCILIACAO", kTestes / "monthly/conciliacao/fixtures/esquemas",
         {"conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD"}},
        {"FUNDO-CADASTRO", kMensais, {"fundosinvestimento/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.XSD"}},
        {"FUNDO-MOVIMENTO", kMensais, {"fundosinvestimento/MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD"}},
        {"DRPA", kMensais, {"demonstrativosprevidenciarios/MURAVE_DRPR_2026_A.XSD"}},
        {"DREI", kMensais, {"demonstrativosprevidenciarios/MURAVE_DREI_2026_A.XSD"}},
        {"PARCELAMENTO-CADASTRO", kMensais, {"demonstrativosprevidenciarios/MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2026_A.XSD"}},
        {"PARCELAMENTO-MOVIMENTO", kMensais, {"demonstrativosprevidenciarios/MURAVE_PARCELAMENTOS_RPPS_2026_A.XSD"}},
        {"BALANCOS", kAnuais, {"balancos/MURAVE_BALANCOS_2027_A.XSD"}},
        {"PRECATORIOS", kAnuais, {"precatorios/MURAVE_PRECATORIOS_2026_A.XSD"}},
    };
    return t;
}

// The kind of a generated file by its schema (the package's own rule for the file name).
std::string TipoDoArquivo(const std::string& nome) {
    if (nome.rfind("MURAVE_BALANCO_", 0) == 0) return "BALANCOS";
    if (nome.rfind("MURAVE_PRECATORIOS_", 0) == 0) return "PRECATORIOS";
    const auto e = test::EsquemaDoArquivo(kTestes, nome);
    if (!e) return {};
    for (const Tipo& t : Tipos())
        for (const char* r : t.raizes)
            if (e->pasta == t.pasta && e->esquema == r) return t.nome;
    return {};
}

// The root element's name of a file.
std::string Raiz(const fs::path& arquivo) {
    xmlDoc* doc = test::LeDocumento(arquivo);
    if (!doc) return {};
    const std::string r = reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name);
    xmlFreeDoc(doc);
    return r;
}

// The schema root of a kind whose own file declares the file's root element (the closing months' documents
// have schemas of their own, which include the month's).
std::string EsquemaDaRaiz(const Tipo& t, const std::string& raiz) {
    for (const char* r : t.raizes) {
        std::ifstream in(t.pasta / r);
        const std::string texto{std::istreambuf_iterator<char>(in), {}};
        if (texto.find("<xs:element name=\"" + raiz + "\"") != std::string::npos) return r;
    }
    return {};
}

// One package of the driver on the program's writers.
struct Pacote {
    int mes = 1;  // 1..14
    int entidade = 1;
    bool cadastros = false, contabil = false, corrente = false, conciliacao = false, previdencia = false;
    bool reenvio = false;  // the registers' re-send form
};

// One run's program around the installation: its paths, scripted boxes answered "Sim", the main and monthly
// data modules with a run report in memory (every part marked) and MURAVE.INI naming `pasta` for the files.
struct Sessao {
    Sessao(test::TestInstallation& inst, const fs::path& pasta) {
        test::DefineCaminhosTeste(inst);
        dialogos.respostaPadrao = ui::ResultadoModal::Sim;
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        for (int p = 1; p <= 7; ++p) tela.MarcaParte(p);
        mensais->DefineTela(&tela);
        fs::create_directories(pasta);
        const auto ini = inst.Root() / "MURAVE.INI";
        std::ofstream(ini) << "[1]\nDIR2026=" << pasta.string() << "\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
        mensais->ArquivoMuraveIni = ini.string();
    }
    ~Sessao() {
        mensais.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    monthly::RelatorioExecucaoMemoria tela;
    std::unique_ptr<monthly::TdmMensais> mensais;
};

class CoberturaMensal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        inst_ = std::make_unique<test::TestInstallation>();
        municipio::OpcoesMunicipio o;
        o.linhas = 3000;
        o.semente = 7;
        o.meses = kMeses;
        inst_ = Municipio(o);
    }
    static void TearDownTestSuite() { inst_.reset(); }

    static std::unique_ptr<test::TestInstallation> Municipio(const municipio::OpcoesMunicipio& o) {
        auto inst = std::make_unique<test::TestInstallation>();
        municipio::SemeiaMunicipio(inst->Fiscal(), o);
        municipio::SemeiaListasPlano(inst->Chart(), o.estado);
        inst->CloseAll();
        return inst;
    }

    // Runs the package into `pasta`; the run's outcome, its memo lines in `memo`.
    monthly::ResultadoGeracao Gera(const Pacote& pacote, const fs::path& pasta, std::vector<std::string>& memo) {
        Sessao x(*inst_, pasta);
        auto& m = x.mensais;
        auto& dm = x.dm;
        monthly::PedidoGeracao p;
        p.ENTIDADE = std::to_string(pacote.entidade);
        p.CNPJ_CLI = "1";
        p.ComboMesIndex = pacote.mes - 1;
        p.ComboTipoIndex = 0;
        p.ckCadContabeisChecked = pacote.cadastros;
        p.ckContaContabilChecked = pacote.contabil;
        p.ckContaCorrenteChecked = pacote.corrente;
        p.ckConciBancariaChecked = pacote.conciliacao;
        p.ckCadContabeisReenvioChecked = pacote.reenvio;
        if (pacote.previdencia) {
            p.ckFundoInvestChecked = p.ckcadfundoChecked = p.ckmovfundoChecked = p.ckrecfundoChecked = true;
            p.ckrentChecked = pacote.mes % 3 == 0 && pacote.mes <= 12;
            p.ckCadParcChecked = p.ckMovParcChecked = pacote.mes % 4 == 0 && pacote.mes <= 12;
        }
        p.AnoLayout = "2026";
        monthly::AplicaPedido(*m, p);
        m->GERA_ISOLADO = m->gravatabela = true;
        monthly::OpcoesEscritoresPrograma eo;
        eo.baseNamespace = "http://tribunal.test";
        eo.versao = "1.0.0.0";
        monthly::TEscritoresPrograma programa(*m, *dm, eo);
        monthly::EscritoresMensais e;
        programa.Preenche(e);
        const auto r = monthly::TGeracaoMensal(*m, e).GerarXML();
        memo = x.tela.Memo();
        return r;
    }
    void Executa(const std::string& sql) {
        inst_->Fiscal().ExecuteImmediate(sql);
        inst_->CloseAll();
    }
    // The annual documents of an entity's isolated (tipo 0) or joint (1) package (balance sheets and the map
    // of court-ordered debts) into `pasta`; its log lines in `memo`.
    monthly::anual::ResultadoAnual GeraAnual(int entidade, int tipo, const fs::path& pasta, std::vector<std::string>& memo) {
        Sessao x(*inst_, pasta);
        auto& m = x.mensais;
        auto& dm = x.dm;
        m->CNPJ_CLI = "1";
        monthly::anual::TdmAuxiliar aux(dm->Conexao, 0);
        monthly::anual::OpcoesAnual o;
        o.baseNamespace = "http://tribunal.test";
        monthly::xml::TSalvadorXMLShell salvador{shell::OpcoesSalvaArquivoXML{"1.0.0.0", {}}};
        o.salvador = &salvador;
        o.gerarBalancos = monthly::anual::GerarBalancos;
        monthly::anual::PedidoAnual p;
        p.tipo = tipo;
        p.entidade = std::to_string(entidade);
        p.itens[monthly::anual::kItemBalancos] = p.itens[monthly::anual::kItemPrecatorios] = true;
        const auto r = monthly::anual::TExecucaoAnual(*m, aux, o).Executa(p);
        memo = x.tela.Memo();
        return r;
    }

    static std::unique_ptr<test::TestInstallation> inst_;
};

// The same generation over a municipality of its own, for the faults planted in it.
class CoberturaMensalFalhas : public CoberturaMensal {
protected:
    static void SetUpTestSuite() {}
    void SetUp() override {
        municipio::OpcoesMunicipio o;
        o.linhas = 2000;
        o.falhasPlantadas = true;
        proprio_ = Municipio(o);
        proprio_.swap(inst_);
    }
    void TearDown() override { proprio_.swap(inst_); }
    std::unique_ptr<test::TestInstallation> proprio_;
};

// The same over a municipality of its own, for the entity re-send.
class CoberturaReenvioEntidade : public CoberturaMensalFalhas {
protected:
    void SetUp() override {
        municipio::OpcoesMunicipio o;
        o.linhas = 3000;
        o.semente = 7;
        proprio_ = Municipio(o);
        proprio_.swap(inst_);
    }
};

std::unique_ptr<test::TestInstallation> CoberturaMensal::inst_;

TEST_F(CoberturaMensal, OAnoDoMunicipioAlcancaCadaRamoDosDocumentos) {
    // the packages of the year: the city hall's documents and the pension fund's; one month with the
    // client's generic-inscription switch on
    std::vector<Pacote> pacotes;
    for (int mes = 1; mes <= kMeses; ++mes) {
        // the registers are not sent in the final closing, nor the reconciliation and the pension fund's
        // documents in either closing month
        pacotes.push_back({mes, 1, mes <= 13, true, true, mes <= 12, false});
        if (mes <= 12) pacotes.push_back({mes, 5, false, false, false, false, true});
        // June's registers marked for re-sending; February's reconciliation once more for an account chosen
        // again after it was sent (the complement)
        if (mes == 6) pacotes.push_back({mes, 1, false, false, false, false, false, true});
        if (mes == 2) pacotes.push_back({mes, 1, false, false, false, true, false});
    }
    const fs::path saida = inst_->Root() / "cobertura";
    std::map<std::string, std::vector<fs::path>> porTipo;
    for (size_t k = 0; k < pacotes.size(); ++k) {
        const Pacote& p = pacotes[k];
        SCOPED_TRACE("month " + std::to_string(p.mes) + ", entity " + std::to_string(p.entidade));
        const bool carrega = p.mes == 1 && p.entidade == 1;
        if (carrega) Executa("UPDATE CADCLI SET CARREGA_XML = 'S'");
        // up to November the disbursement schedule and the revenue forecast carry the application code, from
        // December on they do not
        if (p.mes == 1 && p.entidade == 1) Executa("UPDATE CADCLI SET VINC_CRODES_MURAVE = 'S', VINC_PREVRECORC_MURAVE = 'S'");
        if (p.mes == 12 && p.entidade == 1) Executa("UPDATE CADCLI SET VINC_CRODES_MURAVE = 'N', VINC_PREVRECORC_MURAVE = 'N'");
        const fs::path pasta = saida / ("pacote-" + std::to_string(k));
        if (p.conciliacao && !p.contabil) Executa("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE FK_DESCON = 1 AND MES = '02'");
        // in July the pension fund has lost its management certificate
        if (p.previdencia && p.mes == 7) Executa("UPDATE TABFUNDOINVCERTIF SET POSSUICERT = 'N'");
        std::vector<std::string> memo;
        const auto r = Gera(p, pasta, memo);
        if (carrega) Executa("UPDATE CADCLI SET CARREGA_XML = 'N'");
        if (p.previdencia && p.mes == 7) Executa("UPDATE TABFUNDOINVCERTIF SET POSSUICERT = 'S'");
        if (p.previdencia && p.mes == 11) {
            // a month without fund movements: the negative declaration is written and says so in the log
            EXPECT_EQ(memo, std::vector<std::string>{"Não foi informada nenhuma movimentação de Fundo de Investimento"});
        } else {
            EXPECT_EQ(r, monthly::ResultadoGeracao::Sucesso) << ::testing::PrintToString(memo);
        }
        for (const auto& f : fs::directory_iterator(pasta)) {
            const std::string nome = f.path().filename().string();
            const std::string tipo = TipoDoArquivo(nome);
            ASSERT_FALSE(tipo.empty()) << "a file of no known kind: " << nome;
            porTipo[tipo].push_back(f.path());
        }
    }

    // the year closed: the annual documents of the city hall (its court-ordered debts), of the chamber (none:
    // the map's negative declaration, which the log notes) and the municipality's joint ones
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, IE, DATAE) VALUES (NULL, 0, 1, 1, 99, '2026-12-31')");
    Executa("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, IE, DATAE) VALUES (NULL, 0, 2, 2, 99, '2026-12-31')");
    for (const auto& [entidade, tipo] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{1, 1}}) {
        SCOPED_TRACE("annual, entity " + std::to_string(entidade) + ", package " + std::to_string(tipo));
        const fs::path pasta = saida / ("anual-" + std::to_string(entidade) + "-" + std::to_string(tipo));
        std::vector<std::string> memo;
        const auto r = GeraAnual(entidade, tipo, pasta, memo);
        if (entidade == 1)
            EXPECT_EQ(r, monthly::anual::ResultadoAnual::Gerado) << ::testing::PrintToString(memo);
        else
            EXPECT_TRUE(memo.size() == 1 && memo.front().rfind("Informativo: ", 0) == 0) << ::testing::PrintToString(memo);
        for (const auto& f : fs::directory_iterator(pasta)) {
            const std::string tipo = TipoDoArquivo(f.path().filename().string());
            ASSERT_FALSE(tipo.empty()) << "a file of no known kind: " << f.path().filename();
            porTipo[tipo].push_back(f.path());
        }
    }

    // the amounts below zero and of zero that the municipality plants where the documents allow them: month
    // 13's ledger balance reverses part of a contract's control (a negative debit and credit), a fund loses
    // in March and redeems nothing
    for (const auto& [tipo, trecho] :
         {std::pair{"CONTA-CONTABIL", "MovimentoDebito>-"}, std::pair{"CONTA-CONTABIL", "MovimentoCredito>-"},
          std::pair{"FUNDO-MOVIMENTO", "RendimentonoPeriodo>-"}, std::pair{"FUNDO-MOVIMENTO", "Resgate>0.00<"}}) {
        bool achou = false;
        for (const fs::path& a : porTipo[tipo]) {
            std::ifstream in(a, std::ios::binary);
            achou = achou || std::string{std::istreambuf_iterator<char>(in), {}}.find(trecho) != std::string::npos;
        }
        EXPECT_TRUE(achou) << tipo << ": no file with " << trecho;
    }

    const auto excecoes = test::LeExcecoes(fs::path(QVOR_COBERTURA_DIR) / "excecoes.txt");
    for (const Tipo& t : Tipos()) {
        SCOPED_TRACE(t.nome);
        test::CoberturaEsquema c;
        for (const char* r : t.raizes) c.CarregaRaiz(t.pasta / r);
        const auto& arquivos = porTipo[t.nome];
        EXPECT_FALSE(arquivos.empty()) << "no file of the kind in the year";
        for (const fs::path& a : arquivos) {
            SCOPED_TRACE(a.filename().string());
            const std::string raiz = Raiz(a);
            const std::string esquema = EsquemaDaRaiz(t, raiz);
            ASSERT_FALSE(esquema.empty()) << "root " << raiz << " in none of the kind's schemas";
            const auto achados = xml::EsquemaXML::Carregar(t.pasta, esquema).ValidarArquivo(a);
            EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha
                                         << ": " << achados.front().mensagem;
            EXPECT_TRUE(c.Registra(a));
        }
        test::ConfereExcecoes(t.nome, c.NaoUsadosNoTopo(), c.Todos(), excecoes);
    }
}

// The earlier layout of the registers, which only the entity re-send writes: the chamber's January registers
// and its February re-send generated, then imported by the city hall as the files of a body that does not
// send its own, every row marked for re-sending in January and the re-send run. Its file valid against the earlier layout's schema,
// and every declaration and value of that schema reached, but for the reviewed list's entries.
TEST_F(CoberturaReenvioEntidade, OReenvioDaEntidadeAlcancaOLayoutAnterior) {
    const fs::path saida = inst_->Root() / "reenvio";
    std::vector<std::string> memo;
    // with the client's generic inscriptions on
    Executa("UPDATE CADCLI SET CARREGA_XML = 'S'");
    ASSERT_EQ(Gera({1, 2, true, false, false, false, false}, saida / "camara", memo), monthly::ResultadoGeracao::Sucesso)
        << ::testing::PrintToString(memo);
    Executa("UPDATE CADCLI SET CARREGA_XML = 'N'");
    // and its February registers in the re-send form: the FUNDEB code it changed
    ASSERT_EQ(Gera({2, 2, false, false, false, false, false, true}, saida / "camara-reenvio", memo),
              monthly::ResultadoGeracao::Sucesso)
        << ::testing::PrintToString(memo);
    auto cadastros = [&](const char* pasta) {
        fs::path r;
        for (const auto& f : fs::directory_iterator(saida / pasta))
            if (TipoDoArquivo(f.path().filename().string()) == "CADASTROS-CONTABEIS") r = f.path();
        return r;
    };
    // the chamber sends through the city hall, which imports its documents of January and February
    Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'N' WHERE EMPRESA = 2");
    for (const auto& [mes, pasta] : {std::pair{1, "camara"}, std::pair{2, "camara-reenvio"}}) {
        SCOPED_TRACE(pasta);
        const fs::path arquivo = cadastros(pasta);
        ASSERT_FALSE(arquivo.empty());
        Sessao x(*inst_, saida / "arquivos");
        importacao::TdmCarregaXML d(*x.dm, {}, importacao::CriaPercursoPrograma(), nullptr, x.mensais->ArquivoMuraveIni,
                                    "http://tribunal.test");
        importacao::TEscolhasCarregaXML e;
        e.OPERACAO = "I";
        e.tipo = static_cast<int>(importacao::TTipoArquivo::Cadastros);
        e.mes = mes;
        e.entidade = "2";
        e.nomeEntidade = "CAMARA MUNICIPAL";
        e.caminho = arquivo.string();
        ASSERT_EQ(d.BtnOkClick(e), importacao::TResultadoConfirmacao::Gravado) << x.dialogos.Ultimo().texto;
    }
    for (const char* t : {"ZMV_CAD_APLICACAO", "ZMV_CAD_BANCARIO", "ZMV_CAD_FORNECEDOR", "ZMV_CAD_GENERICA", "ZMV_CAD_HISTORICO",
                          "ZMV_CAD_CONVENIOINICIAL", "ZMV_CAD_CONTRATOINICIAL", "ZMV_CAD_ADCONVENIO", "ZMV_CAD_ADCONTRATO"})
        Executa(std::string("UPDATE ") + t + " SET REENVIO = '01' WHERE ENTIDADE_QVOR = 2");
    fs::path anterior;
    {
        Sessao x(*inst_, saida / "arquivos");
        importacao::TContextoReenvioEntidade c;
        c.arquivoMuraveIni = x.mensais->ArquivoMuraveIni;
        c.baseNamespace = "http://tribunal.test";
        c.cnpjCliente = [] { return std::string("1"); };
        c.salvamento.versao = "1.0.0.0";
        importacao::TdmReenvioEntidade r(*x.dm, std::move(c));
        r.Entidade = "2";
        ASSERT_EQ(r.btngerarClick({0, "2", "2 CAMARA MUNICIPAL"}), importacao::TResultadoReenvio::Gerado)
            << x.dialogos.Ultimo().texto;
        anterior = r.ArquivoGerado();
    }
    const fs::path pasta = kMensais / "anterior";
    const char* const raiz = "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD";
    for (const auto& a : xml::EsquemaXML::Carregar(pasta, raiz).ValidarArquivo(anterior))
        ADD_FAILURE() << a.linha << ": " << a.mensagem;
    test::CoberturaEsquema c;
    c.CarregaRaiz(pasta / raiz);
    EXPECT_TRUE(c.Registra(anterior));
    test::ConfereExcecoes("CADASTROS-ANTERIOR", c.NaoUsadosNoTopo(), c.Todos(),
                          test::LeExcecoes(fs::path(QVOR_COBERTURA_DIR) / "excecoes.txt"));
}

// The planted faults: January's registers find each of them, the package ends with errors, and the
// document is still written and valid against its schema (a finding is a line of the log, not a broken file).
TEST_F(CoberturaMensalFalhas, AsFalhasPlantadasSaoAchadas) {
    std::vector<std::string> memo;
    const fs::path pasta = inst_->Root() / "falhas";
    EXPECT_EQ(Gera({1, 1, true, false, false, false, false}, pasta, memo), monthly::ResultadoGeracao::ComErros);
    auto tem = [&](const std::string& trecho) {
        for (const auto& l : memo)
            if (l.find(trecho) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(tem("CPF INVÁLIDO")) << ::testing::PrintToString(memo);
    EXPECT_TRUE(tem("COD:CV1 SEM DESCRIÇÃO DO CONVENIO.")) << ::testing::PrintToString(memo);
    EXPECT_TRUE(tem("CONTRATO N.º 9999/26 INFORMADO NO EMPENHO")) << ::testing::PrintToString(memo);
    bool achou = false;
    for (const auto& f : fs::directory_iterator(pasta)) {
        if (TipoDoArquivo(f.path().filename().string()) != "CADASTROS-CONTABEIS") continue;
        achou = true;
        const auto e = test::EsquemaDoArquivo(kTestes, f.path().filename().string());
        const auto achados = xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(f.path());
        EXPECT_TRUE(achados.empty()) << achados.front().mensagem;
    }
    EXPECT_TRUE(achou);
}

}  // namespace
