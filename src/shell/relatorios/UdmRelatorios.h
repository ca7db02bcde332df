// Stored report layouts: variants of a report kept as rows of RB_RELATORIOS (template in LAYOUT, our
// own JSON format), one or more marked as the default (PADRAO = "S").
//
//   TdmRelatorios dm(ctx);                                   // screens' reports, partition-bound
//   dm.CarregarLayoutPadrao("FRMBALANCETE", rel);             // just before printing
//   TdmRelatoriosDBGrid g(ctx);                               // list reports built from grids
//
// Rows are addressed by PK_RB_RELATORIOS. Every change runs in a transaction of its own on the
// context's connection. A row whose layout is of another format is listed, described as such, and
// never loaded into a report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DateTime.h"
#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::db {
class Query;
class Dataset;
}

namespace qvor::shell::relatorios {

class DonoRelatorios;

enum class VarianteLayouts {
    Relatorios,   // reports of screens: rows of the current partition
    Grade,        // list reports of grids: rows of every partition, CODIGO 0, no DB written
};

struct LinhaLayout {
    int64_t pk = 0;
    int codigo = 0;
    std::string nome;
    db::TDateTime modificado = 0;
    std::string padrao;
    bool protegido = false;        // CHAVE_BRESANTO filled: supplied by the maker
    std::string formatoEstranho;   // "" our own format, else how the other format is described
    std::string DataHora() const;  // "DD/MM/YYYY HH:MM"
};

// The table's rows of one report, and the changes the manager writes.
class TArmazemLayouts {
public:
    TArmazemLayouts(const ContextoRelatorios& ctx, VarianteLayouts variante);

    std::vector<LinhaLayout> Lista(const std::string& formulario, const std::string& componente);
    std::vector<LinhaLayout> Padroes(const std::string& formulario, const std::string& componente);
    std::string Layout(int64_t pk);
    // A new variant (PASTA 0, TIPO 1, MODIFICADO now, PADRAO "N"); its key.
    int64_t Inclui(const std::string& formulario, const std::string& componente, const std::string& nome,
                   const std::string& layout);
    void GravaLayout(int64_t pk, const std::string& layout);
    void Renomeia(int64_t pk, const std::string& nome);
    void Exclui(int64_t pk);
    void DefinePadrao(int64_t pk, const std::string& padrao);
    void LimpaPadroes(const std::string& formulario, const std::string& componente);

    VarianteLayouts Variante() const { return variante_; }

private:
    std::vector<LinhaLayout> Consulta(const std::string& formulario, const std::string& componente, bool padroes);
    void Executa(const std::string& sql, const std::function<void(db::Query&)>& parametros);
    std::string Particao() const;
    const ContextoRelatorios& ctx_;
    VarianteLayouts variante_;
};

// The name as stored: NOME holds 60 characters.
std::string CortaNome(const std::string& nome);
// A name asked with the input box "Gerador de Relatórios"; refuses blank names; nothing on Cancel.
std::optional<std::string> PedeNomeRelatorio(const std::string& prompt, const std::string& inicial);
// The proposed export file name: the caption without , . : / * - ´ " ( ) [ ] { } |.
std::string SemSimbolos(const std::string& nome);

class TdmRelatorios {
public:
    explicit TdmRelatorios(const ContextoRelatorios& ctx = ContextoAtual(),
                           VarianteLayouts variante = VarianteLayouts::Relatorios);
    virtual ~TdmRelatorios() = default;

    // Replaces the report's layout with the stored default (asking which one when several are marked),
    // or leaves its own layout when none is. A default of another format raises report::ErroLayout.
    void CarregarLayoutPadrao(DonoRelatorios* form, const std::string& nomeLayout, report::Relatorio& relatorio);
    // Opens the manager on the variants of `relatorio` under the owner key; returns when it closes.
    void AbrirGerenciadorLayout(const std::string& formulario, const std::string& arquivo,
                                report::Relatorio& relatorio, report::Relatorio& original);

    TArmazemLayouts& Armazem() { return armazem_; }
    const ContextoRelatorios& Contexto() const { return ctx_; }

protected:
    // The last step of loading the default: opens the main data module's client record when closed.
    virtual void AposCarregar(DonoRelatorios* form);

private:
    const ContextoRelatorios& ctx_;
    TArmazemLayouts armazem_;
};

// The grid list reports' layouts: every partition, and the footer labels when DATAHORAREL is "S".
class TdmRelatoriosDBGrid : public TdmRelatorios {
public:
    explicit TdmRelatoriosDBGrid(const ContextoRelatorios& ctx = ContextoAtual())
        : TdmRelatorios(ctx, VarianteLayouts::Grade) {}

protected:
    void AposCarregar(DonoRelatorios* form) override;
};

// What a temporary form owns while a report is built and printed: the reports and their data sources.
class DonoRelatorios {
public:
    report::Relatorio& Novo(const std::string& nome);
    report::Relatorio* Procura(const std::string& nome);
    std::vector<std::unique_ptr<report::Relatorio>>& Relatorios() { return relatorios_; }
    report::IFonteDados& Fonte(db::Dataset& ds);

private:
    std::vector<std::unique_ptr<report::Relatorio>> relatorios_;
    std::vector<std::unique_ptr<report::IFonteDados>> fontes_;
};

}  // namespace qvor::shell::relatorios
