// Whether the court of the client's state accepts an application code (group and code within the group).
#include <optional>
#include <string_view>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

using namespace std::string_view_literals;  // compared by length first, inline (no strlen per row)

const TTabelaFaixas& TabelaAplicacaoGruposSP() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosAplicacaoGruposSP, "AplicacaoGruposSP", {false, false});
    return t;
}

const TTabelaFaixas& TabelaAplicacaoCodigosSP() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosAplicacaoCodigosSP, "AplicacaoCodigosSP", {false, false});
    return t;
}

const TTabelaFaixas& TabelaAplicacaoEstados() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosAplicacaoEstados, "AplicacaoEstados", {true, false});
    return t;
}

const std::vector<TEspeciaisSP>& EspeciaisSP() {
    static const std::vector<TEspeciaisSP> t = [] {
        std::vector<TEspeciaisSP> r;
        auto lista = [](const std::string& c) {
            return c == "none" ? TConjuntoValores() : LeListaValores(c, "AplicacaoGruposReservadosSP");
        };
        for (const auto& c : LeArquivoDados(DadosAplicacaoGruposReservadosSP, "AplicacaoGruposReservadosSP", 3))
            r.push_back({LeFaixaAnos(c[0], "AplicacaoGruposReservadosSP"), lista(c[1]), lista(c[2])});
        return r;
    }();
    return t;
}

