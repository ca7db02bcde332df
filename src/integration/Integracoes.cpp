#include "integration/Integracoes.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <mutex>
#include <thread>

#include "integration/Anexos.h"
#include "integration/Credenciais.h"
#include "integration/DiOE.h"
#include "integration/MURAVE.h"
#include "integration/PortalCompras.h"
#include "integration/QEL.h"
#include "integration/QVORWS.h"
#include "integration/QXA.h"
#include "integration/Tarnivo.h"
#include "integration/ZJK.h"
#include "Libraries/SimpleConnection/Connection.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {
namespace {

// A copy of the main connection attached ahead on a thread of its own (AntecipaLigacaoCarga).
struct CargaAntecipada {
    std::thread linha;
    db::ConnectionParams parametros;
    std::shared_ptr<libraries::simpleconnection::IConnection> conexao;  // written by the thread, read once it has ended

    ~CargaAntecipada() {
        if (linha.joinable()) linha.join();
    }
    // The copy, once attached, when it was made with the parameters `p`; any other is ended. The slot is
    // empty afterwards.
    std::shared_ptr<libraries::simpleconnection::IConnection> Toma(const db::ConnectionParams* p) {
        if (linha.joinable()) linha.join();
        auto c = std::move(conexao);  // leaves the slot empty
        if (c && p && parametros == *p && c->Connected()) return c;
        if (c) {
            try {
                c->Disconnect();
            } catch (...) {
                // an attachment already lost: nothing is left to end
            }
        }
        return nullptr;
    }
};

struct Globais {
    std::recursive_mutex trava;
    TInstalacaoIntegracoes instalacao;
    int empresa = -1;
    int64_t usuario = -1;
    std::unique_ptr<http::ClienteHttp> clientePrograma;
    std::shared_ptr<TIntegracaoQXA> qxa;
    std::shared_ptr<TIntegracaoZJK> zjk;
    std::shared_ptr<TIntegracaoQEL> qel;
    std::shared_ptr<TIntegracaoDiOE> dioe;
    std::shared_ptr<TIntegracaoQVORWS> qvorws;
    std::shared_ptr<TIntegracaoMURAVE> murave;
    std::shared_ptr<TIntegracaoAnexos> anexos;
    std::shared_ptr<TIntegracaoTarnivo> tarnivo;
    std::shared_ptr<TIntegracaoPortalCompras> portal;
    std::vector<std::string> criacao;
    // while held: the copy of the main connection the last creation read through, kept for the next
    bool retemCarga = false;
    std::shared_ptr<libraries::simpleconnection::IConnection> cargaRetida;
    CargaAntecipada antecipada;
    // while an import runs: its unit of work, which the integrations created meanwhile save in
    std::weak_ptr<libraries::simpleconnection::IConnection> gravacao;

