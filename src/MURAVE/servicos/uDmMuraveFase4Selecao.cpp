/*
 * Builds the SQL of the five Fase 4 selection lists from the filter controls and loads the results
 * into memory tables, plus a sixth table with the send batches of one record. A Busca method hands
 * Executa a function that composes the statement in a Consulta, where typed values become
 * parameters. Executa defines the shared parameters, CarregarConsulta opens the query and copies
 * its rows, and then the user's marks are put back and the selection event fires. One index ties
 * together a tab's memory table, its list of marks, its key field and its last query text.
 * BuscaTudo must see a change of entity before the single searches run, because it is what drops
 * the old entity's marks.
 */
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <tuple>

#include "MURAVE/Fase4/FiltroSql.h"
#include "MURAVE/Fase4/RegrasSelecao.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::murave::servicos {

// Replaces the table's rows and fields with those of the open query. The required and read-only
// flags are taken off because the marking routines write into these rows afterwards, and a
// computed SQL column could otherwise refuse the edit. The format loop must come after CopyFrom,
// which brings the fields it walks.
void CarregaTabela(db::MemTable& t, db::Query& q) {
    t.Close();
    t.CopyFrom(q);
    for (int i = 0; i < t.FieldCount(); ++i) {
        db::Field& f = t.FieldAt(i);
        f.SetRequired(false);
        f.SetReadOnly(false);
        if (f.Type() == db::FieldType::Decimal || f.Type() == db::FieldType::Float) f.SetDisplayFormat("#,##0.00");
    }
    t.First();
}

using fase4::TParametrosSql;

namespace {

// The search ended after the warning of a refused filter value: nothing is loaded.
struct TBuscaInterrompida {};

// Holds the callback that shows the batch list. As a static inside a function it is built on first
// use, so it can be registered from another unit's start-up code whatever the order. It stays
// empty until DefineAbreBuscaLotes is called, and BuscaLotes tests for that.
TAbreBuscaLotes& AbreBuscaLotesRegistrado() {
    static TAbreBuscaLotes abre;
    return abre;
}

// The position in this array is the index used everywhere else: the references bound in the
// constructor, FUltimasConsultas, kTipos and kCampos follow the same order. The batch list comes
// last, so loops that stop at 5 cover the five document tabs without it.
constexpr const char* kNomesTabelas[6] = {"mmtblEditais",  "mmtblLicitacoes", "mmtblAtas",
                                          "mmtblAjustes",  "mmtblEmpenhos",   "mmtblBuscaLotes"};
constexpr const char* kTipos[5] = {"Edital", "Licitacao", "Ata", "Ajuste", "Empenho"};
// The field that identifies a row when marks are reapplied, by tab index. The first three tabs use
// the process number, Ajustes the adjustment number, and Empenhos the CHAVE column that
// BuscaEmpenhos builds as number/year. Each name must exist in the select list of its search.
constexpr const char* kCampos[5] = {"PROCLIC", "PROCLIC", "PROCLIC", "NUMAJUSTE", "CHAVE"};

// These three texts end up in the AGUARDANDO column as the reason a row cannot be sent. A non-null
// AGUARDANDO also hides the row when _MostrarAguardando is off, so they act as a state as well as
// a message.
constexpr const char* kTextoCarona = "Adesão (carona): Edital, Licitação e Ata são da entidade gerenciadora";
constexpr const char* kTextoEditalAnterior = "Edital anterior a 2026 - fora da Nova Fase IV";
constexpr const char* kTextoXmlAntigo = "Enviado pelo XML antigo - não reenviar na Nova Fase IV";

// Gives the text a fixed VARCHAR type, so the branches of a CASE agree on one type and a shorter
// reason is not padded with blanks to the length of the longest one.
std::string Texto200(const char* texto) { return "CAST(" + fase4::LiteralSql(texto) + " AS VARCHAR(200))"; }
// The typed NULL for "waits for nothing". The searches test AGUARDANDO with IS NULL, so an empty
// string in its place would count as waiting.
const std::string kNulo200 = "CAST(NULL AS VARCHAR(200))";

std::string Ano(int ano) { return std::to_string(ano); }

// The trimmed text of an edit ("" for a missing control).
std::string TextoDe(const IControleTextoFiltro* c) { return c ? os::Aparar(c->Texto()) : std::string(); }

// A date of zero or below counts as not filled in, the same as a missing control, so it adds no
// condition.
bool TemData(const IControleDataFiltro* c) { return c && c->Data() > 0; }
bool Marcado(const IControleMarcadoFiltro* c) { return c && c->Marcado(); }

// A process-number edit left at its mask ("      /  ") holds nothing.
std::string ProcessoDe(const IControleTextoFiltro* c) {
    if (!c) return {};
    std::string resto;
    for (char ch : c->Texto())
        if (ch != ' ' && ch != '/') resto += ch;
    // The stripped copy only decides whether something was typed. The returned text keeps its
    // slash, as the column does: with "000123/26" the test sees "00012326", and "000123/26" is
    // what gets compared with PROCLIC.
    return os::Aparar(resto).empty() ? std::string() : os::Aparar(c->Texto());
}

// A memo's text with the line breaks at both ends removed; "" without lines.
std::string MemoDe(const IControleMemoFiltro* c) {
    // Blanks inside and at the ends are kept, as are line breaks in the middle. The result goes
    // into a LIKE over the object text, so whatever remains here has to occur in the column in the
    // same form.
    if (!c || c->QuantidadeLinhas() < 1) return {};
    std::string t = c->Texto();
    while (!t.empty() && (t.front() == '\r' || t.front() == '\n')) t.erase(t.begin());
    while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
    return t;
}

// The situation code of an entry of the situation list (entry 0 "Todas": none).
std::string CodigoSituacao(int indice) { return indice >= 1 && indice <= 6 ? std::to_string(indice + 1) : std::string(); }

// The text of the situation of CADLIC.COMP over an alias; `outros` for codes outside the list.
std::string SqlSituacao(const std::string& a, const char* outros) {
    // The CASE compares COMP with one-character codes, so a NULL or an unknown code takes the
    // `outros` word. The codes '2' to '7' are the ones CodigoSituacao produces from the filter
    // list, and both must change together.
    return "CAST(CASE " + a + ".COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
           "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN 'FRACASSADA' "
           "WHEN '7' THEN 'REVOGADA' ELSE '" + std::string(outros) + "' END AS VARCHAR(20))";
}

// The situation word the deadline procedure takes.
std::string SqlSituacaoPrevisao(const std::string& a) {
    // Only the four outcomes that end a process without a normal result keep their word; the
    // remaining codes, NULL included, become 'OUTROS'. PrevisaoProcedimento passes this as a
    // positional argument, so the words have to stay as the procedure expects them.
    return "CAST(CASE " + a + ".COMP WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN 'FRACASSADA' "
           "WHEN '7' THEN 'REVOGADA' ELSE 'OUTROS' END AS VARCHAR(20))";
}

// A NULL flag makes the comparison unknown, which IIF treats as false, so a column that was not
// filled in shows 'Não'.
std::string SimNao(const std::string& coluna) {
    return "CAST(IIF(" + coluna + " = 'S', 'Sim', 'Não') AS VARCHAR(3))";
}

// The process's value: VALOR, else VALOR1, else 0.
std::string ValorProcesso(const std::string& a) { return "COALESCE(" + a + ".VALOR, " + a + ".VALOR1, 0)"; }

// TIPOLIC: "LOTE", "GLOBAL" or "ITEM" (SL: the processes with an item without lote), without the blanks the
// engine pads the shorter words with.
std::string SqlTipoLic(const std::string& a) {
    // Needs the alias SL, so a statement using this must also append JoinItensSemLote for the same
    // alias. For a DISCR7 containing "global", a matching SL row means some item has no lote and
    // gives 'GLOBAL'; no match gives 'LOTE', also for a process without items. A NULL DISCR7 falls
    // through to 'ITEM'.
    return "CAST(TRIM(CASE WHEN UPPER(" + a + ".DISCR7) CONTAINING 'GLOBAL' AND SL.NUMLIC IS NULL THEN 'LOTE' "
           "WHEN UPPER(" + a + ".DISCR7) CONTAINING 'GLOBAL' THEN 'GLOBAL' ELSE 'ITEM' END) AS VARCHAR(6))";
}

std::string JoinItensSemLote(const std::string& a) {
    // DISTINCT leaves at most one row per process number. Without it, a process with three items
    // lacking a lote would show up three times in the list.
    return " LEFT JOIN (SELECT DISTINCT CAST(PL.NUMLIC AS VARCHAR(20)) AS NUMLIC FROM CADPROLIC PL "
           "WHERE PL.LOTELIC IS NULL) SL ON SL.NUMLIC = " + a + ".NUMLIC";
}

}  // namespace

// ---- lists and constants ----

const std::vector<std::string>& ListaStatusFiltro() {
    // The order and the first letters matter to Consulta::Status: entry 0 adds no condition, entry
    // 1 means no live document, and from entry 2 on the first letter is compared with the first
    // letter of the document's STATUS. The initials E, G, R, A and M must therefore stay
    // different. The reset methods pick "Não enviado" by its text.
    static const std::vector<std::string> l = {"Todos",    "Não enviado", "Enviado",         "Gerado",
                                               "Recebido", "Armazenado",  "Manualmente Arm."};
    return l;
}
const std::vector<std::string>& ListaStatusFiltroEmpenho() {
    // A shorter list for Empenhos that keeps the first three positions of ListaStatusFiltro, so
    // the same Consulta::Status reads it.
    static const std::vector<std::string> l = {"Todos", "Não enviado", "Enviado"};
    return l;
}
const std::vector<std::string>& ListaSituacaoFiltro() {
    // Without "Iniciada" and "Aberta", the position is one below the COMP code: "Classificada" is
    // entry 1 and becomes '2', "Revogada" is entry 6 and becomes '7'. An entry inserted in the
    // middle would shift the codes that CodigoSituacao returns.
    static const std::vector<std::string> l = {"Todas",   "Classificada", "Encerrada", "Anulada",
                                               "Deserta", "Fracassada",   "Revogada"};
    return l;
}
const std::vector<std::string>& ListaInstrumentoFiltro() {
    // BuscaAjustes reads this list by position: entry 1 filters INSTRUMENTO = 'C' and entry 2
    // filters 'E'.
    static const std::vector<std::string> l = {"Todos", "Contrato", "Empenho"};
    return l;
}

