/*
 * Builds and opens the SQL statements behind the annual figures, and keeps the run's summary with
 * the report that prints it. Each Sql_ method turns a year and an entity filter into a
 * ComandoAnual, text plus named values; the method of the same name passes it to Abre, which runs
 * it on the one shared query QrGeral, so a result must be read before the next is asked for.
 * Shared builders take fixed conditions and add the partition and the filter. The summary lives
 * apart in the in-memory CdsImp, where AdicionaResumo files each line under the entity named last.
 */
#include "monthly/anual/udmAuxiliar.h"

#include <set>
#include <stdexcept>

#include "pcasp/TPCASP.h"
#include "platform/db/DateTime.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::anual {

extern const char* const DadosBancosAnuais;

namespace {

bool SoDigitos(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Blanks around the year are accepted, anything but four digits is not: " 2025 " gives 2025, "25"
// and "2025a" throw. Through Datas this check comes before a statement is built.
int Ano(const std::string& ANO) {
    const std::string a = shell::Trim(ANO);
    if (a.size() != 4 || !SoDigitos(a)) throw std::invalid_argument("Exercício inválido: \"" + ANO + "\".");
    return std::stoi(a);
}

const std::set<std::string>& BancosAnuais() {
    static const std::set<std::string> bancos = ListaBancos(DadosBancosAnuais);
    return bancos;
}

// The chart of the court joined on the journal's account.
constexpr const char* kJuntaEmpresa = " INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG ";
constexpr const char* kJuntaPlano = " INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ";

}  // namespace

// Defines the two queries and an empty summary. cdsEntidade is limited to entities with rows in at
// least one of the four tables tested, so RETORNA_ENTIDADE finds no others; that method opens it
// when first needed.
TdmAuxiliar::TdmAuxiliar(db::Connection& conexao, int particao)
    : TdmBase(&conexao), QrGeral(conexao, "QrGeral"), cdsEntidade(conexao, "cdsEntidade"), particao_(particao) {
    RegistrarQuery(QrGeral);
    RegistrarQuery(cdsEntidade);
    cdsEntidade.SetSQL(
        "SELECT TABEMPRESA.*\r\nFROM TABEMPRESA\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.EMPRESA = TABEMPRESA.EMPRESA" + D("DESORC") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EMPRESA = TABEMPRESA.EMPRESA" + D("DESDIS") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.EMPRESA = TABEMPRESA.EMPRESA" + D("DESCON") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM PPA_ACOES WHERE PPA_ACOES.EMPRESA = TABEMPRESA.EMPRESA" + D("PPA_ACOES") + "))" +
        D("TABEMPRESA") + "\r\nORDER BY TABEMPRESA.EMPRESA");
    PreparaResumo();
}

TdmAuxiliar::~TdmAuxiliar() = default;

// Each joined table gets its own partition condition, so equal codes in two partitions do not mix.
// The condition is asked for with AND and can therefore only follow an existing one.
std::string TdmAuxiliar::D(const char* alias) const { return pcasp::FiltraDBParticao(particao_, alias, "AND"); }

// Returns the condition to append and adds its value to the command. The condition has a blank at
// both ends because callers glue it between other pieces; an empty one means no restriction by
// entity. Only the parameter's name goes into the text, the value is bound later by Abre.
std::string TdmAuxiliar::Filtro(ComandoAnual& c, const FiltroEntidade& f) {
    const std::string v = shell::Trim(f.valor);
    // One value per name: a statement may repeat the condition in several sub-selects, all of them
    // served by the same parameter.
    auto liga = [&c](const std::string& nome, db::Value valor) {
        for (const auto& [n, _] : c.parametros)
            if (n == nome) return;
        c.parametros.emplace_back(nome, std::move(valor));
    };
    switch (f.tipo) {
        case FiltroEntidade::Tipo::Nenhum:
            return {};
        case FiltroEntidade::Tipo::Entidade:
            if (!SoDigitos(v) || v.size() > 9) throw std::invalid_argument("Entidade inválida: \"" + f.valor + "\".");
            liga("ENTIDADE", db::Value(static_cast<int64_t>(std::stoll(v))));
            return " AND TABEMPRESA.EMPRESA = :ENTIDADE ";
        case FiltroEntidade::Tipo::CodigoTribunal:
            if (v.empty()) throw std::invalid_argument("Código Murave da entidade não informado.");
            liga("CODMURAVE", db::Value(f.valor));  // compared as stored, blanks and all
            return " AND TABEMPRESA.CODMURAVE = :CODMURAVE ";
    }
    return {};
}

