#pragma once
// The current-account detail document of the monthly package (DetalheMovimentoMensal): the driver
// `contasCorrentes`, the run context shared with the type builders, and the one builder engine that every
// current-account type runs through. A type is a descriptor (DescritorTipo): its tag, staging table, keys
// with their diary columns and derivations, labels, message lines and element writer, and a flag or hook
// for each point where the type departs from the common frame.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "monthly/uDm_Mensais.h"
#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/ItensContaCorrente.h"
#include "platform/db/Decimal.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::contacorrente {

namespace cc = qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A;

// A nullable text value of a key, as the diary or the staging table holds it.
using Texto = std::optional<std::string>;
// A key as a tuple of its parts (compared part by part, never joined).
using Chave = std::vector<Texto>;

// A condition of the diary queries: its text with named parameters and their values.
struct Condicao {
    std::string texto;  // begins with " AND " when not empty
    ParametrosSQL parametros;
    void Junta(const Condicao& outra) {
        texto += outra.texto;
        parametros.insert(parametros.end(), outra.parametros.begin(), outra.parametros.end());
    }
};

// The select expression that stands for the entity.
enum class ExpressaoEntidade { UG, CodigoTribunal };
const char* TextoExpressaoEntidade(ExpressaoEntidade e);

struct ContasCorrentesContexto {
    std::string DataInicial, DataFinal;  // as the messages show them ("DD/MM/YYYY")
    db::TDateTime dataInicial = 0, dataFinal = 0;
    Condicao FiltroPeriodo, FiltroMovimento, FiltroAnterior;
    Condicao FiltroVerific, FiltroConta;
    Condicao FiltroEntidade;  // the run's entities on CONDIA_TCE (empty: every entity)
    Condicao FiltroDetalhamento;  // the detail check's window (entities, entry kinds, accounts)
    std::string Exercicio;
    bool VINC_MURAVE = false, VINC_CRODES_MURAVE = false, VINC_PREVRECORC_MURAVE = false;
    ExpressaoEntidade entidade = ExpressaoEntidade::UG;
    bool CONVERSAO_DIARIO = false;  // the whole economic category of the diary counts (else its first 9 characters)
    bool ErroTipo = false;
    db::Decimal SaldoAnterior, CreditoAnterior, DebitoAnterior;
    const cc::TXMLCCListaContasCorrentes_t* ItemContasCorrentes = nullptr;
};

// One month row of the diary: the values of the type's diary columns (in the descriptor's order) and sums.
struct LinhaDiario {
    std::string conta;  // BALCO
    Texto ug;
    Chave chaves;  // the type's diary key columns
    db::Decimal credito, debito;
};

// One staged row: the key columns of the type (in the descriptor's order) and the common columns.
struct LinhaStaging {
    int entidadeQvor = 0, entidadeMurave = 0;
    std::string mes, exerc;
    Chave chaves;
    std::string contaContabil;
    db::Decimal saldoInicial, movimentoCredito, movimentoDebito, saldoFinal;
    std::string natInicial, natFinal;
    std::string Texto(size_t k) const { return chaves[k].value_or(""); }
};

class TGeradorContasCorrentes;

struct ColunaDiario {
    const char* expressao;  // e.g. "CONDIA_TCE.FONGRUPO"
    const char* nome;       // the name read back (e.g. "FONGRUPO", "VINCODIGO")
    const char* mensagemVazio;  // the empty-key listing line, nullptr when the column is not listed
    // In the listing: the column only has its line when blank; a missing value does not select the line.
    bool soMensagem = false;
};

