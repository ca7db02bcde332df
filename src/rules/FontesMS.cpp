// MS's tables (the court's SICOM tables): for 2019 to 2022 the treasury groups, the court's sources
// and application-code groups, each run of rows under a presence test of its own; from 2023 the use
// indicators and national sources, then the accompaniment codes. Each run is a set of its own.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesMS;

namespace {

void PassoMS(TCargaTabelas& c, const char* passo, const std::string& tabela, const std::string& ordem = {}) {
    PassoTabela(c, DadosFontesMS, "FontesMS", passo, tabela, ordem);
}

// The rows a presence query of Qrx returns (the partition's).
int Linhas(TCargaTabelas& c, const TPresenca& presenca) {
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL(presenca.sql + c.Filtro("AND"));
    LigaTextos(q, presenca.valores);
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) ++n;
    q.Close();
    return n;
}

// One run of rows: written, in a set of its own, when its presence query returns fewer than `minimo` rows.
void Corrida(TCargaTabelas& c, const TPresenca& presenca, int minimo, const char* passo, const std::string& tabela,
             const std::string& ordem) {
    TConjuntoCarga conjunto(c, tabela);
    if (Linhas(c, presenca) >= minimo) return;
    PassoMS(c, passo, tabela, ordem);
    conjunto.Confirma();
}

void Desde2023(TCargaTabelas& c) {
    {
        TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO");
        const char* marcador = c.Ano() >= 2026 ? "545" : c.Ano() >= 2025 ? "546" : c.Ano() == 2024 ? "720" : "605";
        if (!c.Presente(std::string("SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '") + marcador + "'" +
                        c.Filtro("AND"))) {
            PassoMS(c, "indicadores", "FONINDUSO");
            PassoMS(c, "fontes nacionais", "FONGRUPO");
            conjunto.Confirma();
        }
        c.FechaTabela();
    }
    TConjuntoCarga conjunto(c, "FONCODIGO");
    if (c.Presente("select foncodigo from foncodigo where foncodigo = '1071' " + c.Filtro("AND"))) return;
    PassoMS(c, "acompanhamento", "FONCODIGO");
    conjunto.Confirma();
}

// The runs of 2019 to 2022 after the groups', in order: the fiscal years each is tested in, its presence query,
// the rows it needs and its rows' step and table.
struct CorridaAno {
    int de, ate;
    const char* sql;
    int minimo;
    const char* passo;
    const char* tabela;
};
const CorridaAno kCorridas[] = {
    {2022, 2022, "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '59') and upper(FONCODIGODESC) LIKE '%AGS%' ", 1,
     "fontes 2022", "FONCODIGO"},
    {2019, 2022,
     "SELECT 1 FROM FONCODIGO WHERE  FONCODIGO = '54' AND  UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS FUNDO A FUNDO DE "
     "RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS'",
     1, "fontes", "FONCODIGO"},
    {2020, 2020, "SELECT 1 FROM FONCODIGO WHERE FONCODIGO IN ('07', '65', '68')", 3, "fontes 2020", "FONCODIGO"},
    {2021, 2021,
     "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '18') AND (FONCODIGODESC = 'Transferências do FUNDEB - "
     "Impostos 70%') ",
     1, "fontes 2021", "FONCODIGO"},
    {2019, 2020, "SELECT 1 FROM VINGRUPO WHERE VINGRUPO IN ('038', '075', '076') ", 3, "vinculos 2019", "VINGRUPO"},
    {2020, 2020,
     "SELECT 1 FROM VINGRUPO WHERE  VINGRUPO IN ('083', '084', '085', '086', '087', '111', '121', '211', "
     "'212', '310', '311', '312', '331', '332', '333', '334', '335', '336', '337', '338', '339') ",
     21, "vinculos 2020", "VINGRUPO"},
    {2021, 2022,
     "SELECT 1 FROM VINGRUPO WHERE (VINGRUPO = '036') AND (VINGRUPONOME = 'Remuneração de Depósit Banc - "
     "FUNDEB 70%') ",
     1, "vinculos 2021", "VINGRUPO"},
};

void De2019a2022(TCargaTabelas& c) {
    c.FechaTabela();
    Corrida(c, {"SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (:G1, :G2)", {"1", "2"}}, 1, "grupos", "FONGRUPO", "FONGRUPO");
    for (const CorridaAno& r : kCorridas)
        if (c.Ano() >= r.de && c.Ano() <= r.ate) Corrida(c, r.sql, r.minimo, r.passo, r.tabela, r.tabela);
}

}  // namespace

void CargaMS(TCargaTabelas& c) {
    if (c.UF() != "MS") return;
    try {
        try {
            if (c.Ano() >= 2023) Desde2023(c);
            else if (c.Ano() >= 2019) De2019a2022(c);
        } catch (...) {
            c.FechaTabela();
            throw;
        }
        c.FechaTabela();
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS de acordo com a "
                     "tabela disponibilizada pelo SICOM.\rErro: ",
                     e);
    }
}

}  // namespace qvor::rules
