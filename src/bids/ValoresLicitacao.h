#pragma once
// The value rules of the older-layout bid documents (document format: decimal point, no grouping) and the
// supplier document rule that bidders, partners and quoting parties follow. Texts are UTF-8; lengths count
// characters, not bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"

namespace qvor::bids {

// The text with every non-digit removed, trimmed.
std::string Digitos(std::string_view texto);
// The whole value of "0" followed by the digits of the text (0 when there are none; none either when the
// digits do not fit 64 bits).
std::int64_t InteiroDeDigitos(std::string_view texto);
// The digits of the text read as a number and written back: without leading zeros ("" when there are none).
std::string NumeroSemZeros(std::string_view texto);
// The digits of the text as a 32-bit number ("0" and the digits: 0 without digits); more than 32 bits raise
// std::runtime_error, which ends a run.
int Inteiro32DeDigitos(std::string_view texto);
// Money: two decimals, "0.00".
std::string ValorMoeda(const db::Decimal& valor);
// Money rounded to four decimals first, then "0.00".
std::string ValorMoedaQuatroDecimais(const db::Decimal& valor);
// Five decimals, "0.00000".
std::string ValorCincoDecimais(const db::Decimal& valor);
// "YYYY-MM-DD".
std::string DataDocumento(db::TDateTime data);
// Trimmed, cut to `maximo` characters and trimmed again.
std::string CortaAparado(std::string_view texto, std::size_t maximo);
// Accents replaced, characters outside the accepted set dropped, then cut as CortaAparado.
std::string TextoLimpo(std::string_view texto, std::size_t maximo);
// Number of characters of a UTF-8 text.
std::size_t Caracteres(std::string_view texto);
// "S" when the trimmed value is "S", "N" for any other non-empty value, "" for an empty one.
std::string RespostaSimNao(std::string_view texto);
// The number of a state or federal agreement as the bid documents write it: the digits of the text; a state
// agreement's without leading zeros ("00123" gives "123"), a federal one's with "0" in front ("123" gives
// "0123"); "" when the text holds no digit. The digits stay a digit string, however many they are.
enum class EsferaConvenio { Estadual, Federal };
std::string NumeroConvenio(std::string_view texto, EsferaConvenio esfera);
// A coordinate of a works location: "-" removed, "," turned into ".", trimmed, "0000000" appended, the
// first 10 characters kept and trimmed.
std::string Coordenada(std::string_view texto);

// A supplier as the catalogue's queries give it (DESFOR's columns).
struct DadosFornecedor {
    std::string codigo;          // CODIF (CODIF_SOCIO for a partner): named in the messages
    std::string codtip;          // CODTIP: "01" company, "02" person, any other kind foreign
    std::string numero;          // MURAVE_NUMERO
    std::string estrangeiro;     // ESTRANGEIRO ("S" foreign)
    std::string documentoEstrangeiro;  // ESTRANGEIRO_DOC
};

// The document of a supplier: MURAVE_NUMERO for the kinds 1 and 2 (CODTIP read as a whole number); for any
// other kind the foreign document when the supplier is flagged foreign and has one. Otherwise "0" and the
// finding's text, which the caller ends with the bid's process number.
struct DocumentoFornecedor {
    std::string documento;
    std::string erro;  // "" when the document fits
};
DocumentoFornecedor RegraDocumentoFornecedor(const DadosFornecedor& f);
// The all-modalities document's form of the rule (its bidders, partners and appellants): the kind is "0"
// followed by CODTIP as stored (a kind with blanks in it is outside the list), and MURAVE_NUMERO and the
// foreign document go into the file as stored.
DocumentoFornecedor RegraDocumentoFornecedorComoGravado(const DadosFornecedor& f);
// The same rule for a quoting party of the all-modalities document, as stored too (the kind, MURAVE_NUMERO and
// the foreign document as read), where an empty document is no document either: a supplier of kind 1 or 2
// whose MURAVE_NUMERO is blank gets "0" and the "não se enquadra nos tipos" finding.
DocumentoFornecedor RegraDocumentoCotante(const DadosFornecedor& f);

}  // namespace qvor::bids
