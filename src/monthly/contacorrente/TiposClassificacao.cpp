// The current-account types keyed by budget classification or revenue: commitments issued (9), the
// monthly disbursement schedule (12), the daily revenue collection (18), pre-commitments (26) and used
// appropriations (27). Types 9, 26 and 27 share the budget classification of the row (the court codes of
// the organ, budget unit and executing unit, the functional classification, the economic category, the
// source and the application code); every type with an application code checks it with the shared
// helper and marks the codes that need a parliamentary-amendment record after each item.
#include "monthly/contacorrente/TiposClassificacao.h"

#include <algorithm>
#include <stdexcept>

#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposCredor.h"
#include "monthly/contacorrente/TiposEmpenho.h"
#include "monthly/contacorrente/TiposOrcamentarios.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

using namespace orgaos;

namespace {

// Builds the descriptors of five account types by filling the columns, captions and callbacks of a
// DescritorTipo and returning it by value. A builder completes the diary and staged column lists
// first, then fixes the positions of the columns, and its callbacks keep those positions, so the
// lists must not be reordered or extended afterwards. For a row, derivaChaves moves the diary keys
// into the staged row and tells whether the key is complete. The finding lines and escreve then
// work from the staged row, while linhaDetalhe works from the diary keys.
std::string SemPontos(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

// A whole number read from the diary written with at least two digits ("1" gives "01", "-5" gives "-05"); a
// text that is no whole number raises the conversion error, which ends the builder.
std::string DoisDigitos(const Texto& t) { return contacorrente::DoisDigitos(Aparado(t)); }

// A two-digit key from the diary: empty when blank (the key is then empty).
bool ChaveDoisDigitos(const Texto& de, Texto& para) {
    // Blank is answered first, so DoisDigitos sees only a text with content: "1" is staged as "01"
    // with true, while a blank sets the slot to null, clearing what it held, and gives false.
    if (Aparado(de).empty()) {
        para.reset();
        return false;
    }
    para = DoisDigitos(de);
    return true;
}

// The position of a named column in the descriptor's diary columns and in its staged columns.
size_t NaDiario(const DescritorTipo& d, const std::string& nome) {
    // The search compares the column's caption (the second member of its entry), not its SQL
    // expression, and the first match wins. It runs while a descriptor is built; the callbacks
    // keep the number found.
    for (size_t j = 0; j < d.colunas.size(); ++j)
        if (nome == d.colunas[j].nome) return j;
    // A name that is not in the list stops the building of the descriptor, so a renamed column
    // shows up there and not as a wrong index while rows are read.
    throw std::logic_error("coluna do diário desconhecida: " + nome);
}
size_t NoStaging(const DescritorTipo& d, const std::string& nome) {
    // Compares by content, since nome is a std::string, and gives the index to use in
    // LinhaStaging::chaves. Like NaDiario it needs the list to be complete and throws for an
    // unknown name.
    for (size_t j = 0; j < d.colunasStaging.size(); ++j)
        if (nome == d.colunasStaging[j]) return j;
    throw std::logic_error("coluna de conta corrente desconhecida: " + nome);
}

// ---- the budget classification of types 9, 26 and 27 ----

const char* const kUo = "COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)";
// Both expressions prefer the unit stored in the diary line and take the code of the joined table
// only when that one is NULL. The reading columns and the empty-key listing are built from the
// same two constants, so they test the same value; a change to one expression reaches both.
const char* const kUe = "COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODMURAVE)";

// The captions matter here, because Orcamento finds its positions by them. ORGAO, UO, UE, FUNCAO,
// SUBFUNCAO, PROGRAMA and PROJATIV have to come from ColunasClassificacao, and the four added here
// complete the eleven that Orcamento looks up.
std::vector<ColunaDiario> ColunasOrcamento() {
    std::vector<ColunaDiario> c = ColunasClassificacao(kUo, kUe);
    c.insert(c.end(), {{"CONDIA_TCE.CDCATEC", "CATEC", nullptr},
                       {"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},
                       {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr},
                       {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr}});
    return c;
}

// Types 9 and 27 start their staged columns with this list and append their own, so ORGAO is at 0
// and CODIGOAPLICACAO at 9. Type 26 writes the same ten names in another order, which works
// because Orcamento looks each of them up by name.
const std::vector<const char*> kStagingOrcamento{"ORGAO",    "UO",   "UE",            "FUNCAO",        "SUBFUNCAO",
                                                 "PROGRAMA", "ACAO", "CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};

// Positions of the classification in one type's diary row and staged row.
struct Orcamento {
    // The d positions index LinhaDiario::chaves and the s positions index LinhaStaging::chaves.
    // Swapping the two compiles and silently reads another column. The s values differ by type:
    // FONTERECURSOS is at 8 in types 9 and 27 and at 7 in type 26.
    size_t dOrgao, dUo, dUe, dFuncao, dSubFuncao, dPrograma, dProjAtiv, dCatec, dGrupo, dDetalhe, dFonte;
    size_t sOrgao, sUo, sUe, sFuncao, sSubFuncao, sPrograma, sAcao, sClassificacao, sFonte, sCodigo;
    // Needs a descriptor whose two column lists already hold the classification, otherwise the
    // lookup throws. It stores numbers and no reference to the descriptor, so a copy can live
    // inside callbacks that outlast the builder's local variable.
    explicit Orcamento(const DescritorTipo& d)
        : dOrgao(NaDiario(d, "ORGAO")), dUo(NaDiario(d, "UO")), dUe(NaDiario(d, "UE")), dFuncao(NaDiario(d, "FUNCAO")),
          dSubFuncao(NaDiario(d, "SUBFUNCAO")), dPrograma(NaDiario(d, "PROGRAMA")), dProjAtiv(NaDiario(d, "PROJATIV")),
          dCatec(NaDiario(d, "CATEC")), dGrupo(NaDiario(d, "VINGRUPO")), dDetalhe(NaDiario(d, "VINCODIGO")),
          dFonte(NaDiario(d, "FONGRUPO")), sOrgao(NoStaging(d, "ORGAO")), sUo(NoStaging(d, "UO")),
          sUe(NoStaging(d, "UE")), sFuncao(NoStaging(d, "FUNCAO")), sSubFuncao(NoStaging(d, "SUBFUNCAO")),
          sPrograma(NoStaging(d, "PROGRAMA")), sAcao(NoStaging(d, "ACAO")),
          sClassificacao(NoStaging(d, "CLASSIFICACAO")), sFonte(NoStaging(d, "FONTERECURSOS")),
          sCodigo(NoStaging(d, "CODIGOAPLICACAO")) {}

    // The court codes (a missing one is logged with the type's prefix and is a finding) and the functional
    // classification (an empty part only makes the key empty). False on an empty key.
    bool Codigos(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, const std::string& prefixo) const {
        // The three court codes are checked even when the first one is missing, so a row lacking
        // two of them logs two lines.
        bool ok = pecas::CodigosTribunal(g, l, r, prefixo + " - ERRO: ", {dOrgao, sOrgao}, {dUo, sUo}, {dUe, sUe});
        const std::pair<size_t, size_t> funcional[] = {
            {dFuncao, sFuncao}, {dSubFuncao, sSubFuncao}, {dPrograma, sPrograma}, {dProjAtiv, sAcao}};
        // The loop goes on after an empty part: the remaining parts are still handed to
        // ChaveTexto, and a single empty one is enough to turn the result false. Nothing is logged
        // here, unlike for the court codes.
        for (const auto& [de, para] : funcional)
            if (!ChaveTexto(l.chaves[de], r.chaves[para])) ok = false;
        return ok;
    }

    // The application code with the type's prefix ("(26)PREEMPENHO" gives "(26)PREEMPENHO - ERRO: ").
    bool Aplicacao(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, const std::string& prefixo) const {
        // Two diary columns, VINGRUPO and VINCODIGO, feed one staged column, so the helper
        // receives both texts together with the slot it has to fill.
        return CodigoAplicacao(g, l.chaves[dGrupo], l.chaves[dDetalhe], prefixo + " - ERRO: ", r.chaves[sCodigo]);
    }

    // The economic category without its points, asked of the chart (analytic only or not); a refusal is
    // a finding logged as inicio + referencia + ") CATEGORIA->" ... An empty one makes the key empty and,
    // unless `vaziaPergunta`, is neither asked nor staged.
    bool Categoria(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, bool analitico,
                   bool vaziaPergunta, const std::string& inicio, const std::string& referencia) const {
        const std::string categoria = SemPontos(l.chaves[dCatec].value_or(""));
        const bool vazia = shell::Trim(categoria).empty();
        // With vaziaPergunta off, as in type 27, a blank category leaves here with its slot still
        // null and no finding. Types 9 and 26 pass it on, so the blank is asked, possibly logged,
        // and staged.
        if (vazia && !vaziaPergunta) return false;
        if (!g.M().DEVOLVE_CATEC(categoria, analitico, l.conta)) {
            g.M().adicionaLinhaMemo(inicio + referencia + ") CATEGORIA->" + categoria +
                                    " INVÁLIDA PARA MURAVE OU NECESSÁRIO O DESDOBRO!)");
            g.Contexto()->ErroTipo = true;
        }
        // The category is staged even after a refusal. The two outcomes travel apart: a refusal is
        // recorded in ErroTipo, while the return value speaks only of emptiness, so a refused
        // "339030" still gives true.
        r.chaves[sClassificacao] = categoria;
        return !vazia;
    }

    // The item's classification and tail from the staged row; the item is written and its application
    // code marked when it needs an amendment record.
    template <class Item>
    void Escreve(TGeradorContasCorrentes& g, const LinhaStaging& r, Item& v) const {
        // The caller must have set the item's own fields before calling, because the last step
        // here writes the item. The three court codes go back from staged text to numbers, while
        // the functional parts stay text.
        v.entidadeOrcamentaria = {Inteiro(r.Texto(sOrgao)), Inteiro(r.Texto(sUo)), Inteiro(r.Texto(sUe))};
        v.funcional = {r.Texto(sFuncao), r.Texto(sSubFuncao), r.Texto(sPrograma), r.Texto(sAcao)};
        v.fonteRecursos = r.Texto(sFonte);
        v.codigoAplicacao = r.Texto(sCodigo);
        // The code that goes into the item is also the one tested for an amendment record, so the
        // two cannot differ.
        pecas::EscreveComEmenda(g, r, v, r.Texto(sCodigo));
    }

    // "UO: ..., UE: ..., FUNÇÃO: ..., SUBFUNÇÃO: ..., PROGRAMA: ..., AÇÃO: ..., CLASSIFICAÇÃO: ..." of the findings.
    std::string Texto(const LinhaStaging& r) const {
        // The organ, the source and the application code are left out, and the callers add them in
        // their own wording: types 9 and 27 put the organ in front, type 26 does not name it.
        return "UO: " + r.Texto(sUo) + ", UE: " + r.Texto(sUe) + ", FUNÇÃO: " + r.Texto(sFuncao) +
               ", SUBFUNÇÃO: " + r.Texto(sSubFuncao) + ", PROGRAMA: " + r.Texto(sPrograma) + ", AÇÃO: " +
               r.Texto(sAcao) + ", CLASSIFICAÇÃO: " + r.Texto(sClassificacao);
    }

    // The detail line's classification: "; ORGÃO: ...; UO: ...; ...; CATEC: ...; FONTE: ...; VINCULO: g.d".
    std::string Detalhe(const Chave& k) const {
        // The key passed in must be laid out like the diary columns, since the d positions index
        // it. Null parts print as nothing. The last two parts are joined by a point, so group
        // "110" and detail "000" end the text with "VINCULO: 110.000".
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "; ORGÃO: " + v(dOrgao) + "; UO: " + v(dUo) + "; UE: " + v(dUe) + "; FUNÇÃO: " + v(dFuncao) +
               "; SUBFUNÇÃO: " + v(dSubFuncao) + "; PROGRAMA: " + v(dPrograma) + "; PROJATIV: " + v(dProjAtiv) +
               "; CATEC: " + v(dCatec) + "; FONTE: " + v(dFonte) + "; VINCULO: " + v(dGrupo) + "." + v(dDetalhe);
    }
};

// The empty-key listing lines of the budget classification, in their order (the type's own follow).
std::vector<ColunaDiario> ListagemOrcamento() {
    // The order of this vector is the order of the listing, so the source and application-code
    // lines come before those of the classification, and what a type inserts at the end comes
    // last.
    std::vector<ColunaDiario> l{pecas::kListagemFonte, pecas::kListagemGrupo, pecas::kListagemDesdobro};
    for (const auto& c : ListagemClassificacao(kUo, kUe)) l.push_back(c);
    return l;
}

// Gives the account and the entity number, which are fields of the staged row and not keys, hence
// no position is needed. It adds no closing mark, because the finding lines continue after it.
std::string Cauda(const LinhaStaging& r) {
    return "CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
}

// A budget type (9, 26, 27): read over the commitment joins, its groups by position.
DescritorTipo Orcamentario(int numero, const char* tabela, const char* rotuloArquivo, const char* rotuloErro) {
    // No columns are added here. The caller has to fill both column lists before it builds an
    // Orcamento from the descriptor, since the lookup by name throws on a list without the
    // classification.
    DescritorTipo d = pecas::Descritor9a27(numero, tabela, rotuloArquivo, rotuloErro);
    d.juncoes = JuncoesEmpenho;
    d.agrupaPorPosicao = true;
    return d;
}

// A bid code of a row with a bid: neither blank nor "5", "6" or "9".
bool ComLicitacao(const Texto& licit) {
    // The comparison is made on the trimmed text, so " 5 " counts as a row without a bid, just
    // like "5", while "1" counts as one with a bid. Both the group key and the staging of type 9
    // rely on this answer, which keeps them in agreement on when the bid number matters.
    const std::string l = Aparado(licit);
    return !l.empty() && l != "5" && l != "6" && l != "9";
}

}  // namespace

// ---- (9) EmissaoEmpenho ----

DescritorTipo TipoEmissaoEmpenho() {
    DescritorTipo d = Orcamentario(9, "ZMV_CCR_EMISSAOEMPENHO", "(9)EmissãoEmpenho", "(9)EMISSAOEMPENHO");
    d.continuaInicio = true;
    d.ordem = {"CONDIA_TCE.LICIT"};          // the month query by bid code
    d.ordemDetalhe = {"CONDIA_TCE.NDOC"};    // the detail check by commitment number
    // The joined text under CFPRO repeats parts that are also read one by one further down. It is
    // a diary column like the others and takes up a position, but no staged column is filled from
    // it.
    d.colunas = {{"CONDIA_TCE.NDOC", "NDOC", nullptr},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC", nullptr},
                 {"CONDIA_TCE.TPEM_NDOC", "TPEM_NDOC", nullptr},
                 {"CONDIA_TCE.LICIT", "LICIT", nullptr},
                 {"CONDIA_TCE.NUMLIC", "NUMLIC", nullptr},
                 {"CONDIA_TCE.REGIMEDESPESA", "REGIMEDESPESA", nullptr},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},
                 {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr},
                 {"CONDIA_TCE.CDFUNCAO||'.'||CONDIA_TCE.CDSUBFUNCAO||'.'||CONDIA_TCE.CDPROGRAMA||'.'||"
                  "CONDIA_TCE.CDPROJATIV||'.'||CONDIA_TCE.CDCATEC||'.'||CONDIA_TCE.FONGRUPO||'.'||"
                  "CONDIA_TCE.VINGRUPO||'.'||CONDIA_TCE.VINCODIGO_DET",
                  "CFPRO", nullptr}};
    // The classification follows nine columns of the type's own, so its positions differ from
    // those in types 26 and 27. This is why the callbacks go through Orcamento and hold no literal
    // index.
    for (const auto& c : ColunasOrcamento()) d.colunas.push_back(c);
    // A NULL agreement type is read as '00' and a NULL contract type as '99', in the joined pair
    // as well as in the single columns: with both NULL the row carries "00.99", "00" and "99". A
    // missing type thus does not make the key empty.
    d.colunas.insert(d.colunas.end(),
                     {{"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr},
                      {"COALESCE(CONDIA_TCE.CONVENIO_TIPO, '00')||'.'||COALESCE(CONDIA_TCE.CONTRATO_TIPO, '99')",
                       "CONTRATO_CONVENIO_TIPO", nullptr},
                      {"COALESCE(CONDIA_TCE.CONVENIO_TIPO, '00')", "CONVENIO_TIPO", nullptr},
                      {"COALESCE(CONDIA_TCE.CONTRATO_TIPO, '99')", "CONTRATO_TIPO", nullptr}});
    d.colunasStaging = kStagingOrcamento;
    // The twelve columns of the type come after the ten shared ones, so NUMEROEMPENHO is at 10 and
    // DATAEMISSAO at 21. The positions are looked up below, once both lists are complete.
    d.colunasStaging.insert(d.colunasStaging.end(),
                            {"NUMEROEMPENHO", "ANOEMPENHO", "TIPOEMPENHO", "TIPOCONVENIO", "TIPOCONTRATO", "TIPOCREDOR",
                             "NUMEROCREDOR", "REGIMEDESPESA", "DESPESACOMLICITACAO", "NUMEROLICITACAO",
                             "DESPESASEMLICITACAO", "DATAEMISSAO"});
    const Orcamento o(d);
    const size_t dNdoc = NaDiario(d, "NDOC"), dAno = NaDiario(d, "ANO_DOC"), dTipo = NaDiario(d, "TPEM_NDOC"),
                 dLicit = NaDiario(d, "LICIT"), dNumLic = NaDiario(d, "NUMLIC"), dRegime = NaDiario(d, "REGIMEDESPESA"),
                 dFornTipo = NaDiario(d, "FORN_TIPO"), dForn = NaDiario(d, "FORN_IDENT"), dData = NaDiario(d, "DATA_XML"),
                 dCfpro = NaDiario(d, "CFPRO"), dConvContr = NaDiario(d, "CONTRATO_CONVENIO_TIPO"),
                 dConvenio = NaDiario(d, "CONVENIO_TIPO"), dContrato = NaDiario(d, "CONTRATO_TIPO");
    const size_t sNumero = NoStaging(d, "NUMEROEMPENHO"), sAno = NoStaging(d, "ANOEMPENHO"),
                 sTipo = NoStaging(d, "TIPOEMPENHO"), sConvenio = NoStaging(d, "TIPOCONVENIO"),
                 sContrato = NoStaging(d, "TIPOCONTRATO"), sCredor = NoStaging(d, "TIPOCREDOR"),
                 sNumCredor = NoStaging(d, "NUMEROCREDOR"), sRegime = NoStaging(d, "REGIMEDESPESA"),
                 sCom = NoStaging(d, "DESPESACOMLICITACAO"), sNumLic = NoStaging(d, "NUMEROLICITACAO"),
                 sSem = NoStaging(d, "DESPESASEMLICITACAO"), sData = NoStaging(d, "DATAEMISSAO");
    // The callbacks capture this count, 22, by value, because the local descriptor is gone when
    // they run.
    const size_t quantas = d.colunasStaging.size();

    // The key of a group is made of its parts (the joined classification text and the agreement-contract
    // pair are left out, their parts are in it); the bid number belongs to it only on a row with a bid.
    d.chaveLinha = [=](const LinhaDiario& l) {
        // The account and the managing unit open the key, so equal detail on two accounts stays in
        // two groups.
        Chave k{Texto(l.conta), l.ug};
        for (size_t j = 0; j < l.chaves.size(); ++j) {
            if (j == dCfpro || j == dConvContr) continue;
            // Without a bid the number is replaced by null and not skipped, which keeps the length
            // of the key the same for each row. Two lines with bid code "5" and the numbers
            // "10/2020" and "11/2020" therefore get equal keys when their other parts agree; with
            // bid code "1" they stay apart.
            k.push_back(j == dNumLic && !ComLicitacao(l.chaves[dLicit]) ? Texto() : l.chaves[j]);
        }
        return k;
    };
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        // The slots start as null, and a slot that no step below sets stays null. The bid columns
        // depend on this: a row with a bid leaves DESPESASEMLICITACAO null, and a row without one
        // leaves the other two null.
        r.chaves.assign(quantas, std::nullopt);
        // None of the checks returns early. The flag gathers the failures, so one pass over the
        // row logs its findings together and fills the slots it can.
        bool ok = o.Codigos(g, l, r, "(9)EMISSÃOEMPENHO");
        // the economic category, refused unless analytic (or a synthetic one allowed on payables)
        if (!o.Categoria(g, l, r, true, true, "(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(",
                         l.chaves[dNdoc].value_or("")))
            ok = false;
        // The source goes through ChaveFonte, as in type 12, whereas types 18, 26 and 27 stage it
        // with ChaveDoisDigitos.
        if (!ChaveFonte(l.chaves[o.dFonte], r.chaves[o.sFonte])) ok = false;
        if (!o.Aplicacao(g, l, r, "(9)EMISSÃOEMPENHO")) ok = false;
        if (!ChaveTexto(l.chaves[dNdoc], r.chaves[sNumero])) ok = false;
        if (!ChaveTexto(l.chaves[dAno], r.chaves[sAno])) ok = false;
        // These four codes are staged with two digits. The agreement and contract types become
        // numbers again when the item is written ("01" gives 1), while the commitment and creditor
        // types are written as the two-digit text. A text that is not a number raises an error
        // here and does not merely mark the key as empty.
        if (!ChaveDoisDigitos(l.chaves[dTipo], r.chaves[sTipo])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[dConvenio], r.chaves[sConvenio])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[dContrato], r.chaves[sContrato])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[dFornTipo], r.chaves[sCredor])) ok = false;
        if (!ChaveTexto(l.chaves[dForn], r.chaves[sNumCredor])) ok = false;
        if (!ChaveTexto(l.chaves[dRegime], r.chaves[sRegime])) ok = false;
        // the bid: without one ("5", "6", "9" or none) the code alone; with one the code and its number
        const Texto& licit = l.chaves[dLicit];
        // A blank bid code is staged as an empty text, which differs from the null of an unset
        // slot, and it does not turn the key empty.
        if (Aparado(licit).empty()) {
            r.chaves[sSem] = std::string();
        } else if (!ComLicitacao(licit)) {
            r.chaves[sSem] = licit;
        } else {
            r.chaves[sCom] = licit;
            const Texto& numero = l.chaves[dNumLic];
            // A row with a bid also needs the bid's number. With code "1" and no number, "0/0000"
            // is staged so that the column has a value, and the flag still turns false, so the row
            // counts as having an empty key.
            if (!numero || numero->empty()) {
                r.chaves[sNumLic] = std::string("0/0000");
                ok = false;
            } else {
                r.chaves[sNumLic] = numero;
            }
        }
        if (!ChaveData(l.chaves[dData], r.chaves[sData])) ok = false;
        return ok;
    };
    // One description serves the three finding lines. It names neither the bid nor the expense
    // regime, so two commitments that differ only there produce the same text apart from the
    // balances.
    pecas::Mensagens(d, "EMISSAOEMPENHO(9): ", "EMPENHO >= ", "PARA O EMPENHO >= ", [=](const LinhaStaging& r) {
        return "ORGÃO: " + r.Texto(o.sOrgao) + ", " + o.Texto(r) + ", FONTE DE RECURSO: " + r.Texto(o.sFonte) +
               ", CODIGO APLICACAÇÃO: " + r.Texto(o.sCodigo) + ", EMPENHO: " + r.Texto(sNumero) +
               ", ANO EMPENHO: " + r.Texto(sAno) + ", TIPO CREDOR: " + r.Texto(sCredor) + ", NUMERO CREDOR: " +
               r.Texto(sNumCredor) + ", TIPO EMPENHO: " + r.Texto(sTipo) + ", TIPO CONVÊNIO: " + r.Texto(sConvenio) +
               ", TIPO CONTRATO: " + r.Texto(sContrato) + ", DATA EMPENHO: " + r.Texto(sData) + ", " + Cauda(r);
    });
    d.escreve = [=](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemEmissaoEmpenho v;
        // The fields particular to a commitment are set first; the call at the end adds the shared
        // classification, account and amounts and then writes the item.
        v.classificacaoDespesa = r.Texto(o.sClassificacao);
        v.empenho = {r.Texto(sNumero), r.Texto(sAno)};
        v.tipoEmpenho = r.Texto(sTipo);
        v.tipoContratacao = Inteiro(r.Texto(sContrato));
        v.tipoConvenio = Inteiro(r.Texto(sConvenio));
        v.credor = {r.Texto(sCredor), r.Texto(sNumCredor)};
        v.regimeDespesa = r.Texto(sRegime);
        // These two are copied from the slots themselves and not through Texto, because the slot
        // keeps a null apart from the empty text staged for a blank bid code.
        v.despesaSemLicitacao = r.chaves[sSem];  // each bid element only for its column, as staged
        v.codigoComLicitacao = r.chaves[sCom];
        v.numeroLicitacao = r.Texto(sNumLic);
        v.dataEmissao = r.Texto(sData);
        o.Escreve(g, r, v);
    };
    // The classification is spelled out here and not taken from Orcamento::Detalhe, since the
    // agreement and contract types stand between the category and the source. The key is indexed
    // by diary positions.
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; EMPENHO: " + v(dNdoc) + "; ANO: " +
               v(dAno) + "; TIPO EMP.: " + v(dTipo) + "; LICIT: " + v(dLicit) + "; NUMLIC: " + v(dNumLic) +
               "; REGIME: " + v(dRegime) + "; TIPO FORNEC: " + v(dFornTipo) + "; FORNECEDOR: " + v(dForn) +
               "; ORGÃO: " + v(o.dOrgao) + "; UO: " + v(o.dUo) + "; UE: " + v(o.dUe) + "; FUNÇÃO: " + v(o.dFuncao) +
               "; SUBFUNÇÃO: " + v(o.dSubFuncao) + "; PROGRAMA: " + v(o.dPrograma) + "; PROJATIV: " +
               v(o.dProjAtiv) + "; CATEC: " + v(o.dCatec) + "; TIPO CONVÊNIO: " + v(dConvenio) +
               "; TIPO CONTRATO: " + v(dContrato) + "; FONTE: " + v(o.dFonte) + "; VINCULO: " + v(o.dGrupo) + "." +
               v(o.dDetalhe) + "; DATA: " + v(dData) + " == SALDO: " + saldo;
    };
    d.listagem = ListagemOrcamento();
    // The two CASE expressions give '-' for bid codes that need no number, so that a missing
    // number does not count as blank there: code "5" without a number yields '-', code "1" without
    // one yields NULL. The first entry only supplies the message and the second selects the line.
    d.listagem.insert(
        d.listagem.end(),
        {{"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Emissão (DATA_XML) não pode ser vazio"},
         {"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
         {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
         {"CONDIA_TCE.LICIT", "LICIT", "**Campo Código da Licitação (LICIT) não pode ser vazio"},
         // the bid number is missing only on a line whose bid code is neither blank nor "5", "6" or "9" ...
         {"CASE WHEN TRIM(COALESCE(CONDIA_TCE.LICIT, '')) IN ('', '5', '6', '9') THEN '-' ELSE CONDIA_TCE.NUMLIC END",
          "NUMLIC", "**Campo Número da Licitação (NUMLIC) não pode ser vazio", true},
         {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
         {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
         {"CONDIA_TCE.REGIMEDESPESA", "REGIMEDESPESA",
          "**Campo Regime da Despesa (REGIMEDESPESA) não pode ser vazio"},
         {"CONDIA_TCE.TPEM_NDOC", "TPEM_NDOC", "**Campo Código do Tipo do Empenho (TPEM_NDOC) não pode ser vazio"},
         pecas::kListagemBalco,
         pecas::kListagemUg,
         // ... and a line with a bid code other than "5", "6" and "9" and no bid number is listed
         {"CASE WHEN CONDIA_TCE.LICIT IN ('5', '6', '9') THEN '-' ELSE CONDIA_TCE.NUMLIC END", "NUMLIC_LICIT",
          nullptr}});
    d.confereTotal = [](TGeradorContasCorrentes& g) { return g.ConfereDespesaEmpenhada(); };
    return d;
}

// ---- (12) CronogramaDesembolsoMensal ----

namespace {

// Builds one of two layouts. With the code, the diary columns are group 0, detail 1, source 2,
// expense group 3 and month 4, and the staged month is at 3. Without it, the source, expense group
// and month move to 0, 1 and 2, and the staged month to 2. The literal positions 0, 1 and 2 used
// for the code below are therefore valid only behind comCodigo.
DescritorTipo CronogramaDesembolsoMensal(bool comCodigo) {
    DescritorTipo d =
        pecas::Descritor9a27(12, "ZMV_CCR_CRODES", "(12)CronogramaDesembolsoMensal", "(12)CRONOGAMADESEMBOLSOMENSAL");
    d.juncoesListagem = SoPlano;
    // A NULL half of the code is read as '000', so a line with neither half gives "000000", which
    // the derivation of the key treats as having no code.
    if (comCodigo)
        d.colunas = {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr},
                     {"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr}};
    d.colunas.insert(d.colunas.end(), {{"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                                       {"CONDIA_TCE.GRUPO_DES", "GRUPO_DES", nullptr},
                                       {"CONDIA_TCE.MES", "MES", nullptr}});
    d.ordem = {"CONDIA_TCE.BALCO"};
    // The columns are copied into the ordering, after the account, by their full expressions, so
    // the COALESCE is part of it. This has to run after the last diary column is added, or that
    // column would be missing from the order.
    for (const auto& c : d.colunas) d.ordem.push_back(c.expressao);
    d.colunasStaging = {"GRUPODESPESA", "FONTERECURSOS"};
    // Pushed right after the two fixed columns, the code lands at position 2, which the callbacks
    // use as a literal. A column inserted before it would shift that position, while the other
    // staged columns are found by name.
    if (comCodigo) d.colunasStaging.push_back("CODIGOAPLICACAO");
    d.colunasStaging.push_back("MESCRODES");
    const size_t dFonte = NaDiario(d, "FONGRUPO"), dGrupo = NaDiario(d, "GRUPO_DES"), dMes = NaDiario(d, "MES");
    const size_t sGrupo = NoStaging(d, "GRUPODESPESA"), sFonte = NoStaging(d, "FONTERECURSOS"),
                 sMes = NoStaging(d, "MESCRODES");
    const size_t quantas = d.colunasStaging.size();
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        r.chaves.assign(quantas, std::nullopt);
        bool ok = ChaveInteira(l.chaves[dGrupo], r.chaves[sGrupo]);
        if (!ChaveFonte(l.chaves[dFonte], r.chaves[sFonte])) ok = false;
        if (comCodigo) {
            // "000000" and "999999" are no code: not checked, not written, not an empty key
            r.chaves[2] = CodigoAplicacaoOrcamentario(g, l.chaves[0], l.chaves[1],
                                                      "(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ");
            // Emptiness is judged on the two diary texts and not on the staged code: "000" with
            // "000" passes although it is no code, while "110" with a blank detail makes the key
            // empty.
            if (Aparado(l.chaves[0]).empty() || Aparado(l.chaves[1]).empty()) ok = false;
        }
        // The month is staged as a whole number, as is the expense group, and both are read back
        // with Inteiro when the item is written.
        if (!ChaveInteira(l.chaves[dMes], r.chaves[sMes])) ok = false;
        return ok;
    };
    // each line names the schedule its own way (the not-found one without the code): not the shared lines
    auto cronograma = [=](const LinhaStaging& r) {
        // Used for the inverted-balance line. Texto(2) may be read only with the code in the
        // layout, because otherwise position 2 holds the month and the text would show it twice.
        return "CRONOGRAMA >=" + r.contaContabil + " GRUPO DESPESA: " + r.Texto(sGrupo) +
               ", FONTE DE RECURSO: " + r.Texto(sFonte) + ", " +
               (comCodigo ? "CÓD. APLICAÇÃO: " + r.Texto(2) + ", " : std::string()) + "MÊS DE REF.: " + r.Texto(sMes);
    };
    d.linhaInvertido = [=](const LinhaDiario&, const LinhaStaging& r) {
        return "CRONOGRAMADESEMBOLSOMENSAL(12): " + cronograma(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    // The account stands at the end here, through Cauda, and not right after the word for the
    // schedule as in the other two lines. The text passed in is the previous balance, set against
    // the staged opening balance.
    d.linhaDiferenca = [=](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return "CRONOGRAMADESEMBOLSOMENSAL(12): SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               Valor(r.saldoInicial) + ") PARA O CRONOGRAMA >= GRUPO DESPESA: " + r.Texto(sGrupo) +
               ", FONTE DE RECURSO: " + r.Texto(sFonte) + ", " +
               (comCodigo ? "CODIGO DE APLICAÇÃO: " + r.Texto(2) + ", " : std::string()) +
               "MÊS DE REF.: " + r.Texto(sMes) + ", " + Cauda(r) + "!";
    };
    d.linhaNaoEncontrado = [=](const LinhaDiario&, const LinhaStaging& r) {
        return "CRONOGRAMADESEMBOLSOMENSAL(12): CRONOGRAMA >=" + r.contaContabil + " GRUPO DESPESA: " +
               r.Texto(sGrupo) + ", FONTE DE RECURSO: " + r.Texto(sFonte) + ", MÊS DE REF.: " + r.Texto(sMes) +
               " COM SALDO DE " + Valor(r.saldoInicial) + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    d.escreve = [=](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemCronogramaDesembolsoMensal v;
        v.entidade = r.entidadeMurave;
        v.grupoDespesa = Inteiro(r.Texto(sGrupo));
        v.fonteRecursos = r.Texto(sFonte);
        // In the layout without the code both the item and the amendment check receive an empty
        // text; reading position 2 there would hand them the month as an application code.
        const std::string aplicacao = comCodigo ? r.Texto(2) : std::string();
        v.codigoAplicacao = aplicacao;  // left out when blank, else as staged
        v.mes = Inteiro(r.Texto(sMes));
        pecas::EscreveComEmenda(g, r, v, aplicacao);
    };
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        // The key has the diary layout, so v(0) and v(1) are the group and detail only in the
        // layout with the code; without it they would be the source and the expense group.
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; FONTE: " + v(dFonte) +
               (comCodigo ? "; VINCULO: " + v(0) + "." + v(1) : std::string()) + "; GRUPO DES.: " + v(dGrupo) +
               "; MÊS: " + v(dMes) + " == SALDO: " + saldo;
    };
    d.listagem = {pecas::kListagemFonte};
    // This type reads a NULL group or detail as '000', which is not an empty key. Accordingly
    // these two entries only contribute their message and select no line by themselves.
    if (comCodigo)
        d.listagem.insert(d.listagem.end(),
                          {pecas::SoMensagem(pecas::kListagemGrupo), pecas::SoMensagem(pecas::kListagemDesdobro)});
    d.listagem.insert(d.listagem.end(),
                      {{"CONDIA_TCE.GRUPO_DES", "GRUPO_DES", "**Campo Grupo da Despesa (GRUPO_DES) não pode ser vazio"},
                       {"CONDIA_TCE.MES", "MES", "**Campo Mês de Referência (MES) não pode ser vazio"},
                       {"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (CDCATEC) não pode ser vazio"},
                       pecas::kListagemUg});
    d.solucaoFinal = d.solucaoRotina =
        "ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<CRONOGRAMA DE DESEMBOLSO>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

}  // namespace

// The form with the code is the descriptor returned, and its forma callback gives null while the
// switch is on. When it is off, the callback gives a pointer to the other form, which is built on
// first use and lives until the program ends. The whole descriptor is exchanged, since the
// callbacks of one form hold positions that do not fit the columns of the other.
DescritorTipo TipoCronogramaDesembolsoMensal() {
    return pecas::DuasFormas<CronogramaDesembolsoMensal, &ContasCorrentesContexto::VINC_CRODES_MURAVE>();
}

// ---- (18) ArrecadacaoDiaria ----

DescritorTipo TipoArrecadacaoDiaria() {
    DescritorTipo d =
        pecas::Descritor9a27(18, "ZMV_CCR_ARRECADACAODIARIA", "(18)ArrecadacaoDiaria", "(18)ARRECADACAODIARIA");
    d.juncoesListagem = SoPlano;
    // This order is repeated by hand in the enumerators below.
    d.colunas = {{"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},
                 {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr},
                 {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                 {"CONDIA_TCE.CODRE", "CODRE", nullptr},
                 {"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr}};
    // These enumerators take the place of a lookup by name, so no error is raised when they and
    // the column list drift apart. A column inserted at the front needs its enumerator at the
    // front too, or the callbacks read the neighbouring column.
    enum { dGrupo, dDetalhe, dFonte, dReceita, dData };
    d.colunasStaging = {"CLASSIFICACAO", "MESDIA", "FONTERECURSOS", "CODIGOAPLICACAO"};
    // sQuantas has to stay last: its value, 4, is the number of staged columns and sizes the row.
    enum { sClassificacao, sDia, sFonte, sCodigo, sQuantas };
    // Nothing is captured, which works because the positions are enumerators, that is constants,
    // and not local variables as in the other types.
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& m = g.M();
        r.chaves.assign(sQuantas, std::nullopt);
        bool ok = true;
        // the classification is looked up without its dots and staged as read
        const std::string receita = l.chaves[dReceita].value_or("");
        // An empty revenue code does not end the step. It turns the answer false and is still
        // passed to the lookup, so a refusal of it is logged as well.
        if (shell::Trim(receita).empty()) ok = false;
        if (!m.DEVOLVE_CODRE(receita)) {
            m.adicionaLinhaMemo("(18)ARRECADAÇÃODIARIA - ERRO: MÓDULO CONTAS -  CODIGO DE RECEITA " + receita +
                                " INVÁLIDO PARA MURAVE");
            g.Contexto()->ErroTipo = true;
        }
        // As with the category of the budget types, a refused code is staged all the same: the
        // refusal is kept in ErroTipo and does not change the returned flag.
        r.chaves[sClassificacao] = receita;
        if (!ChaveDoisDigitos(l.chaves[dFonte], r.chaves[sFonte])) ok = false;
        if (!CodigoAplicacao(g, l.chaves[dGrupo], l.chaves[dDetalhe], "(18)ARRECADAÇÃODIARIA - ERRO: ",
                             r.chaves[sCodigo]))
            ok = false;
        if (!ChaveData(l.chaves[dData], r.chaves[sDia])) ok = false;
        return ok;
    };
    pecas::Mensagens(d, "ARRECADACAODIARIA(18): ", "", "PARA A RECEITA >= ", [](const LinhaStaging& r) {
        // The staged values are shown, not those of the diary, so a source read as "1" appears as
        // "01".
        return "CLASSIFICAÇÃO: " + r.Texto(sClassificacao) + ", FONTE DE RECURSO: " + r.Texto(sFonte) +
               ", CÓDIGO DE APLICAÇÃO: " + r.Texto(sCodigo) + ", MÊS/DIA: " + r.Texto(sDia) + ", " + Cauda(r);
    });
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemArrecadacaoDiaria v;
        v.entidade = r.entidadeMurave;
        v.classificacaoEconomicaReceita = r.Texto(sClassificacao);
        v.fonteRecursos = r.Texto(sFonte);
        v.codigoAplicacao = r.Texto(sCodigo);  // left out when blank, else as staged
        v.mesDia = r.Texto(sDia);
        // The item and the amendment check get the same staged code; the write comes first and the
        // mark after it.
        pecas::EscreveComEmenda(g, r, v, r.Texto(sCodigo));
    };
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; RECEITA: " + v(dReceita) +
               "; FONTE: " + v(dFonte) + "; VINCULO: " + v(dGrupo) + "." + v(dDetalhe) + "; DATA: " + v(dData) +
               " == SALDO: " + saldo;
    };
    d.listagem = {pecas::kListagemFonte,
                  pecas::kListagemGrupo,
                  pecas::kListagemDesdobro,
                  {"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
                  {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Arrecadação (DATA_XML) não pode ser vazio"},
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    // Types 9 and 18 install a check of the total, each with its own routine of the generator; the
    // builders of types 12, 26 and 27 install none.
    d.confereTotal = [](TGeradorContasCorrentes& g) { return g.ConfereReceitaOrcamentaria(); };
    return d;
}

// ---- (26) PreEmpenho ----

DescritorTipo TipoPreEmpenho() {
    DescritorTipo d = Orcamentario(26, "ZMV_CCR_PREEMPENHO", "(26)PreEmpenho", "(26)PREEMPENHO");
    d.colunas = {{"CONDIA_TCE.PROCESSO", "PROCESSO", nullptr}, {"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr}};
    // PROCESSO and DATA_XML take positions 0 and 1, and the classification starts at 2.
    for (const auto& c : ColunasOrcamento()) d.colunas.push_back(c);
    // the organ is staged but a stored month is matched without it
    d.colunasStaging = {"UO",           "UE",           "FUNCAO",      "SUBFUNCAO",   "PROGRAMA", "ACAO",
                        "CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "NUMPROCORGAO", "DATAEMISSAO", "ORGAO"};
    // The one column left out of the match is ORGAO, which is why it stands last in the list, at
    // position 11. A new staged column belongs before it, and the lookups by name then follow by
    // themselves.
    d.colunasForaDaComparacao = 1;
    const Orcamento o(d);
    const size_t dProcesso = NaDiario(d, "PROCESSO"), dData = NaDiario(d, "DATA_XML");
    const size_t sProcesso = NoStaging(d, "NUMPROCORGAO"), sData = NoStaging(d, "DATAEMISSAO");
    const size_t quantas = d.colunasStaging.size();
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        r.chaves.assign(quantas, std::nullopt);
        bool ok = o.Codigos(g, l, r, "(26)PREEMPENHO");
        // The first flag is false, so the chart is not asked for an analytic category only, unlike
        // in types 9 and 27. The second lets an empty category be asked and staged too. The
        // process number is the reference shown in a refusal.
        if (!o.Categoria(g, l, r, false, true, "(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(",
                         l.chaves[dProcesso].value_or("")))
            ok = false;
        if (!ChaveDoisDigitos(l.chaves[o.dFonte], r.chaves[o.sFonte])) ok = false;
        if (!o.Aplicacao(g, l, r, "(26)PREEMPENHO")) ok = false;
        if (!ChaveTexto(l.chaves[dProcesso], r.chaves[sProcesso])) ok = false;
        if (!ChaveData(l.chaves[dData], r.chaves[sData])) ok = false;
        return ok;
    };
    pecas::Mensagens(d, "PREEMPENHO(26): ", "PREEMPENHO >= ", "PARA O PREEMPENHO >= ", [=](const LinhaStaging& r) {
        return o.Texto(r) + ", FONTE: " + r.Texto(o.sFonte) + ", CÓDIGO APLICAÇÃO: " + r.Texto(o.sCodigo) +
               ", PROCESSO: " + r.Texto(sProcesso) + ", DATA DE EMISSÃO: " + r.Texto(sData) + ", " + Cauda(r);
    });
    d.escreve = [=](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemPreEmpenho v;
        // These three fields belong to the pre-commitment alone. They have to be set before the
        // shared call, which completes the item and writes it.
        v.classificacaoEconomicaDespesa = r.Texto(o.sClassificacao);
        v.numeroProcessoNoOrgao = r.Texto(sProcesso);
        v.dataEmissao = r.Texto(sData);
        o.Escreve(g, r, v);
    };
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        // Detalhe begins with its own "; ", so it can follow the process number directly.
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; PROCESSO: " +
               k[dProcesso].value_or("") + o.Detalhe(k) + "; DATA: " + k[dData].value_or("") + " == SALDO: " + saldo;
    };
    d.listagem = ListagemOrcamento();
    d.listagem.insert(d.listagem.end(),
                      {{"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Emissão (DATA_XML) não pode ser vazio"},
                       {"CONDIA_TCE.PROCESSO", "PROCESSO", "**Campo Processo (PROCESSO) não pode ser vazio"},
                       pecas::kListagemBalco,
                       pecas::kListagemUg});
    return d;
}

// ---- (27) DotacaoUtilizada ----

DescritorTipo TipoDotacaoUtilizada() {
    DescritorTipo d = Orcamentario(27, "ZMV_CCR_DOTACAOUTILIZADA", "(27)DotacaoUtilizada", "(27)DOTACAOUTILIZADA");
    d.continuaPorLinha = true;
    d.comparaSoSaldoInicial = true;
    d.colunas = ColunasOrcamento();
    // A NULL agreement type is read as '00', so it is staged as "00" and does not leave the key
    // empty. The column follows the classification here, and TIPOCONVENIO likewise follows the ten
    // shared staged columns at position 10.
    d.colunas.push_back({"COALESCE(CONDIA_TCE.CONVENIO_TIPO, '00')", "CONVENIO_TIPO", nullptr});
    d.colunasStaging = kStagingOrcamento;
    d.colunasStaging.push_back("TIPOCONVENIO");
    const Orcamento o(d);
    const size_t dConvenio = NaDiario(d, "CONVENIO_TIPO"), sConvenio = NoStaging(d, "TIPOCONVENIO");
    const size_t quantas = d.colunasStaging.size();
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& m = g.M();
        r.chaves.assign(quantas, std::nullopt);
        bool ok = o.Codigos(g, l, r, "(27)DOTAÇÃOUTILIZADA");
        // an empty category is only an empty key; a refused one is logged with the diary's text
        if (!o.Categoria(g, l, r, true, false, "(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->(",
                         l.chaves[o.dCatec].value_or("")))
            ok = false;
        if (!ChaveDoisDigitos(l.chaves[o.dFonte], r.chaves[o.sFonte])) ok = false;
        if (!o.Aplicacao(g, l, r, "(27)DOTAÇÃOUTILIZADA")) ok = false;
        if (!ChaveDoisDigitos(l.chaves[dConvenio], r.chaves[sConvenio])) ok = false;
        // January: the opening entries must carry the application code
        if (m.Mes() == 1 && Aparado(r.chaves[o.sCodigo]).empty()) {
            m.adicionaLinhaMemo("DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\r"
                                "EFETUE NOVAMENTE O LANÇAMENTO DE ABERTURA!!!");
            g.Contexto()->ErroTipo = true;
            ok = false;
        }
        return ok;
    };
    pecas::Mensagens(d, "DOTACAOUTILIZADA(27): ", "DOTAÇÃO >= ", "PARA A DOTAÇÃO >= ", [=](const LinhaStaging& r) {
        return "ORGAO: " + r.Texto(o.sOrgao) + ", " + o.Texto(r) + ", FONTE DE RECURSO: " + r.Texto(o.sFonte) +
               ", CODIGO APLICAÇÃO: " + r.Texto(o.sCodigo) + ", TIPO CONVÊNIO: " + r.Texto(sConvenio) + ", " +
               Cauda(r);
    });
    d.escreve = [=](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemDotacaoUtilizada v;
        v.classificacaoDespesa = r.Texto(o.sClassificacao);
        // Staged as two digits and written as a number: "00" becomes 0.
        v.tipoConvenio = Inteiro(r.Texto(sConvenio));
        o.Escreve(g, r, v);
    };
    d.linhaDetalhe = [=](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        // The classification follows the account directly, and the agreement type, which Detalhe
        // does not cover, is added after it from its own diary position.
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + o.Detalhe(k) + "; TIPO CONVÊNIO: " +
               k[dConvenio].value_or("") + " == SALDO: " + saldo;
    };
    d.listagem = ListagemOrcamento();
    d.listagem.insert(d.listagem.end(), {pecas::kListagemBalco, pecas::kListagemUg});
    return d;
}

}  // namespace qvor::monthly::contacorrente
