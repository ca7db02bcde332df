#pragma once
// TdmSelecaoLicit: the data module of the record selection of the older-layout bid documents. For one entity
// it loads the candidate records of a document kind, computes their send deadlines, marks and unmarks them for
// the next generation ("X"), marks them as sent by hand ("S", today, a new batch) and takes sent records back.
// No widgets; questions and notices go through the dialog presenter in force.
//
//   TdmSelecaoLicit sel(dm);
//   sel._empresa = "1";
//   sel.InicializaCds(true, false, false, false, false, false, false, false);
//   sel.CdsLic.Locate("PK_CADLICITACAO", db::Value(int64_t{10}));
//   if (!sel.AtualizaStatusLicitacao("ENVIOU_TCE")) ... the limit of 50 marks
//   if (!sel.BloqueiaLicitacao()) show(sel.MsgErro);
//
// - Every statement is bound to the current partition (TCadCli::FiltraDB) and takes its values as bound
//   parameters; entity codes are compared as integers.
// - The candidate rows are loaded once per initialisation into an in-memory table; the searches filter those rows
//   with predicates (a typed text is only ever compared).
// - A mark and its companion update of the bid register are written in one transaction; the manual send takes its
//   batch number inside its transaction, after reserving the numbered table (two workstations never share one).
// - Bid deadlines: ten working days after the reference date when the bid's value reaches the threshold of its
//   date (five after the last publication for cancelled, deserted, failed or revoked bids from 08/08/2016).
//   The UFESP values come from the chart-of-accounts database through a short-lived connection of their own
//   (attached on a thread while the candidates are read); a failed read leaves the value 0 and its text in MsgErro.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "DataModules/UdmBase.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "bids/RegistroEnvio.h"
#include "platform/db/MemTable.h"

namespace qvor::datamodules {
class TDM;
}
namespace qvor::os {
class IRelogio;
}
namespace qvor::db {
class LigacaoAntecipada;
}

namespace qvor::bids {

// The most records of one kind that can be marked for one generation.
inline constexpr int kLimiteSelecao = 50;

// The state choices of the searches.
inline constexpr const char* kNaoEnviados = "NÃO ENVIADOS";
inline constexpr const char* kEnviados = "ENVIADOS";
inline constexpr const char* kTodos = "TODOS";

// "Número de registros selecionados não pode passar de: 50."
std::string MensagemLimiteSelecao();

// The thresholds of the bid deadlines: from a reference date on, a bid whose value reaches the amount has one
// (the first row that the date reaches decides; the newest row's amount is a multiple of the UFESP value).
struct LimitePrevisao {
    int ano, mes, dia;
    const char* valor;  // fixed amount; nullptr: kMultiploUFESP times the UFESP value
};
inline constexpr int kMultiploUFESP = 250;
inline constexpr LimitePrevisao kLimitesPrevisao[] = {
    {2019, 4, 8, nullptr}, {2018, 7, 2, "10000"}, {2018, 1, 2, "20000"}, {2017, 7, 3, "30000"}, {2017, 4, 3, "40000"},
};
// Cancelled, deserted, failed and revoked bids have a deadline from this reference date on.
inline constexpr int kInicioPrevisaoCancelada[3] = {2016, 8, 8};
inline constexpr int kDiasUteisPrevisao = 10;
inline constexpr int kDiasUteisPrevisaoCancelada = 5;

// The arguments of the bid search, in the order of the screen's fields.
struct FiltroLicitacao {
    bool CkRegPrecoChecked = false, CkChamamentoChecked = false, CkCaronaChecked = false;
    std::string licitacaonaoenviada = kNaoEnviados;
    std::string CodTCE, DtEnvioDe, DtEnvioAte, Licitacao, Ano, AnoMod, CodMod, DescModalidade, NroModalidade, MascMod,
        NumRP, ProcAdm, ProcAno, Desc, Situacao;
    double ValorCotDe = 0, ValorCotAte = 0, ValorLicDe = 0, ValorLicAte = 0;
    std::string DtPrevisaoEnvioDe, DtPrevisaoEnvioAte, LoteEnvioTCE;
};

// The arguments of the searches of the seven other kinds, in the order of their panels' fields (the state
// choice first; texts as typed, masks included).
struct FiltroAjuste {
    std::string ajustenaoenviado = kNaoEnviados, Instrumento, ProcLic, Instrum, dtEnvioDe, dtEnvioAte, edCodAjuste,
                LoteEnvioAjuste, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};
struct FiltroEmpenho {
    std::string empenhonaoenviado = kNaoEnviados, ContratoEmp, LicitEmp, dtEnvioDe, dtEnvioAte, edCodAjusteEmp,
                LoteEnvioEmp, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};
struct FiltroAditivo {
    std::string aditivonaoenviado = kNaoEnviados, ContratoAdt, ProcLicAdt, TermoAdt, dtEnvioDe, dtEnvioAte,
                edCodAjusteAdt, LoteEnvioAdt, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};
struct FiltroObra {
    std::string obranaoenviado = kNaoEnviados, NomeInstr, Proclic, NumInstrumento, dtEnvioDe, dtEnvioAte,
                edCodAjusteObra, LoteEnvioObra, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};
struct FiltroExec {
    std::string ExecNaoEnviado = kNaoEnviados, InstrExec, ProcLicExec, NumInstrExec, fornec, medicao, dtEnvioDe,
                dtEnvioAte, edCodAjusteExec, edCodExec, LoteEnvioExec, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};
struct FiltroDoc {
    std::string docnaoenviado = kNaoEnviados, LicDoc, EmpDoc, ContratoDoc, codlo, dtEnvioDe, dtEnvioAte, medicao,
                nroDoc, edCodAjusteDoc, edCodAjusteExecDoc, LoteEnvioDoc, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
    bool ckEnviou_tce_execChecked = false;
};
struct FiltroPag {
    std::string pagnaoenviado = kNaoEnviados, ProcPag, EmpPag, ContratoPag, depag, atepag, dtEnvioDe, dtEnvioAte,
                edCodAjustePag, edCodAjusteExecPag, LoteEnvioPag, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte;
};

// The eight kinds of record, in the order of the screen's tabs.
enum class TipoSelecao { Licitacao, Ajuste, Aditivo, Empenho, RegObra, Exec, DocFiscal, Pag };

class TdmSelecaoLicit : public datamodules::TdmBase {
public:
    explicit TdmSelecaoLicit(datamodules::TDM& dm, const os::IRelogio* relogio = nullptr);
    ~TdmSelecaoLicit() override;