void TdmAuxiliar::Datas(ComandoAnual& c, const std::string& ANO) {
    // Both ends of the year are bound whichever of them the statement names, since Abre passes
    // over the unused one. For 2025 they are 1 January and 31 December 2025.
    const int a = Ano(ANO);
    c.parametros.emplace_back("DATAINI", db::Value(db::DateValue{db::EncodeDate(a, 1, 1), false}));
    c.parametros.emplace_back("DATAFIM", db::Value(db::DateValue{db::EncodeDate(a, 12, 31), false}));
}

// ---- the statements -------------------------------------------------------------------------------

ComandoAnual TdmAuxiliar::Sql_receita_despesa(const FiltroEntidade& filtro, const std::string& ANO) const {
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    // the outer SELECT of row 3 has no condition but the entity's (and the partition's)
    std::string w = D("DESDIS") + D("TABEMPRESA") + F;
    // All the pieces begin with AND, so the neutral 1 = 1 gives them something to follow; without
    // any piece there is no WHERE at all.
    if (!w.empty()) w = " WHERE 1 = 1 " + w;
    // Gives four rows told apart by COD: RECDIS totals plus the RECALP values, RECEIT values,
    // DESDIS amounts plus the DESALD values up to 31 December, and DESPES values up to the same
    // day. Rows 1 and 2 do not coalesce their main sum, so with no matching record they come as
    // NULL, whereas 3 and 4 come as zero.
    c.texto =
        "SELECT '1' AS \"COD\", SUM(TOTOR) + COALESCE((SELECT SUM(RECALP.VALOR) FROM RECALP "
        "INNER JOIN RECDIS ON RECDIS.FICHA=RECALP.FICHA "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = RECDIS.empresa "
        "WHERE RECDIS.EXTRA='N' " + D("RECALP") + D("RECDIS") + D("TABEMPRESA") + F + "),0) AS \"SALDO_FINAL\" "
        "FROM RECDIS INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = RECDIS.empresa "
        "WHERE RECDIS.EXTRA = 'N' " + D("RECDIS") + D("TABEMPRESA") + F +
        "UNION ALL "
        "SELECT '2' AS \"COD\", SUM(RECEIT.VAREC) AS \"SALDO_FINAL\" FROM RECEIT "
        "INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = RECDIS.empresa "
        "WHERE RECDIS.EXTRA = 'N' " + D("RECEIT") + D("RECDIS") + D("TABEMPRESA") + F +
        "UNION ALL "
        "SELECT '3' AS \"COD\", COALESCE(SUM(DOTAC),0) + COALESCE((SELECT COALESCE(SUM(VALOR),0) FROM DESALD "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = DESDIS.empresa "
        "WHERE DESALD.DTLAN <= :DATAFIM " + D("DESALD") + D("DESDIS") + D("TABEMPRESA") + F + "),0) AS \"SALDO_FINAL\" "
        "FROM DESDIS INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = DESDIS.empresa " + w +
        "UNION ALL "
        "SELECT '4' AS \"COD\", CAST(COALESCE(SUM(D.VADEM), 0) AS DOUBLE PRECISION) FROM DESPES D "
        "INNER JOIN DESDIS ON DESDIS.FICHA = D.FICHA "
        "INNER JOIN TABEMPRESA ON TABEMPRESA.empresa = DESDIS.empresa "
        "WHERE D.DATAE <= :DATAFIM AND DESDIS.extra = 'N' " + D("D") + D("DESDIS") + D("TABEMPRESA") + F;
    return c;
}

