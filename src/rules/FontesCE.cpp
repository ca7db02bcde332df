// CE's tables, by branch of years: 2019 (A), up to 2021 but 2019 (B), 2022 (C) and from 2023 (D). Up to
// 2021 the indicators, the application-code groups (2019 also four codes) and the sources of funds;
// from 2022 the sources of funds and the source groups. Each step is a set of its own; a failure
// reaches the driver's general handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaCE;

namespace {

std::vector<TChamadaEscritor> Chamadas(const std::vector<std::string>& conjuntos, int ano) {
    return ChamadasConjunto(DadosCargaCE, "CargaCE", conjuntos, ano);
}

// The current year's rows, then the previous years' rows: the first digit 2 and the text followed by
// the suffix (a text not known yet stays empty).
void GravaFontes(TCargaTabelas& c, const std::vector<TChamadaEscritor>& correntes, const char* sufixo) {
    for (const TChamadaEscritor& l : correntes) c.GRAVA_FONRO(l.argumentos[0], l.argumentos[1]);
    if (!sufixo) return;
    for (const TChamadaEscritor& l : correntes) {
        const std::string& texto = l.argumentos[1];
        c.GRAVA_FONRO("2" + l.argumentos[0].substr(1), texto.empty() ? texto : texto + sufixo);
    }
}

void Fontes(TCargaTabelas& c, const char* marca, const std::vector<std::string>& conjuntos, const char* sufixo) {
    const auto correntes = Chamadas(conjuntos, c.Ano());
    PassoTabela(c, {{{"SELECT * FROM FONRO WHERE FONRO = :FONRO ", {marca}}}, "", "FONRO", "FONRO"},
                [&] { GravaFontes(c, correntes, sufixo); });
}

void Escreve(TCargaTabelas& c, const std::vector<std::string>& conjuntos) {
    for (const TChamadaEscritor& ch : Chamadas(conjuntos, c.Ano())) Grava(c, ch);
}

void Indicadores(TCargaTabelas& c) {
    PassoTabela(c, {{}, "SELECT * FROM FONINDUSO ", "FONINDUSO", "FONINDUSO"}, [&] { Escreve(c, {"indicadores"}); });
}

void Grupos(TCargaTabelas& c, const TPresenca& marca, const std::vector<std::string>& conjuntos) {
    PassoTabela(c, {{marca}, "", "VINGRUPO", "VINGRUPO"},
                [&] { Escreve(c, conjuntos); });
}

void FonteGrupos(TCargaTabelas& c, const char* marca, const std::vector<std::string>& conjuntos) {
    PassoTabela(c,
                {{"select * from fongrupo where fongrupo = '" + std::string(marca) + "' "}, "select * from fongrupo ", "",
                 "FONGRUPO"},
                [&] { Escreve(c, conjuntos); });
}

}  // namespace

void CargaCE(TCargaTabelas& c) {
    if (c.UF() != "CE") return;
    if (c.Ano() == 2019) {
        Indicadores(c);
        // 2019's markers, group 116 and its code 040, are rows no set writes: its groups (each with its
        // standard code) and its four codes are written again on every run, found and edited in place.
        Grupos(c, "SELECT * FROM VINGRUPO WHERE VINGRUPO = '116'", {"grupos", "grupos A"});
        PassoTabela(c,
                    {{"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' "},
                     "SELECT * FROM VINCODIGO ",
                     "VINGRUPO;VINCODIGO",
                     "VINCODIGO"},
                    [&] { Escreve(c, {"codigos A"}); });
        Fontes(c, "1990000003", {"fontes"}, nullptr);
    } else if (c.Ano() <= 2021) {
        Indicadores(c);
        Grupos(c, "SELECT * FROM VINGRUPO WHERE VINGRUPO = '971'", {"grupos", "grupos B"});
        Fontes(c, "1971000000", {"fontes", "fontes B"}, "-Exerc.Ant.");
    } else if (c.Ano() == 2022) {
        Fontes(c, "1500000000", {"fontes CD", "fontes C"}, "-Exerc. Anter.");
        FonteGrupos(c, "500", {"grupos CD", "grupos C"});
    } else {
        Fontes(c, "1502000000", {"fontes CD", "fontes D"}, "-Exerc. Anter.");
        FonteGrupos(c, "803", {"grupos CD", "grupos D"});
    }
}

}  // namespace qvor::rules