    std::string _empresa;
    std::int32_t vContLic = 0, vContAjuste = 0, vContAdt = 0, vContEmp = 0, vContObra = 0, vContExec = 0, vContDoc = 0,
                 vContPag = 0;

    // The bids' candidates (CADLICITACAO with its register CADLIC and modality), with the computed columns
    // DTPREVISAO_AUX (the deadline date, null for none) and DTPREVISAO_ENVIO (its text).
    db::MemTable CdsLic{"CdsLic"};
    // The candidates of the seven other kinds (deadlines computed by the database) and the detail rows that
    // follow the current adjustment, amendment and execution.
    db::MemTable CdsAjuste{"CdsAjuste"}, CdsEmpenho{"CdsEmpenho"}, CdsAditivo{"CdsAditivo"},
        CdsRegObra{"CdsRegObra"}, CdsExec{"CdsExec"}, CdsDocFiscal{"CdsDocFiscal"}, CdsPag{"CdsPag"};
    db::MemTable CdsExecLiq{"CdsExecLiq"}, CdsAjusteEmp{"CdsAjusteEmp"}, CdsTermoEmp{"CdsTermoEmp"};

    // The candidate query, status column and counter of a kind.
    db::MemTable& Cds(TipoSelecao tipo);
    static const char* ColunaStatus(TipoSelecao tipo);
    std::int32_t& Contador(TipoSelecao tipo);

    // Reloads the candidates of every kind whose flag is set, counts the entity's marked rows
    // into the kind's counter and leaves the rows not yet sent in view.
    void InicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible, bool TabObraVisible,
                       bool TabAditivoVisible, bool TabExecVisible, bool TabLiqVisible, bool TabPagVisible);

    // Marks or unmarks the current record when `Campo` is its status column and it is not sent; false only when a
    // new mark would pass kLimiteSelecao. An adjustment is marked only after its checks (each shown, true).
    // Executions and fiscal documents only check the limit: the screen decides and calls GravaMarca.
    bool AtualizaStatusLicitacao(const std::string& Campo);
    bool AtualizaStatusAjuste(const std::string& Campo);
    bool AtualizaStatusEmpenho(const std::string& Campo);
    bool AtualizaStatusAditivo(const std::string& Campo);
    bool AtualizaStatusRegObra(const std::string& Campo);
    bool AtualizaStatusExec(const std::string& Campo);
    bool AtualizaStatusDoc(const std::string& Campo);
    bool AtualizaStatusPag(const std::string& Campo);
    // Writes the status `novo` ("X" or "N") of the current record of `tipo` and moves its counter.
    void GravaMarca(TipoSelecao tipo, const std::string& novo);
    // The number of invoices and other documents of a liquidation (PKEMP, NUMSUB).
    std::int64_t DocumentosDaLiquidacao(const std::string& pkemp, const std::string& numsub);

