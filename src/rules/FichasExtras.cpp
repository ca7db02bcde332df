// The sheet checks: the source classification, application code and national-treasury source of the
// revenue, expense and extra sheets, the agreement of each sheet from 9000 on with its extra sheet, and
// the bank accounts' details; with the completion of the extra sheets that comes first.
#include <map>
#include <set>

#include "rules/KitRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

namespace {

// A kind of sheet examined: its table, the word of its headings and the start of its divergence entry.
struct TTipoFicha {
    // Joined into the SQL text as it stands, since a table name cannot be bound as a parameter. It
    // must come from the constants below, never from typed input.
    const char* tabela;
    const char* nome;       // "receita", "despesa"
    const char* divergente; // "Ficha Rec. n.º "
    const char* prefixo;    // completion columns' prefix: "REC_", "DES_"
};
const TTipoFicha kReceita{"RECDIS", "receita", "Ficha Rec. n.º ", "REC_"};
const TTipoFicha kDespesa{"DESDIS", "despesa", "Ficha Desp. n.º ", "DES_"};

// Columns of the classification: the source's four (completed on extra sheets) and the fields the
// divergence guidance examines, in its order. FONINDUSO and FONRO are empty when NULL, the others
// when NULL or blank.
const char* const kColunasFonte[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};
const char* const kCamposGuia[] = {"VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO"};

// Chooses the emptiness test of Vazio: the columns named here are tested for NULL alone, the rest
// also for blank text.
bool Numerica(const std::string& coluna) { return coluna == "FONINDUSO" || coluna == "FONRO"; }

// The SQL test that the column of `alias` is empty (or, with `nao`, not empty).
std::string Vazio(const std::string& alias, const std::string& coluna, bool nao = false) {
    // For example, Vazio("A", "FONRO") gives "A.FONRO IS NULL", while Vazio("B", "FONGRUPO", true)
    // gives "COALESCE(TRIM(B.FONGRUPO), '') <> ''". The COALESCE makes NULL and blank count alike.
    const std::string c = alias + "." + coluna;
    if (Numerica(coluna)) return c + (nao ? " IS NOT NULL" : " IS NULL");
    return "COALESCE(TRIM(" + c + "), '') " + (nao ? "<> ''" : "= ''");
}

// Sheets in scope of the emptiness checks: budget sheets and every sheet from 9000 on.
constexpr const char* kEmEscopo = "(A.EXTRA = 'N' OR A.FICHA >= 9000)";

}  // namespace

