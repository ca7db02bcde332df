#pragma once
// The frame of the older-layout bid, contract and execution document generators (every generator of the
// bid-documents screen stands on it): one run object per call, the five shared routines and the completion.
//
//   class TGeradorExemplo final : public TGeradorLicitacao {
//       const TDescricaoGerador& Descricao() const override;          // base name, family tag, texts, counters
//       bool Escreve(TExecucaoLicitacao& run) override {              // the document's own steps
//           run.AbreConsulta("Registro de Preço", TMURAVE_LicSQL::sql_lic(...), run.QrGeral);
//           if (run.QrGeral.IsEmpty()) return false;                  // nothing marked: no file, no message
//           for (...) { ... run.AdicionaErro("..."); ... run.Registro.MarcaEnviado(...); run.AdicionaArquivo(...); }
//           return true;
//       }
//   };
//   TGeradorExemplo g;  GeraDocumento(g, argumentos, ambiente);
//
// A run reports through shell::IRelatorioExecucao (the file-log row of its query with state 0 errors,
// 1 generated, 2 being filled; the memo; the bar; the page control) and keeps the screen's current row
// (LinhaArquivoAtual). It collects every data finding and goes on; with any finding it writes no file, marks
// nothing and drops its pending file-log rows. Otherwise the completion works in one transaction of its own:
// the batch number under the lock of its table (it names the file, base name less its last four characters +
// "_LT" + N + ".XML"), the generator's completion hook, the bytes to "<name>.tmp", the register rows, the
// file log (MURAVE4_ARQUIVOS: the bytes read from the ".tmp" file stored once, a row per record naming them),
// the rename over the final name, the commit; any
// failure rolls all back, removes the temporary file and keeps the earlier file. Everything runs on the
// calling (main) thread.
//
// A generator that writes ahead (TDescricaoGerador::escreveAntes) has its document's text written while it walks,
// by the saver (ISalvadorArquivoXML::Antecipa), to a file of a provisional name in the output folder
// ("<base name less its last four characters>_EM_CURSO_<id>.XML.tmp"); the completion writes the rest of the text
// and moves the file to "<name>.tmp", and goes on as above. The run holds the folder (the publishing journal's
// lock file) from before that file is made, so that no other run takes it for an abandoned one, and clears the
// temporary files stopped runs left there first; a run stopped by force while it walks leaves its file to the
// next run's clearing. A saver that cannot write ahead, or a folder where the file cannot be made, keeps the
// whole document to the completion.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bids/RegistroEnvio.h"
#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/Query.h"
#include "platform/xml/Documento.h"
#include "shell/Notificador.h"
#include "shell/RelatorioExecucao.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/SalvadorArquivoXML.h"

namespace qvor::datamodules {
class TDM;
}
namespace qvor::os {
class IRelogio;
}

