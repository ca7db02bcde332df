/*
 * Turns the filled-in filters of a commitment search into two SQL statements with named
 * parameters, one that lists rows and one that totals them. MontaPesquisaEmpenho feeds the filters
 * that have content to a Montagem, which grows the condition text and the parameter list side by
 * side so that names and values stay matched. Both statements share the joins and these
 * conditions; the list adds the checked kinds and the order. FormataPedido has to run on the order
 * number first, because the search compares it for equality.
 */
#include "monthly/reenvio/PesquisaEmpenho.h"

#include <algorithm>

#include "platform/os/Caminho.h"

namespace qvor::monthly::reenvio {

namespace {

// The lookup screen depends on these names: it colours rows by EXTRA, BALCO, TPEM and
// PRESTOU_CONTA, shows HISTORICO below the grid and returns PKEMP as the key.
const char* const kColunas =
    "SELECT DESPES.LICIT, DESPES.NEMPG, DESPES.TPEM, DESPES.PROC, DESPES.FICHA, DESPES.DATAE, DESFOR.NOME,"
    " DESPES.VADEM, DESPES.ANULA, DESPES.DTPAG, DESPES.VAPAG, DESDIS.CODLO, DESDIS.CFPRO, DESPES.CATEC,"
    " DESPES.ORDCRE, DESPES.DESCO, DESPES.PKEMP, DESDIS.BALCO, DESDIS.EXTRA, DESPES.SUBEM, DESPES.CODIF,"
    " DESPES.NUMPED, DESPES.REFORCO, DESPESAD.PKEMP AS PRESTOU_CONTA, DESDIS.EMPRESA, DESPES.VINGRUPO,"
    " DESPES.VINCODIGO, UPPER(SUBSTRING(DESPES.PRODU FROM 1 FOR 255)) AS HISTORICO";
// The left join keeps commitments without a DESPESAD row; PRESTOU_CONTA is then null.
const char* const kTabelas =
    " FROM DESPES INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF AND DESFOR.DB = DESPES.DB"
    " INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA AND DESDIS.DB = DESPES.DB"
    " LEFT JOIN DESPESAD ON DESPESAD.PKEMP = DESPES.PKEMP AND DESPESAD.DB = DESPES.DB";

bool SoDigitos(const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A masked prefix: each blank matches any one character; the user's own wildcard characters are escaped.
std::string PadraoMascara(const std::string& texto) {
    // With only 04 typed, the classification mask "04.   .    .    .    " becomes
    // "04.___.____.____.____%", so the blanks hold their positions.
    std::string r;
    for (char c : texto) {
        if (c == ' ')
            r += '_';
        else if (c == '%' || c == '_' || c == '\\')
            r += std::string("\\") + c;
        else
            r += c;
    }
    return r + "%";
}

// A mask with nothing typed: only its blanks and literal characters.
bool MascaraVazia(const std::string& texto) {
    return std::none_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Montagem {
public:
    void Condicao(const std::string& sql) { condicoes_ += " AND " + sql; }
    // A condition with one bound value: `sql` names it as ":?"
    void Condicao(const std::string& sql, db::Value valor) {
        // The counter gives each value its own name: the third bound condition ends up with :P3.
        // The text must contain ":?", since replace throws std::out_of_range when find fails.
        const std::string nome = "P" + std::to_string(++n_);
        std::string s = sql;
        s.replace(s.find(":?"), 2, ":" + nome);
        Condicao(s);
        parametros_.emplace_back(nome, std::move(valor));
    }
    void Adiciona(const shell::CondicaoSQL& c) {
        if (c.sql.empty()) return;
        Condicao(c.sql);
        // These parameters keep the names they came with, so the prefix given to the shell helper
        // must not produce P1, P2 and so on.
        for (const auto& [nome, valor] : c.parametros) parametros_.emplace_back(nome, db::Value{valor});
    }
    const std::string& Texto() const { return condicoes_; }
    const ParametrosPesquisa& Parametros() const { return parametros_; }

private:
    std::string condicoes_;
    ParametrosPesquisa parametros_;
    int n_ = 0;
};

}  // namespace

std::string FormataPedido(const std::string& texto, const std::string& exercicio) {
    const std::string t = shell::Trim(texto);
    // A mask with only 12 typed arrives as "12   /", six characters once trimmed; its first five
    // trim to "12", and with fiscal year "2026" the result is "00012/26".
    const std::string numero = shell::Trim(t.substr(0, std::min<std::size_t>(5, t.size())));
    if (t.size() <= 7 && SoDigitos(numero)) {
        const std::string ano = exercicio.size() >= 4 ? exercicio.substr(2, 2) : exercicio;
        return shell::CompletaZerosEsquerda(5, std::to_string(std::stoll(numero))) + "/" + ano;
    }
    if (t.size() < 8) return {};
    return t;
}

ConsultaPesquisa MontaPesquisaEmpenho(const FiltrosEmpenho& f, const std::string& particaoDESPES) {
    Montagem m;
    auto texto = [](const std::string& s) { return db::Value{shell::Trim(s)}; };
    if (!shell::Trim(f.empenho).empty()) m.Condicao("DESPES.NEMPG = :?", texto(f.empenho));
    if (!shell::Trim(f.pedido).empty() && !MascaraVazia(f.pedido)) m.Condicao("DESPES.NUMPED = :?", texto(f.pedido));
    if (!shell::Trim(f.reserva).empty()) m.Condicao("DESPES.RESERVA = :?", texto(f.reserva));
    if (!shell::Trim(f.historico).empty())
        m.Condicao("UPPER(SUBSTRING(DESPES.PRODU FROM 1 FOR 255)) LIKE '%' || :? || '%'",
                   db::Value{os::Maiusculas(shell::Trim(f.historico))});
    if (!shell::Trim(f.conta).empty()) m.Condicao("DESDIS.BALCO STARTING WITH :?", texto(f.conta));
    if (!shell::Trim(f.processo).empty()) m.Condicao("DESPES.PROC = :?", texto(f.processo));
    if (!shell::Trim(f.vinculoCodigo).empty()) m.Condicao("DESPES.VINCODIGO = :?", texto(f.vinculoCodigo));
    if (!shell::Trim(f.vinculoGrupo).empty()) m.Condicao("DESPES.VINGRUPO STARTING WITH :?", texto(f.vinculoGrupo));
    if (f.temData) m.Condicao("DESPES.DATAE = :?", db::Value{db::DateValue{f.data, false}});
    if (!shell::Trim(f.empresa).empty()) m.Condicao("DESDIS.EMPRESA = :?", texto(f.empresa));
    if (!shell::Trim(f.ficha).empty()) m.Condicao("DESPES.FICHA = :?", texto(f.ficha));
    if (!shell::Trim(f.local).empty()) m.Condicao("DESDIS.CODLO LIKE :? ESCAPE '\\'", db::Value{PadraoMascara(shell::Trim(f.local))});
    if (!MascaraVazia(f.funcional))
        m.Condicao("DESDIS.CFPRO LIKE :? ESCAPE '\\'", db::Value{PadraoMascara(f.funcional)});
    if (!MascaraVazia(f.categoria))
        m.Condicao("DESPES.CATEC LIKE :? ESCAPE '\\'", db::Value{PadraoMascara(f.categoria)});
    m.Adiciona(shell::FiltroLikeListaEParam("DESFOR.NOME", f.nome, "NOME"));
    if (!shell::Trim(f.codif).empty()) m.Condicao("DESPES.CODIF = :?", texto(f.codif));
    if (!shell::Trim(f.tpem).empty()) m.Condicao("DESPES.TPEM = :?", db::Value{os::Maiusculas(shell::Trim(f.tpem))});
    // Both boxes checked, or neither, means no payment condition. For the open ones, 1000
    // committed with 600 paid and 100 annulled leaves 300, so the row is kept.
    if (f.pagos != f.aPagar) {
        if (f.pagos)
            m.Condicao("DESPES.VAPAG <> 0");
        else
            m.Condicao("(DESPES.VADEM - (DESPES.VAPAG + DESPES.ANULA)) > 0 AND DESPES.VADEM > 0");
    }
    // The checked groups widen one another, hence one OR condition. Without the outer parentheses
    // the OR would break out of the AND chain, past the partition condition.
    std::vector<std::string> tipos;
    if (f.orcamentaria) tipos.emplace_back("DESDIS.EXTRA = 'N'");
    if (f.restos) tipos.emplace_back("(DESDIS.BALCO STARTING WITH '3211' AND DESDIS.EXTRA = 'S')");
    if (f.extras) tipos.emplace_back("(NOT (DESDIS.BALCO STARTING WITH '3211') AND DESDIS.EXTRA = 'S')");
    if (!tipos.empty()) {
        std::string ou;
        for (const auto& t : tipos) ou += (ou.empty() ? "" : " OR ") + t;
        m.Condicao("(" + ou + ")");
    }

    ConsultaPesquisa c;
    // The 1 = 1 lets each following piece, the partition included, start with AND.
    const std::string onde = " WHERE 1 = 1" + particaoDESPES + m.Texto();
    c.sqlTotais = "SELECT COUNT(*) AS QUANT, SUM(DESPES.VADEM) AS VADEM, SUM(DESPES.VAPAG) AS VAPAG" +
                  std::string(kTabelas) + onde;
    c.parametrosTotais = m.Parametros();
    // The kinds join after the totals are built, so their parameters go only to c.parametros; the
    // totals text does not name them.
    const auto kinds = shell::FiltroItensMarcadosParam(f.tipos, "DESPES.TIPO", "TIPO");
    c.sql = std::string(kColunas) + kTabelas + onde + (kinds.sql.empty() ? "" : " AND " + kinds.sql) +
            " ORDER BY DESPES.NEMPG";
    c.parametros = m.Parametros();
    for (const auto& [nome, valor] : kinds.parametros) c.parametros.emplace_back(nome, db::Value{valor});
    return c;
}

void LimpaAposPesquisa(FiltrosEmpenho& f) {
    f.empenho.clear();
    f.processo.clear();
    f.temData = false;
    f.data = 0;
    f.ficha.clear();
    f.funcional.clear();
    f.categoria.clear();
    f.nome.clear();
    f.local.clear();
}

}  // namespace qvor::monthly::reenvio
