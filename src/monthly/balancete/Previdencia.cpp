/*
 * Builds the SQL conditions that pick the RPPS investment and loss accounts out of a chart of
 * accounts, and tests accounts against them. The family constants carry a table marker, which
 * GetContasRPPS and GetContasRPPSSemISF replace once the condition is assembled. CondicaoFamilias
 * joins the conditions for CONPLA_TCE, and both ContaRPPSIsValid (one query per account) and
 * SQLContasRPPS (one list) rest on it. TContasRPPS loads that list once, so that many accounts can
 * be tested in memory. The fiscal year and the state, fixed at construction, decide whether
 * long-term families count.
 */
#include "monthly/balancete/Previdencia.h"

#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/Query.h"

namespace qvor::monthly::balancete {

const char* const kRPPSInvestimentosCurtoPrazo = " (/*TABELA*/BALCO LIKE '114%') ";
// A bare OR of two patterns: whoever joins it to an AND must put parentheses around it.
const char* const kRPPSInvestimentosLongoPrazo = " (/*TABELA*/BALCO LIKE '1213%') OR (/*TABELA*/BALCO LIKE '1223%') ";
// A subset of '114%', which is why the investment condition has to subtract it.
const char* const kRPPSPerdasCurtoPrazo = " (/*TABELA*/BALCO LIKE '1149%') ";
const char* const kRPPSPerdasLongoPrazo = " (/*TABELA*/BALCO LIKE '1213199%') OR (/*TABELA*/BALCO LIKE '1229%') ";

namespace {

// Goes inside the parentheses of the IDENTIFICADOR_SUP_FINAN test, so a synthetic account passes
// whatever its identifier but must still belong to the included families.
const char* const kSintetica = " OR (/*TABELA*/TIPO = 'S') ";

bool Branco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Codes compare as the database compares them: trailing blanks do not count.
std::string SemBrancosFinais(const std::string& s) {
    const size_t fim = s.find_last_not_of(' ');
    return fim == std::string::npos ? std::string() : s.substr(0, fim + 1);
}

// A table name cannot be bound as a parameter and goes into the statement as text, so only a plain
// identifier is let through: CONPLA_TCE passes, "1X" and "A B" do not.
bool NomeSql(const std::string& s) {
    if (s.empty()) return false;
    auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letra(s[0])) return false;
    for (char c : s)
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '$') return false;
    return true;
}

std::string Substitui(std::string texto, const std::string& por) {
    const std::string marca = kPlaceholderTabela;
    // The search resumes after the inserted text, so a replacement that itself held the marker
    // could not loop forever.
    for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + por.size()))
        texto.replace(p, marca.size(), por);
    return texto;
}

// The table name as a prefix of the columns: "" (removed) or "<name>."; anything else is refused.
std::string Prefixo(const std::string& tabela) {
    // An empty name fails NomeSql and throws as well; a caller that accepts no table name has to
    // handle that before coming here.
    if (!NomeSql(tabela)) throw std::invalid_argument("Nome de tabela inválido: \"" + tabela + "\"");
    return tabela + ".";
}

}  // namespace

// Number of leading characters of an account code that a level covers: level 5 gives 5, level 6
// gives 7. A level outside 1 to 13 gives the full 21.
int TamanhoNivel(int nivel) {
    static const int tamanhos[] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21};
    if (nivel >= 1 && nivel <= 13) return tamanhos[nivel - 1];
    return 21;
}

IQVORPrevidenciaPtr TQVORPrevidencia::New(datamodules::TCadCli& ACadCli) {
    return std::make_shared<TQVORPrevidencia>(ACadCli.Exercicio(), ACadCli.Estado());
}

TQVORPrevidencia::TQVORPrevidencia(std::string exercicio, std::string estado)
    : exercicio_(std::move(exercicio)), estado_(std::move(estado)) {}

// From 2026 on the answer is yes for every state; for 2025 only for MS and SP; earlier years are
// no. A year that is not a number throws, but callers evaluate this only when long term was asked
// for.
bool TQVORPrevidencia::ConsideraLongoPrazo() const {
    const std::optional<long long> ano = InteiroDe(exercicio_);
    if (!ano) throw std::invalid_argument("'" + exercicio_ + "' is not a valid integer value");
    return *ano >= 2026 || (*ano >= 2025 && (estado_ == "MS" || estado_ == "SP"));
}

