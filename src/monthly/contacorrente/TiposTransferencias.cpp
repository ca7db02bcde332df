// The transfers to the pension regime (31), the financial (33) and pension (34) transfer schedules and the
// budget revenue anticipations (35): the types of part 7 that carry an application code, checked against the
// court's lists and recorded for the parliamentary-amendment check after each item.
#include "monthly/contacorrente/TiposTransferencias.h"

#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposEmpenho.h"
#include "monthly/contacorrente/TiposOrcamentarios.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"
#include <initializer_list>
#include <utility>
#include <vector>

#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

using namespace orgaos;

namespace {

// A key read as a whole number and written with at least two digits (7 becomes "07"); blank: an empty text
// and an empty key. With `soVazio` only a missing or empty value counts as blank (blanks alone go to the
// conversion, which refuses them). A text that is no whole number raises the conversion error. (The
// classification types' reader leaves a null key for a blank, not an empty text.)
bool ChaveDoisDigitos(const Texto& de, Texto& para, bool soVazio = false) {
    // Types (31), (34), (35), (37) and (38) use the default and treat "  " as blank. Only the
    // source of (33) passes true, so there "  " gets past this test and reaches StrToInt as an
    // empty text.
    if (soVazio ? de.value_or("").empty() : Aparado(de).empty()) {
        para = std::string();
        return false;
    }
    // Going through a number normalises the text: "7" and " 07 " both end as "07", while "123"
    // keeps its three digits, because the padding only fills up to two.
    const int n = shell::StrToInt(Aparado(de));
    // The value is widened before its sign is turned, since the smallest int has no positive int
    // counterpart: -2147483648 becomes 2147483648 only as a long long.
    std::string f = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    if (f.size() < 2) f = "0" + f;
    para = (n < 0 ? "-" : "") + f;  // a negative value keeps its two digits after the sign ("-05")
    return true;
}

// A key read as a whole number where only a missing or empty value is blank (the staged column stays null).
bool ChaveInteiraSoVazio(const Texto& de, Texto& para) {
    // The value is tested untrimmed, so only null or "" counts as blank. The key is then reset to
    // null, where ChaveDoisDigitos would store an empty text.
    if (de.value_or("").empty()) {
        para.reset();
        return false;
    }
    // No padding is added here, so "03" is staged as "3". The (33) schedule relies on this for its
    // month.
    para = std::to_string(shell::StrToInt(Aparado(de)));
    return true;
}

std::string Entidade(const LinhaStaging& r) { return std::to_string(r.entidadeQvor); }

// Writes the item of a type with an application code (its entity, code, account and amounts besides the
// type's own children) and records the code for the amendment check.
template <class Item>
void EscreveComCodigo(TGeradorContasCorrentes& g, const LinhaStaging& r, Item& v, const std::string& codigo) {
    // The item takes the formatted code, but the amendment check gets the code as it was staged.
    // The item is written in the last call, so a caller must fill the type's own children in v
    // before calling; anything set afterwards is not in the written item.
    v.entidade = r.entidadeMurave;
    v.codigoAplicacao = shell::FormataCodigoAplicacao(codigo);
    pecas::EscreveComEmenda(g, r, v, codigo);
}

// The listing lines shared by the types.
using pecas::kListagemBalco;
using pecas::kListagemDesdobro;
using pecas::kListagemFonte;
using pecas::kListagemGrupo;
using pecas::kListagemUg;
using pecas::SoMensagem;
// The third value is the message for an empty column. The listings of (33) and (34) use these
// entries, while their key columns name the same fields with nullptr there, because the keys are
// checked in derivaChaves.
const ColunaDiario kConcessor{"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR",
                              "**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio"};
const ColunaDiario kRecebedor{"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR",
                              "**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio"};
const ColunaDiario kMes{"CONDIA_TCE.MES", "MES", "**Campo Mês de Referência (MES) não pode ser vazio"};

// Group and split of the schedules: "000" for a line without them.
const ColunaDiario kGrupoOuZeros{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO", nullptr};
// A line with neither group nor split reads as "000" and "000". CodigoAplicacaoOrcamentario joins
// them to "000000" and returns an empty code without asking the lists. If only one part is
// missing, as in "000" with "110", the pair is still checked.
const ColunaDiario kDesdobroOuZeros{"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO", nullptr};

}  // namespace

// ---- (31) TransferenciaPrevidenciaria ----
// Diary keys: [0] FUNCAO, [1] SUBFUNCAO, [2] PROGRAMA, [3] PROJATIV, [4] VINGRUPO, [5] VINCODIGO, [6] FONGRUPO.
// Staged keys: [0] FUNCAO, [1] SUBFUNCAO, [2] PROGRAMA, [3] ACAO, [4] FONTERECURSOS, [5] CODIGOAPLICACAO.
DescritorTipo Tipo31() {
    // The shared descriptor comes first and the assignments below fill in what is particular to
    // this type. The functions address keys by position only, so the column lists and the indexes
    // inside the functions have to change together.
    DescritorTipo d = pecas::Descritor28a38(31, "ZMV_CCR_TRANSFPREVIDENC", "(31)TransferenciaPrevidenciaria",
                                            "(31)TRANSFERENCIAPREVIDENCIARIA");
    // Position in this list is the diary key index used by derivaChaves and linhaDetalhe. Group
    // and split are read without COALESCE here, so a missing one arrives as null and is judged by
    // CodigoAplicacao, unlike in (33) and (34).
    d.colunas = {{"CONDIA_TCE.CDFUNCAO", "FUNCAO", nullptr},   {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO", nullptr},
                 {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA", nullptr}, {"CONDIA_TCE.CDPROJATIV", "PROJATIV", nullptr},
                 {"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},   {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr},
                 {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr}};
    // This order is the index of r.chaves and r.Texto. It differs from the diary order from the
    // fifth key on: the source moves from 6 to 4, and diary keys 4 and 5 merge into staged key 5.
    d.colunasStaging = {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "ACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        // The keys are written by index below, so all six must exist first. They start as empty
        // texts, not nulls.
        r.chaves.assign(6, std::string());
        // A failed key only clears ok and the work goes on, so one pass fills every key it can and
        // still runs the code check, whose findings would be lost with an early return.
        for (size_t j = 0; j < 4; ++j)
            if (!ChaveTexto(l.chaves[j], r.chaves[j])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[6], r.chaves[4])) ok = false;
        // This helper reports an unusable code through its result, which fails the row's keys.
        // CodigoAplicacaoOrcamentario in (33) and (34) returns the code itself and signals a
        // failed check through ErroTipo instead.
        if (!CodigoAplicacao(g, l.chaves[4], l.chaves[5], "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ", r.chaves[5]))
            ok = false;
        return ok;
    };
    // The finding text is built from staged keys, so the source is index 4 and the code index 5,
    // although the code is printed first.
    pecas::Mensagens(d, "TRANSFERENCIAPREVIDENCIARIA(31): ", "TRANSF. PREVIDÊNCIARIA >= ", "PARA A TRANSF. PREVIDÊNCIARIA >= ",
              [](const LinhaStaging& r) {
                  return "FUNÇÃO: " + r.Texto(0) + ", SUBFUNÇÃO: " + r.Texto(1) + ", PROGRAMA: " + r.Texto(2) +
                         ", AÇÃO: " + r.Texto(3) + ", CÓDIGO DE APLICAÇÃO: " + r.Texto(5) +
                         ",FONTE DE RECURSO: " + r.Texto(4) + ", CONTA CONTABIL: " + r.contaContabil +
                         ", ENTIDADE QVOR: " + Entidade(r);
              });
    // Here k holds the diary keys, not the staged ones: the source is 6 and the code is shown in
    // its two raw parts, 4 and 5, joined by a point. A null key prints as nothing.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; FUNÇÃO: " + v(0) + "; SUBFUNÇÃO: " +
               v(1) + "; PROGRAMA: " + v(2) + "; PROJATIV: " + v(3) + "; FONTE: " + v(6) + "; VINCULO: " + v(4) +
               "." + v(5) + " == SALDO: " + saldo;
    };
    // the diary's own split (VINCODIGO) selects a line too, without a line of its own
    d.listagem = {kListagemFonte,
                  kListagemGrupo,
                  kListagemDesdobro,
                  {"CONDIA_TCE.VINCODIGO", "VINCODIGO_LANCAMENTO", nullptr},
                  {"CONDIA_TCE.CDFUNCAO", "FUNCAO", "**Campo Função (CDFUNCAO) não pode ser vazio"},
                  {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO", "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio"},
                  {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA", "**Campo Programa (CDPROGRAMA) não pode ser vazio"},
                  {"CONDIA_TCE.CDPROJATIV", "PROJATIV", "**Campo Programa (CDPROJATIV) não pode ser vazio"},
                  kListagemBalco,
                  kListagemUg};
    // Reads staged keys again. The classification and the source are set before EscreveComCodigo
    // because that call writes the item.
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemTransferenciaPrevidenciaria v;
        v.funcional = {r.Texto(0), r.Texto(1), r.Texto(2), r.Texto(3)};
        v.fonteRecursos = r.Texto(4);
        EscreveComCodigo(g, r, v, r.Texto(5));
    };
    return d;
}

// ---- (33) CronogramaTransferenciasFinanceiras ----
// Diary keys: [0] VINGRUPO, [1] VINCODIGO, [2] FONGRUPO, [3] ORGAOCONCESSOR, [4] ORGAORECEBEDOR, [5] MES.
// Staged keys: [0] ORGAOCONCESSOR, [1] ORGAORECEBEDOR, [2] FONTERECURSOS, [3] CODIGOAPLICACAO, [4] MESCROTRANFIN.
DescritorTipo Tipo33() {
    // Unlike (31), this type accepts lines without an application code, and it has its own rules
    // for blanks in the source and the month.
    DescritorTipo d = pecas::Descritor28a38(33, "ZMV_CCR_CROTRANFIN", "(33)CronogramaTransferenciasFinanceiras",
                                            "(33)CRONOGRAMATRANSFERENCIASFINANCEIRAS");
    d.juncoesListagem = SoPlano;
    // Group and split come first with their "000" fallback, so diary keys 0 and 1 are never null
    // when they reach the code check.
    d.colunas = {kGrupoOuZeros,
                 kDesdobroOuZeros,
                 {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
                 {"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR", nullptr},
                 {"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR", nullptr},
                 {"CONDIA_TCE.MES", "MES", nullptr}};
    // The staged order puts the two bodies first: diary keys 3, 4 and 2 go to 0, 1 and 2, the pair
    // 0 and 1 becomes key 3, and the month moves from 5 to 4.
    d.colunasStaging = {"ORGAOCONCESSOR", "ORGAORECEBEDOR", "FONTERECURSOS", "CODIGOAPLICACAO", "MESCROTRANFIN"};
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(5, std::string());
        if (!ChaveInteira(l.chaves[3], r.chaves[0])) ok = false;
        if (!ChaveInteira(l.chaves[4], r.chaves[1])) ok = false;
        // The flag makes only null or "" a blank source. A source of 1 is staged as "01".
        if (!ChaveDoisDigitos(l.chaves[2], r.chaves[2], true)) ok = false;
        // "000000" and "999999" are no code: unchecked, empty, and no empty key
        r.chaves[3] = CodigoAplicacaoOrcamentario(g, l.chaves[0], l.chaves[1],
                                                  "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ");
        // An empty month replaces the empty text from the assign above with null, so the staged
        // column is null for the month where a blank source leaves "".
        if (!ChaveInteiraSoVazio(l.chaves[5], r.chaves[4])) ok = false;
        return ok;
    };
    // Both labels already end in the name of the first field, so the text function opens with the
    // bare value of key 0. A change to a label must keep that ending.
    pecas::Mensagens(d, "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ", "CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: ",
              "PARA O CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: ", [](const LinhaStaging& r) {
                  return r.Texto(0) + ", ORGÃO RECEBEDOR: " + r.Texto(1) + ", CÓDIGO DE APLICAÇÃO: " + r.Texto(3) +
                         ", FONTE DE RECURSO: " + r.Texto(2) + ", MÊS REF.: " + r.Texto(4) +
                         ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + Entidade(r);
              });
    // Uses diary positions, so a line without group and split shows "VINCULO: 000.000" although
    // its staged code is empty.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; ORGÃO CONCESSOR: " + v(3) +
               "; ORGÃO RECEBEDOR: " + v(4) + "; MÊS: " + v(5) + "; FONTE: " + v(2) + "; VINCULO: " + v(0) + "." +
               v(1) + " == SALDO: " + saldo;
    };
    // Group and split are wrapped in SoMensagem, so they appear only when blank; (31) and (35)
    // list the same two columns in full.
    d.listagem = {kConcessor, kRecebedor, SoMensagem(kListagemGrupo), SoMensagem(kListagemDesdobro), kListagemFonte, kMes, kListagemBalco, kListagemUg};
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemCronogramaTransferenciasFinanceiras v;
        // The two bodies are written as whole numbers, while the month of this type stays text. In
        // (34) the month is converted as well.
        v.orgaoConcessor = Inteiro(r.Texto(0));
        v.orgaoRecebedor = Inteiro(r.Texto(1));
        v.fonteRecursos = r.Texto(2);
        v.mes = r.Texto(4);
        EscreveComCodigo(g, r, v, r.Texto(3));
    };
    return d;
}

namespace {

// ---- (34) CronogramaTransferenciasPrevidenciarias, in the form of the application-code switch ----
// Diary keys: ([0] VINGRUPO, [1] VINCODIGO with the switch), then FONGRUPO, ORGAOCONCESSOR, ORGAORECEBEDOR,
// MES, CODCONTRIBUICAO, EXERC_COMPET. Staged keys: ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS,
// (CODIGOAPLICACAO with the switch), CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, MESCROTRANPREV.
DescritorTipo Cronograma34(bool codigo) {
    // One builder serves both forms. With the switch there are eight diary keys and seven staged
    // ones; without it, six of each. Every index after the code is therefore relative to dl or sl.
    DescritorTipo d = pecas::Descritor28a38(34, "ZMV_CCR_CROTRANPREV", "(34)CronogramaTransferenciasPrevidenciarias",
                                            "(34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA");
    d.juncoesListagem = SoPlano;
    // Group and split must stay in front of the other columns, since dl counts on exactly these
    // two being added or not.
    if (codigo) d.colunas = {kGrupoOuZeros, kDesdobroOuZeros};
    // The competence key compares years: with 2024 bound, a document of 2023 gives '01' and one of
    // 2024 gives '00'. A null ANO_DOC also gives '00', because a comparison with null is not true
    // in SQL and falls to ELSE. The vector type is named because a braced list of braced lists has
    // no type of its own to loop over.
    for (const ColunaDiario& c : std::vector<ColunaDiario>{
             {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},
             {"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR", nullptr},
             {"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR", nullptr},
             {"CONDIA_TCE.MES", "MES", nullptr},
             {"COALESCE(CONDIA_TCE.CODCONTRIBUICAO, '04')", "CODCONTRIBUICAO", nullptr},
             // the fiscal year bound, not read from the client table (which holds a row per partition)
             {"CASE WHEN CONDIA_TCE.ANO_DOC <> :CC_EXERCICIO THEN '01' ELSE '00' END", "EXERC_COMPET", nullptr}})
        d.colunas.push_back(c);
    // Grouping by position refers to the selected column itself, so the CASE with its
    // :CC_EXERCICIO need not be repeated in the grouping.
    d.agrupaPorPosicao = true;  // a key expression holds a parameter
    // the document year is grouped but is no key: the rows of one key follow one another, the first takes
    // the balance before the month and the others open at zero
    d.agrupaAlem = {"CONDIA_TCE.ANO_DOC"};
    // With 2024 bound, documents of 2022 and 2023 both give '01', so one key can come out as two
    // rows. A previous balance of 100 then goes to the first row and 0 to the second; without this
    // it would count once per document year.
    d.anteriorPrimeiraLinha = true;
    // The order of these pushes fixes the staged indexes: the first three never move, the code
    // takes 3 when present, and the last three follow from sl on.
    d.colunasStaging = {"ORGAOCONCESSOR", "ORGAORECEBEDOR", "FONTERECURSOS"};
    if (codigo) d.colunasStaging.push_back("CODIGOAPLICACAO");
    for (const char* c : {"CODIGOCONTRIBUICAO", "EXERCICIOCOMPETENCIA", "MESCROTRANPREV"}) d.colunasStaging.push_back(c);
    // Example: the granting body is diary key dl + 1, which is 3 with the switch and 1 without it.
    const size_t dl = codigo ? 2 : 0;  // the diary keys after group and split
    // Example: the month is staged key sl + 2, which is 6 with the switch and 5 without it.
    const size_t sl = codigo ? 4 : 3;  // the staged keys after the code
    // The values are captured by copy because the function is stored in the returned descriptor
    // and runs after these locals are gone.
    d.derivaChaves = [codigo, dl, sl](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        // The three keys after sl complete the row: 4 + 3 = 7 with the code, 3 + 3 = 6 without.
        r.chaves.assign(sl + 3, std::string());
        if (!ChaveInteira(l.chaves[dl + 1], r.chaves[0])) ok = false;
        if (!ChaveInteira(l.chaves[dl + 2], r.chaves[1])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[dl], r.chaves[2])) ok = false;
        // Without the switch, index 3 belongs to the contribution code and must not be filled
        // here. With it, "100" and "002" give "100002", group "001" gives "1100000" whatever the
        // split, and "000000" or "999999" gives an empty code. An empty code does not clear ok.
        if (codigo)
            r.chaves[3] = CodigoAplicacaoOrcamentario(g, l.chaves[0], l.chaves[1], "(34)CRONOGRAMATRANSFPREV  - ERRO: ");
        if (!ChaveTexto(l.chaves[dl + 4], r.chaves[sl])) ok = false;
        if (!ChaveTexto(l.chaves[dl + 5], r.chaves[sl + 1])) ok = false;
        // The month comes before the contribution code and the competence in the diary, but is
        // staged after both.
        if (!ChaveInteira(l.chaves[dl + 3], r.chaves[sl + 2])) ok = false;
        return ok;
    };
    // The code part is built only with the switch, because index 3 would otherwise print the
    // contribution code under the wrong label. The brackets around the choice are needed, as +
    // binds tighter than ?:.
    pecas::Mensagens(d, "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ", "CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: ",
              "PARA O CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: ", [codigo, sl](const LinhaStaging& r) {
                  return r.Texto(0) + ", ORGÃO RECEBEDOR: " + r.Texto(1) + ", " +
                         (codigo ? "CÓDIGO DE APLICAÇÃO: " + r.Texto(3) + ", " : std::string()) +
                         "FONTE DE RECURSO: " + r.Texto(2) + ", MÊS REF.: " + r.Texto(sl + 2) +
                         ", EXERCICIO COMPETENCIA : " + r.Texto(sl + 1) + ", CONTA CONTABIL: " + r.contaContabil +
                         ", ENTIDADE QVOR: " + Entidade(r);
              });
    // The listing is built in display order, with the code's parts between the bodies and the
    // source, and does not have to follow the key order.
    d.listagem = {kConcessor, kRecebedor};
    if (codigo) {
        d.listagem.push_back(SoMensagem(kListagemGrupo));
        d.listagem.push_back(SoMensagem(kListagemDesdobro));
    }
    // The listing shows the document year itself, not the '00' or '01' derived from it.
    // ColunaDiario is spelled out for that entry because looping over a braced list needs elements
    // of one known type.
    for (const ColunaDiario& c : {kListagemFonte, kMes,
                                  ColunaDiario{"CONDIA_TCE.ANO_DOC", "ANO_DOC",
                                               "**Campo Ano de Referência (ANO_DOC) não pode ser vazio"},
                                  kListagemBalco, kListagemUg})
        d.listagem.push_back(c);
    // The contribution code goes through Inteiro, while the competence stays text and so keeps its
    // leading zero, as in "01". Without the switch an empty code is passed on, since key 3 is then
    // the contribution code.
    d.escreve = [codigo, sl](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemCronogramaTransferenciasPrevidenciarias v;
        v.orgaoConcessor = Inteiro(r.Texto(0));
        v.orgaoRecebedor = Inteiro(r.Texto(1));
        v.fonteRecursos = r.Texto(2);
        v.codigoContribuicao = Inteiro(r.Texto(sl));
        v.exercicioCompetencia = r.Texto(sl + 1);
        v.mes = Inteiro(r.Texto(sl + 2));
        EscreveComCodigo(g, r, v, codigo ? r.Texto(3) : std::string());
    };
    return d;
}

}  // namespace

