/*
 * Loads an XML Schema from a schema folder and checks XML texts against it, turning libxml2's
 * error callbacks into a list of findings with line, column and message. Carregar must succeed
 * first, because the validating methods use the schema it leaves in Impl. ValidarTexto parses the
 * whole text into a tree and validates that; ValidarTextoEmFluxo reads the text twice as a stream,
 * first for form and namespaces, then with the schema attached. Validar and ValidarArquivo only
 * obtain the text and pass it to one of these two. Form and namespace faults are returned alone,
 * before the schema is consulted, and an empty list means that nothing was found.
 */
#include "platform/xml/Esquema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <fstream>
#include <iterator>

#include "platform/xml/LeituraSegura.h"
#include "platform/xml/MotivosLeitura.h"

namespace qvor::xml {

namespace {

// A null message becomes an empty string. libxml2 ends its messages with a line break, so
// "erro.\n" comes out as "erro.".
std::string Limpa(const char* m) {
    std::string r = m ? m : "";
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r' || r.back() == ' ')) r.pop_back();
    return r;
}

// Appends one finding for each non-null error; dados must point to the vector of findings. Callers
// rely on the new finding being the last one when they fill in its column afterwards.
void ColetaErro(void* dados, xmlErrorPtr erro) {
    if (!erro) return;
    auto* lista = static_cast<std::vector<AchadoValidacao>*>(dados);
    AchadoValidacao a;
    a.linha = erro->line;
    // libxml2 keeps the column in int2 only for parser errors. For other domains int2 means
    // something else, so the column stays 0, which the callers take as still to be found.
    a.coluna = erro->int2 > 0 && erro->domain == XML_FROM_PARSER ? erro->int2 : 0;
    const bool leitura = erro->domain == XML_FROM_PARSER || erro->domain == XML_FROM_NAMESPACE || erro->domain == XML_FROM_IO;
    a.mensagem = leitura ? MotivoLeitura(erro->code, erro->domain, erro->message ? erro->message : "", erro->line) : Limpa(erro->message);
    // An internal error of the schema validator whose message mentions a pattern is flagged as not
    // checked, but it still goes on the list like the others.
    a.naoConferido = erro->domain == XML_FROM_SCHEMASV && erro->code == XML_SCHEMAV_INTERNAL &&
                     a.mensagem.find("pattern") != std::string::npos;
    if (erro->node && erro->domain != XML_FROM_PARSER) {
        auto* no = static_cast<xmlNode*>(erro->node);
        // The error's own line wins; the node's line is used only when the error brought none.
        if (no->type == XML_ELEMENT_NODE && a.linha <= 0) a.linha = static_cast<int>(xmlGetLineNo(no));
    }
    lista->push_back(std::move(a));
}

// Gathers the errors of loading a schema into one string, one per line; warnings are left out.
// dados must point to a std::string.
void ColetaMensagemEsquema(void* dados, xmlErrorPtr erro) {
    if (!erro || erro->level < XML_ERR_ERROR) return;
    auto* texto = static_cast<std::string*>(dados);
    if (!texto->empty()) *texto += "\n";
    *texto += Limpa(erro->message);
}

// Column of a start tag of the element `nome` (with its prefix, or, when `localQualquerPrefixo`, a local
// name under any prefix) in its line of the text (1-based); 0 when the line holds none.
int ColunaDoNome(std::string_view texto, int linha, const std::string& nome, bool localQualquerPrefixo) {
    if (linha <= 0 || nome.empty()) return 0;
    std::size_t inicio = 0;
    for (int l = 1; l < linha; ++l) {
        inicio = texto.find('\n', inicio);
        if (inicio == std::string_view::npos) return 0;
        ++inicio;
    }
    auto fim = texto.find('\n', inicio);
    std::string_view conteudo = texto.substr(inicio, fim == std::string_view::npos ? texto.size() - inicio : fim - inicio);
    // The name must end here, otherwise a search for "Lote" would stop at "<LoteItem>". The end of
    // the line counts too, since attributes may follow on the next one.
    auto termina = [&conteudo](std::size_t depois) {
        return depois >= conteudo.size() || conteudo[depois] == '>' || conteudo[depois] == '/' || conteudo[depois] == ' ' ||
               conteudo[depois] == '\t' || conteudo[depois] == '\r';
    };
    for (std::size_t p = conteudo.find("<" + nome); p != std::string_view::npos; p = conteudo.find("<" + nome, p + 1))
        if (termina(p + 1 + nome.size())) return static_cast<int>(p) + 1;
    if (!localQualquerPrefixo) return 0;
    // Finds the name after some prefix and walks back to the start of the tag. In "<ns3:Lote>" the
    // colon is at index 4, q goes back to 1, just after "<", and 1 is returned as the column of
    // "<". In "</ns3:Lote>" the walk stops at "/", so closing tags don't match.
    for (std::size_t p = conteudo.find(":" + nome); p != std::string_view::npos; p = conteudo.find(":" + nome, p + 1)) {
        if (!termina(p + 1 + nome.size())) continue;
        std::size_t q = p;
        while (q > 0 && conteudo[q - 1] != '<' && conteudo[q - 1] != ' ' && conteudo[q - 1] != '>' && conteudo[q - 1] != '/') --q;
        if (q > 0 && conteudo[q - 1] == '<') return static_cast<int>(q);
    }
    return 0;
}

// Column of the element's start tag in its line of the text (1-based), for findings on element nodes.
int ColunaDoElemento(std::string_view texto, int linha, const xmlNode* no) {
    if (linha <= 0 || !no || no->type != XML_ELEMENT_NODE || !no->name) return 0;
    std::string nome = reinterpret_cast<const char*>(no->name);
    // The text holds the name as written, so the prefix is put back before searching; libxml2
    // keeps it apart from the local name.
    if (no->ns && no->ns->prefix) nome = std::string(reinterpret_cast<const char*>(no->ns->prefix)) + ":" + nome;
    return ColunaDoNome(texto, linha, nome, false);
}

// The local name of the element a schema message names ("Element '{ns}Nome': ..."); "" when none.
std::string ElementoDaMensagem(const std::string& m) {
    const std::string marca = "Element '";
    const auto p = m.find(marca);
    if (p == std::string::npos) return {};
    auto fim = m.find('\'', p + marca.size());
    if (fim == std::string::npos) return {};
    std::string nome = m.substr(p + marca.size(), fim - p - marca.size());
    // Drops the namespace, then any prefix: "Element '{urn:x}Lote': ..." gives "Lote".
    if (const auto f = nome.rfind('}'); f != std::string::npos) nome = nome.substr(f + 1);
    if (const auto c = nome.rfind(':'); c != std::string::npos) nome = nome.substr(c + 1);
    return nome;
}

}  // namespace

// Sole owner of the compiled schema, which is freed together with it. It may exist with a null
// schema.
struct EsquemaXML::Impl {
    std::filesystem::path pasta;
    xmlSchemaPtr esquema = nullptr;
    ~Impl() {
        if (esquema) xmlSchemaFree(esquema);
    }
};

// The constructor, moves and destructor are defined here because unique_ptr needs the complete
// Impl to destroy it.
EsquemaXML::EsquemaXML(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EsquemaXML::EsquemaXML(EsquemaXML&&) noexcept = default;
EsquemaXML& EsquemaXML::operator=(EsquemaXML&&) noexcept = default;
EsquemaXML::~EsquemaXML() = default;

// A relative name is taken from the schema folder, and an absolute one must lie in it as well.
// ErroEsquema is raised for a path outside the folder, a missing file or a schema that doesn't
// compile.
EsquemaXML EsquemaXML::Carregar(const std::filesystem::path& pastaEsquemas, const std::filesystem::path& arquivo) {
    GarantaCarregadorSeguro();
    auto caminho = arquivo.is_absolute() ? arquivo : pastaEsquemas / arquivo;
    std::filesystem::path resolvido;
    if (!CaminhoDentroDaPasta(caminho.string(), pastaEsquemas, &resolvido))
        throw ErroEsquema("O esquema " + arquivo.string() + " não está na pasta de esquemas.");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolvido, ec))
        throw ErroEsquema("Esquema não encontrado: " + resolvido.string());

