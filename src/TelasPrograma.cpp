#include "TelasPrograma.h"

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "MURAVE/telas/fase5selecao/UFrmMuraveFase5Selecao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/selecao/UFrmMuraveFase4Selecao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase5Manutencao.h"
#include "MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "MURAVE/telas/fase5analise/UFrmMuraveFase5AnaliseGeral.h"
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"
#include "MURAVE/telas/TelasMurave.h"
#include "UPrincipalMurave.h"
#include "bids/GERA_MURAVE4_AJUSTE.h"
#include "bids/GERA_MURAVE4_EMPENHO.h"
#include "bids/GERA_MURAVE4_LIC_DISP_INEX.h"
#include "bids/GERA_MURAVE4_LIC_REG_NAO1.h"
#include "bids/GERA_MURAVE4_LIC_REG_SIM.h"
#include "bids/GERA_MURAVE4_DOCUMENTOFISCAL.h"
#include "bids/GERA_MURAVE4_EXECUCAO.h"
#include "bids/GERA_MURAVE4_EXIGENCIASOBRAS.h"
#include "bids/GERA_MURAVE4_PAGAMENTO.h"
#include "bids/GERA_MURAVE4_TERMOADITIVO.h"
#include "bids/telas/ULicitacao.h"
#include "bids/telas/USelecaoLicit.h"
#include "import/UCarregaXMLEntidade.h"
#include "import/UReenvioEntidade.h"
#include "import/URelacionaReenvio.h"
#include "import/XmlEditForm.h"
#include "monthly/anual/GerarBalancos.h"
#include "monthly/anual/tela/UAuxiliar.h"
#include "monthly/conciliacao/tela/UFrmContaConciliacao.h"
#include "monthly/escritores/EscritoresPrograma.h"
#include "monthly/reenvio/tela/ULocalizaCadastros.h"
#include "monthly/reenvio/tela/Ureenvio.h"
#include "monthly/telas/Umensais.h"
#include "pension/previdencia/telas/UTelaPrevidencia.h"
#include "pension/UCadFundoInv.h"
#include "pension/UCadFundoInvCertif.h"
#include "pension/URIRPP.h"
#include "planning/telas/Uinicial.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"
#include "shell/permissoes/uDmMuravePermissao.h"
#include "telas/config/MuraveIni.h"
#include "telas/config/UPath.h"
#include "telas/lookups/Localiza.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

