/*
 * Writes client, entity, chart and journal rows for trial balance tests, either one by one or in
 * bulk. The single-row methods bind parameters, while the two journal generators send one EXECUTE
 * BLOCK that loops inside the server. The methods share the caller's connection, which must
 * outlive the fixture, and the current partition, which goes into the DB column of the rows.
 * PlanoGerado and the first DiarioGerado meet in the numbering of ContaGerada, so journal lines
 * find their accounts in the chart without any list passing between them.
 */
#include "support/balancete/FixtureBalancete.h"

#include <set>
#include <stdexcept>

#include "municipio/MunicipioSintetico.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace qvor::test {

namespace {

// Only the length is checked, not the separators: "2026-01-31" is cut into 2026, 1 and 31. A part
// that does not begin with a number makes std::stoi throw.
qvor::db::TDateTime DataIso(const std::string& iso) {
    if (iso.size() != 10) throw std::invalid_argument("data: " + iso);
    return qvor::db::EncodeDate(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)));
}

// Lets callers write an empty text for a column that should be NULL, so these columns never
// receive an empty string from the fixture.
void Texto(qvor::db::Param& p, const std::string& v) {
    if (v.empty())
        p.SetNull();
    else
        p.SetString(v);
}

}  // namespace

FixtureBalancete::FixtureBalancete(qvor::db::Connection& fiscal, int particao) : con_(fiscal), db_(particao) {}

// Affects only rows written afterwards, so one chain of calls can fill several partitions.
FixtureBalancete& FixtureBalancete::Particao(int particao) {
    db_ = particao;
    return *this;
}

std::array<std::string, 7> FixtureBalancete::Niveis(const std::string& balco) { return municipio::NiveisConta(balco); }

FixtureBalancete& FixtureBalancete::Cliente(const std::string& estado, const std::string& tipoBalanc, int empresa,
                                            int ano) {
    qvor::db::Query q(con_);
    q.SetSQL("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, ZMV_TIPOBALANC) "
             "VALUES (:PK, :DB, :EMPRESA, 'CLIENTE', :MEXER, :EST, '1', :TIPO)");
    // The key follows from the partition (partition 0 gives 1000, partition 3 gives 1003), so a
    // second client in the same partition would repeat it.
    q.ParamByName("PK").SetInteger(1000 + db_);
    q.ParamByName("DB").SetInteger(db_);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.ParamByName("MEXER").SetString(std::to_string(ano));
    q.ParamByName("EST").SetString(estado);
    Texto(q.ParamByName("TIPO"), tipoBalanc);
    q.ExecSQL();
    return *this;
}

FixtureBalancete& FixtureBalancete::Entidade(int empresa, const std::string& nome, const std::string& codMurave,
                                             const std::optional<std::string>& dataExt) {
    qvor::db::Query q(con_);
    q.SetSQL("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODMURAVE, DATA_EXT) "
             "VALUES (NULL, :DB, :EMPRESA, :NOME, :COD, :EXT)");
    q.ParamByName("DB").SetInteger(db_);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.ParamByName("NOME").SetString(nome);
    Texto(q.ParamByName("COD"), codMurave);
    // Only nullopt gives NULL here; an empty text reaches DataIso and throws.
    if (dataExt)
        q.ParamByName("EXT").SetDate(DataIso(*dataExt));
    else
        q.ParamByName("EXT").SetNull();
    q.ExecSQL();
    return *this;
}

FixtureBalancete& FixtureBalancete::Conta(const std::string& balco, const std::string& tipo, const std::string& isf,
                                          const std::string& dc) {
    municipio::EscreveConta(con_, balco, tipo, isf, dc, db_);
    return *this;
}

FixtureBalancete& FixtureBalancete::ContaAnalitica(const std::string& balco, const std::string& isf,
                                                   const std::string& dc) {
    municipio::EscreveContaAnalitica(con_, balco, isf, dc, db_);
    return *this;
}

FixtureBalancete& FixtureBalancete::Lancamento(int ug, const std::string& balco, const std::string& isf,
                                               const std::string& debit, const std::string& credi,
                                               const std::string& data, int ie) {
    qvor::db::Query q(con_);
    q.SetSQL("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, ISF, DEBIT, CREDI, DATAE, IE) "
             "VALUES (NULL, :DB, :UG, :UG, :BALCO, :ISF, :DEBIT, :CREDI, :DATAE, :IE)");
    q.ParamByName("DB").SetInteger(db_);
    // The named parameter UG appears twice in the statement, so EMPRESA and UG receive the same
    // entity number.
    q.ParamByName("UG").SetInteger(ug);
    q.ParamByName("BALCO").SetString(balco);
    Texto(q.ParamByName("ISF"), isf);
    // The amounts go from text to Decimal without passing through a binary floating-point number,
    // so cents stay exact.
    q.ParamByName("DEBIT").SetDecimal(qvor::db::Decimal::Parse(debit));
    q.ParamByName("CREDI").SetDecimal(qvor::db::Decimal::Parse(credi));
    q.ParamByName("DATAE").SetDate(DataIso(data));
    q.ParamByName("IE").SetInteger(ie);
    q.ExecSQL();
    return *this;
}

