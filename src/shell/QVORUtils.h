// TQVORUtil: small conversions shared by several units (error-location texts, GUIDs, file names, the
// meaning of process-start return codes, dates in a given layout, MD5 digests). Class methods only.
// TStringObject: an object carrying one text, attached to the items of string lists.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace qvor::db {
class Dataset;
}

namespace qvor::shell {

class TQVORUtil {
public:
    TQVORUtil() = delete;

    // "[unit] method: error"; blank parts are left out with their separators.
    static std::string FormatarUnitMetodoErro(std::string_view unit, std::string_view metodo, std::string_view erro);
    // The text without its leading "0" characters (only zeros give an empty text).
    static std::string RemoverZerosEsquerda(std::string_view numero);
    // A new random GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; without the braces
    // when `removerChaves`.
    static std::string GerarGUID(bool removerChaves);
    // Tab, line breaks, blank, '"', '*', '+', '/', ':', '<', '>', '?', '\' and '|' become '_'; control
    // characters are then trimmed from both ends.
    static std::string NormalizarNomeArquivo(std::string_view nome);
    // Empty above 32; otherwise "Código do erro (<n>): <description>".
    static std::string AnalisarCodigoRetornoShellExecute(unsigned codigo);
    // The date of `texto` read by `layout` (letters D, M and Y with separators, e.g. "DD/MM/YYYY" or
    // "DDMMYY"); a two-digit year 50 or less is 20xx, otherwise 19xx. Never raises: any failure gives 0.
    static qvor::db::TDateTime StrToDateTimeFmt(std::string_view texto, std::string_view layout);
    // The stream's whole content, byte for byte, from its first byte whatever its position (a stream that
    // cannot be positioned: what is left of it); the position is kept.
    static std::string MemoryStreamToString(std::istream& fluxo);
    // MD5 (RFC 1321) as 32 upper-case hexadecimal digits: of a file's content (raises
    // std::filesystem::filesystem_error when it cannot be read), of the rest of a stream, of bytes.
    static std::string MD5(const std::filesystem::path& arquivo);
    static std::string MD5(std::istream& fluxo);
    static std::string MD5Bytes(std::string_view bytes);

    // Field name in upper case -> column caption.
    using Legendas = std::map<std::string, std::string>;
    // Semicolon-separated text of the dataset: a header line of captions in upper case, then one line
    // per record; every value followed by ";" (CR LF inside a value becomes a blank, ";" is removed),
    // every line ended by CR LF. With captions, only the fields named there; columns whose value in the
    // current record begins with "<img " and fields whose name contains "iconx" are left out. Empty for
    // a dataset that is missing, closed or without records. The dataset ends after its last record.
    static std::string DataSetToCSV(qvor::db::Dataset* dataset, const Legendas* legendas = nullptr);
    // Writes DataSetToCSV to the file in UTF-8 with a byte-order mark (folder created when missing,
    // the file replaced atomically); nothing for a dataset without records. Raises ErroArquivo.
    static void ExportarDataSetToCSV(qvor::db::Dataset* dataset, const std::filesystem::path& arquivo,
                                     const Legendas* legendas = nullptr);
};

class TStringObject {
public:
    explicit TStringObject(std::string valor) : stringValue_(std::move(valor)) {}
    const std::string& StringValue() const { return stringValue_; }

private:
    std::string stringValue_;
};

}  // namespace qvor::shell
