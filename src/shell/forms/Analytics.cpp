/*
 * Hands out the current analytics object through an atomic pointer, falling back to a do-nothing
 * one.
 */
#include "shell/forms/Analytics.h"

#include <atomic>

namespace qvor::shell {

namespace {

class AnalyticsNulo : public IAnalytics {
public:
    void PaginaVista(const std::string&, const std::string&) override {}
};

std::atomic<IAnalytics*> g_analytics{nullptr};

}  // namespace

IAnalytics& ClienteAnalytics() {
    static AnalyticsNulo nulo;
    IAnalytics* a = g_analytics.load();
    return a ? *a : nulo;
}

// Neither object is deleted here, so an installed one must outlive its use.
IAnalytics* DefineClienteAnalytics(IAnalytics* a) { return g_analytics.exchange(a); }

}  // namespace qvor::shell
