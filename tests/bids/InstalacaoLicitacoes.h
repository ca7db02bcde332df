#pragma once
// A test installation with the procurement fixture (tests/bids/fixtures/licitacoes.sql) and, on demand, the
// main data module over it, the test paths and a scripted presenter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/SalvadorArquivoXML.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::test {

// The whole content of a file ("" when it cannot be read).
inline std::string LeArquivo(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string FixtureLicitacoes() {
    return LeArquivo(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / "licitacoes.sql");
}

// A saver that writes the temporary file as the shell's does (for the family given) and then fails to put it
// in place, with `motivo` (a refused rename, a full disk).
class SalvadorQueFalha final : public shell::ISalvadorArquivoXML {
public:
    SalvadorQueFalha(std::string motivo, std::string familia, std::string versao = "1.2.3.4")
        : motivo_(std::move(motivo)), real_(shell::OpcoesSalvaArquivoXML{std::move(versao), {}}, std::move(familia)) {}
    void Prepara(const xml::TXMLDocument& d, const std::filesystem::path& a) override { real_.Prepara(d, a); }
    void Conclui(const std::filesystem::path&) override { throw shell::ErroArquivo(motivo_); }
    void Descarta(const std::filesystem::path& a) noexcept override { real_.Descarta(a); }

private:
    std::string motivo_;
    shell::TSalvadorArquivoXMLShell real_;
};

// The bid tests' clock: 4 September 2026, noon.
class RelogioLicitacoes final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 9 / 4} + std::chrono::hours{12};
    }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 9 / 4; }
};

class InstalacaoLicitacoes {
public:
    explicit InstalacaoLicitacoes(std::vector<std::string> extra = {}) {
        auto o = DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql.push_back(FixtureLicitacoes());
        for (auto& s : extra) o.fiscalSql.push_back(std::move(s));
        inst = std::make_unique<TestInstallation>(o);
    }
    ~InstalacaoLicitacoes() {
        dm.reset();
        apresentador.reset();
        if (caminhos) datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // The main data module over the installation (connections of its own), with the test paths and the presenter.
    datamodules::TDM& DM() {
        if (!dm) {
            inst->CloseAll();
            DefineCaminhosTeste(*inst);
            caminhos = true;
            apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
            dialogos.respostaPadrao = ui::ResultadoModal::OK;
            dm = std::make_unique<datamodules::TDM>();
        }
        return *dm;
    }
    // The first column of the first row of a query on a connection of its own, as text ("" for none or null).
    std::string Valor(const std::string& sql) {
        db::Connection c(inst->Params(inst->FiscalPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    }
    void Executa(const std::string& sql) {
        db::Connection c(inst->Params(inst->FiscalPath()));
        c.Open();
        c.ExecuteImmediate(sql);
    }

    std::unique_ptr<TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    bool caminhos = false;
};

// The contract-area documents' test schemas (tests/bids/esquemas) and golden files (tests/bids/gabaritos).
inline const std::filesystem::path& PastaTestesLicitacoes() {
    static const std::filesystem::path p = std::filesystem::path(QVOR_TESTS_DIR) / "bids";
    return p;
}

// Compares the file with its golden copy; QVOR_ATUALIZA_GABARITOS=1 writes the copy instead.
inline void ComparaGabarito(const std::filesystem::path& arquivo, const std::string& gabarito) {
    const std::filesystem::path g = PastaTestesLicitacoes() / "gabaritos" / gabarito;
    if (std::getenv("QVOR_ATUALIZA_GABARITOS")) {
        std::filesystem::create_directories(g.parent_path());
        std::filesystem::copy_file(arquivo, g, std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(LeArquivo(arquivo), LeArquivo(g)) << gabarito;
}

// Validates the file against a test schema (a path under tests/bids/esquemas); every finding fails the test.
inline void Valida(const std::filesystem::path& arquivo, const std::string& esquema) {
    auto xsd = xml::EsquemaXML::Carregar(PastaTestesLicitacoes() / "esquemas", esquema);
    for (const auto& a : xsd.ValidarArquivo(arquivo)) ADD_FAILURE() << arquivo << ": " << a.linha << ": " << a.mensagem;
}

}  // namespace qvor::test
