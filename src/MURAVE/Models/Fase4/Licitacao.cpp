/*
 * Describes the six classes of the Licitacao model, giving for each one its members' document
 * names, the fields that hold them and which are required. Calling Classe through the base type
 * returns the table of the object's actual class, so a walk over the model can take each nested
 * object in turn without knowing its type. The tables depend on nothing in the object: two objects
 * of one class return the same table whatever their fields hold.
 */
#include "MURAVE/Models/Fase4/Licitacao.h"

namespace qvor::murave::models::fase4::licitacao {

using types::kObrigatorio;
using types::Membro;

namespace {
// Goes into all six tables; together with the class name it separates this TDescritor from those
// of the other Fase 4 documents.
const char* const kUnidade = "QVOR.Murave.Models.Fase4.Licitacao";
}

// Shaped like the Edital's descriptions, but of another court document: the members differ.
const types::TClasseModelo& TDescritor::Classe() const {
    using C = TDescritor;
    // Has no dataDocumento, which the Edital's descriptor requires; the two tables are not
    // interchangeable even though the class names match.
    static const types::TClasseModelo c{kUnidade, "TDescritor", {
        Membro("municipio", &C::municipio, kObrigatorio),
        Membro("entidade", &C::entidade, kObrigatorio),
        Membro("codigoEdital", &C::codigoEdital, kObrigatorio),
        Membro("retificacao", &C::retificacao, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TCpfsCondutores::Classe() const {
    // A class of a single member: the CPF is described as a named member of an object, not as a
    // bare text.
    static const types::TClasseModelo c{kUnidade, "TCpfsCondutores", {
        Membro("cpfCondutor", &TCpfsCondutores::cpfCondutor, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TIndicesEconomicos::Classe() const {
    using C = TIndicesEconomicos;
    // nomeIndice is the one member here without a mark; the type and the value of an index are
    // required.
    static const types::TClasseModelo c{kUnidade, "TIndicesEconomicos", {
        Membro("tipoIndice", &C::tipoIndice, kObrigatorio),
        Membro("nomeIndice", &C::nomeIndice),
        Membro("valorIndice", &C::valorIndice, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TLicitantes::Classe() const {
    using C = TLicitantes;
    // The bidder's type, number, ME or EPP declaration and qualification result are required,
    // while the name and the offered valor are not, so an entry without an amount still meets the
    // marks.
    static const types::TClasseModelo c{kUnidade, "TLicitantes", {
        Membro("tipoPessoaId", &C::tipoPessoaId, kObrigatorio),
        Membro("niPessoa", &C::niPessoa, kObrigatorio),
        Membro("nomeRazaoSocial", &C::nomeRazaoSocial),
        Membro("declaracaoMEouEPP", &C::declaracaoMEouEPP, kObrigatorio),
        Membro("valor", &C::valor),
        Membro("resultadoHabilitacao", &C::resultadoHabilitacao, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TItens::Classe() const {
    using C = TItens;
    // valor and dataOrcamento are unmarked although tipoOrcamento is required, so the kind of
    // budget must be given even when its amount and date are not. The bidders hang from each item,
    // not from TLicitacao, so a bidder taking part in two items is entered under both.
    static const types::TClasseModelo c{kUnidade, "TItens", {
        Membro("numeroItem", &C::numeroItem, kObrigatorio),
        Membro("tipoOrcamento", &C::tipoOrcamento, kObrigatorio),
        Membro("valor", &C::valor),
        Membro("dataOrcamento", &C::dataOrcamento),
        Membro("situacaoCompraItemId", &C::situacaoCompraItemId, kObrigatorio),
        Membro("dataSituacaoItem", &C::dataSituacaoItem, kObrigatorio),
        Membro("tipoValor", &C::tipoValor, kObrigatorio),
        Membro("tipoProposta", &C::tipoProposta, kObrigatorio),
        Membro("licitantes", &C::licitantes, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TLicitacao::Classe() const {
    using C = TLicitacao;
    // Only seven of the 28 members are marked: descritor, recursoBID, tipoNatureza,
    // interposicaoRecurso, exigenciaGarantiaLicitantes, contratacaoConduzida and itens. Several of
    // these stand before unmarked details, as recursoBID does before the six other BID members and
    // exigenciaGarantiaLicitantes before percentualValor. The table does not express such a
    // dependency, so code that needs a detail for a given answer has to test for it itself.
    static const types::TClasseModelo c{kUnidade, "TLicitacao", {
        Membro("descritor", &C::descritor, kObrigatorio),
        Membro("recursoBID", &C::recursoBID, kObrigatorio),
        Membro("aberturaPreQualificacaoBID", &C::aberturaPreQualificacaoBID),
        Membro("editalPreQualificacaoBID", &C::editalPreQualificacaoBID),
        Membro("julgamentoPreQualificacaoBID", &C::julgamentoPreQualificacaoBID),
        Membro("edital2FaseBID", &C::edital2FaseBID),
        Membro("julgamentoPropostasBID", &C::julgamentoPropostasBID),
        Membro("julgamentoNegociacaoBID", &C::julgamentoNegociacaoBID),
        Membro("tipoNatureza", &C::tipoNatureza, kObrigatorio),
        Membro("viabilidadeContratacao", &C::viabilidadeContratacao),
        Membro("interposicaoRecurso", &C::interposicaoRecurso, kObrigatorio),
        Membro("audienciaPublica", &C::audienciaPublica),
        Membro("exigenciaGarantiaLicitantes", &C::exigenciaGarantiaLicitantes, kObrigatorio),
        Membro("percentualValor", &C::percentualValor),
        Membro("exigenciaAmostra", &C::exigenciaAmostra),
        Membro("quitacaoTributosFederais", &C::quitacaoTributosFederais),
        Membro("quitacaoTributosEstaduais", &C::quitacaoTributosEstaduais),
        Membro("quitacaoTributosMunicipais", &C::quitacaoTributosMunicipais),
        Membro("exigenciaVisitaTecnica", &C::exigenciaVisitaTecnica),
        Membro("exigenciaCurriculo", &C::exigenciaCurriculo),
        Membro("exigenciaVistoCREA", &C::exigenciaVistoCREA),
        Membro("declaracaoRecursosContratacao", &C::declaracaoRecursosContratacao),
        Membro("fonteRecursosContratacao", &C::fonteRecursosContratacao),
        Membro("contratacaoConduzida", &C::contratacaoConduzida, kObrigatorio),
        Membro("cpfsCondutores", &C::cpfsCondutores),
        Membro("exigenciaIndicesEconomicos", &C::exigenciaIndicesEconomicos),
        Membro("indicesEconomicos", &C::indicesEconomicos),
        Membro("itens", &C::itens, kObrigatorio),
    }, nullptr};
    return c;
}

}  // namespace qvor::murave::models::fase4::licitacao
