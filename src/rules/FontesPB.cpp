// PB's tables by fiscal year: 2018 to 2021 the two source groups and the court's three-digit sources;
// from 2022 the indicators, the national source groups, the source details, the source of funds 0000
// and the application-code groups, guarded by their markers from 2023. A failure reaches the
// driver's general handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaPB;

namespace {

const TArquivoCarga kArquivo{DadosCargaPB, "CargaPB"};

void Fonte(TCargaTabelas& c) { kArquivo.Tabela(c, "SELECT * FROM FONRO ", "FONRO", "fonte"); }
// The application-code groups: the writer finds each group by itself.
void Vinculos(TCargaTabelas& c) { kArquivo.Conjunto(c, "vinculos"); }

}  // namespace

void CargaPB(TCargaTabelas& c) {
    if (c.UF() != "PB") return;
    const int ano = c.Ano();
    TSecaoTabela secao(c);
    if (ano >= 2018 && ano <= 2021) {
        ConjuntoGuardado(c, {}, "FONGRUPO", [&] { kArquivo.Grupos(c); });
        ConjuntoGuardado(c, {}, "FONCODIGO", [&] { kArquivo.Especificacoes(c); });
    } else if (ano == 2022) {
        ConjuntoGuardado(c, {}, "FONINDUSO", [&] { kArquivo.Indicadores(c); });
        ConjuntoGuardado(c, {}, "FONGRUPO", [&] { kArquivo.Grupos(c); });
        ConjuntoGuardado(c, {}, "FONCODIGO", [&] { kArquivo.Especificacoes(c); });
        ConjuntoGuardado(c, {}, "FONRO", [&] { Fonte(c); });
        ConjuntoGuardado(c, {}, "VINGRUPO", [&] { Vinculos(c); });
    } else if (ano == 2023) {
        ConjuntoGuardado(c, {"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '605' "},
                         "FONINDUSO/FONGRUPO/FONCODIGO/FONRO/VINGRUPO", [&] {
                             kArquivo.Indicadores(c);
                             kArquivo.Grupos(c);
                             kArquivo.Especificacoes(c);
                             Fonte(c);
                             Vinculos(c);
                         });
    } else if (ano >= 2024) {
        // Both markers are rows of 2026 on: in 2024 and 2025 both sets are written on every run.
        ConjuntoGuardado(c, {"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '863' "}, "FONINDUSO/FONGRUPO",
                         [&] {
                             kArquivo.Indicadores(c);
                             kArquivo.Grupos(c);
                         });
        ConjuntoGuardado(c, {"select foncodigo from foncodigo where foncodigo = '1072' "}, "FONCODIGO/FONRO/VINGRUPO",
                         [&] {
                             kArquivo.Especificacoes(c);
                             Fonte(c);
                             Vinculos(c);
                         });
    }
}

}  // namespace qvor::rules
