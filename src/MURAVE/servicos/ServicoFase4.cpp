// The Fase 4 send run: every requested "Gerado" document of the batches goes to the court's service.
// A document the court accepts is recorded at once, in a short transaction of its own, before the next
// one is sent: the court has given it a protocol, and a later failure of the run must not send it again
// or lose that protocol. Refused documents ("Invalido") belong to the run's own transaction, which a
// stopping error (login, a refusal of access, a missing bid-notice PDF, a database error) drops.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/servicos/Servicos.h"
#include "integration/MURAVE.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"

namespace qvor::murave::servicos {

namespace {

constexpr const char* kAmbar = "FFC107";

struct Documento {
    int64_t chave = 0;
    std::string tipo;
    std::string json;
    std::string proclic;
    int ambiente = 2;
    int empresa = 0;
};

std::string Apara(std::string s) {
    auto branco = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && branco(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && branco(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// Login, access refused and missing bid-notice PDF stop the whole run.
bool ErroQueParaOEnvio(const std::string& mensagem) {
    if (mensagem.find("Login - ") != std::string::npos || mensagem.find("Envio - ") != std::string::npos) return true;
    std::string m = Apara(mensagem);
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return m.rfind("não há um arquivo", 0) == 0;
}

std::string CondicaoParticao(const char* alias, int particao) {
    return particao < 0 ? std::string() : std::string(" AND ") + alias + ".DB = :DB";
}

void BindParticao(db::Query& q, int particao) {
    if (particao >= 0) q.ParamByName("DB").SetInteger(particao);
}

}  // namespace

int TMURAVEServicoFase4::ModalidadeDoEdital(const std::string& json) {
    auto r = json::TryParse(json);
    if (!r.Ok() || !r.value->IsObject()) return 0;
    const json::JsonValue* m = r.value->Find("modalidadeId");
    if (!m || m->IsNull()) return 0;
    int v = 0;
    const std::string& t = m->Text();
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && fim == t.data() + t.size() ? v : 0;
}

int TMURAVEServicoFase4::CarregaPdfEdital(db::Connection& conexao, db::Transaction& transacao,
                                          const std::string& proclic, int empresa, std::string* pdf) {
    db::Query q(conexao);
    q.SetTransaction(&transacao);
    q.SetSQL(
        "SELECT FIRST 1 X.ORDEM, X.ARQDIGITAL FROM ("
        " SELECT 0 AS ORDEM, D.ARQDIGITAL FROM CADLIC C"
        " JOIN PUBLICLIC P ON P.FK_CADLIC = C.PK_CADLIC AND P.EDITAL = 'S'"
        " JOIN DOCUMENTOS_RTF_PUBLICLIC DP ON DP.FK_PUBLICLIC = P.PK_PUBLICLIC"
        " JOIN DOCUMENTOS_RTF D ON D.PK_DOCUMENTOS_RTF = DP.FK_DOCUMENTOS_RTF"
        " WHERE C.PROCLIC = :PROCLIC AND C.EMPRESA = :EMPRESA"
        " AND D.TPARQDIGITAL = 'PDF' AND D.ARQDIGITAL IS NOT NULL"
        " UNION ALL"
        " SELECT CASE TRIM(M.PNCP_TIPO_DOC_ID) WHEN '2' THEN 1 WHEN '1' THEN 2 WHEN '4' THEN 3 WHEN '20' THEN 4"
        " ELSE 9 END AS ORDEM, D.ARQDIGITAL FROM CADLIC C"
        " JOIN DOCUMENTOS_RTF D ON D.NUMLIC = C.NUMLIC"
        " JOIN MODELO_RTF M ON M.CODIGO = D.TIPO AND M.CONTROLE IN ('LICITACAO', 'CONTRATO')"
        " WHERE C.PROCLIC = :PROCLIC AND C.EMPRESA = :EMPRESA"
        " AND UPPER(TRIM(D.TPARQDIGITAL)) = 'PDF' AND D.ARQDIGITAL IS NOT NULL"
        ") X WHERE X.ORDEM <> 9 ORDER BY X.ORDEM");
    q.ParamByName("PROCLIC").SetString(proclic);
    q.ParamByName("EMPRESA").SetInteger(empresa);
    q.Open();
    if (q.Eof()) return 0;
    const int ordem = q.FieldByName("ORDEM").AsInteger();
    if (pdf) *pdf = q.FieldByName("ARQDIGITAL").AsBytes();
    return ordem <= 2 ? 1 : 2;
}

void TMURAVEServicoFase4::ProcessaEnvio(integracao::TIntegracaoMURAVE& murave, const std::vector<int64_t>& chaves,
                                        const TParametrosEnvio& p, IAvisosServico& avisos) {
    avisos.AbreAguarde();
    struct FechaNoFim {
        IAvisosServico& a;
        ~FechaNoFim() { a.FechaAguarde(); }
    } fecha{avisos};

    try {
        IniciaTransacao();
        std::vector<Documento> pendentes;
        {
            auto q = NovaQuery();
            q->SetSQL(
                "SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.TIPO, D.JSON, D.PROCLIC, E.AMBIENTE, E.EMPRESA"
                " FROM ZMV_FASE4_LOTE_DOC D"
                " JOIN ZMV_FASE4_LOTE_ENVIO E ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO" +
                CondicaoParticao("E", p.particao) + " WHERE D.STATUS = 'Gerado'" + CondicaoParticao("D", p.particao));
            BindParticao(*q, p.particao);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) {
                Documento d;
                d.chave = q->FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInt64();
                d.tipo = q->FieldByName("TIPO").AsString();
                d.json = q->FieldByName("JSON").AsBytes();  // the document's UTF-8 bytes
                d.proclic = q->FieldByName("PROCLIC").AsString();
                d.ambiente = q->FieldByName("AMBIENTE").AsInteger();
                d.empresa = q->FieldByName("EMPRESA").AsInteger();
                pendentes.push_back(std::move(d));
            }
        }
        if (pendentes.empty()) {
            DesfazTransacao();
            return;
        }

        const std::string filtro = " WHERE PK_ZMV_FASE4_LOTE_DOC = :PK" + CondicaoParticao("ZMV_FASE4_LOTE_DOC", p.particao);
        auto grava = [&](db::Transaction& tr, int64_t chave, const std::string* protocolo, const std::string& status,
                         const std::string& mensagem) {
            db::Query u(Conexao());
            u.SetTransaction(&tr);
            u.SetSQL(std::string("UPDATE ZMV_FASE4_LOTE_DOC SET ") + (protocolo ? "PROTOCOLO = :PROTOCOLO, " : "") +
                     "STATUS = :STATUS, MENSAGEM = :MENSAGEM, DTENVIO = :DTENVIO, DTSTATUS = :DTSTATUS" + filtro);
            if (protocolo) u.ParamByName("PROTOCOLO").SetString(*protocolo);
            u.ParamByName("STATUS").SetString(status);
            u.ParamByName("MENSAGEM").SetString(mensagem);
            u.ParamByName("DTENVIO").SetDateTime(p.agora);
            u.ParamByName("DTSTATUS").SetDateTime(p.agora);
            u.ParamByName("PK").SetInteger(chave);
            BindParticao(u, p.particao);
            u.ExecSQL();
        };

        int encontrados = 0;
        for (int64_t chave : chaves) {
            auto it = std::find_if(pendentes.begin(), pendentes.end(), [&](const Documento& d) { return d.chave == chave; });
            if (it == pendentes.end()) continue;
            ++encontrados;
            const Documento& d = *it;
            std::unique_ptr<integracao::murave::TEnvio> envio;
            try {
                if (d.tipo == "Edital") {
                    std::string pdf;
                    const int tipoPdf = CarregaPdfEdital(Conexao(), Transacao(), d.proclic, d.empresa, &pdf);
                    if (fase4::ClassificarPdfEdital(tipoPdf, ModalidadeDoEdital(d.json)) == 2)
                        throw std::runtime_error(
                            "Não há um arquivo PDF do edital vinculado aos documentos desta licitação. Na contratação "
                            "direta servem também o aviso, o termo de referência ou o ato que autoriza a contratação.");
                    envio = murave.Edital(p.email, p.senha, d.json, tipoPdf == 0 ? nullptr : &pdf, d.ambiente);
                } else if (d.tipo == "Licitacao") {
                    envio = murave.Licitacao(p.email, p.senha, d.json, d.ambiente);
                } else if (d.tipo == "Ata") {
                    envio = murave.Ata(p.email, p.senha, d.json, d.ambiente);
                } else if (d.tipo == "Ajuste") {
                    envio = murave.Ajuste(p.email, p.senha, d.json, d.ambiente);
                } else if (d.tipo == "Empenho") {
                    envio = murave.Empenho(p.email, p.senha, d.json, d.ambiente);
                } else {
                    throw std::runtime_error("Tipo de documento desconhecido para envio: " + d.tipo);
                }
            } catch (const std::exception& e) {
                const std::string mensagem = e.what();
                if (ErroQueParaOEnvio(mensagem)) throw;
                grava(Transacao(), d.chave, nullptr, "Invalido", mensagem);
                continue;
            }
            // Accepted: recorded at once and for good.
            db::Transaction curta(Conexao());
            curta.Start();
            try {
                grava(curta, d.chave, &envio->Protocolo, "Recebido",
                      std::string("[b][color=") + kAmbar + "]" + envio->Mensagem + "[/color][/b]");
                curta.Commit();
            } catch (...) {
                if (curta.IsActive()) curta.Rollback();
                throw;
            }
        }

        if (encontrados == 0) {
            DesfazTransacao();
            avisos.Notification(TipoNotificacao::Aviso, "Nenhum documento pendente foi localizado para envio.");
            return;
        }
        ConfirmaTransacao();
        try {
            avisos.AtualizaDataSets();
        } catch (...) {
        }
        avisos.Notification(TipoNotificacao::Informacao, "Todos os documentos foram enviados!");
    } catch (const std::exception& e) {
        try {
            DesfazTransacao();
        } catch (...) {
        }
        avisos.Notification(TipoNotificacao::Erro, std::string("Erro ao enviar o documento: ") + e.what());
    }
}

}  // namespace qvor::murave::servicos
