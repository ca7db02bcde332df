/*
 * Produces the fiscal-document entries from one query of four select branches: notes and other
 * documents, each tied to its adjustment through the contract or the commitment.
 * ConsultaDocumentosFiscais joins the branches and binds their parameters. Escreve hands that
 * query to the shared liquidation writer with two callbacks, one choosing the array and one
 * filling an entry from the current row by column name.
 */
#include "bids/GERA_MURAVE4_DOCUMENTOFISCAL.h"

#include <utility>

#include "bids/bindings/MURAVE4_DOCUMENTOFISCAL_2021_A.h"

namespace qvor::bids {

namespace F = documentos::MURAVE4_DOCUMENTOFISCAL_2021_A;

namespace {

// One branch: the fiscal documents of one table, their adjustment through the contract or the commitment.
std::string Ramo(bool nota, bool contrato, int particao) {
    // Column order matters here: union all matches the branches by position, and the closing
    // "order by 3" means e.numajuste only while it stays third.
    std::string s =
        "select a.pkemp, a.numsub, e.numajuste, b.nempg, b.datae as dtempenho, f.numeromedicao, ";
    // Either table is read under the alias n, with the same names and casts, so the four branches
    // line up in the union and the later uf_origem and partition pieces fit both.
    s += nota ? "cast(n.nota as varchar(20)) as documento, cast(n.dtlan as date) as dtdoc, "
                "cast(n.valor as numeric(14,2)) as valordoc, "
              : "cast(n.numdoc as varchar(20)) as documento, cast(n.datadoc as date) as dtdoc, "
                "cast(n.valordoc as numeric(14,2)) as valordoc, ";
    s += "n.uf_origem ";
    s += nota ? "from nota n inner join viewliq a ON A.DB = N.DB AND a.pkemp = n.pkemp and a.numsub = n.numsub"
              : "from viewliq_docfiscal n inner join viewliq a on A.PK_VIEWLIQ = N.FK_VIEWLIQ";
    s += " inner join despes b on B.PK_DESPES = A.FK_DESPES"
         " inner join cadlicitacao c on C.PK_CADLICITACAO = B.FK_CADLICITACAO"
         " inner join desdis g on G.PK_DESDIS = B.FK_DESDIS";
    s += JuncaoAjusteExecucao(contrato);
    // The left join keeps a liquidation without a matching execution row, its numeromedicao then
    // being null. A where condition on f would drop such rows.
    s += " left join ajuste_murave_execucao f ON f.FK_AJUSTE_MURAVE = e.PK_AJUSTE_MURAVE"
         " and f.PK_AJUSTE_MURAVE_EXECUCAO = a.FK_AJUSTE_MURAVE_EXECUCAO"
         " where b.enviou_tce = 'S' and c.enviou_tce = 'S' and g.empresa = e.empresa and e.enviou = 'S'"
         " and a.enviou_doc_tce = 'X'";
    s += CondicaoLicitacaoExecucao(contrato);
    s += " and g.empresa = :EMPRESA";
    s += CondicaoParticaoExecucao("n", particao);
    return s;
}

std::string SemData(const char* qual, const std::string& nempg, const std::string& numsub) {
    return std::string("Documento Fiscal: ") + qual + " não informada - Empenho: " + nempg + " - Liquidação: " + numsub;
}

}  // namespace

TConsultaLic ConsultaDocumentosFiscais(std::int64_t entidade, int particao) {
    TConsultaLic c;
    c.sql = Ramo(true, true, particao) + " union all " + Ramo(false, true, particao) + " union all " +
            Ramo(true, false, particao) + " union all " + Ramo(false, false, particao) + " order by 3 ";
    // EMPRESA appears in each of the four branches but is bound once, by name. The partition bound
    // next must be the value given to Ramo, so that text and parameters agree.
    c.parametros.emplace_back("EMPRESA", db::Value(entidade));
    ParametroParticaoExecucao(c, particao);
    return c;
}

TGeradorDocumentoFiscal::TGeradorDocumentoFiscal(std::string baseNamespace)
    : TGeradorExecucaoContrato(DocumentoExecucao::DocumentoFiscal, std::move(baseNamespace)) {
    EscreveAntes();
}

bool TGeradorDocumentoFiscal::Escreve(TExecucaoLicitacao& run) {
    return EscreveEntradasLiquidacao<F::TXMLDocumentoFiscal>(
        run, ConsultaDocumentosFiscais(EntidadeExecucao(run.Argumentos().empresa), run.Particao()),
        [](auto raiz) { return raiz.ArrayDocumentoFiscal(); },
        // both fiscal-document tables: the one that does not hold the row matches nothing
        {DestinoEnvio::DocumentoFiscal, DestinoEnvio::Nota, DestinoEnvio::DocumentoFiscalLiq},
        [&](auto item, db::Query& q, const std::string& nempg, const std::string& numsub) {
            auto doc = item.DocFiscal();
            GravaEmpenhoExecucao(run, doc, q, "DTEMPENHO", nempg, SemData("Data da Nota de Empenho", nempg, numsub));
            doc.SetDocumentoFiscalUF(q.FieldByName("UF_ORIGEM").AsString());
            doc.SetDocumentoFiscalValor(ValorExecucao(q.FieldByName("VALORDOC")));
            // The message carries the commitment and liquidation numbers, so a missing date can be
            // traced to its row.
            doc.SetDocumentoFiscalDataEmissao(DataExigidaExecucao(
                run, q.FieldByName("DTDOC"), SemData("Data de Emissão do Documento Fiscal", nempg, numsub)));
        });
}

void GERA_XML_DOCUMENTOFISCAL(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                              const std::string& baseNamespace) {
    TGeradorDocumentoFiscal g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
