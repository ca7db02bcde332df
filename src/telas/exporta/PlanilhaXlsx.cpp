/*
 * Edits the sheet XML inside an XLSX archive with libzip and libxml2. The constructor maps sheet
 * names to archive parts; ParteDaPlanilha parses a sheet on first use and keeps its tree, which
 * EscreveTexto changes and LeTexto reads, so a read sees writes not yet saved. Salva copies the
 * source file and replaces just the parts marked as changed. The source is reopened for each part
 * read and copied again by Salva, so it must stay in place while the object is in use.
 */
#include "telas/exporta/PlanilhaXlsx.h"

#include "platform/xml/LeituraSegura.h"
#include "platform/xml/NosLibxml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qvor::shell {
namespace {

constexpr const char* kNsPrincipal = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kNsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// No network, no DTD loading, no entity substitution.
constexpr int kOpcoesXml = XML_PARSE_NONET;

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// A missing attribute and an empty one both give an empty string. libxml2 returns an allocated
// copy, which is freed once its text is in the std::string.
std::string Atributo(xmlNode* n, const char* nome, const char* ns = nullptr) {
    xmlChar* v = ns ? xmlGetNsProp(n, X(nome), X(ns)) : xmlGetProp(n, X(nome));
    if (!v) return {};
    std::string r(reinterpret_cast<char*>(v));
    xmlFree(v);
    return r;
}

// Compares the local name only, so an element written with a namespace prefix matches as well.
bool Elemento(xmlNode* n, const char* nome) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, X(nome)) == 0;
}

xmlNode* Filho(xmlNode* pai, const char* nome) {
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (Elemento(n, nome)) return n;
    return nullptr;
}

// Gathers the text of all descendants, so a string split into several formatted runs comes back
// whole.
std::string Texto(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    std::string r(reinterpret_cast<char*>(v));
    xmlFree(v);
    return r;
}

// Through the reader of outside documents: a part that declares entities is refused, never expanded.
xmlDoc* LeXml(const std::string& bytes, const std::string& nome) {
    xml::ResultadoAnalise r = xml::AnalisaTextoSeguro(bytes, kOpcoesXml, nome.c_str(), nullptr);
    if (!r.doc) throw ErroPlanilha("A planilha está danificada: " + nome + " (" + r.mensagem + ")");
    return r.doc;
}

// Column letters and row number of a reference ("AB12" -> 28, 12).
bool Referencia(const std::string& ref, int& coluna, int& linha) {
    // The letters are read in base 26 with A as 1: in "AB12", A gives 1, then B gives 1 * 26 + 2 =
    // 28, and the digits give 12.
    coluna = 0;
    linha = 0;
    size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') coluna = coluna * 26 + (ref[i++] - 'A' + 1);
    // Needs at least one letter and one more character: "12" stops with i at 0 and "AB" ends too
    // early. Lower case letters count as no letter, so "b11" fails too.
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9') return false;
        linha = linha * 10 + (ref[i] - '0');
    }
    return coluna > 0 && linha > 0;
}

// Closes the archive on every way out of a read, exceptions included; discarding writes nothing
// back.
struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z) zip_discard(z);
    }
};

}  // namespace

// Owns the parsed tree of one sheet; `alterada` decides whether Salva writes it out.
struct PlanilhaXlsx::Parte {
    xmlDoc* doc = nullptr;
    bool alterada = false;
    ~Parte() {
        if (doc) xmlFreeDoc(doc);
    }
};

PlanilhaXlsx::PlanilhaXlsx(std::string caminho) : caminho_(std::move(caminho)) {
    xmlDoc* livro = LeXml(LeEntrada("xl/workbook.xml"), "xl/workbook.xml");
    xmlDoc* rels = nullptr;
    try {
        rels = LeXml(LeEntrada("xl/_rels/workbook.xml.rels"), "xl/_rels/workbook.xml.rels");
    } catch (...) {
        // The tree is held by a raw pointer, so it has to be freed before the exception leaves.
        xmlFreeDoc(livro);
        throw;
    }
    std::map<std::string, std::string> alvos;
    for (xmlNode* n = xmlDocGetRootElement(rels)->children; n; n = n->next) {
        if (!Elemento(n, "Relationship")) continue;
        std::string alvo = Atributo(n, "Target");
        // A target is either absolute within the archive or relative to "xl/":
        // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both become
        // "xl/worksheets/sheet1.xml".
        if (!alvo.empty() && alvo[0] == '/') alvo = alvo.substr(1);
        else alvo = "xl/" + alvo;
        alvos[Atributo(n, "Id")] = alvo;
    }
    xmlNode* folhas = Filho(xmlDocGetRootElement(livro), "sheets");
    for (xmlNode* n = folhas ? folhas->children : nullptr; n; n = n->next) {
        if (!Elemento(n, "sheet")) continue;
        const std::string nome = Atributo(n, "name");
        auto it = alvos.find(Atributo(n, "id", kNsRel));
        // A sheet whose relationship id has no target is left out of both the map and the ordered
        // list, so TemPlanilha answers false for it.
        if (it == alvos.end()) continue;
        planilhas_[nome] = it->second;
        ordem_.push_back(nome);
    }
    xmlFreeDoc(livro);
    xmlFreeDoc(rels);
}