namespace qvor::bids {

// The layout year of the older bid documents (layout names end in "2026_A"; their AnoExercicio).
inline constexpr const char* kAnoLayoutLicitacao = "2026";
// The document's layout (schema) name: the prefix, the layout year and "_A".
std::string NomeLayout(std::string_view prefixo);

// Texts of the frame.
inline constexpr const char* kSalvandoArquivo = "Salvando Arquivo...";
inline constexpr const char* kErroRegistrarEnvio = "Erro ao registrar o Envio!!! ";
// The short form, alone in its box.
inline constexpr const char* kErroRegistrarEnvioCurto = "Erro ao registrar o Envio!!!";
inline constexpr const char* kErroGravarLogArquivos = "Erro ao Gravar Log dos Arquivos !!!";
inline constexpr const char* kErroGerarOsArquivos = "Erro ao Gerar o(s) Arquivo(s)!!!";
inline constexpr const char* kArquivosGeradosSucesso = "Arquivo(s) gerado com sucesso!!!";

// The generator contract's arguments, as the driver passes them.
struct ArgumentosGeracao {
    std::string municipio;     // 1: the 4 characters of SIAFI_CODIGO
    int codigoEntidade = 0;    // 2: TABEMPRESA.CODMURAVE of the entity (0 when null)
    std::string pasta;         // 3: the output folder as MURAVE.INI holds it
    std::string layout;        // 4: the document's layout name
    std::string empresa;       // 5: EmpresaSelecionada
    std::string instrumento;   // 6: "CONTRATO" or "EMPENHO" (the adjustment generator only)
};

// The screen's file list as the runs share it: the row of the document being generated (LinhaArquivoAtual,
// -1 before the first) and the rows the list holds (the driver empties the list and sets 0, leaving the row).
struct TListaArquivos {
    int LinhaArquivoAtual = -1;
    int linhas = 0;
};

// What a run reports through and works with.
struct AmbienteGeracao {
    datamodules::TDM* dm = nullptr;                 // the main data module (required)
    shell::IRelatorioExecucao* tela = nullptr;      // the screen's run report (required)
    TListaArquivos* lista = nullptr;                // the file list's rows, shared with the driver (required)
    shell::INotificador* notificador = nullptr;     // the wait window (none: no window)
    shell::ISalvadorArquivoXML* salvador = nullptr; // none: the shell's saver with the generator's family tag
    const os::IRelogio* relogio = nullptr;          // "today" (none: the system clock)
    shell::OpcoesSalvaArquivoXML salvamento;        // banner version, recent-files list
};

// One pending file-log row (MURAVE4_ARQUIVOS) of a record written to the document.
struct LinhaArquivoRegistro {
    std::string chave, chave2, chave3;
};

class TExecucaoLicitacao;
struct TConclusaoLicitacao;

// What a run does with the per-file bar before its own steps.
enum class InicioBarra {
    Zera,          // 0 of 0 parts
    SoConcluidas,  // 0 parts done, the total as the last run left it
    Mantem,        // untouched until the run's query opens
};

// What differs from one generator to another.
struct TDescricaoGerador {
    std::string nomeBase;                 // "MURAVE4_0_REGISTRO_PRECO.XML"
    std::string familia;                  // the XML saver's family tag ("LIC_REG_SIM"), "" for none
    bool paginas = true;                  // takes the page control (shows page 1 on findings)
    std::string mensagemErros;            // shown once after findings ("" none)
    std::string mensagemSucesso;          // shown after the file is stored ("" none)
    std::string tabelaArquivo;            // TABELA of the file-log rows ("CADLICITACAO")
    ContadorEnvio lote = ContadorEnvio::LoteLicitacao;   // the batch counter
    std::vector<ContadorEnvio> contadoresConclusao;      // counters the completion hook takes numbers from
    // The user of the file-log rows and of the audit lines (none: TDM::GetQVOR_Login).
    std::function<std::string(datamodules::TDM&)> usuario;
    // The box of a failed send register ("": kErroRegistrarEnvio, two carriage returns, "Erro: " and the message).
    std::string mensagemRegistro;
    // When set, the box of a failed send register is made from the database's message (before mensagemRegistro).
    std::function<std::string(const std::string& erro)> textoRegistro;
    InicioBarra inicioBarra = InicioBarra::Zera;
    // The document is written ahead while the generator walks its records: the generator hands each record
    // over with xml::DescarregaAnteriores as it starts the next one, so that the tree holds the record being
    // written only, and nothing (its completion hook included) changes a record once the next one has begun.
    bool escreveAntes = false;
};

class TGeradorLicitacao {
public:
    virtual ~TGeradorLicitacao() = default;
    virtual const TDescricaoGerador& Descricao() const = 0;
    // Builds the document in `run` (its query through AbreConsulta, findings through AdicionaErro, the marks
    // in run.Registro, the file-log rows through AdicionaArquivo). False: there was nothing to write (the row
    // is then marked generated by the generator; no file, no message).
    virtual bool Escreve(TExecucaoLicitacao& run) = 0;
    // The completion hook: in the completion's transaction, after the batch number, before the bytes are
    // written; takes numbers from `c.contadores` into the document and the register. A failure rolls all back.
    virtual void Conclusao(TConclusaoLicitacao& /*c*/) {}
};

// What the completion hook is given.
struct TConclusaoLicitacao {
    db::Transaction& transacao;
    TContadoresEnvio& contadores;
    TExecucaoLicitacao& execucao;
    std::int64_t lote;
};

// The run of one generator: its flags, register, pending file-log rows, queries and "today".
class TExecucaoLicitacao {
public:
    TExecucaoLicitacao(const TGeradorLicitacao& gerador, ArgumentosGeracao argumentos, AmbienteGeracao ambiente);
    ~TExecucaoLicitacao();
    TExecucaoLicitacao(const TExecucaoLicitacao&) = delete;
    TExecucaoLicitacao& operator=(const TExecucaoLicitacao&) = delete;

    const ArgumentosGeracao& Argumentos() const { return args_; }
    const TDescricaoGerador& Descricao() const { return desc_; }
    datamodules::TDM& DM() const { return *amb_.dm; }
    shell::IRelatorioExecucao& Tela() const { return *amb_.tela; }
    int LinhaAtual() const { return amb_.lista->LinhaArquivoAtual; }
    // The partition of the run (TCadCli::GetDB; -1 without partition).
    int Particao() const;
    // The partition condition of the main client record (TCadCli::FiltraDB).
    std::string FiltraDB(const std::string& alias, const std::string& conj) const;

