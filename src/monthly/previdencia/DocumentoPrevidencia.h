#pragma once
// The frame every pension-fund document of the monthly package is written in: the document's names
// (label, schema, file), the root with its namespaces and schema location, the Descritor block, the
// run's report (file-log rows, status, bars, error log), the cancel tests and the save.
//
//   previdencia::QuadroPrevidencia q(mensais, previdencia::kCadastroFundos, opcoes, "2026");
//   B::TXMLCadastrosFundosInvestimento_t raiz(q.Raiz());
//   q.IniciaDescritor(raiz.Descritor());        // the empty Descritor first, then filled
//   ... the writer's body, q.Erro(linha) for each finding ...
//   if (!q.Cancelou()) q.Salva();               // shows the collector message and raises on failure
//
// Files: nothing is deleted before the writer's outcome is known. The saver writes a temporary file and
// renames it over the final name, so a cancel or a failed save leaves the earlier file whole. The fund
// register, ending normally with nothing to write, removes the earlier file itself (RemoveAnterior); the
// statements and the instalment register without their source rows leave it in place (SemFonte).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "monthly/xml/DocumentoMensal.h"
#include "platform/db/DateTime.h"
#include "platform/xml/Documento.h"

namespace qvor::db {
class Field;
}

namespace qvor::monthly {
class TdmMensais;
}

namespace qvor::monthly::previdencia {

// The two namespace families of the pension documents.
enum class FamiliaPrevidencia {
    FundosInvestimento,  // ".../murave/xml/fundosinvestimento"
    Demonstrativos,      // ".../murave/xml/demonstrativosprevidenciarios"
};

// One pension document: what the shared steps need of it.
struct DocumentoPrevidencia {
    const char* rotulo;          // the status label, also the caption of its file-log rows
    const char* raiz;            // the root element
    FamiliaPrevidencia familia;
    const char* prefixoEsquema;  // the schema name without the layout year and "_A"
    int indiceLayout;            // the schema's position among the fiscal year's layout names
    const char* tipoDocumento;   // gen:TipoDocumento
    const char* prefixoArquivo;  // the file name before the year
    const char* tagSalvador;     // the XML file saver's family tag
};

extern const DocumentoPrevidencia kCadastroFundos;   // investment-fund register
extern const DocumentoPrevidencia kMovimentoFundos;  // investment-fund movements
extern const DocumentoPrevidencia kReceitaPrevidenciaria;  // pension-revenue statement (DRPR)
extern const DocumentoPrevidencia kRentabilidade;          // investment-return statement (DREI)
extern const DocumentoPrevidencia kCadastroParcelamentos;  // instalment-agreement register
extern const DocumentoPrevidencia kMovimentoParcelamentos; // instalment-agreement movements

// The family's namespace: the court's namespace base (the setting every court namespace uses) followed by
// "/murave/xml/" and the family's word; and that word, which is also the schema's folder.
std::string NamespacePrevidencia(std::string_view base, FamiliaPrevidencia familia);
std::string PastaPrevidencia(FamiliaPrevidencia familia);
// The schema name: the fiscal year's layout name for the document when the screen handed them over,
// otherwise the prefix, the layout year (2014 for any year up to 2014) and "_A".
std::string NomeEsquemaPrevidencia(const DocumentoPrevidencia& documento, const std::vector<std::string>& nomesLayout,
                                   int anoFiscal);
// xsi:schemaLocation: the namespace, a blank, "./<folder>/", the schema name and ".XSD".
std::string LocalizacaoEsquemaPrevidencia(const DocumentoPrevidencia& documento, std::string_view base,
                                          std::string_view esquema);
// The file name: prefix, year, "_", the month as two digits, "_ENT_", the entity and ".XML". The pieces
// are checked (a four-digit year, a month 1 to 14, an entity of digits); std::invalid_argument otherwise.
std::string NomeArquivoPrevidencia(const DocumentoPrevidencia& documento, std::string_view ano, int mes,
                                   std::string_view entidade);

// ---- value formats of the six documents ----

// An amount or percentage: read typed, rounded to four decimals, written "0.00" (point, no grouping);
// a null column is "0.00".
std::string ValorDocumento(const db::Field& campo);
// A quantity of quotas: the same four-decimal value written "0.000000".
std::string CotasDocumento(const db::Field& campo);
// "YYYY-MM-DD".
std::string DataDocumento(db::TDateTime data);
// The column's text as the data layer reads it, every comma turned into a point.
std::string TextoComPonto(const db::Field& campo);
// The column's text ("" for null).
std::string TextoCampo(const db::Field& campo);
// Number of characters of a UTF-8 text.
int Caracteres(std::string_view texto);
// A note worth writing: something is left besides blanks and control characters.
bool NotaPresente(std::string_view texto);
// The first `n` characters of a UTF-8 text.
std::string PrimeirosCaracteres(std::string_view texto, int n);

// The failure of a save, after the collector message was shown: the one failure a pension writer passes on.
class FalhaSalvamento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a pension writer needs besides the monthly module.
struct OpcoesPrevidencia {
    std::string baseNamespace;                     // the court's namespace base (setting)
    xml::ISalvadorXML* salvador = nullptr;         // the shared XML file saver (required)
    shell::INotificador* notificador = nullptr;  // the wait window and the collector message (optional)
    std::string dataCriacao;                       // gen:DataCriacaoXML, "YYYY-MM-DD" (empty: the program's today)
};

// How a pension writer ended.
struct ResultadoPrevidencia {
    bool gravado = false;          // the file is in place
    bool cancelado = false;
    bool semDados = false;         // ended normally with nothing to write (no file; an earlier one removed)
    bool preCondicao = false;      // stopped by its pre-check (message shown and logged, no file)
    std::filesystem::path arquivo; // the file's path once the name is known
    int linhas = 0;                // source rows written
};

// The shared steps of one pension document.
class QuadroPrevidencia {
public:
    // Steps 1 to 5: the label, the file name (the year as given), the new document with its root bound under
    // an empty namespace, version "1.0", encoding "ISO-8859-1", the declarations default, "gen" and "fi" in
    // that order, and xsi:schemaLocation.
    QuadroPrevidencia(TdmMensais& mensais, const DocumentoPrevidencia& documento, const OpcoesPrevidencia& opcoes,
                      const std::string& ano);
    QuadroPrevidencia(const QuadroPrevidencia&) = delete;
    QuadroPrevidencia& operator=(const QuadroPrevidencia&) = delete;

