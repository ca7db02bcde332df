#pragma once
// The detail window of one finding of a Fase 4 (or Fase 5) run, over the current row of the detail
// table of its data module: the JSON and schema paths, the message, how to correct it, and the part of
// the document around the faulty value with its lines highlighted.
#include <QDialog>

namespace qvor::db {
class Dataset;
}

class QLineEdit;
class QPlainTextEdit;

namespace qvor::murave::telas {

class TVisualizadorJson;

// The background of the faulty lines: RGB(233, 150, 122).
inline constexpr int kCorErroVermelho = 233, kCorErroVerde = 150, kCorErroAzul = 122;

// What sets one phase's detail window apart: its names, captions and the place of the message.
struct TTextosErroDetalhes {
    const char* nomeObjeto;
    const char* titulo;
    const char* faixa;
    bool descricaoPrimeiro;  // "Descrição" above the paths (else below them)
};

class TFrmMuraveFase4ErroDetalhes : public QDialog {
    Q_OBJECT
public:
    TFrmMuraveFase4ErroDetalhes(db::Dataset& detalhe, QWidget* parent = nullptr);

    TVisualizadorJson& Visualizador() { return *json_; }

protected:
    TFrmMuraveFase4ErroDetalhes(db::Dataset& detalhe, const TTextosErroDetalhes& textos, QWidget* parent);
    void showEvent(QShowEvent* e) override;

private:
    void Carrega();

    db::Dataset& detalhe_;
    QLineEdit* caminhoJson_;
    QLineEdit* caminhoSchema_;
    QLineEdit* descricao_;
    QPlainTextEdit* comoCorrigir_;
    TVisualizadorJson* json_;
};

}  // namespace qvor::murave::telas
