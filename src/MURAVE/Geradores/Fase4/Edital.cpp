/*
 * Turns one bid process into an Edital model ready for sending, or raises EGeradorFase4 when the
 * process cannot give one. Gerar reads a header row first and settles the document code from it,
 * then the modality ids, dates and publications, and last the purchase items. The modality found
 * from the header steers the later steps, so the order of the numbered steps matters. Item rows
 * are read once into memory and matched through maps with the purchase items that
 * CarregarItensCompra numbers. Data errors of single items go through IncluirErro, so with a
 * callback the model is still finished and without one the first error ends the run. The small
 * rules on times, benefits and categories sit in edital_detalhe, where tests can reach them.
 */
#include "MURAVE/Geradores/Fase4/Edital.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "MURAVE/Fase4/Enums/AmparoLegal.h"
#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"
#include "MURAVE/Fase4/Enums/VeiculoComunicacao.h"
#include "MURAVE/Fase4/Regras/DePara.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using namespace qvor::murave::fase4;
using namespace qvor::murave::models::fase4::edital;
namespace enums = qvor::murave::fase4::enums;

namespace edital_detalhe {

namespace {
// The whole text must be the number: from_chars stops quietly at the first foreign character, so
// "30h" would pass without the end check. It skips no blanks either, so " 30" is refused. `v` may
// hold a partial value after a false return.
bool LeNumero(std::string_view s, int& v) {
    if (s.empty()) return false;
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
    return erro == std::errc() && fim == s.data() + s.size();
}
}  // namespace

// The time is split at the colons and accepted with two or three parts: "8:30" gives 08:30:00,
// while "8", "24:00" and "8:3x" give 00:00:00. Only the day part of `data` counts; a fraction in
// it is dropped.
std::string MontarDataHora(const std::string& hora, double data) {
    if (data <= 0) return {};
    int h = 0, m = 0, s = 0;
    const std::string t = os::Aparar(hora);
    std::vector<std::string_view> partes;
    size_t i = 0;
    // The loop runs while i <= size so that a text ending in a colon still yields its last, empty
    // part; "08:" then has two parts and fails on the empty minute instead of passing as an hour
    // alone.
    while (i <= t.size()) {
        const size_t p = t.find(':', i);
        partes.push_back(std::string_view(t).substr(i, p == std::string::npos ? std::string::npos : p - i));
        if (p == std::string::npos) break;
        i = p + 1;
    }
    bool ok = !t.empty() && partes.size() >= 2 && partes.size() <= 3 && LeNumero(partes[0], h) &&
              LeNumero(partes[1], m) && (partes.size() < 3 || LeNumero(partes[2], s));
    // The lower bounds are needed because from_chars accepts a minus sign.
    ok = ok && h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60;
    // Clears all three, since a failed reading can leave some of them filled: "10:75" has set h
    // and m by now.
    if (!ok) h = m = s = 0;
    int ano = 0, mes = 0, dia = 0;
    db::DecodeDate(std::floor(data), ano, mes, dia);
    char b[40];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", ano, mes, dia, h, m, s);
    return b;
}

// Everything but "S" or "s" counts as material, a blank type included, so an item without a
// product record becomes "M".
std::string TipoMaterialServico(const std::string& tipoProduto) {
    return os::IguaisSemCaixa(tipoProduto, "S") ? "S" : "M";
}

// The comparison is exact, with no trimming or case folding: "S" and "1" give 1, while blank, "N"
// or any other text gives 5. Gerar overrides this result when the process uses quotas.
int TipoBeneficioMicroempresa(const std::string& microempresa) {
    if (microempresa == "S" || microempresa == "1") return 1;
    if (microempresa == "2") return 2;
    if (microempresa == "3") return 3;
    return 5;
}

// Only modalities 1 and 13 look at the description; the others give 3 at once. The words are
// searched anywhere in the upper-cased text, and "EDIFIC" is a stem that covers several endings:
// "Terreno urbano" gives 1, "Trator usado" gives 2.
int CategoriaItemLeilao(int modalidade, const std::string& descricao) {
    if (modalidade != 1 && modalidade != 13) return 3;
    const std::string d = os::Maiusculas(descricao);
    for (const char* p : {"IMOVEL", "TERRENO", "EDIFIC"})
        if (d.find(p) != std::string::npos) return 1;
    return 2;
}

std::string ApenasDigitos(const std::string& texto) { return mappers::fase4::SoDigitos(texto); }

}  // namespace edital_detalhe