// Builds the guidance for one divergent sheet with one query per field of kCamposGuia, judging the
// first row of each. It works on AUX->Q, which the caller has already put in its transaction, so
// it sees source values completed there and not yet committed.
std::string TVerificacoesCadastro::VERIFICA_FICHA_EXTRA(const std::string& ficha, const std::string& extra) {
    std::string texto;
    db::Query& q = AUX->Q;
    for (const char* campo : kCamposGuia) {
        const std::string c = campo;
        const bool interna = c == "VINGRUPO";
        // With the inner join a sheet whose VINGRUPO has no match in the lookup table gives no
        // row, and the field is passed over. The left join of the other fields keeps the row with
        // VALOR_C unmatched, which the third test below needs.
        const std::string juncao = interna ? " INNER JOIN " : " LEFT JOIN ";
        // The sheet's rows and those of the sheets of its extra sheet, each half found by its own index
        // (one condition "FICHA = F OR EXTRA = E" would read the whole join); the union holds each row once,
        // in the order of its values. In the second half the extra sheet is there (its number is asked).
        auto metade = [&](const std::string& juncaoExtra, const std::string& condicao) {
            std::string sql = std::string("SELECT A.") + c + " AS VALOR_A, B." + c + " AS VALOR_B, V." + c +
                              " AS VALOR_C FROM DESDIS A" + juncaoExtra +
                              "EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB = A.DB" + juncao + c +
                              " V ON V." + c + " = A." + c + " AND V.DB = A.DB";
            // A VINCODIGO is looked up within its own VINGRUPO; without this condition the same
            // code under another group would count as a match.
            if (c == "VINCODIGO") sql += " AND V.VINGRUPO = A.VINGRUPO";
            return sql + " WHERE " + condicao + " " + MontaFiltroDB("A", "AND");
        };
        const std::string sql = metade(juncao, "A.FICHA = :FICHA") + " UNION " + metade(" INNER JOIN ", "B.EXTRA = :EXTRA");
        q.Close();
        q.SetSQL(sql);
        q.ParamByName("FICHA").SetInteger(LeInteiro(ficha));
        q.ParamByName("EXTRA").SetInteger(LeInteiro(extra));
        q.Open();
        // A field without rows adds nothing, not even the heading. The query is closed here
        // because the loop moves on without reaching the close below.
        if (q.Eof()) {
            q.Close();
            continue;
        }
        const std::string a = q.FieldByName("VALOR_A").AsString();
        const std::string b = q.FieldByName("VALOR_B").AsString();
        const std::string v = q.FieldByName("VALOR_C").AsString();
        q.Close();
        // The heading goes in once, with the first field that returns a row, so the text can
        // consist of the heading alone when no field calls for advice.
        if (texto.empty()) texto = "Solução Ficha Desp. n° " + ficha + " - ";
        std::string linha;
        // The tests run from the most basic lack to the disagreement, and the first that holds
        // wins, so a field gives at most one line. With "01" on the sheet and nothing on the extra
        // sheet, the advice is to fill in the extra sheet, although the two values also differ.
        // Equal values known to the lookup table leave the line empty.
        if (a.empty())
            linha = "Informe o " + c + " nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - Manutenção de Ficha ";
        else if (b.empty())
            linha = "Informe o " + c +
                    " nos dados da Ficha Extra, em: menu Despesa -> 5 - Fichas de Despesa -> 3 - Ficha Extra - Manutenção";
        else if (v.empty())
            linha = "O " + c + " informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de Aplicação)";
        else if (a != b)
            linha = "Verrifique, os dados do " + c + " da Ficha e da Ficha Extra, os mesmo estão em desacordo. " + c +
                    " Ficha: " + a + ", Ficha Extra: " + b;
        if (!linha.empty()) texto += linha + "\r\n";
    }
    return texto;
}

