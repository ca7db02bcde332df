/*
 * Fills a seeded municipality with twenty procurement processes and the rows that hang from them,
 * and separately with ten partnership agreements of one organization. SemeiaFase4 walks the table
 * of modalities and derives the variants from each row's index by remainders, so that they combine
 * without chance. It only collects SQL text during the walk and runs it at the end in the order
 * collected, parents ahead of the rows that name them; SemeiaFase5 writes its rows at once. The
 * seed changes amounts alone. Keys are fixed numbers, so a second run over one database would
 * write the same keys again.
 */
#include "municipio/SemeiaFase4.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace qvor::municipio {

namespace {

// Keys, bid numbers and codes of the procurement start here, above every row of the rest of the municipality.
constexpr int kBase = 5001;

// The city hall's tax number when the options give its entity none (the national portal's codes carry it).
constexpr const char* kCnpjPrefeitura = "21.436.587/0001-56";

// Keeps the ASCII digits and drops all else, so "21.436.587/0001-56" gives "21436587000156". The
// portal record needs this bare form, while the entity's own row keeps the punctuation. An input
// without digits gives an empty string.
std::string Digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// The modalities as the bid register names them: the bid's own name, the modality's description and legal
// name, whether it has a dispute and whether it runs on the purchases portal.
struct Modalidade {
    // Written to the bid as it stands; the text "Leil" in it also marks the process as an auction,
    // which changes its items.
    const char* licit;
    const char* descmod;
    // Also compared by exact text to find the modalities without a default legal basis, so a
    // change of spelling here has to be made in that comparison too.
    const char* descmodlei;
    const char* disputa;
    // "N" at an odd index also gives the bid its justification for a session held in person.
    const char* portal;
};

// The position in this list is the index p from which keys, dates, criteria and situations are
// derived, so a row inserted in the middle shifts the variants of all rows after it. New rows go
// before the two adhesions, which are recognized only by being last. The list is static, so
// references to its rows stay valid after the call.
const std::vector<Modalidade>& Modalidades() {
    static const std::vector<Modalidade> m = {
        {"Pregão Eletrônico", "Pregão Eletrônico", "Pregão", "S", "S"},
        {"Pregão Presencial", "Pregão Presencial", "Pregão", "S", "N"},
        {"Concorrência Eletrônica", "Concorrência", "Concorrência", "S", "S"},
        {"Concorrência", "Concorrência", "Concorrência", "S", "N"},
        {"Diálogo Competitivo", "Diálogo Competitivo", "Diálogo Competitivo", "S", "N"},
        {"Concurso", "Concurso", "Concurso", "S", "N"},
        {"Leilão Eletrônico", "Leilão", "Leilão", "S", "S"},
        {"Leilão", "Leilão", "Leilão", "S", "N"},
        {"Dispensa de Licitação", "Dispensa com Disputa", "Dispensa", "S", "N"},
        {"Dispensa de Licitação", "Dispensa", "Dispensa", "N", "N"},
        {"Inexigibilidade", "Inexigibilidade", "Inexigibilidade", "N", "N"},
        {"Pregão Eletrônico", "Dispensa Eletrônica", "Dispensa", "S", "S"},
        {"Concorrência Eletrônica Internacional", "Concorrência", "Concorrência", "S", "S"},
        {"Concorrência Internacional", "Concorrência", "Concorrência", "S", "N"},
        {"Pregão Eletrônico Internacional", "Pregão Eletrônico", "Pregão", "S", "S"},
        {"Pregão Presencial Internacional", "Pregão Presencial", "Pregão", "S", "N"},
        {"Convite", "Convite", "Convite", "S", "N"},
        {"Tomada de Preços", "Tomada de Preços", "Tomada de Preços", "S", "N"},
        // the two adhesions to another body's price registration (jurisdictioned and not)
        {"Pregão Eletrônico", "Pregão Eletrônico", "Pregão", "S", "S"},
        {"Pregão Eletrônico", "Pregão Eletrônico", "Pregão", "S", "S"},
    };
    return m;
}
// The number of rows at the end of the modalities that are adhesions: with 20 rows, indexes 18 and
// 19. It has to change together with the list's tail.
constexpr int kAdesoes = 2;

// The judging criteria in turn; the global ones number the items by lot or as one proposal for all.
const char* const kCriterios[] = {"Menor Preco por Item", "Maior Desconto",        "Tecnica e Preco",
                                  "Maior Lance",          "Maior Retorno Economico", "Melhor Tecnica",
                                  "Melhor Conteudo Artistico", "Menor Preco Global", "Julgamento por criterio proprio"};
// The argument is a position in kCriterios, not a code of the court: 7 is "Menor Preco Global".
// Reordering that array would need this number changed.
bool Global(int criterio) { return criterio == 7; }

// The publication vehicles by their names (the national portal's comes from the process's portal record).
const char* const kVeiculos[] = {"Diário Oficial do Município",
                                 "Diário Oficial do Estado",
                                 "Diário Oficial da União",
                                 "Diário da Justiça Eletrônico",
                                 "Jornal de grande circulação nacional",
                                 "Jornal de grande circulação regional/municipal",
                                 "Quadro ou mural de acesso público",
                                 "Site da administração direta na Internet",
                                 "Outros"};

// The economic indices by their names, the last one of the bid's own.
const char* const kIndices[] = {"Capital Social Mínimo", "Endividamento a Curto Prazo", "Endividamento Total",
                                "Liquidez Corrente",     "Liquidez Geral",              "Liquidez Imediata",
                                "Liquidez Seca",         "Margem operacional"};

// The sources of funds of the court (the budget lines' source group).
const char* const kFontes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "91", "92", "93", "94", "95", "96", "97", "98", "99"};
// Has to equal the length of kFontes, which is read with indexes below it. Budget line kBase + k
// carries source kFontes[k], and the commitments rely on that pairing.
constexpr int kFichas = 17;

