/*
 * Builds the model of one bidding process from the database: a header row first, then the optional
 * blocks its flags call for, then the purchase items with their budget and bidders. The helpers in
 * licitacao_detalhe write the SQL and turn stored codes and texts into numbers, while Gerar runs
 * the queries and fills the model in numbered steps. Later steps lean on earlier ones: the header
 * row stays open to the end, the modality decides whether bidders are required, and the budget
 * rows are indexed before the item loop. Bidders come from the session's proposals when the items
 * are numbered there, and from the register when that gives no row. A process that is not found or
 * may not be sent ends in an exception, while a homologated item without bidders is reported
 * through IncluirErro.
 */
#include "MURAVE/Geradores/Fase4/Licitacao.h"

#include <map>
#include <vector>

#include "MURAVE/Fase4/Enums/DeclaracaoMeEpp.h"
#include "MURAVE/Fase4/Enums/FonteRecursos.h"
#include "MURAVE/Fase4/Enums/IndiceEconomico.h"
#include "MURAVE/Fase4/Enums/OrcamentoProposta.h"
#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "MURAVE/Fase4/Enums/ResultadoHabilitacao.h"
#include "MURAVE/Fase4/Enums/SituacaoItem.h"
#include "MURAVE/Fase4/Enums/ValorLicitante.h"
#include "MURAVE/Fase4/Regras/DePara.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using namespace qvor::murave::fase4;
using namespace qvor::murave::models::fase4::licitacao;
namespace enums = qvor::murave::fase4::enums;

