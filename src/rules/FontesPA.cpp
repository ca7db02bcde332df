// PA's sources of funds (the court's ECONTAS tables): six sets (2018, 2020, 2021, 2022, 2023 and 2024,
// 2025 on), each written into FONRO when its marker code is missing (2018: into an empty table), all
// under one failure handler. The codes for earlier years' resources are built from the year's codes.
#include <climits>

#include "rules/ConjuntosEstado.h"
#include "shell/Notificador.h"

namespace qvor::rules {

extern const char* const DadosFontesPA;

namespace {

struct TConjuntoPA {
    int de, ate;
    const char* marcador;  // "": the table must be empty
};
constexpr TConjuntoPA kConjuntosPA[] = {{2018, 2018, ""},         {2020, 2020, "99999999"}, {2021, 2021, "29400002"},
                                        {2022, 2022, "28990000"}, {2023, 2024, "16050000"}, {2025, INT_MAX, "15460000"}};

const char* const kMensagemPA =
    "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o ECONTAS ! \r\rERRO:";

std::string TextoAnterior2018(std::string texto) {
    if (texto.empty()) return texto;  // a text not known yet stays empty
    if (texto.back() == '%') texto.pop_back();
    return texto + " - Exerc.Ant.";
}

}  // namespace

// Columns of the data file: the set's years, the code, its text, its twin, its place (see the file).
std::vector<std::pair<std::string, std::string>> LinhasPA(int ano) {
    static const auto linhas = LeArquivoDados(DadosFontesPA, "FontesPA", 5);
    std::vector<std::pair<std::string, std::string>> doAno, gemeos, depois;
    for (const auto& l : linhas) {
        if (!LeFaixaAnos(l[0], "FontesPA").Contem(ano)) continue;
        const std::string& codigo = l[1];
        const std::string texto = TextoDados(l[2]);
        const std::string& gemeo = l[3];
        const std::string& lugar = l[4];
        if (lugar == "twins") gemeos.emplace_back(codigo, texto);
        else if (lugar == "after twins") depois.emplace_back(codigo, texto);
        else if (lugar == "ones") doAno.emplace_back(codigo, texto);
        else throw std::logic_error("arquivo de dados FontesPA: lugar '" + lugar + "'");
        if (gemeo == "none") continue;
        if (lugar != "ones") throw std::logic_error("arquivo de dados FontesPA: gêmeo de " + codigo);
        const std::string anterior = "2" + codigo.substr(1);
        if (gemeo == "exerc.ant.") gemeos.emplace_back(anterior + "2017", TextoAnterior2018(texto));
        else if (gemeo == "same") gemeos.emplace_back(anterior, texto);
        else gemeos.emplace_back(anterior, TextoDados(gemeo));
    }
    doAno.insert(doAno.end(), gemeos.begin(), gemeos.end());
    doAno.insert(doAno.end(), depois.begin(), depois.end());
    return doAno;
}

void CargaPA(TCargaTabelas& c) {
    try {
        for (const TConjuntoPA& k : kConjuntosPA) {
            if (c.UF() != "PA") continue;
            const int ano = c.Ano();
            if (ano < k.de || ano > k.ate) continue;
            TConjuntoCarga conjunto(c, "FONRO");
            const std::string contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ";
            const bool vazia = !*k.marcador;
            if (vazia ? ContaQ(c, contagem + c.Filtro("where")) != 0
                      : ContaQ(c, contagem + "WHERE FONRO = :FONRO" + c.Filtro("AND"), "Q", {k.marcador}) != 0)
                continue;
            c.AbreTabela("select * from FONRO" + c.Filtro("where"));
            for (const auto& [codigo, texto] : LinhasPA(ano)) c.GRAVA_FONRO(codigo, texto);
            c.FechaTabela();
            conjunto.Confirma();
            if (vazia)
                if (shell::INotificador* n = c.Verificacoes().Notificador())
                    n->MostraAviso("TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!");
        }
    } catch (const std::exception& e) {
        c.FalhaBloco(kMensagemPA, e);
    }
}

}  // namespace qvor::rules
