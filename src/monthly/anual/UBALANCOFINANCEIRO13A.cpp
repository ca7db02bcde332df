/*
 * Calculates the rows of an accounting annex for one entity, or for the entities sharing a court
 * code, and lays them out as a printable report. Calcula first reads the balances of counterpart
 * accounts into two maps, then sums the movement of selected accounts by a shortened account code,
 * takes the counterpart balances off those sums and adds the titles. The totals and the report
 * read the rows it leaves in CDSATIVO, so it has to run before them. Each calculation replaces the
 * one before, which lets a single object serve many entities in turn.
 */
#include "monthly/anual/UBALANCOFINANCEIRO13A.h"

#include <stdexcept>

#include "pcasp/TPCASP.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"
#include "shell/relatorios/ItensRelatorio.h"

namespace qvor::monthly::anual {

namespace {

db::Decimal Zero() { return db::Decimal::FromInt(0); }

// A null sum counts as 0, so the arithmetic below needs no test for it.
db::Decimal Valor(db::Field& f) { return f.IsNull() ? Zero() : f.AsDecimal().Round(4); }

std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : shell::Trim(f.AsString()); }

// A text shorter than the prefix is no match: "21" does not begin with "211".
bool Comeca(const std::string& t, const std::string& p) { return t.compare(0, p.size(), p) == 0; }

// The first `n` digits of an account followed by zeros to nine digits.
std::string Nivel(const std::string& conta, size_t n) {
    // For "211110100" and 3 the result is "211000000". A code shorter than n is used whole, so "2"
    // gives "200000000".
    std::string r = conta.substr(0, std::min(n, conta.size()));
    r.resize(9, '0');
    return r;
}

// For 62213 and 6213 it gives "(CONDIA_TCE.BALCO LIKE '62213%' OR CONDIA_TCE.BALCO LIKE '6213%')".
// The outer parentheses keep the OR from escaping the AND conditions around it. An empty list
// would give "()", which is not valid SQL, so a caller must have at least one account.
std::string Mascaras(const std::vector<const char*>& contas) {
    std::string s;
    for (const char* c : contas) s += std::string(s.empty() ? "" : " OR ") + "CONDIA_TCE.BALCO LIKE '" + c + "%'";
    return "(" + s + ")";
}

}  // namespace

TFRMBALANCOFINANCEIRO13A::TFRMBALANCOFINANCEIRO13A(db::Connection& conexao, int particao)
    : c_(conexao), particao_(particao) {}

TFRMBALANCOFINANCEIRO13A::~TFRMBALANCOFINANCEIRO13A() = default;

std::string TFRMBALANCOFINANCEIRO13A::D(const char* alias) const {
    return pcasp::FiltraDBParticao(particao_, alias, "AND");
}

// Only group 114 depends on the year. In the first period it enters except for a fixed list of
// seven-digit accounts, in the second except for accounts the plan marks 'F', and afterwards it is
// left out. The text names columns of CONPLA_TCE, so the statement must join that table.
std::string TFRMBALANCOFINANCEIRO13A::CondicaoContas(int ano) {
    std::string g114;
    if (ano <= kUltimoAnoLista114)
        g114 = " OR (CONDIA_TCE.BALCO LIKE '114%' AND SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 7) NOT IN "
               "('1141109', '1141110', '1141111', '1141112', '1141113', '1141114'))";
    else if (ano <= kUltimoAnoIndicador114)
        g114 = " OR (CONDIA_TCE.BALCO LIKE '114%' AND COALESCE(CONPLA_TCE.IDENTIFICADOR_SUP_FINAN, '') <> 'F')";
    // Group 218 enters without its 21881 branch: 218810100 is left out, 218910100 is kept. The
    // parentheses let the whole condition follow an AND.
    return "(CONDIA_TCE.BALCO LIKE '112%' OR CONDIA_TCE.BALCO LIKE '113%'" + g114 +
           " OR CONDIA_TCE.BALCO LIKE '115%' OR CONDIA_TCE.BALCO LIKE '119%' OR CONDIA_TCE.BALCO LIKE '121%'"
           " OR CONDIA_TCE.BALCO LIKE '122%' OR CONDIA_TCE.BALCO LIKE '123%' OR CONDIA_TCE.BALCO LIKE '124%'"
           " OR CONDIA_TCE.BALCO LIKE '211%' OR CONDIA_TCE.BALCO LIKE '212%' OR CONDIA_TCE.BALCO LIKE '213%'"
           " OR CONDIA_TCE.BALCO LIKE '214%' OR CONDIA_TCE.BALCO LIKE '217%'"
           " OR (CONDIA_TCE.BALCO LIKE '218%' AND CONDIA_TCE.BALCO NOT LIKE '21881%')"
           " OR CONDIA_TCE.BALCO LIKE '221%' OR CONDIA_TCE.BALCO LIKE '222%' OR CONDIA_TCE.BALCO LIKE '223%'"
           " OR CONDIA_TCE.BALCO LIKE '224%' OR CONDIA_TCE.BALCO LIKE '227%' OR CONDIA_TCE.BALCO LIKE '228%'"
           " OR CONDIA_TCE.BALCO LIKE '229%' OR CONDIA_TCE.BALCO LIKE '23%' OR CONDIA_TCE.BALCO LIKE '3%'"
           " OR CONDIA_TCE.BALCO LIKE '4%')";
}

