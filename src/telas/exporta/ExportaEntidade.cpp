/*
 * Reads three lists of names from the database and writes them, one name per row, into three
 * sheets of a workbook copy. LeNomesExportacao runs the queries and fills the lists;
 * ExportaEntidades works from those lists alone, without a connection. The copy's path depends
 * only on the source path, so exporting the same workbook again targets the same file.
 */
#include "telas/exporta/ExportaEntidade.h"

#include <filesystem>

#include "DataModules/UCadCli.h"
#include "DataModules/UInterceptadores.h"
#include "telas/exporta/PlanilhaXlsx.h"

namespace qvor::shell {
namespace {

std::vector<std::string> Nomes(db::Connection& conexao, const std::string& sql) {
    datamodules::TQueryPrograma q(conexao, "qryExporta");
    // Closes the query on every exit, an exception from Open or from the loop included. It is
    // declared after q, so it is destroyed first, while q still exists.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{q};
    q.SetSQL(sql);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("NOME").AsString());
    return r;
}

std::string P(const char* alias, const char* conj) { return datamodules::FiltraDBPadrao(alias, conj); }

}  // namespace

NomesExportacao LeNomesExportacao(db::Connection& c) {
    NomesExportacao n;
    n.org = Nomes(c, "SELECT DISTINCT NOME FROM TABEMPRESA INNER JOIN DESDIS ON DESDIS.EMPRESA=TABEMPRESA.EMPRESA" +
                         P("DESDIS", "AND") + P("TABEMPRESA", "WHERE") + " ORDER BY TABEMPRESA.tipo");
    n.uo = Nomes(c, "SELECT DISTINCT TABORGAO.NOME FROM TABORGAO INNER JOIN DESORC ON DESORC.PODER=TABORGAO.PODER AND "
                    "DESORC.ORGAO=TABORGAO.ORGAO" +
                        P("DESORC", "AND") + P("TABORGAO", "WHERE") + " ORDER BY TABORGAO.PODER, TABORGAO.ORGAO");
    // The subquery repeats the selection behind n.uo, so a unit that shares its name with an organ
    // listed there is left out; the two conditions have to change together.
    n.ue = Nomes(c, "SELECT DISTINCT TABUNIDADE.NOME FROM TABUNIDADE INNER JOIN DESORC ON DESORC.PODER=TABUNIDADE.PODER "
                    "AND DESORC.ORGAO=TABUNIDADE.ORGAO AND DESORC.UNIDADE=TABUNIDADE.UNIDADE" +
                        P("DESORC", "AND") +
                        " WHERE TABUNIDADE.UNIDADE<>'00' AND TABUNIDADE.NOME NOT IN (SELECT DISTINCT TABORGAO.NOME FROM "
                        "TABORGAO INNER JOIN DESORC ON DESORC.PODER=TABORGAO.PODER AND DESORC.ORGAO=TABORGAO.ORGAO" +
                        P("DESORC", "AND") + P("TABORGAO", "WHERE") + " )" + P("TABUNIDADE", "AND") +
                        " ORDER BY TABUNIDADE.PODER, TABUNIDADE.ORGAO,TABUNIDADE.UNIDADE ");
    return n;
}

std::string CaminhoCopiaPreenchida(const std::string& planilha) {
    std::filesystem::path p(planilha);
    std::filesystem::path copia = p.parent_path() / (p.stem().string() + " - MURAVE" + p.extension().string());
    return copia.string();
}

std::string ExportaEntidades(const std::string& planilha, const NomesExportacao& nomes) {
    PlanilhaXlsx livro(planilha);
    const std::pair<const char*, const std::vector<std::string>*> folhas[] = {
        {"ORG", &nomes.org}, {"UO", &nomes.uo}, {"UE", &nomes.ue}};
    for (const auto& [folha, lista] : folhas) {
        // Edits made to an earlier sheet exist only in memory at this point, so the exception
        // leaves no copy behind.
        if (!livro.TemPlanilha(folha)) throw ErroPlanilha(std::string("A planilha não possui a aba ") + folha);
        // Numbering restarts for each sheet: the first name goes to B11, the third to B13.
        int linha = 11;
        for (const std::string& nome : *lista) livro.EscreveTexto(folha, "B" + std::to_string(linha++), nome);
    }
    const std::string copia = CaminhoCopiaPreenchida(planilha);
    livro.Salva(copia);
    return copia;
}

}  // namespace qvor::shell
