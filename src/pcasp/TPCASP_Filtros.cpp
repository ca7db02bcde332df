// Expense-category and source filters: national category list, code conditions on TABCATEC,
// free-source conditions by state, auxiliary files and the counterpart of event 8.13-22.

#include <algorithm>
#include <tuple>

#include "pcasp/TPCASP.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp {

namespace {

struct PartesCatec {
    std::string c, g, m, e, d;
};

// Cuts by position once the dots are gone: 3.3.90.30.01 gives c=3, g=3, m=90, e=30, d=01.
PartesCatec DivideCatec(const std::string& catec) {
    const std::string s = SemPontos(catec);
    return {Trecho(s, 0, 1), Trecho(s, 1, 1), Trecho(s, 2, 2), Trecho(s, 4, 2), Trecho(s, 6, 2)};
}

// substr shortens itself to the text's length, so a text shorter than the prefix simply compares
// unequal.
bool ComecaCom(std::string_view s, std::string_view prefixo) { return s.substr(0, prefixo.size()) == prefixo; }

// Codes written into a LIKE pattern must be digits.
std::string CondicaoLike(const std::string& codigo) {
    // The code is joined into the SQL text instead of being bound, so a quote or a % in it would
    // change the condition.
    if (!SoDigitos(codigo)) {
        throw EPCASPErro("Código de categoria econômica inválido: \"" + codigo + "\".");
    }
    return " TABCATEC.CATEC LIKE '" + codigo + "%' ";
}

}  // namespace

// Looks at the previous year's rows: for 2024 it reads 2023. The order by GRUPO matters, because
// the answer is the row after the matching debit. With rows 211 (D) and 218 (C), asking for 211
// gives 218, and asking for 218 gives an empty text. Only the first row with the account is
// considered.
std::string TPCASP::GetContrapartidaEvento81322(const std::string& conta) {
    const TDadosPCASP d = DataAccess().GetDadosPCASP(
        "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=:ANO "
        "AND UF = :UF ORDER BY GRUPO",
        {{"ANO", std::to_string(Ano() - 1)}, {"UF", F_UF_PLANO}});
    for (size_t i = 0; i < d.Quantidade(); ++i) {
        if (d.Texto(i, "CONTA") != conta) continue;
        if (d.Texto(i, "D_C") != "D") return {};
        // The counterpart is the next row; the last row has none.
        if (i + 1 < d.Quantidade()) return d.Texto(i + 1, "CONTA");
        return {};
    }
    return {};
}

std::optional<std::string> TPCASP::GetArquivoAuxiliar(const std::string& nomeArq) {
    const TDadosPCASP d = DataAccess().GetDadosPCASP("select codigo,dados from arq_aux where nomearq = :NOMEARQ",
                                                     {{"NOMEARQ", MaiusculasAscii(nomeArq)}});
    // A name without a row and a row with null content give the same answer, nullopt.
    if (d.Vazio() || d.Nulo(0, "DADOS")) return std::nullopt;
    return d.Texto(0, "DADOS");
}

// Chosen by the client's own state, not by a layout state. The casts make leading zeros
// irrelevant, so '01' and '1' in the column are the same source. For CE and alias "a" the result
// is " ( CAST(a.FONCODIGO AS INTEGER) IN (1) ) ". A state not listed gives an empty text, which
// the caller must allow for before joining it with AND.
std::string TPCASP::GetFiltroFonteLivre(const std::string& alias) const {
    ValidaAlias(alias);
    // Without an alias the columns are written unqualified.
    const std::string A = alias.empty() ? std::string() : alias + ".";
    const std::string& uf = FEstado;
    auto foncodigo = [&](std::string_view lista) {
        return " ( CAST(" + A + "FONCODIGO AS INTEGER) IN (" + std::string(lista) + ") ) ";
    };
    auto fongrupo = [&](std::string_view lista) {
        return " ( CAST(" + A + "FONGRUPO AS INTEGER) IN (" + std::string(lista) + ") ) ";
    };
    if (uf == "BA") return foncodigo("0,01");
    if (uf == "CE") return foncodigo("1");
    if (uf == "GO") {
        // Codes 90 to 93 count only together with one of the three VINGRUPO values; the first five
        // codes count by themselves.
        return " ((CAST(" + A + "FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR " + " (CAST(" + A +
               "FONCODIGO AS INTEGER) IN (90,91,92,93) AND " + A + "VINGRUPO IN ('024','028','032'))) ";
    }
    if (EstaEm(uf, {"MT", "MS"})) return foncodigo("0,1");
    if (uf == "PA") return fongrupo("1,3");
    if (EstaEm(uf, {"PI", "RR"})) return fongrupo("1,901");
    if (uf == "SP") return fongrupo("1,4,91,94");
    if (uf == "RS") return foncodigo("0001,0020");
    if (uf == "MG") return " ( CAST(" + A + "VINGRUPO AS INTEGER) IN (000,001) ) ";
    if (uf == "AM") return foncodigo("010");
    if (EstaEm(uf, {"AP", "MA", "RO"})) return foncodigo("00,01");
    if (uf == "RN") return foncodigo("00,000");
    if (uf == "PB") return foncodigo("00,001,111");
    if (uf == "RJ") return foncodigo("0,00,11");
    if (uf == "TO") return foncodigo("00");
    return {};
}

