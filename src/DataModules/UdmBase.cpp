/*
 * Gives screen data modules a shared connection, their queries, message collection, masks, keys
 * and a joint save. A process-wide source, kept behind a mutex, supplies the default connection,
 * the user's values and the log module. SetConexao passes a connection to the log and to each
 * query in queries_, and the same list lets _Salvar find datasets by name.
 */
#include "DataModules/UdmBase.h"

#include <mutex>
#include <stdexcept>

#include "platform/os/Caminho.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::datamodules {

namespace {

std::mutex& Trava() {
    static std::mutex m;
    return m;
}

TFonteModuloPrincipal& Fonte() {
    static TFonteModuloPrincipal f;
    return f;
}

// The copy lets the callbacks run after the lock is released. The mutex is not recursive, so a
// callback that came back to the source while it was held would block.
TFonteModuloPrincipal CopiaFonte() {
    std::lock_guard<std::mutex> l(Trava());
    return Fonte();
}

// Calling an unset std::function throws, so a missing member is turned into an empty text here.
std::string Texto(const std::function<std::string()>& f) { return f ? f() : std::string(); }

// Puts the grouping in front of the mask and repeats it for negatives: "##0.00" becomes
// "#,##0.00;-#,##0.00".
std::string Padrao(const std::string& mascara) { return "#," + mascara + ";-#," + mascara; }

}  // namespace

void DefinirFonteModuloPrincipal(TFonteModuloPrincipal fonte) {
    std::lock_guard<std::mutex> l(Trava());
    Fonte() = std::move(fonte);
}

TdmBase::TdmBase() : TdmBase(nullptr) {}

TdmBase::TdmBase(db::Connection* conexao)
    : sqlAux(nullptr, "sqlAux"), sqlValida(nullptr, "sqlValida"), sqlBusca(nullptr, "sqlBusca"),
      sqlAtualiza(nullptr, "sqlAtualiza"), sqlPGE(nullptr, "sqlPGE") {
    // One copy serves the whole constructor, so the log and the connection come from the same
    // source even if another thread replaces it meanwhile.
    const auto fonte = CopiaFonte();
    if (fonte.criaLog) log_ = fonte.criaLog();
    for (db::Query* q : {&sqlAux, &sqlValida, &sqlBusca, &sqlAtualiza, &sqlPGE}) {
        queries_.push_back(q);
        // a query always opens on the module's current connection
        q->SetBeforeOpen([this](db::Dataset& d) { static_cast<db::Query&>(d).SetConnection(conexao_); });
    }
    // The source's connection is only a fallback for a null argument. The log and the query list
    // are already in place here, so SetConexao reaches both.
    if (!conexao && fonte.conexao) conexao = fonte.conexao();
    if (conexao) SetConexao(conexao);
}

TdmBase::~TdmBase() {
    // Only the module's own queries: a derived module's registered queries are its members, already
    // destroyed (and closed by their own destructors) when this runs.
    for (db::Query* q : {&sqlAux, &sqlValida, &sqlBusca, &sqlAtualiza, &sqlPGE}) {
        try { q->Close(); } catch (...) {}
    }
}

void TdmBase::SetConexao(db::Connection* conexao) {
    conexao_ = conexao;
    if (log_) log_->SetConexao(conexao);
    for (db::Query* q : queries_) q->SetConnection(conexao);
}

// The pointer stays in queries_ with no way to remove it, so a later SetConexao or search by name
// would touch the query even after its destruction.
void TdmBase::RegistrarQuery(db::Query& query) {
    queries_.push_back(&query);
    query.SetConnection(conexao_);
}

// Names match without regard to case or to blanks around the requested name; the first match in
// registration order wins, the module's own five queries before the registered ones.
db::Query* TdmBase::QueryPorNome(const std::string& nome) const {
    for (db::Query* q : queries_)
        if (os::IguaisSemCaixa(q->Name(), os::Aparar(nome))) return q;
    return nullptr;
}

std::string TdmBase::Qvor_Empresa() const { return Texto(CopiaFonte().empresa); }
std::string TdmBase::Qvor_Usuario() const { return Texto(CopiaFonte().usuario); }
std::string TdmBase::Qvor_Pk_Senha() const { return Texto(CopiaFonte().pkSenha); }
std::string TdmBase::Qvor_Codigo() const { return Texto(CopiaFonte().codigo); }
std::string TdmBase::Qvor_Login() const { return Texto(CopiaFonte().login); }

void TdmBase::LimparMsgs() {
    for (std::string* s : {&MsgSucesso, &MsgErro, &MsgPergunta, &ComponenteFocus, &ComponenteClick, &TabFocus, &TabFocus2})
        s->clear();
}

