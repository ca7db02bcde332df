// Reads back an XLSX workbook for the tests: its parts through libzip, the XML of the sheets, shared
// strings, styles and properties through the program's safe XML reader. Only what the tests look at.
#pragma once

#include "platform/xml/LeituraSegura.h"

#include <libxml/tree.h>
#include <zip.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvor::shell::relatorios::teste {

struct CelulaLida {
    std::string tipo;      // "s" shared string, "n" number, "str", "inlineStr", "b"
    std::string texto;     // strings: the text; numbers: the value as written
    double numero = 0;
    std::string formato;   // the number format code ("General" when none)
    bool negrito = false;
};

struct FolhaLida {
    std::string nome;
    std::map<std::string, CelulaLida> celulas;   // "B3" -> cell
    std::map<int, double> larguras;              // column (1-based) -> width
    std::map<int, double> alturas;               // row (1-based) -> height in points
    bool temDesenho = false;
    std::string painel;                          // the frozen pane's top-left cell, when any
    std::string filtro;                          // the autofilter's range, when any
};

struct XlsxLido {
    std::map<std::string, std::string> partes;
    std::vector<FolhaLida> folhas;
    std::string aplicacao, autor, titulo;

    const FolhaLida& Folha(const std::string& nome) const {
        for (const FolhaLida& f : folhas)
            if (f.nome == nome) return f;
        throw std::runtime_error("sem a folha " + nome);
    }
    int Imagens() const {
        int n = 0;
        for (const auto& [nome, bytes] : partes)
            if (nome.rfind("xl/media/", 0) == 0) ++n;
        return n;
    }
};

