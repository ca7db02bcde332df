/*
 * Loads the candidates of each kind of document into in-memory tables, works out the bids' sending
 * deadlines and narrows the rows with predicates instead of new queries. Inicializa reads a kind,
 * counts its rows marked "X" and shows those not yet sent; the searches build a list of conditions
 * and hand it to Filtra. Filtra keeps the predicate in filtros_, from where a later reload applies
 * it again. The table, key, counter and detail method of a kind come from De(t). For the bids, the
 * holidays and the UFESP values must be loaded before the deadlines are computed.
 */
#include "bids/uDm_SelecaoLicit.h"

#include <cmath>
#include <exception>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UNumeracao.h"
#include "DataModules/tdm/BaseDados.h"
#include "bids/EscritoresLicitacao.h"
#include "bids/RegistroEnvio.h"
#include "bids/uDm_SelecaoLicit_Comum.h"
#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/LigacaoAntecipada.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/ErroConversao.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

// The record selection's reading: the UFESP values and holidays, the candidates of every kind with their
// deadlines, the detail rows and the searches. Marks and manual sends are in uDm_SelecaoLicit_Marcas.cpp, the
// unlocks in uDm_SelecaoLicit_Desbloqueio.cpp.

namespace qvor::bids {

using namespace selecao;

namespace {

db::TDateTime Data(int a, int m, int d) { return db::EncodeDate(a, m, d); }

int AnoDe(db::TDateTime d) {
    int a, m, dia;
    db::DecodeDate(d, a, m, dia);
    return a;
}

// Monday to Friday (serial 0, 30/12/1899, was a Saturday).
bool DiaDeSemana(db::TDateTime d) {
    // floor drops the time of day and also rounds serials before 1899 down to their own day.
    const long long n = static_cast<long long>(std::floor(d));
    // The second modulo brings negative remainders into 0 to 6: serial -1 gives 6, a Friday.
    const int r = static_cast<int>(((n % 7) + 7) % 7);
    // 0 is Saturday and 1 is Sunday, so 2 to 6 are the working days.
    return r >= 2;
}

// A day/month/year text read as a date; os::ErroConversao when it is not one.
db::TDateTime LeData(const std::string& texto) {
    const std::string t = Trim(texto);
    int d = 0, m = 0, a = 0;
    char b1 = 0, b2 = 0;
    int lidos = 0;
    // %n stores how many characters were read and doesn't count in the result of 5. Comparing it
    // with the length refuses trailing text: "15/03/2024x" reads five items but stops one
    // character short.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &d, &b1, &m, &b2, &a, &lidos) == 5 && b1 == '/' && b2 == '/' &&
        lidos == static_cast<int>(t.size())) {
        // A two-digit year belongs to this century: "15/03/24" is read as 2024.
        if (a < 100) a += 2000;
        db::TDateTime r;
        if (db::TryEncodeDate(a, m, d, r)) return r;
    }
    // Reached both when the text has another shape and when its numbers form no date. The message
    // quotes the text as it was typed, before trimming.
    throw os::ErroConversao(texto, "'" + texto + "' não é uma data válida");
}

// A date field of the panel: "/  /", blanks and the empty date's forms ("00/00/0000") are empty.
bool DataInformada(const std::string& texto) {
    const std::string t = Trim(texto);
    const std::string digitos = shell::SoNumeros(t);
    // find_first_not_of gives npos for a text without digits as well as for one with zeros alone,
    // so one test covers the empty mask and "00/00/0000".
    return digitos.find_first_not_of('0') != std::string::npos && !shell::DataVazia(t);
}
// A process, contract or instrument number: the empty mask "/" counts as empty.
bool NumeroInformado(const std::string& texto) {
    const std::string t = Trim(texto);
    return !t.empty() && t != "/";
}

// Lower case for "any case": the letters A to Z and the accented capitals alike ("AÇÃO" is "ação").
std::string Minusculas(const std::string& s) { return MinusculasLatinas(s); }

using Predicado = std::function<bool(db::Dataset&)>;

// The closure owns its copy of the value, because filtros_ keeps the predicate after the search
// panel's strings are gone. The column name is kept as a bare pointer, so it must be a literal or
// live as long as the predicate.
Predicado CampoIgual(const char* campo, std::string valor) {
    return [campo, valor = std::move(valor)](db::Dataset& ds) { return Texto(ds, campo) == valor; };
}
// The searched text is lowered once, when the condition is built; the column is lowered for each
// row tested.
Predicado CampoContemQualquerCaixa(const char* campo, const std::string& valor) {
    return [campo, v = Minusculas(valor)](db::Dataset& ds) {
        return Minusculas(Texto(ds, campo)).find(v) != std::string::npos;
    };
}
// Both ends are inclusive, and an end that wasn't given is not compared. A row whose date is null
// fails, even when just one end was given.
Predicado DataEntre(const char* campo, bool temDe, db::TDateTime de, bool temAte, db::TDateTime ate) {
    return [=](db::Dataset& ds) {
        db::Field& f = ds.FieldByName(campo);
        if (f.IsNull()) return false;
        const db::TDateTime v = f.AsDate();
        return (!temDe || v >= de) && (!temAte || v <= ate);
    };
}
// A limit of zero or less leaves that side open: de = 100 with ate = 0 accepts 100 and above. The
// limits become decimals once, so that the rows compare as decimals and not as floating point. A
// null column counts as zero.
Predicado ValorEntre(const char* campo, double de, double ate) {
    const db::Decimal d = db::Decimal::FromDouble(de, 6), a = db::Decimal::FromDouble(ate, 6);
    return [=](db::Dataset& ds) {
        db::Field& f = ds.FieldByName(campo);
        const db::Decimal v = f.IsNull() ? db::Decimal::FromInt(0) : f.AsDecimal();
        return (de <= 0 || v >= d) && (ate <= 0 || v <= a);
    };
}

// Code and label pairs used in both directions: SqlLicitacoes writes the label from the code, and
// Pesquisa_licitacao finds the code from the label chosen. CalculaPrevisaoEnvio also compares with
// some of these labels, so a changed label must be changed there too.
const char* const kSituacoes[][2] = {{"0", "INICIADA"},  {"1", "ABERTA"},     {"2", "CLASSIFICADA"},
                                     {"3", "ENCERRADA"}, {"4", "ANULADA"},    {"5", "DESERTA"},
                                     {"6", "FRACASSADA"}, {"7", "REVOGADA"}};

}  // namespace

std::string MensagemLimiteSelecao() {
    return "Número de registros selecionados não pode passar de: " + std::to_string(kLimiteSelecao) + ".";
}

TdmSelecaoLicit::TdmSelecaoLicit(datamodules::TDM& dm, const os::IRelogio* relogio)
    : TdmBase(&dm.Conexao), dm_(dm), relogio_(relogio) {}

TdmSelecaoLicit::~TdmSelecaoLicit() = default;

// MesmaParticao and ExercicioDe take a negative value as a database without partitions and then
// leave out their conditions.
int TdmSelecaoLicit::Particao() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

std::string TdmSelecaoLicit::Hoje() const {
    // Without an injected clock the system clock gives the date.
    const std::chrono::year_month_day d = relogio_ ? relogio_->Hoje() : os::RelogioSistema().Hoje();
    return db::FormatDateISO(
        db::EncodeDate(static_cast<int>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day())));
}

bool TdmSelecaoLicit::DaEmpresa(db::Dataset& ds) const {
    // The entity is compared as a number, so "0012" matches 12. Text without digits, or with more
    // than 18, matches no row; 18 digits fit a 64-bit integer, which keeps stoll from overflowing.
    const std::string e = shell::SoNumeros(_empresa);
    if (e.empty() || e.size() > 18) return false;
    db::Field& f = ds.FieldByName("EMPRESA");
    return !f.IsNull() && f.AsInt64() == std::stoll(e);
}

// ---- the UFESP values and the holidays ----

void TdmSelecaoLicit::CarregaUFESP(db::LigacaoAntecipada& antecipada) {
    // The values come from another database, over a connection that was being attached while this
    // object read its own tables. Emptying the table first means that a second load can't keep
    // years that were since removed.
    ufesp_.clear();
    try {
        std::unique_ptr<db::Connection> conexao = antecipada.Toma();
        // none when the thread could not attach: this attach then gives the error
        if (!conexao) conexao = std::make_unique<db::Connection>(antecipada.Params());
        db::Connection& plano = *conexao;
        plano.SetName("ConexaoUFESP");
        plano.Open();
        db::Query q(plano, "cdsAuxPCASP");
        q.SetSQL("SELECT ANO, VALOR FROM INDICE WHERE INDICE = :INDICE ORDER BY ANO");
        q.ParamByName("INDICE").SetString("UFESP");
        q.Open();
        // Rows without a year or a value are left out; a null year would otherwise be stored under
        // a number.
        for (q.First(); !q.Eof(); q.Next())
            if (!q.FieldByName("ANO").IsNull() && !q.FieldByName("VALOR").IsNull())
                ufesp_[q.FieldByName("ANO").AsInteger()] = q.FieldByName("VALOR").AsDecimal();
        q.Close();
        plano.Close();
    } catch (const std::exception& e) {
        // A failure doesn't leave this method. The values read so far are dropped, so that no
        // partial table is used, and the text goes to MsgErro for the caller to look at.
        ufesp_.clear();
        MsgErro = e.what();
    }
}

db::Decimal TdmSelecaoLicit::ValorUFESP(int ano) const {
    // An empty table answers zero, which also covers a load that failed.
    if (ufesp_.empty()) return db::Decimal::FromInt(0);
    if (auto it = ufesp_.find(ano); it != ufesp_.end()) return it->second;
    // A year that isn't in the table takes the value of the last one: with 2022 and 2023 loaded,
    // 2025 gets the value of 2023.
    return ufesp_.rbegin()->second;
}

