// A whole monthly package of a synthetic municipality, headless, against the statements it issued run bare.
//
// The municipality: five entities, the court chart with tags 1 to 38 (four analytic accounts per tag and
// their ancestors), budget (units, allocations), suppliers, agreements, contracts and commitments, and
// 1,000,000 journal lines of January (override with QVOR_BENCH_LINHAS) spread over every account, entity
// and current-account key. It is built once and kept as a database file (QVOR_BENCH_CACHE: its folder,
// "0" to build afresh without keeping it; by default the build tree's bench-cache folder), so that later
// runs start at once.
//
// The run (bench_pacote_mensal [folder for the files]): the January package of entity 1 with the
// registers, the ledger balance and the current accounts (every part), the package of its bank
// reconciliation, and the joint package of the municipality (after the other entities' isolated packages,
// untimed), through the package driver and the program's writers, with the statement trace of the
// database layer on. Then every traced statement is run bare on the Firebird object API in the same
// process, in the order the package ran them, against a copy of the fiscal database taken right before
// that package, so that it does the package's own work (prepared once per text, bound with the traced
// message, every row fetched, the transactions committed whenever the document changes). The table printed gives, per document, the
// package's time, the summed bare time and their ratio (the aim is at most 1.2), and, per package, its
// outcome and its peak resident memory. Any finding, failed bare statement or missing file fails the run.
//
// QVOR_BENCH_RASTRO=<file>: the trace written out (document, package time since the previous statement,
// rows, text and bound values) with, at the end, the texts that cost the package most.
// QVOR_BENCH_MEMO=<prefix>: each package's error memo written to <prefix>_<package>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/GeracaoMensal.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

#include "ReexecucaoBare.h"

using namespace qvor;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kEntidades = 5;
constexpr int kTags = 38;
constexpr int kContasPorTag = 4;
constexpr int kFornecedores = 300;
constexpr int kEmpenhos = 2000;
constexpr int kContratos = 60;
constexpr int kConvenios = 20;
constexpr int kContasBancarias = 20;
// The commitments-issued account that the current-account document checks against the budget module's
// commitments, and its counterpart.
constexpr const char* kContaEmpenhos = "522920101";
constexpr const char* kContaCreditoEmpenhado = "622910101";
// Bumped whenever the seed below changes (a cached file of another seed is not used).
constexpr int kVersaoSemente = 6;

bool falhou = false;

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 1000000;
}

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

// ---- the statement trace, by document --------------------------------------------------------------------

struct Instrucao {
    db::InstrucaoRastreada i;
    int documento = 0;
    double segundos = 0;  // package time from the previous statement to the end of this one
};

