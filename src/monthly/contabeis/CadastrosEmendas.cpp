// The registers document's parliamentary amendments: one EmendasParlamentares per amendment and author whose
// application code the journal used for the first time in the reference month (or marked for re-sending).
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "monthly/contabeis/EscritorCadastros.h"

namespace qvor::monthly::cadcontabeis {

namespace {

// The fiscal year from which the section runs in every month, and the window of its first year.
constexpr int kAnoEmendas = 2026;
// In 2026 this month collects the codes used since January, as EmendasNoMes is false for the
// months before it.
constexpr int kMesJanelaEmendas = 4;

// The application-code groups of the parliamentary amendments.
const std::string kGruposEmenda = "('800', '801', '802', '803', '804', '900', '901', '902', '904')";

// A stored text as the database compares it with a literal: trailing blanks do not count, leading ones do.
std::string SemBrancosFinais(std::string texto) {
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    return texto;
}

// The transfer matters only for INDIVIDUAL; with any unlisted transfer that type gives an empty
// result, which the caller reports. The comparison is exact, including case and accents.
std::string TipoEmenda(const std::string& tipo, const std::string& transferencia) {
    if (tipo == "INDIVIDUAL" && transferencia == "ESPECIAL") return "1";
    if (tipo == "INDIVIDUAL" && (transferencia == "FINALIDADE" || transferencia == "ORCAMENTARIA")) return "2";
    if (tipo == "BANCADA") return "3";
    if (tipo == "RELATOR") return "4";
    if (tipo == "COMISSAO") return "5";
    return {};
}

// An unknown letter gives an empty text, which the caller writes and reports.
std::string FundamentoLegal(const std::string& f) {
    if (f == "L") return "Lei";
    if (f == "D") return "Decreto";
    if (f == "R") return "Resolução";
    if (f == "P") return "Portaria";
    return {};
}

// An amendment's appropriations as the checks need them.
struct Dotacao {
    // The group and the code together identify an application code; the same code under another
    // group is a different one.
    std::string funcao, subfuncao, grupo, codigo;
    // Tells an appropriation without a linked code row from one whose row has an empty code text.
    bool temCodigo = false;
};

}  // namespace

// Up to 2026 this is false from January to March and true from April on; from 2027 it is true in
// every month.
bool Escritor::EmendasNoMes() const { return mes_ >= kMesJanelaEmendas || ano_ > kAnoEmendas; }

// Selects the amendments, loads all appropriations into memory, and then writes one item per row
// while checking it against that memory. The checks only report, so every row read becomes an
// item.
void Escritor::Emendas() {
    NovaConsulta();
    std::string condicaoDotacao;
    if (reenvio_) {
        // The mark holds month and year as text, for example "04/2026", and must match the stored
        // form including the leading zero.
        char texto[16];
        std::snprintf(texto, sizeof texto, "%02d/%04d", mes_, ano_);
        Param("REENVIO", std::string(texto));
        // Re-sending ignores the journal but still requires an appropriation in the amendment
        // groups with a code other than zero. Blank codes become null and then 0, so they are
        // excluded too.
        condicaoDotacao =
            "EXISTS (SELECT 1 FROM EP_DOTACAO X INNER JOIN VINCODIGO XV ON XV.PK_VINCODIGO = X.FK_VINCODIGO AND XV.DB = X.DB"
            " WHERE X.FK_EP_EMENDA = EP.PK_EP_EMENDA AND X.DB = EP.DB AND XV.VINGRUPO IN " + kGruposEmenda +
            " AND COALESCE(CAST(NULLIF(TRIM(XV.VINCODIGO), '') AS INTEGER), 0) <> 0) AND EP.REENVIO = :REENVIO";
    } else {
        // The journal is matched by group, code and entity and not by amendment, so first use
        // belongs to the application code. Two amendments sharing a code are selected together.
        auto diario = [&](const std::string& mes) {
            return "SELECT 1 FROM CONDIA_TCE C WHERE C.DB = EP.DB AND C.VINGRUPO = XV.VINGRUPO AND C.VINCODIGO = "
                   "XV.VINCODIGO AND C.UG = EP.EMPRESA AND " + mes;
        };
        std::string journal;
        // The window month takes whatever was used up to it, with no test for earlier use. A code
        // first used in February 2026 enters in April, and in May the other branch leaves it out
        // because of that February line.
        if (ano_ == kAnoEmendas && mes_ == kMesJanelaEmendas) {
            Param("MES", static_cast<int64_t>(mes_));
            journal = " AND EXISTS (" + diario("EXTRACT(MONTH FROM C.DATAE) <= :MES AND C.IE >= 1") + ")";
        } else {
            // Outside the window a code must appear in this month and in no earlier one.
            Param("MES", static_cast<int64_t>(mes_));
            journal = " AND EXISTS (" + diario("EXTRACT(MONTH FROM C.DATAE) = :MES") + ") AND NOT EXISTS (" +
                      diario("EXTRACT(MONTH FROM C.DATAE) < :MES") + ")";
        }
        condicaoDotacao =
            "EXISTS (SELECT 1 FROM EP_DOTACAO X INNER JOIN VINCODIGO XV ON XV.PK_VINCODIGO = X.FK_VINCODIGO AND XV.DB = X.DB"
            " WHERE X.FK_EP_EMENDA = EP.PK_EP_EMENDA AND X.DB = EP.DB AND XV.VINGRUPO IN " + kGruposEmenda +
            " AND XV.VINCODIGO IS NOT NULL AND XV.VINCODIGO NOT IN ('0', '000', '0000', '')" + journal + ")";
    }
    // PRIMEIRA keeps the lowest appropriation key of each amendment, so the function and code
    // columns come from a single appropriation and the joins do not multiply the rows. The authors
    // do: an amendment with two authors and three appropriations gives two rows, not six. One
    // without an author gives none, because those joins are inner.
    const std::string sql =
        "WITH PRIMEIRA AS (SELECT ED.FK_EP_EMENDA, MIN(ED.PK_EP_DOTACAO) AS PK_EP_DOTACAO FROM EP_DOTACAO ED"
        " WHERE 1 = 1" + Particao("ED") + " GROUP BY ED.FK_EP_EMENDA)"
        " SELECT EP.PK_EP_EMENDA, EP.ESFERA_ORIGEM, EP.TIPO_EMENDA, EP.TIPO_TRANSFERENCIA, EP.FUNDLEGAL,"
        " EP.NUMERO_EMENDA AS NUMEROEMENDA, EP.ANO AS ANOEMENDA, SUBSTRING(EP.OBJETO FROM 1 FOR 1000) AS OBJETOEMENDA,"
        " SUBSTRING(EP.FINALIDADE FROM 1 FOR 1000) AS FINALIDADEEMENDA, EP.DESTINACAO, EP.EMPRESA, EP.TIPOREENVIO,"
        " AU.NOME AS PROPONENTE, F.FUNCAO, V.VINGRUPO, V.VINCODIGO,"
        " (SELECT FIRST 1 P.DETALHA_MURAVE FROM MURAVE_VINCULO_DETALHE(V.VINGRUPO, V.VINCODIGO) P) AS VINCODIGO_DET,"
        " CASE WHEN EXISTS (SELECT 1 FROM DESCON_DETALHE DD WHERE DD.FK_EP_EMENDA = EP.PK_EP_EMENDA AND DD.DB = EP.DB)"
        " THEN 'S' ELSE 'N' END AS ABERTURACONTABANCARIA"
        " FROM EP_EMENDA EP"
        " INNER JOIN EP_EMENDA_AUTOR EA ON EA.FK_EP_EMENDA = EP.PK_EP_EMENDA AND EA.DB = EP.DB"
        " INNER JOIN EP_AUTOR AU ON AU.PK_EP_AUTOR = EA.FK_EP_AUTOR AND AU.DB = EP.DB"
        " LEFT JOIN PRIMEIRA ON PRIMEIRA.FK_EP_EMENDA = EP.PK_EP_EMENDA"
        " LEFT JOIN EP_DOTACAO D1 ON D1.PK_EP_DOTACAO = PRIMEIRA.PK_EP_DOTACAO"
        " LEFT JOIN TABFUNCAO F ON F.PK_TABFUNCAO = D1.FK_TABFUNCAO"
        " LEFT JOIN VINCODIGO V ON V.PK_VINCODIGO = D1.FK_VINCODIGO"
        " WHERE " + condicaoDotacao + CondicaoEntidade("EP.EMPRESA") + Particao("EP") +
        " ORDER BY EP.PK_EP_EMENDA, EA.PK_EP_EMENDA_AUTOR";
    // Must run before the NovaConsulta of the next block, which starts the query for the
    // appropriations.
    LeSecao("EmendasParlamentares", sql);

    // Every appropriation of the partition, read once: the function, subfunction and code checks and the
    // other amendments of a code are answered from memory, their texts compared as the database compares them
    // (trailing blanks do not count) and written as recorded.
    std::map<long long, std::vector<Dotacao>> dotacoes;
    {
        NovaConsulta();
        db::Query q(m_.Conexao(), "qDotacoesEmenda");
        q.SetSQL("SELECT ED.FK_EP_EMENDA, F.FUNCAO, S.SUBFUNCAO, V.VINGRUPO, V.VINCODIGO, V.PK_VINCODIGO FROM EP_DOTACAO ED"
                 " LEFT JOIN TABFUNCAO F ON F.PK_TABFUNCAO = ED.FK_TABFUNCAO"
                 " LEFT JOIN TABSUBFUNCAO S ON S.PK_TABSUBFUNCAO = ED.FK_TABSUBFUNCAO"
                 " LEFT JOIN VINCODIGO V ON V.PK_VINCODIGO = ED.FK_VINCODIGO WHERE 1 = 1" +
                 Particao("ED") + " ORDER BY ED.FK_EP_EMENDA, ED.PK_EP_DOTACAO");
        Vincula(q);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            Dotacao d;
            d.funcao = SemBrancosFinais(q.FieldByName("FUNCAO").AsString());
            d.subfuncao = SemBrancosFinais(q.FieldByName("SUBFUNCAO").AsString());
            d.grupo = SemBrancosFinais(q.FieldByName("VINGRUPO").AsString());
            d.codigo = SemBrancosFinais(q.FieldByName("VINCODIGO").AsString());
            // The left join yields a null key when the appropriation has no code row.
            d.temCodigo = !q.FieldByName("PK_VINCODIGO").IsNull();
            // An amendment's appropriations stay in key order within its list.
            dotacoes[q.FieldByName("FK_EP_EMENDA").AsInt64()].push_back(std::move(d));
        }
    }

