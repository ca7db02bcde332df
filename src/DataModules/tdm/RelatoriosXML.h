#pragma once
// The data reports of the XML viewer: five layouts, built in code, over the rows that the main data
// module flattens from a document (Qrb: TAG, CAMPOS, MES, CONTA, ENTIDADE, CORRENTE, NATINICIAL,
// SALDOINICIAL, CREDI, DEBIT, SALDOATUAL, NATFINAL). Each layout prints the dataset's rows in their
// current order, so the viewer orders and filters the dataset before printing.
//
//   RELATORIO_TAG    "CONTAS CORRENTES"     groups TAG, CAMPOS; current accounts with their amounts
//   RELATORIO_CONTA  "CONTAS CORRENTES"     groups CONTA, CAMPOS; totals of the period per account
//   CADASTROS        "CADASTROS CONTÁBEIS"  groups TAG, CAMPOS; the records' texts, shaded in turn
//   CONTA_CONTABIL   "CONTAS CONTÁBEIS"     groups CONTA, CAMPOS; entity, account and amounts
//   PLANEJAMENTO     "PLANEJAMENTO"         group TAG; the records' texts, shaded in turn
//
// Every page header shows the client (DefineCliente), the page count and the title; every page footer
// the date and time and the document's path (DefineArquivo sets the labels PPXML1 to PPXML5, whose
// design text is "XML"). PLANEJAMENTO names the document's kind beside its title (DefineTipo, label
// PPTIPO).
#include <string>
#include <vector>

#include "platform/report/Relatorio.h"

namespace qvor::db {
class Dataset;
class MemTable;
}

namespace qvor::datamodules {

struct TCliente;

// Defines (closed) the fields of the flattened rows, in their order, and opens the table empty.
void DefineCamposXML(db::MemTable& tabela);

class TRelatoriosXML {
public:
    // The layouts read `dados` (not owned; it must outlive this object) through a FonteDataset.
    explicit TRelatoriosXML(db::Dataset& dados);
    TRelatoriosXML(const TRelatoriosXML&) = delete;
    TRelatoriosXML& operator=(const TRelatoriosXML&) = delete;

    report::Relatorio RELATORIO_TAG, RELATORIO_CONTA, CADASTROS, CONTA_CONTABIL, PLANEJAMENTO;

    // The client's name (CLNT1), tax number (CGC) and address (ENDERE) in every page header.
    void DefineCliente(const TCliente& cliente);
    // The document's path in the page footer of every layout.
    void DefineArquivo(const std::string& caminho);
    // The document's kind beside PLANEJAMENTO's title.
    void DefineTipo(const std::string& tipo);

    // The five layouts in the order above; a layout by its name (nullptr for another name).
    std::vector<report::Relatorio*> Relatorios();
    report::Relatorio* Procura(const std::string& nome);

private:
    report::FonteDataset fonte_;
};

}  // namespace qvor::datamodules
