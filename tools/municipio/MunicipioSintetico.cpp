#include "municipio/MunicipioSintetico.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/db/Query.h"

namespace qvor::municipio {

namespace {

constexpr int kTags = 38;
constexpr int kContasPorTag = 4;
// The commitments-issued account that the current-account document checks against the budget module's
// commitments, and its counterpart.
constexpr const char* kContaEmpenhos = "522920101";
constexpr const char* kContaCreditoEmpenhado = "622910101";
// The contract-control accounts (the registers document looks for contracts on accounts starting with 81).
constexpr const char* kContaControleContratos = "811110101";
constexpr const char* kContaContratosExecutar = "812110101";

// The analytic account j of tag t: nine digits, distinct, with no zero where a level of the chart ends.
// Tags 1 to 8 keep the roots of the current-account types' own benchmark; the others sit under a root of
// their own (ledger group, two digits of the tag).
std::string Conta(int t, int j) {
    static const char* raiz[] = {"", "8211101", "1111102", "2131101", "6211000", "1121101", "5211100", "5221100", "5221300"};
    char c[16];
    if (t <= 8)
        std::snprintf(c, sizeof c, "%s%02d", raiz[t], j + 1);
    else
        std::snprintf(c, sizeof c, "%d%d%d1%d0101", 1 + (t - 1) % 8, 1 + (t - 1) / 9, 1 + (t - 1) % 9, j + 1);
    return c;
}
// The prefix shared by the accounts of tag t only.
std::string Raiz(int t) { return Conta(t, 0).substr(0, t <= 8 ? 7 : 3); }
const char* Natureza(int t) { return (t % 3 == 1) ? "C" : "D"; }

// A valid CPF from the nine-digit base n.
std::string Cpf(long long n) {
    std::string d = std::to_string(100000000 + n % 800000000);
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * static_cast<int>(d.size() + 1 - i);
        const int r = (soma * 10) % 11;
        d += static_cast<char>('0' + (r == 10 ? 0 : r));
    }
    return d;
}

// A valid CNPJ (digits only) from the eight-digit base n, branch 0001.
std::string Cnpj(long long n) {
    std::string d = std::to_string(10000000 + n % 90000000) + "0001";
    for (int k = 0; k < 2; ++k) {
        static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * (k == 0 ? p1[i] : p2[i]);
        const int r = soma % 11;
        d += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    return d;
}

// One pair of journal lines of the same amount and keys: debited on `debito`, credited on `credito`. The
// columns not given take the routine entry's values.
void ParDiario(db::Connection& c, const std::string& debito, const std::string& credito, const std::string& data, int ug,
               const std::string& valor, const std::map<std::string, std::string>& colunas) {
    std::map<std::string, std::string> v = {
        {"DB", "0"}, {"ISF", "'F'"}, {"IE", "4"}, {"FONGRUPO", "'01'"}, {"FONCODIGO", "'500'"}, {"FONINDUSO", "'1'"},
        {"FONRO", "'1500'"}, {"VINGRUPO", "'110'"}, {"VINCODIGO", "'0000'"}, {"VINCODIGO_DET", "'0000'"},
        {"BANCO", "'001'"}, {"AGENCIA", "1000"}, {"DVAGENCIA", "'1'"}, {"CONTA", "500"}, {"CONTA_XML", "500"},
        {"DVCONTA_XML", "'7'"}, {"FORN_TIPO", "'01'"}, {"FORN_IDENT", "10000000"}, {"FK_DESFOR", "1"}, {"CODIF", "1"},
        {"CODRE", "'111250000'"}, {"NDOC", "1"}, {"ANO_DOC", "'2026'"}, {"PKEMP", "1"}, {"FICHA_DES", "1"},
        {"TPEM_NDOC", "'1'"}, {"LICIT", "'1'"}, {"NUMLIC", "'1/2026'"}, {"REGIMEDESPESA", "'1'"}, {"CONVENIO_TIPO", "'01'"},
        {"CONTRATO_TIPO", "'01'"}, {"NUMCONV", "1"}, {"ANO_CONV", "'2026'"}, {"CONTR_GESTAO", "1"},
        {"ANO_CONTR_GESTAO", "'2026'"}, {"AD_PERIODO", "'30'"}, {"PROCESSO", "'100/2026'"}, {"LEI_NUMERO", "'1234'"},
        {"LEI_ANO", "'2025'"}, {"NUMEROATO", "10"}, {"TIPOATO", "'1'"}, {"ATO_ANO", "'2026'"}, {"GRUPO_DES", "'3'"},
        {"CODCONTRIBUICAO", "'01'"}, {"CDFUNCAO", "'04'"}, {"CDSUBFUNCAO", "'122'"}, {"CDPROGRAMA", "'0001'"},
        {"CDPROJATIV", "'2001'"}, {"CDCATEC", "'33903900'"}, {"UO", "'02001'"}, {"UE", "'001'"}, {"CODLO", "'001'"},
        {"ORGAORECEBEDOR", "'01'"}, {"ORGAOCONCESSOR", "'01'"}, {"SEQUENCIA", "0"}, {"EVENTO", "'10'"}, {"GRUPO", "'1'"},
        {"DISCRI", "'LANCAMENTO DE CADASTRO'"}, {"MES", "'01'"}};
    for (const auto& [k, x] : colunas) v[k] = x;
    for (int lado = 0; lado < 2; ++lado) {
        std::string cols = "PK_CONDIA_TCE, EMPRESA, UG, BALCO, BALCOC, DATAE, DATA_XML, DEBIT, CREDI, NATCONTRAPARTIDA";
        std::string vals = "NULL, " + std::to_string(ug) + ", " + std::to_string(ug) + ", '" + (lado ? credito : debito) +
                           "', '" + (lado ? debito : credito) + "', DATE '" + data + "', DATE '" + data + "', " +
                           (lado ? "0, " + valor : valor + ", 0") + (lado ? ", 'C'" : ", 'D'");
        for (const auto& [k, x] : v) {
            cols += ", " + k;
            vals += ", " + x;
        }
        c.ExecuteImmediate("INSERT INTO CONDIA_TCE (" + cols + ") VALUES (" + vals + ")");
    }
}

// The last day of month m (1..12) of 2026 as "YYYY-MM-DD", or a day inside it.
std::string DiaDoMes(int m, int dia) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char b[32];
    std::snprintf(b, sizeof b, "2026-%02d-%02d", m, std::min(dia, dias[m - 1]));
    return b;
}

// The sizes of the municipality for a journal of `linhas` lines (the full benchmark's at 1,000,000).
struct Dimensoes {
    long long linhas = 0;
    unsigned semente = 0;
    int meses = 1;  // months of routine entries (1..12); 13 and 14 add the closing entries of 31 December
    int entidades = 0;
    int fornecedores = 0, empenhos = 0, contratos = 0, convenios = 0, contasBancarias = 0;
    bool emendas = false;  // the amendments with a journal of fewer than seven months (first used in April)
};

int Escala(long long linhas, long long porUnidade, int minimo, int maximo) {
    return static_cast<int>(std::clamp<long long>(linhas / porUnidade, minimo, maximo));
}

void Executa(db::Connection& c, const std::string& sql) { c.ExecuteImmediate(sql); }

// The journal of January: `linhas` lines in pairs, each pair one entry of the same amount and the same
// current-account keys, debited on an account of debit nature and credited on one of credit nature, so
// that every account and every key moves on its own side only and debits equal credits per entity, day
// and kind of entry. Every 50th entry opens the year (IE 1, dated the 1st), the next one is a budget
// opening (IE 2), the others are routine entries (IE 4). Keys vary over small domains: sources of funds,
// bank domiciles, suppliers, revenue codes of the court's list, commitments, contracts, agreements,
// management contracts and the receiving and granting bodies.
void Diario(db::Connection& c, const Dimensoes& d, const std::vector<std::string>& devedoras,
            const std::vector<std::string>& credoras) {
    std::string ld, lc;  // the accounts as texts of nine-character codes, read back by position
    for (const auto& x : devedoras) ld += x;
    for (const auto& x : credoras) lc += x;
    const std::string nd = std::to_string(devedoras.size()), nc = std::to_string(credoras.size());
    const std::string sql =
        "EXECUTE BLOCK AS\n"
        "DECLARE I BIGINT = 0;\n"
        "DECLARE M BIGINT;\n"
        "DECLARE C VARCHAR(9);\n"
        "DECLARE CC VARCHAR(9);\n"
        "DECLARE LD VARCHAR(4000) = '" + ld + "';\n"
        "DECLARE LC VARCHAR(4000) = '" + lc + "';\n"
        "DECLARE UG INTEGER;\n"
        "DECLARE IE INTEGER;\n"
        "DECLARE V NUMERIC(18,2);\n"
        "DECLARE DT DATE;\n"
        "BEGIN\n"
        "  WHILE (I < " + std::to_string(d.linhas) + ") DO\n"
        "  BEGIN\n"
        "    M = I / 2;\n"
        "    C = SUBSTRING(LD FROM 1 + 9 * MOD(M, " + nd + ") FOR 9);\n"
        "    CC = SUBSTRING(LC FROM 1 + 9 * MOD(M, " + nc + ") FOR 9);\n"
        "    IF (MOD(I, 2) = 1) THEN BEGIN C = CC; CC = SUBSTRING(LD FROM 1 + 9 * MOD(M, " + nd + ") FOR 9); END\n"
        "    UG = 1 + MOD(M / 11, " + std::to_string(d.entidades) + ");\n"
        "    IE = IIF(MOD(M, 50) = 0, 1, IIF(MOD(M, 50) = 1, 2, 4));\n"
        "    IF (IE = 4 AND " + std::to_string(d.meses) + " >= 13 AND MOD(M, 50) BETWEEN 25 AND 26) THEN IE = 33;\n"
        "    IF (IE = 4 AND " + std::to_string(d.meses) + " >= 13 AND MOD(M, 50) = 27) THEN IE = 32;\n"
        "    IF (IE = 4 AND " + std::to_string(d.meses) + " >= 14 AND MOD(M, 50) BETWEEN 28 AND 29) THEN IE = 34;\n"
        "    V = 1 + CAST(MOD(M * 7919 + " + std::to_string(d.semente % 100000) + ", 100000) AS NUMERIC(18,2)) / 100;\n"
        "    DT = IIF(IE = 1, DATE '2026-01-01', IIF(IE = 2 OR " + std::to_string(d.meses) + " = 1,\n"
        "      DATEADD(CAST(MOD(M / 3, 31) AS INTEGER) DAY TO DATE '2026-01-01'),\n"
        "      DATEADD(CAST(MOD(M / 3, 28) AS INTEGER) DAY TO DATEADD(CAST(MOD(M / 13, " +
        std::to_string(std::min(d.meses, 12)) + ") AS INTEGER) MONTH TO DATE '2026-01-01'))));\n"
        "    IF (IE > 30) THEN DT = DATE '2026-12-31';\n"
        "    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, BALCOC, ISF, DATAE, DATA_XML, IE, DEBIT, CREDI,\n"
        "      FONGRUPO, FONCODIGO, FONINDUSO, FONRO, VINGRUPO, VINCODIGO, VINCODIGO_DET, BANCO, AGENCIA, DVAGENCIA, CONTA,\n"
        "      CONTA_XML, DVCONTA_XML, FORN_TIPO, FORN_IDENT, FK_DESFOR, CODIF, CODRE, NDOC, ANO_DOC, PKEMP, FICHA_DES,\n"
        "      TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, CONVENIO_TIPO, CONTRATO_TIPO, CONTRATO, NUMCONTRATO, ANO_CONTRATO,\n"
        "      NUMCONV, ANO_CONV, CONTR_GESTAO, ANO_CONTR_GESTAO, AD_PERIODO, PROCESSO, LEI_NUMERO, LEI_ANO, NUMEROATO,\n"
        "      TIPOATO, ATO_ANO, GRUPO_DES, CODCONTRIBUICAO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, UO,\n"
        "      UE, CODLO, NATCONTRAPARTIDA, ORGAORECEBEDOR, ORGAOCONCESSOR, SEQUENCIA, EVENTO, GRUPO, DISCRI, MES)\n"
        "    VALUES (NULL, 0, :UG, :UG, :C, :CC, IIF(MOD(:M / 7, 2) = 0, 'F', 'P'), :DT, :DT, :IE,\n"
        "      IIF(MOD(:I, 2) = 0, :V, 0), IIF(MOD(:I, 2) = 1, :V, 0),\n"
        "      LPAD(1 + MOD(:M / 5, 9), 2, '0'), '500', '1', '1500', '110', '0000', '0000', '001',\n"
        "      1000 + MOD(:M / 3, 7), '1', 500 + MOD(:M / 11, 40), 500 + MOD(:M / 11, 40), '7',\n"
        "      DECODE(MOD(MOD(:M / 17, " + std::to_string(d.fornecedores) + "), 5), 1, '02', 2, '03', 3, '04', 4, '07', '01'),\n"
        "      10000000 + MOD(:M / 17, " + std::to_string(d.fornecedores) + "), 1 + MOD(:M / 17, " +
        std::to_string(d.fornecedores) + "), 1 + MOD(:M / 17, " + std::to_string(d.fornecedores) + "),\n"
        "      '1112500' || MOD(:M / 19, 9), 1 + MOD(:M / 7, " + std::to_string(d.empenhos) + "), '2026',\n"
        "      1 + MOD(:M / 7, " + std::to_string(d.empenhos) + "), 1 + MOD(:M / 7, 50), '1',\n"
        "      DECODE(MOD(:M / 7, 6), 3, '5', 4, '6', 5, '9', '1'), '1/2026', '1', '01', '01',\n"
        "      LPAD(1 + MOD(:M / 23, " + std::to_string(d.contratos) + "), 4, '0') || '/26', 1 + MOD(:M / 23, " +
        std::to_string(d.contratos) + "), '2026',\n"
        "      1 + MOD(:M / 29, " + std::to_string(d.convenios) + "), '2026', 1 + MOD(:M / 31, 10), '2026', '30',\n"
        "      '100/2026', '1234', '2025', IIF(MOD(:M / 37, 5) = 4, NULL, 10 + MOD(:M / 37, 5)), '1',\n"
        "      IIF(MOD(:M / 37, 5) = 4, NULL, '2026'), '3', '01',\n"
        "      '04', '122', '0001', '2001', '33903900', '02001', '001', '001',\n"
        "      IIF(MOD(:I, 2) = 0, 'D', 'C'), '01', '01', :M, '10', '1', 'HISTORICO DO LANCAMENTO', '01');\n"
        "    I = I + 1;\n"
        "  END\n"
        "END";
    c.ExecuteImmediate(sql);
}


// The pension fund's year: investment funds registered in January (fixed-income class, no benchmark
// required), its managers' certificate, each fund's movement of every month, the revenue statement (DRPA)
// of every month, the investment-return statement (DREI) of each quarter's month and instalment agreements
// with their movements and paid instalments (each registered in the last month of a four-month period and
// moved in that period's last month and every later one's but August's, so that the second period moves
// nothing; with January only, registered and moved in it). November has no fund movement (its document is
// the negative declaration; the first fund loses in March, a yield below zero, and redeems nothing in any
// month). Months: the journal's (1: January only, with an instalment movement of its own). Every value is
// one that the writers' own checks accept.
void Previdencia(db::Connection& c, int entidade, int fundos, int acordos, int meses) {
    const std::string e = std::to_string(entidade);
    const std::string nm = std::to_string(std::min(meses, 12));
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= " + std::to_string(fundos) + ") DO BEGIN "
               "INSERT INTO TABFUNDOINVEST (PK_TABFUNDOINVEST, DB, CODFI, EMPRESA, COD_TCE, MESANOENVIO, TIPOENVIO, FUNDOTIPO, "
               "CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, "
               "PRAZORESGATETIPO, DTAPLICINICIAL, VLRAPLICINICIAL, QTDINICIALCOTAS, VLRINICIALUNITCOTA, TPIDENTIFICACAO) "
               "VALUES (NULL, 0, :I, " + e + ", 100 + :I, '01/2026', 'I', 'C', '11.222.333/0001-81', "
               "'FUNDO RENDA FIXA SINTETICO ' || :I, 406, 100, 10 + :I, 20, 1500000.5 + :I * 1000, 300 + :I, 'IND', "
               "DATE '2026-01-05', 10000 * :I, 1234.56789, 8.1, 'N'); "
               "K = 1; WHILE (K <= " + nm + ") DO BEGIN IF (:K <> 11) THEN "
               "INSERT INTO TABFUNDOINVESTMOV (DB, CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, RENDIMENTOPERIODO, "
               "SALDO, NUMERODOCUMENTOAPR, VALUEATRISK, VOLATILIDADE, FATORELEVANTE, PROVISIONAMENTO, QTDCOTAS, VALORUNITCOTA, "
               "QTDCOTISTAS, PATRIMONIOLIQUIDO, OUTROSVALORES) VALUES (0, 0, :I, LPAD(:K, 2, '0'), 10 + :I, 0, 150.25, "
               "IIF(:K = 3 AND :I = 1, -456.78, 1234.567 * :I), 98765.43 * :I, 'APR ' || :I || '/2026', 1.25, 2.5, '', 0, "
               "8000.123456, 12.3456789, 300 + :I, "
               "1500000.5 + :I * 1000, 'N'); K = K + 1; END "
               "I = I + 1; END END");
    Executa(c, "INSERT INTO TABFUNDOINVCERTIF (PK_TABFUNDOINVCERTIF, DB, EMPRESA, POSSUICERT, NIVELCERT, VIGENI, VIGENF) "
               "VALUES (NULL, 0, " + e + ", 'S', 2, DATE '2025-01-15', DATE '2027-01-14')");
    Executa(c, "EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= " + nm + ") DO BEGIN "
               "INSERT INTO ZMV_DRPA (PK_ZMV_DRPA, DB, EMPRESA, MESREF, CPA_PREVISTO, CPA_RECEBIDO, CSE_PREVISTO, CSE_RECEBIDO, "
               "PAR_PREVISTO, PAR_RECEBIDO, AEQ_PREVISTO, AEQ_RECEBIDO, ACO_PREVISTO, ACO_RECEBIDO, ACODF_PREVISTO, ACODF_RECEBIDO, "
               "CPR_PREVISTO, CPR_RECEBIDO, RCMT_PREVISTO, RCMT_RECEBIDO, OBS) VALUES (NULL, 0, " + e + ", LPAD(:K, 2, '0'), "
               "150000.5, 149000.25, 98000, 97500.1, 12000, 11000, 0, 0, 5000, 4999.99, 0, 0, 3000, 2990.5, 700, 700, "
               "IIF(:K = 1, 'RECEITAS DE JANEIRO', 'RECEITAS DO MES ' || :K)); "
               "IF (:K = 1 OR MOD(:K, 3) = 0) THEN "
               "INSERT INTO ZMV_DREI (PK_ZMV_DREI, DB, EMPRESA, MESREF, RENTACUM, DTAVALIACAO, RENTMETA, INFLACUM, OBS) "
               "VALUES (NULL, 0, " + e + ", LPAD(:K, 2, '0'), 1.05 * :K, DATE '2025-12-31', 5.25, 0.42 * :K, "
               "IIF(:K = 1, 'RENTABILIDADE DE JANEIRO', 'RENTABILIDADE DO MES ' || :K)); "
               "K = K + 1; END END");
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE A BIGINT; DECLARE M BIGINT; DECLARE K INTEGER; BEGIN "
               "WHILE (I <= " + std::to_string(acordos) + ") DO BEGIN "
               "K = IIF(" + nm + " = 1, 1, 4 + 4 * MOD(I - 1, 3)); "
               "INSERT INTO ZMV_CADDPARC (PK_ZMV_CADDPARC, DB, ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, "
               "MESENVIO) VALUES (NULL, 0, 0, 100 + :I, " + e + ", DATE '2025-12-15', DATE '2026-01-10', 60, 250000.75 * :I, "
               "LPAD(:K, 2, '0') || '/2026') RETURNING ID INTO :A; "
               "WHILE (K <= " + nm + ") DO BEGIN IF (:K <> 8) THEN BEGIN "
               "INSERT INTO ZMV_MOVDPARC (PK_ZMV_MOVDPARC, ID, IDCADPARC, MESREF, SLDINICIAL, JUR_ATU_MON_ANT, TOTAPREV, "
               "JUR_ATU_MON_PREV, TOTRECEB, JUR_ATU_MON_REC, JUROS_MULTA_REC, SLDFINAL, JUR_ATU_MON_SLD) VALUES (NULL, 0, :A, "
               "LPAD(:K, 2, '0'), 250000.75 * :I, 0, 4166.68 * :I, 300, 4166.68 * :I, 299.99, 0, 246834.07 * :I, 1200.25) "
               "RETURNING ID INTO :M; "
               "INSERT INTO ZMV_MOVDPARC_DET (PK_ZMV_MOVDPARC_DET, ID, DB, ID_MOVDPARC, NPARC) VALUES (NULL, 0, 0, :M, 1); "
               "END K = K + 4; END "
               "I = I + 1; END END");
}

