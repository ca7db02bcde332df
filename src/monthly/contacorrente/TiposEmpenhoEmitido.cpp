// The commitments issued (28) and their liquidations (29): detailed by commitment and by the budget entity
// (the court codes of the body, the budget unit and the executing unit); 29 also by the liquidation date.
#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposEmpenho.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"

namespace qvor::monthly::contacorrente {

using namespace orgaos;

namespace {

// Diary keys: [0] NDOC, [1] ANO_DOC, [2] ORGAO, [3] UO, [4] UE, ([5] DATA_XML of 29).
// Staged keys: [0] ORGAO, [1] UO, [2] UE, [3] NUMEROEMPENHO, [4] ANOEMPENHO, ([5] DATALIQUIDACAO of 29).
DescritorTipo Empenho(bool liquidacao) {
    DescritorTipo d = liquidacao ? pecas::Descritor28a38(29, "ZMV_CCR_LIQUIDACAOEMPENHO", "(29)LiquidacaoEmpenho",
                                                         "(29)LIQUIDACAOEMPENHO")
                                 : pecas::Descritor28a38(28, "ZMV_CCR_EMPENHOEMITIDO", "(28)EmpenhoEmitido",
                                                         "(28)EMPENHOEMITIDO");
    d.juncoes = JuncoesEmpenho;
    d.colunas = {{"CONDIA_TCE.NDOC", "NDOC", nullptr},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC", nullptr},
                 {"TABEMPRESA.CODMURAVE", "ORGAO", nullptr},
                 {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)", "UO", nullptr},
                 {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODMURAVE)", "UE", nullptr}};
    d.colunasStaging = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO"};
    if (liquidacao) {
        d.colunas.push_back({kDataXml, "DATA_XML", nullptr});
        d.colunasStaging.push_back("DATALIQUIDACAO");
    }
    const std::string erro = liquidacao ? "(29)LIQUIDAÇÃOEMPENHO - ERRO: " : "(28)EMPENHOEMITIDO - ERRO: ";
    d.derivaChaves = [erro, liquidacao](TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r) {
        bool ok = true;
        r.chaves.assign(liquidacao ? 6 : 5, std::string());
        // a missing court code is a finding of its own (it is logged), besides the empty key
        if (!pecas::CodigosTribunal(g, l, r, erro, {2, 0}, {3, 1}, {4, 2})) ok = false;
        if (!ChaveTexto(l.chaves[0], r.chaves[3])) ok = false;
        if (!ChaveTexto(l.chaves[1], r.chaves[4])) ok = false;
        if (liquidacao && !ChaveTexto(l.chaves[5], r.chaves[5])) ok = false;
        return ok;
    };
    auto empenho = [liquidacao](const LinhaStaging& r) {
        return "NUMERO: " + r.Texto(3) + "/" + r.Texto(4) + ", ORGÃO: " + r.Texto(0) + ", UO: " + r.Texto(1) +
               ", UE: " + r.Texto(2) + (liquidacao ? ", DATA LIQUIDAÇÃO: " + r.Texto(5) : std::string()) +
               ", CONTA CONTABIL: " + r.contaContabil + ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    const std::string prefixo = liquidacao ? "LIQUIDACAOEMPENHO(29): " : "EMPENHOEMITIDO(28): ";
    pecas::Mensagens(d, prefixo, "EMPENHO >= ", "PARA O EMPENHO >= ", empenho);
    d.linhaDetalhe = [liquidacao](const std::string& ug, const std::string& conta, const Chave& k,
                                  const std::string& saldo) {
        auto v = [&](size_t j) { return k[j].value_or(""); };
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; EMPENHO: " + v(0) + "; ANO: " + v(1) +
               "; ORGÃO.: " + v(2) + "; UO: " + v(3) + "; UE: " + v(4) +
               (liquidacao ? "; DATA: " + v(5) : std::string()) + " == SALDO: " + saldo;
    };
    const ColunaDiario orgao{"TABEMPRESA.CODMURAVE", "ORGAO", "**Campo Orgão (UG) não pode ser vazio"};
    const ColunaDiario uo{"COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)", "UO",
                          "**Campo Unidade Orçamentária (UO) não pode ser vazio"};
    const ColunaDiario ue{"COALESCE(CONDIA_TCE.UE,TABUNIDADE.CODMURAVE)", "UE",
                          "**Campo Unidade Executora (UE) não pode ser vazio"};
    const ColunaDiario ndoc{"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"};
    const ColunaDiario ano{"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"};
    const ColunaDiario& balco = pecas::kListagemBalco;
    const ColunaDiario& ug = pecas::kListagemUg;
    if (liquidacao)
        d.listagem = {orgao, uo, ue, {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Liquidação (DATA_XML) não pode ser vazio"},
                      ndoc, ano, balco, ug};
    else
        d.listagem = {orgao, uo, ue, ndoc, ano, balco, ug};
    return d;
}

cc::ItemEmpenhoEmitido ValoresEmpenho(const LinhaStaging& r) {
    cc::ItemEmpenhoEmitido v;
    v.entidadeOrcamentaria = {Inteiro(r.Texto(0)), Inteiro(r.Texto(1)), Inteiro(r.Texto(2))};
    v.empenho = {r.Texto(3), r.Texto(4)};
    v.contaContabil = r.contaContabil;
    v.movimento = MovimentoDaLinha(r);
    return v;
}

}  // namespace

// ---- (28) EmpenhoEmitido ----
DescritorTipo Tipo28() {
    DescritorTipo d = Empenho(false);
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, ValoresEmpenho(r));
    };
    return d;
}

// ---- (29) LiquidacaoEmpenho ----
DescritorTipo Tipo29() {
    DescritorTipo d = Empenho(true);
    d.listagemPorEspecific = true;
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        const cc::ItemEmpenhoEmitido e = ValoresEmpenho(r);
        cc::ItemLiquidacaoEmpenho v;
        v.entidadeOrcamentaria = e.entidadeOrcamentaria;
        v.empenho = e.empenho;
        v.dataLiquidacao = r.Texto(5);
        v.contaContabil = e.contaContabil;
        v.movimento = e.movimento;
        cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
    };
    d.solucaoFinal = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                     "SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS";
    d.solucaoRotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                      "SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS";
    return d;
}

}  // namespace qvor::monthly::contacorrente
