#pragma once
// TFrmArmazenado: the stored-months dialog of the monthly run. It lists the earlier months whose
// ledger-balance or current-account documents the court may have stored, takes a "Sim" or "Não" per month
// and records the "Sim" months (the answers and the recording are TArmazenadoDados'). It has no close
// button: it is left through "&Confirmar".
#include <QDialog>

#include <memory>
#include <string>

#include "monthly/Armazenado.h"
#include "monthly/GeracaoMensal.h"

class QPushButton;
class QTableWidget;

namespace qvor::monthly {

class TFrmArmazenado : public QDialog {
public:
    TFrmArmazenado(TdmMensais& dm, const std::string& AMES, const std::string& ACODMURAVE, bool ACONJUNTO,
                   QWidget* parent = nullptr);
    ~TFrmArmazenado() override;

    void FormShow();
    // A click on a cell: the columns "Sim" (1) and "Não" (2) toggle the row's mark.
    void DBGrid3CellClick(int linha, int coluna);
    void BtnOkClick();

    QTableWidget* Grade() const { return grade_; }
    QPushButton* BtnOk() const { return btnOk_; }
    TArmazenadoDados& Dados() { return dados_; }
    void reject() override;  // Esc does not leave it either

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();
    TArmazenadoDados dados_;
    QTableWidget* grade_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    bool mostrado_ = false;
};

// The driver's stored-months dialog: TFrmArmazenado shown modally on the main thread (the run's thread
// waits for it).
class TDialogoArmazenadoQt final : public IDialogoArmazenado {
public:
    explicit TDialogoArmazenadoQt(QWidget* dono = nullptr) : dono_(dono) {}
    void Mostra(TdmMensais& dm, const std::string& AMES, const std::string& ACODMURAVE, bool ACONJUNTO) override;

private:
    QWidget* dono_;
};

// Runs `f` on the main thread and waits for it (at once when called there).
void NaThreadPrincipal(const std::function<void()>& f);

}  // namespace qvor::monthly
