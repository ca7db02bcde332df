#pragma once
// The XML data packet of an in-memory table, as the QVOR programs store small documents (recent files,
// report signatures, the court's chart file): <DATAPACKET Version="2.0"> with the field list in METADATA
// and one ROW element per row, each value an attribute.
#include <string>

#include "platform/db/MemTable.h"

namespace qvor::datamodules {

// The packet of the table's visible rows (UTF-8 text).
std::string SalvaPacoteDados(db::Dataset& tabela);
// Replaces the table's structure and rows with the packet's; raises std::runtime_error for a text that
// is not a data packet.
void CarregaPacoteDados(db::MemTable& tabela, const std::string& pacote);

}  // namespace qvor::datamodules
