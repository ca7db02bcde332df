/*
 * Holds the main data module: it opens the program's databases, works out the user and partition,
 * and saves edited queries. Construction wires events to the connections and then runs
 * DataModuleCreate, whose open of the main connection calls those events back. Each before-connect
 * event tests its database first and lends the test's open attachment to the connect, so the
 * after-connect event must release that loan. The attachments, the CADCLI object and the global
 * settings are shared by most steps here, so the order of opening, identifying and releasing
 * matters. The free functions at the end check database versions and describe connection failures.
 */
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "DataModules/tdm/ConexaoPropria.h"
#include "platform/db/LigacaoAntecipada.h"
#include "platform/db/Errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>

#include "DataModules/UCaminhos.h"
#include "DataModules/UQVORCommit.h"
#include "DataModules/UdmBase.h"
#include "DataModules/log/UdmNewLog.h"
#include "DataModules/tdm/PacoteDados.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataQVOR.h"
#include "platform/os/Caminho.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/Notificador.h"
#include "shell/EvCriptografa.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::datamodules {

// Errors from the close are swallowed because an exception leaving a destructor ends the program,
// and this one often runs while another exception is already unwinding.
FechaConsulta::~FechaConsulta() {
    try { q.Close(); } catch (...) {}
}

namespace {

// Null until a TDM constructor sets it. The destructor clears it only when it still points to the
// object being destroyed.
TDM* g_dm = nullptr;

constexpr const char* kArquivoQvorIni = "QVOR.INI";

void Caixa(const std::string& texto, ui::TipoDialogo tipo, const std::string& titulo) {
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, titulo);
}

// The context must already hold an INI source when this is called, since its pointer is
// dereferenced directly.
const os::IFonteIni& Ini() { return *CaminhosPrograma().Contexto().ini; }

// The fiscal year of QVOR.INI, and its database file.
std::string AnoExercicioIni() { return Ini().LerTexto(CaminhoArquivoIni(kArquivoQvorIni) + "Qvor.ini", "QVOR", "ano", ""); }
// Year "2024" gives QVOR2024.FDB. An empty year gives QVOR.FDB, so a missing INI entry shows up as
// a database that is not found.
std::string ArquivoBaseExercicio(const std::string& ano) { return "QVOR" + ano + ".FDB"; }

// The database user of QVOR.INI.
TCredenciaisBase CredenciaisIni() { return TCredenciaisBase::DoIni(Ini(), CaminhoArquivoIni(kArquivoQvorIni) + kArquivoQvorIni); }

// Both the attach made ahead and the later comparison in TomaTesteAntecipado build their
// parameters here, so a difference between them means that QVOR.INI now gives another year, path
// or user.
db::ConnectionParams ParametrosTesteBase(const std::string& arquivo) {
    return ParametrosBancoTeste(CaminhoBaseDados("B") + arquivo, CredenciaisIni());
}

// The slot is created on first use and returned by reference, so callers can fill it, move the
// object out of it or reset it.
std::unique_ptr<db::LigacaoAntecipada>& TesteAntecipado() {
    static std::unique_ptr<db::LigacaoAntecipada> t;
    return t;
}

// The chart database as start-up holds it from its first test (TOpcoesTDM::mantemPlanoNoArranque).
db::ConnectionParams ParametrosPlanoArranque() {
    return ParametrosBancoTeste(CaminhoBaseDados("TB") + "TCE_PCASP.FDB", CredenciaisIni());
}

// What start-up reads first on the held chart attachment, prepared on its thread: the state's layout
// flags the chart object reads when it is created.
std::vector<std::string> PreparadasPlanoArranque() { return {pcasp::kSqlFlagsEstadoPCASP}; }

// That chart attachment started with the main connection's test, while the main database attaches.
std::unique_ptr<db::LigacaoAntecipada>& PlanoAntecipadoInicio() {
    static std::unique_ptr<db::LigacaoAntecipada> t;
    return t;
}

// The main connection's database test attached ahead, when made with the parameters the test would use
// now; the test then is its outcome (one that could not attach leaves the test to try again).
bool TomaTesteAntecipado(const std::string& arquivo, std::unique_ptr<db::Connection>& aberta) {
    // The slot is emptied before anything is checked, so an attach made ahead serves one connect
    // at most. On a parameter mismatch the local pointer destroys it on return, and a reconnect
    // finds the slot empty and runs the ordinary test.
    std::unique_ptr<db::LigacaoAntecipada> antecipado = std::move(TesteAntecipado());
    if (!antecipado || antecipado->Params() != ParametrosTesteBase(arquivo)) return false;
    aberta = antecipado->Toma();
    return aberta != nullptr;
}

// Closes a query on every path.
// The checker's notices, each in a box with the OK button.
class NotificadorMensagemOK final : public shell::INotificador {
public:
    void MostraAviso(const std::string& texto) override { shell::MensagemOK(texto, ui::TipoDialogo::Informacao); }
    void MostraErro(const std::string& texto) override { shell::MensagemOK(texto, ui::TipoDialogo::Erro); }
};

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one matches at every
// position.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

}  // namespace

TDM* DM() { return g_dm; }

// The argument "A%20B" becomes "A B". Other percent sequences stay as they are.
std::string CodigoUsuarioLinhaComando(const std::string& argumento) { return Substitui(argumento, "%20", " "); }

// An empty code or key gives an empty result, which IdentificaUsuarioEParticao reads as "no user
// to look for". The result is raw bytes, not readable text, and for that reason it goes into the
// query with SetBytes.
std::string CodigoCifrado(const std::string& codigo, const std::string& chave) {
    if (codigo.empty() || chave.empty()) return {};
    shell::TEvCriptografa cifra(shell::Texto16DeUtf8(chave));
    return shell::BytesDeTexto16(cifra.TextToCriptoBin(shell::Texto16DeUtf8(codigo)));
}

