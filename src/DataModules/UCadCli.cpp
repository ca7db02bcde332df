/*
 * Reads one client's CADCLI row for the current partition and builds the DB condition that
 * restricts statements to that partition. refreshConnection is the entry point: it stores the
 * partition number, opens the connection if needed, publishes the number, then loads the row into
 * members and remembers the entity code. The lookups pass their text through FiltraDB, which asks
 * DB() and, through it, EstruturaDB whether this database has partitions. Most of these reads
 * share the single query qGeral_, so a statement's text must be complete before qGeral_ is opened
 * for it. A registered main record also supplies the partition to code that holds no TCadCli.
 */
#include "DataModules/UCadCli.h"

#include <atomic>
#include <regex>

#include "platform/os/Caminho.h"

namespace qvor::datamodules {

namespace {

using os::Aparar;
using os::Maiusculas;

// Closes a query when the scope ends, also on an error.
struct Fecha {
    db::Query& q;
    // An exception leaving a destructor during unwinding would end the program, so a failing Close
    // is swallowed here.
    ~Fecha() {
        try { q.Close(); } catch (...) {}
    }
};

// A query read for a scope: closed, given its statement and opened; closed again when the scope ends.
struct Leitura {
    Fecha fecha;   // built first, so that an opening that fails closes the query too
    Leitura(db::Query& q, const std::string& sql) : fecha{q} {
        q.Close();
        q.SetSQL(sql);
        q.Open();
    }
};

// The whole text must match, because accepted names are joined into statements unquoted: "CC" and
// "RDB$X" pass, while "1A", "A B" and an empty text do not.
bool NomeSql(std::string_view nome) {
    static const std::regex re("[A-Za-z_][A-Za-z0-9_$]*");
    return std::regex_match(nome.begin(), nome.end(), re);
}

std::string TextoCampoAusente(const std::string& coluna) {
    return "Campo: " + coluna + " não encontrado na tabela cadcli." + "\r\n" +
           "Por favor atualizar o sistema ou entra em contato com o nosso suporte";
}

// The columns the upgrade guarantees, in order, with their types.
struct ColunaGarantida {
    const char* tabela;
    const char* coluna;
    const char* tipo;
};
// AtualizaColunas builds its catalogue list from the CADCLI entries here, but names
// TABEMPRESA.TIPO literally. A further entry for another table needs that query extended too, or
// the column would count as missing even where it exists.
constexpr ColunaGarantida kColunas[] = {
    {"CADCLI", "EST", "VARCHAR(2)"},           {"CADCLI", "MEXER", "VARCHAR(4)"},
    {"CADCLI", "CGC", "VARCHAR(18)"},          {"CADCLI", "CLNT1", "VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "VARCHAR(1)"}, {"CADCLI", "CID", "VARCHAR(30)"},
    {"CADCLI", "SEMXML", "VARCHAR(1)"},        {"CADCLI", "CICLO_PPA", "INTEGER"},
    {"CADCLI", "PCASP", "VARCHAR(1)"},         {"CADCLI", "CIDADE_IBGE", "VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "VARCHAR(1)"},   {"CADCLI", "EMPRESA", "INTEGER"},
    {"TABEMPRESA", "TIPO", "INTEGER"},
};

// Not an owner: the destructor of the registered record takes the pointer out again.
std::atomic<TCadCli*> cadCliPrincipal{nullptr};

}  // namespace

TCadCli::TCadCli(db::Connection& conexao, int particao)
    : conexao_(conexao),
      qGeral_(conexao, "TCadCli.Query"),
      qAux_(conexao, "TCadCli.QueryAux"),
      qParametro_(conexao, "TCadCli.CdsParametro"),
      qParametroEmpresa_(conexao, "TCadCli.CdsParametroEmpresa") {
    particao_ = particao;
    refreshConnection(particao);
}

TCadCli::~TCadCli() {
    // Unregistering comes first, so that neither FiltraDBPadrao nor the partition source can reach
    // this object while its queries are being closed.
    if (cadCliPrincipal.load() == this) DefinirCadCliPrincipal(nullptr);
    for (db::Query* q : {&qGeral_, &qAux_, &qParametro_, &qParametroEmpresa_}) {
        try { q->Close(); } catch (...) {}
    }
}

// Arguments are checked before the partition, so a bad alias or conjunction throws even on a
// database without partitions. With partition 3, alias "CC" and "WHERE" the result is "  WHERE
// CC.DB = 3 "; with no arguments it is " DB = 3 ". The surrounding blanks let callers append it
// directly to their text.
std::string TCadCli::FiltraDB(std::string_view alias, std::string_view conj) {
    const std::string a = Aparar(alias);
    const std::string c = Aparar(conj);
    if (!a.empty() && !NomeSql(a)) throw std::invalid_argument("FiltraDB: apelido de tabela inválido: " + a);
    const std::string cm = Maiusculas(c);
    if (!c.empty() && cm != "WHERE" && cm != "AND" && cm != "OR")
        throw std::invalid_argument("FiltraDB: conjunção inválida: " + c);
    const int n = DB();
    if (n < 0) return {};
    std::string r = " ";
    if (!c.empty()) r += " " + c + " ";
    if (!a.empty()) r += a + ".";
    r += "DB = " + std::to_string(n) + " ";
    return r;
}

// The script number is read once and kept while it is 0 or more; refreshConnection with a negative
// partition makes it be read again. The comparison includes the limit: 15344 has the structure,
// 15343 does not. This read uses qGeral_, so calling it, even through FiltraDB, while qGeral_
// holds an open result would close that result.
bool TCadCli::EstruturaDB() {
    if (!conexao_.IsOpen() || nroScript_ >= 0) return estrutura_;
    Leitura l{qGeral_, "SELECT NROSCRIPT FROM VERSAO"};
    if (!qGeral_.Eof()) {
        nroScript_ = qGeral_.FieldByName("NROSCRIPT").AsInteger();
        estrutura_ = nroScript_ >= kScriptEstruturaDB;
    }
    return estrutura_;
}

// Zero is a valid partition; -1 stands for none, either because the structure is absent or because
// the owner asked for a negative number.
int TCadCli::DB() { return EstruturaDB() ? particao_ : -1; }

void TCadCli::refreshConnection(int particao) {
    if (particao != particao_) {
        lido_ = false;
        // values remembered for another partition belong to another client
        empresa_.clear();
        trava_.clear();
        travaDiario_.clear();
    }
    // Must be stored before the steps below, since the published number and the filter of
    // LerCliente both come from it through DB().
    particao_ = particao;
    // A negative partition never opens the connection, but one that is already open is still read
    // below, with the script number checked afresh.
    if (particao < 0)
        nroScript_ = -1;
    else if (!conexao_.IsOpen())
        conexao_.Open();
    if (conexao_.IsOpen()) {
        setContextoDB(conexao_);
        // The same partition on a second call keeps the row already read; only a change of
        // partition resets lido_.
        if (!lido_) LerCliente();
        Empresa();
    }
}

// The connection may be another one than this object's own; the number published is still this
// object's DB(), which is -1 without partitions.
void TCadCli::setContextoDB(db::Connection& conexao) {
    try {
        if (!conexao.IsOpen()) return;
        // the partition is an integer formatted by the program, never outside text
        conexao.ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(DB()) + "');");
    } catch (...) {
        // a database without the procedure simply has no published partition
    }
}

void TCadCli::AtualizaColunas() {
    const std::string& banco = conexao_.Params().database;
    // The catalogue is checked once per database name. The name is remembered only after the last
    // ALTER has succeeded, so a failed upgrade is tried again at the next read of the client.
    if (!colunasConferidasEm_.empty() && colunasConferidasEm_ == banco) return;
    try {
        std::string lista;
        for (const auto& c : kColunas)
            if (std::string_view(c.tabela) == "CADCLI") lista += std::string(lista.empty() ? "" : ",") + "'" + c.coluna + "'";
        Leitura l{qAux_,
            "SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL, TRIM(RF.RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS RF "
            "WHERE (RF.RDB$RELATION_NAME = 'CADCLI' AND RF.RDB$FIELD_NAME IN (" + lista + ")) "
            "OR (RF.RDB$RELATION_NAME = 'TABEMPRESA' AND RF.RDB$FIELD_NAME = 'TIPO')"};
        std::vector<std::string> faltam;
        for (const auto& c : kColunas) {
            if (!qAux_.Locate({"TBL", "CLMN"}, {db::Value(std::string(c.tabela)), db::Value(std::string(c.coluna))}))
                faltam.push_back(std::string("ALTER TABLE ") + c.tabela + " ADD " + c.coluna + " " + c.tipo);
        }
        // The catalogue cursor is closed before the tables are altered; the missing columns were
        // collected first so that nothing more is needed from it.
        qAux_.Close();
        for (const auto& ddl : faltam) conexao_.ExecuteImmediate(ddl);
        colunasConferidasEm_ = banco;
    } catch (...) {
        // an account without the right to alter tables skips the upgrade
    }
}

// Parameter lists are dropped first because they belong to the client read before. The columns are
// ensured next, since the SELECT names them and would fail on an old database lacking one.
void TCadCli::LerCliente() {
    FECHA_CDS_PARAMETRO();
    AtualizaColunas();
    Leitura l{qGeral_,
        "SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, CC.CONTROLE_RESERVA, CC.CID, "
        "CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE FROM CADCLI CC" +
        FiltraDB("CC", "WHERE")};
    // Set once the query has opened, even if it has no row: an absent client is not looked up
    // again for this partition, while a failed opening leaves the flag false and is retried.
    lido_ = true;
    if (qGeral_.Eof()) {  // no row for this partition: nothing of another client stays
        exercicio_ = "0";
        estado_.clear(), cnpj_.clear(), clnt1_.clear(), cidade_.clear(), endereco_.clear(), cidadeIbge_.clear();
        cicloPpa_ = 0;
        semXml_ = carregaXml_ = controleReserva_ = pcasp_ = ordCre_ = false;
        return;
    }
    auto t = [&](const char* c) { return qGeral_.FieldByName(c).AsString(); };
    // Only an exact "S" turns a flag on; "s", "N" or an empty text leave it off.
    auto s = [&](const char* c) { return t(c) == "S"; };
    estado_ = t("EST");
    exercicio_ = t("MEXER");
    cnpj_ = t("CGC");
    semXml_ = s("SEMXML");
    clnt1_ = t("CLNT1");
    cicloPpa_ = qGeral_.FieldByName("CICLO_PPA").AsInteger();
    controleReserva_ = s("CONTROLE_RESERVA");
    cidade_ = t("CID");
    endereco_ = t("ENDERE");
    pcasp_ = s("PCASP");
    cidadeIbge_ = t("CIDADE_IBGE");
    carregaXml_ = s("CARREGA_XML");
    ordCre_ = s("ORDCRE");
}

// An absent row and an empty first column both give an empty text, so callers cannot tell them
// apart. The argument, with any FiltraDB inside it, is evaluated before qGeral_ is reopened.
std::string TCadCli::Valor(const std::string& sql) {
    Leitura l{qGeral_, sql};
    return qGeral_.Eof() ? std::string() : qGeral_.FieldAt(0).AsString();
}

std::string TCadCli::Empresa() {
    // An empty result is not remembered in effect: the next call queries again.
    if (empresa_.empty() && conexao_.IsOpen()) empresa_ = Valor("select empresa from cadcli " + FiltraDB("CADCLI", "WHERE"));
    return empresa_;
}

std::string TCadCli::EmpresaTipo() {
    if (!conexao_.IsOpen()) return {};
    // both tables are partitioned: the entity row of the same partition
    return Valor("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa " + FiltraDB("B", "AND") +
                 FiltraDB("A", "AND"));
}

std::string TCadCli::CHAVE() {
    if (!conexao_.IsOpen()) return {};
    return Valor("select CHAVE FROM CADCLI " + FiltraDB("", "WHERE"));
}

bool TCadCli::Implantado() {
    if (!conexao_.IsOpen()) return false;
    // A null or empty ORCAMENTO counts as implanted, through NULLIF and COALESCE. With no row at
    // all Valor gives an empty text and the answer is false.
    return Valor("select coalesce(NULLIF(orcamento,''), 'IMPLANTADO') as orcamento from cadcli " + FiltraDB("CADCLI", "WHERE")) ==
           "IMPLANTADO";
}

// The type filter comes first, so that the statement stays valid when there is no partition condition.
std::string TCadCli::Lei(const char* coluna, const char* filtro) {
    if (!conexao_.IsOpen()) return {};
    return Valor(std::string("select ") + coluna + " from AUTORCAM where " + filtro + FiltraDB("AUTORCAM", "AND"));
}

std::string TCadCli::LeiPPAInicial() { return Lei("LEI", "tipolei = 'PPA'"); }
std::string TCadCli::LeiLDOInicial() { return Lei("LEI", "tipolei = 'LDO'"); }
std::string TCadCli::LeiLOAInicial() { return Lei("LEI", "tipolei = 'LOA'"); }
std::string TCadCli::PKLeiPPAInicial() { return Lei("PK_AUTORCAM", "tipolei = 'PPA'"); }
std::string TCadCli::PKLeiLDOInicial() {
    if (!conexao_.IsOpen()) return {};
    // The subselect needs its own partition condition, or it could return the year of several
    // clients. The temporary string behind c_str() lives until the full expression ends, which
    // covers the whole call to Lei.
    return Lei("PK_AUTORCAM",
               ("tipolei = 'LDO' and extract(year from DTVIG) = (select MEXER from CADCLI" + FiltraDB("CADCLI", "WHERE") + ")").c_str());
}

// The reference is the member itself, so the value read is kept there. Only a non-blank text
// spares the next query; a blank one is read again on each call.
std::string TCadCli::LerTrava(const char* coluna, std::string& lembrado) {
    if (Aparar(lembrado).empty() && conexao_.IsOpen())
        lembrado = Valor(std::string("select ") + coluna + " FROM CADCLI " + FiltraDB("", "WHERE"));
    return lembrado;
}

std::string TCadCli::TRAVA() { return LerTrava("TRAVA", trava_); }
std::string TCadCli::TRAVADIARIO() { return LerTrava("TRAVADIARIO", travaDiario_); }

void TCadCli::SetTRAVA(const std::string& valor) {
    if (!conexao_.IsOpen()) return;
    SetCampo("TRAVA", valor);
    // SetCampo does not touch the remembered text, so without this TRAVA() would go on answering
    // the old value. If SetCampo throws, the old text stays.
    trava_.clear();  // read again in the database's own form
}

void TCadCli::SetTRAVADIARIO(const std::string& valor) {
    if (!conexao_.IsOpen()) return;
    SetCampo("TRAVADIARIO", valor);
    travaDiario_.clear();
}

std::string TCadCli::GetCampo(const std::string& coluna) {
    if (!conexao_.IsOpen()) return {};
    Leitura l{qGeral_, "select * from cadcli " + FiltraDB("", "WHERE")};
    // The column is sought in the opened result, so its name never enters the SQL. An unknown
    // column throws even when the partition has no row.
    db::Field* campo = qGeral_.FindField(Aparar(coluna));
    if (!campo) throw ErroCampoCadCli(TextoCampoAusente(coluna));
    return qGeral_.Eof() ? std::string() : campo->AsString();
}

void TCadCli::SetCampo(const std::string& coluna, const std::string& valor) {
    if (!conexao_.IsOpen()) return;
    // the column must be one of CADCLI's own; the value always travels bound
    std::string nome;
    {
        qAux_.Close();
        Fecha f{qAux_};
        qAux_.SetSQL(
            "SELECT TRIM(RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS "
            "WHERE RDB$RELATION_NAME = 'CADCLI' AND RDB$FIELD_NAME = :COLUNA");
        qAux_.ParamByName("COLUNA").SetString(Maiusculas(Aparar(coluna)));
        qAux_.Open();
        if (!qAux_.Eof()) nome = qAux_.FieldByName("CLMN").AsString();
    }
    // The name comes from the catalogue but is joined into the UPDATE unquoted, so it must also be
    // a plain identifier.
    if (nome.empty() || !NomeSql(nome)) throw ErroCampoCadCli(TextoCampoAusente(coluna));
    // Declaration order matters: destruction runs backwards, so the query goes before the guard
    // and the transaction it points to.
    db::Transaction tr(conexao_);
    db::TransactionGuard guarda(tr);
    TQueryPrograma q(conexao_, "TCadCli.SetCampo");
    q.SetTransaction(&tr);
    // An empty text is stored as NULL, not as an empty string.
    if (valor.empty()) {
        q.SetSQL("UPDATE CADCLI SET " + nome + " = NULL " + FiltraDB("", "WHERE"));
    } else {
        q.SetSQL("UPDATE CADCLI SET " + nome + " = :VALOR" + FiltraDB("", "WHERE"));
        q.ParamByName("VALOR").SetString(valor);
    }
    q.ExecSQL();
    guarda.Commit();
}

void TCadCli::FECHA_CDS_PARAMETRO() {
    qParametro_.Close();
    qParametroEmpresa_.Close();
    parametrosCarregados_ = false;
    parametrosEmpresa_ = false;
}

// Both lists stay open between calls and are searched with Locate. A general value "N" with an
// entity row "S" for entity 5 gives "S" while entity 5 is current and "N" for an entity without a
// row. An unknown parameter gives an empty text.
std::string TCadCli::RETORNA_PARAMETRO(const std::string& modulo, const std::string& parametro) {
    if (!conexao_.IsOpen()) return {};
    if (!parametrosCarregados_) {
        bool comChave = true;
        try {
            qParametro_.Close();
            qParametro_.SetSQL("SELECT A.PK_CONFIG_QVOR, A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QVOR A " + FiltraDB("A", "WHERE"));
            qParametro_.Open();
        } catch (const std::exception&) {
            comChave = false;  // an older database without the key column
            qParametro_.Close();
            qParametro_.SetSQL("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QVOR A " + FiltraDB("A", "WHERE"));
            qParametro_.Open();
        }
        parametrosEmpresa_ = false;
        // Entity rows are tied to parameters by the key column, so without it only general values
        // are used. A failure of this second query has the same effect and is not reported.
        if (comChave) {
            try {
                qParametroEmpresa_.Close();
                qParametroEmpresa_.SetSQL(
                    "SELECT A.PK_CONFIG_QVOR_EMPRESA, A.FK_CONFIG_QVOR, A.EMPRESA, A.VALOR FROM CONFIG_QVOR_EMPRESA A "
                    "INNER JOIN CONFIG_QVOR B ON B.PK_CONFIG_QVOR = A.FK_CONFIG_QVOR WHERE (COALESCE(B.PARAMETROPOR, '') = 'E') " +
                    FiltraDB("A", "AND"));
                qParametroEmpresa_.Open();
                parametrosEmpresa_ = true;
            } catch (const std::exception&) {
                qParametroEmpresa_.Close();
            }
        }
        // Set last, so that a failure of the fallback query above leaves the lists to be loaded
        // again at the next call.
        parametrosCarregados_ = true;
    }
    if (!qParametro_.Locate({"MODULO", "PARAMETRO"}, {db::Value(modulo), db::Value(parametro)})) return {};
    std::string resultado = Aparar(qParametro_.FieldByName("VALOR").AsString());
    // Asked on every call, so a change of current entity takes effect without reloading the lists.
    const std::string empresa = Aparar(fonteEmpresa_ ? fonteEmpresa_() : std::string());
    if (parametrosEmpresa_ && !empresa.empty()) {
        int64_t codigo = 0;
        try {
            codigo = std::stoll(empresa);
        } catch (const std::exception&) {
            return resultado;
        }
        // Relies on qParametro_ still standing on the row that Locate found. An entity row
        // replaces the general value even when its own text is blank.
        const db::Value chave = qParametro_.FieldByName("PK_CONFIG_QVOR").AsValue();
        if (qParametroEmpresa_.Locate({"FK_CONFIG_QVOR", "EMPRESA"}, {chave, db::Value(codigo)}))
            resultado = Aparar(qParametroEmpresa_.FieldByName("VALOR").AsString());
    }
    return resultado;
}

TCadCli* CadCliPrincipal() { return cadCliPrincipal.load(); }

void DefinirCadCliPrincipal(TCadCli* cadcli) {
    cadCliPrincipal.store(cadcli);
    if (cadcli)
        DefinirFonteParticao([] {
            TCadCli* c = CadCliPrincipal();
            return c ? c->DB() : -1;
        });
    else
        DefinirFonteParticao(nullptr);
}

std::string FiltraDBPadrao(std::string_view alias, std::string_view conj) {
    TCadCli* c = CadCliPrincipal();
    return c ? c->FiltraDB(alias, conj) : std::string();
}

}  // namespace qvor::datamodules
