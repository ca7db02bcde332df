// MA's tables (the court's, TCE-MA) by fiscal year: 2018 to 2021 the groups, two-digit source codes and
// details of the court's older layout, 2018 after tidying the stored ones; from 2022 the use indicators
// and the national sources. Each year's set is written unless its marker is present, under the block's
// own handler.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesMA;

namespace {

void PassoMA(TCargaTabelas& c, const char* passo, const char* tabela) {
    PassoTabela(c, DadosFontesMA, "FontesMA", passo, tabela);
}

std::string Numero(int valor) { return std::to_string(valor); }

// An account whose group, source code or detail none of its detail lines has takes the first line's.
std::string AjusteConta(TCargaTabelas& c, const std::string& coluna) {
    return "UPDATE DESCON  SET " + coluna + "=(SELECT FIRST 1 DT." + coluna +
           " FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA" + c.Filtro("DT", "AND") + ") where DESCON." + coluna +
           " NOT IN (SELECT " + coluna + " FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA" + c.Filtro("D", "AND") +
           ") " + c.Filtro("AND");
}

void Ano2018(TCargaTabelas& c) {
    TConjuntoCarga conjunto(c, "DESCON/FONGRUPO/FONCODIGO/FONRO");
    if (ContaQ(c, "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='90'" + c.Filtro("AND")))
        return;
    TSecaoTabela secao(c);
    for (const char* coluna : {"FONGRUPO", "FONCODIGO", "FONRO"}) c.Executa(AjusteConta(c, coluna));
    const std::initializer_list<const char*> kUsamGrupo = {"PPA_ACOES", "EXTRA", "DESCON_DETALHE", "RECORC", "DESORC"};
    c.Executa(ExclusaoSemUso(c, "FONGRUPO", kUsamGrupo));
    c.Executa(ExclusaoSemUso(c, "FONCODIGO", kUsamGrupo));
    c.Executa(ExclusaoSemUso(c, "FONRO", {"DESCON_DETALHE", "RECORC", "DESORC"}));
    ReescreveGrupos(c, kUsamGrupo, Numero, true);
    c.FechaTabela();
    for (const char* tabela : {"FONGRUPO", "FONCODIGO", "FONRO"}) PassoMA(c, "antigas", tabela);
    conjunto.Confirma();
}

// One year's set of the older layout (2019 to 2021) or of the national one, unless its marker is present.
void Conjunto(TCargaTabelas& c, const TPresenca& marcador, const char* passo,
              std::initializer_list<const char*> tabelas) {
    std::string nomes;
    for (const char* t : tabelas) nomes += (nomes.empty() ? "" : "/") + std::string(t);
    TConjuntoCarga conjunto(c, nomes);
    if (ContaQ(c, marcador.sql + c.Filtro("AND"), "Q", marcador.valores) != 0) return;
    for (const char* t : tabelas) PassoMA(c, passo, t);
    conjunto.Confirma();
}

void Blocos(TCargaTabelas& c) {
    const int ano = c.Ano();
    if (ano < 2018) return;
    if (ano == 2018) return Ano2018(c);
    if (ano <= 2021) {
        TPresenca marcador("");
        if (ano == 2019)
            marcador = "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='35' AND "
                       "UPPER(FONCODIGODESC) LIKE '%CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL%'  ";
        else if (ano == 2020)
            marcador = {"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=:FONRO AND UPPER(DESCRICAO) = "
                        "'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND (EXISTS(SELECT 1 FROM FONCODIGO WHERE "
                        "FONCODIGO = :FONCODIGO" + c.Filtro("AND") + "))",
                        {"0135000000", "35"}};
        else
            marcador = {"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=:FONRO AND UPPER(DESCRICAO) = "
                        "'TRANSFERÊNCIAS DO FUNDEB 70% – COMPLEMENTAÇÃO DA UNIÃO - VAAT'",
                        {"1118"}};
        return Conjunto(c, marcador, "antigas", {"FONGRUPO", "FONCODIGO", "FONRO"});
    }
    std::string marcador;
    if (ano == 2022)
        marcador = "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='717' AND "
                   "UPPER(FONGRUPODESC) like '%FINANCEIRA%' ";
    else
        marcador = std::string("SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='") +
                   (ano == 2023 ? "605" : ano == 2024 ? "721" : ano == 2025 ? "762" : "863") + "' ";
    Conjunto(c, marcador, "nacionais", {"FONINDUSO", "FONGRUPO"});
}

}  // namespace

void CargaMA(TCargaTabelas& c) {
    try {
        if (c.UF() != "MA") return;
        Blocos(c);
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do TCE-MA "
                     "em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
