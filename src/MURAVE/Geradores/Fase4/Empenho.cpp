/*
 * Builds the model of a commitment tied to a formal contract, and its JSON on request. The key
 * text is split into number and optional year, one query gathers commitment, contract and creditor
 * in a single row, and the values pass through an input record to the mapper, which creates the
 * model. A malformed key and a missing row end in the same exception.
 */
#include "MURAVE/Geradores/Fase4/Empenho.h"

#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using models::fase4::empenho::TEmpenho;
using mappers::fase4::TEmpenhoDadosInput;
using mappers::fase4::TEmpenhoFase4Mapper;

namespace {

// The contract's national-portal number carries the tax number of the contract's entity.
std::string SqlEmpenho(const TGeradorFase4Nucleo& g, bool comAno) {
    // The inner joins on CONTRATOS and AJUSTE_MURAVE leave out a commitment without a formal
    // contract, which the caller then reports as not found. The contract code prefers the accepted
    // PNCP number, then NUMAJUSTE, then CODIGO. The total is net of cancellations: 1000.00 less
    // 150.00 gives 850.00. The expense nature is joined from its parts, those of DESPES before
    // those of DESDIS: 3, 3, 90 and 30 give "33903000". Without a year, the descending date makes
    // FIRST 1 pick the latest commitment of that number.
    return "SELECT FIRST 1 DP.NEMPG AS NUMERO_EMPENHO, "
           "COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) AS ANO_EMPENHO, "
           "CAST(DP.DATAE AS DATE) AS DATA_EMISSAO_EMPENHO, "
           "CAST(COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) AS NUMERIC(18,2)) AS VALOR_TOTAL, "
           "COALESCE(IIF(CP.SITUACAO = '1' AND CP.SEQUENCIAL IS NOT NULL, " +
           SqlNumeroPncp(SqlCnpjEntidade(g, "C.EMPRESA"), "2", "CP.SEQUENCIAL", "EXTRACT(YEAR FROM COALESCE(CP.DATA, C.DTASSI))") +
           ", NULL), "
           "AA.NUMAJUSTE, C.CODIGO) AS CODIGO_CONTRATO, "
           "AA.INSTRUMENTO, CAST(AA.NUMAJUSTE AS VARCHAR(30)) AS NUMAJUSTE_CHAVE, "
           "CASE C.TIPOCO WHEN '04' THEN 3 WHEN '11' THEN 4 WHEN '99' THEN 8 "
           "ELSE IIF(AA.INSTRUMENTO = 'E', 7, 1) END AS TIPO_CONTRATO_ID, "
           "F.ESTRANGEIRO, F.ESTRANGEIRO_DOC, F.INSMF AS NI_CREDOR, F.MURAVE_TIPO AS TIPO_PESSOA, F.NOME AS NOME_CREDOR, "
           "COALESCE(NULLIF(TRIM(DP.CATEGORIA), ''), TRIM(D.CATEGORIA), '') || "
           "COALESCE(NULLIF(TRIM(DP.GRUPO), ''), TRIM(D.GRUPO), '') || "
           "COALESCE(NULLIF(TRIM(DP.MODALIDADE), ''), TRIM(D.MODALIDADE), '') || "
           "COALESCE(NULLIF(TRIM(DP.ELEMENTO), ''), TRIM(D.ELEMENTO), '') || '00' AS NATUREZA_DESPESA, "
           "COALESCE(NULLIF(TRIM(DP.FRG), ''), D.FONGRUPO) AS FONTE_RECURSO "
           "FROM DESPES DP "
           "LEFT JOIN DESDIS D ON D.DB = DP.DB AND D.FICHA = DP.FICHA "
           "INNER JOIN CONTRATOS C ON ((C.PK_CONTRATOS = DP.FK_CONTRATOS) OR (DP.FK_CONTRATOS IS NULL AND "
           "C.CODIGO = DP.CONTRATO AND C.EMPRESA = COALESCE(DP.EMPRESA_UG, D.EMPRESA)))" + g.FiltraDB("C", "AND") +
           " INNER JOIN AJUSTE_MURAVE AA ON AA.CODAJUSTE = C.AJUSTE_MURAVE" + g.FiltraDB("AA", "AND") +
           " "
           "LEFT JOIN CONTRATOS_PNCP CP ON CP.FK_CONTRATOS = C.PK_CONTRATOS AND CP.SITUACAO = '1' "
           "LEFT JOIN DESFOR F ON ((F.PK_DESFOR = DP.FK_DESFOR) OR (DP.FK_DESFOR IS NULL AND F.CODIF = DP.CODIF))" +
           g.FiltraDB("F", "AND") +
           " WHERE COALESCE(DP.EMPRESA_UG, D.EMPRESA) = :EMPRESA AND DP.NEMPG = :NUMERO" +
           (comAno ? " AND COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) = :ANO" : "") + g.FiltraDB("DP", "AND") +
           " ORDER BY DP.DATAE DESC, C.PK_CONTRATOS, CP.SEQUENCIAL DESC";
}

// A whole number of the text, or nothing.
bool LeInteiro(const std::string& texto, std::int64_t& v) {
    // Eighteen digits always fit in 64 bits, so stoll cannot overflow here. Signs, inner blanks
    // and an empty text are refused, and `v` is left untouched on a false return.
    const std::string t = os::Aparar(texto);
    if (t.empty() || t.size() > 18) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    v = std::stoll(t);
    return true;
}

}  // namespace

