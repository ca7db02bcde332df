/*
 * Builds two XML documents from one month's fund rows: the register of investment funds and their
 * movements. Both public functions hand a local writer to ExecutaEscritor, which turns an
 * exception into a reported failure and lets a failed save pass. A writer runs its pre-checks on
 * local queries before it creates the QuadroPrevidencia, then fills the Descritor and walks
 * m.QrGeral, the cursor m.sql fills, so one result must be finished before the next m.sql call.
 * Row checks record findings through the frame and lower its status without holding back the
 * entry. Cancel tests sit between the steps and inside the row loops.
 */
#include "monthly/previdencia/FundosInvestimento.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

#include "monthly/RelatorioExecucao.h"
#include "monthly/uDm_Mensais.h"
#include "pension/xml/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.h"
#include "pension/xml/MURAVE_FUNDOS_INVESTIMENTO_2026_A.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::previdencia {

namespace C = pension::xml::MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A;
namespace M = pension::xml::MURAVE_FUNDOS_INVESTIMENTO_2026_A;

namespace {

constexpr const char* kQuote = "\"";

// Text made up of blanks counts as missing, so a column filled with spaces is treated like a null
// one.
bool Vazio(const std::string& t) { return shell::Trim(t).empty(); }

// Statements built with EscopoEntidade carry :ENT, and this binds it. The cast gives db::Value an
// exact int64_t, which on some platforms is a different type from long long.
void LigaEscopo(db::Query& q, long long entidade) { q.ParamByName("ENT").SetValue(db::Value(static_cast<int64_t>(entidade))); }

// ---- the fund register ----

// The classifications whose funds must name a benchmark.
const std::set<int> kExigemBenchmark = {401, 405, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416,
                                        417, 418, 419, 420, 421, 422, 423, 424, 425, 427, 430, 431};

// The funds of the month in the run's scope (aliases A for the fund, B for its owner's TABEMPRESA row),
// bound :MES, :EXERC and :ENT.
std::string CondicaoFundosDoMes(const TdmMensais& m, bool grupo) {
    // MESANOENVIO is compared as text: characters 1-2 are the month and 4-7 the year, so "03/2026"
    // matches :MES "03" and :EXERC "2026". The month must therefore be bound with its leading
    // zero; "3" would find no row.
    return " WHERE SUBSTRING(A.MESANOENVIO FROM 1 FOR 2) = :MES AND SUBSTRING(A.MESANOENVIO FROM 4 FOR 4) = :EXERC" +
           EscopoEntidade(m, grupo, "B", "A.EMPRESA") + m.FiltraDB("A", " AND ") + m.FiltraDB("B", " AND ");
}
// The aliases A and B are the ones CondicaoFundosDoMes refers to, so the two fragments have to
// change together. The inner join leaves out a fund whose EMPRESA has no TABEMPRESA row.
constexpr const char* kFundoComEmpresa = " FROM TABFUNDOINVEST A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA";

// The first row of one provider table for a fund.
struct Provedor {
    std::string numero;   // CNPJ (CPFCNPJ of the manager) as stored
    std::string codtip;   // the manager's kind
    std::string nome;
    std::string total;    // "0.00"; tables without it leave it empty
    std::uint32_t tempo = 0;
};

// Where one provider table differs from another: its name and the columns for number, name and
// total. This lets a single loop read the six tables.
struct TabelaProvedor {
    const char* tabela;
    const char* numero;
    const char* nome;
    const char* total;  // nullptr: none
};
// The row order must equal the order of the enumerators below, because the same index picks the
// table here and the map in ProvedoresDoFundo. A swapped pair would put, say, brokers into the
// custodian block.
const TabelaProvedor kProvedores[] = {
    {"TABFUNDOINVCUSTOD", "CNPJ", "NOMECUSTODIANTE", "TOTPATRIMCUSTODIANTE"},
    {"TABFUNDOINVCORRET", "CNPJ", "NOMECORRETORA", nullptr},
    {"TABFUNDOINVCONSULT", "CNPJ", "NOMECONSULTORIA", nullptr},
    {"TABFUNDOINVGESTOR", "CPFCNPJ", "NOMEGESTOR", "TOTPATRIMGESTOR"},
    {"TABFUNDOINVADMIN", "CNPJ", "NOMEADMINISTRADORA", "TOTPATRIMADMIN"},
    {"TABFUNDOINVDISTR", "CNPJ", "NOMEDISTRIBUIDOR", nullptr},
};
// The last enumerator is the count, 6 with the present list, and sizes the map arrays and the
// loading loop. A new provider needs its enumerator before it and a row at the same position in
// kProvedores, or the loop would read past the table.
enum { kCustodiante, kCorretora, kConsultoria, kGestor, kAdministradora, kDistribuidor, kQuantosProvedores };

using ProvedoresDoFundo = std::map<long long, Provedor>;

// Every provider table read once for the month's funds: the first row (by key) of each fund.
void CarregaProvedores(TdmMensais& m, bool grupo, const std::string& mes, const std::string& exerc, long long entidade,
                       ProvedoresDoFundo (&provedores)[kQuantosProvedores]) {
    // One query per provider table, six for the whole month, so that writing a fund later costs
    // map look-ups instead of six more queries.
    for (int k = 0; k < kQuantosProvedores; ++k) {
        const auto& t = kProvedores[k];
        // A query of its own is needed here: Cadastro has already opened m.QrGeral with the
        // month's funds and walks it after this call.
        db::Query q(m.Conexao(), "qFundosProvedores");
        // EXISTS restricts the providers to the month's funds without multiplying their rows, as a
        // join could. Table names come from the constant array, while month, year and entity are
        // bound. The key column is the table name behind "PK_", for example PK_TABFUNDOINVADMIN.
        q.SetSQL(std::string("SELECT P.* FROM ") + t.tabela + " P WHERE EXISTS (SELECT 1" + kFundoComEmpresa +
                 CondicaoFundosDoMes(m, grupo) + " AND A.CODFI = P.CODFI)" + m.FiltraDB("P", " AND ") +
                 " ORDER BY P.CODFI, P.PK_" + t.tabela);
        q.ParamByName("MES").SetValue(db::Value(mes));
        q.ParamByName("EXERC").SetValue(db::Value(exerc));
        LigaEscopo(q, entidade);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const long long codfi = q.FieldByName("CODFI").AsInt64();
            // The rows arrive ordered by fund and then by key, so the first one met has the lowest
            // key. Later rows of the same fund are skipped here before their columns are read.
            if (provedores[k].count(codfi)) continue;
            Provedor p;
            p.numero = TextoCampo(q.FieldByName(t.numero));
            // CODTIP is read from the manager's table alone, where it decides between a CNPJ and a
            // CPF element. The other providers keep it empty.
            if (k == kGestor) p.codtip = TextoCampo(q.FieldByName("CODTIP"));
            p.nome = TextoCampo(q.FieldByName(t.nome));
            // A table without a total column leaves the text empty, and its block has no total to
            // write. Where the column exists, a null one still becomes "0.00".
            if (t.total) p.total = ValorDocumento(q.FieldByName(t.total));
            p.tempo = static_cast<std::uint32_t>(q.FieldByName("TEMPOATUACAO").AsInt64());
            provedores[k].emplace(codfi, std::move(p));
        }
    }
}

