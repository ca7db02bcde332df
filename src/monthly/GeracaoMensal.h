#pragma once
// The monthly package driver: one call of GerarXML checks the preconditions of the chosen entity and
// month, runs the checked document writers in their fixed order, reports the outcome, and at its end, in
// one transaction, replaces the month's DESCRITOR rows, writes the writers' marks and the diary lock and
// puts the documents' files in place: nothing of a run reaches the folder or the records before that.
//
// The writers sit behind one interface each; the driver writes no document itself. It reports through
// the data module's run support (file log, bars, error memo, cancel flag, boxes of the presenter).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "monthly/uDm_Mensais.h"
#include "platform/db/PerdasDeLigacao.h"

namespace qvor::shell {
class TArquivosDaExecucao;
}

namespace qvor::monthly {

// The entity code a package file's Descritor names: the text of its first element "Entidade" (any
// prefix) inside the first "Descritor" of the file's head; "" when there is none.
std::string EntidadeDoDescritor(std::string_view cabeca);

// What the screen hands to a run: its choices, flags and the layout names of the fiscal year.
struct PedidoGeracao : EscolhasDocumentosMensais {
    std::string ENTIDADE;
    std::string CNPJ_CLI;
    int ComboMesIndex = 0;
    int ComboTipoIndex = -1;
    bool CONJUNTO = false;
    std::string AnoLayout;
    std::vector<std::string> NomesLayout;
};

// Copies the request into the data module's settings; the cancel flag starts afresh.
void AplicaPedido(TdmMensais& dm, const PedidoGeracao& pedido);

// The document writers of a run.
class IEscritorCadastros {
public:
    virtual ~IEscritorCadastros() = default;
    // REENVIO "N": the registers document; "S": its re-send form.
    virtual void cadastros(TdmMensais& dm, const std::string& REENVIO) = 0;
};
class IEscritorContasContabeis {
public:
    virtual ~IEscritorContasContabeis() = default;
    virtual void ContasContabeis(TdmMensais& dm, const std::string& dataFinal) = 0;
};
class IEscritorContasCorrentes {
public:
    virtual ~IEscritorContasCorrentes() = default;
    virtual void contasCorrentes(TdmMensais& dm, const std::string& dataFinal) = 0;
};
class IEscritorConciliacao {
public:
    virtual ~IEscritorConciliacao() = default;
    virtual void Conciliacao(TdmMensais& dm, const std::string& dataFinal) = 0;
};
class IEscritorFundosInvestimento {
public:
    virtual ~IEscritorFundosInvestimento() = default;
    // The six pension-fund documents, each when its box is checked.
    virtual void FundosInvestimento(TdmMensais& dm, const std::string& dataFinal) = 0;
};
// The import of the other bodies' documents in its previous-year mode, shown modally.
class IImportacaoAnoAnterior {
public:
    virtual ~IImportacaoAnoAnterior() = default;
    virtual void MostraAnoAnterior(TdmMensais& dm) = 0;
};
// The stored-months dialog, shown modally; the run goes on whatever the user did.
class IDialogoArmazenado {
public:
    virtual ~IDialogoArmazenado() = default;
    virtual void Mostra(TdmMensais& dm, const std::string& AMES, const std::string& ACODMURAVE, bool ACONJUNTO) = 0;
};

struct EscritoresMensais {
    IEscritorCadastros* cadastros = nullptr;
    IEscritorContasContabeis* contasContabeis = nullptr;
    IEscritorContasCorrentes* contasCorrentes = nullptr;
    IEscritorConciliacao* conciliacao = nullptr;
    IEscritorFundosInvestimento* fundos = nullptr;
    IDialogoArmazenado* armazenado = nullptr;
    IImportacaoAnoAnterior* importacao = nullptr;
    // The main window's twelve buttons off (false) while the run writes, back on (true) at its end.
    std::function<void(bool)> habilitaBotoesPrincipal;
};

// How a run ended.
enum class ResultadoGeracao {
    PreCondicao,   // a pre-check ended it (its message shown)
    Cancelado,     // "Operação cancelada pelo usuário!"
    ComErros,      // "Arquivos gerados, verifique os erros encontrados na aba "Log Erros"!"
    Sucesso,       // "Arquivos gerados com sucesso!"
    Interrompido,  // a step stopped the whole run after its own message (outdated diary version)
    Desfeito,      // a file could not be written or the database server was lost: the run undone whole,
                   // its message shown (nothing of the run kept)
    Ocupada,       // another window or workstation is generating in the output folder: refused, nothing done
};

class TGeracaoMensal {
public:
    TGeracaoMensal(TdmMensais& dm, EscritoresMensais escritores);
    ResultadoGeracao GerarXML();

