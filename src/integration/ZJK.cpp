/*
 * Directs each operation to the Firebird part or to the web service part by the stored connection
 * type, which is read anew at each call. The facade holds its own settings beside those of the two
 * parts, so saving and clearing reach all three. SQL hides the difference from its caller by
 * filling the same kind of table from a query or from a route's JSON list.
 */
#include "integration/ZJK.h"

#include "Libraries/DataSetSerialize.h"
#include "Libraries/SimpleConnection/Connection.h"

namespace qvor::integracao {

using libraries::simpleconnection::TQuery;

TIntegracaoZJKLocal::TIntegracaoZJKLocal(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt,
                                         CredenciaisInstalacao instalacao)
    : TIntegracaoFirebird<TIntegracaoZJKLocal>(std::move(contexto), "ZJK_FB", AEncrypt, AEmpresa, -1),
      instalacao_(std::move(instalacao)) {
    DefineContaInstalacao(*this, instalacao_, true);
}

TIntegracaoZJKLocal& TIntegracaoZJKLocal::Clear() {
    TIntegracao::Clear();
    // Must follow the base Clear, which would otherwise wipe the account just set.
    DefineContaInstalacao(*this, instalacao_, false);
    return *this;
}

// The context is copied three times, for the facade and for each part, so it is not moved; the
// credentials are split, banco to the database part and ws to the web service part.
TIntegracaoZJK::TIntegracaoZJK(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                               CredenciaisZJK instalacao)
    : TIntegracao(contexto, "ZJK", AEncrypt, AEmpresa, -1),
      FLocal(std::make_unique<TIntegracaoZJKLocal>(contexto, AEmpresa, AEncrypt, std::move(instalacao.banco))),
      FAPI(std::make_unique<TIntegracaoZJKAPI>(contexto, AEmpresa, AEncrypt, cliente, std::move(instalacao.ws))) {}

TIntegracaoZJK::~TIntegracaoZJK() = default;

std::string TIntegracaoZJK::TipoConexao() const {
    std::string t = GetParam("TIPO_CONEXAO");
    // A type never configured reads as no integration, so Integrado gives false for it.
    return t.empty() ? kZJKSemIntegracao : t;
}

TIntegracaoZJK& TIntegracaoZJK::TipoConexao(std::string_view AValue) {
    SetParam("TIPO_CONEXAO", AValue);
    return *this;
}

bool TIntegracaoZJK::Integrado() { return TipoConexao() != kZJKSemIntegracao; }

bool TIntegracaoZJK::Test(bool ARaise) {
    SetCanSave(false);
    bool ok = false;
    try {
        const std::string tipo = TipoConexao();
        if (tipo == kZJKBanco)
            ok = FLocal->Test(ARaise);
        else if (tipo == kZJKAPI)
            ok = FAPI->Test(ARaise);
        else
            ok = true;
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    if (ok) SetCanSave(true);
    return ok;
}

// The facade's rows are written first. The result is that of the part in use; the facade's own
// counts only when the type names neither part. Clearing must come before saving the other part,
// so that its emptied settings are what is written.
bool TIntegracaoZJK::Save(bool AForce) {
    const bool proprio = TIntegracao::Save(AForce);
    const std::string tipo = TipoConexao();
    if (tipo == kZJKBanco) {
        const bool r = FLocal->Save(AForce);
        FAPI->Clear();
        FAPI->Save(AForce);
        return r;
    }
    if (tipo == kZJKAPI) {
        const bool r = FAPI->Save(AForce);
        FLocal->Clear();
        FLocal->Save(AForce);
        return r;
    }
    FLocal->Clear();
    FLocal->Save(AForce);
    FAPI->Clear();
    FAPI->Save(AForce);
    return proprio;
}

TIntegracaoZJK& TIntegracaoZJK::Clear() {
    TIntegracao::Clear();
    FLocal->Clear();
    FAPI->Clear();
    return *this;
}

bool TIntegracaoZJK::SQL(db::MemTable& ADataSet, std::string_view ASQL, std::string_view ARota) {
    const std::string tipo = TipoConexao();
    if (tipo == kZJKBanco) {
        try {
            auto con = FLocal->GetConnection();
            con->Connect();
            auto q = TQuery::New();
            // The statement is opened before the caller's table is touched, so a refused
            // connection or statement leaves the table as it was. con is declared before q and
            // therefore outlives it.
            q->Connection(*con).SQL(ASQL).Open();
            ADataSet.Close();
            ADataSet.CopyFrom(q->Query());
            ADataSet.Open();
            q->Close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (tipo != kZJKAPI)
        throw ErroZJK(
            "Para Utilizar esta rotina de Sincronização é necessário configurar a integração com o ZJK através do "
            "módulo principal.\r\rProcesso Cancelado!");
    ADataSet.Close();
    // Consultar accepts nothing but an array, so lista can be read without a null test.
    const json::JsonPtr lista = FAPI->Consultar(ARota);
    if (lista->Count() > 0) libraries::CarregaArrayJson(ADataSet, *lista);
    return true;
}

}  // namespace qvor::integracao