inline std::string FormatoEmbutido(int id) {
    static const std::map<int, std::string> f = {{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"},
                                                 {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {14, "m/d/yy"},
                                                 {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {49, "@"}};
    auto it = f.find(id);
    return it == f.end() ? "?" + std::to_string(id) : it->second;
}

inline XlsxLido LeXlsx(const std::string& arquivo) {
    XlsxLido x;
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY, &erro);
    if (!z) throw std::runtime_error("não é um zip: " + arquivo);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!nome || !f) continue;
        std::string bytes;
        char buf[8192];
        zip_int64_t lidos;
        while ((lidos = zip_fread(f, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(lidos));
        zip_fclose(f);
        x.partes[nome] = bytes;
    }
    zip_close(z);
    auto doc = [&x](const std::string& parte) { return xml::LerDocumentoExterno(x.partes.at(parte), parte); };

    {
        auto core = doc("docProps/core.xml");
        xml::TXMLNode raiz = core.DocumentElement();
        if (auto t = raiz.FindChild("dc:title")) x.titulo = t->Text();
        if (auto a = raiz.FindChild("dc:creator")) x.autor = a->Text();
        auto app = doc("docProps/app.xml");
        if (auto a = app.DocumentElement().FindChild("Application")) x.aplicacao = a->Text();
    }
    std::vector<std::string> compartilhadas;
    if (x.partes.count("xl/sharedStrings.xml")) {
        auto sst = doc("xl/sharedStrings.xml");
        for (xml::TXMLNode si : sst.DocumentElement().ChildElements("si")) {
            std::string t;
            if (auto tt = si.FindChild("t")) t = tt->Text();
            for (xml::TXMLNode r : si.ChildElements("r"))
                if (auto tt = r.FindChild("t")) t += tt->Text();
            compartilhadas.push_back(t);
        }
    }
    // styles: the number format and boldness of each cell format
    std::vector<std::pair<std::string, bool>> estilos;
    {
        auto st = doc("xl/styles.xml");
        xml::TXMLNode raiz = st.DocumentElement();
        std::map<int, std::string> proprios;
        if (auto nf = raiz.FindChild("numFmts"))
            for (xml::TXMLNode f : nf->ChildElements("numFmt"))
                proprios[std::atoi(f.Attribute("numFmtId").c_str())] = f.Attribute("formatCode");
        std::vector<bool> fontes;
        if (auto fs = raiz.FindChild("fonts"))
            for (xml::TXMLNode f : fs->ChildElements("font")) fontes.push_back(f.FindChild("b").has_value());
        if (auto xfs = raiz.FindChild("cellXfs"))
            for (xml::TXMLNode xf : xfs->ChildElements("xf")) {
                int id = std::atoi(xf.Attribute("numFmtId").c_str());
                std::size_t fonte = static_cast<std::size_t>(std::atoi(xf.Attribute("fontId").c_str()));
                estilos.emplace_back(proprios.count(id) ? proprios[id] : FormatoEmbutido(id),
                                     fonte < fontes.size() && fontes[fonte]);
            }
    }
    std::map<std::string, std::string> alvos;
    {
        auto rels = doc("xl/_rels/workbook.xml.rels");
        for (xml::TXMLNode r : rels.DocumentElement().ChildElements("Relationship"))
            alvos[r.Attribute("Id")] = "xl/" + r.Attribute("Target");
    }
    auto wb = doc("xl/workbook.xml");
    auto sheets = wb.DocumentElement().FindChild("sheets");
    if (!sheets) throw std::runtime_error("sem folhas");
    for (xml::TXMLNode s : sheets->ChildElements("sheet")) {
        FolhaLida f;
        f.nome = s.Attribute("name");
        std::string id;
        for (_xmlAttr* a = s.Raw()->properties; a; a = a->next)
            if (std::string(reinterpret_cast<const char*>(a->name)) == "id" && a->children)
                id = reinterpret_cast<const char*>(a->children->content);
        auto ws = doc(alvos.at(id));
        xml::TXMLNode raiz = ws.DocumentElement();
        f.temDesenho = raiz.FindChild("drawing").has_value();
        if (auto vs = raiz.FindChild("sheetViews"))
            if (auto v = vs->FindChild("sheetView"))
                if (auto p = v->FindChild("pane")) f.painel = p->Attribute("topLeftCell");
        if (auto af = raiz.FindChild("autoFilter")) f.filtro = af->Attribute("ref");
        if (auto cols = raiz.FindChild("cols"))
            for (xml::TXMLNode c : cols->ChildElements("col"))
                for (int k = std::atoi(c.Attribute("min").c_str()); k <= std::atoi(c.Attribute("max").c_str()); ++k)
                    f.larguras[k] = std::atof(c.Attribute("width").c_str());
        if (auto dados = raiz.FindChild("sheetData"))
            for (xml::TXMLNode row : dados->ChildElements("row")) {
                if (row.HasAttribute("ht")) f.alturas[std::atoi(row.Attribute("r").c_str())] = std::atof(row.Attribute("ht").c_str());
                for (xml::TXMLNode c : row.ChildElements("c")) {
                    CelulaLida cl;
                    cl.tipo = c.HasAttribute("t") ? c.Attribute("t") : "n";
                    std::string v;
                    if (auto vv = c.FindChild("v")) v = vv->Text();
                    if (cl.tipo == "s") {
                        std::size_t k = static_cast<std::size_t>(std::atoi(v.c_str()));
                        cl.texto = k < compartilhadas.size() ? compartilhadas[k] : "?";
                    } else {
                        cl.texto = v;
                        cl.numero = std::atof(v.c_str());
                    }
                    std::size_t e = static_cast<std::size_t>(std::atoi(c.Attribute("s").c_str()));
                    if (e < estilos.size()) {
                        cl.formato = estilos[e].first;
                        cl.negrito = estilos[e].second;
                    } else {
                        cl.formato = "General";
                    }
                    f.celulas[c.Attribute("r")] = cl;
                }
            }
        x.folhas.push_back(std::move(f));
    }
    return x;
}

}  // namespace qvor::shell::relatorios::teste
