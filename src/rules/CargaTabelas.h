// Private to the folder: the reference-table loaders' work. The state blocks of the source-of-funds
// driver and the loaders' tests reach the checker's row writers and work components through it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "rules/KitRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

class TCargaTabelas;

// A presence query and the texts bound to its parameters, in the order they stand in it (a code column
// is compared with a text, as it is stored).
struct TPresenca {
    std::string sql;
    std::vector<std::string> valores;
    TPresenca(std::string s) : sql(std::move(s)) {}  // NOLINT: a query without parameters
    TPresenca(const char* s) : sql(s) {}             // NOLINT
    TPresenca(std::string s, std::vector<std::string> v) : sql(std::move(s)), valores(std::move(v)) {}
};
// Binds `valores` as texts to the query's parameters in order.
void LigaTextos(db::Query& q, const std::vector<std::string>& valores);

// One set of rows: a transaction of its own on the fiscal year's connection, used by the work query
// (CDSAUX), Qrx, QrxGrava and CDSVERIFICA until it ends. Confirma commits and reports the rows the
// database refused; leaving the scope without it rolls everything back.
class TConjuntoCarga {
public:
    TConjuntoCarga(TCargaTabelas& carga, std::string nome);
    ~TConjuntoCarga();
    TConjuntoCarga(const TConjuntoCarga&) = delete;
    TConjuntoCarga& operator=(const TConjuntoCarga&) = delete;

    void Confirma();
    db::Transaction& Transacao() { return *tr_; }

private:
    void Solta();
    TCargaTabelas& carga_;
    std::string nome_;
    std::unique_ptr<db::Transaction> tr_;
    int recusadasAntes_ = 0;
    std::string recusaAntes_;
};

class TCargaTabelas {
public:
    explicit TCargaTabelas(TVerificacoesCadastro& v) : v_(v) {}

    TVerificacoesCadastro& Verificacoes() { return v_; }
    const std::string& UF() const { return v_.UF; }
    const std::string& Mexer() const { return v_.Mexer; }
    int Ano() const { return v_.Ano(); }  // Mexer read afresh
    // The client record's fiscal year (the main client record's; the checker's when there is none).
    int AnoCliente() const;
    std::string Filtro(const std::string& conector) const { return v_.MontaFiltroDB("", conector); }
    std::string Filtro(const std::string& alias, const std::string& conector) const {
        return v_.MontaFiltroDB(alias, conector);
    }

    // The work components.
    db::Query& CDSAUX() { return v_.AUX->Q; }
    db::Query& CDSVERIFICA() { return v_.VERIFICA->Q; }
    db::Query& Qrx() { return *v_.Qrx; }
    db::Query& QrxGrava() { return *v_.QrxGrava; }
    db::Connection& Conexao() { return *v_.Conexao; }

    // Closes the work query, opens it on `sql` and sets its key order ("" none).
    void AbreTabela(const std::string& sql, const std::string& ordem = {}, const std::vector<std::string>& valores = {});
    // Closes the work query and clears its key order.
    void FechaTabela();
    // Opens the work query on `sql`: true when it returned a row.
    bool Presente(const std::string& sql, const std::vector<std::string>& valores = {});
    // Runs a statement without result on the fiscal year's connection, in the current set.
    void Executa(const std::string& sql);
    // The set now open (none: the statements run in the connection's own transaction).
    TConjuntoCarga* Conjunto() const { return conjunto_; }

    // The row writers.
    void GRAVA_FONINDUSO(const std::string& c, const std::string& d) { v_.GRAVA_FONINDUSO(c, d); }
    void GRAVA_FONGRUPO(const std::string& g, const std::string& t, const std::string& d) { v_.GRAVA_FONGRUPO(g, t, d); }
    void GRAVA_FONCODIGO(const std::string& c, const std::string& t, const std::string& d, const std::string& l) {
        v_.GRAVA_FONCODIGO(c, t, d, l);
    }
    void GRAVA_FONRO(const std::string& c, const std::string& d) { v_.GRAVA_FONRO(c, d); }
    void GRAVA_VINCODIGO(const std::string& g, const std::string& c, const std::string& n) { v_.GRAVA_VINCODIGO(g, c, n); }
    void GRAVA_VINGRUPO(const std::string& g, const std::string& ng, const std::string& nc, const std::string& c,
                        const std::string& d) {
        v_.GRAVA_VINGRUPO(g, ng, nc, c, d);
    }