struct DescritorTipo {
    int numero = 0;
    const char* tabela = "";
    const char* rotuloArquivo = "";
    const char* rotuloErro = "";
    std::vector<ColunaDiario> colunas;        // diary key columns besides BALCO and UG
    std::vector<const char*> colunasStaging;  // staging key columns
    bool pulaAnteriorMesmaChave = false;      // previous-period look-up skipped when the key repeats
    bool continuaAposMes = false;             // CONTINUA asked after the month query (not after the delete)
    bool verificaAplicacao = false;           // the application-code check after the row
    // An empty-key listing that finds no line clears every finding of the type (parts 6 and 7), not only the
    // empty-key one (the log keeps their lines).
    bool listagemVaziaLimpaAchados = false;
    // The empty-key listing: the diary columns whose NULL lists a line, in the order of their lines.
    std::vector<ColunaDiario> listagem;
    // The entry-kind caption of the listing (IE -> caption).
    const char* (*legenda)(int ie) = nullptr;
    // The empty-key listing's ORDER BY (empty: the control number alone).
    std::string ordemListagem;
    // Step 7.3: the staging keys from the diary row; answers false on an empty key (the engine keeps that
    // finding apart from the others, which set ErroTipo).
    std::function<bool(TGeradorContasCorrentes&, const LinhaDiario&, LinhaStaging&)> derivaChaves;
    std::function<std::string(const LinhaDiario&, const LinhaStaging&)> linhaInvertido;
    std::function<std::string(const LinhaDiario&, const LinhaStaging&, const std::string& armazenado)> linhaDiferenca;
    std::function<std::string(const LinhaDiario&, const LinhaStaging&)> linhaNaoEncontrado;
    // Step 11: the element of a stored row; also marks the amendment codes.
    std::function<void(TGeradorContasCorrentes&, const LinhaStaging&)> escreve;
    const char* solucaoFinal = "";  // balance solution line for months above 12 (empty: none)
    const char* solucaoRotina = "";
    // The detail check: accounts chosen by CONPLA_TCE.ESPECIFIC containing "(n)" (else by TAG), and the
    // line of a detail with a balance (entity, account, the type's diary keys, balance "0.00").
    bool detalhePorEspecific = false;
    // The detail check's own grouping columns besides BALCO and UG, read back into `linhaDetalhe`'s chaves
    // (empty: the diary key columns).
    std::vector<ColunaDiario> colunasDetalhe;
    std::function<std::string(const std::string& ug, const std::string& conta, const Chave& chaves,
                              const std::string& saldo)>
        linhaDetalhe;
    // Before the frame (type 4's code normalisation; the counterpart-nature refresh of types 30 and 36).
    std::function<void(TGeradorContasCorrentes&)> antes;

    // Where the types of the later parts depart from the frame (the defaults keep the frame of the
    // earlier types).
    // A type whose keys and texts follow a switch of the run: the descriptor of the run's form (this one
    // when it answers nullptr).
    std::function<const DescritorTipo*(const ContasCorrentesContexto&)> forma;
    // The diary joins after CONPLA_TCE in every diary query, given whether the database is partitioned
    // (nullptr: the entity table, JuncaoEntidade); the empty-key listing's joins (nullptr: the same).
    std::string (*juncoes)(bool particionado) = nullptr;
    std::string (*juncoesListagem)(bool particionado) = nullptr;
    // Values bound in every statement of the type (e.g. a fixed account list its key expressions name).
    ParametrosSQL parametros;
    // The diary queries group and order by column position (for key expressions that hold parameters).
    bool agrupaPorPosicao = false;
    // Leading sort keys of the month query and of the detail check (the group keys follow them); not
    // used with a common table expression, whose outer query sorts by its own columns.
    std::vector<const char*> ordem;
    // The detail check's own leading sort keys (empty: those of the month query).
    std::vector<const char*> ordemDetalhe;
    // The month and previous-periods queries as this common table expression, grouped also by the
    // account's nature, which the outer query drops.
    const char* expressaoTabela = nullptr;
    // Further points where CONTINUA is asked (continuaAposConsulta takes the place of continuaAposMes's);
    // a confirmed cancel rolls the builder's unit of work back.
    bool continuaInicio = false;          // before anything else
    bool continuaAposDetalhe = false;     // right after the detail check, whether or not it ran
    bool continuaAposConsulta = false;    // right after the month query, with or without rows
    bool continuaPorLinha = false;        // before every row (in place of the cancel check)
    bool contaVaziaSemTrim = false;       // an account made of blanks is not an empty key
    bool comparaSoSaldoInicial = false;   // stored months compared only for a non-zero opening balance
    // The stored months are matched without the row's entity (they are the run entity's rows).
    bool armazenadoSemEntidade = false;
    // The empty-key listing chooses its accounts by CONPLA_TCE.ESPECIFIC holding "(n)" instead of the tag.
    bool listagemPorEspecific = false;
    // The empty-key listing's heading (empty: "ERRO TAG: " + rotuloErro + " ").
    std::string cabecalhoListagem;
    // Without staging (consolidated package) the emission adds the type's file-list row.
    bool insereSemGravacao = false;
    // A month row left out whole (not staged, the previous key kept); the hook logs what it must.
    std::function<bool(TGeradorContasCorrentes&, const LinhaDiario&)> ignoraLinha;
    // The key of a diary row for the repeated-key test and the look-up of the sums before the period
    // (nullptr: the account, the entity and every diary column); earlier groups of one key are summed.
    std::function<Chave(const LinhaDiario&)> chaveLinha;
    // The last staged key columns that are written but left out of the stored-month comparison.
    size_t colunasForaDaComparacao = 0;
    // The compared staged values of a row of account `conta`, as the stored-month search takes them (both
    // the stored rows' and the month's; nullptr: all of them).
    std::function<void(const std::string& conta, Chave& valores)> comparacaoDaConta;
    // The type's total check, after the zero-row removal and before the emission, whatever the package;
    // a false answer is a finding of the type (the check logs its own lines).
    std::function<bool(TGeradorContasCorrentes&)> confereTotal;
    // The detail check's solution text of the type, given the month and the common text (unset: the common one).
    std::function<std::string(int mes, const std::string& texto)> solucaoDetalhe;
    // In January the empty-key listing starts on 1 January (the opening entries included), not on the 2nd.
    bool listagemDesdePrimeiroDia = false;
    // Diary expressions the month and previous-periods queries also group (and sort) by, after the key
    // columns, without being part of the key: one key may then give several rows, which follow one another.
    std::vector<const char*> agrupaAlem;
    // Of several previous-period rows of one key, the first (in group order) counts, not the last.
    bool anteriorPrimeiraLinha = false;
};

