/*
 * Maps between legal-basis values, their table rows and free texts. The rows and the ignored words
 * are each read from embedded text tables on first use and then kept for the life of the program,
 * so later calls only read them. Identification tries the cheap, exact article codes first and
 * falls back on comparing words with the words prepared for each row. The same word splitter
 * serves the rows and the searched text, so a change to it moves both sides together.
 */
#include "MURAVE/Fase4/Enums/AmparoLegal.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosAmparoLegal;        // AmparoLegal.tsv
extern const char* const DadosPalavrasIgnoradas;  // PalavrasIgnoradas.tsv

namespace {

struct Linha {
    TAmparoLegalInfo info;
    std::vector<std::string> palavras;  // PalavrasAmparoLegal of ArtigoInciso
};

// Splits a comma-separated list of numbers: "6,7" gives the pieces at 0 and 2, so two modalities.
// An empty field gives an empty list, and a trailing comma adds nothing because ini then equals
// the size.
std::vector<TModalidadeContratacao> LerModalidades(const std::string& campo) {
    std::vector<TModalidadeContratacao> r;
    std::size_t ini = 0;
    while (ini < campo.size()) {
        std::size_t virgula = campo.find(',', ini);
        if (virgula == std::string::npos) virgula = campo.size();
        r.push_back(static_cast<TModalidadeContratacao>(
            CampoInteiro(std::string_view(campo).substr(ini, virgula - ini), "AmparoLegal")));
        ini = virgula + 1;
    }
    return r;
}

// Index 0 is unused; a value without a row has IdMurave 0 and no words.
const std::vector<Linha>& Tabela() {
    // The initialiser runs once, even with several threads; if a bad field throws, the next call
    // tries again. Nothing called in here may use Tabela(), as re-entering the initialisation of a
    // static is undefined.
    static const std::vector<Linha> tabela = [] {
        std::vector<Linha> t(kUltimoAmparoLegal + 1);
        for (const auto& l : LerTabelaDados(DadosAmparoLegal)) {
            const int valor = CampoInteiro(l.at(0), "AmparoLegal");
            // A value outside the vector, negative ones included after the cast, throws
            // std::out_of_range instead of writing past the end.
            Linha& linha = t.at(static_cast<std::size_t>(valor));
            linha.info.IdMurave = CampoInteiro(l.at(1), "AmparoLegal");
            linha.info.ArtigoInciso = l.at(2);
            linha.info.ModalidadesPermitidas = LerModalidades(l.at(3));
            linha.info.Descricao = l.at(5);
        }
        // Runs over the gaps too: their empty text gives no words, which keeps them out of both
        // word searches.
        for (auto& linha : t) linha.palavras = PalavrasAmparoLegal(linha.info.ArtigoInciso);
        return t;
    }();
    return tabela;
}

// An empty ArtigoInciso is the mark of a gap in the table.
bool TemLinha(const Linha& l) { return !l.info.ArtigoInciso.empty(); }

// The search text must not be empty: it would be found at every position and the loop would not
// end.
void TrocaTodos(std::string& texto, std::string_view de, std::string_view para) {
    std::size_t pos = 0;
    while ((pos = texto.find(de, pos)) != std::string::npos) {
        texto.replace(pos, de.size(), para);
        // Continues after the inserted text, so a replacement that contains the search text is not
        // replaced again.
        pos += para.size();
    }
}

std::string SemBrancos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c != ' ') r += c;
    return r;
}