// A template because the CNPJ and CPF elements of the different blocks are separate generated
// types that share just these two setters.
template <class Numero>
void PreencheNumero(const Numero& n, const char* tipo, const std::string& numero) {
    n.SetTipo(tipo);  // the attribute before gen:Numero
    n.SetNumero(numero);
}

// Writes one register entry from the row the dataset stands on. It holds references to the frame,
// the dataset and the provider maps, which must outlive it, and it does not move the cursor: the
// caller advances between calls to Escreve.
class EscritaCadastro {
public:
    EscritaCadastro(QuadroPrevidencia& q, db::Dataset& linha, const ProvedoresDoFundo (&provedores)[kQuantosProvedores],
                    int ano)
        : q_(q), l_(linha), provedores_(provedores), ano_(ano) {}

    // Serves both the inclusion and the change entry. What differs in their element sets is
    // settled at compile time by the requires tests, while `inclusao` steers the message wording
    // and the administrator rule at run time.
    template <class Entrada>
    void Escreve(const Entrada& e, bool inclusao) {
        Verifica(inclusao);
        const std::string cod = Texto("COD_TCE");
        e.SetCodigo(static_cast<std::uint32_t>(l_.FieldByName("COD_TCE").AsInt64()));
        Provedores(e, inclusao);
        // An entry type with a Fundo() block carries the identification and the name inside it;
        // the other type takes the name directly.
        if constexpr (requires { e.Fundo(); }) {
            const std::string tipo = Texto("FUNDOTIPO");
            // Strips the punctuation from the stored number: "12.345.678/0001-95" becomes
            // "12345678000195". The year decides whether capital letters are kept as well.
            const std::string reduzido = shell::SoNumerosLetras(Texto("CNPJ"), ano_);
            // The block is reached after FUNDOTIPO is known to be one of the three kinds, since
            // calling its accessor already creates the element. Another kind therefore leaves no
            // empty block behind.
            if (tipo == "C" || tipo == "S" || tipo == "I") {
                auto f = e.Fundo();
                if (tipo == "C") {
                    PreencheNumero(f.CNPJFundo(), "01", reduzido);
                } else if (tipo == "S") {
                    // The SELIC code is a numeric element, so the text has to convert. If it does
                    // not, the finding quotes the stored value and 0 is written in its place.
                    const auto selic = qvor::xml::ConverteInteiro(reduzido);
                    if (!selic)
                        q_.Erro("Cadastro: Código SELIC do Fundo deve ser numérico. Valor informado " + std::string(kQuote) +
                                Texto("CNPJ") + kQuote + "; Código Fundo: " + cod + ")");
                    f.SetSELIC(selic.value_or(0));
                } else {
                    f.SetImovel(reduzido);
                }
                f.SetNomeFundo(Texto("NOMEFUNDO"));
            }
        } else {
            e.SetNomeFundo(Texto("NOMEFUNDO"));
        }
        // The trimmed text decides whether a classification is present, because as an integer a
        // missing one could not be told from a stored 0. Blank gives codigo 0, which also keeps
        // the currency range test below false.
        const std::string renda = shell::Trim(Texto("RENDAFIXA"));
        const int codigo = renda.empty() ? 0 : l_.FieldByName("RENDAFIXA").AsInteger();
        // Three outcomes: blank writes 0, a code above 400 is written as it is, and a code up to
        // 400 omits the element. Verifica has already recorded a finding for the first and the
        // last.
        if (renda.empty())
            e.SetEnquadramento(0);
        else if (codigo > 400)
            e.SetEnquadramento(codigo);
        e.SetLimitePercentualCMN(ValorDocumento(l_.FieldByName("LIMITEPERCCMN")));
        e.SetPercentualInvestido(ValorDocumento(l_.FieldByName("PERCINVESTIDO")));
        e.SetPercentualAutorizado(ValorDocumento(l_.FieldByName("PERCAUTORIZADO")));
        e.SetPatrimonioLiquido(ValorDocumento(l_.FieldByName("PATRIMONIOLIQUIDO")));
        // The currency belongs to classifications 416 to 419, both ends included; for 415 or 420
        // the element is left out.
        if (codigo >= 416 && codigo <= 419) e.SetMoeda(Texto("MOEDA"));
        e.SetQuantidadeCotistas(static_cast<std::uint32_t>(l_.FieldByName("QTDCOTISTAS").AsInt64()));
        const std::string prazo = Texto("PRAZORESGATETIPO");
        // The term type selects one of four alternative elements, so at most one is written per
        // fund. The number column serves days and years, while a fixed date has a column of its
        // own.
        if (prazo == "DIA") {
            e.SetPrazoResgateDias(l_.FieldByName("PRAZORESGATE").AsInteger());
        } else if (prazo == "ANO") {
            e.SetPrazoResgateAnos(l_.FieldByName("PRAZORESGATE").AsInteger());
        } else if (prazo == "DATA") {
            e.SetPrazoResgateData(Data("PRAZORESGATEDT", "Cadastro: Campo Data do Prazo de Resgate deve ser informado", cod));
        } else if (prazo == "IND") {
            e.SetPrazoResgateIndefinido("Prazo indefinido");
        }
        // The call inside requires is not executed: it just asks whether this entry type has the
        // setter. A type without it skips the four initial-application values together.
        if constexpr (requires { e.SetDataAplicacaoInicial(""); }) {
            e.SetDataAplicacaoInicial(
                Data("DTAPLICINICIAL", "Cadastro: Campo Data da Aplicação Inicial deve ser informado", cod));
            e.SetValorAplicacaoInicial(ValorDocumento(l_.FieldByName("VLRAPLICINICIAL")));
            e.SetQuantidadeInicialCotas(CotasDocumento(l_.FieldByName("QTDINICIALCOTAS")));
            // The unit value keeps the decimals of its text, "1,2345678" becoming "1.2345678". The
            // quantity above is rounded to four places and padded to six: 10.12346 gives
            // "10.123500".
            e.SetValorInicialUnitarioCota(TextoComPonto(l_.FieldByName("VLRINICIALUNITCOTA")));
        }
        const std::string tpId = Texto("TPIDENTIFICACAO");
        if (tpId == "I") e.SetCodigoIsin(Texto("NRIDENTIFICACAO"));
        if (tpId == "O") e.SetOutroTipoDeCodigo(Texto("NRIDENTIFICACAO"));
        // Optional texts are left out when blank instead of being written as empty elements. The
        // blank test trims a copy, so a text that is present goes out with its own spacing.
        if (!Vazio(Texto("BENCHMARK"))) e.SetBenchmark(Texto("BENCHMARK"));
        if (!Vazio(Texto("CLASSE"))) e.SetClasse(Texto("CLASSE"));
        if (!Vazio(Texto("SUBCLASSE"))) e.SetSubClasse(Texto("SUBCLASSE"));
        if (!Vazio(Texto("OBSERVACAO"))) e.SetObservacao(Texto("OBSERVACAO"));
    }

private:
    std::string Texto(const char* coluna) { return TextoCampo(l_.FieldByName(coluna)); }

