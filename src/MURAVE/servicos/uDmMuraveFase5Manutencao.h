#pragma once
// The Fase 5 batch maintenance: one send batch of the third-sector accountability documents with its
// documents grouped by agreement kind, and the marking of one refused document as delivered by other
// means. It is the shared batch maintenance (TManutencaoLotes) over the Fase 5 batch tables.
//
// Every document row carries the agreement's NUMCONV (empty when the agreement is gone), the batch's
// AMBIENTE and RETIFICADO: "S" when an earlier batch of the same partition holds a delivered document
// ("Armazenado", "Manual" or "Validado") of the same agreement and kind, else "N".
#include <cstdint>
#include <string>

#include "MURAVE/servicos/Envio.h"
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"

namespace qvor::murave::servicos {

// The Fase 5 batch tables and texts (permission MURAVE_F5_MANUAL).
const TDefinicaoLotes& DefinicaoLotesFase5();

// Whether the court's answer of a document offers marking it as delivered by hand: the status is
// exactly "Rejeitado" and the message, lower-cased and with "á", "ç" and "ã" read as "a", "c" and "a",
// says that an accountability already exists.
bool OfereceMarcacaoManual(const std::string& mensagem, const std::string& status);

class TDmMuraveFase5Manutencao : public TModuloInicial {
    TManutencaoLotes lotes_;  // first: the query references below point into it

public:
    TDmMuraveFase5Manutencao(db::Connection& conexao, TPodeOuAvisa podeOuAvisa, int particao = -1);
    ~TDmMuraveFase5Manutencao();
    TDmMuraveFase5Manutencao(const TDmMuraveFase5Manutencao&) = delete;
    TDmMuraveFase5Manutencao& operator=(const TDmMuraveFase5Manutencao&) = delete;
    // The program's instance (the last one created and not yet freed); nullptr without one.
    static TDmMuraveFase5Manutencao* Instancia();

    void LoadLote(std::int64_t AValue) { lotes_.LoadLote(AValue); }
    void MarcarEnvioManual(std::int64_t pPrimary, std::optional<db::Value> statusMostrado = std::nullopt) {
        lotes_.MarcarEnvioManual(pPrimary, std::move(statusMostrado));
    }
    // Reopens the document queries that are open (after a send or a consult); errors are ignored.
    void AtualizaDocumentos();
    // "1 - Homologação", "2 - Produção", otherwise empty.
    static std::string qryEditLoteAMBIENTEGetText(const db::Field& campo);
    // "Sim" for "S", otherwise "Não".
    static std::string qryEditLoteRETIFICADOGetText(const db::Field& campo);

    db::Query& qryEditLotesEnvio;
    db::Query& qryEditLoteContratoGestao;
    db::Query& qryEditLoteConvenio;
    db::Query& qryEditLoteTermoFomento;
    db::Query& qryEditLoteTermoColaboracao;
    db::Query& qryEditLoteTermoParceria;
    db::Query& qryUpdateManual;

    TManutencaoLotes& Lotes() { return lotes_; }

private:
    TInscricaoLotes inscricao_;
};

}  // namespace qvor::murave::servicos
