// TFrmVisualizaPlanejamento: the window "Visualiza Arquivos Planejamento", which shows a planning file chosen
// by the user: an updated PPA, an initial LOA or an updated LOA, one tab each. "&Abrir Arquivo" checks that the
// reference-tables folder holds the kind's transformation file (its version check), reads the file and shows
// the header values and the nested grids (each grid shows the rows of the row selected above it). The initial
// LOA and the updated PPA must be documents of their own type. The window only reads.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "planning/LeitorPlanejamento.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qvor::planning {

class TFrmVisualizaPlanejamento : public QDialog {
public:
    explicit TFrmVisualizaPlanejamento(QWidget* parent = nullptr);
    ~TFrmVisualizaPlanejamento() override;

    // The reference-tables folder (default: the installation's "TD" folder).
    std::function<std::string()> pastaTabelas;
    // The largest file read, in bytes (empty: the setting of MURAVE.INI, as the import takes it).
    std::function<std::uintmax_t()> tamanhoMaximo;
    // The file dialog shared by the three tabs (tests answer here); "" when cancelled.
    std::function<QString()> escolheArquivo;

    struct Grade;
    struct Aba;

    void FormShow();
    void LocalizaClick(TipoArquivoPlanejamento tipo);
    void AbrirArquivoClick(TipoArquivoPlanejamento tipo);

    QTabWidget* PageControl = nullptr;
    QPushButton* BtnFechar = nullptr;
    QLineEdit* EdArquivo(TipoArquivoPlanejamento tipo);
    QPushButton* BtnAbrir(TipoArquivoPlanejamento tipo);
    TLeitorPlanejamento& Leitor(TipoArquivoPlanejamento tipo);
    // The grid of a tab by its table path ("ProgramaContinuadoAnual/IndicadorAnual"); nullptr when none.
    QTableView* GradeDe(TipoArquivoPlanejamento tipo, const std::string& tabela);
    // The value shown beside a header caption ("Qtd.Programas:").
    QString ValorCabecalho(TipoArquivoPlanejamento tipo, const QString& legenda);
    // The law shown below the budget-change grid.
    QString LegislacaoAlteracao() const;

private:
    void MontaAba(Aba& aba);
    void Mostra(Aba& aba);
    void Limpa(Aba& aba);
    void SeguePai(Aba& aba, Grade& pai);

    std::array<std::unique_ptr<Aba>, 3> abas_;
    QFileDialog* dialogo_ = nullptr;
    QLabel* lblLegislacao_ = nullptr;
};

}  // namespace qvor::planning