    qvor::xml::TXMLNode Raiz() const { return raiz_; }
    const qvor::xml::TXMLDocument& Documento() const { return documento_; }
    const std::filesystem::path& Arquivo() const { return arquivo_; }

    // Steps 6 to 8 around the Descritor block, which the caller reached through its root's accessor (so it
    // is the root's first child): the file-log row "Descritor", then gen:AnoExercicio (the client record's
    // fiscal year), gen:TipoDocumento, gen:Entidade (the court code), gen:Municipio, gen:DataCriacaoXML and,
    // for the kinds that carry it, gen:MesExercicio.
    template <class Descritor>
    void IniciaDescritor(const Descritor& d) {
        AntesDescritor();
        d.SetAnoExercicio(anoExercicio_);
        d.SetTipoDocumento(documento_tipo_);
        d.SetEntidade(entidadeTribunal_);
        d.SetMunicipio(municipio_);
        d.SetDataCriacaoXML(dataCriacao_);
        if constexpr (requires { d.SetMesExercicio(1); }) d.SetMesExercicio(mes_);
        DepoisDescritor();
    }

    // A finding of the body: one error-log line; the document's status falls to 0.
    void Erro(const std::string& linha);
    // A failure already reported (a source query that did not open): the status falls to 0.
    void MarcaErro() { estado_ = 0; }
    int Estado() const { return estado_; }
    // The status of the document to the row added last.
    void AplicaEstado();

    // Lets window messages through and answers whether the user asked to stop (once confirmed, every later
    // test answers so without asking again).
    bool Cancelou();

    // Step 11: the wait window, the lines to the saver under the document's tag. On failure the collector
    // message is shown, the file-log row gets status 0 and FalhaSalvamento goes on to the caller.
    void Salva();
    // The earlier file of this name, for a writer that ended with nothing to write; an "ERRO: " line when it
    // cannot be removed.
    void RemoveAnterior();

private:
    void AntesDescritor();
    void DepoisDescritor();

    TdmMensais& m_;
    const DocumentoPrevidencia& d_;
    const OpcoesPrevidencia& o_;
    qvor::xml::TXMLDocument documento_;
    qvor::xml::TXMLNode raiz_;
    std::filesystem::path arquivo_;
    int anoExercicio_ = 0;
    std::string documento_tipo_;
    int entidadeTribunal_ = 0;
    std::string municipio_;
    std::string dataCriacao_;
    int mes_ = 0;
    int estado_ = 1;
    bool cancelado_ = false;
};

// A writer whose source holds no row for its period: the document's label, the file-log row "Descritor" at
// status 2 then 0, the lines in the error log; nothing is written and an earlier file of that name stays.
ResultadoPrevidencia SemFonte(TdmMensais& mensais, const DocumentoPrevidencia& documento,
                              const std::vector<std::string>& linhas);

// Runs a writer's body: any failure but a failed save is reported in the run (status 0, an "ERRO: " line and
// a warning box) and ends the writer without a file; a failed save goes on.
template <class Corpo>
ResultadoPrevidencia ExecutaEscritor(TdmMensais& mensais, Corpo&& corpo);
void RelataFalha(TdmMensais& mensais, const std::exception& e);
template <class Corpo>
ResultadoPrevidencia ExecutaEscritor(TdmMensais& mensais, Corpo&& corpo) {
    try {
        return corpo();
    } catch (const FalhaSalvamento&) {
        throw;
    } catch (const std::exception& e) {
        RelataFalha(mensais, e);
        return {};
    }
}

// A writer stopped by the user: true, and the result marked cancelled.
bool Cancelado(QuadroPrevidencia& quadro, ResultadoPrevidencia& r);
// The end of a writer: the document saved, unless the user stops it first.
ResultadoPrevidencia Conclui(QuadroPrevidencia& quadro, ResultadoPrevidencia& r);

// The start of a writer: the client record read again, the month argument checked (its number) and the run's
// entity; the month as given, trimmed.
struct InicioEscritor {
    int mes;
    long long entidade;
    std::string mm;
};
InicioEscritor IniciaEscritor(TdmMensais& mensais, const std::string& Mes);

// The pension writers' shared look-ups.

// Group mode: the client record's ZMV_TIPOBALANC is "G" (the documents cover every entity sharing the
// chosen entity's court code).
bool ModoGrupo(TdmMensais& mensais);
// The run's entity, checked to be digits.
long long EntidadeDaExecucao(const TdmMensais& mensais);
// A writer's month argument, "01" to "12", checked to be the run's month; std::invalid_argument otherwise.
int MesDoArgumento(const TdmMensais& mensais, const std::string& Mes);
// The entity scope of a statement whose fund owner's TABEMPRESA row has the alias `empresa` and whose own
// entity column is `coluna`: every entity with the chosen entity's court code in group mode, the chosen
// entity otherwise; the value bound as :ENT.
std::string EscopoEntidade(const TdmMensais& mensais, bool grupo, const std::string& empresa, const std::string& coluna);

}  // namespace qvor::monthly::previdencia
