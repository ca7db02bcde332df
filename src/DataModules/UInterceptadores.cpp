#include "DataModules/UInterceptadores.h"

#include <mutex>

#include "platform/os/Caminho.h"

namespace qvor::datamodules {

namespace {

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

TOpcoesPrograma TOpcoesPrograma::DaLinhaComando(const std::vector<std::string>& argumentos, const std::string& valorDesenvolvimento) {
    TOpcoesPrograma o;
    o.modoDesenvolvimento = !valorDesenvolvimento.empty() && argumentos.size() > 1 && argumentos[1] == valorDesenvolvimento;
    o.ignoraPk = argumentos.size() > 2 && argumentos[2] == "ignorapk";
    return o;
}

const TOpcoesPrograma& OpcoesPrograma() { return Opcoes(); }

void DefinirOpcoesPrograma(const TOpcoesPrograma& opcoes) {
    std::lock_guard<std::mutex> l(Trava());
    Opcoes() = opcoes;
}

std::string ValorModoDesenvolvimento(const os::IAmbiente& ambiente) {
    return os::Aparar(ambiente.Variavel("QVOR_MODO_DESENVOLVIMENTO"));
}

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

bool AbreEFechaBanco(const std::string& banco, const TCredenciaisBase& credenciais) {
    try {
        auto p = ParametrosConexaoPrograma(banco, credenciais);
        p.role = "RoleName";
        p.commitOnClose = false;
        db::Connection c(p);
        c.Open();
        c.Close();
        return true;
    } catch (...) {
        return false;
    }
}

bool CampoChave(std::string_view nome) { return os::Maiusculas(nome).rfind("PK_", 0) == 0; }
bool CampoParticao(std::string_view nome) { return os::Maiusculas(nome) == "DB"; }

TQueryPrograma::TQueryPrograma(db::Connection* conexao, std::string nome) : db::Query(conexao, std::move(nome)) {}

namespace {
void ChavesNaoRequeridas(db::Dataset& d) {
    if (OpcoesPrograma().ChavesRequeridas()) return;
    for (int i = 0; i < d.FieldCount(); ++i) {
        auto& f = d.FieldAt(i);
        if (CampoChave(f.Name()) || CampoParticao(f.Name())) f.SetRequired(false);
    }
}
}  // namespace

void TQueryPrograma::DoAfterOpen() {
    ChavesNaoRequeridas(*this);
    db::Query::DoAfterOpen();
}

TMemTablePrograma::TMemTablePrograma(std::string nome) : db::MemTable(std::move(nome)), aleatorio_(std::random_device{}()) {}

std::string TMemTablePrograma::CampoChaveNome() {
    const auto& defs = IsOpen() ? FieldDefs() : Definitions();
    auto existe = [&](const std::string& n) {
        for (const auto& d : defs) if (os::IguaisSemCaixa(d.name, n)) return true;
        return false;
    };
    if (chave_.empty() || !existe(chave_)) {
        chave_.clear();
        for (const auto& d : defs) {
            const std::string n = os::Maiusculas(d.name);
            if (n.rfind("PK_", 0) == 0 && n != "PK_AD_REQ" && n != "PK_ORIGEM") {
                chave_ = d.name;
                break;
            }
        }
    }
    return chave_;
}

std::string TMemTablePrograma::CampoParticaoNome() {
    if (particao_.empty()) {
        const auto& defs = IsOpen() ? FieldDefs() : Definitions();
        for (const auto& d : defs)
            if (CampoParticao(d.name)) { particao_ = d.name; break; }
    }
    return particao_;
}

void TMemTablePrograma::DoAfterOpen() {
    if (provedor_) ChavesNaoRequeridas(*this);
    db::MemTable::DoAfterOpen();
}

void TMemTablePrograma::Open() {
    if (IsOpen()) return;
    if (!provedor_) {
        db::MemTable::Open();
        return;
    }
    DoBeforeOpen();  // a value the form set for "DB" gives way to the current partition
    if (auto* p = provedor_->FindParam("DB")) p->SetInteger(ParticaoAtual());
    provedor_->Close();
    provedor_->Open();
    CopyFrom(*provedor_);
    provedor_->Close();
}

bool TMemTablePrograma::ChaveUsada(const std::string& campo, int64_t valor) const {
    const int n = RecordCount();
    for (int r = 1; r <= n; ++r) {
        const db::Value v = ValueAt(r, campo);
        if (const auto* i = std::get_if<int64_t>(&v); i && *i == valor) return true;
        if (const auto* d = std::get_if<double>(&v); d && *d == static_cast<double>(valor)) return true;
        if (const auto* m = std::get_if<db::Decimal>(&v); m && m->Scale() == 0 && m->Mantissa() == valor) return true;
    }
    return false;
}

void TMemTablePrograma::ChaveTemporaria(db::Field& chave) {
    std::uniform_int_distribution<int64_t> sorteio(-2147483647, -1);
    for (int tentativas = 0; tentativas < 1000; ++tentativas) {
        if (!chave.IsNull() && chave.AsInt64() >= 0) return;
        const int64_t candidato = chave.IsNull() ? sorteio(aleatorio_) : chave.AsInt64();
        if (ChaveUsada(chave.Name(), candidato)) {
            chave.Clear();
            continue;
        }
        chave.SetInteger(candidato);
        return;
    }
}

void TMemTablePrograma::DoOnNewRecord() {
    db::MemTable::DoOnNewRecord();
    try {
        const std::string particao = CampoParticaoNome();
        if (!particao.empty())
            if (auto* f = FindField(particao); f && f->IsNull()) f->SetInteger(ParticaoAtual());
        const std::string chave = CampoChaveNome();
        if (!chave.empty())
            if (auto* f = FindField(chave); f && (f->IsNull() || f->AsInt64() < 0)) ChaveTemporaria(*f);
    } catch (...) {
        // the new row keeps whatever was set before the error
    }
}

void TMemTablePrograma::DoBeforePost() {
    db::MemTable::DoBeforePost();
    if (!OpcoesPrograma().modoDesenvolvimento) return;
    try {
        std::string linhas;
        for (int i = 0; i < FieldCount(); ++i) {
            auto& f = FieldAt(i);
            if (f.Required() && f.IsNull()) linhas += f.Name() + "(" + f.AsString() + ")" + "\r";
        }
        if (linhas.empty()) return;
        const std::string texto = std::string("** ANÁLISE FEITA SOMENTE EM MODO DE DESENVOLVIMENTO **\r") +
                                  "** CAMPOS REQUERIDOS SEM PREENCHER **\r" + "**" + Name() + "**\r" + linhas;
        auto aviso = aviso_;
        if (!aviso) {
            std::lock_guard<std::mutex> l(Trava());
            aviso = AvisoGlobal();
        }
        if (aviso) aviso(texto);
    } catch (...) {
        // the check never stops the post
    }
}

}  // namespace qvor::datamodules
