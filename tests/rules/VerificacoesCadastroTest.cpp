// The registration-rules checker on the databases of a test installation.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VerificacoesTeste.h"
#include "platform/db/Query.h"
#include "support/RastroInstrucoes.h"

namespace qvor::rules {
namespace {

// The cases of each client (the same state, year and chart), each client once: its cases in table order and then
// backwards, for one checker to answer them all.
template <class Caso, std::size_t N>
std::vector<std::pair<const Caso*, std::vector<const Caso*>>> CasosPorClienteIdaEVolta(const Caso (&casos)[N]) {
    // The pairs hold pointers into the caller's array, not copies, so that array must outlive the
    // result; the two tables handed in are locals of the test that walks them. Clients come out in
    // the order of their first case.
    std::vector<std::pair<const Caso*, std::vector<const Caso*>>> r;
    for (const Caso& grupo : casos) {
        // uf and ano are C strings: wrapping one side in std::string compares the text, where ==
        // on the bare pointers would compare addresses. planoPadrao belongs to the key because it
        // is given when the checker is created, while the code and the other arguments of a single
        // call may differ within one client's list.
        auto mesmoCliente = [&](const Caso& c) {
            return std::string(c.uf) == grupo.uf && std::string(c.ano) == grupo.ano && c.planoPadrao == grupo.planoPadrao;
        };
        // The first case of a client stands for its whole group, so later cases of the same client
        // are passed over. Without this a client with three cases would come back three times,
        // each time with the same list.
        if (std::any_of(r.begin(), r.end(), [&](const auto& feito) { return mesmoCliente(*feito.first); })) continue;
        std::vector<const Caso*> doCliente;
        // The whole table is scanned, since the cases of one client need not stand side by side:
        // in the application-code table the SP 2026 rows are split by those of SP 2027.
        for (const Caso& c : casos)
            if (mesmoCliente(c)) doCliente.push_back(&c);
        // The start index is taken once, before anything is appended, so only the original entries
        // are read back: A, B, C becomes A, B, C, C, B, A. The test k-- > 0 compares before it
        // decrements, so the body sees size - 1 down to 0 and an unsigned k never indexes past the
        // front. push_back copes with an argument that refers into the vector itself, even when it
        // has to reallocate.
        for (std::size_t k = doCliente.size(); k-- > 0;) doCliente.push_back(doCliente[k]);
        // grupo is a reference to an array element, so its address stays valid after the loop. It
        // equals the first pointer of the list, and callers use it for the values they create the
        // client and the checker with.
        r.emplace_back(&grupo, std::move(doCliente));
    }
    return r;
}

// No client is written here, so the expected state, year and tax number are those the fixture
// starts with. GetMexer returns the year, as text, like the other client values.
TEST_F(Verificacoes, CreationReadsTheClientAndSetsTheSessionContext) {
    auto v = Cria();
    EXPECT_EQ(v->GetUF(), "SP");
    EXPECT_EQ(v->GetMexer(), "2026");
    EXPECT_EQ(v->GetCGC(), "11.222.333/0001-44");
    EXPECT_EQ(Contexto(*v, "_DB"), "-1");
    EXPECT_EQ(Contexto(*v, "SESSION_LOG"), "N");
    // Without a partition, the -1 seen in _DB above, the filter is empty although a keyword was
    // passed. A caller can therefore append the result to its statement without asking first
    // whether partitions are in use.
    EXPECT_EQ(v->MontaFiltroDB("", "WHERE"), "");
    EXPECT_EQ(v->Erros(), "");

    // After the connections are closed the next rule reconnects and the context is set again.
    v->FechaConexoes();
    EXPECT_FALSE(v->GetConexao().IsOpen());
    // Called for its side effect: this rule needs the database, so it opens the connection again.
    // What it returns does not matter here and is dropped.
    v->RETORNA_FONTE_STN("1.500");
    EXPECT_TRUE(v->GetConexao().IsOpen());
    EXPECT_EQ(Contexto(*v, "_DB"), "-1");
    EXPECT_EQ(Contexto(*v, "SESSION_LOG"), "N");
}

// Going, the checker switches the row log of its session on again: a closed connection is opened for it once
// (its after-connect steps run first) and closed after.
TEST_F(Verificacoes, GoingSwitchesTheRowLogOnAgain) {
    // The order matters. The connection is closed before the trace begins, so the statements of
    // creation stay out of it, and the checker is destroyed while the trace is still alive, so
    // what is recorded belongs to the destructor alone.
    auto v = Cria();
    v->FechaConexoes();
    test::RastroInstrucoes r;
    v.reset();
    const std::vector<db::InstrucaoRastreada> lista = r.Lista();
    std::vector<std::string> vistas;
    for (const auto& i : lista) {
        // Other statements that run on the reopened connection are left out; the test fixes just
        // the context calls and their order.
        if (i.sql.find("SET_CONTEXTO") == std::string::npos) continue;
        const auto& m = i.mensagem;
        // A bound value does not show in the SQL text, so it is read from the message buffer at
        // the field's offset, laid out as Firebird passes a VARCHAR: two bytes of length, low byte
        // first here, then the characters. The value S thus takes three bytes, 1, 0, 'S', which is
        // why offset + 3 must fit in the buffer before the bytes are looked at; && stops the
        // reading when it does not.
        const bool ligado = i.sql.find("'SESSION_LOG', ?") != std::string::npos && !i.campos.empty() &&
                            m.size() >= i.campos[0].deslocamento + 3 && m[i.campos[0].deslocamento] == 1 &&
                            m[i.campos[0].deslocamento + 2] == 'S';
        vistas.push_back(ligado ? "log on" : i.sql);
    }
    // The whole list is compared, so an extra or a repeated context call fails as much as a
    // missing one. The first two entries have literal values and are the after-connect steps. The
    // third is a bound call whose value was not read as S and so appears as its own text; the last
    // one is the call that switches the log on, and it has to come after the others or they would
    // undo it.
    EXPECT_EQ(vistas, (std::vector<std::string>{"EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1');",
                                                "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');",
                                                "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', ?)", "log on"}));
}

// The last argument of Cliente sets up more than one client, and a checker created without a
// partition then cannot tell which one to read. Creation must fail instead of picking one.
TEST_F(Verificacoes, SeveralClientsNeedAPartition) {
    Cliente("mg", "2022", "11.222.333/0001-44", true);
    try {
        Cria();
        // Reached only when creation did not throw. ADD_FAILURE marks the test as failed and lets
        // it go on to the partition checks below. The try block is used instead of EXPECT_THROW
        // because the message has to be compared as well; an exception of another type is not
        // caught here and fails the test.
        ADD_FAILURE() << "created";
    } catch (const std::runtime_error& e) {
        // The text is compared byte for byte, accents and curly quotes included, so this file and
        // the source of the checker must keep the same character encoding.
        EXPECT_STREQ(e.what(), "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!");
    }
    auto v = Cria(1);
    EXPECT_EQ(v->GetUF(), "MG");
    // The number differs from the one given to Cliente above, which shows that the row read is the
    // one of partition 1. The state, given as mg, comes back in capitals.
    EXPECT_EQ(v->GetCGC(), "99.999.999/0001-99");
    EXPECT_EQ(Contexto(*v, "_DB"), "1");
}

TEST_F(Verificacoes, AMissingDatabasePassesTheErrorOn) {
    // The path lies in the root of the test installation and names a database that is not there.
    // Any exception type will do; what counts is that creation lets it out instead of returning a
    // checker that has no client.
    EXPECT_ANY_THROW(Cria(-1, false, (inst_.Root() / "NAO_EXISTE.FDB").string()));
}

// Keyword and alias are trimmed but keep their case: " b " with " and " gives "and b.DB = 3". An
// alias is followed by a dot, an empty one leaves the bare column DB. The blanks around the result
// are part of the contract, since callers paste it between other pieces of SQL.
TEST_F(Verificacoes, PartitionFilter) {
    Cliente("sp", "2026", "11.222.333/0001-44", true);
    auto v3 = Cria(3);
    EXPECT_EQ(v3->MontaFiltroDB("", "WHERE"), "  WHERE DB = 3 ");
    EXPECT_EQ(v3->MontaFiltroDB(" b ", " and "), "  and b.DB = 3 ");
    EXPECT_EQ(v3->MontaFiltroDB("A", "AND"), "  AND A.DB = 3 ");
    // Partition 0 is a real partition and not the same as having none: it still yields a
    // condition, unlike the -1 of a checker created without one. Code that tests the number for
    // being non-zero would lose this filter. With no keyword, the bare condition is returned for
    // the caller to place.
    auto v0 = Cria(0);
    EXPECT_EQ(v0->MontaFiltroDB("", ""), " DB = 0 ");
    EXPECT_EQ(v0->GetUF(), "SP");
}

TEST_F(Verificacoes, ApplicationCodeGroupAcceptance) {
    // planoPadrao is handed over when the checker is created, restos with the call itself. When
    // erro is filled the call is expected to throw, and aceito is then not looked at.
    struct Caso {
        const char* uf;
        const char* ano;
        const char* codigo;
        bool restos;
        bool planoPadrao;
        bool aceito;
        const char* erro;  // the conversion error, when there is one
    };
    // Rows come in pairs around a change of rule: in SP, 201 is accepted in 2026, refused in 2027,
    // and accepted there again with restos. Others fix the order of evaluation: in GO with the
    // year abc, 9999 is accepted but 0 fails on converting abc, so some codes are settled before
    // the year is read. Blanks are not symmetrical either: in ES " 90" is accepted while "90 " is
    // a conversion error. An empty code may be accepted, refused or an error, depending on state
    // and year.
    const Caso casos[] = {
        {"SP", "2026", "201", false, false, true, ""},
        {"SP", "2026", "201", true, false, true, ""},
        {"SP", "2027", "201", false, false, false, ""},
        {"SP", "2027", "201", true, false, true, ""},
        {"SP", "2027", "380", false, false, true, ""},
        {"SP", "2026", "380", false, false, false, ""},
        {"SP", "2019", "306", false, false, false, ""},
        {"SP", "2019", "305", false, false, true, ""},
        {"SP", "2017", "0", false, false, true, ""},
        {"SP", "2018", "0", false, false, false, ""},
        {"SP", "abc", "", false, false, true, ""},
        {"ES", "2026", "  ", false, false, false, ""},
        {"ES", "2026", " 90", false, false, true, ""},
        {"ES", "2026", "90 ", false, false, false, "'90 ' is not a valid integer value for Integer type"},
        {"RN", "2019", "", false, false, false, "'' is not a valid integer value"},
        {"RN", "2021", "", false, false, true, ""},
        {"GO", "2022", "9999", false, false, true, ""},
        {"GO", "abc", "9999", false, false, true, ""},
        {"GO", "abc", "0", false, false, false, "'abc' is not a valid integer value"},
        {"GO", "2019", "81", false, false, false, ""},
        {"GO", "2020", "81", false, false, true, ""},
        {"GO", "2022", "-1", false, false, false, ""},
        {"GO", "2022", "", false, false, false, ""},
        {"RS", "2026", "09", false, false, true, ""},
        {"RS", "2026", "10", false, false, false, ""},
        {"MG", "2019", "48", false, false, true, ""},
        {"MG", "2020", "48", false, false, false, ""},
        {"MG", "2020", "59", false, false, true, ""},
        {"MG", "2023", "", false, false, true, ""},
        {"BA", "2026", "1A", false, false, true, ""},
        {"CE", "abc", "1A", false, false, true, ""},
        {"PI", "2016", "250", false, false, false, ""},
        {"PI", "2017", "250", false, false, true, ""},
        {"PI", "2024", "999", false, false, true, ""},
        {"PI", "2024", "100", false, false, false, ""},
        {"RR", "2023", "1A", false, true, true, ""},
        {"RR", "2023", "1A", false, false, false, "'1A' is not a valid integer value"},
        {"RR", "2023", "0", false, false, false, ""},
        {"RR", "2021", "0", false, false, true, ""},
        {"MS", "2013", "X", false, false, true, ""},
        {"MS", "2014", "", false, false, false, ""},
        {"MS", "2019", "38", false, false, true, ""},
        {"MS", "2019", "61", false, false, false, ""},
        {"PI", "abc", "", false, false, false, "'abc' is not a valid integer value"},
        {"PI", "2024", "  ", false, false, false, "'  ' is not a valid integer value"},
        {"RR", "abc", "", false, true, false, "'abc' is not a valid integer value"},
        {"MS", "2020", "503", false, false, false, ""},
        {"GO", "2022", "95", false, false, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " '" + c.codigo + "'" + (c.restos ? " restos" : "") +
                     (c.planoPadrao ? " plano padrão" : ""));
        // The client is rewritten before the checker is created, because creation is when state
        // and year are read. A checker made earlier would go on answering for the previous case.
        Cliente(c.uf, c.ano);
        auto v = Cria(-1, c.planoPadrao);
        bool r = false;
        // ErroDe runs the call and gives the text of the conversion error, which is empty when
        // there was none. The answer leaves through the captured r, which keeps its false if the
        // call throws before the assignment.
        const std::string erro = ErroDe([&] { r = v->VERIFICA_GRUPO_VINCULO(c.codigo, c.restos); });
        EXPECT_EQ(erro, c.erro);
        // The first character is tested: an empty expected text means that no error is due, and
        // then alone does r hold an answer worth comparing.
        if (!*c.erro) {
            EXPECT_EQ(r, c.aceito);
        }
    }
    // One checker asked every code of its client, with and without ARestos, forwards and then backwards,
    // answers each as a fresh one does (an error every time).
    for (const auto& [grupo, doCliente] : CasosPorClienteIdaEVolta(casos)) {
        Cliente(grupo->uf, grupo->ano);
        auto v = Cria(-1, grupo->planoPadrao);
        // The same checker is kept for the whole list, so anything it remembers from one code is
        // still there for the next. Going backwards as well puts each pair of neighbours in both
        // orders, which brings out a remembered value that depends on which code came first.
        for (const Caso* c : doCliente) {
            SCOPED_TRACE(std::string("one checker: ") + c->uf + " " + c->ano + " '" + c->codigo + "'" +
                         (c->restos ? " restos" : ""));
            bool r = false;
            const std::string erro = ErroDe([&] { r = v->VERIFICA_GRUPO_VINCULO(c->codigo, c->restos); });
            EXPECT_EQ(erro, c->erro);
            if (!*c->erro) {
                EXPECT_EQ(r, c->aceito);
            }
        }
    }
}

// Three things must meet for the exemption: the state MG, the configured tax number and a year not
// after 2017, as the same chamber in 2018 shows. Another body gets a plain false even with the
// year abc, which raises a conversion error in many other checks. The exemption also turns off the
// link between revenue and source, which would otherwise apply in MG in 2017.
TEST_F(Verificacoes, TheExemptChamberOfMG) {
    Cliente("MG", "2017", kCnpjCamara);
    auto v = Cria();
    EXPECT_TRUE(v->Verifica_CamaraTirvelMG());
    EXPECT_TRUE(v->VERIFICA_GRUPO_VINCULO("", false));  // up to 2019 the chamber takes every group
    EXPECT_TRUE(v->VERIFICA_GRUPO_VINCULO("94", false));
    EXPECT_FALSE(v->UtilizaVinculoReceitaFonte());
    Cliente("MG", "2018", kCnpjCamara);
    EXPECT_FALSE(Cria()->Verifica_CamaraTirvelMG());
    Cliente("MG", "abc", "11.222.333/0001-44");
    EXPECT_FALSE(Cria()->Verifica_CamaraTirvelMG());
    // With no setting, no body is exempt, not even one without a tax number.
    Cliente("MG", "2017", "");
    TConfiguracaoVerificacoes semCamara;
    semCamara.credenciais.usuario = "SYSDBA";
    // Built directly instead of through Cria, so that the configuration can be one that names no
    // chamber. The user name has to be set by hand for the connection. false and -1 are the
    // standard-chart flag and the absent partition, the same values other tests give to Cria.
    TVerificacoesCadastro v2("1", inst_.FiscalPath().string(), inst_.ChartPath().string(), false, -1, semCamara);
    EXPECT_FALSE(v2.Verifica_CamaraTirvelMG());
}

// One code leads to two answers, group and use identifier: 29 gives 30 and 3. The code is read as
// a number, so 048 finds the entry of 48. A code without an entry and a blank one give an empty
// text, but a code that is not a number raises the conversion error, so callers must expect both
// outcomes.
TEST_F(Verificacoes, SicomGroupsOfMG) {
    Cliente("MG", "2022");
    auto v = Cria();
    EXPECT_EQ(v->RetornaFongrupo_SICOMMG("29"), "30");
    EXPECT_EQ(v->RetornaFoniduso_SICOMMG("29"), "3");
    EXPECT_EQ(v->RetornaFongrupo_SICOMMG("048"), "11");
    EXPECT_EQ(v->RetornaFongrupo_SICOMMG("9"), "");
    EXPECT_EQ(v->RetornaFongrupo_SICOMMG("94"), "");
    EXPECT_EQ(v->RetornaFongrupo_SICOMMG(" "), "");
    EXPECT_EQ(ErroDe([&] { v->RetornaFongrupo_SICOMMG("1A"); }), "'1A' is not a valid integer value");
    // The mapping ends with 2022: one year later the same code 29, which had an entry, gives an
    // empty text.
    Cliente("MG", "2023");
    EXPECT_EQ(Cria()->RetornaFongrupo_SICOMMG("29"), "");
}

// A client of MG in 2022 with six revenue links, most of which must not be found. Each of the
// links 130 to 150 differs from the first ones in one deciding column, so an answer that contains
// one of them tells which condition of the look-up was lost.
class VinculosReceita : public Verificacoes {
protected:
    void SetUp() override {
        Cliente("MG", "2022");
        auto& c = inst_.Chart();
        // The table is emptied first because the tests compare complete lists; any link already in
        // the chart database could turn up in them.
        c.ExecuteImmediate("DELETE FROM TABRECEITA_FONTE");
        // For MG in 2022 just 110 and 120 qualify. 130 has S as its origin, 140 belongs to 2021,
        // and 150 and 160 belong to GO. The two GO links differ in FRG, which the filter test
        // relies on to tell them apart.
        Link("1112.50.01", "2022", "MG", "N", "1", "1", "110");
        Link("1112.50.01", "2022", "MG", "N", "1", "2", "120");
        Link("1112.50.01", "2022", "MG", "S", "1", "3", "130");
        Link("1112.50.01", "2021", "MG", "N", "1", "4", "140");
        Link("1112.50.01", "2022", "GO", "N", "1", "1", "150");
        Link("1112.50.01", "2022", "GO", "N", "2", "1", "160");
    }
    // The values are pasted into the statement between apostrophes, so none of them may contain
    // one. An empty grupo is stored as an empty text, not as NULL; one of the tests below depends
    // on such a link.
    void Link(const char* codre, const char* ano, const char* uf, const char* origem, const char* frg, const char* frc,
              const char* grupo) {
        inst_.Chart().ExecuteImmediate(std::string("INSERT INTO TABRECEITA_FONTE (CODRE, EXERCICIO, UF, FONTE_ORIGEM, FRG, FRC, VINGRUPO) VALUES ('") +
                                       codre + "', '" + ano + "', '" + uf + "', '" + origem + "', '" + frg + "', '" +
                                       frc + "', '" + grupo + "')");
    }
};

TEST_F(VinculosReceita, TheLookupConditionOfARevenueCode) {
    auto v = Cria();
    // The first argument is the column the condition is written for, the last one the column read
    // from the link table. Each linked value becomes a LIKE with a trailing %, so longer sources
    // that begin with 110 or 120 are let through too. The leading AND lets the result follow an
    // existing WHERE clause.
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", "VINGRUPO"),
              " AND ((VINCODIGO.VINGRUPO LIKE '110%') OR (VINCODIGO.VINGRUPO LIKE '120%')) ");
    // Dots are dropped before comparing: 1.1.1.2.5.0.0.1 and the stored 1112.50.01 are both
    // 11125001. This method gives the plain list of values, from which the condition above and the
    // check below can be understood.
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.5.0.0.1", "VINGRUPO", "VINGRUPO"), "110, 120");
    // The connections are closed at the end.
    EXPECT_FALSE(v->GetConexao().IsOpen());
    EXPECT_TRUE(v->UtilizaVinculoReceitaFonte());
    // The source is trimmed and must begin with a linked value: " 1201 " passes because of 120.
    // Unlike the revenue code it keeps its dots, so 1.10 does not match 110. 130 fails because its
    // link has the origin S. Without a revenue code there is nothing to check against and the
    // source passes.
    EXPECT_TRUE(v->ValidaVinculoReceitaFonte("1112.50.01", "110", "VINGRUPO"));
    EXPECT_TRUE(v->ValidaVinculoReceitaFonte("1112.50.01", " 1201 ", "VINGRUPO"));
    EXPECT_FALSE(v->ValidaVinculoReceitaFonte("1112.50.01", "1.10", "VINGRUPO"));
    EXPECT_FALSE(v->ValidaVinculoReceitaFonte("1112.50.01", "130", "VINGRUPO"));
    EXPECT_TRUE(v->ValidaVinculoReceitaFonte("", "130", "VINGRUPO"));
    // A revenue code with no link gives an empty condition, not one that is false for every row:
    // the caller's query is then left unrestricted.
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "9999.99.99", "VINGRUPO"), "");

    // A link of no value ends the list with ", ": it narrows nothing and accepts no source.
    Link("1112.50.01.9", "2022", "MG", "N", "9", "9", "");
    // 1112.50.01.9 shares the eight digits 11125001 that are compared, so its link is found as
    // well. Its empty value is joined like any other, which leaves the separator after 120 with
    // nothing behind it.
    EXPECT_EQ(v->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO", "VINGRUPO"), "110, 120, ");
    // The empty item must not become LIKE '%', which would match every filled source and cancel
    // the other two conditions.
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", "VINGRUPO"),
              " AND ((VINCODIGO.VINGRUPO LIKE '110%') OR (VINCODIGO.VINGRUPO LIKE '120%')) ");
    // The same care on the checking side: every text begins with an empty one, so if the empty
    // link counted, 999 and any other source would be accepted.
    EXPECT_FALSE(v->ValidaVinculoReceitaFonte("1112.50.01", "999", "VINGRUPO"));
}

