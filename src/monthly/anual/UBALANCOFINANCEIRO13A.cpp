#include "monthly/anual/UBALANCOFINANCEIRO13A.h"

#include <stdexcept>

#include "pcasp/TPCASP.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::anual {

namespace {

db::Decimal Zero() { return db::Decimal::FromInt(0); }

db::Decimal Valor(db::Field& f) { return f.IsNull() ? Zero() : f.AsDecimal().Round(4); }

std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : shell::Trim(f.AsString()); }

bool Comeca(const std::string& t, const std::string& p) { return t.compare(0, p.size(), p) == 0; }

// The first `n` digits of an account followed by zeros to nine digits.
std::string Nivel(const std::string& conta, size_t n) {
    std::string r = conta.substr(0, std::min(n, conta.size()));
    r.resize(9, '0');
    return r;
}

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

std::string TFRMBALANCOFINANCEIRO13A::CondicaoContas(int ano) {
    std::string g114;
    if (ano <= kUltimoAnoLista114)
        g114 = " OR (CONDIA_TCE.BALCO LIKE '114%' AND SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 7) NOT IN "
               "('1141109', '1141110', '1141111', '1141112', '1141113', '1141114'))";
    else if (ano <= kUltimoAnoIndicador114)
        g114 = " OR (CONDIA_TCE.BALCO LIKE '114%' AND COALESCE(CONPLA_TCE.IDENTIFICADOR_SUP_FINAN, '') <> 'F')";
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

void TFRMBALANCOFINANCEIRO13A::Calcula(const EntidadeAnexo13A& entidade, int ano, bool porCodigoTribunal) {
    CDSATIVO.clear();
    CdsSaldo3_4.clear();
    CdsSaldoFinal.clear();
    ano_ = ano;

    // the entity condition, its value bound
    std::string F;
    std::string nome, valor;
    if (porCodigoTribunal) {
        valor = shell::Trim(entidade.CODMURAVE);
        if (valor.empty()) throw std::invalid_argument("Código Murave da entidade não informado.");
        F = " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = CONDIA_TCE.UG AND Z.CODMURAVE = "
            ":CODMURAVE" + D("Z") + ") ";
        nome = "CODMURAVE";
    } else {
        valor = shell::Trim(entidade.EMPRESA);
        const bool digitos = !valor.empty() && valor.size() <= 9 && valor.find_first_not_of("0123456789") == std::string::npos;
        if (!digitos) throw std::invalid_argument("Entidade inválida: \"" + entidade.EMPRESA + "\".");
        F = " AND CONDIA_TCE.UG = :EMPRESA ";
        nome = "EMPRESA";
    }
    const std::string base = " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO" +
                             D("CONPLA_TCE") + " WHERE CONDIA_TCE.DATAE <= :FIM " + D("CONDIA_TCE") + F;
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
        const std::string sinal = s.devedoras.empty()
                                      ? std::string("-1")
                                      : "CASE WHEN " + Mascaras(s.devedoras) + " THEN 1 ELSE -1 END";
        db::Query q(c_, "qAnexoSaldo3_4");
        abre(q, "SELECT COUNT(*) AS N, SUM(CAST(COALESCE(CONDIA_TCE.DEBIT, 0) AS NUMERIC(18,2)) * " + sinal +
                    " - CAST(COALESCE(CONDIA_TCE.CREDI, 0) AS NUMERIC(18,2)) * " + sinal + ") AS SALDO" + base +
                    " AND CONDIA_TCE.IE < 34 AND " + Mascaras(todas));
        if (!q.Eof() && q.FieldByName("N").AsInteger() > 0) CdsSaldo3_4[s.campo] = Valor(q.FieldByName("SALDO"));
    }

    // the balances of the counterpart accounts of groups 211 to 213, by expense group
    {
        db::Query q(c_, "qAnexoSaldoFinal");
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
        std::map<std::string, LinhaAnexo13A> linhas;  // by N3
        for (; !q.Eof(); q.Next()) {
            const std::string conta = Texto(q.FieldByName("BALCO"));
            if (conta.empty()) continue;
            LinhaAnexo13A l;
            l.N1 = Nivel(conta, 1);
            const bool classe34 = conta[0] == '3' || conta[0] == '4';
            l.N2 = classe34 ? l.N1 : Nivel(conta, 2);
            l.N3 = classe34 ? l.N1 : Comeca(conta, "23") ? Nivel(conta, 2) : Nivel(conta, 3);
            auto [it, novo] = linhas.try_emplace(l.N3, l);
            if (novo) it->second.CREDI = it->second.DEBIT = Zero();
            it->second.CREDI += Valor(q.FieldByName("CREDI"));
            it->second.DEBIT += Valor(q.FieldByName("DEBIT"));
        }
        for (auto& [_, l] : linhas) {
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
    for (auto& l : CDSATIVO) {
        std::vector<std::string> grupos;
        if (Comeca(l.N3, "211")) grupos = {"1"};
        else if (Comeca(l.N3, "212")) grupos = {"2"};
        else if (Comeca(l.N3, "213")) grupos = {"3", "4", "5", "6"};
        if (!grupos.empty()) {
            for (const auto& g : grupos) {
                l.DEBIT -= S(g, "896210200") + S(g, "896220300");
                l.CREDI -= S(g, "531700000") + S(g, "532700000");
            }
        } else if (Comeca(l.N3, "3")) {
            l.DEBIT -= B("C38");
        } else if (Comeca(l.N3, "4")) {
            l.CREDI -= B("D39") + B("D40");
        } else {
            continue;
        }
        l.DEBIT = l.DEBIT.Round(4);
        l.CREDI = l.CREDI.Round(4);
        l.CALCULADO = "S";
        l.RECEITA = l.CREDI > l.DEBIT ? l.CREDI - l.DEBIT : Zero();
        l.DESPESA = l.DEBIT > l.CREDI ? l.DEBIT - l.CREDI : Zero();
    }

    // the titles of the three levels
    {
        db::Query q(c_, "qAnexoTitulos");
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

}  // namespace qvor::monthly::anual
