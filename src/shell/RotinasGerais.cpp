/*
 * Turns loose text and numbers into the fixed forms that screens, generated documents and SQL
 * filters use. Apart from the folder and memory-table helpers, the routines build new values from
 * their arguments and share no changing state. Small helpers carry the rest: Trim and StrToInt sit
 * under the code and version readers, the UTF-8 decode and encode pair under whatever counts or
 * maps characters, and ErroInteiroInvalido supplies the error StrToInt throws. The SQL filters run
 * in one line: split the list into terms, build one comparison per term, then join them, either as
 * quoted literals or as named parameters.
 */
#include "shell/RotinasGerais.h"

#include "shell/Utf8Interno.h"

#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/os/FormatoNumero.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

#include <sys/utsname.h>

#ifndef QVOR_VERSAO_EXECUTAVEL
// Used only when the build defines no version, so the program still compiles and reports four
// zeros.
#define QVOR_VERSAO_EXECUTAVEL "0.0.0.0"
#endif

namespace qvor::shell {

using detalhe::AnexaUtf8;
using detalhe::CodificaUtf8;
using detalhe::DecodificaUtf8;

// Builds the error without throwing it; the caller throws, passing the text as it received it,
// sign included.
ErroConversao ErroInteiroInvalido(std::string_view texto) {
    return ErroConversao(texto, "'" + std::string(texto) + "' não é um valor inteiro válido");
}

// Bytes are compared as unsigned because UTF-8 bytes above 127 may be negative as plain char and
// would then count as blanks, cutting accented letters at the ends. A text made only of blanks
// ends with ini equal to fim and gives an empty string.
std::string Trim(std::string_view t) {
    std::size_t ini = 0;
    std::size_t fim = t.size();
    while (ini < fim && static_cast<unsigned char>(t[ini]) <= 32) ++ini;
    while (fim > ini && static_cast<unsigned char>(t[fim - 1]) <= 32) --fim;
    return std::string(t.substr(ini, fim - ini));
}

// Does not trim: " 5" is refused, so callers that accept outer blanks call Trim first.
int StrToInt(std::string_view texto) {
    std::string_view t = texto;
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    // Catches both an empty text and a lone sign.
    if (t.empty()) throw ErroInteiroInvalido(texto);
    long long valor = 0;
    for (char c : t) {
        if (c < '0' || c > '9') throw ErroInteiroInvalido(texto);
        valor = valor * 10 + (c - '0');
        // Testing inside the loop stops a long run of digits before valor can overflow. The bound
        // is one above the largest int so that "-2147483648" gets through; the check after the
        // sign is applied then refuses the same digits without a minus.
        if (valor > 2147483648LL) throw ErroInteiroInvalido(texto);
    }
    if (negativo) valor = -valor;
    if (valor > 2147483647LL) throw ErroInteiroInvalido(texto);
    return static_cast<int>(valor);
}

// --- version -------------------------------------------------------------------------------------

std::string VersaoCompletaPrograma() { return VersaoExecutavel("", "", QVOR_VERSAO_EXECUTAVEL); }

std::string VersaoExecutavel(std::string_view prefixo, std::string_view parte) {
    return VersaoExecutavel(prefixo, parte, QVOR_VERSAO_EXECUTAVEL);
}

std::string VersaoExecutavel(std::string_view prefixo, std::string_view parte, std::string_view versaoCompleta) {
    std::array<unsigned long, 4> componentes{0, 0, 0, 0};
    std::size_t indice = 0;
    std::size_t inicio = 0;
    // The test is <= because the last piece ends at size() and moves inicio to size() + 1, which
    // ends the loop.
    while (indice < componentes.size() && inicio <= versaoCompleta.size()) {
        std::size_t ponto = versaoCompleta.find('.', inicio);
        if (ponto == std::string_view::npos) ponto = versaoCompleta.size();
        const std::string_view pedaco = versaoCompleta.substr(inicio, ponto - inicio);
        unsigned long valor = 0;
        // A piece that does not start with a digit leaves valor at 0, and one such as "5b" gives
        // 5; neither raises an error.
        std::from_chars(pedaco.data(), pedaco.data() + pedaco.size(), valor);
        componentes[indice++] = valor;
        inicio = ponto + 1;
    }
    const std::string p = Trim(parte);
    if (!p.empty()) {
        // The character '1' to '4' becomes index 0 to 3, hence the exact length and range test
        // before it.
        if (p.size() == 1 && p[0] >= '1' && p[0] <= '4') return std::to_string(componentes[p[0] - '1']);
        return {};
    }
    std::string completa = std::to_string(componentes[0]) + "." + std::to_string(componentes[1]) + "." +
                           std::to_string(componentes[2]) + "." + std::to_string(componentes[3]);
    // Trim only decides whether there is a prefix; the prefix itself is written with its own
    // blanks.
    if (Trim(prefixo).empty()) return completa;
    return std::string(prefixo) + " (" + completa + ")";
}

// --- texts and numbers ---------------------------------------------------------------------------

std::string FormataCodigoNumerico(std::string_view texto, int anoExercicio) {
    const std::string t = Trim(texto);
    if (t.empty()) return {};
    const int valor = StrToInt(t);
    // A minimum width, not a limit: "12345" keeps its five digits in any year.
    const int largura = anoExercicio >= 2027 ? 4 : 3;
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in 32 bits.
    const long long absoluto = std::llabs(static_cast<long long>(valor));
    std::string digitos = std::to_string(absoluto);
    // Zeros are added before the sign is put back, so "-7" becomes "-007".
    if (digitos.size() < static_cast<std::size_t>(largura)) digitos.insert(0, largura - digitos.size(), '0');
    return valor < 0 ? "-" + digitos : digitos;
}

std::string SoNumerosLetras(std::string_view texto, int anoExercicio) {
    std::string saida;
    for (char c : texto) {
        // Works on bytes: those of an accented letter fall outside both ranges, so the whole
        // letter drops out. Lower-case letters are dropped too, not converted.
        if ((c >= '0' && c <= '9') || (anoExercicio >= 2026 && c >= 'A' && c <= 'Z')) saida.push_back(c);
    }
    return saida;
}

// Year 0 lies below the 2026 limit, which leaves only the digit test active.
std::string SoNumeros(std::string_view texto) { return SoNumerosLetras(texto, 0); }

std::string RemoveEspacos(std::string_view texto) {
    std::string saida;
    for (char c : texto)
        if (c != ' ' && c != '\x1F') saida.push_back(c);
    return saida;
}

bool SistemaNaoEhXP() {
    struct utsname u {};
    // With no description to search, the answer is the same as when "XP" is absent.
    if (uname(&u) != 0) return true;
    std::string descricao = std::string(u.sysname) + " " + u.release + " " + u.version;
    for (char& c : descricao) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return descricao.find("XP") == std::string::npos;
}

std::string TipoConvenioMurave(std::string_view codigo, std::string_view estadoCliente, int exercicioCliente) {
    // This path returns the code untrimmed and unchecked, so a non-number raises no error here.
    // The state must be exactly "SP" in capitals once trimmed.
    if (Trim(estadoCliente) != "SP" || exercicioCliente < 2020) return std::string(codigo);
    const std::string t = Trim(codigo);
    if (t.empty()) return {};
    // The position is the incoming code: 9 gives "08" and 10 gives "07". Codes 7 and 8 both give
    // "09", so the result cannot be mapped back.
    static constexpr std::array<const char*, 15> kCodigosTribunal{
        "00", "01", "02", "03", "04", "05", "06", "09", "09", "08", "07", "11", "10", "13", "12"};
    // Conversion comes before the range test, so "abc" raises the error while "15" gives empty.
    const int n = StrToInt(t);
    if (n < 0 || n > 14) return {};
    return kCodigosTribunal[static_cast<std::size_t>(n)];
}

bool DataVazia(std::string_view texto) {
    static constexpr std::array<std::string_view, 10> kVazias{
        "30.12.1899", "12.30.1899", "30/12/1899", "12/30/1899", "30121899",
        "12301899",   "/  /",       "00/00/0000", "00.00.0000", "00000000"};
    // Trimming also reduces an unfilled date mask, "  /  /    ", to the "/  /" kept in the table.
    const std::string t = Trim(texto);
    if (t.empty()) return true;
    for (std::string_view v : kVazias) {
        if (t == v) return true;
    }
    return false;
}

bool EhNumero(std::string_view texto) {
    return !texto.empty() && std::string_view("0123456789").find(texto) != std::string_view::npos;
}

bool TextoEmBranco(std::string_view texto) {
    for (char c : texto) {
        // Only the space counts here, unlike in Trim: a text holding a tab is not blank.
        if (c != ' ') return false;
    }
    return true;
}

std::string CopiaDireita(std::string_view texto, int quantidade) {
    // Decoded so that the cut falls between characters; counting bytes could split an accented
    // letter.
    const std::u32string t = DecodificaUtf8(texto);
    // Must come before the casts below, where a negative number would turn into a huge size.
    if (quantidade < 0) quantidade = 0;
    if (t.size() <= static_cast<std::size_t>(quantidade)) return std::string(texto);
    return CodificaUtf8(std::u32string_view(t).substr(t.size() - static_cast<std::size_t>(quantidade)));
}

std::string ReplicaCaractere(int quantidade, std::string_view caractere) {
    std::string saida;
    // A zero or negative count never enters the loop and gives an empty text.
    for (int i = 0; i < quantidade; ++i) saida += caractere;
    return saida;
}

// The result has exactly largura characters: with 4, "7" gives "0007" and "12.345-6" gives "3456",
// the leading digits being lost.
std::string NumeroComZeros(std::string_view texto, int largura) {
    std::string digitos;
    for (char c : texto) {
        // EhNumero looks for its argument inside the digit sequence, so it is a digit test only
        // when given one character at a time.
        if (EhNumero(std::string_view(&c, 1))) digitos.push_back(c);
    }
    if (digitos.size() < static_cast<std::size_t>(std::max(largura, 0))) {
        digitos.insert(0, static_cast<std::size_t>(largura) - digitos.size(), '0');
    }
    return CopiaDireita(digitos, largura);
}

std::string FormataCodigoAplicacao(std::string_view texto) { return std::string(texto); }

std::string TrocaEspacoPorSublinhado(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida) {
        if (c == ' ') c = '_';
    }
    return saida;
}

