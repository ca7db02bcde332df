/*
 * Reads cells of a query result by row and column and converts them to text, to whole numbers or
 * to a null test. Access by name finds the column's position first and then goes through the
 * bounds-checked Valor, so a missing row or column raises EPCASPErro. The conversions choose by
 * the type the variant currently holds.
 */
#include "pcasp/DadosPCASP.h"

#include <cstdio>

#include "pcasp/PCASPUF.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp {

int TDadosPCASP::IndiceCampo(std::string_view nome) const {
    const std::string procurado = MaiusculasAscii(nome);
    for (size_t i = 0; i < Campos.size(); ++i) {
        // When two columns share a name the first one answers; the other can be read only by
        // position.
        if (MaiusculasAscii(Campos[i]) == procurado) return static_cast<int>(i);
    }
    return -1;
}

const TValorPCASP& TDadosPCASP::Valor(size_t linha, size_t coluna) const {
    // The row is tested first because the second test already indexes it. Each row's own length
    // counts, not that of Campos.
    if (linha >= Linhas.size() || coluna >= Linhas[linha].size()) {
        throw EPCASPErro("Registro ou coluna fora do resultado da consulta.");
    }
    return Linhas[linha][coluna];
}

const TValorPCASP& TDadosPCASP::Valor(size_t linha, std::string_view campo) const {
    const int i = IndiceCampo(campo);
    // Must come before the cast, which would turn -1 into a huge position and lose the column's
    // name from the message.
    if (i < 0) throw EPCASPErro("Campo \"" + std::string(campo) + "\" não encontrado na consulta.");
    return Valor(linha, static_cast<size_t>(i));
}

std::string TextoDoValor(const TValorPCASP& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* d = std::get_if<TDataSQL>(&v)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d->Dia, d->Mes, d->Ano);
        return buf;
    }
    return {};
}

std::string TDadosPCASP::Texto(size_t linha, std::string_view campo) const {
    return TextoDoValor(Valor(linha, campo));
}
std::string TDadosPCASP::Texto(size_t linha, size_t coluna) const {
    return TextoDoValor(Valor(linha, coluna));
}

namespace {
std::int64_t InteiroDoValor(const TValorPCASP& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (const auto* s = std::get_if<std::string>(&v)) return InteiroDoTexto(*s);
    if (std::holds_alternative<std::monostate>(v)) return 0;
    // A date ends up here, as it has no reading as a whole number.
    throw EPCASPErro("Valor da consulta não é um número inteiro.");
}
}  // namespace

std::int64_t TDadosPCASP::Inteiro(size_t linha, std::string_view campo) const {
    return InteiroDoValor(Valor(linha, campo));
}
std::int64_t TDadosPCASP::Inteiro(size_t linha, size_t coluna) const {
    return InteiroDoValor(Valor(linha, coluna));
}

// Tells a null from an empty text or a zero, which Texto and Inteiro cannot do.
bool TDadosPCASP::Nulo(size_t linha, std::string_view campo) const {
    return std::holds_alternative<std::monostate>(Valor(linha, campo));
}

}  // namespace qvor::pcasp
