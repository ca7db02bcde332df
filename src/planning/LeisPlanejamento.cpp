/*
 * Reads the plan law of a document and the laws that altered it, each through one parameterised
 * query on AUTORCAM. LeLeiPlano comes first: it reports a missing or unapproved law through the
 * caller's callbacks, each tested before use, and returns the law's key. LeisAlteradoras takes
 * that result and excludes the key, so the plan law does not show up among its own alterations.
 * Both keep the partition condition in the SQL text in step with the bound parameter.
 */
#include "planning/LeisPlanejamento.h"

#include "DataModules/tdm/ConexaoPropria.h"
#include "platform/db/Query.h"

namespace qvor::planning {

namespace {
// " AND A.DB = :DB" and its value, nothing on a database without partitions.
std::string CondicaoParticao(int particao) { return particao < 0 ? std::string() : " AND A.DB = :DB"; }
// Tests the same sign as CondicaoParticao, because the :DB parameter exists only when that
// condition was added; partition 0 counts as a partition and is bound.
void DefineParticao(db::Query& q, int particao) {
    if (particao >= 0) q.ParamByName("DB").SetInteger(particao);
}

std::string Texto(db::Query& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}
}  // namespace

TLeiPlano LeLeiPlano(db::Connection& conexao, const char* unidade, int particao, const TEventosPlanejamento& eventos,
                     const TTextosLei& textos, int exercicio) {
    db::Query q(&conexao, unidade);
    q.SetSQL("SELECT A.PK_AUTORCAM, A.LEI, UPPER(A.FASE) AS FASE, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI "
             "FROM AUTORCAM A WHERE A.TIPOLEI = :TIPOLEI" + CondicaoParticao(particao) + " ORDER BY A.PK_AUTORCAM");
    q.ParamByName("TIPOLEI").SetString(textos.tipoLei);
    DefineParticao(q, particao);
    datamodules::FechaConsulta fecha{q};
    q.Open();
    if (textos.partesAposAbrir >= 0 && eventos.OnInicioEtapa) eventos.OnInicioEtapa("Legislação", textos.partesAposAbrir);
    TLeiPlano lei;
    if (q.Eof()) {
        if (eventos.OnProgresso) eventos.OnProgresso(1, "", kEstadoProblemaDados);
        if (eventos.OnErro) eventos.OnErro(textos.naoEncontrada + std::to_string(exercicio), kEstadoErroCritico);
        return lei;
    }
    // An unapproved law is reported but does not end the read: key and number are still filled in
    // below and the law is returned as found. A null phase reads as empty text and counts as not
    // approved.
    if (Texto(q, "FASE") != "APROVADA") {
        if (eventos.OnErro) {
            eventos.OnErro(textos.naoAprovada, kEstadoErroCritico);
            eventos.OnErro(textos.comoResolver, kEstadoErroCritico);
            eventos.OnErro(kSeparadorAchado, kEstadoErroCritico);
        }
        if (eventos.OnProgresso) eventos.OnProgresso(1, "", kEstadoErroCritico);
    }
    lei.encontrada = true;
    lei.chave = q.FieldByName("PK_AUTORCAM").AsInt64();
    lei.numero = Texto(q, "LEI") + "/" + Texto(q, "ANOLEI");
    return lei;
}

std::vector<std::string> LeisAlteradoras(db::Connection& conexao, const char* unidade, int particao,
                                         const std::vector<std::string>& tiposExcluidos, const TLeiPlano& leiPlano,
                                         db::TDateTime dataReferencia, int exercicio) {
    std::string tipos;
    // Two kinds give ":TIPO0, :TIPO1"; the loop below binds the same names by the same index. No
    // kinds leave the text empty, which drops the whole NOT IN clause, since an empty list is not
    // valid SQL.
    for (std::size_t k = 0; k < tiposExcluidos.size(); ++k) tipos += (k ? ", :TIPO" : ":TIPO") + std::to_string(k);
    db::Query q(&conexao, unidade);
    q.SetSQL("SELECT DISTINCT A.LEI, UPPER(A.FASE) AS FASE, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI "
             "FROM AUTORCAM A JOIN PLA_PPA_LEI_ALT B ON B.FK_AUTORCAM = A.PK_AUTORCAM "
             "WHERE B.DATAVIGINI <= :DATAREF" +
             (tipos.empty() ? std::string() : " AND A.TIPOLEI NOT IN (" + tipos + ")") +
             (leiPlano.encontrada ? " AND A.PK_AUTORCAM <> :CHAVE" : "") + CondicaoParticao(particao) +
             " ORDER BY 3, 1, 2");
    for (std::size_t k = 0; k < tiposExcluidos.size(); ++k)
        q.ParamByName("TIPO" + std::to_string(k)).SetString(tiposExcluidos[k]);
    q.ParamByName("DATAREF").SetDate(dataReferencia);
    if (leiPlano.encontrada) q.ParamByName("CHAVE").SetInt64(leiPlano.chave);
    DefineParticao(q, particao);
    datamodules::FechaConsulta fecha{q};
    q.Open();
    std::vector<std::string> numeros;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string lei = Texto(q, "LEI");
        numeros.push_back(lei.empty() ? "0/" + std::to_string(exercicio) : lei + "/" + Texto(q, "ANOLEI"));
    }
    return numeros;
}

}  // namespace qvor::planning
