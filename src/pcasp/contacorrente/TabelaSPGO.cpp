// Current-account keys of São Paulo and Goiás (the standard chart): kinds 1 to 38 are the
// current-account types of the court's detail document (it has no type 13); kind 0 is the
// account with its financial-surplus attribute, kind 13 the account alone. No grouping list.

#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente {

// Supplies, as one constant table built on the first call, the key columns and select list of each
// account kind, with separate rows where the columns changed between fiscal years. A row either
// lists its fields or borrows them from another kind, so the borrowing rows follow when the row
// they refer to changes. Two letters are declared here, A and S, and rows therefore end after the
// select list. The entry in padrao applies to a field across the whole table rather than to a
// single row, and leituraAno is PorTipo because the year matters for some kinds and not for
// others.
const TTabelaContaCorrente& TabelaSPGO() {
    // The ranges of a split kind must cover all years without overlap, and the turning year
    // differs by kind: 2018 for kind 2, 2020 for kinds 9, 27 and 30, 2021 for kind 22. Kind 8 has
    // three forms: 2013 ends at DATA_XML, 2014 and 2025 add CA_COMPLETO, NUMEROATO and TIPOATO,
    // and 2026 has ATO_ANO, LEI_NUMERO and LEI_ANO in place of TIPOATO. A change to kind 10 also
    // reaches kinds 11, 15, 16, 17 and 29; one to kind 20 reaches 21; one to kind 22 reaches 23
    // and 24 in both of its ranges.
    static const TTabelaContaCorrente tabela{
        .construtor = "ContaCorrenteSPGO",
        .leituraAno = TLeituraAno::PorTipo,
        .letras = {"A", "S"},
        .linhas = {
            // kind, fiscal years, key fields ("A"), select list ("S")
            {"0", "all", "UG, BALCO, ISF", "standard"},
            {"1", "all", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO", "standard"},  // DisponibilidadeFinanceira
            {"2", "before 2018", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML", "standard"},  // DomicilioBancario
            {"2", "2018 on", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO", "standard"},
            {"3", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT", "standard"},  // CredorFornecedor
            {"4", "all", "UG, BALCO, CODRE", "standard"},  // IdentificadorReceitas
            {"5", "all", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO", "standard"},  // ReceitaArrecadar
            {"6", "all", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, MES", "standard"},  // PrevisaoReceitaOrcamentaria
            {"7", "all", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO", "standard"},  // DotacaoOrcamentaria
            {"8", "before 2014", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML", "standard"},  // AlteracaoDotacaoOrcamentaria
            {"8", "2014 to 2025", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, CA_COMPLETO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO", "standard"},
            {"8", "2026 on", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, CA_COMPLETO, VINCODIGO, DATA_XML, NUMEROATO, ATO_ANO, LEI_NUMERO, LEI_ANO", "standard"},
            {"9", "before 2020", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT", "standard"},  // EmissaoEmpenho
            {"9", "2020 on", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, CONVENIO_TIPO, CONTRATO_TIPO, FORN_TIPO, FORN_IDENT", "standard"},
            {"10", "all", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC", "standard"},  // ReforcoEmpenho
            {"11", "all", "as kind 10", "standard"},  // AnulacaoEmpenho
            {"12", "all", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, GRUPO_DES, MES", "standard"},  // CronogramaDesembolsoMensal
            {"13", "all", "UG, BALCO", "standard"},
            {"14", "all", "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC", "standard"},  // VencimentoEmpenho
            {"15", "all", "as kind 10", "standard"},  // InscricaoRPNaoProcessado
            {"16", "all", "as kind 10", "standard"},  // PagamentoEmpenho
            {"17", "all", "as kind 10", "standard"},  // CancelamentoRP
            {"18", "all", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML", "standard"},  // ArrecadacaoDiaria
            {"19", "all", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO", "standard"},  // ConcessaoAdiantamentos
            {"20", "all", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "standard"},  // UtilizadoAdiantamentos
            {"21", "all", "as kind 20", "standard"},  // DevolucaoAdiantamentos
            {"22", "up to 2020", "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT", "standard"},  // ConcessaoConvenios
            {"22", "2021 on", "UG, BALCO, ANO_CONV, NUMCONV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML, FORN_TIPO, FORN_IDENT", "standard"},
            {"23", "all", "as kind 22", "standard"},  // RecebimentoConvenios, in both ranges
            {"24", "all", "as kind 22", "standard"},  // QuitacaoConvenios, in both ranges
            {"25", "all", "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT", "standard"},  // Contratos
            {"26", "all", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, PROCESSO, DATA_XML", "standard"},  // PreEmpenho
            {"27", "before 2020", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO", "standard"},  // DotacaoUtilizada
            {"27", "2020 on", "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, CONVENIO_TIPO", "standard"},
            {"28", "all", "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "standard"},  // EmpenhoEmitido
            {"29", "all", "as kind 10", "standard"},  // LiquidacaoEmpenho
            {"30", "before 2020", "UG, BALCO, ORGAORECEBEDOR", "standard"},  // OrgaoRecebedor
            {"30", "2020 on", "UG, BALCO, ORGAORECEBEDOR, BALCOC, DATA_XML", "standard; with CONDIA_TCE.NATCONTRAPARTIDA after CONDIA_TCE.BALCOC"},
            {"31", "all", "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO", "standard"},  // TransferenciaPrevidenciaria
            {"32", "all", "UG, BALCO, ORGAOCONCESSOR", "standard"},  // OrgaoConcessor
            {"33", "all", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES", "standard"},  // CronogramaTransferenciasFinanceiras
            {"34", "all", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO", "standard"},  // CronogramaTransferenciasPrevidenciarias
            {"35", "all", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML", "standard"},  // AntecipacaoReceitaOrcamentaria
            {"36", "all", "UG, BALCO, BALCOC, DATA_XML", "standard; with CONDIA_TCE.NATCONTRAPARTIDA after CONDIA_TCE.BALCOC"},  // ContrapartidaVariacoesPatrimoniais
            {"37", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT, CONTR_GESTAO, ANO_CONTR_GESTAO, NDOC, ANO_DOC", "standard"},  // ContratosGestao
            {"38", "all", "UG, BALCO, FORN_TIPO, FORN_IDENT, CONTR_GESTAO, ANO_CONTR_GESTAO, NDOC, ANO_DOC, DATA_XML", "standard"},  // PrestacaoContasContratosGestao
        },
        // CA_COMPLETO stands in the keys beside the source of funds but in no select list.
        .padrao = {{"CA_COMPLETO", "", ""}},
    };
    // What is returned is the shared static object, not a copy, so its address is the same on each
    // call. NATCONTRAPARTIDA is a column to watch when the rows are edited: for kind 36, and for
    // kind 30 from 2020 on, the select list takes it after BALCOC although the key fields do not
    // name it. A key and its select list can thus differ in length, and one cannot be derived from
    // the other by position alone.
    return tabela;
}

}  // namespace qvor::pcasp::contacorrente