    // "Today", read once from the clock when the run starts: the date as "DD.MM.YYYY", and the moment.
    const std::string& Hoje() const { return hoje_; }
    db::TDateTime Agora() const { return agora_; }

    // The run's own queries on the main connection.
    db::Query QrGeral, QrAux, QrAux2, QrAux3;
    // A bidder's lots from the final classification, or else from the proposals: each on a query of its own, so
    // that its statement stays prepared from bidder to bidder.
    db::Query QrClassificacaoFinal, QrClassificacaoProposta;
    // The document (XML version "1.0", ISO-8859-1).
    xml::TXMLDocument Documento;
    // The send register of the records written.
    TRegistroEnvio Registro;

    bool Erros() const { return erros_; }
    void MarcaErro() { erros_ = true; }

    // ---- the five routines ----
    // One memo line; the current row's state 0; the findings flag raised.
    void AdicionaErro(const std::string& texto);
    // Step: one part more; otherwise the bar's total and completed parts are set.
    void AvancaProgresso(int concluidas, int total, bool passo);
    // A file-log row (the label's text, the count, the description) in state 2; the bar at 0; made current.
    void AdicionaLog(const std::string& descricao, int registros);
    // Opens `q` with the query's text and values; a row with its count (state 2). A failure: the current row
    // 0, "ERRO: " + the message in the memo, the box "Atenção"; the query stays closed and false is answered.
    bool AbreConsulta(const std::string& descricao, const TConsultaLic& consulta, db::Query& q);
    // Sets the current row's state.
    void EstadoLinha(int estado);
    // The status label shows the text.
    void DefineLabel(const std::string& texto);
    // A pending file-log row of a record written (discarded unless the file is stored).
    void AdicionaArquivo(LinhaArquivoRegistro linha);
    const std::vector<LinhaArquivoRegistro>& Arquivos() const { return arquivos_; }

    // The completion (called by GeraDocumento after Escreve answered true).
    void Conclui(TGeradorLicitacao& gerador);
    // The path of the file the last completion stored (empty when none).
    const std::filesystem::path& ArquivoGerado() const { return gerado_; }

    // Starts writing the document ahead when the generator does so and the saver can (GeraDocumento calls it
    // before the generator's steps).
    void IniciaEscritaAntecipada();
    bool EscreveAntes() const { return antecipado_ != nullptr; }

private:
    void ConcluiSemErros(TGeradorLicitacao& gerador);
    shell::ISalvadorArquivoXML& Salvador();
    void DescartaAntecipado() noexcept;

    const TDescricaoGerador& desc_;
    ArgumentosGeracao args_;
    AmbienteGeracao amb_;
    std::string hoje_;
    db::TDateTime agora_{};
    bool erros_ = false;
    std::string rotulo_;
    int primeiraLinha_ = 0;  // the first file-log row of this document
    shell::EstadoBarra barra_;
    std::vector<LinhaArquivoRegistro> arquivos_;
    std::filesystem::path gerado_;
    std::unique_ptr<shell::ISalvadorArquivoXML> salvadorProprio_;  // the shell's, when the caller gave none
    // While the document is written ahead: the run's files, holding the output folder from the walk's start
    // to the completion's end, and the file being written.
    std::unique_ptr<shell::TArquivosDaExecucao> arquivosAntecipados_;
    std::unique_ptr<shell::IArquivoXMLAntecipado> antecipado_;
};

// The whole run of a generator: step 1 (label = base name, bar at 0, register empty), the generator's own
// steps, the completion. An error that leaves the completion (a failed save) reaches the caller after its own
// message ("Erro ao Gerar o xml " + name + "!") and with the row in state 0.
void GeraDocumento(TGeradorLicitacao& gerador, const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente);

// Applies a send register on its own: empty, true and no statement; otherwise one transaction of its own on
// `conexao`, one UPDATE per row, an audit line "SQL" per statement (user `usuario`, values written in) after the
// commit, the register emptied, true. A failure: "Erro ao registrar o Envio!!! ", two carriage returns, "Erro: "
// and the message; rolled back; the register keeps its rows; false.
bool RegistraEnvio(TRegistroEnvio& registro, db::Connection& conexao, datamodules::TCadCli& cadCli,
                   const std::string& usuario, std::int64_t lote = 0);

}  // namespace qvor::bids
