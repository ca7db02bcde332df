#pragma once
// The Ata document: one price-registration minute and the bid items it covers. Every member is marked
// required, so every member is always written.
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Types/JsonMarshal.h"

namespace qvor::murave::models::fase4::ata {

using types::TData;

class TDescritor : public types::TObjetoModelo {
public:
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    std::string codigoEdital;
    std::string codigoAta;
    std::int32_t anoCompra = 0;
    bool retificacao = false;
    const types::TClasseModelo& Classe() const override;
};

class TAta : public types::TObjetoModelo {
public:
    std::unique_ptr<TDescritor> descritor = std::make_unique<TDescritor>();
    std::vector<double> numeroItem;
    std::string numeroAtaRegistroPreco;
    std::int32_t anoAta = 0;
    TData dataAssinatura;
    TData dataVigenciaInicio;
    TData dataVigenciaFim;
    const types::TClasseModelo& Classe() const override;
};

}  // namespace qvor::murave::models::fase4::ata
