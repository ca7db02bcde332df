// Shared pieces of the report tests: the Qt application and a scripted interaction.
#pragma once

#include "shell/relatorios/Interacao.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qvor::shell::relatorios::teste {

// Stands in for the user: questions are answered from fields the test fills beforehand, and what
// was asked is kept for later checks, so no dialog opens.
class InteracaoRoteirizada : public IInteracaoRelatorios {
public:
    // Taken from the front, one per question. An empty queue and a stored nullopt both reach the
    // caller as no answer.
    std::deque<std::optional<std::string>> textos;   // answers of the input boxes
    std::vector<std::string> prompts;
    int escolhaLayout = 0;
    std::vector<std::vector<EntradaEscolha>> escolhas;
    std::optional<std::vector<bool>> colunas;        // ticks of the column chooser; nothing: Cancel
    int edicoes = 0;
    // Answers both the save and the open question; unset means no file was chosen.
    std::optional<std::string> arquivo;
    std::string copiado;

    std::optional<std::string> PedeTexto(const std::string&, const std::string& prompt, const std::string&) override {
        prompts.push_back(prompt);
        if (textos.empty()) return std::nullopt;
        auto r = textos.front();
        textos.pop_front();
        return r;
    }
    int EscolheLayout(const std::vector<EntradaEscolha>& e, bool) override {
        escolhas.push_back(e);
        return escolhaLayout;
    }
    bool EscolheColunas(std::vector<std::pair<std::string, bool>>& itens) override {
        if (!colunas) return false;
        // Stops at the shorter list: with three columns and two ticks, the third column keeps the
        // tick it came with.
        for (std::size_t i = 0; i < itens.size() && i < colunas->size(); ++i) itens[i].second = (*colunas)[i];
        return true;
    }
    bool EditaLayout(report::Relatorio& r) override {
        ++edicoes;
        // The hook changes the caller's report in place before true is returned; without a hook
        // the edit is accepted unchanged.
        if (aoEditar) aoEditar(r);
        return true;
    }
    std::function<void(report::Relatorio&)> aoEditar;  // what the user does in the editor
    std::optional<std::string> ArquivoSalvar(const std::string& filtro, const std::string& proposto) override {
        filtros.push_back(filtro);
        propostos.push_back(proposto);
        return arquivo;
    }
    std::optional<std::string> ArquivoAbrir(const std::string&) override { return arquivo; }
    void CopiaTexto(const std::string& t) override { copiado = t; }
    std::vector<std::string> propostos;
    std::vector<std::string> filtros;
};

}  // namespace qvor::shell::relatorios::teste
