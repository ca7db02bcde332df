// The send and consult runs of the Fase 4 and Fase 5 services.
//
// A document the court accepts is recorded at once, in a short transaction of its own, before the next
// one is sent: the court has given it a protocol, and a later failure of the run must not send it again
// or lose that protocol. The rest of the run (refused documents, the agreements' statuses that follow
// them, the consulted states) is written at the end in the run's own transaction, which a stopping
// error drops. Because the run's writes come after every short transaction has ended, the two never
// wait for each other's locks.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/servicos/Servicos.h"
#include "integration/MURAVE.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::servicos {

using integracao::OperacaoMurave;

namespace {

// ErroQueParaOEnvio recognises this text by its first words, "não há um arquivo" once lowered. If
// that opening changes, a missing PDF no longer stops the run and is recorded as a refusal of that
// one document.
const char* const kSemPdfEdital =
    "Não há um arquivo PDF do edital vinculado aos documentos desta licitação. Na contratação direta servem "
    "também o aviso, o termo de referência ou o ato que autoriza a contratação.";

// One pending or received document, filled by LeDocumentos. `ambiente` and `entidade` come from
// the batch row, the rest from the document row. `proclic` stays empty in a phase without
// `pdfEdital`. `codigo` holds COD_DOC in Fase 4 and COD_CADCONV in Fase 5, where it serves as the
// agreement's code.
struct Documento {
    int64_t chave = 0;
    std::string tipo, json, proclic, codigo, protocolo;
    int ambiente = 2;
    int entidade = 0;
};

std::string Apara(std::string s) {
    // The unsigned char is needed because std::isspace is undefined for negative values, and the
    // bytes of accented UTF-8 letters are negative where char is signed.
    auto branco = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && branco(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && branco(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// Unlike Apara, keeps the leading blanks. FormataDocumento uses it to drop the empty line that
// closes its last error.
std::string ApararFim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) s.pop_back();
    return s;
}

// Lower case of ASCII letters and of the accented capitals of Portuguese (UTF-8, two bytes).
std::string Minusculas(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The accented capitals are 0xC3 followed by 0x80 to 0x9E, and their lower case lies 0x20
        // higher: "Ã" is C3 83 and becomes C3 A3, "ã". 0x97 is left out because C3 97 is the
        // multiplication sign, which would turn into the division sign. The length test keeps a
        // lone 0xC3 at the end from reading past the string.
        if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
            r += static_cast<char>(c);
            r += static_cast<char>(d);
            // Both bytes were consumed, so the second one must not be taken as a character of its
            // own.
            ++i;
        } else {
            r += static_cast<char>(std::tolower(c));
        }
    }
    return r;
}

// Login, access refused and (Fase 4) a missing bid-notice PDF stop the whole run.
bool ErroQueParaOEnvio(const std::string& mensagem, bool pdfEdital) {
    // These two markers count anywhere in the message, with this exact case and the blank after
    // the hyphen. The PDF text below counts only at the start of the trimmed message, in any case,
    // and only when the phase has bid-notice PDFs.
    if (mensagem.find("Login - ") != std::string::npos || mensagem.find("Envio - ") != std::string::npos) return true;
    return pdfEdital && Minusculas(Apara(mensagem)).rfind("não há um arquivo", 0) == 0;
}

// A negative partition means a database without partitions, so the condition is empty. With
// partition 3, alias "E" gives " AND E.DB = :DB" and an empty alias gives " AND DB = :DB". Each
// statement built with it must also go through BindParticao with the same partition, so that :DB
// is bound exactly when it is present.
std::string CondicaoParticao(const std::string& alias, int particao) {
    if (particao < 0) return std::string();
    return " AND " + (alias.empty() ? std::string() : alias + ".") + "DB = :DB";
}

void BindParticao(db::Query& q, int particao) {
    if (particao >= 0) q.ParamByName("DB").SetInteger(particao);
}

