/*
 * Keeps the program's switches and callbacks for the whole process, builds its connection
 * parameters and supplies the rules that the database layer applies to datasets. The rules act at
 * three moments: after a query opens they relax its key and partition fields, on a new row they
 * fill partition and key, and before a post they report required fields left empty. The partition
 * number and the report's display come from callbacks registered elsewhere; until then the
 * partition is -1 and the report is not shown. The switches have to be set before datasets open,
 * because the rules consult them at each step.
 */
#include "DataModules/UInterceptadores.h"

#include <mutex>
#include <random>

#include "platform/os/Caminho.h"

namespace qvor::datamodules {

namespace {

// Covers replacing the options and replacing or copying the callbacks. The callbacks themselves
// are called after it is released.
std::mutex& Trava() {
    static std::mutex m;
    return m;
}

TOpcoesPrograma& Opcoes() {
    static TOpcoesPrograma o;
    return o;
}

std::function<int()>& FonteParticao() {
    static std::function<int()> f;
    return f;
}

std::function<void(const std::string&)>& AvisoGlobal() {
    static std::function<void(const std::string&)> f;
    return f;
}

}  // namespace

// The switches go by position: argumentos[1] must equal the configured value exactly, and
// argumentos[2] must be "ignorapk" in lower case. The first argument is not examined. ignoraPk may
// be set without development mode, where ChavesRequeridas gives it no effect.
TOpcoesPrograma TOpcoesPrograma::DaLinhaComando(const std::vector<std::string>& argumentos, const std::string& valorDesenvolvimento) {
    TOpcoesPrograma o;
    o.modoDesenvolvimento = !valorDesenvolvimento.empty() && argumentos.size() > 1 && argumentos[1] == valorDesenvolvimento;
    o.ignoraPk = argumentos.size() > 2 && argumentos[2] == "ignorapk";
    return o;
}

// Returns a reference without taking the lock, which relies on the options staying unchanged once
// start-up has set them.
const TOpcoesPrograma& OpcoesPrograma() { return Opcoes(); }

void DefinirOpcoesPrograma(const TOpcoesPrograma& opcoes) {
    std::lock_guard<std::mutex> l(Trava());
    Opcoes() = opcoes;
}

// Trimming makes a variable holding only blanks count as empty, which leaves development mode off.
std::string ValorModoDesenvolvimento(const os::IAmbiente& ambiente) {
    return os::Aparar(ambiente.Variavel("QVOR_MODO_DESENVOLVIMENTO"));
}

// The source is copied under the lock and called outside it. std::mutex is not recursive, so a
// source that came back to a function taking the same lock would otherwise block itself.
int ParticaoAtual() {
    std::function<int()> f;
    {
        std::lock_guard<std::mutex> l(Trava());
        f = FonteParticao();
    }
    return f ? f() : -1;
}

void DefinirFonteParticao(std::function<int()> fonte) {
    std::lock_guard<std::mutex> l(Trava());
    FonteParticao() = std::move(fonte);
}

void DefinirAvisoCamposRequeridos(std::function<void(const std::string&)> aviso) {
    std::lock_guard<std::mutex> l(Trava());
    AvisoGlobal() = std::move(aviso);
}

TCredenciaisBase TCredenciaisBase::DoIni(const os::IFonteIni& ini, const std::string& caminhoQvorIni) {
    TCredenciaisBase c;
    c.usuario = ini.LerTexto(caminhoQvorIni, "QVOR", "Usuario_Base", c.usuario);
    c.senha = ini.LerTexto(caminhoQvorIni, "QVOR", "Senha_Base", "");
    c.bibliotecaCliente = ini.LerTexto(caminhoQvorIni, "QVOR", "Biblioteca_Cliente", c.bibliotecaCliente);
    // The defaults passed to LerTexto do not cover a key that is present but blank, so user and
    // library are checked again. A blank password is left as read.
    if (os::Aparar(c.usuario).empty()) c.usuario = "JVXQVOR8";
    if (os::Aparar(c.bibliotecaCliente).empty()) c.bibliotecaCliente = db::kDefaultClientLibrary;
    return c;
}

db::ConnectionParams ParametrosConexaoPrograma(const std::string& banco, const TCredenciaisBase& credenciais) {
    db::ConnectionParams p;
    p.database = banco;
    p.user = credenciais.usuario;
    p.password = credenciais.senha;
    p.clientLibrary = credenciais.bibliotecaCliente;
    p.charset = "WIN1252";
    p.dialect = 3;
    p.trimChar = false;
    p.commitOnClose = true;  // a connection that closes commits its open work
    return p;
}

std::unique_ptr<db::Connection> NovaConexaoPrograma(const db::ConnectionParams& parametros) {
    return std::make_unique<db::Connection>(parametros);
}

// Starts from the program's own parameters, so the test attaches with the same user, character set
// and client library, and differs in the role and in not committing on close.
db::ConnectionParams ParametrosBancoTeste(const std::string& banco, const TCredenciaisBase& credenciais) {
    auto p = ParametrosConexaoPrograma(banco, credenciais);
    p.role = "RoleName";
    p.commitOnClose = false;
    return p;
}

// Failures of the attachment become null, so the caller learns that it failed but not why.
std::unique_ptr<db::Connection> AbreBancoTeste(const std::string& banco, const TCredenciaisBase& credenciais) {
    try {
        auto c = std::make_unique<db::Connection>(ParametrosBancoTeste(banco, credenciais));
        c->Open();
        return c;
    } catch (...) {
        return nullptr;
    }
}

// An error while closing also counts as a failed test.
bool AbreEFechaBanco(const std::string& banco, const TCredenciaisBase& credenciais) {
    auto c = AbreBancoTeste(banco, credenciais);
    if (!c) return false;
    try {
        c->Close();
        return true;
    } catch (...) {
        return false;
    }
}

bool CampoChave(std::string_view nome) { return os::Maiusculas(nome).rfind("PK_", 0) == 0; }
bool CampoParticao(std::string_view nome) { return os::Maiusculas(nome) == "DB"; }

TQueryPrograma::TQueryPrograma(db::Connection* conexao, std::string nome) : db::Query(conexao, std::move(nome)) {
    InstalaRegrasPrograma();
}

// With the definitions PK_ORIGEM, PK_AD_REQ, PK_CLIENTE in that order, the answer is PK_CLIENTE,
// spelled as in the definition. Later "PK_" fields are not considered.
std::string CampoChaveDe(db::Dataset& d) {
    auto* m = dynamic_cast<db::MemTable*>(&d);
    // A closed in-memory table has its structure only in Definitions, while other datasets answer
    // through FieldDefs. The null test keeps m from being used for a dataset that is not a
    // MemTable.
    const auto& defs = d.IsOpen() || !m ? d.FieldDefs() : m->Definitions();
    for (const auto& def : defs) {
        const std::string n = os::Maiusculas(def.name);
        if (n.rfind("PK_", 0) == 0 && n != "PK_AD_REQ" && n != "PK_ORIGEM") return def.name;
    }
    return {};
}

std::string CampoParticaoDe(db::Dataset& d) {
    auto* m = dynamic_cast<db::MemTable*>(&d);
    const auto& defs = d.IsOpen() || !m ? d.FieldDefs() : m->Definitions();
    for (const auto& def : defs)
        if (CampoParticao(def.name)) return def.name;
    return {};
}

// Each round either accepts the field's value or clears it, and a cleared field makes the next
// round draw. A key of -5 held by another row is cleared, then a draw such as -871 is stored if
// free. A key of zero or more is taken as real and left alone.
void ChaveTemporaria(db::Field& chave, const std::function<int64_t()>& sorteioDado) {
    // One generator per thread, seeded once, so that threads drawing keys share no state.
    thread_local std::mt19937 aleatorio(std::random_device{}());
    // Zero is left out so that a drawn key is always negative, which is how the rest of the code
    // tells a temporary key from a real one.
    std::uniform_int_distribution<int64_t> distribuicao(-2147483647, -1);
    auto sorteio = [&] { return sorteioDado ? sorteioDado() : distribuicao(aleatorio); };
    const db::Dataset& d = chave.GetDataset();
    constexpr int kTentativas = 1000;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        if (!chave.IsNull() && chave.AsInt64() >= 0) return;
        const int64_t candidato = chave.IsNull() ? sorteio() : chave.AsInt64();
        if (d.OtherRowHolds(chave.Index(), candidato)) {
            chave.Clear();
            continue;
        }
        chave.SetInteger(candidato);
        return;
    }
    throw db::DbError(db::DbErrorKind::Usage, (d.Name().empty() ? std::string() : d.Name() + ": ") +
                                                  "nenhuma chave temporária livre para o campo " + chave.Name() +
                                                  " após " + std::to_string(kTentativas) + " sorteios");
}