bool Comeca(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// Compares the whole code, not a prefix. 0 can mean "not found" because neither code table holds
// it as a value.
template <std::size_t N>
int Codigo(const std::array<std::pair<std::string_view, int>, N>& codigos, std::string_view c) {
    for (const auto& [codigo, valor] : codigos)
        if (codigo == c) return valor;
    return 0;
}

// The keys are in capitals and without blanks, the form the caller brings the text to: "a75 iv a"
// becomes "A75IVA" and gives 23. Two spellings, "A75IV," and "A75IVM", share the value 35.
constexpr std::array<std::pair<std::string_view, int>, 32> kCodigosArt75 = {{
    {"A75I", 19},     {"A75II", 20},    {"A75IIIA", 21},  {"A75IIIB", 22}, {"A75IVA", 23},   {"A75IVB", 24},
    {"A75IVC", 25},   {"A75IVD", 26},   {"A75IVE", 27},   {"A75IVF", 28},  {"A75IVG", 29},   {"A75IVH", 30},
    {"A75IVI", 31},   {"A75IVJ", 32},   {"A75IVK", 33},   {"A75IVL", 34},  {"A75IV,", 35},   {"A75IVM", 35},
    {"A75V", 36},     {"A75VI", 37},    {"A75VII", 38},   {"A75VIII", 39}, {"A75IX", 40},    {"A75X", 41},
    {"A75XI", 42},    {"A75XII", 43},   {"A75XIII", 44},  {"A75XIV", 45},  {"A75XV", 46},    {"A75XVI", 47},
    {"A75XVII", 48},  {"A75XVIII", 49},
}};

// The values follow the row order of the table: 163 to 190 for article 24 and 160 to 162 for
// article 25. An item that is not listed, such as "A24VI", gives 0 and leaves the text to the
// later steps.
constexpr std::array<std::pair<std::string_view, int>, 31> kCodigosArt24e25 = {{
    {"A24I", 163},     {"A24II", 164},     {"A24III", 165},   {"A24IV", 166},     {"A24V", 167},
    {"A24VII", 168},   {"A24VIII", 169},   {"A24X", 170},     {"A24XI", 171},     {"A24XII", 172},
    {"A24XIII", 173},  {"A24XIV", 174},    {"A24XV", 175},    {"A24XVI", 176},    {"A24XVII", 177},
    {"A24XVIII", 178}, {"A24XX", 179},     {"A24XXI", 180},   {"A24XXII", 181},   {"A24XXIII", 182},
    {"A24XXIV", 183},  {"A24XXV", 184},    {"A24XXVI", 185},  {"A24XXVII", 186},  {"A24XXX", 187},
    {"A24XXXI", 188},  {"A24XXXII", 189},  {"A24XXXIII", 190}, {"A25I", 160},     {"A25II", 161},
    {"A25III", 162},
}};

}  // namespace

const std::vector<std::string>& PalavrasIgnoradas() {
    static const std::vector<std::string> palavras = [] {
        std::vector<std::string> r;
        for (const auto& l : LerTabelaDados(DadosPalavrasIgnoradas)) r.push_back(l.at(0));
        return r;
    }();
    return palavras;
}

TAmparoLegalInfo AmparoLegalInfo(TAmparoLegal valor) {
    const int v = static_cast<int>(valor);
    // The range check must come first, because the index below is unchecked.
    if (v < kPrimeiroAmparoLegal || v > kUltimoAmparoLegal) return {};
    return Tabela()[static_cast<std::size_t>(v)].info;
}

TAmparoLegal AmparoLegalPorArtigoInciso(std::string_view texto) {
    const auto& t = Tabela();
    for (int v = kPrimeiroAmparoLegal; v <= kUltimoAmparoLegal; ++v) {
        const Linha& l = t[static_cast<std::size_t>(v)];
        // Without the TemLinha test an empty text would equal the empty ArtigoInciso of a gap and
        // return that value.
        if (TemLinha(l) && os::IguaisSemCaixa(l.info.ArtigoInciso, texto)) return static_cast<TAmparoLegal>(v);
    }
    return TAmparoLegal::Nenhum;
}

bool PalavraIgnorada(std::string_view palavra) {
    if (palavra.empty()) return true;
    const auto& ignoradas = PalavrasIgnoradas();
    return std::find(ignoradas.begin(), ignoradas.end(), palavra) != ignoradas.end();
}

