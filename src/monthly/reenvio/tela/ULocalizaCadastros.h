#pragma once
// The record lookups of the re-send marking on screen: one modal dialog per register type, listing the records
// of its table in a grid ("&Confirmar" answers the current row, "Cancela&r" nothing). Application codes and
// bank accounts use the shell's own lookups.
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monthly/reenvio/PesquisaEmpenho.h"
#include "monthly/reenvio/uDm_Reenvio.h"
#include "platform/db/Query.h"

class QLineEdit;
class QWidget;

namespace qvor::shell::relatorios {
class TDBGrid;
}

namespace qvor::monthly::reenvio {

class TFrmLocalizaCadastro : public QDialog {
public:
    TFrmLocalizaCadastro(db::Connection& conexao, const std::string& titulo, bool comBusca, QWidget* parent = nullptr);
    ~TFrmLocalizaCadastro() override;

    // The search run by "&Localizar" (and once at show); the text typed is its argument.
    std::function<ConsultaPesquisa(const std::string&)> consulta;
    void Procura();
    // The current row's values of the key columns (empty when nothing is listed).
    ChaveRegistro Chave(const std::vector<const char*>& colunas);

    db::Query& Resultado() { return *resultado_; }
    shell::relatorios::TDBGrid* Grade() const { return grade_; }
    QLineEdit* Busca() const { return busca_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<db::Query> resultado_;
    shell::relatorios::TDBGrid* grade_ = nullptr;
    QLineEdit* busca_ = nullptr;
};

// The lookups as the re-send marking asks for them.
class TLocalizaRegistroTela final : public ILocalizaRegistro {
public:
    TLocalizaRegistroTela(datamodules::TDM& dm, QWidget* dono) : dm_(dm), dono_(dono) {}
    std::optional<ChaveRegistro> Localiza(TipoCadastro tipo) override;

private:
    datamodules::TDM& dm_;
    QWidget* dono_;
};

}  // namespace qvor::monthly::reenvio