// The statement trace, spilled to a temporary file as it arrives (texts, databases and message layouts kept
// once each in memory), so that a package's peak memory is the package's own and not the trace's.
class Rastro final : public db::IRastreioInstrucoes {
public:
    Rastro() : arquivo_(std::tmpfile()) {
        if (!arquivo_) throw std::runtime_error("no temporary file for the statement trace");
        documentos_.push_back("GerarXML (checks, records, lock)");
        porDocumento_.push_back(0);
    }
    ~Rastro() override { std::fclose(arquivo_); }
    Rastro(const Rastro&) = delete;
    Rastro& operator=(const Rastro&) = delete;
    void Instrucao(db::InstrucaoRastreada&& i) override {
        std::lock_guard<std::mutex> l(mx_);
        const auto agora = Clock::now();
        Registro r;
        r.documento = atual_;
        r.sql = Interna(i.sql);
        r.base = Interna(i.base);
        r.charset = Interna(i.charset);
        std::string layout(reinterpret_cast<const char*>(i.campos.data()), i.campos.size() * sizeof(db::CampoRastreado));
        const auto [it, novo] = indiceLayout_.emplace(std::move(layout), static_cast<int>(layouts_.size()));
        if (novo) layouts_.push_back(i.campos);
        r.campos = it->second;
        r.cursor = i.cursor;
        r.blob = i.blob;
        r.falhou = i.falhou;
        r.fim = i.fim;
        r.linhas = i.linhas;
        r.segundos = std::chrono::duration<double>(agora - anterior_).count();
        r.mensagem = static_cast<std::uint32_t>(i.mensagem.size());
        if (std::fwrite(&r, sizeof r, 1, arquivo_) != 1 ||
            std::fwrite(i.mensagem.data(), 1, i.mensagem.size(), arquivo_) != i.mensagem.size())
            throw std::runtime_error("the statement trace could not be written");
        ++tamanho_;
        if (i.fim == db::InstrucaoRastreada::FimTransacao::Nenhum) ++porDocumento_[atual_];
        anterior_ = agora;
    }
    // Statements from now on belong to the document (0: the driver's own).
    int Documento(const std::string& nome) {
        std::lock_guard<std::mutex> l(mx_);
        documentos_.push_back(nome);
        porDocumento_.push_back(0);
        atual_ = static_cast<int>(documentos_.size()) - 1;
        anterior_ = Clock::now();
        return atual_;
    }
    void Driver() {
        std::lock_guard<std::mutex> l(mx_);
        atual_ = 0;
        anterior_ = Clock::now();
    }
    void Inicio() { anterior_ = Clock::now(); }
    size_t Tamanho() const { return tamanho_; }
    size_t Quantas(int documento) const { return porDocumento_[documento]; }
    const std::vector<std::string>& Documentos() const { return documentos_; }
    // Every traced statement in order, read back from the file: f(its position, the statement).
    template <class F>
    void Percorre(F f) {
        std::lock_guard<std::mutex> l(mx_);
        std::fflush(arquivo_);
        std::rewind(arquivo_);
        ::Instrucao x;
        for (size_t k = 0; k < tamanho_; ++k) {
            Registro r;
            if (std::fread(&r, sizeof r, 1, arquivo_) != 1) throw std::runtime_error("the statement trace is short");
            x.documento = r.documento;
            x.segundos = r.segundos;
            x.i.sql = textos_[r.sql];
            x.i.base = textos_[r.base];
            x.i.charset = textos_[r.charset];
            x.i.campos = layouts_[r.campos];
            x.i.cursor = r.cursor;
            x.i.blob = r.blob;
            x.i.falhou = r.falhou;
            x.i.fim = r.fim;
            x.i.linhas = r.linhas;
            x.i.mensagem.resize(r.mensagem);
            if (r.mensagem && std::fread(x.i.mensagem.data(), 1, r.mensagem, arquivo_) != r.mensagem)
                throw std::runtime_error("the statement trace is short");
            f(k, static_cast<const ::Instrucao&>(x));
        }
        std::fseek(arquivo_, 0, SEEK_END);
    }

private:
    struct Registro {
        int documento = 0, sql = 0, base = 0, charset = 0, campos = 0;
        bool cursor = false, blob = false, falhou = false;
        db::InstrucaoRastreada::FimTransacao fim = db::InstrucaoRastreada::FimTransacao::Nenhum;
        std::uint64_t linhas = 0;
        double segundos = 0;
        std::uint32_t mensagem = 0;
    };
    int Interna(const std::string& t) {
        const auto [it, novo] = indiceTexto_.emplace(t, static_cast<int>(textos_.size()));
        if (novo) textos_.push_back(t);
        return it->second;
    }
    std::mutex mx_;
    std::FILE* arquivo_;
    size_t tamanho_ = 0;
    std::vector<std::string> textos_;
    std::unordered_map<std::string, int> indiceTexto_;
    std::vector<std::vector<db::CampoRastreado>> layouts_;
    std::unordered_map<std::string, int> indiceLayout_;
    std::vector<std::string> documentos_;
    std::vector<size_t> porDocumento_;
    int atual_ = 0;
    Clock::time_point anterior_ = Clock::now();
};

// ---- the writers, timed ---------------------------------------------------------------------------------

struct Documento {
    std::string nome;
    double segundos = 0;
    std::vector<std::string> arquivos;  // files it wrote
    int indice = 0;
};

// The files of the folder with their times of last writing (a file written again counts as written).
std::map<std::string, std::filesystem::file_time_type> Arquivos(const std::filesystem::path& pasta) {
    std::map<std::string, std::filesystem::file_time_type> r;
    if (!std::filesystem::exists(pasta)) return r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) r.emplace(e.path().filename().string(), e.last_write_time());
    return r;
}

class Cronometrados final : public monthly::IEscritorCadastros, public monthly::IEscritorContasContabeis,
                            public monthly::IEscritorContasCorrentes, public monthly::IEscritorConciliacao {
public:
    Cronometrados(monthly::TEscritoresPrograma& p, Rastro& r, std::filesystem::path pasta, std::string prefixo)
        : p_(p), r_(r), pasta_(std::move(pasta)), prefixo_(std::move(prefixo)) {}
    void cadastros(monthly::TdmMensais& dm, const std::string& REENVIO) override {
        Mede("CADASTROS-CONTABEIS", [&] { p_.cadastros(dm, REENVIO); });
    }
    void ContasContabeis(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONTA-CONTABIL", [&] { p_.ContasContabeis(dm, d); });
    }
    void contasCorrentes(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONTA-CORRENTE", [&] { p_.contasCorrentes(dm, d); });
    }
    void Conciliacao(monthly::TdmMensais& dm, const std::string& d) override {
        Mede("CONCILIACOES-BANCARIAS", [&] { p_.Conciliacao(dm, d); });
    }
    std::vector<Documento> documentos;

private:
    template <class F>
    void Mede(const std::string& nome, F f) {
        Documento d;
        d.nome = prefixo_ + nome;
        const auto antes = Arquivos(pasta_);
        d.indice = r_.Documento(d.nome);
        const auto t0 = Clock::now();
        auto fim = [&] {
            d.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
            r_.Driver();
            for (const auto& [a, t] : Arquivos(pasta_)) {
                const auto it = antes.find(a);
                if (it == antes.end() || it->second != t) d.arquivos.push_back(a);
            }
            documentos.push_back(d);
        };
        try {
            f();
        } catch (const std::exception& e) {
            std::printf("%s: %s\n", nome.c_str(), e.what());
            fim();
            throw;
        }
        fim();
    }
    monthly::TEscritoresPrograma& p_;
    Rastro& r_;
    std::filesystem::path pasta_;
    std::string prefixo_;
};