// The documents of the partition in one state, with their batch's environment and entity.
std::vector<Documento> LeDocumentos(TMURAVEServicoBase& s, const TDescricaoFase& f, const char* status, int particao) {
    // Table and column names are joined into the SQL because they can't be parameters; they come
    // from the fixed phase descriptions. The partition is tested on the batch and on the document,
    // so a batch with the same key in another partition is not joined. There is no ORDER BY:
    // callers look documents up by key or protocol and must not rely on the order of the rows.
    const std::string t = f.tabelaDocumentos;
    auto q = s.NovaQuery();
    q->SetSQL(std::string("SELECT D.") + f.chaveDocumento + ", D.TIPO, D.JSON, D." + f.colunaCodigo +
              ", D.PROTOCOLO" + (f.pdfEdital ? ", D.PROCLIC" : "") + ", E.AMBIENTE, E." + f.colunaEntidade + " FROM " +
              t + " D JOIN " + f.tabelaLotes + " E ON E." + f.chaveLote + " = D." + f.ligacaoLote +
              CondicaoParticao("E", particao) + " WHERE D.STATUS = :STATUS" + CondicaoParticao("D", particao));
    q->ParamByName("STATUS").SetString(status);
    BindParticao(*q, particao);
    q->Open();
    std::vector<Documento> r;
    for (q->First(); !q->Eof(); q->Next()) {
        Documento d;
        d.chave = q->FieldByName(f.chaveDocumento).AsInt64();
        d.tipo = q->FieldByName("TIPO").AsString();
        d.json = q->FieldByName("JSON").AsBytes();  // the document's UTF-8 bytes
        d.codigo = q->FieldByName(f.colunaCodigo).AsString();
        d.protocolo = q->FieldByName("PROTOCOLO").AsString();
        // PROCLIC is in the select list only under this same flag, so the two conditions must
        // change together.
        if (f.pdfEdital) d.proclic = q->FieldByName("PROCLIC").AsString();
        d.ambiente = q->FieldByName("AMBIENTE").AsInteger();
        d.entidade = q->FieldByName(f.colunaEntidade).AsInteger();
        r.push_back(std::move(d));
    }
    return r;
}

// One document's new state, written in the given transaction.
struct Gravacao {
    int64_t chave = 0;
    // Without a value the PROTOCOLO column is left as it is, which is what refusals and consults
    // need. An empty string would overwrite it.
    std::optional<std::string> protocolo;
    std::string status, mensagem;
    bool dataEnvio = true;  // a send dates DTENVIO too; a consult only DTSTATUS
};

// Writes through whichever transaction it is given: ProcessaEnvio passes a short one for an
// accepted document and the run's own for refusals, and ProcessaConsulta passes the run's own. It
// does not commit; that is left to the caller.
void Grava(TMURAVEServicoBase& s, const TDescricaoFase& f, db::Transaction& tr, const Gravacao& g,
           const TParametrosEnvio& p) {
    db::Query u(s.Conexao());
    u.SetTransaction(&tr);
    // PROTOCOLO and DTENVIO enter the SET list only when the record asks for them, and the
    // bindings below repeat the same two tests. A parameter bound without its column, or the
    // reverse, would break the statement.
    u.SetSQL(std::string("UPDATE ") + f.tabelaDocumentos + " SET " + (g.protocolo ? "PROTOCOLO = :PROTOCOLO, " : "") +
             "STATUS = :STATUS, MENSAGEM = :MENSAGEM, " + (g.dataEnvio ? "DTENVIO = :DTENVIO, " : "") +
             "DTSTATUS = :DTSTATUS WHERE " + f.chaveDocumento + " = :PK" + CondicaoParticao("", p.particao));
    if (g.protocolo) u.ParamByName("PROTOCOLO").SetString(*g.protocolo);
    u.ParamByName("STATUS").SetString(g.status);
    u.ParamByName("MENSAGEM").SetString(g.mensagem);
    // `p.agora` is fixed for the whole run, so the documents of one run carry the same time,
    // however long the court takes to answer.
    if (g.dataEnvio) u.ParamByName("DTENVIO").SetDateTime(p.agora);
    u.ParamByName("DTSTATUS").SetDateTime(p.agora);
    u.ParamByName("PK").SetInteger(g.chave);
    BindParticao(u, p.particao);
    u.ExecSQL();
}