    // status checks
    std::map<TIntegracaoType, IImagemIntegracao*> imagens;
    std::vector<std::thread> linhas;
    std::mutex travaFim;
    std::condition_variable sinalFim;
    bool terminando = false;
};

Globais& G() {
    static Globais g;
    return g;
}

http::IClienteHttp& Cliente(Globais& g) {
    if (g.instalacao.cliente) return *g.instalacao.cliente;
    if (!g.clientePrograma) g.clientePrograma = std::make_unique<http::ClienteHttp>();
    return *g.clientePrograma;
}

const os::IRelogio& Relogio(Globais& g) { return g.instalacao.relogio ? *g.instalacao.relogio : os::RelogioPrograma(); }

std::string Exercicio(Globais& g) { return g.instalacao.exercicio ? g.instalacao.exercicio() : std::string(); }

// The company the launching product handed over, when it is a whole number; else the registry's (a text
// such as "7x" is not company 7).
int EmpresaLancamento(Globais& g) {
    const std::string t = g.instalacao.empresaLancamento ? g.instalacao.empresaLancamento() : std::string();
    if (t.empty()) return g.empresa;
    try {
        size_t usados = 0;
        const int empresa = std::stoi(t, &usados);
        return usados == t.size() ? empresa : g.empresa;
    } catch (...) {
        return g.empresa;
    }
}

DependenciasQXA DependenciasQXADe(Globais& g) {
    DependenciasQXA d;
    d.cliente = &Cliente(g);
    d.relogio = &Relogio(g);
    d.tokenQXA7 = TokenQXA7DaInstalacao(g.instalacao.caminhoQvorIni);
    d.ambienteQXA8.chaveCliente = ChaveClienteQXA8DaInstalacao(g.instalacao.caminhoQvorIni);
    d.ambienteQXA8.exercicio = g.instalacao.exercicio;
    return d;
}

std::shared_ptr<TIntegracaoZJK> NovoZJK(Globais& g, const ContextoIntegracao& c, int empresa) {
    g.criacao.push_back("ZJK");
    return std::make_shared<TIntegracaoZJK>(c, empresa, false, Cliente(g),
                                            CredenciaisZJKDaInstalacao(g.instalacao.caminhoQvorIni));
}

std::shared_ptr<TIntegracaoQXA> NovoQXA(Globais& g, const ContextoIntegracao& c, int empresa) {
    g.criacao.push_back("QXA");
    return std::make_shared<TIntegracaoQXA>(c, empresa, false, DependenciasQXADe(g));
}

void CreateAll(Globais& g) {
    g.criacao.clear();
    const TInstalacaoIntegracoes& i = g.instalacao;
    if (!i.conexaoPrincipal) return;
    ContextoIntegracao c = ContextoDaInstalacao(*i.conexaoPrincipal, i.caminhoQvorIni);
    c.conexaoGravacao = g.gravacao;
    // the settings of all of them read through one attachment (the one held from the last creation,
    // while it is held and still attached)
    std::shared_ptr<libraries::simpleconnection::IConnection> carga;
    if (g.cargaRetida && g.cargaRetida->Connected()) {
        carga = g.cargaRetida;
        if (carga->InTransaction()) carga->Commit();  // the reads see what was committed since
        c.conexaoCarga = carga;
    } else {
        g.cargaRetida.reset();
        carga = ConexaoCargaPartilhada(c, g.antecipada.Toma(&i.conexaoPrincipal->Params()));
    }
    if (g.retemCarga) g.cargaRetida = carga;
    // the loads read in one transaction of the copy, ended with the creation (each read sees what was
    // committed when it runs, as in a transaction of its own): each transaction started costs the
    // database a write of its header page
    if (carga && carga->Connected() && !carga->InTransaction()) carga->StartTransaction();
    struct FimLeituras {
        std::shared_ptr<libraries::simpleconnection::IConnection> c;
        ~FimLeituras() {
            try {
                if (c && c->InTransaction()) c->Commit();
            } catch (...) {
                // an attachment already lost: nothing is left to end
            }
        }
    } fimLeituras{carga};
    const int lancamento = EmpresaLancamento(g);
    g.qxa = NovoQXA(g, c, g.empresa);
    if (g.qxa->VersaoQXA() == "entidade_principal") {
        g.qxa.reset();
        g.qxa = NovoQXA(g, c, lancamento);
    }
    g.zjk = NovoZJK(g, c, g.empresa);
    if (g.zjk->TipoConexao() == kZJKEntidadePrincipal) {
        g.zjk.reset();
        g.zjk = NovoZJK(g, c, lancamento);
    }
    g.criacao.push_back("QEL");
    g.qel = std::make_shared<TIntegracaoQEL>(c, false, Cliente(g), CredenciaisQELDaInstalacao(i.caminhoQvorIni), i.aguarde);
    g.criacao.push_back("DOSP");
    g.dioe = std::make_shared<TIntegracaoDiOE>(c, g.usuario, false, Cliente(g), EnderecoDiOEDaInstalacao(i.caminhoQvorIni));
    g.criacao.push_back("QVOR_WS");
    g.qvorws = std::make_shared<TIntegracaoQVORWS>(c, false, Cliente(g));
    g.criacao.push_back("MURAVE");
    g.murave = std::make_shared<TIntegracaoMURAVE>(c, EnderecosMuraveDaInstalacao(i.caminhoQvorIni), false, Cliente(g),
                                                   Relogio(g));
    g.criacao.push_back("ANEXOS");
    g.anexos = std::make_shared<TIntegracaoAnexos>(c, false, CredenciaisAnexosDaInstalacao(i.caminhoQvorIni));
    g.criacao.push_back("TARNIVO");
    g.tarnivo = std::make_shared<TIntegracaoTarnivo>(c, false, Cliente(g));
    g.criacao.push_back("PORTAL_COMPRAS");
    g.portal = std::make_shared<TIntegracaoPortalCompras>(c, false);
}

void DestroyAllSemTrava(Globais& g) {
    g.qxa.reset();
    g.zjk.reset();
    g.qel.reset();
    g.dioe.reset();
    g.qvorws.reset();
    g.murave.reset();
    g.anexos.reset();
    g.tarnivo.reset();
    g.portal.reset();
}

constexpr const char* kRodape = "Clique duas vezes para atualizar a integração.";

}  // namespace

