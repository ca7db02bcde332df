// RR's tables by fiscal year: 2018 the source groups; 2019 to 2021 the indicators, the sources of funds
// (with the free resources of the five years before) and the source groups, on every run; from 2022
// the indicators, source groups, source details, the source of funds 0000 and the application-code
// groups, guarded by their markers. A failure reaches the driver's general handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaRR;

namespace {

const TArquivoCarga kArquivo{DadosCargaRR, "CargaRR"};

// The source of funds 0000; up to 2021 also the free resources of each of the five years before.
void Fontes(TCargaTabelas& c, bool anosAnteriores) {
    AbreTabelaParticao(c, "SELECT * FROM FONRO ", "FONRO");
    kArquivo.Conjunto(c, "fonte");
    if (anosAnteriores)
        for (int k = 1; k <= 5; ++k) {
            const std::string ano = std::to_string(c.Ano() - k);
            c.GRAVA_FONRO(ano, "Recursos de " + ano + " Não Comprometidos (Livres)");
        }
    c.FechaTabela();
}

// The application-code groups: the writer finds each group by itself.
void Vinculos(TCargaTabelas& c) {
    c.FechaTabela();
    kArquivo.Conjunto(c, "vinculos");
}

}  // namespace

void CargaRR(TCargaTabelas& c) {
    if (c.UF() != "RR") return;
    const int ano = c.Ano();
    if (ano >= 2023) {
        const char* marca = ano >= 2026 ? "863" : ano == 2025 ? "762" : "605";
        ConjuntoGuardado(c, {"select fongrupo from fongrupo where fongrupo = '" + std::string(marca) + "' "},
                         "FONINDUSO/FONGRUPO", [&] {
                             kArquivo.Indicadores(c);
                             kArquivo.Grupos(c);
                         });
        ConjuntoGuardado(c, {"select foncodigo from foncodigo where foncodigo = '3230' "}, "FONCODIGO/FONRO/VINGRUPO",
                         [&] {
                             kArquivo.Especificacoes(c);
                             Fontes(c, false);
                             Vinculos(c);
                         });
    } else if (ano == 2022) {
        ConjuntoGuardado(
            c, {"SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '715' "}, "FONINDUSO/FONGRUPO/FONCODIGO/FONRO/VINGRUPO",
            [&] {
                kArquivo.Indicadores(c);
                kArquivo.Grupos(c);
                kArquivo.Especificacoes(c);
                Fontes(c, false);
                Vinculos(c);
            },
            "and");
    } else if (ano >= 2019) {
        ConjuntoGuardado(c, {}, "FONINDUSO", [&] { kArquivo.Indicadores(c); });
        ConjuntoGuardado(c, {}, "FONRO", [&] { Fontes(c, true); });
        ConjuntoGuardado(c, {}, "FONGRUPO", [&] { kArquivo.Grupos(c); });
    } else if (ano == 2018) {
        ConjuntoGuardado(c, {}, "FONGRUPO", [&] { kArquivo.Grupos(c); });
    }
}

}  // namespace qvor::rules
