/*
 * Connects the package driver's five writer slots to the functions and classes that build the
 * documents. One object fills the slots with itself and owns the saver, the log register and the
 * notifier, which it lends to the writers through options built anew in each step. Every step goes
 * on to a document only when the namespace base is set. The register, ledger and current-account
 * steps also count the error-log lines before the writer runs, so that a document that fails
 * silently still leaves a trace. The pension step runs up to six writers in turn under one set of
 * options.
 */
#include "monthly/escritores/EscritoresPrograma.h"

#include <chrono>
#include <cstdio>

#include "DataModules/tdm/BaseDados.h"
#include "monthly/contabeis/Cadastros.h"
#include "monthly/contabeis/CalculoBalanceteMURAVE.h"
#include "monthly/contabeis/ContasContabeis.h"
#include "monthly/conciliacao/Conciliacao.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/previdencia/Demonstrativos.h"
#include "monthly/previdencia/FundosInvestimento.h"
#include "monthly/previdencia/Parcelamentos.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/os/Ambiente.h"

namespace qvor::monthly {

namespace {

// The frame's messages through the monthly module's boxes and status label.
class NotificadorPrograma final : public shell::INotificador {
public:
    explicit NotificadorPrograma(TdmMensais& m) : m_(m) {}
    void MostraAviso(const std::string& texto) override { m_.MsgDialog(texto, "Atenção", ui::TipoDialogo::Aviso); }
    void MostraAguarde(const std::string& texto) override { m_.alteraLabel(texto); }

private:
    TdmMensais& m_;
};

// A writer that wrote no file without saying why still leaves its line (no clean package without it).
void SemArquivo(TdmMensais& dm, size_t linhasAntes, const std::string& documento) {
    // Only the number of lines is compared, not their text: with 7 lines before and 7 after, the
    // line is added; with 8, the writer is taken to have explained itself.
    if (dm.LinhasMemo().size() == linhasAntes) dm.adicionaLinhaMemo("ERRO: O arquivo " + documento + " não foi gerado!");
}

// A file-log row of a document that is not written, in the state "errors".
void LinhaSemArquivo(TdmMensais& dm, const std::string& documento, const std::string& descricao) {
    dm.alteraLabel(documento);
    dm.Insere(descricao, kEstadoErros);
}

}  // namespace

std::string LinhaNaoProduzido(const std::string& documento) {
    return "ERRO: " + documento + " não é gerado por esta versão do programa!";
}

void TConciliacaoNaoProduzida::Conciliacao(TdmMensais& dm, const std::string&) {
    LinhaSemArquivo(dm, "Conciliação Bancária", "Não gerado por esta versão");
    dm.adicionaLinhaMemo(LinhaNaoProduzido("O arquivo de Conciliação Bancária"));
}

void TFundosNaoProduzidos::FundosInvestimento(TdmMensais& dm, const std::string&) {
    // The boxes alone decide here, not the outcome of the writers: a checked document that failed
    // or was cancelled still keeps this step silent.
    const bool algum = dm.ckcadfundoChecked || dm.ckmovfundoChecked || dm.ckrecfundoChecked || dm.ckrentChecked ||
                       dm.ckCadParcChecked || dm.ckMovParcChecked;
    if (!algum)
        dm.adicionaLinhaMemo(
            "ERRO: Nenhum arquivo da Instituição de Previdência foi marcado! Marque ao menos um dos seus arquivos.");
}

// In this constructor dm is the TDM module, while in the methods below dm is the monthly module.
// Both must outlive this object, since it keeps dm by reference and its notifier keeps mensais by
// reference. The options are moved into op_ first, so the body must read op_ and not the emptied
// parameter.
TEscritoresPrograma::TEscritoresPrograma(TdmMensais& mensais, datamodules::TDM& dm, OpcoesEscritoresPrograma opcoes)
    : dm_(dm), op_(std::move(opcoes)) {
    shell::OpcoesSalvaArquivoXML s;
    s.versao = op_.versao;
    s.xmlRecentes = op_.xmlRecentes;
    salvador_ = std::make_unique<xml::TSalvadorXMLShell>(std::move(s));
    registro_ = std::make_unique<TRegistroPcaspLogTDM>(dm, &mensais.Conexao());
    notificador_ = std::make_unique<NotificadorPrograma>(mensais);
    OpcoesConciliacao c;
    c.baseNamespace = op_.baseNamespace;
    c.salvamento.versao = op_.versao;
    c.salvamento.xmlRecentes = op_.xmlRecentes;
    // The reconciliation writer gets its own save options, with the same version and
    // recent-documents callback, because it is not handed salvador_.
    conciliacao_ = std::make_unique<TEscritorConciliacao>(std::move(c));
    InstalaCalculoBalanceteMURAVE(mensais, dm);
}

// Defined here because the header only forward-declares TEscritorConciliacao, and the unique_ptr
// needs the complete type to destroy it.
TEscritoresPrograma::~TEscritoresPrograma() = default;

// The slots receive the address of this object, so it has to stay alive and in place until the run
// that uses them has ended.
void TEscritoresPrograma::Preenche(EscritoresMensais& e) {
    e.cadastros = this;
    e.contasContabeis = this;
    e.contasCorrentes = this;
    e.conciliacao = this;
    e.fundos = this;
}

// On an empty base it leaves both a file-log row in the error state and an error-log line, so a
// caller that gets false has nothing more to report and simply returns.
bool TEscritoresPrograma::TemBase(TdmMensais& dm, const std::string& documento) {
    if (!op_.baseNamespace.empty()) return true;
    LinhaSemArquivo(dm, documento, "Não gerado");
    dm.adicionaLinhaMemo("ERRO: O endereço base dos namespaces do tribunal não foi definido (MURAVE.INI, seção XML, chave "
                         "NAMESPACE_BASE); o arquivo " + documento + " não foi gerado!");
    return false;
}

void TEscritoresPrograma::Conciliacao(TdmMensais& dm, const std::string& dataFinal) {
    if (!TemBase(dm, "CONCILIACOES-BANCARIAS")) return;
    conciliacao_->Conciliacao(dm, dataFinal);
}

void TEscritoresPrograma::cadastros(TdmMensais& dm, const std::string& REENVIO) {
    const std::string nome = REENVIO == "S" ? "CADASTROS-CONTABEIS(REENVIO)" : "CADASTROS-CONTABEIS";
    if (!TemBase(dm, nome)) return;
    // Counted after TemBase and right before the writer, so that the lines compared later are the
    // writer's own.
    const size_t antes = dm.LinhasMemo().size();
    OpcoesCadastros o;
    o.baseNamespace = op_.baseNamespace;
    o.salvador = salvador_.get();
    // The namespace qualifier is needed: inside the class, the plain name would find this member
    // function instead of the free one.
    if (!monthly::cadastros(dm, REENVIO, o).gravado) SemArquivo(dm, antes, nome);
}

void TEscritoresPrograma::ContasContabeis(TdmMensais& dm, const std::string&) {
    if (!TemBase(dm, "CONTA-CONTABIL")) return;
    const size_t antes = dm.LinhasMemo().size();
    OpcoesContasContabeis o;
    o.baseNamespace = op_.baseNamespace;
    o.salvador = salvador_.get();
    o.registroLog = registro_.get();
    if (!monthly::ContasContabeis(dm, o).gravado) SemArquivo(dm, antes, "CONTA-CONTABIL");
}

// The generator needs both modules, the monthly one from the argument and the TDM kept since
// construction. The creation date comes from the run's day, so it agrees with the pension
// documents, which take it from the same source.
void TEscritoresPrograma::contasCorrentes(TdmMensais& dm, const std::string&) {
    if (!TemBase(dm, "CONTA-CORRENTE")) return;
    const size_t antes = dm.LinhasMemo().size();
    contacorrente::OpcoesContasCorrentes o;
    o.baseNamespace = op_.baseNamespace;
    o.dataCriacao = xml::DataCriacaoXML(dm.HojeExecucao());
    o.salvador = salvador_.get();
    o.notificador = notificador_.get();
    o.registroLog = registro_.get();
    contacorrente::TGeradorContasCorrentes gerador(dm, dm_, o);
    if (!gerador.contasCorrentes()) {
        // cancelled runs say so themselves
        if (!dm.CANCELA()) SemArquivo(dm, antes, "CONTA-CORRENTE");
    }
}

void TEscritoresPrograma::FundosInvestimento(TdmMensais& dm, const std::string& dataFinal) {
    previdencia::OpcoesPrevidencia o;
    o.baseNamespace = op_.baseNamespace;
    o.salvador = salvador_.get();
    o.notificador = notificador_.get();
    o.dataCriacao = xml::DataCriacaoXML(dm.HojeExecucao());
    // (a cancel confirmed in one writer is not asked again by the next)
    if (dm.ckcadfundoChecked && !dm.CANCELA() && TemBase(dm, "Cadastro dos Fundos de Investimento"))
        previdencia::FundoInvestCad(dm, dm.MesTexto(), dm.Ano, o);
    // The order of the three conditions matters in each of these tests: TemBase reports an error
    // when the base is empty, so it comes last and stays silent for unchecked or cancelled
    // documents. With three boxes checked and no base, three rows and three lines appear.
    if (dm.ckmovfundoChecked && !dm.CANCELA() && TemBase(dm, "Movimento dos Fundos de Investimento"))
        previdencia::FundoInvestMov(dm, dm.MesTexto(), o);
    if (dm.ckrecfundoChecked && !dm.CANCELA() && TemBase(dm, previdencia::kReceitaPrevidenciaria.rotulo))
        previdencia::RecFundoInvest(dm, dm.MesTexto(), o);
    if (dm.ckrentChecked && !dm.CANCELA() && TemBase(dm, previdencia::kRentabilidade.rotulo))
        previdencia::Rentabilidade(dm, dm.MesTexto(), o);
    if (dm.ckCadParcChecked && !dm.CANCELA() && TemBase(dm, previdencia::kCadastroParcelamentos.rotulo))
        previdencia::CadParcRPPS(dm, dm.MesTexto(), o);
    if (dm.ckMovParcChecked && !dm.CANCELA() && TemBase(dm, previdencia::kMovimentoParcelamentos.rotulo))
        previdencia::MovParcRPPS(dm, dm.MesTexto(), o);
    // Called unconditionally, because it tests the boxes itself and adds its line only when all
    // six are clear.
    fundos_.FundosInvestimento(dm, dataFinal);
}

}  // namespace qvor::monthly
