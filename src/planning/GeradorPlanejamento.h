// The frame every planning document generator stands on: the seven generators of the planning screen (the
// planning register, the initial and updated PPA, LDO and LOA) share the events record with its four
// callbacks, the step status codes, the document set-up (root, namespaces, schema location), the Descritor
// block, the query pattern, the step protocol, the value formats and the two ways a run fails.
//
// A document generator derives from TGeradorPlanejamentoBase and from its own interface below, and its
// GerarArquivo copies the run arguments into its run fields and hands its section builders to Gera:
//
//   class TGeradorLDO final : public TGeradorPlanejamentoBase, public IGeradorLDOInicial {
//   public:
//       TGeradorLDO(db::Connection& c, int db, TEventosLDO e, TOpcoesGerador o = {})
//           : TGeradorPlanejamentoBase(TTipoGerador::LDOInicial, c, db, std::move(e), std::move(o)) {}
//       const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) override {
//           FExercicio = Exercicio;
//           return Gera(Exercicio, [&] {
//               Descritor(Raiz().ChildNode("Descritor"), Exercicio, CodEntidade, CodMunicipio);
//               auto q = NovaConsulta("SELECT ... FROM PPA_CADASTRO A WHERE A.MODULO = :MODULO" + FiltraDB("A", "AND"));
//               q->ParamByName("MODULO").SetString("LDO");
//               PercorreEtapa("Legislação", *q, [&](db::Query& linha) { ... });
//           });
//       }
//   };
//
// The returned lines belong to the generator: the caller saves them while it holds the generator. Generators
// run on the thread that calls them (the screen's); callbacks are called synchronously, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/xml/Documento.h"
#include "platform/xml/TextoEmLinhas.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::planning {

// The first year of the current plan cycle: the LDO and LOA generators map the plan's four year columns to
// 2026 to 2029, and the initial LOA names the 2026 schema whatever the year.
inline constexpr int kAnoInicioPlano = 2026;

// The folder of the planning schemas in xsi:schemaLocation, relative to the document.
inline constexpr const char* kPastaEsquemas = "../pecasplanejamento/";
// The XML Schema instance namespace (prefix "xsi").
inline constexpr const char* kNamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";

// Step status codes: the index of the status icon of the screen's file log.
inline constexpr int kEstadoErroCritico = 0;    // critical error in the document ("ERRO CRÍTICO: ", "ERRO: ", "Erro: ")
inline constexpr int kEstadoGerado = 1;         // generated successfully
inline constexpr int kEstadoPreenchendo = 2;    // being filled (every new step line)
inline constexpr int kEstadoProblemaDados = 3;  // problems retrieving data (a required record missing)
inline constexpr int kEstadoAlerta = 4;         // indicative alert ("Alerta Indicativo: ")
inline constexpr int kEstadoOrientacao = 6;     // advice line under an alert
inline constexpr int kEstadoMantem = -1;        // OnProgresso only: leave the status unchanged

// The line that closes a finding in the error log (55 hyphens), and the longer one of the initial LOA (80).
inline constexpr const char* kSeparadorAchado = "-------------------------------------------------------";
inline constexpr const char* kSeparadorAchadoLongo =
    "--------------------------------------------------------------------------------";

// The four callbacks a generator reports through; any of them may be empty.
struct TEventosPlanejamento {
    // A new step begins: its caption and the number of parts of its progress bar (position back to 0).
    std::function<void(const std::string& etapa, int partes)> OnInicioEtapa;
    // Progress inside the step: a position > 0 moves the bar (0 leaves it); a non-empty text replaces the
    // step's description; a status >= 0 becomes the step's status (kEstadoMantem leaves it).
    std::function<void(int posicao, const std::string& descricao, int estado)> OnProgresso;
    // The current step ends: a step still being filled (2) becomes generated (1).
    std::function<void()> OnFimEtapa;
    // One finding: one line of the error log, and the current step's new status.
    std::function<void(const std::string& mensagem, int estado)> OnErro;
};
// The namesakes of the seven generators: one record, one shape.
using TEventosPPA = TEventosPlanejamento;
using TEventosLDO = TEventosPlanejamento;
using TEventosLOA = TEventosPlanejamento;
using TEventosCadastro = TEventosPlanejamento;
using TEventosPPAAtu = TEventosPlanejamento;
using TEventosLDOAtu = TEventosPlanejamento;
using TEventosLOAAtu = TEventosPlanejamento;