void TdmSelecaoLicit::CarregaFeriados() {
    // Each holiday is kept as day, month and year, with year 0 for those that return every year.
    // EhFeriado depends on this order and on the zero.
    feriados_.clear();
    db::Query q(dm_.Conexao, "cdsFeriados");
    q.SetSQL("SELECT DIA, MES, ANO FROM FERIADO" + dm_.FiltraDB("FERIADO", "WHERE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string dia = shell::SoNumeros(Texto(q, "DIA")), mes = shell::SoNumeros(Texto(q, "MES"));
        const std::string ano = os::Maiusculas(Trim(Texto(q, "ANO")));
        // Rows whose day or month isn't a number of one or two digits are skipped, so stoi below
        // can't fail on them.
        if (dia.empty() || mes.empty() || dia.size() > 2 || mes.size() > 2) continue;
        int a = 0;
        // NACI in the year column stands for every year: day 25, month 12 and NACI are stored as
        // {25, 12, 0}. Other texts must hold exactly four digits or the row is skipped.
        if (ano != "NACI") {
            const std::string d = shell::SoNumeros(ano);
            if (d.size() != 4) continue;
            a = std::stoi(d);
        }
        feriados_.emplace(std::stoi(dia), std::stoi(mes), a);
    }
}

bool TdmSelecaoLicit::EhFeriado(db::TDateTime d) const {
    int a, m, dia;
    db::DecodeDate(d, a, m, dia);
    // The first look-up finds the holidays of every year, the second those of this year alone.
    return feriados_.count({dia, m, 0}) > 0 || feriados_.count({dia, m, a}) > 0;
}

// Walks day by day from the start and returns the day that completes the count. With
// PulaFimDeSemana, Saturdays and Sundays don't count. From a Friday, with Dias 1 and the initial
// day not counted, Saturday and Sunday are passed and Monday is returned, or Tuesday when that
// Monday is a holiday.
db::TDateTime TdmSelecaoLicit::SomaDiasUteis(int Dias, bool PulaFimDeSemana, bool ContaDiaInicial,
                                             db::TDateTime Data) const {
    if (Dias < 0) return Data;
    // Counting the initial day makes it number 0, so the result changes when the start falls on a
    // weekend. From a Saturday with Dias 1, weekends skipped and no holidays, the result is
    // Tuesday when it is counted (Monday is 0) and Monday when it isn't.
    int i = ContaDiaInicial ? 0 : 1;
    db::TDateTime x = ContaDiaInicial ? Data : Data + 1;
    while (i <= Dias) {
        if (!PulaFimDeSemana || DiaDeSemana(x)) {
            // Holidays are looked at on the last day alone. One in the middle of the period counts
            // like another day, while a period that would end on a holiday runs on to the next day
            // that is neither a holiday nor a skipped weekend.
            if (i < Dias)
                ++i;
            else if (!EhFeriado(x))
                ++i;
        }
        // Once the count is complete the date must stay where it is; a step here would return the
        // day after the deadline.
        if (i <= Dias) x += 1;
    }
    return x;
}

// ---- the bids' candidates ----

std::string TdmSelecaoLicit::SqlLicitacoes() const {
    // The CASE is built from kSituacoes, so the labels in the rows are the same ones that the
    // search compares. An unlisted code gives an empty text.
    std::string situacao = "TRIM(CASE TRIM(C.COMP)";
    for (const auto& s : kSituacoes) situacao += std::string(" WHEN '") + s[0] + "' THEN '" + s[1] + "'";
    situacao += " ELSE '' END)";
    // Anything other than 'S', null included, reads 'Não'.
    auto simNao = [](const std::string& col) {
        return "TRIM(CASE WHEN " + col + " = 'S' THEN 'Sim' ELSE 'Não' END)";
    };
    // The outer SELECT lets the rows be ordered by ANO and NUMERO, which are cut from PROCLIC:
    // "000123/24" gives NUMERO "000123" and ANO "24". DTPREVISAO_AUX and DTPREVISAO_ENVIO come as
    // typed nulls to reserve the columns that CalculaPrevisaoEnvio fills. COALESCE around the
    // tested columns matters, because a null compared with NOT IN or <> is neither true nor false
    // and would decide the row by accident.
    return "SELECT * FROM (SELECT CL.PK_CADLICITACAO, CL.DB, CL.NLICITACAO, CL.ENVIOU_TCE, CL.DTENVIO_TCE, CL.LOTEENVIO_TCE, "
           "CL.CADLIC, CL.CODMOD, CL.ANOMOD, CL.MASCMOD, "
           "C.PK_CADLIC, C.NUMLIC, C.PROCESSO, C.PROCESSO_ANO, C.EMPRESA, C.PROCLIC, C.LICIT, C.NUMPRO, C.DISCR, "
           "C.DTREAL, C.HORREAL, C.DATAE, C.HORABE, C.DTADJ, C.DTHOM, C.DTENC, C.HORENC, C.COMP, "
           "C.HOUVEPUBLIC_RATIF_TCE, C.DTRATIF_PUBLIC_TCE, C.CONTROLE_ATA_RP, C.ARTIGO_INCISO, C.CODTCE, "
           "C.NOME_ORGAO_CARONA_RP, C.DTAUTORIZA_CARONA_RP, C.LIBERACOMPRA, C.REGISTROPRECO, C.CHAMADAPUB, "
           "C.CARONA, C.MODLIC, C.VALOR, C.VALOR1, C.GERA_CONTRATO_TCE, "
           "M.DESCMODLEI, M.DESCMOD, M.SIGLAMOD, M.MASCMOD AS MASCMODLIC, "
           "SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(C.PROCLIC FROM 1 FOR 6) AS NUMERO, "
           "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECODOC R WHERE R.FK_CADLIC = C.PK_CADLIC AND R.ULTIMA = 'S'" +
           dm_.FiltraDB("R", "AND") + ") AS DTPRAZO, " + situacao + " AS SITUACAO, " +
           simNao("C.REGISTROPRECO") + " AS REGPRECO, " + simNao("C.CHAMADAPUB") + " AS DESC_CHAMADAPUB, " +
           simNao("C.CARONA") + " AS DESC_CARONA, " + SqlTipoLicitacao("C") + " AS TIPOLIC, "
           "COALESCE(C.VALOR, 0) AS VALORCOT, COALESCE(C.VALOR1, 0) AS VALORLIC, "
           "(SELECT MIN(K.DTASSI) FROM CONTRATOS K WHERE K.FK_CADLICITACAO = CL.PK_CADLICITACAO" +
           dm_.FiltraDB("K", "AND") + ") AS DTASSI_PRIMEIRO_CONTRATO, "
           "(SELECT MIN(E.DATAE) FROM DESPES E WHERE E.FK_CADLICITACAO = CL.PK_CADLICITACAO" +
           dm_.FiltraDB("E", "AND") + ") AS DTASSI_PRIMEIRO_EMPENHO, "
           "(SELECT MAX(P.DTPUB) FROM PUBLICLIC P WHERE P.FK_CADLIC = C.PK_CADLIC" + dm_.FiltraDB("P", "AND") +
           ") AS DTPUB_ULTIMA_LIC, "
           "CAST(NULL AS DATE) AS DTPREVISAO_AUX, CAST(NULL AS VARCHAR(20)) AS DTPREVISAO_ENVIO "
           "FROM CADLICITACAO CL "
           "JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC "
           "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CL.FK_MODLICANO "
           "LEFT JOIN MODLIC M ON M.PK_MODLIC = MA.FK_MODLIC "
           "WHERE COALESCE(TRIM(C.COMP), '') NOT IN ('', '0', '1', '2') "
           "AND COALESCE(TRIM(C.CODTCE), '') <> '' AND COALESCE(TRIM(CL.CODTCE), '') <> '' "
           "AND COALESCE(TRIM(C.ALIENACAO_BENS), '') IN ('', 'N')" +
           dm_.FiltraDB("CL", "AND") + ") X ORDER BY X.ANO DESC, X.NUMERO DESC";
}

// `aposLeitura` runs after the candidates are read and before the deadlines are computed, which is
// the last moment at which the UFESP values can still arrive in time.
void TdmSelecaoLicit::AbreLicitacoes(const std::function<void()>& aposLeitura) {
    db::Query q(dm_.Conexao, "sqlLic");
    q.SetSQL(SqlLicitacoes());
    q.Open();
    if (aposLeitura) aposLeitura();
    // The old rows are closed after the new query has opened, so a query that fails leaves the
    // list on screen as it was.
    CdsLic.Close();
    CdsLic.ClearFilter();
    CdsLic.TakeFrom(q);
    // The columns come from joins and expressions, and two of them are written below, so the
    // required and read-only flags are lifted before any row is edited.
    for (int i = 0; i < CdsLic.FieldCount(); ++i) {
        db::Field& f = CdsLic.FieldAt(i);
        f.SetRequired(false);
        f.SetReadOnly(false);
        if (f.Type() == db::FieldType::Decimal) f.SetDisplayFormat("#,##0.00");
    }
    // This must run before the filter is set: the loop walks the visible rows, and a hidden row
    // would keep an empty deadline until the next reading.
    CalculaPrevisaoEnvio();
    // Slot 0 must be the number of TipoSelecao::Licitacao, because Inicializa and Filtra reach the
    // same slot through the enum.
    if (filtros_[0]) CdsLic.SetFilter(filtros_[0]);
    CdsLic.First();
}

std::string TdmSelecaoLicit::TextoPrevisao(const std::string& status, std::optional<db::TDateTime> prazo) {
    // A bid already sent shows that state even when a deadline was computed for it.
    if (Trim(status) == "S") return "JÁ ENVIADA";
    return prazo ? db::FormatDateBR(*prazo) : "SEM PREVISÃO";
}

// Gives each bid a deadline date or none, in three steps: choose a reference date, decide by
// situation and value whether the bid has a deadline, and count working days from the base date.
// The date goes to DTPREVISAO_AUX for searching and its text to DTPREVISAO_ENVIO for display.
void TdmSelecaoLicit::CalculaPrevisaoEnvio() {
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty()) return;
    const db::TDateTime inicioCancelada =
        Data(kInicioPrevisaoCancelada[0], kInicioPrevisaoCancelada[1], kInicioPrevisaoCancelada[2]);
    // the fields once: the loop runs over every candidate of the year
    db::Field &fAux = CdsLic.FieldByName("DTPREVISAO_AUX"), &fTexto = CdsLic.FieldByName("DTPREVISAO_ENVIO"),
              &fEnc = CdsLic.FieldByName("DTENC"), &fAdj = CdsLic.FieldByName("DTADJ"),
              &fHom = CdsLic.FieldByName("DTHOM"), &fSituacao = CdsLic.FieldByName("SITUACAO"),
              &fPub = CdsLic.FieldByName("DTPUB_ULTIMA_LIC"), &fValor = CdsLic.FieldByName("VALOR1"),
              &fLei = CdsLic.FieldByName("DESCMODLEI"), &fRatif = CdsLic.FieldByName("HOUVEPUBLIC_RATIF_TCE"),
              &fDtRatif = CdsLic.FieldByName("DTRATIF_PUBLIC_TCE"), &fEnviou = CdsLic.FieldByName("ENVIOU_TCE");
    auto texto = [](db::Field& f) { return f.IsNull() ? std::string() : Trim(f.AsString()); };
    const db::Decimal zero = db::Decimal::FromInt(0);
    for (CdsLic.First(); !CdsLic.Eof(); CdsLic.Next()) {
        // the reference date: the closing, or the earlier of adjudication and homologation
        bool temR = !fEnc.IsNull();
        db::TDateTime r = temR ? fEnc.AsDate() : 0;
        const bool adj = !fAdj.IsNull(), hom = !fHom.IsNull();
        // Adjudication and homologation replace the closing date whenever one of them exists, even
        // if it is later. With closing on 10/03, adjudication on 05/04 and homologation on 02/04,
        // the reference is 02/04.
        if (adj && hom) {
            const db::TDateTime a = fAdj.AsDate(), h = fHom.AsDate();
            r = a < h ? a : h;
            temR = true;
        } else if (hom) {
            r = fHom.AsDate();
            temR = true;
        } else if (adj) {
            r = fAdj.AsDate();
            temR = true;
        }
        const std::string situacao = os::Maiusculas(texto(fSituacao));
        std::optional<db::TDateTime> prazo;
        // For these four situations the value isn't tested. The last publication, when there is
        // one, takes the place of the reference date chosen above, and a bid from before the
        // starting date gets no deadline.
        if (situacao == "ANULADA" || situacao == "DESERTA" || situacao == "FRACASSADA" || situacao == "REVOGADA") {
            if (!fPub.IsNull()) {
                r = fPub.AsDate();
                temR = true;
            }
            if (temR && r >= inicioCancelada) prazo = SomaDiasUteis(kDiasUteisPrevisaoCancelada, true, false, r);
        } else {
            const db::Decimal valor = fValor.IsNull() ? zero : fValor.AsDecimal();
            // A null value counts as zero, and a bid with zero value or without a reference date
            // has no deadline.
            if (valor != zero && temR) {
                db::TDateTime base = r;
                const std::string lei = os::Maiusculas(texto(fLei));
                // For these two the days run from the publication of the ratification, when one is
                // recorded. Just the base changes: the limit below is still chosen by the
                // reference date `r`.
                if ((lei == "DISPENSA" || lei == "INEXIGIBILIDADE") && texto(fRatif) == "S" && !fDtRatif.IsNull())
                    base = fDtRatif.AsDate();
                // The first entry that starts on or before the reference date is the one used, so
                // kLimitesPrevisao must be listed from the newest start to the oldest. In
                // ascending order the oldest entry would win for all later dates.
                for (const LimitePrevisao& l : kLimitesPrevisao) {
                    if (r < Data(l.ano, l.mes, l.dia)) continue;
                    // An entry without a fixed amount takes its limit from the UFESP of the
                    // reference date's year, multiplied by kMultiploUFESP.
                    const db::Decimal limite = l.valor ? db::Decimal::Parse(l.valor)
                                                       : ValorUFESP(AnoDe(r)) * db::Decimal::FromInt(kMultiploUFESP);
                    if (valor >= limite) prazo = SomaDiasUteis(kDiasUteisPrevisao, true, false, base);
                    // The search ends here even when the value is below the limit; going on would
                    // measure the bid against the limit of an earlier period.
                    break;
                }
            }
        }
        CdsLic.Edit();
        // Without a deadline the date is cleared, so the row fails a search by deadline range,
        // where DataEntre refuses nulls.
        if (prazo)
            fAux.SetDate(*prazo);
        else
            fAux.Clear();
        fTexto.SetString(TextoPrevisao(texto(fEnviou), prazo));
        CdsLic.PostAsSaved();  // the loaded rows keep no pending change (and no copy of their old values)
    }
    CdsLic.CommitUpdates();
    CdsLic.First();
}

