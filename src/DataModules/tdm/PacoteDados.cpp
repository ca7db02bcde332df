/*
 * Writes a dataset as XML text and rebuilds an in-memory table from such text. Both directions
 * share the type table kTipos and use mirrored converters: Hex with DeHex, Data with LeData, Hora
 * with LeHora; a change to one side's format needs the same change on the other. The loader reads
 * the field list first, because the types found there create the table and decide how each row
 * attribute is decoded. A null is written as a missing attribute, and a missing attribute is left
 * unset on loading.
 */
#include "DataModules/tdm/PacoteDados.h"

#include <cstdio>
#include <stdexcept>

#include "platform/db/DateTime.h"
#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"

namespace qvor::datamodules {
namespace {

// Ties a field type to its fieldtype and SUBTYPE attributes; an empty subtipo means that no
// SUBTYPE is written.
struct Tipo {
    db::FieldType tipo;
    const char* nome;
    const char* subtipo;
};

// String and FixedChar share "string", and Blob and Memo share "bin.hex", so only SUBTYPE tells
// them apart on loading.
constexpr Tipo kTipos[] = {
    {db::FieldType::String, "string", ""},       {db::FieldType::FixedChar, "string", "Fixed"},
    {db::FieldType::SmallInt, "i2", ""},         {db::FieldType::Integer, "i4", ""},
    {db::FieldType::BigInt, "i8", ""},           {db::FieldType::Float, "r8", ""},
    {db::FieldType::Decimal, "fixed", ""},       {db::FieldType::Date, "date", ""},
    {db::FieldType::Time, "time", ""},           {db::FieldType::DateTime, "dateTime", ""},
    {db::FieldType::Boolean, "boolean", ""},     {db::FieldType::Blob, "bin.hex", "Binary"},
    {db::FieldType::Memo, "bin.hex", "Text"},
};

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string r;
    // The unsigned type matters: as a signed char, a byte such as 0xE7 would be negative and index
    // outside the digit table.
    for (unsigned char c : bytes) r += d[c >> 4], r += d[c & 15];
    return r;
}

std::string DeHex(const std::string& hex) {
    // Setting bit 0x20 lower-cases a letter, so both cases are accepted: "E7" gives 14 * 16 + 7 =
    // 231. The input is expected to hold hex digits only; an odd last digit is dropped.
    auto v = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string r;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) r += static_cast<char>(v(hex[i]) * 16 + v(hex[i + 1]));
    return r;
}

// Gives eight digits without separators, such as "20250307", which LeData cuts by position.
std::string Data(db::TDateTime t) {
    int a, m, d;
    db::DecodeDate(t, a, m, d);
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", a, m, d);
    return b;
}

std::string Hora(db::TDateTime t) {
    int h, mi, s, ms;
    db::DecodeTime(t, h, mi, s, ms);
    char b[16];
    // The milliseconds follow the seconds with no separator: 14:05:09 and 250 ms give
    // "14:05:09250".
    std::snprintf(b, sizeof b, "%02d:%02d:%02d%03d", h, mi, s, ms);
    return b;
}

// Reads only the first eight characters, so a full date and time text can be passed whole. A
// shorter text raises here, and a part that does not start with a number makes std::stoi throw.
db::TDateTime LeData(const std::string& s) {
    if (s.size() < 8) throw std::runtime_error("Data inválida no pacote: " + s);
    return db::EncodeDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)));
}

db::TDateTime LeHora(const std::string& s) {
    if (s.size() < 8) throw std::runtime_error("Hora inválida no pacote: " + s);
    // Milliseconds are optional: "14:05:09" reads as 0 ms.
    const int ms = s.size() >= 11 ? std::stoi(s.substr(8, 3)) : 0;
    return db::EncodeTime(std::stoi(s.substr(0, 2)), std::stoi(s.substr(3, 2)), std::stoi(s.substr(6, 2)), ms);
}

}  // namespace