// Beyond January, the pension fund's other kinds of row: six funds registered from February on, one a month,
// each of another kind (CNPJ, SELIC code, real estate), redemption term (indefinite, days, years, date),
// identification (none, ISIN, other code) and framing (one in a foreign currency), with their six
// providers (the manager by CNPJ or by CPF) and their movements, every other one with other amounts
// received; a change of January's first fund in March; notes on an instalment agreement and its
// movement, and December's movement of the first agreement without paid instalments.
void PrevidenciaAno(db::Connection& c, int entidade, int meses) {
    const std::string e = std::to_string(entidade);
    const std::string nm = std::to_string(std::min(meses, 12));
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE F INTEGER; BEGIN "
               "WHILE (I <= 6 AND 1 + I <= " + nm + ") DO BEGIN F = 50 + I; "
               "INSERT INTO TABFUNDOINVEST (PK_TABFUNDOINVEST, DB, CODFI, EMPRESA, COD_TCE, MESANOENVIO, TIPOENVIO, FUNDOTIPO, "
               "CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, "
               "PRAZORESGATETIPO, PRAZORESGATE, PRAZORESGATEDT, DTAPLICINICIAL, VLRAPLICINICIAL, QTDINICIALCOTAS, "
               "VLRINICIALUNITCOTA, TPIDENTIFICACAO, NRIDENTIFICACAO, MOEDA, BENCHMARK, CLASSE, SUBCLASSE, OBSERVACAO) "
               "VALUES (NULL, 0, :F, " + e + ", 200 + :I, LPAD(1 + :I, 2, '0') || '/2026', 'I', "
               "DECODE(MOD(:I, 3), 0, 'C', 1, 'S', 'I'), DECODE(MOD(:I, 3), 0, '11.222.333/0001-81', 1, '' || (123450 + :I), "
               "'IMOVEL-' || :I), 'FUNDO DO ANO ' || :I, IIF(:I = 4, 416, 406), 100, 5 + :I, 20, 800000.25 * :I, 100 + :I, "
               "DECODE(MOD(:I, 4), 0, 'IND', 1, 'DIA', 2, 'ANO', 'DATA'), 30, DATE '2030-12-31', "
               "DATEADD(:I MONTH TO DATE '2026-01-10'), 5000 * :I, 321.12345, 15.5, DECODE(MOD(:I, 3), 0, 'N', 1, 'I', 'O'), "
               "'BRSINT00000' || :I, 'DOLAR AMERICANO', 'CDI', 'CLASSE SENIOR', 'SUBCLASSE UNICA', 'FUNDO REGISTRADO NO ANO'); "
               "INSERT INTO TABFUNDOINVCUSTOD (PK_TABFUNDOINVCUSTOD, DB, CODFICUSTOD, CODFI, NOMECUSTODIANTE, CNPJ, "
               "TOTPATRIMCUSTODIANTE, TEMPOATUACAO) VALUES (:F, 0, :F, :F, 'CUSTODIANTE SINTETICO', '22.333.444/0001-05', "
               "9000000.5, 12); "
               "INSERT INTO TABFUNDOINVCORRET (PK_TABFUNDOINVCORRET, DB, CODFICORRET, CODFI, NOMECORRETORA, CNPJ, TEMPOATUACAO) "
               "VALUES (:F, 0, :F, :F, 'CORRETORA SINTETICA', '33.444.555/0001-10', 8); "
               "INSERT INTO TABFUNDOINVCONSULT (PK_TABFUNDOINVCONSULT, DB, CODFICONSULT, CODFI, NOMECONSULTORIA, CNPJ, "
               "TEMPOATUACAO) VALUES (:F, 0, :F, :F, 'CONSULTORIA SINTETICA', '44.555.666/0001-20', 5); "
               "INSERT INTO TABFUNDOINVGESTOR (PK_TABFUNDOINVGESTOR, DB, CODFIGESTOR, CODFI, NOMEGESTOR, CODTIP, CPFCNPJ, "
               "TOTPATRIMGESTOR, TEMPOATUACAO) VALUES (:F, 0, :F, :F, 'GESTOR SINTETICO', IIF(MOD(:I, 2) = 0, '01', '02'), "
               "IIF(MOD(:I, 2) = 0, '55.666.777/0001-30', '123.456.789-09'), 7000000, 15); "
               "INSERT INTO TABFUNDOINVADMIN (PK_TABFUNDOINVADMIN, DB, CODFIADMIN, CODFI, NOMEADMINISTRADORA, CNPJ, "
               "TOTPATRIMADMIN, TEMPOATUACAO) VALUES (:F, 0, :F, :F, 'ADMINISTRADORA SINTETICA', '66.777.888/0001-40', "
               "6000000, 20); "
               "INSERT INTO TABFUNDOINVDISTR (PK_TABFUNDOINVDISTR, DB, CODFIDISTR, CODFI, NOMEDISTRIBUIDOR, CNPJ, TEMPOATUACAO) "
               "VALUES (:F, 0, :F, :F, 'DISTRIBUIDORA SINTETICA', '77.888.999/0001-50', 3); "
               "K = 1 + :I; WHILE (K <= " + nm + ") DO BEGIN IF (:K <> 11) THEN "
               "INSERT INTO TABFUNDOINVESTMOV (DB, CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, RENDIMENTOPERIODO, "
               "SALDO, NUMERODOCUMENTOAPR, VALUEATRISK, VOLATILIDADE, FATORELEVANTE, PROVISIONAMENTO, QTDCOTAS, VALORUNITCOTA, "
               "QTDCOTISTAS, PATRIMONIOLIQUIDO, OUTROSVALORES, DESCROUTROSVALORES, OUTROSVALORESRECEBIDOS, OBSERVACAO) "
               "VALUES (0, 0, :F, LPAD(:K, 2, '0'), 5 + :I, 10.5, 0, 99.99 * :I, 5000 * :I, 'APR ' || :F || '/2026', 0.75, 1.5, "
               "'', 0, 321.12345, 15.5, 100 + :I, 800000.25 * :I, IIF(MOD(:I, 2) = 0, 'S', 'N'), "
               "IIF(MOD(:I, 2) = 0, 'DIVIDENDOS RECEBIDOS', NULL), IIF(MOD(:I, 2) = 0, 321.5, NULL), 'MOVIMENTO DO MES'); "
               "K = K + 1; END "
               "I = I + 1; END "
               "IF (" + nm + " >= 3) THEN "
               "INSERT INTO TABFUNDOINVEST (PK_TABFUNDOINVEST, DB, CODFI, EMPRESA, COD_TCE, MESANOENVIO, TIPOENVIO, FUNDOTIPO, "
               "CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, "
               "PRAZORESGATETIPO, DTAPLICINICIAL, VLRAPLICINICIAL, QTDINICIALCOTAS, VLRINICIALUNITCOTA, TPIDENTIFICACAO) "
               "VALUES (NULL, 0, 60, " + e + ", 101, '03/2026', 'A', 'C', '11.222.333/0001-81', "
               "'FUNDO RENDA FIXA SINTETICO 1 ALTERADO', 406, 100, 12, 20, 1600000.5, 310, 'IND', DATE '2026-01-05', 10000, "
               "1234.56789, 8.1, 'N'); "
               "END");
    Executa(c, "UPDATE ZMV_CADDPARC SET OBS = 'PARCELAMENTO DE CONTRIBUICOES EM ATRASO' WHERE EMPRESA = " + e +
                   " AND CODMURAVE = 101");
    Executa(c, "UPDATE ZMV_MOVDPARC SET OBS = 'PARCELAS DO QUADRIMESTRE' WHERE MESREF = '04'");
    Executa(c, "DELETE FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC IN (SELECT M.ID FROM ZMV_MOVDPARC M JOIN ZMV_CADDPARC P ON "
               "P.ID = M.IDCADPARC WHERE M.MESREF = '12' AND P.CODMURAVE = 101)");
}