// The heading is added only when at least one field qualifies, so empty text means nothing to
// report and BeforePost stays silent.
std::string TextoCamposRequeridos(db::Dataset& d) {
    std::string linhas;
    for (int i = 0; i < d.FieldCount(); ++i) {
        auto& f = d.FieldAt(i);
        if (f.Required() && f.IsNull()) linhas += f.Name() + "(" + f.AsString() + ")" + "\r";
    }
    if (linhas.empty()) return {};
    return std::string("** ANÁLISE FEITA SOMENTE EM MODO DE DESENVOLVIMENTO **\r") +
           "** CAMPOS REQUERIDOS SEM PREENCHER **\r" + "**" + d.Name() + "**\r" + linhas;
}

namespace {

// Works by CampoChave, so it also relaxes PK_AD_REQ and PK_ORIGEM, which CampoChaveDe passes over
// when it looks for the row's own key.
void ChavesNaoRequeridas(db::Dataset& d) {
    if (OpcoesPrograma().ChavesRequeridas()) return;
    for (int i = 0; i < d.FieldCount(); ++i) {
        auto& f = d.FieldAt(i);
        if (CampoChave(f.Name()) || CampoParticao(f.Name())) f.SetRequired(false);
    }
}

// Keys are whole numbers: a text key field keeps what the screen gives it.
bool Numerico(const db::Field& f) {
    switch (f.Type()) {
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::BigInt:
        case db::FieldType::Float: return true;
        // A decimal without decimal places holds whole numbers and can serve as a key.
        case db::FieldType::Decimal: return f.Scale() == 0;
        default: return false;
    }
}

// The program's rules for every dataset (see the header).
class TRegrasPrograma final : public db::DatasetRules {
public:
    // A query's fields as the database described them; in-memory tables keep the flags they were given
    // (rows copied from a query bring the query's).
    void AfterOpen(db::Dataset& d) const override {
        if (dynamic_cast<db::Query*>(&d)) ChavesNaoRequeridas(d);
    }

