/*
 * Takes one rule check of a trial balance from the request to its final state and carries its
 * output to the screen. A request passes Aceita, which claims the single run slot. Executa then
 * sets the state "C", opens its own connection and a read-only transaction, hands a
 * TContextoRegras to the rule body and closes with "E" or "OK". The body reports back through
 * WriteMemo, INSERE_ERRO and Mensagem. State and last error are shared between threads under mx_,
 * while ativa_ keeps the slot taken until the final screen update is done.
 */
#include "monthly/balancete/regras/ExecucaoRegras.h"

#include <exception>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "integration/MURAVE.h"
#include "monthly/balancete/regras/CatalogoRegras.h"
#include "monthly/balancete/regras/ContextoRegras.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly::balancete::regras {

// A closed or empty dataset is not an error: the default totals are returned and no field is read.
TTotaisBalancete TTotaisBalancete::De(db::Dataset& cds_saldos) {
    TTotaisBalancete t;
    if (!cds_saldos.Active() || cds_saldos.IsEmpty()) return t;
    t.SALDO_INICIAL = Valor(cds_saldos, "SALDO_INICIAL");
    t.CREDI = Valor(cds_saldos, "CREDI");
    t.DEBIT = Valor(cds_saldos, "DEBIT");
    t.SALDO_FINAL = Valor(cds_saldos, "SALDO_FINAL");
    return t;
}

// The rows are static, so the returned pointer stays valid and the caller must not free it. The
// match is exact and case-sensitive.
const TEstadoTela* EstadoTela(const std::string& LInconsistencias) {
    static const TEstadoTela verificando{"Verificando inconsistências...", {0, 0, 0}, 0, false, false, false};
    static const TEstadoTela achados{"Foram encontradas inconsistências", {231, 75, 59}, 2, true, true, true};
    static const TEstadoTela semAchados{"Balancete sem inconsistências", {45, 204, 112}, 1, false, false, true};
    if (LInconsistencias == "C") return &verificando;
    if (LInconsistencias == "E") return &achados;
    if (LInconsistencias == "OK") return &semAchados;
    return nullptr;
}

TInconsistenciasBalancete::TInconsistenciasBalancete(TAmbienteRegras ambiente)
    : ambiente_(std::move(ambiente)), CDSERROS_("CDSERROS") {}

TInconsistenciasBalancete::~TInconsistenciasBalancete() { Aguarda(); }

// Copies plain values out of the data module, so the run works on its own data. Without a client
// record the partition is -1; without a chart object planoPadrao is false.
TAmbienteRegras TInconsistenciasBalancete::AmbienteDe(datamodules::TDM& dm) {
    TAmbienteRegras a;
    a.conexao = dm.Conexao.Params();
    a.particao = dm.CADCLI ? dm.CADCLI->ParticaoPedida() : -1;
    a.planoPadrao = dm.PCASP_OBJ ? EhMCASP(*dm.PCASP_OBJ) : false;
    a.hostTribunal =
        integracao::EnderecosMuraveDaInstalacao(datamodules::CaminhoArquivoIni("QVOR.INI") + "QVOR.INI").hostTribunal;
    return a;
}

// Returns a copy made under the lock, since the run's thread may replace the string while another
// thread asks for it.
std::string TInconsistenciasBalancete::LInconsistencias() const {
    std::lock_guard<std::mutex> l(mx_);
    return LInconsistencias_;
}

std::string TInconsistenciasBalancete::UltimoErro() const {
    std::lock_guard<std::mutex> l(mx_);
    return ultimoErro_;
}

void TInconsistenciasBalancete::DefineEstado(const std::string& e) {
    std::lock_guard<std::mutex> l(mx_);
    LInconsistencias_ = e;
}

// Callers pass lambdas that capture locals by reference, so the hook must finish the call before
// it returns; one that only queued it would leave those references dangling.
void TInconsistenciasBalancete::NaTela(const std::function<void()>& f) {
    if (ganchos.naThreadPrincipal)
        ganchos.naThreadPrincipal(f);
    else
        f();
}

void TInconsistenciasBalancete::WriteMemo(const std::string& pText) {
    if (!ganchos.acrescentaMemo) return;
    NaTela([&] { ganchos.acrescentaMemo(pText); });
}

void TInconsistenciasBalancete::ClearMemo() {
    if (!ganchos.limpaMemo) return;
    NaTela([&] { ganchos.limpaMemo(); });
}

void TInconsistenciasBalancete::Mensagem(const std::string& texto, ui::TipoDialogo tipo) {
    NaTela([&] { shell::MostraMensagem(texto, tipo, {ui::Botao::OK}); });
}

// The first finding creates the table. Later ones, also those of later runs, are appended while it
// stays open, and ORDEMERRO_ goes on counting: after a run that left 3 rows, the next finding gets
// ORDEM 4.
void TInconsistenciasBalancete::INSERE_ERRO(const std::string& NERRO, const std::string& LERRO,
                                            const std::string& ERRO, const std::string& TIPO) {
    if (!CDSERROS_.Active()) {
        CDSERROS_.ClearFields();
        CDSERROS_.AddField("ORDEM", db::FieldType::Integer);
        CDSERROS_.AddField("NERRO", db::FieldType::String, 700);
        CDSERROS_.AddField("LERRO", db::FieldType::String, 700);
        CDSERROS_.AddField("ERRO", db::FieldType::String, 1024);
        CDSERROS_.AddField("TIPO", db::FieldType::String, 50);
        CDSERROS_.CreateDataSet();
    }
    CDSERROS_.Append();
    ++ORDEMERRO_;
    CDSERROS_.FieldByName("ORDEM").SetInteger(ORDEMERRO_);
    CDSERROS_.FieldByName("NERRO").SetString(NERRO);
    CDSERROS_.FieldByName("LERRO").SetString(LERRO);
    CDSERROS_.FieldByName("ERRO").SetString(ERRO);
    CDSERROS_.FieldByName("TIPO").SetString(TIPO);
    CDSERROS_.Post();
}

