#pragma once
// The Fase 5 document windows: the maintenance window of one batch (its header, a page per agreement
// kind that has documents, each with its JSON view) and the batch search window of one agreement (its
// documents in every batch). Both are the shared document windows over the Fase 5 definitions: the
// third-sector batch tables, the Fase 5 service, login and information dialog, the exact status
// colours, and the manual mark for a document the court refused because an accountability already
// exists (maintenance only).
//
// The openers work over the program's modules created at start-up (TDmMuraveFase5Manutencao, the main
// connection) and the services registered by DefineServicosDocumentoFase5.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.h"

namespace qvor::db {
class Dataset;
class Connection;
}  // namespace qvor::db

namespace qvor::murave::servicos {
class TDmMuraveFase5Manutencao;
}

namespace qvor::murave::telas {

const TDefinicaoJanelaDocumentos& DefinicaoManutencaoFase5();
const TDefinicaoJanelaDocumentos& DefinicaoBuscaLoteFase5();

// The "Status" colour by the exact status: "Gerado" black; "Recebido" #FFC107; "Invalido" and
// "Rejeitado" #DC3545; "Validado", "Armazenado" and "Manual" #198754; nothing otherwise.
std::optional<QColor> CorStatusDocumentoFase5(const std::string& status);

// The Fase 5 services: TMURAVEServicoFase5, the Fase 5 login and information dialogs.
TServicosDocumentoLote ServicosDocumentoFase5(std::string arquivoMuraveIni);

class TFrmMuraveFase5Manutencao : public TFrmMuraveFase4Manutencao {
    Q_OBJECT
public:
    TFrmMuraveFase5Manutencao(servicos::TDmMuraveFase5Manutencao& dm, TServicosDocumentoLote servicos,
                              QWidget* parent = nullptr);
};

class TFrmMuraveFase5BuscaLote : public TFrmMuraveFase4BuscaLote {
    Q_OBJECT
public:
    TFrmMuraveFase5BuscaLote(db::Dataset& lotes, db::Connection& conexao, int particao,
                             TServicosDocumentoLote servicos, QWidget* parent = nullptr);
};

// The services the openers hand to the windows (the program registers them at start-up with its
// MURAVE.INI); none registered: ServicosDocumentoFase5 with no login file.
void DefineServicosDocumentoFase5(std::function<TServicosDocumentoLote()> servicos);

// Opens the maintenance window of a batch modally over the program's maintenance module; a batch that
// does not exist (or no module) shows the error and opens nothing.
void AbreManutencaoLoteFase5(QWidget* dono, std::int64_t lote);
// Opens the batch search window modally over the documents found for an agreement; after a send or a
// consult they are read again on `conexao` in the partition `particao` (-1: none).
void AbreBuscaLotesFase5(QWidget* dono, db::Dataset& lotes, db::Connection& conexao, int particao);
// Marks a document as delivered by hand through the program's maintenance module; errors are shown.
// Without `statusMostrado` the document must be in the module's open batch (the maintenance window);
// another screen hands the status it shows.
void MarcaEnvioManualFase5(std::int64_t documento, std::optional<std::string> statusMostrado = std::nullopt);

}  // namespace qvor::murave::telas
