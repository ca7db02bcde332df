/*
 * Describes the Ata, Ajuste and Empenho models as tables that pair each member's document name
 * with a pointer to the field holding it and, where set, the kObrigatorio mark. Code that has only
 * a types::TObjetoModelo reaches the right table through the virtual Classe, so it need not know
 * the concrete class. Each table is built at the first call of its method and then shared by every
 * object of that class. Entries follow the field order of the headers, and a new field needs an
 * entry here to be part of its description.
 */
#include "MURAVE/Models/Fase4/Ajuste.h"
#include "MURAVE/Models/Fase4/Ata.h"
#include "MURAVE/Models/Fase4/Empenho.h"

namespace qvor::murave::models::fase4 {

using types::kObrigatorio;
using types::Membro;
using types::TClasseModelo;

// Three classes here are named TDescritor, one per namespace and each with its own fields; the
// qualified name picks the class, and the unit text in the table tells the descriptions apart.
const TClasseModelo& ata::TDescritor::Classe() const {
    using C = ata::TDescritor;
    // A function-local static is initialised once, even when several threads make the first call
    // together, and lives until the program ends. The compiler checks the field pointers but not
    // the quoted names, so a misspelt name still compiles.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Ata", "TDescritor", {
        Membro("municipio", &C::municipio, kObrigatorio),
        Membro("entidade", &C::entidade, kObrigatorio),
        Membro("codigoEdital", &C::codigoEdital, kObrigatorio),
        Membro("codigoAta", &C::codigoAta, kObrigatorio),
        Membro("anoCompra", &C::anoCompra, kObrigatorio),
        Membro("retificacao", &C::retificacao, kObrigatorio),
    }, nullptr};
    // The reference is to the one shared table, so it outlives the object it was asked from and is
    // not the caller's to free.
    return c;
}

const TClasseModelo& ata::TAta::Classe() const {
    using C = ata::TAta;
    // numeroItem is a list despite its singular name: an Ata covering items 1, 2 and 5 holds three
    // entries in that one vector.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Ata", "TAta", {
        Membro("descritor", &C::descritor, kObrigatorio),
        Membro("numeroItem", &C::numeroItem, kObrigatorio),
        Membro("numeroAtaRegistroPreco", &C::numeroAtaRegistroPreco, kObrigatorio),
        Membro("anoAta", &C::anoAta, kObrigatorio),
        Membro("dataAssinatura", &C::dataAssinatura, kObrigatorio),
        Membro("dataVigenciaInicio", &C::dataVigenciaInicio, kObrigatorio),
        Membro("dataVigenciaFim", &C::dataVigenciaFim, kObrigatorio),
    }, nullptr};
    return c;
}

const TClasseModelo& ajuste::TDescritor::Classe() const {
    using C = ajuste::TDescritor;
    // adesaoParticipacao carries the mark, while the four members after it, which concern the
    // gerenciadora, do not, and neither does codigoAta. The table cannot say that they become
    // necessary when the flag is true.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Ajuste", "TDescritor", {
        Membro("municipio", &C::municipio, kObrigatorio),
        Membro("entidade", &C::entidade, kObrigatorio),
        Membro("adesaoParticipacao", &C::adesaoParticipacao, kObrigatorio),
        Membro("gerenciadoraJurisdicionada", &C::gerenciadoraJurisdicionada),
        Membro("cnpjGerenciadora", &C::cnpjGerenciadora),
        Membro("municipioGerenciador", &C::municipioGerenciador),
        Membro("entidadeGerenciadora", &C::entidadeGerenciadora),
        Membro("codigoEdital", &C::codigoEdital, kObrigatorio),
        Membro("codigoAta", &C::codigoAta),
        Membro("codigoContrato", &C::codigoContrato, kObrigatorio),
        Membro("retificacao", &C::retificacao, kObrigatorio),
    }, nullptr};
    return c;
}