// Members are built in the order of the class declaration, whatever the order of this list. The
// events must all be in place before DataModuleCreate runs at the end, because opening the main
// connection there already depends on them.
TDM::TDM(TOpcoesTDM opcoes)
    : QrCliente(Conexao, "QrCliente"),
      CdsAux(Conexao, "CdsAux"),
      QrAtualiza(Conexao, "QrAtualiza"),
      QrAtualiza2(Conexao, "QrAtualiza2"),
      QrGeral(Conexao, "QrGeral"),
      QrAux(Conexao, "QrAux"),
      cdsAux2(Conexao, "cdsAux2"),
      cdsAux3(Conexao, "cdsAux3"),
      CdsConpla_Tce(Conexao, "CdsConpla_Tce"),
      CdsCatec(Conexao, "CdsCatec"),
      CdsElemento(Conexao, "CdsElemento"),
      CdsEntidade(Conexao, "CdsEntidade"),
      CDS_UO(Conexao, "CDS_UO"),
      CDS_UE(Conexao, "CDS_UE"),
      cdsUG(Conexao, "cdsUG"),
      cdsEnt(Conexao, "cdsEnt"),
      CdsConfig_QVOR(Conexao, "CdsConfig_QVOR"),
      cdsXML_DB(Conexao, "cdsXML_DB"),
      CdsArqMurave(Conexao, "CdsArqMurave"),
      CdsLogPcasp(Conexao, "CdsLogPcasp"),
      cdsCabRel(Conexao, "cdsCabRel"),
      CdsPCasp(ConexaoPCASP, "CdsPCasp"),
      cdsPcaspAux(ConexaoPCASP, "cdsPcaspAux"),
      cdsCorrelacao(plano, "cdsCorrelacao"),
      cdsTCEFDB(ConexaoTCEFDB, "cdsTCEFDB"),
      opcoes_(std::move(opcoes)) {
    Conexao.SetName("Conexao");
    ConexaoAnt.SetName("ConexaoAnt");
    ConexaoPCASP.SetName("ConexaoPCASP");
    plano.SetName("plano");
    ConexaoTCEFDB.SetName("ConexaoTCEFDB");
    Conexao.SetBeforeConnect([this](db::Connection& c) { ConexaoBeforeConnect(c); });
    // The test's attachment is released first, then the chart's attach is started in the
    // background. The client row is skipped only during the first open, when the partition is
    // still unknown; a later reconnect reads it again here.
    Conexao.SetAfterConnect([this](db::Connection& c) {
        SoltaTesteAberto(c);
        AntecipaPlanoArranque();
        if (!clienteAposIdentificacao_) AtualizaCliente();
    });
    ConexaoAnt.SetBeforeConnect([this](db::Connection& c) { ConexaoAntBeforeConnect(c); });
    ConexaoPCASP.SetBeforeConnect([this](db::Connection& c) {
        // The year passed here is just the fallback for a QVOR.INI without one. The last argument
        // selects the WIN1252 character set.
        ConexaoPCASPBeforeConnect(c, "2014", "TCE_PCASP.FDB",
                                  "Base de Dados com o plano de contas MURAVE não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.",
                                  true);
    });
    plano.SetBeforeConnect([this](db::Connection& c) {
        ConexaoPCASPBeforeConnect(c, "2007", "TCE_PCASP.FDB",
                                  std::string("Base de Dados com o plano de contas ") + "MURAVE" + " não encontrada " +
                                      "TCE_PCASP.FDB" + "!!! O Sistema será finalizado.",
                                  true);
    });
    for (db::Connection* c : {&ConexaoPCASP, &plano})
        c->SetAfterConnect([this](db::Connection& c) {
            // While start-up holds the chart, the first chart connection to succeed moves its test
            // attachment into planoArranque_. That leaves testeAberto_ null, so the release that
            // follows has nothing to drop.
            if (opcoes_.mantemPlanoNoArranque && !planoArranque_) planoArranque_ = std::move(testeAberto_);
            SoltaTesteAberto(c);
        });
    ConexaoTCEFDB.SetAfterConnect([this](db::Connection& c) { SoltaTesteAberto(c); });
    ConexaoTCEFDB.SetBeforeConnect([this](db::Connection& c) {
        ConexaoPCASPBeforeConnect(c, "2007", "TCE.FDB",
                                  std::string("Base de Dados com o plano de contas ") + "MURAVE" + " não encontrada " +
                                      "TCE.FDB" + "!!! O Sistema será finalizado.",
                                  false);
        // These two lines must follow the shared routine, which replaces the whole parameter set
        // and would overwrite them.
        c.Params().user = "SYSDBA";
        c.Params().password = Ini().LerTexto(ArquivoQvorIni(), "QVOR", "Senha_Administrador_Base", "");
    });
    CdsArqMurave.SetOnNewRecord([this](db::Dataset& d) {
        // The counter starts at 0 and is decremented before use, so new rows get -1, -2, -3 and so
        // on, which keeps them distinct from one another.
        d.FieldByName("CODIGO").SetInteger(--_PkMuraveArquivos);
    });

    CdsConpla_Tce.SetSQL("SELECT * FROM CONPLA_TCE");
    CdsConpla_Tce.SetAfterOpen([this](db::Dataset&) { CdsConpla_TceAfterOpen(); });
    CdsCatec.SetSQL("SELECT CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,CATEC,NOME FROM  TABCATEC\r\nORDER BY 1,2,3,4,5");
    CdsElemento.SetSQL("SELECT ELEMENTO,NOME FROM  TABELEMENTO\r\nORDER BY 1");
    cdsXML_DB.SetSQL("select * from XMLFORFILES where NOMEARQUIVO = :NOME");
    CdsArqMurave.SetSQL("select * from MURAVE4_ARQUIVOS where codigo = -1");
    CdsLogPcasp.SetSQL("SELECT * FROM PCASP_LOG WHERE SEQ = -1");

    ConfiguraConsultasEntidade();
    DefineComponentes();

    // Set before DataModuleCreate so that code reached during creation can already find this
    // object through DM().
    g_dm = this;
    // a save error raised where no look-ups are at hand is judged on the main data module's database
    shell::DefinirConsultasRestricaoPadrao([]() -> std::unique_ptr<shell::IConsultasRestricao> {
        // The module is looked up at each call instead of being captured, so once it is gone the
        // caller gets null and not a dangling reference.
        if (TDM* d = DM()) return std::make_unique<TConsultasRestricaoTDM>(*d);
        return nullptr;
    });
    try {
        DataModuleCreate();
    } catch (const TFimPrograma&) {
        // When a constructor throws, the object's own destructor does not run, so these global
        // pointers are cleared by hand before the exception goes on.
        DefinirCadCliPrincipal(nullptr);
        g_dm = nullptr;
        throw;
    } catch (...) {
        // When a handler is given and it returns, construction counts as successful although
        // DataModuleCreate stopped partway. CADCLI and PCASP_OBJ can then still be null, one
        // reason why other methods test them before use.
        if (opcoes_.trataErroCriacao) {
            opcoes_.trataErroCriacao();
        } else {
            DefinirCadCliPrincipal(nullptr);
            g_dm = nullptr;
            throw;
        }
    }
}

// Meant to run before the data module is created, so that both attaches overlap with the rest of
// start-up. The year and user are read from QVOR.INI now; the results are used later only if the
// file still gives the same parameters.
void AntecipaTesteConexaoPrincipal() {
    // a context with a database test of its own tests in its own way
    if (CaminhosPrograma().Contexto().abreBanco) return;
    TesteAntecipado() = std::make_unique<db::LigacaoAntecipada>(ParametrosTesteBase(ArquivoBaseExercicio(AnoExercicioIni())));
    PlanoAntecipadoInicio() = std::make_unique<db::LigacaoAntecipada>(ParametrosPlanoArranque(), 1, PreparadasPlanoArranque());
}

// Drops whatever no connect has taken. Resetting an empty slot does nothing, so it can be called
// at any time.
void LargaTesteAntecipado() {
    TesteAntecipado().reset();
    PlanoAntecipadoInicio().reset();
}

// The loan is withdrawn before testeAberto_ is destroyed, otherwise the connection would keep a
// pointer to a lender that no longer exists. A connection that borrowed from planoArranque_ keeps
// that loan, since its lender is a different object.
void TDM::SoltaTesteAberto(db::Connection& c) {
    // a connect that took the test's attachment keeps it as its own
    if (testeAberto_ && c.Emprestador() == testeAberto_.get()) c.EmprestaLigacaoDe(nullptr);
    testeAberto_.reset();
}

