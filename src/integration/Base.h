#pragma once
// The integration framework: every outside system the program reaches keeps its settings as name
// and value lines, read from and written to the table INTEGRACAO of the main database by scope
// (system key, company, user; -1 = all). Load and Save use a connection of their own copied from
// the main connection, so they never touch its transactions (the loads of integrations created
// together may share one such copy: `ConexaoCargaPartilhada`); Save writes the whole scope in one
// transaction and rolls it back on any error.
//
// The may-save flag orders the work: change settings, Test, then Save. Save(false) writes only after
// Clear or a passing Test; Save(true) always writes.
//
// INTEGRACAO holds the installation's settings, shared with the other programs of the family: every
// row carries DB -1 and is read by scope alone, so these statements have no partition condition.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "integration/CryptAES.h"
#include "platform/db/Connection.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::libraries::simpleconnection {
class IConnection;
}

namespace qvor::integracao {

// What every integration needs of the installation: the main database connection (its definition is
// copied; it is never used itself) and the stored-value cipher's key and vector (Base64), which are
// needed only by an integration that enciphers its values.
struct ContextoIntegracao {
    const db::Connection* conexaoPrincipal = nullptr;
    // while it lives: the open copy of the main connection that Load reads through, instead of
    // attaching a copy of its own (see ConexaoCargaPartilhada)
    std::weak_ptr<libraries::simpleconnection::IConnection> conexaoCarga;
    // while it lives, attached and in its transaction: the unit of work the settings are written in
    // (and read back through), instead of a copy of the main connection with a transaction of each
    // save's own. Its owner commits or rolls it back; a save here neither commits nor rolls back.
    std::weak_ptr<libraries::simpleconnection::IConnection> conexaoGravacao;
    std::string chaveValores;
    std::string vetorValores;
};

// [QVOR] "Chave_Valores_Integracao" and "Vetor_Valores_Integracao" of the given QVOR.INI (empty
// when unset).
ContextoIntegracao ContextoDaInstalacao(const db::Connection& conexaoPrincipal, const std::string& caminhoQvorIni);

// One open copy of the context's main connection for the loads of the integrations created while the
// answer is held (the context then names it); dropping the answer disconnects it, and later loads
// attach their own copy again. `aberta`: a copy already attached to use (else, or when no longer
// attached, a new one is attached). The copy keeps the loads' statement prepared between them.
std::shared_ptr<libraries::simpleconnection::IConnection> ConexaoCargaPartilhada(
    ContextoIntegracao& contexto, std::shared_ptr<libraries::simpleconnection::IConnection> aberta = nullptr);
// A copy being attached ahead for those loads: their statement prepared on it there and then
// (db::Connection::PreparaAdiante).
void PreparaCargaAdiante(libraries::simpleconnection::IConnection& copia);

class TIntegracao {
public:
    using Linhas = std::vector<std::pair<std::string, std::string>>;

    TIntegracao(ContextoIntegracao contexto, std::string AName, bool AEncrypt, int AEmpresa, int64_t AUsuario);
    virtual ~TIntegracao();
    TIntegracao(const TIntegracao&) = delete;
    TIntegracao& operator=(const TIntegracao&) = delete;

    virtual TIntegracao& Clear();
    // Whether the outside system answers; on failure raises when ARaise, else false.
    virtual bool Test(bool ARaise);
    // Whether the integration is configured.
    virtual bool Integrado();
    bool Load();
    virtual bool Save(bool AForce);
    void DeleteParam(std::string_view AName);

    TIntegracao& SetParam(std::string_view AName, std::string_view AValue);
    TIntegracao& SetParam(std::string_view AName, int AValue);
    std::string GetParam(std::string_view AName) const;
    int GetParamInt(std::string_view AName) const;
    std::string EncryptValue(std::string_view AValue) const;
    std::string DecryptValue(std::string_view AValue) const;

    const std::string& Name() const { return FName; }
    int Empresa() const { return FEmpresa; }
    int64_t Usuario() const { return FUsuario; }
    bool Encrypt() const { return FEncrypt; }
    bool CanSave() const { return FCanSave; }
    // The lines in stored form, in order.
    const Linhas& Params() const { return FParams; }
    // The integration's own format for texts it shows (decimal comma, point grouping).
    const os::FormatoNumero& Formato() const { return *FFormat; }
    const ContextoIntegracao& Contexto() const { return contexto_; }

protected:
    void SetCanSave(bool v) { FCanSave = v; }
    // Stores a value as SetParam does, without the may-save change (for the rebuilds of the bases).
    void Armazena(std::string_view AName, std::string_view AValue);

private:
    ContextoIntegracao contexto_;
    std::string FName;
    const os::FormatoNumero* FFormat;
    Linhas FParams;
    bool FEncrypt;
    int FEmpresa;
    int64_t FUsuario;
    bool FCanSave = false;
    std::unique_ptr<TAESCrypt> FCrypt;
};

// ---- Addresses of the REST and SOAP bases.
struct PartesURL {
    std::string protocolo, endereco, endpoint;
    int porta = 80;
};
// protocol "://" address [":" port] ["/" endpoint]; never raises (an error gives "").
std::string MontaFullURL(std::string_view protocolo, std::string_view endereco, int porta, std::string_view endpoint);
// Splits a full address. Raises std::invalid_argument when the port part is not a 32-bit integer,
// after filling `partes` with what was taken before (endpoint empty).
void SeparaFullURL(std::string_view url, PartesURL& partes);
int DefaultPort(std::string_view protocolo);

struct PartesConexao {
    std::string servidor, arquivo;
    int porta = 0;
};
std::string MontaFullConnStr(std::string_view servidor, int porta, std::string_view arquivo);
void SeparaFullConnStr(std::string_view texto, PartesConexao& partes);

}  // namespace qvor::integracao