// ---- the municipality ------------------------------------------------------------------------------------

void Executa(db::Connection& c, const std::string& sql) { c.ExecuteImmediate(sql); }

// The journal of January: `linhas` lines in pairs, each pair one entry of the same amount and the same
// current-account keys, debited on an account of debit nature and credited on one of credit nature, so
// that every account and every key moves on its own side only and debits equal credits per entity, day
// and kind of entry. Every 50th entry opens the year (IE 1, dated the 1st), the next one is a budget
// opening (IE 2), the others are routine entries (IE 4). Keys vary over small domains: sources of funds,
// bank domiciles, suppliers, revenue codes of the court's list, commitments, contracts, agreements,
// management contracts and the receiving and granting bodies.
void Diario(db::Connection& c, long long linhas, const std::vector<std::string>& devedoras,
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
        "  WHILE (I < " + std::to_string(linhas) + ") DO\n"
        "  BEGIN\n"
        "    M = I / 2;\n"
        "    C = SUBSTRING(LD FROM 1 + 9 * MOD(M, " + nd + ") FOR 9);\n"
        "    CC = SUBSTRING(LC FROM 1 + 9 * MOD(M, " + nc + ") FOR 9);\n"
        "    IF (MOD(I, 2) = 1) THEN BEGIN C = CC; CC = SUBSTRING(LD FROM 1 + 9 * MOD(M, " + nd + ") FOR 9); END\n"
        "    UG = 1 + MOD(M / 11, " + std::to_string(kEntidades) + ");\n"
        "    IE = IIF(MOD(M, 50) = 0, 1, IIF(MOD(M, 50) = 1, 2, 4));\n"
        "    V = 1 + CAST(MOD(M * 7919, 100000) AS NUMERIC(18,2)) / 100;\n"
        "    DT = IIF(IE = 1, DATE '2026-01-01', DATEADD(CAST(MOD(M / 3, 31) AS INTEGER) DAY TO DATE '2026-01-01'));\n"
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
        "      1000 + MOD(:M / 3, 7), '1', 500 + MOD(:M / 11, 40), 500 + MOD(:M / 11, 40), '7', '01',\n"
        "      10000000 + MOD(:M / 17, " + std::to_string(kFornecedores) + "), 1 + MOD(:M / 17, " +
        std::to_string(kFornecedores) + "), 1 + MOD(:M / 17, " + std::to_string(kFornecedores) + "),\n"
        "      '1112500' || MOD(:M / 19, 9), 1 + MOD(:M / 7, " + std::to_string(kEmpenhos) + "), '2026',\n"
        "      1 + MOD(:M / 7, " + std::to_string(kEmpenhos) + "), 1 + MOD(:M / 7, 50), '1', '1', '1/2026', '1', '01', '01',\n"
        "      'C' || LPAD(1 + MOD(:M / 23, " + std::to_string(kContratos) + "), 4, '0'), 1 + MOD(:M / 23, " +
        std::to_string(kContratos) + "), '2026',\n"
        "      1 + MOD(:M / 29, " + std::to_string(kConvenios) + "), '2026', 1 + MOD(:M / 31, 10), '2026', '30',\n"
        "      '100/2026', '1234', '2025', 10 + MOD(:M / 37, 5), '1', '2026', '3', '01',\n"
        "      '04', '122', '0001', '2001', '33903900', '02001', '001', '001',\n"
        "      IIF(MOD(:I, 2) = 0, 'D', 'C'), '01', '01', :M, '10', '1', 'HISTORICO DO LANCAMENTO', '01');\n"
        "    I = I + 1;\n"
        "  END\n"
        "END";
    c.ExecuteImmediate(sql);
}

