#pragma once
// The conversions the contract-area documents share (commitments with contract, amendments, adjustments): the
// namespaces of the root, the source-of-funds code, amounts, dates, whole numbers of 64 bits and the cleaning of
// long texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/Dataset.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "platform/xml/Documento.h"

namespace qvor::bids {

inline constexpr const char* kNamespaceXsiContrato = "http://www.w3.org/2001/XMLSchema-instance";

// Declares on the root, in this order: the default namespace (the court's namespace for `palavra` and one
// blank, the blank being part of the value), ns1 "tagcomum", ns2 "generico", ns3 the word's namespace without
// the blank; then xsi:schemaLocation: the ns3 namespace, a blank, "file:../", the word, "/", the layout name and
// ".XSD". `base` is the court's host origin (MURAVE.INI [XML] NAMESPACE_BASE).
void DeclaraNamespacesContrato(qvor::xml::TXMLNode raiz, std::string_view base, std::string_view palavra,
                                     std::string_view layout);

// The same declarations with the words of ns1, ns2 and ns3 given (one of them `palavra`, the document's own).
void DeclaraNamespacesDocumento(qvor::xml::TXMLNode raiz, std::string_view base, std::string_view palavra,
                                      std::string_view layout, const std::array<std::string_view, 3>& prefixos);

// The layout year written as AnoExercicio (whatever the fiscal year of the database).
int AnoExercicioContrato();

// The source-of-funds group 91 to 98 written as 1 to 8; any other value unchanged.
int FonteRecursosContrato(int grupo);

// The source-of-funds group of a column read as text: 0 when null or blank; os::ErroConversao when not a number.
int GrupoFonteContrato(const db::Field& grupo);

// An amount as the documents write it: first held to four decimals (a half to the even neighbour), then
// written with two decimals (a half away from zero) and "." as separator, no grouping: 1234.5 -> "1234.50".
std::string ValorContrato(const db::Decimal& valor);

// A date as "YYYY-MM-DD".
std::string DataContrato(db::TDateTime data);

// A whole number of up to 64 bits (blanks around and a sign allowed); os::ErroConversao for an empty text or
// anything else.
std::int64_t Inteiro64Contrato(std::string_view texto);
// The same read into 32 bits: a value beyond them is no number either (os::ErroConversao), never a cut one.
int Inteiro32Contrato(std::string_view texto);

// The first `limite` characters (not bytes) of a UTF-8 text.
std::string PrimeirosCaracteres(std::string_view texto, std::size_t limite);

// A long text as the documents carry it: its first `limite` characters, through the single-byte code page
// (a character it cannot hold becomes "?"), accents and symbols removed (RemoveAcentos), no character 31.
std::string LimpaTextoContrato(std::string_view texto, std::size_t limite);

}  // namespace qvor::bids
