#pragma once
// What the rule body works with during one run: the run's arguments, its own connection, client record and
// statements (AUX, AUX2, CdsAux, QrAtualiza), the copy of the totals row, the run state (finding flag,
// severity word, year text, document-number expression, entity scope) and the findings side.
//
// The entity scope is one value rendered for each column a statement puts it on, so that no condition is
// made by replacing words in a text:
//   ctx.FiltroUG()                               " AND A.UG=5", " AND A.UG= 0", " AND A.UG <> 0 " or blanks
//   ctx.FiltroEmpresa()                          the same scope on A.EMPRESA
//   ctx.escopo.ParaUG(TColunaEscopo::EMPRESA)    FiltroUG's scope on DESORC's EMPRESA
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/regras/ExecucaoRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {
class TCadCli;
}

namespace qvor::monthly::balancete::regras {

// The columns an entity condition may be put on (a closed list).
enum class TColunaEscopo { A_UG, A_EMPRESA, DESDIS_EMPRESA, CONDIA_TCE_UG, EMPRESA, D_EMPRESA };
std::string NomeColunaEscopo(TColunaEscopo coluna);

// The entity scope of the run.
struct TEscopoEntidade {
    enum class Forma {
        Todas,          // joint (or consolidated for FiltroEmpresa): blanks
        Zero,           // consolidated outside SP: the consolidated rows (UG 0)
        DiferenteZero,  // joint or consolidated in SP: every entity's own rows
        Entidade,       // isolated: the entity and those sharing its court code
    };
    Forma forma = Forma::Todas;
    // Entidade: what follows the column in the condition ("=5" or " IN (SELECT Z.EMPRESA ...)").
    std::string restoEntidade;

    // FiltroUG's form of the scope on a column ("" when Todas: the blanks are FiltroUG()'s own).
    std::string ParaUG(TColunaEscopo coluna) const;
    // FiltroEmpresa's form (Zero gives no condition: the consolidated rows have no entity of their own).
    std::string ParaEmpresa(TColunaEscopo coluna) const;
    bool TemCondicao() const { return forma != Forma::Todas; }
};

// The amount formats of the memo lines.
inline constexpr const char* kFormatoValor = "#,##0.00";
std::string FormataValor(const db::Decimal& valor, const char* mascara = kFormatoValor);
// Rounded to two decimals (half away from zero).
db::Decimal Arredonda(const db::Decimal& valor);
db::Decimal VALOR_ABSOLUTO(const db::Decimal& Valor);
// A field's amount (null: zero).
db::Decimal Valor(db::Dataset& ds, const std::string& campo);
// The line of `n` copies of `c` (the 72-star line, the 74-dash line, ...).
std::string Linha(int n, char c = '*');

class TContextoRegras {
public:
    TContextoRegras(ISaidaRegras& saida, db::Connection& conexao, datamodules::TCadCli& cadcli,
                    db::Transaction& transacao, const TPedidoInconsistencias& pedido, const TTotaisBalancete& totais,
                    bool planoPadrao, bool& vInscricaoRestosMes12, bool& ERRO_SALDO_RESTOS);
    TContextoRegras(const TContextoRegras&) = delete;
    TContextoRegras& operator=(const TContextoRegras&) = delete;

    // Arguments.
    const TPedidoInconsistencias pedido;
    const TTotaisBalancete cds_saldos;
    int Mes() const { return pedido.RzMesITEMINDEX; }
    int Tipo() const { return pedido.COMBOTIPOITEMINDEX; }
    // The client: state and fiscal year as stored, the year as an integer, the standard chart.
    TRegistroCliente cliente;
    int Ano = 0;
    bool planoPadrao = false;
    std::string hostTribunal;  // the court's web host (setting)

    // Run state.
    bool TemInconsistencias = false;
    std::string Gravidade;            // "(IMPEDITIVO)" or "(INDICATIVO)"
    std::string ExercicioTexto;
    std::string ExpressaoDocumento;   // " SUBSTRING(A.NDOC FROM 1 FOR 6) " or " A.NDOC "
    TEscopoEntidade escopo;
    std::string brancosUG = "  ", brancosEmpresa = "  ";  // the blank texts of a scope without condition
    std::string FiltroUGLiquidacao;
    bool encerrado = false;           // the body ended early (no entity for an isolated balance)
    // Fields of the module.
    bool& vInscricaoRestosMes12;
    bool& ERRO_SALDO_RESTOS;

