/*
 * Builds the "ajuste" document of a contract, or of a commitment standing in for one, from the
 * database. Gerar reads one main row with the SqlAjuste query, fills a TAjusteDadosInput from it,
 * and calls the other methods for funding sources, items, expense classifications, subcontractor
 * and price-registration record. The mapper then turns that input into the TAjuste model, which
 * GerarJSON converts to JSON. The steps depend on their order, because later ones use values that
 * earlier ones resolved or reset. Data that is missing and cannot be derived ends in an
 * EGeradorFase4 whose message tells the user what to correct.
 */
#include "MURAVE/Geradores/Fase4/Ajuste.h"

#include <algorithm>
#include <set>

#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "MURAVE/Fase4/NumeracaoItens.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using models::fase4::ajuste::TAjuste;
using mappers::fase4::TAjusteDadosInput;
using mappers::fase4::TAjusteFase4Mapper;

namespace ajuste_detalhe {

namespace {
// The court's object type of each QVOR object code (0: not in the table).
constexpr int kTipoObjetoPorCodigo[33] = {
    0,  3,  4,  9,  10, 6,  5,  24, 25, 19, 16, 17, 26, 2,  1,  29, 11,
    27, 13, 20, 18, 0,  12, 21, 7,  22, 8,  23, 28, 15, 0,  0,  14,
};
// The refused codes within 1 to 32 are 21, 30 and 31, the ones whose entry in the table above is
// 0.
bool CodigoIdTipoObjeto(int c) { return (c >= 1 && c <= 20) || (c >= 22 && c <= 29) || c == 32; }
// Narrower than the test above: 15, 28 and 29 are refused too, although the table has an entry for
// them.
bool CodigoObjetoLicTce(int c) {
    return (c >= 1 && c <= 14) || (c >= 16 && c <= 20) || (c >= 22 && c <= 27) || c == 32;
}
}  // namespace

// Three sources in falling priority: the contract's own code, the numeric id of the bid, the text
// code of the bid. The text is tried when the id is absent or refused, so an id of 21 with the
// text "7" gives 24. A result of 0 means no source was usable, and Gerar rejects it.
int TipoObjetoContrato(int codObjetoTce, bool temIdTipoObjeto, int idTipoObjeto, const std::string& objetoLicTce) {
    // This code is already in the target numbering and skips the table: 5 returns 5, while an id
    // of 5 would be translated to 6.
    if (codObjetoTce >= 1 && codObjetoTce <= 29) return codObjetoTce;
    int codigo = 0;
    if (temIdTipoObjeto && CodigoIdTipoObjeto(idTipoObjeto)) {
        codigo = idTipoObjeto;
    } else {
        const std::string t = os::Aparar(objetoLicTce);
        // At most two digits pass, so std::stoi can neither throw nor overflow. " 07 " is trimmed,
        // read as 7 and translated to 24; "007" is refused for its length.
        const bool digitos = !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (digitos && CodigoObjetoLicTce(std::stoi(t))) codigo = std::stoi(t);
    }
    // The range test keeps the index inside the 33 entries, and codigo still at 0 yields 0.
    return codigo >= 1 && codigo <= 32 ? kTipoObjetoPorCodigo[codigo] : 0;
}

}  // namespace ajuste_detalhe

