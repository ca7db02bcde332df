// The planning documents over the synthetic municipality (tools/municipio) with its planning of the year: the
// planning register (initial, of two four-month periods and the re-send), the initial multi-year plan,
// budget-guidelines law and annual budget, and the updated ones of each four-month period. Each generated
// file is valid against its schema written under tests/, no run reports an error, and every element
// declaration and enumeration value of each document's schemas is reached by some file, except for the
// entries of the reviewed list beside this test (excecoes.txt), each with why no data reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cobertura/CoberturaEsquema.h"
#include "cobertura/ConfereExcecoes.h"
#include "cobertura/MunicipioTeste.h"
#include "municipio/MunicipioSintetico.h"
#include "planning/FabricaGeradores.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The document type of the planning frame is one enumeration shared by every planning document, each writing
// its own value: its values are checked over all the kinds together.
constexpr const char* kTipoDocumento = "TipoDocumento=";

const fs::path kEsquemas = fs::path(QVOR_TESTS_DIR) / "planning/fixtures/esquemas";

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 12 / 20}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 12 / 20; }
};

class CoberturaPlanejamento : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        inst_ = test::InstalacaoMunicipioPequeno();
        municipio::SemeiaPlanejamento(inst_->Fiscal(), test::OpcoesMunicipioPequeno());
        inst_->CloseAll();
    }
    static void TearDownTestSuite() { inst_.reset(); }

    // Saves a run's lines as `nome` through the shared saver, checks the file against `esquema` and registers
    // it with the kind's coverage.
    void Salva(const planning::TLinhasXML* linhas, const std::string& nome, const char* esquema, test::CoberturaEsquema& c) {
        ASSERT_NE(linhas, nullptr) << nome << ": no document" << (achados.empty() ? "" : ": " + achados.back());
        const fs::path pasta = inst_->Root() / "planejamento";
        fs::create_directories(pasta);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / nome, "", o);
        for (const auto& a : xml::EsquemaXML::Carregar(kEsquemas, esquema).ValidarArquivo(pasta / nome))
            ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
        EXPECT_TRUE(c.Registra(pasta / nome)) << nome;
    }

    planning::TEventosPlanejamento Eventos() {
        planning::TEventosPlanejamento e;
        e.OnErro = [this](const std::string& m, int) { achados.push_back(m); };
        return e;
    }

    static std::unique_ptr<test::TestInstallation> inst_;
    RelogioFixo relogio;
    planning::TFabricaGeradores fabrica = planning::FabricaGeradoresPrograma(planning::TOpcoesGerador{"http://tribunal.test", &relogio});
    std::vector<std::string> achados;
};

std::unique_ptr<test::TestInstallation> CoberturaPlanejamento::inst_;

constexpr int kAno = 2026;
constexpr int kEntidade = 1;
const std::string kMunicipio = "3550";
const char* const kQuadrimestres[] = {"04", "08", "12"};

