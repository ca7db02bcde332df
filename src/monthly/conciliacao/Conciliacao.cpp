/*
 * Builds the monthly bank reconciliation document of an entity in three stages that must run in
 * order. Executa checks the input, opens the XML document and reads the selected accounts. Staging
 * then copies their balances and pending items into ZMV_CONCILIA and ZMV_CONCILIAMOV, and Emissao
 * reads those tables back, groups them by bank numbers, writes the elements and compares both
 * sides of each group. Salva runs when no error was recorded and the user did not cancel; it ties
 * the file on disk to the marks on the accounts. The stages share one Execucao object, whose erro_
 * flag collects failures without stopping the run at the first one.
 */
#include "monthly/conciliacao/Conciliacao.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/SalvarRegistros.h"
#include "monthly/conciliacao/ComandoSQL.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/MURAVE_CONCILIACOESBANCARIASMENSAIS_2013_A.h"
#include "platform/db/DateTime.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/xml/Documento.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly {

namespace B = xml::MURAVE_CONCILIACOESBANCARIASMENSAIS_2013_A;

namespace {

constexpr const char* kNamespaceXs = "http://www.w3.org/2001/XMLSchema";
// Counted in characters, not bytes. It is both the width of the staged HISTORICO column and the
// length Corta cuts to, so the two must change together.
constexpr int kTamanhoHistorico = 255;

// Gives 3 as "03" and 12 as "12". The result is compared as text with the MES columns, so a month
// without its zero would match no row.
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// An empty text is refused too, which lets the callers hand the accepted text to StrToInt without
// a further test for signs, blanks or emptiness.
bool SoDigitos(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

int AnoDe(db::TDateTime d) {
    int a = 0, m = 0, dia = 0;
    db::DecodeDate(d, a, m, dia);
    return a;
}


// "dd.mm.yyyy" as a date; std::invalid_argument otherwise.
db::TDateTime DataDoTexto(const std::string& t) {
    // The length test is needed because %2d also accepts a single digit: "1.3.2024" would scan,
    // but has 8 characters and is refused. "31.02.2024" passes the scan and both separator tests,
    // then fails IsValidDate.
    int d = 0, m = 0, a = 0;
    char p1 = 0, p2 = 0;
    if (t.size() != 10 || std::sscanf(t.c_str(), "%2d%c%2d%c%4d", &d, &p1, &m, &p2, &a) != 5 || p1 != '.' || p2 != '.' ||
        !db::IsValidDate(a, m, d))
        throw std::invalid_argument("Data final inválida: \"" + t + "\".");
    return db::EncodeDate(a, m, d);
}

// At most `n` characters (UTF-8) of the text.
std::string Corta(const std::string& t, int n) {
    // Counts the bytes that start a character; in UTF-8 the continuation bytes have the form
    // 10xxxxxx and are skipped. The cut falls just before the start of character n + 1, so no
    // character is split. For "ação" and n = 2 the third start is found at byte 3, and the answer
    // is "aç", which is 3 bytes long.
    int conta = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if ((static_cast<unsigned char>(t[k]) & 0xC0) != 0x80) {
            if (conta == n) return t.substr(0, k);
            ++conta;
        }
    }
    return t;
}

// Null and empty text become the same here. Where the difference matters, as in the history of a
// pending item, the caller asks IsNull separately.
std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

using Comando = conciliacao::ComandoSQL;

// The run's state shared by both halves.
class Execucao {
public:
    // The data module and the options are held by reference and must outlive the run; the date
    // text is copied and is parsed later, in Executa, where a bad date can still be reported as an
    // input error.
    Execucao(TdmMensais& m, const std::string& dtfim, const OpcoesConciliacao& o) : m_(m), o_(o), dtfimTexto_(dtfim) {}
    ResultadoConciliacao Executa();

private:
    // The account's entity in the run's scope (alias of DESCON); a fresh parameter name per use.
    std::string Escopo(Comando& c, const std::string& a) {
        const std::string p = c.P("ENT", static_cast<int64_t>(entidade_));
        // Outside the grouped mode the scope is the single entity. In grouped mode it widens to
        // the entities that share the CODMURAVE of this one, with the partition filter applied at
        // both levels of the subquery.
        if (!agrupado_) return " AND " + a + ".EMPRESA = " + p;
        return " AND " + a + ".EMPRESA IN (SELECT T1.EMPRESA FROM TABEMPRESA T1 WHERE T1.CODMURAVE = (SELECT FIRST 1 T2.CODMURAVE"
               " FROM TABEMPRESA T2 WHERE T2.EMPRESA = " + p + m_.FiltraDB("T2", " AND ") + ")" + m_.FiltraDB("T1", " AND ") + ")";
    }
    // The name carries a running number, so a base used twice in one statement, such as MES in the
    // DELETE, gives two distinct parameters. The order in which C++ evaluates the parts of a
    // concatenation is therefore harmless: each name stays paired with its own value.
    static std::string Param(Comando& c, const std::string& base, db::Value v) { return c.P(base, std::move(v)); }
    // A source row and a staged row of the same partition: matched on DB where the database has partitions
    // (without them the staged rows hold the helper's -1 and the source rows their own value).
    std::string MesmaParticao(const std::string& fonte, const std::string& staging) const {
        return m_.GetDB() >= 0 ? " AND " + fonte + ".DB = " + staging + ".DB" : std::string();
    }
    // Closes first because the same query object is reused for several statements. The values are
    // bound after SetSQL, since the parameters are looked up by the names in the new text. Without
    // a transaction argument the query is set back to none.
    void Abre(db::Query& q, const Comando& c, db::Transaction* tr = nullptr) {
        q.Close();
        q.SetTransaction(tr);
        q.SetSQL(c.texto);
        c.Liga(q);
        q.Open();
    }
    bool ExisteEnviada(bool testaBalco);
    // Records a problem and lets the run go on, so that the user gets the later problems as well.
    // Once erro_ is set nothing in this class clears it, and Emissao then ends without calling
    // Salva.
    void Erro(const std::string& linha) {
        m_.adicionaLinhaMemo(linha);
        erro_ = true;
    }
    bool Cancelou() { return !m_.CONTINUA(); }
    void Staging();
    void Emissao();
    void Salva();