void TDM::AntecipaPlanoArranque() {
    // Nothing is started when start-up does not hold the chart, already holds it, or has an attach
    // under way, so a reconnect of the main connection does not launch a second one.
    if (!opcoes_.mantemPlanoNoArranque || planoArranque_ || planoAntecipado_) return;
    // the parameters of the database test, taken here on the main thread; the thread only attaches (one
    // that cannot attach leaves the chart's first connect to test the file itself). The one started with
    // the program serves when QVOR.INI still names the same file and user.
    db::ConnectionParams p = ParametrosPlanoArranque();
    std::unique_ptr<db::LigacaoAntecipada> inicio = std::move(PlanoAntecipadoInicio());
    // If the parameters differ, the attach started with the program is destroyed when this method
    // returns and a new one takes its place.
    if (inicio && inicio->Params() == p) planoAntecipado_ = std::move(inicio);
    else planoAntecipado_ = std::make_unique<db::LigacaoAntecipada>(std::move(p), 1, PreparadasPlanoArranque());
}

// Collects the outcome of the background attach, both before a chart connect and before the chart
// is let go. The planoAntecipado_ object is left in place afterwards, which stops
// AntecipaPlanoArranque from starting another. An attachment that is not to be held is dropped on
// return.
void TDM::RecebePlanoAntecipado() {
    if (!planoAntecipado_) return;
    auto aberta = planoAntecipado_->Toma();
    if (opcoes_.mantemPlanoNoArranque && !planoArranque_) planoArranque_ = std::move(aberta);
}

// Loans go first, while their lenders still exist. The global sources are withdrawn next, because
// their functions capture this object, and only then are the objects they read destroyed. The
// comparison before clearing the CADCLI pointer leaves alone one that belongs to another module.
TDM::~TDM() {
    LargaEmprestimosPlano();
    planoAntecipado_.reset();
    DefinirFonteModuloPrincipal({});
    DefinirFonteParticao(nullptr);
    if (CadCliPrincipal() == CADCLI.get()) DefinirCadCliPrincipal(nullptr);
    cVCad.reset();
    PCASP_OBJ.reset();
    CADCLI.reset();
    if (g_dm == this) g_dm = nullptr;
}

void TDM::LargaEmprestimosPlano() {
    // a chart connection open on the held attachment keeps it as its own
    for (db::Connection* c : {&ConexaoPCASP, &plano, &ConexaoTCEFDB}) c->EmprestaLigacaoDe(nullptr);
}

// The option is cleared before the call, so a second call does nothing even when the first one
// failed.
void TDM::FimLeiturasArranque() {
    if (!opcoes_.leiturasNumaTransacaoNoArranque) return;
    opcoes_.leiturasNumaTransacaoNoArranque = false;
    try {
        Conexao.LeiturasNumaTransacao(false);
    } catch (...) {
        // an attachment already lost: the reads' transaction went with it
    }
}

// The background attach is collected first so that it ends up in planoArranque_ and is closed with
// it. The loans must be withdrawn before planoArranque_ is destroyed. With the option off, later
// chart connects borrow their own test's attachment and nothing is held between them.
void TDM::LargaPlanoArranque() {
    RecebePlanoAntecipado();
    planoAntecipado_.reset();
    opcoes_.mantemPlanoNoArranque = false;
    LargaEmprestimosPlano();
    planoArranque_.reset();  // an attachment already lost closes quietly
}

// Positions count from 1: Argumento(2) returns the second element, at index 1. Position 0 or one
// past the end gives an empty string, not an error.
std::string TDM::Argumento(size_t posicao) const {
    if (posicao == 0 || posicao > opcoes_.argumentos.size()) return {};
    return opcoes_.argumentos[posicao - 1];
}

std::string TDM::ArquivoQvorIni() const { return CaminhoArquivoIni(kArquivoQvorIni) + kArquivoQvorIni; }

TCredenciaisBase TDM::Credenciais() const { return CredenciaisIni(); }

// Until CADCLI exists the filter is built from particaoInicial_, the same value CADCLI is later
// created with. The caller passes the word that joins the filter to its SQL: "WHERE" when the text
// has no condition yet, "AND" when it has one.
std::string TDM::FiltraDB(const std::string& alias, const std::string& conj) const {
    if (CADCLI) return CADCLI->FiltraDB(alias, conj);
    return pcasp::FiltraDBParticao(particaoInicial_, alias, conj);
}

// The order is a chain of needs: the open connection gives the user and partition, the partition
// selects the client row, that row's state and year select the chart object, and CADCLI then takes
// over the partition. Moving a step up makes it read a value that is not set yet.
void TDM::DataModuleCreate() {
    _PkMuraveArquivos = 0;
    if (opcoes_.instalaManipuladorExcecao) opcoes_.instalaManipuladorExcecao();
    auto& g = GlobaisBaseDados();
    g.DigitosConta = DigitosDaMascara(kMascaraConta);
    g.NiveisConta = NiveisDaMascara(kMascaraConta);

    // Connecting runs the before-connect event (fiscal year, database test, layout names). The client row
    // that the after-connect event reads is the partition's, so this first time it is read once the user
    // and the partition are known.
    {
        clienteAposIdentificacao_ = true;
        // Puts the flag back to false even when the open or the identification throws. Left true,
        // it would make every later reconnect skip the client row.
        struct Repoe {
            bool& b;
            ~Repoe() { b = false; }
        } repoe{clienteAposIdentificacao_};
        if (opcoes_.leiturasNumaTransacaoNoArranque) Conexao.LeiturasNumaTransacao(true);
        Conexao.Open();
        // Must be read before the next call, which encrypts the command-line user code with this
        // key.
        chaveCriptografia_ = Ini().LerTexto(ArquivoQvorIni(), "QVOR", "Chave_Criptografia", "");
        IdentificaUsuarioEParticao();
    }
    // Does now what the after-connect event skipped, this time with the partition known.
    AtualizaCliente();
    AbreCliente();
    const std::string mexer = QrCliente.Eof() ? std::string() : QrCliente.FieldByName("MEXER").AsString();
    const std::string est = QrCliente.Eof() ? std::string() : QrCliente.FieldByName("EST").AsString();

    auto dados = std::make_shared<pcasp::TPCASPDataQVOR>([this]() -> db::Connection& { return Conexao; },
                                                         [this]() -> db::Connection& { return ConexaoPCASP; });
    dados->MantemConexaoAno();  // the main connection serves the whole session
    pcasp::TPCASPConfiguracao configuracaoPCASP;
    configuracaoPCASP.CnpjEspecialMG = rules::CnpjCamaraIsentaMG(Ini(), ArquivoQvorIni());
    PCASP_OBJ = pcasp::TPCASP::Create(est, mexer, dados, particaoInicial_, std::move(configuracaoPCASP));

    CADCLI = std::make_unique<TCadCli>(Conexao, particaoInicial_);
    CADCLI->SetFonteEmpresaAtual([this] { return QVOR_Empresa; });
    DefinirCadCliPrincipal(CADCLI.get());
    // Asked at call time, so it follows CADCLI as it is then; -1 stands for no partition, as it
    // does in particaoInicial_.
    DefinirFonteParticao([this] { return CADCLI ? CADCLI->DB() : -1; });
    InstalaRegrasPrograma();
    // These functions read the fields when they are called, so other code sees a user set later
    // through SetUsuarioAtual without a new registration. They capture this object, and the
    // destructor has to withdraw them.
    TFonteModuloPrincipal fonte;
    fonte.conexao = [this] { return &Conexao; };
    fonte.empresa = [this] { return QVOR_Empresa; };
    fonte.usuario = [this] { return QVOR_Usuario; };
    fonte.pkSenha = [this] { return QVOR_Pk_Senha; };
    fonte.codigo = [this] { return QVOR_Codigo; };
    fonte.login = [this] { return QVOR_Login; };
    fonte.criaLog = [] { return NovoLogModuloBase(); };
    DefinirFonteModuloPrincipal(std::move(fonte));
    DefineSQLParticao();
}