namespace {

// The row of one of the state's other lists ("zero code refused", "groups" ...) holding the year.
const TFaixaRegra* ListaDoEstado(std::string_view uf, std::string_view lista, int ano) {
    return TabelaAplicacaoEstados().Escolhe(uf, ano, [&](const TFaixaRegra& l) { return l.condicao == lista; });
}

bool CodigoZero(std::string_view codigoAparado) { return codigoAparado == "000" || codigoAparado == "0000"; }

// Whether the row's list holds the text read as a number (a text list: the text as written); `lido`: the
// text already read, when it was.
bool NaLista(const TFaixaRegra& l, const std::string& texto, std::optional<int> lido) {
    if (l.regra == TipoRegra::Textos) return l.textos.count(texto) > 0;
    return l.AceitaValor(lido ? *lido : LeInteiro(texto));
}

// The rows SP's check chooses for a year (and whether the commitment is carried over), each found the first
// time a code needs it: the tables do not change, and a sheet's codes are judged one after another.
struct TEscolhasSP {
    bool valido = false;
    int ano = 0;
    bool restos = false;
    std::optional<const TFaixaRegra*> grupos, gruposRestos, zero, origem, codigos;
    std::optional<const TEspeciaisSP*> especiais;
};

TEscolhasSP& EscolhasSP(int ano, bool restos) {
    thread_local TEscolhasSP e;
    if (!e.valido || e.ano != ano || e.restos != restos) {
        e = {};
        e.valido = true;
        e.ano = ano;
        e.restos = restos;
    }
    return e;
}

template <class T, class F>
T Memo(std::optional<T>& guardado, F escolhe) {
    if (!guardado) guardado = escolhe();
    return *guardado;
}

// `grupoAparado` and `codigoAparado`: the group and the code trimmed.
bool AplicacaoSP(int ano, const std::string& grupo, const std::string& codigo, std::string_view grupoAparado,
                 std::string_view codigoAparado, bool invalidaZero, bool restos) {
    TEscolhasSP& escolhas = EscolhasSP(ano, restos);
    // Up to 2018 the group is read trimmed; from 2019 as passed. Either reading, once it succeeded, is the
    // trimmed group's value too (the reading skips leading blanks and refuses any other), so `g` serves
    // for the trimmed group below.
    const int g = LeInteiro(ano <= 2018 ? grupoAparado : std::string_view(grupo));
    const TTabelaFaixas& grupos = TabelaAplicacaoGruposSP();
    const TFaixaRegra* lista = Memo(escolhas.grupos, [&] {
        return grupos.Escolhe("", ano, [](const TFaixaRegra& l) { return l.condicao.empty(); });
    });
    bool aceito = lista && lista->AceitaValor(g);
    if (!aceito && restos) {
        const TFaixaRegra* r = Memo(escolhas.gruposRestos, [&] {
            return grupos.Escolhe("", ano, [](const TFaixaRegra& l) { return l.condicao == "ARestos true"; });
        });
        aceito = r && r->AceitaValor(g);
    }
    if (!aceito) return false;

    if (CodigoZero(codigoAparado)) {
        if (!invalidaZero) return true;
        const TFaixaRegra* z = Memo(escolhas.zero, [&] { return ListaDoEstado("SP", "zero code refused", ano); });
        return !(z && z->AceitaValor(g));
    }

    // Special groups, compared as passed; their codes read as passed.
    const TEspeciaisSP* especiais = Memo(escolhas.especiais, [&] {
        const TEspeciaisSP* r = nullptr;
        for (const TEspeciaisSP& e : EspeciaisSP())
            if (e.anos.Contem(ano)) r = &e;
        return r;
    });
    auto especial = [&](const TConjuntoValores& codigos, std::initializer_list<std::string_view> textos) {
        bool nome = false;
        for (const std::string_view t : textos) nome = nome || grupo == t;
        return nome && !codigos.Vazio() && codigos.Contem(LeInteiro(codigo));
    };
    if (especiais && especial(especiais->grupos261, {"261", "262", "263"})) return true;
    // A code that names the year of origin: "2" and the year, or "01"–"04" and the year's last two digits.
    if (const TFaixaRegra* origem = Memo(escolhas.origem, [&] { return ListaDoEstado("SP", "year of origin", ano); });
        origem && NaLista(*origem, grupo, ano <= 2018 ? std::nullopt : std::optional<int>(g))) {
        if (!codigo.empty() && codigo[0] == '2') return LeInteiro(codigo) < ano;
        const std::string prefixo = codigo.substr(0, 2);
        if (prefixo == "01"sv || prefixo == "02"sv || prefixo == "03"sv || prefixo == "04"sv)
            return LeInteiro("20" + codigo.substr(2, 4)) < ano;
        return false;
    }
    if (especiais && especial(especiais->grupos271, {"271", "272", "273", "274"})) return true;

    const TFaixaRegra* codigos = Memo(escolhas.codigos, [&] {
        return TabelaAplicacaoCodigosSP().Escolhe("", ano, [&](const TFaixaRegra& l) {
            if (l.condicao.empty()) return true;
            return l.condicao == (restos ? "ARestos true" : "ARestos false");
        });
    });
    return codigos && codigos->AceitaValor(g);
}

bool AplicacaoES(const std::string& grupo, const std::string& codigo) {
    const int g = LeInteiro(Trim(grupo));
    const TFaixaRegra* grupos = ListaDoEstado("ES", "groups", 0);
    if (!grupos || !grupos->AceitaValor(g)) return false;
    const int c = LeInteiro(Trim(codigo));
    if (c == 0) {
        const TFaixaRegra* z = ListaDoEstado("ES", "zero code refused", 0);
        return !(z && z->AceitaValor(g));
    }
    // "codes of <groups>": the only codes those groups accept.
    for (const TFaixaRegra* l : TabelaAplicacaoEstados().DoEstado("ES")) {
        const std::string prefixo = "codes of ";
        if (l->condicao.rfind(prefixo, 0) != 0) continue;
        if (LeListaValores(l->condicao.substr(prefixo.size()), "AplicacaoEstados").Contem(g)) return l->AceitaValor(c);
    }
    return true;
}

bool AplicacaoRN(int ano, const std::string& grupo, const std::string& codigo) {
    if (const TFaixaRegra* grupos = ListaDoEstado("RN", "groups", ano); grupos && !grupos->AceitaValor(LeInteiro(Trim(grupo))))
        return false;
    const std::string c = Trim(codigo);
    int valor = -1;
    try {
        valor = LeInteiro(c);
    } catch (const os::ErroConversao&) {
        valor = -1;  // read as -1 here; the list below raises
    }
    if (valor == 0) return true;
    const TFaixaRegra* codigos = ListaDoEstado("RN", "non-zero codes", ano);
    return !codigos || codigos->AceitaValor(LeInteiro(c));
}

bool AplicacaoRR(int ano, const std::string& grupo) {
    const TFaixaRegra* grupos = ListaDoEstado("RR", "groups", ano);
    return !grupos || grupos->AceitaValor(LeInteiro(Trim(grupo)));
}

}  // namespace

bool TVerificacoesCadastro::VALIDA_APLICACAO(const std::string& VINGRUPO, const std::string& VINCODIGO,
                                             bool INVALIDAVINCODIGOZERO, bool ARestos) {
    if (UF != "SP"sv && UF != "ES"sv && UF != "RN"sv && UF != "RR"sv) return true;
    const std::string_view grupoAparado = TrimVista(VINGRUPO);
    if (grupoAparado.empty()) return false;
    const std::string_view codigoAparado = TrimVista(VINCODIGO);
    if (codigoAparado.empty()) return false;
    if (UF == "ES"sv) return AplicacaoES(VINGRUPO, VINCODIGO);
    const int ano = Ano();
    if (UF == "SP"sv) return AplicacaoSP(ano, VINGRUPO, VINCODIGO, grupoAparado, codigoAparado, INVALIDAVINCODIGOZERO, ARestos);
    if (UF == "RN"sv) return AplicacaoRN(ano, VINGRUPO, VINCODIGO);
    return AplicacaoRR(ano, VINGRUPO);
}

}  // namespace qvor::rules