    TdmMensais& m_;
    const OpcoesConciliacao& o_;
    std::string dtfimTexto_;
    db::TDateTime dtfim_ = 0;
    ResultadoConciliacao r_;
    bool agrupado_ = false;
    int entidade_ = 0;
    int ano_ = 0;
    std::string anoTexto_, mm_;
    bool erro_ = false;
    // Points to a local variable of Executa, so it is valid just for the calls made from there,
    // Emissao and the Salva that follows it.
    xml::DocumentoMensal<B::TXMLConciliacoesBancarias_t>* doc_ = nullptr;
    // Filled by Executa in the order of CONTA. It stays empty both when nothing is selected and
    // when the selection could not be read; erro_ tells the two cases apart.
    std::vector<std::string> selecionadas_;
    // The registered accounts of the partition by CONTA (the first row of a code).
    struct Conta {
        int64_t pk = 0;
        int db = 0;
        std::string conta, banco, agencia, contaXml, dvContaXml, agenciaXml, dvAgenciaXml;
    };
    std::map<std::string, Conta> descon_;
    // Accounts that balanced: their key and code, marked once the file exists.
    std::vector<std::pair<int64_t, std::string>> marcas_;
};

// Answers whether an account of the scope already has the month's situation 'E', the value Salva
// writes after a successful run. With testaBalco the accounts whose BALCO starts with "3111" are
// left out of the question.
bool Execucao::ExisteEnviada(bool testaBalco) {
    Comando c;
    c.texto = "SELECT FIRST 1 A.CONTA FROM DESCON A WHERE 1 = 1" + Escopo(c, "A");
    if (testaBalco) c.texto += " AND A.BALCO NOT LIKE '3111%'";
    c.texto += " AND EXISTS (SELECT 1 FROM DESCON_CONCILIA C WHERE C.CONTA = A.CONTA AND C.MES = " +
               Param(c, "MES", mm_) + " AND C.SIT = 'E'" + m_.FiltraDB("C", " AND ") + ")" + m_.FiltraDB("A", " AND ");
    db::Query q(m_.Conexao(), "qConciliaEnviada");
    Abre(q, c);
    return !q.Eof();
}

ResultadoConciliacao Execucao::Executa() {
    const int mes = m_.Mes();
    // The checks up to the parsing of the final date throw before a query is run or a document is
    // opened; Conciliacao turns these exceptions into a message and a result with errors.
    if (mes < 1 || mes > 12) throw std::invalid_argument("A conciliação bancária é gerada apenas para os meses 1 a 12.");
    const std::string ent = shell::Trim(m_.ENTIDADE);
    if (!SoDigitos(ent)) throw std::invalid_argument("Entidade inválida: \"" + m_.ENTIDADE + "\".");
    const std::string ano = shell::Trim(m_.Ano);
    if (ano.size() != 4 || !SoDigitos(ano)) throw std::invalid_argument("Exercício inválido: \"" + m_.Ano + "\".");
    entidade_ = shell::StrToInt(ent);
    anoTexto_ = ano;
    ano_ = shell::StrToInt(ano);
    mm_ = Dois(mes);
    dtfim_ = DataDoTexto(dtfimTexto_);

    // 1. The scope.
    {
        db::Query q(m_.Conexao(), "qConciliaCliente");
        q.SetSQL("SELECT ZMV_TIPOBALANC FROM CADCLI" + m_.FiltraDB("", " WHERE "));
        q.Open();
        // A missing client row or a null column counts as not grouped, which keeps the scope down
        // to the single entity.
        agrupado_ = !q.Eof() && shell::Trim(Texto(q.FieldAt(0))) == "G";
    }

    // 2. The month's first document or its complement.
    r_.complemento = ExisteEnviada(true);
    m_.alteraLabel(r_.complemento ? "Complemento de Conciliação Bancária" : "Conciliações Bancárias Mensais");
    // For year 2024, month 3 and entity 1 the first document is
    // MURAVE_CONCILIACAO_2024_03_ENT_1.XML, and the complement puts COMPLEMENTO_ before the year.
    // The entity goes in as the trimmed text, not as the parsed number, so leading zeros are kept.
    const std::string nome = std::string(r_.complemento ? "MURAVE_CONCILIACAO_COMPLEMENTO_" : "MURAVE_CONCILIACAO_") +
                             anoTexto_ + "_" + mm_ + "_ENT_" + ent + ".XML";
    r_.arquivo = std::filesystem::path(m_.CAM) / nome;

    // 4. The document and its root.
    const int anoLayout = m_.AnoLayout.empty() ? xml::AnoLayout(ano_) : shell::StrToInt(m_.AnoLayout);
    const std::string esquema =
        o_.esquema.empty() ? "MURAVE_CONCILIACOESBANCARIASMENSAIS_" + std::to_string(anoLayout) + "_A" : o_.esquema;
    xml::DocumentoMensal<B::TXMLConciliacoesBancarias_t> doc{
        qvor::xml::TXMLDocument(), B::TXMLConciliacoesBancarias_t(qvor::xml::TXMLNode())};
    doc.raiz = qvor::xml::GetDocBinding<B::TXMLConciliacoesBancarias_t>(doc.documento, "ConciliacoesBancarias");
    doc.documento.SetVersion("1.0");
    doc.documento.SetEncoding("ISO-8859-1");
    const std::string nsConcilia = xml::NamespaceTribunal(o_.baseNamespace, "conciliacoes");
    // The same namespace is declared twice, as the default and under the prefix cb, so unprefixed
    // and prefixed names both resolve to it.
    doc.raiz.DeclareNamespace("", nsConcilia);
    doc.raiz.DeclareNamespace("cb", nsConcilia);
    doc.raiz.DeclareNamespace("gen", xml::NamespaceTribunal(o_.baseNamespace, "generico"));
    doc.raiz.DeclareNamespace("xs", kNamespaceXs);
    doc.raiz.SetAttributeNS("xsi:schemaLocation", xml::kNamespaceXsi, nsConcilia + " ../conciliacoes/" + esquema + ".XSD");
    // Emissao and Salva reach the document through this pointer, so it has to be set before either
    // is called.
    doc_ = &doc;

    // 5 to 7. The descriptor.
    m_.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    m_.Insere("Descritor", kEstadoPreenchendo);
    m_.alteraStatusXML(kEstadoPreenchendo);
    auto descritor = doc.raiz.Descritor();
    // The same question as for the file name, but with the "3111" accounts included. The two
    // answers are kept apart on purpose of use: this one sets the document type in the descriptor,
    // while r_.complemento sets the label and the file name.
    const bool complementoDocumento = ExisteEnviada(false);
    descritor.SetAnoExercicio(std::to_string(m_.Exercicio()));
    descritor.SetTipoDocumento(complementoDocumento ? kTipoConciliacaoComplemento : kTipoConciliacaoMensal);
    descritor.SetEntidade(shell::StrToInt(shell::Trim(m_.TCE)));
    descritor.SetMunicipio(m_.SIAFI);
    descritor.SetDataCriacaoXML(xml::DataCriacaoXML(m_.HojeExecucao()));
    descritor.SetMesExercicio(mes);
    m_.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    m_.alteraStatusXML(kEstadoGerado);

    // 8. The month's selected accounts.
    {
        // An account is selected when CONCILIA returns it for the final date and it has a
        // DESCON_CONCILIA row of the month with situation 'S'. DISTINCT is needed because CONCILIA
        // can give several rows for an account, for instance one for each GRUPO.
        Comando c;
        c.texto = "SELECT DISTINCT P.CONTA FROM CONCILIA(" + Param(c, "DTFIM", db::DateValue{dtfim_, false}) +
                  ") P WHERE EXISTS (SELECT 1 FROM DESCON A INNER JOIN DESCON_CONCILIA C ON C.FK_DESCON = A.PK_DESCON"
                  " WHERE A.CONTA = P.CONTA AND A.DB = P.DB" + Escopo(c, "A") +
                  " AND A.BALCO NOT LIKE '3111%' AND C.SIT = 'S' AND C.MES = " + Param(c, "MES", mm_) +
                  m_.FiltraDB("A", " AND ") + m_.FiltraDB("C", " AND ") + ")" + m_.FiltraDB("P", " AND ") + " ORDER BY P.CONTA";
        ParametrosSQL ps(c.parametros.begin(), c.parametros.end());
        // The rows arrive in QrGeral, which belongs to the data module, so they are copied out and
        // the dataset is closed before other code uses it. A failed read sets erro_, which skips
        // the staging below and later keeps the file from being saved.
        if (m_.sql("DomicilioBancario", c.texto, ps)) {
            for (m_.QrGeral.First(); !m_.QrGeral.Eof(); m_.QrGeral.Next())
                selecionadas_.push_back(Texto(m_.QrGeral.FieldAt(0)));
            m_.QrGeral.Close();
        } else {
            erro_ = true;
        }
    }

    // 9 to 13. The staging of the selected accounts (the month's earlier rows replaced). A selection that
    // could not be read replaces nothing: the run ends with its error.
    if (!erro_) Staging();
    // A cancelled staging leaves before its transaction starts, so the staged rows of an earlier
    // run are still in the tables.
    if (r_.cancelado) return r_;
    // With no account selected the document carries the negative declaration. The staging has run
    // even so, with no rows to add.
    if (selecionadas_.empty()) {
        doc.raiz.SetDeclaracaoNegativa(kDeclaracaoNegativaConciliacao);
        m_.alteraStatusXML(kEstadoGerado);
    }
    // 14.
    if (Cancelou()) {
        r_.cancelado = true;
        return r_;
    }
    Emissao();
    r_.erros = erro_;
    return r_;
}

void Execucao::Staging() {
    // 9. The balances of every account of the scope, read once.
    std::map<std::pair<std::string, int>, db::Decimal> saldos;
    // Balances are keyed by account and GRUPO: group 0 later becomes SALDO_BANCO and group 5
    // SALDO_CONTABIL. Reading them in one statement spares a call of CONCILIA for each account in
    // the loop below.
    db::Query q(m_.Conexao(), "qConciliaStaging");
    {
        Comando c;
        c.texto = "SELECT P.CONTA, P.GRUPO, CAST(SUM(P.SALDO) AS NUMERIC(14,2)) AS SALDO FROM CONCILIA(" +
                  Param(c, "DTFIM", db::DateValue{dtfim_, false}) +
                  ") P WHERE P.GRUPO IN (0, 5) AND EXISTS (SELECT 1 FROM DESCON A WHERE A.CONTA = P.CONTA AND A.DB = P.DB" +
                  Escopo(c, "A") + " AND A.BALCO NOT LIKE '3111%'" + m_.FiltraDB("A", " AND ") + ")" +
                  m_.FiltraDB("P", " AND ") + " GROUP BY P.CONTA, P.GRUPO";
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next())
            saldos[{Texto(q.FieldAt(0)), q.FieldAt(1).AsInteger()}] =
                q.FieldAt(2).IsNull() ? db::Decimal() : q.FieldAt(2).AsDecimal();
        q.Close();
    }

