/*
 * Adds two steps to the showing of a dialog: reporting a page view under its class name, and
 * limiting a link-code field to four characters. Both run from showEvent, which repeats them when
 * a hidden form is shown again.
 */
#include "shell/forms/InterceptTForm.h"

#include "shell/forms/Analytics.h"

#include <QMetaProperty>
#include <QShowEvent>
#include <QVariant>

#include <algorithm>

namespace qvor::shell {

TForm::TForm(const char* nomeClasse, QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f), nomeClasse_(QString::fromLatin1(nomeClasse)) {}

const std::vector<std::string>& TForm::ListaExclusao() {
    static const std::vector<std::string> lista = {"TfrmAguardeVista", "TFrmFundo",   "TFrmFundo2",
                                                   "TFrmFundo3",       "TFrmFundo4",  "TFrmFundo5",
                                                   "TFrmAguarde",      "TFrmPesquisaEmpresa"};
    return lista;
}

const std::vector<QString>& TForm::NomesVinculoCodigo() {
    static const std::vector<QString> nomes = {QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"),
                                               QStringLiteral("EDVINCOD"), QStringLiteral("EDVINCODIGO"),
                                               QStringLiteral("EDTVINCODIGO")};
    return nomes;
}

// Searches nested children too, ignoring case. The order of the names decides before the order of
// the children, so an earlier name wins.
QObject* TForm::LocalizarPrimeiroComponente(const std::vector<QString>& nomes) const {
    const QList<QObject*> filhos = findChildren<QObject*>();
    for (const QString& nome : nomes)
        for (QObject* o : filhos)
            if (o->objectName().compare(nome, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// Accepts the null of a failed search. The check for a declared, writable property matters because
// setProperty would otherwise create a dynamic one on the object.
void TForm::DefinirPropriedade(QObject* componente, const char* propriedade, const QVariant& valor) {
    if (!componente) return;
    const QMetaObject* mo = componente->metaObject();
    int i = mo->indexOfProperty(propriedade);
    if (i < 0 || !mo->property(i).isWritable()) return;
    componente->setProperty(propriedade, valor);
}

void TForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;  // the window system showing it again (restored), not the form being shown
    if (nomeClasse_.isEmpty()) return;
    const std::string nome = nomeClasse_.toStdString();
    const auto& lista = ListaExclusao();
    // The comparison is exact, including case, so list entries must match the constructor's class
    // name. Excluded forms still get the length limit below.
    if (std::find(lista.begin(), lista.end(), nome) == lista.end()) ClienteAnalytics().PaginaVista(nome, nome);
    DefinirPropriedade(LocalizarPrimeiroComponente(NomesVinculoCodigo()), "maxLength", 4);
}

}  // namespace qvor::shell
