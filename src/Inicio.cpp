#include "Inicio.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/Layouts.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/log/ULogDB.h"
#include "DataModules/log/UdmLog.h"
#include "DataModules/log/UdmNewLog.h"
#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "TelasPrograma.h"
#include "integration/Analytics.h"
#include "telas/config/MuraveIni.h"
#include "telas/programa/ContextoPrograma.h"
#include "platform/os/Ambiente.h"
#include "platform/os/AvisoServico.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "platform/os/Rede.h"
#include "platform/os/Sinais.h"
#include "shell/DiarioPublicacao.h"
#include "shell/EvCriptografa.h"
#include "shell/RotinasGerais.h"
#include "shell/forms/Analytics.h"
#include "shell/forms/UImg.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"
#include "shell/permissoes/uDmMuravePermissao.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/UExportaPlanilha.h"
#include "shell/relatorios/UTranspWeb.h"
#include "shell/relatorios/udmFuncDBGrid.h"

namespace qvor::app {
namespace {

size_t EscolheClienteNaTela(const std::vector<datamodules::TClienteParticao>& clientes) {
    QStringList nomes;
    for (const auto& c : clientes) nomes << QString::fromStdString(c.CLNT1);
    bool ok = false;
    const QString escolhido = QInputDialog::getItem(nullptr, QString::fromUtf8(kTituloAplicacao),
                                                    QStringLiteral("Selecione o cliente:"), nomes, 0, false, &ok);
    const auto i = nomes.indexOf(escolhido);
    return (ok && i >= 0) ? static_cast<size_t>(i) : 0;
}

}  // namespace

void LigaPermissoes(datamodules::TDM& dm) {
    shell::permissoes::TContextoPermissao c;
    c.conexao = [&dm] { return &dm.Conexao; };
    c.login = [&dm] { return dm.GetQVOR_Login(); };
    c.codigo = [&dm] { return dm.GetQVOR_Codigo(); };
    c.usuario = [&dm] { return dm.GetQVOR_Usuario(); };
    c.pkSenha = [&dm] { return dm.GetQVOR_Pk_Senha(); };
    c.filtraDB = [&dm](const std::string& alias, const std::string& conj) { return dm.FiltraDB(alias, conj); };
    c.particao = [&dm] { return dm.CADCLI ? dm.CADCLI->DB() : -1; };
    c.chaveCriptografia = [&dm] { return dm.ChaveCriptografia(); };
    c.modoDesenvolvimento = [&dm] { return ModoDesenvolvimento(dm); };
    shell::permissoes::DefineContextoPermissao(std::move(c));
}

// The Fase 5 entity table's context: the main connection, the partition and the fiscal year.
murave::servicos::TContextoFase5 ContextoFase5(datamodules::TDM& dm) {
    murave::servicos::TContextoFase5 c;
    c.conexao = &dm.Conexao;
    c.particao = dm.CADCLI ? dm.CADCLI->DB() : dm.ParticaoInicial();
    try {
        c.exercicio = dm.CADCLI ? std::stoi(dm.CADCLI->Exercicio()) : 0;
    } catch (...) {
        c.exercicio = 0;
    }
    // the batch list: the permission check and the main module's saving
    c.lotes.podeOuAvisa = shell::permissoes::PodeOuAvisaPermissao;
    c.lotes.salvarQuery = [d = &dm](db::Query& q) { return d->SalvarQuery(q, 0, false); };
    return c;
}

void LigaPublicacaoWeb(datamodules::TDM& dm) {
    dm.PodePublicarWeb = [](db::Connection& conexao) { return shell::relatorios::PodePublicarWeb(conexao); };
    dm.SalvaRelatorioWeb = [](const datamodules::TDM::TPublicacaoWeb& p) {
        return shell::relatorios::SalvaRelatorioWeb(p.exercicio, p.entidade, p.grupo, p.subgrupo, p.codigorel,
                                                    p.relatorio, p.periodo, p.arquivo, p.report, {});
    };
}

TPrograma::TPrograma(TOpcoesInicio opcoes) : opcoes_(std::move(opcoes)) { VigiaSinais(); }

void TPrograma::VigiaSinais() {
    // only where the program installed its signal handlers (main); the pipe is read on the main thread
    const int fd = os::DescritorSinaisEncerramento();
    if (fd < 0 || !QCoreApplication::instance()) return;
    vigiaSinais_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(vigiaSinais_.get(), &QSocketNotifier::activated, vigiaSinais_.get(), [this] {
        while (const int s = os::LeSinalEncerramento()) EncerraPorSinal(s);
    });
}

namespace {

// Every dialog and box still open goes, answered "cancel" and without its own questions.
void FechaDialogosAbertos() {
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets()) janelas << w;
    for (const QPointer<QWidget>& w : janelas) {
        if (!w || !w->isVisible()) continue;
        // done, not reject: a screen's reject may ask whether to drop its changes
        if (auto* d = qobject_cast<QDialog*>(w.data())) d->done(QDialog::Rejected);
        else if (auto* m = qobject_cast<QMenu*>(w.data())) m->close();
    }
}

}  // namespace

