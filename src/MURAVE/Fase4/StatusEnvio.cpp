/*
 * Answers which documents were already sent and accepted, and which code a new document must
 * carry. One group of functions builds SQL fragments for larger statements; another runs a query
 * for the latest accepted document and takes its code from the row or its stored JSON. The rest
 * decides between PNCP ids, previously accepted codes and process numbers without touching the
 * database. Statuses and the missing-PNCP mode are interpreted both in SQL and in C++, so a change
 * to either rule has to be made on both sides.
 */
#include "MURAVE/Fase4/StatusEnvio.h"

#include <cstdio>
#include <memory>

#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4 {
namespace {

// Feeds both StatusAceitosSql and StatusAceito, so a status added here reaches the query and the
// in-memory test together. StatusConcluidosSql has its own list.
constexpr const char* kAceitos[] = {"Recebido", "Validado", "Armazenado", "Manual"};

std::string Texto(TExpressaoSql e) { return std::string(e.Texto()); }

// The partition condition of one alias, joined with AND ("" without partition).
std::string Particao(int particao, const std::string& alias) {
    return pcasp::FiltraDBParticao(particao, alias, "AND");
}

std::string Digitos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Cuts a UTF-8 text to `n` characters.
std::string CortaCaracteres(const std::string& s, size_t n) {
    size_t conta = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a character
        // is counted. With "AÇO" and n = 2 the cut falls before O, at byte 3, and Ç stays whole.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (conta == n) return s.substr(0, i);
            ++conta;
        }
    }
    return s;
}

}  // namespace

// Narrower than the accepted statuses: a document in 'Recebido' or 'Validado' is accepted but does
// not yet count as concluded.
std::string StatusConcluidosSql() { return "('Armazenado', 'Manual')"; }

std::string StatusAceitosSql() {
    std::string r = "(";
    for (size_t i = 0; i < std::size(kAceitos); ++i) {
        if (i) r += ", ";
        r += LiteralSql(kAceitos[i]);
    }
    return r + ")";
}

bool StatusAceito(std::string_view status) {
    // Spaces and case are ignored here, while the SQL list holds the exact spellings.
    const std::string s = os::Aparar(status);
    for (const char* a : kAceitos)
        if (os::IguaisSemCaixa(s, a)) return true;
    return false;
}

