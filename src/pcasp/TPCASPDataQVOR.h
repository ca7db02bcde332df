#pragma once
// TPCASPDataQVOR: the chart-rules library's query runner over the program's database layer.
// Each query runs in a read-only transaction of its own and is fetched to the end.

#include <functional>

#include "pcasp/DadosPCASP.h"

namespace qvor::db {
class Connection;
class Dataset;
}  // namespace qvor::db

namespace qvor::pcasp {

class TPCASPDataQVOR final : public IPCASPDataAccess {
public:
    // Gives the connection to use at the moment of each call (the main data module's, which may be
    // replaced while this object lives).
    using TFonteConexao = std::function<qvor::db::Connection&()>;

    // Connections of its own (not owned; both must outlive this object).
    TPCASPDataQVOR(qvor::db::Connection& conexao, qvor::db::Connection& conexaoPCASP);
    // Connections looked up at each call.
    TPCASPDataQVOR(TFonteConexao conexao, TFonteConexao conexaoPCASP);

    qvor::db::Connection& GetConexao() const;
    qvor::db::Connection& GetConexaoPCASP() const;

    TDadosPCASP GetDadosPCASP(const std::string& sql, const TParametrosPCASP& parametros = {}) override;
    TDadosPCASP GetDados(const std::string& sql, const TParametrosPCASP& parametros = {}) override;
    // Closes the fiscal year's connection, then the chart's; the next query opens them again.
    void Desconectar() override;
    // For a fiscal year's connection that its owner keeps for the whole session (the main data module's):
    // Desconectar then closes the chart's alone, so that the owner's next statement need not attach (and
    // test) the fiscal year's database again.
    void MantemConexaoAno() { _mantemConexaoAno = true; }

    // Copies every row of an open dataset (from its current structure) into a row set.
    static TDadosPCASP CopiaDados(qvor::db::Dataset& dados);

private:
    TDadosPCASP Executa(qvor::db::Connection& conexao, const std::string& sql, const TParametrosPCASP& parametros);

    TFonteConexao _conexao;
    TFonteConexao _conexaoPCASP;
    bool _mantemConexaoAno = false;
};

}  // namespace qvor::pcasp
