#pragma once
// The data side of the lookup dialogs (no widgets): the bank-account search over DESCON with every
// typed value bound, the existence checks of its exit handlers, and the resource-link tree.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace qvor::shell {

struct ConsultaSQL {
    std::string sql;
    std::vector<std::pair<std::string, std::string>> parametros;  // name (without ':'), value
    void Aplica(db::Query& q) const;
};

enum class SituacaoConta { Todas, Abertas, Encerradas };

// The search edits of the bank-account lookup (texts as typed; blanks around them are dropped).
struct FiltrosConta {
    std::string empresa, conta, contac, recur, banco, vingrupo, vincodigo;
    SituacaoConta situacao = SituacaoConta::Todas;
};

// "SELECT * FROM DESCON " + " WHERE " + the conditions joined with " AND " (none when nothing is
// filled), in the order entity, account, full account, resource, bank, link group, link code,
// situation; the partition condition of the current client is added.
ConsultaSQL MontaConsultaDescon(const FiltrosConta& filtros);

// The bank-account lookup's data: cdsLocDescon holds the rows, ordered by RECUR without regard to
// case (or by the column last chosen).
class TPesquisaContaDados {
public:
    explicit TPesquisaContaDados(db::Connection& conexao);
    // On show: the current SQL (by default every row of DESCON of the partition).
    void Abre();
    void Localiza(const FiltrosConta& filtros);
    void OrdenaPor(const std::string& campo);
    bool ExisteEmpresa(const std::string& empresa);
    bool ExisteGrupo(const std::string& grupo);
    bool ExisteVinculo(const std::string& grupo, const std::string& codigo);

    datamodules::TMemTablePrograma& cdsLocDescon() { return cds_; }
    db::Query& Consulta() { return qry_; }

private:
    void Carrega();
    bool Existe(const ConsultaSQL& c);
    db::Connection& conexao_;
    datamodules::TQueryPrograma qry_;
    datamodules::TQueryPrograma aux_;
    datamodules::TMemTablePrograma cds_{"cdsLocDescon"};
};

// --- Resource-link tree ----------------------------------------------------------------------------

// The checks of the registration-rules library that the link lookup uses.
class IVerificacoesVinculo {
public:
    virtual ~IVerificacoesVinculo() = default;
    // An SQL condition (beginning with " AND " or empty) restricting the links to a revenue code.
    virtual std::string MontaFiltroVinculoReceitaFonte(const std::string& campoSQL, const std::string& receita,
                                                       const std::vector<std::string>& filtros,
                                                       const std::string& campoRetorno) = 0;
    virtual bool VERIFICA_GRUPO_VINCULO(const std::string& grupo, int tipo) = 0;
    virtual bool Verifica_CamaraTirvelMG() = 0;
};

struct LinhaVinculo {
    std::string vingrupo, vingruponome, vincodigo, vincodigonome;
};

struct NoVinculo {
    std::string texto;
    bool invalido = false;              // " (Inválido p/ MURAVE)" appended
    std::vector<NoVinculo> filhos;      // the links of a group node
};

// Builds the tree from the rows in group and code order, by the client's state (PI, SP and MG check
// each group with the rule library; MG leaves refused groups out unless the client is the one body
// the library names).
std::vector<NoVinculo> MontaArvoreVinculos(const std::vector<LinhaVinculo>& linhas, const std::string& estado,
                                           IVerificacoesVinculo* verificacoes);
// Whether a node is drawn in red (states PI and SP, text holding "Inválido").
bool VinculoEmVermelho(const std::string& estado, const std::string& texto);

enum class BuscaVinculo { Descricao, Grupo, Nenhuma };

// The SQL of the link lookup; empty when the previous SQL stays (text typed and no radio checked).
ConsultaSQL MontaConsultaVinculo(const std::string& texto, BuscaVinculo busca, bool somenteUsados,
                                 const std::string& condicaoExtra);

}  // namespace qvor::shell
