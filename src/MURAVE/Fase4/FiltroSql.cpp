/*
 * Turns filter values into named bind parameters and keeps beside each one the text that stands
 * for it in the display copy. A search adds a value and puts the returned ":name" in its SQL;
 * Aplica later hands the values to the query, and Exibicao writes the display texts over the same
 * names. Both work from one list, so the set that gave the names must also be the one applied.
 */
#include "MURAVE/Fase4/FiltroSql.h"

#include <charconv>
#include <cmath>

#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4 {
namespace {

// The unsigned type matters: with a signed char, the bytes of accented UTF-8 letters would be
// negative and count as blanks.
bool EhBrancoOuControle(unsigned char c) { return c <= 32 || c == 127; }

bool CaractereDeNome(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The text without the blanks and control characters at both ends.
std::string_view AparaTextoFiltro(std::string_view texto) {
    size_t i = 0, f = texto.size();
    while (i < f && EhBrancoOuControle(static_cast<unsigned char>(texto[i]))) ++i;
    while (f > i && EhBrancoOuControle(static_cast<unsigned char>(texto[f - 1]))) --f;
    return texto.substr(i, f - i);
}

}  // namespace

std::string EscaparTextoFiltro(std::string_view texto) {
    std::string r;
    for (char c : AparaTextoFiltro(texto)) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r;
}

std::string ValidarNumeroFiltro(std::string_view texto) {
    const std::string digitado = os::Aparar(texto);
    std::string s;
    // Only plain spaces are removed inside the text; a tab there stays and fails the digit check.
    for (char c : digitado)
        if (c != ' ') s += c;
    // Without a comma the point is the decimal separator, so "1.234" stays 1.234. Two commas
    // become two points and are refused below.
    if (s.find(',') != std::string::npos) {
        std::string t;
        for (char c : s)
            if (c != '.') t += (c == ',' ? '.' : c);
        s = t;
    }
    bool valido = !s.empty();
    int pontos = 0;
    for (size_t i = 0; i < s.size() && valido; ++i) {
        const char c = s[i];
        if (c == '.')
            ++pontos;
        else if (c == '-')
            valido = i == 0;
        else if (c < '0' || c > '9')
            valido = false;
    }
    if (pontos > 1) valido = false;
    if (valido) {
        double v = 0;
        // Catches what the loop lets through: "-" or "." without a digit, and a number too large
        // for a double.
        const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
        valido = erro == std::errc() && fim == s.data() + s.size() && std::isfinite(v);
    }
    if (!valido) throw EMuraveFiltroInvalido("O valor \"" + digitado + "\" não é um número válido.");
    // The text is returned rather than v, so Numero can make a decimal of the typed digits without
    // passing through binary.
    return s;
}

std::string MaiusculasFiltro(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c >= 'a' && c <= 'z') {
            r += static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < texto.size()) {
            // U+00E0..U+00FE (but U+00F7, the division sign) have their capital 0x20 below
            const unsigned char d = static_cast<unsigned char>(texto[i + 1]);
            // Both bytes of the letter are consumed together: "é", C3 A9, becomes C3 89, "É".
            r += static_cast<char>(c);
            r += static_cast<char>((d >= 0xA0 && d <= 0xBE && d != 0xB7) ? d - 0x20 : d);
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

std::string CondicaoExercicio(std::string_view ATipo, int AAno) {
    // Checked before the kind, so a bad year is reported even for an unknown kind. The condition
    // holds only the parameter's name; the caller must define its value.
    if (AAno < kPrimeiroExercicioSelecao || AAno > kUltimoExercicioSelecao)
        throw EMuraveFiltroInvalido("Exercício " + std::to_string(AAno) + " inválido para a seleção.");
    if (ATipo == "Edital") return "EXTRACT(YEAR FROM CL.DATAE) = :EXERCICIO";
    // The first date that is not null decides the year: DTHOM, then DTENC, then DATAE.
    if (ATipo == "Licitacao") return "EXTRACT(YEAR FROM COALESCE(CL.DTHOM, CL.DTENC, CL.DATAE)) = :EXERCICIO";
    if (ATipo == "Ata") return "EXTRACT(YEAR FROM COALESCE(RP.DTDOCUM, CLIC.DTHOM, CLIC.DATAE)) = :EXERCICIO";
    // The year is cut from the first four characters of the number, hence the comparison with a
    // text parameter.
    if (ATipo == "Ajuste") return "SUBSTRING(CAST(AA.NUMAJUSTE AS VARCHAR(30)) FROM 1 FOR 4) = :EXERCICIO_TEXTO";
    if (ATipo == "Empenho")
        return "CAST(COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) AS VARCHAR(4)) = :EXERCICIO_TEXTO";
    throw EMuraveFiltroInvalido("Tipo de documento \"" + std::string(ATipo) + "\" sem filtro de exercício.");
}

std::string DataSqlExibicao(db::TDateTime valor) { return "'" + db::FormatDateISO(db::DateOf(valor)) + "'"; }

std::string TParametrosSql::Novo(db::Value valor, std::string exibicao) {
    return Define("F" + std::to_string(proximo_++), valor, std::move(exibicao));
}

std::string TParametrosSql::Texto(std::string_view valor) {
    // the value the display shows between quotes, without the doubled quotes a literal needs
    return Novo(std::string(AparaTextoFiltro(valor)), "'" + EscaparTextoFiltro(valor) + "'");
}

std::string TParametrosSql::Numero(const std::string& normalizado) {
    // Expects the point as decimal separator and no thousands marks, the form ValidarNumeroFiltro
    // returns.
    return Novo(db::Decimal::Parse(normalizado), normalizado);
}

std::string TParametrosSql::Inteiro(std::int64_t valor) { return Novo(valor, std::to_string(valor)); }

std::string TParametrosSql::Data(db::TDateTime valor) {
    return Novo(db::DateValue{db::DateOf(valor), false}, DataSqlExibicao(valor));
}

std::string TParametrosSql::Define(const std::string& nome, const db::Value& valor, std::string exibicao) {
    // A name already present, ignoring case, gets the new value in place, so names stay unique and
    // the last definition wins.
    for (auto& i : itens_)
        if (os::IguaisSemCaixa(i.nome, nome)) {
            i.valor = valor;
            i.exibicao = std::move(exibicao);
            return ":" + nome;
        }
    itens_.push_back({nome, valor, std::move(exibicao)});
    return ":" + nome;
}

void TParametrosSql::Aplica(db::Query& q) const {
    // Names the query does not use are skipped, so one set can serve statements that use only some
    // of its values.
    for (const auto& i : itens_)
        if (db::Param* p = q.FindParam(i.nome)) p->SetValue(i.valor);
}

std::string TParametrosSql::Exibicao(std::string_view sql) const {
    std::string r;
    r.reserve(sql.size());
    char aspas = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Text between quotes is copied unchanged, so a colon inside a literal is not taken for a
        // parameter. A doubled quote closes and reopens the literal, with the same result.
        if (aspas) {
            r += c;
            if (c == aspas) aspas = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            aspas = c;
            r += c;
            continue;
        }
        if (c == ':' && i + 1 < sql.size() && CaractereDeNome(sql[i + 1]) && (i == 0 || !CaractereDeNome(sql[i - 1]))) {
            // The whole name is read before the search, so :F1 is not replaced inside :F10.
            size_t f = i + 1;
            while (f < sql.size() && CaractereDeNome(sql[f])) ++f;
            const std::string_view nome = sql.substr(i + 1, f - i - 1);
            const Item* achado = nullptr;
            for (const auto& it : itens_)
                if (os::IguaisSemCaixa(it.nome, nome)) achado = &it;
            if (achado) {
                r += achado->exibicao;
                // Continues after the name. The inserted text is not scanned again, so a colon
                // within a value stays as it is; an unknown name is copied with its colon.
                i = f - 1;
                continue;
            }
        }
        r += c;
    }
    return r;
}

}  // namespace qvor::murave::fase4