    // A date the document needs: "YYYY-MM-DD"; a missing one is a finding and leaves the element empty.
    std::string Data(const char* coluna, const std::string& falta, const std::string& cod) {
        // The null test comes first so that a missing date is not formatted as if it held a value.
        auto& f = l_.FieldByName(coluna);
        if (f.IsNull()) {
            q_.Erro(falta + " (Código Fundo: " + cod + ")");
            return {};
        }
        return DataDocumento(f.AsDate());
    }

    // The checks of a row, in their order; the entry is written all the same.
    void Verifica(bool inclusao) {
        const std::string cod = Texto("COD_TCE");
        const std::string renda = shell::Trim(Texto("RENDAFIXA"));
        const int codigo = renda.empty() ? 0 : l_.FieldByName("RENDAFIXA").AsInteger();
        // The limit is inclusive: 400 is reported and 401 passes. `inclusao` changes only the
        // wording of the advice, not the test. Blank is excluded here because it has its own
        // message below.
        if (!renda.empty() && codigo <= 400)
            q_.Erro(inclusao ? "Enquadramento informado está inválido!!!\rEntre no cadastro do Fundo e efetue a alteração "
                               "para Enquadramento da Resolução 5272/2025. - Código Fundo: " + cod + ")"
                             : "Enquadramento informado está inválido!!!\rEfetue a alteração para Enquadramento da "
                               "Resolução 5272/2025. - Código Fundo: " + cod + ")");
        if (renda.empty()) q_.Erro("Enquadramento não informado!!! Código Fundo: " + cod + ")");
        const std::string prazo = Texto("PRAZORESGATETIPO");
        const std::string valorPrazo = Texto("PRAZORESGATE");
        if (prazo.empty()) q_.Erro("Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: " + cod);
        // Builds the out-of-range message for the three term units. "DATA FIXA" selects the date
        // wording, which ignores `limite`; that is why its call passes an empty one.
        auto prazoFora = [&](const char* unidade, const char* limite, const std::string& valor) {
            q_.Erro(std::string("Cadastro: O prazo de resgate foi definido em ") + kQuote + unidade + kQuote + ". \r" +
                    (std::string(unidade) == "DATA FIXA"
                         ? std::string("A data limite não pode ultrapassar 31/12/2099. Valor informado ")
                         : std::string("O Valor deve ser maior que 0 e menor ou igual a ") + limite + ". Valor informado ") +
                    kQuote + valor + kQuote + "; Código Fundo: " + cod + ")");
        };
        const long long termo = l_.FieldByName("PRAZORESGATE").AsInt64();
        // The upper bounds themselves are accepted: 100000 days and 1000 years pass, 100001 and
        // 1001 are reported.
        if (prazo == "DIA" && termo > 100000) prazoFora("DIAS", "100000", valorPrazo);
        if (prazo == "ANO" && termo > 1000) prazoFora("ANOS", "1000", valorPrazo);
        if (prazo == "DATA") {
            auto& dt = l_.FieldByName("PRAZORESGATEDT");
            // The bound is the start of 31/12/2099, so that date itself passes and 01/01/2100 is
            // reported. A null date is skipped here because Data records it as missing when the
            // entry is written.
            if (!dt.IsNull() && dt.AsDateTime() > db::EncodeDate(2099, 12, 31))
                prazoFora("DATA FIXA", "", TextoCampo(dt));
        }
        const std::string tpId = Texto("TPIDENTIFICACAO");
        const std::string nrId = Texto("NRIDENTIFICACAO");
        if (Vazio(tpId)) q_.Erro("Cadastro: Campo Tipo de Identificação deve ser informado (Código Fundo: " + cod + ")");
        if (tpId == "I" || tpId == "O") {
            // These two tests are not exclusive: an empty number yields both findings, while "AB"
            // yields just the one about the length.
            if (Vazio(nrId))
                q_.Erro("Cadastro: Campo Número de Identificação deve ser informado (Código Fundo: " + cod + ")");
            if (Caracteres(nrId) < 3)
                q_.Erro("Cadastro: Campo Número de Identificação deve ter no mínimo 3 caracteres (Código Fundo: " + cod + ")");
        }
        const std::string benchmark = Texto("BENCHMARK");
        // The set is looked up by number: 401 without a benchmark is a finding, 402 without one is
        // not.
        if (!renda.empty() && kExigemBenchmark.count(codigo) && Vazio(benchmark))
            q_.Erro("Cadastro: Campo Benchmark deve ser preenchido (Código Fundo: " + cod + ")");
        // Length check for optional texts. Blank is skipped, so a missing benchmark is not
        // reported a second time as too short. Characters are counted, not bytes: "é1" is three
        // bytes in UTF-8 but two characters, and is reported.
        auto curto = [&](const char* coluna, const std::string& mensagem) {
            const std::string t = Texto(coluna);
            if (!Vazio(t) && Caracteres(t) < 3) q_.Erro(mensagem + " (Código Fundo: " + cod + ")");
        };
        curto("BENCHMARK", "Cadastro: Campo Benchmark deve ter no mínimo 3 caracteres");
        curto("CLASSE", "Cadastro: Campo Classe deve ter no mínimo 3 caracteres");
        curto("SUBCLASSE", "Cadastro: Campo Subclasse deve ter no mínimo 3 caracteres");
        curto("OBSERVACAO", "Cadastro: Campo Observação deve ter mais de 2 caracteres");
    }