namespace qvor::app {

void AbreTelaModal(QWidget* dono, const std::string& classe) {
    QDialog d(dono);
    d.setObjectName(QString::fromStdString(classe));
    d.setWindowTitle(QString::fromUtf8(murave::telas::TituloTela(classe).c_str()));
    auto* v = new QVBoxLayout(&d);
    QWidget* tela = murave::telas::CriaTela(classe, &d);
    if (!tela || dynamic_cast<murave::telas::TTelaProvisoria*>(tela)) {
        // no screen of that class in this program: said in a box, never an empty window
        delete tela;
        const QString titulo = d.windowTitle().isEmpty() ? QString::fromStdString(classe) : d.windowTitle();
        shell::MostraMensagem(murave::telas::TTelaProvisoria::Texto(QString::fromStdString(classe), titulo).toStdString(),
                              ui::TipoDialogo::Aviso, {ui::Botao::OK});
        return;
    }
    // a screen that the main window does not open names the window itself
    if (d.windowTitle().isEmpty()) d.setWindowTitle(tela->windowTitle());
    v->addWidget(tela);
    d.exec();
}

namespace {

std::string ArquivoMuraveIni() { return datamodules::CaminhoArquivoIni("MURAVE.INI") + "MURAVE.INI"; }

// The client's CNPJ: the start-up's, or the client record's when the start-up gave none.
std::string CnpjDoCliente(datamodules::TDM& dm) { return CNPJCliente().empty() ? dm.Cliente().CGC : CNPJCliente(); }

// The client's partition: the client record's, or the one the connection started with.
int ParticaoDoCliente(datamodules::TDM& dm) { return dm.CADCLI ? dm.CADCLI->DB() : dm.ParticaoInicial(); }

// The initial configuration screen: MURAVE.INI of this installation, the client's section and fiscal
// year, and the main data module's court-code queries, which save an edited code themselves.
QWidget* CriaTfrmpath(datamodules::TDM& dm, QWidget* parent) {
    shell::ContextoPath c;
    c.caminhoMuraveIni = ArquivoMuraveIni();
    c.cnpj = CNPJCliente();
    if (c.cnpj.empty()) c.cnpj = dm.Cliente().CGC;
    c.ano = datamodules::GlobaisBaseDados().AnoExercicio;
    c.pastaPadrao = [] { return datamodules::CaminhoBaseDados("D"); };
    c.empresaCliente = dm.CADCLI ? dm.CADCLI->Empresa() : std::to_string(dm.Cliente().EMPRESA);
    c.reabreCliente = [&dm] {
        dm.QrCliente.Close();
        dm.AbreCliente();
    };
    // the court's download address of the entity workbook is a setting of the installation
    if (auto ini = os::ArquivoIni::Ler(c.caminhoMuraveIni)) c.enderecoPlanilha = ini->LerTexto("URL", "PLANILHA_ENTIDADES", "");
    // the entity query gets its text (with the client's partition) when it is opened
    dm.AbreCdsEntidade();
    return new shell::Tfrmpath(dm.Conexao, {&dm.CdsEntidade, &dm.CDS_UO, &dm.CDS_UE}, std::move(c), parent);
}

// A dialog screen opened by its class inside the modal window of AbreTelaModal: closing the screen closes
// that window with the screen's result.
QWidget* DentroDaJanela(QDialog* tela, QWidget* parent) {
    tela->setWindowFlags(Qt::Widget);
    if (auto* janela = qobject_cast<QDialog*>(parent)) QObject::connect(tela, &QDialog::finished, janela, &QDialog::done);
    return tela;
}

// The entity re-send of the joint package: MURAVE.INI of this installation, the client's section, the court's
// namespace base, the recent-files list; the marking screen opens by its class.
QWidget* CriaTFrmReenvioEntidade(datamodules::TDM& dm, QWidget* parent) {
    importacao::TContextoReenvioEntidade c;
    c.arquivoMuraveIni = ArquivoMuraveIni();
    if (auto ini = os::ArquivoIni::Ler(c.arquivoMuraveIni)) c.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
    c.cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
    c.salvamento.xmlRecentes = [&dm](const std::string& arquivo) { dm.XML_RECENTES(arquivo); };
    auto* f = new importacao::TFrmReenvioEntidade(dm, std::move(c), parent);
    f->abreTela = [](QWidget* dono, const std::string& classe) { AbreTelaModal(dono, classe); };
    return DentroDaJanela(f, parent);
}

// The monthly generation screen: the run's writers of this program, the main window's buttons through
// the window that holds the screen.
QWidget* CriaTfrmmensais(datamodules::TDM& dm, QWidget* parent) {
    monthly::ContextoMensais c;
    c.dm = &dm;
    c.arquivoMuraveIni = ArquivoMuraveIni();
    c.cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
    monthly::OpcoesEscritoresPrograma o;
    // the court's namespace base is a setting of the installation
    if (auto ini = os::ArquivoIni::Ler(c.arquivoMuraveIni)) o.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
    o.xmlRecentes = [&dm](const std::string& arquivo) { dm.XML_RECENTES(arquivo); };
    c.escritores = [&dm, o](monthly::TdmMensais& mensais, monthly::EscritoresMensais& e) -> std::shared_ptr<void> {
        auto escritores = std::make_shared<monthly::TEscritoresPrograma>(mensais, dm, o);
        escritores->Preenche(e);
        return escritores;
    };
    // the hooks reach the window that holds the screen once the screen exists
    auto alvo = std::make_shared<QPointer<QWidget>>();
    c.habilitaBotoesPrincipal = [alvo](bool on) {
        if (*alvo)
            if (auto* principal = qobject_cast<TFrmPrincipalMurave*>((*alvo)->window())) principal->HabilitaBotoesExecucao(on);
    };
    c.abreTela = [alvo, &dm](const std::string& classe, const monthly::DadosTela& dados) {
        if (classe == "TFrmContaConciliacao") {
            // the bank accounts of the reconciliation, for the screen's entity and month
            std::string entidade, mes;
            for (const auto& [chave, valor] : dados) {
                if (chave == "ENTIDADE") entidade = valor;
                if (chave == "MES") mes = valor;
            }
            monthly::AbreContaConciliacao(dm, entidade, mes, *alvo);
            return;
        }
        if (classe == "TFrmCarregaXML") {
            // the import of the other bodies' documents, in the mode the opener asks
            importacao::AbreCarregaXML(dm, *alvo, importacao::ModoDosDados(dados));
            return;
        }
        if (classe == "TfrmReenvio") {
            // the re-send marking, with the record look-ups on screen
            monthly::reenvio::TLocalizaRegistroTela localiza(dm, *alvo);
            monthly::reenvio::TfrmReenvio d(dm, localiza, *alvo);
            d.exec();
            return;
        }
        // the pension statements and instalment agreements of the chosen entity
        if (pension::AbreTelaPrevidencia(dm, classe, dados, *alvo)) return;
        // the pension menu's investment-fund registers
        if (classe == "TFrmCadFundoInvCertif") {
            pension::TFrmCadFundoInvCertif f(dm, *alvo);
            f.exec();
            return;
        }
        if (classe == "TFrmCadFundoInv") {
            pension::TFrmCadFundoInv f(dm, *alvo);
            f.exec();
            return;
        }
        if (classe == "TFrmRIRPP") {
            pension::TFrmRIRPP f(dm, *alvo);
            f.exec();
            return;
        }
        AbreTelaModal(*alvo, classe);
    };
    auto* tela = new monthly::Tfrmmensais(std::move(c), parent);
    *alvo = tela;
    return tela;
}

// The annual accounts screen: MURAVE.INI of this installation, the client's section, the court's namespace
// base. The main window's annual button keeps its notice; the screen is reached by its class.
QWidget* CriaTFrmAnual(datamodules::TDM& dm, QWidget* parent) {
    monthly::anual::ContextoAnual c;
    c.dm = &dm;
    c.arquivoMuraveIni = ArquivoMuraveIni();
    c.cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
    if (auto ini = os::ArquivoIni::Ler(c.arquivoMuraveIni)) c.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
    c.gerarBalancos = monthly::anual::GerarBalancos;
    return new monthly::anual::TFrmAnual(std::move(c), parent);
}

// The QVOR entity search of the generation screens: the chosen company's code, name and CNPJ.
bool BuscaEntidadeQVOR(datamodules::TDM& dm, QWidget* dono, std::string& empresa, std::string& nome, std::string& cgc) {
    shell::TFrmPesquisaEmpresa p(dm.Conexao, dono);
    if (p.exec() != QDialog::Accepted || !p.cdsLocEmpresa().IsOpen() || p.cdsLocEmpresa().IsEmpty()) return false;
    empresa = p.cdsLocEmpresa().FieldByName("EMPRESA").AsString();
    nome = p.cdsLocEmpresa().FieldByName("NOME").AsString();
    cgc = p.cdsLocEmpresa().FieldByName("CGC").AsString();
    return true;
}

// A screen whose runs turn the main window's buttons off while they work.
template <class Tela, class Contexto>
QWidget* CriaTelaDeExecucao(Contexto c, QWidget* parent) {
    auto alvo = std::make_shared<QPointer<QWidget>>();
    c.habilitaBotoesPrincipal = [alvo](bool on) {
        if (*alvo)
            if (auto* principal = qobject_cast<TFrmPrincipalMurave*>((*alvo)->window())) principal->HabilitaBotoesExecucao(on);
    };
    auto* tela = new Tela(std::move(c), parent);
    *alvo = tela;
    return tela;
}

// The bid-documents screen: MURAVE.INI of this installation, the client's section, the third command-line
// argument (purchasing mode); its generators join the registry as they are built; the record selection opens
// modally for the chosen entity.
QWidget* CriaTFrmLicitacao(datamodules::TDM& dm, QWidget* parent) {
    bids::ContextoLicitacao c;
    c.dm = &dm;
    c.arquivoMuraveIni = ArquivoMuraveIni();
    c.cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
    c.terceiroArgumento = dm.Argumento(3);
    c.salvamento.xmlRecentes = [&dm](const std::string& arquivo) { dm.XML_RECENTES(arquivo); };
    // the documents name their namespaces from the court's namespace base of the installation
    std::string base;
    if (auto ini = os::ArquivoIni::Ler(c.arquivoMuraveIni)) base = ini->LerTexto("XML", "NAMESPACE_BASE", "");
    // row 1: the price-registration-by-adhesion document
    bids::OpcoesLicRegSim regSim;
    regSim.baseNamespace = base;
    c.geradores[1] = [regSim](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_LIC_REG_SIM(a, amb, regSim);
    };
    // rows 5 and 6: the adjustment document, its contract and its commitment form (the row gives the instrument)
    for (int linha : {5, 6})
        c.geradores[linha] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
            bids::GERA_XML_AJUSTE(a, amb, base);
        };
    // row 2: the all-modalities bid document
    c.geradores[2] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_LIC_REG_NAO1(a, amb, bids::OpcoesLicRegNao1{base});
    };
    // row 3: the direct-contracting document
    c.geradores[3] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_LIC_DISP_INEX(a, amb, bids::OpcoesDispensa{base});
    };
    // rows 7 and 8: commitments with contract and contract amendments
    c.geradores[7] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_EMPENHO(a, amb, base);
    };
    c.geradores[8] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_TERMOADITIVO(a, amb, base);
    };
    // rows 10 to 13: works requirements, execution, fiscal documents and payments
    c.geradores[10] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_EXIGENCIAOBRAS(a, amb, base);
    };
    c.geradores[11] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_EXECUCAO(a, amb, base);
    };
    c.geradores[12] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_DOCUMENTOFISCAL(a, amb, base);
    };
    c.geradores[13] = [base](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
        bids::GERA_XML_PAGAMENTO(a, amb, base);
    };
    auto alvo = std::make_shared<QPointer<QWidget>>();
    c.abreTela = [alvo, &dm](const std::string& classe, const std::string& empresa) {
        if (classe != "TFrmSelecaoLicit") return AbreTelaModal(*alvo, classe);
        bids::ContextoSelecaoLicit s;
        s.dm = &dm;
        s.empresa = empresa;
        s.terceiroArgumento = dm.Argumento(3);
        // the court's pages on the send deadlines: [AJUDA_PRAZOS_LICITACAO] PAGINA1 to PAGINA4 of MURAVE.INI
        for (int i = 1; i <= 4; ++i)
            if (std::string p = shell::CAMINHO("AJUDA_PRAZOS_LICITACAO", "PAGINA" + std::to_string(i), ArquivoMuraveIni());
                !p.empty())
                s.paginasAjuda.push_back(p);
        bids::TFrmSelecaoLicit selecao(std::move(s), *alvo);
        selecao.exec();
    };
    auto* tela = CriaTelaDeExecucao<bids::TFrmLicitacao>(std::move(c), parent);
    *alvo = tela;
    return tela;
}