// Throws std::invalid_argument when the key that is in use is blank or, for an entity, not a
// number of up to nine digits. The two sets of counterpart balances must be loaded before the
// adjustments, and the titles come last because they are looked up by the levels of the finished
// rows.
void TFRMBALANCOFINANCEIRO13A::Calcula(const EntidadeAnexo13A& entidade, int ano, bool porCodigoTribunal) {
    // Emptied before the key is checked, so a refused entity does not leave the previous one's
    // rows behind.
    CDSATIVO.clear();
    CdsSaldo3_4.clear();
    CdsSaldoFinal.clear();
    ano_ = ano;

    // the entity condition, its value bound
    std::string F;
    std::string nome, valor;
    if (porCodigoTribunal) {
        valor = entidade.CODMURAVE;  // compared as stored, blanks and all
        // A blank code would otherwise gather entities stored with that same blank text as if they
        // were one group.
        if (shell::Trim(valor).empty()) throw std::invalid_argument("Código Murave da entidade não informado.");
        // EXISTS instead of a join, so a journal entry is counted once even if several entity rows
        // match it.
        F = " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = CONDIA_TCE.UG AND Z.CODMURAVE = "
            ":CODMURAVE" + D("Z") + ") ";
        nome = "CODMURAVE";
    } else {
        valor = shell::Trim(entidade.EMPRESA);
        // The nine-digit limit also guards the std::stoll used when the value is bound.
        const bool digitos = !valor.empty() && valor.size() <= 9 && valor.find_first_not_of("0123456789") == std::string::npos;
        if (!digitos) throw std::invalid_argument("Entidade inválida: \"" + entidade.EMPRESA + "\".");
        F = " AND CONDIA_TCE.UG = :EMPRESA ";
        nome = "EMPRESA";
    }
    // Shared by the three journal statements, each of which goes on with its own AND. The inner
    // join drops entries whose account is not in the plan, and the date has an upper bound only,
    // so everything up to 31 December enters the sums.
    const std::string base = " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO" +
                             D("CONPLA_TCE") + " WHERE CONDIA_TCE.DATAE <= :FIM " + D("CONDIA_TCE") + F;
    // Binds the date and the one key that the entity condition names, the court code as text and
    // the entity as a number. Any statement opened here must therefore be built on the shared part
    // above.
    auto abre = [&](db::Query& q, const std::string& sql) {
        q.SetSQL(sql);
        q.ParamByName("FIM").SetDate(db::EncodeDate(ano, 12, 31));
        if (porCodigoTribunal) q.ParamByName(nome).SetString(valor);
        else q.ParamByName(nome).SetInteger(std::stoll(valor));
        q.Open();
    };

    // the balances of classes 3 and 4's counterparts
    struct Saldo {
        const char* campo;
        std::vector<const char*> devedoras;  // debits minus credits
        std::vector<const char*> credoras;   // credits minus debits
    };
    const Saldo saldos[] = {
        {"C38", {"3511201", "3511202", "3511203", "3511209", "3513201", "351320201", "351320202", "351320299"}, {"62213"}},
        {"D39", {}, {"45112", "451320201", "451320202", "451320205", "451320299", "6212"}},
        {"D40", {}, {"6213"}},
    };
    for (const auto& s : saldos) {
        std::vector<const char*> todas = s.devedoras;
        todas.insert(todas.end(), s.credoras.begin(), s.credoras.end());
        // The sign turns each account to its own side. In C38, a 3511201 entry with debit 100 and
        // credit 30 adds 70, and a 62213 entry with debit 10 and credit 60 adds 50, so the balance
        // is 120. With no debit accounts the constant -1 avoids a CASE over an empty list.
        const std::string sinal = s.devedoras.empty()
                                      ? std::string("-1")
                                      : "CASE WHEN " + Mascaras(s.devedoras) + " THEN 1 ELSE -1 END";
        db::Query q(c_, "qAnexoSaldo3_4");
        abre(q, "SELECT COUNT(*) AS N, SUM(CAST(COALESCE(CONDIA_TCE.DEBIT, 0) AS NUMERIC(18,2)) * " + sinal +
                    " - CAST(COALESCE(CONDIA_TCE.CREDI, 0) AS NUMERIC(18,2)) * " + sinal + ") AS SALDO" + base +
                    " AND CONDIA_TCE.IE < 34 AND " + Mascaras(todas));
        // An aggregate without GROUP BY returns a row even when nothing matched, so the count
        // tells the two apart. Without entries the key is not stored and is later read as 0.
        if (!q.Eof() && q.FieldByName("N").AsInteger() > 0) CdsSaldo3_4[s.campo] = Valor(q.FieldByName("SALDO"));
    }

    // the balances of the counterpart accounts of groups 211 to 213, by expense group
    {
        db::Query q(c_, "qAnexoSaldoFinal");
        // The expense group is the third character of CDCATEC. ABS drops the side of the balance:
        // credit 20 and debit 90 give 70, the same as the reverse. The two pairs of accounts have
        // different upper limits on IE, so their conditions must stay separate.
        abre(q, "SELECT SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS GRUPO_DES, CONDIA_TCE.BALCO, "
                "ABS(SUM(CAST(COALESCE(CONDIA_TCE.CREDI, 0) AS NUMERIC(18,2))) - "
                "SUM(CAST(COALESCE(CONDIA_TCE.DEBIT, 0) AS NUMERIC(18,2)))) AS SALDO" + base +
                    " AND (((CONDIA_TCE.BALCO LIKE '5317%' OR CONDIA_TCE.BALCO LIKE '5327%') AND CONDIA_TCE.IE < 34)"
                    " OR ((CONDIA_TCE.BALCO LIKE '8962102%' OR CONDIA_TCE.BALCO LIKE '8962203%') AND CONDIA_TCE.IE <= 32))"
                    " GROUP BY 1, 2 ORDER BY 1, 2");
        for (; !q.Eof(); q.Next())
            CdsSaldoFinal[{Texto(q.FieldByName("GRUPO_DES")), Texto(q.FieldByName("BALCO"))}] = Valor(q.FieldByName("SALDO"));
    }

    // the annex's rows: the movement of the listed groups, by three levels of the account code
    {
        db::Query q(c_, "qAnexoAtivo");
        abre(q, "SELECT CONDIA_TCE.BALCO, SUM(CAST(COALESCE(CONDIA_TCE.CREDI, 0) AS NUMERIC(18,2))) AS CREDI, "
                "SUM(CAST(COALESCE(CONDIA_TCE.DEBIT, 0) AS NUMERIC(18,2))) AS DEBIT" + base +
                    " AND CONDIA_TCE.IE > 1 AND CONDIA_TCE.IE < 34 AND " + CondicaoContas(ano) +
                    " GROUP BY CONDIA_TCE.BALCO");
        // The ordered map also leaves the rows sorted by code, which the report's grouping relies
        // on.
        std::map<std::string, LinhaAnexo13A> linhas;  // by N3
        for (; !q.Eof(); q.Next()) {
            const std::string conta = Texto(q.FieldByName("BALCO"));
            // An empty code has no first digit to classify by.
            if (conta.empty()) continue;
            LinhaAnexo13A l;
            l.N1 = Nivel(conta, 1);
            const bool classe34 = conta[0] == '3' || conta[0] == '4';
            // Account 211110100 gives 200000000, 210000000 and 211000000. Classes 3 and 4 collapse
            // to one level, so 311110100 gives 300000000 three times, and group 23 stops at two
            // digits, so its third level equals its second.
            l.N2 = classe34 ? l.N1 : Nivel(conta, 2);
            l.N3 = classe34 ? l.N1 : Comeca(conta, "23") ? Nivel(conta, 2) : Nivel(conta, 3);
            auto [it, novo] = linhas.try_emplace(l.N3, l);
            // The first account of a level creates the row and later ones only add to it, so both
            // sums are set to zero once, at that moment.
            if (novo) it->second.CREDI = it->second.DEBIT = Zero();
            it->second.CREDI += Valor(q.FieldByName("CREDI"));
            it->second.DEBIT += Valor(q.FieldByName("DEBIT"));
        }
        for (auto& [_, l] : linhas) {
            // The net movement goes to one side: credit 500 and debit 320 give RECEITA 180 and
            // DESPESA 0. Equal sums leave both at 0.
            l.RECEITA = l.CREDI > l.DEBIT ? l.CREDI - l.DEBIT : Zero();
            l.DESPESA = l.DEBIT > l.CREDI ? l.DEBIT - l.CREDI : Zero();
            CDSATIVO.push_back(std::move(l));
        }
    }

    // the adjustments
    auto S = [this](const std::string& g, const char* conta) {
        auto it = CdsSaldoFinal.find({g, conta});
        return it == CdsSaldoFinal.end() ? Zero() : it->second;
    };
    auto B = [this](const char* k) {
        auto it = CdsSaldo3_4.find(k);
        return it == CdsSaldo3_4.end() ? Zero() : it->second;
    };
    // Works on rows that already exist, so a counterpart balance whose group had no movement
    // changes nothing.
    for (auto& l : CDSATIVO) {
        std::vector<std::string> grupos;
        if (Comeca(l.N3, "211")) grupos = {"1"};
        else if (Comeca(l.N3, "212")) grupos = {"2"};
        else if (Comeca(l.N3, "213")) grupos = {"3", "4", "5", "6"};
        if (!grupos.empty()) {
            for (const auto& g : grupos) {
                // With debit 1000, credit 1200 and balances of 150 and 50 on the 8962 accounts and
                // 100 on the 5317 one, debit becomes 800 and credit 1100. The row's RECEITA then
                // rises from 200 to 300.
                l.DEBIT -= S(g, "896210200") + S(g, "896220300");
                l.CREDI -= S(g, "531700000") + S(g, "532700000");
            }
        } else if (Comeca(l.N3, "3")) {
            l.DEBIT -= B("C38");
        } else if (Comeca(l.N3, "4")) {
            l.CREDI -= B("D39") + B("D40");
        } else {
            // Other rows keep the results of the first pass and are not marked as calculated.
            continue;
        }
        l.DEBIT = l.DEBIT.Round(4);
        l.CREDI = l.CREDI.Round(4);
        l.CALCULADO = "S";
        // Worked out again because the adjustment can change the amount and even move it to the
        // other side.
        l.RECEITA = l.CREDI > l.DEBIT ? l.CREDI - l.DEBIT : Zero();
        l.DESPESA = l.DEBIT > l.CREDI ? l.DEBIT - l.CREDI : Zero();
    }

    // the titles of the three levels
    {
        db::Query q(c_, "qAnexoTitulos");
        // The plan is loaded once into a map instead of being queried for each row and level. A
        // level whose code is not in the plan gets an empty title.
        q.SetSQL("SELECT BALCO, TITCO FROM CONPLA_TCE WHERE 1 = 1 " + D("CONPLA_TCE"));
        q.Open();
        std::map<std::string, std::string> titulos;
        for (; !q.Eof(); q.Next()) titulos[Texto(q.FieldByName("BALCO"))] = Texto(q.FieldByName("TITCO"));
        auto t = [&titulos](const std::string& b) {
            auto it = titulos.find(b);
            return it == titulos.end() ? std::string() : it->second;
        };
        for (auto& l : CDSATIVO) {
            l.TITCO1 = t(l.N1);
            l.TITCO2 = t(l.N2);
            l.TITCO3 = t(l.N3);
        }
    }
}