void Semeia(test::TestInstallation& inst, long long linhas) {
    db::Connection& c = inst.Fiscal();
    test::FixtureBalancete f(c);
    Executa(c, "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CONSIDERA_ANOANT, VINC_MURAVE) "
               "VALUES (1, 0, 1, 'MUNICIPIO SINTETICO', '2026', 'SP', '1', 'N', 'S')");
    const char* nomes[kEntidades] = {"PREFEITURA MUNICIPAL", "CAMARA MUNICIPAL", "SERVICO DE AGUA E ESGOTO",
                                     "FUNDO MUNICIPAL DE SAUDE", "INSTITUTO DE PREVIDENCIA"};
    for (int e = 1; e <= kEntidades; ++e) {
        Executa(c, "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO, TRAVA) "
                   "VALUES (" + std::to_string(e) + ", 0, " + std::to_string(e) + ", '" + nomes[e - 1] + "', " +
                   (e == 1 ? "1" : "2") + ", 'S', '" + std::to_string(10 + e) + "', '2025-12-31', '2026-01-31')");
        Executa(c, "INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (" + std::to_string(e) + ", 0, " +
                       std::to_string(e) + ")");
    }
    Executa(c, "INSERT INTO PCASP_LOG (PK_PCASP_LOG, DB, SEQ, REF, VRS_EVENTO, TIPO_LANC) VALUES (1, 0, 1, '01', 2665, 'ROTINA')");
    // the chart: tags 1 to 38
    std::vector<std::string> contas;
    for (int t = 1; t <= kTags; ++t)
        for (int j = 0; j < kContasPorTag; ++j) {
            const std::string conta = Conta(t, j);
            f.ContaAnalitica(conta, "", Natureza(t));
            contas.push_back(conta);
        }
    f.ContaAnalitica(kContaEmpenhos, "", "D");
    f.ContaAnalitica(kContaCreditoEmpenhado, "", "C");
    for (int t = 1; t <= kTags; ++t)
        Executa(c, "UPDATE CONPLA_TCE SET TAG = " + std::to_string(t) + ", INVERTE_SALDO = 'N' WHERE TIPO = 'A' AND BALCO "
                   "STARTING WITH '" + Raiz(t) + "'");
    Executa(c, std::string("UPDATE CONPLA_TCE SET TAG = 9, INVERTE_SALDO = 'N' WHERE BALCO = '") + kContaEmpenhos + "'");
    Executa(c, std::string("UPDATE CONPLA_TCE SET TAG = 10, INVERTE_SALDO = 'N' WHERE BALCO = '") + kContaCreditoEmpenhado + "'");
    // budget: one organ and unit per entity, an allocation (ficha) per entity and economic category
    for (int e = 1; e <= kEntidades; ++e) {
        const std::string o = (e < 10 ? "0" : "") + std::to_string(e);
        Executa(c, "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (" + std::to_string(e) + ", 0, '01', '" + o +
                       "', '" + std::to_string(e) + "')");
        Executa(c, "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODMURAVE, CODLO) VALUES (" +
                       std::to_string(e) + ", 0, '01', '" + o + "', '01', " + std::to_string(e) + ", '" + std::to_string(e) +
                       "', '0" + o + "')");
    }
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
               "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, BALCO, VINGRUPO, VINCODIGO) "
               "VALUES (:I, 0, :I, 1 + MOD(:I, 5), 'N', '01', LPAD(1 + MOD(:I, 5), 2, '0'), '01', '001', '333903900', '110', '000'); "
               "I = I + 1; END END");
    // suppliers with valid CPFs and addresses
    {
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP) "
                 "VALUES (:PK, 0, :PK, :NOME, :DOC, '02', 'RUA DAS FLORES', :PK, 'CENTRO', 'CIDADE SINTETICA', 'SP', '13000-000')");
        for (int i = 1; i <= kFornecedores; ++i) {
            q.ParamByName("PK").SetInteger(i);
            q.ParamByName("NOME").SetString("FORNECEDOR SINTETICO " + std::to_string(i));
            q.ParamByName("DOC").SetString(Cpf(123456 + 7919LL * i));
            q.ExecSQL();
        }
        g.Commit();
    }
    // contracts and agreements
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kContratos) + ") DO BEGIN "
               "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, FUNDLEGAL, "
               "MODALI, PROCLIC, EMPRESA, CODIF, FK_CODIF) VALUES (:I, 0, 'C' || LPAD(:I, 4, '0'), '2026', '01', "
               "'OBJETO DO CONTRATO SINTETICO', DATE '2025-12-15', DATE '2026-12-31', 10000, '8666', 'PREGAO', "
               "'PL' || :I, 1 + MOD(:I, 5), :I, :I); I = I + 1; END END");
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kConvenios) + ") DO BEGIN "
               "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, CODIF, NUMCONV, ANO, TIPO, NOME, DATA, DTVENC) "
               "VALUES (:I, 0, 'CV' || :I, 1 + MOD(:I, 5), :I, :I, '2026', '01', 'CONVENIO SINTETICO', DATE '2025-12-20', "
               "DATE '2026-12-31'); I = I + 1; END END");
    // commitments of January on the allocations
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kEmpenhos) + ") DO BEGIN "
               "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, FK_DESDIS, NEMPG, TPEM, PRODU, CODIF, "
               "CONTRATO, FK_CONTRATOS) VALUES (:I, 0, :I, 1 + MOD(:I, 50), DATEADD(MOD(:I, 31) DAY TO DATE '2026-01-01'), "
               "100 + MOD(:I, 900), 1 + MOD(:I, 50), :I, 'OR', 'AQUISICAO DE MATERIAL DE CONSUMO PARA O MUNICIPIO', "
               "1 + MOD(:I, " + std::to_string(kFornecedores) + "), IIF(MOD(:I, 10) = 0, 'C' || LPAD(1 + MOD(:I / 10, " +
               std::to_string(kContratos) + "), 4, '0'), NULL), IIF(MOD(:I, 10) = 0, 1 + MOD(:I / 10, " +
               std::to_string(kContratos) + "), NULL)); I = I + 1; END END");
    // bank accounts of entity 1 chosen for January's reconciliation, bank and books agreeing
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kContasBancarias) + ") DO BEGIN "
               "INSERT INTO DESCON (PK_DESCON, DB, CONTA, NOME, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, "
               "DVAGENCIA_XML, BALCO) VALUES (:I, 0, LPAD(:I, 6, '0') || '-X', 'CONTA MOVIMENTO ' || :I, 1, '001', '1234-5', "
               "'' || (10000 + :I), '7', '1234', '5', '" + Conta(2, 0) + "'); "
               "INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, 0, :I, '01', 'S'); "
               "INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('2026-01-31', 0, LPAD(:I, 6, '0') || '-X', 0, 1000 + :I); "
               "INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('2026-01-31', 0, LPAD(:I, 6, '0') || '-X', 5, 1000 + :I); "
               "I = I + 1; END END");
    // the journal
    std::vector<std::string> devedoras, credoras;
    for (int t = 1; t <= kTags; ++t)
        for (int j = 0; j < kContasPorTag; ++j) (std::string(Natureza(t)) == "D" ? devedoras : credoras).push_back(Conta(t, j));
    Diario(c, linhas, devedoras, credoras);
    // every commitment of the budget module in the journal too: debited on the commitments-issued account and
    // credited on the committed-credit account, with the commitment's keys (the current-account document
    // checks the two totals against each other)
    Executa(c, "EXECUTE BLOCK AS DECLARE PK INTEGER; DECLARE UG INTEGER; DECLARE V NUMERIC(18,2); DECLARE DT DATE; "
               "DECLARE F INTEGER; DECLARE K INTEGER; BEGIN FOR SELECT D.PKEMP, S.EMPRESA, D.VADEM, D.DATAE, D.FICHA, "
               "D.CODIF FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA AND S.DB = D.DB WHERE D.DB = 0 INTO :PK, :UG, :V, "
               ":DT, :F, :K DO BEGIN "
               "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, BALCOC, ISF, DATAE, DATA_XML, IE, DEBIT, CREDI, "
               "FONGRUPO, VINGRUPO, VINCODIGO, VINCODIGO_DET, FORN_TIPO, FORN_IDENT, FK_DESFOR, CODIF, NDOC, ANO_DOC, PKEMP, "
               "FICHA_DES, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, CONVENIO_TIPO, CONTRATO_TIPO, CDFUNCAO, CDSUBFUNCAO, "
               "CDPROGRAMA, CDPROJATIV, CDCATEC, UO, UE, CODLO, NATCONTRAPARTIDA, SEQUENCIA, EVENTO, GRUPO, DISCRI, MES) "
               "SELECT NULL, 0, :UG, :UG, X.C, X.CC, 'F', :DT, :DT, 4, X.D, X.K, '01', '110', '0000', '0000', '01', "
               "10000000 + :K, :K, :K, :PK, '2026', :PK, :F, '1', '1', '1/2026', '1', '01', '01', '04', '122', '0001', "
               "'2001', '33903900', '02001', '001', '001', X.N, :PK, '20', '2', 'EMPENHO DO MES', '01' FROM "
               "(SELECT '" + std::string(kContaEmpenhos) + "' AS C, '" + kContaCreditoEmpenhado + "' AS CC, :V AS D, 0 AS K, 'D' AS N "
               "FROM RDB$DATABASE UNION ALL SELECT '" + kContaCreditoEmpenhado + "', '" + kContaEmpenhos + "', 0, :V, 'C' "
               "FROM RDB$DATABASE) X; END END");
    for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO",
                          "IDX_CONDIA_TCE_CONTA", "IDX_CONDIA_TCE_FK_DESFOR"}) {
        try {
            Executa(c, std::string("SET STATISTICS INDEX ") + i);
        } catch (const std::exception&) {
        }
    }
}