// The financial cash and the 114 accounts' balance up to the date parameter given.
ComandoAnual TdmAuxiliar::SaldoFinanceiroAte(const std::string& ANO, const FiltroEntidade& filtro,
                                             const char* data) const {
    // Debits less credits over the entries up to the date, with no lower limit. Accounts 1111
    // count only under mark F, where the entry's own ISF wins and the chart's mark is the
    // fallback; accounts 114 count whatever the mark. B supplies no column: as an inner join it
    // lets through just the entries whose account has its N6 account in the chart.
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    c.texto =
        "SELECT CAST(SUM(COALESCE(CONDIA_TCE.DEBIT,0))-SUM(COALESCE(CONDIA_TCE.CREDI,0)) AS NUMERIC(14,2)) AS SALDO "
        "FROM CONDIA_TCE" + std::string(kJuntaEmpresa) +
        "INNER JOIN CONPLA_TCE A ON A.BALCO = CONDIA_TCE.BALCO INNER JOIN CONPLA_TCE B ON B.BALCO=A.N6 "
        "WHERE ((CONDIA_TCE.BALCO LIKE '1111%'  AND COALESCE(CONDIA_TCE.ISF,A.IDENTIFICADOR_SUP_FINAN) = 'F') OR  "
        "(CONDIA_TCE.BALCO LIKE '114%')) AND (CONDIA_TCE.DATAE <= " + std::string(data) + ") " +
        D("CONDIA_TCE") + D("TABEMPRESA") + D("A") + D("B") + F;
    return c;
}

ComandoAnual TdmAuxiliar::Sql_SALDO_ANTERIOR_CONTAS(const std::string& ANO, const FiltroEntidade& filtro) const {
    // The comparison is <=, so for 2025 entries dated 1 January are part of the opening balance
    // and those of 2 January are not.
    return SaldoFinanceiroAte(ANO, filtro, ":DATAINI");
}

ComandoAnual TdmAuxiliar::SaldoDoDiario(const std::string& ANO, const FiltroEntidade& filtro, const char* valor,
                                        const char* condicao) const {
    // The chart is not joined, so the condition can test only columns of CONDIA_TCE and
    // TABEMPRESA. Any OR in it needs parentheses, because the partition and the filter are added
    // with AND.
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    c.texto = "SELECT CAST(" + std::string(valor) + " AS NUMERIC(14,2)) AS SALDO FROM CONDIA_TCE" + kJuntaEmpresa +
              "WHERE " + condicao + D("CONDIA_TCE") + D("TABEMPRESA") + F;
    return c;
}

ComandoAnual TdmAuxiliar::Sql_RECEITA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro) const {
    // Credits less debits, so a reversal posted as a debit lowers the figure: 1000.00 credited and
    // 50.00 debited give 950.00. The parentheses hold the two account prefixes together, as AND
    // binds tighter than OR.
    return SaldoDoDiario(ANO, filtro, "SUM(CONDIA_TCE.credi) - SUM(CONDIA_TCE.debit)",
                         "(CONDIA_TCE.BALCO LIKE '6212%' or CONDIA_TCE.BALCO LIKE '6213%') AND CONDIA_TCE.IE < 34 "
                         "AND CONDIA_TCE.DATAE <= :DATAFIM ");
}

ComandoAnual TdmAuxiliar::SaldosEmPartes(const std::string& ANO, const FiltroEntidade& filtro,
                                         const Parte (&partes)[3]) const {
    // Joins three sums into one result, one row each and with no label. An aggregate with no GROUP
    // BY yields a row even when nothing matches, with SALDO NULL, so three rows come back in any
    // case.
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    const std::string de = " FROM CONDIA_TCE" + std::string(kJuntaEmpresa) + kJuntaPlano;
    const std::string p = D("CONDIA_TCE") + D("TABEMPRESA") + D("CONPLA_TCE");
    for (const Parte& parte : partes) {
        // A plain UNION would drop equal rows: two parts of 100.00 would come back as one, and a
        // total over the rows would miss 100.00.
        if (!c.texto.empty()) c.texto += "UNION ALL ";
        c.texto += "SELECT CAST(SUM(" + std::string(parte.valor) + ") AS NUMERIC(14,2)) AS SALDO" + de + "WHERE " +
                   parte.condicao + p + F;
    }
    return c;
}