db::TDateTime InicioJanelaTransicao() { return db::EncodeDate(kAnoTransicao, 2, 2); }
// The end of the window is exclusive. The conditions compare with < :TRANS_FIM, so this date is
// the first day outside and the last day inside is the one before it.
db::TDateTime FimJanelaTransicao() { return db::EncodeDate(kAnoTransicao, 11, 3); }

// An exact comparison of the key text, walking the list from the start. Two spellings of the same
// number are two different keys.
bool TListaSelecao::Contem(const std::string& chave) const {
    return std::find(Chaves.begin(), Chaves.end(), chave) != Chaves.end();
}
void TListaSelecao::Limpa() {
    Chaves.clear();
    Documentos.clear();
}
// Drops the documents whose key is no longer marked. Executa calls it after ReaplicarMarcas, which
// receives the key list as modifiable, so the two containers agree before listeners are told.
// erase returns the next iterator, which keeps the walk valid while entries go.
void TListaSelecao::AjustaDocumentos() {
    for (auto it = Documentos.begin(); it != Documentos.end();)
        it = Contem(it->first) ? std::next(it) : Documentos.erase(it);
}

void DefineAbreBuscaLotes(TAbreBuscaLotes abre) { AbreBuscaLotesRegistrado() = std::move(abre); }

// ---- one search being composed ----

struct TDmMuraveFase4Selecao::Consulta {
    // The state of one search while its statement is being composed. The helpers below add a
    // condition only when the control exists and holds something, so a blank form adds none. It
    // lives for one call of Executa and refers back to the module for its number check and its
    // flags.
    TDmMuraveFase4Selecao& dm;
    TParametrosSql par;
    std::vector<std::string> filtros;

    void Add(std::string c) { filtros.push_back(std::move(c)); }
    // Puts " AND " before each condition, so the text must follow a WHERE that already has one. No
    // parentheses are added here: a condition containing OR must bring its own, or it would loosen
    // the conditions around it.
    std::string Filtros() const {
        std::string r;
        for (const auto& f : filtros) r += " AND " + f;
        return r;
    }
    // Text and number filter values.
    void Igual(const std::string& expr, const std::string& texto) {
        if (!texto.empty()) Add(expr + " = " + par.Texto(texto));
    }
    // Matches the typed text anywhere in the expression. With `maiusculas` both sides go to upper
    // case, so "obra" finds "OBRA"; the document and number columns pass false and are compared as
    // they are stored.
    void Contem(const std::string& expr, const std::string& texto, bool maiusculas = true) {
        if (texto.empty()) return;
        const std::string v = maiusculas ? fase4::MaiusculasFiltro(texto) : texto;
        Add((maiusculas ? "UPPER(" + expr + ")" : expr) + " LIKE '%' || " + par.Texto(v) + " || '%'");
    }
    // A value that is no number leaves through the exception of ValorNumericoFiltro and ends the
    // whole search in Executa. A half-filtered statement is therefore not run.
    void Numero(const std::string& expr, const char* op, const IControleTextoFiltro* c) {
        const std::string t = TextoDe(c);
        if (!t.empty()) Add(expr + " " + op + " " + par.Numero(dm.ValorNumericoFiltro(t)));
    }
    void Data(const std::string& expr, const char* op, const IControleDataFiltro* c) {
        if (TemData(c)) Add(expr + " " + op + " " + par.Data(c->Data()));
    }
    // `letra` is the subselect giving the first letter of the live document's STATUS, and is NULL
    // when there is none. Picking "Gerado", entry 3, adds letra = 'G' as a parameter. A NULL
    // letter satisfies none of these equalities, so unsent rows appear only under entries 0 and 1.
    void Status(const IControleListaFiltro* c, const std::string& letra) {
        if (!c) return;
        const int i = c->Indice();
        if (i == 1) Add(letra + " IS NULL");
        if (i >= 2) {
            const std::string t = os::Aparar(c->Texto());
            if (!t.empty()) Add(letra + " = " + par.Texto(t.substr(0, 1)));
        }
    }
    void Situacao(const IControleListaFiltro* c, const std::string& alias) {
        if (!c) return;
        const std::string cod = CodigoSituacao(c->Indice());
        if (!cod.empty()) Add(alias + ".COMP = " + par.Texto(cod));
    }
    // Only the placeholder. Executa looks for it in the finished statement and reads the UFESP
    // value just when it is there, which spares the other searches that query.
    std::string Corte() { return ":CORTE"; }
    // The cast to DATE drops the time of day, so a record made late on the last day inside still
    // counts. A NULL date makes both comparisons unknown and leaves the row out while the
    // transition filter is on.
    void Janela(const std::string& expr) {
        if (dm._FiltroEstoqueTransicao)
            Add("(CAST(" + expr + " AS DATE) >= :TRANS_INI AND CAST(" + expr + " AS DATE) < :TRANS_FIM)");
    }
};

// ---- the module ----

namespace {

std::array<std::unique_ptr<db::MemTable>, 6> CriaTabelas() {
    std::array<std::unique_ptr<db::MemTable>, 6> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::make_unique<db::MemTable>(kNomesTabelas[i]);
    return t;
}

}  // namespace

// The named references point at the objects owned by tabelas_, so the array must be declared ahead
// of them in the class: members are initialised in declaration order, not in the order written
// here. For the same reason the pointers in the array must not be replaced later; a table is
// reloaded in place.
TDmMuraveFase4Selecao::TDmMuraveFase4Selecao(TContextoSelecaoFase4 contexto)
    : TModuloInicial("TDmMuraveFase4Selecao"),
      tabelas_(CriaTabelas()),
      mmtblEditais(*tabelas_[0]),
      mmtblLicitacoes(*tabelas_[1]),
      mmtblAtas(*tabelas_[2]),
      mmtblAjustes(*tabelas_[3]),
      mmtblEmpenhos(*tabelas_[4]),
      mmtblBuscaLotes(*tabelas_[5]),
      contexto_(std::move(contexto)) {
    for (auto& t : tabelas_) t->SetCheckRequired(false);
    // The fields have to be added before CreateDataSet, which opens the table, still empty, with
    // that structure.
    FResultadoConformidade.AddField("TIPO", db::FieldType::String, 20);
    FResultadoConformidade.AddField("DOCUMENTO", db::FieldType::String, 40);
    FResultadoConformidade.AddField("ORIGEM", db::FieldType::String, 30);
    FResultadoConformidade.AddField("MENSAGEM", db::FieldType::String, 1000);
    FResultadoConformidade.AddField("DETALHE", db::FieldType::Memo);
    FResultadoConformidade.CreateDataSet();
}


// The partition condition for one alias, opening with AND. It is appended to WHERE and to ON
// clauses alike, so it must follow an existing condition.
std::string TDmMuraveFase4Selecao::P(const std::string& alias) const {
    return pcasp::FiltraDBParticao(contexto_.particao, alias, "AND");
}

// Any index beyond the first four yields the Empenhos list, so callers should pass only a tab
// index. BuscaLotes, whose index has no list of marks, calls CarregarConsulta directly and does
// not come through here.
TListaSelecao& TDmMuraveFase4Selecao::ListaDoIndice(int indice) {
    switch (indice) {
        case itEditais: return _Editais;
        case itLicitacoes: return _Licitacoes;
        case itAtas: return _Atas;
        case itAjustes: return _Ajustes;
        default: return _Empenhos;
    }
}

const char* TDmMuraveFase4Selecao::CampoChaveDoIndice(int indice) {
    return indice >= 0 && indice < 5 ? kCampos[indice] : "";
}

void TDmMuraveFase4Selecao::SelecaoAlterada() {
    if (FOnSelecaoAlterada) FOnSelecaoAlterada(*this);
}

void TDmMuraveFase4Selecao::LimpaTudo() {
    _Editais.Limpa();
    _Licitacoes.Limpa();
    _Atas.Limpa();
    _Ajustes.Limpa();
    _Empenhos.Limpa();
}

// The marks belong to one entity, and Executa reapplies them by key text after loading. Without
// the clearing, a process number marked for one entity could come back marked on another entity's
// row with the same number. The clearing has to precede the first search. The single searches do
// not compare the entity, so calling one directly keeps the marks.
void TDmMuraveFase4Selecao::BuscaTudo(const std::string& pEmpresa) {
    if (pEmpresa != FEntidadeAtual) {
        LimpaTudo();
        FEntidadeAtual = pEmpresa;
    }
    BuscaEditais(pEmpresa);
    BuscaLicitacoes(pEmpresa);
    BuscaAtas(pEmpresa);
    BuscaAjustes(pEmpresa);
    BuscaEmpenhos(pEmpresa);
}

// Recognises the tab by the address of its table, not by its name. The batch list and foreign
// datasets give an empty text.
std::string TDmMuraveFase4Selecao::TipoDocumentoDaAba(const db::Dataset* ADataSet) const {
    for (int i = 0; i < 5; ++i)
        if (ADataSet == tabelas_[static_cast<size_t>(i)].get()) return kTipos[i];
    return {};
}

// The statement last loaded into that table, with the parameter values written into it for
// reading. It is empty for a table not loaded yet and for a dataset that is not one of the
// module's.
std::string TDmMuraveFase4Selecao::UltimaConsulta(const db::Dataset* ADataSet) const {
    for (size_t i = 0; i < tabelas_.size(); ++i)
        if (ADataSet == tabelas_[i].get()) return FUltimasConsultas[i];
    return {};
}

// The callback wins over the fixed text of the context, which is used when the callback is missing
// or returns blanks. The whole text must be a number: "2026" gives 2026, while "2026/1" stops at
// the slash and gives 0. With 0 the UFESP lookup takes the current year.
int TDmMuraveFase4Selecao::AnoExercicio() const {
    std::string t = contexto_.exercicioAtual ? os::Aparar(contexto_.exercicioAtual()) : std::string();
    if (t.empty()) t = os::Aparar(contexto_.exercicio);
    int ano = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), ano);
    return (erro == std::errc() && fim == t.data() + t.size()) ? ano : 0;
}

