/*
 * Keeps the investment fund register: one fund row and the rows of its six provider kinds, loaded,
 * edited, checked, saved, deleted, printed and imported from the previous year's database.
 * CdsLista picks the fund, and CdsListaAfterScroll reopens the seven detail queries by CODFI, with
 * -1 giving empty sets. Incluir and Alterar set OP and put the rows in edit state; Salvar runs
 * Verificar, numbers a new fund and hands the cached rows over together. Definicoes and
 * Prestadores describe the six kinds in the same order and are walked with one index. Importar
 * uses a transaction of its own and keeps the copied rows only if none failed.
 */
#include "pension/UdmCadFundoInv.h"

#include <set>
#include <utility>

#include "DataModules/UCaminhos.h"
#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "pension/EstadoCampos.h"
#include "pension/LeiautesFundos.h"
#include "pension/ClassificacaoFundos.h"
#include "pension/UPesqTipoTodosDados.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/EvCheckCNPJ.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"
#include "shell/relatorios/UdmRelatorios.h"

namespace qvor::pension {

namespace {

using datamodules::TQueryPrograma;
using ui::Botao;
using ui::TipoDialogo;

constexpr const char* kMascaraCnpj = "AA.AAA.AAA/AAAA-99;1;_";

std::string Texto(db::Dataset& ds, const char* campo) { return shell::Trim(ds.FieldByName(campo).AsString()); }

// The number of characters of a text (UTF-8), not of its bytes: "AÇ" is two.
std::size_t Caracteres(const std::string& t) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. "AÇ" is 41 C3 87: the
    // first two count, 87 does not, which gives 2.
    std::size_t n = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Aviso(const std::string& texto) { shell::MostraMensagem(texto, TipoDialogo::Aviso, {Botao::OK}); }
void Informa(const std::string& texto) { shell::MostraMensagem(texto, TipoDialogo::Informacao, {Botao::OK}); }

// Only a row at rest is put in edit state; one already being edited or inserted is left alone. A
// closed or empty dataset stays as it is, which is why callers test EmEdicao before writing to a
// row.
void GaranteEdicao(db::Dataset& ds) {
    if (ds.IsOpen() && ds.State() == db::DatasetState::Browse && !ds.IsEmpty()) ds.Edit();
}

// Quotes a text for direct use in SQL, doubling the inner quotes: D'OESTE becomes 'D''OESTE'.
// Without the doubling such a description would end the literal early.
std::string Literal(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

// One provider kind: its query, tab, own number and the fields the save requires in order.
struct CampoExigido {
    const char* campo;
    const char* mensagem;
};
// chave, the primary key column, is written only by the import, which inserts rows with a key it
// has drawn itself. numero gets 0 in each new row.
struct DefPrestador {
    TAbaPrestador aba;
    const char* tabela;
    const char* numero;
    const char* chave;
    const char* documento;   // CNPJ (CPFCNPJ of the manager)
    const char* nome;
    std::vector<CampoExigido> exigidos;
    std::vector<const char*> copiados;   // the columns the previous-year import copies, in order
};

// The entries must stay in the order of Prestadores(), because both lists are read with the same
// index. The vector is static, so references to its entries, such as the ones the new-record
// handlers keep, stay valid.
const std::vector<DefPrestador>& Definicoes() {
    static const std::vector<DefPrestador> d = {
        {TAbaPrestador::Custodiante, "TABFUNDOINVCUSTOD", "CODFICUSTOD", "PK_TABFUNDOINVCUSTOD", "CNPJ", "NOMECUSTODIANTE",
         {{"NOMECUSTODIANTE", "Campo \"Nome\" do Custodiante deve ser informado!!!"},
          {"CNPJ", "Campo \"CNPJ\" do Custodiante deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" do Custodiante deve ser informado!!!"},
          {"TOTPATRIMCUSTODIANTE", "Campo \"Valor Patrimônio\" do Custodiante deve ser informado!!!"}},
         {"CNPJ", "NOMECUSTODIANTE", "TOTPATRIMCUSTODIANTE", "TEMPOATUACAO"}},
        {TAbaPrestador::Corretora, "TABFUNDOINVCORRET", "CODFICORRET", "PK_TABFUNDOINVCORRET", "CNPJ", "NOMECORRETORA",
         {{"NOMECORRETORA", "Campo \"Nome\" da Corretora deve ser informado!!!"},
          {"CNPJ", "Campo \"CNPJ\" da Corretora deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" da Corretora deve ser informado!!!"}},
         {"CNPJ", "NOMECORRETORA", "TEMPOATUACAO"}},
        {TAbaPrestador::Consultoria, "TABFUNDOINVCONSULT", "CODFICONSULT", "PK_TABFUNDOINVCONSULT", "CNPJ", "NOMECONSULTORIA",
         {{"NOMECONSULTORIA", "Campo \"Nome\" da Consultoria deve ser informado!!!"},
          {"CNPJ", "Campo \"CNPJ\" da Consultoria deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" da Consultoria deve ser informado!!!"}},
         {"CNPJ", "NOMECONSULTORIA", "TEMPOATUACAO"}},
        {TAbaPrestador::Administradora, "TABFUNDOINVADMIN", "CODFIADMIN", "PK_TABFUNDOINVADMIN", "CNPJ", "NOMEADMINISTRADORA",
         {{"NOMEADMINISTRADORA", "Campo \"Nome\" da Administradora deve ser informado!!!"},
          {"CNPJ", "Campo \"CNPJ\" da Administradora deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" da Administradora deve ser informado!!!"}},
         {"CNPJ", "NOMEADMINISTRADORA", "TOTPATRIMADMIN", "TEMPOATUACAO"}},
        {TAbaPrestador::Gestor, "TABFUNDOINVGESTOR", "CODFIGESTOR", "PK_TABFUNDOINVGESTOR", "CPFCNPJ", "NOMEGESTOR",
         {{"NOMEGESTOR", "Campo \"Nome\" do Gestor deve ser informado!!!"},
          {"CODTIP", "Campo \"Tipo de Doc.\" do Gestor deve ser informado!!!"},
          {"CPFCNPJ", "Campo \"Documento\" do Gestor deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" do Gestor deve ser informado!!!"},
          {"TOTPATRIMGESTOR", "Campo \"Valor do Patrimônio\" do Gestor deve ser informado!!!"}},
         {"CODTIP", "CPFCNPJ", "NOMEGESTOR", "TOTPATRIMGESTOR", "TEMPOATUACAO"}},
        {TAbaPrestador::Distribuidor, "TABFUNDOINVDISTR", "CODFIDISTR", "PK_TABFUNDOINVDISTR", "CNPJ", "NOMEDISTRIBUIDOR",
         {{"NOMEDISTRIBUIDOR", "Campo \"Nome\" do Distribuidor deve ser informado!!!"},
          {"CNPJ", "Campo \"CNPJ\" do Distribuidor deve ser informado!!!"},
          {"TEMPOATUACAO", "Campo \"Tempo de Atuação\" do Distribuidor deve ser informado!!!"}},
         {"CNPJ", "NOMEDISTRIBUIDOR", "TEMPOATUACAO"}},
    };
    return d;
}

// The fund columns the previous-year import copies when filled (the classification apart).
const char* const kCopiaFundo[] = {"CNPJ", "NOMEFUNDO", "RENDAFIXA", "LIMITEPERCCMN", "PERCINVESTIDO", "PERCAUTORIZADO",
                                   "PATRIMONIOLIQUIDO", "QTDCOTISTAS", "PRAZORESGATE", "DTAPLICINICIAL", "VLRAPLICINICIAL",
                                   "QTDINICIALCOTAS", "VLRINICIALUNITCOTA", "MESANOENVIO", "TIPOENVIO", "FUNDOTIPO",
                                   "PRAZORESGATETIPO", "PRAZORESGATEDT", "OBSERVACAO"};

// The sequences the import aligns with the largest number of their tables, in order.
struct Sequencia {
    const char* sequencia;
    const char* tabela;
    const char* coluna;
};
// The last entry belongs to the movement table, which the import does not fill; its sequence is
// aligned along with the others.
const Sequencia kSequencias[] = {
    {"GEN_TABFUNDOINVEST", "TABFUNDOINVEST", "codfi"},
    {"GEN_TABFUNDOINVADMIN", "tabfundoinvadmin", "codfiadmin"},
    {"GEN_TABFUNDOINVCONSULT", "tabfundoinvconsult", "codficonsult"},
    {"GEN_TABFUNDOINVCORRET", "tabfundoinvCORRET", "codfiCORRET"},
    {"GEN_TABFUNDOINVCUSTOD", "tabfundoinvCUSTOD", "codfiCUSTOD"},
    {"GEN_TABFUNDOINVDISTR", "tabfundoinvDISTR", "codfiDISTR"},
    {"GEN_TABFUNDOINVGESTOR", "tabfundoinvGESTOR", "codfiGESTOR"},
    {"GEN_TABFUNDOINVESTMOV", "TABFUNDOINVESTMOV", "CODMOV"},
};

}  // namespace

// Builds the report query, turning both classification codes into text with CASE expressions made
// from the lists in the program. filtroWhere is appended as it comes, so it must bring its own
// WHERE; an empty one selects the whole table.
std::string SQLRelatorioFundos(const std::string& filtroWhere) {
    std::string descricao = "CASE ";
    // A code without a description gets no WHEN. As the CASE has no ELSE, a fund with such a code
    // shows a null description.
    for (const auto& c : ClassificacoesAnteriores())
        if (auto t = DescricaoRes4695(c.codigo)) descricao += "WHEN RENDAFIXA = " + std::to_string(c.codigo) + " THEN " + Literal(*t) + " ";
    descricao += "END";
    // The context is left empty, with no connection or state, so this list has to be one the
    // picker can fill without the database.
    TContextoPesqTipo ctx;
    TDadosPesqTipoTodos tipos(ctx);
    tipos.FormVindo = "FrmFundoInvestTipoNovo";
    tipos.Preparar();
    std::string anterior = "CASE ";
    // The code passes through a number so that it enters the SQL unquoted; the description goes
    // through Literal.
    for (tipos.CdsTipo.First(); !tipos.CdsTipo.Eof(); tipos.CdsTipo.Next())
        anterior += "WHEN RENDAFIXA_ANT = " + std::to_string(shell::StrToInt(tipos.CdsTipo.FieldByName("Codigo").AsString())) +
                    " THEN " + Literal(tipos.CdsTipo.FieldByName("Descr").AsString()) + " ";
    anterior += "END";
    // TRIM removes the padding that a CASE over literals of different lengths may bring. In
    // Firebird the CAST to 200 characters fails on a longer text, so a longer description needs a
    // larger size here.
    return "SELECT COD_TCE, RENDAFIXA, CAST(TRIM(" + descricao + ") AS VARCHAR(200)) AS RENDAFIXA_DESC, CNPJ, NOMEFUNDO, "
           "LIMITEPERCCMN, PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, PRAZORESGATETIPO, PRAZORESGATE, "
           "DTAPLICINICIAL, VLRAPLICINICIAL, QTDCOTISTAS, QTDINICIALCOTAS, VLRINICIALUNITCOTA, EMPRESA, OBSERVACAO, "
           "MESANOENVIO, TIPOENVIO, CAST(TRIM(CASE TIPOENVIO WHEN 'I' THEN 'INCLUSÃO' WHEN 'A' THEN 'ALTERAÇÃO' END) AS "
           "VARCHAR(20)) AS TIPOENVIO_DESC, RENDAFIXA_ANT, CAST(TRIM(" + anterior + ") AS VARCHAR(200)) AS RENDAFIXA_ANT_DESC "
           "FROM TABFUNDOINVEST " + filtroWhere;
}

// The two "Ant" queries work on the previous year's connection, the others on the main one. The
// report context is filled next, and the queries get their SQL and handlers before the
// classification step runs.
TdmCadFundoInv::TdmCadFundoInv(datamodules::TDM& dm)
    : CdsLista(dm.Conexao, "CdsLista"), CdsFundo(dm.Conexao, "CdsFundo"), CdsCust(dm.Conexao, "CdsCust"),
      CdsCorretora(dm.Conexao, "CdsCorretora"), CdsConsult(dm.Conexao, "CdsConsult"), CdsAdm(dm.Conexao, "CdsAdm"),
      CdsGestor(dm.Conexao, "CdsGestor"), CdsDistr(dm.Conexao, "CdsDistr"), CDSRelatorio(dm.Conexao, "CDSRelatorio"),
      QrAux(dm.Conexao, "QrAux"), cdsListaAnt(dm.ConexaoAnt, "cdsListaAnt"), cdsAnt(dm.ConexaoAnt, "cdsAnt"), dm_(dm) {
    ctxRel_.conexao = &dm.Conexao;
    ctxRel_.filtraDB = [&dm](std::string_view alias, std::string_view conj) {
        return dm.FiltraDB(std::string(alias), std::string(conj));
    };
    ctxRel_.particao = Particao();
    ctxRel_.login = dm.GetQVOR_Login();
    ctxRel_.usuario = dm.GetQVOR_Usuario();
    RELATORIO.nome = "RELATORIO";
    PreparaConsultas();
    DataModuleCreate();
}

TdmCadFundoInv::~TdmCadFundoInv() = default;

// The order is part of the contract with Definicoes(): position 0 is the custodian in both,
// position 4 the manager. Importar also addresses the kinds by these positions.
std::vector<TQueryPrograma*> TdmCadFundoInv::Prestadores() {
    return {&CdsCust, &CdsCorretora, &CdsConsult, &CdsAdm, &CdsGestor, &CdsDistr};
}

std::string TdmCadFundoInv::Filtro(const std::string& alias, const std::string& conj) const {
    return dm_.FiltraDB(alias, conj);
}

int TdmCadFundoInv::Particao() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

// The client record's year wins when it is a positive number; without a record, or with an
// unusable year, the year comes from MEXER.
int TdmCadFundoInv::Exercicio() const {
    if (dm_.CADCLI) {
        const int a = shell::StrToInt(dm_.CADCLI->Exercicio());
        if (a > 0) return a;
    }
    return shell::StrToInt(dm_.Cliente().MEXER);
}

void TdmCadFundoInv::PreparaConsultas() {
    CdsFundo.SetSQL("select A.* from TABFUNDOINVEST A where A.codfi = :codfi ");
    // partition and temporary key: the program's rule for every new row
    CdsFundo.SetOnNewRecord([](db::Dataset& d) { d.FieldByName("CODFI").SetInteger(0); });
    const auto& defs = Definicoes();
    auto prest = Prestadores();
    for (size_t i = 0; i < prest.size(); ++i) {
        const DefPrestador& def = defs[i];
        prest[i]->SetSQL(std::string("SELECT * FROM ") + def.tabela + " WHERE CODFI = :CODFI");
        // def is captured by reference, which holds because it refers to an entry of the static
        // list and not to a local copy.
        prest[i]->SetOnNewRecord([&def](db::Dataset& d) {
            // the real fund number and key are written by the save; the database numbers the row
            d.FieldByName(def.numero).SetInteger(0);
            d.FieldByName("CODFI").SetInteger(0);
            // The -1 stands until Salvar or Importar writes the fund's key.
            d.FieldByName("FK_TABFUNDOINVEST").SetInteger(-1);
        });
    }
    // FindField is used because the manager's table has CPFCNPJ instead of CNPJ and is simply
    // skipped here; Incluir sets the manager's mask itself.
    auto mascaras = [](db::Dataset& d) {
        if (db::Field* f = d.FindField("CNPJ")) f->SetEditMask(kMascaraCnpj);
    };
    for (auto* q : prest) q->SetAfterOpen(mascaras);
    // a row the database refuses is shown in Portuguese; a refused deletion comes back
    for (auto* q : {&CdsFundo, &CdsCust, &CdsCorretora, &CdsConsult, &CdsAdm, &CdsGestor, &CdsDistr})
        q->SetOnUpdateError([](db::Query&, const db::UpdateError& e, db::UpdateStatus s) {
            shell::TrataErroRestricao(e.message);
            return s == db::UpdateStatus::Deleted ? db::UpdateErrorAction::Cancel : db::UpdateErrorAction::Skip;
        });
    CdsFundo.SetAfterOpen([](db::Dataset& d) {
        const std::string tipo = shell::Trim(d.FieldByName("FUNDOTIPO").AsString());
        // SELIC and property funds hold something other than a CNPJ in this column, so they get no
        // mask. With no row the type is empty and the CNPJ mask is set, which suits the type "C"
        // that Incluir gives next.
        d.FieldByName("CNPJ").SetEditMask(tipo == "S" || tipo == "I" ? "" : kMascaraCnpj);
        d.FieldByName("MESANOENVIO").SetEditMask("00/0000;1;_");
        for (const char* c : {"LIMITEPERCCMN", "PERCINVESTIDO", "PERCAUTORIZADO", "PATRIMONIOLIQUIDO", "VLRAPLICINICIAL"})
            d.FieldByName(c).SetDisplayFormat("#0.00;-#0.00");
        d.FieldByName("QTDINICIALCOTAS").SetDisplayFormat("#0.00000;-#0.000000");
    });
}

// From 2026 on, copies a classification of 400 or less to RENDAFIXA_ANT, so the former code is
// kept when the fund is reclassified. It runs at each creation of the module, but a row already
// copied no longer matches.
void TdmCadFundoInv::DataModuleCreate() {
    if (Exercicio() <= 2025) return;
    // A null counts as 500. A fund with 300 and no former code passes (300 <= 400 and 300 <> 500)
    // and gets 300 in both; next time 300 <> 300 is false. A fund without a classification fails
    // the first test.
    const std::string condicao =
        "WHERE COALESCE(RENDAFIXA,'500') <= 400 AND COALESCE(RENDAFIXA,'500') <> COALESCE(RENDAFIXA_ANT, '500') " +
        Filtro("", "AND");
    // A one-row probe comes first, so the update and its commit are skipped when there is nothing
    // to copy.
    QrAux.Close();
    QrAux.SetSQL("SELECT FIRST 1 PK_TABFUNDOINVEST FROM TABFUNDOINVEST " + condicao);
    QrAux.Open();
    const bool existe = !QrAux.IsEmpty();
    QrAux.Close();
    if (existe)
        datamodules::TQVORCommit::New()->ExecutarSql(dm_.Conexao, {"UPDATE TABFUNDOINVEST SET RENDAFIXA_ANT = RENDAFIXA " + condicao},
                                                     false);
}

void TdmCadFundoInv::AbreCdsLista() {
    CdsLista.Close();
    // The pieces are joined without a blank between them, so a condition returned by Filtro has to
    // end in one.
    CdsLista.SetSQL("select * from tabfundoinvest " + Filtro("", "where") + "order by nomefundo asc ");
    CdsLista.Open();
    CdsListaAfterScroll();
}

// Reopens the fund and its providers for one CODFI. Closing drops rows edited but not yet saved,
// so this must not run in the middle of an edit.
void TdmCadFundoInv::AbreDetalhes(int64_t codfi) {
    std::vector<TQueryPrograma*> todas{&CdsFundo};
    for (auto* q : Prestadores()) todas.push_back(q);
    for (auto* q : todas) {
        q->Close();
        q->ParamByName("CODFI").SetInteger(codfi);
        q->Open();
    }
}

// Called by hand after each move or reopening of the list. With no row to follow, the details are
// opened on -1 and stay open but empty, ready for Append.
void TdmCadFundoInv::CdsListaAfterScroll() {
    if (CdsLista.IsOpen() && !CdsLista.IsEmpty()) AbreDetalhes(CdsLista.FieldByName("CODFI").AsInt64());
    else AbreDetalhes(-1);
}

// The details are reloaded even when the number is not found, so they match whatever row the list
// is on.
bool TdmCadFundoInv::Posiciona(int64_t codfi) {
    if (!CdsLista.IsOpen()) return false;
    const bool achou = CdsLista.Locate("CODFI", db::Value(codfi));
    CdsListaAfterScroll();
    return achou;
}

// Starts a fund with one blank row for each provider kind. The temporary numbers come from the
// new-record handlers; the final ones are drawn only in Salvar, so a cancelled inclusion uses up
// none.
void TdmCadFundoInv::Incluir() {
    OP = "I";
    AbreDetalhes(-1);
    CdsFundo.Append();
    for (auto* q : Prestadores()) q->Append();
    CdsGestor.FieldByName("CODTIP").SetString("01");
    CdsGestor.FieldByName("CPFCNPJ").SetEditMask(kMascaraCnpj);
    CdsFundo.FieldByName("PRAZORESGATETIPO").SetString("ANO");
    CdsFundo.FieldByName("FUNDOTIPO").SetString("C");
}

// Puts the current fund and its provider rows in edit state. A kind without a row stays empty,
// since GaranteEdicao inserts nothing. Returns false, with a warning, when the list is empty.
bool TdmCadFundoInv::Alterar() {
    OP = "A";
    if (!CdsLista.IsOpen() || CdsLista.IsEmpty()) {
        Aviso("Não há registros para alterar!!!");
        return false;
    }
    // Salvar finds the record again through pkFundo_atu after reopening the list, so the key must
    // be taken here for an alteration.
    pkFundo_ant = CdsFundo.FieldByName("CODFI").AsInt64();
    pkFundo_atu = CdsFundo.FieldByName("PK_TABFUNDOINVEST").AsInt64();
    GaranteEdicao(CdsFundo);
    for (auto* q : Prestadores()) GaranteEdicao(*q);
    FRendaFixa = CdsFundo.FieldByName("RENDAFIXA").AsInteger();
    // A code of 400 or less belongs to the former classification, and saving it demands a new one.
    // The month is cleared so that Verificar asks for it again, and the record is marked to be
    // sent as an alteration.
    if (FRendaFixa <= 400) {
        CdsFundo.FieldByName("MESANOENVIO").Clear();
        CdsFundo.FieldByName("TIPOENVIO").SetString("A");
    }
    return true;
}

// Looks for another fund of the partition with the same CNPJ, compared as stored, punctuation
// included. A fund being included still has CODFI 0, so it is compared with the numbered ones; one
// being altered does not find itself. An empty optional means no match, even where a matching fund
// has a blank name.
std::optional<std::string> TdmCadFundoInv::FundoComCnpj(const std::string& cnpj, int64_t codfi) {
    QrAux.Close();
    QrAux.SetSQL("select first 1 NOMEFUNDO from TABFUNDOINVEST where CNPJ = :CNPJ and CODFI <> :CODFI " + Filtro("", "AND"));
    QrAux.ParamByName("CNPJ").SetString(cnpj);
    QrAux.ParamByName("CODFI").SetInteger(codfi);
    QrAux.Open();
    std::optional<std::string> r;
    if (!QrAux.IsEmpty()) r = QrAux.FieldByName("NOMEFUNDO").AsString();
    QrAux.Close();
    return r;
}

// Checks the CNPJ while the form is being filled and returns the message, or nothing when there is
// no objection. A blank field is no objection here; Verificar demands it on saving.
std::optional<std::string> TdmCadFundoInv::VerificaCnpjFundo() {
    const std::string cnpj = Texto(CdsFundo, "CNPJ");
    // A masked edit left blank yields just the mask's punctuation, and trimming takes off the
    // outer blanks; the literal is what then remains.
    if (cnpj.empty() || cnpj == ".   .   /    -" || Texto(CdsFundo, "FUNDOTIPO") != "C") return std::nullopt;
    if (!shell::TEvCheckCNPJ::IsValid(cnpj)) return std::string("CNPJ Inválido!!!");
    if (auto nome = FundoComCnpj(CdsFundo.FieldByName("CNPJ").AsString(), CdsFundo.FieldByName("CODFI").AsInt64()))
        return "CNPJ já Cadatradado para o Fundo " + *nome + "!!!";
    return std::nullopt;
}

bool TdmCadFundoInv::EntidadeExiste(const std::string& empresa) {
    const std::string e = shell::Trim(empresa);
    if (e.empty()) return false;
    QrAux.Close();
    QrAux.SetSQL("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + Filtro("", "AND"));
    QrAux.ParamByName("EMPRESA").SetString(e);
    try {
        // The text is left for the database to convert, so letters raise an error here and count
        // as an entity that does not exist. Other database errors end the same way.
        QrAux.Open();
    } catch (const db::DbError&) {
        return false;  // not a number
    }
    const bool r = !QrAux.IsEmpty();
    QrAux.Close();
    return r;
}

// Adapts the row to the fund type. A property ("I") has no CNPJ, quotas or redemption term, so
// neutral values are put in the fields Verificar would otherwise demand. Outside an edit nothing
// is touched.
void TdmCadFundoInv::AplicaTipoFundo() {
    if (!EmEdicao(CdsFundo)) return;
    const std::string tipo = Texto(CdsFundo, "FUNDOTIPO");
    CdsFundo.FieldByName("CNPJ").SetEditMask(tipo == "C" ? kMascaraCnpj : "");
    if (tipo != "I") return;
    // "1" only fills the required field. The duplicate search runs for type "C" alone, so several
    // properties can carry the same value.
    CdsFundo.FieldByName("CNPJ").SetString("1");
    for (const char* c : {"LIMITEPERCCMN", "PERCINVESTIDO", "PERCAUTORIZADO", "PATRIMONIOLIQUIDO", "QTDCOTISTAS"})
        CdsFundo.FieldByName(c).SetInteger(0);
    CdsFundo.FieldByName("QTDINICIALCOTAS").SetInteger(1);
    CdsFundo.FieldByName("PRAZORESGATETIPO").SetString("IND");
    CdsFundo.FieldByName("PRAZORESGATE").SetInteger(0);
    CdsFundo.FieldByName("PRAZORESGATEDT").Clear();
}

// Keeps just the field that goes with the kind of term: the date for "DATA", the number for the
// rest, with 0 for "IND". Clearing the other one prevents a leftover value from being saved beside
// it.
void TdmCadFundoInv::AplicaTipoPrazo() {
    if (!EmEdicao(CdsFundo)) return;
    const std::string tipo = Texto(CdsFundo, "PRAZORESGATETIPO");
    if (tipo == "DATA") {
        CdsFundo.FieldByName("PRAZORESGATE").Clear();
    } else if (tipo == "IND") {
        CdsFundo.FieldByName("PRAZORESGATEDT").Clear();
        CdsFundo.FieldByName("PRAZORESGATE").SetInteger(0);
    } else {
        CdsFundo.FieldByName("PRAZORESGATEDT").Clear();
    }
}

// Returns the first failure found, so the order of the tests is the order in which the user meets
// the messages. aba stays -1 for the fund's own fields; provider failures carry their tab. It also
// writes to the row, as it may clear the currency, so the fund must be in edit state.
std::optional<TFalhaFundo> TdmCadFundoInv::Verificar() {
    db::Dataset& f = CdsFundo;
    auto falha = [](std::string m, const char* campo, int aba = -1) {
        return std::optional<TFalhaFundo>(TFalhaFundo{std::move(m), aba, campo});
    };
    if (Vazio(f, "RENDAFIXA")) return falha("Campo \"Enquadramento\" deve ser informado!!!", "RENDAFIXA");
    const int renda = f.FieldByName("RENDAFIXA").AsInteger();
    // Codes up to 400 are refused, so an older fund opened for any change has to be reclassified
    // before it can be saved.
    if (renda < 401) return falha("Campo \"Enquadramento\" informado é inválido!!!", "RENDAFIXA");
    const std::string tipo = Texto(f, "FUNDOTIPO");
    if (Vazio(f, "CNPJ")) {
        if (tipo == "S") return falha("Campo \"SELIC\" deve ser informado!!!", "CNPJ");
        if (tipo == "I") return falha("Campo \"IMÓVEL\" deve ser informado!!!", "CNPJ");
        return falha("Campo \"CNPJ\" deve ser informado!!!", "CNPJ");
    }
    // The number being altered is excluded from the search, so saving a fund again with its own
    // CNPJ is accepted.
    if (tipo == "C")
        if (auto nome = FundoComCnpj(f.FieldByName("CNPJ").AsString(), f.FieldByName("CODFI").AsInt64()))
            return falha("CNPJ já Cadatradado para o Fundo " + *nome + "!!!", "CNPJ");
    if (Vazio(f, "NOMEFUNDO"))
        return falha(tipo == "I" ? "Campo \"Endereço do Imóvel\" deve ser informado!!!"
                                 : "Campo \"Nome do Fundo\" deve ser informado!!!",
                     "NOMEFUNDO");
    const std::pair<const char*, const char*> decimais[] = {
        {"LIMITEPERCCMN", "Campo \"Limite % CMN\" deve ser informado!!!"},
        {"PERCINVESTIDO", "Campo \"% Investido\" deve ser informado!!!"},
        {"PERCAUTORIZADO", "Campo \"% Autorizado\" deve ser informado!!!"},
        {"PATRIMONIOLIQUIDO", "Campo \"Patrimônio Liquido\" deve ser informado!!!"}};
    for (const auto& [c, m] : decimais)
        if (Vazio(f, c)) return falha(m, c);
    // The currency belongs to the foreign classifications only. For the others a value left from
    // an earlier choice is removed instead of being reported.
    if (ClassificacaoExterior(renda)) {
        if (Vazio(f, "MOEDA")) return falha("Campo \"Moeda\" deve ser informado!!!", "MOEDA");
    } else if (!f.FieldByName("MOEDA").IsNull()) {
        f.FieldByName("MOEDA").Clear();
    }
    if (Vazio(f, "PRAZORESGATETIPO")) return falha("Campo \"Prazo Resgate por:\" deve ser informado!!!", "PRAZORESGATETIPO");
    // The same split as in AplicaTipoPrazo: "DATA" needs the date, and the other kinds, "IND"
    // included, need the number.
    if (Texto(f, "PRAZORESGATETIPO") == "DATA") {
        if (Vazio(f, "PRAZORESGATEDT")) return falha("Campo \"Prazo Resgate\" deve ser informado!!!", "PRAZORESGATEDT");
    } else if (Vazio(f, "PRAZORESGATE")) {
        return falha("Campo \"Prazo Resgate\" deve ser informado!!!", "PRAZORESGATE");
    }
    const std::pair<const char*, const char*> iniciais[] = {
        {"DTAPLICINICIAL", "Campo \"Data Inicial Aplicação\" deve ser informado!!!"},
        {"VLRAPLICINICIAL", "Campo \"Valor Inicial da Aplicação\" deve ser informado!!!"},
        {"QTDCOTISTAS", "Campo \"Qtd. Cotistas\" deve ser informado!!!"},
        {"QTDINICIALCOTAS", "Campo \"Qtd. Inicial Cotas\" deve ser informado!!!"},
        {"VLRINICIALUNITCOTA", "Campo \"Vlr. Inicial Unit. Cota\" deve ser informado!!!"}};
    for (const auto& [c, m] : iniciais)
        if (Vazio(f, c)) return falha(m, c);
    const std::string tpId = Texto(f, "TPIDENTIFICACAO");
    if (tpId.empty()) return falha("Campo \"Tipo de Identificação\" deve ser informado!!!", "TPIDENTIFICACAO");
    if (tpId == "I" || tpId == "O") {
        if (Vazio(f, "NRIDENTIFICACAO")) return falha("Campo \"Número de Identificação\" deve ser informado!!!", "NRIDENTIFICACAO");
        // The length is counted in characters, because an accented letter takes two bytes and "AÇ"
        // would otherwise pass as three.
        if (Caracteres(shell::Trim(f.FieldByName("NRIDENTIFICACAO").AsString())) < 3)
            return falha("Campo \"Número de Identificação\" deve ter no mínimo 3 caracteres!!!", "NRIDENTIFICACAO");
    }
    if (ClassificacaoExigeBenchmark(renda) && Vazio(f, "BENCHMARK"))
        return falha("Campo Benchmark deve ser preenchido!!!", "BENCHMARK");
    const std::pair<const char*, const char*> minimos[] = {
        {"BENCHMARK", "Campo \"Benchmark\" deve ter no mínimo 3 caracteres!!!"},
        {"CLASSE", "Campo \"Classe\" deve ter no mínimo 3 caracteres!!!"},
        {"SUBCLASSE", "Campo \"Subclasse\" deve ter no mínimo 3 caracteres!!!"}};
    // These fields may stay empty, apart from a benchmark demanded just above; only a filled one
    // must reach three characters. "DI" is refused and "CDI" accepted.
    for (const auto& [c, m] : minimos) {
        const std::string t = Texto(f, c);
        if (!t.empty() && Caracteres(t) < 3) return falha(m, c);
    }
    const std::pair<const char*, const char*> envio[] = {
        {"EMPRESA", "Campo \"Entidade\" deve ser informado!!!"},
        {"MESANOENVIO", "Campo \"Mês/Ano Envio\" deve ser informado!!!"},
        {"TIPOENVIO", "Campo \"Enviar como:\" deve ser informado!!!"}};
    for (const auto& [c, m] : envio)
        if (Vazio(f, c)) return falha(m, c);
    return VerificaPrestadores();
}

// A provider kind is optional, but once its document or name is filled its required fields must be
// too. The first missing one is returned with the tab to show.
std::optional<TFalhaFundo> TdmCadFundoInv::VerificaPrestadores() {
    const auto& defs = Definicoes();
    auto prest = Prestadores();
    const int ano = Exercicio();
    for (size_t i = 0; i < prest.size(); ++i) {
        db::Dataset& q = *prest[i];
        if (!q.IsOpen() || q.IsEmpty()) continue;
        const DefPrestador& def = defs[i];
        // Stripping to letters and digits makes a document holding only mask punctuation count as
        // empty.
        const std::string doc = shell::Trim(shell::SoNumerosLetras(q.FieldByName(def.documento).AsString(), ano));
        // Only document and name decide whether the tab is in use. The "01" that Incluir puts in
        // the manager's CODTIP therefore does not make a blank manager tab fail.
        if (doc.empty() && Vazio(q, def.nome)) continue;
        for (const auto& e : def.exigidos) {
            // The document is judged by its stripped text; a plain emptiness test would see the
            // mask's punctuation as content.
            const bool vazio = std::string(e.campo) == def.documento ? doc.empty() : Vazio(q, e.campo);
            if (vazio) return TFalhaFundo{e.mensagem, static_cast<int>(def.aba), e.campo};
        }
    }
    return std::nullopt;
}

// Checks, numbers a new fund, posts the rows and has them saved together. On failure it returns
// false with the reason in falhaSaida, when given: the failing field after a check, the error text
// with no field after an exception.
bool TdmCadFundoInv::Salvar(TFalhaFundo* falhaSaida) {
    // the typed values reach the checks in the rows being edited
    if (auto falha = Verificar()) {
        shell::MostraDialogoPadrao(falha->mensagem, TipoDialogo::Aviso, {Botao::OK}, Botao::OK, "Atenção");
        if (falhaSaida) *falhaSaida = *falha;
        return false;
    }
    try {
        // A new fund needs two numbers: CODFI from its own sequence and the primary key from
        // GEN_PK. Providers repeat both, as CODFI and FK_TABFUNDOINVEST. An alteration keeps the
        // ones it has.
        if (OP == "I") {
            auto& q = dm_.QrAtualiza;
            q.Close();
            q.SetSQL("select CAST(gen_id(gen_tabfundoinvest,1) AS INTEGER) AS CODIGO_ANT from RDB$DATABASE");
            q.Open();
            pkFundo_ant = q.FieldByName("codigo_ANT").AsInt64();
            q.Close();
            q.SetSQL("SELECT ID as CODIGO_ATU FROM GEN_PK('TABFUNDOINVEST', 1)");
            q.Open();
            pkFundo_atu = q.FieldByName("CODIGO_ATU").AsInt64();
            q.Close();
            // After a failed save the rows may already be posted, and a second attempt has to put
            // them back in edit state before writing the newly drawn numbers.
            GaranteEdicao(CdsFundo);
            CdsFundo.FieldByName("CODFI").SetInteger(pkFundo_ant);
            CdsFundo.FieldByName("PK_TABFUNDOINVEST").SetInteger(pkFundo_atu);
            for (auto* p : {&CdsDistr, &CdsGestor, &CdsAdm, &CdsConsult, &CdsCorretora, &CdsCust}) {
                GaranteEdicao(*p);
                if (!EmEdicao(*p)) continue;
                p->FieldByName("CODFI").SetInteger(pkFundo_ant);
                p->FieldByName("FK_TABFUNDOINVEST").SetInteger(pkFundo_atu);
            }
        }
        // A row still being edited is not among the pending changes until it is posted, so this
        // must come before SalvarQuery.
        for (auto* p : {&CdsFundo, &CdsGestor, &CdsAdm, &CdsDistr, &CdsConsult, &CdsCorretora, &CdsCust})
            if (EmEdicao(*p)) p->Post();
        // The fund is listed before its providers, whose foreign key refers to it; Excluir lists
        // it last for the same reason.
        datamodules::TQVORCommit::New()->SalvarQuery(
            {&CdsFundo, &CdsDistr, &CdsGestor, &CdsAdm, &CdsConsult, &CdsCorretora, &CdsCust}, false);
        const int64_t chave = pkFundo_atu;
        CdsLista.Close();
        CdsLista.Open();
        // Reopening puts the list back on its first row, so the saved fund is looked up by key and
        // its details are loaded from there.
        CdsLista.Locate("PK_TABFUNDOINVEST", db::Value(chave));
        CdsListaAfterScroll();
        pkFundo_atu = 0;
        pkFundo_ant = 0;
        Informa("Registro Salvo com Sucesso!!!");
        return true;
    } catch (const std::exception& e) {
        shell::MostraMensagem("Erro ao Salvar o Registro!!!" + shell::QuebraLinha() + "Erro: " + e.what(), TipoDialogo::Erro,
                              {Botao::OK});
        if (falhaSaida) *falhaSaida = TFalhaFundo{e.what(), -1, {}};
        return false;
    }
}

// Undoes in layers: the open transaction, then the row being edited, then the changes already
// posted but not applied. Reloading the details at the end returns the screen to the list's
// current fund.
void TdmCadFundoInv::Cancelar() {
    if (dm_.Conexao.IsOpen() && dm_.Conexao.InTransaction()) dm_.Conexao.DefaultTransaction().Rollback();
    for (auto* q : {&CdsFundo, &CdsCust, &CdsCorretora, &CdsConsult, &CdsAdm, &CdsGestor, &CdsDistr}) {
        if (EmEdicao(*q)) q->Cancel();
        if (q->IsOpen()) q->CancelUpdates();
    }
    CdsListaAfterScroll();
}

// Deletes the fund with its provider rows, after a confirmation in which anything but Sim gives
// up. A fund with movements is refused before any row is touched.
void TdmCadFundoInv::Excluir() {
    if (!CdsLista.IsOpen() || CdsLista.IsEmpty()) {
        Aviso("Não há registros para Excluir!!!");
        return;
    }
    if (shell::MostraDialogoPadrao("Deseja realmente excluir o registro?", TipoDialogo::Confirmacao, {Botao::Sim, Botao::Nao},
                                   Botao::Nao, "Atenção") != ui::ResultadoModal::Sim)
        return;
    try {
        auto& aux = dm_.CdsAux;
        aux.Close();
        aux.SetSQL("select 1 from TABFUNDOINVESTMOV where codfi = :CODFI " + Filtro("", "AND"));
        aux.ParamByName("CODFI").SetInteger(CdsFundo.FieldByName("CODFI").AsInt64());
        aux.Open();
        const bool movimento = !aux.IsEmpty();
        aux.Close();
        if (movimento) {
            Aviso("Não foi possível excluir este fundo de investimento pois existe movimentação!!!");
            return;
        }
        // every provider row of the fund goes with it (a fund may have several custodians, brokers ...)
        for (auto* q : {&CdsDistr, &CdsCust, &CdsCorretora, &CdsConsult, &CdsAdm, &CdsGestor, &CdsFundo}) {
            if (!q->IsOpen()) continue;
            // The count taken beforehand limits the loop, so a row that does not go away cannot
            // keep it running forever.
            for (int n = q->RecordCount(); n > 0 && !q->IsEmpty(); --n) {
                q->First();
                q->Delete();
            }
            // A leftover row stops the operation here, before anything is sent to the database.
            if (!q->IsEmpty()) throw std::runtime_error("a linha de " + q->Name() + " não pôde ser excluída.");
        }
        if (datamodules::TQVORCommit::New()->SalvarQuery(
                {&CdsDistr, &CdsGestor, &CdsAdm, &CdsConsult, &CdsCorretora, &CdsCust, &CdsFundo}, false)) {
            AbreCdsLista();
            Informa("Registro Excluído com Sucesso!!!");
        } else {
            shell::MostraMensagem("Erro ao Excluir o Registro!!!", TipoDialogo::Erro, {Botao::OK});
        }
    } catch (const std::exception& e) {
        shell::MostraMensagem("Erro ao Excluir o Registro!!!" + shell::QuebraLinha() + "Erro: " + e.what(), TipoDialogo::Erro,
                              {Botao::OK});
        // Reloads the details, so rows removed only in memory show up again after the failure.
        CdsListaAfterScroll();
    }
}

void TdmCadFundoInv::AbreRelatorio() {
    CDSRelatorio.Close();
    CDSRelatorio.SetSQL(SQLRelatorioFundos(Filtro("", "where")));
    CDSRelatorio.Open();
}

// Builds the built-in layout from scratch. The report is reset first because this runs again for
// each print or layout call, and the bands would otherwise pile up.
void TdmCadFundoInv::MontaLayoutPadrao(report::Relatorio& r) {
    using report::TipoBanda;
    ReiniciaRelatorio(r);
    dm_.AbreCliente();
    auto cliente = [this](const char* c) { return CampoCliente(dm_, c); };
    report::Banda& cab = r.AdicionaBanda(TipoBanda::Cabecalho, 36);
    RotuloBanda(cab, cliente("CLNT1"), 2, 30, 130, true)->nome = "lblCliente";
    RotuloBanda(cab, cliente("ENDERE"), 7, 30, 130)->nome = "lblEndereco";
    RotuloBanda(cab, cliente("CGC"), 12, 30, 130)->nome = "lblCGC";
    RotuloBanda(cab, "Exercício: " + cliente("MEXER"), 2, 165, 30);
    NumeroPagina(cab);
    RotuloBanda(cab, "CADASTRO DE FUNDOS DE INVESTIMENTO", 19, 0, 196, true)->alinhamento = report::Alinhamento::Centro;
    const double topoTitulos = 28;
    RotuloBanda(cab, "Cód. MURAVE", topoTitulos, 0, 20, true);
    RotuloBanda(cab, "Entidade", topoTitulos, 21, 15, true);
    RotuloBanda(cab, "CNPJ", topoTitulos, 37, 32, true);
    RotuloBanda(cab, "Descrição", topoTitulos, 70, 95, true);
    RotuloBanda(cab, "Valor Inicial Aplicado", topoTitulos, 166, 30, true)->alinhamento = report::Alinhamento::Direita;
    // Each field repeats the left edge and width of its title above, CNPJ 37 and 32 for instance;
    // the two must change together. The last column ends at 166 + 30 = 196, the width of the
    // report title.
    report::Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    CampoBanda(det, "COD_TCE", 0, 20);
    CampoBanda(det, "EMPRESA", 21, 15);
    CampoBanda(det, "CNPJ", 37, 32);
    CampoBanda(det, "NOMEFUNDO", 70, 95);
    CampoBanda(det, "VLRAPLICINICIAL", 166, 30, "#,##0.00")->alinhamento = report::Alinhamento::Direita;
    r.dados = &fonteRelatorio_;
}

// Builds the built-in layout, loads the standard one over it and shows the result on screen.
// Returns false, after a warning, when there is no fund to print.
bool TdmCadFundoInv::Imprimir() {
    MontaLayoutPadrao(RELATORIO);
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    shell::relatorios::DonoRelatorios dono;
    rel.CarregarLayoutPadrao(&dono, "FrmCadFundoInv", RELATORIO);
    // Tied again after the layout load, so the report reads from fonteRelatorio_ whatever the load
    // did to it.
    RELATORIO.dados = &fonteRelatorio_;
    AbreRelatorio();
    if (CDSRelatorio.IsEmpty()) {
        shell::MensagemOK("Não há fundos de investimento cadastrados para imprimir!", TipoDialogo::Aviso);
        return false;
    }
    RELATORIO.dispositivo = "Screen";
    report::Imprime(RELATORIO);
    return true;
}

// The layout manager gets two reports with the same name: the one to work on and a fresh copy of
// the built-in layout. The query is opened first, if needed, so the fields are there while the
// layout is handled.
void TdmCadFundoInv::Leiaute() {
    if (!CDSRelatorio.IsOpen()) AbreRelatorio();
    MontaLayoutPadrao(RELATORIO);
    report::Relatorio original;
    original.nome = RELATORIO.nome;
    MontaLayoutPadrao(original);
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    rel.AbrirGerenciadorLayout("FrmCadFundoInv", RELATORIO.nome, RELATORIO, original);
}

// Brings each sequence to the largest number in its table, so numbers drawn next do not run into
// existing rows. If the largest is 57 the statement says RESTART WITH 57; an empty table gives 0
// through COALESCE.
void TdmCadFundoInv::AlinhaSequencias() {
    for (const Sequencia& s : kSequencias) {
        auto& aux = dm_.CdsAux;
        aux.Close();
        aux.SetSQL(std::string("SELECT COALESCE(MAX(") + s.coluna + "), 0) AS MAIOR FROM " + s.tabela);
        aux.Open();
        const int64_t maior = aux.FieldByName("MAIOR").AsInt64();
        aux.Close();
        dm_.SQL.Close();
        dm_.SQL.SetSQL(std::string("ALTER SEQUENCE ") + s.sequencia + " RESTART WITH " + std::to_string(maior));
        dm_.SQL.ExecSQL();
    }
}

// Copies from the previous year's database the funds not yet in this one, with their providers.
// Rows are first gathered in the cached datasets, then applied in one transaction that is undone
// if any row fails. Running it again skips the funds already present.
void TdmCadFundoInv::Importar() {
    dm_.AbreCliente();
    const int ano = shell::StrToInt(dm_.QrCliente.FieldByName("MEXER").AsString());
    // The file name follows the year: for 2026 it is QVOR2025.FDB.
    const std::string arquivo = "QVOR" + std::to_string(ano - 1) + ".FDB";
    if (!datamodules::TestaConexaoBase(arquivo, "DA")) {
        Informa("Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
        return;
    }
    AlinhaSequencias();
    cdsAnt.Close();
    // Asks the previous database's system tables whether COD_TCE exists. The comparison below
    // reads that column, so a database without it is turned away here.
    cdsAnt.SetSQL("select * from rdb$relation_fields where RDB$RELATION_FIELDS.rdb$relation_name = 'TABFUNDOINVEST' AND "
                  "RDB$RELATION_FIELDS.RDB$FIELD_NAME = 'COD_TCE'");
    cdsAnt.Open();
    const bool atualizado = !cdsAnt.IsEmpty();
    cdsAnt.Close();
    if (!atualizado) {
        Informa("Banco do exercício anterior não esta atualizado!!!");
        return;
    }
    std::vector<TQueryPrograma*> escrita{&CdsFundo, &CdsDistr, &CdsGestor, &CdsAdm, &CdsConsult, &CdsCorretora, &CdsCust};
    // The common ending after success, failure or error. It runs after the commit or rollback,
    // because it closes the datasets holding the rows and then shows the list as the database has
    // it.
    auto fechaTudo = [&] {
        dm_.CdsAux.Close();
        dm_.CdsAux.SetIndexFieldNames("");
        cdsListaAnt.Close();
        cdsAnt.Close();
        for (auto* q : escrita) q->Close();
        pkFundo_ant = 0;
        pkFundo_atu = 0;
        AbreCdsLista();
    };
    db::Transaction tr(dm_.Conexao);
    try {
        CdsLista.Close();
        // the pairs (court code, entity) the register holds
        using Par = std::pair<std::optional<int64_t>, std::optional<int64_t>>;
        // Null is kept apart from 0 and equals another null: (null, 1) matches (null, 1) but not
        // (0, 1).
        auto par = [](db::Dataset& d) {
            auto v = [&d](const char* c) {
                db::Field& f = d.FieldByName(c);
                return f.IsNull() ? std::nullopt : std::optional<int64_t>(f.AsInt64());
            };
            return Par{v("COD_TCE"), v("EMPRESA")};
        };
        std::set<Par> atuais;
        auto& aux = dm_.CdsAux;
        aux.Close();
        aux.SetSQL("select * from tabfundoinvest " + Filtro("", "where") + "order by cod_tce ");
        aux.Open();
        for (aux.First(); !aux.Eof(); aux.Next()) atuais.insert(par(aux));
        cdsListaAnt.Close();
        cdsListaAnt.SetSQL("select * from tabfundoinvest " + Filtro("", "where"));
        cdsListaAnt.Open();
        // Opens the target datasets empty, so that what is applied later consists only of imported
        // rows.
        AbreDetalhes(-1);
        const auto& defs = Definicoes();
        auto prest = Prestadores();
        // Null and blank values are not written, so the target column keeps what the new row
        // started with.
        auto copia = [](db::Dataset& de, db::Dataset& para, const char* origem, const char* destino) {
            db::Field& f = de.FieldByName(origem);
            if (f.IsNull() || shell::Trim(f.AsString()).empty()) return;
            para.FieldByName(destino).SetValue(f.AsValue());
        };
        auto chave = [this](const std::string& tabela) {
            auto& q = dm_.QrAtualiza;
            q.Close();
            q.SetSQL("SELECT ID FROM GEN_PK(:TABELA, 1)");
            q.ParamByName("TABELA").SetString(tabela);
            q.Open();
            const int64_t r = q.FieldByName("ID").AsInt64();
            q.Close();
            return r;
        };
        for (cdsListaAnt.First(); !cdsListaAnt.Eof(); cdsListaAnt.Next()) {
            // atuais is not extended during the loop: two funds of the previous year with the same
            // pair both come in if the register had neither.
            if (atuais.count(par(cdsListaAnt))) continue;
            auto& q = dm_.QrAtualiza;
            q.Close();
            q.SetSQL("select CAST(gen_id(gen_tabfundoinvest,1) AS INTEGER)AS CODIGO from RDB$DATABASE");
            q.Open();
            pkFundo_ant = q.FieldByName("codigo").AsInt64();
            q.Close();
            pkFundo_atu = chave("TABFUNDOINVEST");
            const int64_t codfiAnt = cdsListaAnt.FieldByName("CODFI").AsInt64();
            cdsAnt.Close();
            cdsAnt.SetSQL("select * from tabfundoinvest where codfi = :CODFI " + Filtro("", "AND"));
            cdsAnt.ParamByName("CODFI").SetInteger(codfiAnt);
            cdsAnt.Open();
            CdsFundo.Append();
            CdsFundo.FieldByName("CODFI").SetInteger(pkFundo_ant);
            CdsFundo.FieldByName("PK_TABFUNDOINVEST").SetInteger(pkFundo_atu);
            CdsFundo.FieldByName("EMPRESA").SetInteger(cdsAnt.FieldByName("EMPRESA").AsInteger());
            // A missing court code stays null instead of becoming 0, so the pair matches when the
            // import is run again.
            if (!cdsAnt.FieldByName("COD_TCE").IsNull())
                CdsFundo.FieldByName("COD_TCE").SetInteger(cdsAnt.FieldByName("COD_TCE").AsInteger());
            for (const char* c : kCopiaFundo) {
                const bool classificacao = std::string(c) == "RENDAFIXA";
                // In 2026 the classification is stored as the former one and RENDAFIXA stays
                // unset, so Verificar asks for a new code at the next save. In 2027 it goes
                // straight to RENDAFIXA. Fields outside the copy list, TPIDENTIFICACAO among them,
                // are not brought over either.
                copia(cdsAnt, CdsFundo, c, classificacao && Exercicio() == 2026 ? "RENDAFIXA_ANT" : c);
            }
            CdsFundo.Post();
            for (size_t i : {3u, 2u, 1u, 0u, 5u, 4u}) {  // administrator, consultancy, broker, custodian, distributor, manager
                const DefPrestador& def = defs[i];
                cdsAnt.Close();
                cdsAnt.SetSQL(std::string("select * from ") + def.tabela + " where codfi = :CODFI " + Filtro("", "AND"));
                cdsAnt.ParamByName("CODFI").SetInteger(codfiAnt);
                cdsAnt.Open();
                // A fund may have several rows of one kind, and each is copied with a key of its
                // own but the same two fund numbers.
                for (cdsAnt.First(); !cdsAnt.Eof(); cdsAnt.Next()) {
                    db::Dataset& p = *prest[i];
                    p.Append();
                    p.FieldByName(def.numero).SetInteger(0);
                    p.FieldByName("CODFI").SetInteger(pkFundo_ant);
                    p.FieldByName("FK_TABFUNDOINVEST").SetInteger(pkFundo_atu);
                    p.FieldByName(def.chave).SetInteger(chave(def.tabela));
                    for (const char* c : def.copiados) copia(cdsAnt, p, c, c);
                    p.Post();
                }
            }
        }
        // Started only now, with the rows complete in memory, so the transaction is not held open
        // while the previous database is read.
        tr.Start();
        int falhas = 0;
        for (auto* w : escrita) {
            if (!w->UpdatesPending()) continue;
            // The query borrows the local transaction just for its own updates and gives it back
            // on both paths; otherwise it would keep a pointer to an object that ends with this
            // method.
            w->SetTransaction(&tr);
            try {
                // The -1 sets no limit of errors, so the remaining rows are still tried and the
                // failures counted. One failed row is enough to undo the whole import below.
                falhas += w->ApplyUpdates(-1);
            } catch (...) {
                w->SetTransaction(nullptr);
                throw;
            }
            w->SetTransaction(nullptr);
        }
        if (falhas == 0) {
            tr.Commit();
            // The pending marks are dropped only after the commit has succeeded, since until then
            // the rows are not final.
            for (auto* w : escrita) w->CommitUpdates();
            fechaTudo();
            shell::MostraDialogoPadrao("Importação efetuada com Sucesso!!!", TipoDialogo::Informacao, {Botao::OK}, Botao::OK,
                                       "Atenção");
        } else {
            tr.Rollback();
            fechaTudo();
            shell::MostraMensagem("Erro ao Efetuar a Importação!!!", TipoDialogo::Erro, {Botao::OK});
        }
    } catch (const std::exception& e) {
        // The error may come from the reading stage, before Start, when there is nothing to roll
        // back.
        if (tr.IsActive()) tr.Rollback();
        const std::string texto = e.what();
        fechaTudo();
        shell::MostraMensagem("Erro ao Efetuar a Importação!!!" + shell::QuebraLinha() + texto, TipoDialogo::Erro, {Botao::OK});
    }
}

}  // namespace qvor::pension
