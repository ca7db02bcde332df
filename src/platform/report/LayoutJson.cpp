/*
 * Turns a report's layout into JSON text and back. Saving walks bands, groups and items
 * recursively and writes names instead of enum numbers. Loading first measures the nesting, then
 * parses, checks format and version, and only then reads the members through small typed readers
 * that throw ErroLayout on a wrong type. What is read goes into a temporary report that replaces
 * the caller's layout at the end, so a failure halfway changes nothing. The writer and the reader
 * of each structure must stay in step, member by member.
 */
#include "platform/report/LayoutJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <type_traits>
#include <variant>

namespace qvor::report {

using nlohmann::json;

namespace {

const char* NomeBanda(TipoBanda t) {
    switch (t) {
    case TipoBanda::Titulo: return "titulo";
    case TipoBanda::Cabecalho: return "cabecalho";
    case TipoBanda::Detalhe: return "detalhe";
    case TipoBanda::Rodape: return "rodape";
    case TipoBanda::Sumario: return "sumario";
    case TipoBanda::CabecalhoGrupo: return "cabecalhoGrupo";
    case TipoBanda::RodapeGrupo: return "rodapeGrupo";
    }
    return "detalhe";
}

// Indexed by the numeric value of TipoItem when writing and cast back from the position when
// reading, so each name must stand at its enumerator's value. The two tables below follow the same
// rule for Variavel and Alinhamento. Layouts store the names, so renaming an entry makes saved
// layouts that use it fail to load.
const char* const kTiposItem[] = {"rotulo", "campo", "memo", "linha", "imagem", "soma", "contagem", "variavel",
                                  "regiao", "forma", "subrelatorio"};
const char* const kVariaveis[] = {"paginas", "datahora", "data", "hora", "pagina", "registros"};
const char* const kAlinhamentos[] = {"esquerda", "direita", "centro"};

template <std::size_t N>
int Indice(const char* const (&nomes)[N], const std::string& v) {
    for (std::size_t i = 0; i < N; ++i)
        if (v == nomes[i]) return static_cast<int>(i);
    throw ErroLayout("Valor desconhecido no layout: " + v);
}

// A band of the report's own list (the groups' bands have their fixed places).
TipoBanda BandaDeNome(const std::string& v) {
    // "cabecalhoGrupo" in the report's own list is therefore refused, although NomeBanda knows it.
    for (TipoBanda t : {TipoBanda::Titulo, TipoBanda::Cabecalho, TipoBanda::Detalhe, TipoBanda::Rodape,
                        TipoBanda::Sumario})
        if (v == NomeBanda(t)) return t;
    throw ErroLayout("Banda desconhecida no layout: " + v);
}

// Two uppercase digits per byte, high half first: byte 31 gives "1F".
std::string Hex(const std::string& b) {
    static const char* d = "0123456789ABCDEF";
    std::string r;
    r.reserve(b.size() * 2);
    // With a signed char, a byte from 128 up would be negative and c >> 4 would index before the
    // table.
    for (unsigned char c : b) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

// The inverse of Hex, also taking lowercase digits: "1F" gives 1 * 16 + 15 = 31. An empty text
// gives an empty image.
std::string DeHex(const std::string& h) {
    if (h.size() % 2) throw ErroLayout("Imagem inválida no layout.");
    std::string r;
    auto v = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw ErroLayout("Imagem inválida no layout.");
    };
    for (std::size_t i = 0; i < h.size(); i += 2) r += static_cast<char>(v(h[i]) * 16 + v(h[i + 1]));
    return r;
}

// Readers of one member of a stored layout: absent (or null) gives the default; a member of another type
// is a damaged layout, reported in Portuguese with the member's name.
[[noreturn]] void TipoErrado(const char* nome, const char* esperado, const json& v) {
    std::string valor = v.dump();
    if (valor.size() > 60) valor = valor.substr(0, 60) + "...";
    throw ErroLayout(std::string("Layout de relatório danificado: \"") + nome + "\" deveria ser " + esperado +
                     ", mas é " + valor + ".");
}

// The pointer leads into j, so it is valid only while j lives. A j that is not an object has no
// members, which the caller sees as absent.
const json* Membro(const json& j, const char* nome) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(nome);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::string Texto(const json& j, const char* nome, const std::string& padrao) {
    const json* v = Membro(j, nome);
    if (!v) return padrao;
    if (!v->is_string()) TipoErrado(nome, "um texto", *v);
    return v->get<std::string>();
}

double Numero(const json& j, const char* nome, double padrao) {
    const json* v = Membro(j, nome);
    if (!v) return padrao;
    if (!v->is_number()) TipoErrado(nome, "um número", *v);
    return v->get<double>();
}

bool Logico(const json& j, const char* nome, bool padrao) {
    const json* v = Membro(j, nome);
    if (!v) return padrao;
    if (!v->is_boolean()) TipoErrado(nome, "verdadeiro ou falso", *v);
    return v->get<bool>();
}

std::uint32_t CorRgb(const json& j, const char* nome, std::uint32_t padrao) {
    const json* v = Membro(j, nome);
    if (!v) return padrao;
    // The parser keeps a non-negative integer as unsigned; the next test takes one held as signed,
    // refusing negatives before the cast could wrap them.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= 0xFFFFFFFFu) return static_cast<std::uint32_t>(v->get<std::uint64_t>());
    if (v->is_number_integer() && v->get<std::int64_t>() >= 0 && v->get<std::int64_t>() <= 0xFFFFFFFF)
        return static_cast<std::uint32_t>(v->get<std::int64_t>());
    // Reached by negatives, fractions, texts and values above 0xFFFFFFFF; TipoErrado never
    // returns, so no path ends without a value.
    TipoErrado(nome, "uma cor (um número inteiro de 0 a 4294967295)", *v);
}

const json* Objeto(const json& j, const char* nome) {
    const json* v = Membro(j, nome);
    if (v && !v->is_object()) TipoErrado(nome, "um objeto", *v);
    return v;
}

// A list member; `obrigatoria`: its absence is a damaged layout too.
const json& Lista(const json& j, const char* nome, bool obrigatoria) {
    // Static, since the function returns a reference that must outlive the call.
    static const json vazia = json::array();
    const json* v = Membro(j, nome);
    if (!v) {
        if (obrigatoria) throw ErroLayout(std::string("Layout de relatório danificado: falta a lista \"") + nome + "\".");
        return vazia;
    }
    if (!v->is_array()) TipoErrado(nome, "uma lista", *v);
    return *v;
}

// The members an item keeps as they are: the name in the layout, the member and its default when absent
// (numbers; flags: nonzero for true; texts: empty). One list writes and reads each member.
struct MembroItem {
    const char* nome;
    // The alternative held decides the JSON type. A further type needs its own branch in
    // LeMembros, whose last branch treats the rest as flags.
    std::variant<std::string Item::*, double Item::*, bool Item::*> membro;
    double padrao = 0;
};
// Three lists in the order they are read (a damaged layout reports the first wrong member), with the
// members handled on their own (font, alignment ...) read between them.
const MembroItem kLugarItem[] = {{"nome", &Item::nome}, {"topo", &Item::topo}, {"esquerda", &Item::esquerda},
                                 {"largura", &Item::largura}, {"altura", &Item::altura}};
const MembroItem kTextosItem[] = {{"texto", &Item::texto}, {"campo", &Item::campo}, {"formato", &Item::formato}};
// The third value is the default on loading: an absent "visivel" becomes 1 != 0, so true, while an
// absent "borda" becomes false.
const MembroItem kOpcoesItem[] = {{"autoTamanho", &Item::autoTamanho}, {"estica", &Item::estica},
                                  {"quebraLinha", &Item::quebraLinha}, {"borda", &Item::borda},
                                  {"espessuraBorda", &Item::espessuraBorda, 0.25}, {"visivel", &Item::visivel, 1}};

void EscreveMembros(json& j, const Item& i, std::span<const MembroItem> membros) {
    for (const MembroItem& m : membros) std::visit([&](auto p) { j[m.nome] = i.*p; }, m.membro);
}

void LeMembros(const json& j, Item& i, std::span<const MembroItem> membros) {
    for (const MembroItem& m : membros)
        std::visit(
            [&](auto p) {
                using T = std::remove_reference_t<decltype(i.*p)>;
                // if constexpr discards the branches of the other types, which need not compile
                // for this member. padrao plays no part for texts.
                if constexpr (std::is_same_v<T, std::string>) i.*p = Texto(j, m.nome, "");
                else if constexpr (std::is_same_v<T, double>) i.*p = Numero(j, m.nome, m.padrao);
                else i.*p = Logico(j, m.nome, m.padrao != 0);
            },
            m.membro);
}

// Recurses through filhos, so a region carries its children, each with the same members.
json ItemJson(const Item& i) {
    json j;
    j["tipo"] = kTiposItem[static_cast<int>(i.tipo)];
    EscreveMembros(j, i, kLugarItem);
    j["fonte"] = {{"nome", i.fonte.nome}, {"tamanho", i.fonte.tamanho}, {"negrito", i.fonte.negrito},
                  {"italico", i.fonte.italico}};
    EscreveMembros(j, i, kTextosItem);
    j["alinhamento"] = kAlinhamentos[static_cast<int>(i.alinhamento)];
    EscreveMembros(j, i, kOpcoesItem);
    if (i.alterna) j["alterna"] = true;
    if (i.tipo == TipoItem::Forma) j["preenchimento"] = i.preenchimento;
    j["variavel"] = kVariaveis[static_cast<int>(i.variavel)];
    if (!i.imagem.empty()) j["imagem"] = Hex(i.imagem);
    j["manterJunto"] = i.manterJunto;
    json f = json::array();
    for (const Item& c : i.filhos) f.push_back(ItemJson(c));
    j["filhos"] = f;
    return j;
}

// Reads the members ItemJson writes, in a fixed order, and recurses into "filhos";
// AninhamentoExcede has bounded the depth before any call.
Item ItemDe(const json& j) {
    if (!j.is_object()) TipoErrado("itens", "uma lista de objetos", j);
    Item i;
    // Tested apart, since the "" default would fail in Indice with a message that does not name
    // the missing member.
    if (!Membro(j, "tipo")) throw ErroLayout("Layout de relatório danificado: um item não tem \"tipo\".");
    i.tipo = static_cast<TipoItem>(Indice(kTiposItem, Texto(j, "tipo", "")));
    LeMembros(j, i, kLugarItem);
    if (const json* f = Objeto(j, "fonte")) {
        // These defaults apply to a font object that lacks a member; without "fonte" the item
        // keeps the font it was constructed with.
        i.fonte.nome = Texto(*f, "nome", "Arial");
        i.fonte.tamanho = Numero(*f, "tamanho", 8.0);
        i.fonte.negrito = Logico(*f, "negrito", false);
        i.fonte.italico = Logico(*f, "italico", false);
    }
    LeMembros(j, i, kTextosItem);
    i.alinhamento = static_cast<Alinhamento>(Indice(kAlinhamentos, Texto(j, "alinhamento", "esquerda")));
    LeMembros(j, i, kOpcoesItem);
    i.alterna = Logico(j, "alterna", false);
    // ItemJson writes the fill for shapes only, so the default for other items is the value the
    // new Item already has.
    i.preenchimento = CorRgb(j, "preenchimento", i.preenchimento);
    i.variavel = static_cast<Variavel>(Indice(kVariaveis, Texto(j, "variavel", "datahora")));
    i.imagem = DeHex(Texto(j, "imagem", ""));
    i.manterJunto = Logico(j, "manterJunto", false);
    for (const json& c : Lista(j, "filhos", false)) i.filhos.push_back(ItemDe(c));
    return i;
}

json BandaJson(const Banda& b) {
    json jb;
    // Written for a group's bands too, but on loading their type comes from their place.
    jb["tipo"] = NomeBanda(b.tipo);
    jb["altura"] = b.altura;
    jb["dinamica"] = b.alturaDinamica;
    jb["visivel"] = b.visivel;
    // Must be an array even when empty: a default json is null, which Membro takes as absent, and
    // BandaDe requires "itens".
    json itens = json::array();
    for (const Item& i : b.itens) itens.push_back(ItemJson(i));
    jb["itens"] = itens;
    return jb;
}

// The band's type is the caller's (a group's bands are known by their place).
Banda BandaDe(const json& jb, TipoBanda tipo) {
    if (!jb.is_object()) TipoErrado("bandas", "uma lista de objetos", jb);
    Banda b(tipo, Numero(jb, "altura", 0.0));
    b.alturaDinamica = Logico(jb, "dinamica", false);
    b.visivel = Logico(jb, "visivel", true);
    for (const json& ji : Lista(jb, "itens", true)) b.itens.push_back(ItemDe(ji));
    return b;
}

// Deepest nesting of arrays and objects a layout may have (as for every JSON text the program reads);
// each level of a region's children takes two.
constexpr int kProfundidadeMaxima = 512;

// Whether arrays and objects nest deeper than the limit (strings skipped), found before any parsing.
bool AninhamentoExcede(std::string_view bytes, int limite) {
    // Counts open brackets of both kinds without matching them, which is left to the parser. With
    // a limit of 2, "[[[" reaches 3 and stops there.
    int nivel = 0;
    bool emTexto = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (emTexto) {
            // Skips the escaped character, so that an escaped quote does not end the text and let
            // its brackets be counted.
            if (c == '\\') ++i;
            else if (c == '"') emTexto = false;
        } else if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            if (++nivel > limite) return true;
        } else if (c == ']' || c == '}') {
            --nivel;
        }
    }
    return false;
}

