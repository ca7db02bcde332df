// The current accounts keyed by creditor (types 19 to 25). Each family (advances, agreements, contracts) has
// one key and one item layout; each type is one entry of its family's message catalogue, its texts kept as
// the court's users know them, plus the flags where it departs from its family.
#include "monthly/contacorrente/TiposCredor.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposEmpenho.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

using orgaos::Aparado;

// A key part kept as read; left empty (not staged) when blank.
bool Texto_(const Texto& de, Texto& para) {
    // Blankness is judged on the trimmed text, but the value is stored untrimmed, so " 12" keeps
    // its leading blank.
    if (Aparado(de).empty()) return false;
    para = de;
    return true;
}

// A key part written with two digits; left empty when blank, the conversion error when not a number.
bool DoisDigitos_(const Texto& de, Texto& para) {
    // The blank test has to come first, because the next step dereferences the optional.
    if (Aparado(de).empty()) return false;
    para = DoisDigitos(*de);
    return true;
}

// A key part read as a whole number.
bool Inteiro_(const Texto& de, Texto& para) {
    if (Aparado(de).empty()) return false;
    // Going through a number drops leading zeros: "007" is staged as "7". A blank value gives
    // false, whereas a text that is no number raises the conversion error.
    para = std::to_string(shell::StrToInt(Aparado(de)));
    return true;
}

// The order is type, then number. Both are strings, so exchanged arguments would still compile.
cc::ValoresCredor Credor(const std::string& tipo, const std::string& numero) { return {tipo, numero}; }

// Both endings are appended after the entity, which closes the row description of the catalogue.
// This one shows the final balance {SF}, the next one the initial balance {SI}.
const char* const kInvertido = " COM SALDO FINAL DE {SF} INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
const char* const kNaoEncontrado = " COM SALDO DE {SI} E NÃO ENCONTRANDO NO XML ANTERIOR!";

// Builds the advice line from the menu and the balance entry. "LANÇAMENTO ROTINA" with "CONTRATOS"
// gives the path LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS <CONTRATOS>.
std::string Solucao(const char* menu, const char* saldos) {
    return std::string("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") + menu +
           " > VERIFICAÇÃO E AJUSTE DE SALDOS <" + saldos + ">\" E EFETUE OS DEVIDOS ACERTOS";
}

// A text built once that a descriptor points to for the program's life.
const char* Guarda(std::string s) {
    // The vector holds pointers to the strings and not the strings themselves. When it grows only
    // the pointers move, so each c_str() handed out earlier stays valid, even for a short text
    // stored inside its string object. Nothing may be removed from it for the same reason.
    static std::vector<std::unique_ptr<std::string>> guardados;
    guardados.push_back(std::make_unique<std::string>(std::move(s)));
    return guardados.back()->c_str();
}

// The common parts of the messages of one type: the row description {DESC} is filled first.
void Mensagens(DescritorTipo& d, const std::string& invertido, const std::string& diferenca,
               const std::string& naoEncontrado, std::function<std::map<std::string, std::string>(const LinhaStaging&)> campos) {
    // The templates and campos are copied into the lambdas, since the arguments are gone by the
    // time a row is reported. The placeholder values are computed for each row when its message is
    // asked for.
    d.linhaInvertido = [invertido, campos](const LinhaDiario&, const LinhaStaging& r) { return Preenche(invertido, campos(r)); };
    d.linhaDiferenca = [diferenca, campos](const LinhaDiario&, const LinhaStaging& r, const std::string& armazenado) {
        auto c = campos(r);
        // {ANT} is added here because the previous balance is not part of the staged row. It
        // occurs only in the difference templates, so the other two messages do not need it.
        c["ANT"] = armazenado;
        return Preenche(diferenca, c);
    };
    d.linhaNaoEncontrado = [naoEncontrado, campos](const LinhaDiario&, const LinhaStaging& r) {
        return Preenche(naoEncontrado, campos(r));
    };
}

// ---- advances (19, 20, 21) ----------------------------------------------------------------------------------

// The diary columns and the staged columns, in the same order (the application period only in type 19).
enum Adiantamento { aOrgao = 0, aUO, aUE, aNumero, aAno, aData, aTipo, aCredor, aPeriodo };

// What sets one advance type apart from the next in texts and names. The entries of kAdiantamentos
// are filled by position and many fields have the same type, so a field added or moved here must
// be moved in each entry as well.
struct CatalogoAdiantamento {
    int numero;
    const char* tabela;
    const char* colunaData;
    const char* rotuloArquivo;
    const char* rotuloErro;
    const char* campoOrgao;  // the court-code lines: this text, then "CAMPO "COD. MURAVE" ..."
    const char* campoUO;
    const char* campoUE;
    const char* invertido;   // up to the entity, then " COM SALDO FINAL ..."
    const char* diferenca;   // after ") DIFERENTE DO SALDO DO DIÁRIO ({SI}) "
    const char* naoEncontrado;
    const char* detalhe;
    const char* campoData;   // the listing line of an empty DATA_XML
};