namespace {

// Returns the text of the main query, which yields at most one row. The code given by the user is
// compared as text with five keys: bid process, NUMAJUSTE, CODAJUSTE, contract code and contract
// primary key. Since several rows can match, the ORDER BY decides: a NUMAJUSTE match first, then
// rows with a contract, then those with PNCP situation '1', then the lowest keys.
std::string SqlAjuste(const TGeradorFase4Nucleo& g) {
    // This and the next two are SQL expressions pasted into the query, not values; the database
    // evaluates them for the row.
    const std::string cnpj = SqlCnpjEntidade(g, "CL.EMPRESA");
    const std::string editalPncp = SqlNumeroPncp(cnpj, "1", "CLP.SEQUENCIAL", "CL.ANO");
    // The year comes from the PNCP date, else the contract's signature date, else the commitment's
    // date.
    const std::string contratoPncp =
        SqlNumeroPncp(cnpj, "2", "CPNCP.SEQUENCIAL", "EXTRACT(YEAR FROM COALESCE(CPNCP.DATA, C.DTASSI, DP.DATAE))");
    const std::string chave = "CAST(:CODIGO AS VARCHAR(30))";
    // Contract type: TIPOCO '04', '11' and '99' give 3, 4 and 8; otherwise 7 when INSTRUMENTO is
    // 'E' or no contract is joined, else 1. Initial value: VALCON, or without it VADEM minus
    // ANULA, so 1000 and 200 give 800. The FiltraDB text of a joined table belongs in its ON
    // clause; in the WHERE, a condition that rejects nulls would drop an ajuste that has no
    // contract or bid.
    return "SELECT FIRST 1 COALESCE(AA.PK_AJUSTE_MURAVE, 0) AS PK_AJUSTE_MURAVE, COALESCE(C.PK_CONTRATOS, 0) AS "
           "PK_CONTRATOS, COALESCE(DP.PKEMP, 0) AS PKEMP, COALESCE(CL.PK_CADLIC, 0) AS PK_CADLIC, "
           "COALESCE(CL.CARONA, 'N') AS ADESAO_PARTICIPACAO, "
           "IIF(COALESCE(CL.OUTRORGAO_CARONA_RP, 'N') = 'S', 'N', 'S') AS GERENCIADORA_JURISDICIONADA, "
           "(SELECT FIRST 1 DFG.INSMF FROM DESFOR DFG WHERE DFG.CODIF = CL.CODIF_ORGAO_CARONA" + g.FiltraDB("DFG", "AND") +
           ") AS CNPJ_GERENCIADORA, CL.CODSIAFI_CARONA_RP AS MUNICIPIO_GERENCIADOR, "
           "COALESCE(CL.CODUG_CARONA_RP, 0) AS ENTIDADE_GERENCIADORA, "
           "IIF(CLP.SITUACAO = '1', " + editalPncp + ", COALESCE(CL.PROCLIC_ORGAO_CARONA, CLIC.PROCLIC, CL.PROCLIC)) "
           "AS CODIGO_EDITAL, "
           "IIF(CLP.SITUACAO = '1', " + editalPncp + ", COALESCE(CLIC.PROCLIC, CL.PROCLIC)) AS CODIGO_EDITAL_PROPRIO, "
           "COALESCE(CLIC.PROCLIC, CL.PROCLIC) AS PROCLIC_ETAPA, CAST(AA.NUMAJUSTE AS VARCHAR(30)) AS NUMAJUSTE_CHAVE, "
           "COALESCE(IIF(CPNCP.SITUACAO = '1' AND CPNCP.SEQUENCIAL IS NOT NULL, " + contratoPncp + ", NULL), "
           "AA.NUMAJUSTE, C.CODIGO, CAST(DP.PKEMP AS VARCHAR(20))) AS CODIGO_CONTRATO, "
           "C.CODIGO AS COD_CONTRATO_STR, C.ATAREGPRECO, C.UNIDADECO, CL.NUMLIC AS NUMLIC_LIC, CL.DISCR7 AS CRITERIO_LIC, "
           "COALESCE(C.CODIF, DP.CODIF) AS CODIF_CONTRATO, "
           "CASE C.TIPOCO WHEN '04' THEN 3 WHEN '11' THEN 4 WHEN '99' THEN 8 "
           "ELSE IIF(AA.INSTRUMENTO = 'E' OR C.PK_CONTRATOS IS NULL, 7, 1) END AS TIPO_CONTRATO_ID, "
           "COALESCE(C.CONTRATONUM, SUBSTRING(C.CODIGO FROM 1 FOR 10), CAST(DP.NEMPG AS VARCHAR(20))) AS "
           "NUMERO_CONTRATO_EMPENHO, "
           "COALESCE(NULLIF(TRIM(C.ANO), ''), CAST(EXTRACT(YEAR FROM C.DTASSI) AS VARCHAR(4)), "
           "CAST(EXTRACT(YEAR FROM DP.DATAE) AS VARCHAR(4))) AS ANO_CONTRATO, "
           "COALESCE(C.PROCLIC, CLIC.PROCLIC, CL.PROCLIC) AS PROCESSO, C.CATEGPROCPNCP, "
           "COALESCE(DF.INSMF, DF2.INSMF) AS NI_FORNECEDOR, COALESCE(DF.MURAVE_TIPO, DF2.MURAVE_TIPO) AS "
           "TIPO_PESSOA_FORNECEDOR, COALESCE(DF.NOME, DF2.NOME) AS NOME_RAZAO_SOCIAL_FORNECEDOR, "
           "IIF(DF.PK_DESFOR IS NOT NULL, DF.ESTRANGEIRO, DF2.ESTRANGEIRO) AS ESTRANGEIRO_FORNECEDOR, "
           "IIF(DF.PK_DESFOR IS NOT NULL, DF.ESTRANGEIRO_DOC, DF2.ESTRANGEIRO_DOC) AS DOC_ESTRANGEIRO_FORNECEDOR, "
           "COALESCE(CAST(SUBSTRING(C.OBJETO_COMPLETO FROM 1 FOR 3000) AS VARCHAR(3000)), "
           "SUBSTRING(C.OBJETO FROM 1 FOR 3000), SUBSTRING(DP.PRODU FROM 1 FOR 3000), "
           "CAST(SUBSTRING(CL.DISCR FROM 1 FOR 3000) AS VARCHAR(3000))) AS OBJETO_CONTRATADO, "
           "CAST(SUBSTRING(CLIC.OBS FROM 1 FOR 3000) AS VARCHAR(3000)) AS INFORMACAO_COMPLEMENTAR, "
           "CAST(COALESCE(C.VALCON, COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0), 0) AS NUMERIC(18,2)) AS VALOR_INICIAL, "
           "COALESCE(C.DTASSI, CAST(DP.DATAE AS DATE)) AS DATA_ASSINATURA, C.VIGENI AS DATA_VIGENCIA_INI, "
           "C.VIGENF AS DATA_VIGENCIA_FIM, C.COD_OBJETO_TCE, CL.ID_TIPO_OBJETO, CL.OBJETOLICTCE "
           "FROM AJUSTE_MURAVE AA "
           "LEFT JOIN CADLICITACAO CLIC ON CLIC.PK_CADLICITACAO = AA.FK_CADLICITACAO "
           "LEFT JOIN CADLIC CL ON (CL.PK_CADLIC = CLIC.FK_CADLIC OR (CLIC.FK_CADLIC IS NULL AND CL.NUMLIC = "
           "AA.NLICITACAO))" + g.FiltraDB("CL", "AND") +
           " LEFT JOIN CADLIC_PNCP CLP ON CLP.FK_CADLIC = CL.PK_CADLIC "
           "LEFT JOIN CONTRATOS C ON (C.FK_AJUSTE_MURAVE = AA.PK_AJUSTE_MURAVE OR C.AJUSTE_MURAVE = AA.CODAJUSTE)" +
           g.FiltraDB("C", "AND") +
           " LEFT JOIN DESPES DP ON (DP.FK_AJUSTE_MURAVE = AA.PK_AJUSTE_MURAVE OR DP.FK_CONTRATOS = C.PK_CONTRATOS)" +
           g.FiltraDB("DP", "AND") +
           " LEFT JOIN CONTRATOS_PNCP CPNCP ON ((C.PK_CONTRATOS IS NOT NULL AND CPNCP.FK_CONTRATOS = C.PK_CONTRATOS) OR "
           "(DP.PK_DESPES IS NOT NULL AND CPNCP.FK_DESPES = DP.PK_DESPES)) "
           "LEFT JOIN DESFOR DF ON DF.CODIF = C.CODIF" + g.FiltraDB("DF", "AND") +
           " LEFT JOIN DESFOR DF2 ON DF2.CODIF = DP.CODIF" + g.FiltraDB("DF2", "AND") +
           " WHERE AA.EMPRESA = :EMPRESA" + g.FiltraDB("AA", "AND") + " AND (CAST(CLIC.PROCLIC AS VARCHAR(30)) = " + chave +
           " OR CAST(AA.NUMAJUSTE AS VARCHAR(30)) = " + chave + " OR CAST(AA.CODAJUSTE AS VARCHAR(30)) = " + chave +
           " OR CAST(C.CODIGO AS VARCHAR(30)) = " + chave + " OR CAST(C.PK_CONTRATOS AS VARCHAR(30)) = " + chave +
           ") ORDER BY IIF(CAST(AA.NUMAJUSTE AS VARCHAR(30)) = " + chave + ", 0, 1), IIF(C.PK_CONTRATOS IS NULL, 1, 0), "
           "IIF(CPNCP.SITUACAO = '1', 0, 1), C.PK_CONTRATOS, DP.PKEMP";
}

// The commitments of the contract and the registered items of its bid, as (text, origin) rows read by
// the caller: `colunaDespesa` over DP/D, `colunaItem` over D2.
void LerDespesasEItens(TGeradorFase4Nucleo& g, const TGeradorFase4Ajuste::TChaves& k, const std::string& colunaDespesa,
                       const std::string& colunaItem, bool itemObrigatorio, std::vector<std::string>& valores) {
    // Appends to valores, commitments first and bid items after, skipping nulls and keeping
    // repeats; the callers filter and remove duplicates.
    auto q = g.NovaQuery();
    // The column argument is pasted in as SQL, so it must come from code and never from data. The
    // left join keeps a commitment without a DESDIS row, provided its own EMPRESA_UG matches the
    // entity.
    q->SetSQL("SELECT " + colunaDespesa + " AS VALOR FROM DESPES DP LEFT JOIN DESDIS D ON D.DB = DP.DB AND D.FICHA = "
              "DP.FICHA WHERE COALESCE(DP.EMPRESA_UG, D.EMPRESA) = :EMPRESA AND (DP.FK_CONTRATOS = :CONTRATO OR "
              "DP.PKEMP = :PKEMP OR DP.FK_AJUSTE_MURAVE = :REGISTRO)" + g.FiltraDB("DP", "AND") + " ORDER BY DP.PKEMP");
    q->ParamByName("EMPRESA").SetInteger(k.entidade);
    // A key that Gerar did not find arrives here as 0, which matches just the rows that store 0.
    q->ParamByName("CONTRATO").SetInteger(k.contrato);
    q->ParamByName("PKEMP").SetInteger(k.empenho);
    q->ParamByName("REGISTRO").SetInteger(k.registro);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FieldByName("VALOR").IsNull()) valores.push_back(q->FieldByName("VALOR").AsString());
    // A zero licitacao leaves out the bid items. Gerar relies on this to restrict the
    // classifications to commitments.
    if (k.licitacao <= 0) return;
    q->Close();
    // With a left join, an item without a D2 row gives a null FONGRUPO, which the loop skips. The
    // classification expression is coalesced and would give "00" instead of null, so that caller
    // asks for the inner join.
    q->SetSQL("SELECT " + colunaItem + " AS VALOR FROM CADPROLIC CP " + (itemObrigatorio ? "INNER" : "LEFT") +
              " JOIN DESDIS D2 ON (D2.PK_DESDIS = CP.FK_DESDIS OR D2.FICHA = CP.FICHA)" + g.FiltraDB("D2", "AND") +
              " WHERE CP.FK_CADLIC = :PK_CADLIC ORDER BY CP.ITEM");
    q->ParamByName("PK_CADLIC").SetInteger(k.licitacao);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FieldByName("VALOR").IsNull()) valores.push_back(q->FieldByName("VALOR").AsString());
}

