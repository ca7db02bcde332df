#pragma once
// The one error report of the generation screens (planning, monthly, bid documents): A4 with 6.35 mm margins;
// the header holds the client's name, tax number and address (CADCLI.CLNT1, CGC, ENDERE), the title
// "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS MURAVE", the monthly screen's month line when given,
// and a rule; the detail band is the memo "MemoErros" with the error log's lines, stretching over as many pages
// as it needs; the footer holds a rule and the page number with the page count. An empty log prints a blank
// page. No widgets.
#include <memory>
#include <string>

#include "platform/report/Relatorio.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::shell {

inline constexpr const char* kTituloRelatorioErros = "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS MURAVE";

struct ClienteRelatorioErros {
    std::string CLNT1, CGC, ENDERE;
};

// The client's name, tax number and address from the client query (opened when closed).
ClienteRelatorioErros ClienteDoRelatorioErros(datamodules::TDM& dm);

// The error log's text as the report's one record (field "LINHAS").
class TFonteRelatorioErros final : public report::IFonteDados {
public:
    explicit TFonteRelatorioErros(std::string texto) : texto_(std::move(texto)) {}
    int Registros() override { return 1; }
    void Posiciona(int) override {}
    report::ValorCampo Valor(const std::string&) override;
    int Posicao() override { return 0; }
    void Restaura(int) override {}
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
};

// Builds the report into `r` (replacing what it held) over `dados` (owned by the caller, outliving `r`'s use).
// `linhaMes`: the monthly screen's month of reference ("MÊS DE REFERÊNCIA: " + it); empty: no such line.
void MontaRelatorioErros(report::Relatorio& r, const ClienteRelatorioErros& cliente, report::IFonteDados* dados,
                         const std::string& linhaMes = {});

}  // namespace qvor::shell