std::string UltimoCaractereMaiusculo(std::string_view texto) {
    const std::u32string t = DecodificaUtf8(texto);
    if (t.empty()) return {};
    char32_t c = t.back();
    // Only a to z are shifted; an accented last letter is returned as it is.
    if (c >= U'a' && c <= U'z') c -= 32;
    std::string saida;
    AnexaUtf8(saida, c);
    return saida;
}

// Unlike NumeroComZeros, it keeps every character and never shortens a longer text.
std::string CompletaZerosEsquerda(int largura, std::string_view texto) {
    // Width is counted in characters: "ção" has 5 bytes but 3 characters, so a width of 5 gives
    // "00ção".
    const std::size_t tamanho = DecodificaUtf8(texto).size();
    std::string saida(texto);
    if (largura > 0 && tamanho < static_cast<std::size_t>(largura)) {
        saida.insert(0, static_cast<std::size_t>(largura) - tamanho, '0');
    }
    return saida;
}

std::string FormataMoeda(const qvor::db::Decimal& valor, const qvor::os::FormatoNumero& formato) {
    std::string texto = formato.FormatarDecimal(valor.ToString(), "#,0.00;-#,0.00");
    // Both marks are exchanged in a single pass; replacing one and then the other over the whole
    // text would turn them all into the same mark.
    for (char& c : texto) {
        if (c == '.') c = ',';
        else if (c == ',') c = '.';
    }
    return texto;
}

