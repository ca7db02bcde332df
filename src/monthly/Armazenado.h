#pragma once
// The stored-months answers of the monthly run (the dialog TFrmArmazenado holds the widgets): the earlier
// months of the fiscal year that have ledger-balance or current-account documents recorded for the entity's
// court code, the user's mark per month ("Sim": the court stored it, "Não": waiting for release), and the
// confirmation that, for every month marked "Sim" and every entity of the court code, recomputes the
// month's counterpart natures (MURAVE_NATCONTRAPARTIDA) with the diary lock lifted and then marks the
// month's documents stored (ARMAZENADO "S"). The whole confirmation is one transaction: a failure marks
// nothing and leaves every lock as it was.
#include <string>
#include <vector>

namespace qvor::monthly {

class TdmMensais;

struct LinhaArmazenado {
    std::string MESREF;     // "03 - Março"
    std::string MES;        // "03"
    std::string CODMURAVE;  // the entity's court code
    std::string SIM = "N";
    std::string NAO = "N";
};

// The month's label of the list ("01 - Janeiro" ... "14 - Encerramento Final"); empty for another text.
std::string RotuloMesArmazenado(const std::string& mes);

class TArmazenadoDados {
public:
    enum class Coluna { Sim, Nao };
    enum class Confirmacao { Gravado, SemResposta };

    TArmazenadoDados(TdmMensais& dm, std::string AMES, std::string ACODMURAVE, bool ACONJUNTO);

    // FormShow: the months before AMES of the client's fiscal year, in month order.
    void Carrega();
    const std::vector<LinhaArmazenado>& Linhas() const { return linhas_; }
    // A click in a mark column (the other mark is cleared when this one is set).
    void Marca(int linha, Coluna coluna);
    // The first row answered neither way (-1: none).
    int PrimeiraSemResposta() const;
    // BtnOkClick: SemResposta while a row is unanswered (nothing written); otherwise records the "Sim"
    // months in one transaction. Database errors are raised after the rollback.
    Confirmacao Confirma();

    static const char* MensagemSemResposta();

private:
    TdmMensais& dm_;
    std::string AMES_, ACODMURAVE_;
    bool ACONJUNTO_;
    std::vector<LinhaArmazenado> linhas_;
};

}  // namespace qvor::monthly
