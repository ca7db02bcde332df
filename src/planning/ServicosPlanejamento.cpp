/*
 * Builds the SQL conditions that decide which plan rows are in force on a date and the expression
 * for their value then, works out four-month periods, and checks codes for the planning log. The
 * SQL builders run no query: they return text in which table and key names come from DaTabela,
 * while the dates stay named parameters for the caller to bind. The checks read numbers through
 * Inteiro and report through the callbacks of TLogPlanejamento, skipping one that is not set.
 */
#include "planning/ServicosPlanejamento.h"

#include <cstdio>
#include <set>

#include "planning/udmInicialApoio.h"
#include "shell/RotinasGerais.h"

namespace qvor::planning {

namespace {

// A whole number written with digits only (an optional sign); false otherwise.
bool Inteiro(const std::string& s, long long& v) {
    const std::string t = apoio::Apara(s);
    // At most 18 characters keep the number within a long long, so stoll below cannot overflow.
    // When the result is false, `v` keeps the value the caller gave it.
    if (t.empty() || t.size() > 18) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    v = std::stoll(t);
    return true;
}

std::string TextoData(db::TDateTime d) {
    int a = 0, m = 0, dia = 0;
    db::DecodeDate(d, a, m, dia);
    char b[16];
    // Day and month are padded to two digits and the year to four: 5 March 2024 gives
    // "05.03.2024".
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", dia, m, a);
    return b;
}

// The names needed to query one kind of plan row: its table and key, then its alteration table and
// the column there that points back to that key.
struct Tabelas {
    const char* tabela;
    const char* chave;
    const char* alteracao;
    const char* chaveAlteracao;
};

Tabelas DaTabela(TabelaPlano t) {
    switch (t) {
        case TabelaPlano::Programa: return {"PPA_PROGRAMA", "PK_PPA_PROGRAMA", "PPA_PROGALT", "FK_PPA_PROGRAMA"};
        case TabelaPlano::Acao: return {"PPA_ACOES", "PK_PPA_ACOES", "PPA_ACAOALT", "FK_PPA_ACOES"};
        case TabelaPlano::Meta: return {"PPA_METAS", "PK_PPA_METAS", "PPA_METAALT", "FK_PPA_METAS"};
    }
    return {};
}

const char* const kValidas =
    " (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!";

}  // namespace

std::string TPeriodoPlanejamento::TextoInicio() const { return TextoData(inicio); }
std::string TPeriodoPlanejamento::TextoFim() const { return TextoData(fim); }

TPeriodoPlanejamento PeriodoQuadrimestre(const std::string& ano, const std::string& mes, TPeriodoPlanejamento dado) {
    long long a = 0;
    if (apoio::Apara(ano).empty() || apoio::Apara(mes).empty()) return dado;
    int primeiro = 0, ultimo = 0;
    // The month is compared as given, so "4" does not count as "04". It is settled before the year
    // is read, so an unlisted month returns `dado` even when the year is no number. "2024" with
    // "08" gives 1 May to 31 August 2024.
    if (mes == "04") primeiro = 1, ultimo = 4;
    else if (mes == "08") primeiro = 5, ultimo = 8;
    else if (mes == "12") primeiro = 9, ultimo = 12;
    else return dado;
    // a year that is no number makes no period: the service fails, it does not fall back on the period given
    if (!Inteiro(ano, a)) throw shell::ErroInteiroInvalido(ano);
    // A whole number outside 1 to 9999 falls back on the period given, unlike a text that is no
    // number: "0" returns `dado`, "20x4" throws.
    if (a < 1 || a > 9999) return dado;
    const int y = static_cast<int>(a);
    return {db::EncodeDate(y, primeiro, 1), db::EncodeDate(y, ultimo, db::DaysInMonth(y, ultimo))};
}

// A single exclusion removes the row, from the very day its law applies. The subquery uses the
// aliases XV and LX, so `alias` must be neither, or the references to the plan row would resolve
// to the inner tables.
std::string CondicaoNaoExcluido(TabelaPlano tabela, const std::string& alias, const std::string& parametro) {
    const Tabelas t = DaTabela(tabela);
    const std::string a = alias + ".";
    return std::string(" AND NOT EXISTS (SELECT 1 FROM ") + t.alteracao +
           " XV INNER JOIN PPA_CADASTRO LX ON LX.PK_PPA_CADASTRO = XV.FK_PPA_CADASTRO AND LX.DB = XV.DB WHERE XV." +
           t.chaveAlteracao + " = " + a + t.chave + " AND XV.DB = " + a +
           "DB AND XV.SITUACAO = 'EX' AND LX.DTINIALT <= :" + parametro + ")";
}

// Both end dates count as inside the period. Rows of the plan as approved ("NV") do not match,
// whatever the dates.
std::string CondicaoIncluidoEntre(const std::string& alias, const std::string& inicio, const std::string& fim) {
    const std::string a = alias + ".";
    return " AND " + a + "TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LI WHERE LI.PK_PPA_CADASTRO = " + a +
           "FK_PPA_CADASTRO AND LI.DB = " + a + "DB AND LI.DTINIALT >= :" + inicio + " AND LI.DTINIALT <= :" + fim + ")";
}

// The date is needed twice under two names, and the caller binds both: `parametro` "D" puts :D1
// and :D2 in the text. The parentheses around the OR keep it from escaping the conditions that the
// caller joins with AND.
std::string CondicaoEmVigor(TabelaPlano tabela, const std::string& alias, const std::string& parametro) {
    const std::string a = alias + ".";
    return std::string(" AND (") + a + "TIPO_LANC = 'NV' OR (" + a +
           "TIPO_LANC = 'IN' AND EXISTS (SELECT 1 FROM PPA_CADASTRO LV WHERE LV.PK_PPA_CADASTRO = " + a +
           "FK_PPA_CADASTRO AND LV.DB = " + a + "DB AND LV.DTINIALT <= :" + parametro + "1)))" +
           CondicaoNaoExcluido(tabela, alias, parametro + "2");
}

// A row holding 100 with alterations of 20 and -5 applying by the date yields 115. SUM over no
// rows is null, and without the COALESCE around it a row never altered would lose its own value.
// An alteration with a null SITUACAO counts as "AL".
std::string ValorNaData(TabelaPlano tabela, const std::string& alias, const std::string& coluna, const std::string& parametro) {
    const Tabelas t = DaTabela(tabela);
    const std::string a = alias + ".";
    return "(COALESCE(" + a + coluna + ", 0) + COALESCE((SELECT SUM(XA." + coluna + ") FROM " + t.alteracao +
           " XA INNER JOIN PPA_CADASTRO LA ON LA.PK_PPA_CADASTRO = XA.FK_PPA_CADASTRO AND LA.DB = XA.DB WHERE XA." +
           t.chaveAlteracao + " = " + a + t.chave + " AND XA.DB = " + a +
           "DB AND COALESCE(XA.SITUACAO, 'AL') <> 'EX' AND LA.DTINIALT <= :" + parametro + "), 0))";
}

std::string VALIDA_FUNCAO(const std::string& modulo, const std::string& funcao, int linha, const TLogPlanejamento& log) {
    const std::string codigo = apoio::Apara(funcao);
    std::string erro;
    long long v = 0;
    // The code is judged as a number, so "05" passes as 5, while "29" to "98" are refused.
    if (codigo.empty())
        erro = "ERRO: MÓDULO " + modulo + " - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + kValidas;
    else if (!Inteiro(codigo, v) || !((v >= 1 && v <= 28) || v == 99))
        erro = "ERRO: MÓDULO " + modulo + " - FUNÇÃO INVÁLIDA PARA MURAVE ->" + funcao + kValidas;
    if (!erro.empty()) {
        if (log.imagemLinha) log.imagemLinha(linha, 3);
        if (log.adicionaLinha) log.adicionaLinha(erro);
    }
    return funcao;
}

std::string VALIDA_ACAO(const std::string&, const std::string& segundo) { return segundo; }

namespace codigo_aplicacao {

int VERIFICA_CODIGO_APLICACAO(const std::string& grupo, const std::string& prefixo, int imagem, int linha,
                              const TLogPlanejamento& log) {
    static const std::set<long long> validos = {0,   1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221,
                                                230, 231, 240, 241, 250, 251, 252, 253, 260, 261, 262, 263, 300, 310,
                                                311, 320, 330, 340, 400, 410, 411, 420, 430, 440, 450, 460, 470, 500,
                                                510, 511, 600, 610, 611, 612, 620};
    long long v = 0;
    // Inteiro has to be tested first: on a text that is no number `v` stays 0, and 0 is itself a
    // valid group. Since the number is compared, "0110" matches 110.
    if (Inteiro(grupo, v) && validos.count(v)) return 1;
    if (log.imagemLinha) log.imagemLinha(linha, imagem);
    if (log.adicionaLinha) log.adicionaLinha(prefixo + " GRUPO DO CODIGO DE APLICAÇÃO = " + grupo);
    return 0;
}

}  // namespace codigo_aplicacao

}  // namespace qvor::planning