void TdmBase::Tratar_Erro_Base(const std::string& vErro) {
    if (os::Aparar(vErro).empty()) return;
    const std::string texto = vErro == "Operation aborted" ? std::string("Operação Cancelada") : vErro;
    // This is a substring test: a text already contained in the collected message is not added
    // again. Different texts are joined by two carriage returns, as in "A\r\rB".
    if (MsgErro.find(texto) != std::string::npos) return;
    if (!os::Aparar(MsgErro).empty())
        MsgErro += "\r\r" + texto;
    else
        MsgErro = texto;
}

std::string TdmBase::FormataComMascara(const std::string& vMascara, double vValor) {
    return os::FormatoNumero::Exibicao().Formatar(vValor, Padrao(vMascara));
}

std::string TdmBase::FormataComMascara(const std::string& vMascara, const db::Decimal& vValor) {
    return os::FormatoNumero::Exibicao().FormatarDecimal(vValor.ToString(), Padrao(vMascara));
}

std::string TdmBase::FormataComMascara(const std::string& vMascara, const db::Value& vValor) {
    if (const auto* d = std::get_if<db::Decimal>(&vValor)) return FormataComMascara(vMascara, *d);
    // Integers go through Decimal because a double cannot hold every value above 2^53 exactly.
    if (const auto* i = std::get_if<int64_t>(&vValor)) return FormataComMascara(vMascara, db::Decimal::FromInt(*i));
    if (const auto* f = std::get_if<double>(&vValor)) return FormataComMascara(vMascara, *f);
    if (const auto* s = std::get_if<std::string>(&vValor)) {
        if (os::Aparar(*s).empty()) return FormataComMascara(vMascara, 0.0);
        // Text that is not blank must be readable by Decimal::Parse; only a blank one counts as
        // zero.
        return FormataComMascara(vMascara, db::Decimal::Parse(*s));
    }
    if (const auto* b = std::get_if<bool>(&vValor)) return FormataComMascara(vMascara, *b ? 1.0 : 0.0);
    return FormataComMascara(vMascara, 0.0);
}

// Every database error ends as -1, so the caller must test the result before using it as a key.
// The table name is trimmed and put in upper case before it is bound.
int64_t TdmBase::Gerar_PGE(const std::string& vTabela) {
    try {
        sqlPGE.Close();
        sqlPGE.SetSQL("SELECT ID FROM GEN_PK(:TABELA, 1)");
        sqlPGE.ParamByName("TABELA").SetString(os::Maiusculas(os::Aparar(vTabela)));
        sqlPGE.Open();
        const int64_t id = sqlPGE.Eof() ? -1 : sqlPGE.FieldAt(0).AsInt64();
        sqlPGE.Close();
        return id;
    } catch (...) {
        try { sqlPGE.Close(); } catch (...) {}
        return -1;
    }
}

void TdmBase::_Salvar(const std::vector<std::string>& nomesTabelas, db::MemTable* resultado) {
    std::vector<db::Query*> tabelas;
    // All names are resolved before anything is written. An unknown one raises here and leaves the
    // datasets open with their changes.
    for (const auto& nome : nomesTabelas) {
        db::Query* q = QueryPorNome(nome);
        if (!q) throw std::invalid_argument("Componente " + nome + " não encontrado no módulo de dados");
        tabelas.push_back(q);
    }
    auto fechaTodas = [&] {
        // A failing Close is ignored so that the remaining datasets are closed too and the
        // original error is not replaced.
        for (db::Query* q : tabelas) {
            try { q->Close(); } catch (...) {}
        }
    };
    if (!conexao_) {
        fechaTodas();
        throw std::runtime_error("Conexão não foi definida");
    }
    try {
        db::Transaction transacao(*conexao_);
        db::TransactionGuard guarda(transacao);
        int erros = 0;
        std::string primeiroErro;
        for (db::Query* q : tabelas) {
            if (!q->IsOpen() || !q->UpdatesPending()) continue;
            db::Transaction* anterior = q->GetTransaction();
            q->SetTransaction(&transacao);
            int n = 0;
            try {
                n = q->ApplyUpdates(0);
            } catch (...) {
                q->SetTransaction(anterior);
                throw;
            }
            q->SetTransaction(anterior);
            // Only the first message is kept, but the loop goes on and adds up the refused rows of
            // the remaining datasets. A single refused row is enough to undo them all.
            if (n > 0 && primeiroErro.empty() && !q->UpdateErrors().empty())
                primeiroErro = q->Name() + ": " + q->UpdateErrors().front().message;
            erros += n;
        }
        if (erros != 0) {
            guarda.Rollback();
            throw std::runtime_error(primeiroErro.empty() ? std::string("Erro ao salvar os dados") : primeiroErro);
        }
        guarda.Commit();
        // The cached changes are settled after the database commit, and the copy is taken while
        // the first dataset is still open, before fechaTodas.
        for (db::Query* q : tabelas)
            if (q->IsOpen()) q->CommitUpdates();
        if (resultado && !tabelas.empty() && tabelas.front()->IsOpen()) resultado->CopyFrom(*tabelas.front());
    } catch (...) {
        fechaTodas();
        throw;
    }
    fechaTodas();
}

}  // namespace qvor::datamodules
