#pragma once
// TFrmMuraveXML: "Visualizar XML Fase 4", the files stored in MURAVE4_ARQUIVOS for one source record of the
// older-layout bid, contract and execution documents: the times it was sent (date, time, user) and, beside
// them, the text of the file sent each time, shown as plain ISO-8859-1 text (never interpreted as mark-up).
#include <QDialog>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/MemTable.h"

class QPlainTextEdit;
class QTableWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::bids {

// The statement of a kind and its keys (bound values, in order); none for a kind outside the list. Empty keys
// become "-1"; the amendment's date key has its "/" written as ".".
struct ConsultaArquivosGerados {
    std::string sql;
    std::vector<std::pair<std::string, std::string>> parametros;
};
std::optional<ConsultaArquivosGerados> ConsultaArquivos(const std::string& tipo, std::string chave1, std::string chave2,
                                                        std::string chave3, const std::string& filtraDB);

class TFrmMuraveXML : public QDialog {
public:
    TFrmMuraveXML(datamodules::TDM& dm, QWidget* parent = nullptr);

    std::string TPARQ, CHAVE1, CHAVE2, CHAVE3;
    // Loads the rows of TPARQ and the keys (FormShow).
    void Mostra();

    QTableWidget* Grade() const { return grade_; }
    QPlainTextEdit* Texto() const { return texto_; }
    db::MemTable& Arquivos() { return arquivos_; }

private:
    void MostraLinha(int linha);

    datamodules::TDM& dm_;
    db::MemTable arquivos_{"cdsArquivos"};
    QTableWidget* grade_ = nullptr;
    QPlainTextEdit* texto_ = nullptr;
};

}  // namespace qvor::bids
