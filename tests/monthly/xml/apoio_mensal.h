#pragma once

// Helpers shared by the monthly document tests: the request of a fixed entity and month, a notifier that
// records what it was asked to show, and reading a written file back.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "monthly/xml/DocumentoMensal.h"

namespace qvor::monthly::xml::teste {

inline constexpr const char* kBase = "http://tribunal.test";

inline PedidoDocumentoMensal Pedido(TDocumentoMensal documento, int mes, const char* tipo = kTipoBalanceteIsolado) {
    PedidoDocumentoMensal p;
    p.documento = documento;
    p.mes = mes;
    p.tipoPacote = tipo;
    p.anoExercicio = 2026;
    p.anoLayout = 2026;
    p.entidadeTribunal = 12;
    p.entidade = "1";
    p.municipio = "6291";
    p.dataCriacao = "2026-04-05";
    p.baseNamespace = kBase;
    return p;
}

struct NotificadorGravado : shell::INotificador {
    std::vector<std::string> avisos;
    std::vector<std::string> aguardes;
    int fechados = 0;
    void MostraAviso(const std::string& texto) override { avisos.push_back(texto); }
    void MostraAguarde(const std::string& texto) override { aguardes.push_back(texto); }
    void FechaAguarde() override { ++fechados; }
};

inline std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qvor::monthly::xml::teste