    std::string FiltroUG() const;
    std::string FiltroEmpresa() const;

    // The database side: the run's own connection, client record and statements.
    db::Connection& conexao;
    datamodules::TCadCli& cadcli;
    db::Query AUX, AUX2, CdsAux, QrAtualiza;
    // The partition condition (empty without partition): " AND <alias>.DB = <n> ".
    std::string FiltraDB(const std::string& alias) const;
    // The same as the only condition of a statement: " WHERE <alias>.DB = <n> " (empty without partition).
    std::string FiltraDBOnde(const std::string& alias) const;
    // Closes `q`, gives it `sql` and opens it.
    void Abre(db::Query& q, const std::string& sql);
    // Opens `q` with the text and parameter values it was given.
    void Abre(db::Query& q);
    // Called with every statement the run opens, just before it opens (text and parameters set): the
    // benchmark's recorder.
    std::function<void(db::Query&)> registraSQL;

    // Steps 24 and 26: the entity scope rebuilt from the screen (the entity's own when the entity panel is shown
    // and an entity is given; otherwise none, with empty texts). The steps after them see it.
    void RefazEscopoTela();

    // Findings.
    void WriteMemo(const std::string& pText) { saida_.WriteMemo(pText); }
    void INSERE_ERRO(const std::string& NERRO, const std::string& LERRO, const std::string& ERRO,
                     const std::string& TIPO) {
        saida_.INSERE_ERRO(NERRO, LERRO, ERRO, TIPO);
    }
    void Mensagem(const std::string& texto, ui::TipoDialogo tipo) { saida_.Mensagem(texto, tipo); }

    // State predicates on the run's copy of the client record.
    bool SP() const { return EhMURAVE_SP(cliente); }

    // The pension regime's loss accounts of the chart, read once per run on the run's transaction (the
    // advice of every inverted balance asks whether its account is one).
    const TContasRPPS& ContasPerdasRPPS();

private:
    ISaidaRegras& saida_;
    db::Transaction& transacao_;
    std::optional<TContasRPPS> contasPerdasRPPS_;
};

// The shared account checks (the rule body builds the lists and headings; they are not checked here).
void VALIDA_SALDOS_IDENTICOS(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                             const std::string& Solucao, int Mes);
void VALIDA_VALOR_ZERADO(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                         const std::string& Rotulo, const std::string& Coluna, int Mes);
void VALIDA_VALOR_NAO_ZERADO(TContextoRegras& ctx, const std::string& Contas, const std::string& Titulo,
                             const std::string& Rotulo, const std::string& Coluna, int Mes);
void VALIDA_GRUPOS_IGUAIS(TContextoRegras& ctx, const std::string& GrupoA, const std::string& GrupoB,
                          const std::string& ColunaA, const std::string& ColunaB, const std::string& Titulo, int Mes,
                          const std::string& DeduzA = {}, const std::string& DeduzB = {});

// The advice after an account listed with an inverted balance (the current row of ctx.AUX: BALCO, TITCO).
void ORIENTA_SALDO_INVERTIDO(TContextoRegras& ctx);
// The same for a given code and title (what ORIENTA_SALDO_INVERTIDO reads from AUX).
void OrientaSaldoInvertido(TContextoRegras& ctx, const std::string& BALCO, const std::string& TITCO);

// The diary against the accounting modules (five families); sets ERRO_SALDO_RESTOS.
void CONFERE_DIARIO_MODULOS(TContextoRegras& ctx, int Mes, int Tipo);
// The financial assets against the availability and commitment controls (MT, TO).
void CONFERE_ATIVO_FINANCEIRO(TContextoRegras& ctx, int Mes);
// The extra-budget records of the retention accounts (SP).
void CONFERE_FICHAS_EXTRAS(TContextoRegras& ctx, int Mes);

// The month text ("00" to "12") and the cut-off date ("dd.mm.yyyy") of the reconciliation.
std::string TextoMesConferencia(int Mes);
std::string DataCorteConferencia(int Mes, int Ano);
// The date of the extra-budget checks (31.12 for the closing periods, 01.01 for the opening).
std::string DataFichasExtras(int Mes, int Ano);

}  // namespace qvor::monthly::balancete::regras
