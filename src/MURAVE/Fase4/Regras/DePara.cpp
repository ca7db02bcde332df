/*
 * Turns the names and flags of a process into numeric codes through ordered chains of text tests.
 * The three maps that take the whole process first build a Normalizados, so their plain-capital
 * literals meet text already folded to the same shape. The criterion and legal-basis maps take a
 * modality number instead of the process. No function keeps state between calls, so each result
 * depends on its arguments alone.
 */
#include "MURAVE/Fase4/Regras/DePara.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qvor::murave::fase4 {

namespace {

bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

std::string_view Aparado(std::string_view t) {
    // The cast to unsigned char matters: where char is signed, the bytes of accented UTF-8 letters
    // are negative and would be trimmed as if they were blanks.
    size_t i = 0, f = t.size();
    while (i < f && static_cast<unsigned char>(t[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(t[f - 1]) <= ' ') --f;
    return t.substr(i, f - i);
}

struct Normalizados {
    std::string A, D;
    bool E, S;
};

Normalizados Normalizar(const TMuraveFase4DadosLicitacao& d) {
    return {NormalizarTexto(d.Licit), NormalizarTexto(d.DescMod), d.PortalCompras, d.Disputa};
}

// Name A is tested by equality, so a longer name that merely contains PREGAO ELETRONICO does not
// count. DeParaModalidade and DeParaModoDisputa share this test, which keeps their answers paired:
// modality 8 goes with mode 4.
bool DispensaEletronicaNoPregao(const Normalizados& n) {
    return Contem(n.D, "DISPENSA ELETRONICA") && n.A == "PREGAO ELETRONICO" && n.E;
}

}  // namespace

std::string NormalizarTexto(std::string_view texto) {
    // The two tables run in parallel: the letter at index k folds to the one at index k of
    // kSimples. A letter added to one needs its partner at the same place in the other.
    static const char16_t kAcentuadas[] = u"ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ";
    static const char16_t kSimples[] = u"AAAAAEEEEIIIIOOOOOUUUUC";
    const std::string_view t = Aparado(texto);
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(t.data(), static_cast<int32_t>(t.size())));
    // Upper-casing has to come before folding, since the table lists capitals only: "pregão"
    // becomes "PREGÃO" and then "PREGAO".
    u.toUpper(icu::Locale("pt", "BR"));
    for (int32_t i = 0; i < u.length(); ++i) {
        const char16_t c = u.charAt(i);
        for (size_t k = 0; kAcentuadas[k] != 0; ++k)
            if (kAcentuadas[k] == c) {
                u.setCharAt(i, kSimples[k]);
                break;
            }
    }
    std::string r;
    u.toUTF8String(r);
    return r;
}

int DeParaModalidade(const TMuraveFase4DadosLicitacao& dados) {
    const Normalizados n = Normalizar(dados);
    const std::string& A = n.A;
    int codigo = 0;
    // The order decides overlapping names. CONCORRENCIA with E set gives 4 and only then falls to
    // 5; likewise LEIL with E set gives 1, without it 13.
    if (DispensaEletronicaNoPregao(n)) codigo = 8;
    else if (Contem(n.D, "LEIL") && Contem(A, "PREGAO ELETRONICO") && n.E) codigo = 1;
    else if (Contem(A, "LEIL") && n.E) codigo = 1;
    else if (Contem(A, "COMPETITIVO")) codigo = 2;
    else if (Contem(A, "CONCURSO")) codigo = 3;
    else if (Contem(A, "CONCORRENCIA") && n.E) codigo = 4;
    else if (Contem(A, "CONCORRENCIA")) codigo = 5;
    else if (Contem(A, "PREGAO ELETRONICO")) codigo = 6;
    else if (Contem(A, "PREGAO PRESENCIAL")) codigo = 7;
    else if (Contem(A, "DISPENSA")) codigo = 8;
    else if (Contem(A, "INEXIGIBILIDADE")) codigo = 9;
    else if (Contem(A, "LEIL")) codigo = 13;
    else if (Contem(A, "CONVITE")) codigo = 998;
    else if (Contem(A, "TOMADA")) codigo = 999;
    // The international variants sit 12 above the codes 4 to 7, giving 16 to 19: an international
    // PREGAO ELETRONICO goes from 6 to 18. Codes outside that range stay as they are.
    if ((Contem(A, "INTERNACIONAL") || Contem(n.D, "INTERNACIONAL")) && codigo >= 4 && codigo <= 7)
        codigo += 12;
    return codigo;
}

int DeParaInstrumentoConvocatorio(const TMuraveFase4DadosLicitacao& dados) {
    const Normalizados n = Normalizar(dados);
    if (Contem(n.A, "DISPENSA") || Contem(n.A, "INEXIGIBILIDADE")) return n.S ? 2 : 3;
    // The conditional applies to the whole && expression: without E the answer is 1, whatever A
    // and S hold.
    if (Contem(n.D, "DISPENSA ELETRONICA")) return n.E && (n.A == "PREGAO ELETRONICO" || n.S) ? 2 : 1;
    return 1;
}

int DeParaModoDisputa(const TMuraveFase4DadosLicitacao& dados) {
    const Normalizados n = Normalizar(dados);
    const std::string& m = dados.ModoDisputaPE;
    const int codigoM = m == "0" ? 1 : m == "1" ? 3 : m == "2" ? 6 : 2;
    if (DispensaEletronicaNoPregao(n) || (Contem(n.A, "DISPENSA") && n.S)) return 4;
    if (Contem(n.A, "PREGAO ELETRONICO") || Contem(n.A, "CONCORRENCIA ELETRONICA") || n.S) return codigoM;
    // A DISPENSA with S set has already returned 4, so it arrives here only without S.
    if (Contem(n.A, "DISPENSA") || Contem(n.A, "INEXIGIBILIDADE")) return 5;
    return codigoM;
}

int DeParaCriterioJulgamento(std::string_view nome, int modalidade) {
    // These modalities settle the answer before the name is read, even if it holds a known
    // criterion.
    if (modalidade == 9 || modalidade == 12) return 7;
    const std::string n = NormalizarTexto(nome);
    if (Contem(n, "MENOR PRECO")) return 1;
    if (Contem(n, "MELHOR TECNICA")) return 8;
    if (Contem(n, "TECNICA E PRECO")) return 4;
    if (Contem(n, "MAIOR DESCONTO")) return 2;
    if (Contem(n, "MAIOR PRECO") || Contem(n, "MAIOR LANCE") || Contem(n, "MAIOR OFERTA")) return 5;
    if (Contem(n, "MAIOR RETORNO")) return 6;
    if (Contem(n, "ARTISTICO")) return 9;
    return 7;
}

int AmparoLegalPadrao(int modalidade) {
    switch (modalidade) {
        // Codes 16 to 19 share the answer of the code 12 below them: 18 goes with 6.
        case 6: case 7: case 18: case 19: return 1;
        case 4: case 5: case 16: case 17: return 2;
        case 3: return 3;
        case 1: case 13: return 4;
        case 2: return 5;
        default: return 0;
    }
}

int DeParaTipoNatureza(int tipoInterno) {
    // Index 0 is a filler, so the internal type indexes directly: 2 gives 8 and 8 gives 2. The
    // range test must stay in step with the table's length.
    static constexpr int kCodigos[] = {0, 1, 8, 7, 5, 4, 3, 6, 2};
    return tipoInterno >= 1 && tipoInterno <= 8 ? kCodigos[tipoInterno] : 0;
}

bool AmparoLegalExcluido(int id) {
    return id == 48 || id == 49 || (id >= 51 && id <= 59) || id == 79 || id == 80 || id == 157 ||
           (id >= 162 && id <= 164) || id == 174 || (id >= 184 && id <= 188) || (id >= 1000 && id <= 1018);
}

}  // namespace qvor::murave::fase4