namespace licitacao_detalhe {

std::string ApenasDigitos(const std::string& texto) { return mappers::fase4::SoDigitos(texto); }

// Combines the code of the whole process (comp) with the mark of the single item (aceito) into 1
// to 5, which Gerar casts to TSituacaoItem. The order of the tests is the rule: process codes 4,
// 5, 6 and 7 win over the item's mark, but process code 3 is tested after it. So comp "3" with
// aceito "d" gives 4, and comp "3" with an empty mark gives 2. Whatever matches nothing gives 1.
int SituacaoItemInterna(std::string_view comp, std::string_view aceito) {
    const std::string c = os::Aparar(comp), a = os::Maiusculas(os::Aparar(aceito));
    if (c == "4" || c == "7") return 3;
    if (c == "5") return 4;
    if (c == "6") return 5;
    if (a == "D") return 4;
    if (a == "F") return 5;
    if (a == "R" || a == "A") return 3;
    if (c == "3") return 2;
    return 1;
}

// Finds the first known name contained anywhere in the text and returns its position plus one, so
// the order of kNomes is the code table and must not change. "Liquidez Geral (LG)" matches
// position 4 and returns 5. A text with none of the seven names returns 8, the type for which
// Gerar also sends a name.
int TipoIndiceEconomico(std::string_view tpIndice) {
    static const char* const kNomes[] = {"CAPITAL SOCIAL",    "CURTO PRAZO",    "ENDIVIDAMENTO TOTAL", "LIQUIDEZ CORRENTE",
                                         "LIQUIDEZ GERAL",    "LIQUIDEZ IMEDIATA", "LIQUIDEZ SECA"};
    const std::string t = os::Maiusculas(tpIndice);
    // The bound 7 is the length of kNomes, and the 8 returned below is the next code after it; the
    // three change together.
    for (int i = 0; i < 7; ++i)
        if (t.find(kNomes[i]) != std::string::npos) return i + 1;
    return 8;
}

namespace {
// "CASE <coluna> WHEN 'S' THEN 1 WHEN 'N' THEN <n> ELSE 3 END"
std::string SimNao(const char* coluna, int nao) {
    // A null column, or any text other than 'S' and 'N', falls into ELSE 3. The number for 'N' is
    // a parameter because one requirement (AMOSTRAS_TCE) takes 3 for "no" as well, where the
    // others take 2.
    return std::string("CASE ") + coluna + " WHEN 'S' THEN 1 WHEN 'N' THEN " + std::to_string(nao) + " ELSE 3 END";
}
}  // namespace

// Returns the header query, with :EMPRESA and :CODIGO left for the caller to bind. SEQ_PNCP is
// filled only when the publication's situation is '1', and Gerar tests it for null to choose the
// notice code. DATA_SITUACAO_GERAL is the first date filled among DTHOM, DTENC, DTREAL and DATAE:
// with DTHOM empty and DTENC set, DTENC is used even if DTREAL is set too.
std::string SqlCabecalho(const TGeradorFase4Nucleo& g) {
    // Some columns span two adjacent literals with no comma between them, which the compiler joins
    // into one line. A comma added there would still compile and would only split the SQL line.
    const std::vector<std::string> linhas = {
        "SELECT",
        "  -- the process",
        "  CL.PK_CADLIC, CL.NUMLIC, CL.ANO, CL.PROCLIC, CL.COMP, CL.LICIT, CL.REGISTROPRECO, CL.CODTCE, CL.NUMERO,",
        "  -- its national-portal publication",
        "  CLP.SITUACAO AS SITUACAO_PNCP, IIF(CLP.SITUACAO = '1', CLP.SEQUENCIAL, NULL) AS SEQ_PNCP,",
        "  " + SqlSemPncp("CL") + " AS SEM_PNCP,",
        "  REPLACE(REPLACE(REPLACE(TE.CGC, '/', ''), '.', ''), '-', '') AS CNPJ_LIMPO,",
        "  -- international funds (block not filled)",
        "  COALESCE(CAST(NULL AS INTEGER), 3) AS RECURSO_BID,",
        "  -- requirements",
        "  CL.NATUREZATCE AS TIPO_NATUREZA_INTERNO,",
        "  " + SimNao("CL.PARECER", 2) + " AS VIABILIDADE_CONTRATACAO,",
        "  IIF(EXISTS(SELECT 1 FROM RECURSO_INTERPOSICAO_LIC RI WHERE RI.NUMLIC = CL.NUMLIC AND RI.DB = CL.DB), 1, 2)"
        " AS INTERPOSICAO_RECURSO,",
        "  " + SimNao("CL.AUDIENCIAPUBLIC_TCE", 2) + " AS AUDIENCIA_PUBLICA,",
        "  " + SimNao("CL.GARANTIA_TCE", 2) + " AS EXIGENCIA_GARANTIA_LICIT,",
        "  COALESCE(CL.GARANTIA_PERC_VALOR_TCE, 0) AS EXIGENCIA_GARANTIA_LICIT_PERC,",
        "  " + SimNao("CL.AMOSTRAS_TCE", 3) + " AS EXIGENCIA_AMOSTRA,",
        "  COALESCE(CL.TRIBUTOS_FEDERAL_TCE, 'N') AS QUITACAO_TRIB_FEDERAIS,",
        "  COALESCE(CL.TRIBUTOS_ESTADUAL_TCE, 'N') AS QUITACAO_TRIB_ESTADUAIS,",
        "  COALESCE(CL.TRIBUTOS_MUNICIPAL_TCE, 'N') AS QUITACAO_TRIB_MUNICIPAIS,",
        "  " + SimNao("CL.VISITATEC_TCE", 2) + " AS EXIGENCIA_VISITA_TECNICA,",
        "  COALESCE(CL.VISITATEC_CURRICULO_TCE, 'N') AS EXIGENCIA_CURRICULO,",
        "  COALESCE(CL.VISITATEC_CREA_TCE, 'N') AS EXIGENCIA_VISTO_CREA,",
        "  IIF(EXISTS(SELECT 1 FROM RECURSOLIC RL WHERE RL.FK_CADLIC = CL.PK_CADLIC), 'S', 'N')"
        " AS DECLARACAO_RECURSO_CONTRATACAO,",
        "  IIF(EXISTS(SELECT 1 FROM LICITCOMISS LC WHERE LC.FK_CADLIC = CL.PK_CADLIC), 'S', 'N') AS CONTRATACAO_CONDUZIDA,",
        "  " + SimNao("CL.TEM_INDICEECONOMICO", 2) + " AS EXIGENCIA_INDICES_ECONOM,",
        "  -- situation and judging",
        "  COALESCE(CL.DTHOM, CL.DTENC, CL.DTREAL, CL.DATAE) AS DATA_SITUACAO_GERAL,",
        "  UPPER(CL.DISCR7) AS TIPO_JULGAMENTO_TXT,",
        "  COALESCE(CL.CHAMADAPUB, 'N') AS CHAMADAPUB, COALESCE(CL.CARONA, 'N') AS CARONA,",
        "  -- modality",
        "  ML.DESCMOD, COALESCE(ML.PORTALCOMPRAS, 'N') AS PORTALCOMPRAS,",
        "  (SELECT FIRST 1 PN.AMPARO_LEGAL FROM CADLIC_PNCP PN WHERE PN.FK_CADLIC = CL.PK_CADLIC AND PN.SITUACAO = '1')"
        " AS AMPARO_PNCP",
        "FROM CADLIC CL",
        "INNER JOIN TABEMPRESA TE ON TE.EMPRESA = CL.EMPRESA" + g.FiltraDB("TE", "AND"),
        "LEFT JOIN CADLIC_PNCP CLP ON CLP.FK_CADLIC = CL.PK_CADLIC",
        "LEFT JOIN MODLICANO MLA ON MLA.PK_MODLICANO = CL.FK_MODLICANO",
        "LEFT JOIN MODLIC ML ON ML.PK_MODLIC = MLA.FK_MODLIC",
        "WHERE CL.EMPRESA = :EMPRESA AND CL.PROCLIC = :CODIGO" + g.FiltraDB("CL", "AND"),
    };
    std::string sql;
    // The line break is part of the statement's meaning: the "--" comments above run to the end of
    // their line, so joining the pieces without it would comment out the rest of the query.
    for (const auto& l : linhas) sql += l + "\r\n";
    return sql;
}

namespace {

// The columns every bidder query returns, over the aliases DF (supplier) and PL (bidder).
const char* const kColunasLicitante =
    "DF.INSMF AS DOC, DF.NOME, DF.ESTRANGEIRO, DF.ESTRANGEIRO_DOC, DF.MURAVE_TIPO, PL.TIPO_EMPRESA, ";

// The form with or without the process's partition: the latest proposal and final sessions of each
// supplier for the item.
std::string SqlPropostas(const TGeradorFase4Nucleo& g, bool comParticao) {
    // With comParticao each table is compared with the :DB parameter, which the caller must then
    // bind; otherwise the generator's own filter is used.
    auto db = [&](const char* alias) {
        return comParticao ? std::string(" AND ") + alias + ".DB = :DB" : g.FiltraDB(alias, "AND");
    };
    // The inner union puts proposal and final sessions in separate columns, so one GROUP BY gives
    // the latest of each per supplier. Proposals in sessions 1 and 2 and a final row in session 3
    // give the pair (2, 3). A supplier with only final rows has no proposal session and drops out
    // at the inner join, while one with no final row stays, with null CPF columns.
    // VALOR_CONSOLIDADO sums the supplier's CADPRO rows with SUBEM = 1, taking unit price times
    // quantity where the total is zero or null.
    return std::string("SELECT ") + kColunasLicitante +
           "CPF.VATOF, CPF.VAUNF, CPF.PERCF, CPP.VATO1, CPP.VAUN1, CPP.QUAN1, CPP.PERC, "
           "(SELECT SUM(COALESCE(NULLIF(C.VATO1, 0), C.VAUN1 * C.QUAN1, 0)) FROM CADPRO C WHERE C.DB = CPP.DB AND "
           "C.NUMLIC = CPP.NUMLIC AND C.CODIF = CPP.CODIF AND C.ITEMP = CPP.ITEMP AND C.SUBEM = 1) AS VALOR_CONSOLIDADO, "
           "(SELECT MAX(C.PERC) FROM CADPRO C WHERE C.DB = CPP.DB AND C.NUMLIC = CPP.NUMLIC AND C.CODIF = CPP.CODIF AND "
           "C.ITEMP = CPP.ITEMP AND C.SUBEM = 1) AS PERC_CONSOLIDADO, "
           "PL.STATUS AS STATUS_LIC, PL.INABILITADO, CPP.STATUS AS STATUSFOR, CPP.STATUS AS STATUS_ITEM, "
           "COALESCE(CPF.SUBEM, 0) AS SUBEM_VENCEDOR, CPF.STATUS AS STATUS_FINAL "
           "FROM (SELECT U.CODIF, MAX(U.SESSAO_PROPOSTA) AS SESSAO_PROPOSTA, MAX(U.SESSAO_FINAL) AS SESSAO_FINAL FROM ("
           "SELECT P.CODIF, P.SESSAO AS SESSAO_PROPOSTA, CAST(NULL AS INTEGER) AS SESSAO_FINAL FROM CADPRO_PROPOSTA P "
           "WHERE P.NUMLIC = :NUMLIC AND P.ITEMP = :ITEMP" + db("P") +
           " UNION ALL SELECT F.CODIF, CAST(NULL AS INTEGER), F.ULT_SESSAO FROM CADPRO_FINAL F "
           "WHERE F.NUMLIC = :NUMLIC AND F.ITEMP = :ITEMP" + db("F") +
           ") U GROUP BY U.CODIF) S "
           "INNER JOIN CADPRO_PROPOSTA CPP ON CPP.NUMLIC = :NUMLIC AND CPP.ITEMP = :ITEMP AND CPP.CODIF = S.CODIF AND "
           "CPP.SESSAO = S.SESSAO_PROPOSTA" + db("CPP") +
           " INNER JOIN PROLICS PL ON PL.PK_PROLICS = CPP.FK_PROLICS AND PL.DB = CPP.DB "
           "INNER JOIN DESFOR DF ON DF.DB = CPP.DB AND DF.CODIF = CPP.CODIF "
           "LEFT JOIN CADPRO_FINAL CPF ON CPF.NUMLIC = :NUMLIC AND CPF.ITEMP = :ITEMP AND CPF.CODIF = S.CODIF AND "
           "CPF.ULT_SESSAO = S.SESSAO_FINAL" + db("CPF") +
           " ORDER BY CPP.VAUN1";
}

}  // namespace

// Needs :DB bound in addition to :NUMLIC and :ITEMP.
std::string SqlLicitantesComParticao(const TGeradorFase4Nucleo& g) { return SqlPropostas(g, true); }
std::string SqlLicitantesSemParticao(const TGeradorFase4Nucleo& g) { return SqlPropostas(g, false); }

// Returns the same column names as the proposal query, so that one loop in Gerar reads either
// result. CADPRO is first grouped to one row per supplier; a row with VATO1 0, VAUN1 2.50 and
// QUAN1 4 adds 10.00 to the sum. That sum is already a total, hence the fixed quantity 1 and the
// zero unit and final values. The condition is placed in the text as given, on alias CP, and the
// caller binds whatever parameters it names. PROLICS is read at the supplier's latest session and
// may be absent.
std::string SqlLicitantesCadastro(const TGeradorFase4Nucleo& g, std::string_view condicaoItem) {
    return std::string("SELECT ") + kColunasLicitante +
           "CAST(0 AS NUMERIC(18,2)) AS VATOF, CAST(0 AS NUMERIC(18,4)) AS VAUNF, CAST(0 AS NUMERIC(18,4)) AS PERCF, "
           "X.VATO1, CAST(0 AS NUMERIC(18,4)) AS VAUN1, CAST(1 AS NUMERIC(18,4)) AS QUAN1, X.PERC, "
           "X.VATO1 AS VALOR_CONSOLIDADO, X.PERC AS PERC_CONSOLIDADO, PL.STATUS AS STATUS_LIC, PL.INABILITADO, "
           "X.STATUSFOR, X.STATUSFOR AS STATUS_ITEM, X.SUBEM_VENCEDOR, X.STATUSFOR AS STATUS_FINAL "
           "FROM (SELECT CP.CODIF, SUM(COALESCE(NULLIF(CP.VATO1, 0), CP.VAUN1 * CP.QUAN1, 0)) AS VATO1, "
           "MAX(CP.PERC) AS PERC, MAX(CP.STATUS) AS STATUSFOR, MAX(COALESCE(CP.SUBEM, 0)) AS SUBEM_VENCEDOR "
           "FROM CADPRO CP WHERE CP.NUMLIC = :NUMLIC AND " + std::string(condicaoItem) + g.FiltraDB("CP", "AND") +
           " GROUP BY CP.CODIF) X "
           "INNER JOIN DESFOR DF ON DF.CODIF = X.CODIF" + g.FiltraDB("DF", "AND") +
           " LEFT JOIN PROLICS PL ON PL.NUMLIC = :NUMLIC AND PL.CODIF = X.CODIF AND PL.SESSAO = (SELECT MAX(P2.SESSAO) "
           "FROM PROLICS P2 WHERE P2.NUMLIC = :NUMLIC AND P2.CODIF = X.CODIF" + g.FiltraDB("P2", "AND") + ")" +
           g.FiltraDB("PL", "AND") + " ORDER BY X.VATO1";
}

// Compares lots as numbers, so "007" and " 7 " both match 7. The CASE lets the cast run only on
// texts of 1 to 18 digits, which fit a BIGINT; another text becomes NULL and matches nothing
// instead of failing the query. ITEM is used where ITEM_MASK is null.
const char* CondicaoLoteCadastro() {
    return "(CASE WHEN TRIM(COALESCE(CP.ITEM_MASK, CP.ITEM)) SIMILAR TO '[0-9]{1,18}' "
           "THEN CAST(TRIM(COALESCE(CP.ITEM_MASK, CP.ITEM)) AS BIGINT) END) = :LOTE_CAD";
}

// The left joins keep budget rows that have no lot or no linked quotation; those come back with a
// null TLANCE or DTORC, and a null average value becomes 0.
const char* SqlOrcamento() {
    return "SELECT CPL.ITEM, CPL.LOTELIC, COALESCE(CPL.VATOMED1, 0) AS VATOMED1,        CO.DTORC, CLL.TLANCE FROM "
           "CADPROLIC CPL LEFT JOIN CADLOTELIC CLL ON CLL.NUMLIC = CPL.NUMLIC AND CLL.LOTELIC = CPL.LOTELIC LEFT JOIN "
           "ICADORC ICO ON ICO.PK_ICADORC = CPL.FK_ICADORC LEFT JOIN CADORC CO ON CO.PK_CADORC = ICO.FK_CADORC WHERE "
           "CPL.FK_CADLIC = :PK_CADLIC ORDER BY CPL.ITEM";
}

}  // namespace licitacao_detalhe

