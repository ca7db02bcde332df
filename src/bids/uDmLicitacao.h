#pragma once
// The bid-documents screen's data module: the entity look-ups of the screen (the entities that generate
// court documents, or the client's own), partition-bound, with the typed code bound. No widgets.
#include <optional>
#include <string>

namespace qvor::datamodules {
class TDM;
}

namespace qvor::bids {

struct EntidadeLicitacao {
    std::string empresa;
    std::string nome;
};

class TdmLicitacao {
public:
    explicit TdmLicitacao(datamodules::TDM& dm) : dm_(dm) {}
    // The entity of the typed code (digits only) when it generates court documents (GERA_MURAVE 'S') or is
    // the client's own; none otherwise.
    std::optional<EntidadeLicitacao> Entidade(const std::string& codigo) const;
    // The entity search's text: every column of those entities.
    std::string TextoLocEmpresa() const;
    // The current partition (-1 without partition structure).
    int Particao() const;

private:
    datamodules::TDM& dm_;
};

}  // namespace qvor::bids
