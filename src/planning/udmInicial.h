// TdmInicial: the data module of the planning screen "Peças do Planejamento". It holds the court-code
// look-ups of the entities, budget units and executing units in use, the completion of missing court goal
// codes (VERIFICA_CODTCE), the position of the budget-guidelines year in the plan (CAMPO_LDO) and the
// printable report of the screen's error log. No widgets; every statement on the main connection, every
// statement partition-bound. The look-ups edit existing rows only: inserting and deleting are refused
// silently, and a posted row is saved at once (unless the look-up's tag is set) through the main data
// module's unit of work, whose refusals show the reconcile message.
#pragma once

#include <cstdint>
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
    // The actions of the plan in force on a date, one row per action code (CdsAcao; Sumario.QTDACAO), the
    // programs' flag column `coluna` ("CADASTRO": no flag) "S". Mode "I": on the fiscal year's first day.
    void RETORNA_ACAO(const std::string& coluna, const std::string& modo, db::TDateTime referencia = 0);
    // The keys of the plan's actions in force on a date (the rule every service uses).
    std::vector<int64_t> AcoesEmVigor(db::TDateTime data);

    db::MemTable CdsReceita;
    db::MemTable CdsAcao;
    db::MemTable Sumario;

    datamodules::TDM& DM() const { return dm_; }

private:
    void ConfiguraConsulta(datamodules::TQueryPrograma& q, int& tag);
    void CriaTabelasMemoria();
    std::string Lei(const std::string& modulo);
    int Exercicio() const;
    bool Codigo(datamodules::TQueryPrograma& q, const char* campo, const std::string& valor, int& codigo);

    datamodules::TDM& dm_;
    std::unique_ptr<report::IFonteDados> fonteMemo_;
};

}  // namespace qvor::planning