// The descriptors built so far, by type number.
const DescritorTipo* DescritorDoTipo(int numero);

// The default diary join of the entity table (TABEMPRESA), matching DB when the database is partitioned.
std::string JuncaoEntidade(bool particionado);

// The entry-kind caption of the empty-key listings ("LANÇAMENTO DE ROTINA MENSAL" ...), and an item's
// amounts block from a staged row (shared by the descriptors).
const char* LegendaLancamento(int ie);
cc::ValoresMovimento MovimentoDaLinha(const LinhaStaging& r);

// Amount texts and natures.
std::string Valor(const db::Decimal& v);  // "0.00"
std::string NaturezaSaldo(const std::string& Conta, const db::Decimal& Valor);
db::Decimal ValorAbsoluto(const db::Decimal& Valor);

// What the driver needs beyond the monthly data module.
struct OpcoesContasCorrentes {
    std::string baseNamespace;  // the court's namespace base (setting)
    std::string dataCriacao;    // today, "YYYY-MM-DD" (the run's clock)
    xml::ISalvadorXML* salvador = nullptr;
    shell::INotificador* notificador = nullptr;
    xml::IRegistroPcaspLog* registroLog = nullptr;
    // When set, called with every statement a builder runs (its text and bound values), e.g. to time them.
    std::function<void(const std::string&, const ParametrosSQL&)> observaConsulta;
};

class TGeradorContasCorrentes {
public:
    TGeradorContasCorrentes(TdmMensais& m, datamodules::TDM& dm, OpcoesContasCorrentes opcoes);

    // The driver. Answers the written file, or nothing when no file was written.
    std::optional<std::filesystem::path> contasCorrentes();

    // One builder (the engine) with the run context.
    void Gera(const DescritorTipo& tipo, ContasCorrentesContexto& ctx);

    bool DiarioAtualizado(ContasCorrentesContexto& ctx);
    bool SaldoInvertido(const std::string& Conta, const std::string& Natureza, const db::Decimal& Valor);
    // The period's committed expense and the revenue collected up to the period's end, held against the
    // diary for the run's entity; false when they differ (the difference block is logged).
    bool ConfereDespesaEmpenhada();
    bool ConfereReceitaOrcamentaria();

    TdmMensais& M() { return m_; }
    datamodules::TDM& Dm() { return dm_; }
    ContasCorrentesContexto* Contexto() { return ctx_; }
    db::Transaction* Transacao() { return tr_; }

private:
    void ZeraMovimentoAnterior(ContasCorrentesContexto& ctx);
    void AlertaEmenda();
    std::string Entidade() const;

    TdmMensais& m_;
    datamodules::TDM& dm_;
    OpcoesContasCorrentes op_;
    ContasCorrentesContexto* ctx_ = nullptr;
    db::Transaction* tr_ = nullptr;
    std::optional<std::map<std::string, std::string>> balco_;  // accounts that may not be inverted -> D_C
};

}  // namespace qvor::monthly::contacorrente
