#pragma once
// The report signatures of an entity (and, in RR, of a budget unit), without widgets: the entity and unit
// lists, the three positions (left, centre, right) with their type fill from the entity's register, and the
// store of TDM.CdsAssinatura as the document "ASSINATURA_RELATORIO.XML".
//
//   TDmDefineAssina a(dm);
//   if (a.FormShow()) { a.cboEmpChange(2); a.ComboTipoChange(kDireita, 2); a.Confirmar(); }
//
// Messages and questions go through the dialog presenter; an error while storing reaches the caller.
#include <array>
#include <string>
#include <vector>

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::balancete {

enum TPosicaoAssina { kEsquerda = 0, kCentro = 1, kDireita = 2 };

struct TAssinaturaPosicao {
    bool mostrar = true;  // "Mostrar Assinatura no Relatorio"
    std::string nome, cargo, cpf;
    int tipo = 0;         // index in TiposAssinatura() (0 none)
};

// The type list of each position: an empty first entry, then the five types.
const std::vector<std::string>& TiposAssinatura();
// The entity code of an entry of the entity list: the text up to " - ", its digits padded to four and
// read as a number, written without leading zeros ("0" when it holds no digit).
std::string CodigoEntidadeAssinatura(const std::string& entrada);

class TDmDefineAssina {
public:
    explicit TDmDefineAssina(datamodules::TDM& dm);
    ~TDmDefineAssina();
    TDmDefineAssina(const TDmDefineAssina&) = delete;
    TDmDefineAssina& operator=(const TDmDefineAssina&) = delete;

    std::string VarCodEMP = "0";
    std::string VarCodUNIDADE;
    std::vector<std::string> Entidades;   // cboEmp
    std::vector<std::string> Unidades;    // cboUnidade
    bool InformarUnidadeVisivel = false;  // the check box "Informar Unidade"
    bool InformarUnidade = false;         // its state
    bool PainelUnidadeVisivel = false;
    std::array<TAssinaturaPosicao, 3> Posicoes;

    // Fills the entity list and loads the signatures; false when the show ends (load error declined).
    bool FormShow();
    void cboEmpChange(int indice);
    void cboUnidadeChange(int indice);
    void checkUnidadeClick(bool marcado);
    void ComboTipoChange(TPosicaoAssina posicao, int tipo);
    // Stores the positions shown for (VarCodEMP, VarCodUNIDADE) and shows "Salvo com Sucesso!".
    void Confirmar();

    // The document name handed to the XML storage.
    static std::string Documento();

private:
    void CarregaAssinaturas();
    void Preenche(int posicao);  // -1: the three
    bool Localiza();

    datamodules::TDM& dm_;
};

}  // namespace qvor::monthly::balancete
