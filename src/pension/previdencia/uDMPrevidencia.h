#pragma once
// TDMPrevidencia: the data module behind the pension statements (DRPA, DREI) and the instalment-agreement
// screens (register and four-monthly movements), one instance per screen. It holds the screens' queries
// and rules; it has no widgets.
//
// Every record operation answers whether it did what was asked and hands back the text for the user
// (FMsg, empty when there is nothing to say) and its kind (FTMsg: warning for a refused request, error
// for a failure, information for a success). An error raised inside an operation comes back as
// "Erro: " + its message, kind error, and the operations that write roll their transaction back.
//
// Lists take only the rows of the entity AEmpresa in the current partition, new rows get the current
// partition in DB, and the pension registers write no audit-log rows.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"
#include "platform/ui/dialogos/Dialogos.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

using TipoMsg = ui::TipoDialogo;

// A field whose check failed: the screen puts the focus on the control bound to it.
struct FalhaCampo {
    std::string campo;
    std::string mensagem;
    explicit operator bool() const { return !mensagem.empty(); }
};

class TDMPrevidencia {
public:
    // pastaAjuda: where the help pages are written (empty: the user's cache folder).
    explicit TDMPrevidencia(datamodules::TDM& dm, std::filesystem::path pastaAjuda = {});
    ~TDMPrevidencia();
    TDMPrevidencia(const TDMPrevidencia&) = delete;
    TDMPrevidencia& operator=(const TDMPrevidencia&) = delete;

    int AEmpresa = 0;
    std::string AOp;  // "I" after an insertion starts, "A" after an edit starts
    int FID_ZMV_MOVDPARC = 0;

    datamodules::TQueryPrograma CdsDrpa, CdsDREI, CdsCADDParc, CdsLNumParc, CdsMovDParc, CdsMovDParc_Det;
    datamodules::TQueryPrograma cdsAux, qryPesq, cdsAuxAnt;

    // The lists of the entity, reopened (the movement list reopens the pick list and the instalments).
    void AbreDrpa();
    void AbreDREI();
    void AbreCADDParc();
    void AbreMovDParc();
    // The instalments of the current movement (0 when the list is empty).
    void AbreParcelas();

    // ---- DRPA ------------------------------------------------------------------------------------
    bool DRPA_Inserir(std::string& FMsg, TipoMsg& FTMsg);
    bool DRPA_Alterar(std::string& FMsg, TipoMsg& FTMsg);
    bool DRPA_Excluir(std::string& FMsg, TipoMsg& FTMsg);
    bool DRPA_Salvar(std::string& FMsg, TipoMsg& FTMsg);
    bool DRPA_Cancelar(std::string& FMsg, TipoMsg& FTMsg);
    bool DRPA_Importar(const std::string& FMes, std::string& FMsg, TipoMsg& FTMsg);
    // The checks the screen makes before it asks for the save (the first failure).
    FalhaCampo DRPA_ChecaTela();
    std::string DRPA_HELP(const std::string& ATipo);

    // ---- DREI ------------------------------------------------------------------------------------
    bool DREI_Inserir(std::string& FMsg, TipoMsg& FTMsg);
    bool DREI_Alterar(std::string& FMsg, TipoMsg& FTMsg);
    bool DREI_Excluir(std::string& FMsg, TipoMsg& FTMsg);
    bool DREI_Salvar(std::string& FMsg, TipoMsg& FTMsg);
    bool DREI_Cancelar(std::string& FMsg, TipoMsg& FTMsg);
    FalhaCampo DREI_ChecaTela();
    std::string DREI_HELP(const std::string& ATipo);

    // ---- agreements --------------------------------------------------------------------------------
    bool CADDPARC_Inserir(std::string& FMsg, TipoMsg& FTMsg);
    bool CADDPARC_Alterar(std::string& FMsg, TipoMsg& FTMsg);
    bool CADDPARC_Excluir(std::string& FMsg, TipoMsg& FTMsg);
    bool CADDPARC_Salvar(std::string& FMsg, TipoMsg& FTMsg);
    bool CADDPARC_Cancelar(std::string& FMsg, TipoMsg& FTMsg);
    bool CADDPARC_ImportaAnoAnt(std::string& FMsg, TipoMsg& FTMsg);
    FalhaCampo CADDPARC_ChecaTela();
    std::string CADDPARC_HELP(const std::string& ATipo);