// The bidders and contractors: companies (micro, small, other), people and foreigners.
struct Fornecedor {
    // Serves as both the primary key and the code of the supplier's row, and is what bidders,
    // contracts and commitments refer to.
    int codif;
    const char* nome;
    const char* doc;
    // "J" selects document kind 01 and anything else 02, unless the supplier is foreign, which is
    // tested first and gives 03. Empty is written as NULL.
    const char* tipo;  // MURAVE_TIPO
    // Goes to the bidder's row and not to the supplier's; empty becomes NULL, a bidder who
    // declares no size.
    const char* porte;  // the bidder's declaration
    bool estrangeiro;
};
// Each process takes six neighbours from this list of seven, starting at p % 7 and wrapping round,
// so no supplier bids twice in one process. With fewer than six rows bidders would repeat.
const std::vector<Fornecedor>& Fornecedores() {
    static const std::vector<Fornecedor> f = {
        {9001, "Papelaria Alfa Ltda", "31.415.926/0001-71", "J", "ME", false},
        {9002, "Construtora Beta S.A.", "27.182.818/0001-29", "J", "", false},
        {9003, "Maria Souza", "123.456.789-09", "F", "", false},
        {9004, "Serviços Gama EPP", "16.180.339/0001-57", "J", "EPP", false},
        {9005, "Global Supplies Inc.", "", "", "", true},
        {9006, "João da Silva Conceição", "987.654.321-00", "F", "ME", false},
        {9007, "Distribuidora Delta Ltda", "14.142.135/0001-04", "J", "", false},
    };
    return f;
}

// Makes an SQL string literal and doubles any quote inside it: O'Neil becomes 'O''Neil'. Text that
// comes from the options has to pass through here, as the statements are built by concatenation.
std::string Q(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}
std::string N(long long v) { return std::to_string(v); }
// A null pointer and an empty string both become the unquoted word NULL; anything else is quoted.
// This is how a supplier without a document or kind gets a null column.
std::string Nulo(const char* s) { return s && *s ? Q(s) : "NULL"; }
// Turns whole cents into a decimal literal without floating point: 2010 gives 20.10 and 105 gives
// 1.05, the zero coming from the two-digit remainder. Amounts must not be negative, since quotient
// and remainder would each carry a sign.
std::string Dinheiro(long long centavos) {
    char b[32];
    std::snprintf(b, sizeof b, "%lld.%02lld", centavos / 100, centavos % 100);
    return b;
}
// Returns the date already in quotes, so it must not go through Q. Month and day are not checked;
// callers keep them within the calendar.
std::string Data(int mes, int dia) {
    char b[32];
    std::snprintf(b, sizeof b, "'2026-%02d-%02d'", mes, dia);
    return b;
}

}  // namespace

