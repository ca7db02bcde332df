#pragma once
// TdmMensais: the monthly data module. It holds the settings of one monthly run (filled by the monthly
// screen and by the package driver), the work datasets the document writers share, the run's reporting
// (file log, bars, error memo, cancel flag, message boxes), the application-code checks, the look-ups
// and validators the writers use, and the diary lock move at the end of a run. No widgets: the screen
// hands it an IRelatorioExecucao and the dialog presenter in force shows its boxes.
//
// It works on the connection it is given (the fiscal year's database; a run may have one of its own) and
// reads the client record, the partition and the chart-of-accounts connection from the main data module.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "monthly/CalculoBalancete.h"
#include "monthly/RelatorioExecucao.h"
#include "monthly/xml/DocumentoMensal.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/Dialogos.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly {

// A bound value of a run query (R2: values never enter the SQL text).
using ParametrosSQL = std::vector<std::pair<std::string, db::Value>>;

// A run-summary hook: each file-log row's description also goes there (the annual run keeps a summary).
using ResumoExecucao = std::function<void(const std::string& Descricao)>;

// The accepted bank codes of a list written as three-digit codes separated by " - ".
std::set<std::string> ListaBancos(std::string_view texto);
// Exact membership of a bank code: an empty code is "001", a code of digits is left-padded to three; the
// code tested is written back into E.
bool ValidaBanco(std::string& E, const std::set<std::string>& bancos);

// A supplier whose tax number could not be put into its CPF or CNPJ form (left as stored).
struct DocumentoNaoFormatado {
    std::string codif;
    std::string insmf;
};

// The documents chosen for a run, one flag per check box of the screen: the request carries them and the
// data module keeps them for the run.
struct EscolhasDocumentosMensais {
    bool ckCadContabeisChecked = false, ckCadContabeisReenvioChecked = false, ckContaContabilChecked = false,
         ckContaCorrenteChecked = false, ckConciBancariaChecked = false, ckFundoInvestChecked = false;
    bool ckcadfundoChecked = false, ckmovfundoChecked = false, ckrecfundoChecked = false, ckrentChecked = false,
         ckCadParcChecked = false, ckMovParcChecked = false;
};

class TdmMensais : public EscolhasDocumentosMensais {
public:
    explicit TdmMensais(datamodules::TDM& dm);
    // A run of its own: the fiscal year's database on `conexao` and, when given, the court's chart of
    // accounts on `conexaoPlano` (otherwise the main data module's ConexaoPCASP).
    TdmMensais(datamodules::TDM& dm, db::Connection& conexao, db::Connection* conexaoPlano = nullptr);
    ~TdmMensais();
    TdmMensais(const TdmMensais&) = delete;
    TdmMensais& operator=(const TdmMensais&) = delete;

    db::Connection& Conexao() { return conexao_; }
    // The court's chart of accounts of this run (the main data module's ConexaoPCASP unless one was given).
    db::Connection& ConexaoPlano() { return conexaoPlano_; }

    // ---- settings of the run (filled by the screen before the run) ----
    std::string ENTIDADE;         // ledger code of the chosen entity
    std::string CNPJ_CLI;         // the client's tax number: the section of MURAVE.INI
    int ComboMesIndex = 0;        // month index 0..13 (month = index + 1)
    int ComboTipoIndex = -1;      // -1 none, 0 "BALANCETE-ISOLADO", 1 "BALANCETE-CONJUNTO"
    bool CONJUNTO = false;
    std::atomic<int> BtnGerarTag{0};  // 1 once the user asked to cancel
    // (the chosen documents' flags: EscolhasDocumentosMensais)
    // The layout year and the nine layout names of the fiscal year, copied by the screen before each run.
    std::string AnoLayout;
    std::vector<std::string> NomesLayout;