// These macros expand to string literals, which the compiler joins with the literals next to them.
// Their arguments must therefore be literals too, not variables.
#define EMPENHO_19 "EMPENHO >= NUMERO: {N}/{A}, ORGÃO: {O}, UO: {UO}, UE: {UE}, DATA DE PAGAMENTO: {D}, PERÍODO DE APLICAÇÃO: {P}, TIPO DE CREDOR: {TC}, NUMERO CREDOR: {NC}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}"
// DATA is the caption of the date: EMPENHO_20("DATA DA PRESTAÇÃO") yields "DATA DA PRESTAÇÃO: {D}"
// in the middle of the text. Type 21 uses it as well, with a caption of its own.
#define EMPENHO_20(DATA) "EMPENHO >= NUMERO: {N}/{A}, ORGÃO: {O}, UO: {UO}, UE: {UE}, " DATA ": {D}, TIPO DE CREDOR: {TC}, NUMERO CREDOR: {NC}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}"
// Ends in "PARA O " with its blank, so the row description can follow directly.
#define DIFERENCA(T) T "SALDO DO XML ANTERIOR ({ANT}) DIFERENTE DO SALDO DO DIÁRIO ({SI}) PARA O "

// Only entry 19 contains {P}, because only that type has the application period among its keys. A
// placeholder used in these texts must be one that campos or linhaDetalhe fills in
// DescritorAdiantamento.
const CatalogoAdiantamento kAdiantamentos[] = {
    {19, "ZMV_CCR_CONCADIANTAMENTO", "DATAPAGAMENTO", "(19)ConcessaoAdiantamento", "(19)CONCESSAOADIANTAMENTO",
     "(19)CONCESSÃOADIANTAMENTO - ERRO: ", "(19)CONCESSÃOADIANTAMENTO - ERRO: ", "(19)CONCESSÃOADIANTAMENTO - ERRO: ",
     "CONCESSAOADIANTAMENTO(19): " EMPENHO_19, DIFERENCA("CONCESSAOADIANTAMENTO(19): ") EMPENHO_19 "!",
     "CONCESSAOADIANTAMENTO(19): " EMPENHO_19,
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; EMPENHO: {N}; ANO: {A}; ORGÃO.: {O}; UO: {UO}; UE: {UE}; PERIODO: "
     "{P}; TIPO FORNEC: {TC}; FORNEC.: {NC}; DATA: {D} == SALDO: {S}",
     "**Campo Data da Concessão (DATA_XML) não pode ser vazio"},
    {20, "ZMV_CCR_UTILADIANTAMENTO", "DATAPRESTACAOCONTAS", "(20)UtilizadoAdiantamento", "(20)ADIANTAMENTOUTILIZADO",
     "(20)ADIANTAMENTOUTILIZADO - ERRO: ", "(20)ADIANTAMENTOUTILIZADO  - ERRO: ", "(20)ADIANTAMENTOUTILIZADO  - ERRO: ",
     "ADIANTAMENTOUTILIZADO(20): " EMPENHO_20("DATA DA PRESTAÇÃO"),
     DIFERENCA("ADIANTAMENTOUTILIZADO(20): ") EMPENHO_20("DATA DA PRESTAÇÃO") "!",
     "ADIANTAMENTOUTILIZADO(20): " EMPENHO_20("DATA DA PRESTAÇÃO"),
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; EMPENHO: {N}; ANO: {A}; ORGÃO.: {O}; UO: {UO}; UE: {UE}; DATA: {D} "
     "== SALDO: {S}",
     "**Campo Data da Prestação (DATA_XML) não pode ser vazio"},
    {21, "ZMV_CCR_DEVOLADIANTAMENTO", "DATADEVOLUCAO", "(21)DevolucaoAdiantamentos", "(21)DEVOLUCAOADIANTAMENTO",
     "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ", "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ", "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ",
     // the opening parenthesis of this line is never closed
     "DEVOLUCAOADIANTAMENTOS(21): AGRUPAMENTO (NÚMERO DO EMPENHO : {N}/{A}, ORGÃO: {O}, UO: {UO}, UE: {UE}, DATA DA "
     "DEVOLUÇÃO: {D}, TIPO DE CREDOR: {TC}, NUMERO CREDOR: {NC}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     DIFERENCA("DEVOLUCAOADIANTAMENTOS(21): ") EMPENHO_20("DATA DA DEVOLUÇÃO") "!",
     "DEVOLUCAOADIANTAMENTOS(21): " EMPENHO_20("DATA DA DEVOLUÇÃO"),
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; EMPENHO: {N}; ANO: {A}; ORGÃO.: {O}; UO: {UO}; UE: {UE}; TIPO "
     "FORNEC: {TC}; FORNEC.: {NC}; DATA: {D} == SALDO: {S}",
     "**Campo Data da Devolução (DATA_XML) não pode ser vazio"},
};

#undef EMPENHO_19
#undef EMPENHO_20
#undef DIFERENCA

