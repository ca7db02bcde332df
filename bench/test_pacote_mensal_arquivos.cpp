// The package benchmark run small, twice on the same seed, each into a folder of its own: both runs end
// with every package clean (the benchmark's exit status), each writes the same thirteen files, every file is
// valid against the schema of its document, and the two runs' files are the same bytes but for the
// creation date of their descriptors. The two registers files hold every register kind between them, both
// current-account files every type, and each type whose keys take two forms has one in each file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "support/mensais/EsquemasPacote.h"

namespace {

namespace fs = std::filesystem;

// The files every run writes: the isolated package of entity 1, its reconciliation, the pension fund's six
// documents, the joint package and April's registers.
const std::set<std::string> kArquivos = {
    "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML",
    "BALANCETE-ISOLADO_2026_04_Abril_Cadastros-Contabeis_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
    "BALANCETE-ISOLADO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
    "MURAVE_CONCILIACAO_2026_01_ENT_1.XML",
    "FUNDO_INVESTIMENTO_CADASTRO_2026_01_ENT_5.XML",
    "FUNDO_INVESTIMENTO_MOVIMENTO_2026_01_ENT_5.XML",
    "DEMONSTRATIVO_DRPA_2026_01_ENT_5.XML",
    "DEMONSTRATIVO_DREI_2026_01_ENT_5.XML",
    "CADASTRO_PARCELAMENTO_RPPS_2026_01_ENT_5.XML",
    "MOV_PARCELAMENTO_RPPS_2026_01_ENT_5.XML",
    "BALANCETE-CONJUNTO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
    "BALANCETE-CONJUNTO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
};

// The current-account types' elements: each has rows in both current-account files.
const char* const kTipos[] = {
    "DisponibilidadeFinanceira", "DomicilioBancario", "CredorFornecedor", "IdentificadorReceitas", "ReceitaArrecadar",
    "PrevisaoReceitaOrcamentaria", "DotacaoOrcamentaria", "AlteracaoDotacaoOrcamentaria", "EmissaoEmpenho",
    "ReforcoEmpenho", "AnulacaoEmpenho", "CronogramaDesembolsoMensal", "VencimentoEmpenho", "InscricaoRPNaoProcessado",
    "PagamentoEmpenho", "CancelamentoRP", "ArrecadacaoDiaria", "ConcessaoAdiantamentos", "UtilizadoAdiantamentos",
    "DevolucaoAdiantamentos", "ConcessaoConvenios", "RecebimentoConvenios", "QuitacaoConvenios", "Contratos",
    "PreEmpenho", "DotacaoUtilizada", "EmpenhoEmitido", "LiquidacaoEmpenho", "OrgaoRecebedor",
    "TransferenciaPrevidenciaria", "OrgaoConcessor", "CronogramaTransferenciasFinanceiras",
    "CronogramaTransferenciasPrevidenciarias", "AntecipacaoReceitaOrcamentaria", "ContrapartidaVariacoesPatrimoniais",
    "ContratosGestao", "PrestacaoContasContratosGestao"};

// The registers document's kinds.
const char* const kCadastros[] = {"CodigoAplicacao",        "DomicilioBancario",      "CredorFornecedorDevedor",
                                  "InscricaoGenerica",      "HistoricoEmpenho",       "ConvenioInicial",
                                  "TermosAditivosConvenio", "ContratoInicial",        "TermosAditivosContrato",
                                  "EmendasParlamentares"};

// The current-account types whose keys take two forms by the client's switches, and what the first element
// of the type holds in the form that entity 1's package writes (the switches on) and the joint one's lacks:
// the application code, or the journal's classification as converted (eight digits, not nine and "00").
struct Forma {
    const char* tipo;
    const char* trecho;
};
const Forma kFormas[] = {{"ReceitaArrecadar", "<CodigoAplicacao>"},
                         {"PrevisaoReceitaOrcamentaria", "<CodigoAplicacao>"},
                         {"CronogramaDesembolsoMensal", "<CodigoAplicacao>"},
                         {"CronogramaTransferenciasPrevidenciarias", "<CodigoAplicacao>"},
                         {"DotacaoOrcamentaria", "<ClassificacaoEconomicaDespesa>33903900<"},
                         {"AlteracaoDotacaoOrcamentaria", "<ClassificacaoEconomicaDespesa>33903900<"}};

// The first element named `nome` in the document's text (empty when there is none).
std::string Primeiro(const std::string& x, const std::string& nome) {
    const auto i = x.find("<" + nome + ">");
    if (i == std::string::npos) return {};
    const auto f = x.find("</" + nome + ">", i);
    return f == std::string::npos ? std::string() : x.substr(i, f - i);
}

std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::set<std::string> Nomes(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

// The bytes with the content of every descriptor's creation date left out.
std::string SemData(std::string x) {
    const std::string abre = "<gen:DataCriacaoXML>", fecha = "</gen:DataCriacaoXML>";
    for (auto i = x.find(abre); i != std::string::npos; i = x.find(abre, i + 1)) {
        const auto f = x.find(fecha, i);
        if (f == std::string::npos) break;
        x.erase(i + abre.size(), f - i - abre.size());
    }
    return x;
}

// The benchmark on a small municipality built afresh, its files into `pasta`; answers its exit status.
int Roda(const fs::path& pasta) {
    const std::string comando = "QVOR_BENCH_LINHAS=2000 QVOR_BENCH_CACHE=0 '" + std::string(QVOR_BENCH_PACOTE) + "' '" +
                                pasta.string() + "' > '" + (pasta.parent_path() / (pasta.filename().string() + ".log")).string() +
                                "' 2>&1";
    const int r = std::system(comando.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

TEST(PacoteMensalBancada, DuasExecucoesDaMesmaSementeGravamOsMesmosArquivosValidos) {
    qvor::test::PastaTemporaria raiz;
    const fs::path a = raiz.Caminho() / "a", b = raiz.Caminho() / "b";
    ASSERT_EQ(Roda(a), 0) << Le(raiz.Caminho() / "a.log");
    ASSERT_EQ(Roda(b), 0) << Le(raiz.Caminho() / "b.log");

    EXPECT_EQ(Nomes(a), kArquivos);
    EXPECT_EQ(Nomes(b), kArquivos);

    for (const auto& nome : kArquivos) {
        SCOPED_TRACE(nome);
        if (!fs::exists(a / nome) || !fs::exists(b / nome)) continue;
        const auto esquema = qvor::test::EsquemaDoArquivo(QVOR_TESTS_DIR, nome);
        ASSERT_TRUE(esquema.has_value());
        const auto achados = qvor::xml::EsquemaXML::Carregar(esquema->pasta, esquema->esquema).ValidarArquivo(a / nome);
        EXPECT_TRUE(achados.empty()) << achados.size() << " findings, the first at line " << achados.front().linha << ": "
                                     << achados.front().mensagem;
        const std::string x = Le(a / nome), y = Le(b / nome);
        EXPECT_NE(x.find("<gen:DataCriacaoXML>"), std::string::npos);
        EXPECT_TRUE(SemData(x) == SemData(y))
            << "the two runs differ (" << x.size() << " and " << y.size() << " bytes)";
        if (nome.find("CONTAS-CORRENTES") != std::string::npos) {
            for (const char* tipo : kTipos) {
                EXPECT_NE(x.find(std::string("<") + tipo + ">"), std::string::npos) << tipo;
            }
            const bool conjunto = nome.rfind("BALANCETE-CONJUNTO", 0) == 0;
            for (const Forma& f : kFormas) {
                const std::string e = Primeiro(x, f.tipo);
                EXPECT_FALSE(e.empty()) << f.tipo;
                EXPECT_EQ(e.find(f.trecho) != std::string::npos, !conjunto) << f.tipo << ": " << e;
            }
        }
    }

    std::string cadastros;
    for (const auto& nome : kArquivos)
        if (nome.find("Cadastros-Contabeis") != std::string::npos) cadastros += Le(a / nome);
    for (const char* tipo : kCadastros) EXPECT_NE(cadastros.find(std::string("<") + tipo + ">"), std::string::npos) << tipo;
}

}  // namespace