// The court's lists in the chart-of-accounts database (not kept in the cached file): the revenue codes and
// the economic category that the journal uses, for the client's state and year.
void SemeiaPlano(test::TestInstallation& inst) {
    db::Connection& c = inst.Chart();
    Executa(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 9) DO BEGIN "
               "UPDATE OR INSERT INTO TABRECEITA (CODRE, UF, ANO, DESCRICAO, TIPO, UTILIZA) VALUES ('1112500' || :I || '00', "
               "'SP', '2026', 'RECEITA SINTETICA ' || :I, 'A', 'S') MATCHING (CODRE, UF, ANO); I = I + 1; END END");
    Executa(c, "UPDATE OR INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO, PERMITE_RESTOS) VALUES ('33903900', 'SP', "
               "'2026', 'MATERIAL DE CONSUMO', 'A', 'S') MATCHING (CATEC, UF, ANO)");
}

std::filesystem::path PastaCache() {
    const char* v = std::getenv("QVOR_BENCH_CACHE");
    if (v && std::string(v) == "0") return {};
    if (v && *v) return v;
    return QVOR_BENCH_CACHE_DIR;
}

// The cache key: the seed, its size and the database scripts it was built with.
std::string ChaveCache(long long linhas) {
    std::size_t h = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QVOR_BENCH_DB_SCRIPTS))
        if (e.is_regular_file()) {
            h = h * 31 + std::hash<std::string>{}(e.path().string());
            h = h * 31 + static_cast<std::size_t>(e.file_size());
            h = h * 31 + static_cast<std::size_t>(e.last_write_time().time_since_epoch().count());
        }
    char b[64];
    std::snprintf(b, sizeof b, "%zx", h);
    return "pacote-mensal-v" + std::to_string(kVersaoSemente) + "-" + std::to_string(linhas) + "-" + b + ".fdb";
}

// ---- the bare run ----------------------------------------------------------------------------------------