// Defined here because destroying the unique_ptr<Parte> values needs the complete Parte, which the
// header only declares.
PlanilhaXlsx::~PlanilhaXlsx() = default;

std::string PlanilhaXlsx::LeEntrada(const std::string& nome) const {
    int erro = 0;
    Zip a;
    a.z = zip_open(caminho_.c_str(), ZIP_RDONLY, &erro);
    if (!a.z) throw ErroPlanilha("O arquivo não é uma planilha no formato XLSX: " + caminho_);
    zip_stat_t st;
    if (zip_stat(a.z, nome.c_str(), 0, &st) != 0) throw ErroPlanilha("A planilha não possui a parte " + nome);
    zip_file_t* f = zip_fopen(a.z, nome.c_str(), 0);
    if (!f) throw ErroPlanilha("A planilha não possui a parte " + nome);
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t lidos = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    // A read error is negative and a short read gives fewer bytes than the directory states; both
    // count as damage.
    if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != st.size) throw ErroPlanilha("A planilha está danificada: " + nome);
    return bytes;
}

std::vector<std::string> PlanilhaXlsx::Planilhas() const { return ordem_; }

bool PlanilhaXlsx::TemPlanilha(const std::string& nome) const { return planilhas_.count(nome) > 0; }

PlanilhaXlsx::Parte& PlanilhaXlsx::ParteDaPlanilha(const std::string& nome) {
    auto it = planilhas_.find(nome);
    if (it == planilhas_.end()) throw ErroPlanilha("A planilha não possui a aba " + nome);
    // Loaded sheets stay in the map, so later reads and writes share one tree and no edit is lost
    // to a second parse.
    auto& p = partes_[it->second];
    if (!p) {
        p = std::make_unique<Parte>();
        p->doc = LeXml(LeEntrada(it->second), it->second);
    }
    return *p;
}

void PlanilhaXlsx::EscreveTexto(const std::string& planilha, const std::string& celula, const std::string& texto) {
    int coluna, linha;
    if (!Referencia(celula, coluna, linha)) throw ErroPlanilha("Célula inválida: " + celula);
    Parte& p = ParteDaPlanilha(planilha);
    xmlNode* raiz = xmlDocGetRootElement(p.doc);
    xmlNs* ns = raiz->ns;
    xmlNode* dados = Filho(raiz, "sheetData");
    if (!dados) dados = xmlNewChild(raiz, ns, X("sheetData"), nullptr);
    // The row, in row order.
    xmlNode* row = nullptr;
    // Ends on the last row with a smaller number. With rows 5 and 20 present and 11 wanted, it is
    // row 5 and the loop stops at 20.
    xmlNode* depoisDe = nullptr;
    for (xmlNode* n = dados->children; n; n = n->next) {
        if (!Elemento(n, "row")) continue;
        int r = std::atoi(Atributo(n, "r").c_str());
        if (r == linha) {
            row = n;
            break;
        }
        if (r > linha) break;
        depoisDe = n;
    }
    if (!row) {
        row = xmlNewNode(ns, X("row"));
        xmlNewProp(row, X("r"), X(std::to_string(linha).c_str()));
        // With no smaller row, the new one goes before whatever sheetData already holds, or
        // becomes its first child.
        if (depoisDe) xmlAddNextSibling(depoisDe, row);
        else if (dados->children) xmlAddPrevSibling(dados->children, row);
        else xmlAddChild(dados, row);
    }
    // The cell, in column order.
    xmlNode* c = nullptr;
    // The first cell to the right of the wanted column: with B and D present, C goes in before D.
    // Columns are compared as numbers, since as text "AA" would come before "B".
    xmlNode* antes = nullptr;
    for (xmlNode* n = row->children; n; n = n->next) {
        if (!Elemento(n, "c")) continue;
        int col, lin;
        if (!Referencia(Atributo(n, "r"), col, lin)) continue;
        if (col == coluna) {
            c = n;
            break;
        }
        if (col > coluna) {
            antes = n;
            break;
        }
    }
    if (!c) {
        c = xmlNewNode(ns, X("c"));
        xmlNewProp(c, X("r"), X(celula.c_str()));
        if (antes) xmlAddPrevSibling(antes, c);
        else xmlAddChild(row, c);
    } else {
        // Drops the old value or formula but keeps the element and its other attributes, where the
        // style index is held.
        xml::LiberaFilhos(c);
    }
    // Replaces an earlier type such as "s"; left in place, it would make readers look for a shared
    // string index.
    xmlSetProp(c, X("t"), X("inlineStr"));
    xmlNode* is = xmlNewChild(c, ns, X("is"), nullptr);
    // xmlNewTextChild escapes the text, so a name with "&" is stored literally; xmlNewChild would
    // treat it as an entity reference.
    xmlNode* t = xmlNewTextChild(is, ns, X("t"), X(texto.c_str()));
    // Without xml:space="preserve" a reader may trim spaces at either end.
    if (!texto.empty() && (texto.front() == ' ' || texto.back() == ' '))
        xmlNodeSetSpacePreserve(t, 1);
    // The mark is not cleared by Salva, which starts from the source file each time, so a second
    // save carries these changes too.
    p.alterada = true;
}

