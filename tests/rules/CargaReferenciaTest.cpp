// The reference-table loaders over every state and fiscal year they have a set for, each on an empty
// database: the rows they write are those of tests/rules/CargaReferencia.tsv (a digest per state, year and
// table of every column but the keys, which the database assigns), and a second run of the same year
// sends no INSERT, UPDATE or DELETE but where a year's set is written on every run.
//
// QVOR_GRAVA_REFERENCIA=<file> writes the digests of this build into that file instead of comparing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "InstalacaoCarga.h"

namespace qvor::rules {
namespace {

namespace fs = std::filesystem;

struct AnosEstado {
    const char* uf;
    int de, ate;
};

// Every state with a block, over the years it has a set for (a year on each side where that shows the
// block's edge).
const std::vector<AnosEstado> kEstados = {
    {"CE", 2018, 2023}, {"RN", 2019, 2027}, {"RR", 2018, 2026}, {"PB", 2018, 2026}, {"PI", 2014, 2014},
    {"PI", 2018, 2026}, {"TO", 2022, 2025}, {"SE", 2020, 2026}, {"BA", 2020, 2026}, {"AL", 2022, 2022},
    {"SP", 2021, 2026}, {"PA", 2018, 2018}, {"PA", 2020, 2025}, {"PE", 2021, 2021}, {"MG", 2019, 2026},
    {"RO", 2022, 2026}, {"RS", 2023, 2027}, {"GO", 2021, 2025}, {"MA", 2018, 2026}, {"MT", 2015, 2020},
    {"MT", 2023, 2027}, {"MS", 2019, 2026}, {"AM", 2025, 2026}};

const char* const kTabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",       "VINGRUPO",
                                "VINCODIGO", "FONTE_STN", "OBJETIVO_ODS", "META_ODS"};

uint64_t Fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class Referencia : public teste::Carga {
protected:
    // The table's rows as texts (every column but the keys, in the table's order; NULL apart from ''),
    // sorted. `vinculadoNuloComoVazio`: FONCODIGO.VINCULADO NULL read as '' (the older writers stored an
    // empty flag as '').
    std::vector<std::string> Linhas(const std::string& tabela, bool vinculadoNuloComoVazio) {
        db::Query q(inst_.Fiscal());
        q.SetSQL("SELECT * FROM " + tabela);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string linha;
            for (int i = 0; i < q.FieldCount(); ++i) {
                db::Field& f = q.FieldAt(i);
                std::string nome = f.Name();
                std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char c) { return std::toupper(c); });
                if (nome.rfind("PK_", 0) == 0 || nome.rfind("FK_", 0) == 0) continue;
                linha += nome + "=";
                if (f.IsNull() && !(vinculadoNuloComoVazio && tabela == "FONCODIGO" && nome == "VINCULADO"))
                    linha += "<NULL>";
                else
                    linha += "'" + f.AsString() + "'";
                linha += '\t';
            }
            r.push_back(std::move(linha));
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    std::string Resumo(const std::string& tabela, bool vinculadoNuloComoVazio) {
        const std::vector<std::string> linhas = Linhas(tabela, vinculadoNuloComoVazio);
        uint64_t h = Fnv("");
        for (const std::string& l : linhas) h = Fnv(l + "\n", h);
        std::ostringstream o;
        o << linhas.size() << '\t' << std::hex << h;
        return o.str();
    }
};

// One key of the digest file: state, year and table.
std::string Chave(const std::string& uf, int ano, const std::string& tabela) {
    return uf + "\t" + std::to_string(ano) + "\t" + tabela;
}

