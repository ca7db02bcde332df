#pragma once
// The monthly bank-reconciliation document (ConciliacoesBancarias) of one entity and month.
//
//   monthly::OpcoesConciliacao o;  o.baseNamespace = base;
//   monthly::TEscritorConciliacao escritor(o);          // the driver's IEscritorConciliacao
//   escritor.Conciliacao(mensais, "31.03.2026");
//
// The run reads the month's selection of bank accounts (DESCON_CONCILIA "S"), replaces their staged rows
// of the month (ZMV_CONCILIA, ZMV_CONCILIAMOV) in one transaction, writes one Conciliacao per bank account
// (registered accounts that share the bank numbers are merged) and checks that both sides balance.
// The document is built in memory; any finding stops the run with "Erro ao Gerar o XML!!!!" and leaves no
// file and no mark. Otherwise the bytes go to "<name>.tmp", one transaction marks every checked account as
// sent (SIT "E", TRAVA_CONCILIA the month's last day), the file is renamed over its final name and the
// transaction commits; a failed commit removes the new file. Inside a monthly package (a run of files
// published at its end) the file stays under "<name>.tmp" and the marks wait for the package's closing
// transaction. Every finding is an error-log line of the run.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "monthly/GeracaoMensal.h"
#include "platform/db/Decimal.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/SalvadorArquivoXML.h"

namespace qvor::xml {
class TXMLDocument;
}

namespace qvor::monthly {

class TdmMensais;

inline constexpr const char* kErroGerarXmlConciliacao = "Erro ao Gerar o XML!!!!";
inline constexpr const char* kTipoConciliacaoMensal = "Conciliações Bancárias Mensais";
inline constexpr const char* kTipoConciliacaoComplemento = "Complemento de Conciliações Bancárias";
inline constexpr const char* kDeclaracaoNegativaConciliacao = "Nenhum dado a declarar";

// The file's two steps: the shell's (shell/SalvadorArquivoXML.h); tests put a failing one in its place.
using ISalvadorConciliacao = shell::ISalvadorArquivoXML;
using TSalvadorConciliacaoShell = shell::TSalvadorArquivoXMLShell;

struct OpcoesConciliacao {
    std::string baseNamespace;                        // the court's namespace base (setting)
    ISalvadorConciliacao* salvador = nullptr;         // none: the shell's saver with `salvamento`
    shell::OpcoesSalvaArquivoXML salvamento;          // version of the banner, recent-files service
    std::string esquema;                              // empty: "MURAVE_CONCILIACOESBANCARIASMENSAIS_<layout year>_A"
    std::function<void(const std::string&)> mostraAguarde;  // the wait window around the save (optional)
    std::function<void()> fechaAguarde;
};

struct ResultadoConciliacao {
    bool gravado = false;             // the file is in place and the marks committed (in a package: handed to it)
    std::filesystem::path arquivo;    // the file's path
    bool complemento = false;         // a complement of an earlier document of the month
    bool cancelado = false;
    bool erros = false;               // findings of the run (error-log lines)
    int contasSelecionadas = 0;       // accounts staged
    int conciliacoes = 0;             // Conciliacao blocks written
    std::vector<std::string> contasMarcadas;  // registered accounts marked as sent
};

// The whole run for the month of `mensais` (ComboMesIndex 0 to 11); DTFIM is the month's last day
// "dd.mm.yyyy". Database failures are reported as "ERRO: " lines (nothing marked, no file).
ResultadoConciliacao Conciliacao(TdmMensais& mensais, const std::string& DTFIM, const OpcoesConciliacao& opcoes);

// The driver's reconciliation step.
class TEscritorConciliacao final : public IEscritorConciliacao {
public:
    explicit TEscritorConciliacao(OpcoesConciliacao opcoes) : opcoes_(std::move(opcoes)) {}
    void Conciliacao(TdmMensais& dm, const std::string& dataFinal) override;
    const ResultadoConciliacao& Ultimo() const { return ultimo_; }

private:
    OpcoesConciliacao opcoes_;
    ResultadoConciliacao ultimo_;
};

// ---- pieces of the run, exposed for their tests ----

// The court's bank numbers of a registered account.
struct NumerosBancarios {
    std::string conta, dvConta, agencia, dvAgencia;
};
NumerosBancarios NumerosDaConta(const std::string& CONTA, const std::string& AGENCIA, const std::string& CONTA_XML,
                                const std::string& DV_CONTA_XML, const std::string& AGENCIA_XML,
                                const std::string& DVAGENCIA_XML);

// The history of a pending item.
struct DadosHistorico {
    std::string nome, nomeGrupo, cheque, insmf, contaOrigem, contaDestino, xmlOrigem, xmlDestino, ordemSeq;
    bool temNome = false, temCheque = false, temInsmf = false, temXmlOrigem = false, temXmlDestino = false,
         temOrdemSeq = false;
    long long ordpg = 0, ntransf = 0;
};
std::string HistoricoPendencia(const DadosHistorico& d);

// The pending-item kind of a procedure group (1 -> 1, 2 -> 2, 3 -> 4, 4 -> 3; 0 for any other group).
int TipoPendencia(int grupo);
// The side difference in the message: point, no grouping, no trailing zeros ("40", "-0.5").
std::string DiferencaTexto(const db::Decimal& valor);

}  // namespace qvor::monthly
