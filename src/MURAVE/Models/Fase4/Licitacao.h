/*
 * Holds one document tree as plain data: the root owns its descriptor and its lists, and each item
 * owns its bidders, so destroying the root frees the whole tree and the root cannot be copied.
 * Every type hands out its member table through Classe(), which TJSONMarshal walks to read the
 * fields and write them as JSON. Numbers start at zero and texts and lists start empty, which the
 * marshaller leaves out unless the member carries the required mark.
 */
#pragma once
// The Licitacao document: how one announced bid process went, item by item and bidder by bidder.
// Every field is named like its member in the document; the class descriptions are in Licitacao.cpp.
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Types/JsonMarshal.h"

namespace qvor::murave::models::fase4::licitacao {

using types::TData;

// Each document (Ata, Edital, Licitacao) has a descriptor of its own: the court asks each for other members.
class TDescritor : public types::TObjetoModelo {
public:
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    std::string codigoEdital;
    bool retificacao = false;
    const types::TClasseModelo& Classe() const override;
};

class TCpfsCondutores : public types::TObjetoModelo {
public:
    std::string cpfCondutor;
    const types::TClasseModelo& Classe() const override;
};

class TIndicesEconomicos : public types::TObjetoModelo {
public:
    std::int32_t tipoIndice = 0;
    std::string nomeIndice;
    double valorIndice = 0.0;
    const types::TClasseModelo& Classe() const override;
};

class TLicitantes : public types::TObjetoModelo {
public:
    std::string tipoPessoaId;
    std::string niPessoa;
    std::string nomeRazaoSocial;
    std::int32_t declaracaoMEouEPP = 0;
    double valor = 0.0;
    std::int32_t resultadoHabilitacao = 0;
    const types::TClasseModelo& Classe() const override;
};

class TItens : public types::TObjetoModelo {
public:
    std::int32_t numeroItem = 0;
    std::int32_t tipoOrcamento = 0;
    double valor = 0.0;
    // A date left untouched is day serial 0, written as "1899-12-30"; the marshaller keeps it only
    // for a required member and then records its path.
    TData dataOrcamento;
    std::int32_t situacaoCompraItemId = 0;
    TData dataSituacaoItem;
    std::string tipoValor;
    std::int32_t tipoProposta = 0;
    // A null pointer in the list is written as null and keeps its position, so the indexes of
    // later elements do not shift.
    std::vector<std::unique_ptr<TLicitantes>> licitantes;
    const types::TClasseModelo& Classe() const override;
};

class TLicitacao : public types::TObjetoModelo {
public:
    // Created together with the document, so callers can fill it at once; if it were reset, the
    // marshaller would write null.
    std::unique_ptr<TDescritor> descritor = std::make_unique<TDescritor>();
    std::int32_t recursoBID = 0;
    std::int32_t aberturaPreQualificacaoBID = 0;
    std::int32_t editalPreQualificacaoBID = 0;
    std::int32_t julgamentoPreQualificacaoBID = 0;
    std::int32_t edital2FaseBID = 0;
    std::int32_t julgamentoPropostasBID = 0;
    std::int32_t julgamentoNegociacaoBID = 0;
    std::int32_t tipoNatureza = 0;
    std::int32_t viabilidadeContratacao = 0;
    std::int32_t interposicaoRecurso = 0;
    std::int32_t audienciaPublica = 0;
    std::int32_t exigenciaGarantiaLicitantes = 0;
    double percentualValor = 0.0;
    std::int32_t exigenciaAmostra = 0;
    // False does not count as empty for the marshaller, unlike a zero integer.
    bool quitacaoTributosFederais = false;
    bool quitacaoTributosEstaduais = false;
    bool quitacaoTributosMunicipais = false;
    std::int32_t exigenciaVisitaTecnica = 0;
    bool exigenciaCurriculo = false;
    bool exigenciaVistoCREA = false;
    bool declaracaoRecursosContratacao = false;
    std::vector<std::int32_t> fonteRecursosContratacao;
    bool contratacaoConduzida = false;
    std::vector<std::unique_ptr<TCpfsCondutores>> cpfsCondutores;
    std::int32_t exigenciaIndicesEconomicos = 0;
    std::vector<std::unique_ptr<TIndicesEconomicos>> indicesEconomicos;
    std::vector<std::unique_ptr<TItens>> itens;
    const types::TClasseModelo& Classe() const override;
};

}  // namespace qvor::murave::models::fase4::licitacao