// The parsed layout; nothing for bytes that are not one JSON object or are nested beyond the limit
// (then *profundo is set), so that no reader below recurses without bound.
std::optional<json> Analisa(std::string_view bytes, bool* profundo = nullptr) {
    const bool excedeu = AninhamentoExcede(bytes, kProfundidadeMaxima);
    if (profundo) *profundo = excedeu;
    if (excedeu) return std::nullopt;
    // The last argument turns exceptions off: bad text gives a discarded value.
    json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// An integer member (a whole number written as a fraction too); the default when absent. Any other
// value, or one outside the range of int, is a damaged layout.
int Inteiro(const json& j, const char* nome, int padrao) {
    // Looked up without Membro, so null is not absent here: it reaches the throw.
    auto it = j.find(nome);
    if (it == j.end()) return padrao;
    constexpr auto menor = std::numeric_limits<int>::min(), maior = std::numeric_limits<int>::max();
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(maior)) return static_cast<int>(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        if (v >= menor && v <= maior) return static_cast<int>(v);
    } else if (it->is_number_float()) {
        double d = it->get<double>();
        // 2.0 gives 2, while 2.5 fails the floor test; both limits of int are exact as double.
        if (d == std::floor(d) && d >= menor && d <= maior) return static_cast<int>(d);
    }
    throw ErroLayout(std::string("Valor inválido no layout para \"") + nome + "\": " + it->dump() + ".");
}

}  // namespace