// Gives the SQL for one part of the classification: the commitment's column, else the DESDIS
// column, else empty text. NULLIF turns a blank into null, so a DP.GRUPO of spaces falls through
// to D.GRUPO.
std::string ParteDespesa(const char* parte) {
    const std::string p(parte);
    return "COALESCE(NULLIF(TRIM(DP." + p + "), ''), TRIM(D." + p + "), '')";
}

}  // namespace

std::vector<std::int32_t> TGeradorFase4Ajuste::FontesRecursos(const TChaves& k) {
    std::vector<std::string> valores;
    LerDespesasEItens(*this, k, "COALESCE(NULLIF(TRIM(DP.FRG), ''), D.FONGRUPO)", "D2.FONGRUPO", false, valores);
    std::vector<std::int32_t> r;
    for (const auto& v : valores) {
        const int f = InteiroOuZero(v);
        // Values outside 1 to 8 and 91 to 98 are dropped without an error. The numbers 1, 91, 1,
        // 50 give {1, 91}, in order of first appearance.
        const bool valida = (f >= 1 && f <= 8) || (f >= 91 && f <= 98);
        if (valida && std::find(r.begin(), r.end(), f) == r.end()) r.push_back(f);
    }
    return r;
}

std::vector<std::string> TGeradorFase4Ajuste::ClassificacoesDespesa(const TChaves& k) {
    std::vector<std::string> valores;
    // Both expressions join four parts and a final "00": 3, 3, 90 and 30 give "33903000". Without
    // the second part the text is "3903000", one character short.
    LerDespesasEItens(*this, k,
                      ParteDespesa("CATEGORIA") + " || " + ParteDespesa("GRUPO") + " || " + ParteDespesa("MODALIDADE") +
                          " || " + ParteDespesa("ELEMENTO") + " || '00'",
                      "COALESCE(TRIM(D2.CATEGORIA), '') || COALESCE(TRIM(D2.GRUPO), '') || "
                      "COALESCE(TRIM(D2.MODALIDADE), '') || COALESCE(TRIM(D2.ELEMENTO), '') || '00'",
                      true, valores);
    std::vector<std::string> r;
    for (const auto& v : valores) {
        const std::string c = TAjusteFase4Mapper::Classificacao8(v);
        // A code that does not come back from the mapper with exactly 8 characters is left out
        // silently, and a repeat keeps its first position.
        if (c.size() == 8 && std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
    }
    return r;
}

// Looks for item numbers in up to three places, moving on only while none was found: the
// contract's own items, the items the supplier won, and the lone item of a bid whose single entry
// has type tiProcesso. If all come up empty it throws, so the returned list is never empty.
std::vector<double> TGeradorFase4Ajuste::ItensContrato(std::int64_t numlic, const std::string& criterio,
                                                       std::int64_t codif, std::int64_t pkContrato) {
    // 1, 2
    if (numlic < 1)
        throw EGeradorFase4("O ajuste não está ligado a uma licitação: sem ela não há número de item. Vincule o "
                            "contrato ao processo licitatório no Compras.");
    // Starts as false and is handed to CarregarItensCompra; further down it decides whether ITEMP
    // can serve directly as the item number.
    bool daSessao = false;
    const auto itens = CarregarItensCompra(numlic, criterio, daSessao);
    // 3
    std::set<std::int32_t> numeros;
    // Gathers the unmatched items so that one error names them together, as in "4, 7", instead of
    // stopping at the first.
    std::string faltando;
    auto q = NovaQuery();
    q->SetSQL("SELECT CI.ITEM, CI.LOTELIC FROM CONTRATOSITEMLICIT CI WHERE CI.FK_CONTRATOS = :PK ORDER BY CI.ITEM");
    q->ParamByName("PK").SetInteger(pkContrato);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const int item = q->FieldByName("ITEM").AsInteger();
        // What goes into the document is the number found in the bid's list, not the ITEM of the
        // contract row; below 1 counts as not found.
        const int n = murave::fase4::LocalizarItemCompra(itens, item, q->FieldByName("LOTELIC").AsString());
        if (n < 1)
            faltando += (faltando.empty() ? "" : ", ") + std::to_string(item);
        else
            numeros.insert(n);
    }
    // 4
    if (!faltando.empty()) {
        // This query only supplies the process number for the message. One unmatched item is
        // enough to throw, even when the others were found.
        auto p = NovaQuery();
        p->SetSQL("SELECT FIRST 1 CL.PROCLIC FROM CADLIC CL WHERE CL.NUMLIC = :NUMLIC" + FiltraDB("CL", "AND"));
        p->ParamByName("NUMLIC").SetInteger(numlic);
        p->Open();
        const std::string proclic = p->Eof() ? "(não encontrado)" : p->FieldByName("PROCLIC").AsString();
        throw EGeradorFase4("Os itens " + faltando + " do contrato não existem entre os " + std::to_string(itens.size()) +
                            " itens da licitação " + proclic + " (NUMLIC " + std::to_string(numlic) +
                            "). Confira os itens do contrato no Compras (Contratos > Itens) e o processo licitatório "
                            "ligado ao ajuste.");
    }
    // 5. the supplier's winning items
    if (numeros.empty() && codif > 0) {
        // Reached only when the contract lists no items and the supplier is known; Gerar passes 0
        // for a null supplier. The join to CADPROLIC brings in the lot and may repeat a row, which
        // the set absorbs.
        q->Close();
        q->SetSQL("SELECT CP.ITEMP, CP.ITEM, CPL.LOTELIC FROM CADPRO CP LEFT JOIN CADPROLIC CPL ON CPL.NUMLIC = "
                  "CP.NUMLIC AND CPL.ITEM = CP.ITEM WHERE CP.NUMLIC = :NUMLIC AND CP.CODIF = :CODIF AND CP.SUBEM = 1 "
                  "AND CP.STATUS = 'C'" + FiltraDB("CP", "AND") + " ORDER BY CP.ITEMP, CP.ITEM");
        q->ParamByName("NUMLIC").SetInteger(numlic);
        q->ParamByName("CODIF").SetInteger(codif);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            // Here ITEMP is taken as it is, without a lookup. A null ITEMP falls through to the
            // search by item and lot.
            if (daSessao && !q->FieldByName("ITEMP").IsNull()) {
                numeros.insert(q->FieldByName("ITEMP").AsInteger());
                continue;
            }
            const int n = murave::fase4::LocalizarItemCompra(itens, q->FieldByName("ITEM").AsInteger(),
                                                             q->FieldByName("LOTELIC").AsString());
            // Unlike the contract's own items, a winning item that is not found is skipped without
            // an error.
            if (n > 0) numeros.insert(n);
        }
    }
    // 6, 7, 8
    if (numeros.empty() && itens.size() == 1 && itens[0].Tipo == murave::fase4::tiProcesso) numeros.insert(itens[0].Numero);
    if (numeros.empty())
        throw EGeradorFase4("O contrato não tem itens: vincule a ele os itens da licitação que contrata (Compras > "
                            "Contratos > Itens).");
    // The set makes the result ascending and free of duplicates, and every 32-bit integer converts
    // to double exactly.
    return {numeros.begin(), numeros.end()};
}