    // Lives until the function returns, so it spans xmlSchemaParse, the call that loads the files
    // a schema includes or imports.
    LiberacaoPastaEsquemas liberacao(pastaEsquemas);
    std::string erros;
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(resolvido.string().c_str());
    if (!ctxt) throw std::bad_alloc();
    xmlSchemaSetParserStructuredErrors(ctxt, ColetaMensagemEsquema, &erros);
    xmlSchemaPtr esquema = xmlSchemaParse(ctxt);
    // Freed before the result is tested, so success and failure both release it; the compiled
    // schema doesn't depend on it.
    xmlSchemaFreeParserCtxt(ctxt);
    if (!esquema)
        throw ErroEsquema("Não foi possível carregar o esquema " + resolvido.string() +
                          (erros.empty() ? std::string(".") : ": " + erros));
    auto impl = std::make_unique<Impl>();
    impl->pasta = pastaEsquemas;
    impl->esquema = esquema;
    return EsquemaXML(std::move(impl));
}

std::vector<AchadoValidacao> EsquemaXML::ValidarTexto(std::string_view bytes) const {
    GarantaCarregadorSeguro();
    std::vector<AchadoValidacao> achados;
    bool convertido = false;
    std::string texto = NormalizaCodificacao(bytes, &convertido);

    // BIG_LINES lets libxml2 report element lines beyond 65535, which its plain line field can't
    // hold.
    int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
    // After a conversion the encoding named in the XML declaration may no longer match the bytes,
    // so it is ignored and UTF-8 is passed explicitly.
    if (convertido) opcoes |= XML_PARSE_IGNORE_ENC;
    ResultadoAnalise analise = AnalisaTextoSeguro(texto, opcoes, nullptr, convertido ? "UTF-8" : nullptr);
    if (!analise.doc) {
        achados.push_back({analise.linha, analise.coluna, analise.mensagem});
        return achados;
    }
    if (!analise.namespacesValidos) {
        // as the validation read as a stream tells it: the namespace rules come before the schema's
        xmlFreeDoc(analise.doc);
        achados.push_back({analise.linhaNamespace, analise.colunaNamespace, analise.mensagemNamespace});
        return achados;
    }
    xmlDocPtr doc = analise.doc;

    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(impl_->esquema);
    if (!vctxt) {
        xmlFreeDoc(doc);
        throw std::bad_alloc();
    }
    // Lives on the stack through xmlSchemaValidateDoc. It views the normalized text rather than
    // bytes, because the line numbers come from parsing that one.
    struct Contexto {
        std::vector<AchadoValidacao>* lista;
        std::string_view texto;
    } contexto{&achados, texto};
    xmlSchemaSetValidStructuredErrors(
        vctxt,
        [](void* dados, xmlErrorPtr erro) {
            auto* c = static_cast<Contexto*>(dados);
            ColetaErro(c->lista, erro);
            if (erro && erro->node && !c->lista->empty() && c->lista->back().coluna == 0)
                c->lista->back().coluna =
                    ColunaDoElemento(c->texto, c->lista->back().linha, static_cast<xmlNode*>(erro->node));
        },
        &contexto);
    int r = xmlSchemaValidateDoc(vctxt, doc);
    xmlSchemaFreeValidCtxt(vctxt);
    xmlFreeDoc(doc);
    // A non-zero result covers both an invalid document and a failure inside the validator.
    // Without this entry, one that reported no error would look valid.
    if (r != 0 && achados.empty()) achados.push_back({0, 0, "Documento XML inválido para o esquema."});
    return achados;
}

