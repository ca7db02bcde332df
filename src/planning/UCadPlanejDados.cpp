/*
 * Builds and runs the SQL behind the re-send register, where a mark is REENVIO = 'S' on the
 * record's own table row. Reads open cdsQuery for the marked records or the caller's query for the
 * pick lists; writes go through Executa, which commits a transaction of its own. No write here
 * reopens cdsQuery, so the caller runs AbreLista again to see a change. P supplies the partition
 * condition, and DataIndicadores the date for the statements that read PLA_PPA_LISTA_METAS.
 */
#include "planning/UCadPlanejDados.h"

#include <functional>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Connection.h"

namespace qvor::planning {

TdmCadPlanej::TdmCadPlanej(datamodules::TDM& dm) : cdsQuery(dm.Conexao, "cdsQuery"), dm_(dm) {}

// conj is the keyword that joins the condition to the statement: callers pass WHERE where no other
// condition precedes it and AND otherwise. alias is empty for the updates that give their table no
// alias.
std::string TdmCadPlanej::P(const std::string& alias, const std::string& conj) const { return dm_.FiltraDB(alias, conj); }

// With fiscal year 2026 the result is 31.12.2026; without a CADCLI module the year is missing and
// the text ends at the second dot.
std::string TdmCadPlanej::DataIndicadores() const {
    return "31.12." + (dm_.CADCLI ? dm_.CADCLI->Exercicio() : std::string());
}

// The old result is closed before its SQL is replaced and the new one is opened once after the
// switch, so a parameter must be bound inside its case. The first three lists carry TIPOREENVIO as
// STATUS; the indicator list has no such column.
void TdmCadPlanej::AbreLista(TipoCadastroReenvio tipo) {
    cdsQuery.Close();
    switch (tipo) {
        case TipoCadastroReenvio::Programas:
            // A program linked to several PLA_PPAPROG rows would come back once per row; distinct
            // folds them into one line.
            cdsQuery.SetSQL(
                "SELECT distinct A.PROGRAMA, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROGRAMA A INNER JOIN PLA_PPAPROG B "
                "ON B.FK_TABPROGRAMA = A.PK_TABPROGRAMA WHERE A.REENVIO = 'S' " + P("A", "AND"));
            break;
        case TipoCadastroReenvio::Acoes:
            cdsQuery.SetSQL(
                "SELECT distinct A.PROJATIV, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROJATIV A INNER JOIN PLA_PPAACOES B "
                "ON B.FK_TABPROJATIV = A.PK_TABPROJATIV WHERE A.REENVIO = 'S' " + P("A", "AND"));
            break;
        case TipoCadastroReenvio::Legislacao:
            cdsQuery.SetSQL(
                "SELECT A.NUMERO AS LEGISLACAO, a.ANO, A.TIPO, A.DTPUBL, A.DTVIGE, A.TIPOREENVIO AS STATUS FROM LEGIS_MURAVE A "
                "WHERE A.REENVIO = 'S' " + P("A", "AND"));
            break;
        case TipoCadastroReenvio::Indicadores:
            // The goal listing supplies names and units, while the mark is tested on the table
            // itself, joined by key.
            cdsQuery.SetSQL(
                "SELECT A.PROGRAMA, A.NUMINDMOV CodigoIndicador, A.INDICADOR_NOME NomeIndicador, A.UNIMEDIDA_NOME "
                "UnidadeMedida,  A.PK_PLA_PPAINDICADOR PK FROM PLA_PPA_LISTA_METAS('A', :DATA) A "
                "INNER JOIN PLA_PPAINDICADOR B ON B.PK_PLA_PPAINDICADOR = A.PK_PLA_PPAINDICADOR "
                "WHERE B.REENVIO = 'S' " + P("A", "AND"));
            cdsQuery.ParamByName("DATA").SetString(DataIndicadores());
            break;
    }
    cdsQuery.Open();
}

std::string TdmCadPlanej::TextoStatus(int n) {
    if (n <= 0) return "Nenhum Registro Selecionado pra Reenvio";
    if (n == 1) return "1 Registro Selecionado para Reenvio";
    return std::to_string(n) + " Registros Selecionados para Reenvio";
}

std::string TdmCadPlanej::TextoStatus() const {
    // An open list without rows still yields the "Nenhum Registro" text; the empty text stands for
    // a closed list.
    return cdsQuery.IsOpen() ? TextoStatus(cdsQuery.RecordCount()) : std::string();
}

// q belongs to the caller and is left open on the result. No mark is tested, so P opens the WHERE
// clause itself.
void TdmCadPlanej::AbrePesquisaProgramas(db::Query& q) const {
    q.Close();
    q.SetSQL(
        "SELECT distinct A.PROGRAMA, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROGRAMA A INNER JOIN PLA_PPAPROG B ON "
        "B.FK_TABPROGRAMA = A.PK_TABPROGRAMA " + P("A", "WHERE") + " ORDER BY A.PROGRAMA ");
    q.Open();
}

void TdmCadPlanej::AbrePesquisaAcoes(db::Query& q) const {
    q.Close();
    q.SetSQL(
        "SELECT distinct A.PROJATIV, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROJATIV A INNER JOIN PLA_PPAACOES B ON "
        "B.FK_TABPROJATIV = A.PK_TABPROJATIV " + P("A", "WHERE") + " ORDER BY A.PROJATIV ");
    q.Open();
}

void TdmCadPlanej::AbrePesquisaIndicadores(db::Query& q) const {
    q.Close();
    // COALESCE is needed because Remove writes NULL: NULL <> 'S' is not true in SQL, so without it
    // cleared indicators would drop out of this list.
    q.SetSQL(
        "SELECT  A.PROGRAMA, A.NUMINDMOV CodigoIndicador, A.INDICADOR_NOME NomeIndicador, A.UNIMEDIDA_NOME UnidadeMedida, "
        "A.PK_PLA_PPAINDICADOR PK FROM PLA_PPA_LISTA_METAS('A', :DATA) A "
        "INNER JOIN PLA_PPAINDICADOR B ON B.PK_PLA_PPAINDICADOR = A.PK_PLA_PPAINDICADOR  "
        "WHERE COALESCE(B.REENVIO, 'N') <> 'S' " + P("A", "AND"));
    q.ParamByName("DATA").SetString(DataIndicadores());
    q.Open();
}

// The query is tied to the local transaction before it runs and Commit comes last, so an exception
// while binding or executing leaves with the guard uncommitted. Parameters are bound after SetSQL
// because their names come from the statement; parametros may be null when there are none.
void TdmCadPlanej::Executa(const std::string& sql, const std::function<void(db::Query&)>& parametros) {
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard guarda(tr);
    datamodules::TQueryPrograma q(dm_.Conexao, "qrUpdate");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    if (parametros) parametros(q);
    q.ExecSQL();
    guarda.Commit();
}

// Updates by key. A key that matches no row changes nothing and is not reported to the caller.
void TdmCadPlanej::Marca(TipoCadastroReenvio tipo, const std::string& letra, const ChaveReenvio& c) {
    switch (tipo) {
        case TipoCadastroReenvio::Programas:
            Executa("UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = :TIPO WHERE PROGRAMA = :CODIGO " + P("", "AND"),
                    [&](db::Query& q) {
                        q.ParamByName("TIPO").SetString(letra);
                        q.ParamByName("CODIGO").SetString(c.codigo);
                    });
            break;
        case TipoCadastroReenvio::Acoes:
            Executa("UPDATE TABPROJATIV SET REENVIO = 'S', TIPOREENVIO = :TIPO WHERE PROJATIV = :CODIGO " + P("", "AND"),
                    [&](db::Query& q) {
                        q.ParamByName("TIPO").SetString(letra);
                        q.ParamByName("CODIGO").SetString(c.codigo);
                    });
            break;
        case TipoCadastroReenvio::Legislacao:
            // A law is identified by number, year and type together. :TIPO is the law's type here,
            // so the letter travels as :TIPOREENVIO, unlike in the two cases above.
            Executa("UPDATE LEGIS_MURAVE SET REENVIO = 'S', TIPOREENVIO = :TIPOREENVIO WHERE NUMERO = :NUMERO AND ANO = :ANO "
                    "AND TIPO = :TIPO " + P("", "AND"),
                    [&](db::Query& q) {
                        q.ParamByName("TIPOREENVIO").SetString(letra);
                        q.ParamByName("NUMERO").SetString(c.codigo);
                        q.ParamByName("ANO").SetString(c.ano);
                        q.ParamByName("TIPO").SetString(c.tipo);
                    });
            break;
        case TipoCadastroReenvio::Indicadores:
            Executa("UPDATE PLA_PPAINDICADOR SET REENVIO = 'S' WHERE PK_PLA_PPAINDICADOR = :PK " + P("", "AND"),
                    [&](db::Query& q) { q.ParamByName("PK").SetString(c.codigo); });
            break;
    }
}

void TdmCadPlanej::MarcaTodos(TipoCadastroReenvio tipo, const std::string& letra) {
    // Shared by the three registers that store a letter, so :TIPO is the letter in all of them,
    // legislation included.
    const auto tipoReenvio = [&](db::Query& q) { q.ParamByName("TIPO").SetString(letra); };
    switch (tipo) {
        case TipoCadastroReenvio::Programas:
            // EXISTS repeats the join of AbreLista as a condition, so programs without a plan row
            // stay unmarked.
            Executa("UPDATE TABPROGRAMA A SET REENVIO = 'S', TIPOREENVIO = :TIPO WHERE EXISTS (SELECT 1 FROM PLA_PPAPROG B "
                    "WHERE B.FK_TABPROGRAMA = A.PK_TABPROGRAMA) " + P("A", "AND"),
                    tipoReenvio);
            break;
        case TipoCadastroReenvio::Acoes:
            Executa("UPDATE TABPROJATIV A SET REENVIO = 'S', TIPOREENVIO = :TIPO WHERE EXISTS (SELECT 1 FROM PLA_PPAACOES B "
                    "WHERE B.FK_TABPROJATIV = A.PK_TABPROJATIV) " + P("A", "AND"),
                    tipoReenvio);
            break;
        case TipoCadastroReenvio::Legislacao:
            Executa("UPDATE LEGIS_MURAVE SET REENVIO = 'S', TIPOREENVIO = :TIPO " + P("", "WHERE"), tipoReenvio);
            break;
        case TipoCadastroReenvio::Indicadores:
            // The inner condition restricts the listing's rows and the outer one the updated
            // table; 1 = 1 gives the inner AND something to follow.
            Executa("UPDATE PLA_PPAINDICADOR B SET REENVIO = 'S' WHERE B.PK_PLA_PPAINDICADOR IN (SELECT A.PK_PLA_PPAINDICADOR "
                    "FROM PLA_PPA_LISTA_METAS('A', :DATA) A WHERE 1 = 1 " + P("A", "AND") + ") " + P("B", "AND"),
                    [&](db::Query& q) { q.ParamByName("DATA").SetString(DataIndicadores()); });
            break;
    }
}

// Clearing writes NULL, which the REENVIO = 'S' test of AbreLista does not match, so the record
// leaves the list when it is next opened.
void TdmCadPlanej::Remove(TipoCadastroReenvio tipo, const ChaveReenvio& c) {
    const auto codigo = [&](db::Query& q) { q.ParamByName("CODIGO").SetString(c.codigo); };
    switch (tipo) {
        case TipoCadastroReenvio::Programas:
            Executa("UPDATE TABPROGRAMA SET REENVIO = NULL, TIPOREENVIO = NULL WHERE PROGRAMA = :CODIGO " + P("", "AND"), codigo);
            break;
        case TipoCadastroReenvio::Acoes:
            Executa("UPDATE TABPROJATIV SET REENVIO = NULL, TIPOREENVIO = NULL WHERE PROJATIV = :CODIGO " + P("", "AND"), codigo);
            break;
        case TipoCadastroReenvio::Legislacao:
            Executa("UPDATE LEGIS_MURAVE SET REENVIO = NULL, TIPOREENVIO = NULL WHERE NUMERO = :CODIGO AND ANO = :ANO "
                    "AND TIPO = :TIPO " + P("", "AND"),
                    [&](db::Query& q) {
                        codigo(q);
                        q.ParamByName("ANO").SetString(c.ano);
                        q.ParamByName("TIPO").SetString(c.tipo);
                    });
            break;
        case TipoCadastroReenvio::Indicadores:
            Executa("UPDATE PLA_PPAINDICADOR SET REENVIO = NULL WHERE PK_PLA_PPAINDICADOR = :CODIGO " + P("", "AND"), codigo);
            break;
    }
}

void TdmCadPlanej::RemoveTodos(TipoCadastroReenvio tipo) {
    // Indexed by the enum's number, so the order must follow TipoCadastroReenvio: Legislacao = 2
    // picks the LEGIS_MURAVE statement. A new register type needs its entry here, or the index
    // runs past the array.
    static const char* const tabelas[] = {
        "UPDATE TABPROGRAMA SET REENVIO = NULL, TIPOREENVIO = NULL ",
        "UPDATE TABPROJATIV SET REENVIO = NULL, TIPOREENVIO = NULL ",
        "UPDATE LEGIS_MURAVE SET REENVIO = NULL, TIPOREENVIO = NULL ",
        "UPDATE PLA_PPAINDICADOR SET REENVIO = NULL ",
    };
    // Unlike MarcaTodos this has no plan condition, so marks on programs outside the plan are
    // cleared too.
    Executa(std::string(tabelas[static_cast<int>(tipo)]) + P("", "WHERE"), nullptr);
}

}  // namespace qvor::planning