// The month (1..12) in which the k-th register (from 1) is first used, spread over the journal's months.
int MesDoCadastro(const Dimensoes& d, int k) { return 1 + (k - 1) % std::min(d.meses, 12); }

// The journal entries that use a register for the first time, so that the registers document of some month
// carries each kind: each bank account of the city hall moved on its own (on the bank-domicile account
// against the financial-availability one), each contract on the contract-control accounts, two application
// codes of the court's groups, and the amendments (terms) of the first contracts and agreements.
void PrimeirosUsos(db::Connection& c, const Dimensoes& d) {
    for (int i = 1; i <= d.contasBancarias; ++i) {
        char conta[16];
        std::snprintf(conta, sizeof conta, "'%06d-X'", i);
        ParDiario(c, Conta(2, 0), Conta(1, 0), DiaDoMes(MesDoCadastro(d, i), 10), 1, std::to_string(100 + i) + ".25",
                  {{"CONTA", conta}});
    }
    for (int i = 1; i <= d.contratos; ++i) {
        char contrato[16];
        std::snprintf(contrato, sizeof contrato, "'%04d/26'", i);
        ParDiario(c, kContaControleContratos, kContaContratosExecutar, DiaDoMes(MesDoCadastro(d, i), 12), 1,
                  std::to_string(1000 + i) + ".00", {{"CONTRATO", contrato}, {"NUMCONTRATO", std::to_string(i)}});
    }
    const std::pair<const char*, const char*> codigos[] = {{"'200'", "'0001'"}, {"'300'", "'0002'"}};
    int k = 0;
    for (const auto& [grupo, codigo] : codigos) {
        ++k;
        Executa(c, std::string("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME) "
                               "VALUES (") + std::to_string(k) + ", 0, " + grupo + ", " + codigo + ", " + codigo +
                       ", 'CODIGO DE APLICACAO SINTETICO " + std::to_string(k) + "')");
        ParDiario(c, Conta(2, 1), Conta(1, 1), DiaDoMes(MesDoCadastro(d, k + 1), 15), 1, "77.70",
                  {{"VINGRUPO", grupo}, {"VINCODIGO", codigo}, {"VINCODIGO_DET", codigo}});
    }
    // a FUNDEB application code and a supplier marked for re-sending in June as changes
    if (d.meses >= 6) {
        Executa(c, "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME, REENVIO, "
                   "TIPOREENVIO) VALUES (3, 0, '264', '0001', '0001', 'FUNDEB SINTETICO', 6, 'ALTERACAO')");
        Executa(c, "UPDATE DESFOR SET REENVIO = 6, TIPOREENVIO = 'ALTERACAO' WHERE PK_DESFOR = 2");
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string data = DiaDoMes(MesDoCadastro(d, i + 1), 20);
        char contrato[16];
        std::snprintf(contrato, sizeof contrato, "'%04d/26'", i);
        Executa(c, "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR, "
                   "FK_CONTRATOS) VALUES (" + std::to_string(i) + ", 0, " + contrato + ", '" + std::to_string(i) + "/26', DATE '" +
                   data + "', 'PRORROGACAO DE PRAZO E ACRESCIMO DE VALOR DO CONTRATO', " + std::to_string(1500 * i) + ".50, " +
                   std::to_string(i) + ")");
        Executa(c, "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, TERMO, DTLAN, DESCRICAO, VALOR, FK_CADCONV) "
                   "VALUES (" + std::to_string(i) + ", 0, '" + std::to_string(i) + "/26', DATE '" + data +
                   "', 'PRORROGACAO DE PRAZO DO CONVENIO', " + std::to_string(700 * i) + ".00, " + std::to_string(i) + ")");
    }
}