TGeradorFase4Ajuste::TSubcontratado TGeradorFase4Ajuste::Subcontratado(const std::string& codigoContrato,
                                                                        std::int64_t pkContrato) {
    TSubcontratado s;
    auto q = NovaQuery();
    // A subcontract can be tied to the contract by primary key or by code. Suppliers with neither
    // a tax number nor the foreign mark 'S' are left out.
    q->SetSQL("SELECT FIRST 1 DF.ESTRANGEIRO, DF.ESTRANGEIRO_DOC, DF.INSMF, DF.MURAVE_TIPO, DF.NOME FROM "
              "CONTRATOS_SUBCONTRATO CS INNER JOIN DESFOR DF ON DF.CODIF = CS.CODIF" + FiltraDB("DF", "AND") +
              " WHERE (CS.FK_CONTRATOS = :PK OR CS.CONTRATO = :CODIGO) AND (DF.INSMF IS NOT NULL OR DF.ESTRANGEIRO = 'S')");
    q->ParamByName("PK").SetInteger(pkContrato);
    q->ParamByName("CODIGO").SetString(codigoContrato);
    q->Open();
    if (q->Eof()) return s;
    const auto p = murave::fase4::MontarPessoa(q->FieldByName("ESTRANGEIRO").AsString(),
                                               q->FieldByName("ESTRANGEIRO_DOC").AsString(),
                                               q->FieldByName("INSMF").AsString(), q->FieldByName("MURAVE_TIPO").AsString());
    s.tipo = p.TipoPessoa;
    s.documento = p.Documento;
    s.nome = q->FieldByName("NOME").AsString();
    // Both document and name must be non-blank. Otherwise Gerar ignores the result, even though
    // some fields are filled.
    s.encontrado = !os::Aparar(s.documento).empty() && !os::Aparar(s.nome).empty();
    return s;
}

