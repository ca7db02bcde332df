/*
 * Holds one Ajuste as plain public fields in two classes: TAjuste owns a TDescritor, and each
 * class returns through Classe the description that ties its fields to member names. The fields
 * carry no checks or links between them, so whoever fills the model keeps related values in
 * agreement. Numbers start at zero and flags at false, which cannot be told apart from a value set
 * to zero or false on purpose.
 */
#pragma once
// The Ajuste document: one contract (or a commitment standing in for one). Its mapper writes it member
// by member; the marks below are the model's own and take no part in that document.
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Types/JsonMarshal.h"

namespace qvor::murave::models::fase4::ajuste {

using types::TData;

class TDescritor : public types::TObjetoModelo {
public:
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    bool adesaoParticipacao = false;
    bool gerenciadoraJurisdicionada = false;
    std::string cnpjGerenciadora;
    std::int32_t municipioGerenciador = 0;
    std::int32_t entidadeGerenciadora = 0;
    std::string codigoEdital;
    std::string codigoAta;
    std::string codigoContrato;
    bool retificacao = false;
    const types::TClasseModelo& Classe() const override;
};

class TAjuste : public types::TObjetoModelo {
public:
    // Created together with the object, so the descriptor of a new TAjuste can be filled at once;
    // the unique_ptr also means that a TAjuste cannot be copied.
    std::unique_ptr<TDescritor> descritor = std::make_unique<TDescritor>();
    std::vector<std::int32_t> fonteRecursosContratacao;
    std::vector<double> itens;
    std::int32_t tipoContratoId = 0;
    std::string numeroContratoEmpenho;
    // Held as a double, unlike anoCompra, anoAta and anoEmpenho in the sibling models, which are
    // std::int32_t.
    double anoContrato = 0.0;
    std::string processo;
    std::int32_t categoriaProcessoId = 0;
    bool receita = false;
    std::vector<std::string> despesas;
    std::string codigoUnidade;
    std::string niFornecedor;
    std::string tipoPessoaFornecedor;
    std::string nomeRazaoSocialFornecedor;
    std::string niFornecedorSubContratado;
    std::string tipoPessoaFornecedorSubContratado;
    std::string nomeRazaoSocialFornecedorSubContratado;
    std::string objetoContrato;
    std::string informacaoComplementar;
    double valorInicial = 0.0;
    std::int32_t numeroParcelas = 0;
    double valorParcela = 0.0;
    double valorGlobal = 0.0;
    double valorAcumulado = 0.0;
    TData dataAssinatura;
    TData dataVigenciaInicio;
    TData dataVigenciaFim;
    std::int32_t vigenciaMeses = 0;
    std::int32_t tipoObjetoContrato = 0;
    const types::TClasseModelo& Classe() const override;
};

}  // namespace qvor::murave::models::fase4::ajuste