// Runs before every connect of the main database, reconnects included, so the year, the path and
// the credentials are read from QVOR.INI afresh each time and the global layout values follow
// them.
void TDM::ConexaoBeforeConnect(db::Connection& c) {
    auto& g = GlobaisBaseDados();
    g.AnoExercicio = AnoExercicioIni();
    const std::string arquivo = ArquivoBaseExercicio(g.AnoExercicio);
    // The connection must let go of the old attachment before the next line destroys it.
    c.EmprestaLigacaoDe(nullptr);
    testeAberto_.reset();
    // The attach made ahead is tried first, and the ordinary test runs only when it gives nothing
    // usable. Either way the open attachment ends up in testeAberto_.
    if (!TomaTesteAntecipado(arquivo, testeAberto_) && !TestaConexaoBase(arquivo, "D", testeAberto_)) {
        // the start-up's text is for the start-up: a database found then and not reached now is a lost connection
        if (baseEncontrada_) throw TConexaoPerdida("A conexão com o servidor do banco de dados foi perdida.");
        const std::string msg = "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
        Caixa(msg, ui::TipoDialogo::Erro, "Erro na Base de Dados");
        // The constructor catches this type apart from other errors, so it ends creation even when
        // an error handler was supplied.
        throw TFimPrograma(msg);
    }
    db::ConnectionParams p =
        ParametrosConexaoPrograma(CaminhoBaseDados("B") + "QVOR" + g.AnoExercicio + ".FDB", Credenciais());
    // Set once the test has passed and not cleared here again. From then on a failed test is
    // reported as a lost connection and not as a missing database.
    baseEncontrada_ = true;
    p.trimChar = true;
    // the program's role, as the other connections name it: the rights the program alone needs (altering
    // the fund sequences) are the role's; a database without the role connects as before
    p.role = "RoleName";
    c.Params() = p;
    // the layout year compares the fiscal year as a number: one that is not a number stops the connect with
    // the conversion error, before any layout name is made from it
    (void)shell::StrToInt(g.AnoExercicio);
    // the connect takes the test's open attachment (the same attachment parameters) instead of attaching again
    c.EmprestaLigacaoDe(testeAberto_.get());
    g.AnoLayout = CalculaAnoLayout(g.AnoExercicio);
    g.Layouts = CalculaLayouts(g.AnoExercicio);
}

// Shared by the two connections to TCE_PCASP.FDB and the one to TCE.FDB. Besides preparing the
// connection it also rewrites the global fiscal year, using the caller's default when QVOR.INI has
// none. A failed test shows the caller's message and raises it as an ordinary error.
void TDM::ConexaoPCASPBeforeConnect(db::Connection& c, const char* anoPadrao, const std::string& arquivo,
                                    const std::string& mensagem, bool win1252) {
    auto& g = GlobaisBaseDados();
    g.AnoExercicio = Ini().LerTexto(ArquivoQvorIni(), "QVOR", "ano", anoPadrao);
    const std::string banco = CaminhoBaseDados("TB") + arquivo;
    RecebePlanoAntecipado();
    c.EmprestaLigacaoDe(nullptr);
    // while start-up holds the chart database from its first test, that open attachment of the same file
    // answers the test
    const bool aberto = planoArranque_ && planoArranque_->IsOpen() && planoArranque_->Params().database == banco;
    // The held attachment belongs to TCE_PCASP.FDB, so a connect to TCE.FDB does not match its
    // path and goes through its own test.
    if (!aberto && !TestaConexaoBase(arquivo, "TD", testeAberto_)) {
        Caixa(mensagem, ui::TipoDialogo::Erro, "Erro na Base de Dados");
        throw std::runtime_error(mensagem);
    }
    db::ConnectionParams p = ParametrosConexaoPrograma(banco, Credenciais());
    p.role = "RoleName";
    p.trimChar = false;
    // Without the flag, the character set chosen by ParametrosConexaoPrograma stays in force.
    p.charset = win1252 ? "WIN1252" : p.charset;
    p.commitOnClose = false;
    c.Params() = p;
    // the connect itself uses the held attachment, handed back when it disconnects; else the test's open
    // attachment, unless that one is to be held
    if (aberto) c.EmprestaLigacaoDe(planoArranque_.get());
    else if (!(opcoes_.mantemPlanoNoArranque && !planoArranque_)) c.EmprestaLigacaoDe(testeAberto_.get());
}

// The year that selects the previous database comes from the client row and not from QVOR.INI, so
// the main connection has to be usable first. Year 0 is passed on only when there is no client row
// at all.
void TDM::ConexaoAntBeforeConnect(db::Connection& c) {
    AbreCliente();
    // the client row's fiscal year as a number (one that is not a number is the conversion error, never year 0)
    const int ano = QrCliente.Eof() ? 0 : shell::StrToInt(shell::Trim(QrCliente.FieldByName("MEXER").AsString()));
    db::ConnectionParams p =
        ParametrosConexaoPrograma(CaminhoBancoAnterior(ano), Credenciais());
    p.role = "RoleName";
    p.trimChar = true;
    p.commitOnClose = false;
    c.Params() = p;
}

// The query stays open after the first call and serves as a cache. Its partition filter is the one
// in force at that first open, so a changed client row or partition is seen only after QrCliente
// is closed.
void TDM::AbreCliente() {
    if (QrCliente.IsOpen()) return;
    QrCliente.SetSQL("SELECT * FROM CADCLI" + FiltraDB("CADCLI", "WHERE"));
    QrCliente.Open();
}

void TDM::AbreCdsEntidade() {
    CdsEntidade.Close();
    // The text is built again at each opening because the partition filter in it can differ
    // between calls.
    CdsEntidade.SetSQL(TextoCdsEntidade());
    CdsEntidade.Open();
}

std::string TDM::TextoCdsEntidade() const {
    // Selects the entities used in at least one of four tables, each searched within the
    // partition. The outer parentheses around the OR list are essential: the final filter is
    // joined with AND, which binds tighter than OR, and would otherwise restrict only the last
    // EXISTS.
    return "SELECT TABEMPRESA.*\r\n"
        "FROM TABEMPRESA\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.EMPRESA = TABEMPRESA.EMPRESA" + FiltraDB("DESORC", "AND") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EMPRESA = TABEMPRESA.EMPRESA" + FiltraDB("DESDIS", "AND") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.EMPRESA = TABEMPRESA.EMPRESA" + FiltraDB("DESCON", "AND") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM PLA_PPAACOES WHERE PLA_PPAACOES.EMPRESA = TABEMPRESA.EMPRESA" +
        FiltraDB("PLA_PPAACOES", "AND") + "))\r\n" +
        FiltraDB("TABEMPRESA", "AND") + "\r\nORDER BY TABEMPRESA.EMPRESA";
}

