#pragma once
// The page views the forms report while a recorder is alive: it installs itself as the analytics client
// and puts the previous one back when it goes.
#include <string>
#include <vector>

#include "shell/forms/Analytics.h"

namespace qvor::testes {

class AnalyticsGravado final : public shell::IAnalytics {
public:
    AnalyticsGravado() : anterior_(shell::DefineClienteAnalytics(this)) {}
    ~AnalyticsGravado() override { shell::DefineClienteAnalytics(anterior_); }
    AnalyticsGravado(const AnalyticsGravado&) = delete;
    AnalyticsGravado& operator=(const AnalyticsGravado&) = delete;

    void PaginaVista(const std::string& pagina, const std::string& titulo) override {
        paginas.push_back(pagina);
        titulos.push_back(titulo);
    }

    std::vector<std::string> paginas, titulos;

private:
    shell::IAnalytics* anterior_;
};

}  // namespace qvor::testes