qvor::db::Decimal ArredondaValor(const qvor::db::Decimal& valor, int decimais) {
    return valor.Round(decimais);
}

// Rounds on the decimal digits rather than by multiplying. For 0.125 and 2 decimals the digits are
// "125..." with exponent -1, so 2 digits are kept; the next is '5', "12" becomes "13", and "13e-2"
// reads back as 0.13. A negative decimais works as well: 1250 with -2 gives 1300.
double ArredondaValor(double valor, int decimais) {
    // Infinity and NaN are written without an exponent, which the parsing below depends on.
    if (!std::isfinite(valor) || valor == 0.0) return valor;
    // The value with 18 significant digits: d.ddddddddddddddddde<exp>.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 17);
    const std::string_view texto(buf, static_cast<std::size_t>(r.ptr - buf));
    const bool negativo = texto[0] == '-';
    const std::string_view corpo = negativo ? texto.substr(1) : texto;
    const std::size_t posE = corpo.find('e');
    std::string digitos;
    for (char c : corpo.substr(0, posE)) {
        if (c != '.') digitos.push_back(c);
    }
    int expoente = 0;
    std::string_view textoExp = corpo.substr(posE + 1);
    // std::from_chars does not accept a leading '+', which std::to_chars writes for exponents of
    // zero or more.
    if (!textoExp.empty() && textoExp[0] == '+') textoExp.remove_prefix(1);
    std::from_chars(textoExp.data(), textoExp.data() + textoExp.size(), expoente);

    // Digit k of `digitos` weighs 10^(expoente - k); keep the digits weighing 10^-decimais or more.
    const int manter = expoente + decimais + 1;
    // Every available digit is at or above the last kept place, so there is nothing to round.
    if (manter >= static_cast<int>(digitos.size())) return valor;
    // The first digit lies at least two places below the last kept one, so it cannot round up:
    // 0.0004 with 2 decimals gives zero. The sign is kept on the zero.
    if (manter < 0) return negativo ? -0.0 : 0.0;
    std::string inteiro = digitos.substr(0, static_cast<std::size_t>(manter));
    // With manter at 0, inteiro is empty and the first digit alone decides: 0.006 with 2 decimals
    // becomes "1e-2", while 0.004 falls to the zero below.
    if (digitos[static_cast<std::size_t>(manter)] >= '5') {
        // The carry runs left over the nines. For 9.996 with 2 decimals, "999" turns into "000"
        // and gains a leading "1", giving "1000e-2", which is 10.
        int i = static_cast<int>(inteiro.size()) - 1;
        while (i >= 0 && inteiro[static_cast<std::size_t>(i)] == '9') inteiro[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) ++inteiro[static_cast<std::size_t>(i)];
        else inteiro.insert(0, "1");
    }
    if (inteiro.empty()) return negativo ? -0.0 : 0.0;
    const std::string numero = (negativo ? "-" : "") + inteiro + "e" + std::to_string(-decimais);
    double resultado = 0.0;
    std::from_chars(numero.data(), numero.data() + numero.size(), resultado);
    return resultado;
}