// The bare time of each text, by document (for the trace's list of costs).
std::map<std::pair<int, std::string>, double> bareDoTexto;

struct Bare {
    double segundos = 0;
    long long linhas = 0, falhas = 0, puladas = 0;
    std::string primeiraFalha;
};

// ---- the benchmark ---------------------------------------------------------------------------------------

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    long long linhas = 0;
    Ambiente() {
        const auto t0 = Clock::now();
        linhas = Linhas();
        inst = std::make_unique<test::TestInstallation>();
        const auto pasta = PastaCache();
        const auto cache = pasta.empty() ? std::filesystem::path() : pasta / ChaveCache(linhas);
        inst->CloseAll();
        if (!cache.empty() && std::filesystem::exists(cache)) {
            std::filesystem::copy_file(cache, inst->FiscalPath(), std::filesystem::copy_options::overwrite_existing);
            std::fprintf(stderr, "municipality: %lld journal lines from %s\n", linhas, cache.string().c_str());
        } else {
            Semeia(*inst, linhas);
            inst->CloseAll();
            if (!cache.empty()) {
                std::filesystem::create_directories(pasta);
                std::filesystem::copy_file(inst->FiscalPath(), cache.string() + ".tmp",
                                           std::filesystem::copy_options::overwrite_existing);
                std::filesystem::rename(cache.string() + ".tmp", cache);
            }
            std::fprintf(stderr, "municipality: %lld journal lines built in %.1f s\n", linhas,
                         std::chrono::duration<double>(Clock::now() - t0).count());
        }
        SemeiaPlano(*inst);
        inst->CloseAll();
    }
};

void Escreve(Rastro& r, const char* arquivo) {
    std::ofstream o(arquivo);
    std::map<std::pair<int, std::string>, std::pair<double, long long>> porTexto;
    r.Percorre([&](size_t, const Instrucao& x) {
        std::string texto = x.i.fim == db::InstrucaoRastreada::FimTransacao::Commit     ? std::string("(commit)")
                            : x.i.fim == db::InstrucaoRastreada::FimTransacao::Rollback ? std::string("(rollback)")
                                                                                       : x.i.sql;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        o << r.Documentos()[x.documento] << "\t" << x.segundos << "\t" << x.i.linhas << "\t" << texto;
        for (const auto& v : db::ValoresRastreados(x.i)) o << "\t[" << v << "]";
        o << "\n";
        auto& p = porTexto[{x.documento, x.i.sql}];
        p.first += x.segundos;
        ++p.second;
    });
    std::vector<std::pair<double, std::string>> topo;
    for (const auto& [k, v] : porTexto) {
        std::string texto = k.second.empty() ? std::string("(ends of transactions)") : k.second.substr(0, 300);
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        char bare[32];
        std::snprintf(bare, sizeof bare, "%.4f", bareDoTexto[k]);
        topo.emplace_back(v.first, std::string(bare) + "\t" + r.Documentos()[k.first] + "\t" + std::to_string(v.second) +
                                       "x\t" + texto);
    }
    std::sort(topo.rbegin(), topo.rend());
    o << "\n# the texts that cost the package most (package seconds up to the statement's end, bare seconds, "
         "document, executions, text)\n";
    for (size_t k = 0; k < topo.size() && k < 40; ++k) o << topo[k].first << "\t" << topo[k].second << "\n";
}

// The folder the package's files are written into (the command line's first argument; by default a
// folder of the installation).
std::filesystem::path pastaSaida;

// The peak resident memory since the last reset, in MiB (the reset makes the peak of each package its own).
void ZeraPicoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PicoMemoriaMiB() {
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmHWM:", 0) == 0) return std::atof(linha.c_str() + 6) / 1024.0;
    return 0;
}

// The packages of a run: the isolated one of entity 1 (registers, ledger balance, current accounts), its
// bank reconciliation on its own (a package with findings ends before its later steps) and the joint one
// of the municipality (ledger balance and current accounts).
struct Pacote {
    const char* nome;
    bool conjunto, cadastros, contabil, corrente, conciliacao;
};
constexpr Pacote kPacotes[] = {{"isolated", false, true, true, true, false},
                               {"reconciliation", false, false, false, false, true},
                               {"joint", true, false, true, true, false}};

// One run of the package driver on the program's writers, traced and timed; its documents appended.
struct Execucao {
    const Pacote* pacote = nullptr;
    monthly::ResultadoGeracao resultado{};
    double segundos = 0, picoMiB = 0;
    std::vector<std::string> memo, caixas;
    // The fiscal database as it was before the package (the bare side replays against it) and the
    // package's statements in the trace, [inicio, fim).
    std::filesystem::path antes;
    size_t inicio = 0, fim = 0;
};

// A copy of the fiscal database as it is now, for the bare replay of the next package.
std::filesystem::path Instantaneo(Ambiente& a, const char* nome) {
    a.inst->CloseAll();
    const auto copia = a.inst->Root() / (std::string("antes-") + nome + ".fdb");
    std::filesystem::copy_file(a.inst->FiscalPath(), copia, std::filesystem::copy_options::overwrite_existing);
    return copia;
}