// Four parliamentary amendments of the city hall, each of another legal basis (law, decree, resolution,
// ordinance), kind and destination, two of them with a bank account opened for them, each with its author,
// its appropriation (function, subfunction, an application code of the amendment groups) and the journal's
// first use of its code in April to July (April's document takes everything up to it); with a shorter
// journal, all four in April.
void Emendas(db::Connection& c, const Dimensoes& d) {
    if (d.meses < 7 && !d.emendas) return;
    Executa(c, "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (1, 0, '10', 'SAUDE')");
    Executa(c, "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (1, 0, '301', 'ATENCAO BASICA')");
    Executa(c, "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (2, 0, '302', 'ASSISTENCIA HOSPITALAR')");
    static const char* fundamento[] = {"L", "D", "R", "P"};
    static const char* tipo[] = {"INDIVIDUAL", "INDIVIDUAL", "BANCADA", "COMISSAO"};
    static const char* transferencia[] = {"ESPECIAL", "FINALIDADE", "", ""};
    for (int i = 1; i <= 4; ++i) {
        const std::string k = std::to_string(i), pkv = std::to_string(10 + i), grupo = "'80" + std::to_string(i - 1) + "'";
        const std::string codigo = "'0" + std::to_string(10 + i) + "'";
        Executa(c, "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME) VALUES (" +
                       pkv + ", 0, " + grupo + ", " + codigo + ", " + codigo + ", 'EMENDA PARLAMENTAR SINTETICA " + k + "')");
        Executa(c, "INSERT INTO EP_EMENDA (PK_EP_EMENDA, DB, EMPRESA, ESFERA_ORIGEM, TIPO_EMENDA, TIPO_TRANSFERENCIA, "
                   "FUNDLEGAL, NUMERO_EMENDA, ANO, OBJETO, FINALIDADE, DESTINACAO) VALUES (" + k + ", 0, 1, '" +
                   (i % 2 ? "FEDERAL" : "ESTADUAL") + "', '" + tipo[i - 1] + "', '" + transferencia[i - 1] + "', '" +
                   fundamento[i - 1] + "', '" + std::to_string(2026000 + i) + "', 2026, 'AQUISICAO DE EQUIPAMENTOS PARA A "
                   "UNIDADE DE SAUDE " + k + "', 'FORTALECIMENTO DA ATENCAO BASICA DO MUNICIPIO', " + (i % 2 ? "1" : "2") + ")");
        Executa(c, "INSERT INTO EP_AUTOR (PK_EP_AUTOR, DB, NOME) VALUES (" + k + ", 0, 'DEPUTADO SINTETICO NUMERO " + k + "')");
        Executa(c, "INSERT INTO EP_EMENDA_AUTOR (PK_EP_EMENDA_AUTOR, DB, FK_EP_EMENDA, FK_EP_AUTOR) VALUES (" + k + ", 0, " + k +
                   ", " + k + ")");
        Executa(c, "INSERT INTO EP_DOTACAO (PK_EP_DOTACAO, DB, FK_EP_EMENDA, FK_VINCODIGO, FK_TABFUNCAO, FK_TABSUBFUNCAO) "
                   "VALUES (" + k + ", 0, " + k + ", " + pkv + ", 1, " + (i % 2 ? "1" : "2") + ")");
        if (i <= 2)
            Executa(c, "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_EP_EMENDA, FK_DESCON, DESCRICAO) "
                       "VALUES (" + k + ", 0, '000001-X', '00000" + k + "', " + k + ", 1, 'CONTA DA EMENDA " + k + "')");
        ParDiario(c, Conta(2, 2), Conta(1, 2), DiaDoMes(d.meses >= 7 ? 3 + i : 4, 18), 1, "1234.56",
                  {{"VINGRUPO", grupo}, {"VINCODIGO", codigo}, {"VINCODIGO_DET", codigo}});
    }
}

// The chamber's (entity 2's) own registers of January, so that its registers document, which the city hall
// imports and re-sends in the court's earlier layout, carries every kind: an application code the journal
// first uses for it, a bank account, a contract on the contract-control accounts and an agreement, each
// with a commitment of its own and a term signed in January; and a FUNDEB code it re-sends in February.
void CadastrosCamara(db::Connection& c, const Dimensoes& d) {
    if (d.entidades < 2) return;
    Executa(c, "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME) VALUES (21, 0, "
               "'220', '0021', '0021', 'CODIGO DE APLICACAO DA CAMARA')");
    ParDiario(c, Conta(2, 1), Conta(1, 1), DiaDoMes(1, 16), 2, "55.50",
              {{"VINGRUPO", "'220'"}, {"VINCODIGO", "'0021'"}, {"VINCODIGO_DET", "'0021'"}});
    Executa(c, "INSERT INTO DESCON (PK_DESCON, DB, CONTA, NOME, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, "
               "DVAGENCIA_XML, BALCO) VALUES (100, 0, '000100-X', 'CONTA MOVIMENTO DA CAMARA', 2, '001', '1234-5', '10100', '7', "
               "'1234', '5', '" + Conta(2, 0) + "')");
    ParDiario(c, Conta(2, 0), Conta(1, 0), DiaDoMes(1, 11), 2, "321.00", {{"CONTA", "'000100-X'"}});
    Executa(c, "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, FUNDLEGAL, MODALI, "
               "PROCLIC, EMPRESA, CODIF, FK_CODIF) VALUES (100, 0, '0100/26', '2026', '01', 'MANUTENCAO DO PREDIO DA CAMARA', "
               "DATE '2025-12-18', DATE '2026-12-31', 24000, '8666', 'PREGAO', 'PL100', 2, 1, 1)");
    ParDiario(c, kContaControleContratos, kContaContratosExecutar, DiaDoMes(1, 13), 2, "2100.00",
              {{"CONTRATO", "'0100/26'"}, {"NUMCONTRATO", "100"}});
    Executa(c, "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR, "
               "FK_CONTRATOS) VALUES (100, 0, '0100/26', '1/26', DATE '2026-01-22', 'ACRESCIMO DE VALOR DO CONTRATO DA CAMARA', "
               "1200.00, 100)");
    Executa(c, "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, CODIF, FK_CODIF, FK_CODIF_CONC, NUMCONV, ANO, TIPO, "
               "NOME, ESPECIF, DATA, DTVENC, VINGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, VALOR) VALUES (100, 0, 'CV100', "
               "2, 100, 1, 2, 100, '2026', '01', 'CONVENIO DA CAMARA', 'CONVENIO DE COOPERACAO DA CAMARA', DATE '2025-12-20', "
               "DATE '2026-12-31', '110', '1', '46/2025', '78/2025', 30000)");
    // the allocation of the first budget line is the chamber's (keys above the generated commitments, below the
    // procurement year's)
    Executa(c, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, FK_DESDIS, NEMPG, TPEM, PRODU, CODIF, FK_CADCONV) "
               "VALUES (4001, 0, 4001, 1, DATE '2026-01-20', 500, 1, 4001, 'OR', 'MATERIAL DO CONVENIO DA CAMARA', 1, 100)");
    Executa(c, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, FK_DESDIS, NEMPG, TPEM, PRODU, CODIF, CONTRATO, "
               "FK_CONTRATOS) VALUES (4002, 0, 4002, 1, DATE '2026-01-21', 700, 1, 4002, 'OR', 'MANUTENCAO DO PREDIO DA "
               "CAMARA', 1, '0100/26', 100)");
    Executa(c, "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, TERMO, DTLAN, DESCRICAO, VALOR, FK_CADCONV) VALUES "
               "(100, 0, '1/26', DATE '2026-01-25', 'PRORROGACAO DE PRAZO DO CONVENIO DA CAMARA', 900.00, 100)");
    // a FUNDEB application code whose name the chamber corrected, marked for re-sending in February as a change
    Executa(c, "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, DETALHA_MURAVE, VINCODIGONOME, REENVIO, "
               "TIPOREENVIO) VALUES (22, 0, '265', '0022', '0022', 'FUNDEB DA CAMARA', 2, 'ALTERACAO')");
}