// The statuses the court answers a consult with.
constexpr const char* kStatusTribunal[] = {"Recebido", "Rejeitado", "Validado", "Armazenado", "Manual"};
// Shown to the user when a status is refused. It repeats kStatusTribunal in words, so a status
// added there must be added here too.
constexpr const char* kListaStatusTribunal = "Recebido, Rejeitado, Validado, Armazenado ou Manual";

// The comparison is exact: "recebido" in lower case or with a trailing blank is not accepted, and
// ProcessaConsulta then drops the whole consult.
bool StatusDoTribunal(const std::string& s) {
    return std::any_of(std::begin(kStatusTribunal), std::end(kStatusTribunal), [&](const char* t) { return s == t; });
}

// The agreements' statuses a run sets, in the order it sets them: the last one of each agreement wins.
struct StatusConvenio {
    std::string convenio;
    int entidade = 0;
    std::string status;
    bool gravado = false;  // already written with an accepted send
};

void Anota(std::vector<StatusConvenio>& v, const Documento& d, const std::string& status, bool gravado) {
    // An agreement is identified by its code together with its entity, since the same code may
    // occur under two entities. Take two documents of one agreement: refused then accepted ends as
    // "R" already written, so nothing is left to do at the end; accepted then refused ends as ""
    // not written, and the final step replaces the committed "R" with null.
    auto it = std::find_if(v.begin(), v.end(),
                           [&](const StatusConvenio& c) { return c.convenio == d.codigo && c.entidade == d.entidade; });
    if (it == v.end()) {
        v.push_back({d.codigo, d.entidade, status, gravado});
    } else {
        it->status = status;
        it->gravado = gravado;
    }
}

// Closes the wait window once, either on request before a notice or on leaving the scope, which
// covers the early returns. The notice object is held by reference and must outlive it.
struct FechaNoFim {
    IAvisosServico& a;
    bool fechado = false;
    void Fecha() {
        if (fechado) return;
        // Set before the call, so that a close that throws is not tried again by the destructor.
        // The exception is swallowed because one leaving a destructor would end the program.
        fechado = true;
        try {
            a.FechaAguarde();
        } catch (...) {
        }
    }
    ~FechaNoFim() { Fecha(); }
};

}  // namespace

