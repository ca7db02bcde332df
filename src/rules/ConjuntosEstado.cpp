// Reading the states' data files and writing their calls (see ConjuntosEstado.h).
#include "rules/ConjuntosEstado.h"

#include "platform/db/Query.h"
#include "rules/KitRegras.h"

namespace qvor::rules {

std::vector<TChamadaEscritor> ChamadasEstado(const char* dados, const char* arquivo, const std::string& passo,
                                             const std::string& tabela, int ano) {
    // Matches are appended as they come, so the file order survives the filter. Names are compared
    // exactly, and a table the step has no call for gives an empty result.
    std::vector<TChamadaEscritor> r;
    for (TChamadaEscritor& ch : ChamadasConjunto(dados, arquivo, passo, ano))
        if (tabela.empty() || ch.tabela == tabela) r.push_back(std::move(ch));
    return r;
}

void EscreveTabela(TCargaTabelas& c, const std::string& tabela, const std::vector<TChamadaEscritor>& chamadas,
                   const std::string& ordem) {
    // Declared before the open and the writes, so the section ends when the function returns.
    // `chamadas` is not filtered here: a call for another table would go to Grava under this one's
    // section.
    TSecaoTabela secao(c);
    AbreTabelaParticao(c, "SELECT * FROM " + tabela, ordem);
    for (const TChamadaEscritor& ch : chamadas) Grava(c, ch);
}

void PassoTabela(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& passo,
                 const std::string& tabela, const std::string& ordem) {
    // `tabela` must not be empty here: ChamadasEstado would then return the step's calls for every
    // table, and the SELECT in EscreveTabela would have no table name.
    EscreveTabela(c, tabela, ChamadasEstado(dados, arquivo, passo, tabela, c.Ano()), ordem);
}

std::string NaoUsadoEm(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> tabelas) {
    std::string r;
    for (const char* t : tabelas)
        r += " AND " + coluna + " NOT IN (SELECT " + coluna + " FROM " + t + c.Filtro("where") + ") ";
    return r;
}

std::string ExclusaoSemUso(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> usam) {
    // The `1 = 1` lets each condition bring its own AND. `coluna` names both the purged table and
    // its column; with an empty `usam`, only the partition filter limits the delete.
    return "DELETE FROM " + coluna + " where 1 = 1" + NaoUsadoEm(c, coluna, usam) + c.Filtro("AND");
}

namespace {

// An application code no record of `tabela` names.
std::string NaoReferido(const TCargaTabelas& c, const char* tabela) {
    const std::string t = tabela;
    // The first test is correlated by the bare name VINCODIGO, so it fits only a statement on that
    // table without an alias. A null half never compares equal there, hence the second,
    // uncorrelated test for such records.
    return "NOT EXISTS (SELECT 1 FROM " + t +
           " R WHERE R.VINGRUPO = VINCODIGO.VINGRUPO AND R.VINCODIGO = VINCODIGO.VINCODIGO" + c.Filtro("R", "AND") +
           ") AND NOT EXISTS (SELECT 1 FROM " + t + " R WHERE (R.VINGRUPO IS NULL OR R.VINCODIGO IS NULL)" +
           c.Filtro("R", "AND") + ")";
}

}  // namespace

std::string ExclusaoVinculosPadrao(const TCargaTabelas& c) {
    return "DELETE FROM VINCODIGO WHERE " + NaoReferido(c, "EXTRA") + " AND PADRAO='S' " + c.Filtro("AND");
}

void ExcluiVinculosSemUso(TCargaTabelas& c, const std::string& grupo) {
    // `grupo` only chooses between the two deletes; neither is limited to that group.
    const bool comCodigos = ContaQ(c, "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='" +
                                          grupo + "' " + c.Filtro("AND")) > 0;
    std::string sql = ExclusaoVinculosPadrao(c);
    if (comCodigos) {
        // This form drops the PADRAO='S' test, so codes that are not defaults can go too; the
        // three further tables must then be free of the code as well.
        sql = "DELETE FROM VINCODIGO WHERE " + NaoReferido(c, "EXTRA");
        for (const char* t : {"DESCON", "RECORC", "DESORC"}) sql += " AND " + NaoReferido(c, t);
        sql += " " + c.Filtro("AND");
    }
    // Outside the try: a savepoint that cannot be set is reported to the caller, while a failing
    // delete is undone back to here, keeping the transaction's earlier work.
    c.Executa("SAVEPOINT QVOR_VINCULOS_SEM_USO");
    try {
        c.Executa(sql);
        c.Executa("RELEASE SAVEPOINT QVOR_VINCULOS_SEM_USO");
    } catch (const std::exception&) {
        c.Executa("ROLLBACK TO SAVEPOINT QVOR_VINCULOS_SEM_USO");
    }
}

std::string ExclusaoGruposVazios(const TCargaTabelas& c) {
    return "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO" + c.Filtro("where") + ")" +
           c.Filtro("AND");
}

int ContaQ(TCargaTabelas& c, const std::string& sql, const char* campo, const std::vector<std::string>& valores) {
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL(sql);
    LigaTextos(q, valores);
    q.Open();
    const int n = static_cast<int>(q.FieldByName(campo).AsInteger());
    // Qrx is shared, so the value is copied out before the close; whatever a caller had open on
    // Qrx is lost by calling this.
    q.Close();
    return n;
}

void ReescreveGrupos(TCargaTabelas& c, std::initializer_list<const char*> usam, std::string (*forma)(int),
                     bool tipoVazio) {
    AbreTabelaParticao(c, "select * from fongrupo");
    db::Query& q = c.CDSAUX();
    db::Query& uso = c.Qrx();
    // RDB$DATABASE has one row, so Q is 1 when some table uses the code and 0 otherwise. `usam`
    // needs at least one table, or the WHERE stays empty.
    std::string sqlUso = "SELECT CAST(COUNT(*) AS INTEGER) Q FROM RDB$DATABASE WHERE ";
    const char* e = "";
    for (const char* t : usam) {
        sqlUso += std::string(e) + "EXISTS (SELECT 1 FROM " + t + " WHERE FONGRUPO = :G" + c.Filtro("AND") + ")";
        e = " OR ";
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string antigo = q.FieldByName("FONGRUPO").AsString();
        // With ComZeros<3>, "1" becomes "001" and is a change, while "001" comes back equal and
        // needs no usage check.
        const std::string novo = forma(LeInteiro(antigo));
        const bool semTipo = tipoVazio && q.FieldByName("FONTIPO").AsString().empty();
        bool mudaCodigo = novo != antigo;
        if (mudaCodigo) {
            uso.Close();
            uso.SetSQL(sqlUso);
            uso.ParamByName("G").SetString(antigo);
            uso.Open();
            const bool usado = uso.FieldByName("Q").AsInteger() > 0;
            uso.Close();
            if (usado) {
                c.AnotaErro("Grupo de fonte " + antigo + " em uso: mantido, não reescrito como " + novo + ".");
                // Only the code is kept: an empty FONTIPO on the same row is still filled below.
                mudaCodigo = false;
            }
        }
        if (!mudaCodigo && !semTipo) continue;
        q.Edit();
        if (mudaCodigo) q.FieldByName("FONGRUPO").SetString(novo);
        if (semTipo) q.FieldByName("FONTIPO").SetString("1");
        q.Post();
    }
    q.ApplyUpdates(-1);
    AbreTabelaParticao(c, "select * from fongrupo");
}

}  // namespace qvor::rules