// Walks the dataset with its own cursor and leaves it at the end. Field names become attribute
// names of ROW, so they must be valid XML names.
std::string SalvaPacoteDados(db::Dataset& tabela) {
    xml::TXMLDocument doc;
    auto raiz = doc.CreateDocumentElement("DATAPACKET");
    raiz.SetAttribute("Version", "2.0");
    auto campos = raiz.AddChild("METADATA").AddChild("FIELDS");
    const auto& defs = tabela.FieldDefs();
    for (const auto& f : defs) {
        auto c = campos.AddChild("FIELD");
        c.SetAttribute("attrname", f.name);
        for (const auto& t : kTipos)
            if (t.tipo == f.type) {
                c.SetAttribute("fieldtype", t.nome);
                if (*t.subtipo) c.SetAttribute("SUBTYPE", t.subtipo);
                break;
            }
        if ((f.type == db::FieldType::String || f.type == db::FieldType::FixedChar) && f.size > 0)
            c.SetAttribute("WIDTH", std::to_string(f.size));
        // For a decimal, WIDTH carries the precision: 18 digits with 4 decimals are written as
        // WIDTH 18 and DECIMALS 4. The loader turns this back.
        if (f.type == db::FieldType::Decimal) {
            c.SetAttribute("DECIMALS", std::to_string(f.scale));
            c.SetAttribute("WIDTH", std::to_string(f.precision));
        }
    }
    raiz.ChildNode("METADATA").AddChild("PARAMS");
    auto linhas = raiz.AddChild("ROWDATA");
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        auto r = linhas.AddChild("ROW");
        for (const auto& f : defs) {
            const db::Field& v = tabela.FieldByName(f.name);
            if (v.IsNull()) continue;
            std::string texto;
            switch (f.type) {
                case db::FieldType::Date: texto = Data(v.AsDate()); break;
                case db::FieldType::Time: texto = Hora(v.AsDateTime()); break;
                case db::FieldType::DateTime: texto = Data(v.AsDateTime()) + "T" + Hora(v.AsDateTime()); break;
                case db::FieldType::Boolean: texto = v.AsBoolean() ? "TRUE" : "FALSE"; break;
                case db::FieldType::Blob:
                case db::FieldType::Memo: texto = Hex(v.AsBytes()); break;
                default: texto = v.AsString();
            }
            r.SetAttribute(f.name, texto);
        }
    }
    return doc.Texto();
}

// The root element is checked before the table is touched, so a text refused there leaves the old
// rows in place. A value that fails to parse later raises when the old structure is already gone.
void CarregaPacoteDados(db::MemTable& tabela, const std::string& pacote) {
    xml::TXMLDocument doc = xml::LerDocumentoExterno(pacote, "DATAPACKET");
    auto raiz = doc.DocumentElement();
    if (!raiz.Valido() || raiz.NodeName() != "DATAPACKET") throw std::runtime_error("O arquivo não é um pacote de dados.");
    tabela.Close();
    tabela.ClearFields();
    std::vector<db::FieldDef> defs;
    if (auto meta = raiz.FindChild("METADATA"))
        if (auto campos = meta->FindChild("FIELDS"))
            for (const auto& c : campos->ChildElements("FIELD")) {
                db::FieldDef d;
                d.name = c.Attribute("attrname");
                const std::string t = c.Attribute("fieldtype"), sub = c.Attribute("SUBTYPE");
                // The fallback for a fieldtype that no row of kTipos matches.
                d.type = db::FieldType::String;
                // SUBTYPE is compared only for the two shared names: "string" with "Fixed" gives
                // FixedChar, while "i4" is Integer whatever the subtype. At most one row can
                // match, so the loop needs no break.
                for (const auto& k : kTipos)
                    if (t == k.nome && (t != "bin.hex" || sub == k.subtipo) && (t != "string" || sub == k.subtipo)) d.type = k.tipo;
                if (c.HasAttribute("WIDTH")) d.size = std::stoi(c.Attribute("WIDTH"));
                if (d.type == db::FieldType::Decimal) {
                    d.precision = d.size;
                    d.size = 0;
                    d.scale = c.HasAttribute("DECIMALS") ? std::stoi(c.Attribute("DECIMALS")) : 0;
                }
                defs.push_back(d);
            }
    // The table is created only once all fields are known, and rows can be appended only after
    // that.
    for (const auto& d : defs) tabela.AddField(d);
    tabela.CreateDataSet();
    if (auto linhas = raiz.FindChild("ROWDATA"))
        for (const auto& r : linhas->ChildElements("ROW")) {
            tabela.Append();
            for (const auto& d : defs) {
                if (!r.HasAttribute(d.name)) continue;
                const std::string v = r.Attribute(d.name);
                db::Field& f = tabela.FieldByName(d.name);
                switch (d.type) {
                    case db::FieldType::Date: f.SetDate(LeData(v)); break;
                    case db::FieldType::Time: f.SetDateTime(LeHora(v)); break;
                    case db::FieldType::DateTime:
                        // Position 8 holds the "T", so the time starts at 9:
                        // "20250307T14:05:09250" is the day plus the fraction for 14:05:09.250. A
                        // text with the date alone means midnight.
                        f.SetDateTime(LeData(v) + (v.size() > 9 ? LeHora(v.substr(9)) : 0.0));
                        break;
                    case db::FieldType::Boolean: f.SetBoolean(v == "TRUE" || v == "true"); break;
                    case db::FieldType::Blob:
                    case db::FieldType::Memo: f.SetBytes(DeHex(v)); break;
                    default: f.SetString(v);
                }
            }
            tabela.Post();
        }
    tabela.CommitUpdates();
}

}  // namespace qvor::datamodules
