#pragma once
// The preparation of another body's monthly document before its import, on a copy in memory: the chosen
// file is only read. The import prepares it on the parsed document (PreparaCopia): a document without the
// maker's mark gets its root element renamed and given the canonical namespaces of its family (the court's
// base, the schema of the fiscal year); every document is cleaned (empty default-namespace declarations
// dropped, a bare "&" that starts no reference written "E"). The line rewrite that earlier versions applied
// to the text (AlteraTopoXml, NormalizaCopia, LimpaCopia) stays for comparison with their results. Also the
// two conversions the element mapper uses. No widgets, no database.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace qvor::importacao {

// The document kinds of the type list, in its order.
enum class TTipoArquivo : int { Cadastros = 0, ContasContabeis = 1, ContasCorrentes = 2 };

// The type list's texts ("CADASTROS CONTÁBEIS", "CONTAS CONTÁBEIS", "CONTAS CORRENTES").
const std::vector<std::string>& TextosTipoArquivo();
// The month list's 14 texts ("JANEIRO" … "DEZEMBRO", "13º ENCERRAMENTO PARCIAL", "14º ENCERRAMENTO FINAL").
const std::vector<std::string>& TextosMes();
// The DESCRITOR type word of a kind: "CADASTRO", "CONTABIL" or "CORRENTE".
std::string TipoDescritor(TTipoArquivo tipo);
// The month with two digits ("01" to "14").
std::string MesDoisDigitos(int mes);

// The copy's lines, without their line ends.
std::vector<std::string> LinhasDoTexto(std::string_view texto);
// The lines joined with CR LF.
std::string JuntaLinhas(const std::vector<std::string>& linhas);

// Whether the fourth line holds the maker's mark "BRESANTO" (a copy of fewer than four lines has none).
bool TemMarcaBresanto(const std::vector<std::string>& linhas);

// Replaces the first root start tag found (the markers in their fixed order, from the first line) by the
// canonical one of its family, a line for each declaration: the old tag's lines are those up to the first holding
// ">". anoFiscal: the client record's fiscal year (the final-closing families name the schema of the
// year before); baseNamespace: the court's namespace base. Lines without a marker stay; a copy without
// any marker is not changed. Answers whether a tag was replaced.
bool AlteraTopoXml(std::vector<std::string>& linhas, int anoFiscal, std::string_view baseNamespace);
// Every "><" of the text split with CR LF.
std::string QuebraTags(std::string_view texto);
// The normalisation of a copy without the maker's mark: the root tag, then a tag per line.
std::string NormalizaCopia(std::string_view copia, int anoFiscal, std::string_view baseNamespace);

// One line cleaned: each empty default-namespace declarations (a blank, xmlns= and "") removed, each bare
// "&" that starts no character or entity reference written "E".
std::string LimpaLinha(std::string_view linha);
// Every line of the copy cleaned (the line ends become CR LF).
std::string LimpaCopia(std::string_view copia);

// The registers file test: the path in upper case with "Ç" as "C" must hold "ENCERRAMENTO" for month 13,
// else the month's list text with "Ç" as "C" ("MARCO"; the whole "14º ENCERRAMENTO FINAL" for 14).
bool ArquivoDoMes(std::string_view caminho, int mes);

// The application code normalised by fiscal year (empty for a blank code). The digits after the group that
// it reads must be a whole number, else the conversion error (os::ErroConversao).
std::string RETORNA_APLICACAO(std::string_view CODIGO, int anoFiscal);
// Every "." of an amount written "," in the previous-year mode; the text unchanged otherwise.
std::string AjustaSeparadorDecimal(std::string_view valor, bool anoAnterior);

}  // namespace qvor::importacao

// ---- the preparation on the parsed document ----

namespace qvor::xml {
class TXMLDocument;
}

