#include "planning/LeitorPlanejamento.h"

#include <libxml/tree.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/db/DateTime.h"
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

bool GrupoAnual(const std::string& nome) {
    return nome.size() == 8 && nome.compare(0, 7, "MFCFAno") == 0 && nome[7] >= '1' && nome[7] <= '4';
}

enum class Tipo { Texto, Inteiro, Decimal, Data };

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

// One table being collected: its field names in order of appearance and its rows.
struct Coleta {
    std::vector<std::string> campos;
    std::set<std::string> vistos;
    struct Linha {
        int id = 0, pai = 0;
        std::map<std::string, std::string> valores;
    };
    std::vector<Linha> linhas;
};

class Montador {
public:
    explicit Montador(TipoArquivoPlanejamento t) : itens_(Itens(t)) {}

    void Raiz(const xmlNode* raiz) {
        cabecalho_.linhas.emplace_back();
        Valores(raiz, cabecalho_, cabecalho_.linhas.back(), "", {}, 0);
    }
    Coleta cabecalho_;
    std::map<std::string, Coleta> tabelas_;

private:
    // Reads the values of `n`'s children into the row `linha` of `c` (the row's own item path is `caminho`,
    // its number `id`); nested items become rows of their own tables.
    void Valores(const xmlNode* n, Coleta& c, Coleta::Linha& linha, const std::string& grupo, const std::string& caminho,
                 int id) {
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            if (a->ns) continue;  // xsi:schemaLocation and the like
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            Campo(c, linha, grupo, Nome(reinterpret_cast<const xmlNode*>(a)), v ? reinterpret_cast<const char*>(v) : "");
            if (v) xmlFree(v);
        }
        for (const xmlNode* f = n->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            const std::string nome = Nome(f);
            if (itens_.count(nome)) {
                const std::string sub = caminho.empty() ? nome : caminho + "/" + nome;
                Coleta& t = tabelas_[sub];
                // the row is taken by index: a nested item may add rows to the same table meanwhile
                t.linhas.emplace_back();
                const size_t indice = t.linhas.size() - 1;
                const int novo = ++ultimoId_;
                t.linhas[indice].id = novo;
                t.linhas[indice].pai = id;
                Coleta::Linha linhaNova = std::move(t.linhas[indice]);
                Valores(f, t, linhaNova, "", sub, novo);
                tabelas_[sub].linhas[indice] = std::move(linhaNova);
            } else if (TemFilhoElemento(f) || f->properties) {
                Valores(f, c, linha, GrupoAnual(nome) ? nome : grupo, caminho, id);
                if (!TemFilhoElemento(f)) Campo(c, linha, grupo, nome, TextoDireto(f));
            } else {
                Campo(c, linha, grupo, nome, TextoDireto(f));
            }
        }
    }

    static void Campo(Coleta& c, Coleta::Linha& linha, const std::string& grupo, const std::string& nome,
                      const std::string& valor) {
        std::string campo = grupo.empty() ? nome : grupo + "_" + nome;
        if (linha.valores.count(campo)) return;  // a repeated simple element: its first value
        if (!c.vistos.count(campo)) {
            c.vistos.insert(campo);
            c.campos.push_back(campo);
        }
        linha.valores[campo] = valor;
    }

    const std::set<std::string>& itens_;
    int ultimoId_ = 0;
};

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
    for (const auto& campo : c.campos) {
        const std::string base = campo.substr(campo.rfind('_') == std::string::npos ? 0 : campo.rfind('_') + 1);
        switch (TipoDoCampo(t, base)) {
            case Tipo::Texto: define(campo, db::FieldType::String); break;
            case Tipo::Inteiro: define(campo, db::FieldType::Integer); break;
            case Tipo::Decimal: define(campo, db::FieldType::Decimal, 6); break;
            case Tipo::Data: define(campo, db::FieldType::Date); break;
        }
    }
    tabela.CreateDataSet();
    for (const auto& campo : c.campos) {
        const std::string base = campo.substr(campo.rfind('_') == std::string::npos ? 0 : campo.rfind('_') + 1);
        auto& f = tabela.FieldByName(campo);
        const Tipo tp = TipoDoCampo(t, base);
        if (tp == Tipo::Decimal) f.SetDisplayFormat("#,0.00;-#,0.00");
        if (tp == Tipo::Inteiro && base == "CodigoPrograma") f.SetDisplayFormat("#0000");
    }
    for (const auto& l : c.linhas) {
        tabela.Append();
        if (comChaves) {
            tabela.FieldByName(TLeitorPlanejamento::kCampoId).SetInteger(l.id);
            tabela.FieldByName(TLeitorPlanejamento::kCampoPai).SetInteger(l.pai);
        }
        for (const auto& [campo, valor] : l.valores) {
            const std::string base = campo.substr(campo.rfind('_') == std::string::npos ? 0 : campo.rfind('_') + 1);
            auto& f = tabela.FieldByName(campo);
            switch (TipoDoCampo(t, base)) {
                case Tipo::Texto: f.SetString(valor); break;
                case Tipo::Inteiro: {
                    try {
                        size_t fim = 0;
                        const long long v = std::stoll(valor, &fim);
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

void TLeitorPlanejamento::Fecha() {
    cabecalho_.Close();
    tabelas_.clear();
}

void TLeitorPlanejamento::Le(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
        Fecha();
        throw ErroLeituraPlanejamento("Não foi possível abrir o arquivo " + arquivo.string());
    }
    std::ostringstream s;
    s << in.rdbuf();
    LeTexto(s.str());
}

void TLeitorPlanejamento::LeTexto(const std::string& bytes) {
    Fecha();
    xml::TXMLDocument doc;
    try {
        doc = xml::LerDocumentoExterno(bytes);
    } catch (const std::exception& e) {
        throw ErroLeituraPlanejamento(e.what());
    }
    const xmlNode* raiz = doc.DocumentElement().Raw();
    if (!raiz) throw ErroLeituraPlanejamento("Documento sem elemento raiz");
    Montador m(tipo_);
    m.Raiz(raiz);
    for (const auto& caminho : TabelasConhecidas(tipo_)) m.tabelas_[caminho];
    for (const auto& [caminho, coleta] : m.tabelas_) {
        auto t = std::make_unique<db::MemTable>(caminho);
        Monta(tipo_, coleta, *t, true);
        tabelas_[caminho] = std::move(t);
    }
    Monta(tipo_, m.cabecalho_, cabecalho_, false);
}

db::MemTable* TLeitorPlanejamento::Tabela(const std::string& caminho) {
    auto it = tabelas_.find(caminho);
    return it == tabelas_.end() ? nullptr : it->second.get();
}

int TLeitorPlanejamento::IdAtual(db::Dataset& t) {
    if (!t.IsOpen() || t.IsEmpty() || t.Eof()) return 0;
    auto& f = t.FieldByName(kCampoId);
    return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
}

void TLeitorPlanejamento::FiltraPorPai(const std::string& caminho, int idPai) {
    auto* t = Tabela(caminho);
    if (!t || !t->IsOpen()) return;
    t->SetFilter([idPai](db::Dataset& d) {
        auto& f = d.FieldByName(kCampoPai);
        return !f.IsNull() && f.AsInteger() == idPai;
    });
    t->First();
}

}  // namespace qvor::planning
