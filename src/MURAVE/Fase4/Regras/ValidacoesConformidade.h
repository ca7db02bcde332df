#pragma once
// The court's business rules of the five Fase 4 documents (edital, licitação, ata, ajuste, empenho),
// run on a document's JSON after its schema validation.
//
// - A finding is a validator finding (IError) built by hand: message "[RULE] text", instance path,
//   custom hint, instance node and, set by ValidarConformidade, the root node. Everything else keeps
//   the empty values of a new finding.
// - A finding is advisory exactly when its message contains "] (indicativo) "; every other one blocks.
// - The rules never raise: members are read through tolerant readers (member names matched ignoring
//   ASCII case, the first match in document order), and missing, null or mistyped members read as
//   the reader's default.
// - Numbers in messages are written with the display format's decimal comma and no grouping
//   (FormatoConformidade()); "today" comes from the clock handed in, read once per call.
// Pure logic: no state, no Qt, no database; the findings point into the document, so they are read
// only while the caller keeps it.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "jsonschema/Validation.h"
#include "platform/json/Json.h"

namespace qvor::os {
class FormatoNumero;
class IRelogio;
}  // namespace qvor::os

namespace qvor::murave::fase4 {

using json::JsonValue;
using TApontamentos = std::vector<jsonschema::IErrorPtr>;

enum class TFase4DocumentoTipo { f4dEdital, f4dLicitacao, f4dAta, f4dAjuste, f4dEmpenho };

// The format of the numbers in findings: decimal comma, no grouping.
const os::FormatoNumero& FormatoConformidade();

// Runs the rule set of the kind given by its ordinal (0 to 4; any other gives no finding) and gives
// every finding without a root node the document as root. apontamentos receives a new list.
void ValidarConformidade(const JsonValue* documento, int tipo, TApontamentos& apontamentos,
                         const os::FormatoNumero& formato, const os::IRelogio& relogio);
// The same with the display format and the program's clock.
void ValidarConformidade(const JsonValue* documento, int tipo, TApontamentos& apontamentos);

// The rule sets.
TApontamentos ValidarConformidadeEdital(const JsonValue* documento, const os::FormatoNumero& formato);
TApontamentos ValidarConformidadeLicitacao(const JsonValue* documento, const os::IRelogio& relogio);
TApontamentos ValidarConformidadeAta(const JsonValue* documento);
TApontamentos ValidarConformidadeAjuste(const JsonValue* documento);
TApontamentos ValidarConformidadeEmpenho(const JsonValue* documento, const os::FormatoNumero& formato,
                                         const os::IRelogio& relogio);

// The edital's PDF: the category of the stored PDF (0 none, 1 the edital or the aviso, 2 only a
// document that serves for direct contracting) against the edital's modality gives 0 (nothing to
// report), 1 (advisory) or 2 (blocking).
int ClassificarPdfEdital(int categoria, int modalidade);
// The finding of a classification (path "#.edital_pdf", no node); none for 0 or any other value.
void ApontamentoPdfEdital(int classe, const std::string& dica, jsonschema::IErrorPtr& apontamento);

// Findings.
jsonschema::IErrorPtr NovoApontamento(const std::string& regra, const std::string& caminho, const std::string& texto,
                                      const JsonValue* no, const std::string& dica);
jsonschema::IErrorPtr NovoApontamentoIndicativo(const std::string& regra, const std::string& caminho,
                                                const std::string& texto, const JsonValue* no,
                                                const std::string& dica);
void AdicionarApontamento(TApontamentos& lista, const std::string& regra, const std::string& caminho,
                          const JsonValue* no, const std::string& dica, const std::string& texto);
bool EhApontamentoIndicativo(const jsonschema::IError* apontamento);
inline bool EhApontamentoIndicativo(const jsonschema::IErrorPtr& apontamento) {
    return EhApontamentoIndicativo(apontamento.get());
}

// Readers. A value that is not an object has no members; absent means no such member or JSON null
// (MembroJson alone gives the null back: a null member is present).
const JsonValue* MembroJson(const JsonValue* objeto, std::string_view nome);
std::string LerTexto(const JsonValue* objeto, std::string_view nome);
int LerInteiro(const JsonValue* objeto, std::string_view nome, int padrao);
double LerNumero(const JsonValue* objeto, std::string_view nome, double padrao);
bool LerLogico(const JsonValue* objeto, std::string_view nome, bool padrao);
const JsonValue* LerObjeto(const JsonValue* objeto, std::string_view nome);
const JsonValue* LerLista(const JsonValue* objeto, std::string_view nome);

// Checks.
std::string ApenasDigitos(std::string_view texto);
// "YYYY-MM-DD" (anything after the tenth character ignored), year 1900 on, a real calendar date.
// On failure false, and data is the zero date (not ok()).
bool LerDataISO(std::string_view texto, std::chrono::year_month_day& data);
int DigitoCpf(std::string_view digitos, int pesoInicial);
bool CpfValido(std::string_view texto);
int DigitoCnpj(std::string_view digitos, int quantidade);
// Digits only: the alphanumeric form is refused.
bool CnpjValido(std::string_view texto);
bool DocumentoPessoaValido(std::string_view documento, std::string_view tipoPessoa);

}  // namespace qvor::murave::fase4