db::TDateTime AgoraLocal(const os::IRelogio& relogio) {
    const std::time_t t = std::chrono::system_clock::to_time_t(relogio.Agora());
    std::tm l{};
    // localtime_r fills the caller's own structure, whereas localtime shares one between threads.
    // Its years count from 1900 and its months from 0, so tm_year 125 and tm_mon 0 become January
    // 2025 below.
    localtime_r(&t, &l);
    return db::EncodeDateTime(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
}

// Everything in which the two phases differ for the shared send and consult code. The values are
// positional and must follow the order of the structure's fields. The type names are compared
// exactly with the TIPO column, so a name changed here makes existing documents of that type
// unknown. The object is built at the first call and then shared, so the returned reference stays
// valid.
const TDescricaoFase& DescricaoFase4() {
    static const TDescricaoFase f{FaseEnvio::Fase4,
                                  "ZMV_FASE4_LOTE_DOC",
                                  "PK_ZMV_FASE4_LOTE_DOC",
                                  "FK_ZMV_FASE4_LOTE_ENVIO",
                                  "ZMV_FASE4_LOTE_ENVIO",
                                  "PK_ZMV_FASE4_LOTE_ENVIO",
                                  "EMPRESA",
                                  "COD_DOC",
                                  true,
                                  false,
                                  {{"Edital", OperacaoMurave::Edital},
                                   {"Licitacao", OperacaoMurave::Licitacao},
                                   {"Ata", OperacaoMurave::Ata},
                                   {"Ajuste", OperacaoMurave::Ajuste},
                                   {"Empenho", OperacaoMurave::Empenho}},
                                  OperacaoMurave::ConsultaF4,
                                  "MURAVE_F4_ENVIAR",
                                  "enviar documentos da Nova Fase IV ao Tribunal de Contas"};
    return f;
}

// Here the entity is in ENTIDADE instead of EMPRESA, no PDF accompanies a document, and the result
// of each send or consult is also carried to the agreement in CADCONV.
const TDescricaoFase& DescricaoFase5() {
    static const TDescricaoFase f{FaseEnvio::Fase5,
                                  "ZMV_FASE5_LOTE_DOC",
                                  "PK_ZMV_FASE5_LOTE_DOC",
                                  "FK_ZMV_FASE5_LOTE_ENVIO",
                                  "ZMV_FASE5_LOTE_ENVIO",
                                  "PK_ZMV_FASE5_LOTE_ENVIO",
                                  "ENTIDADE",
                                  "COD_CADCONV",
                                  false,
                                  true,
                                  {{"Contrato de Gestao", OperacaoMurave::ContratoGestao},
                                   {"Convenio", OperacaoMurave::Convenio},
                                   {"Termo de Colaboracao", OperacaoMurave::TermoColaboracao},
                                   {"Termo de Fomento", OperacaoMurave::TermoFomento},
                                   {"Termo de Parceria", OperacaoMurave::TermoParceria}},
                                  OperacaoMurave::ConsultaF5,
                                  "MURAVE_F5_ENVIAR",
                                  "enviar documentos da Fase V ao Tribunal de Contas"};
    return f;
}

// Builds the text that a consult stores in MENSAGEM. Without errors it has four lines; each error
// adds five labelled lines and a blank one, after a heading set between blank lines. With one
// error that makes 13 lines, the last of them blank.
std::string FormataDocumento(const integracao::murave::TDocumento& d) {
    auto linha = [](const char* cor, const char* rotulo, const std::string& valor) {
        return std::string("[b][color=") + cor + "]" + rotulo + "[/color][/b] " + valor;
    };
    std::vector<std::string> l{linha(kCorAzul, "Protocolo:", d.Protocolo),
                               linha(kCorAzul, "Tipo de Documento:", d.TipoDocumento),
                               linha(kCorAzul, "Status:", d.Status),
                               linha(kCorAzul, "Data/Hora do Registro:", d.DataHora)};
    if (!d.Erros.empty()) {
        l.emplace_back();
        l.push_back(std::string("[b][color=") + kCorVermelha + "]Erros:[/color][/b]");
        l.emplace_back();
        for (const auto& e : d.Erros) {
            l.push_back(linha(kCorVermelha, "Mensagem:", e.Mensagem));
            l.push_back(linha(kCorVermelha, "Classificação:", e.Classificacao));
            l.push_back(linha(kCorVermelha, "Código do Erro:", e.CodigoErro));
            l.push_back(linha(kCorVermelha, "Campo:", e.Campo));
            l.push_back(linha(kCorVermelha, "Origem:", e.Origem));
            l.emplace_back();
        }
    }
    std::string r;
    // The line break goes before every line but the first. The final trim then removes the blank
    // line left by the last error.
    for (std::size_t i = 0; i < l.size(); ++i) r += (i ? "\r\n" : "") + l[i];
    return ApararFim(r);
}

void TMURAVEServicoEnvio::AtualizaStatusConvenio(db::Transaction& transacao, const std::string& convenio,
                                                 int entidade, const std::string& status, int particao) {
    db::Query u(Conexao());
    u.SetTransaction(&transacao);
    u.SetSQL("UPDATE CADCONV SET FASE5_STATUS_ENVIO = :STATUS WHERE CONVENIO = :CONVENIO AND EMPRESA = :EMPRESA" +
             CondicaoParticao("", particao));
    // A blank status is stored as null, not as an empty string. That is how a refused document, or
    // a consulted status without a letter of its own, clears the agreement's status.
    const std::string s = Apara(status);
    if (s.empty())
        u.ParamByName("STATUS").SetNull();
    else
        u.ParamByName("STATUS").SetString(s);
    u.ParamByName("CONVENIO").SetString(convenio);
    u.ParamByName("EMPRESA").SetInteger(entidade);
    BindParticao(u, particao);
    u.ExecSQL();
}

void TMURAVEServicoEnvio::AtualizaDataSets() {
    // Runs after data was committed, so a failing listener must not make the run report an error.
    // ProcessaEnvio also calls it from its own catch block, where an exception would escape to the
    // caller and the error notice would be lost.
    try {
        NotificaLotesAlterados(fase_.fase);
    } catch (...) {
    }
}

// With 0 and 3 the summary says that no document was received and 3 were refused; with 5 and 2 it
// gives both counts. ProcessaEnvio calls it only when there is at least one refusal.
std::string MensagemEnvioComRecusas(int recebidos, int recusados) {
    const std::string resumo =
        recebidos == 0 ? "Nenhum documento foi recebido pelo Tribunal de Contas: " + std::to_string(recusados) +
                             " documento(s) recusado(s)."
                       : "Envio concluído com recusas: " + std::to_string(recebidos) +
                             " documento(s) recebido(s) pelo Tribunal de Contas e " + std::to_string(recusados) +
                             " recusado(s).";
    return resumo +
           "\r\nOs recusados ficaram com o status \"Invalido\": o motivo de cada recusa está na coluna \"Info.\" do "
           "documento, ao visualizar o lote em \"Lotes Gerados\".";
}

// Sends the requested documents in the order of `chaves`. Each one ends in one of three ways:
// accepted and committed at once, refused and kept in memory until the end, or a stopping error
// that leaves the loop for the outer catch. Failures are reported through `avisos`, not thrown to
// the caller.
void TMURAVEServicoEnvio::ProcessaEnvio(integracao::TIntegracaoMURAVE& murave, const std::vector<int64_t>& chaves,
                                        const TParametrosEnvio& p, IAvisosServico& avisos) {
    // The wait window is only a display: if it can't open, the send goes on without it.
    try {
        avisos.AbreAguarde();
    } catch (...) {
    }
    FechaNoFim fecha{avisos};
    // The run's last notice comes after the wait window is gone, so that nothing covers it.
    auto avisa = [&](TipoNotificacao tipo, const std::string& texto) {
        fecha.Fecha();
        avisos.Notification(tipo, texto);
    };

    // Declared outside the try because the catch block needs it to tell whether anything was
    // already recorded.
    int aceitos = 0;
    try {
        IniciaTransacao();
        std::vector<Documento> pendentes = LeDocumentos(*this, fase_, "Gerado", p.particao);
        // With nothing in status "Gerado" the run ends without a notice. Documents that exist but
        // match none of the requested keys get a warning further down.
        if (pendentes.empty()) {
            DesfazTransacao();
            return;
        }
        // Every environment the requested documents go to must have the court's address before the
        // first one leaves.
        for (int64_t chave : chaves)
            for (const Documento& d : pendentes)
                if (d.chave == chave) murave.ConfereEndereco(d.ambiente);

        std::vector<Gravacao> recusados;
        std::vector<StatusConvenio> convenios;
        int encontrados = 0;
        for (int64_t chave : chaves) {
            auto it = std::find_if(pendentes.begin(), pendentes.end(), [&](const Documento& d) { return d.chave == chave; });
            if (it == pendentes.end()) continue;
            ++encontrados;
            // A copy, not a reference: the erase on the next line destroys the element, and the
            // document is needed until the end of the iteration.
            const Documento d = *it;
            pendentes.erase(it);  // a key given twice is sent once
            std::unique_ptr<integracao::murave::TEnvio> envio;
            try {
                const auto tipo = std::find_if(fase_.tipos.begin(), fase_.tipos.end(),
                                               [&](const TTipoDocumentoEnvio& t) { return d.tipo == t.tipo; });
                // Thrown inside the inner try, so an unknown type becomes a refusal of this
                // document and the others still go.
                if (tipo == fase_.tipos.end())
                    throw std::runtime_error("Tipo de documento desconhecido para envio: " + d.tipo);
                if (fase_.pdfEdital && tipo->operacao == OperacaoMurave::Edital) {
                    std::string pdf;
                    const int tipoPdf =
                        TMURAVEServicoFase4::CarregaPdfEdital(Conexao(), Transacao(), d.proclic, d.entidade, &pdf,
                                                              p.particao);
                    // Class 2 means that the notice can't go without a PDF. The exception carries
                    // kSemPdfEdital, which ErroQueParaOEnvio recognises, so it stops the run
                    // instead of marking the document "Invalido".
                    if (fase4::ClassificarPdfEdital(tipoPdf, TMURAVEServicoFase4::ModalidadeDoEdital(d.json)) == 2)
                        throw std::runtime_error(kSemPdfEdital);
                    // With `tipoPdf` 0 a null pointer is passed, so that a notice without a PDF is
                    // told apart from one with an empty PDF.
                    envio = murave.Edital(p.email, p.senha, d.json, tipoPdf == 0 ? nullptr : &pdf, d.ambiente);
                } else {
                    envio = murave.Envia(tipo->operacao, p.email, p.senha, d.json, d.ambiente);
                }
            } catch (const integracao::ErroConexaoMurave&) {
                // This handler must stay before the one for std::exception, which would otherwise
                // catch the connection failure and record the document as "Invalido".
                throw;  // not the court's verdict on this document
            } catch (const std::exception& e) {
                const std::string mensagem = e.what();
                // Rethrown to the outer catch, which skips the final writes. Refusals gathered so
                // far exist only in memory, so those documents remain "Gerado" and can be sent
                // again.
                if (ErroQueParaOEnvio(mensagem, fase_.pdfEdital)) throw;
                recusados.push_back({d.chave, std::nullopt, "Invalido", mensagem, true});
                if (fase_.statusConvenio) Anota(convenios, d, "", false);
                continue;
            }

            // Accepted: recorded at once and for good.
            const std::string mensagem = std::string("[b][color=") + kCorAmbar + "]" + envio->Mensagem + "[/color][/b]";
            try {
                // Separate from the run's transaction, so a later rollback can't undo it. The
                // agreement's "R" is committed together with the document, and the two can't
                // disagree after a failure.
                db::Transaction curta(Conexao());
                curta.Start();
                Grava(*this, fase_, curta, {d.chave, envio->Protocolo, "Recebido", mensagem, true}, p);
                if (fase_.statusConvenio) AtualizaStatusConvenio(curta, d.codigo, d.entidade, "R", p.particao);
                curta.Commit();
            } catch (const std::exception& e) {
                // The court holds the document; its protocol must reach the user even though it could
                // not be recorded, and nothing more is sent while the database refuses writes.
                naoGravados_.push_back({d.chave, envio->Protocolo, envio->Mensagem, e.what()});
                // Leaves the loop for the outer catch, which shows this text. The protocol is in
                // the message and also in `naoGravados_`, because the document's row doesn't hold
                // it.
                throw std::runtime_error("O documento " + std::to_string(d.chave) +
                                         " foi recebido pelo Tribunal de Contas com o protocolo " + envio->Protocolo +
                                         ", mas o envio não pôde ser gravado: " + e.what() + "\r\n" +
                                         "Anote este protocolo: o documento não deve ser enviado novamente.");
            }
            // Reached only after the commit, so the count covers recorded documents and not merely
            // those the court accepted.
            ++aceitos;
            if (fase_.statusConvenio) Anota(convenios, d, "R", true);
        }

        // Counts accepted and refused documents alike, so zero means that none of the keys was
        // pending, not that all were refused.
        if (encontrados == 0) {
            DesfazTransacao();
            avisa(TipoNotificacao::Aviso, "Nenhum documento pendente foi localizado para envio.");
            return;
        }
        // The refusals, then the agreements they affect, are written together and committed once.
        // Agreements marked `gravado` are skipped because their "R" was already committed with the
        // accepted document.
        for (const auto& g : recusados) Grava(*this, fase_, Transacao(), g, p);
        for (const auto& c : convenios)
            if (!c.gravado) AtualizaStatusConvenio(Transacao(), c.convenio, c.entidade, c.status, p.particao);
        ConfirmaTransacao();
        // After the commit, so that screens reloading their lists find the new statuses.
        AtualizaDataSets();
        if (recusados.empty())
            avisa(TipoNotificacao::Informacao, "Todos os documentos foram enviados!");
        else
            avisa(TipoNotificacao::Aviso, MensagemEnvioComRecusas(aceitos, static_cast<int>(recusados.size())));
    } catch (const std::exception& e) {
        // A failing rollback is ignored so that the error which stopped the run is still the one
        // shown.
        try {
            DesfazTransacao();
        } catch (...) {
        }
        // Accepted sends of this run are already recorded: the screens show them.
        if (aceitos > 0) AtualizaDataSets();
        std::string texto = std::string("Erro ao enviar o documento: ") + e.what();
        // Only a connection failure gets this addition, which tells the user where the batch
        // stands. With `aceitos` at 2, it says that 2 documents were received before the failure
        // and the others remain "Gerado".
        if (dynamic_cast<const integracao::ErroConexaoMurave*>(&e)) {
            texto += "\r\n\r\n";
            texto += aceitos == 0 ? std::string("Nenhum documento foi enviado: todos continuam prontos para envio "
                                                "(\"Gerado\").")
                                  : std::to_string(aceitos) +
                                        " documento(s) deste envio foram recebidos pelo Tribunal de Contas antes da "
                                        "falha; os demais continuam prontos para envio (\"Gerado\").";
        }
        avisa(TipoNotificacao::Erro, texto);
    }
}

// All or nothing, unlike a send: the answers are written in the run's one transaction, and any
// failure drops them all. Nothing is lost by that, since the documents stay "Recebido" and can be
// consulted again.
void TMURAVEServicoEnvio::ProcessaConsulta(integracao::TIntegracaoMURAVE& murave,
                                           const std::vector<std::string>& protocolos, const TParametrosEnvio& p,
                                           IAvisosServico& avisos) {
    try {
        avisos.AbreAguarde();
    } catch (...) {
    }
    FechaNoFim fecha{avisos};

    try {
        IniciaTransacao();
        const std::vector<Documento> recebidos = LeDocumentos(*this, fase_, "Recebido", p.particao);
        if (recebidos.empty()) {
            DesfazTransacao();
            return;
        }
        for (const std::string& protocolo : protocolos) {
            // The list is not reduced as in a send, so a protocol given twice is consulted twice.
            // One that belongs to no "Recebido" document of the partition is skipped.
            const auto it = std::find_if(recebidos.begin(), recebidos.end(),
                                         [&](const Documento& d) { return d.protocolo == protocolo; });
            if (it == recebidos.end()) continue;
            // The environment is that of the document's own batch, so one consult may cover
            // protocols from both environments.
            const auto resposta = fase_.consulta == OperacaoMurave::ConsultaF4
                                      ? murave.ConsultaF4(p.email, p.senha, protocolo, it->ambiente)
                                      : murave.ConsultaF5(p.email, p.senha, protocolo, it->ambiente);
            // Only a status of the court's is stored: "Gerado" or "Invalido" would put the document back
            // in this program's own queues.
            if (!StatusDoTribunal(resposta->Status))
                throw std::runtime_error("O MURAVE respondeu ao protocolo " + protocolo + " com o status \"" +
                                         resposta->Status + "\", que não é um status do Tribunal (" +
                                         kListaStatusTribunal + "); nenhum documento foi alterado.");
            // No protocol and `dataEnvio` false: the protocol and the send date stay as the send
            // left them. A document whose new status isn't "Recebido" is no longer picked up by
            // later consults.
            Grava(*this, fase_, Transacao(), {it->chave, std::nullopt, resposta->Status, FormataDocumento(*resposta), false},
                  p);
            if (fase_.statusConvenio) {
                const std::string& s = resposta->Status;
                // "Recebido" gives "R", "Armazenado" and "Manual" give "A", and "Rejeitado" and
                // "Validado" give an empty text, which is stored as null. When several protocols
                // belong to one agreement, the last one consulted decides.
                AtualizaStatusConvenio(Transacao(), it->codigo, it->entidade,
                                       s == "Recebido" ? "R" : (s == "Armazenado" || s == "Manual") ? "A" : "",
                                       p.particao);
            }
        }
        ConfirmaTransacao();
        AtualizaDataSets();
        fecha.Fecha();
        avisos.Notification(TipoNotificacao::Informacao, "Todos os status foram atualizados!");
    } catch (const std::exception& e) {
        try {
            DesfazTransacao();
        } catch (...) {
        }
        // The wait window goes first, so that it doesn't cover the error notice.
        fecha.Fecha();
        avisos.Notification(TipoNotificacao::Erro, std::string("Erro ao consultar o protocolo: ") + e.what());
    }
}

}  // namespace qvor::murave::servicos
