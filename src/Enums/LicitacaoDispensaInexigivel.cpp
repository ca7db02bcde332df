/*
 * Turns a legal basis into its parts, its citation, and the code and label of a state's court.
 * Bases() loads one record per member from a data list and reads law, article and the rest out of
 * the declared name; codes, labels and RS citations come from further lists, held in arrays
 * indexed by the same ordinal. The tables are built on first use and checked while loading, so a
 * malformed list raises std::logic_error from the public call that first needs it. A label is a
 * template whose marks are filled from the parts, the code and the citation.
 */
#include "Enums/LicitacaoDispensaInexigivel.h"

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "Enums/LicitacaoUF.h"
#include "Enums/Listas.h"

namespace qvor::enums {

using murave::fase4::enums::CampoInteiro;
using murave::fase4::enums::MaiusculasLocalidade;
using murave::fase4::enums::MinusculasLocalidade;
using TBase = TLicitacaoDispensaInexigivelEnum;
using Helper = TLicitacaoDispensaInexigivelEnumHelper;

namespace {

// Names by ordinal: the reference against which Bases() checks the order of the data list.
constexpr std::string_view kNomes[] = {
#include "Enums/LicitacaoDispensaInexigivelNomes.inc"
};
// The count also sizes PorMembro and bounds the ordinal checks below, so it must change together
// with the names.
static_assert(std::size(kNomes) == kQuantidadeBasesLegais);

using PorMembro = std::array<std::string, kQuantidadeBasesLegais>;

// The first three texts come from columns of the list; the law and the parts are derived from the
// name and stay empty for member 0.
struct Base {
    std::string tipo, textoLegal, redacao, lei;
    std::string artigo, paragrafo, inciso, alinea;
};

std::string Depois(std::string_view nome, std::string_view marca) {
    const std::size_t p = nome.find(marca);
    return p == std::string_view::npos ? std::string() : std::string(nome.substr(p + marca.size()));
}

// Drops at most one character, so the order of the calls in LerPartes matters.
void TiraFinal(std::string& s, char c) {
    if (!s.empty() && s.back() == c) s.pop_back();
}

// The parts of a member's name.
void LerPartes(std::string_view nome, Base& b) {
    if (nome.find("_Art") != std::string_view::npos) {
        // Three characters hold a three-digit article or a shorter one with the start of what
        // follows: "24_IncisoI" gives "24_", then "24".
        b.artigo = std::string(Aparar(std::string_view(Depois(nome, "_Art")).substr(0, 3)));
        // The letter must go before the underscore: "5_Inciso" is cut to "5_I", then "5_", then
        // "5".
        TiraFinal(b.artigo, 'P');
        TiraFinal(b.artigo, 'I');
        TiraFinal(b.artigo, '_');
    }
    if (nome.find("_Paragrafo") != std::string_view::npos) {
        // Two characters cover one digit and its separator: "2_IncisoI" gives "2_", then "2".
        b.paragrafo = std::string(Aparar(std::string_view(Depois(nome, "_Paragrafo")).substr(0, 2)));
        TiraFinal(b.paragrafo, 'I');
        TiraFinal(b.paragrafo, '_');
    }
    if (nome.find("_Caput") != std::string_view::npos) {
        b.inciso = "Caput";
    } else if (nome.find("_Inciso") != std::string_view::npos) {
        // Takes the rest of the name, so joined incisos such as "III_IV_V" stay whole; only a
        // following alinea is cut off.
        b.inciso = Depois(nome, "_Inciso");
        const std::size_t a = b.inciso.find("_Alinea");
        if (a != std::string::npos) b.inciso.resize(a);
    }
    if (nome.find("_Alinea") != std::string_view::npos) b.alinea = Depois(nome, "_Alinea");
}

const std::vector<Base>& Bases() {
    // Built once, under the language's lock for local statics. Codigos() calls this function while
    // building its own table, so nothing here may call Codigos().
    static const std::vector<Base> bases = [] {
        std::vector<std::pair<std::string, std::string>> leis;
        for (const auto& l : LerLista(DadosLeisDispensa, "LeisDispensa", 2, false)) leis.emplace_back(l[0], l[1]);
        std::vector<Base> r;
        for (const auto& l : LerLista(DadosLicitacaoDispensaInexigivel, "LicitacaoDispensaInexigivel", 6, true)) {
            const std::size_t i = r.size();
            // A row's position becomes its ordinal, so a row out of place would give one member
            // another's texts. Testing the index first keeps kNomes from being read past its end.
            if (i >= kQuantidadeBasesLegais || l[1] != kNomes[i])
                throw std::logic_error("lista LicitacaoDispensaInexigivel: nome fora de ordem " + l[1]);
            if (l[3] != "DADA" && l[3] != "INICIO" && l[3] != "FALTA" && l[3] != "VAZIA")
                throw std::logic_error("lista LicitacaoDispensaInexigivel: estado do texto " + l[3]);
            Base b;
            b.tipo = l[2];
            b.textoLegal = Desescapar(l[4]);
            b.redacao = Desescapar(l[5]);
            if (i != 0) {
                for (const auto& [numero, rotulo] : leis)
                    if (l[1].find(numero) != std::string::npos) {
                        // The first law in list order whose key occurs in the name wins, so a key
                        // contained in another must come after it.
                        b.lei = rotulo;
                        break;
                    }
                LerPartes(l[1], b);
            }
            r.push_back(std::move(b));
        }
        // The loop rejects extra rows; this catches a list that ends early.
        if (r.size() != kQuantidadeBasesLegais)
            throw std::logic_error("lista LicitacaoDispensaInexigivel: número de membros errado");
        return r;
    }();
    return bases;
}

// Gives nullptr for an ordinal outside the list, which the getters below turn into an empty text.
const Base* Achar(TBase m) {
    const auto i = static_cast<std::size_t>(m);
    return i < Bases().size() ? &Bases()[i] : nullptr;
}

// The code of a member in the RS court's mnemonic form.
std::string CodigoMnemonicoRS(const Base& b) {
    // Article 24, paragraph 2, inciso IV and alinea "a" give "A24P2IVA"; article 25 with "Caput"
    // gives "A25CAPT".
    std::string c = "A" + b.artigo;
    if (!b.paragrafo.empty()) c += "P" + b.paragrafo;
    c += b.inciso == "Caput" ? std::string("CAPT") : b.inciso;
    return c + MaiusculasLocalidade(b.alinea);
}

// The code that follows `codigo` by `passo`, keeping its width with leading zeros.
std::string Seguinte(const std::string& codigo, int passo) {
    if (passo == 0) return codigo;  // a run's first code may be a mnemonic ("OUTC")
    std::string s = std::to_string(CampoInteiro(codigo, "CodigosTCE") + passo);
    // "098" plus 3 becomes "101" and "007" plus 1 becomes "008"; a number that outgrows the width
    // is kept whole. The comparison also keeps the unsigned subtraction from wrapping.
    if (s.size() < codigo.size()) s.insert(0, codigo.size() - s.size(), '0');
    return s;
}

// Each row gives a table, a first and last member, a code and a mode: "+" counts up from the code,
// "=" repeats it, "*" builds it from the member's parts.
const std::map<std::string, PorMembro>& Codigos() {
    static const std::map<std::string, PorMembro> t = [] {
        std::map<std::string, PorMembro> r;
        for (const auto& l : LerLista(DadosCodigosTCE, "CodigosTCE", 5, false)) {
            PorMembro& tabela = r[l[0]];
            const int de = CampoInteiro(l[1], "CodigosTCE"), ate = CampoInteiro(l[2], "CodigosTCE");
            // Member 0 can never receive a code, and both ends stay inside the array.
            if (de < 1 || ate >= kQuantidadeBasesLegais || ate < de)
                throw std::logic_error("lista CodigosTCE: faixa inválida " + l[1] + "-" + l[2]);
            for (int m = de; m <= ate; ++m) {
                std::string& c = tabela[static_cast<std::size_t>(m)];
                // Ranges of one table may not overlap; otherwise the later row would silently
                // replace a code.
                if (!c.empty()) throw std::logic_error("lista CodigosTCE: membro repetido " + std::to_string(m));
                if (l[4] == "+") c = Seguinte(l[3], m - de);
                else if (l[4] == "=") c = l[3];
                else if (l[4] == "*") c = CodigoMnemonicoRS(Bases()[static_cast<std::size_t>(m)]);
                else throw std::logic_error("lista CodigosTCE: tipo de faixa " + l[4]);
            }
        }
        return r;
    }();
    return t;
}

// Tables of texts by member (labels, RS citations): columns [table,] members, text.
std::map<std::string, PorMembro> LerTextos(const char* dados, std::string_view nome, bool comTabela) {
    std::map<std::string, PorMembro> r;
    for (const auto& l : LerLista(dados, nome, comTabela ? 3 : 2, false)) {
        PorMembro& tabela = r[comTabela ? l[0] : std::string()];
        // One row may give the same text to several members.
        for (int m : LerMembros(l[comTabela ? 1 : 0], nome)) {
            if (m < 1 || m >= kQuantidadeBasesLegais)
                throw std::logic_error("lista " + std::string(nome) + ": membro inválido " + std::to_string(m));
            std::string& t = tabela[static_cast<std::size_t>(m)];
            if (!t.empty()) throw std::logic_error("lista " + std::string(nome) + ": membro repetido " + std::to_string(m));
            t = Desescapar(l.back());
        }
    }
    return r;
}

const std::map<std::string, PorMembro>& Descricoes() {
    static const auto t = LerTextos(DadosDescricoesTCE, "DescricoesTCE", true);
    return t;
}

const PorMembro& CitacoesRS() {
    // The index operator yields an array of empty texts when the list has no rows, so lookups by
    // ordinal still work.
    static const PorMembro t = LerTextos(DadosCitacoesRS, "CitacoesRS", false)[std::string()];
    return t;
}

// The court table of a state text (upper-cased, not trimmed): GO, MS, RJ, RS, SP or PADRAO.
std::string TabelaDoEstado(const std::string& estado) {
    // The exact comparison comes first because the check that follows trims its argument and would
    // accept " GO". The rules flag in the state list must agree too.
    for (const char* uf : {"GO", "MS", "RJ", "RS", "SP"})
        if (estado == uf && TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(estado)) return uf;
    return "PADRAO";
}

// Expects an ordinal already checked against the count. A missing table reads as a missing code.
const std::string& CodigoEm(const std::string& tabela, std::size_t membro) {
    static const std::string vazio;
    const auto it = Codigos().find(tabela);
    return it == Codigos().end() ? vazio : it->second[membro];
}

void Trocar(std::string& texto, std::string_view marca, const std::string& valor) {
    std::size_t p = 0;
    while ((p = texto.find(marca, p)) != std::string::npos) {
        texto.replace(p, marca.size(), valor);
        // Continues after the inserted value, so a value that contains the mark is not expanded
        // again.
        p += valor.size();
    }
}

}  // namespace

std::span<const std::string_view> NomesEnum<TBase>::Nomes() { return kNomes; }

std::string Helper::ObterLei(TBase m) {
    const Base* b = Achar(m);
    return b ? b->lei : std::string();
}
std::string Helper::ObterTipo(TBase m) {
    const Base* b = Achar(m);
    return b ? b->tipo : std::string();
}
std::string Helper::ObterArtigo(TBase m) {
    const Base* b = Achar(m);
    return b ? b->artigo : std::string();
}
std::string Helper::ObterParagrafo(TBase m) {
    const Base* b = Achar(m);
    return b ? b->paragrafo : std::string();
}
std::string Helper::ObterInciso(TBase m) {
    const Base* b = Achar(m);
    return b ? b->inciso : std::string();
}
std::string Helper::ObterAlinea(TBase m) {
    const Base* b = Achar(m);
    return b ? b->alinea : std::string();
}
std::string Helper::ObterTextoLegal(TBase m) {
    const Base* b = Achar(m);
    return b ? b->textoLegal : std::string();
}
std::string Helper::ObterRedacao(TBase m) {
    const Base* b = Achar(m);
    return b ? b->redacao : std::string();
}

// Joins the parts present with commas and puts the law last; with no law, the parts stand alone.
std::string Helper::Formatar(TBase m) {
    const Base* b = Achar(m);
    if (!b || m == TBase{}) return std::string();
    std::string r;
    if (!b->artigo.empty()) r = "Art. " + b->artigo;
    auto junta = [&r](const std::string& parte) {
        if (!r.empty()) r += ", ";
        r += parte;
    };
    if (!b->paragrafo.empty()) junta("§ " + b->paragrafo + "º");
    if (!b->inciso.empty()) junta("inciso " + b->inciso);
    if (!b->alinea.empty()) junta("alínea \"" + MinusculasLocalidade(b->alinea) + "\"");
    if (b->lei.empty()) return r;
    // A member without article, paragraph, inciso or alinea is cited by its legal text instead, or
    // by the law alone when that is empty too.
    if (!r.empty()) r += ", ";
    else if (!b->textoLegal.empty()) r = b->textoLegal + ", ";
    r += b->lei;
    if (m == TBase::Lei14133_2021_Art81_ChamamentoPublico) r += " - Chamamento Público";
    return r;
}

// The year matters only for MS: 2022 still reads the first table, 2023 the second.
std::string Helper::ObterCodigoTCE(TBase m, std::string_view estado, int ano) {
    const auto i = static_cast<std::size_t>(m);
    if (i >= kQuantidadeBasesLegais) return std::string();
    const std::string uf = MaiusculasLocalidade(estado);
    std::string tabela = TabelaDoEstado(uf);
    if (tabela == "MS") tabela = ano <= 2022 ? "MS2022" : "MS2023";
    // A court with its own table gets no fallback: a basis it doesn't list has an empty code.
    if (tabela != "PADRAO") return CodigoEm(tabela, i);
    const std::string& c = CodigoEm("PADRAO", i);
    if (!c.empty()) return c;
    // Reached only when the default table has no code for the member.
    return CodigoEm(uf == "MT" ? "MT" : "OUTROS", i);
}

std::string Helper::ObterDescricaoTCE(TBase m, std::string_view estado) {
    const auto i = static_cast<std::size_t>(m);
    if (i == 0 || i >= kQuantidadeBasesLegais) return std::string();
    const std::string uf = MaiusculasLocalidade(estado);
    const std::string tabela = TabelaDoEstado(uf);
    const auto it = Descricoes().find(tabela);
    std::string r = it == Descricoes().end() ? std::string() : it->second[i];
    // Covers a missing table as well as a missing label.
    if (r.empty()) return Formatar(m);
    const Base& b = Bases()[i];
    // No year reaches this method, so MS labels take the codes of "MS2022"; the 0 passed for the
    // default table has no effect, since only MS looks at the year.
    std::string codigo = tabela == "MS" ? CodigoEm("MS2022", i) : tabela == "PADRAO" ? ObterCodigoTCE(m, uf, 0)
                                                                                      : CodigoEm(tabela, i);
    std::string citacaoRS = CitacoesRS()[i];
    // The citation names only the first of joined incisos, "III" for "III_IV_V", while the label's
    // own mark below receives the whole text.
    Trocar(citacaoRS, "{inc}", b.inciso.substr(0, b.inciso.find('_')));
    Trocar(citacaoRS, "{ali}", MinusculasLocalidade(b.alinea));
    Trocar(r, "{art}", b.artigo);
    Trocar(r, "{par}", b.paragrafo);
    Trocar(r, "{inc}", b.inciso);
    Trocar(r, "{ali}", MinusculasLocalidade(b.alinea));
    Trocar(r, "{lei}", b.lei);
    Trocar(r, "{leisp}", b.lei == "Lei 8.666/93" ? std::string("Lei 8666/93") : b.lei);
    Trocar(r, "{codigo}", codigo);
    // The citation goes in after its own marks are filled, because the replacements above have
    // already passed over the label.
    Trocar(r, "{citacaors}", citacaoRS);
    // The test avoids building the citation for labels that don't use it.
    if (r.find("{citacao}") != std::string::npos) Trocar(r, "{citacao}", Formatar(m));
    return r;
}

}  // namespace qvor::enums