    // ---- settings the driver computes for the run ----
    bool CALCULA_BALANCETE = false;
    bool GERA_CODIGO_MURAVE = false;
    std::string CAMPO_ENTIDADE_MURAVE = " CONDIA_TCE.UG ";
    std::string CODMURAVE;
    bool CARREGA_XML = false;
    std::string Ano;
    std::string CAM;
    std::string SIAFI;
    std::string TCE;
    std::string FILTRO_DETALHAMENTO;
    bool VERIFICA_DETALHAMENTO = false;
    // Read by the current-account frame.
    bool GERA_ISOLADO = false, gravatabela = false, verificasaldo = false;
    std::string FILTRO_CONTA, FILTRO_VERIFIC;
    std::string BANCO;  // the bank code of the row being staged
    int UltimoSync = 0;
    // The supplier's web address shown by VER_ERRO (setting "SITE_FORNECEDOR" of module "MURAVE").
    std::string SiteFornecedor;
    // MURAVE.INI read by CAMINHO; empty: the file the configuration-file resolver gives.
    std::string ArquivoMuraveIni;

    // The month number (index + 1) and as two digits.
    int Mes() const { return ComboMesIndex + 1; }
    std::string MesTexto() const;
    // The fiscal year of the client record as a number (0 without a client record; a year that is not a
    // whole number raises the conversion error); read once, again after AtualizaCliente (the start of each run).
    int Exercicio() const;
    void AtualizaCliente();

    // ---- the run's report (Part of the run support) ----
    // The screen's handles for this run; nullptr: nothing is shown (the state is still kept).
    void DefineTela(IRelatorioExecucao* tela) { tela_ = tela; }
    IRelatorioExecucao* Tela() const { return tela_; }
    int i = -1;  // the file-log row the state routines address: the row added last

    void alteraLabel(const std::string& Texto);
    void alteraStatusXML(int Status);
    void atualizaProgressBar(Barra Bar, int Posicao, int Total, bool Incrementa, bool Completa);
    // A bar whose number of parts is not known beforehand (the annual run's total bar): from now on it counts
    // its completed parts, always with one more to come, until it is completed.
    void ContaPartes(Barra Bar) { contaPartes_[Indice(Bar)] = true; }
    void incrementaProgressBar(Barra Bar, int Qtd);
    void decrementaProgressBar(Barra Bar, int Qtd);
    void adicionaLinhaMemo(const std::string& Texto);
    void ControlaAba(int TabIndex);
    bool verificaCheckBox(int parte) const;
    bool MemoVazio() const;
    void TimerAtivo(bool Ativa);
    void mostraBotaoGerar(bool Mostrar);
    void limpaTela();
    void Insere(const std::string& Descricao, int StatusXML, const ResumoExecucao& resumo = {});
    // Opens QrGeral with the statement (values bound) and adds the step's row; on failure the last row
    // gets state 0, the memo "ERRO: " + the message, a warning box titled "Atenção", and the answer is
    // false (QrGeral closed).
    bool sql(const std::string& NODE, const std::string& S, const ParametrosSQL& parametros = {});
    // The same on another query of the run, the row's description also handed to the run summary.
    bool sql(db::Query& Consulta, const std::string& NODE, const std::string& S, const ParametrosSQL& parametros,
             const ResumoExecucao& resumo);
    void MsgDialog(const std::string& Msg, const std::string& Titulo, ui::TipoDialogo Tipo);
    ui::ResultadoModal PerguntaDialog(const std::string& Msg, const std::string& Titulo, ui::Botoes botoes,
                                      ui::Botao padrao, ui::TipoDialogo Tipo = ui::TipoDialogo::Personalizado);
    void ProcessaMensagens();
    // A cancel request of the user, or the program closing under the run.
    bool CANCELA() const { return BtnGerarTag.load() == 1 || Encerrando(); }
    // False once the user confirmed the cancel ("Cancelar?" answered Sim); later calls of the run answer
    // so without asking again. "Não" clears the request. While the program is closing it answers false
    // asking nothing.
    bool CONTINUA();
    // The screen's Cancelar: sets the cancel request (any thread).
    void PedeCancelamento() { BtnGerarTag.store(1); }
    // The program (or the screen holding the run) is closing: the run stops at its next step as a confirmed
    // cancel, with no question (any thread).
    void PedeParadaSemPergunta() { paradaSemPergunta_.store(true); }
    // Whether the run is to stop with no question: PedeParadaSemPergunta, or the program asked to end
    // (os::EncerramentoPedido, or what DefineEncerramento gave).
    bool Encerrando() const;
    void DefineEncerramento(std::function<bool()> encerramento) { encerramento_ = std::move(encerramento); }
    // No cancel request and no confirmed cancel: a new run, or the run's end.
    void LimpaCancelamento() {
        BtnGerarTag.store(0);
        cancelamentoConfirmado_.store(false);
    }

