/*
 * Chooses, from fixed tables, the SQL fragments that add the matrix complements to a journal
 * query. Two paths share one catalogue of named texts: ComplementoMSC picks a row by kind and a
 * column by the year's text, while ComplementoMSCTipoEntidade does the same with the year as a
 * number, from 2022 on. The tables hold only fragment names, which Texto turns into SQL through
 * FragmentoMSC, raising when a name has no text. The join of kind 6 goes through a further table
 * keyed by revenue-code length and state.
 */
#include "pcasp/msc/ComplementoMSC.h"

#include <array>
#include <stdexcept>

namespace qvor::pcasp::msc {

namespace {

struct TFragmento {
    std::string_view Nome;
    std::string_view Texto;
};

constexpr TFragmento kCatalogo[] = {
#include "pcasp/msc/FragmentosMSC.inc"
#include "pcasp/msc/FragmentosMSCTipoEntidade.inc"
};

// ---- by fiscal year -------------------------------------------------------------------------

// Year bands: "2018", "2019", "2020" and "2021" (one band), every other year text.
enum BandaAno { B2018, B2019, B2020_2021, BOutros };

// The value returned is used directly as the index into Bandas, so the order of the enum must
// match the column order of kTabelaTipos and kJuncoesReceita. The comparison is on exact text:
// "2017", "2022" and "" all land in BOutros.
BandaAno BandaDoExercicio(std::string_view exercicio) {
    if (exercicio == "2018") return B2018;
    if (exercicio == "2019") return B2019;
    if (exercicio == "2020" || exercicio == "2021") return B2020_2021;
    return BOutros;
}

struct TTrio {
    std::string_view S, L, G;  // "" in every place: the kind has no fragment in the band
};

// "J" as the join: the revenue join of kind 6 (table below).
constexpr std::string_view kJuncaoReceita = "J";

struct TLinhaTipo {
    int Tipo;
    std::array<TTrio, 4> Bandas;  // 2018, 2019, 2020 and 2021, other years
};

// Kind 7 in "2020" reads the third column and gives S7c, L7b and G7c. Kind 9 has blanks for 2018,
// which ComplementoMSC answers with no value.
constexpr TLinhaTipo kTabelaTipos[] = {
    {1, {{{"S1", "L1", "G1"}, {"S1", "L1", "G1"}, {"S1", "L1", "G1"}, {"S1", "L1", "G1"}}}},
    {2, {{{"S2", "L1", "G2"}, {"S2", "L1", "G2"}, {"S2", "L1", "G2"}, {"S2", "L1", "G2"}}}},
    {3, {{{"S3b", "L1", "G2"}, {"S3b", "L1", "G2"}, {"S3b", "L1", "G2"}, {"S3c", "L1", "G2"}}}},
    {4, {{{"S4a", "L1", "G4a"}, {"S4a", "L1", "G4a"}, {"S4a", "L1", "G4a"}, {"S4b", "L1", "G4b"}}}},
    {5, {{{"S5a", "L1", "G5a"}, {"S5a", "L1", "G5a"}, {"S5a", "L1", "G5a"}, {"S5b", "L1", "G5b"}}}},
    {6, {{{"S6a", "J", "G6a"}, {"S6a", "J", "G6a"}, {"S6b", "J", "G6b"}, {"S6c", "J", "G6c"}}}},
    {7, {{{"S7a", "L7a", "G7a"}, {"S7b", "L7b", "G7b"}, {"S7c", "L7b", "G7c"}, {"S7d", "L7b", "G7d"}}}},
    {8, {{{"S8a", "L1", "G4a"}, {"S8b", "L1", "G8b"}, {"S8b", "L1", "G8b"}, {"S8c", "L1", "G4a"}}}},
    {9, {{{"", "", ""}, {"S9a", "L7b", "G9a"}, {"S9b", "L7b", "G9b"}, {"S9c", "L7b", "G9c"}}}},
};

// Revenue join of kind 6 by the revenue-code length: the join, or the first one when the tested
// state field equals the state ('R': F_UF_RECEITA, 'E': FEstado) and the second otherwise.
struct TEscolhaJuncao {
    char Campo;  // 0: no test
    std::string_view UF, SeIgual, SeDiferente;
};

struct TLinhaJuncao {
    int Tamanho;
    std::array<TEscolhaJuncao, 4> Bandas;
};

// Length 8 with UFReceita "PB" gives J5 in 2019, and J6 for another state, while 2018 gives J1
// without looking at the state.
constexpr TLinhaJuncao kJuncoesReceita[] = {
    {8, {{{0, "", "J1", ""}, {'R', "PB", "J5", "J6"}, {'R', "PB", "J10", "J11"}, {'R', "PB", "J10", "J17"}}}},
    {9, {{{0, "", "J2", ""}, {0, "", "J7", ""}, {'E', "PA", "J12", "J13"}, {'E', "PA", "J12", "J13"}}}},
    {10, {{{0, "", "J3", ""}, {0, "", "J8", ""}, {'E', "MS", "J14", "J15"}, {'E', "MS", "J18", "J15"}}}},
    {11, {{{0, "", "J4", ""}, {0, "", "J9", ""}, {0, "", "J16", ""}, {0, "", "J16", ""}}}},
};

// Appended to the revenue join in the other years, whatever the length.
constexpr std::string_view kJuncaoOrigemOutrosAnos = "J19";

// A name written in a table but absent from the catalogue, or present with an empty text, raises
// here instead of leaving a hole in the query.
std::string Texto(std::string_view nome) {
    const std::string_view t = FragmentoMSC(nome);
    if (t.empty()) throw std::logic_error("Fragmento MSC desconhecido: " + std::string(nome));
    return std::string(t);
}

std::string JuncaoReceita(const TContextoMSC& ctx, BandaAno banda) {
    // Without a callback the length counts as 0, which matches no row, so the call ends in the
    // exception below.
    const int tamanho = ctx.TamanhoCodre ? ctx.TamanhoCodre() : 0;
    for (const auto& linha : kJuncoesReceita) {
        if (linha.Tamanho != tamanho) continue;
        const TEscolhaJuncao& e = linha.Bandas[banda];
        std::string_view nome = e.SeIgual;
        if (e.Campo != 0) {
            const std::string& uf = e.Campo == 'R' ? ctx.UFReceita : ctx.Estado;
            if (uf != e.UF) nome = e.SeDiferente;
        }
        std::string r = Texto(nome);
        // For example, length 10 with Estado "MS" in 2024 gives J18 followed by J19.
        if (banda == BOutros) r += Texto(kJuncaoOrigemOutrosAnos);
        return r;
    }
    // A length without a join of its own would leave the revenue nature (alias D) without a table.
    throw std::invalid_argument("Tamanho do código de receita sem junção de receita definida (8 a 11): " +
                                std::to_string(tamanho) + ".");
}

// ---- by entity type -------------------------------------------------------------------------

enum BandaTipoEntidade { T2022_2024, T2025, T2026 };

struct TDuplaTipoEntidade {
    std::string_view S, G;
};

struct TLinhaTipoEntidade {
    int Tipo;
    std::array<TDuplaTipoEntidade, 3> Bandas;  // 2022 to 2024, 2025, from 2026
};

constexpr TLinhaTipoEntidade kTabelaTiposEntidade[] = {
    {1, {{{"TS1", "TG1"}, {"TS1", "TG1"}, {"TS1", "TG1"}}}},
    {2, {{{"TS2a", "TG2a"}, {"TS2b", "TG2b"}, {"TS2c", "TG2c"}}}},
    {3, {{{"TS3a", "TG2a"}, {"TS3b", "TG2b"}, {"TS3c", "TG2c"}}}},
    {4, {{{"TS4b", "TG2b"}, {"TS4b", "TG2b"}, {"TS4c", "TG2c"}}}},
    {5, {{{"TS5b", "TG5b"}, {"TS5b", "TG5b"}, {"TS5c", "TG5c"}}}},
    {6, {{{"TS6b", "TG6b"}, {"TS6b", "TG6b"}, {"TS6c", "TG6c"}}}},
    {7, {{{"TS7b", "TG7b"}, {"TS7b", "TG7b"}, {"TS7c", "TG7c"}}}},
    {8, {{{"TS8b", "TG8b"}, {"TS8b", "TG8b"}, {"TS8c", "TG8c"}}}},
    {9, {{{"TS9b", "TG9b"}, {"TS9b", "TG9b"}, {"TS9c", "TG9c"}}}},
};

// The join of every kind from 1 to 9: the entity of the journal row.
constexpr std::string_view kJuncaoTipoEntidade = "L1";

// The position in the array is the kind itself, 0 to 9, so the rows can't be reordered. The lists
// are built on the first call and shared by reference afterwards.
const TCamposChaveMSC& CamposChave(int tipo) {
    static const std::array<TCamposChaveMSC, 10> campos = {{
        {"UG", "BALCO"},
        {"UG", "BALCO"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF", "FONRO"},
        {"UG", "BALCO", "FONRO"},
        {"UG", "BALCO", "CODRE", "FONRO"},
        {"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO"},
        {"UG", "BALCO", "ISF", "FONRO"},
        {"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO", "ANO_DOC", "NDOC"},
    }};
    return campos.at(static_cast<size_t>(tipo));
}

}  // namespace

// Scans the catalogue in order, so if a name occurred twice the first text would win.
std::string_view FragmentoMSC(std::string_view nome) {
    for (const auto& f : kCatalogo) {
        if (f.Nome == nome) return f.Texto;
    }
    return {};
}

std::optional<std::string> ComplementoMSC(const TContextoMSC& ctx, int tipo, std::string_view parte) {
    const bool letraValida = parte == "S" || parte == "L" || parte == "G";
    if (tipo == 0) {
        if (letraValida) return std::string();
        return std::nullopt;
    }
    const BandaAno banda = BandaDoExercicio(ctx.Exercicio);
    for (const auto& linha : kTabelaTipos) {
        if (linha.Tipo != tipo) continue;
        const TTrio& t = linha.Bandas[banda];
        if (t.S.empty()) return std::nullopt;
        if (parte == "S") return Texto(t.S);
        // Only this letter of kind 6 asks for the revenue-code length, so its S and G parts work
        // even with a length outside 8 to 11.
        if (parte == "L") return t.L == kJuncaoReceita ? JuncaoReceita(ctx, banda) : Texto(t.L);
        if (parte == "G") return Texto(t.G);
        return std::nullopt;
    }
    return std::nullopt;
}

TValorMSC ComplementoMSCTipoEntidade(const TContextoMSC& ctx, int tipo, std::string_view parte) {
    // Unlike ComplementoMSC, this path needs a numeric year: Ano raises on other text, even for
    // kind 0.
    const int ano = ctx.Ano();
    if (ano < 2022) return std::monostate{};
    // Must come before CamposChave, which uses the kind as an array index.
    if (tipo < 0 || tipo > 9) return std::monostate{};
    if (parte == "A") return CamposChave(tipo);
    const bool letraValida = parte == "S" || parte == "L" || parte == "G";
    if (!letraValida) return std::monostate{};
    if (tipo == 0) return std::string();
    // Years from 2026 on share the last column: kind 2 gives TS2a for 2024, TS2b for 2025 and TS2c
    // for 2027.
    const BandaTipoEntidade banda = ano >= 2026 ? T2026 : (ano == 2025 ? T2025 : T2022_2024);
    for (const auto& linha : kTabelaTiposEntidade) {
        if (linha.Tipo != tipo) continue;
        const TDuplaTipoEntidade& d = linha.Bandas[banda];
        if (parte == "S") return Texto(d.S);
        if (parte == "L") return Texto(kJuncaoTipoEntidade);
        // S and L have returned and other letters were turned away above, so this is G.
        return Texto(d.G);
    }
    return std::monostate{};
}

}  // namespace qvor::pcasp::msc
