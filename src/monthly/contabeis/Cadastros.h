#pragma once
// The accounting-registers document of one month (CadastrosContabeis): the registers the month's accounting
// used for the first time or, in the re-send form, the records marked for re-sending in the month.
//
//   monthly::OpcoesCadastros o;  o.baseNamespace = base;  o.salvador = &salvador;
//   monthly::cadastros(mensais, "N", o);   // the normal form; "S": the re-send form
//
// The frame runs the register sections in the document's order (application codes, bank accounts,
// suppliers, commitment histories, agreements, contracts, their amendments, parliamentary amendments; see
// EscritorCadastros.h). Data errors are logged in the error memo and mark the section's row; a failure ends
// the call with an "ERRO: " line and no file.
#include <filesystem>
#include <string>

#include "monthly/xml/DocumentoMensal.h"

namespace qvor::monthly {

class TdmMensais;

struct OpcoesCadastros {
    std::string baseNamespace;              // the court's namespace base (setting)
    xml::ISalvadorXML* salvador = nullptr;  // the shared XML file saver (required)
};

struct ResultadoCadastros {
    bool gravado = false;
    std::filesystem::path arquivo;
    int elementos = 0;  // register elements written
};

ResultadoCadastros cadastros(TdmMensais& mensais, const std::string& Reenvio, const OpcoesCadastros& opcoes);

// The operation of every register of the normal form.
std::string TipoReenvioPadrao();
// The application-code groups the registers document takes in its normal form.
bool GrupoCadastroAplicacao(const std::string& grupo);
// The current-account kind of a bank account by the first four characters of its ledger account (a number;
// std::invalid_argument otherwise).
int TipoContaCorrente(const std::string& balco);

}  // namespace qvor::monthly
