/*
 * Builds the on-screen trial balance from the rows stored in CONPLA_TCE_MES, with its totals, its
 * entity legend, its row filter and a list of journal accounts absent from the chart. VISUALIZAR
 * picks the statements by type, binds the period and opens the three datasets; the calculated
 * fields and the predicate of retorna_filtro then work on rows with those columns. Edits stay
 * cached in the main query until AplicaAlteracoes sends them. The same-court-code flag and code
 * are read from the computation object, so they must be set there before an isolated view is
 * opened.
 */
#include "monthly/balancete/udmBalanceteVisao.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"

namespace qvor::monthly::balancete {

namespace {

using db::Decimal;

const char* const kMsgGrupoVazio =
    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo de "
    "Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome Administração "
    "Direta, e insira nesse grupo somente as entidades pertencentes a Administração Direta!";
const char* const kMsgNadaEncontrado = "Clique em recalcular! Pois nada foi encontrado para o mês escolhido!";
const char* const kPerguntaAbertura =
    "Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> ";

// The column order is a contract: the second half of the UNION ALL in VISUALIZAR repeats it, and
// GROUP BY and ORDER BY there address columns by position (3 is BALCO, 8 is ISF). A column added
// or moved here has to be changed there as well.
const char* const kColunasCTM =
    "SELECT CTM.MES,\nCTM.UG,\nCTM.BALCO,\nCTM.SALDO_INICIAL,\nCTM.CREDI,\nCTM.DEBIT,\nCTM.SALDO_FINAL,\n"
    "COALESCE(CTM.ISF, '-') AS ISF,\nCTM.PK_CONPLA_TCE_MES,\nCTM.DB,\nCT.GRUPO,\nCT.TIPO,\nCT.D_C,\nCT.TITCO,\n"
    "CT.ESPECIFIC\n";
const char* const kColunasSaldos =
    "SELECT 1,\nSUM(CTM.SALDO_INICIAL) AS SALDO_INICIAL,\nSUM(CTM.CREDI) AS CREDI,\nSUM(CTM.DEBIT) AS DEBIT,\n"
    "SUM(CTM.SALDO_FINAL) AS SALDO_FINAL\n";

long long Inteiro(const std::string& texto, const char* oque) {
    const std::optional<long long> n = InteiroDe(texto);
    if (!n) throw std::invalid_argument(std::string(oque) + " inválido: \"" + texto + "\"");
    return *n;
}

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Aparar(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The terms of a ";" list as FiltroLikeLista takes them: trimmed, upper-cased, empty ones dropped.
std::vector<std::string> TermosLista(const std::string& lista) {
    std::vector<std::string> r;
    size_t i = 0;
    // The bound is <= so that the last term, which has no semicolon after it, takes the same path;
    // j is then the size and i ends one past it. The list "31;; 4 " gives "31" and "4".
    while (i <= lista.size()) {
        size_t j = lista.find(';', i);
        if (j == std::string::npos) j = lista.size();
        std::string t = Maiusculas(Aparar(lista.substr(i, j - i)));
        if (!t.empty()) r.push_back(t);
        i = j + 1;
    }
    return r;
}

// Prefix test: with the term "31" the value "3111" matches and "3" does not, since compare sees
// only the characters there are. An empty term list matches nothing.
bool ComecaComAlgum(const std::string& valor, const std::vector<std::string>& termos) {
    const std::string v = Maiusculas(valor);
    for (const std::string& t : termos)
        if (v.compare(0, t.size(), t) == 0) return true;
    return false;
}

Decimal Valor(db::Dataset& ds, const char* campo) {
    db::Field& f = ds.FieldByName(campo);
    if (f.IsNull()) return Decimal::FromDouble(0.0, 2);
    if (f.Type() == db::FieldType::Float) return Decimal::FromDouble(f.AsFloat(), 2);
    return f.AsDecimal();
}

}  // namespace

TVisaoBalanceteMURAVE::TVisaoBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete)
    : qryBalancete(dm.Conexao, "qryBalancete"),
      cds_saldos(dm.Conexao, "cds_saldos"),
      cdsLegenda(dm.Conexao, "cdsLegenda"),
      dm_(dm),
      bal_(balancete) {
    // The statement joins two tables, so the table that receives the edits and the columns that
    // identify a row are set by hand.
    qryBalancete.SetCachedUpdates(true);
    qryBalancete.SetUpdateTable("CONPLA_TCE_MES");
    qryBalancete.SetKeyFields({"BALCO", "UG", "MES", "ISF"});
    std::vector<db::FieldSettings> campos;
    for (const char* c : {"SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"}) campos.push_back({c, std::nullopt, "#,##0.00", ""});
    qryBalancete.SetFieldSettings(campos);
    qryBalancete.SetAfterOpen([](db::Dataset& ds) {
        ds.FieldByName("BALCO").SetEditMask(MascaraConta());
        // the chart's columns and the row's identity are shown, never written back
        for (const char* c : {"PK_CONPLA_TCE_MES", "DB", "GRUPO", "TIPO", "D_C", "TITCO", "ESPECIFIC"})
            ds.FieldByName(c).SetReadOnly(true);
    });
    qryBalancete.SetOnPostError([](db::Dataset&, const std::exception& e) {
        shell::MostraMensagem(datamodules::TDM::MensagemR(e.what()), ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return db::PostErrorAction::Fail;
    });
    // A row that fails while the cached edits are applied is reported and skipped.
    qryBalancete.SetOnUpdateError([](db::Query&, const db::UpdateError& e, db::UpdateStatus) {
        shell::TrataErroRestricao(e.message);
        return db::UpdateErrorAction::Skip;
    });
}

int TVisaoBalanceteMURAVE::AplicaAlteracoes() { return qryBalancete.ApplyUpdates(-1); }

// Returns the codes and leaves the condition text in condicaoUG for callers that build SQL or
// filter text from it. atoi stops at the first character that is not a digit, so "UG=1 OR" gives
// 1. A group code that is not a whole number throws std::invalid_argument.
std::vector<int> TVisaoBalanceteMURAVE::EntidadesGrupo(const std::string& grupo, std::string& condicaoUG) {
    std::string descricao;
    dm_.FiltroGrupoEmpresa("UG", std::to_string(Inteiro(grupo, "Grupo de entidades")), descricao, condicaoUG);
    // the condition is "(UG=1 OR UG=3)": the entity codes come from the integer column EMPRESA
    std::vector<int> r;
    for (size_t p = condicaoUG.find("UG="); p != std::string::npos; p = condicaoUG.find("UG=", p + 3))
        r.push_back(std::atoi(condicaoUG.c_str() + p + 3));
    return r;
}

// M starts as the requested period and may turn into -1 for an isolated view; the statements are
// bound to M, while the callback at the end gets the period as requested. A cancelled question
// returns with the three datasets closed, an empty result with them open.
TSituacaoVisao TVisaoBalanceteMURAVE::VISUALIZAR(const std::string& ENTIDADE, int RzMesITEMINDEX,
                                                 int COMBOTIPOITEMINDEX, bool PAINELGRUPOVISIBLE,
                                                 const std::string& EDGRUPOTEXT, bool panelEntidadeVisible,
                                                 bool AnaliseOrigemExtra) {
    datamodules::TCadCli& cli = *dm_.CADCLI;
    int M = RzMesITEMINDEX;
    std::string G;  // the group condition on CTM.UG
    dm_.AbreCliente();
    // the fiscal year as a whole number: one that is not a number is the conversion error, never year 0
    const int Y =
        dm_.QrCliente.Eof() ? 0 : shell::StrToInt(shell::Trim(dm_.QrCliente.FieldByName("MEXER").AsString()));

    const std::string dbCT = cli.FiltraDB("CT", "AND");
    const std::string dbCTM = cli.FiltraDB("CTM", "AND");
    const std::string dbTE = cli.FiltraDB("TE", "AND");
    const std::string de = "FROM CONPLA_TCE_MES CTM\nINNER JOIN CONPLA_TCE CT ON CT.BALCO = CTM.BALCO" + dbCT + "\n";
    const std::string existeCodigo = "EXISTS (SELECT TE.EMPRESA\nFROM TABEMPRESA TE\nWHERE TE.EMPRESA = CTM.UG AND\n"
                                     "TE.CODMURAVE = :CODMURAVE" + dbTE + ")";

    qryBalancete.Close();
    cds_saldos.Close();
    cdsLegenda.Close();
    std::string sql = kColunasCTM + de;
    std::string saldos = kColunasSaldos + de;
    long long entidade = 0;
    bool usaCodigo = false;

    if (COMBOTIPOITEMINDEX == kTipoIsolado) {
        usaCodigo = bal_.CALCULA_MESMO_CODMURAVE;
        if (!usaCodigo) entidade = Inteiro(ENTIDADE, "Código da entidade");
        std::set<int> meses;
        {
            db::Query q(dm_.Conexao);
            if (usaCodigo) {
                q.SetSQL("SELECT DISTINCT CTM.MES\nFROM CONPLA_TCE_MES CTM\nWHERE " + existeCodigo + dbCTM);
                q.ParamByName("CODMURAVE").SetString(bal_.CODMURAVE);
            } else {
                q.SetSQL("SELECT DISTINCT CTM.MES\nFROM CONPLA_TCE_MES CTM\nWHERE CTM.UG = :ENTIDADE" + dbCTM);
                q.ParamByName("ENTIDADE").SetInteger(entidade);
            }
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) meses.insert(q.FieldAt(0).AsInteger());
        }
        // Period 0 can be stored under 0, under -1 (the loaded XML) or under both. With only -1
        // present the view moves to it; with both, years up to 2009 bring up the question and
        // later ones stay on 0. Without a client record Y is 0, so the question is asked too.
        if (M == 0 && meses.count(-1)) {
            if (!meses.count(0)) {
                M = -1;
            } else if (Y <= 2009) {
                ui::PedidoDialogo p;
                p.tipo = ui::TipoDialogo::Confirmacao;
                p.titulo = "BALANCETE";
                p.texto = kPerguntaAbertura;
                p.botoes = {ui::Botao::Sim, ui::Botao::Nao, ui::Botao::Cancelar};
                p.padrao = ui::Botao::Sim;
                p.legendas[static_cast<int>(ui::Botao::Sim)] = "&Abertura";
                p.legendas[static_cast<int>(ui::Botao::Nao)] = "&XML";
                p.legendas[static_cast<int>(ui::Botao::Cancelar)] = "&Cancelar";
                const ui::ResultadoModal r = ui::ApresentadorAtual().Mostrar(p);
                if (r == ui::ResultadoModal::Nao)
                    M = -1;
                else if (r != ui::ResultadoModal::Sim)
                    return TSituacaoVisao::Cancelada;
            }
        }
        // In court-code mode the rows of each entity with that code are listed one by one; only
        // the totals query adds them up.
        if (usaCodigo) {
            sql += "WHERE CTM.MES = :MES AND\n" + existeCodigo + dbCTM;
            saldos += "WHERE CT.TIPO = 'A' AND\nCTM.MES = :MES AND\n" + existeCodigo + dbCTM;
        } else {
            sql += "WHERE CTM.MES = :MES AND\nCTM.UG = :ENTIDADE" + dbCTM;
            saldos += "WHERE CT.TIPO = 'A' AND\nCTM.MES = :MES AND\nCTM.UG = :ENTIDADE" + dbCTM + "\nGROUP BY 1";
        }
        cdsLegenda.SetSQL("select right('00' || E.EMPRESA, 2) as EMPRESA, E.NOME from TABEMPRESA E where E.EMPRESA is null");
    } else {
        if (PAINELGRUPOVISIBLE && !Aparar(EDGRUPOTEXT).empty()) {
            std::string condicao;
            EntidadesGrupo(EDGRUPOTEXT, condicao);
            if (!condicao.empty()) {
                // "(UG=1 OR UG=3)" on the view's alias
                std::string c;
                // Every "UG=" gets the alias in front while the rest is copied character by
                // character: "(UG=1 OR UG=3)" becomes "(CTM.UG=1 OR CTM.UG=3)".
                for (size_t i = 0; i < condicao.size(); ++i) {
                    if (condicao.compare(i, 3, "UG=") == 0) c += "CTM.";
                    c += condicao[i];
                }
                G = " AND " + c;
            } else {
                // G stays empty here, so after the message the view goes on without a group
                // condition.
                shell::MostraMensagem(kMsgGrupoVazio, ui::TipoDialogo::Informacao, {ui::Botao::OK});
            }
        }
        // Stored rows with UG 0 are left out because 0 marks the total rows made by the second
        // half of the union.
        const std::string onde = "WHERE CTM.UG <> 0 AND\nCTM.MES = :MES" + G + dbCTM + "\n";
        sql += onde;
        // Adds one total row per account and indicator. An account with 100.00 in entity 1 and
        // -40.00 in entity 3 under the same indicator gets a UG 0 row of 60.00. A total has no
        // stored row behind it, hence the null key, and ORDER BY 3, 2 puts it ahead of entities
        // with positive codes.
        sql += "UNION ALL\nSELECT CTM.MES,\n0 AS UG,\nCTM.BALCO,\nSUM(CTM.SALDO_INICIAL) AS SALDO_INICIAL,\n"
               "SUM(CTM.CREDI) AS CREDI,\nSUM(CTM.DEBIT) AS DEBIT,\nSUM(CTM.SALDO_FINAL) AS SALDO_FINAL,\n"
               "COALESCE(CTM.ISF, '-') AS ISF,\nNULL AS PK_CONPLA_TCE_MES,\nNULL AS DB,\nCT.GRUPO,\nCT.TIPO,\n"
               "CT.D_C,\nCT.TITCO,\nCT.ESPECIFIC\n" +
               de + onde + "GROUP BY 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15\nORDER BY 3, 2";
        saldos += "WHERE CTM.MES = :MES AND\nCT.TIPO = 'A' AND\nCTM.UG <> 0" + G + dbCTM + "\nGROUP BY 1";
        // The legend's subquery calls the table A, so "(CTM.UG=1 OR CTM.UG=3)" has to become
        // "(A.UG=1 OR A.UG=3)".
        std::string GA = G;
        for (size_t p = GA.find("CTM."); p != std::string::npos; p = GA.find("CTM.", p)) GA.replace(p, 4, "A.");
        cdsLegenda.SetSQL("select right('00' || E.EMPRESA, 2) as EMPRESA, E.NOME from TABEMPRESA E where exists(select A.UG "
                          "from CONPLA_TCE_MES A where A.MES = :MES and A.UG = E.EMPRESA and A.UG <> 0" +
                          GA + cli.FiltraDB("A", "AND") + ") " + cli.FiltraDB("E", "AND") + "order by E.EMPRESA");
        cdsLegenda.ParamByName("MES").SetInteger(M);
    }
    auto liga = [&](db::Query& q) {
        if (db::Param* p = q.FindParam("MES")) p->SetInteger(M);
        if (db::Param* p = q.FindParam("ENTIDADE")) p->SetInteger(entidade);
        if (db::Param* p = q.FindParam("CODMURAVE")) p->SetString(bal_.CODMURAVE);
    };
    // The old local index is dropped before the statement changes and set again after the open.
    // For an isolated view it is the only source of row order, as that statement has no ORDER BY.
    qryBalancete.SetIndexFieldNames("");
    qryBalancete.SetSQL(sql);
    cds_saldos.SetSQL(saldos);
    liga(qryBalancete);
    liga(cds_saldos);
    cdsLegenda.Open();
    qryBalancete.Open();
    cds_saldos.Open();
    qryBalancete.SetIndexFieldNames("BALCO;UG;ISF");

    // An empty result ends here, so the last viewed entity keeps its value and the callback does
    // not run.
    if (qryBalancete.IsEmpty()) {
        shell::MostraMensagem(kMsgNadaEncontrado, ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return TSituacaoVisao::Vazia;
    }
    if (panelEntidadeVisible) FUltimaUGVisualizada = Aparar(ENTIDADE);
    if (INCONSISTENCIAS)
        INCONSISTENCIAS({ENTIDADE, panelEntidadeVisible, RzMesITEMINDEX, COMBOTIPOITEMINDEX, AnaliseOrigemExtra});
    return TSituacaoVisao::Aberta;
}

// Balances are signed: below zero goes to the credit column, above zero to the debit column, and
// the sign is kept. A SALDO_FINAL of -150.00 gives SALDO_FINAL_C = -150.00 and SALDO_FINAL_D =
// 0.00; a zero balance leaves both at zero.
TCamposCalculados TVisaoBalanceteMURAVE::qryBalanceteCalcFields(db::Dataset& ds) {
    TCamposCalculados c;
    const std::string especific = ds.FieldByName("ESPECIFIC").AsString();
    if (!especific.empty()) c.CC = "(" + shell::SoNumeros(especific) + ")";
    const Decimal zero = Decimal::FromDouble(0.0, 2);
    auto divide = [&zero](const Decimal& saldo, Decimal& d, Decimal& cr) {
        d = zero;
        cr = zero;
        if (saldo < zero)
            cr = saldo;
        else if (zero < saldo)
            d = saldo;
    };
    divide(Valor(ds, "SALDO_INICIAL"), c.SALDO_INICIAL_D, c.SALDO_INICIAL_C);
    divide(Valor(ds, "SALDO_FINAL"), c.SALDO_FINAL_D, c.SALDO_FINAL_C);
    // Only accounts of TIPO 'A' fill the _SOMA fields. Accounts of higher chart levels repeat the
    // amounts of those below them, so adding them as well would count the same money more than
    // once.
    if (ds.FieldByName("TIPO").AsString() == "A") {
        c.SALDO_INICIAL_D_SOMA = c.SALDO_INICIAL_D;
        c.SALDO_INICIAL_C_SOMA = c.SALDO_INICIAL_C;
        c.SALDO_FINAL_D_SOMA = c.SALDO_FINAL_D;
        c.SALDO_FINAL_C_SOMA = c.SALDO_FINAL_C;
        c.DEBITO_SOMA = Valor(ds, "DEBIT");
        c.CREDITO_SOMA = Valor(ds, "CREDI");
    }
    return c;
}

// Each criterion adds a pair: a piece of filter text and a test on the row. Both forms have to
// express the same condition, so a change to one belongs in the other too. Blank criteria add
// nothing; an entity or group code that is used but is not a whole number throws
// std::invalid_argument.
TFiltroBalancete TVisaoBalanceteMURAVE::retorna_filtro(int TIPO, bool MOSTRAENTIDADES, const std::string& GRUPOUG,
                                                       const std::string& UG, const std::string& conta,
                                                       const std::string& natureza, const std::string& isf,
                                                       const std::string& SinteticaAnalitica) {
    std::vector<std::string> textos;
    std::vector<std::function<bool(db::Dataset&)>> testes;
    auto campo = [](db::Dataset& ds, const char* nome) { return ds.FieldByName(nome).AsString(); };

    // entity
    auto grupo = [&]() {
        std::string condicao;
        const std::vector<int> ugs = EntidadesGrupo(GRUPOUG, condicao);
        const std::set<int> conjunto(ugs.begin(), ugs.end());
        // a group without entities leaves the consolidated rows only
        textos.push_back(condicao.empty() ? "(UG=0)" : "(" + condicao + " or UG=0)");
        testes.push_back([conjunto](db::Dataset& ds) {
            const int ug = ds.FieldByName("UG").AsInteger();
            return ug == 0 || conjunto.count(ug) > 0;
        });
    };
    if (TIPO == kTipoIsolado && !Aparar(UG).empty()) {
        const long long ug = Inteiro(UG, "Código da entidade");
        textos.push_back("(UG=" + std::to_string(ug) + ")");
        testes.push_back([ug](db::Dataset& ds) { return ds.FieldByName("UG").AsInteger() == ug; });
    } else if (TIPO == kTipoConjunto && !Aparar(GRUPOUG).empty()) {
        grupo();
    } else if (TIPO == kTipoConsolidado) {
        // Rows with UG 0 are the totals made in VISUALIZAR. Without entities only they remain;
        // with entities but no group, no entity condition is added and everything stays.
        if (!MOSTRAENTIDADES) {
            textos.push_back("(UG=0)");
            testes.push_back([](db::Dataset& ds) { return ds.FieldByName("UG").AsInteger() == 0; });
        } else if (!Aparar(GRUPOUG).empty()) {
            grupo();
        }
    }
    // account
    if (!conta.empty()) {
        const std::string t = shell::FiltroLikeLista("BALCO", conta);
        if (!t.empty()) {
            textos.push_back(t);
            testes.push_back([termos = TermosLista(conta), campo](db::Dataset& ds) {
                return ComecaComAlgum(campo(ds, "BALCO"), termos);
            });
        }
    }
    // nature
    if (!natureza.empty()) {
        // Only the first character counts and it must be a capital: "P" keeps accounts beginning
        // with 1 or 2. A letter outside the table adds no condition.
        static const struct {
            char letra;
            char a, b;
        } naturezas[] = {{'P', '1', '2'}, {'V', '3', '4'}, {'O', '5', '6'}, {'C', '7', '8'}};
        for (const auto& n : naturezas) {
            if (natureza[0] != n.letra) continue;
            textos.push_back(std::string("(BALCO LIKE '") + n.a + "%' OR BALCO LIKE '" + n.b + "%')");
            const char a = n.a, b = n.b;
            testes.push_back([a, b, campo](db::Dataset& ds) {
                const std::string balco = campo(ds, "BALCO");
                return !balco.empty() && (balco[0] == a || balco[0] == b);
            });
        }
    }
    // indicator
    if (!isf.empty()) {
        const std::string t = shell::FiltroLikeLista("ISF", isf);
        if (!t.empty()) {
            textos.push_back(t);
            testes.push_back([termos = TermosLista(isf), campo](db::Dataset& ds) {
                return ComecaComAlgum(campo(ds, "ISF"), termos);
            });
        }
    }
    // kind
    if (!SinteticaAnalitica.empty()) {
        const std::string tipo = SinteticaAnalitica == "S" ? "S" : "A";
        textos.push_back("(TIPO = '" + tipo + "')");
        testes.push_back([tipo, campo](db::Dataset& ds) { return campo(ds, "TIPO") == tipo; });
    }

    TFiltroBalancete f;
    // The text begins with a blank, for example " (UG=0) AND (TIPO = 'A')". With no criteria it is
    // empty and the predicate accepts every row, as all_of is true for an empty list.
    for (size_t i = 0; i < textos.size(); ++i) f.texto += (i ? " AND " : " ") + textos[i];
    f.predicado = [testes](db::Dataset& ds) {
        return std::all_of(testes.begin(), testes.end(), [&ds](const auto& t) { return t(ds); });
    };
    return f;
}

// Fills memo1 with one line per journal entry whose account is not in the chart and returns
// whether there were any, so an account with three such entries appears three times. The old
// contents of memo1 are dropped first.
bool TVisaoBalanceteMURAVE::CONTAS_INEXISTENTES_COM_LANCAMENTO(const std::string& ENTIDADE,
                                                              std::vector<std::string>& memo1,
                                                              int COMBOTIPOITEMINDEX) {
    memo1.clear();
    datamodules::TCadCli& cli = *dm_.CADCLI;
    std::string sql =
        "SELECT CONDIA_TCE.BALCO, CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG, CONDIA_TCE.DISCRI FROM CONDIA_TCE "
        "WHERE NOT EXISTS (SELECT CONPLA_TCE.BALCO FROM CONPLA_TCE WHERE CONPLA_TCE.BALCO = CONDIA_TCE.BALCO" +
        cli.FiltraDB("CONPLA_TCE", "AND") + ")" + cli.FiltraDB("CONDIA_TCE", "AND");
    const std::string ordem = " ORDER BY CONDIA_TCE.DB, CONDIA_TCE.BALCO ";
    db::Query q(dm_.Conexao);
    // The order of the tests decides the scope: a consolidated check ignores entity and court
    // code, the court code goes before the entity, and a blank entity without court-code mode sets
    // no entity condition.
    if (COMBOTIPOITEMINDEX == kTipoConsolidado) {
        q.SetSQL(sql + ordem);
    } else if (bal_.CALCULA_MESMO_CODMURAVE) {
        dm_.AbreCliente();
        q.SetSQL(sql + " AND CONDIA_TCE.UG IN (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.CODMURAVE = :CODMURAVE" +
                 cli.FiltraDB("TE", "AND") + ")" + ordem);
        q.ParamByName("CODMURAVE").SetString(bal_.CODMURAVE);
    } else if (!Aparar(ENTIDADE).empty()) {
        q.SetSQL(sql + " AND CONDIA_TCE.UG = :ENTIDADE");
        q.ParamByName("ENTIDADE").SetInteger(Inteiro(ENTIDADE, "Código da entidade"));
    } else {
        q.SetSQL(sql + ordem);
    }
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        memo1.push_back("CONTA N.º " + q.FieldByName("BALCO").AsString() +
                        " NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º " + q.FieldByName("SEQUENCIA").AsString() +
                        " - UG " + q.FieldByName("UG").AsString() + " -" + q.FieldByName("DISCRI").AsString());
    return !memo1.empty();
}

}  // namespace qvor::monthly::balancete