    // What the run shows, as kept here.
    const std::string& Label() const { return label_; }
    EstadoBarra EstadoDaBarra(Barra b) const { return barras_[Indice(b)]; }
    const std::vector<std::string>& LinhasMemo() const { return memo_; }
    int QuantidadeLinhasArquivo() const { return linhasArquivo_; }

    // ---- services around a run ----
    // Key B of section A of MURAVE.INI; empty when the file or the key is missing.
    std::string CAMINHO(const std::string& A, const std::string& B) const;
    // Recomputes the trial balance through a computation made for this call (the package flag as an
    // argument). Raises when no computation is installed.
    void abreFormBalancete(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal = true);
    void DefineCalculoBalancete(FabricaCalculoBalancete fabrica) { fabricaBalancete_ = std::move(fabrica); }
    // The staging insert on this module's connection, its failure reported in the error memo.
    bool SalvarRegistros(db::Dataset& Tabela, int Quantidade, const std::string& NomeTabela,
                         db::Transaction* transacao = nullptr);

    // ---- application codes ----
    bool VERIFICA_CODIGO_APLICACAO(std::string X, const std::string& ONDE);
    bool VERIFICA_DESDOBRO_CODIGO_APLICACAO(const std::string& X, const std::string& Y, const std::string& ONDE);
    void MarcaObrigaEmenda(const std::string& ContaContabil, const std::string& CodigoAplicacao, double SaldoFinal);

    // ---- look-ups, validators and formatters ----
    bool VALIDA_BANCO(std::string& E) const;
    int RETORNA_ENTIDADE(const std::string& E);
    int RETORNA_ENTIDADE_QVOR(const std::string& E);
    int RETORNA_UO(const std::string& E);
    int RETORNA_UE(const std::string& E);
    bool VALIDA_UF(std::string& E) const;
    bool Valida_CEP(std::string& CEP) const;
    bool DEVOLVE_CODRE(const std::string& X);
    bool DEVOLVE_CATEC(const std::string& X, bool APENAS_ANALITICO, const std::string& BALCO);
    // Rewrites DESFOR.INSMF of the partition into its CPF or CNPJ form, in one transaction; a number that
    // cannot be formatted stays as stored and is answered (and shown in one box).
    std::vector<DocumentoNaoFormatado> CORRIGE_DOCUMENTOS_FORNECEDORES();
    // The CPF ("123.456.789-01") or CNPJ ("12.345.678/0001-95") form; nothing for a number that has none.
    std::optional<std::string> FormataDocumento(const std::string& texto) const;
    void VER_ERRO(const std::string& E);
    // A missing-column error of the data layer goes to VER_ERRO (true); any other error is not handled.
    bool TrataErroEstrutura(const std::exception& e);

    // ---- the diary lock ----
    void TRAVA_DIARIO_ENTIDADE(const std::string& ENT);
    // The same lock written in the caller's transaction (not committed); answers the "SEGURANÇA MURAVE" box
    // text to show once the caller has committed (empty: no box).
    std::string GravaTravaDiario(const std::string& ENT, db::Transaction& tr);
    void MostraTravaDiario(const std::string& texto);
    void LIBERA_TRAVA() {}