int UltimoDiaMes(int mes, int ano) {
    // Checked here because chrono accepts an invalid month without raising anything.
    if (mes < 1 || mes > 12) throw std::invalid_argument("Mês inválido: " + std::to_string(mes));
    using namespace std::chrono;
    // The calendar type handles leap years: February gives 29 in 2024 and 28 in 1900.
    const year_month_day_last ultimo{year{ano} / month{static_cast<unsigned>(mes)} / last};
    return static_cast<int>(static_cast<unsigned>(ultimo.day()));
}

std::string RemoveAcentos(std::string_view texto) {
    // Built once, on the first call, and only read afterwards. Each entry maps one character to
    // one ASCII character, so the number of characters never changes: "São João & Cia" gives "Sao
    // Joao E Cia".
    static const std::map<char32_t, char> kTabela = [] {
        std::map<char32_t, char> m;
        auto poe = [&m](std::u32string_view de, char por) {
            for (char32_t c : de) m[c] = por;
        };
        poe(U"âãáàä", 'a');
        poe(U"êéèë", 'e');
        poe(U"îíìï", 'i');
        poe(U"ôõóòö", 'o');
        poe(U"ûúùü", 'u');
        poe(U"ç", 'c');
        poe(U"ÀÂÃÁÄ", 'A');
        poe(U"ÊÉÈË", 'E');
        poe(U"ÍÌÏ", 'I');
        poe(U"ÔÕÓÒÖ", 'O');
        poe(U"ÛÚÙÜ", 'U');
        poe(U"Ç", 'C');
        poe(U"º°", 'o');
        poe(U"ª", 'a');
        poe(U"\u2021", 'c');  // byte 135 of Windows-1252
        poe(U"&", 'E');
        poe(U"*?!@#´`¨^~\"><§¢¬£³²¹',\x0C\x1F", ' ');
        return m;
    }();
    std::string saida;
    saida.reserve(texto.size());
    for (char32_t c : DecodificaUtf8(texto)) {
        const auto it = kTabela.find(c);
        if (it != kTabela.end()) saida.push_back(it->second);
        else AnexaUtf8(saida, c);
    }
    return saida;
}