    // 13.1. The registered accounts of the partition.
    {
        Comando c;
        c.texto = "SELECT A.PK_DESCON, A.DB, A.CONTA, A.BANCO, A.AGENCIA, A.CONTA_XML, A.DV_CONTA_XML, A.AGENCIA_XML,"
                  " A.DVAGENCIA_XML FROM DESCON A" + m_.FiltraDB("A", " WHERE ") + " ORDER BY A.CONTA, A.PK_DESCON";
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next()) {
            Conta k;
            k.pk = q.FieldAt(0).AsInt64();
            k.db = q.FieldAt(1).IsNull() ? 0 : q.FieldAt(1).AsInteger();
            k.conta = Texto(q.FieldAt(2));
            k.banco = Texto(q.FieldAt(3));
            k.agencia = Texto(q.FieldAt(4));
            k.contaXml = Texto(q.FieldAt(5));
            k.dvContaXml = Texto(q.FieldAt(6));
            k.agenciaXml = Texto(q.FieldAt(7));
            k.dvAgenciaXml = Texto(q.FieldAt(8));
            // emplace does not replace an existing key. Together with the ORDER BY on CONTA and
            // PK_DESCON, this means that the row with the lowest key stands for an account code
            // registered more than once.
            descon_.emplace(k.conta, k);
        }
        q.Close();
    }

    // The new rows are built in memory first and reach the database in one short transaction at
    // the end. Until then a cancel or an exception needs no undoing, because no table has been
    // touched.
    db::MemTable concilia("FdConcilia");
    concilia.AddField("PK_ZMV_CONCILIA", db::FieldType::BigInt);
    concilia.AddField("DB", db::FieldType::Integer);
    concilia.AddField("FK_DESCON", db::FieldType::BigInt);
    concilia.AddField("CONTA_QVOR", db::FieldType::String, 12);
    concilia.AddField("EXERC", db::FieldType::String, 4);
    concilia.AddField("MES", db::FieldType::String, 2);
    concilia.AddField("BANCO", db::FieldType::String, 3);
    concilia.AddField("CONTA_XML", db::FieldType::String, 20);
    concilia.AddField("DV_CONTA_XML", db::FieldType::String, 1);
    concilia.AddField("AGENCIA_XML", db::FieldType::String, 7);
    concilia.AddField("DV_AGENCIA_XML", db::FieldType::String, 1);
    concilia.AddField("SALDO_BANCO", db::FieldType::Decimal, 0, false, 18, 2);
    concilia.AddField("SALDO_CONTABIL", db::FieldType::Decimal, 0, false, 18, 2);
    concilia.CreateDataSet();
    // the movements have columns of their own (the kind of tag, the date, the history): no shared layout
    db::MemTable mov("FDConciliaMov");
    mov.AddField("PK_ZMV_CONCILIAMOV", db::FieldType::BigInt);
    mov.AddField("DB", db::FieldType::Integer);
    mov.AddField("CODMOV", db::FieldType::Integer);
    mov.AddField("CONTA_QVOR", db::FieldType::String, 12);
    mov.AddField("EXERC", db::FieldType::String, 4);
    mov.AddField("MES", db::FieldType::String, 2);
    mov.AddField("TIPO_TAG", db::FieldType::Integer);
    mov.AddField("DATA", db::FieldType::Date);
    mov.AddField("HISTORICO", db::FieldType::String, kTamanhoHistorico);
    mov.AddField("VALOR", db::FieldType::Decimal, 0, false, 18, 2);
    mov.CreateDataSet();

    // 13.2 to 13.5. One staged row per selected account and one per pending item.
    // The staged rows take their keys from the database (a null key is filled by the table's generator) and
    // the partition helper's value in DB (-1 on a database without partitions, as every staging writes it).
    int linhas = 0, linhasMov = 0;
    const int db = m_.GetDB();
    Comando cp;
    // The text is prepared once and run for each account, which is why it uses the fixed names
    // :DTFIM and :CONTA instead of numbered ones. Groups 1 and 4 give credits minus debits, groups
    // 2 and 3 debits minus credits, and another group gives 0 through the outer COALESCE. With
    // credits of 100.00 and debits of 30.00, group 1 gives 70.00 and group 2 gives -70.00. Groups
    // 0 and 5 are the balances and stay out.
    cp.texto =
        "SELECT P.GRUPO, P.NOME, P.NOMEGRUPO, P.DTLAN, P.CHEQN, P.ORDPG, F.INSMF, T.CONTAORIGEM, T.CONTADESTINO,"
        " O1.CONTA_XML AS XML_ORIGEM, O2.CONTA_XML AS XML_DESTINO, P.NTRANSF, OP.ORDPGSEQ,"
        " COALESCE(CASE WHEN P.GRUPO IN (1, 4) THEN SUM(COALESCE(CAST(P.CREDI AS NUMERIC(18,2)), 0)) -"
        " SUM(COALESCE(CAST(P.DEBIT AS NUMERIC(18,2)), 0)) WHEN P.GRUPO IN (2, 3) THEN"
        " SUM(COALESCE(CAST(P.DEBIT AS NUMERIC(18,2)), 0)) - SUM(COALESCE(CAST(P.CREDI AS NUMERIC(18,2)), 0)) END, 0) AS VALOR"
        " FROM (SELECT * FROM CONCILIA_MURAVE(:DTFIM) P0 WHERE P0.CONTA = :CONTA AND P0.GRUPO NOT IN (0, 5)) P"
        " LEFT JOIN ORDPAG OP ON OP.ORDPG = P.ORDPG AND OP.DB = P.DB"
        " LEFT JOIN DESFOR F ON F.CODIF = OP.CODIF AND F.DB = P.DB"
        " LEFT JOIN TRANSFERENCIA T ON T.NTRANSF = P.NTRANSF AND T.DB = P.DB"
        " LEFT JOIN DESCON O1 ON O1.CONTA = T.CONTAORIGEM AND O1.DB = P.DB"
        " LEFT JOIN DESCON O2 ON O2.CONTA = T.CONTADESTINO AND O2.DB = P.DB"
        // (the account comes from the selection, which already leaves the "3111" accounts out)
        " WHERE 1 = 1" + m_.FiltraDB("P", " AND ") +
        " GROUP BY P.DB, P.CONTA, P.GRUPO, P.NOME, P.NOMEGRUPO, P.DTLAN, P.CHEQN, P.ORDPG, F.INSMF, T.CONTAORIGEM,"
        " T.CONTADESTINO, O1.CONTA_XML, O2.CONTA_XML, P.NTRANSF, OP.ORDPGSEQ"
        " ORDER BY P.GRUPO, P.DTLAN, P.CHEQN";
    db::Query qi(m_.Conexao(), "qConciliaPendencias");
    qi.SetSQL(cp.texto);
    // the staged item's fields, looked up once (not per item)
    struct CamposMov {
        // The members are references to the fields of mov, so this struct is usable just while
        // that table exists with its present fields. The initialisers below follow the order of
        // the declaration; a new member needs its FieldByName at the same position.
        db::Field &pk, &db, &codmov, &conta, &exerc, &mes, &tipo, &data, &historico, &valor;
    } fm{mov.FieldByName("PK_ZMV_CONCILIAMOV"), mov.FieldByName("DB"),        mov.FieldByName("CODMOV"),
         mov.FieldByName("CONTA_QVOR"),         mov.FieldByName("EXERC"),     mov.FieldByName("MES"),
         mov.FieldByName("TIPO_TAG"),           mov.FieldByName("DATA"),      mov.FieldByName("HISTORICO"),
         mov.FieldByName("VALOR")};

    for (const std::string& conta : selecionadas_) {
        m_.ProcessaMensagens();
        auto it = descon_.find(conta);
        // A selected code without a registered row is passed over: no bank numbers could be given
        // for it, and it does not enter the count of staged rows.
        if (it == descon_.end()) continue;
        const Conta& k = it->second;
        concilia.Append();
        concilia.FieldByName("PK_ZMV_CONCILIA").SetNull();
        concilia.FieldByName("DB").SetInteger(db);
        concilia.FieldByName("FK_DESCON").SetInteger(k.pk);
        concilia.FieldByName("CONTA_QVOR").SetString(k.conta);
        concilia.FieldByName("EXERC").SetString(anoTexto_);
        concilia.FieldByName("MES").SetString(mm_);
        std::string banco = k.banco;
        if (m_.VALIDA_BANCO(banco)) {
            concilia.FieldByName("BANCO").SetString(banco);
        } else {
            // The account is still staged, under bank 999, so that the rest of it is processed and
            // its other problems show up too. The error flag keeps the resulting document from
            // being saved.
            concilia.FieldByName("BANCO").SetString("999");
            m_.adicionaLinhaMemo("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " + k.conta + " BANCO INVÁLIDO->" + banco);
            m_.alteraStatusXML(kEstadoErros);
            erro_ = true;
        }
        const NumerosBancarios n =
            NumerosDaConta(k.conta, k.agencia, k.contaXml, k.dvContaXml, k.agenciaXml, k.dvAgenciaXml);
        concilia.FieldByName("CONTA_XML").SetString(n.conta);
        concilia.FieldByName("DV_CONTA_XML").SetString(n.dvConta);
        concilia.FieldByName("AGENCIA_XML").SetString(n.agencia);
        concilia.FieldByName("DV_AGENCIA_XML").SetString(n.dvAgencia);
        // An account without a row for group 0 or group 5 gets a zero balance on that side; it is
        // not an error here and shows up later if the two sides do not agree.
        auto s0 = saldos.find({conta, 0});
        auto s5 = saldos.find({conta, 5});
        concilia.FieldByName("SALDO_BANCO").SetDecimal(s0 == saldos.end() ? db::Decimal() : s0->second);
        concilia.FieldByName("SALDO_CONTABIL").SetDecimal(s5 == saldos.end() ? db::Decimal() : s5->second);
        concilia.Post();
        ++linhas;
        m_.ProcessaMensagens();
        if (Cancelou()) {
            r_.cancelado = true;
            return;
        }

        // 13.4. The account's pending items.
        qi.Close();
        qi.ParamByName("DTFIM").SetDate(dtfim_);
        qi.ParamByName("CONTA").SetString(conta);
        qi.Open();
        // the item's fields of this open, looked up once (not per item)
        db::Field &fGrupo = qi.FieldByName("GRUPO"), &fNome = qi.FieldByName("NOME"),
                  &fNomeGrupo = qi.FieldByName("NOMEGRUPO"), &fCheque = qi.FieldByName("CHEQN"),
                  &fOrdpg = qi.FieldByName("ORDPG"), &fNtransf = qi.FieldByName("NTRANSF"),
                  &fInsmf = qi.FieldByName("INSMF"), &fOrigem = qi.FieldByName("CONTAORIGEM"),
                  &fDestino = qi.FieldByName("CONTADESTINO"), &fXmlOrigem = qi.FieldByName("XML_ORIGEM"),
                  &fXmlDestino = qi.FieldByName("XML_DESTINO"), &fOrdemSeq = qi.FieldByName("ORDPGSEQ"),
                  &fValor = qi.FieldByName("VALOR"), &fDtlan = qi.FieldByName("DTLAN");
        for (qi.First(); !qi.Eof(); qi.Next()) {
            m_.ProcessaMensagens();
            // Leaving in the middle of an account is harmless, as the rows gathered so far exist
            // in the memory tables alone.
            if (Cancelou()) {
                r_.cancelado = true;
                return;
            }
            const int grupo = fGrupo.AsInteger();
            DadosHistorico h;
            // The tem... flags keep null apart from empty. HistoricoPendencia uses its substitute
            // texts for a null value, while an empty but present value is used as it is.
            h.temNome = !fNome.IsNull();
            h.nome = Texto(fNome);
            h.nomeGrupo = Texto(fNomeGrupo);
            h.temCheque = !fCheque.IsNull();
            h.cheque = Texto(fCheque);
            // Null is turned into 0, which HistoricoPendencia reads as "no payment order"; the
            // transfer number below follows the same rule.
            h.ordpg = fOrdpg.IsNull() ? 0 : fOrdpg.AsInt64();
            h.ntransf = fNtransf.IsNull() ? 0 : fNtransf.AsInt64();
            h.temInsmf = !fInsmf.IsNull();
            h.insmf = Texto(fInsmf);
            h.contaOrigem = Texto(fOrigem);
            h.contaDestino = Texto(fDestino);
            h.temXmlOrigem = !fXmlOrigem.IsNull();
            h.xmlOrigem = Texto(fXmlOrigem);
            h.temXmlDestino = !fXmlDestino.IsNull();
            h.xmlDestino = Texto(fXmlDestino);
            h.temOrdemSeq = !fOrdemSeq.IsNull();
            h.ordemSeq = Texto(fOrdemSeq);
            // Built before the kind is tested because the message about an unknown group quotes
            // it.
            const std::string historico = HistoricoPendencia(h);
            int tipo = TipoPendencia(grupo);
            if (tipo == 0) {
                // A group the document has no element for: reported, never dropped silently.
                Erro("ERRO: Conta Bancária " + conta + ": lançamento não compensado do grupo " + std::to_string(grupo) +
                     " sem tipo de pendência no Murave (" + historico + ").");
                m_.alteraStatusXML(kEstadoErros);
                continue;
            }
            db::Decimal valor = fValor.IsNull() ? db::Decimal() : fValor.AsDecimal();
            // A negative amount moves to the opposite kind and becomes positive: 1 swaps with 2,
            // and 3 with 4. Emissao adds kinds 1 and 3 and subtracts 2 and 4, so the balance does
            // not change. For example -70.00 of kind 2 would count as -(-70.00), and after the
            // swap it is +70.00 of kind 1.
            if (valor.Sign() < 0) {
                tipo = tipo == 1 ? 2 : tipo == 2 ? 1 : tipo == 3 ? 4 : 3;
                valor = -valor;
            }
            mov.Append();
            fm.pk.SetNull();
            fm.db.SetInteger(db);
            fm.codmov.SetInteger(0);
            fm.conta.SetString(conta);
            fm.exerc.SetString(anoTexto_);
            fm.mes.SetString(mm_);
            fm.tipo.SetInteger(tipo);
            // A missing date leaves DATA null in the staged row. The item is kept with its amount,
            // and Emissao reports the missing date when it writes the element.
            if (!fDtlan.IsNull()) fm.data.SetDate(fDtlan.AsDate());
            // Cut to the width of the column. Histories that differ just beyond that length become
            // equal here, and Emissao then sums them if kind and date are equal too.
            fm.historico.SetString(Corta(historico, kTamanhoHistorico));
            fm.valor.SetDecimal(valor);
            mov.Post();
            ++linhasMov;
        }
        qi.Close();
        m_.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
    }

    // 10 and 13.6. The month's earlier rows of the selected accounts and the new ones, in one transaction.
    db::Transaction tr(m_.Conexao());
    // The deletion of the old rows and the insertion of the new ones share this transaction, so
    // the month is replaced as a whole or left as it was.
    db::TransactionGuard guarda(tr);
    for (const char* tabela : {"ZMV_CONCILIAMOV", "ZMV_CONCILIA"}) {
        Comando c;
        // The rows to delete are found through the accounts with situation 'S' in the month.
        // Staged rows of accounts that have no such mark, for instance those already sent as 'E',
        // are left in place.
        c.texto = std::string("DELETE FROM ") + tabela + " Z WHERE Z.EXERC = " + Param(c, "EXERC", anoTexto_) +
                  " AND Z.MES = " + Param(c, "MES", mm_) +
                  " AND EXISTS (SELECT 1 FROM DESCON_CONCILIA C INNER JOIN DESCON A ON A.PK_DESCON = C.FK_DESCON"
                  " WHERE C.CONTA = Z.CONTA_QVOR" + MesmaParticao("C", "Z") + " AND C.SIT = 'S' AND C.MES = " +
                  Param(c, "MES", mm_) +
                  " AND A.BALCO NOT LIKE '3111%'" + Escopo(c, "A") + m_.FiltraDB("C", " AND ") + m_.FiltraDB("A", " AND ") +
                  ")" + m_.FiltraDB("Z", " AND ");
        db::Query d(m_.Conexao(), "qConciliaApaga");
        d.SetTransaction(&tr);
        d.SetSQL(c.texto);
        c.Liga(d);
        d.ExecSQL();
    }
    auto registra = [this](const std::string& linha) { Erro(linha); };
    // The second save is not attempted when the first one fails, and either failure undoes the
    // deletions as well. Messages from the saving pass through registra, so they set erro_ besides
    // being shown.
    if (!SalvarRegistros(m_.Conexao(), concilia, linhas, "ZMV_CONCILIA", &tr, registra) ||
        !SalvarRegistros(m_.Conexao(), mov, linhasMov, "ZMV_CONCILIAMOV", &tr, registra)) {
        guarda.Rollback();
        m_.alteraStatusXML(kEstadoErros);
        return;
    }
    guarda.Commit();
    // Set after the commit, so a count other than the default stands for rows that are really in
    // the table.
    r_.contasSelecionadas = linhas;
}

