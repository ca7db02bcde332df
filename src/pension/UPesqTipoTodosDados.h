// The data of the generic type picker: the list CdsTipo (rebuilt at every showing) filled from the caller's
// form name, the search tags and the search filter (C++ predicates over the rows), the confirmation rule of
// MS entities, the supplier-number query and the legal-basis check of a court code. No widgets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"

namespace qvor::pension {

// What the picker needs of the client record and the database.
struct TContextoPesqTipo {
    std::string Estado;                   // client's state, two letters (CADCLI.EST)
    std::string Exercicio;                // fiscal year, four digits
    db::Connection* Conexao = nullptr;    // main connection (supplier type, history, supplier numbers)
    std::function<std::string(std::string_view alias, std::string_view conj)> FiltraDB;  // partition condition
};

// The grid adjustments a list asks for after filling.
enum class TAjusteGrade {
    Nenhum,
    CessaoMO,         // titles "Código" / "Descrição", description 470, modality and source hidden
    Reinf,            // the same with a description of 720 and the window 250 pixels wider
    Retencao,         // the Reinf adjustment with the titles "% Retenção" and "Casos previstos"
    Fornecedores,     // "CPF/CNPJ" 115, "Razão Social / Nome" 500, modality hidden, "Fonte" 100, +150, focus
};

struct TListaEscolhida {
    std::string Titulo = "  Tipos";
    std::string CaptionJanela;          // non-empty: the window's caption instead of the product's
    TAjusteGrade Ajuste = TAjusteGrade::Nenhum;
    bool AbrirDetalhe = false;          // the detail panel opened (legal bases)
    bool UsaConsultaFornecedores = false;  // the grid shows QrFornecedores instead of CdsTipo
};

// One history source the legal-basis list may read: table, column and the fixed extra condition.
struct TParHistorico {
    std::string Tabela, Campo, Criterio;
};
// The history sources accepted from callers (table, column and condition must match one of them).
const std::vector<TParHistorico>& HistoricosPermitidos();

class TDadosPesqTipoTodos {
public:
    explicit TDadosPesqTipoTodos(TContextoPesqTipo contexto);
    ~TDadosPesqTipoTodos();

    // Set by the caller before showing.
    std::string FormVindo, Param1, Param2;
    std::string FundamentoLegal, Inciso, CodigoLocateAbertura, HistoricoTabela, HistoricoCampo, CriterioSQL;

    db::MemTable CdsTipo{"CdsTipo"};
    // The supplier-number list (FRMDETSERVICOSIRAMPLO_F2); open only for that list.
    datamodules::TQueryPrograma QrFornecedores;
    // The dataset the grid shows: QrFornecedores for the supplier-number list, CdsTipo otherwise.
    db::Dataset& DataSetGrade();

    // The showing: recreates CdsTipo, fills the list of FormVindo, goes to the first row and positions on
    // CodigoLocateAbertura (code, then description, ignoring case).
    TListaEscolhida Preparar();

    // The search filter from the filter edit's text; every term must be in a row's tags.
    void AplicarFiltro(std::string_view texto);
    // Whether the current row may be confirmed; when not, `aviso` gets the warning to show.
    bool PodeConfirmar(std::string& aviso);
    // The closing of the window: the six text properties cleared.
    void LimparPropriedades();
    // Title-click sorting by a column's field.
    void Ordenar(const std::string& campo);

    // Appends a row (code, description) and builds its tags: the window's append procedure.
    void Acrescentar(const std::string& codigo, const std::string& descricao, const std::string& detalhado = {},
                     const std::string& modalidade = {}, const std::string& fonte = {});

    // Class services.
    static void ListarTipoNotaPB2027(std::vector<std::string>& lista);
    // Appends the fiscal document types of the state into any dataset with Codigo and Descr (and builds the
    // tags when it has TagsPesquisa).
    static void PreencherTipoDocFiscal(db::Dataset& destino, std::string_view estado, std::string_view exercicio);
    // Whether the code is one of the court codes of the client's legal bases for the kind and year (leading
    // zeros ignored on both sides).
    static bool VerificarIncisoValidoTCE_UF(const TContextoPesqTipo& contexto, std::string_view codigoInciso,
                                            std::string_view fundamentoLegal);
    // The search tags of the current row of a dataset with the picker's fields.
    static void AtualizarTagsPesquisa(db::Dataset& ds);
    // The history read against a given list of accepted sources (HistoricosPermitidos in the window).
    void PreencherHistorico(const std::vector<TParHistorico>& permitidos);

    const std::string& FiltroSemCodigoAtual() const { return filtroSemCodigo_; }

private:
    void Criar();
    void PreencherTipoFundoInvest();
    void PreencherTipoNotaPB2027();
    void PreencherTipoSerieDocFiscal();
    void PreencherTipoServicosCessaoMO();
    void PreencherIndicativoAquisicaoRural();
    void PreencherPercentuaisRetencaoAdicionalLayout();
    void PreencherIndicativoObra();
    void PreencherTipoCompraDireta_MT(TListaEscolhida& lista);
    void PreencherTipoAtualizacaoOrcamentaria_PR();
    void PreencherTipoSituacaoConvenio_PR();
    void PreencherTipoExecucaoAntecipada_PR();
    void PreencherDetalhamentoIRAmplo();
    void PreSelecionar();
    std::string Filtro(std::string_view alias) const;
    int Ano() const;

    TContextoPesqTipo contexto_;
    std::string filtroSemCodigo_;
    bool usaFornecedores_ = false;
};

}  // namespace qvor::pension
