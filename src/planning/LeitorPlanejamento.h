// TLeitorPlanejamento: reads a planning document (updated PPA, initial LOA, updated LOA) into in-memory
// tables named after its elements, for the planning file viewer. The header table holds the values of the
// root's elements outside any repeated item (identification, summary, totals); each repeated item kind is a
// table of its own, named by its path of items ("ProgramaContinuadoAnual/IndicadorAnual"), whose rows carry
// their parent item's row number, so that a grid shows the rows of the item selected above it. Values of a
// group inside an item are fields of the item (the field named after the element or attribute; a field of a
// year group "MFCFAno1" is "MFCFAno1_QuantidadeMetaFisica"). In the updated PPA every value is text; in the
// two LOA kinds codes and counts are whole numbers, amounts decimals shown as "#,0.00;-#,0.00", program codes
// shown with four digits and the creation date a date (a value that is not of its kind stays empty).
//
// The file is read through the shared reader of outside documents: no network, no DTD, no entity. A file
// that cannot be read raises ErroLeituraPlanejamento and leaves the tables closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/MemTable.h"

namespace qvor::planning {

enum class TipoArquivoPlanejamento : int { PPAAtualizado = 0, LOAInicial = 1, LOAAtualizada = 2 };

class ErroLeituraPlanejamento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TLeitorPlanejamento {
public:
    explicit TLeitorPlanejamento(TipoArquivoPlanejamento tipo);

    // The transformation file of the kind in the reference-tables folder (its presence is the folder's
    // version check) and the document type the kind requires ("" for the updated LOA).
    static std::string ArquivoTransformacao(TipoArquivoPlanejamento tipo);
    static std::string TipoDocumentoExigido(TipoArquivoPlanejamento tipo);

    // The largest file read when the caller names no limit (the screen gives the setting of MURAVE.INI).
    static constexpr std::uintmax_t kTamanhoMaximoPadrao = std::uintmax_t(100) << 20;
    // Reads a file (replacing what was read before); ErroLeituraPlanejamento when it cannot be read. Only a
    // regular file of at most `maximo` bytes is read; anything else is refused before any byte of it is.
    void Le(const std::filesystem::path& arquivo, std::uintmax_t maximo = kTamanhoMaximoPadrao);
    // Reads a document's bytes.
    void LeTexto(const std::string& bytes, std::uintmax_t maximo = kTamanhoMaximoPadrao);
    void Fecha();
    bool Aberto() const { return cabecalho_.IsOpen(); }

    db::MemTable& Cabecalho() { return cabecalho_; }
    // The table of an item path; nullptr when the document has no such item (an empty table is returned
    // for the item paths the viewer knows).
    db::MemTable* Tabela(const std::string& caminho);
    // Shows only the rows of a child table whose parent row is `idPai` (0: none).
    void FiltraPorPai(const std::string& caminho, int idPai);
    // The row number of the current row of a table (0 when empty).
    static int IdAtual(db::Dataset& tabela);

    static constexpr const char* kCampoId = "_ID";
    static constexpr const char* kCampoPai = "_PAI";

private:
    TipoArquivoPlanejamento tipo_;
    db::MemTable cabecalho_;
    std::map<std::string, std::unique_ptr<db::MemTable>> tabelas_;
};

}  // namespace qvor::planning
