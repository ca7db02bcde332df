#pragma once
// The frame of a generation run that works off the main thread: what the run needs of its screen, how it
// reaches the main thread, and the findings tree it fills. No widgets here: the generation screen
// implements the panel with its controls, tests with a recorder.
//
// Every call of the panel is made on the main thread: the run hands each screen change, message and
// dialog to the executor, which runs it there and waits for it. The main thread never waits for the run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jsonschema/Validation.h"

namespace qvor::db {
class Connection;
struct ConnectionParams;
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
    virtual void BarraGeral(int posicao, int total) = 0;

    virtual void LimpaArvore() = 0;
    // A node under `pai` (-1: at the root) with its text and image, holding the finding when given.
    virtual int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) = 0;
    virtual void ImagemNo(int no, int imagem) = 0;

    virtual void LimpaObjetos() = 0;
    // The objects-list row whose caption equals the name ignoring case, or a new one: caption, count and
    // state image (-1: none).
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

// A connection of its own for work off the main thread (a run, a check), opened now: the main
// connection's definition under the given name, the partition context set after each connect (-1: none;
// a database without it has no published partition).
std::unique_ptr<db::Connection> AbreConexaoDaExecucao(const db::ConnectionParams& principal, int particao,
                                                      const std::string& nome);

// The severity of a log or error letter for the "Erros" page and the objects list: "I" 0, "C" 1, "W" 2,
// "E" 3, any other -1 (the letter trimmed and in upper case).
int SeveridadeDaLetra(const std::string& letra);

}  // namespace qvor::murave::servicos
