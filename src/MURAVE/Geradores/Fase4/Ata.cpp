/*
 * Builds the document of a price-registration minute from one bid, found by its process number.
 * Gerar runs the query of SqlAta, fills the descriptor and then the items and dates in two
 * separate tries, and closes with one log entry. Helpers inherited from the base settle the codes
 * against the accepted ones, load the items and deliver the errors. With an error callback set, a
 * failure inside the tries leaves the model partly filled; with none, IncluirErro throws and the
 * first problem leaves Gerar without log or model.
 */
#include "MURAVE/Geradores/Fase4/Ata.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <set>

#include "MURAVE/Fase4/NumeracaoItens.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using models::fase4::ata::TAta;

namespace {

// The bid's national-portal number is built in SQL once and reused by the minute's.
std::string SqlAta(const TGeradorFase4Nucleo& g) {
    const std::string pncp =
        SqlNumeroPncp("REPLACE(REPLACE(REPLACE(TE.CGC, '/', ''), '.', ''), '-', '')", "1", "CLP.SEQUENCIAL", "CL.ANO");
    // The inner join on REGPRECODOC demands a row marked ULTIMA = 'S', so a bid without one yields
    // no row. CADLIC_PNCP is a left join: when it is absent, SITUACAO is null, the IIF takes its
    // second branch and the codes come from PROCLIC and CONTROLE_ATA_RP. With SITUACAO '1' the
    // minute's code is the bid's portal number followed by its own sequence, so 3 appends
    // "000003".
    return "SELECT FIRST 1 IIF(CLP.SITUACAO = '1', " + pncp + ", SUBSTRING(CL.PROCLIC FROM 1 FOR 25)) AS EDITAL_NUMERO, "
           "CL.ANO AS ANO_COMPRA, CL.NUMLIC, CL.DISCR7 AS CRITERIO_LIC, COALESCE(CL.CARONA, 'N') AS CARONA, "
           "IIF(CLP.SITUACAO = '1', " + pncp + " || " + SqlZerosAEsquerda("COALESCE(CLP.SEQUENCIAL_ATA, 1)", 6) + ", "
           "CL.CONTROLE_ATA_RP) AS CODIGO_ATA, CL.CONTROLE_ATA_RP AS NUMERO_ATA_RP, CL.ANO AS ANO_ATA, "
           "CL.DTHOM AS DATA_ASSINATURA, COALESCE(CL.DTORD, CL.DTHOM) AS DATA_VIGENCIA_INI, RPD.DTPRAZO AS DATA_VIGENCIA_FIM "
           "FROM CADLIC CL "
           "INNER JOIN REGPRECODOC RPD ON RPD.FK_CADLIC = CL.PK_CADLIC AND RPD.ULTIMA = 'S' "
           "INNER JOIN TABEMPRESA TE ON TE.EMPRESA = CL.EMPRESA" + g.FiltraDB("TE", "AND") +
           " LEFT JOIN CADLIC_PNCP CLP ON CLP.FK_CADLIC = CL.PK_CADLIC "
           "WHERE CL.EMPRESA = COALESCE(:EMPRESA, -1) AND CL.PROCLIC = :CODIGO" + g.FiltraDB("CL", "AND");
}

double DataOuZero(db::Field& f) { return f.IsNull() ? 0.0 : f.AsDate(); }

// pSIAFI as a number; raises with the conversion's text when it is not one.
int MunicipioOuErro(const std::string& siafi) {
    // from_chars skips no blanks, so the text is trimmed first.
    const std::string t = os::Aparar(siafi);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed: "12a" raises here, where InteiroOuZero would give 0.
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
        throw std::invalid_argument("'" + siafi + "' não é um valor inteiro válido");
    return v;
}

}  // namespace