// The planning screen: the program's generators with the court's namespace base, the main window's buttons
// through the window that holds the screen; the screen opens its viewer and re-send marking itself.
QWidget* CriaTfrminicial(datamodules::TDM& dm, QWidget* parent) {
    planning::ContextoInicial c;
    c.dm = &dm;
    c.arquivoMuraveIni = ArquivoMuraveIni();
    c.cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
    // the court's namespace base is a setting of the installation
    if (auto ini = os::ArquivoIni::Ler(c.arquivoMuraveIni))
        c.opcoesGerador.baseNamespace = ini->LerTexto("XML", "NAMESPACE_BASE", "");
    c.xmlRecentes = [&dm](const std::string& arquivo) { dm.XML_RECENTES(arquivo); };
    return CriaTelaDeExecucao<planning::Tfrminicial>(std::move(c), parent);
}

// The Fase 4 selection screen over the start-up's selection module, modal for an entity and environment:
// the permission checks, MURAVE.INI's client section and information pages, the fiscal year.
murave::telas::TContextoTelaSelecaoFase4 ContextoSelecaoFase4(datamodules::TDM& dm) {
    murave::telas::TContextoTelaSelecaoFase4 c;
    auto* geracao = murave::servicos::TDmMuraveFase4Geracao::Instancia();
    c.dm = geracao ? &geracao->Selecao() : nullptr;
    c.exercicio = datamodules::GlobaisBaseDados().AnoExercicio;
    c.enderecosInformacao = murave::telas::EnderecosInformacaoFase4(ArquivoMuraveIni());
    if (c.dm) {
        c.dm->Programa.podeOuAvisa = shell::permissoes::PodeOuAvisaPermissao;
        c.dm->Programa.pode = shell::permissoes::PodePermissao;
        c.dm->Programa.arquivoMuraveIni = ArquivoMuraveIni();
        c.dm->Programa.cnpjCliente = CnpjDoCliente(dm);
    }
    return c;
}