ComandoAnual TdmAuxiliar::Sql_RESTOS_PAGAR_RECEITA(const std::string& ANO, const FiltroEntidade& filtro) const {
    // The first part takes entries dated 1 January too, the other two begin the day after. The
    // second turns the sign round, to credits less debits, and the third counts credits alone,
    // from accounts 21881 under mark F.
    return SaldosEmPartes(
        ANO, filtro,
        {{"CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI",
          "(CONDIA_TCE.IE<=33) AND (CONDIA_TCE.DATAE >= :DATAINI AND CONDIA_TCE.DATAE <= :DATAFIM) "
          "AND ((CONDIA_TCE.BALCO LIKE '5317%') OR (CONDIA_TCE.BALCO LIKE '5327%')) "},
         {"CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT",
          "(CONDIA_TCE.IE<=33) AND (CONDIA_TCE.DATAE>:DATAINI AND CONDIA_TCE.DATAE <= :DATAFIM) "
          "AND  (CONPLA_TCE.BALCO LIKE '45112%' or "
          "CONPLA_TCE.BALCO LIKE '451320201%' or CONPLA_TCE.BALCO LIKE '451320201%'  or CONPLA_TCE.BALCO LIKE '451320202%'  "
          "or CONPLA_TCE.BALCO LIKE '451320205%' or CONPLA_TCE.BALCO LIKE '451320299%') "},
         {"CONDIA_TCE.CREDI",
          "(CONDIA_TCE.IE < 34) AND (CONDIA_TCE.DATAE>:DATAINI AND CONDIA_TCE.DATAE <= :DATAFIM) "
          "AND CONPLA_TCE.BALCO LIKE '21881%' "
          "AND COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' "}});
}

ComandoAnual TdmAuxiliar::Sql_DESPESA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& filtro) const {
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    // These partition conditions belong in the ON clause. In the WHERE they would reject the
    // entries for which the left join found no DESPES or DESDIS row.
    const std::string pd = particao_ >= 0 ? " AND DESPES.DB = CONDIA_TCE.DB" : "";
    const std::string pf = particao_ >= 0 ? " AND DESDIS.DB = DESPES.DB" : "";
    // The two left joins give no column and filter nothing; the sum relies on each key matching at
    // most one row there, or an entry would count twice. The HAVING leaves no row at all when the
    // balance is zero or nothing matches, since NULL <> 0 is not true, so the reader must be ready
    // for an empty result.
    c.texto = "SELECT CAST(SUM(CONDIA_TCE.CREDI)-SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) AS SALDO FROM CONDIA_TCE" +
              std::string(kJuntaEmpresa) + kJuntaPlano +
              "LEFT JOIN DESPES ON DESPES.PKEMP = CONDIA_TCE.PKEMP" + pd + " "
              "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA" + pf + " "
              "WHERE CONPLA_TCE.BALCO LIKE '62213%' AND CONDIA_TCE.IE < 34 AND CONDIA_TCE.DATAE <= :DATAFIM " +
              D("CONDIA_TCE") + D("TABEMPRESA") + D("CONPLA_TCE") + F +
              "HAVING CAST(SUM(CONDIA_TCE.CREDI)-SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ";
    return c;
}