// One body serves the three advance items, which share the budget entity, the commitment and the
// creditor. DescritorAdiantamento picks the instance for each type.
template <class Item>
void EscreveAdiantamento(TGeradorContasCorrentes& g, const LinhaStaging& r) {
    Item v;
    // The three court codes were staged as text and become numbers again here. The entity's code
    // travels inside this triple, so no separate entity field is set as the agreements and
    // contracts do.
    v.entidadeOrcamentaria = {orgaos::Inteiro(r.Texto(aOrgao)), orgaos::Inteiro(r.Texto(aUO)),
                              orgaos::Inteiro(r.Texto(aUE))};
    v.empenho = {r.Texto(aNumero), r.Texto(aAno)};
    // The choice is made at compile time, and the branch not taken is not instantiated. Each item
    // therefore needs only its own date and period members, and index aPeriodo is read only for
    // type 19, whose rows have it.
    if constexpr (std::is_same_v<Item, cc::ItemConcessaoAdiantamentos>) {
        v.periodoAplicacao = orgaos::Inteiro(r.Texto(aPeriodo));
        v.dataPagamento = r.Texto(aData);
    } else {
        v.data = r.Texto(aData);
    }
    v.credor = Credor(r.Texto(aTipo), r.Texto(aCredor));
    pecas::EscreveDaLinha(g, r, v);
}

// ---- agreements (22, 23, 24) --------------------------------------------------------------------------------

// The diary columns, in this order.
enum ConvenioDiario { dTipo = 0, dCredor, dNumero, dAno, dFonte, dGrupo, dVinculo, dData };
// The staged columns, in this order.
enum ConvenioStaging { sTipo = 0, sCredor, sNumero, sAno, sFonte, sCodigo, sData, sQuantidade };

// What differs between the agreement types. The entries are filled by position, so the order of
// these fields and the order in kConvenios must change together.
struct CatalogoConvenio {
    int numero;
    const char* tabela;
    const char* colunaData;
    const char* rotuloArquivo;
    const char* rotuloErro;
    const char* prefixoGrupo;     // the application-code checks' prefixes
    const char* prefixoDesdobro;
    const char* invertido;
    const char* diferenca;
    const char* naoEncontrado;
    const char* detalhe;
    const char* saldos;           // the balance menu of the solution line (nullptr: none)
    // Line i belongs to the column named by letter i of ordemCampos. In type 22, "FGVDNATI" makes
    // campos[0] the source and campos[3] the date; in type 23, "DNATIFGV" makes campos[0] the
    // date.
    const char* campos[8];        // the listing lines of the blank fields, in the type's order (see below)
    const char* ordemCampos;      // the diary fields of `campos`: F fonte, G grupo, V vínculo, D data, N número,
                                  // A ano, T tipo, I identificação
};

// Despite its number this description opens the texts of all three agreement types. It ends in a
// comma and a blank, ready for the next part.
#define CONVENIO_22 "CONVÊNIO >= NUMERO: {NV}/{AV}, TIPO DE CREDOR: {TC}, NÚMERO DO CREDOR: {NC}, "
// The parameter F is the caption only. The {F} inside the literal is left alone, since the
// preprocessor does not replace parameters within strings, and it is filled later with the source.
#define FONTE_CODIGO(F) F ": {F}, CÓDIGO DE APLICAÇÃO: {CA}, "
#define DIFERENCA(T) T "SALDO DO XML ANTERIOR ({ANT}) DIFERENTE DO SALDO DO DIÁRIO ({SI}) PARA O "