void TDM::ConfiguraConsultasEntidade() {
    // Cancelling as soon as a row is created means that these three queries accept changes to
    // existing rows but no new ones.
    for (db::Query* q : {static_cast<db::Query*>(&CdsEntidade), static_cast<db::Query*>(&CDS_UO),
                         static_cast<db::Query*>(&CDS_UE)})
        q->SetOnNewRecord([](db::Dataset& d) { d.Cancel(); });
    // A post saves to the database at once while the tag is 0. Code that sets another value can
    // post rows without triggering the save.
    CdsEntidade.SetAfterPost([this](db::Dataset&) {
        if (TagCdsEntidade == 0) SalvaEntidadePostada(CdsEntidade);
    });
    CDS_UE.SetAfterPost([this](db::Dataset&) {
        if (TagCDS_UE == 0) SalvaEntidadePostada(CDS_UE);
    });
    CDS_UO.SetAfterPost([this](db::Dataset&) {
        if (TagCDS_UO != 0) return;
        if (!SalvaEntidadePostada(CDS_UO)) return;  // refused: message R shown, the body's unit stays as it was
        // the body's unit "00" follows whether the body has a court code
        TQueryPrograma q(Conexao, "QrAtualiza");
        // The unit receives a mark and not the body's own code: a body with code "27" sets the
        // unit to 0, and a body with an empty code sets it to NULL.
        q.SetSQL(std::string(CDS_UO.FieldByName("CODMURAVE").AsString().empty() ? "UPDATE TABUNIDADE SET CODMURAVE= NULL "
                                                                                : "UPDATE TABUNIDADE SET CODMURAVE=0 ") +
                 " WHERE PODER=:PODER AND  ORGAO=:ORGAO AND UNIDADE='00' " + FiltraDB("TABUNIDADE", "AND"));
        q.ParamByName("PODER").SetString(CDS_UO.FieldByName("PODER").AsString());
        q.ParamByName("ORGAO").SetString(CDS_UO.FieldByName("ORGAO").AsString());
        q.ExecSQL();
    });
}

// Reduces the result to a yes or no, where zero means that no row was refused.
bool TDM::SalvaEntidadePostada(db::Query& q) { return AplicaAtualizacoes(q) == 0; }

// Fills a fresh TCliente and assigns it whole at the end. With no client row the fields therefore
// return to their defaults instead of keeping the previous client's data.
void TDM::AtualizaCliente() {
    TQueryPrograma q(Conexao, "QrAtualizaCliente");
    FechaConsulta f{q};
    // The inner select takes one row, so several rows in VERSAO do not multiply the client row. An
    // empty VERSAO yields NULL, and NROSCRIPT then keeps its default.
    q.SetSQL("SELECT CC.*,                       \r\n       (SELECT FIRST 1 V.NROSCRIPT \r\n        FROM VERSAO V) AS NROSCRIPT\r\nFROM CADCLI CC                     " +
             FiltraDB("CC", "WHERE"));
    q.Open();
    TCliente c;
    if (!q.Eof()) {
        // A missing column or a NULL leaves the field's default untouched, so this works on a
        // database whose CADCLI lacks one of the columns.
        auto texto = [&](const char* nome, std::string& destino) {
            db::Field* f = q.FindField(nome);
            if (f && !f->IsNull()) destino = f->AsString();
        };
        auto inteiro = [&](const char* nome, int32_t& destino) {
            db::Field* f = q.FindField(nome);
            if (!f || f->IsNull()) return;
            // A value that cannot be read as an integer shows a notice and keeps the default. The
            // remaining fields are still filled.
            try {
                destino = f->AsInteger();
            } catch (...) {
                shell::MostraMensagem("Erro ao Preencher Cliente (FireDAC)", ui::TipoDialogo::Informacao,
                                      ui::Botoes{ui::Botao::OK});
            }
        };
        texto("CGC", c.CGC);
        texto("CLNT1", c.CLNT1);
        texto("CLNT2", c.CLNT2);
        texto("CLNT3", c.CLNT3);
        texto("CID", c.CID);
        texto("ENDERE", c.ENDERE);
        texto("MEXER", c.MEXER);
        inteiro("EMPRESA", c.EMPRESA);
        inteiro("NROSCRIPT", c.NROSCRIPT);
    }
    FCliente = c;
    RelatoriosXML.DefineCliente(FCliente);
}

// Finds the rows of SENHA that match the user code, then the clients of the database, and combines
// both to fix particaoInicial_ and usuario_. It does not fail on an unknown user: usuario_ is just
// left empty.
void TDM::IdentificaUsuarioEParticao() {
    usuario_.reset();
    particaoInicial_ = -1;
    const std::string cifrado = CodigoCifrado(CodigoUsuarioLinhaComando(Argumento(2)), chaveCriptografia_);

    std::vector<TUsuarioIdentificado> achados;
    if (!cifrado.empty()) {
        TQueryPrograma q(Conexao, "QrSenha");
        FechaConsulta f{q};
        q.SetSQL("SELECT * FROM SENHA WHERE CODIGO = :CODIGO ORDER BY PK_SENHA");
        q.ParamByName("CODIGO").SetBytes(cifrado);
        q.Open();
        // The same code may have several rows, for example one per partition. All are collected in
        // PK_SENHA order, so the first one is the row with the lowest key.
        for (q.First(); !q.Eof(); q.Next()) {
            TUsuarioIdentificado u;
            u.PK_SENHA = q.FieldByName("PK_SENHA").AsInt64();
            u.CODIGO = q.FieldByName("CODIGO").AsBytes();
            u.LOGIN = q.FieldByName("LOGIN").AsString();
            u.NOME = q.FieldByName("NOME").AsString();
            // The partition stays unset when the column is missing or NULL. Such a row can be
            // chosen in a database with a single client, but it matches no client when there are
            // several.
            if (db::Field* d = q.FindField("DB"); d && !d->IsNull()) u.DB = d->AsInteger();
            achados.push_back(u);
        }
    }

    // The clients of the database (one row per partition).
    std::vector<TClienteParticao> clientes;
    {
        TQueryPrograma q(Conexao, "QrClientes");
        FechaConsulta f{q};
        q.SetSQL("SELECT * FROM CADCLI");
        q.Open();
        // Checked once before the loop, because FieldByName must not be asked for a column the
        // table lacks. Without the column, or with NULL in it, the client counts as partition -1.
        const bool temDB = q.FindField("DB") != nullptr;
        for (q.First(); !q.Eof(); q.Next())
            clientes.push_back({temDB && !q.FieldByName("DB").IsNull() ? q.FieldByName("DB").AsInteger() : -1,
                                q.FieldByName("CLNT1").AsString()});
    }
    // Sorting makes the fallback below predictable: the front element is the client with the
    // lowest partition number.
    std::sort(clientes.begin(), clientes.end(), [](const auto& a, const auto& b) { return a.DB < b.DB; });

    // With one client or none there is nothing to choose: the first user row is taken whatever its
    // partition, and particaoInicial_ stays -1 even if the client row carries a number.
    if (clientes.size() <= 1) {
        if (!achados.empty()) usuario_ = achados.front();
        return;
    }
    // Several clients: the user's partition decides.
    std::vector<TClienteParticao> doUsuario;
    // With clients 1, 2 and 3 and user rows for partitions 2 and 3, the list becomes 2, 3. The
    // break keeps a client from being listed twice when two user rows share its partition.
    for (const auto& c : clientes)
        for (const auto& u : achados)
            if (u.DB && *u.DB == c.DB) {
                doUsuario.push_back(c);
                break;
            }
    // This default stands when the user has no matching partition. In that case the last loop
    // finds no row either, and usuario_ stays empty.
    TClienteParticao escolhido = clientes.front();
    if (doUsuario.size() == 1) {
        escolhido = doUsuario.front();
    } else if (doUsuario.size() > 1) {
        // Without a chooser the first match wins. The returned index is capped at the last
        // element: for two candidates, an answer of 5 selects index 1.
        size_t i = opcoes_.escolheCliente ? opcoes_.escolheCliente(doUsuario) : 0;
        escolhido = doUsuario.at(std::min(i, doUsuario.size() - 1));
    }
    particaoInicial_ = escolhido.DB;
    // The user is picked again among the rows of the chosen partition, so that the key and login
    // belong to that client and not to another row with the same code.
    for (const auto& u : achados)
        if (u.DB && *u.DB == escolhido.DB) {
            usuario_ = u;
            break;
        }
}

