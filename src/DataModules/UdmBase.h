#pragma once
// The base of the newer screen data modules: the module's connection, five general-purpose queries,
// the collected-message fields through which a module tells its form what to show, the editing state
// and a few standard routines (keys from GEN_PK, money formatting, error texts, saving several
// datasets in one transaction).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/db/Value.h"

namespace qvor::datamodules {

enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

// The audit-log module owned by each base module plugs in here.
class IModuloLog {
public:
    virtual ~IModuloLog() = default;
    virtual void SetConexao(db::Connection* conexao) = 0;
};

// What a base module takes from the main data module: its main connection and the current user's
// values. Unset members give no connection and empty texts.
struct TFonteModuloPrincipal {
    std::function<db::Connection*()> conexao;
    std::function<std::string()> empresa, usuario, pkSenha, codigo, login;
    std::function<std::unique_ptr<IModuloLog>()> criaLog;
};
void DefinirFonteModuloPrincipal(TFonteModuloPrincipal fonte);

class TdmBase {
public:
    TdmBase();
    explicit TdmBase(db::Connection* conexao);
    virtual ~TdmBase();
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    db::Connection* Conexao() const { return conexao_; }
    void SetConexao(db::Connection* conexao);

    TQueryPrograma sqlAux, sqlValida, sqlBusca, sqlAtualiza, sqlPGE;

    std::string MsgSucesso, MsgErro, MsgPergunta;
    std::string ComponenteFocus, ComponenteClick, TabFocus, TabFocus2;
    tCondicao Condicao = tCondicao::tIndefinida;
    bool Incluindo() const { return Condicao == tCondicao::tIncluindo; }
    bool Alterando() const { return Condicao == tCondicao::tAlterando; }

    std::string Qvor_Empresa() const;
    std::string Qvor_Usuario() const;
    std::string Qvor_Pk_Senha() const;
    std::string Qvor_Codigo() const;
    std::string Qvor_Login() const;

    IModuloLog* Log() const { return log_.get(); }

    void LimparMsgs();
    void Tratar_Erro_Base(const std::string& vErro);

    // The value with grouping and the mask, negative values with a minus sign, in the display format
    // (decimal comma, point grouping); an empty or null value counts as 0.
    static std::string FormataComMascara(const std::string& vMascara, const db::Value& vValor);
    static std::string FormataComMascara(const std::string& vMascara, double vValor);
    static std::string FormataComMascara(const std::string& vMascara, const db::Decimal& vValor);

    // The next key of a table's generator through GEN_PK; -1 when no key was generated.
    int64_t Gerar_PGE(const std::string& vTabela);

    // Applies the pending changes of the named datasets of the module (registered queries) in one
    // transaction on Conexao. On success the result receives a copy of the first dataset's rows (when
    // given) and every named dataset is closed. Any failure rolls back, closes the named datasets and
    // is raised to the caller.
    void _Salvar(const std::vector<std::string>& nomesTabelas, db::MemTable* resultado = nullptr);

protected:
    // A query of the derived module: follows the module's connection and can be saved by _Salvar. The
    // derived module owns it (it must live as long as the module's own part) and it closes itself.
    void RegistrarQuery(db::Query& query);

private:
    db::Query* QueryPorNome(const std::string& nome) const;
    db::Connection* conexao_ = nullptr;
    std::vector<db::Query*> queries_;
    std::unique_ptr<IModuloLog> log_;
};

}  // namespace qvor::datamodules
