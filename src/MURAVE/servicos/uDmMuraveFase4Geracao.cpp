/*
 * Checks whether a selected Fase 4 record may be sent yet and stores the generated documents as a
 * batch. Each public rule runs a query for one entity and key and either returns no finding or
 * wraps a message, a path and a hint in a TError. The four precedence rules share
 * MotivoAguardando, whose text serves both as the condition and as the reason shown, while RN023
 * and the works ban sit in static functions that thin methods wrap. The rules only read;
 * SalvarLote is the writing step, and it clears the lists it was given once the batch is stored.
 */
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"

#include <algorithm>
#include <charconv>

#include "MURAVE/Fase4/RegrasSelecao.h"
#include "MURAVE/Geradores/Fase4/Auxiliares.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "platform/json/Json.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::servicos {
namespace {

const std::string kCRLF = "\r\n";

// Passes "AND" as the connector, so the result is appended straight after an existing condition.
// For a LEFT JOIN it is appended to the ON clause, not to WHERE: there it limits which joined rows
// match, while the main row survives without a match.
std::string P(int particao, const char* alias) { return pcasp::FiltraDBParticao(particao, alias, "AND"); }

// The first column of the first row of the waiting query, trimmed; empty without a row.
std::string PrimeiraColuna(db::Connection& conexao, const std::string& sql, int empresa, const std::string& chave) {
    // The SQL must use both :EMPRESA and :CHAVE, since both are bound here. The column is read by
    // position, so the waiting expression needs no agreed column name. A missing row and a blank
    // value give the same empty answer.
    db::Query q(conexao);
    q.SetSQL(sql);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.ParamByName("CHAVE").SetString(chave);
    q.Open();
    return q.Eof() ? std::string() : os::Aparar(q.FieldAt(0).AsString());
}

// The setters chain on the same TError, which is returned by value. The path is a fixed text
// chosen by each rule, such as "#.precedencia", and not one found by searching the document.
TError Apontamento(const std::string& mensagem, const char* caminho, const std::string& dica) {
    TError e;
    e.ErrorMessage(mensagem).InstancePath(caminho).CustomHint(dica);
    return e;
}

// Replaces the first "%s" with a and any later one with b, so Formata("Ata %s (%s)", "12", "x")
// gives "Ata 12 (x)". The inserted text is not scanned again, so a "%s" inside a key or a reason
// stays as it is. A "%" without a following "s" is copied unchanged, and looking at p[1] stays
// within the string because the terminator follows the last character.
std::string Formata(const char* modelo, const std::string& a, const std::string& b) {
    std::string r;
    int n = 0;
    for (const char* p = modelo; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            r += n++ == 0 ? a : b;
            ++p;
        } else {
            r += *p;
        }
    }
    return r;
}

}  // namespace

// The whole trimmed text must be one number: " 12 " gives 12 and "007" gives 7, while "12a", "+5",
// an empty text and a value too large for int give -1. Comparing fim with the end of the text is
// what rejects "12a", because from_chars alone would stop after 12 and report success. Callers
// bind the -1 like any other entity, so their queries still run.
int EntidadeDasRegras(const std::string& empresa) {
    const std::string t = os::Aparar(empresa);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    return (!t.empty() && erro == std::errc() && fim == t.data() + t.size()) ? v : -1;
}

// The selection module is kept by reference and not owned, so it has to outlive this object.
TDmMuraveFase4Geracao::TDmMuraveFase4Geracao(TDmMuraveFase4Selecao& selecao)
    : TModuloInicial("TDmMuraveFase4Geracao"), selecao_(selecao) {
    RegistraInstancia(this);
}