// Copies the user into the separate fields that the registered source functions read; the key is
// kept there as text.
void TDM::SetUsuarioAtual(const TUsuarioIdentificado& usuario) {
    QVOR_Codigo = usuario.CODIGO;
    QVOR_Login = usuario.LOGIN;
    QVOR_Usuario = usuario.NOME;
    QVOR_Pk_Senha = std::to_string(usuario.PK_SENHA);
}

// --- saving ------------------------------------------------------------------------------------------

namespace {

// The transaction a save joins: the query's own when active, else the connection's open one; nullptr
// when the save must start its own.
db::Transaction* TransacaoDoChamador(db::Query& q) {
    if (q.GetTransaction() && q.GetTransaction()->IsActive()) return q.GetTransaction();
    if (q.GetConnection() && q.GetConnection()->InTransaction()) return &q.GetConnection()->DefaultTransaction();
    return nullptr;
}

// The second mark is searched for after the first inserted text, so a "%s" inside that text is
// left alone. The model "%s: %s" with "Q" and "x" gives "Q: x"; with a single mark the second
// value is ignored.
std::string Formata(const char* modelo, const std::string& a, const std::string& b) {
    std::string r = modelo;
    auto p = r.find("%s");
    if (p != std::string::npos) r.replace(p, 2, a), p = r.find("%s", p + a.size());
    if (p != std::string::npos) r.replace(p, 2, b);
    return r;
}

// Applies the pending changes of the queries in `tr`; raises the first failure.
void Aplica(const std::vector<db::Query*>& qs, db::Transaction& tr, int maxErros) {
    // Null, closed and unchanged queries are skipped, so callers can pass a fixed list. The error
    // limit is only handed on to the apply call: one refused row is enough to raise an error here
    // and stop the remaining queries.
    for (db::Query* q : qs) {
        if (!q || !q->IsOpen() || !q->UpdatesPending()) continue;
        const int erros = AplicaNaTransacao(*q, tr, maxErros);
        if (erros > 0) {
            const std::string erroLinha = q->UpdateErrors().empty() ? std::string() : q->UpdateErrors().front().message;
            throw std::runtime_error(q->Name() + "(" + std::to_string(erros) + ") - ApplyUpdates: Erro: " + erroLinha);
        }
    }
}

}  // namespace

bool TDM::SalvarQuery(db::Query& pQuery, int pApplyUpdates, bool pSilent) { return SalvarQuery({&pQuery}, pApplyUpdates, pSilent); }

// Saves all the queries as one unit in a single transaction, chosen from the first query. Inside a
// caller's transaction it neither commits nor rolls back, and a failure is raised so that the
// caller can decide. With pSilent every failure, a wrong argument included, becomes a plain false.
bool TDM::SalvarQuery(const std::vector<db::Query*>& pQuerys, int pApplyUpdates, bool pSilent) {
    try {
        if (pQuerys.empty() || !pQuerys.front()) throw std::invalid_argument("SalvarQuery: nenhuma consulta informada");
        db::Query& primeira = *pQuerys.front();
        for (db::Query* q : pQuerys)
            if (q && !q->GetConnection()) throw std::runtime_error(Formata("%s: Conexão não foi definida", q->Name(), ""));
        db::Transaction* doChamador = TransacaoDoChamador(primeira);
        std::optional<db::Transaction> propria;
        db::Transaction* tr = doChamador;
        if (!tr) {
            propria.emplace(*primeira.GetConnection());
            try {
                propria->Start();
            } catch (const std::exception& e) {
                throw std::runtime_error(Formata("%s - Connection: %s", primeira.Name(), e.what()));
            }
            tr = &*propria;
        }
        try {
            Aplica(pQuerys, *tr, pApplyUpdates);
            // The commit comes before the pending changes are closed as successful, so an error
            // raised by the commit itself still takes the failure path.
            if (propria) propria->Commit();
        } catch (const std::exception& e) {
            // The queries are told of the failure first. The rollback applies only to a
            // transaction started here, and IsActive is checked because the error may have come
            // from the commit.
            EncerraAtualizacoes(pQuerys, false);
            if (propria && propria->IsActive()) propria->Rollback();
            throw std::runtime_error(Formata("%s: %s", primeira.Name(), e.what()));
        }
        EncerraAtualizacoes(pQuerys, true);
        return true;
    } catch (...) {
        if (pSilent) return false;
        throw;
    }
}

// Unlike the other overloads, this one returns false when rows are refused and raises only for
// other errors. Both outcomes discard the pending edits of the queries, so the caller has to load
// or enter them again before another attempt.
bool TDM::SalvarQuery(db::Connection& pConexao, const std::vector<db::Query*>& pQuerys, int pApplyUpdates) {
    const bool doChamador = pConexao.InTransaction();
    db::Transaction propria(pConexao);
    db::Transaction& tr = doChamador ? pConexao.DefaultTransaction() : propria;
    // Queries that were already closed or have nothing pending are left alone, as cancelling
    // applies only to open ones with changes.
    auto cancela = [&] {
        for (db::Query* q : pQuerys)
            if (q && q->IsOpen() && q->UpdatesPending()) q->CancelUpdates();
    };
    try {
        if (!doChamador) propria.Start();
        int erros = 0;
        for (db::Query* q : pQuerys) {
            if (!q || !q->IsOpen() || !q->UpdatesPending()) continue;
            // Errors are added up and the loop goes on, so every query is attempted before the
            // total decides between commit and cancel.
            erros += AplicaNaTransacao(*q, tr, pApplyUpdates);
        }
        if (erros == 0) {
            if (!doChamador) propria.Commit();
            EncerraAtualizacoes(pQuerys, true);
            return true;
        }
        cancela();
        // In a caller's transaction the statements already sent stay in it, and undoing them is up
        // to the caller, who learns of it through the false result.
        if (!doChamador) propria.Rollback();
        return false;
    } catch (const std::exception& e) {
        cancela();
        if (!doChamador && propria.IsActive()) propria.Rollback();
        throw std::runtime_error("<b>Lugar</b>: Classe TDM\r\n<b>Método:</b> SalvarQuery\r\n<b>Descrição do Erro:</b> " +
                                 std::string(e.what()));
    }
}

