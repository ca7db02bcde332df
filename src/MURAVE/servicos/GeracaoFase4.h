#pragma once
// The frame of a generation run that works off the main thread: what the run needs of its screen, how it
// reaches the main thread, and the findings tree it fills. No widgets here: the generation screen
// implements the panel with its controls, tests with a recorder.
//
// Every call of the panel is made on the main thread: the run hands each screen change, message and
// dialog to the executor, which runs it there and waits for it. The main thread never waits for the run.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "jsonschema/Validation.h"

namespace qvor::db {
class Connection;
struct ConnectionParams;
class Query;
}

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::servicos {

// The images of the findings tree: 0 correct, 1 incorrect, 2 a finding, 8 being generated.
inline constexpr int kImagemCorreto = 0;
inline constexpr int kImagemIncorreto = 1;
inline constexpr int kImagemAchado = 2;
inline constexpr int kImagemGerando = 8;

// What a run shows and reads on its screen. Node handles are the panel's own (0 and above); the root is -1.
class IPainelGeracao {
public:
    virtual ~IPainelGeracao() = default;

    // The entry controls as the user left them.
    virtual std::string EntidadeTexto() const = 0;
    virtual std::string RazaoSocial() const = 0;
    virtual std::string Cnpj() const = 0;
    virtual int Ambiente() const = 0;                  // 1 or 2
    virtual bool TipoMarcado(int indice) const = 0;    // the kinds check list
    virtual void FocaEntidade() = 0;

    // While a run is active: entry controls off, the button "&Cancelar" (images 38, 39); after it the
    // controls on and the button "&Gerar" (images 36, 37).
    virtual void Executando(bool ativo) = 0;
    virtual void MostraPagina(int pagina) = 0;           // 0 "Objetos", 1 "Erros"
    virtual void ImagemPagina(int pagina, int imagem) = 0;  // -1: none
    virtual void BarraDocumento(int posicao) = 0;
    // The document bar's scale: the documents of the run (it starts at 0 of them).
    virtual void TotalDocumentos(int /*total*/) {}
    virtual void BarraGeral(int posicao, int total) = 0;

    virtual void LimpaArvore() = 0;
    // A node under `pai` (-1: at the root) with its text and image, holding the finding when given.
    virtual int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) = 0;
    virtual void ImagemNo(int no, int imagem) = 0;

    virtual void LimpaObjetos() = 0;
    // The objects-list row whose caption equals the name ignoring case, or a new one: caption, count and
    // state image, one of the tree's pictures the legend explains (-1: none). The run keeps one row per
    // kind: its documents so far, "being generated" while it runs, then correct or incorrect.
    virtual void Objeto(const std::string& nome, std::int64_t quantidade, int imagem) = 0;
};

// Runs a piece of work on the main thread and waits for it (called from the run's thread). An empty
// executor runs it where it is called.
using TExecutorPrincipal = std::function<void(const std::function<void()>&)>;

// The court login of a send: e-mail and password, or nothing when the dialog was cancelled.
struct TLoginEnvio {
    std::string email, senha;
};
using TPedeLogin = std::function<std::optional<TLoginEnvio>()>;
// Sends batch documents by their keys (the submission service, behind its wait window).
using TEnviaDocumentos = std::function<void(const std::vector<std::int64_t>&, const std::string& email,
                                            const std::string& senha)>;
// Permission checks: with the refusal shown, and silent.
using TPodeOuAvisa = std::function<bool(const std::string& chave, const std::string& acao)>;
using TPode = std::function<bool(const std::string& chave)>;

// What the generation run needs of the program: the main connection (the run opens a copy of it with the
// partition), the user, the client's CNPJ (the section of MURAVE.ini holding the SIAFI code), MURAVE.ini's
// path, the clock, the permission checks, the send step's login and service, the screen's selection reset,
// and the executor that reaches the main thread.
struct TContextoGeracaoFase4 {
    db::Connection* principal = nullptr;
    int particao = -1;
    std::string login;
    std::string cnpjCliente;
    std::string arquivoMuraveIni;
    const os::IRelogio* relogio = nullptr;  // nullptr: the program's clock
    TPodeOuAvisa podeOuAvisa;               // empty: allowed
    TPode pode;                             // empty: allowed
    TPedeLogin pedeLogin;                   // empty: no login, nothing sent
    TEnviaDocumentos envia;                 // empty: the Fase 4 submission service
    std::function<void()> resetarSelecao;   // the screen's ResetarSelecao
    TExecutorPrincipal executor;            // empty: in place
};

