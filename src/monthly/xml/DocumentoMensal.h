// The frame in which every document of the monthly accounting package is written: names (schema, file,
// older files), the root with its namespaces and schema location, the Descritor block and the save.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "monthly/xml/MURAVE_CADASTROSCONTABEIS_2026_A.h"
#include "monthly/xml/MURAVE_CONTASCORRENTES_2026_A.h"
#include "monthly/xml/UContasContabeis.h"
#include "platform/xml/Documento.h"
#include "shell/NamespaceTribunal.h"
#include "shell/Notificador.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::monthly::xml {

enum class TDocumentoMensal {
    BalanceteContabil,  // general-ledger balance, BalanceteContabilGeral
    ContasCorrentes,    // current-account detail, DetalheMovimentoMensal
    Cadastros,          // accounting registers, CadastrosContabeis
};

inline constexpr int kAnoLayoutMinimo = 2014;
inline constexpr const char* kTipoBalanceteIsolado = "BALANCETE-ISOLADO";
inline constexpr const char* kTipoBalanceteConjunto = "BALANCETE-CONJUNTO";
inline constexpr const char* kNamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kMensagemColetor =
    "Verifique se o coletor murave esteja sendo executado! Feche-o e tente novamente!";
inline constexpr const char* kTextoSalvandoArquivo = "Salvando Arquivo...";
inline constexpr const char* kLogXmlContabil = "XML_CONTABIL";
inline constexpr const char* kLogXmlCorrente = "XML_CORRENTE";

// The layout year of the court's schemas: the fiscal year, or 2014 for any year up to 2014.
int AnoLayout(int anoFiscal);
// The month's name in the month list: "Janeiro" to "Dezembro", "13º Encerramento Parcial",
// "14º Encerramento Final". Fails for a month outside 1 to 14.
std::string TextoMes(int mes);
// The closing-month tag handed to the saver: "" for months 1 to 12 and for every registers document,
// "_13" for month 13 and "_14" for month 14.
std::string TagMes(TDocumentoMensal documento, int mes);
// The root element's name.
const char* NomeRaiz(TDocumentoMensal documento);

// gen:DataCriacaoXML of a document written today: "YYYY-MM-DD" of the clock given (null: the program's).
std::string DataCriacaoXML(const os::IRelogio* relogio = nullptr);
// The same of a given day (a run's 'today').
std::string DataCriacaoXML(std::chrono::year_month_day dia);

// A court namespace: the namespace base (scheme and host, a setting) followed by "/murave/xml/" and the word.
using shell::NamespaceTribunal;

struct NamespacesDocumento {
    std::string padrao;
    std::string aux;
    std::string cadc;  // empty for the registers document, which does not declare it
    std::string gen;
};
NamespacesDocumento Namespaces(TDocumentoMensal documento, std::string_view base);

std::string PastaEsquema(TDocumentoMensal documento);
std::string NomeEsquema(TDocumentoMensal documento, int mes, int anoLayout);
// The value of xsi:schemaLocation: the default namespace URI, a blank and "../<folder>/<schema>.XSD".
std::string LocalizacaoEsquema(TDocumentoMensal documento, int mes, int anoLayout, std::string_view base);
// gen:TipoDocumento of the Descritor.
std::string TipoDocumento(TDocumentoMensal documento, std::string_view tipoPacote, int mes);

// What one document of the package is written for.
struct PedidoDocumentoMensal {
    TDocumentoMensal documento = TDocumentoMensal::BalanceteContabil;
    int mes = 1;                  // 1 to 12, 13 partial closing, 14 final closing
    std::string tipoPacote;       // "BALANCETE-ISOLADO" or "BALANCETE-CONJUNTO"
    int anoExercicio = 0;         // the fiscal year of the client record (MEXER)
    int anoLayout = 0;            // the layout year (AnoLayout of the configured fiscal year)
    int entidadeTribunal = 0;     // the entity's court code (TABEMPRESA.CODMURAVE)
    std::string entidade;         // the ledger entity code, for the PCASP_LOG row
    std::string municipio;        // the municipality code
    std::string dataCriacao;      // the date of the run, "YYYY-MM-DD"
    bool reenvio = false;         // registers only: the re-send document
    std::string baseNamespace;    // the court's namespace base (setting)
    std::string sufixoParte;      // current accounts of one part: "_Parte1" to "_Parte7", after ".XML"
};

// Checks the values that go into names (month 1 to 14, a known package type, a four-digit layout year);
// std::invalid_argument with a Portuguese message otherwise.
void ValidaPedido(const PedidoDocumentoMensal& pedido);

// The file name of the document, and the older names of the same document and month.
std::string NomeArquivo(const PedidoDocumentoMensal& pedido);
std::vector<std::string> NomesAntigos(const PedidoDocumentoMensal& pedido);