// Picks the query by kind and returns the text the selection module's expression yields for the
// record. Empty means that the record does not wait, and it is also the answer for a record that
// is not found and for a kind not handled here, such as "Edital", which returns before any query.
// The aliases in each FROM clause belong to the contract with those expressions, so renaming one
// here means checking the matching SqlAguardando method.
std::string TDmMuraveFase4Geracao::MotivoAguardando(const TContextoRegrasFase4& ctx, const std::string& tipo,
                                                    const std::string& chave) const {
    const int p = ctx.particao;
    const int amb = ctx.ambiente;
    std::string sql;
    if (tipo == "Licitacao") {
        // The expression receives the parameter's name, not its value, so the entity inside it is
        // bound together with the one in the WHERE clause and never becomes part of the SQL text.
        sql = "SELECT FIRST 1 " + selecao_.SqlAguardandoLicitacao(":EMPRESA", amb) +
              " FROM CADLIC CL WHERE CL.EMPRESA = :EMPRESA AND CL.PROCLIC = :CHAVE" + P(p, "CL");
    } else if (tipo == "Ata") {
        // Here CL is CADLICITACAO and CLIC is CADLIC, the reverse of the Ajuste query below. The
        // entity is tested on CADLIC and the process key on CADLICITACAO. The inner join means
        // that a row without its CADLIC parent yields no reason.
        sql = "SELECT FIRST 1 " + selecao_.SqlAguardandoAta(":EMPRESA", amb) +
              " FROM CADLICITACAO CL INNER JOIN CADLIC CLIC ON CLIC.PK_CADLIC = CL.FK_CADLIC" + P(p, "CLIC") +
              " WHERE CLIC.EMPRESA = :EMPRESA AND CL.PROCLIC = :CHAVE" + P(p, "CL");
    } else if (tipo == "Ajuste") {
        // Both joins are LEFT, so an ajuste with no linked bid still produces a row and the
        // waiting expression can judge it. NUMAJUSTE is cast to text because the key arrives as
        // text.
        sql = "SELECT FIRST 1 " + selecao_.SqlAguardandoAjuste(":EMPRESA", amb) +
              " FROM AJUSTE_MURAVE AA"
              " LEFT JOIN CADLICITACAO CLIC ON CLIC.PK_CADLICITACAO = AA.FK_CADLICITACAO" + P(p, "CLIC") +
              " LEFT JOIN CADLIC CL ON CL.PK_CADLIC = CLIC.FK_CADLIC" + P(p, "CL") +
              " WHERE AA.EMPRESA = :EMPRESA AND CAST(AA.NUMAJUSTE AS VARCHAR(30)) = :CHAVE" + P(p, "AA");
    } else if (tipo == "Empenho") {
        // The key is number, slash, year. A DESPES row with NEMPG 45, no ANO_RESTO and DATAE in
        // March 2026 matches "45/2026"; with ANO_RESTO 2025 it matches "45/2025" instead. The
        // contract is joined by its foreign key, and by CODIGO only where that key is null. The
        // entity is EMPRESA_UG, or DB where that is null. The inner joins leave out an empenho
        // without a contract and ajuste, which therefore does not wait.
        sql = "SELECT FIRST 1 " + selecao_.SqlAguardandoEmpenho(":EMPRESA", amb) +
              " FROM DESPES DP"
              " INNER JOIN CONTRATOS C ON ((C.PK_CONTRATOS = DP.FK_CONTRATOS OR"
              "   (DP.FK_CONTRATOS IS NULL AND C.CODIGO = DP.CONTRATO)) AND C.EMPRESA = COALESCE(DP.EMPRESA_UG, DP.DB))" +
              P(p, "C") +
              " INNER JOIN AJUSTE_MURAVE AA ON (AA.CODAJUSTE = C.AJUSTE_MURAVE)" + P(p, "AA") +
              " WHERE COALESCE(DP.EMPRESA_UG, DP.DB) = :EMPRESA AND"
              " TRIM(CAST(DP.NEMPG AS VARCHAR(10))) || '/' || "
              "CAST(COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) AS VARCHAR(4)) = :CHAVE" + P(p, "DP");
    } else {
        return {};
    }
    // ctx.conexao is dereferenced without a test, so the caller must have set it, although its
    // default is nullptr. The key is trimmed here because the SQL compares it with = :CHAVE.
    return PrimeiraColuna(*ctx.conexao, sql, EntidadeDasRegras(ctx.empresa), os::Aparar(chave));
}