// The run settings of both generation screens: a copy of the main connection with the client's partition,
// the user's login, the client's CNPJ and section of MURAVE.INI, the permission checks.
template <class Geracao>
void PreencheGeracao(Geracao& g, datamodules::TDM& dm, const std::string& arquivoMuraveIni) {
    g.principal = &dm.Conexao;
    g.particao = ParticaoDoCliente(dm);
    g.login = dm.GetQVOR_Login();
    g.cnpjCliente = CnpjDoCliente(dm);
    g.arquivoMuraveIni = arquivoMuraveIni;
    g.podeOuAvisa = shell::permissoes::PodeOuAvisaPermissao;
    g.pode = shell::permissoes::PodePermissao;
}

bool AbreSelecaoFase4(datamodules::TDM& dm, QWidget* dono, const std::string& empresa, int ambiente) {
    murave::telas::TFrmMuraveFase4Selecao f(ContextoSelecaoFase4(dm), dono);
    f._entidade = empresa;
    f._ambiente = ambiente;
    return f.exec() == QDialog::Accepted;
}

// The Fase 4 generation screen over the start-up's generation module: the run on a copy of the main
// connection with the client's partition, the user's login, the client's section of MURAVE.INI; the
// selection screen modal over the selection module, the batch list in a modal window.
QWidget* CriaTFrmMuraveFase4Geracao(datamodules::TDM& dm, QWidget* parent) {
    murave::telas::TContextoTelaFase4 c;
    c.dm = murave::servicos::TDmMuraveFase4Geracao::Instancia();
    c.erroDetalhes = murave::servicos::TDmMuraveFase4ErroDetalhes::Instancia();
    c.arquivoMuraveIni = ArquivoMuraveIni();
    PreencheGeracao(c.geracao, dm, c.arquivoMuraveIni);
    c.abreSelecao = [&dm](QWidget* dono, const std::string& empresa, int ambiente) {
        return AbreSelecaoFase4(dm, dono, empresa, ambiente);
    };
    c.abreLotes = [](QWidget* dono) { AbreTelaModal(dono, "TFrmMuraveFase4"); };
    c.buscaEntidade = [&dm](QWidget* dono, std::string& empresa, std::string& nome, std::string& cgc) {
        return BuscaEntidadeQVOR(dm, dono, empresa, nome, cgc);
    };
    return CriaTelaDeExecucao<murave::telas::TFrmMuraveFase4Geracao>(std::move(c), parent);
}