// Document number formats: the point at the source, never the locale. Amounts shown in step captions and
// finding texts use the display format instead (os::FormatoNumero::Exibicao(), "#,##0.00") and never reach a
// document; whole numbers (years, codes, counts) are written as plain decimal digits.
//
// A money value as document text "0.00": two decimals rounded half away from zero, "." as separator, no
// grouping, "-" for negatives (1234567.5 -> "1234567.50", 0.005 -> "0.01", -12.3 -> "-12.30").
std::string FormataValorXML(const db::Decimal& valor);
// A fractional value as document text "0.######": up to six decimals (rounded half away from zero) without
// trailing zeros, no point for whole values (0.1234567 -> "0.123457", 3 -> "3", 2.5 -> "2.5").
std::string FormataDecimalXML(const db::Decimal& valor);

// ---- the seven generators ----

enum class TTipoGerador { Cadastro, PPAInicial, LDOInicial, LOAInicial, PPAAtualizado, LDOAtualizada, LOAAtualizada };

// How an exception that escapes a section builder ends the run.
enum class TFalhaGerador {
    Propaga,      // the lines are still taken, OnFimEtapa fires once more, and the exception reaches the caller
    RegistraErro  // OnErro(prefix + message, 0), no result (null), no further OnFimEtapa
};

// One row of the table of the seven generators.
struct TDescricaoGerador {
    TTipoGerador tipo;
    const char* classe;          // "TGeradorPPA"
    const char* nomeInterface;   // "IGeradorPPAInicial"
    const char* unidade;         // "murave.ppa.inicial"
    const char* raiz;            // the document element, in the planning namespace
    const char* tipoDocumento;   // gen:TipoDocumento
    const char* esquema;         // the schema file name before the year ("MURAVE_PPA_INICIAL_")
    int anoEsquemaFixo;          // 0: the year of the run; otherwise that year always
    TFalhaGerador falha;
    const char* prefixoFalha;    // RegistraErro: the OnErro prefix ("Erro fatal: ")
    bool fimEtapaAposPreparo;    // set-up step 6: OnFimEtapa once before the sections
};

// The table of the seven generators, in the order of the enumeration.
const std::vector<TDescricaoGerador>& GeradoresPlanejamento();
const TDescricaoGerador& DescricaoGerador(TTipoGerador tipo);
// The schema file name of a run: "MURAVE_PPA_INICIAL_2026_A.XSD" (the fixed year where the table gives one).
std::string EsquemaGerador(TTipoGerador tipo, int ano);

// The planning namespaces: the default one ("/murave/xml/planejamento"), "aux" and "gen".
struct NamespacesPlanejamento {
    std::string padrao, aux, gen;
};
NamespacesPlanejamento NamespacesDoPlanejamento(std::string_view base);

// ---- the generators' interfaces (what the planning screen calls) ----

using TLinhasXML = std::vector<std::string>;

// The planning register's kind of run.
enum class TTipoGeracaoCadastro { tgInicial, tgQuadrimestral, tgReenvio };

class IGeradorCadastroPlanejamento {
public:
    virtual ~IGeradorCadastroPlanejamento() = default;
    virtual const TLinhasXML* GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio,
                                           TTipoGeracaoCadastro Tipo, int Quadrimestre) = 0;
};
class IGeradorPPAInicial {
public:
    virtual ~IGeradorPPAInicial() = default;
    virtual const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) = 0;
};
class IGeradorLDOInicial {
public:
    virtual ~IGeradorLDOInicial() = default;
    virtual const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) = 0;
};
class IGeradorLOAInicial {
public:
    virtual ~IGeradorLOAInicial() = default;
    virtual const TLinhasXML* GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio) = 0;
};
class IGeradorPPAAtualizado {
public:
    virtual ~IGeradorPPAAtualizado() = default;
    virtual const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                           const std::string& CodMunicipio) = 0;
};
class IGeradorLDOAtualizada {
public:
    virtual ~IGeradorLDOAtualizada() = default;
    virtual const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                           const std::string& CodMunicipio) = 0;
};
class IGeradorLOAAtualizada {
public:
    virtual ~IGeradorLOAAtualizada() = default;
    virtual const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                           const std::string& CodMunicipio) = 0;
};

// What an installation gives every generator besides the connection, the partition and the callbacks.
struct TOpcoesGerador {
    std::string baseNamespace;               // the court's host origin (MURAVE.INI [XML] NAMESPACE_BASE)
    const os::IRelogio* relogio = nullptr;   // "today"; null: the program's clock
};

