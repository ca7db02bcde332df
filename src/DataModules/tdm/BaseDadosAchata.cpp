// Flattening of an XML document into the rows of the viewer's data reports.
#include <libxml/tree.h>

#include <algorithm>
#include <optional>

#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/os/Caminho.h"

namespace qvor::datamodules {
namespace {

// The prefix is kept in front of the local name, as in "p:Conta", so the name comparisons in
// ColetaRegistro and PaiDeRegistro see it too. An element without a prefix yields its bare name.
std::string Nome(xmlNode* no) {
    std::string n = no->ns && no->ns->prefix ? std::string(reinterpret_cast<const char*>(no->ns->prefix)) + ":" : std::string();
    return n + reinterpret_cast<const char*>(no->name);
}

// An element whose only child is text.
bool EhTexto(xmlNode* no) {
    // An empty element has no child and therefore does not count as text. Neither does one whose
    // text is split by a comment or another element.
    return no->children && !no->children->next &&
           (no->children->type == XML_TEXT_NODE || no->children->type == XML_CDATA_SECTION_NODE);
}

std::string Conteudo(xmlNode* no) {
    // libxml2 hands over a fresh allocation here, so the text is copied into the string before it
    // is freed.
    xmlChar* c = xmlNodeGetContent(no);
    std::string r = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return r;
}

// The schema reference of the document that holds the node.
std::string LocalEsquema(xmlNode* no) {
    // The name is compared without its prefix, because libxml2 keeps that in the attribute's
    // namespace. Searching for a part of the name accepts both schemaLocation and
    // noNamespaceSchemaLocation; the first match on the root wins, and no match gives an empty
    // text.
    xmlNode* raiz = no->doc ? xmlDocGetRootElement(no->doc) : nullptr;
    if (!raiz) return {};
    for (xmlAttr* a = raiz->properties; a; a = a->next)
        if (os::Maiusculas(reinterpret_cast<const char*>(a->name)).find("SCHEMALOCATION") != std::string::npos) {
            xmlChar* v = xmlNodeListGetString(raiz->doc, a->children, 1);
            std::string r = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
            return r;
        }
    return {};
}

bool PaiDeRegistro(xmlNode* no) {
    // The root's parent is the document node, not an element, so the root itself can never be a
    // record.
    if (!no->parent || no->parent->type != XML_ELEMENT_NODE) return false;
    const std::string p = os::Maiusculas(Nome(no->parent));
    return p == "CONTASCORRENTES" || p == "LISTACADASTROS" || p == "MOVIMENTOMENSAL" || p == "PPAINICIAL" ||
           p == "LDOINICIAL" || p == "LOAINICIAL";
}

}  // namespace

void TDM::ColetaRegistro(xmlNode* no) {
    auto& e = achatado_;
    const bool texto = EhTexto(no);
    // A container gives an empty value, otherwise the text of its descendants would enter the row
    // twice: here and again when the recursion reaches them.
    const std::string valor = texto ? Conteudo(no) : std::string();
    const std::string nome = os::Maiusculas(Nome(no));
    if (nome == "CONTACONTABIL") e.conta = valor;
    else if (nome == "NATINICIAL") e.natInicial = valor;
    else if (nome == "NATFINAL") e.natFinal = valor;
    else if (nome == "SALDOINICIAL") e.saldoInicial = valor;
    else if (nome == "MOVIMENTOCREDITO") e.credito = valor;
    else if (nome == "MOVIMENTODEBITO") e.debito = valor;
    else if (nome == "SALDOFINAL") e.saldoFinal = valor;
    else {
        // A field outside the seven named ones goes into the free text: an ENTIDADE holding 12
        // adds " 12" to corrente and " ENTIDADE" to campos, besides being kept in e.entidade. A
        // container adds just blanks.
        e.corrente += " " + valor;
        e.campos += " " + (texto ? Nome(no) : std::string());
        if (nome == "ENTIDADE" || nome == "ENTIDADECTB") e.entidade = valor;
    }
    e.corrente += " ";
    // Attributes are written for the named fields as well, as [name = "value"], although the
    // values of those fields stay out of corrente.
    for (xmlAttr* a = no->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(no->doc, a->children, 1);
        e.corrente += std::string(" [") + reinterpret_cast<const char*>(a->name) + " = \"" + (v ? reinterpret_cast<const char*>(v) : "") + "\"]";
        xmlFree(v);
    }
    for (xmlNode* f = no->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE) ColetaRegistro(f);
}

void TDM::NoXMLParaTexto(xmlNode* no) {
    if (!no || no->type != XML_ELEMENT_NODE) return;
    // An empty element directly under a list parent passes this test too and gets a row with blank
    // fields.
    if (!EhTexto(no) && PaiDeRegistro(no)) {
        auto& e = achatado_;
        // Tag still describes the previous record here, so this test must come before Tag is set
        // again below. While it is 1, entity and account carry over to records that do not repeat
        // them.
        if (Tag == 0) e.entidade.clear(), e.conta.clear();
        e.tag.clear(), e.corrente.clear(), e.campos.clear();
        e.natInicial.clear(), e.natFinal.clear(), e.saldoInicial.clear(), e.credito.clear(), e.debito.clear(), e.saldoFinal.clear();
        Tag = os::Maiusculas(LocalEsquema(no)).find("CONTASCONTABEIS") != std::string::npos ? 1 : 0;
        ColetaRegistro(no);
        e.tag = Nome(no);
        if (!Qrb.IsOpen()) DefineCamposXML(Qrb);
        // the first n characters (a UTF-8 letter is never split)
        auto corta = [](const std::string& s, size_t n) {
            // Continuation bytes are taken along with their lead byte: cutting "ação" to 2
            // characters returns the 3 bytes of "aç".
            size_t i = 0, contados = 0;
            while (i < s.size() && contados < n) {
                ++i;
                while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
                ++contados;
            }
            return s.substr(0, i);
        };
        // an amount is read with the decimal point (a comma also accepted); an empty text leaves the field
        // empty, a text that is no amount is a conversion error, never an empty or partial value; the
        // entity is a whole number. Everything is read before the row is appended.
        auto dinheiro = [](const std::string& texto, bool negativo) -> std::optional<db::Decimal> {
            std::string t = os::Aparar(texto);
            if (t.empty()) return std::nullopt;
            auto v = db::Decimal::TryParse(t);
            if (!v) {
                std::string comPonto = t;
                std::replace(comPonto.begin(), comPonto.end(), ',', '.');
                v = db::Decimal::TryParse(comPonto);
            }
            if (!v) throw db::DbError(db::DbErrorKind::TypeConversion, "'" + t + "' is not a valid floating point value");
            // The nature decides the sign: 100.00 stays positive with "C" and becomes -100.00 with
            // another text, an empty one included.
            return negativo ? -*v : *v;
        };
        std::optional<int64_t> entidade;
        if (const std::string t = os::Aparar(e.entidade); !t.empty()) {
            const auto d = db::Decimal::TryParse(t);
            // With scale 0 the mantissa is the number itself; "12.5" has a scale of 1 and is
            // refused.
            if (!d || d->Scale() != 0) throw db::DbError(db::DbErrorKind::TypeConversion, "'" + t + "' is not a valid integer value");
            entidade = d->Mantissa();
        }
        // The natures are compared in full, before they are cut to one character for the row. A
        // conversion error raised here leaves no half-filled row in Qrb.
        const auto credito = dinheiro(e.credito, false), debito = dinheiro(e.debito, false),
                   saldoInicial = dinheiro(e.saldoInicial, e.natInicial != "C"),
                   saldoFinal = dinheiro(e.saldoFinal, e.natFinal != "C");
        auto poe = [this](const char* campo, const std::optional<db::Decimal>& v) {
            if (v) Qrb.FieldByName(campo).SetDecimal(*v);
        };
        Qrb.Append();
        if (entidade) Qrb.FieldByName("ENTIDADE").SetInteger(*entidade);
        Qrb.FieldByName("CONTA").SetString(corta(e.conta, 20));
        Qrb.FieldByName("CORRENTE").SetString(corta(e.corrente, 200));
        Qrb.FieldByName("CAMPOS").SetString(corta(e.campos, 200));
        Qrb.FieldByName("TAG").SetString(corta(e.tag, 80));
        Qrb.FieldByName("NATINICIAL").SetString(corta(e.natInicial, 1));
        Qrb.FieldByName("NATFINAL").SetString(corta(e.natFinal, 1));
        poe("CREDI", credito);
        poe("DEBIT", debito);
        poe("SALDOINICIAL", saldoInicial);
        poe("SALDOATUAL", saldoFinal);
        Qrb.Post();
    }
    // The walk goes on below a record as well, so a list nested inside it yields rows of its own.
    for (xmlNode* f = no->children; f; f = f->next) NoXMLParaTexto(f);
}

}  // namespace qvor::datamodules