// Queries once per object and returns a reference into the cache, valid while the object lives. An
// empty list is cached too, so it is not read again; if the query throws, the cache stays unset
// and the next call retries.
const std::vector<TCatecNacional>& TPCASP::CarregaCatecNacional() {
    if (!_CdsNMSC) {
        const TDadosPCASP d = DataAccess().GetDadosPCASP(
            "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
            "where uf = 'ZZ' and ano = :ANO ",
            {{"ANO", FExercicio}});
        std::vector<TCatecNacional> linhas;
        linhas.reserve(d.Quantidade());
        for (size_t i = 0; i < d.Quantidade(); ++i) {
            linhas.push_back({d.Texto(i, "C"), d.Texto(i, "G"), d.Texto(i, "M"), d.Texto(i, "E"),
                              d.Texto(i, "D"), d.Texto(i, "TIPO")});
        }
        // The query has no ORDER BY, so this fixes the order. The searches in this file scan the
        // whole list and do not depend on it.
        std::sort(linhas.begin(), linhas.end(), [](const TCatecNacional& x, const TCatecNacional& y) {
            return std::tie(x.C, x.G, x.M, x.E, x.D, x.Tipo) < std::tie(y.C, y.G, y.M, y.E, y.D, y.Tipo);
        });
        _CdsNMSC = std::move(linhas);
    }
    return *_CdsNMSC;
}

// All five parts must match exactly. Rows of type S are accepted only when somenteAnalitica is
// false, and a type other than S or A never counts.
bool TPCASP::CatecExiste(const std::string& catec, bool somenteAnalitica) {
    const auto& lista = CarregaCatecNacional();
    if (lista.empty()) return false;
    const PartesCatec p = DivideCatec(catec);
    auto existe = [&](std::string_view tipo) {
        return std::any_of(lista.begin(), lista.end(), [&](const TCatecNacional& r) {
            return r.C == p.c && r.G == p.g && r.M == p.m && r.E == p.e && r.D == p.d && r.Tipo == tipo;
        });
    };
    if (somenteAnalitica) return existe("A");
    return existe("S") || existe("A");
}

// Finds the longest leading part of the code that the national list knows and turns it into a LIKE
// condition. For 33903001 that is '339030%' if element 30 is listed under 3390, else '3390%', and
// so on down to '3%'. An empty list gives an empty text, whereas an unknown code still gives a
// condition.
std::string TPCASP::GetFiltroCatec(const std::string& catec, const std::string& desdobramento) {
    const auto& lista = CarregaCatecNacional();
    if (lista.empty()) return {};

    PartesCatec p = DivideCatec(catec);
    // Taken before the GO swap below, so the prefix tests at the end see the group as passed in. A
    // given desdobramento replaces whatever follows the element: 33200100 with "01" is compared as
    // 33200101.
    const std::string comparado =
        Apara(desdobramento).empty() ? SemPontos(catec) : p.c + p.g + p.m + p.e + desdobramento;

    if (FEstado == "GO") {
        const std::string cgme = p.c + p.g + p.m + p.e;
        // Only the group changes: 339094 is searched as 319094, and 319034 as 339034.
        if (EstaEm(cgme, {"339094", "339001", "339003"})) p.g = "1";
        else if (cgme == "319034") p.g = "3";
    }

    // Shortened from the end: C, G, M, E; then C, G, M; C, G; C.
    auto haLinhas = [&](int niveis) {
        // Parts beyond the requested level are skipped: haLinhas(2) compares only C and G.
        return std::any_of(lista.begin(), lista.end(), [&](const TCatecNacional& r) {
            return r.C == p.c && (niveis < 2 || r.G == p.g) && (niveis < 3 || r.M == p.m) &&
                   (niveis < 4 || r.E == p.e);
        });
    };

    std::string condicao;
    if (haLinhas(4)) condicao = CondicaoLike(p.c + p.g + p.m + p.e);
    else if (haLinhas(3)) condicao = CondicaoLike(p.c + p.g + p.m);
    else if (haLinhas(2)) condicao = CondicaoLike(p.c + p.g);
    else if (haLinhas(1)) condicao = CondicaoLike(p.c);
    else if (p.c == "7") {
        // Category 7 without rows of its own falls back to the all-nines code, provided the list
        // has it.
        const bool ha9 = std::any_of(lista.begin(), lista.end(), [](const TCatecNacional& r) {
            return r.C == "9" && r.G == "9" && r.M == "99" && r.E == "99" && r.D == "99";
        });
        condicao = ha9 ? " TABCATEC.CATEC LIKE '99999999%' " : " TABCATEC.CATEC LIKE '-1%' ";
    } else {
        // A code made of digits cannot start with -1, so this condition selects none of them.
        condicao = " TABCATEC.CATEC LIKE '-1%' ";
    }

    if (Ano() >= 2021) {
        const std::string& ufd = F_UF_DESPESA;
        // The outer parentheses keep the OR together when the caller adds further conditions with
        // AND.
        const std::string ambos =
            " ((" + condicao + ") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ";
        if (EstaEm(ufd, {"AC", "AM", "CE", "PB", "RN", "RS", "RO"})) {
            if (ComecaCom(comparado, "33200101") || ComecaCom(comparado, "33200301")) condicao = ambos;
        } else if (ufd == "AL") {
            // Six digits are enough here, while the states above need eight: 33200102 widens the
            // condition for AL but not for CE.
            if (ComecaCom(comparado, "332001") || ComecaCom(comparado, "332003")) condicao = ambos;
        } else if (ufd == "RR") {
            if (ComecaCom(comparado, "33200101")) condicao = ambos;
        } else if (ufd == "SP") {
            if (ComecaCom(comparado, "33909398")) {
                condicao = " ((" + condicao + ") OR (TABCATEC.CATEC LIKE '339098%')) ";
            }
        }
    }
    return condicao;
}

// Not served from the cache of CarregaCatecNacional: each call queries again.
TDadosPCASP TPCASP::GetTabelaCatec() {
    return DataAccess().GetDadosPCASP(
        "select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO ", {{"ANO", FExercicio}});
}

}  // namespace qvor::pcasp