// A non-empty reason is itself the finding: it decides that the rule applies and is quoted in
// brackets in the message. The key is trimmed again for the message because MotivoAguardando trims
// only its own copy.
std::optional<TError> TDmMuraveFase4Geracao::PrecedenciaLicitacao(const TContextoRegrasFase4& ctx,
                                                                  const std::string& chave) const {
    const std::string motivo = MotivoAguardando(ctx, "Licitacao", chave);
    if (motivo.empty()) return std::nullopt;
    return Apontamento(
        "[RN-PRECEDENCIA-LICITACAO] " +
            Formata("A Licitação %s depende do Edital, que ainda não foi armazenado no TCE (%s).", os::Aparar(chave), motivo),
        "#.precedencia",
        "O TCE valida que o código do Edital já existe antes de aceitar a Licitação." + kCRLF +
            "Envie o Edital deste processo e aguarde o status Armazenado antes de gerar a Licitação.");
}

// The key is the bid process number, the same kind of key the Licitação rule takes, but it is
// looked up through CADLICITACAO.
std::optional<TError> TDmMuraveFase4Geracao::PrecedenciaAta(const TContextoRegrasFase4& ctx,
                                                            const std::string& chave) const {
    const std::string motivo = MotivoAguardando(ctx, "Ata", chave);
    if (motivo.empty()) return std::nullopt;
    return Apontamento(
        "[RN-PRECEDENCIA-ATA] " + Formata("A Ata do processo %s depende da Licitação, que ainda não foi armazenada no "
                                          "TCE (%s).",
                                          os::Aparar(chave), motivo),
        "#.precedencia",
        "O registro da Ata pressupõe o envio prévio da respectiva Licitação (Comunicado SDG nº 050/2026, item 2.3)." +
            kCRLF + "Envie a Licitação e aguarde o status Armazenado antes de gerar a Ata.");
}

// The message speaks only of an earlier step because the required document depends on the ajuste:
// an Ata for one that comes from price registration, otherwise the Licitação or the direct
// contracting notice. The hint names these cases, and the quoted reason comes from the waiting
// expression.
std::optional<TError> TDmMuraveFase4Geracao::PrecedenciaAjuste(const TContextoRegrasFase4& ctx,
                                                               const std::string& chave) const {
    const std::string motivo = MotivoAguardando(ctx, "Ajuste", chave);
    if (motivo.empty()) return std::nullopt;
    return Apontamento(
        "[RN-PRECEDENCIA-AJUSTE] " +
            Formata("O Contrato/Ajuste %s depende de etapa anterior ainda não armazenada no TCE (%s).", os::Aparar(chave),
                    motivo),
        "#.precedencia",
        "O ajuste decorrente de Ata de Registro de Preços exige a Ata; os demais, a Licitação ou o Aviso de "
        "Contratação Direta (Comunicado SDG nº 050/2026, item 2.4). Envie a etapa anterior e aguarde o status "
        "Armazenado.");
}

// The key must carry the year, as in "45/2026". A bare empenho number matches no row and would
// therefore pass as not waiting.
std::optional<TError> TDmMuraveFase4Geracao::PrecedenciaEmpenho(const TContextoRegrasFase4& ctx,
                                                                const std::string& chave) const {
    const std::string motivo = MotivoAguardando(ctx, "Empenho", chave);
    if (motivo.empty()) return std::nullopt;
    return Apontamento(
        "[RN-PRECEDENCIA-EMPENHO] " +
            Formata("O Empenho %s depende do Contrato/Ajuste, que ainda não foi armazenado no TCE (%s).",
                    os::Aparar(chave), motivo),
        "#.precedencia",
        "Antes de transmitir os empenhos vinculados a contratos, envie o respectivo Ajuste e aguarde o status "
        "Armazenado (Comunicado SDG nº 050/2026, item 2.4).");
}