    // The current fund's row in one provider map, or nullptr if that table has none for it. The
    // pointer refers into the map and stays valid while the entry remains there; find is used
    // because it does not insert.
    const Provedor* Do(int k) {
        auto it = provedores_[k].find(l_.FieldByName("CODFI").AsInt64());
        return it == provedores_[k].end() ? nullptr : &it->second;
    }

    // The six provider blocks, each when its number holds a digit or (from 2026) a capital letter; in a
    // change the administrator's whenever its stored number is not empty.
    template <class Entrada>
    void Provedores(const Entrada& e, bool inclusao) {
        // A null pointer answers false, which is what lets the blocks below dereference p. A
        // stored number of punctuation alone, such as "-", reduces to nothing and gives no block
        // unless `bastaTexto` is set.
        auto presente = [&](const Provedor* p, bool bastaTexto) {
            if (!p) return false;
            return bastaTexto ? !p->numero.empty() : !shell::SoNumerosLetras(p->numero, ano_).empty();
        };
        auto reduz = [&](const Provedor& p) { return shell::SoNumerosLetras(p.numero, ano_); };
        // The block accessor is called inside the condition for the same reason as with Fundo():
        // reaching it creates the element, and an absent provider must not leave an empty one. The
        // five blocks below follow this pattern.
        if (auto p = Do(kCustodiante); presente(p, false)) {
            auto b = e.Custodiante();
            PreencheNumero(b.CNPJCustodiante(), "01", reduz(*p));
            b.SetNomeCustodiante(p->nome);
            b.SetTotalPatrimonioCustodiante(p->total);
            b.SetTempoAtuacaoCustodiante(p->tempo);
        }
        if (auto p = Do(kCorretora); presente(p, false)) {
            auto b = e.Corretora();
            PreencheNumero(b.CNPJCorretora(), "01", reduz(*p));
            b.SetNomeCorretora(p->nome);
            b.SetTempoAtuacaoCorretora(p->tempo);
        }
        if (auto p = Do(kConsultoria); presente(p, false)) {
            auto b = e.Consultoria();
            PreencheNumero(b.CNPJConsultoria(), "01", reduz(*p));
            b.SetNomeConsultoria(p->nome);
            b.SetTempoAtuacaoConsultoria(p->tempo);
        }
        if (auto p = Do(kGestor); presente(p, false)) {
            auto b = e.Gestor();
            // Kind "01" is a company and gets the CNPJ element. Any other content, an empty CODTIP
            // included, goes to the CPF element with type "02".
            if (p->codtip == "01")
                PreencheNumero(b.CNPJGestor(), "01", reduz(*p));
            else
                PreencheNumero(b.CPFGestor(), "02", reduz(*p));
            b.SetNomeGestor(p->nome);
            b.SetTotalPatrimonioGestor(p->total);
            b.SetTempoAtuacaoGestor(p->tempo);
        }
        if (auto p = Do(kAdministradora); presente(p, !inclusao)) {
            auto b = e.Administradora();
            PreencheNumero(b.CNPJAdministradora(), "01", reduz(*p));
            b.SetNomeAdministradora(p->nome);
            b.SetTotalPatrimonioAdministradora(p->total);
            b.SetTempoAtuacaoAdministradora(p->tempo);
        }
        if (auto p = Do(kDistribuidor); presente(p, false)) {
            auto b = e.Distribuidor();
            PreencheNumero(b.CNPJDistribuidor(), "01", reduz(*p));
            b.SetNomeDistribuidor(p->nome);
            b.SetTempoAtuacaoDistribuidor(p->tempo);
        }
    }

