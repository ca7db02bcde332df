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
//   The UFESP values come from the chart-of-accounts database through a short-lived connection of their own; a
//   failed read leaves the value 0 and its text in MsgErro.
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
#include "platform/db/MemTable.h"

namespace qvor::datamodules {
class TDM;
}
namespace qvor::os {
class IRelogio;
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

    // Reloads the candidates of every kind whose flag is set (bids only so far), counts the entity's marked rows
    // into the kind's counter and leaves the rows not yet sent in view.
    void InicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible, bool TabObraVisible,
                       bool TabAditivoVisible, bool TabExecVisible, bool TabLiqVisible, bool TabPagVisible);

    // Marks or unmarks the current bid when `Campo` is its status column and it is not sent; false only when a new
    // mark would pass kLimiteSelecao.
    bool AtualizaStatusLicitacao(const std::string& Campo);
    // Marks the current bid as sent by hand: today, the next bid batch (table-wide). False with MsgErro otherwise.
    bool BloqueiaLicitacao();
    // Takes the current sent bid (or its whole batch, when the user agrees) back to not sent.
    bool DesbloqueiaLicitacao();
    // Filters the loaded bids; an unreadable date raises os::ErroConversao and changes no filter.
    void Pesquisa_licitacao(const FiltroLicitacao& f);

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
    void CarregaUFESP();
    void CarregaFeriados();
    void AbreLicitacoes();
    void CalculaPrevisaoEnvio();
    bool EhFeriado(db::TDateTime d) const;
    std::string SqlLicitacoes() const;
    bool DaEmpresa(db::Dataset& ds) const;
    void Recarrega();
    std::string Hoje() const;
    int Particao() const;

    datamodules::TDM& dm_;
    const os::IRelogio* relogio_;
    std::map<int, db::Decimal> ufesp_;
    std::set<std::tuple<int, int, int>> feriados_;  // (day, month, year), year 0 for every year
    std::function<bool(db::Dataset&)> filtroLic_;
};

}  // namespace qvor::bids