// The tests run in order and each can end the rule with false: no matching row, a bid not in
// situation 1, a contract already in situation 1, or the parameter not set to "N". The message is
// built only after all of them, so the lookup of the accepted edital code is spent only on records
// that get a finding.
bool TDmMuraveFase4Geracao::ApontamentoRN023Ajuste(db::Connection& conexao, const std::string& AEmpresa,
                                                   const std::string& AChave, int AAmbiente, std::string& AMensagem,
                                                   std::string& ADica, int p) {
    // Cleared first, so that a false answer leaves no text from an earlier call in the caller's
    // strings.
    AMensagem.clear();
    ADica.clear();
    const int empresa = EntidadeDasRegras(AEmpresa);
    const std::string chave = os::Aparar(AChave);
    std::string sitLicitacao, sitContrato, proclic, referencia;
    {
        // The key may be a process number, an ajuste number or code, a contract code or primary
        // key, or an empenho number or primary key. The joins can return several rows for one
        // ajuste, and only the first is read. The ordering therefore matters: with contract rows
        // in situations 0 and 1, the one in situation 1 comes first and the rule does not apply.
        db::Query q(conexao);
        // a contract PNCP row in situation 1 is taken first: the contract is in the portal
        q.SetSQL(
            "SELECT FIRST 1 CLP.SITUACAO AS SIT_LICITACAO, CPNCP.SITUACAO AS SIT_CONTRATO, CLIC.PROCLIC,\n"
            "  CASE WHEN CLP.SITUACAO = '1' THEN REPLACE(REPLACE(REPLACE(COALESCE(TE.CGC, ''), '/', ''), '.', ''), '-', '')"
            " || '1' || " + geradores::fase4::SqlZerosAEsquerda("COALESCE(CLP.SEQUENCIAL, 0)", 6) +
            " || COALESCE(CAST(CL.ANO AS VARCHAR(4)), '')"
            " ELSE CLIC.PROCLIC END AS REFERENCIA\n"
            "FROM AJUSTE_MURAVE AA\n"
            "LEFT JOIN CADLICITACAO CLIC ON CLIC.PK_CADLICITACAO = AA.FK_CADLICITACAO" + P(p, "CLIC") + "\n"
            "LEFT JOIN CADLIC CL ON CL.PK_CADLIC = CLIC.FK_CADLIC" + P(p, "CL") + "\n"
            "LEFT JOIN CADLIC_PNCP CLP ON CLP.FK_CADLIC = CL.PK_CADLIC\n"
            "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CL.FK_MODLICANO\n"
            "LEFT JOIN MODLIC ML ON ML.PK_MODLIC = MA.FK_MODLIC\n"
            "LEFT JOIN CONTRATOS C ON (C.FK_AJUSTE_MURAVE = AA.PK_AJUSTE_MURAVE OR C.AJUSTE_MURAVE = AA.CODAJUSTE)" +
            P(p, "C") + "\n"
            "LEFT JOIN DESPES DP ON (DP.AJUSTE_MURAVE = AA.CODAJUSTE OR DP.FK_AJUSTE_MURAVE = AA.PK_AJUSTE_MURAVE OR\n"
            "  DP.FK_CONTRATOS = C.PK_CONTRATOS)" + P(p, "DP") + "\n"
            "LEFT JOIN CONTRATOS_PNCP CPNCP ON (CPNCP.FK_CONTRATOS = C.PK_CONTRATOS OR CPNCP.FK_DESPES = DP.PK_DESPES)\n"
            "LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = AA.EMPRESA" + P(p, "TE") + "\n"
            "WHERE AA.EMPRESA = :EMPRESA" + P(p, "AA") + " AND (TRIM(CLIC.PROCLIC) = :CHAVE OR TRIM(AA.NUMAJUSTE) = :CHAVE OR\n"
            "  CAST(AA.CODAJUSTE AS VARCHAR(20)) = :CHAVE OR TRIM(C.CODIGO) = :CHAVE OR\n"
            "  CAST(C.PK_CONTRATOS AS VARCHAR(20)) = :CHAVE OR CAST(DP.NEMPG AS VARCHAR(20)) = :CHAVE OR\n"
            "  CAST(DP.PKEMP AS VARCHAR(20)) = :CHAVE)\n"
            "ORDER BY IIF(CPNCP.SITUACAO = '1', 0, 1)");
        q.ParamByName("EMPRESA").SetInteger(empresa);
        q.ParamByName("CHAVE").SetString(chave);
        q.Open();
        // The LEFT JOINs return a row even for an ajuste without a bid or a contract, so an empty
        // result means that the key matched nothing for this entity.
        if (q.Eof()) return false;
        sitLicitacao = os::Aparar(q.FieldByName("SIT_LICITACAO").AsString());
        sitContrato = os::Aparar(q.FieldByName("SIT_CONTRATO").AsString());
        proclic = os::Aparar(q.FieldByName("PROCLIC").AsString());
        referencia = os::Aparar(q.FieldByName("REFERENCIA").AsString());
    }
    // The rule concerns only contracts whose bid is in the PNCP, so any other situation, including
    // no CADLIC_PNCP row at all, ends it here.
    if (sitLicitacao != "1") return false;
    if (sitContrato == "1") return false;
    {
        // FASE4_SEM_PNCP as the main data module reads parameters, but on this connection
        db::Query q(conexao);
        q.SetSQL("SELECT A.VALOR FROM CONFIG_QVOR A WHERE A.MODULO = :MODULO AND A.PARAMETRO = :PARAMETRO" +
                 P(p, "A"));
        q.ParamByName("MODULO").SetString("MURAVE");
        q.ParamByName("PARAMETRO").SetString("FASE4_SEM_PNCP");
        q.Open();
        // The rule is opt-in: only a stored "N" lets it go on. A missing parameter row, another
        // value or a lower-case "n" switches it off.
        if (q.Eof() || os::Aparar(q.FieldByName("VALOR").AsString()) != "N") return false;
    }
    std::string edital = fase4::CodigoEditalAceito(conexao, proclic, empresa, AAmbiente, p);
    // Without an accepted code the message falls back on REFERENCIA. For a bid in situation 1 that
    // is the CNPJ without punctuation, "1", the sequence padded to six digits and the year:
    // 12.345.678/0001-90, sequence 42 and 2026 give 1234567800019010000422026, which has 25
    // digits.
    if (edital.empty()) edital = referencia;
    AMensagem = Formata("[RN023_AJUSTE] O contrato ou empenho %s, de licitação publicada no PNCP (edital %s), ainda "
                        "não foi enviado ao PNCP. O MURAVE exige que o contrato conste antes no PNCP, com a chave "
                        "oficial de 25 dígitos.",
                        chave, edital);
    ADica = "Envie antes o contrato ou o empenho ao Portal Nacional de Contratações Públicas (PNCP), pelo botão "
            "\"Enviar PNCP\" do cadastro de Contratos. Pela regra RN023 do TCE, contratos de editais publicados no "
            "PNCP são cruzados com a base do PNCP e recusados se não estiverem lá.";
    return true;
}

