// Whether the court of the client's state accepts a use identifier, a source group or a source code in
// the fiscal year, and a function or a sub-function: rule tables of this folder's data files, applied as
// each state reads the code (LeituraCodigoFR).
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

using namespace std::string_view_literals;  // compared by length first, inline (no strlen per row)

// Decides whether a code is accepted by finding the state's row for the fiscal year in a rule
// table and applying that row's rule. The tables, the named base lists and the reading
// instructions are parsed once, on first use, and a malformed cell raises std::logic_error. For
// each check, Leitura tells how the state reads codes and years, EscolheFaixa picks the row, and
// JulgaCodigoFR or JulgaDigitos gives the answer. JulgaCodigoFR keeps its choices in
// escolhasCodigoFR_, so that repeated codes cost only the last step; JulgaDigitos chooses anew on
// each call.
const std::map<std::string, TConjuntoValores>& ListasBase() {
    static const std::map<std::string, TConjuntoValores> listas = [] {
        std::map<std::string, TConjuntoValores> r;
        for (const auto& c : LeArquivoDados(DadosListasBase, "ListasBase", 3)) {
            TConjuntoValores v = LeListaValores(c[1], "ListasBase");
            // The third column repeats the number of values as a check on the list: "1-3, 7" has
            // to be written with 4. The comparison is between texts, so "04" would not do.
            if (std::to_string(v.Tamanho()) != c[2])
                throw std::logic_error("tabela ListasBase: " + c[0] + " com " + std::to_string(v.Tamanho()) +
                                       " valores, escrito " + c[2]);
            r.emplace(c[0], std::move(v));
        }
        return r;
    }();
    return listas;
}

namespace {

// The tables that name one list "base list".
TTabelaFaixas ComListaBase(const char* dados, const char* nome, const char* lista, TLayoutTabela layout = {}) {
    // `layout.listas` points to this local map, so it is good only for the Le call below. An
    // unknown `lista` makes at() throw.
    const std::map<std::string, TConjuntoValores> listas{{"base list", ListasBase().at(lista)}};
    layout.listas = &listas;
    return TTabelaFaixas::Le(dados, nome, layout);
}

// A state with any row of its own for the check is judged by its own rows alone: if they cover
// 2021 to 2023 and the year is 2020, this throws and does not fall back to the general row (empty
// state). `ano` is called only for a row limited to certain years, so a bad year does no harm
// where the reading holds for all. The reference points into a static list and may be kept.
const TLeituraCodigo& Leitura(const char* verificacao, const std::string& uf, const std::function<int()>& ano) {
    const auto& todas = LeiturasCodigo();
    bool temEstado = false;
    for (const auto& l : todas) temEstado = temEstado || (l.verificacao == verificacao && l.estado == uf && !uf.empty());
    const std::string alvo = temEstado ? uf : std::string();
    for (const auto& l : todas)
        if (l.verificacao == verificacao && l.estado == alvo && (l.anos.TodoAno() || l.anos.Contem(ano()))) return l;
    throw std::logic_error(std::string("tabela LeituraCodigoFR: sem leitura de ") + verificacao + " para '" + uf + "'");
}

// The first row of the state that `aplica` admits and whose range holds the year; the year is read only
// when a range has to be chosen, as the reading says (as a number, or as text).
const TFaixaRegra* EscolheFaixa(const TTabelaFaixas& tabela, const std::string& uf, const std::string& mexer,
                                const TLeituraCodigo& leitura, const std::function<bool(const TFaixaRegra&)>& aplica) {
    std::vector<const TFaixaRegra*> faixas;
    for (const TFaixaRegra* l : tabela.DoEstado(uf))
        if (!aplica || aplica(*l)) faixas.push_back(l);
    std::optional<int> ano;
    auto numero = [&] {
        if (!ano) ano = LeInteiro(mexer, leitura.tipo);
        return *ano;
    };
    auto umAno = [](const TFaixaRegra& l) { return l.anos.de == l.anos.ate; };
    // Years compared as texts. An exact single-year row or an all-years row wins over any range,
    // whatever the order. Ranges are tested by their upper end only, so they must stand in
    // ascending order: with 2019 to 2021 followed by 2022 on, "2021" < "2022" takes the first,
    // "2022" the second, and "2015" the first as well. The INT32_MAX test comes first, as ate + 1
    // would overflow on an open range.
    if (leitura.ano == AnoComparado::Texto) {
        for (const TFaixaRegra* l : faixas)
            if (l->anos.TodoAno() || (umAno(*l) && l->textoAnos == mexer)) return l;
        for (const TFaixaRegra* l : faixas)
            if (!umAno(*l) && (l->anos.ate == INT32_MAX || mexer < std::to_string(l->anos.ate + 1))) return l;
        return nullptr;
    }
    // Single years are matched as text only inside `faixaTexto`; beyond its end the year is
    // compared as a number. With 2018 to 2020 there, 2021 is looked up by number, while a year up
    // to 2020 that matched no row takes the state's first admitted row.
    if (leitura.ano == AnoComparado::TextoNaFaixa) {
        for (const TFaixaRegra* l : faixas)
            if (l->anos.TodoAno() || (umAno(*l) && l->textoAnos == mexer && leitura.faixaTexto.Contem(l->anos.de)))
                return l;
        if (numero() > leitura.faixaTexto.ate) {
            for (const TFaixaRegra* l : faixas)
                if (l->anos.Contem(numero())) return l;
            return nullptr;
        }
        return faixas.empty() ? nullptr : faixas.front();
    }
    for (const TFaixaRegra* l : faixas)
        if (l->anos.TodoAno() || l->anos.Contem(numero())) return l;
    return nullptr;
}

// The standard-chart rows apply only with the standard chart.
std::function<bool(const TFaixaRegra&)> PlanoPadrao(bool utiliza) {
    // An unknown condition raises when a row is judged, not when the table is loaded.
    return [utiliza](const TFaixaRegra& l) {
        if (l.condicao.empty()) return true;
        if (l.condicao == "standard chart") return utiliza;
        throw std::logic_error("condição desconhecida '" + l.condicao + "'");
    };
}

}  // namespace

