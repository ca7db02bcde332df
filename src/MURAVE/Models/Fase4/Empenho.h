#pragma once
// The Empenho document: one budget commitment issued under a contract. Its mapper writes every member;
// the marks below are the model's own.
#include <memory>
#include <string>

#include "MURAVE/Types/JsonMarshal.h"

namespace qvor::murave::models::fase4::empenho {

using types::TData;

class TDescritor : public types::TObjetoModelo {
public:
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    std::string numeroEmpenho;
    std::int32_t anoEmpenho = 0;
    bool retificacao = false;
    const types::TClasseModelo& Classe() const override;
};

class TEmpenho : public types::TObjetoModelo {
public:
    std::unique_ptr<TDescritor> descritor = std::make_unique<TDescritor>();
    std::string codigoContrato;
    TData dataEmissaoEmpenho;
    double valorTotal = 0.0;
    std::string tipoPessoa;
    std::string niCredorFornecedor;
    std::string nomeCredorFornecedor;
    std::string codigoNaturezaDespesa;
    std::int32_t fonteRecurso = 0;
    const types::TClasseModelo& Classe() const override;
};

}  // namespace qvor::murave::models::fase4::empenho
