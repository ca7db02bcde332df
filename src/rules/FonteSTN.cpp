// The national treasury's (STN) sources: the accepted codes and complements of each fiscal year, the
// list of codes for SQL, the look-up in FONTE_STN and the derivation from a state's classification.
#include <algorithm>
#include <functional>
#include <regex>

#include "pcasp/Texto.h"
#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

const TTabelaFaixas& TabelaFonteSTN() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosFonteSTN, "FonteSTN", {false, false});
    return t;
}

const TTabelaFaixas& TabelaComplementoSTN() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosComplementoSTN, "ComplementoSTN", {false, false});
    return t;
}

namespace {

// The form of a period: up to 2021 source and detail (7 digits after the leading one), from 2022 the
// source (3 digits); the leading digits of each.
struct FormaSTN {
    int64_t base;                 // 10^7 or 10^3
    std::vector<int64_t> digitos; // leading digits
};
// The base splits a code's whole number: the quotient is the leading digit and the remainder the
// value looked up in the year's row. RETORNA_LISTA_FONTE_STN uses the same form the other way
// round, to write codes from values.
FormaSTN Forma(int ano) {
    if (ano <= 2021) return {10000000, {1, 2}};
    return {1000, {1, 2, 9}};
}

// The code's digits as one whole number ("0" when none).
int64_t ValorCodigo(const std::string& F) {
    // Dots and other separators are dropped, so "1.500" and "1500" both give 1500. An empty code
    // becomes 0 instead of reaching the conversion as an empty text.
    std::string d = shell::SoNumeros(F);
    if (Trim(d).empty()) d = "0";
    return LeInteiro(d);
}

// One derivation: the parts of a cell joined ("FONGRUPO", ".", "characters 2 to 4 of FONCODIGO").
struct Derivacao {
    std::vector<std::string> estados;  // empty: any other
    std::string formula;
};

// Rows keep the order of the data, which matters because Deriva takes the first that fits. An "any
// other" row has no states and fits every state, so it must come after the rows that name theirs.
std::vector<Derivacao> LeDerivacoes(const char* dados, std::string_view nome) {
    std::vector<Derivacao> r;
    static const std::regex aspas("\"([^\"]*)\"");
    for (const auto& l : LeArquivoDados(dados, nome, 2)) {
        Derivacao d;
        if (l[0] != "any other")
            for (std::sregex_iterator it(l[0].begin(), l[0].end(), aspas), fim; it != fim; ++it)
                d.estados.push_back((*it)[1]);
        d.formula = l[1];
        r.push_back(std::move(d));
    }
    return r;
}

// Characters [de, ate] of a text, counted from 1; what there is of them.
std::string Caracteres(const std::string& s, std::size_t de, std::size_t ate) {
    // A start of 0 or past the end gives an empty text; an end past the text is cut short.
    // Characters 2 to 4 of "12345" are "234", and of "12" just "2".
    if (de < 1 || de > s.size()) return {};
    return s.substr(de - 1, ate - de + 1);
}

std::size_t Numeral(const std::string& palavra) {
    // The index is the value, so the two empty entries hold the places of 0 and 1. Words outside
    // the list must be written in digits, or stoul throws.
    static const char* const nomes[] = {"", "", "two", "three", "four", "five", "six", "seven", "eight"};
    for (std::size_t i = 2; i < std::size(nomes); ++i)
        if (palavra == nomes[i]) return i;
    return static_cast<std::size_t>(std::stoul(palavra));
}

// Evaluates a formula: parts separated by ", " — "text" in quotes, a field, "characters a to b of F",
// "the first character of F", "the first n characters of F".
std::string Avalia(const std::string& formula, const std::function<const std::string&(const std::string&)>& campo) {
    // Each match runs up to its comma or the end of the formula. Groups: 1 quoted text; 2 to 4 a
    // range and its field; 5 the field of a first character; 6 and 7 a count and its field; 8 a
    // whole field. With FONGRUPO "1" and FONCODIGO "0500", the formula FONGRUPO, ".", characters 2
    // to 4 of FONCODIGO gives "1.500".
    static const std::regex parte(
        R"re(\s*(?:"([^"]*)"|characters (\d+) to (\d+) of (\w+)|the first character of (\w+)|the first (\w+) characters of (\w+)|(\w+))\s*(?:,|$))re");
    std::string r;
    for (std::sregex_iterator it(formula.begin(), formula.end(), parte), fim; it != fim; ++it) {
        const auto& m = *it;
        if (m[1].matched) r += m[1];
        else if (m[2].matched) r += Caracteres(campo(m[4]), std::stoul(m[2]), std::stoul(m[3]));
        else if (m[5].matched) r += Caracteres(campo(m[5]), 1, 1);
        else if (m[6].matched) r += Caracteres(campo(m[7]), 1, Numeral(m[6]));
        else if (m[8].matched) r += campo(m[8]);
    }
    return r;
}

// No row for the state gives an empty text, which the validations then read as the number 0.
std::string Deriva(const std::vector<Derivacao>& tabela, const std::string& uf,
                   const std::function<const std::string&(const std::string&)>& campo) {
    for (const Derivacao& d : tabela)
        if (d.estados.empty() || std::find(d.estados.begin(), d.estados.end(), uf) != d.estados.end())
            return Avalia(d.formula, campo);
    return {};
}

}  // namespace

bool TVerificacoesCadastro::VALIDA_FONTESTN(const std::string& F) {
    const int64_t v = ValorCodigo(F);
    const int ano = Ano();
    const TFaixaRegra* l = TabelaFonteSTN().Escolhe("", ano);
    if (!l) return true;
    // A row that accepts everything is answered before the split, so not even the leading digit is
    // checked.
    if (l->regra == TipoRegra::Aceita) return true;
    const FormaSTN forma = Forma(ano);
    // In 2023, "1.500" is 1500: digit 1, value 500. A code that is too short or too long fails
    // here as well: "500" gives 0 and "12.500" gives 12, neither of them a leading digit.
    const int64_t digito = v / forma.base;
    if (std::find(forma.digitos.begin(), forma.digitos.end(), digito) == forma.digitos.end()) return false;
    return l->AceitaValor(v % forma.base);
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTESTN(const std::string& F) {
    const int64_t v = ValorCodigo(F);
    // Before its first list year every complement is accepted, as the sources are before theirs.
    const TFaixaRegra* l = TabelaComplementoSTN().Escolhe("", Ano());
    return !l || l->AceitaValor(v);
}

// Gives the codes quoted and separated by commas, each leading digit with all of the year's values
// in turn. The result is empty before 2019 and when the year's row is not a list of values, so the
// caller must allow for an empty list.
std::string TVerificacoesCadastro::RETORNA_LISTA_FONTE_STN() {
    const int ano = Ano();
    if (ano < 2019) return {};
    // Years after 2025 use the row of 2025.
    const TFaixaRegra* l = TabelaFonteSTN().Escolhe("", std::min(ano, 2025));
    if (!l || l->regra != TipoRegra::Valores) return {};
    // A copy, because the row belongs to the table shared by all callers and a value may be taken
    // out below.
    TConjuntoValores valores = l->valores;
    if (ano >= 2025) {
        TConjuntoValores fora;
        fora.Inclui(762, 762);
        valores.Retira(fora);
    }
    const FormaSTN forma = Forma(ano);
    std::string r;
    for (int64_t d : forma.digitos)
        for (int64_t v : valores.Valores()) {
            std::string codigo;
            if (forma.base == 1000) {
                // Zeros lost in the number are put back: 500 gives '1.500', while in the longer
                // form 10000 becomes 0010000 and then '1.001.0000'.
                std::string s = std::to_string(v);
                codigo = std::to_string(d) + "." + std::string(3 - std::min<std::size_t>(3, s.size()), '0') + s;
            } else {
                std::string s = std::to_string(v);
                s = std::string(7 - std::min<std::size_t>(7, s.size()), '0') + s;
                codigo = std::to_string(d) + "." + s.substr(0, 3) + "." + s.substr(3);
            }
            if (!r.empty()) r += ",";
            r += "'" + codigo + "'";
        }
    return r;
}

// Only 2019 changes the code: there "1.001" becomes "1.001.0000" if the table has it, and empty if
// not. In other years, and for a blank code, the argument comes back as it was, whether or not the
// table holds it.
std::string TVerificacoesCadastro::RETORNA_FONTE_STN(const std::string& FONTE_STN) {
    std::string resultado = FONTE_STN;
    // The table is read once per object, and an empty table counts as read. ATUALIZA_FONTE_STN
    // discards this cache after a successful load; other code that changes the rows must do the
    // same.
    if (!cacheFonteSTN_) {
        datamodules::TQueryPrograma q(Conexao.get(), "QrFonteSTN");
        q.SetSQL("SELECT * FROM FONTE_STN " + MontaFiltroDB("", "where") + " ORDER BY FONTE_STN");
        q.Open();
        std::set<std::string> linhas;
        for (; !q.Eof(); q.Next()) linhas.insert(q.FieldByName("FONTE_STN").AsString());
        q.Close();
        // Stored only after the whole read, so a query that throws leaves no partial cache and the
        // next call reads again.
        cacheFonteSTN_ = std::move(linhas);
    }
    if (!Trim(FONTE_STN).empty() && Ano() == 2019) {
        const auto it = cacheFonteSTN_->find(FONTE_STN + ".0000");
        resultado = it == cacheFonteSTN_->end() ? std::string() : *it;
    }
    return resultado;
}

// The returned text has three meanings the caller must tell apart: empty when there is nothing to
// say, the derived code when none was typed, or a question to the user when the typed one differs.
// A derived code that the year does not accept gives empty, whatever was typed.
std::string TVerificacoesCadastro::RETORNA_FONTE_STN_TCE(const std::string& FONIDUSO, const std::string& FONGRUPO,
                                                         const std::string& FONCODIGO, const std::string& FONRO,
                                                         const std::string& FONTE_STN) {
    static const auto tabela = LeDerivacoes(DadosDerivacaoFonteSTN, "DerivacaoFonteSTN");
    const std::string vazio;
    // The lambda returns references, so vazio must live outside it; a field name it does not know
    // contributes nothing to the code.
    const std::string X = Deriva(tabela, UF, [&](const std::string& nome) -> const std::string& {
        if (nome == "FONIDUSO") return FONIDUSO;
        if (nome == "FONGRUPO") return FONGRUPO;
        if (nome == "FONCODIGO") return FONCODIGO;
        if (nome == "FONRO") return FONRO;
        return vazio;
    });
    if (!VALIDA_FONTESTN(X)) return {};
    if (FONTE_STN.empty()) return X;
    // Compared as text, so "1500" differs from a derived "1.500" although both validate alike.
    if (FONTE_STN != X)
        return "Fonte STN (" + FONTE_STN + ") incompatível com a Fonte de Recurso (" + X +
               ") informada. Continuar mesmo assim ?";
    return {};
}

// Works like RETORNA_FONTE_STN_TCE, but a derived complement that is not accepted may still raise
// the question; it is just never offered as a suggestion.
std::string TVerificacoesCadastro::RETORNA_COMPL_STN_TCE(const std::string& FONCODIGO, const std::string& FONRO,
                                                         const std::string& COMPLEMENTO_STN) {
    static const auto tabela = LeDerivacoes(DadosDerivacaoComplementoSTN, "DerivacaoComplementoSTN");
    const std::string vazio;
    const std::string C = Deriva(tabela, UF, [&](const std::string& nome) -> const std::string& {
        if (nome == "FONCODIGO") return FONCODIGO;
        if (nome == "FONRO") return FONRO;
        return vazio;
    });
    const bool pi = UF == "PI";
    // Complements of PI for which a difference raises no question: listaA counts when the year
    // refuses the derived one, listaB when it accepts it.
    const bool listaA = pi && pcasp::EstaEm(C, {"7000", "7001", "7002", "7003", "7004", "7005", "9120"});
    const bool listaB = pi && pcasp::EstaEm(C, {"1001", "1002", "1070", "1071", "1072", "2301", "2302", "2303", "2304",
                                               "2305", "2306", "2307", "2308", "2309", "3110", "3210"});
    // The two complements compared as whole numbers, the typed one read first.
    auto diferem = [&] {
        // Call it only once COMPLEMENTO_STN is known not to be empty, as both uses below do. As
        // numbers, "0100" and "100" are equal.
        const int a = LeInteiro(COMPLEMENTO_STN);
        return a != LeInteiro(C);
    };
    const std::string pergunta = "Complemento da Fonte STN (" + COMPLEMENTO_STN +
                                 ") incompatível com o Complemento da Fonte de Recurso (" + C +
                                 ") informado. Continuar mesmo assim ?";
    if (VALIDA_COMPL_FONTESTN(C)) {
        if (COMPLEMENTO_STN.empty()) return C;
        if (diferem() && !listaB) return pergunta;
        return {};
    }
    if (!COMPLEMENTO_STN.empty() && diferem() && !listaA) return pergunta;
    return {};
}

}  // namespace qvor::rules
