// TdmInicial: the data module of the planning screen "Peças do Planejamento". It holds the court-code
// look-ups of the entities, budget units and executing units in use, the completion of missing court goal
// codes (VERIFICA_CODTCE), the position of the budget-guidelines year in the plan (CAMPO_LDO) and the
// printable report of the screen's error log. No widgets; every statement on the main connection, every
// statement partition-bound. The look-ups edit existing rows only: inserting and deleting are refused
// silently, and a posted row is saved at once (unless the look-up's tag is set) through the main data
// module's unit of work, whose refusals show the reconcile message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "DataModules/UdmBase.h"
#include "planning/ServicosPlanejamento.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::planning {

class TdmInicial : public datamodules::TdmBase {
public:
    explicit TdmInicial(datamodules::TDM& dm);
    ~TdmInicial() override;

    // The entities in use (the main data module's entity text), with their court codes (CODMURAVE).
    datamodules::TQueryPrograma cdsEntidade;
    // The budget units in use (UO = PODER || ORGAO) and the executing units in use (CODLO).
    datamodules::TQueryPrograma cds_UO, cds_UE;
    // Non-zero: a posted row of that look-up is not saved at once (the caller saves a batch itself).
    int TagEntidade = 0, TagUO = 0, TagUE = 0;

    // Open the look-ups when they are closed.
    void AbreEntidade();
    void AbreUO();
    void AbreUE();
    // The court code of a row found by EMPRESA / trimmed UO / trimmed CODLO (0 when the column is empty);
    // false when no row matches.
    bool CodigoEntidade(const std::string& empresa, int& codigo);
    bool CodigoUO(const std::string& uo, int& codigo);
    bool CodigoUE(const std::string& codlo, int& codigo);

    // A scratch query on the main connection, owned by the caller (one per use).
    std::unique_ptr<datamodules::TQueryPrograma> NovaConsulta(const std::string& nome = "qrGeral") const;

    // Every goal of the partition without a court code (CODTCE) takes its own goal code (CODMETA), in a
    // transaction of its own; nothing is written when every goal is coded. Errors propagate.
    void VERIFICA_CODTCE();

    // The position of the LDO year in the plan's four years, by the argument: "CAMPO" the year's column
    // ("ANO1".."ANO4", "" outside the plan, "0000" without a plan law), "META" the goal column, "EXERC"
    // the year (0 outside the plan), "LEI" the LDO law's code (0 without one, or without a plan law);
    // any other argument gives "".
    std::string CAMPO_LDO(const std::string& campo);

    // The error report "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS MURAVE": the header with the
    // client's name, tax number and address, the memo ppMemo1 with the error log's lines. PrepararRelatorio
    // (re)builds the model from the client record and the text given; the screen shows or prints it.
    report::Relatorio relatorio_erros;
    std::string ppMemo1;
    void PreparaRelatorioErros(const std::string& linhas);