namespace {

using namespace edital_detalhe;

bool ComecaSemCaixa(const std::string& s, const char* prefixo) {
    const std::string p(prefixo);
    return s.size() >= p.size() && os::IguaisSemCaixa(std::string_view(s).substr(0, p.size()), p);
}

// One registered item row of the process.
struct TLinhaItem {
    // Fields whose column is null keep their initial value, so sums and comparisons over the rows
    // need no null test. lc147 records that ITEM_LC147 is filled, whatever its value.
    int item = 0;
    std::string lote;  // trimmed
    bool temQuan = false;
    db::Decimal quan1, vamed1, vatomed1;
    std::string discr7, microempresa, categoria, patrimonio, registro, tipopro, unid1, disc1, descrLote,
        microempresaLote;
    bool lc147 = false;
};

// The map of lotes is both filled and searched with this key; using it on one side only would lose
// matches such as " Lote A" and "LOTE A".
std::string ChaveLote(const std::string& lote) { return os::Minusculas(os::Aparar(lote)); }

// The text stops inside the TABEMPRESA subquery, before its closing parenthesis, so that the
// partition condition of TE can be added there. FIRST 1 keeps each subquery to a single value.
// AMPARO_PNCP and SEQ_PNCP come only from a CADLIC_PNCP row with SITUACAO '1', whereas the two
// PNCP times come from a row in any situation.
const char* const kSqlCabecalho =
    "SELECT CL.PK_CADLIC, CL.NUMLIC, CL.ANO, CL.PROCLIC, CL.NUMERO, CL.MASCMOD, CL.LICIT, CL.DTPROPOSTAINI, "
    "CL.HRPROPOSTAINI, CL.DTENV, CL.DTPROPOSTAFIM, CL.HRPROPOSTAFIM, CL.ARTIGO_INCISO, CL.JUSTIF_PRESENCIAL_14133, "
    "CL.ORCAMENTO_SIGILOSO, COALESCE(CL.CARONA, 'N') AS CARONA, CL.DATAE AS DATA_DOCUMENTO, ML.DESCMOD, "
    "COALESCE(CL.CHAMADAPUB, 'N') AS CHAMADAPUB, CL.DISCR7 AS CRITERIO_LIC, "
    "COALESCE(CL.MODO_DISPUTA_PE, '') AS MODO_DISPUTA_PE, COALESCE(ML.DISPUTA, 'N') AS DISPUTA, "
    "COALESCE(ML.PORTALCOMPRAS, 'N') AS PORTALCOMPRAS, "
    "(SELECT FIRST 1 PN1.AMPARO_LEGAL FROM CADLIC_PNCP PN1 WHERE PN1.FK_CADLIC = CL.PK_CADLIC AND PN1.SITUACAO = '1') "
    "AS AMPARO_PNCP, CL.PROCESSO AS NUMERO_PROCESSO, CL.DISCR AS OBJETO_COMPRA, CL.DETALHE AS INFO_COMPLEMENTAR, "
    "CL.REGISTROPRECO AS SRP, "
    "(SELECT FIRST 1 PN2.HRPROPOSTAINI FROM CADLIC_PNCP PN2 WHERE PN2.FK_CADLIC = CL.PK_CADLIC) AS HRPROPOSTAINI_PNCP, "
    "(SELECT FIRST 1 PN3.HRPROPOSTAFIM FROM CADLIC_PNCP PN3 WHERE PN3.FK_CADLIC = CL.PK_CADLIC) AS HRPROPOSTAFIM_PNCP, "
    "CL.\"LOCAL\" AS LINK_SISTEMA, "
    "(SELECT FIRST 1 PN4.SEQUENCIAL FROM CADLIC_PNCP PN4 WHERE PN4.FK_CADLIC = CL.PK_CADLIC AND PN4.SITUACAO = '1') "
    "AS SEQ_PNCP, "
    "(SELECT FIRST 1 REPLACE(REPLACE(REPLACE(TE.CGC, '/', ''), '.', ''), '-', '') FROM TABEMPRESA TE "
    "WHERE TE.EMPRESA = CL.EMPRESA";

// Opens with the parenthesis that ends the subquery of the first part and finishes with the outer
// WHERE, so a further AND condition can follow. The inner join on CADLICITACAO means that a
// process without a row there is reported as not found; a missing modality only leaves the ML
// columns null.
const char* const kSqlCabecalhoFim =
    ") AS CNPJ_LIMPO, ML.CODMOD AS COD_MODALIDADE_BANCO, ML.DESCMODLEI AS DESC_MODALIDADE_BANCO, "
    "COALESCE(CL.MODO_DISPUTA_PE, 5) AS MODO_DISPUTA_INTERNO "
    "FROM CADLIC CL INNER JOIN CADLICITACAO CLA ON CLA.FK_CADLIC = CL.PK_CADLIC "
    "LEFT JOIN MODLICANO MLA ON MLA.PK_MODLICANO = CL.FK_MODLICANO LEFT JOIN MODLIC ML ON ML.PK_MODLIC = MLA.FK_MODLIC "
    "WHERE CL.EMPRESA = :EMPRESA AND CL.PROCLIC = :CODIGO";

// The left joins keep an item whose lote or product record is missing, with null texts that are
// reported later. The order by ITEM decides which row is the first of a lote, and that row
// supplies the lote's type, description and benefit.
const char* const kSqlItens =
    "SELECT CPL.ITEM, CPL.LOTELIC, CPL.QUAN1, CPL.VAMED1, CPL.VATOMED1, CPL.DISCR7,        CPL.MICROEMPRESA, "
    "CPL.ITEM_LC147, CPL.PNCP_ITEMCATEGORIAID,        CPL.PNCP_PATRIMONIO, CPL.PNCP_CODIGOREGISTROIMOBILIARIO,        "
    "CE.TIPOPRO, CE.UNID1, CE.DISC1,        CLL.DESCR AS DESCR_LOTE, CLL.MICROEMPRESA AS MICROEMPRESA_LOTE FROM "
    "CADPROLIC CPL LEFT JOIN CADLOTELIC CLL ON CLL.NUMLIC = CPL.NUMLIC AND CLL.LOTELIC = CPL.LOTELIC LEFT JOIN CADEST "
    "CE ON CE.PK_CADEST = CPL.FK_CADEST WHERE CPL.FK_CADLIC = :PK_CADLIC ORDER BY CPL.ITEM";

// Keeps one publication per TIPOPUBL, the one with the highest key: of two edital rows of the same
// type with keys 10 and 14, only 14 is returned.
const char* const kSqlPublicacoes =
    "SELECT CAST(PL.DTPUB AS DATE) AS DTPUB, PL.NOMPUBL, PL.TIPOPUBL FROM (SELECT MAX(PL1.PK_PUBLICLIC) AS "
    "PK_PUBLICLIC, PL1.TIPOPUBL       FROM PUBLICLIC PL1       WHERE PL1.EDITAL = 'S' AND PL1.FK_CADLIC = :PK_CADLIC  "
    "     GROUP BY PL1.TIPOPUBL) PUB INNER JOIN PUBLICLIC PL ON PL.PK_PUBLICLIC = PUB.PK_PUBLICLIC";

// Picks a row not marked as accepted (SITUACAO null or '0') that still has both a CNPJ and a
// positive sequence number, the parts a PNCP code is built from.
const char* const kSqlPncpManual =
    "SELECT FIRST 1 CLP.CNPJ_ORGAO, CLP.SEQUENCIAL, CLP.ANO_LIC FROM CADLIC_PNCP CLP WHERE CLP.FK_CADLIC = :PK_CADLIC "
    "  AND COALESCE(CLP.SITUACAO, '0') = '0'   AND COALESCE(TRIM(CLP.CNPJ_ORGAO), '') <> ''   AND "
    "COALESCE(CLP.SEQUENCIAL, 0) > 0";

}  // namespace

