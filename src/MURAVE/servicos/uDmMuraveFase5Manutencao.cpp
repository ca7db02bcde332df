/*
 * Gives the Fase 5 batch maintenance its table definition and exposes the queries of the shared
 * batch object under the module's own names. The definition fixes the order of the five document
 * kinds, and the constructor binds each query by that position. While the module lives it is
 * subscribed to the changed-batch notice of Fase 5, which reloads the open document queries; the
 * destructor ends the subscription.
 */
#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace qvor::murave::servicos {
namespace {

TDmMuraveFase5Manutencao* instancia = nullptr;

}  // namespace

// The order of the kinds is a contract: position 0 is "Contrato de Gestao" in the kind list, in
// the query names and in Documentos(0) of the constructor, and so on up to 4. Moving a kind means
// changing all three.
const TDefinicaoLotes& DefinicaoLotesFase5() {
    // earlier batches of the same partition holding a delivered document of the same agreement and kind
    static const TDefinicaoLotes d{
        "ZMV_FASE5_LOTE_ENVIO",
        "PK_ZMV_FASE5_LOTE_ENVIO",
        "LE.PK_ZMV_FASE5_LOTE_ENVIO, LE.DB, LE.CODIGO, LE.ENTIDADE, LE.ENTIDADE_NOME, LE.ENTIDADE_CNPJ, LE.EMPRESA, "
        "LE.EMPRESA_NOME, LE.EMPRESA_CNPJ, LE.DTLAN, LE.LOGIN, LE.NOME, LE.CPF, LE.AMBIENTE, "
        "CAST(LE.DTLAN AS DATE) AS DTGERACAO",
        "ZMV_FASE5_LOTE_DOC",
        "PK_ZMV_FASE5_LOTE_DOC",
        "FK_ZMV_FASE5_LOTE_ENVIO",
        "DOC.PK_ZMV_FASE5_LOTE_DOC, DOC.DB, DOC.FK_ZMV_FASE5_LOTE_ENVIO, DOC.TIPO, DOC.CODIGO, DOC.COD_CADCONV, "
        "DOC.JSON, DOC.PROTOCOLO, DOC.DTENVIO, DOC.STATUS, DOC.DTSTATUS, DOC.MENSAGEM, DOC.COD_AJUSTE, "
        "COALESCE((SELECT FIRST 1 C.NUMCONV FROM CADCONV C WHERE C.CONVENIO = DOC.COD_CADCONV AND C.DB = DOC.DB "
        "ORDER BY C.PK_CADCONV), '') AS NUMCONV, LE.AMBIENTE, "
        "CASE WHEN EXISTS (SELECT 1 FROM ZMV_FASE5_LOTE_DOC D2 INNER JOIN ZMV_FASE5_LOTE_ENVIO L2 "
        "ON L2.PK_ZMV_FASE5_LOTE_ENVIO = D2.FK_ZMV_FASE5_LOTE_ENVIO WHERE D2.COD_CADCONV = DOC.COD_CADCONV "
        "AND D2.TIPO = DOC.TIPO AND D2.STATUS IN ('Armazenado', 'Manual', 'Validado') AND L2.DTLAN < LE.DTLAN "
        "AND D2.DB = DOC.DB AND L2.DB = DOC.DB) THEN 'S' ELSE 'N' END AS RETIFICADO",
        {"Contrato de Gestao", "Convenio", "Termo de Fomento", "Termo de Colaboracao", "Termo de Parceria"},
        "MURAVE_F5_MANUAL",
        "marcar documentos como enviados manualmente",
        PerguntaEnvioManual(),
        {"qryEditLoteContratoGestao", "qryEditLoteConvenio", "qryEditLoteTermoFomento", "qryEditLoteTermoColaboracao",
         "qryEditLoteTermoParceria"},
    };
    return d;
}

// The phrase is given without accents, together with the pairs that reduce "já existe uma
// prestação de contas" to it.
bool OfereceMarcacaoManual(const std::string& mensagem, const std::string& status) {
    return MensagemOfereceMarcacao(mensagem, status, "ja existe uma prestacao de contas", "Rejeitado",
                                   {{"á", "a"}, {"ç", "c"}, {"ã", "a"}});
}

// The query members refer to objects owned by lotes_ and are valid only as long as it is. The
// notice captures `this`, so it must be cancelled before the module goes. The newest module
// becomes the one Instancia() returns.
TDmMuraveFase5Manutencao::TDmMuraveFase5Manutencao(db::Connection& conexao, TPodeOuAvisa podeOuAvisa, int particao)
    : TModuloInicial("TDmMuraveFase5Manutencao"),
      lotes_(conexao, DefinicaoLotesFase5(), std::move(podeOuAvisa), particao),
      qryEditLotesEnvio(lotes_.Lote()),
      qryEditLoteContratoGestao(lotes_.Documentos(0)),
      qryEditLoteConvenio(lotes_.Documentos(1)),
      qryEditLoteTermoFomento(lotes_.Documentos(2)),
      qryEditLoteTermoColaboracao(lotes_.Documentos(3)),
      qryEditLoteTermoParceria(lotes_.Documentos(4)),
      qryUpdateManual(lotes_.UpdateManual()),
      inscricao_(InscreveLotesAlterados(FaseEnvio::Fase5, [this] { AtualizaDocumentos(); })) {
    instancia = this;
}

TDmMuraveFase5Manutencao::~TDmMuraveFase5Manutencao() {
    CancelaLotesAlterados(inscricao_);
    // Cleared only if it still points here: when a second module was created meanwhile, destroying
    // the first leaves the second registered.
    if (instancia == this) instancia = nullptr;
}

TDmMuraveFase5Manutencao* TDmMuraveFase5Manutencao::Instancia() { return instancia; }

// Each query has its own try, so a failure in one kind does not keep the others from being
// reloaded. Closed queries stay closed.
void TDmMuraveFase5Manutencao::AtualizaDocumentos() {
    for (size_t n = 0; n < lotes_.QuantidadeTipos(); ++n) {
        db::Query& q = lotes_.Documentos(n);
        try {
            if (!q.IsOpen()) continue;
            q.Close();
            q.Open();
        } catch (...) {
        }
    }
}

std::string TDmMuraveFase5Manutencao::qryEditLoteAMBIENTEGetText(const db::Field& campo) {
    return TDmMuraveFase4Manutencao::qryEditLoteAMBIENTEGetText(campo);
}

// Anything but "S" reads as "Não", NULL included.
std::string TDmMuraveFase5Manutencao::qryEditLoteRETIFICADOGetText(const db::Field& campo) {
    return !campo.IsNull() && campo.AsString() == "S" ? "Sim" : "Não";
}

}  // namespace qvor::murave::servicos
