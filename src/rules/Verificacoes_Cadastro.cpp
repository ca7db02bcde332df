/*
 * Builds the checker's connections and work queries, reads the client's row once and releases
 * everything in a fixed order. Construction opens only the fiscal year's connection; its
 * after-connect step stores the partition in the session before the first query runs. The same
 * partition number feeds the filter added to the client query. Libera serves both the destructor
 * and a construction that fails, so it copes with members not yet created.
 */
#include "rules/Verificacoes_Cadastro.h"

#include <stdexcept>

#include "DataModules/log/ULogDB.h"
#include "pcasp/TPCASP.h"
#include "rules/KitRegras.h"
#include "platform/os/Caminho.h"

namespace qvor::rules {

namespace {

constexpr const char* kMensagemSemDB =
    "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!";

std::unique_ptr<db::Connection> NovaConexao(const std::string& banco, const datamodules::TCredenciaisBase& cred,
                                            const char* nome) {
    db::ConnectionParams p = datamodules::ParametrosConexaoPrograma(banco, cred);
    p.trimChar = true;
    auto c = datamodules::NovaConexaoPrograma(p);
    c->SetName(nome);
    return c;
}

}  // namespace

std::string CnpjCamaraIsentaMG(const os::IFonteIni& ini, const std::string& caminhoQvorIni) {
    return ini.LerTexto(caminhoQvorIni, "QVOR", "CNPJ_Camara_Isenta_MG", "");
}

// CDS receives the address of Q in the same object. Q is declared first, so it is built before CDS
// and destroyed after it.
TTrioTrabalho::TTrioTrabalho(db::Connection* conexao, const char* query, const char* provedor, const char* tabela)
    : Q(conexao, query), NomeProvedor(provedor), CDS(tabela) {
    CDS.SetProvedor(&Q);
}

TVerificacoesCadastro::TVerificacoesCadastro(std::string CodEmpresa, std::string StrConn, std::string StrConnPCASP,
                                             bool UtilizaPlanoPadrao, int _DB, TConfiguracaoVerificacoes configuracao)
    : configuracao_(std::move(configuracao)), Empresa(std::move(CodEmpresa)), FDB(_DB) {
    try {
        _PARAMETRO_CONTROLE_EXTRA.clear();
        Conexao = NovaConexao(StrConn, configuracao_.credenciais, "Conexao");
        // Must be set before Open, or the first session would start without its partition. The
        // lambda holds `this`, so it is valid only while the checker lives.
        Conexao->SetAfterConnect([this](db::Connection& c) { afterconection(c); });
        // The loaders and checks open their work queries on the same texts again and again: each text is
        // prepared once.
        Conexao->GuardaPreparadas(64);
        // Their reads outside a set (the presence tests, the client record) share one read-only
        // transaction instead of starting and committing one each: a transaction started writes the
        // database header and a commit its pages, each through to the disk.
        Conexao->LeiturasNumaTransacao(true);
        Conexao->Open();
        // Set only after Open succeeds, so Libera does not try to reopen a database that could not
        // be reached.
        conectou_ = true;
        ConexaoPCASP = NovaConexao(StrConnPCASP, configuracao_.credenciais, "ConexaoPCASP");
        ConexaoAnt = NovaConexao(std::string(), configuracao_.credenciais, "ConexaoAnt");
        Qra = std::make_unique<datamodules::TQueryPrograma>(ConexaoAnt.get(), "Qra");
        VUtilizaPlanoPadrao = UtilizaPlanoPadrao;
        Qrx = std::make_unique<datamodules::TQueryPrograma>(Conexao.get(), "Qrx");
        // With a negative partition the filter below is empty, and the query would take the first
        // of several clients. Two rows in CADCLI therefore raise here; none or one goes on.
        if (FDB < 0) {
            Qrx->SetSQL("select count(CGC) from cadcli ");
            Qrx->Open();
            const int64_t n = Qrx->FieldAt(0).AsInteger();
            Qrx->Close();
            if (n > 1) throw std::runtime_error(kMensagemSemDB);
        }
        Qrx->SetSQL("select mexer, est, CGC, PCASP, CORR_EXTRA from cadcli " + MontaFiltroDB("", "WHERE"));
        Qrx->Open();
        // Without a client row the values stay empty, and Ano() raises when a rule asks for the
        // year.
        if (!Qrx->Eof()) {
            Mexer = Qrx->FieldByName("MEXER").AsString();
            try {
                ano_ = LeInteiro(Mexer);
            } catch (const os::ErroConversao&) {
                ano_.reset();  // Ano() raises at each call, as it reads Mexer again
            }
            UF = os::Maiusculas(Qrx->FieldByName("EST").AsString());
            CGC = Qrx->FieldByName("CGC").AsString();
            CORR_EXTRA = Qrx->FieldByName("CORR_EXTRA").AsString();
            PCASP = Qrx->FieldByName("PCASP").AsString();
        }
        Qrx->Close();
        QrxGrava = std::make_unique<datamodules::TQueryPrograma>(Conexao.get(), "QRXGRAVA_TEMP");
        QrxGrava->SetCachedUpdates(true);
        AUX = std::make_unique<TTrioTrabalho>(Conexao.get(), "Q_AUX_TEMP", "DSP_AUX_TEMP", "CDS_AUX_TEMP");
        VERIFICA = std::make_unique<TTrioTrabalho>(Conexao.get(), "Q_VERIFICA_TEMP", "DSP_VERIFICA_TEMP",
                                                   "CDS_VERIFICA_TEMP");
        ANT = std::make_unique<TTrioTrabalho>(ConexaoAnt.get(), "Q_ANT_TEMP", "DSP_ANT_TEMP", "CDS_ANT_TEMP");
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the row log has to
        // be switched on again from here.
        Libera();
        throw;
    }
}

TVerificacoesCadastro::~TVerificacoesCadastro() { Libera(); }

void TVerificacoesCadastro::Libera() {
    // The row log back on; the connection is opened for it when a rule closed it.
    if (Conexao && conectou_) {
        try {
            // Open comes before logLigado because reconnecting runs afterconection, which switches
            // the log off. Errors are swallowed, since one leaving a destructor would end the
            // program.
            Conexao->Open();
            datamodules::CriaLogDB(Conexao.get())->logLigado();
        } catch (...) {
        }
    }
    // The queries go before the connections they were created on.
    Qrx.reset();
    Qra.reset();
    AUX.reset();
    VERIFICA.reset();
    ANT.reset();
    QrxGrava.reset();
    try {
        FechaConexoes();
    } catch (...) {
    }
    Conexao.reset();
    ConexaoPCASP.reset();
    ConexaoAnt.reset();
}

void TVerificacoesCadastro::afterconection(db::Connection& sender) {
    // the session's variables, in one transaction (rolled back if one fails)
    db::Transaction tr(sender);
    tr.Start();
    sender.ExecuteImmediate(tr, "EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(FDB) + "');");
    sender.ExecuteImmediate(tr, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');");
    tr.Commit();
    // Runs after the commit, outside the transaction that sets the two session variables.
    datamodules::CriaLogDB(&sender)->logDesligado();
}

void TVerificacoesCadastro::FechaConexoes() {
    // Skips connections not yet created, as happens when construction fails halfway. A Close that
    // raises leaves the later connections unclosed by this call.
    for (auto* c : {&Conexao, &ConexaoPCASP, &ConexaoAnt})
        if (*c) (*c)->Close();
}

std::string TVerificacoesCadastro::MontaFiltroDB(const std::string& alias, const std::string& conector) const {
    return pcasp::FiltraDBParticao(FDB, alias, conector);
}

int TVerificacoesCadastro::Ano() const { return ano_ ? *ano_ : LeInteiro(Mexer); }

}  // namespace qvor::rules
