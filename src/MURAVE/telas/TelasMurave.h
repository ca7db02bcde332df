#pragma once
// The working screens of the main window, by class name: the configuration screen, the planning, monthly
// and bid-document screens, the Fase 4 and Fase 5 generation screens and the XML viewer.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvor::murave::telas {

struct TTelaMurave {
    const char* classe;   // e.g. "Tfrmmensais"
    const char* titulo;   // the screen's caption, e.g. "Movimentos Contábeis"
};

// The screens the main window opens, in button order.
const std::vector<TTelaMurave>& TelasMurave();

// The caption of a screen class of the list above ("" for another class).
std::string TituloTela(const std::string& classe);

// A screen whose subsystem is not here yet: a child that says which screen it is.
class TTelaProvisoria : public QWidget {
public:
    TTelaProvisoria(const QString& classe, const QString& titulo, QWidget* parent = nullptr);
    const QString& Classe() const { return classe_; }
    // "A tela <title> (<class>) ainda não está disponível nesta versão."
    static QString Texto(const QString& classe, const QString& titulo);

private:
    QString classe_;
};

using TFabricaTela = std::function<QWidget*(QWidget* parent)>;

// Registers the real screen of a class (called by the subsystem that delivers it).
void RegistraTela(const std::string& classe, TFabricaTela fabrica);
// Creates the screen of a class: the registered one, else its placeholder (nullptr for an unknown class).
QWidget* CriaTela(const std::string& classe, QWidget* parent = nullptr);

// The XML viewer, shown modally by the main window.
std::unique_ptr<QDialog> CriaFormXmlEdit(QWidget* dono);

}  // namespace qvor::murave::telas