void TdmSelecaoLicit::InicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible,
                                    bool TabObraVisible, bool TabAditivoVisible, bool TabExecVisible,
                                    bool TabLiqVisible, bool TabPagVisible) {
    // The tabs are loaded one after another in this order, and a hidden tab costs no query. An
    // exception in one kind stops those after it.
    const std::pair<bool, TipoSelecao> ordem[] = {
        {TabLicitVisible, TipoSelecao::Licitacao}, {TabAjustesVisible, TipoSelecao::Ajuste},
        {TabEmpenhoVisible, TipoSelecao::Empenho}, {TabObraVisible, TipoSelecao::RegObra},
        {TabAditivoVisible, TipoSelecao::Aditivo}, {TabExecVisible, TipoSelecao::Exec},
        {TabLiqVisible, TipoSelecao::DocFiscal},   {TabPagVisible, TipoSelecao::Pag}};
    for (const auto& [visivel, tipo] : ordem)
        if (visivel) Inicializa(tipo);
}

void TdmSelecaoLicit::Recarrega() {
    // The key has to be taken before the reload, which replaces the rows. An empty Value means
    // that there was no current row to return to.
    const db::Value chave = CdsLic.IsOpen() && !CdsLic.IsEmpty() ? CdsLic.FieldByName("PK_CADLICITACAO").AsValue()
                                                                 : db::Value();
    AbreLicitacoes();
    if (!std::holds_alternative<std::monostate>(chave)) CdsLic.Locate("PK_CADLICITACAO", chave);
}