    auto& t = m_.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m_.ProcessaMensagens();
        ++linha;
        const long long chave = t.FieldByName("PK_EP_EMENDA").AsInt64();
        const std::string numeroEmenda = Texto(t, "NUMEROEMENDA");
        const std::string anoEmenda = Texto(t, "ANOEMENDA");
        // Closes the parenthesis that the messages open with "(Emenda: ", giving for instance
        // "(Emenda: 12/2026)".
        const std::string sufixo = numeroEmenda + "/" + anoEmenda + ")";
        // Reports a blank value and changes nothing; the value has its place in the item either
        // way.
        auto confere = [&](const std::string& valor, const std::string& erro) {
            if (shell::TextoEmBranco(valor)) Erro(erro + sufixo);
        };
        auto item = Lista().EmendasParlamentares().Add();
        ++elementos;

        const std::string ambito = Primeiros(Texto(t, "ESFERA_ORIGEM"), 1);  // a leading blank is no scope
        item.SetAmbitoEmenda(ambito);
        confere(ambito, "Erro: Campo Esfera Origem da emenda esta Inválido. (Emenda: ");
        const std::string tipo =
            TipoEmenda(SemBrancosFinais(Texto(t, "TIPO_EMENDA")), SemBrancosFinais(Texto(t, "TIPO_TRANSFERENCIA")));
        // The field is an integer, so an unrecognised type is written as 0 and the next line
        // reports it from the empty text.
        item.SetTipoEmenda(tipo.empty() ? 0 : static_cast<int>(InteiroObrigatorio(tipo)));
        confere(tipo, "Erro: Campo Tipo de Emenda e/ou Tipo de Transferência esta Inválido. (Emenda: ");
        const std::string fundamento = FundamentoLegal(SemBrancosFinais(Texto(t, "FUNDLEGAL")));
        item.SetFundamentoLegal(fundamento);
        confere(fundamento, "Erro: Campo Tipo de Fundamento Legal da emenda esta Inválido. (Emenda: ");
        const std::string proponente = Texto(t, "PROPONENTE");
        item.SetParlamentarProponente(proponente);
        // The length is measured without the outer blanks, but the name is written as stored.
        // Exactly ten characters pass.
        if (shell::TextoEmBranco(proponente))
            Erro("Erro: Autor da Emenda  esta Inválido. (Emenda: " + sufixo);
        else if (Caracteres(shell::Trim(proponente)) < 10)
            Erro("Erro: O proponente da emenda deve ter pelo menos 10 caracteres. (Emenda: " + sufixo);
        item.SetNumeroEmenda(numeroEmenda);
        // A year that cannot be read becomes 0 here instead of going through InteiroObrigatorio.
        item.SetAnoEmenda(static_cast<int>(Inteiro(anoEmenda).value_or(0)));

