// MT's tables (the court's, APLIC) by fiscal year: before 2019 the court's older layout, written only
// into an empty FONRO after tidying the tables; 2019 and 2020 the counterpart indicators, two-digit
// sources and six-digit program details; from 2023 the national layout. 2021 and 2022 get nothing.
// Under the block's own handler.
#include "rules/ConjuntosEstado.h"

#include <map>

namespace qvor::rules {

extern const char* const DadosFontesMT;

namespace {

std::vector<TChamadaEscritor> ChamadasMT(const char* passo, const char* tabela, int ano) {
    return ChamadasEstado(DadosFontesMT, "FontesMT", passo, tabela, ano);
}

// The program details up to 2020: six digits, a program number followed by 000, the runs in steps of
// 1000; the texts the file holds by code (the others written empty).
std::vector<TChamadaEscritor> Programas(int ano) {
    struct Faixa {
        int de, ate;
    };
    std::vector<Faixa> faixas;
    if (ano < 2019)
        faixas = {{0, 0},         {2000, 21000},  {23000, 25000}, {27000, 29000}, {31000, 32000},
                  {36000, 37000}, {49000, 59000}, {999999, 999999}};
    else
        faixas = {{0, 0}, {2000, 23000}, {29000, 29000}, {31000, 32000}, {36000, 38000}, {49000, 61000}, {70000, 70000}};
    if (ano == 2020) faixas.insert(faixas.end(), {{71000, 74000}, {111000, 112000}});
    std::map<std::string, std::string> textos;
    for (const TChamadaEscritor& ch : ChamadasMT("programas", "FONRO", ano)) textos[ch.argumentos[0]] = ch.argumentos[1];
    std::vector<TChamadaEscritor> r;
    for (const Faixa& f : faixas)
        for (int codigo = f.de; codigo <= f.ate; codigo += 1000) {
            std::string texto = std::to_string(codigo);
            texto.insert(0, 6 - texto.size(), '0');
            r.push_back({"FONRO", {texto, textos[texto]}});
        }
    return r;
}

// The tables whose records name a use indicator, a source group or a source code.
const std::initializer_list<const char*> kUsam = {"PPA_ACOES", "DESCON", "RECORC", "DESORC"};

void Antigas(TCargaTabelas& c) {
    const int ano = c.Ano();
    TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO/FONCODIGO/FONRO");
    if (ContaQ(c, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO  " + c.Filtro("where")) != 0) return;
    for (const char* coluna : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) c.Executa(ExclusaoSemUso(c, coluna, kUsam));
    EscreveTabela(c, "FONINDUSO", ChamadasMT("antigas", "FONINDUSO", ano));
    {
        TSecaoTabela secao(c);
        ReescreveGrupos(c, kUsam, ComZeros<3>, true);
    }
    EscreveTabela(c, "FONGRUPO", ChamadasMT("antigas", "FONGRUPO", ano));
    EscreveTabela(c, "FONCODIGO", ChamadasMT("antigas", "FONCODIGO", ano));
    EscreveTabela(c, "FONRO", Programas(ano));
    conjunto.Confirma();
}

// A year's set from 2019, each table opened in the key order of its code.
void Conjunto(TCargaTabelas& c, const std::vector<TPresenca>& presencas, const char* passo) {
    const int ano = c.Ano();
    ConjuntoGuardado(c, presencas, "FONINDUSO/FONGRUPO/FONCODIGO/FONRO", [&] {
        for (const char* tabela : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})
            EscreveTabela(c, tabela,
                          std::string(tabela) == "FONRO" && ano <= 2020 ? Programas(ano) : ChamadasMT(passo, tabela, ano),
                          tabela);
    });
}

void Blocos(TCargaTabelas& c) {
    if (c.Ano() < 2019) Antigas(c);
    if (c.Ano() == 2019)
        Conjunto(c, {"SELECT * FROM FONRO WHERE FONRO = '021000' AND UPPER(DESCRICAO) = 'ATENÇÃO ESPECIALIZADA'"},
                 "aplic 2019");
    else if (c.Ano() == 2020)
        Conjunto(c,
                 {"SELECT * FROM FONCODIGO WHERE FONCODIGO = '37'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS DA UNIÃO "
                  "REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019'"},
                 "aplic 2019");
    else if (c.Ano() == 2023)
        Conjunto(c,
                 {"SELECT * FROM FONCODIGO WHERE FONCODIGO = '502'  AND UPPER(FONCODIGODESC) LIKE 'RECURSOS N%'",
                  "SELECT * FROM FONCODIGO WHERE FONCODIGO = '501'  AND UPPER(FONCODIGODESC) LIKE 'OUTROS RECURSOS N%'"},
                 "nacionais");
    else if (c.Ano() > 2023)
        // 2026 looks for an accompaniment code of its set; the other years for the detail 546, which no set
        // writes, so that 2024, 2025 and the years after 2026 (which write the 2026 set) write theirs again on
        // every run
        Conjunto(c,
                 {c.Ano() == 2026 ? "SELECT * FROM FONRO WHERE FONRO = '1001111'"
                                  : "SELECT * FROM FONRO WHERE FONRO = '546' "},
                 "nacionais");
}

}  // namespace

void CargaMT(TCargaTabelas& c) {
    if (c.UF() != "MT") return;
    try {
        Blocos(c);
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a tabela "
                     "do APLIC.\rErro: ",
                     e);
    }
}

}  // namespace qvor::rules