TGeradorFase4Ajuste::TAtaRegistro TGeradorFase4Ajuste::AtaRegistroPreco(const std::string& ataRegPreco,
                                                                         std::int64_t pkCadlic) {
    TAtaRegistro r;
    // The contract's mark is evaluated before the bid is looked up, so it survives when there is
    // no bid. In that case the flag can be true with an empty code.
    r.registroPreco = os::IguaisSemCaixa(os::Aparar(ataRegPreco), "S");
    if (pkCadlic <= 0) return r;
    auto q = NovaQuery();
    // For a record published on PNCP the code is the bid's PNCP number followed by the record's
    // sequence, which counts as 1 when none is stored.
    const std::string pncp = SqlNumeroPncp(SqlCnpjEntidade(*this, "CL.EMPRESA"), "1", "CLP.SEQUENCIAL", "CL.ANO") +
                             " || " + SqlZerosAEsquerda("COALESCE(CLP.SEQUENCIAL_ATA, 1)", 6);
    // With situation '1' the composed PNCP number is used, otherwise CONTROLE_ATA_RP. The ORDER BY
    // puts a published row ahead of the others.
    q->SetSQL("SELECT FIRST 1 CL.REGISTROPRECO, CLP.SITUACAO, IIF(CLP.SITUACAO = '1', " + pncp +
              ", CL.CONTROLE_ATA_RP) AS CODIGO_ATA FROM CADLIC CL LEFT JOIN CADLIC_PNCP CLP ON CLP.FK_CADLIC = "
              "CL.PK_CADLIC WHERE CL.PK_CADLIC = :PK" + FiltraDB("CL", "AND") +
              " ORDER BY IIF(CLP.SITUACAO = '1', 0, 1)");
    q->ParamByName("PK").SetInteger(pkCadlic);
    q->Open();
    if (q->Eof()) return r;
    // Either mark is enough, the contract's or the bid's. The code is copied only when one of them
    // is set, so a control number on an ordinary bid is ignored.
    r.registroPreco = r.registroPreco || os::IguaisSemCaixa(os::Aparar(q->FieldByName("REGISTROPRECO").AsString()), "S");
    if (r.registroPreco) r.codigoAta = os::Aparar(q->FieldByName("CODIGO_ATA").AsString());
    return r;
}