std::string HintIntegracao(TIntegracaoIcon icone) {
    const std::string crlf = "\r\n";
    switch (icone) {
        case TIntegracaoIcon::iiLoading:
            return "Verificando o estado da integracação" + crlf + kRodape;
        case TIntegracaoIcon::iiConnected:
            return "Integração configurada e funcionando normalmente" + crlf + kRodape;
        case TIntegracaoIcon::iiError:
            return "A integração esta configurada mas com alguma falha!" + crlf +
                   "Abra o módulo principal do QVOR, no menu superior em: " + crlf +
                   "Parâmetros -> Sistema -> Integrações, e verifique os parâmetros de integração" + crlf + kRodape;
        case TIntegracaoIcon::iiDisconfigured:
            return "A integração não foi configurada." + crlf + "Abra o módulo principal do QVOR, no menu superior em: " +
                   crlf + "Parâmetros -> Sistema -> Integrações, e realize a integração" + crlf + kRodape;
    }
    return {};
}

void TIntegracoes::DefineInstalacao(TInstalacaoIntegracoes instalacao) {
    auto& g = G();
    std::lock_guard<std::recursive_mutex> l(g.trava);
    g.instalacao = std::move(instalacao);
}

void TIntegracoes::Refresh(int AEmpresa, int64_t AUsuario) {
    auto& g = G();
    std::lock_guard<std::recursive_mutex> l(g.trava);
    DestroyAllSemTrava(g);
    if (AEmpresa >= 0) g.empresa = AEmpresa;
    if (AUsuario >= 0) g.usuario = AUsuario;
    CreateAll(g);
}

void TIntegracoes::RetemLigacaoCarga(bool retem) {
    std::shared_ptr<libraries::simpleconnection::IConnection> largada;
    {
        auto& g = G();
        std::lock_guard<std::recursive_mutex> l(g.trava);
        g.retemCarga = retem;
        if (!retem) {
            largada = std::move(g.cargaRetida);
            g.antecipada.Toma(nullptr);
        }
    }
    // the last holder lets the attachment go (an attachment already lost closes quietly)
}

void TIntegracoes::AntecipaLigacaoCarga(const db::Connection& principal) {
    auto& g = G();
    std::lock_guard<std::recursive_mutex> l(g.trava);
    g.antecipada.Toma(nullptr);
    auto con = libraries::simpleconnection::TConnection::New();
    con->Assign(principal);  // the definition as it stands now, read on this thread
    g.antecipada.parametros = principal.Params();
    g.antecipada.linha = std::thread([&a = g.antecipada, con] {
        try {
            con->Connect();
            a.conexao = con;
        } catch (...) {
            // left to the Refresh, which attaches its own and reports the failure
            return;
        }
        try {
            PreparaCargaAdiante(*con);
        } catch (...) {
            // the first load prepares it, with its own message
        }
    });
}

void TIntegracoes::DestroyAll() {
    auto& g = G();
    std::lock_guard<std::recursive_mutex> l(g.trava);
    DestroyAllSemTrava(g);
}

int TIntegracoes::Empresa() {
    std::lock_guard<std::recursive_mutex> l(G().trava);
    return G().empresa;
}
int64_t TIntegracoes::Usuario() {
    std::lock_guard<std::recursive_mutex> l(G().trava);
    return G().usuario;
}

#define QVOR_GLOBAL(Tipo, Nome, campo)                         \
    std::shared_ptr<Tipo> TIntegracoes::Nome() {               \
        std::lock_guard<std::recursive_mutex> l(G().trava);    \
        return G().campo;                                      \
    }
QVOR_GLOBAL(TIntegracaoQXA, IntegracaoQXA, qxa)
QVOR_GLOBAL(TIntegracaoZJK, IntegracaoZJK, zjk)
QVOR_GLOBAL(TIntegracaoQEL, IntegracaoQEL, qel)
QVOR_GLOBAL(TIntegracaoDiOE, IntegracaoDiOE, dioe)
QVOR_GLOBAL(TIntegracaoQVORWS, IntegracaoQVORWS, qvorws)
QVOR_GLOBAL(TIntegracaoMURAVE, IntegracaoMURAVE, murave)
QVOR_GLOBAL(TIntegracaoAnexos, IntegracaoAnexos, anexos)
QVOR_GLOBAL(TIntegracaoTarnivo, IntegracaoTarnivo, tarnivo)
QVOR_GLOBAL(TIntegracaoPortalCompras, IntegracaoPortalCompras, portal)
#undef QVOR_GLOBAL

