#pragma once
// The application's exception handlers and the database-error messages, as pure functions from an error
// to the messages the user is shown. Nothing here ends the program; an error no rule knows still reaches
// the user with its own text.
//
//   try { ... } catch (...) { ExecutaTratamento(TrataExcecaoAplicacao(ErroDaExcecaoAtual(), ctx), conexao); }

#include "platform/ui/dialogos/Dialogos.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvor::shell {

// Which kind of exception an error came from, tested in this order by the handlers.
enum class OrigemErro {
    Firebird,         // an engine error carrying the Firebird status code
    BibliotecaDados,  // an error of the data-access layer itself
    AcessoDados,      // any other data-access error
    Conversao,        // a value that could not be converted
    ViolacaoAcesso,   // an invalid memory access
    Outro,            // anything else
};

// What the data-access layer knows about its own errors (when it says so, it is preferred to the text).
enum class TipoErroDados {
    Nenhum, CarregaBiblioteca, CampoNaoEncontrado, DatasetFechado, ForaDeEdicao, CampoObrigatorio,
    ForaDaFaixa, ViolacaoChave
};

struct ErroAplicacao {
    OrigemErro origem = OrigemErro::Outro;
    std::string classe;    // the exception's class name (for the log)
    long codigo = 0;       // Firebird status code (0: none)
    std::vector<long> codigos;  // every code of the engine's status, in order (codigo is the first)
    std::string mensagem;  // the exception's message
    TipoErroDados tipo = TipoErroDados::Nenhum;
    std::string campo;     // the field concerned, when the layer gives it
    bool conexaoPerdida = false;  // the engine said the connection to the database is gone
};

// One message for the user.
struct MensagemErro {
    std::string texto;
    std::string titulo;
    ui::TipoDialogo tipo = ui::TipoDialogo::Informacao;
    bool semDono = false;
    friend bool operator==(const MensagemErro&, const MensagemErro&) = default;
};

struct TratamentoErro {
    std::vector<MensagemErro> mensagens;  // shown in order
    bool recuperaConexao = false;         // the connection-failure recovery follows the messages
    bool mostraParametros = false;        // ... and shows the connection's parameters first
};

// Settings the texts use.
struct ContextoExcecao {
    std::string contatoSuporte;     // the support contact's name
    std::string emailSuporte;       // ... and e-mail (corrupt-database message)
    std::string siteFabricante;     // the maker's web-site (structure messages of the data module's handler)
    std::string tituloAplicacao;    // caption of the plain message windows
    bool depuradorPresente = false; // a debugger is attached to the process
};

// The exception form's handler (in force after start-up).
TratamentoErro TrataExcecaoAplicacao(const ErroAplicacao& erro, const ContextoExcecao& ctx);
// The main data module's own handler (before the main connection first connects).
TratamentoErro TrataExcecaoDM(const ErroAplicacao& erro, const ContextoExcecao& ctx);

// The messages of a failed save, every one that applies, in order (never empty).
class IConsultasRestricao;
std::vector<MensagemErro> MensagensErroRestricao(const std::string& texto, IConsultasRestricao* consultas = nullptr);
// Shows them; always true.
bool TrataErroRestricao(const std::string& texto, IConsultasRestricao* consultas = nullptr);
// What runs before each box of TrataErroRestricao: the application's pending events, once the screens' layer
// installs it (InstalaTelaExcecao); nothing before that.
void DefineProcessaPendentes(std::function<void()> processa);

// The database look-ups two of the save-error tests need. A look-up that fails answers false, and its test
// counts as not matched.
class IConsultasRestricao {
public:
    virtual ~IConsultasRestricao() = default;
    // CONFIG_QVOR values of module 'CONTAS': RECEITA_DETALHE and CTA_PAG_DESCO (trimmed).
    virtual bool ParametrosDesconto(std::string& receitaDetalhe, std::string& ctaPagDesco) = 0;
    // CADCLI's BLOQBANCO, BLOQNOME, BLOQMSG.
    virtual bool BloqueioBanco(std::string& bloqBanco, std::string& bloqNome, std::string& bloqMsg) = 0;
};

// The look-ups a save error uses when its caller passes none: those of the main data module, which installs
// them (none while there is no main data module, and then the two tests count as not matched).
using TFonteConsultasRestricao = std::function<std::unique_ptr<IConsultasRestricao>()>;
void DefinirConsultasRestricaoPadrao(TFonteConsultasRestricao fonte);

// The main connection, as the connection-failure recovery sees it.
class IConexaoRecuperavel {
public:
    virtual ~IConexaoRecuperavel() = default;
    virtual std::string BancoDados() const = 0;
    virtual std::string Servidor() const = 0;
    virtual std::string Porta() const = 0;
    virtual void Reabre() = 0;  // closes and opens the connection again
};

// The recovery on a connection of the database layer ("server/port:path", "server:path" or a file).
}  // namespace qvor::shell
namespace qvor::db { class Connection; }
namespace qvor::shell {
class TConexaoRecuperavelBanco : public IConexaoRecuperavel {
public:
    explicit TConexaoRecuperavelBanco(db::Connection& conexao) : conexao_(conexao) {}
    std::string BancoDados() const override;
    std::string Servidor() const override;
    std::string Porta() const override;
    void Reabre() override;

private:
    db::Connection& conexao_;
};
// The parameters the recovery shows: database, server and port only (no user name, no password).
std::string TextoParametrosConexao(const IConexaoRecuperavel& conexao);

// Shows the messages through the presenter in force and runs the recovery on `conexao` (when given).
// A failure of the reopening itself is shown too; nothing escapes.
void ExecutaTratamento(const TratamentoErro& t, IConexaoRecuperavel* conexao);

// Adapters from the exceptions the program raises (database layer, conversions, anything else).
ErroAplicacao ErroDaExcecao(const std::exception& e);
ErroAplicacao ErroDaExcecaoAtual();  // inside a catch block
// Inside a catch block: the exception is a silent abort (an event chose to end the operation quietly).
bool ExcecaoAtualSilenciosa();

// The data layer's conversion and length errors in Portuguese, naming the value or the field, with the
// layer's own text in parentheses; any other text as it is.
std::string ErroDadosEmPortugues(const std::string& mensagem);

// Text helpers (ASCII-only upper case, as the rules compare).
std::string MaiusculasAscii(std::string s);

}  // namespace qvor::shell