// Each entry states its own listing order, and entry 24 has no balance menu. Its nullptr is what
// makes DescritorConvenio leave the two solution lines unset.
const CatalogoConvenio kConvenios[] = {
    {22, "ZMV_CCR_CONCESSAOCONVENIO", "DATACONCESSAO", "(22)ConcessaoConvenios", "(22)CONCESSAOCONVENIO",
     "(22)CONCESSÃOCONVENIOS- ERRO: ", "(22)CONCESSÃOCONVENIOS - ERRO: ",
     "CONCESSÃOCONVENIOS(22): " CONVENIO_22 "DATA CONCESSÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     DIFERENCA("CONCESSÃOCONVENIOS(22): ") CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA CONCESSÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}!",
     "CONCESSÃOCONVENIOS(22): " CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA CONCESSÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; CONVÊNIO: {NV}; ANO: {AV}; TIPO FORNEC.: {TC}; FORNEC.: {NC}; DATA: "
     "{D}; FONTE GRUPO.: {F}; CÓDIGO DE APLICAÇÃO.: {VG}{VC} == SALDO: {S}",
     "CONVÊNIOS CONCEDIDOS",
     {"**Campo Fonte de Recursos (FONGRUPO) não pode ser vazio", "**Campo Grupo do Vinculo (VINGRUPO) não pode ser vazio",
      "**Campo Código do Vinculo (VINCODIGO) não pode ser vazio", "**Campo Data da Concessão (DATA_XML) não pode ser vazio",
      "**Campo Número do Convênio (NUMCONV) não pode ser vazio", "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio",
      "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
      "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
     "FGVDNATI"},
    {23, "ZMV_CCR_RECEBCONVENIO", "DATARECEBIMENTO", "(23)RecebimentoConvenios", "(23)RECEBIMENTOCONVENIO",
     "(23)RECEBIMENTOCONVÊNIOS - ERRO: ", "(23)RECEBIMENTOCONVÊNIOS - ERRO: ",
     "RECEBIMENTOCONVENIOS(23): " CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA RECEBIMENTO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     DIFERENCA("RECEBIMENTOCONVENIOS(23): ") CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSOS")
         "DATA RECEBIMENTO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}!",
     "RECEBIMENTOCONVENIOS(23): " CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA RECEBIMENTO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; CONVÊNIO: {NV}; ANO: {AV}; TIPO FORNEC.: {TC}; FORNEC.: {NC}; FONTE "
     "RECURSOS.: {F}; CÓDIGO DE APLICAÇÃO.: {VG}{VC}; DATA: {D} == SALDO: {S}",
     "CONVÊNIOS RECEBIDOS",
     {"**Campo Data do Recebimento (DATA_XML) não pode ser vazio", "**Campo Número do Convênio (NUMCONV) não pode ser vazio",
      "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
      "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio",
      "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio", "**Campo Grupo do Vínculo (VINGRUPO) não pode ser vazio",
      "**Campo Código do Vínculo (VINCODIGO) não pode ser vazio"},
     "DNATIFGV"},
    {24, "ZMV_CCR_QUITACAOCONVENIO", "DATAQUITACAO", "(24)QuitacaoConvenios", "(24)QUITACAOCONVENIO",
     "(24)QUITAÇÃOCONVÊNIOS - ERRO: ", "(24)QUITAÇÃOCONVÊNIOS - ERRO: ",
     "QUITACAOCONVENIO(24): " CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA QUITAÇÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     DIFERENCA("QUITACAOCONVENIO(24): ") CONVENIO_22 FONTE_CODIGO("FONTE DE RECURSO")
         "DATA QUITAÇÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}!",
     "QUITACAOCONVENIO(24): " CONVENIO_22 FONTE_CODIGO("FONTE DE RECURCO")
         "DATA QUITAÇÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}",
     "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; CONVÊNIO: {NV}; ANO: {AV}; TIPO FORNEC.: {TC}; FORNEC.: {NC}; FONTE "
     "GRUPO.: {F}; CÓDIGO DE APLICAÇÃO: {VG}{VC}; DATA: {D} == SALDO: {S}",
     nullptr,
     {"**Campo Data da Quitação (DATA_XML) não pode ser vazio", "**Campo Número do Convênio (NUMCONV) não pode ser vazio",
      "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
      "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio", "**Campo Fonte Grupo (FONGRUPO) não pode ser vazio",
      "**Campo Grupo do Vínculo (VINGRUPO) não pode ser vazio", "**Campo Código do Vínculo (VINCODIGO) não pode ser vazio"},
     "DNATIFGV"},
};

#undef CONVENIO_22
#undef FONTE_CODIGO
#undef DIFERENCA

// Shared by the three agreement items. It reads with the staged enum only, since the diary enum
// numbers the columns differently from index 5 on.
template <class Item>
void EscreveConvenio(TGeradorContasCorrentes& g, const LinhaStaging& r) {
    Item v;
    v.entidade = r.entidadeMurave;
    v.credor = Credor(r.Texto(sTipo), r.Texto(sCredor));
    v.convenio = {r.Texto(sNumero), r.Texto(sAno)};
    v.fonteRecursos = r.Texto(sFonte);
    // The item gets the formatted application code, while the call below is given the code as
    // staged.
    v.codigoAplicacao = shell::FormataCodigoAplicacao(r.Texto(sCodigo));
    v.data = r.Texto(sData);
    pecas::EscreveComEmenda(g, r, v, r.Texto(sCodigo));
}

// ---- contracts (25) -----------------------------------------------------------------------------------------

enum Contrato { kNumero = 0, kAno, kTipo, kCredor };

// Shorter than the other catalogues: with a single contract type, the message texts and the
// date-free key are written directly in DescritorContratos.
struct CatalogoContrato {
    int numero;
    const char* tabela;
    const char* rotuloArquivo;
    const char* rotuloErro;
};
// An array of one entry, so that Inicia can look it up like the other families.
const CatalogoContrato kContratos[] = {{25, "ZMV_CCR_CONTRATOS", "(25)Contratos", "(25)CONTRATOS"}};

// The catalogue entry of a type and its descriptor with its names and the frame's flags.
template <class Catalogo, size_t N>
DescritorTipo Inicia(const Catalogo (&catalogo)[N], int numero, const char* familia, const Catalogo*& c) {
    // Cleared first, because a pointer still null after the loop is how an unknown number is
    // recognised. The loop takes each entry by reference, so c points into the static catalogue
    // and stays valid after the return.
    c = nullptr;
    for (const auto& k : catalogo)
        if (k.numero == numero) c = &k;
    // Stops a number foreign to the family here, which lets the switches further down treat their
    // default as the last known type.
    if (!c) throw std::invalid_argument(std::string("tipo de conta corrente de ") + familia +
                                        " desconhecido: " + std::to_string(numero));
    // The catalogue supplies the table and the two labels; the callers then add columns, keys,
    // messages and the writer.
    return pecas::Descritor9a27(numero, c->tabela, c->rotuloArquivo, c->rotuloErro);
}

}  // namespace