    // The partition is filled only when null, so a value already set stays. The key step follows
    // in the same try block: an error while filling the partition also skips the key.
    void NewRecord(db::Dataset& d) const override {
        try {
            const std::string particao = CampoParticaoDe(d);
            if (!particao.empty())
                if (auto* f = d.FindField(particao); f && f->IsNull()) f->SetInteger(ParticaoAtual());
            const std::string chave = CampoChaveDe(d);
            if (!chave.empty())
                if (auto* f = d.FindField(chave); f && Numerico(*f) && (f->IsNull() || f->AsInt64() < 0)) ChaveTemporaria(*f);
        } catch (const db::DbError& e) {
            if (e.Kind() == db::DbErrorKind::Usage) throw;  // no free temporary key: the new row cannot go on
        } catch (...) {
            // the new row keeps whatever was set before the error
        }
    }

    // The report only informs: the post goes on with the fields still empty, and errors in
    // building or showing the text are swallowed.
    void BeforePost(db::Dataset& d) const override {
        if (!OpcoesPrograma().modoDesenvolvimento) return;
        try {
            const std::string texto = TextoCamposRequeridos(d);
            if (texto.empty()) return;
            std::function<void(const std::string&)> aviso;
            {
                std::lock_guard<std::mutex> l(Trava());
                aviso = AvisoGlobal();
            }
            if (aviso) aviso(texto);
        } catch (...) {
            // the check never stops the post
        }
    }
};

}  // namespace

// The static object lives until the process ends, as the database layer keeps its address.
// Comparing addresses makes repeated calls harmless and puts these rules back if others were
// installed meanwhile.
void InstalaRegrasPrograma() {
    static const TRegrasPrograma regras;
    if (db::InstalledDatasetRules() != &regras) db::InstallDatasetRules(&regras);
}

TMemTablePrograma::TMemTablePrograma(std::string nome) : db::MemTable(std::move(nome)) { InstalaRegrasPrograma(); }

// Opening an open table does nothing, so a changed partition is picked up only after a Close.
// Without a provider the table opens as a plain in-memory one.
void TMemTablePrograma::Open() {
    if (IsOpen()) return;
    if (!provedor_) {
        db::MemTable::Open();
        return;
    }
    DoBeforeOpen();  // a value the form set for "DB" gives way to the current partition
    if (auto* p = provedor_->FindParam("DB")) p->SetInteger(ParticaoAtual());
    // Closing first makes the query run again with the parameter just set, even if it had been
    // left open. It stays open for CopyFrom and is closed once the rows are in this table.
    provedor_->Close();
    provedor_->Open();
    CopyFrom(*provedor_);
    provedor_->Close();
}

}  // namespace qvor::datamodules
