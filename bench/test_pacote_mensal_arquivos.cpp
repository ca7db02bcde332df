// The package benchmark run small, twice on the same seed, each into a folder of its own: both runs end
// with every package clean (the benchmark's exit status), each writes the same six files, every file is
// valid against the schema of its document, and the two runs' files are the same bytes but for the
// creation date of their descriptors.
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

namespace {

namespace fs = std::filesystem;

const fs::path kEsquemasMensais = fs::path(QVOR_TESTS_DIR) / "monthly/xml/fixtures/esquemas";
const fs::path kEsquemasConciliacao = fs::path(QVOR_TESTS_DIR) / "monthly/conciliacao/fixtures/esquemas";

// The files every run writes, with the schema each is checked against.
const std::map<std::string, std::pair<fs::path, fs::path>> kArquivos = {
    {"BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML",
     {kEsquemasMensais, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD"}},
    {"BALANCETE-ISOLADO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
     {kEsquemasMensais, "dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD"}},
    {"BALANCETE-ISOLADO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
     {kEsquemasMensais, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD"}},
    {"MURAVE_CONCILIACAO_2026_01_ENT_1.XML",
     {kEsquemasConciliacao, "conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD"}},
    {"BALANCETE-CONJUNTO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
     {kEsquemasMensais, "dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD"}},
    {"BALANCETE-CONJUNTO_2026_01_Janeiro_CONTAS-CORRENTES_A.XML",
     {kEsquemasMensais, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD"}},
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

    std::set<std::string> esperados;
    for (const auto& [nome, esquema] : kArquivos) esperados.insert(nome);
    EXPECT_EQ(Nomes(a), esperados);
    EXPECT_EQ(Nomes(b), esperados);

    for (const auto& [nome, esquema] : kArquivos) {
        SCOPED_TRACE(nome);
        if (!fs::exists(a / nome) || !fs::exists(b / nome)) continue;
        const auto achados = qvor::xml::EsquemaXML::Carregar(esquema.first, esquema.second).ValidarArquivo(a / nome);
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
        }
    }
}

}  // namespace