std::unique_ptr<TEdital> TGeradorFase4Edital::Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                    const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                    bool pRetificacao) {
    const std::string rotulo = kRotulo;
    // 1. the model (freed on any exception: it is only handed over at the end) and the three queries
    auto edital = std::make_unique<TEdital>();
    auto qCab = NovaQuery();
    auto qItens = NovaQuery();
    auto qPub = NovaQuery();
    // The TE condition has to go between the two parts, inside the subquery, because that alias
    // does not exist outside it; the CL condition belongs to the outer WHERE at the end.
    qCab->SetSQL(std::string(kSqlCabecalho) + FiltraDB("TE", "AND") + kSqlCabecalhoFim + FiltraDB("CL", "AND"));
    qItens->SetSQL(kSqlItens);
    qPub->SetSQL(kSqlPublicacoes);
    // An entity text that is not a number is searched as -1.
    qCab->ParamByName("EMPRESA").SetInteger(EntidadeNumero(pEntidadeQVOR));
    qCab->ParamByName("CODIGO").SetString(pCodigo);
    qCab->Open();

    // 2, 3
    if (qCab->Eof()) throw EGeradorFase4("Edital não encontrado. Entidade: " + pEntidadeQVOR + ", Código: " + pCodigo);
    auto campo = [&](const char* nome) -> db::Field& { return qCab->FieldByName(nome); };
    // In an adhesion the edital belongs to the managing entity, so the run stops before any of the
    // model is filled.
    if (os::Aparar(campo("CARONA").AsString()) == "S")
        throw EGeradorFase4("Edital " + pCodigo + " é de adesão (carona): o edital é da entidade gerenciadora.");

    // 4
    edital->descritor->entidade = pCodMURAVE;
    edital->descritor->municipio = InteiroOuZero(pSIAFI);

    const std::int64_t pkCadlic = campo("PK_CADLIC").AsInt64();
    const int ano = campo("ANO").AsInteger();
    // True only when a CADLIC_PNCP row with SITUACAO '1' supplies a sequence number. It decides
    // where the document code comes from and whether the PNCP counts as a publication.
    const bool temSeqPncp = !campo("SEQ_PNCP").IsNull();

    // 5. manual PNCP code
    std::string codigoManual;
    // Looked up only when there is no accepted sequence, so codigoManual and temSeqPncp never hold
    // together; step 14 relies on this to add a single PNCP entry.
    if (!temSeqPncp) {
        auto q = NovaQuery();
        q->SetSQL(kSqlPncpManual);
        q->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
        q->Open();
        if (!q->Eof()) {
            int anoPncp = q->FieldByName("ANO_LIC").AsInteger();
            // A row without a usable year takes the year of the process.
            if (anoPncp < 1) anoPncp = ano;
            const std::string digitos = ApenasDigitos(q->FieldByName("CNPJ_ORGAO").AsString());
            // A CNPJ has 14 digits once its punctuation is removed; with any other length
            // codigoManual stays empty and the process is treated as having no PNCP code.
            if (digitos.size() == 14)
                codigoManual = CodigoPncp(digitos, q->FieldByName("SEQUENCIAL").AsInt64(), anoPncp);
        }
    }

    // 6
    const std::string codigoPncp =
        temSeqPncp ? CodigoPncp(campo("CNPJ_LIMPO").AsString(), campo("SEQ_PNCP").AsInt64(), ano) : codigoManual;

    // 7
    const char modo = LerModoSemPncp(Conexao(), Particao());
    // codigoPncp may be empty here. The configured mode and the PROCLIC then go into the choice of
    // the code, and a message in the result means that no code can be given, which ends the run.
    const auto codigo = CodigoEditalSemPncp(codigoPncp, campo("PROCLIC").AsString(), modo);
    if (!codigo.mensagem.empty()) throw EGeradorFase4(codigo.mensagem);
    edital->descritor->codigoEdital = codigo.codigo;

    // 8
    edital->descritor->dataDocumento.valor = campo("DATA_DOCUMENTO").IsNull() ? 0.0 : campo("DATA_DOCUMENTO").AsDate();

    // 9
    const std::string aceito =
        CodigoEditalAceito(Conexao(), pCodigo, EntidadeNumero(pEntidadeQVOR), pAmbiente, Particao());
    // Must come after step 7, because the code just chosen is compared with the one accepted
    // earlier for the same process and environment.
    edital->descritor->retificacao = EhRetificacao(pRetificacao, aceito, edital->descritor->codigoEdital);

    // 10
    TMuraveFase4DadosLicitacao dados;
    dados.Licit = campo("LICIT").AsString();
    dados.DescMod = campo("DESCMOD").AsString();
    dados.ChamadaPublica = os::IguaisSemCaixa(campo("CHAMADAPUB").AsString(), "S");
    dados.Disputa = os::IguaisSemCaixa(campo("DISPUTA").AsString(), "S");
    dados.PortalCompras = os::IguaisSemCaixa(campo("PORTALCOMPRAS").AsString(), "S");
    dados.ModoDisputaPE = os::Aparar(campo("MODO_DISPUTA_PE").AsString());
    dados.CriterioLic = campo("CRITERIO_LIC").AsString();
    // A null or unreadable legal basis becomes 0, which sends step 11 to the article text.
    dados.AmparoPNCP = InteiroOuZero(campo("AMPARO_PNCP").AsString());
    edital->modalidadeId = DeParaModalidade(dados);
    edital->tipoInstrumentoConvocatorioId = DeParaInstrumentoConvocatorio(dados);
    edital->modoDisputaId = DeParaModoDisputa(dados);
    // This is the value of the enum member, not the MURAVE id held in modalidadeId. The item
    // categories below test this one for 1 and 13, while the mapping functions take modalidadeId;
    // the two must not be swapped.
    const int modalidade = static_cast<int>(enums::ModalidadePorIdMurave(edital->modalidadeId));

    // 11
    if (dados.AmparoPNCP >= 1) {
        edital->amparoLegalId = dados.AmparoPNCP;
    } else {
        const std::string artigo = os::Aparar(campo("ARTIGO_INCISO").AsString());
        auto amparo = enums::AmparoLegalPorArtigoInciso(artigo);
        if (amparo == enums::TAmparoLegal::Nenhum) amparo = enums::IdentificarAmparoLegal(campo("ARTIGO_INCISO").AsString());
        const int id = amparo == enums::TAmparoLegal::Nenhum ? 0 : enums::AmparoLegalInfo(amparo).IdMurave;
        edital->amparoLegalId = id > 0 ? id : AmparoLegalPadrao(edital->modalidadeId);
    }

    // 12
    edital->numeroCompra = Corta(campo("MASCMOD").IsNull() ? campo("NUMERO").AsString() : campo("MASCMOD").AsString(), 50);
    edital->anoCompra = ano;
    edital->numeroProcesso = Corta(campo("NUMERO_PROCESSO").AsString(), 50);
    edital->objetoCompra = Corta(campo("OBJETO_COMPRA").AsString(), 5120);
    edital->informacaoComplementar = Corta(campo("INFO_COMPLEMENTAR").AsString(), 5120);
    edital->srp = campo("SRP").AsString() == "S";
    const std::string link = os::Aparar(campo("LINK_SISTEMA").AsString());
    // The LOCAL column is used as a link only when it starts with a web scheme; a text such as
    // "Sala 2" leaves the field unset.
    if (ComecaSemCaixa(link, "http://") || ComecaSemCaixa(link, "https://")) edital->linkSistemaOrigem = Corta(link, 500);
    edital->justificativaPresencial = Corta(campo("JUSTIF_PRESENCIAL_14133").AsString(), 500);

    // 13
    if (edital->tipoInstrumentoConvocatorioId == 1 || edital->tipoInstrumentoConvocatorioId == 2) {
        // When the date is null, DTENV is used with the fixed time, so that an end without its own
        // date and a DTENV of 10 March 2025 gives "2025-03-10T23:59:00". When the date exists, the
        // PNCP time wins over the time of the process, and two blank times mean midnight. An empty
        // result means no date at all, and the callers then leave the field alone.
        auto momento = [&](const char* data, const char* padrao, const char* horaPncp, const char* hora) {
            if (campo(data).IsNull()) return campo("DTENV").IsNull() ? std::string() : MontarDataHora(padrao, campo("DTENV").AsDate());
            std::string h = campo(horaPncp).AsString();
            if (os::Aparar(h).empty()) h = campo(hora).AsString();
            return MontarDataHora(h, campo(data).AsDate());
        };
        const std::string abre = momento("DTPROPOSTAINI", "00:01:00", "HRPROPOSTAINI_PNCP", "HRPROPOSTAINI");
        if (!abre.empty()) edital->dataAberturaProposta = abre;
        const std::string fecha = momento("DTPROPOSTAFIM", "23:59:00", "HRPROPOSTAFIM_PNCP", "HRPROPOSTAFIM");
        if (!fecha.empty()) edital->dataEncerramentoProposta = fecha;
    }

    // 14
    qPub->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
    qPub->Open();
    auto& publicidade = *edital->publicidade;
    // A PNCP code counts as publication by itself, so the flag can be true although the query
    // returned no rows.
    publicidade.houvePublicacao = !qPub->IsEmpty() || temSeqPncp || !codigoManual.empty();
    if (publicidade.houvePublicacao) {
        for (qPub->First(); !qPub->Eof(); qPub->Next()) {
            auto p = std::make_unique<TPublicacoes>();
            p->dataPublicacao.valor = qPub->FieldByName("DTPUB").IsNull() ? 0.0 : qPub->FieldByName("DTPUB").AsDate();
            const auto veiculo = enums::VeiculoComunicacaoPorDescricao(qPub->FieldByName("TIPOPUBL").AsString());
            p->veiculoPublicacao = enums::VeiculoComunicacaoInfo(veiculo).id;
            // The name is carried only for vehicle 10; for the other vehicles of the query the id
            // alone identifies the publication.
            if (p->veiculoPublicacao == 10) p->veiculoPublicacaoNome = Corta(qPub->FieldByName("NOMPUBL").AsString(), 100);
            publicidade.publicacoes.push_back(std::move(p));
        }
        // The PNCP has no row of its own in this query's handling, so its entry is built by hand
        // and takes the date of the document, which step 8 must have set already.
        auto pncp = [&](const std::string& id) {
            auto p = std::make_unique<TPublicacoes>();
            p->dataPublicacao = edital->descritor->dataDocumento;
            p->veiculoPublicacao = 5;
            p->veiculoPublicacaoNome = "Portal Nacional de Compras Públicas (PNCP)";
            p->idContratacaoPNCP = id;
            publicidade.publicacoes.push_back(std::move(p));
        };
        if (temSeqPncp) pncp(codigoPncp);
        if (!codigoManual.empty()) pncp(codigoManual);
    }

    // 15. items: every registered row read once, found again through maps
    qItens->ParamByName("PK_CADLIC").SetInteger(pkCadlic);
    qItens->Open();
    std::vector<TLinhaItem> linhas;
    // One item with ITEM_LC147 filled switches the benefit rule of the whole process. This is why
    // every row is read before the first purchase item is built.
    bool usaCota = false;
    {
        // The fields are looked up by name once, before the loop, and the references then follow
        // the current row.
        db::Field& fItem = qItens->FieldByName("ITEM");
        db::Field& fLote = qItens->FieldByName("LOTELIC");
        db::Field& fQuan = qItens->FieldByName("QUAN1");
        db::Field& fVamed = qItens->FieldByName("VAMED1");
        db::Field& fVatomed = qItens->FieldByName("VATOMED1");
        db::Field& fDiscr7 = qItens->FieldByName("DISCR7");
        db::Field& fMicro = qItens->FieldByName("MICROEMPRESA");
        db::Field& fLc147 = qItens->FieldByName("ITEM_LC147");
        db::Field& fCateg = qItens->FieldByName("PNCP_ITEMCATEGORIAID");
        db::Field& fPatr = qItens->FieldByName("PNCP_PATRIMONIO");
        db::Field& fReg = qItens->FieldByName("PNCP_CODIGOREGISTROIMOBILIARIO");
        db::Field& fTipo = qItens->FieldByName("TIPOPRO");
        db::Field& fUnid = qItens->FieldByName("UNID1");
        db::Field& fDisc1 = qItens->FieldByName("DISC1");
        db::Field& fDescrLote = qItens->FieldByName("DESCR_LOTE");
        db::Field& fMicroLote = qItens->FieldByName("MICROEMPRESA_LOTE");
        linhas.reserve(static_cast<size_t>(qItens->RecordCount()));
        for (qItens->First(); !qItens->Eof(); qItens->Next()) {
            TLinhaItem l;
            l.item = fItem.AsInteger();
            l.lote = os::Aparar(fLote.AsString());
            l.temQuan = !fQuan.IsNull();
            if (l.temQuan) l.quan1 = fQuan.AsDecimal();
            if (!fVamed.IsNull()) l.vamed1 = fVamed.AsDecimal();
            if (!fVatomed.IsNull()) l.vatomed1 = fVatomed.AsDecimal();
            l.discr7 = fDiscr7.AsString();
            l.microempresa = fMicro.AsString();
            l.lc147 = !fLc147.IsNull();
            l.categoria = fCateg.AsString();
            l.patrimonio = fPatr.AsString();
            l.registro = fReg.AsString();
            l.tipopro = fTipo.AsString();
            l.unid1 = fUnid.AsString();
            l.disc1 = fDisc1.AsString();
            l.descrLote = fDescrLote.AsString();
            l.microempresaLote = fMicroLote.AsString();
            usaCota = usaCota || l.lc147;
            linhas.push_back(std::move(l));
        }
    }
    // The maps hold positions in `linhas`, which no longer grows from here on. emplace keeps the
    // first row when an item number repeats, while porLote collects all rows in item order.
    std::map<int, size_t> porItem;                   // first row of each registered item number
    std::map<std::string, std::vector<size_t>> porLote;  // rows of each lote (ignoring case)
    for (size_t i = 0; i < linhas.size(); ++i) {
        porItem.emplace(linhas[i].item, i);
        porLote[ChaveLote(linhas[i].lote)].push_back(i);
    }
    // The list of all positions lets a purchase item that covers the whole process run through the
    // same loop as a lote.
    std::vector<size_t> todas(linhas.size());
    for (size_t i = 0; i < todas.size(); ++i) todas[i] = i;

    const std::string criterio = campo("CRITERIO_LIC").AsString();
    bool numeradosNaSessao = false;
    // A blank or non-numeric NUMLIC is passed as 0.
    const auto itensCompra = CarregarItensCompra(std::strtoll(os::Aparar(campo("NUMLIC").AsString()).c_str(), nullptr, 10),
                                                 criterio, numeradosNaSessao);
    const bool orcamentoSigiloso = campo("ORCAMENTO_SIGILOSO").AsString() == "S";
    const int criterioId = DeParaCriterioJulgamento(criterio, edital->modalidadeId);
    // Gives doItem something to point to when a lote is unknown, so the loop below simply runs
    // zero times.
    static const std::vector<size_t> kNenhuma;

    for (const auto& ic : itensCompra) {
        // The entry joins the model before its row is looked up, so a purchase item whose
        // registered row is missing stays in the list with its number and the fields set just
        // below.
        edital->itensCompra.push_back(std::make_unique<TItensCompra>());
        TItensCompra& item = *edital->itensCompra.back();
        item.numeroItem = ic.Numero;
        item.incentivoProdutivoBasico = false;
        item.orcamentoSigiloso = orcamentoSigiloso;
        item.criterioJulgamentoId = criterioId;
        std::string categoria, patrimonio, registro;
        // A lote or whole-process item is the sum of several registered rows; the other kind, in
        // the else branch, corresponds to exactly one.
        if (ic.Tipo == tiLote || ic.Tipo == tiProcesso) {
            const std::vector<size_t>* doItem = &todas;
            if (ic.Tipo == tiLote) {
                const auto it = porLote.find(ChaveLote(ic.Lote));
                doItem = it == porLote.end() ? &kNenhuma : &it->second;
            }
            db::Decimal soma;
            std::string tipopro, descricao;
            bool lc147Lote = false;
            for (size_t k = 0; k < doItem->size(); ++k) {
                const TLinhaItem& l = linhas[(*doItem)[k]];
                soma += l.vatomed1;
                // Type, description and benefit come from the first row alone, as the lote columns
                // repeat on each row of a lote. With no rows, tipopro stays blank and the item
                // becomes material.
                if (k == 0) {
                    tipopro = l.tipopro;
                    descricao = os::Aparar(l.descrLote);
                    item.tipoBeneficioId = TipoBeneficioMicroempresa(l.microempresaLote);
                }
                lc147Lote = lc147Lote || l.lc147;
                // The first category that is not blank stands for the group, while property and
                // registry codes are gathered from all rows: "12", blank and "15" give "12,15".
                if (categoria.empty() && !os::Aparar(l.categoria).empty()) categoria = l.categoria;
                const std::string pa = os::Aparar(l.patrimonio), re = os::Aparar(l.registro);
                if (!pa.empty()) patrimonio += (patrimonio.empty() ? "" : ",") + pa;
                if (!re.empty()) registro += (registro.empty() ? "" : ",") + re;
            }
            if (doItem->empty())
                IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) + " (lote " + ic.Lote +
                            ") sem itens no cadastro do processo. Confira os lotes no Compras.");
            item.materialOuServico = TipoMaterialServico(tipopro);
            // A whole-process item drops the lote description taken from the first row, so that
            // the fixed text below applies, and its benefit is 4 with quotas or 5 without. In a
            // process with quotas, a lote gets 3 when at least one of its rows is marked and 4
            // otherwise, replacing the value of the first row.
            if (ic.Tipo == tiProcesso) {
                descricao.clear();
                item.tipoBeneficioId = usaCota ? 4 : 5;
            } else if (usaCota) {
                item.tipoBeneficioId = lc147Lote ? 3 : 4;
            }
            if (descricao.empty()) descricao = "Proposta para todos os itens";
            item.descricao = Corta(descricao, 2048);
            // A group is offered as one unit, so unit value and total are the same sum: rows of
            // 100.00 and 250.50 give 1 x 350.50.
            item.quantidade = 1;
            item.unidadeMedida = "Unidade";
            item.valorUnitarioEstimado = soma.ToDouble();
            item.valorTotal = soma.ToDouble();
        } else {
            // ItemCadastrado is the number in the registered items, while Numero is the one shown
            // in the document; the two can differ when the session numbered the items.
            const auto it = porItem.find(ic.ItemCadastrado);
            if (it == porItem.end()) {
                IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) + ": o item " +
                            std::to_string(ic.ItemCadastrado) +
                            " do cadastro, numerado na sessão da licitação, não existe mais nos itens do processo. "
                            "Confira os itens no Compras (Licitação > Itens).");
                continue;
            }
            const TLinhaItem& l = linhas[it->second];
            item.materialOuServico = TipoMaterialServico(l.tipopro);
            // With quotas in the process, only the ITEM_LC147 mark counts. Without them the item's
            // own MICROEMPRESA is used, or that of its lote when blank: a blank item in a lote
            // with "2" gives 2.
            if (usaCota)
                item.tipoBeneficioId = l.lc147 ? 3 : 4;
            else
                item.tipoBeneficioId =
                    TipoBeneficioMicroempresa(os::Aparar(l.microempresa).empty() ? l.microempresaLote : l.microempresa);
            std::string descricao = os::Aparar(l.disc1);
            // The product description comes first and the item's own text second; the error is
            // raised only when both are blank.
            if (descricao.empty()) descricao = os::Aparar(l.discr7);
            item.descricao = Corta(descricao, 2048);
            if (descricao.empty())
                IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) +
                            " sem descrição: preencha a descrição do produto do item " + std::to_string(l.item) +
                            " no cadastro de materiais.");
            item.quantidade = l.quan1.ToDouble();
            // Written as "not greater than zero" so that one test covers zero, negative and null
            // quantities, the last having kept the initial value.
            if (!(l.quan1 > db::Decimal()))
                IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) +
                            " sem quantidade: informe a quantidade do item no processo (Compras > Licitação > Itens).");
            item.unidadeMedida = Corta(os::Aparar(l.unid1), 30);
            item.valorUnitarioEstimado = l.vamed1.ToDouble();
            item.valorTotal = l.vatomed1.ToDouble();
            categoria = l.categoria;
            patrimonio = os::Aparar(l.patrimonio);
            registro = os::Aparar(l.registro);
        }
        // Concerns registered items only, since groups have received "Unidade" above.
        if (item.unidadeMedida.empty())
            IncluirErro(rotulo + " " + pCodigo + " - Item " + std::to_string(ic.Numero) +
                        " sem unidade de medida: preencha a unidade do produto no cadastro de materiais.");
        // A registered category starting with 1 or 2 wins; otherwise the description decides, so
        // it must be filled by now. In modality 1, a blank category with "Terreno urbano" gives 1.
        // The other modalities take 3 whatever was registered.
        if (modalidade == 1 || modalidade == 13) {
            const std::string c = os::Aparar(categoria);
            item.itemCategoriaId = (!c.empty() && c[0] == '1')   ? 1
                                   : (!c.empty() && c[0] == '2') ? 2
                                                                 : CategoriaItemLeilao(modalidade, item.descricao);
        } else {
            item.itemCategoriaId = 3;
        }
        // The limit applies to the joined list, so a long group of codes is cut as one text.
        item.patrimonio = Corta(patrimonio, 255);
        item.codigoRegistroImobiliario = Corta(registro, 255);
    }
    // 16
    return edital;
}

}  // namespace qvor::murave::geradores::fase4