namespace {

using namespace licitacao_detalhe;

const char* const kSqlRecursos =
    "SELECT RL.TESOURO, RL.TRANSFCONV_EST, RL.RECURSOPROP_FUN, RL.RECURSOPROP_ADM,\r\n"
    "       RL.TRANSFCONV_FED, RL.OUTRASFONTE_REC, RL.OPERACAOCRED, RL.EMENDAPARLAMENT_IND\r\n"
    "FROM RECURSOLIC RL\r\n"
    "WHERE RL.FK_CADLIC = :PK_CADLIC\r\n";
const char* const kSqlCondutores = "SELECT LC.CPF FROM LICITCOMISS LC WHERE LC.FK_CADLIC = :PK_CADLIC";
const char* const kSqlIndices = "SELECT TPINDICE, DESCROUTROS, VALOR FROM INDICESLIC IL WHERE IL.FK_CADLIC = :PK_CADLIC";
// One budget row reduced to what step 16.2 adds up; percentual is set when the row's lot takes
// bids in "%".
struct TLinhaOrcamento {
    db::Decimal valor;
    double data = 0;  // 0: none
    bool percentual = false;
};

// Used both to fill the lot map and to look it up, so lots that differ only in case or outer
// blanks meet under one key.
std::string ChaveLote(const std::string& lote) { return os::Minusculas(os::Aparar(lote)); }

// Exact comparison: a lower-case or padded "s" counts as no.
bool Sim(db::Field& f) { return f.AsString() == "S"; }

int Id(enums::TOrcamentoProposta v) { return enums::OrcamentoPropostaInfo(v).id; }

}  // namespace

