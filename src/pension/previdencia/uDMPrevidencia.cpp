/*
 * Keeps four pension registers (DRPA, DREI, instalment agreements and their movements) for the
 * entity in AEmpresa: it lists, checks, saves and removes their rows and writes their help pages.
 * An Abre method loads a list, an insert or alter method puts a row in edit and notes "I" or "A"
 * in AOp, and the matching save checks the row, writes it and reopens the list. DREI, agreements
 * and movements are written inside the shared transacao_, which Conclui commits or rolls back,
 * while DRPA rows go through TQVORCommit. Outcomes reach the screen through FMsg and FTMsg.
 * AEmpresa must be set before a list is opened, and AOp must match the operation, since some saves
 * look for duplicates or number new rows by it.
 */
#include "pension/previdencia/uDMPrevidencia.h"

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>

#include "DataModules/UCaminhos.h"
#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"

namespace qvor::pension {

namespace {

constexpr const char* kSucessoGravar = "Registro Saldo com Sucesso!!!";
constexpr const char* kSucessoExcluir = "Registro Excluido com Sucesso!!!";
constexpr const char* kPerguntaExcluir = "Deseja realmente Excluir o registro selecionado!!!";
constexpr const char* kSemRegistrosAlterar = "Não há registros para alterar!!!";
constexpr const char* kSemRegistrosExcluir = "Não há registros para Excluir!!!";
constexpr const char* kObservacaoCurta = "O campo Observação quando informado deve obter pelo menos 3 caracteres!!!";
constexpr const char* kQuebra = "\r\n";

// Trims blanks and control characters from both ends. The unsigned cast matters: where char is
// signed, the bytes of an accented UTF-8 letter are negative and would count as blanks. A text of
// blanks alone gives an empty string, since the first loop stops at b.
std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (those of the form 10xxxxxx).
// "Não" takes four bytes but counts 3, so it meets a minimum of three characters; "Nã" takes three
// bytes and counts 2.
int Caracteres(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A field of blanks counts as missing, just like a null one, so typing spaces does not satisfy a
// required field.
bool Presente(db::Field& f) { return !f.IsNull() && !Apara(f.AsString()).empty(); }
// Dates are judged by shell::DataVazia instead of by blank text, so what that routine takes for an
// empty date counts as missing too.
bool DataPresente(db::Field& f) { return !f.IsNull() && !shell::DataVazia(f.AsString()); }
// A money column read as a decimal and rounded to its two places (null: zero), never through binary floating point.
db::Decimal Arredondado(db::Field& f) { return f.IsNull() ? db::Decimal::FromInt(0).Round(2) : f.AsDecimal().Round(2); }
// The sign is taken after rounding to two places: -0.004 becomes 0.00 and is not negative, while
// -0.01 is. A null also reads as zero, so the checks test for presence separately.
bool Negativo(db::Field& f) { return Arredondado(f).Sign() < 0; }
// Tested before Post and Cancel, which apply to a row being inserted or edited.
bool EmEdicao(const db::Dataset& ds) {
    return ds.State() == db::DatasetState::Edit || ds.State() == db::DatasetState::Insert;
}
std::string Aspas(const std::string& legenda) { return "\"" + legenda + "\""; }
std::string Erro(const std::exception& e) { return std::string("Erro: ") + e.what(); }

// An operation that failed, with the error the screen shows.
bool Falha(std::string& FMsg, TipoMsg& FTMsg, std::string mensagem) {
    FMsg = std::move(mensagem);
    FTMsg = TipoMsg::Erro;
    return false;
}

// A save or removal done, with the message the screen shows.
bool Feito(std::string& FMsg, TipoMsg& FTMsg, const char* mensagem) {
    FMsg = mensagem;
    FTMsg = TipoMsg::Informacao;
    return true;
}

// Runs one operation of the registers' screens: an exception becomes the error the screen shows.
template <class Operacao>
bool Protegido(std::string& FMsg, TipoMsg& FTMsg, Operacao&& op) {
    try {
        // The operation's own result passes through untouched, so a false from op must already
        // have its message set. Exceptions not derived from std::exception are not caught here.
        return op();
    } catch (const std::exception& e) {
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// A save or an operation refused with a warning the screen shows.
bool Recusa(std::string& FMsg, TipoMsg& FTMsg, std::string mensagem) {
    FMsg = std::move(mensagem);
    FTMsg = TipoMsg::Aviso;
    return false;
}

// Whether the current record may go: there is one (else the warning) and the user confirms.
bool ExclusaoConfirmada(db::Dataset& ds, std::string& FMsg, TipoMsg& FTMsg) {
    if (!ds.IsOpen() || ds.IsEmpty()) return Recusa(FMsg, FTMsg, kSemRegistrosExcluir);
    // Any answer but Sim returns false without writing a message. The callers clear FMsg
    // beforehand, so an empty text after a false result means the user declined rather than that
    // something failed.
    return shell::PerguntaMensagem(kPerguntaExcluir, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                   ui::Botao::Sim) == ui::ResultadoModal::Sim;
}

// Needs a field with a date in it; the callers test for null or an empty date first.
int AnoDe(db::Field& f) {
    int a = 0, m = 0, d = 0;
    db::DecodeDate(f.AsDate(), a, m, d);
    return a;
}

// Text that is no number gives 0 instead of an exception. Callers rely on that 0: as a month it
// falls outside 1 to 12, and as a fiscal year it counts as one up to 2020.
int Inteiro(const std::string& texto) {
    try {
        return shell::StrToInt(Apara(texto));
    } catch (...) {
        return 0;
    }
}

// The DRPA values in the order of the screen, the grid and the checks.
struct ValorDrpa {
    // Column in CdsDrpa; its ending, _PREVISTO or _RECEBIDO, is what DRPA_Importar appends to a
    // line's name to find it.
    const char* campo;
    const char* legenda;
    bool salva;  // the save checks it too (presence and, but for the predicted employer contribution, sign)
};
// The order decides which missing field is reported first. DRPA_ChecaTela requires all sixteen
// values, while DRPA_Salvar passes over the four marked false (the ACODF and RCMT pairs).
const ValorDrpa kValoresDrpa[] = {
    {"CPA_PREVISTO", "Contribuição Patronal Prevista", true},
    {"CPA_RECEBIDO", "Contribuição Patronal Arrecadada", true},
    {"CSE_PREVISTO", "Contribuição de Servidores Prevista", true},
    {"CSE_RECEBIDO", "Contribuição de Servidores Arrecadada", true},
    {"PAR_PREVISTO", "Parcelamento Previsto", true},
    {"PAR_RECEBIDO", "Parcelamento Arrecadado", true},
    {"AEQ_PREVISTO", "Aporte para Equacionamento do Déficit Atuarial Previsto", true},
    {"AEQ_RECEBIDO", "Aporte para Equacionamento do Déficit Atuarial Arrecadado", true},
    {"ACO_PREVISTO", "Aporte para Cobertura de Insuficiência Financeira Previsto", true},
    {"ACO_RECEBIDO", "Aporte para Cobertura de Insuficiência Financeira Arrecadado", true},
    {"ACODF_PREVISTO", "Aporte para Cobertura de Déficit Financeiro Previsto", false},
    {"ACODF_RECEBIDO", "Aporte para Cobertura de Déficit Financeiro Arrecadado", false},
    {"CPR_PREVISTO", "Compensação Previdênciaria Prevista", true},
    {"CPR_RECEBIDO", "Compensação Previdênciaria Arrecadada", true},
    {"RCMT_PREVISTO", "Repasse para Cobertura de Mantidos Pelo Tesouro Previsto", false},
    {"RCMT_RECEBIDO", "Repasse para Cobertura de Mantidos Pelo Tesouro Arrecadado", false},
};

std::string FaltaDrpa(const ValorDrpa& v) {
    // The copy into std::string makes the comparisons below compare text; == on two char pointers
    // would compare addresses.
    const std::string campo = v.campo;
    if (campo == "PAR_RECEBIDO") return Aspas(v.legenda) + " deve ser informado!!!!!!";
    if (campo == "RCMT_RECEBIDO") return std::string(v.legenda) + "\" deve ser informado!!!";
    return Aspas(v.legenda) + " deve ser informado!!!";
}

std::string NegativoDrpa(const ValorDrpa& v) {
    // This column has a message of its own because its wording differs from the caption in
    // kValoresDrpa; the others are built from their caption.
    if (std::string(v.campo) == "CPR_RECEBIDO") return "Valor de \"Compensação Previdênciaria Arrecadado\" informado é inválido!!!";
    return "Valor de " + Aspas(v.legenda) + " informado é inválido!!!";
}

// The lines the import fills and the revenue codes each one takes.
struct LinhaImportada {
    // Stem of the two columns filled: "CPA" stands for CPA_PREVISTO and CPA_RECEBIDO.
    const char* linha;
    // Each entry is matched as the beginning of a revenue code, and a revenue counts when it
    // matches one of them. A prefix added here needs no change in the statements, which are built
    // from the length of this list.
    std::vector<const char*> prefixos;
};
// ACO, ACODF and RCMT have no row here, so the import leaves their columns as they are in the
// record.
const LinhaImportada kLinhasImportadas[] = {
    {"CPA", {"1215.02", "7215.02"}},
    {"CSE", {"1215.01"}},
    {"PAR", {"1215.03", "1215.51", "7215.03", "7215.51"}},
    {"AEQ", {"7999.01"}},
    {"CPR", {"1999.03", "7999.03"}},
};
// Indexed by month minus one: month 3 takes VMARCO. The name is joined into the statement because
// a column cannot be a bound parameter, so the month must be known to lie between 1 and 12 first.
const char* const kColunasPrevisao[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                        "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// A value of the movement: its column, its caption (save and screen) and its negative message on screen.
struct ValorMov {
    const char* campo;
    const char* legenda;
    const char* legendaTela;  // nullptr: the same
};
// ChecaMovimento walks this table in order, and the place of TOTRECEB before JUR_ATU_MON_REC
// matters: the comparison of the amount received with the instalments runs at JUR_ATU_MON_REC,
// when TOTRECEB has already passed its presence and sign checks.
const ValorMov kValoresMov[] = {
    {"SLDINICIAL", "Saldo Anterior (Principal)", nullptr},
    {"JUR_ATU_MON_ANT", "Juros e Atualização Monetária relativos ao Saldo Anterior", nullptr},
    {"TOTAPREV", "Valor Previsto no Quadrimestre (Principal)", nullptr},
    {"JUR_ATU_MON_PREV", "Juros e Atualização Monetária Previstos para Recebimento no Quadrimestre",
     "Juros e Atualização Monetária Previsto no Quadrimestre"},
    {"TOTRECEB", "Valor Recebido no Quadrimestre (Principal)", nullptr},
    {"JUR_ATU_MON_REC", "Juros e Atualização Monetária Recebidos no Quadrimestre", nullptr},
    {"JUROS_MULTA_REC", "Juros e Multa em caso de Mora Recebidos no Quadrimestre", nullptr},
    {"SLDFINAL", "Saldo Final do Parcelamento no Quadrimestre (Principal)", nullptr},
    {"JUR_ATU_MON_SLD", "Juros e Atualização Monetária relativos ao Saldo do Parcelamento", nullptr},
};

// The help pages: key, the routine that gives it (D, E, C, M) and its file.
struct ChaveAjuda {
    const char* chave;
    char rotina;
    const char* arquivo;
};
// A key is found only together with its routine letter. All the C and M keys share one file name,
// so that file holds the text of whichever of those keys was asked for last.
const ChaveAjuda kChavesAjuda[] = {
    {"IMPORTA", 'D', "help_drpa_importa.html"},
    {"DRPA_CPA", 'D', "help_drpa_cpa.html"},
    {"DRPA_CSE", 'D', "help_drpa_cse.html"},
    {"DRPA_PAR", 'D', "help_drpa_par.html"},
    {"DRPA_AEQ", 'D', "help_drpa_aeq.html"},
    {"DRPA_ACO", 'D', "help_drpa_aco.html"},
    {"DRPA_ACODF", 'D', "help_drpa_acodf.html"},
    {"DRPA_CPR", 'D', "help_drpa_cpr.html"},
    {"DRPA_RCMT", 'D', "help_drpa_rcmt.html"},
    {"DREI_REF", 'E', "help_drei_ref.html"},
    {"DREI_RENT", 'E', "help_drei_rentacum.html"},
    {"DREI_DATA", 'E', "help_drei_data.html"},
    {"DREI_RENTMETA", 'E', "help_drei_rentameta.html"},
    {"DREI_INFLA", 'E', "help_drei_infla.html"},
    {"CADDPARC_MES", 'C', "help_caddparc.html"},
    {"CADDPARC_NUMPARC", 'C', "help_caddparc.html"},
    {"CADDPARC_DATAPARC", 'C', "help_caddparc.html"},
    {"CADDPARC_DATAVENC", 'C', "help_caddparc.html"},
    {"CADDPARC_QTD", 'C', "help_caddparc.html"},
    {"CADDPARC_OBS", 'C', "help_caddparc.html"},
    {"CADDPARC_VLRNOVOPARC", 'C', "help_caddparc.html"},
    {"MOVDPARC_MES", 'M', "help_caddparc.html"},
    {"MOVDPARC_NUMPARC", 'M', "help_caddparc.html"},
    {"MOVDPARC_SLDINI", 'M', "help_caddparc.html"},
    {"MOVDPARC_JUROATMON_ANT", 'M', "help_caddparc.html"},
    {"MOVDPARC_VLRPREV", 'M', "help_caddparc.html"},
    {"MOVDPARC_JUROSATMONETARIAPREV", 'M', "help_caddparc.html"},
    {"MOVDPARC_VLRRECEB", 'M', "help_caddparc.html"},
    {"MOVDPARC_JUROSATMONETARIARECEBIDOS", 'M', "help_caddparc.html"},
    {"MOVDPARC_JUROSMULTAMORARECEBIDOS", 'M', "help_caddparc.html"},
    {"MOVDPARC_SLDFINAL", 'M', "help_caddparc.html"},
    {"MOVDPARC_MULTAATMONETARIASALDOFINAL", 'M', "help_caddparc.html"},
    {"MOVDPARC_NUMEROPARCELAS", 'M', "help_caddparc.html"},
    {"MOVDPARC_OBS", 'M', "help_caddparc.html"},
};

// The page texts, generated at build time from the files of ajuda/ (one file per key).
struct TextoAjuda {
    const char* chave;
    const char* texto;
};
// The generated file has to expand to initialisers of TextoAjuda, at least one, because the array
// takes its size from them.
const TextoAjuda kTextosAjuda[] = {
#include "PaginasAjudaPrevidencia.inc"
};

// A key without a text gives nullptr, which the callers have to allow for: EscrevePagina treats it
// as a page not found, and PaginasAjudaPrevidencia passes it on in its list.
const char* TextoDaChave(const std::string& chave) {
    for (const auto& t : kTextosAjuda)
        if (chave == t.chave) return t.texto;
    return nullptr;
}

}  // namespace

// Chooses the help folder without creating it; EscrevePagina does that when it writes. An unset
// variable and an empty one are treated alike, so each falls through to the next choice and
// finally to the system's temporary folder. Outside Windows, with only HOME=/home/u set, the
// result lies under /home/u/.cache.
std::filesystem::path PastaCacheAjuda() {
    auto var = [](const char* nome) -> std::string {
        const char* v = std::getenv(nome);
        return v ? std::string(v) : std::string();
    };
#ifdef _WIN32
    std::string base = var("LOCALAPPDATA");
    if (!base.empty()) return std::filesystem::path(base) / "Murave" / "ajuda";
#else
    std::string base = var("XDG_CACHE_HOME");
    if (!base.empty()) return std::filesystem::path(base) / "murave" / "ajuda";
    base = var("HOME");
    if (!base.empty()) return std::filesystem::path(base) / ".cache" / "murave" / "ajuda";
#endif
    return std::filesystem::temp_directory_path() / "murave" / "ajuda";
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The language guarantees that the static is initialised once even if several threads
// arrive together.
const std::vector<PaginaAjuda>& PaginasAjudaPrevidencia() {
    static const std::vector<PaginaAjuda> paginas = [] {
        std::vector<PaginaAjuda> r;
        for (const auto& c : kChavesAjuda) r.push_back({c.chave, c.arquivo, TextoDaChave(c.chave)});
        return r;
    }();
    return paginas;
}

// ---- module ---------------------------------------------------------------------------------------

TDMPrevidencia::TDMPrevidencia(datamodules::TDM& dm, std::filesystem::path pastaAjuda)
    : CdsDrpa(dm.Conexao, "CdsDrpa"),
      CdsDREI(dm.Conexao, "CdsDREI"),
      CdsCADDParc(dm.Conexao, "CdsCADDParc"),
      CdsLNumParc(dm.Conexao, "CdsLNumParc"),
      CdsMovDParc(dm.Conexao, "CdsMovDParc"),
      CdsMovDParc_Det(dm.Conexao, "CdsMovDParc_Det"),
      cdsAux(dm.Conexao, "cdsAux"),
      qryPesq(dm.Conexao, "qryPesq"),
      cdsAuxAnt(dm.ConexaoAnt, "cdsAuxAnt"),
      dm_(dm),
      transacao_(dm.Conexao),
      pastaAjuda_(pastaAjuda.empty() ? PastaCacheAjuda() : std::move(pastaAjuda)) {
    // These queries share one transaction so that changes made through several of them, such as a
    // movement and its instalments, are kept or undone together. cdsAuxAnt is left out because it
    // reads through the previous year's connection.
    for (db::Query* q : {&CdsDrpa, &CdsDREI, &CdsCADDParc, &CdsLNumParc, &CdsMovDParc, &CdsMovDParc_Det, &cdsAux, &qryPesq})
        q->SetTransaction(&transacao_);
    // a new row's partition and temporary key: the program's rule for every new row
    CdsDrpa.SetOnNewRecord([this](db::Dataset& ds) { ds.FieldByName("EMPRESA").SetInteger(AEmpresa); });
    // a row the database refuses is shown with the constraint messages; a refused deletion comes back
    auto recusada = [](db::Query&, const db::UpdateError& e, db::UpdateStatus s) {
        shell::TrataErroRestricao(e.message);
        return s == db::UpdateStatus::Deleted ? db::UpdateErrorAction::Cancel : db::UpdateErrorAction::Skip;
    };
    CdsMovDParc.SetOnUpdateError(recusada);
    CdsMovDParc_Det.SetOnUpdateError(recusada);
    // CdsMovDParc is loaded from a join with ZMV_CADDPARC, so the table that receives its changes
    // has to be named.
    CdsMovDParc.SetUpdateTable("ZMV_MOVDPARC");
    CdsMovDParc_Det.SetUpdateTable("ZMV_MOVDPARC_DET");
    // A partition number of zero or more means that rows are told apart by the DB column as well;
    // the joins and the keys then include it.
    const bool particao = Particao() >= 0;
    // DREI rows by entity and quarter, agreements by number and entity, movements and instalments by
    // identity; always within the partition
    auto chaves = [particao](std::vector<std::string> k) {
        // With a partition, {"ID"} becomes {"ID", "DB"}, so that a change cannot reach the row
        // with the same ID in another partition.
        if (particao) k.push_back("DB");
        return k;
    };
    CdsDREI.SetKeyFields(chaves({"EMPRESA", "MESREF"}));
    CdsCADDParc.SetKeyFields(chaves({"CODMURAVE", "EMPRESA"}));
    CdsMovDParc.SetKeyFields(chaves({"ID"}));
    CdsMovDParc_Det.SetKeyFields(chaves({"ID"}));
    if (particao) CdsDrpa.SetKeyFields({"PK_ZMV_DRPA", "DB"});
}

TDMPrevidencia::~TDMPrevidencia() {
    // An exception that leaves a destructor ends the program, hence the catch around the whole
    // cleanup. Work still uncommitted is rolled back before the previous year's connection is
    // closed.
    try {
        CdsDrpa.Close();
        CdsDREI.Close();
        DesfazTransacao();
        DesconectaExercicioAnterior();
    } catch (...) {
    }
}

// Gives -1 when there is no client record object; callers test for >= 0 to know whether to filter
// by DB.
int TDMPrevidencia::Particao() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

// Returns text to append to a WHERE clause that already has a condition, which is why callers pass
// "AND". The alias is needed where a join would leave the column ambiguous, as with "M" for
// movements.
std::string TDMPrevidencia::FiltraDB(const std::string& alias, const std::string& conj) const {
    return dm_.FiltraDB(alias, conj);
}

void TDMPrevidencia::IniciaTransacao() {
    // Does nothing if the transaction is already active, so a caller need not know whether an
    // earlier step started it.
    if (!transacao_.IsActive()) transacao_.Start();
}
void TDMPrevidencia::ConfirmaTransacao() {
    if (transacao_.IsActive()) transacao_.Commit();
}
// Swallows its own errors because it runs inside catch blocks and the destructor: a failing
// rollback would otherwise replace the error that is about to be reported.
void TDMPrevidencia::DesfazTransacao() {
    try {
        if (transacao_.IsActive()) transacao_.Rollback();
    } catch (...) {
    }
}

// Gives the fiscal year as trimmed text, or an empty string when the client query has no row.
// Callers that need a number choose between Inteiro, which turns bad text into 0, and
// shell::StrToInt, which lets the failure out.
std::string TDMPrevidencia::ExercicioAtual() {
    dm_.AbreCliente();
    return dm_.QrCliente.Eof() ? std::string() : Apara(dm_.QrCliente.FieldByName("MEXER").AsString());
}

int TDMPrevidencia::AnoDoExercicio() { return shell::StrToInt(Apara(ExercicioAtual())); }

// The previous year lives in a database of its own, named after the year: in fiscal year 2021 this
// looks for QVOR2020.FDB. False means that nothing was opened; after true the caller has to call
// DesconectaExercicioAnterior.
bool TDMPrevidencia::ConectaExercicioAnterior() {
    const int anterior = AnoDoExercicio() - 1;
    if (!datamodules::TestaConexaoBase("QVOR" + std::to_string(anterior) + ".FDB", "BA")) return false;
    dm_.ConexaoAnt.Open();
    return true;
}

void TDMPrevidencia::DesconectaExercicioAnterior() {
    // The query goes first because it reads through the connection closed next. A connection that
    // is not open is left alone, so this can be called without knowing whether connecting
    // succeeded.
    cdsAuxAnt.Close();
    if (dm_.ConexaoAnt.IsOpen()) dm_.ConexaoAnt.Close();
}

// Returns how many rows the database refused, the number Conclui decides on. A closed query, or
// one with nothing pending, gives 0 and so counts as success.
int TDMPrevidencia::Aplica(db::Query& q) {
    if (!q.IsOpen() || !q.UpdatesPending()) return 0;
    return q.ApplyUpdates(-1);
}

// Tells whether the entity already has a row for the record's month or period. Callers ask only
// when AOp is "I", since a row being altered would find itself. `tabela` is joined into the
// statement, so it must be a fixed name from the code and not user input.
bool TDMPrevidencia::MesInformado(const char* tabela, db::Dataset& d) {
    return Contagem(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE EMPRESA = :EMPRESA AND MESREF = :MESREF" +
                        FiltraDB("", "AND"),
                    {{"EMPRESA", db::Value(int64_t{d.FieldByName("EMPRESA").AsInteger()})},
                     {"MESREF", db::Value(d.FieldByName("MESREF").AsString())}}) > 0;
}

// Runs a statement whose first column is a count. It takes over cdsAux, closing whatever was open
// there, so it must not be called while a caller is still reading a result from that query.
int TDMPrevidencia::Contagem(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params) {
    cdsAux.Close();
    cdsAux.SetSQL(sql);
    for (const auto& [nome, valor] : params) cdsAux.ParamByName(nome).SetValue(valor);
    cdsAux.Open();
    const int n = cdsAux.FieldAt(0).AsInteger();
    cdsAux.Close();
    return n;
}

// ---- lists ------------------------------------------------------------------------------------------

// A list of the entity's rows: `q` reopened with the statement, the entity bound as :EMPRESA.
void TDMPrevidencia::AbreDaEntidade(db::Query& q, const std::string& sql) {
    q.Close();
    q.SetSQL(sql);
    // The entity is read at this moment: after AEmpresa changes, a list goes on showing the former
    // entity until it is opened again.
    q.ParamByName("EMPRESA").SetInteger(AEmpresa);
    q.Open();
}

void TDMPrevidencia::AbreDrpa() {
    AbreDaEntidade(CdsDrpa, "SELECT * FROM ZMV_DRPA WHERE EMPRESA=:EMPRESA" + FiltraDB("", "AND") + " ORDER BY MESREF DESC");
}

// REFERENCIA is worked out by the statement for display: '06' gives '2º TRIMESTRE', and a month
// outside the four listed gives null, as the CASE has no ELSE. Two-digit months let the text order
// put '12' before '09'.
void TDMPrevidencia::AbreDREI() {
    AbreDaEntidade(CdsDREI,
                   "SELECT ZMV_DREI.*, CAST(CASE MESREF WHEN '03' THEN '1º TRIMESTRE' WHEN '06' THEN '2º TRIMESTRE' "
                   "WHEN '09' THEN '3º TRIMESTRE' WHEN '12' THEN '4º TRIMESTRE' END AS VARCHAR(12)) AS REFERENCIA "
                   "FROM ZMV_DREI WHERE EMPRESA=:EMPRESA" + FiltraDB("", "AND") + " ORDER BY MESREF DESC");
}

// MESENVIO has the month in its first two characters and the year from the fourth: "08/2021" gives
// '2º QUADRIMESTRE DE 2021'. The third character is only a separator and is not read.
void TDMPrevidencia::AbreCADDParc() {
    AbreDaEntidade(CdsCADDParc,
                   "SELECT ZMV_CADDPARC.*, CAST(CASE SUBSTRING(MESENVIO FROM 1 FOR 2) "
                   "WHEN '04' THEN '1º QUADRIMESTRE DE ' || SUBSTRING(MESENVIO FROM 4 FOR 4) "
                   "WHEN '08' THEN '2º QUADRIMESTRE DE ' || SUBSTRING(MESENVIO FROM 4 FOR 4) "
                   "WHEN '12' THEN '3º QUADRIMESTRE DE ' || SUBSTRING(MESENVIO FROM 4 FOR 4) END AS VARCHAR(26)) AS REFERENCIA "
                   "FROM ZMV_CADDPARC WHERE EMPRESA=:EMPRESA" + FiltraDB("", "AND") + " ORDER BY MESENVIO DESC, ID");
}

// Loads three lists in a fixed order: the movements, the agreements to choose from, and the
// instalments of the current movement. The entity filter is on the agreement (C.EMPRESA), which is
// why the movements are joined to it.
void TDMPrevidencia::AbreMovDParc() {
    const bool particao = Particao() >= 0;
    AbreDaEntidade(CdsMovDParc,
                   "SELECT M.ID, M.IDCADPARC, M.MESREF, M.SLDINICIAL, M.JUR_ATU_MON_ANT, M.TOTAPREV, M.JUR_ATU_MON_PREV, "
                   "M.TOTRECEB, M.JUR_ATU_MON_REC, M.JUROS_MULTA_REC, M.SLDFINAL, M.JUR_ATU_MON_SLD, M.OBS, "
                   "M.PK_ZMV_MOVDPARC, M.DB, M.FK_ZMV_CADDPARC, C.CODMURAVE, "
                   "CAST(CASE M.MESREF WHEN '04' THEN '1º QUADRIMESTRE' WHEN '08' THEN '2º QUADRIMESTRE' "
                   "WHEN '12' THEN '3º QUADRIMESTRE' END AS VARCHAR(15)) AS REFERENCIA "
                   "FROM ZMV_MOVDPARC M JOIN ZMV_CADDPARC C ON C.ID = M.IDCADPARC" +
                   std::string(particao ? " AND C.DB = M.DB" : "") + " WHERE C.EMPRESA = :EMPRESA" + FiltraDB("M", "AND") +
                   " ORDER BY M.MESREF DESC, M.IDCADPARC");
    // In SQL, joining text with a null gives null, so the COALESCE calls keep the caption whole
    // when an agreement lacks a date or a note. Number 7 of 5 March 2021 without a note reads 'Nº
    // Parcelamento: 7 - Dt.Parc.: 05/03/2021 - Obs: '. The note is cut at 500 characters to leave
    // room within the 550.
    AbreDaEntidade(CdsLNumParc,
                   "SELECT ID, CODMURAVE, DTPARC, EMPRESA, CAST('Nº Parcelamento: ' || CODMURAVE || ' - Dt.Parc.: ' || "
                   "COALESCE(LPAD(EXTRACT(DAY FROM DTPARC), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM DTPARC), 2, '0') || '/' || "
                   "LPAD(EXTRACT(YEAR FROM DTPARC), 4, '0'), '') || ' - Obs: ' || "
                   "COALESCE(SUBSTRING(OBS FROM 1 FOR 500), '') AS VARCHAR(550)) AS PARC "
                   "FROM ZMV_CADDPARC WHERE EMPRESA = :EMPRESA" + FiltraDB("", "AND") + " ORDER BY CODMURAVE");
    // Has to come after the movements are open, because it reads the ID of the current one.
    AbreParcelas();
}

// Shows the instalments of the current movement. With no movement, or with a new one whose ID is
// still 0, the statement runs with 0; the list is then open all the same, and instalments can be
// added before the movement has an identity.
void TDMPrevidencia::AbreParcelas() {
    const int id = CdsMovDParc.IsOpen() && !CdsMovDParc.IsEmpty() ? CdsMovDParc.FieldByName("ID").AsInteger() : 0;
    CdsMovDParc_Det.Close();
    CdsMovDParc_Det.SetSQL("SELECT * FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC = :ID" + FiltraDB("", "AND") +
                           " ORDER BY NPARC");
    CdsMovDParc_Det.ParamByName("ID").SetInteger(id);
    CdsMovDParc_Det.Open();
}

// ---- shared record operations -----------------------------------------------------------------------

bool TDMPrevidencia::Alterar(db::Query& q, std::string& FMsg, TipoMsg& FTMsg) {
    return Protegido(FMsg, FTMsg, [&] {
        if (!q.IsOpen() || q.IsEmpty()) return Recusa(FMsg, FTMsg, kSemRegistrosAlterar);
        AOp = "A";
        q.Edit();
        return true;
    });
}

// Starts a new row, opening the list with `abre` only if it is closed. `preenche` sets the
// starting values after Append, once there is a row to receive them, and may be null.
bool TDMPrevidencia::Inserir(db::Query& q, void (TDMPrevidencia::*abre)(), const std::function<void()>& preenche,
                             std::string& FMsg, TipoMsg& FTMsg) {
    return Protegido(FMsg, FTMsg, [&] {
        if (!q.IsOpen()) (this->*abre)();
        AOp = "I";
        q.Append();
        if (preenche) preenche();
        return true;
    });
}

bool TDMPrevidencia::SalvaChecado(db::Query& q, const std::function<FalhaCampo()>& checa,
                                  void (TDMPrevidencia::*reabre)(), std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    // The check runs under Protegido on its own because nothing has been written yet and there is
    // nothing to roll back; Grava deals with its own failures. A FalhaCampo built from {} tests as
    // false and means the record passed.
    if (!Protegido(FMsg, FTMsg, [&] {
            if (FalhaCampo f = checa()) return Recusa(FMsg, FTMsg, f.mensagem);
            return true;
        }))
        return false;
    const bool r = Grava(q, FMsg, FTMsg);
    // The list is reopened only after a successful save. After a refusal or an error the row stays
    // in the dataset with the values entered, ready to be corrected.
    if (r) (this->*reabre)();
    return r;
}

// Having nothing to cancel is no error, so the result is true whether or not a row was being
// edited.
bool TDMPrevidencia::Cancelar(db::Query& q) {
    if (q.IsOpen() && EmEdicao(q)) q.Cancel();
    DesfazTransacao();
    return true;
}

bool TDMPrevidencia::Grava(db::Query& q, std::string& FMsg, TipoMsg& FTMsg) {
    try {
        // Post ends the editing and leaves the change pending in the dataset; Aplica then sends it
        // to the database inside the transaction.
        if (EmEdicao(q)) q.Post();
        IniciaTransacao();
        return Conclui(Aplica(q), {&q}, kSucessoGravar, "Erro ao gravar!", FMsg, FTMsg);
    } catch (const std::exception& e) {
        DesfazTransacao();
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// Ends a save or a removal by the number of rows refused. With 0 it commits and reports `sucesso`;
// with 1 or more it rolls everything back and reports `erro`. Pending changes are left in the
// datasets in that case: Excluir drops them itself, while Grava keeps them.
bool TDMPrevidencia::Conclui(int recusados, std::initializer_list<db::Query*> consultas, const char* sucesso,
                             const char* erro, std::string& FMsg, TipoMsg& FTMsg) {
    if (recusados == 0) {
        // The database is committed before the datasets forget their pending changes, so if the
        // commit throws, the changes are still there.
        ConfirmaTransacao();
        for (db::Query* q : consultas) q->CommitUpdates();
        return Feito(FMsg, FTMsg, sucesso);
    }
    DesfazTransacao();
    return Falha(FMsg, FTMsg, erro);
}

// Removes the current row after asking the user. The question comes before the transaction starts,
// so no transaction stays open while the dialog waits. `parcelas` is true for movements, whose
// instalments are removed first within the same transaction.
bool TDMPrevidencia::Excluir(db::Query& q, std::string& FMsg, TipoMsg& FTMsg, bool parcelas) {
    FMsg.clear();
    try {
        if (!ExclusaoConfirmada(q, FMsg, FTMsg)) return false;
        IniciaTransacao();
        if (parcelas) {
            // the movement's paid instalments go with it
            qryPesq.Close();
            qryPesq.SetSQL("DELETE FROM ZMV_MOVDPARC_DET WHERE ID_MOVDPARC = :ID" + FiltraDB("", "AND"));
            // The ID has to be read before q.Delete() below, after which the current row is no
            // longer the one being removed.
            qryPesq.ParamByName("ID").SetInteger(q.FieldByName("ID").AsInteger());
            qryPesq.ExecSQL();
        }
        q.Delete();
        if (Conclui(Aplica(q), {&q}, kSucessoExcluir, "Erro ao Excluir!", FMsg, FTMsg)) return true;
        // The rollback restored the database but not the list, so this brings the removed row back
        // into view.
        q.CancelUpdates();
        return false;
    } catch (const std::exception& e) {
        DesfazTransacao();
        if (q.IsOpen()) q.CancelUpdates();
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// ---- DRPA -------------------------------------------------------------------------------------------

bool TDMPrevidencia::DRPA_Inserir(std::string& FMsg, TipoMsg& FTMsg) {
    // No starting values are passed because the constructor gave CdsDrpa a new-record handler that
    // sets the entity.
    return Inserir(CdsDrpa, &TDMPrevidencia::AbreDrpa, nullptr, FMsg, FTMsg);
}

bool TDMPrevidencia::DRPA_Alterar(std::string& FMsg, TipoMsg& FTMsg) { return Alterar(CdsDrpa, FMsg, FTMsg); }
bool TDMPrevidencia::DRPA_Cancelar(std::string&, TipoMsg&) { return Cancelar(CdsDrpa); }

// Reports the first failing field by name together with its message; an empty result means the
// record passed. It tests the values for presence, leaving the sign rules to DRPA_Salvar except
// for the one below.
FalhaCampo TDMPrevidencia::DRPA_ChecaTela() {
    db::Dataset& d = CdsDrpa;
    if (!Presente(d.FieldByName("EMPRESA"))) return {"EMPRESA", "Entidade deve ser informada!!!"};
    if (!Presente(d.FieldByName("MESREF"))) return {"MESREF", "Mês de referência deve ser informado!!!"};
    for (const auto& v : kValoresDrpa)
        if (!Presente(d.FieldByName(v.campo))) return {v.campo, FaltaDrpa(v)};
    // In fiscal year 2021 the predicted employer contribution must be above zero once rounded:
    // 0.01 passes, while 0.00 and 0.004 are refused.
    if (ExercicioAtual() == "2021" && Arredondado(d.FieldByName("CPA_PREVISTO")).Sign() <= 0)
        return {"CPA_PREVISTO", "\"Contribuição Patronal Prevista\" informado é inválido!!!"};
    return {};
}

// Checks the record again without relying on DRPA_ChecaTela having run. Entity and month are
// tested first because the duplicate search binds both. The row is then posted and handed to
// TQVORCommit, so neither Aplica nor Conclui takes part.
bool TDMPrevidencia::DRPA_Salvar(std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    try {
        db::Dataset& d = CdsDrpa;
        auto recusa = [&](std::string m) { return Recusa(FMsg, FTMsg, std::move(m)); };
        if (!Presente(d.FieldByName("EMPRESA"))) return recusa("Entidade deve ser informada!!!");
        if (!Presente(d.FieldByName("MESREF"))) return recusa("Mês de referência deve ser informado!!!");
        const int empresa = d.FieldByName("EMPRESA").AsInteger();
        if (AOp == "I" && MesInformado("ZMV_DRPA", d))
            return recusa("Mês de referência já informado para a Entidade \"" + std::to_string(empresa) + "\" !!!");
        for (const auto& v : kValoresDrpa) {
            // Skips the values that only the screen check requires.
            if (!v.salva) continue;
            db::Field& f = d.FieldByName(v.campo);
            if (!Presente(f)) return recusa(FaltaDrpa(v));
            // CPA_PREVISTO is left out here because its sign rule depends on the fiscal year and
            // follows the loop.
            if (std::string(v.campo) != "CPA_PREVISTO" && Negativo(f)) return recusa(NegativoDrpa(v));
        }
        // Up to fiscal year 2020 a negative prediction is refused. A year that cannot be read
        // comes out of Inteiro as 0 and so falls under this rule too.
        if (Inteiro(ExercicioAtual()) <= 2020 && Negativo(d.FieldByName("CPA_PREVISTO")))
            return recusa("Valor de \"Contribuição Patronal Prevista\" informado é inválido!!!");
        if (EmEdicao(CdsDrpa)) CdsDrpa.Post();
        datamodules::TQVORCommit::New()->SalvarQuery({&CdsDrpa}, false);
        Feito(FMsg, FTMsg, kSucessoGravar);
        AbreDrpa();
        return true;
    } catch (const std::exception& e) {
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

bool TDMPrevidencia::DRPA_Excluir(std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    try {
        if (!ExclusaoConfirmada(CdsDrpa, FMsg, FTMsg)) return false;
        // The deletion is first made in the dataset and then passed on by SalvarQuery, the same
        // route that a saved row takes.
        CdsDrpa.Delete();
        datamodules::TQVORCommit::New()->SalvarQuery({&CdsDrpa}, false);
        Feito(FMsg, FTMsg, kSucessoExcluir);
        AbreDrpa();
        return true;
    } catch (const std::exception& e) {
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// Fills the predicted and collected amounts of five lines in the current DRPA record from the
// revenue tables, replacing what those columns held. It does not post or save, so the record must
// already be in insert or edit, and DRPA_Salvar still has to follow.
bool TDMPrevidencia::DRPA_Importar(const std::string& FMes, std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    try {
        const int mes = Inteiro(FMes);
        // This also guards the index into kColunasPrevisao: Inteiro gives 0 for unreadable text,
        // and 0 - 1 would fall outside the array.
        if (mes < 1 || mes > 12) throw std::invalid_argument("Mês de referência inválido: " + FMes);
        const bool particao = Particao() >= 0;
        // the collections are those of the fiscal year: a year that is no number fails the import
        const int ano = shell::StrToInt(ExercicioAtual());
        for (const auto& l : kLinhasImportadas) {
            // For CPA this becomes "%1.CODRE STARTING WITH :P0 OR %1.CODRE STARTING WITH :P1". The
            // %1 marks the place of the table alias, which differs between the two statements
            // below.
            std::string codigos;
            for (size_t i = 0; i < l.prefixos.size(); ++i)
                codigos += std::string(i ? " OR " : "") + "%1.CODRE STARTING WITH :P" + std::to_string(i);
            auto comAlias = [&](const std::string& alias) {
                std::string r = codigos;
                // Ends once no mark is left, which requires that the alias itself does not contain
                // "%1"; those used are R and RD.
                for (size_t p; (p = r.find("%1")) != std::string::npos;) r.replace(p, 2, alias);
                return r;
            };
            // predicted: the month's forecast of the entity's budgeted revenues of the line's codes
            cdsAux.Close();
            // The code conditions stand in parentheses because AND binds tighter than OR: without
            // them, the second prefix of a line would match revenues of other entities. COALESCE
            // turns the null sum of a month without rows into 0.
            cdsAux.SetSQL(std::string("SELECT COALESCE(SUM(P.") + kColunasPrevisao[mes - 1] +
                          "), 0) FROM PREREC P JOIN RECORC R ON R.PK_RECORC = P.FK_FICHARECORC" +
                          (particao ? " AND R.DB = P.DB" : "") + " JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA" +
                          (particao ? " AND T.DB = R.DB" : "") + " WHERE R.EMPRESA = :EMPRESA AND (" + comAlias("R") +
                          ")" + FiltraDB("P", "AND"));
            cdsAux.ParamByName("EMPRESA").SetInteger(AEmpresa);
            // Binds one value for each :P0, :P1 and so on, in the same order in which the
            // conditions were generated.
            for (size_t i = 0; i < l.prefixos.size(); ++i) cdsAux.ParamByName("P" + std::to_string(i)).SetString(l.prefixos[i]);
            cdsAux.Open();
            const db::Decimal previsto = Arredondado(cdsAux.FieldAt(0));
            // collected: the month's collections of the fiscal year on the entity's revenues of those codes
            cdsAux.Close();
            cdsAux.SetSQL("SELECT COALESCE(SUM(RC.VAREC), 0) FROM RECEIT RC JOIN RECDIS RD ON RD.FICHA = RC.FICHA" +
                          std::string(particao ? " AND RD.DB = RC.DB" : "") +
                          " JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA" + (particao ? " AND T.DB = RD.DB" : "") +
                          " WHERE RD.EMPRESA = :EMPRESA AND EXTRACT(MONTH FROM RC.DTLAN) = :MES"
                          " AND EXTRACT(YEAR FROM RC.DTLAN) = :ANO AND (" +
                          comAlias("RD") + ")" + FiltraDB("RC", "AND"));
            cdsAux.ParamByName("EMPRESA").SetInteger(AEmpresa);
            cdsAux.ParamByName("MES").SetInteger(mes);
            cdsAux.ParamByName("ANO").SetInteger(ano);
            // The statement was replaced, so the prefixes are bound again for this one.
            for (size_t i = 0; i < l.prefixos.size(); ++i) cdsAux.ParamByName("P" + std::to_string(i)).SetString(l.prefixos[i]);
            cdsAux.Open();
            const db::Decimal recebido = Arredondado(cdsAux.FieldAt(0));
            cdsAux.Close();
            CdsDrpa.FieldByName(std::string(l.linha) + "_PREVISTO").SetDecimal(previsto);
            CdsDrpa.FieldByName(std::string(l.linha) + "_RECEBIDO").SetDecimal(recebido);
        }
        return true;
    } catch (const std::exception& e) {
        // Releases the helper query when a statement failed halfway.
        cdsAux.Close();
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// ---- DREI -------------------------------------------------------------------------------------------

bool TDMPrevidencia::DREI_Inserir(std::string& FMsg, TipoMsg& FTMsg) {
    // CdsDREI has no new-record handler, so the entity is set here.
    return Inserir(
        CdsDREI, &TDMPrevidencia::AbreDREI, [&] { CdsDREI.FieldByName("EMPRESA").SetInteger(AEmpresa); }, FMsg, FTMsg);
}

bool TDMPrevidencia::DREI_Alterar(std::string& FMsg, TipoMsg& FTMsg) { return Alterar(CdsDREI, FMsg, FTMsg); }
bool TDMPrevidencia::DREI_Cancelar(std::string&, TipoMsg&) { return Cancelar(CdsDREI); }
bool TDMPrevidencia::DREI_Excluir(std::string& FMsg, TipoMsg& FTMsg) {
    const bool r = Excluir(CdsDREI, FMsg, FTMsg, false);
    if (r) AbreDREI();
    return r;
}

// Serves both the screen and DREI_Salvar. The three rates are tested for presence only, so
// negative returns, goals or inflation are accepted.
FalhaCampo TDMPrevidencia::DREI_ChecaTela() {
    db::Dataset& d = CdsDREI;
    if (!Presente(d.FieldByName("EMPRESA"))) return {"EMPRESA", "Entidade deve ser informada!!!"};
    if (!Presente(d.FieldByName("MESREF"))) return {"MESREF", "Período de referência deve ser informado!!!"};
    if (!Presente(d.FieldByName("RENTACUM"))) return {"RENTACUM", "\"Rentabilidade Acumulada\" deve ser informada!!!"};
    if (!DataPresente(d.FieldByName("DTAVALIACAO")))
        return {"DTAVALIACAO", "\"Data de Avaliação Atuarial\" deve ser informada!!!"};
    if (!Presente(d.FieldByName("RENTMETA"))) return {"RENTMETA", "\"Meta de Rentabilidade\" deve ser informada!!!"};
    if (!Presente(d.FieldByName("INFLACUM"))) return {"INFLACUM", "\"Inflação Acumulada\" deve ser informada!!!"};
    return {};
}

bool TDMPrevidencia::DREI_Salvar(std::string& FMsg, TipoMsg& FTMsg) {
    auto checa = [&]() -> FalhaCampo {
        // The common checks go first, so that entity and period are known to be filled when the
        // duplicate search uses them.
        if (FalhaCampo f = DREI_ChecaTela()) return f;
        const int empresa = CdsDREI.FieldByName("EMPRESA").AsInteger();
        if (AOp == "I" && MesInformado("ZMV_DREI", CdsDREI))
            return {"MESREF", "Período de referência já informado para a Entidade \"" + std::to_string(empresa) + "\" !!!"};
        return {};
    };
    return SalvaChecado(CdsDREI, checa, &TDMPrevidencia::AbreDREI, FMsg, FTMsg);
}

// ---- agreements -------------------------------------------------------------------------------------

bool TDMPrevidencia::CADDPARC_Inserir(std::string& FMsg, TipoMsg& FTMsg) {
    return Inserir(
        CdsCADDParc, &TDMPrevidencia::AbreCADDParc,
        [&] {
            // An ID of 0 stands for a record without an identity yet. The duplicate search in
            // CADDPARC_Salvar leaves out the record's own ID, so with 0 no agreement stored under
            // another ID is left out.
            CdsCADDParc.FieldByName("ID").SetInteger(0);
            CdsCADDParc.FieldByName("VLRPARC").SetDecimal(db::Decimal::FromInt(0));
            CdsCADDParc.FieldByName("EMPRESA").SetInteger(AEmpresa);
        },
        FMsg, FTMsg);
}

bool TDMPrevidencia::CADDPARC_Alterar(std::string& FMsg, TipoMsg& FTMsg) { return Alterar(CdsCADDParc, FMsg, FTMsg); }
bool TDMPrevidencia::CADDPARC_Cancelar(std::string&, TipoMsg&) { return Cancelar(CdsCADDParc); }
bool TDMPrevidencia::CADDPARC_Excluir(std::string& FMsg, TipoMsg& FTMsg) {
    const bool r = Excluir(CdsCADDParc, FMsg, FTMsg, false);
    if (r) AbreCADDParc();
    return r;
}

namespace {

// The agreement checks; `salva` adds the two the screen leaves to the save.
FalhaCampo ChecaAcordo(db::Dataset& d, bool salva, const std::function<int(int empresa, int numero, int id)>& repetidos) {
    const std::string numero = Aspas("Número do Parcelamento");
    const std::string valor = Aspas("Vlr.Total do Novo Parcelamento");
    if (!Presente(d.FieldByName("MESENVIO"))) return {"MESENVIO", "Período de envio deve ser informado!!!"};
    if (salva && !Presente(d.FieldByName("EMPRESA"))) return {"EMPRESA", "Entidade deve ser informada!!!"};
    if (!Presente(d.FieldByName("CODMURAVE"))) return {"CODMURAVE", numero + " deve ser informado!!!"};
    if (d.FieldByName("CODMURAVE").AsInteger() <= 0)
        return {"CODMURAVE", numero + " informado é inválido!!!" + kQuebra + "Número deve ser maior que zero!!!"};
    // The duplicate search needs the database, so it is left to the save. The screen passes an
    // empty `repetidos`, which must not be called: an empty std::function throws.
    if (salva) {
        const int empresa = d.FieldByName("EMPRESA").AsInteger();
        if (repetidos(empresa, d.FieldByName("CODMURAVE").AsInteger(), d.FieldByName("ID").AsInteger()) > 0)
            return {"CODMURAVE",
                    "Número de Parcelamento já informado para a Entidade \"" + std::to_string(empresa) + "\" !!!"};
    }
    // Has to come before the test on the year further down, since AnoDe needs a filled date.
    if (!DataPresente(d.FieldByName("DTPARC"))) return {"DTPARC", Aspas("Data do Parcelamento") + " deve ser informada!!!"};
    db::Field& vlr = d.FieldByName("VLRPARC");
    if (!Presente(vlr)) return {"VLRPARC", valor + " deve ser informado!!!"};
    if (Negativo(vlr))
        return {"VLRPARC", valor + " informado é inválido!!!" + kQuebra + "O Valor deve ser maior ou igual a zero!!!"};
    // The value allowed depends on the agreement's date. Dated 2021 or later it must be above
    // zero: 0.01 passes and 0.00 is refused. Dated 2020 or earlier it must be exactly zero: 0.00
    // passes and 100.00 is refused.
    if (AnoDe(d.FieldByName("DTPARC")) > 2020) {
        if (Arredondado(vlr).Sign() <= 0)
            return {"VLRPARC", valor + " informado é inválido!!!" + kQuebra +
                                   "O Valor deve ser maior que zero para parcelamentos do exercício!!!"};
    } else if (!Arredondado(vlr).IsZero()) {
        return {"VLRPARC", valor + " informado é inválido!!!" + kQuebra +
                               "O Valor deve ser zero para parcelamentos de exercício anterior!!!"};
    }
    if (!DataPresente(d.FieldByName("DTPARCVENC")))
        return {"DTPARCVENC", Aspas("Data de Vencimento da 1ª Parcela") + " deve ser informada!!!"};
    if (!Presente(d.FieldByName("QTDPARC"))) return {"QTDPARC", Aspas("Quantidade de Parcelas") + " deve ser informada!!!"};
    if (d.FieldByName("QTDPARC").AsInteger() <= 0)
        return {"QTDPARC", Aspas("Quantidade de Parcelas") + " informada é inválida!!!" + kQuebra +
                               "Quantidade deve ser maior que zero!!!"};
    // The note is optional, and one made of blanks counts as not given. Otherwise it needs three
    // characters, so "ok" is refused.
    const std::string obs = d.FieldByName("OBS").IsNull() ? std::string() : d.FieldByName("OBS").AsString();
    if (!Apara(obs).empty() && Caracteres(obs) < 3) return {"OBS", kObservacaoCurta};
    return {};
}

}  // namespace

FalhaCampo TDMPrevidencia::CADDPARC_ChecaTela() { return ChecaAcordo(CdsCADDParc, false, nullptr); }

bool TDMPrevidencia::CADDPARC_Salvar(std::string& FMsg, TipoMsg& FTMsg) {
    // Counts other agreements of the entity with the same number. Leaving out the record's own ID
    // lets an altered agreement keep its number, so unlike the month checks this one runs for new
    // and altered rows without looking at AOp.
    auto repetidos = [this](int empresa, int numero, int id) {
        return Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC WHERE EMPRESA = :EMPRESA AND CODMURAVE = :NUMERO"
                        " AND ID <> :ID" + FiltraDB("", "AND"),
                        {{"EMPRESA", db::Value(int64_t{empresa})}, {"NUMERO", db::Value(int64_t{numero})},
                         {"ID", db::Value(int64_t{id})}});
    };
    return SalvaChecado(
        CdsCADDParc, [&] { return ChecaAcordo(CdsCADDParc, true, repetidos); }, &TDMPrevidencia::AbreCADDParc, FMsg,
        FTMsg);
}

// Copies into the current year the entity's agreements from last year's database whose number is
// not here yet. The new rows gather in CdsCADDParc and are applied together in one transaction: if
// one is refused, none is kept.
bool TDMPrevidencia::CADDPARC_ImportaAnoAnt(std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    try {
        if (!ConectaExercicioAnterior())
            return Recusa(FMsg, FTMsg, "Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
        // New rows are appended to this dataset, so it has to be open before the loop.
        if (!CdsCADDParc.IsOpen()) AbreCADDParc();
        cdsAuxAnt.Close();
        cdsAuxAnt.SetSQL(
            "SELECT ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, OBS, MESENVIO FROM ZMV_CADDPARC "
            "WHERE EMPRESA = :EMPRESA" + FiltraDB("", "AND"));
        cdsAuxAnt.ParamByName("EMPRESA").SetInteger(AEmpresa);
        cdsAuxAnt.Open();
        for (cdsAuxAnt.First(); !cdsAuxAnt.Eof(); cdsAuxAnt.Next()) {
            const int numero = cdsAuxAnt.FieldByName("CODMURAVE").AsInteger();
            // A number the entity already has is skipped, so running the import again does not
            // repeat agreements brought in earlier.
            if (Contagem("SELECT COUNT(*) FROM ZMV_CADDPARC WHERE CODMURAVE = :NUMERO AND EMPRESA = :EMPRESA" +
                             FiltraDB("", "AND"),
                         {{"NUMERO", db::Value(int64_t{numero})}, {"EMPRESA", db::Value(int64_t{AEmpresa})}}) > 0)
                continue;
            CdsCADDParc.Append();
            // CADDPARC_Inserir and its starting values are not used here, so the ID of a row
            // without an identity is set by hand. Last year's ID is not carried over.
            CdsCADDParc.FieldByName("ID").SetInteger(0);
            for (const char* c : {"CODMURAVE", "EMPRESA", "DTPARC", "DTPARCVENC", "QTDPARC", "MESENVIO"})
                CdsCADDParc.FieldByName(c).SetValue(cdsAuxAnt.FieldByName(c).AsValue());
            if (!cdsAuxAnt.FieldByName("OBS").IsNull())
                CdsCADDParc.FieldByName("OBS").SetString(cdsAuxAnt.FieldByName("OBS").AsString());
            CdsCADDParc.Post();
        }
        IniciaTransacao();
        Conclui(Aplica(CdsCADDParc), {&CdsCADDParc}, "Importação efetuada com sucesso!!!", "Erro ao efetuar a importação!!!",
                FMsg, FTMsg);
        // Reloads the list whatever the outcome, so that it shows what the database holds and not
        // the rows gathered above.
        AbreCADDParc();
    } catch (const std::exception& e) {
        DesfazTransacao();
        Falha(FMsg, FTMsg, Erro(e));
        // A second failure while reloading is ignored so that the message of the first one stays.
        try {
            AbreCADDParc();
        } catch (...) {
        }
    }
    cdsAux.Close();
    DesconectaExercicioAnterior();
    // The result is read from the message type: Conclui sets Informacao only after a commit, and
    // every failure on the way here sets Erro.
    return FTMsg == TipoMsg::Informacao;
}

// ---- movements --------------------------------------------------------------------------------------

bool TDMPrevidencia::MOVDPARC_Inserir(std::string& FMsg, TipoMsg& FTMsg) {
    return Inserir(
        CdsMovDParc, &TDMPrevidencia::AbreMovDParc,
        [&] {
            // The zero ID has to be in place before AbreParcelas reads it; that call then replaces
            // the instalments of the movement shown before with the list for the new one.
            CdsMovDParc.FieldByName("ID").SetInteger(0);
            CdsMovDParc.FieldByName("CODMURAVE").SetInteger(0);
            AbreParcelas();
        },
        FMsg, FTMsg);
}

bool TDMPrevidencia::MOVDPARC_Alterar(std::string& FMsg, TipoMsg& FTMsg) { return Alterar(CdsMovDParc, FMsg, FTMsg); }

bool TDMPrevidencia::MOVDPARC_Excluir(std::string& FMsg, TipoMsg& FTMsg) {
    // True asks for the paid instalments to be removed along with the movement.
    const bool r = Excluir(CdsMovDParc, FMsg, FTMsg, true);
    if (r) AbreMovDParc();
    return r;
}

bool TDMPrevidencia::MOVDPARC_Cancelar(std::string& FMsg, TipoMsg& FTMsg) {
    try {
        if (CdsMovDParc.IsOpen() && EmEdicao(CdsMovDParc)) CdsMovDParc.Cancel();
        if (CdsMovDParc_Det.IsOpen() && EmEdicao(CdsMovDParc_Det)) CdsMovDParc_Det.Cancel();
        DesfazTransacao();
        // Cancelling the edit does not undo instalments already added or removed, as those are
        // posted to the list at once. Opening the lists again loads what the database holds.
        AbreMovDParc();
        return true;
    } catch (const std::exception& e) {
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// Adds a paid instalment to the current movement's list; it stays pending until MOVDPARC_Salvar
// applies it.
bool TDMPrevidencia::MOVDPARC_InserirParcela(int FParcela, std::string& FMsg, TipoMsg& FTMsg) {
    if (FParcela <= 0) {
        return Recusa(FMsg, FTMsg, "Número da Parcela informada é inválido!!!");
    }
    try {
        if (!CdsMovDParc_Det.IsOpen()) AbreParcelas();
        // A number already listed counts as success and only becomes the current row, so entering
        // 5 twice leaves one instalment 5.
        if (CdsMovDParc_Det.Locate("NPARC", db::Value(int64_t{FParcela}))) return true;
        CdsMovDParc_Det.Append();
        CdsMovDParc_Det.FieldByName("ID").SetInteger(0);
        // For a movement not saved yet this is 0; MOVDPARC_Salvar replaces it once the movement
        // has its identity.
        CdsMovDParc_Det.FieldByName("ID_MOVDPARC").SetInteger(CdsMovDParc.FieldByName("ID").AsInteger());
        CdsMovDParc_Det.FieldByName("NPARC").SetInteger(FParcela);
        CdsMovDParc_Det.Post();
        return true;
    } catch (const std::exception& e) {
        // Drops the half-made row so that the list does not stay in insert mode after the error.
        if (EmEdicao(CdsMovDParc_Det)) CdsMovDParc_Det.Cancel();
        return Falha(FMsg, FTMsg, std::string("Erro ao inserir a Parcela!!!") + e.what());
    }
}

// Takes the number as typed. Text that is not a whole number is passed on as 0, which the other
// overload refuses with its warning: "12a" and "" end that way, and "-5" is read as -5 and refused
// as well.
bool TDMPrevidencia::MOVDPARC_InserirParcela(const std::string& texto, std::string& FMsg, TipoMsg& FTMsg) {
    const std::string t = Apara(texto);
    // Nine characters at most keep the value within a 32-bit int, so std::stoi cannot overflow:
    // 999999999 fits, while ten digits such as 3000000000 would not.
    bool inteiro = !t.empty() && t.size() <= 9;
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Catches a sign with no digits after it, as well as empty text.
    if (i == t.size()) inteiro = false;
    for (; inteiro && i < t.size(); ++i) inteiro = t[i] >= '0' && t[i] <= '9';
    return MOVDPARC_InserirParcela(inteiro ? std::stoi(t) : 0, FMsg, FTMsg);
}

bool TDMPrevidencia::MOVDPARC_ExcluirParcela(std::string& FMsg, TipoMsg& FTMsg) {
    try {
        if (!CdsMovDParc_Det.IsOpen() || CdsMovDParc_Det.IsEmpty()) {
            return Recusa(FMsg, FTMsg, "Não há registros para excluir!!!");
        }
        // Only the list changes here, without a question to the user; the database follows when
        // the movement is saved.
        CdsMovDParc_Det.Delete();
        return true;
    } catch (const std::exception& e) {
        return Falha(FMsg, FTMsg, std::string("Erro ao excluir a Parcela!!!") + e.what());
    }
}

// Fills the movement's opening balance and its interest from the closing figures of the period
// before. It gives false when there is no movement in edit with an agreement chosen, or when the
// agreement is of the current fiscal year and the period is its first; otherwise true, even if
// nothing was found to copy. Errors are thrown, not put in a message.
bool TDMPrevidencia::MOVDPARC_BuscaValorSaldoInicial(bool AAltera) {
    try {
        db::Dataset& m = CdsMovDParc;
        if (!m.IsOpen() || !EmEdicao(m) || m.FieldByName("IDCADPARC").IsNull()) return false;
        const int idParc = m.FieldByName("IDCADPARC").AsInteger();
        cdsAux.Close();
        cdsAux.SetSQL("SELECT DTPARC FROM ZMV_CADDPARC WHERE ID = :ID" + FiltraDB("", "AND"));
        cdsAux.ParamByName("ID").SetInteger(idParc);
        cdsAux.Open();
        // An agreement that is not found or has no date gets year 0 and is therefore handled as
        // one from an earlier year.
        const int anoParc = cdsAux.Eof() || cdsAux.FieldAt(0).IsNull() ? 0 : AnoDe(cdsAux.FieldAt(0));
        cdsAux.Close();
        const std::string mesref = Apara(m.FieldByName("MESREF").AsString());
        if (mesref.empty()) return true;
        const int mes = Inteiro(mesref);
        auto zera = [&] {
            m.FieldByName("SLDINICIAL").SetDecimal(db::Decimal::FromInt(0));
            m.FieldByName("JUR_ATU_MON_ANT").SetDecimal(db::Decimal::FromInt(0));
        };
        auto dec = [](db::Field& f) { return Arredondado(f); };
        // An agreement made this fiscal year has nothing to carry into its first period. In 2021,
        // one dated 2021 gets zeros for "04"; for "08" it goes on to the search further down.
        if (anoParc >= AnoDoExercicio() && mes <= 4) {
            zera();
            return false;
        }
        if (mesref == "04") {
            // an agreement of an earlier year: the previous year's closing balance of the same agreement
            struct Desconecta {
                TDMPrevidencia& d;
                ~Desconecta() {
                    try {
                        d.DesconectaExercicioAnterior();
                    } catch (...) {
                    }
                }
            };
            // The guard below is created only after the connection succeeded, and from then on it
            // closes the connection at each return and on an exception.
            if (!ConectaExercicioAnterior()) return true;
            Desconecta desconecta{*this};
            db::Dataset& lista = CdsLNumParc;
            // The agreement is looked up in the previous year's database by number, date and
            // entity, and this list supplies those three. Its ID is not used there.
            if (!lista.IsOpen() || !lista.Locate("ID", db::Value(int64_t{idParc}))) return true;
            if (lista.FieldByName("CODMURAVE").IsNull() || lista.FieldByName("DTPARC").IsNull() ||
                lista.FieldByName("EMPRESA").IsNull())
                return true;
            cdsAuxAnt.Close();
            cdsAuxAnt.SetSQL("SELECT PK_ZMV_CADDPARC FROM ZMV_CADDPARC WHERE CODMURAVE = :NUMERO AND DTPARC = :DATA"
                             " AND EMPRESA = :EMPRESA" + FiltraDB("", "AND"));
            cdsAuxAnt.ParamByName("NUMERO").SetInteger(lista.FieldByName("CODMURAVE").AsInteger());
            cdsAuxAnt.ParamByName("DATA").SetDate(lista.FieldByName("DTPARC").AsDate());
            cdsAuxAnt.ParamByName("EMPRESA").SetInteger(lista.FieldByName("EMPRESA").AsInteger());
            cdsAuxAnt.Open();
            // If last year has no such agreement, the fields keep their present values. The zeros
            // are set only once it is found, so an agreement without a closing movement starts
            // from 0.00.
            if (cdsAuxAnt.Eof()) return true;
            const int64_t pk = cdsAuxAnt.FieldAt(0).AsInt64();
            zera();
            cdsAuxAnt.Close();
            // '12' is the last period of the year: if it closed with SLDFINAL 1500.00, the new
            // year opens with SLDINICIAL 1500.00.
            cdsAuxAnt.SetSQL("SELECT SLDFINAL, JUR_ATU_MON_SLD FROM ZMV_MOVDPARC WHERE FK_ZMV_CADDPARC = :PK"
                             " AND MESREF = '12'" + FiltraDB("", "AND"));
            cdsAuxAnt.ParamByName("PK").SetInteger(pk);
            cdsAuxAnt.Open();
            if (!cdsAuxAnt.Eof()) {
                m.FieldByName("SLDINICIAL").SetDecimal(dec(cdsAuxAnt.FieldByName("SLDFINAL")));
                m.FieldByName("JUR_ATU_MON_ANT").SetDecimal(dec(cdsAuxAnt.FieldByName("JUR_ATU_MON_SLD")));
            }
            return true;
        }
        if (mesref == "08" || mesref == "12") {
            // Within the year the source is the period before, "04" for "08" and "08" for "12", in
            // the current database. This is done only if AAltera is set.
            if (AAltera) {
                cdsAux.Close();
                cdsAux.SetSQL("SELECT SLDFINAL, JUR_ATU_MON_SLD FROM ZMV_MOVDPARC WHERE IDCADPARC = :ID"
                              " AND MESREF = :MESREF" + FiltraDB("", "AND"));
                cdsAux.ParamByName("ID").SetInteger(idParc);
                cdsAux.ParamByName("MESREF").SetString(mesref == "08" ? "04" : "08");
                cdsAux.Open();
                if (!cdsAux.Eof()) {
                    // Only an amount still at zero is filled in, so a figure already entered is
                    // kept. The two fields are decided separately.
                    if (Arredondado(m.FieldByName("SLDINICIAL")).IsZero())
                        m.FieldByName("SLDINICIAL").SetDecimal(dec(cdsAux.FieldByName("SLDFINAL")));
                    if (Arredondado(m.FieldByName("JUR_ATU_MON_ANT")).IsZero())
                        m.FieldByName("JUR_ATU_MON_ANT").SetDecimal(dec(cdsAux.FieldByName("JUR_ATU_MON_SLD")));
                }
                cdsAux.Close();
            }
            return true;
        }
        return true;
    } catch (const std::exception& e) {
        // Closes the helper query before the error goes on to the caller with the "Erro: " prefix
        // the screens use.
        cdsAux.Close();
        throw std::runtime_error(Erro(e));
    }
}

namespace {

// Checks a movement for the screen (`tela`) or for the save. The screen uses its own captions
// where there are any and skips the comparison with the instalments, so `parcelas` matters only to
// the save.
FalhaCampo ChecaMovimento(db::Dataset& m, bool tela, int parcelas) {
    if (!Presente(m.FieldByName("MESREF"))) return {"MESREF", "Período de envio deve ser informado!!!"};
    if (!Presente(m.FieldByName("IDCADPARC")))
        return {"IDCADPARC", Aspas("Número do Parcelamento") + " deve ser informado!!!"};
    for (const auto& v : kValoresMov) {
        const std::string campo = v.campo;
        if (!tela && campo == "JUR_ATU_MON_REC") {
            // Amount received and instalments must agree: 100.00 with no instalments is refused,
            // as is 0.00 with two of them, while 0.00 with none passes. Rounding comes first, so
            // an amount below half a cent counts as zero.
            const db::Decimal recebido = Arredondado(m.FieldByName("TOTRECEB"));
            if (recebido.Sign() > 0 && parcelas == 0)
                return {"TOTRECEB", "Não foram informadas parcelas referente ao Recebimento do Parcelamento!!!"};
            if (recebido.IsZero() && parcelas > 0)
                return {"TOTRECEB",
                        "Foram informados parcelas de Recebimento, mais não foi informado o valor do Recebimento!!!"};
        }
        const std::string legenda = tela && v.legendaTela ? v.legendaTela : v.legenda;
        db::Field& f = m.FieldByName(campo);
        if (!Presente(f)) return {campo, Aspas(legenda) + " deve ser informado!!!"};
        if (Negativo(f)) {
            if (tela && campo == "JUROS_MULTA_REC") return {campo, "\"" + legenda + "!!!"};
            return {campo, Aspas(legenda) + " informado é inválido!!!"};
        }
    }
    const std::string obs = m.FieldByName("OBS").IsNull() ? std::string() : m.FieldByName("OBS").AsString();
    if (!Apara(obs).empty() && Caracteres(obs) < 3) return {"OBS", kObservacaoCurta};
    return {};
}

}  // namespace

// The 0 is a filler, since the screen check does not look at the number of instalments.
FalhaCampo TDMPrevidencia::MOVDPARC_ChecaTela() { return ChecaMovimento(CdsMovDParc, true, 0); }

// Saves a movement and its instalments as one unit. The movement goes first because a new one
// receives its identity on insertion, and the instalments need that number to refer to it.
bool TDMPrevidencia::MOVDPARC_Salvar(std::string& FMsg, TipoMsg& FTMsg) {
    FMsg.clear();
    try {
        if (!CdsMovDParc_Det.IsOpen()) AbreParcelas();
        // An instalment still being edited is posted first so that RecordCount below includes it.
        if (EmEdicao(CdsMovDParc_Det)) CdsMovDParc_Det.Post();
        if (FalhaCampo f = ChecaMovimento(CdsMovDParc, false, CdsMovDParc_Det.RecordCount())) {
            return Recusa(FMsg, FTMsg, f.mensagem);
        }
        if (EmEdicao(CdsMovDParc)) {
            if (CdsMovDParc.FieldByName("ID").IsNull()) CdsMovDParc.FieldByName("ID").SetInteger(0);
            if (CdsMovDParc.FieldByName("CODMURAVE").IsNull()) CdsMovDParc.FieldByName("CODMURAVE").SetInteger(0);
            CdsMovDParc.Post();
        }
        IniciaTransacao();
        int erros = Aplica(CdsMovDParc);
        // Cleared on every save, so it is above zero only after a new movement was inserted.
        FID_ZMV_MOVDPARC = 0;
        if (erros == 0 && AOp == "I") {
            // the new movement's identity, as the insertion returned it
            FID_ZMV_MOVDPARC = CdsMovDParc.FieldByName("ID").AsInteger();
            if (FID_ZMV_MOVDPARC > 0)
                for (CdsMovDParc_Det.First(); !CdsMovDParc_Det.Eof(); CdsMovDParc_Det.Next()) {
                    // Only instalments added in this session carry the provisional 0; for
                    // instance, with new identity 42 their ID_MOVDPARC changes from 0 to 42.
                    if (CdsMovDParc_Det.RowStatus() != db::UpdateStatus::Inserted) continue;
                    CdsMovDParc_Det.Edit();
                    CdsMovDParc_Det.FieldByName("ID_MOVDPARC").SetInteger(FID_ZMV_MOVDPARC);
                    CdsMovDParc_Det.Post();
                }
        }
        // Skipped when the movement was refused. Both sets of changes share the transaction, so an
        // instalment refused here also undoes the movement in Conclui.
        if (erros == 0) erros = Aplica(CdsMovDParc_Det);
        if (!Conclui(erros, {&CdsMovDParc, &CdsMovDParc_Det}, kSucessoGravar, "Erro ao gravar!", FMsg, FTMsg)) return false;
        // Kept before the list is reopened, as that moves to another row.
        const int id = CdsMovDParc.FieldByName("ID").AsInteger();
        AbreMovDParc();
        // AbreMovDParc loaded the instalments of the row it opened on, so after returning to the
        // saved movement they have to be loaded again.
        if (CdsMovDParc.Locate("ID", db::Value(int64_t{id}))) AbreParcelas();
        return true;
    } catch (const std::exception& e) {
        DesfazTransacao();
        return Falha(FMsg, FTMsg, Erro(e));
    }
}

// ---- help pages -------------------------------------------------------------------------------------


namespace {

// Writes the page of a key to its file and returns the path. The key must belong to the routine
// given, so asking the DREI help for "DRPA_CPA" throws, as does a key without a text.
std::string EscrevePagina(const std::filesystem::path& pasta, const std::string& chave, char rotina) {
    for (const auto& c : kChavesAjuda) {
        if (c.rotina != rotina || chave != c.chave) continue;
        const char* texto = TextoDaChave(c.chave);
        if (!texto) break;
        std::filesystem::create_directories(pasta);
        // The page is written again on each call, so the file always matches the text built into
        // the program.
        shell::GravaArquivoAtomico(pasta / c.arquivo, std::string(texto) + "\r\n");
        std::string endereco = pasta.string();
        // The path comes back with forward slashes on every platform: a folder D:\x\ajuda and the
        // key DRPA_CPA give D:/x/ajuda/help_drpa_cpa.html. A folder that already ends in a slash
        // does not get a second one.
        for (char& ch : endereco)
            if (ch == '\\') ch = '/';
        if (endereco.empty() || endereco.back() != '/') endereco += '/';
        return endereco + c.arquivo;
    }
    throw std::invalid_argument("Página de ajuda não encontrada: " + chave);
}

}  // namespace

// The four help methods differ only in the routine letter. An unknown key reaches the caller as an
// exception, not through FMsg.
std::string TDMPrevidencia::DRPA_HELP(const std::string& ATipo) { return EscrevePagina(pastaAjuda_, ATipo, 'D'); }
std::string TDMPrevidencia::DREI_HELP(const std::string& ATipo) { return EscrevePagina(pastaAjuda_, ATipo, 'E'); }
std::string TDMPrevidencia::CADDPARC_HELP(const std::string& ATipo) { return EscrevePagina(pastaAjuda_, ATipo, 'C'); }
std::string TDMPrevidencia::MOVDPARC_HELP(const std::string& ATipo) { return EscrevePagina(pastaAjuda_, ATipo, 'M'); }

}  // namespace qvor::pension