// The sign is set aside while padding, so "5" becomes "05" and "-5" becomes "-05". Blanks around
// the number are trimmed before the conversion.
std::string DoisDigitos(const std::string& numero) {
    const int n = shell::StrToInt(shell::Trim(numero));
    // Widened before the sign is changed, because the smallest int has no positive counterpart in
    // an int: -2147483648 becomes 2147483648 only in the wider type.
    const std::string d = shell::CompletaZerosEsquerda(2, std::to_string(n < 0 ? -static_cast<long long>(n) : n));
    return n < 0 ? "-" + d : d;
}

DescritorTipo DescritorAdiantamento(int numero) {
    const CatalogoAdiantamento* c;
    // Throws for anything but 19, 20 and 21, and otherwise leaves c on the catalogue entry used in
    // the rest of the function.
    DescritorTipo d = Inicia(kAdiantamentos, numero, "adiantamento", c);
    const bool periodo = numero == 19;
    // Must keep the order of the Adiantamento enum, whose values index these columns. For UO and
    // UE the diary's own value wins, and the code of the joined table is taken only when that
    // value is NULL.
    d.colunas = {{"TABEMPRESA.CODMURAVE", "ORGAO", nullptr},
                 {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)", "UO", nullptr},
                 {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODMURAVE)", "UE", nullptr},
                 {"CONDIA_TCE.NDOC", "NDOC", nullptr},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC", nullptr},
                 {"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},
                 {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr}};
    // Same order as the diary columns, so one enum serves both sides. Only the name of the date
    // column changes from type to type.
    d.colunasStaging = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO", c->colunaData, "TIPOCREDOR", "NUMEROCREDOR"};
    // Has to be appended last: the eight columns above take indexes 0 to 7, which makes the period
    // index 8, the value of aPeriodo.
    if (periodo) {
        d.colunas.push_back({"CONDIA_TCE.AD_PERIODO", "AD_PERIODO", nullptr});
        d.colunasStaging.push_back("PERIODOAPLICACAO");
    }
    // The first three columns come from TABEMPRESA, TABORGAO and TABUNIDADE, so the query needs
    // joins beyond the diary table.
    d.juncoes = JuncoesEmpenho;
    // type 20 asks only when the month query had rows
    d.continuaAposConsulta = numero != 20;

    // Held as strings so that the lambda below keeps its own copies and can join them to literals
    // with +.
    const std::string campoOrgao = c->campoOrgao, campoUO = c->campoUO, campoUE = c->campoUE;
    const size_t quantidade = d.colunasStaging.size();
    d.derivaChaves = [=](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& m = g.M();
        auto& ctx = *g.Contexto();
        // Each part starts empty and stays so when its derivation fails. The row has nine parts in
        // type 19 and eight in the others.
        r.chaves.assign(quantidade, std::nullopt);
        bool ok = true;
        // court codes: a missing one is logged (the entity column as read); one that is not a whole number ends
        // the builder
        const std::string falta[] = {campoOrgao + "CAMPO \"COD. MURAVE\" DA ENTIDADE " + l.ug.value_or("") + " ",
                                     campoUO + "CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA ",
                                     campoUE + "CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA "};
        // The values 0 to 2 index the keys and the falta texts alike, so the texts must stay in
        // the order entity, budget unit, executing unit. The loop goes on after a miss, so one row
        // can log all three.
        for (int k = aOrgao; k <= aUE; ++k) {
            if (Inteiro_(l.chaves[k], r.chaves[k])) continue;
            m.adicionaLinhaMemo(falta[k] + "NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
            // Only a missing court code is logged and marked as an error of the type here. The
            // other parts, when blank, merely make the function return false.
            ctx.ErroTipo = true;
            ok = false;
        }
        // The call stands to the left of && on purpose. With ok first, an earlier failure would
        // skip the call and leave this part empty even though the diary has a value for it.
        ok = Texto_(l.chaves[aNumero], r.chaves[aNumero]) && ok;
        ok = Texto_(l.chaves[aAno], r.chaves[aAno]) && ok;
        if (periodo) ok = Inteiro_(l.chaves[aPeriodo], r.chaves[aPeriodo]) && ok;
        ok = ChaveData(l.chaves[aData], r.chaves[aData]) && ok;
        ok = Texto_(l.chaves[aCredor], r.chaves[aCredor]) && ok;
        ok = DoisDigitos_(l.chaves[aTipo], r.chaves[aTipo]) && ok;
        return ok;
    };
    // Maps the short placeholder names of the catalogue texts to the staged values. A key renamed
    // here must be renamed in the templates too.
    auto campos = [](const LinhaStaging& r) {
        std::map<std::string, std::string> c{
            {"O", r.Texto(aOrgao)},  {"UO", r.Texto(aUO)},      {"UE", r.Texto(aUE)},         {"N", r.Texto(aNumero)},
            {"A", r.Texto(aAno)},    {"D", r.Texto(aData)},     {"TC", r.Texto(aTipo)},       {"NC", r.Texto(aCredor)},
            {"C", r.contaContabil}, {"E", std::to_string(r.entidadeQvor)}, {"SF", Valor(r.saldoFinal)},
            {"SI", Valor(r.saldoInicial)}};
        // Rows of types 20 and 21 have eight keys, so index 8 exists only in type 19. The size
        // test keeps the shared lambda from reading past the end.
        if (r.chaves.size() > aPeriodo) c["P"] = r.Texto(aPeriodo);
        return c;
    };
    // The inverted and not-found texts stop at the entity and get their ending here. The
    // difference text is complete in the catalogue, closing mark included.
    Mensagens(d, std::string(c->invertido) + kInvertido, c->diferenca, std::string(c->naoEncontrado) + kNaoEncontrado,
              campos);
    const std::string detalhe = c->detalhe;
    // k holds the diary's values and is indexed with the same enum as the staged row. NULL parts
    // print as nothing.
    d.linhaDetalhe = [detalhe](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        std::map<std::string, std::string> c{
            {"UG", ug},           {"C", conta},          {"N", k[aNumero].value_or("")}, {"A", k[aAno].value_or("")},
            {"O", k[aOrgao].value_or("")}, {"UO", k[aUO].value_or("")}, {"UE", k[aUE].value_or("")},
            {"D", k[aData].value_or("")},  {"TC", k[aTipo].value_or("")}, {"NC", k[aCredor].value_or("")},
            {"S", saldo}};
        if (k.size() > aPeriodo) c["P"] = k[aPeriodo].value_or("");
        return Preenche(detalhe, c);
    };
    // The default can only be type 21, since Inicia has already refused numbers outside the
    // catalogue.
    switch (numero) {
        case 19: d.escreve = EscreveAdiantamento<cc::ItemConcessaoAdiantamentos>; break;
        case 20: d.escreve = EscreveAdiantamento<cc::ItemUtilizadoAdiantamentos>; break;
        default: d.escreve = EscreveAdiantamento<cc::ItemDevolucaoAdiantamentos>; break;
    }
    // The lines about the entity and the commitment come from the shared helper, which is given
    // this type's own line for the date. The creditor, the period of type 19, the account and the
    // UG follow in that order.
    d.listagem = pecas::ListagemEntidadeEmpenho(c->campoData);
    d.listagem.insert(
        d.listagem.end(),
        {{"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
         {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"}});
    if (periodo)
        d.listagem.push_back(
            {"CONDIA_TCE.AD_PERIODO", "AD_PERIODO", "**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"});
    d.listagem.push_back({"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"});
    d.listagem.push_back({"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"});
    return d;
}

DescritorTipo DescritorConvenio(int numero) {
    const CatalogoConvenio* c;
    // Throws for anything but 22, 23 and 24.
    DescritorTipo d = Inicia(kConvenios, numero, "convênio", c);
    // Must keep the order of ConvenioDiario. The column VINCODIGO_DET is read under the alias
    // VINCODIGO.
    d.colunas = {{"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},  {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr},
                 {"CONDIA_TCE.NUMCONV", "NUMCONV", nullptr},      {"CONDIA_TCE.ANO_CONV", "ANO_CONV", nullptr},
                 {"CONDIA_TCE.FONGRUPO", "FONGRUPO", nullptr},    {"CONDIA_TCE.VINGRUPO", "VINGRUPO", nullptr},
                 {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO", nullptr}, {"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr}};
    // Seven names in the order of ConvenioStaging for eight diary columns, because the group and
    // the code of the vínculo are merged into CODIGOAPLICACAO. The date is thus index 7 in the
    // diary and 6 in the staged row.
    d.colunasStaging = {"TIPOCREDOR",    "NUMEROCREDOR",    "NUMEROCONVENIO", "ANOCONVENIO",
                        "FONTERECURSOS", "CODIGOAPLICACAO", c->colunaData};
    d.juncoesListagem = orgaos::SoPlano;  // the listing names the diary's own UG
    // The texts are composed at run time, so Guarda keeps them alive for the descriptor, which
    // only points to them. Type 24 has no menu and skips this.
    if (c->saldos) {
        d.solucaoFinal = Guarda(Solucao("LANÇAMENTO FINAL", c->saldos));
        d.solucaoRotina = Guarda(Solucao("LANÇAMENTO ROTINA", c->saldos));
    }
    if (numero == 23)
        d.solucaoDetalhe = [](int mes, const std::string& texto) {
            const std::string de = "SOLUÇÃO: ENTRE";
            return mes > 12 && texto.rfind(de, 0) == 0 ? "SOLUÇÃO: NTRE" + texto.substr(de.size()) : texto;
        };

    const std::string prefixoGrupo = c->prefixoGrupo, prefixoDesdobro = c->prefixoDesdobro;
    // Reads l with the d values and writes r with the s values. The two enums agree up to the
    // source, index 4, and differ after it.
    d.derivaChaves = [prefixoGrupo, prefixoDesdobro](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& m = g.M();
        // sQuantidade is the last enumerator and equals the number of staged parts, seven. A part
        // added before it enlarges the row by itself.
        r.chaves.assign(sQuantidade, std::nullopt);
        bool ok = DoisDigitos_(l.chaves[dTipo], r.chaves[sTipo]);
        ok = Texto_(l.chaves[dCredor], r.chaves[sCredor]) && ok;
        ok = Texto_(l.chaves[dNumero], r.chaves[sNumero]) && ok;
        ok = Texto_(l.chaves[dAno], r.chaves[sAno]) && ok;
        // the source is empty only when it has no character at all (blanks are a value that is no number)
        if (l.chaves[dFonte].value_or("").empty())
            ok = false;
        else
            r.chaves[sFonte] = DoisDigitos(*l.chaves[dFonte]);
        // the application code: both checks, each finding an error of its own (not an empty key)
        const Texto& grupo = l.chaves[dGrupo];
        // The key counts as empty only when both parts are blank. A group "110" with a blank
        // vínculo goes on to the checks and is staged as "110".
        if ((Aparado(grupo) + Aparado(l.chaves[dVinculo])).empty()) {
            ok = false;
        } else {
            const std::string vg = grupo.value_or("");
            // A failed check marks the type as in error but leaves ok alone, so the code is still
            // staged. The two checks are separate statements, so the second runs whatever the
            // first finds.
            if (!m.VERIFICA_CODIGO_APLICACAO(vg, prefixoGrupo)) g.Contexto()->ErroTipo = true;
            if (!m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(vg, l.chaves[dVinculo].value_or(""), prefixoDesdobro))
                g.Contexto()->ErroTipo = true;
            // Group "001" is staged as the fixed code, whatever its vínculo holds. Otherwise the
            // two parts are joined: "300" and "0012" give "3000012". The group is compared
            // untrimmed, so "001" must match exactly.
            r.chaves[sCodigo] = vg == "001" ? std::string("1100000") : vg + Aparado(l.chaves[dVinculo]);
        }
        ok = ChaveData(l.chaves[dData], r.chaves[sData]) && ok;
        return ok;
    };
    // Takes its values from the staged row, so {CA} is the merged application code, after the
    // replacement made for group "001".
    auto campos = [](const LinhaStaging& r) {
        return std::map<std::string, std::string>{
            {"TC", r.Texto(sTipo)}, {"NC", r.Texto(sCredor)}, {"NV", r.Texto(sNumero)}, {"AV", r.Texto(sAno)},
            {"F", r.Texto(sFonte)}, {"CA", r.Texto(sCodigo)}, {"D", r.Texto(sData)},   {"C", r.contaContabil},
            {"E", std::to_string(r.entidadeQvor)}, {"SF", Valor(r.saldoFinal)}, {"SI", Valor(r.saldoInicial)}};
    };
    Mensagens(d, std::string(c->invertido) + kInvertido, c->diferenca, std::string(c->naoEncontrado) + kNaoEncontrado,
              campos);
    const std::string detalhe = c->detalhe;
    // k carries the diary parts and is read with the d values. The code is printed as {VG}{VC}
    // without the replacement: group "001" with vínculo "0000" shows as "0010000" here and as
    // "1100000" in the other messages.
    d.linhaDetalhe = [detalhe](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return Preenche(detalhe, {{"UG", ug},
                                  {"C", conta},
                                  {"NV", k[dNumero].value_or("")},
                                  {"AV", k[dAno].value_or("")},
                                  {"TC", k[dTipo].value_or("")},
                                  {"NC", k[dCredor].value_or("")},
                                  {"D", k[dData].value_or("")},
                                  {"F", k[dFonte].value_or("")},
                                  {"VG", k[dGrupo].value_or("")},
                                  {"VC", k[dVinculo].value_or("")},
                                  {"S", saldo}});
    };
    // The default can only be type 24, because Inicia has thrown for unknown numbers.
    switch (numero) {
        case 22: d.escreve = EscreveConvenio<cc::ItemConcessaoConvenios>; break;
        case 23: d.escreve = EscreveConvenio<cc::ItemRecebimentoConvenios>; break;
        default: d.escreve = EscreveConvenio<cc::ItemQuitacaoConvenios>; break;
    }
    // Translates the letters of ordemCampos into the column and its alias. A letter missing from
    // this table makes at() throw while the descriptor is being built.
    const std::map<char, std::pair<const char*, const char*>> colunas{
        {'F', {"CONDIA_TCE.FONGRUPO", "FONGRUPO"}},      {'G', {"CONDIA_TCE.VINGRUPO", "VINGRUPO"}},
        {'V', {"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO"}}, {'D', {"CONDIA_TCE.DATA_XML", "DATA_XML"}},
        {'N', {"CONDIA_TCE.NUMCONV", "NUMCONV"}},        {'A', {"CONDIA_TCE.ANO_CONV", "ANO_CONV"}},
        {'T', {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"}},    {'I', {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"}}};
    // Eight is both the size of campos and the length of each ordemCampos string. In type 22, step
    // 3 meets the letter D and pairs DATA_XML with the line about the date of concession.
    for (int i = 0; i < 8; ++i) {
        const auto& col = colunas.at(c->ordemCampos[i]);
        d.listagem.push_back({col.first, col.second, c->campos[i]});
    }
    // The account and the UG close the listing of all three types, so they stay out of the
    // catalogue's order.
    d.listagem.push_back({"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"});
    d.listagem.push_back({"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"});
    return d;
}

DescritorTipo DescritorContratos() {
    const CatalogoContrato* c;
    DescritorTipo d = Inicia(kContratos, 25, "contrato", c);
    // Diary and staged columns both follow the Contrato enum, so the same index is valid on either
    // side: 0 number, 1 year, 2 creditor type, 3 creditor.
    d.colunas = {{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO", nullptr},
                 {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO", nullptr},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", nullptr},
                 {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", nullptr}};
    d.colunasStaging = {"NUMEROCONTRATO", "ANOCONTRATO", "TIPOCREDOR", "NUMEROCREDOR"};
    d.juncoesListagem = orgaos::SoPlano;
    d.listagemDesdePrimeiroDia = true;
    // Set unconditionally, unlike in the agreements, because the one contract type has a balance
    // menu.
    d.solucaoFinal = Guarda(Solucao("LANÇAMENTO FINAL", "CONTRATOS"));
    d.solucaoRotina = Guarda(Solucao("LANÇAMENTO ROTINA", "CONTRATOS"));
    d.derivaChaves = [](TGeradorContasCorrentes&, const LinhaDiario& l, LinhaStaging& r) {
        // One slot per value of the Contrato enum. A fifth key would need this number raised
        // together with the two column lists above.
        r.chaves.assign(4, std::nullopt);
        // The parts are tried one after another and all four calls run, even when an earlier one
        // fails. The creditor type alone is rewritten, to two digits; the rest stay as read.
        bool ok = Texto_(l.chaves[kCredor], r.chaves[kCredor]);
        ok = DoisDigitos_(l.chaves[kTipo], r.chaves[kTipo]) && ok;
        ok = Texto_(l.chaves[kNumero], r.chaves[kNumero]) && ok;
        ok = Texto_(l.chaves[kAno], r.chaves[kAno]) && ok;
        return ok;
    };
    auto campos = [](const LinhaStaging& r) {
        return std::map<std::string, std::string>{
            {"NV", r.Texto(kNumero)}, {"AV", r.Texto(kAno)}, {"TC", r.Texto(kTipo)}, {"NC", r.Texto(kCredor)},
            {"C", r.contaContabil},   {"E", std::to_string(r.entidadeQvor)},       {"SF", Valor(r.saldoFinal)},
            {"SI", Valor(r.saldoInicial)}};
    };
    // The row description shared by the three messages below, each of which adds its own prefix
    // and ending.
    const std::string contrato =
        "CONTRATO >= NUMERO: {NV}/{AV}, TIPO CREDOR: {TC}, NUMERO CREDOR: {NC}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}";
    // Order of the arguments: inverted, difference, not found. They are all strings, so a swap
    // would compile and put the wrong text on a finding.
    Mensagens(d, "CONTRATO(25): " + contrato + kInvertido,
              "CONTRATOS(25): SALDO DO XML ANTERIOR ({ANT}) DIFERENTE DO SALDO DO DIÁRIO ({SI}) PARA O " + contrato + "!",
              "CONTRATO(25): " + contrato + kNaoEncontrado, campos);
    // Concatenated directly instead of going through a template, as only one type uses it. The
    // indexes are those of the Contrato enum, and a NULL part prints as nothing.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; CONTRATO: " + k[kNumero].value_or("") +
               "; ANO: " + k[kAno].value_or("") + "; TIPO FORNEC.: " + k[kTipo].value_or("") +
               "; FORNEC.: " + k[kCredor].value_or("") + " == SALDO: " + saldo;
    };
    // A contract has neither date nor application code, so the entity, the creditor and the
    // contract's number and year are all that is filled before the shared writer takes over.
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemContratos v;
        v.entidade = r.entidadeMurave;
        v.credor = Credor(r.Texto(kTipo), r.Texto(kCredor));
        v.contrato = {r.Texto(kNumero), r.Texto(kAno)};
        pecas::EscreveDaLinha(g, r, v);
    };
    // The first four entries are the key parts in enum order. The account and the UG are listed as
    // well, although they are not part of the key.
    d.listagem = {{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO", "**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio"},
                  {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO", "**Campo Ano do Contrato (ANO_CONTRATO) não pode ser vazio"},
                  {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
                  {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
                  {"CONDIA_TCE.BALCO", "BALCO", "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"},
                  {"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"}};
    return d;
}

}  // namespace qvor::monthly::contacorrente
