// What only the Fase 4 service has: the bid notice's modality and its PDF among the bid's documents.
#include <charconv>
#include <string>

#include "MURAVE/servicos/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"

namespace qvor::murave::servicos {

int TMURAVEServicoFase4::ModalidadeDoEdital(const std::string& json) {
    auto r = json::TryParse(json);
    if (!r.Ok() || !r.value->IsObject()) return 0;
    const json::JsonValue* m = r.value->Find("modalidadeId");
    if (!m || m->IsNull()) return 0;
    int v = 0;
    const std::string& t = m->Text();
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && fim == t.data() + t.size() ? v : 0;
}

int TMURAVEServicoFase4::CarregaPdfEdital(db::Connection& conexao, db::Transaction& transacao,
                                          const std::string& proclic, int empresa, std::string* pdf, int particao) {
    // A query of its own (the bid's PDF documents by kind), though shaped like the generation's lookups.
    // The bid is the one of the partition (the documents and publications have no partition of their own).
    const std::string daParticao = particao >= 0 ? " AND C.DB = :DB" : "";
    db::Query q(conexao);
    q.SetTransaction(&transacao);
    q.SetSQL(
        "SELECT FIRST 1 X.ORDEM, X.ARQDIGITAL FROM ("
        " SELECT 0 AS ORDEM, D.ARQDIGITAL FROM CADLIC C"
        " JOIN PUBLICLIC P ON P.FK_CADLIC = C.PK_CADLIC AND P.EDITAL = 'S'"
        " JOIN DOCUMENTOS_RTF_PUBLICLIC DP ON DP.FK_PUBLICLIC = P.PK_PUBLICLIC"
        " JOIN DOCUMENTOS_RTF D ON D.PK_DOCUMENTOS_RTF = DP.FK_DOCUMENTOS_RTF"
        " WHERE C.PROCLIC = :PROCLIC AND C.EMPRESA = :EMPRESA" +
        daParticao +
        " AND D.TPARQDIGITAL = 'PDF' AND D.ARQDIGITAL IS NOT NULL"
        " UNION ALL"
        " SELECT CASE TRIM(M.PNCP_TIPO_DOC_ID) WHEN '2' THEN 1 WHEN '1' THEN 2 WHEN '4' THEN 3 WHEN '20' THEN 4"
        " ELSE 9 END AS ORDEM, D.ARQDIGITAL FROM CADLIC C"
        " JOIN DOCUMENTOS_RTF D ON D.NUMLIC = C.NUMLIC"
        " JOIN MODELO_RTF M ON M.CODIGO = D.TIPO AND M.CONTROLE IN ('LICITACAO', 'CONTRATO')"
        " WHERE C.PROCLIC = :PROCLIC AND C.EMPRESA = :EMPRESA" +
        daParticao +
        " AND UPPER(TRIM(D.TPARQDIGITAL)) = 'PDF' AND D.ARQDIGITAL IS NOT NULL"
        ") X WHERE X.ORDEM <> 9 ORDER BY X.ORDEM");
    q.ParamByName("PROCLIC").SetString(proclic);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    if (particao >= 0) q.ParamByName("DB").SetInteger(particao);
    q.Open();
    if (q.Eof()) return 0;
    const int ordem = q.FieldByName("ORDEM").AsInteger();
    if (pdf) *pdf = q.FieldByName("ARQDIGITAL").AsBytes();
    return ordem <= 2 ? 1 : 2;
}

}  // namespace qvor::murave::servicos