std::string TDmMuraveFase4Selecao::FiltroExercicio(const std::string& ATipo) const {
    return " AND (" + fase4::CondicaoExercicio(ATipo, AnoExercicio()) + ") ";
}

// Looks for the value in three steps: the row of the requested year, else the row of the latest
// year on file, else the built-in default. A row found for the year with a zero value goes
// straight to the default, since the second query runs only when the first returns no row.
double TDmMuraveFase4Selecao::ObterValorUFESP(int AAno) {
    if (AAno <= 0) {
        const auto hoje = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
        AAno = static_cast<int>(hoje.year());
    }
    double valor = 0;
    db::Query q(Conexao());
    q.SetSQL("SELECT FIRST 1 I.VALOR FROM ZMV_INDICE I WHERE UPPER(TRIM(I.INDICE)) = 'UFESP' AND I.ANO = :ANO");
    q.ParamByName("ANO").SetInteger(AAno);
    q.Open();
    if (!q.Eof()) {
        valor = q.FieldByName("VALOR").AsFloat();
    } else {
        // The same query object is reused, so it is closed before its text changes. The new
        // statement has no :ANO parameter, and rows without a year are left out because they have
        // no place in the ordering.
        q.Close();
        q.SetSQL("SELECT FIRST 1 I.VALOR FROM ZMV_INDICE I WHERE UPPER(TRIM(I.INDICE)) = 'UFESP' AND I.ANO IS NOT NULL "
                 "ORDER BY I.ANO DESC");
        q.Open();
        if (!q.Eof()) valor = q.FieldByName("VALOR").AsFloat();
    }
    return valor > 0 ? valor : kValorUFESPPadrao;
}

double TDmMuraveFase4Selecao::ObterValorCorteUFESP(int AAno) {
    return fase4::TMuraveFase4RegrasSelecao::ObterValorCorte(fase4::MultiplicadorCorteUFESP, ObterValorUFESP(AAno));
}

// The cut as plain text, used both for the Decimal parameter and for the readable query. to_chars
// ignores the program's locale and, in fixed form, writes no exponent: 185100.5 becomes "185100.5"
// even where the screen uses a decimal comma. If the number does not fit the buffer the text is
// "0".
std::string TDmMuraveFase4Selecao::FmtCorteUFESP() {
    const double corte = ObterValorCorteUFESP(AnoExercicio());
    char buf[64];
    const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, corte, std::chars_format::fixed);
    std::string r = erro == std::errc() ? std::string(buf, fim) : std::string("0");
    std::replace(r.begin(), r.end(), ',', '.');
    return r;
}

// ---- waiting expressions ----

std::string TDmMuraveFase4Selecao::SqlAguardandoEdital(fase4::TExpressaoSql, int) const {
    // A bid call depends on no earlier document, only on the PNCP pendency, so the entity and the
    // environment go unused. The parameters keep the shape of the other waiting expressions.
    return fase4::SqlPendenciaPncp("CL", contexto_.particao);
}

// The branches are tried in order: a carona process gets its fixed reason, then an old bid call
// gets its own, and only then is the Edital document looked up. When the CASE comes out NULL,
// COALESCE lets the PNCP pendency speak. An environment other than 1 or 2 is read as 1.
std::string TDmMuraveFase4Selecao::SqlAguardandoLicitacao(fase4::TExpressaoSql pEmpresa, int pAmbiente) const {
    const int amb = (pAmbiente == 1 || pAmbiente == 2) ? pAmbiente : 1;
    return "COALESCE(CASE WHEN CL.CARONA = 'S' THEN " + Texto200(kTextoCarona) +
           " WHEN EXTRACT(YEAR FROM CL.DATAE) < " + Ano(kAnoNovaFaseIV) + " THEN " + Texto200(kTextoEditalAnterior) +
           " ELSE " + fase4::SqlAguardandoDocumento("Edital", "Edital", "CL.PROCLIC", pEmpresa, amb, "PE", contexto_.particao) +
           " END, " + fase4::SqlPendenciaPncp("CL", contexto_.particao) + ")";
}

// Here CLIC is CADLIC and CL is CADLICITACAO, the reverse of the other expressions, because
// BuscaAtas names its tables that way. Swapping them would read CARONA from the wrong table.
std::string TDmMuraveFase4Selecao::SqlAguardandoAta(fase4::TExpressaoSql pEmpresa, int pAmbiente) const {
    const int amb = (pAmbiente == 1 || pAmbiente == 2) ? pAmbiente : 1;
    return "CASE WHEN CLIC.CARONA = 'S' THEN " + Texto200(kTextoCarona) + " ELSE " +
           fase4::SqlAguardandoDocumento("Licitação", "Licitacao", "CL.PROCLIC", pEmpresa, amb, "PA", contexto_.particao) +
           " END";
}

// The order of the branches decides. An old adjustment already sent as XML, with no concluded
// document, is reported first, even for a carona. Carona, no process at all and an old process
// then wait for nothing. What is left waits for the Ata when the process or one of its contracts
// is a price registration, otherwise for the Licitação.
std::string TDmMuraveFase4Selecao::SqlAguardandoAjuste(fase4::TExpressaoSql pEmpresa, int pAmbiente) const {
    const int amb = (pAmbiente == 1 || pAmbiente == 2) ? pAmbiente : 1;
    const int p = contexto_.particao;
    return "CASE WHEN EXTRACT(YEAR FROM CL.DATAE) < " + Ano(kAnoNovaFaseIV) + " AND AA.ENVIOU = 'S' AND NOT " +
           fase4::SqlExisteDocConcluido("Ajuste", "CAST(AA.NUMAJUSTE AS VARCHAR(30))", pEmpresa, amb, "PX", p) +
           " THEN " + Texto200(kTextoXmlAntigo) + " WHEN CL.CARONA = 'S' THEN " + kNulo200 +
           " WHEN CLIC.PROCLIC IS NULL AND CL.PROCLIC IS NULL THEN " + kNulo200 +
           " WHEN EXTRACT(YEAR FROM CL.DATAE) < " + Ano(kAnoNovaFaseIV) + " THEN " + kNulo200 +
           " WHEN CL.REGISTROPRECO = 'S' OR EXISTS(SELECT 1 FROM CONTRATOS CRP WHERE CRP.AJUSTE_MURAVE = AA.CODAJUSTE "
           "AND CRP.ATAREGPRECO = 'S'" + pcasp::FiltraDBParticao(p, "CRP", "AND") + ") THEN " +
           fase4::SqlAguardandoDocumento("Ata", "Ata", "COALESCE(CLIC.PROCLIC, CL.PROCLIC)", pEmpresa, amb, "PJ", p) +
           " ELSE " +
           fase4::SqlAguardandoDocumento("Licitação", "Licitacao", "COALESCE(CLIC.PROCLIC, CL.PROCLIC)", pEmpresa, amb,
                                         "PL", p) +
           " END";
}

// A commitment waits only for its adjustment, so the statement using this must join AJUSTE_MURAVE
// as AA.
std::string TDmMuraveFase4Selecao::SqlAguardandoEmpenho(fase4::TExpressaoSql pEmpresa, int pAmbiente) const {
    const int amb = (pAmbiente == 1 || pAmbiente == 2) ? pAmbiente : 1;
    return fase4::SqlAguardandoDocumento("Ajuste", "Ajuste", "CAST(AA.NUMAJUSTE AS VARCHAR(30))", pEmpresa, amb, "PM",
                                         contexto_.particao);
}

// ---- loading ----

