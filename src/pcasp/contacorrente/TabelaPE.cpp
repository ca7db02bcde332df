// Current-account keys of Pernambuco: kinds 0 to 7, with key expressions ("G") that join the
// key's columns into one text. The tables change up to 2014, 2015 to 2017, 2018 to 2020 and from
// 2021, when FONRO takes the place of the application-code pair VINGRUPO, VINCODIGO.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

const TTabelaContaCorrente& TabelaPE() {
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrentePE",
        .leituraAno = TLeituraAno::PorLetra,
        .letras = {"A", "S", "G"},
        .linhas = {
            // the account with its financial-surplus indicator
            {"0", "all", "UG, BALCO, ISF", {}, "text: CONDIA_TCE.UG||CONDIA_TCE.BALCO||{surplus-code expression}  AS ISF "},
            // financial-surplus indicator
            {"1", "all", "UG, BALCO, ISF", {}, "text: {surplus-code expression}"},
            // function, subfunction, economic category and application code
            {.tipos = "2", .anos = "up to 2020", .A = "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"},
            {.tipos = "2", .anos = "from 2021", .A = "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONRO"},
            {.tipos = "2", .anos = "all", .G = "text: REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||{application part}),'.','') "},
            // revenue nature and application code
            {.tipos = "3", .anos = "up to 2020", .A = "UG, BALCO, CODRE, VINGRUPO, VINCODIGO"},
            {.tipos = "3", .anos = "from 2021", .A = "UG, BALCO, CODRE, FONRO"},
            {.tipos = "3", .anos = "up to 2014", .G = "text: REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
            {.tipos = "3", .anos = "2015 to 2017", .G = "text: REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
            {.tipos = "3", .anos = "2018 to 2020", .G = "text: REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
            {.tipos = "3", .anos = "from 2021", .G = "text: REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.FONRO)), '.', '')"},
            // document year, function, subfunction, economic category and application code; year first
            {.tipos = "4", .anos = "up to 2020", .A = "UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"},
            {.tipos = "4", .anos = "from 2021", .A = "UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONRO"},
            {.tipos = "4", .anos = "all", .G = "text: REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||{application part}),'.','') "},
            // the same columns as kind 4; year last
            {.tipos = "5", .anos = "all", .A = "as kind 4", .G = "text: REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||{application part}||CONDIA_TCE.ANO_DOC),'.','') "},
            {.tipos = "5", .anos = "from 2021", .S = "standard; without CDCATEC"},
            // bank account and financial-surplus indicator
            {"6", "all", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF", {},
             "text: REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || {surplus-code expression}),'.','') "},
            // application code
            {.tipos = "7", .anos = "up to 2020", .A = "UG, BALCO, VINGRUPO, VINCODIGO"},
            {.tipos = "7", .anos = "from 2021", .A = "UG, BALCO, FONRO"},
            {.tipos = "7", .anos = "all", .G = "text: {application part} "},
        },
        .rotulos = {
            {.nome = "surplus-code expression",
             .texto = "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"},
            {.nome = "application part", .texto = "VINCODIGO.VINCODIGO_TCE", .anos = "up to 2014"},
            {.nome = "application part", .texto = "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)", .anos = "2015 to 2020"},
            {.nome = "application part", .texto = "(CONDIA_TCE.FONRO)", .anos = "from 2021"},
        },
        // the select list is the standard one unless the entry gives it
        .padroes = {{"S", "standard"}},
        .ufExigida = "PE",
    };
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