    // ---- datasets shared by the writers ----
    datamodules::TQueryPrograma QrGeral, CdsAux, CdsAux2, CdsAux3, QrAux1, QrAux3, cdsLocaliza;
    datamodules::TQueryPrograma CdsTabela, FDTabAnt, FDConjunto, FDBalco, FDEntidade, FDUO, FDUE;
    datamodules::TQueryPrograma cdsEnt, cdsCliente, FDDescritor, CdsDescon, FdConcilia, FDConciliaMov;
    datamodules::TQueryPrograma cdsLocReceita, cdsLocDespesa;
    db::MemTable FDAuxTemp{"FDAuxTemp"}, FdAdpTemp{"FdAdpTemp"}, FDGeralTemp{"FDGeralTemp"},
        FDGeralAntTemp{"FDGeralAntTemp"}, CdsFiltro{"CdsFiltro"}, FdObrigaEmenda{"FdObrigaEmenda"}, CdsTemp{"CdsTemp"};
    // The two work queries of a run (created by the screen for each run; not owned).
    struct TQuery {
        db::Query* qrAtualiza = nullptr;
        db::Query* qrAtualiza2 = nullptr;
    } query;

    // Opens FDBalco when it is closed: the chart accounts whose balance may not be inverted, of the partition.
    void AbreFDBalco();

    // The partition condition of the client record (empty without partition) and its number (-1: none).
    std::string FiltraDB(const std::string& alias, const std::string& conj) const;
    int GetDB() const;

    // Clock of the run (start time of the timer).
    void DefineRelogio(const os::IRelogio* relogio) { relogio_ = relogio; }
    // The run's 'today': read from the run's clock once, when the run starts (TimerAtivo(true)) or at the first
    // ask before that, and used by every document of the run.
    std::chrono::year_month_day HojeExecucao();

private:
    static int Indice(Barra b) { return b == Barra::Progresso ? 0 : 1; }
    void MostraBarra(Barra b);
    void AbreFDEntidade();
    void AbreFDUO();
    void AbreFDUE();
    void CarregaReceitas();
    void CarregaDespesas();
    std::string EstadoCliente() const;

    datamodules::TDM& dm_;
    db::Connection& conexao_;
    db::Connection& conexaoPlano_;
    IRelatorioExecucao* tela_ = nullptr;
    std::atomic<bool> cancelamentoConfirmado_{false};
    std::atomic<bool> paradaSemPergunta_{false};
    std::function<bool()> encerramento_;
    const os::IRelogio* relogio_ = nullptr;
    std::optional<std::chrono::year_month_day> hoje_;
    FabricaCalculoBalancete fabricaBalancete_;

    std::string label_;
    EstadoBarra barras_[2];
    bool contaPartes_[2] = {false, false};
    std::vector<std::string> memo_;
    int linhasArquivo_ = 0;

    struct Cliente {
        std::optional<std::string> exercicio;   // MEXER as read; none without a client record
        std::string estado;
    };
    mutable std::optional<Cliente> cliente_;
    const Cliente& DadosCliente() const;
    struct Categoria {
        std::string tipo, permiteRestos;
    };
    std::optional<std::map<std::string, std::string>> receitas_;  // classification -> kind
    std::optional<std::map<std::string, Categoria>> despesas_;     // category -> kind, unpaid-commitments switch
    std::optional<std::map<int, int>> codigosTce_;  // entity -> court code of every entity of the partition (read once)
};

// The chart-of-accounts log row of a saved document through the main data module.
class TRegistroPcaspLogTDM final : public xml::IRegistroPcaspLog {
public:
    // (`conexao`: the run's own connection; null: the main one)
    explicit TRegistroPcaspLogTDM(datamodules::TDM& dm, db::Connection* conexao = nullptr) : dm_(dm), conexao_(conexao) {}
    void GravaLogPCASP(const std::string& referencia, const std::string& tipo, const std::string& empresa) override;

private:
    datamodules::TDM& dm_;
    db::Connection* conexao_;
};

}  // namespace qvor::monthly