void TDmMuraveFase4Selecao::CarregarConsulta(int indice, const std::string& sql, const TParametrosSql& parametros) {
    // trailing blanks of every line go
    std::string texto;
    // Works line by line up to the last line feed. A CR counts as a trailing blank, so "A  \r\nB"
    // becomes "A\nB", and the last line gets no line feed of its own.
    size_t inicio = 0;
    while (inicio <= sql.size()) {
        size_t fim = sql.find('\n', inicio);
        const bool ultima = fim == std::string::npos;
        std::string linha = sql.substr(inicio, ultima ? std::string::npos : fim - inicio);
        while (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t' || linha.back() == '\r')) linha.pop_back();
        texto += linha;
        if (ultima) break;
        texto += '\n';
        inicio = fim + 1;
    }
    // The rows are copied into the memory table, so this query can end with the method. The
    // parameters go in after the text that names them. If Open fails, the exception leaves the
    // table's previous rows and the stored query text untouched, because both are replaced only
    // after it.
    db::Query q(Conexao());
    q.SetSQL(texto);
    parametros.Aplica(q);
    q.Open();
    FUltimasConsultas[static_cast<size_t>(indice)] = parametros.Exibicao(texto);
    CarregaTabela(Tabela(indice), q);
}

// Call this only while Executa is composing a statement, since that is where TBuscaInterrompida is
// caught. The user has already seen the warning by then, so the exception carries no message.
std::string TDmMuraveFase4Selecao::ValorNumericoFiltro(const std::string& texto) {
    try {
        return fase4::ValidarNumeroFiltro(texto);
    } catch (const fase4::EMuraveFiltroInvalido& e) {
        shell::MsgAviso("Seleção da Nova Fase IV", std::string(e.what()) + "\r\n" +
                                                        "Corrija o valor no filtro e pesquise de novo.")
            .Operacao(shell::opFiltro)
            .Exibir();
        throw TBuscaInterrompida{};
    }
}

// The common frame of the five searches. `monta` composes the statement and registers its own
// parameters in the Consulta. If it is interrupted by a refused number, the method returns before
// anything is loaded: the previous rows, marks and query text stay, and no selection event fires.
void TDmMuraveFase4Selecao::Executa(int indice, const std::string& pEmpresa,
                                    const std::function<std::string(Consulta&)>& monta) {
    Consulta c{*this, {}, {}};
    // a code that is no whole number finds nothing (-1), as in the run
    const int empresa = EntidadeDasRegras(pEmpresa);
    c.par.Define("EMPRESA", static_cast<std::int64_t>(empresa), std::to_string(empresa));
    const int ano = AnoExercicio();
    // The year goes in twice, as a number and as text, so that conditions can compare it with
    // either kind of column without a cast. The last argument of Define is the form shown in the
    // readable query.
    c.par.Define("EXERCICIO", static_cast<std::int64_t>(ano), std::to_string(ano));
    c.par.Define("EXERCICIO_TEXTO", std::to_string(ano), "'" + std::to_string(ano) + "'");
    c.par.Define("TRANS_INI", db::DateValue{InicioJanelaTransicao(), false}, fase4::DataSqlExibicao(InicioJanelaTransicao()));
    c.par.Define("TRANS_FIM", db::DateValue{FimJanelaTransicao(), false}, fase4::DataSqlExibicao(FimJanelaTransicao()));
    std::string sql;
    try {
        sql = monta(c);
    } catch (const TBuscaInterrompida&) {
        return;
    }
    // Done after composing, because only the finished text tells whether the cut is used. The
    // displayed value and the bound one come from the same string, so the query shown matches the
    // one run.
    if (sql.find(":CORTE") != std::string::npos) {
        const std::string corte = FmtCorteUFESP();
        c.par.Define("CORTE", db::Decimal::Parse(corte), corte);
    }
    CarregarConsulta(indice, sql, c.par);
    TListaSelecao& lista = ListaDoIndice(indice);
    // The fresh rows carry no marks, so they are restored from the key list first. The documents
    // follow the keys, CommitUpdates then accepts the marks so they do not stand as pending edits,
    // and the listeners come last, when rows and lists agree.
    ReaplicarMarcas(Tabela(indice), lista.Chaves, kCampos[indice], ControlesTabela[static_cast<size_t>(indice)]);
    lista.AjustaDocumentos();
    Tabela(indice).CommitUpdates();
    SelecaoAlterada();
}

namespace {

// The latest live batch document of a kind (not "Invalido" nor "Rejeitado", this environment and entity)
// matched by `campo` = `chave`: one column of it.
std::string DocVivo(const std::string& coluna, const char* tipo, const char* campo, const std::string& chave,
                    const std::string& pre, int ambiente, int particao) {
    // The prefix makes both aliases: "LV" gives LVD for the document and LVE for its batch. The
    // column passed in has to use the same alias, as LVD.STATUS does in DocsVivos. Separate
    // prefixes let several of these subselects stand in one statement without clashing.
    const std::string d = pre + "D", e = pre + "E";
    return "(SELECT FIRST 1 " + coluna + " FROM ZMV_FASE4_LOTE_DOC " + d + " INNER JOIN ZMV_FASE4_LOTE_ENVIO " + e +
           " ON " + e + ".PK_ZMV_FASE4_LOTE_ENVIO = " + d + ".FK_ZMV_FASE4_LOTE_ENVIO WHERE " + d +
           ".TIPO = " + fase4::LiteralSql(tipo) + " AND " + d + "." + campo + " = " + chave + " AND " + d +
           ".STATUS NOT IN ('Invalido', 'Rejeitado') AND " + e + ".AMBIENTE = " + std::to_string(ambiente) + " AND " +
           e + ".EMPRESA = :EMPRESA" + pcasp::FiltraDBParticao(particao, d, "AND") +
           pcasp::FiltraDBParticao(particao, e, "AND") + " ORDER BY " + d + ".DTSTATUS DESC)";
}

// Four pieces of SQL, not values: each is a whole subselect to be placed in a select list or a
// condition.
struct TDocVivo {
    std::string letra, dtenvio, protocolo, coddoc;
};

TDocVivo DocsVivos(const char* tipo, const char* campo, const std::string& chave, int amb, int part) {
    TDocVivo r;
    // The four subselects share conditions and ordering and differ in the column and the prefix.
    // Changing the filter in DocVivo therefore changes letter, date, protocol and code together.
    r.letra = DocVivo("CAST(SUBSTRING(LVD.STATUS FROM 1 FOR 1) AS VARCHAR(1))", tipo, campo, chave, "LV", amb, part);
    r.dtenvio = DocVivo("CAST(LWD.DTENVIO AS DATE)", tipo, campo, chave, "LW", amb, part);
    r.protocolo = DocVivo("LYD.PROTOCOLO", tipo, campo, chave, "LY", amb, part);
    r.coddoc = DocVivo("LZD.COD_DOC", tipo, campo, chave, "LZ", amb, part);
    return r;
}

// The columns and joins that the lists of bid calls and of bid processes share; they differ in the year
// column alone.
std::string SelectProcesso(const TDocVivo& v, const std::string& envio, const std::string& prev,
                           const std::string& aguardando, const std::string& ano, int part) {
    // ENVIOU_TCE turns a missing document into 'N', while FASE4_STATUS_ENVIO keeps the NULL. For
    // protocol and code, the value stored in CADLICITACAO comes before the one from the live
    // document. The text ends after the joins with a line feed, so the caller must go on with
    // WHERE, and CL, CLIC, ML and SL are the aliases it may use.
    return "SELECT CLIC.PK_CADLICITACAO, CL.PK_CADLIC, CLIC.DB, CL.COMP,\n"
           "  CAST(COALESCE(" + v.letra + ", 'N') AS VARCHAR(1)) AS ENVIOU_TCE,\n"
           "  " + v.letra + " AS FASE4_STATUS_ENVIO,\n"
           "  " + envio + " AS DTENVIO_TCE,\n"
           "  CAST(COALESCE(CLIC.LOTEENVIO_TCE, " + v.protocolo + ") AS VARCHAR(100)) AS LOTEENVIO_TCE,\n"
           "  CAST(COALESCE(CLIC.CODTCE, " + v.coddoc + ") AS VARCHAR(60)) AS CODTCE,\n"
           "  " + prev + " AS DTPREVISAO_CALCULADA,\n"
           "  CL.PROCLIC, " + ano + " AS ANO, CL.EMPRESA, CL.NUMLIC,\n"
           "  CL.NUMPRO, CL.PROCESSO, CL.PROCESSO_ANO, CL.DISCR, CLIC.ANOMOD, CLIC.CODMOD, ML.DESCMOD, ML.MASCMOD,\n"
           "  COALESCE(CL.VALOR, 0) AS VALORCOT, COALESCE(CL.VALOR1, 0) AS VALORLIC, CL.DATAE, CL.HORABE, CL.DTREAL,\n"
           "  CL.HORREAL, CL.DTENC, CL.HORENC, " + SqlSituacao("CL", "OUTROS") + " AS SITUACAO,\n"
           "  " + SqlTipoLic("CL") + " AS TIPOLIC, " + SimNao("CL.REGISTROPRECO") + " AS REGPRECO,\n"
           "  CL.REGISTROPRECO AS FLAG_REGPRECO, CL.CONTROLE_ATA_RP,\n"
           "  (SELECT FIRST 1 RD.DTPRAZO FROM REGPRECODOC RD WHERE RD.FK_CADLIC = CL.PK_CADLIC AND RD.ULTIMA = 'S') AS DTPRAZO,\n"
           "  " + SimNao("CL.CHAMADAPUB") + " AS DESC_CHAMADAPUB, CL.CHAMADAPUB AS FLAG_CHAMADAPUB,\n"
           "  " + SimNao("CL.CARONA") + " AS DESC_CARONA, CL.CARONA AS FLAG_CARONA, CL.NOME_ORGAO_CARONA_RP,\n"
           "  CL.DTAUTORIZA_CARONA_RP, CAST(NULL AS VARCHAR(20)) AS STATUS_CONFORMIDADE,\n"
           "  CAST(NULL AS VARCHAR(500)) AS MENSAGEM_CONFORMIDADE, " + fase4::SqlSemPncp("CL") + " AS SEM_PNCP,\n"
           "  " + aguardando + " AS AGUARDANDO\n"
           "FROM CADLICITACAO CLIC\n"
           "INNER JOIN CADLIC CL ON CL.PK_CADLIC = CLIC.FK_CADLIC" + (part >= 0 ? std::string(" AND CL.DB = CLIC.DB") : "") + "\n"
           "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CL.FK_MODLICANO\n"
           "LEFT JOIN MODLIC ML ON ML.PK_MODLIC = MA.FK_MODLIC\n" + JoinItensSemLote("CL") + "\n";
}

// The latest publication date of the process of alias `a`.
std::string UltimaPublicacao(const std::string& a) {
    // NULL for a process without publications, which the callers handle with COALESCE or pass on
    // to the procedure.
    return "(SELECT CAST(MAX(PB.DTPUB) AS DATE) FROM PUBLICLIC PB WHERE PB.FK_CADLIC = " + a + ".PK_CADLIC)";
}

std::string DiasUteis(const std::string& data, int dias) {
    return "(SELECT DU.DATA FROM INCREMENTA_DIAS_UTEIS(" + data + ", " + std::to_string(dias) + ") DU)";
}

// The arguments are positional and come from CL and ML, so both aliases must be joined where this
// is used. It can be NULL; the Licitações list shows that as it is, while PrevisaoEdital has a
// fallback.
std::string PrevisaoProcedimento() {
    return "(SELECT PV.DTPREVISAO FROM ZMV_FASE4_PREVISAO_LICITACAO(CL.DTENC, CL.DTADJ, CL.DTHOM, " +
           UltimaPublicacao("CL") + ", CL.DTRATIF_PUBLIC_TCE, " + SqlSituacaoPrevisao("CL") +
           ", ML.DESCMODLEI, CL.HOUVEPUBLIC_RATIF_TCE, CL.VALOR1) PV)";
}

std::string PrevisaoEdital() {
    // The procedure's date wins; otherwise five working days are added to a base date. For a
    // dispensa or inexigibilidade the base is the earlier of opening and publication: opening on
    // the 10th and publication on the 5th give the 5th. MINVALUE returns NULL if either side is
    // NULL, so each side falls back to the other. For other modalities it is the publication, else
    // the opening.
    const std::string pub = UltimaPublicacao("CL");
    const std::string direta = "(UPPER(TRIM(ML.DESCMODLEI)) STARTING WITH 'DISPENSA' OR UPPER(TRIM(ML.DESCMODLEI)) "
                               "STARTING WITH 'INEXIGIBILIDADE')";
    const std::string base = "CASE WHEN " + direta + " THEN MINVALUE(COALESCE(CL.DATAE, " + pub + "), COALESCE(" + pub +
                             ", CL.DATAE)) ELSE COALESCE(" + pub + ", CL.DATAE) END";
    return "COALESCE(" + PrevisaoProcedimento() + ", " + DiasUteis(base, 5) + ")";
}

}  // namespace

// ---- the five searches ----

// The filters the Editais and Licitações searches share: status, situation, process, nature, object, modality, the
// sending and forecast dates, the quoted value (or the cut when none is typed) and the administrative process.
template <class Filtros>
void TDmMuraveFase4Selecao::FiltrosDoProcesso(Consulta& c, const Filtros& f, const std::string& letra,
                                              const std::string& envio, const std::string& prev,
                                              const std::string& codmod, const std::string& valor) const {
    // Status and forecast are filtered on the same expressions that the select list shows, passed
    // in by the caller, so a row cannot match on one value and display another.
    c.Status(f._cbbStatus, letra);
    c.Situacao(f._cbbSituacao, "CL");
    c.Igual("CL.PROCLIC", ProcessoDe(f._edtProcessoLicitatorio));
    // The process number holds six digits, a slash and a two-digit year. For "000123/26" this
    // condition compares "2026", so the control takes a four-digit year, whereas the modality year
    // further down compares the bare "26".
    c.Igual("'20' || SUBSTRING(CL.PROCLIC FROM 8 FOR 2)", TextoDe(f._edtAnoLicitacao));
    if (Marcado(f._chkNaturezaRegistroPreco)) c.Add("CL.REGISTROPRECO = 'S'");
    if (Marcado(f._chkNaturezaChamamentoPublico)) c.Add("CL.CHAMADAPUB = 'S'");
    if (Marcado(f._chkNaturezaCarona)) c.Add("CL.CARONA = 'S'");
    c.Contem("CL.DISCR", MemoDe(f._mmoObjeto));
    c.Igual("SUBSTRING(CL.PROCLIC FROM 1 FOR 6)", TextoDe(f._edtModalidadeNumero));
    c.Igual("SUBSTRING(CL.PROCLIC FROM 8 FOR 2)", TextoDe(f._edtModalidadeAno));
    c.Numero(codmod, "=", f._edtModalidadeCodigo);
    c.Contem("ML.DESCMOD", TextoDe(f._edtModalidadeDescricao));
    c.Data(envio, ">=", f._dtpEnvioDe);
    c.Data(envio, "<=", f._dtpEnvioAte);
    c.Data(prev, ">=", f._dtpPrevisaoEnvioDe);
    c.Data(prev, "<=", f._dtpPrevisaoEnvioAte);
    c.Numero(valor, ">=", f._edtValorCotadoDe);
    // A typed lower value replaces the cut instead of adding to it, so the user can look below the
    // cut with the filter on. An upper value alone leaves the cut in force.
    if (TextoDe(f._edtValorCotadoDe).empty() && _FiltroCorteUFESP) c.Add(ValorProcesso("CL") + " >= " + c.Corte());
    c.Numero(valor, "<=", f._edtValorCotadoAte);
    c.Numero("CL.NUMPRO", "=", f._edtProcAdmNumero);
    c.Numero("CL.PROCESSO_ANO", "=", f._edtProcAdmAno);
}

// Lists the bid calls. The row needs a CODTCE both in CADLIC and in CADLICITACAO, and sales of
// assets and carona processes are kept out. The forecast comes from PrevisaoEdital, which falls
// back to working days when the procedure gives no date.
void TDmMuraveFase4Selecao::BuscaEditais(const std::string& pEmpresa) {
    Executa(itEditais, pEmpresa, [this](Consulta& c) {
        const int amb = Ambiente(), part = contexto_.particao;
        const TDocVivo v = DocsVivos("Edital", "PROCLIC", "CL.PROCLIC", amb, part);
        const std::string prev = PrevisaoEdital();
        const std::string aguardando = SqlAguardandoEdital(":EMPRESA", amb);
        const auto& f = _FiltrosEdital;
        const std::string envio = "COALESCE(CLIC.DTENVIO_TCE, " + v.dtenvio + ")";
        FiltrosDoProcesso(c, f, v.letra, envio, prev, "CL.CODMOD", "COALESCE(CL.VALOR, 0)");
        c.Janela("CL.DATAE");
        // The waiting expression is written out a second time in the condition because WHERE
        // cannot refer to the AGUARDANDO column of the select list. Both copies come from one
        // string and so stay equal.
        std::string sql =
            SelectProcesso(v, envio, prev, aguardando, "CAST('20' || SUBSTRING(CL.PROCLIC FROM 8 FOR 2) AS VARCHAR(4))",
                           part) +
            "WHERE COALESCE(TRIM(CL.CODTCE), '') <> '' AND COALESCE(TRIM(CLIC.CODTCE), '') <> ''\n"
            "  AND COALESCE(CL.ALIENACAO_BENS, 'N') = 'N' AND COALESCE(CL.CARONA, 'N') <> 'S'\n"
            "  AND CL.EMPRESA = :EMPRESA" + P("CL") + P("CLIC") + "\n" + FiltroExercicio("Edital") + c.Filtros() + "\n" +
            (_MostrarAguardando ? std::string() : " AND ((" + aguardando + ") IS NULL) \n") +
            "ORDER BY CL.DATAE DESC, CL.PROCLIC DESC";
        return sql;
    });
}

// Lists the bid processes. It shares its columns and filters with BuscaEditais, but the year
// column has two digits, the modality code is read from CLIC, and the value is VALOR, else VALOR1,
// else 0. The forecast is the procedure's alone.
void TDmMuraveFase4Selecao::BuscaLicitacoes(const std::string& pEmpresa) {
    Executa(itLicitacoes, pEmpresa, [this](Consulta& c) {
        const int amb = Ambiente(), part = contexto_.particao;
        const TDocVivo v = DocsVivos("Licitacao", "PROCLIC", "CL.PROCLIC", amb, part);
        const std::string prev = PrevisaoProcedimento();
        const std::string aguardando = SqlAguardandoLicitacao(":EMPRESA", amb);
        const auto& f = _FiltrosLicitacao;
        const std::string envio = "COALESCE(CLIC.DTENVIO_TCE, " + v.dtenvio + ")";
        FiltrosDoProcesso(c, f, v.letra, envio, prev, "CLIC.CODMOD", ValorProcesso("CL"));
        // Takes out DESERTA and FRACASSADA, codes '5' and '6'. The WHERE below already removes the
        // blank code and '0', '1' and '2', so of the listed situations '3', '4' and '7' remain.
        c.Add("COALESCE(CL.COMP, '') NOT IN ('5', '6')");
        c.Janela("CL.DATAE");
        return SelectProcesso(v, envio, prev, aguardando, "CAST(SUBSTRING(CL.PROCLIC FROM 8 FOR 2) AS VARCHAR(2))",
                              part) +
               "WHERE COALESCE(TRIM(CL.COMP), '') NOT IN ('', '0', '1', '2')\n"
               "  AND COALESCE(TRIM(CL.CODTCE), '') <> '' AND COALESCE(TRIM(CLIC.CODTCE), '') <> ''\n"
               "  AND COALESCE(CL.ALIENACAO_BENS, 'N') = 'N'\n"
               "  AND CL.EMPRESA = :EMPRESA" + P("CL") + P("CLIC") + "\n" + FiltroExercicio("Licitacao") + c.Filtros() + "\n" +
               (_MostrarAguardando ? std::string() : " AND ((" + aguardando + ") IS NULL) \n") +
               "ORDER BY CL.DATAE DESC, CL.PROCLIC DESC";
    });
}

// Lists the price records. The aliases are reversed here: CL is CADLICITACAO and CLIC is CADLIC.
// Expressions copied from the other searches need them swapped.
void TDmMuraveFase4Selecao::BuscaAtas(const std::string& pEmpresa) {
    Executa(itAtas, pEmpresa, [this](Consulta& c) {
        const int amb = Ambiente(), part = contexto_.particao;
        const TDocVivo v = DocsVivos("Ata", "PROCLIC", "CL.PROCLIC", amb, part);
        // Fifteen working days from the first date present, tried in this order: the document's
        // DTDOCUM, then DTHOM, then DATAE of the process.
        const std::string prev = DiasUteis("COALESCE(RP.DTDOCUM, CLIC.DTHOM, CLIC.DATAE)", 15);
        const std::string aguardando = SqlAguardandoAta(":EMPRESA", amb);
        // A price registration is listed whatever its value; other processes must reach the cut.
        // As this rule is part of the fixed WHERE, the statement contains :CORTE even with the cut
        // filter off, and Executa then reads the UFESP value.
        const std::string regraCorte = "(CLIC.REGISTROPRECO = 'S' OR " + ValorProcesso("CLIC") + " >= " + c.Corte() + ")";
        const auto& f = _FiltrosAta;
        c.Status(f._cbbStatus, v.letra);
        c.Situacao(f._cbbSituacao, "CLIC");
        c.Igual("CL.PROCLIC", ProcessoDe(f._edtProcessoLicitatorio));
        c.Igual("'20' || SUBSTRING(CLIC.PROCLIC FROM 8 FOR 2)", TextoDe(f._edtAnoLicitacao));
        if (Marcado(f._chkNaturezaRegistroPreco)) c.Add("CLIC.REGISTROPRECO = 'S'");
        if (Marcado(f._chkNaturezaCarona)) c.Add("CLIC.CARONA = 'S'");
        c.Contem("CLIC.CONTROLE_ATA_RP", TextoDe(f._edtControleRP));
        c.Igual("SUBSTRING(CLIC.PROCLIC FROM 1 FOR 6)", TextoDe(f._edtModalidadeNumero));
        c.Igual("SUBSTRING(CLIC.PROCLIC FROM 8 FOR 2)", TextoDe(f._edtModalidadeAno));
        c.Numero("CL.CODMOD", "=", f._edtModalidadeCodigo);
        c.Contem("ML.DESCMOD", TextoDe(f._edtModalidadeDescricao));
        c.Data("RP.DTDOCUM", ">=", f._dtpDocIni);
        c.Data("RP.DTDOCUM", "<=", f._dtpDocFim);
        c.Data(prev, ">=", f._dtpPrevisaoIni);
        c.Data(prev, "<=", f._dtpPrevisaoFim);
        c.Numero(ValorProcesso("CLIC"), ">=", f._valorCotDe);
        if (TextoDe(f._valorCotDe).empty() && _FiltroCorteUFESP) c.Add(regraCorte);
        c.Numero(ValorProcesso("CLIC"), "<=", f._valorCotAte);
        c.Contem("CLIC.NOME_ORGAO_CARONA_RP", TextoDe(f._edtOrgaoCarona));
        c.Data("CLIC.DTAUTORIZA_CARONA_RP", ">=", f._dtpAutoCaronaDe);
        c.Data("CLIC.DTAUTORIZA_CARONA_RP", "<=", f._dtpAutoCaronaAte);
        c.Numero("CLIC.NUMPRO", "=", f._edtProcAdmNumero);
        c.Numero("CLIC.PROCESSO_ANO", "=", f._edtProcAdmAno);
        c.Contem("CLIC.DISCR", MemoDe(f._mmoObjeto));
        c.Janela("CLIC.DATAE");
        // The inner join with REGPRECODOC needs a row with ULTIMA = 'S', so a process without a
        // current document is not listed. The filters on DTDOCUM and the DTPRAZO column read that
        // same row.
        return "SELECT CAST(COALESCE(" + v.letra + ", 'N') AS VARCHAR(1)) AS ENVIOU_TCE,\n"
               "  " + v.letra + " AS FASE4_STATUS_ENVIO, CLIC.CODTCE, CL.PROCLIC, CLIC.EMPRESA, CL.ANOMOD, CL.CODMOD,\n"
               "  ML.DESCMOD, CLIC.NUMPRO, CL.MASCMOD, " + SqlSituacao("CLIC", "") + " AS SITUACAO,\n"
               "  COALESCE(CLIC.VALOR, 0) AS VALORCOT, COALESCE(CLIC.VALOR1, 0) AS VALORLIC, CLIC.PROCESSO,\n"
               "  CLIC.PROCESSO_ANO, CLIC.DISCR, CLIC.DATAE, CLIC.HORABE, CLIC.DTREAL, CLIC.HORREAL,\n"
               "  " + SqlTipoLic("CLIC") + " AS TIPOLIC, CLIC.DTENC, CLIC.HORENC,\n"
               "  " + SimNao("CLIC.REGISTROPRECO") + " AS REGPRECO, RP.DTPRAZO, " + prev + " AS DTPREVISAO_CALCULADA,\n"
               "  CLIC.CONTROLE_ATA_RP, " + SimNao("CLIC.CHAMADAPUB") + " AS DESC_CHAMADAPUB,\n"
               "  " + SimNao("CLIC.CARONA") + " AS DESC_CARONA, CLIC.NOME_ORGAO_CARONA_RP, CLIC.DTAUTORIZA_CARONA_RP,\n"
               "  CAST(SUBSTRING(CL.PROCLIC FROM 8 FOR 2) AS VARCHAR(2)) AS ANO,\n"
               "  CAST(SUBSTRING(CL.PROCLIC FROM 1 FOR 6) AS VARCHAR(6)) AS NUMERO,\n"
               "  CAST(NULL AS VARCHAR(20)) AS STATUS_CONFORMIDADE, CAST(NULL AS VARCHAR(500)) AS MENSAGEM_CONFORMIDADE,\n"
               "  " + aguardando + " AS AGUARDANDO\n"
               "FROM CADLICITACAO CL\n"
               "INNER JOIN CADLIC CLIC ON CLIC.PK_CADLIC = CL.FK_CADLIC" + (part >= 0 ? std::string(" AND CLIC.DB = CL.DB") : "") + "\n"
               "INNER JOIN REGPRECODOC RP ON RP.FK_CADLIC = CLIC.PK_CADLIC AND RP.ULTIMA = 'S'\n"
               "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CLIC.FK_MODLICANO\n"
               "LEFT JOIN MODLIC ML ON ML.PK_MODLIC = MA.FK_MODLIC\n" + JoinItensSemLote("CLIC") + "\n"
               "WHERE COALESCE(TRIM(CLIC.COMP), '') NOT IN ('', '0', '1', '2')\n"
               "  AND COALESCE(TRIM(CLIC.CODTCE), '') <> '' AND COALESCE(TRIM(CL.CODTCE), '') <> ''\n"
               "  AND CLIC.EMPRESA = :EMPRESA" + P("CL") + P("CLIC") + "\n" + FiltroExercicio("Ata") +
               " AND " + regraCorte + c.Filtros() + "\n" +
               (_MostrarAguardando ? std::string() : " AND ((" + aguardando + ") IS NULL) \n") +
               "ORDER BY 30 DESC, 31 DESC, CL.PROCLIC DESC";
    });
}

// Lists the adjustments. For this kind the PROCLIC field of the batch documents is matched with
// the adjustment number, not with a process number. The process is joined with LEFT JOIN, so an
// adjustment without one still appears.
void TDmMuraveFase4Selecao::BuscaAjustes(const std::string& pEmpresa) {
    Executa(itAjustes, pEmpresa, [this](Consulta& c) {
        const int amb = Ambiente(), part = contexto_.particao;
        const TDocVivo v = DocsVivos("Ajuste", "PROCLIC", "CAST(AA.NUMAJUSTE AS VARCHAR(30))", amb, part);
        const std::string aguardando = SqlAguardandoAjuste(":EMPRESA", amb);
        // Both this and the next lambda build an EXISTS over the records tied to the adjustment.
        // `extra` is placed inside the subselect, so it must start with AND and use the alias that
        // was passed.
        const auto contrato = [&](const std::string& alias, const std::string& extra) {
            return "EXISTS(SELECT 1 FROM CONTRATOS " + alias + " WHERE " + alias + ".AJUSTE_MURAVE = AA.CODAJUSTE" +
                   pcasp::FiltraDBParticao(part, alias, "AND") + extra + ")";
        };
        const auto empenho = [&](const std::string& alias, const std::string& extra) {
            return "EXISTS(SELECT 1 FROM DESPES " + alias + " WHERE " + alias + ".AJUSTE_MURAVE = AA.CODAJUSTE" +
                   pcasp::FiltraDBParticao(part, alias, "AND") + extra + ")";
        };
        // The contract with the lowest PK_CONTRATOS. The ordering is fixed so that code, value and
        // signature date, each fetched by its own subselect, come from the same contract. The
        // column has to be written with the alias C1, and with D1 in the lambda for commitments.
        const auto primeiroContrato = [&](const std::string& coluna) {
            return "(SELECT FIRST 1 " + coluna + " FROM CONTRATOS C1 WHERE C1.AJUSTE_MURAVE = AA.CODAJUSTE" +
                   pcasp::FiltraDBParticao(part, "C1", "AND") + " ORDER BY C1.PK_CONTRATOS)";
        };
        const auto primeiroEmpenho = [&](const std::string& coluna) {
            return "(SELECT FIRST 1 " + coluna + " FROM DESPES D1 WHERE D1.AJUSTE_MURAVE = AA.CODAJUSTE" +
                   pcasp::FiltraDBParticao(part, "D1", "AND") + " ORDER BY D1.PK_DESPES)";
        };
        // The instrument chooses the base date: 'C' counts 22 working days from the contract's
        // signature, 'E' from the commitment's date. Another instrument has no ELSE and gives
        // NULL, which the forecast filters then leave out.
        const std::string prev = "CASE AA.INSTRUMENTO WHEN 'C' THEN " + DiasUteis(primeiroContrato("C1.DTASSI"), 22) +
                                 " WHEN 'E' THEN " + DiasUteis(primeiroEmpenho("D1.DATAE"), 22) + " END";
        const std::string valorTotal =
            "COALESCE(" + primeiroContrato("C1.VALCON") + ", " + primeiroEmpenho("D1.VADEM") + ", 0)";
        const auto& f = _FiltrosAjuste;
        c.Status(f._cbbStatus, v.letra);
        if (f._cbbInstrumento && f._cbbInstrumento->Indice() == 1) c.Add("AA.INSTRUMENTO = 'C'");
        if (f._cbbInstrumento && f._cbbInstrumento->Indice() == 2) c.Add("AA.INSTRUMENTO = 'E'");
        c.Contem("CAST(AA.NUMAJUSTE AS VARCHAR(30))", TextoDe(f._edtNumAjuste), false);
        // The adjustment number starts with its year, so the first four characters are compared.
        c.Igual("SUBSTRING(CAST(AA.NUMAJUSTE AS VARCHAR(30)) FROM 1 FOR 4)", TextoDe(f._edtAnoAjuste));
        c.Igual("COALESCE(CLIC.PROCLIC, CL.PROCLIC)", ProcessoDe(f._edtProcessoLicitatorio));
        {
            const std::string t = TextoDe(f._edtCodContrato);
            if (!t.empty()) c.Add(contrato("CF", " AND CF.CODIGO = " + c.par.Numero(ValorNumericoFiltro(t))));
        }
        {
            const std::string t = TextoDe(f._edtNumContrato);
            if (!t.empty())
                c.Add(contrato("CF", " AND UPPER(CF.NUMERO) LIKE '%' || " + c.par.Texto(fase4::MaiusculasFiltro(t)) +
                                         " || '%'"));
        }
        if (TemData(f._dtpAssinaturaDe)) {
            // The date is registered once and its marker is used in both halves. An adjustment
            // passes through a contract signed in time or through a commitment dated in time.
            const std::string d = c.par.Data(f._dtpAssinaturaDe->Data());
            c.Add("(" + contrato("CF", " AND CF.DTASSI >= " + d) + " OR " + empenho("DF", " AND DF.DATAE >= " + d) + ")");
        }
        if (TemData(f._dtpAssinaturaAte)) {
            const std::string d = c.par.Data(f._dtpAssinaturaAte->Data());
            c.Add("(" + contrato("CF", " AND CF.DTASSI <= " + d) + " OR " + empenho("DF", " AND DF.DATAE <= " + d) + ")");
        }
        c.Data(prev, ">=", f._dtpPrevisaoDe);
        c.Data(prev, "<=", f._dtpPrevisaoAte);
        c.Numero(valorTotal, ">=", f._edtValorTotalDe);
        c.Numero(valorTotal, "<=", f._edtValorTotalAte);
        // The two bounds differ only in the operator. A contract without a monthly value counts as
        // 0, so it passes an upper bound but not a positive lower one.
        for (auto [ctrl, op] : {std::pair{f._edtValorMensalDe, ">="}, std::pair{f._edtValorMensalAte, "<="}}) {
            const std::string t = TextoDe(ctrl);
            if (!t.empty())
                c.Add(contrato("CF", " AND COALESCE(CF.VALMEN, 0) " + std::string(op) + " " +
                                         c.par.Numero(ValorNumericoFiltro(t))));
        }
        // One loop serves the creditor's name, compared in upper case, and the document number,
        // compared as stored. The creditor is looked for through the contracts and through the
        // commitments, since an adjustment may have either. The parameter is registered once and
        // shared by both subselects.
        for (auto [ctrl, coluna, maiusc] : {std::tuple{f._edtCredorNome, "NOME", true}, std::tuple{f._edtCredorDoc, "INSMF", false}}) {
            const std::string t = TextoDe(ctrl);
            if (t.empty()) continue;
            const std::string valor = c.par.Texto(maiusc ? fase4::MaiusculasFiltro(t) : t);
            const std::string col = maiusc ? "UPPER(FF." + std::string(coluna) + ")" : "FF." + std::string(coluna);
            const std::string cond = " AND " + col + " LIKE '%' || " + valor + " || '%'";
            c.Add("(EXISTS(SELECT 1 FROM CONTRATOS CF INNER JOIN DESFOR FF ON FF.CODIF = CF.CODIF" +
                  pcasp::FiltraDBParticao(part, "FF", "AND") + " WHERE CF.AJUSTE_MURAVE = AA.CODAJUSTE" +
                  pcasp::FiltraDBParticao(part, "CF", "AND") + cond + ") OR " +
                  "EXISTS(SELECT 1 FROM DESPES DF INNER JOIN DESFOR FF ON FF.CODIF = DF.CODIF" +
                  pcasp::FiltraDBParticao(part, "FF", "AND") + " WHERE DF.AJUSTE_MURAVE = AA.CODAJUSTE" +
                  pcasp::FiltraDBParticao(part, "DF", "AND") + cond + "))");
        }
        if (Marcado(f._chkAtaRP)) c.Add("(CL.REGISTROPRECO = 'S' OR " + contrato("CF", " AND CF.ATAREGPRECO = 'S'") + ")");
        c.Numero("COALESCE(CL.NUMPRO, 0)", "=", f._edtProcAdmNumero);
        c.Igual("COALESCE(CAST(CL.PROCESSO_ANO AS VARCHAR(10)), '')", TextoDe(f._edtProcAdmAno));
        // One reason is enough to stay: a price registration in the process or a contract, or a
        // process, first contract or first commitment that reaches the cut. Missing records count
        // as 0, so with a cut of 100,000 an adjustment without a process is kept by a contract of
        // 120,000.
        if (_FiltroCorteUFESP)
            c.Add("(CL.REGISTROPRECO = 'S' OR " + contrato("CF", " AND CF.ATAREGPRECO = 'S'") + " OR " +
                  ValorProcesso("CL") + " >= " + c.Corte() + " OR COALESCE(" + primeiroContrato("C1.VALCON") +
                  ", 0) >= " + c.Corte() + " OR COALESCE(" + primeiroEmpenho("D1.VADEM") + ", 0) >= " + c.Corte() + ")");
        // AND binds tighter than OR, so each pair of bounds forms one group and the outer
        // parentheses hold them together. Without a contract the first pair is NULL, and the
        // commitment's date decides.
        if (_FiltroEstoqueTransicao)
            c.Add("(" + primeiroContrato("C1.DTASSI") + " >= :TRANS_INI AND " + primeiroContrato("C1.DTASSI") +
                  " < :TRANS_FIM OR CAST(" + primeiroEmpenho("D1.DATAE") + " AS DATE) >= :TRANS_INI AND CAST(" +
                  primeiroEmpenho("D1.DATAE") + " AS DATE) < :TRANS_FIM)");
        return "SELECT CAST(COALESCE(" + v.letra + ", 'N') AS VARCHAR(1)) AS ENVIOU_TCE,\n"
               "  " + v.letra + " AS FASE4_STATUS_ENVIO,\n"
               "  COALESCE(AA.DTENVIO, " + v.dtenvio + ") AS DTENVIO,\n"
               "  CAST(COALESCE(AA.LOTEENVIO_TCE, " + v.protocolo + ") AS VARCHAR(100)) AS LOTEENVIO_TCE,\n"
               "  CAST(AA.CODAJUSTE AS BIGINT) AS CODAJUSTE, AA.NUMAJUSTE, AA.EMPRESA,\n"
               "  COALESCE(CLIC.PROCLIC, CL.PROCLIC) AS PROCLIC,\n"
               "  CAST(CASE AA.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' END AS VARCHAR(8)) AS NOMEINSTR,\n"
               "  CAST(CASE AA.INSTRUMENTO WHEN 'C' THEN " + primeiroContrato("C1.CODIGO") + " WHEN 'E' THEN " +
               primeiroEmpenho("TRIM(CAST(D1.NEMPG AS VARCHAR(10))) || '/' || CAST(COALESCE(D1.ANO_RESTO, EXTRACT(YEAR FROM D1.DATAE)) AS VARCHAR(4))") +
               " END AS VARCHAR(20)) AS NUMINSTRUMENTO,\n"
               "  CAST(CASE AA.INSTRUMENTO WHEN 'C' THEN " + primeiroContrato("C1.VALCON") + " WHEN 'E' THEN " +
               primeiroEmpenho("D1.VADEM") + " END AS NUMERIC(14,2)) AS VALOR,\n"
               "  " + prev + " AS DTPREVISAO_ENVIO,\n"
               "  CAST(NULL AS VARCHAR(20)) AS STATUS_CONFORMIDADE, CAST(NULL AS VARCHAR(500)) AS MENSAGEM_CONFORMIDADE,\n"
               "  " + aguardando + " AS AGUARDANDO\n"
               "FROM AJUSTE_MURAVE AA\n"
               "LEFT JOIN CADLICITACAO CLIC ON CLIC.PK_CADLICITACAO = AA.FK_CADLICITACAO" + P("CLIC") + "\n"
               "LEFT JOIN CADLIC CL ON CL.PK_CADLIC = CLIC.FK_CADLIC" + P("CL") + "\n"
               "WHERE (" + contrato("CE", "") + " OR " + empenho("DE", "") + ")\n"
               "  AND AA.EMPRESA = :EMPRESA" + P("AA") + "\n" + FiltroExercicio("Ajuste") + c.Filtros() + "\n" +
               (_MostrarAguardando ? std::string() : " AND ((" + aguardando + ") IS NULL) \n") +
               "ORDER BY AA.CODAJUSTE DESC";
    });
}

// Lists the commitments made under a contract that belongs to an adjustment. Those that carry an
// AJUSTE_MURAVE themselves are left out here; they are what BuscaAjustes finds through its
// commitment subselects.
void TDmMuraveFase4Selecao::BuscaEmpenhos(const std::string& pEmpresa) {
    Executa(itEmpenhos, pEmpresa, [this](Consulta& c) {
        const int amb = Ambiente(), part = contexto_.particao;
        // The key of a row, matched with COD_DOC of the batch documents and returned as CHAVE for
        // the marks. Commitment 152 dated in 2026 gives "152/2026"; when ANO_RESTO is filled in,
        // that year is used instead. A change of format would lose both the marks and the link to
        // the documents.
        const std::string chave = "CAST(TRIM(CAST(DP.NEMPG AS VARCHAR(10))) || '/' || "
                                  "CAST(COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) AS VARCHAR(4)) AS VARCHAR(30))";
        const TDocVivo v = DocsVivos("Empenho", "COD_DOC", chave, amb, part);
        const std::string aguardando = SqlAguardandoEmpenho(":EMPRESA", amb);
        const std::string prev = DiasUteis("CAST(DP.DATAE AS DATE)", 22);
        const auto& f = _FiltrosEmpenho;
        c.Status(f._cbbStatus, v.letra);
        c.Numero("DP.NEMPG", "=", f._edtNumEmp);
        c.Numero("COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE))", "=", f._edtAnoEmp);
        c.Contem("F.NOME", TextoDe(f._edtCredor));
        c.Contem("COALESCE(AA.NUMAJUSTE, CAST(C.CODIGO AS VARCHAR(20)))", TextoDe(f._edtContrato));
        c.Data("CAST(DP.DATAE AS DATE)", ">=", f._dtpEmissaoDe);
        c.Data("CAST(DP.DATAE AS DATE)", "<=", f._dtpEmissaoAte);
        c.Data(prev, ">=", f._dtpPrevisaoDe);
        c.Data(prev, "<=", f._dtpPrevisaoAte);
        c.Numero("COALESCE(DP.VADEM, 0)", ">=", f._edtValorDe);
        c.Numero("COALESCE(DP.VADEM, 0)", "<=", f._edtValorAte);
        c.Contem("C.PROCLIC", ProcessoDe(f._edtProcessoLicitatorio));
        c.Contem("F.INSMF", TextoDe(f._edtCredorDoc), false);
        if (_FiltroCorteUFESP)
            c.Add("(COALESCE(DP.VADEM, 0) >= " + c.Corte() + " OR COALESCE(C.VALCON, 0) >= " + c.Corte() + ")");
        c.Janela("DP.DATAE");
        // The contract is found by its foreign key or, when that is NULL, by contract code and
        // entity. The inner joins drop a commitment without contract or adjustment. The balance
        // must be positive: 1,000 issued and 1,000 annulled leave 0 and the row goes.
        return "SELECT " + v.letra + " AS FASE4_STATUS_ENVIO,\n"
               "  CAST(COALESCE(" + v.letra + ", 'N') AS VARCHAR(1)) AS ENVIOU_TCE,\n"
               "  " + chave + " AS CHAVE, DP.PKEMP, DP.NEMPG AS NUMEMP,\n"
               "  CAST(COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) AS INTEGER) AS ANOEMP,\n"
               "  CAST(DP.DATAE AS DATE) AS DTEMI,\n"
               "  CAST(COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) AS NUMERIC(14,2)) AS VALOR,\n"
               "  COALESCE(F.NOME, '') AS CREDOR, COALESCE(F.INSMF, '') AS DOC_CREDOR,\n"
               "  CAST(COALESCE(AA.NUMAJUSTE, CAST(C.CODIGO AS VARCHAR(20))) AS VARCHAR(30)) AS CONTRATO,\n"
               "  AA.CODAJUSTE AS AJUSTE_MURAVE, C.PROCLIC AS PROCESSO,\n"
               "  CAST(NULL AS VARCHAR(20)) AS STATUS_CONFORMIDADE, CAST(NULL AS VARCHAR(500)) AS MENSAGEM_CONFORMIDADE,\n"
               "  " + aguardando + " AS AGUARDANDO\n"
               "FROM DESPES DP\n"
               "LEFT JOIN DESDIS DD ON DD.DB = DP.DB AND DD.FICHA = DP.FICHA\n"
               "INNER JOIN CONTRATOS C ON (C.PK_CONTRATOS = DP.FK_CONTRATOS OR (DP.FK_CONTRATOS IS NULL AND\n"
               "  C.CODIGO = DP.CONTRATO AND C.EMPRESA = COALESCE(DP.EMPRESA_UG, DD.EMPRESA)))" + P("C") + "\n"
               "INNER JOIN AJUSTE_MURAVE AA ON AA.CODAJUSTE = C.AJUSTE_MURAVE" + P("AA") + "\n"
               "LEFT JOIN DESFOR F ON F.CODIF = DP.CODIF" + P("F") + "\n"
               "WHERE COALESCE(DP.EMPRESA_UG, DD.EMPRESA) = :EMPRESA" + P("DP") + "\n"
               "  AND (DP.FK_CONTRATOS IS NOT NULL OR COALESCE(TRIM(DP.CONTRATO), '') NOT IN ('', '0'))\n"
               "  AND COALESCE(DD.EXTRA, 'N') = 'N' AND DP.AJUSTE_MURAVE IS NULL\n"
               "  AND COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) > 0\n" + FiltroExercicio("Empenho") + c.Filtros() + "\n" +
               (_MostrarAguardando ? std::string() : " AND ((" + aguardando + ") IS NULL) \n") +
               "ORDER BY DP.DATAE DESC, DP.NEMPG DESC";
    });
}

// ---- the batches of a record ----

void TDmMuraveFase4Selecao::BuscaLotes(const std::string& pConvenio, const std::string& pEmpresa) {
    // Does not go through Executa, because this list has no filters, marks or year. It registers
    // its own two parameters and loads the sixth table, across all document kinds that share the
    // key.
    TParametrosSql par;
    const int empresa = EntidadeDasRegras(pEmpresa);
    par.Define("EMPRESA", static_cast<std::int64_t>(empresa), std::to_string(empresa));
    // The key itself is bound as a parameter. The quoted and escaped form is for the readable
    // query text only.
    par.Define("CHAVE", pConvenio, "'" + fase4::EscaparTextoFiltro(pConvenio) + "'");
    const int part = contexto_.particao;
    const std::string sql =
        "SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.DB, D.FK_ZMV_FASE4_LOTE_ENVIO, D.TIPO, D.CODIGO, D.COD_DOC, D.PROCLIC,\n"
        "  D.JSON, D.PROTOCOLO, D.DTENVIO, D.STATUS, D.DTSTATUS, D.MENSAGEM, D.COD_AJUSTE, E.AMBIENTE,\n"
        "  E.CODIGO AS CODIGO_LOTE\n"
        "FROM ZMV_FASE4_LOTE_DOC D\n"
        "INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO\n"
        "WHERE D.PROCLIC = :CHAVE AND E.EMPRESA = :EMPRESA AND E.AMBIENTE = " + std::to_string(Ambiente()) +
        pcasp::FiltraDBParticao(part, "D", "AND") + pcasp::FiltraDBParticao(part, "E", "AND") + "\n"
        "ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE4_LOTE_DOC DESC";
    CarregarConsulta(itBuscaLotes, sql, par);
    // With no batch the user gets a notice and the window is not opened. The table has already
    // been loaded, so it is empty at this point and holds no batches of the record looked up
    // before.
    if (mmtblBuscaLotes.IsEmpty()) {
        shell::MostraDialogoPadrao("Nenhum lote foi gerado para este registro neste ambiente.",
                                   ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK}, ui::Botao::OK,
                                   "Lotes gerados");
        return;
    }
    // Without a registered callback the rows are loaded and nothing is shown, which lets the
    // module run without its screen.
    if (const auto& abre = AbreBuscaLotesRegistrado()) abre(*this, mmtblBuscaLotes);
}

