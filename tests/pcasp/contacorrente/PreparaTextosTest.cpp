// Every text the current-account rules answer (each state, kind, letter and year band, the MG court
// lists with each source expression) prepares in Firebird inside a SELECT over the test schema;
// and every grouping list derived from a select list is that list without its aliases.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Comum.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "support/TestInstallation.h"

using namespace qvor::pcasp::contacorrente;
using namespace qvor::pcasp::contacorrente::teste;

namespace {

std::string Maiusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

bool Existe(qvor::db::Connection& con, const std::string& sql, const std::vector<std::string>& valores) {
    qvor::db::Query q(con);
    q.SetSQL(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.ParamAt(static_cast<int>(i)).SetString(valores[i]);
    q.Open();
    return !q.IsEmpty();
}

// Runs the fixture schema; a CREATE TABLE of a table the installation has adds only its missing columns.
void AplicaEsquema(qvor::db::Connection& con) {
    std::ifstream f(std::string(CONTACORRENTE_FIXTURES_DIR) + "/esquema_conta_corrente.sql");
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::regex criaTabela(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\(([\s\S]*)\)\s*$)", std::regex::icase);
    for (const auto& st : qvor::db::SplitScript(ss.str())) {
        // without the comment lines before the statement
        std::string sql = st.sql;
        while (true) {
            const size_t i = sql.find_first_not_of(" \t\r\n");
            if (i == std::string::npos || sql.compare(i, 2, "--") != 0) break;
            const size_t f = sql.find('\n', i);
            sql = f == std::string::npos ? std::string() : sql.substr(f + 1);
        }
        std::smatch m;
        if (!std::regex_match(sql, m, criaTabela)) {
            if (sql.find_first_not_of(" \t\r\n") != std::string::npos) con.ExecuteImmediate(sql);
            continue;
        }
        const std::string tabela = Maiusculas(m[1]);
        if (!Existe(con, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T", {tabela})) {
            con.ExecuteImmediate(sql);
            continue;
        }
        for (const auto& coluna : ItensDaLista(m[2].str())) {
            const std::string nome = Maiusculas(coluna.substr(0, coluna.find(' ')));
            if (!Existe(con, "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND TRIM(RDB$FIELD_NAME) = :C",
                        {tabela, nome})) {
                con.ExecuteImmediate("ALTER TABLE " + tabela + " ADD " + coluna);
            }
        }
    }
}

const char* const kDe =
    " FROM CONDIA_TCE"
    " LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO"
    " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO"
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
    " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA"
    " LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE"
    " LEFT JOIN DF_CONTR ON DF_CONTR.CONTRATO = CONDIA_TCE.CONTRATO"
    " LEFT JOIN DF_CONC ON DF_CONC.NUMCONV = CONDIA_TCE.NUMCONV"
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO";

std::vector<int> Anos(const TTabelaContaCorrente& t) {
    std::set<int> anos;
    for (int a = 2010; a <= 2030; ++a) anos.insert(a);
    for (int a : AnosRepresentativos(t)) anos.insert(a);
    return {anos.begin(), anos.end()};
}

std::vector<int> Tipos(const TTabelaContaCorrente& t) {
    std::set<int> tipos;
    for (int k : TiposDaTabela(t)) tipos.insert(k);
    for (int k = -1; k <= 100; ++k) tipos.insert(k);  // the wildcard rows and the gaps
    return {tipos.begin(), tipos.end()};
}

std::vector<std::string> Filtros(const TTabelaContaCorrente& t) {
    if (t.construtor == "ContaCorrenteMG") {
        return {std::string(kFiltroFonte2017), std::string(kFiltroFonte2022), std::string(kFiltroFonte2023)};
    }
    return {""};
}

// An item without a final alias, by a rule of its own: "… AS NAME" after a blank or ")".
std::string SemAliasTeste(const std::string& item) {
    static const std::regex alias(R"(^([\s\S]*[\s)])AS\s+[A-Za-z_][A-Za-z0-9_$]*\s*$)", std::regex::icase);
    // a qualified column followed by its alias without AS
    static const std::regex semAs(R"(^\s*([A-Za-z_]\w*\.[A-Za-z_]\w*)\s+[A-Za-z_]\w*\s*$)");
    std::smatch m;
    std::string r = item;
    if (std::regex_match(item, m, alias)) r = m[1].str();
    else if (std::regex_match(item, m, semAs)) r = m[1].str();
    while (!r.empty() && (r.back() == ' ')) r.pop_back();
    while (!r.empty() && r.front() == ' ') r.erase(0, 1);
    return r;
}

// Letters that answer a grouping list (not a key expression).
bool EhListaDeAgrupamento(const TTabelaContaCorrente& t, std::string_view letra) {
    if (t.construtor == "ContaCorrentePB" || t.construtor == "ContaCorrentePE") return false;
    return letra == "G" || letra == "TCEG";
}

// Piauí's kind 2 from 2023 keeps the alias of its account-type item in the grouping list.
bool MantemAlias(const TTabelaContaCorrente& t, int tipo, int ano) {
    return t.construtor == "ContaCorrentePI" && tipo == 2 && ano >= 2023;
}

}  // namespace

TEST(TextosContaCorrente, TodosPreparamNoFirebird) {
    qvor::test::TestInstallation inst;
    auto& con = inst.Fiscal();
    AplicaEsquema(con);

    // every distinct text, with one place that answers it
    std::map<std::string, std::string> textos, agrupamentos;
    for (const auto* t : TodasAsTabelas()) {
        for (const auto& ff : Filtros(*t)) {
            for (int ano : Anos(*t)) {
                for (int tipo : Tipos(*t)) {
                    for (auto letra : t->letras) {
                        auto r = RespostaDaTabela(*t, ff, tipo, letra, ano);
                        if (!r) continue;
                        if (auto* s = std::get_if<std::string>(&*r); s && !Normalizada(*s).empty()) {
                            const std::string onde = std::string(t->construtor) + " tipo " + std::to_string(tipo) +
                                                     " " + std::string(letra) + " " + std::to_string(ano);
                            textos.emplace(*s, onde);
                            // a grouping list also stands as the GROUP BY of its own select
                            if (EhListaDeAgrupamento(*t, letra) && !MantemAlias(*t, tipo, ano)) {
                                agrupamentos.emplace(*s, onde);
                            }
                        }
                    }
                }
            }
        }
    }
    textos.emplace(std::get<std::string>(Pede("RS", "2024", 0, "S")), "genérica S");
    textos.emplace(std::get<std::string>(Pede("RS", "2024", 0, "G")), "genérica G");
    EXPECT_GT(textos.size(), 500u);

    qvor::db::Transaction tr(con);
    qvor::db::TransactionGuard guarda(tr);
    qvor::db::Query q(con);
    q.SetTransaction(&tr);
    q.SetParamCheck(false);
    // the check itself: a column the schema lacks, an alias inside a grouping list
    q.SetSQL(std::string("SELECT CONDIA_TCE.NAO_EXISTE") + kDe);
    EXPECT_ANY_THROW(q.Prepare());
    q.SetSQL(std::string("SELECT CONDIA_TCE.UG") + kDe + " GROUP BY CONDIA_TCE.UG AS X");
    EXPECT_ANY_THROW(q.Prepare());
    int falhas = 0;
    for (const auto& [texto, onde] : textos) {
        q.SetSQL("SELECT " + texto + kDe);
        try {
            q.Prepare();
        } catch (const std::exception& e) {
            ++falhas;
            ADD_FAILURE() << onde << ": " << e.what() << "\n" << texto;
        }
        if (falhas > 10) break;
    }
    for (const auto& [texto, onde] : agrupamentos) {
        q.SetSQL("SELECT " + texto + kDe + " GROUP BY " + texto);
        try {
            q.Prepare();
        } catch (const std::exception& e) {
            ++falhas;
            ADD_FAILURE() << onde << " (GROUP BY): " << e.what() << "\n" << texto;
        }
        if (falhas > 10) break;
    }
    EXPECT_GT(agrupamentos.size(), 100u);
}

// Grouping lists that follow the rule are their select list's items without the aliases;
// the departures are the ones the states' rules state.
TEST(TextosContaCorrente, AgrupamentoEhASelecaoSemAlias) {
    struct Regra {
        const char* construtor;
        const char* agrupamento;
        const char* selecao;
    } regras[] = {
        {"ContaCorrenteAC", "G", "S"}, {"ContaCorrenteAM", "G", "S"}, {"ContaCorrenteMG", "G", "S"},
        {"ContaCorrenteMG", "TCEG", "TCES"}, {"ContaCorrenteMS", "G", "S"}, {"ContaCorrentePI", "G", "S"},
        {"ContaCorrentePR", "G", "S"}, {"ContaCorrenteRO", "G", "S"}, {"ContaCorrenteRR", "G", "S"},
        {"ContaCorrenteSE", "G", "S"},
    };
    auto partida = [](std::string_view c, std::string_view letra, int tipo, int ano) {
        if (c == "ContaCorrenteMG") {
            return (letra == "G" && (tipo == 14 || tipo == 16)) || (letra == "TCEG" && tipo == 20 && ano <= 2023);
        }
        if (c == "ContaCorrenteRR") return tipo == 15;
        if (c == "ContaCorrentePI") return (tipo == 2 && ano >= 2023) || (tipo == 20 && ano >= 2022);
        if (c == "ContaCorrenteMS") return (tipo == 16 || tipo == 19) && ano >= 2024;
        return false;
    };
    int conferidas = 0;
    for (const auto* t : TodasAsTabelas()) {
        for (const auto& r : regras) {
            if (t->construtor != r.construtor) continue;
            for (int ano : Anos(*t)) {
                for (int tipo : Tipos(*t)) {
                    auto g = RespostaDaTabela(*t, kFiltroFonte2023, tipo, r.agrupamento, ano);
                    auto s = RespostaDaTabela(*t, kFiltroFonte2023, tipo, r.selecao, ano);
                    if (!g) continue;
                    ASSERT_TRUE(s) << r.construtor << " " << tipo << " " << ano;
                    std::vector<std::string> esperado;
                    for (auto& item : ItensDaLista(std::get<std::string>(*s))) esperado.push_back(SemAliasTeste(item));
                    const auto obtido = ItensDaLista(std::get<std::string>(*g));
                    if (partida(r.construtor, r.agrupamento, tipo, ano)) {
                        EXPECT_NE(obtido, esperado) << r.construtor << " " << r.agrupamento << " " << tipo << " " << ano;
                    } else {
                        EXPECT_EQ(obtido, esperado) << r.construtor << " " << r.agrupamento << " " << tipo << " " << ano;
                    }
                    ++conferidas;
                }
            }
        }
    }
    EXPECT_GT(conferidas, 1000);
}

// Checks of the tables themselves: every kind, letter and year answers without a notation error,
// and a kind whose year test follows its "A" answer has the same key fields in every year.
TEST(TextosContaCorrente, TabelasSemErroDeNotacao) {
    for (const auto* t : TodasAsTabelas()) {
        for (int ano : Anos(*t)) {
            for (int tipo : Tipos(*t)) {
                for (auto letra : t->letras) {
                    EXPECT_NO_THROW(RespostaDaTabela(*t, "F", tipo, letra, ano)) << t->construtor << " " << tipo << " " << letra << " " << ano;
                }
            }
        }
        for (int tipo : t->anoAposLetraA) {
            const auto primeiro = RespostaDaTabela(*t, "", tipo, "A", Anos(*t).front());
            for (int ano : Anos(*t)) EXPECT_EQ(RespostaDaTabela(*t, "", tipo, "A", ano), primeiro) << t->construtor;
        }
        if (t->leituraAno == TLeituraAno::Nunca) {
            for (int tipo : Tipos(*t)) {
                for (auto letra : t->letras) {
                    EXPECT_EQ(RespostaDaTabela(*t, "", tipo, letra, 1990), RespostaDaTabela(*t, "", tipo, letra, 2030))
                        << t->construtor;
                }
            }
        }
    }
}
