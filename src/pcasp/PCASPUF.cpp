#include "pcasp/PCASPUF.h"

#include "pcasp/Texto.h"

namespace qvor::pcasp {

namespace {

constexpr std::array<std::string_view, QuantidadeUF> kCodigos = {
    "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

constexpr std::array<std::string_view, QuantidadeUF> kSubdesdobroPadrao = {
    /*AC*/ "00", /*AL*/ "00000000", /*AM*/ "00", /*AP*/ "00", /*BA*/ "00", /*CE*/ "00",
    /*DF*/ "00", /*ES*/ "00", /*GO*/ "00", /*MA*/ "00", /*MG*/ "00", /*MS*/ "00",
    /*MT*/ "0000", /*PA*/ "0000", /*PB*/ "00", /*PE*/ "00", /*PI*/ "00", /*PR*/ "0000",
    /*RJ*/ "00", /*RN*/ "00", /*RO*/ "000000", /*RR*/ "00", /*RS*/ "000000", /*SC*/ "00",
    /*SE*/ "00", /*SP*/ "00", /*TO*/ "00000000"};

// Columns: before 2018, 2018, 2019 and 2020, 2021 and later.
constexpr std::array<std::array<int, 4>, QuantidadeUF> kTamanhoCodre = {{
    /*AC*/ {8, 10, 10, 10},  /*AL*/ {16, 14, 14, 14}, /*AM*/ {8, 8, 8, 8},
    /*AP*/ {8, 8, 8, 8},     /*BA*/ {8, 12, 12, 12},  /*CE*/ {8, 10, 10, 10},
    /*DF*/ {8, 8, 8, 8},     /*ES*/ {8, 8, 8, 8},     /*GO*/ {8, 8, 8, 8},
    /*MA*/ {8, 8, 8, 10},    /*MG*/ {8, 8, 8, 8},     /*MS*/ {8, 8, 8, 12},
    /*MT*/ {10, 14, 14, 14}, /*PA*/ {10, 10, 10, 10}, /*PB*/ {8, 8, 8, 8},
    /*PE*/ {8, 8, 8, 8},     /*PI*/ {8, 8, 8, 8},     /*PR*/ {12, 14, 14, 14},
    /*RJ*/ {8, 8, 10, 10},   /*RN*/ {8, 10, 10, 10},  /*RO*/ {14, 14, 14, 14},
    /*RR*/ {8, 8, 8, 8},     /*RS*/ {14, 14, 14, 14}, /*SC*/ {8, 8, 8, 8},
    /*SE*/ {8, 8, 8, 8},     /*SP*/ {8, 8, 10, 10},   /*TO*/ {16, 16, 16, 16},
}};

}  // namespace

const std::array<std::string_view, QuantidadeUF>& CodigosUF() { return kCodigos; }

int IndiceUF(std::string_view uf) {
    const std::string maiusculo = MaiusculasAscii(uf);
    for (int i = 0; i < QuantidadeUF; ++i) {
        if (kCodigos[static_cast<size_t>(i)] == maiusculo) return i;
    }
    return -1;
}

TPCASPUF UFDoCodigo(std::string_view uf) {
    const int i = IndiceUF(uf);
    if (i < 0) {
        throw EPCASPErro("UF inválida: \"" + std::string(uf) +
                         "\" não é o código de um estado brasileiro.");
    }
    return static_cast<TPCASPUF>(i);
}

std::string_view CodigoUF(TPCASPUF uf) { return kCodigos[static_cast<size_t>(uf)]; }

std::string_view SubdesdobroPadrao(TPCASPUF uf) {
    return kSubdesdobroPadrao[static_cast<size_t>(uf)];
}

int TamanhoCodreUF(TPCASPUF uf, int ano) {
    size_t coluna = 0;
    if (ano >= 2021) coluna = 3;
    else if (ano >= 2019) coluna = 2;
    else if (ano == 2018) coluna = 1;
    return kTamanhoCodre[static_cast<size_t>(uf)][coluna];
}

}  // namespace qvor::pcasp
