/*
 * Builds the SQL for searches on accounts and resource links, and arranges link rows into a
 * two-level tree. Text and parameters travel together in a ConsultaSQL until Aplica loads them
 * into a query. TPesquisaContaDados feeds the dataset cds_ from the account query: Localiza
 * replaces the SQL, then Carrega reopens the dataset and restores its order. The existence checks
 * use a second query, so they leave the loaded accounts untouched.
 */
#include "telas/lookups/ConsultasLocaliza.h"

#include <cctype>
#include <string_view>

#include "DataModules/UCadCli.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"

namespace qvor::shell {
namespace {

// `primeira` tells that the statement has no condition yet, so the filter has to open with WHERE
// instead of AND.
std::string Particao(const char* tabela, bool primeira) {
    return datamodules::FiltraDBPadrao(tabela, primeira ? "WHERE" : "AND");
}

// A pattern parameter compared with a short column is typed by the server after that column; widened,
// a term longer than the column finds nothing instead of failing with a truncation error.
std::string Largo(const std::string& nome) { return "CAST(:" + nome + " AS VARCHAR(250))"; }

// Puts the widened form in place of each parameter reference: "X LIKE :CONTA" becomes "X LIKE
// CAST(:CONTA AS VARCHAR(250))".
std::string Alarga(std::string sql, const std::vector<std::pair<std::string, std::string>>& params) {
    for (const auto& p : params) {
        const std::string ref = ":" + p.first;
        for (size_t pos = sql.find(ref); pos != std::string::npos; pos = sql.find(ref, pos)) {
            const size_t fim = pos + ref.size();
            // ":CONTA" is also the start of ":CONTAC"; a letter, digit or underscore right after
            // the match means another parameter, which is left alone.
            if (fim < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[fim])) || sql[fim] == '_')) {
                pos = fim;
                continue;
            }
            const std::string largo = Largo(p.first);
            sql.replace(pos, ref.size(), largo);
            // The replacement contains the reference itself, so the search resumes after it;
            // otherwise it would match the same place forever.
            pos += largo.size();
        }
    }
    return sql;
}

// An empty condition adds neither text nor parameters, which keeps the two in step.
void Junta(std::vector<std::string>& conds, ConsultaSQL& c, const CondicaoSQL& cond) {
    if (cond.sql.empty()) return;
    conds.push_back(Alarga(cond.sql, cond.parametros));
    for (const auto& p : cond.parametros) c.parametros.push_back(p);
}

}  // namespace

void ConsultaSQL::Aplica(db::Query& q) const {
    q.Close();
    q.SetSQL(sql);
    // Values are bound as strings, so a comparison with a number needs a cast in the SQL, as in
    // ExisteEmpresa.
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetString(valor);
}

ConsultaSQL MontaConsultaDescon(const FiltrosConta& f) {
    ConsultaSQL c;
    std::vector<std::string> conds;
    const std::string empresa = os::Aparar(f.empresa), conta = os::Aparar(f.conta), contac = os::Aparar(f.contac),
                      recur = os::Aparar(f.recur), banco = os::Aparar(f.banco), grupo = os::Aparar(f.vingrupo),
                      codigo = os::Aparar(f.vincodigo);
    if (!empresa.empty()) Junta(conds, c, FiltroLikeListaEParam("DESCON.EMPRESA", empresa, "EMPRESA"));
    if (!conta.empty()) Junta(conds, c, FiltroLikeListaEParam("DESCON.CONTA", conta, "CONTA"));
    if (!contac.empty()) Junta(conds, c, FiltroLikeListaEParam("DESCON.CONTAC", contac, "CONTAC"));
    if (!recur.empty()) Junta(conds, c, FiltroLikeListaEParam("DESCON.RECUR", recur, "RECUR"));
    if (!banco.empty()) {
        // The bank must match in full, while group and code below match by prefix through their
        // trailing "%".
        conds.push_back("DESCON.BANCO = " + Largo("BANCO"));
        c.parametros.emplace_back("BANCO", banco);
    }
    if (!grupo.empty()) {
        conds.push_back("DESCON.VINGRUPO LIKE " + Largo("VINGRUPO"));
        c.parametros.emplace_back("VINGRUPO", TrocaEspacoPorSublinhado(grupo) + "%");
    }
    if (!codigo.empty()) {
        conds.push_back("DESCON.VINCODIGO LIKE " + Largo("VINCODIGO"));
        c.parametros.emplace_back("VINCODIGO", TrocaEspacoPorSublinhado(codigo) + "%");
    }
    // Any other situation adds no condition, so open and closed accounts both come back.
    if (f.situacao == SituacaoConta::Abertas) conds.push_back("DESCON.DATA_ENCERRA IS NULL");
    if (f.situacao == SituacaoConta::Encerradas) conds.push_back("DESCON.DATA_ENCERRA IS NOT NULL");
    c.sql = "SELECT * FROM DESCON ";
    // Two conditions give "WHERE a AND b" and the closing filter joins with AND; with none, that
    // filter supplies the WHERE itself.
    for (size_t i = 0; i < conds.size(); ++i) c.sql += (i == 0 ? " WHERE " : " AND ") + conds[i];
    c.sql += Particao("DESCON", conds.empty());
    return c;
}