std::vector<std::string> TIntegracoes::UltimaCriacao() {
    std::lock_guard<std::recursive_mutex> l(G().trava);
    return G().criacao;
}

// ---- Status of the integration images.

void TIntegracoes::LoadIcon(TIntegracaoIcon AType, IImagemIntegracao* AImage) {
    if (!AImage) return;
    IAvisoIntegracoes* aviso = nullptr;
    {
        std::lock_guard<std::recursive_mutex> l(G().trava);
        aviso = G().instalacao.aviso;
    }
    const std::string hint = HintIntegracao(AType);
    if (aviso) aviso->NoPrincipal([AImage, AType, hint] { AImage->MostraEstado(AType, hint); });
    else AImage->MostraEstado(AType, hint);
}

namespace {

// One check of a type, on the calling (background) thread. Errors end it quietly.
void Verifica(TIntegracaoType tipo) {
    auto& g = G();
    IImagemIntegracao* imagem = nullptr;
    std::shared_ptr<TIntegracao> integracao;
    std::shared_ptr<TIntegracaoQEL> qel;
    std::string exercicio;
    {
        std::lock_guard<std::recursive_mutex> l(g.trava);
        const auto it = g.imagens.find(tipo);
        if (it == g.imagens.end()) return;
        imagem = it->second;
        exercicio = Exercicio(g);
        switch (tipo) {
            case TIntegracaoType::itQXA: integracao = g.qxa; break;
            case TIntegracaoType::itZJK: integracao = g.zjk; break;
            case TIntegracaoType::itQEL: integracao = qel = g.qel; break;
            case TIntegracaoType::itDiOE: integracao = g.dioe; break;
            case TIntegracaoType::itQVORWS: integracao = g.qvorws; break;
            case TIntegracaoType::itMURAVE: integracao = g.murave; break;
            case TIntegracaoType::itAnexos: integracao = g.anexos; break;
            case TIntegracaoType::itTarnivo: integracao = g.tarnivo; break;
            case TIntegracaoType::itPortalCompras: integracao = g.portal; break;
        }
    }
    try {
        TIntegracoes::LoadIcon(TIntegracaoIcon::iiLoading, imagem);
        if (!integracao || tipo == TIntegracaoType::itMURAVE) return;  // the court's client has no check
        if (!integracao->Integrado()) {
            TIntegracoes::LoadIcon(TIntegracaoIcon::iiDisconfigured, imagem);
            return;
        }
        int ano = 0;
        try {
            ano = std::stoi(exercicio);
        } catch (...) {
        }
        const bool ok = qel ? qel->Test(ano, false) : integracao->Test(false);
        TIntegracoes::LoadIcon(ok ? TIntegracaoIcon::iiConnected : TIntegracaoIcon::iiError, imagem);
    } catch (...) {
    }
}

void NovaLinha(std::function<void()> f) {
    auto& g = G();
    std::lock_guard<std::mutex> l(g.travaFim);
    if (g.terminando) return;
    g.linhas.emplace_back(std::move(f));
}

}  // namespace

void TIntegracoes::UpdateIntegracao(TIntegracaoType AType) {
    NovaLinha([AType] { Verifica(AType); });
}

void TIntegracoes::UpdateAll() {
    for (int t = 0; t <= static_cast<int>(TIntegracaoType::itPortalCompras); ++t) UpdateIntegracao(static_cast<TIntegracaoType>(t));
}

void TIntegracoes::AddIntegracao(TIntegracaoType AType, IImagemIntegracao* AImage, int AUpdateSeconds) {
    {
        std::lock_guard<std::recursive_mutex> l(G().trava);
        G().imagens[AType] = AImage;
    }
    if (AImage) AImage->AoDuploClique([AType] { TIntegracoes::UpdateIntegracao(AType); });
    NovaLinha([AType, AUpdateSeconds] {
        auto& g = G();
        while (true) {
            Verifica(AType);
            if (AUpdateSeconds <= 0) return;
            std::unique_lock<std::mutex> l(g.travaFim);
            for (int s = 0; s < AUpdateSeconds; ++s)
                if (g.sinalFim.wait_for(l, std::chrono::seconds(1), [&g] { return g.terminando; })) return;
        }
    });
}

