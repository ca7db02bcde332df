// The commitment current accounts 10, 11, 14, 15, 16 and 17. They share one key (entity, the court codes of
// the organ, budget unit and executing unit, commitment number and year, the document date and the account)
// and one set of joins; each type is one entry of the message catalogue below plus the flags where it
// departs from the others.
#include "monthly/contacorrente/TiposEmpenho.h"

#include <map>
#include <stdexcept>

#include "monthly/contacorrente/PecasDescritores.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

namespace {

// A missing value and one of blanks both come back as "", so callers test for "not filled in" with
// a single empty().
std::string T(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

// The staged key columns, in the order of `colunasStaging`.
enum Coluna { kOrgao = 0, kUO, kUE, kNumero, kAno, kData, kQuantidade };

// One type's texts. The row messages are models whose fields stand between braces: {O} organ, {UO}, {UE},
// {N} commitment number, {A} year, {D} date, {C} account, {E} ledger entity, {SF} final balance,
// {SI} opening balance, {ANT} stored final balance.
struct Catalogo {
    int numero;
    const char* tabela;
    // Name of the staging column for the document date. DescritorEmpenho puts it last in
    // `colunasStaging`, the position of kData, and it is the one staging column that differs
    // between the types.
    const char* colunaData;
    const char* rotuloArquivo;    // file-list caption
    const char* rotuloErro;       // "ERRO TAG: " heading
    const char* prefixoCampo;     // the court-code lines: prefix + " - ERRO: CAMPO ..."
    const char* campoData;        // the listing line of an empty DATA_XML
    // The three row messages are completed by Preenche. Campos supplies their fields except {ANT},
    // which the difference line adds itself because the stored balance reaches it as a separate
    // argument.
    const char* invertido;
    const char* diferenca;
    const char* naoEncontrado;
    // When set, the difference and not-found lines pass their balances through TextoSimples, so
    // "100.50" is shown as "100.5". The inverted-balance line does not look at this flag.
    bool valoresSimples;          // stored-balance lines show the plain number texts
};

// These pieces are string literals joined to their neighbours at compile time, so the arguments of
// DESCR_16 and DIFERENCA must be literals too. They end up inside the models with their braces
// intact and are filled only at run time.
#define DESCR_10 "ORGÃO: {O}, UO: {UO}, UE: {UE}, EMPENHO: {N}, ANO EMPENHO: {A}, DATA: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}"
#define DESCR_15 "NUMERO: {N}/{A}, ORGAO: {O}, UO: {UO}, UE: {UE}, DATA DE INSCRIÇÃO: {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}"
#define DESCR_16(DATA) "NUMERO: {N}/{A}, ORGÃO: {O}, UO: {UO}, UE: {UE}, " DATA ": {D}, CONTA CONTABIL: {C}, ENTIDADE QVOR: {E}"
#define INVERTIDO " COM SALDO FINAL DE {SF} INVERTIDO EM RELAÇÃO A SUA NATUREZA!"
#define NAO_ENCONTRADO " COM SALDO DE {SI} E NÃO ENCONTRANDO NO XML ANTERIOR!"
#define DIFERENCA(T) T "SALDO DO XML ANTERIOR ({ANT}) DIFERENTE DO SALDO DO DIÁRIO ({SI}) "

// Entries are found by `numero`, not by position, so their order is free. A new entry also needs
// its own case in the `escreve` switch of DescritorEmpenho, whose default writes the type 17 item.
const Catalogo kCatalogo[] = {
    {10, "ZMV_CCR_REFORCOEMPENHO", "DATAEMISSAOREFORCO", "(10)ReforçoEmpenho", "(10)REFORCOEMPENHO",
     "(10)REFORÇOEMPENHO", "**Campo Data de Emissão (DATA_XML) não pode ser vazio",
     "REFORCOEMPENHO(10): REFORÇO >= " DESCR_10 INVERTIDO,
     DIFERENCA("REFORCOEMPENHO(10): ") "PARA O REFORÇO >= " DESCR_10 "!",
     "REFORCOEMPENHO(10): REFORÇO >= " DESCR_10 NAO_ENCONTRADO, false},
    {11, "ZMV_CCR_ANULACAOEMPENHO", "DATAEMISSAOANULACAO", "(11)AnulaçãoEmpenho", "(11)ANULACAOEMPENHO",
     "(11)ANULAÇÃOEMPENHO", "**Campo Data de Emissão (DATA_XML) não pode ser vazio",
     "ANULACAOEMPENHO(11): ANULAÇÃO >= " DESCR_10 INVERTIDO,
     DIFERENCA("ANULACAOEMPENHO(11): ") "PARA O REFORÇO >= " DESCR_10 "!",
     "ANULACAOEMPENHO(11): REFORÇO >= " DESCR_10 NAO_ENCONTRADO, false},
    {14, "ZMV_CCR_VENCIMENTOEMPENHO", "DATAVENCIMENTO", "(14)VencimentoEmpenho", "(14)VENCIMENTOEMPENHO",
     "(14)VENCIMENTOEMPENHO", "**Campo Data de Vencimento (DATA_XML) não pode ser vazio",
     "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º {N}/{A} CONTA CONTÁBIL: {C} ORGÃO:{O} UO:{UO} UE:{UE} "
     "VENCIMENTO {D}" INVERTIDO,
     DIFERENCA("VENCIMENTOEMPENHO (14): ") ">= EMPENHO N.º {N}/{A} VENCIMENTO {D}!",
     "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º {N}/{A} ORGÃO:{O} UO:{UO} UE:{UE} VENCIMENTO {D} COM SALDO: "
     "{SI} E NÃO ENCONTRANDO NO XML ANTERIOR!",
     true},
    {15, "ZMV_CCR_RPNPROCESSADO", "DATAINSCRICAO", "(15)InscricaoRPNaoProcessado", "(15)INSCRICAORPNAOPROCESSADO",
     "(15)INSCRICAORPNAOPROCESSADO", "**Campo Data de Inscrição (DATA_XML) não pode ser vazio",
     "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= " DESCR_15 INVERTIDO,
     DIFERENCA("INSCRICAORPNAOPROCESSADO(15): ") "PARA O EMPENHO DE RESTOS >= " DESCR_15 "!",
     "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= " DESCR_15 NAO_ENCONTRADO, false},
    {16, "ZMV_CCR_PAGEMPENHO", "DATAPAGAMENTO", "(16)PagamentoEmpenho", "(16)PAGAMENTOEMPENHO", "(16)PAGAMENTOEMPENHO",
     "**Campo Data de Pagamento (DATA_XML) não pode ser vazio",
     "PAGAMENTOEMPENHO(16): EMPENHO >= " DESCR_16("DATA DE PAGAMENTO") INVERTIDO,
     DIFERENCA("PAGAMENTOEMPENHO(16): ") "PARA O EMPENHO >= " DESCR_16("DATA DE PAGAMENTO") "!",
     "PAGAMENTOEMPENHO(16): EMPENHO >= " DESCR_16("DATA DE PAGAMENTO") NAO_ENCONTRADO, false},
    {17, "ZMV_CCR_CANCELRP", "DATACANCELAMENTO", "(17)CancelamentoRP", "(17)CANCELAMENTORP", "(17)CANCELAMENTORP",
     "**Campo Data de Cancelamento (DATA_XML) não pode ser vazio",
     "CANCELAMENTORP(17): EMPENHO >= " DESCR_16("DATA DE CANCELAMENTO") INVERTIDO,
     DIFERENCA("CANCELAMENTORP(17): ") "PARA O EMPENHO >= " DESCR_16("DATA DE CANCELAMENTO") "!",
     "CANCELAMENTORP(17): EMPENHO >= " DESCR_16("DATA DE CANCELAMENTO") NAO_ENCONTRADO, false},
};

#undef DESCR_10
#undef DESCR_15
#undef DESCR_16
#undef INVERTIDO
#undef NAO_ENCONTRADO
#undef DIFERENCA

const char* const kSolucaoVencimento =
    "ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS <VENCIMENTO DE "
    "EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS";
// {UG} and {S} are not among the fields of Campos. The `linhaDetalhe` lambda builds its own map
// for this model, and there {S} is the balance text it is given.
const char* const kDetalhe =
    "CONTA CORRENTE: UG: {UG}; CONTA CONTÁBIL: {C}; EMPENHO: {N}; ANO: {A}; ORGÃO.: {O}; UO: {UO}; UE: {UE}; DATA: {D} "
    "== SALDO: {S}";
const char* const kRestosManuais =
    "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é permitido! Verifique!";

}  // namespace

// Works in one pass from left to right. An inserted value is not scanned again, so braces inside a
// value come out as they are. With UO = "12", "UO:{UO}!" gives "UO:12!".
std::string Preenche(const std::string& modelo, const std::map<std::string, std::string>& campos) {
    std::string s;
    for (size_t i = 0; i < modelo.size();) {
        if (modelo[i] == '{') {
            const size_t f = modelo.find('}', i);
            if (f != std::string::npos) {
                auto it = campos.find(modelo.substr(i + 1, f - i - 1));
                if (it != campos.end()) {
                    s += it->second;
                    i = f + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a brace that opens no known field. Only one
        // character is copied before the search resumes, so a known field further on is still
        // replaced: "{X{N}" with N = "5" gives "{X5".
        s += modelo[i++];
    }
    return s;
}

namespace {

// Takes the keys from the staged row, not the diary row, so messages show the codes and the date
// in the form derivaChaves gave them, for example "2024-03-05" for a diary date of "05/03/2024".
std::map<std::string, std::string> Campos(const LinhaStaging& r) {
    return {{"O", r.Texto(kOrgao)},  {"UO", r.Texto(kUO)},       {"UE", r.Texto(kUE)},
            {"N", r.Texto(kNumero)}, {"A", r.Texto(kAno)},       {"D", r.Texto(kData)},
            {"C", r.contaContabil},  {"E", std::to_string(r.entidadeQvor)},
            {"SF", Valor(r.saldoFinal)}, {"SI", Valor(r.saldoInicial)}};
}

// Turns the exception of a failed conversion into an empty result, for callers that have a
// fallback. derivaChaves calls StrToInt directly for the court codes, where a failure has to
// propagate.
std::optional<int> Inteiro(const std::string& t) {
    try {
        return shell::StrToInt(shell::Trim(t));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// One body serves the six item types, which must all offer `entidadeOrcamentaria`, `empenho` and
// `data` with the same member order, as the braces fill them by position. The keys are read back
// from the staged row as text.
template <class Item>
void Escreve(TGeradorContasCorrentes& g, const LinhaStaging& r) {
    Item v;
    // Organ, budget unit, executing unit, in that order. A code that does not convert is written
    // as 0 and does not stop the output.
    v.entidadeOrcamentaria = {Inteiro(r.Texto(kOrgao)).value_or(0), Inteiro(r.Texto(kUO)).value_or(0),
                              Inteiro(r.Texto(kUE)).value_or(0)};
    v.empenho = {r.Texto(kNumero), r.Texto(kAno)};
    v.data = r.Texto(kData);
    pecas::EscreveDaLinha(g, r, v);
}

}  // namespace

// CODLO is cut into pairs of characters: "010203" looks for PODER "01" and ORGAO "02" in TABORGAO,
// and for those plus UNIDADE "03" in TABUNIDADE. As left joins they keep diary rows that have no
// match, whose codes then arrive empty and are reported by derivaChaves.
std::string JuncoesEmpenho(bool particionado) {
    std::string s =
        " LEFT JOIN TABORGAO ON TABORGAO.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2)"
        " AND TABORGAO.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2)";
    // Each DB condition continues the ON clause just before it, so it has to be appended before
    // the next LEFT JOIN begins.
    if (particionado) s += " AND TABORGAO.DB = CONDIA_TCE.DB";
    s += " LEFT JOIN TABUNIDADE ON TABUNIDADE.PODER = SUBSTRING(CONDIA_TCE.CODLO FROM 1 FOR 2)"
         " AND TABUNIDADE.ORGAO = SUBSTRING(CONDIA_TCE.CODLO FROM 3 FOR 2)"
         " AND TABUNIDADE.UNIDADE = SUBSTRING(CONDIA_TCE.CODLO FROM 5 FOR 2)";
    if (particionado) s += " AND TABUNIDADE.DB = CONDIA_TCE.DB";
    s += " LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG";
    if (particionado) s += " AND TABEMPRESA.DB = CONDIA_TCE.DB";
    return s;
}

std::string TextoSimples(const std::string& valor) {
    std::string s = valor;
    // Without a point the zeros are significant: stripping them would turn "100" into "1".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The stripping of zeros stops at the point, so "100.00" is "100." here and loses the point
    // now, while "100.50" is already "100.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Covers amounts written without a digit before the point: ".00" has shrunk to "" and "-.00"
    // to "-", and both become "0".
    if (s.empty() || s == "-") return "0";
    return s;
}

// Recognises the format by length, separators and digits, and does not compare day or month with a
// calendar. Surrounding blanks are dropped first.
std::string DataISO(const std::string& data) {
    const std::string d = shell::Trim(data);
    // True when the `n` characters from `de` on are all digits; a position past the end counts as
    // a failure.
    auto digitos = [&](size_t de, size_t n) {
        for (size_t i = de; i < de + n; ++i)
            if (i >= d.size() || d[i] < '0' || d[i] > '9') return false;
        return true;
    };
    // The length test comes first because the tests after it index fixed positions. Both
    // separators must be the same, so "05/03.2024" is refused. "05/03/2024" is reordered to
    // "2024-03-05".
    if (d.size() == 10 && (d[2] == '/' || d[2] == '.') && d[5] == d[2] && digitos(0, 2) && digitos(3, 2) && digitos(6, 4))
        return d.substr(6, 4) + "-" + d.substr(3, 2) + "-" + d.substr(0, 2);
    if (d.size() == 10 && d[4] == '-' && d[7] == '-' && digitos(0, 4) && digitos(5, 2) && digitos(8, 2)) return d;
    throw std::runtime_error("'" + d + "' não é uma data válida");
}

// A blank date is an ordinary false result, while a filled but unreadable one leaves as the
// exception of DataISO. The blank test also guarantees that `de` holds a value before it is
// dereferenced.
bool ChaveData(const Texto& de, Texto& para) {
    if (T(de).empty()) return false;
    para = DataISO(*de);
    return true;
}

// Starts from the descriptor shared by types 9 to 27, then overwrites what the commitment types do
// differently. The lambdas stored in it run after this function has returned, so they capture
// copies of what they need and no references to locals.
DescritorTipo DescritorEmpenho(int numero) {
    const Catalogo* c = nullptr;
    for (const auto& k : kCatalogo)
        if (k.numero == numero) c = &k;
    // Must come before the first use of `c`, and it also lets the switch further down treat its
    // default as type 17.
    if (!c) throw std::invalid_argument("tipo de conta corrente de empenho desconhecido: " + std::to_string(numero));

    DescritorTipo d = pecas::Descritor9a27(c->numero, c->tabela, c->rotuloArquivo, c->rotuloErro);
    // Both column lists follow the order of Coluna, because the lambdas index diary and staged
    // keys by that enum; a column moved in one place has to move in all. For UO and UE the code on
    // the diary row wins, and the joined table's code is used only when that one is null.
    d.colunas = {{"TABEMPRESA.CODMURAVE", "ORGAO", nullptr},
                 {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)", "UO", nullptr},
                 {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODMURAVE)", "UE", nullptr},
                 {"CONDIA_TCE.NDOC", "NDOC", nullptr},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC", nullptr},
                 {"CONDIA_TCE.DATA_XML", "DATA_XML", nullptr}};
    d.colunasStaging = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO", c->colunaData};
    d.juncoes = JuncoesEmpenho;
    // Types 10 and 11 are ordered by commitment number alone, the others by year and then number.
    if (numero == 10 || numero == 11)
        d.ordem = {"CONDIA_TCE.NDOC"};
    else
        d.ordem = {"CONDIA_TCE.ANO_DOC", "CONDIA_TCE.NDOC"};
    // Each of these five flags is true for a single type and is written explicitly as false for
    // the rest, whatever the shared descriptor held.
    d.continuaInicio = numero == 11;
    d.continuaAposDetalhe = numero == 10;
    d.contaVaziaSemTrim = numero == 10;
    d.comparaSoSaldoInicial = numero == 14;
    d.listagemPorEspecific = numero == 14;
    // Type 14 replaces both solution texts; the other types keep those set by Descritor9a27.
    if (numero == 14) d.solucaoFinal = d.solucaoRotina = kSolucaoVencimento;

    const std::string prefixo = c->prefixoCampo;
    // Builds the six staged keys from a diary row and returns false if one is blank. It does not
    // stop at the first gap, so one pass logs every missing court code of the row.
    d.derivaChaves = [prefixo, numero](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        auto& m = g.M();
        auto& ctx = *g.Contexto();
        const std::string ug = T(l.ug);
        if (numero == 15 && m.ComboTipoIndex == 0 && !shell::Trim(m.ENTIDADE).empty() && !m.GERA_CODIGO_MURAVE) {
            // the payables record's entity: codes compared as numbers ("01" is entity 1)
            const auto a = Inteiro(ug), b = Inteiro(m.ENTIDADE);
            // Numeric comparison applies only if both codes convert; otherwise the trimmed texts
            // are compared. A mismatch logs a line and sets ErroTipo but leaves `ok` alone, so the
            // keys are still derived.
            if (a && b ? *a != *b : ug != shell::Trim(m.ENTIDADE)) {
                m.adicionaLinhaMemo("ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL " +
                                    l.chaves[kUO].value_or("") + "  " + l.chaves[kUE].value_or("") + " " +
                                    " DO EMPENHO DE RESTOS A PAGAR NUMERO " + l.chaves[kNumero].value_or("") + " DE " +
                                    l.chaves[kAno].value_or("") + " NÃO PERTENCE A ENTIDADE " + l.ug.value_or("") +
                                    " DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O EMPENHO ESTÁ LANÇADO!");
                ctx.ErroTipo = true;
            }
        }
        bool ok = true;
        // Sizes the vector for indexing by Coluna and clears it, so a key that is missing below
        // stays empty and keeps no earlier value.
        r.chaves.assign(kQuantidade, std::nullopt);
        // court codes: a missing one is logged; one that is not a whole number ends the builder
        const char* const falta[] = {nullptr, "DA UNIDADE ORÇAMENTÁRIA ", "DA UNIDADE EXECUTORA "};
        // Relies on kOrgao, kUO and kUE being consecutive. The null entry of `falta` is not read,
        // because the organ's message is built from the entity code instead.
        for (int k = kOrgao; k <= kUE; ++k) {
            const std::string v = T(l.chaves[k]);
            if (v.empty()) {
                m.adicionaLinhaMemo(prefixo + " - ERRO: CAMPO \"COD. MURAVE\" " +
                                    (k == kOrgao ? "DA ENTIDADE " + l.ug.value_or("") + " " : std::string(falta[k])) +
                                    "NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
                ctx.ErroTipo = true;
                ok = false;
            } else {
                // The round trip through a number normalises the code, so "02" is staged as "2"
                // and equal codes give equal keys.
                r.chaves[k] = std::to_string(shell::StrToInt(v));
            }
        }
        // A blank number or year clears `ok` without a log line here. A filled one is staged
        // exactly as the diary has it, since the trim serves only the test.
        for (int k : {kNumero, kAno}) {
            if (T(l.chaves[k]).empty())
                ok = false;
            else
                r.chaves[k] = *l.chaves[k];
        }
        // Evaluated even when an earlier key failed, so an unreadable date raises its error in
        // that case too.
        if (!ChaveData(l.chaves[kData], r.chaves[kData])) ok = false;
        return ok;
    };
    if (numero == 14) {
        // Skips a row whose commitment number is null or empty, with a dialog, a log line and
        // ErroTipo set for each such row. The test does not trim: a number made of blanks passes
        // here and is turned down in derivaChaves.
        d.ignoraLinha = [](TGeradorContasCorrentes& g, const LinhaDiario& l) {
            if (!l.chaves[kNumero].value_or("").empty()) return false;
            g.M().MsgDialog(kRestosManuais, "Atenção", ui::TipoDialogo::Aviso);
            g.M().adicionaLinhaMemo(std::string("ERRO: ") + kRestosManuais);
            g.Contexto()->ErroTipo = true;
            return true;
        };
    } else if (numero == 15) {
        // The same test as for type 14, but the row is reported only in the log, with its entity,
        // account, year and date so that it can be found in the diary.
        d.ignoraLinha = [](TGeradorContasCorrentes& g, const LinhaDiario& l) {
            if (!l.chaves[kNumero].value_or("").empty()) return false;
            g.M().adicionaLinhaMemo("ERRO: (15)INSCRICAORPNAOPROCESSADO - LANÇAMENTO SEM NÚMERO DO EMPENHO (NDOC) NÃO "
                                    "INCLUÍDO NO XML >= UG: " + T(l.ug) + ", CONTA CONTABIL: " + shell::Trim(l.conta) +
                                    ", ANO EMPENHO: " + T(l.chaves[kAno]) + ", DATA: " + T(l.chaves[kData]) + "!");
            g.Contexto()->ErroTipo = true;
            return true;
        };
    }

    const std::string invertido = c->invertido, diferenca = c->diferenca, naoEncontrado = c->naoEncontrado;
    const bool simples = c->valoresSimples;
    d.linhaInvertido = [invertido](const LinhaDiario&, const LinhaStaging& r) { return Preenche(invertido, Campos(r)); };
    d.linhaDiferenca = [diferenca, simples](const LinhaDiario&, const LinhaStaging& r, const std::string& armazenado) {
        auto campos = Campos(r);
        // The stored balance and the opening balance go through the same formatting, so for type
        // 14 the line compares like with like, such as "1500.5" and "1500".
        campos["ANT"] = simples ? TextoSimples(armazenado) : armazenado;
        if (simples) campos["SI"] = TextoSimples(campos["SI"]);
        return Preenche(diferenca, campos);
    };
    d.linhaNaoEncontrado = [naoEncontrado, simples](const LinhaDiario&, const LinhaStaging& r) {
        auto campos = Campos(r);
        if (simples) campos["SI"] = TextoSimples(campos["SI"]);
        return Preenche(naoEncontrado, campos);
    };
    // Picks the instantiation of Escreve for the type's item. The lookup above has already
    // rejected unknown numbers, so the default can only be 17.
    switch (numero) {
        case 10: d.escreve = Escreve<cc::ItemReforcoEmpenho>; break;
        case 11: d.escreve = Escreve<cc::ItemAnulacaoEmpenho>; break;
        case 14: d.escreve = Escreve<cc::ItemVencimentoEmpenho>; break;
        case 15: d.escreve = Escreve<cc::ItemInscricaoRPNaoProcessado>; break;
        case 16: d.escreve = Escreve<cc::ItemPagamentoEmpenho>; break;
        default: d.escreve = Escreve<cc::ItemCancelamentoRP>; break;
    }
    // Receives a bare key, not a staged row, so it cannot use Campos. Missing parts of the key
    // print as empty text.
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return Preenche(kDetalhe, {{"UG", ug}, {"C", conta}, {"N", k[kNumero].value_or("")}, {"A", k[kAno].value_or("")},
                                   {"O", k[kOrgao].value_or("")}, {"UO", k[kUO].value_or("")},
                                   {"UE", k[kUE].value_or("")}, {"D", k[kData].value_or("")}, {"S", saldo}});
    };
    // The listing begins with the entity and commitment entries, given this type's own text for an
    // empty date, and the two common entries are appended after them.
    d.listagem = pecas::ListagemEntidadeEmpenho(c->campoData);
    d.listagem.insert(d.listagem.end(), {pecas::kListagemBalco, pecas::kListagemUg});
    return d;
}

}  // namespace qvor::monthly::contacorrente
