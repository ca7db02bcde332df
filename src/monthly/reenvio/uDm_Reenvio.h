#pragma once
// TdmReenvio: the data module of the screen "Relacionar Cadastros para Reenvio". A register record takes part
// in the re-send document of a month when its table marks it: REENVIO holds the month (1 to 12; on EP_EMENDA
// the text "MM/YYYY" of the month and the fiscal year) and TIPOREENVIO "INCLUSAO" or "ALTERACAO".
//
//   reenvio::TdmReenvio dm(tdm);
//   dm.MesIndex = 2; dm.TipoIndex = 0; dm.StatusIndex = 1;
//   int erro = 0;
//   dm.Adicionar(erro, localizador);   // the type's lookup picks the record; cancelled: nothing marked
//   dm.COMBOTIPO_Change();             // the list of the month and type; StatusBar() counts it
//
// The nine register types are one closed list (table, key columns, list query); every value is bound and
// every statement carries the partition condition. No widgets: the screen shows the errors and moves the focus
// by the error code.
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::reenvio {

enum class TipoCadastro : int {
    Fornecedores = 0,
    Contratos = 1,
    Convenios = 2,
    CodigosAplicacao = 3,
    DomicilioBancario = 4,
    HistoricoEmpenhos = 5,
    AditamentosContrato = 6,
    AditamentosConvenio = 7,
    EmendasParlamentares = 8,
};
inline constexpr int kQuantidadeTipos = 9;

// One register type: the combo's text, the table marked, its key columns, the list's key columns (the names the
// list shows them under, in the same order) and whether the mark is the month text "MM/YYYY".
struct DescritorTipo {
    TipoCadastro tipo;
    const char* texto;
    const char* tabela;
    std::vector<const char*> chaves;
    std::vector<const char*> chavesLista;
    bool mesComAno;
};
const std::array<DescritorTipo, kQuantidadeTipos>& TiposCadastro();

// The texts of the screen's combos.
const std::array<const char*, 12>& MesesReenvio();
const std::array<const char*, 2>& StatusReenvio();  // "INCLUSÃO", "ALTERAÇÃO"

// A missing choice or a database error of an operation, with the message shown as a warning.
class ErroReenvio : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key values of the record a lookup dialog pointed at, in the type's key order.
using ChaveRegistro = std::vector<db::Value>;

// The lookup dialog of a register type, shown modally: the key of the chosen record, or nothing when the
// dialog was cancelled.
class ILocalizaRegistro {
public:
    virtual ~ILocalizaRegistro() = default;
    virtual std::optional<ChaveRegistro> Localiza(TipoCadastro tipo) = 0;
};

// The status bar's text for a count of listed records.
std::string TextoContagem(int quantidade);

class TdmReenvio {
public:
    explicit TdmReenvio(datamodules::TDM& dm);
    ~TdmReenvio();
    TdmReenvio(const TdmReenvio&) = delete;
    TdmReenvio& operator=(const TdmReenvio&) = delete;

    // The three combos' item indexes (-1: nothing chosen).
    int MesIndex = -1;
    int TipoIndex = -1;
    int StatusIndex = -1;

    // The list of the chosen month and type (closed without a type). Raises ErroReenvio "Mês não
    // selecionado!" without a month.
    void COMBOTIPO_Change();
    // Marks the record the type's lookup picks. Erro: 1 no month, 2 no type, 3 no status (with ErroReenvio).
    void Adicionar(int& Erro, ILocalizaRegistro& localiza);
    // Clears the mark of the list's current record. Erro: 1 no type (with ErroReenvio).
    void Remover(int& Erro);
    // Orders the open list by one of its columns, ascending, and descending when it is clicked again (memo
    // and binary columns and names that are no column of the list leave it as it is); at the first record.
    // Choosing a month or type again lists in the type's own order.
    void Ordena(const std::string& campo);

    db::Query& cdsQuery() { return *cdsQuery_; }
    const std::string& StatusBar() const { return statusBar_; }

private:
    void cdsQueryAfterOpen();
    void AbreLista(const std::string& ordem);
    std::string MesTexto() const;  // "01" to "12"
    db::Value ValorMes(const DescritorTipo& d) const;
    void AtualizaMarca(const DescritorTipo& d, const ChaveRegistro& chave, const db::Value& mes, const db::Value& status);

    datamodules::TDM& dm_;
    std::unique_ptr<db::Query> cdsQuery_;
    std::string statusBar_;
    int ordemColuna_ = -1;  // the column the list is ordered by (-1: the type's own order)
    bool ordemDecrescente_ = false;
};

}  // namespace qvor::monthly::reenvio