namespace {

bool NaoEnviado(const std::string& s) {
    // "X" is a mark on a row that is still to be sent, so it counts as not sent together with "N"
    // and blank. Inicializa counts the rows with this mark.
    const std::string t = Trim(s);
    return t.empty() || t == "N" || t == "X";
}

// The state choice of a search: always the entity; not sent, sent or every row.
Predicado CondicaoEstado(const std::string& escolha, const char* status,
                         const std::function<bool(db::Dataset&)>& daEmpresa) {
    // A choice that is neither kNaoEnviados nor kEnviados falls through to the entity test alone,
    // which shows the rows in every state.
    const std::string e = os::Maiusculas(Trim(escolha));
    if (e == kNaoEnviados)
        return [=](db::Dataset& ds) { return daEmpresa(ds) && NaoEnviado(Texto(ds, status)); };
    if (e == kEnviados) return [=](db::Dataset& ds) { return daEmpresa(ds) && Trim(Texto(ds, status)) == "S"; };
    return daEmpresa;
}

// The conditions of the filled fields of a search, built before anything changes (an unreadable date raises).
class Condicoes {
public:
    // the state choice first
    explicit Condicoes(Predicado estado) { lista.push_back(std::move(estado)); }
    // The typed text is trimmed before it is compared, and an empty field or mask adds no
    // condition.
    void Igual(const char* campo, const std::string& texto) {
        if (NumeroInformado(texto)) lista.push_back(CampoIgual(campo, Trim(texto)));
    }
    void NumeroIgual(const char* campo, const std::string& texto) {
        const std::string t = Trim(texto);
        if (t.empty()) return;
        // Refused while the list is still being built, so the filter in use stays in place. The
        // limit of 18 digits keeps stoll within 64 bits.
        if (shell::SoNumeros(t) != t || t.size() > 18)
            throw os::ErroConversao(texto, "'" + texto + "' não é um número válido");
        const std::int64_t n = std::stoll(t);
        lista.push_back([campo, n](db::Dataset& ds) {
            const std::string v = Trim(Texto(ds, campo));
            // Compared as numbers, so "01" in the column matches a typed 1. A column that is
            // empty, too long or not made of digits fails to match instead of raising an error in
            // the middle of the filter.
            return !v.empty() && shell::SoNumeros(v) == v && v.size() <= 18 && std::stoll(v) == n;
        });
    }
    void Contem(const char* campo, const std::string& texto) {
        if (Trim(texto).empty()) return;
        // The text is searched as typed, with its spaces and its case; trimming serves just to see
        // whether the field was filled.
        lista.push_back([campo, texto](db::Dataset& ds) { return Texto(ds, campo).find(texto) != std::string::npos; });
    }
    void ComecaCom(const char* campo, const std::string& texto) {
        if (Trim(texto).empty()) return;
        // rfind with position 0 can match at the start alone, so it tests the prefix without
        // searching the rest: "01" finds "01.02" but not "10.01".
        lista.push_back([campo, texto](db::Dataset& ds) { return Texto(ds, campo).rfind(texto, 0) == 0; });
    }
    void Datas(const char* campo, const std::string& de, const std::string& ate) {
        const bool temDe = DataInformada(de), temAte = DataInformada(ate);
        // Both dates are read before the condition is added, so an unreadable end date raises even
        // when the start is good.
        const db::TDateTime d = temDe ? LeData(de) : 0, a = temAte ? LeData(ate) : 0;
        if (temDe || temAte) lista.push_back(DataEntre(campo, temDe, d, temAte, a));
    }
    void Lote(const char* campo, const std::string& texto) {
        const std::string t = Trim(texto);
        if (t.empty()) return;
        if (shell::SoNumeros(t) != t || t.size() > 18)
            throw os::ErroConversao(texto, "'" + texto + "' não é um número válido");
        // Unlike NumeroIgual, the column may hold more than digits: it goes through
        // NumeroDosDigitos, and just an empty one is refused beforehand. The typed number is
        // converted once, when the condition is built.
        lista.push_back([campo, n = std::stoll(t)](db::Dataset& ds) {
            const std::string v = Trim(Texto(ds, campo));
            return !v.empty() && datamodules::NumeroDosDigitos(v) == n;
        });
    }
    std::function<bool(db::Dataset&)> Todas() {
        // The list is moved into the predicate, so this must be the last call on the object; a
        // second one would give a predicate without conditions that accepts all rows. The
        // conditions are tested in order and stop at the first that fails, with the entity and the
        // state ahead of the rest.
        return [l = std::move(lista)](db::Dataset& ds) {
            for (const Predicado& p : l)
                if (!p(ds)) return false;
            return true;
        };
    }
    // Open to the searches, which add conditions of their own that no Regra covers, such as check
    // boxes and value ranges.
    std::vector<Predicado> lista;
};

// One field of a search panel: the rule that compares it, the column and the field (two for a date range).
enum class Regra { Igual, NumeroIgual, Contem, ComecaCom, Datas, Lote };
// The fields are named by pointers to members of the filter structure F, so a search is a plain
// list of rows and the compiler refuses a field that belongs to another panel.
template <class F>
struct CampoBusca {
    Regra regra;
    const char* coluna;
    std::string F::*valor;
    std::string F::*ate = nullptr;  // Regra::Datas: the end of the range (`valor` its start)
};

// The conditions of a panel's fields, in the order given.
template <class F>
void Campos(Condicoes& c, const F& f, std::initializer_list<CampoBusca<F>> campos) {
    for (const CampoBusca<F>& x : campos) {
        // The member pointer picks the string out of this filter. The string is only borrowed
        // here; the conditions copy what they keep.
        const std::string& v = f.*x.valor;
        switch (x.regra) {
            case Regra::Igual: c.Igual(x.coluna, v); break;
            case Regra::NumeroIgual: c.NumeroIgual(x.coluna, v); break;
            case Regra::Contem: c.Contem(x.coluna, v); break;
            case Regra::ComecaCom: c.ComecaCom(x.coluna, v); break;
            // This rule reads a second member, so each Datas row must give `ate`; the null default
            // can't be dereferenced.
            case Regra::Datas: c.Datas(x.coluna, v, f.*x.ate); break;
            case Regra::Lote: c.Lote(x.coluna, v); break;
        }
    }
}

// Builds the CASE that turns the code of E.SITUACAO into its text. The alias E is fixed, so the
// statement around it must use that name for the execution table.
std::string Situacoes() {
    static const char* const s[][2] = {{"1", "01 - Em Execução"},
                                       {"2", "02 - Suspenso (Paralisado)"},
                                       {"3", "03 - Encerrado - Cumprimento Integral"},
                                       {"4", "04 - Encerrado - Rescisão com imposição de sanção"},
                                       {"5", "05 - Encerrado - Rescisão sem imposição de sanção"},
                                       {"6", "06 - Encerrado - Anulado"}};
    std::string r = "CAST(CASE TRIM(E.SITUACAO)";
    for (const auto& x : s) r += std::string(" WHEN '") + x[0] + "' THEN '" + x[1] + "'";
    return r + " ELSE '' END AS VARCHAR(60))";
}

}  // namespace

// De(t) holds pointers to members, so the kind chooses the table here, and the counter below,
// without a switch of its own.
db::MemTable& TdmSelecaoLicit::Cds(TipoSelecao t) { return this->*De(t).cds; }

const char* TdmSelecaoLicit::ColunaStatus(TipoSelecao t) { return ColunaEnvio(DestinoDe(t), CampoEnvio::Status); }

std::int32_t& TdmSelecaoLicit::Contador(TipoSelecao t) { return this->*De(t).contador; }

const char* TdmSelecaoLicit::Chave(TipoSelecao t) const { return De(t).chave; }

// Ties two aliases to the same partition, as in " AND CT.DB = A.DB". It starts with AND, so it
// must follow an existing ON or WHERE condition, and it is empty without partitions.
std::string TdmSelecaoLicit::MesmaParticao(const char* a, const char* b) const {
    if (Particao() < 0) return {};
    return std::string(" AND ") + a + ".DB = " + b + ".DB";
}

// The fiscal year (CADCLI.MEXER) of the partition of a row.
std::string TdmSelecaoLicit::ExercicioDe(const char* alias) const {
    // A subselect on the row's own partition: rows of different partitions may be compared with
    // different fiscal years in the same query.
    return std::string("(SELECT FIRST 1 TRIM(CC.MEXER) FROM CADCLI CC") +
           (Particao() < 0 ? std::string() : std::string(" WHERE CC.DB = ") + alias + ".DB") + ")";
}