// Adds the rows' results after the adjustments. Receipts of one row are not set off against
// expenses of another, so this total and TotalDespesa can both be above zero. No rows give 0.
db::Decimal TFRMBALANCOFINANCEIRO13A::TotalReceita() const {
    db::Decimal s = Zero();
    for (const auto& l : CDSATIVO) s += l.RECEITA;
    return s;
}

db::Decimal TFRMBALANCOFINANCEIRO13A::TotalDespesa() const {
    db::Decimal s = Zero();
    for (const auto& l : CDSATIVO) s += l.DESPESA;
    return s;
}

// Rebuilds the table and the layout from the rows of the last calculation. The reference returned
// is to a member, so it lasts as long as this object, and the next call changes the report behind
// it.
report::Relatorio& TFRMBALANCOFINANCEIRO13A::Relatorio(const Cabecalho& cab) {
    // Closed and stripped of its fields first, so that a second call does not add the same columns
    // again.
    tabela_.Close();
    tabela_.ClearFields();
    for (const char* f : {"N1", "N2", "N3"}) tabela_.AddField(f, db::FieldType::String, 26);
    for (const char* f : {"TITCO1", "TITCO2", "TITCO3"}) tabela_.AddField(f, db::FieldType::String, 80);
    for (const char* f : {"CREDI", "DEBIT", "RECEITA", "DESPESA"})
        tabela_.AddField(f, db::FieldType::Decimal, 0, false, 18, 2);
    tabela_.CreateDataSet();
    for (const auto& l : CDSATIVO) {
        tabela_.Append();
        tabela_.FieldByName("N1").SetString(l.N1);
        tabela_.FieldByName("N2").SetString(l.N2);
        tabela_.FieldByName("N3").SetString(l.N3);
        tabela_.FieldByName("TITCO1").SetString(l.TITCO1);
        tabela_.FieldByName("TITCO2").SetString(l.TITCO2);
        tabela_.FieldByName("TITCO3").SetString(l.TITCO3);
        // The amounts were cast to two decimals in the SQL, so rounding to the column's scale
        // takes nothing away.
        tabela_.FieldByName("CREDI").SetDecimal(l.CREDI.Round(2));
        tabela_.FieldByName("DEBIT").SetDecimal(l.DEBIT.Round(2));
        tabela_.FieldByName("RECEITA").SetDecimal(l.RECEITA.Round(2));
        tabela_.FieldByName("DESPESA").SetDecimal(l.DESPESA.Round(2));
        tabela_.Post();
    }

    // A fresh report drops the bands and groups of an earlier call.
    relatorio_ = report::Relatorio{};
    auto& r = relatorio_;
    r.nome = "relatorio";
    r.unidade = report::Unidade::Milimetro;
    const double largura = r.larguraPapelMm - 2 * r.margemMm;
    auto rotulo = [](report::Banda& b, const std::string& texto, double topo, double esq, double larg, bool negrito = false) {
        shell::relatorios::RotuloLinha(b, texto, topo, esq, larg, negrito);
    };
    // The title column takes what the four amount columns of 30 mm leave: 190 mm of usable width
    // would give it 70.
    const double col = largura - 4 * 30;
    // Places the sums at the same offsets as the column headings, in the order debit, credit,
    // receipts, expenses. Moving a column means changing both places.
    auto somas = [&](report::Banda& b, double topo) {
        double x = col;
        for (const char* f : {"DEBIT", "CREDI", "RECEITA", "DESPESA"}) {
            report::Item& s = b.Adiciona(report::TipoItem::Soma);
            s.campo = f;
            s.formato = "#,0.00;-#,0.00";
            s.alinhamento = report::Alinhamento::Direita;
            s.topo = topo;
            s.esquerda = x;
            s.largura = 30;
            s.altura = 4;
            x += 30;
        }
    };

    report::Banda& h = r.AdicionaBanda(report::TipoBanda::Cabecalho, 40);
    rotulo(h, cab.nome, 0, 0, largura * 0.7, true);
    rotulo(h, cab.endereco, 5, 0, largura * 0.7);
    rotulo(h, cab.cnpj, 10, 0, largura * 0.7);
    rotulo(h, "Exercício: " + std::to_string(ano_), 15, 0, 60);
    rotulo(h, "CONSOLIDADO", 15, 70, 40, true);
    rotulo(h, "PERÍODO", 15, 120, 30, true);
    {
        report::Item& p = h.Adiciona(report::TipoItem::Variavel);
        p.variavel = report::Variavel::DescricaoPaginas;
        p.topo = 0;
        p.esquerda = largura - 40;
        p.largura = 40;
        p.altura = 4;
        p.alinhamento = report::Alinhamento::Direita;
    }
    rotulo(h, "ANEXO 13A - Demonst. das contas de receita e despesa que constituem o Título de \"Diversas Contas\" do "
              "Balanço Financeiro", 21, 0, largura, true);
    rotulo(h, "T I T U L O S", 30, 0, col);
    rotulo(h, "M O V I M E N T O  D O  P E R I O D O", 27, col, 60);
    rotulo(h, "D É B I T O", 32, col, 30);
    rotulo(h, "C R É D I T O", 32, col + 30, 30);
    rotulo(h, "R E S U L T A D O  D O  P E R I O D O", 27, col + 60, 60);
    rotulo(h, "R E C E I T A", 32, col + 60, 30);
    rotulo(h, "D E S P E S A", 32, col + 90, 30);

    // A new group starts when the code changes, so rows with the same N2 have to be adjacent, as
    // the sorted rows are.
    report::Grupo& g2 = r.AdicionaGrupo("GrupoN2", "N2");
    g2.cabecalho.altura = 5;
    {
        report::Item& t = g2.cabecalho.Adiciona(report::TipoItem::CampoDados);
        t.campo = "TITCO2";
        t.largura = col;
        t.altura = 4;
        t.fonte.negrito = true;
    }
    somas(g2.cabecalho, 0);
    report::Grupo& g3 = r.AdicionaGrupo("GrupoN3", "N3");
    g3.cabecalho.altura = 5;
    {
        report::Item& t = g3.cabecalho.Adiciona(report::TipoItem::CampoDados);
        t.campo = "TITCO3";
        t.esquerda = 4;
        t.largura = col - 4;
        t.altura = 4;
    }
    somas(g3.cabecalho, 0);
    // one level only for classes 3 and 4 and group 23
    bool umNivel = !CDSATIVO.empty();
    for (const auto& l : CDSATIVO) umNivel = umNivel && (Comeca(l.N2, "3") || Comeca(l.N2, "23") || Comeca(l.N2, "4"));
    if (umNivel) g3.cabecalho.visivel = false;
    // Has no height, so the rows print nothing themselves and appear through the sums in the group
    // headings and the summary.
    r.AdicionaBanda(report::TipoBanda::Detalhe, 0);
    report::Banda& s = r.AdicionaBanda(report::TipoBanda::Sumario, 6);
    rotulo(s, "T O T A L", 1, 0, col, true);
    somas(s, 1);
    report::Banda& f = r.AdicionaBanda(report::TipoBanda::Rodape, 14);
    for (size_t n = 0; n < 3; ++n) {
        const double x = n * largura / 3;
        // With fewer than three signatures the remaining thirds of the width are filled with empty
        // ones, so the index stays in range.
        const auto a = n < cab.assinaturas.size() ? cab.assinaturas[n] : Cabecalho::Assinatura{};
        rotulo(f, a.nome, 0, x, largura / 3);
        rotulo(f, a.cargo, 4, x, largura / 3);
        rotulo(f, a.cpf, 8, x, largura / 3);
    }
    f.visivel = false;
    // Held in a member because the report keeps a plain pointer to it; a local source would be
    // gone when the caller prints.
    fonte_ = std::make_unique<report::FonteDataset>(tabela_);
    r.dados = fonte_.get();
    return r;
}

}  // namespace qvor::monthly::anual