const std::vector<TLeituraCodigo>& LeiturasCodigo() {
    static const std::vector<TLeituraCodigo> leituras = [] {
        std::vector<TLeituraCodigo> r;
        const char* nome = "LeituraCodigoFR";
        auto falha = [&](const std::string& c) { throw std::logic_error(std::string("tabela ") + nome + ": '" + c + "'"); };
        for (const auto& c : LeArquivoDados(DadosLeituraCodigoFR, nome, 9)) {
            TLeituraCodigo l;
            l.verificacao = c[0];
            // The empty state is what Leitura looks for when a state has no row of its own.
            l.estado = c[1] == "any other" ? std::string() : c[1];
            l.anos = LeFaixaAnos(c[2], nome);
            if (c[3] == "empty text") l.vazio = TesteVazio::TextoVazio;
            else if (c[3] == "trimmed-empty") l.vazio = TesteVazio::Aparado;
            else if (c[3] == "trimmed-empty read as -1") l.vazio = TesteVazio::AparadoComoMenosUm;
            else if (c[3] == "none") l.vazio = TesteVazio::Nenhum;
            else falha(c[3]);
            // Each cell is compared with all its allowed words, so a misspelt one raises and is
            // not silently read as the other choice.
            if (c[4] != "trimmed" && c[4] != "untrimmed") falha(c[4]);
            if (c[5] != "trimmed" && c[5] != "untrimmed") falha(c[5]);
            l.leAparado = c[4] == "trimmed";
            l.contaAparado = c[5] == "trimmed";
            if (c[6] == "Integer") l.tipo = "Integer";
            else if (c[6] != "plain") falha(c[6]);
            // "text for " is nine characters long, hence substr(9) for the years after it.
            if (c[7] == "number") l.ano = AnoComparado::Numero;
            else if (c[7] == "text") l.ano = AnoComparado::Texto;
            else if (c[7].rfind("text for ", 0) == 0) {
                l.ano = AnoComparado::TextoNaFaixa;
                l.faixaTexto = LeFaixaAnos(c[7].substr(9), nome);
            } else falha(c[7]);
            if (c[8] != "32" && c[8] != "64") falha(c[8]);
            l.bits64 = c[8] == "64";
            r.push_back(std::move(l));
        }
        return r;
    }();
    return leituras;
}

