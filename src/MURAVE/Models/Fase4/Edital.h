/*
 * Holds one Edital as a tree under TEdital, which owns everything below it through unique_ptr, so
 * destroying the root frees the descriptor, the publications and the items. The two single parts
 * exist from construction, while the lists start empty and are filled by the caller. Because of
 * the owning pointers, TEdital and TPublicidade can be moved from hand to hand only by pointer or
 * reference, not copied.
 */
#pragma once
// The Edital document: one call for bids or purchase, its publications and items.
// Every field is named like its member in the document; the description of each class (members in
// declaration order with their required marks) is in Edital.cpp.
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Types/JsonMarshal.h"

namespace qvor::murave::models::fase4::edital {

using types::TData;

// Besides the members it shares with the Ata's descriptor, this one carries the document's own
// date, and it keeps anoCompra out: that field is in TEdital.
class TDescritor : public types::TObjetoModelo {
public:
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    std::string codigoEdital;
    TData dataDocumento;
    bool retificacao = false;
    const types::TClasseModelo& Classe() const override;
};

class TPublicacoes : public types::TObjetoModelo {
public:
    TData dataPublicacao;
    std::int32_t veiculoPublicacao = 0;
    std::string idContratacaoPNCP;
    std::string veiculoPublicacaoNome;
    const types::TClasseModelo& Classe() const override;
};

class TPublicidade : public types::TObjetoModelo {
public:
    bool houvePublicacao = false;
    // Kept apart from houvePublicacao: adding an entry does not set the flag, so the caller sets
    // both.
    std::vector<std::unique_ptr<TPublicacoes>> publicacoes;
    const types::TClasseModelo& Classe() const override;
};

class TItensCompra : public types::TObjetoModelo {
public:
    std::int32_t numeroItem = 0;
    std::string materialOuServico;
    std::int32_t tipoBeneficioId = 0;
    bool incentivoProdutivoBasico = false;
    std::string descricao;
    double quantidade = 0.0;
    std::string unidadeMedida;
    bool orcamentoSigiloso = false;
    double valorUnitarioEstimado = 0.0;
    // Stored, not computed: a quantidade of 10 at a valorUnitarioEstimado of 2.5 leaves this at 0
    // until the caller sets 25.
    double valorTotal = 0.0;
    std::int32_t criterioJulgamentoId = 0;
    std::int32_t itemCategoriaId = 0;
    std::string patrimonio;
    std::string codigoRegistroImobiliario;
    const types::TClasseModelo& Classe() const override;
};

class TEdital : public types::TObjetoModelo {
public:
    std::unique_ptr<TDescritor> descritor = std::make_unique<TDescritor>();
    std::unique_ptr<TPublicidade> publicidade = std::make_unique<TPublicidade>();
    std::string codigoUnidadeCompradora;
    std::int32_t tipoInstrumentoConvocatorioId = 0;
    std::int32_t modalidadeId = 0;
    std::int32_t modoDisputaId = 0;
    std::string numeroCompra;
    std::int32_t anoCompra = 0;
    std::string numeroProcesso;
    std::string objetoCompra;
    std::string informacaoComplementar;
    bool srp = false;
    // Plain text, unlike the TData dates of this model, so the type does not enforce the form
    // given beside it.
    std::string dataAberturaProposta;      // "YYYY-MM-DDTHH:MM:SS"
    std::string dataEncerramentoProposta;  // "YYYY-MM-DDTHH:MM:SS"
    std::int32_t amparoLegalId = 0;
    std::string linkSistemaOrigem;
    std::string justificativaPresencial;
    std::vector<std::unique_ptr<TItensCompra>> itensCompra;
    const types::TClasseModelo& Classe() const override;
};

}  // namespace qvor::murave::models::fase4::edital