// Assembles the model step by step and throws EGeradorFase4 at the first gap it cannot fill, so
// the caller gets a complete result or none.
std::unique_ptr<TAjuste> TGeradorFase4Ajuste::Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                    const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                    bool pRetificacao) {
    // 1
    auto q = NovaQuery();
    q->SetSQL(SqlAjuste(*this));
    // The queries filter by the QVOR entity number, while the document carries pCodMURAVE as its
    // entity; the two must not be swapped.
    q->ParamByName("EMPRESA").SetInteger(EntidadeNumero(pEntidadeQVOR));
    q->ParamByName("CODIGO").SetString(os::Aparar(pCodigo));
    q->Open();
    if (q->Eof())
        throw EGeradorFase4("Ajuste / Contrato " + pCodigo + " não localizado para a entidade " + pEntidadeQVOR +
                            " no QVOR.");
    // These helpers read the current row of q up to the end of the method, so q must stay open on
    // it. The other methods obtain their own query from NovaQuery.
    auto campo = [&](const char* nome) -> db::Field& { return q->FieldByName(nome); };
    auto texto = [&](const char* nome) { return campo(nome).AsString(); };
    // A null date becomes 0.0, the value the input uses for no date.
    auto data = [&](const char* nome) { return campo(nome).IsNull() ? 0.0 : campo(nome).AsDate(); };

    TAjusteDadosInput a;
    // 2, 3
    a.municipio = InteiroOuZero(pSIAFI);
    a.entidade = pCodMURAVE;
    // Resets the five adhesion fields together. It serves both the plain case and the adhesion
    // that step 4 cancels, so no manager data is left behind.
    auto semAdesao = [&a] {
        a.adesaoParticipacao = a.gerenciadoraJurisdicionada = false;
        a.cnpjGerenciadora.clear();
        a.municipioGerenciador = a.entidadeGerenciadora = 0;
    };
    if (os::Aparar(texto("ADESAO_PARTICIPACAO")) == "S") {
        a.adesaoParticipacao = true;
        a.gerenciadoraJurisdicionada = texto("GERENCIADORA_JURISDICIONADA") == "S";
        a.cnpjGerenciadora = texto("CNPJ_GERENCIADORA");
        a.municipioGerenciador = InteiroOuZero(mappers::fase4::SoDigitos(texto("MUNICIPIO_GERENCIADOR")));
        a.entidadeGerenciadora = campo("ENTIDADE_GERENCIADORA").AsInteger();
    } else {
        semAdesao();
    }
    // 4
    if (TAjusteFase4Mapper::AdesaoSemGerenciador(a.adesaoParticipacao, a.gerenciadoraJurisdicionada,
                                                 a.entidadeGerenciadora, a.municipioGerenciador)) {
        // Once the adhesion is dropped, the bid code must be the entity's own: CODIGO_EDITAL
        // prefers the process of the managing body, and CODIGO_EDITAL_PROPRIO leaves it out.
        semAdesao();
        a.codigoEdital = texto("CODIGO_EDITAL_PROPRIO");
    } else {
        a.codigoEdital = texto("CODIGO_EDITAL");
    }
    // 5, 6, 7
    const std::int64_t pkCadlic = campo("PK_CADLIC").AsInt64();
    const std::string etapa = texto("PROCLIC_ETAPA");
    const auto ata = AtaRegistroPreco(texto("ATAREGPRECO"), pkCadlic);
    a.codigoAta = ata.codigoAta;
    // This tests the flag as step 4 left it, so a cancelled adhesion is resolved here like an
    // ordinary bid. In a real adhesion the codes stay as they were read.
    if (!a.adesaoParticipacao) {
        a.codigoEdital = ResolverCodigoEdital(a.codigoEdital, etapa, pAmbiente, pEntidadeQVOR);
        if (ata.registroPreco) a.codigoAta = CodigoAtaDocumento(a.codigoAta, etapa, pAmbiente, pEntidadeQVOR);
        // Checked after CodigoAtaDocumento, which gets the chance to supply a code that the bid
        // does not have.
        if (ata.registroPreco && os::Aparar(a.codigoAta).empty())
            throw EGeradorFase4("[RN-AJ02] Ajuste " + pCodigo +
                                ": o contrato vem de registro de preços, mas a ata não tem código. Informe o \"Nº "
                                "Controle Ata Reg. Preços\" em Compras > Cadastro de Licitação > aba 4. "
                                "Enquadramento, ou envie a ata ao PNCP.");
    }
    // 8, 9
    a.codigoContrato =
        CodigoContratoDocumento(texto("CODIGO_CONTRATO"), texto("NUMAJUSTE_CHAVE"), pAmbiente, pEntidadeQVOR);
    // Takes the bid code already resolved above, so it cannot move ahead of that step.
    a.retificacao = CalcularRetificacao(pRetificacao, "Ajuste", a.codigoEdital, pAmbiente, pEntidadeQVOR, pCodigo);
    // 10
    TChaves k;
    k.entidade = EntidadeNumero(pEntidadeQVOR);
    k.licitacao = pkCadlic;
    k.empenho = campo("PKEMP").AsInt64();
    k.contrato = campo("PK_CONTRATOS").AsInt64();
    k.registro = campo("PK_AJUSTE_MURAVE").AsInt64();
    const int tipoContrato = campo("TIPO_CONTRATO_ID").AsInteger();
    // Has to run while k.licitacao still holds the bid, because the sources of the bid's items
    // count for all contract types. For type 7 the key is zeroed further down, just before the
    // classifications.
    a.fonteRecursosContratacao = FontesRecursos(k);
    // Empty or non-numeric text makes strtoll return 0, which ItensContrato reports as an ajuste
    // without a bid.
    a.itens = ItensContrato(std::strtoll(os::Aparar(texto("NUMLIC_LIC")).c_str(), nullptr, 10), texto("CRITERIO_LIC"),
                            campo("CODIF_CONTRATO").IsNull() ? 0 : campo("CODIF_CONTRATO").AsInt64(), k.contrato);
    // a commitment standing in for the contract takes its classifications from its commitments only
    if (tipoContrato == 7) k.licitacao = 0;
    a.despesas = ClassificacoesDespesa(k);
    // 11
    a.tipoContratoId = tipoContrato;
    a.numeroContratoEmpenho = texto("NUMERO_CONTRATO_EMPENHO");
    a.anoContrato = InteiroOuZero(texto("ANO_CONTRATO"));
    a.processo = os::Aparar(texto("PROCESSO"));
    a.receita = false;
    a.codigoUnidade = texto("UNIDADECO");
    // 12
    const auto fornecedor = murave::fase4::MontarPessoa(texto("ESTRANGEIRO_FORNECEDOR"), texto("DOC_ESTRANGEIRO_FORNECEDOR"),
                                                        texto("NI_FORNECEDOR"), texto("TIPO_PESSOA_FORNECEDOR"));
    // In the query, the foreign mark and the foreign document both come from the contract's
    // supplier if that record exists, else from the commitment's. Coalescing them one by one could
    // mix two suppliers.
    a.tipoPessoaFornecedor = fornecedor.TipoPessoa;
    a.niFornecedor = fornecedor.Documento;
    a.nomeRazaoSocialFornecedor = texto("NOME_RAZAO_SOCIAL_FORNECEDOR");
    // 13
    const auto sub = Subcontratado(texto("COD_CONTRATO_STR"), k.contrato);
    // The subcontractor's fields are copied only together with this flag, so an empty document in
    // the model means there is none; GerarJSON depends on that.
    a.subcontratacao = sub.encontrado;
    if (sub.encontrado) {
        a.tipoPessoaFornecedorSubContratado = sub.tipo;
        a.niFornecedorSubContratado = sub.documento;
        a.nomeRazaoSocialFornecedorSubContratado = sub.nome;
    }
    // 14, 15, 16
    a.dataAssinatura = data("DATA_ASSINATURA");
    a.dataVigenciaInicio = data("DATA_VIGENCIA_INI");
    a.dataVigenciaFim = data("DATA_VIGENCIA_FIM");
    a.vigenciaMeses = 0;
    a.objetoContrato = texto("OBJETO_CONTRATADO");
    a.informacaoComplementar = texto("INFORMACAO_COMPLEMENTAR");
    a.valorInicial = campo("VALOR_INICIAL").AsDecimal().ToDouble();
    a.numeroParcelas = 0;
    a.valorParcela = 0;
    // No instalments are recorded, so global and accumulated values repeat the initial one: 800
    // gives 800 in all three.
    a.valorGlobal = a.valorInicial;
    a.valorAcumulado = a.valorInicial;
    // 17
    a.tipoObjetoContrato = ajuste_detalhe::TipoObjetoContrato(
        campo("COD_OBJETO_TCE").IsNull() ? 0 : campo("COD_OBJETO_TCE").AsInteger(), !campo("ID_TIPO_OBJETO").IsNull(),
        campo("ID_TIPO_OBJETO").IsNull() ? 0 : campo("ID_TIPO_OBJETO").AsInteger(), texto("OBJETOLICTCE"));
    // TipoObjetoContrato returns 0 or a number from 1 to 29, so in practice this catches the 0.
    // The message names the three places where the code can be filled in.
    if (a.tipoObjetoContrato < 1 || a.tipoObjetoContrato > 29)
        throw EGeradorFase4("Tipo de objeto do contrato não informado: preencha o código do objeto no TCE no contrato "
                            "(Compras > Contratos), o \"Objeto da licitação\" no Cadastro de Licitação (Tribunal de "
                            "Contas) ou o \"Tipo de Objeto\" da aba \"2. Objeto\" da licitação (Compras > Licitação).");
    // 18
    a.categoriaProcessoId = campo("CATEGPROCPNCP").IsNull() ? 0 : campo("CATEGPROCPNCP").AsInteger();
    // The default category is derived from the object type, so this has to follow the check above.
    // A null category was read as 0 and takes this path as well.
    if (a.categoriaProcessoId < 1)
        a.categoriaProcessoId = TAjusteFase4Mapper::CategoriaPadrao(a.tipoObjetoContrato, a.categoriaProcessoId);
    // 19
    return TAjusteFase4Mapper::Mapear(a);
}

// Repeats the whole of Gerar, database queries and exceptions included, and converts the model it
// returns.
json::JsonPtr TGeradorFase4Ajuste::GerarJSON(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                             const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                             bool pRetificacao) {
    const auto m = Gerar(pSIAFI, pEntidadeQVOR, pCodigo, pCodMURAVE, pAmbiente, pRetificacao);
    TAjusteDadosInput dados;
    // Gerar's input is local and gone by now, so the flag is rebuilt from the model. The remaining
    // fields of dados keep their defaults.
    dados.subcontratacao = !m->niFornecedorSubContratado.empty();
    return TAjusteFase4Mapper::ParaJSON(m.get(), dados);
}

}  // namespace qvor::murave::geradores::fase4