// A saved batch: its number, its key and the keys of its documents in status "Gerado" (ascending).
struct TLoteFase4Salvo {
    int codigo = 0;
    std::int64_t chave = 0;
    std::vector<std::int64_t> documentos;
};

// A connection of its own for work off the main thread (a run, a check), opened now: the main
// connection's definition under the given name, the partition context set after each connect (-1: none;
// a database without it has no published partition). It keeps its prepared statements and reads outside a
// transaction in one read-only transaction, as do the generators' own connections made from it.
std::unique_ptr<db::Connection> AbreConexaoDaExecucao(const db::ConnectionParams& principal, int particao,
                                                      const std::string& nome);

// Runs `f` through the executor on the main thread and waits for it; in place without an executor.
void NoPrincipal(const TExecutorPrincipal& executor, const std::function<void()>& f);

// What the generate button of both submissions checks on the main thread before a run starts, in this
// order: the QVOR entity typed, the phase's own entry (`entradaPropria`, showing its refusal), every
// entity with spending having its court code, the SIAFI code of MURAVE.ini and at least one kind
// marked. Each refusal is shown and answers nothing.
// Whether some entity with a budget, distribution or accounting record of the partition has no court
// code (TABEMPRESA.CODMURAVE).
bool EntidadesSemCodigoMurave(db::Connection& conexao, int particao);
// The court code of an entity of the partition; 0 when absent or null.
int CodigoMuraveEntidade(db::Connection& conexao, int particao, std::int64_t empresa);
// The SIAFI code of the municipality as written: the four characters from position 30 of SIAFI_CODIGO in
// the client's section of MURAVE.INI; empty when the file, the key or those characters are missing.
std::string TextoSiafiCliente(const std::string& arquivoMuraveIni, const std::string& cnpjCliente);

struct TPedidoGeracao {
    std::string empresa;  // the QVOR entity, trimmed
    std::string siafi;    // as MURAVE.ini holds it (4 characters)
    int codMurave = 0;    // the entity's court code (0: none)
    std::array<bool, 5> tipos{};
    int marcados = 0;
};
std::optional<TPedidoGeracao> ChecagensGerar(const TContextoGeracaoFase4& ctx, IPainelGeracao& painel,
                                             const std::function<bool()>& entradaPropria = {});

// The thread of a generation run: one at a time; a stop request is read before each entry. The run
// clears `FWorking` as its last step on the main thread.
class TCorridaGeracao {
public:
    ~TCorridaGeracao();
    bool Trabalhando() const { return FWorking.load(); }
    // During a run: asks it to stop and answers true.
    bool PedeParada();
    // The stop request, or the program asked to end (os::EncerramentoPedido, or what DefineEncerramento
    // gave): the run stops at its next entry and saves nothing.
    bool Parar() const;
    void DefineEncerramento(std::function<bool()> encerramento) { encerramento_ = std::move(encerramento); }
    void Inicia(std::function<void()> corpo);
    void Terminou() { FWorking = false; }
    // Waits for a finished run's thread (tests, shutdown); never called while the run needs the main thread.
    void Aguarda();

private:
    std::atomic<bool> FWorking{false};
    std::atomic<bool> FParar{false};
    std::function<bool()> encerramento_;
    std::thread FThread;
};