std::string FiltraCaracteresValidos(std::string_view texto) {
    // A list of what may stay: anything else, such as line breaks, "_", "=", "<" or "è", vanishes
    // with no blank in its place.
    static constexpr std::u32string_view kPermitidos =
        U" àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜº°ª#$%´`¨^~\"',.;:/?]}[{!@&*()+-\\|";
    std::string saida;
    saida.reserve(texto.size());
    for (char32_t c : DecodificaUtf8(texto)) {
        const bool alfanumerico = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        if (alfanumerico || kPermitidos.find(c) != std::u32string_view::npos) AnexaUtf8(saida, c);
    }
    return saida;
}

bool VerificaDiretorio(const std::filesystem::path& pasta, bool criar) {
    // The error_code overloads turn a failure, such as a denied permission, into false instead of
    // an exception.
    std::error_code ec;
    if (std::filesystem::is_directory(pasta, ec)) return true;
    if (!criar || pasta.empty()) return false;
    std::filesystem::create_directories(pasta, ec);
    // Asks again instead of using the result of create_directories, which is false when it created
    // nothing, for instance because another process had just made the folder.
    return std::filesystem::is_directory(pasta, ec);
}

void OrdenaDataSet(qvor::db::MemTable& tabela, const std::string& campos) {
    // Names come from campos exactly as written, so "A;B" and "A; B" are different indexes and do
    // not toggle each other.
    const std::string asc = campos + "_index_asc";
    const std::string desc = campos + "_index_desc";
    // Must be read before the deletions below, which remove the current index.
    const bool estavaAscendente = tabela.IndexName() == asc;
    if (!tabela.IndexName().empty()) tabela.DeleteIndex(tabela.IndexName());
    // Either name may remain from an earlier sort without being the current index, so both are
    // cleared before one is added again.
    tabela.DeleteIndex(asc);
    tabela.DeleteIndex(desc);
    qvor::db::IndexDef indice;
    indice.name = estavaAscendente ? desc : asc;
    std::size_t inicio = 0;
    while (inicio <= campos.size()) {
        std::size_t fim = campos.find(';', inicio);
        if (fim == std::string::npos) fim = campos.size();
        std::string campo = Trim(std::string_view(campos).substr(inicio, fim - inicio));
        if (!campo.empty()) indice.fields.push_back(std::move(campo));
        inicio = fim + 1;
    }
    // One flag per field, all alike: the whole key runs in one direction.
    indice.descending.assign(indice.fields.size(), estavaAscendente);
    tabela.AddIndex(indice);
    tabela.SetIndexName(indice.name);
}

// --- SQL conditions ------------------------------------------------------------------------------

std::string LiteralSQL(std::string_view texto) {
    // Doubling the quote keeps it inside the literal: D'AVILA becomes 'D''AVILA'.
    std::string saida = "'";
    for (char c : texto) {
        if (c == '\'') saida += "''";
        else saida.push_back(c);
    }
    saida += "'";
    return saida;
}

namespace {

// The list's terms, trimmed and upper-cased (a to z); empty terms dropped.
std::vector<std::string> TermosDaLista(std::string_view lista) {
    std::vector<std::string> termos;
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        std::size_t fim = lista.find(';', inicio);
        if (fim == std::string_view::npos) fim = lista.size();
        std::string termo = Trim(lista.substr(inicio, fim - inicio));
        for (char& c : termo) {
            // Matches the Upper(campo) on the other side of the comparison.
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        // An empty term would become the pattern "%", which matches any non-null value and would
        // cancel an OR filter.
        if (!termo.empty()) termos.push_back(std::move(termo));
        inicio = fim + 1;
    }
    return termos;
}

// LIKE reads "_" as any single character, so "A&B" finds "A&B" as well as "A-B".
std::string TrocaEComercial(std::string_view lista) {
    std::string saida(lista);
    for (char& c : saida) {
        if (c == '&') c = '_';
    }
    return saida;
}

// One comparison per term; `montaValor` gives the pattern of term i.
template <typename Monta>
std::string JuntaComparacoes(const std::vector<std::string>& termos, std::string_view campo, std::string_view operador,
                             Monta montaValor) {
    // montaValor is called once per term, in ascending order. The parameter forms depend on this,
    // since their callback also appends the bound value.
    std::string sql;
    for (std::size_t i = 0; i < termos.size(); ++i) {
        if (i > 0) sql += operador;
        sql += "Upper(" + std::string(campo) + ") LIKE " + montaValor(i);
    }
    return sql;
}

// "SILVA;JOSE" gives "SILVA%" and then "%JOSE%": the text must start with the first term and may
// hold the others in any order.
std::string PadraoE(const std::vector<std::string>& termos, std::size_t i) {
    return i == 0 ? termos[i] + "%" : "%" + termos[i] + "%";
}

}  // namespace