        // Shared by the object and the purpose: the text is cleaned, written through the given
        // member function, and then checked. The query has already limited both to 1000
        // characters.
        auto textoLongo = [&](const char* coluna, auto setter, const std::string& vazio, const std::string& curto) {
            const std::string v = SemSeparadores(shell::RemoveAcentos(Texto(t, coluna)));
            (item.*setter)(v);
            if (shell::TextoEmBranco(v))
                Erro(vazio + sufixo);
            else if (Caracteres(shell::Trim(v)) < 10)
                Erro(curto + sufixo);
        };
        textoLongo("OBJETOEMENDA", &cad::TXMLEmendasParlamentares_t::SetObjetoEmenda,
                   "Erro: Campo Objeto da emenda esta Inválido. (Emenda: ",
                   "Erro: O Objeto da emenda deve ter pelo menos 10 caracteres. (Emenda: ");
        textoLongo("FINALIDADEEMENDA", &cad::TXMLEmendasParlamentares_t::SetFinalidadeEmenda,
                   "Erro: Campo Finalidade da emenda esta Inválido. (Emenda: ",
                   "Erro: A Finalidade da emenda deve ter pelo menos 10 caracteres. (Emenda: ");

        // This is the function of the first appropriation only; the set built below shows whether
        // the others agree with it.
        const std::string funcao = Texto(t, "FUNCAO");
        item.SetFuncao(funcao);
        confere(funcao, "Erro: Função da Dotação da emenda esta Inválido. (Emenda: ");
        // Creates an empty list when the amendment has none. The reference stays valid, since a
        // map does not move its elements.
        const auto& minhas = dotacoes[chave];
        std::set<std::string> funcoes, subfuncoes;
        std::set<std::pair<std::string, std::string>> codigos;
        for (const auto& d : minhas) {
            // Empty functions are not counted, while an empty subfunction is kept so that it can
            // be reported below. The sets drop duplicates: functions 10, 10 and 12 count as two.
            if (!d.funcao.empty()) funcoes.insert(d.funcao);
            subfuncoes.insert(d.subfuncao);
            if (d.temCodigo) codigos.emplace(d.grupo, d.codigo);
        }
        if (funcoes.empty())
            Erro("Erro: Não foi definido Dotação para a emenda. (Emenda: " + sufixo);
        else if (funcoes.size() > 1)
            Erro("Erro: Não é permitido mais de uma Função da Dotação para a emenda. (Emenda: " + sufixo);
        // Each distinct subfunction is written once, in text order and not in the order of the
        // appropriations.
        for (const auto& s : subfuncoes) {
            item.SubFuncao().Add(s);
            confere(s, "Erro: SubFunção da Dotação da emenda esta Inválido. (Emenda: ");
        }