void TIntegracoes::Termina() {
    auto& g = G();
    std::vector<std::thread> linhas;
    {
        std::lock_guard<std::mutex> l(g.travaFim);
        g.terminando = true;
        linhas.swap(g.linhas);
    }
    g.sinalFim.notify_all();
    for (auto& t : linhas)
        if (t.joinable()) t.join();
    {
        std::lock_guard<std::mutex> l(g.travaFim);
        g.terminando = false;
    }
    std::lock_guard<std::recursive_mutex> l(g.trava);
    g.imagens.clear();
}

// ---- The import of the older settings.

namespace {

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A folder and a file name joined with the folder's own separator.
std::string Junta(const std::string& pasta, const std::string& arquivo) {
    if (pasta.empty()) return arquivo;
    const char ultimo = pasta.back();
    if (ultimo == '\\' || ultimo == '/') return pasta + arquivo;
    return pasta + (pasta.find('\\') != std::string::npos ? "\\" : "/") + arquivo;
}

std::string PastaDe(const std::string& caminho) {
    const size_t b = caminho.find_last_of("/\\");
    return b == std::string::npos ? std::string() : caminho.substr(0, b + 1);
}

struct LinhaAntiga {
    int64_t pk;
    std::string campo, valor;
    int empresa;  // a null company read as 0
};

// The import is one unit of work: the removal of the old rows, the new structure's rows and the switch
// turned off are written in one transaction of a copy of the main connection, committed at the end or
// rolled back whole. The files it changes (QVOR.INI's old keys, ComprasEdital.ini) are changed only
// after the commit.
class Importacao {
public:
    Importacao(Globais& g) : g_(g), con_(libraries::simpleconnection::TConnection::New()) {
        con_->Assign(*g.instalacao.conexaoPrincipal);
        if (!con_->Connected()) con_->Connect();
        con_->StartTransaction();
        pastaIni_ = PastaDe(g.instalacao.caminhoQvorIni);
        g_.gravacao = con_;
    }
    ~Importacao() {
        g_.gravacao.reset();
        try {
            if (con_->InTransaction()) con_->Rollback();
        } catch (...) {
        }
        try {
            con_->Disconnect();
        } catch (...) {
        }
    }
    const std::shared_ptr<libraries::simpleconnection::IConnection>& Unidade() const { return con_; }

    // Commits the unit of work, then makes the file changes kept for after it.
    void Conclui() {
        con_->Commit();
        g_.gravacao.reset();
        for (auto& f : depois_) f();
        depois_.clear();
    }
    void Depois(std::function<void()> f) { depois_.push_back(std::move(f)); }

    std::string Config(const std::string& modulo, const std::string& parametro) {
        auto q = Consulta("SELECT VALOR FROM CONFIG_QVOR WHERE UPPER(MODULO) = :MODULO AND UPPER(PARAMETRO) = :PARAMETRO" +
                               Filtro("", "AND"));
        q->ParamByName("MODULO").SetString(modulo);
        q->ParamByName("PARAMETRO").SetString(parametro);
        q->Open();
        return q->Eof() || q->FieldByName("VALOR").IsNull() ? std::string() : q->FieldByName("VALOR").AsString();
    }

    void DefineConfig(const std::string& modulo, const std::string& parametro, const std::string& valor) {
        auto q = Consulta("UPDATE CONFIG_QVOR CS SET CS.VALOR = :VALOR WHERE UPPER(CS.MODULO) = :MODULO AND "
                               "UPPER(CS.PARAMETRO) = :PARAMETRO" +
                               Filtro("CS", "AND"));
        q->ParamByName("VALOR").SetString(valor);
        q->ParamByName("MODULO").SetString(modulo);
        q->ParamByName("PARAMETRO").SetString(parametro);
        q->ExecSQL();
    }

    std::vector<int> Empresas() {
        auto q = Consulta("SELECT TE.EMPRESA FROM TABEMPRESA TE" + Filtro("TE", "WHERE") + " ORDER BY TE.EMPRESA");
        q->Open();
        std::vector<int> r;
        for (q->First(); !q->Eof(); q->Next()) r.push_back(q->FieldByName("EMPRESA").AsInteger());
        return r;
    }

