// The windows the report routines open besides message boxes: input boxes, the layout chooser, the
// column chooser, the layout property editor and file dialogs. On screen the Qt ones
// (InteracaoQt.h); in tests a scripted one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/Relatorio.h"

namespace qvor::shell::relatorios {

struct EntradaEscolha {
    std::string nome;
    std::string dataHora;   // "DD/MM/YYYY HH:MM"
};

class IInteracaoRelatorios {
public:
    virtual ~IInteracaoRelatorios() = default;
    // An input box; nothing on Cancel.
    virtual std::optional<std::string> PedeTexto(const std::string& titulo, const std::string& prompt,
                                                 const std::string& inicial) = 0;
    // The print-time chooser of layouts (`grade`: of the list reports built from a grid): the index chosen.
    virtual int EscolheLayout(const std::vector<EntradaEscolha>& entradas, bool grade) = 0;
    // The column chooser: ticks the items; true on "&Confirmar".
    virtual bool EscolheColunas(std::vector<std::pair<std::string, bool>>& itens) = 0;
    // The layout editor (positions, sizes, fonts); true when it was closed with OK.
    virtual bool EditaLayout(report::Relatorio& r) = 0;
    // File dialogs; nothing on Cancel.
    virtual std::optional<std::string> ArquivoSalvar(const std::string& filtro, const std::string& proposto) = 0;
    virtual std::optional<std::string> ArquivoAbrir(const std::string& filtro) = 0;
    // Puts a text on the clipboard.
    virtual void CopiaTexto(const std::string& texto) = 0;
};

// The one in force (the Qt one until another is installed).
IInteracaoRelatorios& InteracaoAtual();
IInteracaoRelatorios* DefineInteracao(IInteracaoRelatorios* i);

class InteracaoTemporaria {
public:
    explicit InteracaoTemporaria(IInteracaoRelatorios& i) : anterior_(DefineInteracao(&i)) {}
    ~InteracaoTemporaria() { DefineInteracao(anterior_); }
    InteracaoTemporaria(const InteracaoTemporaria&) = delete;
    InteracaoTemporaria& operator=(const InteracaoTemporaria&) = delete;

private:
    IInteracaoRelatorios* anterior_;
};

}  // namespace qvor::shell::relatorios