// Adds only the instance path to the static test's texts. The test itself must not depend on this
// object, since it can be called without an instance.
std::optional<TError> TDmMuraveFase4Geracao::RN023Ajuste(const TContextoRegrasFase4& ctx,
                                                         const std::string& chave) const {
    std::string mensagem, dica;
    if (!ApontamentoRN023Ajuste(*ctx.conexao, ctx.empresa, chave, ctx.ambiente, mensagem, dica, ctx.particao))
        return std::nullopt;
    return Apontamento(mensagem, "#.descritor.codigoContrato", dica);
}

// Reads two facts about the bid, whether it is a work and whether it was already reported, and
// leaves the decision to PermiteNovaFaseIV. A key that matches no CADLIC row gives no finding.
bool TDmMuraveFase4Geracao::ApontamentoObrasLegado(db::Connection& conexao, const std::string& AEmpresa,
                                                   const std::string& AChave, std::string& AMensagem,
                                                   std::string& ADica, int p) {
    AMensagem.clear();
    ADica.clear();
    const std::string chave = os::Aparar(AChave);
    db::Query q(conexao);
    // LEGADO counts the bid's CADLICITACAO rows from before kAnoNovaFaseIV that hold a CODTCE. A
    // row of that year itself, or one with a null ANOMOD, is not counted. COALESCE makes a null
    // OBRA count as "N".
    q.SetSQL("SELECT FIRST 1 COALESCE(CL.OBRA, 'N') AS OBRA,\n"
             "  (SELECT COUNT(*) FROM CADLICITACAO CLA WHERE CLA.FK_CADLIC = CL.PK_CADLIC AND CLA.ANOMOD < " +
             std::to_string(kAnoNovaFaseIV) + " AND CLA.CODTCE IS NOT NULL" + P(p, "CLA") +
             ") AS LEGADO\n"
             "FROM CADLIC CL WHERE CL.EMPRESA = :EMPRESA AND CL.PROCLIC = :CHAVE" + P(p, "CL"));
    q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(AEmpresa));
    q.ParamByName("CHAVE").SetString(chave);
    q.Open();
    if (q.Eof()) return false;
    const bool obra = os::IguaisSemCaixa(os::Aparar(q.FieldByName("OBRA").AsString()), "S");
    // One counted row is enough, so how many there are makes no difference.
    const bool informado = q.FieldByName("LEGADO").AsInt64() > 0;
    if (fase4::TMuraveFase4RegrasSelecao::PermiteNovaFaseIV(obra, informado)) return false;
    // The text has a single placeholder, so the second argument is empty and goes unused.
    AMensagem = Formata("[RN-VEDACAO-OBRAS-LEGADO] O procedimento %s é de obra ou serviço de engenharia já informado na "
                        "Fase IV anterior (item 4.1 do Comunicado SDG nº 050/2026). É vedado o duplo registro ou a "
                        "migração para a Nova Fase IV.",
                        chave, "");
    ADica = "Os procedimentos e ajustes de obras e serviços de engenharia informados no sistema anterior continuam "
            "sendo atualizados na Fase IV antiga. Se o processo não é de obra, corrija \"Obra / Serviço Engenharia?\" "
            "em Compras > Cadastro de Licitação > aba 4. Enquadramento.";
    return true;
}