std::map<std::string, std::string> LeReferencia() {
    std::map<std::string, std::string> r;
    std::ifstream f(std::string(QVOR_TESTS_DIR) + "/rules/CargaReferencia.tsv");
    std::string linha;
    while (std::getline(f, linha)) {
        if (linha.empty() || linha[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream s(linha);
        for (std::string p; std::getline(s, p, '\t');) c.push_back(p);
        if (c.size() != 5) continue;
        r[c[0] + "\t" + c[1] + "\t" + c[2]] = c[3] + "\t" + c[4];
    }
    return r;
}

// The write statements of a trace: INSERT, UPDATE, DELETE (and MERGE / UPDATE OR INSERT).
std::vector<std::string> Escritas(const teste::Rastro& rastro) {
    std::vector<std::string> r;
    for (const std::string& t : rastro.Textos()) {
        std::size_t i = 0;
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        std::string w;
        while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i])) && w.size() < 6)
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(t[i++])));
        if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE") r.push_back(t);
    }
    return r;
}

// Every state and year on an empty database: its tables hold today's rows (an empty VINCULADO now
// NULL), and a second run writes nothing (but the sets written on every run: MG's group 060 up to 2019,
// CE's groups of 2019, RO's tables of 2023, 2024 and from 2026).
TEST_F(Referencia, TheLoadersWriteTheirRowsOnceAndTheSameRows) {
    const char* grava = std::getenv("QVOR_GRAVA_REFERENCIA");
    const std::map<std::string, std::string> referencia = grava ? std::map<std::string, std::string>{} : LeReferencia();
    if (!grava) {
        ASSERT_FALSE(referencia.empty()) << "tests/rules/CargaReferencia.tsv";
    }
    std::ostringstream saida;
    saida << "# state\tyear\ttable\trows\tdigest (every column but the keys, rows sorted)\n";
    inst_.CloseAll();
    const fs::path vazio = inst_.FiscalPath().string() + ".vazio";
    fs::copy_file(inst_.FiscalPath(), vazio, fs::copy_options::overwrite_existing);
    bool odsFeito = false;
    for (const AnosEstado& e : kEstados)
        for (int ano = e.de; ano <= e.ate; ++ano) {
            SCOPED_TRACE(std::string(e.uf) + " " + std::to_string(ano));
            inst_.CloseAll();
            fs::copy_file(vazio, inst_.FiscalPath(), fs::copy_options::overwrite_existing);
            Cliente(e.uf, std::to_string(ano));
            inst_.CloseAll();
            {
                auto v = Cria();
                v->ATUALIZA_FONTES();
                if (!odsFeito) v->ATUALIZA_OBJETIVO_META_ODS();
                EXPECT_TRUE(notas_.erros.empty()) << (notas_.erros.empty() ? "" : notas_.erros.front());
                notas_.erros.clear();
            }
            for (const char* t : kTabelas) {
                if (std::string(t).find("ODS") != std::string::npos && odsFeito) continue;
                const std::string chave = Chave(e.uf, ano, t);
                if (grava) {
                    saida << chave << '\t' << Resumo(t, false) << '\n';
                    continue;
                }
                const auto it = referencia.find(chave);
                ASSERT_NE(it, referencia.end()) << chave;
                EXPECT_EQ(Resumo(t, true), it->second) << chave;
            }
            if (!grava) {
                EXPECT_EQ(Valor("SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = ''"), "0");
            }
            odsFeito = true;
            inst_.CloseAll();
            // The same year again: nothing to write.
            if (!grava) {
                teste::Rastro rastro;
                auto v = Cria();
                v->ATUALIZA_FONTES();
                rastro.Desliga();
                std::vector<std::string> escritas = Escritas(rastro);
                if (std::string(e.uf) == "MG" && ano <= 2019) {
                    // up to 2019 the group 060 and its default code are written before the presence test, on
                    // every run; the reload's purge has taken them away again
                    EXPECT_EQ(escritas.size(), 2u);
                    escritas.clear();
                }
                if (std::string(e.uf) == "CE" && ano == 2019) {
                    // 2019's groups are written on every run (their markers are rows no set writes): 410 and
                    // 420 take their Executive names and then their Legislative ones again, in the group and
                    // in its standard code
                    EXPECT_EQ(escritas.size(), 8u);
                    for (const std::string& w : escritas)
                        EXPECT_TRUE(w.rfind("UPDATE \"VINGRUPO\"", 0) == 0 || w.rfind("UPDATE \"VINCODIGO\"", 0) == 0) << w;
                    escritas.clear();
                }
                if (std::string(e.uf) == "RO" && ano != 2022 && ano != 2025) {
                    // the markers of 2023, 2024 and from 2026 (721, 722, 863) are no codes of the year's set:
                    // every run deletes the codes no record uses (here all of them) and inserts the year's
                    // rows again, the same rows
                    std::size_t linhas = 0;
                    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) {
                        const auto it = referencia.find(Chave(e.uf, ano, t));
                        ASSERT_NE(it, referencia.end()) << t;
                        EXPECT_EQ(Resumo(t, true), it->second) << t;
                        linhas += std::stoul(it->second.substr(0, it->second.find('\t')));
                    }
                    ASSERT_EQ(escritas.size(), 4 + linhas);
                    for (std::size_t k = 0; k < escritas.size(); ++k)
                        EXPECT_EQ(escritas[k].rfind(k < 4 ? "DELETE FROM FON" : "INSERT INTO \"FON", 0), 0u) << escritas[k];
                    escritas.clear();
                }
                EXPECT_TRUE(escritas.empty()) << escritas.size() << " write(s), the first: " << escritas.front();
                notas_.erros.clear();
            }
        }
    if (grava) {
        std::ofstream f(grava);
        f << saida.str();
    }
    fs::remove(vazio);
}

