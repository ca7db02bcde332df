/*
 * Builds and runs the SQL behind the re-send marks for both the marking screen and its row picker.
 * Table and column names are joined into the statement text because they can't be bound as
 * parameters, so each is first matched against a known list or taken straight from it. A mark is
 * added in a fixed order: PodeAdicionar sets TABELA, PreparaPicker loads the picker for that
 * table, and Marca writes the month's code on the chosen key. The list of marked rows shows the
 * change only when COMBOTIPOChange runs again.
 */
#include "import/URelacionaReenvioDados.h"

#include <cstdio>

#include "DataModules/tdm/BaseDados.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::importacao {

namespace {

void Caixa(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
}

// A table of the closed list (the only names that reach the statements).
bool TabelaDaLista(const std::string& tabela) {
    // The match is exact, case included, so an unset (empty) name fails and the callers run no
    // SQL.
    for (const auto& t : TiposRelacionaReenvio())
        if (tabela == t.tabela) return true;
    return false;
}

// All columns of a table's rows within the partition, by year, month and row key; `condicao` before the
// partition.
std::string SqlLinhas(const datamodules::TDM& dm, const std::string& tabela, const std::string& condicao) {
    // The partition filter opens the WHERE when there is no condition and joins with AND when
    // there is one. The condition is pasted in unchanged, so typed text must come in as a
    // parameter.
    return "SELECT * FROM " + tabela + (condicao.empty() ? dm.FiltraDB("", "WHERE") : " WHERE " + condicao + dm.FiltraDB("", "AND")) +
           " ORDER BY EXERC, MES, PK_" + tabela;
}

// The key column is named after the table, so `tabela` must be the table the open query reads. If
// the column is absent or null, there is no current row to act on.
std::optional<std::int64_t> Chave(db::Query& q, const std::string& tabela) {
    if (tabela.empty() || !q.IsOpen() || q.IsEmpty() || q.Eof()) return std::nullopt;
    const db::Field* f = q.FindField("PK_" + tabela);
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsInt64();
}

}  // namespace

// TipoIndex is a position in this array: reordering it changes the table an index selects, and a
// tenth entry would also need the 0 to 8 checks below widened.
const std::array<TTipoRelaciona, 9>& TiposRelacionaReenvio() {
    static const std::array<TTipoRelaciona, 9> tipos = {{
        {"CADASTRO DE FORNECEDORES", "ZMV_CAD_FORNECEDOR"},
        {"CADASTRO DE INSCRIÇÃO GENÉRICA", "ZMV_CAD_GENERICA"},
        {"CADASTRO DE CONTRATOS", "ZMV_CAD_CONTRATOINICIAL"},
        {"CADASTRO DE CONVÊNIOS", "ZMV_CAD_CONVENIOINICIAL"},
        {"CÓDIGOS DE APLICAÇÃO", "ZMV_CAD_APLICACAO"},
        {"DOMÍCILIO BANCÁRIO", "ZMV_CAD_BANCARIO"},
        {"HISTÓRICO DE EMPENHOS", "ZMV_CAD_HISTORICO"},
        {"ADITAMENTOS DE CONTRATO", "ZMV_CAD_ADCONTRATO"},
        {"ADITAMENTOS DE CONVÊNIO", "ZMV_CAD_ADCONVENIO"},
    }};
    return tipos;
}

const std::array<const char*, 13>& MesesRelacionaReenvio() {
    static const std::array<const char*, 13> meses = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",
                                                      "Junho",   "Julho",     "Agosto",   "Setembro", "Outubro",
                                                      "Novembro", "Dezembro", "Encerramento"};
    return meses;
}

// ---- the picker --------------------------------------------------------------------------------------------

TdmZmvCad::TdmZmvCad(datamodules::TDM& dm) : dm_(dm), cdsPesquisa_(dm.Conexao, "cdsPesquisa") {}

void TdmZmvCad::CarregaCampos() {
    // Drops the columns of an earlier table and keeps the empty item at position 0, even when the
    // table is refused.
    campos_.assign(1, std::string());
    if (!TabelaDaLista(tabela)) return;
    db::Query q(dm_.Conexao, "cdsCampos");
    q.SetSQL("SELECT RDB$FIELD_NAME AS NOMECAMPO FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA "
             "AND RDB$FIELD_NAME NOT IN ('REENVIO', 'MES', 'EXERC', 'ENTIDADE_MURAVE','OPERACAO') ORDER BY 1 ");
    q.ParamByName("TABELA").SetString(tabela);
    q.Open();
    // Firebird pads catalogue names with blanks; they are trimmed so that the combo and the
    // comparison in Localizar use the bare name.
    for (q.First(); !q.Eof(); q.Next()) campos_.push_back(os::Aparar(q.FieldByName("NOMECAMPO").AsString()));
}