TEST_F(CoberturaPlanejamento, OPlanejamentoDoAnoAlcancaCadaRamoDosDocumentos) {
    using Linhas = const planning::TLinhasXML*;
    using planning::TTipoGeracaoCadastro;
    db::Connection& c = inst_->Fiscal();
    // each kind: its schema and its runs of the year, each a file name and the run
    struct Tipo {
        const char* nome;
        const char* esquema;
        std::vector<std::pair<std::string, std::function<Linhas()>>> execucoes;
    };
    std::vector<Tipo> tipos;
    std::vector<std::unique_ptr<planning::IGeradorCadastroPlanejamento>> cadastros;
    tipos.push_back({"PLAN-CADASTRO", "pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO.XSD", {}});
    for (const auto& [nome, tipo, quadrimestre] :
         {std::tuple{"INICIAL", TTipoGeracaoCadastro::tgInicial, 0}, std::tuple{"Q1", TTipoGeracaoCadastro::tgQuadrimestral, 1},
          std::tuple{"Q2", TTipoGeracaoCadastro::tgQuadrimestral, 2}, std::tuple{"REENVIO", TTipoGeracaoCadastro::tgReenvio, 0}})
        tipos.back().execucoes.push_back({std::string("CADASTRO_") + nome + ".XML", [&, tipo, quadrimestre] {
            cadastros.push_back(fabrica.Cadastro(c, 0, Eventos()));
            return cadastros.back()->GerarArquivo(kAno, kEntidade, kMunicipio, tipo, quadrimestre);
        }});
    std::unique_ptr<planning::IGeradorPPAInicial> ppa;
    std::unique_ptr<planning::IGeradorLDOInicial> ldo;
    std::unique_ptr<planning::IGeradorLOAInicial> loa;
    std::vector<std::unique_ptr<planning::IGeradorPPAAtualizado>> ppas;
    std::vector<std::unique_ptr<planning::IGeradorLDOAtualizada>> ldos;
    std::vector<std::unique_ptr<planning::IGeradorLOAAtualizada>> loas;
    tipos.push_back({"PLAN-PPA-INICIAL", "pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD",
                     {{"PPA_INICIAL.XML", [&] { return (ppa = fabrica.PPAInicial(c, 0, Eventos()))->GerarArquivo(kAno, kEntidade, kMunicipio); }}}});
    tipos.push_back({"PLAN-LDO-INICIAL", "pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD",
                     {{"LDO_INICIAL.XML", [&] { return (ldo = fabrica.LDOInicial(c, 0, Eventos()))->GerarArquivo(kAno, kEntidade, kMunicipio); }}}});
    tipos.push_back({"PLAN-LOA-INICIAL", "pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD",
                     {{"LOA_INICIAL.XML", [&] { return (loa = fabrica.LOAInicial(c, 0, Eventos()))->GerarArquivo(kAno, kEntidade, kMunicipio); }}}});
    tipos.push_back({"PLAN-PPA-ATUALIZADO", "pecasplanejamento/MURAVE_PPA_ATUALIZADO_2026_A.XSD", {}});
    tipos.push_back({"PLAN-LDO-ATUALIZADA", "pecasplanejamento/MURAVE_LDO_ATUALIZADA_2026_A.XSD", {}});
    tipos.push_back({"PLAN-LOA-ATUALIZADA", "pecasplanejamento/MURAVE_LOA_ATUALIZADA_2026_A.XSD", {}});
    for (const std::string mes : kQuadrimestres) {
        tipos[4].execucoes.push_back({"PPA_ATUALIZADO_" + mes + ".XML", [&, mes] {
            ppas.push_back(fabrica.PPAAtualizado(c, 0, Eventos()));
            return ppas.back()->GerarArquivo(kAno, mes, kEntidade, kMunicipio);
        }});
        tipos[5].execucoes.push_back({"LDO_ATUALIZADA_" + mes + ".XML", [&, mes] {
            ldos.push_back(fabrica.LDOAtualizada(c, 0, Eventos()));
            return ldos.back()->GerarArquivo(kAno, mes, kEntidade, kMunicipio);
        }});
        tipos[6].execucoes.push_back({"LOA_ATUALIZADA_" + mes + ".XML", [&, mes] {
            loas.push_back(fabrica.LOAAtualizada(c, 0, Eventos()));
            return loas.back()->GerarArquivo(kAno, mes, kEntidade, kMunicipio);
        }});
    }

    std::optional<std::set<std::string>> tiposDocumento;  // the frame's values no kind used
    for (const Tipo& t : tipos) {
        SCOPED_TRACE(t.nome);
        test::CoberturaEsquema cobertura;
        cobertura.CarregaRaiz(kEsquemas / t.esquema);
        for (const auto& [arquivo, executa] : t.execucoes) {
            achados.clear();
            Salva(executa(), arquivo, t.esquema, cobertura);
            // the municipality's planning is sound: alerts at most, no error
            for (const auto& a : achados) EXPECT_NE(a.rfind("ERRO", 0), 0u) << arquivo << ": " << a;
        }
        std::set<std::string> deste;
        for (const auto& n : cobertura.NaoUsados())
            if (n.rfind(kTipoDocumento, 0) == 0) deste.insert(n);
        if (!tiposDocumento) {
            tiposDocumento = deste;
        } else {
            std::set<std::string> ambos;
            std::set_intersection(deste.begin(), deste.end(), tiposDocumento->begin(), tiposDocumento->end(),
                                  std::inserter(ambos, ambos.end()));
            tiposDocumento = ambos;
        }
        // the frame's document types are checked over all the kinds below
        test::ConfereExcecoes(t.nome, cobertura.NaoUsadosNoTopo(), cobertura.Todos(),
                              test::LeExcecoes(fs::path(QVOR_COBERTURA_DIR) / "excecoes.txt"), kTipoDocumento);
    }
    EXPECT_TRUE(tiposDocumento && tiposDocumento->empty())
        << "document types no planning document wrote: " << ::testing::PrintToString(*tiposDocumento);
}

}  // namespace