    // Marks the current record as sent by hand: today, the next batch of its kind. False with MsgErro otherwise.
    bool BloqueiaLicitacao();
    bool BloqueiaAjuste();
    bool BloqueiaAdt();
    bool BloqueiaEmp();
    bool BloqueiaObra();
    bool BloqueiaExec();
    bool BloqueiaDoc();
    bool BloqueiaPag();
    // Takes the current sent record (or its whole batch, when the user agrees) back to not sent.
    bool DesbloqueiaLicitacao();
    bool DesbloqueiaAjuste();
    bool DesbloqueiaAditivo();
    bool DesbloqueiaEmpenho();
    bool DesbloqueiaRegObra();
    bool DesbloqueiaExec();
    bool DesbloqueiaDocFiscal();
    bool DesbloqueiaPagamento();
    // Filters the loaded rows; an unreadable date raises os::ErroConversao and changes no filter.
    void Pesquisa_licitacao(const FiltroLicitacao& f);
    void Pesquisa_ajuste(const FiltroAjuste& f);
    void Pesquisa_empenho(const FiltroEmpenho& f);
    void Pesquisa_aditivo(const FiltroAditivo& f);
    void Pesquisa_obra(const FiltroObra& f);
    void Pesquisa_exec(const FiltroExec& f);
    void Pesquisa_doc(const FiltroDoc& f);
    void Pesquisa_pag(const FiltroPag& f);

    // The detail rows of the current row (the screen calls them when its grid's current row moves).
    void CdsAjusteAfterScroll();
    void CdsAditivoAfterScroll();
    void CdsExecAfterScroll();

    // The date `Dias` working days after `Data` (weekends skipped when `PulaFimDeSemana`); only the last day is
    // checked against the holidays, a holiday there moving it on.
    db::TDateTime SomaDiasUteis(int Dias, bool PulaFimDeSemana, bool ContaDiaInicial, db::TDateTime Data) const;
    // The UFESP value for a year: its own row, else the latest year's; 0 without rows.
    db::Decimal ValorUFESP(int ano) const;
    // Whether the loaded UFESP table holds rows.
    bool TemUFESP() const { return !ufesp_.empty(); }
    // The deadline's text of a bid of that status: "JÁ ENVIADA", the date "DD/MM/YYYY" or "SEM PREVISÃO".
    static std::string TextoPrevisao(const std::string& status, std::optional<db::TDateTime> prazo);

private:
    void CarregaUFESP(db::LigacaoAntecipada& plano);
    void CarregaFeriados();
    // `aposLeitura` runs once the candidates are read, before their deadlines are computed.
    void AbreLicitacoes(const std::function<void()>& aposLeitura = {});
    void CalculaPrevisaoEnvio();
    bool EhFeriado(db::TDateTime d) const;
    std::string SqlLicitacoes() const;
    std::string Sql(TipoSelecao tipo) const;
    void Abre(TipoSelecao tipo);
    void Inicializa(TipoSelecao tipo);
    void Recarrega(TipoSelecao tipo);
    const char* Chave(TipoSelecao tipo) const;
    bool Marcavel(TipoSelecao tipo, const std::string& Campo) const;
    bool AtualizaStatus(TipoSelecao tipo, const std::string& Campo, bool grava);
    // The manual send of the current row: `escreve` writes the rows in the transaction with the batch number
    // (none: the row's own record only).
    bool Bloqueia(TipoSelecao tipo,
                  const std::function<void(db::Transaction&, const std::string& lote, const std::string& hoje)>& escreve = {});
    // The unlock of the current row: the status check, the batch count and questions, then `lote` or `unico`.
    struct Desbloqueio;
    bool Desbloqueia(const Desbloqueio& d);
    std::string MesmaParticao(const char* a, const char* b) const;
    std::string ExercicioDe(const char* alias) const;
    void Filtra(TipoSelecao tipo, std::function<bool(db::Dataset&)> filtro);
    bool DaEmpresa(db::Dataset& ds) const;
    void Recarrega();
    std::string Hoje() const;
    int Particao() const;

    datamodules::TDM& dm_;
    const os::IRelogio* relogio_;
    std::map<int, db::Decimal> ufesp_;
    std::set<std::tuple<int, int, int>> feriados_;  // (day, month, year), year 0 for every year
    std::function<bool(db::Dataset&)> filtros_[8];
};

}  // namespace qvor::bids