        std::string destinacao;
        // Any value other than "1" or "2" leaves the text empty, and that is reported.
        const std::string d = Aparado(t, "DESTINACAO");
        if (d == "1") destinacao = "C";
        if (d == "2") destinacao = "I";
        item.SetDestinacaoEmenda(destinacao);
        confere(destinacao, "Erro: Campo Tipo de Destinação da emenda esta Inválido. (Emenda: ");
        item.SetAberturaContaBancaria(Aparado(t, "ABERTURACONTABANCARIA"));

        // the code and the lines carry the group and codes as stored; the other amendments are compared as the
        // database compares codes (trailing blanks do not count, leading ones do)
        const std::string grupoLido = Texto(t, "VINGRUPO");
        const std::string codigoLido = Texto(t, "VINCODIGO");
        const std::string detalhe = Texto(t, "VINCODIGO_DET");
        const std::string grupo = SemBrancosFinais(grupoLido);
        const std::string codigo = SemBrancosFinais(codigoLido);
        item.SetCodigoAplicacao(grupoLido + detalhe);
        // Without a group or a detail there is no complete code, so the two duplicate checks are
        // skipped and only this error is given.
        if (shell::TextoEmBranco(grupo) || shell::Trim(detalhe).empty()) {
            Erro("Erro: Código de Aplicação da Dotação da emenda esta Inválido. (Emenda: " + sufixo);
        } else {
            // Several appropriations under the same group and code count once; only a second
            // distinct pair is an error.
            if (codigos.size() > 1)
                Erro("Erro: Não é permitido mais de um Código de Aplicação na Dotação para a emenda. (Emenda: " + sufixo);
            bool outra = false;
            // Goes through the whole partition, including amendments that this section does not
            // write. The amendment's own list is passed over, so its repeated appropriations do
            // not count as another amendment.
            for (const auto& [emenda, lista] : dotacoes) {
                if (emenda == chave) continue;
                for (const auto& o : lista)
                    if (o.temCodigo && o.grupo == grupo && o.codigo == codigo) outra = true;
            }
            // Given once per row, however many other amendments share the code.
            if (outra) Erro("Erro: Existe mais de uma emenda para o mesmo código de aplicação (" + grupoLido + "." +
                               codigoLido + ")");
        }
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }
    // This method appends no stored records, so the section closes right after the rows.
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
