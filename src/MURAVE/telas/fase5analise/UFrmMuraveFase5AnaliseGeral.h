#pragma once
// The Fase 5 general analysis window: the filters (third-sector and QVOR entity), "&Analisar" and the
// findings tree. It holds the layout and forwards its events to the analysis module, whose panel it is
// while it is open. While an analysis runs the window cannot close and a second one cannot start.
#include <QWidget>

#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvor::murave::telas {

struct TContextoTelaAnaliseFase5 {
    servicos::TDmMuraveFase5AnaliseGeral* dm = nullptr;
    servicos::TContextoAnaliseFase5 analise;  // the window fills the executor
};

class TfrmMuraveFase5AnaliseGeral : public QWidget, public servicos::IPainelAnaliseFase5 {
    Q_OBJECT
public:
    explicit TfrmMuraveFase5AnaliseGeral(TContextoTelaAnaliseFase5 contexto, QWidget* parent = nullptr);
    ~TfrmMuraveFase5AnaliseGeral() override;

    // ---- the panel of the analysis (main thread) ----
    std::string EntidadeQvorEscolhida() const override;
    std::string EntidadeQelEscolhida() const override;
    void PreencheListas(const std::vector<std::string>& qvor, const std::vector<std::string>& qel) override;
    void Analisando(bool ativo) override;
    void LimpaArvore() override;
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) override;
    void ImagemNo(int no, int imagem) override;
    void Conclui() override;

    void Analisar();
    void DoubleClickTreeView();
    // Whether the window may close now; says why not.
    bool PodeFechar();

    // For tests and the screenshot.
    QComboBox* ListaQel() const { return cbbQel_; }
    QComboBox* ListaQvor() const { return cbbQvor_; }
    QPushButton* BotaoAnalisar() const { return btnAnalisar_; }
    QTreeWidget* Arvore() const { return arvore_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Executa(const std::function<void()>& f);

    TContextoTelaAnaliseFase5 ctx_;
    QComboBox* cbbQel_;
    QComboBox* cbbQvor_;
    QPushButton* btnAnalisar_;
    QTreeWidget* arvore_;
    std::vector<QTreeWidgetItem*> nos_;
    std::vector<jsonschema::IErrorPtr> achados_;
};

}  // namespace qvor::murave::telas