namespace qvor::importacao {

// The chosen file prepared for the import: its text decoded (a UTF-16 file with a byte-order mark read as
// UTF-8), every bare "&" written "E", parsed as any outside document; on the tree every empty
// default-namespace declaration dropped and, for a file without the maker's mark, the root element renamed
// and given the canonical namespaces and schema of its family. Nothing else of the document changes.
// A large document kept as its prepared text (UTF-8, every bare "&" already written "E"), well formed,
// for the import to read again piece by piece (never as a whole tree).
struct TTextoPreparado {
    std::string texto;
    bool convertido = false;  // the text was converted to UTF-8 (its declaration names another encoding)
    bool marcado = false;     // the fourth line holds "BRESANTO": the root keeps its name
    std::string nome;         // the document's name (its path) for the parser
    bool atributosConferidos = false;  // read whole once already: within the parser's attribute limit
};
struct TCopiaPreparada {
    bool marcado = false;                          // the fourth line holds "BRESANTO"
    std::shared_ptr<xml::TXMLDocument> documento;  // none when the text is not well formed or kept in pieces
    std::shared_ptr<const TTextoPreparado> emPartes;  // a large well-formed document: its prepared text
    std::string texto;                             // the prepared document (UTF-8, a tag per line), or the cleaned text
    bool textoCompleto = true;                     // false: `texto` holds only the document's first kMaximoTextoCopia bytes
    int linha = 0, coluna = 0;                     // the first fault (1-based) when not well formed
    std::string motivo;                            // ... and its reason, in Portuguese
};
// The prepared text is kept up to this size (the screen shows a large document's beginning only).
constexpr std::size_t kMaximoTextoCopia = 8 * 1024 * 1024;
// Every child of an element unlinked and freed, but `exceto`: the walk and the piece-by-piece preparation free
// what they are done with.
void LiberaFilhos(_xmlNode* pai, const _xmlNode* exceto = nullptr);

TCopiaPreparada PreparaCopia(std::string_view bytes, int anoFiscal, std::string_view baseNamespace,
                             const std::string& nomeDocumento = {});
// The same on bytes it may take over (a large file is then not copied).
TCopiaPreparada PreparaCopiaTomando(std::string&& bytes, int anoFiscal, std::string_view baseNamespace, const std::string& nomeDocumento = {});

// The same for a large document: it is parsed piece by piece and never held as a whole tree; the memo's
// text is the prepared beginning of the document (the tree of its first kMaximoTextoCopia bytes, root and
// declarations prepared as above), and `emPartes` keeps the prepared text for the import.
TCopiaPreparada PreparaCopiaEmPartes(std::string&& bytes, int anoFiscal, std::string_view baseNamespace,
                                     const std::string& nomeDocumento = {});
// The name a root element takes in the preparation ("BalanceteContabilGeral_13" for a root whose name
// begins with it), or the name unchanged.
std::string NomeRaizCanonico(const std::string& nome);

// A parsed document as text (UTF-8, an element per line where it has no text between its tags), at most
// `limite` bytes of it (whole characters); `completo` says whether it all fitted.
std::string TextoDoDocumento(const xml::TXMLDocument& documento, std::size_t limite, bool* completo = nullptr);
// The maker's mark in the fourth line of a text (only its first four lines are read).
bool TemMarcaBresanto(std::string_view texto);
// The text of a file with a UTF-16 byte-order mark as UTF-8 (its declaration then says UTF-8); any other
// text unchanged.
std::string DecodificaUtf16(std::string_view bytes);
// Every bare "&" (one that starts no character or entity reference) written "E", in one pass.
std::string TrocaEComercial(std::string_view texto);
void TrocaEComercialNoTexto(std::string& texto);  // the same in place
// On a parsed document: every empty default-namespace declaration dropped (the elements it covered take
// the namespace in force above them).
void RemoveNamespacesVazios(xml::TXMLDocument& documento);
// On a parsed document: the root renamed and given the canonical namespaces and schema of its family, when
// its name begins with one of the family roots (in their fixed order); its other attributes go, the
// declarations of other prefixes stay (the elements below may use them). Answers whether it was replaced.
bool NormalizaRaiz(xml::TXMLDocument& documento, int anoFiscal, std::string_view baseNamespace);

// Where the beginning of a large text is cut for a memo: just after the last end tag, within its first
// `limite` bytes, of an element at record level or above (at most two levels below the root: a record of a
// record list, the descriptor), else of any element; `npos` when none ends there. `elemento` takes that
// element's name and `linha` the line (1-based) of its end tag.
struct TCorteMemo {
    std::size_t fim = std::string_view::npos;
    std::string elemento;
    int linha = 0;
};
TCorteMemo CorteEmFimDeElemento(std::string_view texto, std::size_t limite);
// The note after a memo's beginning: the file's size and, when the cut falls after an element, which one.
std::string NotaDoCorte(std::uintmax_t tamanhoArquivo, const TCorteMemo& corte, const std::string& quemLeTudo);

}  // namespace qvor::importacao
