#pragma once
// The message builder: a kind, a subject and a text, optionally items, the operation that was being done,
// rules, a question, an acknowledgement, a path telling where to fix the cause, a technical detail and the
// buttons. It renders the message as an HTML fragment and as plain text and shows it in the HTML message
// dialog through the dialog presenter in force.
//
//   MsgAviso("Gravação recusada", "O campo <b>Data</b> é obrigatório.")
//       .Operacao(opValidacaoGravar, "Data").Ajuda("Cadastro -> Movimento").Exibir();

#include "platform/ui/dialogos/Dialogos.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvor::shell {

using ui::Botao;
using ui::Botoes;
using ui::ResultadoModal;
using ui::TipoDialogo;

enum TQVORMsgTipo : int { tmInfo = 0, tmSucesso = 1, tmAviso = 2, tmErro = 3, tmPergunta = 4 };

enum TQVORMsgOperacao : int {
    opNenhuma = 0, opValidacaoCampo, opValidacaoGravar, opGravacao, opInclusao, opAlteracao, opExclusao,
    opProcessamento, opConsulta, opEnvio, opAnexo, opImportacao, opRelatorio, opAbertura, opErroNaoTratado,
    opFiltro
};

enum TQVORMsgRegra : int { rgFixa = 0, rgLegal = 1, rgBanco = 2 };

// Texts of the vocabulary.
const char* ModificadorTipo(TQVORMsgTipo t);   // "info", "sucesso", "aviso", "erro", "pergunta"
TipoDialogo TipoDialogoDe(TQVORMsgTipo t);
const char* RotuloOperacao(TQVORMsgOperacao o);  // "" for opNenhuma
const char* RotuloRegra(TQVORMsgRegra r);

class TQVORMsg;

// The handle through which a message is built; copies share the same message. Every builder stores its
// argument and returns the handle, so calls chain.
class IQVORMsg {
public:
    explicit IQVORMsg(std::shared_ptr<TQVORMsg> m) : m_(std::move(m)) {}

    IQVORMsg Itens(const std::vector<std::string>& itens);
    IQVORMsg ItensLinhas(const std::string& linhas);  // the lines of a string list (CR LF, CR or LF)
    IQVORMsg Operacao(TQVORMsgOperacao operacao, const std::string& campo = {});
    IQVORMsg Regra(TQVORMsgRegra origem, const std::string& texto);
    IQVORMsg Perguntar(const std::string& pergunta);
    IQVORMsg Ciencia(const std::string& texto);
    IQVORMsg Ajuda(const std::string& caminho);
    IQVORMsg Detalhe(const std::string& texto);
    IQVORMsg Botoes(ui::Botoes botoes);
    IQVORMsg Padrao(Botao botao);

    std::string ParaHTML() const;
    std::string ParaTexto() const;
    ResultadoModal Exibir();
    void Exibir(const std::function<void(ResultadoModal)>& resposta);

    // What Exibir would offer.
    ui::Botoes BotoesEfetivos() const;
    Botao BotaoPadraoEfetivo() const;

    TQVORMsg& Objeto() const { return *m_; }

private:
    std::shared_ptr<TQVORMsg> m_;
};

class TQVORMsg {
public:
    TQVORMsg(TQVORMsgTipo tipo, std::string assunto, std::string texto);
    ~TQVORMsg();
    TQVORMsg(const TQVORMsg&) = delete;
    TQVORMsg& operator=(const TQVORMsg&) = delete;

    TQVORMsgTipo FTipo;
    std::string FAssunto;
    std::string FTexto;
    std::vector<std::string> FItens;
    TQVORMsgOperacao FOperacao = opNenhuma;
    std::string FCampo;
    std::string FAjuda;
    std::string FDetalhe;
    std::vector<std::pair<TQVORMsgRegra, std::string>> FRegras;
    std::string FPerguntar;
    std::string FCiencia;
    ui::Botoes FBotoes;
    bool FBotoesDefinidos = false;
    Botao FPadrao = Botao::OK;
    bool FPadraoDefinido = false;
    bool FExibida = false;
};

IQVORMsg NovaMsg(TQVORMsgTipo tipo, const std::string& assunto, const std::string& texto);
IQVORMsg MsgInfo(const std::string& assunto, const std::string& texto);
IQVORMsg MsgSucesso(const std::string& assunto, const std::string& texto);
IQVORMsg MsgAviso(const std::string& assunto, const std::string& texto);
IQVORMsg MsgErro(const std::string& assunto, const std::string& texto);

// The style rules the builder's dialog uses.
const std::string& EstiloMensagem();

// Text helpers of the builder.
std::string EscapaHTML(const std::string& s);             // & < > " in that order
std::string FiltraMarcacao(const std::string& s);         // keeps b/strong/i/em/u/br, escapes other < >
std::string FormaSimples(const std::string& s);           // the plain form of a marked-up text (CR LF breaks)
std::vector<std::string> PassosCaminho(const std::string& caminho);
std::vector<std::string> DivideLinhas(const std::string& s);  // at CR LF, CR or LF

// The application's title (the builder's caption and heading; the custom kind's caption).
std::string TituloAplicacao();
void DefineTituloAplicacao(const std::string& titulo);

// Where the line about a message built and never shown goes (the debugger channel; stderr by default).
void DefineSaidaDepuracao(std::function<void(const std::string&)> saida);
void EscreveDepuracao(const std::string& linha);

}  // namespace qvor::shell