// ---- the generator base ----

class TGeradorPlanejamentoBase {
public:
    // Keeps the connection (not owned), the partition number (-1: no partition structure) and a copy of the
    // callbacks; reads nothing.
    TGeradorPlanejamentoBase(TTipoGerador tipo, db::Connection& AConexao, int ADB, TEventosPlanejamento AEventos,
                             TOpcoesGerador opcoes = {});
    virtual ~TGeradorPlanejamentoBase();
    TGeradorPlanejamentoBase(const TGeradorPlanejamentoBase&) = delete;
    TGeradorPlanejamentoBase& operator=(const TGeradorPlanejamentoBase&) = delete;

    const TDescricaoGerador& Descricao() const { return descricao_; }

protected:
    // Set-up steps 2 to 7 around the section builders, with the document's failure variant: a fresh document
    // (version "1.0", encoding "ISO-8859-1"), the root (CriaRaiz), the namespaces default, "aux" and "gen",
    // xsi:schemaLocation with the schema of `anoEsquema` (the first GerarArquivo argument), OnFimEtapa where
    // the table says so, the sections, then the lines and OnFimEtapa. "Today" is read once, here.
    // Answers the lines, or null when an updated document's run failed.
    const TLinhasXML* Gera(int anoEsquema, const std::function<void()>& secoes);

    // The document element of the run. By default a new element of the table's root name; an updated
    // document whose binding creates its own document overrides it, moving that document into `documento`.
    virtual xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento);

    // The Descritor block as its own step ("Descritor", 1 part): gen:AnoExercicio, gen:TipoDocumento,
    // gen:Entidade, gen:Municipio, gen:DataCriacaoXML (the run's date), then `adicionais` (the document's
    // further elements, and any progress its Part sends before the end), then OnFimEtapa.
    void Descritor(xml::TXMLNode descritor, int AnoExercicio, int CodEntidade, const std::string& CodMunicipio,
                   const std::function<void(xml::TXMLNode&)>& adicionais = {});

    // The query pattern: a query on FConexao that fetches every row when it opens (so a list step knows its
    // count); the caller sets every value through parameters.
    std::unique_ptr<db::Query> NovaConsulta(std::string sql) const;
    // The partition condition of FDB (empty on a database without partitions): " AND A.DB = 3 ".
    std::string FiltraDB(std::string_view alias, std::string_view conj) const;
    // Opens the query, hands every row to `linha` front to back and closes it on every path; answers the count.
    int Percorre(db::Query& q, const std::function<void(db::Query&)>& linha);
    // A list step: opens the query, OnInicioEtapa(caption, count), per row `linha` then OnProgresso(k, "", 1),
    // OnFimEtapa; closes on every path. With `fimNaFalha`, a row that fails still fires OnFimEtapa (once the step
    // has begun). Answers the count.
    int PercorreEtapa(const std::string& etapa, db::Query& q, const std::function<void(db::Query&)>& linha,
                      bool fimNaFalha = false);

    // The callbacks (each does nothing when empty).
    void InicioEtapa(const std::string& etapa, int partes) const;
    void Progresso(int posicao, const std::string& descricao, int estado) const;
    void FimEtapa() const;
    void Erro(const std::string& mensagem, int estado) const;

    // The run's date, "yyyy-mm-dd" (read from the clock when Gera starts).
    const std::string& DataCriacao() const { return dataCriacao_; }
    const std::string& BaseNamespace() const { return opcoes_.baseNamespace; }
    // The document element of the current run (valid inside the sections).
    xml::TXMLNode Raiz() const { return raiz_; }
    xml::TXMLDocument& Documento() { return FDoc; }
    // A new item of the document's long list (the items of it children of one element, that element holding
    // no text of its own): the items in front of it are finished, so their lines are taken now and they are
    // freed; views of them must no longer be used. The lines are those the whole document would give.
    void Adianta(const xml::TXMLNode& item);

    db::Connection& FConexao;
    TEventosPlanejamento FEventos;
    int FDB;

private:
    const TDescricaoGerador& descricao_;
    TOpcoesGerador opcoes_;
    xml::TXMLDocument FDoc;
    xml::TXMLNode raiz_;
    TLinhasXML linhas_;
    std::unique_ptr<xml::SaidaLinhas> saida_;  // the document's text taken into linhas_ as it is written
    std::string dataCriacao_;
};

}  // namespace qvor::planning
