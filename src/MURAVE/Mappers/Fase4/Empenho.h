#pragma once
// The Empenho document's mapper: checks the generator's input record, fills the TEmpenho model and
// writes its JSON member by member.
#include <memory>
#include <string>
#include <string_view>

#include "MURAVE/Mappers/Fase4/Comum.h"
#include "MURAVE/Models/Fase4/Empenho.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::mappers::fase4 {

// The commitment as the generator read it.
struct TEmpenhoDadosInput {
    std::int32_t municipio = 0;
    std::int32_t entidade = 0;
    std::string numeroEmpenho;
    std::int32_t anoEmpenho = 0;
    bool retificacao = false;
    std::string codigoContrato;
    double dataEmissaoEmpenho = 0.0;  // 0: none
    double valorTotal = 0.0;
    std::string tipoPessoa;
    std::string niCredorFornecedor;
    std::string nomeCredorFornecedor;
    std::string naturezaDespesa;
    std::int32_t fonteRecurso = 0;
    std::int32_t tipoContratoId = 0;
};

class TEmpenhoFase4Mapper {
public:
    using TEmpenho = models::fase4::empenho::TEmpenho;

    // Raises EMapeamentoFase4 with the message of the first failed check; "today" is the clock's day.
    static void Validar(const TEmpenhoDadosInput& dados, const os::IRelogio& relogio);
    static void Validar(const TEmpenhoDadosInput& dados);  // the program's clock
    // Validar, then the model; the caller owns it.
    static std::unique_ptr<TEmpenho> Mapear(const TEmpenhoDadosInput& dados, const os::IRelogio& relogio);
    static std::unique_ptr<TEmpenho> Mapear(const TEmpenhoDadosInput& dados);
    // Every member, in the document's order; nullptr for no model.
    static json::JsonPtr ParaJSON(const TEmpenho* empenho);
    // Takes the value and creditor members out of a document before the batch stores it.
    static void RemoverMembrosOpcionais(json::JsonValue* documento);

    // "PJ", "PF" or "PE" of the type text, or by the document when the text names none; raises
    // EMapeamentoFase4 for an empty document or one of digits only that is neither a CPF nor a CNPJ.
    static std::string NormalizarTipoPessoa(std::string_view documento, std::string_view tipo);
    // A foreign document keeps every visible character; the others keep their digits.
    static std::string LimparDocumento(std::string_view documento, std::string_view tipo);
    // The digits of the expense nature: six get "00" appended, more than eight are cut to eight.
    static std::string NaturezaDespesa8(std::string_view natureza);
    // 1 to 8 or 91 to 99.
    static bool FonteValida(std::int32_t fonte);
};

}  // namespace qvor::murave::mappers::fase4
