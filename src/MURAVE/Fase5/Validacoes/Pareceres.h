#pragma once
// How the granting body judged the partnership: the three evaluation reports (one per kind of
// partnership, one checker with the report's parameters) and the conclusive opinion with its seven
// fixed declarations.
#include <string>
#include <vector>

#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::validacoes {

// What sets one evaluation report apart from the others.
struct TParametrosRelatorioAvaliacao {
    const char* membro;  // the document's member, also the head of every path
    const char* codigo;  // the section code
    const JsonValue* (IFase5ValidacoesConformidade::*acessor)() const;
    std::vector<TFase5DocumentoTipo> tiposAdmitidos;
    const char* mensagemTipo;  // the finding of a kind not admitted
    const char* aba;           // the tab the hints send to
};

class TFase5ValidacaoRelatorioAvaliacao : public TFase5ValidacaoBase {
public:
    TFase5ValidacaoRelatorioAvaliacao(IFase5ValidacoesConformidade& AParent, const TParametrosRelatorioAvaliacao& p)
        : TFase5ValidacaoBase(AParent), FParametros(p) {}

protected:
    std::string CodigoSecao() const override { return FParametros.codigo; }
    const JsonValue* MembroSecao() const override { return (FParent.*FParametros.acessor)(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    const TParametrosRelatorioAvaliacao& FParametros;
};

const TParametrosRelatorioAvaliacao& ParametrosRelatorioComissaoAvaliacao();
const TParametrosRelatorioAvaliacao& ParametrosRelatorioGovernamentalAnaliseExecucao();
const TParametrosRelatorioAvaliacao& ParametrosRelatorioMonitoramentoAvaliacao();

class TFase5ValidacaoRelatorioComissaoAvaliacao final : public TFase5ValidacaoRelatorioAvaliacao {
public:
    explicit TFase5ValidacaoRelatorioComissaoAvaliacao(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoRelatorioAvaliacao(AParent, ParametrosRelatorioComissaoAvaliacao()) {}
};

class TFase5ValidacaoRelatorioGovernamentalAnaliseExecucao final : public TFase5ValidacaoRelatorioAvaliacao {
public:
    explicit TFase5ValidacaoRelatorioGovernamentalAnaliseExecucao(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoRelatorioAvaliacao(AParent, ParametrosRelatorioGovernamentalAnaliseExecucao()) {}
};

class TFase5ValidacaoRelatorioMonitoramentoAvaliacao final : public TFase5ValidacaoRelatorioAvaliacao {
public:
    explicit TFase5ValidacaoRelatorioMonitoramentoAvaliacao(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoRelatorioAvaliacao(AParent, ParametrosRelatorioMonitoramentoAvaliacao()) {}
};

class TFase5ValidacaoParecerConclusivo final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "PARECERCONCLUSIVO"; }
    const JsonValue* MembroSecao() const override { return FParent.ParecerConclusivo(); }
    void ValidarRegras() override;

private:
    bool ValidateRN002(const JsonValue* declaracoes);
    void ValidateRN003(const JsonValue* declaracao);
    void ValidateRN004(const JsonValue* declaracao);
    void ValidateRN005(const JsonValue* declaracao);
};

}  // namespace qvor::murave::fase5::validacoes