    QuadroPrevidencia& q_;
    db::Dataset& l_;
    const ProvedoresDoFundo (&provedores_)[kQuantosProvedores];
    // The fiscal year handed to SoNumerosLetras; it must be the same for the presence test and for
    // the number written, or a block could appear with a number reduced by another rule.
    int ano_;
};

// ---- the fund movements ----

// The classifications whose funds report no value at risk and no volatility (compared as text).
const std::set<std::string> kSemRisco = {"201", "211", "224", "301", "314", "402", "403", "415"};

// Checks one movement and then writes its entry. The row is a join: RENDAFIXA, PRAZORESGATETIPO
// and COD_TCE are taken from the fund's register row, so those findings point the user to the
// register, while the others concern the movement.
void EscreveMovimento(QuadroPrevidencia& q, db::Dataset& l, int mes, const M::TXMLFundoInvestimento_t& e) {
    auto texto = [&](const char* c) { return TextoCampo(l.FieldByName(c)); };
    const std::string cod = texto("COD_TCE");
    // The classification is kept in two forms: the text for the kSemRisco look-up and the integer
    // for the range tests.
    const std::string renda = shell::Trim(texto("RENDAFIXA"));
    const int codigo = l.FieldByName("RENDAFIXA").AsInteger();
    // The checks, in their order.
    const std::string resolucao = "Cadastro: Enquadramento informado para o Fundo " + cod + " não está de acordo com a Resolução ";
    const std::string entre = "!!! Entre no cadastro do Fundo de Investimento e efetue a alteração.";
    // The accepted classifications change after January. With month 1, codes from 201 up pass.
    // From month 2, codes below 301 are reported under the older resolution and 301 to 400 under
    // the newer one, so 250 passes in January and is a finding in February, and 401 passes in
    // both.
    if (mes <= 1) {
        if (codigo < 201) q.Erro(resolucao + "4963/2021" + entre);
    } else if (codigo < 301) {
        q.Erro(resolucao + "4963/2021" + entre);
    } else if (codigo <= 400) {
        q.Erro(resolucao + "5272/2025" + entre);
    }
    if (Vazio(texto("PRAZORESGATETIPO")))
        q.Erro("Cadastro: Campo Tipo de Prazo de Resgate deve ser informado (Código Fundo: " + cod + ")");
    // Presence is judged on the text, so that a stored 0 counts as informed and a null does not.
    // Both flags are used again below, where a missing value is written as 0 or "0.00" after its
    // finding.
    const bool semCotistas = Vazio(texto("QTDCOTISTAS"));
    const bool semPatrimonio = Vazio(texto("PATRIMONIOLIQUIDO"));
    if (semCotistas)
        q.Erro(std::string("Movimento: Campo ") + kQuote + "Qtd. Cotistas" + kQuote + " deve ser informado (Código Fundo: " +
               cod + ")");
    if (semPatrimonio)
        q.Erro(std::string("Movimento: Campo ") + kQuote + "Patrimonio Liquido" + kQuote +
               " deve ser informado (Código Fundo: " + cod + ")");
    // This one flag governs both the description check and the two elements at the end, so a
    // description left in the row without "S" is neither checked nor written.
    const bool outros = texto("OUTROSVALORES") == "S";
    if (outros && Caracteres(texto("DESCROUTROSVALORES")) < 3)
        q.Erro("Movimento: Campo Descrição de Outros Valores Recebidos deve ter mais de 2 caracteres (Código Fundo: " + cod +
               ")");
    const std::string obs = texto("OBSERVACAO");
    if (!Vazio(obs) && Caracteres(obs) < 3)
        q.Erro("Movimento: Campo Observação deve ter mais de 2 caracteres (Código Fundo: " + cod + ")");

    // The entry.
    e.SetCodigo(static_cast<std::uint32_t>(l.FieldByName("COD_TCE").AsInt64()));
    e.SetPercentualInvestido(ValorDocumento(l.FieldByName("PERCINVESTIDO")));
    e.SetResgate(ValorDocumento(l.FieldByName("RESGATE")));
    e.SetReinvestimento(ValorDocumento(l.FieldByName("REINVESTIMENTO")));
    e.SetRendimentonoPeriodo(ValorDocumento(l.FieldByName("RENDIMENTOPERIODO")));
    e.SetSaldo(ValorDocumento(l.FieldByName("SALDO")));
    e.SetNumeroDocumentoAPR(texto("NUMERODOCUMENTOAPR"));
    // For the listed classifications both risk elements are omitted, not written as zero.
    if (!kSemRisco.count(renda)) {
        e.SetValueatRisk(ValorDocumento(l.FieldByName("VALUEATRISK")));
        e.SetVolatilidade(texto("VOLATILIDADE"));
    }
    e.SetFatoRelevante(texto("FATORELEVANTE"));
    e.SetProvisionamento(ValorDocumento(l.FieldByName("PROVISIONAMENTO")));
    e.SetQuantidadeCotas(CotasDocumento(l.FieldByName("QTDCOTAS")));
    e.SetValorUnitarioCota(TextoComPonto(l.FieldByName("VALORUNITCOTA")));
    e.SetQuantidadeCotistas(semCotistas ? 0u : static_cast<std::uint32_t>(l.FieldByName("QTDCOTISTAS").AsInt64()));
    e.SetPatrimonioLiquido(semPatrimonio ? std::string("0.00") : ValorDocumento(l.FieldByName("PATRIMONIOLIQUIDO")));
    if (outros) {
        e.SetTipoOutrosValoresRecebidos(texto("DESCROUTROSVALORES"));
        e.SetMontanteOutrosValoresRecebidos(ValorDocumento(l.FieldByName("OUTROSVALORESRECEBIDOS")));
    }
    if (!Vazio(obs)) e.SetObservacao(obs);
}