// The number is read in mixed radix: 8 * 3 * 3 * 2 = 144 combinations of the leading digits for
// each value of the level-6 pair. Level 4 is fixed at 1 and level 7 at 01. Number 0 gives
// 111110101; number 200 gives digits 1, 2, 3, 1, 1 and pair 02, hence 123110201.
std::string FixtureBalancete::ContaGerada(int i) {
    // i -> (level-1 digit, level-2, level-3, level-5, level-6 pair): distinct for i below 14,256.
    const int d1 = 1 + i % 8, d2 = 1 + (i / 8) % 3, d3 = 1 + (i / 24) % 3, d5 = 1 + (i / 72) % 2, d6 = 1 + i / 144;
    std::string c = std::to_string(d1) + std::to_string(d2) + std::to_string(d3) + "1" + std::to_string(d5);
    c += (d6 < 10 ? "0" : "") + std::to_string(d6);
    return c + "01";
}

FixtureBalancete& FixtureBalancete::PlanoGerado(int contas) {
    // The upper limit is 99 * 144: one more account would need the pair 100 and a tenth digit.
    if (contas < 1 || contas > 14256) throw std::invalid_argument("PlanoGerado: contas");
    // The whole chart goes through this one transaction, committed once after the last row.
    qvor::db::Transaction tr(con_);
    qvor::db::TransactionGuard g(tr);
    qvor::db::Query q(con_);
    q.SetTransaction(&tr);
    q.SetSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, DB, N1, N2, N3, N4, N5, N6, N7, IDENTIFICADOR_SUP_FINAN) "
             "VALUES (:BALCO, :BALCO, 'D', :TIPO, :DB, :N1, :N2, :N3, :N4, :N5, :N6, :N7, NULL)");
    // Ancestors already written by this call. Rows from earlier calls are not known here, so a
    // second call on the same partition would insert the same codes again.
    std::set<std::string> feitas;
    auto grava = [&](const std::string& balco, const char* tipo) {
        const auto n = Niveis(balco);
        q.ParamByName("BALCO").SetString(balco);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("DB").SetInteger(db_);
        for (int i = 0; i < 7; ++i) q.ParamByName("N" + std::to_string(i + 1)).SetString(n[i]);
        q.ExecSQL();
    };
    for (int i = 0; i < contas; ++i) {
        const std::string c = ContaGerada(i);
        // The ancestors come from the account's own level codes. Accounts 0 and 1 (111110101 and
        // 211110101) share none, while 0 and 8 (121110101) share the level-1 row, which
        // insert().second lets through only once.
        for (const std::string& a : Niveis(c))
            if (a != c && feitas.insert(a).second) grava(a, "S");
        grava(c, "A");
    }
    g.Commit();
    return *this;
}

FixtureBalancete& FixtureBalancete::DiarioGerado(long long linhas, int contas, int entidades, int ano) {
    // The account of line I is ContaGerada(MOD(I, contas)), written by the same rule in PSQL.
    const std::string sql =
        "EXECUTE BLOCK AS\n"
        "DECLARE I BIGINT = 0;\n"
        "DECLARE J INTEGER;\n"
        "DECLARE D6 INTEGER;\n"
        "DECLARE C VARCHAR(18);\n"
        "DECLARE UG INTEGER;\n"
        "DECLARE ISF VARCHAR(1);\n"
        "DECLARE DEBIT NUMERIC(18,2);\n"
        "DECLARE CREDI NUMERIC(18,2);\n"
        "DECLARE DATAE DATE;\n"
        "BEGIN\n"
        "  WHILE (I < " + std::to_string(linhas) + ") DO\n"
        "  BEGIN\n"
        "    J = MOD(I, " + std::to_string(contas) + ");\n"
        "    D6 = 1 + J / 144;\n"
        "    UG = 1 + MOD(I / 11, " + std::to_string(entidades) + ");\n"
        "    ISF = IIF(MOD(I / 7, 2) = 0, 'F', 'P');\n"
        "    DEBIT = IIF(MOD(I, 2) = 0, CAST(MOD(I, 100000) AS NUMERIC(18,2)) / 100, 0);\n"
        "    CREDI = IIF(MOD(I, 2) = 1, CAST(MOD(I, 70000) AS NUMERIC(18,2)) / 100, 0);\n"
        "    DATAE = DATEADD(CAST(MOD(I / 3, 365) AS INTEGER) DAY TO DATE '" + std::to_string(ano) + "-01-01');\n"
        "    C = (1 + MOD(J, 8)) || (1 + MOD(J / 8, 3)) || (1 + MOD(J / 24, 3)) || '1' || (1 + MOD(J / 72, 2)) ||\n"
        "        IIF(D6 < 10, '0', '') || D6 || '01';\n"
        "    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, ISF, DEBIT, CREDI, DATAE, IE)\n"
        "    VALUES (NULL, " + std::to_string(db_) + ", :UG, :UG, :C, :ISF, :DEBIT, :CREDI, :DATAE, 1);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END";
    con_.ExecuteImmediate(sql);
    return *this;
}