std::optional<TError> TDmMuraveFase4Geracao::ObrasLegado(const TContextoRegrasFase4& ctx,
                                                         const std::string& chave) const {
    std::string mensagem, dica;
    if (!ApontamentoObrasLegado(*ctx.conexao, ctx.empresa, chave, mensagem, dica, ctx.particao)) return std::nullopt;
    return Apontamento(mensagem, "#.bloqueioObrasLegado", dica);
}

// Works in two passes: first every document is checked and turned into text in memory, then
// GravaLoteEnvio writes them all. A bad record found in the first pass thus ends the call before
// the database is touched.
std::optional<TError> TDmMuraveFase4Geracao::SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase4& cab,
                                                        const std::array<TListaSelecao*, 5>& listas,
                                                        TLoteFase4Salvo& lote, int p) const {
    // The order must match the slots of listas, because both are read with the same index k and
    // the text is stored as TIPO.
    static constexpr const char* kTipos[5] = {"Edital", "Licitacao", "Ata", "Ajuste", "Empenho"};
    // Reset at once, so that a check failing below does not leave the caller with the data of an
    // earlier batch.
    lote = TLoteFase4Salvo{};
    const auto falha = [](const std::string& mensagem) {
        TError e;
        e.ErrorMessage("SalvarLote: " + mensagem).InstancePath("#");
        return std::optional<TError>(std::move(e));
    };
    // what goes in, checked before anything is written
    struct Linha {
        // Points into the static kTipos table, so it stays valid when the Linha is moved into the
        // vector.
        const char* tipo;
        int codigo;
        std::string chave, codDoc, json;
    };
    std::vector<Linha> linhas;
    bool algum = false;
    for (size_t k = 0; k < listas.size(); ++k) {
        // An empty slot is skipped while k still advances, so the later lists keep their own kind.
        if (!listas[k]) continue;
        int codigo = 0;  // the record's 1-based position in its kind's list, entries without a document included
        for (const std::string& chave : listas[k]->Chaves) {
            algum = true;
            ++codigo;
            const auto it = listas[k]->Documentos.find(chave);
            // An entry without a document is left out of the batch but has already taken its
            // position: for keys A, B and C with no document for B, the stored CODIGO values are 1
            // and 3.
            if (it == listas[k]->Documentos.end() || !it->second) continue;
            // A key of exactly kTamanhoChaveLoteFase4 characters, 20, passes and one of 21 fails
            // the whole batch, not just its own record. Entries without a document are not
            // measured.
            if (chave.size() > kTamanhoChaveLoteFase4)
                return falha("A chave \"" + chave + "\" do documento " + kTipos[k] + " tem mais de " +
                             std::to_string(kTamanhoChaveLoteFase4) +
                             " caracteres e não cabe no lote de envio. Nada foi gravado.");
            Linha l{kTipos[k], codigo, chave, {}, {}};
            if (k == 4) {
                // the value and creditor members were checked on the whole document by the run; they are
                // neither stored nor sent
                auto copia = it->second->Clone();
                // The members are removed from a clone because the list still owns the original,
                // which must stay whole if the save fails and the lists are kept.
                mappers::fase4::TEmpenhoFase4Mapper::RemoverMembrosOpcionais(copia.get());
                l.codDoc = chave;
                l.json = json::WriteAsciiEscaped(*copia);
            } else {
                // Each step tests for an object before searching in it, so a document of an
                // unexpected shape ends in the finding below. codigoEdital must be a plain value,
                // since its text becomes COD_DOC; an object, an array or null is refused. The
                // Empenho takes its key instead.
                const json::JsonValue* d = it->second->IsObject() ? it->second->Find("descritor") : nullptr;
                const json::JsonValue* c = d && d->IsObject() ? d->Find("codigoEdital") : nullptr;
                if (!c || c->IsObject() || c->IsArray() || c->IsNull())
                    return falha("O documento " + std::string(kTipos[k]) + " " + chave +
                                 " não tem descritor.codigoEdital.");
                l.codDoc = c->Text();
                l.json = json::WriteAsciiEscaped(*it->second);
            }
            linhas.push_back(std::move(l));
        }
    }
    // Lists with entries but no document fail too: a batch header with nothing in it would take a batch number
    // and be reported as saved.
    if (!algum || linhas.empty()) return falha("Lote de envio gerado não contem dados.");
    TGravacaoLote g;
    g.tabelaEnvio = "ZMV_FASE4_LOTE_ENVIO";
    g.tabelaDocumento = "ZMV_FASE4_LOTE_DOC";
    // The key is inserted as -1 and RETURNING brings back the one the row ended up with, so the
    // documents must refer to the returned key.
    g.sqlCabecalho =
        "INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, EMPRESA, EMPRESA_NOME, EMPRESA_CNPJ, "
        "DTLAN, LOGIN, NOME, CPF, AMBIENTE) VALUES (-1, :DB, :CODIGO, :EMPRESA, :NOME_EMPRESA, :CNPJ, "
        "CURRENT_TIMESTAMP, :LOGIN, :NOME, :CPF, :AMBIENTE) RETURNING PK_ZMV_FASE4_LOTE_ENVIO";
    // Binds only the values taken from the screen's header; :DB, :CODIGO, :LOGIN, :NOME and :CPF
    // are not bound here. cab is captured by reference, so g must not be used after this call
    // returns.
    g.cabecalho = [&cab](db::Query& q) {
        q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(cab.empresa));
        q.ParamByName("NOME_EMPRESA").SetString(cab.empresaNome);
        q.ParamByName("CNPJ").SetString(cab.empresaCnpj);
        q.ParamByName("AMBIENTE").SetInteger(cab.ambiente);
    };
    g.sqlDocumento =
        "INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, CODIGO, COD_DOC, "
        "PROCLIC, JSON, STATUS, DTSTATUS) VALUES (-1, :DB, :LOTE, :TIPO, :CODIGO, :COD_DOC, :PROCLIC, :JSON, "
        "'Gerado', CURRENT_TIMESTAMP) RETURNING PK_ZMV_FASE4_LOTE_DOC";
    g.documentos = linhas.size();
    // Called with an index below g.documentos and reads linhas by reference, so the vector must
    // not change once g is filled. :DB and :LOTE are not bound here.
    g.documento = [&linhas](db::Query& q, size_t i) {
        const Linha& l = linhas[i];
        q.ParamByName("TIPO").SetString(l.tipo);
        q.ParamByName("CODIGO").SetInteger(l.codigo);
        q.ParamByName("COD_DOC").SetString(l.codDoc);
        q.ParamByName("PROCLIC").SetString(l.chave);
        q.ParamByName("JSON").SetString(l.json);
    };
    try {
        // A false result is reported as a login that was not found, while other failures arrive as
        // exceptions. Both become findings, so the caller has a single way to see that the batch
        // was not saved.
        if (!GravaLoteEnvio(conexao, g, cab.login, p, lote))
            return falha("O usuário " + os::Aparar(cab.login) + " não foi encontrado no cadastro de usuários.");
    } catch (const std::exception& e) {
        // The exception may come after some batch data was filled in, so lote is emptied to keep
        // the caller from showing a batch that was not saved.
        lote = TLoteFase4Salvo{};
        return falha(e.what());
    }
    // Reached only after a successful write. Every earlier return leaves the lists untouched, so
    // the same documents can be saved in another attempt without generating them again.
    for (TListaSelecao* l : listas)
        if (l) l->Limpa();
    return std::nullopt;
}

}  // namespace qvor::murave::servicos