std::string LiteralSql(std::string_view texto) {
    std::string r = "'";
    for (char c : texto) {
        // A quote inside the text is doubled, as SQL requires: D'OESTE becomes 'D''OESTE'.
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

// The type is quoted as a literal, but chave and entidade go in as SQL expressions, so they can
// name columns of the surrounding query. The prefix starts both aliases (X gives XD and XE) and
// must keep them distinct from the names those expressions use.
std::string SqlExisteDocConcluido(std::string_view tipo, TExpressaoSql chave, TExpressaoSql entidade, int ambiente,
                                  TExpressaoSql prefixo, int particao) {
    const std::string p = Texto(prefixo);
    return "EXISTS(SELECT 1 FROM ZMV_FASE4_LOTE_DOC " + p + "D " + "INNER JOIN ZMV_FASE4_LOTE_ENVIO " + p + "E ON " +
           p + "E.PK_ZMV_FASE4_LOTE_ENVIO = " + p + "D.FK_ZMV_FASE4_LOTE_ENVIO " + "WHERE " + p +
           "D.TIPO = " + LiteralSql(tipo) + " AND " + p + "D.PROCLIC = " + Texto(chave) + " AND " + p +
           "D.STATUS IN " + StatusConcluidosSql() + " AND " + p + "E.EMPRESA = " + Texto(entidade) + " AND " + p +
           "E.AMBIENTE = " + std::to_string(ambiente) + Particao(particao, p + "D") + Particao(particao, p + "E") +
           ")";
}

// Yields "label key: status", taking the newest row by DTSTATUS whatever its status. A null key
// becomes an empty text, since concatenating a null would make the whole result null. Without a
// row the status reads 'não enviado'.
std::string SqlTextoStatus(std::string_view rotulo, std::string_view tipo, TExpressaoSql chave,
                           TExpressaoSql entidade, int ambiente, TExpressaoSql prefixo, int particao) {
    const std::string p = Texto(prefixo);
    return "CAST(" + LiteralSql(std::string(rotulo) + " ") + " || COALESCE(" + Texto(chave) + ", '') || ': ' || " +
           "COALESCE((SELECT FIRST 1 " + p + "S.STATUS FROM ZMV_FASE4_LOTE_DOC " + p + "S " +
           "INNER JOIN ZMV_FASE4_LOTE_ENVIO " + p + "T ON " + p + "T.PK_ZMV_FASE4_LOTE_ENVIO = " + p +
           "S.FK_ZMV_FASE4_LOTE_ENVIO " + "WHERE " + p + "S.TIPO = " + LiteralSql(tipo) + " AND " + p +
           "S.PROCLIC = " + Texto(chave) + " AND " + p + "T.EMPRESA = " + Texto(entidade) + " AND " + p +
           "T.AMBIENTE = " + std::to_string(ambiente) + " " + Particao(particao, p + "S") +
           Particao(particao, p + "T") + "ORDER BY " + p + "S.DTSTATUS DESC), 'não enviado') AS VARCHAR(200))";
}

std::string SqlAguardandoDocumento(std::string_view rotulo, std::string_view tipo, TExpressaoSql chave,
                                   TExpressaoSql entidade, int ambiente, TExpressaoSql prefixo, int particao) {
    // NULL means the document is concluded and nothing is awaited; otherwise the text says what is
    // missing. Both branches are VARCHAR(200), so the column has one type.
    return "CASE WHEN " + SqlExisteDocConcluido(tipo, chave, entidade, ambiente, prefixo, particao) +
           " THEN CAST(NULL AS VARCHAR(200)) ELSE " +
           SqlTextoStatus(rotulo, tipo, chave, entidade, ambiente, prefixo, particao) + " END";
}

// A missing parameter, a null and an unknown value all end as 'N'. ModoSemPncp applies the same
// reading to a text in C++.
std::string SqlModoSemPncp(int particao) {
    return "(CASE COALESCE((SELECT FIRST 1 UPPER(TRIM(CFG.VALOR)) FROM CONFIG_QVOR CFG WHERE CFG.MODULO = " +
           LiteralSql("MURAVE") + " AND CFG.PARAMETRO = " + LiteralSql("FASE4_SEM_PNCP") +
           Particao(particao, "CFG") + "), '') " + "WHEN " + LiteralSql("P") + " THEN " + LiteralSql("P") + " " +
           "WHEN " + LiteralSql("S") + " THEN " + LiteralSql("S") + " " + "ELSE " + LiteralSql("N") + " END)";
}

// Situation '1' counts as published by itself. Situation '0' or null counts only with an agency
// CNPJ and a sequence number above zero; any other situation does not count, even with both filled
// in. The alias must belong to a table that has PK_CADLIC.
std::string SqlPublicadoPncp(TExpressaoSql alias) {
    return "EXISTS(SELECT 1 FROM CADLIC_PNCP PNCP51 WHERE PNCP51.FK_CADLIC = " + Texto(alias) + ".PK_CADLIC AND " +
           "(PNCP51.SITUACAO = '1' OR (COALESCE(PNCP51.SITUACAO, '0') = '0' AND " +
           "COALESCE(TRIM(PNCP51.CNPJ_ORGAO), '') <> '' AND COALESCE(PNCP51.SEQUENCIAL, 0) > 0)))";
}

// The sense is inverted: 'S' means that no publication exists.
std::string SqlSemPncp(TExpressaoSql alias) {
    return "CAST(IIF(" + SqlPublicadoPncp(alias) + ", 'N', 'S') AS VARCHAR(1))";
}

// Gives a pending text only when the process is unpublished and the mode is 'N'; under 'S' or 'P'
// a missing publication holds nothing back.
std::string SqlPendenciaPncp(TExpressaoSql alias, int particao) {
    return "CASE WHEN (NOT " + SqlPublicadoPncp(alias) + ") AND " + SqlModoSemPncp(particao) + " = " +
           LiteralSql("N") + " THEN CAST(" + LiteralSql("Publicar no PNCP") +
           " AS VARCHAR(200)) ELSE CAST(NULL AS VARCHAR(200)) END";
}

// The descending key breaks ties between rows with the same DTSTATUS, the same order that
// UltimoLoteDoc applies in memory. The four named parameters must be set before opening.
std::string SqlUltimoLoteDoc(int particao) {
    return "SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.TIPO, D.PROCLIC, E.EMPRESA, E.AMBIENTE,        D.STATUS, D.DTSTATUS, "
           "D.COD_DOC, D.JSON FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON "
           "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE D.TIPO = :TIPO AND D.PROCLIC = :CHAVE AND "
           "      E.EMPRESA = :EMPRESA AND E.AMBIENTE = :AMBIENTE AND       D.STATUS IN " +
           StatusAceitosSql() + " " + Particao(particao, "D") + Particao(particao, "E") +
           "ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE4_LOTE_DOC DESC";
}

// When nothing matches, doc is left untouched, so a caller that needs an empty result has to clear
// it first, as BuscarUltimoLoteDoc does.
bool UltimoLoteDoc(const std::vector<TMuraveFase4EnvioDoc>& docs, std::string_view tipo, std::string_view chave,
                   int empresa, int ambiente, TMuraveFase4EnvioDoc& doc) {
    const std::string k = os::Aparar(chave);
    const TMuraveFase4EnvioDoc* melhor = nullptr;
    for (const auto& d : docs) {
        if (!os::IguaisSemCaixa(d.Tipo, tipo) || !os::IguaisSemCaixa(os::Aparar(d.Chave), k) || d.Empresa != empresa ||
            d.Ambiente != ambiente || !StatusAceito(d.Status))
            continue;
        // The latest status date wins, then the larger Id: with equal dates, Ids 7 and 9 give 9.
        // The result does not depend on the order of the list.
        if (!melhor || d.DtStatus > melhor->DtStatus || (d.DtStatus == melhor->DtStatus && d.Id > melhor->Id))
            melhor = &d;
    }
    if (!melhor) return false;
    doc = *melhor;
    return true;
}

bool BuscarUltimoLoteDoc(db::Connection& conexao, std::string_view tipo, std::string_view chave, int empresa,
                         int ambiente, TMuraveFase4EnvioDoc& doc, int particao) {
    // Cleared before the first return, so a false result never leaves data from an earlier search.
    doc = TMuraveFase4EnvioDoc{};
    const std::string k = os::Aparar(chave);
    // A blank key identifies no process, so the database is not asked.
    if (k.empty()) return false;
    std::vector<TMuraveFase4EnvioDoc> docs;
    {
        // The inner block destroys the query before the choice is made; the rows have been copied
        // into docs by then.
        auto q = std::make_unique<db::Query>(conexao);
        q->SetSQL(SqlUltimoLoteDoc(particao));
        q->ParamByName("TIPO").SetString(tipo);
        q->ParamByName("CHAVE").SetString(k);
        q->ParamByName("EMPRESA").SetInteger(empresa);
        q->ParamByName("AMBIENTE").SetInteger(ambiente);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            TMuraveFase4EnvioDoc d;
            d.Id = q->FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInt64();
            d.Tipo = q->FieldByName("TIPO").AsString();
            d.Chave = q->FieldByName("PROCLIC").AsString();
            d.Empresa = q->FieldByName("EMPRESA").AsInteger();
            d.Ambiente = q->FieldByName("AMBIENTE").AsInteger();
            d.Status = q->FieldByName("STATUS").AsString();
            d.DtStatus = q->FieldByName("DTSTATUS").AsDateTime();
            d.CodDoc = q->FieldByName("COD_DOC").AsString();
            d.Json = q->FieldByName("JSON").AsBytes();
            docs.push_back(std::move(d));
        }
    }
    // The choice is made by the in-memory rules over the rows read, not by taking the first row of
    // the query.
    return UltimoLoteDoc(docs, tipo, k, empresa, ambiente, doc);
}

// Follows a dotted path of member names through the stored JSON. Blank or invalid JSON, a missing
// step and a value that is null, an object or an array all give an empty text.
std::string ValorJsonDoc(const TMuraveFase4EnvioDoc& doc, std::string_view caminho) {
    try {
        if (os::Aparar(doc.Json).empty()) return {};
        const auto lido = json::TryParse(doc.Json);
        if (!lido.Ok() || !lido.value->IsObject()) return {};
        const json::JsonValue* v = lido.value.get();
        size_t i = 0;
        while (v) {
            // For "descritor.codigoEdital" the first round finds the dot at 9 and looks up
            // "descritor"; the second starts at 10, finds no dot, takes the rest and ends the
            // loop.
            const size_t ponto = caminho.find('.', i);
            const std::string_view nome =
                caminho.substr(i, ponto == std::string_view::npos ? std::string_view::npos : ponto - i);
            // A step into something that is not an object gives null, which also ends the loop.
            v = v->IsObject() ? v->Find(nome) : nullptr;
            if (ponto == std::string_view::npos) break;
            i = ponto + 1;
        }
        if (!v || v->IsNull() || v->IsObject() || v->IsArray()) return {};
        return os::Aparar(v->Text());
    } catch (...) {
        // Every exception becomes an empty text, so callers cannot tell unreadable JSON from a
        // missing code.
        return {};
    }
}

std::string CodigoEditalDoc(const TMuraveFase4EnvioDoc& doc) {
    const std::string c = os::Aparar(doc.CodDoc);
    // The code column of the row comes first; the JSON is parsed only when that column is blank.
    return c.empty() ? ValorJsonDoc(doc, "descritor.codigoEdital") : c;
}

std::string CodigoEditalAceito(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                               int particao) {
    TMuraveFase4EnvioDoc d;
    return BuscarUltimoLoteDoc(conexao, "Edital", chave, empresa, ambiente, d, particao) ? CodigoEditalDoc(d)
                                                                                         : std::string();
}

std::string CodigoAtaAceita(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                            int particao) {
    TMuraveFase4EnvioDoc d;
    return BuscarUltimoLoteDoc(conexao, "Ata", chave, empresa, ambiente, d, particao)
               ? ValorJsonDoc(d, "descritor.codigoAta")
               : std::string();
}

std::string CodigoContratoAceito(db::Connection& conexao, std::string_view chave, int empresa, int ambiente,
                                 int particao) {
    TMuraveFase4EnvioDoc d;
    return BuscarUltimoLoteDoc(conexao, "Ajuste", chave, empresa, ambiente, d, particao)
               ? ValorJsonDoc(d, "descritor.codigoContrato")
               : std::string();
}

std::string CodigoAceitoPorTipo(db::Connection& conexao, std::string_view tipo, std::string_view chave, int empresa,
                                int ambiente, int particao) {
    TMuraveFase4EnvioDoc d;
    // Whatever the type, the answer is the row's code column or, failing that, its codigoEdital,
    // not a code particular to that type.
    return BuscarUltimoLoteDoc(conexao, tipo, chave, empresa, ambiente, d, particao) ? CodigoEditalDoc(d)
                                                                                     : std::string();
}

char ModoSemPncp(std::string_view texto) {
    const std::string m = os::Maiusculas(os::Aparar(texto));
    if (m == "P") return 'P';
    if (m == "S") return 'S';
    // Anything unrecognised falls to 'N', the mode in which CodigoEditalSemPncp gives a message in
    // place of a code.
    return 'N';
}

char LerModoSemPncp(db::Connection& conexao, int particao) {
    auto q = std::make_unique<db::Query>(conexao);
    // RDB$DATABASE is Firebird's one-row system table, used here so that a bare expression can be
    // selected.
    q->SetSQL("SELECT " + SqlModoSemPncp(particao) + " AS MODO FROM RDB$DATABASE");
    q->Open();
    return ModoSemPncp(q->Eof() ? std::string() : q->FieldByName("MODO").AsString());
}

bool EhIdPncp(std::string_view texto) {
    const std::string t = os::Aparar(texto);
    // Twenty-five is the length NumeroControlePncp gives for a sequence of up to six digits and a
    // four-digit year: 14 + 1 + 6 + 4.
    if (t.size() != 25) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string MensagemSemPncp(std::string_view processo) {
    return "Processo " + os::Aparar(processo) +
           " sem publicação no PNCP. A MURAVE orienta publicar no PNCP antes de enviar à Fase IV: o codigoEdital é "
           "o id da contratação no PNCP. Publique pelo Compras (aba 5. PNCP), informe o PNCP manualmente no cadastro "
           "da licitação, ou altere o parâmetro MURAVE / FASE4_SEM_PNCP (S = permitir, P = perguntar).";
}

// A PNCP code that is present always wins. Without one, mode 'N' fills the message and leaves the
// code empty, while every other mode uses the process number. 'P' is treated like 'S' here, so any
// question to the user has to be put elsewhere.
TCodigoMensagem CodigoEditalSemPncp(std::string_view codigoPncp, std::string_view processo, char modo) {
    TCodigoMensagem r;
    r.codigo = os::Aparar(codigoPncp);
    if (!r.codigo.empty()) return r;
    if (modo == 'N')
        r.mensagem = MensagemSemPncp(processo);
    else
        r.codigo = CortaCaracteres(os::Aparar(processo), 25);
    return r;
}

// Keeps later documents on the code under which the Edital was accepted. The accepted code wins
// unless the calculated one is a PNCP id that differs from it: accepted "12/2026" against a
// 25-digit id gives a message and no code, because the Edital has to be sent again first.
TCodigoMensagem ConciliarCodigoEdital(std::string_view calculado, std::string_view aceito, std::string_view processo) {
    TCodigoMensagem r;
    const std::string a = os::Aparar(aceito);
    if (a.empty()) {
        // With nothing accepted there is nothing to reconcile, and the calculated code goes back
        // exactly as received, untrimmed.
        r.codigo = std::string(calculado);
        return r;
    }
    const std::string c = os::Aparar(calculado);
    if (EhIdPncp(c) && !os::IguaisSemCaixa(a, c)) {
        r.mensagem = "O Edital do processo " + os::Aparar(processo) + " foi aceito pelo TCE com o código " + a +
                     ", mas o processo já está no PNCP (" + c +
                     "). Reenvie antes o Edital, que agora sai com o id PNCP (orientação da MURAVE de 24/11/2026); "
                     "depois este documento herda o mesmo código.";
        return r;
    }
    r.codigo = a;
    return r;
}

// A requested rectification stands when no earlier code is known or when both codes agree. If the
// code changes, say from "12/2026" to a PNCP id, the answer is false.
bool EhRetificacao(bool pedido, std::string_view codigoAnterior, std::string_view codigoNovo) {
    if (!pedido) return false;
    const std::string a = os::Aparar(codigoAnterior);
    if (a.empty()) return true;
    return os::IguaisSemCaixa(a, os::Aparar(codigoNovo));
}

std::string NumeroControlePncp(std::string_view cnpj, std::int64_t sequencial, int anoLicitacao, int anoPadrao) {
    const std::string d = Digitos(cnpj);
    // Without a full 14-digit CNPJ and a positive sequence no number can be formed, and the empty
    // result says so.
    if (d.size() != 14 || sequencial <= 0) return {};
    char seq[32];
    // Six is a minimum width: 42 becomes 000042, while a longer sequence keeps all its digits. The
    // cast matches the format, since std::int64_t need not be long long on every platform.
    std::snprintf(seq, sizeof seq, "%06lld", static_cast<long long>(sequencial));
    // CNPJ digits 12345678000195, sequence 42 and year 2026 give 1234567800019510000422026. The
    // default year is used only when the process has none above zero.
    return d + "1" + seq + std::to_string(anoLicitacao > 0 ? anoLicitacao : anoPadrao);
}

}  // namespace qvor::murave::fase4