// The movements of no amount and below zero that the documents allow: in each month of the journal an
// entry of the city hall's bank account reversed the same day by its negative (the same accounts and keys,
// so that it nets to nothing) and an entry of zero; and, with the partial closing, the reversal of part of
// the first contract's control on 31 December, the month-13 ledger's negative debit and credit of the
// contract accounts.
void Estornos(db::Connection& c, const Dimensoes& d) {
    for (int m = 1; m <= std::min(d.meses, 12); ++m)
        for (const char* valor : {"250.00", "-250.00", "0.00"})
            ParDiario(c, Conta(2, 3), Conta(1, 3), DiaDoMes(m, 5), 1, valor, {});
    if (d.meses >= 13)
        ParDiario(c, kContaControleContratos, kContaContratosExecutar, "2026-12-31", 1, "-500.00",
                  {{"IE", "33"}, {"CONTRATO", "'0001/26'"}, {"NUMCONTRATO", "1"}});
}

// With the whole year, three court-ordered debts of the city hall, of three kinds, each with one instalment
// and its movements: the amount owed at the year's opening, a monetary update, a cancellation and a payment
// (the annual map of court-ordered debts; the other entities have none, and so write its negative
// declaration).
void Precatorios(db::Connection& c, const Dimensoes& d) {
    if (d.meses < 14) return;
    for (int i = 1; i <= 3; ++i) {
        const std::string k = std::to_string(i);
        Executa(c, "INSERT INTO DIVIDA (PKDIV, DB, NDIV, ANODIV, COD_TCE, CODIF, EMPRESA, ORIGEM, TIPO_TCE, PROC_JUD_NUM, "
                   "DT_PROC_JUD, DT_APRES_JUD, SALDO_INICIAL) VALUES (" + k + ", 0, " + k + ", 2024, 'PRECATORIO " + k +
                   "/2024', " + k + ", 1, '3', '" + k + "', '000" + k + "234-56.2023.8.26.0100', DATE '2023-03-1" + k +
                   "', DATE '2024-06-2" + k + "', " + std::to_string(10000 * i) + ".00)");
        Executa(c, "INSERT INTO DIVIDA_PARCELA (PKDIVPARC, DB, PKDIV, VENCI) VALUES (" + k + ", 0, " + k + ", DATE '2026-06-30')");
        const std::pair<int, std::string> movimentos[] = {{1, "2025-12-31"}, {2, "2026-05-01"}, {3, "2026-07-01"}, {4, "2026-09-01"}};
        int m = 0;
        for (const auto& [tipo, data] : movimentos) {
            const std::string valor = tipo == 1 ? std::to_string(10000 * i) : tipo == 2 ? "300.50" : tipo == 3 ? "-100.00" : "-2000.00";
            Executa(c, "INSERT INTO DIVIDA_PARCELA_MOV (PK_DIVIDA_PARCELA_MOV, DB, PKDIVPARC, DATA_MOV, TIPO_LAN, VALOR) VALUES (" +
                           std::to_string(10 * i + ++m) + ", 0, " + k + ", DATE '" + data + "', " + std::to_string(tipo) + ", " +
                           valor + ")");
        }
    }
}

}  // namespace

std::vector<EntidadeMunicipio> EntidadesPadrao() {
    return {{"PREFEITURA MUNICIPAL", "", "11"},     {"CAMARA MUNICIPAL", "", "12"},
            {"SERVICO DE AGUA E ESGOTO", "", "13"}, {"FUNDO MUNICIPAL DE SAUDE", "", "14"},
            {"INSTITUTO DE PREVIDENCIA", "", "15"}};
}

