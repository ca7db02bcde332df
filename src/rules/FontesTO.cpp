// TO's tables (the court's SICAP table) from 2022: the indicators, the source groups, the source
// source details and the source of funds 0, each guarded by its markers and written in a set of its
// own, under the block's own handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaTO;

const TArquivoCarga kArquivo{DadosCargaTO, "CargaTO"};

void CargaTO(TCargaTabelas& c) {
    if (c.UF() != "TO") return;
    try {
        if (c.Ano() < 2022) return;
        auto especificacao = [](const char* codigo) {
            return "SELECT * FROM FONCODIGO WHERE FONCODIGO = '" + std::string(codigo) + "' ";
        };
        auto grupo = [](const char* codigo) {
            return "select * from fongrupo where fongrupo = '" + std::string(codigo) + "' ";
        };
        PassoTabela(c,
                    {{{"select * from foninduso where foninduso = :FONINDUSO and descricao = 'Recursos Condicionados' ",
                       {"9"}}},
                     "select * from foninduso",
                     "",
                     "FONINDUSO"},
                    kArquivo.Escritor(c, "indicadores"));
        std::vector<TPresenca> grupos, especificacoes;
        if (c.Ano() >= 2025) {
            grupos = {grupo("546"), grupo("804")};
            for (const char* e : {"3130", "2301", "5001", "1071", "3230"}) especificacoes.push_back(especificacao(e));
        } else {
            grupos = {grupo(c.Ano() >= 2023 ? "604" : "500")};
            especificacoes = {especificacao("9020")};
        }
        PassoTabela(c, {grupos, "select * from fongrupo", "", "FONGRUPO"}, kArquivo.Escritor(c, "grupos"));
        PassoTabela(c, {especificacoes, "SELECT * FROM FONCODIGO", "", "FONCODIGO"},
                    kArquivo.Escritor(c, "especificacoes"));
        PassoTabela(c, {{{"select * from fonro where fonro = :FONRO", {"0"}}}, "", "", "FONRO"},
                    kArquivo.Escritor(c, "fonte"));
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SICAP " +
                         c.Mexer() + "! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
