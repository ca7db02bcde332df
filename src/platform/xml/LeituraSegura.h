// Reading of documents that come from outside (files chosen by users, documents of other bodies, schemas).
//
// Nothing is fetched: no network access, no DTD loading, no substitution of external entities. The
// process-wide external-entity loader refuses every resource, except that while a schema is being loaded
// on a thread (LiberacaoPastaEsquemas) it lets through files that lie inside that schema's folder.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/Documento.h"

struct _xmlParserCtxt;
struct _xmlNode;

namespace qvor::xml {

// Installs the refusing external-entity loader (once per process; every entry point calls it).
void GarantaCarregadorSeguro();

// A document that is not well formed, with the position of the first fault (1-based; 0 when unknown).
class ErroLeituraXML : public std::runtime_error {
public:
    ErroLeituraXML(const std::string& mensagem, int linha, int coluna)
        : std::runtime_error(mensagem), linha_(linha), coluna_(coluna) {}
    int Linha() const { return linha_; }
    int Coluna() const { return coluna_; }

private:
    int linha_;
    int coluna_;
};

// Parses a document from its bytes (ErroLeituraXML, in Portuguese, when it is not well formed; a namespace
// prefix used and not declared is let through, as the import's preparation gives such names their
// namespace). A document declared ISO-8859-1 is read with the bytes 0x80 to 0x9F
// taken as their Windows-1252 characters, since earlier installations wrote those bytes. Blank text between
// elements is dropped, so that the document's text lines are indented again.
TXMLDocument LerDocumentoExterno(std::string_view bytes, std::string_view nomeDocumento = {});
// Parses a file; the file itself is only read.
TXMLDocument LerArquivoExterno(const std::filesystem::path& arquivo);
// The same for a reader that holds a document to the namespace rules too: any fault of them (a prefix used
// and not declared, a declaration or a name the rules forbid, one attribute twice through two prefixes of
// one namespace) refuses it (ErroLeituraXML with the first such fault).
TXMLDocument LerDocumentoExternoComNamespaces(std::string_view bytes, std::string_view nomeDocumento = {});

// The bytes of a document declared ISO-8859-1 converted to UTF-8 (0x80 to 0x9F as Windows-1252);
// other documents are returned unchanged. Exposed for the readers that parse by themselves.
std::string NormalizaCodificacao(std::string_view bytes, bool* convertido = nullptr);

// The parser shared by every reader of outside text: the options given, never entity substitution, DTD
// loading or network access; a document that declares an entity or refers to one other than the
// predefined ones is refused (its message in Portuguese), so no entity is ever expanded. On success
// `doc` is the parsed document (the caller frees it); otherwise `doc` is null and the position and
// message tell the first fault.
// The message is in Portuguese (MotivoLeitura), the parser's own text after it in parentheses. Content after
// the document's end (a NUL byte included) is refused as any other trailing content. A document that is well
// formed but breaks the namespace rules (a prefix it never declared among them) is parsed (`doc` set) with
// `namespacesValidos` false and the first such fault in the `namespace*` fields: each reader decides whether
// that refuses it.
struct ResultadoAnalise {
    _xmlDoc* doc = nullptr;
    int linha = 0;
    int coluna = 0;
    std::string mensagem;
    int codigo = 0;  // the parser's error code (0: none, or a refusal of this reader's own)
    bool namespacesValidos = true;
    int linhaNamespace = 0;
    int colunaNamespace = 0;
    std::string mensagemNamespace;
};
ResultadoAnalise AnalisaTextoSeguro(const std::string& texto, int opcoes, const char* nome, const char* codificacao);
// The same parse with the tree built piece by piece: `inicio` is called once an element's start tag is read
// (the element in the tree, its children still to come) and `fim` once its end tag is read (its subtree
// complete). A hook may unlink and free elements that are complete, so a large document is never held
// whole; one that answers false stops the parse (`parado` then true). An exception thrown by a hook
// stops the parse and is thrown again by this function, after the parser is freed.
struct GanchosAnalise {
    std::function<bool(_xmlParserCtxt*, _xmlNode*)> inicio, fim;
    bool parado = false;
    // The text handed to the parser in pieces, so it holds no copy of it all. A blank between two tags that
    // a piece ends on may then be kept as a text node (the elements and their texts are the same).
    bool emPedacos = false;
    // The text passed the attribute limit in an earlier read of it (the same text): not scanned again.
    bool atributosConferidos = false;
    // Set by a hook that needs nothing more of the tree: the rest of the text is only checked (the same
    // faults found at the same places), no more of it is built and no hook is called again.
    bool soConferir = false;
};
ResultadoAnalise AnalisaTextoSeguro(const std::string& texto, int opcoes, const char* nome, const char* codificacao,
                                    GanchosAnalise* ganchos);
// The line of the first element with more attributes than the shared parser accepts (it refuses such a
// document before parsing it); none when every element is within the limit. For the readers that stream.
std::optional<int> LinhaComAtributosEmExcesso(std::string_view texto);
// The options and encoding LerDocumentoExterno parses with, for a text that NormalizaCodificacao gave
// (`convertido`: its answer).
int OpcoesLeituraExterna(bool convertido);

// While alive, the external-entity loader of this thread lets through files inside the folder (and
// nothing outside it, nor any network resource).
class LiberacaoPastaEsquemas {
public:
    explicit LiberacaoPastaEsquemas(const std::filesystem::path& pasta);
    ~LiberacaoPastaEsquemas();
    LiberacaoPastaEsquemas(const LiberacaoPastaEsquemas&) = delete;
    LiberacaoPastaEsquemas& operator=(const LiberacaoPastaEsquemas&) = delete;

private:
    std::filesystem::path anterior_;
    bool tinhaAnterior_;
};

// True when the path (after resolving "..", links and a "file:" prefix) lies inside the folder.
bool CaminhoDentroDaPasta(std::string_view caminhoOuUrl, const std::filesystem::path& pasta,
                          std::filesystem::path* resolvido = nullptr);

}  // namespace qvor::xml