void Execucao::Emissao() {
    auto& raiz = doc_->raiz;
    // The groups' filter: the month's staged rows of the scope's accounts selected for the month.
    auto filtroGrupo = [this](Comando& c, const std::string& z) {
        return " AND " + z + ".EXERC = " + Param(c, "EXERC", anoTexto_) + " AND " + z + ".MES = " + Param(c, "MES", mm_) +
               " AND EXISTS (SELECT 1 FROM DESCON A INNER JOIN DESCON_CONCILIA C ON C.FK_DESCON = A.PK_DESCON"
               " WHERE A.CONTA = " + z + ".CONTA_QVOR" + MesmaParticao("A", z) + " AND A.PK_DESCON = " + z +
               ".FK_DESCON" +
               Escopo(c, "A") + " AND C.SIT = 'S' AND C.MES = " + Param(c, "MES", mm_) + m_.FiltraDB("A", " AND ") +
               m_.FiltraDB("C", " AND ") + ")" + m_.FiltraDB(z, " AND ");
    };
    struct Grupo {
        std::string banco, conta, dvConta, agencia, dvAgencia;
        db::Decimal saldoBanco, saldoContabil;
    };
    std::vector<Grupo> grupos;
    db::Query q(m_.Conexao(), "qConciliaGrupos");
    {
        Comando c;
        // Registered accounts with equal bank numbers form one group and one element, with their
        // balances added. Missing and blank check digits are reduced to '' in both the SELECT and
        // the GROUP BY, so they do not split a group.
        c.texto = "SELECT Z.BANCO, Z.CONTA_XML, COALESCE(TRIM(Z.DV_CONTA_XML), '') AS DVC, Z.AGENCIA_XML,"
                  " COALESCE(TRIM(Z.DV_AGENCIA_XML), '') AS DVA,"
                  " CAST(COALESCE(SUM(Z.SALDO_BANCO), 0) AS NUMERIC(14,2)) AS SB,"
                  " CAST(COALESCE(SUM(Z.SALDO_CONTABIL), 0) AS NUMERIC(14,2)) AS SC FROM ZMV_CONCILIA Z WHERE 1 = 1" +
                  filtroGrupo(c, "Z") +
                  " GROUP BY Z.BANCO, Z.CONTA_XML, COALESCE(TRIM(Z.DV_CONTA_XML), ''), Z.AGENCIA_XML,"
                  " COALESCE(TRIM(Z.DV_AGENCIA_XML), '') ORDER BY 1, 2, 3, 4, 5";
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next())
            grupos.push_back({Texto(q.FieldAt(0)), Texto(q.FieldAt(1)), Texto(q.FieldAt(2)), Texto(q.FieldAt(3)),
                              Texto(q.FieldAt(4)), q.FieldAt(5).AsDecimal(), q.FieldAt(6).AsDecimal()});
        q.Close();
    }
    // The bank numbers of a group as one key (a check digit left empty also matches a missing one: both are
    // read trimmed and as empty).
    // The key compares as the database compares these texts: trailing blanks do not count.
    using Chave = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    auto semBrancosAoFim = [](std::string t) {
        // For "12 " the last other character is at 1, so the text is erased from 2 and "12"
        // remains. For a text of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0,
        // and the whole text is erased.
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    auto chave = [&semBrancosAoFim](const std::string& banco, const std::string& conta, const std::string& dvConta,
                                    const std::string& agencia, const std::string& dvAgencia) {
        return Chave{semBrancosAoFim(banco), semBrancosAoFim(conta), semBrancosAoFim(dvConta), semBrancosAoFim(agencia),
                     semBrancosAoFim(dvAgencia)};
    };
    auto chaveDe = [&chave](const Grupo& g) { return chave(g.banco, g.conta, g.dvConta, g.agencia, g.dvAgencia); };
    const std::string numeros = "Z.BANCO, Z.CONTA_XML, COALESCE(TRIM(Z.DV_CONTA_XML), ''), Z.AGENCIA_XML,"
                                " COALESCE(TRIM(Z.DV_AGENCIA_XML), '')";
    // Relies on the five bank numbers being the first five columns, in the order banco, conta,
    // dvConta, agencia, dvAgencia. The two statements below keep that order; a column put in front
    // of them would break the match with the groups.
    auto chaveDaLinha = [&q, &chave] {
        return chave(Texto(q.FieldAt(0)), Texto(q.FieldAt(1)), Texto(q.FieldAt(2)), Texto(q.FieldAt(3)),
                     Texto(q.FieldAt(4)));
    };
    // The pending items of every group, summed by kind, date and history, in one read.
    struct Item {
        int tipo = 0;
        bool temData = false;
        db::TDateTime data = 0;
        std::string historico;
        db::Decimal valor;
    };
    std::map<Chave, std::vector<Item>> itens;
    {
        Comando c;
        // The inner DISTINCT matters: if an account were staged twice with the same numbers, a
        // plain join would count its movements twice. The join carries account and partition but
        // no period, so year and month are tested on M as well. Two items of 10.00 and 15.00 with
        // the same kind, date and history come out as one of 25.00.
        c.texto = "SELECT Z.BANCO, Z.CONTA_XML, Z.DVC, Z.AGENCIA_XML, Z.DVA, M.TIPO_TAG, M.DATA, M.HISTORICO,"
                  " SUM(M.VALOR) AS VALOR FROM ZMV_CONCILIAMOV M INNER JOIN (SELECT DISTINCT Z.CONTA_QVOR, Z.DB, " +
                  numeros + " FROM ZMV_CONCILIA Z WHERE 1 = 1" + filtroGrupo(c, "Z") +
                  ") Z (CONTA_QVOR, DB, BANCO, CONTA_XML, DVC, AGENCIA_XML, DVA) ON Z.CONTA_QVOR = M.CONTA_QVOR AND"
                  " Z.DB = M.DB WHERE M.EXERC = " + Param(c, "EXERCM", anoTexto_) + " AND M.MES = " +
                  Param(c, "MESM", mm_) + m_.FiltraDB("M", " AND ") +
                  " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8";
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next()) {
            Item it;
            it.tipo = q.FieldAt(5).IsNull() ? 0 : q.FieldAt(5).AsInteger();
            it.temData = !q.FieldAt(6).IsNull();
            if (it.temData) it.data = q.FieldAt(6).AsDate();
            it.historico = Texto(q.FieldAt(7));
            it.valor = q.FieldAt(8).IsNull() ? db::Decimal() : q.FieldAt(8).AsDecimal();
            // Rows are appended in the order of the statement, so each group's items stay sorted
            // by kind, then date, then history, which is the order of the elements in the
            // document.
            itens[chaveDaLinha()].push_back(std::move(it));
        }
        q.Close();
    }
    // The registered accounts of every group.
    std::map<Chave, std::vector<std::pair<std::string, int64_t>>> registradasPorGrupo;
    {
        Comando c;
        c.texto = "SELECT " + numeros + ", Z.CONTA_QVOR, Z.FK_DESCON FROM ZMV_CONCILIA Z WHERE 1 = 1" +
                  filtroGrupo(c, "Z") + " ORDER BY Z.CONTA_QVOR, Z.FK_DESCON";
        Abre(q, c);
        // Reading the accounts separately from the sums is what allows each registration behind a
        // group to be marked by its own key.
        for (q.First(); !q.Eof(); q.Next())
            registradasPorGrupo[chaveDaLinha()].emplace_back(Texto(q.FieldAt(5)), q.FieldAt(6).AsInt64());
        q.Close();
    }
    // Indexed by TIPO_TAG, from 1 to 4. The empty entry at 0 just keeps the positions equal to the
    // kinds, and totais below is indexed in the same way.
    const char* const kTags[] = {"", "ValoresCredContabNaoBanco", "ValoresDebContabNaoBanco", "ValoresCredBancoNaoContab",
                                 "ValoresDebBancoNaoContab"};

    for (const Grupo& g : grupos) {
        m_.ProcessaMensagens();
        if (Cancelou()) {
            r_.cancelado = true;
            break;
        }
        B::TXMLConciliacao_t conc = raiz.Conciliacao().Add();
        B::TXMLContaCorrenteBancaria_t_gen dom(conc.AddChild("DomicilioBancario"));
        dom.SetBanco(g.banco);
        dom.SetAgencia(g.agencia);
        // An empty check digit leaves the element out altogether instead of writing it empty.
        if (!g.dvAgencia.empty()) dom.SetDVAgencia(g.dvAgencia);
        dom.SetContaCorrente(g.conta);
        if (!shell::Trim(g.dvConta).empty()) dom.SetDVContaCorrente(g.dvConta);
        conc.SetSaldoBanco(g.saldoBanco.ToString(2));
        conc.SetSaldoContabil(g.saldoContabil.ToString(2));
        ++r_.conciliacoes;

        db::Decimal totais[5];
        bool parou = false;
        // The map's operator[] gives an empty list for a group without pending items; its two
        // balances are then compared directly.
        for (const Item& it : itens[chaveDe(g)]) {
            m_.ProcessaMensagens();
            if (Cancelou()) {
                r_.cancelado = true;
                parou = true;
                break;
            }
            if (it.tipo < 1 || it.tipo > 4) continue;  // never staged
            B::TXMLEventoAjuste_t item(conc.AddChild(kTags[it.tipo]));
            // Added before the checks, so an item with a bad history or date still counts in the
            // balance and does not cause a second, misleading message about a difference.
            totais[it.tipo] += it.valor;
            try {
                item.SetHistorico(it.historico);
                // Thrown and caught within the same block, so that a missing date gets the same
                // message, with account and history, as a value refused by a setter. The loop then
                // continues with the next item.
                if (!it.temData) throw std::runtime_error("Data do lançamento não informada.");
                item.SetData(db::FormatDateISO(it.data));
            } catch (const std::exception& e) {
                Erro("Erro Histórico Conta: " + g.conta + "\r Histórico: " + it.historico + "\r  Erro: " + e.what());
            }
            // Compares years alone: with exercise 2024, 02.01.2025 is reported, while items from
            // 2023 or earlier pass, since an item may stay pending across years.
            if (it.temData && AnoDe(it.data) > ano_)
                Erro("Erro: A data de lançamento não pode ser superior ao exercício (Conta: " + g.conta + ")");
            item.SetValor(it.valor.ToString(2));
        }
        // A group whose items were cut short by a cancel must not be checked, because its totals
        // are incomplete and could show a false difference.
        if (parou) break;

        // Each balance is corrected by its own two kinds. With a bank balance of 1000.00 and
        // 150.00 of kind 2 the first side is 850.00; with a book balance of 900.00 and 50.00 of
        // kind 4 the second is 850.00 as well, and the group balances. Both sides are brought to
        // four decimals before they are compared.
        const db::Decimal ladoBanco = (g.saldoBanco + totais[1] - totais[2]).Rescaled(4);
        const db::Decimal ladoContabil = (g.saldoContabil + totais[3] - totais[4]).Rescaled(4);

        // The registered accounts of the group, each checked against the sides.
        const auto& registradas = registradasPorGrupo[chaveDe(g)];
        const std::string falhaVerificacao =
            "Ocorreram erros na verificação da Conta Bancária: " + g.conta + " " + g.dvConta + ".";
        // A group for which no registration is found cannot be marked, so it is reported as a
        // failed check.
        if (registradas.empty()) Erro(falhaVerificacao);
        for (const auto& [conta, pk] : registradas) {
            auto it = descon_.find(conta);
            if (it == descon_.end()) {
                Erro(falhaVerificacao);
            } else if (ladoBanco != ladoContabil) {
                // The sides belong to the whole group, so a difference is reported once for each
                // registered account in it, with the same amount.
                Erro("Erro: Existe uma diferença de " + DiferencaTexto(ladoBanco - ladoContabil) +
                     " na Conciliação Bancária da Conta: " + it->second.conta + ".");
            } else {
                // Merely noted here. The marks are written in Salva, which is not reached if some
                // other group fails, so one unbalanced group holds back the file and the marks of
                // all the others.
                marcas_.emplace_back(pk, conta);
            }
        }
    }

    // 4. The end of the groups.
    if (erro_) {
        m_.alteraStatusXML(kEstadoErros);
        m_.MsgDialog(kErroGerarXmlConciliacao, "", ui::TipoDialogo::Personalizado);
        return;
    }
    m_.alteraStatusXML(kEstadoGerado);
    m_.ProcessaMensagens();
    // After a cancel the document holds just part of the groups and must not be saved.
    if (r_.cancelado) return;
    Salva();
}