const TClasseModelo& ajuste::TAjuste::Classe() const {
    using C = ajuste::TAjuste;
    // Twelve of the 29 members have no mark, among them the three of the subcontracted supplier
    // and the two instalment members. The mapper does not go by these marks, so changing one here
    // leaves the JSON it writes as it was.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Ajuste", "TAjuste", {
        Membro("descritor", &C::descritor, kObrigatorio),
        Membro("fonteRecursosContratacao", &C::fonteRecursosContratacao, kObrigatorio),
        Membro("itens", &C::itens, kObrigatorio),
        Membro("tipoContratoId", &C::tipoContratoId, kObrigatorio),
        Membro("numeroContratoEmpenho", &C::numeroContratoEmpenho, kObrigatorio),
        Membro("anoContrato", &C::anoContrato, kObrigatorio),
        Membro("processo", &C::processo),
        Membro("categoriaProcessoId", &C::categoriaProcessoId, kObrigatorio),
        Membro("receita", &C::receita, kObrigatorio),
        Membro("despesas", &C::despesas),
        Membro("codigoUnidade", &C::codigoUnidade),
        Membro("niFornecedor", &C::niFornecedor, kObrigatorio),
        Membro("tipoPessoaFornecedor", &C::tipoPessoaFornecedor, kObrigatorio),
        Membro("nomeRazaoSocialFornecedor", &C::nomeRazaoSocialFornecedor, kObrigatorio),
        Membro("niFornecedorSubContratado", &C::niFornecedorSubContratado),
        Membro("tipoPessoaFornecedorSubContratado", &C::tipoPessoaFornecedorSubContratado),
        Membro("nomeRazaoSocialFornecedorSubContratado", &C::nomeRazaoSocialFornecedorSubContratado),
        Membro("objetoContrato", &C::objetoContrato, kObrigatorio),
        Membro("informacaoComplementar", &C::informacaoComplementar),
        Membro("valorInicial", &C::valorInicial, kObrigatorio),
        Membro("numeroParcelas", &C::numeroParcelas),
        Membro("valorParcela", &C::valorParcela),
        Membro("valorGlobal", &C::valorGlobal),
        Membro("valorAcumulado", &C::valorAcumulado),
        Membro("dataAssinatura", &C::dataAssinatura, kObrigatorio),
        Membro("dataVigenciaInicio", &C::dataVigenciaInicio, kObrigatorio),
        Membro("dataVigenciaFim", &C::dataVigenciaFim, kObrigatorio),
        Membro("vigenciaMeses", &C::vigenciaMeses),
        Membro("tipoObjetoContrato", &C::tipoObjetoContrato, kObrigatorio),
    }, nullptr};
    return c;
}

const TClasseModelo& empenho::TDescritor::Classe() const {
    using C = empenho::TDescritor;
    // Unlike the Ajuste descriptor, this one has no codigoContrato: the contract's code sits one
    // level up, in TEmpenho, while numeroEmpenho and anoEmpenho are kept here.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Empenho", "TDescritor", {
        Membro("municipio", &C::municipio, kObrigatorio),
        Membro("entidade", &C::entidade, kObrigatorio),
        Membro("numeroEmpenho", &C::numeroEmpenho, kObrigatorio),
        Membro("anoEmpenho", &C::anoEmpenho, kObrigatorio),
        Membro("retificacao", &C::retificacao, kObrigatorio),
    }, nullptr};
    return c;
}

const TClasseModelo& empenho::TEmpenho::Classe() const {
    using C = empenho::TEmpenho;
    // Three of the nine members are marked. An unmarked one, such as valorTotal, is still written
    // by the mapper, so the absence of a mark must not be read as absence from its JSON.
    static const TClasseModelo c{"QVOR.Murave.Models.Fase4.Empenho", "TEmpenho", {
        Membro("descritor", &C::descritor, kObrigatorio),
        Membro("codigoContrato", &C::codigoContrato, kObrigatorio),
        Membro("dataEmissaoEmpenho", &C::dataEmissaoEmpenho, kObrigatorio),
        Membro("valorTotal", &C::valorTotal),
        Membro("tipoPessoa", &C::tipoPessoa),
        Membro("niCredorFornecedor", &C::niCredorFornecedor),
        Membro("nomeCredorFornecedor", &C::nomeCredorFornecedor),
        Membro("codigoNaturezaDespesa", &C::codigoNaturezaDespesa),
        Membro("fonteRecurso", &C::fonteRecurso),
    }, nullptr};
    return c;
}

}  // namespace qvor::murave::models::fase4
