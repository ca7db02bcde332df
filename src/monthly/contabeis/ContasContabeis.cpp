/*
 * Builds the monthly trial-balance document: it checks the month, sees that stored balances exist
 * (recomputing them when missing or on request), tests their totals, turns the rows into items and
 * passes the document to the saver. A statement is a Comando whose text and bound values grow
 * together, with Escopo adding the entity and partition conditions. One query object serves the
 * successive look-ups, so a result must be read out before the next Abre. Problems found in the
 * balances mark the run in error; exceptions in the main block are reported there, except a lost
 * connection, which is raised again.
 */
#include "monthly/contabeis/ContasContabeis.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/RelatorioExecucao.h"
#include "monthly/contabeis/ComumContabeis.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly {

namespace {

// A statement with its bound values.
struct Comando {
    std::string texto;
    ParametrosSQL parametros;
    void Param(const std::string& nome, db::Value v) { parametros.emplace_back(nome, std::move(v)); }
};

void Abre(db::Query& q, const Comando& c) {
    // Closed first because callers run several statements in turn on the same query object.
    q.Close();
    q.SetSQL(c.texto);
    for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

// The run's choice of entities as conditions on a column of entity codes, with their values bound.
struct Escopo {
    // Takes precedence over porCodigo in Entidades; ConsultaDados combines the two.
    bool conjunto = false;
    bool porCodigo = false;  // isolated package over every entity of the court code
    std::string entidade, codMurave;
    // A negative value means there is no partition, and no DB condition is then added.
    int particao = -1;

    // " AND <col> ..." for the chosen entities; `sufixo` keeps parameter names apart within one statement.
    std::string Entidades(Comando& c, const std::string& coluna, const std::string& sufixo) const {
        // The joint package takes all entities but number 0 and binds no value.
        if (conjunto) return " AND " + coluna + " <> 0";
        if (porCodigo) {
            c.Param("CODMURAVE" + sufixo, codMurave);
            // The court code is resolved to its entities inside the database, so one code may
            // cover several of them. The inner table needs its own partition condition, as the
            // same code could otherwise bring in entities of another partition.
            std::string s = " AND " + coluna + " IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE = :CODMURAVE" +
                            sufixo;
            if (particao >= 0) {
                c.Param("DBZ" + sufixo, static_cast<int64_t>(particao));
                s += " AND Z.DB = :DBZ" + sufixo;
            }
            return s + ")";
        }
        c.Param("UG" + sufixo, static_cast<int64_t>(shell::StrToInt(shell::Trim(entidade))));
        return " AND " + coluna + " = :UG" + sufixo;
    }
    // " AND a.DB = :DB<n>" for every alias, when the client record has a partition.
    std::string Particao(Comando& c, std::initializer_list<std::string> aliases, const std::string& sufixo) const {
        if (particao < 0) return {};
        std::string s;
        int n = 0;
        for (const auto& a : aliases) {
            // The suffix and a running number make the name: suffix "2" with aliases M and P gives
            // :DB2_0 and :DB2_1. Two calls on one statement with the same suffix would repeat
            // names.
            const std::string nome = "DB" + sufixo + "_" + std::to_string(n++);
            c.Param(nome, static_cast<int64_t>(particao));
            s += " AND " + a + ".DB = :" + nome;
        }
        return s;
    }
};

// Accepts a text that is a number from end to end: " 12 " gives 12, but "12a" gives 0 because stoi
// stops before the last character. Blank and overflowing texts give 0 too, so a caller cannot tell
// them from a real zero.
int Inteiro(const std::string& texto) {
    const std::string t = shell::Trim(texto);
    if (t.empty()) return 0;
    try {
        std::size_t fim = 0;
        const int v = std::stoi(t, &fim);
        return fim == t.size() ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The court code of a row's entity: 0 when the entity has none (null or blank); a code that is not a whole
// number cannot be converted and ends the document.
int CodigoTribunal(db::Field& f) {
    if (f.IsNull()) return 0;
    const std::string t = shell::Trim(f.AsString());
    return t.empty() ? 0 : shell::StrToInt(t);
}

// Any answer other than Sim counts as a refusal, and Nao is the default button.
bool Pergunta(TdmMensais& m, const std::string& texto, const std::string& titulo) {
    return m.PerguntaDialog(texto, titulo, {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao,
                            ui::TipoDialogo::Confirmacao) == ui::ResultadoModal::Sim;
}

// Amounts are rounded to cents before the test, so 0.004 counts as zero. The grouped queries wrap
// this in MAX: a group is non-zero when one of its rows has an amount, even if 50 and -50 cancel
// out in the sum. It expects the balance table under the alias M.
const char* const kTextoNaoZero =
    "CASE WHEN CAST(COALESCE(M.SALDO_INICIAL, 0) AS NUMERIC(18,2)) <> 0 OR CAST(COALESCE(M.CREDI, 0) AS NUMERIC(18,2)) <> 0"
    " OR CAST(COALESCE(M.DEBIT, 0) AS NUMERIC(18,2)) <> 0 OR CAST(COALESCE(M.SALDO_FINAL, 0) AS NUMERIC(18,2)) <> 0"
    " THEN 1 ELSE 0 END";

// The month-14 set of accounts that stay although their amounts are zero.
std::set<std::string> ContasMantidasEncerramento(TdmMensais& m, const Escopo& e, int ano) {
    // Filled in two passes. The first keeps accounts found in the closing tables, with the codes
    // of their levels; the second looks at zero-balance synthetic accounts and keeps those with an
    // account below them that has a net amount in the diary.
    std::set<std::string> k;
    db::Query q(m.Conexao(), "qEncerramento");
    for (const std::string& tabela : TabelasContaCorrenteEncerramento()) {
        Comando c;
        // The table name is joined into the text, as a table cannot be a bound value; it comes
        // from the fixed list. Month and year are bound as text here, unlike the number 14 bound
        // for the balance table further down.
        c.texto = "SELECT DISTINCT P.N1, P.N2, P.N3, P.N4, P.N5, P.N6, P.N7 FROM " + tabela +
                  " X JOIN CONPLA_TCE P ON P.BALCO = X.CONTACONTABIL WHERE X.MES = :MES AND X.EXERC = :EXERC";
        c.Param("MES", std::string("14"));
        c.Param("EXERC", std::to_string(ano));
        if (!e.conjunto) c.texto += e.Entidades(c, "X.ENTIDADE_QVOR", "");
        c.texto += e.Particao(c, {"X", "P"}, "");
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next())
            for (int n = 0; n < 7; ++n) {
                // All seven level codes go in, not just the last, so the parents of a kept account
                // stay in the document with it.
                const std::string codigo = shell::Trim(q.FieldAt(n).AsString());
                if (!codigo.empty()) k.insert(codigo);
            }
    }

    struct Sintetica {
        std::string balco;
        int ug = 0;
        // Stands when none of N1 to N6 equals the account, which is then taken at the deepest
        // level.
        int nivel = 7;
    };
    // The rows are read out in full first because the second pass reuses q for a query per
    // account.
    std::vector<Sintetica> sinteticas;
    {
        Comando c;
        c.texto =
            "SELECT M.BALCO, M.UG, P.N1, P.N2, P.N3, P.N4, P.N5, P.N6 FROM CONPLA_TCE_MES M"
            " JOIN CONPLA_TCE P ON P.BALCO = M.BALCO WHERE M.MES = :MES AND P.TIPO = 'S'"
            " AND COALESCE(M.SALDO_INICIAL, 0) = 0 AND COALESCE(M.CREDI, 0) = 0 AND COALESCE(M.DEBIT, 0) = 0"
            " AND COALESCE(M.SALDO_FINAL, 0) = 0 AND M.UG <> 0";
        c.Param("MES", static_cast<int64_t>(14));
        if (!e.conjunto) c.texto += e.Entidades(c, "M.UG", "");
        c.texto += e.Particao(c, {"M", "P"}, "");
        c.texto += " ORDER BY M.BALCO, M.UG";
        Abre(q, c);
        for (q.First(); !q.Eof(); q.Next()) {
            Sintetica s;
            s.balco = shell::Trim(q.FieldAt(0).AsString());
            s.ug = static_cast<int>(q.FieldAt(1).AsInteger());
            // Fields 0 and 1 are BALCO and UG, so level n sits in field 1 + n. The first level
            // equal to the account gives its depth: a match on N3 gives 3.
            for (int n = 1; n <= 6; ++n)
                if (shell::Trim(q.FieldAt(1 + n).AsString()) == s.balco) {
                    s.nivel = n;
                    break;
                }
            sinteticas.push_back(s);
        }
    }
    for (const Sintetica& s : sinteticas) {
        // The same account can come once per entity; once kept, its other rows need no query.
        if (k.count(s.balco)) continue;
        Comando c;
        c.texto =
            "SELECT FIRST 1 C.BALCO FROM CONDIA_TCE C JOIN CONPLA_TCE P ON P.BALCO = C.BALCO AND P.DB = C.DB"
            " WHERE C.BALCO STARTING WITH :PREFIXO";
        // The prefix covers the account and what lies below it: "211000000" at level 3 searches
        // for accounts starting with "211".
        c.Param("PREFIXO", NivelConta(s.balco, s.nivel));
        if (e.porCodigo) {
            // The copy turns the joint flag off, so that Entidades gives the condition on the
            // court code instead of the plain "<> 0". Without porCodigo the search stays within
            // the entity of the row itself.
            Escopo codigo = e;
            codigo.conjunto = false;
            c.texto += codigo.Entidades(c, "C.UG", "");
        } else {
            c.Param("UGS", static_cast<int64_t>(s.ug));
            c.texto += " AND C.UG = :UGS";
        }
        c.texto += e.Particao(c, {"C"}, "");
        // The net is taken account by account: 100 and -100 on two accounts under one prefix still
        // keep the parent, although together they make 0. One such account is enough, hence FIRST
        // 1.
        c.texto += " GROUP BY C.BALCO HAVING CAST(SUM(COALESCE(C.DEBIT, 0)) - SUM(COALESCE(C.CREDI, 0)) AS NUMERIC(14,2)) <> 0";
        Abre(q, c);
        if (!q.Eof()) k.insert(s.balco);
    }
    return k;
}

// The data query of the document, in account order and then court code.
Comando ConsultaDados(const Escopo& e, int mes) {
    // The final balance is not read: the caller works it out from these three amounts. The
    // single-row and summed forms share their aliases and column order, which both the UNION and
    // the ORDER BY positions rely on.
    const std::string valores =
        "CAST(COALESCE(M.SALDO_INICIAL, 0) AS NUMERIC(18,4)) AS SI, CAST(COALESCE(M.CREDI, 0) AS NUMERIC(18,4)) AS CR,"
        " CAST(COALESCE(M.DEBIT, 0) AS NUMERIC(18,4)) AS DB_";
    const std::string somas =
        "CAST(SUM(COALESCE(M.SALDO_INICIAL, 0)) AS NUMERIC(18,4)) AS SI, CAST(SUM(COALESCE(M.CREDI, 0)) AS NUMERIC(18,4)) AS CR,"
        " CAST(SUM(COALESCE(M.DEBIT, 0)) AS NUMERIC(18,4)) AS DB_";
    Comando c;
    // Besides returning the text it binds the month, so it is called once per SELECT, with a
    // different suffix for the second half of the UNION. A left join keeps balances whose entity
    // has no TABEMPRESA row; their null COD later becomes 0.
    auto origem = [&](const std::string& sufixo, bool comEmpresa, bool empresaObrigatoria) {
        std::string s = " FROM CONPLA_TCE_MES M JOIN CONPLA_TCE P ON P.BALCO = M.BALCO";
        if (comEmpresa)
            s += std::string(empresaObrigatoria ? " JOIN" : " LEFT JOIN") + " TABEMPRESA E ON E.EMPRESA = M.UG AND E.DB = M.DB";
        c.Param("MES" + sufixo, static_cast<int64_t>(mes));
        s += " WHERE M.MES = :MES" + sufixo;
        return s;
    };
    if (!e.conjunto && e.porCodigo) {
        // Entities that share the court code are summed into one row per account. Position 6 in
        // the ORDER BY is COD, so a column added before it would change the order.
        c.texto = "SELECT M.BALCO, " + somas + ", P.D_C, E.CODMURAVE AS COD, MAX(" + kTextoNaoZero + ") AS NZ" +
                  origem("", true, true);
        c.Param("CODMURAVE", e.codMurave);
        c.texto += " AND E.CODMURAVE = :CODMURAVE AND M.UG <> 0" + e.Particao(c, {"M", "P"}, "") +
                   " GROUP BY M.BALCO, P.D_C, E.CODMURAVE ORDER BY 1, 6";
    } else if (!e.conjunto) {
        c.texto = "SELECT M.BALCO, " + valores + ", P.D_C, E.CODMURAVE AS COD, " + kTextoNaoZero + " AS NZ" +
                  origem("", true, false);
        c.texto += e.Entidades(c, "M.UG", "") + e.Particao(c, {"M", "P"}, "") + " ORDER BY 1, 6";
    } else {
        if (e.porCodigo) {
            c.texto = "SELECT M.BALCO, " + somas + ", P.D_C, E.CODMURAVE AS COD, MAX(" + kTextoNaoZero + ") AS NZ" +
                      origem("", true, false) + " AND M.UG <> 0" + e.Particao(c, {"M", "P"}, "") +
                      " GROUP BY M.BALCO, P.D_C, E.CODMURAVE";
        } else {
            c.texto = "SELECT M.BALCO, " + valores + ", P.D_C, E.CODMURAVE AS COD, " + kTextoNaoZero + " AS NZ" +
                      origem("", true, false) + " AND M.UG <> 0" + e.Particao(c, {"M", "P"}, "");
        }
        // The joint package gets a second set of rows, one per account summed over the entities,
        // under the code '0'. The suffix "2" keeps :MES2 and :DB2_0 apart from the :MES and :DB_0
        // of the first half.
        c.texto += " UNION ALL SELECT M.BALCO, " + somas + ", P.D_C, '0' AS COD, MAX(" + kTextoNaoZero + ") AS NZ" +
                   origem("2", false, false) + " AND M.UG <> 0" + e.Particao(c, {"M", "P"}, "2") +
                   " GROUP BY M.BALCO, P.D_C ORDER BY 1, 6";
    }
    return c;
}

}  // namespace

const std::vector<std::string>& TabelasContaCorrenteEncerramento() {
    // These names are joined straight into SQL by ContasMantidasEncerramento, which runs one query
    // per entry.
    static const std::vector<std::string> tabelas = {
        "ZMV_CCR_DISPONIBILIDADE", "ZMV_CCR_BANCARIO", "ZMV_CCR_FORNECEDOR", "ZMV_CCR_IDENTRECEITA",
        "ZMV_CCR_ARRECRECEITA", "ZMV_CCR_PREVRECORC", "ZMV_CCR_DOTACAOORC", "ZMV_CCR_ALTERACAODOTACAO",
        "ZMV_CCR_EMISSAOEMPENHO", "ZMV_CCR_REFORCOEMPENHO", "ZMV_CCR_ANULACAOEMPENHO", "ZMV_CCR_CRODES",
        "ZMV_CCR_VENCIMENTOEMPENHO", "ZMV_CCR_RPNPROCESSADO", "ZMV_CCR_PAGEMPENHO", "ZMV_CCR_CANCELRP",
        "ZMV_CCR_ARRECADACAODIARIA", "ZMV_CCR_CONCESSAOCONVENIO", "ZMV_CCR_UTILADIANTAMENTO",
        "ZMV_CCR_DEVOLADIANTAMENTO", "ZMV_CCR_CONCADIANTAMENTO", "ZMV_CCR_RECEBCONVENIO", "ZMV_CCR_QUITACAOCONVENIO",
        "ZMV_CCR_CONTRATOS", "ZMV_CCR_PREEMPENHO", "ZMV_CCR_DOTACAOUTILIZADA", "ZMV_CCR_EMPENHOEMITIDO",
        "ZMV_CCR_LIQUIDACAOEMPENHO", "ZMV_CCR_ORGAORECEBEDOR", "ZMV_CCR_TRANSFPREVIDENC", "ZMV_CCR_ORGAOCONCESSOR",
        "ZMV_CCR_CROTRANFIN", "ZMV_CCR_CROTRANPREV", "ZMV_CCR_ANTECRECEITA", "ZMV_CCR_CONTRATOSGESTAO",
        "ZMV_CCR_PCCONTRATOSGESTAO"};
    return tabelas;
}

std::string NaturezaBalancete(const std::string& Natureza, const std::string& Conta, const db::Decimal& Valor) {
    // The sign decides first, whatever nature is registered. A zero amount falls back on the
    // registered nature, and with none on the first digit: zero on "213" gives C, on "111" gives
    // D. An empty account gives D.
    if (Valor.Sign() > 0) return "D";
    if (Valor.Sign() < 0) return "C";
    const std::string n = shell::Trim(Natureza);
    if (!n.empty()) return n;
    const char primeiro = Conta.empty() ? '\0' : Conta.front();
    switch (primeiro) {
        case '2':
        case '4':
        case '6':
        case '8':
            return "C";
        default:
            return "D";
    }
}

std::string NivelConta(const std::string& Conta, int Nivel) {
    // Total digits up to each level, not the width of the level itself: "621310100" gives "6213"
    // at level 4 and "6213101" at level 6.
    static const int digitos[] = {1, 2, 3, 4, 5, 7, 9};
    // A level outside 1 to 7 gives an empty text, and an empty prefix in a search would match all
    // accounts; callers need to pass a valid level.
    if (Nivel < 1 || Nivel > 7) return {};
    return Conta.substr(0, std::min<std::size_t>(Conta.size(), digitos[Nivel - 1]));
}

std::string ValorDocumento(const db::Decimal& valor) { return valor.ToString(2); }

ResultadoContasContabeis ContasContabeis(TdmMensais& m, const OpcoesContasContabeis& o) {
    ResultadoContasContabeis r;
    // This check, like ValidaPedido below, stands outside the main try, so its exception reaches
    // the caller instead of the warning box.
    if (!o.salvador) throw std::invalid_argument("ContasContabeis: nenhum salvador de arquivos XML.");

    // 1. The fiscal year and the month.
    m.AtualizaCliente();
    const int ano = m.Exercicio();
    if (!MesReferenciaInformado(m)) return r;
    const int mes = m.Mes();
    const std::string mesTexto = xml::TextoMes(mes);
    const bool conjunto = m.CONJUNTO || m.ComboTipoIndex >= 1;
    const std::string tipoTexto = TipoPacoteEscolhido(m);

    Escopo e;
    e.conjunto = conjunto;
    e.porCodigo = m.GERA_CODIGO_MURAVE;
    e.entidade = m.ENTIDADE;
    e.codMurave = m.CODMURAVE;  // as stored: the database compares it with the entities' codes
    e.particao = m.GetDB();

    xml::PedidoDocumentoMensal pedido;
    pedido.documento = xml::TDocumentoMensal::BalanceteContabil;
    pedido.mes = mes;
    pedido.tipoPacote = tipoTexto;
    pedido.anoExercicio = ano;
    // A year set on the module overrides the one derived from the fiscal year; a text that is not
    // a number becomes 0 here.
    pedido.anoLayout = m.AnoLayout.empty() ? xml::AnoLayout(ano) : Inteiro(m.AnoLayout);
    pedido.entidadeTribunal = Inteiro(m.TCE);
    pedido.entidade = m.ENTIDADE;
    pedido.municipio = m.SIAFI;
    pedido.dataCriacao = xml::DataCriacaoXML(m.HojeExecucao());
    pedido.baseNamespace = o.baseNamespace;
    xml::ValidaPedido(pedido);

    // 2. The period start (the joint package's entity list).
    db::TDateTime inicio = db::EncodeDate(ano, mes > 12 ? 12 : mes, mes == 1 ? 2 : 1);
    db::Query q(m.Conexao(), "qContasContabeis");

    // 3 and 4. The closing months need their finalisation entries, looked for in the whole journal: the diary
    // is finalised for every entity at once.
    if (mes >= 13) {
        Comando c;
        c.texto = "SELECT MAX(C.DATAE) FROM CONDIA_TCE C WHERE C.IE = 34";
        c.texto += e.Particao(c, {"C"}, "");
        Abre(q, c);
        // MAX returns a row even when nothing matches, so the missing entry shows as a null value.
        if (q.Eof() || q.FieldAt(0).IsNull()) {
            const std::string msg =
                "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!";
            m.MsgDialog(msg, "Atenção", ui::TipoDialogo::Aviso);
            m.adicionaLinhaMemo("ERRO: " + msg);
            return r;
        }
        // For months 13 and 14 the period starts the day after the last finalisation entry: an
        // entry of 31 December gives 1 January. The date serves to leave out of the joint
        // package's check the entities closed before it.
        inicio = q.FieldAt(0).AsDate() + 1;
        try {
            Comando c2;
            c2.texto = "SELECT COUNT(*) FROM CONDIA_TCE C WHERE C.IE = 34 AND C.EVENTO = :EVENTO";
            c2.Param("EVENTO", std::string("4.0.0.2"));
            c2.texto += e.Particao(c2, {"C"}, "");
            Abre(q, c2);
            // A single entry with this event is enough to end the run with the instructions below
            // and no document.
            if (q.FieldAt(0).AsInteger() > 0) {
                const std::string tracos(74, '-');
                m.adicionaLinhaMemo(tracos);
                m.adicionaLinhaMemo("ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE NOS BALANCETES DE FINALIZAÇÃO ");
                m.adicionaLinhaMemo("         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE");
                m.adicionaLinhaMemo("SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE");
                m.adicionaLinhaMemo(
                    "         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E RECALCULO DO BALANCETE DE "
                    "VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O TABDEF E FINALIZAR NOVAMENTE");
                m.adicionaLinhaMemo(tracos);
                m.ControlaAba(1);
                return r;
            }
        } catch (const std::exception& ex) {
            // Shown here because this block runs before the main try, whose handler would
            // otherwise report it; the exception then goes on to the caller.
            m.MsgDialog(std::string("O seguinte erro ocorreu:") + ex.what(), "", ui::TipoDialogo::Personalizado);
            throw;
        }
    }

    // 5 and 6. The file name (the older layouts' names go once the new file is in place).
    const std::string nomeArquivo = xml::NomeArquivo(pedido);
    if (mes <= 12) r.SCHEMA_CONTACONT = xml::NomeEsquema(pedido.documento, mes, pedido.anoLayout);
    m.alteraLabel(nomeArquivo);
    m.ProcessaMensagens();
    m.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);

    // Collects problems that do not stop the document; they decide its final state and r.erros.
    bool erro = false;
    try {
        // 7. The head and the descriptor.
        m.Insere("Descritor", kEstadoPreenchendo);
        m.alteraStatusXML(kEstadoPreenchendo);
        auto documento = xml::NovoBalanceteContabil(pedido);
        m.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
        m.alteraStatusXML(kEstadoGerado);
        if (!m.CONTINUA()) return r;

        // 8. The month's trial balance.
        auto existeBalancete = [&](const std::optional<int>& ug) {
            Comando c;
            c.texto = "SELECT COUNT(*) FROM CONPLA_TCE_MES M WHERE M.MES = :MES";
            c.Param("MES", static_cast<int64_t>(mes));
            if (ug) {
                c.Param("UGE", static_cast<int64_t>(*ug));
                c.texto += " AND M.UG = :UGE";
            } else {
                c.texto += e.Entidades(c, "M.UG", "");
            }
            c.texto += e.Particao(c, {"M"}, "");
            Abre(q, c);
            return q.FieldAt(0).AsInteger() > 0;
        };
        const int tipoCalculo = conjunto ? 0 : m.ComboTipoIndex;
        auto recalcula = [&] {
            // If the computation raises, the flag below keeps its value and the main handler takes
            // over.
            m.abreFormBalancete(mes, tipoCalculo, m.ENTIDADE);
            m.CALCULA_BALANCETE = false;
        };
        const std::string naoEncontrado =
            "é necessário efetuar a importação do arquivo XML das Contas Contábeis referente ao Mês de " + mesTexto;
        // Existing balances are recomputed if the user agrees; missing ones, in the other branch,
        // without asking.
        if (existeBalancete(std::nullopt)) {
            if (Pergunta(m,
                         "Deseja recalcular o balancete?\nJá foi encontrado um arquivo contendo o calculo do " + tipoTexto +
                             " do mês de " + mesTexto + "!\nDeseja recalcular antes de gerar o arquivo XML ?",
                         "Recalcular Balancete?"))
                recalcula();
            if (conjunto) {
                struct Ent {
                    int empresa;
                    std::string nome;
                };
                // Copied out of the query because existeBalancete reuses q for each entity.
                std::vector<Ent> entidades;
                Comando c;
                c.texto = "SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E WHERE E.TIPO <> 1"
                          " AND (E.DATA_EXT IS NULL OR E.DATA_EXT >= :INICIO) AND (";
                c.Param("INICIO", db::DateValue{inicio, false});
                const char* fontes[] = {"DESDIS", "RECDIS", "DESORC", "RECORC", "DESCON"};
                // An entity counts when one of the five tables has a row for it. The index serves
                // as suffix, giving :DB0_0 to :DB4_0, while the outer condition uses :DBE_0.
                for (int n = 0; n < 5; ++n) {
                    if (n) c.texto += " OR ";
                    c.texto += std::string("EXISTS (SELECT 1 FROM ") + fontes[n] + " X WHERE X.EMPRESA = E.EMPRESA" +
                               e.Particao(c, {"X"}, std::to_string(n)) + ")";
                }
                c.texto += ")" + e.Particao(c, {"E"}, "E") + " ORDER BY E.EMPRESA";
                Abre(q, c);
                for (q.First(); !q.Eof(); q.Next())
                    entidades.push_back({static_cast<int>(q.FieldAt(0).AsInteger()), q.FieldAt(1).AsString()});
                for (const Ent& ent : entidades) {
                    if (existeBalancete(ent.empresa)) continue;
                    const std::string texto = "Não foi encontrado os Lançamentos da Entidade " +
                                              std::to_string(ent.empresa) + "-" + ent.nome + " no Balancete, " +
                                              naoEncontrado;
                    m.adicionaLinhaMemo(texto + ".");
                    erro = true;
                    m.adicionaLinhaMemo("");
                    if (!Pergunta(m, texto + "!!!\nDeseja continuar mesmo assim?", "Atenção")) return r;
                }
            }
        } else {
            recalcula();
            if (conjunto) {
                const std::string texto = "Não foi encontrado os Lançamentos das Entidades no Balancete, " + naoEncontrado;
                m.adicionaLinhaMemo(texto + ".");
                erro = true;
                if (!Pergunta(m, texto + "!!!\nDeseja continuar mesmo assim?", "Atenção")) return r;
            }
        }

        // 9. The totals of the analytic accounts.
        {
            Comando c;
            c.texto =
                "SELECT CAST(SUM(COALESCE(M.SALDO_INICIAL, 0)) AS NUMERIC(14,2)),"
                " CAST(SUM(COALESCE(M.CREDI, 0)) - SUM(COALESCE(M.DEBIT, 0)) AS NUMERIC(14,2)),"
                " CAST(SUM(COALESCE(M.SALDO_FINAL, 0)) AS NUMERIC(14,2))"
                " FROM CONPLA_TCE_MES M JOIN CONPLA_TCE P ON P.BALCO = M.BALCO WHERE P.TIPO = 'A' AND M.MES = :MES";
            c.Param("MES", static_cast<int64_t>(mes));
            c.texto += e.Entidades(c, "M.UG", "") + e.Particao(c, {"M", "P"}, "");
            Abre(q, c);
            static const char* const mensagens[] = {
                "O total do Saldo inicial do balancete está diferente de zero! Entre no diário murave, anexos, e confira o balancete!",
                "O total do movimento de crédito não confere com o total de movimento de débito! Entre no diário murave, anexos, e confira o balancete!",
                "O total do Saldo Final do balancete está diferente de zero! Entre no diário murave, anexos, e confira o balancete!"};
            // The messages follow the order of the columns, and the first total that is not zero
            // ends the check, so one box appears at most. Credits of 100.00 against debits of
            // 99.99 leave 0.01 and give the second message; the document is still built, marked in
            // error.
            for (int n = 0; n < 3; ++n) {
                if (!q.Eof() && !q.FieldAt(n).IsNull() && !q.FieldAt(n).AsDecimal().IsZero()) {
                    m.MsgDialog(mensagens[n], "BALANCETE COM ERROS!!!", ui::TipoDialogo::Erro);
                    erro = true;
                    break;
                }
            }
            q.Close();
        }

        // 10. The final closing keeps zero rows only for the accounts of its set.
        std::set<std::string> mantidas;
        // Stays empty in other months, where the row filter does not consult it.
        if (mes == 14) mantidas = ContasMantidasEncerramento(m, e, ano);

        // 11. The rows.
        const Comando dados = ConsultaDados(e, mes);
        if (!m.sql("ContaContabil", dados.texto, dados.parametros))
            throw std::runtime_error("Não foi possível ler o balancete do mês de " + mesTexto + ".");

        // 12. One item per row.
        auto& qr = m.QrGeral;
        int posicao = 0;
        for (qr.First(); !qr.Eof(); qr.Next()) {
            m.ProcessaMensagens();
            if (!m.CONTINUA()) break;
            // Counts skipped rows too, so that the progress bar follows the query, while r.itens
            // counts the items written.
            ++posicao;
            const std::string balco = shell::Trim(qr.FieldByName("BALCO").AsString());
            if (mes == 14 && qr.FieldByName("NZ").AsInteger() == 0 && !mantidas.count(balco)) continue;
            const std::string dc = shell::Trim(qr.FieldByName("D_C").AsString());
            const db::Decimal S = qr.FieldByName("SI").AsDecimal().Rescaled(4);
            const db::Decimal C = qr.FieldByName("CR").AsDecimal().Rescaled(4);
            const db::Decimal D = qr.FieldByName("DB_").AsDecimal().Rescaled(4);
            // Debits add and credits subtract, so a credit balance is negative: S = -100, D = 30
            // and C = 50 give F = -120, written as 120.00 with nature C. Four decimals are kept
            // until the text is made.
            const db::Decimal F = S + D - C;

            auto item = documento.raiz.MovimentoMensal().Add();
            auto codigo = qvor::xml::ComoFilho<xml::UContasContabeis::TXMLCodigoContabil_t>(item, item.AddChild("CodigoContabil"));
            codigo.SetContaContabil(balco);
            codigo.SetEntidadeCtb(CodigoTribunal(qr.FieldByName("COD")));
            auto movimento =
                qvor::xml::ComoFilho<xml::UContasContabeis::TXMLMovimentoContabil_t>(item, item.AddChild("MovimentoContabil"));
            // The amount is written without its sign, which the nature beside it carries; the two
            // must come from the same value.
            movimento.SetSaldoInicial(ValorDocumento(S.Sign() < 0 ? -S : S));
            movimento.SetNatInicial(NaturezaBalancete(dc, balco, S));
            movimento.SetMovimentoCredito(ValorDocumento(C));
            movimento.SetMovimentoDebito(ValorDocumento(D));
            movimento.SetSaldoFinal(ValorDocumento(F.Sign() < 0 ? -F : F));
            movimento.SetNatFinal(NaturezaBalancete(dc, balco, F));
            ++r.itens;
            m.atualizaProgressBar(Barra::Progresso, posicao, -1, false, false);
        }
        qr.Close();

        // 13. The state of the rows' line.
        m.alteraStatusXML(erro ? kEstadoErros : kEstadoGerado);
        r.erros = erro;

        // 14. The save and the generation log.
        NotificadorContabeis notificador(m);
        auto salvo = xml::SalvaDocumentoMensal(documento.documento, pedido, m.CAM, *o.salvador, notificador, o.registroLog);
        // Set once the save has returned: a save that raises leaves gravado as it was and goes to
        // the handler below.
        r.gravado = true;
        r.arquivo = salvo.arquivo;
    } catch (const std::exception& ex) {
        if (datamodules::EhConexaoPerdida(ex)) throw;  // the run is undone whole, with its own message
        MostraFalha(m, ex);
        r.erros = true;
    }
    return r;
}

}  // namespace qvor::monthly