// Builds the whole procurement and returns counts taken while building: 20 processes, 2 adhesions,
// 6 price registers that are not adhesions, 31 adjustments and 30 commitments made on contracts.
// The city hall's row, entity 1 of partition 0, has to exist beforehand, because it is updated
// here and never inserted.
ResumoFase4 SemeiaFase4(db::Connection& c, const OpcoesMunicipio& o) {
    ResumoFase4 r;
    std::vector<std::string> s;
    // Only stores the statement; nothing reaches the database until the loop at the end of the
    // function. The order of these calls is therefore the order of execution, and a row must be
    // added after the rows it refers to.
    auto x = [&s](std::string sql) { s.push_back(std::move(sql)); };
    // Reduced to 0 to 96 so that the amounts stay near their base values; seeds that differ by a
    // multiple of 97 give the same rows.
    const long long semente = o.semente % 97;

    // the city hall is the buying body of every process on the national portal
    const std::string cnpj = !o.entidades.empty() && !o.entidades.front().cnpj.empty() ? o.entidades.front().cnpj
                                                                                        : std::string(kCnpjPrefeitura);
    // COALESCE keeps a tax number that is already stored and fills only a null one.
    x("UPDATE TABEMPRESA SET CGC = COALESCE(CGC, " + Q(cnpj) + ") WHERE EMPRESA = 1 AND DB = 0");
    for (const Fornecedor& f : Fornecedores())
        // the register's kind of document: CNPJ, CPF or foreign
        x("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, MURAVE_TIPO, ESTRANGEIRO, ESTRANGEIRO_DOC) "
          "VALUES (" + N(f.codif) + ", 0, " + N(f.codif) + ", " + Q(f.nome) + ", " + Nulo(f.doc) + ", " +
          (f.estrangeiro ? "'03'" : *f.tipo == 'J' ? "'01'" : "'02'") + ", " + Nulo(f.tipo) + ", " +
          (f.estrangeiro ? "'S', 'PASSAPORTE X1234567'" : "'N', NULL") + ")");
    // the managing body of the adhesion outside the court's jurisdiction
    x("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, MURAVE_TIPO) VALUES (9010, 0, 9010, "
      "'Consórcio Intermunicipal de Compras', '17.320.508/0001-70', '01', 'J')");
    // budget lines of the procurement, one per source of funds
    for (int k = 0; k < kFichas; ++k)
        x("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) "
          "VALUES (" + N(kBase + k) + ", 0, " + N(kBase + k) + ", 1, 'N', " + Q(kFontes[k]) + ", '3', '3', '90', " +
          (k % 2 ? "'39'" : "'30'") + ")");
    // materials and services of the items
    x("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (" + N(kBase) + ", 'M', 'RESMA', 'Papel A4, resma "
      "de 500 folhas')");
    // The service is the second item of the bids that are not auctions; paper is their first and
    // third.
    x("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (" + N(kBase + 1) + ", 'S', 'MÊS', 'Serviço de "
      "manutenção predial')");
    // This row and the next are used by auctions only: the second item is the land, the first and
    // third are the vehicle. The real estate registration code is written for the second item, so
    // the order of these two keys matters.
    x("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (" + N(kBase + 2) + ", 'M', 'UNIDADE', 'Imóvel "
      "urbano (terreno) da Rua das Acácias')");
    x("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (" + N(kBase + 3) + ", 'M', 'UNIDADE', 'Veículo "
      "usado, caminhonete')");
    // One quotation with a single line, shared by the first two items of all processes; the third
    // item is left without one.
    x("INSERT INTO CADORC (PK_CADORC, DTORC) VALUES (" + N(kBase) + ", '2026-02-10')");
    x("INSERT INTO ICADORC (PK_ICADORC, FK_CADORC) VALUES (" + N(kBase) + ", " + N(kBase) + ")");

    const auto& modalidades = Modalidades();
    const auto& fornecedores = Fornecedores();
    // Running keys that go on from one process to the next. pkAux serves several tables at once,
    // so each of them has unique keys with gaps. Contract and commitment numbers advance together,
    // from 5001 to 5031.
    int pkItem = kBase, pkPub = kBase, pkAux = kBase, contrato = kBase, empenho = kBase;
    for (size_t i = 0; i < modalidades.size(); ++i) {
        const Modalidade& m = modalidades[i];
        const int p = static_cast<int>(i);
        const int pk = kBase + p;
        const bool adesao = p >= static_cast<int>(modalidades.size()) - kAdesoes;
        // The search stops before the accented letter, so it does not depend on how that letter is
        // encoded. It matches indexes 6 and 7.
        const bool leilao = std::string(m.licit).find("Leil") != std::string::npos;
        const int criterio = p % 9;
        // The global criterion comes up at p = 7 and p = 16. The first is divided into lots, the
        // second takes one proposal for the whole, so each numbering occurs in exactly one
        // process.
        const bool global = Global(criterio);
        const bool porLote = global && p < 9;
        // the bids with a register of prices, and the item numbering of the session (the global ones keep
        // the register's numbering)
        const bool registroPreco = adesao || p % 3 == 0;
        // True for the even indexes except 16, which is global. It decides which tables hold the
        // proposals: the session's own, or the register alone.
        const bool sessao = !global && p % 2 == 0;
        char proclic[32];
        // The text that ties the process to its contracts, from 000100/26 to 000119/26; the
        // contract rows repeat it exactly.
        std::snprintf(proclic, sizeof proclic, "%06d/26", 100 + p);
        // the process's situation: homologated, revoked (its items annulled) or still in progress
        const char* comp = p == 5 ? "4" : p == 13 ? "8" : "3";
        // Gives a flag its three states, yes, no and null, shifted by k so that neighbouring
        // columns differ: for p = 0, tri(0) is 'S', tri(1) is 'N' and tri(2) is NULL. The results
        // are SQL literals with their quotes.
        const auto tri = [p](int k) { return (p + k) % 3 == 0 ? "'S'" : (p + k) % 3 == 1 ? "'N'" : "NULL"; };
        // In cents: 200,000.00 plus 1,000.00 per index and 10.00 per unit of the reduced seed.
        // With seed 5, process 2 is worth 202,050.00. The contracts and commitments take their
        // fractions from it.
        const long long valor = 20000000 + 100000LL * p + 1000 * semente;
        // the legal basis: the portal's, the article's text, or the modality's default; the contracting
        // without bid, the invitation and the price taking have no default
        const std::string lei(m.descmodlei);
        // These modalities must have a portal basis, so the next line forces one whatever the
        // index. The others get one only when p % 4 is 2, an article's text when it is 1, and
        // otherwise stay on the default.
        const bool semPadrao = lei == "Dispensa" || lei == "Inexigibilidade" || lei == "Convite" || lei == "Tomada de Preços";
        const bool amparoDoPortal = semPadrao || p % 4 == 2;

        ++r.processos;
        if (adesao) ++r.adesoes;
        if (registroPreco && !adesao) ++r.registrosPreco;
        // Each process gets a modality row of its own, even where names repeat, linked to the year
        // 2026 by the next statement; the bid refers to the year's row, not to this one.
        x("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) VALUES (" + N(pk) + ", " +
          N(p + 1) + ", " + Q(m.descmod) + ", " + Q(m.descmodlei) + ", " + Q(m.disputa) + ", " + Q(m.portal) + ")");
        x("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (" + N(pk) + ", " + N(pk) + ", 2026)");
        // Used as a day in February and in March, the latter also with 5 added, so the last
        // process reaches 25 March. The list can grow to 26 modalities before a date leaves the
        // month.
        const int dia = 1 + p;
        // Values follow the columns by position only, so a new column needs its value at the same
        // place. One fragment fills the four adhesion columns together: index 19 names the
        // managing body 9010, index 18 gives the codes '7107' and 11 instead, and the other
        // processes get four nulls.
        x("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, COMP, "
          "CODTCE, VALOR, DISCR7, DATAE, DTHOM, DTORD, DTPROPOSTAINI, HRPROPOSTAINI, DTPROPOSTAFIM, HRPROPOSTAFIM, "
          "ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, CHAMADAPUB, MODO_DISPUTA_PE, PROCESSO, DISCR, DETALHE, \"LOCAL\", "
          "JUSTIF_PRESENCIAL_14133, REGISTROPRECO, CONTROLE_ATA_RP, NATUREZATCE, PARECER, AUDIENCIAPUBLIC_TCE, "
          "GARANTIA_TCE, GARANTIA_PERC_VALOR_TCE, AMOSTRAS_TCE, TRIBUTOS_FEDERAL_TCE, TRIBUTOS_ESTADUAL_TCE, "
          "TRIBUTOS_MUNICIPAL_TCE, VISITATEC_TCE, VISITATEC_CURRICULO_TCE, VISITATEC_CREA_TCE, TEM_INDICEECONOMICO, "
          "ID_TIPO_OBJETO, OUTRORGAO_CARONA_RP, CODIF_ORGAO_CARONA, CODSIAFI_CARONA_RP, CODUG_CARONA_RP, "
          "PROCLIC_ORGAO_CARONA) VALUES (" +
          N(pk) + ", '" + proclic + "', 1, " + N(pk) + ", 0, 2026, " + Q(N(100 + p)) + ", " + Q(N(100 + p) + "/2026") +
          ", " + Q(m.licit) + ", " + N(pk) + ", '" + comp + "', 'T" + N(pk) + "', " + Dinheiro(valor) + ", " +
          Q(kCriterios[criterio]) + ", " + Data(2, dia) + ", " + Data(4, 1 + p % 20) + ", " + Data(4, 2 + p % 20) + ", " +
          Data(3, dia) + ", '08:30', " + Data(3, 5 + dia) + ", '17:00:00', " +
          (p % 4 == 1 ? "'Lei 14.133/2021, Art. 28, I'" : "NULL") + ", " + (p % 5 == 2 ? "'S'" : "'N'") + ", " +
          (adesao ? "'S'" : "'N'") + ", 'N', " + (p % 4 == 3 ? "NULL" : Q(N(p % 4))) + ", " + Q("PROC-" + N(pk) + "/2026") +
          ", " + Q("Aquisição de bens e serviços para a prefeitura, processo " + N(100 + p)) + ", " +
          (p % 2 ? "'Entrega parcelada conforme o termo de referência'" : "NULL") + ", " +
          (p % 3 == 1 ? "'https://compras.municipio.example/processo/" + N(pk) + "'" : "NULL") + ", " +
          (std::string(m.portal) == "N" && p % 2 ? "'Certame presencial pela natureza do objeto'" : "NULL") + ", " +
          (registroPreco ? "'S'" : "'N'") + ", " + (registroPreco ? Q(N(p + 1) + "/2026") : "NULL") + ", " +
          (p % 9 == 0 ? "NULL" : Q(N(p % 9))) + ", " + tri(0) + ", " + tri(1) + ", " + tri(2) + ", " + N(1 + p % 5) + ", " +
          tri(3) + ", 'S', " + (p % 2 ? "'S'" : "'N'") + ", 'S', " + tri(4) + ", " + (p % 2 ? "'S'" : "'N'") + ", " +
          (p % 4 < 2 ? "'S'" : "'N'") + ", " + tri(5) + ", " + N(1 + p % 29) + ", " +
          (adesao ? (p % 2 ? "'S', 9010, NULL, 0" : "'N', NULL, '7107', 11") : std::string("NULL, NULL, NULL, NULL")) +
          ", " + (adesao ? Q("ORG-" + N(pk) + "/2026") : "NULL") + ")");
        // The adjustments refer to this record, not to the bid itself. Both have the same key,
        // which lets the code below use pk for either.
        x("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD, OBS) VALUES (" + N(pk) +
          ", 0, " + N(pk) + ", '" + proclic + "', 'R" + N(pk) + "', 2026, " +
          (p % 2 ? "'Contratação com entrega parcelada'" : "NULL") + ")");
        x("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, SEQUENCIAL_ATA, ANO_LIC, CNPJ_ORGAO, "
          "AMPARO_LEGAL) VALUES (" + N(pk) + ", " + N(pk) + ", '1', " + N(10 + p) + ", " + N(1 + p % 3) +
          ", 2026, " + Q(Digitos(cnpj)) + ", " + (amparoDoPortal ? Q(N(20 + p)) : "NULL") + ")");
        // the edital's publications (two vehicles in turn) with the edital's PDF on the first
        for (int k = 0; k < 2; ++k) {
            // The pair moves on by two for each process and wraps at nine: process 0 takes
            // vehicles 0 and 1, process 4 takes 8 and 0. Twenty processes thus reach all nine,
            // including "Outros", which needs a name of its own.
            const char* veiculo = kVeiculos[(2 * p + k) % 9];
            x("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES (" + N(pkPub) +
              ", " + N(pk) + ", 'S', " + Data(2, dia) + ", " +
              (std::string(veiculo) == "Outros" ? "'Boletim Informativo Municipal'" : "'Imprensa'") + ", " + Q(veiculo) +
              ")");
            // A process has one edital file, whose key is the process's own; the link row ties it
            // to the first publication, so the second has none. pkPub must not advance until the
            // link is written.
            if (k == 0) {
                x("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL) VALUES (" +
                  N(pk) + ", '" + N(pk) + "', 1, 'PDF', x'255044462D312E340A')");
                x("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (" + N(pkPub) + ", " +
                  N(pk) + ")");
            }
            ++pkPub;
        }
        // the requirements' details: sources of funds, conductors, indices, an appeal
        if (p % 3 != 2)
            x("INSERT INTO RECURSOLIC (PK_RECURSOLIC, FK_CADLIC, TESOURO, TRANSFCONV_EST, RECURSOPROP_FUN, RECURSOPROP_ADM, "
              "TRANSFCONV_FED, OUTRASFONTE_REC, OPERACAOCRED, EMENDAPARLAMENT_IND) VALUES (" + N(pk) + ", " + N(pk) +
              ", 'S', " + (p % 2 ? "'S'" : "'N'") + ", " + (p % 3 == 1 ? "'S'" : "'N'") + ", " + (p % 4 == 0 ? "'S'" : "'N'") +
              ", " + (p % 4 == 1 ? "'S'" : "'N'") + ", " + (p % 5 == 0 ? "'S'" : "'N'") + ", " + (p % 5 == 1 ? "'S'" : "'N'") +
              ", " + (p % 6 == 0 ? "'S'" : "'N'") + ")");
        if (p % 2 == 0) x("INSERT INTO LICITCOMISS (PK_LICITCOMISS, FK_CADLIC, CPF) VALUES (" + N(pk) + ", " + N(pk) +
                          ", '314.159.265-90')");
        // Two indices per process, moving through the eight names; process 0 gets values 1.00 and
        // 1.25. The counter advances here because several tables share it.
        for (int k = 0; k < 2; ++k)
            x("INSERT INTO INDICESLIC (PK_INDICESLIC, FK_CADLIC, TPINDICE, DESCROUTROS, VALOR) VALUES (" + N(pkAux++) +
              ", " + N(pk) + ", " + Q(kIndices[(2 * p + k) % 8]) + ", NULL, " + Dinheiro(100 + 25 * k + p) + ")");
        if (p % 4 == 1)
            x("INSERT INTO RECURSO_INTERPOSICAO_LIC (PK_RECURSO_INTERPOSICAO_LIC, DB, NUMLIC) VALUES (" + N(pk) + ", 0, " +
              N(pk) + ")");
        // Adhesions get this document too, although the summary does not count them among the
        // price registers.
        if (registroPreco)
            x("INSERT INTO REGPRECODOC (PK_REGPRECODOC, FK_CADLIC, ULTIMA, DTPRAZO, DTDOCUM) VALUES (" + N(pk) + ", " +
              N(pk) + ", 'S', '2027-04-10', " + Data(4, 3 + p % 20) + ")");

        // three registered items (two lots in the lot-numbered bids); the third of the session-numbered ones
        // deserted, failed or cancelled in turn
        const int itens = 3;
        for (int k = 1; k <= itens; ++k) {
            // Auctions alternate between keys 5004 and 5003, other bids between 5001 and 5002,
            // with the second item as the odd one out in both.
            const int estoque = leilao ? kBase + 2 + (k % 2) : kBase + (k == 2 ? 1 : 0);
            // 10, 20 and 30 units. The proposals below compute their quantity by the same rule, so
            // a change here has to be made there too.
            const long long quant = 10 * k;
            // the third item of some bids has no estimate (an item without a budget)
            const long long unitario = k == 3 && p % 5 == 4 ? 0 : 2550 + 100 * k + 10 * semente;
            const char* micro = k == 1 ? "'S'" : k == 2 ? (p % 2 ? "'2'" : "'3'") : "NULL";
            // Items 1 and 2 form lot 1 and item 3 is lot 2; without lots the column stays null.
            const std::string lote = porLote ? Q(N(k == 3 ? 2 : 1)) : "NULL";
            x("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, VAMED1, VATOMED1, "
              "MICROEMPRESA, ITEM_LC147, PNCP_ITEMCATEGORIAID, PNCP_PATRIMONIO, PNCP_CODIGOREGISTROIMOBILIARIO, "
              "FK_ICADORC, FICHA) VALUES (" + N(pkItem) + ", " + N(pk) + ", " + N(pk) + ", " + N(k) + ", " + lote + ", " +
              N(estoque) + ", " + N(quant) + ", " + Dinheiro(unitario) + ", " + Dinheiro(unitario * quant) + ", " + micro +
              ", " + (p % 7 == 3 && k == 1 ? "'S'" : "NULL") + ", " + (leilao && k == 1 ? (p % 2 ? "'1'" : "'2'") : "NULL") +
              ", " + (leilao ? Q("PAT-" + N(pkItem)) : "NULL") + ", " + (leilao && k == 2 ? Q("MAT-" + N(pkItem)) : "NULL") +
              ", " + (k == 3 ? "NULL" : N(kBase)) + ", " + N(kBase + (p + k) % kFichas) + ")");
            if (sessao) {
                // Since sessions have even indexes, the remainder by 6 is 0, 2 or 4 and all three
                // outcomes occur. The first two items stay null because they receive proposals.
                const char* aceito = k < 3 ? "NULL" : p % 6 == 0 ? "'D'" : p % 6 == 2 ? "'F'" : "'R'";
                x("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO, ACEITO) VALUES (" + N(pkItem) +
                  ", " + N(pk) + ", " + N(k) + ", " + N(k) + ", 1, " + aceito + ")");
            }
            // Advances only after the status row, which reuses the item's key.
            ++pkItem;
        }
        // Holds for process 7 alone. Lot 2 is the one bid by percentage, so the discounts written
        // with the proposals matter there.
        if (porLote)
            for (int l = 1; l <= 2; ++l)
                x("INSERT INTO CADLOTELIC (PK_CADLOTELIC, NUMLIC, LOTELIC, DESCR, MICROEMPRESA, TLANCE) VALUES (" +
                  N(pkAux++) + ", " + N(pk) + ", '" + N(l) + "', " + Q("Lote " + N(l) + " de materiais e serviços") + ", " +
                  (l == 1 ? "'S'" : "NULL") + ", " + (l == 2 && p % 2 ? "'%'" : "NULL") + ")");

        // the bidders: a winner, a classified one, one not qualified, one disqualified, one who gave up and
        // one whose proposal was not analysed; in the session (by item) or in the register
        const int itensComLance = sessao ? 2 : global && !porLote ? 1 : porLote ? 2 : 3;
        // The roles follow k: 0 wins, 1 is classified, 2 is not qualified, 3 is disqualified, 4
        // gave up and 5 was not analysed. Starting from p makes the winner change with the
        // process, and the contracts find it again as supplier p % 7.
        for (int k = 0; k < 6; ++k) {
            const Fornecedor& f = fornecedores[static_cast<size_t>((p + k) % static_cast<int>(fornecedores.size()))];
            // Kept in a variable because the session's proposals refer to this bidder while the
            // counter goes on.
            const int prolics = pkAux++;
            x("INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, TIPO_EMPRESA, STATUS, INABILITADO) VALUES (" +
              N(prolics) + ", 0, " + N(pk) + ", " + N(f.codif) + ", 1, " + Nulo(f.porte) + ", " + (k == 4 ? "'N'" : "'A'") +
              ", " + (k == 2 ? "'S'" : "'N'") + ")");
            for (int item = 1; item <= itensComLance; ++item) {
                // Grows with k, so the winner has the lowest price apart from the zero of the
                // proposal not analysed: 20.10 for item 1 against 21.60 for the next bidder.
                const long long unitario = k == 5 ? 0 : 2000 + 150 * k + 10 * item;
                const std::string status = k == 3 ? "'D'" : "'C'";
                // the discount of the lots bid by percentage
                const std::string desconto = k == 5 ? "0" : Dinheiro(500 + 100 * k);
                if (sessao) {
                    x("INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, FK_PROLICS, "
                      "QUAN1, VAUN1, VATO1, PERC, STATUS) VALUES (" + N(pkAux++) + ", 0, " + N(pk) + ", " + N(item) + ", " +
                      N(f.codif) + ", 1, " + N(prolics) + ", " + N(10 * item) + ", " + Dinheiro(unitario) + ", " +
                      Dinheiro(unitario * 10 * item) + ", " + desconto + ", " + status + ")");
                    // The winner closes 0.50 below the opening proposal: item 1 goes from 20.10 to
                    // 19.60, and ten units make 196.00.
                    if (k == 0)
                        x("INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, VAUNF, VATOF, "
                          "PERCF, SUBEM, STATUS) VALUES (" + N(pkAux++) + ", 0, " + N(pk) + ", " + N(item) + ", " + N(f.codif) +
                          ", 1, " + Dinheiro(unitario - 50) + ", " + Dinheiro((unitario - 50) * 10 * item) + ", " +
                          desconto + ", 1, 'C')");
                }
                // After a session only the winner goes on to the register; the other five remain
                // in the session's tables. Without a session all six are written here.
                if (sessao && k != 0) continue;
                x("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, ITEM_MASK, QUAN1, VAUN1, VATO1, STATUS, "
                  "PERC, SUBEM) VALUES (" + N(pkAux++) + ", 0, " + N(pk) + ", " + N(f.codif) + ", " + N(item) + ", " + N(item) +
                  ", " + Q(N(item)) + ", " + N(10 * item) + ", " + Dinheiro(unitario) + ", " +
                  Dinheiro(unitario * 10 * item) + ", " + status + ", " + desconto + ", " + (k == 0 ? "1" : "0") + ")");
            }
        }

        // the contract of the bid (and a second one of the first bids) with its adjustment, and a commitment
        const int contratos = p < 10 ? 2 : 1;
        for (int k = 0; k < contratos; ++k) {
            const int ct = contrato++;
            // A contract number counted from zero across all processes, 0 to 29. The variants
            // below turn on it rather than on p, so that two contracts of one process differ.
            const int n = ct - kBase;
            const Fornecedor& f = fornecedores[static_cast<size_t>((p + n) % static_cast<int>(fornecedores.size()))];
            const Fornecedor& vencedor = fornecedores[static_cast<size_t>(p % static_cast<int>(fornecedores.size()))];
            // the object kinds in turn; the process category follows the court's catalogue of the kind (the
            // default, or the second one a kind accepts)
            const int objeto = 1 + n % 29;
            const char* tipoco = n % 5 == 1 ? "'04'" : n % 5 == 2 ? "'11'" : n % 5 == 3 ? "'99'" : "'01'";
            ++r.ajustes;
            // Comes before the contract, which refers to it. Instrument 'C' marks an adjustment
            // made by contract; the commitment then reaches it through the contract.
            x("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
              "VALUES (" + N(ct) + ", 1, " + N(pk) + ", " + N(ct) + ", '2026" + N(ct) + "', 'C')");
            // The first contract goes to the bid's winner, the second to the supplier chosen from
            // p + n. The value is half the process's plus 1.00 per contract number, so contract 0
            // with seed 0 is worth 100,000.00.
            x("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VALCON, EMPRESA, CODIF, "
              "FK_AJUSTE_MURAVE, AJUSTE_MURAVE, ATAREGPRECO, CONTRATONUM, UNIDADECO, VIGENI, VIGENF, NUMERO, PROCLIC, "
              "COD_OBJETO_TCE, CATEGPROCPNCP) VALUES (" + N(ct) + ", 0, 'CT-" + N(n + 1) + "/26', '2026', " + tipoco + ", " +
              Q("Fornecimento contratado no processo " + N(100 + p) + (k ? " (segundo contrato)" : "")) + ", " +
              Data(4, 10 + p % 15) + ", " + Dinheiro(valor / 2 + 100 * n) + ", 1, " + N(k ? f.codif : vencedor.codif) +
              ", " + N(ct) + ", " + N(ct) + ", " + (registroPreco ? "'S'" : "'N'") + ", " + Q(N(n + 1)) + ", '02.01', " +
              Data(4, 10 + p % 15) + ", '2027-04-09', " + Q("N" + N(n + 1)) + ", '" + proclic + "', " + N(1 + n % 29) +
              ", " + (objeto == 19 ? "9" : objeto == 18 ? "7" : "NULL") + ")");
            // Contracts name item 1, with lot 1 where there are lots. For the process with one
            // global proposal no row is written, as there is no single item to name.
            if (!global)
                x("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM) VALUES (" + N(ct) + ", " +
                  N(ct) + ", 1)");
            else if (porLote)
                x("INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, FK_CONTRATOS, ITEM, LOTELIC) VALUES (" + N(ct) +
                  ", " + N(ct) + ", 1, '1')");
            // Contracts 2, 6, 10 and so on to 26; n / 4 then runs from 0 to 6, so each of the
            // seven suppliers is a subcontractor once.
            if (n % 4 == 2) {
                const Fornecedor& sub = fornecedores[static_cast<size_t>((n / 4) % static_cast<int>(fornecedores.size()))];
                x("INSERT INTO CONTRATOS_SUBCONTRATO (PK_CONTRATOS_SUBCONTRATO, FK_CONTRATOS, CONTRATO, CODIF) VALUES (" +
                  N(ct) + ", " + N(ct) + ", 'CT-" + N(n + 1) + "/26', " + N(sub.codif) + ")");
            }
            const int e = empenho++;
            ++r.empenhos;
            const Fornecedor& credor = fornecedores[static_cast<size_t>(n % static_cast<int>(fornecedores.size()))];
            // Budget line and source of funds use the same remainder by 17, so the commitment's
            // source agrees with that of its line. Every third commitment has 10.00 annulled,
            // starting with the first.
            x("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, FK_CONTRATOS, CODIF, EMPRESA_UG, "
              "FRG, ELEMENTO, PRODU) VALUES (" + N(e) + ", 0, " + N(e) + ", " + N(kBase + n % kFichas) + ", " +
              Data(5, 1 + n % 28) + ", " + Dinheiro(valor / 4 + 100 * n) + ", " + (n % 3 == 0 ? Dinheiro(1000) : "0") + ", " +
              N(e) + ", " + N(ct) + ", " + N(credor.codif) + ", 1, " + Q(kFontes[n % 17]) + ", " +
              (n % 2 ? "'39'" : "NULL") + ", 'Empenho do contrato')");
        }
    }
    // a commitment that stands for the contract of the first bid (an adjustment by commitment)
    {
        // Adjustment 5031, on the first process and for its winner, supplier 0. With no contract
        // between them, the commitment itself carries the adjustment's key, and the instrument is
        // 'E'. It adds to the count of adjustments but not to that of commitments.
        const int ct = contrato++;
        const Fornecedor& vencedor = fornecedores[0];
        ++r.ajustes;
        x("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
          "VALUES (" + N(ct) + ", 1, " + N(kBase) + ", " + N(ct) + ", '2026" + N(ct) + "', 'E')");
        const int e = empenho++;
        x("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, CODIF, EMPRESA_UG, FRG, "
          "AJUSTE_MURAVE, FK_AJUSTE_MURAVE, PRODU) VALUES (" + N(e) + ", 0, " + N(e) + ", " + N(kBase) +
          ", '2026-05-20', 150000, 0, " + N(e) + ", " + N(vencedor.codif) + ", 1, '1', " + N(ct) + ", " + N(ct) +
          ", 'Aquisição por nota de empenho')");
    }
    // No transaction is opened or committed here, so that is left to the caller.
    for (const std::string& sql : s) c.ExecuteImmediate(sql);
    return r;
}