ComandoAnual TdmAuxiliar::Sql_RESTOS_PAGAR_DESPESA(const std::string& ANO, const FiltroEntidade& filtro) const {
    return SaldosEmPartes(
        ANO, filtro,
        {{"CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI",
          "(CONDIA_TCE.IE<=33) AND (CONDIA_TCE.DATAE>:DATAINI AND CONDIA_TCE.DATAE <= :DATAFIM) "
          "AND (CONPLA_TCE.BALCO LIKE '3511201%' OR CONPLA_TCE.BALCO LIKE '3511202%' OR "
          "CONPLA_TCE.BALCO LIKE '3511203%' or CONPLA_TCE.BALCO LIKE '3511209%' "
          "or CONPLA_TCE.BALCO LIKE '3513201%' or CONPLA_TCE.BALCO LIKE '351320201%' "
          "or CONPLA_TCE.BALCO LIKE '351320202%' or CONPLA_TCE.BALCO LIKE '351320299%') "},
         {"CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT",
          "(CONDIA_TCE.IE <= 32) AND (CONDIA_TCE.DATAE >= :DATAINI AND CONDIA_TCE.DATAE<=:DATAFIM) "
          "AND SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 7) IN ('8962102','8962203') "},
         {"CONDIA_TCE.DEBIT",
          "(CONDIA_TCE.DATAE>:DATAINI AND CONDIA_TCE.DATAE <= :DATAFIM) AND CONPLA_TCE.BALCO LIKE '21881%' "
          "AND CONDIA_TCE.IE < 34 AND COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' "}});
}

ComandoAnual TdmAuxiliar::Sql_SALDO_EXERCICIO_SEGUINTE(const std::string& ANO, const FiltroEntidade& filtro) const {
    return SaldoFinanceiroAte(ANO, filtro, ":DATAFIM");
}

namespace {
// The financial or permanent assets or liabilities: one statement shape, the mark and accounts as given.
std::string Patrimonio(const std::string& valor, const std::string& contas, const std::string& ie,
                       const std::string& particao, const std::string& filtro, const std::string& having) {
    return "SELECT CAST(" + valor + " AS NUMERIC(14,2)) AS SALDO FROM CONDIA_TCE" + std::string(kJuntaEmpresa) +
           kJuntaPlano + "WHERE " + contas + " AND " + ie + " AND (CONDIA_TCE.DATAE <= :DATAFIM) " + particao +
           filtro + having;
}
// Written as debits less credits but used for liabilities too: a test against zero gives the same
// answer with the sign turned. A balance of zero yields no row instead of a row with 0.
constexpr const char* kHavingAtivo = "HAVING CAST(SUM(CONDIA_TCE.DEBIT - CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <> 0 ";
}  // namespace

ComandoAnual TdmAuxiliar::SaldoPatrimonial(const std::string& ANO, const FiltroEntidade& filtro, const char* valor,
                                           const char* contas) const {
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    c.texto = Patrimonio(valor, contas, "(CONDIA_TCE.IE <= 34)", D("CONDIA_TCE") + D("TABEMPRESA") + D("CONPLA_TCE"), F,
                         kHavingAtivo);
    return c;
}

ComandoAnual TdmAuxiliar::Sql_ATIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro) const {
    // An entry is financial by its own mark F or, lacking one, by its account's; the permanent
    // assets below use the same test with P, so an entry marked neither way is in neither figure.
    return SaldoPatrimonial(
        ANO, filtro, "SUM(CONDIA_TCE.DEBIT - CONDIA_TCE.CREDI)",
        "(CONDIA_TCE.BALCO LIKE '1%' AND (COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F'))");
}

ComandoAnual TdmAuxiliar::Sql_ATIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro) const {
    return SaldoPatrimonial(
        ANO, filtro, "SUM(CONDIA_TCE.DEBIT - CONDIA_TCE.CREDI)",
        "(CONDIA_TCE.BALCO LIKE '1%' AND (COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P'))");
}