void TPrograma::EncerraPorSinal(int sinal) {
    if (sinal_ != 0) return;
    sinal_ = sinal;
    os::AvisaGerenciadorServico("STOPPING=1");
    FechaDialogosAbertos();
    // once the dialogs' own loops have returned: the main window's closing path, then the event loop ends
    // (under a run, once the run has stopped and the window has closed itself)
    QTimer::singleShot(0, vigiaSinais_ ? static_cast<QObject*>(vigiaSinais_.get()) : qApp, [this] {
        FechaDialogosAbertos();
        if (!principal_ || principal_->close()) QCoreApplication::quit();
    });
}

TPrograma::~TPrograma() {
    if ((sinal_ != 0 || (vigiaSinais_ && os::SinalEncerramento() != 0)) && dm_) {
        // stopped from outside: nothing still open is committed on the way out
        for (db::Connection* c : {&dm_->Conexao, &dm_->ConexaoAnt, &dm_->ConexaoPCASP, &dm_->plano, &dm_->ConexaoTCEFDB})
            c->Params().commitOnClose = false;
    }
    EsperaFontes();
    principal_.reset();
    FimArranque();
    shell::DefineClienteAnalytics(nullptr);
    analytics_.reset();
    RemoveTelasPrograma();
    shell::TfrmAppException::Instancia().conexao = nullptr;
    recuperacao_.reset();
    // the submission services end before the connection they were copied from
    murave::servicos::TMURAVEServicoFase4::Para();
    murave::servicos::TMURAVEServicoFase5::Para();
    modulos_.clear();
    shell::relatorios::ContextoAtual() = {};
    shell::permissoes::DefineContextoPermissao({});
    slog_.reset();
    if (datamodules::dmLog() == log_.get()) datamodules::DefinirDmLog(nullptr);
    log_.reset();
    dm_.reset();
    img_.reset();
}

void TPrograma::CriaModulosLog() {
    datamodules::TDM& dm = *dm_;
    // An error in a module's creation goes to the exception handler in force; start-up goes on.
    try {
        datamodules::TContextoLog c;
        c.conexaoPrincipal = [&dm] { return &dm.Conexao; };
        c.usuario = [&dm] { return dm.GetQVOR_Usuario(); };
        c.pkSenha = [&dm] { return dm.GetQVOR_Pk_Senha(); };
        c.cadCli = [&dm] { return dm.CADCLI.get(); };
        const std::string ferramentaBackup = os::Aparar(ConfiguracaoQvor("Ferramenta_Backup"));
        c.parametrosBDLog = [ferramentaBackup] {
            return datamodules::ParametrosBDLogPrograma(
                [](const std::string& titulo, const std::string& texto) {
                    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Erro, ui::Botoes{ui::Botao::OK}, ui::Botao::OK,
                                               titulo);
                },
                ferramentaBackup);
        };
        c.chaveCifra = shell::Texto16DeUtf8(dm.ChaveCriptografia());
        log_ = std::make_unique<datamodules::TdmLog>(std::move(c));
        datamodules::DefinirDmLog(log_.get());
        datamodules::InstalaLogEmScripts();
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
    try {
        slog_ = std::make_unique<datamodules::TdmSLogFD>(dm.CADCLI.get(), [&dm] { return dm.Conexao.Params(); });
        dm.GravaLOG = datamodules::TdmSLogFD::VerGravaLOG(&dm.Conexao);
    } catch (...) {
        shell::TrataExcecaoCorrente();
    }
}

bool TPrograma::Inicia() {
    const bool iniciou = Arranca();
    datamodules::LargaTesteAntecipado();  // one the main connection did not take
    EsperaFontes();
    if (!iniciou) FimArranque();  // no main window: nothing holds the chart database open any longer
    return iniciou;
}

