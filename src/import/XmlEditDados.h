#pragma once
// The data module of the XML viewer "Editor de Xml" (no widgets): the recent-files list, the parse check
// of the shown text, the schema root of MURAVE.INI, the validation of a file against the court's schema
// of its family and the data report of its records. It reads files and MURAVE.INI only; the one thing it
// may write is the schema root ([PATH] XSDOFICIAL) that the user picks. Messages go through the dialog
// presenter, the wait texts through the notifier; the screen gives the file and folder dialogs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml/Documento.h"
#include "shell/Notificador.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::importacao {

// The outcome of parsing a text: well formed, or the first fault (line and column 1-based, the reason
// without the position).
struct TAnaliseXML {
    bool ok = true;
    int linha = 0;
    int coluna = 0;
    std::string motivo;
};
// Parses the text as any outside document (no network, DTD or entity).
TAnaliseXML AnalisaTextoXML(const std::string& texto);
// The same for a file read as a stream (no tree), as the viewer checks a large file; a file that is not
// read (over `maximo` bytes, no regular file) is told as such.
TAnaliseXML AnalisaArquivoEmFluxo(const std::string& arquivo, std::uintmax_t maximo = std::uintmax_t(100) << 20);

// The schema reference of a document: the location that its root's xsi:schemaLocation gives (the second
// token of its pair; the only token when there is one), else xsi:noNamespaceSchemaLocation; "" when none.
std::string ReferenciaEsquema(const xml::TXMLDocument& documento);

// The namespace text of a file: from the first line holding "XMLNS" (any case), the characters from the
// seventh after its start up to the next double quote or the line's end; "" when no line holds it.
std::string NAME(const std::string& nomeDoArquivo);
// The same over a text already read.
std::string NamespaceDoTexto(const std::string& texto);

// Line `linha` (1-based) of a text, without its line break ("" when the text is shorter).
std::string LinhaDoTexto(const std::string& texto, int linha);

// The message of a validation finding: the four lines of the invalid-file box. The line's text is left out
// when it is no text (a NUL or another control character in it).
std::string MensagemArquivoInvalido(int linha, int coluna, const std::string& motivo, const std::string& textoLinha);
// The message of a value the validator gave up on (its pattern check ran out of its limits).
std::string MensagemValorNaoConferido(int linha, int coluna, const std::string& motivo, const std::string& textoLinha);

// The court's schema folder of MURAVE.INI (the file `arquivoIni`): "" when the file does not exist; the
// configured folder when it exists; else the user is asked for it (escolhePasta, "" when cancelled) and
// the chosen folder is written back.
std::string PastaEsquemasMurave(const std::string& arquivoIni, const std::function<std::string()>& escolhePasta);

class TdmXmlEdit {
public:
    // The screen's dialogs: the open-file dialog with its filter ("" when cancelled) and the folder
    // dialog ("" when cancelled).
    struct TDialogos {
        std::function<std::string(const std::string& filtro)> escolheArquivo;
        std::function<std::string()> escolhePasta;
    };

    // arquivoMuraveIni: MURAVE.INI (empty: shell::CaminhoMuraveIni()); pastaDados: the data folder with
    // its final separator (empty: CaminhoBaseDados("D")).
    TdmXmlEdit(datamodules::TDM& dm, TDialogos dialogos, shell::INotificador* notificador = nullptr,
               std::string arquivoMuraveIni = {}, std::string pastaDados = {});
    ~TdmXmlEdit();
    TdmXmlEdit(const TdmXmlEdit&) = delete;
    TdmXmlEdit& operator=(const TdmXmlEdit&) = delete;

    // AnalisaArquivoEmFluxo within the size limit of MURAVE.INI.
    TAnaliseXML AnalisaArquivo(const std::string& arquivo) const;

    // The newest recent files that exist, most recent first (at most `maximo`); none without the list.
    std::vector<std::string> ArquivosRecentes(std::size_t maximo = 6);

    // A key of MURAVE.INI ("" when the file or the key is missing).
    std::string CAMINHO(const std::string& A, const std::string& B) const;
    // The schema root: "" when MURAVE.INI does not exist; the configured folder when it exists; else
    // the user is asked for it and the chosen folder is written back ("" when cancelled).
    std::string RETORNA_CAMINHO_MURAVE();
    // The open-file dialog's first folder: the client's output folder of the fiscal year.
    std::string PastaInicial(const std::string& cnpj, const std::string& ano) const;

    // Validates an existing file against its family's schema (or, with no reference, as well formed)
    // and shows the outcome. Answers the finding's position (line and column of the parser) when the
    // file is invalid, so that the screen selects it; none otherwise.
    struct TPosicao {
        int linha = 0;
        int coluna = 0;
        std::string motivo;         // the finding's reason
        bool naoConferido = false;  // the validator gave up on the value there (not an invalid file)
    };
    std::optional<TPosicao> ValidaArquivo(const std::string& arquivo);

    // The data report of an existing file (Qrb of the main data module, one of its five layouts).
    void VisualizaDados(const std::string& arquivo);

    // The document last loaded from disk, and its file (reloaded only for another file).
    const xml::TXMLDocument* Documento() const { return documento_.get(); }

private:
    const xml::TXMLDocument& CarregaDocumento(const std::string& arquivo);
    // Whether the file may be read: a regular file within the size limit; otherwise the refusal is told.
    bool ArquivoLegivel(const std::string& arquivo);
    std::string ArquivoIni() const;
    std::string EscolheEsquema(const std::string& ausente, std::string& pasta);

    datamodules::TDM& dm_;
    TDialogos dialogos_;
    shell::INotificador* notificador_;
    std::string arquivoIni_, pastaDados_;
    std::unique_ptr<xml::TXMLDocument> documento_;
    std::string arquivoDocumento_;
};

}  // namespace qvor::importacao
