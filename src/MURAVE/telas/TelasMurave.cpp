/*
 * Keeps the catalogue of working screens and creates them by class name. Subsystems hand in
 * factories through RegistraTela; CriaTela prefers such a factory and otherwise builds a
 * placeholder from the catalogue. CriaFormXmlEdit wraps the viewer obtained the same way in a
 * dialog.
 */
#include "MURAVE/telas/TelasMurave.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace qvor::murave::telas {
namespace {

std::map<std::string, TFabricaTela>& Registro() {
    static std::map<std::string, TFabricaTela> r;
    return r;
}

}  // namespace

// The class name is the lookup key for both TituloTela and the placeholder, so it must equal the
// name used in RegistraTela.
const std::vector<TTelaMurave>& TelasMurave() {
    static const std::vector<TTelaMurave> t = {
        {"Tfrmpath", "Configurações Iniciais"},
        {"Tfrminicial", "Peças do Planejamento"},
        {"Tfrmmensais", "Movimentos Contábeis"},
        {"TFrmLicitacao", "Gerar Arquivos XML - Licitação"},
        {"TFrmMuraveFase4Geracao", "MURAVE Nova Fase IV - Geração"},
        {"TFrmMuraveFase5Geracao", "MURAVE Fase V - Geração"},
        {"TFormXmlEdit", "Editor de Xml"},
    };
    return t;
}

std::string TituloTela(const std::string& classe) {
    for (const auto& t : TelasMurave())
        if (classe == t.classe) return t.titulo;
    return {};
}

// The title fills %1 and the class %2, giving "A tela Movimentos Contábeis (Tfrmmensais)
// ainda...".
QString TTelaProvisoria::Texto(const QString& classe, const QString& titulo) {
    return QStringLiteral("A tela %1 (%2) ainda não está disponível nesta versão.").arg(titulo, classe);
}

TTelaProvisoria::TTelaProvisoria(const QString& classe, const QString& titulo, QWidget* parent)
    : QWidget(parent), classe_(classe) {
    setObjectName(classe);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    auto* rotulo = new QLabel(Texto(classe, titulo), this);
    rotulo->setObjectName(QStringLiteral("lblTelaProvisoria"));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);
}

// Registering a class again replaces its earlier factory.
void RegistraTela(const std::string& classe, TFabricaTela fabrica) { Registro()[classe] = std::move(fabrica); }

QWidget* CriaTela(const std::string& classe, QWidget* parent) {
    // An empty factory counts as unregistered and falls through to the placeholder. A registered
    // class needs no entry in the catalogue.
    if (auto it = Registro().find(classe); it != Registro().end() && it->second) return it->second(parent);
    for (const auto& t : TelasMurave())
        if (classe == t.classe)
            return new TTelaProvisoria(QString::fromUtf8(t.classe), QString::fromUtf8(t.titulo), parent);
    return nullptr;
}

// The dialog is owned by the returned pointer and is also a Qt child of dono, so it must be
// released before dono is destroyed.
std::unique_ptr<QDialog> CriaFormXmlEdit(QWidget* dono) {
    auto d = std::make_unique<QDialog>(dono);
    d->setObjectName(QStringLiteral("TFormXmlEdit"));
    d->setWindowTitle(QStringLiteral("Editor de Xml"));
    auto* layout = new QVBoxLayout(d.get());
    // count is tested first, so operator[] never adds an empty entry for the class.
    const bool registrada = Registro().count("TFormXmlEdit") && Registro()["TFormXmlEdit"];
    auto* tela = CriaTela("TFormXmlEdit", d.get());
    layout->addWidget(tela);
    // the window bears the title of the screen it holds
    if (tela && !tela->windowTitle().isEmpty()) d->setWindowTitle(tela->windowTitle());
    if (registrada && tela) {
        // the viewer fills the window at its own size and closes by the window's close box
        layout->setContentsMargins(0, 0, 0, 0);
        // expandedTo takes the larger value per side: a screen of 800 x 400 opens at 800 x 492.
        d->resize(tela->size().expandedTo(QSize(762, 492)));
        return d;
    }
    // Only the placeholder gets this button.
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), d.get());
    QObject::connect(fechar, &QPushButton::clicked, d.get(), &QDialog::accept);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    d->resize(640, 400);
    return d;
}

}  // namespace qvor::murave::telas