    // The old rows of a key, in order; every row read is deleted (in the unit of work).
    std::vector<LinhaAntiga> Antigas(const std::string& sistema) {
        std::vector<LinhaAntiga> r;
        {
            auto q = Consulta(
                "SELECT I.PK_INTEGRACAO, I.CAMPO, I.VALOR, I.FK_EMPRESA FROM INTEGRACAO I WHERE I.SISTEMA = :SISTEMA "
                "ORDER BY I.SISTEMA, I.FK_EMPRESA, I.FK_SENHA");
            q->ParamByName("SISTEMA").SetString(sistema);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) {
                auto& e = q->FieldByName("FK_EMPRESA");
                auto& v = q->FieldByName("VALOR");
                r.push_back({q->FieldByName("PK_INTEGRACAO").AsInt64(), q->FieldByName("CAMPO").AsString(),
                             v.IsNull() ? std::string() : v.AsString(), e.IsNull() ? 0 : e.AsInteger()});
            }
        }
        for (const auto& l : r) {
            auto d = Consulta("DELETE FROM INTEGRACAO WHERE PK_INTEGRACAO = :PK");
            d->ParamByName("PK").SetInt64(l.pk);
            d->ExecSQL();
        }
        return r;
    }

    // The file as the import left it so far (its changes are kept until the commit). A file that does not
    // exist reads as an empty one, so that every key takes its default.
    os::ArquivoIni Ini(const std::string& nome) {
        if (auto p = pendentes_.find(nome); p != pendentes_.end()) return p->second;
        if (auto ini = os::ArquivoIni::Ler(pastaIni_ + nome)) return *ini;
        ausentes_.insert(nome);
        return {};
    }
    // Written after the commit; a file that did not exist is not created.
    void Grava(os::ArquivoIni ini, const std::string& nome) {
        if (ausentes_.count(nome)) return;
        if (!pendentes_.count(nome))
            Depois([this, nome] {
                if (!pendentes_.at(nome).Salvar(os::EncontrarSemCaixa(pastaIni_ + nome).value_or(pastaIni_ + nome)))
                    throw std::runtime_error("Não foi possível gravar " + nome + ".");
            });
        pendentes_.insert_or_assign(nome, std::move(ini));
    }
    const std::string& Pasta() const { return pastaIni_; }

private:
    std::unique_ptr<db::Query> Consulta(const std::string& sql) {
        auto q = std::make_unique<db::Query>(con_->Connection());
        q->SetTransaction(&con_->Transaction());
        q->SetSQL(sql);
        return q;
    }
    std::string Filtro(std::string_view alias, std::string_view conj) const {
        return g_.instalacao.filtraDB ? g_.instalacao.filtraDB(alias, conj) : std::string();
    }

    Globais& g_;
    std::shared_ptr<libraries::simpleconnection::IConnection> con_;
    std::string pastaIni_;
    std::vector<std::function<void()>> depois_;
    std::map<std::string, os::ArquivoIni> pendentes_;
    std::set<std::string> ausentes_;
};

bool Igual(const std::string& a, const char* b) { return Maiusculas(a) == Maiusculas(b); }

int Numero(const std::string& s, int padrao) {
    try {
        return std::stoi(s);
    } catch (...) {
        return padrao;
    }
}

// "server/port"
void ServidorPorta(const std::string& texto, std::string& servidor, int& porta) {
    const size_t b = texto.find('/');
    servidor = texto.substr(0, b);
    porta = b == std::string::npos ? 0 : Numero(texto.substr(b + 1), 0);
}

// The values of one company's old ZJK settings.
struct ValoresZJK {
    std::optional<std::string> tipo, apiServer, dllFrente, dllFim, caminho, servidor;
    std::optional<int> apiPorta, portaBanco;
    void Aplica(TIntegracaoZJK& z) const {
        if (tipo) z.TipoConexao(*tipo);
        if (apiServer) z.API().FullURL(*apiServer);
        z.API().Port(apiPorta.value_or(80));
        if (dllFrente || dllFim) z.Local().DllFile(dllFrente.value_or("") + dllFim.value_or(""));
        if (caminho) z.Local().DatabaseFile(Junta(*caminho, "ZJK.FDB"));
        if (portaBanco) z.Local().Port(*portaBanco);
        if (servidor) z.Local().ServerName(*servidor);
    }
};

void ImportaNaUnidade(Globais& g, Importacao& imp);

}  // namespace

void TIntegracoes::Importar() {
    auto& g = G();
    std::lock_guard<std::recursive_mutex> trava(g.trava);
    if (!g.instalacao.conexaoPrincipal) throw std::runtime_error("Integrações sem instalação definida.");
    bool recriar = false;
    try {
        Importacao imp(g);
        if (Maiusculas(imp.Config("QVOR", "IMPORTA_INTEGRA")) != "S") return;
        recriar = true;
        ImportaNaUnidade(g, imp);
        imp.Conclui();
    } catch (...) {
        // Rolled back whole: the integrations are read again as the database still has them.
        if (recriar) {
            try {
                DestroyAllSemTrava(g);
                CreateAll(g);
            } catch (...) {
            }
        }
        throw;
    }
    if (g.instalacao.aviso) g.instalacao.aviso->Informacao("Configurações de integração importadas para a nova estrutura");
}