// One run, shared by both submissions: the screen made busy, the phase's preparation, the findings tree
// cleared, a connection of its own, then kind by kind a node with a node per entry (the stop request
// tested before each), the findings under their entries, and at the end: a stopped run saves nothing,
// a run with a blocking finding shows why it saves nothing, else the phase saves. The phase fills in
// the steps below; every screen change goes through the executor.
class TExecucaoGeracao {
public:
    TExecucaoGeracao(TCorridaGeracao& corrida, const TContextoGeracaoFase4& ctx, IPainelGeracao* painel,
                     std::string nomeConexao);
    virtual ~TExecucaoGeracao() = default;

    void Executa();
    void Principal(const std::function<void()>& f) const { NoPrincipal(executor_, f); }
    // A finding under a node (-1: at the root); a blocking one marks the run as failed. The page image
    // goes to 2 for an advisory finding, 3 for a blocking one (main thread).
    void Achado(int no, const jsonschema::IErrorPtr& e);
    void ElevaErros(int imagem);
    int NoAtual() const { return noAtual_; }

    IPainelGeracao* painel = nullptr;
    std::unique_ptr<db::Connection> conexao;
    bool FError = false;

protected:
    // The general bar: its total, whether kinds not marked advance it, whether it ends full.
    int totalGeral = 6;
    bool contaNaoMarcados = true;
    bool completaNoFim = true;

    virtual void Prepara() {}                 // off the main thread, before the tree is cleared
    virtual void AposLimparArvore() {}        // main thread
    virtual bool TrataTipo(size_t k) = 0;
    virtual std::string RotuloTipo(size_t k) const = 0;
    virtual std::vector<std::string> Chaves(size_t k) = 0;
    virtual void ComecaTipo(size_t) {}
    virtual std::string RotuloDocumento(size_t k, const std::string& chave) const = 0;
    // One entry: its findings go to `Achado(noDoc, …)`; an exception becomes a finding of the entry.
    virtual void Documento(size_t k, const std::string& chave, int noDoc) = 0;
    virtual bool Indicativo(const jsonschema::IErrorPtr&) const { return false; }
    virtual std::string TextoDoNo(const jsonschema::IErrorPtr& e) const;
    virtual jsonschema::IErrorPtr AchadoDaFalha(const std::string& mensagem) const;
    virtual void Salva() = 0;
    // A failure of the run outside every entry.
    virtual void Falhou(const std::string& mensagem) = 0;

    TCorridaGeracao& corrida_;
    TContextoGeracaoFase4 ctx_;

private:
    TExecutorPrincipal executor_;
    std::string nomeConexao_;
    int noAtual_ = -1;
    bool temFilho_ = false;
    int imagemErros_ = -1;
};

// The steps both batch savings share, in one transaction of `conexao`: both batch tables reserved, the
// user's SENHA row read (none: false, nothing written), the batch number taken as the table's highest
// plus 1, the header inserted and its key returned, each document inserted and its key returned, then
// the commit. The header's statement gets :DB, :CODIGO, :LOGIN, :NOME and :CPF bound here and the rest
// through `cabecalho`; each document's gets :DB and :LOTE here and the rest through `documento`. A
// database failure raises (nothing written).
struct TGravacaoLote {
    std::string tabelaEnvio, tabelaDocumento;
    std::string sqlCabecalho, sqlDocumento;
    std::function<void(db::Query&)> cabecalho;
    size_t documentos = 0;
    std::function<void(db::Query&, size_t)> documento;
};
bool GravaLoteEnvio(db::Connection& conexao, const TGravacaoLote& g, const std::string& login, int particao,
                    TLoteFase4Salvo& lote);

// After a batch was saved: with the send right, asks to send it now and, when confirmed, asks the court
// login and sends its documents (through `envia`, else `padrao`); without it, shows that it was saved.
// The screen's selection is reset unless the login was cancelled. Runs on the main thread.
void OfereceEnvio(const TContextoGeracaoFase4& ctx, const std::string& chaveEnviar, const TLoteFase4Salvo& lote,
                  const TEnviaDocumentos& padrao);

// The severity of a log or error letter for the "Erros" page and the objects list: "I" 0, "C" 1, "W" 2,
// "E" 3, any other -1 (the letter trimmed and in upper case).
int SeveridadeDaLetra(const std::string& letra);

}  // namespace qvor::murave::servicos