const TTabelaFaixas& TabelaFuncao() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosFuncao, "Funcao", {true, false});
    return t;
}
const TTabelaFaixas& TabelaSubfuncao() {
    static const TTabelaFaixas t = ComListaBase(DadosSubfuncao, "Subfuncao", "base sub-function list", {true, false});
    return t;
}
const TTabelaFaixas& TabelaIdUsoFR() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosIdUsoFR, "IdUsoFR");
    return t;
}
const TTabelaFaixas& TabelaGrupoFR() {
    static const TTabelaFaixas t = ComListaBase(DadosGrupoFR, "GrupoFR", "base group list");
    return t;
}
// Unlike the tables made by ComListaBase, this one may name any of the base lists, by its own
// name.
const TTabelaFaixas& TabelaCodigoFR() {
    static const TTabelaFaixas t = [] {
        TLayoutTabela layout;
        layout.listas = &ListasBase();
        return TTabelaFaixas::Le(DadosCodigoFR, "CodigoFR", layout);
    }();
    return t;
}

// Finds or adds the kept choices of one check on one table. The pointer `verificacao` is stored as
// it is, so it must outlive the entry; the callers here pass literals.
TVerificacoesCadastro::TEscolhaCodigoFR& TVerificacoesCadastro::EscolhaCodigoFR(const char* verificacao,
                                                                                 const TTabelaFaixas& tabela) {
    for (TEscolhaCodigoFR& e : escolhasCodigoFR_)
        if (e.tabela == &tabela && (e.verificacao == verificacao || std::strcmp(e.verificacao, verificacao) == 0)) return e;
    TEscolhaCodigoFR& e = escolhasCodigoFR_.emplace_back();
    e.verificacao = verificacao;
    e.tabela = &tabela;
    return e;
}

bool TVerificacoesCadastro::JulgaCodigoFR(const char* verificacao, const TTabelaFaixas& tabela, const std::string& X,
                                          bool vazioAntes, const RegraPropria& propria) {
    // The kept choices depend on UF, Mexer and VUtilizaPlanoPadrao, but the entry is found by
    // check and table alone: it holds only as long as those three stay the same.
    TEscolhaCodigoFR& e = EscolhaCodigoFR(verificacao, tabela);
    if (!e.temEstado) e.temEstado = tabela.TemEstado(UF);
    // A state without rows in the table accepts any code, before a reading is looked for.
    if (!*e.temEstado) return true;
    if (!e.leitura) {
        const TLeituraCodigo& l = Leitura(verificacao, UF, [&] { return Ano(); });
        e.mexer = l.leAparado ? Trim(Mexer) : Mexer;
        e.leitura = &l;
    }
    const TLeituraCodigo& leitura = *e.leitura;
    const std::string& mexer = e.mexer;
    std::string menosUm;
    const std::string* codigoLido = &X;
    bool vazio = false;
    // Read as -1, a blank code is not marked empty: "-1" goes on through the row's length and rule
    // like any other code. With Nenhum a blank text goes on unchanged.
    switch (leitura.vazio) {
        case TesteVazio::TextoVazio: vazio = X.empty(); break;
        case TesteVazio::Aparado: vazio = TrimVista(X).empty(); break;
        case TesteVazio::AparadoComoMenosUm:
            if (TrimVista(X).empty()) codigoLido = &(menosUm = "-1");
            break;
        case TesteVazio::Nenhum: break;
    }
    const std::string& codigo = *codigoLido;
    // An empty code can be answered without choosing a row for the year when all the rows that
    // apply agree: accepted in each gives true, accepted in one and refused in another leaves it
    // to the year's row. A row that answers with a conversion error also leaves it open.
    if (vazio && vazioAntes) {
        if (!e.vazio) {
            const auto aplica = PlanoPadrao(VUtilizaPlanoPadrao);
            std::optional<RespostaVazio> igual;
            bool iguais = true;
            for (const TFaixaRegra* l : tabela.DoEstado(UF)) {
                if (!aplica(*l)) continue;
                if (!igual) igual = l->vazio;
                iguais = iguais && l->vazio == *igual && l->vazio != RespostaVazio::ErroConversao;
            }
            // Two levels of optional: the outer says the question was worked out, the inner holds
            // the answer, if there is one. The conditional has type optional<bool>, so even its
            // nullopt sets the outer level; a bare nullopt would clear it, and the line after this
            // block reads it unchecked.
            e.vazio = igual && iguais ? std::optional<bool>(*igual == RespostaVazio::Aceito) : std::nullopt;
        }
        if (*e.vazio) return **e.vazio;
    }
    // A flag of its own, since a null `faixa` is a valid result: no row for the year, and the code
    // is accepted.
    if (!e.faixaEscolhida) {
        e.faixa = EscolheFaixa(tabela, UF, mexer, leitura, PlanoPadrao(VUtilizaPlanoPadrao));
        e.faixaEscolhida = true;
    }
    const TFaixaRegra* l = e.faixa;
    if (!l) return true;
    const std::string_view lido = leitura.leAparado ? TrimVista(codigo) : std::string_view(codigo);
    if (vazio) {
        if (l->vazio == RespostaVazio::Aceito) return true;
        if (l->vazio == RespostaVazio::Recusado) return false;
        LeInteiro(lido, leitura.tipo);  // raises: an empty code is no number
        return false;
    }
    // Comes after the empty codes are settled and before length and rule, so it lets any code
    // through that wasn't taken as empty.
    if (l->aceitaPara == "the chamber"sv && Verifica_CamaraTirvelMG()) return true;
    if (propria)
        if (const std::optional<bool> r = propria(*l, codigo)) return *r;
    // Length is judged before the code is read as a number, so a text of another length gets
    // `outrosTamanhos` and no conversion is tried. "05 " counts 2 when trimmed, 3 when not.
    if (l->TemTamanho() && !l->TamanhoAceito(leitura.contaAparado ? TrimVista(codigo).size() : codigo.size()))
        return l->outrosTamanhos;
    switch (l->regra) {
        case TipoRegra::Aceita: return true;
        case TipoRegra::Recusa: return false;
        case TipoRegra::Textos: return l->textos.count(l->textosAparados ? Trim(codigo) : codigo) > 0;
        case TipoRegra::Valores:
            // The 64-bit reading is for codes above 2147483647, such as ten digits beginning with
            // 9.
            return l->valores.Contem(leitura.bits64 ? LeInteiro64(lido, leitura.tipo) : LeInteiro(lido, leitura.tipo));
        default: throw std::logic_error("tabela " + tabela.Nome() + ": regra sem uso aqui");
    }
}