// The same client switch chooses the form of (5), so both types change form together; the forecast
// (6) has a switch of its own.
DescritorTipo Tipo34() { return pecas::DuasFormas<Cronograma34, &ContasCorrentesContexto::VINC_MURAVE>(); }

// ---- (35) AntecipacaoReceitaOrcamentaria ----
// Diary keys: [0] VINGRUPO, [1] VINCODIGO, [2] FONGRUPO, [3] NUMCONTRATO, [4] ANO_CONTRATO, [5] FORN_IDENT,
// [6] FORN_TIPO, [7] DATA_XML. Staged keys: [0] NUMEROCREDOR, [1] TIPOCREDOR, [2] FONTERECURSOS,
// [3] CODIGOAPLICACAO, [4] NUMEROCONTRATO, [5] ANOCONTRATO, [6] DATA.
DescritorTipo Tipo35() {
    // The staged keys start with the creditor, whereas the diary keys start with the code. Apart
    // from the source, which is 2 on both sides, no index can be carried over from one list to the
    // other.
    DescritorTipo d = pecas::Descritor28a38(35, "ZMV_CCR_ANTECRECEITA", "(35)AntecipaçãoReceitaOrçamentária",
                                            "(35)ANTECIPACAORECEITAORCAMENTARIA");
    d.juncoesListagem = SoPlano;
    // Group and split have no COALESCE, so a null reaches CodigoAplicacao. The date is read
    // through the kDataXml expression, not as the plain column.
    d.colunas = {{"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},     {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr},
                 {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},     {"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO", nullptr},
                 {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO", nullptr}, {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},   {kDataXml, "DATA_XML", nullptr}};
    d.colunasStaging = {"NUMEROCREDOR", "TIPOCREDOR", "FONTERECURSOS", "CODIGOAPLICACAO",
                        "NUMEROCONTRATO", "ANOCONTRATO", "DATA"};
    // The diary keys map as 5 to 0, 6 to 1, 2 to 2, the pair 0 and 1 to 3, 3 to 4, 4 to 5 and 7 to
    // 6.
    d.derivaChaves = [](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(7, std::string());
        if (!ChaveTexto(l.chaves[5], r.chaves[0])) ok = false;
        // A supplier type of 2 is staged as "02"; the source below gets the same two-digit form.
        if (!ChaveDoisDigitos(l.chaves[6], r.chaves[1])) ok = false;
        if (!ChaveDoisDigitos(l.chaves[2], r.chaves[2])) ok = false;
        // An unusable code fails the row's keys here, as in (31), because the helper's result is
        // taken into ok.
        if (!CodigoAplicacao(g, l.chaves[0], l.chaves[1], "(35)ANTECRECEITAOR - ERRO: ", r.chaves[3])) ok = false;
        if (!ChaveTexto(l.chaves[3], r.chaves[4])) ok = false;
        if (!ChaveTexto(l.chaves[4], r.chaves[5])) ok = false;
        if (!ChaveData(l.chaves[7], r.chaves[6])) ok = false;
        return ok;
    };
    // The labels end in "CONTRATO: ", so the text opens with number and year, as in "15/2024".
    pecas::Mensagens(d, "ANTECIPACAORECEITAORCAMENTARIA(35): ", "ANTECIPAÇÃO RECEITA >= CONTRATO: ",
              "PARA A ANTECIPAÇÃO RECEITA >= CONTRATO: ", [](const LinhaStaging& r) {
                  return r.Texto(4) + "/" + r.Texto(5) + ", FONTE DE RECURSO: " + r.Texto(2) +
                         ", CÓDIGO DE APLICAÇÃO: " + r.Texto(3) + ", DATA: " + r.Texto(6) + ", TIPO CREDOR: " +
                         r.Texto(1) + ", NUMERO CREDOR: " + r.Texto(0) + ", CONTA CONTABIL: " + r.contaContabil +
                         ", ENTIDADE QVOR: " + Entidade(r);
              });
    // The empty test works on the plain DATA_XML column, while the key comes from the kDataXml
    // expression.
    d.listagem = {{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO", "**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio"},
                  {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO", "**Campo Ano do contrato (ANO_CONTRATO) não pode ser vazio"},
                  kListagemGrupo,
                  kListagemDesdobro,
                  kListagemFonte,
                  {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
                  {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
                  {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Antecipação (DATA_XML) não pode ser vazio"},
                  kListagemBalco,
                  kListagemUg};
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemAntecipacaoReceitaOrcamentaria v;
        // The creditor takes the type first and the identifier second, the reverse of their staged
        // order. Both are texts, so swapped arguments would still compile.
        v.credor = {r.Texto(1), r.Texto(0)};
        v.fonteRecursos = r.Texto(2);
        v.contrato = {r.Texto(4), r.Texto(5)};
        v.data = r.Texto(6);
        EscreveComCodigo(g, r, v, r.Texto(3));
    };
    return d;
}

// ---- (37) ContratosGestao and (38) PrestacaoContasContratosGestao ----
// Diary keys: [0] CONTR_GESTAO, [1] ANO_CONTR_GESTAO, [2] FORN_TIPO, [3] FORN_IDENT, [4] NDOC, [5] ANO_DOC,
// ([6] DATA_XML of 38). Staged keys: [0] NUMEROCREDOR, [1] TIPOCREDOR, [2] NUMEROCONTRATO, [3] ANOCONTRATO,
// [4] NUMEROEMPENHO, [5] ANOEMPENHO, ([6] DATAPRESTACAOCONTAS of 38).
namespace {

// Builds what (37) and (38) share; the latter only adds a date as the last key on both sides. It
// leaves escreve unset, so each caller must supply it, because the two types write different
// items.
DescritorTipo ContratoGestao(bool prestacao) {
    DescritorTipo d = prestacao ? pecas::Descritor28a38(38, "ZMV_CCR_PCCONTRATOSGESTAO",
                                                        "(38)PrestacaoContasContratosGestao",
                                                        "(38)PRESTACAOCONTASCONTRATOSGESTAO")
                                : pecas::Descritor28a38(37, "ZMV_CCR_CONTRATOSGESTAO", "(37)ContratosGestao",
                                                        "(37)CONTRATOSGESTAO");
    // the row loop asks nothing: a pressed Cancelar stops it before the next row (the month rolls back)
    d.continuaPorLinha = false;
    d.juncoesListagem = SoPlano;
    d.colunas = {{"CONDIA_TCE.CONTR_GESTAO", "CONTR_GESTAO", nullptr},
                 {"CONDIA_TCE.ANO_CONTR_GESTAO", "ANO_CONTR_GESTAO", nullptr},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},
                 {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr},
                 {"CONDIA_TCE.NDOC", "NDOC", nullptr},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC", nullptr}};
    d.colunasStaging = {"NUMEROCREDOR", "TIPOCREDOR", "NUMEROCONTRATO", "ANOCONTRATO", "NUMEROEMPENHO", "ANOEMPENHO"};
    // The date is appended last so that indexes 0 to 5 mean the same in both types and the
    // functions below need no offsets.
    if (prestacao) {
        d.colunas.push_back({kDataXml, "DATA_XML", nullptr});
        d.colunasStaging.push_back("DATAPRESTACAOCONTAS");
    }
    // The generator is not used, since these types carry no application code to check against the
    // lists.
    d.derivaChaves = [prestacao](TGeradorContasCorrentes&, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(prestacao ? 7 : 6, std::string());
        if (!ChaveTexto(l.chaves[3], r.chaves[0])) ok = false;
        // The supplier type takes the two-digit form, while the contract and commitment keys in
        // the loop below go through as text.
        if (!ChaveDoisDigitos(l.chaves[2], r.chaves[1])) ok = false;
        // contract number and year, commitment number and year
        for (const auto& [de, para] : std::initializer_list<std::pair<size_t, size_t>>{{0, 2}, {1, 3}, {4, 4}, {5, 5}})
            if (!ChaveTexto(l.chaves[de], r.chaves[para])) ok = false;
        // The test on prestacao must come first: for (37) neither side has a key 6 to read or
        // fill.
        if (prestacao && !ChaveData(l.chaves[6], r.chaves[6])) ok = false;
        return ok;
    };
    const std::string prefixo = prestacao ? "PRESTACAOCONTASCONTRATOSGESTAO(38): " : "CONTRATOSGESTAO(37): ";
    // Staged keys are used here, so the contract is 2 and 3 and the creditor is 1 and 0, giving
    // for example "15/2024, TIPO CREDOR: 02".
    pecas::Mensagens(d, prefixo, "CONTRATO >= NUMERO: ", "PARA O CONTRATO >= NUMERO: ", [prestacao](const LinhaStaging& r) {
        return r.Texto(2) + "/" + r.Texto(3) + ", TIPO CREDOR: " + r.Texto(1) + ", NUMERO CREDOR: " + r.Texto(0) +
               ", EMPENHO >= NUMERO: " + r.Texto(4) + "/" + r.Texto(5) +
               (prestacao ? ", DATA DA PRESTAÇÃO: " + r.Texto(6) : std::string()) +
               ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + Entidade(r);
    });
    // Diary keys are used here, so the contract is 0 and 1 and the supplier 2 and 3. Key 6 is read
    // only for (38), where it exists.
    d.linhaDetalhe = [prestacao](const std::string& ug, const std::string& conta, const Chave& k,
                                 const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta +
               (prestacao ? "; CONTRATO DE GESTÃO: " : "; CONTRATO GESTÃO: ") + v(0) + "; ANO: " + v(1) +
               "; TIPO FORNEC.: " + v(2) + "; FORNEC.: " + v(3) + "; EMPENHO: " + v(4) + "; ANO: " + v(5) +
               (prestacao ? "; DATA: " + v(6) : std::string()) + " == SALDO: " + saldo;
    };
    d.listagem = {
        {"CONDIA_TCE.CONTR_GESTAO", "CONTR_GESTAO", "**Campo Número do Contrato de Gestão (CONTR_GESTAO) não pode ser vazio"},
        {"CONDIA_TCE.ANO_CONTR_GESTAO", "ANO_CONTR_GESTAO",
         "**Campo Ano do Contrato de Gestão (ANO_CONTR_GESTAO) não pode ser vazio"},
        {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
        {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
        {"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
        {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"}};
    if (prestacao)
        d.listagem.push_back(
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Prestação (DATA_XML) não pode ser vazio"});
    d.listagem.push_back(kListagemBalco);
    d.listagem.push_back(kListagemUg);
    // This text and the next differ only in the menu they name, so a change of wording belongs in
    // both.
    d.solucaoFinal = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                     "SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                      "SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

// Fills everything the two contract items have in common from the staged row. The account and the
// movement are set here because these items have no application code and do not pass through
// EscreveComCodigo. As in (35), the creditor takes type, then identifier.
cc::ItemContratosGestao ValoresContrato(const LinhaStaging& r) {
    cc::ItemContratosGestao v;
    v.entidade = r.entidadeMurave;
    v.credor = {r.Texto(1), r.Texto(0)};
    v.contratoGestao = {r.Texto(2), r.Texto(3)};
    v.empenho = {r.Texto(4), r.Texto(5)};
    v.contaContabil = r.contaContabil;
    v.movimento = MovimentoDaLinha(r);
    return v;
}

}  // namespace

DescritorTipo Tipo37() {
    DescritorTipo d = ContratoGestao(false);
    // The item goes straight to the context's ItemContasCorrentes, which must be set by the time
    // rows are written; no code is recorded for the amendment check.
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, ValoresContrato(r));
    };
    return d;
}

// Same as (37) except for the item written, which extends the contract item with the date.
DescritorTipo Tipo38() {
    DescritorTipo d = ContratoGestao(true);
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemPrestacaoContasContratosGestao v;
        // Assigning through a reference to the base copies only the shared part into v, so
        // ValoresContrato can serve both types. The date, staged key 6, is then added on its own.
        static_cast<cc::ItemContratosGestao&>(v) = ValoresContrato(r);
        v.dataPrestacaoContas = r.Texto(6);
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
    };
    return d;
}

}  // namespace qvor::monthly::contacorrente