// Writes what CarregaLayout reads, plus the name, which loading leaves alone. nlohmann's json
// sorts the keys, so the order of assignment here does not show in the text.
std::string SalvaLayout(const Relatorio& r) {
    json j;
    j["formato"] = kFormatoLayout;
    j["versao"] = kVersaoLayout;
    j["nome"] = r.nome;
    j["unidade"] = r.unidade == Unidade::Polegada ? "pol" : "mm";
    j["orientacao"] = r.orientacao == Orientacao::Paisagem ? "paisagem" : "retrato";
    // Paper sizes are in millimetres whatever unidade says; band heights and item places are in
    // unidade.
    j["papel"] = {{"largura", r.larguraPapelMm}, {"altura", r.alturaPapelMm}, {"margem", r.margemMm}};
    j["passagens"] = r.passagens;
    json bandas = json::array();
    for (const Banda& b : r.bandas) bandas.push_back(BandaJson(b));
    j["bandas"] = bandas;
    if (!r.grupos.empty()) {
        json grupos = json::array();
        for (const Grupo& g : r.grupos)
            grupos.push_back({{"nome", g.nome}, {"campo", g.campo}, {"cabecalho", BandaJson(g.cabecalho)},
                              {"rodape", BandaJson(g.rodape)}});
        j["grupos"] = grupos;
    }
    return j.dump(1);
}