// With cached updates on, edits stay in memory until they are applied, for example through
// SalvarQuery. The caller owns the returned query.
std::unique_ptr<TQueryPrograma> TDM::CriaFDQuery() {
    auto q = std::make_unique<TQueryPrograma>(Conexao);
    q->SetCachedUpdates(true);
    return q;
}

// Reports whether the folder exists at the end, creating missing parents too when allowed. The
// error_code forms are used so that a bad path or a lack of rights gives false and not an
// exception.
bool TDM::Diretorio(const std::string& diret, bool cria) {
    std::error_code ec;
    if (std::filesystem::is_directory(diret, ec)) return true;
    if (!cria) return false;
    std::filesystem::create_directories(diret, ec);
    // Checked again instead of using the result of create_directories, which is false when the
    // folder already exists, for instance because another process has just made it.
    return std::filesystem::is_directory(diret, ec);
}

namespace {
// A parameter that is not there and one whose value is blank both give an empty string, so callers
// cannot tell them apart. The query is left open for the caller to close.
std::string LeParametro(db::Query& q, const std::string& filtro, const std::string& modulo, const std::string& parametro) {
    q.Close();
    q.SetSQL("SELECT A.* FROM CONFIG_QVOR A WHERE A.modulo = :MODULO  AND A.parametro = :PARAMETRO" + filtro);
    q.ParamByName("MODULO").SetString(modulo);
    q.ParamByName("PARAMETRO").SetString(parametro);
    q.Open();
    return q.Eof() ? std::string() : os::Aparar(q.FieldByName("VALOR").AsString());
}
}  // namespace

std::string TDM::RETORNA_PARAMETRO(const std::string& modulo, const std::string& parametro) {
    FechaConsulta f{CdsConfig_QVOR};
    return LeParametro(CdsConfig_QVOR, FiltraDB("A", "AND"), modulo, parametro);
}

// Reads on the connection it is given, with a query of its own, so the module's CdsConfig_QVOR is
// not disturbed. Only the partition filter comes from the module.
std::string RetornaParametro(TDM& dm, db::Connection& conexao, const std::string& modulo, const std::string& parametro) {
    db::Query q(conexao, "CdsConfig_QVOR");
    return LeParametro(q, dm.FiltraDB("A", "AND"), modulo, parametro);
}

// Built on the first call and reused afterwards, so the company, paths and partition are those
// passed at that moment. The notifier is handed over as a plain pointer and is therefore owned by
// the module, apart from cVCad.
rules::TVerificacoesCadastro& TDM::GetclVerificacoesCadastro() {
    if (!cVCad) {
        if (!notificadorVerificacoes_) notificadorVerificacoes_ = std::make_unique<NotificadorMensagemOK>();
        rules::TConfiguracaoVerificacoes configuracao;
        configuracao.credenciais = Credenciais();
        configuracao.cnpjCamaraIsentaMG = rules::CnpjCamaraIsentaMG(Ini(), ArquivoQvorIni());
        configuracao.notificador = notificadorVerificacoes_.get();
        cVCad = std::make_unique<rules::TVerificacoesCadastro>(
            GetQVOR_Empresa(), Conexao.Params().database, ConexaoPCASP.Params().database,
            PCASP_OBJ && PCASP_OBJ->GetUtilizaPlanoPadrao(), CADCLI ? CADCLI->DB() : particaoInicial_,
            std::move(configuracao));
    }
    return *cVCad;
}

// Fills the state chart from PLANO_MURAVE.XML the first time the table is found empty, and only
// for clients in SP. It runs inside the opening of CdsConpla_Tce, and the rows are added to that
// same open query.
void TDM::CdsConpla_TceAfterOpen() {
    AbreCliente();
    const std::string est = QrCliente.Eof() ? std::string() : os::Maiusculas(QrCliente.FieldByName("EST").AsString());
    const std::string mexer = QrCliente.Eof() ? std::string() : QrCliente.FieldByName("MEXER").AsString();
    if (est != "SP") return;
    const std::string arquivo = CaminhoBaseDados("TD") + "PLANO_MURAVE.XML";
    // Existing rows mean the load has been done, so the file is not needed and the rows are just
    // ordered by account.
    if (!CdsConpla_Tce.IsEmpty()) {
        CdsConpla_Tce.SetIndexFieldNames("BALCO");
        return;
    }
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
        Caixa("O arquivo PLANO_MURAVE.XML não foi encontrado no caminho " + arquivo +
                  ". Atualize a o arquivo TABDEF (Definição de tabelas)!",
              ui::TipoDialogo::Aviso, "Atenção");
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    db::MemTable plano("PlanoMurave");
    CarregaPacoteDados(plano, bytes.str());

    // the chart, the expense categories and the elements are one unit of work
    db::Transaction tr(Conexao);
    db::TransactionGuard guarda(tr);
    CdsCatec.Close();
    CdsCatec.SetKeyFields({"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO"});
    CdsCatec.SetTransaction(&tr);
    CdsElemento.SetTransaction(&tr);
    CdsConpla_Tce.SetTransaction(&tr);
    // Declared after the transaction and its guard, so it is destroyed before them. The three
    // queries let go of the transaction while it still exists, on an exception as well as on a
    // normal return.
    struct Solta {
        std::vector<db::Query*> qs;
        ~Solta() {
            for (auto* q : qs) q->SetTransaction(nullptr);
        }
    } solta{{&CdsCatec, &CdsElemento, &CdsConpla_Tce}};
    CdsCatec.Open();
    // A column missing from the file reads as an empty string, so an older layout of the file does
    // not stop the load.
    auto texto = [&](const char* campo) {
        db::Field* f = plano.FindField(campo);
        return f ? f->AsString() : std::string();
    };
    for (plano.First(); !plano.Eof(); plano.Next()) {
        CdsConpla_Tce.Append();
        CdsConpla_Tce.FieldByName("BALCO").SetString(texto("CONTA"));
        CdsConpla_Tce.FieldByName("TITCO").SetString(texto("DESCR"));
        CdsConpla_Tce.FieldByName("D_C").SetString(texto("NATUR"));
        CdsConpla_Tce.FieldByName("TIPO").SetString(texto("TIPO"));
        CdsConpla_Tce.FieldByName("GRUPO").SetString(texto("SISTEMA"));
        CdsConpla_Tce.FieldByName("ESPECIFIC").SetString(texto("CONTACORRENTE"));
        CdsConpla_Tce.FieldByName("FUNCAO").SetString(texto("FUNCAO"));
        CdsConpla_Tce.Post();
    }
    if (CdsConpla_Tce.ApplyUpdates(-1) > 0)
        throw std::runtime_error(CdsConpla_Tce.UpdateErrors().front().message);
    // Categories and elements are filled only for years from 2006 on. A missing client row gives
    // an empty string, which atoi turns into 0, so this part is skipped.
    if (std::atoi(mexer.c_str()) > 2005) {
        CdsElemento.Close();
        CdsElemento.Open();
        for (plano.First(); !plano.Eof(); plano.Next()) {
            const std::string conta = texto("CONTA");
            if (conta.empty() || conta[0] != '3') continue;
            // Positions count from 1. The length check keeps substr from throwing on a short
            // account, which gives an empty or shorter piece instead.
            auto parte = [&](size_t pos, size_t n) { return conta.size() >= pos ? conta.substr(pos - 1, n) : std::string(); };
            // Account "331901100" splits into 3, 1, 90, 11 and 00, after the leading 3 that marks
            // it for this loop, and becomes the code "3.1.90.11.00".
            const std::string cat = parte(2, 1), grp = parte(3, 1), mod = parte(4, 2), ele = parte(6, 2), des = parte(8, 2);
            // With both parts "00" the account is a heading above element level: "331900000" is
            // skipped.
            if (ele == "00" && des == "00") continue;
            const std::string codigo = cat + "." + grp + "." + mod + "." + ele + "." + des;
            // A known category only gets its name refreshed from the file. Its element is not
            // looked at, because elements are added just for new categories.
            if (CdsCatec.Locate("CATEC", db::Value(codigo))) {
                CdsCatec.Edit();
                CdsCatec.FieldByName("NOME").SetString(" " + texto("DESCR"));
                CdsCatec.Post();
                continue;
            }
            CdsCatec.Append();
            CdsCatec.FieldByName("CATEGORIA").SetString(cat);
            CdsCatec.FieldByName("GRUPO").SetString(grp);
            CdsCatec.FieldByName("MODALIDADE").SetString(mod);
            CdsCatec.FieldByName("ELEMENTO").SetString(ele);
            CdsCatec.FieldByName("DESDOBRO").SetString(des);
            CdsCatec.FieldByName("CATEC").SetString(codigo);
            CdsCatec.FieldByName("NOME").SetString(" " + texto("DESCR"));
            CdsCatec.Post();
            // The element takes its name from the first new category that brings it; later ones
            // find it here and leave the name as it is.
            if (!CdsElemento.Locate("ELEMENTO", db::Value(ele))) {
                CdsElemento.Append();
                CdsElemento.FieldByName("ELEMENTO").SetString(ele);
                CdsElemento.FieldByName("NOME").SetString(texto("DESCR"));
                CdsElemento.Post();
                if (CdsElemento.ApplyUpdates(-1) > 0) throw std::runtime_error(CdsElemento.UpdateErrors().front().message);
            }
        }
        if (CdsCatec.ApplyUpdates(-1) > 0) throw std::runtime_error(CdsCatec.UpdateErrors().front().message);
    }
    // The database commit comes before the cached changes are marked as saved. Were it the other
    // way round, a failed commit would leave the queries believing that their rows are stored.
    guarda.Commit();
    CdsConpla_Tce.CommitUpdates();
    CdsCatec.CommitUpdates();
    CdsElemento.CommitUpdates();
    CdsCatec.Close();
    CdsElemento.Close();
}