TEST_F(VinculosReceita, ADatabaseErrorPassesOnAfterTheConnectionsAreClosed) {
    // Creation succeeds although the chart database does not exist, because that database is
    // needed only once a link is looked up. The open connection on the next line is the starting
    // point: without it, the closed one after the error would prove nothing.
    auto v = Cria(-1, false, {}, (inst_.Root() / "SEM_GRAFICO.FDB").string());
    EXPECT_TRUE(v->GetConexao().IsOpen());
    EXPECT_ANY_THROW(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", "VINGRUPO"));
    EXPECT_FALSE(v->GetConexao().IsOpen());
    // The checker stays usable: the next rule reconnects.
    EXPECT_TRUE(v->VERIFICA_GRUPO_VINCULO("16", false));
    // This rule needs the database again and so forces the reconnection; a new Firebird session
    // starts without the variables of the old one. The line below therefore checks that the
    // context was set again and not just that the connection works.
    EXPECT_EQ(v->RETORNA_FONTE_STN("1.500"), "1.500");
    EXPECT_EQ(Contexto(*v, "SESSION_LOG"), "N");
}

// A column name cannot be a bound parameter in SQL: it becomes part of the statement text, so it
// has to be checked before use and anything else is refused with invalid_argument. A name with an
// apostrophe, an added condition or a second clause fails. CGC shows that a well-formed name is
// not enough either, it must be one of the columns the method accepts.
TEST_F(VinculosReceita, NamesOfColumnsOnlyAndBoundValues) {
    auto v = Cria();
    EXPECT_THROW(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO'", "1112.50.01", "VINGRUPO"),
                 std::invalid_argument);
    EXPECT_THROW(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO) OR (1=1", "1112.50.01", "VINGRUPO"),
                 std::invalid_argument);
    EXPECT_THROW(v->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO FROM RDB$DATABASE --", "VINGRUPO"),
                 std::invalid_argument);
    EXPECT_THROW(v->RetornaFiltroVincReceita("1112.50.01", "CGC", "CGC"), std::invalid_argument);
    // Creation leaves the connection open, so finding it closed here means that a refused name
    // takes the same way out as a database error does.
    EXPECT_FALSE(v->GetConexao().IsOpen());
}

TEST_F(VinculosReceita, GoFiltersAndOtherStates) {
    Cliente("GO", "2022");
    auto go = Cria();
    // A filter is written as column=value. Column names are matched without regard to case, a
    // filter with a blank value is dropped, and so is one on an unknown column. What remains is
    // FRG = 2 and FRC = 1, which only link 160 meets. Had "FRC= " been applied, the list would be
    // empty.
    const std::vector<std::string> filtros = {"FRG=2", "frc=1", "FRC= ", "XYZ=1"};
    EXPECT_EQ(go->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO", "VINGRUPO", &filtros), "160");
    EXPECT_EQ(go->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO", "VINGRUPO"), "150, 160");
    // A filter value holding a quote reaches the database only as a bound value.
    const std::vector<std::string> aspas = {"FRG=' OR ''='"};
    // Read as SQL, the text after FRG= would be true for every row and return 150 and 160. Bound,
    // it is just an odd value that no link has, hence the empty list.
    EXPECT_EQ(go->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO", "VINGRUPO", &aspas), "");
    // The column name is trimmed and compared without case. In GO this column restricts nothing:
    // 999 passes although the links of the state hold just 150 and 160, the values the list above
    // still returns.
    EXPECT_TRUE(go->ValidaVinculoReceitaFonte("1112.50.01", "999", " vingrupo "));

    // Neither SP nor GO's application-code lookup ask the chart database (it is not even there).
    const std::string semGrafico = (inst_.Root() / "SEM_GRAFICO.FDB").string();
    auto goSem = Cria(-1, false, {}, semGrafico);
    // The missing file serves as a detector: opening the chart database would throw, as the test
    // above on a missing chart shows, so getting any answer means that it was not asked.
    EXPECT_EQ(goSem->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", " vingrupo "), "");
    Cliente("SP", "2022");
    auto sp = Cria(-1, false, {}, semGrafico);
    EXPECT_EQ(sp->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", "VINGRUPO"), "");
    EXPECT_EQ(sp->RetornaFiltroVincReceita("1112.50.01", "VINGRUPO", "VINGRUPO"), "");
    EXPECT_TRUE(sp->ValidaVinculoReceitaFonte("1112.50.01", "999", "VINGRUPO"));
    // Even when nothing is looked up, the connection opened at creation ends up closed, so callers
    // find the same state after these methods whatever the client's state is.
    EXPECT_FALSE(sp->GetConexao().IsOpen());
    EXPECT_FALSE(sp->UtilizaVinculoReceitaFonte());
}

// How much of the revenue code the link look-up compares: MG ten digits of a code that begins with 9 (not 999),
// eight of any other; GO eight and seven; a shorter code whole. A link of no origin is never returned.
TEST_F(VinculosReceita, TheRevenueCodePrefixByStateAndFirstDigits) {
    // The links made by SetUp are replaced as well, so that the lists below consist of nothing but
    // the links written here. The codes share beginnings on purpose and part at the eighth, ninth
    // or tenth digit.
    inst_.Chart().ExecuteImmediate("DELETE FROM TABRECEITA_FONTE");
    for (const char* uf : {"MG", "GO"}) {
        Link("9123.4567.89", "2022", uf, "N", "1", "1", "201");
        Link("9123.4567.00", "2022", uf, "N", "1", "1", "202");
        Link("9991.2345.67", "2022", uf, "N", "1", "1", "203");
        Link("9991.2399", "2022", uf, "N", "1", "1", "204");
        Link("2345.6701.99", "2022", uf, "N", "1", "1", "205");
        Link("2345.6709", "2022", uf, "N", "1", "1", "206");
        Link("2345.6701.00", "2022", uf, "N", "1", "1", "207");
        // FONTE_ORIGEM is NULL here, which Link cannot write. In SQL a comparison with NULL is
        // neither true nor false, so a condition on the origin drops this row, and revenue 3333
        // finds nothing in spite of its equal code.
        inst_.Chart().ExecuteImmediate(std::string("INSERT INTO TABRECEITA_FONTE (CODRE, EXERCICIO, UF, FONTE_ORIGEM, VINGRUPO) "
                                                   "VALUES ('3333', '2022', '") + uf + "', NULL, '208')");
    }
    struct Caso {
        const char* uf;
        const char* receita;
        const char* vinculos;
    };
    // In MG, 9123456789 is compared with ten digits and finds 201 alone; GO uses eight, 91234567,
    // and finds 202 too. 99912345678 begins with 999, so MG compares 99912345, which keeps 204
    // out. 2345670199 is cut to 23456701 in MG, giving 207 and 205, and to 2345670 in GO, which
    // lets in 206. The lists follow the revenue code and not the order of insertion: 202 belongs
    // to the code ending in 00 and precedes 201, whose code ends in 89.
    const Caso casos[] = {
        {"MG", "9123456789", "201"},        {"MG", "9123.4567.89.012", "201"}, {"MG", "91234567", "202, 201"},
        {"MG", "99912345678", "203"},       {"MG", "2345670199", "207, 205"},  {"MG", "91", "202, 201"},
        {"MG", "3333", ""},                 {"GO", "9123456789", "202, 201"},  {"GO", "99912345678", "203"},
        {"GO", "2345670199", "207, 205, 206"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.receita);
        Cliente(c.uf, "2022");
        EXPECT_EQ(Cria()->RetornaFiltroVincReceita(c.receita, "VINGRUPO", "VINGRUPO"), c.vinculos);
    }
    // The source must begin with a linked value; holding it further on is not enough.
    Cliente("MG", "2022");
    auto v = Cria();
    // For this revenue the only link is 201. 2015 starts with it; 1201 has it from the second
    // character on and is refused.
    EXPECT_TRUE(v->ValidaVinculoReceitaFonte("9123456789", "2015", "VINGRUPO"));
    EXPECT_FALSE(v->ValidaVinculoReceitaFonte("9123456789", "1201", "VINGRUPO"));
}

// The link applies in MG up to 2022 (not to the exempt chamber) and in GO up to 2023, in no other state.
TEST_F(Verificacoes, TheRevenueLinkAppliesByStateAndYear) {
    struct Caso {
        const char* uf;
        const char* ano;
        const char* cgc;
        bool aplica;
    };
    // The last accepted and the first refused year stand side by side for MG and GO. The chamber
    // appears twice because its exemption ends before the rule does: in 2017 the link does not
    // apply to it, in 2018 it applies as to any other body of the state.
    const Caso casos[] = {{"MG", "2022", "11.222.333/0001-44", true}, {"MG", "2023", "11.222.333/0001-44", false},
                          {"MG", "2017", kCnpjCamara, false},         {"MG", "2018", kCnpjCamara, true},
                          {"GO", "2023", "11.222.333/0001-44", true}, {"GO", "2024", "11.222.333/0001-44", false},
                          {"SP", "2020", "11.222.333/0001-44", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " " + c.cgc);
        Cliente(c.uf, c.ano, c.cgc);
        EXPECT_EQ(Cria()->UtilizaVinculoReceitaFonte(), c.aplica);
    }
}

// The extra codes are group 19 for the source and 190 with 000 for the application code.
// Valida_Fonte_Extra demands them for extra entries, Valida_Fonte_Orcam forbids them for budget
// entries. Both take the kind of entry, which selects the wording, and give the message through
// the last argument.
TEST_F(Verificacoes, ExtraSourcesOfSP) {
    Cliente("SP", "2021");
    // The value has blanks around the S: it is trimmed before it is compared and so counts as
    // switched on.
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 0, 'CONTAS', 'CONTROLE_EXTRA', ' S ')");
    auto v = Cria();
    std::string msg;
    EXPECT_TRUE(v->Obriga_fonte_extra_tce());
    // The name of the item is matched without regard to case. VINGRUPOVINCODIGO asks for group and
    // code joined, 190 and 000 giving 190000, and a name that has no extra value gives an empty
    // text.
    EXPECT_EQ(v->Retorna_Fonte_Extra("fongrupo"), "19");
    EXPECT_EQ(v->Retorna_Fonte_Extra("VINGRUPOVINCODIGO"), "190000");
    EXPECT_EQ(v->Retorna_Fonte_Extra("FONRO"), "");
    EXPECT_TRUE(v->Valida_Fonte_Extra("", "19", "", "", "190", "000", "FICHA", msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(v->Valida_Fonte_Extra("", "19", "", "", "190", "001", "FICHA", msg));
    EXPECT_EQ(msg,
              "Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!\r"
              "C.A.Grupo Extra: 190 e C.A.Código Extra: 000");
    // Codes are compared as text, so 019 is not 19 even though the numbers are equal. The kind is
    // matched without regard to case: pagamento selects the payment wording.
    EXPECT_FALSE(v->Valida_Fonte_Extra("", "019", "", "", "190", "000", "pagamento", msg));
    EXPECT_EQ(msg,
              "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Grupo "
              "da Fonte de Recurso Extra!\rF.R.Grupo Extra: 19");
    // An unknown kind is still checked and refused, but has no wording, so the message stays
    // empty. A caller must go by the returned value and not take an empty message for acceptance.
    EXPECT_FALSE(v->Valida_Fonte_Extra("", "1", "", "", "190", "000", "OUTRO", msg));
    EXPECT_EQ(msg, "");
    // Both the group 19 and the application group 190 are forbidden here; the source group is
    // reported first. The next case, with group 20, gets as far as the message on the application
    // code.
    EXPECT_FALSE(v->Valida_Fonte_Orcam("", "19", "", "", "190", "", "FICHA", msg));
    EXPECT_EQ(msg, "Não é permitido cadastrar ficha orçamentária com Grupo da Fonte de Recurso Extra! \rF.R.Grupo Extra: 19");
    EXPECT_FALSE(v->Valida_Fonte_Orcam("", "20", "", "", "190", "", "RECEITA", msg));
    EXPECT_EQ(msg,
              "Não é permitido lançar receita orçamentária em conta bancária com Grupo do Código de Aplicação Extra! "
              "\rC.A.Grupo Extra: 190");
    EXPECT_FALSE(v->Valida_Fonte_Orcam("", "19", "", "", "", "", "OUTRO", msg));
    EXPECT_EQ(msg, "");
    EXPECT_TRUE(v->Valida_Fonte_Orcam("", "20", "", "", "200", "", "FICHA", msg));

    // The value read is remembered: a change in the database is seen by a new checker only.
    inst_.Fiscal().ExecuteImmediate("UPDATE CONFIG_QVOR SET VALOR = 's'");
    EXPECT_TRUE(v->Obriga_fonte_extra_tce());
    auto minuscula = Cria();
    // Only a capital S switches the control on. Trimming is done, as the first value showed, but
    // no change of case.
    EXPECT_FALSE(minuscula->Obriga_fonte_extra_tce());
    // With the parameter off, extra entries may use any source, so 20 with 200 passes. The ban on
    // extra sources in budget entries does not depend on the parameter: the next line still
    // refuses 19.
    EXPECT_TRUE(minuscula->Valida_Fonte_Extra("", "20", "", "", "200", "000", "FICHA", msg));
    EXPECT_FALSE(minuscula->Valida_Fonte_Orcam("", "19", "", "", "", "", "FICHA", msg));

    // In SP the extra sources begin with 2021. A year earlier nothing is demanded or forbidden:
    // the budget check accepts 19, and Fonte_Extra_Valida accepts 1, which is not the extra group.
    // Outside SP there is no extra code to return at all.
    Cliente("SP", "2020");
    auto v2020 = Cria();
    EXPECT_FALSE(v2020->Existe_Fonte_Extra());
    EXPECT_TRUE(v2020->Valida_Fonte_Orcam("", "19", "", "", "190", "", "FICHA", msg));
    EXPECT_TRUE(v2020->Fonte_Extra_Valida("FONGRUPO", "1"));
    Cliente("MG", "2026");
    EXPECT_EQ(Cria()->Retorna_Fonte_Extra("FONGRUPO"), "");
}

// Every message the two extra-source checks can give, by kind of check, for the cases the test above leaves out.
TEST_F(Verificacoes, ExtraSourceMessagesByKindOfCheck) {
    Cliente("SP", "2021");
    auto v = Cria();
    // No parameter yet: nothing is remembered, and the next call reads it again.
    EXPECT_FALSE(v->Obriga_fonte_extra_tce());
    inst_.Fiscal().ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 0, 'CONTAS', 'CONTROLE_EXTRA', 'S')");
    // The same checker now sees the row inserted after its first call. Had it kept the earlier no
    // as an answer, this would be false; a value that was found is kept, as the test above shows.
    EXPECT_TRUE(v->Obriga_fonte_extra_tce());
    // orcamentaria chooses the method, the next four fields are its arguments, and msg is the
    // exact text, with the bare carriage return that separates its parts. In the payment row, 190
    // and 00 join to 19000, which is not 190000; in the accepted RECEITA row, 19 and 0000 join to
    // exactly that.
    struct Caso {
        bool orcamentaria;  // Valida_Fonte_Orcam, else Valida_Fonte_Extra
        const char *tipo, *fongrupo, *vingrupo, *vincodigo;
        bool aceito;
        const char* msg;
    } casos[] = {
        {false, "FICHA", "1", "190", "000", false,
         "Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso Extra!\r"
         "F.R.Grupo Extra: 19"},
        {false, "RECEITA", "1", "190", "000", false,
         "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Grupo da "
         "Fonte de Recurso Extra!\rF.R.Grupo Extra: 19"},
        {false, "RECEITA", "19", "191", "000", false,
         "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Código de "
         "Aplicação Extra!\rC.A.Grupo Extra: 190 e C.A.Código Extra: 000"},
        {false, "PAGAMENTO", "19", "190", "00", false,
         "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Código de "
         "Aplicação Extra!\rC.A.Grupo Extra: 190 e C.A.Código Extra: 000"},
        {false, "RECEITA", "19", "19", "0000", true, ""},  // group and code are compared written together
        {true, "FICHA", "20", "190", "", false,
         "Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação Extra! \rC.A.Grupo Extra: 190"},
        {true, "RECEITA", "19", "", "", false,
         "Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte de Recurso Extra! \r"
         "F.R.Grupo Extra: 19"},
        {true, "PAGAMENTO", "19", "200", "", false,
         "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo da Fonte "
         "de Recurso Extra! \rF.R.Grupo Extra: 19"},
        {true, "PAGAMENTO", "20", "190", "", false,
         "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo do Código "
         "de Aplicação Extra! \rC.A.Grupo Extra: 190"},
        {true, "FICHA", "19 ", " 190", "000", true, ""},  // the item's codes as written
    };
    for (const auto& c : casos) {
        // The message starts with a leftover text, so an accepted case must empty it and not
        // merely leave it alone. Callers may thus reuse one string for several checks.
        std::string msg = "anterior";
        // The two methods take their arguments in the same order, which lets one table serve both.
        // The first, third and fourth codes are left empty in every row.
        const bool r = c.orcamentaria ? v->Valida_Fonte_Orcam("", c.fongrupo, "", "", c.vingrupo, c.vincodigo, c.tipo, msg)
                                      : v->Valida_Fonte_Extra("", c.fongrupo, "", "", c.vingrupo, c.vincodigo, c.tipo, msg);
        EXPECT_EQ(r, c.aceito) << c.orcamentaria << " " << c.tipo << " " << c.fongrupo << " " << c.vingrupo;
        EXPECT_EQ(msg, c.msg) << c.orcamentaria << " " << c.tipo << " " << c.fongrupo << " " << c.vingrupo;
    }

    // Outside SP the year is not read, and both checks pass with the message emptied; in SP a year that is no
    // number makes them fail.
    Cliente("MG", "abc");
    auto mg = Cria();
    std::string msg = "anterior";
    EXPECT_FALSE(mg->Existe_Fonte_Extra());
    EXPECT_TRUE(mg->Valida_Fonte_Extra("", "1", "", "", "190", "001", "FICHA", msg));
    EXPECT_EQ(msg, "");
    // The call before has emptied the message, so it is filled again; otherwise the second check
    // could pass without touching it.
    msg = "anterior";
    EXPECT_TRUE(mg->Valida_Fonte_Orcam("", "19", "", "", "190", "", "FICHA", msg));
    EXPECT_EQ(msg, "");
    Cliente("SP", "abc");
    auto sp = Cria();
    // In SP the year decides whether extra sources exist, so it has to be converted and the error
    // reaches the caller. The budget check goes through the same decision and passes the error on,
    // without turning it into a refusal with a message.
    EXPECT_EQ(ErroDe([&] { sp->Existe_Fonte_Extra(); }), "'abc' is not a valid integer value");
    EXPECT_EQ(ErroDe([&] { sp->Valida_Fonte_Orcam("", "19", "", "", "", "", "FICHA", msg); }),
              "'abc' is not a valid integer value");
}

TEST_F(Verificacoes, NationalTreasurySources) {
    struct Caso {
        const char* ano;
        const char* codigo;
        bool aceito;
    };
    // From 2022 on a source is a leading 1, 2 or 9 and three digits, with or without the dot;
    // 3.500 is refused for its first digit. In 2019 the long form is needed: 1.001.0000 passes and
    // 1.001 does not. Before 2019 nothing is checked, so even an empty code passes in 2018. Codes
    // also start in a given year: 1.762 is refused in 2024 and accepted in 2025.
    const Caso fontes[] = {{"2022", "1.500", true},       {"2022", "2.500", true},  {"2022", "9.500", true},
                           {"2022", "1500", true},        {"2022", "3.500", false}, {"2019", "1.001", false},
                           {"2019", "1.001.0000", true},  {"2019", "", false},      {"2018", "", true},
                           {"2024", "1.762", false},      {"2025", "1.762", true},  {"2021", "9.001.0000", false},
                           {"2020", "1.410.0111", false}, {"2019", "2.410.0111", true}, {"2026", "1.863", true},
                           {"2021", "1.118.0000", true},  {"2021", "2.129.0060", true}, {"2020", "1.214.2100", true}};
    for (const Caso& c : fontes) {
        Cliente("SP", c.ano);
        EXPECT_EQ(Cria()->VALIDA_FONTESTN(c.codigo), c.aceito) << c.ano << " " << c.codigo;
    }
    // The struct is the same, but codigo now holds a complement. 1070 is accepted from 2022 and
    // 1071 from 2026, each with the year before as the refused case. In 2019 complements are not
    // restricted, so 9999 passes.
    const Caso complementos[] = {{"2021", "1070", false}, {"2022", "1070", true}, {"2025", "1071", false},
                                 {"2026", "1071", true},  {"2019", "9999", true}};
    for (const Caso& c : complementos) {
        Cliente("SP", c.ano);
        EXPECT_EQ(Cria()->VALIDA_COMPL_FONTESTN(c.codigo), c.aceito) << c.ano << " " << c.codigo;
    }
    Cliente("SP", "2019");
    // Dots are removed first, which leaves 10010000999. That is above 2147483647, the largest
    // 32-bit integer, so the conversion fails and the error quotes the code without its dots.
    EXPECT_EQ(ErroDe([&] { Cria()->VALIDA_FONTESTN("1.001.0000.999"); }), "'10010000999' is not a valid integer value");

    for (const char* ano : {"2025", "2026"}) {
        Cliente("SP", ano);
        const std::string lista = Cria()->RETORNA_LISTA_FONTE_STN();
        // Searching for 762 with the closing quote but without the leading digit covers 1.762,
        // 2.762 and 9.762 in one go, and the quote keeps the digits from matching in the middle of
        // a longer code.
        EXPECT_EQ(lista.find("762'"), std::string::npos) << ano;
        EXPECT_EQ(lista.find("'9.863'"), std::string::npos) << ano;
        EXPECT_NE(lista.find("'9.804'"), std::string::npos) << ano;
    }
    Cliente("SP", "2024");
    const std::string l2024 = Cria()->RETORNA_LISTA_FONTE_STN();
    EXPECT_NE(l2024.find("'1.761'"), std::string::npos);
    EXPECT_NE(l2024.find("'9.721'"), std::string::npos);
    EXPECT_EQ(l2024.find("'1.762'"), std::string::npos);
    Cliente("SP", "2019");
    const std::string l2019 = Cria()->RETORNA_LISTA_FONTE_STN();
    // Two entries of ten characters with two quotes each and one comma make 25 characters.
    // Comparing the start of the list fixes the quoting, the separator without a blank, the order
    // and the absence of a leading comma, which matters because the text is shaped for an SQL IN
    // list.
    EXPECT_EQ(l2019.substr(0, 25), "'1.001.0000','1.090.0000'");
    EXPECT_NE(l2019.find("'2.990.0000'"), std::string::npos);
    Cliente("SP", "2018");
    EXPECT_EQ(Cria()->RETORNA_LISTA_FONTE_STN(), "");
}

// In 2019 a short code is completed from the table FONTE_STN: 1.001 gives 1.001.0000. A code
// without a row gives an empty text, while a blank one comes back as it was given. In 2018 and
// 2020 the code is returned unchanged, even 9.999, which has no row.
TEST_F(Verificacoes, NationalTreasuryTableLookUp) {
    auto& f = inst_.Fiscal();
    f.ExecuteImmediate("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (1, 0, '1.001.0000')");
    Cliente("SP", "2019");
    auto v = Cria();
    EXPECT_EQ(v->RETORNA_FONTE_STN("1.001"), "1.001.0000");
    EXPECT_EQ(v->RETORNA_FONTE_STN("1.090"), "");
    EXPECT_EQ(v->RETORNA_FONTE_STN(" "), " ");
    // Kept until the loader drops it.
    f.ExecuteImmediate("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (2, 0, '1.090.0000')");
    v->FechaConexoes();
    // The new row is in the table, yet the answer is still empty: the rows read earlier belong to
    // the checker, not to the connection, so closing and reopening does not refresh them. After
    // loading rows, DescartaCacheFonteSTN has to be called before the next look-up.
    EXPECT_EQ(v->RETORNA_FONTE_STN("1.090"), "");
    v->DescartaCacheFonteSTN();
    EXPECT_EQ(v->RETORNA_FONTE_STN("1.090"), "1.090.0000");
    Cliente("SP", "2020");
    EXPECT_EQ(Cria()->RETORNA_FONTE_STN("9.999"), "9.999");
    Cliente("SP", "2018");
    EXPECT_EQ(Cria()->RETORNA_FONTE_STN("1.001"), "1.001");

    // Each partition finds its own rows only.
    f.ExecuteImmediate("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN) VALUES (3, 1, '1.111.0000')");
    Cliente("SP", "2019", "11.222.333/0001-44", true);
    // Rows 1 and 2 belong to partition 0 and row 3 to partition 1. Each checker is asked for a
    // code of its own and one of the other, so a look-up that forgot the partition would return a
    // code where an empty text is expected.
    auto v0 = Cria(0);
    EXPECT_EQ(v0->RETORNA_FONTE_STN("1.111"), "");
    EXPECT_EQ(v0->RETORNA_FONTE_STN("1.001"), "1.001.0000");
    auto v1 = Cria(1);
    EXPECT_EQ(v1->RETORNA_FONTE_STN("1.111"), "1.111.0000");
    EXPECT_EQ(v1->RETORNA_FONTE_STN("1.001"), "");
}

TEST_F(Verificacoes, NationalTreasuryDerivation) {
    Cliente("RS", "2022");
    auto rs = Cria();
    // The last argument is the source already typed in. When it is empty the derived one is
    // returned as a proposal: in RS, 1 and 0500 give 1.500. When it is equal there is nothing to
    // say and the result is empty; when it differs the result is a question for the user. The
    // caller must therefore tell a code from a question by whether it passed a typed value.
    EXPECT_EQ(rs->RETORNA_FONTE_STN_TCE("", "1", "0500", "", ""), "1.500");
    EXPECT_EQ(rs->RETORNA_FONTE_STN_TCE("", "1", "0500", "", "1.500"), "");
    EXPECT_EQ(rs->RETORNA_FONTE_STN_TCE("", "1", "0500", "", "1.501"),
              "Fonte STN (1.501) incompatível com a Fonte de Recurso (1.500) informada. Continuar mesmo assim ?");
    // 3 and 0500 would give 3.500, which is no accepted source, so nothing is proposed.
    EXPECT_EQ(rs->RETORNA_FONTE_STN_TCE("", "3", "0500", "", ""), "");
    // The complement is the first four characters of the source of resources: 11110000 gives 1111.
    EXPECT_EQ(rs->RETORNA_COMPL_STN_TCE("", "11110000", ""), "1111");

    Cliente("PI", "2022");
    auto pi = Cria();
    // 7001 differs from the typed 1111 just as 7006 does below, but no question is asked for it.
    // The two cases keep a difference alone from being enough to raise the question in PI.
    EXPECT_EQ(pi->RETORNA_COMPL_STN_TCE("", "70011234", "1111"), "");
    EXPECT_EQ(pi->RETORNA_FONTE_STN_TCE("", "500", "", "", ""), "1.500");
    EXPECT_EQ(pi->RETORNA_COMPL_STN_TCE("", "70061234", "1111"),
              "Complemento da Fonte STN (1111) incompatível com o Complemento da Fonte de Recurso (7006) informado. "
              "Continuar mesmo assim ?");
    // An accepted complement that differs from the one typed: in PI no question for those of its exempt list.
    struct Aceito {
        const char* uf;
        const char* fonro;
        bool pergunta;
    };
    // The list written in the loop header lives until the loop ends, so the references to its
    // elements stay valid. 1070 appears for both PI and BA: the same codes give no question in the
    // first and one in the second, so the exempt list is a rule of PI and not of the complement.
    for (const Aceito& c : {Aceito{"PI", "10701234", false}, Aceito{"PI", "31101234", false},
                            Aceito{"PI", "11211234", true}, Aceito{"BA", "10701234", true}}) {
        Cliente(c.uf, "2022");
        // The question quotes the derived complement, the first four digits, and not the whole
        // source: 10701234 appears in it as 1070.
        const std::string C = std::string(c.fonro).substr(0, 4);
        EXPECT_EQ(Cria()->RETORNA_COMPL_STN_TCE("", c.fonro, "1111"),
                  c.pergunta ? "Complemento da Fonte STN (1111) incompatível com o Complemento da Fonte de Recurso (" +
                                   C + ") informado. Continuar mesmo assim ?"
                             : std::string())
            << c.uf << " " << c.fonro;
    }

    Cliente("SP", "2022");
    auto sp = Cria();
    // In SP the complement comes from the first argument and not from the source of resources. It
    // is compared with the typed one as a number, so 01111 equals 1111 and raises no question, and
    // 1A cannot be converted and gives an error instead of a question.
    EXPECT_EQ(sp->RETORNA_COMPL_STN_TCE("1111", "", ""), "1111");
    EXPECT_EQ(sp->RETORNA_COMPL_STN_TCE("1111", "", "01111"), "");
    EXPECT_EQ(sp->RETORNA_FONTE_STN_TCE("1", "500", "", "", ""), "1.500");
    EXPECT_EQ(ErroDe([&] { sp->RETORNA_COMPL_STN_TCE("1111", "", "1A"); }), "'1A' is not a valid integer value");

    Cliente("CE", "2022");
    // CE keeps the complement at the end of the source: 00001111 gives 1111, where RS and PI read
    // the first four characters.
    EXPECT_EQ(Cria()->RETORNA_COMPL_STN_TCE("", "00001111", ""), "1111");
    Cliente("SE", "2022");
    // In SE the source is taken from the fourth argument, whose four digits 1500 become 1.500; the
    // parts used by the other states are empty here.
    EXPECT_EQ(Cria()->RETORNA_FONTE_STN_TCE("", "", "", "1500", ""), "1.500");
}

// The checks of source-classification codes, functions and sub-functions, one table of cases.
TEST_F(Verificacoes, SourceClassificationFunctionAndSubFunctionCodes) {
    // The values are also printed as numbers in the failure trace, counted from 0 in this order: 2
    // means Codigo and 3 Fonro. The table test further down has its own enumeration with another
    // order, so the same number means something else there.
    enum Verificacao { IdUso, Grupo, Codigo, Fonro, Funcao, Subfuncao };
    // The last three fields have default values, so a row names them only when it needs them. To
    // give anoSubfuncao, a row must also write the two fields before it.
    struct Caso {
        Verificacao verificacao;
        const char* uf;
        const char* ano;
        const char* codigo;
        bool aceito;
        const char* erro = "";         // the conversion error, when there is one
        bool planoPadrao = false;
        const char* anoSubfuncao = "";  // ANO of the sub-function check
    };
    const std::string semInteiro = "' is not a valid integer value";
    // Rows stand on both sides of a limit: use identifier 6 in MT is accepted in 2014, refused in
    // 2015 and accepted in 2016. Others fix how a code is read. In PA the source 2001ABCD fails on
    // ABCD, so its last four characters are converted on their own. In CE 2500000000 exceeds a
    // 32-bit integer and is an error in 2019, yet in 2020 it is simply refused and in 2022
    // accepted. For sub-functions the separate year wins over the client's: 245 in SP 2026 is
    // accepted with 2025 and refused with 2024.
    const Caso casos[] = {
        // use identifier
        {IdUso, "SC", "2026", "A1", true}, {IdUso, "SC", "2026", "", true},
        {IdUso, "PI", "2018", "1", false}, {IdUso, "PI", "2018", "", false},
        {IdUso, "PI", "2019", "2", true}, {IdUso, "PI", "2019", "", false, "'' is not a valid integer value"},
        {IdUso, "PI", "2022", "9", true}, {IdUso, "PI", "2022", "", false},
        {IdUso, "RO", "2024", "ABCD", true}, {IdUso, "RO", "2024", "12345", false},
        {IdUso, "MS", "2021", "   ", true}, {IdUso, "MS", "2021", "5 ", true}, {IdUso, "MS", "2022", "   ", false},
        {IdUso, "MS", "2021", "X", false, "'X' is not a valid integer value for Integer type"},
        {IdUso, "MG", "2022", "4", true}, {IdUso, "MG", "2022", "", true}, {IdUso, "MG", "2022", "5", false},
        {IdUso, "MG", "2022", "-1", false}, {IdUso, "MG", "2023", "1", true}, {IdUso, "MG", "2023", "4", false},
        {IdUso, "MT", "2015", "6", false}, {IdUso, "MT", "2016", "6", true}, {IdUso, "MT", "2016", "9", true},
        {IdUso, "MT", "2022", "8", true}, {IdUso, "MT", "2022", "0", false}, {IdUso, "MT", "2014", "6", true},
        {IdUso, "PA", "abc", "1", true}, {IdUso, "PI", "abc", "1", false, "'abc' is not a valid integer value"},
        {IdUso, "RO", "2023", "", false},
        // source group
        {Grupo, "SC", "2026", "A1", true}, {Grupo, "SC", "2026", "", true},
        {Grupo, "PB", "2020", "1", true}, {Grupo, "PB", "2020", "01", false}, {Grupo, "PB", "2020", " 1", false},
        {Grupo, "PB", "2023", "", false, "'' is not a valid integer value"},
        {Grupo, "RS", "2023", "9", true}, {Grupo, "RS", "2023", "   ", true}, {Grupo, "RS", "2023", "09", false},
        {Grupo, "RN", "2021", "12", true}, {Grupo, "RN", "2021", "1000", true}, {Grupo, "RN", "2021", "001", true},
        {Grupo, "RN", "2021", "090", true}, {Grupo, "RN", "2021", "100", false}, {Grupo, "RN", "2024", "12", false},
        {Grupo, "RN", "2025", "12", true}, {Grupo, "RN", "2024", "ABC", false, "'ABC' is not a valid integer value"},
        {Grupo, "CE", "2025", "500", false}, {Grupo, "CE", "2024", "500", true}, {Grupo, "CE", "2024", "704", false},
        {Grupo, "ES", "2026", " 1", true}, {Grupo, "ES", "2026", "1 ", false, "'1 ' is not a valid integer value for Integer type"},
        {Grupo, "MS", "2020", " 1", true}, {Grupo, "MS", "2020", "1 ", true},
        {Grupo, "RR", "2019", "1A", true, "", true}, {Grupo, "RR", "2019", "1A", false, "'1A' is not a valid integer value"},
        {Grupo, "RR", "2019", "", false, "", true},
        {Grupo, "BA", "2025", "545", true}, {Grupo, "BA", "2025", "546", false},
        {Grupo, "BA", "2026", "545", true}, {Grupo, "BA", "2026", "546", true},
        {Grupo, "MG", "2025", "503", true}, {Grupo, "MG", "2025", "713", false},
        {Grupo, "PI", "2021", "129", true}, {Grupo, "PI", "2020", "129", false},
        // the length of the code as written: " 12" has three characters and is read as 12
        {Grupo, "RN", "2021", " 12", false},
        // source code
        {Codigo, "SC", "2026", "A1", true}, {Codigo, "MA", "2017", "X", true}, {Codigo, "MA", "2017", "", true},
        {Codigo, "RN", "2021", "0040", true}, {Codigo, "RN", "2021", "0040 ", true}, {Codigo, "RN", "2021", "    ", true},
        {Codigo, "RN", "2021", "40", false}, {Codigo, "RN", "2021", "", false}, {Codigo, "RN", "abc", "", false},
        {Codigo, "RR", "2023", "1001", true}, {Codigo, "RR", "2023", " 1001", true}, {Codigo, "RR", "2023", "01001", false},
        {Codigo, "RR", "2023", "", false}, {Codigo, "RR", "2023", "1001 ", false, "'1001 ' is not a valid integer value"},
        {Codigo, "RR", "2021", "", true}, {Codigo, "RR", "2022", "01001", true}, {Codigo, "RR", "2022", "", false},
        {Codigo, "RS", "2025", "1500", true}, {Codigo, "RS", "2025", "500", false}, {Codigo, "RS", "2025", "4500", false},
        {Codigo, "RS", "2025", "9899", true}, {Codigo, "RS", "2024", "0503", true}, {Codigo, "RS", "2024", "503", false},
        {Codigo, "MG", "2024", "075", true}, {Codigo, "MG", "2024", "75", false}, {Codigo, "MG", "2024", "0075", false},
        {Codigo, "MG", "2022", "1", true}, {Codigo, "MG", "2022", "0002", true}, {Codigo, "MG", "2022", "3", false},
        {Codigo, "MS", "2023", "7350", true}, {Codigo, "MS", "2023", "0000", true}, {Codigo, "MS", "2023", "0", false},
        {Codigo, "MS", "2025", "7350", false}, {Codigo, "MS", "2025", "7011", true},
        {Codigo, "MA", "2022", "0", true}, {Codigo, "MA", "2022", "0000", true}, {Codigo, "MA", "2022", "1", false},
        {Codigo, "MA", "2022", "  ", false}, {Codigo, "MA", "2023", "", true},
        {Codigo, "TO", "2025", "9015", true}, {Codigo, "TO", "2025", "1010", false}, {Codigo, "PB", "2025", "1010", true},
        {Codigo, "RO", "2015", "1", false}, {Codigo, "RO", "2016", "18", false}, {Codigo, "RO", "2016", "19", true},
        {Codigo, "RO", "2017", "18", true},
        {Codigo, "ES", "2026", "1111 ", true}, {Codigo, "BA", "2026", "1111 ", false, "'1111 ' is not a valid integer value"},
        {Codigo, "PA", "2026", "X", false, "'X' is not a valid integer value for Integer type"},
        {Codigo, "PA", "2026", "5 ", true}, {Codigo, "GO", "2021", "79", true}, {Codigo, "GO", "2020", "79", false},
        {Codigo, "MG", "2024", " 75", true}, {Codigo, "RS", "2023", " 500", true}, {Codigo, "RS", "2023", "500", false},
        {Codigo, "MT", "2014", "13", true}, {Codigo, "MT", "2016", "13", false}, {Codigo, "MT", "2016", "27", true},
        {Codigo, "MT", "2015", "27", false}, {Codigo, "MT", "2017", "44", true}, {Codigo, "MT", "2018", "46", true},
        {Codigo, "MT", "2018", "13", false}, {Codigo, "MT", "2010", "13", true},
        // source of resources
        {Fonro, "SP", "2026", "", true}, {Fonro, "SP", "2026", "ABC", true}, {Fonro, "RS", "2026", "", true},
        {Fonro, "RS", "2024", "1001", true}, {Fonro, "RS", "2024", "01001", true}, {Fonro, "RS", "2024", "2122", false},
        {Fonro, "RO", "2022", "2122", true}, {Fonro, "RS", "2023", "12", false}, {Fonro, "RS", "2023", "000", true},
        {Fonro, "RS", "2024", " 1001", true}, {Fonro, "RS", "2024", "1001 ", false, "'1001 ' is not a valid integer value"},
        {Fonro, "BA", "2022", "ABC", true}, {Fonro, "BA", "2023", "", false},
        {Fonro, "BA", "2023", "ABC", false, "'ABC' is not a valid integer value"},
        {Fonro, "MA", "2022", "0", true}, {Fonro, "MA", "2022", "00", true}, {Fonro, "MA", "2022", "1001", false},
        {Fonro, "MA", "2017", "", false}, {Fonro, "MA", "2017", "ABC", true}, {Fonro, "MA", "2023", " ", true},
        {Fonro, "MA", "2021", "1211", true}, {Fonro, "MA", "2020", "135000099", true},
        {Fonro, "RO", "2015", "1", false}, {Fonro, "RO", "2016", "85", true}, {Fonro, "RO", "2016", "99", true},
        {Fonro, "RO", "2016", "86", false}, {Fonro, "RO", "2019", "9999", true}, {Fonro, "RO", "2019", "99", false},
        {Fonro, "RO", "2026", "3231", true}, {Fonro, "PE", "2020", "ABC", false}, {Fonro, "SE", "2019", "ABC", true},
        {Fonro, "PA", "2018", "1001", true}, {Fonro, "PA", "2018", "10012030", true}, {Fonro, "PA", "2018", "2001", false},
        {Fonro, "PA", "2018", "20012017", true}, {Fonro, "PA", "2018", "20012018", false},
        {Fonro, "PA", "2018", "2001    ", false}, {Fonro, "PA", "2018", "1002", false},
        {Fonro, "PA", "2018", "2001ABCD", false, "'ABCD' is not a valid integer value"},
        {Fonro, "AL", "2021", "", true}, {Fonro, "AL", "2022", "15000000", true}, {Fonro, "AL", "2022", "25401070", true},
        {Fonro, "AL", "2022", "35000000", false}, {Fonro, "AL", "2022", "15000", true}, {Fonro, "AL", "2022", "1500", false},
        {Fonro, "AL", "2022", "1500100A", false}, {Fonro, "AL", "2022", "150010010", true},
        {Fonro, "AL", "2022", "1", false, "'' is not a valid integer value"},
        {Fonro, "CE", "2019", "1001000000", true},
        {Fonro, "CE", "2019", "2500000000", false, "'2500000000' is not a valid integer value"},
        {Fonro, "CE", "2020", "2410000001", true}, {Fonro, "CE", "2020", "2500000000", false},
        {Fonro, "CE", "2022", "2500000000", true}, {Fonro, "CE", "2022", "1899000002", true},
        {Fonro, "CE", "2022", "2899000002", false}, {Fonro, "PE", "2025", "15401071", true},
        {Fonro, "PE", "2025", "25401071", false}, {Fonro, "PA", "2022", "15000000", true},
        {Fonro, "PA", "2022", "25000000", false}, {Fonro, "MT", "2016", "2000", true}, {Fonro, "MT", "2016", "22000", false},
        {Fonro, "MT", "2026", "1001750", true}, {Fonro, "MT", "2026", "1002119", true}, {Fonro, "MT", "2024", "702", false},
        {Fonro, "PI", "abc", "1111", false, "'abc' is not a valid integer value"},
        {IdUso, "MG", "2025", "1", true}, {Grupo, "MG", "2025", "500", true}, {Codigo, "MG", "2025", "075", true},
        {Fonro, "MG", "2025", "1001", true}, {Fonro, "MG", "2025", "9999", false},
        {Fonro, "SE", "2022", "95993120", true}, {Fonro, "SE", "2021", "29903120", true}, {Fonro, "SE", "2021", "99903120", false},
        {Fonro, "SE", "2026", "95401072", true}, {Fonro, "SE", "2025", "95401072", false},
        {Fonro, "PA", "2020", "11111111", true}, {Fonro, "PA", "2020", "21111111", false}, {Fonro, "PA", "2020", "99999999", false},
        {Fonro, "PA", "2031", "27220000", true}, {Fonro, "CE", "2019", "1961000000", false},
        {Fonro, "CE", "2019", "1990000003", true}, {Fonro, "CE", "2021", "1001000000", true},
        {Fonro, "CE", "2021", "12345678901", false}, {Fonro, "PE", "2026", "98990000", true},
        // functions
        {Funcao, "SP", "2026", "1A", true}, {Funcao, "SP", "2026", "-1", true}, {Funcao, "SP", "2026", "10.5", false},
        {Funcao, "SP", "2026", "0", false}, {Funcao, "SP", "2026", "ABC", false}, {Funcao, "SP", "2026", "99", true},
        {Funcao, "SP", "2026", "77", false}, {Funcao, "MT", "2026", "77", true}, {Funcao, "RR", "2026", "ABC", false, "", true},
        {Funcao, "RR", "2013", "0", true}, {Funcao, "RR", "2013", "10.5", true}, {Funcao, "RR", "2014", "0", false},
        {Funcao, "RR", "2014", "10.5", false}, {Funcao, "RR", "2020", "0", true, "", true},
        {Funcao, "SP", "2026", "123456789012", false, "'123456789012' is not a valid integer value"},
        {Funcao, "ES", "2026", "123456789012", false, "'123456789012' is not a valid integer value for Integer type"},
        {Funcao, "RR", "2013", "123456789012", true}, {Funcao, "SP", "2026", "000000000001", true},
        {Funcao, "SP", "abc", "1", true}, {Funcao, "RR", "2014", "77", false},
        // sub-functions
        {Subfuncao, "SP", "2026", "245", true, "", false, "2025"}, {Subfuncao, "SP", "2026", "245", false, "", false, "2024"},
        {Subfuncao, "CE", "2026", "245", false, "", false, "2024"}, {Subfuncao, "SP", "2026", "12.2", true},
        {Subfuncao, "SP", "2025", "246", true}, {Subfuncao, "SP", "2024", "246", false},
        {Subfuncao, "SP", "2024", "246", true, "", false, "2025"},
        {Subfuncao, "PA", "2026", "847", false, "", false, "2017"}, {Subfuncao, "PA", "2026", "997", false, "", false, "2017"},
        {Subfuncao, "PA", "2026", "847", true, "", false, "2018"}, {Subfuncao, "PA", "2026", "997", true, "", false, "2018"},
        {Subfuncao, "SP", "2026", "604", true, "", false, "2023"}, {Subfuncao, "SP", "2026", "601", false, "", false, "2023"},
        {Subfuncao, "SP", "2026", "604", true, "", false, "2022"}, {Subfuncao, "SP", "2026", "601", true, "", false, "2022"},
        {Subfuncao, "SP", "2026", "604", false, "", false, "2025"}, {Subfuncao, "SP", "2026", "601", false, "", false, "2025"},
        {Subfuncao, "MT", "2010", "779", true}, {Subfuncao, "MT", "2020", "779", true}, {Subfuncao, "MT", "2026", "779", true},
        {Subfuncao, "MT", "2015", "368", true}, {Subfuncao, "MT", "2016", "368", false},
        {Subfuncao, "MS", "2025", "601", true}, {Subfuncao, "MS", "2024", "601", false},
        {Subfuncao, "SC", "2013", "601", true}, {Subfuncao, "SC", "2014", "601", false},
        {Subfuncao, "RR", "2020", "847", false}, {Subfuncao, "RR", "2020", "0", true, "", true},
        {Subfuncao, "RR", "2020", "245", true, "", true, "2024"}, {Subfuncao, "SP", "2026", "..", false},
        {Subfuncao, "SP", "2026", "122", false, "'20A5' is not a valid integer value", false, "20A5"},
    };
    // First pass: each case gets a client and a checker of its own, so an answer cannot be
    // influenced by an earlier question. The second pass below repeats the cases without that
    // separation, and a failure in that pass alone points to something the checker remembers.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.verificacao) + " " + c.uf + " " + c.ano + " '" + c.codigo + "'" +
                     (c.planoPadrao ? " plano padrão" : "") + " " + c.anoSubfuncao);
        Cliente(c.uf, c.ano);
        auto v = Cria(-1, c.planoPadrao);
        bool r = false;
        const std::string erro = ErroDe([&] {
            // One switch sends the code to the method under test, inside ErroDe so that an error
            // of any of the six is caught alike. Only the sub-function check takes a year; an
            // empty one means the client's year.
            switch (c.verificacao) {
                case IdUso: r = v->VALIDA_IDUSO_FR(c.codigo); break;
                case Grupo: r = v->VALIDA_GRUPO_FR(c.codigo); break;
                case Codigo: r = v->VALIDA_CODIGO_FR(c.codigo); break;
                case Fonro: r = v->VALIDA_FONRO_FR(c.codigo); break;
                case Funcao: r = v->VALIDA_FUNCAO(c.codigo); break;
                case Subfuncao: r = v->VALIDA_SUBFUNCAO(c.codigo, c.anoSubfuncao); break;
            }
        });
        EXPECT_EQ(erro, c.erro);
        if (!*c.erro) {
            EXPECT_EQ(r, c.aceito);
        }
    }
    // One checker asked every code of its client, forwards and then backwards, answers each as a fresh
    // one does: what a check found for the client's state and year stays its own, and an error comes
    // back every time it is asked.
    for (const auto& [grupo, doCliente] : CasosPorClienteIdaEVolta(casos)) {
        Cliente(grupo->uf, grupo->ano);
        // One checker now serves all six kinds of check for the client. They share its state and
        // year, so a value kept by one check must not be taken up by another.
        auto v = Cria(-1, grupo->planoPadrao);
        for (const Caso* c : doCliente) {
            SCOPED_TRACE(std::string("one checker: ") + std::to_string(c->verificacao) + " " + c->uf + " " + c->ano + " '" +
                         c->codigo + "' " + c->anoSubfuncao);
            bool r = false;
            const std::string erro = ErroDe([&] {
                switch (c->verificacao) {
                    case IdUso: r = v->VALIDA_IDUSO_FR(c->codigo); break;
                    case Grupo: r = v->VALIDA_GRUPO_FR(c->codigo); break;
                    case Codigo: r = v->VALIDA_CODIGO_FR(c->codigo); break;
                    case Fonro: r = v->VALIDA_FONRO_FR(c->codigo); break;
                    case Funcao: r = v->VALIDA_FUNCAO(c->codigo); break;
                    case Subfuncao: r = v->VALIDA_SUBFUNCAO(c->codigo, c->anoSubfuncao); break;
                }
            });
            EXPECT_EQ(erro, c->erro);
            if (!*c->erro) {
                EXPECT_EQ(r, c->aceito);
            }
        }
    }
}

// Every row of the tables of use identifiers, source groups, functions, sub-functions, application-code
// groups and source codes at the first year it rules (the last one for a range open downwards): the
// empty code and the codes that tell the row from the rows before and after it. A case is "code=answer",
// the answer A (accepted), R (refused) or E (the conversion error); "=R" is the empty code refused.
TEST_F(Verificacoes, CodeTablesRowByRow) {
    // Compared with the enumeration of the test above, this one drops Fonro and adds GrupoVinculo,
    // and Codigo stands last. In the failure trace 5 therefore means Codigo.
    enum Verificacao { IdUso, Grupo, Funcao, Subfuncao, GrupoVinculo, Codigo };
    struct Linha {
        Verificacao verificacao;
        const char* uf;
        const char* ano;
        bool planoPadrao;
        bool restos;  // ARestos of the application-code group check
        const char* casos;
    };
    // Neighbouring rows of a state repeat a code with the other answer, which pins the year of the
    // change. For PI, 250 is accepted in the row of 2014, refused in that of 2016 and accepted
    // again in 2017, where 115 is still refused until 2018. When a rule gets a new year range, add
    // a row for its first year, with a code that the range before it answers differently, and keep
    // the two rows consistent.
    const Linha linhas[] = {
        {IdUso, "PA", "2026", false, false, "=R 6=R"},
        {IdUso, "MG", "2022", false, false, "=A 0=A"},
        {IdUso, "MG", "2023", false, false, "=R 0=R"},
        {IdUso, "MS", "2013", false, false, "=A 0=R"},
        {IdUso, "MS", "2014", false, false, "=A 0=A"},
        {IdUso, "MS", "2022", false, false, "=R 0=A"},
        {IdUso, "MS", "2023", false, false, "=R 0=R"},
        {IdUso, "MA", "2019", false, false, "=R A1=A"},
        {IdUso, "MA", "2020", false, false, "=R 1=R 0=A"},
        {IdUso, "MA", "2022", false, false, "=R 0=R"},
        {IdUso, "MT", "2014", false, false, "=R 6=A"},
        {IdUso, "MT", "2015", false, false, "=R 6=R 9=R"},
        {IdUso, "MT", "2016", false, false, "=R 6=A 0=A"},
        {IdUso, "MT", "2022", false, false, "=R 0=R"},
        {IdUso, "GO", "2026", false, false, "=R 6=R"},
        {IdUso, "RN", "2018", false, false, "=A A1=A"},
        {IdUso, "RN", "2019", false, false, "=E 0=R 3=R"},
        {IdUso, "RN", "2021", false, false, "=A A1=A 0=A"},
        {IdUso, "RN", "2022", false, false, "=R 0=R"},
        {IdUso, "CE", "2018", false, false, "=A A1=A"},
        {IdUso, "CE", "2019", false, false, "=R 0=R"},
        {IdUso, "PI", "2018", false, false, "=R A1=R"},
        {IdUso, "PI", "2019", false, false, "=E 1=A 9=R"},
        {IdUso, "PI", "2022", false, false, "=R 9=A"},
        {IdUso, "BA", "2022", false, false, "=A A1=A"},
        {IdUso, "BA", "2023", false, false, "=R 0=R"},
        {IdUso, "TO", "2021", false, false, "=A A1=A"},
        {IdUso, "TO", "2022", false, false, "=E 0=R"},
        {IdUso, "RR", "2018", false, false, "=A A1=A"},
        {IdUso, "RR", "2019", false, false, "=R 0=R 9=R"},
        {IdUso, "RR", "2022", false, false, "=R 9=A"},
        {IdUso, "PB", "2021", false, false, "=A A1=A"},
        {IdUso, "PB", "2022", false, false, "=E 0=R"},
        {IdUso, "RO", "2021", false, false, "=A A1=A"},
        {IdUso, "RO", "2022", false, false, "=R 7=R 8=R"},
        {IdUso, "RO", "2024", false, false, "=A A1=A"},
        {IdUso, "AM", "2024", false, false, "=A A1=A"},
        {IdUso, "AM", "2025", false, false, "=E 0=R"},
        {Grupo, "CE", "2021", false, false, "=R A1=R"},
        {Grupo, "CE", "2022", false, false, "=R 500=A 502=R"},
        {Grupo, "CE", "2023", false, false, "=R 502=A 704=A"},
        {Grupo, "CE", "2024", false, false, "=R 704=R 500=A"},
        {Grupo, "CE", "2025", false, false, "=R A1=R"},
        {Grupo, "ES", "2026", false, false, "=R 0=R"},
        {Grupo, "PB", "2017", false, false, "=A A1=A"},
        {Grupo, "PB", "2018", false, false, "=R A1=R 1=A"},
        {Grupo, "PB", "2022", false, false, "=E 1=R 502=R"},
        {Grupo, "PB", "2023", false, false, "=E 502=A 720=R"},
        {Grupo, "PB", "2024", false, false, "=E 720=A 503=R"},
        {Grupo, "PB", "2025", false, false, "=E 503=A 863=R"},
        {Grupo, "PB", "2026", false, false, "=E 863=A"},
        {Grupo, "PI", "2013", false, false, "=A A1=A"},
        {Grupo, "PI", "2014", false, false, "=R 0=R 2=A"},
        {Grupo, "PI", "2018", false, false, "=R 2=R 90=R"},
        {Grupo, "PI", "2019", false, false, "=R 90=A 110=A"},
        {Grupo, "PI", "2020", false, false, "=R 110=R 118=R"},
        {Grupo, "PI", "2021", false, false, "=R 118=A 1=A"},
        {Grupo, "PI", "2022", false, false, "=R 1=R 502=R"},
        {Grupo, "PI", "2023", false, false, "=R 502=A 720=R"},
        {Grupo, "PI", "2024", false, false, "=R 720=A 503=R"},
        {Grupo, "PI", "2025", false, false, "=R 503=A 863=R"},
        {Grupo, "PI", "2026", false, false, "=R 863=A"},
        {Grupo, "BA", "2022", false, false, "=R A1=R"},
        {Grupo, "BA", "2023", false, false, "=R 500=A 720=R"},
        {Grupo, "BA", "2024", false, false, "=R 720=A 545=R"},
        {Grupo, "BA", "2025", false, false, "=R 545=A 503=R"},
        {Grupo, "BA", "2026", false, false, "=R 503=A"},
        {Grupo, "TO", "2021", false, false, "=A A1=A"},
        {Grupo, "TO", "2022", false, false, "=R 0=R 502=R"},
        {Grupo, "TO", "2023", false, false, "=R 502=A 503=R"},
        {Grupo, "TO", "2025", false, false, "=R 503=A"},
        {Grupo, "RR", "2013", false, false, "=A A1=A"},
        {Grupo, "RR", "2014", true, false, "=R A1=A"},
        {Grupo, "RR", "2014", false, false, "=R 0=R 12=R"},
        {Grupo, "RR", "2017", false, false, "=R 12=A 2=A"},
        {Grupo, "RR", "2018", false, false, "=R 2=R 90=R"},
        {Grupo, "RR", "2019", false, false, "=R 90=A 116=R"},
        {Grupo, "RR", "2021", false, false, "=R 116=A 1=A"},
        {Grupo, "RR", "2022", false, false, "=R 1=R 502=R"},
        {Grupo, "RR", "2023", false, false, "=R 502=A 503=R"},
        {Grupo, "RR", "2025", false, false, "=R 503=A"},
        {Grupo, "RO", "2015", false, false, "=A A1=A"},
        {Grupo, "RO", "2016", false, false, "=A 0=R 3=A"},
        {Grupo, "RO", "2022", false, false, "=A 3=R"},
        {Grupo, "RN", "2020", false, false, "=A 100=A"},
        {Grupo, "RN", "2021", false, false, "=A 100=R A1=A"},
        {Grupo, "RN", "2022", false, false, "=A A1=R 502=R"},
        {Grupo, "RN", "2023", false, false, "=A 502=A 720=R"},
        {Grupo, "RN", "2024", false, false, "=A 720=A A1=R"},
        {Grupo, "RN", "2025", false, false, "=A A1=A 0=A"},
        {Grupo, "RN", "2026", false, false, "=A A1=R"},
        {Grupo, "MA", "2019", false, false, "=R 0=A"},
        {Grupo, "MA", "2020", false, false, "=R 0=R 1=A"},
        {Grupo, "MA", "2022", false, false, "=R 1=R 502=R"},
        {Grupo, "MA", "2023", false, false, "=R 502=A 720=R"},
        {Grupo, "MA", "2024", false, false, "=R 720=A 503=R"},
        {Grupo, "MA", "2025", false, false, "=R 503=A 863=R"},
        {Grupo, "MA", "2026", false, false, "=R 863=A"},
        {Grupo, "PA", "2026", false, false, "=R 0=R"},
        {Grupo, "SP", "2017", false, false, "=R 8=R"},
        {Grupo, "SP", "2018", false, false, "=R 8=A 19=R"},
        {Grupo, "SP", "2021", false, false, "=R 19=A"},
        {Grupo, "MS", "2013", false, false, "=R 0=A"},
        {Grupo, "MS", "2014", false, false, "=R 0=R 1=A"},
        {Grupo, "MS", "2023", false, false, "=R 1=R 720=R"},
        {Grupo, "MS", "2024", false, false, "=R 720=A 503=R"},
        {Grupo, "MS", "2025", false, false, "=R 503=A"},
        {Grupo, "MG", "2022", false, false, "=A 0=A"},
        {Grupo, "MG", "2023", false, false, "=R 0=R 503=R"},
        {Grupo, "MG", "2024", false, false, "=R 503=A 545=R"},
        {Grupo, "MG", "2025", false, false, "=R 545=A"},
        {Grupo, "GO", "2026", false, false, "=A 0=R"},
        {Grupo, "MT", "2017", false, false, "=A 9=A"},
        {Grupo, "MT", "2018", false, false, "=A 9=R 2=R"},
        {Grupo, "MT", "2022", false, false, "=A 2=A"},
        {Grupo, "RS", "2022", false, false, "=A A1=A"},
        {Grupo, "RS", "2023", false, false, "=A A1=R"},
        {Grupo, "AM", "2024", false, false, "=A A1=A"},
        {Grupo, "AM", "2025", false, false, "=R 0=R"},
        {Funcao, "MT", "2026", false, false, "=R 0=R"},
        {Funcao, "RR", "2026", true, false, "=R 0=A"},
        {Funcao, "RR", "2013", false, false, "=R 0=A"},
        {Funcao, "RR", "2014", false, false, "=R 0=R"},
        {Subfuncao, "CE", "2024", false, false, "=R 245=R"},
        {Subfuncao, "CE", "2025", false, false, "=R 245=A"},
        {Subfuncao, "RR", "2013", true, false, "=R"},
        {Subfuncao, "RR", "2014", true, false, "=R A1=A"},
        {Subfuncao, "RR", "2013", false, false, "=R 601=A"},
        {Subfuncao, "RR", "2014", false, false, "=R 601=R 245=R"},
        {Subfuncao, "RR", "2025", false, false, "=R 245=A"},
        {Subfuncao, "ES", "2013", false, false, "=R 601=A"},
        {Subfuncao, "ES", "2014", false, false, "=R 601=R 245=R"},
        {Subfuncao, "ES", "2025", false, false, "=R 245=A"},
        {Subfuncao, "PI", "2013", false, false, "=R 601=A"},
        {Subfuncao, "PI", "2014", false, false, "=R 601=R 245=R"},
        {Subfuncao, "PI", "2025", false, false, "=R 245=A"},
        {Subfuncao, "MS", "2019", false, false, "=R 601=A"},
        {Subfuncao, "MS", "2020", false, false, "=R 601=R 245=R"},
        {Subfuncao, "MS", "2025", false, false, "=R 245=A"},
        {Subfuncao, "PA", "2017", false, false, "=R 601=A"},
        {Subfuncao, "PA", "2018", false, false, "=R 601=R 245=R"},
        {Subfuncao, "PA", "2025", false, false, "=R 245=A"},
        {Subfuncao, "MT", "2015", false, false, "=R 368=A"},
        {Subfuncao, "MT", "2016", false, false, "=R 368=R 245=R"},
        {Subfuncao, "MT", "2025", false, false, "=R 245=A"},
        {Subfuncao, "PE", "2013", false, false, "=R 601=A"},
        {Subfuncao, "PE", "2014", false, false, "=R 601=R 245=R"},
        {Subfuncao, "PE", "2025", false, false, "=R 245=A"},
        {Subfuncao, "RJ", "2014", false, false, "=R 601=A"},
        {Subfuncao, "RJ", "2015", false, false, "=R 601=R 245=R"},
        {Subfuncao, "RJ", "2025", false, false, "=R 245=A"},
        {Subfuncao, "SP", "2022", false, false, "=R 601=A"},
        {Subfuncao, "SP", "2023", false, false, "=R 601=R 245=R"},
        {Subfuncao, "SP", "2025", false, false, "=R 245=A"},
        {Subfuncao, "GO", "2024", false, false, "=R 245=R"},
        {Subfuncao, "GO", "2025", false, false, "=R 245=A"},
        {Subfuncao, "MG", "2019", false, false, "=R 368=A"},
        {Subfuncao, "MG", "2020", false, false, "=R 368=R 245=R"},
        {Subfuncao, "MG", "2025", false, false, "=R 245=A"},
        {GrupoVinculo, "PI", "2013", false, false, "=A A1=A"},
        {GrupoVinculo, "PI", "2014", false, false, "=A 1=R 250=A"},
        {GrupoVinculo, "PI", "2016", false, false, "=A 250=R 0250=R"},
        {GrupoVinculo, "PI", "2017", false, false, "=A 250=A 115=R"},
        {GrupoVinculo, "PI", "2018", false, false, "=A 115=A 116=R"},
        {GrupoVinculo, "PI", "2019", false, false, "=A 116=A 100=A"},
        {GrupoVinculo, "PI", "2022", false, false, "=A 100=R 231=R"},
        {GrupoVinculo, "PI", "2026", false, false, "=A 231=A"},
        {GrupoVinculo, "RR", "2026", true, false, "=A A1=A"},
        {GrupoVinculo, "RR", "2013", false, false, "=A A1=A"},
        {GrupoVinculo, "RR", "2014", false, false, "=A 1=R 0=A"},
        {GrupoVinculo, "RR", "2022", false, false, "=A 0=R"},
        {GrupoVinculo, "CE", "2026", false, false, "=A A1=A"},
        {GrupoVinculo, "RN", "2018", false, false, "=A A1=A"},
        {GrupoVinculo, "RN", "2019", false, false, "=E 0=R 961=R"},
        {GrupoVinculo, "RN", "2020", false, false, "=E 961=A 0=R"},
        {GrupoVinculo, "RN", "2021", false, false, "=A A1=A"},
        {GrupoVinculo, "ES", "2026", false, false, "=R 0=R"},
        {GrupoVinculo, "MS", "2013", false, false, "=A A1=A"},
        {GrupoVinculo, "MS", "2014", false, false, "=R 1=R 38=R"},
        {GrupoVinculo, "MS", "2019", false, false, "=R 38=A 83=R"},
        {GrupoVinculo, "MS", "2020", false, false, "=R 83=A 8=A"},
        {GrupoVinculo, "MS", "2021", false, false, "=R 8=R 1=R"},
        {GrupoVinculo, "MS", "2023", false, false, "=A A1=A"},
        {GrupoVinculo, "SP", "2014", false, false, "=A 140=R"},
        {GrupoVinculo, "SP", "2015", false, false, "=A 140=A 212=R"},
        {GrupoVinculo, "SP", "2016", false, false, "=A 212=A 266=R"},
        {GrupoVinculo, "SP", "2017", false, false, "=A 266=A 0=A"},
        {GrupoVinculo, "SP", "2018", false, false, "=A 0=R 201=R"},
        {GrupoVinculo, "SP", "2019", false, false, "=A 201=A 312=R"},
        {GrupoVinculo, "SP", "2020", false, false, "=A 312=A 190=R"},
        {GrupoVinculo, "SP", "2021", false, false, "=A 190=A 112=R"},
        {GrupoVinculo, "SP", "2022", false, false, "=A 112=A 370=R"},
        {GrupoVinculo, "SP", "2023", false, false, "=A 370=A 113=R"},
        {GrupoVinculo, "SP", "2025", false, false, "=A 113=A 804=R"},
        {GrupoVinculo, "SP", "2026", false, false, "=A 804=A"},
        {GrupoVinculo, "SP", "2027", false, false, "=A 201=R"},
        {GrupoVinculo, "SP", "2027", false, true, "=A 380=A"},
        {GrupoVinculo, "GO", "2019", false, false, "=R 81=R"},
        {GrupoVinculo, "GO", "2020", false, false, "=R 81=A 82=R"},
        {GrupoVinculo, "GO", "2021", false, false, "=R 82=A 85=R"},
        {GrupoVinculo, "GO", "2022", false, false, "=R 85=A 33=R"},
        {GrupoVinculo, "GO", "2023", false, false, "=R 33=A"},
        {GrupoVinculo, "RS", "2026", false, false, "=R 10=R"},
        {GrupoVinculo, "MG", "2019", false, false, "=R 5=R"},
        {GrupoVinculo, "MG", "2020", false, false, "=R 5=A 30=R"},
        {GrupoVinculo, "MG", "2021", false, false, "=R 30=A 4=R"},
        {GrupoVinculo, "MG", "2022", false, false, "=R 4=A 9=R"},
        {GrupoVinculo, "MG", "2023", false, false, "=A A1=A"},
        {Codigo, "PB", "2017", false, false, "=R A1=A"},
        {Codigo, "PB", "2018", false, false, "=R 0=R 150=R"},
        {Codigo, "PB", "2020", false, false, "=R 150=A 118=R"},
        {Codigo, "PB", "2021", false, false, "=R 118=A 0=R"},
        {Codigo, "PB", "2022", false, false, "=R 0=A 3210=R"},
        {Codigo, "PB", "2023", false, false, "=R 3210=A 1010=R"},
        {Codigo, "PB", "2025", false, false, "=R 1010=A 1071=R"},
        {Codigo, "PB", "2026", false, false, "=R 1071=A"},
        {Codigo, "RO", "2015", false, false, "=R A1=R"},
        {Codigo, "RO", "2016", false, false, "=R 0=A 18=R"},
        {Codigo, "RO", "2017", false, false, "=R 18=A 46=A"},
        {Codigo, "RO", "2018", false, false, "=R 46=R 7=A"},
        {Codigo, "RO", "2019", false, false, "=R 7=R 18=R"},
        {Codigo, "RO", "2020", false, false, "=R 18=A 0=A"},
        {Codigo, "RO", "2022", false, false, "=R 0=R 502=R"},
        {Codigo, "RO", "2023", false, false, "=R 502=A 704=A"},
        {Codigo, "RO", "2024", false, false, "=R 704=R 503=R"},
        {Codigo, "RO", "2025", false, false, "=R 503=A"},
        {Codigo, "RN", "2020", false, false, "=R A1=A"},
        {Codigo, "RN", "2021", false, false, "=R A1=R 0=R"},
        {Codigo, "RN", "2022", false, false, "=R 0=A 1123=R"},
        {Codigo, "RN", "2023", false, false, "=R 1123=A 1010=R"},
        {Codigo, "RN", "2025", false, false, "=R 1010=A 1071=R"},
        {Codigo, "RN", "2026", false, false, "=R 1071=A 1110=R"},
        {Codigo, "RN", "2027", false, false, "=R 1110=A"},
        {Codigo, "ES", "2026", false, false, "=R 1=R"},
        {Codigo, "MA", "2017", false, false, "=A A1=A"},
        {Codigo, "MA", "2018", false, false, "=R 4=R 32=R"},
        {Codigo, "MA", "2019", false, false, "=R 4=A 34=R"},
        {Codigo, "MA", "2020", false, false, "=R 34=A 1=A"},
        {Codigo, "MA", "2022", false, false, "=R 1=R 2=R"},
        {Codigo, "MA", "2023", false, false, "=A A1=A"},
        {Codigo, "PA", "2026", false, false, "=R 3=R"},
        {Codigo, "RR", "2021", false, false, "=A A1=A"},
        {Codigo, "RR", "2022", false, false, "=R 1=R 0=A"},
        {Codigo, "RR", "2023", false, false, "=R A1=R 1010=R"},
        {Codigo, "RR", "2025", false, false, "=R 1010=A 1071=R"},
        {Codigo, "RR", "2026", false, false, "=R 1071=A"},
        {Codigo, "AM", "2024", false, false, "=A A1=A"},
        {Codigo, "AM", "2025", false, false, "=R A1=R 1071=R"},
        {Codigo, "AM", "2026", false, false, "=R 1071=A"},
        {Codigo, "RS", "2022", false, false, "=R A1=A"},
        {Codigo, "RS", "2023", false, false, "=R A1=R 0503=R"},
        {Codigo, "RS", "2024", false, false, "=R 0503=A 0500=A"},
        {Codigo, "RS", "2025", false, false, "=R 0500=R"},
        {Codigo, "TO", "2021", false, false, "=R A1=A"},
        {Codigo, "TO", "2022", false, false, "=R 1=R 1071=R"},
        {Codigo, "TO", "2025", false, false, "=R 1071=A"},
        {Codigo, "BA", "2019", false, false, "=R 9=R"},
        {Codigo, "BA", "2020", false, false, "=R 9=A"},
        {Codigo, "MT", "2014", false, false, "=R 3=R"},
        {Codigo, "MT", "2015", false, false, "=R 3=A 4=A"},
        {Codigo, "MT", "2016", false, false, "=R 3=R 13=R"},
        {Codigo, "MT", "2017", false, false, "=R 13=A 46=R"},
        {Codigo, "MT", "2018", false, false, "=R 13=R 37=R"},
        {Codigo, "MT", "2019", false, false, "=R 37=A 33=R"},
        {Codigo, "MT", "2020", false, false, "=R 33=A 0=A"},
        {Codigo, "MT", "2022", false, false, "=R 0=R 502=R"},
        {Codigo, "MT", "2023", false, false, "=R 502=A 720=R"},
        {Codigo, "MT", "2024", false, false, "=R 720=A 503=R"},
        {Codigo, "MT", "2025", false, false, "=R 503=A"},
        {Codigo, "MG", "2022", false, false, "=R 1=A"},
        {Codigo, "MG", "2023", false, false, "=R A1=R 052=R"},
        {Codigo, "MG", "2024", false, false, "=R 052=A"},
        {Codigo, "GO", "2019", false, false, "=R 80=R"},
        {Codigo, "GO", "2020", false, false, "=R 80=A 79=R"},
        {Codigo, "GO", "2021", false, false, "=R 79=A 7=R"},
        {Codigo, "GO", "2022", false, false, "=R 7=A 34=R"},
        {Codigo, "GO", "2023", false, false, "=R 34=A 49=R"},
        {Codigo, "GO", "2025", false, false, "=R 49=A"},
        {Codigo, "MS", "2013", false, false, "=R 1=R"},
        {Codigo, "MS", "2014", false, false, "=R 1=A 32=R"},
        {Codigo, "MS", "2019", false, false, "=R 32=A 7=R"},
        {Codigo, "MS", "2020", false, false, "=R 7=A 52=R"},
        {Codigo, "MS", "2021", false, false, "=R 52=A 0=A"},
        {Codigo, "MS", "2023", false, false, "=R A1=R 1010=R"},
        {Codigo, "MS", "2025", false, false, "=R 1010=A"},
    };
    for (const Linha& l : linhas) {
        Cliente(l.uf, l.ano);
        // One checker answers all codes of a row. Each row has a fresh one, because state and year
        // are fixed at creation.
        auto v = Cria(-1, l.planoPadrao);
        // The cases are separated by blanks, so a code that contains a blank cannot be written in
        // this table; such codes are covered by the table of single cases above.
        std::istringstream casos(l.casos);
        std::string caso;
        while (casos >> caso) {
            // The part before the equals sign is the code and the character after it the answer.
            // For "=R" the position is 0, so the code is empty and the answer R; for "A1=A" it is
            // 2. Each case needs the sign followed by one letter.
            const std::size_t igual = caso.rfind('=');
            const std::string codigo = caso.substr(0, igual);
            SCOPED_TRACE(std::to_string(l.verificacao) + " " + l.uf + " " + l.ano + (l.planoPadrao ? " plano padrão" : "") +
                         (l.restos ? " restos" : "") + " '" + codigo + "'");
            // E is the starting value and remains when the call throws, since the assignment after
            // the switch is then skipped. Just the conversion error is caught; any other exception
            // escapes and fails the test, so it cannot pass for an expected E.
            char resposta = 'E';
            try {
                bool r = false;
                switch (l.verificacao) {
                    case IdUso: r = v->VALIDA_IDUSO_FR(codigo); break;
                    case Grupo: r = v->VALIDA_GRUPO_FR(codigo); break;
                    case Funcao: r = v->VALIDA_FUNCAO(codigo); break;
                    // The empty year makes the check fall back on the client's year, which is why
                    // the sub-function rows can state their limits in the year column like the
                    // others: 245 in CE is refused in 2024 and accepted in 2025.
                    case Subfuncao: r = v->VALIDA_SUBFUNCAO(codigo, ""); break;
                    case GrupoVinculo: r = v->VERIFICA_GRUPO_VINCULO(codigo, l.restos); break;
                    case Codigo: r = v->VALIDA_CODIGO_FR(codigo); break;
                }
                resposta = r ? 'A' : 'R';
            } catch (const os::ErroConversao&) {
            }
            EXPECT_EQ(resposta, caso[igual + 1]);
        }
    }
}

// Each range of a source-of-resources list that adds codes to the range before it: the added codes are
// accepted there and in the next range, and refused in the year before.
TEST_F(Verificacoes, SourceOfResourcesCodesAddedByEachRange) {
    // The year is a number here, unlike in the other tables, because the loop below counts one
    // back and one forward from it. It becomes text again when the client is written.
    struct Caso {
        const char* uf;
        int ano;
        std::vector<const char*> codigos;
    };
    // A code is listed once, at the year in which it is first accepted. In RO, 1071 stands under
    // 2026, so 2025 has to refuse it. A code that was already accepted the year before does not
    // belong in the row, as the first of the three years would then fail.
    const Caso casos[] = {
        {"RO", 2023, {"3210", "3220"}},
        {"RO", 2024, {"7001", "7006"}},
        {"RO", 2025, {"1010", "2211", "3101", "3111", "3121", "3130", "3140", "3201", "3202", "3211", "3221", "5001"}},
        {"RO", 2026, {"1071", "1072", "3230", "3231"}},
        {"MT", 2024, {"699", "805", "1001750", "1002750"}},
        {"MT", 2025, {"702", "1010000", "2211000", "3101000", "3111000", "3121000", "3130000", "3140000", "3201000",
                      "3202000", "3211000", "3221000", "5001000"}},
        {"MT", 2026, {"111", "114", "119", "1001111", "1001114", "1001119", "1002111", "1002114", "1002119", "1071000",
                      "1072000", "3230000", "3240000"}},
        {"MG", 2025, {"1071", "1072", "3130", "3140", "5001"}},
        {"MG", 2026, {"3230", "3240"}},
        {"PI", 2026, {"1010", "3230", "3240"}},
        {"RS", 2024, {"1010", "3101", "3111", "3121", "3201", "3202", "3211", "3221"}},
        {"RS", 2025, {"2211", "2301", "2309", "3130", "3140", "5001"}},
        {"RS", 2026, {"1071", "1072", "3230", "3240"}},
    };
    for (const Caso& c : casos) {
        // For RO and 2023 this runs through 2022, 2023 and 2024: refused, accepted, accepted. The
        // third year guards against a later list that was written without the codes of the one
        // before it.
        for (int ano : {c.ano - 1, c.ano, c.ano + 1}) {
            Cliente(c.uf, std::to_string(ano));
            auto v = Cria();
            for (const char* codigo : c.codigos)
                EXPECT_EQ(v->VALIDA_FONRO_FR(codigo), ano != c.ano - 1) << c.uf << " " << ano << " " << codigo;
        }
    }
}

// The chamber exempt in MG is accepted unread, an empty code only as the range answers it.
TEST_F(Verificacoes, TheExemptChamberInTheSourceClassificationChecks) {
    // The state is given in lower case, so the exemption must not depend on how it is written in
    // the client's row.
    Cliente("mg", "2017", kCnpjCamara);
    auto v = Cria();
    // X, 99 and ABC would have to be converted or looked up for another body; here they are
    // accepted without either, so the exemption has to be asked before the code is read.
    EXPECT_TRUE(v->VALIDA_IDUSO_FR("X"));
    EXPECT_TRUE(v->VALIDA_GRUPO_FR("99"));
    EXPECT_TRUE(v->VALIDA_CODIGO_FR("ABC"));
    // The empty code is not covered by the exemption and follows the range of MG for the year:
    // refused as a source code, accepted as a use identifier. The MG rows for 2022 in the table
    // test give the same two answers for an ordinary body.
    EXPECT_FALSE(v->VALIDA_CODIGO_FR(""));
    EXPECT_TRUE(v->VALIDA_IDUSO_FR(""));
}

}  // namespace
}  // namespace qvor::rules