// The Fase 4 batch list over the start-up's module: the court login, the maintenance window of a batch
// (a maintenance module of its own on the main connection with the client's partition) and the
// generation window.
QWidget* CriaTFrmMuraveFase4(datamodules::TDM& dm, QWidget* parent) {
    auto* modulo = murave::servicos::TDmMuraveFase4::Instancia();
    if (!modulo) return nullptr;
    const int particao = ParticaoDoCliente(dm);
    auto alvo = std::make_shared<QPointer<QWidget>>();
    murave::servicos::TJanelasLotesFase4 j;
    j.pedeLogin = [alvo] { return murave::telas::TFrmMuraveFase4Login::Pede(ArquivoMuraveIni(), *alvo); };
    j.abreManutencao = [alvo, &dm, particao](std::int64_t lote) {
        murave::servicos::TManutencaoLotes lotes(dm.Conexao, murave::servicos::DefinicaoLotesFase4(),
                                                 shell::permissoes::PodeOuAvisaPermissao, particao);
        murave::telas::TFrmMuraveFase4Manutencao f(murave::telas::DefinicaoManutencaoFase4(), lotes,
                                                   murave::telas::ServicosDocumentoFase4(ArquivoMuraveIni()), *alvo);
        f.CarregarLote(lote);
        f.exec();
    };
    j.abreGeracao = [alvo] { AbreTelaModal(*alvo, "TFrmMuraveFase4Geracao"); };
    auto* tela = new murave::telas::TFrmMuraveFase4(murave::telas::DefinicaoTelaLotesFase4(),
                                                    murave::telas::ModuloListaLotesFase4(*modulo, std::move(j)), parent);
    *alvo = tela;
    return tela;
}