void TdmZmvCad::Abre() {
    // Closing comes before the check, so a refused table leaves no rows of the previous one on
    // show.
    cdsPesquisa_.Close();
    if (!TabelaDaLista(tabela)) return;
    cdsPesquisa_.SetSQL(SqlLinhas(dm_, tabela, ""));
    cdsPesquisa_.Open();
}

void TdmZmvCad::Localizar(const std::string& campo, const std::string& filtro) {
    // the column only from the catalogue's list, the text bound
    bool listado = false;
    // The column name becomes part of the SQL, so it must equal a loaded one; item 0, the empty
    // choice, is skipped. Until CarregaCampos has run nothing matches and a search lists all rows.
    for (std::size_t i = 1; i < campos_.size(); ++i) listado = listado || campos_[i] == campo;
    if (!listado || os::Aparar(filtro).empty()) return Abre();
    cdsPesquisa_.Close();
    cdsPesquisa_.SetSQL(SqlLinhas(dm_, tabela, campo + " LIKE '%' || :FILTRO || '%'"));
    // Only the blank test trims the text; spaces typed around a word count in the search.
    cdsPesquisa_.ParamByName("FILTRO").SetString(filtro);
    cdsPesquisa_.Open();
}

std::optional<std::int64_t> TdmZmvCad::ChaveAtual() { return Chave(cdsPesquisa_, tabela); }

// ---- the marking screen ------------------------------------------------------------------------------------

TdmRelacionaReenvio::TdmRelacionaReenvio(datamodules::TDM& dm) : dm_(dm), cdsAux_(dm.Conexao, "cdsAux") {}

std::string TdmRelacionaReenvio::MesCodigo() const {
    char t[12];
    // Index 0 gives "01" and 12 (Encerramento) gives "13". An unset index of -1 would give "00",
    // so callers check the range first.
    std::snprintf(t, sizeof t, "%02d", MesIndex + 1);
    return t;
}

void TdmRelacionaReenvio::COMBOTIPOChange() {
    // An incomplete choice returns before Close, so a list already open stays together with its
    // TABELA.
    if (MesIndex < 0 || MesIndex > 12 || TipoIndex < 0 || TipoIndex > 8) return;
    cdsAux_.Close();
    TABELA = TiposRelacionaReenvio()[static_cast<std::size_t>(TipoIndex)].tabela;
    cdsAux_.SetSQL(SqlLinhas(dm_, TABELA, "REENVIO = :REENVIO"));
    cdsAux_.ParamByName("REENVIO").SetString(MesCodigo());
    cdsAux_.Open();
}

std::optional<std::int64_t> TdmRelacionaReenvio::ChaveAtual() { return Chave(cdsAux_, TABELA); }

void TdmRelacionaReenvio::Atualiza(const std::string& tabela, std::int64_t chave, const db::Value& marca) {
    if (!TabelaDaLista(tabela)) return;
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard guarda(tr);
    db::Query q(dm_.Conexao, "SQL");
    // The query must join this transaction before it executes, so that the guard's Commit covers
    // the update.
    q.SetTransaction(&tr);
    // The partition filter is added to the key, so a key from another partition updates no row.
    q.SetSQL("UPDATE " + tabela + " SET REENVIO = :REENVIO WHERE PK_" + tabela + " = :CHAVE" + dm_.FiltraDB("", "AND"));
    q.ParamByName("REENVIO").SetValue(marca);
    q.ParamByName("CHAVE").SetInteger(chave);
    q.ExecSQL();
    guarda.Commit();
}

void TdmRelacionaReenvio::Remover() {
    const auto chave = ChaveAtual();
    if (!chave) return;
    Atualiza(TABELA, *chave, db::Value{});
    // Reads the list again so that the unmarked row leaves it.
    COMBOTIPOChange();
}

bool TdmRelacionaReenvio::PodeAdicionar() {
    // The month is tested first, so with both lists unset only its message appears.
    if (MesIndex < 0 || MesIndex > 12) {
        Caixa("Selecione um Mês de Referência Antes de Adicionar um Registro!");
        if (foco) foco("RzMes");
        return false;
    }
    if (TipoIndex < 0 || TipoIndex > 8) {
        Caixa("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!");
        if (foco) foco("COMBOTIPO");
        return false;
    }
    // Set here too, so the picker and Marca use the chosen type even if the list was not reloaded.
    TABELA = TiposRelacionaReenvio()[static_cast<std::size_t>(TipoIndex)].tabela;
    return true;
}

void TdmRelacionaReenvio::PreparaPicker(TdmZmvCad& picker) {
    // The table must be set first, as both calls below read it.
    picker.tabela = TABELA;
    picker.CarregaCampos();
    picker.Abre();
}

void TdmRelacionaReenvio::Marca(std::int64_t chave) {
    if (MesIndex < 0 || MesIndex > 12) return;
    Atualiza(TABELA, chave, db::Value{MesCodigo()});
}

}  // namespace qvor::importacao