    // ---- document-preparation services ----
    // The budget law as number/year; the plan's and the budget guidelines' approving laws as number/year.
    std::string LEIORCAMENTO();
    std::string LEIPPA();
    std::string LEILDO();
    // The plan's revenue forecast ("C") grouped by the two first digits of the code followed by "000000" and
    // by administration ("INDIRETA" for ADM "D", else "DIRETA"); the deductions 91 and 95 become "11000000"
    // and "17000000" with RECEITADEDUCAO "2". Sumario.TOTALRECEITA: the four years of the other rows.
    void RETORNA_RECEITA();
    // The plan's programs, actions, action data and indicators into the memory tables. `coluna` is the
    // programs' flag column that must be "S" ("PPA" or "LDO"; "CADASTRO": no flag; any other name is refused
    // with std::invalid_argument). The modes: "I" the plan in force on the fiscal year's first day, "A" the
    // four-month period of `ano` and `mes` (PeriodoQuadrimestre; without them the period given), "R" the
    // records marked for re-sending. Every builder reads its rows and values in one statement.
    //
    // CdsPrograma, ordered by program; OPERACAO "I" for an inclusion, "A" for a program of the approved plan
    // (mode "A" with a flag column), a re-send mark's TIPOREENVIO after that; TOTALPROG the four years of the
    // program's actions in force with their alterations, the LDO year's only for "LDO". Sumario.QTDPROGRAMAS
    // and TOTALPROGRAMA.
    void RETORNA_PROGRAMA(const std::string& coluna, const std::string& modo, const std::string& ano = {},
                          const std::string& mes = {}, TPeriodoPlanejamento periodo = {});
    // CdsPrograma with the budget guidelines' programs at the fiscal year's first day: RETORNA_PROGRAMA's
    // "LDO" programs of mode "I" ordered by type (descending), then program, with EMPRESA and LOCAL (power,
    // organ and unit) of their first action.
    void RETORNA_LDOINICIAL();
    // CdsPrograma with the initial budget's programs ordered by type (descending), then program: the register's
    // texts, the plan program's first justification, the court codes of the first budget line (ORGAO the
    // entity's), TOTALPROG the programs' appropriations. Sumario.QTDPROGRAMAS and TOTALPROGRAMA.
    void RETORNA_PROGRAMALOAINICIAL();
    // CdsAcao with the initial budget's actions, one row per action code. Sumario.QTDACAO.
    void RETORNA_ACOESLOA();
    // CdsDadosAcao with the initial budget's appropriations by functional key (UG in ORGAO, UO, UE, function,
    // subfunction, program, action; FUNCIONAL those joined by "."), VALOR1 their sum; META1 the LDO year's goal
    // on the fiscal year's first day of the key's plan action: the approved one, else one included by then,
    // else one with an altered goal (lowest key first; no goal without one). Sumario.QTDDADOSACAO, TOTALACAO.
    void RETORNA_DADOSACOESLOA();
    // CdsAcao, one row per action code. Mode "I": in force on the fiscal year's first day; "R": approved or
    // included actions whose register row is marked for re-sending (OPERACAO its TIPOREENVIO); both set
    // Sumario.QTDACAO. Mode "A": the codes first included by a law applying within the period (OPERACAO "I"),
    // Sumario.QTDACAO kept.
    void RETORNA_ACAO(const std::string& coluna, const std::string& modo, const std::string& ano = {},
                      const std::string& mes = {}, TPeriodoPlanejamento periodo = {});
    // CdsAcao with the budget guidelines' actions at the fiscal year's first day: the approved actions of the
    // LDO programs not excluded by then and every action included by a law applying by then. Sumario.QTDACAO.
    void RETORNA_ACOESLDOINICIAL();
    // CdsDadosAcao with those actions, one row per functional key FUNCIONAL (entity, local's first six
    // characters, function, subfunction, program and action joined by "."), in the order of that text; the
    // actions of one key added together, CODACAO the first one's: META1 and VALOR1 the LDO year's goal and
    // amount with the alterations applying by then. Sumario.QTDDADOSACAO and TOTALACAO (the VALOR1 sum).
    void RETORNA_DADOSACOESLDOINICIAL();
    // CdsDadosAcao, one row per functional key (UG.UO.UE.program.action, in that order of the parts): the
    // four years' amounts added together, the goals and CODACAOMETA of the key's first action whose goals are
    // not all 0. Mode "I": approved actions, their own values; "A": in force at the period end with the
    // alterations applying by then. Sumario.QTDDADOSACAO; TOTALACAO the four years for "PPA", else the LDO year.
    void RETORNA_DADOSACAO(const std::string& coluna, const std::string& modo, const std::string& ano = {},
                           const std::string& mes = {}, TPeriodoPlanejamento periodo = {});
    // CdsCadIndicadorPai (one row per program) and CdsCadIndicador from the goals, ordered by CODMETA. Mode
    // "I": in force on the fiscal year's first day; "A": included by a law applying within the period; "R":
    // goals marked for re-sending of programs not in CdsPrograma. Goals excluded by a law applying by the
    // fiscal year's first day are left out in "I" and "A".
    void RETORNA_CAD_INDICADOR(const std::string& modo, TPeriodoPlanejamento periodo);
    // CdsMetasPPA: the goals of one program in force on a date, one row per CODMETA, CODTCE, DESCRICAO and
    // UNIDADE with their indices and four years' values on that date; CODPROG is the program code given.
    // RETORNA_META_PPA: the program by its code, the programs' flag column `coluna` as above; mode "I" on the
    // fiscal year's first day, mode "A" on the period end (`porPeriodo`, the period of `ano` and `mes`, else
    // `periodo`) or else on the date from which the altering law of CODLEI `lei` applies (no rows without
    // one). RETORNA_METASLOA: the program by its code on a date; RETORNA_METASLDOINICIAL: the program by its
    // CODPROG on the fiscal year's first day.
    void RETORNA_META_PPA(const std::string& coluna, const std::string& programa, bool porPeriodo,
                          TPeriodoPlanejamento periodo, const std::string& ano, const std::string& mes,
                          const std::string& modo, const std::string& lei);
    void RETORNA_METASLOA(const std::string& programa, db::TDateTime data);
    void RETORNA_METASLDOINICIAL(const std::string& codprog);
    // The keys of the plan's actions in force on a date (the rule every service uses).
    std::vector<int64_t> AcoesEmVigor(db::TDateTime data);

