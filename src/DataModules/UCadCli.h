#pragma once
// The client record and the database partition.
//
// One fiscal year's database may hold several clients side by side; most tables carry the integer
// column DB, the partition. TCadCli wraps the CADCLI row of the current partition, publishes the
// partition on its connection (SET_CONTEXTO('_DB', ...)), adds missing CADCLI columns to old databases
// and gives every statement its partition condition through FiltraDB.
//
// A closed connection gives empty texts, false and no database work; only refreshConnection opens the
// connection (for a partition number of 0 or more).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"

namespace qvor::datamodules {

// Raised by GetCampo/SetCampo for a column that CADCLI does not have.
class ErroCampoCadCli : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCadCli {
public:
    // The first script number with the partition structure.
    static constexpr int kScriptEstruturaDB = 15344;

    TCadCli(db::Connection& conexao, int particao);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    void refreshConnection(int particao);
    // Publishes the partition number on a connection (errors are ignored).
    void setContextoDB(db::Connection& conexao);

    // The partition condition: empty without partition; otherwise " [ <Conj> ][<Alias>.]DB = <n> ".
    // The alias must be empty or an SQL name, the conjunction empty, WHERE, AND or OR.
    std::string FiltraDB(std::string_view alias = {}, std::string_view conj = {});

    std::string GetCampo(const std::string& coluna);
    void SetCampo(const std::string& coluna, const std::string& valor);

    std::string RETORNA_PARAMETRO(const std::string& modulo, const std::string& parametro);
    void FECHA_CDS_PARAMETRO();
    // Where the current entity code comes from (the main data module's current entity); empty by default.
    void SetFonteEmpresaAtual(std::function<std::string()> fonte) { fonteEmpresa_ = std::move(fonte); }

    db::Connection& GetConnection() const { return conexao_; }

    const std::string& Exercicio() const { return exercicio_; }
    const std::string& Estado() const { return estado_; }
    const std::string& CNPJ() const { return cnpj_; }
    const std::string& CLNT1() const { return clnt1_; }
    const std::string& CIDADE() const { return cidade_; }
    const std::string& ENDERECO() const { return endereco_; }
    const std::string& Cidade_IBGE() const { return cidadeIbge_; }
    int CICLO_PPA() const { return cicloPpa_; }
    bool SEMXML() const { return semXml_; }
    bool CARREGAXML() const { return carregaXml_; }
    bool CONTROLE_RESERVA() const { return controleReserva_; }
    bool PCASP() const { return pcasp_; }
    bool GeraOrdemCreditoAutomatico() const { return ordCre_; }

    std::string Empresa();
    std::string EmpresaTipo();
    std::string CHAVE();
    bool Implantado();
    std::string LeiPPAInicial();
    std::string LeiLDOInicial();
    std::string LeiLOAInicial();
    std::string PKLeiPPAInicial();
    std::string PKLeiLDOInicial();
    std::string TRAVA();
    std::string TRAVADIARIO();
    void SetTRAVA(const std::string& valor);
    void SetTRAVADIARIO(const std::string& valor);

    bool EstruturaDB();
    int DB();
    int NROSCRIPT() const { return nroScript_; }
    // The partition number requested by the owner.
    int ParticaoPedida() const { return particao_; }

private:
    void LerCliente();
    void AtualizaColunas();
    std::string Valor(const std::string& sql);  // first column of the first row, as text
    std::string Lei(const char* coluna, const char* filtro);
    std::string LerTrava(const char* coluna, std::string& lembrado);

    db::Connection& conexao_;
    int particao_ = -1;
    TQueryPrograma qGeral_, qAux_, qParametro_, qParametroEmpresa_;
    bool lido_ = false;
    // the database whose guaranteed columns this object found (or added) whole: a later read of the
    // client there does not look again
    std::string colunasConferidasEm_;
    bool parametrosCarregados_ = false, parametrosEmpresa_ = false;
    int nroScript_ = -1;
    bool estrutura_ = false;
    std::function<std::string()> fonteEmpresa_;

    std::string exercicio_ = "0", estado_, cnpj_, clnt1_, cidade_, endereco_, cidadeIbge_;
    int cicloPpa_ = 0;
    bool semXml_ = false, carregaXml_ = false, controleReserva_ = false, pcasp_ = false, ordCre_ = false;
    std::string empresa_, trava_, travaDiario_;
};

// The main client record (the one of the main data module); FiltraDBPadrao uses it.
TCadCli* CadCliPrincipal();
void DefinirCadCliPrincipal(TCadCli* cadcli);
// The condition of the main client record; empty when there is none.
std::string FiltraDBPadrao(std::string_view alias = {}, std::string_view conj = {});

}  // namespace qvor::datamodules