// Fills the model in one pass and hands it over at the end, so an exception on the way frees what
// was built. The checks that refuse the process come before the steps that read its detail tables.
std::unique_ptr<TLicitacao> TGeradorFase4Licitacao::Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                          const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                          bool pRetificacao) {
    const std::string rotulo = kRotulo;
    // 1. the model (handed over only at the end) and the queries kept for the whole call
    auto lic = std::make_unique<TLicitacao>();
    auto qCab = NovaQuery();
    auto qRecursos = NovaQuery();
    auto qCondutores = NovaQuery();
    auto qIndices = NovaQuery();
    auto qOrcamento = NovaQuery();
    auto qLicitantes = NovaQuery();
    qCab->SetSQL(SqlCabecalho(*this));
    qCab->ParamByName("EMPRESA").SetInteger(EntidadeNumero(pEntidadeQVOR));
    qCab->ParamByName("CODIGO").SetString(pCodigo);
    qCab->Open();

    // 2, 3
    if (qCab->Eof())
        throw EGeradorFase4("Licitação não encontrada. Entidade: " + pEntidadeQVOR + ", Código TCE: " + pCodigo);
    // Returns a reference into the open header query, so qCab must stay open on its row: steps as
    // late as the start of the item loop still read from it.
    auto campo = [&](const char* nome) -> db::Field& { return qCab->FieldByName(nome); };
    if (os::Aparar(campo("CARONA").AsString()) == "S")
        throw EGeradorFase4("Licitação " + pCodigo + " é de adesão (carona): a licitação é da entidade gerenciadora.");

    // 4
    lic->descritor->entidade = pCodMURAVE;
    lic->descritor->municipio = InteiroOuZero(pSIAFI);

    // 5
    const int ano = campo("ANO").AsInteger();
    const std::string proclic = campo("PROCLIC").AsString();
    // A process with a sequence number from the portal gets a code made of the entity's CNPJ, that
    // number and the year. Without one, its own process number is used, cut to 25 characters.
    const std::string calculado = campo("SEQ_PNCP").IsNull()
                                      ? Corta(proclic, 25)
                                      : CodigoPncp(campo("CNPJ_LIMPO").AsString(), campo("SEQ_PNCP").AsInt64(), ano);
    // 6
    if (campo("SEM_PNCP").AsString() == "S" && LerModoSemPncp(Conexao(), Particao()) == 'N')
        throw EGeradorFase4(MensagemSemPncp(proclic));
    // 7, 8
    lic->descritor->codigoEdital = ResolverCodigoEdital(calculado, pCodigo, pAmbiente, pEntidadeQVOR);
    // Must follow the line above, since the search for an earlier sending uses the notice code
    // just resolved.
    lic->descritor->retificacao = CalcularRetificacao(pRetificacao, "Licitacao", lic->descritor->codigoEdital, pAmbiente,
                                                      pEntidadeQVOR, pCodigo);
    // 9
    lic->recursoBID = campo("RECURSO_BID").AsInteger();

    // 10
    TMuraveFase4DadosLicitacao dados;
    dados.Licit = campo("LICIT").AsString();
    dados.DescMod = campo("DESCMOD").AsString();
    dados.ChamadaPublica = campo("CHAMADAPUB").AsString() == "S";
    dados.PortalCompras = campo("PORTALCOMPRAS").AsString() == "S";
    dados.AmparoPNCP = InteiroOuZero(campo("AMPARO_PNCP").AsString());
    // The modality is also an input of the steps below: it helps choose the default nature and
    // decides whether an item may go without bidders.
    const int modalidade = DeParaModalidade(dados);
    // Under modalities 8, 9 and 12 an item with no bidders is accepted, and step 16.6 reports
    // nothing.
    const bool licitantesObrigatorios = modalidade != 8 && modalidade != 9 && modalidade != 12;

    // 11
    lic->tipoNatureza = DeParaTipoNatureza(InteiroOuZero(ApenasDigitos(campo("TIPO_NATUREZA_INTERNO").AsString())));
    // When the stored nature maps to nothing, price registration is tested first: a process with
    // REGISTROPRECO 'S' and modality 12 gets 8, not 7. With neither, the nature is 1.
    if (lic->tipoNatureza == 0)
        lic->tipoNatureza = campo("REGISTROPRECO").AsString() == "S" ? 8 : modalidade == 12 ? 7 : 1;

    // 12
    lic->viabilidadeContratacao = campo("VIABILIDADE_CONTRATACAO").AsInteger();
    lic->interposicaoRecurso = campo("INTERPOSICAO_RECURSO").AsInteger();
    lic->audienciaPublica = campo("AUDIENCIA_PUBLICA").AsInteger();
    lic->exigenciaGarantiaLicitantes = campo("EXIGENCIA_GARANTIA_LICIT").AsInteger();
    lic->exigenciaAmostra = campo("EXIGENCIA_AMOSTRA").AsInteger();
    lic->exigenciaVisitaTecnica = campo("EXIGENCIA_VISITA_TECNICA").AsInteger();
    lic->exigenciaIndicesEconomicos = campo("EXIGENCIA_INDICES_ECONOM").AsInteger();
    // Only the value 1 means "yes" in these fields, so the percentage is filled only then; the
    // same test guards the visit's two details and the economic indices below.
    if (lic->exigenciaGarantiaLicitantes == 1)
        lic->percentualValor = campo("EXIGENCIA_GARANTIA_LICIT_PERC").AsDecimal().ToDouble();
    lic->quitacaoTributosFederais = Sim(campo("QUITACAO_TRIB_FEDERAIS"));
    lic->quitacaoTributosEstaduais = Sim(campo("QUITACAO_TRIB_ESTADUAIS"));
    lic->quitacaoTributosMunicipais = Sim(campo("QUITACAO_TRIB_MUNICIPAIS"));
    if (lic->exigenciaVisitaTecnica == 1) {
        lic->exigenciaCurriculo = Sim(campo("EXIGENCIA_CURRICULO"));
        lic->exigenciaVistoCREA = Sim(campo("EXIGENCIA_VISTO_CREA"));
    }
    // This flag and the next come from EXISTS tests on the very tables that steps 13 and 14 read,
    // so those queries run only when there are rows to find.
    lic->declaracaoRecursosContratacao = Sim(campo("DECLARACAO_RECURSO_CONTRATACAO"));
    lic->contratacaoConduzida = Sim(campo("CONTRATACAO_CONDUZIDA"));

    const std::int64_t pkCadlic = campo("PK_CADLIC").AsInt64();
    // 13
    if (lic->declaracaoRecursosContratacao) {
        qRecursos->SetSQL(kSqlRecursos);
        qRecursos->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
        qRecursos->Open();
        if (!qRecursos->Eof()) {
            static const char* const kColunas[] = {"TESOURO",         "TRANSFCONV_EST", "RECURSOPROP_FUN",
                                                   "RECURSOPROP_ADM", "TRANSFCONV_FED", "OUTRASFONTE_REC",
                                                   "OPERACAOCRED",    "EMENDAPARLAMENT_IND"};
            // The source's code is the column's position plus one, so the order of kColunas must
            // be kept: OUTRASFONTE_REC, at position 5, gives code 6. Only the first row of the
            // query is read.
            for (int i = 0; i < 8; ++i)
                if (Sim(qRecursos->FieldByName(kColunas[i])))
                    lic->fonteRecursosContratacao.push_back(
                        enums::FonteRecursosInfo(enums::FonteRecursosPorCodigo(i + 1)).id);
        }
    }
    // 14
    if (lic->contratacaoConduzida) {
        qCondutores->SetSQL(kSqlCondutores);
        qCondutores->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
        qCondutores->Open();
        for (qCondutores->First(); !qCondutores->Eof(); qCondutores->Next()) {
            auto c = std::make_unique<TCpfsCondutores>();
            c->cpfCondutor = ApenasDigitos(qCondutores->FieldByName("CPF").AsString());
            lic->cpfsCondutores.push_back(std::move(c));
        }
    }
    // 15
    if (lic->exigenciaIndicesEconomicos == 1) {
        qIndices->SetSQL(kSqlIndices);
        qIndices->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
        qIndices->Open();
        for (qIndices->First(); !qIndices->Eof(); qIndices->Next()) {
            auto i = std::make_unique<TIndicesEconomicos>();
            const std::string tp = qIndices->FieldByName("TPINDICE").AsString();
            const int tipo = TipoIndiceEconomico(tp);
            i->tipoIndice = enums::IndiceEconomicoInfo(static_cast<enums::TIndiceEconomico>(tipo)).id;
            // Type 8 covers every index outside the known names, so a name goes with it: the free
            // description, or the stored type text when that is blank, cut to 50 characters.
            if (tipo == 8) {
                const std::string outros = os::Aparar(qIndices->FieldByName("DESCROUTROS").AsString());
                i->nomeIndice = Corta(outros.empty() ? tp : outros, 50);
            }
            i->valorIndice = qIndices->FieldByName("VALOR").IsNull() ? 0.0 : qIndices->FieldByName("VALOR").AsDecimal().ToDouble();
            lic->indicesEconomicos.push_back(std::move(i));
        }
    }

    // 16. items: the budget rows read once and found again through maps
    bool numeradosNaSessao = false;
    // NUMLIC is read as text and converted here; blanks around it are dropped, and a text that
    // does not start with a number gives 0.
    const std::int64_t numlic = std::strtoll(os::Aparar(campo("NUMLIC").AsString()).c_str(), nullptr, 10);
    // numeradosNaSessao goes into this call and is read only afterwards: it tells step 16.4
    // whether the item numbers can be used to search the session's proposals.
    const auto itensCompra = CarregarItensCompra(numlic, campo("TIPO_JULGAMENTO_TXT").AsString(), numeradosNaSessao);
    qOrcamento->SetSQL(SqlOrcamento());
    qOrcamento->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
    qOrcamento->Open();
    std::vector<TLinhaOrcamento> orcamento;
    // The maps hold positions in orcamento rather than pointers, which would dangle when the
    // vector grows. One key may hold several positions, and all of its rows are added up.
    std::map<int, std::vector<size_t>> porItem;
    std::map<std::string, std::vector<size_t>> porLote;
    {
        db::Field& fItem = qOrcamento->FieldByName("ITEM");
        db::Field& fLote = qOrcamento->FieldByName("LOTELIC");
        db::Field& fValor = qOrcamento->FieldByName("VATOMED1");
        db::Field& fData = qOrcamento->FieldByName("DTORC");
        db::Field& fLance = qOrcamento->FieldByName("TLANCE");
        for (qOrcamento->First(); !qOrcamento->Eof(); qOrcamento->Next()) {
            TLinhaOrcamento l;
            l.valor = fValor.AsDecimal();
            l.data = fData.IsNull() ? 0.0 : fData.AsDate();
            l.percentual = fLance.AsString() == "%";
            // The size before the push is the position this row is about to take, so both maps
            // must be filled before the row is appended.
            porItem[fItem.AsInteger()].push_back(orcamento.size());
            porLote[ChaveLote(fLote.AsString())].push_back(orcamento.size());
            orcamento.push_back(l);
        }
    }
    // Positions of all budget rows, used for a purchase item that is neither a single item nor a
    // lot and so takes the whole budget.
    std::vector<size_t> todas(orcamento.size());
    for (size_t i = 0; i < todas.size(); ++i) todas[i] = i;
    // Stands for "no row found", so that an item or lot missing from the maps gets an empty budget
    // and not the whole one. It is static because linhas keeps a pointer to it.
    static const std::vector<size_t> kNenhuma;

    int particaoProcesso = 0;
    {
        auto q = NovaQuery();
        q->SetSQL("SELECT CL.DB FROM CADLIC CL WHERE CL.PK_CADLIC = :PK_CADLIC");
        q->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
        q->Open();
        if (!q->Eof()) particaoProcesso = q->FieldByName("DB").AsInteger();
    }
    // Without a positive partition the query text comes from the generator's own filter, and :DB
    // must not be bound below.
    const bool comParticao = particaoProcesso > 0;
    qLicitantes->SetSQL(comParticao ? SqlLicitantesComParticao(*this) : SqlLicitantesSemParticao(*this));
    // the register fallback, one prepared query per item condition
    std::map<std::string, std::unique_ptr<db::Query>> cadastro;

    const std::string comp = campo("COMP").AsString();
    const double dataSituacao = campo("DATA_SITUACAO_GERAL").IsNull() ? 0.0 : campo("DATA_SITUACAO_GERAL").AsDate();
    // Taken through the same table as the item's field, so that step 16.6 compares two ids of the
    // same kind.
    const int idHomologado = enums::SituacaoItemInfo(enums::TSituacaoItem::Homologado).id;

    for (const auto& ic : itensCompra) {
        // The item is added first and filled afterwards. The reference stays valid because the
        // vector holds pointers, and its growth does not move the object.
        lic->itens.push_back(std::make_unique<TItens>());
        TItens& item = *lic->itens.back();
        // 16.1
        item.numeroItem = ic.Numero;
        // 16.2
        const std::vector<size_t>* linhas = &todas;
        // The budget is found by the registered item number, while the number sent is ic.Numero;
        // the two may differ.
        if (ic.Tipo == tiItem) {
            const auto it = porItem.find(ic.ItemCadastrado);
            linhas = it == porItem.end() ? &kNenhuma : &it->second;
        } else if (ic.Tipo == tiLote) {
            const auto it = porLote.find(ChaveLote(ic.Lote));
            linhas = it == porLote.end() ? &kNenhuma : &it->second;
        }
        // Adds the rows' values, keeps the earliest date and ignores rows without one. Rows of
        // 100.00 with no date, 50.00 dated 10 March and 25.00 dated 5 March give 175.00 and 5
        // March. A single "%" row makes the whole item a percentage one.
        db::Decimal soma;
        double menorData = 0;
        bool percentual = false;
        for (size_t k : *linhas) {
            const auto& l = orcamento[k];
            soma += l.valor;
            if (l.data > 0 && (menorData == 0 || l.data < menorData)) menorData = l.data;
            percentual = percentual || l.percentual;
        }
        const std::string tipoValor = percentual ? "P" : "M";
        enums::TOrcamentoProposta tipoOrcamento = enums::TOrcamentoProposta::Nao;
        // With a sum of zero the item is declared as having no budget, and its value and date stay
        // unset even if some row had a date.
        if (soma > db::Decimal()) {
            item.valor = soma.ToDouble();
            if (menorData > 0) item.dataOrcamento.valor = menorData;
            tipoOrcamento = ic.Tipo == tiItem ? enums::TOrcamentoProposta::SimUnitario : enums::TOrcamentoProposta::SimGlobal;
        }
        item.tipoOrcamento = Id(tipoOrcamento);
        // 16.3
        item.situacaoCompraItemId =
            enums::SituacaoItemInfo(static_cast<enums::TSituacaoItem>(SituacaoItemInterna(comp, ic.Aceito))).id;
        item.dataSituacaoItem.valor = dataSituacao;
        item.tipoValor = tipoValor;
        item.tipoProposta = Id(enums::OrcamentoPropostaPorTipo(ic.Tipo == tiItem ? 2 : 1));

        // 16.4
        db::Query* q = qLicitantes.get();
        // Closes the previous item's result before new parameters are bound. It also leaves the
        // query inactive when the items are not numbered in the session, which the test below
        // relies on.
        q->Close();
        if (numeradosNaSessao) {
            q->ParamByName("NUMLIC").SetInteger(numlic);
            q->ParamByName("ITEMP").SetInteger(ic.Numero);
            if (comParticao) q->ParamByName("DB").SetInteger(particaoProcesso);
            q->Open();
        }
        // Reached when the proposals were not searched or had no row. Active is tested first, so
        // Eof is asked only of an open query.
        if (!q->Active() || q->Eof()) {
            std::string condicao;
            // Items numbered in the session are matched by that number, and a single item also by
            // its registered number on rows that have none. Otherwise the match is by registered
            // item, by lot, or by "1 = 1", which takes the whole process and keeps the AND before
            // it valid.
            if (numeradosNaSessao)
                condicao = ic.Tipo == tiItem ? "(CP.ITEMP = :NUM_ITEM OR (CP.ITEMP IS NULL AND CP.ITEM = :ITEM_CAD))"
                                             : "CP.ITEMP = :NUM_ITEM";
            else
                condicao = ic.Tipo == tiItem   ? "CP.ITEM = :ITEM_CAD"
                           : ic.Tipo == tiLote ? CondicaoLoteCadastro()
                                               : "1 = 1";
            // The first use of a condition creates an empty entry, filled just below; later items
            // with the same condition reuse the query and only bind new values.
            auto& c = cadastro[condicao];
            if (!c) {
                c = NovaQuery();
                c->SetSQL(SqlLicitantesCadastro(*this, condicao));
            }
            q = c.get();
            q->Close();
            q->ParamByName("NUMLIC").SetInteger(numlic);
            // Each condition names only some of these parameters, so each one is looked up and
            // bound only if the chosen text has it.
            if (db::Param* p = q->FindParam("NUM_ITEM")) p->SetInteger(ic.Numero);
            if (db::Param* p = q->FindParam("ITEM_CAD")) p->SetInteger(ic.ItemCadastrado);
            if (db::Param* p = q->FindParam("LOTE_CAD")) p->SetInteger(InteiroOuZero(ic.Lote));
            q->Open();
        }

        // 16.5
        for (q->First(); !q->Eof(); q->Next()) {
            auto f = [&](const char* nome) -> db::Field& { return q->FieldByName(nome); };
            // Nulls are expected here, for instance in the final-session columns of a supplier
            // that has no final row, and count as 0.
            auto num = [&](const char* nome) { return f(nome).IsNull() ? 0.0 : f(nome).AsDecimal().ToDouble(); };
            auto l = std::make_unique<TLicitantes>();
            const auto pessoa =
                MontarPessoa(f("ESTRANGEIRO").AsString(), f("ESTRANGEIRO_DOC").AsString(), f("DOC").AsString(),
                             f("MURAVE_TIPO").AsString());
            l->tipoPessoaId = pessoa.TipoPessoa;
            l->niPessoa = pessoa.Documento;
            l->nomeRazaoSocial = Corta(f("NOME").AsString(), 100);
            // the size as the bid screens keep it, in either case and with blanks around ("me", " EPP")
            const std::string porte = os::Maiusculas(os::Aparar(f("TIPO_EMPRESA").AsString()));
            l->declaracaoMEouEPP = enums::DeclaracaoMeEppInfo(porte == "ME"    ? enums::TDeclaracaoMeEpp::SimME
                                                              : porte == "EPP" ? enums::TDeclaracaoMeEpp::SimEPP
                                                                               : enums::TDeclaracaoMeEpp::Nao)
                                       .id;
            // Both marks are needed: a row with SUBEM_VENCEDOR 1 whose final status is not "C" is
            // not a winner.
            const bool vencedor = num("SUBEM_VENCEDOR") == 1 && os::Aparar(f("STATUS_FINAL").AsString()) == "C";
            const bool pct = percentual;
            double valor = ValorLicitante(pct, num("QUAN1"), num("VATOF"), num("VAUNF"), num("PERCF"), num("VATO1"),
                                          num("VAUN1"), num("PERC"));
            // A winner left without a value gets a second calculation, with the consolidated total
            // and percentage in the place of the final ones, quantity 1 and the rest zero. Other
            // bidders keep the first result.
            if (valor <= 0 && vencedor)
                valor = ValorLicitante(pct, 1, num("VALOR_CONSOLIDADO"), 0, num("PERC_CONSOLIDADO"), 0, 0, 0);
            l->valor = valor;
            // Takes the value and the winner mark as inputs, so it must come after both, including
            // the second calculation.
            l->resultadoHabilitacao = enums::ResultadoHabilitacaoInfo(
                                          enums::ResultadoHabilitacaoLicitante(
                                              f("STATUS_ITEM").AsString(), f("STATUSFOR").AsString(),
                                              f("STATUS_LIC").AsString(), valor, vencedor, f("INABILITADO").AsString()))
                                          .id;
            item.licitantes.push_back(std::move(l));
        }

        // 16.6
        if (licitantesObrigatorios && item.licitantes.empty() && item.situacaoCompraItemId == idHomologado)
            IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) +
                        " homologado sem licitantes: registre as propostas do item no Compras (Licitação > Sessão > "
                        "Propostas) ou a situação do item (deserto ou fracassado).");
    }
    // 17
    return lic;
}

}  // namespace qvor::murave::geradores::fase4