namespace {
// Whether the "formato" member is this program's own (any other type of member is not).
bool FormatoProprio(const json& j) {
    auto it = j.find("formato");
    return it != j.end() && it->is_string() && it->get<std::string>() == kFormatoLayout;
}

// Only whole numbers from 1 to kVersaoLayout pass; 1.0 is a floating-point number to the parser
// and does not.
bool VersaoPropria(const json& j) {
    // contains comes first because operator[] on a const json needs the key to exist.
    if (!FormatoProprio(j) || !j.contains("versao")) return false;
    const json& v = j["versao"];
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() >= 1 && v.get<std::uint64_t>() <= kVersaoLayout;
    return v.is_number_integer() && v.get<std::int64_t>() >= 1 && v.get<std::int64_t>() <= kVersaoLayout;
}
}  // namespace

// Looks at format and version alone, so true does not promise that CarregaLayout accepts the
// bands.
bool EhLayoutProprio(std::string_view bytes) {
    auto j = Analisa(bytes);
    return j && VersaoPropria(*j);
}

std::string DescricaoFormatoLayout(std::string_view bytes) {
    if (EhLayoutProprio(bytes)) return {};
    auto j = Analisa(bytes);
    // Reached with a version outside the range or with no version at all.
    if (j && FormatoProprio(*j)) return "(versão de layout não suportada)";
    // Bytes that are no JSON arrive here as well; substr clips, so shorter input compares unequal
    // without throwing.
    if (bytes.substr(0, 3) == "TPF" || bytes.substr(0, 6) == "object") return "(layout de outro formato: RTM)";
    return "(layout de outro formato)";
}