void Execucao::Salva() {
    const std::filesystem::path pasta = r_.arquivo.parent_path();
    std::error_code ec;
    // The folder is not created here: a missing one is reported and ends the run before a file or
    // a mark exists. The error_code form makes a failed test count as "not a folder" instead of
    // throwing.
    if (pasta.empty() || !std::filesystem::is_directory(pasta, ec)) {
        const std::string msg = "A pasta de destino \"" + m_.CAM + "\" não existe. Verifique a configuração.";
        m_.MsgDialog(msg, "Atenção", ui::TipoDialogo::Aviso);
        Erro("ERRO: " + msg);
        m_.alteraStatusXML(kEstadoErros);
        return;
    }
    // Owns the default saver when the options bring none. salvador is a plain pointer in both
    // cases and does not own what it points to.
    std::unique_ptr<ISalvadorConciliacao> proprio;
    ISalvadorConciliacao* salvador = o_.salvador;
    if (!salvador) {
        proprio = std::make_unique<TSalvadorConciliacaoShell>(o_.salvamento);
        salvador = proprio.get();
    }
    // Ties the waiting message to the scope, so the returns and exceptions below all close it
    // through the destructor. Either callback may be left unset.
    struct Aguarde {
        const OpcoesConciliacao& o;
        explicit Aguarde(const OpcoesConciliacao& op) : o(op) {
            if (o.mostraAguarde) o.mostraAguarde(xml::kTextoSalvandoArquivo);
        }
        ~Aguarde() {
            if (o.fechaAguarde) o.fechaAguarde();
        }
    } aguarde(o_);

    auto falhou = [this](const std::string& detalhe) {
        m_.MsgDialog(xml::kMensagemColetor, "", ui::TipoDialogo::Personalizado);
        Erro("ERRO: " + r_.arquivo.filename().string() + " - " + detalhe);
        m_.alteraStatusXML(kEstadoErros);
    };
    // The document is prepared before a transaction is opened, so a failure here leaves no mark to
    // undo.
    try {
        salvador->Prepara(doc_->documento, r_.arquivo);
    } catch (const std::exception& e) {
        falhou(e.what());
        return;
    }

    // The last day of the month in the client record's year.
    const int anoCliente = m_.Exercicio() > 0 ? m_.Exercicio() : ano_;
    // For month 3 of 2024 this is 31.03.2024. The exercise of the data module is used when it is
    // positive, otherwise the year the run was started with.
    const db::TDateTime trava = db::EncodeDate(anoCliente, m_.Mes(), shell::UltimoDiaMes(m_.Mes(), anoCliente));
    // The marks, the month and the date are captured by copy because a package may run this lambda
    // after the Execucao object is gone. The data module is captured by reference and therefore
    // has to live until the package ends.
    auto marca = [&m = m_, trava, marcas = marcas_, mm = mm_](db::Transaction& tr) {
        db::Query sit(m.Conexao(), "qConciliaMarcaSit"), tv(m.Conexao(), "qConciliaMarcaTrava");
        sit.SetTransaction(&tr);
        tv.SetTransaction(&tr);
        sit.SetSQL("UPDATE DESCON_CONCILIA SET SIT = 'E' WHERE FK_DESCON = :PK AND MES = :MES" +
                   m.FiltraDB("", " AND "));
        tv.SetSQL("UPDATE DESCON SET TRAVA_CONCILIA = :TRAVA WHERE PK_DESCON = :PK" + m.FiltraDB("", " AND "));
        // Each account gets both updates in the caller's transaction, so the situation 'E' and the
        // lock date are kept or lost together.
        for (const auto& [pk, conta] : marcas) {
            sit.ParamByName("PK").SetInteger(pk);
            sit.ParamByName("MES").SetString(mm);
            sit.ExecSQL();
            tv.ParamByName("PK").SetInteger(pk);
            tv.ParamByName("TRAVA").SetDate(trava);
            tv.ExecSQL();
        }
    };

    // Inside a package that is one unit of work the file and the marks wait for the package's end, where
    // they are written with the package's own rows.
    shell::TArquivosDaExecucao* pacote = shell::TArquivosDaExecucao::Aberta();
    // In this branch no transaction is opened here: the file is handed over and the marks are
    // queued. If either step throws, the file is discarded and the run reports the failure.
    if (pacote && pacote->PublicaNoFim()) {
        try {
            salvador->Conclui(r_.arquivo);
            pacote->AdiaMarcas(marca);
        } catch (const std::exception& e) {
            salvador->Descarta(r_.arquivo);
            falhou(e.what());
            return;
        }
        // Set although the final writing still waits for the end of the package, so a caller
        // inside a package must not take it as proof that the marks are already in the database.
        r_.gravado = true;
        for (const auto& [pk, conta] : marcas_) r_.contasMarcadas.push_back(conta);
        return;
    }

    db::Transaction tr(m_.Conexao());
    bool renomeado = false;
    // The order ties file and marks together. The updates run first, so a refused one leaves no
    // finished file; the file is concluded next, so a failure there prevents the commit; the
    // commit comes last, and if it fails the file is removed again.
    try {
        db::TransactionGuard guarda(tr);
        marca(tr);
        salvador->Conclui(r_.arquivo);
        renomeado = true;
        guarda.Commit();
    } catch (const std::exception& e) {
        // Tells which clean-up applies: after Conclui the finished file has to be deleted, before
        // it the saver still holds its unfinished work. The error_code keeps a failed removal from
        // throwing out of this handler and hiding the first error.
        if (renomeado) {
            std::error_code ec2;
            std::filesystem::remove(r_.arquivo, ec2);
        } else {
            salvador->Descarta(r_.arquivo);
        }
        falhou(e.what());
        return;
    }
    r_.gravado = true;
    for (const auto& [pk, conta] : marcas_) r_.contasMarcadas.push_back(conta);
}

}  // namespace