// ---- resetting the filters ----

namespace {

// These overloads accept a null control, so a screen may leave some filters out. LimpaTodos
// chooses among them by the pointer's type, and a new kind of control needs its own overload here.
void Limpa(IControleTextoFiltro* c) { if (c) c->Limpa(); }
void Limpa(IControleMemoFiltro* c) { if (c) c->Limpa(); }
void Limpa(IControleDataFiltro* c) { if (c) c->Limpa(); }
void Limpa(IControleMarcadoFiltro* c) { if (c) c->Limpa(); }
void Seleciona(IControleListaFiltro* c, const char* texto) { if (c) c->SelecionaTexto(texto); }

template <class... C>
void LimpaTodos(C*... c) {
    (Limpa(c), ...);
}

// The bid call and bid process tabs have the same controls.
void LimpaFiltroProcesso(TEditalFiltrosControls& f) {
    Seleciona(f._cbbStatus, "Não enviado");
    Seleciona(f._cbbSituacao, "Todas");
    LimpaTodos(f._edtProcessoLicitatorio, f._edtAnoLicitacao, f._chkNaturezaRegistroPreco,
               f._chkNaturezaChamamentoPublico, f._chkNaturezaCarona, f._mmoObjeto, f._edtModalidadeNumero,
               f._edtModalidadeAno, f._edtModalidadeCodigo, f._edtModalidadeDescricao, f._dtpEnvioDe, f._dtpEnvioAte,
               f._dtpPrevisaoEnvioDe, f._dtpPrevisaoEnvioAte, f._edtValorCotadoDe, f._edtValorCotadoAte,
               f._edtProcAdmNumero, f._edtProcAdmAno);
}

}  // namespace

