/*
 * Describes the five classes of the Edital model, so that code knowing only types::TObjetoModelo
 * can find their fields by name. The nesting follows the fields: TEdital leads to TDescritor, to
 * TPublicidade with its TPublicacoes, and to TItensCompra, and each class describes just its own
 * level. Each description is built at the first call of its Classe, shared by all objects of that
 * class and constant from then on.
 */
#include "MURAVE/Models/Fase4/Edital.h"

namespace qvor::murave::models::fase4::edital {

using types::kObrigatorio;
using types::Membro;

namespace {
// Shared by the five descriptions below, so they all carry the same unit text; the class name
// beside it is what differs.
const char* const kUnidade = "QVOR.Murave.Models.Fase4.Edital";
}

const types::TClasseModelo& TDescritor::Classe() const {
    using C = TDescritor;
    // The quoted name and the field pointer are separate arguments that nothing compares. Renaming
    // a field forces a change to the pointer, but the document name stays as written here until it
    // is edited too.
    static const types::TClasseModelo c{kUnidade, "TDescritor", {
        Membro("municipio", &C::municipio, kObrigatorio),
        Membro("entidade", &C::entidade, kObrigatorio),
        Membro("codigoEdital", &C::codigoEdital, kObrigatorio),
        Membro("dataDocumento", &C::dataDocumento, kObrigatorio),
        Membro("retificacao", &C::retificacao, kObrigatorio),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TPublicacoes::Classe() const {
    using C = TPublicacoes;
    // Of a publication, the date and the veiculoPublicacao number are required; the PNCP
    // identifier and the name of the vehicle are not.
    static const types::TClasseModelo c{kUnidade, "TPublicacoes", {
        Membro("dataPublicacao", &C::dataPublicacao, kObrigatorio),
        Membro("veiculoPublicacao", &C::veiculoPublicacao, kObrigatorio),
        Membro("idContratacaoPNCP", &C::idContratacaoPNCP),
        Membro("veiculoPublicacaoNome", &C::veiculoPublicacaoNome),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TPublicidade::Classe() const {
    using C = TPublicidade;
    // The flag is required and the list is not, so a model with houvePublicacao false can leave
    // publicacoes empty.
    static const types::TClasseModelo c{kUnidade, "TPublicidade", {
        Membro("houvePublicacao", &C::houvePublicacao, kObrigatorio),
        Membro("publicacoes", &C::publicacoes),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TItensCompra::Classe() const {
    using C = TItensCompra;
    // A mark is fixed for the class and cannot depend on another member: valorUnitarioEstimado and
    // valorTotal stay required even for an item whose orcamentoSigiloso is true.
    static const types::TClasseModelo c{kUnidade, "TItensCompra", {
        Membro("numeroItem", &C::numeroItem, kObrigatorio),
        Membro("materialOuServico", &C::materialOuServico, kObrigatorio),
        Membro("tipoBeneficioId", &C::tipoBeneficioId, kObrigatorio),
        Membro("incentivoProdutivoBasico", &C::incentivoProdutivoBasico, kObrigatorio),
        Membro("descricao", &C::descricao, kObrigatorio),
        Membro("quantidade", &C::quantidade, kObrigatorio),
        Membro("unidadeMedida", &C::unidadeMedida, kObrigatorio),
        Membro("orcamentoSigiloso", &C::orcamentoSigiloso, kObrigatorio),
        Membro("valorUnitarioEstimado", &C::valorUnitarioEstimado, kObrigatorio),
        Membro("valorTotal", &C::valorTotal, kObrigatorio),
        Membro("criterioJulgamentoId", &C::criterioJulgamentoId, kObrigatorio),
        Membro("itemCategoriaId", &C::itemCategoriaId, kObrigatorio),
        Membro("patrimonio", &C::patrimonio),
        Membro("codigoRegistroImobiliario", &C::codigoRegistroImobiliario),
    }, nullptr};
    return c;
}

const types::TClasseModelo& TEdital::Classe() const {
    using C = TEdital;
    // Twelve of the 18 members are marked. Both proposal times are among the six that are not, as
    // are codigoUnidadeCompradora and justificativaPresencial.
    static const types::TClasseModelo c{kUnidade, "TEdital", {
        Membro("descritor", &C::descritor, kObrigatorio),
        Membro("publicidade", &C::publicidade, kObrigatorio),
        Membro("codigoUnidadeCompradora", &C::codigoUnidadeCompradora),
        Membro("tipoInstrumentoConvocatorioId", &C::tipoInstrumentoConvocatorioId, kObrigatorio),
        Membro("modalidadeId", &C::modalidadeId, kObrigatorio),
        Membro("modoDisputaId", &C::modoDisputaId, kObrigatorio),
        Membro("numeroCompra", &C::numeroCompra, kObrigatorio),
        Membro("anoCompra", &C::anoCompra, kObrigatorio),
        Membro("numeroProcesso", &C::numeroProcesso, kObrigatorio),
        Membro("objetoCompra", &C::objetoCompra, kObrigatorio),
        Membro("informacaoComplementar", &C::informacaoComplementar),
        Membro("srp", &C::srp, kObrigatorio),
        Membro("dataAberturaProposta", &C::dataAberturaProposta),
        Membro("dataEncerramentoProposta", &C::dataEncerramentoProposta),
        Membro("amparoLegalId", &C::amparoLegalId, kObrigatorio),
        Membro("linkSistemaOrigem", &C::linkSistemaOrigem),
        Membro("justificativaPresencial", &C::justificativaPresencial),
        Membro("itensCompra", &C::itensCompra, kObrigatorio),
    }, nullptr};
    return c;
}

}  // namespace qvor::murave::models::fase4::edital
