#pragma once
// TPCASP: the one implementation of IPCASP. Its operations live in several source files of this
// folder, one per rule set (TPCASP.cpp: construction, layouts, version; TPCASP_Consultas.cpp: code
// lookups; TPCASP_Mascaras.cpp: masks and code rules; TPCASP_Movimento.cpp: monthly movement;
// TPCASP_Filtros.cpp: category and source filters). A further rule set adds its operations to
// IPCASP and here and defines them in a source file of its own (this folder or a sub-folder), or
// builds free functions over the read-only context below (Estado(), Exercicio(), Ano(),
// GetUFPlano(), FiltraDB(), FiltroFonte(), DataAccess()).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pcasp/IPCASP.h"
#include "pcasp/PCASPUF.h"

namespace qvor::pcasp {

// Installation settings of the library.
struct TPCASPConfiguracao {
    // Tax number of the MG client whose source code joins group and code up to 2017; empty: none.
    std::string CnpjEspecialMG;
    // Receives the errors that an operation swallows by design (VersaoMinima); stderr when empty.
    std::function<void(const std::string&)> RegistraErro;
};

// Flags of a state's ESTADOS_PCASP row ("S" = follows the standard layout); empty without a row.
struct TFlagsEstadoPCASP {
    std::string UtilizaReceitaPadrao;
    std::string UtilizaDespesaPadrao;
    std::string UtilizaPlanoPadrao;
};

struct TLayoutEstadoPCASP {
    std::string UFReceita;
    std::string UFDespesa;
    std::string UFPlano;
    bool UtilizaPlanoPadrao = false;
};

// The read of those flags, on the chart database (parameter UF: the client's state).
inline constexpr const char* kSqlFlagsEstadoPCASP =
    "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from "
    "ESTADOS_PCASP where uf = :UF";

// Which state's revenue, expense and chart layout a client of `estado` follows in `exercicio`.
TLayoutEstadoPCASP CalculaLayoutEstado(std::string_view estado, std::string_view exercicio,
                                       const TFlagsEstadoPCASP& flags);

// Partition condition: empty when db < 0, else " " + [" " + conj + " "] + [alias + "."] + "DB = n ".
std::string FiltraDBParticao(int db, std::string_view alias, std::string_view conj);

// One row of the national expense economic-category list (uf "ZZ").
struct TCatecNacional {
    std::string C, G, M, E, D, Tipo;
};

class TPCASP final : public IPCASP {
    struct Vazio {};

public:
    static inline const char* const MensagemSemDB =
        "Necessário informar o DB no construtor da classe “TPCASP” do Projeto!";

    // Builds the service for the client's state and fiscal year; `db` is the partition (-1: none).
    static std::shared_ptr<TPCASP> Create(const std::string& estado, const std::string& exercicio,
                                          IPCASPDataAccessPtr dataAccess, int db,
                                          TPCASPConfiguracao configuracao = {});

    TPCASP(const std::string& estado, const std::string& exercicio, IPCASPDataAccessPtr dataAccess,
           int db, TPCASPConfiguracao configuracao = {});
    explicit TPCASP(Vazio) {}

    // IPCASP
    int GetVersao() override;
    bool VersaoMinima(int versao) override;
    IPCASPDespesaResultPtr ConsultaDespesa(const std::string& catec) override;
    IPCASPReceitaResultPtr ConsultaReceita(const std::string& codre) override;
    bool GetUtilizaPcasp() override;
    bool GetUtilizaPcaspEstadual() override;
    bool GetUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    std::string GetUFReceita() const override { return F_UF_RECEITA; }
    std::string GetUFDespesa() const override { return F_UF_DESPESA; }
    std::string GetUFPlano() const override { return F_UF_PLANO; }
    bool GetNovoLayoutReceita() const override;
    int GetTamanhoCodre() const override;
    std::string GetMascaraCodre() const override;
    std::string GetMascaraFonteSTN() const override;
    int GetTamanhoSubelemento(const std::string& uf) const override;
    std::string GetContrapartidaEvento81322(const std::string& conta) override;
    std::optional<std::string> GetArquivoAuxiliar(const std::string& nomeArq) override;
    std::string GetFiltroFonteLivre(const std::string& alias) const override;
    bool CatecExiste(const std::string& catec, bool somenteAnalitica) override;
    std::string GetFiltroCatec(const std::string& catec, const std::string& desdobramento) override;
    void GetCamposContaCorrente(int tipo, const std::string& parte,
                                contacorrente::TResultadoContaCorrente& result) const override;
    std::optional<std::string> ComplementoMSC(int tipo, const std::string& parte) const override;
    msc::TValorMSC ComplementoMSCTipoEntidade(int tipo, const std::string& parte) const override;
    std::string FiltroCovidEmendas(const std::string& alias, int categoria,
                                   msc::TObjetoControle* controle) const override;
    std::string FiltroFonteAplicacao(const std::string& alias, int categoria,
                                     msc::TObjetoControle* controle) const override;
    std::string FiltroEnsinoSaude(const std::string& alias, const std::string& alias2, int categoria,
                                  msc::TObjetoControle* controle) const override;
    bool PreencheComplementoFonte(msc::TObjetoControle* controle, const std::string& fonte,
                                  const std::string& lado, const std::string& funcao,
                                  const std::string& natureza, int tipoEntidade) const override;
    bool PreencheComplementoFonteGeral(msc::TObjetoControle* controle, const std::string& fonte,
                                       int tipoEntidade) const override;
    bool PossuiMovimentoMes(std::uint8_t mes, const std::string& empresa) override;
    TDadosPCASP GetTabelaCatec() override;
    bool EhMaterialConsumo(const std::string& catec) const override;
    bool GetPlanoUF2022() const override;
    void Assign(IPCASPPtr& pObj) const override;

    // Partition condition of the service's own queries (see FiltraDBParticao).
    std::string FiltraDB(std::string_view alias, std::string_view conj) const;

    // Read-only context for rules built on top of the service.
    const std::string& Estado() const { return FEstado; }
    const std::string& Exercicio() const { return FExercicio; }
    int Ano() const;  // fiscal year as a number; raises the conversion error when it is not one
    int DB() const { return FDB; }
    bool PCASPAtivo() const { return FPCASPAtivo; }
    const std::string& FiltroFonte() const { return FFiltroFonte; }
    bool ConsideraContas1001e1002() const { return considera_1001_1002; }
    IPCASPDataAccess& DataAccess() const;
    const IPCASPDataAccessPtr& DataAccessPtr() const { return FDataAccess; }
    const TPCASPConfiguracao& Configuracao() const { return FConfiguracao; }

private:
    void CarregaConfiguracaoEstado();
    bool CalculaUtilizaPcasp();
    const std::vector<TCatecNacional>& CarregaCatecNacional();
    void RegistraErro(const std::string& mensagem) const;

    IPCASPDataAccessPtr FDataAccess;
    bool FPCASPAtivo = false;
    std::string FExercicio;
    int FDB = -1;
    std::optional<std::vector<TCatecNacional>> _CdsNMSC;  // national category cache, loaded on first use
    std::string FEstado;
    std::string FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = false;
    std::string F_UF_RECEITA;
    std::string F_UF_DESPESA;
    std::string F_UF_PLANO;
    bool considera_1001_1002 = false;
    TPCASPConfiguracao FConfiguracao;
};

}  // namespace qvor::pcasp
