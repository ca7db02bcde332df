#include "monthly/reenvio/tela/ULocalizaCadastros.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/reenvio/LocalizaCadastros.h"
#include "telas/lookups/Localiza.h"
#include "telas/lookups/VerificacoesVinculo.h"
#include "shell/relatorios/TDBGrid.h"

namespace qvor::monthly::reenvio {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFrmLocalizaCadastro::TFrmLocalizaCadastro(db::Connection& conexao, const std::string& titulo, bool comBusca,
                                           QWidget* parent)
    : QDialog(parent), resultado_(std::make_unique<db::Query>(conexao, "QUERY1")) {
    shell::CaptionForm(*this);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(Q(titulo), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    if (comBusca) {
        auto* linha = new QHBoxLayout;
        busca_ = new QLineEdit(this);
        auto* localizar = new QPushButton(QStringLiteral("&Localizar"), this);
        linha->addWidget(busca_, 1);
        linha->addWidget(localizar);
        raiz->addLayout(linha);
        connect(localizar, &QPushButton::clicked, this, [this] { Procura(); });
        connect(busca_, &QLineEdit::returnPressed, this, [this] { Procura(); });
    }
    grade_ = new shell::relatorios::TDBGrid("gridpesquisa", this);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setAlternatingRowColors(true);
    QPalette p = grade_->palette();
    p.setColor(QPalette::Base, QColor(239, 239, 230));
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 239));
    p.setColor(QPalette::Highlight, QColor(169, 211, 211));
    p.setColor(QPalette::HighlightedText, Qt::black);
    grade_->setPalette(p);
    raiz->addWidget(grade_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(grade_, &QAbstractItemView::doubleClicked, this, [this] { done(1); });
    resize(760, 460);
}

TFrmLocalizaCadastro::~TFrmLocalizaCadastro() = default;

void TFrmLocalizaCadastro::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!resultado_->IsOpen()) Procura();
}

void TFrmLocalizaCadastro::Procura() {
    if (!consulta) return;
    const auto c = consulta(busca_ ? busca_->text().toStdString() : std::string());
    resultado_->Close();
    resultado_->SetSQL(c.sql);
    for (const auto& [nome, valor] : c.parametros) resultado_->ParamByName(nome).SetValue(valor);
    resultado_->Open();
    std::vector<shell::relatorios::ColunaGrid> colunas;
    for (int i = 0; i < resultado_->FieldCount(); ++i)
        colunas.push_back({resultado_->FieldAt(i).Name(), resultado_->FieldAt(i).Name(), 110, true});
    grade_->DefineDataset(resultado_.get());
    grade_->DefineColunas(std::move(colunas));
    grade_->Atualiza();
    grade_->setFocus();
}

ChaveRegistro TFrmLocalizaCadastro::Chave(const std::vector<const char*>& colunas) {
    ChaveRegistro chave;
    if (!resultado_->IsOpen() || resultado_->IsEmpty()) return chave;
    const QModelIndex atual = grade_->currentIndex();
    resultado_->First();
    for (int i = 0; atual.isValid() && i < atual.row() && !resultado_->Eof(); ++i) resultado_->Next();
    for (const char* c : colunas) chave.push_back(resultado_->FieldByName(c).AsValue());
    return chave;
}

std::optional<ChaveRegistro> TLocalizaRegistroTela::Localiza(TipoCadastro tipo) {
    auto particao = [&](const char* alias) { return dm_.CADCLI ? dm_.CADCLI->FiltraDB(alias, "AND") : std::string(); };
    const std::string estado = dm_.CADCLI ? dm_.CADCLI->Estado() : std::string();
    if (tipo == TipoCadastro::CodigosAplicacao) {
        shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
        shell::TFrmPesquisaVinculo f(dm_.Conexao, estado, &verificacoes, dono_);
        if (f.exec() != 1) return std::nullopt;
        auto& c = f.cdsLocVinculo();
        if (!c.IsOpen() || c.IsEmpty()) return ChaveRegistro{};
        return ChaveRegistro{c.FieldByName("VINGRUPO").AsValue(), c.FieldByName("VINCODIGO").AsValue()};
    }
    if (tipo == TipoCadastro::DomicilioBancario) {
        shell::TVerificacoesVinculoCadastro verificacoes(dm_.GetclVerificacoesCadastro());
        shell::TFrmpesqconta f(dm_.Conexao, estado, &verificacoes, dono_);
        if (f.exec() != 1) return std::nullopt;
        auto& c = f.cdsLocDescon();
        if (!c.IsOpen() || c.IsEmpty()) return ChaveRegistro{};
        return ChaveRegistro{c.FieldByName("CONTA").AsValue()};
    }
    struct Dialogo {
        const char* titulo;
        bool busca;
        std::vector<const char*> chaves;
    };
    Dialogo d{"", false, {}};
    std::function<ConsultaPesquisa(const std::string&)> consulta;
    switch (tipo) {
        case TipoCadastro::Fornecedores:
            d = {"Pesquisa Fornecedores", true, {"CODIGO"}};
            consulta = [=](const std::string& t) {
                return PesquisaFornecedor(CampoFornecedor::RazaoSocial, true, t, particao(""));
            };
            break;
        case TipoCadastro::Contratos:
            d = {"Pesquisa Contratos", true, {"CODIGO"}};
            consulta = [=](const std::string& t) {
                FiltrosContrato f;
                f.objeto = t.empty() ? std::string() : ";" + t + "%";
                return PesquisaContratos(f, particao(""));
            };
            break;
        case TipoCadastro::Convenios:
            d = {"Pesquisa Convênios", false, {"CONVENIO"}};
            consulta = [=](const std::string&) { return ConsultaPesquisa{SqlLocalizaConvenio(particao("CADCONV")), {}, {}, {}}; };
            break;
        case TipoCadastro::HistoricoEmpenhos:
            d = {"Pesquisa Histórico Empenho", true, {"PKEMP"}};
            consulta = [=](const std::string& t) {
                FiltrosEmpenho f;
                f.historico = t;
                return MontaPesquisaEmpenho(f, particao("DESPES"));
            };
            break;
        case TipoCadastro::AditamentosContrato:
            d = {"Pesquisa Aditamentos de Contratos", false, {"CONTRATO", "DTLAN"}};
            consulta = [=](const std::string&) {
                return ConsultaPesquisa{SqlLocalizaContratoAditamento(particao("")), {}, {}, {}};
            };
            break;
        case TipoCadastro::AditamentosConvenio:
            d = {"Pesquisa Aditamentos de Convênios", false, {"CONVENIO", "DTLAN"}};
            consulta = [=](const std::string&) {
                return ConsultaPesquisa{SqlLocalizaConvenioAditamento(particao("")), {}, {}, {}};
            };
            break;
        case TipoCadastro::EmendasParlamentares:
            d = {"   PESQUISA DE EMENDAS PARLAMENTARES", false, {"PK_EP_EMENDA"}};
            consulta = [=](const std::string&) { return PesquisaEmendas("", "", particao("EP")); };
            break;
        default:
            return std::nullopt;
    }
    TFrmLocalizaCadastro f(dm_.Conexao, d.titulo, d.busca, dono_);
    f.consulta = consulta;
    if (f.exec() != 1) return std::nullopt;
    return f.Chave(d.chaves);
}

}  // namespace qvor::monthly::reenvio
