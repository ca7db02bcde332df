// The court's publication vehicles: the value of the enumeration (1 to 10) is the court's id.
#pragma once

#include <string>
#include <string_view>

namespace qvor::murave::fase4::enums {

enum class TVeiculoComunicacao : int {
    Nenhum = 0,
    DiarioOficialMunicipio = 1,
    DiarioOficialEstado = 2,
    DiarioOficialUniao = 3,
    DiarioJusticaEletronico = 4,
    PortalNacionalComprasPublicas = 5,
    JornalGrandeCirculacaoNacional = 6,
    JornalGrandeCirculacaoRegional = 7,
    QuadroMuralAcessoPublico = 8,
    SiteAdministracaoDireta = 9,
    Outros = 10,
};

struct TVeiculoComunicacaoMurave {
    int id = 0;
    std::string descricao;
};

// The vehicle's record; any other value gives id 0 and an empty text.
TVeiculoComunicacaoMurave VeiculoComunicacaoInfo(TVeiculoComunicacao valor);

// The first vehicle whose descricao equals the text ignoring the case of ASCII letters; otherwise the
// vehicle of the first older name that equals it the same way; otherwise 0.
TVeiculoComunicacao VeiculoComunicacaoPorDescricao(std::string_view texto);

}  // namespace qvor::murave::fase4::enums
