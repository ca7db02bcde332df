#pragma once
// The data module of the entity re-send screen "Reenvio dos Cadastros Contábeis das Entidades (Exceto
// Prefeitura)" (no widgets): the entity choice, the client's keys of MURAVE.INI, the court code of an entity
// and the run that writes, in the court's earlier layout, the registers document of one entity and month
// from the rows of the nine ZMV_CAD_ tables marked for re-sending in that month. The marks are only read.
// Messages go through the dialog presenter, the wait text through the notifier, the log and the bars
// through the run report, which the screen mirrors.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "monthly/xml/CadastrosReenvioEntidade.h"
#include "shell/Notificador.h"
#include "shell/RelatorioExecucao.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/edits/regras/RegrasGauge.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::importacao {

// What the screen hands the data module.
struct TContextoReenvioEntidade {
    std::string arquivoMuraveIni;  // MURAVE.INI (empty: the program's)
    std::string baseNamespace;     // the court's namespace base ([XML] NAMESPACE_BASE)
    // The client's CNPJ, which names its section of MURAVE.INI (empty: the client record's CGC).
    std::function<std::string()> cnpjCliente;
    // The saver's banner version and recent-files service.
    shell::OpcoesSalvaArquivoXML salvamento;
    // The saver (null: the shell's XML saver with `salvamento`).
    monthly::xml::ISalvadorXML* salvador = nullptr;
};

// The screen's choices for a run.
struct TEscolhasReenvioEntidade {
    int mes = -1;            // index of the month list (-1: none)
    std::string editempresa;  // the typed entity code
    std::string labelempresa;  // code, blank and name of the chosen entity
};

// How a run ended.
enum class TResultadoReenvio {
    Recusado,  // a check stopped it before anything was built
    Gerado,    // the file is written
    Falhou,    // building or saving failed: no new file
};

class TdmReenvioEntidade {
public:
    // aguarde: the wait window's notifier (may be null); relatorio: the log and bars (may be null).
    TdmReenvioEntidade(datamodules::TDM& dm, TContextoReenvioEntidade contexto, shell::INotificador* aguarde = nullptr,
                       shell::IRelatorioExecucao* relatorio = nullptr);
    ~TdmReenvioEntidade();
    TdmReenvioEntidade(const TdmReenvioEntidade&) = delete;
    TdmReenvioEntidade& operator=(const TdmReenvioEntidade&) = delete;

    datamodules::TDM& DM() { return dm_; }

    // The ledger code of the chosen entity ("" when none is chosen).
    std::string Entidade;

    // An entity that may be re-sent, by its typed code (bound; partition): its name, none when not found.
    std::optional<std::string> LocalizaEntidade(const std::string& codigo);
    // The entity search's statement (the client's own entity and those that send themselves left out).
    std::string SqlPesquisaEmpresa() const;

    // The court code of an entity from the main data module's entity list (0 for empty, "0" or unknown).
    int RetornaCodigoEntidade(const std::string& Code);
    // A key of MURAVE.INI ("" when the file or the key is missing).
    std::string LeIniCliente(const std::string& Section, const std::string& Key) const;

    // "Gerar arquivos": the two refusals, then Cadastros.
    TResultadoReenvio btngerarClick(const TEscolhasReenvioEntidade& e);
    // The run.
    TResultadoReenvio Cadastros(const TEscolhasReenvioEntidade& e);
    bool Executando() const { return executando_; }

    // The file of the last run that wrote one.
    const std::filesystem::path& ArquivoGerado() const { return arquivoGerado_; }
    // The overall gauge (maximum 11; it keeps its value between runs).
    const shell::regras::GaugeModelo& Progtotal() const { return progtotal_; }

    // The marked rows of the nine kinds for the entity and month code (partition bound).
    monthly::xml::CadastrosReenvioEntidade LeCadastros(const std::string& mesCodigo, std::int64_t entidade);
    // The marked rows of one kind, by its record element, into `c`.
    void LeTipo(const std::string& elemento, const std::string& mesCodigo, std::int64_t entidade,
                monthly::xml::CadastrosReenvioEntidade& c);

    // The focus after a refusal ("RzMes" or "editempresa").
    std::function<void(const std::string& controle)> foco;

private:
    class TProgresso;
    std::string CnpjCliente();
    void Relata(const std::function<void(shell::IRelatorioExecucao&)>& f);
    void Barra(shell::Barra barra, int posicao, int total);

    datamodules::TDM& dm_;
    TContextoReenvioEntidade ctx_;
    shell::INotificador* aguarde_;
    shell::IRelatorioExecucao* relatorio_;
    bool executando_ = false;
    std::filesystem::path arquivoGerado_;
    shell::regras::GaugeModelo progtotal_;
};

}  // namespace qvor::importacao