    // ---- the budget's programs, appropriations and goals up to a period end ----
    // A statement the caller opens: its text and the date to bind as DTFIM.
    struct TInstrucaoPeriodo {
        std::string sql;
        db::TDateTime dtfim = 0;
        void Prepara(db::Query& q) const;
    };
    // The budget's continued ("P") or not continued ("A") programs with their first appropriation's court
    // codes (the executing unit's CODLO too for "A") and SALDO, the appropriations plus their alterations.
    TInstrucaoPeriodo PROGRAMA_CONTINUADO_LDO(db::TDateTime fim);
    TInstrucaoPeriodo PROGRAMA_NAO_CONTINUADO_LDO(db::TDateTime fim);
    // Opens DM().CdsAux with the appropriations of qrGeral's current program, one row per classification.
    void BUSCA_LOA(db::TDateTime fim);
    // Opens cdsAux2 with SALDOMETA, the LDO year's goal of the plan actions in force on the date with the
    // classification of DM().CdsAux's current row and qrGeral's program, with their alterations by then.
    void SOMA_META(db::TDateTime fim);
    // The key of the first action (lowest key) of that classification in force on the date whose LDO-year
    // goal with all its alterations is not 0; "" when none. cdsAux2 stays open on it.
    std::string COD_ACAO(db::TDateTime fim);
    // Opens cdsAux2 with SALDOMETA of the action with that key, when in force on the date (no row otherwise).
    void SALDO_META(int64_t acao, db::TDateTime fim);
    // The budget's revenue forecast with its alterations up to the date, "0.00" in the document format.
    std::string RECEITA_PREVISTA(db::TDateTime fim);

    // ---- legislation and budget alterations (each opens qrGeral) ----
    // The laws and decrees that changed the budget or the plan in the period: LEI, ANOLEI, TIPO, DTPUBL,
    // DTVIGE, HISTORICO, MODULO, ordered by year and number.
    void PREPARA_LEGISLACAO(db::TDateTime inicio, db::TDateTime fim);
    // Every law and decree up to the date: LEI, ANOLEI, TIPO, ordered by year and number.
    void DECLARACAO_NEGATIVA(db::TDateTime fim);
    // Per decree with an entry up to the date, the six sums of its alterations (credit kind by the
    // appropriation alone; by appropriation and credit type).
    void QUADRO_18(db::TDateTime fim);
    void PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(db::TDateTime fim);
    // One row: the six sums of every alteration up to the date.
    void DEMONSTRATIVO_ALTORC(db::TDateTime fim);

    db::MemTable CdsReceita;
    db::MemTable CdsAcao;
    db::MemTable CdsPrograma;
    db::MemTable CdsDadosAcao;
    db::MemTable CdsCadIndicadorPai;
    db::MemTable CdsCadIndicador;
    db::MemTable CdsMetasPPA;
    db::MemTable Sumario;
    // The module's statements that the services above leave open.
    datamodules::TQueryPrograma qrGeral, cdsAux2;

    datamodules::TDM& DM() const { return dm_; }

private:
    void ConfiguraConsulta(datamodules::TQueryPrograma& q, int& tag);
    void CriaTabelasMemoria();
    std::string Lei(const std::string& modulo);
    int Exercicio() const;
    db::TDateTime InicioExercicio() const;
    // The classification of DM().CdsAux's current row and qrGeral's program bound into `q`.
    void VinculaClassificacao(db::Query& q);
    // CdsAcao from a statement of action registers (PROJATIV, NOME, TIPO, PRODUTO, UNIDADE, TIPOREENVIO), one
    // row per action code; OPERACAO `operacao`, or the register's re-send type. AcoesDoPlano: the statement of
    // the plan actions (A, their programs P, their register T) that `condicao` chooses.
    void PreencheAcoes(const std::string& sql, const TPeriodoPlanejamento& p, const std::string& operacao,
                       bool operacaoReenvio);
    std::string AcoesDoPlano(const std::string& condicao) const;
    void PreenchePrograma(const std::string& coluna, const std::string& modo, const TPeriodoPlanejamento& p, bool porTipo);
    // CdsMetasPPA from the goals in force on `data` of the program chosen by `condicaoPrograma` (on P, T),
    // whose parameters `vincula` binds.
    void PreencheMetas(const std::string& condicaoPrograma, const std::function<void(db::Query&)>& vincula,
                       db::TDateTime data, const std::string& codprog);
    bool Codigo(datamodules::TQueryPrograma& q, const char* campo, const std::string& valor, int& codigo);

    datamodules::TDM& dm_;
    std::unique_ptr<report::IFonteDados> fonteMemo_;
};

}  // namespace qvor::planning