std::string PlanilhaXlsx::LeTexto(const std::string& planilha, const std::string& celula) {
    Parte& p = ParteDaPlanilha(planilha);
    xmlNode* dados = Filho(xmlDocGetRootElement(p.doc), "sheetData");
    for (xmlNode* r = dados ? dados->children : nullptr; r; r = r->next) {
        if (!Elemento(r, "row")) continue;
        for (xmlNode* c = r->children; c; c = c->next) {
            // References are compared as text, so `celula` must be spelled as in the file, such as
            // "B11".
            if (!Elemento(c, "c") || Atributo(c, "r") != celula) continue;
            const std::string t = Atributo(c, "t");
            if (t == "inlineStr") return Texto(Filho(c, "is"));
            xmlNode* v = Filho(c, "v");
            if (!v) return {};
            if (t == "s") {
                if (!compartilhadasLidas_) {
                    // Set before the attempt, so a workbook without a string table is tried once;
                    // the list then stays empty and its shared cells read as empty.
                    compartilhadasLidas_ = true;
                    try {
                        xmlDoc* d = LeXml(LeEntrada("xl/sharedStrings.xml"), "xl/sharedStrings.xml");
                        for (xmlNode* si = xmlDocGetRootElement(d)->children; si; si = si->next)
                            if (Elemento(si, "si")) compartilhadas_.push_back(Texto(si));
                        xmlFreeDoc(d);
                    } catch (const ErroPlanilha&) {
                    }
                }
                size_t i = static_cast<size_t>(std::atoi(Texto(v).c_str()));
                // An index past the table gives an empty string, as does a negative one, which
                // becomes a huge size_t.
                return i < compartilhadas_.size() ? compartilhadas_[i] : std::string();
            }
            return Texto(v);
        }
    }
    return {};
}

void PlanilhaXlsx::Salva(const std::string& destino) {
    namespace fs = std::filesystem;
    // Placed beside the destination, so the final rename stays within one directory.
    const std::string temporario = destino + ".tmp";
    std::error_code ec;
    fs::copy_file(caminho_, temporario, fs::copy_options::overwrite_existing, ec);
    if (ec) throw ErroPlanilha("Não foi possível gravar a planilha " + destino + ": " + ec.message());
    // Removes the temporary file on every exception below, until the rename has succeeded and
    // `ativo` is cleared.
    struct Remove {
        std::string c;
        bool ativo = true;
        ~Remove() {
            if (ativo) {
                std::error_code e;
                fs::remove(c, e);
            }
        }
    } remove{temporario};
    int erro = 0;
    zip_t* z = zip_open(temporario.c_str(), 0, &erro);
    if (!z) throw ErroPlanilha("Não foi possível gravar a planilha " + destino);
    // The zip sources neither copy nor free this memory, and zip_close is what reads it, so the
    // buffers are released only after the close or discard.
    std::vector<xmlChar*> buffers;
    bool ok = true;
    for (auto& [nome, parte] : partes_) {
        if (!parte->alterada) continue;
        xmlChar* mem = nullptr;
        int tam = 0;
        xmlDocDumpMemoryEnc(parte->doc, &mem, &tam, "UTF-8");
        buffers.push_back(mem);
        zip_int64_t idx = zip_name_locate(z, nome.c_str(), 0);
        zip_source_t* src = zip_source_buffer(z, mem, static_cast<zip_uint64_t>(tam), 0);
        if (idx < 0 || !src || zip_file_replace(z, static_cast<zip_uint64_t>(idx), src, 0) != 0) {
            // The archive takes over the source only when the replacement succeeds; after a
            // failure it still has to be freed here.
            if (src) zip_source_free(src);
            ok = false;
            break;
        }
    }
    if (!ok) {
        zip_discard(z);
    } else if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so it must still be discarded.
        zip_discard(z);
        ok = false;
    }
    for (xmlChar* b : buffers) xmlFree(b);
    if (!ok) throw ErroPlanilha("Não foi possível gravar a planilha " + destino);
    fs::rename(temporario, destino, ec);
    if (ec) throw ErroPlanilha("Não foi possível gravar a planilha " + destino + ": " + ec.message());
    remove.ativo = false;
}

}  // namespace qvor::shell
