// Whether the court's chart of accounts kept in the fiscal year's database (CONPLA_TCE) has to be loaded
// again: the probes of ProbesPlano, run in order for the body's state, fiscal year and chart.
#include <algorithm>
#include <stdexcept>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

namespace {

constexpr const char* kTabela = "ProbesPlano";

[[noreturn]] void Falha(const std::string& texto) {
    throw std::logic_error(std::string("tabela ") + kTabela + ": " + texto);
}

// Only a to z change and the length stays the same, so a position found in the result is also
// valid in the original text; ComFiltroDB depends on that.
std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The parts of a text separated by `sep`.
std::vector<std::string> Partes(std::string texto, const std::string& sep) {
    // There is at least one part: a text without the separator comes back whole, and an empty text
    // gives one empty part. The separator must not be empty, or the search would never advance.
    std::vector<std::string> r;
    std::size_t ini = 0;
    while (true) {
        const std::size_t p = texto.find(sep, ini);
        r.push_back(texto.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
        if (p == std::string::npos) break;
        ini = p + sep.size();
    }
    return r;
}

// "2016, 2017, 2019 to 2022", "2017 or 2018": the ranges of a cell.
std::vector<TFaixaAnos> LeAnos(std::string celula) {
    // Both separators are brought to one form first: "2017 or 2018" becomes "2017, 2018" and gives
    // two ranges, while "2019 to 2022" stays one part for LeFaixaAnos.
    for (std::size_t p; (p = celula.find(" or ")) != std::string::npos;) celula.replace(p, 4, ", ");
    std::vector<TFaixaAnos> r;
    for (const std::string& parte : Partes(celula, ", ")) r.push_back(LeFaixaAnos(parte, kTabela));
    return r;
}

// "<test>: <effect>", e.g. "no row: update", "empty GRUPO: verdict, else the next row".
void LeRegra(TProbePlano& p, const std::string& regra) {
    // The cut is at the first ": ", so "empty GRUPO: verdict, else the next row" gives the test
    // "empty GRUPO" and the effect "verdict, else the next row".
    const std::size_t dp = regra.find(": ");
    if (dp == std::string::npos) Falha("regra inválida '" + regra + "'");
    const std::string teste = regra.substr(0, dp), efeito = regra.substr(dp + 2);
    if (teste == "row") {
        p.teste = TesteProbe::Linha;
    } else if (teste == "no row") {
        p.teste = TesteProbe::SemLinha;
    } else if (teste.rfind("row with empty ", 0) == 0) {
        p.teste = TesteProbe::LinhaVazia;
        p.coluna = teste.substr(15);
    } else if (teste.rfind("empty ", 0) == 0) {
        p.teste = TesteProbe::Vazio;
        p.coluna = teste.substr(6);
    } else if (teste.size() > 10 && teste.substr(teste.size() - 10) == " 1 or more") {
        // The suffix has 10 characters and what precedes it is the column: "TOTAL 1 or more" gives
        // TOTAL. The size test keeps the column from being empty.
        p.teste = TesteProbe::Existe;
        p.coluna = teste.substr(0, teste.size() - 10);
    } else {
        Falha("teste inválido '" + regra + "'");
    }
    if (efeito == "update") p.efeito = EfeitoProbe::Atualiza;
    else if (efeito == "verdict") p.efeito = EfeitoProbe::Veredito;
    else if (efeito == "verdict, else the next row") p.efeito = EfeitoProbe::VereditoSenaoProxima;
    else if (efeito == "answer") p.efeito = EfeitoProbe::Resposta;
    else Falha("efeito inválido '" + regra + "'");
}

}  // namespace

const std::vector<TProbePlano>& ProbesPlano() {
    // Built on the first call and shared afterwards. If a row is malformed the exception leaves it
    // unbuilt, and the next call reads the data again.
    static const std::vector<TProbePlano> t = [] {
        std::vector<TProbePlano> r;
        for (const auto& c : LeArquivoDados(DadosProbesPlano, kTabela, 5)) {
            TProbePlano p;
            p.passo = static_cast<int>(LeListaValores(c[0], kTabela).Valores().front());
            if (c[1] == "standard chart") {
                p.planoPadrao = true;
            } else if (c[1] != "any") {
                // For "any" the list stays empty, which VERIFICA_SE_ATUALIZA_PLANO takes as no
                // restriction by state.
                for (const std::string& uf : Partes(c[1], ", ")) {
                    if (uf.size() != 2) Falha("estado inválido '" + uf + "'");
                    p.estados.push_back(uf);
                }
            }
            p.anos = LeAnos(c[2]);
            p.sql = c[3];
            LeRegra(p, c[4]);
            // Rows may share a step but never go back to a lower one. VERIFICA_SE_ATUALIZA_PLANO
            // needs this to find the rows of step 1 together at the start.
            if (!r.empty() && r.back().passo > p.passo) Falha("passos fora de ordem");
            r.push_back(std::move(p));
        }
        return r;
    }();
    return t;
}

std::string TVerificacoesCadastro::ComFiltroDB(const std::string& sql) const {
    const std::string m = Maiusculas(sql);
    // The filter has to go before the ordering, so "... WHERE X = 1 ORDER BY Y" is split after the
    // 1; without an ORDER BY it goes at the end.
    std::size_t fimCondicao = m.find(" ORDER BY ");
    if (fimCondicao == std::string::npos) fimCondicao = sql.size();
    const std::string antes = m.substr(0, fimCondicao);
    const bool temWhere = antes.find(" WHERE ") != std::string::npos || antes.find(" WHERE(") != std::string::npos;
    // The alias of the table, when the statement names one ("FROM CONPLA_TCE A WHERE").
    std::string alias;
    const std::size_t from = antes.find(" FROM ");
    if (from != std::string::npos) {
        // In "FROM CONPLA_TCE A WHERE" the second word, A, is the alias. It is found in the
        // capitalised copy but cut from the original, so it keeps the case in which it was
        // written.
        const auto palavras = Partes(antes.substr(from + 6), " ");
        if (palavras.size() > 1 && !palavras[1].empty() && palavras[1] != "WHERE" && palavras[1] != "ORDER")
            alias = sql.substr(from + 6 + palavras[0].size() + 1, palavras[1].size());
    }
    const std::string filtro = MontaFiltroDB(alias, temWhere ? "AND" : "WHERE");
    return sql.substr(0, fimCondicao) + filtro + sql.substr(fimCondicao);
}

bool TVerificacoesCadastro::VERIFICA_SE_ATUALIZA_PLANO() {
    // Closes the query and then the connections on every way out, exceptions included. Both calls
    // swallow their errors because an exception leaving a destructor would end the program.
    struct Fim {
        TVerificacoesCadastro& v;
        ~Fim() {
            try {
                v.Qrx->Close();
            } catch (...) {
            }
            try {
                v.FechaConexoes();
            } catch (...) {
            }
        }
    } fim{*this};
    const std::vector<TProbePlano>& probes = ProbesPlano();
    // The probe's test on the work query.
    auto testa = [&](const TProbePlano& p) {
        Qrx->Close();
        Qrx->SetSQL(ComFiltroDB(p.sql));
        Qrx->Open();
        const bool linha = !Qrx->Eof();
        bool r = false;
        switch (p.teste) {
            case TesteProbe::Linha: r = linha; break;
            case TesteProbe::SemLinha: r = !linha; break;
            // Without a row this test is true and LinhaVazia is false. In both, the row is checked
            // first so that the column is read only when there is one.
            case TesteProbe::Vazio: r = !linha || Trim(Qrx->FieldByName(p.coluna).AsString()).empty(); break;
            case TesteProbe::LinhaVazia: r = linha && Trim(Qrx->FieldByName(p.coluna).AsString()).empty(); break;
            case TesteProbe::Existe: r = linha && Qrx->FieldByName(p.coluna).AsInteger() >= 1; break;
        }
        Qrx->Close();
        return r;
    };
    // Step 1 runs before the fiscal year is read.
    std::size_t i = 0;
    // The first positive probe of step 1 settles the answer. State, years, chart and effect of
    // these rows are not looked at, and i carries on to the loop below.
    for (; i < probes.size() && probes[i].passo == 1; ++i)
        if (testa(probes[i])) return true;
    const int ano = Ano();
    // A row applies when its chart, state and year conditions all hold; one matching range among
    // its years is enough.
    auto aplica = [&](const TProbePlano& p) {
        if (p.planoPadrao && !VUtilizaPlanoPadrao) return false;
        if (!p.estados.empty() && std::find(p.estados.begin(), p.estados.end(), UF) == p.estados.end()) return false;
        for (const TFaixaAnos& a : p.anos)
            if (a.Contem(ano)) return true;
        return false;
    };
    // Stays false when no applicable row sets it. A later verdict replaces an earlier one, even
    // true by false.
    bool veredito = false;
    for (; i < probes.size(); ++i) {
        const TProbePlano& p = probes[i];
        if (!aplica(p)) continue;
        const bool r = testa(p);
        switch (p.efeito) {
            case EfeitoProbe::Atualiza:
                if (r) return true;
                break;
            case EfeitoProbe::Veredito: veredito = r; break;
            case EfeitoProbe::VereditoSenaoProxima:
                if (r) {
                    veredito = true;
                    // Together with the loop's own increment this skips one row: a hit at index 7
                    // continues at 9. Without a hit the verdict is left as it was and row 8 is
                    // judged like any other.
                    ++i;  // the next row is its alternative
                }
                break;
            // Ends the run whether the test is true or false, unlike Atualiza, which ends it only
            // when true.
            case EfeitoProbe::Resposta: return r;
        }
    }
    return veredito;
}

}  // namespace qvor::rules