// Chooses account and agency independently, so a registered XML value for one can go with a
// derived value for the other.
NumerosBancarios NumerosDaConta(const std::string& CONTA, const std::string& AGENCIA, const std::string& CONTA_XML,
                                const std::string& DV_CONTA_XML, const std::string& AGENCIA_XML,
                                const std::string& DVAGENCIA_XML) {
    auto presente = [](const std::string& t) { return !shell::Trim(t).empty(); };
    NumerosBancarios n;
    // A registered number is taken together with its own digit. If that digit is blank it stays
    // empty and is not filled in from CONTA.
    if (presente(CONTA_XML)) {
        n.conta = CONTA_XML;
        n.dvConta = presente(DV_CONTA_XML) ? DV_CONTA_XML : std::string();
    } else {
        // The last character is taken as the check digit and the rest is reduced to its digits:
        // "12.345-6" gives account "12345" and digit "6". The test for an empty CONTA is needed
        // because size() - 1 would wrap around.
        const std::string semUltimo = CONTA.empty() ? std::string() : CONTA.substr(0, CONTA.size() - 1);
        n.conta = shell::SoNumeros(semUltimo);
        n.dvConta = shell::UltimoCaractereMaiusculo(CONTA);
    }
    if (presente(AGENCIA_XML)) {
        n.agencia = AGENCIA_XML;
        n.dvAgencia = presente(DVAGENCIA_XML) ? DVAGENCIA_XML : std::string();
    } else {
        // An AGENCIA without digits is no failure: substr(0, 4) of an empty text is valid and
        // empty, and the check digit becomes "0".
        const std::string digitos = shell::SoNumeros(AGENCIA);
        n.agencia = shell::CompletaZerosEsquerda(5, digitos.substr(0, 4));
        n.dvAgencia = digitos.size() >= 6 ? digitos.substr(5, 1) : std::string("0");
    }
    return n;
}

