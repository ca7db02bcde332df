// RO's tables (the court's, SIGAP) by fiscal year: from 2022 the use indicators, the exercise groups and
// the national sources, after deleting the codes no record uses, unless the year's marker is present;
// the source details with them (2022 and 2023) or, from 2024, under a presence test of their own.
// Under the block's own handler.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesRO;

namespace {

void PassoRO(TCargaTabelas& c, const char* passo, const char* tabela) {
    PassoTabela(c, DadosFontesRO, "FontesRO", passo, tabela);
}

// " AND <coluna> NOT IN (...)" for the codes the plan's action details refer to by key.
std::string NoPlano(TCargaTabelas& c, const std::string& coluna) {
    return " AND " + coluna + " NOT IN (SELECT " + coluna + " FROM " + coluna +
           " INNER JOIN PLA_PPAACOESDET ON PLA_PPAACOESDET.FK_" + coluna + " = " + coluna + ".PK_" + coluna +
           c.Filtro(coluna, "where") + c.Filtro("PLA_PPAACOESDET", "AND") + ") ";
}

// The codes of the four tables that no record of the partition uses: from 2024 the plan's action details
// count too, 2022 looks at fewer tables.
void Purga(TCargaTabelas& c) {
    const int ano = c.Ano();
    for (const char* coluna : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) {
        std::string sql = "DELETE FROM " + std::string(coluna) + " WHERE 1 = 1";
        if (ano == 2022) {
            sql += NaoUsadoEm(c, coluna, {"PPA_ACOES", "DESCON", "DESCON_DETALHE", "DESDIS", "DESORC", "EXTRA", "RECDIS", "RECORC"});
        } else {
            sql += NaoUsadoEm(c, coluna, {"PPA_ACOES"});
            if (ano >= 2024) sql += NoPlano(c, coluna);
            sql += NaoUsadoEm(c, coluna,
                              {"DESCON", "DESCON_DETALHE", "CADCONV_DETALHE", "DESDIS", "DESORC", "EXTRA", "RECDIS", "RECORC"});
        }
        c.Executa(sql + c.Filtro("AND"));
    }
    std::string sql = "DELETE FROM FONRO WHERE 1 = 1";
    if (ano == 2022) {
        sql += NaoUsadoEm(c, "FONRO", {"DESCON_DETALHE", "RECORC", "DESORC", "CADCONV_DETALHE"});
    } else {
        sql += NaoUsadoEm(c, "FONRO", {"DESCON_DETALHE"});
        if (ano >= 2024) sql += NoPlano(c, "FONRO");
        sql += NaoUsadoEm(c, "FONRO", {"CADCONV_DETALHE", "RECDIS", "DESDIS", "RECORC", "DESORC"});
    }
    c.Executa(sql + c.Filtro("AND"));
}

// The year's source details; from 2024 the amendment complements 7001 to 7006 follow, each text an
// amendment kind's piece followed by a spending area's.
void Detalhes(TCargaTabelas& c) {
    std::vector<TChamadaEscritor> chamadas = ChamadasEstado(DadosFontesRO, "FontesRO", "detalhes", "FONRO", c.Ano());
    if (c.Ano() >= 2024) {
        const std::string individuais = "Complemento de Fonte Utilizado para Identificar as Emendas Parlamentares "
                                        "Individuais na LOA, no âmbito do Poder Legislativo Municipal, quando os recursos "
                                        "orçamentários forem destinados a ";
        std::string bancada = individuais;
        bancada.replace(bancada.find("Individuais"), 11, "de Bancada");
        const char* areas[] = {"Ações e Serviços Publicos de Saúde - ASPS (Função de Governo \"10 - Saúde\")",
                               "Manutenção e Desenvolvimento do Ensino - MDE (Função de Governo \"12 - Educação\")",
                               "Outras Funções de Governo, exceto Saúde e Educação"};
        int codigo = 7001;
        for (const std::string& tipo : {individuais, bancada})
            for (const char* area : areas) chamadas.push_back({"FONRO", {std::to_string(codigo++), tipo + area}});
    }
    EscreveTabela(c, "FONRO", chamadas);
}

int Ocorrencias(TCargaTabelas& c, const char* codigo) {
    return ContaQ(c, std::string("SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '") + codigo + "'" +
                         c.Filtro("AND") + ";",
                  "Ocorrencias");
}

void Tabelas(TCargaTabelas& c, bool comDetalhes) {
    Purga(c);
    for (const char* tabela : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) PassoRO(c, "tabelas", tabela);
    if (comDetalhes) Detalhes(c);
}

void Blocos(TCargaTabelas& c) {
    if (c.Ano() >= 2024) {
        {
            TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO/FONCODIGO/FONRO");
            // 546 is a source of 2025's set; 722 (2024) and 863 (from 2026) are none of their year's, so
            // those years purge and write their tables again on every run
            if (Ocorrencias(c, c.Ano() >= 2026 ? "863" : c.Ano() == 2025 ? "546" : "722") == 0) {
                Tabelas(c, false);
                conjunto.Confirma();
            }
        }
        ConjuntoGuardado(c,
                         // 3130 comes with 2025's details, 3240 with 2026's: 2024 writes its details on every run
                         {c.Ano() >= 2026 ? "select fonro from fonro where fonro = '3240' "
                                          : "select fonro from fonro where fonro = '3130' "},
                         "FONRO", [&] { Detalhes(c); });
    } else if (c.Ano() == 2023 || c.Ano() == 2022) {
        TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO/FONCODIGO/FONRO");
        // 604 is a source of 2022's set; 721 comes only with the sources from 2024, so 2023 purges and
        // writes its tables on every run unless 721 came from elsewhere
        if (Ocorrencias(c, c.Ano() == 2023 ? "721" : "604") != 0) return;
        Tabelas(c, true);
        conjunto.Confirma();
    }
}

}  // namespace

void CargaRO(TCargaTabelas& c) {
    try {
        if (c.UF() != "RO") return;
        Blocos(c);
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o "
                     "SIGAP! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