void CarregaLayout(Relatorio& r, std::string_view bytes) {
    bool profundo = false;
    auto analisado = Analisa(bytes, &profundo);
    if (profundo)
        throw ErroLayout("Layout de relatório danificado: mais de " + std::to_string(kProfundidadeMaxima) +
                         " níveis de aninhamento.");
    if (!analisado || !VersaoPropria(*analisado)) throw ErroLayout("Layout de relatório em formato não suportado.");
    Relatorio novo;
    try {
        const json& j = *analisado;
        // Any text other than "pol" means millimetres, and likewise any other than "paisagem"
        // means portrait; neither is an error.
        novo.unidade = Texto(j, "unidade", "mm") == "pol" ? Unidade::Polegada : Unidade::Milimetro;
        novo.orientacao = Texto(j, "orientacao", "retrato") == "paisagem" ? Orientacao::Paisagem : Orientacao::Retrato;
        if (const json* papel = Objeto(j, "papel")) {
            novo.larguraPapelMm = Numero(*papel, "largura", 210.0);
            novo.alturaPapelMm = Numero(*papel, "altura", 297.0);
            novo.margemMm = Numero(*papel, "margem", 6.35);
        }
        novo.passagens = Inteiro(j, "passagens", 1);
        for (const json& jb : Lista(j, "bandas", true)) {
            if (!jb.is_object() || !Membro(jb, "tipo"))
                throw ErroLayout("Layout de relatório danificado: uma banda não tem \"tipo\".");
            novo.bandas.push_back(BandaDe(jb, BandaDeNome(Texto(jb, "tipo", ""))));
        }
        for (const json& jg : Lista(j, "grupos", false)) {
            if (!jg.is_object()) TipoErrado("grupos", "uma lista de objetos", jg);
            // The group is added first and filled in place; an absent header or footer leaves the
            // band it was created with.
            Grupo& g = novo.AdicionaGrupo(Texto(jg, "nome", ""), Texto(jg, "campo", ""));
            if (const json* c = Objeto(jg, "cabecalho")) g.cabecalho = BandaDe(*c, TipoBanda::CabecalhoGrupo);
            if (const json* r = Objeto(jg, "rodape")) g.rodape = BandaDe(*r, TipoBanda::RodapeGrupo);
        }
    } catch (const ErroLayout&) {
        // ErroLayout is a std::exception as well: without this clause the next one would put the
        // prefix on its message a second time.
        throw;
    } catch (const std::exception& e) {
        throw ErroLayout(std::string("Layout de relatório danificado: ") + e.what());
    }
    // Copied one by one, since the rest of r, such as its name, must survive. Unit and bands
    // change together because sizes are stored in that unit.
    r.unidade = novo.unidade;
    r.orientacao = novo.orientacao;
    r.larguraPapelMm = novo.larguraPapelMm;
    r.alturaPapelMm = novo.alturaPapelMm;
    r.margemMm = novo.margemMm;
    r.passagens = novo.passagens;
    r.bandas = std::move(novo.bandas);
    r.grupos = std::move(novo.grupos);
}

std::string LeArquivo(const std::string& arquivo) {
    std::ifstream f(std::filesystem::path(arquivo), std::ios::binary);
    if (!f) throw ErroLayout("Não foi possível abrir o arquivo " + arquivo);
    std::ostringstream s;
    // An empty file gives "", which CarregaLayout then refuses as an unsupported format.
    s << f.rdbuf();
    return s.str();
}

void SalvaLayoutArquivo(const Relatorio& r, const std::string& arquivo) {
    std::filesystem::path destino(arquivo);
    std::filesystem::path tmp = destino;
    // The text goes to a neighbouring file first: until the rename, the destination keeps its old
    // content.
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        std::string bytes = SalvaLayout(r);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw ErroLayout("Não foi possível gravar o arquivo " + arquivo);
    }
    std::error_code ec;
    std::filesystem::rename(tmp, destino, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw ErroLayout("Não foi possível gravar o arquivo " + arquivo);
    }
}

void CarregaLayoutArquivo(Relatorio& r, const std::string& arquivo) { CarregaLayout(r, LeArquivo(arquivo)); }

}  // namespace qvor::report
