// The layout manager: lists the stored variants of one report, previews the one selected and runs
// the actions "Incluir", "Alterar", "Excluir", "Renomear", "Copiar", "Salvar em Arquivo",
// "Carregar de Arquivo", "Padrão", "Original" and "Ok". The logic lives here, without widgets; the
// window (TFRelatorio) only forwards its buttons. Every change is written at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/UdmRelatorios.h"

class QWidget;

namespace qvor::shell::relatorios {

enum class EstadoEntrada { Listado, Carregado };

struct EntradaLista {
    LinhaLayout linha;
    EstadoEntrada estado = EstadoEntrada::Listado;
};

class TGerenciadorLayouts {
public:
    TGerenciadorLayouts(TArmazemLayouts& armazem, const std::string& formulario, const std::string& arquivo,
                        report::Relatorio& relatorio, report::Relatorio& original,
                        const std::string& pastaLayouts = {});

    void Preenche();
    const std::vector<EntradaLista>& Entradas() const { return entradas_; }
    int Selecionada() const { return selecionada_; }
    // Makes an entry current and loads its layout into the report (true when it loaded).
    bool Seleciona(int indice);

    void Incluir();
    void Alterar();
    void Excluir();
    void Renomear();
    void Copiar();
    void SalvarEmArquivo();
    void CarregarDeArquivo();
    void Padrao();
    void Original();
    void Ok();

    // Edit state: from "Incluir" until "Padrão", "Original" or "Ok" return the screen to browsing (the
    // status line's "Cancelar" is off while editing).
    bool EmEdicao() const { return emEdicao_; }
    // True once after a deleted entry: the preview it showed is to be cleared.
    bool TomaPreviaDescartada() { return std::exchange(previaDescartada_, false); }

    // Whether selecting an entry lays out its preview: always for the screens' reports; for the grids' ones
    // only while the report's data are active (a data source over an open data set).
    bool PreviaAtiva() const;
    const std::string& Formulario() const { return formulario_; }
    bool Grade() const { return armazem_.Variante() == VarianteLayouts::Grade; }
    report::Relatorio& RelatorioAtual() { return relatorio_; }

private:
    const EntradaLista* Atual() const;
    bool Grava(const std::function<void()>& acao);
    void AvisoCancelar();
    void AvisoProtegido(const std::string& texto);

    TArmazemLayouts& armazem_;
    std::string formulario_;
    std::string arquivo_;
    report::Relatorio& relatorio_;
    report::Relatorio& original_;
    std::vector<EntradaLista> entradas_;
    int selecionada_ = -1;
    bool emEdicao_ = false;
    bool previaDescartada_ = false;
};

// Shows the manager window on a manager (modal); used by AbrirGerenciadorLayout.
void MostraGerenciador(TGerenciadorLayouts& g, QWidget* pai = nullptr);

}  // namespace qvor::shell::relatorios