// A pre-check that stops a writer: the message box and the same text as an error-log line.
ResultadoPrevidencia Recusa(TdmMensais& m, const std::string& mensagem) {
    // The callers return this result before they create the frame, so no document is begun and an
    // earlier file of the same name is left alone.
    m.MsgDialog(mensagem, "Atenção", ui::TipoDialogo::Aviso);
    m.adicionaLinhaMemo(mensagem);
    ResultadoPrevidencia r;
    r.preCondicao = true;
    return r;
}

// The certificate rows of the run's scope (aliases A and B), bound :ENT.
std::string CertificadosDoEscopo(const TdmMensais& m, bool grupo, const std::string& colunas) {
    // `WHERE 1 = 1` gives the scope and filter conditions a clause to extend with AND. The count
    // and the later read share this text, so the one row counted is the one read. `colunas` goes
    // into the SQL unescaped and must be a constant.
    return "SELECT " + colunas + " FROM TABFUNDOINVCERTIF A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE 1 = 1" +
           EscopoEntidade(m, grupo, "B", "A.EMPRESA") + m.FiltraDB("A", " AND ") + m.FiltraDB("B", " AND ");
}

}  // namespace

namespace {

// Writes the fund register. EXERC, trimmed, names the file and selects the rows; the number rule
// for letters uses the client record's year instead. A bad month makes IniciaEscritor throw, which
// ends the writer through ExecutaEscritor.
ResultadoPrevidencia Cadastro(TdmMensais& m, const std::string& Mes, const std::string& EXERC,
                              const OpcoesPrevidencia& opcoes) {
    ResultadoPrevidencia r;
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);  // the month of the run, as two digits
    const std::string exerc = shell::Trim(EXERC);
    const bool grupo = ModoGrupo(m);