// --- version gate ------------------------------------------------------------------------------------

bool VerificaVersaoBase(TDM& dm, bool MostraMensagens) {
    const std::string CR = "\r";
    const std::string DQ = "\"";
    const std::string abertura = "Para utilizar essa versão do contas! É necessário ATUALIZAR O " + DQ +
                                 "Diário / Razão PCASP - Eventos Contábeis" + DQ + " no mínimo para a Versão 8.21.0.";
    auto aviso = [](const std::string& texto) { Caixa(texto, ui::TipoDialogo::Informacao, "Atenção"); };

    dm.CdsAux.Close();
    FechaConsulta fAux{dm.CdsAux};
    AtribuiSQL(dm.CdsAux, "SELECT NROSCRIPT FROM VERSAO");
    dm.CdsAux.Open();
    // The text goes into the notice and the number into the comparison. An empty VERSAO table
    // counts as script 0.
    const std::string scriptTexto = dm.CdsAux.Eof() ? std::string() : dm.CdsAux.FieldByName("NROSCRIPT").AsString();
    const int script = dm.CdsAux.Eof() ? 0 : dm.CdsAux.FieldByName("NROSCRIPT").AsInteger();
    if (script < kScriptMinimo) {
        if (MostraMensagens)
            aviso("Para utilizar essa versão do contas! É necessário ATUALIZAR O TABDEF no mínimo para o script " +
                  std::to_string(kScriptMinimo) + " !" + CR + "O script atual do seu banco de dados é " + scriptTexto + "." +
                  CR + "O módulo será finalizado!");
        return false;
    }
    bool resposta = false;
    // Each close has its own try, so a failure in the first does not skip the second. It runs on
    // success too, which leaves the chart connection closed after the check.
    auto fecha = [&] {
        try { dm.CdsPCasp.Close(); } catch (...) {}
        try { dm.ConexaoPCASP.Close(); } catch (...) {}
    };
    try {
        // Closing first forces a new connect, so the before-connect event tests the database again
        // instead of relying on a connection that was already open.
        dm.ConexaoPCASP.Close();
        dm.ConexaoPCASP.Open();
        dm.CdsPCasp.Close();
        AtribuiSQL(dm.CdsPCasp, "select * from versao");
        dm.CdsPCasp.Open();
        const std::string versaoTexto = dm.CdsPCasp.Eof() ? std::string() : dm.CdsPCasp.FieldByName("NROVERSAO").AsString();
        const int versao = dm.CdsPCasp.Eof() ? 0 : dm.CdsPCasp.FieldByName("NROVERSAO").AsInteger();
        if (versao >= kVersaoMinimaPCASP) {
            resposta = true;
        } else if (MostraMensagens) {
            aviso(abertura + std::to_string(kVersaoMinimaPCASP) + " !" + CR + "A versão atual é 8.21.0." + versaoTexto + "." +
                  CR + "O módulo será finalizado!");
        }
        fecha();
    } catch (...) {
        // A chart database that cannot be opened or read counts as too old: everything is closed
        // and the answer is false. This notice does not depend on MostraMensagens.
        fecha();
        aviso(abertura + " " + std::to_string(kVersaoMinimaPCASP) + " !" + CR + "O módulo será finalizado!");
        resposta = false;
    }
    return resposta;
}

// A loss can appear in two ways: as the exception ConexaoBeforeConnect raises when a reconnect
// fails its test, or as a database error that reports a lost connection. Any other exception gives
// false.
bool EhConexaoPerdida(const std::exception& e) {
    if (dynamic_cast<const TConexaoPerdida*>(&e)) return true;
    const auto* fb = dynamic_cast<const db::FbError*>(&e);
    return fb && fb->IsConnectionLost();
}

std::string TextoServidorInalcancado(const std::exception& e) {
    std::string texto = "Não foi possível alcançar o servidor do banco de dados: nada foi feito. Verifique a rede e o "
                        "servidor e tente novamente.";
    // The reason is added only for database errors. Line breaks become spaces and trailing spaces
    // are removed, so a message "a\nb\n" is shown as "(a b)", and one made only of breaks adds no
    // empty parentheses.
    if (dynamic_cast<const db::FbError*>(&e)) {
        std::string motivo = e.what();
        for (char& c : motivo)
            if (c == '\n' || c == '\r') c = ' ';
        while (!motivo.empty() && motivo.back() == ' ') motivo.pop_back();
        if (!motivo.empty()) texto += " (" + motivo + ")";
    }
    return texto;
}

}  // namespace qvor::datamodules