// The fiscal year of the client record as a number (0 when it has none).
int ExercicioCliente(datamodules::TDM& dm) {
    try {
        return dm.CADCLI ? std::stoi(dm.CADCLI->Exercicio()) : 0;
    } catch (...) {
        return 0;
    }
}

// The Fase 5 generation screen over the start-up's generation and entity modules: the run on a copy of
// the main connection with the client's partition and fiscal year, the user's login, the client's section
// of MURAVE.INI.
QWidget* CriaTFrmMuraveFase5Geracao(datamodules::TDM& dm, QWidget* parent) {
    murave::telas::TContextoTelaFase5 c;
    c.dm = murave::servicos::TDmMuraveFase5Geracao::Instancia();
    c.fase5 = murave::servicos::TDmMuraveFase5::Instancia();
    c.arquivoMuraveIni = ArquivoMuraveIni();
    PreencheGeracao(c.geracao, dm, c.arquivoMuraveIni);
    c.geracao.exercicio = ExercicioCliente(dm);
    c.buscaEntidade = [&dm](QWidget* dono, std::string& empresa, std::string& nome, std::string& cgc) {
        return BuscaEntidadeQVOR(dm, dono, empresa, nome, cgc);
    };
    return CriaTelaDeExecucao<murave::telas::TFrmMuraveFase5Geracao>(std::move(c), parent);
}

// The Fase 5 general analysis over the start-up's analysis and entity modules: the analysis on a copy of
// the main connection with the client's partition and fiscal year, the client's section of MURAVE.INI.
QWidget* CriaTfrmMuraveFase5AnaliseGeral(datamodules::TDM& dm, QWidget* parent) {
    murave::telas::TContextoTelaAnaliseFase5 c;
    c.dm = murave::servicos::TDmMuraveFase5AnaliseGeral::Instancia();
    c.analise.principal = &dm.Conexao;
    c.analise.particao = ParticaoDoCliente(dm);
    c.analise.exercicio = ExercicioCliente(dm);
    c.analise.cnpjCliente = CnpjDoCliente(dm);
    c.analise.arquivoMuraveIni = ArquivoMuraveIni();
    c.analise.fase5 = murave::servicos::TDmMuraveFase5::Instancia();
    return new murave::telas::TfrmMuraveFase5AnaliseGeral(std::move(c), parent);
}

// The Fase 5 batch list over the start-up's Fase 5 module: the Fase 5 court login, the maintenance window
// of a batch.
QWidget* CriaTFrmMuraveFase5(QWidget* parent) {
    auto* modulo = murave::servicos::TDmMuraveFase5::Instancia();
    if (!modulo) return nullptr;
    murave::telas::TContextoTelaLotesFase5 c;
    c.pedeLogin = [] { return murave::telas::TFrmMuraveFase5Login::Pede(ArquivoMuraveIni(), QApplication::activeWindow()); };
    c.abreManutencao = [](QWidget* dono, std::int64_t lote) { murave::telas::AbreManutencaoLoteFase5(dono, lote); };
    return new murave::telas::TFrmMuraveFase5(*modulo, std::move(c), parent);
}

// The batch search of a Fase 4 record: its documents in every batch, with the send and the query.
void AbreBuscaLotesFase4(datamodules::TDM& dm, db::MemTable& lotes) {
    murave::telas::TFrmMuraveFase4BuscaLote f(murave::telas::DefinicaoBuscaLoteFase4(), lotes, dm.Conexao,
                                              murave::servicos::DefinicaoLotesFase4(),
                                              ParticaoDoCliente(dm),
                                              murave::telas::ServicosDocumentoFase4(ArquivoMuraveIni()),
                                              QApplication::activeWindow());
    f.exec();
}