    // The dotted version as integer parts ("8.25.25.2416" -> {8, 25, 25, 2416}); non-digits separate.
    static std::vector<long long> PartesVersao(const std::string& versao);

private:
    bool PreChecagens();
    // The ends of a run that is undone whole: a file of the run not written (the disk full, ...), the
    // connection to the database server lost.
    ResultadoGeracao FalhaDeArquivo(shell::TArquivosDaExecucao& arquivos);
    ResultadoGeracao ConexaoPerdida(shell::TArquivosDaExecucao& arquivos);
    // The run lost its database server at some moment (remembered even when the connection came back).
    bool ConexaoCaiu() const;
    // The run's connections asked, before anything of the run, whether the server still knows them (an idle
    // attachment the server lost meanwhile is attached again); false, after its message, when the server
    // cannot be reached.
    bool ServidorAlcancado();
    db::MemoriaDePerdas perdas_;  // noted once the connections are checked at the run's start
    bool desfeito_ = false;  // the run was undone whole by one of those
    bool VerificaVersoes();
    bool RemoveEncerramentosForaDeData();
    bool VerificaLancamentos();
    bool VerificaArmazenados();
    bool ConfereArquivosDeOutraEntidade();
    void PassosDocumentos();
    void GeraContaContabil();
    void GeraContaCorrente();
    void GeraConciliacao();
    void GeraFundosInvestimento();
    // The closing cross-check of month 13: accounts with a zero diary balance whose current-account
    // detail keeps a final balance.
    void VerificaDetalhamentoEncerramento();
    // Joint package: an error line for every other entity without its isolated document of the month.
    void VerificaIsolados(const std::string& tipo);
    // The diary's launch versions of the month for the current-account document (false: outdated).
    bool VersaoDiarioCorrente();
    // The chart-of-accounts connection of the run closed and its classification caches with it.
    void DesconectaPlano(bool caches);
    // The month's rows of one document type, of every entity of the court code (doCodigo, in court-code
    // mode) or of the chosen entity only, to be replaced: the step has reached its document. They are
    // deleted by ApagaDescritores in the run's closing transaction.
    void ApagaDescritor(const std::string& tipo, bool doCodigo);
    void ApagaDescritores(db::Transaction& tr);
    void GravaDescritor(db::Transaction& tr);
    // The end of the run, in one transaction of its own: the month's rows replaced (a clean run records its
    // documents), the writers' marks, the diary lock of a clean run (its box text in `textoTrava`), the
    // files put in place, the commit. On failure everything is undone and reported (false).
    bool ConcluiPacote(shell::TArquivosDaExecucao& arquivos, bool limpo, std::string& textoTrava);
    std::vector<int> EntidadesDaExecucao();
    // " AND <alias>UG ..." entity restriction of a diary query (bound :ENTIDADE or :CODMURAVE).
    std::string FiltroEntidadeDiario(const std::string& aliasDiario);
    void LigaParametrosEntidade(db::Query& q);

    TdmMensais& dm_;
    EscritoresMensais esc_;
    std::string dataFinal_;
    int ano_ = 0;
    std::vector<std::pair<std::string, bool>> apagar_;  // document types whose rows the run replaces
};

}  // namespace qvor::monthly