FixtureBalancete& FixtureBalancete::DiarioGerado(const DiarioMunicipio& d) {
    // 400 codes of nine characters take 3600 characters, which fit the VARCHAR(4000) that holds
    // the list in the block.
    if (d.contas.empty() || d.contas.size() > 400) throw std::invalid_argument("DiarioGerado: contas");
    std::string lista;  // the accounts as one text of nine-character codes, read back by position
    for (const std::string& c : d.contas) {
        // One code of another length would shift the position of all those after it.
        if (c.size() != 9) throw std::invalid_argument("DiarioGerado: conta " + c);
        lista += c;
    }
    // Called only for its exception: a malformed start date stops here, before its text is joined
    // into the SQL.
    DataIso(d.inicio);
    const std::string n = std::to_string(d.contas.size());
    const std::string sql =
        "EXECUTE BLOCK AS\n"
        "DECLARE I BIGINT = 0;\n"
        "DECLARE C VARCHAR(9);\n"
        "DECLARE L VARCHAR(4000) = '" + lista + "';\n"
        "DECLARE UG INTEGER;\n"
        "DECLARE IE INTEGER;\n"
        "DECLARE DOC INTEGER;\n"
        "DECLARE DT DATE;\n"
        "BEGIN\n"
        "  WHILE (I < " + std::to_string(d.linhas) + ") DO\n"
        "  BEGIN\n"
        "    C = SUBSTRING(L FROM 1 + 9 * MOD(I, " + n + ") FOR 9);\n"
        "    UG = 1 + MOD(I / 11, " + std::to_string(d.entidades) + ");\n"
        "    IE = IIF(MOD(I, 50) = 0, 1, IIF(MOD(I, 50) = 1, 2, 4));\n"
        "    DOC = 1 + MOD(I / 7, " + std::to_string(d.empenhos) + ");\n"
        "    DT = DATEADD(CAST(MOD(I / 3, " + std::to_string(d.dias) + ") AS INTEGER) DAY TO DATE '" + d.inicio + "');\n"
        "    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, ISF, DATAE, IE, DEBIT, CREDI, FONGRUPO, VINGRUPO,\n"
        "      VINCODIGO, VINCODIGO_DET, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FORN_TIPO, FORN_IDENT, FK_DESFOR,\n"
        "      CODRE, NDOC, ANO_DOC, CONTRATO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, UO, UE, CODLO,\n"
        "      NATCONTRAPARTIDA, ORGAORECEBEDOR, ORGAOCONCESSOR, SEQUENCIA, EVENTO, GRUPO, DISCRI, MES)\n"
        "    VALUES (NULL, " + std::to_string(db_) + ", :UG, :UG, :C, IIF(MOD(:I / 7, 2) = 0, 'F', 'P'),\n"
        "      :DT, :IE,\n"
        "      IIF(MOD(:I, 2) = 0, CAST(MOD(:I, 100000) AS NUMERIC(18,2)) / 100, 0),\n"
        "      IIF(MOD(:I, 2) = 1, CAST(MOD(:I, 70000) AS NUMERIC(18,2)) / 100, 0),\n"
        "      1 + MOD(:I / 5, 12), '110', '0000', '0000', '001', 1000 + MOD(:I / 3, 7), '1',\n"
        "      500 + MOD(:I / 11, 40), '1', '1', 10000000 + MOD(:I / 17, 300), 1 + MOD(:I / 13, " +
        std::to_string(d.fornecedores) + "),\n"
        "      '1112500' || MOD(:I / 19, 9), :DOC, '" + d.inicio.substr(0, 4) + "',\n"
        "      IIF(:C STARTING WITH '81', 'C' || LPAD(1 + MOD(:I / 23, " + std::to_string(d.contratos) + "), 4, '0'), NULL),\n"
        "      '04', '122', '0001', '2001', '33903900', '02001', '001', '001',\n"
        "      IIF(MOD(:I, 2) = 0, 'D', 'C'), '01', '01', :I, '10', '1', 'HISTORICO DO LANCAMENTO',\n"
        "      LPAD(EXTRACT(MONTH FROM :DT), 2, '0'));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END";
    con_.ExecuteImmediate(sql);
    return *this;
}

}  // namespace qvor::test