// Writes one organization with the given tax number and ten agreements with it, and returns each
// agreement's kind and code in the order written. The number is stored just as passed, without a
// check. None of SemeiaFase4's rows are used.
std::vector<ParceriaFase5> SemeiaFase5(db::Connection& c, const std::string& cnpjOrganizacao) {
    static const char* const kTipos[] = {"Contrato de Gestão", "Convênio", "Termo de Fomento", "Termo de Colaboração",
                                         "Termo de Parceria"};
    // Lies apart from the suppliers' codes 9001 to 9007 and the managing body's 9010, which share
    // the table.
    constexpr int kOrganizacao = 9020;
    std::vector<ParceriaFase5> convenios;
    db::Query q(c);
    q.SetSQL("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES (:PK, 0, :PK, "
             "'Associação Esperança', :CNPJ, 'J')");
    q.ParamByName("PK").SetInteger(kOrganizacao);
    q.ParamByName("CNPJ").SetString(cnpjOrganizacao);
    q.ExecSQL();
    // Two agreements for each of the five kinds, by i / 2: 0 and 1 are the first kind, 8 and 9 the
    // last. The index also sets the month, January to October, so more rounds would need both more
    // kinds and another rule for dates.
    for (int i = 0; i < 10; ++i) {
        const std::string convenio = N(501 + i);  // the agreement code is a whole number, as the service asks it
        // Amounts start at 120,000.00 and rise by 5,000.00, up to 165,000.00 for the last. The
        // agreement's code, 501 to 510, is separate from its key, 5101 to 5110; the link row below
        // and the returned list use the code.
        c.ExecuteImmediate("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, CODIF, FK_CODIF, NUMCONV, ANO, NOME, "
                           "ESPECIF, DATA, DTVENC, VALOR, EH_AJUSTE_MURAVE_F5, TIPO_AJUSTE_MURAVE_F5) VALUES (" +
                           N(5101 + i) + ", 0, " + Q(convenio) + ", 1, " + N(kOrganizacao) + ", " + N(kOrganizacao) +
                           ", " + N(101 + i) + ", '2026', " + Q(std::string(kTipos[i / 2]) + " com a Associação Esperança") +
                           ", 'Parceria para a execução de serviços de assistência social', " + Data(1 + i, 10) +
                           ", '2026-12-31', " + Dinheiro(12000000 + 500000LL * i) + ", 'S', " + Q(kTipos[i / 2]) + ")");
        c.ExecuteImmediate("INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES (" + Q(convenio) + ", " +
                           N(kOrganizacao) + ", 1)");
        convenios.push_back({kTipos[i / 2], convenio});
    }
    return convenios;
}

}  // namespace qvor::municipio