// Returns the statement that reads the candidates of a kind. The column names matter beyond the
// query, because the searches, the detail methods and the status tests look them up by name. Two
// parameters may appear, :ANO and :EMPRESA, and Abre fills those it finds.
std::string TdmSelecaoLicit::Sql(TipoSelecao t) const {
    auto db = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    // The deadline of these kinds is computed in the database, by a procedure called with the
    // start date, 10 and the row's partition. SomaDiasUteis and the holidays in memory take no
    // part in it.
    auto prazo = [](const std::string& data, const char* particao) {
        return "(SELECT FIRST 1 P.DATA FROM INCREMENTA_DIAS_UTEIS(CAST(" + data + " AS DATE), 10, " + particao +
               ") P)";
    };
    // Gives the year as four characters, since it is compared with the fiscal year, which is text.
    auto ano4 = [](const std::string& data) { return "CAST(EXTRACT(YEAR FROM " + data + ") AS VARCHAR(4))"; };
    switch (t) {
        case TipoSelecao::Licitacao: return SqlLicitacoes();
        case TipoSelecao::Ajuste: {
            // %C is a mark that com() replaces with a column, so the same correlated subselect
            // serves for the number, the value and the date.
            const std::string ct = "(SELECT FIRST 1 CT1.%C FROM CONTRATOS CT1 WHERE CT1.FK_AJUSTE_MURAVE = "
                                   "A.PK_AJUSTE_MURAVE" + db("CT1") + ")";
            const std::string de = "(SELECT FIRST 1 %C FROM DESPES D1 WHERE D1.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                   db("D1") + ")";
            // Takes its own copy of the template and replaces the first mark. A template without
            // %C would make replace throw, since find would give npos.
            auto com = [](std::string s, const std::string& c) { return s.replace(s.find("%C"), 2, c); };
            // The contract and the commitment are joined with LEFT JOIN because an agreement has
            // one or the other, and the WHERE then asks for at least one. The year is the first
            // four characters of NUMAJUSTE and may be the partition's fiscal year or :ANO. In
            // APTO_A_ENVIAR the first WHEN that holds decides: a bid not sent gives 'E' before the
            // instrument is looked at, and a commitment with VADEM 100 and ANULA 100 gives 'V', as
            // nothing is left.
            return "SELECT A.PK_AJUSTE_MURAVE, A.DB, A.CODAJUSTE, A.NUMAJUSTE, A.LOTEENVIO_TCE, A.DTENVIO, A.ENVIOU, "
                   "A.EMPRESA, C.PROCLIC, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END AS VARCHAR(10)) "
                   "AS NOMEINSTR, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "CODIGO") + " WHEN 'E' THEN " +
                   com(de, "D1.NEMPG || '/' || COALESCE(D1.ANO_RESTO, EXTRACT(YEAR FROM D1.DATAE))") +
                   " END AS VARCHAR(20)) AS NUMINSTRUMENTO, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "VALCON") + " WHEN 'E' THEN " +
                   com(de, "D1.VADEM") + " END AS NUMERIC(18,2)) AS VALOR, " +
                   prazo("CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "DTASSI") + " WHEN 'E' THEN " +
                             com(de, "D1.DATAE") + " END",
                         "A.DB") +
                   " AS DTPREVISAO_ENVIO, "
                   "CAST(CASE A.INSTRUMENTO "
                   "WHEN 'C' THEN CASE WHEN COALESCE(CL.ENVIOU_TCE, 'N') <> 'S' THEN 'E' "
                   "WHEN CT.PK_CONTRATOS IS NULL THEN 'C' WHEN CL.PK_CADLICITACAO IS NULL THEN 'L' ELSE 'S' END "
                   "WHEN 'E' THEN CASE WHEN COALESCE(CL.ENVIOU_TCE, 'N') <> 'S' THEN 'E' "
                   "WHEN D.PK_DESPES IS NULL THEN 'D' WHEN D.VADEM - COALESCE(D.ANULA, 0) <= 0 THEN 'V' ELSE 'S' END "
                   "ELSE 'N' END AS VARCHAR(1)) AS APTO_A_ENVIAR "
                   "FROM AJUSTE_MURAVE A "
                   "LEFT JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "A") +
                   " LEFT JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "CL") +
                   " LEFT JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("D", "A") +
                   " LEFT JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("CT", "A") +
                   " WHERE (CT.PK_CONTRATOS IS NOT NULL OR D.PK_DESPES IS NOT NULL) "
                   "AND (SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = " + ExercicioDe("A") +
                   " OR SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = CAST(:ANO AS VARCHAR(4)))" + db("A") +
                   " ORDER BY A.CODAJUSTE DESC";
        }
        case TipoSelecao::Empenho:
            // The inner joins reach the agreement through the contract, so commitments without a
            // contract don't appear. The bid and the agreement must have been sent, and the value
            // must be above zero after cancellation. ENVIO_TIPO_TCE 'C' and 'A' are left out here
            // because those commitments are listed as sent under their agreement or amendment. One
            // with a TERMO waits until that amendment has been sent. The COALESCE before NOT IN
            // keeps the rows whose type is null.
            return "SELECT D.PK_DESPES, D.DB, "
                   "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.FK_AJUSTE_MURAVE ELSE D.FK_AJUSTE_MURAVE END AS FK_AJUSTE_MURAVE, "
                   "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.AJUSTE_MURAVE ELSE D.AJUSTE_MURAVE END AS AJUSTE_MURAVE, "
                   "A.NUMAJUSTE, A.CODAJUSTE, D.LOTEENVIO_TCE, D.PKEMP, D.NEMPG, DD.EMPRESA, C.PROCLIC, D.CONTRATO, "
                   "F.NOME AS NOMEFOR, D.ENVIO_TIPO_TCE, D.DTENVIO_TCE, D.ENVIOU_TCE, "
                   "CAST(D.VADEM AS NUMERIC(18,2)) AS VALOR, " + prazo("D.DATAE", "D.DB") + " AS DTPREVISAO_ENVIO "
                   "FROM DESPES D "
                   "JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "D") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" + MesmaParticao("CL", "D") +
                   " JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR" +
                   " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "D") +
                   " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE" + MesmaParticao("A", "D") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "D") +
                   " WHERE DD.EXTRA = 'N' AND D.VADEM > 0 AND A.EMPRESA = DD.EMPRESA "
                   "AND ROUND(D.VADEM - COALESCE(D.ANULA, 0), 2) > 0 AND COALESCE(D.REFORCO, 'N') <> 'S' "
                   "AND D.AJUSTE_MURAVE IS NULL AND A.ENVIOU = 'S' AND CL.ENVIOU_TCE = 'S' "
                   "AND COALESCE(D.ENVIO_TIPO_TCE, '') NOT IN ('C', 'A') "
                   "AND (COALESCE(TRIM(SUBSTRING(D.TERMO FROM 1 FOR 1)), '') = '' OR EXISTS (SELECT 1 FROM "
                   "CONTRATOSADITAMENTO T WHERE T.PK_CONTRATOSADITAMENTO = D.FK_CONTRATOSADITAMENTO "
                   "AND T.ENVIOU_TCE = 'S'" + db("T") + "))" + db("D") + " ORDER BY D.NEMPG";
        case TipoSelecao::Aditivo:
            // An amendment becomes a candidate once both its bid and its agreement were sent. Its
            // year is accepted from either DTLAN or DATAABERTURA, so one entered in one year and
            // opened in another appears in both.
            return "SELECT T.PK_CONTRATOSADITAMENTO, CT.PK_CONTRATOS, A.PK_AJUSTE_MURAVE, CL.PK_CADLICITACAO, T.DB, "
                   "T.CODIGO, T.CONTRATO, T.TERMO, CT.EMPRESA, C.PROCLIC, C.NUMLIC, CT.AJUSTE_MURAVE, A.NUMAJUSTE, "
                   "T.LOTEENVIO_TCE, T.ENVIOU_TCE, T.DTENVIO_TCE, T.DTLAN, CAST(T.DTLAN AS DATE) AS DTAJUSTE, " +
                   prazo("T.DTLAN", "T.DB") + " AS DTPREVISAO_ENVIO "
                   "FROM CONTRATOSADITAMENTO T "
                   "JOIN CONTRATOS CT ON CT.PK_CONTRATOS = T.FK_CONTRATOS" + MesmaParticao("CT", "T") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("CL", "T") +
                   " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE "
                   "AND A.FK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("A", "T") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "T") +
                   " WHERE CL.ENVIOU_TCE = 'S' AND CT.EMPRESA = A.EMPRESA AND (" + ano4("T.DTLAN") + " = " +
                   ExercicioDe("T") + " OR " + ano4("T.DATAABERTURA") + " = " + ExercicioDe("T") +
                   ") AND A.ENVIOU = 'S'" + db("T");
        case TipoSelecao::RegObra: {
            // Writes one half of the union: with `true` the works are reached through the contract
            // and CONTRATOS_OBRA, with `false` through CODOBRA of the commitment. Both halves must
            // keep the same columns in the same order, which is why a single text serves both and
            // just the instrument's columns and joins change.
            auto parte = [&](bool contratos) {
                return std::string("SELECT A.PK_AJUSTE_MURAVE, CL.PK_CADLICITACAO, O.PK_CADOBRA, A.DB, ") +
                       (contratos ? "CT.AJUSTE_MURAVE" : "D.AJUSTE_MURAVE") +
                       " AS AJUSTE_MURAVE, A.NUMAJUSTE, SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANOLIC, "
                       "SUBSTRING(C.PROCLIC FROM 1 FOR 6) AS NUMEROLIC, A.CODAJUSTE, CL.NLICITACAO, A.INSTRUMENTO, "
                       "A.NEMPG_ANT, A.ANO_EMPENHO_ANT, A.CONTRATO_ANT, A.ENVIOU_TCE_CADOBRA, A.DTENVIO_TCE_CADOBRA, "
                       "C.PROCLIC, O.EMPRESA, O.ANO, O.SEQUENCIAL, O.DESCRICAO, "
                       "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END AS "
                       "VARCHAR(10)) AS NOMEINSTR, CAST(" +
                       (contratos ? std::string("CT.CODIGO") : std::string("D.NEMPG")) +
                       " AS VARCHAR(20)) AS NUMINSTRUMENTO, A.LOTEENVIO_TCE_CADOBRA, " +
                       prazo("O.DATAINI", "A.DB") + " AS DTPREVISAO_ENVIO "
                       "FROM AJUSTE_MURAVE A "
                       "JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "A") +
                       " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "A") +
                       (contratos ? " JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                        MesmaParticao("CT", "A") +
                                        " JOIN CONTRATOS_OBRA CO ON CO.FK_CONTRATOS = CT.PK_CONTRATOS" +
                                        MesmaParticao("CO", "A") + " JOIN CADOBRA O ON O.PK_CADOBRA = CO.FK_CADOBRA" +
                                        MesmaParticao("O", "A")
                                  : " JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                        MesmaParticao("D", "A") +
                                        " JOIN CADOBRA O ON O.SEQUENCIAL = D.CODOBRA AND O.DB = D.DB") +
                       " WHERE CL.ENVIOU_TCE = 'S' AND O.EMPRESA = A.EMPRESA AND (SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = " +
                       ExercicioDe("A") + " OR " + ano4("O.DTEMISSOS") + " = " + ExercicioDe("A") + " OR " +
                       ano4("O.DTLICENCA") + " = " + ExercicioDe("A") +
                       " OR SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = CAST(:ANO AS VARCHAR(4))) AND A.ENVIOU = 'S'" +
                       db("A");
            };
            // UNION drops rows that are equal in all columns. The outer SELECT lets the combined
            // rows be ordered by column name. An agreement with two works gives two rows, so
            // PK_AJUSTE_MURAVE alone doesn't identify a row here.
            return "SELECT * FROM (" + parte(true) + " UNION " + parte(false) +
                   ") X ORDER BY X.AJUSTE_MURAVE DESC, X.NUMAJUSTE DESC, X.ANOLIC, X.DTENVIO_TCE_CADOBRA, X.PROCLIC, "
                   "X.EMPRESA";
        }
        case TipoSelecao::Exec:
            // DISTINCT is needed because an agreement with several commitments repeats the
            // execution through the LEFT JOIN. The deadline is null once the execution was sent;
            // otherwise it starts from ABERTPROCADM when INEXECUCAOCONTRATO is 'S' or 'P', and
            // with a measurement from the latest liquidation, or from DATAMEDICAO when there is
            // none. TOTLIQ adds just the liquidations whose commitment was sent, net of
            // cancellation.
            return "SELECT DISTINCT E.PK_AJUSTE_MURAVE_EXECUCAO, E.DB, E.FK_AJUSTE_MURAVE, E.CODAJUSTE AS AJUSTE_MURAVE, "
                   "A.NUMAJUSTE, A.NLICITACAO, E.LOTEENVIO_TCE, E.ID, C.PROCLIC, C.EMPRESA, "
                   "CAST(CASE WHEN A.INSTRUMENTO = 'C' THEN 'CONTRATO' ELSE 'EMPENHO' END AS VARCHAR(10)) AS INSTRUMENTO, " +
                   Situacoes() + " AS SITUACAO, E.NUMEROMEDICAO, E.HOUVEMEDICAO, E.ENVIOU_TCE, E.DTENVIO_TCE, "
                   "UPPER(CASE WHEN A.INSTRUMENTO = 'E' THEN (SELECT FIRST 1 F1.NOME FROM DESPES D1 JOIN DESFOR F1 "
                   "ON F1.PK_DESFOR = D1.FK_DESFOR WHERE D1.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + db("D1") +
                   ") ELSE (SELECT FIRST 1 F2.NOME FROM CONTRATOS C2 JOIN DESFOR F2 ON F2.PK_DESFOR = C2.FK_CODIF "
                   "WHERE C2.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + db("C2") + ") END) AS FORNECEDOR, "
                   "CAST(CASE WHEN A.INSTRUMENTO = 'E' THEN COALESCE(CAST(A.NEMPG_ANT AS VARCHAR(20)), "
                   "CAST(D.NEMPG AS VARCHAR(20))) ELSE COALESCE(A.CONTRATO_ANT, CT.CODIGO) END AS VARCHAR(20)) "
                   "AS NUMINSTRUMENTO, "
                   "CASE WHEN A.INSTRUMENTO = 'E' THEN COALESCE(A.ANO_EMPENHO_ANT, D.ANO_RESTO, EXTRACT(YEAR FROM "
                   "D.DATAE)) ELSE CT.ANO END AS ANOINSTRUMENTO, "
                   "CAST(COALESCE((SELECT SUM(L.VADEM - COALESCE(L.ANULA, 0)) FROM VIEWLIQ L JOIN DESPES DL ON "
                   "DL.PK_DESPES = L.FK_DESPES WHERE L.FK_AJUSTE_MURAVE_EXECUCAO = E.PK_AJUSTE_MURAVE_EXECUCAO "
                   "AND DL.ENVIOU_TCE = 'S' AND ROUND(L.VADEM, 2) > 0" + db("L") + "), 0) AS NUMERIC(18,2)) AS TOTLIQ, "
                   "CASE WHEN E.ENVIOU_TCE = 'S' THEN NULL ELSE " +
                   prazo("CASE WHEN E.INEXECUCAOCONTRATO IN ('S', 'P') THEN E.ABERTPROCADM WHEN E.HOUVEMEDICAO = 'S' "
                         "THEN COALESCE((SELECT MAX(L2.DATAE) FROM VIEWLIQ L2 WHERE L2.FK_AJUSTE_MURAVE_EXECUCAO = "
                         "E.PK_AJUSTE_MURAVE_EXECUCAO" + db("L2") + "), E.DATAMEDICAO) END",
                         "E.DB") +
                   " END AS DTPREVISAO_ENVIO "
                   "FROM AJUSTE_MURAVE_EXECUCAO E "
                   "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE" + MesmaParticao("A", "E") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "E") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "E") +
                   " LEFT JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("CT", "E") +
                   " LEFT JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("D", "E") +
                   " WHERE CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND E.ID_ANT IS NULL AND C.EMPRESA = A.EMPRESA "
                   "AND C.EMPRESA = :EMPRESA" + db("E");
        case TipoSelecao::DocFiscal:
        case TipoSelecao::Pag: {
            const bool pag = t == TipoSelecao::Pag;
            std::string r;
            // Four SELECTs cover two kinds of document and two ways to the agreement. Even passes
            // read invoices (NOTA) and odd ones other documents (VIEWLIQ_DOCFISCAL); passes 0 and
            // 1 go through the contract, 2 and 3 straight from the commitment. Pass 2, for
            // example, is an invoice without a contract.
            for (int i = 0; i < 4; ++i) {
                const bool nota = i % 2 == 0, contrato = i < 2;
                // The alias that receives the partition filter at the end: the document for
                // DocFiscal, the payment for Pag.
                const char* n = "N";
                std::string s = "SELECT ";
                // CT is joined in the contract passes alone, so the others must not mention it.
                const std::string ajusteMurave =
                    contrato ? "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.AJUSTE_MURAVE ELSE D.AJUSTE_MURAVE END"
                             : "D.AJUSTE_MURAVE";
                // Whatever its source, the document is aliased N. The casts give both sources the
                // same type and width, so the branches of the union agree.
                const std::string documento =
                    std::string("CAST(") + (nota ? "N.NOTA" : "N.NUMDOC") + " AS VARCHAR(20)) AS DOCUMENTO, CAST(" +
                    (nota ? std::string("'Nota Fiscal'")
                          : std::string("CASE TRIM(N.TIPODOC) WHEN '1' THEN 'Recibo de Aluguel' WHEN '2' THEN 'Fatura "
                                        "Telefônica' WHEN '3' THEN 'Fatura de Energia Elétrica' WHEN '4' THEN 'Fatura "
                                        "de Água' WHEN '99' THEN 'Outros' END")) +
                    " AS VARCHAR(30)) AS TIPODOC";
                if (!pag) {
                    s += std::string("L.PK_VIEWLIQ, N.DB, L.FK_AJUSTE_MURAVE_EXECUCAO, L.AJUSTEEXEC, "
                                     "A.PK_AJUSTE_MURAVE AS FK_AJUSTE_MURAVE, ") +
                         ajusteMurave + " AS AJUSTE_MURAVE, A.NUMAJUSTE, N.LOTEENVIO_TCE, N.ENVIOU_TCE, N.DTENVIO_TCE, "
                         "N.UF_ORIGEM, L.PKEMP, L.NUMSUB, U.CODLO, U.NOME AS NOMECODLO, DD.EMPRESA, D.NEMPG, D.PROCLIC, "
                         "D.CONTRATO, E.NUMEROMEDICAO, " + documento + ", CAST(" +
                         (nota ? "'Nota Fiscal'" : "N.DESCR") + " AS VARCHAR(100)) AS DESCRICAO, CAST(" +
                         (nota ? "N.DTLAN" : "N.DATADOC") + " AS DATE) AS DTDOC, F.NOME AS NOMECREDOR, CAST(" +
                         (nota ? "N.VALOR" : "N.VALORDOC") + " AS NUMERIC(18,2)) AS VALORDOC, "
                         "CAST(L.VADEM AS NUMERIC(18,2)) AS VALORLIQ, L.ENVIOU_DOC_TCE, L.DTENVIO_DOC_TCE, "
                         "CAST(COALESCE(L.ENVIOU_TCE, 'N') AS VARCHAR(1)) AS ENVIOU_TCE_EXEC, " +
                         prazo("L.DATAE", "N.DB") + " AS DTPREVISAO_ENVIO FROM VIEWLIQ L";
                } else {
                    // A payment starts from VIEWVAPAG and joins the liquidation as L, the same
                    // alias that DocFiscal starts from. The joins added below can therefore serve
                    // both kinds.
                    n = "PG";
                    s += std::string("S.PK_DESSUB, S.DB, S.LOTEENVIO_TCE, S.ENVIOU_TCE, S.DTENVIO_TCE, "
                                     "A.PK_AJUSTE_MURAVE AS FK_AJUSTE_MURAVE, E.PK_AJUSTE_MURAVE_EXECUCAO AS "
                                     "FK_AJUSTE_MURAVE_EXECUCAO, ") +
                         ajusteMurave + " AS AJUSTE_MURAVE, A.NUMAJUSTE, A.CODAJUSTE, L.AJUSTEEXEC, L.NUMSUB AS NUMLIQ, "
                         "O.ORDPGSEQ, PG.PKEMP, PG.NUMSUB, DD.EMPRESA, D.NEMPG, D.PROCLIC, D.CONTRATO, "
                         "CL.CODTCE AS CODLICITACAO, E.NUMEROMEDICAO, " + documento +
                         ", CAST(PG.DTPAG AS DATE) AS DTPAGO, CAST(PG.VAPAG AS NUMERIC(18,2)) AS VALORPAGO, "
                         "F.NOME AS NOMEFOR, " + prazo("PG.DTPAG", "PG.DB") + " AS DTPREVISAO_ENVIO "
                         "FROM VIEWVAPAG PG JOIN DESSUB S ON S.PK_DESSUB = PG.FK_DESSUB" + MesmaParticao("S", "PG") +
                         " JOIN VIEWLIQ L ON L.PK_VIEWLIQ = S.FK_VIEWLIQ" + MesmaParticao("L", "PG");
                }
                // An invoice has no key to the liquidation here and is matched by PKEMP, NUMSUB
                // and partition; the other documents carry FK_VIEWLIQ.
                s += nota ? " JOIN NOTA N ON N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB AND N.DB = L.DB"
                          : std::string(" JOIN VIEWLIQ_DOCFISCAL N ON N.FK_VIEWLIQ = L.PK_VIEWLIQ") +
                                MesmaParticao("N", "L");
                s += std::string(" JOIN DESPES D ON D.PK_DESPES = ") + (pag ? "PG.FK_DESPES" : "L.FK_DESPES") +
                     MesmaParticao("D", "L") + " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" +
                     MesmaParticao("CL", "D") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                     MesmaParticao("DD", "D");
                s += contrato ? " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "D") +
                                    " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE" +
                                    MesmaParticao("A", "D")
                              : " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE" +
                                    MesmaParticao("A", "D");
                // These joins supply O.ORDPGSEQ, which the payment's column list names. Being
                // inner joins, they also leave out payments without an order.
                if (pag)
                    s += " JOIN SUBORD SO ON SO.FK_DESSUB = S.PK_DESSUB" + MesmaParticao("SO", "S") +
                         " JOIN ORDPAG O ON O.PK_ORDPAG = SO.FK_ORDPAG" + MesmaParticao("O", "S");
                // The execution is optional at this point. A payment keeps its row without one,
                // while the condition added below for DocFiscal asks for an execution already
                // sent.
                s += " LEFT JOIN AJUSTE_MURAVE_EXECUCAO E ON E.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE "
                     "AND E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO" + MesmaParticao("E", "L");
                // Both branches define the alias F, from the commitment's supplier or from the
                // payment's, because the column list reads F.NOME in either case.
                if (!pag)
                    s += " LEFT JOIN TABUNIDADE U ON U.CODLO = COALESCE(NULLIF(TRIM(D.CODLO_ANT), ''), DD.CODLO)" +
                         MesmaParticao("U", "N") + " LEFT JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR";
                else
                    s += " LEFT JOIN DESFOR F ON F.PK_DESFOR = PG.FK_DESFOR";
                s += " WHERE D.ENVIOU_TCE = 'S' AND CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND DD.EMPRESA = A.EMPRESA";
                // This keeps the order of sending: a fiscal document waits for its execution, and
                // a payment waits for its document.
                if (!pag)
                    s += " AND COALESCE(E.ENVIOU_TCE, 'N') = 'S' AND " + ano4("L.DATAE") + " = " + ExercicioDe("N") +
                         " AND L.VADEM > 0 AND ROUND(L.VADEM - COALESCE(L.ANULA, 0), 2) > 0";
                else
                    s += " AND L.ENVIOU_DOC_TCE = 'S' AND PG.VAPAG > 0";
                s += db(n);
                // The first SELECT goes without the connector. All four must have the same number
                // and order of columns; UNION ALL keeps equal rows.
                r += (i ? " UNION ALL " : "") + s;
            }
            return r;
        }
    }
    return {};
}

