#pragma once
// The court's phase IV batches of a year as the program makes them: for each kind in the court's order (Edital,
// Licitação, Ata, Ajuste, Empenho) the selection's search finds the candidates, all are marked and the generation
// run saves one batch of them with no finding; each stored document passes the embedded schema of its kind and
// the tests' own schema when the kind has one (a commitment's document is generated again as the run checked it,
// since the batch stores it without its value and creditor, and the stored text is checked to be that one without
// them); the court is then taken to have stored the batch, so the next kind's precedence holds.
//
//   test::ProgramaFase4 p{&con, ini, "21436587000156", "21.436.587/0001-56", "maria", "7107", 11};
//   test::LotesFase4NaOrdem(p, {18, 18, 6, 31, 31}, [](size_t tipo, const auto& documentos) { ... });
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace qvor::db {
class Connection;
}
namespace qvor::os {
class IRelogio;
}
namespace qvor::murave::servicos {
struct TContextoGeracaoFase4;
}

namespace qvor::test {

// What the runs take from the program: the main connection (partition 0), the client's MURAVE.INI and its
// section, the entity's tax number as the screen shows it, the user's login, the municipality's code and the
// entity's court code (the commitments' documents), the environment and the clock.
struct ProgramaFase4 {
    db::Connection* conexao = nullptr;
    std::filesystem::path muraveIni;
    std::string cnpjCliente;   // as the client record holds it (the MURAVE.INI section's name)
    std::string cnpjEntidade;  // "00.000.000/0000-00"
    std::string login;
    std::string siafi;
    int codigoEntidade = 0;
    int ambiente = 2;
    const os::IRelogio* hoje = nullptr;
};

// The run's context for entity 1 of `p`; the batch is saved and not sent.
void ContextoDoPrograma(murave::servicos::TContextoGeracaoFase4& c, const ProgramaFase4& p);

// The schema the tests wrote from a kind's format (tests/MURAVE/Geradores/Fase4/esquemas), when there is one.
json::JsonPtr EsquemaFase4DosTestes(const std::string& tipoLote);

// The document passes the embedded schema `esquema` and, when given, the tests' own (each error a failure).
void ValidaFase4(const char* esquema, const json::JsonValue* esquemaTeste, const json::JsonValue& doc,
                 const std::string& nome);

// The five kinds' batches in the court's order, `esperados[k]` the candidates of kind k (every one in the batch);
// `aoLote(k, documentos)` sees the kind's checked documents before the court is taken to have stored them.
using AoLoteFase4 = std::function<void(std::size_t tipo, const std::vector<json::JsonPtr>& documentos)>;
void LotesFase4NaOrdem(const ProgramaFase4& p, const std::array<int, 5>& esperados, const AoLoteFase4& aoLote = {});

}  // namespace qvor::test
