// MG's tables (the court's, SICOM) by fiscal year: up to 2022 a reload once per year set (the codes no
// record uses deleted, the stored source groups rewritten with two digits, the court's groups, source
// codes and application-code groups written); from 2023 the national sources, the state's detail codes
// and the source details unless all four markers are present. Under the block's own handler.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesMG;

namespace {

void PassoMG(TCargaTabelas& c, const char* passo, const char* tabela) {
    PassoTabela(c, DadosFontesMG, "FontesMG", passo, tabela);
}

// The application-code groups of a step (their writer opens its own queries).
void GruposMG(TCargaTabelas& c, const char* passo) {
    for (const TChamadaEscritor& ch : ChamadasEstado(DadosFontesMG, "FontesMG", passo, "VINGRUPO", c.Ano())) Grava(c, ch);
}

// The tables whose records name a use indicator, a source group or a source code.
const std::initializer_list<const char*> kUsam = {"PPA_ACOES", "DESDIS", "DESCON", "DESCON_DETALHE",
                                                  "DESORC",    "EXTRA",  "RECDIS", "RECORC"};

void Recarga(TCargaTabelas& c) {
    const int ano = c.Ano();
    if (ano <= 2019) {
        TConjuntoCarga grupo(c, "VINGRUPO");
        GruposMG(c, "grupo 060");
        grupo.Confirma();
    }
    const char* marcador = ano <= 2019   ? "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='23' "
                           : ano == 2020 ? "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='062' "
                           : ano == 2021 ? "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='030' "
                                         : "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='034' ";
    TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO/FONCODIGO/VINGRUPO/VINCODIGO");
    if (ContaQ(c, marcador + c.Filtro("AND")) != 0) return;
    TSecaoTabela secao(c);
    for (const char* coluna : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) c.Executa(ExclusaoSemUso(c, coluna, kUsam));
    PassoMG(c, "recarga", "FONINDUSO");
    ReescreveGrupos(c, kUsam, ComZeros<2>, false);
    c.FechaTabela();
    PassoMG(c, "recarga", "FONGRUPO");
    PassoMG(c, "recarga", "FONCODIGO");
    ExcluiVinculosSemUso(c, "088");
    c.Executa(ExclusaoGruposVazios(c));
    GruposMG(c, "grupos");
    conjunto.Confirma();
}

// The four chained markers: a source detail, the source group 546 and the detail codes 030 and 076. 546
// is written only from 2025 and 076 only from 2026, so before 2026 the set is written on every run.
std::vector<TPresenca> MarcadoresNacionais(int ano) {
    return {ano < 2025 ? "select * from FONRO where FONRO = '1010' " : "select * from FONRO where FONRO = '1071' ",
            "select FONGRUPO from FONGRUPO where FONGRUPO = '546' ", "select * from FONCODIGO where FONCODIGO = '030' ",
            "select * from FONCODIGO where FONCODIGO = '076' "};
}

void Nacionais(TCargaTabelas& c) {
    ConjuntoGuardado(c, MarcadoresNacionais(c.Ano()),
                     "FONINDUSO/FONGRUPO/FONCODIGO/FONRO/VINGRUPO/VINCODIGO", [&] {
                         for (const char* tabela : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})
                             PassoMG(c, "nacionais", tabela);
                         GruposMG(c, "nacionais");
                     });
}

}  // namespace

void CargaMG(TCargaTabelas& c) {
    try {
        if (c.UF() != "MG") return;
        if (c.Ano() <= 2022) Recarga(c);
        else Nacionais(c);
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o "
                     "SICOM! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
