/*
 * Ties each section of the parent document to a checker through two overrides, the section code
 * and the accessor that fetches the member. Discounts and refunds share an abstract base that
 * holds the period and a set of keys, and supply just their own three rules. The analysis section
 * stands on its own, with an index of fiscal documents and two sets of keys as state shared by its
 * rules.
 */
#pragma once
// The discounts ("descontos"), the refunds ("devolucoes") and the public body's analysis of each fiscal
// document or payroll payment ("glosas"), which is cross-checked against "documentos_fiscais" and
// "pagamentos".
#include <map>
#include <optional>
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

// The discounts and the refunds: dated entries of the accountability period, each run through three rules.
class TFase5ValidacaoLancamentosPeriodo : public TFase5ValidacaoBase {
protected:
    // "oQue" names the section in the finding of a descriptor without year and month.
    TFase5ValidacaoLancamentosPeriodo(IFase5ValidacoesConformidade& AParent, const char* oQue)
        : TFase5ValidacaoBase(AParent), FOQue(oQue) {}
    bool ValidateRNXXX() override;
    void ValidarRegras() override;
    // Pure virtual, so a further section of dated entries can't be instantiated until it defines
    // these three rules.
    virtual void ValidateRN001(const JsonValue* e) = 0;
    virtual void ValidateRN002(const JsonValue* e) = 0;
    virtual void ValidateRN003(const JsonValue* e) = 0;

    std::set<TChave> FUniqueList;
    // The braces zero both days; they mean nothing until the period has been stored in them.
    Dia FInicioPeriodo{};
    Dia FFimPeriodo{};

private:
    // Just the pointer is kept, so the text must outlive the checker; both derived classes pass a
    // string literal, which lives as long as the program.
    const char* FOQue;
};

class TFase5ValidacaoDescontos final : public TFase5ValidacaoLancamentosPeriodo {
public:
    explicit TFase5ValidacaoDescontos(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoLancamentosPeriodo(AParent, "os descontos") {}

protected:
    std::string CodigoSecao() const override { return "DESCONTOS"; }
    const JsonValue* MembroSecao() const override { return FParent.Descontos(); }

private:
    void ValidateRN001(const JsonValue* e) override;
    void ValidateRN002(const JsonValue* e) override;
    void ValidateRN003(const JsonValue* e) override;
};

class TFase5ValidacaoDevolucoes final : public TFase5ValidacaoLancamentosPeriodo {
public:
    explicit TFase5ValidacaoDevolucoes(IFase5ValidacoesConformidade& AParent)
        : TFase5ValidacaoLancamentosPeriodo(AParent, "as devoluções") {}

protected:
    std::string CodigoSecao() const override { return "DEVOLUCOES"; }
    const JsonValue* MembroSecao() const override { return FParent.Devolucoes(); }

private:
    void ValidateRN001(const JsonValue* e) override;
    void ValidateRN002(const JsonValue* e) override;
    void ValidateRN003(const JsonValue* e) override;
};

class TFase5ValidacaoGlosas final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "GLOSAS"; }
    const JsonValue* MembroSecao() const override { return FParent.Glosas(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001();
    bool ValidateRN002(const TChave& chave);
    // An empty "bruto" is distinct from an amount of 0.0, so it has to be tested before the number
    // is read.
    void ValidateRN003(const JsonValue* e, std::optional<double> bruto);
    void ValidateRN004(const JsonValue* documento);
    void ValidateRN005(const JsonValue* documento);
    void ValidateRN006(const JsonValue* e, bool folha);
    bool ValidateRN007(const TChave& chave);
    void ValidateRN008(const JsonValue* e);
    void ValidateRN009();
    double ValorFolha(const JsonValue* e) const;
    std::string Caminho(const char* resto = "") const;

    std::set<TChave> FUniqueList;
    Dia FFimPeriodo{};
    // The map doesn't own the JSON nodes it points to, so the parsed document has to outlive it.
    std::map<TChave, const JsonValue*> FDocsFiscaisMap;
    std::set<TChave> FDocsAnalisados;
};

}  // namespace qvor::murave::fase5::validacoes
