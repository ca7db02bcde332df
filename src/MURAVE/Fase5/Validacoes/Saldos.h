/*
 * Declares three checkers that each name a section, fetch its JSON node from the parent and
 * override the base class's rule hooks. The numbered rules are private, so they are reached from
 * inside their own class. Sets and dates are working state of one run: the driver builds a new
 * checker for the section and destroys it after its Validate, so nothing carries over to another
 * section.
 */
#pragma once
// The money the partner organisation held and received: its bank balances ("disponibilidades"), the
// transfers received ("receitas") and the adjustments of earlier periods ("ajustes_saldo"). Object
// sections walking the lists they hold.
#include <optional>
#include <set>
#include <string>

#include "MURAVE/Fase5/Validacoes/Financeiro.h"

namespace qvor::murave::fase5::validacoes {

class TFase5ValidacaoDisponibilidades final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "DISPONIBILIDADES"; }
    const JsonValue* MembroSecao() const override { return FParent.Disponibilidades(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001(const JsonValue* saldo);

    // Being a field, it keeps its keys from one rule call to the next; a local set would forget
    // the earlier items.
    std::set<TChave> FUniqueList;
    // Borrowed pointer, null until assigned; this class never frees it.
    const JsonValue* FSaldos = nullptr;
};

class TFase5ValidacaoReceitas final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RECEITAS"; }
    const JsonValue* MembroSecao() const override { return FParent.Receitas(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001(const JsonValue* repasse);
    void ValidateRN002(const JsonValue* repasse);

    std::set<TChave> FUniqueList;
    Dia FInicioPeriodo{};
    Dia FFimPeriodo{};
};

class TFase5ValidacaoAjustesSaldo final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "AJUSTESSALDO"; }
    const JsonValue* MembroSecao() const override { return FParent.AjustesSaldo(); }
    bool ValidateRNXXX() override;
    void ValidarRegras() override;

private:
    void ValidateRN001();
    void ValidateRN002(const JsonValue* e);
    void ValidateRN003(const JsonValue* e);
    void ValidateRN004(const JsonValue* e);
    void ValidateRN005();
    void ValidateRN006(const JsonValue* e);
    void ValidateRN007(const JsonValue* e);
    void ValidateRN008(const JsonValue* e);
    void ValidateRN009();
    void ValidateRN010(const JsonValue* e);
    std::string Caminho(const char* resto = "") const;

    Dia FInicioPeriodo{};
    // Four separate sets, so one key may stand once in each: a key held in FUniqueRetRepasse is no
    // repeat in FUniqueIncRepasse.
    std::set<TChave> FUniqueRetRepasse;
    std::set<TChave> FUniqueIncRepasse;
    std::set<TChave> FUniqueRetPagamento;
    std::set<TChave> FUniqueIncPagamento;
};

}  // namespace qvor::murave::fase5::validacoes