void TPrograma::AntecipaFontes() {
    // the first text a window lays out reads the system's font list (the font configuration parsed,
    // several milliseconds): it is read on a thread while the databases attach. Qt's font database is
    // thread-safe; the thread has ended before the main window is built.
    if (fontes_.joinable() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    fontes_ = std::thread([] { (void)QFontDatabase::families(); });
}

void TPrograma::EsperaFontes() {
    if (fontes_.joinable()) fontes_.join();
}

namespace {
// A publication a run stopped by force left in the client's output folder of the year ("DIR" + year of
// MURAVE.INI) is completed or taken back before the user or the court's collector meets it.
void RecuperaPublicacoesDoCliente(datamodules::TDM& dm) {
    try {
        const std::string cnpj = shell::Trim(dm.Cliente().CGC), ano = shell::Trim(dm.Cliente().MEXER);
        if (cnpj.empty() || ano.empty()) return;
        const std::string pasta = shell::Trim(shell::CAMINHO(cnpj, "DIR" + ano));
        std::error_code ec;
        if (!pasta.empty() && std::filesystem::is_directory(pasta, ec)) shell::RecuperaPublicacoes(pasta, &dm.Conexao);
    } catch (const std::exception&) {
        // the folder is looked at again by the next run on it
    }
}
}  // namespace

bool TPrograma::Arranca() {
    AntecipaFontes();
    img_ = std::make_unique<shell::TDMImg>();
    datamodules::TOpcoesTDM o;
    o.argumentos = opcoes_.argumentos;
    o.instalaManipuladorExcecao = [] { shell::DefineManipuladorExcecao(shell::ManipuladorDM({}, nullptr)); };
    o.trataErroCriacao = [] { shell::TrataExcecaoCorrente(); };
    o.escolheCliente = opcoes_.escolheCliente ? opcoes_.escolheCliente : EscolheClienteNaTela;
    // the chart database stays attached from its first test until the main window is shown
    o.mantemPlanoNoArranque = true;
    // and the main connection's reads of start-up share one read-only transaction
    o.leiturasNumaTransacaoNoArranque = true;
    try {
        dm_ = std::make_unique<datamodules::TDM>(std::move(o));
    } catch (const datamodules::TFimPrograma&) {
        return false;
    }
    // a lost main connection is recovered by the exception screen's handler
    recuperacao_ = std::make_unique<shell::TConexaoRecuperavelBanco>(dm_->Conexao);
    shell::TfrmAppException::Instancia().conexao = recuperacao_.get();
    // the database client installed handlers of its own with its first attachment: ours go back on top
    if (vigiaSinais_) os::InstalaSinaisEncerramento();
    // asked to end during start-up: the rest of it is not run
    const auto parar = [this] { return vigiaSinais_ && os::EncerramentoPedido(); };
    if (parar()) return false;
    // the submission services' copies of the main connection, attached while start-up goes on
    murave::servicos::TMURAVEServicoBase::AntecipaLigacoes(dm_->Conexao, 2);
    // and the copy the main window's reloads of the integrations' settings read through
    integracao::TIntegracoes::AntecipaLigacaoCarga(dm_->Conexao);
    LigaPermissoes(*dm_);
    PreencheContextoRelatorios(*dm_);
    LigaPublicacaoWeb(*dm_);
    CriaModulosLog();
    InstalaAnalytics();
    RecuperaPublicacoesDoCliente(*dm_);
    // the grid functions (created with the first use, here in the start-up order)
    shell::relatorios::dmFuncDBGrid();
    // every report's preview offers its PDF save and spreadsheet export from the first one on
    shell::relatorios::InstalaExportadorPlanilha();
    using namespace murave::servicos;
    modulos_.push_back(std::make_unique<TDmBalanceteMURAVE>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5>(ContextoFase5(*dm_)));
    {
        auto selecao = std::make_unique<TDmMuraveFase5Selecao>();
        auto geracao = std::make_unique<TDmMuraveFase5Geracao>(*selecao);
        // the selection's searches find the entity's CNPJ in the shared entity table
        selecao->CnpjEntidade = [](const std::string& codigo) -> std::optional<std::string> {
            TDmMuraveFase5* f5 = TDmMuraveFase5::Instancia();
            return f5 ? f5->CnpjEntidade(codigo) : std::nullopt;
        };
        modulos_.push_back(std::move(selecao));
        modulos_.push_back(std::move(geracao));
    }
    modulos_.push_back(std::make_unique<TDmMuraveFase5Manutencao>(
        dm_->Conexao, shell::permissoes::PodeOuAvisaPermissao, dm_->CADCLI ? dm_->CADCLI->DB() : dm_->ParticaoInicial()));
    modulos_.push_back(std::make_unique<TDmMuraveFase5ErroDetalhes>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5AnaliseGeral>());
    {
        // the batch list: its lists are read when its screen starts it
        TContextoLotesFase4 c;
        c.conexao = &dm_->Conexao;
        c.particao = dm_->CADCLI ? dm_->CADCLI->DB() : dm_->ParticaoInicial();
        c.podeOuAvisa = shell::permissoes::PodeOuAvisaPermissao;
        c.salvarQuery = [dm = dm_.get()](db::Query& q) { return dm->SalvarQuery(q, 0, false); };
        modulos_.push_back(std::make_unique<TDmMuraveFase4>(std::move(c)));
    }
    {
        // the selection keeps its marks for the life of the program; the generation's rules ask its
        // waiting expressions
        TContextoSelecaoFase4 c;
        c.conexao = &dm_->Conexao;
        c.exercicio = dm_->CADCLI ? dm_->CADCLI->Exercicio() : std::string();
        // the filters take the application's fiscal year as it stands when they are built
        c.exercicioAtual = [] { return datamodules::GlobaisBaseDados().AnoExercicio; };
        c.particao = dm_->CADCLI ? dm_->CADCLI->DB() : dm_->ParticaoInicial();
        auto selecao = std::make_unique<TDmMuraveFase4Selecao>(std::move(c));
        auto geracao = std::make_unique<TDmMuraveFase4Geracao>(*selecao);
        modulos_.push_back(std::move(selecao));
        modulos_.push_back(std::move(geracao));
    }
    modulos_.push_back(std::make_unique<TDmMuraveFase4Manutencao>(
        dm_->Conexao, shell::permissoes::PodeOuAvisaPermissao, dm_->CADCLI ? dm_->CADCLI->DB() : dm_->ParticaoInicial()));
    modulos_.push_back(std::make_unique<TDmMuraveFase4ErroDetalhes>());
    if (parar()) return false;

    bool passou = false;
    try {
        passou = datamodules::VerificaVersaoBase(*dm_, true);
    } catch (...) {
        // an error reading the fiscal year's version table ends the program with its message
        shell::TrataExcecaoCorrente();
        passou = false;
    }
    if (!passou || parar()) {
        dm_->Conexao.Close();
        return false;
    }
    shell::DefineTituloAplicacao(kTituloAplicacao);
    QCoreApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
    RegistraTelasPrograma(*dm_);
    // the main window's two reloads of the integrations' settings (created, shown) read through one
    // attachment
    integracao::TIntegracoes::RetemLigacaoCarga(true);
    EsperaFontes();
    try {
        principal_ = std::make_unique<TFrmPrincipalMurave>(*dm_);
    } catch (...) {
        shell::TrataExcecaoCorrente();
        return false;
    }
    return true;
}

void TPrograma::FimArranque() {
    if (dm_) dm_->LargaPlanoArranque();
    if (dm_) dm_->FimLeiturasArranque();
    integracao::TIntegracoes::RetemLigacaoCarga(false);
    murave::servicos::TMURAVEServicoBase::LargaLigacoesAntecipadas();
}

void TPrograma::InstalaAnalytics() {
    // the collect host and the property are the installation's, shipped empty: until both are set no
    // page view leaves the machine
    const std::string qvorIni = datamodules::CaminhoArquivoIni("QVOR.INI") + "QVOR.INI";
    integracao::TAnalyticsFormularios::Configuracao c;
    if (auto ini = os::ArquivoIni::Ler(qvorIni)) {
        c.hostColeta = ini->LerTexto("QVOR", "Servidor_Analytics");
        c.propriedade = ini->LerTexto("QVOR", "Propriedade_Analytics");
    }
    const datamodules::TInfoExecutavel exe = datamodules::InfoExecutavelPrograma();
    c.appNome = exe.nome;
    c.appVersao = exe.versao;
    datamodules::TDM* dm = dm_.get();
    c.login = [dm] { return dm->GetQVOR_Login(); };
    c.ambiente = [dm, qvorIni] {
        integracao::AmbienteAnalytics a;
        a.caminhoIni = qvorIni;
        if (dm->CADCLI) {
            a.cidade = dm->CADCLI->CIDADE();
            a.estado = dm->CADCLI->Estado();
        }
        a.sistema = QSysInfo::prettyProductName().toStdString();
        a.build = integracao::BuildDoSistema();
        a.arquitetura = QSysInfo::currentCpuArchitecture().toStdString();
        if (const QScreen* tela = QGuiApplication::primaryScreen()) {
            a.resolucao = std::to_string(tela->size().width()) + "x" + std::to_string(tela->size().height());
            a.profundidadeCor = std::to_string(tela->depth()) + "-bits";
        } else {
            a.profundidadeCor = "0-bits";
        }
        a.conectado = [] { return os::LigadoAInternet(); };
        return a;
    };
    analytics_ = std::make_unique<integracao::TAnalyticsFormularios>(std::move(c));
    if (analytics_->Ativo()) shell::DefineClienteAnalytics(analytics_.get());
}

}  // namespace qvor::app