bool ContemTodasPalavras(const std::vector<std::string>& palavras, const std::vector<std::string>& procuradas) {
    // An empty list would otherwise count as contained in everything, and a gap in the table would
    // match any text.
    if (procuradas.empty()) return false;
    for (const auto& p : procuradas)
        if (std::find(palavras.begin(), palavras.end(), p) == palavras.end()) return false;
    return true;
}

std::vector<std::string> PalavrasAmparoLegal(std::string_view texto) {
    std::string t = MaiusculasLocalidade(texto);
    // The law numbers are joined before the points become blanks; afterwards "14.133" would
    // already be the two words "14" and "133". "Lei 14.133/2021, Art. 75, II" is split into LEI,
    // 14133, 2021, ART, 75 and II, from which the ignored words are then dropped.
    for (auto [de, para] : {std::pair<std::string_view, std::string_view>{"14.133", "14133"},
                            {"8.666", "8666"},
                            {"13.303", "13303"},
                            {"10.520", "10520"},
                            {"14.284", "14284"}})
        TrocaTodos(t, de, para);
    for (std::string_view separador : {".", ",", "/", "-", "§", "º", "°", "(", ")"}) TrocaTodos(t, separador, " ");
    std::vector<std::string> palavras;
    std::size_t ini = 0;
    // Neighbouring separators, as in ", ", leave empty pieces, which PalavraIgnorada drops. When
    // ini equals the size, substr still gives a valid empty piece.
    while (ini <= t.size()) {
        std::size_t branco = t.find(' ', ini);
        if (branco == std::string::npos) branco = t.size();
        std::string palavra = os::Aparar(std::string_view(t).substr(ini, branco - ini));
        if (!PalavraIgnorada(palavra)) palavras.push_back(std::move(palavra));
        ini = branco + 1;
    }
    return palavras;
}

// The steps go from the most exact to the loosest, and the first one that decides wins, so their
// order is part of the result.
TAmparoLegal IdentificarAmparoLegal(std::string_view texto) {
    if (os::Aparar(texto).empty()) return TAmparoLegal::Nenhum;
    const std::string c = SemBrancos(os::Aparar(MaiusculasLocalidade(texto)));
    if (Comeca(c, "A75")) {
        // A code that is not in the list does not end the search; the text goes on to the steps
        // below.
        if (int v = Codigo(kCodigosArt75, c)) return static_cast<TAmparoLegal>(v);
    }
    // Only the beginning counts here: whatever follows "A86" gives the same value.
    if (Comeca(c, "A86")) return static_cast<TAmparoLegal>(195);
    if (Comeca(c, "A24") || Comeca(c, "A25")) {
        if (int v = Codigo(kCodigosArt24e25, c)) return static_cast<TAmparoLegal>(v);
    }
    // Searched in the text without blanks, so the spacing between the two words does not matter.
    if (c.find("CHAMADAPUBLICA") != std::string::npos) return static_cast<TAmparoLegal>(151);

    const std::vector<std::string> w = PalavrasAmparoLegal(texto);
    if (w.empty()) return TAmparoLegal::Nenhum;
    const auto& t = Tabela();
    // First search: every word of the row must occur in the text, which may hold more. When
    // several rows fit, the lowest value wins, so the order of the rows matters.
    for (int v = kPrimeiroAmparoLegal; v <= kUltimoAmparoLegal; ++v)
        if (ContemTodasPalavras(w, t[static_cast<std::size_t>(v)].palavras)) return static_cast<TAmparoLegal>(v);
    // Second search, the other way round, for texts shorter than a row: every word of the text
    // must occur in the row. Here a match counts only when it is the only one.
    int achado = 0;
    for (int v = kPrimeiroAmparoLegal; v <= kUltimoAmparoLegal; ++v) {
        if (!ContemTodasPalavras(t[static_cast<std::size_t>(v)].palavras, w)) continue;
        // A second fitting row makes the text ambiguous, and no basis is preferred to a guess.
        if (achado != 0) return TAmparoLegal::Nenhum;
        achado = v;
    }
    return static_cast<TAmparoLegal>(achado);
}

}  // namespace qvor::murave::fase4::enums