ComandoAnual TdmAuxiliar::Sql_PASSIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& filtro) const {
    ComandoAnual c;
    Datas(c, ANO);
    const std::string F = Filtro(c, filtro);
    const std::string p = D("CONDIA_TCE") + D("TABEMPRESA") + D("CONPLA_TCE");
    // Adds accounts 6311 and 6317 to the class 2 liabilities marked F. The first sum may give no
    // row and the second a NULL, and the outer SUM passes over both: 300.00 and NULL make 300.00,
    // while with neither the single row holds NULL.
    c.texto =
        "SELECT SUM(SALDO) AS SALDO FROM (" +
        Patrimonio("SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT)",
                   "(CONDIA_TCE.BALCO LIKE '2%' AND (COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F'))",
                   "(CONDIA_TCE.IE <= 34)", p, F, kHavingAtivo) +
        "UNION ALL "
        "SELECT SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT) AS SALDO FROM CONDIA_TCE" + kJuntaEmpresa + kJuntaPlano +
        "WHERE (CONDIA_TCE.BALCO LIKE '6311%' OR CONDIA_TCE.BALCO LIKE '6317%') AND (CONDIA_TCE.IE <= 34) "
        "AND (CONDIA_TCE.DATAE <= :DATAFIM) " + p + F + ") TB";
    return c;
}

ComandoAnual TdmAuxiliar::Sql_PASSIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& filtro) const {
    return SaldoPatrimonial(
        ANO, filtro, "SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT)",
        "(CONDIA_TCE.BALCO LIKE '2%' AND (COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P')) "
        "AND (CONDIA_TCE.BALCO NOT LIKE '23%')");
}

ComandoAnual TdmAuxiliar::Sql_VARIACOES_AUMENTATIVAS_ATIVAS(const std::string& ANO, const FiltroEntidade& filtro) const {
    // Class 4 grows by credits and class 3 by debits, so the two statements subtract in opposite
    // directions and both figures normally come out positive.
    return SaldoDoDiario(ANO, filtro, "SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT)",
                         "(CONDIA_TCE.BALCO LIKE '4%') AND (CONDIA_TCE.IE <= 33) AND (CONDIA_TCE.DATAE <= :DATAFIM) ");
}

ComandoAnual TdmAuxiliar::Sql_VARIACOES_AUMENTATIVAS_PASSIVA(const std::string& ANO, const FiltroEntidade& filtro) const {
    return SaldoDoDiario(ANO, filtro, "SUM(CONDIA_TCE.DEBIT - CONDIA_TCE.CREDI)",
                         "(CONDIA_TCE.BALCO LIKE '3%') AND (CONDIA_TCE.IE <= 33) AND (CONDIA_TCE.DATAE <= :DATAFIM) ");
}

// ---- the builders ---------------------------------------------------------------------------------

void TdmAuxiliar::Abre(const ComandoAnual& comando) {
    QrGeral.Close();
    QrGeral.SetSQL(comando.texto);
    // Commands carry both dates and some texts name just one, as receita_despesa does without
    // DATAINI, so a value with no matching parameter is skipped instead of failing.
    for (const auto& [nome, valor] : comando.parametros)
        if (auto* p = QrGeral.FindParam(nome)) p->SetValue(valor);
    QrGeral.Open();
}