    // ---- movements -------------------------------------------------------------------------------
    bool MOVDPARC_Inserir(std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_Alterar(std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_Excluir(std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_Salvar(std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_Cancelar(std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_InserirParcela(int FParcela, std::string& FMsg, TipoMsg& FTMsg);
    // The instalment number as typed in the box: anything but a whole number is refused.
    bool MOVDPARC_InserirParcela(const std::string& texto, std::string& FMsg, TipoMsg& FTMsg);
    bool MOVDPARC_ExcluirParcela(std::string& FMsg, TipoMsg& FTMsg);
    // Whether the opening-balance fields stay editable; fills them where the balance is carried forward.
    bool MOVDPARC_BuscaValorSaldoInicial(bool AAltera);
    FalhaCampo MOVDPARC_ChecaTela();
    std::string MOVDPARC_HELP(const std::string& ATipo);

    // The fiscal year (CADCLI.MEXER).
    std::string ExercicioAtual();
    // The fiscal year as a number; a year that is no number raises the conversion error.
    int AnoDoExercicio();
    const std::filesystem::path& PastaAjuda() const { return pastaAjuda_; }

private:
    void IniciaTransacao();
    void ConfirmaTransacao();
    void DesfazTransacao();
    bool ConectaExercicioAnterior();
    void DesconectaExercicioAnterior();
    int Particao() const;
    std::string FiltraDB(const std::string& alias, const std::string& conj) const;
    // Applies the cached changes of a query in the module's transaction; the number of refused rows.
    int Aplica(db::Query& q);
    bool Excluir(db::Query& q, std::string& FMsg, TipoMsg& FTMsg, bool parcelas);
    // The end of a save or removal in the module's transaction: with no refused row, committed with the cached
    // changes of `consultas` and the `sucesso` message; otherwise undone, with the error `erro`.
    bool Conclui(int recusados, std::initializer_list<db::Query*> consultas, const char* sucesso, const char* erro,
                 std::string& FMsg, TipoMsg& FTMsg);
    bool Grava(db::Query& q, std::string& FMsg, TipoMsg& FTMsg);
    bool Alterar(db::Query& q, std::string& FMsg, TipoMsg& FTMsg);
    // Opens the query when closed and appends a row, which `preenche` fills with its defaults.
    bool Inserir(db::Query& q, void (TDMPrevidencia::*abre)(), const std::function<void()>& preenche,
                 std::string& FMsg, TipoMsg& FTMsg);
    // Runs the record's checks (a failure is the warning shown), saves it and reopens its list.
    bool SalvaChecado(db::Query& q, const std::function<FalhaCampo()>& checa, void (TDMPrevidencia::*reabre)(),
                      std::string& FMsg, TipoMsg& FTMsg);
    bool Cancelar(db::Query& q);
    void AbreDaEntidade(db::Query& q, const std::string& sql);
    int Contagem(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params);
    // Whether the entity already has a row of the record's month (EMPRESA and MESREF of `d`) in `tabela`.
    bool MesInformado(const char* tabela, db::Dataset& d);

    datamodules::TDM& dm_;
    db::Transaction transacao_;
    std::filesystem::path pastaAjuda_;
};

// The user's cache folder for the help pages (XDG_CACHE_HOME or ~/.cache, LOCALAPPDATA on Windows) + "murave".
std::filesystem::path PastaCacheAjuda();

// The text of the help page of a key (empty for an unknown key) and its file.
struct PaginaAjuda {
    const char* chave;
    const char* arquivo;
    const char* texto;
};
const std::vector<PaginaAjuda>& PaginasAjudaPrevidencia();

}  // namespace qvor::pension
