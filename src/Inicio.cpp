#include "Inicio.h"

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "shell/forms/UImg.h"
#include "shell/forms/uAppExceptionForm.h"
#include "shell/messages/QVORMsg.h"
#include "shell/permissoes/uDmMuravePermissao.h"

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
    c.modoDesenvolvimento = [&dm] {
        const std::string valor = datamodules::ValorModoDesenvolvimento(os::AmbienteProcesso());
        return !valor.empty() && os::IguaisSemCaixa(os::Aparar(dm.Argumento(2)), valor);
    };
    shell::permissoes::DefineContextoPermissao(std::move(c));
}

TPrograma::TPrograma(TOpcoesInicio opcoes) : opcoes_(std::move(opcoes)) {}

TPrograma::~TPrograma() {
    principal_.reset();
    modulos_.clear();
    shell::permissoes::DefineContextoPermissao({});
    dm_.reset();
    img_.reset();
}

bool TPrograma::Inicia() {
    img_ = std::make_unique<shell::TDMImg>();
    datamodules::TOpcoesTDM o;
    o.argumentos = opcoes_.argumentos;
    o.instalaManipuladorExcecao = [] { shell::DefineManipuladorExcecao(shell::ManipuladorDM({}, nullptr)); };
    o.trataErroCriacao = [] { shell::TrataExcecaoCorrente(); };
    o.escolheCliente = opcoes_.escolheCliente ? opcoes_.escolheCliente : EscolheClienteNaTela;
    try {
        dm_ = std::make_unique<datamodules::TDM>(std::move(o));
    } catch (const datamodules::TFimPrograma&) {
        return false;
    }
    LigaPermissoes(*dm_);
    using namespace murave::servicos;
    modulos_.push_back(std::make_unique<TDmBalanceteMURAVE>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5Selecao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5Geracao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5Manutencao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5ErroDetalhes>());
    modulos_.push_back(std::make_unique<TDmMuraveFase5AnaliseGeral>());
    modulos_.push_back(std::make_unique<TDmMuraveFase4>());
    modulos_.push_back(std::make_unique<TDmMuraveFase4Selecao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase4Geracao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase4Manutencao>());
    modulos_.push_back(std::make_unique<TDmMuraveFase4ErroDetalhes>());

    bool passou = false;
    try {
        passou = datamodules::VerificaVersaoBase(*dm_, true);
    } catch (...) {
        // an error reading the fiscal year's version table ends the program with its message
        shell::TrataExcecaoCorrente();
        passou = false;
    }
    if (!passou) {
        dm_->Conexao.Close();
        return false;
    }
    shell::DefineTituloAplicacao(kTituloAplicacao);
    QCoreApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
    try {
        principal_ = std::make_unique<TFrmPrincipalMurave>(*dm_);
    } catch (...) {
        shell::TrataExcecaoCorrente();
        return false;
    }
    return true;
}

}  // namespace qvor::app