void SemeiaMunicipio(db::Connection& c, const OpcoesMunicipio& o) {
    const std::vector<EntidadeMunicipio> entidades = o.entidades.empty() ? EntidadesPadrao() : o.entidades;
    if (o.linhas < 0 || entidades.size() > 99 || o.meses < 1 || o.meses > 14)
        throw std::invalid_argument("SemeiaMunicipio: opções");
    Dimensoes d;
    d.meses = o.meses;
    d.linhas = o.linhas;
    d.semente = o.semente;
    d.entidades = static_cast<int>(entidades.size());
    d.fornecedores = Escala(o.linhas, 3333, 10, 300);
    d.empenhos = Escala(o.linhas, 500, 20, 2000);
    // at least one contract of each bidding modality and one agreement of each kind
    d.contratos = Escala(o.linhas, 16666, 12, 60);
    d.convenios = Escala(o.linhas, 50000, 15, 20);
    if (o.meses > 1) d.empenhos = std::max(d.empenhos, 160);
    d.contasBancarias = Escala(o.linhas, 50000, 3, 20);
    d.emendas = o.emendas;
    if (o.cliente) {
        db::Query q(c);
        q.SetSQL("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CONSIDERA_ANOANT, VINC_MURAVE) "
                 "VALUES (1, 0, 1, 'MUNICIPIO SINTETICO', '2026', :EST, '1', 'N', 'S')");
        q.ParamByName("EST").SetString(o.estado);
        q.ExecSQL();
    }
    {
        db::Query q(c);
        q.SetSQL("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CNPJ, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO, "
                 "TRAVA) VALUES (:E, 0, :E, :NOME, :CNPJ, :TIPO, 'S', :COD, CAST(:TRAVADIARIO AS DATE), CAST(:TRAVA AS DATE))");
        for (int e = 1; e <= d.entidades; ++e) {
            const EntidadeMunicipio& x = entidades[e - 1];
            q.ParamByName("E").SetInteger(e);
            q.ParamByName("NOME").SetString(x.nome);
            if (x.cnpj.empty())
                q.ParamByName("CNPJ").SetNull();
            else
                q.ParamByName("CNPJ").SetString(x.cnpj);
            q.ParamByName("TIPO").SetInteger(e == 1 ? 1 : 2);
            q.ParamByName("COD").SetString(x.codMurave);
            // the routine entries are done up to the last month of the journal
            q.ParamByName("TRAVA").SetString(o.meses == 1 ? "2026-01-31" : "2026-12-31");
            if (o.travaDiario.empty())
                q.ParamByName("TRAVADIARIO").SetNull();
            else
                q.ParamByName("TRAVADIARIO").SetString(o.travaDiario);
            q.ExecSQL();
        }
        Executa(c, "INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) SELECT PK_TABEMPRESA, 0, EMPRESA FROM TABEMPRESA "
                   "WHERE DB = 0");
    }
    std::vector<int> mesesLog;
    for (int m = 1; m <= o.meses; ++m) mesesLog.push_back(m);
    if (o.emendas && o.meses < 4) mesesLog.push_back(4);
    for (const int m : mesesLog) {
        char ref[16];
        std::snprintf(ref, sizeof ref, "%02d", m);
        Executa(c, "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (-1, 0, " + std::to_string(m) +
                       ", '" + ref + "', 2665, '" + (m <= 12 ? "ROTINA" : "FINAL") + "')");
    }
    // the chart: tags 1 to 38
    for (int t = 1; t <= kTags; ++t)
        for (int j = 0; j < kContasPorTag; ++j) EscreveContaAnalitica(c, Conta(t, j), "", Natureza(t));
    EscreveContaAnalitica(c, kContaEmpenhos, "", "D");
    EscreveContaAnalitica(c, kContaCreditoEmpenhado, "", "C");
    EscreveContaAnalitica(c, kContaControleContratos, "", "D");
    EscreveContaAnalitica(c, kContaContratosExecutar, "", "C");
    for (int t = 1; t <= kTags; ++t)
        Executa(c, "UPDATE CONPLA_TCE SET TAG = " + std::to_string(t) + ", INVERTE_SALDO = 'N' WHERE TIPO = 'A' AND BALCO "
                   "STARTING WITH '" + Raiz(t) + "'");
    Executa(c, std::string("UPDATE CONPLA_TCE SET TAG = 9, INVERTE_SALDO = 'N' WHERE BALCO = '") + kContaEmpenhos + "'");
    Executa(c, std::string("UPDATE CONPLA_TCE SET TAG = 10, INVERTE_SALDO = 'N' WHERE BALCO = '") + kContaCreditoEmpenhado + "'");
    // budget: one organ and unit per entity, an allocation (ficha) per entity and economic category
    for (int e = 1; e <= d.entidades; ++e) {
        const std::string org = (e < 10 ? "0" : "") + std::to_string(e);
        const std::string pk = std::to_string(o.primeiraChaveOrcamento + e - 1);
        Executa(c, "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (" + pk + ", 0, '01', '" + org +
                       "', '" + std::to_string(e) + "')");
        Executa(c, "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODMURAVE, CODLO) VALUES (" +
                       pk + ", 0, '01', '" + org + "', '01', " + pk + ", '" + std::to_string(e) + "', '0" + org + "')");
    }
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
               "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, BALCO, VINGRUPO, VINCODIGO) "
               "VALUES (:I, 0, :I, 1 + MOD(:I, " + std::to_string(d.entidades) + "), 'N', '01', LPAD(1 + MOD(:I, " + std::to_string(d.entidades) + "), 2, '0'), '01', '001', '333903900', '110', '000'); "
               "I = I + 1; END END");
    // suppliers and their addresses, of every kind of identification in turn (the journal's creditor type
    // follows the same turn): a valid CNPJ, a valid CPF, a foreign one with its own document or one without
    // any document (special identification), and two of the generic inscription kinds, one with a document
    // and one without; the fifth has a name of accented letters that fills the column (100 characters)
    {
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP, "
                 "ESTRANGEIRO, ESTRANGEIRO_DOC) VALUES (:PK, 0, :PK, :NOME, :DOC, :TIPO, 'RUA DAS FLORES', :PK, 'CENTRO', "
                 "'CIDADE SINTETICA', :UF, '13000-000', :ESTRANGEIRO, :DOCESTRANGEIRO)");
        for (int i = 1; i <= d.fornecedores; ++i) {
            const int turno = (i - 1) % 5;
            q.ParamByName("PK").SetInteger(i);
            q.ParamByName("UF").SetString(o.estado);
            q.ParamByName("NOME").SetString(i == 5 ? std::string("FORNECEDOR SINTÉTICO DE AÇÕES, CONCESSÕES E SERVIÇOS "
                                                                 "ÚNICOS DA REGIÃO À BEIRA-MAR, JOÃO & IRMÃOS LTD")
                                                   : "FORNECEDOR SINTETICO " + std::to_string(i));
            q.ParamByName("TIPO").SetString(turno == 0 ? "01" : turno == 1 ? "02" : turno == 2 ? "03" : turno == 3 ? "04" : "07");
            const bool estrangeiro = turno == 2 && (i - 1) % 10 == 2;
            if (turno == 0)
                q.ParamByName("DOC").SetString(Cnpj(4321 + 7919LL * i));
            else if (turno == 1 || turno == 3)
                q.ParamByName("DOC").SetString(Cpf(123456 + 7919LL * i));
            else
                q.ParamByName("DOC").SetNull();
            q.ParamByName("ESTRANGEIRO").SetString(estrangeiro ? "S" : "N");
            if (estrangeiro)
                q.ParamByName("DOCESTRANGEIRO").SetString("PASSAPORTE " + std::to_string(900000 + i));
            else
                q.ParamByName("DOCESTRANGEIRO").SetNull();
            q.ExecSQL();
        }
        g.Commit();
    }
    // contracts of every bidding modality and without bidding (dispensation, unenforceability, other, none
    // given), and agreements of every kind, all of the city hall, each agreement with its grantor and favoured
    // party among the suppliers
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(d.contratos) + ") DO BEGIN "
               "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, FUNDLEGAL, "
               "MODALI, PROCLIC, EMPRESA, CODIF, FK_CODIF) VALUES (:I, 0, LPAD(:I, 4, '0') || '/26', '2026', '01', "
               "'OBJETO DO CONTRATO SINTETICO', DATE '2025-12-15', DATE '2026-12-31', 10000, '8666', "
               "DECODE(MOD(:I, 12), 1, 'PREGAO', 2, 'CONCURSO', 3, 'CONVITE', 4, 'TOMADA DE PRECOS', 5, 'CONCORRENCIA', "
               "6, 'BEC', 7, 'LEILAO', 8, 'DISPENSA ART. 24', 9, 'INEXIGIBILIDADE', 10, 'OUTROS', 11, 'DISPENSA', ''), "
               "'PL' || :I, 1, 1 + MOD(:I + 3, " + std::to_string(d.fornecedores) + "), 1 + MOD(:I + 3, " +
               std::to_string(d.fornecedores) + ")); I = I + 1; END END");
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(d.convenios) + ") DO BEGIN "
               "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, CODIF, FK_CODIF, FK_CODIF_CONC, NUMCONV, ANO, TIPO, "
               "NOME, ESPECIF, DATA, DTVENC, VINGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, VALOR) "
               "VALUES (:I, 0, 'CV' || :I, 1, :I, 1 + MOD(:I - 1, " + std::to_string(d.fornecedores) + "), "
               "1 + MOD(:I, " + std::to_string(d.fornecedores) + "), :I, '2026', LPAD(MOD(:I - 1, 15), 2, '0'), "
               "'CONVENIO SINTETICO', 'CONVENIO DE COOPERACAO SINTETICO ' || :I, DATE '2025-12-20', DATE '2026-12-31', "
               "'110', '1', '45/2025', '77/2025', 50000 + :I); I = I + 1; END END");
    // commitments of January on the allocations
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(d.empenhos) + ") DO BEGIN "
               "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, FK_DESDIS, NEMPG, TPEM, PRODU, CODIF, "
               "CONTRATO, FK_CONTRATOS, FK_CADCONV) VALUES (:I, 0, :I, 1 + MOD(:I, 50), " + std::string(o.meses == 1 ?
               "DATEADD(MOD(:I, 31) DAY TO DATE '2026-01-01')" : "DATEADD(MOD(:I, 28) DAY TO DATEADD(MOD(:I / 7, " +
               std::to_string(std::min(o.meses, 12)) + ") MONTH TO DATE '2026-01-01'))") + ", "
               "100 + MOD(:I, 900), 1 + MOD(:I, 50), :I, 'OR', 'AQUISICAO DE MATERIAL DE CONSUMO PARA O MUNICIPIO', "
               "1 + MOD(:I, " + std::to_string(d.fornecedores) + "), IIF(MOD(:I, 10) = 4, LPAD(1 + MOD(:I / 10, " +
               std::to_string(d.contratos) + "), 4, '0') || '/26', NULL), IIF(MOD(:I, 10) = 4, 1 + MOD(:I / 10, " +
               std::to_string(d.contratos) + "), NULL), IIF(MOD(:I, 10) = 9, 1 + MOD(:I / 10, " +
               std::to_string(d.convenios) + "), NULL)); I = I + 1; END END");
    // bank accounts of entity 1 chosen for each month's reconciliation, bank and books agreeing
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE F DATE; BEGIN WHILE (I <= " +
               std::to_string(d.contasBancarias) + ") DO BEGIN "
               "INSERT INTO DESCON (PK_DESCON, DB, CONTA, NOME, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, "
               "DVAGENCIA_XML, BALCO) VALUES (:I, 0, LPAD(:I, 6, '0') || '-X', 'CONTA MOVIMENTO ' || :I, 1, '001', '1234-5', "
               "'' || (10000 + :I), '7', '1234', '5', '" + Conta(2, 0) + "'); "
               "K = 1; WHILE (K <= " + std::to_string(std::min(o.meses, 12)) + ") DO BEGIN "
               "F = DATEADD(-1 DAY TO DATEADD(:K MONTH TO DATE '2026-01-01')); "
               "IF (:K <> 11) THEN BEGIN "
               "INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, 0, :I, LPAD(:K, 2, '0'), 'S'); "
               "INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES (:F, 0, LPAD(:I, 6, '0') || '-X', 0, 1000 + :I); "
               "INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES (:F, 0, LPAD(:I, 6, '0') || '-X', 5, 1000 + :I); "
               "END "
               "K = K + 1; END "
               "I = I + 1; END END");
    // (November has no account chosen: its reconciliation is the negative declaration.) In March the first
    // account has one pending item of each kind, of the same amount, so that bank and books still agree.
    if (o.meses >= 3)
        for (int g = 1; g <= 4; ++g)
            Executa(c, "INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CHEQN, NOME, NOMEGRUPO, CREDI, "
                       "DEBIT) VALUES ('2026-03-31', 0, '000001-X', " + std::to_string(g) + ", '2026-03-" +
                       std::to_string(10 + g) + "', '" + std::to_string(7000 + g) + "', 'PENDENCIA SINTETICA " +
                       std::to_string(g) + "', 'GRUPO " + std::to_string(g) + "', " + (g == 1 || g == 4 ? "50, 0" : "0, 50") +
                       ")");
    // the journal
    std::vector<std::string> devedoras, credoras;
    for (int t = 1; t <= kTags; ++t)
        for (int j = 0; j < kContasPorTag; ++j) (std::string(Natureza(t)) == "D" ? devedoras : credoras).push_back(Conta(t, j));
    Diario(c, d, devedoras, credoras);
    PrimeirosUsos(c, d);
    Emendas(c, d);
    Estornos(c, d);
    CadastrosCamara(c, d);
    Precatorios(c, d);
    EmpenhosNoDiario(c);
    const int previdencia = o.entidadePrevidencia < 0 ? d.entidades : o.entidadePrevidencia;
    if (previdencia > 0) {
        Previdencia(c, previdencia, Escala(o.linhas, 100000, 2, 10), Escala(o.linhas, 250000, o.meses > 1 ? 3 : 1, 4), o.meses);
        if (o.meses > 1) PrevidenciaAno(c, previdencia, o.meses);
    }
    if (o.falhasPlantadas) {
        Executa(c, "UPDATE DESFOR SET INSMF = INSMF || '0' WHERE PK_DESFOR = 2");
        Executa(c, "UPDATE CADCONV SET ESPECIF = NULL WHERE PK_CADCONV = 1");
        Executa(c, "UPDATE DESPES SET CONTRATO = '9999/26' WHERE PK_DESPES = 4");
    }
    for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO",
                          "IDX_CONDIA_TCE_CONTA", "IDX_CONDIA_TCE_FK_DESFOR"}) {
        try {
            Executa(c, std::string("SET STATISTICS INDEX ") + i);
        } catch (const std::exception&) {
        }
    }
}