std::unique_ptr<TEmpenho> TGeradorFase4Empenho::Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                      const std::string& pNEMPG, int pCodMURAVE, int pAmbiente,
                                                      bool pRetificacao) {
    // 1. number and year
    const std::string chave = os::Aparar(pNEMPG);
    // The split is at the first slash: "123/2024" gives number 123 and year 2024. "123/" and
    // "1/2/3" leave a year that is not a whole number and are refused below, whereas "123" alone
    // is searched without a year.
    std::string numero = chave, anoTexto;
    const bool comAno = chave.find('/') != std::string::npos;
    if (comAno) {
        numero = chave.substr(0, chave.find('/'));
        anoTexto = chave.substr(chave.find('/') + 1);
    }
    const std::string naoLocalizado =
        "Empenho " + pNEMPG + " não localizado ou não vinculado a um contrato formal no QVOR.";
    std::int64_t n = 0, ano = 0;
    // a number or year that is not a whole number names no commitment
    if (!LeInteiro(numero, n) || (comAno && !LeInteiro(anoTexto, ano))) throw EGeradorFase4(naoLocalizado);

    // 2, 3
    auto q = NovaQuery();
    // The ANO parameter exists in the statement only when comAno is true, so the same flag must
    // govern both the text and the binding below.
    q->SetSQL(SqlEmpenho(*this, comAno));
    q->ParamByName("EMPRESA").SetInteger(EntidadeNumero(pEntidadeQVOR));
    q->ParamByName("NUMERO").SetInteger(n);
    if (comAno) q->ParamByName("ANO").SetInteger(ano);
    q->Open();
    if (q->Eof()) throw EGeradorFase4(naoLocalizado);
    auto campo = [&](const char* nome) -> db::Field& { return q->FieldByName(nome); };

    // 4
    TEmpenhoDadosInput e;
    e.municipio = InteiroOuZero(pSIAFI);
    e.entidade = pCodMURAVE;
    e.numeroEmpenho = campo("NUMERO_EMPENHO").AsString();
    e.anoEmpenho = campo("ANO_EMPENHO").AsInteger();
    // Taken as the caller gave it; no earlier document is consulted for it here.
    e.retificacao = pRetificacao;
    // The query's code is only a candidate: a code already accepted for the contract with this
    // NUMAJUSTE replaces it, so that the commitment points to the contract under the code the
    // court knows.
    e.codigoContrato = CodigoContratoDocumento(campo("CODIGO_CONTRATO").AsString(), campo("NUMAJUSTE_CHAVE").AsString(),
                                               pAmbiente, pEntidadeQVOR);
    e.dataEmissaoEmpenho = campo("DATA_EMISSAO_EMPENHO").IsNull() ? 0.0 : campo("DATA_EMISSAO_EMPENHO").AsDate();
    e.valorTotal = campo("VALOR_TOTAL").AsDecimal().ToDouble();
    // Person type and document are worked out together from the foreign flag, the foreign
    // document, the national number and the registered type, so both fields below must come from
    // this one result.
    const auto pessoa = murave::fase4::MontarPessoa(campo("ESTRANGEIRO").AsString(), campo("ESTRANGEIRO_DOC").AsString(),
                                                    campo("NI_CREDOR").AsString(), campo("TIPO_PESSOA").AsString());
    e.tipoPessoa = pessoa.TipoPessoa;
    e.niCredorFornecedor = pessoa.Documento;
    e.nomeCredorFornecedor = campo("NOME_CREDOR").AsString();
    e.naturezaDespesa = campo("NATUREZA_DESPESA").AsString();
    // A funding source that is blank or not a number becomes 0.
    e.fonteRecurso = InteiroOuZero(campo("FONTE_RECURSO").AsString());
    e.tipoContratoId = campo("TIPO_CONTRATO_ID").AsInteger();

    // 5
    return TEmpenhoFase4Mapper::Mapear(e, FRelogio ? *FRelogio : os::RelogioPrograma());
}

json::JsonPtr TGeradorFase4Empenho::GerarJSON(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                              const std::string& pNEMPG, int pCodMURAVE, int pAmbiente,
                                              bool pRetificacao) {
    // The model lives only until the JSON has been built from it; the mapper gets a plain pointer
    // and the model is freed on return. Exceptions of Gerar pass through to the caller.
    const auto m = Gerar(pSIAFI, pEntidadeQVOR, pNEMPG, pCodMURAVE, pAmbiente, pRetificacao);
    return TEmpenhoFase4Mapper::ParaJSON(m.get());
}

}  // namespace qvor::murave::geradores::fase4
