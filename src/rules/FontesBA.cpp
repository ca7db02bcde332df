// BA's tables: the code 55 from 2020; from 2023 the indicators, the source groups and the details
// (kept in FONRO), each guarded by its presence test and written in a set of its own.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaBA;

const TArquivoCarga kArquivo{DadosCargaBA, "CargaBA"};

void CargaBA(TCargaTabelas& c) {
    if (c.UF() != "BA") return;
    if (c.Ano() >= 2020)
        PassoTabela(c, {{"select * from foncodigo where foncodigo = '55'"}, "", "", "FONCODIGO"},
                    kArquivo.Escritor(c, "codigo"));
    if (c.Ano() < 2023) return;
    PassoTabela(c, {{{"select * from foninduso where foninduso = :FONINDUSO", {"9"}}}, "select * from foninduso", "",
                    "FONINDUSO"},
                kArquivo.Escritor(c, "indicadores"));
    // From 2024 the groups 704 and 546 are asked for as well.
    std::vector<TPresenca> grupos = {"select fongrupo from fongrupo where fongrupo = '605' "};
    if (c.Ano() >= 2024) {
        grupos.push_back("select fongrupo from fongrupo where fongrupo = '704' ");
        grupos.push_back("select fongrupo from fongrupo where fongrupo = '546' ");
    }
    PassoTabela(c, {grupos, "select * from fongrupo", "", "FONGRUPO"}, kArquivo.Escritor(c, "grupos"));
    PassoTabela(c,
                {{c.Ano() >= 2025 ? "SELECT * FROM FONRO WHERE FONRO = '3030' " : "SELECT * FROM FONRO WHERE FONRO = '7000' "},
                 "SELECT * FROM FONRO",
                 "FONRO",
                 "FONRO"},
                kArquivo.Escritor(c, "detalhes"));
}

}  // namespace qvor::rules