// The state is read before NaTela, so mx_ is free while the main thread works and may itself ask
// for LInconsistencias().
void TInconsistenciasBalancete::AtualizaInconsistencias() {
    const TEstadoTela* e = EstadoTela(LInconsistencias());
    if (!e) return;
    // Label and picture count as one unit: with either hook unset, the message, the page change
    // and _BloquearFunc are skipped too.
    const bool telaDeEstado = ganchos.rotulo && ganchos.figura;
    NaTela([&] {
        if (telaDeEstado) {
            ganchos.rotulo(e->texto, e->cor);
            ganchos.figura(e->figura);
        }
        if (e->mensagem && telaDeEstado) shell::MostraMensagem(kMensagemAchados, ui::TipoDialogo::Informacao, {ui::Botao::OK});
        if (e->paginaAchados && telaDeEstado && ganchos.pagina) ganchos.pagina(1);
        if (telaDeEstado && ganchos._BloquearFunc) ganchos._BloquearFunc(e->desbloqueia);
    });
}

bool TInconsistenciasBalancete::Aceita(const TPedidoInconsistencias& pedido) {
    recusa_.clear();
    // exchange tests and takes the slot in one atomic step, so of two simultaneous requests just
    // one gets through.
    if (ativa_.exchange(true)) {
        recusa_ = "Já existe uma verificação de inconsistências em andamento.";
        return false;
    }
    const bool vazia = pedido.ENTIDADE.find_first_not_of(' ') == std::string::npos;
    if (!vazia && !InteiroDe(pedido.ENTIDADE)) {
        recusa_ = "Código de entidade inválido: \"" + pedido.ENTIDADE + "\"";
        // The slot was taken above and must be given back here, or later requests would be refused
        // for good.
        ativa_ = false;
        return false;
    }
    return true;
}

bool TInconsistenciasBalancete::INCONSISTENCIAS(const TPedidoInconsistencias& pedido, const TTotaisBalancete& totais) {
    if (!Aceita(pedido)) return false;
    if (thread_.joinable()) thread_.join();  // the previous run has ended (ativa_ was clear)
    // The lambda holds copies of the request and the totals, because the caller's objects may be
    // gone while the thread still works.
    thread_ = std::thread([this, pedido, totais] { Executa(pedido, totais); });
    return true;
}

bool TInconsistenciasBalancete::ExecutaNestaThread(const TPedidoInconsistencias& pedido,
                                                   const TTotaisBalancete& totais) {
    if (!Aceita(pedido)) return false;
    Executa(pedido, totais);
    return true;
}

// A thread cannot join itself, so a call from the run's own thread returns at once.
void TInconsistenciasBalancete::Aguarda() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TInconsistenciasBalancete::Executa(TPedidoInconsistencias pedido, TTotaisBalancete totais) {
    bool achados = false;
    bool mostrado = false;
    std::string erro;
    // start step
    DefineEstado("C");
    {
        std::lock_guard<std::mutex> l(mx_);
        ultimoErro_.clear();
    }
    AtualizaInconsistencias();
    try {
        ClearMemo();
        db::Connection conexao(ambiente_.conexao);
        conexao.SetName("RegrasBalancete");
        conexao.Open();
        datamodules::TCadCli cadcli(conexao, ambiente_.particao);
        cadcli.setContextoDB(conexao);
        db::TransactionOptions opcoes;
        opcoes.readOnly = true;
        db::Transaction transacao(conexao, opcoes);
        transacao.Start();
        TContextoRegras ctx(*this, conexao, cadcli, transacao, pedido, totais, ambiente_.planoPadrao,
                            vInscricaoRestosMes12, ERRO_SALDO_RESTOS);
        ctx.hostTribunal = ambiente_.hostTribunal.empty() ? std::string(integracao::kHostTribunalPadrao) : ambiente_.hostTribunal;
        try {
            if (corpo)
                corpo(ctx);
            else
                ExecutaCorpoRegras(ctx);
        } catch (...) {
            // ctx is destroyed before the outer handlers run, so the findings made before a
            // failure are saved here.
            achados = ctx.TemInconsistencias;
            throw;
        }
        achados = ctx.TemInconsistencias;
        transacao.Rollback();
    } catch (const EErroMostrado& e) {
        // EErroMostrado is a std::runtime_error, so this handler must stand before the one for
        // std::exception, or the message would appear twice.
        erro = e.what();
        mostrado = true;
    } catch (const std::exception& e) {
        erro = e.what();
        // An empty erro means success further down, so an exception without text gets a
        // substitute.
        if (erro.empty()) erro = "Erro desconhecido";
    } catch (...) {
        erro = "Erro desconhecido";
    }
    // end step, on every way out
    if (!erro.empty()) {
        {
            std::lock_guard<std::mutex> l(mx_);
            ultimoErro_ = erro;
        }
        if (!mostrado) Mensagem("O seguinte erro ocorreu: " + shell::QuebraLinha() + erro, ui::TipoDialogo::Erro);
    }
    DefineEstado(achados || !erro.empty() ? "E" : "OK");
    AtualizaInconsistencias();
    // Released last: a new request is accepted only after the final state went to the screen, and
    // its join then meets a thread about to return.
    ativa_ = false;
}

}  // namespace qvor::monthly::balancete::regras
