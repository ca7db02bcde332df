// RN's tables by fiscal year: 2019 and 2020 the indicators, the application-code groups and codes;
// from 2021 the indicators, the source groups and the source details, guarded by their
// markers from 2023. A failure reaches the driver's general handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaRN;

namespace {

const TArquivoCarga kArquivo{DadosCargaRN, "CargaRN"};

void Indicadores(TCargaTabelas& c) {
    if (c.Ano() <= 2020) kArquivo.Indicadores(c);
    else kArquivo.Tabela(c, "select * from foninduso ", "", "indicadores");
}
void FonteGrupos(TCargaTabelas& c) { kArquivo.Tabela(c, "SELECT * FROM FONGRUPO ", "FONGRUPO", "fontes grupos"); }

std::string FonteGrupo(const char* codigo) {
    return "select fongrupo from fongrupo where fongrupo = '" + std::string(codigo) + "' ";
}
std::string Especificacao(const char* codigo) {
    return "select foncodigo from foncodigo where foncodigo = '" + std::string(codigo) + "' ";
}

}  // namespace

void CargaRN(TCargaTabelas& c) {
    if (c.UF() != "RN") return;
    const int ano = c.Ano();
    if (ano == 2019 || ano == 2020) {
        ConjuntoGuardado(c, {}, "FONINDUSO", [&] { Indicadores(c); });
        if (ano == 2019) {
            // The application-code groups: the writer finds each group by itself.
            ConjuntoGuardado(c, {"SELECT * FROM VINGRUPO WHERE VINGRUPO = '116' "}, "VINGRUPO",
                             kArquivo.Escritor(c, "grupos"));
            PassoTabela(c,
                        {{"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' "},
                         "SELECT * FROM VINCODIGO ",
                         "VINGRUPO;VINCODIGO",
                         "VINCODIGO"},
                        kArquivo.Escritor(c, "codigos"));
        } else {
            PassoTabela(c, {{"SELECT * FROM VINGRUPO WHERE VINGRUPO = '560' "}, "SELECT * FROM VINGRUPO ", "", "VINGRUPO"},
                        kArquivo.Escritor(c, "grupos"));
            PassoTabela(c,
                        {{"SELECT * FROM VINCODIGO WHERE VINGRUPO = '214' AND VINCODIGO = '210' "},
                         "SELECT * FROM VINCODIGO ",
                         "VINGRUPO;VINCODIGO",
                         "VINCODIGO"},
                        kArquivo.Escritor(c, "codigos"));
        }
    } else if (ano == 2021 || ano == 2022) {
        ConjuntoGuardado(c, {}, "FONINDUSO", [&] { Indicadores(c); });
        ConjuntoGuardado(c, {}, "FONGRUPO", [&] { FonteGrupos(c); });
        ConjuntoGuardado(c, {}, "FONCODIGO", [&] { kArquivo.Especificacoes(c); });
    } else if (ano == 2023) {
        ConjuntoGuardado(c, {FonteGrupo("605")}, "FONINDUSO/FONGRUPO/FONCODIGO", [&] {
            Indicadores(c);
            FonteGrupos(c);
            kArquivo.Especificacoes(c);
        });
    } else if (ano >= 2024) {
        // From 2025 the markers are rows of 2026 on: in 2025 both sets are written on every run.
        ConjuntoGuardado(c, {FonteGrupo(ano == 2024 ? "721" : "863")}, "FONINDUSO/FONGRUPO", [&] {
            Indicadores(c);
            FonteGrupos(c);
        });
        ConjuntoGuardado(c, {Especificacao(ano == 2024 ? "3130" : "3230")}, "FONCODIGO",
                         [&] { kArquivo.Especificacoes(c); });
    }
}

}  // namespace qvor::rules
