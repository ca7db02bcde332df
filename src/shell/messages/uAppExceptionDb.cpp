// The adapter from the exceptions of the database layer (and any other) to the handlers' error record.
#include "shell/messages/uAppException.h"

#include "platform/db/Errors.h"

#include <typeinfo>

namespace qvor::shell {

namespace {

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

ErroAplicacao ErroDaExcecao(const std::exception& e) {
    ErroAplicacao r;
    r.mensagem = e.what();
    if (const auto* fb = dynamic_cast<const db::FbError*>(&e)) {
        r.origem = OrigemErro::Firebird;
        r.classe = "FbError";
        r.codigo = fb->Code();
        return r;
    }
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        r.classe = "DbError";
        if (d->Kind() == db::DbErrorKind::TypeConversion) {
            r.origem = OrigemErro::Conversao;
            return r;
        }
        r.origem = OrigemErro::BibliotecaDados;
        r.tipo = TipoDe(d->Kind());
        return r;
    }
    r.classe = typeid(e).name();
    r.origem = OrigemErro::Outro;
    return r;
}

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