namespace {

void ImportaNaUnidade(Globais& g, Importacao& imp) {
    const bool usaFileServer = Maiusculas(imp.Config("ANEXOS", "USA_FILESERVER")) == "S";

    DestroyAllSemTrava(g);
    CreateAll(g);
    const std::vector<int> empresas = imp.Empresas();
    ContextoIntegracao ctx = ContextoDaInstalacao(*g.instalacao.conexaoPrincipal, g.instalacao.caminhoQvorIni);
    ctx.conexaoGravacao = imp.Unidade();

    // Procurement portal.
    {
        const auto linhas = imp.Antigas("EDITAL_WEB");
        int porta = 8088;
        bool achou = false;
        for (const auto& l : linhas)
            if (Igual(l.campo, "AuxPortComprasEditalWebSocket")) porta = Numero(l.valor, 0), achou = true;
        if (linhas.empty()) porta = Numero(imp.Ini("ComprasEdital.ini").LerTexto("WebSocketServer", "AuxPort", "8088"), 8088);
        if (!linhas.empty() && !achou) porta = g.portal->Port();
        g.portal->Port(porta);
        imp.Depois([&imp] {
            if (auto caminho = os::EncontrarSemCaixa(imp.Pasta() + "ComprasEdital.ini")) std::remove(caminho->c_str());
        });
        g.portal->Save(true);
    }
    // Attachments.
    if (usaFileServer) {
        const auto linhas = imp.Antigas("DB_ANEXOS");
        std::string servidor, pasta;
        int porta = 0;
        if (!linhas.empty()) {
            for (const auto& l : linhas) {
                if (Igual(l.campo, "ServidorAnexos")) ServidorPorta(l.valor, servidor, porta);
                if (Igual(l.campo, "Caminho_Base_Dados_Anexos")) pasta = l.valor;
            }
        } else {
            auto ini = imp.Ini("Qvor.ini");
            ServidorPorta(ini.LerTexto("QVOR", "Servidor", "localhost/3050"), servidor, porta);
            pasta = ini.LerTexto("QVOR", "Caminho_Base_Dados_Anexos", "C:\\Bresanto\\QVOR_8\\FILESERVER");
            for (const char* k : {"Caminho_Base_Dados_Anexos", "Diretorio_Servidor", "Diretorio_Servidor_Anexos"})
                ini.ApagarChave("QVOR", k);
            imp.Grava(ini, "Qvor.ini");
        }
        g.anexos->ServerName(servidor).Port(porta).DatabaseFile(Junta(pasta, "FILESERVER.FDB"));
        g.anexos->Save(true);
    }
    // QVOR web service.
    {
        for (const auto& l : imp.Antigas("WS_QVOR"))
            if (Igual(l.campo, "CAM_WS_QVOR")) {
                std::string url = l.valor;
                for (size_t p; (p = url.find("/wsdl/IsvQVOR")) != std::string::npos;) url.erase(p, 13);
                g.qvorws->FullURL(url);
            }
        g.qvorws->Save(true);
    }
    // Revenue product: version 7, version 8, then the facade's version.
    {
        TIntegracaoQXA7& q7 = g.qxa->QXA7();
        const auto linhas = imp.Antigas("QXA");
        for (const auto& l : linhas) {
            if (Igual(l.campo, "INTEGRADO")) q7.Integrado(l.valor);
            if (Igual(l.campo, "Servidor")) q7.Host(l.valor);
            if (Igual(l.campo, "PORTACON")) q7.Port(Numero(l.valor, 0));
        }
        if (linhas.empty()) {
            auto ini = imp.Ini("Qvor.ini");
            q7.Port(Numero(ini.LerTexto("QXA", "PORTACON", "3063"), 0));
            q7.Host(ini.LerTexto("QXA", "Servidor"));
            q7.Integrado(ini.LerTexto("QXA", "INTEGRADO"));
            for (const char* k : {"PORTACON", "Servidor", "INTEGRADO"}) ini.ApagarChave("QXA", k);
            ini.ApagarSecao("QXA");
            imp.Grava(ini, "Qvor.ini");
        }
        TIntegracaoQXA8& q8 = g.qxa->QXA8();
        for (const auto& l : imp.Antigas("QXA8")) {
            if (Igual(l.campo, "INTEGRADO")) q8.Integrado(l.valor);
            if (Igual(l.campo, "URLAPI")) q8.FullURL(l.valor);
            if (Igual(l.campo, "REC_COM_FORNECEDOR")) q8.TipoImportacao(l.valor);
        }
        g.qxa->VersaoQXA(q7.Integrado() == "S" ? "QXA75" : q8.Integrado() == "S" ? "QXA8" : "sem_integracao");
        for (const char* k : {"Servidor", "INTEGRADO", "PORTACON"}) g.qxa->DeleteParam(k);
        g.qxa->Save(true);
    }
    // Personnel product.
    {
        const auto linhas = imp.Antigas("INTEGRACAO_ZJK_7");
        if (!linhas.empty()) {
            std::shared_ptr<TIntegracaoZJK> atual = g.zjk;
            ValoresZJK valores;
            bool lidos = false;
            auto fecha = [&] {
                if (lidos) valores.Aplica(*atual);
                atual->Save(true);
            };
            for (const auto& l : linhas) {
                if (l.empresa != std::max(atual->Empresa(), 0)) {
                    fecha();
                    atual = std::make_shared<TIntegracaoZJK>(ctx, l.empresa > 0 ? l.empresa : -1, false, Cliente(g),
                                                             CredenciaisZJKDaInstalacao(g.instalacao.caminhoQvorIni));
                    valores = {};
                }
                lidos = true;
                if (Igual(l.campo, "TIPO_CONEXAO")) valores.tipo = l.valor;
                if (Igual(l.campo, "API_PORTA")) valores.apiPorta = Numero(l.valor, 0);
                if (Igual(l.campo, "API_SERVER")) valores.apiServer = l.valor;
                if (Igual(l.campo, "CaminhoDLLCON")) valores.dllFrente = l.valor;
                if (Igual(l.campo, "DLLCON")) valores.dllFim = l.valor;
                if (Igual(l.campo, "Caminho_Base_Dados")) valores.caminho = l.valor;
                if (Igual(l.campo, "PORTACON")) valores.portaBanco = Numero(l.valor, 0);
                if (Igual(l.campo, "Servidor")) valores.servidor = l.valor;
            }
            fecha();
        } else {
            auto ini = imp.Ini("Qvor.ini");
            for (int empresa : empresas) {
                auto z = std::make_shared<TIntegracaoZJK>(ctx, empresa, false, Cliente(g),
                                                          CredenciaisZJKDaInstalacao(g.instalacao.caminhoQvorIni));
                const std::string s = "INTEGRACAO_ZJK_7_" + std::to_string(empresa);
                z->TipoConexao(ini.LerTexto(s, "TIPO_CONEXAO", kZJKSemIntegracao));
                z->API().FullURL(ini.LerTexto(s, "API_SERVER"));
                z->API().Port(Numero(ini.LerTexto(s, "API_PORTA", "0"), 0));
                z->Local().DllFile(ini.LerTexto(s, "CaminhoDLLCON") + ini.LerTexto(s, "DLLCON"));
                z->Local().Port(Numero(ini.LerTexto(s, "PORTACON", "3050"), 3050));
                z->Local().DatabaseFile(Junta(ini.LerTexto(s, "Caminho_Base_Dados"), "ZJK.FDB"));
                z->Local().ServerName(ini.LerTexto(s, "Servidor"));
                for (const char* k : {"TIPO_CONEXAO", "API_PORTA", "API_SERVER", "CaminhoDLLCON", "DLLCON", "PORTACON",
                                      "Caminho_Base_Dados", "Servidor", "SO_Servidor", "Diretorio_Servidor"})
                    ini.ApagarChave(s, k);
                ini.ApagarSecao(s);
                z->Save(true);
            }
            imp.Grava(ini, "Qvor.ini");
        }
    }
    // Document flow.
    {
        for (const auto& l : imp.Antigas("FLUXO")) {
            if (Igual(l.campo, "INTEGRADO")) g.tarnivo->Integrar(l.valor == "S");
            if (Igual(l.campo, "URLAPI")) g.tarnivo->FullURL(l.valor);
            if (Igual(l.campo, "URLBASE")) g.tarnivo->Endereco(l.valor);
        }
        g.tarnivo->Save(true);
    }
    // Third sector.
    {
        for (const auto& l : imp.Antigas("QEL"))
            if (Igual(l.campo, "URL_API")) g.qel->FullURL(l.valor);
        g.qel->DeleteParam("URL_API");
        g.qel->Save(true);
    }
    imp.DefineConfig("QVOR", "IMPORTA_INTEGRA", "N");
}

}  // namespace

}  // namespace qvor::integracao