std::string FiltroLikeLista(std::string_view campo, std::string_view lista) {
    const auto termos = TermosDaLista(lista);
    if (termos.empty()) return {};
    // The parentheses keep the OR group whole when the caller joins it to other conditions with
    // AND.
    return "(" + JuntaComparacoes(termos, campo, " OR ", [&](std::size_t i) { return LiteralSQL(termos[i] + "%"); }) + ")";
}

std::string FiltroLikeListaE(std::string_view campo, std::string_view lista) {
    const auto termos = TermosDaLista(TrocaEComercial(lista));
    if (termos.empty()) return {};
    return JuntaComparacoes(termos, campo, " AND ", [&](std::size_t i) { return LiteralSQL(PadraoE(termos, i)); });
}

std::string FiltroItensMarcados(const std::vector<ItemMarcado>& itens, std::string_view campo) {
    std::string sql;
    for (const ItemMarcado& item : itens) {
        if (!item.marcado) continue;
        // Tests the text built so far, not the position, because unchecked items before this one
        // add nothing.
        if (!sql.empty()) sql += " OR ";
        // A comparison with "=" is never true for NULL, so the empty caption needs its own test.
        if (item.legenda.empty()) sql += std::string(campo) + " IS NULL";
        else sql += std::string(campo) + " = " + LiteralSQL(item.legenda);
    }
    return sql.empty() ? sql : "(" + sql + ")";
}

// Parameter names depend only on the prefix and the position, so two conditions joined in one
// statement need different prefixes.
CondicaoSQL FiltroLikeListaParam(std::string_view campo, std::string_view lista, std::string_view prefixo) {
    CondicaoSQL c;
    const auto termos = TermosDaLista(lista);
    if (termos.empty()) return c;
    c.sql = "(" + JuntaComparacoes(termos, campo, " OR ", [&](std::size_t i) {
                const std::string nome = std::string(prefixo) + std::to_string(i + 1);
                // The value is bound as it is, without doubling quotes, and the "%" travels inside
                // it. Numbers have no gaps because empty terms were dropped earlier.
                c.parametros.emplace_back(nome, termos[i] + "%");
                return ":" + nome;
            }) + ")";
    return c;
}

CondicaoSQL FiltroLikeListaEParam(std::string_view campo, std::string_view lista, std::string_view prefixo) {
    CondicaoSQL c;
    const auto termos = TermosDaLista(TrocaEComercial(lista));
    if (termos.empty()) return c;
    c.sql = JuntaComparacoes(termos, campo, " AND ", [&](std::size_t i) {
        const std::string nome = std::string(prefixo) + std::to_string(i + 1);
        // Stored in the same order as the names in the SQL, with the same patterns as the literal
        // form.
        c.parametros.emplace_back(nome, PadraoE(termos, i));
        return ":" + nome;
    });
    return c;
}

CondicaoSQL FiltroItensMarcadosParam(const std::vector<ItemMarcado>& itens, std::string_view campo,
                                     std::string_view prefixo) {
    CondicaoSQL c;
    for (const ItemMarcado& item : itens) {
        if (!item.marcado) continue;
        if (!c.sql.empty()) c.sql += " OR ";
        if (item.legenda.empty()) {
            c.sql += std::string(campo) + " IS NULL";
        } else {
            // Numbered by parameters already bound, not by item: checked "A", "" and "B" give
            // :ITEM1, IS NULL and :ITEM2.
            const std::string nome = std::string(prefixo) + std::to_string(c.parametros.size() + 1);
            c.sql += std::string(campo) + " = :" + nome;
            c.parametros.emplace_back(nome, item.legenda);
        }
    }
    // Added only around a real condition, so that nothing checked still gives an empty text and
    // not "()".
    if (!c.sql.empty()) c.sql = "(" + c.sql + ")";
    return c;
}

}  // namespace qvor::shell