// The statements of every package replayed bare in order against the fiscal database as it was before the
// package, so the bare side does the package's work on the same data (a procedure that the package ran
// first is not found done). Each statement's time goes to its document; a transaction ends where the
// package ended one of the same database (its commit timed as the package's is), and what is still open
// when the package's statements end is committed untimed.
std::vector<Bare> RodaBare(Ambiente& a, Rastro& rastro, const std::vector<Execucao>& execucoes) {
    std::vector<Bare> r(rastro.Documentos().size());
    std::unique_ptr<bench::ReproducaoBare> bare;
    const Execucao* execucao = nullptr;
    rastro.Percorre([&](size_t k, const Instrucao& s) {
        if (!execucao || k >= execucao->fim) {
            if (bare) bare->Conclui(true);
            bare.reset();
            execucao = nullptr;
            for (const Execucao& x : execucoes)
                if (k >= x.inicio && k < x.fim) execucao = &x;
            if (!execucao) return;  // between packages: nothing of them
            bare = std::make_unique<bench::ReproducaoBare>(*a.inst);
            bare->Substitui(a.inst->FiscalPath(), execucao->antes);
        }
        const bench::InstrucaoBare i = bare->Roda(s.i);
        Bare& b = r[s.documento];
        bareDoTexto[{s.documento, s.i.sql}] += i.segundos;
        b.segundos += i.segundos;
        b.linhas += i.linhas;
        b.puladas += i.pulada;
        if (i.falhou) {
            ++b.falhas;
            if (b.primeiraFalha.empty()) b.primeiraFalha = i.erro + ": " + s.i.sql;
        }
    });
    if (bare) bare->Conclui(true);
    return r;
}

Execucao Gera(Ambiente& a, Rastro& rastro, std::vector<Documento>& documentos, const Pacote& pacote, int entidade = 1,
              const std::filesystem::path& pasta = pastaSaida) {
    test::DefineCaminhosTeste(*a.inst);
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    auto dm = std::make_unique<datamodules::TDM>();
    auto m = std::make_unique<monthly::TdmMensais>(*dm);
    monthly::RelatorioExecucaoMemoria tela;
    for (int p = 1; p <= 7; ++p) tela.MarcaParte(p);
    m->DefineTela(&tela);
    std::filesystem::create_directories(pasta);
    const auto ini = a.inst->Root() / "MURAVE.INI";
    {
        std::ofstream f(ini);
        f << "[1]\nDIR2026=" << pasta.string() << "\nSIAFI_CODIGO=" << std::string(29, 'x') << "3550\n";
    }
    m->ArquivoMuraveIni = ini.string();
    monthly::PedidoGeracao p;
    p.ENTIDADE = std::to_string(entidade);
    p.CNPJ_CLI = "1";
    p.ComboMesIndex = 0;
    p.ComboTipoIndex = pacote.conjunto ? 1 : 0;
    p.CONJUNTO = pacote.conjunto;
    p.ckCadContabeisChecked = pacote.cadastros;
    p.ckContaContabilChecked = pacote.contabil;
    p.ckContaCorrenteChecked = pacote.corrente;
    p.ckConciBancariaChecked = pacote.conciliacao;
    p.AnoLayout = "2026";
    monthly::AplicaPedido(*m, p);
    m->GERA_ISOLADO = m->gravatabela = true;  // as the screen sets them for either type of package
    monthly::OpcoesEscritoresPrograma o;
    o.baseNamespace = "http://tribunal.test";
    o.versao = "1.0.0.0";
    monthly::TEscritoresPrograma programa(*m, *dm, o);
    Cronometrados cron(programa, rastro, pasta, std::string(pacote.conjunto ? "joint " : ""));
    monthly::EscritoresMensais e;
    programa.Preenche(e);
    e.cadastros = &cron;
    e.contasContabeis = &cron;
    e.contasCorrentes = &cron;
    e.conciliacao = &cron;

    Execucao x;
    x.pacote = &pacote;
    rastro.Driver();
    db::DefineRastreio(&rastro);
    ZeraPicoMemoria();
    const auto t0 = Clock::now();
    x.resultado = monthly::TGeracaoMensal(*m, e).GerarXML();
    x.segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    x.picoMiB = PicoMemoriaMiB();
    db::DefineRastreio(nullptr);
    x.memo = tela.Memo();
    for (const auto& d : dialogos.Pedidos()) x.caixas.push_back(d.texto);
    documentos.insert(documentos.end(), cron.documentos.begin(), cron.documentos.end());
    m.reset();
    dm.reset();
    datamodules::DefinirCaminhosPrograma(nullptr);
    return x;
}

// Before the joint package, the isolated packages of the other entities (ledger balance and current
// accounts), as the city hall generates them for every body of the installation: untimed, written into a
// folder of the installation. Each must end clean.
void PreparaConjunto(Ambiente& a) {
    static const Pacote isolado{"isolated", false, false, true, true, false};
    for (int e = 2; e <= kEntidades; ++e) {
        Rastro r;
        std::vector<Documento> d;
        const Execucao x = Gera(a, r, d, isolado, e, a.inst->Root() / "entidades");
        if (x.resultado != monthly::ResultadoGeracao::Sucesso) {
            std::printf("isolated package of entity %d: outcome %d\n", e, static_cast<int>(x.resultado));
            for (size_t k = 0; k < x.memo.size() && k < 8; ++k) std::printf("    %s\n", x.memo[k].c_str());
            falhou = true;
        }
    }
}

