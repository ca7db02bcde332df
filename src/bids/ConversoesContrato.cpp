/*
 * Turns column values and texts into the strings and numbers the XML documents carry, and writes
 * the namespace block of their root. The functions keep no state, so they can be called in any
 * order. Group codes are read through the 32-bit reader, which rests on the 64-bit one, so a text
 * that is no number raises the same error from each.
 */
#include "bids/ConversoesContrato.h"

#include <limits>
#include <string>

#include "DataModules/tdm/Layouts.h"
#include "platform/db/Charset.h"
#include "platform/os/ErroConversao.h"
#include "shell/NamespaceTribunal.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

void DeclaraNamespacesContrato(xml::TXMLNode raiz, std::string_view base, std::string_view palavra,
                               std::string_view layout) {
    DeclaraNamespacesDocumento(raiz, base, palavra, layout, {"tagcomum", "generico", palavra});
}

void DeclaraNamespacesDocumento(xml::TXMLNode raiz, std::string_view base, std::string_view palavra,
                                std::string_view layout, const std::array<std::string_view, 3>& prefixos) {
    const std::string ns = shell::NamespaceTribunal(base, palavra);
    raiz.DeclareNamespace("", ns + " ");
    const char* const nomes[] = {"ns1", "ns2", "ns3"};
    for (std::size_t i = 0; i < prefixos.size(); ++i)
        raiz.DeclareNamespace(nomes[i], prefixos[i] == palavra ? ns : shell::NamespaceTribunal(base, prefixos[i]));
    raiz.SetAttributeNS("xsi:schemaLocation", kNamespaceXsiContrato,
                        ns + " file:../" + std::string(palavra) + "/" + std::string(layout) + ".XSD");
}

int AnoExercicioContrato() { return std::stoi(datamodules::kAnoLayoutPrograma); }

int FonteRecursosContrato(int grupo) { return grupo >= 91 && grupo <= 98 ? grupo - 90 : grupo; }

int GrupoFonteContrato(const db::Field& grupo) {
    if (grupo.IsNull()) return 0;
    const std::string texto = grupo.AsString();
    // Blank text is caught here because Inteiro32Contrato raises on an empty one.
    if (texto.find_first_not_of(" \t") == std::string::npos) return 0;
    return Inteiro32Contrato(texto);
}

std::string ValorContrato(const db::Decimal& valor) {
    // The two roundings can differ from a single one: 0.00495 becomes 0.0050 and then "0.01",
    // while 0.00485 becomes 0.0048 and then "0.00".
    return valor.Round(4, db::RoundingMode::HalfEven).Format(2, '.', '\0');
}

std::string DataContrato(db::TDateTime data) { return db::FormatDateISO(data); }

std::int64_t Inteiro64Contrato(std::string_view texto) {
    std::string_view t = texto;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (auto v = qvor::xml::ConverteInteiro64(t)) return *v;
    throw os::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
}

int Inteiro32Contrato(std::string_view texto) {
    const std::int64_t v = Inteiro64Contrato(texto);
    // 2147483648 passes the 64-bit read but raises here; without this test the cast would yield a
    // different number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw os::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
    return static_cast<int>(v);
}

std::string PrimeirosCaracteres(std::string_view texto, std::size_t limite) {
    std::size_t corte = 0, caracteres = 0;
    while (corte < texto.size() && caracteres < limite) {
        const auto b = static_cast<unsigned char>(texto[corte]);
        // The lead byte gives the sequence length: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means 4.
        // A stray continuation byte counts as one character, so the loop always advances.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        corte += n;
        ++caracteres;
    }
    if (corte > texto.size()) corte = texto.size();
    return std::string(texto.substr(0, corte));
}

std::string LimpaTextoContrato(std::string_view texto, std::size_t limite) {
    // The cut comes first, so the limit counts characters of the source text; dropping character
    // 31 later can leave fewer.
    const std::string umByte = db::Utf8ToWin1252(PrimeirosCaracteres(texto, limite), db::Unrepresentable::Question);
    std::string r = shell::RemoveAcentos(db::Win1252ToUtf8(umByte));
    std::string s;
    for (char c : r)
        if (c != '\x1F') s.push_back(c);
    return s;
}

}  // namespace qvor::bids