// Runs completion, checks and guidance in one transaction committed at the very end. The
// completion comes first so that the checks judge the filled values. An exception on the way
// passes to the caller and the updates are rolled back.
std::vector<std::string> TVerificacoesCadastro::VERIFICACOES_DESCON_DETALHE() {
    std::vector<std::string> lista;
    db::Transaction tr(*Conexao);
    // Clean-up for every way out, including a failed Open. It is declared after tr and so
    // destroyed before it, while the transaction still exists. The closing, rollback and
    // connection steps each have their own try, so a failure in one does not stop the next or
    // escape from the destructor.
    struct Fim {
        TVerificacoesCadastro& v;
        db::Transaction& tr;
        ~Fim() {
            for (db::Query* q : {static_cast<db::Query*>(v.Qrx.get()), static_cast<db::Query*>(&v.AUX->Q)}) {
                try {
                    q->Close();
                } catch (...) {
                }
                // Qrx and AUX outlive this call but tr does not; left attached, they would keep a
                // pointer to a destroyed transaction.
                q->SetTransaction(nullptr);
            }
            try {
                tr.Rollback();  // nothing once committed
            } catch (...) {
            }
            try {
                v.FechaConexoes();
            } catch (...) {
            }
        }
    } fim{*this, tr};
    Conexao->Open();
    tr.Start();
    // Both shared queries join the transaction: Qrx for the selections here, AUX->Q for
    // VERIFICA_FICHA_EXTRA.
    Qrx->SetTransaction(&tr);
    AUX->Q.SetTransaction(&tr);
    db::Query& q = *Qrx;
    // Both forms begin with AND and so must follow an existing condition. The one with alias A
    // serves the selections, the one without an alias the UPDATE statements.
    const std::string filtro = MontaFiltroDB("A", "AND");
    const std::string filtroSemAlias = MontaFiltroDB("", "AND");

    // Runs a selection and adds the headings (when it has rows) and one entry per row.
    auto lista_ = [&](const std::string& sql, const std::vector<std::string>& cabecalhos,
                      const std::function<std::string(db::Query&)>& entrada,
                      const std::function<void(db::Query&)>& parametros = {}) {
        // The entry function runs while the selection is open on its row, so it must only read
        // from the query it is given and not start another on it. A selection without rows leaves
        // the list untouched, headings included.
        q.Close();
        q.SetSQL(sql);
        if (parametros) parametros(q);
        q.Open();
        if (!q.Eof()) lista.insert(lista.end(), cabecalhos.begin(), cabecalhos.end());
        std::vector<std::string> entradas;
        for (q.First(); !q.Eof(); q.Next()) entradas.push_back(entrada(q));
        q.Close();
        lista.insert(lista.end(), entradas.begin(), entradas.end());
    };
    auto fichaEntidade = [](db::Query& r) {
        return "Ficha n.º " + r.FieldByName("FICHA").AsString() + " --- Entidade: " + r.FieldByName("EMPRESA").AsString();
    };
    // Updates use a query of their own, so q keeps its state, and join the same transaction, so
    // that they commit or roll back with the rest. The parameters are bound after the SQL is set.
    auto executa = [&](const std::string& sql, const std::function<void(db::Query&)>& parametros) {
        datamodules::TQueryPrograma u(Conexao.get(), "QrAtualizaFicha");
        u.SetTransaction(&tr);
        u.SetSQL(sql);
        parametros(u);
        u.ExecSQL();
    };

    // "S" turns on the alignment of FONRO in states other than RO, where it runs regardless.
    const std::string habilFonro = RetornaValorConfig("CONTAS", "HABIL_FONRO", &tr);

    // Completion of the extra sheets from the revenue sheets, then (only when some needed it) from the
    // expense sheets. A column an earlier linked sheet filled is not filled again.
    {
        // Keyed by company and extra sheet, this holds the columns already written. It is needed
        // because the rows are read before any update: if two sheets of one extra sheet bring "1"
        // and "2" for FONGRUPO, both rows still show it empty, and without this record the second
        // would overwrite the first.
        std::map<std::pair<std::string, std::string>, std::set<std::string>> preenchidas;
        auto completa = [&](const TTipoFicha& tipo) {
            // Selects pairs where the extra sheet lacks at least one of FONINDUSO, FONGRUPO and
            // FONCODIGO and the linked sheet has at least one of them. FONRO is copied along with
            // them, but its absence alone does not select a pair. The prefix keeps the two sides
            // apart: B.FONRO is read as REC_FONRO or DES_FONRO.
            std::string sql = "SELECT A.EMPRESA, A.EXTRA";
            for (const char* c : kColunasFonte)
                sql += std::string(", A.") + c + ", B." + c + " AS " + tipo.prefixo + c;
            sql += std::string(" FROM EXTRA A INNER JOIN ") + tipo.tabela +
                   " B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND B.DB = A.DB WHERE (" +
                   Vazio("A", "FONINDUSO") + " OR " + Vazio("A", "FONGRUPO") + " OR " + Vazio("A", "FONCODIGO") + ") AND (" +
                   Vazio("B", "FONINDUSO", true) + " OR " + Vazio("B", "FONGRUPO", true) + " OR " +
                   Vazio("B", "FONCODIGO", true) + ")" + filtro + " ORDER BY A.EMPRESA, A.EXTRA";
            q.Close();
            q.SetSQL(sql);
            q.Open();
            struct Linha {
                std::string empresa, extra;
                std::vector<std::pair<std::string, std::string>> valores;  // extra's, sheet's
            };
            // The rows are copied out and the query closed before the first update, so no update
            // touches a table under an open cursor.
            std::vector<Linha> linhas;
            for (q.First(); !q.Eof(); q.Next()) {
                Linha l{q.FieldByName("EMPRESA").AsString(), q.FieldByName("EXTRA").AsString(), {}};
                for (const char* c : kColunasFonte)
                    l.valores.emplace_back(q.FieldByName(c).AsString(), q.FieldByName(std::string(tipo.prefixo) + c).AsString());
                linhas.push_back(std::move(l));
            }
            q.Close();
            for (const Linha& l : linhas)
                for (std::size_t i = 0; i < std::size(kColunasFonte); ++i) {
                    // Named copies, not a structured binding: the lambda below captures the sheet's value.
                    const std::string& daExtra = l.valores[i].first;
                    const std::string& daFicha = l.valores[i].second;
                    auto& feitas = preenchidas[{l.empresa, l.extra}];
                    // Writes only where the extra sheet has no value, the sheet has one and no
                    // earlier row has filled the column.
                    if (!daExtra.empty() || daFicha.empty() || feitas.count(kColunasFonte[i])) continue;
                    executa(std::string("UPDATE EXTRA SET ") + kColunasFonte[i] +
                                " = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA " + filtroSemAlias,
                            [&](db::Query& u) {
                                u.ParamByName("VALOR").SetString(daFicha);
                                u.ParamByName("EMPRESA").SetInteger(LeInteiro(l.empresa));
                                u.ParamByName("EXTRA").SetInteger(LeInteiro(l.extra));
                            });
                    feitas.insert(kColunasFonte[i]);
                }
            // Tells whether any pair was selected, not whether anything was written. An extra
            // sheet lacking only FONGRUPO, linked to a sheet that has just FONCODIGO, is selected
            // yet leads to no update.
            return !linhas.empty();
        };
        // The expense pass reads EXTRA afresh, so it sees what the revenue pass wrote.
        if (completa(kReceita)) completa(kDespesa);
    }

    const std::string cabecalho = "As seguintes fichas de ";
    // Checks one kind of sheet and adds its findings in a fixed order. The alignment of FONRO has
    // to precede both the check for an empty FONRO and the comparison with the extra sheets, which
    // would otherwise report differences it settles.
    auto checaFichas = [&](const TTipoFicha& tipo) {
        const std::string de = std::string(" FROM ") + tipo.tabela + " A WHERE ";
        const std::string ordem = " ORDER BY A.EMPRESA, A.FICHA";
        auto vazias = [&](const char* coluna, const std::string& oQue) {
            lista_("SELECT A.FICHA, A.EMPRESA" + de + kEmEscopo + " AND " + Vazio("A", coluna) + filtro + ordem,
                   {cabecalho + tipo.nome + " estão com " + oQue + " !!!"}, fichaEntidade);
        };
        vazias("FONINDUSO", "a fonte iduso vazio");
        vazias("FONGRUPO", "a fonte grupo vazio");
        vazias("FONCODIGO", "a fonte código vazio");
        // S4: the detailed source aligned both ways between the sheets and their extra sheets.
        if (UF == "RO" || habilFonro == "S") {
            // Selects the pairs where exactly one side has a FONRO. Two different values are not
            // aligned here; the comparison further down reports them.
            q.Close();
            q.SetSQL(std::string("SELECT A.EMPRESA, A.EXTRA, A.FONRO AS EXTRA_FONRO, B.FONRO AS FICHA_FONRO FROM EXTRA A "
                                 "INNER JOIN ") +
                     tipo.tabela +
                     " B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND B.DB = A.DB WHERE ((A.FONRO IS NULL AND "
                     "B.FONRO IS NOT NULL) OR (A.FONRO IS NOT NULL AND B.FONRO IS NULL)) AND (B.EXTRA = 'N' OR B.FICHA >= 9000)" +
                     filtro + " ORDER BY A.EMPRESA, A.EXTRA");
            q.Open();
            std::vector<std::vector<std::string>> pares;
            for (q.First(); !q.Eof(); q.Next())
                pares.push_back({q.FieldByName("EMPRESA").AsString(), q.FieldByName("EXTRA").AsString(),
                                 q.FieldByName("EXTRA_FONRO").AsString(), q.FieldByName("FICHA_FONRO").AsString()});
            q.Close();
            for (const auto& p : pares) {
                // The side that has the value decides the direction. A pair whose two values both
                // read as empty text, or both as filled, is skipped.
                const bool paraExtra = p[2].empty() && !p[3].empty();
                const bool paraFichas = !p[2].empty() && p[3].empty();
                if (!paraExtra && !paraFichas) continue;
                // Both statements use the same three parameter names, so a single binder serves
                // either direction. One writes to the extra sheet, the other to the sheets of this
                // table linked to it.
                const std::string sql =
                    paraExtra ? "UPDATE EXTRA SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA " + filtroSemAlias
                              : std::string("UPDATE ") + tipo.tabela +
                                    " SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND FICHA_EXTRA = :EXTRA " + filtroSemAlias;
                executa(sql, [&](db::Query& u) {
                    u.ParamByName("VALOR").SetString(paraExtra ? p[3] : p[2]);
                    u.ParamByName("EMPRESA").SetInteger(LeInteiro(p[0]));
                    u.ParamByName("EXTRA").SetInteger(LeInteiro(p[1]));
                });
            }
        }
        // Only RO reports an empty FONRO; elsewhere the setting "S" brings the alignment without
        // this check.
        if (UF == "RO") vazias("FONRO", "a fonte detalhada vazia");
        vazias("VINGRUPO", "a vínculo grupo vazio");
        vazias("VINCODIGO", "a vínculo código vazio");
        if (UF == "SP") {
            // The code to look for depends on the year, so it is formatted for Ano() and bound,
            // while the group is the fixed text '001'.
            const std::string codigo = shell::FormataCodigoNumerico("001", Ano());
            lista_("SELECT A.FICHA, A.EMPRESA" + de +
                       "TRIM(A.VINGRUPO) = '001' AND TRIM(A.VINCODIGO) = CAST(:CODIGO AS VARCHAR(10))" + filtro + ordem,
                   {cabecalho + tipo.nome + " estão com a vínculo 001 001. Este vínculo é inválido para o MURAVE !!!"},
                   fichaEntidade, [&](db::Query& r) { r.ParamByName("CODIGO").SetString(codigo); });
        }
        // S9: each sheet from 9000 on that disagrees with its extra sheet, with the guidance.
        std::string difere;
        // A plain <> is not true when either side is NULL, so for these five columns a missing
        // value does not count as a difference.
        for (const char* c : {"VINGRUPO", "VINCODIGO", "FONGRUPO", "FONCODIGO", "FONTE_STN"})
            difere += std::string(difere.empty() ? "" : " OR ") + "A." + c + " <> B." + c;
        // Here NULL is replaced by '-1' on both sides, so a missing value does count: NULL against
        // 5 compares '-1' with '5' and differs, while NULL against NULL does not. The leading OR
        // relies on the loop above having put a condition first.
        for (const char* c : {"FONINDUSO", "FONRO"})
            difere += std::string(" OR COALESCE(A.") + c + ", '-1') <> COALESCE(B." + c + ", '-1')";
        q.Close();
        q.SetSQL(std::string("SELECT A.FICHA, A.FICHA_EXTRA, A.EMPRESA FROM ") + tipo.tabela +
                 " A INNER JOIN EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB = A.DB WHERE A.FICHA >= "
                 "9000 AND (" +
                 difere + ")" + filtro + ordem);
        q.Open();
        // Collected first so that the heading is added once, and only when there is a divergence.
        std::vector<std::vector<std::string>> divergentes;
        for (q.First(); !q.Eof(); q.Next())
            divergentes.push_back({q.FieldByName("FICHA").AsString(), q.FieldByName("FICHA_EXTRA").AsString(),
                                   q.FieldByName("EMPRESA").AsString()});
        q.Close();
        if (!divergentes.empty())
            lista.push_back(std::string("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de ") +
                            tipo.nome + " !!!");
        // Each divergence is a single entry: the sheet's line, a line break and the guidance,
        // which may itself span several lines.
        for (const auto& d : divergentes)
            lista.push_back(tipo.divergente + d[0] + " --- Ficha Extra: " + d[1] + " --- Entidade: " + d[2] + "  \r\n" +
                            VERIFICA_FICHA_EXTRA(d[0], d[1]));
    };
    // The order matters beyond the layout of the list: a FONRO that the revenue pass copies to an
    // extra sheet can then be passed on by the expense pass to linked expense sheets without one.
    checaFichas(kReceita);
    checaFichas(kDespesa);

    const int ano = Ano();
    // The checks for an empty FONTE_STN apply from 2019 on; for 2018 the whole block is skipped.
    if (ano > 2018) {
        const std::string stnVazia = Vazio("A", "FONTE_STN");
        // The COALESCE keeps rows without a BALCO in the check, since NULL NOT LIKE '3211%' is not
        // true and would drop them. Accounts that begin with 3211 are exempt.
        lista_("SELECT A.EXTRA, A.EMPRESA FROM EXTRA A WHERE " + stnVazia + " AND COALESCE(A.BALCO, '') NOT LIKE '3211%'" +
                   filtro + " ORDER BY A.EMPRESA, A.EXTRA",
               {"As seguintes Fichas Extras estão com a Fonte STN vazia!!! "}, [](db::Query& r) {
                   return "Extra n.º " + r.FieldByName("EXTRA").AsString() + " --- Entidade: " + r.FieldByName("EMPRESA").AsString();
               });
        lista_("SELECT A.FICHA, A.EMPRESA FROM RECDIS A WHERE " + stnVazia + filtro + " ORDER BY A.EMPRESA, A.FICHA",
               {"As seguintes Fichas Extras de Receitas estão com a Fonte STN vazia!!! "}, fichaEntidade);
        // Limited to extra sheets by EXTRA = 'S', with the same exemption for 3211 accounts.
        lista_("SELECT A.FICHA, A.EMPRESA FROM DESDIS A WHERE A.EXTRA = 'S' AND " + stnVazia +
                   " AND COALESCE(A.BALCO, '') NOT LIKE '3211%'" + filtro + " ORDER BY A.EMPRESA, A.FICHA",
               {"As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! "}, fichaEntidade);
        // An account can have several details without the source, so DISTINCT names it once per
        // company. The company comes from DESCON, and ORDER BY 1, 2 sorts by company and then
        // account.
        lista_("SELECT DISTINCT B.EMPRESA, A.CONTA FROM DESCON_DETALHE A INNER JOIN DESCON B ON B.PK_DESCON = A.FK_DESCON "
               "AND B.DB = A.DB WHERE " +
                   stnVazia + filtro + " ORDER BY 1, 2",
               {"Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! ",
                "Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de Conta Bancária."},
               [](db::Query& r) {
                   return "Conta n.º " + r.FieldByName("CONTA").AsString() + " --- Entidade: " + r.FieldByName("EMPRESA").AsString();
               });
    }
    // Applies from 2023 on, except in MT and MG. A detail is reported when its own ISF or the
    // identifier of its account is 'P'; the parentheses around that OR keep the 3114 condition and
    // the filter binding on both cases. The filter is built anew because the detail table has the
    // alias DD here.
    if (UF != "MT" && UF != "MG" && ano > 2022) {
        lista_("SELECT DD.CONTA, DD.CONTADNUM FROM DESCON_DETALHE DD INNER JOIN DESCON D ON D.PK_DESCON = DD.FK_DESCON AND "
               "D.DB = DD.DB INNER JOIN CONPLA_TCE CT ON CT.BALCO = DD.BALCO_TCE AND CT.DB = DD.DB WHERE (DD.ISF = 'P' OR "
               "CT.IDENTIFICADOR_SUP_FINAN = 'P') AND DD.BALCO_QVOR LIKE '3114%'" +
                   MontaFiltroDB("DD", "AND") + " ORDER BY DD.CONTA, DD.CONTADNUM",
               {"ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil com "
                "\"Identificador Superávit Financeiro\" igual a \"P\" ",
                "A partir de 2023 não é mais permitido!"},
               [](db::Query& r) {
                   return "Conta Bancária n.º " + r.FieldByName("CONTA").AsString() +
                          " --- Detalhamento Número: " + r.FieldByName("CONTADNUM").AsString();
               });
    }
    // Must stay after the last check: until here any failure undoes the completion and the
    // alignment too. The clean-up then runs once the returned list is in place.
    tr.Commit();
    return lista;
}

}  // namespace qvor::rules