void EmpenhosNoDiario(db::Connection& c) {
    Executa(c, "EXECUTE BLOCK AS DECLARE PK INTEGER; DECLARE UG INTEGER; DECLARE V NUMERIC(18,2); DECLARE DT DATE; "
               "DECLARE F INTEGER; DECLARE K INTEGER; BEGIN FOR SELECT D.PKEMP, S.EMPRESA, D.VADEM, D.DATAE, D.FICHA, "
               "D.CODIF FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA AND S.DB = D.DB WHERE D.DB = 0 AND NOT EXISTS (SELECT 1 "
               "FROM CONDIA_TCE X WHERE X.PKEMP = D.PKEMP AND X.BALCO = '" + std::string(kContaEmpenhos) + "') INTO :PK, :UG, :V, "
               ":DT, :F, :K DO BEGIN "
               "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, BALCOC, ISF, DATAE, DATA_XML, IE, DEBIT, CREDI, "
               "FONGRUPO, VINGRUPO, VINCODIGO, VINCODIGO_DET, FORN_TIPO, FORN_IDENT, FK_DESFOR, CODIF, NDOC, ANO_DOC, PKEMP, "
               "FICHA_DES, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, CONVENIO_TIPO, CONTRATO_TIPO, CDFUNCAO, CDSUBFUNCAO, "
               "CDPROGRAMA, CDPROJATIV, CDCATEC, UO, UE, CODLO, NATCONTRAPARTIDA, SEQUENCIA, EVENTO, GRUPO, DISCRI, MES) "
               "SELECT NULL, 0, :UG, :UG, X.C, X.CC, 'F', :DT, :DT, 4, X.D, X.K, '01', '110', '0000', '0000', '01', "
               "10000000 + :K, :K, :K, :PK, '2026', :PK, :F, '1', DECODE(MOD(:PK, 6), 3, '5', 4, '6', 5, '9', '1'), '1/2026', '1', "
               "'01', '01', '04', '122', '0001', "
               "'2001', '33903900', '02001', '001', '001', X.N, :PK, '20', '2', 'EMPENHO DO MES', '01' FROM "
               "(SELECT '" + std::string(kContaEmpenhos) + "' AS C, '" + kContaCreditoEmpenhado + "' AS CC, :V AS D, 0 AS K, 'D' AS N "
               "FROM RDB$DATABASE UNION ALL SELECT '" + kContaCreditoEmpenhado + "', '" + kContaEmpenhos + "', 0, :V, 'C' "
               "FROM RDB$DATABASE) X; END END");
}