std::string HistoricoPendencia(const DadosHistorico& d) {
    // nomeGrupo replaces the name when the name is null, not when it is empty.
    const std::string nome = d.temNome ? d.nome : d.nomeGrupo;
    const std::string cheque = d.temCheque ? d.cheque : std::string("000000");
    // A transfer is tested before a payment order, so an item that has both is described as a
    // transfer. For each of its accounts the registered XML number is preferred, and the internal
    // code is used when that number is null.
    if (d.ntransf != 0)
        return "DOC N.º " + cheque + " - " + nome + " - TRANSF DA CONTA " + (d.temXmlOrigem ? d.xmlOrigem : d.contaOrigem) +
               " PARA " + (d.temXmlDestino ? d.xmlDestino : d.contaDestino);
    if (d.ordpg != 0)
        return "DOC.FINANC. " + cheque + " - " + nome + " - DOC.FORNECEDOR " +
               (d.temInsmf ? d.insmf : std::string("000000000000000000")) + " - ORDEM PAG. " +
               (d.temOrdemSeq ? d.ordemSeq : std::string("000000"));
    // Neither transfer nor order: a null cheque with the name TARIFA gives "DOC N.º 000000 -
    // TARIFA".
    return "DOC N.º " + cheque + " - " + nome;
}

// Groups 3 and 4 are crossed: group 3 becomes kind 4 and group 4 becomes kind 3. This goes with
// the signs in the statement of Staging, where 1 and 4 are credits minus debits; changing one
// without the other would turn the balances around. The answer 0 means that no element exists, and
// the caller reports the item.
int TipoPendencia(int grupo) {
    switch (grupo) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        case 4: return 3;
        default: return 0;
    }
}

