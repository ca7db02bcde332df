#pragma once
// The usage-analytics object the forms report their page views to. Until the analytics client is
// installed, page views go nowhere.

#include <string>

namespace qvor::shell {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Returns at once; the hit itself is sent in the background by the client.
    virtual void PaginaVista(const std::string& pagina, const std::string& titulo) = 0;
};

// The single analytics object (a no-op one until DefineClienteAnalytics installs another).
IAnalytics& ClienteAnalytics();
// Installs `a` (nullptr: back to the no-op one); returns the previous (nullptr for the no-op one).
IAnalytics* DefineClienteAnalytics(IAnalytics* a);

}  // namespace qvor::shell