void TdmAuxiliar::receita_despesa(const FiltroEntidade& f, const std::string& ANO) { Abre(Sql_receita_despesa(f, ANO)); }
void TdmAuxiliar::SALDO_ANTERIOR_CONTAS(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_SALDO_ANTERIOR_CONTAS(ANO, f)); }
void TdmAuxiliar::RECEITA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_RECEITA_ORCAMENTARIA(ANO, f)); }
void TdmAuxiliar::RESTOS_PAGAR_RECEITA(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_RESTOS_PAGAR_RECEITA(ANO, f)); }
void TdmAuxiliar::DESPESA_ORCAMENTARIA(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_DESPESA_ORCAMENTARIA(ANO, f)); }
void TdmAuxiliar::RESTOS_PAGAR_DESPESA(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_RESTOS_PAGAR_DESPESA(ANO, f)); }
void TdmAuxiliar::SALDO_EXERCICIO_SEGUINTE(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_SALDO_EXERCICIO_SEGUINTE(ANO, f)); }
void TdmAuxiliar::ATIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_ATIVO_FINANCEIRO(ANO, f)); }
void TdmAuxiliar::ATIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_ATIVO_PERMANENTE(ANO, f)); }
void TdmAuxiliar::PASSIVO_FINANCEIRO(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_PASSIVO_FINANCEIRO(ANO, f)); }
void TdmAuxiliar::PASSIVO_PERMANENTE(const std::string& ANO, const FiltroEntidade& f) { Abre(Sql_PASSIVO_PERMANENTE(ANO, f)); }
void TdmAuxiliar::VARIACOES_AUMENTATIVAS_ATIVAS(const std::string& ANO, const FiltroEntidade& f) {
    Abre(Sql_VARIACOES_AUMENTATIVAS_ATIVAS(ANO, f));
}
void TdmAuxiliar::VARIACOES_AUMENTATIVAS_PASSIVA(const std::string& ANO, const FiltroEntidade& f) {
    Abre(Sql_VARIACOES_AUMENTATIVAS_PASSIVA(ANO, f));
}

// ---- look-ups ---------------------------------------------------------------------------------------

int TdmAuxiliar::RETORNA_ENTIDADE(const std::string& E) {
    // Gives the court's code of an entity, or 0 when the entity is blank, "0", malformed or not in
    // the list. The list is opened at the first call and stays open for the next ones.
    if (!cdsEntidade.IsOpen()) cdsEntidade.Open();
    const std::string e = shell::Trim(E);
    if (e.empty() || e == "0") return 0;
    // entity codes compare as integers ("01" is entity 1); a text that is no code finds nothing
    if (!SoDigitos(e) || e.size() > 9) return 0;
    const long long empresa = std::stoll(e);
    for (cdsEntidade.First(); !cdsEntidade.Eof(); cdsEntidade.Next()) {
        if (!cdsEntidade.FieldByName("EMPRESA").IsNull() && cdsEntidade.FieldByName("EMPRESA").AsInt64() == empresa) {
            // An empty code reads as 0; any other text must be a whole number (the conversion error
            // otherwise, never another entity's 0).
            auto& f = cdsEntidade.FieldByName("CODMURAVE");
            const std::string cod = f.IsNull() ? std::string() : shell::Trim(f.AsString());
            return cod.empty() ? 0 : shell::StrToInt(cod);
        }
    }
    return 0;
}

std::string TdmAuxiliar::RETORNA_NOME_MES(int MES) {
    static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",  "JULHO",
                                        "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "ENCERRAMENTO"};
    // 13 is valid and gives ENCERRAMENTO, the closing after December; 0, 14 or a negative number
    // gives an empty text instead of reading outside the table.
    if (MES < 1 || MES > 13) return {};
    return nomes[MES - 1];
}

bool TdmAuxiliar::VALIDA_BANCO(std::string E) { return ValidaBanco(E, BancosAnuais()); }

std::string TdmAuxiliar::MensagemReconcilia(const std::string& erro) {
    return "Atenção: O seguinte erro ocorreu: \r\n\r\n" + erro + "\r\n\r\nOperação Cancelada !!!";
}

// ---- the run summary --------------------------------------------------------------------------------

