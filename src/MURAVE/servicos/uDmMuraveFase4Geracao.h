#pragma once
// The generation module of the Fase 4 submission. Here: the precedence rules the run checks for each
// selected record (the court accepts the documents of one bid only in the order Edital, Licitação, Ata
// or Ajuste, Empenho), the PNCP rule of contracts (RN023) and the ban on works already reported in the
// former Fase IV. Each rule answers at most one plain finding (message, instance path, hint), which the
// run turns into a blocking finding of the record.
//
// The rules query on the connection they are given (the run's own, never the main one from the run's
// thread), with the entity and the key bound; the waiting reasons come from the selection module's
// waiting expressions, so the selection list and the run agree.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/Types.h"
#include "MURAVE/servicos/Servicos.h"

namespace qvor::db {
class Connection;
}

namespace qvor::murave::servicos {

class TDmMuraveFase4Selecao;
struct TListaSelecao;

// The header of a batch as the generation screen gives it.
struct TCabecalhoLoteFase4 {
    std::string empresa;      // the entity code as typed (written as an integer)
    std::string empresaNome;  // as shown on the screen
    std::string empresaCnpj;
    std::string login;        // the current user's login; NOME and CPF come from its SENHA row
    int ambiente = 1;
};

// A saved batch: its number, its key and the keys of its documents in status "Gerado" (ascending).
struct TLoteFase4Salvo {
    int codigo = 0;
    std::int64_t chave = 0;
    std::vector<std::int64_t> documentos;
};

// The longest record key a batch document holds (ZMV_FASE4_LOTE_DOC.PROCLIC).
inline constexpr size_t kTamanhoChaveLoteFase4 = 20;

// What a rule works with: the run's connection, the entity code of the generation screen (text), the
// environment (1 or 2) and the partition (-1: none).
struct TContextoRegrasFase4 {
    db::Connection* conexao = nullptr;
    std::string empresa;
    int ambiente = 1;
    int particao = -1;
};

// The entity code as an integer: trimmed, -1 when it is not a whole number.
int EntidadeDasRegras(const std::string& empresa);

class TDmMuraveFase4Geracao : public TModuloInicial {
public:
    explicit TDmMuraveFase4Geracao(const TDmMuraveFase4Selecao& selecao);

    // The precedence rules: a finding at "#.precedencia" while the earlier document is not stored.
    std::optional<TError> PrecedenciaLicitacao(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaAta(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaAjuste(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    std::optional<TError> PrecedenciaEmpenho(const TContextoRegrasFase4& ctx, const std::string& chave) const;

    // RN023 for a contract (after its precedence rule): a finding at "#.descritor.codigoContrato".
    std::optional<TError> RN023Ajuste(const TContextoRegrasFase4& ctx, const std::string& chave) const;
    // Works already reported in the former Fase IV (Edital and Licitação): "#.bloqueioObrasLegado".
    std::optional<TError> ObrasLegado(const TContextoRegrasFase4& ctx, const std::string& chave) const;

    // The two rules the selection's pre-check also asks: true with the message and the hint when they apply.
    bool ApontamentoRN023Ajuste(db::Connection& conexao, const std::string& AEmpresa, const std::string& AChave,
                                int AAmbiente, std::string& AMensagem, std::string& ADica, int particao = -1) const;
    bool ApontamentoObrasLegado(db::Connection& conexao, const std::string& AEmpresa, const std::string& AChave,
                                std::string& AMensagem, std::string& ADica, int particao = -1) const;

    // Saves the documents in the slots of the five lists (Edital, Licitação, Ata, Ajuste, Empenho) as one
    // batch in status "Gerado": header and every document in one transaction of `conexao`, the batch
    // number taken after reserving the batch table, the header's key from the insert. On success the
    // lists are cleared and nothing is returned; a failure writes nothing and returns the finding
    // "SalvarLote: <message>" at the root.
    std::optional<TError> SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase4& cabecalho,
                                     const std::array<TListaSelecao*, 5>& listas, TLoteFase4Salvo& lote,
                                     int particao = -1) const;

    // Why a record of a kind ("Licitacao", "Ata", "Ajuste", "Empenho") waits; empty when it does not.
    std::string MotivoAguardando(const TContextoRegrasFase4& ctx, const std::string& tipo,
                                 const std::string& chave) const;

private:
    const TDmMuraveFase4Selecao& selecao_;
};

}  // namespace qvor::murave::servicos
