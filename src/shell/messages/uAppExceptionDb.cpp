// The adapter from the exceptions of the database layer (and any other) to the handlers' error record.
#include "shell/messages/uAppException.h"

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/os/ErroConversao.h"

#include <typeinfo>

namespace qvor::shell {

namespace {

// A kind without a case here becomes Nenhum, which leaves the handlers only the message text to go
// by.
TipoErroDados TipoDe(db::DbErrorKind k) {
    switch (k) {
        case db::DbErrorKind::LibraryLoad: return TipoErroDados::CarregaBiblioteca;
        case db::DbErrorKind::FieldNotFound: return TipoErroDados::CampoNaoEncontrado;
        case db::DbErrorKind::ClosedDataset: return TipoErroDados::DatasetFechado;
        case db::DbErrorKind::NotInEditMode: return TipoErroDados::ForaDeEdicao;
        case db::DbErrorKind::RequiredField: return TipoErroDados::CampoObrigatorio;
        case db::DbErrorKind::RangeError: return TipoErroDados::ForaDaFaixa;
        case db::DbErrorKind::KeyViolation: return TipoErroDados::ViolacaoChave;
        default: return TipoErroDados::Nenhum;
    }
}

}  // namespace

// The casts are tried in a fixed order and the first match returns, so an FbError keeps its status
// codes and its connection-lost flag even if it also matches a later cast. The origins AcessoDados
// and ViolacaoAcesso are not produced here, and campo stays empty.
ErroAplicacao ErroDaExcecao(const std::exception& e) {
    ErroAplicacao r;
    r.mensagem = e.what();
    if (const auto* fb = dynamic_cast<const db::FbError*>(&e)) {
        r.origem = OrigemErro::Firebird;
        r.classe = "FbError";
        r.codigo = fb->Code();
        r.codigos = fb->Codes();
        r.conexaoPerdida = fb->IsConnectionLost();
        return r;
    }
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        r.classe = "DbError";
        // A conversion error of the data layer shares its origin with os::ErroConversao; tipo
        // stays Nenhum and only classe tells the two apart.
        if (d->Kind() == db::DbErrorKind::TypeConversion) {
            r.origem = OrigemErro::Conversao;
            return r;
        }
        r.origem = OrigemErro::BibliotecaDados;
        r.tipo = TipoDe(d->Kind());
        return r;
    }
    // the program's own readers of whole numbers raise the conversion error of the run-time library's kind
    if (dynamic_cast<const os::ErroConversao*>(&e)) {
        r.classe = "ErroConversao";
        r.origem = OrigemErro::Conversao;
        return r;
    }
    // typeid on the reference gives the dynamic type, but the spelling of name() depends on the
    // implementation, so it should not be compared with fixed text.
    r.classe = typeid(e).name();
    r.origem = OrigemErro::Outro;
    return r;
}

namespace {

// The parts of a connection target: "host/port:path", "host:path" (a drive letter is not a host) or a file.
struct PartesAlvo {
    std::string banco, servidor, porta;
};
// Only the first colon splits: "srv/3050:C:\d.fdb" gives servidor "srv", porta "3050" and banco
// "C:\d.fdb". Without a host, the whole target stays in banco.
PartesAlvo Partes(const std::string& alvo) {
    PartesAlvo r{alvo, {}, {}};
    const auto dp = alvo.find(':');
    // A colon at index 1, as in "C:\d.fdb", is a drive letter, so a one-letter host name is also
    // read as a drive.
    if (dp == std::string::npos || dp < 2) return r;
    std::string host = alvo.substr(0, dp);
    if (host.find_first_of("\\") != std::string::npos) return r;
    r.banco = alvo.substr(dp + 1);
    const auto barra = host.find('/');
    if (barra != std::string::npos) {
        r.porta = host.substr(barra + 1);
        host = host.substr(0, barra);
    }
    r.servidor = host;
    return r;
}

}  // namespace

std::string TConexaoRecuperavelBanco::BancoDados() const { return Partes(conexao_.Params().database).banco; }
std::string TConexaoRecuperavelBanco::Servidor() const { return Partes(conexao_.Params().database).servidor; }
std::string TConexaoRecuperavelBanco::Porta() const { return Partes(conexao_.Params().database).porta; }

// An exception from Open reaches the caller with the connection already closed.
void TConexaoRecuperavelBanco::Reabre() {
    conexao_.Close();
    conexao_.Open();
}

// The bare rethrow needs an exception being handled; called outside a catch block it ends the
// program through std::terminate.
bool ExcecaoAtualSilenciosa() {
    try {
        throw;
    } catch (const db::AbortError&) {
        return true;
    } catch (...) {
        return false;
    }
}

ErroAplicacao ErroDaExcecaoAtual() {
    try {
        throw;
    } catch (const std::exception& e) {
        // The record copies what it needs from e, so it stays valid after the catch block ends.
        return ErroDaExcecao(e);
    } catch (...) {
        ErroAplicacao r;
        r.origem = OrigemErro::Outro;
        r.classe = "(desconhecida)";
        r.mensagem = "Erro desconhecido";
        return r;
    }
}

}  // namespace qvor::shell