TPesquisaContaDados::TPesquisaContaDados(db::Connection& conexao)
    : conexao_(conexao), qry_(conexao, "qryLocDescon"), aux_(conexao, "QrAtualiza") {
    // Selects without search conditions, so Abre works before any Localiza.
    qry_.SetSQL("select * from DESCON" + Particao("DESCON", true));
    cds_.SetProvedor(&qry_);
}

// Closing and reopening makes the dataset fetch through the SQL that qry_ holds now.
void TPesquisaContaDados::Carrega() {
    cds_.Close();
    cds_.Open();
    db::IndexDef indice;
    indice.name = "INDICE";
    indice.fields = {"RECUR"};
    indice.caseInsensitive = true;
    // Clears the definition left by an earlier load before the same name is added again.
    cds_.DeleteIndex("INDICE");
    cds_.AddIndex(indice);
    cds_.SetIndexName("INDICE");
    cds_.First();
}

// Rows already loaded are kept, including those of the last Localiza; only the filter is dropped.
void TPesquisaContaDados::Abre() {
    cds_.ClearFilter();
    if (!cds_.IsOpen()) Carrega();
}

void TPesquisaContaDados::Localiza(const FiltrosConta& filtros) {
    MontaConsultaDescon(filtros).Aplica(qry_);
    Carrega();
}

// Does nothing when the dataset is closed or the field is unknown. The order lasts until the next
// Carrega, which returns to RECUR.
void TPesquisaContaDados::OrdenaPor(const std::string& campo) {
    if (!cds_.IsOpen() || !cds_.FindField(campo)) return;
    const std::string nome = "ORDEM_" + campo;
    cds_.DeleteIndex(nome);
    db::IndexDef indice;
    indice.name = nome;
    indice.fields = {campo};
    cds_.AddIndex(indice);
    cds_.SetIndexName(nome);
    cds_.First();
}

bool TPesquisaContaDados::Existe(const ConsultaSQL& c) {
    // Closes aux_ after the answer has been computed, or when opening fails, leaving it ready for
    // the next check.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{aux_};
    c.Aplica(aux_);
    aux_.Open();
    return !aux_.IsEmpty();
}

bool TPesquisaContaDados::ExisteEmpresa(const std::string& empresa) {
    const std::string e = os::Aparar(empresa);
    // The SQL casts the value to INTEGER, so text that EhNumero rejects is answered without asking
    // the server.
    if (!EhNumero(e)) return false;
    ConsultaSQL c;
    c.sql = "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = CAST(:EMPRESA AS INTEGER)" + Particao("TABEMPRESA", false);
    c.parametros.emplace_back("EMPRESA", e);
    return Existe(c);
}

bool TPesquisaContaDados::ExisteGrupo(const std::string& grupo) {
    ConsultaSQL c;
    c.sql = "SELECT FIRST 1 VINGRUPO FROM VINGRUPO WHERE VINGRUPO LIKE " + Largo("GRUPO") + Particao("VINGRUPO", false);
    c.parametros.emplace_back("GRUPO", TrocaEspacoPorSublinhado(grupo) + "%");
    return Existe(c);
}

bool TPesquisaContaDados::ExisteVinculo(const std::string& grupo, const std::string& codigo) {
    ConsultaSQL c;
    c.sql = "SELECT FIRST 1 VINCODIGO FROM VINCODIGO WHERE VINGRUPO LIKE " + Largo("GRUPO") + " AND VINCODIGO LIKE " +
            Largo("CODIGO") +
            Particao("VINCODIGO", false);
    c.parametros.emplace_back("GRUPO", TrocaEspacoPorSublinhado(grupo) + "%");
    c.parametros.emplace_back("CODIGO", TrocaEspacoPorSublinhado(codigo) + "%");
    return Existe(c);
}

// --- Resource-link tree ----------------------------------------------------------------------------