// The searches of the Fase 5 selection: the main connection with the client's partition and entity.
murave::servicos::TContextoSelecaoFase5 ContextoSelecaoFase5(datamodules::TDM& dm) {
    murave::servicos::TContextoSelecaoFase5 c;
    c.conexao = &dm.Conexao;
    c.particao = ParticaoDoCliente(dm);
    c.empresaCliente = dm.CADCLI ? dm.CADCLI->Empresa() : std::to_string(dm.Cliente().EMPRESA);
    return c;
}

// The Fase 5 windows of the generation screen and its dialogs: the finding's detail, an agreement's
// batch search (through the selection module, which finds the documents and opens the one search
// window), the manual mark of a document, the general analysis and the batch list.
void RegistraAberturasFase5(datamodules::TDM& dm) {
    murave::telas::TAberturasFase5 a;
    a.analiseGeral = [](QWidget* dono) { AbreTelaModal(dono, "TfrmMuraveFase5AnaliseGeral"); };
    a.lotesGerados = [](QWidget* dono) { AbreTelaModal(dono, "TFrmMuraveFase5"); };
    a.detalheErro = [](QWidget* dono, const jsonschema::IErrorPtr& achado) {
        if (achado) murave::telas::AbreDetalheErroFase5(dono, *achado);
    };
    a.buscaLotes = [&dm](QWidget*, const std::string& convenio, const std::string& entidade) {
        auto* geracao = murave::servicos::TDmMuraveFase5Geracao::Instancia();
        if (!geracao) return;
        geracao->Selecao().DefineContexto(ContextoSelecaoFase5(dm));
        geracao->Selecao().BuscaLotes(convenio, entidade);
    };
    a.marcarEnvioManual = [](std::int64_t documento) { murave::telas::MarcaEnvioManualFase5(documento); };
    murave::telas::DefineAberturasFase5(std::move(a));
}

}  // namespace

const std::vector<std::string>& TelasConstruidas() {
    static const std::vector<std::string> t = {"Tfrmpath", "Tfrmmensais", "Tfrminicial", "TFrmLicitacao", "TFormXmlEdit",
                                               "TFrmMuraveFase4Geracao", "TFrmMuraveFase5Geracao"};
    return t;
}