std::unique_ptr<TAta> TGeradorFase4Ata::Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                              const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                              bool pRetificacao) {
    const std::string rotulo = kRotulo;
    std::string status = "W";
    std::int64_t contador = 0;
    auto erro = [&](const std::string& m) {
        IncluirErro(m);
        status = "E";
    };

    // 1
    auto q = NovaQuery();
    // Stays false when preparing or opening the query fails, so the code below never asks Eof of a
    // query that did not open.
    bool aberta = false;
    try {
        q->SetSQL(SqlAta(*this));
        const int entidade = EntidadeNumero(pEntidadeQVOR);
        // An entity that is not a number arrives as -1 and is bound as null, which the COALESCE in
        // the SQL turns back into -1.
        if (entidade < 0)
            q->ParamByName("EMPRESA").SetNull();
        else
            q->ParamByName("EMPRESA").SetInteger(entidade);
        q->ParamByName("CODIGO").SetString(pCodigo);
        q->Open();
        aberta = true;
    } catch (const std::exception& ex) {
        erro(rotulo + " - LQry: " + ex.what());
    }

    // 2
    auto ata = std::make_unique<TAta>();

    // No row is not reported as an error: the model goes back as constructed and the log letter is
    // C.
    if (aberta && !q->Eof()) {
        auto campo = [&](const char* nome) -> db::Field& { return q->FieldByName(nome); };
        if (os::Aparar(campo("CARONA").AsString()) != "S") {
            // 3a. the descriptor, up to the first failing assignment
            try {
                // The order matters. A failing assignment keeps the fields set before it, so a bad
                // pSIAFI leaves entidade filled and both codes unset. The retification flag is
                // worked out from d.codigoEdital, so that code must be resolved first.
                auto& d = *ata->descritor;
                d.entidade = pCodMURAVE;
                d.municipio = MunicipioOuErro(pSIAFI);
                d.codigoEdital = ResolverCodigoEdital(campo("EDITAL_NUMERO").AsString(), pCodigo, pAmbiente, pEntidadeQVOR);
                d.codigoAta = CodigoAtaDocumento(campo("CODIGO_ATA").AsString(), pCodigo, pAmbiente, pEntidadeQVOR);
                d.retificacao = CalcularRetificacao(pRetificacao, "Ata", d.codigoEdital, pAmbiente, pEntidadeQVOR, pCodigo);
                d.anoCompra = campo("ANO_COMPRA").AsInteger();
            } catch (const std::exception& ex) {
                erro(rotulo + "[1].Descritor: " + ex.what());
            }
            // 3b. items and dates
            try {
                bool numeradosNaSessao = false;
                const auto itens = CarregarItensCompra(std::strtoll(os::Aparar(campo("NUMLIC").AsString()).c_str(), nullptr, 10),
                                                       campo("CRITERIO_LIC").AsString(), numeradosNaSessao);
                // The set drops repeated numbers and sorts them: items 3, 1, 3 become 1, 3. Items
                // without a result stay out.
                std::set<std::int32_t> numeros;
                for (const auto& i : itens)
                    if (!murave::fase4::ItemSemResultado(i)) numeros.insert(i.Numero);
                ata->numeroItem.assign(numeros.begin(), numeros.end());
                ata->numeroAtaRegistroPreco = campo("NUMERO_ATA_RP").AsString();
                ata->anoAta = campo("ANO_ATA").AsInteger();
                ata->dataAssinatura.valor = DataOuZero(campo("DATA_ASSINATURA"));
                ata->dataVigenciaInicio.valor = DataOuZero(campo("DATA_VIGENCIA_INI"));
                ata->dataVigenciaFim.valor = DataOuZero(campo("DATA_VIGENCIA_FIM"));
            } catch (const std::exception& ex) {
                erro(rotulo + "[1]: " + ex.what());
            }
        } else {
            // 4. only the managing entity informs the minute of an adhesion
            erro(rotulo + " " + pCodigo + " - Ata de adesão (carona): só a entidade gerenciadora informa a ata.");
        }
    }

    // 6
    if (status != "E") status = "C";
    // RegistrarLog raises the counter before logging, so this entry carries 1. The letter is E or
    // C by now; the initial W is never logged.
    RegistrarLog(rotulo, status, contador);
    return ata;
}

}  // namespace qvor::murave::geradores::fase4