std::string DiferencaTexto(const db::Decimal& valor) { return valor.Normalized().ToString(); }

ResultadoConciliacao Conciliacao(TdmMensais& mensais, const std::string& DTFIM, const OpcoesConciliacao& opcoes) {
    Execucao e(mensais, DTFIM, opcoes);
    try {
        return e.Executa();
    } catch (const std::exception& ex) {
        // A lost connection is passed on to the caller; the remaining exceptions end here as a
        // message and a result.
        if (datamodules::EhConexaoPerdida(ex)) throw;  // the run is undone whole, with its own message
        // A database or input failure: nothing was marked and no file written (the staging is all or nothing).
        mensais.alteraStatusXML(kEstadoErros);
        mensais.adicionaLinhaMemo(std::string("ERRO: ") + ex.what());
        mensais.MsgDialog(ex.what(), "Atenção", ui::TipoDialogo::Aviso);
        // A fresh result, so the file path and the complement flag of the failed run are not
        // passed on; the caller can rely on erros alone.
        ResultadoConciliacao r;
        r.erros = true;
        return r;
    }
}

void TEscritorConciliacao::Conciliacao(TdmMensais& dm, const std::string& dataFinal) {
    // If a lost connection is thrown out of the call the assignment does not happen, and ultimo_
    // still holds the result of the run before.
    ultimo_ = monthly::Conciliacao(dm, dataFinal, opcoes_);
}

}  // namespace qvor::monthly