    // A failure text appended to Erros() on a line of its own, and shown as an error.
    void AnotaErro(const std::string& texto) { v_.AnotaErro(texto); }
    void MostraErro(const std::string& texto);
    // A notice of a loader that went on (information or warning).
    void MostraAviso(const std::string& texto);
    // A state block's failure: its message + the error's, appended and shown; the run goes on.
    void FalhaBloco(const std::string& mensagem, const std::exception& e);

private:
    friend class TConjuntoCarga;
    TVerificacoesCadastro& v_;
    TConjuntoCarga* conjunto_ = nullptr;
};

// What a failed writer leaves pending in the work query (the edited or added row) is thrown away.
void Descarta(db::Query& q);

// A state's block of the source-of-funds driver: it tests the client's state (and the year) itself.
using TBlocoEstado = void (*)(TCargaTabelas&);
struct TPosicaoBloco {
    const char* uf;
    TBlocoEstado bloco;  // none: the state's tables are not built in yet
};
// The 21 blocks in the order the driver runs them (after the ninth, the work query is closed).
constexpr std::size_t kBlocosEstado = 21;
constexpr std::size_t kBlocosAntesDeFechar = 9;
extern const TPosicaoBloco kPosicoesBlocos[kBlocosEstado];

// A section of a block that loads one table: on every path the work query is closed at its end and
// its key order cleared.
class TSecaoTabela {
public:
    explicit TSecaoTabela(TCargaTabelas& carga) : carga_(carga) {}
    ~TSecaoTabela();
    TSecaoTabela(const TSecaoTabela&) = delete;
    TSecaoTabela& operator=(const TSecaoTabela&) = delete;

private:
    TCargaTabelas& carga_;
};

// A guarded table step of a state's block, a section of its own: the presence queries in turn, each
// completed with the partition's condition, until one finds no row; then, in one set, the whole
// table opened (`tabela`, completed with the partition's condition; empty: the writers work on the
// presence query's empty result) with its key order, and `escreve` called. No presence query: the
// rows are written on every run. Answers whether the rows were written.
struct TPassoTabela {
    std::vector<TPresenca> presencas;
    std::string tabela;
    std::string ordem;
    std::string nome;  // the table, in the set's report
    std::string conector = "AND";
};
bool PassoTabela(TCargaTabelas& carga, const TPassoTabela& passo, const std::function<void()>& escreve);
// The same for a set of several tables: after the presence queries, `escreve` opens each table itself
// (AbreTabelaParticao) in the one set.
bool ConjuntoGuardado(TCargaTabelas& carga, const std::vector<TPresenca>& presencas, const std::string& nome,
                      const std::function<void()>& escreve, const std::string& conector = "AND");
// Opens the work query on a whole table: `sql` completed with the partition's condition ("where").
void AbreTabelaParticao(TCargaTabelas& carga, const std::string& sql, const std::string& ordem = {});

// The states' blocks, in the driver's order.
void CargaCE(TCargaTabelas& carga);
void CargaRN(TCargaTabelas& carga);
void CargaRR(TCargaTabelas& carga);
void CargaPB(TCargaTabelas& carga);
void CargaPI(TCargaTabelas& carga);
void CargaTO(TCargaTabelas& carga);
void CargaSE(TCargaTabelas& carga);
void CargaAL(TCargaTabelas& carga);
void CargaBA(TCargaTabelas& carga);

// SP's two blocks.
void CargaSP_AnoCorrente(TCargaTabelas& carga);
void CargaSP_2021_2022(TCargaTabelas& carga);

// --- the built-in sets -----------------------------------------------------------------------------

// A text cell of a data file: "empty", a quoted text, FALTA (a text not known yet: empty) or as written.
std::string TextoDados(const std::string& celula);
bool EmFalta(const std::string& celula);

// One row of the national treasury's sets, as the loader writes it.
struct TLinhaFonteSTN {
    std::string codigo, nome, funcao;
};
// The rows of the fiscal year's set in call order (empty before 2019).
std::vector<TLinhaFonteSTN> ConjuntoFonteSTN(int ano);