std::vector<NoVinculo> MontaArvoreVinculos(const std::vector<LinhaVinculo>& linhas, const std::string& estado,
                                           IVerificacoesVinculo* v) {
    std::vector<NoVinculo> arvore;
    const bool mg = estado == "MG";
    // For other states, or with a null `v`, grupoValido stays true and no link is marked.
    const bool verifica = estado == "PI" || estado == "SP" || mg;
    // Matters only for MG: when true, invalid groups stay in the tree with their links marked;
    // when false, they are dropped along with their links.
    const bool camaraMG = mg && v && v->Verifica_CamaraTirvelMG();
    std::string anterior, grupo;
    NoVinculo* pai = nullptr;
    // The rows come in group order: a group is asked of the checker once for its run of rows.
    const std::string* grupoPerguntado = nullptr;
    bool grupoValido = true;
    for (const LinhaVinculo& l : linhas) {
        grupo.assign(l.vingrupo).append("   ").append(l.vingruponome);
        // Rows of groups A, A, B ask twice. The pointer refers to an element of `linhas`, which
        // does not change during the loop.
        if (verifica && v && (!grupoPerguntado || *grupoPerguntado != l.vingrupo)) {
            grupoValido = v->VERIFICA_GRUPO_VINCULO(l.vingrupo, 0);
            grupoPerguntado = &l.vingrupo;
        }
        // The label joins code and name, so the same code under another name starts a new parent
        // node.
        if (grupo != anterior) {
            if (mg && !camaraMG && !grupoValido) {
                pai = nullptr;
            } else {
                arvore.push_back({grupo, false, {}});
                // push_back may move the nodes, so the pointer is taken again after each insertion
                // and the previous one is no longer used.
                pai = &arvore.back();
            }
        }
        // Keeps this label for the next comparison and hands the old buffer to `grupo`, which is
        // overwritten at the top of the loop.
        anterior.swap(grupo);
        const bool invalido = verifica && !grupoValido;
        if (invalido && mg && !camaraMG) continue;
        static constexpr std::string_view kInvalido = " (Inválido p/ MURAVE)";
        NoVinculo no{{}, invalido, {}};
        // The 4 counts the separators: one space after the group and three before the name.
        no.texto.reserve(l.vingrupo.size() + l.vincodigo.size() + l.vincodigonome.size() + 4 +
                         (invalido ? kInvalido.size() : 0));
        no.texto.append(l.vingrupo).append(" ").append(l.vincodigo).append("   ").append(l.vincodigonome);
        if (invalido) no.texto.append(kInvalido);
        if (pai) pai->filhos.push_back(std::move(no));
    }
    return arvore;
}

// Looks for the word that MontaArvoreVinculos appends to invalid links, so both texts must change
// together. MG links carry the mark but are not shown in red.
bool VinculoEmVermelho(const std::string& estado, const std::string& texto) {
    return (estado == "PI" || estado == "SP") && texto.find("Inválido") != std::string::npos;
}

// `extra` is pasted in after an existing condition, so it has to be empty or begin with AND.
ConsultaSQL MontaConsultaVinculo(const std::string& texto, BuscaVinculo busca, bool somenteUsados,
                                 const std::string& extra) {
    ConsultaSQL c;
    const std::string part = datamodules::FiltraDBPadrao("VINCODIGO", "AND");
    const std::string t = os::Aparar(texto);
    if (!t.empty()) {
        // Text without a kind of search gives an empty statement, which the caller has to
        // recognise before using the result.
        if (busca == BuscaVinculo::Nenhuma) return c;
        std::string cond;
        if (busca == BuscaVinculo::Descricao) {
            CondicaoSQL f = FiltroLikeListaEParam("VINCODIGO.VINCODIGONOME", t, "NOME");
            // When the filter yields no condition, "1=1" keeps the preceding "and" valid.
            cond = f.sql.empty() ? std::string("1=1") : Alarga(f.sql, f.parametros);
            c.parametros = f.parametros;
        } else {
            // Matches anywhere in the group code: "50" is searched as "%50%".
            cond = "VINCODIGO.VINGRUPO LIKE '%' || " + Largo("GRUPO") + " || '%'";
            c.parametros.emplace_back("GRUPO", t);
        }
        c.sql = "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO" +
                datamodules::FiltraDBPadrao("VINGRUPO", "AND") + " WHERE  vincodigo.ativo = 'S' and " + cond + extra +
                part + " ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME";
    } else if (somenteUsados) {
        // A link counts as used when RECDIS, DESDIS or DESCON refers to it. EXISTS keeps one row
        // per link however many references there are, and the inner join leaves out links without
        // a group, which the other two queries keep.
        c.sql = "SELECT VINCODIGO.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = "
                "VINCODIGO.VINGRUPO" +
                datamodules::FiltraDBPadrao("VINGRUPO", "AND") +
                " WHERE vincodigo.ativo = 'S' and  (EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = "
                "VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO" +
                datamodules::FiltraDBPadrao("RECDIS", "AND") +
                ") OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = VINCODIGO.VINGRUPO AND DESDIS.VINCODIGO = "
                "VINCODIGO.VINCODIGO" +
                datamodules::FiltraDBPadrao("DESDIS", "AND") +
                ") OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = "
                "VINCODIGO.VINCODIGO" +
                datamodules::FiltraDBPadrao("DESCON", "AND") + ")) " + extra + part +
                " ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO";
    } else {
        // Ordered by codes, as MontaArvoreVinculos needs rows of a group together; the text search
        // above orders by names.
        c.sql = "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO" +
                datamodules::FiltraDBPadrao("VINGRUPO", "AND") + " WHERE vincodigo.ativo = 'S' and 1=1 " + extra +
                part + " ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO";
    }
    return c;
}

}  // namespace qvor::shell