// Steps 2 to 5 of the frame: the root bound under its name, version and encoding, the namespace
// declarations in their order and xsi:schemaLocation. Returns the root element.
qvor::xml::TXMLNode IniciaRaiz(qvor::xml::TXMLDocument& documento, const PedidoDocumentoMensal& pedido);

// The Descritor block, its children in the order written.
void PreencheDescritor(const UContasContabeis::TXMLDescritorContabil_t& descritor, const PedidoDocumentoMensal& pedido);
void PreencheDescritor(const MURAVE_CONTASCORRENTES_2026_A::TXMLDescritorContabil_t_gen& descritor,
                       const PedidoDocumentoMensal& pedido);
void PreencheDescritor(const MURAVE_CADASTROSCONTABEIS_2026_A::TXMLDescritor_t_gen& descritor,
                       const PedidoDocumentoMensal& pedido);

// A new document of the package, framed up to and including the Descritor block; the writer adds the body.
template <class Raiz>
struct DocumentoMensal {
    qvor::xml::TXMLDocument documento;
    Raiz raiz;
};
DocumentoMensal<UContasContabeis::TXMLBalanceteContabilGeral_t> NovoBalanceteContabil(const PedidoDocumentoMensal& pedido);
DocumentoMensal<MURAVE_CONTASCORRENTES_2026_A::TXMLCCDetalheMovimentoMensal_t> NovoContasCorrentes(
    const PedidoDocumentoMensal& pedido);
DocumentoMensal<MURAVE_CADASTROSCONTABEIS_2026_A::TXMLCadastrosContabeis_t> NovoCadastros(
    const PedidoDocumentoMensal& pedido);

// ---- the save ----

// A document file being written while its document is built (the saver's temporary file): the text arrives
// through Escreve; Conclui puts the file in place. Destroyed before Conclui, nothing is left on disk.
class IArquivoXMLEmCurso : public qvor::xml::ISaidaTexto {
public:
    virtual void Conclui() = 0;
};

// The shared XML file saver: writes the lines to the file with the declaration, the banner and the tag's
// rules; raises on failure.
class ISalvadorXML {
public:
    virtual ~ISalvadorXML() = default;
    virtual void SalvaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                                 const std::string& tag) = 0;
    // The same file written piece by piece, the same bytes; null when the saver takes whole line lists only.
    virtual std::unique_ptr<IArquivoXMLEmCurso> AbreArquivoXML(const std::filesystem::path& /*arquivo*/,
                                                               const std::string& /*tag*/) {
        return nullptr;
    }
};

// The PCASP_LOG row of a saved document (month as two digits, kind, entity).
class IRegistroPcaspLog {
public:
    virtual ~IRegistroPcaspLog() = default;
    virtual void GravaLogPCASP(const std::string& referencia, const std::string& tipo, const std::string& empresa) = 0;
};

struct ResultadoSalvamento {
    std::filesystem::path arquivo;
    std::vector<std::filesystem::path> antigosNaoRemovidos;  // older files that were present and stay
};

// The document's text handed to the saver: to `emCurso` when the document was written ahead into it (then
// concluded), otherwise piece by piece into a file the saver opens, or as the line list to a saver that takes
// whole lists only. Raises what the saver raises.
void SalvaDocumentoXML(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo,
                       const std::string& tag, ISalvadorXML& salvador, IArquivoXMLEmCurso* emCurso = nullptr);

// Step 8 and 9: hands the lines to the saver; on failure shows the collector message and passes the failure
// on (no older file is deleted, no PCASP_LOG row). Once the new file is in place, deletes the older names of
// the document and appends the PCASP_LOG row (ledger balance and current accounts only).
// When `emCurso` is given (AbreDocumentoMensal), the document's remaining text goes to it and it is concluded;
// otherwise a saver that writes piece by piece gets the whole text, any other saver the line list.
ResultadoSalvamento SalvaDocumentoMensal(const qvor::xml::TXMLDocument& documento, const PedidoDocumentoMensal& pedido,
                                         const std::filesystem::path& pastaSaida, ISalvadorXML& salvador,
                                         shell::INotificador& notificador, IRegistroPcaspLog* registroLog,
                                         IArquivoXMLEmCurso* emCurso = nullptr);

// For a document whose long list is written while it is built: opens the request's file through the saver and
// sets the document to write ahead into it (qvor::xml::DescarregaAnteriores). Null, and the document left as
// it is, when the saver takes whole line lists only. The answer must outlive the document's writing and be
// handed to SalvaDocumentoMensal.
std::unique_ptr<IArquivoXMLEmCurso> AbreDocumentoMensal(qvor::xml::TXMLDocument& documento,
                                                        const PedidoDocumentoMensal& pedido,
                                                        const std::filesystem::path& pastaSaida,
                                                        ISalvadorXML& salvador);

}  // namespace qvor::monthly::xml
