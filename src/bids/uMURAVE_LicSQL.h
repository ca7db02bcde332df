#pragma once
// TMURAVE_LicSQL: the catalogue of the queries with which the bid, contract and execution document generators
// read the procurement tables (bid header, lots and items with their budget allocation and price quotations,
// bidders with partners, classification and proposals, funding sources, commission, publications, economic
// indices, appeals, performance certificates, works data). Each method answers one SELECT and the values to
// bind: key values travel as parameters named after their column (:NUMLIC, :CODIF, :ITEMP, :EMPRESA), never
// inside the text. Result columns carry the names of the XML elements the generators fill; coded values are
// translated inside the SQL into the court's codes. Every statement is restricted to the bid's partition
// (joined tables match its DB); the batch look-up alone is table-wide, since bid batch numbers are unique over
// the whole table. No widgets, no connection: the caller opens the text.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Value.h"

namespace qvor::bids {

// One query of the catalogue: its text and the values of its parameters.
struct TConsultaLic {
    std::string sql;
    std::vector<std::pair<std::string, db::Value>> parametros;
    bool Vazia() const { return sql.empty(); }
};

// The document types `sql_lic` knows (any other text gives a query without rows).
inline constexpr const char* kLicRegistroPrecosNaoContratacaoDireta = "LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA";
inline constexpr const char* kLicRegistroPrecosNaoTodasModalidades =
    "LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL";
inline constexpr const char* kLicRegistroPrecosSimTodasModalidades = "LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES";
inline constexpr const char* kLicTodas = "TODAS";

// The bid-header columns whose document name is longer than the engine's 31-character limit on names: the
// query carries them under these names.
inline constexpr const char* kColQuadroComparativoPrecosPropostaFls = "QuadroCompPrecosPropostaFls";
inline constexpr const char* kColJustificativaContratacaoDiretaFls = "JustifContratacaoDiretaFls";
inline constexpr const char* kColArt3Resolucao072014ComprovacaoFls = "Art3Res072014ComprovacaoFls";

class TMURAVE_LicSQL {
public:
    TMURAVE_LicSQL() = delete;

    // The highest bid batch number (LOTEENVIO_TCE) of CADLICITACAO, every entity and partition.
    static TConsultaLic sql_maxLoteEnvioTCE();
    // The bid headers of the entity marked for sending ("X"). `vFiltraDB` is the partition condition that
    // TCadCli::FiltraDB("L", "AND") gives (empty without partition); any other text is refused
    // (std::invalid_argument). A null entity matches no row.
    static TConsultaLic sql_lic(const std::string& vTipoDocumento, const db::Value& vEMPRESA, const std::string& vFiltraDB);
    static TConsultaLic sql_publicacaoLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_portariaComissaoLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_membrosComissaoLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_atestadoDesempenhoLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_indicesEconomicosLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_recursosLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_convenioEstadualLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_convenioFederalLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_financiamentoLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_forLic(const db::Value& vNUMLIC);
    static TConsultaLic sql_forSociosAdministradoresLic(const db::Value& vNUMLIC, const db::Value& vCODIF);
    static TConsultaLic sql_infoObrasLic(const db::Value& vNUMLIC, const db::Value& vITEMP);
    static TConsultaLic sql_localizacaoObrasLic(const db::Value& vNUMLIC, const db::Value& vITEMP);
    // The lot kind TIPOLIC of a bid: "LOTE", "GLOBAL" or "ITEM".
    static TConsultaLic sql_tipoLic(const db::Value& vNUMLIC);
    // The items of one lot with their price quotations and budget allocation; for the kind "ITEM" with
    // `_TEMORCAMENTO` "S" quotations of value 0 are left out. A kind other than the three: an empty query.
    static TConsultaLic sql_loteItemFichaCotacao(const std::string& _TEMORCAMENTO, const std::string& vTipoLic,
                                                 const db::Value& vNUMLIC, const db::Value& vITEMP);
    // The rows of sql_loteItemFichaCotacao of every lot of a bid in one statement, lot (ITEMP) by lot, each lot's
    // rows in that statement's order and none left out for their value (TCotacoesLicitacao picks a lot's rows);
    // its columns but the lot's description and the product's own text (DescricaoLote, DISC1).
    static TConsultaLic sql_loteItemFichaCotacaoLicitacao(const std::string& vTipoLic, const db::Value& vNUMLIC);
    // The lots of a bid with their budget allocation; a kind other than the three: an empty query.
    static TConsultaLic sql_loteItemFicha(const std::string& vTipoLic, const db::Value& vNUMLIC);
    static TConsultaLic sql_classFinalFor(const db::Value& vNUMLIC, const db::Value& vCODIF);
    static TConsultaLic sql_classPropostaFor(const db::Value& vNUMLIC, const db::Value& vCODIF);
};

// The lot-kind expression ("LOTE", "GLOBAL" or "ITEM") of the CADLIC row of alias `alias`, for other selects.
std::string SqlTipoLicitacao(const std::string& alias);

}  // namespace qvor::bids