// Investments of one plan, 'F' or 'P', with identifier 'X' accepted in both, minus the losses.
// Account 1141... with 'F' matches the financial plan; 1149... is dropped by the NOT even when its
// identifier fits.
std::string TQVORPrevidencia::GetContasRPPSPlano(bool APermanente, bool ALongoPrazo, bool AMostraSintetica) const {
    std::string incluidas, excluidas;
    if (ALongoPrazo && ConsideraLongoPrazo()) {
        incluidas = std::string(kRPPSInvestimentosCurtoPrazo) + " OR " + kRPPSInvestimentosLongoPrazo;
        excluidas = std::string(kRPPSPerdasCurtoPrazo) + " OR " + kRPPSPerdasLongoPrazo;
    } else {
        incluidas = kRPPSInvestimentosCurtoPrazo;
        excluidas = kRPPSPerdasCurtoPrazo;
    }
    const std::string plano = APermanente ? "P" : "F";
    const std::string sintetica = AMostraSintetica ? kSintetica : "";
    return "(( " + incluidas + " ) " + " AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','" + plano + "')) " +
           sintetica + ")  ) " + " AND NOT (" + excluidas + ") ";
}

// Losses are accepted with identifier 'X' or 'P' only, never 'F'.
std::string TQVORPrevidencia::GetContasRPPSPerdas(bool ALongoPrazo, bool AMostraSintetica) const {
    std::string incluidas = kRPPSPerdasCurtoPrazo;
    if (ALongoPrazo && ConsideraLongoPrazo()) incluidas += std::string(" OR ") + kRPPSPerdasLongoPrazo;
    const std::string sintetica = AMostraSintetica ? kSintetica : "";
    return "(( " + incluidas + " ) " + " AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','P') " + sintetica + "))  ) ";
}

std::string TQVORPrevidencia::GetContasRPPS(TRPPSContas ATipoConta, const std::string& ANomeTabela, bool ALongoPrazo,
                                            bool AMostraSintetica) const {
    std::string r;
    switch (ATipoConta) {
        case TRPPSContas::TRCFinanceiro: r = GetContasRPPSPlano(false, ALongoPrazo, AMostraSintetica); break;
        case TRPPSContas::TRCPermanente: r = GetContasRPPSPlano(true, ALongoPrazo, AMostraSintetica); break;
        case TRPPSContas::TRCPerdas: r = GetContasRPPSPerdas(ALongoPrazo, AMostraSintetica); break;
        case TRPPSContas::TRCTodosTipos:
            // The plan conditions end in an unenclosed AND NOT; joining them by OR still works
            // because AND binds tighter.
            r = " (" + GetContasRPPSPlano(false, ALongoPrazo, AMostraSintetica) + " OR " +
                GetContasRPPSPlano(true, ALongoPrazo, AMostraSintetica) + " OR " +
                GetContasRPPSPerdas(ALongoPrazo, AMostraSintetica) + " )";
            break;
    }
    // Three outcomes: a blank name leaves the columns unqualified, the marker itself keeps the
    // text open for a later substitution, and any other name is validated and becomes "NAME.".
    if (Branco(ANomeTabela)) return Substitui(r, "");
    if (ANomeTabela == kPlaceholderTabela) return r;
    return Substitui(r, Prefixo(ANomeTabela));
}

