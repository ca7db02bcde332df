/*
 * Reads the plan's programs and the fiscal goals for the LDO documents and leaves the writing to
 * the caller's callbacks. Counting and listing programs share SelecaoProgramas, filtered on the
 * value column that ColunaAnoPlano gives for the year; LeMetas reads the goals into one record
 * that EscreveMetas then passes on. The partition is optional: CondicaoDB, JuncaoDB and DefineDB
 * all test FDB and must keep agreeing, since :DB stands in the SQL only when FDB is not negative.
 */
#include "planning/ldo/GeradorLDOBase.h"

#include <array>
#include <stdexcept>

#include "platform/db/DateTime.h"

namespace qvor::planning {

namespace {

// The action-listing column of each plan year, from the first one on.
constexpr std::array<const char*, 4> kColunasAnoPlano = {"ANO1_FINAL", "ANO2_FINAL", "ANO3_FINAL", "ANO4_FINAL"};

// The goal lines summed into each goal: the codes of LDO_META.COD.
constexpr const char* kCodigosReceitas = "1, 15";
constexpr const char* kCodigosDespesas = "8, 17";
constexpr const char* kCodigoPrimario = "20";
constexpr const char* kCodigoNominal = "25";
// LDO_MURAVE.CODIGO of the two debts.
constexpr int kCodigoDividaFundada = 1;
constexpr int kCodigoDividaFlutuante = 2;

std::string TextoOuVazio(db::Query& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

}  // namespace

std::string ColunaAnoPlano(int exercicio) {
    // The check must come before the lookup, as it keeps the index inside the four columns. With a
    // plan of 2026 to 2029, the year 2027 gives index 1 and ANO2_FINAL.
    if (exercicio < kAnoInicioPlano || exercicio > kAnoFimPlano)
        throw std::runtime_error("O exercício " + std::to_string(exercicio) + " está fora do plano plurianual (" +
                                 std::to_string(kAnoInicioPlano) + " a " + std::to_string(kAnoFimPlano) +
                                 "): não há coluna de valores do plano para ele.");
    return kColunasAnoPlano[static_cast<std::size_t>(exercicio - kAnoInicioPlano)];
}

// For alias A the text is " AND A.DB = :DB". It starts with AND, so the statement must already
// have a condition; LeMetas writes WHERE 1 = 1 for that reason.
std::string TGeradorLDOBase::CondicaoDB(const char* alias) const {
    return FDB < 0 ? std::string() : std::string(" AND ") + alias + ".DB = :DB";
}

std::string TGeradorLDOBase::JuncaoDB(const char* alias, const char* outro) const {
    return FDB < 0 ? std::string() : std::string(" AND ") + alias + ".DB = " + outro + ".DB";
}

void TGeradorLDOBase::DefineDB(db::Query& q) const {
    // Partition 0 is a real one; a negative FDB means no partition filter, and then there is no
    // :DB to bind.
    if (FDB >= 0) q.ParamByName("DB").SetInteger(FDB);
}

namespace {
std::string SelecaoProgramas(const std::string& colunas, const std::string& coluna, const std::string& db,
                             const std::string& juncaoDB) {
    // A program is selected when at least one of its actions marked for the LDO has a value other
    // than zero in the year's column; NULL counts as zero.
    return "SELECT " + colunas + " FROM PLA_PPA_LISTA_ACOES(:TIPO_LISTA, :DATA_LISTA) A "
           "JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = A.FK_TABPROGRAMA" + juncaoDB + " "
           "WHERE A.LDO = 'S' AND COALESCE(A." + coluna + ", 0) <> 0" + db;
}
void DefineListagem(db::Query& q, const TListagemPlano& l) {
    q.ParamByName("TIPO_LISTA").SetString(l.tipo);
    q.ParamByName("DATA_LISTA").SetString(l.data);
}
}  // namespace

int TGeradorLDOBase::ContaProgramas(const TListagemPlano& listagem, int exercicio) {
    const std::string coluna = ColunaAnoPlano(exercicio);
    // Several actions can share a program, so the count is of distinct codes, matching the
    // DISTINCT of ListaProgramas.
    auto q = NovaConsulta(SelecaoProgramas("COUNT(DISTINCT B.PROGRAMA) AS QTD", coluna, CondicaoDB("A"), JuncaoDB("B", "A")));
    DefineListagem(*q, listagem);
    DefineDB(*q);
    int qtd = 0;
    Percorre(*q, [&](db::Query& linha) { qtd = linha.FieldByName("QTD").AsInteger(); });
    return qtd;
}

void TGeradorLDOBase::ListaProgramas(const TListagemPlano& listagem, int exercicio,
                                     const std::function<void(const std::string&)>& adiciona) {
    const std::string coluna = ColunaAnoPlano(exercicio);
    auto q = NovaConsulta(SelecaoProgramas("DISTINCT B.PROGRAMA", coluna, CondicaoDB("A"), JuncaoDB("B", "A")) + " ORDER BY B.PROGRAMA");
    DefineListagem(*q, listagem);
    DefineDB(*q);
    // the step's last OnFimEtapa fires, and the query closes, on every path once the step has begun
    struct Guarda {
        // Declared after q, the guard is destroyed first, while the query still exists. The two
        // calls have separate try blocks so that a failing FimEtapa does not prevent the Close,
        // and neither exception leaves the destructor.
        db::Query& q;
        const TGeradorLDOBase& g;
        bool iniciada = false;
        ~Guarda() {
            try {
                if (iniciada) g.FimEtapa();
            } catch (...) {
            }
            try {
                q.Close();
            } catch (...) {
            }
        }
    } guarda{*q, *this};
    q->Open();
    // The step's size is the number of rows, so the query has to be open by now.
    InicioEtapa("Programas Priorizados", q->RecordCount());
    FimEtapa();
    // Set once the heading step has been announced: if Open throws, the guard closes the query
    // without ending a step that never began.
    guarda.iniciada = true;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string codigo = TextoOuVazio(*q, "PROGRAMA");
        adiciona(codigo);
        InicioEtapa("Programa: " + codigo, 1);
        FimEtapa();
    }
}

// Reads all six values in one row: CADCLI supplies the partition, and a subquery per value does
// the rest. condicaoLei is pasted into the four goal subqueries, where B is LDO_META and L its
// law, so it must start with AND and use those aliases.
TMetasFiscaisLidas TGeradorLDOBase::LeMetas(int exercicio, const std::string& condicaoLei, long long chaveLei) {
    auto soma = [&](const char* codigos, const char* nome) {
        // SUM over no lines is NULL, which COALESCE turns into 0. The codes are pasted into the IN
        // list, so "1, 15" adds up the lines of both.
        return std::string("CAST(COALESCE((SELECT SUM(B.VCRRA) FROM LDO_META B "
                           "JOIN AUTORCAM L ON L.PK_AUTORCAM = B.FK_AUTORCAM") + JuncaoDB("L", "B") + " "
                           "WHERE B.DB = A.DB AND B.ANO = :ANO AND B.COD IN (" +
               codigos + ") " + condicaoLei + "), 0) AS NUMERIC(18,4)) AS " + nome;
    };
    // Not a sum: the subquery may give at most one row per partition, year and code, or the
    // database refuses the statement.
    auto divida = [&](int codigo, const char* nome) {
        return "CAST(COALESCE((SELECT M.VALOR FROM LDO_MURAVE M WHERE M.DB = A.DB AND M.CODIGO = " +
               std::to_string(codigo) + " AND M.ANO = :ANO), 0) AS NUMERIC(18,4)) AS " + nome;
    };
    auto q = NovaConsulta("SELECT FIRST 1 " + soma(kCodigosReceitas, "MetasReceitasAnuais") + ", " +
                          soma(kCodigosDespesas, "MetasDespesasAnuais") + ", " +
                          soma(kCodigoPrimario, "ResultadoPrimario") + ", " + soma(kCodigoNominal, "ResultadoNominal") +
                          ", " + divida(kCodigoDividaFundada, "DividaFundada") + ", " +
                          divida(kCodigoDividaFlutuante, "DividaFlutuante") + " FROM CADCLI A WHERE 1 = 1" +
                          CondicaoDB("A"));
    q->ParamByName("ANO").SetInteger(exercicio);
    // Bound only when the condition names it, as asking for a parameter the SQL lacks would not
    // fit; callers without :LEI may pass any key.
    if (condicaoLei.find(":LEI") != std::string::npos) q->ParamByName("LEI").SetInteger(chaveLei);
    DefineDB(*q);
    TMetasFiscaisLidas m;
    auto valor = [](db::Query& linha, const char* campo) {
        const auto& f = linha.FieldByName(campo);
        return f.IsNull() ? db::Decimal() : f.AsDecimal().Rescaled(4);
    };
    Percorre(*q, [&](db::Query& linha) {
        // Keeps the first row. linha separates no row at all from a row of zeros, which the values
        // alone could not show.
        if (m.linha) return;
        m.linha = true;
        m.receitas = valor(linha, "MetasReceitasAnuais");
        m.despesas = valor(linha, "MetasDespesasAnuais");
        m.primario = valor(linha, "ResultadoPrimario");
        m.nominal = valor(linha, "ResultadoNominal");
        m.fundada = valor(linha, "DividaFundada");
        m.flutuante = valor(linha, "DividaFlutuante");
    });
    return m;
}

void TGeradorLDOBase::EscreveMetas(const TMetasFiscaisLidas& m,
                                   const std::function<void(int, const std::string&)>& escreve) {
    // The order fixes the number given to escreve, and EscreveMeta relies on it: floating debt is
    // 4 and funded debt 5, though LeMetas reads them the other way round.
    const std::pair<const char*, const db::Decimal*> itens[] = {
        {"Metas Receitas Anuais: ", &m.receitas}, {"Metas Despesas Anuais: ", &m.despesas},
        {"Resultado Primário: ", &m.primario},    {"Resultado Nominal: ", &m.nominal},
        {"Dívida Flutuante: ", &m.flutuante},      {"Dívida Fundada: ", &m.fundada},
    };
    int i = 0;
    for (const auto& [legenda, valor] : itens) {
        // One text serves both the document and the progress message, so the two show the same
        // figure.
        const std::string texto = FormataValorXML(*valor);
        escreve(i++, texto);
        InicioEtapa(legenda + texto, 1);
        FimEtapa();
    }
    // One zero is enough: revenue 100 with expenses 0 raises the alert. The values have been
    // written by then, and a zero primary or nominal result raises none. Without a row both alerts
    // are told.
    if (!m.linha || m.despesas.IsZero() || m.receitas.IsZero())
        Erro("Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o cadastro da LDO.", kEstadoAlerta);
    if (!m.linha || m.flutuante.IsZero() || m.fundada.IsZero())
        Erro("Alerta Indicativo: Valores da Divida Fundada e/ou Divida Flutuante estão zerados. Verifique o Quadro "
             "MURAVE na LDO.",
             kEstadoAlerta);
}

}  // namespace qvor::planning
