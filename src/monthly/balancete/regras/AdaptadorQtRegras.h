#pragma once
// Binds the screen hooks of a rule-check run to widgets: the findings memo, the status label, the status
// picture (from a list of three pictures: checking, no findings, findings) and the tab widget whose page 1
// holds the findings. Screen changes asked from the run's thread run on the main thread while it waits.
#include <vector>

#include <QPixmap>

#include "monthly/balancete/regras/ExecucaoRegras.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace qvor::monthly::balancete::regras {

// Runs `f` on the main thread and waits (directly when already there, or without an application).
void NaThreadPrincipalQt(const std::function<void()>& f);

// Hooks on the given widgets; a null widget leaves its hook unset. The widgets must outlive the run.
TGanchosInconsistencias GanchosQt(QPlainTextEdit* memo, QLabel* rotulo, QLabel* imagem,
                                  std::vector<QPixmap> imagens, QTabWidget* paginas);

}  // namespace qvor::monthly::balancete::regras