// Lines and columns refer to the text that Texto() produces.
std::vector<AchadoValidacao> EsquemaXML::Validar(const TXMLDocument& documento) const {
    return ValidarTexto(documento.Texto());
}

std::vector<AchadoValidacao> EsquemaXML::ValidarTextoEmFluxo(std::string_view bytes) const {
    GarantaCarregadorSeguro();
    bool convertido = false;
    std::string texto = NormalizaCodificacao(bytes, &convertido);
    // entity declarations and elements of too many attributes are for the safe parse to refuse or accept
    if (texto.find("<!DOCTYPE") != std::string::npos || LinhaComAtributosEmExcesso(texto)) return ValidarTexto(texto);
    std::vector<AchadoValidacao> achados;
    // the parse's errors reach the reader's handler below (and only it)
    int opcoes = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
    if (convertido) opcoes |= XML_PARSE_IGNORE_ENC;
    {
        // the form and the namespace rules first, read as a plain stream, as the whole tree tells them: a fault
        // of either is the finding alone (with a schema plugged in, the reader no longer hands on the parser's
        // findings of the namespace rules)
        xmlTextReaderPtr simples = xmlReaderForMemory(texto.data(), static_cast<int>(texto.size()), nullptr,
                                                      convertido ? "UTF-8" : nullptr, opcoes);
        if (!simples) throw std::bad_alloc();
        EscolhaFalha falhas;  // the fault the parse of the whole text tells
        xmlTextReaderSetStructuredErrorHandler(
            simples, [](void* dados, xmlErrorPtr erro) { static_cast<EscolhaFalha*>(dados)->Anota(erro); }, &falhas);
        int lido = 0;
        // The empty body is intended: each read advances the parser, and faults arrive through the
        // handler. 1 means a node was read, 0 the end, and a negative value a failure.
        while ((lido = xmlTextReaderRead(simples)) == 1) {
        }
        xmlFreeTextReader(simples);
        falhas.Conclui(texto);
        // A form fault takes precedence over a namespace fault.
        if (falhas.Tem()) return {{falhas.Linha(), falhas.Coluna() > 0 ? falhas.Coluna() : 0, falhas.Motivo()}};
        if (falhas.TemNamespace()) return {{falhas.LinhaNamespace(), falhas.ColunaNamespace(), falhas.MotivoNamespace()}};
        if (lido < 0) return {{0, 0, "documento XML inválido"}};
    }
    // A second reader is needed because the first has consumed its input and the schema must be
    // attached before the first read.
    xmlTextReaderPtr leitor = xmlReaderForMemory(texto.data(), static_cast<int>(texto.size()), nullptr,
                                                 convertido ? "UTF-8" : nullptr, opcoes);
    if (!leitor) throw std::bad_alloc();
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(impl_->esquema);
    if (!vctxt) {
        xmlFreeTextReader(leitor);
        throw std::bad_alloc();
    }
    struct ContextoFluxo {
        std::vector<AchadoValidacao>* lista;
        std::string_view texto;
    } contexto{&achados, texto};
    // the schema's findings come through the reader; a schema finding's element is the reader's node
    xmlTextReaderSetStructuredErrorHandler(
        leitor,
        [](void* dados, xmlErrorPtr erro) {
            auto* c = static_cast<ContextoFluxo*>(dados);
            if (!erro || erro->level < XML_ERR_ERROR) return;
            ColetaErro(c->lista, erro);
            if (erro->domain == XML_FROM_PARSER || c->lista->empty() || c->lista->back().coluna != 0) return;
            // a streamed element is named by the message (the parser is ahead of the reader's node)
            auto& a = c->lista->back();
            // A name taken from the message has lost its prefix, so it is searched under any
            // prefix; a node still knows its own.
            a.coluna = erro->node ? ColunaDoElemento(c->texto, a.linha, static_cast<xmlNode*>(erro->node))
                                  : ColunaDoNome(c->texto, a.linha, ElementoDaMensagem(a.mensagem), true);
        },
        &contexto);
    // A failure to attach leaves r negative, skips the reading and ends in the generic finding
    // below.
    int r = xmlTextReaderSchemaValidateCtxt(leitor, vctxt, 0);
    if (r == 0) {
        while ((r = xmlTextReaderRead(leitor)) == 1) {
        }
        if (r == 0 && xmlTextReaderIsValid(leitor) != 1 && achados.empty())
            achados.push_back({0, 0, "Documento XML inválido para o esquema."});
    }
    // The reader goes first because it still refers to vctxt, which remains owned here.
    xmlFreeTextReader(leitor);
    xmlSchemaFreeValidCtxt(vctxt);
    if (r < 0 && achados.empty()) achados.push_back({0, 0, "documento XML inválido"});
    return achados;
}

// Reads the whole file into memory either way; limiteArvore, in bytes, only chooses the method.
// With a limit of 1000, a file of 1000 bytes is validated as a tree and one of 1001 as a stream. A
// file that can't be opened raises std::runtime_error instead of giving a finding.
std::vector<AchadoValidacao> EsquemaXML::ValidarArquivo(const std::filesystem::path& arquivo, std::uintmax_t limiteArvore) const {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo.string() + ".");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > limiteArvore ? ValidarTextoEmFluxo(bytes) : ValidarTexto(bytes);
}

}  // namespace qvor::xml