struct TObjetivoODS {
    std::string codigo, nome;
    std::vector<std::pair<std::string, std::string>> metas;  // code, text
};
const std::vector<TObjetivoODS>& ObjetivosODS();

// One call of a state's application-code set.
struct TChamadaVinculo {
    std::string grupo, nomeGrupo, nomeCodigo, codigo, codigoAlternativo, detalhamento;
};
// One call of a row writer in a state's built-in set: the writer's table and its arguments.
struct TChamadaEscritor {
    std::string tabela;  // FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINCODIGO or VINGRUPO
    std::vector<std::string> argumentos;
};
// The calls of a set of a state's data file made in the fiscal year, in file order.
std::vector<TChamadaEscritor> ChamadasConjunto(const char* dados, const char* arquivo, const std::string& conjunto,
                                               int ano);
// The calls of any of several sets (the parts of a set shared between branches), in file order.
std::vector<TChamadaEscritor> ChamadasConjunto(const char* dados, const char* arquivo,
                                               const std::vector<std::string>& conjuntos, int ano);
// Makes one call through the loaders' writers.
void Grava(TCargaTabelas& carga, const TChamadaEscritor& chamada);
// Makes the calls of a set made in the fiscal year.
void GravaConjunto(TCargaTabelas& carga, const char* dados, const char* arquivo, const std::string& conjunto, int ano);
// A whole table of the partition (AbreTabelaParticao) given the set's calls of the fiscal year, then closed.
void GravaTabela(TCargaTabelas& carga, const char* dados, const char* arquivo, const std::string& sql,
                 const std::string& ordem, const std::string& conjunto);
// A state's built-in data file (its text and the name its messages give), for the two writers above.
struct TArquivoCarga {
    const char* const& dados;
    const char* arquivo;
    void Conjunto(TCargaTabelas& c, const std::string& conjunto) const {
        GravaConjunto(c, dados, arquivo, conjunto, c.Ano());
    }
    void Tabela(TCargaTabelas& c, const std::string& sql, const std::string& ordem, const std::string& conjunto) const {
        GravaTabela(c, dados, arquivo, sql, ordem, conjunto);
    }
    // The writer of a set, for a step that is written only when its markers are missing.
    std::function<void()> Escritor(TCargaTabelas& c, std::string conjunto) const {
        return [this, &c, conjunto = std::move(conjunto)] { Conjunto(c, conjunto); };
    }
    // The whole tables that states write from sets of these names.
    void Indicadores(TCargaTabelas& c) const { Tabela(c, "SELECT * FROM FONINDUSO ", "FONINDUSO", "indicadores"); }
    void Grupos(TCargaTabelas& c) const { Tabela(c, "SELECT * FROM FONGRUPO ", "FONGRUPO", "grupos"); }
    void Especificacoes(TCargaTabelas& c) const {
        Tabela(c, "SELECT * FROM FONCODIGO ", "FONCODIGO", "especificacoes");
    }
};

// The sources of funds of a court that numbers them by group (the first digit) and writes the group's
// prefix before each text: the calls of the current year's group are written once for every group,
// the group's digit in place of the first. A code whose last seven digits are in `semPrefixo` is
// written without a prefix; `trocas` gives a group's own code for one (e.g. "27070000" -> "27077071").
// A text not known yet is written empty, without the prefix.
struct TGrupoFonte {
    char digito;
    const char* prefixo;
};
void GravaGruposFonte(TCargaTabelas& carga, const std::vector<TChamadaEscritor>& correntes,
                      const std::vector<TGrupoFonte>& grupos, const std::vector<std::string>& semPrefixo = {},
                      const std::vector<std::pair<std::string, std::string>>& trocas = {});

struct TFonteGrupoSP {
    std::string grupo, tipo, descricao;
};
// SP's 17 source groups of a part ('A' from 2023, 'B' 2021 and 2022).
std::vector<TFonteGrupoSP> FonteGruposSP(char parte);
// SP's application-code calls of the fiscal year (empty for a year without a set).
std::vector<TChamadaVinculo> VinculosSP(int ano);

}  // namespace qvor::rules