// Selects by code pattern alone, with no identifier test and no subtraction of losses, so
// investments by themselves also match 1149 accounts. ALongoPrazo is taken as given, without
// consulting the year or the state.
std::string TQVORPrevidencia::GetContasRPPSSemISF(const std::vector<TRPPSContas>& ATipoConta,
                                                  const std::string& ANomeTabela, bool ALongoPrazo) const {
    if (ATipoConta.empty()) throw std::invalid_argument("Nenhum tipo de conta do RPPS informado");
    if (Branco(ANomeTabela)) throw std::invalid_argument("Nome de tabela não informado");
    const std::string prefixo = Prefixo(ANomeTabela);
    bool investimentos = false, perdas = false;
    for (TRPPSContas t : ATipoConta) {
        if (t == TRPPSContas::TRCFinanceiro || t == TRPPSContas::TRCPermanente) investimentos = true;
        if (t == TRPPSContas::TRCPerdas) perdas = true;
        if (t == TRPPSContas::TRCTodosTipos) {
            investimentos = perdas = true;
            break;
        }
    }
    std::string lista;
    if (investimentos) {
        lista = kRPPSInvestimentosCurtoPrazo;
        if (ALongoPrazo) lista += std::string(" OR ") + kRPPSInvestimentosLongoPrazo;
    }
    if (perdas) {
        if (Branco(lista))
            lista = kRPPSPerdasCurtoPrazo;
        else
            lista += std::string(" OR ") + kRPPSPerdasCurtoPrazo;
        if (ALongoPrazo) lista += std::string(" OR ") + kRPPSPerdasLongoPrazo;
    }
    return " (" + Substitui(lista, prefixo) + ") ";
}

// Long term is requested, subject to ConsideraLongoPrazo, and synthetic accounts are left out. An
// empty list gives "", which callers must test; the result is an open OR chain that they must
// enclose.
std::string TQVORPrevidencia::CondicaoFamilias(const std::vector<TRPPSContas>& ATipoConta) const {
    std::string familias;
    for (TRPPSContas t : ATipoConta) {
        if (!Branco(familias)) familias += " OR ";
        familias += GetContasRPPS(t, "CONPLA_TCE", true, false);
    }
    return familias;
}

bool TQVORPrevidencia::ContaRPPSIsValid(const std::vector<TRPPSContas>& ATipoConta, const std::string& AContaContabil,
                                        int16_t ANivel, db::Connection& conexao, datamodules::TCadCli& cadcli) const {
    // No family pattern can match a code starting with "-", so a blank account is simply not
    // found.
    const std::string conta = Branco(AContaContabil) ? "-1" : AContaContabil;
    const std::string familias = CondicaoFamilias(ATipoConta);
    if (Branco(familias)) return false;  // no family: no account belongs to one
    // Without the parentheses around the families, the second one onwards would escape the TIPO
    // and account conditions.
    const std::string cauda = cadcli.FiltraDB("CONPLA_TCE", "AND") + " AND (" + familias + ") ";
    db::Query q(conexao);
    if (ANivel <= 0) {
        q.SetSQL("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO = :CONTA " + cauda);
        q.ParamByName("CONTA").SetString(conta);
    } else {
        q.SetSQL("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE :CONTA " + cauda);
        // Compares only the part the level covers: account 114110100 at level 3 searches '114%',
        // so one analytic account of the family under that prefix is enough. A code shorter than
        // the level is used whole.
        q.ParamByName("CONTA").SetString(conta.substr(0, static_cast<size_t>(TamanhoNivel(ANivel))) + "%");
    }
    q.Open();
    return !q.Eof();
}

// Yields the same accounts that ContaRPPSIsValid accepts at level 0, for loading through
// TContasRPPS::De. No types gives an empty text, which must not be opened as a query.
std::string TQVORPrevidencia::SQLContasRPPS(const std::vector<TRPPSContas>& ATipoConta,
                                            datamodules::TCadCli& cadcli) const {
    const std::string familias = CondicaoFamilias(ATipoConta);
    if (Branco(familias)) return {};
    return "SELECT BALCO FROM CONPLA_TCE WHERE TIPO = 'A' " + cadcli.FiltraDB("CONPLA_TCE", "AND") + " AND (" +
           familias + ") ";
}

// Needs an open dataset with a BALCO field; it rewinds it first and leaves it at the end.
// Duplicate codes collapse.
TContasRPPS TContasRPPS::De(db::Dataset& ds) {
    TContasRPPS contas;
    for (ds.First(); !ds.Eof(); ds.Next()) contas.codigos.insert(SemBrancosFinais(ds.FieldByName("BALCO").AsString()));
    return contas;
}

// Exact match on the whole code, with no prefix by level; both sides are trimmed alike, so "1141 "
// finds "1141".
bool TContasRPPS::Contem(const std::string& AContaContabil) const {
    return codigos.count(SemBrancosFinais(AContaContabil)) > 0;
}

}  // namespace qvor::monthly::balancete