// The presence tests that compared a text column with a number, restated with the text bound: over the
// rows the loaders write they find what the old statements found, and a code that is no number no
// longer stops them (the old statement fails on its conversion).
struct Restatement {
    const char* uf;
    int ano;
    const char* antiga;
    const char* nova;
    std::vector<std::string> valores;
};

class Reformuladas : public Referencia {
protected:
    std::vector<std::string> Resultado(const std::string& sql, const std::vector<std::string>& valores) {
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        for (std::size_t k = 0; k < valores.size(); ++k) q.ParamAt(static_cast<int>(k)).SetString(valores[k]);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string linha;
            for (int i = 0; i < q.FieldCount(); ++i) linha += (q.FieldAt(i).IsNull() ? "<NULL>" : q.FieldAt(i).AsString()) + "|";
            r.push_back(linha);
        }
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Reformuladas, FindWhatTheNumericComparisonsFoundOverTheLoadedRows) {
    const std::vector<Restatement> casos = {
        {"CE", 2019, "SELECT * FROM FONRO WHERE FONRO = 1990000003 ", "SELECT * FROM FONRO WHERE FONRO = :FONRO ", {"1990000003"}},
        {"CE", 2020, "SELECT * FROM FONRO WHERE FONRO = 1971000000 ", "SELECT * FROM FONRO WHERE FONRO = :FONRO ", {"1971000000"}},
        {"CE", 2022, "SELECT * FROM FONRO WHERE FONRO = 1500000000 ", "SELECT * FROM FONRO WHERE FONRO = :FONRO ", {"1500000000"}},
        {"CE", 2023, "SELECT * FROM FONRO WHERE FONRO = 1502000000 ", "SELECT * FROM FONRO WHERE FONRO = :FONRO ", {"1502000000"}},
        {"PI", 2020, "select * from foninduso where foninduso = 2", "select * from foninduso where foninduso = :FONINDUSO", {"2"}},
        {"PI", 2022, "select * from foninduso where foninduso = 9", "select * from foninduso where foninduso = :FONINDUSO", {"9"}},
        {"BA", 2024, "select * from foninduso where foninduso = 9", "select * from foninduso where foninduso = :FONINDUSO", {"9"}},
        {"TO", 2024, "select * from foninduso where foninduso = 9 and descricao = 'Recursos Condicionados' ",
         "select * from foninduso where foninduso = :FONINDUSO and descricao = 'Recursos Condicionados' ", {"9"}},
        {"TO", 2024, "select * from fonro where fonro = 0", "select * from fonro where fonro = :FONRO", {"0"}},
        {"MS", 2020, "SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (1, 2)", "SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (:G1, :G2)",
         {"1", "2"}},
        {"PA", 2020, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 99999999",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"99999999"}},
        {"PA", 2021, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 29400002",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"29400002"}},
        {"PA", 2022, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 28990000",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"28990000"}},
        {"PA", 2023, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 16050000",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"16050000"}},
        {"PA", 2025, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 15460000",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"15460000"}},
        {"MA", 2020,
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=135000000 AND UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO "
         "BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND (EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = 35))",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=:FONRO AND UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO "
         "BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND (EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = :FONCODIGO))",
         {"0135000000", "35"}},
        {"MA", 2021,
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=1118 AND UPPER(DESCRICAO) = 'TRANSFERÊNCIAS DO "
         "FUNDEB 70% – COMPLEMENTAÇÃO DA UNIÃO - VAAT'",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=:FONRO AND UPPER(DESCRICAO) = 'TRANSFERÊNCIAS DO "
         "FUNDEB 70% – COMPLEMENTAÇÃO DA UNIÃO - VAAT'",
         {"1118"}},
        {"RS", 2026, "SELECT FONRO FROM FONRO WHERE FONRO = 3230", "SELECT FONRO FROM FONRO WHERE FONRO = :FONRO", {"3230"}},
        {"RS", 2027, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 1110",
         "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO", {"1110"}},
    };
    inst_.CloseAll();
    const fs::path vazio = inst_.FiscalPath().string() + ".vazio";
    fs::copy_file(inst_.FiscalPath(), vazio, fs::copy_options::overwrite_existing);
    std::string feito;
    for (const Restatement& r : casos) {
        SCOPED_TRACE(std::string(r.uf) + " " + std::to_string(r.ano) + ": " + r.nova);
        const std::string chave = std::string(r.uf) + std::to_string(r.ano);
        if (chave != feito) {
            inst_.CloseAll();
            fs::copy_file(vazio, inst_.FiscalPath(), fs::copy_options::overwrite_existing);
            Cliente(r.uf, std::to_string(r.ano));
            inst_.CloseAll();
            Cria()->ATUALIZA_FONTES();
            feito = chave;
        }
        const std::vector<std::string> antiga = Resultado(r.antiga, {});
        EXPECT_FALSE(antiga.empty());
        EXPECT_EQ(Resultado(r.nova, r.valores), antiga);
    }
    // The goals, each found by its code.
    inst_.CloseAll();
    fs::copy_file(vazio, inst_.FiscalPath(), fs::copy_options::overwrite_existing);
    Cria()->ATUALIZA_OBJETIVO_META_ODS();
    for (int o = 1; o <= 17; ++o) {
        const std::vector<std::string> antiga =
            Resultado("select pk_objetivo_ods from objetivo_ods where objetivoods = " + std::to_string(o), {});
        ASSERT_EQ(antiga.size(), 1u) << o;
        EXPECT_EQ(Resultado("select pk_objetivo_ods from objetivo_ods where objetivoods = :OBJETIVOODS", {std::to_string(o)}),
                  antiga);
    }
    // A code that is no number: the numeric comparison fails, the text one goes on.
    Executa("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900001, 0, 'A', 'x')");
    EXPECT_ANY_THROW(Resultado("select * from foninduso where foninduso = 9", {}));
    EXPECT_TRUE(Resultado("select * from foninduso where foninduso = :FONINDUSO", {"9"}).empty());
    fs::remove(vazio);
}

}  // namespace
}  // namespace qvor::rules