void TDmMuraveFase4Selecao::LimpaFiltroEditais() { LimpaFiltroProcesso(_FiltrosEdital); }

void TDmMuraveFase4Selecao::LimpaFiltroLicitacoes() { LimpaFiltroProcesso(_FiltrosLicitacao); }

void TDmMuraveFase4Selecao::LimpaFiltroAtas() {
    auto& f = _FiltrosAta;
    Seleciona(f._cbbStatus, "Não enviado");
    Seleciona(f._cbbSituacao, "Todas");
    LimpaTodos(f._edtProcessoLicitatorio, f._edtAnoLicitacao, f._chkNaturezaRegistroPreco, f._chkNaturezaCarona,
               f._edtControleRP, f._edtModalidadeNumero, f._edtModalidadeAno, f._edtModalidadeCodigo,
               f._edtModalidadeDescricao, f._dtpDocIni, f._dtpDocFim, f._dtpPrevisaoIni, f._dtpPrevisaoFim,
               f._valorCotDe, f._valorCotAte, f._edtOrgaoCarona, f._dtpAutoCaronaDe, f._dtpAutoCaronaAte,
               f._edtProcAdmNumero, f._edtProcAdmAno, f._mmoObjeto);
}

void TDmMuraveFase4Selecao::LimpaFiltroAjustes() {
    auto& f = _FiltrosAjuste;
    Seleciona(f._cbbStatus, "Não enviado");
    Seleciona(f._cbbInstrumento, "Todos");
    LimpaTodos(f._edtNumAjuste, f._edtAnoAjuste, f._edtProcessoLicitatorio, f._edtCodContrato, f._edtNumContrato,
               f._dtpAssinaturaDe, f._dtpAssinaturaAte, f._dtpPrevisaoDe, f._dtpPrevisaoAte, f._edtValorTotalDe,
               f._edtValorTotalAte, f._edtValorMensalDe, f._edtValorMensalAte, f._edtCredorNome, f._edtCredorDoc,
               f._chkAtaRP, f._edtProcAdmNumero, f._edtProcAdmAno);
}

void TDmMuraveFase4Selecao::LimpaFiltroEmpenhos() {
    auto& f = _FiltrosEmpenho;
    Seleciona(f._cbbStatus, "Não enviado");
    LimpaTodos(f._edtNumEmp, f._edtAnoEmp, f._edtCredor, f._edtContrato, f._dtpEmissaoDe, f._dtpEmissaoAte,
               f._dtpPrevisaoDe, f._dtpPrevisaoAte, f._edtValorDe, f._edtValorAte, f._edtProcessoLicitatorio,
               f._edtCredorDoc);
}

// Resets the controls only. The loaded rows, the marks and the cut and transition flags stay as
// they are until a search is run.
void TDmMuraveFase4Selecao::LimpaTodosFiltros() {
    LimpaFiltroEditais();
    LimpaFiltroLicitacoes();
    LimpaFiltroAtas();
    LimpaFiltroAjustes();
    LimpaFiltroEmpenhos();
}

}  // namespace qvor::murave::servicos