    // 1. A fund without classification anywhere in the register (any entity, any month) stops the document.
    {
        db::Query q(m.Conexao(), "qFundosSemEnquadramento");
        // One row is enough to refuse, hence FIRST 1. This catches NULL; a classification stored
        // as blank text is left to Verifica, fund by fund.
        q.SetSQL("SELECT FIRST 1 A.CODFI FROM TABFUNDOINVEST A WHERE A.RENDAFIXA IS NULL" + m.FiltraDB("A", " AND "));
        q.Open();
        if (!q.Eof()) return Recusa(m, kSemEnquadramento);
    }

    // 3. The frame (steps 2 to 8).
    QuadroPrevidencia quadro(m, kCadastroFundos, opcoes, exerc);
    // Set as soon as the name is known, so a cancelled or failed run still tells the caller which
    // file it was about.
    r.arquivo = quadro.Arquivo();
    C::TXMLCadastrosFundosInvestimento_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());

    // 4. The month's rows, inclusions before changes.
    ParametrosSQL ps{{"MES", db::Value(mm)}, {"EXERC", db::Value(exerc)}, {"ENT", db::Value(static_cast<int64_t>(entidade))}};
    // The descending order puts "I" ahead of "A", and funds follow by code within each kind.
    const bool aberta = m.sql("CadastroFundo",
                              std::string("SELECT A.*") + kFundoComEmpresa + CondicaoFundosDoMes(m, grupo) +
                                  " ORDER BY A.TIPOENVIO DESC, A.CODFI",
                              ps);
    // The run goes on to AplicaEstado so that the failure reaches the file-log row, and returns
    // right after that.
    if (!aberta) quadro.MarcaErro();  // reported by the query; not an empty month
    // 5
    if (Cancelado(quadro, r)) return r;
    const int linhas = aberta ? m.QrGeral.RecordCount() : 0;
    // 6, 7
    if (aberta && linhas > 0) {
        ProvedoresDoFundo provedores[kQuantosProvedores];
        CarregaProvedores(m, grupo, mm, exerc, entidade, provedores);
        EscritaCadastro escrita(quadro, m.QrGeral, provedores, m.Exercicio());
        for (m.QrGeral.First(); !m.QrGeral.Eof(); m.QrGeral.Next()) {
            if (Cancelado(quadro, r)) return r;
            // The row's kind picks the list that receives a new entry. r.linhas counts entries
            // written, whereas `linhas` is the number of rows read.
            const std::string tipo = TextoCampo(m.QrGeral.FieldByName("TIPOENVIO"));
            if (tipo == "I") {
                escrita.Escreve(raiz.CadastroFundoInvestimento().Add(), true);
                ++r.linhas;
            } else if (tipo == "A") {
                escrita.Escreve(raiz.AlteracaoCadastroFundoInvestimento().Add(), false);
                ++r.linhas;
            }
            m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
        }
    }
    m.QrGeral.Close();
    // 8
    if (Cancelado(quadro, r)) return r;
    quadro.AplicaEstado();
    // This must come before the test for zero rows: a failed query also leaves `linhas` at 0 and
    // would otherwise delete the earlier file as if the month were empty.
    if (!aberta) return r;
    if (linhas == 0) {
        // Ended normally with nothing to write: the month's earlier file goes.
        quadro.RemoveAnterior();
        r.semDados = true;
        return r;
    }
    // Salva throws when the file cannot be written, so the next line is reached just after a
    // successful save.
    quadro.Salva();
    r.gravado = true;
    return r;
}