void SemeiaPlanejamento(db::Connection& c, const OpcoesMunicipio& o) {
    const int entidades = static_cast<int>(o.entidades.empty() ? EntidadesPadrao().size() : o.entidades.size());
    const auto valor = [&](int i) {
        const int centavos = 100000 + static_cast<int>((static_cast<unsigned>(i) * 7919u + o.semente) % 900000u);
        return std::to_string(centavos / 100) + "." + (centavos % 100 < 10 ? "0" : "") + std::to_string(centavos % 100);
    };
    const auto texto = [](const std::string& t) { return "'" + t + "'"; };
    Executa(c, "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (101, 0, '04', 'ADMINISTRACAO')");
    Executa(c, "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (101, 0, '122', 'ADMINISTRACAO GERAL')");
    Executa(c, "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, PERCE, DTPUBLICACAO, DTVIGENCIA) VALUES (1, 0, '4100', "
               "'2025-12-10', 20, '2025-12-12', '2026-01-01')");
    // the budget law, and the laws behind the decrees of the year (one per four-month period)
    Executa(c, "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (101, 0, '4100', '2025-12-10', 'S')");
    // the plan's cycle from 2026, its law and the budget guidelines' (both approved), and a law altering the
    // plan from May
    Executa(c, "INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, ANO1) VALUES (1, 2026)");
    Executa(c, "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (110, 0, '4000', 'PPA', 'Aprovada', "
               "'2025-08-30')");
    Executa(c, "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (111, 0, '4050', 'LDO', 'APROVADA', "
               "'2025-07-15')");
    Executa(c, "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (112, 0, '4120', 'ALT', 'APROVADA', "
               "'2026-05-04')");
    Executa(c, "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (1, 0, 112, '2026-05-04')");
    // the plan's revenue estimate: direct and indirect administration, a deduction and a revenue code of its
    // own for the deductions
    Executa(c, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (101, 0, '11001110')");
    Executa(c, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (102, 0, '17001000')");
    Executa(c, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (103, 0, '95170000')");
    Executa(c, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (104, 0, '91120000')");
    Executa(c, "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE_REF, CODRE) VALUES (101, 0, '91120000', '11001110')");
    for (int r = 1; r <= 4; ++r)
        Executa(c, "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, "
                   "VLR9_CALC) VALUES (" + std::to_string(100 + r) + ", 0, " + std::to_string(100 + r) + ", '" +
                   (r == 2 ? "I" : "D") + "', " + valor(200 + r) + ", " + valor(210 + r) + ", " + valor(220 + r) + ", " +
                   valor(230 + r) + ")");
    // the goals of sustainable development: program 1 with two targets of one goal, program 2 with one
    Executa(c, "INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS) VALUES (101, '3')");
    Executa(c, "INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS) VALUES (102, '4')");
    Executa(c, "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (101, 101, '3.1')");
    Executa(c, "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (102, 101, '3.2')");
    Executa(c, "INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS) VALUES (103, 102, '4.1')");
    static const char* const fimPeriodo[] = {"2026-04-30", "2026-08-31", "2026-12-31"};
    static const char* const fimLista[] = {"30.04.2026", "31.08.2026", "31.12.2026"};
    for (int k = 0; k < 3; ++k)
        Executa(c, "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (" + std::to_string(102 + k) +
                       ", 0, '" + std::to_string(4101 + k) + "', '2026-" + (k == 2 ? "10" : k == 1 ? "06" : "02") + "-01', " +
                       (k == 1 ? "NULL" : "'N'") + ")");
    // a decree per category of origin and period (annulment, excess, surplus), the annulment's without a law;
    // the first four-month period passes without any decree
    for (int k = 1; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            const int pk = 101 + k * 3 + j;
            Executa(c, "INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO, FK_AUTORCAM) VALUES (" +
                           std::to_string(pk) + ", 0, '" + std::to_string(pk) + "', DATEADD(-" + std::to_string(10 + j) +
                           " DAY TO DATE '" + fimPeriodo[k] + "'), 'ALTERAÇÃO ORÇAMENTÁRIA DO PERÍODO', " +
                           (j == 0 ? std::string("NULL") : std::to_string(102 + k)) + ")");
        }
    // programs over the entities: two multi-year ones to each annual one
    constexpr int kProgramas = 6;
    static const char* const tipos[] = {"P", "A", "P"};
    int acao = 0, linha = 0, indicador = 0;
    for (int p = 1; p <= kProgramas; ++p) {
        const std::string pk = std::to_string(100 + p);
        const std::string codigo = "000" + std::to_string(p);
        const int e = 1 + (p - 1) % entidades;
        const std::string unidade = std::to_string(o.primeiraChaveOrcamento + e - 1);
        const std::string codlo = std::string("0") + (e < 10 ? "0" : "") + std::to_string(e);
        Executa(c, "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (" + pk + ", 0, '" + codigo + "', '" +
                       tipos[(p - 1) % 3] + "')");
        Executa(c, "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (" + pk + ", 0, " + pk + ")");
        for (int m = 0; m < (p == 1 ? 2 : p == 2 ? 1 : 0); ++m)
            Executa(c, "INSERT INTO PLA_PPAPROGODS (PK_PLA_PPAPROGODS, DB, FK_PLA_PPAPROG, FK_META_ODS) VALUES (" +
                           std::to_string(100 + 2 * p + m) + ", 0, " + pk + ", " + std::to_string(p == 1 ? 101 + m : 103) + ")");
        // the plan's indicators, as first approved and at the end of each period (the last program has none;
        // the second's is coded 0)
        // the plan's indicators, as first approved and at the end of each period (the first program gains a
        // second indicator from the plan's alteration in May)
        const auto meta = [&](int v, const std::string& numero, const std::string& nome) {
            Executa(c, "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                       "PROGRAMA, NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR, INDICER_FINAL, INDICEF_FINAL, "
                       "INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) VALUES (" + std::to_string(101 + indicador++) +
                       ", " + (v == 0 ? "'I', ''" : "'A', '" + std::string(fimLista[v - 1]) + "'") + ", 0, '" + codigo + "', " +
                       numero + ", '" + nome + "', 'PERCENTUAL', " + std::to_string(100 + p) + ", 1.5, " +
                       std::to_string(8 + v) + ", 2, 3.25, 4, 5)");
        };
        // (the third program's indicator is marked for re-sending)
        Executa(c, "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, REENVIO) VALUES (" + std::to_string(100 + p) + ", '" +
                           (p == 3 ? "S" : "N") + "')");
        for (int v = 0; v <= 3; ++v) {
                meta(v, std::to_string(10 * p + 1), "ÍNDICE DE ATENDIMENTO DO PROGRAMA " + codigo);
                if (p == 1 && v >= 2) meta(v, "12", "COBERTURA DA AÇÃO NOVA");
            }
        // two actions per program: a project and an activity; the third program's activity has no appropriation
        for (int a = 0; a < 2; ++a) {
            ++acao;
            const std::string pka = std::to_string(100 + acao);
            const std::string projativ = std::to_string(a == 0 ? 1000 + acao : 2000 + acao);
            Executa(c, "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (" + pka + ", 0, '" + projativ + "')");
            Executa(c, "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (" + pka + ", 0, " + pka + ")");
            const std::string dotacao = p == 3 && a == 1 ? "0" : valor(acao);
            const std::string ficha = std::to_string(1000 + acao);
            Executa(c, "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
                       "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) VALUES (" + pka + ", 0, " +
                       std::to_string(e) + ", " + ficha + ", '" + codlo + "', '" + codigo + "', " + pk + ", " + pka + ", '" +
                       projativ + "', " + unidade + ", '04', '122', 101, 101, " + dotacao + ")");
            // the budget in force: the same line, and for the projects a special credit opened during the year
            for (int x = 0; x < (a == 0 ? 2 : 1); ++x) {
                ++linha;
                Executa(c, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, "
                           "FUNCAO, SUBFUNCAO, PROJATIV, DOTAC, CREDITO) VALUES (" + std::to_string(1000 + linha) + ", 0, " +
                           std::to_string(1000 + linha) + ", 'N', " + std::to_string(e) + ", " + unidade + ", '" + codigo +
                           "', " + pk + ", '04', '122', '" + projativ + "', " + (x == 0 ? dotacao : "0") + ", " +
                           (x == 0 ? texto("OR") : acao % 4 == 1 ? "NULL" : texto("ES")) + ")");
            }
            Executa(c, "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG, FK_TABPROJATIV) "
                       "VALUES (" + pka + ", 0, " + std::to_string(e) + ", " + unidade + ", " + pk + ", " + pka + ")");
            // the plan's action goals, as first approved and at the end of each period (an annual program's
            // actions are not in the multi-year plan)
            for (int v = 0; v <= 3; ++v)
                Executa(c, "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                           "PPA, LDO, FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, "
                           "FK_TABSUBFUNCAO, ANO1_FINAL, ANO2_FINAL, ANO3_FINAL, ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, "
                           "META4_FINAL) VALUES (" +
                           std::to_string(100 + 4 * acao + v) + ", " + (v == 0 ? "'I', ''" : "'A', '" +
                           std::string(fimLista[v - 1]) + "'") + ", 0, '" + (p % 3 == 2 ? "N" : "S") + "', 'S', " + pk + ", '" + codigo + "', " +
                           std::to_string(e) + ", " + unidade + ", " + pka + ", '" + projativ + "', 101, 101, " + dotacao +
                           ", " + valor(300 + acao) + ", " + valor(400 + acao) + ", " + valor(500 + acao) + ", " +
                           std::to_string(4 + v) + ", 12.5, 6, 7)");
        }
    }
    // the alterations of each period: every decree on a supplementary line and on a special one, the excess
    // decree reducing another line; and one alteration without decree
    int alteracao = 0;
    const auto altera = [&](int desdis, const std::string& decreto, int ie, const std::string& v, const std::string& data) {
        ++alteracao;
        Executa(c, "INSERT INTO DESALD (PK_DESALD, DB, FK_DESDIS, FK_DECRETO, DECRETO, IE, VALOR, DTLAN) VALUES (" +
                       std::to_string(100 + alteracao) + ", 0, " + std::to_string(1000 + desdis) + ", " + decreto + ", " +
                       decreto + ", " + std::to_string(ie) + ", " + v + ", DATEADD(-10 DAY TO DATE '" + data + "'))");
    };
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3 && k > 0; ++j) {
            const std::string decreto = std::to_string(101 + k * 3 + j);
            altera(1 + 3 * ((k + j) % 4), decreto, j + 1, valor(50 + k * 3 + j), fimPeriodo[k]);  // supplementary
            altera(2 + 3 * ((k + j) % 4), decreto, j + 1, valor(60 + k * 3 + j), fimPeriodo[k]);  // special
        }
        if (k > 0) altera(3 + 3 * k, std::to_string(101 + k * 3 + 1), 2, "-" + valor(70 + k), fimPeriodo[k]);
        altera(4 + 3 * k, "NULL", 1 + k, valor(80 + k), fimPeriodo[k]);
    }
    // every law and decree published on the second day and in force from it; the decrees name their laws
    Executa(c, "UPDATE AUTORCAM SET DTPUB = DTLEI + 2, DTVIG = DTLEI + 2, NOME = 'LEI MUNICIPAL N.º ' || LEI "
               "WHERE PK_AUTORCAM > 100");
    Executa(c, "UPDATE CADDECRETO C SET DATAPUB = C.DTLAN + 1, LEI = (SELECT A.LEI FROM AUTORCAM A WHERE A.PK_AUTORCAM = "
               "C.FK_AUTORCAM), DTLEI = (SELECT A.DTLEI FROM AUTORCAM A WHERE A.PK_AUTORCAM = C.FK_AUTORCAM) "
               "WHERE C.PK_CADDECRETO > 100");
    // the budget guidelines' fiscal goals of the year (revenue, expense, primary and nominal results) and debts
    Executa(c, "UPDATE AUTORCAM SET LEIMETALDO = 'S', LEIVIGMETALDO = 'S' WHERE PK_AUTORCAM = 111");
    int g = 0;
    for (const int cod : {1, 15, 8, 17, 20, 25})
        Executa(c, "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (" + std::to_string(101 + g++) +
                       ", 0, 111, " + std::to_string(cod) + ", 2026, " + valor(600 + cod) + ")");
    for (const int cod : {1, 2})
        Executa(c, "INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (" + std::to_string(100 + cod) +
                       ", 0, " + std::to_string(cod) + ", 2026, " + valor(700 + cod) + ")");
    // the revenue forecast and its alterations in each period
    for (int r = 1; r <= 3; ++r) {
        Executa(c, "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EXTRA, TOTOR, EMPRESA) VALUES (" + std::to_string(1000 + r) + ", 0, " +
                       std::to_string(1000 + r) + ", '" + (r == 3 ? "S" : "N") + "', " + valor(90 + r) + ", 1)");
        Executa(c, "INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (" + std::to_string(1000 + r) + ", 0, 1001, '" +
                       fimPeriodo[r - 1] + "', " + valor(95 + r) + ")");
    }
}

void SemeiaListasPlano(db::Connection& c, const std::string& estado) {
    db::Transaction tr(c);
    db::TransactionGuard g(tr);
    db::Query q(c);
    q.SetTransaction(&tr);
    q.SetSQL("UPDATE OR INSERT INTO TABRECEITA (CODRE, UF, ANO, DESCRICAO, TIPO, UTILIZA) VALUES (:COD, :UF, '2026', "
             ":NOME, 'A', 'S') MATCHING (CODRE, UF, ANO)");
    for (int i = 0; i < 9; ++i) {
        q.ParamByName("COD").SetString("1112500" + std::to_string(i) + "00");
        q.ParamByName("UF").SetString(estado);
        q.ParamByName("NOME").SetString("RECEITA SINTETICA " + std::to_string(i));
        q.ExecSQL();
    }
    q.SetSQL("UPDATE OR INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO, PERMITE_RESTOS) VALUES ('33903900', :UF, "
             "'2026', 'MATERIAL DE CONSUMO', 'A', 'S') MATCHING (CATEC, UF, ANO)");
    q.ParamByName("UF").SetString(estado);
    q.ExecSQL();
    g.Commit();
}

std::array<std::string, 7> NiveisConta(const std::string& balco) {
    static const int digitos[7] = {1, 2, 3, 4, 5, 7, 9};
    std::array<std::string, 7> r;
    for (int i = 0; i < 7; ++i) {
        std::string c = balco.substr(0, std::min<size_t>(balco.size(), digitos[i]));
        while (c.size() < 9) c += '0';
        r[i] = c;
    }
    return r;
}

void EscreveConta(db::Connection& c, const std::string& balco, const std::string& tipo, const std::string& isf,
                  const std::string& dc, int particao) {
    const auto n = NiveisConta(balco);
    db::Query q(c);
    q.SetSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, DB, N1, N2, N3, N4, N5, N6, N7, IDENTIFICADOR_SUP_FINAN) "
             "VALUES (:BALCO, :TITCO, :DC, :TIPO, :DB, :N1, :N2, :N3, :N4, :N5, :N6, :N7, :ISF)");
    q.ParamByName("BALCO").SetString(balco);
    q.ParamByName("TITCO").SetString("CONTA " + balco);
    q.ParamByName("DC").SetString(dc);
    q.ParamByName("TIPO").SetString(tipo);
    q.ParamByName("DB").SetInteger(particao);
    for (int i = 0; i < 7; ++i) q.ParamByName("N" + std::to_string(i + 1)).SetString(n[i]);
    if (isf.empty())
        q.ParamByName("ISF").SetNull();
    else
        q.ParamByName("ISF").SetString(isf);
    q.ExecSQL();
}

void EscreveContaAnalitica(db::Connection& c, const std::string& balco, const std::string& isf, const std::string& dc,
                           int particao) {
    std::set<std::string> feitas;
    db::Query existe(c);
    // the code is the chart's key across partitions
    existe.SetSQL("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = :B");
    for (const std::string& a : NiveisConta(balco)) {
        if (a == balco || !feitas.insert(a).second) continue;
        existe.ParamByName("B").SetString(a);
        existe.Open();
        const bool ha = existe.FieldAt(0).AsInteger() > 0;
        existe.Close();
        if (!ha) EscreveConta(c, a, "S", "", dc, particao);
    }
    EscreveConta(c, balco, "A", isf, dc, particao);
}

}  // namespace qvor::municipio