void RegistraTelasPrograma(datamodules::TDM& dm) {
    murave::telas::RegistraTela("Tfrmpath", [&dm](QWidget* parent) { return CriaTfrmpath(dm, parent); });
    murave::telas::RegistraTela("Tfrmmensais", [&dm](QWidget* parent) { return CriaTfrmmensais(dm, parent); });
    murave::telas::RegistraTela("TFrmAnual", [&dm](QWidget* parent) { return CriaTFrmAnual(dm, parent); });
    // the batch search window of a Fase 4 record
    murave::servicos::DefineAbreBuscaLotes([&dm](murave::servicos::TDmMuraveFase4Selecao&, db::MemTable& lotes) {
        AbreBuscaLotesFase4(dm, lotes);
    });
    murave::telas::RegistraTela("Tfrminicial", [&dm](QWidget* parent) { return CriaTfrminicial(dm, parent); });
    murave::telas::RegistraTela("TFrmLicitacao", [&dm](QWidget* parent) { return CriaTFrmLicitacao(dm, parent); });
    // the XML viewer: the client's section of MURAVE.INI names the open dialog's first folder
    murave::telas::RegistraTela("TFormXmlEdit", [&dm](QWidget* parent) {
        auto* f = new importacao::TFormXmlEdit(dm, parent);
        f->cnpjCliente = [&dm] { return CnpjDoCliente(dm); };
        return f;
    });
    murave::telas::RegistraTela("TFrmMuraveFase4Geracao",
                                [&dm](QWidget* parent) { return CriaTFrmMuraveFase4Geracao(dm, parent); });
    // the import of the other bodies' documents, opened by its class in its normal mode
    murave::telas::RegistraTela("TFrmCarregaXML", [&dm](QWidget* parent) -> QWidget* {
        const std::string ini = ArquivoMuraveIni();
        std::string base;
        if (auto arquivo = os::ArquivoIni::Ler(ini)) base = arquivo->LerTexto("XML", "NAMESPACE_BASE", "");
        return DentroDaJanela(new importacao::TFrmCarregaXML(dm, {}, parent, ini, base), parent);
    });
    // the joint package's re-send of the other entities' registers and its marking screen
    murave::telas::RegistraTela("TFrmReenvioEntidade", [&dm](QWidget* parent) { return CriaTFrmReenvioEntidade(dm, parent); });
    murave::telas::RegistraTela("TFrmRelacionaReenvio", [&dm](QWidget* parent) {
        return DentroDaJanela(new importacao::TFrmRelacionaReenvio(dm, parent), parent);
    });
    // the Fase 5 selection, modal over the generation screen: its searches on the main connection with the
    // client's partition and entity
    murave::servicos::DefineAbreSelecaoFase5([&dm](murave::servicos::TDmMuraveFase5Selecao& selecao,
                                                   const std::string& empresaQel, const std::string& empresaQvor) {
        selecao.DefineContexto(ContextoSelecaoFase5(dm));
        murave::telas::TFrmMuraveFase5Selecao f(selecao, empresaQel, empresaQvor, QApplication::activeWindow());
        return f.exec() == QDialog::Accepted;
    });
    murave::servicos::DefineAbreBuscaLotesFase5([&dm](murave::servicos::TDmMuraveFase5Selecao&, db::MemTable& lotes) {
        murave::telas::AbreBuscaLotesFase5(QApplication::activeWindow(), lotes, dm.Conexao,
                                           ParticaoDoCliente(dm));
    });
    // the Fase 5 document windows: the Fase 5 service, login and information dialogs
    murave::telas::DefineServicosDocumentoFase5([] { return murave::telas::ServicosDocumentoFase5(ArquivoMuraveIni()); });
    murave::telas::RegistraTela("TFrmMuraveFase4Selecao", [&dm](QWidget* parent) -> QWidget* {
        // opened by its class inside a modal window: the first entity in homologation; closing the form
        // closes that window with the form's result
        auto* f = new murave::telas::TFrmMuraveFase4Selecao(ContextoSelecaoFase4(dm), parent);
        f->_entidade.assign(1, '1');  // the first entity
        return DentroDaJanela(f, parent);
    });
    murave::telas::RegistraTela("TFrmMuraveFase4", [&dm](QWidget* parent) { return CriaTFrmMuraveFase4(dm, parent); });
    murave::telas::RegistraTela("TFrmMuraveFase5Geracao",
                                [&dm](QWidget* parent) { return CriaTFrmMuraveFase5Geracao(dm, parent); });
    murave::telas::RegistraTela("TfrmMuraveFase5AnaliseGeral",
                                [&dm](QWidget* parent) { return CriaTfrmMuraveFase5AnaliseGeral(dm, parent); });
    murave::telas::RegistraTela("TFrmMuraveFase5", [](QWidget* parent) { return CriaTFrmMuraveFase5(parent); });
    RegistraAberturasFase5(dm);
}

void RemoveTelasPrograma() {
    for (const auto& classe : TelasConstruidas()) murave::telas::RegistraTela(classe, nullptr);
    murave::telas::RegistraTela("TFrmAnual", nullptr);
    murave::telas::RegistraTela("TFrmMuraveFase4Selecao", nullptr);
    murave::telas::RegistraTela("TFrmMuraveFase4", nullptr);
    murave::telas::RegistraTela("TFrmCarregaXML", nullptr);
    murave::telas::RegistraTela("TFrmReenvioEntidade", nullptr);
    murave::telas::RegistraTela("TFrmRelacionaReenvio", nullptr);
    murave::telas::RegistraTela("TfrmMuraveFase5AnaliseGeral", nullptr);
    murave::telas::RegistraTela("TFrmMuraveFase5", nullptr);
    murave::servicos::DefineAbreBuscaLotes(nullptr);
    murave::servicos::DefineAbreSelecaoFase5(nullptr);
    murave::servicos::DefineAbreBuscaLotesFase5(nullptr);
    murave::telas::DefineServicosDocumentoFase5(nullptr);
    murave::telas::DefineAberturasFase5({});
}

}  // namespace qvor::app
