#pragma once
// A workbook in the XLSX form (a zip of XML parts) opened to have text written into cells of its
// sheets and saved as a copy: every part the program does not change is copied as it is. Text cells
// are written as inline strings, keeping the cell's style. No widgets.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvor::shell {

class ErroPlanilha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlanilhaXlsx {
public:
    // Reads the workbook's sheet list; raises ErroPlanilha when the file is not a workbook.
    explicit PlanilhaXlsx(std::string caminho);
    ~PlanilhaXlsx();
    PlanilhaXlsx(const PlanilhaXlsx&) = delete;
    PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;

    std::vector<std::string> Planilhas() const;
    bool TemPlanilha(const std::string& nome) const;
    // Writes text into a cell ("B11") of a sheet; raises ErroPlanilha for a missing sheet.
    void EscreveTexto(const std::string& planilha, const std::string& celula, const std::string& texto);
    // The text of a cell (inline or shared string, or the raw value); empty when the cell is empty.
    std::string LeTexto(const std::string& planilha, const std::string& celula);
    // Writes the workbook with the changes to `destino` (a temporary file renamed at the end, so a
    // failure leaves no partial file). Raises ErroPlanilha.
    void Salva(const std::string& destino);

private:
    struct Parte;
    Parte& ParteDaPlanilha(const std::string& nome);
    std::string LeEntrada(const std::string& nome) const;

    std::string caminho_;
    std::map<std::string, std::string> planilhas_;  // sheet name -> part name in the archive
    std::vector<std::string> ordem_;
    std::map<std::string, std::unique_ptr<Parte>> partes_;  // loaded sheet parts by part name
    std::vector<std::string> compartilhadas_;
    bool compartilhadasLidas_ = false;
};

}  // namespace qvor::shell