// Writes the month's movements, preceded by the certificate part. Here the year comes from the
// client record, and a month without movements still produces a document.
ResultadoPrevidencia Movimento(TdmMensais& m, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    ResultadoPrevidencia r;
    // 1
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);
    const bool grupo = ModoGrupo(m);

    // 2. Exactly one certificate row.
    {
        db::Query q(m.Conexao(), "qFundosCertificado");
        q.SetSQL(CertificadosDoEscopo(m, grupo, "COUNT(*)"));
        LigaEscopo(q, entidade);
        q.Open();
        // COUNT(*) returns a single row even when nothing matches; the Eof test merely covers an
        // empty result. Zero and more than one certificate are refused with different messages,
        // and the read below relies on there being exactly one.
        const long long n = q.Eof() ? 0 : q.FieldAt(0).AsInt64();
        if (n == 0) return Recusa(m, kSemNivelProGestao);
        if (n > 1) return Recusa(m, kMaisDeUmNivelProGestao);
    }

    // 3. The frame (steps 2 to 8), the year of the client record.
    QuadroPrevidencia quadro(m, kMovimentoFundos, opcoes, std::to_string(m.Exercicio()));
    r.arquivo = quadro.Arquivo();
    M::TXMLFundosInvestimento_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());

    // 4. The certificate.
    const ParametrosSQL escopo{{"ENT", db::Value(static_cast<int64_t>(entidade))}};
    if (m.sql("CertificadoProGestao", CertificadosDoEscopo(m, grupo, "A.*"), escopo)) {
        if (!m.QrGeral.Eof()) {
            // Only "S" writes the level and its validity dates; another value, null included,
            // writes the empty element that declares no level.
            if (TextoCampo(m.QrGeral.FieldByName("POSSUICERT")) == "S") {
                auto pg = raiz.ProGestao();
                pg.SetNivelProGestao(m.QrGeral.FieldByName("NIVELCERT").AsInteger());
                // `coluna` is the database column and `campo` the name the user sees in the
                // message. A null date is recorded as a finding and the element is written empty.
                auto data = [&](const char* coluna, const char* campo) {
                    auto& f = m.QrGeral.FieldByName(coluna);
                    if (!f.IsNull()) return DataDocumento(f.AsDate());
                    quadro.Erro(std::string("Nível Pró-Gestão: Campo ") + campo + " deve ser informado");
                    return std::string();
                };
                pg.SetValidadeInicioProGestao(data("VIGENI", "Inicio Vigência"));
                pg.SetValidadeFimProGestao(data("VIGENF", "Fim Vigência"));
            } else {
                (void)raiz.SemNivelProGestao();  // an empty element, reached by reading it
            }
        }
        m.QrGeral.Close();
        m.alteraStatusXML(kEstadoGerado);
    } else {
        return r;  // reported by the query; no document without its certificate part
    }

    // 5. The month's movements, newest first.
    const ParametrosSQL ps{{"MES", db::Value(mm)}, {"ENT", db::Value(static_cast<int64_t>(entidade))}};
    // The aliases shift here: A is the movement, B the fund and C the owner, so the entity scope
    // is asked for on C. The inner joins drop a movement whose fund or owner has no row.
    const bool aberta =
        m.sql("MovimentoFundo",
              "SELECT A.*, B.RENDAFIXA, B.PRAZORESGATETIPO, B.COD_TCE FROM TABFUNDOINVESTMOV A INNER JOIN TABFUNDOINVEST B "
              "ON B.CODFI = A.CODFI INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE A.MES = :MES" +
                  EscopoEntidade(m, grupo, "C", "C.EMPRESA") + m.FiltraDB("A", " AND ") + m.FiltraDB("B", " AND ") +
                  m.FiltraDB("C", " AND ") + " ORDER BY A.CODMOV DESC",
              ps);
    // 6
    if (Cancelado(quadro, r)) return r;
    // Without this return a failed query would look like an empty month, and the document would
    // declare that there were no movements.
    if (!aberta) return r;  // reported by the query; not a month without movements
    if (m.QrGeral.Eof()) {
        // 7. The negative declaration, which still leaves its line in the error log.
        raiz.SetDeclaracaoNegativa(kDeclaracaoNegativaFundos);
        // r.linhas stays 0 on this path, yet Conclui still saves the file, since the declaration
        // is itself the content. The register writer, by contrast, removes its file when there are
        // no rows.
        m.adicionaLinhaMemo(kSemMovimentoFundos);
        m.alteraStatusXML(kEstadoGerado);
    } else {
        // 8
        for (m.QrGeral.First(); !m.QrGeral.Eof(); m.QrGeral.Next()) {
            if (Cancelado(quadro, r)) return r;
            // Add() opens a new entry for the row; the month goes along because the accepted
            // classifications depend on it.
            EscreveMovimento(quadro, m.QrGeral, mes, raiz.FundoInvestimento().Add());
            ++r.linhas;
            m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
        }
        // 9
        quadro.AplicaEstado();
    }
    m.QrGeral.Close();
    return Conclui(quadro, r);
}

}  // namespace

ResultadoPrevidencia FundoInvestCad(TdmMensais& mensais, const std::string& Mes, const std::string& EXERC,
                                    const OpcoesPrevidencia& opcoes) {
    // Capturing by reference is sound because ExecutaEscritor runs the body before it returns.
    // FalhaSalvamento still reaches the caller, who has to handle it.
    return ExecutaEscritor(mensais, [&] { return Cadastro(mensais, Mes, EXERC, opcoes); });
}

ResultadoPrevidencia FundoInvestMov(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    return ExecutaEscritor(mensais, [&] { return Movimento(mensais, Mes, opcoes); });
}

}  // namespace qvor::monthly::previdencia
