#pragma once
// Qt forms of the controls that the category filters and the follow-up code lists fill. Each
// adapter wraps a widget that the screen owns; the adapter only reads and fills it.
//
//   QListWidget lista;  TListaMarcavelQt alvo(&lista);
//   msc::FiltroFonteAplicacao(ctx, "A", msc::kFonteAplicacaoPreenche, &alvo);
//   ... the user ticks ...
//   std::string condicao = msc::FiltroFonteAplicacao(ctx, "A", msc::kFonteAplicacaoMarcados, &alvo);

#include <QString>
#include <string>
#include <vector>

#include "pcasp/msc/Alvos.h"

class QAbstractItemView;
class QComboBox;
class QListWidget;

namespace qvor::pcasp::forms {

// A list widget of checkable items (item index = category number).
class TListaMarcavelQt : public msc::IListaMarcavel {
public:
    explicit TListaMarcavelQt(QListWidget* lista) : lista_(lista) {}
    void Limpa() override;
    void Adiciona(const std::string& legenda) override;
    int Quantidade() const override;
    bool Marcado(int indice) const override;

private:
    QListWidget* lista_;
};

// A combo box whose items carry the code as their data (Qt::UserRole).
class TComboItensValoresQt : public msc::IComboItensValores {
public:
    explicit TComboItensValoresQt(QComboBox* combo) : combo_(combo) {}
    void Preenche(const std::vector<std::string>& textos, const std::vector<std::string>& codigos) override;

private:
    QComboBox* combo_;
};

// A combo box with texts only.
class TComboItensQt : public msc::IComboItens {
public:
    explicit TComboItensQt(QComboBox* combo) : combo_(combo) {}
    void PreencheItens(const std::vector<std::string>& textos) override;

private:
    QComboBox* combo_;
};

// A table view whose model names each column's field in its horizontal header (the header's
// Qt::UserRole data, else its text). A pick list becomes a combo-box editor of that column.
class TGradeListaEscolhaQt : public msc::IGradeListaEscolha {
public:
    explicit TGradeListaEscolhaQt(QAbstractItemView* grade) : grade_(grade) {}
    int QuantidadeColunas() const override;
    std::string NomeCampo(int coluna) const override;
    void DefineListaEscolha(int coluna, const std::vector<std::string>& textos) override;
    // The pick list of a column as it stands (empty when the column has none).
    std::vector<std::string> ListaEscolha(int coluna) const;

private:
    QAbstractItemView* grade_;
};

QString ParaQt(const std::string& texto);
std::string DeQt(const QString& texto);

}  // namespace qvor::pcasp::forms