bool TVerificacoesCadastro::VALIDA_IDUSO_FR(const std::string& X) {
    return JulgaCodigoFR("IDUSO", TabelaIdUsoFR(), X, false);
}

bool TVerificacoesCadastro::VALIDA_GRUPO_FR(const std::string& X) {
    return JulgaCodigoFR("GRUPO", TabelaGrupoFR(), X, false);
}

// The only check here that lets an empty code be answered before the year's row is chosen.
bool TVerificacoesCadastro::VALIDA_CODIGO_FR(const std::string& X) {
    return JulgaCodigoFR("CODIGO", TabelaCodigoFR(), X, true);
}

namespace {

// Functions and sub-functions: the digits of the code, judged by the state's row for the year.
bool JulgaDigitos(const char* verificacao, const TTabelaFaixas& tabela, const std::string& uf, const std::string& X,
                  const std::string& ano, bool planoPadrao) {
    // A text without digits is refused before any table is consulted. Of the reading only the year
    // comparison and the number type count here; its empty, trimming and 64-bit settings are not
    // used.
    const std::string digitos = shell::SoNumeros(X);
    if (digitos.empty()) return false;
    const TLeituraCodigo& leitura = Leitura(verificacao, uf, [&] { return LeInteiro(ano); });
    const TFaixaRegra* l = EscolheFaixa(tabela, uf, ano, leitura, PlanoPadrao(planoPadrao));
    // Here a missing row is an error, while JulgaCodigoFR accepts the code.
    if (!l) throw std::logic_error("tabela " + tabela.Nome() + ": sem linha para " + uf + " " + ano);
    if (l->regra == TipoRegra::Aceita) return true;
    if (l->regra == TipoRegra::Recusa) return false;
    return l->valores.Contem(LeInteiro(digitos, leitura.tipo));
}

}  // namespace

bool TVerificacoesCadastro::VALIDA_FUNCAO(const std::string& X) {
    return JulgaDigitos("FUNCAO", TabelaFuncao(), UF, X, Mexer, VUtilizaPlanoPadrao);
}

// An empty ANO means the checker's own year.
bool TVerificacoesCadastro::VALIDA_SUBFUNCAO(const std::string& X, const std::string& ANO) {
    return JulgaDigitos("SUBFUNCAO", TabelaSubfuncao(), UF, X, ANO.empty() ? Mexer : ANO, VUtilizaPlanoPadrao);
}

}  // namespace qvor::rules
