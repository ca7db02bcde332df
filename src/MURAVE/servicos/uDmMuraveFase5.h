#pragma once
// The Fase 5 module that every Fase 5 screen shares: the table of third-sector entities (the partner
// organisations as QEL knows them), fetched once from QEL or, when QEL does not answer, rebuilt from the
// batches already saved, and whether QEL answered.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MURAVE/servicos/Servicos.h"

namespace qvor::db {
class Connection;
class MemTable;
}  // namespace qvor::db
namespace qvor::integracao {
class TIntegracaoQEL;
}

namespace qvor::murave::servicos {

// What the module works with: the main connection, the partition, the fiscal year, the QEL client (empty:
// the integrations' one) and how a message reaches the user (empty: the message routine).
struct TContextoFase5 {
    db::Connection* conexao = nullptr;
    int particao = -1;
    int exercicio = 0;
    std::function<integracao::TIntegracaoQEL*()> qel;
    std::function<void(const std::string&)> aviso;
};

// The message shown while QEL does not answer.
std::string MensagemOfflineFase5();

class TDmMuraveFase5 : public TModuloInicial {
public:
    explicit TDmMuraveFase5(TContextoFase5 contexto = {});
    ~TDmMuraveFase5() override;

    static TDmMuraveFase5* Instancia();
    void DefineContexto(TContextoFase5 contexto);
    const TContextoFase5& Contexto() const { return contexto_; }

    // The entity table: CODIGO (64-bit), NOME (255), CNPJ.
    db::MemTable& mmtblEntidades() { return *entidades_; }
    bool FOffline = false;

    // Tests QEL for the fiscal year (without raising): FOffline when it fails; then AtualizaEntidades.
    void AtualizaAPI();
    // Loads the table once (nothing when it is open with rows): from QEL while online, else (or when the
    // list fails) from the saved batches; shows the offline message whenever FOffline is set.
    void AtualizaEntidades();
    // Loads the table when it is closed or empty.
    void GaranteEntidades();
    // The row of an entity code (the table's current row moves to it), and its CNPJ.
    bool LocalizaEntidade(std::int64_t codigo);
    std::optional<std::string> CnpjEntidade(const std::string& codigo);

private:
    void Aviso(const std::string& texto) const;
    TContextoFase5 contexto_;
    std::unique_ptr<db::MemTable> entidades_;
};

}  // namespace qvor::murave::servicos
