/*
 * Turns a JSON schema validation error into one row of an in-memory table that holds its message,
 * paths, JSON nodes, hints and line range. TDmMuraveFase4ErroDetalhes registers itself as the
 * current instance and hands each error to its TTabelaErroDetalhe, which does the work. The
 * table's fields are defined at construction, but its dataset is opened only when the first error
 * arrives. Text passes through a length cut where the column is bounded, then through the
 * character-set filter, and then into the row.
 */
#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"

#include "MURAVE/JsonErroLocalizacao.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "jsonschema/Validation.h"
#include "platform/db/Charset.h"
#include "platform/json/Json.h"

namespace qvor::murave::servicos {
namespace {

// The text as the table keeps it: a character it cannot hold (an arrow, an emoji of a third-sector
// document) becomes "?", so a finding always opens.
std::string Gravavel(std::string_view s) {
    // The round trip through Windows-1252 does the replacement; the result is UTF-8 again.
    return db::Win1252ToUtf8(db::Utf8ToWin1252(s, db::Unrepresentable::Question));
}

std::string Formatado(const json::JsonValue* no) { return no ? json::WriteIndented(*no) : std::string(); }

// The table's text columns hold their length in characters, an accented letter taking one place as
// any other.
using mappers::fase4::CortaTexto;

}  // namespace

namespace {
TDmMuraveFase4ErroDetalhes*& InstanciaErroDetalhes() {
    static TDmMuraveFase4ErroDetalhes* i = nullptr;
    return i;
}
}  // namespace

TDmMuraveFase4ErroDetalhes* TDmMuraveFase4ErroDetalhes::Instancia() { return InstanciaErroDetalhes(); }

TDmMuraveFase4ErroDetalhes::~TDmMuraveFase4ErroDetalhes() {
    // Clears the pointer only if it still names this object, so destroying an older instance
    // leaves a newer one registered.
    if (InstanciaErroDetalhes() == this) InstanciaErroDetalhes() = nullptr;
}

// Passing false makes this table accumulate: each error adds a row and none is removed here.
TDmMuraveFase4ErroDetalhes::TDmMuraveFase4ErroDetalhes()
    : TModuloInicial("TDmMuraveFase4ErroDetalhes"), tabela_("mtErroDetalhe", false) {
    InstanciaErroDetalhes() = this;
}

void TDmMuraveFase4ErroDetalhes::AtualizaErro(const jsonschema::IError& e) { tabela_.AtualizaErro(e); }

TTabelaErroDetalhe::TTabelaErroDetalhe(const char* nomeTabela, bool substituiAtual)
    : tabela_(nomeTabela), substituiAtual_(substituiAtual) {
    using db::FieldType;
    tabela_.AddField("TIPO", FieldType::String, 1);
    // The sizes of the bounded text columns must match the cuts in AtualizaErro, here 5000.
    tabela_.AddField("DESCRICAO", FieldType::String, 5000);
    tabela_.AddField("INFO", FieldType::String, 1);
    tabela_.AddField("INSTANCE_LOCATION", FieldType::String, 500);
    tabela_.AddField("KEYWORD_LOCATION", FieldType::String, 500);
    tabela_.AddField("SCHEMA_NODE", FieldType::Memo);
    tabela_.AddField("INSTANCE_NODE", FieldType::Memo);
    tabela_.AddField("PARENT_NODE", FieldType::Memo);
    tabela_.AddField("ERROR_TYPE", FieldType::Integer);
    tabela_.AddField("ERROR_MESSAGE", FieldType::String, 500);
    tabela_.AddField("STANDARD_HINT", FieldType::Memo);
    tabela_.AddField("CUSTOM_HINT", FieldType::Memo);
    tabela_.AddField("EFFECTIVE_HINT", FieldType::Memo);
    tabela_.AddField("ERROR_START_LINE", FieldType::Integer);
    tabela_.AddField("ERROR_END_LINE", FieldType::Integer);
}

void TTabelaErroDetalhe::AtualizaErro(const jsonschema::IError& e) {
    if (!tabela_.IsOpen()) tabela_.CreateDataSet();
    // With the flag on, the first two errors are just appended; from then on the current row goes
    // before each append, so the count stays at 2.
    if (substituiAtual_ && tabela_.RecordCount() > 1) tabela_.Delete();
    tabela_.Append();
    try {
        tabela_.FieldByName("TIPO").SetString("E");
        // -1 means no line range is known; it stays unless the locator below returns text.
        tabela_.FieldByName("ERROR_START_LINE").SetInteger(-1);
        tabela_.FieldByName("ERROR_END_LINE").SetInteger(-1);
        tabela_.FieldByName("DESCRICAO").SetString(Gravavel(CortaTexto(e.ErrorMessage(), 5000)));
        tabela_.FieldByName("INSTANCE_LOCATION").SetString(Gravavel(CortaTexto(e.InstancePath(), 500)));
        tabela_.FieldByName("KEYWORD_LOCATION").SetString(Gravavel(CortaTexto(e.SchemaPath(), 500)));
        if (e.SchemaNode()) tabela_.FieldByName("SCHEMA_NODE").SetString(Gravavel(Formatado(e.SchemaNode())));
        if (e.InstanceNode()) tabela_.FieldByName("INSTANCE_NODE").SetString(Gravavel(Formatado(e.InstanceNode())));
        TMuraveJsonErroLocal local;
        LocalizarErroJson(e.RootNode(), e.InstancePath(), e.InstanceNode(), local, kLimiteLinhasErroDetalhe);
        // The located excerpt is preferred because its line numbers refer to that text. Without it
        // the whole parent node is stored and both lines remain -1.
        if (!local.Texto.empty()) {
            tabela_.FieldByName("PARENT_NODE").SetString(Gravavel(local.Texto));
            tabela_.FieldByName("ERROR_START_LINE").SetInteger(local.LinhaInicial);
            tabela_.FieldByName("ERROR_END_LINE").SetInteger(local.LinhaFinal);
        } else if (e.ParentNode()) {
            tabela_.FieldByName("PARENT_NODE").SetString(Gravavel(Formatado(e.ParentNode())));
        }
        tabela_.FieldByName("ERROR_TYPE").SetInteger(static_cast<int>(e.ErrorType()));
        // The same message as DESCRICAO, cut shorter: one of 800 characters is whole there and
        // keeps its first 500 here.
        tabela_.FieldByName("ERROR_MESSAGE").SetString(Gravavel(CortaTexto(e.ErrorMessage(), 500)));
        tabela_.FieldByName("STANDARD_HINT").SetString(Gravavel(e.StandardHint()));
        tabela_.FieldByName("CUSTOM_HINT").SetString(Gravavel(e.CustomHint()));
        tabela_.FieldByName("EFFECTIVE_HINT").SetString(Gravavel(e.EffectiveHint()));
        tabela_.FieldByName("INFO").SetString(e.EffectiveHint().empty() ? "N" : "S");
        tabela_.Post();
    } catch (...) {
        // Drops the half-filled row so the table does not stay in insert mode, then lets the
        // caller see the error.
        tabela_.Cancel();
        throw;
    }
}

}  // namespace qvor::murave::servicos
