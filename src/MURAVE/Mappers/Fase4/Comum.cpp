/*
 * Gives the mappers one shared way to clean digits, write dates and numbers, cut text and round to
 * cents.
 */
#include "MURAVE/Mappers/Fase4/Comum.h"

#include "MURAVE/Fase4/Enums/ValorLicitante.h"

namespace qvor::murave::mappers::fase4 {

std::string SoDigitos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string DataDocumento(double data) {
    // Written as a negation so that NaN also gives the empty text.
    if (!(data > 0)) return {};
    types::TData d;
    d.valor = data;
    return types::DataISO(d);
}

json::JsonPtr NumeroJson(double valor) { return json::JsonValue::MakeNumberText(types::NumeroReal(valor)); }

std::string CortaTexto(const std::string& texto, size_t n) {
    size_t conta = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "ação" cut to 2
        // gives "aç", 3 bytes.
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (conta == n) return texto.substr(0, i);
            ++conta;
        }
    }
    return texto;
}

double ArredondarCentavos(double valor) { return murave::fase4::ArredondarMeioPar(valor, 2); }

}  // namespace qvor::murave::mappers::fase4