void TdmAuxiliar::PreparaResumo() {
    CdsImp.Close();
    CdsImp.ClearFields();
    CdsImp.AddField("Entidade", db::FieldType::String, 155);
    CdsImp.AddField("Descr", db::FieldType::String, 255);
    CdsImp.CreateDataSet();
    entxml_.clear();

    relatorio_ = report::Relatorio{};
    auto& r = relatorio_;
    r.nome = "Relatorio";
    r.unidade = report::Unidade::Milimetro;
    r.margemMm = 6.35;
    r.dispositivoArquivoPadrao = "PDF";
    r.visualizacao.maximizada = true;
    // The width between the margins: a page 210 mm wide leaves 210 - 12.7 = 197.3 mm.
    const double largura = r.larguraPapelMm - 2 * r.margemMm;
    report::Grupo& g = r.AdicionaGrupo("GrupoEntidade", "Entidade");
    g.cabecalho.altura = 8;
    {
        report::Item& t = g.cabecalho.Adiciona(report::TipoItem::CampoDados);
        t.campo = "Entidade";
        t.topo = 1;
        t.largura = largura;
        t.altura = 6;
        t.fonte = {"Arial", 14, true, false};
    }
    g.rodape.altura = 4;
    {
        report::Item& t = g.rodape.Adiciona(report::TipoItem::Rotulo);
        t.texto = std::string(150, '.');
        t.topo = 0;
        t.largura = largura;
        t.altura = 4;
        t.fonte = {"Arial", 8, false, false};
    }
    report::Banda& d = r.AdicionaBanda(report::TipoBanda::Detalhe, 5.5);
    report::Item& t = d.Adiciona(report::TipoItem::CampoDados);
    t.campo = "Descr";
    t.largura = largura;
    t.altura = 5;
    t.fonte = {"Arial", 12, false, false};
    fonte_ = std::make_unique<report::FonteDataset>(CdsImp);
    r.dados = fonte_.get();
}

void TdmAuxiliar::LimpaResumo() {
    CdsImp.Open();
    CdsImp.EmptyDataSet();
    // Otherwise the first lines of the next summary would be filed under the last entity of this
    // one.
    entxml_.clear();
}

// Keeps the last entity line in entxml_ and stamps it on the rows that follow. After "Entidade: 1
// PREFEITURA" and "Arquivo gerado" the table holds that entity with no Descr, then the same entity
// with "Arquivo gerado".
void TdmAuxiliar::AdicionaResumo(const std::string& Descricao) {
    if (!CdsImp.IsOpen()) CdsImp.Open();
    // the grouped balance sheets name their entities as "Entidade(s): ..."
    const bool entidade =
        Descricao.find("Entidade:") != std::string::npos || Descricao.find("Entidade(s):") != std::string::npos;
    // Only the first 30 characters decide whether the entity changed: after "Entidade: 12 CAMARA
    // MUNICIPAL A", a line "Entidade: 12 CAMARA MUNICIPAL B" is taken as the same one and the
    // first text stays.
    if (entidade && Descricao.substr(0, 30) != entxml_.substr(0, 30)) entxml_ = Descricao;
    CdsImp.Append();
    CdsImp.FieldByName("Entidade").SetString(entxml_.substr(0, 155));
    if (!entidade) CdsImp.FieldByName("Descr").SetString(Descricao.substr(0, 255));
    CdsImp.Post();
}

std::vector<std::pair<std::string, std::string>> TdmAuxiliar::LinhasResumo() {
    std::vector<std::pair<std::string, std::string>> r;
    if (!CdsImp.IsOpen()) return r;
    for (CdsImp.First(); !CdsImp.Eof(); CdsImp.Next())
        r.emplace_back(CdsImp.FieldByName("Entidade").AsString(), CdsImp.FieldByName("Descr").AsString());
    return r;
}

void TdmAuxiliar::CopiaResumo(TdmAuxiliar& outro) {
    // This summary is emptied before the other is read, so outro must be another object.
    LimpaResumo();
    for (const auto& [entidade, descr] : outro.LinhasResumo()) {
        CdsImp.Append();
        CdsImp.FieldByName("Entidade").SetString(entidade);
        // An entity line has no Descr, and leaving the field unset keeps it that way in the copy.
        if (!descr.empty()) CdsImp.FieldByName("Descr").SetString(descr);
        CdsImp.Post();
    }
    entxml_ = outro.entxml_;
}

report::Relatorio& TdmAuxiliar::Relatorio() { return relatorio_; }

void TdmAuxiliar::ImprimeResumoPdf(const std::string& arquivo) {
    relatorio_.dispositivo = "PDF";
    relatorio_.arquivoSaida = arquivo;
    report::GeraPdf(relatorio_, arquivo);
}

}  // namespace qvor::monthly::anual
