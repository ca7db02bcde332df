/*
 * Turns a planning XML document into typed in-memory tables in two passes. Montador walks the
 * element tree once and collects names and raw text into Coleta objects, one for the header and
 * one per item path; Monta then takes each field's type from its name and fills a MemTable. The
 * split is needed because a table's fields are defined before its rows, while the document reveals
 * them only as it is walked. LeTexto drives both passes and closes everything on failure, and
 * IdAtual and FiltraPorPai then link parent and child rows.
 */
#include "planning/LeitorPlanejamento.h"

#include "platform/os/LeituraArquivo.h"

#include <libxml/tree.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Decimal.h"
#include "platform/xml/LeituraSegura.h"

namespace qvor::planning {

namespace {

// The repeated items of each kind, by element name.
const std::set<std::string>& Itens(TipoArquivoPlanejamento t) {
    static const std::set<std::string> ppa = {"Legislacao", "ProgramaContinuado", "IndicadorPlurianual",
                                              "AcaoDoProgramaPPA", "EstimativaReceitasPPA"};
    static const std::set<std::string> loa = {"Legislacao", "ProgramaContinuadoAnual", "ProgramaNaoContinuado",
                                              "IndicadorAnual", "AcaoDoProgramaLOA", "DemonstrativoAltOrcam"};
    return t == TipoArquivoPlanejamento::PPAAtualizado ? ppa : loa;
}

// The tables the viewer's grids show, present even when the document has none of their items.
const std::vector<std::string>& TabelasConhecidas(TipoArquivoPlanejamento t) {
    static const std::vector<std::string> ppa = {"ProgramaContinuado", "ProgramaContinuado/IndicadorPlurianual",
                                                 "ProgramaContinuado/AcaoDoProgramaPPA", "EstimativaReceitasPPA"};
    static const std::vector<std::string> loa = {
        "ProgramaContinuadoAnual",         "ProgramaContinuadoAnual/IndicadorAnual",
        "ProgramaContinuadoAnual/AcaoDoProgramaLOA", "ProgramaNaoContinuado",
        "ProgramaNaoContinuado/IndicadorAnual",      "ProgramaNaoContinuado/AcaoDoProgramaLOA",
        "DemonstrativoAltOrcam",           "DemonstrativoAltOrcam/Legislacao"};
    return t == TipoArquivoPlanejamento::PPAAtualizado ? ppa : loa;
}

// Accepts "MFCFAno1" to "MFCFAno4" and nothing else; the length test comes first so that reading
// the eighth character is valid.
bool GrupoAnual(const std::string& nome) {
    return nome.size() == 8 && nome.compare(0, 7, "MFCFAno") == 0 && nome[7] >= '1' && nome[7] <= '4';
}

enum class Tipo { Texto, Inteiro, Decimal, Data };

// Expects the bare field name, without a year-group prefix, so "MFCFAno2_ValorCustoFinanceiro"
// must be cut by BaseDoCampo first. Names not listed stay text, which keeps an unknown element
// readable.
Tipo TipoDoCampo(TipoArquivoPlanejamento t, const std::string& campo) {
    if (t == TipoArquivoPlanejamento::PPAAtualizado) return Tipo::Texto;
    static const std::set<std::string> inteiros = {"AnoExercicio", "Entidade",  "Municipio", "MesExercicio",
                                                   "QuantidadeProgramas", "CodigoPrograma", "Orgao", "UO", "UE",
                                                   "CodigoIndicador"};
    static const std::set<std::string> decimais = {
        "DespesaTotalProgramas", "DespesaTotalAcoes", "CustoAnualPrograma", "IndiceRecente", "IndiceFuturo",
        "QuantidadeMetaFisica", "ValorCustoFinanceiro", "ReceitaPrevista", "PercentualAutorizadoSuplementacao",
        "TotalSuplementacaoAnulacao", "TotalSuplementacaoExcesso", "TotalSuplementacaoSuperavit",
        "TotalEspecialAnulacao", "TotalEspecialExcesso", "TotalEspecialSuperavit", "SuplementacaoAnulacao",
        "SuplementacaoExcesso", "SuplementacaoSuperavit", "EspecialAnulacao", "EspecialExcesso", "EspecialSuperavit"};
    if (inteiros.count(campo)) return Tipo::Inteiro;
    if (decimais.count(campo)) return Tipo::Decimal;
    if (campo == "DataCriacaoXML") return Tipo::Data;
    return Tipo::Texto;
}

std::string Nome(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : std::string(); }

// Joins only the text and CDATA directly under the node, since the parser may split one value into
// several nodes. Text of nested elements is left out because the walk visits them on their own.
std::string TextoDireto(const xmlNode* n) {
    std::string t;
    for (const xmlNode* c = n->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            t += reinterpret_cast<const char*>(c->content);
    return t;
}

bool TemFilhoElemento(const xmlNode* n) {
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return true;
    return false;
}

// Limits of a document: beyond them the file is refused with its own message, before memory or time
// grow with a hostile file. Real documents nest items two deep, have a dozen item paths and a few dozen
// values per item.
constexpr int kNiveisItens = 4;
// Counted by path, so the same element under two different parents takes two places.
constexpr std::size_t kTabelasMaximas = 24;
constexpr std::size_t kCamposMaximos = 1000;

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One table being collected: its field names in order of appearance and its rows. A row's values are
// kept by field number.
struct Coleta {
    bool comChaves = true;
    std::vector<std::string> campos;
    std::unordered_map<std::string, int> indice;           // field name -> number
    std::unordered_map<std::string, std::string> semCaixa;  // field name in lower case -> as written
    struct Linha {
        int id = 0, pai = 0;
        std::map<int, std::string> valores;
    };
    std::vector<Linha> linhas;

    // The number of a field, added on first sight. Field names are told apart without regard to case
    // (as the tables look them up), so two names that differ only by case are refused, and so is the
    // name of the tables' own keys.
    int Numero(const std::string& campo, const std::string& tabela) {
        // A name already seen in this exact spelling returns here, so the checks below run once
        // per new name. After that, a match in lower case can only mean another spelling: "Orgao"
        // followed by "ORGAO" is refused.
        if (auto it = indice.find(campo); it != indice.end()) return it->second;
        const std::string chave = Minusculas(campo);
        if (comChaves && (chave == Minusculas(TLeitorPlanejamento::kCampoId) || chave == Minusculas(TLeitorPlanejamento::kCampoPai)))
            throw ErroLeituraPlanejamento("O arquivo tem o elemento ou atributo \"" + campo + "\" em " + tabela +
                                          ", nome reservado pelo leitor; o arquivo não é um documento de planejamento válido.");
        if (auto it = semCaixa.find(chave); it != semCaixa.end())
            throw ErroLeituraPlanejamento("O arquivo tem os elementos \"" + it->second + "\" e \"" + campo + "\" em " +
                                          tabela + ", que diferem só por maiúsculas e minúsculas; o arquivo não é um documento de planejamento válido.");
        if (campos.size() >= kCamposMaximos)
            throw ErroLeituraPlanejamento("O arquivo tem mais de " + std::to_string(kCamposMaximos) +
                                          " campos diferentes em " + tabela + "; o arquivo não é um documento de planejamento válido.");
        semCaixa.emplace(chave, campo);
        campos.push_back(campo);
        return indice.emplace(campo, static_cast<int>(campos.size() - 1)).first->second;
    }
};

// Collects one document and is used once: ids keep counting and the header gets its single row
// from Raiz. It keeps no pointer into the XML tree; names and values are copied as strings.
class Montador {
public:
    explicit Montador(TipoArquivoPlanejamento t) : itens_(Itens(t)) { cabecalho_.comChaves = false; }

    void Raiz(const xmlNode* raiz) {
        cabecalho_.linhas.emplace_back();
        Coleta::Linha linha;
        // The root passes id 0 as parent, and ids start at 1, so top-level items carry parent 0
        // while nested ones carry the number of a real row.
        Valores(raiz, cabecalho_, linha, "", "", 0, 0);
        cabecalho_.linhas.back() = std::move(linha);
    }
    Coleta cabecalho_;
    std::map<std::string, Coleta> tabelas_;

private:
    // Reads the values of `n`'s children into the row `linha` of `c` (the row's own item path is `caminho`,
    // its number `id`, its depth of items `nivel`); nested items become rows of their own tables.
    void Valores(const xmlNode* n, Coleta& c, Coleta::Linha& linha, const std::string& grupo, const std::string& caminho,
                 int id, int nivel) {
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            if (a->ns) continue;  // xsi:schemaLocation and the like
            // libxml2 returns an allocated copy, so it is copied into a string and freed before
            // Campo, which may throw.
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            const std::string valor = v ? reinterpret_cast<const char*>(v) : "";
            if (v) xmlFree(v);
            Campo(c, linha, grupo, Nome(reinterpret_cast<const xmlNode*>(a)), valor, caminho);
        }
        for (const xmlNode* f = n->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            const std::string nome = Nome(f);
            if (itens_.count(nome)) {
                if (nivel + 1 > kNiveisItens)
                    throw ErroLeituraPlanejamento("O arquivo tem itens aninhados em mais de " + std::to_string(kNiveisItens) +
                                                  " níveis (" + caminho + "/" + nome +
                                                  "); o arquivo não é um documento de planejamento válido.");
                const std::string sub = caminho.empty() ? nome : caminho + "/" + nome;
                auto existente = tabelas_.find(sub);
                if (existente == tabelas_.end() && TabelasComLinhas() >= kTabelasMaximas)
                    throw ErroLeituraPlanejamento("O arquivo tem mais de " + std::to_string(kTabelasMaximas) +
                                                  " tipos de item; o arquivo não é um documento de planejamento válido.");
                // References into a std::map survive later insertions, so t stays valid while the
                // recursion below adds tables.
                Coleta& t = existente == tabelas_.end() ? tabelas_[sub] : existente->second;
                // the row is taken by index: a nested item may add rows to the same table meanwhile
                t.linhas.emplace_back();
                const size_t indice = t.linhas.size() - 1;
                // One counter serves all tables, so an id is unique in the whole document. Two
                // programs, the first with one indicator, get 1 and 3, and the indicator gets 2
                // with parent 1.
                const int novo = ++ultimoId_;
                Coleta::Linha linhaNova;
                linhaNova.id = novo;
                linhaNova.pai = id;
                // The group prefix starts empty again, so an item found inside a year group has
                // plain field names in its own table.
                Valores(f, t, linhaNova, "", sub, novo, nivel + 1);
                t.linhas[indice] = std::move(linhaNova);
            } else if (TemFilhoElemento(f) || f->properties) {
                // A container that is not an item adds its content to the current row, with the
                // same id and depth. Only a year group changes the prefix; other containers pass
                // on the surrounding one.
                Valores(f, c, linha, GrupoAnual(nome) ? nome : grupo, caminho, id, nivel);
                if (!TemFilhoElemento(f)) Campo(c, linha, grupo, nome, TextoDireto(f), caminho);
            } else {
                Campo(c, linha, grupo, nome, TextoDireto(f), caminho);
            }
        }
    }

    std::size_t TabelasComLinhas() const { return tabelas_.size(); }

    static void Campo(Coleta& c, Coleta::Linha& linha, const std::string& grupo, const std::string& nome,
                      const std::string& valor, const std::string& caminho) {
        // Inside "MFCFAno1", "QuantidadeMetaFisica" becomes "MFCFAno1_QuantidadeMetaFisica", which
        // keeps the four years of one item apart in a single row.
        const std::string campo = grupo.empty() ? nome : grupo + "_" + nome;
        const int numero = c.Numero(campo, caminho.empty() ? std::string("o cabeçalho") : "\"" + caminho + "\"");
        linha.valores.emplace(numero, valor);  // a repeated simple element: its first value
    }

    const std::set<std::string>& itens_;
    int ultimoId_ = 0;
};

// "MFCFAno1_QuantidadeMetaFisica" gives "QuantidadeMetaFisica", undoing the prefix set by Campo; a
// name without underscore is returned whole.
std::string BaseDoCampo(const std::string& campo) {
    const auto p = campo.rfind('_');
    return p == std::string::npos ? campo : campo.substr(p + 1);
}

// Builds the table from one collection. The order matters: fields are defined first, CreateDataSet
// follows, and only then are field pointers taken and rows appended. tipos, campos and the field
// numbers of the rows share the same index.
void Monta(TipoArquivoPlanejamento t, const Coleta& c, db::MemTable& tabela, bool comChaves) {
    tabela.Close();
    tabela.ClearFields();
    auto define = [&](const std::string& nome, db::FieldType tipo, int escala = 0) {
        db::FieldDef d;
        d.name = nome;
        d.type = tipo;
        if (tipo == db::FieldType::Decimal) {
            d.precision = 18;
            d.scale = escala;
        }
        tabela.AddField(d);
    };
    if (comChaves) {
        define(TLeitorPlanejamento::kCampoId, db::FieldType::Integer);
        define(TLeitorPlanejamento::kCampoPai, db::FieldType::Integer);
    }
    std::vector<Tipo> tipos;
    tipos.reserve(c.campos.size());
    for (const auto& campo : c.campos) {
        const std::string base = BaseDoCampo(campo);
        tipos.push_back(TipoDoCampo(t, base));
        switch (tipos.back()) {
            case Tipo::Texto: define(campo, db::FieldType::String); break;
            case Tipo::Inteiro: define(campo, db::FieldType::Integer); break;
            case Tipo::Decimal: define(campo, db::FieldType::Decimal, 6); break;
            case Tipo::Data: define(campo, db::FieldType::Date); break;
        }
    }
    tabela.CreateDataSet();
    // the fields by number, in the order they were defined
    const int primeiro = comChaves ? 2 : 0;
    std::vector<db::Field*> campos;
    campos.reserve(c.campos.size());
    for (std::size_t i = 0; i < c.campos.size(); ++i) {
        // With keys, the document's field 0 sits at position 2, after _ID and _PAI; the header has
        // no keys and starts at 0.
        auto& f = tabela.FieldAt(primeiro + static_cast<int>(i));
        campos.push_back(&f);
        if (tipos[i] == Tipo::Decimal) f.SetDisplayFormat("#,0.00;-#,0.00");
        if (tipos[i] == Tipo::Inteiro && BaseDoCampo(c.campos[i]) == "CodigoPrograma") f.SetDisplayFormat("#0000");
    }
    for (const auto& l : c.linhas) {
        tabela.Append();
        if (comChaves) {
            tabela.FieldAt(0).SetInteger(l.id);
            tabela.FieldAt(1).SetInteger(l.pai);
        }
        for (const auto& [numero, valor] : l.valores) {
            auto& f = *campos[static_cast<std::size_t>(numero)];
            switch (tipos[static_cast<std::size_t>(numero)]) {
                case Tipo::Texto:
                    try {
                        f.SetString(valor);
                    } catch (const db::DbError&) {
                        // the viewer's tables hold WIN1252 text, as the program's database does
                        throw ErroLeituraPlanejamento("O valor de \"" + c.campos[static_cast<std::size_t>(numero)] +
                                                      "\" tem caracteres fora do conjunto WIN1252 (Windows-1252), "
                                                      "que o visualizador não mostra; o arquivo não pode ser lido.");
                    }
                    break;
                case Tipo::Inteiro: {
                    try {
                        size_t fim = 0;
                        const long long v = std::stoll(valor, &fim);
                        // The whole text must be a number: "12" is stored, but "12A" stops at
                        // position 2 of 3 and leaves the field unset. Empty or overflowing text
                        // makes stoll throw, with the same result.
                        if (fim == valor.size()) f.SetInteger(v);
                    } catch (const std::exception&) {
                    }
                    break;
                }
                case Tipo::Decimal: {
                    std::string v = valor;
                    for (auto& ch : v)
                        if (ch == ',') ch = '.';
                    if (auto d = db::Decimal::TryParse(v)) f.SetDecimal(*d);
                    break;
                }
                case Tipo::Data: {
                    int a = 0, m = 0, d = 0;
                    char s1 = 0, s2 = 0;
                    std::istringstream in(valor);
                    db::TDateTime data{};
                    // Reads year, month and day with hyphens: "2015-03-09" is accepted,
                    // "09/03/2015" is not. Text after the day is not looked at, so a time part is
                    // ignored.
                    if (in >> a >> s1 >> m >> s2 >> d && s1 == '-' && s2 == '-' && db::TryEncodeDate(a, m, d, data))
                        f.SetDate(data);
                    break;
                }
            }
        }
        tabela.Post();
    }
    tabela.First();
}

}  // namespace

TLeitorPlanejamento::TLeitorPlanejamento(TipoArquivoPlanejamento tipo) : tipo_(tipo), cabecalho_("Cabecalho") {}

std::string TLeitorPlanejamento::ArquivoTransformacao(TipoArquivoPlanejamento tipo) {
    switch (tipo) {
        case TipoArquivoPlanejamento::PPAAtualizado: return "MURAVE_PPA_ATUALIZADO_2015_A.xtr";
        case TipoArquivoPlanejamento::LOAInicial: return "MURAVE_LOA_INICIAL_2015_A.xtr";
        case TipoArquivoPlanejamento::LOAAtualizada: return "MURAVE_LOA_ATUALIZADA_2015_A.xtr";
    }
    return {};
}

std::string TLeitorPlanejamento::TipoDocumentoExigido(TipoArquivoPlanejamento tipo) {
    switch (tipo) {
        case TipoArquivoPlanejamento::PPAAtualizado: return "PLAN-PPA-ATUALIZADO";
        case TipoArquivoPlanejamento::LOAInicial: return "PLAN-LOA-INICIAL";
        case TipoArquivoPlanejamento::LOAAtualizada: return {};
    }
    return {};
}

// Destroys the item tables, so pointers obtained from Tabela must not be used after this or after
// a new read, which starts here.
void TLeitorPlanejamento::Fecha() {
    cabecalho_.Close();
    tabelas_.clear();
}

void TLeitorPlanejamento::Le(const std::filesystem::path& arquivo, std::uintmax_t maximo) {
    Fecha();
    // kind and size before any byte is read: a device or a FIFO is never read, a large file never held
    os::LeituraArquivo l = os::LeArquivoComum(arquivo, maximo);
    if (!l.Lido()) throw ErroLeituraPlanejamento(os::MensagemLeituraArquivo(l, arquivo.string(), maximo));
    LeTexto(l.bytes, maximo);
}

void TLeitorPlanejamento::LeTexto(const std::string& bytes, std::uintmax_t maximo) {
    Fecha();
    // Le has already applied the limit to files; this covers callers that hand over bytes. The
    // message rounds up, so one byte over 100 MB reads as 101 MB instead of seeming to fit.
    if (bytes.size() > maximo)
        throw ErroLeituraPlanejamento("O arquivo tem " + std::to_string((bytes.size() + (1 << 20) - 1) >> 20) +
                                      " MB; o visualizador lê arquivos de até " + std::to_string(maximo >> 20) + " MB.");
    xml::TXMLDocument doc;
    try {
        doc = xml::LerDocumentoExterno(bytes);
    } catch (const std::exception& e) {
        throw ErroLeituraPlanejamento(e.what());
    }
    const xmlNode* raiz = doc.DocumentElement().Raw();
    if (!raiz) throw ErroLeituraPlanejamento("Documento sem elemento raiz");
    // A refused file leaves the tables closed.
    try {
        Montador m(tipo_);
        m.Raiz(raiz);
        // The raw root pointer belongs to doc and must not be used from here on. The tree can go
        // because Montador copied the text, which releases it before the tables are built.
        doc = xml::TXMLDocument();
        // operator[] creates an empty collection only for a missing path, so those already filled
        // are kept. The empty ones become tables with just the two key columns.
        for (const auto& caminho : TabelasConhecidas(tipo_)) m.tabelas_[caminho];
        // Each collection is erased as soon as its table is built, so the values are not held
        // twice for the whole document.
        for (auto it = m.tabelas_.begin(); it != m.tabelas_.end(); it = m.tabelas_.erase(it)) {
            auto t = std::make_unique<db::MemTable>(it->first);
            Monta(tipo_, it->second, *t, true);
            tabelas_[it->first] = std::move(t);
        }
        // Built after the item tables: Aberto looks at the header alone, so it does not report an
        // open document while item tables are still missing.
        Monta(tipo_, m.cabecalho_, cabecalho_, false);
    } catch (...) {
        // Covers errors from the walk and from the table building alike: tables finished before
        // the error are dropped and the same exception goes on.
        Fecha();
        throw;
    }
}

db::MemTable* TLeitorPlanejamento::Tabela(const std::string& caminho) {
    auto it = tabelas_.find(caminho);
    return it == tabelas_.end() ? nullptr : it->second.get();
}

int TLeitorPlanejamento::IdAtual(db::Dataset& t) {
    // No current row gives 0, an id that no collected item has. Passing it to FiltraPorPai empties
    // a nested table, whose rows have parents from 1 up, but on a top-level table it matches all
    // rows.
    if (!t.IsOpen() || t.IsEmpty() || t.Eof()) return 0;
    auto& f = t.FieldByName(kCampoId);
    return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
}

void TLeitorPlanejamento::FiltraPorPai(const std::string& caminho, int idPai) {
    auto* t = Tabela(caminho);
    if (!t || !t->IsOpen()) return;
    // The id is captured by value because the filter outlives this call. It does not follow the
    // parent table, so the caller has to filter again when the selected row changes; First then
    // moves the cursor to a row that passes.
    t->SetFilter([idPai](db::Dataset& d) {
        auto& f = d.FieldByName(kCampoPai);
        return !f.IsNull() && f.AsInteger() == idPai;
    });
    t->First();
}

}  // namespace qvor::planning
