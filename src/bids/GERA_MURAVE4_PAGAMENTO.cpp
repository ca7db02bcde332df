/*
 * Selects the payments due for sending with one statement of four branches and writes an entry for
 * each row. The branches cross the two places a fiscal document can be stored with the two ways to
 * the adjustment, and return the same columns so that they can be joined by union all. The
 * social-security answer is computed inside the select, so writing an entry needs no further
 * query. Escreve passes the select and an entry-filling function to the shared liquidation writer,
 * which supplies the row and the commitment and sub-commitment numbers.
 */
#include "bids/GERA_MURAVE4_PAGAMENTO.h"

#include <utility>

#include "bids/bindings/MURAVE4_PAGAMENTO_2021_A.h"

namespace qvor::bids {

namespace P = documentos::MURAVE4_PAGAMENTO_2021_A;

namespace {

// One branch: the payments whose liquidation's fiscal document is in one table, the adjustment through the
// contract or the commitment.
std::string Ramo(bool nota, bool contrato, int particao) {
    // Column order and types must stay equal in the four branches, as union all matches columns by
    // position. The deduction is tested with exists rather than joined, so a sub-commitment with
    // several deductions still gives a single row.
    std::string s =
        "select v.pkemp, v.numsub, a.numsub as numliq, e.numajuste, f.numeromedicao, b.nempg, b.datae as dataemp, ";
    // Both tables are cast to the same text length and date type under the same aliases, which
    // lets the writer read DTDOCUMENTO without knowing the source.
    s += nota ? "cast(n.nota as varchar(20)) as documento, CAST(N.DTLAN AS DATE) DTDOCUMENTO, "
              : "cast(n.numdoc as varchar(20)) as documento, CAST(N.DATADOC AS DATE) DTDOCUMENTO, ";
    s += "n.uf_origem, cast(v.vapag as numeric(14,2)) as valorpago, cast(v.dtpag as date) as dtpago, ";
    // the social-security deduction of the payment's sub-commitment, read with the payment
    s += "case when exists (select 1 from descsub r inner join recdis rb on rb.ficha = r.ficha and rb.DB = r.DB "
         "inner join extra rc on rc.extra = rb.ficha_extra and rb.empresa = rc.empresa and rc.DB = r.DB "
         "where r.comp = 'S' and rc.balco_tce IN ('218830102') and r.pkemp = v.pkemp and r.numsub = v.numsub" +
         CondicaoParticaoExecucao("r", particao) + ") then 'S' else 'N' end as recolhido";
    s += " from viewvapag v"
         " inner join dessub p ON p.PK_DESSUB = v.FK_DESSUB"
         " inner join viewliq a on a.PK_VIEWLIQ = p.FK_VIEWLIQ";
    // A note is found by the liquidation's partition, commitment and sub-commitment together, the
    // other documents by the liquidation's key. Both take the alias n, on which the column list
    // relies.
    s += nota ? " inner join nota n on n.DB = a.DB and n.pkemp = a.pkemp and n.numsub = a.numsub"
              : " inner join viewliq_docfiscal n on n.FK_VIEWLIQ = a.PK_VIEWLIQ";
    s += " inner join despes b on b.PK_DESPES = a.FK_DESPES"
         " inner join cadlicitacao c on c.PK_CADLICITACAO = b.FK_CADLICITACAO"
         " inner join desdis g on g.PK_DESDIS = b.FK_DESDIS";
    // This fragment has to bring in the adjustment under the alias e: the columns, the measurement
    // join and the sent condition all refer to it.
    s += JuncaoAjusteExecucao(contrato);
    // The measurement is the only left join in this text, so a payment without one is kept with a
    // null number, whereas one without a payment order drops out. The conditions require
    // commitment, bid, adjustment and fiscal document to be already sent ("S") and the
    // sub-commitment to be marked "X".
    s += " inner join subord s ON s.DB = v.DB and s.pkemp = v.pkemp and s.numsub = v.numsub"
         " inner join ordpag o on o.PK_ORDPAG = s.FK_ORDPAG"
         " left join ajuste_murave_execucao f ON f.FK_AJUSTE_MURAVE = e.PK_AJUSTE_MURAVE"
         " and f.pk_ajuste_murave_execucao = a.fk_ajuste_murave_execucao"
         " where b.enviou_tce = 'S' and c.enviou_tce = 'S' and e.enviou = 'S' and a.enviou_doc_tce = 'S'"
         " and g.empresa = e.empresa and v.vapag > 0 and P.ENVIOU_TCE = 'X'";
    s += CondicaoLicitacaoExecucao(contrato);
    s += " and g.empresa = :EMPRESA";
    s += CondicaoParticaoExecucao("v", particao);
    return s;
}

// Gives, for example, "Pagamento: Data do Pagamento não informada - Empenho: 120 - Subempenho: 3",
// enough to find the record.
std::string SemData(const char* qual, const std::string& nempg, const std::string& numsub) {
    return std::string("Pagamento: ") + qual + " não informada - Empenho: " + nempg + " - Subempenho: " + numsub;
}

}  // namespace

TConsultaLic ConsultaPagamentos(std::int64_t entidade, int particao) {
    TConsultaLic c;
    c.sql = Ramo(true, true, particao) + " union all " + Ramo(false, true, particao) + " union all " +
            Ramo(true, false, particao) + " union all " + Ramo(false, false, particao);
    // :EMPRESA occurs in all four branches but is listed once, because parameters are bound by
    // name.
    c.parametros.emplace_back("EMPRESA", db::Value(entidade));
    ParametroParticaoExecucao(c, particao);
    return c;
}

// The deduction conditions repeat those behind RECOLHIDO in Ramo; a change to the account or the
// joins has to be made in both to keep the answers equal.
TConsultaLic ConsultaRetencaoPrevidenciaria(const std::string& pkemp, const std::string& numsub, int particao) {
    TConsultaLic c;
    c.sql =
        "select a.pkemp from descsub a inner join recdis b on b.ficha = a.ficha and b.DB = a.DB "
        "inner join extra c on c.extra = b.ficha_extra and b.empresa  = c.empresa and c.DB = a.DB "
        "where a.comp = 'S' and c.balco_tce IN ('218830102') and a.pkemp = :pkemp and a.numsub = :numsub" +
        CondicaoParticaoExecucao("a", particao);
    c.parametros.emplace_back("pkemp", db::Value(pkemp));
    c.parametros.emplace_back("numsub", db::Value(numsub));
    ParametroParticaoExecucao(c, particao);
    return c;
}

TGeradorPagamento::TGeradorPagamento(std::string baseNamespace)
    : TGeradorExecucaoContrato(DocumentoExecucao::Pagamento, std::move(baseNamespace)) {
    EscreveAntes();
}

bool TGeradorPagamento::Escreve(TExecucaoLicitacao& run) {
    return EscreveEntradasLiquidacao<P::TXMLPagamento>(
        run, ConsultaPagamentos(EntidadeExecucao(run.Argumentos().empresa), run.Particao()),
        [](auto raiz) { return raiz.ArrayPagamento(); }, {DestinoEnvio::Pagamento},
        [&](auto item, db::Query& q, const std::string& nempg, const std::string& numsub) {
            auto pagto = item.Pagto();
            // The messages are built for each row, before it is known whether the date is missing.
            GravaEmpenhoExecucao(run, pagto, q, "DATAEMP", nempg, SemData("Data da Nota de Empenho", nempg, numsub));
            pagto.SetDocumentoFiscalDataEmissao(DataExigidaExecucao(
                run, q.FieldByName("DTDOCUMENTO"), SemData("Data de Emissão do Documento Fiscal", nempg, numsub)));
            // The state is copied as read, without a finding when it is blank.
            pagto.SetDocumentoFiscalUF(q.FieldByName("UF_ORIGEM").AsString());
            // No check for zero is needed here, since the select admits only amounts above zero.
            pagto.SetNotaFiscalValorPago(ValorExecucao(q.FieldByName("VALORPAGO")));
            pagto.SetNotaFiscalPagtoDt(
                DataExigidaExecucao(run, q.FieldByName("DTPAGO"), SemData("Data do Pagamento", nempg, numsub)));
            pagto.SetRecolhidoEncargosPrevidenciario(q.FieldByName("RECOLHIDO").AsString() == "S" ? "S" : "N");
        });
}

void GERA_XML_PAGAMENTO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                        const std::string& baseNamespace) {
    TGeradorPagamento g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