void TdmSelecaoLicit::Abre(TipoSelecao t) {
    // The bids have their own path because their deadlines are computed in memory after the
    // reading.
    if (t == TipoSelecao::Licitacao) return AbreLicitacoes();
    db::MemTable& cds = Cds(t);
    db::Query q(dm_.Conexao, "sql" + cds.Name());
    q.SetSQL(Sql(t));
    // Just some of the statements contain :ANO, so the parameter is looked for instead of assumed.
    // Without a usable fiscal year 0 is bound: no year text equals "0", and the partition's own
    // year still applies.
    if (db::Param* p = q.FindParam("ANO")) {
        const std::string ano = dm_.CADCLI ? shell::SoNumeros(dm_.CADCLI->Exercicio()) : std::string();
        p->SetInteger(ano.empty() || ano.size() > 9 ? 0 : std::stoll(ano));
    }
    if (db::Param* p = q.FindParam("EMPRESA")) {
        const std::string e = shell::SoNumeros(_empresa);
        // Without a usable entity -1 is bound, so the query opens with its columns; this is the
        // same case in which DaEmpresa refuses each row.
        p->SetInteger(e.empty() || e.size() > 18 ? -1 : std::stoll(e));
    }
    q.Open();
    // Nothing is closed until the query has opened, so an error leaves the previous rows in place.
    cds.Close();
    cds.ClearFilter();
    cds.TakeFrom(q);
    for (int i = 0; i < cds.FieldCount(); ++i) {
        db::Field& f = cds.FieldAt(i);
        f.SetRequired(false);
        f.SetReadOnly(false);
        if (f.Type() == db::FieldType::Decimal) f.SetDisplayFormat("#,##0.00");
    }
    // The reload shows the same selection as before, because the last filter was kept.
    if (filtros_[static_cast<int>(t)]) cds.SetFilter(filtros_[static_cast<int>(t)]);
    cds.First();
    // The detail rows belong to the current row, so they are read again after the table moves to
    // its first one. Kinds without a detail have a null pointer here.
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

void TdmSelecaoLicit::Filtra(TipoSelecao t, std::function<bool(db::Dataset&)> filtro) {
    // Stored even when the table is closed, so the next reading applies it.
    filtros_[static_cast<int>(t)] = std::move(filtro);
    db::MemTable& cds = Cds(t);
    if (!cds.IsOpen()) return;
    cds.SetFilter(filtros_[static_cast<int>(t)]);
    cds.First();
    // The first visible row may be another one now, and its detail must follow.
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

void TdmSelecaoLicit::Inicializa(TipoSelecao t) {
    const char* status = ColunaStatus(t);
    auto daEmpresa = [this](db::Dataset& ds) { return DaEmpresa(ds); };
    // The search of an earlier session must not survive: the rows are read without a filter, so
    // the count of marks below covers them all.
    filtros_[static_cast<int>(t)] = nullptr;
    if (t == TipoSelecao::Licitacao) {
        // the chart database is attached on a thread of its own while the holidays and the candidates are read;
        // the UFESP values are read on it before the deadlines are computed (and when a read before fails)
        db::LigacaoAntecipada plano(dm_.ConexaoPCASP.Params());
        // Set before the load starts, so the values are asked for once, even if the reading fails
        // after the callback has already run.
        bool lida = false;
        auto leUFESP = [&] {
            if (lida) return;
            lida = true;
            CarregaUFESP(plano);
        };
        try {
            // The holidays must come first, since AbreLicitacoes computes the deadlines and
            // SomaDiasUteis consults them.
            CarregaFeriados();
            AbreLicitacoes(leUFESP);
        } catch (...) {
            // Does nothing when the callback already ran. The original exception is then passed on
            // unchanged.
            leUFESP();
            throw;
        }
    } else {
        Abre(t);
    }
    db::MemTable& cds = Cds(t);
    // A temporary filter, set on the table and not in filtros_, so that RecordCount gives the
    // entity's marked rows. The line after next replaces it with the list of those not sent.
    cds.SetFilter([=](db::Dataset& ds) { return daEmpresa(ds) && Trim(Texto(ds, status)) == "X"; });
    Contador(t) = cds.RecordCount();
    Filtra(t, CondicaoEstado(kNaoEnviados, status, daEmpresa));
}

void TdmSelecaoLicit::Recarrega(TipoSelecao t) {
    if (t == TipoSelecao::Licitacao) return Recarrega();
    db::MemTable& cds = Cds(t);
    const char* chave = Chave(t);
    // Both stay empty when there is no current row. The work's key is needed besides the
    // agreement's because the same agreement is listed once for each of its works.
    db::Value valor, obra;
    if (cds.IsOpen() && !cds.IsEmpty()) {
        valor = cds.FieldByName(chave).AsValue();
        if (t == TipoSelecao::RegObra) obra = cds.FieldByName("PK_CADOBRA").AsValue();
    }
    Abre(t);
    if (std::holds_alternative<std::monostate>(valor)) return;
    // Walks the rows by hand because two columns may have to match. Rows hidden by the filter in
    // use aren't found.
    for (cds.First(); !cds.Eof(); cds.Next())
        if (cds.FieldByName(chave).AsValue() == valor &&
            (t != TipoSelecao::RegObra || cds.FieldByName("PK_CADOBRA").AsValue() == obra))
            break;
    // The row may have been removed, or may no longer pass the filter once its state changed.
    if (cds.Eof()) cds.First();
    // Abre read the detail of the first row; this reads it for the row found.
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

// ---- detail rows ----

void TdmSelecaoLicit::CdsExecAfterScroll() {
    // An empty list still runs the query, with the key -1, so the detail grid keeps its columns
    // and shows no rows.
    const bool vazio = !CdsExec.IsOpen() || CdsExec.IsEmpty();
    // For an execution already sent, just the liquidations sent are listed; before that, all those
    // linked to it are.
    const bool enviada = !vazio && Trim(Texto(CdsExec, "ENVIOU_TCE")) == "S";
    db::Query q(dm_.Conexao, "sqlExecLiq");
    q.SetSQL(std::string("SELECT L.PK_VIEWLIQ, D.NEMPG, L.NUMSUB, L.DATAE, L.VENCI, L.VADEM FROM VIEWLIQ L "
                         "JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES") + MesmaParticao("D", "L") +
             " WHERE L.FK_AJUSTE_MURAVE_EXECUCAO = :PK" + (enviada ? " AND L.ENVIOU_TCE = 'S'" : "") +
             dm_.FiltraDB("L", "AND") + " ORDER BY D.NEMPG, L.NUMSUB");
    q.ParamByName("PK").SetValue(vazio ? db::Value(std::int64_t{-1}) : CdsExec.FieldByName("PK_AJUSTE_MURAVE_EXECUCAO").AsValue());
    q.Open();
    CdsExecLiq.Close();
    CdsExecLiq.CopyFrom(q);
}

namespace {
// The shared beginning of two detail queries. It ends inside the WHERE clause, so whatever is
// added must start with AND, and the callers rely on the aliases D, CT and A.
const char* kEmpenhosDoContrato =
    "SELECT CT.AJUSTE_MURAVE, D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMP, D.VADEM, F.NOME AS CREDOR "
    "FROM DESPES D JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS "
    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE "
    "WHERE D.VADEM > 0 AND COALESCE(D.REFORCO, 'N') <> 'S' AND A.INSTRUMENTO = 'C'";
}

void TdmSelecaoLicit::CdsAjusteAfterScroll() {
    CdsAjusteEmp.Close();
    // An agreement without a contract leaves the detail closed, without columns, unlike the
    // details of executions and amendments.
    if (!CdsAjuste.IsOpen() || CdsAjuste.IsEmpty() || Trim(Texto(CdsAjuste, "NOMEINSTR")) != "CONTRATO") return;
    const bool enviado = Trim(Texto(CdsAjuste, "ENVIOU")) == "S";
    db::Query q(dm_.Conexao, "sqlAjusteEmp");
    // Commitments with a TERMO are left out because they belong to an amendment. Once the
    // agreement was sent, the list narrows to the commitments recorded as sent with it, type 'C';
    // before that it shows the candidates.
    q.SetSQL(std::string(kEmpenhosDoContrato) + MesmaParticao("CT", "D") + MesmaParticao("A", "D") +
             " AND COALESCE(TRIM(SUBSTRING(D.TERMO FROM 1 FOR 1)), '') = '' AND CT.FK_AJUSTE_MURAVE = :PK "
             "AND D.AJUSTE_MURAVE IS NULL" +
             (enviado ? " AND D.ENVIOU_TCE = 'S' AND D.ENVIO_TIPO_TCE = 'C'" : "") + dm_.FiltraDB("D", "AND") +
             " ORDER BY D.NEMPG");
    q.ParamByName("PK").SetValue(CdsAjuste.FieldByName("PK_AJUSTE_MURAVE").AsValue());
    q.Open();
    CdsAjusteEmp.CopyFrom(q);
}

void TdmSelecaoLicit::CdsAditivoAfterScroll() {
    const bool vazio = !CdsAditivo.IsOpen() || CdsAditivo.IsEmpty();
    const bool enviado = !vazio && Trim(Texto(CdsAditivo, "ENVIOU_TCE")) == "S";
    db::Query q(dm_.Conexao, "sqlTermoEmp");
    // The amendment and its agreement must both match. A sent amendment shows the commitments sent
    // with it, type 'A'; one not sent shows those still pending, where COALESCE makes a null state
    // count as pending.
    q.SetSQL(std::string(kEmpenhosDoContrato) + MesmaParticao("CT", "D") + MesmaParticao("A", "D") +
             " AND D.FK_CONTRATOSADITAMENTO = :PKT AND CT.FK_AJUSTE_MURAVE = :PKA" +
             (enviado ? " AND D.ENVIOU_TCE = 'S' AND D.ENVIO_TIPO_TCE = 'A'" : " AND COALESCE(D.ENVIOU_TCE, 'N') <> 'S'") +
             dm_.FiltraDB("D", "AND") + " ORDER BY D.NEMPG");
    q.ParamByName("PKT").SetValue(vazio ? db::Value(std::int64_t{-1})
                                        : CdsAditivo.FieldByName("PK_CONTRATOSADITAMENTO").AsValue());
    q.ParamByName("PKA").SetValue(vazio ? db::Value(std::int64_t{-1})
                                        : CdsAditivo.FieldByName("PK_AJUSTE_MURAVE").AsValue());
    q.Open();
    CdsTermoEmp.Close();
    CdsTermoEmp.CopyFrom(q);
}

// ---- searches ----

// Each kind's search is its panel's fields, in the panel's order.
void TdmSelecaoLicit::Pesquisa_ajuste(const FiltroAjuste& f) {
    using F = FiltroAjuste;
    // The conditions are complete before Filtra is called, so a date or lot that can't be read
    // leaves the previous search in force.
    Condicoes c(CondicaoEstado(f.ajustenaoenviado, "ENVIOU", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    Campos<F>(c, f,
              {{Regra::Igual, "NOMEINSTR", &F::Instrumento}, {Regra::Igual, "PROCLIC", &F::ProcLic},
               {Regra::Contem, "NUMINSTRUMENTO", &F::Instrum}, {Regra::Datas, "DTENVIO", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjuste}, {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioAjuste},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::Ajuste, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_empenho(const FiltroEmpenho& f) {
    using F = FiltroEmpenho;
    // The entity test reads _empresa each time a row is filtered, not when the search is built, so
    // a change of entity acts the next time the filter is evaluated.
    Condicoes c(CondicaoEstado(f.empenhonaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    Campos<F>(c, f,
              {{Regra::Igual, "CONTRATO", &F::ContratoEmp}, {Regra::Igual, "PROCLIC", &F::LicitEmp},
               {Regra::Datas, "DTENVIO_TCE", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjusteEmp}, {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioEmp},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::Empenho, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_aditivo(const FiltroAditivo& f) {
    using F = FiltroAditivo;
    Condicoes c(CondicaoEstado(f.aditivonaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    Campos<F>(c, f,
              {{Regra::Igual, "CONTRATO", &F::ContratoAdt}, {Regra::Igual, "PROCLIC", &F::ProcLicAdt},
               {Regra::Igual, "TERMO", &F::TermoAdt}, {Regra::Datas, "DTENVIO_TCE", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjusteAdt}, {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioAdt},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::Aditivo, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_obra(const FiltroObra& f) {
    using F = FiltroObra;
    // The sending of a work has its own columns, ending in _CADOBRA, because they sit in the
    // agreement's table beside the agreement's own state.
    Condicoes c(
        CondicaoEstado(f.obranaoenviado, "ENVIOU_TCE_CADOBRA", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    Campos<F>(c, f,
              {{Regra::Igual, "NOMEINSTR", &F::NomeInstr}, {Regra::Igual, "PROCLIC", &F::Proclic},
               {Regra::Igual, "NUMINSTRUMENTO", &F::NumInstrumento},
               {Regra::Datas, "DTENVIO_TCE_CADOBRA", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjusteObra},
               {Regra::Lote, "LOTEENVIO_TCE_CADOBRA", &F::LoteEnvioObra},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::RegObra, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_exec(const FiltroExec& f) {
    using F = FiltroExec;
    Condicoes c(CondicaoEstado(f.ExecNaoEnviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    // The instrument and the supplier are found by a part of their text; FORNECEDOR comes in upper
    // case from the query and Contem respects case, so the typed name must be in upper case too.
    Campos<F>(c, f,
              {{Regra::Contem, "INSTRUMENTO", &F::InstrExec}, {Regra::Igual, "NUMEROMEDICAO", &F::medicao},
               {Regra::Igual, "PROCLIC", &F::ProcLicExec}, {Regra::Igual, "NUMINSTRUMENTO", &F::NumInstrExec},
               {Regra::Contem, "FORNECEDOR", &F::fornec}, {Regra::Datas, "DTENVIO_TCE", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjusteExec}, {Regra::Igual, "ID", &F::edCodExec},
               {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioExec},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::Exec, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_doc(const FiltroDoc& f) {
    using F = FiltroDoc;
    // A document's state is kept in ENVIOU_DOC_TCE of the liquidation. The ENVIOU_TCE column in
    // these rows comes from the document's own table.
    Condicoes c(CondicaoEstado(f.docnaoenviado, "ENVIOU_DOC_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    if (f.ckEnviou_tce_execChecked) c.lista.push_back(CampoIgual("ENVIOU_TCE_EXEC", "S"));
    // The measurement is compared as a number here, so a typed "01" finds 1, while Pesquisa_exec
    // compares it as text. CODLO is compared by its beginning, so a shorter code also finds those
    // that start with it.
    Campos<F>(c, f,
              {{Regra::Igual, "PROCLIC", &F::LicDoc}, {Regra::Igual, "NEMPG", &F::EmpDoc},
               {Regra::Igual, "CONTRATO", &F::ContratoDoc}, {Regra::ComecaCom, "CODLO", &F::codlo},
               {Regra::Datas, "DTENVIO_DOC_TCE", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::NumeroIgual, "NUMEROMEDICAO", &F::medicao}, {Regra::Contem, "DOCUMENTO", &F::nroDoc},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjusteDoc}, {Regra::Igual, "AJUSTEEXEC", &F::edCodAjusteExecDoc},
               {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioDoc},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::DocFiscal, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_pag(const FiltroPag& f) {
    using F = FiltroPag;
    Condicoes c(CondicaoEstado(f.pagnaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    // The two date ranges are independent, one for the payment and one for the sending, and a row
    // must satisfy both when both are filled.
    Campos<F>(c, f,
              {{Regra::Igual, "PROCLIC", &F::ProcPag}, {Regra::Igual, "NEMPG", &F::EmpPag},
               {Regra::Igual, "CONTRATO", &F::ContratoPag}, {Regra::Datas, "DTPAGO", &F::depag, &F::atepag},
               {Regra::Datas, "DTENVIO_TCE", &F::dtEnvioDe, &F::dtEnvioAte},
               {Regra::Igual, "NUMAJUSTE", &F::edCodAjustePag}, {Regra::Igual, "AJUSTEEXEC", &F::edCodAjusteExecPag},
               {Regra::Lote, "LOTEENVIO_TCE", &F::LoteEnvioPag},
               {Regra::Datas, "DTPREVISAO_ENVIO", &F::DtPrevisaoEnvioDe, &F::DtPrevisaoEnvioAte}});
    Filtra(TipoSelecao::Pag, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_licitacao(const FiltroLicitacao& f) {
    // Adds its conditions one by one, because several fields follow rules that Campos doesn't
    // have: check boxes, value ranges and texts in any case.
    Condicoes c(CondicaoEstado(f.licitacaonaoenviada, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    if (f.CkRegPrecoChecked) c.lista.push_back(CampoIgual("REGISTROPRECO", "S"));
    if (f.CkChamamentoChecked) c.lista.push_back(CampoIgual("CHAMADAPUB", "S"));
    if (f.CkCaronaChecked) c.lista.push_back(CampoIgual("CARONA", "S"));
    c.Igual("CODTCE", f.CodTCE);
    c.Datas("DTENVIO_TCE", f.DtEnvioDe, f.DtEnvioAte);
    // The range uses the date column. DTPREVISAO_ENVIO holds text for the bids, such as "SEM
    // PREVISÃO", and can't be compared as a date.
    c.Datas("DTPREVISAO_AUX", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    c.Igual("PROCLIC", f.Licitacao);
    if (!Trim(f.Ano).empty()) {
        const std::string ano = Trim(f.Ano);
        // The rows hold two digits, so a typed year of four is cut to its last two: "2024" is
        // compared as "24".
        c.lista.push_back(CampoIgual("ANO", ano.size() > 2 ? ano.substr(2, 2) : std::string()));
    }
    c.Igual("ANOMOD", f.AnoMod);
    c.Igual("CODMOD", f.CodMod);
    if (!Trim(f.DescModalidade).empty()) c.lista.push_back(CampoContemQualquerCaixa("DESCMOD", f.DescModalidade));
    c.Igual("NUMPRO", f.NroModalidade);
    if (!Trim(f.MascMod).empty()) c.lista.push_back(CampoContemQualquerCaixa("MASCMOD", f.MascMod));
    if (!Trim(f.NumRP).empty()) c.lista.push_back(CampoIgual("CONTROLE_ATA_RP", f.NumRP));
    // Added when at least one limit is positive; with both at zero the value isn't tested at all.
    // The same goes for the line below.
    if (f.ValorCotDe > 0 || f.ValorCotAte > 0) c.lista.push_back(ValorEntre("VALORCOT", f.ValorCotDe, f.ValorCotAte));
    if (f.ValorLicDe > 0 || f.ValorLicAte > 0) c.lista.push_back(ValorEntre("VALORLIC", f.ValorLicDe, f.ValorLicAte));
    if (!Trim(f.ProcAdm).empty()) c.lista.push_back(CampoIgual("PROCESSO", f.ProcAdm));
    c.Igual("PROCESSO_ANO", f.ProcAno);
    if (!Trim(f.Desc).empty()) c.lista.push_back(CampoContemQualquerCaixa("DISCR", f.Desc));
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioTCE);
    const std::string situacao = Trim(f.Situacao);
    if (situacao == "ABERTA") {
        c.lista.push_back([](db::Dataset& ds) {
            const std::string comp = Trim(Texto(ds, "COMP"));
            return comp == "0" || comp == "1";
        });
    } else {
        // The label chosen is turned back into its code, so "DESERTA" asks for COMP "5". An empty
        // choice matches no label and adds no condition.
        for (const auto& x : kSituacoes)
            if (situacao == x[1] && std::string(x[0]) != "0" && std::string(x[0]) != "1")
                c.lista.push_back([comp = std::string(x[0])](db::Dataset& ds) { return Trim(Texto(ds, "COMP")) == comp; });
    }
    // Reached when all the fields were read without error; from here the search replaces the
    // previous one and also holds for later reloads.
    Filtra(TipoSelecao::Licitacao, c.Todas());
}

}  // namespace qvor::bids

