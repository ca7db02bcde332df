/*
 * Defines two result objects, one for expense and one for revenue, each as an abstract interface
 * with one final implementation that just stores four strings. IPCASP hands them out through the
 * shared pointers declared at the end, so everyone holding the same pointer sees a change made
 * through a setter.
 */
#pragma once
// Results of the expense and revenue code lookups.

#include <memory>
#include <string>

namespace qvor::pcasp {

// Each side, debit and credit, has an account and a filter. The getters return by value, so a text
// already read is not affected by a later setter or by the end of the object.
class IPCASPDespesaResult {
public:
    // Virtual so that an implementation can be destroyed through a pointer to the interface.
    virtual ~IPCASPDespesaResult() = default;
    virtual std::string GetContaDebito() const = 0;
    virtual std::string GetFiltroDebito() const = 0;
    virtual std::string GetContaCredito() const = 0;
    virtual std::string GetFiltroCredito() const = 0;
    // The four values are set independently: a new account leaves the filter of the same side as
    // it was.
    virtual void SetContaDebito(const std::string& valor) = 0;
    virtual void SetContaCredito(const std::string& valor) = 0;
    virtual void SetFiltroDebito(const std::string& valor) = 0;
    virtual void SetFiltroCredito(const std::string& valor) = 0;
};

// Starts with four empty strings, and the setters store any text without checking it, so an empty
// value may mean that nothing was set. There is no locking; threads that share an object must
// coordinate their writes themselves.
class TPCASPDespesaResult final : public IPCASPDespesaResult {
public:
    std::string GetContaDebito() const override { return FContaDebito; }
    std::string GetFiltroDebito() const override { return FFiltroDebito; }
    std::string GetContaCredito() const override { return FContaCredito; }
    std::string GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const std::string& valor) override { FContaDebito = valor; }
    void SetContaCredito(const std::string& valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const std::string& valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const std::string& valor) override { FFiltroCredito = valor; }

private:
    std::string FFiltroCredito;
    std::string FFiltroDebito;
    std::string FContaCredito;
    std::string FContaDebito;
};

// Accounts and filters pair up by their suffix, _V or _C. Nothing here enforces the pairing, so
// code that replaces an account must also replace its filter where the two belong together.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual std::string GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual std::string GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual std::string GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual std::string GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const std::string& valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const std::string& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const std::string& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const std::string& valor) = 0;
};

// Keeps the same contract as the expense result: empty until set, copied on the way in and on the
// way out.
class TPCASPReceitaResult final : public IPCASPReceitaResult {
public:
    std::string GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    std::string GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    std::string GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    std::string GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const std::string& valor) override { FCONTA_BALCO_PATRIM_V = valor; }
    void SetCONTA_BALCO_PATRIM_C(const std::string& valor) override { FCONTA_BALCO_PATRIM_C = valor; }
    void SetFILTRO_BALCO_PATRIM_V(const std::string& valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
    void SetFILTRO_BALCO_PATRIM_C(const std::string& valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

private:
    std::string FCONTA_BALCO_PATRIM_V;
    std::string FFILTRO_BALCO_PATRIM_V;
    std::string FCONTA_BALCO_PATRIM_C;
    std::string FFILTRO_BALCO_PATRIM_C;
};

using IPCASPDespesaResultPtr = std::shared_ptr<IPCASPDespesaResult>;
using IPCASPReceitaResultPtr = std::shared_ptr<IPCASPReceitaResult>;

}  // namespace qvor::pcasp