void BM_PacoteMensal(benchmark::State& state) {
    static Ambiente a;
    if (pastaSaida.empty()) pastaSaida = a.inst->Root() / "saida";
    for (auto _ : state) {
        Rastro rastro;
        std::vector<Documento> documentos;
        std::vector<Execucao> execucoes;
        for (const Pacote& p : kPacotes) {
            if (p.conjunto) PreparaConjunto(a);
            const auto antes = Instantaneo(a, p.nome);
            const size_t inicio = rastro.Tamanho();
            execucoes.push_back(Gera(a, rastro, documentos, p));
            execucoes.back().antes = antes;
            execucoes.back().inicio = inicio;
            execucoes.back().fim = rastro.Tamanho();
        }
        double pacote = 0, pico = 0;
        for (const auto& x : execucoes) {
            pacote += x.segundos;
            pico = std::max(pico, x.picoMiB);
        }
        const std::vector<Bare> bares = RodaBare(a, rastro, execucoes);
        std::printf("\n%-40s %10s %10s %7s %9s %11s %7s  %s\n", "document", "package_s", "bare_s", "ratio", "statements",
                    "bare_rows", "failed", "files");
        double somaDocs = 0, somaBare = 0;
        for (const auto& d : documentos) somaDocs += d.segundos;
        const double driver = pacote - somaDocs;
        std::map<int, const Documento*> porIndice;
        for (const auto& d : documentos) porIndice[d.indice] = &d;
        for (size_t k = 0; k < rastro.Documentos().size(); ++k) {
            const Bare& b = bares[k];
            somaBare += b.segundos;
            const auto it = porIndice.find(static_cast<int>(k));
            const double seg = k == 0 ? driver : it != porIndice.end() ? it->second->segundos : 0.0;
            const size_t n = rastro.Quantas(static_cast<int>(k));
            std::string arquivos;
            if (it != porIndice.end())
                for (const auto& f : it->second->arquivos) arquivos += (arquivos.empty() ? "" : " ") + f;
            if (k != 0 && arquivos.empty()) arquivos = "(not landed)";
            std::printf("%-40s %10.3f %10.3f %7.2f %9zu %11lld %7lld  %s\n", rastro.Documentos()[k].c_str(), seg,
                        b.segundos, b.segundos > 0 ? seg / b.segundos : 0.0, n, b.linhas, b.falhas, arquivos.c_str());
            if (b.falhas) std::printf("    first failed bare statement: %.200s\n", b.primeiraFalha.c_str());
            if (b.falhas || (k != 0 && (it == porIndice.end() || it->second->arquivos.empty()))) falhou = true;
            if (k != 0) state.counters[rastro.Documentos()[k] + "_ratio"] = b.segundos > 0 ? seg / b.segundos : 0.0;
        }
        std::printf("%-40s %10.3f %10.3f %7.2f %9zu\n", "whole run", pacote, somaBare, somaBare > 0 ? pacote / somaBare : 0.0,
                    rastro.Tamanho());
        for (const auto& x : execucoes) {
            std::printf("package %s: outcome %d, %.2f s, peak resident memory %.1f MiB, %zu memo lines\n", x.pacote->nome,
                        static_cast<int>(x.resultado), x.segundos, x.picoMiB, x.memo.size());
            for (size_t k = 0; k < x.memo.size() && k < 8; ++k) std::printf("    %s\n", x.memo[k].c_str());
            for (const auto& c : x.caixas) std::printf("    box: %s\n", c.c_str());
            if (const char* arq = std::getenv("QVOR_BENCH_MEMO")) {
                std::ofstream mo(std::string(arq) + "_" + x.pacote->nome, std::ios::binary);
                for (const auto& l : x.memo) mo << l << "\n";
            }
            // The municipality is built to give a clean package: any finding is a fault of the seed or of a
            // writer, reported by the exit status.
            if (x.resultado != monthly::ResultadoGeracao::Sucesso) falhou = true;
        }
        std::printf("files written into %s\n", pastaSaida.string().c_str());
        for (const char* nome : {"CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE", "CONCILIACOES-BANCARIAS",
                                 "joint CONTA-CONTABIL", "joint CONTA-CORRENTE"}) {
            bool chamado = false;
            for (const auto& d : documentos) chamado = chamado || d.nome == nome;
            if (!chamado) {
                std::printf("%s: not reached\n", nome);
                falhou = true;
            }
        }
        if (const char* arq = std::getenv("QVOR_BENCH_RASTRO")) Escreve(rastro, arq);
        state.counters["journal_lines"] = static_cast<double>(a.linhas);
        state.counters["package_s"] = pacote;
        state.counters["bare_s"] = somaBare;
        state.counters["ratio"] = somaBare > 0 ? pacote / somaBare : 0;
        state.counters["peak_MiB"] = pico;
    }
}

}  // namespace

BENCHMARK(BM_PacoteMensal)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) pastaSaida = std::filesystem::absolute(argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return falhou ? 1 : 0;
}
