#include "planning/LeisPlanejamento.h"

#include "pcasp/TPCASP.h"
#include "platform/db/Query.h"

namespace qvor::planning {

namespace {
struct Fecha {
    db::Query& q;
    ~Fecha() {
        try {
            q.Close();
        } catch (...) {
        }
    }
};
}  // namespace

TLeiPlano LeLeiPlano(db::Connection& conexao, const char* unidade, int particao, const TEventosPlanejamento& eventos,
                     const TTextosLei& textos, int exercicio) {
    db::Query q(&conexao, unidade);
    q.SetSQL("SELECT A.PK_AUTORCAM, A.LEI, UPPER(A.FASE) AS FASE, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI "
             "FROM AUTORCAM A WHERE A.TIPOLEI = :TIPOLEI" +
             pcasp::FiltraDBParticao(particao, "A", "AND") + "ORDER BY A.PK_AUTORCAM");
    q.ParamByName("TIPOLEI").SetString(textos.tipoLei);
    Fecha fecha{q};
    q.Open();
    TLeiPlano lei;
    if (q.Eof()) {
        if (eventos.OnProgresso) eventos.OnProgresso(1, "", kEstadoProblemaDados);
        if (eventos.OnErro) eventos.OnErro(textos.naoEncontrada + std::to_string(exercicio), kEstadoErroCritico);
        return lei;
    }
    if (q.FieldByName("FASE").AsString() != "APROVADA") {
        if (eventos.OnErro) {
            eventos.OnErro(textos.naoAprovada, kEstadoErroCritico);
            eventos.OnErro(textos.comoResolver, kEstadoErroCritico);
            eventos.OnErro(kSeparadorAchado, kEstadoErroCritico);
        }
        if (eventos.OnProgresso) eventos.OnProgresso(1, "", kEstadoErroCritico);
    }
    lei.encontrada = true;
    lei.chave = q.FieldByName("PK_AUTORCAM").AsInt64();
    lei.numero = q.FieldByName("LEI").AsString() + "/" + q.FieldByName("ANOLEI").AsString();
    return lei;
}

std::vector<std::string> LeisAlteradoras(db::Connection& conexao, const char* unidade, int particao,
                                         const std::string& tipoLei, const std::string& tabelaAlteracoes,
                                         const TLeiPlano& leiPlano, db::TDateTime dataReferencia, int exercicio) {
    db::Query q(&conexao, unidade);
    q.SetSQL("SELECT DISTINCT A.LEI, UPPER(A.FASE) AS FASE, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI "
             "FROM AUTORCAM A JOIN " + tabelaAlteracoes + " B ON B.FK_AUTORCAM = A.PK_AUTORCAM "
             "WHERE A.TIPOLEI <> :TIPOLEI AND B.DATAVIGINI <= :DATAREF" +
             std::string(leiPlano.encontrada ? " AND A.PK_AUTORCAM <> :CHAVE" : "") +
             pcasp::FiltraDBParticao(particao, "A", "AND") + "ORDER BY 3, 1, 2");
    q.ParamByName("TIPOLEI").SetString(tipoLei);
    q.ParamByName("DATAREF").SetDate(dataReferencia);
    if (leiPlano.encontrada) q.ParamByName("CHAVE").SetInt64(leiPlano.chave);
    Fecha fecha{q};
    q.Open();
    std::vector<std::string> numeros;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string lei = q.FieldByName("LEI").AsString();
        numeros.push_back(lei.empty() ? "0/" + std::to_string(exercicio)
                                      : lei + "/" + q.FieldByName("ANOLEI").AsString());
    }
    return numeros;
}

}  // namespace qvor::planning
