/*
 * Builds the person type and identifying document of a supplier from loosely filled registration
 * fields; the type is settled first, because it decides which document is kept and in what form.
 */
#include "MURAVE/Fase4/Enums/Pessoa.h"

#include <array>

#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4 {

std::string NormalizarTipoPessoa(std::string_view texto) {
    const std::string t = enums::MaiusculasLocalidade(os::Aparar(texto));
    // Both spellings are listed because capitals do not remove accents.
    for (std::string_view s : {"PJ", "J", "JURIDICA", "JURÍDICA"})
        if (t == s) return "PJ";
    for (std::string_view s : {"PF", "F", "FISICA", "FÍSICA"})
        if (t == s) return "PF";
    for (std::string_view s : {"PE", "E", "ESTRANGEIRO", "ESTRANGEIRA"})
        if (t == s) return "PE";
    return {};
}

TMuraveFase4Pessoa MontarPessoa(std::string_view estrangeiro, std::string_view documentoEstrangeiro,
                                std::string_view documento, std::string_view tipoTexto) {
    std::string digitos;
    for (char c : documento)
        if (c >= '0' && c <= '9') digitos += c;

    TMuraveFase4Pessoa p;
    if (os::IguaisSemCaixa(os::Aparar(estrangeiro), "S")) {
        p.TipoPessoa = "PE";
    } else {
        p.TipoPessoa = NormalizarTipoPessoa(tipoTexto);
        // Reached only when the type text says nothing: 14 digits give "PJ", while 11 digits, or
        // none at all, give "PF".
        if (p.TipoPessoa.empty()) p.TipoPessoa = digitos.size() > 11 ? "PJ" : "PF";
    }
    // Tests the resulting type and not the flag, so a type text such as "E" also leads to the
    // foreign document.
    if (p.TipoPessoa == "PE") {
        p.Documento = os::Aparar(documentoEstrangeiro);
        // The fallback keeps letters and punctuation, since a foreign document need not be made of
        // digits.
        if (p.Documento.empty()) p.Documento = os::Aparar(documento);
    } else {
        p.Documento = digitos;
    }
    return p;
}

}  // namespace qvor::murave::fase4
